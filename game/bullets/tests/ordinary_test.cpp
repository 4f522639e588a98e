// The ordinary bullets on the real task lists: their creation, life, ends and
// draws, per member.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "bridge/dispatch.h"
#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
using Word = raw_word<unsigned int, float>;

// The count guards the size of the table and the list guards single rows. A function added to or
// taken from this subsystem changes the total, so the sum has to be changed with it.
TEST(BulletRows, EveryRowAtItsAddress) {
  int rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    if (std::strcmp(bridge::subsystem_of(&row), "game/bullets") == 0)
      ++rows;
  EXPECT_EQ(rows, 55 + 45); // the bullets and the effects
  for (const auto& [address, name] : std::initializer_list<std::pair<uint32_t, const char*>>{
           {0x8C07CF7C, "bulletUpdate"}, {0x8C07CB6C, "bulletSpriteUpdate"}, {0x8C07C874, "bulletSpinUpdate"},
           {0x8C07D1B8, "bulletFire"}, {0x8C0814C0, "burstUpdate"}, {0x8C07C3AC, "bulletVanish"},
           // Homing bullets, laser fronts and enemy lasers.
           {0x8C07D20C, "homingBurstDraw"}, {0x8C07D284, "homingBurstUpdate"}, {0x8C07D2C8, "homingBurstCreate"},
           {0x8C07D354, "homingTrailDraw"}, {0x8C07D3C0, "homingTrailUpdate"}, {0x8C07D3E8, "homingTrailCreate"},
           {0x8C07D494, "homingBulletDraw"}, {0x8C07D5F4, "homingBulletUpdate"}, {0x8C07DA28, "homingBulletCreate"},
           {0x8C07DB60, "homingBulletFire"}, {0x8C07E404, "laserFrontDraw"}, {0x8C07E490, "laserFrontUpdate"},
           {0x8C07E708, "laserFrontCreate"}, {0x8C07E794, "laserLengthToShip"}, {0x8C07E8C8, "floatSame"},
           {0x8C07E8CC, "enemyLaserDraw"}, {0x8C07F054, "enemyLaserUpdate"}, {0x8C07F454, "enemyLaserCreate"},
           {0x8C07F5D0, "enemyLaserFire"}, {0x8C07F5F8, "enemyLaserFireThin"}}) {
    const bridge::DispatchRow* row = bridge::find_dispatch(address);
    // Stops the test here when an address has no row, since the next line reads through the
    // pointer.
    ASSERT_NE(row, nullptr) << name;
    EXPECT_STREQ(row->name, name);
  }
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

// One member of the family: how to fire it at angle 0, and its literals.
struct Member {
  const char* name;
  std::function<uint32_t(uint8_t kind, uint32_t position, float speed)> fire;
  uint32_t update, draw;
  // These are addresses of literals, not depths; the tests read them through invented(). A drawn
  // bullet's depth is the default plus one of the other two, chosen by its kind and the frame
  // counter.
  uint32_t default_depth, depth_same, depth_other;
  uint32_t sprite; // the first frame's sprite number
  bool animated;
};

// The members share one life and differ in their creator, literals and look, so the tests below
// run the same steps over each row. The first two change sprites as they fly; the last keeps one
// sprite and turns it.
const Member kMembers[] = {
    {"plain",
     [](uint8_t kind, uint32_t p, float s) { return game::bulletFire(kind, gptr<float>(p), 0, s, 9.0f); },
     0x8C07CF7C, 0x8C07CEA4, 0x8C07D148, 0x8C07CF68, 0x8C07CF6C, 0x10300, true},
    {"sprite",
     [](uint8_t kind, uint32_t p, float s) {
       return game::bulletSpriteFireAt10404(kind, gptr<Word>(p), 0, s, 9.0f);
     },
     0x8C07CB6C, 0x8C07CA98, 0x8C07CD84, 0x8C07CB58, 0x8C07CB5C, 0x10404, true},
    {"spin",
     [](uint8_t kind, uint32_t p, float s) { return game::bulletSpinFireAt(kind, gptr<Word>(p), 0, s, 9.0f); },
     0x8C07C874, 0x8C07C7B0, 0x8C07CA30, 0x8C07C860, 0x8C07C864, 0x11200, false},
};

class OrdinaryBullet : public BulletTest {};

TEST_F(OrdinaryBullet, ALifePerMember) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    // Empties the lists, so that the previous member's bullet does not add a second sprite to each
    // frame. The frame counter goes back to 0 as well, because the depth checked below depends on
    // whether it is odd.
    game::taskInitLists();
    guest::write32(game::core::kFrameCount, 0);
    const uint32_t sp = guest::sp;
    const uint32_t B = m.fire(0x11, point(1.0f, 2.0f, 0.0f), 4.0f);
    ASSERT_NE(B, 0u);
    EXPECT_EQ(guest::sp, sp);
    EXPECT_EQ(guest::read32(B - 24 + game::core::kTaskUpdate), m.update);
    EXPECT_EQ(guest::read32(B - 24 + game::core::kTaskDraw), m.draw);
    EXPECT_EQ(f(B + kVelocity), 0.0f);
    // Angle 0 points along +y, so the whole speed of 4 goes there and x gets exactly 0.
    EXPECT_EQ(f(B + kVelocity + 4), 4.0f);
    EXPECT_EQ(f(B + kPosition + 8), 0.0f);
    EXPECT_EQ(f(B + kDepth), invented(m.default_depth)) << "a zero third float takes the default depth";
    EXPECT_EQ(f(B + kMargin), 0.0f);
    EXPECT_EQ(guest::read8(B + kHit + 2), 0x11);
    const auto& init = callees->calls(kHitInit).back();
    EXPECT_EQ(init.args.int_words[0], B + kHit);
    EXPECT_EQ(init.args.stack_words[0], init.args.stack_words[1]);

    // The frame moves on with every second update, starting with the second: after update n it is
    // n / 2 rounded down, so 3 gives 1 and 4 gives 2.
    const uint8_t frames[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
      const size_t drawn = callees->calls(kSpriteAtMatrixDepth).size();
      frame();
      // The first update already moves the bullet, so y is 6 after one frame and 22 after five.
      EXPECT_EQ(f(B + kPosition + 4), 2.0f + 4.0f * static_cast<float>(i + 1));
      if (m.animated) {
        EXPECT_EQ(guest::read8(B + kFrame), frames[i]) << "update " << i + 1;
      } else {
        EXPECT_EQ(guest::read32(B + kSpinAngle), 0x200u * static_cast<uint32_t>(i + 1));
      }
      ASSERT_EQ(callees->calls(kSpriteAtMatrixDepth).size(), drawn + 1);
      const auto& d = callees->calls(kSpriteAtMatrixDepth).back();
      EXPECT_EQ(d.args.int_words[1], m.sprite + (m.animated ? frames[i] : 0u));
      // The mask looks at two bits: 0x00800000 must be set and 0x00010000 clear. The second is the
      // one that a 0x22 bullet has set, as the next test shows.
      EXPECT_EQ(d.args.int_words[0] & 0x00810000u, 0x00800000u) << "a 0x11 bullet's texture variant is 0";
      // The frame counter was i during the draw: bit 0 of the kind (1) equals it on odd i.
      const float depth = invented(i % 2 == 1 ? m.depth_same : m.depth_other) + invented(m.default_depth);
      EXPECT_EQ(as_float(d.args.float_words[0]), depth);
      const auto& filed = callees->calls(kHitFile).back();
      EXPECT_EQ(filed.args.int_words[0], 4u);
      EXPECT_EQ(filed.args.int_words[1], B + kHit);
    }
  }
}

