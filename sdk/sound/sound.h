// The game's sound library, the console side of the sound chip's driver: start-up
// and shutdown, the host command queue, sound-memory access and the block map,
// the library servers and error trap, memory blocks and their transfers, bank
// and multi-unit downloads, and the MIDI, one-shot and PCM stream ports.
// Results are 32-bit codes, 0 for success.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game::sound {
// Declared ahead of the macro below, which needs the name at global scope.
const void* registry();
}
CARRIED_LINK_REGISTRY(game::sound::registry);

namespace game {

// A port handle: the guest address of its port reference.
using SoundPort = gptr<unsigned char>;

// --- start-up and shutdown ---
uint32_t sdLibInit();
uint32_t sdSysWrkInit();
uint32_t sdDrvInit(uint32_t block);
uint32_t sdDrvGetExecCounter(gptr<uint32_t> out);
uint32_t sdDrvGetInfo();
uint32_t sdDrvCheckExecute();
uint32_t sdDrvFinish();
uint32_t sdSysFinish();
uint32_t sdArm7ResetKeep();
uint32_t sdArm7ResetRel();

// --- host command queue ---
uint32_t sdHostCmdSet(uint32_t record);
// Called through sdSysServer and on every sdSysVsyncServer pass once the driver is running.
uint32_t sdHostCmdServer();
uint32_t sdHostCmd2ndBufSend();
uint32_t sdHostCmdPrimBufSet(uint32_t slot);
uint32_t sdHostCmdPrimBufFlush();
void sdHostCmdPrimBufFlushCallback();
uint32_t sdHostCmdPrimBufInit(uint32_t buffer);
uint32_t sdHostCmd2ndBufInit(uint32_t buffer, uint32_t count);
uint32_t sdSysHostCmdBufFlush(uint32_t mode);
uint32_t sdSysFlushHostCmd();

// --- sound-memory access, block map, global commands ---
uint32_t sdSndMemReadUint32(uint32_t offset, gptr<uint32_t> out);
uint32_t sdSndMemReadSint32(uint32_t offset, gptr<uint32_t> out);
uint32_t sdSndMemWriteUint32(uint32_t offset, uint32_t value);
uint32_t sdSndMemWriteSint32(uint32_t offset, uint32_t value);
// The port status readers ignore this result and rely on a slot they zeroed beforehand.
uint32_t sdSndMemReadUint8(uint32_t offset, gptr<uint8_t> out);
uint32_t sdSndMemReadSint8(uint32_t offset, gptr<uint8_t> out);
uint32_t sdSndMemReadUint16(uint32_t offset, gptr<uint16_t> out);
uint32_t sdSndMemWriteSint8(uint32_t offset, uint8_t value);
uint32_t sdSndMemClear(int32_t offset, int32_t size);
// A result of 0 is not enough to show that a bank is mapped: the play calls also require the
// address and size to be other than 0.
uint32_t sdSndMemBlockGetMap(uint32_t kind, char bank, gptr<uint32_t> address, gptr<uint32_t> size);
uint32_t sdSndMemBlockAllocate(uint32_t kind, char bank, uint32_t address, uint32_t size);
uint32_t sdSndMemAllocateBank(uint32_t kind, char bank, uint32_t address, uint32_t size);
uint32_t sdSndClearFxPrg();
uint32_t sdSndSetFxPrg(char first, char second);
uint32_t sdSndSetMasterVol(char volume);
uint32_t sdSndSetPanMode(uint32_t mode);
uint32_t sdSndStopAll();
uint32_t sdSysSetSlotNum(int32_t midi, int32_t shot, int32_t stream);

// --- library servers and error trap ---
void sdSysVsyncServer();
uint32_t sdSysServer();
// The common part of both servers. It makes its own check for a running driver, so it does nothing
// but return 0 before start-up.
uint32_t sdSysServer_8c0562c4(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                              float f3);
uint32_t sdSysG2DmaSetSoftInterrupt(uint32_t value);
uint32_t sdSysG2DmaGetSoftInterrupt(gptr<uint32_t> out);
// `function` is the guest address of the failing call, or 0 for the port functions. Each report
// replaces the last one, so only the newest error can be read back.
uint32_t sdSysErrTrap(uint32_t function, uint32_t code);
// Takes a guest address and needs the work area to exist, so it fails before start-up.
uint32_t sdSysSetErrCallback(uint32_t callback);

// --- memory blocks ---
uint32_t sdMemBlkInit(uint32_t pool, int32_t count, uint32_t log, int32_t log_count);
uint32_t sdMemBlkCreate(gptr<uint32_t> out);
uint32_t sdMemBlkDestroy(uint32_t block);
uint32_t sdMemBlkDestroyAll();
uint32_t sdMemBlkCheck(uint32_t block);
uint32_t sdMemBlkSetPrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument);
uint32_t sdMemBlkSetRealUsePrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument);
uint32_t sdMemBlkSetUserSetPrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument);
uint32_t sdMemBlkExecuteCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2,
                                 float f3);
uint32_t sdMemBlkExecuteRealUseCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1,
                                        float f2, float f3);
uint32_t sdMemBlkExecuteUserSetCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1,
                                        float f2, float f3);
uint32_t sdMemBlkGetStat(uint32_t block, gptr<uint32_t> out);
uint32_t sdMemBlkGetRealUseSz(uint32_t block, gptr<uint32_t> out);
uint32_t sdMemBlkGetUserSetPtr(uint32_t block, gptr<uint32_t> out);
uint32_t sdMemBlkGetUserSetSz(uint32_t block, gptr<uint32_t> out);
uint32_t sdMemBlkGetUserSetCallback(uint32_t block, gptr<uint32_t> callback, gptr<uint32_t> argument);
uint32_t sdMemBlkSetStat(uint32_t block, uint32_t value);
uint32_t sdMemBlkSetRealUsePtr(uint32_t block, uint32_t value);
uint32_t sdMemBlkSetRealUseSz(uint32_t block, uint32_t value);
uint32_t sdMemBlkSetRealUseCallback(uint32_t block, uint32_t callback, uint32_t argument);
uint32_t sdMemBlkSetUserSetPtr(uint32_t block, uint32_t value);
uint32_t sdMemBlkSetUserSetSz(uint32_t block, uint32_t value);
uint32_t sdMemBlkSetUserSetCallback(uint32_t block, uint32_t callback, uint32_t argument);

// --- memory-block transfers ---
uint32_t sdMemBlkTransfer(uint32_t block, uint32_t offset);
uint32_t sdMemBlkCpuTransfer(uint32_t block, uint32_t offset);
uint32_t sdMoveWrkMemToSndMem(uint32_t source, uint32_t offset, uint32_t size, uint32_t callback, uint32_t argument,
                              float f0, float f1, float f2, float f3);
uint32_t sdMemBlkDmaTransfer(uint32_t block, uint32_t offset);
void FUN_8c04f9e2();
void sdMemBlkEndTransferHandller(uint32_t block, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                                 float f3);
uint32_t sdMemBlkQueueInit(uint32_t queue, int32_t capacity);
uint32_t sdMemBlkQueuePush(uint32_t block, uint32_t offset);
uint32_t sdMemBlkQueuePop(gptr<uint32_t> block, gptr<uint32_t> offset);
uint32_t sdMemBlkQueueGetPushNum(gptr<uint32_t> out);
uint32_t sdMemBlkSetTransferMode(uint32_t mode);
// The arguments after the mask check in the common server arrive here unchanged; both public
// servers supply zeros.
uint32_t sdMemBlkServer(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2, float f3);

// --- bank download ---
uint32_t sdBankDownload(uint32_t block, uint32_t tag, char bank);
uint32_t sdBankDownloadSimple(uint32_t block, uint32_t tag, char bank);
void sdBankDownloadCallback(uint32_t record, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                            float f3);
uint32_t sdBankDownloadEx(uint32_t block, uint32_t tag, char bank, float f0, float f1, float f2, float f3);
void sdBankDownloadExCallback(uint32_t record, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                              float f3);
uint32_t sdBankIsHeader(uint32_t address, gptr<uint32_t> result);
uint32_t sdBankDownloadCalculateCheckSum(uint32_t address, int32_t count);

// --- multi-unit download ---
uint32_t sdMltDownload(uint32_t block);
uint32_t sdMltDownloadEx(uint32_t block);
void sdMltDownloadExCallback(uint32_t state);
uint32_t sdMltDownloadExFinish();

