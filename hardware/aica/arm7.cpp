// The ARM7's state, modes and banks, reset, its FIQ input, the run loop with
// its cycle balance, exception entry, bus access and the watch trace.
#include "hardware/aica/arm7.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace orvel::aica {

namespace {

// ORVEL_ARM7_WATCH: "address[,count]"; each time the core is about to execute
// the instruction at the address, while the count lasts, its registers are printed.
struct Watch {
  // With a count of 0 the watch is off, whatever the address.
  uint32_t address = 0xFFFFFFFF;
  int64_t count = 0;
};

Watch& watch() {
  static Watch w;
  return w;
}

// The variable is read once per process, and its count is shared by all cores.
void read_watch_settings() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* text = std::getenv("ORVEL_ARM7_WATCH");
    if (text == nullptr)
      return;
    Watch& w = watch();
    // Base 0 accepts hex with 0x as well as decimal, and parsing stops at the comma. "0x1C,3"
    // prints three times at 0x1C; without a count it prints eight times.
    w.address = static_cast<uint32_t>(std::strtoull(text, nullptr, 0));
    const char* comma = std::strchr(text, ',');
    w.count = comma != nullptr ? std::strtoll(comma + 1, nullptr, 10) : 8;
  });
}

uint32_t load32(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

} // namespace

bool valid_mode(uint32_t m) {
  switch (m) {
  case kModeUser:
  case kModeFiq:
  case kModeIrq:
  case kModeSupervisor:
  case kModeAbort:
  case kModeUndefined:
  case kModeSystem:
    return true;
  default:
    return false;
  }
}

Arm7::Arm7(ArmBus& b) : bus(&b) {}

void Arm7::reset() {
  std::memset(regs, 0, sizeof regs);
  irq_bank = user_bank = supervisor_bank = abort_bank = undefined_bank = fiq_bank = Bank{};
  std::memset(fiq_r8_r12, 0, sizeof fiq_r8_r12);
  regs[13] = 0x03007F00;
  irq_bank.r13 = 0x03007FA0;
  supervisor_bank.r13 = 0x03007FE0;
  regs[15] = 4;
  // 0x53 is supervisor mode with the FIQ mask set and the IRQ mask clear, and must agree with
  // mode, irq_enabled and fiq_enabled below. The program has to unmask FIQ itself.
  cpsr = 0x00000053;
  spsr = 0;
  mode = kModeSupervisor;
  n = z = c = v = 0;
  irq_enabled = 1;
  fiq_enabled = 0;
  pc = 0;
  fiq_pending = 0;
  fiq_line = 0;
  fiq_latched = 0;
  fiq_line_level = 0;
  fiq_level = 0;
  clear_word = 0;
  cycles = 0;
  running = 0;
  memory = bus->sound_memory();
}

void Arm7::set_running(bool run_now) {
  // Only a start from standstill resets the core. reset() also clears running, so the flag is set
  // after it.
  if (run_now && !running)
    reset();
  running = run_now ? 1 : 0;
}

void Arm7::set_fiq(bool asserted, uint32_t level) {
  fiq_line = asserted ? 1 : 0;
  if (!asserted)
    return;
  // The newest level is remembered even while an earlier request is latched, but fiq_level stays
  // as it was until the program acknowledges. Dropping the line doesn't drop the latch.
  fiq_line_level = level;
  if (!fiq_latched) {
    fiq_latched = 1;
    fiq_level = level;
    fiq_pending = fiq_enabled;
  }
}

void Arm7::acknowledge_fiq() {
  fiq_latched = 0;
  // If the line is still up, the request is latched again at its newest level, so a source that
  // arrived during the handler isn't lost.
  if (fiq_line) {
    fiq_latched = 1;
    fiq_level = fiq_line_level;
    fiq_pending = fiq_enabled;
  } else {
    fiq_pending = 0;
  }
}

