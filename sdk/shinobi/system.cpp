// System start and exit: the hardware layer with all interrupts masked, then
// the heap, fibers, peripherals, callbacks and file systems, and their ends in
// nearly the reverse order.
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace shinobi;

// A register of the caller that a carried function passes on without having it.
float unknown_float(const char* function, const char* name) { return static_cast<float>(cpu::unknown(function, name)); }

} // namespace

uint32_t systemInit() {
  CARRIED_ENTRY("systemInit", 0x8C056748);
  const uint32_t entry = cpu::sr;
  cpu::set_sr(with_mask(entry, 15));
  syVideoWaitVBlankSetBorderColor(0);
  syHwInit(gptr<void>(kInterruptStack));
  // The image end, as a P1 address, up to the next multiple of 32.
  const uint32_t start = ((guest::read32(kImageEnd) | 0x80000000) + 31) & ~31u;
  syMallocInit(gptr<void>(start), kHeapEnd - start);
  systemStartHook();
  syFbrInitEx(gptr<void>(kFiberTable), 16, gptr<void>(kInterruptStack), gptr<void>(0));
  carried::call(kPdInitPeripheral, {0, kPeripheralBuffer1, kPeripheralBuffer2});
  syCallbackInit();
  cpu::set_sr(with_mask(entry, 0));
  gdFsInit2(8, kGdFsWork, 1024, gptr<GDS_FS_DIRREC_TBL>(kInterruptStack));
  syFsInit();
  syRtcInit();
  return carried::result(testing, 0u);
}

void systemStartHook() {
  CARRIED_ENTRY("systemStartHook", 0x8C0568DC);
  startupEmpty();
}

void systemExit(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  CARRIED_ENTRY("systemExit", 0x8C05685C, r4, r5, r6, r7, fr4, fr5, fr6, fr7);
  const uint32_t entry = cpu::sr;
  syRtcFinish();
  syFsFinish();
  gdFsFinish();
  syCallbackFinish();
  carried::call(kPdExitPeripheral, {});
  syFbrExit();
  systemExitHook(r4, r5, r6, r7, fr4, fr5, fr6, fr7);
  syMallocFinish();
  syHwFinish();
  cpu::set_sr(with_mask(entry, 15));
}

void systemExitHook(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  CARRIED_ENTRY("systemExitHook", 0x8C05691C, r4, r5, r6, r7, fr4, fr5, fr6, fr7);
  staticDestructorsRun(r4, r5, r6, r7, fr4, fr5, fr6, fr7);
}

void syHwInit(gptr<void> stack) {
  CARRIED_ENTRY("syHwInit", 0x8C045A8C, stack);
  const uint32_t entry = mask_all();
  syHwInitRegs();
  guest::write32(kInterruptStackTopWord, stack.addr);
  uint32_t mode = 0x80000000;
  if (stack.addr != 0) {
    syIntInit(0x80000000, stack.addr);
  } else {
    mode = guest::read32(kInterruptMode);
    syIntInit(mode, 0);
  }
  const char* const name = "syHwInit";
  syHwInitSub(mode, stack.addr, cpu::unknown(name, "in_r6"), cpu::unknown(name, "in_r7"), unknown_float(name, "in_fr4"),
              unknown_float(name, "in_fr5"), unknown_float(name, "in_fr6"), unknown_float(name, "in_fr7"));
  restore(entry);
}

void syHwInitSub(uint32_t mode, uint32_t stack, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  CARRIED_ENTRY("syHwInitSub", 0x8C045928, mode, stack, r6, r7, fr4, fr5, fr6, fr7);
  cpu::set_fpscr(guest::read32(kInitialFpscr));
  call_with_floats(kSyCacheInit, guest::read32(kCacheControlValue), stack, r6, r7, fr4, fr5, fr6, fr7);
  syMmuInit();
  sySqInit();
  syChainInit();
  syTmrInit();
  syG2SysInit();
  syExtChkInit();
  syVideoInit();
  syRtcInit();
  guest::write32(kKamuiVersion, carried::call(kSbGetVersionString, {}));
}

void syHwInitRegs() {
  CARRIED_ENTRY("syHwInitRegs", 0x8C0459FC);
  for (uint32_t r : {kIcr, kIpra, kIprb, kIprc})
    guest::write16(r, 0);
  guest::write16(kScsptr2, 0x00C0);
  for (uint32_t row = kHwRegisterTable; guest::read32(row) != 0; row += 8)
    guest::write32(guest::read32(row), guest::read32(row + 4));
}

void syHwFinish() {
  CARRIED_ENTRY("syHwFinish", 0x8C045B0C);
  const uint32_t entry = mask_all();
  const char* const name = "syHwFinish";
  syHwFinishSub(cpu::unknown(name, "in_r4"), cpu::unknown(name, "in_r5"), cpu::unknown(name, "in_r6"),
                cpu::unknown(name, "in_r7"), unknown_float(name, "in_fr4"), unknown_float(name, "in_fr5"),
                unknown_float(name, "in_fr6"), unknown_float(name, "in_fr7"));
  restore(entry);
}

uint32_t syHwFinishSub(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  CARRIED_ENTRY("syHwFinishSub", 0x8C0459C0, r4, r5, r6, r7, fr4, fr5, fr6, fr7);
  syRtcFinish();
  syVideoExit();
  syExtChkExit();
  syG2SysFinish();
  syChainFinish();
  sySqFinish();
  syMmuFinish();
  return carried::result(testing, call_with_floats(kSyCacheFinish, r4, r5, r6, r7, fr4, fr5, fr6, fr7));
}

} // namespace game
