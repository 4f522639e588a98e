// Flashes: creation with and without scales and a followed task, the random
// width, the end with the animation or the followed task, the draw.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;

class FlashTest : public EffectTest {
protected:
  // The flash literals get distinct values, so an expected depth names the branch taken: a kind
  // with bit 0x80 set gives 5, one without it gives 6.
  void SetUp() override {
    EffectTest::SetUp();
    image->f32(0x8C0837B4, 5.0f, "flash depth, flag 0x80");
    image->f32(0x8C0837B8, 6.0f, "flash depth");
    image->f32(0x8C08368C, 2.0f, "flash width factor");
  }
};

TEST_F(FlashTest, CreationWidthAndEnds) {
  // The null scale pointer makes both scales 1.0, and task 0 means that the flash follows nothing.
  const uint32_t F = game::effectFlash(0x83, 0x01840000, 0, gptr<uint32_t>(kPoint), gptr<uint32_t>(0), 0x77);
  ASSERT_NE(F, 0u);
  EXPECT_EQ(guest::read32(F + 4), 0x8C0D18B8u + 96);
  EXPECT_EQ(guest::read_float(F + 48), 5.0f);
  EXPECT_EQ(guest::read_float(F + 16), 1.0f);
  EXPECT_EQ(guest::read32(F + 28), 0u);
  EXPECT_EQ(guest::read32(F + 32), 0u);
  EXPECT_EQ(guest::read_float(F + 40), 2.0f);
  // Odd draws double the width only; the update that ends it draws nothing.
  anim_step.direct().returns({0, 0, 1});
  next_random = 1;
  // The stepper double answers 0, 0, then 1, so these two updates keep the flash alive and the
  // third one ends it.
  game::taskRunList(4);
  game::taskRunList(4);
  EXPECT_EQ(guest::read_float(F + 16), 2.0f);
  EXPECT_EQ(guest::read_float(F + 20), 1.0f);
  const size_t draws = random.calls().size();
  game::taskRunList(4);
  // A task's record starts 24 bytes past its head, so F - 23 is byte 1 of the head: zero while the
  // task lives, nonzero once it has ended.
  EXPECT_NE(guest::read8(F - 23), 0);
  EXPECT_EQ(random.calls().size(), draws);
}

TEST_F(FlashTest, FollowsItsTaskAndEndsWithIt) {
  for (const bool removed : {false, true}) {
    game::taskInitLists();
    const uint32_t E = game::effectExplosion(0x10, gptr<int32_t>(kPoint), gptr<int32_t>(0), 0, 0, 0.0f, 1.0f, 1.0f);
    // kVelocity serves here only as a filled block of floats to pass as the scales.
    const uint32_t F = game::effectFlash(0, 0x01870000, static_cast<int32_t>(E), gptr<uint32_t>(E + kExplosionPosition),
                                         gptr<uint32_t>(kVelocity), 0);
    EXPECT_EQ(guest::read_float(F + 20), 16.0f);
    EXPECT_EQ(guest::read_float(F + 48), 6.0f);
    // Only z moves, after the creation. F + 44 must show the new value, so the flash has to
    // refresh its position in its update.
    guest::write_float(E + kExplosionPosition + 8, 9.0f);
    game::taskRunList(4);
    EXPECT_EQ(guest::read_float(F + 44), 9.0f);
    game::taskEnd(E);
    if (removed) {
      // List 0 is run until it is empty, at most four times, and then the ended byte of E is
      // cleared. On this second pass the flash must find out that its task is gone without the
      // help of that byte.
      for (int i = 0; i < 4 && guest::read32(game::core::kTaskLists) != 0; ++i)
        game::taskRunList(0);
      guest::write8(E - 23, 0);
    }
    game::taskRunList(4);
    EXPECT_NE(guest::read8(F - 23), 0) << removed;
  }
}

TEST_F(FlashTest, DrawsAtItsDepth) {
  testkit::DispatchDouble depth(0x8C069160);
  depth.direct().returns(0);
  const uint32_t F = game::effectFlash(0, 0x01840000, 0, gptr<uint32_t>(kPoint), gptr<uint32_t>(0), 0x77);
  game::taskDrawList(4);
  ASSERT_EQ(depth.calls().size(), 1u);
  EXPECT_EQ(depth.calls()[0].args.int_words[0], 0x01840000u);
  EXPECT_EQ(depth.calls()[0].args.int_words[1], 0x8C0D18B8u + 1); // the first frame's sprite word
  // The draw gets the address of the scales inside the record, not a copy.
  EXPECT_EQ(depth.calls()[0].args.int_words[2], F + 16);
  EXPECT_EQ(as_float(depth.calls()[0].args.float_words[0]), 6.0f);
  EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 255);
}

} // namespace
