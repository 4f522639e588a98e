/*
 * Opens trace scopes under chosen names and compares what the trace then prints, dumps or answers.
 * A scope adds its name to the ring and the stack when it is constructed and leaves the stack when
 * it is destroyed, so the braces in the tests decide what counts as active. Counting and the
 * pointer watch follow environment variables, which take effect only when trace::init runs, so a
 * test sets the variable, calls init and then opens its scopes. The trace is global state, which
 * the fixture resets around each test.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "diagnostics/diff.h"
#include "diagnostics/tester.h"
#include "diagnostics/trace.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"
#include "testkit/printed.h"

namespace {

// Gives fn a temporary stream with the limit n and returns what it wrote there.
std::string printed(void (*fn)(std::FILE*, std::size_t), std::size_t n) {
  return testkit::printed([&](std::FILE* f) { fn(f, n); });
}

// print_stack takes no limit, so the count passed on is ignored.
std::string stack_text() {
  return printed([](std::FILE* f, std::size_t) { trace::print_stack(f); }, 0);
}

// A file that cannot be opened gives an empty list, which the callers' comparisons then reject.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Each test starts from a trace that has seen nothing, as at program start.
class Trace : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    trace::g_entries = 0;
    trace::g_depth = 0;
  }
  // The variables are removed before init, which turns the watch and the counting off. init leaves
  // the ring and the stack alone, so their counters are reset separately.
  void TearDown() override {
    unsetenv("SORVANE_WATCH_POINTERS");
    unsetenv("SORVANE_COUNT_FILE");
    trace::init();
    trace::g_entries = 0;
    trace::g_depth = 0;
    GuestTest::TearDown();
  }
};

TEST_F(Trace, NothingEnteredYet) {
  EXPECT_STREQ(trace::current(), "?");
  EXPECT_STREQ(trace::innermost(), "(none)");
  EXPECT_EQ(printed(trace::print, 60), "last 0 of 0 functions entered:\n");
  EXPECT_EQ(stack_text(), "functions active now, outermost first:\n");
}

TEST_F(Trace, NestedScopesFeedRingAndStack) {
  {
    trace::Scope a("outer");
    {
      trace::Scope b("middle");
      { trace::Scope c("inner"); }
      // The last function entered has already returned; the innermost has not.
      EXPECT_STREQ(trace::current(), "inner");
      EXPECT_STREQ(trace::innermost(), "middle");
      EXPECT_EQ(stack_text(), "functions active now, outermost first:\n  outer\n   middle\n");
    }
    trace::Scope d("second");
  }
  EXPECT_EQ(trace::g_depth, 0);
  // Entries keep the indent of their own depth although the outermost one is cut off: two spaces
  // plus one for each level, so middle at depth 1 has three.
  EXPECT_EQ(printed(trace::print, 3), "last 3 of 4 functions entered:\n   middle\n    inner\n   second\n");
}

// Unwinding runs the destructors of both scopes, which brings the depth back to 0.
TEST_F(Trace, ExceptionLeavesEveryScope) {
  try {
    trace::Scope a("a");
    trace::Scope b("b");
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(trace::g_depth, 0);
  EXPECT_STREQ(trace::innermost(), "(none)");
}

TEST_F(Trace, DeepNestingIndentsAtMostFortyAndStoresAtMost4096) {
  // The scopes are on the heap because a loop cannot keep automatic ones open from one round to
  // the next.
  std::vector<trace::Scope*> open;
  for (int i = 0; i < 4100; ++i)
    open.push_back(new trace::Scope(i == 45 ? "deep" : i == 4095 ? "last stored" : "f"));
  // Depth is 4100 here but only the outermost 4096 names are stored, so the answer is the one with
  // index 4095.
  EXPECT_STREQ(trace::innermost(), "last stored");
  // The last 4055 of 4100 entries begin at index 45, the scope named deep. Its indent is 2 plus
  // the cap of 40, not 2 plus 45.
  const std::string ring = printed(trace::print, 4055);
  EXPECT_NE(ring.find("\n" + std::string(42, ' ') + "deep\n"), std::string::npos);
  const std::string stack = stack_text();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), '\n'), 1 + 4096);
  // Closed from the innermost outwards, as nested automatic scopes would be.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    delete *it;
  EXPECT_EQ(trace::g_depth, 0);
}

TEST_F(Trace, DumpWritesTheLast65536Entries) {
  // The ring keeps pointers to the names, so the strings have to outlive it. All are made before
  // the first scope opens, because growth of the vector can move their characters.
  static std::vector<std::string> names;
  for (int i = static_cast<int>(names.size()); i < 70000; ++i)
    names.push_back(std::string("e").append(std::to_string(i)));
  for (const std::string& n : names)
    trace::Scope s(n.c_str());
  const std::string dir = testkit::temp_folder("trace").string();
  const std::string path = dir + "/trace.txt";
  trace::dump(path.c_str());
  const std::vector<std::string> lines = lines_of(path);
  ASSERT_EQ(lines.size(), 65536u);
  // 70000 entries less the 65536 kept leaves e4464 as the oldest. Each scope closes before the
  // next opens, so the depth is always 0.
  EXPECT_EQ(lines.front(), "0 e4464");
  EXPECT_EQ(lines.back(), "0 e69999");
  trace::dump((dir + "/missing/trace.txt").c_str()); // cannot be opened: nothing happens
}

TEST_F(Trace, CountsKeyOnTheNameObject) {
  // Only the presence of the variable turns counting on; the file is written by the explicit
  // dump_counts call below.
  setenv("SORVANE_COUNT_FILE", "x", 1);
  trace::init();
  trace::counts().clear();
  // Two arrays are certain to have different addresses, while equal string literals may be merged
  // into one.
  static const char first[] = "same";
  static const char second[] = "same";
  for (int i = 0; i < 3; ++i)
    trace::Scope s(first);
  { trace::Scope s(second); }
  const std::string path = testkit::temp_folder("counts").string() + "/counts.txt";
  trace::dump_counts(path.c_str());
  std::vector<std::string> lines = lines_of(path);
  // The map is ordered by address, which is not fixed for these arrays, so the lines are sorted
  // before the comparison.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"same 1", "same 3"}));
  trace::counts().clear();
}

struct WatchCase {
  const char* setting;
  uint32_t changed_word; // index of the word that stops holding a pointer
  bool reported;
};

class PointerWatch : public Trace, public testing::WithParamInterface<WatchCase> {};

TEST_P(PointerWatch, ReportsOnlyWatchedWords) {
  const WatchCase& c = GetParam();
  setenv("SORVANE_WATCH_POINTERS", c.setting, 1);
  trace::init();
  // A change is found against the value seen last, so one scope has to see the pointer before it
  // is cleared.
  guest::write32(0x8C001000 + 4 * c.changed_word, 0x8C123456);
  { trace::Scope s("before"); }
  guest::write32(0x8C001000 + 4 * c.changed_word, 0);
  testing::internal::CaptureStderr();
  { trace::Scope s("culprit"); }
  const std::string err = testing::internal::GetCapturedStderr();
  if (c.reported) {
    char line[128];
    std::snprintf(line, sizeof line, "watch: %08x went from 8c123456 to 00000000 on entering culprit\n",
                  0x8C001000 + 4 * c.changed_word);
    EXPECT_EQ(err.substr(0, err.find('\n') + 1), line);
    // The list still has only one entry, because the watch runs before culprit itself is recorded.
    EXPECT_NE(err.find("last 1 of 1 functions entered:\n"), std::string::npos);
  } else {
    EXPECT_EQ(err, "");
  }
}

// Without a count one word is watched. A count of 100 is cut to 64, so index 63 is reported and 64
// is not; a count of 0 watches nothing. The decimal base equals 0x8C001000.
INSTANTIATE_TEST_SUITE_P(Settings, PointerWatch,
                         testing::Values(WatchCase{"0x8C001000", 0, true}, WatchCase{"0x8C001000", 1, false},
                                         WatchCase{"0x8C001000,100", 63, true}, WatchCase{"0x8C001000,100", 64, false},
                                         WatchCase{"0x8C001000,0", 0, false}, WatchCase{"2348814336,2", 1, true}));

TEST_F(Trace, WatchReportsOnceAndIgnoresPointerToPointer) {
  setenv("SORVANE_WATCH_POINTERS", "0x8C001000,3", 1);
  trace::init();
  guest::write32(0x8C001000, 0x8C123456);
  guest::write32(0x8C001004, 0x8C123456);
  guest::write32(0x8C001008, 0x8C123456);
  { trace::Scope s("seen"); }
  testing::internal::CaptureStderr();
  guest::write32(0x8C001008, 0xE0000010); // still a pointer: the store-queue window
  { trace::Scope s("a"); }
  {
    trace::Scope s("leaver");
    guest::write32(0x8C001004, 0x12345678);
  }
  // This word loses its pointer too, but the watch has already made its one report.
  guest::write32(0x8C001000, 0);
  { trace::Scope s("b"); }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.substr(0, err.find('\n') + 1), "watch: 8c001004 went from 8c123456 to 12345678 after leaving leaver\n");
  EXPECT_EQ(err.find("watch:", 1), std::string::npos);
}

// A watched word outside main RAM is read through the device path, which
// abandons a shadow run that has polled too long by throwing. The scope that
// the abandonment unwinds reads the word again on leaving: that must not end
// the program, and the run is still abandoned.
TEST_F(Trace, WatchOfADeviceWordInAnAbandonedShadowRun) {
  setenv("SORVANE_DIFF", "1", 1);
  diff::init();
  setenv("SORVANE_WATCH_POINTERS", "0xA05F8000", 1);
  trace::init();
  diff::g_shadow = 1;
  diff::detail::tester().shadow_accesses = 99999; // entering makes the 100,000th access
  const char* reason = nullptr;
  try {
    trace::Scope s("poller");
    // The throw has to come from inside the scope: had the constructor thrown, the destructor
    // would not run and the read on leaving would go untested.
    diff::count_access();
  } catch (const diff::Abort& a) {
    reason = a.reason;
  }
  diff::g_shadow = 0;
  unsetenv("SORVANE_DIFF");
  diff::init();
  EXPECT_STREQ(reason, "polls the hardware");
  EXPECT_EQ(trace::g_depth, 0);
}

} // namespace
