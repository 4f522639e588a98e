// The gunship's two launches and the cruiser's arrival, firing, break into
// shards and mirrored return.
#include <gtest/gtest.h>

#include "game/chapter5/entries.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

constexpr uint32_t kMove = 0x8C0C2008; // a stand-in move routine
constexpr uint32_t kShard = 0x8C0BA420;
using game::chapter5::entry::kCh5Cruiser;

using LargeEnemies = Ch5Test;

TEST_F(LargeEnemies, GunshipPodsLaunch32UpdatesApart) {
  quiet({fn::kEnemyInit, fn::kHpGaugeSet, fn::kHomingBulletFire, fn::kEffectFollow, fn::kChargeParticleCreate,
         fn::kModelMotionStep});
  testkit::DispatchDouble move(kMove);
  const uint32_t g = game::ch5GunshipCreate(0x8C340000, 40);
  ASSERT_NE(g, 0u);
  guest::write32(g + 308, kMove);
  guest::write16(g + 48, 20);
  guest::write8(g + 42, 53);
  guest::write8(g + 116, 2); // open and launch
  guest::write8(g + 118, 2);
  guest::write8(g + 106, 3);
  guest::write8(g + 107, 1); // the opening has ended
  game::ch5GunshipUpdate(g, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(guest::read8(g + 106), 4);
  EXPECT_EQ(guest::read8(g + 117), 240);
  std::vector<int> launches;
  for (int n = 1; n <= 80; ++n) {
    const size_t before = count(fn::kHomingBulletFire);
    game::ch5GunshipUpdate(g, 0, 0, 0, 0, 0, 0, 0);
    if (count(fn::kHomingBulletFire) != before)
      launches.push_back(n);
  }
  EXPECT_EQ(launches, (std::vector<int>{17, 49}));
  const auto fired = calls(fn::kHomingBulletFire);
  EXPECT_EQ(fired[0].words[1], g + 156) << "pod B first";
  EXPECT_EQ(fired[1].words[1], g + 144);
  EXPECT_EQ(fired[0].words[0], 0u) << "polarity 1 - (53 & 1)";
  EXPECT_EQ(guest::read8(g + 118), 0);
  EXPECT_EQ(move.calls().size(), 81u);
}

class Cruisers : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kEnemyInit, fn::kSoundPlay, fn::kSoundEffect, fn::kHpGaugeSet, fn::kBulletSpriteFireAt10504,
           fn::kBulletSpinFireAt, fn::kModelMotionStep, fn::kEffectSetPosition});
    literals({{0x8C0BA314, 40.0f}, {0x8C0B9B3C, 10.0f}, {0x8C0B9B40, 0.125f}, {0x8C0B9C18, 1.0e9f}});
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kParams + i, 0);
  }
  static constexpr uint32_t kParams = 0x8C340000;
};

TEST_F(Cruisers, ArrivalFiringAndSettlingTimes) {
  guest::write8(kParams + 57, 1);
  const uint32_t c = game::ch5Cruiser(kParams);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(guest::read32(c - 12), 0x8C0BA1C0u);
  guest::write16(c + 48, 240);
  int firing = 0, volley = 0, spray = 0, settled = 0;
  for (int n = 1; n <= 400; ++n) {
    const size_t v = count(fn::kBulletSpriteFireAt10504), s = count(fn::kBulletSpinFireAt);
    game::ch5CruiserUpdate(c, 0, 0, 0, 0);
    if (firing == 0 && guest::read8(c + 106) != 0)
      firing = n;
    if (volley == 0 && count(fn::kBulletSpriteFireAt10504) != v)
      volley = n;
    if (spray == 0 && count(fn::kBulletSpinFireAt) != s)
      spray = n;
    if (settled == 0 && guest::read8(c + 104) == 2)
      settled = n;
  }
  EXPECT_EQ(firing, 65);
  EXPECT_EQ(volley, 66);
  EXPECT_EQ(spray, 86);
  EXPECT_EQ(settled - spray, 256);
  EXPECT_EQ(count(fn::kBulletSpinFireAt), 4u * (400 - 86 + 1));
  EXPECT_LE(f(c + 4), 0.0f) << "a mirrored cruiser takes the negated sway";
}

TEST_F(Cruisers, BreaksIntoElevenShardsAndReturnsMirrored) {
  quiet({kShard, kCh5Cruiser});
  literals({{0x8C0B9950, 1.0f}, {0x8C0B9954, 0.0f}, {0x8C0B9844, 1.0e9f}});
  const uint32_t c = game::taskCreate(0x8C0C2008, 0, 260, 3);
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(c + 196 + i, 0);
  guest::write8(c + 196 + 57, 1);
  game::ch5CruiserBreak(static_cast<int32_t>(c));
  const auto shards = calls(kShard);
  ASSERT_EQ(shards.size(), 11u);
  for (uint32_t i = 0; i < 11; ++i)
    EXPECT_EQ(shards[i].words[1], i * 5957u);
  const uint32_t r = with_update(3, 0x8C0B9804).at(0);
  EXPECT_EQ(guest::read8(r + 61) & 1, 0) << "the next cruiser sways unmirrored";
  for (int n = 1; n <= 60; ++n)
    game::ch5CruiserReturnUpdate(r);
  ASSERT_EQ(count(kCh5Cruiser), 1u);
  EXPECT_EQ(calls(kCh5Cruiser)[0].words[0], r + 4);
  EXPECT_NE(guest::read8(r - 23), 0);
}

TEST_F(Cruisers, ReturnEndsWithoutACruiserPastTheScrollLimit) {
  quiet({kCh5Cruiser});
  literals({{0x8C0B9844, 100.0f}});
  const uint32_t r = game::ch5CruiserReturn(kParams);
  for (int n = 1; n < 60; ++n)
    game::ch5CruiserReturnUpdate(r);
  guest::write_float(game::stage::kScrollPosition, 101.0f);
  game::ch5CruiserReturnUpdate(r);
  EXPECT_EQ(count(kCh5Cruiser), 0u);
  EXPECT_NE(guest::read8(r - 23), 0);
}

} // namespace
} // namespace ch5test
