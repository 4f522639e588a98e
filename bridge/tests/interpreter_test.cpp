// The SH-4 interpreter on compiled machine code (checked against the host
// build of the same C), on single instructions (checked against the
// instruction definitions), and across calls out to host functions.
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "bridge/interpreter.h"
#include "bridge/tests/respawn.h"
#include "diagnostics/diff.h"
#include "hardware/fsca.h"
#include "hardware/system.h"
#include "runtime/cpu.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "testkit/blob.h"
#include "testkit/guest_fixture.h"

namespace testkit::blobs {
extern const Blob sh4_kernels;
extern const Blob sh4_callout;
} // namespace testkit::blobs

namespace host {
#include "sh4/kernels.c"
} // namespace host

namespace {

using testkit::GuestTest;
using testkit::blobs::sh4_callout;
using testkit::blobs::sh4_kernels;

constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it

// The middle field marks the kind of word: 0 here for an integer, 1 in fword, which passes the
// float's bit pattern unconverted.
ArgWord word(int32_t v) { return {static_cast<uint32_t>(v), 0, 0}; }
ArgWord fword(float f) { return {std::bit_cast<uint32_t>(f), 1, 0}; }

// Lets guest::place distribute the words for the function at this address. The block is zeroed
// first, so registers and stack words that receive no argument hold known values.
CallArgs args_of(uint32_t address, std::vector<ArgWord> words) {
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  guest::place(address, words.data(), static_cast<int>(words.size()), a);
  return a;
}

class InterpreterTest : public GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    // Each test starts with the guest stack at its top. Several tests compare guest::sp with this
    // value afterwards to show that a run put it back.
    guest::sp = kFbrMainSysTbl;
    // Round to nearest without flushing, as the host build of the kernels.
    cpu::set_fpscr(0);
  }
  // Loads a program and makes it the program image, so that calls into it
  // with no host function run on the interpreter.
  void load(const testkit::Blob& b) {
    b.load();
    // One past the blob's last byte, so the image covers just the loaded program.
    guest::image_end = b.base + static_cast<uint32_t>(b.size);
  }
  // Looks up a function by its symbol and calls it through guest::call, the path that picks
  // between a host function and the interpreter. It holds gtest's stderr capture for the whole
  // call, so a test must not have its own capture open around it: gtest allows one at a time.
  CallResult call(const testkit::Blob& b, const char* name, std::vector<ArgWord> words) {
    const uint32_t address = b.symbol(name);
    // The one-time "machine code runs" line, also when the call throws.
    struct Quiet {
      // Capture is tied to scope because several tests make the call throw. The destructor ends
      // the capture during unwinding too, and drops the text.
      Quiet() { testing::internal::CaptureStderr(); }
      ~Quiet() { testing::internal::GetCapturedStderr(); }
    } quiet;
    return guest::call(address, args_of(address, words));
  }
};

// Runs each kernel on the interpreter and compares the result with the same C function called
// natively. Kernels with a single float argument get a filler 0.0f first, since that argument is
// read from fr5, the second float word.
TEST_F(InterpreterTest, CompiledKernelsMatchTheHostBuild) {
  load(sh4_kernels);
  struct Case {
    const char* name;
    std::vector<ArgWord> words;
    uint32_t expected;
  };
  // GCC's little-endian SH-4 convention passes a pair of single floats
  // swapped: the first float argument in fr5, the second in fr4.
  const Case cases[] = {
      {"mix", {word(1), word(2), word(3), word(4)}, static_cast<uint32_t>(host::mix(1, 2, 3, 4))},
      {"mix",
       {word(-7), word(0x12345678), word(-99), word(77)},
       static_cast<uint32_t>(host::mix(-7, 0x12345678, -99, 77))},
      {"divide", {word(1000), word(7)}, static_cast<uint32_t>(host::divide(1000, 7))},
      {"divide", {word(-1000), word(7)}, static_cast<uint32_t>(host::divide(-1000, 7))},
      {"divide", {word(INT_MIN + 1), word(-3)}, static_cast<uint32_t>(host::divide(INT_MIN + 1, -3))},
      {"divide", {word(7), word(-1000)}, static_cast<uint32_t>(host::divide(7, -1000))},
      {"divide_unsigned", {word(-16), word(3)}, host::divide_unsigned(0xFFFFFFF0u, 3)},
      {"divide_unsigned", {word(12345), word(INT_MIN)}, host::divide_unsigned(12345, 0x80000000u)},
      {"shifts", {word(INT_MIN + 1), word(3)}, static_cast<uint32_t>(host::shifts(INT_MIN + 1, 3))},
      {"shifts", {word(-12345), word(5)}, static_cast<uint32_t>(host::shifts(-12345, 5))},
      {"classify_sum", {word(12)}, static_cast<uint32_t>(host::classify_sum(12))},
      {"fib", {word(15)}, static_cast<uint32_t>(host::fib(15))},
      {"extend", {word(3)}, static_cast<uint32_t>(host::extend(3))},
      {"extend", {word(-7)}, static_cast<uint32_t>(host::extend(-7))},
      {"six",
       {word(1), word(2), word(3), word(4), word(5), word(-6)},
       static_cast<uint32_t>(host::six(1, 2, 3, 4, 5, -6))},
      {"to_int", {fword(0.0f), fword(-2.5f)}, static_cast<uint32_t>(host::to_int(-2.5f))},
      {"to_int", {fword(0.0f), fword(1000.3f)}, static_cast<uint32_t>(host::to_int(1000.3f))},
  };
  // The integer kernels return in r0, so one 32-bit comparison covers the result.
  for (const Case& c : cases)
    EXPECT_EQ(call(sh4_kernels, c.name, c.words).r0(), c.expected) << c.name;

  // A 64-bit result needs the whole int_word, not just r0. The operands include the extremes
  // INT_MIN and 0xFFFFFFFF, where a wrong sign extension would show in the upper half.
  struct Wide {
    int a, b;
    uint32_t c, d;
  } wides[] = {{-123456, 654321, 0xFFFFFFFF, 0xFFFFFFFE}, {INT_MIN, INT_MIN, 7, 9}};
  for (const Wide& w : wides) {
    const CallResult r = call(sh4_kernels, "mul64",
                              {word(w.a), word(w.b), word(static_cast<int32_t>(w.c)), word(static_cast<int32_t>(w.d))});
    EXPECT_EQ(r.int_word, static_cast<uint64_t>(host::mul64(w.a, w.b, w.c, w.d)));
  }

  // Float results come back in fr0 and are compared bit for bit with no tolerance, so the
  // interpreter must round as the host does. This is why SetUp clears FPSCR.
  struct Floats {
    const char* name;
    std::vector<ArgWord> words;
    float expected;
  } floats[] = {
      {"poly", {fword(-0.75f), fword(1.5f)}, host::poly(1.5f, -0.75f)},
      {"poly", {fword(3.0f), fword(0.1f)}, host::poly(0.1f, 3.0f)},
      {"root", {fword(0.0f), fword(2.0f)}, host::root(2.0f)},
      {"root", {fword(0.0f), fword(12345.678f)}, host::root(12345.678f)},
      {"floats_from", {word(7), word(3)}, host::floats_from(7, 3)},
      {"floats_from", {word(-1000), word(17)}, host::floats_from(-1000, 17)},
  };
  for (const Floats& f : floats)
    EXPECT_EQ(call(sh4_kernels, f.name, f.words).fr0(), std::bit_cast<uint32_t>(f.expected)) << f.name;
}

