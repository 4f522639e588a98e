/*
 * Checks the assembled machine: its state after construction, which device answers at which
 * address, and how translated code meets interrupts, traps and time. Tests that need the runtime
 * call install, set up the CPU state by hand and then enter through poll, trap, call or a memory
 * access. Interrupt handlers are ordinary functions registered at a physical address, and they
 * leave through rte, which either returns normally or throws. Hooks, the function table and the
 * host rounding are shared by the process, so the tests must take care not to disturb one another.
 */
#include "hardware/system.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "hardware/exceptions.h"
#include "hardware/rounding.h"
#include "hardware/translated.h"

using orvel::System;
namespace sh4 = orvel::sh4;

namespace {

// Constructing a system sets the host rounding from its FPSCR; put it back.
struct SystemTest : ::testing::Test {
  // Declared before sys so that it is read before the System constructor changes the rounding
  // mode.
  uint16_t saved = sh4::host_rounding();
  std::unique_ptr<System> sys = std::make_unique<System>();
  void TearDown() override {
    // The system goes first, then the hooks, and the saved rounding is put back last so that
    // nothing in the teardown can alter it again.
    sys.reset();
    sh4::set_hooks(nullptr);
    sh4::set_host_rounding(saved);
  }
};

// Interrupt handlers for the exception-entry tests, at VBR + 0x600.
System* g_system = nullptr;
// Handlers are plain functions and cannot capture, so the tests reach them through these globals
// and must set both before polling.
int g_handled = 0;

// Drops the request line before rte; left raised, it would still be pending when rte restores an
// SR that accepts interrupts.
void handler_returns(sh4::CpuState& cpu, orvel::Memory& memory) {
  ++g_handled;
  g_system->intc.set_line(sh4::kIrl6, false);
  EXPECT_EQ(cpu.sr & 0x10000000, 0x10000000u); // BL set inside
  EXPECT_TRUE(g_system->in_interrupt());
  sh4::rte(cpu, memory);
}

// Leaves r15 16 bytes lower than at entry. rte sees that the stack is not the interrupted one and
// throws, so the line after it must not run.
void handler_moves_stack(sh4::CpuState& cpu, orvel::Memory& memory) {
  ++g_handled;
  g_system->intc.set_line(sh4::kIrl6, false);
  cpu.r[15] -= 16;
  sh4::rte(cpu, memory);
  ADD_FAILURE() << "rte should have left by a non-local return";
}

} // namespace

TEST_F(SystemTest, ConstructionState) {
  EXPECT_EQ(sys->cpu.sr, 0x700000F0u);
  EXPECT_EQ(sys->cpu.fpscr, 0x00040001u);
  // Follows from the FPSCR value: rounding mode 1 is toward zero, and bit 18 flushes denormals.
  EXPECT_EQ(sh4::host_rounding(), sh4::kRoundTowardZero | sh4::kFlushDenormals);
  ASSERT_EQ(sys->scheduler.events.size(), 4u);
  // Registration order is the event id, which decides ties between events due at the same cycle.
  EXPECT_EQ(sys->scheduler.events[0].name, "tmu0");
  EXPECT_EQ(sys->scheduler.events[1].name, "tmu1");
  EXPECT_EQ(sys->scheduler.events[2].name, "tmu2");
  EXPECT_EQ(sys->scheduler.events[3].name, "spg-line");
}

TEST_F(SystemTest, DeviceRangesOfTheMemoryMap) {
  orvel::mem::DcMemory& m = sys->memory;
  EXPECT_EQ(m.access(0xFFD0000C, 4, false).handler, &sys->intc);
  EXPECT_EQ(m.access(0xFFD8002C, 4, false).handler, &sys->tmu);
  EXPECT_EQ(m.access(0xA05F693C, 4, false).handler, &sys->holly_intc);
  EXPECT_EQ(m.access(0xA05F80E0, 4, false).handler, &sys->spg);
  // The first Spg range ends just before 0x5F80E4, and the status register at 0x5F810C is mapped
  // separately.
  EXPECT_EQ(m.access(0xA05F80E4, 4, false).kind, orvel::mem::Access::kNothing);
  EXPECT_EQ(m.access(0xA05F810C, 4, false).handler, &sys->spg);
  // Through the bus: the timer's constant register reads its reset value.
  EXPECT_EQ(m.read32(0xFFD80008), 0xFFFFFFFFu);
}

