// Charge particles: creation and its draws, the gathering life and its ends
// (t spent, stop byte, owner ended or removed), the player's colour, the draw.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;

// Exercises charge particles against a real task list, with the owner in list 0 and the particles
// in list 4 so that each list can be run by itself. The fixture prepares the centre matrix, a stop
// byte and an owner; the helpers create a particle and count its updates. The tests then read the
// particle's record directly at fixed offsets from its data address. The byte 23 below that
// address tells whether the task has ended.
constexpr uint32_t kCentre = 0x8C310400, kStop = 0x8C310480, kRecord = 0x8C310500;

class ChargeTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    image->f32(0x8C08290C, 0.5f, "charge K1");
    image->f32(0x8C082914, 2.0f, "charge K3");
    // Every fifth of the 16 floats is 1, which puts the ones on the diagonal: 0, 5, 10 and 15. The
    // centre is thus an identity matrix at the origin, and a particle's distance from it is simply
    // the length of its position.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(kCentre + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    guest::write8(kStop, 0);
    // The owner: an explosion task standing still.
    owner = game::effectExplosion(0x10, gptr<int32_t>(kPoint), gptr<int32_t>(0), 0, 0, 0.0f, 1.0f, 1.0f);
  }
  // Creation's result is not used, so the particle is found by walking list 4 to its last node
  // through the link at offset 20. Taking the last one matters when an ended particle may still be
  // on the list. The data begins 24 bytes after the node.
  uint32_t make(uint8_t flags, float step) {
    game::chargeParticleCreate(flags, owner, kStop, kCentre, 0, 0, 8.0f, step, 2.0f);
    uint32_t last = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + 20))
      last = t + 24;
    return last;
  }
  // The limit of 300 keeps a particle that does not end from hanging the run.
  int life(uint32_t C) {
    int n = 0;
    while (guest::read8(C - 23) == 0 && n < 300) {
      game::taskRunList(4);
      ++n;
    }
    return n;
  }
  uint32_t owner = 0;
};

TEST_F(ChargeTest, CreationDrawsFourTimesInOrder) {
  next_float = 0.5f;
  next_random = 0x1F0;
  const uint32_t C = make(1, 0.5f);
  EXPECT_EQ(random.calls().size(), 1u + 2); // the owner's, then the particle's two
  EXPECT_EQ(random_float.calls().size(), 2u);
  // With 0.5 drawn and K1 at 0.5 this is 0.25 - 0.5 = -0.25.
  EXPECT_EQ(guest::read_float(C + 36), 0.5f * 0.5f - 0.5f);
  EXPECT_EQ(guest::read32(C + 16), 0x1F0u);
  // The second integer drawn is 0x1F1. Its low byte 0xF1 is 241, and 241 - 128 gives 113.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(C + 20)), 0xF1 - 128);
  // Half of (2 * 2) * 0.5 is added to the base size of 2, which gives 3.
  EXPECT_EQ(guest::read_float(C + 52), 2.0f + 0.5f * ((2.0f * 2.0f) * 0.5f));
  EXPECT_EQ(guest::read_float(C + 32), 1.0f);
  EXPECT_EQ(guest::read8(C + 0), 0);
}

TEST_F(ChargeTest, GathersFadesInAndEndsPastTheCentre) {
  next_float = 0.0f;
  const uint32_t C = make(0, 0.25f); // t: 1, 0.75, 0.5, 0.25, 0, then the end
  EXPECT_EQ(life(C), 5);
  EXPECT_EQ(guest::read8(C + 0), 16);
  EXPECT_EQ(guest::read_float(C + 48), 0.0f); // the last position at t = 0
  // Without a step the particle stays on its spoke; alpha stops at 200.
  const uint32_t D = make(1, 0.0f);
  for (int i = 0; i < 60; ++i)
    game::taskRunList(4);
  EXPECT_EQ(guest::read8(D - 23), 0);
  EXPECT_EQ(guest::read8(D + 0), 200);
  // The squared distance is the square of the radius 8 given at creation, as t has not moved from
  // 1. The tolerance covers rounding.
  EXPECT_NEAR(guest::read_float(D + 40) * guest::read_float(D + 40) +
                  guest::read_float(D + 44) * guest::read_float(D + 44) +
                  guest::read_float(D + 48) * guest::read_float(D + 48),
              64.0f, 1e-3);
  guest::write8(kStop, 1);
  game::taskRunList(4);
  EXPECT_NE(guest::read8(D - 23), 0);
}

TEST_F(ChargeTest, LetsGoOfAnEndedOrRemovedOwner) {
  for (const bool removed : {false, true}) {
    game::taskInitLists();
    owner = game::effectExplosion(0x10, gptr<int32_t>(kPoint), gptr<int32_t>(0), 0, 0, 0.0f, 1.0f, 1.0f);
    const uint32_t C = make(0, 0.0f);
    game::taskEnd(owner);
    if (removed) {
      for (int i = 0; i < 4 && guest::read32(game::core::kTaskLists) != 0; ++i)
        game::taskRunList(0);
      // Clearing the ended mark makes the old block look like a live task, so the particle has to
      // notice in some other way that its owner has gone. With a step of 0 it cannot end by
      // running out of t.
      guest::write8(owner - 23, 0); // the freed block reused
    }
    game::taskRunList(4);
    EXPECT_NE(guest::read8(C - 23), 0) << removed;
  }
}

TEST_F(ChargeTest, ThePlayersColourAndTheAlternatingSprite) {
  // Only entry 1 of the player table is filled, so the colour 6 can come from no other record.
  guest::write32(game::player::kPlayers + 4, kRecord);
  guest::write8(kRecord + 6, 1);
  game::chargeParticlePlayer(0x101, owner, 0, kCentre, 0, 0, 8.0f, 0.0f, 1.0f);
  uint32_t C = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0; t = guest::read32(t + 20))
    C = t + 24;
  EXPECT_EQ(guest::read8(C + 1), 6);
  testkit::DispatchDouble quad(0x8C068F6C);
  quad.direct().returns(0);
  guest::write8(game::core::kVerticalScreen, 1);
  // The draw is called directly and not through the list, so the frame counter alone differs
  // between the two calls. The sprite changes from 0x10A02 on frame 0 to 0x10900 on frame 1.
  for (const uint32_t frame : {0u, 1u}) {
    guest::write32(game::core::kPlayFrameCount, frame);
    game::chargeParticleDraw(gptr<uint8_t>(C));
  }
  ASSERT_EQ(quad.calls().size(), 2u);
  EXPECT_EQ(quad.calls()[0].args.int_words[0], 0x21840100u);
  EXPECT_EQ(quad.calls()[0].args.int_words[1], 0x10A02u);
  EXPECT_EQ(quad.calls()[1].args.int_words[1], 0x10900u);
  EXPECT_EQ(quad.calls()[1].args.int_words[2], C + 52);
}

} // namespace
