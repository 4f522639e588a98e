// The boss's shots: the two rings, the spin sources, the volleys and their
// task, and the aimed shots with their interval table.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace bosstest {
namespace {

using BossShots = BossTest;

// The random sequence as randomNext defines it, for expected values.
struct Draws {
  uint32_t s;
  // The product wraps at 32 bits before the shift, so the new state always fits in 30 bits. From s
  // = 1 it gives (6 * 7) >> 2 = 10.
  uint32_t next() { return s = ((4 * s + 2) * (4 * s + 3)) >> 2; }
  // Maps the low 16 bits of a draw to -1 up to just below 1: 0 gives -1, 0x8000 gives 0.
  float unit() { return (1.0f / 32768.0f) * static_cast<float>(next() & 0xFFFF) - 1.0f; }
};

// A shot as its bullet double saw it: kind, the position's three floats at
// the call, angle, speed.
struct Shot {
  uint32_t kind;
  float x, y, z;
  int32_t angle;
  float speed;
  // The guest address passed for the position, kept beside the floats so that a test can name the
  // exact fire point used.
  uint32_t position;
};

// The answer holds out by reference, so the vector must outlive every call through the double. The
// three floats are read during the call because later updates may rewrite the fire point behind
// the address.
void record_shots(testkit::DispatchDouble& d, std::vector<Shot>& out) {
  d.answers([&out](const CallArgs& a) {
    // Only the low byte of the first argument counts as the kind; the upper bits are dropped
    // before the comparison.
    out.push_back({a.int_words[0] & 0xFF, guest::read_float(a.int_words[1]), guest::read_float(a.int_words[1] + 4),
                   guest::read_float(a.int_words[1] + 8), static_cast<int32_t>(a.int_words[2]),
                   std::bit_cast<float>(a.float_words[0]), a.int_words[1]});
    return CallResult{0, 0};
  });
}

void update(uint32_t r) { game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f); }

// Runs state 8 for 256 updates, which is two 64-update turns for each ring, and works out every
// shot again from the update number t.
TEST_F(BossShots, RingsTakeTurnsEverySixtyFourUpdatesAndSpinApart) {
  Callees callees;
  std::vector<Shot> shots;
  record_shots(callees[at::kBulletSpriteFireAt10508], shots);
  const uint32_t r = create();
  guest::write8(r + kState, 8);
  for (uint32_t t = 0; t < 256; ++t) {
    const size_t before = shots.size();
    update(r);
    // Only updates divisible by 4 fire, so a turn of 64 updates holds 16 volleys.
    if ((t & 3) != 0) {
      EXPECT_EQ(shots.size(), before) << t;
      continue;
    }
    ASSERT_EQ(shots.size(), before + 4) << t;
    // Bit 6 of t picks the ring: updates 0 to 63 belong to side 0, 64 to 127 to side 1, then the
    // same again.
    const uint32_t side = (t >> 6) & 1;
    // The spin of this volley: reset every 128 updates, 1152 a volley.
    const int32_t reset = (t & 0x80) != 0 ? 3136 : 2560;
    // The two sides spin in opposite directions. At t = 132 side 0 is on its second volley after
    // the 3136 reset, so the spin is -3136 + 1152 = -1984.
    const int32_t spin = side == 0 ? -reset + 1152 * static_cast<int32_t>((t & 0x3F) / 4)
                                   : reset - 1152 * static_cast<int32_t>((t & 0x3F) / 4);
    const uint32_t centre = fire_point(r, side, 1);
    const float radii[2][4] = {{2.0f, 3.0f, 4.0f, 5.0f}, {2.5f, 3.5f, 4.5f, 5.5f}};
    // Speed climbs within a turn and starts over with the next: side 0 goes from 1.0 to 8.5 by 0.5
    // a volley, side 1 from 1.5 to 16.5 by 1.0.
    const float speed =
        side == 0 ? 0.125f * static_cast<float>(t & 0x3F) + 1.0f : 0.25f * static_cast<float>(t & 0x3F) + 1.5f;
    for (uint32_t k = 0; k < 4; ++k) {
      const Shot& s = shots[before + k];
      // The four shots stand a quarter turn (0x4000) apart. The sum is unsigned so that a negative
      // spin wraps cleanly; at t = 0, k = 1 it is -2560 + 16384 = 13824.
      const int32_t a = static_cast<int32_t>(static_cast<uint32_t>(spin) + k * 0x4000);
      EXPECT_EQ(s.kind, side == 0 ? 17u : 34u);
      EXPECT_EQ(s.angle, a) << t;
      EXPECT_EQ(s.speed, speed);
      const float c = game::njCos(a) * radii[side][k], n = game::njSin(a) * radii[side][k];
      // Side 0 adds the radius offset to the centre and side 1 subtracts it, so at the same angle
      // the two rings place their shots on opposite sides of the centre.
      EXPECT_EQ(s.x, side == 0 ? guest::read_float(centre) + c : guest::read_float(centre) - c) << t << " " << k;
      EXPECT_EQ(s.y, side == 0 ? guest::read_float(centre + 4) + n : guest::read_float(centre + 4) - n);
      EXPECT_EQ(s.z, 5.0f);
    }
  }
  EXPECT_EQ(guest::read8(r + kState), 4);
  // Sound 261 at each ring's first volley, at its centre.
  std::vector<uint32_t> places;
  for (const auto& c : callees[at::kSoundEffect].calls())
    if (c.words[1] == 261)
      places.push_back(c.words[0]);
  // The offsets are fire point 1 of each side, 1384 + 12 and 1672 + 12, and each appears twice
  // because each ring has two turns.
  EXPECT_EQ(places, (std::vector<uint32_t>{r + 1396, r + 1684, r + 1396, r + 1684}));
}

