// Bitmap-font text: the step vectors, the quads of a string against worked
// vertices, alignment, and strings longer than the guest's width buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/clib/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace drawtest;
using namespace game::draw;

// The tests run against guest tables filled in SetUp. The accessors read results back from guest
// memory: vertices from kQuads, their number from the cursor, the chosen texture from the context.
class TextTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    image->code_table(kTextStepFuncs, {0x8C06A5C0, 0x8C06A540, 0x8C06A6DC, 0x8C06A630}, "the step functions");
    // The eight step constants all differ, so a function that reads another one's constant gives a
    // wrong vector.
    image->f32(kTextStepsK, 16.0f, "K of textSteps");
    image->f32(kTextStepsK + 4, 3.0f, "K' of textSteps");
    image->f32(kTextStepsVerticalK, 12.0f, "K of textStepsVertical");
    image->f32(kTextStepsVerticalK + 4, 5.0f, "K' of textStepsVertical");
    image->f32(kTextStepsScaledK, 20.0f, "K of textStepsScaled");
    image->f32(kTextStepsScaledK + 4, 7.0f, "K' of textStepsScaled");
    image->f32(kTextStepsVerticalScaledK, 24.0f, "K of textStepsVerticalScaled");
    image->f32(kTextStepsVerticalScaledK + 4, 9.0f, "K' of textStepsVerticalScaled");
    image->f32(kTextWidthK, 16.0f, "Kw");
    image->f32(kTextCellU, 0.0625f, "Ku");
    image->f32(kTextCellV, 0.125f, "Kv");
    // Widths repeat every four codes as 0.5, 0.625, 0.75 and 0.875 of a cell. Neighbouring
    // characters differ, and the advances of 8, 10, 12 or 14 pixels are exact in a float.
    for (uint32_t c = 32; c < 128; ++c)
      image->f32(kFontWidthEntries + 4 * (c - 32), 0.5f + (c % 4) * 0.125f, "font width");
    image->f32(kTextAlign, 0.0f, "alignment 0");
    image->f32(kTextAlign + 4, 0.5f, "alignment 1");
    image->f32(kTextAlign + 8, 1.0f, "alignment 2");
    image->u32(kSpriteColorA, 0x11223344, "spriteColorA");
    image->u32(kSpriteColorB, 0x55667788, "spriteColorB");
    // Textured 2-D vertices land one after another in a buffer of main RAM.
    image->u32(game::ninja::kTex2DInner, 0xE0000001, "inner vertex word");
    image->u32(game::ninja::kTex2DLast, 0xF0000001, "last vertex word");
    image->u32(game::ninja::kTex2DBatchWord, kCursor, "batch word");
    guest::write32(kCursor, kQuads);
    // The pass's list pointers and the polygon headers in main RAM too.
    guest::write32(game::ninja::kVertexBufferDesc, kLists);
    for (uint32_t n = 0; n < 5; ++n)
      guest::write32(kLists + 4 * n, kHeaders + 0x100 * n);
    // The common bank's list: entry n is texture 0x1000 + n.
    put_words(kCommonTexlist, {kNames, 32});
    // A name entry takes 12 bytes; its third word points at a 16-byte record, whose second word is
    // the value texture() later finds in the context.
    for (uint32_t n = 0; n < 32; ++n) {
      guest::write32(kNames + 12 * n + 8, kData + 0x2000 + 16 * n);
      guest::write32(kData + 0x2000 + 16 * n + 4, 0x1000 + n);
    }
    put_floats(kPlace, {100.0f, 50.0f, 0.25f, 2.0f, 3.0f});
    guest::write8(game::core::kVerticalScreen, 0);
  }
  static constexpr uint32_t kPlace = kData, kText = kData + 0x40, kCursor = kData + 0x3FC, kQuads = kData + 0x400;
  static constexpr uint32_t kLists = kData + 0x3000, kHeaders = kData + 0x3100, kNames = kData + 0x4000;
  uint32_t texture() const { return guest::read32(game::ninja::kContexts + 12); }
  // Vertex k of quad q: x, y, z, u, v, colour.
  float vf(uint32_t q, uint32_t k, uint32_t field) const {
    // A vertex takes 32 bytes with its control word first, so field 0 lies at +4 and four vertices
    // fill the 128 bytes of a quad.
    return guest::read_float(kQuads + 128 * q + 32 * k + 4 + 4 * field);
  }
  uint32_t quads() const { return (guest::read32(kCursor) - kQuads) / 128; }
  void put_text(uint32_t a, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i)
      guest::write8(a + static_cast<uint32_t>(i), i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  static float width(char c) { return 0.5f + (static_cast<uint8_t>(c) % 4) * 0.125f; }
};

