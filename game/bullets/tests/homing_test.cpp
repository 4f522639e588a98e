// Homing bullets on the real task lists: held by a field, striking a body, the
// launch and the turn rate, the sought speeds, the fade, the trails and bursts,
// the draws, and no task.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
using Word = raw_word<unsigned int, float>;

// Address of the routine that pushes a player. The fixture puts a double there, so tests can read
// the player and the x and y push of each call.
constexpr uint32_t kPlayerPushSet = testkit::callee::kPlayerPushSet;

// Fixture for the homing bullet, its trail and its burst. Tests set hit bits, hit points and state
// straight in the bullet's record, run updates, then read the record, the tasks in list 4 and the
// calls the doubles noted. The speeds and step sizes set here are exact in binary, so repeated
// adding and subtracting can be compared with plain equality.
class HomingBullet : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    push = std::make_unique<testkit::DispatchDouble>(kPlayerPushSet);
    push->direct();
    // A wide play area, a chase point that stays on the ship, plain steps.
    literal(0x8C07D634, -1000.0f);
    // The bounds are far out so that ordinary flight never reaches them; the test of leaving the
    // play area starts its bullets at x 1000.5, just past this one.
    literal(0x8C07D638, 1000.0f);
    literal(0x8C07D63C, -1000.0f);
    literal(0x8C07D640, 1000.0f);
    literal(0x8C07D7A8, 0.5f);
    literal(0x8C07D7B0, 0.5f);
    literal(0x8C07D6FC, 2.0f);  // push per unit of speed
    literal(0x8C07D7D0, 0.25f); // launch slowing
    // Cruise is the speed at which the launch ends and the one sought off aim. It stays below the
    // aim speed, so the two targets can be told apart.
    literal(0x8C07DB80, 1.0f);  // cruise
    literal(0x8C07DB78, 1.5f);  // aim
    literal(0x8C07D858, 10430.378f);
    literal(0x8C07D8FC, 1.0f);  // fade below this size
    literal(0x8C07DA04, 0.25f); // shrink per dying update
    literal(0x8C07DA18, 0.5f);
    literal(0x8C07DA1C, 2.0f);
  }
  // The bullet is found as the last task in list 4 after the call. With no task made, the newest
  // would be unchanged, which the check against the earlier one catches. The z is fixed at 3.0.
  uint32_t fire(char polarity, float x, float y, uint32_t heading, float speed) {
    const uint32_t before = newest();
    game::homingBulletFire(polarity, gptr<float>(point(x, y, 3.0f)), Word(heading), speed, 7.0f);
    const uint32_t H = newest();
    EXPECT_NE(H, before);
    return H;
  }
  // The data of the last task in list 4, 0 with none.
  uint32_t newest() {
    // Ended tasks still linked in the list count here too, unlike in the counting below, so call
    // this right after the creation of interest.
    uint32_t last = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      last = t + 24;
    return last;
  }
  // Counts tasks by the address of their update, which tells bullets, trails and bursts apart. A
  // task whose countdown is nonzero has ended and is skipped even while it is still linked.
  uint32_t count(uint32_t update) {
    uint32_t n = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == update && guest::read8(t + game::core::kTaskCountdown) == 0)
        ++n;
    return n;
  }
  // Takes the address of the task's data, which begins 24 bytes into the task, so the header is
  // reached by stepping back 24.
  bool ended(uint32_t data) { return guest::read8(data - 24 + game::core::kTaskCountdown) != 0; }
  // 0 is the launch, 1 homing and 2 dying.
  uint8_t state(uint32_t H) { return guest::read8(H + kHomingState); }

  // Held by pointer because it is built in SetUp, after the base fixture is ready, and not
  // together with the test object.
  std::unique_ptr<testkit::DispatchDouble> push;
};

