// Fibers: a table of slots, the running program as fiber 0, fibers created in
// caller memory, and the switch, which saves the outgoing fiber's registers in
// its system table and loads the target's GBR, store queues and FPSCR. Here
// the switch returns to its caller: a fiber's own registers and stack are not
// loaded, so a created fiber's entry never starts.
#include <bit>

#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// Stands in kFbrCurrent from syFbrInit until the running program is converted. It differs from 0,
// which the functions here return when they have no handle to give.
constexpr uint32_t kNoFiber = 0xFFFFFFFF;

// Slot changes between the two halves of the library's critical section.
class Critical {
public:
  // The saved interrupt mask goes into a word of this object's own stack frame, so nested sections
  // each put back the mask they found.
  Critical() : frame_(4) { FUN_8c04c7fc(gptr<unsigned int>(frame_.top() - 4)); }
  ~Critical() { FUN_8c04c814(gptr<unsigned int>(frame_.top() - 4)); }
  // A copy would restore the mask a second time, possibly after the section had ended.
  Critical(const Critical&) = delete;
  Critical& operator=(const Critical&) = delete;

private:
  carried::StackFrame frame_;
};

// Takes the first free slot for a system table and data word; its handle or 0.
uint32_t take_slot(uint32_t table, uint32_t data) {
  // Held from the search to the writes, so a maskable interrupt cannot claim the same slot in
  // between.
  const Critical critical;
  const int32_t slot = FUN_8c04c714();
  if (slot < 0)
    return 0;
  // The handle is the address of the slot's eight bytes: system table at +0, data word at +4. A
  // nonzero table word is what marks the slot as taken.
  const uint32_t handle = syFbrGetTblPtr(slot);
  guest::write32(handle, table);
  guest::write32(handle + 4, data);
  return handle;
}

} // namespace

// The order matters: syFbrInit points GBR at the main system table and sets kFbrCurrent to
// kNoFiber, and the conversion relies on both. A failure at any stage gives 0.
uint32_t syFbrInitEx(gptr<void> table, int32_t count, gptr<void> stack, gptr<void> data) {
  CARRIED_ENTRY("syFbrInitEx", 0x8C04C89E, table, count, stack, data);
  if (syFbrInit(table, count) == -1 || syFbrSetIntStack(stack) == -1)
    return carried::result(testing, 0u);
  return carried::result(testing, syFbrConvertThreadToFiber(data));
}

int32_t syFbrInit(gptr<void> table, int32_t count) {
  CARRIED_ENTRY("syFbrInit", 0x8C04C5D0, table, count);
  if (table.addr == 0 || count <= 0)
    return carried::result(testing, -1);
  guest::write32(kFbrCount, static_cast<uint32_t>(count));
  guest::write32(kFbrTable, table.addr);
  // Eight bytes a slot, so a count of 16 clears 128 bytes. A zero first word means free.
  memset(gptr<unsigned char>(table.addr), 0, static_cast<uint32_t>(count) * 8);
  syFbrInitMainSysTbl();
  guest::write32(kFbrCurrent, kNoFiber);
  guest::write32(kFbrCallback, 0);
  return carried::result(testing, 0);
}

int32_t syFbrPreInit(gptr<int> base, int32_t words) {
  CARRIED_ENTRY("syFbrPreInit", 0x8C04C622, base, words);
  if (base.addr == 0)
    return carried::result(testing, -1);
  // The address just past the last word, since the stack grows down: 256 words give base + 1024.
  const uint32_t top = base.addr + 4 * static_cast<uint32_t>(words);
  guest::write32(kInterruptStackTopWord, top);
  guest::write32(kInterruptMode, 0x80000000);
  syFbrSetIntStack(gptr<void>(top));
  return carried::result(testing, 0);
}

int32_t syFbrSetIntStack(gptr<void> stack) {
  CARRIED_ENTRY("syFbrSetIntStack", 0x8C04C78A, stack);
  if (stack.addr == 0)
    return carried::result(testing, -1);
  // syFbrDelayedSwitchToFiber looks for the interrupt frame in the two words just below this
  // address.
  guest::write32(kFbrIntStack, stack.addr);
  return carried::result(testing, 0);
}