TEST_F(SystemTest, FrChangeSwapsTheFloatBanks) {
  sys->cpu.fr[0][0] = 1.0f;
  sys->cpu.fr[1][0] = 2.0f;
  // The FR bit stays clear here, so the banks must not move. The next value, 0x240000, sets bit
  // 21, which swaps them, and has rounding mode 0, which leaves just the denormal flag.
  sys->set_fpscr(0x40001);
  EXPECT_EQ(sys->cpu.fr[0][0], 1.0f);
  sys->set_fpscr(0x240000);
  EXPECT_EQ(sys->cpu.fr[0][0], 2.0f);
  EXPECT_EQ(sys->cpu.fr[1][0], 1.0f);
  EXPECT_EQ(sh4::host_rounding(), sh4::kFlushDenormals);
}

TEST_F(SystemTest, PollTakesInterruptAndHandlerReturnsNormally) {
  g_system = sys.get();
  g_handled = 0;
  sh4::CpuState& cpu = sys->cpu;
  cpu.vbr = 0x8C000000;
  // The vector is VBR + 0x600 = 0x8C000600, registered under its physical address 0x0C000600.
  const sh4::TranslatedFunction handler{0x0C000600, handler_returns};
  sh4::register_functions(&handler, 1);
  sys->install();

  cpu.sr = 0x40000000; // MD, IMASK 0, BL clear
  cpu.t = 1;
  cpu.pc = 0x8C010000;
  cpu.r[15] = 0x8C00F000;
  cpu.r[0] = 11;
  cpu.r_bank[0] = 22;
  // Raised after SR is opened up: with IMASK 0 and BL clear, the poll below can take it.
  sys->intc.set_line(sh4::kIrl6, true);
  sh4::poll(cpu, sys->memory);
  EXPECT_EQ(g_handled, 1);
  EXPECT_EQ(sys->interrupts_taken, 1u);
  EXPECT_EQ(sys->memory.intevt, 0x320u);
  EXPECT_EQ(cpu.pc, 0x8C010000u);
  EXPECT_EQ(cpu.sr, 0x40000000u);
  // T is kept apart from sr, so it has to be saved and restored across the interrupt as well.
  EXPECT_EQ(cpu.t, 1u);
  EXPECT_EQ(cpu.r[0], 11u); // banks swapped in and out again
  EXPECT_EQ(sys->nesting, 0u);
  EXPECT_EQ(sys->max_nesting, 1u);
  // After polling, the deadline is the next event's due time, the point at which the code has to
  // poll again.
  EXPECT_EQ(cpu.deadline, sys->scheduler.next());
}

TEST_F(SystemTest, HandlerThatChangesR15LeavesByNonLocalReturn) {
  g_system = sys.get();
  g_handled = 0;
  sh4::CpuState& cpu = sys->cpu;
  cpu.vbr = 0x8C100000; // the table is process-wide: a vector base of its own
  const sh4::TranslatedFunction handler{0x0C100600, handler_moves_stack};
  sh4::register_functions(&handler, 1);
  sys->install();
  cpu.sr = 0x40000000;
  cpu.pc = 0x8C010000;
  cpu.r[15] = 0x8C00F000;
  sys->intc.set_line(sh4::kIrl6, true);
  try {
    sh4::poll(cpu, sys->memory);
    FAIL() << "expected a non-local return";
  } catch (const sh4::NonLocalReturn& n) {
    // The exception carries the interrupted pc, so the code that catches it knows where to
    // continue.
    EXPECT_EQ(n.target, 0x8C010000u);
  }
  EXPECT_EQ(sys->nonlocal_returns, 1u);
  ASSERT_EQ(sys->nonlocal_log.size(), 1u);
  EXPECT_EQ(sys->nonlocal_log[0].expected_r15, 0x8C00F000u);
  EXPECT_EQ(sys->nonlocal_log[0].actual_r15, 0x8C00F000u - 16);
  // The bookkeeping has to unwind on the exception path too, or in_interrupt would stay true.
  EXPECT_EQ(sys->nesting, 0u);
  EXPECT_TRUE(sys->return_pcs.empty());
}

