// Sprite animation over frame tables, the enemy head's set-up and motion, the
// model flags with the hit light, and the removal of every enemy.
#include <gtest/gtest.h>

#include "game/draw/draw.h"
#include "game/enemies/tests/fixture.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

// Scratch addresses above the heap and the fixture's record and list areas; kTable can hold 48
// words before it reaches kParams.
constexpr uint32_t kAnim = 0x8C360000, kTable = 0x8C360040, kParams = 0x8C360100;

class EnemyFrameworkTest : public EnemyTest {
protected:
  // Writes the table as alternating pattern and count words, then starts the animation on it. Bits
  // at the top of a count mark the last pair: 0x80000000 ends the run, 0x40000000 starts it over.
  void table(std::initializer_list<uint32_t> words) {
    uint32_t i = 0;
    for (const uint32_t w : words)
      guest::write32(kTable + 4 * i++, w);
    game::animStart(gptr<game::Animation>(kAnim), gptr<int>(kTable));
  }
  uint32_t pattern() { return guest::read32(kAnim + kAnimPattern); }
  bool step() { return game::animStep(gptr<game::Animation>(kAnim)); }
  // Builds an enemy with 7 hit points, no first shape list and one sphere of radius 2 as the
  // second. A caller that wants an aimed enemy in a known slot must run hitSlotsInit first.
  uint32_t enemy(uint8_t polarity_byte, bool aimed) {
    const uint32_t E = game::taskCreate(0, 0, 128, 3);
    // Gives the six words distinct values, 1, 5, 9, 13, 17 and 21, so a field copied from the
    // wrong word shows up: z must be 9 and the angle 13.
    for (uint32_t i = 0; i < 24; i += 4)
      guest::write_float(kParams + i, 1.0f + static_cast<float>(i));
    guest::write8(kParams + 56, polarity_byte);
    const uint32_t list = sphere_list(0, 0, 0, 0, 2);
    (aimed ? game::enemyInit : game::enemyInitUnaimed)(gptr<unsigned char>(E),
                                                        gptr<raw_word<unsigned int, float>>(kParams), 7,
                                                        gptr<game::HitEntry>(0), gptr<game::HitEntry>(list));
    return E;
  }
};

TEST_F(EnemyFrameworkTest, AnimationsEndOrLoop) {
  table({7, 0x80000002});
  EXPECT_EQ(pattern(), 7u);
  EXPECT_FALSE(step());
  EXPECT_FALSE(step());
  // A count of 2 shows its pattern for three frames, so the third step reports the end. Further
  // steps go on reporting it and the pattern stays.
  EXPECT_TRUE(step());
  EXPECT_TRUE(step());
  EXPECT_EQ(pattern(), 7u);
  // Pattern 1 with count 0 lasts one frame and pattern 2 with count 1 lasts two. The start already
  // shows 1, so the steps read 2, 2, then 1 again after the loop.
  table({1, 0, 2, 0x40000001});
  std::vector<uint32_t> seen;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(step());
    seen.push_back(pattern());
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{2, 2, 1, 2, 2, 1}));
}

TEST_F(EnemyFrameworkTest, InitCopiesTheBlockAndChoosesThePolarity) {
  game::hitSlotsInit();
  // A nonzero polarity byte, whatever its value, gives kind 54; 0 gives 53. These enemies are
  // unaimed and keep slot 255, which leaves slot 0 for the aimed one below.
  for (const uint8_t b : {1, 2, 255}) {
    const uint32_t E = enemy(b, false);
    EXPECT_EQ(guest::read8(E + kEnemyHit + kHitKind), 54);
    EXPECT_EQ(guest::read8(E + kEnemyHit + kHitSlot), 255);
  }
  const uint32_t E = enemy(0, true);
  EXPECT_EQ(guest::read8(E + kEnemyClipped), 0);
  EXPECT_EQ(guest::read8(E + kEnemyHit + kHitKind), 53);
  EXPECT_EQ(guest::read8(E + kEnemyHit + kHitSlot), 0);
  EXPECT_EQ(guest::read16(E + kEnemyHit + kHitDamage), 1);
  EXPECT_EQ(guest::read16(E + kEnemyHit + kHitPoints), 7);
  EXPECT_EQ(guest::read_float(E + kEnemyPosition + 8), 9.0f);
  EXPECT_EQ(guest::read_float(E + kEnemyAngle), 13.0f);
  // One move adds the velocity once: x goes from 1.0 to 1.5 and z from 9.0 to 9.5.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(E + kEnemyVelocity + i, 0.5f);
  game::enemyMove(gptr<game::Enemy>(E));
  EXPECT_EQ(guest::read_float(E + kEnemyPosition), 1.5f);
  EXPECT_EQ(guest::read_float(E + kEnemyPosition + 8), 9.5f);
}