// --- run set-up ---

void code(uint32_t address, std::vector<uint16_t> words) {
  // Instructions are 16 bits wide and go to consecutive even addresses. Whatever an earlier,
  // longer program left behind the last word stays in memory, so each program must end or branch
  // before that point.
  for (std::size_t i = 0; i < words.size(); ++i)
    guest::write16(address + 2 * static_cast<uint32_t>(i), words[i]);
}
// Scratch address for the hand-assembled programs; each test overwrites it before running.
constexpr uint32_t kCode = 0x8C0D0000;
// RTS has a delay slot, so the programs below follow it with a NOP or with an instruction whose
// effect they want to see.
constexpr uint16_t kRts = 0x000B, kNop = 0x0009;

// The sentinel is the return address that ends a run. Starting there ends it at once, and the
// result is zero although an argument was supplied.
TEST_F(InterpreterTest, RunOfTheSentinelExecutesNothing) {
  CallArgs a = args_of(0x8C0E1000, {word(5)});
  EXPECT_EQ(sh4::run(sh4::kReturnSentinel, a), (CallResult{0, 0}));
}

TEST_F(InterpreterTest, StackWordsLandBelowTheGuestStack) {
  guest::sp = kFbrMainSysTbl + 5; // rounded down to a multiple of 8
  // The program returns its own stack pointer in r0 and the third stack word in r1, so the test
  // sees the layout from the guest's side.
  code(kCode, {0x60F3 /* mov r15,r0 */, 0x51F2 /* mov.l @(8,r15),r1 */, kRts, kNop});
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  for (uint32_t i = 0; i < 16; ++i)
    a.stack_words[i] = 0x100 + i;
  // Three words take 12 bytes below the 256-byte gap under the guest stack: r15 starts at top -
  // 256 - 12 = top - 268, and the word at offset 8 is stack_words[2] = 0x102.
  a.stack_count = 3;
  CallResult r = sh4::run(kCode, a);
  EXPECT_EQ(r.r0(), kFbrMainSysTbl - 268);
  EXPECT_EQ(r.r1(), 0x102u);
  // The address just past the third word, top - 256, must still be zero. This has to be checked
  // before the second run, which writes its first word there.
  EXPECT_EQ(guest::read32(kFbrMainSysTbl - 268 + 12), 0u);

  a.stack_count = 0;
  // With all_stack set, the sixteen words go to r15 upwards inside the gap and r15 isn't lowered
  // for them: it stays at top - 256, and word 15 (0x10F) lies at offset 60.
  a.all_stack = 1;
  r = sh4::run(kCode, a);
  EXPECT_EQ(r.r0(), kFbrMainSysTbl - 256);
  EXPECT_EQ(guest::read32(kFbrMainSysTbl - 256 + 60), 0x10Fu);
}

// r13 comes from the register file in cpu::ctx unless its bit in explicit_mask is set. r4 is an
// argument register and keeps int_words[0] even when its mask bit is set.
TEST_F(InterpreterTest, HighRegistersComeFromExplicitValuesOrTheRegisterFile) {
  code(kCode, {0x60D3 /* mov r13,r0 */, 0x6143 /* mov r4,r1 */, kRts, kNop});
  cpu::ctx[13] = 0xC7C7;
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  a.int_words[0] = 4;
  a.explicit_regs[4] = 0xBAD;
  a.explicit_regs[13] = 0xE13;
  a.explicit_mask = 1u << 4;
  CallResult r = sh4::run(kCode, a);
  EXPECT_EQ(r.r0(), 0xC7C7u);
  EXPECT_EQ(r.r1(), 4u);
  a.explicit_mask |= 1u << 13;
  r = sh4::run(kCode, a);
  EXPECT_EQ(r.r0(), 0xE13u);
  EXPECT_EQ(r.r1(), 4u);
}

