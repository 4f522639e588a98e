// The interrupt table and its service routines, and the callback registry over
// the handler chains. The run-time core delivers every interrupt itself: the
// vector stubs, the master service routine and the two bottoms are kept in
// their carried form but are never entered by the system.
#include "runtime/guest.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// BL is bit 28 and RB bit 29 of the SH-4 status register. With both set, exceptions are blocked
// and register bank 1 is selected.
constexpr uint32_t kBlRb = 0x30000000;
// Bit 18 of FPSCR is DN, so denormals count as zero during service. PR, SZ and FR are clear, which
// gives a handler single precision whatever mode the interrupted code was in.
constexpr uint32_t kServiceFpscr = 0x40000;

void copy_words(uint32_t to, uint32_t from, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    guest::write32(to + 4 * i, guest::read32(from + 4 * i));
}

// The table slot of an event code.
uint32_t slot_of(uint32_t code) { return cpu::vbr + 0x1C0 + code / 8; }

// Calls the slot handler of the event being served, with r4 = its code.
void call_slot_handler(uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  // Both event stubs write the same kEventCode word, so it is read once here, before a nested
  // event can replace it. SH-4 event codes lie 0x20 apart and the divide by 8 spaces their slots
  // one word apart: code 0x40 gives VBR + 0x1C8.
  const uint32_t code = guest::read32(kEventCode);
  const uint32_t handler = guest::read32(slot_of(code));
  if (handler != 0)
    call_with_floats(handler, code, r5, r6, r7, fr4, fr5, fr6, fr7);
}

} // namespace

// Mode 0x80000000 routes exceptions and interrupts through the master routine on the given stack.
// Other modes route both to kIsrRteBottom and ignore the stack argument.
uint32_t syIntInit(uint32_t mode, uint32_t stack) {
  CARRIED_ENTRY("syIntInit", 0x8C043990, mode, stack);
  const uint32_t vbr = cpu::vbr;
  // Interrupts stay masked until the stubs and the words they depend on are complete, because an
  // event in between would run half-copied code or jump through an old target.
  const uint32_t entry = mask_all();
  // Bit 11 of the SH-4 cache control register invalidates the instruction cache, which may hold
  // code from the vector addresses replaced below.
  guest::write32(kCcr, guest::read32(kCcr) | 0x800);
  const bool master = mode == 0x80000000;
  guest::write32(kExceptionStubTarget, master ? kMasterIsr : kIsrRteBottom);
  guest::write32(kInterruptStubTarget, master ? kMasterIsr : kIsrRteBottom);
  guest::write32(kIsrStackTop, master ? stack : 0);
  guest::write32(kNestCount, 0);
  // The SH-4 enters general exceptions at VBR + 0x100, TLB misses at + 0x400 and interrupts at +
  // 0x600. The first two receive the same 15-word stub.
  copy_words(vbr + 0x000, 0x8C043BFC, 13);
  copy_words(vbr + 0x100, 0x8C043B68, 15);
  copy_words(vbr + 0x400, 0x8C043B68, 15);
  copy_words(vbr + 0x600, 0x8C043BA0, 24);
  restore(entry);
  // The range includes kSlotLast. A handler put into the table before this call is lost, so
  // handlers must be installed afterwards.
  for (uint32_t slot = kSlotFirst; slot <= kSlotLast; slot += 4)
    guest::write32(vbr + slot, kDefaultHandler);
  cpu::set_sr(entry | 1);
  return carried::result(testing, cpu::sr);
}

// The level lands in the interrupt mask field, bits 4 to 7: 15 becomes 0xF0. Higher bits are
// dropped, so 16 acts as 0.
uint32_t syIntEnableInt(uint32_t level) {
  CARRIED_ENTRY("syIntEnableInt", 0x8C043970, level);
  // MD, RB, FD, M, Q and S as read; BL and T cleared.
  const uint32_t value = (cpu::sr & 0x60008302) | (level & 0xF) << 4;
  cpu::set_sr(value);
  return carried::result(testing, value);
}

