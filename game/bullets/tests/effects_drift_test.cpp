// Drift effects: creation with drawn or given steps, the fade-in, hold and
// fade-out life, the two ways of drawing.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;
using namespace game::effects;
using DriftTest = EffectTest;

// Follows drift effects from creation through fade-in, hold and fade-out, and then checks what
// they draw. One helper creates an effect with a fixed point, velocity, rotation and spin, leaving
// the flags, fade step and hold time to the test; another finds the first effect of a list. The
// tests run the task list one update at a time and compare the record with counts worked out by
// hand. Random numbers come from a counter, so the number and order of the draws can be read from
// the values stored.
void drift(uint8_t flags, char step, int16_t hold) {
  game::effectDriftCreate(flags, gptr<int32_t>(kPoint), gptr<int32_t>(kVelocity), 0x40, 0x10, step, hold, 0.5f, 1.0f,
                          2.0f);
}

// List heads are 8 bytes apart and a task's data starts 24 bytes after its node. The list must not
// be empty, or the result is just 24.
uint32_t first(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list) + 24; }

TEST_F(DriftTest, CreationDrawsOnlyForZeroStepAndHold) {
  // A zero asks for a random value, and the step is drawn before the hold. From 0x10B the step is
  // 3 + 15 = 18, and from the next number, 0x10C, the hold is 12 + 15 = 27.
  struct Case {
    char step;
    int16_t hold;
    uint8_t want_step;
    uint16_t want_hold;
    size_t draws;
  } const cases[] = {{5, 7, 5, 7, 0}, {0, 7, (0x10B & 7) + 15, 7, 1}, {0, 0, (0x10B & 7) + 15, (0x10C & 15) + 15, 2}};
  for (const Case& c : cases) {
    // Empties the lists, so that first(4) finds this case's effect and not the one before.
    game::taskInitLists();
    next_random = 0x10B;
    // The count of calls runs on across the cases, so only the difference belongs to this one.
    const size_t before = random.calls().size();
    drift(0x01, c.step, c.hold);
    const uint32_t D = first(4);
    EXPECT_EQ(random.calls().size() - before, c.draws);
    EXPECT_EQ(guest::read8(D + kDriftStep), c.want_step);
    EXPECT_EQ(guest::read16(D + kDriftHold), c.want_hold);
    EXPECT_EQ(guest::read8(D + kDriftRed), 255);
    EXPECT_EQ(guest::read8(D + kDriftAlpha), 0);
    EXPECT_EQ(guest::read32(D + kDriftAnimation), kDriftFrameTable);
    EXPECT_EQ(guest::read_float(D + kExplosionVelocity + 8), 24.0f);
  }
  // Flag 0x10 goes to list 0; without 0x01 the colour is black.
  game::effectDriftCreate(0x10, gptr<int32_t>(kPoint), gptr<int32_t>(0), 0, 0, 1, 1, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(guest::read8(first(0) + kDriftGreen), 0);
  EXPECT_EQ(guest::read_float(first(0) + kExplosionVelocity), 0.0f);
}

TEST_F(DriftTest, FadesInHoldsAndFadesOut) {
  image->f32(kDriftGrowth, 1.0f, "drift growth");
  next_random = 0x106; // the fade-out step: 6 + 2
  // A step and hold other than zero take no random number at creation, which leaves 0x106 for the
  // fade-out.
  drift(0, static_cast<char>(255), 3);
  const uint32_t D = first(4);
  std::vector<uint8_t> states;
  int n = 0;
  while (guest::read8(D - 23) == 0 && n < 100) {
    game::taskRunList(4);
    states.push_back(guest::read8(D + kDriftState));
    ++n;
  }
  // Alpha 255 in the first update, the hold of 3 for 5 updates, 31 steps of 8.
  EXPECT_EQ(n, 38);
  EXPECT_EQ(states[0], 1);
  EXPECT_EQ(states[4], 1);
  EXPECT_EQ(states[5], 2);
  EXPECT_EQ(guest::read8(D + kDriftAlpha), 7); // never drawn at zero alpha
  // Drag 1.0: constant speed all through; the last update ends before moving.
  EXPECT_EQ(guest::read_float(D + kExplosionPosition + 4), 2.0f + 37 * 16.0f);
  EXPECT_EQ(guest::read32(D + kExplosionRotation), 0x40u + 37 * 0x10);
}

TEST_F(DriftTest, FadeInOfOneSetsFullOnTheUpdateThatFinds254) {
  image->f32(kDriftGrowth, 1.0f, "drift growth");
  drift(0, 1, 3);
  const uint32_t D = first(4);
  for (int i = 0; i < 254; ++i)
    game::taskRunList(4);
  EXPECT_EQ(guest::read8(D + kDriftAlpha), 254);
  EXPECT_EQ(guest::read8(D + kDriftState), 0);
  game::taskRunList(4);
  EXPECT_EQ(guest::read8(D + kDriftAlpha), 255);
  EXPECT_EQ(guest::read8(D + kDriftState), 1);
}

TEST_F(DriftTest, DrawnAsASpriteOrAsAQuad) {
  testkit::DispatchDouble quad(0x8C068F6C);
  uint32_t colour = 0;
  // The colour is a global that a later draw may overwrite, so it is captured during the call.
  quad.direct().answers([&colour](const CallArgs&) {
    colour = guest::read32(game::draw::kSpriteColorB);
    return CallResult{};
  });
  drift(0x02, 40, 3);
  game::effectDriftCreate(0x11, gptr<int32_t>(kPoint), gptr<int32_t>(0), 7, 0, 40, 3, 0.5f, 1.0f, 1.0f);
  // Alpha is 0 at creation. One update with a step of 40 raises it to the 40 seen in both colours
  // below.
  game::taskRunList(4);
  game::taskRunList(0);
  game::taskDrawList(4);
  game::taskDrawList(0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mode, 0x11880002u);
  EXPECT_EQ(drawn[0].offset, 0.5f);
  EXPECT_EQ(drawn[0].colour, 40u << 24);
  EXPECT_EQ(drawn[0].sprite, kDriftFrameTable + 1);
  ASSERT_EQ(quad.calls().size(), 1u);
  EXPECT_EQ(quad.calls()[0].args.int_words[0], 0x10880102u);
  EXPECT_EQ(quad.calls()[0].args.int_words[2], first(0) + kExplosionScale);
  EXPECT_EQ(colour, 40u << 24 | 0xFFFFFFu);
}

} // namespace
