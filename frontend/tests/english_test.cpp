#include "frontend/english.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "frontend/glyph.h"
#include "frontend/system_font.h"
#include "frontend/tweaks.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace {

// FNV-1a written out here, independent of the system's.
uint32_t key_of(const std::string& bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes)
    h = (h ^ c) * 16777619u;
  return h;
}

// A stand-in for the ROM font lookup: 72 bytes per low byte of the code.
uint32_t rom_offset(unsigned, short code) { return 72u * (static_cast<uint16_t>(code) & 0xFF); }

const bridge::DispatchRow kRows[] = {bridge::carried<game::kSyBtFntGetAddr, &rom_offset>("syBtFntGetAddr")};
const bridge::Registrar kRegistrar("english tests", kRows);

constexpr uint32_t kGlyphBuffer = 0x8C300000;
constexpr uint32_t kTexture = 0x8C310000; // header word at kTexture - 8
constexpr uint16_t kWidth = 256;

struct Built {
  uint32_t line = 0, sp = 0;
  std::string bytes;
  int glyph_copies = 0, carried_copies = 0;
};
Built g_built;

} // namespace

namespace game {
// The carried builder's road: each two-byte character through the glyph fetch
// and the glyph copy at x = 24 m.
uint32_t textLineTexture_game(unsigned, gptr<unsigned char> line) {
  g_built.line = line.addr;
  g_built.sp = guest::sp;
  g_built.bytes.clear();
  for (uint32_t a = line.addr; guest::read8(a) != 0; ++a)
    g_built.bytes += static_cast<char>(guest::read8(a));
  for (std::size_t m = 0; m + 1 < g_built.bytes.size(); m += 2) {
    const auto code =
        static_cast<uint16_t>(static_cast<uint8_t>(g_built.bytes[m]) << 8 | static_cast<uint8_t>(g_built.bytes[m + 1]));
    game::fontGlyphGet(gptr<raw_word<unsigned, float>>(kGlyphBuffer), static_cast<short>(code));
    game::textGlyphCopy(gptr<unsigned char>(kGlyphBuffer), static_cast<int>(kTexture), 12u * static_cast<unsigned>(m),
                        0, kWidth, 0xFFFE);
    ++g_built.glyph_copies;
  }
  return 0x8C400000;
}
void textGlyphCopy_game(gptr<unsigned char>, int, unsigned, unsigned, unsigned short, unsigned short) {
  ++g_built.carried_copies;
}
} // namespace game

namespace {

class EnglishTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    g_built = Built{};
    guest::sp = 0x8C0FFF00;
    tweaks::apply({0, 0, 0, 0, 0, 0, 0, 1});
  }
  void TearDown() override {
    for (uint32_t key : added)
      text::english_lines().erase(key);
    tweaks::reset_state();
    GuestTest::TearDown();
  }
  uint32_t line_at(uint32_t address, const std::string& shift_jis, const char* english) {
    guest::write_bytes(address, shift_jis.c_str(), static_cast<uint32_t>(shift_jis.size() + 1));
    if (english != nullptr) {
      const uint32_t key = key_of(shift_jis);
      text::english_lines()[key] = english;
      added.push_back(key);
    }
    return address;
  }
  std::vector<uint32_t> added;
};

TEST_F(EnglishTest, KeysAndTable) {
  EXPECT_EQ(text::fnv1a(nullptr, 0), 0x811C9DC5u);
  EXPECT_EQ(text::fnv1a(reinterpret_cast<const uint8_t*>("a"), 1), 0xE40C292Cu);
  EXPECT_EQ(text::fnv1a(reinterpret_cast<const uint8_t*>("foobar"), 6), 0xBF9CF968u);
  const auto& lines = text::english_lines();
  ASSERT_TRUE(lines.contains(0xa84e3e91));
  EXPECT_STREQ(lines.at(0xa84e3e91), "");
  EXPECT_STREQ(lines.at(0x41e04453), "Press START to begin.");
}

