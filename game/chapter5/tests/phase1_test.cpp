// The boss's first phase: its homing volleys from each standing armour plate
// with their sound, and its three bullet streams.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "game/chapter5/boss_fields.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

namespace boss = game::chapter5::boss;
constexpr uint32_t kBoss = 0x8C350000; // a hand-made boss record

class Phase1 : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    for (uint32_t i = 0; i < 0x1000; i += 4)
      guest::write32(kBoss + i, 0);
    quiet({fn::kHomingBulletCreate, fn::kSoundEffect, fn::kEffectFollowScaled, fn::kBulletFire, fn::kRandomNext,
           fn::kRandomFloat, fn::kCh5BossDroneCreate});
    literals({{0x8C0BB348, 40.0f},
              {0x8C0BB34C, 0.25f},
              {0x8C0BB358, -30.0f},
              {0x8C0BB56C, 1.0f},
              {0x8C0BB570, 3.0f},
              {0x8C0BB574, 1.25f},
              {0x8C0BB5C8, 1.0f},
              {0x8C0BB698, 1.0f},
              {0x8C0BB69C, 1.5f},
              {0x8C0BB7AC, 1.0f},
              {0x8C0BB7B0, 2.0f},
              {0x8C0BB898, 2.5f}});
    // Stream periods by mercy: 8 at mercy 0.
    for (uint32_t i = 0; i < 5; ++i)
      image->u8(0x8C10784C + i, static_cast<uint8_t>(8 + 4 * i), "stream period by mercy");
    guest::write8(game::stage::kBattleFlags, 0);
  }
  // The phase in its volleys' step: past its first 300 frames, the
  // countdown run out.
  void in_volleys() {
    guest::write8(kBoss + boss::kStep, 3);
    guest::write16(kBoss + boss::kCounter, 301);
    guest::write16(kBoss + boss::kHomingCountdown, 0);
  }
  void update() { game::ch5BossPhase1(kBoss, 0.0f, 0.0f, 0.0f, 0.0f); }
};

// Each volley leaves the next standing plate, with sound 257 at its point;
// the outer plates (0 and 3) fire kind 1, the inner ones kind 0; a broken
// plate is passed over; the countdown starts again at 192.
TEST_F(Phase1, HomingVolleysGoRoundTheStandingPlatesWithTheirSound) {
  in_volleys();
  guest::write8(kBoss + boss::kArmourBroken + 1, 1);
  std::vector<uint32_t> points, kinds;
  for (int n = 0; n < 3 * 193; ++n) {
    const size_t before = count(fn::kHomingBulletCreate);
    update();
    if (count(fn::kHomingBulletCreate) == before)
      continue;
    kinds.push_back(calls(fn::kHomingBulletCreate).back().words[0]);
    const auto sounds = calls(fn::kSoundEffect);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().words[1], 257u);
    points.push_back(sounds.back().words[0]);
    EXPECT_EQ(guest::read16(kBoss + boss::kHomingCountdown), 192);
  }
  const uint32_t plate = kBoss + boss::kArmourPoints;
  EXPECT_EQ(points, (std::vector<uint32_t>{plate, plate + 24, plate + 36}));
  EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 0, 1}));
  // The bullet's speeds: the start and the top speed, and its turn.
  const testkit::DispatchDouble::Call first = calls(fn::kHomingBulletCreate)[0];
  EXPECT_EQ(fr(first, 0), 1.25f);
  EXPECT_EQ(fr(first, 1), 3.0f);
  EXPECT_EQ(fr(first, 2), 1.0f);
}

// No volley before the counter passes 300; with every plate broken no volley
// leaves, and a player's drop-out puts the countdown back by 384 on each
// frame.
TEST_F(Phase1, NoVolleyWithEveryPlateBrokenAndADropOutDelaysThem) {
  in_volleys();
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(kBoss + boss::kArmourBroken + k, 1);
  for (int n = 0; n < 400; ++n)
    update();
  EXPECT_EQ(count(fn::kHomingBulletCreate), 0u);
  EXPECT_EQ(count(fn::kSoundEffect), 0u);
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(kBoss + boss::kArmourBroken + k, 0);
  guest::write16(kBoss + boss::kHomingCountdown, 10);
  guest::write8(game::stage::kBattleFlags, 4);
  update();
  EXPECT_EQ(guest::read16(kBoss + boss::kHomingCountdown), 10 + 384 - 1);
  EXPECT_EQ(count(fn::kHomingBulletCreate), 0u);
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write16(kBoss + boss::kHomingCountdown, 0);
  guest::write16(kBoss + boss::kCounter, 300);
  update();
  EXPECT_EQ(count(fn::kHomingBulletCreate), 0u) << "at 300";
  update();
  EXPECT_EQ(count(fn::kHomingBulletCreate), 1u) << "at 301";
}

