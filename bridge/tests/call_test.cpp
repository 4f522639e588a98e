// Calls by guest address: routing, argument placement, generated wrappers and
// the dispatch table, indirect calls, interpreter stubs and the memory-access
// instances.
#include <bit>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "bridge/guest_access.h"
#include "bridge/indirect.h"
#include "bridge/interpreter.h"
#include "bridge/stubs.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/guest_fixture.h"

namespace {

using testkit::GuestTest;

// What the host functions below received.
struct Seen {
  // Zero-filled slots double as evidence: a host function that assigns the whole struct clears the
  // words it didn't receive, so leftovers from an earlier call can't satisfy an expectation.
  uint32_t words[16];
  float floats[16];
  int calls;
} seen;

// Integers and floats land in separate arrays by kind, so the third parameter c is words[1] and
// the fourth, d, is floats[1].
int mixed(int a, float b, int c, float d) {
  // The right-hand side is built completely before the assignment, so seen.calls + 1 still reads
  // the old count even though the whole struct is replaced.
  seen = {{static_cast<uint32_t>(a), static_cast<uint32_t>(c)}, {b, d}, seen.calls + 1};
  return a + c;
}
// The differing weights make the sum depend on order as well as content: swapping two unequal
// arguments changes the result, which a plain sum would hide.
int six(int a, int b, int c, int d, int e, int f) { return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f; }
int narrow(char a, unsigned char b, short c, unsigned short d) {
  // Going through int first makes a negative char fill the upper 24 bits. The test's 0xFFFFFFFF
  // for input 0xFF therefore relies on plain char being signed on the host.
  seen.words[0] = static_cast<uint32_t>(static_cast<int>(a));
  seen.words[1] = b;
  // Same route as for the char: a short of -32768 becomes 0xFFFF8000 rather than 0x00008000.
  seen.words[2] = static_cast<uint32_t>(static_cast<int>(c));
  seen.words[3] = d;
  return 0;
}
int minus_one() { return -1; }
float one() { return 1.0f; }
// Two different words, so the result test can tell which one went to which half of each register
// pair.
bridge::BothRegisters both() { return {0x11111111, 0x3F800000}; }
unsigned long long wide() { return 0x1122334455667788ull; }
// The factor 100 lifts the ninth argument, the one that no longer fits the eight float registers,
// out of the sum of the others. With 1 to 9 the result is 36 + 900 = 936.
float nine(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  return a + b + c + d + e + f + g + h + i * 100.0f;
}
int r12_reader(int r12) { return r12; }
// Has no result, which gives the packing test its case where both halves of CallResult must be
// zero.
void eight(int a, int b, int c, int d, float e, float f, float g, float h) {
  seen = {{static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c), static_cast<uint32_t>(d)},
          {e, f, g, h},
          seen.calls + 1};
}

// These addresses lie above the image_end that SetUp sets (0x8C0D8000), so they can't coincide
// with code inside the image. They are 0x20 apart, which leaves addresses between rows, such as
// 0x8C0E0004, for the tests that need a gap.
constexpr uint32_t kMixed = 0x8C0E0000, kSix = 0x8C0E0020, kNarrow = 0x8C0E0040, kMinusOne = 0x8C0E0060,
                   kOne = 0x8C0E0080, kBoth = 0x8C0E00A0, kWide = 0x8C0E00C0, kNine = 0x8C0E00E0, kEight = 0x8C0E0100;
// ch1BossMotion's address: its only parameter is register-coded (r12).
constexpr uint32_t kCh1BossMotion = 0x8C091180;

// The last row has the lowest address, so the order here is not the order of the dispatch table;
// the DispatchTable tests check that the combined table is ascending.
const bridge::DispatchRow kRows[] = {
    bridge::carried<kMixed, &mixed>("mixed"),    bridge::carried<kSix, &six>("six"),
    bridge::carried<kNarrow, &narrow>("narrow"), bridge::carried<kMinusOne, &minus_one>("minus_one"),
    bridge::carried<kOne, &one>("one"),          bridge::carried<kBoth, &both>("both"),
    bridge::carried<kWide, &wide>("wide"),       bridge::carried<kNine, &nine>("nine"),
    bridge::carried<kEight, &eight>("eight"),    bridge::carried<kCh1BossMotion, &r12_reader>("ch1BossMotion"),
};
// Registers the rows during static initialization, before a test runs. It has to stay below kRows,
// since objects in one source file are initialized in the order they are written.
const bridge::Registrar kRegistrar("call tests", kRows);