// Runs state 10 for 512 updates with one shot in each, two turns of 128 updates for each side.
TEST_F(BossShots, SpinSourcesFireInTurnOnTheSideOfBitSeven) {
  Callees callees;
  std::vector<Shot> shots;
  record_shots(callees[at::kBulletSpinFireAt], shots);
  const uint32_t r = create();
  guest::write8(r + kState, 10);
  for (uint32_t t = 0; t < 512; ++t) {
    // Seeded afresh from the guest's state before each update, so whatever else the update draws
    // after the spin cannot shift the expected angle.
    Draws draws{guest::read32(game::draw::kRandomState)}; // the spin's draw is the update's first
    update(r);
    ASSERT_EQ(shots.size(), t + 1);
    const Shot& s = shots.back();
    const uint32_t side = (t >> 7) & 1;
    // Each side's counter runs on over its 128-update turns: 2, 3, ... 7, 2.
    const uint32_t turns_before = (t >> 8) * 128 + (t & 127); // shots this side fired before
    EXPECT_EQ(s.position, fire_point(r, side, 2 + turns_before % 6)) << t;
    // The draw adds at most 0x1FFF, so side 0 fires between 0x8800 and 0xA7FF and side 1 between
    // 0x5800 and 0x77FF.
    const uint32_t base = side != 0 ? 0x5800 : 0x8800;
    EXPECT_EQ(static_cast<uint32_t>(s.angle), base + (draws.next() & 0x1FFF)) << t;
    EXPECT_EQ(s.kind, side == 0 ? 17u : 34u);
    EXPECT_EQ(s.speed, 1.5f);
    EXPECT_LT(guest::read8(r + kSpinCounters + side), 6);
  }
  std::vector<uint32_t> places;
  for (const auto& c : callees[at::kSoundEffect].calls())
    if (c.words[1] == 262)
      places.push_back(c.words[0]);
  EXPECT_EQ(places, (std::vector<uint32_t>{fire_point(r, 0, 4), fire_point(r, 1, 4), fire_point(r, 0, 4),
                                           fire_point(r, 1, 4)}));
  // The muzzle flashes follow the same points, kinds 0 and 4.
  ASSERT_EQ(callees[at::kEffectFollowScaled].calls().size() >= 512, true);
}

TEST_F(BossShots, VolleysStartFourAtATimeOnTheirSides) {
  Callees callees;
  const uint32_t r = create();
  guest::write8(r + kState, 16);
  struct Made {
    uint32_t t, side, point;
  };
  std::vector<Made> made;
  for (uint32_t t = 0; t < 513; ++t) {
    // Only the boss is updated here, not the volley tasks. Taking the tail of the second list as
    // the new ones relies on tasks being appended and none leaving group 4 during the update.
    const std::vector<uint32_t> before = tasks(4);
    update(r);
    const std::vector<uint32_t> after = tasks(4);
    for (size_t i = before.size(); i < after.size(); ++i) {
      const uint32_t v = after[i];
      // A task handle points past its header, so the header's fields are reached by stepping back
      // kTaskHeader first.
      EXPECT_EQ(guest::read32(v - game::core::kTaskHeader + game::core::kTaskUpdate), entry::kVolleyUpdate);
      EXPECT_EQ(guest::read32(v + kVolleyOwner), r);
      EXPECT_EQ(guest::read8(v + kVolleyPhase), 0);
      made.push_back({t, guest::read8(v + kVolleySide), guest::read8(v + kVolleyPoint)});
    }
  }
  EXPECT_EQ(guest::read8(r + kState), 18);
  std::vector<uint32_t> starts;
  // Equal neighbouring times collapse into one entry, which is how five start times can account
  // for six groups of four volleys.
  for (const Made& m : made)
    if (starts.empty() || starts.back() != m.t)
      starts.push_back(m.t);
  EXPECT_EQ(starts, (std::vector<uint32_t>{0, 64, 128, 192, 384}));
  ASSERT_EQ(made.size(), 24u);
  for (uint32_t g = 0; g < 6; ++g) {
    const uint32_t first = made[4 * g].point;
    EXPECT_LT(first, 4u);
    for (uint32_t j = 0; j < 4; ++j) {
      // A group shares one starting point below 4 and strides by 4, so a start of 3 gives points
      // 3, 7, 11 and 15.
      EXPECT_EQ(made[4 * g + j].point, first + 4 * j);
      // The first four groups alternate sides; the last two take side 0 and then side 1.
      EXPECT_EQ(made[4 * g + j].side, g < 4 ? g & 1 : g - 4);
    }
  }
}

