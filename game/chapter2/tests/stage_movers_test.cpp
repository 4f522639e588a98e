// Chapter 2's movers: the hunter wave's rhythm and end, the hunters' one shot,
// the loopers' timing, the swervers' bank limit, the endless slow mover, ring
// A's burst, the sway's period and the wall's one slide sound.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/chapter2/stage_common.h"
#include "game/chapter2/tests/stage_fixture.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;
using namespace game::enemies;

using namespace testkit::callee; // the shared entries, and besides them:
// The update address that the hunters' tasks carry. Tests find hunters by it in list 3, so another
// task with the same update would be counted as one.
constexpr uint32_t kModel4Update = 0x8C07FDD0;

class MoversTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // A recognisable angle: the hunter's bullet must carry it in its third word.
    direct_double(kAimAtPlayer).returns(0x1234);
    // 0.75 and 0.25 add up to 1: the chase test expects them as the weights of the old chase point
    // and of the player's place. The scroll of 2000 used later lies above the values of 1000.
    constants({{0x8C0987C0, 1000.0f},
               {0x8C0987C8, 80.0f},
               {0x8C0987D0, 90.0f},
               {0x8C098498, 1.0f},
               {0x8C0983B4, 2.0f},
               {0x8C0983BC, 0.75f},
               {0x8C0983C4, 0.25f},
               {0x8C0983CC, 1000.0f},
               {0x8C0983D8, 0.5f},
               {0x8C0983E0, 1.0f},
               {0x8C098680, 1.0f},
               {0x8C09860C, 2.0f},
               {0x8C098618, 1000.0f},
               {0x8C098624, 0.5f},
               {0x8C09862C, 1.0f}});
    // 70.0 has the bits 0x428C0000, the form in which the record test finds it at offset 16.
    image->u32(0x8C098840, std::bit_cast<uint32_t>(70.0f), "the wave's parameter y");
    image->u32(0x8C098844, 0x13579BDF, "the wave's parameter word +28 (no hunter reads it)");
  }
  // The tasks of list 3 whose update is the given one.
  std::vector<uint32_t> of(uint32_t update) {
    std::vector<uint32_t> out;
    for (uint32_t t : tasks(3))
      if (guest::read32(t - 24 + 4) == update && alive(t))
        out.push_back(t);
    return out;
  }
  uint32_t data(uint32_t e, uint32_t at) { return guest::read32(e + at); }
};

TEST_F(MoversTest, TheHunterWaveSendsPairsThenPausesAndFlipsPolarity) {
  game::ch2Hunter1Wave();
  std::vector<int> events;
  std::vector<uint32_t> seen;
  // Pairs are dated by frames run, counted from 1. 110 frames cover two groups of two pairs: 21
  // frames lie between the pairs of a group, 42 between the groups.
  for (int k = 0; k < 110; ++k) {
    frame();
    const auto now = of(kModel4Update);
    if (now.size() != seen.size()) {
      events.push_back(k + 1);
      // New hunters stand behind the ones already seen, which holds while the list appends and
      // none has ended.
      const uint32_t first = now[seen.size()], second = now[seen.size() + 1];
      // Pairs 0 to 3 alternate sides, the first hunter coming from positive x in pairs 0 and 2.
      // The polarity changes after two pairs, so a group shows both sides with one polarity.
      const bool side = (seen.size() / 2) % 2 == 1;
      const bool flipped = events.size() > 2;
      SCOPED_TRACE(k);
      EXPECT_EQ(now.size(), seen.size() + 2);
      EXPECT_EQ(guest::read_float(first + kEnemyPosition) > 0, !side);
      EXPECT_EQ(guest::read8(first + kEnemyHit + kHitKind), flipped ? 54 : 53);
      EXPECT_EQ(guest::read8(second + kEnemyHit + kHitKind), flipped ? 53 : 54);
      // Read unsigned, an angle above 0x80000000 is a negative one, so this asks for a negative
      // bank when the hunter comes from positive x.
      EXPECT_EQ(guest::read32(first + kEnemyAngle + 8) > 0x80000000u, !side) << "banked from its side";
      // The first comes in sideways toward the middle and waits 16 frames,
      // the second comes down from above and waits 72.
      EXPECT_EQ(guest::read32(first + kEnemyAngle + 4), side ? 0xFFFFC000u : 0x4000u);
      EXPECT_EQ(guest::read32(second + kEnemyAngle + 4), 0x8000u);
      EXPECT_EQ(guest::read16(data(first, kModel4Data) + 4), 16);
      EXPECT_EQ(guest::read16(data(second, kModel4Data) + 4), 72);
      seen = now;
    }
  }
  EXPECT_EQ(events, (std::vector<int>{21, 42, 84, 105}));
}

