// The entry hooks: the words each argument kind becomes, the instance names,
// and the diagnostics that work without testing (argument log, first-call
// watch, called-function list).
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

#include "diagnostics/diff.h"
#include "diagnostics/hooks.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace {

using diff::Enter;
using diff::Kind;
using diff::Word;

// The names spell their kind lists; runs of three or more are written with x.
static_assert(std::is_same_v<decltype(diff::enter_void), const Enter<>>);
static_assert(std::is_same_v<decltype(diff::enter_u32_u32), const Enter<Kind::u32, Kind::u32>>);
static_assert(
    std::is_same_v<decltype(diff::enter_u32x4_f32x4), const Enter<Kind::u32, Kind::u32, Kind::u32, Kind::u32, Kind::f32,
                                                                  Kind::f32, Kind::f32, Kind::f32>>);
// A run of three spelled out is refused, because its one accepted spelling is u32x3.
static_assert(!diff::detail::canonical("u32_u32_u32", diff::detail::parse("u32_u32_u32")));
// The x form starts at three, so a run of two has to be spelled out as u32_u32.
static_assert(!diff::detail::parse("u32x2").ok);
static_assert(!diff::detail::parse("f64").ok);

// Builds the words of the arguments under the kinds K. The arguments go in as a tuple of pointers,
// so Builder sees each one in its own type. Only the n words it reports are returned, so the
// comparisons below check the number of words as well as their values.
template <Kind... K, class... A> std::vector<Word> words(const A&... args) {
  const std::tuple<const A*...> refs{&args...};
  Word out[diff::kMaxWords];
  const int n = diff::detail::Builder<diff::detail::KindList<K...>, A...>::build(&refs, out);
  return {out, out + n};
}

// The settings are environment variables that take effect in diff::init(), so each test sets its
// variable first and then calls init.
class Hooks : public testkit::GuestTest {
protected:
  // The variables have to go before init runs, or it would take the same lists up again and the
  // next test would start with them.
  void TearDown() override {
    for (const char* v : {"SORVANE_LOG_CALLS", "SORVANE_WATCH_CALLS", "SORVANE_CALLED"})
      unsetenv(v);
    diff::init();
    GuestTest::TearDown();
  }
};

TEST_F(Hooks, ArgumentKindsBecomeTheirWords) {
  EXPECT_EQ((words<Kind::u32>(gptr<void>(0x8C001234))), (std::vector<Word>{{0x8C001234, 0, 0}}));
  // A negative value keeps its two's complement bits: -2 becomes 0xFFFFFFFE.
  EXPECT_EQ((words<Kind::u32>(int32_t{-2})), (std::vector<Word>{{0xFFFFFFFE, 0, 0}}));
  EXPECT_EQ((words<Kind::u32>(raw_word<int, float>(0x3F800000))), (std::vector<Word>{{0x3F800000, 0, 0}}));
  // A float travels as its bit pattern, 0x3F800000 for 1.0, and the second field of the word marks
  // it as a float.
  EXPECT_EQ((words<Kind::f32>(1.0f)), (std::vector<Word>{{0x3F800000, 1, 0}}));
  // Narrow kinds are widened to a full word by their sign: the same byte 0xFF gives 0xFFFFFFFF as
  // s8 and 0x000000FF as u8.
  EXPECT_EQ((words<Kind::s8, Kind::u8>(static_cast<signed char>(-1), static_cast<unsigned char>(255))),
            (std::vector<Word>{{0xFFFFFFFF, 0, 0}, {0x000000FF, 0, 0}}));
  // The console's char is signed whatever the host's is: the kind decides.
  EXPECT_EQ((words<Kind::s8>(static_cast<char>(0x80))), (std::vector<Word>{{0xFFFFFF80, 0, 0}}));
  EXPECT_EQ((words<Kind::s16, Kind::u16>(int16_t{-2}, uint16_t{0xFFFE})),
            (std::vector<Word>{{0xFFFFFFFE, 0, 0}, {0x0000FFFE, 0, 0}}));
  // A 64-bit value takes two words, the low half first, and the third field is set on the first
  // word of the pair.
  EXPECT_EQ((words<Kind::u64>(uint64_t{0x1122334455667788})),
            (std::vector<Word>{{0x55667788, 0, 1}, {0x11223344, 0, 0}}));
  // A host pointer into guest RAM is turned back into its guest address: offset 0x1000 becomes
  // 0x8C001000.
  const uint8_t* host = guest::ram + 0x1000;
  EXPECT_EQ((words<Kind::ptr>(host)), (std::vector<Word>{{0x8C001000, 0, 0}}));
  // The deduced instance is the named one.
  static_assert(std::is_same_v<decltype(Enter<diff::detail::kind_of<char>(), diff::detail::kind_of<uint64_t>(),
                                              diff::detail::kind_of<const uint8_t*>()>{}),
                               Enter<Kind::s8, Kind::u64, Kind::ptr>>);
}