// Clears the complete structure, counts and masks included, so a slot that placement doesn't touch
// reads as zero and the tests can check for that.
CallArgs zero_args() {
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  return a;
}

// The second field marks a float and the third marks the low word of a 64-bit value, whose high
// word must follow as the next entry. Both are 0 for a plain integer word.
ArgWord word(uint32_t v) { return {v, 0, 0}; }
// Passes the bit pattern, not the converted number: 2.0f travels as 0x40000000. The 1 sends it to
// the float registers.
ArgWord fword(float f) { return {std::bit_cast<uint32_t>(f), 1, 0}; }

// Runs the real placement for the address, so the same words can end up in different slots
// depending on whether that address has its own argument layout.
CallArgs placed(uint32_t address, std::vector<ArgWord> words) {
  CallArgs a = zero_args();
  guest::place(address, words.data(), static_cast<int>(words.size()), a);
  return a;
}

// Puts Renesas-order instruction words at an address.
void code(uint32_t address, std::vector<uint16_t> words) {
  // SH-4 instructions are 16 bits wide, hence the step of two bytes per word.
  for (std::size_t i = 0; i < words.size(); ++i)
    guest::write16(address + 2 * static_cast<uint32_t>(i), words[i]);
}
// On the SH-4 the instruction after rts still executes before the return takes effect. The nop
// fills that slot; without it, whatever follows in memory would run as part of the function.
constexpr uint16_t kRts = 0x000B, kNop = 0x0009;

class CallTest : public GuestTest {
protected:
  void SetUp() override {
    // The base fixture goes first, so the values set below are the ones in force when the test
    // body starts.
    GuestTest::SetUp();
    guest::sp = 0x8C00F000;
    // Separates the two kinds of address used here: 0x8C0D0000 is inside the image and may run as
    // machine code, while 0x8C0E0000 and up is outside it and reachable through registered rows.
    guest::image_end = 0x8C0D8000;
    // Resets the call count too, so counts such as seen.calls == 3 hold regardless of which tests
    // ran before.
    seen = {};
  }
};

TEST(DispatchTable, RegisteredRowsAreSortedUniqueAndWrapped) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  const auto t = bridge::dispatch_table();
  // Starts at 1 because each row is compared with its predecessor. The strict comparison rules out
  // duplicates as well as wrong order.
  for (std::size_t i = 1; i < t.size(); ++i)
    EXPECT_LT(t[i - 1].address, t[i].address);
}

TEST(DispatchTable, CheckRejectsDuplicatesMissingWrappersAndUncachedAddresses) {
  // A separate list, not the registered table, so the bad rows never become callable. One list
  // holds three kinds of problem, and the checks below require them all in a single returned text.
  const std::vector<bridge::DispatchRow> rows = {
      {0x8C0E0000, "first", &bridge::wrapper<kOne, &one>},
      {0x8C0E0000, "second", &bridge::wrapper<kOne, &one>},
      {0x8C0E0010, "bare", nullptr},
      {0xAC0E0020, "uncached", &bridge::wrapper<kOne, &one>},
  };
  const std::string problems = bridge::check_dispatch_rows(rows);
  EXPECT_NE(problems.find("0x8c0e0000 registered twice: first and second"), std::string::npos) << problems;
  EXPECT_NE(problems.find("0x8c0e0010 bare has no wrapper"), std::string::npos) << problems;
  EXPECT_NE(problems.find("0xac0e0020 uncached is not a cached (P1) address"), std::string::npos) << problems;
}