TEST_F(MoversTest, TheHunterWaveStartsItsRecordAndParameterBlockAsStated) {
  game::ch2Hunter1Wave();
  const uint32_t w = tasks(3).back();
  // The parameter block lies inside the record from offset 12: y is at 12 + 4 = 16, word +28 at
  // 40, and bytes 56 and 57 at 68 and 69. The 20 at offset 4 fits the first pair's arrival on
  // frame 21.
  const struct {
    uint32_t offset, width, value;
  } fields[] = {{0, 1, 0},          {1, 1, 0},  {4, 2, 20}, {6, 2, 0},  {8, 2, 0},           {12, 4, 0},
                {16, 4, 0x428C0000}, {20, 4, 0}, {24, 4, 0}, {28, 4, 0}, {32, 4, 0},          {36, 4, 0},
                {40, 4, 0x13579BDF}, {44, 4, 0}, {68, 1, 0}, {69, 1, 0xA5}}; // +69 is not set: the heap's
  for (const auto& f : fields) {
    const uint32_t v = f.width == 1 ? guest::read8(w + f.offset)
                       : f.width == 2 ? guest::read16(w + f.offset)
                                      : guest::read32(w + f.offset);
    EXPECT_EQ(v, f.value) << "offset " << f.offset;
  }
}

TEST_F(MoversTest, AHunterFiresOnceOnItsSixteenthFrameIfStillFlyingIn) {
  struct Case {
    uint8_t wait;
    std::vector<int> shots;
  };
  // The boundary sits at 15: with a wait of 14 the hunter has stopped flying in before the shot is
  // due, while a long wait of 72 brings no second shot.
  const Case cases[] = {{14, {}}, {15, {16}}, {72, {16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.wait));
    // A new double starts with no calls, so call 0 below belongs to this case.
    release(svc::kBulletFire);
    direct_double(svc::kBulletFire);
    const uint32_t p = params(0, 10.0f, 50.0f);
    guest::write8(p + 57, c.wait);
    const uint32_t e = game::ch2Hunter1Create(p, 0, 0.0f, 0.0f);
    ASSERT_NE(e, 0u);
    std::vector<int> shots;
    for (int k = 1; k <= 100; ++k) {
      const size_t n = calls(svc::kBulletFire).size();
      frame();
      if (calls(svc::kBulletFire).size() != n)
        shots.push_back(k);
    }
    EXPECT_EQ(shots, c.shots);
    if (!c.shots.empty()) {
      EXPECT_EQ(calls(svc::kBulletFire)[0].words[0], 17u);
      EXPECT_EQ(calls(svc::kBulletFire)[0].words[2], 0x1234u);
    }
    // The frame that follows removes the ended hunter before the next case spawns its own.
    game::taskEnd(e);
    frame();
  }
}

TEST_F(MoversTest, TheWaveEndsPastTheScrollLimitAndItsHuntersGiveUp) {
  // Ordered comparisons with NaN are false, so NaN ends the wave just when the code goes on by a
  // comparison that holds, not when it ends by one. Turning the condition round would still pass
  // for 2000 and fail here.
  for (float scroll : {2000.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(scroll);
    // Undoes the scroll of the round before, which would end the new wave before its first pair.
    guest::write_float(game::stage::kScrollPosition, 0.0f);
    game::ch2Hunter1Wave();
    // 25 frames lie between the first pair on frame 21 and the second on frame 42, so exactly two
    // hunters exist.
    frames(25);
    const auto hunters = of(kModel4Update);
    ASSERT_EQ(hunters.size(), 2u);
    guest::write_float(game::stage::kScrollPosition, scroll);
    frames(2);
    // A hunter outlives its wave, so its link to the wave must be cleared once the wave is gone.
    for (uint32_t e : hunters) {
      const uint32_t x = data(e, kModel4Data);
      EXPECT_EQ(guest::read8(x + kHuntGaveUp), 1);
      EXPECT_EQ(guest::read32(x + kHuntWave), 0u);
      game::taskEnd(e);
    }
    // Takes the ended hunters off list 3, or the next round would start with tasks of this one.
    frames(2);
    EXPECT_TRUE(of(kModel4Update).empty());
  }
}

TEST_F(MoversTest, AChasingHunterGivesUpAfter259FramesAndUnwinds) {
  const uint32_t p = params(0, 10.0f, 50.0f);
  guest::write8(p + 57, 72);
  const uint32_t e = game::ch2Hunter1Create(p, 0, 0.0f, 0.0f);
  const uint32_t x = data(e, kModel4Data);
  // Its turn winds up by 8 a frame until it passes 287: 37 frames, to 288.
  guest::write8(e + kPhase, 1);
  // The bound of 100 ends the loop if the phase fails to advance, and the count then fails the
  // check below.
  int wind = 0;
  for (; guest::read8(e + kPhase) == 1 && wind < 100; ++wind)
    frame();
  EXPECT_EQ(wind, 37);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(x + kHuntTurnStep)), 288);
  EXPECT_EQ(guest::read16(x + kHuntCounter), 0);
  // Phase, step and counter are set by hand to skip the long chase. The first frame brings the
  // counter from 258 to 259, and the second one gives up.
  guest::write8(e + kPhase, 2);
  guest::write32(x + kHuntTurnStep, 288);
  guest::write16(x + kHuntCounter, 258);
  frame();
  EXPECT_EQ(guest::read8(x + kHuntGaveUp), 0);
  frame(); // the counter was 259 before this frame's step
  EXPECT_EQ(guest::read8(x + kHuntGaveUp), 1);
  // The unwinding starts in the very frame of giving up, by 16: 288 becomes 272.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(x + kHuntTurnStep)), 288 - 16);
  // 272 takes 17 frames of 16 to reach 0; the other 13 show that the step stops there and doesn't
  // turn negative.
  frames(30);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(x + kHuntTurnStep)), 0);
  EXPECT_TRUE(alive(e));
  // With clip at 0 the hunter has lived on after giving up; the answer 63, outside the view, lets
  // it end within two frames.
  clip = 63;
  frame(true);
  frame(true);
  EXPECT_FALSE(alive(e));
}