uint32_t syFbrConvertThreadToFiber(gptr<void> data) {
  CARRIED_ENTRY("syFbrConvertThreadToFiber", 0x8C04C6BE, data);
  // Works once after each syFbrInit, because success replaces kNoFiber. If no slot was free,
  // kFbrCurrent is unchanged and the call can be repeated.
  if (guest::read32(kFbrCurrent) != kNoFiber)
    return carried::result(testing, 0u);
  // The main fiber's system table is whatever GBR points at, which syFbrInit has set through
  // syFbrInitMainSysTbl.
  const uint32_t handle = take_slot(cpu::gbr, data.addr);
  if (handle != 0) {
    guest::write32(kFbrCurrent, handle);
    guest::write32(kFbrMain, handle);
  }
  syFbrInitSysTbl(cpu::gbr);
  return carried::result(testing, handle);
}

// The system table is cut from the end of the caller's memory and the stack grows down from it
// towards the start. The caller must keep that memory for as long as the fiber exists.
uint32_t syFbrCreateFiber(gptr<void> memory, uint32_t size, gptr<code> entry, gptr<void> data) {
  CARRIED_ENTRY("syFbrCreateFiber", 0x8C04C654, memory, size, entry, data);
  if (memory.addr == 0 || size == 0 || entry.addr == 0)
    return carried::result(testing, 0u);
  const uint32_t table = syFbrGetSysTblPtr(memory.addr, static_cast<int32_t>(size));
  if (table == 0)
    return carried::result(testing, 0u);
  const uint32_t handle = take_slot(table, data.addr);
  // Must come before syFbrCreateFiberMain: it clears the save area into which that function writes
  // the first register values.
  syFbrInitSysTbl(table);
  // The table address is passed twice, the second time as the initial stack pointer.
  syFbrCreateFiberMain(raw_word<unsigned int, float>(table), raw_word<unsigned int, float>(table),
                       raw_word<unsigned int, float>(entry.addr), raw_word<unsigned int, float>(data.addr));
  return carried::result(testing, handle);
}

void syFbrCreateFiberMain(raw_word<unsigned int, float> table, raw_word<unsigned int, float> stack,
                          raw_word<unsigned int, float> entry, raw_word<unsigned int, float> data) {
  CARRIED_ENTRY("syFbrCreateFiberMain", 0x8C04C2F4, table, stack, entry, data);
  // The offsets must match those at which FUN_8c04c390 saves registers: 304 is r4, 348 the stack
  // pointer, 352 SSR, 356 SPC, 360 GBR and 376 FPSCR.
  const uint32_t t = table.bits;
  // In r4's place, where the SH-4 calling convention puts a function's first argument.
  guest::write32(t + 304, data.bits);
  guest::write32(t + 348, stack.bits);
  guest::write32(t + 352, cpu::sr);
  guest::write32(t + 356, entry.bits);
  guest::write32(t + 360, t);
  // RM, FLAG, ENABLE, CAUSE and DN of the creator; PR, SZ and FR clear.
  guest::write32(t + 376, cpu::fpscr & 0x7FFFF);
}

int32_t syFbrDeleteFiber(gptr<SyFbrS_INFO_tag> fiber) {
  CARRIED_ENTRY("syFbrDeleteFiber", 0x8C04C742, fiber);
  // The running fiber is refused because kFbrCurrent would go on naming a freed slot.
  if (fiber.addr == 0 || fiber.addr == guest::read32(kFbrCurrent))
    return carried::result(testing, -1);
  const Critical critical;
  // Zero in the table word is what FUN_8c04c714 looks for, so the slot can be taken again. The
  // fiber's memory stays with its owner.
  guest::write32(fiber.addr, 0);
  guest::write32(fiber.addr + 4, 0);
  return carried::result(testing, 0);
}