// --- port references ---
uint32_t sdModuleRefInit();
// `kind` is one of the tags for MIDI, one-shot or stream ports. One-shot ports should be opened
// through sdShotOpen, which also keeps the count of open ports.
uint32_t sdModuleOpen(gptr<int> out, unsigned kind);
// Frees the record without silencing the port; the close call of each kind stops and resets it
// first.
uint32_t sdModuleClose(int port);
uint32_t sdModuleCheckPort(int port);

// --- fades ---
uint32_t sdUtilCalculationFade(int current, int target, int time, gptr<int> step);

// --- MIDI sequence ports ---
uint32_t sdMidiOpen(gptr<uint32_t> out);
// On failure the port may already be stopped but still be open, so the handle stays valid and the
// call can be repeated.
uint32_t sdMidiClose(SoundPort port);
uint32_t sdMidiCloseAll();
// Takes 0 or 1 and affects later stops and pauses, not one already sent. Opening a port sets it
// back to 1.
uint32_t sdMidiSetReleaseMode(SoundPort port, int mode);
// Bank and sequence run from 0 to 127 and `fourth` from 0 to 31. The bank must already be mapped
// in sound memory, or the call fails without sending anything.
uint32_t sdMidiSeqPlay(SoundPort port, char bank, char sequence, char fourth);
uint32_t sdMidiSeqStop(SoundPort port);
uint32_t sdMidiSeqPause(SoundPort port);
uint32_t sdMidiSeqContinue(SoundPort port);
// Needs no handle and sends a single command; the ports stay open and keep their parameters.
uint32_t sdMidiSeqStopAll();
uint32_t sdMidiResetPrm(SoundPort port);
uint32_t sdMidiResetPrmWrk(SoundPort port);
// With a time of 0 the volume is set at once; otherwise the call sends the first step and returns,
// and sdMidiServer does the rest. Negative times are refused.
int sdMidiSetVol_game(gptr<unsigned char> port, char volume, int time);
uint32_t sdMidiSetPan(SoundPort port, char pan, int time);
// Fades the speed in the caller's units; the scaling by 4 happens only when each value is sent.
uint32_t sdMidiSeqSetSpeed(SoundPort port, short speed, int time);
uint32_t sdMidiSetFxInLev(SoundPort port, char level);
// The sdDrv setters take effect without a fade and do not update the stored current value, so a
// later fade starts from the stored value and not from the one sent here.
uint32_t sdDrvMidiSetVol(SoundPort port, char volume);
uint32_t sdDrvMidiSetPan(SoundPort port, char pan);
uint32_t sdDrvMidiSeqSetSpeed(SoundPort port, short speed);
uint32_t sdDrvMidiSetPitch(SoundPort port, short pitch);
// The getters report what the driver's status holds, which can differ from a value just set until
// the driver has taken the command.
uint32_t sdMidiGetVol(SoundPort port, gptr<char> out);
uint32_t sdMidiGetPan(SoundPort port, gptr<char> out);
uint32_t sdMidiGetFxInLev(SoundPort port, gptr<char> out);
uint32_t sdMidiGetDrctLev(SoundPort port, gptr<char> out);
uint32_t sdMidiGetPitch(SoundPort port, gptr<short> out);
uint32_t sdMidiSeqGetSpeed(SoundPort port, gptr<short> out);
uint32_t sdMidiSeqGetCurAdr(SoundPort port, gptr<int> out);
// `out` is not tested for null, unlike in most of the MIDI readers, so it must be a real address.
uint32_t sdMidiSeqGetTotalBeatTime(SoundPort port, gptr<unsigned> out);
uint32_t sdMidiGetErr(SoundPort port, gptr<unsigned> out);
// Bits 0x04, 0x08, 0x10 and 0x20 tell of running fades in volume, speed, pan and pitch; the rest
// come from the driver.
uint32_t sdMidiGetFlg(SoundPort port, gptr<unsigned> out);
// `stat` needs 28 bytes: volume at 2, pan 3, effect input level 4, direct level 5, pitch 6, speed
// 8, beat time 12, current address 16, errors 20 and flags 24.
uint32_t sdMidiGetStat(SoundPort port, gptr<unsigned char> stat);
// One call is one fade pass, so the rate at which it is called sets how long fades really last.
uint32_t sdMidiServer();