// A chasing hunter steers toward a smoothed copy of its player's place (the
// player weighed by one constant, the old chase point by the other), its
// speed pulses with the cosine of a phase that grows by 256 a frame, and it
// banks by 32 times its turn, smoothed by the same weights.
TEST_F(MoversTest, AChasingHunterSmoothsItsChasePointPulsesItsSpeedAndBanksIntoItsTurn) {
  const uint32_t p = params(0, 10.0f, 50.0f);
  guest::write8(p + 57, 72);
  const uint32_t e = game::ch2Hunter1Create(p, 0, 0.0f, 0.0f);
  const uint32_t x = data(e, kModel4Data);
  // The target byte indexes a table of player pointers; x and y of the player's place are at +96
  // and +100.
  const uint32_t player = guest::read32(game::player::kPlayers + 4 * guest::read8(x + kHuntTarget));
  guest::write_float(player + 96, 100.0f);
  guest::write_float(player + 100, -60.0f);
  // Starts in the chase itself, with the turn wound up to 288, so that one frame shows the whole
  // effect.
  guest::write8(e + kPhase, 2);
  guest::write32(x + kHuntTurnStep, 288);
  guest::write_float(x + kHuntChase, 20.0f);
  guest::write_float(x + kHuntChase + 4, 30.0f);
  guest::write32(e + kEnemyAngle + 4, 0x8000); // heading down, the player to its right below
  guest::write32(e + kEnemyAngle + 8, 1000);   // bank
  frame();
  // With these numbers x becomes 25 + 15 = 40 and y becomes -15 + 22.5 = 7.5.
  EXPECT_FLOAT_EQ(guest::read_float(x + kHuntChase), 100.0f * 0.25f + 20.0f * 0.75f);
  EXPECT_FLOAT_EQ(guest::read_float(x + kHuntChase + 4), -60.0f * 0.25f + 30.0f * 0.75f);
  // The phase has grown to 256 by this frame, 1/256 of a turn, so the speed is 0.5 * 0.9997 + 1,
  // about 1.4998. The distance flown in the frame must equal it.
  const float speed = 0.5f * static_cast<float>(std::cos(2.0 * M_PI * 256.0 / 65536.0)) + 1.0f;
  EXPECT_NEAR(guest::read_float(x + kHuntSpeed), speed, 1e-5f);
  const float dx = guest::read_float(e + kEnemyPosition) - 10.0f,
              dy = guest::read_float(e + kEnemyPosition + 4) - 50.0f;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), speed, 1e-4f);
  EXPECT_LT(dy, 0.0f) << "it flies on downward";
  // It turned by its whole step toward the chase point, and banks by it.
  const int32_t heading = static_cast<int32_t>(guest::read32(e + kEnemyAngle + 4));
  EXPECT_EQ(heading, 0x8000 + 288) << "turned toward the chase point, on its right";
  EXPECT_GT(dx, 0.0f);
  const int32_t bank = static_cast<int32_t>(guest::read32(e + kEnemyAngle + 8));
  // The turn of 288 gives 288 * 32 = 9216; a quarter of that is 2304, and 750 from the old bank
  // makes 3054.
  EXPECT_EQ(bank, static_cast<int32_t>(static_cast<float>((heading - 0x8000) * 32) * 0.25f + 0.75f * 1000.0f));
}