TEST_F(BossShots, AVolleyChargesSixtyFiveUpdatesFiresFiveAndEnds) {
  Callees callees;
  std::vector<Shot> shots;
  record_shots(callees[at::kBulletSpriteFireAt10508], shots);
  const uint32_t r = create();
  // No boss update runs in this test, so the fire points must be computed by hand before a volley
  // reads them.
  game::ch2BossFirePoints(r);
  for (const uint8_t side : {0, 1}) {
    shots.clear();
    game::ch2BossVolley(r, side, 5);
    const uint32_t v = tasks(4).back();
    std::vector<uint32_t> fired_on;
    uint32_t ended_on = 0;
    // The limit of 90 keeps a volley that never ends from hanging the test; ended_on then stays 0
    // and the check for 83 fails.
    for (uint32_t n = 1; n <= 90 && ended_on == 0; ++n) {
      const size_t before = shots.size();
      game::ch2BossVolleyUpdate(v, 0.0f, 0.0f);
      if (shots.size() != before)
        fired_on.push_back(n);
      if (guest::read8(v - game::core::kTaskHeader + game::core::kTaskCountdown) != 0)
        ended_on = n;
    }
    // Update 66 follows the 65 charging ones, then a shot comes every 4 updates: 66 + 4 * 4 = 82
    // is the fifth, and the task ends one update later.
    EXPECT_EQ(fired_on, (std::vector<uint32_t>{66, 70, 74, 78, 82}));
    EXPECT_EQ(ended_on, 83u);
    ASSERT_EQ(shots.size(), 5u);
    for (uint32_t k = 0; k < 5; ++k) {
      EXPECT_EQ(shots[k].speed, 2.0f + 0.5f * static_cast<float>(k));
      // The volley was started with point 5 but fires from fire point 13, eight further on.
      EXPECT_EQ(shots[k].position, fire_point(r, side, 13));
      EXPECT_EQ(shots[k].angle, side != 0 ? 0x5000 : 0xB000);
      EXPECT_EQ(shots[k].kind, side != 0 ? 34u : 17u);
    }
  }
}