TEST_F(InterpreterTest, TheClockAdvancesOncePer256InstructionsOnTheRunsStack) {
  // mov #75,r1; loop: dt r1; bf loop; rts; nop: 1 + 150 + 1 = 152 instructions.
  code(kCode, {0xE14B, 0x4110, 0x8BFD, kRts, kNop});
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  // 152 instructions stay below the first step of 256, so the clock must not move.
  uint64_t before = hw::now();
  sh4::run(kCode, a);
  EXPECT_EQ(hw::now() - before, 0u);

  // mov #127,r1 then 127 x 2, twice over: 1 + 254 + 1 + 254 + 1 = 511 instructions.
  code(kCode, {0xE17F, 0x4110, 0x8BFD, 0xE17F, 0x4110, 0x8BFD, kRts, kNop});
  // Written by the scheduled event, which reads guest::sp while the run is in progress.
  uint32_t sp_in_tick = 0;
  orvel::sched::Scheduler& sched = hw::system().scheduler;
  const int32_t id = sched.add("bridge-test-sp", [&](uint64_t, uint64_t) { sp_in_tick = guest::sp; });
  // Due almost at once, so the single clock step of the second run triggers it.
  sched.schedule(id, 1);
  before = hw::now();
  sh4::run(kCode, a);
  // Counting starts afresh in each run: 511 instructions hold one full group of 256. Had the 152
  // from the first run carried over, the total of 663 would have given two steps, 512.
  EXPECT_EQ(hw::now() - before, 256u);
  // During the step guest::sp is the run's own stack pointer, 256 below the top, so code run from
  // an event doesn't overwrite the run's frames. After the run it is back at the top.
  EXPECT_EQ(sp_in_tick, kFbrMainSysTbl - 256);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(InterpreterTest, SelfTestRunEndsAfterAMillionInstructions) {
  // The displacement is -2 halfwords: kCode + 4 - 4 is kCode again, so this loop never reaches the
  // sentinel.
  code(kCode, {0xAFFE /* bra self */, kNop});
  uint32_t r[16] = {0x11, 0x22};
  float fr[16] = {};
  testing::internal::CaptureStderr();
  // Unlike sh4::run, run_regs takes whole register arrays and gives up after a bounded number of
  // instructions. It then reports on stderr and returns r0 and r1 as they stand, here the two
  // start values.
  const CallResult res = sh4::run_regs(kCode, r, fr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(res.r0(), 0x11u);
  EXPECT_EQ(res.r1(), 0x22u);
  EXPECT_NE(err.find("sh4: no return after 1000001 instructions, pc 8c0d0000 pr fffffff0 r0 00000011 r1 00000022"),
            std::string::npos)
      << err;
}

// A branch target is the branch address + 4 + 2 x displacement. In the first case BT/S stands at
// kCode + 2 with displacement 3, so it goes to kCode + 2 + 4 + 6 = kCode + 12, the seventh word,
// which loads 2. The fall-through path would load 1.
TEST_F(InterpreterTest, DelayedBranchesInTheRunLoop) {
  // Small programs at kCode run through the fetch-execute loop (bounded, so a
  // wrong branch ends instead of hanging); r0 tells which way they went.
  struct Case {
    const char* name;
    std::vector<uint16_t> code;
    // Start value of r1, which the JSR case uses as its jump target.
    uint32_t r1;
    uint32_t expected_r0;
  } cases[] = {
      {"BT/S with T set branches although its slot clears T",
       {0x0018, 0x8D03, 0x0008, 0xE001, kRts, kNop, 0xE002, kRts, kNop},
       0,
       2},
      {"BF/S with T clear branches although its slot sets T",
       {0x0008, 0x8F03, 0x0018, 0xE001, kRts, kNop, 0xE002, kRts, kNop},
       0,
       2},
      {"BT/S not taken runs its slot and goes on after it",
       {0x0008, 0x8D03, 0xE005, 0x7001, kRts, kNop, 0xE002, kRts, kNop},
       0,
       6},
      {"RTS returns after its slot", {kRts, 0xE007}, 0, 7},
      {"LDS.L @R15+,PR before RTS returns to the saved sentinel", {0x4F22, 0xE100, 0x412A, 0x4F26, kRts, 0xE009}, 0, 9},
      // nop; bra +1; mova @(0,pc),r0 in the slot at kCode + 4; (skipped); rts; nop
      {"a PC-relative slot counts from its own address", {kNop, 0xA001, 0xC700, 0xE001, kRts, kNop}, 0, kCode + 8},
      // The slot of JSR and BSR sees PR already set to the branch + 4.
      {"JSR to interpreted code stays in the run, PR set before the slot",
       {0x4F22, 0x410B, 0x022A, 0x4F26, kRts, kNop, 0x6023, kRts, kNop},
       kCode + 12,
       kCode + 6},
      {"BSR likewise", {0x4F22, 0xB003, 0x022A, 0x4F26, kRts, kNop, 0x6023, kRts, kNop}, 0, kCode + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    code(kCode, c.code);
    uint32_t r[16] = {};
    r[1] = c.r1;
    // The programs that save PR push it at r15, so it must point at writable guest stack.
    r[15] = kFbrMainSysTbl;
    float fr[16] = {};
    testing::internal::CaptureStderr();
    const CallResult res = sh4::run_regs(kCode, r, fr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(res.r0(), c.expected_r0);
    // Empty stderr shows that the program returned by itself: hitting the instruction limit or an
    // unknown instruction would have printed a line.
    EXPECT_EQ(err, "");
  }
}

TEST_F(InterpreterTest, UnknownInstructionsInTheLoopAreReportedWithTheirAddressPlusTwoOrTheSlotAddress) {
  // Only the first two unknown instructions of a process are reported: run
  // alone in a child process.
  if (std::getenv("BRIDGE_TESTS_CHILD") == nullptr) {
    // The parent starts this same test in a child with the variable set and checks its status. The
    // name in the string has to match the test's own name, so rename both together.
    EXPECT_EQ(bridge_tests::run_test_with(
                  "InterpreterTest.UnknownInstructionsInTheLoopAreReportedWithTheirAddressPlusTwoOrTheSlotAddress",
                  "BRIDGE_TESTS_CHILD=1"),
              0);
    return;
  }
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  testing::internal::CaptureStderr();
  // The unknown word stands at kCode + 2 and is reported as kCode + 4, because the program counter
  // has already moved past it.
  code(kCode, {kNop, 0xFFFF, kRts, kNop});
  sh4::run(kCode, a);
  // bra +1 with an unknown slot; (skipped); rts; nop
  code(kCode, {0xA001, 0xFFFF, 0xE001, kRts, kNop});
  // Here the unknown word is the slot of the branch and is reported at its own address, kCode + 2.
  // The branch still takes effect: r0 stays 0 because the MOV at kCode + 4 is jumped over.
  const CallResult r = sh4::run(kCode, a);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.r0(), 0u);
  char first[80], second[80], branch[40];
  std::snprintf(first, sizeof first, "sh4: unknown instruction ffff at %08x; last branches:\n", kCode + 4);
  std::snprintf(second, sizeof second, "sh4: unknown instruction ffff at %08x; last branches:\n", kCode + 2);
  std::snprintf(branch, sizeof branch, "  %08x -> %08x\n", kCode, kCode + 6);
  const std::size_t at = err.find(first);
  ASSERT_NE(at, std::string::npos) << err;
  // The search resumes after the first report, so the two must appear in the order of the runs.
  const std::size_t again = err.find(second, at + 1);
  ASSERT_NE(again, std::string::npos) << err;
  // The branch kCode -> kCode + 6 is listed in the second report, so it is recorded before its
  // slot executes.
  EXPECT_NE(err.find(branch, again), std::string::npos) << err;
}

// --- single instructions ---

struct InsnCase {
  // One row of the table in SingleInstructions: setup edits a zeroed State, the instruction
  // executes once, and check inspects the State as well as the registers and memory that live
  // outside it.
  const char* name;
  std::vector<uint16_t> code; // the instruction, then its delay slot if any
  std::function<void(sh4::State&)> setup;
  std::function<void(const sh4::State&)> check;
};

// cpu::xf keeps the two halves of each pair swapped, so XF2 is element 3 and XF3 is element 2.
// State::fr is indexed directly, which is why fr and set_fr don't flip the index.
void set_xf(uint32_t i, float v) { cpu::xf[i ^ 1] = v; }
float xf(uint32_t i) { return cpu::xf[i ^ 1]; }
float fr(const sh4::State& s, int i) { return std::bit_cast<float>(s.fr[i]); }
void set_fr(sh4::State& s, int i, float v) { s.fr[i] = std::bit_cast<uint32_t>(v); }
// Guest address of the memory operands. Cases share it, so each one writes what it is going to
// read.
constexpr uint32_t kData = 0x8C001000;

TEST_F(InterpreterTest, SingleInstructions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const InsnCase cases[] = {
      {"MAC.L accumulates all 64 bits with S set",
       {0x054F},
       [](sh4::State& s) {
         s.s = 1;
         s.r[4] = kData;
         s.r[5] = kData + 4;
         guest::write32(kData, 0x7FFFFFFF);
         guest::write32(kData + 4, 0x7FFFFFFF);
         cpu::mach = 0x00008000;
         cpu::macl = 0;
       },
       [](const sh4::State& s) {
         // 0x7FFFFFFF squared is 0x3FFFFFFF00000001. Adding MACH 0x00008000 to its upper half
         // gives 0x40007FFF, which no 48-bit limit has cut off.
         EXPECT_EQ(cpu::mach, 0x40007FFFu);
         EXPECT_EQ(cpu::macl, 0x00000001u);
         EXPECT_EQ(s.r[4], kData + 4);
         EXPECT_EQ(s.r[5], kData + 8);
       }},
      {"MAC.W does not saturate at 32 bits",
       {0x454F},
       [](sh4::State& s) {
         s.s = 1;
         s.r[4] = kData;
         s.r[5] = kData + 2;
         guest::write16(kData, 0x8000);
         guest::write16(kData + 2, 0x8000);
         cpu::mach = 0;
         cpu::macl = 0x7FFFFFFF;
       },
       [](const sh4::State& s) {
         EXPECT_EQ(cpu::mach, 0u);
         // -32768 squared is 0x40000000, and added to 0x7FFFFFFF it gives 0xBFFFFFFF. A 32-bit
         // limit would have held MACL at 0x7FFFFFFF.
         EXPECT_EQ(cpu::macl, 0xBFFFFFFFu);
         EXPECT_EQ(s.r[4], kData + 2);
       }},
      {"FIPR sums in double precision",
       {0xF6ED},
       [](sh4::State& s) {
         // In single precision 1e8 + 1 rounds back to 1e8 and the sum would end at 0. In double
         // precision the 1 survives. The result goes to fr7, the last element of the destination
         // vector.
         const float v[4] = {1e8f, 1.0f, -1e8f, 0.0f};
         for (int i = 0; i < 4; ++i) {
           set_fr(s, 4 + i, v[i]);
           set_fr(s, 8 + i, 1.0f);
         }
       },
       [](const sh4::State& s) {
         EXPECT_EQ(fr(s, 7), 1.0f);
         EXPECT_EQ(fr(s, 4), 1e8f);
       }},
      {"FTRV reads all inputs before writing",
       {0xF1FD},
       [](sh4::State& s) {
         for (uint32_t i = 0; i < 16; ++i)
           set_xf(i, 0.0f);
         for (uint32_t i = 0; i < 4; ++i)
           set_xf(i + 4 * i, 2.0f);
         // The element for output row r and input column c has index r + 4 x c. With inputs 1, 2,
         // 3, 4, out0 = 2x1 + 1x2 = 4 and out1 = 2x2 + 1x1 = 5; had fr0 been overwritten first,
         // out1 would be 8.
         set_xf(0 + 4 * 1, 1.0f); // out0 += v1
         set_xf(1 + 4 * 0, 1.0f); // out1 += v0
         for (int i = 0; i < 4; ++i)
           set_fr(s, i, static_cast<float>(i + 1));
       },
       [](const sh4::State& s) {
         EXPECT_EQ(fr(s, 0), 4.0f);
         EXPECT_EQ(fr(s, 1), 5.0f);
         EXPECT_EQ(fr(s, 2), 6.0f);
         EXPECT_EQ(fr(s, 3), 8.0f);
       }},
      {"FSCA takes the low 16 bits of FPUL",
       {0xF2FD},
       [](sh4::State& s) { s.fpul = 0x00014000; },
       [](const sh4::State& s) {
         // 0x00014000 is one full turn plus a quarter turn. Dropping the upper half leaves index
         // 0x4000, whose sine is 1.
         const orvel::sh4::FscaEntry e = orvel::sh4::fsca_table()[0x4000];
         EXPECT_EQ(fr(s, 2), e.sine);
         EXPECT_EQ(fr(s, 3), e.cosine);
         EXPECT_EQ(fr(s, 2), 1.0f);
       }},
      {"pair load to an odd register fills XF of the other bank",
       {0xF349},
       [](sh4::State& s) {
         // Sets the SZ bit, which makes FMOV move a pair. The odd register number 3 then names the
         // pair XF2/XF3, and r4 advances by 8 instead of 4.
         s.fpscr = 0x100000;
         s.r[4] = kData;
         guest::write_float(kData, 2.5f);
         guest::write_float(kData + 4, -3.5f);
       },
       [](const sh4::State& s) {
         EXPECT_EQ(xf(2), 2.5f);
         EXPECT_EQ(xf(3), -3.5f);
         EXPECT_EQ(s.r[4], kData + 8);
         EXPECT_EQ(s.fr[3], 0u);
       }},
      {"pair register move",
       {0xF42C},
       [](sh4::State& s) {
         s.fpscr = 0x100000;
         set_fr(s, 2, 1.25f);
         set_fr(s, 3, 7.0f);
       },
       [](const sh4::State& s) {
         EXPECT_EQ(fr(s, 4), 1.25f);
         EXPECT_EQ(fr(s, 5), 7.0f);
       }},
      {"FSCHG toggles SZ of the run only",
       {0xF3FD},
       [](sh4::State& s) { s.fpscr = 0; },
       [](const sh4::State& s) {
         // The run holds its own FPSCR in the State, and the toggle stays there; cpu::fpscr keeps
         // its SZ bit clear.
         EXPECT_EQ(s.fpscr, 0x100000u);
         EXPECT_EQ(cpu::fpscr & 0x100000u, 0u);
       }},
      {"BT/S decides before its slot clears T",
       {0x8D04, 0x0008},
       [](sh4::State& s) { s.t = 1; },
       [](const sh4::State& s) {
         // The target is kCode + 4 + 2 x 4 = kCode + 12. T ends at 0, which proves that the slot
         // ran as well.
         EXPECT_EQ(s.pc, kCode + 12);
         EXPECT_EQ(s.t, 0);
       }},
      {"BF/S decides before its slot sets T",
       {0x8F04, 0x0018},
       [](sh4::State& s) { s.t = 0; },
       [](const sh4::State& s) {
         EXPECT_EQ(s.pc, kCode + 12);
         EXPECT_EQ(s.t, 1);
       }},
      {"BT not taken falls through",
       {0x8904},
       [](sh4::State& s) { s.t = 0; },
       [](const sh4::State& s) { EXPECT_EQ(s.pc, kCode + 2); }},
      {"BT/S not taken runs its slot",
       {0x8D04, 0x7001},
       [](sh4::State& s) { s.t = 0; },
       [](const sh4::State& s) {
         // Execution resumes after the slot, at branch + 4, not at the slot itself, or the ADD
         // would run twice.
         EXPECT_EQ(s.pc, kCode + 4);
         EXPECT_EQ(s.r[0], 1u);
       }},
      {"BRA runs its slot and jumps",
       {0xA002, 0x7001},
       [](sh4::State&) {},
       [](const sh4::State& s) {
         EXPECT_EQ(s.pc, kCode + 8);
         EXPECT_EQ(s.r[0], 1u);
       }},
      {"ADDC carries out",
       {0x312E},
       [](sh4::State& s) {
         s.r[1] = 0xFFFFFFFF;
         s.r[2] = 0;
         s.t = 1;
       },
       [](const sh4::State& s) {
         // 0xFFFFFFFF + 0 + T wraps to 0. The carry arises from adding T, not from the two
         // registers.
         EXPECT_EQ(s.r[1], 0u);
         EXPECT_EQ(s.t, 1);
       }},
      {"SUBC borrows",
       {0x312A},
       [](sh4::State& s) {
         s.r[1] = 0;
         s.r[2] = 1;
         s.t = 0;
       },
       [](const sh4::State& s) {
         EXPECT_EQ(s.r[1], 0xFFFFFFFFu);
         EXPECT_EQ(s.t, 1);
       }},
      {"NEGC of zero with T set",
       {0x612A},
       [](sh4::State& s) {
         s.r[2] = 0;
         s.t = 1;
       },
       [](const sh4::State& s) {
         // NEGC computes 0 - r2 - T, so zero with T set still borrows: the result is all ones and
         // T stays 1.
         EXPECT_EQ(s.r[1], 0xFFFFFFFFu);
         EXPECT_EQ(s.t, 1);
       }},
      {"NEGC of zero with T clear",
       {0x612A},
       [](sh4::State& s) {
         s.r[2] = 0;
         s.t = 0;
       },
       [](const sh4::State& s) {
         EXPECT_EQ(s.r[1], 0u);
         EXPECT_EQ(s.t, 0);
       }},
      {"ADDV overflows",
       {0x312F},
       [](sh4::State& s) {
         s.r[1] = 0x7FFFFFFF;
         s.r[2] = 1;
       },
       [](const sh4::State& s) {
         EXPECT_EQ(s.r[1], 0x80000000u);
         EXPECT_EQ(s.t, 1);
       }},
      {"SUBV overflows",
       {0x312B},
       [](sh4::State& s) {
         s.r[1] = 0x80000000;
         s.r[2] = 1;
       },
       [](const sh4::State& s) {
         EXPECT_EQ(s.r[1], 0x7FFFFFFFu);
         EXPECT_EQ(s.t, 1);
       }},
      {"CMP/STR finds an equal byte",
       {0x212C},
       [](sh4::State& s) {
         // The bytes are compared position by position, and one match is enough: the second byte
         // is 0x34 in both words.
         s.r[1] = 0x12345678;
         s.r[2] = 0xAB34CDEF;
       },
       [](const sh4::State& s) { EXPECT_EQ(s.t, 1); }},
      {"DIV0S",
       {0x2127},
       [](sh4::State& s) {
         s.r[1] = 0x80000000;
         s.r[2] = 1;
       },
       [](const sh4::State& s) {
         // Q takes the sign of r1, M the sign of r2, and T is set when they differ.
         EXPECT_EQ(s.q, 1);
         EXPECT_EQ(s.m, 0);
         EXPECT_EQ(s.t, 1);
       }},
      {"TAS.B on zero",
       {0x411B},
       [](sh4::State& s) {
         s.r[1] = kData;
         guest::write8(kData, 0x00);
       },
       [](const sh4::State& s) {
         // T reports whether the byte was zero before the write; the write then sets bit 7 and
         // keeps the others.
         EXPECT_EQ(s.t, 1);
         EXPECT_EQ(guest::read8(kData), 0x80);
       }},
      {"TAS.B on 0x7F",
       {0x411B},
       [](sh4::State& s) {
         s.r[1] = kData;
         s.t = 1;
         guest::write8(kData, 0x7F);
       },
       [](const sh4::State& s) {
         EXPECT_EQ(s.t, 0);
         EXPECT_EQ(guest::read8(kData), 0xFF);
       }},
      {"MOV.L R1,@-R1 stores the value before the decrement",
       {0x2116},
       [](sh4::State& s) { s.r[1] = kData + 4; },
       [](const sh4::State& s) {
         // Source and address register are the same here. The stored word is the old value, kData
         // + 4, while the register ends decremented.
         EXPECT_EQ(s.r[1], kData);
         EXPECT_EQ(guest::read32(kData), kData + 4);
       }},
      {"MOV.L @R1+,R1 keeps the loaded word",
       {0x6116},
       [](sh4::State& s) {
         // The increment and the load both target r1, and the loaded word must win.
         s.r[1] = kData;
         guest::write32(kData, 0xCAFEF00D);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0xCAFEF00Du); }},
      {"SHAD by -32 of a negative value",
       {0x412C},
       [](sh4::State& s) {
         s.r[1] = static_cast<uint32_t>(-5);
         // A negative count shifts right, and its low five bits are zero here, which means a shift
         // by 32. The result is the sign alone: all ones for -5 and, in the next case, zero for 5.
         s.r[2] = static_cast<uint32_t>(-32);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0xFFFFFFFFu); }},
      {"SHAD by -32 of a positive value",
       {0x412C},
       [](sh4::State& s) {
         s.r[1] = 5;
         s.r[2] = static_cast<uint32_t>(-32);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0u); }},
      {"SHAD by 33 shifts left by one",
       {0x412C},
       [](sh4::State& s) {
         s.r[1] = 5;
         // A positive count uses its low five bits: 33 & 31 = 1, so 5 becomes 10.
         s.r[2] = 33;
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 10u); }},
      {"SHAD by -3 shifts right arithmetically",
       {0x412C},
       [](sh4::State& s) {
         s.r[1] = 0x80000000;
         s.r[2] = static_cast<uint32_t>(-3);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0xF0000000u); }},
      {"SHLD by -32 gives zero",
       {0x412D},
       [](sh4::State& s) {
         s.r[1] = 0xFFFFFFFF;
         s.r[2] = static_cast<uint32_t>(-32);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0u); }},
      {"FTRC saturates high",
       {0xF13D},
       [](sh4::State& s) { set_fr(s, 1, 3e9f); },
       [](const sh4::State& s) { EXPECT_EQ(s.fpul, 0x7FFFFFFFu); }},
      {"FTRC saturates low",
       {0xF13D},
       [](sh4::State& s) { set_fr(s, 1, -3e9f); },
       [](const sh4::State& s) { EXPECT_EQ(s.fpul, 0x80000000u); }},
      {"FTRC of a NaN",
       {0xF13D},
       [nan](sh4::State& s) { set_fr(s, 1, nan); },
       [](const sh4::State& s) { EXPECT_EQ(s.fpul, 0x80000000u); }},
      {"FTRC truncates toward zero",
       {0xF13D},
       [](sh4::State& s) { set_fr(s, 1, -1.5f); },
       [](const sh4::State& s) { EXPECT_EQ(s.fpul, 0xFFFFFFFFu); }},
      {"FCMP/GT with a NaN is false",
       {0xF125},
       [nan](sh4::State& s) {
         // T starts at 1 so that the expected 0 proves the comparison wrote it.
         s.t = 1;
         set_fr(s, 1, nan);
         set_fr(s, 2, 1.0f);
       },
       [](const sh4::State& s) { EXPECT_EQ(s.t, 0); }},
      {"FMAC rounds once",
       {0xF12E},
       [](sh4::State& s) {
         // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the last term survives only a
         // fused multiply-add.
         set_fr(s, 0, 1.0f + 0x1p-12f);
         set_fr(s, 2, 1.0f + 0x1p-12f);
         // Cancels the first two terms of the square. The fused result is 2^-24; a product rounded
         // on its own would leave 0.
         set_fr(s, 1, -1.0f - 0x1p-11f);
       },
       [](const sh4::State& s) { EXPECT_EQ(fr(s, 1), 0x1p-24f); }},
      {"STC SR merges T, S, Q and M",
       {0x0102},
       [](sh4::State& s) {
         // The flags live apart from cpu::sr during a run and are merged on reading: T is bit 0
         // and Q is bit 8, so 0x400000F0 becomes 0x400001F1.
         cpu::sr = 0x400000F0;
         s.t = 1;
         s.q = 1;
       },
       [](const sh4::State& s) { EXPECT_EQ(s.r[1], 0x400001F1u); }},
  };
  for (const InsnCase& c : cases) {
    SCOPED_TRACE(c.name);
    code(kCode, c.code);
    sh4::State s;
    std::memset(&s, 0, sizeof s);
    c.setup(s);
    // execute expects the program counter to be past the instruction already, as the fetch loop
    // leaves it. The opcode is passed in directly, while a delay slot is read from guest memory,
    // so the code has to be written there first.
    s.pc = kCode + 2;
    sh4::execute(s, c.code[0], kCode);
    c.check(s);
  }
}