TEST_F(MoversTest, RingBKeepsItsAmplitudeSpinsAndEndsBelowZeroOutOfView) {
  // The first constant is added to the radius from word 24, so 10 + 2 gives the 12 checked below.
  constants({{0x8C0991DC, 2.0f}, {0x8C0991E0, 0.0f}});
  const uint32_t p = params(0, 0.0f, 0.0f);
  guest::write_float(p + 24, 10.0f);
  guest::write8(p + 59, 0x01); // angle step 0x100
  const uint32_t e = game::ch2RingBCreate(p);
  ASSERT_NE(e, 0u);
  // The draw address is the third word of the task's record, right after the update address.
  EXPECT_EQ(guest::read32(e - 24 + 8), kCh2RingBDraw);
  EXPECT_EQ(guest::read_float(e + kEnemyPosition + 4), 12.0f);
  frame();
  const uint32_t x = data(e, kModel3Data);
  EXPECT_EQ(guest::read32(x + kRingAngle), 0x100u);
  EXPECT_EQ(guest::read_float(x + kRingRadius), 12.0f);
  EXPECT_NE(guest::read32(e + kEnemyAngle + 8), 0u) << "it spins";
  // Half a turn later it lies below 0: out of view it ends.
  frames(0x80);
  // The angle is now 0x100 + 0x80 * 0x100 = 0x8100, just past half a turn, so y is close to -12.
  EXPECT_LT(guest::read_float(e + kEnemyPosition + 4), 0.0f);
  clip = 63;
  frame(true);
  frame(true);
  EXPECT_FALSE(alive(e));
}

TEST_F(MoversTest, ALooperShootsOnItsEighteenthFrameAndUnwindsAfter241) {
  const uint32_t e = game::ch2LooperCreate(params(0, 0.0f, 60.0f), 0.0f, 0.0f);
  ASSERT_NE(e, 0u);
  const uint32_t x = data(e, kModel3Data);
  std::vector<int> shots;
  std::vector<int32_t> turn;
  // Both lists count frames from 0, so the shot recorded at 17 falls on the eighteenth frame.
  for (int k = 0; k <= 296; ++k) {
    const size_t n = calls(svc::kBulletFire).size();
    frame();
    if (calls(svc::kBulletFire).size() != n)
      shots.push_back(k);
    turn.push_back(static_cast<int32_t>(guest::read32(x + kLoopTurnStep)));
  }
  EXPECT_EQ(shots, std::vector<int>{17});
  // The turn step is at its full 288 in entries 53 and 295 and has its first unwinding step, of
  // 16, in entry 296.
  EXPECT_EQ(turn[53], 288);
  EXPECT_EQ(turn[295], 288);
  EXPECT_EQ(turn[296], 272);
  // One still outside the view ends as soon as it leaves its first phase.
  clip = 63;
  const uint32_t out = game::ch2LooperCreate(params(1, 0.0f, 60.0f), 0.0f, 0.0f);
  // Eighteen frames outside the view don't end it, the nineteenth does.
  for (int k = 0; k < 18; ++k)
    frame(true);
  EXPECT_TRUE(alive(out));
  frame(true);
  EXPECT_FALSE(alive(out));
}

TEST_F(MoversTest, ASwerverBanksWithinItsLimitTowardItsSide) {
  constants({{0x8C098944, -1.0f},
             {0x8C098948, 1.0f},
             {0x8C09894C, 0.0f},
             {0x8C098950, 100.0f},
             {0x8C098954, 65536.0f},
             {0x8C098958, 0.5f}});
  for (uint8_t side : {0, 1}) {
    SCOPED_TRACE(int(side));
    // The side doubles as the block number, so the two swervers don't share a parameter block.
    const uint32_t p = params(side, 0.0f, 10.0f);
    guest::write8(p + 57, side);
    guest::write_float(p + 28, 50.0f); // spawned below its turn height: curves at once
    const uint32_t e = game::ch2SwerveCreate(p, 0.0f, 0.0f);
    frame();
    EXPECT_EQ(guest::read_float(e + kEnemyVelocity), side != 0 ? -1.0f : 1.0f);
    for (int k = 0; k < 40; ++k) {
      frame();
      const int32_t bank = static_cast<int32_t>(guest::read32(e + kEnemyAngle + 8));
      // 0x21000 is two full turns of 0x10000 and a sixteenth. The check after the loop asks for at
      // least two turns, so a bank that stayed small would not pass.
      EXPECT_LE(std::abs(bank), 0x21000);
      EXPECT_EQ(bank > 0, side == 0);
    }
    EXPECT_GE(std::abs(static_cast<int32_t>(guest::read32(e + kEnemyAngle + 8))), 0x20000);
  }
}