// The joined players are a bit mask: 2 has only bit 1 set, so player 0 is passed over although
// closer. The chase point must already be player 1's place, (50, -80), before any update has run.
TEST_F(HomingBullet, CreationFillsTheRecordAndChasesTheJoinedPlayer) {
  guest::write8(game::stage::kJoinedPlayers, 2); // only player 1
  const uint32_t H = fire(0, -50.0f, 50.0f, 0x1234, 3.0f);
  EXPECT_EQ(guest::read32(H - 24 + game::core::kTaskUpdate), 0x8C07D5F4u);
  EXPECT_EQ(guest::read32(H - 24 + game::core::kTaskDraw), 0x8C07D494u);
  EXPECT_EQ(guest::read8(H + kHomingTarget), 1) << "the nearer ship is player 0's, but only player 1 is in";
  EXPECT_EQ(f(H + kHomingChasePoint), 50.0f);
  EXPECT_EQ(f(H + kHomingChasePoint + 4), -80.0f);
  EXPECT_EQ(f(H + kHomingPosition + 8), 3.0f);
  EXPECT_EQ(guest::read32(H + kHomingHeading), 0x1234u);
  EXPECT_EQ(guest::read32(H + kHomingMaxTurnRate), 1024u);
  EXPECT_EQ(guest::read32(H + kHomingTurnRate), 0u);
  EXPECT_EQ(f(H + kHomingCruiseSpeed), 1.0f);
  EXPECT_EQ(f(H + kHomingAimSpeed), 1.5f);
  EXPECT_EQ(f(H + kHomingSpeed), 3.0f);
  EXPECT_EQ(f(H + kHomingScale), invented(0x8C07DB54));
  EXPECT_EQ(f(H + kHomingScale + 4), invented(0x8C07DB54));
  EXPECT_EQ(guest::read8(H + kHomingTrailAlpha), 100);
  EXPECT_EQ(guest::read8(H + kHomingAlpha), 255);
  EXPECT_EQ(guest::read32(H + kHomingSprite), 0x10900u) << "set before the first update";
  EXPECT_EQ(guest::read8(H + kHomingHit + 2), 0x11);
  EXPECT_EQ(guest::read16(H + kHomingHit + 8), 5);
  const auto& init = callees->calls(kHitInit).back();
  EXPECT_EQ(init.args.int_words[0], H + kHomingHit);
  EXPECT_EQ(init.args.stack_words[0], 0x8C0D1458u);
  EXPECT_EQ(init.args.stack_words[1], 0x8C0D1458u);
  // Polarity is tested against zero, not against 1: 0 gives the hit colour 0x11, and 5 gives 0x22
  // just as 1 would.
  const uint32_t other = fire(5, 0.0f, 0.0f, 0, 1.0f);
  EXPECT_EQ(guest::read8(other + kHomingHit + 2), 0x22) << "any nonzero polarity";
}

// The test plays the hit pass: before each frame it sets the held bit and lowers the hit points
// from 4 to 0. Each held frame pays one unit, pushes the player and makes a burst. Even if all
// five updates slow it by 0.25, the speed 4.0 stays above cruise, so state 0 lasts until the
// points run out.
TEST_F(HomingBullet, FiveHeldFramesGiveFiveUnitsPushesAndBurstsThenItDies) {
  const uint32_t H = fire(1, 0.0f, 0.0f, 0, 4.0f);
  for (int held = 1; held <= 5; ++held) {
    SCOPED_TRACE(held);
    // The sprite advances once per two play frames and cycles through four: count 2 gives 0x10605,
    // count 6 gives 0x10607, and count 8 wraps to 0x10604.
    guest::write32(game::core::kPlayFrameCount, static_cast<uint32_t>(2 * held));
    guest::write8(H + kHomingHit + 3, 0x08); // taken by player 1's field
    guest::write16(H + kHomingHit + 8, static_cast<uint16_t>(5 - held));
    // Read before the frame, because the push is checked against the speed the update starts with,
    // not one lowered by the launch slowing.
    const float speed = f(H + kHomingSpeed);
    frame();
    // Cleared so that the extra frame after the loop finds no field holding the bullet.
    guest::write8(H + kHomingHit + 3, 0);
    ASSERT_EQ(callees->calls(kPlayerAbsorb).size(), static_cast<size_t>(held));
    EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[0], 1u);
    EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[1], 1u);
    ASSERT_EQ(push->calls().size(), static_cast<size_t>(held));
    EXPECT_EQ(push->calls().back().args.int_words[0], 1u);
    EXPECT_EQ(as_float(push->calls().back().args.float_words[0]), 0.0f);
    EXPECT_EQ(as_float(push->calls().back().args.float_words[1]), 2.0f * speed) << "along the heading 0";
    // A burst takes 13 updates to end, so none of the earlier ones is gone within these five
    // frames.
    EXPECT_EQ(count(0x8C07D284), static_cast<uint32_t>(held));
    EXPECT_EQ(guest::read32(H + kHomingSprite), 0x10604u | (static_cast<uint32_t>(held) & 3u));
    EXPECT_EQ(state(H), held < 5 ? 0 : 2);
  }
  const float y = f(H + kHomingPosition + 4);
  frame();
  EXPECT_EQ(f(H + kHomingPosition + 4), y) << "a dying bullet does not move";
  EXPECT_EQ(callees->calls(kPlayerAbsorb).size(), 5u);
}