TEST_F(OrdinaryBullet, DepthAndPolarityFromTheArguments) {
  // The third float of the position is the depth, not a place: 2.5 is stored as the depth and the
  // bullet's own z becomes 0. A 0 there would choose the default.
  const uint32_t B = game::bulletCreate(0x10300, 0x22, gptr<float>(point(0.0f, 0.0f, 2.5f)),
                                        gptr<game::NJS_POINT3>(point(1.0f, 0.0f, 3.0f)));
  EXPECT_EQ(f(B + kDepth), 2.5f);
  EXPECT_EQ(f(B + kPosition + 8), 0.0f);
  EXPECT_EQ(f(B + kVelocity + 8), 3.0f) << "z of the velocity is kept";
  game::bulletDraw(gptr<float>(B));
  EXPECT_EQ(callees->calls(kSpriteAtMatrixDepth).back().args.int_words[0], 0x04810000u);
  // The pair's address goes through to the sprite call unchanged, as does the angle, so both can
  // be checked by identity.
  const uint32_t pair = point(2.0f, 2.0f, 0.0f);
  const uint32_t S = game::bulletSpriteCreate(Word(0x10600), Word(pair), 0x22, gptr<Word>(point(0, 0, 0)),
                                              gptr<Word>(point(0, 0, 0)), Word(0x4000));
  EXPECT_EQ(guest::read32(S + kSpriteFlags), 0x00810002u);
  game::bulletSpriteDraw(gptr<float>(S));
  const auto& d = callees->calls(kSpriteAtMatrixDepth).back();
  EXPECT_EQ(d.args.int_words[2], pair);
  EXPECT_EQ(d.args.int_words[3], 0x4000u);
}

// Where a bullet stands and what its record says, and how its update ends it.
struct End {
  const char* what;
  float x;
  uint16_t hit_points;
  uint8_t hit_bits;
  bool scenery, clear_event;
  // A silent end shows neither a burst nor a payment, an absorbed one pays the player, and a
  // vanished one makes a burst. The test tells them apart by counting those two calls.
  enum { kLives, kSilent, kAbsorbed, kVanished } result;
};