TEST_F(EnglishTest, KnownLineIsReplacedByItsEnglishCells) {
  const uint32_t line = line_at(0x8C200000, "\x88\x9f\x88\xa0", "Press START");
  guest::write32(kTexture - 8, 0x00000900);
  for (uint32_t i = 0; i < kWidth * 24; ++i)
    guest::write16(kTexture + 2 * i, 0x1234);

  EXPECT_EQ(game::textLineTexture(0, gptr<unsigned char>(line)), 0x8C400000u);
  // The substitute line: codes 0xF040 upward on the guest stack, below which
  // the stack was lowered by 256 for the call, and put back afterwards.
  const std::size_t n = g_built.bytes.size() / 2;
  const uint32_t s = 0x8C0FFF00 - ((2 * static_cast<uint32_t>(n)) & ~7u) - 8;
  EXPECT_EQ(g_built.line, s);
  EXPECT_EQ(g_built.sp, s - 256);
  EXPECT_EQ(guest::sp, 0x8C0FFF00u);
  ASSERT_EQ(render::line24("Press START").size(), n);
  for (std::size_t m = 0; m < n; ++m) {
    EXPECT_EQ(static_cast<uint8_t>(g_built.bytes[2 * m]), 0xF0);
    EXPECT_EQ(static_cast<uint8_t>(g_built.bytes[2 * m + 1]), 0x40 + m);
  }
  // Every cell went through the native copy: ARGB4444 white with the
  // coverage's alpha, 15 g / 255 rounded, nothing written below coverage 9.
  EXPECT_EQ(g_built.carried_copies, 0);
  EXPECT_EQ(guest::read32(kTexture - 8), 0x00000902u);
  const std::vector<render::Glyph> cells = render::line24("Press START");
  int written = 0;
  for (std::size_t m = 0; m < n; ++m)
    for (uint32_t r = 0; r < 24; ++r)
      for (uint32_t c = 0; c < 24; ++c) {
        const unsigned g = cells[m].coverage[24 * r + c];
        const uint16_t texel = guest::read16(kTexture + 2 * (r * kWidth + 24 * static_cast<uint32_t>(m) + c));
        if (g < 9) {
          EXPECT_EQ(texel, 0x1234);
        } else {
          EXPECT_EQ(texel, (std::lround(15.0 * g / 255.0) << 12) | 0x0FFF);
          ++written;
        }
      }
  EXPECT_GT(written, 50);
  // The cells are gone once the line is built.
  unsigned char out[72];
  EXPECT_FALSE(text::glyph(0xF040, true, kGlyphBuffer, out));
}

TEST_F(EnglishTest, OtherLinesGoToTheCarriedBuilderUntouched) {
  const uint32_t unknown = line_at(0x8C200000, "\x88\x9f", nullptr);
  game::textLineTexture(0, gptr<unsigned char>(unknown));
  EXPECT_EQ(g_built.line, unknown);
  // The tweak off: a known line too.
  const uint32_t known = line_at(0x8C200100, "\x88\xa0", "Yes");
  tweaks::apply({});
  game::textLineTexture(0, gptr<unsigned char>(known));
  EXPECT_EQ(g_built.line, known);
  EXPECT_EQ(g_built.bytes, "\x88\xa0");
  // A line with no end within reach is not looked up.
  tweaks::apply({0, 0, 0, 0, 0, 0, 0, 1});
  for (uint32_t i = 0; i < text::kMaxLine + 8; ++i)
    guest::write8(0x8C500000 + i, 0x41);
  text::english_lines()[key_of(std::string(text::kMaxLine, 'A'))] = "Long";
  added.push_back(key_of(std::string(text::kMaxLine, 'A')));
  game::textLineTexture(0, gptr<unsigned char>(0x8C500000));
  EXPECT_EQ(g_built.line, 0x8C500000u);
  EXPECT_EQ(guest::sp, 0x8C0FFF00u);
}