TEST_F(SystemTest, TrapAndUntranslatedCallsThroughTheHooks) {
  sh4::CpuState& cpu = sys->cpu;
  sys->install();
  cpu.vbr = 0x8C000000;
  cpu.pc = 0x8C020000;
  cpu.sr = 0x40000000;
  // No handler at VBR + 0x100: the trap's handler call is untranslated.
  EXPECT_THROW(sh4::trap(cpu, sys->memory, 0x1FF), orvel::UntranslatedCall);
  // The trap number is cut to eight bits and shifted left by 2: 0x1FF becomes 0xFF, giving 0x3FC.
  EXPECT_EQ(sys->memory.tra, 0x3FCu);
  EXPECT_EQ(sys->memory.expevt, 0x160u);
  EXPECT_EQ(sys->traps_taken, 1u);
  EXPECT_EQ(sys->nesting, 0u);
  // A pc different from the trap's shows that the exception reports the pc of this call.
  cpu.pc = 0x8C020002;
  try {
    sh4::call(cpu, sys->memory, 0x8C7F0000);
    FAIL() << "expected UntranslatedCall";
  } catch (const orvel::UntranslatedCall& e) {
    EXPECT_EQ(e.target, 0x8C7F0000u);
    EXPECT_EQ(e.pc, 0x8C020002u);
    EXPECT_STREQ(e.what(), "untranslated call target 0x8c7f0000 from pc 0x8c020002");
  }
  // The failed handler call of the trap and the direct call are both logged.
  EXPECT_EQ(sys->untranslated_log.size(), 2u);
  EXPECT_EQ(sys->untranslated_faults.total, 2u);
}

TEST_F(SystemTest, InstallBringsTheSchedulerUpToTheCodesCycles) {
  sys->install();
  sys->cpu.cycles = 5000;
  // The read makes the scheduler catch up with cpu.cycles before the device answers, so the timer
  // is seen at cycle 5000 and not at its last update.
  sys->memory.read32(0xFFD80004); // a device access
  EXPECT_EQ(sys->scheduler.now, 5000u);
  sys->memory.read32(0x8C000000); // plain memory: no catch-up
  sys->cpu.cycles = 9000;
  sys->memory.read32(0x8C000000);
  EXPECT_EQ(sys->scheduler.now, 5000u);
}

TEST_F(SystemTest, EventsThatTouchTheBusDuringPollFireInOrder) {
  sys->install();
  std::vector<std::string> log;
  const int32_t a = sys->scheduler.add("a", [&](uint64_t, uint64_t) {
    log.push_back("a begins");
    // A device access normally catches the scheduler up. Done again from inside a running event,
    // that would fire b, already due at 200, between the two log lines of a.
    sys->memory.read32(0xFFD80004); // device work of the event reaches the bus
    log.push_back("a ends");
  });
  const int32_t b = sys->scheduler.add("b", [&](uint64_t, uint64_t) { log.push_back("b"); });
  sys->scheduler.schedule(a, 100);
  sys->scheduler.schedule(b, 200);
  sys->cpu.cycles = 300;
  sh4::poll(sys->cpu, sys->memory);
  EXPECT_EQ(log, (std::vector<std::string>{"a begins", "a ends", "b"}));
  EXPECT_EQ(sys->scheduler.now, 300u);
  // The busy mark must be gone after the poll, otherwise later device accesses would not catch up.
  EXPECT_FALSE(sys->scheduler_busy);
}