TEST_F(InterpreterTest, FloatBanksSwapOnFrchgAndOnlyOnAChangeOfFr) {
  sh4::State s;
  std::memset(&s, 0, sizeof s);
  for (int i = 0; i < 16; ++i) {
    set_fr(s, i, static_cast<float>(i));
    set_xf(static_cast<uint32_t>(i), static_cast<float>(100 + i));
  }
  // FRCHG exchanges the 16 registers in the State with cpu::xf and flips the FR bit, 0x200000. The
  // second one must restore every register exactly.
  sh4::execute(s, 0xFBFD, kCode);
  EXPECT_EQ(fr(s, 3), 103.0f);
  EXPECT_EQ(xf(3), 3.0f);
  EXPECT_EQ(s.fpscr, 0x200000u);
  sh4::execute(s, 0xFBFD, kCode);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(fr(s, i), static_cast<float>(i));
    EXPECT_EQ(xf(static_cast<uint32_t>(i)), static_cast<float>(100 + i));
  }
  // LDS to FPSCR with FR unchanged swaps nothing; with FR changed it swaps.
  s.r[1] = 0;
  sh4::execute(s, 0x416A, kCode);
  EXPECT_EQ(fr(s, 3), 3.0f);
  s.r[1] = 0x200000;
  sh4::execute(s, 0x416A, kCode);
  EXPECT_EQ(fr(s, 3), 103.0f);
  // Loading FPSCR writes through to cpu::fpscr as well, unlike FSCHG, which the table above
  // expects to stay inside the State.
  EXPECT_EQ(cpu::fpscr, 0x200000u);
}