// The list holds twenty addresses four bytes apart, written in decimal. The first sixteen are
// kept, so index 15 is logged and index 16 is not.
TEST_F(Hooks, ArgumentLogWithoutTesting) {
  std::string list;
  for (int i = 0; i < 20; ++i)
    list.append(i ? "," : "").append(std::to_string(0x8C020000 + 4 * i));
  setenv("SORVANE_LOG_CALLS", list.c_str(), 1);
  diff::init();
  // Starts at a value other than 0, so the last check proves that the hook wrote it.
  uint8_t out = 7;
  testing::internal::CaptureStderr();
  diff::enter_u32_f32(out, "logged", 0x8C020000 + 4 * 15, 0x8C001234u, 2.5f);
  diff::enter_u32_f32(out, "not logged", 0x8C020000 + 4 * 16, 0x8C001234u, 2.5f);
  const std::string err = testing::internal::GetCapturedStderr();
  char expected[200];
  // The line shows four integer and four float registers whatever the hook's kinds are; those
  // without an argument print as zero.
  std::snprintf(
      expected, sizeof expected,
      "call logged at frame %llu: r4 8c001234 r5 00000000 r6 00000000 r7 00000000 fr4 2.5 fr5 0 fr6 0 fr7 0\n",
      static_cast<unsigned long long>(hw::frames()));
  EXPECT_EQ(err, expected);
  EXPECT_EQ(out, 0);
}

TEST_F(Hooks, FirstCallWatch) {
  // The list mixes hexadecimal with decimal and spaces with commas, so both number forms and both
  // separators are covered.
  std::string list = "0x8C020000 0x8C020000";
  for (int i = 1; i < 17; ++i)
    list.append(",").append(std::to_string(0x8C020000 + 4 * i));
  setenv("SORVANE_WATCH_CALLS", list.c_str(), 1);
  diff::init();
  EXPECT_EQ(diff::g_watch_count, 16u); // the duplicate once, the seventeenth distinct address not at all
  // A watched address that has not been called yet answers -1.
  EXPECT_EQ(diff::first_call(0x8C020000), -1);
  uint8_t out;
  testing::internal::CaptureStderr();
  // The second round must add no output, since only the first call of a watched address is
  // reported.
  for (int i = 0; i < 2; ++i) {
    diff::enter_void(out, "watched", 0x8C020000);
    diff::enter_void(out, "beyond", 0x8C020000 + 4 * 16);
  }
  char expected[100];
  std::snprintf(expected, sizeof expected, "first call of 0x8c020000 at frame %llu\n",
                static_cast<unsigned long long>(hw::frames()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  EXPECT_EQ(diff::first_call(0x8C020000), static_cast<int64_t>(hw::frames()));
  // An address that found no room in the list still answers -1 after its calls.
  EXPECT_EQ(diff::first_call(0x8C020000 + 4 * 16), -1);
}

// The file is ordered by address and not by call: the function at 8c020000 is called last but
// comes first. Each line ends with the number of calls.
TEST_F(Hooks, CalledFunctionList) {
  const std::string path = testkit::temp_folder("called").string() + "/called.txt";
  setenv("SORVANE_CALLED", path.c_str(), 1);
  diff::init();
  uint8_t out;
  for (int i = 0; i < 3; ++i)
    diff::enter_u8(out, "second", 0x8C030000, uint8_t{1});
  diff::enter_void(out, "first", 0x8C020000);
  diff::write_called();
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const unsigned long long frame = hw::frames();
  char expected[200];
  std::snprintf(expected, sizeof expected, "8c020000 first %llu 1\n8c030000 second %llu 3\n", frame, frame);
  EXPECT_EQ(text, expected);

  // The earlier path is now a regular file, so nothing can be created beneath it and opening
  // fails.
  setenv("SORVANE_CALLED", (path + "/no/such/folder").c_str(), 1);
  diff::init();
  testing::internal::CaptureStderr();
  diff::write_called();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SORVANE_CALLED: cannot write " + path + "/no/such/folder\n");
}

} // namespace