// Hit bit 3 names the player: it is set in 0x08 and clear in 0x80, so a struck body pays player 0.
// The hit points stay at 5, so the bullet does not die. Starting at cruise speed, it may leave the
// launch in this very update, so the state is only required not to be 2.
TEST_F(HomingBullet, StrikingABodyCreditsPlayerZeroAndFliesOn) {
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 1.0f);
  guest::write8(H + kHomingHit + 3, 0x80);
  game::taskRunList(4);
  ASSERT_EQ(callees->calls(kPlayerAbsorb).size(), 1u);
  EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[0], 0u);
  EXPECT_EQ(push->calls().back().args.int_words[0], 0u);
  EXPECT_EQ(count(0x8C07D284), 1u);
  EXPECT_EQ(guest::read16(H + kHomingHit + 8), 5);
  EXPECT_NE(state(H), 2);
  EXPECT_EQ(f(H + kHomingPosition + 4), 1.0f);
}

TEST_F(HomingBullet, LaunchSlowsToCruiseThenTheTurnRateClimbsHoldsAndFalls) {
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 1.5f);
  // 1.5 -> 1.25 -> 1.0, then the update that finds 1.0 starts homing.
  for (const float s : {1.25f, 1.0f}) {
    game::taskRunList(4);
    EXPECT_EQ(state(H), 0);
    EXPECT_EQ(f(H + kHomingSpeed), s);
  }
  game::taskRunList(4);
  EXPECT_EQ(state(H), 1);
  EXPECT_EQ(guest::read32(H + kHomingTurnRate), 0u);
  // The rate climbs by 32 an update and reaches 1024 at update 32, holds through update 75, then
  // falls by 16 an update to 0 at update 139. The last five updates show that it stays at 0 and
  // does not go negative.
  for (int update = 1; update <= 75 + 64 + 5; ++update) {
    guest::write_float(H + kHomingPosition, 0.0f); // keep it well inside the play area
    guest::write_float(H + kHomingPosition + 4, 0.0f);
    game::taskRunList(4);
    const int32_t expected = update <= 32   ? 0x20 * update
                             : update <= 75 ? 1024
                                            : std::max(0, 1024 - 0x10 * (update - 75));
    ASSERT_EQ(static_cast<int32_t>(guest::read32(H + kHomingTurnRate)), expected) << "homing update " << update;
  }
  // The age counts homing updates only: the launch, and the update that switched to homing, add
  // nothing.
  EXPECT_EQ(guest::read16(H + kHomingAge), 75 + 64 + 5);
}

