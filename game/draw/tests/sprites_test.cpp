// Sprites: the corner variants' placements, the variant chosen by slot and
// called by address, the texture and colour a draw mode picks, the strips.
#include <gtest/gtest.h>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/draw_capture.h"

namespace {

using namespace drawtest;
using namespace game::draw;

using Corners = uint32_t (*)(gptr<float>, int32_t, gptr<float>, gptr<float>, uint32_t);

class SpritesTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    put_floats(game::ninja::kCentreX, {320.0f, 240.0f});
    put_floats(game::ninja::kAspectX, {2.0f, 0.5f});
    put_floats(kPlace, {100.0f, 50.0f, 0.25f, 2.0f, 3.0f});
    for (uint32_t i = 0; i < 4; ++i)
      put_floats(kSource + 24 * i, {10.0f + i, 4.0f - i, 99.0f, 0.125f * i, 0.5f + i});
  }
  static constexpr uint32_t kPlace = kData, kSource = kData + 0x40, kOut = kData + 0x100;
  float out(uint32_t corner, uint32_t field) const { return guest::read_float(kOut + 24 * corner + 4 * field); }
};

TEST_F(SpritesTest, EachVariantAppliesTheAspectWhereItSays) {
  struct Case {
    Corners f;
    float x, y; // corner 0, source offset (10, 4)
  };
  const Case cases[] = {
      {game::spriteCorners0, -100.0f, 143.0f}, {game::spriteCorners1, -80.0f, 139.0f},
      {game::spriteCorners2, 120.0f, 48.0f},   {game::spriteCorners3, 140.0f, 44.0f},
      {game::spriteCorners4, -110.0f, 141.0f}, {game::spriteCorners5, -100.0f, 133.0f},
      {game::spriteCorners6, 110.0f, 46.0f},   {game::spriteCorners7, 120.0f, 38.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(c.f(gptr<float>(kPlace), 0, gptr<float>(kSource), gptr<float>(kOut), 0x80C0FFEE), 0u);
    EXPECT_EQ(out(0, 0), c.x);
    EXPECT_EQ(out(0, 1), c.y);
    for (uint32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(out(i, 2), 0.25f); // the placement's depth, not the source's
      EXPECT_EQ(out(i, 3), 0.125f * i);
      EXPECT_EQ(out(i, 4), 0.5f + i);
      EXPECT_EQ(guest::read32(kOut + 24 * i + 20), 0x80C0FFEEu);
    }
  }
}

TEST_F(SpritesTest, AFullTurnRotatesAndTheVerticalVariantsAddAQuarterTurn) {
  // 0x10000 is not 0: the rotated path with table index 0 (sine 0, cosine 1).
  game::spriteCorners6(gptr<float>(kPlace), 0x10000, gptr<float>(kSource), gptr<float>(kOut), 0);
  const float s0 = game::njSin(0x10000), c0 = game::njCos(0x10000);
  EXPECT_EQ(out(0, 0), 100.0f + (c0 * 10.0f + s0 * 4.0f));
  EXPECT_EQ(out(0, 1), 50.0f - std::fma(c0, 4.0f, 10.0f * -s0));
  // Vertical at angle 0: offsets turned by 0x4000 about the turned anchor.
  game::spriteCornersVertical(gptr<float>(kPlace), 0, gptr<float>(kSource), gptr<float>(kOut), 0);
  const float s = game::njSin(0x4000), c = game::njCos(0x4000);
  EXPECT_EQ(out(1, 0), (320.0f - (50.0f - 240.0f)) + (c * 11.0f + s * 3.0f));
  EXPECT_EQ(out(1, 1), ((100.0f - 320.0f) + 240.0f) - std::fma(c, 3.0f, 11.0f * -s));
  game::spriteCornersVerticalScaled(gptr<float>(kPlace), 0, gptr<float>(kSource), gptr<float>(kOut), 0);
  EXPECT_EQ(out(1, 0), 510.0f + (c * 22.0f + s * 9.0f));
  EXPECT_EQ(out(1, 1), 20.0f - (c * 9.0f - s * 22.0f));
}

class SpriteDrawTest : public SpritesTest {
protected:
  static constexpr uint32_t kBank = kBanks + 2 * kBankSize;
  static constexpr uint32_t kNames = kData + 0x1000, kEntries = kData + 0x3000, kRecords = kData + 0x4000;
  void SetUp() override {
    SpritesTest::SetUp();
    image->u32(kSpriteColorA, 0x11223344, "sprite colour A");
    image->u32(kSpriteColorB, 0x55667788, "sprite colour B");
    std::vector<uint32_t> slots;
    for (uint32_t slot = 0; slot < 16; ++slot) {
      slots.push_back(0x8C0E3000 + 0x20 * slot);
      variants_.push_back(std::make_unique<testkit::DispatchDouble>(slots.back()));
      variants_.back()->returns(1);
    }
    for (uint32_t slot = 0; slot < 16; ++slot)
      image->u32(kSpriteCornerFuncs + 4 * slot, slots[slot], "corner slot");
    // Bank 2: group 1 starts at texture 5 of the bank's list; its records.
    put_words(kBank + 48, {kEntries});
    put_words(kBank + 52, {kNames, 32});
    put_words(kEntries + 8, {5, kData + 0x3100});
    put_words(kData + 0x3104, {kRecords});
    for (uint32_t n = 0; n < 32; ++n) {
      guest::write32(kNames + 12 * n + 8, kData + 0x2000 + 16 * n);
      guest::write32(kData + 0x2000 + 16 * n + 4, 0x1000 + n);
    }
  }
  void TearDown() override {
    variants_.clear();
    SpritesTest::TearDown();
  }
  std::vector<std::unique_ptr<testkit::DispatchDouble>> variants_;
};

TEST_F(SpriteDrawTest, TheModePicksSlotTextureFrameAndColour) {
  struct Case {
    uint32_t mode;
    uint8_t vertical;
    uint32_t slot, colour, texture;
  };
  const Case cases[] = {
      {0x00000000, 1, 1, 0xFFFFFFFF, 5},
      {0x20800000 | 7 << 16 | 0xA, 0, 10, 0x11223344, 12},
      {0x10000004, 2, 5, 0x55667788, 5},                  // a card byte above 1 counts as 1
      {0x30000000 | 7 << 16 | 0xE, 0, 14, 0x11223344, 5}, // bit 23 clear: no frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    guest::write8(game::core::kVerticalScreen, c.vertical);
    EXPECT_EQ(game::spriteDraw(c.mode, 0x00020103, gptr<float>(kPlace), 0x1234), 1u);
    const auto& calls = variants_[c.slot]->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].words[0], kPlace);
    EXPECT_EQ(calls[0].words[1], static_cast<uint32_t>(-0x1234));
    EXPECT_EQ(calls[0].words[2], kRecords + 96 * 3);
    EXPECT_EQ(calls[0].words[3], kFbrMainSysTbl - 112);
    EXPECT_EQ(calls[0].args.stack_words[0], c.colour);
    EXPECT_EQ(guest::read32(game::ninja::kContexts + 12), 0x1000 + c.texture);
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
    variants_[c.slot]->returns(1);
  }
}