TEST_F(TextTest, StepVectorsOfEachFunctionAtAngleZeroAndTurned) {
  using Steps = void (*)(gptr<float>, int32_t, gptr<float>, gptr<float>);
  const uint32_t a = kData + 0x100, b = kData + 0x108;
  struct Case {
    Steps f;
    int32_t angle;
    float ax, ay, bx, by;
  };
  const float s = game::njSin(0x1000), c = game::njCos(0x1000);
  // The vertical functions add a quarter turn, 0x4000, so angle 0x1000 is looked up as 0x5000.
  const float sv = game::njSin(0x5000), cv = game::njCos(0x5000);
  // The scaled functions multiply a by the placement's 2 and b by its 3. K' enters only the x of
  // b: 7 * 3 = 21 there, against 20 * 3 = 60 for its y.
  const Case cases[] = {
      {game::textSteps, 0, 16, 0, 0, 16},
      {game::textSteps, 0x1000, c * 16, s * 16, s * 3, c * 16},
      {game::textStepsVertical, 0, 0, 12, 5, 0},
      {game::textStepsVertical, 0x1000, cv * 12, sv * 12, sv * 5, cv * 12},
      {game::textStepsScaled, 0, 40, 0, 0, 60},
      {game::textStepsScaled, 0x1000, c * 40, s * 40, s * 21, c * 60},
      {game::textStepsVerticalScaled, 0, 0, 48, 27, 0},
      {game::textStepsVerticalScaled, 0x1000, cv * 48, sv * 48, sv * 27, cv * 72},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(&k - cases);
    k.f(gptr<float>(kPlace), k.angle, gptr<float>(a), gptr<float>(b));
    EXPECT_EQ(guest::read_float(a), k.ax);
    EXPECT_EQ(guest::read_float(a + 4), k.ay);
    EXPECT_EQ(guest::read_float(b), k.bx);
    EXPECT_EQ(guest::read_float(b + 4), k.by);
  }
}

