// The passing and rising models and the tree model.
#include <gtest/gtest.h>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"

namespace {

using namespace ch1test;

class ModelTest : public StageTest {};

TEST_F(ModelTest, APassingModelEndsOnlyAboveZeroAfterADrawOutOfView) {
  lit(0x8C08A740, 100.0f);
  const uint32_t p = block();
  guest::write_float(p + 4, -1.0f);
  guest::write_float(p + 24, 0.5f);
  guest::write_float(p + 28, 1.0f);
  guest::write8(p + 56, 1);
  const uint32_t m = game::ch1ModelPassCreate(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(m, 0u);
  view(63);
  frame(true); // moves to y 0.0, then a draw out of view
  EXPECT_EQ(calls(fn::kModelDrawMotion).at(0).words[0], 0x48010000u);
  EXPECT_EQ(guest::read8(m + 1), 63);
  EXPECT_EQ(guest::read32(m + 24), static_cast<uint32_t>(-50));
  frame(true); // y 0.0 is not above 0: it moves on
  EXPECT_EQ(guest::read_float(m + 16), 1.0f);
  EXPECT_EQ(countdown(m), 0);
  frame(true);
  EXPECT_EQ(countdown(m), 1);
  EXPECT_EQ(guest::read_float(m + 16), 1.0f);
}

TEST_F(ModelTest, ARisingModelWaitsForTheScrollToStopThenTurnsAndClimbs) {
  lit(0x8C08AA50, 10.0f);
  word(0x8C08AA54, std::bit_cast<uint32_t>(0.25f));
  lit(0x8C08A98C, 0.0f);
  lit(0x8C08A990, 50.0f);
  lit(0x8C08A998, 2.0f);
  lit(0x8C08A99C, 0.5f);
  lit(0x8C08A9A0, 10.0f);
  const uint32_t p = block();
  guest::write_float(p, -5.0f);
  const uint32_t m = game::ch1ModelRiseCreate(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(m, 0u);
  EXPECT_EQ(guest::read_float(m + 20), 10.0f);
  guest::write_float(game::stage::kScrollSpeed, 1.0f);
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(guest::read8(m), 0);
  EXPECT_EQ(guest::read_float(m + 20), 10.25f);          // it drifts in z while it waits
  guest::write32(game::stage::kScrollSpeed, 0x80000000); // -0.0 counts as stopped
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(guest::read8(m), 1);
  game::ch1ModelRiseUpdate(gptr<char>(m)); // a delay of 0: t = 0 is not above it
  EXPECT_EQ(guest::read8(m), 1);
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(guest::read8(m), 2);
  EXPECT_EQ(guest::read8(m + 5), 1); // left of the centre: turning motion 1
  EXPECT_EQ(guest::read8(m + 4), 0);
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(guest::read_float(m + 16), 2.0f);
  EXPECT_EQ(guest::read_float(m + 36), 0.5f);
  EXPECT_EQ(guest::read_float(m + 12), -4.5f);
  guest::write8(m + 1, 63); // out of view below the height: it climbs on
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(countdown(m), 0);
  guest::write_float(m + 16, 51.0f);
  EXPECT_EQ(game::ch1ModelRiseUpdate(gptr<char>(m)), 0u);
  EXPECT_EQ(countdown(m), 1);
}

TEST_F(ModelTest, ARisingModelsDelayIs32UpdatesAStepOfByte57) {
  lit(0x8C08A98C, 0.0f);
  lit(0x8C08A99C, 0.5f);
  word(0x8C08AA54, std::bit_cast<uint32_t>(0.25f));
  const uint32_t p = block();
  guest::write8(p + 56, 1);
  guest::write8(p + 57, 2);
  guest::write8(p + 58, 3);
  const uint32_t m = game::ch1ModelRiseCreate(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(m, 0u);
  EXPECT_EQ(guest::read16(m + 6), 64);
  EXPECT_EQ(guest::read8(m + 2), 1) << "polarity";
  EXPECT_EQ(guest::read8(m + 3), 3) << "drift";
  EXPECT_EQ(guest::read8(m + 4), 1) << "looping";
  guest::write32(game::stage::kScrollSpeed, 0);
  game::ch1ModelRiseUpdate(gptr<char>(m));
  ASSERT_EQ(guest::read8(m), 1);
  int waits = 0;
  while (guest::read8(m) == 1 && waits < 1000) {
    game::ch1ModelRiseUpdate(gptr<char>(m));
    ++waits;
  }
  EXPECT_EQ(waits, 66); // the wait counts 0 to 65, and 65 is the first above 64
  EXPECT_EQ(guest::read16(m + 8), 66);
  // A drift byte that is not 0 makes the depth velocity fall.
  game::ch1ModelRiseUpdate(gptr<char>(m));
  EXPECT_EQ(guest::read_float(m + 32), 0.25f - 0.5f);
}

TEST_F(ModelTest, TheTreeModelEndsOnlyOnceTheScrollHasStoppedAndItWasOutOfView) {
  lit(0x8C08B3D8, 1.5f);
  const uint32_t p = block();
  guest::write8(p + 56, 1);
  guest::write8(p + 57, 2);
  const uint32_t r = game::ch1TreeModelCreate(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(r, 0u);
  EXPECT_EQ(guest::read8(r + 1), 1) << "polarity";
  const uint32_t tree = guest::read32(r + 20);
  EXPECT_EQ(guest::read32(tree + 144), 0x8C08B2D0u);
  EXPECT_EQ(guest::read32(r - 12), 0x8C08B3E0u);
  guest::write_float(game::stage::kScrollSpeed, 1.0f);
  view(63);
  frame(true);
  frame(true);
  EXPECT_EQ(countdown(r), 0);
  EXPECT_EQ(guest::read_float(r + 12), 3.0f);
  EXPECT_EQ(count(fn::kSpriteDraw3D), 0u); // no glows while out of view
  view(0);
  frame(true);
  EXPECT_EQ(count(fn::kSpriteDraw3D), 4u);
  guest::write32(game::stage::kScrollSpeed, 1); // a denormal: stopped, but it is in view
  frame(true);
  EXPECT_EQ(countdown(r), 0);
  view(63);
  frame(true);
  frame();
  EXPECT_EQ(countdown(r), 1);
}

} // namespace
