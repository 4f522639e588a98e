// The print into a buffer: one host formatting per directive, with guest
// strings copied and outside numbers clamped; and the on-screen text routine
// up to its call of the game's text drawing.
#include <bit>
#include <clocale>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using namespace clibtest;

constexpr uint32_t kFormat = kData;
constexpr uint32_t kOut = kData + 0x1000;
constexpr uint32_t kString = kData + 0x800;

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

std::string format(const std::string& f, std::vector<uint32_t> words, uint32_t* count = nullptr) {
  put_string(kFormat, f);
  const uint32_t n = game::format_words(gptr<char>(kOut), kFormat, words.data(), static_cast<uint32_t>(words.size()));
  const std::string out = get_string(kOut, 1 << 16);
  if (count != nullptr)
    *count = n;
  EXPECT_EQ(n, out.size()) << f;
  return out;
}

TEST_F(ClibTest, FormatWordsDirectives) {
  put_string(kString, "file");
  struct Case {
    const char* format;
    std::vector<uint32_t> words;
    const char* expected;
  };
  const Case cases[] = {
      {"A%dB", {7}, "A7B"},
      {"A%dB", {}, "A0B"},
      {"%ld %hd %lld|", {0xFFFFFFFFu, 0x12345, 9}, "-1 74565 9|"},
      {"%*d|", {static_cast<uint32_t>(-5), 42}, "42   |"},
      {"%.*f", {2, bits(1.5f)}, "1.50"},
      {"%5%", {}, "%"},
      {"%y", {}, "%y"},
      {"%*y%d", {3, 8}, "%3y8"},
      {"abc%", {}, "abc"},
      {"abc%-", {}, "abc"},
      {"%p", {0x1234}, "00001234"},
      {"%-10p|", {0x1234}, "00001234|"},
      {"%s|", {0}, "|"},
      {"[%3s]", {0}, "[   ]"},
      {"%c", {0x141}, "A"},
      {"<%c>", {0}, "<>"},
      {"<%3c>", {0}, "<  >"},
      {"%08.3f", {bits(-3.14159f)}, "-003.142"},
      {"%+.2e", {bits(12345.678f)}, "+1.23e+04"},
      {"%g %G", {bits(1e-5f), bits(2.5e20f)}, "1e-05 2.5E+20"},
      {"%.0f %.0f", {bits(2.5f), bits(3.5f)}, "2 4"}, // the host's ties to even
      {"%#x %o %X %u", {255, 8, 0xABC, 0xFFFFFFFFu}, "0xff 10 ABC 4294967295"},
      {"%s%02d.BIN", {kString, 7}, "file07.BIN"},
      {"%.2s|%-6s|", {kString, kString}, "fi|file  |"},
      {"%.*d", {static_cast<uint32_t>(-1), 5}, "5"}, // a negative precision is none
      {"%5*d|", {3, 1}, "%5*d|"},                    // '*' after digits is the conversion character
  };
  for (const Case& c : cases)
    EXPECT_EQ(format(c.format, c.words), c.expected) << c.format;
  // Digits after a '*' follow its number in the directive.
  EXPECT_EQ(format("%*5d|", {3, 1}), std::string(34, ' ') + "1|");
  EXPECT_EQ(format("%*5d|%.*2f|", {0, 42, 0, bits(1.5f)}), "00042|1.50|");
}

TEST_F(ClibTest, FormatWordsKeepsGuestDirectivesAwayFromTheHost) {
  // %n would write through a host pointer; here it is an unknown directive
  // copied into the text. A guest %s is copied, not handed over.
  put_string(kString, "%n%s%x");
  EXPECT_EQ(format("%n|%s", {kString}), "%n|%n%s%x");
  // Huge widths and precisions from the words or the format are clamped: the
  // piece is still cut at 511 characters, all fill.
  const std::string wide = format("%*d", {0x7FFFFFFF, 1});
  EXPECT_EQ(wide, std::string(511, ' '));
  EXPECT_EQ(format("%-*d|", {0x80000000u, 1}), std::string("1").append(510, ' ').append("|"));
  EXPECT_EQ(format("%999999999999d", {1}), std::string(511, ' '));
  const std::string precise = format("%.2000000000f", {bits(1.0f)});
  EXPECT_EQ(precise, "1." + std::string(509, '0'));
  // A negative precision from the words stays none when digits follow its
  // '*', rather than reaching the host as "%.-15d".
  EXPECT_EQ(format("%.*5d|%.*2f|", {static_cast<uint32_t>(-1), 7, static_cast<uint32_t>(-3), bits(1.5f)}),
            "7|1.500000|");
}

TEST_F(ClibTest, FormatWordsCutsLongStrings) {
  put_string(kString, std::string(600, 'q'));
  EXPECT_EQ(format("%s", {kString}), std::string(511, 'q'));
  // The format itself stops at 4,096 characters.
  EXPECT_EQ(format(std::string(5000, 'z'), {}), std::string(4096, 'z'));
}

TEST_F(ClibTest, FormatWordsUsesNearestRoundingAndTheCLocale) {
  const uint32_t two_thirds = bits(2.0f / 3.0f); // 0.666666686...
  cpu::set_fpscr(0x00040001);                    // the guest rounds toward zero
  EXPECT_EQ(format("%.1f %.3f", {bits(0.25f), two_thirds}), "0.2 0.667");
  setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a decimal comma where the host has it
  EXPECT_EQ(format("%.1f", {bits(0.5f)}), "0.5");
  setlocale(LC_NUMERIC, "C");
}