TEST_F(MoversTest, ASwerversRiseSpeedGrowsByItsStepToItsCap) {
  constants({{0x8C098944, -1.0f},
             {0x8C098948, 1.0f},
             {0x8C09894C, 0.5f},
             {0x8C098950, 1.25f},
             {0x8C098954, 65536.0f},
             {0x8C098958, 0.5f}});
  const uint32_t p = params(0, 0.0f, 10.0f);
  guest::write_float(p + 28, 50.0f);
  const uint32_t e = game::ch2SwerveCreate(p, 0.0f, 0.0f);
  std::vector<float> vy;
  for (int k = 0; k < 5; ++k) {
    frame();
    vy.push_back(guest::read_float(e + kEnemyVelocity + 4));
  }
  // The starting speed isn't fixed by the test but worked back from the first frame. From a start
  // of 0 the values would be 0.5, 1.0 and then 1.25 three times.
  const float v0 = vy[0] - 0.5f;
  EXPECT_EQ(vy, (std::vector<float>{v0 + 0.5f, std::min(v0 + 1.0f, 1.25f), std::min(v0 + 1.5f, 1.25f),
                                    std::min(v0 + 2.0f, 1.25f), std::min(v0 + 2.5f, 1.25f)}));
  // Without this check, a start too low to reach the cap in five frames would pass.
  EXPECT_EQ(vy.back(), 1.25f);
}

TEST_F(MoversTest, ASlowMoverNeverEndsItself) {
  constants({{0x8C098A60, 0.5f}, {0x8C098A64, -0.125f}, {0x8C098A68, 0.125f}});
  // Draws report the ship outside the view from its first frame on, the answer that ends a looper
  // or a hunter that has given up.
  clip = 63;
  const uint32_t p = params(0, 0.0f, 10.0f);
  guest::write_float(p + 24, 1.0f);
  const uint32_t e = game::ch2SlowCreate(p);
  // Word 24 is given as a positive speed and stored negated, so the ship starts out moving toward
  // lower y.
  EXPECT_EQ(guest::read_float(e + kEnemyVelocity + 4), -1.0f);
  for (int k = 0; k < 1000; ++k)
    frame(true);
  EXPECT_TRUE(alive(e));
  // Braking from frame 122, drifting from frame 484.
  EXPECT_EQ(guest::read8(e + kPhase), 2);
  // Frames 484 to 1000 make 517 steps of 0.125, which gives 64.625. The sums are exact, as 0.125
  // is a power of two.
  EXPECT_EQ(guest::read_float(e + kEnemyVelocity), 0.125f * static_cast<float>(1000 - 483));
}

TEST_F(MoversTest, ARingsPlaceIsOnItsWobblingRadiusAndTheWobbleTurns384AnUpdate) {
  // Two plain blocks take the place of the enemy and its data, so the placing can be called
  // directly without a task.
  const uint32_t e = block(12), x = block(13);
  guest::write32(e + kModel3Data, x);
  guest::write32(x + kRingWobble, 0x1000);
  guest::write32(x + kRingAngle, 0x2000);
  guest::write_float(x + kRingRadius, 10.0f);
  guest::write_float(x + kRingCentre, 1.0f);
  guest::write_float(x + kRingCentre + 4, 2.0f);
  game::ch2RingPlace(2.0f, e);
  EXPECT_EQ(guest::read32(x + kRingWobble), 0x1180u);
  // The radius uses the wobble from before its step: the sine of 0x1000, 22.5 degrees, is 0.3827,
  // so r is about 10.765. Angle 0x2000 is 45 degrees and puts the ring near (8.61, 9.61).
  const float r = game::njSin(0x1000) * 2.0f + 10.0f;
  EXPECT_EQ(guest::read_float(e + kEnemyPosition), game::njSin(0x2000) * r + 1.0f);
  EXPECT_EQ(guest::read_float(e + kEnemyPosition + 4), game::njCos(0x2000) * r + 2.0f);
}

TEST_F(MoversTest, RingsTakeCentreRadiusAngleStepAndModeFromTheirOwnBytes) {
  constants({{0x8C098F54, 0.0f}, {0x8C098F58, 0.0f}, {0x8C0991DC, 1.5f}, {0x8C0991E0, 0.0f}});
  // Angle: bytes 57 (high) and 58; step: bytes 59 (high) and 60, negated by
  // a nonzero byte 61; ring A's mode: byte 63 (0x7F here).
  for (const bool negated : {true, false}) {
    const uint32_t p = distinct_params(0, 1.0f, 2.0f, 3.0f);
    // Overwrites the byte pattern in word 24, so that the radius is a number the checks below can
    // work with.
    guest::write_float(p + 24, 6.0f);
    if (!negated)
      guest::write8(p + 61, 0);
    for (const bool b : {false, true}) {
      const uint32_t e = b ? game::ch2RingBCreate(p) : game::ch2RingACreate(p);
      ASSERT_NE(e, 0u);
      const uint32_t x = data(e, kModel3Data);
      // High byte 0x79 and low byte 0x7A make 0x797A; swapped bytes or a byte of a neighbouring
      // field would give another number.
      EXPECT_EQ(guest::read32(x + 28), 0x797Au) << b;
      EXPECT_EQ(static_cast<int16_t>(guest::read16(x + 32)), negated ? -0x7B7C : 0x7B7C) << b << negated;
      for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(guest::read_float(x + 4 + 4 * i), 1.0f + static_cast<float>(i));
      // Ring B holds two radii: 6 + 1.5 with the added constant, and the bare 6 at +20. Ring A
      // takes the 6 unchanged.
      EXPECT_EQ(guest::read_float(x + 16), b ? 7.5f : 6.0f);
      if (b)
        EXPECT_EQ(guest::read_float(x + 20), 6.0f);
      else
        EXPECT_EQ(guest::read8(x + 0), 0x7F);
    }
  }
}