// Lookup in these tables is by binary search, as in bridge::contains, so an entry out of order
// could be missed even though it is present.
TEST(DispatchTable, ArgumentLayoutsAreSortedAndFit) {
  for (std::size_t i = 0; i < bridge::kArgLayoutCount; ++i) {
    EXPECT_LE(bridge::kArgLayouts[i].code_count, static_cast<uint32_t>(bridge::kMaxLayoutCodes));
    if (i > 0) {
      EXPECT_LT(bridge::kArgLayouts[i - 1].address, bridge::kArgLayouts[i].address);
    }
  }
  // Pins the number of layouts; adding or removing one means changing this number too.
  EXPECT_EQ(bridge::kArgLayoutCount, 61u);
  for (std::size_t i = 1; i < bridge::kInterpretedCount; ++i)
    EXPECT_LT(bridge::kInterpreted[i - 1], bridge::kInterpreted[i]);
  for (std::size_t i = 1; i < bridge::kNativeOnlyCount; ++i)
    EXPECT_LT(bridge::kNativeOnly[i - 1], bridge::kNativeOnly[i]);
  // An address can't be in both lists: kInterpreted names code that runs on the interpreter, and
  // this loop requires that no native-only address is found there.
  for (std::size_t i = 0; i < bridge::kNativeOnlyCount; ++i)
    EXPECT_FALSE(bridge::contains(bridge::kInterpreted, bridge::kInterpretedCount, bridge::kNativeOnly[i]));
}

TEST_F(CallTest, EveryAliasOfAnAddressReachesTheSameWrapper) {
  // The cached, uncached and physical forms of one address differ only in their top bits. Each
  // call returns 1 + 3 = 4, and the three calls together must raise seen.calls to 3.
  for (uint32_t address : {0x8C0E0000u, 0xAC0E0000u, 0x0C0E0000u}) {
    const CallArgs a = placed(address, {word(1), fword(2.0f), word(3), fword(4.0f)});
    EXPECT_EQ(guest::call(address, a).r0(), 4u) << std::hex << address;
  }
  EXPECT_EQ(seen.calls, 3);
  EXPECT_EQ(seen.floats[0], 2.0f);
  EXPECT_EQ(seen.floats[1], 4.0f);
  EXPECT_EQ(seen.words[1], 3u);
}

// Being native doesn't imply that a direct call does something: an address in the range yields a
// zero result and its own message, while the first byte past the range takes the missing-function
// path with another message.
TEST_F(CallTest, BootRomStubRangeIsNativeAndEndsAtItsLastByte) {
  EXPECT_TRUE(guest::native(0xA0000B00));
  EXPECT_TRUE(guest::native(0xA0000B1F));
  EXPECT_FALSE(guest::native(0xA0000B20));
  EXPECT_TRUE(guest::native(kMixed));
  EXPECT_FALSE(guest::native(0x8C0E0004)); // between rows

  testing::internal::CaptureStderr();
  EXPECT_EQ(guest::call(0xA0000B1F, zero_args()), (CallResult{0, 0}));
  EXPECT_EQ(guest::call(0xA0000B20, zero_args()), (CallResult{0, 0}));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("boot ROM vector 0xa0000b1f called directly"), std::string::npos) << err;
  EXPECT_NE(err.find("call to 0xa0000b20: no function there"), std::string::npos) << err;
}

TEST_F(CallTest, MissingFunctionsAreCountedReportedOnceAndNeverFatal) {
  // Address 0: nothing to run.
  testing::internal::CaptureStderr();
  // Three calls to the same address must give three zero results but one message; the count shows
  // up later in the report.
  for (int i = 0; i < 3; ++i) {
    CallArgs a = zero_args();
    a.int_words[0] = 0x11;
    EXPECT_EQ(guest::call(0, a), (CallResult{0, 0}));
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("call to 0x00000000: no function there (args 00000011 00000000 00000000 00000000)"),
            std::string::npos)
      << err;
  // Searches again from one character past the first hit, so this fails if the message was printed
  // a second time.
  EXPECT_EQ(err.find("no function there", err.find("no function there") + 1), std::string::npos) << err;

  // Inside the image between functions: its machine code runs, every time.
  code(0x8C0D0000, {0xE007 /* mov #7,r0 */, kRts, kNop});
  testing::internal::CaptureStderr();
  // The first and third calls use one form of the address, the second its uncached alias. Both
  // forms run the same code in memory, but messages and counts are kept by the address as it was
  // called, which gives 2 and 1 in the report.
  EXPECT_EQ(guest::call(0x8C0D0000, zero_args()).r0(), 7u);
  EXPECT_EQ(guest::call(0xAC0D0000, zero_args()).r0(), 7u);
  EXPECT_EQ(guest::call(0x8C0D0000, zero_args()).r0(), 7u);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("call to 0x8c0d0000: no C++ function, its machine code runs on the interpreter"),
            std::string::npos);
  EXPECT_NE(err.find("call to 0xac0d0000: no C++ function"), std::string::npos);
  EXPECT_EQ(err.find("0x8c0d0000", err.find("0x8c0d0000") + 1), std::string::npos) << err;

  std::FILE* f = std::tmpfile();
  guest::report_missing_calls(f);
  // A stream opened for update needs repositioning between writing and reading, and the read has
  // to begin at the start of the report.
  std::rewind(f);
  std::string report(4096, '\0');
  // fread returns the number of bytes it got, so the string shrinks from 4096 to the real length
  // of the report.
  report.resize(std::fread(report.data(), 1, report.size(), f));
  std::fclose(f);
  const auto zero = report.find("  missing function 0x00000000 called 3 times\n");
  const auto p1 = report.find("  missing function 0x8c0d0000 called 2 times\n");
  const auto p2 = report.find("  missing function 0xac0d0000 called 1 times\n");
  // The asserts come before the order checks because npos is the largest position value, and
  // comparing it would say nothing about the order. The report lists addresses in ascending order.
  ASSERT_NE(zero, std::string::npos) << report;
  ASSERT_NE(p1, std::string::npos) << report;
  ASSERT_NE(p2, std::string::npos) << report;
  EXPECT_LT(zero, p1);
  EXPECT_LT(p1, p2);
}