void Arm7::trace_watch() {
  Watch& w = watch();
  if (pc != w.address || w.count < 1)
    return;
  --w.count;
  std::fprintf(stderr, "arm7 @%08" PRIx32 ":", pc);
  for (int r = 0; r < 15; ++r)
    std::fprintf(stderr, " r%d=%08" PRIx32, r, regs[r]);
  std::fprintf(stderr, " mode=%02" PRIx32 "\n", mode);
}

void Arm7::run(int32_t given) {
  if (!running)
    return;
  read_watch_settings();
  // A negative balance is time still to run. If the last instruction overshoots to 2, the next 512
  // cycles start from -510, so the average rate holds.
  cycles -= given;
  if (cycles >= 0)
    return;
  memory = bus->sound_memory();
  const bool watching = watch().count >= 1;
  // Checked before each instruction, because the ARM7 can stop itself through the reset register
  // or by entering an invalid mode.
  while (running) {
    if (fiq_pending)
      enter_fiq();
    if (watching)
      trace_watch();
    // The program sees r15 two instructions ahead, as on the real pipeline.
    regs[15] = pc + 8;
    ++instructions;
    step();
    if (cycles >= 0)
      return;
  }
}

// The flags and masks are kept in separate fields, so cpsr may be stale until this rebuilds it.
uint32_t Arm7::store_cpsr() {
  cpsr = (uint32_t{n} << 31) | (uint32_t{z} << 30) | (uint32_t{c} << 29) | (uint32_t{v} << 28) |
         (irq_enabled ? 0u : 0x80u) | (fiq_enabled ? 0u : 0x40u) | (mode & 0x1F);
  return cpsr;
}

void Arm7::load_cpsr(uint32_t word) {
  n = (word >> 31) & 1;
  z = (word >> 30) & 1;
  c = (word >> 29) & 1;
  v = (word >> 28) & 1;
  irq_enabled = (word & 0x80) ? 0 : 1;
  fiq_enabled = (word & 0x40) ? 0 : 1;
  // A request latched while FIQ was masked becomes pending here once the mask is lifted. The mode
  // field isn't applied; changing banks is switch_mode's work.
  fiq_pending = (fiq_latched && fiq_enabled) ? 1 : 0;
  cpsr = word;
}

Arm7::Bank* Arm7::bank_of(uint32_t m) {
  switch (m) {
  case kModeUser:
  case kModeSystem:
    return &user_bank;
  case kModeFiq:
    return &fiq_bank;
  case kModeIrq:
    return &irq_bank;
  case kModeSupervisor:
    return &supervisor_bank;
  case kModeAbort:
    return &abort_bank;
  case kModeUndefined:
    return &undefined_bank;
  default:
    return nullptr;
  }
}

// Serves both exception entry (save_cpsr true) and the return from one (false). The old registers
// must be banked before the new ones are loaded.
void Arm7::switch_mode(uint32_t new_mode, bool save_cpsr) {
  const uint32_t old_cpsr = store_cpsr();
  const bool leaving_user = mode == kModeUser || mode == kModeSystem;
  const bool entering_user = new_mode == kModeUser || new_mode == kModeSystem;

  if (Bank* old_bank = bank_of(mode)) {
    old_bank->r13 = regs[13];
    old_bank->r14 = regs[14];
    if (!leaving_user)
      old_bank->spsr = spsr;
  }
  // The same swap serves for leaving and entering FIQ mode, so a switch from FIQ to FIQ swaps
  // twice and changes nothing.
  if (mode == kModeFiq)
    for (int i = 0; i < 5; ++i)
      std::swap(regs[8 + i], fiq_r8_r12[i]);
  // User and system mode have no SPSR, so the current CPSR stands in and the flags survive a
  // switch that doesn't save.
  if (leaving_user)
    spsr = old_cpsr;
  // Kept before the new bank overwrites spsr, since a return restores its flags and masks from the
  // mode it leaves.
  const uint32_t leaving_spsr = spsr;

  if (new_mode == kModeFiq)
    for (int i = 0; i < 5; ++i)
      std::swap(regs[8 + i], fiq_r8_r12[i]);
  if (Bank* new_bank = bank_of(new_mode)) {
    regs[13] = new_bank->r13;
    regs[14] = new_bank->r14;
    if (save_cpsr)
      spsr = old_cpsr;
    else if (!entering_user)
      spsr = new_bank->spsr;
  }

  const uint32_t flags = save_cpsr ? old_cpsr : leaving_spsr;
  mode = new_mode;
  n = (flags >> 31) & 1;
  z = (flags >> 30) & 1;
  c = (flags >> 29) & 1;
  v = (flags >> 28) & 1;
  irq_enabled = (flags & 0x80) ? 0 : 1;
  fiq_enabled = (flags & 0x40) ? 0 : 1;
  fiq_pending = (fiq_latched && fiq_enabled) ? 1 : 0;
  cpsr = (flags & 0xF00000C0) | (new_mode & 0x1F);
  // An invalid mode has no bank, so r13 and r14 stay as they are and the core stops.
  if (!valid_mode(new_mode))
    running = 0;
}