TEST_F(EnglishTest, EmptyEnglishTextGivesOneBlankCell) {
  const uint32_t line = line_at(0x8C200000, "\x81\x40", "");
  game::textLineTexture(0, gptr<unsigned char>(line));
  EXPECT_EQ(g_built.bytes, "\xF0\x40");
  EXPECT_EQ(g_built.glyph_copies, 1);
  for (uint32_t i = 0; i < 72; ++i)
    EXPECT_EQ(guest::read8(kGlyphBuffer + i), 0);
}

TEST_F(EnglishTest, LongLinesAreCutAtTheirLastCellAndBadTextGivesAnEmptyLine) {
  // Far wider than 42 cells of 24 pixels: the substitute line holds the codes
  // 0xF040 to 0xF069 and every one of them is served from the English cells.
  const std::string wide(200, 'W');
  ASSERT_GT(render::line24(wide).size(), text::kMaxEnglishCells);
  game::textLineTexture(0, gptr<unsigned char>(line_at(0x8C200000, "\x88\x9f", wide.c_str())));
  ASSERT_EQ(g_built.bytes.size(), 84u);
  EXPECT_EQ(static_cast<uint8_t>(g_built.bytes[82]), 0xF0);
  EXPECT_EQ(static_cast<uint8_t>(g_built.bytes[83]), 0x69);
  EXPECT_EQ(g_built.line, 0x8C0FFF00u - 80 - 8);
  EXPECT_EQ(g_built.glyph_copies, 42);
  EXPECT_EQ(g_built.carried_copies, 0);
  EXPECT_EQ(guest::sp, 0x8C0FFF00u);

  // English text that is not UTF-8: no cells, a line of just its NUL.
  g_built = Built{};
  game::textLineTexture(0, gptr<unsigned char>(line_at(0x8C200100, "\x88\xa0", "\xff\xfe")));
  EXPECT_EQ(g_built.line, 0x8C0FFF00u - 8);
  EXPECT_EQ(g_built.bytes, "");
  EXPECT_EQ(g_built.glyph_copies, 0);
  EXPECT_EQ(guest::sp, 0x8C0FFF00u);
}

TEST_F(EnglishTest, GlyphFetchWithAndWithoutTheBootRom) {
  unsigned char out[72];
  // Without a boot ROM every code is drawn; the 72 bytes land at the buffer
  // exactly.
  if (!hw::rom_loaded()) {
    guest::write8(kGlyphBuffer - 1, 0xAA);
    guest::write8(kGlyphBuffer + 72, 0xBB);
    EXPECT_EQ(game::fontGlyphGet(gptr<raw_word<unsigned, float>>(kGlyphBuffer), static_cast<short>(0x889F)), 0);
    render::Glyph g;
    ASSERT_TRUE(render::glyph24(0x889F, g));
    std::vector<uint8_t> got(72);
    guest::read_bytes(kGlyphBuffer, got.data(), 72);
    EXPECT_EQ(got, std::vector<uint8_t>(g.bits, g.bits + 72));
    EXPECT_EQ(guest::read8(kGlyphBuffer - 1), 0xAA);
    EXPECT_EQ(guest::read8(kGlyphBuffer + 72), 0xBB);
    // A code with no character still yields the front end's (empty) glyph.
    EXPECT_TRUE(text::glyph(0x0041, false, kGlyphBuffer, out));
    // Its copy takes the native path, which uses up the pairing.
    game::textGlyphCopy(gptr<unsigned char>(kGlyphBuffer), static_cast<int>(kTexture), 0, 0, kWidth, 0);
    EXPECT_EQ(g_built.carried_copies, 0);
  }

  // With a boot-ROM image: ordinary codes come from the ROM at the offset of
  // the font lookup.
  const auto folder = testkit::temp_folder("english_rom");
  const std::string rom = (folder / "dc_bios.bin").string();
  { std::ofstream(rom, std::ios::binary) << std::string(0x200000, '\0'); }
  ASSERT_TRUE(hw::load_rom(rom.c_str()));
  ASSERT_TRUE(hw::rom_loaded());
  for (uint32_t i = 0; i < 72; ++i)
    guest::rom()[0x100020 + 72 * 0x9F + i] = static_cast<uint8_t>(i + 1);
  EXPECT_FALSE(text::glyph(0x889F, true, kGlyphBuffer, out));
  game::fontGlyphGet(gptr<raw_word<unsigned, float>>(kGlyphBuffer), static_cast<short>(0x889F));
  for (uint32_t i = 0; i < 72; ++i)
    EXPECT_EQ(guest::read8(kGlyphBuffer + i), i + 1);
  // ... which the carried copy draws, since the glyph did not come from here.
  game::textGlyphCopy(gptr<unsigned char>(kGlyphBuffer), static_cast<int>(kTexture), 0, 0, kWidth, 0);
  EXPECT_EQ(g_built.carried_copies, 1);

  // An English line still uses its own cells; a code past the last cell is an
  // ordinary character.
  const uint32_t line = line_at(0x8C200000, "\x88\x9f", "Yes");
  game::textLineTexture(0, gptr<unsigned char>(line));
  EXPECT_EQ(g_built.carried_copies, 1);
  EXPECT_EQ(guest::read8(kTexture - 8), 2);
  EXPECT_FALSE(text::glyph(0xF045, true, kGlyphBuffer, out));
}

