// The game's system library: start and exit, interrupt tables and handler
// chains, heap, timers, clock, cache and store queues, G2 bus and DMA, memory
// copy and fill, configuration, boot-ROM font, flash manager and fibers. Each
// function carries the guest function of the same name; guest words and records
// are declared once, by address, in globals.h.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// Records the library hands out or reads, by their guest layouts (offsets in
// globals.h); the types only name what a guest pointer points at.
struct SYS_HEAP_BLOCK;
struct SYS_MALLOC_IF;
struct _SYS_RTC_DATE;
struct tag_SYS_BT_FNT_INFO;
struct SyFbrS_INFO_tag;
struct code;

// --- start and exit ---
uint32_t systemInit();
void systemStartHook();
void systemExit(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7);
void systemExitHook(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7);
void syHwInit(gptr<void> stack);
void syHwInitSub(uint32_t mode, uint32_t stack, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7);
void syHwInitRegs();
void syHwFinish();
uint32_t syHwFinishSub(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7);

// --- interrupt handler chains ---
uint32_t syChainInit();
uint32_t syChainAddHandler(short code, uint32_t handler, uint32_t priority, uint32_t argument);
uint32_t syChainMasterHandler(short code, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                              float fr7);
uint32_t syChainClx1Handler(short event, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                            float fr7);
void syChainDeleteHandler(uint32_t id);
void syChainFinish();

// --- interrupt control and service routines ---
uint32_t syIntInit(uint32_t mode, uint32_t stack);
uint32_t syIntEnableInt(uint32_t level);
uint32_t syIntMasterISR_2(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t stack0, uint32_t stack1,
                          float fr4, float fr5, float fr6, float fr7, float fr8, float fr9, float fr10, float fr11,
                          uint32_t r8, uint32_t r9, uint32_t r10, uint32_t r11, uint32_t r12, uint32_t r13,
                          uint32_t r14);
void syIntISRBottom();
uint32_t syIntISRRTE_Bottom(uint32_t r5, uint32_t r6, uint32_t r7, uint32_t stack0);
uint32_t syIntBrkRteRte(unsigned short code, uint32_t s0, uint32_t s2, uint32_t s4, uint32_t s6, uint32_t s8,
                        uint32_t s10, uint32_t s12, uint32_t s14, uint32_t context);
uint32_t FUN_8c043b72(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7);
uint32_t FUN_8c043bac(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7);
uint32_t FUN_8c043c00(uint32_t r4, uint32_t r5);

// --- interrupt check dump console ---
void syIntChkDump(unsigned short code, gptr<unsigned int> context);
uint32_t syIntAdrChk_init();
void syIntAdrChk_finish();
void syIntAdrChk_putchar(unsigned char c);
void syIntAdrChk_prints(gptr<char> s);
void syIntAdrChk_printh(uint32_t value);
void syIntAdrChk_dumpline(gptr<char> label, int32_t first, int32_t count);
int32_t syIntAdrChk_getchar(uint32_t ignored, int32_t fallback);

// --- timers ---
void syTmrInit();
void syTmrFinish();
uint32_t syTmrGetCount();
uint32_t syTmrDiffCount(uint32_t start, uint32_t end);
uint32_t syTmrCountToMicro(uint32_t count);
uint32_t syTmrMicroToCount(uint32_t micro);
uint32_t syTmrInt1Set(uint32_t count, int32_t handler, uint32_t argument);
uint32_t syTmrInt1SetEx(uint32_t count, int32_t handler, uint32_t argument, unsigned short tcr);
void syTmrInt1Cancel();
uint32_t FUN_8c045cb4();
void syTmrGenStart();
void syTmrGenStop();
void syTmrGenSetInt(gptr<code> handler, gptr<void> argument);
void syTmrGenCancelInt();
void syTmrGenSetClock(unsigned short clock);
void syTmrGenSetCount(uint32_t count);
void syTmrGenSetIntCount(uint32_t count);
uint32_t syTmrGenGetCount();
uint32_t syTmrGenCountToMicro(uint32_t count, unsigned short clock);
uint32_t syTmrGenMicroToCount(uint32_t micro, unsigned short clock);
uint32_t syTmrGenDiffCount(uint32_t start, uint32_t end);
uint32_t FUN_8c045ce0();

