// The differential tester on pairs of our own: SH-4 functions compiled from
// sh4/pairs.c and native twins registered at the same guest addresses.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/diff.h"
#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"
#include "testkit/printed.h"

namespace testkit::blobs {
// The machine-code half of the pairs. SetUp loads it into guest memory; a twin's enter call then
// runs the code at its entry address as a shadow and undoes its stores before the native body runs
// and is compared with it.
extern const Blob sh4_entries;
}

namespace {

// Entry points sit 16 bytes apart, so entry(1) is 0x8C0D0010 and entry(5) is 0x8C0D0050, the two
// addresses OnlyListLimitsTheTestedFunctions spells out as text.
constexpr uint32_t entry(uint32_t n) { return 0x8C0D0000 + 16 * n; }
// The twins write to separate offsets from here (add_store at 0 and 4, store_b at 0x10, sum6 at
// 0x40), so a test can tell from the address whose store it sees.
constexpr uint32_t kData = 0x8C0E0000;
constexpr uint32_t kStackTop = 0x8C00F800;

// What a twin does wrong.
enum class Fault { none, store, result, call, thirty, flush };
// Read by the twins alone. The machine code does not know of it, so a fault makes the two sides
// disagree in one chosen way.
Fault g_fault = Fault::none;
// When set, replaces the sum that add_store's twin writes at kData; when empty, the twin writes
// the right sum.
std::optional<uint32_t> g_first_store;
enum class Throw { stop, exit };
Throw g_throw = Throw::stop;
// Called in add_store's twin after its stores and before its result is noted, so a throw from it
// leaves changed memory but no result.
void (*g_twin_extra)() = nullptr;

// The pattern the other twins share: the enter call gets the guest address and arguments, runs the
// machine code when the call is to be tested and sets testing; the native body then works on guest
// memory, and finish closes the test when the scope ends.
int32_t add_store(int32_t a, int32_t b) {
  trace::Scope scope("add_store");
  uint8_t testing;
  diff::enter_u32_u32(testing, "add_store", entry(0), a, b);
  // Must come after the enter call, which gives testing its value. As a scope object it closes the
  // test on a return and on an exception alike.
  diff::FinishOnExit finish(testing);
  // The guest's arithmetic wraps: work on the words.
  const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
  guest::write32(kData, g_first_store.value_or(ua + ub));
  // With 5 and 3 the right word is 2. The store fault makes it 3 and leaves the sum, the product
  // and the calls as they were, so exactly one word differs.
  guest::write32(kData + 4, ua - ub + (g_fault == Fault::store ? 1 : 0));
  // Writes 1 to 30 into words that the machine code leaves alone. Counting from 1 keeps a written
  // word from being 0 and so equal to cleared memory.
  if (g_fault == Fault::thirty)
    for (uint32_t i = 0; i < 30; ++i)
      guest::write32(kData + 0x100 + 4 * i, i + 1);
  if (g_twin_extra != nullptr)
    g_twin_extra();
  // 5 times 3 gives 15; the result fault returns 16, which shows up in r0 and not in memory.
  const auto r = static_cast<int32_t>(ua * ub + (g_fault == Fault::result ? 1 : 0));
  // The native result is no guest register, so it has to be handed over before finish goes out of
  // scope and the comparison is made.
  if (testing == 1)
    diff::note_result(static_cast<uint32_t>(r), false);
  return r;
}

// Reached two ways: directly from calls_b's twin, and from calls_b's machine code through the row
// in kRows. Both calls are logged, which lets the call sequences be compared.
void store_b(int32_t x) {
  trace::Scope scope("store_b");
  uint8_t testing;
  diff::enter_u32(testing, "store_b", entry(2), x);
  diff::FinishOnExit finish(testing);
  guest::write32(kData + 0x10, static_cast<uint32_t>(x));
}

int32_t calls_b(int32_t x) {
  trace::Scope scope("calls_b");
  uint8_t testing;
  diff::enter_u32(testing, "calls_b", entry(1), x);
  diff::FinishOnExit finish(testing);
  // For x = 4 the right argument is 5 and the call fault passes 6, so both the word store_b writes
  // and the logged r4 differ.
  store_b(x + (g_fault == Fault::call ? 2 : 1));
  if (testing == 1)
    diff::note_result(0, false);
  return 0;
}

// The machine code at this entry loops, while the twin returns at once. A 5 at kData + 0x20 after
// the call therefore shows that the native body ran after the shadow was given up.
void never_returns() {
  trace::Scope scope("spin");
  uint8_t testing;
  diff::enter_void(testing, "spin", entry(3));
  diff::FinishOnExit finish(testing);
  guest::write32(kData + 0x20, 5);
}

// The native body is empty, so a nonzero word at kData + 0x50 after the call could come only from
// a shadow run that was not undone.
void polls() {
  trace::Scope scope("polls");
  uint8_t testing;
  diff::enter_void(testing, "polls", entry(6));
  diff::FinishOnExit finish(testing);
}

// Called by machine code through kRows, it sends a C++ exception out through the interpreter and
// the caller's unfinished shadow run.
void thrower() {
  trace::Scope scope("thrower");
  uint8_t testing;
  diff::enter_void(testing, "thrower", entry(7));
  diff::FinishOnExit finish(testing);
  if (g_throw == Throw::stop)
    throw StopRun("the window was closed");
  throw game::ExitRequested();
}

// In a tested call the machine code reaches thrower first, so the exception leaves from the enter
// call and the native store of 7 below is not reached.
void calls_thrower() {
  trace::Scope scope("calls_thrower");
  uint8_t testing;
  diff::enter_void(testing, "calls_thrower", entry(4));
  diff::FinishOnExit finish(testing);
  guest::write32(kData + 0x30, 7);
  thrower();
}

// The first four arguments travel in r4 to r7, e and f on the guest stack. The weights 1 to 6
// differ so that swapped arguments change the sum, and storing e shows that a stack argument
// arrived.
int32_t sum6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
  trace::Scope scope("sum6");
  uint8_t testing;
  diff::enter_u32x6(testing, "sum6", entry(5), a, b, c, d, e, f);
  diff::FinishOnExit finish(testing);
  guest::write32(kData + 0x40, static_cast<uint32_t>(e));
  const int32_t r = a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
  if (testing == 1)
    diff::note_result(static_cast<uint32_t>(r), false);
  return r;
}

