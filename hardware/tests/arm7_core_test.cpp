// The sound CPU's state around the instructions: reset line, cycle balance,
// FIQ latch, bus rules and the watch trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hardware/aica/arm7.h"
#include "hardware/tests/arm/harness.h"
#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob arm_cases;
} // namespace testkit::blobs

namespace {

using orvel::aica::Arm7;
using testkit::blobs::arm_cases;

class Arm7Core : public ::testing::Test {
protected:
  void SetUp() override {
    bus.arm = &arm;
    arm_cases.load_into(bus.memory.data(), bus.memory.size());
    arm.reset();
  }
  // Puts a released core at the counting loop: add (6), cmp (6), bne (9).
  void start_counting() {
    arm.set_running(true);
    arm.pc = arm_cases.symbol("case_count");
    arm.regs[0] = 0;
    arm.regs[1] = 0xFFFFFFFF;
  }
  armtest::Bus bus;
  Arm7 arm{bus};
};

TEST_F(Arm7Core, HeldInResetRunsNothingAndOwesNothing) {
  arm.run(512);
  EXPECT_EQ(arm.instructions, 0u);
  EXPECT_EQ(arm.cycles, 0);
}

TEST_F(Arm7Core, RunSpendsTheAllowanceAndCarriesTheExcess) {
  start_counting();
  // The worked cost sequence of the loop: the smallest k whose cost sum is at
  // least the allowance, and the excess over it.
  const int costs[] = {6, 6, 9};
  const auto first_reaching = [&](int allowance, int& excess) {
    int sum = 0;
    uint64_t k = 0;
    while (sum < allowance)
      sum += costs[k++ % 3];
    excess = sum - allowance;
    return k;
  };
  int excess1, excess2;
  const uint64_t k1 = first_reaching(512, excess1);
  const uint64_t k2 = first_reaching(1024, excess2);
  arm.run(512);
  EXPECT_EQ(arm.instructions, k1);
  EXPECT_EQ(arm.cycles, excess1);
  arm.run(512);
  EXPECT_EQ(arm.instructions, k2);
  EXPECT_EQ(arm.cycles, excess2);
  // An allowance smaller than the carried excess runs nothing.
  arm.cycles = 20;
  arm.run(10);
  EXPECT_EQ(arm.instructions, k2);
  EXPECT_EQ(arm.cycles, 10);
}

TEST_F(Arm7Core, ReleasingResetsOnlyAStoppedCore) {
  start_counting();
  arm.run(100);
  const uint32_t pc = arm.pc;
  arm.set_running(true); // already running: no reset
  EXPECT_EQ(arm.pc, pc);
  arm.set_running(false); // held: state kept
  EXPECT_EQ(arm.pc, pc);
  EXPECT_NE(arm.regs[0], 0u);
  arm.regs[13] = 0x1234;
  arm.set_running(true);
  EXPECT_EQ(arm.pc, 0u);
  EXPECT_EQ(arm.regs[0], 0u);
  EXPECT_EQ(arm.regs[13], 0x03007F00u);
  EXPECT_EQ(arm.supervisor_bank.r13, 0x03007FE0u);
  EXPECT_EQ(arm.irq_bank.r13, 0x03007FA0u);
  EXPECT_EQ(arm.store_cpsr(), 0x53u);
  EXPECT_GT(arm.instructions, 0u); // counters kept
}

TEST_F(Arm7Core, FiqLatchAndAcknowledge) {
  arm.set_running(true);
  arm.set_fiq(true, 3);
  EXPECT_EQ(arm.fiq_level, 3u);
  EXPECT_EQ(arm.fiq_pending, 0u); // F is set after reset
  arm.set_fiq(true, 6);           // already latched: the latched level stays
  EXPECT_EQ(arm.fiq_level, 3u);
  arm.acknowledge_fiq(); // line still asserted: latches again at its level
  EXPECT_EQ(arm.fiq_latched, 1);
  EXPECT_EQ(arm.fiq_level, 6u);
  arm.set_fiq(false, 0);
  EXPECT_EQ(arm.fiq_latched, 1); // deasserting cancels nothing
  arm.acknowledge_fiq();
  EXPECT_EQ(arm.fiq_latched, 0);
  EXPECT_EQ(arm.fiq_pending, 0u);

  // With F clear a latch is pending at once and taken before the next instruction.
  arm.load_cpsr(0x13);
  arm.set_fiq(true, 2);
  EXPECT_EQ(arm.fiq_pending, 1u);
  arm.pc = 0x40;
  arm.cycles = -1;
  arm.run(0);
  EXPECT_EQ(arm.fiqs, 1u);
  EXPECT_EQ(arm.fiqs_by_level[2], 1u);
  EXPECT_EQ(arm.mode, orvel::aica::kModeFiq);
  EXPECT_EQ(arm.regs[14], 0x44u);
  EXPECT_EQ(arm.spsr, 0x13u);
  EXPECT_EQ(arm.fiq_enabled, 0);
  EXPECT_EQ(arm.irq_enabled, 0);
  EXPECT_EQ(arm.pc, 0x20u); // the vector's first instruction has run
}

TEST_F(Arm7Core, BusRulesForMemoryAndRegisters) {
  bus.set_word(0x1000, 0x44332211);
  EXPECT_EQ(arm.read32(0x1001), 0x11443322u);
  EXPECT_EQ(arm.read32(0x00201000), 0x44332211u); // sound memory repeats every 2 MB
  EXPECT_EQ(arm.read16(0x1003), 0x4433u);
  EXPECT_EQ(arm.read8(0xFF401002), 0x33u);

  bus.register_value = 0xA1B2C3D4;
  EXPECT_EQ(arm.read32(0x00802A03), 0xA1B2C3D4u); // not rotated
  EXPECT_EQ(arm.read16(0x00802A02), 0xC3D4u);
  EXPECT_EQ(arm.read8(0x00802A01), 0xD4u);
  const armtest::Access reads[] = {{0x2A03, 0, 4}, {0x2A02, 0, 2}, {0x2A01, 0, 1}};
  ASSERT_EQ(bus.reads.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(bus.reads[i], reads[i]);

  arm.write8(0xFFFFABCD, 0x5A); // bit 23 set: register bits 14-0 only
  arm.write32(0x00808006, 0x12345678);
  arm.write8(0xFF600005, 0x77); // bit 23 clear: sound memory bits 20-0
  arm.write32(0x00100403, 0xCAFEBABE);
  ASSERT_EQ(bus.writes.size(), 2u);
  EXPECT_EQ(bus.writes[0], (armtest::Access{0x2BCD, 0x5A, 1}));
  EXPECT_EQ(bus.writes[1], (armtest::Access{0x0006, 0x12345678, 4}));
  EXPECT_EQ(bus.memory[5], 0x77);
  EXPECT_EQ(bus.word(0x100400), 0xCAFEBABEu);
}

TEST_F(Arm7Core, BankedRegistersAcrossModes) {
  arm.regs[8] = 8;
  arm.regs[13] = 13;
  arm.switch_mode(orvel::aica::kModeFiq, true);
  EXPECT_EQ(arm.regs[8], 0u); // FIQ's own r8
  arm.regs[8] = 0xF8;
  arm.switch_mode(orvel::aica::kModeSystem, false);
  EXPECT_EQ(arm.regs[8], 8u);
  arm.regs[13] = 0x5555;
  arm.regs[14] = 0x6666;
  arm.switch_mode(orvel::aica::kModeSupervisor, true);
  EXPECT_EQ(arm.regs[13], 13u);
  EXPECT_EQ(arm.regs[8], 8u);
  EXPECT_EQ(arm.spsr & 0x1F, orvel::aica::kModeSystem);
  arm.switch_mode(orvel::aica::kModeFiq, false);
  EXPECT_EQ(arm.regs[8], 0xF8u);
  arm.switch_mode(orvel::aica::kModeUser, false);
  EXPECT_EQ(arm.regs[13], 0x5555u);
  EXPECT_EQ(arm.regs[14], 0x6666u);
  EXPECT_EQ(arm.regs[8], 8u);
}

// Arbitrary words as a program: every encoding either executes or enters the
// undefined vector, and every access stays inside sound memory (the sanitizer
// build checks the host side).
TEST_F(Arm7Core, ArbitraryProgramsStayInsideTheirMemory) {
  uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 20; ++round) {
    for (uint32_t a = 0; a < 0x4000; a += 4)
      bus.set_word(a, next());
    arm.set_running(false);
    arm.set_running(true);
    arm.load_cpsr(0x10 | (next() & 0xF00000C0)); // random flags
    for (uint32_t r = 0; r < 15; ++r)
      arm.regs[r] = next();
    for (int burst = 0; burst < 200 && arm.running; ++burst) {
      if ((burst & 31) == 0)
        arm.set_fiq(true, next() & 7);
      arm.run(512);
    }
    if (arm.running) {
      EXPECT_TRUE(orvel::aica::valid_mode(arm.mode));
    }
  }
  EXPECT_GT(arm.instructions, 100000u);
}

// The watch trace reads its setting once per process, so each case runs in a
// fresh child and reports the number of well-formed trace lines as its exit code.
int count_watch_lines(const char* setting) {
  setenv("ORVEL_ARM7_WATCH", setting, 1);
  char path[] = "/tmp/arm7_watch_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || std::freopen(path, "w", stderr) == nullptr)
    return 100;
  armtest::Bus bus;
  Arm7 arm(bus);
  bus.arm = &arm;
  arm_cases.load_into(bus.memory.data(), bus.memory.size());
  arm.reset();
  arm.set_running(true);
  arm.load_cpsr(0x13);
  arm.pc = arm_cases.symbol("case_count");
  arm.regs[1] = 0xFFFFFFFF;
  for (int i = 0; i < 12; ++i) {
    arm.set_fiq(true, 1);
    arm.set_fiq(false, 0);
    arm.run(512);
  }
  std::fflush(stderr);
  std::FILE* in = std::fopen(path, "r");
  int lines = 0;
  char line[512];
  while (in && std::fgets(line, sizeof line, in)) {
    unsigned r0, mode;
    if (std::sscanf(line, "arm7 @0000001c: r0=%8x", &r0) != 1)
      return 101;
    const char* m = std::strstr(line, " r14=");
    if (m == nullptr || std::strstr(line, " r15=") != nullptr || std::sscanf(m + 13, " mode=%2x", &mode) != 1 ||
        mode != 0x11)
      return 102;
    ++lines;
  }
  std::remove(path);
  return lines;
}

TEST(Arm7Watch, TracesTheFirstEightEntriesAtTheAddress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(count_watch_lines("0x1c")), ::testing::ExitedWithCode(8), "");
  EXPECT_EXIT(std::exit(count_watch_lines("28,3")), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(std::exit(count_watch_lines("0x100,0")), ::testing::ExitedWithCode(0), "");
}

} // namespace