TEST_F(ClibTest, FormatWordsByGuestAddressTakesStackWords) {
  put_string(kFormat, "%d-%d-%d-%d-%d-%d-%d-%d");
  CallArgs a{};
  a.int_words[0] = kOut;
  a.stack_words[0] = kFormat;
  for (uint32_t i = 1; i < 9; ++i)
    a.stack_words[i] = i;
  EXPECT_EQ(guest::call(0x8C061204, a).r0(), 15u);
  EXPECT_EQ(get_string(kOut), "1-2-3-4-5-6-7-0"); // seven words: the eighth reads 0
}

// The drawing routines of the game, stood in for by recorders.
struct Drawn {
  uint32_t first, text_address, position, last;
  std::string text;
  float x, y;
  uint32_t third;
};
std::vector<Drawn> g_drawn;
std::vector<std::string> g_clips;

void text_draw(uint32_t first, uint32_t text, uint32_t position, uint32_t last) {
  g_drawn.push_back({first, text, position, last, get_string(text), guest::read_float(position),
                     guest::read_float(position + 4), guest::read32(position + 8)});
}
void clip_play_area() { g_clips.push_back("play area"); }
void clip_off() { g_clips.push_back("off"); }

const bridge::DispatchRow kRows[] = {
    bridge::carried<game::clib::kClipPlayArea, &clip_play_area>("clipPlayArea"),
    bridge::carried<game::clib::kClipOff, &clip_off>("clipOff"),
    bridge::carried<game::clib::kTextDraw, &text_draw>("textDraw"),
};
const bridge::Registrar kRegistrar("clib tests", kRows);

class TextPrintf : public ClibTest {
protected:
  void SetUp() override {
    ClibTest::SetUp();
    g_drawn.clear();
    g_clips.clear();
    guest::write_float(game::clib::kTextScale, 2.0f);
    guest::write_float(game::clib::kTextEdge, 480.0f);
    guest::write32(game::clib::kTextThirdWord, 0x3F800000);
  }
};

TEST_F(TextPrintf, FormatsWithTheGameEngineAndDrawsAtThePlace) {
  put_string(kFormat, "%d %d %d %d %d %d %d %d %d %d");
  const uint32_t words[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  guest::write32(kFbrMainSysTbl - 44 + 32, 0xDEAD); // the ninth word's slot is not written
  game::text_printf(10.0f, 20.0f, kFormat, words, 10);
  ASSERT_EQ(g_drawn.size(), 1u);
  const Drawn& d = g_drawn[0];
  EXPECT_EQ(d.first, 0x04000000u);
  EXPECT_EQ(d.text_address, game::clib::kTextBuffer);
  EXPECT_EQ(d.position, kFbrMainSysTbl - 12);
  EXPECT_EQ(d.last, 0u);
  // Eight words reach the engine; the rest of the list is what lay there.
  EXPECT_EQ(d.text, "1 2 3 4 5 6 7 8 " + std::to_string(0xDEAD) + " 0");
  EXPECT_EQ(d.x, 480.0f - 40.0f); // K - y * s
  EXPECT_EQ(d.y, 20.0f);          // x * s
  EXPECT_EQ(d.third, 0x3F800000u);
  EXPECT_TRUE(g_clips.empty());
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(TextPrintf, VerticalScreenTurnsTheClippingOffAroundTheDraw) {
  guest::write8(game::clib::kVerticalScreen, 1);
  put_string(kFormat, "v%s");
  put_string(kString, "ok");
  CallArgs a{};
  a.float_words[0] = bits(3.0f);
  a.float_words[1] = bits(4.0f);
  a.stack_words[0] = kFormat;
  a.stack_words[1] = kString;
  guest::call(0x8C06B09C, a);
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].text, "vok");
  EXPECT_EQ(g_drawn[0].x, 6.0f);
  EXPECT_EQ(g_drawn[0].y, 8.0f);
  EXPECT_EQ(g_clips, (std::vector<std::string>{"off", "play area"}));
}

TEST_F(TextPrintf, CallSiteBridgeHandsTheHookTheGuestCallsArguments) {
  // The argument log shows the registers the hook places: a call-site bridge
  // must place them as a call by guest address does (the format and the words
  // on the stack, not in r4 and r5).
  put_string(kFormat, "%d");
  const uint32_t word = 5;
  diff::g_log_addresses[0] = 0x8C06B09C;
  diff::g_log_count = 1;
  testing::internal::CaptureStderr();
  game::text_printf_bridge(3.0f, 4.0f, kFormat, &word, 1);
  CallArgs a{};
  a.float_words[0] = bits(3.0f);
  a.float_words[1] = bits(4.0f);
  a.stack_words[0] = kFormat;
  a.stack_words[1] = word;
  guest::call(0x8C06B09C, a);
  const std::string log = testing::internal::GetCapturedStderr();
  diff::g_log_count = 0;
  const std::size_t split = log.find('\n');
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(log.substr(0, split + 1), log.substr(split + 1)) << log;
  ASSERT_EQ(g_drawn.size(), 2u);
  EXPECT_EQ(g_drawn[0].text, "5");
}

} // namespace

namespace {

TEST_F(ClibTest, CallSiteAdaptersTakeHostPointersIntoGuestMemory) {
  put_string(kFormat, "LV%02d.BIN");
  auto* format = static_cast<const char*>(guest::direct(kFormat));
  auto* out = static_cast<char*>(guest::direct(kOut));
  const uint32_t word = 4;
  EXPECT_EQ(game::format_words_bridge(out, format, &word, 1), 8u);
  EXPECT_EQ(get_string(kOut), "LV04.BIN");
}

TEST(ClibRegistry, RowsAreSound) { EXPECT_EQ(bridge::check_dispatch_table(), ""); }

} // namespace