// Builds the context frame in guest memory, calls the slot handler beneath it, then unwinds. The
// caller's register values arrive as parameters because the frame has to contain them.
uint32_t syIntMasterISR_2(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t stack0, uint32_t stack1,
                          float fr4, float fr5, float fr6, float fr7, float fr8, float fr9, float fr10, float fr11,
                          uint32_t r8, uint32_t r9, uint32_t r10, uint32_t r11, uint32_t r12, uint32_t r13,
                          uint32_t r14) {
  CARRIED_ENTRY("syIntMasterISR_2", 0x8C043D64, r4, r5, r6, r7, stack0, stack1, fr4, fr5, fr6, fr7, fr8, fr9, fr10,
                fr11, r8, r9, r10, r11, r12, r13, r14);
  const uint32_t entry = cpu::sr;
  const uint32_t nest = guest::read32(kNestCount);
  // The count goes up before the handler runs. A nested entry then sees a nonzero count and builds
  // its frame below the current stack pointer instead of starting at kIsrStackTop over the outer
  // frame.
  guest::write32(kNestCount, nest + 1);
  if (nest == 0)
    guest::write32(kInterruptedSp, guest::sp);
  const uint32_t top = nest == 0 ? guest::read32(kIsrStackTop) : guest::sp;
  const char* const name = "syIntMasterISR_2";
  const uint32_t r0 = cpu::unknown(name, "in_r0");
  // The order is the frame layout, from the top down: SSR lies at top - 4 and FPSCR at top - 100.
  // The 32 floats that follow bring the frame to 228 bytes. FPSCR is captured here, before the
  // service value replaces it.
  const uint32_t words[] = {cpu::ssr,
                            cpu::spc,
                            cpu::unknown(name, "in_PR"),
                            cpu::gbr,
                            cpu::vbr,
                            cpu::mach,
                            cpu::macl,
                            r14,
                            r13,
                            r12,
                            r11,
                            r10,
                            r9,
                            r8,
                            r7,
                            r6,
                            r5,
                            r4,
                            cpu::unknown(name, "in_r3"),
                            cpu::unknown(name, "in_r2"),
                            cpu::unknown(name, "in_r1"),
                            r0,
                            nest == 0 ? entry | 1 : entry,
                            cpu::fpul,
                            cpu::fpscr};
  uint32_t at = top;
  for (uint32_t w : words)
    guest::write32(at -= 4, w);
  guest::write32(kIsrSavedR0, r0);
  const uint32_t saved_fpscr = cpu::fpscr;
  cpu::set_fpscr(kServiceFpscr);
  // Just fr4 to fr11 are known from the parameters. The other eight places are written as zero to
  // keep the frame's size and offsets.
  const float bank0[16] = {0, 0, 0, 0, fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11, 0, 0, 0, 0};
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(at -= 4, bank0[i]);
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(at -= 4, cpu::xf[i]);
  const uint32_t sp = guest::sp;
  // The stack pointer must move below the frame before the call, or the handler's own pushes would
  // overwrite the saved context.
  guest::sp = at;
  cpu::set_sr(with_mask(cpu::sr, 15));
  call_slot_handler(r5, r6, r7, fr4, fr5, fr6, fr7);
  // BL is set while the count, stack pointer and FPSCR are put back, so that no interrupt meets a
  // half-unwound level. Restoring the entry SR comes last because it ends that block.
  cpu::set_sr(with_mask(cpu::sr | kBlRb, mask_of(entry)));
  guest::write32(kNestCount, guest::read32(kNestCount) - 1);
  guest::sp = sp;
  cpu::set_fpscr(saved_fpscr);
  cpu::set_sr(entry);
  return carried::result(testing, r0);
}

void syIntISRBottom() { CARRIED_ENTRY("syIntISRBottom", 0x8C043BFC); }

// The lighter service path: it builds no guest frame, switches no stack and leaves the nest count
// alone. The second float bank is kept in a host array, so a handler may change it freely.
uint32_t syIntISRRTE_Bottom(uint32_t r5, uint32_t r6, uint32_t r7, uint32_t stack0) {
  CARRIED_ENTRY("syIntISRRTE_Bottom", 0x8C043C2C, r5, r6, r7, stack0);
  const uint32_t entry = cpu::sr, fpscr = cpu::fpscr;
  float bank[16];
  for (uint32_t i = 0; i < 16; ++i)
    bank[i] = cpu::xf[i];
  cpu::set_fpscr(kServiceFpscr);
  cpu::set_sr(with_mask(entry, 15));
  call_slot_handler(r5, r6, r7, 0, 0, 0, 0);
  cpu::set_sr(cpu::sr | 0x10000000);
  for (uint32_t i = 0; i < 16; ++i)
    cpu::xf[i] = bank[i];
  cpu::set_fpscr(fpscr);
  cpu::set_sr(entry);
  return carried::result(testing, 0u);
}