TEST_F(EnemyFrameworkTest, ModelFlagsAddTheTextureBitAndTheHitLight) {
  image->f32(0x8C07BB50, 0.5f, "hit light shift");
  image->f32(0x8C07BB54, 4.0f, "hit light far");
  image->f32(0x8C07BB60, 2.0f, "hit light near");
  image->u32(kHitLightColour, 0x3F800000, "hit light colour");
  testkit::DispatchDouble light(0x8C06B738);
  light.direct();
  const uint32_t one = enemy(0, false), two = enemy(1, false);
  auto flags = [](uint32_t E, unsigned f) { return game::enemyModelFlags(f, gptr<unsigned short>(E + kEnemyHit)); };
  EXPECT_EQ(flags(one, 0x8000001), 0x8000001u);
  EXPECT_EQ(flags(two, 0x8000001), 0x8010001u);
  EXPECT_TRUE(light.calls().empty());
  // Hit bits turn the light on: flags 0x3 gain 0x4000 and the light function is called once.
  guest::write8(one + kEnemyHit + kHitBits, 0x02);
  const testkit::StackCanary canary;
  EXPECT_EQ(flags(one, 0x3), 0x4003u);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(light.calls().size(), 1u);
  EXPECT_EQ(light.calls()[0].words[0], 2u) << "bit 1: the simple-model set";
  // The light's vector lies in the callee's released stack frame, so it has to be read before
  // another guest call reuses that memory.
  EXPECT_EQ(light.calls()[0].words[1], guest::sp - 24);
  EXPECT_EQ(guest::read_float(guest::sp - 24 + 4), -1.0f) << "y lowered by r x 0.5";
  EXPECT_EQ(guest::read_float(guest::sp - 24 + 8), 1.0f);
  // The hit bits are still set here, so it is the armour flag alone that holds back both the light
  // call and the 0x4000 bit.
  for (const uint16_t armour : {0x02, 0x04}) {
    guest::write16(one + kEnemyHit + kHitFlags, armour);
    EXPECT_EQ(flags(one, 0x1), 0x1u);
  }
  EXPECT_EQ(light.calls().size(), 1u);
}

TEST_F(EnemyFrameworkTest, ClearSparesRaisedLevelsAndOtherLists) {
  const uint32_t low = game::taskCreate(0, 0, 16, 4);
  const uint32_t kept = game::taskCreate(0, 0, 16, 5);
  // Raises the level byte of a task on a list that the clear does visit, so the level is what
  // spares it.
  guest::write8(kept - 24, 129);
  const uint32_t other = game::taskCreate(0, 0, 16, 2);
  // A nonzero list head shows that the clear empties the hit lists too, so no filed record
  // outlives its enemy.
  guest::write32(kHitLists, 0x8C1D1590);
  game::enemiesClear();
  EXPECT_NE(guest::read8(low - 23), 0);
  EXPECT_EQ(guest::read8(kept - 23), 0);
  EXPECT_EQ(guest::read8(other - 23), 0);
  EXPECT_EQ(guest::read32(kHitLists), 0u);
}

} // namespace