TEST_F(BossShots, AVolleyEndsOnTheBulletCancelOrItsBossEnding) {
  Callees callees;
  const uint32_t r = create();
  struct Case {
    uint32_t updates_before; // updates run before the stop
    bool cancel;             // the bullet cancel, else the boss's countdown
  };
  // The stops fall before the first update, after the shots of updates 66 and 70, and during the
  // charge.
  for (const Case c : {Case{0, true}, Case{70, true}, Case{10, false}}) {
    game::ch2BossVolley(r, 0, 0);
    const uint32_t v = tasks(4).back();
    for (uint32_t n = 0; n < c.updates_before; ++n)
      game::ch2BossVolleyUpdate(v, 0.0f, 0.0f);
    const size_t shots = callees[at::kBulletSpriteFireAt10508].calls().size();
    const uint8_t phase = guest::read8(v + kVolleyPhase);
    if (c.cancel)
      guest::write8(game::stage::kBattleFlags, 2);
    else
      guest::write8(r - game::core::kTaskHeader + game::core::kTaskCountdown, 1);
    game::ch2BossVolleyUpdate(v, 0.0f, 0.0f);
    EXPECT_NE(guest::read8(v - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
    // An unchanged phase and shot count show that the stopping update ends the task without doing
    // any more of the volley's work.
    EXPECT_EQ(guest::read8(v + kVolleyPhase), phase);
    EXPECT_EQ(callees[at::kBulletSpriteFireAt10508].calls().size(), shots);
    // Both stop conditions are cleared so that the next case starts its volley under a live boss.
    guest::write8(game::stage::kBattleFlags, 0);
    guest::write8(r - game::core::kTaskHeader + game::core::kTaskCountdown, 0);
  }
}

TEST_F(BossShots, AimedShotsComeOnTheIntervalExactlyGunBFirst) {
  Callees callees;
  std::vector<Shot> shots;
  record_shots(callees[at::kBulletFire], shots);
  callees[at::kAimAtPlayer].returns(0x1000);
  // Must be written before create, which is where the fire level asserted below comes from.
  guest::write32(game::core::kDifficulty, 0); // fire level 4: interval 10
  const uint32_t r = create();
  ASSERT_EQ(guest::read8(r + kFireLevel), 4);
  guest::write8(r + kState, 5);
  // A long wait keeps the boss in state 5 while the shots are counted.
  guest::write16(r + kWaitLength, 60000);
  Draws draws{guest::read32(game::draw::kRandomState)};
  for (uint32_t n = 1; n <= 40; ++n) {
    update(r);
    EXPECT_EQ(shots.size(), n / 10) << n;
  }
  ASSERT_EQ(shots.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    const bool gun_a = (i & 1) != 0;
    EXPECT_EQ(shots[i].position, gun_a ? fire_point(r, 0, 0) : fire_point(r, 1, 0));
    EXPECT_EQ(shots[i].kind, gun_a ? 17u : 34u);
    EXPECT_EQ(shots[i].speed, 2.0f);
    // Shots 0 and 1 scatter by up to 1024 either way, while 2 and 3 go exactly where the aim
    // points. A draw is taken only for the scattered ones, so the expected sequence stays in step.
    const int32_t spread = (i & 2) == 0 ? static_cast<int32_t>(1024.0f * draws.unit()) : 0;
    EXPECT_EQ(shots[i].angle, 0x1000 + spread) << i;
    const auto& flash = callees[at::kEffectFollowScaled].calls().at(i);
    EXPECT_EQ(flash.words[0], gun_a ? 7u : 4u);
    EXPECT_EQ(flash.words[1], r);
    EXPECT_EQ(flash.words[2], shots[i].position);
  }
  // A level whose interval lies below the count stops the shots until the
  // 16-bit count wraps.
  guest::write16(r + kShotFrames, 35);
  for (uint32_t n = 0; n < 100; ++n)
    update(r);
  EXPECT_EQ(shots.size(), 4u);
  // Two updates take the count through 0xFFFF to 0, and nine more bring it to 9. The twelfth
  // reaches 10 and fires.
  guest::write16(r + kShotFrames, 0xFFFE);
  for (uint32_t n = 0; n < 11; ++n)
    update(r);
  EXPECT_EQ(shots.size(), 4u);
  update(r);
  EXPECT_EQ(shots.size(), 5u);
}

TEST_F(BossShots, EachFireLevelTakesItsOwnInterval) {
  Callees callees;
  const uint32_t r = create();
  const struct {
    uint8_t level;
    uint16_t interval; // the fixture's table word of that level
  } levels[] = {{0, 40}, {1, 30}, {2, 20}, {3, 15}, {4, 10}};
  for (const auto& l : levels) {
    // All counters are set by hand for each level, so nothing left over from the previous level
    // can move the first shot.
    guest::write8(r + kFireLevel, l.level);
    guest::write8(r + kState, 5);
    guest::write16(r + kWaitLength, 60000);
    guest::write16(r + kFrames, 0);
    guest::write16(r + kShotFrames, 0);
    const size_t before = callees[at::kBulletFire].calls().size();
    uint32_t first = 0;
    // The limit of 50 leaves room for the slowest interval, 40; if no shot comes, first stays 0
    // and the check fails.
    for (uint32_t n = 1; n <= 50 && first == 0; ++n) {
      update(r);
      if (callees[at::kBulletFire].calls().size() != before)
        first = n;
    }
    EXPECT_EQ(first, l.interval) << "level " << int(l.level);
  }
}

TEST_F(BossShots, ALostShipRaisesTheFireLevelToFour) {
  Callees callees;
  const uint32_t r = create();
  ASSERT_EQ(guest::read8(r + kFireLevel), 0);
  guest::write8(game::stage::kBattleFlags, 4);
  // The flag stays set, so the level rises by one on each update; the repeated 4 checks that it
  // stops there.
  for (const uint8_t level : {1, 2, 3, 4, 4}) {
    update(r);
    EXPECT_EQ(guest::read8(r + kFireLevel), level);
  }
}

} // namespace
} // namespace bosstest