uint32_t syFbrSwitchToFiber(gptr<SyFbrS_INFO_tag> target) {
  CARRIED_ENTRY("syFbrSwitchToFiber", 0x8C04C350, target);
  // Read before the mask is raised, so the word keeps the caller's own mask.
  guest::write32(kFbrSavedSr, cpu::sr);
  cpu::set_sr(with_mask(cpu::sr, 15));
  // FUN_8c04c390 takes its target from this word; the copy passed to it as r4 is merely saved as a
  // register.
  guest::write32(kFbrTarget, target.addr);
  const char* const name = "syFbrSwitchToFiber";
  const uint32_t message =
      FUN_8c04c390(target.addr, cpu::unknown(name, "in_r5"), cpu::unknown(name, "in_r6"), cpu::unknown(name, "in_r7"),
                   cpu::unknown(name, "in_r0"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return carried::result(testing, message);
}

// Takes no target and leaves the mask alone: kFbrTarget must already be set, as
// syFbrDelayedSwitchToFiber does. The arguments are register values to be saved for the outgoing
// fiber.
uint32_t syFbrSwitchToFiber_ISR_START(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7) {
  CARRIED_ENTRY("syFbrSwitchToFiber_ISR_START", 0x8C04C380, r4, r5, r6, r7);
  const uint32_t message = FUN_8c04c390(r4, r5, r6, r7, cpu::unknown("syFbrSwitchToFiber_ISR_START", "in_r0"), 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return carried::result(testing, message);
}

// Does not switch at once. It patches the return address and SR in the interrupt frame, so that
// the return from the interrupt leads to kFbrIsrStart.
void syFbrDelayedSwitchToFiber(gptr<SyFbrS_INFO_tag> target) {
  CARRIED_ENTRY("syFbrDelayedSwitchToFiber", 0x8C04C550, target);
  // The target and the patched frame belong together, so no maskable interrupt may come between
  // them.
  const uint32_t entry = mask_all();
  // Written even when the frame is already patched, so the latest of several requests wins.
  guest::write32(kFbrTarget, target.addr);
  const uint32_t s = guest::read32(kFbrIntStack);
  // Patching twice would store kFbrIsrStart itself as the return address and lose the real one.
  if (guest::read32(s - 8) != kFbrIsrStart) {
    const uint32_t frame_sr = guest::read32(s - 4);
    guest::write32(kFbrFrameSr, frame_sr);
    guest::write32(s - 4, frame_sr | 0x10000000);
    guest::write32(kFbrFrameReturn, guest::read32(s - 8));
    guest::write32(s - 8, kFbrIsrStart);
  }
  restore(entry);
}

uint32_t FUN_8c04c390(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t r0, uint32_t stack_word, float fr4,
                      float fr5, float fr6, float fr7, float fr8, float fr9, float fr10, float fr11, uint32_t r8,
                      uint32_t r9, uint32_t r10, uint32_t r11, uint32_t r12, uint32_t r13, uint32_t r14) {
  CARRIED_ENTRY("FUN_8c04c390", 0x8C04C390, r4, r5, r6, r7, r0, stack_word, fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11,
                r8, r9, r10, r11, r12, r13, r14);
  const char* const name = "FUN_8c04c390";
  // GBR still points at the outgoing fiber's system table here.
  const uint32_t g = cpu::gbr;
  // Parked at +20, from where it is copied to the save area below and returned by a later switch
  // back to this fiber.
  guest::write32(g + 20, r0);
  const uint32_t window = guest::read32(g + 8);
  // On the SH-4 a prefetch of a store queue address writes that 32-byte queue out, so both queues
  // are emptied before the target's contents go in.
  hw::prefetch(window);
  hw::prefetch(window + 32);
  // The save area, by offset from the system table (its top is at +384).
  const uint32_t area = guest::read32(g + 4) - 384;
  // syFbrInitSysTbl sets the word at +4 to table + 384, which makes area equal to the table
  // itself.
  auto save = [area](uint32_t offset, uint32_t value) { guest::write32(area + offset, value); };
  const float passed[8] = {fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11};
  static const char* const kPairs[4] = {"in_dr0", "in_dr2", "in_dr12", "in_dr14"};
  // Two banks of sixteen words, at 128 to 191 and 192 to 255, receive the same values.
  for (uint32_t bank : {128u, 192u}) {
    for (uint32_t i = 0; i < 16; ++i) {
      uint32_t value;
      // Words 4 to 11 hold the float arguments fr4 to fr11. Outside them an even word is 0 and an
      // odd one takes its pair's value: i = 13 gives index 2, in_dr12.
      if (i >= 4 && i < 12)
        value = std::bit_cast<uint32_t>(passed[i - 4]);
      else if (i % 2 == 0)
        value = 0;
      else
        value = cpu::unknown(name, kPairs[i < 4 ? i / 2 : 2 + (i - 12) / 2]);
      save(bank + 4 * i, value);
    }
  }
  static const char* const kBanked[8] = {"in_R0_BANK", "in_R1_BANK", "in_R2_BANK", "in_R3_BANK",
                                         "in_R4_BANK", "in_R5_BANK", "in_R6_BANK", "in_R7_BANK"};
  for (uint32_t i = 0; i < 8; ++i)
    save(256 + 4 * i, cpu::unknown(name, kBanked[i]));
  save(288, guest::read32(g + 20));
  save(292, cpu::unknown(name, "in_r1"));
  save(296, cpu::unknown(name, "in_r2"));
  save(300, cpu::unknown(name, "in_r3"));
  const uint32_t general[11] = {r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14};
  // r4 lands at 304 and r14 at 344, just below the stack pointer at 348.
  for (uint32_t i = 0; i < 11; ++i)
    save(304 + 4 * i, general[i]);
  save(348, guest::sp + 4);
  save(352, cpu::ssr);
  save(356, cpu::spc);
  save(360, cpu::gbr);
  save(364, cpu::mach);
  save(368, cpu::macl);
  save(372, cpu::unknown(name, "in_PR"));
  save(376, cpu::fpscr);
  save(380, cpu::fpul);
  // Read before the callback runs, so a callback that changes kFbrTarget does not alter this
  // switch.
  const uint32_t target = guest::read32(kFbrTarget);
  const uint32_t callback = guest::read32(kFbrCallback);
  // The callback gets the outgoing and incoming handles while kFbrCurrent still names the outgoing
  // one. Zero means none is set.
  if (callback != 0)
    carried::call(callback, {guest::read32(kFbrCurrent), target});
  guest::write32(kFbrCurrent, target);
  const uint32_t t = guest::read32(target);
  cpu::set_gbr(t);
  const uint32_t image = guest::read32(t + 12), queues = guest::read32(t + 8);
  // Sixteen words fill both store queues from the target's image at +12.
  for (uint32_t i = 0; i < 16; ++i)
    guest::write32(queues + 4 * i, guest::read32(image + 4 * i));
  // Flipping the same bit twice leaves FPSCR's value as it was.
  cpu::set_fpscr(cpu::fpscr ^ 0x200000);
  cpu::set_fpscr(cpu::fpscr ^ 0x200000);
  cpu::set_gbr(guest::read32(t + 360));
  cpu::set_fpscr(guest::read32(t + 376));
  // The target's r0 from its last switch away, or the 0 from syFbrInitSysTbl if it has not run
  // yet.
  return carried::result(testing, guest::read32(guest::read32(t + 360) + 20));
}

uint32_t syFbrSetCallback(gptr<code> callback) {
  CARRIED_ENTRY("syFbrSetCallback", 0x8C04C8CC, callback);
  {
    // The inner scope ends the section before cpu::sr is read, so the caller gets SR with its mask
    // restored.
    const Critical critical;
    guest::write32(kFbrCallback, callback.addr);
  }
  return carried::result(testing, cpu::sr);
}

// Gives kNoFiber until syFbrConvertThreadToFiber has succeeded.
uint32_t syFbrGetCurrentFiber() {
  CARRIED_ENTRY("syFbrGetCurrentFiber", 0x8C04C77E);
  return carried::result(testing, guest::read32(kFbrCurrent));
}

// The handle is stored by syFbrConvertThreadToFiber; syFbrInit does not reset it.
uint32_t syFbrGetMainFiber() {
  CARRIED_ENTRY("syFbrGetMainFiber", 0x8C04C898);
  return carried::result(testing, guest::read32(kFbrMain));
}

uint32_t syFbrGetFiberData() {
  CARRIED_ENTRY("syFbrGetFiberData", 0x8C04C784);
  // Needs a current fiber, since kNoFiber is not the address of a slot.
  return carried::result(testing, guest::read32(guest::read32(kFbrCurrent) + 4));
}

int32_t syFbrGetMaxFiber() {
  CARRIED_ENTRY("syFbrGetMaxFiber", 0x8C04C7AA);
  return carried::result(testing, static_cast<int32_t>(guest::read32(kFbrCount)));
}

uint32_t syFbrGetTblPtr(int32_t slot) {
  CARRIED_ENTRY("syFbrGetTblPtr", 0x8C04C79C, slot);
  // The index is not checked and must lie between 0 and the count less one. Slot 5 is 40 bytes
  // into the table.
  return carried::result(testing, guest::read32(kFbrTable) + 8 * static_cast<uint32_t>(slot));
}

// Takes a handle, not an index, and returns the slot's first word, where take_slot puts the system
// table.
uint32_t syFbrGetSp(uint32_t slot) {
  CARRIED_ENTRY("syFbrGetSp", 0x8C04C7B0, slot);
  return carried::result(testing, guest::read32(slot));
}

void syFbrSetSp(uint32_t slot, uint32_t value) {
  CARRIED_ENTRY("syFbrSetSp", 0x8C04C7B8, slot, value);
  // A value of 0 would make the slot count as free.
  guest::write32(slot, value);
}

void syFbrSetData(int32_t slot, uint32_t value) {
  CARRIED_ENTRY("syFbrSetData", 0x8C04C7BC, slot, value);
  // Despite its signed type, slot is a handle here, hence the cast to an address.
  guest::write32(static_cast<uint32_t>(slot) + 4, value);
}

// Takes an index, unlike syFbrGetSp, and gives 0 for a free slot.
uint32_t syFbrGet_fib_sp(int32_t slot) {
  CARRIED_ENTRY("syFbrGet_fib_sp", 0x8C04C7C0, slot);
  return carried::result(testing, guest::read32(syFbrGetTblPtr(slot)));
}

uint32_t syFbrGetSysTblPtr(uint32_t memory, int32_t size) {
  CARRIED_ENTRY("syFbrGetSysTblPtr", 0x8C04C82A, memory, size);
  // Rounds the end down to 32 bytes and reserves 1024: memory 0x1000 with size 0x1234 ends at
  // 0x2234, rounds to 0x2220 and gives 0x1E20.
  const uint32_t table = ((memory + static_cast<uint32_t>(size)) & ~31u) - 1024;
  // A table at or below the start would leave no room for a stack, so it counts as failure.
  return carried::result(testing, table > memory ? table : 0u);
}

void syFbrInitSysTbl(uint32_t table) {
  CARRIED_ENTRY("syFbrInitSysTbl", 0x8C04C842, table);
  // Clears the save area, +128 to +383; the next line clears the store queue image at +64 to +127.
  memset(gptr<unsigned char>(table + 128), 0, 256);
  memset(gptr<unsigned char>(table + 64), 0, 64);
  guest::write32(table, table + 128);
  guest::write32(table + 4, table + 384);
  // The switch later uses this result as the address through which it flushes and fills the
  // queues.
  guest::write32(table + 8, sySqStart(table + 64));
  guest::write32(table + 12, table + 64);
  guest::write32(table + 20, 0);
}

void syFbrInitMainSysTbl() {
  CARRIED_ENTRY("syFbrInitMainSysTbl", 0x8C04C892);
  // Only points GBR at the table; its contents are set up when the program is converted.
  cpu::set_gbr(kFbrMainSysTbl);
}

int32_t FUN_8c04c714() {
  CARRIED_ENTRY("FUN_8c04c714", 0x8C04C714);
  const auto count = static_cast<int32_t>(guest::read32(kFbrCount));
  // The lowest free index wins, so deleted slots are reused first; -1 means the table is full.
  for (int32_t n = 0; n < count; ++n)
    if (syFbrGet_fib_sp(n) == 0)
      return carried::result(testing, n);
  return carried::result(testing, -1);
}

uint32_t FUN_8c04c7fc(gptr<unsigned int> save) {
  CARRIED_ENTRY("FUN_8c04c7fc", 0x8C04C7FC, save);
  // The old mask must be stored before the next line raises it to 15.
  guest::write32(save.addr, mask_of(cpu::sr));
  cpu::set_sr(with_mask(cpu::sr, 15));
  return carried::result(testing, cpu::sr);
}

uint32_t FUN_8c04c814(gptr<unsigned int> save) {
  CARRIED_ENTRY("FUN_8c04c814", 0x8C04C814, save);
  // Only the four mask bits come from the saved word; the rest of SR stays as it is now.
  cpu::set_sr(with_mask(cpu::sr, guest::read32(save.addr) & 0xF));
  return carried::result(testing, cpu::sr);
}

int32_t syFbrFinish() {
  CARRIED_ENTRY("syFbrFinish", 0x8C04C650);
  // Changes nothing: the table, the current fiber and the callback stay set.
  return carried::result(testing, 0);
}

int32_t syFbrExit() {
  CARRIED_ENTRY("syFbrExit", 0x8C04C8E8);
  return carried::result(testing, 1);
}

} // namespace game
