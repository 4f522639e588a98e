/*
 * Exercises the table that maps guest addresses to host functions, and the calls, resumes and
 * returns built on it. Small stub functions record which one ran in g_last, so a test can tell an
 * entry from a resume into the middle. Hooks are cleared before each fixture test, which makes
 * failures surface as std::runtime_error with exact texts. Registered functions stay in the table
 * between tests, while exclusions are undone in TearDown. The last test checks the return trace
 * through a child process.
 */
#include "hardware/translated.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "hardware/exceptions.h"
#include "hardware/memory.h"

namespace sh4 = orvel::sh4;

// The function table is process-wide and only grows, so every test here uses
// guest addresses of its own.

namespace {

int g_last = 0;
void fn_a(sh4::CpuState&, orvel::Memory&) { g_last = 1; }
void fn_b(sh4::CpuState&, orvel::Memory&) { g_last = 2; }
void fn_c(sh4::CpuState&, orvel::Memory&) { g_last = 3; }
// Stores the address it was given, so a test can see that the resume point is passed on unmasked.
void fn_resume(sh4::CpuState& cpu, orvel::Memory&, uint32_t address) {
  g_last = 4;
  cpu.r[0] = address;
}

struct TranslatedTest : ::testing::Test {
  std::unique_ptr<orvel::mem::DcMemory> m = std::make_unique<orvel::mem::DcMemory>();
  sh4::CpuState cpu;
  void SetUp() override {
    sh4::set_hooks(nullptr);
    g_last = 0;
  }
  // Exclusions live in the same process-wide state as the table, so one left behind would hide
  // entries from later tests.
  void TearDown() override {
    sh4::set_excluded_range(0, 0);
    sh4::set_excluded_ranges({});
  }
};

} // namespace

TEST_F(TranslatedTest, LookupByAddressInEveryMirror) {
  const sh4::TranslatedFunction f{0x8C200000, fn_a};
  sh4::register_functions(&f, 1);
  // All three reduce to 0x0C200000 once the top three address bits are masked off.
  for (uint32_t address : {0x8C200000u, 0xAC200000u, 0x0C200000u})
    EXPECT_EQ(sh4::lookup(address, nullptr), &fn_a) << std::hex << address;
  EXPECT_EQ(sh4::lookup(0x8C200002, nullptr), nullptr);
}

TEST_F(TranslatedTest, ExcludedRangesHideEntries) {
  const sh4::TranslatedFunction f[] = {{0x8C210000, fn_a}, {0x8C211000, fn_b}};
  sh4::register_functions(f, 2);
  // Fills the cache on purpose: the next lookup returns null only if setting an exclusion also
  // empties the cache.
  EXPECT_EQ(sh4::lookup(0x8C210000, nullptr), &fn_a); // now cached
  sh4::set_excluded_range(0x8C210000, 0x8C210010);
  EXPECT_EQ(sh4::lookup(0x8C210000, nullptr), nullptr);
  sh4::set_excluded_range(0, 0);
  // The second range has its begin above its end and must be dropped.
  sh4::set_excluded_ranges({{0x8C211000, 0x8C211004}, {0x8C300000, 0x8C200000}});
  EXPECT_EQ(sh4::lookup(0x8C211000, nullptr), nullptr);
  EXPECT_EQ(sh4::lookup(0x8C210000, nullptr), &fn_a);
}

// Two functions share one address and are told apart by the code words in guest memory. Rewriting
// those words between lookups must change the answer at once, which holds because signature
// matches are not cached. With null memory there is nothing to compare, so neither entry is
// chosen.
TEST_F(TranslatedTest, SignaturesChooseAmongEqualEntriesAtEveryCall) {
  static const uint16_t code_a[] = {0x000B, 0x0009};
  static const uint16_t code_b[] = {0x6103, 0x000B};
  const sh4::TranslatedFunction f[] = {{0x8C220000, fn_a, code_a, 2}, {0x8C220000, fn_b, code_b, 2}};
  sh4::register_functions(f, 2);
  m->write16(0x8C220000, 0x6103);
  m->write16(0x8C220002, 0x000B);
  EXPECT_EQ(sh4::lookup(0x8C220000, m.get()), &fn_b);
  m->write16(0x8C220000, 0x000B);
  m->write16(0x8C220002, 0x0009);
  EXPECT_EQ(sh4::lookup(0x8C220000, m.get()), &fn_a);
  EXPECT_EQ(sh4::lookup(0x8C220000, nullptr), nullptr);
  m->write16(0x8C220000, 0xFFFF);
  EXPECT_EQ(sh4::lookup(0x8C220000, m.get()), nullptr);
}

TEST_F(TranslatedTest, FindContainingAndCallIntoTheMiddle) {
  const sh4::TranslatedFunction f{0x8C230000, fn_c, nullptr, 0, 0x8C230040, fn_resume};
  sh4::register_functions(&f, 1);
  // The table keeps physical addresses, so begin comes back as 0x0C230000; the end address itself
  // is outside the function.
  EXPECT_EQ(sh4::find_containing(0x8C230020, nullptr)->begin, 0x0C230000u);
  EXPECT_EQ(sh4::find_containing(0x8C230040, nullptr), nullptr);
  sh4::call(cpu, *m, 0x8C230020);
  EXPECT_EQ(g_last, 4);
  EXPECT_EQ(cpu.r[0], 0x8C230020u);
  EXPECT_EQ(cpu.pc, 0x8C230020u);
  // Resuming exactly at the begin address runs the plain entry, fn_c, and not the resume function.
  sh4::resume(cpu, *m, 0x8C230000);
  EXPECT_EQ(g_last, 3);
}

