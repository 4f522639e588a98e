// Text-line textures: the image sizes and header, the lines of a text, the
// 2 × 2 glyph blocks, the index cycle past live textures, the draw and the
// English hook's road through the builder.
#include <gtest/gtest.h>

#include <string>

#include "frontend/english.h"
#include "frontend/glyph.h"
#include "frontend/tweaks.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace drawtest;
using namespace game::draw;

class TextLineTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), 0x100000);
    image->u8(kTextLineIndex, 14, "first text-line index");
    image->f32(kTextLineKx, 0.5f, "Kx");
    image->f32(kTextLineKy, 0.25f, "Ky");
    // An empty texture manager of four entries.
    guest::write32(game::ninja::kManageTable, kManage);
    guest::write32(game::ninja::kManageCount, 4);
    for (uint32_t i = 0; i < 4 * game::ninja::manage::kSize; i += 4)
      guest::write32(kManage + i, 0);
    load_ = std::make_unique<testkit::DispatchDouble>(callee::kTextureListLoad);
    load_->direct();
    // The glyph fetch: one lit pixel at the cell's top left.
    glyph_ = std::make_unique<testkit::DispatchDouble>(kFontGlyphGet);
    glyph_->direct().answers([](const CallArgs& a) {
      for (uint32_t i = 0; i < 72; ++i)
        guest::write8(a.int_words[0] + i, i == 0 ? 0x80 : 0);
      return CallResult{};
    });
  }
  void TearDown() override {
    glyph_.reset();
    load_.reset();
    tweaks::reset_state();
    DrawTest::TearDown();
  }
  // A live texture under a global index, in manage entry i.
  void hold(uint32_t i, int32_t global) {
    const uint32_t system = kManage + 0x100 + 0x40 * i;
    guest::write32(kManage + game::ninja::manage::kSize * i + game::ninja::manage::kSystem, system);
    guest::write32(system + game::ninja::texsys::kGlobalIndex, static_cast<uint32_t>(global));
  }
  uint32_t make(uint32_t flags, const std::string& text) {
    guest::write_bytes(kText, text.c_str(), static_cast<uint32_t>(text.size() + 1));
    return game::textLineTexture_game(flags, gptr<unsigned char>(kText));
  }
  static uint32_t image_of(uint32_t line) { return guest::read32(line + kTextLineImage); }
  static float corner(uint32_t line, uint32_t k, uint32_t field) {
    return guest::read_float(line + kTextLineCorners + 24 * k + 4 * field);
  }
  static std::string kanji(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += "\x88\x9f";
    return s;
  }
  static constexpr uint32_t kHeap = 0x8C200000, kText = kData, kManage = kData + 0x1000;
  static constexpr uint32_t kFontGlyphGet = 0x8C06AA40;
  std::unique_ptr<testkit::DispatchDouble> load_, glyph_;
};

