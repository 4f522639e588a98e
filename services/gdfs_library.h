// The game's own GD-ROM library, carried: the overlay front ends and their
// tails, the boot-ROM GD calls, the drive command layer and sub-code decoding,
// the work area, mount and handles, the server step and waits, CD-DA control,
// directories, opening, handle queries and the read, transfer and seek
// requests. Dormant in this system: the game's own calls reach the natives of
// gdfs.h, so these run only when called by guest address.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "services/gdfs.h"

namespace game {

// --- overlay front ends ---
int32_t gdFsReadW();
int32_t gdFsSetGlobalErr();
int32_t gdFsGetGlobalErr();
int32_t gdFsCreateHn();
int32_t gdFsLoadDirFast();
int32_t gdFsGetDirInfo(gptr<const char> path, gptr<GDS_FS_DIRINFO> info);
int32_t gdFsOpenFast();
int32_t gdFsOpenRange(uint32_t fad, uint32_t sectors);
int32_t gdFsGetWorkHn();
int32_t gdFsGetSysHn();
int32_t gdFsExecServer();
int32_t gdFsEntryErrFuncAll(uint32_t function, uint32_t argument);
int32_t gdFsGetToc(uint32_t area, uint32_t buffer);
int32_t gdFsGetDrvStat();
int32_t gdFsReqDrvStat();
int32_t gdFsDaPlay(uint32_t first, uint32_t last, uint32_t repeat);
int32_t gdFsDaPlaySct(uint32_t start, uint32_t end, uint32_t repeat);
int32_t gdFsDaStop();
int32_t gdFsDaPause();
int32_t gdFsDaRelease(uint32_t parameter);
int32_t gdFsDaGetInfo(gptr<GDS_FS_DAINFO> info);
void gdFsInit2Ovl(int32_t max_open, uint32_t work, int32_t max_dirent, uint32_t dirbuf);

// --- overlay entry tails (table pointer from r3) ---
int32_t FUN_8c0416d2();
int32_t FUN_8c0416e8();
int32_t FUN_8c0416fe();
int32_t FUN_8c04177c();
int32_t FUN_8c0417a8();
int32_t FUN_8c041802();
int32_t FUN_8c04181a();
int32_t FUN_8c041832();
int32_t FUN_8c041848();
int32_t FUN_8c04185e();
int32_t FUN_8c041874();
int32_t FUN_8c04188a();
int32_t FUN_8c0418a2();
int32_t FUN_8c0418ba();
int32_t FUN_8c0418d2();
int32_t FUN_8c0418ea();
int32_t FUN_8c041902();
int32_t FUN_8c041924();
int32_t FUN_8c04193c();
int32_t FUN_8c041954();

// --- boot-ROM GD calls (the callers' words are not passed on) ---
int32_t gdGdcReqCmd(int32_t command, uint32_t parameters);
int32_t gdGdcGetCmdStat(int32_t id, uint32_t status);
int32_t gdGdcExecServer();
int32_t gdGdcInitSystem();
int32_t gdGdcGetDrvStat(uint32_t status);
// The 0xA40 chain handler calls this with the transfer-end function and argument of the handle in
// service, or with two zeros when there is no such handle or function.
int32_t gdGdcG1DmaEnd(uint32_t function, uint32_t argument);
int32_t gdGdcReqDmaTrans(int32_t id, uint32_t parameters);
int32_t gdGdcCheckDmaTrans(int32_t id, uint32_t size);
int32_t gdGdcChangeDataType(uint32_t parameters);
int32_t gdBtGdcReInitEntry();
int32_t gdBtGdcAddDesc();
int32_t gdGdcReadAbort_8c04b698(int32_t id);
int32_t gdGdcReset_8c04b6ac();

// --- drive command layer (the drive command table's slots) ---
int32_t FUN_8c03f184();
int32_t FUN_8c03f192(uint32_t fad, int32_t sectors, uint32_t buffer, int32_t mode);
int32_t FUN_8c03f212(uint32_t a, uint32_t b);
int32_t FUN_8c03f22e(int32_t id, uint32_t buffer, uint32_t size);
int32_t FUN_8c03f286(int32_t id, uint32_t record);
int32_t gdGdcReadAbort(int32_t id);
int32_t FUN_8c03f34e(uint32_t a);
int32_t FUN_8c03f390();
int32_t FUN_8c03f3a0(uint32_t status);
int32_t FUN_8c03f3bc(int32_t id, uint32_t size);
int32_t FUN_8c03f3ca(uint32_t a, uint32_t b, uint32_t c);
int32_t FUN_8c03f3ec(uint32_t a, uint32_t b, uint32_t c);
int32_t FUN_8c03f40e();
int32_t FUN_8c03f41e(uint32_t a);
int32_t FUN_8c03f43c(uint32_t area, uint32_t buffer);
int32_t FUN_8c03f458(uint32_t type, uint32_t size, uint32_t buffer);
int32_t FUN_8c03f47a();
void gdGdcReset();
int32_t FUN_8c03f48e(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
int32_t FUN_8c03f4ae(uint32_t buffer);

// --- sub-code ---
uint32_t FUN_8c03efac(uint32_t crc, uint32_t data, int32_t length);
int32_t FUN_8c03efe6(uint32_t data, uint16_t stored);
uint32_t FUN_8c03f014(uint8_t bcd);
uint32_t FUN_8c03f02e(uint32_t msf);
// The server step takes 0 as decoded and ends the request with error -19 on any other value.
int32_t gdDecSubcode(uint32_t subcode, gptr<GDS_FS_DAINFO> out);

// --- work area, initialisation, mount and handles ---
uint32_t gdFsInit2G(int32_t max_open, uint32_t work, int32_t capacity, uint32_t dirbuf, uint32_t overlay, float f4,
                    float f5, float f6, float f7);
// Returns 0 when mounted, or -51 when mounted although the table of contents lacks the expected
// start at 45150; other values are failures. It works on the current work area, so gdFsInit2G
// comes first.
int32_t gdFsMountG(float f4, float f5, float f6, float f7);
// Keeps the handle count, directory table, drive table, overlay and global error function, and
// resets the rest of the service state before mounting again. Returns -1 when there is no work
// area.
int32_t gdFsReMountG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Leaves the work pointer at 0, so gdFsInit2G has to run before the library is used again.
void gdFsFinishG();
// Returns the record itself, or null when its in-use word is not 0.
gptr<GDS_FS_HANDLE> gdFsCreateHnG(gptr<GDS_FS_HANDLE> handle, uint32_t request, uint32_t fad, uint32_t size);
// Takes a record whatever its in-use word says. Null comes back for a null handle and for the
// handle now in service.
gptr<GDS_FS_HANDLE> gdFsReopenHn(gptr<GDS_FS_HANDLE> handle, uint32_t request, uint32_t fad, uint32_t size);
int32_t FUN_8c03f86a(float f4, float f5, float f6, float f7);
// Handler on interrupt chain 0x900: its first argument is the work area, and it returns 0 when it
// finds the server step already running.
int32_t FUN_8c03f834(uint32_t work, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Handler on interrupt chain 0xA40, given the work area that was current when it was added.
int32_t FUN_8c03f81a(uint32_t work);
void FUN_8c03f854(gptr<GDS_FS_DIRREC_TBL> table);
// Returns 1 when the sector carries the volume identifier and 0 when it does not.
int32_t FUN_8c03f512(uint32_t sector);
// Works byte by byte, so the address needs no alignment: the bytes 78 56 34 12 give 0x12345678.
uint32_t gdFsGetLE4(uint32_t bytes);
uint32_t gdFsGetGdDcf();
// Returns 1 whatever the value stored.
int32_t gdFsSetGlobalErrG(int32_t value);
int32_t gdFsGetGlobalErrG();
// Returns 0 while no request is in service.
uint32_t gdFsGetWorkHnG();
uint32_t gdFsGetSysHnG();

// --- server step, drive status, table of contents and waits ---
int32_t gdFsGetStatG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Returns 0 when nothing is in service, otherwise what gdFsGetStatG returns, which is the drive's
// answer and not the handle's status.
int32_t gdFsExecServerG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Returns 0 on completion, the handle's error code after a failure, -32 for an idle handle, -21
// after a stall and -25 for a status it does not expect.
int32_t gdFsWaitCompleteReq(gptr<GDS_FS_HANDLE> handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5,
                            float f6, float f7);
// Blocks until the request ends. Returns -13 when the system handle is busy or the drive takes no
// command.
int32_t gdFsGetTocG(uint32_t area, uint32_t buffer, float f4, float f5, float f6, float f7);
// Blocking read through the system handle, for the library's own use; -13 means that handle was
// busy.
int32_t gdFsReadWG(uint32_t fad, int32_t sectors, uint32_t buffer);
// Asks the drive directly without using a handle, so it also works while a request is in service.
// Returns -1 when the drive layer gives no answer.
int32_t gdFsGetDrvStatG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Returns 0 as soon as the request is issued; its outcome arrives later through the server step.
int32_t gdFsReqDrvStatG(float f4, float f5, float f6, float f7);
// Once it has returned 1 it goes on doing so until initialisation or re-mounting clears the word.
int32_t gdFsIsTrayOpenG(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// The result is the value of restoring the interrupt mask, not a success code.
uint32_t gdFsEntryErrFuncAllG(uint32_t function, uint32_t argument);

// --- CD-DA control ---
int32_t gdFsDaPlayG(int32_t first, int32_t last, uint32_t repeat);
int32_t gdFsDaPlaySctG(int32_t start, int32_t end, uint32_t repeat);
int32_t gdFsDaStopG();
int32_t gdFsDaPauseG();
// The parameter is used for a plain release only; when a saved play is started again it is
// ignored.
int32_t gdFsDaReleaseG(uint32_t parameter);
// Returns before the answer is there: the address of info is kept in the handle and filled by the
// server step, so the block must stay in place until the request completes.
int32_t gdFsDaGetInfoG(gptr<GDS_FS_DAINFO> info);

// --- directories ---
int32_t FUN_8c04089c(int32_t c);
int32_t FUN_8c0408c8(gptr<const char> a, gptr<const char> b, int32_t n);
int32_t thunk_FUN_8c040920(gptr<const char> a, gptr<const char> b);
int32_t FUN_8c040936(gptr<const char> a, gptr<const char> b);
int32_t FUN_8c040970(gptr<const char> s, gptr<const char> set);
uint32_t FUN_8c040996(gptr<const char> name);
void gdFsMemcpy(uint32_t source, uint32_t destination, int32_t count);
uint32_t FUN_8c0409bc(uint32_t record, uint32_t entry);
int32_t gdFsSearchName(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table, int32_t exact);
uint32_t gdFsSearchPath(uint32_t buffer, uint32_t fad, int32_t size, gptr<const char> path);
uint32_t gdFsSearchPath_dds(uint32_t buffer, uint32_t fad, int32_t size, gptr<const char> path, gptr<const char> base);
int32_t gdFsGetDirEnt(uint32_t buffer, uint32_t fad, gptr<GDS_FS_DIRREC_TBL> table, int32_t size, uint32_t r13);
int32_t gdFsLoadDirG(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table);
int32_t gdFsLoadDirFastG(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table);
int32_t gdFsSetDirG(gptr<GDS_FS_DIRREC_TBL> table);
int32_t gdFsGetDirInfoG(gptr<const char> name, gptr<GDS_FS_DIRINFO> info);
int32_t gdFsChangeDir(gptr<const char> name);

// --- opening and handle queries ---
gptr<GDS_FS_HANDLE> gdFsOpenG(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table);
gptr<GDS_FS_HANDLE> gdFsOpenFastG(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table);
gptr<GDS_FS_HANDLE> gdFsOpenRangeG(int32_t fad, int32_t sectors);
int32_t gdFsGetFileFad(gptr<GDS_FS_HANDLE> handle, gptr<uint32_t> out);
int32_t gdFsSeek(gptr<GDS_FS_HANDLE> handle, int32_t offset, int32_t origin);
int32_t gdFsTell(gptr<GDS_FS_HANDLE> handle);
int32_t gdFsCheckEof(gptr<GDS_FS_HANDLE> handle, gptr<uint32_t> out);
int32_t gdFsSetTmode(gptr<GDS_FS_HANDLE> handle, uint16_t mode);
int32_t gdFsGetTransStat(gptr<GDS_FS_HANDLE> handle);
uint32_t gdFsGetNumRd(gptr<GDS_FS_HANDLE> handle);
void gdFsEntryRdEndFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument);
void gdFsEntryTrEndFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument);
void gdFsEntryErrFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument);

// --- read, transfer and seek requests ---
int32_t FUN_8c0410a8(gptr<GDS_FS_HANDLE> handle, int32_t sectors, raw_word<uint32_t, float> buffer, float f4, float f5,
                     float f6, float f7);
int32_t gdFsReqGdRd(gptr<GDS_FS_HANDLE> handle, int32_t sectors);
int32_t gdFsTrans32(gptr<GDS_FS_HANDLE> handle, int32_t bytes, uint32_t buffer);
int32_t gdFsMovePickup(gptr<GDS_FS_HANDLE> handle);

} // namespace game