TEST_F(TranslatedTest, BareHarnessFailures) {
  // The call failure reports this pc as the caller's. The failed resume then overwrites pc with
  // its target, which is why pc is set again before the trap.
  cpu.pc = 0x8C000010;
  try {
    sh4::call(cpu, *m, 0x8C2F0000);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "untranslated call target 0x8c2f0000 from pc 0x8c000010");
  }
  try {
    sh4::resume(cpu, *m, 0x8C2F0000);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "cannot resume translated code at 0x8c2f0000");
  }
  cpu.pc = 0x8C000020;
  try {
    sh4::trap(cpu, *m, 12);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "TRAPA #12 at 0x8c000020 (no exception model in the bare harness)");
  }
  try {
    sh4::unimplemented(cpu, 0xFFFD, 0x8C000030);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "unimplemented instruction 0xfffd at 0x8c000030");
    EXPECT_EQ(cpu.pc, 0x8C000030u);
  }
  // Without hooks, poll pushes the deadline to the largest 64-bit value.
  cpu.deadline = 5;
  sh4::poll(cpu, *m);
  EXPECT_EQ(cpu.deadline, ~uint64_t{0});
}

TEST_F(TranslatedTest, RteWithoutHooksReturnsInPlace) {
  cpu.sr = 0x70000000; // RB set
  cpu.ssr = 0x400000F1;
  cpu.spc = 0x8C001234;
  cpu.r[3] = 1;
  cpu.r_bank[3] = 2;
  cpu.deadline = 99;
  // RB is set in sr but clear in ssr, so r[3] and r_bank[3] swap and r[3] becomes 2. The interrupt
  // mask and BL differ too, which zeroes the deadline. Bit 0 of ssr goes to cpu.t, leaving 0xF0 in
  // the low byte of sr.
  EXPECT_FALSE(sh4::rte(cpu, *m));
  EXPECT_EQ(cpu.pc, 0x8C001234u);
  EXPECT_EQ(cpu.t, 1u);
  EXPECT_EQ(cpu.sr, 0x400000F0u);
  EXPECT_EQ(cpu.r[3], 2u);
  EXPECT_EQ(cpu.deadline, 0u);
}

namespace {

// A function that leaves by a non-local return to a point inside another,
// which then returns to the caller's pr.
void jumps_out(sh4::CpuState& cpu, orvel::Memory&) { sh4::nonlocal_return(cpu, 0x8C240010); }
void lands_here(sh4::CpuState& cpu, orvel::Memory&, uint32_t) {
  g_last = 5;
  cpu.pr = 0x8C000100; // the caller's return address again
}
void lands_entry(sh4::CpuState&, orvel::Memory&) {}

} // namespace

TEST_F(TranslatedTest, RunGuestAbsorbsNonLocalReturns) {
  const sh4::TranslatedFunction f[] = {{0x8C250000, jumps_out},
                                       {0x8C240000, lands_entry, nullptr, 0, 0x8C240040, lands_here}};
  sh4::register_functions(f, 2);
  cpu.pr = 0x8C000100;
  // The call throws towards 0x8C240010, which lies inside the second function, so lands_here runs.
  // It returns with pr equal to the value remembered at the start, and that ends the run.
  sh4::run_guest(cpu, *m, 0x8C250000);
  EXPECT_EQ(g_last, 5);
  // A non-local return straight to the remembered pr ends the run.
  const sh4::TranslatedFunction g{0x8C260000,
                                  [](sh4::CpuState& c, orvel::Memory&) { sh4::nonlocal_return(c, 0x8C000100); }};
  sh4::register_functions(&g, 1);
  g_last = 0;
  sh4::run_guest(cpu, *m, 0x8C260000);
  EXPECT_EQ(g_last, 0);
}

TEST(TranslatedTrace, ReturnTraceLinesReachTheNamedFileAtExit) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orvel_returns_" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(path);
  // The variable is read once per process: run the trace in a child.
  EXPECT_EXIT(
      {
        ::setenv("ORVEL_TRACE_RETURNS", path.c_str(), 1);
        sh4::CpuState cpu;
        for (uint32_t i = 0; i < 16; ++i)
          cpu.r[i] = i;
        cpu.pr = 0x8C001000;
        cpu.sr = 0x400000F0;
        cpu.t = 1;
        sh4::trace_return(cpu, 0xABCD);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  // The fields are the value, r0 to r15, pr and sr; the last ends in f1 because cpu.t is merged
  // into bit 0.
  EXPECT_EQ(line, "0000abcd 00000000 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 "
                  "00000009 0000000a 0000000b 0000000c 0000000d 0000000e 0000000f 8c001000 400000f1");
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  std::filesystem::remove(path);
}