// On aim means within 0x400 of the target's direction on either side, the limit included; 0xFC00
// is -0x400 and 0xFBFF is -0x401. The speed moves one step towards the sought speed and stops
// there: 1.45 + 0.125 is held to 1.5, and 1.125 - 0.25 is held to 1.0.
TEST_F(HomingBullet, OnAimItSeeksTheAimSpeedOffAimTheCruiseSpeed) {
  literal(0x8C07D8D8, 0.125f); // gained
  literal(0x8C07D8C0, 0.25f);  // lost
  struct Case {
    uint32_t heading;
    float speed, after;
  };
  // The target ship (player 0) lies straight along +y: the aim is angle 0.
  for (const Case& c : {Case{0, 1.0f, 1.125f}, Case{0x400, 1.45f, 1.5f}, Case{0x401, 1.125f, 1.0f},
                        Case{0xFC00, 1.75f, 1.5f}, Case{0xFBFF, 0.5f, 0.625f}}) {
    SCOPED_TRACE(c.heading);
    game::taskInitLists();
    const uint32_t H = fire(0, -50.0f, -200.0f, c.heading, c.speed);
    // Set by hand to skip the launch, which would slow the bullet instead of seeking a speed.
    guest::write8(H + kHomingState, 1);
    guest::write32(H + kHomingMaxTurnRate, 0); // the heading holds
    game::taskRunList(4);
    EXPECT_EQ(guest::read32(H + kHomingHeading), c.heading);
    EXPECT_EQ(f(H + kHomingSpeed), c.after);
  }
}

// The ship lies at angle 0. The rate climbs to 0x200, which turns 0x1000 to 0xE00, and the heading
// takes the midpoint, 0xF00. The spin is the new heading negated.
TEST_F(HomingBullet, TheHeadingGoesHalfWayToTheTurnedAngle) {
  const uint32_t H = fire(0, -50.0f, -200.0f, 0x1000, 1.0f);
  guest::write8(H + kHomingState, 1);
  guest::write32(H + kHomingTurnRate, 0x1E0); // 0x200 after this update's climb
  guest::write32(H + kHomingMaxTurnRate, 0x400);
  game::taskRunList(4);
  EXPECT_EQ(guest::read32(H + kHomingHeading), 0x1000u - 0x100u);
  EXPECT_EQ(guest::read32(H + kHomingSpin), static_cast<uint32_t>(-0xF00));
}

// The clear event comes before the held bit: the bullet dies with no energy paid and without
// moving. Only the first scale is set to 1.5, so finding 1.25 in both shows that the second is
// copied from the first.
TEST_F(HomingBullet, TheClearEventStopsItAtOnceAndItFadesOut) {
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 2.0f);
  guest::write_float(H + kHomingScale, 1.5f);
  guest::write8(H + kHomingHit + 3, 0x08);
  guest::write8(game::stage::kBattleFlags, 0x02);
  game::taskRunList(4);
  guest::write8(game::stage::kBattleFlags, 0);
  EXPECT_EQ(state(H), 2);
  EXPECT_TRUE(callees->calls(kPlayerAbsorb).empty()) << "no energy on the clear event";
  EXPECT_EQ(f(H + kHomingPosition + 4), 0.0f);
  EXPECT_EQ(f(H + kHomingScale), 1.25f);
  EXPECT_EQ(f(H + kHomingScale + 4), 1.25f);
  EXPECT_EQ(guest::read8(H + kHomingAlpha), 255);
  // 1.25, 1.0 shrink without fading; below 1.0 eight fading updates, the last ends it.
  int updates = 1;
  // The cap of 100 turns a bullet that never ends into a failed count instead of a hanging test.
  while (!ended(H) && updates < 100) {
    game::taskRunList(4);
    ++updates;
  }
  // The three are the updates that begin at sizes 1.5, 1.25 and 1.0, none of them below the fading
  // size 1.0.
  EXPECT_EQ(updates, 3 + 8);
  EXPECT_EQ(guest::read8(H + kHomingAlpha), 31);
  EXPECT_EQ(count(0x8C07D3C0), 0u) << "no trail while dying";
}

TEST_F(HomingBullet, ItEndsSilentlyPastThePlayAreaInEveryState) {
  for (const uint8_t s : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(s));
    game::taskInitLists();
    const uint32_t H = fire(0, 1000.5f, 0.0f, 0, 1.0f);
    guest::write8(H + kHomingState, s);
    game::taskRunList(4);
    EXPECT_TRUE(ended(H));
    EXPECT_EQ(live(), 0u) << "no trail, no burst";
  }
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 1.0f);
  // A quiet NaN. Every ordered comparison with it is false, so no test for lying outside a bound
  // can succeed.
  guest::write32(H + kHomingPosition, 0x7FC00000u);
  game::taskRunList(4);
  EXPECT_FALSE(ended(H)) << "not a number passes the bounds";
}

