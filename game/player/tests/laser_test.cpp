// The homing laser: carried by the ship while it launches, the growing turn
// rate, landing on the target, aims and unaims in pairs, the end without a
// target and the end of a struck laser, and its ribbon.
#include <gtest/gtest.h>

#include <map>

#include "game/enemies/globals.h"
#include "game/player/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace playertest;
using namespace game::player;
using game::enemies::kHitAimSlot;
using game::enemies::kHitBits;

constexpr uint32_t kPoint = 0x8C320000;  // launch point
constexpr uint32_t kTarget = 0x8C320040; // the target slot's position

// Player 0 is in play and the doubles call every target slot used, targetable and placed at
// kTarget, so a test steers a laser by its heading, its speed and the slot that kLaserTarget
// returns.
class LaserTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    P = create(0);
    guest::write8(P + kMode, 2);
    // The area outside which a homing laser without a target ends: 100 to either side on both
    // axes.
    literal(0x8C077B70, -100.0f);
    literal(0x8C077B74, 100.0f);
    literal(0x8C077B78, -100.0f);
    literal(0x8C077B7C, 100.0f);
    // Speeds stay as given.
    literal(0x8C077DD0, 1.0f);
    literal(0x8C077DD4, 100.0f);
    literal(0x8C077D70, 1.0f);
    literal(0x8C077D74, 0.0f);
    literal(0x8C077C70, 0.0f); // every target lies at heading 0
    literal(0x8C077BD8, 0.0f);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(kPoint + i, 0);
    callees->at(callee::kHitSlotTargetable).returns(1);
    callees->at(callee::kHitSlotUsed).returns(1);
    callees->at(callee::kHitSlotPosition).returns(kTarget);
    guest::write_float(kTarget, 0.0f);
    guest::write_float(kTarget + 4, 50.0f);
  }
  // Returns the address of the new laser's data. A new task goes to the tail of list 2, whose
  // pointer is the second word of the list's 8-byte entry, and the data follows a 24-byte task
  // header. Slot 255 stands for no target.
  uint32_t launch(int heading, float speed, uint8_t slot = 255) {
    callees->at(callee::kLaserTarget).returns(slot);
    game::playerLaserCreate(0, 1, gptr<float>(kPoint), heading, speed);
    return guest::read32(game::core::kTaskLists + 8 * 2 + 4) + 24;
  }
  void update(uint32_t L) { game::playerLaserUpdate(gptr<unsigned char>(L)); }
  // Byte 1 of the task header, 23 bytes before the data, stays 0 until the task is ended.
  bool alive(uint32_t L) { return guest::read8(L - 23) == 0; }
  // Aims minus unaims per slot and kind.
  std::map<uint64_t, int> aims() {
    // The key is slot * 256 + kind, so slot 5 with kind 1 is 0x501. Balanced pairs are erased,
    // which makes an empty map mean that nothing is still aimed at.
    std::map<uint64_t, int> out;
    for (const auto& c : callees->calls(callee::kHitSlotAim))
      ++out[(uint64_t{c.words[0]} << 8) | c.words[1]];
    for (const auto& c : callees->calls(callee::kHitSlotUnaim))
      --out[(uint64_t{c.words[0]} << 8) | c.words[1]];
    std::erase_if(out, [](const auto& e) { return e.second == 0; });
    return out;
  }
  uint32_t P = 0;
};

// With a speed of 0 the ship's move is the one thing that shifts the laser. Twelve of the 14
// updates carry it by (1, -2), which gives (12, -24); once the launch timer is 0 the ship's move
// no longer counts.
TEST_F(LaserTest, DuringItsLaunchTheShipCarriesItAndItsTrail) {
  const uint32_t L = launch(0, 0.0f);
  guest::write_float(P + kMoveX, 1.0f);
  guest::write_float(P + kMoveY, -2.0f);
  for (int i = 0; i < 14; ++i)
    update(L);
  EXPECT_EQ(f(L + kLaserPosition), 12.0f);
  EXPECT_EQ(f(L + kLaserPosition + 4), -24.0f);
  EXPECT_EQ(f(L + kLaserHistory), 12.0f) << "entry 0 moved with the ship from the first frame";
  EXPECT_EQ(f(L + kLaserHistory + 8 * 13), 12.0f) << "written after the launch, where the head is";
  EXPECT_EQ(guest::read8(L + kLaserLaunchTimer), 0);
}