// Stream C fires from the start at the mercy's period at its fixed speed;
// streams A and B (B at half the period) only from broken plates.
TEST_F(Phase1, StreamCFiresAtTheMercysPeriodAndStreamsAAndBFromBrokenPlates) {
  guest::write8(kBoss + boss::kStep, 2);
  guest::write8(kBoss + boss::kMercy, 0);
  guest::write16(kBoss + boss::kHomingCountdown, 1000);
  for (int n = 0; n < 80; ++n)
    update();
  auto shots = calls(fn::kBulletFire);
  ASSERT_EQ(shots.size(), 10u) << "stream C alone, every 8 frames";
  for (const auto& c : shots)
    EXPECT_EQ(fr(c, 0), 2.5f);
  // Mercy 2: a period of 16.
  guest::write8(kBoss + boss::kMercy, 2);
  const size_t at_mercy0 = count(fn::kBulletFire);
  for (int n = 0; n < 160; ++n)
    update();
  EXPECT_EQ(count(fn::kBulletFire) - at_mercy0, 10u);
  // Every plate broken: A every 16 frames, B every 8, C every 16.
  // Plates of both kinds: each shot's polarity by its plate's kind (17 for
  // 53, 34 for 54), its flash effect 7 or 4 by that polarity.
  for (uint32_t k = 0; k < 4; ++k) {
    guest::write8(kBoss + boss::kArmourBroken + k, 1);
    guest::write8(kBoss + boss::kArmour + 64 * k + 2, k % 2 == 0 ? 53 : 54);
  }
  const size_t before = count(fn::kBulletFire), effects_before = count(fn::kEffectFollowScaled);
  for (int n = 0; n < 160; ++n)
    update();
  EXPECT_EQ(count(fn::kBulletFire) - before, 10u + 20u + 10u);
  {
    const auto fired = calls(fn::kBulletFire);
    const auto effects = calls(fn::kEffectFollowScaled);
    ASSERT_EQ(effects.size() - effects_before, fired.size() - before);
    std::map<std::pair<uint32_t, uint32_t>, int> pairs;
    for (size_t i = 0; i < fired.size() - before; ++i)
      ++pairs[{fired[before + i].words[0] & 0xFF, effects[effects_before + i].words[0]}];
    EXPECT_EQ(pairs, (std::map<std::pair<uint32_t, uint32_t>, int>{{{17, 7}, 20}, {{34, 4}, 20}}));
  }
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(kBoss + boss::kArmour + 64 * k + 2, 0);
  // With the random words 0: each stream at its base angle and its speed.
  std::map<std::pair<uint32_t, float>, int> streams;
  shots = calls(fn::kBulletFire);
  for (size_t i = before; i < shots.size(); ++i)
    ++streams[{shots[i].words[2], fr(shots[i], 0)}];
  EXPECT_EQ(streams, (std::map<std::pair<uint32_t, float>, int>{
                         {{0x6000, 1.5f}, 10}, {{0x7000, 2.0f}, 20}, {{0x7000, 2.5f}, 10}}));
  // With the random words all ones: each at its base and its mask.
  direct_double(fn::kRandomNext).returns(0xFFFFFFFF);
  streams.clear();
  const size_t ones = count(fn::kBulletFire);
  for (int n = 0; n < 160; ++n)
    update();
  shots = calls(fn::kBulletFire);
  for (size_t i = ones; i < shots.size(); ++i)
    ++streams[{shots[i].words[2], fr(shots[i], 0)}];
  EXPECT_EQ(streams, (std::map<std::pair<uint32_t, float>, int>{
                         {{0x9FFF, 1.5f}, 10}, {{0x8FFF, 2.0f}, 20}, {{0x8FFF, 2.5f}, 10}}));
}

} // namespace
} // namespace ch5test
