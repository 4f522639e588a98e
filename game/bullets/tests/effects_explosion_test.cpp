// Explosions: what creation writes and where the task goes, a failed
// creation, the lifetimes of the kinds, the fading spin and smoke, the layers
// drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "bridge/dispatch.h"

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;
using namespace game::effects;
// Drives explosions through creation, growth, fading and drawing, with the follower's creator at
// 0x8C081470 replaced by a double that records its arguments and returns 0. The tests create an
// explosion from a flags word, run its task list a known number of times and compare the record,
// or the sprites recorded, with values worked out from the fixture's literals. They also look up
// the effect rows by address. The frame counter starts at 0 and the random numbers count upwards,
// so a test that depends on odd frames or odd draws sets them itself.
class ExplosionTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    follow.direct().returns(0);
  }
  testkit::DispatchDouble follow{0x8C081470};
};

// Needs no fixture, since the rows are registered before main runs the tests. It checks the
// address, name and group of each row listed, so a new row is covered only once it is added to
// this list.
TEST(EffectRows, EveryRowAtItsAddress) {
  for (const auto& [address, name] : std::initializer_list<std::pair<uint32_t, const char*>>{
           {0x8C080238, "explosionDraw"},       {0x8C0803C8, "explosionUpdate"},    {0x8C080578, "effectExplosion"},
           {0x8C0806F0, "effectDriftDraw"},     {0x8C0807E0, "effectDriftUpdate"},  {0x8C080908, "effectDriftCreate"},
           {0x8C080A70, "explosionRing"},       {0x8C080C28, "explosionRingKind2"}, {0x8C080C44, "explosionRingKind82"},
           {0x8C080C64, "explosionBurstFixed"}, {0x8C080DB4, "explosionBurst"},     {0x8C080F3C, "particleDraw"},
           {0x8C080FBC, "particleUpdate"},      {0x8C081038, "effectParticle"},     {0x8C0810E4, "effectParticles"},
           {0x8C08163C, "shockRingDraw"},       {0x8C081740, "shockRingVertices"},  {0x8C0818CC, "shockRingUpdate"},
           {0x8C081A10, "shockRingFree"},       {0x8C081A1C, "shockRingCreate"},    {0x8C081BF4, "shockRingFire"},
           {0x8C082648, "chargeParticleDraw"},  {0x8C082714, "chargeParticleUpdate"},
           {0x8C08284C, "chargeParticleCreate"}, {0x8C082918, "chargeParticlePlayer"},
           {0x8C08359C, "flashDraw"},           {0x8C08360C, "flashUpdate"},        {0x8C083690, "effectFlash"},
           {0x8C081CE4, "leftBandSpriteDraw"},  {0x8C081D1C, "leftBandSpriteUpdate"},
           {0x8C081D84, "leftBandSpriteCreate"}, {0x8C081DC0, "leftBandDraw"},      {0x8C081E28, "leftBandUpdate"},
           {0x8C081F4C, "leftBandCreate"},      {0x8C082018, "redBandCopyDraw"},    {0x8C082048, "redBandCopyUpdate"},
           {0x8C082134, "redBandCopyCreate"},   {0x8C0821D8, "redBandDraw"},        {0x8C082314, "redBandUpdate"},
           {0x8C082518, "redBandVibrate"},      {0x8C082548, "redBandCreate"},      {0x8C082950, "shipSideEffectDraw"},
           {0x8C082E60, "shipSideEffectVibrate"}, {0x8C082E90, "shipSideEffectUpdate"},
           {0x8C0833D8, "shipSideEffectCreate"},
       }) {
    const bridge::DispatchRow* row = bridge::find_dispatch(address);
    // An assertion that stops the test, because the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << name;
    EXPECT_STREQ(row->name, name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/bullets");
  }
}

TEST_F(ExplosionTest, CreationWritesTheRecordAndPicksTheList) {
  const testkit::StackCanary canary;
  // 0xC2 is kind 2 with bits 0x40 and 0x80 set. Bit 0x10 is clear, which puts the task in list 4.
  const uint32_t E = create(0xC2);
  ASSERT_NE(E, 0u);
  // The list head holds the node's address, and creation returns the data address 24 bytes after
  // it.
  EXPECT_EQ(guest::read32(game::core::kTaskLists + 8 * 4), E - 24);
  EXPECT_EQ(guest::read8(E + kExplosionAlpha), 255);
  EXPECT_EQ(guest::read8(E + kExplosionCount), 0);
  EXPECT_EQ(guest::read8(E + kExplosionPhase), 0);
  EXPECT_EQ(guest::read8(E + kExplosionAsStored), 0);
  EXPECT_EQ(guest::read8(E + kExplosionSmoke), 1);
  EXPECT_EQ(guest::read8(E + kExplosionSmokeAlpha), 0);
  // One 16-bit read covers two colour bytes, both 255.
  EXPECT_EQ(guest::read16(E + kExplosionSmokeRed), 0xFFFF);
  EXPECT_EQ(guest::read_float(E + kExplosionPosition + 8), 3.0f);
  EXPECT_EQ(guest::read_float(E + kExplosionVelocity + 4), 16.0f);
  EXPECT_EQ(guest::read_float(E + kExplosionDepth), 2.0f);
  EXPECT_EQ(guest::read_float(E + kExplosionDrag), 0.5f);
  EXPECT_EQ(guest::read_float(E + kExplosionScale + 4), 4.0f);
  EXPECT_EQ(guest::read32(E + kExplosionRotation), 0x1234u);
  // 0x100 is the first number the fixture's random counter gives.
  EXPECT_EQ(guest::read32(E + kExplosionSmokeRotation), 0x100u);
  // The fixture spaces its frame tables 0x10 apart from 0x8C0D1900, so kind 2 has 0x8C0D1920.
  EXPECT_EQ(guest::read32(E + kExplosionAnimation), 0x8C0D1920u); // kind 2
  ASSERT_EQ(follow.calls().size(), 1u);
  EXPECT_EQ(follow.calls()[0].args.int_words[0], 4u);
  EXPECT_EQ(follow.calls()[0].args.int_words[1], E);
  EXPECT_EQ(follow.calls()[0].args.int_words[2], E + kExplosionPosition);
  // The follower's scale is the explosion's 4.0 times the factor 0.75.
  EXPECT_EQ(as_float(follow.calls()[0].args.float_words[0]), 3.0f);

  // Flag 0x10 puts it in list 0 and keeps the position as stored; a zero
  // velocity address stands it still.
  const uint32_t S = create(0x30, 0);
  ASSERT_NE(S, 0u);
  EXPECT_EQ(guest::read32(game::core::kTaskLists), S - 24);
  EXPECT_EQ(guest::read8(S + kExplosionAsStored), 1);
  // Flag 0x20 starts the count at 4 and so passes over the flash.
  EXPECT_EQ(guest::read8(S + kExplosionCount), 4);
  for (uint32_t i = 0; i < 12; i += 4)
    EXPECT_EQ(guest::read32(S + kExplosionVelocity + i), 0u);
  // Still the one call from the first explosion: flags 0x30 make no follower.
  EXPECT_EQ(follow.calls().size(), 1u);
}

TEST_F(ExplosionTest, NoFreeTaskMakesNothingAndDrawsNoRandomNumber) {
  testkit::AllocationSwitch heap;
  // Makes the very next allocation fail, so creation has to give up at its first step. The random
  // sequence must not move either, or a full heap would change the numbers that later effects get.
  heap.fail_after(0);
  EXPECT_EQ(create(0xC2), 0u);
  EXPECT_TRUE(random.calls().empty());
  EXPECT_TRUE(follow.calls().empty());
  EXPECT_TRUE(anim_start.calls().empty());
}

// The plain life is 20 + 25 + 1 = 46 updates. With flag 0x20 the count starts at 4, so 4 updates
// fall away and 42 are left. The frame counter stays at 0, an even frame, so the smoke of the last
// case fades on each update. The helper also waits until the list is empty, so the cases do not
// mix.
TEST_F(ExplosionTest, LifetimesOfTheKinds) {
  struct Case {
    uint32_t flags, list;
    int updates;
  } const cases[] = {
      {0x00, 4, 46}, // flash 4, fireball to count 20, 25 fading updates, the end
      {0x22, 4, 42}, // no flash
      {0x10, 0, 46},
      {0x82, 4, 91}, // smoke: 44 more updates of fading at 4 a frame
  };
  for (const Case& c : cases) {
    const uint32_t E = create(c.flags);
    EXPECT_EQ(lifetime(E, c.list), c.updates) << "flags " << c.flags;
  }
}

TEST_F(ExplosionTest, SpinHalvesAndSmokeRisesToItsCap) {
  const uint32_t E = create(0x80);
  std::vector<int32_t> spins;
  uint8_t top = 0;
  for (int i = 0; i < 45; ++i) {
    game::taskRunList(4);
    // Sampling starts after the 21st update, the first beyond the fireball's count of 20. The spin
    // of -256 is halved three times and then stays at -32.
    if (i >= 20 && spins.size() < 4)
      spins.push_back(static_cast<int32_t>(guest::read32(E + kExplosionSpin)));
    top = std::max(top, guest::read8(E + kExplosionSmokeAlpha));
  }
  EXPECT_EQ(spins, (std::vector<int32_t>{-128, -64, -32, -32}));
  EXPECT_EQ(top, 210);
  // After 45 updates the explosion is still in phase 1, and the 46th takes it to phase 2.
  EXPECT_EQ(guest::read8(E + kExplosionPhase), 1);
  game::taskRunList(4);
  EXPECT_EQ(guest::read8(E + kExplosionPhase), 2);
  EXPECT_EQ(guest::read_float(E + kExplosionScale), guest::read_float(E + kExplosionScale + 4));
}

TEST_F(ExplosionTest, OddFramesFadeTheSmokeOnlyOnAnOddDraw) {
  const uint32_t E = create(0x80);
  for (int i = 0; i < 46; ++i)
    game::taskRunList(4);
  ASSERT_EQ(guest::read8(E + kExplosionPhase), 2);
  guest::write32(game::core::kPlayFrameCount, 1);
  const uint8_t before = guest::read8(E + kExplosionSmokeAlpha);
  // An even number leaves the smoke alone on an odd frame. The next update draws 0x201, which is
  // odd, and takes 4 off the alpha.
  next_random = 0x200;
  game::taskRunList(4);
  EXPECT_EQ(guest::read8(E + kExplosionSmokeAlpha), before);
  game::taskRunList(4);
  EXPECT_EQ(guest::read8(E + kExplosionSmokeAlpha), before - 4);
}

TEST_F(ExplosionTest, LayersDrawn) {
  // Before its first update a flag-0x20 explosion shows the flash at count 4.
  const uint32_t E = create(0xA0);
  // Drawing takes room on the guest stack, and the pointer must be back where it was afterwards.
  const uint32_t sp = guest::sp;
  game::taskDrawList(4);
  EXPECT_EQ(guest::sp, sp);
  // The smoke flag is set, but its alpha is still 0, so the flash is the only sprite.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mode, 0x21890002u);
  EXPECT_EQ(drawn[0].sprite, 0x10900u);
  // The flash scale for count 4 is 0.5 * 4 = 2, which doubles the scale of 4 to 8.
  EXPECT_EQ(drawn[0].sx, 4.0f * 2.0f);
  EXPECT_EQ(drawn[0].sy, 8.0f);
  EXPECT_EQ(drawn[0].angle, 0x1234);
  EXPECT_EQ(drawn[0].offset, 2.0f);
  EXPECT_EQ(drawn[0].alpha, 255);
  // In the fireball the smoke rises behind it, drawn first in its colour.
  for (int i = 0; i < 22; ++i)
    game::taskRunList(4);
  // Drops the flash recorded above, so that index 0 is the smoke.
  drawn.clear();
  game::taskDrawList(4);
  ASSERT_EQ(drawn.size(), 2u);
  const uint8_t smoke = guest::read8(E + kExplosionSmokeAlpha);
  const uint32_t red = guest::read8(E + kExplosionSmokeRed), green = guest::read8(E + kExplosionSmokeGreen);
  ASSERT_NE(smoke, 0);
  EXPECT_EQ(drawn[0].mode, 0x108F0002u);
  // The blue byte repeats the green one, as the record's red and green are all the colour needs.
  EXPECT_EQ(drawn[0].colour, uint32_t{smoke} << 24 | red << 16 | green << 8 | green);
  // The depth term of 0.25 sets the smoke at 1.75, behind the fireball at 2.
  EXPECT_EQ(drawn[0].offset, 2.0f - 0.25f);
  // Compared with the scale now in the record, because growth has changed the 4.0 given at
  // creation. The smoke is 1.5 times as large as the fireball.
  EXPECT_EQ(drawn[0].sx, guest::read_float(E + kExplosionScale) * 1.5f);
  EXPECT_EQ(drawn[0].sprite, 0x8C0D1901u);
  EXPECT_EQ(drawn[1].mode, 0x218E0002u);
  EXPECT_EQ(drawn[1].sx, guest::read_float(E + kExplosionScale));
  EXPECT_EQ(drawn[1].alpha, guest::read8(E + kExplosionAlpha));
}

} // namespace