// Updates are called directly, not through the list, so a new trail is read before any update of
// its own has faded it.
TEST_F(HomingBullet, TrailsFadeFromTheirAlphaAndBurstsGrowAndFade) {
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 0.0f);
  guest::write8(H + kHomingState, 1);
  std::vector<uint8_t> alphas;
  for (int i = 0; i < 32; ++i) {
    game::homingBulletUpdate(gptr<void>(H));
    alphas.push_back(guest::read8(newest() + kTrailAlpha));
    guest::write_float(H + kHomingPosition, 0.0f);
    guest::write_float(H + kHomingPosition + 4, 0.0f);
  }
  // The bullet's trail alpha starts at 100 and gains 5 before each trail is made. It reaches 250
  // at index 29; the last two show the cap.
  for (size_t i = 0; i < alphas.size(); ++i)
    EXPECT_EQ(alphas[i], std::min(250, 105 + 5 * static_cast<int>(i))) << i;
  const uint32_t T = newest();
  EXPECT_EQ(guest::read32(T + kTrailMode), 0x218D0002u);
  EXPECT_EQ(guest::read32(T + kTrailSprite), 0x10904u);
  EXPECT_EQ(f(T + kTrailScale), invented(0x8C07D490));

  // Empties the list of the bullet and its 32 trails before single trails and bursts are studied.
  game::taskInitLists();
  game::homingTrailCreate(1, 105, gptr<Word>(point(1.0f, 2.0f, 3.0f)));
  const uint32_t T2 = newest();
  EXPECT_EQ(guest::read32(T2 + kTrailMode), 0x21810002u);
  EXPECT_EQ(guest::read32(T2 + kTrailSprite), 0x10A03u);
  int updates = 0;
  while (!ended(T2) && updates < 100) {
    game::homingTrailUpdate(gptr<unsigned char>(T2));
    ++updates;
  }
  EXPECT_EQ(updates, 14);

  // Set before the burst is made, since its starting size is read at creation; the next value is
  // its growth per update.
  literal(0x8C07D350, 1.0f);
  literal(0x8C07D2C4, 0.5f);
  game::homingBurstCreate(0, gptr<Word>(point(1.0f, 2.0f, 3.0f)));
  const uint32_t B = newest();
  EXPECT_EQ(guest::read32(B + kHomingBurstMode), 0x21870002u);
  updates = 0;
  while (!ended(B) && updates < 100) {
    game::homingBurstUpdate(gptr<unsigned char>(B));
    ++updates;
  }
  EXPECT_EQ(updates, 13);
  // Only 12 of the 13 updates grow it: 1.0 + 12 * 0.5 = 7.0.
  EXPECT_EQ(f(B + kHomingBurstScale), 1.0f + 12 * 0.5f);
  EXPECT_EQ(f(B + kHomingBurstScale + 4), 1.0f + 12 * 0.5f);
}