TEST_F(MoversTest, SwerversAndSlowMoversTakeSideSpeedAndHeightFromTheirOwnBytes) {
  const uint32_t p = distinct_params(0, 0.0f, 50.0f);
  guest::write_float(p + 24, 1.5f);
  guest::write_float(p + 28, 20.0f);
  const uint32_t w = game::ch2SwerveCreate(p, 0.0f, 0.0f);
  ASSERT_NE(w, 0u);
  const uint32_t x = data(w, kModel4Data);
  // 0x79 is kept as it came and not reduced to 0 or 1.
  EXPECT_EQ(guest::read8(x + 0), 0x79) << "side: byte 57";
  EXPECT_EQ(guest::read16(x + 2), 0);
  EXPECT_EQ(guest::read_float(x + 4), 20.0f) << "turn height: word 28";
  EXPECT_EQ(guest::read_float(x + 8), 1.5f) << "speed: word 24";
  const uint32_t s = game::ch2SlowCreate(p);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(guest::read8(data(s, kModel3Data) + 0), 0x79);
  EXPECT_EQ(guest::read_float(s + kEnemyVelocity + 4), -1.5f);
}

TEST_F(MoversTest, RingAInModeOneHoldsFor401UpdatesThenStopsItsRadius) {
  const uint32_t p = params(0, 0.0f, 0.0f);
  guest::write8(p + 63, 1);
  const uint32_t e = game::ch2RingACreate(p);
  ASSERT_NE(e, 0u);
  const uint32_t x = data(e, kModel3Data);
  guest::write_float(x + kRingCentre + 4, 1.0f);
  game::ch2RingAMove(e, 0.0f, 0.0f);
  ASSERT_EQ(guest::read8(e + kPhase), 1);
  // A speed other than 0 makes the reset at the end of the hold visible.
  guest::write_float(x + kRingRadiusSpeed, 3.0f);
  int updates = 0;
  // The update that entered phase 1 isn't part of the count, and the bound of 1000 ends the loop
  // if the phase never moves on.
  while (guest::read8(e + kPhase) == 1 && updates < 1000) {
    game::ch2RingAMove(e, 0.0f, 0.0f);
    ++updates;
  }
  EXPECT_EQ(updates, 401);
  // The bits are compared because -0.0 equals 0.0 as a float but reads as 0x80000000.
  EXPECT_EQ(guest::read32(x + kRingRadiusSpeed), 0u) << "0.0, not -0.0";
  // Then it opens: its radius and depth grow by a speed that grows by its step.
  constant(0x8C098C34, 0.5f);
  const float radius = guest::read_float(x + kRingRadius), z = guest::read_float(x + kRingCentre + 8);
  // The speed steps first and is then added: 0.5 and 1.0 make the growth of 1.5 over two updates.
  game::ch2RingAMove(e, 0.0f, 0.0f);
  game::ch2RingAMove(e, 0.0f, 0.0f);
  EXPECT_EQ(guest::read_float(x + kRingRadiusSpeed), 1.0f);
  EXPECT_EQ(guest::read_float(x + kRingRadius), radius + 1.5f);
  EXPECT_EQ(guest::read_float(x + kRingCentre + 8), z + 1.5f);
}