// Some cases meet two conditions at once to fix which wins. Leaving the bounds comes before
// absorption, so a bullet taken outside pays nothing, and absorption comes before scenery, so a
// taken bullet makes no burst. Changing the order of the update's checks breaks these rows.
TEST_F(OrdinaryBullet, TheEndsOfTheUpdateInTheirOrder) {
  const End kEnds[] = {
      {"on the bound", 100.0f, 1, 0, false, false, End::kLives},
      {"past the bound", 100.5f, 1, 0, false, false, End::kSilent},
      {"past the bound, hit point taken", 101.0f, 0, 0, false, false, End::kSilent},
      {"hit point taken", 0.0f, 0, 8, false, false, End::kAbsorbed},
      {"hit point taken on scenery", 0.0f, 0, 0, true, false, End::kAbsorbed},
      {"on scenery", 0.0f, 1, 0, true, false, End::kVanished},
      {"struck something", 0.0f, 1, 0x80, false, false, End::kVanished},
      {"cleared by the stage", 0.0f, 1, 0, false, true, End::kVanished},
  };
  for (const Member& m : kMembers) {
    for (const End& e : kEnds) {
      SCOPED_TRACE(std::string(m.name) + ": " + e.what);
      game::taskInitLists();
      const size_t bursts = callees->calls(kEffectBurst).size();
      const size_t absorbs = callees->calls(kPlayerAbsorb).size();
      // With speed 0 the bullet is still exactly at the given x when the bounds are checked. So
      // 100.0 lives, being on the bound, and 100.5 does not.
      const uint32_t B = m.fire(0x22, point(e.x, 0.0f, 0.0f), 0.0f);
      guest::write16(B + kHit + 8, e.hit_points);
      guest::write8(B + kHit + 3, e.hit_bits);
      // The answer and the stage's flag outlast a case, so both are set every time, to 0 as well.
      callees->at(kSceneryHit).returns(e.scenery ? 1u : 0u);
      guest::write8(game::stage::kBattleFlags, e.clear_event ? 0x02 : 0x00);
      game::taskRunList(4);
      const uint8_t countdown = guest::read8(B - 24 + game::core::kTaskCountdown);
      EXPECT_EQ(countdown == 0, e.result == End::kLives);
      EXPECT_EQ(callees->calls(kEffectBurst).size() - bursts, e.result == End::kVanished ? 1u : 0u);
      EXPECT_EQ(callees->calls(kPlayerAbsorb).size() - absorbs, e.result == End::kAbsorbed ? 1u : 0u);
      if (e.result == End::kVanished) {
        EXPECT_EQ(callees->calls(kEffectBurst).back().args.int_words[0], 4u) << "a 0x22 bullet's burst";
      }
      if (e.result == End::kAbsorbed) {
        // A bit set in the record names player 1; without one the payment goes to player 0.
        EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[0], e.hit_bits != 0 ? 1u : 0u);
      }
    }
  }
}

TEST_F(OrdinaryBullet, ANotANumberPositionPassesTheBounds) {
  const uint32_t B = game::bulletFire(0x11, gptr<float>(point(0.0f, 0.0f, 0.0f)), 0, 0.0f, 0.0f);
  // This bit pattern is a quiet NaN, and ordered comparisons with it are false. A check for being
  // past a bound therefore does not end the bullet. Turning it round into a check for being inside
  // would look equal but end it here.
  guest::write32(B + kPosition, 0x7FC00000u);
  game::taskRunList(4);
  EXPECT_EQ(guest::read8(B - 24 + game::core::kTaskCountdown), 0);
}

TEST_F(OrdinaryBullet, WithNoTaskTheCreatorsWriteNothingAndGiveZero) {
  testkit::AllocationSwitch allocation;
  // Even the first request for a task fails. Each creator must then give 0 before it touches a
  // record, which the untouched count of hit-record setups confirms, and must still leave the
  // guest stack level.
  allocation.fail_after(0);
  const uint32_t p = point(1.0f, 1.0f, 0.0f);
  const uint32_t sp = guest::sp;
  EXPECT_EQ(game::bulletFire(0x11, gptr<float>(p), 0, 1.0f, 0.0f), 0u);
  EXPECT_EQ(game::bulletFireAt10308(0x11, gptr<float>(p), 0, 1.0f, 0.0f), 0u);
  EXPECT_EQ(game::bulletFireAt1030c(0x11, gptr<float>(p), 0, 1.0f, 0.0f), 0u);
  EXPECT_EQ(game::bulletSpriteFireAt10504(0x11, gptr<Word>(p), 0, 1.0f, 0.0f), 0u);
  EXPECT_EQ(game::bulletSpriteFireAt10508(0x11, gptr<Word>(p), 0, 1.0f, 0.0f), 0u);
  EXPECT_EQ(game::bulletSpriteCreate10508(0x11, gptr<Word>(p), gptr<Word>(p), Word(0)), 0u);
  EXPECT_EQ(game::bulletSpinCreate(0x11, gptr<Word>(p), gptr<Word>(p)), 0u);
  EXPECT_EQ(guest::sp, sp);
  EXPECT_EQ(live(), 0u);
  EXPECT_TRUE(callees->calls(kHitInit).empty());
}

} // namespace