// A sprite whose group lies past the groups its bank loaded, whose record
// lies past its group's file, or whose group's file has no known size, is
// said once; one within both is not.
TEST_F(SpriteDrawTest, ASpritePastItsBanksGroupsOrItsFilesRecordsIsSaidOnce) {
  guest::write_bytes(kBank, "SPRBANK", 8);
  guest::write32(kBank + game::core::kBankFileCount, 3);
  put_words(kEntries + 16, {6, kData + 0x3200});           // group 2: a file the loader did not read
  put_words(kData + 0x3204, {kRecords});
  put_words(kEntries + 24, {6, kData + 0x3100});           // a fourth entry the bank did not load
  game::note_loaded_file(kData + 0x3100, 0xF00 + 4 * 96); // its records from +0xF00: four
  testing::internal::CaptureStderr();
  for (const uint32_t sprite :
       {0x00020103u, 0x00020104u, 0x00020104u, 0x00020303u, 0x00020303u, 0x00020201u, 0x00020201u})
    EXPECT_EQ(game::spriteTexture(0, sprite).addr, kRecords + 96 * (sprite & 0xFF)) << std::hex << sprite;
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "game: sprite 0x20104: record 4 of group 1 of bank 2 (SPRBANK), whose file holds 4\n"
            "game: sprite 0x20303: group 3 of bank 2 (SPRBANK), which loaded 3 groups\n"
            "game: sprite 0x20201: group 2 of bank 2 (SPRBANK), whose file's size is unknown\n");
}