void Arm7::undefined_instruction() {
  ++undefined_instructions;
  switch_mode(kModeUndefined, true);
  // Written after the switch, which loads r14 from the new mode's bank and would overwrite it.
  regs[14] = pc;
  irq_enabled = 0;
  store_cpsr();
  pc = 0x04;
}

void Arm7::software_interrupt() {
  ++software_interrupts;
  switch_mode(kModeSupervisor, true);
  regs[14] = pc;
  irq_enabled = 0;
  // The IRQ mask changed after switch_mode built cpsr, so the word is built again. FIQ keeps its
  // earlier state.
  store_cpsr();
  pc = 0x08;
}

void Arm7::enter_fiq() {
  ++fiqs;
  ++fiqs_by_level[fiq_level & 7];
  switch_mode(kModeFiq, true);
  // FIQ handlers return with r14 - 4, so pc + 4 leads back to the instruction that hadn't yet run.
  regs[14] = pc + 4;
  irq_enabled = 0;
  fiq_enabled = 0;
  fiq_pending = 0;
  store_cpsr();
  pc = 0x1C;
}

// Bus access: bit 23 selects the register window (bits 14-0); otherwise sound
// memory, which repeats every 2 MB.

uint32_t Arm7::read8(uint32_t address) {
  if (address & 0x800000)
    return bus->arm_read(address & 0x7FFF, 1) & 0xFF;
  return memory[address & 0x1FFFFF];
}

uint32_t Arm7::read16(uint32_t address) {
  if (address & 0x800000)
    return bus->arm_read(address & 0x7FFF, 2) & 0xFFFF;
  uint16_t h;
  std::memcpy(&h, memory + (address & 0x1FFFFE), 2);
  return h;
}

uint32_t Arm7::read32(uint32_t address) {
  if (address & 0x800000)
    return bus->arm_read(address & 0x7FFF, 4);
  const uint32_t w = load32(memory + (address & 0x1FFFFC));
  // An unaligned read rotates the aligned word: 0x44332211 read at offset 1 gives 0x11443322.
  // Offset 0 is handled apart, as a shift by 32 is undefined.
  const uint32_t rot = 8 * (address & 3);
  return rot ? (w >> rot) | (w << (32 - rot)) : w;
}

void Arm7::write8(uint32_t address, uint32_t value) {
  if (address & 0x800000) {
    bus->arm_write(address & 0x7FFF, value, 1);
    return;
  }
  memory[address & 0x1FFFFF] = static_cast<uint8_t>(value);
}

void Arm7::write32(uint32_t address, uint32_t value) {
  if (address & 0x800000) {
    bus->arm_write(address & 0x7FFF, value, 4);
    return;
  }
  // An unaligned store drops the low two address bits and, unlike read32, doesn't rotate.
  std::memcpy(memory + (address & 0x1FFFFC), &value, 4);
}

} // namespace orvel::aica
