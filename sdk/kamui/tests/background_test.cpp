// The background plane as the game sets it: face colours, the rows each
// vertex type writes, and the packing of float colours.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

// The head takes at most its first 64 bytes here and the vertices start 0x100 above it, so setting
// up one never disturbs the other.
constexpr uint32_t kHead = 0x8C110000, kVertices = 0x8C110100; // three of 64 bytes
constexpr uint32_t kRoutines[17] = {0x8C035080, 0x8C035120, 0x8C035240, 0x8C0352FE, 0x8C035398, 0x8C035440,
                                    0x8C0355F8, 0x8C035790, 0x8C0358CC, 0x8C035A20, 0x8C035A8E, 0x8C035B4C,
                                    0x8C035BE6, 0x8C035CA0, 0x8C035DDC, 0x8C035F40, 0x8C035FE8};

// Row k starts after the record's four leading words and is seven words long. row(1, 3) is
// therefore word 4 + 7 + 3 = 14, at byte 56.
void wf(uint32_t address, float value) { guest::write_float(address, value); }
uint32_t row(uint32_t k, uint32_t word) { return rd(km::kPlaneDesc + 16 + 28 * k + 4 * word); }

// A test writes the head and the float inputs it cares about, calls set(), and reads the plane
// record back through row(). Source and record are filled with different patterns beforehand, so a
// copied word, a computed word and an untouched word can be told apart.
class Background : public KamuiTest {
protected:
  void SetUp() override {
    KamuiTest::SetUp();
    for (uint32_t t = 0; t < 17; ++t)
      wr(km::kBackgroundRoutinesCarried + 4 * t, kRoutines[t]);
    // These are the scales the colour conversions multiply by. With 255, a component of 0.5
    // becomes 127.5 and truncates to 0x7F.
    for (uint32_t a : {0x8C034D68u, 0x8C035228u, 0x8C0355C8u, 0x8C035768u})
      wf(a, 255.0f);
    fill();
  }
  // Vertex words that say where they came from, and record words that say
  // where they are.
  void fill() {
    // Word w of vertex k holds 0x1000 * (k + 1) + w, so 0x2003 can only be word 3 of vertex 1.
    for (uint32_t k = 0; k < 3; ++k)
      for (uint32_t w = 0; w < 16; ++w)
        wr(vertex(k) + 4 * w, 0x1000 * (k + 1) + w);
    // The record is 25 words: four leading words and three rows of seven.
    for (uint32_t w = 0; w < 25; ++w)
      wr(km::kPlaneDesc + 4 * w, 0xEEEE0000 + w);
  }
  uint32_t vertex(uint32_t k) { return kVertices + 64 * k; }
  uint32_t set(uint32_t type) {
    return kmSetBackGround(kHead, type, vertex(0), vertex(1), vertex(2));
  }
};

TEST_F(Background, AnIntensityHeadWithoutFaceColoursScalesWhite) {
  wr(kHead, 0x10 | 0xC0);
  // Byte 24 is word 6, the base intensity of this type. Half of white gives 0x7F in the three
  // colour bytes, while alpha stays 0xFF.
  wf(vertex(1) + 24, 0.5f);
  EXPECT_EQ(set(2), 0u);
  EXPECT_EQ(rd(km::kFaceBaseColour), 0xFFFFFFFFu);
  EXPECT_EQ(rd(km::kFaceOffsetColour), 0xFFFFFFFFu);
  EXPECT_EQ(rd(km::kBackgroundState), 0x10u); // bits 6 and 7 cleared in the copy
  EXPECT_EQ(rd(km::kPlaneDesc), 0xD0u);       // and kept in the record
  EXPECT_EQ(row(1, 5), 0xFF7F7F7Fu);
  EXPECT_EQ(row(1, 0), 0x2001u);
  EXPECT_EQ(row(1, 3), 0xEEEE0000u + 4 + 7 + 3); // no texture coordinates
  EXPECT_EQ(row(1, 6), 0xEEEE0000u + 4 + 7 + 6); // nor an offset colour
  EXPECT_EQ(rd(km::kSettingChanges), 0x100u);
}