// --- video, file-system and external-device set-up ---
uint32_t syVideoInit();
uint32_t syVideoExit();
uint32_t syVideoGetCableType();
uint32_t syVideoGetBroadcastType();
uint32_t syVideoGetVideoMode();
uint32_t syVideoWaitVBlankSetBorderColor(uint32_t colour);
uint32_t syVideoSetBorderColor(uint32_t colour);
uint32_t FUN_8c04d03c();
uint32_t FUN_8c04d078(uint32_t selection);
uint32_t FUN_8c04d0e0();
void syFsInit();
void syFsFinish();
uint32_t syExtChkInit();
uint32_t syExtChkExit();
uint32_t syExtChkClearG2TimeOut();
uint32_t syExtChkConnectSyncDev(uint32_t base);
uint32_t syExtChkDisableInterrupt(int32_t base);
uint32_t syExtChkDisableSyncDev(uint32_t base);

// --- callback registry ---
void syCallbackInit();
uint32_t syCallbackAddHandler(uint32_t event, gptr<code> handler, unsigned char priority, gptr<void> argument);
void syCallbackDeleteHandler(uint32_t id);
void syCallbackFinish();
uint32_t syCallbackGetNestCount();

// --- heap ---
void syMallocInit(gptr<void> start, uint32_t size);
uint32_t syMallocChangeIF(gptr<SYS_MALLOC_IF> record);
void syMallocFinish();
void syMallocStat(gptr<unsigned int> total, gptr<unsigned int> largest);
uint32_t syMalloc(uint32_t size);
uint32_t malloc(uint32_t size);
uint32_t syMalloc_default_malloc(int32_t size);
void syFree(gptr<void> pointer);
void free(gptr<void> pointer);
void syMalloc_default_free(int32_t pointer);
uint32_t syRealloc(gptr<void> pointer, uint32_t size);
uint32_t realloc(gptr<void> pointer, uint32_t size);
uint32_t syMalloc_default_realloc(uint32_t pointer, int32_t size);
uint32_t syCalloc(uint32_t count, uint32_t size);
uint32_t calloc(uint32_t count, uint32_t size);
uint32_t syMalloc_default_calloc(int32_t count, int32_t size);
void syFree_8c0687f8(gptr<void> pointer);
void syFree_8c068b5c(gptr<void> pointer);

// --- cache control ---
uint32_t syCacheOCBI(gptr<void> address, uint32_t size);
uint32_t syCacheOCBP(gptr<void> address, uint32_t size);
uint32_t syCacheOCWB(gptr<void> address, uint32_t size);
uint32_t syCachePurgeAll();
void syCachePREF_s(int32_t address, int32_t size);
void syCacheInit_P2_(uint32_t value);
void syCacheFinish_P2_();
uint32_t syCacheGetForm_P2_();
void syCacheSetForm_P2_(uint32_t value);
void syCacheICI_P2_();
void syCacheOCI_P2_();
uint32_t FUN_8c0424b4(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14);
uint32_t FUN_8c042704(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14);
uint32_t FUN_8c042954(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level, uint32_t r12, uint32_t r13,
                      uint32_t r14);
void syCachePREF(gptr<void> address, uint32_t size);
void syCacheMOVCAL(gptr<void> address, uint32_t value);
uint32_t FUN_8c042b84(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, short level);
void syCacheAllocCacheRAM(gptr<gptr<void>> out, uint32_t pages);
void syCacheFreeCacheRAM(gptr<void> page);

// --- MMU and store queues ---
void syMmuInit();
uint32_t syMmuAddEntry(uint32_t physical, uint32_t virtual_address, uint32_t code);
void syMmuDeleteEntry(uint32_t index);
void syMmuCacheCtrl(uint32_t index, char bits);
void syMmuFinish();
void sySqInit();
void sySqFinish();
uint32_t sySqStart(uint32_t address);
uint32_t sySqEnd(uint32_t address);

