// The formatted-print members of the dispatch table hand the variadic words to
// the native formatters as an array.
#include <bit>
#include <cstring>
#include <gtest/gtest.h>

#include "bridge/formatted_print.h"
#include "runtime/types.h"

namespace {
// One record shared by the two formatters below. Each test clears it before its call, so a field
// that a formatter doesn't set reads as zero instead of a value from the test before.
struct Received {
  float x, y;
  uint32_t buffer, format, words[7], count;
} received;
} // namespace

// Stand-ins for the C runtime's formatters, which record what they receive.
namespace game {
void text_printf(float x, float y, uint32_t format, const uint32_t* words, uint32_t count) {
  received.x = x;
  received.y = y;
  received.format = format;
  // Copies seven words whatever count says, so the caller's array must hold at least seven.
  std::memcpy(received.words, words, sizeof received.words);
  received.count = count;
}
uint32_t format_words(gptr<char> buffer, uint32_t format, const uint32_t* words, uint32_t count) {
  received.buffer = buffer.addr;
  received.format = format;
  std::memcpy(received.words, words, sizeof received.words);
  received.count = count;
  // With the top bit set, the test can tell a zero-extended 64-bit result from a sign-extended
  // one.
  return 0xFFFFFFFE;
}
} // namespace game

namespace {

CallArgs variadic_call() {
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  a.int_words[0] = 0x8C001000;
  a.float_words[0] = std::bit_cast<uint32_t>(12.5f);
  a.float_words[1] = std::bit_cast<uint32_t>(-3.0f);
  // Numbered words show any shift in position: word 0 (0x500) arrives as the format and words 1 to
  // 7 (0x501 to 0x507) as the variadic array.
  for (uint32_t i = 0; i < 16; ++i)
    a.stack_words[i] = 0x500 + i;
  return a;
}

TEST(FormattedPrint, TextPrintfTakesPositionFormatAndSevenStackWords) {
  received = {};
  EXPECT_EQ(dispatch::textPrintf(variadic_call()), (CallResult{0, 0}));
  EXPECT_EQ(received.x, 12.5f);
  EXPECT_EQ(received.y, -3.0f);
  EXPECT_EQ(received.format, 0x500u);
  EXPECT_EQ(received.words[0], 0x501u);
  EXPECT_EQ(received.words[6], 0x507u);
  EXPECT_EQ(received.count, 7u);
}

TEST(FormattedPrint, FormatWordsTakesBufferFormatAndSevenStackWords) {
  received = {};
  EXPECT_EQ(dispatch::format_words(variadic_call()), (CallResult{0xFFFFFFFEull, 0}));
  EXPECT_EQ(received.buffer, 0x8C001000u);
  EXPECT_EQ(received.format, 0x500u);
  EXPECT_EQ(received.words[6], 0x507u);
  EXPECT_EQ(received.count, 7u);
}

} // namespace