// --- one-shot ports ---
uint32_t sdShotOpen(gptr<uint32_t> out);
// Keep to this call rather than sdModuleClose for one-shot ports: only this one gives the slot
// back to the count.
uint32_t sdShotClose(SoundPort port);
// Stops at the first port that cannot be closed and returns its code, so a failure can leave later
// ports open.
uint32_t sdShotCloseAll();
uint32_t sdShotSetReleaseMode(SoundPort port, int mode);
// Takes the same ranges as sdMidiSeqPlay, but looks the bank up among the one-shot banks.
uint32_t sdShotPlay(SoundPort port, char bank, char sound, char fourth);
uint32_t sdShotStop(SoundPort port);
uint32_t sdShotStopAll();
uint32_t sdShotResetPrm(SoundPort port);
// Changes only the library's stored words, so on its own it leaves the driver playing with its old
// parameters.
uint32_t sdShotResetPrmWrk(SoundPort port);
uint32_t sdShotSetVol(SoundPort port, char volume, int time);
uint32_t sdShotSetPan(SoundPort port, char pan, int time);
// Takes no time argument: the level changes in one command.
uint32_t sdShotSetFxInLev(SoundPort port, char level);
uint32_t sdDrvShotSetVol(SoundPort port, char volume);
uint32_t sdDrvShotSetPan(SoundPort port, char pan);
uint32_t sdDrvShotSetPitch(SoundPort port, short pitch);
// The one reader of a level that does not test `out`, so null must not be passed.
uint32_t sdShotGetVol(SoundPort port, gptr<char> out);
uint32_t sdShotGetPan(SoundPort port, gptr<char> out);
uint32_t sdShotGetFxInLev(SoundPort port, gptr<char> out);
uint32_t sdShotGetDrctLev(SoundPort port, gptr<char> out);
uint32_t sdShotGetPitch(SoundPort port, gptr<short> out);
// Gives 0 for any port that passes the check, so it cannot be used to follow playback.
uint32_t sdShotGetCurAdr(SoundPort port, gptr<int> out);
uint32_t sdShotGetTotalSmpFrame(SoundPort port, gptr<unsigned> out);
// Returns the driver's error bits unchanged, without the version adjustment made for MIDI ports.
uint32_t sdShotGetErr(SoundPort port, gptr<unsigned> out);
uint32_t sdShotGetFlg(SoundPort port, gptr<unsigned> out);
// Has the layout of the MIDI status block, with 0 at offset 8 and the sample frame total at 12.
uint32_t sdShotGetStat(SoundPort port, gptr<unsigned char> stat);
uint32_t sdShotServer();

// --- PCM stream ports ---
uint32_t sdPstmPlay(SoundPort port, uint32_t format, uint16_t hz);
uint32_t sdPstmStop(SoundPort port);
uint32_t sdPstmStopWrk(SoundPort port);
uint32_t sdPstmResetPrm(SoundPort port, char channel);
uint32_t sdPstmResetPrmWrk(SoundPort port, int32_t channel);
uint32_t sdPstmClose(SoundPort port);
uint32_t sdPstmCloseAll();
uint32_t sdPstmCalcHzToBaseNote(gptr<uint8_t> note, gptr<uint8_t> fine, float hz);
uint32_t sdPstmSetVol(SoundPort port, char channel, char volume, int time);
uint32_t sdPstmSetPan(SoundPort port, char channel, char pan, int time);
uint32_t sdPstmSetPitch(SoundPort port, char channel, short pitch, int time);
uint32_t sdDrvPstmSetVol(SoundPort port, char channel, char volume);
uint32_t sdDrvPstmSetPan(SoundPort port, char channel, char pan);
uint32_t sdDrvPstmSetPitch(SoundPort port, char channel, short pitch);
// Runs last in each sdSysVsyncServer pass, after the MIDI and one-shot fades.
uint32_t sdPstmServer();
uint32_t sdPstmOnMemServer(SoundPort port);
uint32_t sdPstmIsTransferWaveData(SoundPort port, char channel, int32_t size, gptr<int> answer);
uint32_t sdPstmGetCurAdr(SoundPort port, char channel, gptr<int> position);
uint32_t sdPstmTransferWaveData(SoundPort port, char channel, uint32_t block);
uint32_t sdPstmOnMemStop(SoundPort port);
void FUN_8c053ffa(uint32_t record);

} // namespace game
