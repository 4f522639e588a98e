/*
 * Runs guest exceptions as nested host calls and keeps the devices in step with the guest's cycle
 * count. Translated code enters through poll, trap and rte; poll and device accesses first bring
 * the scheduler up to the CPU's cycles, so events due by then have fired before interrupt lines or
 * registers are read. enter_exception pushes the expected return address and stack pointer, and
 * rte compares against them to tell a plain return from a jump elsewhere. poll and trap end by
 * setting the deadline, the cycle count at which the next poll is due.
 */
#include "hardware/system.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "hardware/exceptions.h"
#include "hardware/rounding.h"
#include "hardware/translated.h"

namespace orvel {

namespace {

constexpr uint32_t kRb = 0x20000000;
constexpr uint32_t kBlAndImask = 0x100000F0;
constexpr uint32_t kSrMask = 0x700083F2; // T lives in cpu.t

void swap_banks(sh4::CpuState& cpu) {
  for (int i = 0; i < 8; ++i)
    std::swap(cpu.r[i], cpu.r_bank[i]);
}

std::string format_address_message(const char* format, uint32_t a, uint32_t b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

} // namespace

System::System() {
  memory.map_p4(0xFFD00000, 0xFFD00010, &intc);
  memory.map_p4(0xFFD80000, 0xFFD80030, &tmu);
  memory.map(0x5F6900, 0x5F6940, &holly_intc);
  memory.map(0x5F80C8, 0x5F80E4, &spg);
  memory.map(0x5F810C, 0x5F8110, &spg);
  reset();
}

System::~System() {
  // Another System may have been installed since; its hooks must stay in place.
  if (sh4::hooks() == this)
    sh4::set_hooks(nullptr);
}

void System::reset() {
  cpu = sh4::CpuState{};
  cpu.sr = 0x700000F0; // MD, RB, BL, IMASK 15
  // Bit 18 and RM 1 give rounding flags 0x0101: toward zero, denormals flushed.
  set_fpscr(0x40001);
  cpu.deadline = 0;
  tmu.reset();
  holly_intc.reset();
  spg.reset();
  nesting = 0;
  interrupts_taken = 0;
  traps_taken = 0;
}

void System::set_fpscr(uint32_t value) {
  // The XOR needs the old FPSCR, so this precedes the store; writing an unchanged FR must not
  // swap.
  if ((value ^ cpu.fpscr) & 0x200000)
    std::swap(cpu.fr[0], cpu.fr[1]);
  cpu.fpscr = value & 0x3FFFFF;
  sh4::set_host_rounding(sh4::rounding_flags(value));
}

void System::install() {
  sh4::set_hooks(this);
  memory.on_mmio = [this] {
    if (scheduler_busy || scheduler.now >= cpu.cycles)
      return;
    catch_up(cpu.cycles);
  };
}

void System::catch_up(uint64_t cycles) {
  // An event's own device work may touch the bus again: while the scheduler
  // runs, the bus hook must not start it a second time, or later events would
  // fire inside an earlier one's callback.
  scheduler_busy = true;
  // Clears the flag even when a callback throws; left set, it would stop every later catch-up.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{scheduler_busy};
  scheduler.run_until(cycles);
}

void System::enter_exception(sh4::CpuState& c, Memory& m, uint32_t offset) {
  c.spc = c.pc;
  c.ssr = (c.sr & ~1u) | c.t;
  c.sgr = c.r[15];
  // MD, RB and BL go on while IMASK stays, so it is BL that holds off further interrupts. From SR
  // 0x40000000 the banks swap; from 0x60000000 RB was already set and they must not.
  const uint32_t next = c.ssr | 0x70000000;
  if ((c.sr ^ next) & kRb)
    swap_banks(c);
  if ((c.sr ^ next) & kBlAndImask)
    c.deadline = 0;
  c.sr = next & kSrMask;
  c.pc = c.vbr + offset;
  ++nesting;
  max_nesting = std::max(max_nesting, nesting);
  return_pcs.push_back(c.spc);
  return_r15s.push_back(c.sgr);
  const bool traced = sh4::trace_nonlocal();
  const uint32_t pr_before = c.pr;
  const uint32_t r15_before = c.r[15];
  if (traced)
    std::fprintf(stderr, "irq: vector 0x%03x at pc 0x%08x pr 0x%08x r15 0x%08x nesting %u\n", offset, c.spc, c.pr,
                 c.r[15], nesting);
  // The records are popped however the handler ends.
  struct Pop {
    System& s;
    ~Pop() {
      s.return_pcs.pop_back();
      s.return_r15s.pop_back();
      --s.nesting;
    }
  } pop{*this};
  sh4::call(c, m, c.pc);
  if (traced)
    std::fprintf(stderr, "irq done: pr 0x%08x -> 0x%08x, r15 0x%08x -> 0x%08x\n", pr_before, c.pr, r15_before, c.r[15]);
}

void System::set_deadline(sh4::CpuState& c) {
  // An admissible request makes the next poll due at once; otherwise it waits for the earliest
  // event, or kNever when none is armed.
  c.deadline = intc.pending((c.sr & ~1u) | c.t).found ? c.cycles : scheduler.next();
}

void System::poll(sh4::CpuState& c, Memory& m) {
  if (c.cycles > scheduler.now && !scheduler_busy)
    catch_up(c.cycles);
  // Bounded, so a request that stays raised cannot hold the poll forever.
  for (int i = 0; i < 65; ++i) {
    // Asked again after each handler, which may have dropped its line or left SR changed.
    const sh4::Interrupt p = intc.pending((c.sr & ~1u) | c.t);
    if (!p.found)
      break;
    memory.intevt = p.code;
    ++interrupts_taken;
    enter_exception(c, m, 0x600);
  }
  set_deadline(c);
}

void System::trap(sh4::CpuState& c, Memory& m, uint32_t imm) {
  // TRA holds the immediate times four: trap 0x21 gives 0x84.
  memory.tra = (imm & 0xFF) << 2;
  memory.expevt = 0x160;
  ++traps_taken;
  enter_exception(c, m, 0x100);
  set_deadline(c);
}

void System::rte(sh4::CpuState& c, Memory&) {
  // With no record to compare against, the return counts as plain.
  const bool nonlocal = !return_pcs.empty() && (c.spc != return_pcs.back() || c.r[15] != return_r15s.back());
  sh4::return_from_exception(c);
  if (!nonlocal)
    return;
  ++nonlocal_returns;
  if (nonlocal_log.size() < kNonlocalLogSize)
    nonlocal_log.push_back({return_pcs.back(), return_r15s.back(), c.pc, c.r[15]});
  sh4::nonlocal_return(c, c.pc);
}

void System::log_untranslated(const sh4::CpuState& c, uint32_t target) {
  untranslated_faults.record(target, 4, false);
  // The log stops at 32 entries, while the fault record above is fed every time.
  if (untranslated_log.size() < kUntranslatedLogSize)
    untranslated_log.push_back({target, c.pc});
}

void System::untranslated_call(sh4::CpuState& c, Memory&, uint32_t target) {
  log_untranslated(c, target);
  throw UntranslatedCall(format_address_message("untranslated call target 0x%08x from pc 0x%08x", target, c.pc), target,
                         c.pc);
}

void System::cannot_resume(sh4::CpuState& c, Memory&, uint32_t target) {
  log_untranslated(c, target);
  throw UntranslatedCall(
      format_address_message("cannot resume at 0x%08x (non-local return from pc 0x%08x)", target, c.pc), target, c.pc);
}

} // namespace orvel