TEST_F(CallTest, InterpretedAddressInAnotherFormGoesThroughItsStubWrapper) {
  // njStopDisplay exists only as machine code.
  code(0x8C01124C, {0xE02A /* mov #42,r0 */, kRts, kNop});
  // The interpreted list holds the cached form, so that form counts as interpreted and the
  // uncached alias counts as native through the stub's wrapper. The three ways in must still agree
  // on 42, the 0x2A in the mov instruction.
  EXPECT_TRUE(sh4::interpreted(0x8C01124C));
  EXPECT_FALSE(sh4::interpreted(0xAC01124C));
  EXPECT_FALSE(guest::native(0x8C01124C));
  EXPECT_TRUE(guest::native(0xAC01124C));
  EXPECT_EQ(guest::call(0x8C01124C, zero_args()).r0(), 42u);
  EXPECT_EQ(guest::call(0xAC01124C, zero_args()).r0(), 42u);
  EXPECT_EQ(game::njStopDisplay().r0(), 42u);
}

TEST_F(CallTest, OrdinaryPlacementFillsRegistersThenTheStack) {
  // Integer and float slots are counted independently: the third argument takes int_words[1], not
  // [2], because the float before it used no integer register.
  CallArgs a = placed(kMixed, {word(1), fword(2.0f), word(3), fword(4.0f)});
  EXPECT_EQ(a.int_words[0], 1u);
  EXPECT_EQ(a.int_words[1], 3u);
  EXPECT_EQ(a.float_words[0], std::bit_cast<uint32_t>(2.0f));
  EXPECT_EQ(a.float_words[1], std::bit_cast<uint32_t>(4.0f));
  EXPECT_EQ(a.int_count, 2);
  EXPECT_EQ(a.float_count, 2);
  EXPECT_EQ(a.stack_count, 0);

  std::vector<ArgWord> many;
  for (uint32_t i = 0; i < 22; ++i)
    many.push_back(word(100 + i));
  // Of 22 words, 100 to 103 go to registers and 104 to 119 fill the sixteen stack slots. The last
  // two find no slot, and stack_count stays at 16.
  a = placed(0x8C0E1000, many);
  EXPECT_EQ(a.int_words[3], 103u);
  EXPECT_EQ(a.stack_words[0], 104u);
  EXPECT_EQ(a.stack_words[15], 119u);
  EXPECT_EQ(a.stack_count, 16);
  EXPECT_EQ(a.int_count, 4);
}

TEST_F(CallTest, WrappersReadParametersWherePlacementPutsThem) {
  // Words five and six overflow the four integer registers onto the stack, so the correct sum of
  // 91 shows that the wrapper reads the stack where placement wrote it.
  CallArgs a = placed(kSix, {word(1), word(2), word(3), word(4), word(5), word(6)});
  EXPECT_EQ(a.stack_count, 2);
  EXPECT_EQ(guest::call(kSix, a).r0(), 1u + 4 + 9 + 16 + 25 + 36);

  // A ninth float goes to the next stack word on both sides.
  std::vector<ArgWord> floats;
  for (int i = 1; i <= 9; ++i)
    floats.push_back(fword(static_cast<float>(i)));
  a = placed(kNine, floats);
  EXPECT_EQ(a.float_count, 8);
  EXPECT_EQ(a.stack_count, 1);
  EXPECT_EQ(a.int_count, 0);
  EXPECT_EQ(std::bit_cast<float>(guest::call(kNine, a).fr0()), 36.0f + 900.0f);
}