uint32_t syIntBrkRteRte(unsigned short code, uint32_t s0, uint32_t s2, uint32_t s4, uint32_t s6, uint32_t s8,
                        uint32_t s10, uint32_t s12, uint32_t s14, uint32_t context) {
  CARRIED_ENTRY("syIntBrkRteRte", 0x8C043608, code, s0, s2, s4, s6, s8, s10, s12, s14, context);
  const uint32_t entry = cpu::sr, fpscr = cpu::fpscr;
  cpu::set_sr(entry | kBlRb);
  cpu::set_fpscr(kServiceFpscr);
  syIntChkDump(code, gptr<unsigned int>(guest::sp - 40));
  cpu::set_sr(entry);
  // There is no saved context when the run-time core calls the default
  // handler: loading VBR and GBR from it would move the interrupt table.
  cpu::set_fpscr(fpscr);
  return carried::result(testing, 0u);
}

// The event register is copied to kEventCode before the jump because the service routines find
// their slot through that word. The target is the one syIntInit chose.
uint32_t FUN_8c043b72(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7) {
  CARRIED_ENTRY("FUN_8c043b72", 0x8C043B72, r4, r5, r6, r7);
  guest::write32(kEventCode, guest::read32(kExpevt));
  guest::write32(kExceptionStubR0, cpu::unknown("FUN_8c043b72", "in_r0"));
  return carried::result(testing, carried::call(guest::read32(kExceptionStubTarget), {r4, r5, r6, r7}));
}

uint32_t FUN_8c043bac(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7) {
  CARRIED_ENTRY("FUN_8c043bac", 0x8C043BAC, r4, r5, r6, r7);
  carried::call(kOutsideRoutine, {0x200, 2, r4});
  guest::write32(kEventCode, guest::read32(kIntevt));
  guest::write32(kInterruptStubR0, cpu::unknown("FUN_8c043bac", "in_r0"));
  return carried::result(testing, carried::call(guest::read32(kInterruptStubTarget), {r4, r5, r6, r7}));
}

// The two arguments are passed on in swapped order, r5 ahead of r4.
uint32_t FUN_8c043c00(uint32_t r4, uint32_t r5) {
  CARRIED_ENTRY("FUN_8c043c00", 0x8C043C00, r4, r5);
  return carried::result(testing, carried::call(kOutsideRoutine, {0x200, 3, r5, r4}));
}

void syCallbackInit() {
  CARRIED_ENTRY("syCallbackInit", 0x8C04E824);
  restore(mask_all());
}

uint32_t syCallbackAddHandler(uint32_t event, gptr<code> handler, unsigned char priority, gptr<void> argument) {
  CARRIED_ENTRY("syCallbackAddHandler", 0x8C04E84E, event, handler, priority, argument);
  const uint32_t entry = mask_all();
  // Priorities are shifted up by 224: 0 becomes 224 and 31 becomes 255. The byte is widened before
  // the addition, so 255 gives 479 and does not wrap. The event keeps its low 16 bits.
  const uint32_t id = syChainAddHandler(static_cast<short>(event), handler.addr, priority + 224u, argument.addr);
  restore(entry);
  return carried::result(testing, id);
}

void syCallbackDeleteHandler(uint32_t id) {
  CARRIED_ENTRY("syCallbackDeleteHandler", 0x8C04E8A4, id);
  syChainDeleteHandler(id);
}

void syCallbackFinish() {
  CARRIED_ENTRY("syCallbackFinish", 0x8C04E8AA);
  // The index of a 16-byte entry serves as its id. The sweep covers the whole chain table, so
  // handlers added directly with syChainAddHandler, such as the clock's server, are removed too.
  for (uint32_t id = 0; id < kChainEntryCount; ++id)
    if (guest::read8(kChainEntries + 16 * id + kEntryInUse) == 1)
      syChainDeleteHandler(id);
}

uint32_t syCallbackGetNestCount() {
  CARRIED_ENTRY("syCallbackGetNestCount", 0x8C04E8EA);
  // Levels entered through syIntMasterISR_2 are counted; syIntISRRTE_Bottom does not change the
  // word.
  return carried::result(testing, guest::read32(kNestCount));
}

} // namespace game