void ta_block(int32_t x) {
  trace::Scope scope("ta_block");
  uint8_t testing;
  diff::enter_u32(testing, "ta_block", entry(8), x);
  diff::FinishOnExit finish(testing);
  // Fills one 32-byte store queue with x, x + 1 and so on. The flush fault alters the last word
  // alone: for x = 16 it is 0x18 instead of 0x17.
  for (uint32_t i = 0; i < 8; ++i)
    guest::write32(0xE2000000 + 4 * i, static_cast<uint32_t>(x) + i + (i == 7 && g_fault == Fault::flush ? 1 : 0));
  // Sends the queue off, so it has to follow the eight writes; the tester compares what is flushed
  // here.
  hw::prefetch(0xE2000000);
}

uint32_t stack_word3() {
  trace::Scope scope("stack_word3");
  uint8_t testing;
  diff::enter_void(testing, "stack_word3", entry(9));
  diff::FinishOnExit finish(testing);
  // Reads the fourth word above the guest stack pointer without declaring an argument, so the
  // result agrees only if the shadow run sees the same caller's stack.
  const uint32_t r = guest::read32(guest::sp + 12);
  if (testing == 1)
    diff::note_result(r, false);
  return r;
}

// A carried function whose address lies where the console has no memory
// (area 2, the placeholder block): nothing there to compare with.
int32_t placed(int32_t x) {
  trace::Scope scope("placed");
  uint8_t testing;
  // The top byte 0x88 has 0x08 in its low five bits, where main RAM needs 0x0C, so in_ram rejects
  // this address.
  diff::enter_u32(testing, "placed", 0x88240000, x);
  diff::FinishOnExit finish(testing);
  guest::write32(kData + 0x50, static_cast<uint32_t>(x));
  if (testing == 1)
    diff::note_result(static_cast<uint32_t>(x), false);
  return x;
}