TEST(FrontEndRows, HooksAnswerTheirGuestAddresses) {
  const struct {
    uint32_t address;
    const char* name;
  } rows[] = {{0x8C04B150, "syBtFntGet"},   {0x8C04B164, "syBtFntChkSmph"}, {0x8C04B178, "syBtFntClrSmph"},
              {0x8C06AA40, "fontGlyphGet"}, {0x8C06AAA0, "textGlyphCopy"},  {0x8C06AB78, "textLineTexture"},
              {0x8C06CB10, "soundServer"},  {0x8C076328, "playerMove"},     {0x8C07BC24, "enemyDeathBullets"}};
  for (const auto& r : rows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    ASSERT_NE(row, nullptr) << std::hex << r.address;
    EXPECT_STREQ(row->name, r.name);
  }
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

// --- English pages ---

std::vector<unsigned> filled(unsigned w, unsigned h, unsigned value) {
  return std::vector<unsigned>(static_cast<std::size_t>(w) * h, value);
}

unsigned cover(uint8_t a) { return a == 0 ? 0u : (static_cast<unsigned>(a) << 24) | 0x00FFFFFFu; }

TEST(EnglishPages, UnknownKeysAndShortImagesAreLeftAlone) {
  EXPECT_FALSE(render::has_english(0x1234));
  std::vector<unsigned> image = filled(256, 128, 0x80402010);
  const std::vector<unsigned> before = image;
  render::write_english(0x1234, 256, 128, image);
  EXPECT_EQ(image, before);
  ASSERT_TRUE(render::has_english(0x29cd3aabcd8027c7ull));
  std::vector<unsigned> short_image = filled(256, 127, 1);
  render::write_english(0x29cd3aabcd8027c7ull, 256, 128, short_image);
  EXPECT_EQ(short_image, filled(256, 127, 1));
}

TEST(EnglishPages, StripReadsOnOverItsBoxes) {
  std::vector<unsigned> image = filled(256, 128, 0x80402010);
  render::write_english(0x29cd3aabcd8027c7ull, 256, 128, image);
  const std::vector<uint8_t> strip = render::english_line("Please choose a game mode", 312, 24, false, false, 19);
  const struct { unsigned y, w, offset; } boxes[] = {{0, 128, 0}, {24, 120, 128}, {48, 64, 248}};
  for (const auto& b : boxes) {
    int ink = 0;
    for (unsigned r = 0; r < 24; ++r)
      for (unsigned c = 0; c < b.w; ++c) {
        const uint8_t a = strip[r * 312 + b.offset + c];
        ASSERT_EQ(image[(b.y + r) * 256 + c], cover(a)) << b.y << " " << r << " " << c;
        ink += a != 0;
      }
    EXPECT_GT(ink, 0) << "box at " << b.y;
  }
  EXPECT_EQ(image[72 * 256], 0x80402010u) << "the hint strip is not on the page";
}

TEST(EnglishPages, GlowSpreadsTwoThirdsOfTheMean) {
  std::vector<uint8_t> c(25, 0);
  c[12] = 255;
  render::glow(c, 5, 5);
  EXPECT_EQ(c[12], 255);
  EXPECT_EQ(c[0], 2 * 255 / (3 * 9)); // a corner sees 9 pixels
  EXPECT_EQ(c[2], 2 * 255 / (3 * 15));
  EXPECT_EQ(c[7], 2 * 255 / (3 * 20));
}

TEST(EnglishPages, BlocksFlowsAndProfilesKeepToTheirBoxes) {
  // A block whose lines pass its bottom is cut there.
  render::EnglishPage page{1, {}, {}, {}, {{8, 8, 120, 20, 12.0f, 13.0f, {"One line", "Two lines", "Three"}}}, {}, {}};
  std::vector<unsigned> image = filled(256, 64, 0x11111111);
  render::draw_page(page, {256, 64, image});
  int ink = 0;
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 0; x < 256; ++x) {
      const bool in_block = x >= 8 && x < 128 && y >= 8 && y < 28;
      if (!in_block)
        ASSERT_EQ(image[y * 256 + x], 0x11111111u) << x << " " << y;
      else
        ink += image[y * 256 + x] != 0;
    }
  EXPECT_GT(ink, 0);

  // A flow whose piece lies at canvas row -1 writes nothing for that row; the
  // piece carries the canvas beyond the main box.
  page = {2,  {}, {},
          {}, {}, {{0, 0, 128, 40, 0, 48, 112, 24, 124, -1, "word word word word word word word word", 15.0f}},
          {}};
  image = filled(256, 96, 0x11111111);
  render::draw_page(page, {256, 96, image});
  for (unsigned x = 0; x < 112; ++x)
    EXPECT_EQ(image[48 * 256 + x], 0u);
  EXPECT_EQ(image[47 * 256], 0x11111111u);
  EXPECT_EQ(image[72 * 256], 0x11111111u);

  // Text that fits at no size leaves its box cleared and empty.
  page = {3, {}, {}, {}, {}, {{0, 0, 64, 4, 0, 8, 0, 0, 0, 0, "unbreakablewordthatisverylong", 15.0f}}, {}};
  image = filled(64, 16, 0x11111111);
  render::draw_page(page, {64, 16, image});
  for (unsigned i = 0; i < 64 * 4; ++i)
    ASSERT_EQ(image[i], 0u);
  EXPECT_EQ(image[64 * 4], 0x11111111u);

  // A profile erases the green text of its box from the surroundings; one
  // that does not lie wholly inside the image is skipped.
  image = filled(64, 64, 0xFF800000); // opaque blue
  for (unsigned y = 20; y < 24; ++y)
    for (unsigned x = 20; x < 30; ++x)
      image[y * 64 + x] = 0xFF00FF00;
  page = {4, {}, {}, {}, {}, {}, {{10, 10, 40, 40, " ", 18.0f, 24}}};
  std::vector<unsigned> outside = image;
  render::EnglishPage skipped = page;
  skipped.profiles[0].x = 30;
  render::draw_page(skipped, {64, 64, outside});
  EXPECT_EQ(outside, image);
  render::draw_page(page, {64, 64, image});
  for (unsigned y = 20; y < 24; ++y)
    for (unsigned x = 20; x < 30; ++x) {
      const unsigned p = image[y * 64 + x];
      EXPECT_EQ(p >> 24, 0xFFu);
      EXPECT_LT((p >> 8) & 0xFF, 8u);
      EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x80, 2);
    }
}

} // namespace