// The speed of 0 keeps the laser inside the area, since without a target it would end outside.
// From 0x400 to 0x2000 is 7168, or 180 steps of 40, so 300 updates are enough to show that the
// rate stops there.
TEST_F(LaserTest, TheTurnRateGrowsFrom0x400By40AFrameTo0x2000) {
  const uint32_t L = launch(0x4000, 0.0f);
  EXPECT_EQ(guest::read32(L + kLaserTurnRate), 40u);
  // Worked through: 0x4000 - 0x8000 is -0x4000, half of that is -0x2000, and the sign change gives
  // 0x2000.
  EXPECT_EQ(guest::read32(L + kLaserTargetAngle), static_cast<uint32_t>(-((0x4000 - 0x8000) >> 1)));
  update(L);
  EXPECT_EQ(guest::read32(L + kLaserTurnRate), 0x400u + 40);
  for (int i = 0; i < 300; ++i)
    update(L);
  EXPECT_EQ(guest::read32(L + kLaserTurnRate), 0x2000u);
}

TEST_F(LaserTest, ItLandsOnItsTargetOnlyWhenTheHeadingIsOffByLessThanTheTurnRate) {
  // Straight at a target within a step: the head lands on it.
  uint32_t L = launch(0, 60.0f, 3);
  // Clearing the launch timer starts the homing at once. The step of 60 is longer than the 50 to
  // the target, so the head is put on the target instead of flying past it.
  guest::write8(L + kLaserLaunchTimer, 0);
  update(L);
  EXPECT_EQ(f(L + kLaserPosition), 0.0f);
  EXPECT_EQ(f(L + kLaserPosition + 4), 50.0f);
  // Heading away by a half turn: it turns and flies on.
  game::taskInitLists();
  // The target lies at heading 0, so the laser is off by 0x8000 against a rate of 0x428. It turns
  // by the full rate, to 0x7BD8, and does not land although the target is within a step.
  L = launch(0x8000, 60.0f, 3);
  guest::write8(L + kLaserLaunchTimer, 0);
  update(L);
  EXPECT_NE(f(L + kLaserPosition + 4), 50.0f);
  EXPECT_EQ(guest::read32(L + kLaserAngle), 0x8000u - 0x428u) << "turned by the whole rate";
}

TEST_F(LaserTest, AimsAndUnaimsComeInPairs) {
  const uint32_t L = launch(0, 1.0f, 5);
  EXPECT_EQ(guest::read8(L + kLaserTargetSlot), 5);
  EXPECT_EQ(guest::read8(L + kLaserHit + kHitAimSlot), 5);
  // The launch itself makes the first aim, so a laser has a claim on its slot before its first
  // update.
  EXPECT_EQ(aims(), (std::map<uint64_t, int>{{(5ull << 8) | 1, 1}}));
  update(L);
  // The target can no longer be aimed at: given up, and another taken.
  callees->at(callee::kHitSlotTargetable).returns(0);
  // The new slot is ready before the update, because giving up slot 5 and aiming at slot 7 happen
  // in the same call.
  callees->at(callee::kLaserTarget).returns(7);
  update(L);
  EXPECT_EQ(guest::read8(L + kLaserTargetSlot), 7);
  callees->at(callee::kHitSlotTargetable).returns(1);
  update(L);
  guest::write8(game::stage::kBattleFlags, 8); // called off
  update(L);
  // Calling the laser off must also release slot 7. A path that left the homing state without an
  // unaim would leave a nonzero count in the map.
  EXPECT_EQ(guest::read8(L + kLaserState), 2);
  EXPECT_TRUE(aims().empty());
  EXPECT_EQ(callees->calls(callee::kEffectFollowScaled).size(), 1u);
}