TEST_F(CallTest, NarrowParametersTakeTheExtensionOfTheirType) {
  CallArgs a = zero_args();
  // The inputs carry bits the parameter types must drop or extend. 0x1FF as unsigned char keeps
  // 255; 0x18000 as short loses bit 16 and then sign-extends from bit 15; 0xFFFF8000 as unsigned
  // short loses its upper half.
  a.int_words[0] = 0x000000FF;
  a.int_words[1] = 0x000001FF;
  a.int_words[2] = 0x00018000;
  a.int_words[3] = 0xFFFF8000;
  guest::call(kNarrow, a);
  EXPECT_EQ(seen.words[0], 0xFFFFFFFFu);
  EXPECT_EQ(seen.words[1], 255u);
  EXPECT_EQ(seen.words[2], 0xFFFF8000u);
  EXPECT_EQ(seen.words[3], 0x8000u);
}

TEST_F(CallTest, ResultsArePackedByTheirKind) {
  // In the expected values the first number holds r0 in its low half and r1 in its high half, the
  // second fr0 and fr1 likewise. So -1 must not extend into r1, and 1.0f leaves the integer half
  // at zero.
  struct Case {
    uint32_t address;
    CallResult expected;
  } cases[] = {
      {kMinusOne, {0xFFFFFFFFull, 0}},
      {kOne, {0, 0x3F800000ull}},
      {kBoth, {0x3F80000011111111ull, 0x111111113F800000ull}},
      {kWide, {0x1122334455667788ull, 0}},
      {kEight, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guest::call(c.address, zero_args()), c.expected) << std::hex << c.address;
}

TEST_F(CallTest, RegisterCodedParameterComesFromTheRegisterFile) {
  // The two candidate sources hold different values, 77 and 5, so the result reveals which one the
  // wrapper read.
  cpu::ctx[12] = 77;
  CallArgs a = zero_args();
  a.explicit_regs[12] = 5;
  a.explicit_mask = 1u << 12;
  // The wrapper reads cpu::ctx, whatever the explicit registers hold, also
  // when it is reached by address; the call leaves the register file alone.
  EXPECT_EQ(bridge::find_dispatch(kCh1BossMotion)->wrapper(a).r0(), 77u);
  EXPECT_EQ(guest::call(kCh1BossMotion, a).r0(), 77u);
  EXPECT_EQ(cpu::ctx[12], 77u);
}

TEST_F(CallTest, LayoutPlacement) {
  // njCnkEasyVertexVN: a pointer and a 64-bit value in stack words 2-3.
  ArgWord vn[] = {word(0x8C001000), {0x55667788, 0, 1}, word(0x11223344)};
  // The layout is found for the uncached form as well, so both addresses must place the words
  // identically.
  for (uint32_t address : {0x8C019B60u, 0xAC019B60u}) {
    CallArgs a = zero_args();
    guest::place(address, vn, 3, a);
    EXPECT_EQ(a.int_words[0], 0x8C001000u);
    EXPECT_EQ(a.stack_words[2], 0x55667788u);
    EXPECT_EQ(a.stack_words[3], 0x11223344u);
    // The counts follow the layout rather than the number of words passed: three words come in,
    // yet the integer and float registers count as full, and the stack counts 4 because the value
    // ends in stack word 3.
    EXPECT_EQ(a.int_count, 4);
    EXPECT_EQ(a.float_count, 8);
    EXPECT_EQ(a.stack_count, 4);
  }

  // syG2Write: the seventh word in explicit register r8.
  CallArgs a = placed(0x8C045714, {word(1), word(2), word(3), word(4), word(5), word(6), word(7)});
  // Four words go to registers and two to the stack. The seventh sets bit 8 of the mask, which
  // marks r8 as holding a supplied value.
  EXPECT_EQ(a.explicit_regs[8], 7u);
  EXPECT_EQ(a.explicit_mask, 1u << 8);
  EXPECT_EQ(a.stack_count, 2);

  // syIntBrkRteRte: eight 64-bit values fill the stack; the last word has no slot.
  std::vector<ArgWord> brk = {word(0xAA)};
  for (uint32_t i = 0; i < 8; ++i) {
    // Low word first with the 64-bit mark, then the high word. The values 2i and 2i + 1 make stack
    // word i equal to i when the pairs stay in order.
    brk.push_back({2 * i, 0, 1});
    brk.push_back(word(2 * i + 1));
  }
  brk.push_back(word(0xBB));
  a = placed(0x8C043608, brk);
  EXPECT_EQ(a.stack_count, 16);
  for (uint32_t i = 0; i < 16; ++i)
    EXPECT_EQ(a.stack_words[i], i);
  // Shows that the final word was dropped and did not spill into an explicit register.
  EXPECT_EQ(a.explicit_mask, 0u);

  // FUN_8c0387c0 skips stack word 9, which still counts.
  std::vector<ArgWord> skip;
  for (uint32_t i = 0; i < 28; ++i)
    skip.push_back(word(i + 1));
  // Fifteen usable stack slots take the values 1 to 15, with a gap at slot 9, and the remaining
  // thirteen go to r0 to r12 as 16 to 28. Thirteen registers give the mask 0x1FFF.
  a = placed(0x8C0387C0, skip);
  EXPECT_EQ(a.stack_words[8], 9u);
  EXPECT_EQ(a.stack_words[9], 0u);
  EXPECT_EQ(a.stack_words[10], 10u);
  EXPECT_EQ(a.stack_count, 16);
  EXPECT_EQ(a.explicit_regs[0], 16u);
  EXPECT_EQ(a.explicit_regs[12], 28u);
  EXPECT_EQ(a.explicit_mask, 0x1FFFu);

  // Fewer words than codes stop at the last word.
  a = placed(0x8C045714, {word(1), word(2)});
  EXPECT_EQ(a.int_words[1], 2u);
  EXPECT_EQ(a.int_words[2], 0u);
  EXPECT_EQ(a.stack_count, 0);
}

TEST_F(CallTest, EightWordCallPassesFourIntegersAndFourFloats) {
  guest::write32(0x8C001000, 0x1234);
  const uint32_t f = kEight;
  // ReadWord passes the word stored at the address, so the function sees 0x1234 and not
  // 0x8C001000. The floats are handed over as raw words too; their position, fifth to eighth, is
  // what puts them in float registers.
  guest::call_words8(f, guest::ReadWord{0x8C001000}, uint32_t{2}, uint32_t{3}, uint32_t{4},
                     std::bit_cast<uint32_t>(1.5f), std::bit_cast<uint32_t>(2.5f), std::bit_cast<uint32_t>(3.5f),
                     std::bit_cast<uint32_t>(4.5f));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.words[0], 0x1234u);
  EXPECT_EQ(seen.words[3], 4u);
  EXPECT_EQ(seen.floats[0], 1.5f);
  EXPECT_EQ(seen.floats[3], 4.5f);
}