TEST_F(MoversTest, RingAInModeTwoClosesThenBurstsUntilSceneryOrTheEdge) {
  constants({{0x8C098F54, 0.0f},
             {0x8C098F58, 0.0f},
             {0x8C098C68, 1.0f},
             {0x8C098C6C, 0.5f},
             {0x8C098CA8, 1.0f},
             {0x8C098CE0, -100.0f},
             {0x8C098CDC, 100.0f},
             {0x8C098CE8, -100.0f},
             {0x8C098CE4, 100.0f},
             {0x8C098DA0, -2.0f},
             {0x8C098E1C, 1.0f},
             {0x8C098E60, 1.0f},
             {0x8C098D3C, 1.5f}});
  // Four corners as x, y pairs. Set at y 50, the square covers y 45 to 55.
  const float square[8] = {-5, -5, 5, -5, 5, 5, -5, 5};
  const uint32_t poly = block(9), corners = block(10), place = block(11);
  for (uint32_t i = 0; i < 8; ++i)
    guest::write_float(corners + 4 * i, square[i]);
  game::polygonInit(gptr<unsigned short>(poly), raw_word<unsigned int, float>(corners), 4);
  guest::write_float(place, 0.0f);
  guest::write_float(place + 4, 50.0f);
  guest::write_float(place + 8, 0.0f);
  // The order of the rounds matters: the doubles keep their calls over both, so the counts of 0
  // hold because no round with scenery has gone before.
  for (bool scenery : {false, true}) {
    SCOPED_TRACE(scenery);
    const uint32_t p = params(scenery ? 1 : 0, 0.0f, 0.0f);
    guest::write_float(p + 24, 10.0f);
    guest::write8(p + 63, 2);
    const uint32_t e = game::ch2RingACreate(p);
    EXPECT_EQ(guest::read8(e + kModel3Flags) & 4, 4);
    const uint32_t x = data(e, kModel3Data);
    int ended = -1;
    for (int k = 1; k <= 100 && ended < 0; ++k) {
      // The list is rebuilt before each frame, so the test adds its square once a frame and
      // doesn't pile up copies.
      game::sceneryClear();
      if (scenery)
        game::sceneryAdd(gptr<float>(place), gptr<game::Polygon>(poly));
      frame();
      if (k == 12) {
        EXPECT_EQ(guest::read8(e + kPhase), 2) << "through its centre on frame 12";
      }
      if (alive(e) && k > 1) {
        // Mode 2 moves along its circle's tangent, outward once the radius is below 0.
        const int32_t a = static_cast<int32_t>(guest::read32(x + kRingAngle));
        // Bytes 59 and 60 are 0 here, so the step is 0 and counts as not forward. The angle stays
        // 0, which keeps the ring's place on the y axis.
        const bool forward = static_cast<int16_t>(guest::read16(x + kRingAngleStep)) > 0;
        float vx = forward ? game::njCos(a) * 1.0f : -game::njCos(a) * 1.0f;
        float vy = forward ? -game::njSin(a) * 1.0f : game::njSin(a) * 1.0f;
        if (guest::read_float(x + kRingRadius) < 0.0f)
          vx = -vx, vy = -vy;
        ASSERT_EQ(guest::read_float(e + kEnemyVelocity), vx) << k;
        ASSERT_EQ(guest::read_float(e + kEnemyVelocity + 4), vy) << k;
      }
      if (!alive(e))
        ended = k;
    }
    // Radius -2 on frame 12, 0 on frame 13, then 2 more a frame; each frame
    // tests the place of the frame before: y 46 (inside the square about 50)
    // on frame 37, y 102 (past the edge) on frame 65.
    EXPECT_EQ(ended, scenery ? 37 : 65);
    // Hitting scenery brings an explosion and a sound; leaving past the edge ends the ring with
    // neither.
    EXPECT_EQ(calls(svc::kEnemyExplosion).size(), scenery ? 1u : 0u);
    EXPECT_EQ(calls(svc::kSoundEffect).size(), scenery ? 1u : 0u);
    if (scenery) {
      EXPECT_EQ(calls(svc::kEnemyExplosion)[0].words[0], 194u);
      EXPECT_EQ(calls(svc::kSoundEffect)[0].words[1], 283u);
    }
    (void)x;
  }
}

TEST_F(MoversTest, RingAInModeTwoFliesAlongItsTangent) {
  constants({{0x8C098E1C, 1.0f}, {0x8C098E60, 1.0f}, {0x8C098C68, 1.0f}, {0x8C098C6C, 0.5f}});
  for (const int16_t step : {int16_t{0x100}, int16_t{-0x100}}) {
    SCOPED_TRACE(step);
    const uint32_t p = params(0, 0.0f, 0.0f);
    guest::write_float(p + 24, 10.0f);
    guest::write8(p + 63, 2);
    const uint32_t e = game::ch2RingACreate(p);
    ASSERT_NE(e, 0u);
    const uint32_t x = data(e, kModel3Data);
    // At 45 degrees sine and cosine both differ from 0, so a wrong sign in either part shows; at
    // angle 0 the y part would vanish.
    guest::write32(x + kRingAngle, 0x2000);
    guest::write16(x + kRingAngleStep, static_cast<uint16_t>(step));
    game::ch2RingAMove(e, 0.0f, 0.0f);
    // Read after the update, because the velocity belongs to the angle the update has left. A
    // place along (sin a, cos a) has the tangent (cos a, -sin a), which is reversed for a negative
    // step.
    const int32_t a = static_cast<int32_t>(guest::read32(x + kRingAngle));
    float vx = step > 0 ? game::njCos(a) : -game::njCos(a), vy = step > 0 ? -game::njSin(a) : game::njSin(a);
    if (guest::read_float(x + kRingRadius) < 0.0f)
      vx = -vx, vy = -vy;
    EXPECT_NE(vy, 0.0f);
    EXPECT_EQ(guest::read_float(e + kEnemyVelocity), vx);
    EXPECT_EQ(guest::read_float(e + kEnemyVelocity + 4), vy);
    game::taskEnd(e);
  }
}

