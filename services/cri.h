// The CRI file system, carried: a device-independent file interface whose
// paths name their device ("GD:FILE.BIN"), every operation forwarded to the
// device's table of operations, and the one device the game registers, the
// GD-ROM device over the GD-ROM file system. The game's system start and exit
// reach cvFsInit, cvFsAddDev, cvFsSetDefDev and cvFsFinish; the rest runs
// only when called by guest address.
#pragma once

#include <cstdint>

#include "services/gdfs.h"

namespace game {

// --- devices, names, handles and errors ---
void cvFsError(uint32_t message);
void cvFsInit();
void cvFsFinish();
// Both parameters are guest addresses held in 32-bit words, not host pointers. The getter is the
// address of a guest function; gdCiGetInterface, which takes nothing and returns one word, has
// that shape. Nothing is returned, so the caller gets no code to test.
void cvFsAddDev(uint32_t name, uint32_t getter);
uint32_t FUN_8c04d86a(uint32_t name, uint32_t getter);
uint32_t FUN_8c04d8d4(uint32_t name);
void FUN_8c04d940(uint32_t string);
void cvFsDelDev(uint32_t name);
void cvFsSetDefDev(uint32_t name);
int32_t FUN_8c04da72(uint32_t name, uint32_t length);
uint32_t cvFsGetDefDev();
uint32_t FUN_8c04db90();
void FUN_8c04dbbe(uint32_t handle);
void FUN_8c04dbc6(uint32_t device, uint32_t file, uint32_t path);
uint32_t FUN_8c04dc74(uint32_t buffer);
uint32_t cvFsGetDevName(uint32_t handle);
// Takes a guest function address and a word to go with it, the same pair as gdCiEntryErrFunc.
void cvFsEntryErrFunc(uint32_t function, uint32_t argument);

// --- file operations (r4 to r7 and fr4 to fr7, passed on to the device) ---
void cvFsClose(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// The handle is r4 itself. The SH-4 calling convention passes the first integer arguments in r4 to
// r7 and floats from fr4 on, so the full set is carried along for a device function whose own
// parameters are not known here.
uint32_t cvFsTell(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// For the GD-ROM device r5 and r6 line up with the offset and origin of gdCiSeek, which are signed
// there. An offset of -4 travels through this unsigned parameter as 0xFFFFFFFC.
uint32_t cvFsSeek(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// In gdCiReqRd r5 is a number of sectors and r6 the buffer. With 2048-byte sectors a 5000-byte
// file takes 3, so the buffer needs 6144 bytes, not 5000.
uint32_t cvFsReqRd(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsReqWr(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Takes the handle alone, unlike its neighbours, so the caller's other registers are not available
// to pass on.
uint32_t cvFsStopTr(uint32_t handle);
uint32_t cvFsGetStat(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsGetSctLen(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsSetSctLen(uint32_t handle);
uint32_t cvFsGetNumTr(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsGetMaxByteRate(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                            float f7);
uint32_t cvFsOptFn1(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsOptFn2(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);

uint32_t cvFsGetFileSize(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Here r5 matches the table parameter of gdCiGetFileSizeEx; the plain gdCiGetFileSize takes a name
// and nothing else.
uint32_t cvFsGetFileSizeEx(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                           float f7);
uint32_t cvFsChangeDir(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsIsExistFile(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsMakeDir(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsRemoveDir(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t cvFsDeleteFile(uint32_t path, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);

// The first three words match gdCiOpen, except that this path may carry the device name in front,
// as in "GD:FILE.BIN".
uint32_t cvFsOpen(uint32_t path, uint32_t table, uint32_t mode, uint32_t r7, float f4, float f5, float f6, float f7);
void cvFsExecServer(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// The SH-4 convention has called functions preserve r8 and passes no argument in it, so the
// caller's value has to be handed in as an extra parameter.
uint32_t cvFsGetFreeSize(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7,
                         uint32_t r8);
uint32_t cvFsGetNumFiles(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t FUN_8c04e29c(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t FUN_8c04e2da(uint32_t name, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// The capacity counts records, not bytes. The device name takes the first place here, so records
// and capacity sit one register later than in gdCiLoadDirInfo and cannot be passed on unchanged.
uint32_t cvFsLoadDirInfo(uint32_t name, uint32_t records, int32_t capacity, uint32_t r7, float f4, float f5, float f6,
                         float f7);
uint32_t FUN_8c04e3b6(uint32_t records, int32_t capacity, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                      float f7);
uint32_t FUN_8c04e424(uint32_t name, uint32_t records, int32_t capacity, uint32_t r7, float f4, float f5, float f6,
                      float f7);
void FUN_8c04e4c8(uint32_t records, int32_t first, int32_t count, uint32_t name);

// --- the GD-ROM device ---
uint32_t gdCiGetInterface();
uint32_t gdCiGetGdfsWork();
void gdCiExecServer();
void gdCiEntryErrFunc(uint32_t function, uint32_t argument);
uint32_t gdCiGetFileSizeEx(uint32_t name, uint32_t table);
uint32_t gdCiGetFileSize(uint32_t name);
uint32_t gdCiOpen(uint32_t name, uint32_t table, uint32_t mode);
void gdCiClose(uint32_t handle);
int32_t gdCiSeek(uint32_t handle, int32_t offset, int32_t origin);
// The result is signed, while cvFsReqRd returns an unsigned word: a -1 from here would read as
// 0xFFFFFFFF there, and a test for less than zero needs a cast.
int32_t gdCiReqRd(uint32_t handle, int32_t sectors, uint32_t buffer);
void gdCiStopTr(uint32_t handle);
uint32_t gdCiGetStat(uint32_t handle);
uint32_t gdCiGetSctLen();
uint32_t gdCiGetNumTr(uint32_t handle);
int32_t gdCiChangeDir(uint32_t name);
uint32_t gdCiGetNumFiles();
uint32_t gdCiIsExistFile(uint32_t name);
uint32_t gdCiLoadDirInfo(uint32_t records, int32_t capacity);
uint32_t gdCiGetMaxByteRate();
uint32_t FUN_8c04d61e();
void FUN_8c04d640(uint32_t handle);
void FUN_8c04d64a(uint32_t handle);
uint32_t FUN_8c04d6a0(uint32_t prefix, uint32_t record, uint32_t reason);

} // namespace game