TEST_F(InterpreterTest, UnknownInstructionsAreReportedAndSkipped) {
  // RTE, SLEEP, TRAPA, LDTLB, FCNVSD, STC R0_BANK,R1 and MOV.B low nibble 3.
  const uint16_t unknown[] = {0x002B, 0x001B, 0xC320, 0x0038, 0xF0AD, 0x0182, 0x2123};
  for (uint16_t op : unknown) {
    SCOPED_TRACE(op);
    sh4::State s;
    std::memset(&s, 0, sizeof s);
    // A marker value: some of these opcodes name r1 as an operand, so a partial decoding that
    // wrote it would show.
    s.r[1] = 7;
    s.pc = kCode + 2;
    const uint64_t before = sh4::unknown_instructions();
    testing::internal::CaptureStderr();
    sh4::execute(s, op, kCode);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sh4::unknown_instructions(), before + 1);
    EXPECT_EQ(s.r[1], 7u);
    EXPECT_EQ(s.pc, kCode + 2);
    // The counter runs for the whole process, and tests that ran earlier may have used up the two
    // reports. What to expect therefore depends on the count before this instruction.
    if (before < 2) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "sh4: unknown instruction %04x at %08x; last branches:", op, kCode + 2);
      EXPECT_NE(err.find(expected), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST_F(InterpreterTest, UnknownInstructionAbandonsAShadowRun) {
  struct Shadow {
    // The flag is global, so it is set and cleared by scope; left at 1 it would change how later
    // tests in the process behave.
    Shadow() { diff::g_shadow = 1; }
    ~Shadow() { diff::g_shadow = 0; }
  } shadow;
  sh4::State s;
  std::memset(&s, 0, sizeof s);
  s.pc = kCode + 2;
  const uint64_t before = sh4::unknown_instructions();
  try {
    sh4::execute(s, 0x002B, kCode);
    // Reached when execute returns normally, which is a failure here.
    ADD_FAILURE() << "no diff::Abort";
  } catch (const diff::Abort& a) {
    EXPECT_STREQ(a.reason, "runs into data");
  }
  // The abort comes before the instruction is counted, so a shadow run uses up neither the counter
  // nor the two reports.
  EXPECT_EQ(sh4::unknown_instructions(), before);
}

// --- calls out of interpreted code ---

struct Calls {
  // The host functions below leave what they observed in this one global, and the tests that read
  // it reset it first.
  int adds = 0;
  uint32_t inner = 0; // the guest address of inner
  uint32_t sp_in_host = 0;
  uint32_t active_in_host = 0;
  uint32_t active_after_inner = 0;
  std::string report; // sh4::report while the outer run waits
} calls;

// Weighting the first argument by 100 makes swapped arguments visible: (3, 4) gives 304, not 403.
int host_add(int a, int b) {
  ++calls.adds;
  return a * 100 + b;
}
// Each argument has its own weight, so exchanging two different ones changes the sum. The fifth
// and sixth travel on the guest stack; 1 to 6 give 91.
int host_six(int a, int b, int c, int d, int e, int f) { return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f; }
// Runs inside an interpreted call and starts another one. It records the stack pointer, the active
// run and the first line of the report before the inner call, then the active run again after it,
// so the test can see whether the outer run was reinstated.
int host_nest(int a, int b) {
  calls.sp_in_host = guest::sp;
  calls.active_in_host = sh4::active_stack();
  std::FILE* f = std::tmpfile();
  sh4::report(f);
  // The same stream was just written, and C requires repositioning before reading from it.
  std::rewind(f);
  char line[256] = {};
  if (std::fgets(line, sizeof line, f) != nullptr)
    calls.report = line;
  std::fclose(f);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  args.int_words[0] = static_cast<uint32_t>(a);
  const int r = static_cast<int>(guest::call(calls.inner, args).r0());
  calls.active_after_inner = sh4::active_stack();
  return r + b;
}
// Throws from the deepest point, so the exception has to unwind through the interpreter to the
// test.
int host_stop(int, int) { throw StopRun("test"); }

// Binds fixed guest addresses to the host functions. The loaded program calls these addresses, so
// they can't be changed here alone.
const bridge::DispatchRow kHostRows[] = {
    bridge::carried<0x8C0F0000, &host_add>("host_add"),
    bridge::carried<0x8C0F0020, &host_nest>("host_nest"),
    bridge::carried<0x8C0F0040, &host_six>("host_six"),
    bridge::carried<0x8C0F0060, &host_stop>("host_stop"),
};
// Registers the rows during static initialisation, before any test runs. It must stay below
// kHostRows, as objects within one source file are initialised in order of definition.
const bridge::Registrar kHostRegistrar("interpreter tests", kHostRows);

TEST_F(InterpreterTest, CallsOutReachHostFunctionsAndComeBack) {
  load(sh4_callout);
  calls = {};
  // host_add(3, 4) is 304, and the guest code doubles it and adds its first argument: 611.
  EXPECT_EQ(call(sh4_callout, "call_host", {word(3), word(4)}).r0(), 2u * 304 + 3);
  EXPECT_EQ(calls.adds, 1);
  // A jump to a host function is a tail call.
  EXPECT_EQ(call(sh4_callout, "tail_host", {word(7)}).r0(), 705u);
  EXPECT_EQ(calls.adds, 2);
  EXPECT_EQ(call(sh4_callout, "call_six", {word(1)}).r0(), static_cast<uint32_t>(host_six(1, 2, 3, 4, 5, 6) + 1));
  // 0xFFFFFFFF is the value of active_stack when no run is in progress.
  EXPECT_EQ(sh4::active_stack(), 0xFFFFFFFFu);
}

TEST_F(InterpreterTest, NestedRunsKeepTheirOwnState) {
  load(sh4_callout);
  calls = {};
  calls.inner = sh4_callout.symbol("inner");
  EXPECT_EQ(call(sh4_callout, "call_nest", {word(4)}).r0(), 43u + 1 + 1);
  // While a host function runs, guest::sp is the r15 of the run that called it. It lies below top
  // - 256 because the compiled code has pushed its own frame by then.
  EXPECT_EQ(calls.sp_in_host, calls.active_in_host);
  EXPECT_LT(calls.sp_in_host, kFbrMainSysTbl - 256);
  // The inner run became active for a while, and the outer one must be active again once it
  // returns.
  EXPECT_EQ(calls.active_after_inner, calls.active_in_host);
  // The outer run is the active one, waiting after its call out.
  EXPECT_EQ(calls.report.rfind("sh4: interpreting at ", 0), 0u) << calls.report;
  EXPECT_NE(calls.report.find(" instructions in this call)\n"), std::string::npos) << calls.report;
  char r15[32];
  // The report shows the outer run's registers as they stand at the call out, so its r15 equals
  // the stack seen by the host function.
  std::snprintf(r15, sizeof r15, "r15 %08x,", calls.active_in_host);
  EXPECT_NE(calls.report.find(r15), std::string::npos) << calls.report;
  EXPECT_EQ(sh4::active_stack(), 0xFFFFFFFFu);
}

TEST_F(InterpreterTest, ExceptionsFromHostFunctionsPassThrough) {
  load(sh4_callout);
  EXPECT_THROW(call(sh4_callout, "call_stop", {word(1)}), StopRun);
  // Unwinding must also undo the run's shared state: no active run remains and guest::sp is back
  // at its start, or the next call would begin on a wrong stack.
  EXPECT_EQ(sh4::active_stack(), 0xFFFFFFFFu);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(InterpreterTest, AFunctionThatNeverReturnsEndsThroughStopRunFromATick) {
  load(sh4_callout);
  orvel::sched::Scheduler& sched = hw::system().scheduler;
  // The guest loop has no exit of its own, so the event throws out of a clock step. It is set
  // 100000 ahead of hw::now(); with steps of 256 it falls due at about the 391st.
  const int32_t id = sched.add("bridge-test-stop", [](uint64_t, uint64_t) { throw StopRun("frame limit"); });
  // The scheduler's own clock moves only when an event runs.
  sched.schedule(id, hw::now() - sched.now + 100000);
  EXPECT_THROW(call(sh4_callout, "forever", {word(static_cast<int32_t>(kData))}), StopRun);
  // The loop keeps raising the word at kData, so a large value shows that it really ran until the
  // event stopped it.
  EXPECT_GT(guest::read32(kData), 1000u);
  EXPECT_EQ(sh4::active_stack(), 0xFFFFFFFFu);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