TEST_F(MoversTest, ASwayShipSwingsWithPeriodOfItsPhaseStep) {
  // 4096 is the base angle and 100 the factor on the sideways speed in the bank check below: a
  // speed of 0.1 would give about 4086.
  constants({{0x8C09B008, -1000.0f}, {0x8C09B00C, 100.0f}, {0x8C09B010, 4096.0f}});
  for (uint8_t step : {1, 4}) {
    SCOPED_TRACE(int(step));
    const uint32_t p = params(step, 0.0f, 80.0f);
    guest::write_float(p + 24, 5.0f);
    guest::write_float(p + 28, 10.0f);
    guest::write_float(p + 32, -0.5f);
    guest::write8(p + 58, step);
    const uint32_t e = game::ch2SwayCreate(p);
    ASSERT_NE(e, 0u);
    // The phase grows by 256 times the step in a frame, so step 1 gives a period of 256 frames and
    // step 4 one of 64.
    const int period = 65536 / (256 * step);
    std::vector<float> xs;
    for (int k = 0; k < 2 * period; ++k) {
      frame();
      xs.push_back(guest::read_float(e + kEnemyPosition));
      // It banks against its sideways motion about its base angle.
      ASSERT_EQ(static_cast<int32_t>(guest::read32(e + kEnemyAngle + 4)),
                cpu::ftrc(4096.0f - guest::read_float(e + kEnemyVelocity) * 100.0f))
          << k;
    }
    // The places must repeat exactly, not nearly, so rounding errors may not add up from one
    // period to the next.
    for (int k = 0; k < period; ++k)
      EXPECT_EQ(xs[k + period], xs[k]) << k;
    // xs[0] is the place after one frame, so a quarter period is entry 63 for step 1 and entry 15
    // for step 4. The peak of 15 is the sum of words 24 and 28.
    EXPECT_NEAR(xs[period / 4 - 1], 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(guest::read_float(e + kEnemyPosition + 4), 80.0f - 0.5f * (2 * period + 1));
    game::taskEnd(e);
  }
}

TEST_F(MoversTest, AWallPlaysItsSlideSoundOnceOnItsOwnSide) {
  constants({{0x8C09AE24, -100.0f}, {0x8C09AE30, 2.0f}, {0x8C09AE34, 0.5f}, {0x8C09AE38, -2.0f}});
  for (uint32_t i = 0; i < 8; ++i) {
    constant(kCh2WallOutline0 + 4 * i, static_cast<float>(i));
    constant(kCh2WallOutline1 + 4 * i, static_cast<float>(i));
  }
  struct Case {
    uint8_t side, silent;
    size_t sounds;
    float velocity;
  };
  // Side 0 slides at -2 and sounds unless byte 57 is set; side 1 slides at 2 without a sound,
  // though its byte 57 is 0.
  for (const Case c : {Case{0, 0, 1, -2.0f}, Case{0, 1, 0, -2.0f}, Case{1, 0, 0, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << int(c.side) << int(c.silent));
    // Starts the case with an empty call list, so the total and call 0 below are its own.
    release(svc::kSoundPlay);
    direct_double(svc::kSoundPlay);
    const uint32_t p = params(0, 0.0f, 50.0f);
    guest::write_float(p + 28, -1.0f);
    guest::write_float(p + 36, 40.0f);
    guest::write8(p + 57, c.silent);
    guest::write8(p + 58, c.side);
    const uint32_t w = game::ch2Wall(p);
    int sound_at = -1, ended = -1;
    for (int k = 0; k < 200 && ended < 0; ++k) {
      const size_t n = calls(svc::kSoundPlay).size();
      game::sceneryClear();
      frame();
      if (calls(svc::kSoundPlay).size() != n)
        sound_at = k;
      if (!alive(w))
        ended = k;
      if (k == 100) {
        EXPECT_EQ(guest::read_float(w + kWallVelX), c.velocity);
      }
    }
    EXPECT_EQ(calls(svc::kSoundPlay).size(), c.sounds);
    if (c.sounds != 0) {
      // Falling from 50 by 1 a frame, the wall is first below 40 after frame 10, and the update of
      // frame 11 acts on it.
      EXPECT_EQ(sound_at, 11);
      EXPECT_EQ(calls(svc::kSoundPlay)[0].words[1], 258u);
    }
    // In the same way the wall is first below -100 after frame 150 and ends on frame 151, in all
    // three cases.
    EXPECT_EQ(ended, 151);
  }
}

} // namespace