// Machine code that calls these addresses reaches the native twins.
const bridge::DispatchRow kRows[] = {
    bridge::carried<entry(2), &store_b>("store_b"),
    bridge::carried<entry(7), &thrower>("thrower"),
};
// Registers the rows when the program starts, before a test runs. Rows are needed for the twins
// that machine code calls, not for those the tests call directly.
const bridge::Registrar kRegistrar("diagnostics tests", kRows);

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

// Formats under round-to-nearest, whatever rounding mode the guest code has left on the host. Text
// beyond 511 characters is cut off.
std::string line(const char* format, auto... values) {
  orvel::sh4::NearestRounding nearest;
  char buf[512];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

// Gives each test a freshly set up tester. The settings are taken from the environment in
// diff::init, so a test that changes a variable must call init again for it to count.
class Diff : public testkit::GuestTest {
protected:
  void SetUp() override {
    // The base set-up goes first, because the blob is loaded into the guest memory it prepares.
    GuestTest::SetUp();
    testkit::blobs::sh4_entries.load();
    guest::sp = kStackTop;
    // These knobs are globals and would otherwise carry a fault from one test into the next.
    g_fault = Fault::none;
    g_first_store.reset();
    g_twin_extra = nullptr;
    setenv("SORVANE_DIFF", "1", 1);
    diff::init();
  }
  void TearDown() override {
    for (const char* v : {"SORVANE_DIFF", "SORVANE_DIFF_VERBOSE", "SORVANE_DIFF_ONLY", "SORVANE_DIFF_FROM",
                          "SORVANE_LOG_CALLS", "SORVANE_WATCH_CALLS", "SORVANE_CALLED"})
      unsetenv(v);
    // Runs after the variables are removed, so the tester drops this test's settings and counts
    // before the guest goes away.
    diff::init();
    GuestTest::TearDown();
  }
};

// Silence on stderr means agreement. Three functions are counted, not four, because store_b ran
// only within the test of calls_b and is listed apart.
TEST_F(Diff, FaithfulTwinsMatchSilently) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(add_store(5, 3), 15);
  EXPECT_EQ(calls_b(4), 0);
  EXPECT_EQ(sum6(1, 2, 3, 4, 5, 6), 91); // the last two arguments on the guest stack
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(guest::read32(kData + 0x10), 5u);
  EXPECT_EQ(guest::read32(kData + 0x40), 5u);
  // Both must be back at zero after a test; otherwise later calls would be taken as part of a run
  // still in progress.
  EXPECT_EQ(diff::g_shadow, 0u);
  EXPECT_EQ(diff::g_testing, 0);
  EXPECT_EQ(report_text(), "diff: 3 functions match the machine code, 0 differ, 0 only inconclusive\n"
                           "  1 not tested: called only inside tested calls: store_b\n");
}