TEST_F(CallTest, ReadWordFromSoundRamCostsOneG2Wait) {
  const uint32_t f = kMinusOne;
  // The clock is running, so the cost is taken as a difference. Of the 90 units, 40 match the
  // sound RAM read measured alone in MemoryAccessInstances; the other 50 are charged elsewhere in
  // the call.
  const uint64_t before = hw::now();
  guest::call_words1(f, guest::ReadWord{0xA0800000});
  EXPECT_EQ(hw::now() - before, 50u + 40u);
}

TEST_F(CallTest, IndirectCallOfAddressZeroEndsInTheMissingPath) {
  // Captured just to keep the expected message out of the test output; the text is discarded.
  testing::internal::CaptureStderr();
  const uint32_t f = 0;
  EXPECT_EQ(guest::call_words2(f, uint32_t{1}, uint32_t{2}), (CallResult{0, 0}));
  testing::internal::GetCapturedStderr();
}

TEST_F(CallTest, StubsPlaceArgumentsWhereTheMachineCodeTakesThem) {
  // njPolygonClip3DP: its fourth argument is r12, left in the register file.
  code(0x8C02FEB4, {0x60C3 /* mov r12,r0 */, kRts, kNop});
  // The machine code returns r12, so 0x99 proves the stub loaded that register before the code
  // ran. The value is still in cpu::ctx[12] afterwards.
  EXPECT_EQ(game::njPolygonClip3DP(gptr<unsigned int>(1), 2, gptr<unsigned int>(3), gptr<unsigned int>(0x99)).r0(),
            0x99u);
  EXPECT_EQ(cpu::ctx[12], 0x99u);

  // njCnkSimpleVertexVNNF: the low word of the 64-bit argument in stack word 2.
  code(0x8C028988, {0x50F2 /* mov.l @(8,r15),r0 */, 0x61F2 /* mov.l @r15,r1 */, kRts, kNop});
  // Offset 8 from r15 is stack word 2. The differing halves of the argument show that the low one
  // lands there, and stack word 0 must read as zero.
  const CallResult r = game::njCnkSimpleVertexVNNF(gptr<float>(0), 0, 0xAAAAAAAA12345678ull);
  EXPECT_EQ(r.r0(), 0x12345678u);
  EXPECT_EQ(r.r1(), 0u);

  // njSetYCoefficientEx: floats only.
  code(0x8C01089E, {0xF04C /* fmov fr4,fr0 */, 0xF15C /* fmov fr5,fr1 */, kRts, kNop});
  // The first two float arguments arrive in fr4 and fr5, and the code copies them to the result
  // registers.
  const CallResult y = game::njSetYCoefficientEx(0.5f, 0.25f);
  EXPECT_EQ(std::bit_cast<float>(y.fr0()), 0.5f);
  EXPECT_EQ(std::bit_cast<float>(y.fr1()), 0.25f);

  // njMultiMatrix: the two matrix addresses in r4 and r5; njInvertMatrix: one.
  code(0x8C0150BC, {0x6053 /* mov r5,r0 */, 0x6143 /* mov r4,r1 */, kRts, kNop});
  // The code returns the registers crosswise, r5 in r0 and r4 in r1, so swapped matrix arguments
  // would be noticed.
  const CallResult m = game::njMultiMatrix(gptr<float>(0x8C001000), gptr<float>(0x8C002000));
  EXPECT_EQ(m.r0(), 0x8C002000u);
  EXPECT_EQ(m.r1(), 0x8C001000u);
  code(0x8C0148B4, {0x6043 /* mov r4,r0 */, kRts, kNop});
  EXPECT_EQ(game::njInvertMatrix(gptr<float>(0x8C003000)).r0(), 0x8C003000u);

  // A simple-multi strip writer: four words in r4-r7, its seven floats in
  // fr4-fr10.
  code(0x8C0299D0, {0xF0AC /* fmov fr10,fr0 */, 0x6173 /* mov r7,r1 */, kRts, kNop});
  // Checks the last argument of each kind: the seventh float must reach fr10 and the fourth word
  // r7.
  const CallResult w = game::njCnkSimpleMultiPolygonClip(gptr<short>(1), 2, 3, gptr<float>(0x8C004000), 1.0f, 2.0f,
                                                         3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
  EXPECT_EQ(std::bit_cast<float>(w.fr0()), 7.0f);
  EXPECT_EQ(w.r1(), 0x8C004000u);
}

TEST(InterpretedArgs, CarriedFunctionsRunTheirMachineCodeWhenCalledByAddress) {
  // njInitGlobal2, the divisions and remainders, the block moves and copies.
  const uint32_t carried[] = {0x8C010E90, 0x8C0615B0, 0x8C061664, 0x8C06170C, 0x8C06175C, 0x8C061824, 0x8C0618DC,
                              0x8C0618E8, 0x8C061980, 0x8C061A40, 0x8C061A44, 0x8C061AA8, 0x8C061AE0};
  for (uint32_t a : carried) {
    EXPECT_TRUE(sh4::interpreted(a)) << std::hex << a;
    EXPECT_FALSE(guest::native(a)) << std::hex << a;
  }
  // The table is ascending, so its last entry is also its highest address.
  EXPECT_EQ(bridge::kInterpreted[bridge::kInterpretedCount - 1], 0x8C061AE0u);
}

TEST(InterpretedArgs, StubCountsFollowTheirPlacement) {
  // The integer count runs upward from r4 and may pass r7: nine words for 0x8C02FEB4 span r4 to
  // r12, which is how its r12 argument is covered. The stack count reaches the highest slot used,
  // so 0x8C028988 with its value in stack word 2 needs 3.
  struct Case {
    uint32_t address;
    bridge::InterpretedArgs counts;
  } cases[] = {
      {0x8C01089E, {0, 2, 0}},
      {0x8C01124C, {0, 0, 0}},
      {0x8C02FEB4, {9, 0, 0}},
      {0x8C0306F8, {3, 4, 1}},
      {0x8C02EF4C, {3, 2, 3}},
      {0x8C02E614, {11, 6, 0}},
      {0x8C0212B4, {11, 8, 0}},
      {0x8C028988, {2, 0, 3}},
      // Carried functions run by address: njInitGlobal2, _divws, _quick_mvn.
      {0x8C010E90, {0, 0, 0}},
      {0x8C06170C, {2, 0, 0}},
      {0x8C061980, {3, 0, 0}},
      // Stubs that the Ninja natives call: a strip writer with eight floats, one
      // with five, a quaternion of a float and an address, a getter without
      // parameters, a vertex function of two words.
      {0x8C01A460, {4, 8, 0}},
      {0x8C02B3D8, {4, 5, 0}},
      {0x8C0142D4, {1, 1, 0}},
      {0x8C0173E0, {0, 0, 0}},
      {0x8C019A50, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    const uint32_t* row =
        std::lower_bound(bridge::kInterpreted, bridge::kInterpreted + bridge::kInterpretedCount, c.address);
    // The argument counts are stored in parallel to kInterpreted and found by index. A missing
    // address would make the search stop at a neighbour, whose counts would then be compared by
    // mistake.
    ASSERT_EQ(*row, c.address);
    const bridge::InterpretedArgs got = bridge::interpreted_args()[row - bridge::kInterpreted];
    EXPECT_EQ(got.int_count, c.counts.int_count) << std::hex << c.address;
    EXPECT_EQ(got.float_count, c.counts.float_count) << std::hex << c.address;
    EXPECT_EQ(got.stack_count, c.counts.stack_count) << std::hex << c.address;
  }
}

TEST_F(CallTest, MemoryAccessInstances) {
  guest::write32(0x8C001000, 0xA1B2C3D4);
  const uint32_t ref = 0x8C001000;
  // The results fit a right shift by eight times the low three bits of the second argument, cut to
  // 16 bits: 3 shifts by 24 and leaves 0xA1, 4 and 7 shift everything out, and 9 acts like 1 and
  // gives 0xB2C3.
  EXPECT_EQ(guest::load32_field16(ref, 3), 0xA1u);
  EXPECT_EQ(guest::load32_field16(ref, 4), 0u);
  EXPECT_EQ(guest::load32_field16(ref, 7), 0u);
  EXPECT_EQ(guest::load32_field16(ref, 9), 0xB2C3u);
  guest::write32(0x8C001004, 0x12348000);
  const uint32_t ref2 = 0x8C001004;
  // Both loads keep the low half, 0x8000; the signed one copies bit 15 upward and the unsigned one
  // clears the upper half.
  EXPECT_EQ(guest::load32_s16(ref2), 0xFFFF8000u);
  EXPECT_EQ(guest::load32_u16(ref2), 0x8000u);
  // The first reference supplies the high part. The byte version does the same with the lowest
  // byte of each word, 0xD4 and 0x00, giving 0xD400.
  EXPECT_EQ(guest::load32_pair(ref, ref2), 0xA1B2C3D412348000ull);
  EXPECT_EQ(guest::load8_pair(ref, ref2), 0xD400u);
  guest::write_float(0x8C001008, -1.75f);
  const uint32_t ref3 = 0x8C001008;
  // Conversion cuts toward zero, so -1.75 becomes -1 and not -2.
  EXPECT_EQ(guest::load_float_to_int(ref3), static_cast<uint32_t>(-1));

  // Sound RAM to main RAM: one G2 wait; main RAM to a device register: one
  // device write.
  const uint32_t aram = 0xA0800000, kRamFirst = 0x8C000000, device = 0xA05F8000;
  uint64_t before = hw::now();
  // The destination comes first, so this reads sound RAM and writes main RAM. The next copy goes
  // from main RAM to the device and is charged 100 instead of 40.
  guest::copy32(kRamFirst, aram);
  EXPECT_EQ(hw::now() - before, 40u);
  before = hw::now();
  guest::copy32(device, kRamFirst);
  EXPECT_EQ(hw::now() - before, 100u);
}

} // namespace
