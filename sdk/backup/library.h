// The card library's own machinery: its fibers, command layer and server and
// the VMS file system over the Maple bus, all reached by guest address.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// --- fibers ---
void buFbrInit();
uint32_t buFbrCreateServer(uint32_t maximum);
// The entry and stack are 32-bit words like every address in this header, so a C++ pointer cannot
// be handed over as it is.
int32_t buFbrCreateFiber(uint32_t server, uint32_t entry, uint32_t stack, uint32_t size);
// This and the next two name no fiber, while waking and killing pick one by server and index.
int32_t buFbrSleepFiber(int32_t passes);
int32_t buFbrSleepVFiber();
int32_t buFbrEndFiber();
void buFbrWakeupFiber(uint32_t server, uint32_t index);
int32_t buFbrKillFiber(uint32_t server, uint32_t index);
// The second word is a signed level, not the index that buFbrKillFiber takes. The compiler
// converts one to the other, so a mixed-up call still builds.
void buFbrKillFiberLevel(uint32_t server, int32_t level);
// Parameters named r5 to r7 and f4 to f7 follow the SH-4 calling convention, where the first four
// integer arguments travel in r4 to r7 and floating-point ones start at fr4. The server stands in
// the place of r4. Such a declaration takes the whole set, so a caller has to supply all eight
// values.
uint32_t buFbrDestroyServer(uint32_t server, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                            float f7);
// No server is named here, so r4 appears as a plain register word.
void buFbrExit(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void buFbrExecFiberServer(uint32_t server, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                          float f7);
// The fiber takes the second place, and w1 and w2 stand where r6 and r7 do in the declarations
// above.
void FUN_8c056f9a(uint32_t server, uint32_t fiber, uint32_t w1, uint32_t w2, float f4, float f5, float f6, float f7);

// --- the command layer ---
int32_t vmsfs_c_init(uint32_t mask, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
int32_t vmsfs_c_exit();
void vmsfs_c_synch(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t vmsfs_c_getstate(uint32_t drive);
void vmsfs_c_setfunc(uint32_t drive, uint32_t code);
// Six unnamed words follow the drive and are told apart by position alone, so their order is part
// of the contract.
void vmsfs_c_setparam(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4, uint32_t w5, uint32_t w6);
void vmsfs_c_setvolume(uint32_t drive, uint32_t label);
void vmsfs_c_setfname(uint32_t drive, uint32_t first, uint32_t second);
// The only setter of this group that answers a value; the others return nothing.
uint32_t vmsfs_c_settime(uint32_t drive, uint32_t time);
// Neither callback setter nor the parameter setter takes a drive, so a callback cannot be chosen
// per drive through them.
void vmsfs_c_setcompletecallback(uint32_t function);
void vmsfs_c_setprogresscallback(uint32_t function);
void vmsfs_c_setcallbackparam(uint32_t word);
void vmsfs_c_execcallback(uint32_t drive, uint32_t w1, uint32_t w2);
void vmsfs_c_progress(uint32_t drive, uint32_t code, uint32_t step, uint32_t total);
uint32_t vmsfb_init(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
int32_t vmsfb_create(uint32_t entry, uint32_t stack, uint32_t size);
void vmsfb_exec(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
int32_t vmsfb_sleep(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
uint32_t vmsfb_exit(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
int32_t vmsfb_end(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// Here n takes the place of r4, the first integer argument.
void vmsfs_c_dispatch(uint32_t n, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
// The eight fiber functions share one signature, the full register set with no result, so none of
// them is told its number by a parameter name.
void vmsfs_c_fiber0(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber1(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber2(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber3(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber4(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber5(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber6(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void vmsfs_c_fiber7(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);

// --- the library's programming interface and server ---
int32_t buMount(uint32_t drive);
// The label comes second and the time fourth, the same places as in vmsfs_format.
int32_t buFormatDisk(uint32_t drive, uint32_t label, uint32_t w3, uint32_t time, uint32_t w5);
int32_t buCloseFile(uint32_t handle);
int32_t buReadFile(uint32_t handle, uint32_t buffer, uint32_t size);
int32_t buWriteFile(uint32_t handle, uint32_t buffer, uint32_t size);
int32_t buDeleteFile(uint32_t drive, uint32_t name);
// The old name comes before the new one, as in vmsfs_frename. Both are plain words, so the
// compiler will not notice them exchanged.
int32_t buRenameFile(uint32_t drive, uint32_t old_name, uint32_t new_name);
int32_t buDefragDisk(uint32_t drive, uint32_t work);
// The attribute is the third word here but the fourth in vmsfs_fsetattr, whose third is the
// header. Arguments cannot be passed straight across by position.
int32_t buSetFileAttr(uint32_t drive, uint32_t name, uint32_t attribute, uint32_t flag);
int32_t buSaveExecFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t blocks, uint32_t time, uint32_t flag);
int32_t buLoadFileEx(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5);
int32_t buReadDiskImage(uint32_t drive, uint32_t buffer);
int32_t buWriteDiskImage(uint32_t drive, uint32_t buffer);
int32_t buDeleteFileEx(uint32_t drive, uint32_t names, uint32_t count);
int32_t buConnect(uint32_t drive);
int32_t buRewriteExecFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5);
int32_t FUN_8c058a08(uint32_t drive, uint32_t bank);
int32_t FUN_8c058a68(uint32_t drive, uint32_t lock);
int32_t FUN_8c0589b0(uint32_t drive, uint32_t w2, uint32_t w3);
int32_t buRewriteFile(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t w4, uint32_t w5);

int32_t buSetFileParam(uint32_t handle, uint32_t w16, uint32_t w8);
int32_t FUN_8c057e80(uint32_t drive, uint32_t w);
int32_t FUN_8c057ec0(uint32_t drive, uint32_t w);
int32_t FUN_8c057e00(uint32_t drive, uint32_t a, uint32_t b, uint32_t c, float f4, float f5, float f6, float f7);
int32_t FUN_8c057f00(uint32_t drive, uint32_t a, uint32_t b, uint32_t c, float f4, float f5, float f6, float f7);
int32_t FUN_8c057f44(uint32_t drive, uint32_t a, uint32_t b, uint32_t c, float f4, float f5, float f6, float f7);
int32_t FUN_8c057f88(uint32_t drive, uint32_t a, uint32_t b, uint32_t c, float f4, float f5, float f6, float f7);
int32_t FUN_8c057fc8(uint32_t drive, uint32_t name, uint32_t a, uint32_t b, float f4, float f5, float f6, float f7);
int32_t FUN_8c05800c(uint32_t drive, uint32_t name, uint32_t a, uint32_t b, float f4, float f5, float f6, float f7);
int32_t FUN_8c058054(uint32_t drive, uint32_t name, uint32_t a, uint32_t b, float f4, float f5, float f6, float f7);
int32_t FUN_8c0583bc(uint32_t drive, uint32_t name, uint32_t a, uint32_t b, float f4, float f5, float f6, float f7);

int32_t buRemount(uint32_t drive);
int32_t buUnmount(uint32_t drive);
int32_t buUnmountDisk(uint32_t drive);
int32_t buMountDisk(uint32_t drive, uint32_t work, uint32_t size);
// vmsfs_fclose takes a negative answer as a card it cannot write to, and then only releases the
// handle.
int32_t buIsFormat(uint32_t drive);
void buSetCompleteCallback(uint32_t function);
void FUN_8c057bda(uint32_t function);
void buSetCallbackParam(uint32_t value);
uint32_t buGetVersion();
void buSetPrintFunc(uint32_t function);
// No drive is given, so the retry count cannot be set for one card alone; the same holds for
// vmsfs_setretry.
void FUN_8c058940(int32_t retries);
int32_t FUN_8c058ad0(uint32_t drive);
int32_t FUN_8c058b34(uint32_t drive);
int32_t FUN_8c058b60(uint32_t drive);
void buInterruptHandler();
void buExecServer();
void buDisableServer();
int32_t buExitForce();
int32_t buExit();

// --- card I/O ---
void vmsio_init();
void vmsio_exit();
// Zero means not ready, the reverse of the functions that answer 0 for success. vmsfs_fclose
// unmounts the drive on a zero.
int32_t vmsio_isready(uint32_t drive);
// Also a yes-or-no answer: zero makes vmsfs_fclose treat the card as gone, without asking whether
// it is ready.
int32_t vmsio_ismount(uint32_t drive);
int32_t vmsio_get_media_info(uint32_t drive, uint32_t record);
// The block number precedes the memory address in both transfers; the last word is where the data
// goes in a read and where it comes from in a write.
int32_t vmsio_block_read(uint32_t drive, uint32_t block, uint32_t destination);
int32_t vmsio_block_write(uint32_t drive, uint32_t block, uint32_t source);
int32_t vmsio_kd_bank_command(uint32_t port, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
int32_t vmsio_bank_change(uint32_t drive, uint32_t bank);
int32_t vmsio_bank_lock(uint32_t drive, uint32_t lock);
int32_t vmsio_bank_info(uint32_t drive, uint32_t bank, uint32_t locked, uint32_t banks);
void vmsfs_setretry(int32_t retries);
// The six retry forms take the same parameters in the same order as their vmsio counterparts, so a
// call can move between the two layers without reordering.
int32_t vmsfs_mediainfo_retry(uint32_t drive, uint32_t record);
int32_t vmsfs_read_retry(uint32_t drive, uint32_t block, uint32_t destination);
int32_t vmsfs_write_retry(uint32_t drive, uint32_t block, uint32_t source);
int32_t vmsfs_bank_change_retry(uint32_t drive, uint32_t bank);
int32_t vmsfs_bank_lock_retry(uint32_t drive, uint32_t lock);
int32_t vmsfs_bank_info_retry(uint32_t drive, uint32_t bank, uint32_t locked, uint32_t banks);
uint32_t vmsfs_getword_big(uint32_t base, uint32_t offset);
uint32_t vmsfs_getword_little(uint32_t base, uint32_t offset);
void vmsfs_setword_big(uint32_t base, uint32_t offset, uint32_t value);
void vmsfs_setword_little(uint32_t base, uint32_t offset, uint32_t value);
void vmsfs_memcpyl(uint32_t destination, uint32_t source, uint32_t count);
// Unlike the C library's memcmp it takes no length, so it cannot stand in for it.
int32_t vmsfs_memcmp(uint32_t a, uint32_t b);
// The format text and the guest address of its argument list.
void vmsfs_dpf(uint32_t format, uint32_t arguments);

// --- volume: work areas, mount, connect, format ---
int32_t vmsfs_init(uint32_t blocks, uint32_t mask, uint32_t buffer);
int32_t vmsfs_init_work_new(uint32_t blocks);
int32_t vmsfs_init_work_normal(uint32_t blocks, uint32_t mask, uint32_t buffer);
int32_t vmsfs_setwork(uint32_t drive, uint32_t buffer, uint32_t size);
int32_t vmsfs_resetwork(uint32_t drive);
int32_t vmsfs_exit();
uint32_t vmsfs_isready();
int32_t vmsfs_ismount(uint32_t drive);
void vmsfs_setdevicetype(uint32_t type);
int32_t FUN_8c05f948(uint32_t work_area);
int32_t vmsfs_mount(uint32_t drive);
int32_t vmsfs_mount2(uint32_t drive);
int32_t vmsfs_connect(uint32_t drive);
// vmsfs_fclose calls this for a card that is no longer ready and ignores the result, going on to
// release its handle.
int32_t vmsfs_unmount(uint32_t drive);
int32_t vmsfs_format(uint32_t drive, uint32_t label, uint32_t icon, uint32_t time, uint32_t full);
int32_t vmsfs_isformat(uint32_t drive);
int32_t vmsfs_getvolume(uint32_t drive, uint32_t destination);
int32_t FUN_8c05e238(uint32_t drive, uint32_t label);
int32_t FUN_8c05bb9c(uint32_t drive);
int32_t vmsfs_changebank(uint32_t drive, uint32_t bank);
int32_t vmsfs_lockbank(uint32_t drive, uint32_t lock);
// One word shorter than vmsfs_bank_info_retry, which also takes an address for banks.
int32_t vmsfs_getbankinfo(uint32_t drive, uint32_t bank, uint32_t locked);
int32_t FUN_8c05f3f0(uint32_t drive);
int32_t FUN_8c05eeaa(uint32_t drive);
int32_t FUN_8c05ef28(uint32_t drive);
int32_t FUN_8c05e7c8(uint32_t drive);
int32_t FUN_8c05e86c(uint32_t drive, uint32_t w1, uint32_t w2);

// --- FAT and system blocks ---
uint32_t FUN_8c05f3ac(uint32_t drive, uint32_t block);
int32_t FUN_8c05f354(uint32_t drive, uint32_t block, uint32_t value);
int32_t FUN_8c05b7c6(uint32_t drive, uint32_t value, int32_t low, int32_t high);
int32_t FUN_8c05b714(uint32_t drive, uint32_t value);
int32_t FUN_8c05f048(uint32_t drive);
int32_t FUN_8c05eee8(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass);
int32_t FUN_8c05efa0(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass);
// The FAT write of a close. vmsfs_fclose passes 0 for the last three words, returns a negative
// answer as its own failure and turns a positive one into 0.
int32_t FUN_8c05f108(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass);
// vmsfs_fclose runs this before FUN_8c05f108, once the directory entry is filled in, and goes on
// to the FAT only if the answer is not negative.
int32_t FUN_8c05ea10(uint32_t drive, uint32_t w1, uint32_t w2, uint32_t pass);

// --- directory entries ---
uint32_t FUN_8c05f730(uint32_t value);
uint32_t FUN_8c05f770(uint32_t bcd);
// The destination comes first: the stamp is built at the first address from the time given second.
// A created handle keeps it until vmsfs_fclose copies its eight bytes into the entry. FUN_8c05f890
// has the two parameters the other way round.
void FUN_8c05f79c(uint32_t stamp, uint32_t time);
void FUN_8c05f890(uint32_t time, uint32_t stamp);
int32_t FUN_8c05ebae(uint32_t name);
int32_t FUN_8c05ebf6(uint32_t name, uint32_t entry_name);
void FUN_8c05ec64(uint32_t entry, uint32_t info);
// Looks a name up in the drive's directory; a negative answer means it was not found. The info
// address needs room for dirinfo::kSize bytes, which the callers here take from the guest stack.
int32_t FUN_8c05ed34(uint32_t drive, uint32_t name, uint32_t info);
// Takes no name: an answer of 0 or more tells vmsfs_xcreate that the card already has an
// executable, and the create is refused. Its info room is the same as for FUN_8c05ed34.
int32_t FUN_8c05edd2(uint32_t drive, uint32_t info);
// Gives the directory index for a new file, or a negative number, which the creates report as a
// full card. Index 0 is a valid answer, so test the sign and not for zero.
int32_t FUN_8c05ee4a(uint32_t drive);
// Turns an index into the guest address of the entry, through which vmsfs_fclose writes the fields
// directly.
uint32_t FUN_8c05f4f4(uint32_t drive, uint32_t index);
// Called by vmsfs_fclose with the same index after the last field is written and before
// FUN_8c05ea10; keep that order when changing an entry.
void FUN_8c05f526(uint32_t drive, uint32_t index);

// --- file handles ---
uint32_t FUN_8c05f554();
// Does not check its argument, so the caller must rule out 0, as vmsfs_fclose does. Any use of the
// handle afterwards reads zeros or the slot's next owner.
void FUN_8c05f5ba(uint32_t handle);
// Answers 0 for a sound chain, or different negatives for a missing file and a broken chain.
int32_t FUN_8c05f5ec(uint32_t drive, uint32_t name);
// Does nothing and answers 0; the open and create functions call it and drop the result.
int32_t FUN_8c05f5d8();
// out is the guest address of a word that is set to 0 first and receives the handle only on
// success, here and in both creates. A caller can therefore test either the result or the word.
int32_t vmsfs_fopen(uint32_t drive, uint32_t name, uint32_t out);
int32_t vmsfs_fcreate(uint32_t drive, uint32_t name, uint32_t time, uint32_t out);
int32_t vmsfs_xcreate(uint32_t drive, uint32_t name, uint32_t time, uint32_t out);
// Has to be called for every handle obtained, since only this gives the slot back; for a created
// file it is also what puts the name into the directory. A nonzero flag sets up progress reporting
// for the write.
int32_t vmsfs_fclose(uint32_t handle, uint32_t flag);
// Has an effect on the directory only between a create and its close.
int32_t vmsfs_fsetparam(uint32_t handle, uint32_t header, uint32_t attribute);

// --- operations on directory entries ---
int32_t FUN_8c05d3ae(uint32_t drive, uint32_t name);
int32_t vmsfs_fdelete(uint32_t drive, uint32_t name);
int32_t vmsfs_fdelete_ex(uint32_t drive, uint32_t names, uint32_t count);
int32_t vmsfs_frename(uint32_t drive, uint32_t old_name, uint32_t new_name);
int32_t vmsfs_fsetattr(uint32_t drive, uint32_t name, uint32_t header, uint32_t attribute);
int32_t FUN_8c05d984(uint32_t drive, uint32_t name, uint32_t time);
int32_t vmsfs_fgetinfo(uint32_t drive, uint32_t name, uint32_t record);
int32_t vmsfs_fgettime(uint32_t drive, uint32_t name, uint32_t time);
int32_t vmsfs_fgetsize(uint32_t drive, uint32_t name);
int32_t vmsfs_fisexist(uint32_t drive, uint32_t name);
int32_t vmsfs_xfind(uint32_t drive, uint32_t buffer);
int32_t vmsfs_findfirst(uint32_t drive, uint32_t buffer);
int32_t vmsfs_findnext(uint32_t drive, uint32_t buffer);
int32_t vmsfs_findfirst_ex(uint32_t drive, uint32_t buffer, uint32_t record);
int32_t vmsfs_findnext_ex(uint32_t drive, uint32_t buffer, uint32_t record);
int32_t FUN_8c060430(uint32_t drive, uint32_t name, uint32_t list);

// --- file data (the count word of the one-block forms is not used; the
// last word is passed through) ---
int32_t vmsfs_fread(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_fread1(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_fwrite(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_fwrite1(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_xwrite1(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_foverwrite1(uint32_t handle, uint32_t buffer, uint32_t count, uint32_t pass);
int32_t vmsfs_fseek(uint32_t handle, uint32_t count, uint32_t w3, uint32_t w4);
uint32_t FUN_8c05f1e4(uint32_t drive, uint32_t value);
int32_t FUN_8c05f2b8(uint32_t drive, uint32_t block);
int32_t FUN_8c05f25e(uint32_t drive);

// --- whole files and disk images ---
int32_t vmsfs_load_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count);
// The first block comes before the count, so the fourth word has another meaning than in
// vmsfs_load_file. All are plain words, and a wrong order still compiles.
int32_t vmsfs_load_file_ex(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count);
int32_t vmsfs_save_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                        uint32_t flags);
int32_t vmsfs_save_file_verify(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                               uint32_t flag);
int32_t vmsfs_save_exec_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count, uint32_t params,
                             uint32_t flags);
int32_t vmsfs_save_exec_file_verify(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t count,
                                    uint32_t params, uint32_t flag);
int32_t vmsfs_rewrite_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count);
int32_t vmsfs_rewrite_exec_file(uint32_t drive, uint32_t name, uint32_t buffer, uint32_t first, uint32_t count);
int32_t vmsfs_read_disk_image(uint32_t drive, uint32_t buffer, uint32_t w3, uint32_t pass);
int32_t vmsfs_write_disk_image(uint32_t drive, uint32_t buffer, uint32_t w3, uint32_t pass);

// --- free space, drive information, defragmenting ---
int32_t vmsfs_diskfree(uint32_t drive, uint32_t mode, uint32_t w3, uint32_t w4);
int32_t vmsfs_getinfo(uint32_t drive, uint32_t record, uint32_t w3, uint32_t w4);
int32_t vmsfs_xdefrag(uint32_t drive, uint32_t buffer);
int32_t FUN_8c05e35a(uint32_t drive);
int32_t FUN_8c05e3e0(uint32_t drive, uint32_t low);
uint32_t FUN_8c05e454(uint32_t drive, uint32_t block);
int32_t FUN_8c05e4d6(uint32_t drive);

} // namespace game

namespace game::backup {
// Declared ahead of the macro below, which refers to it by its full name from outside the
// namespace.
const void* registry();
}
CARRIED_LINK_REGISTRY(game::backup::registry);