TEST_F(Diff, WrongStorePrintsTheDifferenceBlock) {
  g_fault = Fault::store;
  testing::internal::CaptureStderr();
  add_store(5, 3);
  const std::string expected =
      line("diff: add_store (0x%08x) differs from the machine code at call 1, frame %llu:\n", entry(0),
           static_cast<unsigned long long>(hw::frames())) +
      "    called with r4 00000005 r5 00000003 r6 00000000 r7 00000000 fr4 0 fr5 0 fr6 0 fr7 0\n" +
      // The two denormals' values as %g shows them.
      "    RAM 8c0e0004: machine code 00000002 (2.8026e-45), native 00000003 (4.2039e-45)\n"
      "    1 words differ\n"
      "    the 0 calls are the same\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  EXPECT_EQ(report_text(), "diff: 0 functions match the machine code, 1 differ, 0 only inconclusive\n");
  // A function that differs is not tested again.
  testing::internal::CaptureStderr();
  add_store(5, 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Diff, WrongResultRegister) {
  g_fault = Fault::result;
  testing::internal::CaptureStderr();
  add_store(5, 3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\n    r0: machine code 0000000f, native 00000010\n    1 words differ\n"), std::string::npos)
      << err;
}

// A wrong argument shows twice, as a RAM word and as a differing call, but the call is not added
// to the word count.
TEST_F(Diff, DifferentCallSequence) {
  g_fault = Fault::call;
  testing::internal::CaptureStderr();
  calls_b(4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("    RAM 8c0e0010: machine code 00000005"), std::string::npos) << err;
  EXPECT_NE(err.find("    1 words differ\n"
                     "    the calls differ first at call 0:\n"
                     "      machine code call 0: store_b r4=00000005\n"
                     "      native call 0: store_b r4=00000006\n"),
            std::string::npos)
      << err;
}

TEST_F(Diff, ThirtyWordsPrintTwelveLines) {
  g_fault = Fault::thirty;
  testing::internal::CaptureStderr();
  add_store(5, 3);
  const std::string err = testing::internal::GetCapturedStderr();
  std::size_t lines = 0;
  for (std::size_t p = err.find("    RAM "); p != std::string::npos; p = err.find("    RAM ", p + 1))
    ++lines;
  // The printed lines stop at twelve while the total below still counts the other eighteen words.
  EXPECT_EQ(lines, 12u);
  EXPECT_NE(err.find("    30 words differ\n"), std::string::npos);
}

TEST_F(Diff, DifferentTileAcceleratorFlush) {
  for (Fault f : {Fault::none, Fault::flush}) {
    // A function is tested once by default, so without a new init the second pass would not test
    // ta_block and the fault would go unseen.
    diff::init();
    g_fault = f;
    frame::begin(); // the block lands at the start of the first list
    testing::internal::CaptureStderr();
    ta_block(16);
    const std::string err = testing::internal::GetCapturedStderr();
    if (f == Fault::none) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_NE(err.find("    TA: 1 flushes by the machine code, 1 by the native, the first different #0\n"
                       "      machine code e2000000: 00000010 00000011 00000012 00000013 00000014 00000015 00000016 "
                       "00000017\n"
                       "      native       e2000000: 00000010 00000011 00000012 00000013 00000014 00000015 00000016 "
                       "00000018\n"
                       "    1 words differ\n"),
              std::string::npos)
        << err;
  }
}

TEST_F(Diff, ExceptionThroughATestedBodyClosesItWithoutAVerdict) {
  // The fault is there so that a verdict, if one were wrongly given, would appear as a difference
  // in the report.
  g_fault = Fault::store;
  g_twin_extra = [] { throw StopRun("the frame limit was reached"); };
  EXPECT_THROW(add_store(5, 3), StopRun);
  EXPECT_EQ(diff::g_testing, 0);
  EXPECT_EQ(diff::g_hold, 0);
  EXPECT_EQ(report_text(), "diff: 0 functions match the machine code, 0 differ, 0 only inconclusive\n");
  // The allowance is untouched: the next call is tested and matches.
  g_fault = Fault::none;
  g_twin_extra = nullptr;
  testing::internal::CaptureStderr();
  add_store(5, 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(report_text(), "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n");
}

TEST_F(Diff, ArgumentlessHookPassesTheCallersStackWords) {
  // Twelve bytes above the stack pointer is the word that stack_word3 reads on both sides.
  guest::write32(kStackTop + 12, 0x12345678);
  testing::internal::CaptureStderr();
  EXPECT_EQ(stack_word3(), 0x12345678u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(report_text(), "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n");
}

// The machine code stores a + b at kData and the twin stores native; differs tells whether the
// tester should report the pair.
struct WindowCase {
  uint32_t a, b;
  uint32_t native;
  bool differs;
};

class StackWindow : public Diff, public testing::WithParamInterface<WindowCase> {};

// A mismatch is excused when both words lie in the stack window, which ends at 0x8C00EFFF.
// 0x8C00E000 against 0x8C00D000 passes; 0x8C00F000 is just outside, so it is reported although the
// native word is inside.
TEST_P(StackWindow, PointersIntoTheGuestStackAreNotDifferences) {
  const WindowCase& c = GetParam();
  g_first_store = c.native;
  testing::internal::CaptureStderr();
  add_store(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b));
  EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), c.differs);
}

INSTANTIATE_TEST_SUITE_P(Values, StackWindow,
                         testing::Values(WindowCase{0x8C00D000, 0x1000, 0x8C00D000, false}, // 0x8C00E000 and D000
                                         WindowCase{0x8C00E000, 0x1000, 0x8C00D000, true},  // 0x8C00F000
                                         WindowCase{5, 3, 9, true}));

TEST_F(Diff, DifferenceWhileTouchingRegistersIsOnlyCounted) {
  g_fault = Fault::store;
  // A hardware register read during the native body makes the wrong store inconclusive as proof,
  // so it is named in the report instead of being printed as a block.
  g_twin_extra = [] { hw::read(0xA05F8000, 4); };
  testing::internal::CaptureStderr();
  add_store(5, 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(report_text(), "diff: 0 functions match the machine code, 0 differ, 0 only inconclusive\n"
                           "  differ, but access registers: add_store\n");
}

// Seven inconclusive calls keep the function under test. The eighth retires it, moving it from the
// inconclusive count to the list with a reason.
TEST_F(Diff, InconclusiveTestsGetAReasonOnTheEighth) {
  struct Case {
    void (*twin_extra)();
    const char* reason;
  };
  const Case cases[] = {
      {[] { diff::own_state(); }, "cannot see the port's state that the native answers from"},
      {[] { ++hw::stats().video_events; }, "meets a hardware event at every call"},
  };
  for (const Case& c : cases) {
    // Clears the count of the previous case, which would otherwise leave add_store already
    // retired.
    diff::init();
    g_twin_extra = c.twin_extra;
    for (int i = 0; i < 7; ++i)
      add_store(5, 3);
    EXPECT_EQ(report_text(), "diff: 0 functions match the machine code, 0 differ, 1 only inconclusive\n");
    add_store(5, 3);
    EXPECT_EQ(report_text(), line("diff: 0 functions match the machine code, 0 differ, 0 only inconclusive\n"
                                  "  1 not tested: the machine code %s\n",
                                  c.reason));
  }
}

TEST_F(Diff, RunsThatNeverReturnAreAbandonedAndRestored) {
  struct Case {
    void (*twin)();
    uint32_t touched; // written by the machine code before it loops
  };
  for (const Case& c : {Case{never_returns, kData + 0x20}, Case{polls, kData + 0x50}}) {
    diff::init();
    // The first case leaves its native 5 here, and the second expects 0.
    guest::write32(kData + 0x20, 0);
    // Repeats the call so that the state is checked both after abandoned runs and once the
    // function has been dropped from testing.
    for (int i = 0; i < 4; ++i) {
      c.twin();
      EXPECT_EQ(diff::g_shadow, 0u);
      EXPECT_EQ(diff::g_testing, 0);
      EXPECT_EQ(guest::sp, kStackTop);
    }
    // The machine code's stores are gone; the native body ran untested.
    EXPECT_EQ(guest::read32(kData + 0x24), 0u);
    // The 5 is the native body's own store; polls writes nothing natively, so the cleared word
    // stays 0.
    EXPECT_EQ(guest::read32(kData + 0x20), c.twin == never_returns ? 5u : 0u);
    EXPECT_EQ(guest::read32(kData + 0x50), 0u);
    const std::string text = report_text();
    // Either limit may end the run, so both reasons are accepted.
    EXPECT_TRUE(text.find("  1 not tested: the machine code polls the hardware\n") != std::string::npos ||
                text.find("  1 not tested: the machine code does not return within 0.25 seconds\n") !=
                    std::string::npos)
        << text;
  }
}

TEST_F(Diff, ExceptionsLeavingAShadowRunRestoreTheMachine) {
  for (Throw t : {Throw::stop, Throw::exit}) {
    g_throw = t;
    // A marker in the XF bank, to show that the bank too survives a shadow run cut short.
    cpu::xf[3] = 2.5f;
    const int32_t depth = trace::g_depth;
    bool thrown = false;
    try {
      // There is no init between the passes: the interrupted test must not use up the allowance.
      // If the second call went untested, the native body would store 7 at kData + 0x30 and the
      // check for 0 would fail.
      calls_thrower();
    } catch (const StopRun&) {
      thrown = t == Throw::stop;
    } catch (const game::ExitRequested&) {
      thrown = t == Throw::exit;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(guest::read32(kData + 0x30), 0u); // the machine code's store is undone
    EXPECT_EQ(diff::g_shadow, 0u);
    EXPECT_EQ(diff::g_testing, 0);
    EXPECT_EQ(guest::sp, kStackTop);
    EXPECT_EQ(cpu::xf[3], 2.5f);
    // The exception skips the normal returns, so the trace depth has to be brought back as well.
    EXPECT_EQ(trace::g_depth, depth);
  }
}

TEST_F(Diff, ConfiguredNumberOfTests) {
  // Zero and text that is no number act as 1. 4294967299 is 2^32 + 3: cut to 32 bits it would give
  // 3 tests, so the expected 5 shows that it is capped instead.
  const std::pair<const char*, int> cases[] = {{"0", 1},
                                               {"1", 1},
                                               {"yes", 1},
                                               {"3", 3},
                                               // More than a 32-bit count holds: every call.
                                               {"4294967299", 5}};
  for (const auto& [setting, tests] : cases) {
    setenv("SORVANE_DIFF", setting, 1);
    setenv("SORVANE_DIFF_VERBOSE", "1", 1);
    diff::init();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i)
      add_store(5, 3);
    const std::string err = testing::internal::GetCapturedStderr();
    int runs = 0;
    // The verbose line appears once per shadow run, so counting it gives the number of calls
    // tested.
    for (std::size_t p = err.find("shadow of add_store took"); p != std::string::npos;
         p = err.find("shadow of add_store took", p + 1))
      ++runs;
    EXPECT_EQ(runs, tests) << setting;
  }
}

TEST_F(Diff, OnlyListLimitsTheTestedFunctions) {
  // Names entry(1), calls_b, and entry(5), sum6, with a space after the comma that the list must
  // accept. add_store is entry(0), so its fault goes unreported.
  setenv("SORVANE_DIFF_ONLY", "0x8C0D0010, 0x8C0D0050", 1);
  diff::init();
  g_fault = Fault::store;
  testing::internal::CaptureStderr();
  add_store(5, 3); // differs, but is not tested
  calls_b(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // store_b, met inside calls_b, is not in the list either.
  EXPECT_EQ(report_text(), "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n");
}

TEST_F(Diff, AFunctionOutsideMainRamIsNotCompared) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(placed(7), 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(guest::read32(kData + 0x50), 7u);
  EXPECT_EQ(diff::g_shadow, 0u);
  EXPECT_EQ(report_text(), "diff: 0 functions match the machine code, 0 differ, 0 only inconclusive\n");
}

TEST_F(Diff, NoTestBeforeTheFirstFrame) {
  g_fault = Fault::store;
  const unsigned long long now = hw::frames();
  // The starting frame is inclusive: a setting one past the current frame holds testing back, the
  // current frame itself allows it.
  for (const auto& [from, tested] : {std::pair{now + 1, false}, std::pair{now, true}}) {
    setenv("SORVANE_DIFF_FROM", std::to_string(from).c_str(), 1);
    diff::init();
    testing::internal::CaptureStderr();
    add_store(5, 3);
    EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), tested) << from;
  }
}

} // namespace