// Main sprite and glow turn opposite ways, -0x300 against 0x300. A nonzero polarity adds a second
// depth sprite at half scale. The alpha left behind is a fixed 180 for polarity 0 and the bullet's
// own 77 for the other.
TEST_F(HomingBullet, TheDrawsByPolarity) {
  literal(0x8C07D5E4, 0.5f);
  for (const char polarity : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(polarity));
    game::taskInitLists();
    const uint32_t H = fire(polarity, 4.0f, 5.0f, 0, 1.0f);
    guest::write8(H + kHomingAlpha, 77);
    guest::write32(H + kHomingSpin, 0x300);
    // Calls pile up over both polarities, so each pass looks only at those after this count.
    const size_t depth_draws = callees->calls(kSpriteAtMatrixDepth).size();
    const uint32_t sp = guest::sp;
    game::homingBulletDraw(static_cast<int>(H));
    EXPECT_EQ(guest::sp, sp);
    const auto& depth = callees->calls(kSpriteAtMatrixDepth);
    ASSERT_EQ(depth.size() - depth_draws, polarity == 0 ? 1u : 2u);
    const auto& main = depth[depth_draws];
    EXPECT_EQ(main.args.int_words[0], polarity == 0 ? 0x21870002u : 0x21840002u);
    EXPECT_EQ(main.args.int_words[1], 0x10900u);
    EXPECT_EQ(main.args.int_words[2], H + kHomingScale);
    EXPECT_EQ(static_cast<int32_t>(main.args.int_words[3]), -0x300);
    EXPECT_EQ(as_float(main.args.float_words[0]), invented(polarity == 0 ? 0x8C07D5D8 : 0x8C07D5DC));
    if (polarity != 0) {
      const auto& extra = depth.back();
      EXPECT_EQ(extra.args.int_words[0], 0x20810002u);
      EXPECT_EQ(f(extra.args.int_words[2]), invented(0x8C07DB54) * 0.5f);
    }
    const auto& glow = callees->calls(kSpriteAtMatrix).back();
    EXPECT_EQ(glow.args.int_words[0], polarity == 0 ? 0x20870002u : 0x21840002u);
    EXPECT_EQ(glow.args.int_words[1], 0x10A02u);
    EXPECT_EQ(glow.args.int_words[3], 0x300u);
    EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), polarity == 0 ? 180 : 77);
    EXPECT_EQ(callees->calls(kHitFile).back().args.int_words[0], 4u);
    EXPECT_EQ(callees->calls(kHitFile).back().args.int_words[1], H + kHomingHit);
  }
}

TEST_F(HomingBullet, WithNoTaskNothingIsMade) {
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  // Made before the write set, so that storing the point is not counted among the creators'
  // writes.
  const uint32_t p = point(1.0f, 1.0f, 0.0f);
  const uint32_t sp = guest::sp;
  const testkit::WriteSet writes;
  game::homingBulletFire(0, gptr<float>(p), Word(0u), 1.0f, 0.0f);
  game::homingTrailCreate(0, 100, gptr<Word>(p));
  game::homingBurstCreate(0, gptr<Word>(p));
  EXPECT_EQ(guest::sp, sp);
  EXPECT_EQ(live(), 0u);
  EXPECT_TRUE(callees->calls(kHitInit).empty());
  EXPECT_TRUE(writes.changes().empty()) << "nothing written, not even through 0";
}

// The random numbers each step draws, in order: N a number, F a float.
TEST_F(HomingBullet, RandomDrawsPerStep) {
  // Must exist before the bullet is fired, or the draw made at creation would be missed.
  RandomDraws random;
  std::string& drawn = random.drawn;
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 1.0f);
  EXPECT_EQ(drawn, "N") << "the spin at creation";
  drawn.clear();
  guest::write8(H + kHomingHit + 3, 0x08);
  game::homingBulletUpdate(gptr<void>(H));
  EXPECT_EQ(drawn, "FF") << "a moving update, held: size then glow; the burst draws none";
  drawn.clear();
  guest::write8(H + kHomingState, 2);
  game::homingBulletUpdate(gptr<void>(H));
  EXPECT_EQ(drawn, "F") << "a dying update: the glow";
  drawn.clear();
  game::homingBulletDraw(static_cast<int>(H));
  EXPECT_EQ(drawn, "");
}

TEST_F(HomingBullet, WithNoTaskForItsBurstAHeldBulletStillPays) {
  // Fired before allocation is made to fail: the bullet needs its own task, and only the burst and
  // the trail go without.
  const uint32_t H = fire(0, 0.0f, 0.0f, 0, 1.0f);
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  guest::write8(H + kHomingHit + 3, 0x08);
  // Points remain, so the hold does not kill the bullet and its flight can be checked.
  guest::write16(H + kHomingHit + 8, 4);
  game::homingBulletUpdate(gptr<void>(H));
  EXPECT_EQ(callees->calls(kPlayerAbsorb).size(), 1u);
  EXPECT_EQ(push->calls().size(), 1u);
  EXPECT_EQ(live(), 1u) << "no burst, no trail";
  EXPECT_EQ(f(H + kHomingPosition + 4), 1.0f) << "it flies on";
}

} // namespace