TEST_F(SpritesTest, StripsAreFoundPastOtherChunksAndScrolledWithWrap) {
  testkit::install_heap_record(*image);
  game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
  const uint32_t object = kData + 0x800, model = kData + 0x820, chunks = kData + 0x900;
  put_words(object + 4, {model});
  put_words(model + 4, {chunks});
  // A type-3 chunk (4 bytes), a type-40 chunk of two extra half-words, then
  // the strips: two strips, of 1 and −2 vertices.
  const uint16_t list[] = {0x0003, 0, 0x0028, 2, 0,  0,  0x0041, 0,      0xC002, 1,     7,
                           0xFFFF, 2, 0xFFFE, 1, 10, 20, 2,      0x8000, 0x7FFF, 0x00FF};
  for (uint32_t i = 0; i < std::size(list); ++i)
    guest::write16(chunks + 2 * i, list[i]);
  const gptr<uint32_t> strips = game::uvStripsFind(gptr<uint32_t>(object));
  ASSERT_NE(strips.addr, 0u);
  EXPECT_EQ(guest::read32(strips.addr), 2u);
  EXPECT_EQ(guest::read32(strips.addr + 4), chunks + 18);
  game::uvStripsScroll(strips, 3, -2);
  EXPECT_EQ(guest::read16(chunks + 20), 7u);  // the vertex index stays
  EXPECT_EQ(guest::read16(chunks + 22), 2u);  // u 0xFFFF + 3 wraps
  EXPECT_EQ(guest::read16(chunks + 24), 0u);  // v 2 − 2
  EXPECT_EQ(guest::read16(chunks + 30), 13u); // the second strip, winding reversed
  EXPECT_EQ(guest::read16(chunks + 32), 18u);
  EXPECT_EQ(guest::read16(chunks + 36), 0x8003u);
  EXPECT_EQ(guest::read16(chunks + 38), 0x7FFDu);
  game::uvStripsScroll(gptr<uint32_t>(), 3, 3); // the record of an out heap: nothing
  guest::write16(chunks, 0x00FF);
  EXPECT_EQ(game::uvStripsFind(gptr<uint32_t>(object)).addr, 0u);
  guest::write16(chunks, 0x0003);
  testkit::AllocationSwitch allocations;
  allocations.fail_after(0);
  EXPECT_EQ(game::uvStripsFind(gptr<uint32_t>(object)).addr, 0u);
}

// A sprite facing the screen (mode bit 8) stands in the world as the camera
// shows it: on a monitor on its side, whose camera turns the view a quarter
// turn, it draws the same quad as the sprite drawn in the world under that
// view without facing the screen.
TEST_F(DrawTest, ASpriteFacingTheScreenIsTurnedAsTheCameraTurnsTheWorld) {
  testkit::capture::draw_for_real(*image);
  namespace nj = game::ninja;
  put_floats(nj::kScaleX, {320.0f, -320.0f});
  put_floats(nj::kFar, {8000.0f, 1.0f});
  put_words(nj::kWorkBuffer, {kData + 0x8000});
  constexpr uint32_t kSprite = 0x00010000;
  constexpr int32_t kAngle = 0x1000;
  // The view of a monitor on its side (the camera's turn first), a sprite at
  // (30, -20, -200): drawn in the world, and facing the screen.
  const auto drawn = [&](uint32_t mode) {
    game::njUnitMatrix(gptr<float>(0));
    game::njRotateZ(gptr<float>(0), -0x4000);
    game::njTranslate(gptr<float>(0), 30.0f, -20.0f, -200.0f);
    game::spriteDraw3D(mode, kSprite, gptr<float>(), kAngle);
    const render::DisplayList list = testkit::capture::captured();
    const std::vector<render::Strip> strips = testkit::capture::all_strips(list);
    std::vector<render::Vertex> corners;
    if (strips.size() == 1)
      for (uint32_t i = strips[0].first; i < strips[0].first + strips[0].count; ++i)
        corners.push_back(list.vertices[i]);
    return corners;
  };
  guest::write8(game::core::kVerticalScreen, 0);
  const std::vector<render::Vertex> world = drawn(0), facing = drawn(0x100);
  ASSERT_EQ(world.size(), 4u);
  ASSERT_EQ(facing.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(facing[i].x, world[i].x, 0.01f);
    EXPECT_NEAR(facing[i].y, world[i].y, 0.01f);
  }
  // The corners are not all in one place: the comparison sees a turn.
  EXPECT_GT(std::abs(world[0].x - world[3].x) + std::abs(world[0].y - world[3].y), 4.0f);
}

} // namespace