// The four floats lie in the order alpha, red, green, blue, so the base {1, 1, 0.5, 0} packs to
// 0xFFFF7F00. An intensity of 1 keeps it, and 0.5 takes the offset bytes 0x3F to 0x1F and 0xFF to
// 0x7F.
TEST_F(Background, FaceColoursFromTheHeadScaleTheIntensities) {
  wr(kHead, 0x20 | 0x04);
  const float base[4] = {1.0f, 1.0f, 0.5f, 0.0f}, offset[4] = {0.0f, 0.25f, 0.25f, 1.0f};
  for (uint32_t i = 0; i < 4; ++i) {
    wf(kHead + 32 + 4 * i, base[i]);
    wf(kHead + 48 + 4 * i, offset[i]);
  }
  wf(vertex(0) + 24, 1.0f);
  wf(vertex(0) + 28, 0.5f);
  EXPECT_EQ(set(7), 0u);
  EXPECT_EQ(rd(km::kFaceBaseColour), 0xFFFF7F00u);
  EXPECT_EQ(rd(km::kFaceOffsetColour), 0x003F3FFFu);
  EXPECT_EQ(row(0, 3), 0x1004u); // u and v
  EXPECT_EQ(row(0, 4), 0x1005u);
  EXPECT_EQ(row(0, 5), 0xFFFF7F00u);
  EXPECT_EQ(row(0, 6), 0x001F1F7Fu);
}

TEST_F(Background, EachTypeWritesItsOwnWords) {
  struct Case {
    uint32_t type, u, v, base, offset;
  };
  // Word offsets read (as copied words) or the record word left alone (~0).
  constexpr uint32_t kKeep = ~0u;
  for (const Case c : {Case{0, kKeep, kKeep, 6, kKeep}, Case{3, 4, 5, 6, 7}, Case{4, 4, kKeep, 6, 7},
                       Case{9, kKeep, kKeep, 4, kKeep}, Case{11, 4, 5, 6, 7}, Case{12, 4, kKeep, 6, 7}}) {
    // Refilled for each type, because words written by the previous type would otherwise pass for
    // or hide a change in the words meant to be kept.
    fill();
    wr(kHead, 0);
    EXPECT_EQ(set(c.type), 0u);
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t first = 0x1000 * (k + 1), keep = 0xEEEE0000 + 4 + 7 * k;
      EXPECT_EQ(row(k, 2), first + 3) << c.type;
      EXPECT_EQ(row(k, 3), c.u == kKeep ? keep + 3 : first + c.u) << c.type;
      EXPECT_EQ(row(k, 4), c.v == kKeep ? keep + 4 : first + c.v) << c.type;
      EXPECT_EQ(row(k, 5), first + c.base) << c.type;
      EXPECT_EQ(row(k, 6), c.offset == kKeep ? keep + 6 : first + c.offset) << c.type;
    }
  }
}

// A sprite is read wholly from the first vertex block: corners at words 1, 4 and 7, coordinates at
// words 13 to 15. Its colours are already packed in the head and are copied unscaled into each
// row.
TEST_F(Background, SpritesTakeTheirCornersAndTheHeadsColours) {
  wr(kHead + 16, 0x11223344);
  wr(kHead + 20, 0x55667788);
  EXPECT_EQ(set(16), 0u);
  EXPECT_EQ(rd(km::kFaceBaseColour), 0x11223344u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(row(k, 0), 0x1001u + 3 * k);
    EXPECT_EQ(row(k, 3), 0x1000u + 13 + k);
    EXPECT_EQ(row(k, 5), 0x11223344u);
    EXPECT_EQ(row(k, 6), 0x55667788u);
  }
  EXPECT_EQ(FUN_8c0360a6(), 120u);
}

TEST_F(Background, FloatColoursPackTheLowByteOfTheFpuTruncation) {
  // A scale of 1 lets the case values reach the conversion unchanged.
  wf(0x8C035228, 1.0f);
  struct Case {
    float value;
    uint32_t byte;
  };
  // 300.7 truncates to 0x12C and keeps 0x2C; -1.5 truncates to -1 and keeps 0xFF. 3.0e9 is
  // 0xB2D05E00, whose low byte is 0, while 1.0e12 exceeds 32 bits and saturates to a value ending
  // in 0xFF.
  for (const Case c : {Case{300.7f, 0x2C}, Case{-1.5f, 0xFF}, Case{2147483648.0f, 0x00}, Case{3.0e9f, 0x00},
                       Case{std::nanf(""), 0x00}, Case{1.0e12f, 0xFF}}) {
    // Only the second float, red, is non-zero, so the whole colour word must equal the byte
    // shifted by 16.
    for (uint32_t k = 0; k < 3; ++k)
      for (uint32_t i = 0; i < 4; ++i)
        wf(vertex(k) + 16 + 4 * i, i == 1 ? c.value : 0.0f);
    EXPECT_EQ(set(1), 0u);
    EXPECT_EQ(row(0, 5), c.byte << 16) << c.value;
  }
}

} // namespace