TEST_F(TextTest, QuadsFollowTheWidthsSkipSpacesAndTakeTheColourAndDepth) {
  put_text(kText, "A b");
  const float wa = width('A'), ws = width(' '), wb = width('b');
  const float sum = wa + ws + wb;
  // Centred along the line (factor 0.5), hanging by a whole cell across (1.0).
  const uint32_t mode = 0x20000000 | 1 << 8 | 2 << 10;
  game::textDraw(mode, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  // The space gets no quad but still moves the next character on.
  ASSERT_EQ(quads(), 2u);
  EXPECT_EQ(texture(), 0x1000u);
  // The text is 0.625 + 0.5 + 0.75 = 1.875 cells wide, so x0 is 1.875 * 0.5 * 16 + 100 = 115. One
  // whole cell height gives y0 = 16 + 50 = 66.
  const float x0 = std::fma(1.0f, 0.0f, sum * 0.5f * 16.0f + 100.0f), y0 = std::fma(1.0f, 16.0f, 0.0f + 50.0f);
  // 'A' (65): column 1, row 2.
  EXPECT_EQ(vf(0, 0, 0), x0);
  EXPECT_EQ(vf(0, 0, 1), y0);
  EXPECT_EQ(vf(0, 1, 1), y0 + 16.0f);
  // Vertex 2 is on the right edge, at 125: a quad is as wide as its character, not as the cell.
  EXPECT_EQ(vf(0, 2, 0), x0 + 16.0f * wa);
  EXPECT_EQ(vf(0, 0, 3), 0.0625f);
  // The texture is cut at the same width: 0.0625 + 0.625 * 0.0625 = 0.1015625.
  EXPECT_EQ(vf(0, 2, 3), std::fma(wa, 0.0625f, 0.0625f));
  // Codes count from 32 in rows of 16: 65 - 32 = 33 = 2 * 16 + 1, and row 2 * 0.125 = 0.25.
  EXPECT_EQ(vf(0, 0, 4), 0.25f);
  EXPECT_EQ(vf(0, 3, 4), 0.375f);
  EXPECT_EQ(vf(0, 3, 2), 0.25f);
  EXPECT_EQ(guest::read32(kQuads + 24), 0x11223344u);
  EXPECT_EQ(guest::read32(kQuads + 96 + 24), 0x11223344u);
  // 'b' (98) after the space: column 2, row 4.
  const float xb = (x0 + 16.0f * wa) + 16.0f * ws;
  EXPECT_EQ(vf(1, 0, 0), xb);
  EXPECT_EQ(vf(1, 0, 3), 0.125f);
  EXPECT_EQ(vf(1, 0, 4), 0.5f);
  EXPECT_EQ(guest::read_float(kTextWidthBuffer + 4), ws);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  EXPECT_EQ(game::textWidth(gptr<uint8_t>(kText)), sum * 16.0f);
}

TEST_F(TextTest, AnEmptyTextDrawsNothingAndSpacesOnlyCountForAlignment) {
  put_text(kText, "");
  game::textDraw(0, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  EXPECT_EQ(quads(), 0u);
  // With no quad to look at, the trace left is the first step component, K = 16, still lying in
  // the released stack frame.
  EXPECT_EQ(guest::read_float(kFbrMainSysTbl - 144), 16.0f); // the step function ran
  put_text(kText, "   ");
  game::textDraw(1 << 8, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  EXPECT_EQ(quads(), 0u);
  // Bit 23 takes the texture entry from bits 16-21.
  game::textDraw(0x800000 | 5 << 16 | 0x7F000000, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  // The texture is selected even though a text of spaces draws no quad, and bits 24 to 30 do not
  // change the entry.
  EXPECT_EQ(texture(), 0x1005u);
  EXPECT_EQ(game::textWidth(gptr<uint8_t>(kText)), 3 * width(' ') * 16.0f);
}

TEST_F(TextTest, ALongFormattedLineIsDrawnWholeWithoutOverwritingItself) {
  std::string line;
  // Codes 33 to 92 include no space and stay inside the width table, so 60 characters must give 60
  // quads.
  for (int i = 0; i < 60; ++i)
    line += static_cast<char>('!' + i);
  put_text(game::clib::kTextBuffer, line);
  game::textDraw(0, gptr<uint8_t>(game::clib::kTextBuffer), gptr<float>(kPlace), 0);
  ASSERT_EQ(quads(), 60u);
  // The text must read back unchanged: the widths of a long line may not be stored over it.
  for (int i = 0; i < 60; ++i)
    ASSERT_EQ(guest::read8(game::clib::kTextBuffer + i), static_cast<uint8_t>(line[i]));
  // Each quad starts where the one before ended, the widths of the last
  // characters included.
  float x = 100.0f;
  for (uint32_t q = 0; q < 60; ++q) {
    // The first character, '!' (33), is 10 pixels wide, so quad 1 must start at 110.
    ASSERT_EQ(vf(q, 0, 0), x) << q;
    x = x + 16.0f * width(line[q]);
  }
  // Index 39 is the fortieth width: the guest's buffer is still filled when the line is longer
  // than it.
  EXPECT_EQ(guest::read_float(kTextWidthBuffer + 4 * 39), width(line[39]));
}

} // namespace