// --- memory copy and fill ---
void syMemCopySQ(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy32(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy16(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy8(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy4(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy2(gptr<void> dst, gptr<void> src, int32_t n);
void syMemCopy(gptr<void> dst, gptr<void> src, int32_t n);
void syMemSetSQ(gptr<void> dst, uint32_t value, int32_t n);
void syMemSet32(gptr<void> dst, uint32_t value, int32_t n);
void syMemSet16(gptr<void> dst, uint32_t value, int32_t n);
void syMemSet8(gptr<void> dst, uint32_t value, int32_t n);
void syMemSet4(gptr<void> dst, uint32_t value, int32_t n);
void syMemSet2(gptr<void> dst, unsigned short value, int32_t n);
void syMemSet(gptr<void> dst, unsigned char value, int32_t n);

// --- G2 bus access ---
uint32_t syG2AicaFifoIsEmpty(gptr<unsigned int> out);
uint32_t syG2AicaFifoWaitEmpty();
uint32_t syG2FifoIsEmpty(gptr<unsigned int> out);
uint32_t syG2FifoWaitEmpty();
uint32_t syG2Read(uint32_t source, uint32_t destination, int32_t size, int32_t count, int32_t source_mode,
                  int32_t destination_mode, int32_t step);
uint32_t syG2Write(uint32_t source, uint32_t destination, int32_t size, int32_t count, int32_t source_mode,
                   int32_t destination_mode, int32_t step);
uint32_t syG2SysInit();
uint32_t syG2SysFinish();

// --- G2 DMA ---
uint32_t syG2DmaOpen(uint32_t out, int32_t channel);
uint32_t syG2DmaClose(int32_t handle);
uint32_t syG2DmaSetPrm(int32_t handle, uint32_t g2, uint32_t ram, uint32_t length, uint32_t direction, int32_t s0,
                       int32_t s2, uint32_t callback, uint32_t argument);
uint32_t syG2DmaTrigger(gptr<int> handle, int32_t s1);
uint32_t syG2DmaIsBusy(gptr<int> handle, gptr<unsigned int> out);
uint32_t syG2DmaStop(gptr<unsigned int> handle);
uint32_t syG2DmaStopAll();
uint32_t syG2DmaSuspend(gptr<unsigned int> handle);
uint32_t syG2DmaSuspendAll();
uint32_t syG2DmaResume(gptr<int> handle);
uint32_t syG2DmaResumeAll();
uint32_t syG2DmaReset(gptr<unsigned int> handle);
uint32_t syG2DmaSetProtect(uint32_t low, uint32_t high);
void syG2DmaEndIntrruptHandler(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                               float fr7);

// --- real-time clock ---
uint32_t syRtcInit();
void syRtcFinish();
void syRtcExecServer();
uint32_t syRtcGetDate(gptr<_SYS_RTC_DATE> date);
int32_t FUN_8c0446d4(gptr<_SYS_RTC_DATE> date);
int32_t syRtcCompareDate(gptr<_SYS_RTC_DATE> a, gptr<_SYS_RTC_DATE> b);
void syRtcDateToCount(gptr<_SYS_RTC_DATE> date, gptr<unsigned int> out);
void syRtcCountToDate(uint32_t count, gptr<_SYS_RTC_DATE> date);
uint32_t syRtcGetAndCheckCount(uint32_t fallback);
uint32_t syRtcGetCountForce();
uint32_t FUN_8c044ab8();
uint32_t FUN_8c044ae0(raw_word<unsigned int, float> low);
uint32_t FUN_8c044b06(raw_word<unsigned int, float> high);
uint32_t syRtcMakeDayOfWeek(uint32_t year, unsigned char month, uint32_t day);
uint32_t syRtcMakeAgeOfMoon(gptr<_SYS_RTC_DATE> date);
void syRtcDbgWriteLog(raw_word<unsigned int, float> value);

// --- system configuration ---
int32_t syCfgInit(gptr<void> work);
int32_t syCfgExit();
int32_t syCfgSetSoundMode(int32_t mode);
int32_t syCfgGetSoundMode(gptr<int> out);
int32_t syCfgGetCountryCode(gptr<int> out);
int32_t FUN_8c04c0f2(int32_t c);
int32_t syCfgGetLanguage(gptr<int> out);
int32_t syCfgGetDefaultLanguage(gptr<int> out);
int32_t syCfgGetBroadcastType(gptr<int> out);
int32_t syCfgGetIndividualID(gptr<char> out);
uint32_t syCfgGetIDAddress();
int32_t syCfgIIDCheckSum(gptr<unsigned char> record);
int32_t syBtCfgSet(uint32_t mask, raw_word<unsigned int, float> work);
uint32_t kbCfgGetIcon();

// --- boot-ROM font access ---
uint32_t syBtFntGetAddr(uint32_t kind, short code);
uint32_t syBtFntGetGaijAddr(raw_word<unsigned int, float> kind, short code);
uint32_t syBtFntGetIconAddr(raw_word<unsigned int, float> kind, short code);
uint32_t syBtFntGetFontAddr(int32_t kind, unsigned short code);
void syBtFntGetInfo(uint32_t kind, short code, gptr<tag_SYS_BT_FNT_INFO> info);
int32_t syBtFntCheckCode(unsigned short code);
uint32_t syBtFntSjis2Jis(short code);

// --- flash manager ---
int32_t fmMngInit(int32_t partition, raw_word<unsigned int, float> work);
int32_t fmMngFormat(int32_t mode);
int32_t fmMngRead(int32_t block, raw_word<unsigned int, float> buffer);
int32_t fmMngWrite(int32_t block, raw_word<unsigned int, float> buffer);
int32_t fmMngExecServer();
int32_t fmMngGetErr();
void fmMngFinish();
int32_t fmMngRefresh();
int32_t FUN_8c04be8a();
int32_t fmMngGetFree();
uint32_t fmcalccrc(int32_t length, gptr<unsigned char> data);
int32_t FUN_8c04b8be(int32_t control);
int32_t FUN_8c04b9a4(int32_t control);
int32_t FUN_8c04ba60(int32_t control);
int32_t FUN_8c04bb28(int32_t control);
int32_t FUN_8c04bb80(int32_t control);
int32_t FUN_8c04b86e(raw_word<unsigned int, float> control, gptr<unsigned char> slot);
int32_t FUN_8c04b7e8(gptr<char> bitmap, int32_t blocks);
int32_t FUN_8c04b820(int32_t used, gptr<unsigned char> bitmap, uint32_t blocks);
int32_t thunk_FUN_8c04b798(gptr<char> a, gptr<char> b, int32_t n);
void FUN_8c04b7a4(gptr<void> source, gptr<void> destination, int32_t n);
void thunk_FUN_8c04b7ca(gptr<unsigned char> source, gptr<unsigned char> destination, int32_t n);
void FUN_8c04b7d4(gptr<unsigned char> destination, int32_t n);

// --- fibers ---
uint32_t syFbrInitEx(gptr<void> table, int32_t count, gptr<void> stack, gptr<void> data);
int32_t syFbrInit(gptr<void> table, int32_t count);
int32_t syFbrPreInit(gptr<int> base, int32_t words);
int32_t syFbrSetIntStack(gptr<void> stack);
uint32_t syFbrConvertThreadToFiber(gptr<void> data);
uint32_t syFbrCreateFiber(gptr<void> memory, uint32_t size, gptr<code> entry, gptr<void> data);
void syFbrCreateFiberMain(raw_word<unsigned int, float> table, raw_word<unsigned int, float> stack,
                          raw_word<unsigned int, float> entry, raw_word<unsigned int, float> data);
int32_t syFbrDeleteFiber(gptr<SyFbrS_INFO_tag> fiber);
uint32_t syFbrSwitchToFiber(gptr<SyFbrS_INFO_tag> target);
uint32_t syFbrSwitchToFiber_ISR_START(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7);
void syFbrDelayedSwitchToFiber(gptr<SyFbrS_INFO_tag> target);
uint32_t FUN_8c04c390(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t r0, uint32_t stack_word, float fr4,
                      float fr5, float fr6, float fr7, float fr8, float fr9, float fr10, float fr11, uint32_t r8,
                      uint32_t r9, uint32_t r10, uint32_t r11, uint32_t r12, uint32_t r13, uint32_t r14);
uint32_t syFbrSetCallback(gptr<code> callback);
uint32_t syFbrGetCurrentFiber();
uint32_t syFbrGetMainFiber();
uint32_t syFbrGetFiberData();
int32_t syFbrGetMaxFiber();
uint32_t syFbrGetTblPtr(int32_t slot);
uint32_t syFbrGetSp(uint32_t slot);
void syFbrSetSp(uint32_t slot, uint32_t value);
void syFbrSetData(int32_t slot, uint32_t value);
uint32_t syFbrGet_fib_sp(int32_t slot);
uint32_t syFbrGetSysTblPtr(uint32_t memory, int32_t size);
void syFbrInitSysTbl(uint32_t table);
void syFbrInitMainSysTbl();
int32_t FUN_8c04c714();
uint32_t FUN_8c04c7fc(gptr<unsigned int> save);
uint32_t FUN_8c04c814(gptr<unsigned int> save);
int32_t syFbrFinish();
int32_t syFbrExit();

} // namespace game

namespace game::shinobi {
const void* registry();
}
CARRIED_LINK_REGISTRY(game::shinobi::registry);