TEST_F(LaserTest, WithoutATargetItEndsOnItsFirstHomingFrameOutsideTheArea) {
  literal(0x8C077B74, 5.0f);
  const uint32_t L = launch(0, 1.0f);
  guest::write_float(P + kMoveX, 0.0f);
  guest::write_float(P + kMoveY, 0.0f);
  // The right-hand bound was lowered to 5, so x = 6 is just outside.
  guest::write_float(L + kLaserPosition, 6.0f);
  guest::write8(L + kLaserLaunchTimer, 0);
  for (int i = 0; i < 3; ++i)
    update(L); // trail grows to 2, 3 ... then the area test
  EXPECT_NE(guest::read8(L + kLaserState), 0);
  EXPECT_TRUE(callees->calls(callee::kEffectFollowScaled).empty()) << "no effect when not struck";
  EXPECT_TRUE(callees->calls(callee::kHitFile).empty());
}

TEST_F(LaserTest, StruckWithTwoTrailPointsItEndsUnfaded) {
  const uint32_t L = launch(0, 1.0f, 2);
  update(L);
  update(L);
  ASSERT_EQ(guest::read8(L + kLaserTrailCount), 2);
  game::playerLaserDraw(static_cast<int>(L));
  EXPECT_EQ(callees->calls(callee::kHitFile).size(), 1u) << "filed while locked";
  // The struck bit is set by hand, as the hit pass is not run here. It is the draw that notices
  // it: the state changes before another update, and the same draw already leaves the laser out of
  // the hit lists.
  guest::write8(L + kLaserHit + kHitBits, 0x80);
  game::playerLaserDraw(static_cast<int>(L));
  EXPECT_EQ(guest::read8(L + kLaserState), 1);
  EXPECT_EQ(callees->calls(callee::kHitFile).size(), 1u) << "no longer filed";
  update(L);
  // Two points are too few for a fade, so the next update ends the task directly, with one effect
  // and the aim released.
  EXPECT_FALSE(alive(L));
  EXPECT_EQ(callees->calls(callee::kEffectFollowScaled).size(), 1u);
  EXPECT_TRUE(aims().empty());
}

TEST_F(LaserTest, AFadingRibbonLosesAPointAndSixteenAlphaAFrame) {
  const uint32_t L = launch(0, 1.0f);
  for (int i = 0; i < 20; ++i)
    update(L);
  // The trail stops growing at 16 points, though 20 updates were run.
  EXPECT_EQ(guest::read8(L + kLaserTrailCount), 16);
  EXPECT_EQ(f(L + kLaserVStep), f(0x8C078034));
  guest::write8(game::stage::kBattleFlags, 8);
  int frames = 0;
  while (alive(L) && frames < 40) {
    update(L);
    ++frames;
  }
  // Sixteen points, less one a frame, leave a single point after 15 updates, which makes no
  // ribbon. The limit of 40 in the loop keeps a laser that does not end from hanging the test.
  EXPECT_EQ(frames, 15);
  // The ribbon is drawn as one strip while it has two points or more.
  game::taskInitLists();
  // With the flag still set the new laser would be called off as well.
  guest::write8(game::stage::kBattleFlags, 0);
  const uint32_t M = launch(0, 1.0f);
  update(M);
  update(M);
  const testkit::StackCanary canary;
  game::playerLaserDraw(static_cast<int>(M));
  EXPECT_TRUE(canary.intact());
  // The draw builds its strip in its own stack frame, and the test reads it there after the
  // return, so no other guest code may run in between. Two trail points give two vertices each,
  // hence 4. A vertex takes 24 bytes, with u at 12 and the colour at 20.
  EXPECT_EQ(guest::read32(guest::sp - 0x33C), 4u);
  EXPECT_EQ(guest::read32(guest::sp - 0x324 + 20), 0xFFFFFFFFu) << "alpha 255";
  EXPECT_EQ(f(guest::sp - 0x324 + 24 + 12), f(0x8C077978)) << "u of a right-hand vertex";
  const auto& data = callees->calls(kDrawTexture2DExSetData);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].words[0], guest::sp - 0x324);
  EXPECT_EQ(data[0].words[1], 4u);
  EXPECT_EQ(callees->calls(kStripStart).at(0).words[0], 1u) << "translucent";
}

} // namespace