TEST_F(TextLineTest, TheImageIsThePowerOfTwoAboveTheTextAndTheQuadCoversIt) {
  struct Case {
    std::string text;
    uint32_t tw, th;
    float f, h;
  };
  const Case cases[] = {
      {kanji(1), 32, 32, 24, 24},
      {kanji(5), 128, 32, 120, 24},
      {kanji(11), 512, 32, 264, 24},
      {kanji(10) + "\n" + kanji(4), 256, 64, 240, 48},
      {kanji(3) + "\n", 128, 32, 72, 24}, // a trailing break adds no row
      {"", 8, 8, 0, 0},
      {"\n\n", 8, 8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const uint32_t line = make(0, c.text);
    ASSERT_NE(line, 0u);
    const uint32_t pvr = image_of(line);
    EXPECT_EQ(guest::read32(pvr), 0x58494247u);      // "GBIX"
    EXPECT_EQ(guest::read32(pvr + 16), 0x54525650u); // "PVRT"
    EXPECT_EQ(guest::read32(pvr + 20), 2 * c.tw * c.th + 40);
    EXPECT_EQ(guest::read32(pvr + 24), 0x900u);
    EXPECT_EQ(guest::read16(pvr + 28), c.tw);
    EXPECT_EQ(guest::read16(pvr + 30), c.th);
    EXPECT_EQ(corner(line, 3, 0), c.f);
    EXPECT_EQ(corner(line, 3, 1), -c.h);
    EXPECT_EQ(corner(line, 3, 3), c.f / static_cast<float>(c.tw));
    EXPECT_EQ(corner(line, 3, 4), c.h / static_cast<float>(c.th));
    EXPECT_EQ(guest::read32(line + kTextLineCorners + 20), 0xFFFFFFFFu);
    EXPECT_EQ(guest::read32(line + kTextLineList), line + kTextLineName);
    EXPECT_EQ(guest::read32(line + kTextLineName), pvr);
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
    if (c.f > 0) {
      // The first cell's lit pixel, as a 2 × 2 block.
      EXPECT_EQ(guest::read16(pvr + 32), 0xFFFEu);
      EXPECT_EQ(guest::read16(pvr + 32 + 2 * (c.tw + 1)), 0xFFFEu);
      EXPECT_EQ(guest::read16(pvr + 32 + 2 * 2), 0x0001u);
    }
    game::textLineFree(gptr<uint32_t>(line));
  }
  // The empty text's block: the 8 × 8 image and its header, 160 bytes.
  const uint32_t line = make(0, "");
  EXPECT_EQ(guest::read32(image_of(line) + 20), 168u);
  EXPECT_EQ(load_->calls().size(), std::size(cases) + 1);
}

TEST_F(TextLineTest, BreaksBecomeTheMarkAndAlignmentMovesTheQuad) {
  const uint32_t line = make(10, kanji(2) + "\r" + kanji(1));
  EXPECT_EQ(guest::read8(kText + 4), kLineBreak);
  const float f = 48, h = 48;
  EXPECT_EQ(corner(line, 0, 0), -(f * 0.5f));
  EXPECT_EQ(corner(line, 0, 1), 0.25f * h);
  EXPECT_EQ(corner(line, 3, 0), -(f * 0.5f) + f);
  EXPECT_EQ(corner(line, 3, 1), 0.25f * h - h);
  // Aligned to end at the anchor and stand on it.
  const uint32_t second = make(5, kanji(2));
  EXPECT_EQ(corner(second, 0, 0), -48.0f);
  EXPECT_EQ(corner(second, 0, 1), 24.0f);
  // A lead byte right before the end ends the text there.
  const uint32_t cut = make(0, kanji(2) + "\x88");
  EXPECT_EQ(corner(cut, 2, 0), 48.0f);
  EXPECT_EQ(guest::read8(kText + 4), 0x88);
}

TEST_F(TextLineTest, LitPixelsBecomeTwoByTwoBlocksClippedToTheCell) {
  const uint32_t glyph = kData + 0x200, texels = kData + 0x400;
  for (uint32_t i = 0; i < 72; ++i)
    guest::write8(glyph + i, 0);
  guest::write8(glyph + 0, 0x80);          // (0, 0)
  guest::write8(glyph + 3 * 5 + 2, 0x01);  // (23, 5)
  guest::write8(glyph + 3 * 23 + 0, 0x10); // (3, 23)
  for (uint32_t i = 0; i < 64 * 32; ++i)
    guest::write16(texels + 2 * i, 1);
  game::textGlyphCopy_game(gptr<unsigned char>(glyph), static_cast<int>(texels), 8, 2, 64, 0xFFFE);
  uint32_t lit = 0;
  for (uint32_t y = 0; y < 32; ++y)
    for (uint32_t x = 0; x < 64; ++x)
      lit += guest::read16(texels + 2 * (64 * y + x)) == 0xFFFE;
  EXPECT_EQ(lit, 4u + 2u + 2u);
  for (auto [x, y] : {std::pair{8u, 2u}, {9u, 2u}, {8u, 3u}, {9u, 3u}, {31u, 7u}, {31u, 8u}, {11u, 25u}, {12u, 25u}})
    EXPECT_EQ(guest::read16(texels + 2 * (64 * y + x)), 0xFFFE) << x << "," << y;
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(TextLineTest, TheIndexCyclesFromFifteenToOneAndPassesLiveTextures) {
  guest::write8(kTextLineIndex, 15);
  const uint32_t a = make(0, kanji(1));
  EXPECT_EQ(guest::read32(a), 15u);
  EXPECT_EQ(guest::read8(kTextLineIndex), 1u);
  // Indices 1 and 2 are still held by live lines: the new one takes 3.
  hold(0, 1);
  hold(1, 2);
  const uint32_t b = make(0, kanji(1));
  EXPECT_EQ(guest::read32(b), 3u);
  EXPECT_EQ(guest::read32(b + kTextLineName + 8), 3u);
  EXPECT_EQ(guest::read8(kTextLineIndex), 4u);
  // A heap that is out leaves the index where it was.
  testkit::AllocationSwitch heap;
  heap.fail_after(1);
  EXPECT_EQ(make(0, kanji(1)), 0u);
  EXPECT_EQ(guest::read8(kTextLineIndex), 4u);
  heap.fail_after(0);
  EXPECT_EQ(make(0, kanji(1)), 0u);
  EXPECT_EQ(guest::read8(kTextLineIndex), 4u);
}

TEST_F(TextLineTest, TheDrawGoesThroughTheCornerSlotAndNeedsTheTexture) {
  testkit::DispatchDouble variant(0x8C0E3000);
  for (uint32_t slot = 0; slot < 16; ++slot)
    image->u32(kSpriteCornerFuncs + 4 * slot, 0x8C0E3000, "corner slot");
  image->u32(kSpriteColorB, 0x55667788, "spriteColorB");
  const uint32_t line = make(0, kanji(2));
  guest::write8(game::core::kVerticalScreen, 3);
  // No texture under the line's index: the corners are made, nothing drawn.
  game::textLineDraw(0x10000006, gptr<uint32_t>(line), gptr<float>(kData + 0x300), 0x100);
  ASSERT_EQ(variant.calls().size(), 1u);
  EXPECT_EQ(variant.calls()[0].words[1], static_cast<uint32_t>(-0x100));
  EXPECT_EQ(variant.calls()[0].words[2], line + kTextLineCorners);
  EXPECT_EQ(variant.calls()[0].words[3], kFbrMainSysTbl - 108);
  EXPECT_EQ(variant.calls()[0].args.stack_words[0], 0x55667788u);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  // A record of 0 (the heap was out) draws and frees nothing.
  game::textLineDraw(0, gptr<uint32_t>(0), gptr<float>(kData + 0x300), 0);
  game::textLineFree(gptr<uint32_t>(0));
  EXPECT_EQ(variant.calls().size(), 1u);
}

TEST_F(TextLineTest, AnEnglishLineThroughTheHookIsCutAtFortyTwoCellsAndTakesFormatTwo) {
  glyph_.reset(); // the front end's own glyph fetch serves the English cells
  tweaks::apply({0, 0, 0, 0, 0, 0, 0, 1});
  const std::string japanese = "\x88\x9f\x88\xa0";
  const uint32_t key = text::fnv1a(reinterpret_cast<const uint8_t*>(japanese.data()), japanese.size());
  const std::string english(200, 'W');
  ASSERT_GE(render::line24(english.c_str()).size(), 60u);
  text::english_lines()[key] = english.c_str();
  guest::write_bytes(kText, japanese.c_str(), 5);
  const uint32_t line = game::textLineTexture(0, gptr<unsigned char>(kText));
  text::english_lines().erase(key);
  ASSERT_NE(line, 0u);
  const uint32_t pvr = image_of(line);
  EXPECT_EQ(guest::read8(pvr + 24), 2u); // ARGB4444, as the hook's cells are
  EXPECT_EQ(guest::read16(pvr + 28), 1024u);
  EXPECT_EQ(corner(line, 3, 0), 24.0f * 42);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
