// The ring boss: its parts, its approach and entry show, its lasers, its
// destruction and its time-out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

inline constexpr uint32_t kStageFlags = game::stage::kStageFlags;

class RingTest : public bosstest::BossTest {
protected:
  uint32_t create() {
    game::ch3BossCreate();
    const auto bosses = tasks_of(3, kBossUpdate);
    EXPECT_FALSE(bosses.empty());
    return bosses.empty() ? 0 : bosses.back();
  }
  void update(uint32_t B) { game::ch3BossUpdate(gptr<uint8_t>(B)); }
  // A boss set up and put straight into its fight.
  uint32_t fighting() {
    const uint32_t B = create();
    update(B);
    guest::write8(B + kBsState, 4);
    guest::write16(B + kBsCounter, 0);
    guest::write8(B + kBsTimerRunning, 1);
    return B;
  }
};

// Records the frame of each call of a double.
struct FrameLog {
  uint64_t* frame;
  std::vector<uint64_t> frames;
  std::vector<uint32_t> first;
  bridge::CallHandler handler(uint32_t r0 = 0) {
    return [this, r0](const CallArgs& a) {
      frames.push_back(*frame);
      first.push_back(a.int_words[0]);
      CallResult r{};
      r.int_word = r0;
      return r;
    };
  }
};

TEST_F(RingTest, DescendsApproachesAndOpensTheFight) {
  quiet();
  uint64_t frame = 0;
  FrameLog timer{&frame, {}, {}}, walls_made{&frame, {}, {}}, effects{&frame, {}, {}}, stops{&frame, {}, {}},
      plays{&frame, {}, {}};
  dbl(at::kBossTimerCreate).answers(timer.handler());
  testkit::DispatchDouble& effect = dbl(at::kSoundEffect);
  effect.answers(effects.handler());
  dbl(at::kSequenceStop).answers(stops.handler());
  dbl(at::kSequencePlay).answers(plays.handler());
  testkit::DispatchDouble& registered = dbl(at::kHitInitRegistered);
  const uint32_t B = create();
  uint64_t approach = 0, show = 0, fight = 0;
  uint32_t turn_kept = 0, turn_at_show = 0;
  for (frame = 1; frame <= 420; ++frame) {
    run(1, {1, 3});
    const uint8_t s = guest::read8(B + kBsState);
    if (s == 2 && approach == 0) {
      approach = frame;
      turn_kept = guest::read32(B + kBsHomeTurn);
      EXPECT_EQ(turn_kept, guest::read32(B + kBsTurnY)) << "the approach keeps the turn it starts from";
    }
    if (s == 3 && show == 0) {
      show = frame;
      turn_at_show = guest::read32(B + kBsHomeTurn);
    }
    if (s == 4 && fight == 0)
      fight = frame;
  }
  // Fourteen segments at i x 4681, polarity i & 1; four arms.
  const auto segments = tasks_of(3, kSegmentUpdate);
  ASSERT_EQ(segments.size(), 14u);
  for (uint32_t i = 0; i < 14; ++i) {
    EXPECT_EQ(guest::read32(segments[i] + kSgRingAngle), i * 4681);
    EXPECT_EQ(registered.calls()[i].words[2] & 0xFF, i % 2 == 0 ? 53u : 54u);
  }
  const auto arms = tasks_of(3, kArmUpdate);
  ASSERT_EQ(arms.size(), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(guest::read32(arms[k] + kAmAngleOffset), 0x4000 * k);
    EXPECT_EQ(guest::read8(arms[k] + kAmKind), k % 2);
  }
  // y from 200 by 1 a frame falls below 100 in frame 101; 128 approach
  // frames follow; the show's counter reads 181 in its 182nd frame.
  EXPECT_EQ(approach, 101u);
  EXPECT_EQ(show, 229u);
  EXPECT_EQ(fight, 229u + 182u);
  EXPECT_EQ(turn_at_show - turn_kept, 128u * 64u) << "64 a frame through the approach";
  ASSERT_EQ(timer.frames.size(), 1u);
  EXPECT_EQ(timer.frames[0], show);
  EXPECT_EQ(tasks_of(1, kWallsUpdate).size(), 1u);
  EXPECT_EQ(guest::read8(B + kBsAttacking), 1);
  EXPECT_EQ(guest::read8(B + kBsTimerRunning), 1);
  // Sounds of the show by its counter: effects at 30, 115, 130; the stop at
  // 90 and the music at 120.
  const uint64_t c0 = show + 1;
  ASSERT_EQ(effects.frames.size(), 3u);
  EXPECT_EQ(effects.frames[0], c0 + 30);
  EXPECT_EQ(effects.frames[1], c0 + 115);
  EXPECT_EQ(effects.frames[2], c0 + 130);
  EXPECT_EQ(effect.calls()[0].words[1], 261u);
  EXPECT_EQ(effect.calls()[1].words[1], 262u);
  EXPECT_EQ(effect.calls()[2].words[1], 263u);
  ASSERT_EQ(stops.frames.size(), 1u);
  EXPECT_EQ(stops.frames[0], c0 + 90);
  ASSERT_EQ(plays.frames.size(), 1u);
  EXPECT_EQ(plays.frames[0], c0 + 120);
  // The blocks came with the attack: two per arm, in list 1.
  EXPECT_EQ(tasks_of(1, kBlockUpdate).size(), 8u);
}

TEST_F(RingTest, LasersFireBelowSevenSegmentsOrWithAPolarityGone) {
  quiet();
  struct Case {
    uint8_t left, p1, p2;
    bool fires;
  };
  for (const Case c : {Case{7, 4, 3, false}, Case{6, 3, 3, true}, Case{10, 10, 0, true}, Case{9, 0, 9, true}}) {
    testkit::DispatchDouble lasers(at::kEnemyLaserCreate);
    lasers.direct();
    const uint32_t B = fighting();
    guest::write8(B + kBsSegmentsLeft, c.left);
    guest::write8(B + kBsPolarity1Left, c.p1);
    guest::write8(B + kBsPolarity2Left, c.p2);
    guest::write16(B + kBsArmSpinMax, 40);
    update(B);
    if (!c.fires) {
      EXPECT_TRUE(lasers.calls().empty());
      EXPECT_EQ(guest::read16(B + kBsLaserSpinMax), 40);
      EXPECT_EQ(guest::read8(B + kBsLaserState), 255);
      continue;
    }
    ASSERT_EQ(lasers.calls().size(), 4u) << int(c.left);
    const uint32_t kinds[4] = {34, 17, 34, 17};
    for (uint32_t k = 0; k < 4; ++k) {
      const auto& call = lasers.calls()[k];
      EXPECT_EQ(call.words[1], kinds[k]);
      EXPECT_EQ(call.words[2], B);
      EXPECT_EQ(call.words[3], B + kBsLaserOrigins + 12 * k);
      EXPECT_EQ(call.args.stack_words[0], B + kBsLaserAngles + 4 * k);
      EXPECT_EQ(call.args.stack_words[1], B + kBsLaserState);
      EXPECT_EQ(std::bit_cast<float>(call.args.float_words[0]), literal(0x8C0A9BC4));
    }
    EXPECT_EQ(guest::read8(B + kBsLaserState), 0);
    EXPECT_EQ(guest::read16(B + kBsLaserTimer), 0);
    // The four origins stand round the boss a quarter turn apart from the
    // laser's angle, at z 0, each with its angle.
    const uint32_t laser = guest::read32(B + kBsLaserAngle), v = 0x8C380000;
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t o = B + kBsLaserOrigins + 12 * k;
      game::vectorFromAngle(literal(0x8C0AA6C0), static_cast<int32_t>(laser + k * 0x4000), gptr<float>(v));
      EXPECT_EQ(guest::read_float(o), guest::read_float(v) + guest::read_float(B + kBsPosition)) << k;
      EXPECT_EQ(guest::read_float(o + 4), guest::read_float(v + 4) + guest::read_float(B + kBsPosition + 4)) << k;
      EXPECT_EQ(guest::read_float(o + 8), 0.0f) << k;
      EXPECT_EQ(guest::read32(B + kBsLaserAngles + 4 * k), laser + k * 0x4000) << k;
    }
    game::taskEnd(B);
  }
}

TEST_F(RingTest, HumPlaysOnlyInsideItsWindowAfterTheLaserCharge) {
  quiet();
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay, 5);
  testkit::DispatchDouble& stop = dbl(at::kSequenceStop);
  const uint32_t B = fighting();
  guest::write8(B + kBsLaserState, 0);
  guest::write16(B + kBsLaserTimer, 181);
  guest::write8(B + kBsHumSound, 255);
  struct Case {
    int32_t laser, arm;
    bool on;
  };
  // |laser - arm| mod 0x4000 within 0x1000..0x3000 inclusive.
  for (const Case c : {Case{0x1000, 0, true}, Case{0x0FFF, 0, false}, Case{0x7000, 0x4000, true},
                       Case{0x3001, 0, false}, Case{0, 0x3000, true}}) {
    guest::write32(B + kBsLaserAngle, static_cast<uint32_t>(c.laser));
    guest::write32(B + kBsArmAngle, static_cast<uint32_t>(c.arm));
    guest::write32(B + kBsLaserSpin, 0);
    guest::write32(B + kBsArmSpin, 0);
    const size_t plays = sound.calls().size(), stops = stop.calls().size();
    const uint8_t before = guest::read8(B + kBsHumSound);
    update(B);
    if (c.on) {
      EXPECT_EQ(sound.calls().size(), plays + (before == 255 ? 1 : 0)) << std::hex << c.laser;
      EXPECT_EQ(guest::read8(B + kBsHumSound), 5);
    } else {
      EXPECT_EQ(stop.calls().size(), stops + 1) << std::hex << c.laser;
      EXPECT_EQ(stop.calls().back().words[0], 5u);
      EXPECT_EQ(guest::read8(B + kBsHumSound), 255);
    }
  }
}

TEST_F(RingTest, DestructionHandsOverToTheDeathSequence) {
  quiet();
  testkit::DispatchDouble& state = dbl(at::kBossStateSet);
  testkit::DispatchDouble& death = dbl(at::kBossDeathCreate);
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay);
  testkit::DispatchDouble& explosion = dbl(at::kEffectExplosion);
  const uint32_t B = fighting();
  guest::write8(B + kBsSegmentsLeft, 0);
  // Player 1 without a record: its flags byte is left alone.
  guest::write32(game::player::kPlayers + 4, 0);
  guest::write8(bosstest::kPlayer0 + 1, 0x01);
  update(B);
  EXPECT_EQ(guest::read8(B + kBsState), 5);
  float z = guest::read_float(B + kBsPosition + 8);
  guest::write8(game::stage::kBattleFlags, 0);
  update(B);
  EXPECT_EQ(guest::read8(B + kBsState), 6);
  ASSERT_EQ(state.calls().size(), 1u);
  EXPECT_EQ(state.calls()[0].words[0] & 0xFF, 1u);
  EXPECT_EQ(guest::read8(game::stage::kBattleFlags), 0x02);
  EXPECT_EQ(guest::read8(bosstest::kPlayer0 + 1), 0x41);
  EXPECT_EQ(guest::read8(B + kBsLaserState), 128);
  EXPECT_EQ(guest::read8(B + kBsBroken), 1);
  EXPECT_EQ(guest::read8(B + kBsTimeUp), 1);
  EXPECT_EQ(guest::read8(B + kBsAttacking), 0);
  EXPECT_EQ(sound.calls().back().words[1], 261u);
  // The death task comes in the frame whose counter reads 180: the 181st
  // frame counted from the one that destroyed the boss.
  for (int f = 2; f <= 180; ++f) {
    update(B);
    if (f == 151 || f == 152) { // counters 150 and 151: the core's steps start after 150
      EXPECT_EQ(guest::read8(B + kBsDeathStep), f == 152 ? 1 : 0) << f;
    }
  }
  EXPECT_TRUE(death.calls().empty());
  update(B);
  ASSERT_EQ(death.calls().size(), 1u);
  EXPECT_EQ(death.calls()[0].words[0], B);
  EXPECT_EQ(death.calls()[0].words[1], B + kBsBodyMatrix);
  // The core hides once deathStep passes 15, 16 frames after counter 150.
  for (int f = 0; f < 200; ++f)
    update(B);
  EXPECT_EQ(guest::read8(B + kBsDeathStep), 16);
  EXPECT_EQ(guest::read8(B + kBsState), 6);
  // 381 frames of the death sequence (counters 0 to 380): a large explosion
  // every fourth frame to 314, kind 34 and 162 in turn, and a small one
  // (kind 34) every other frame to 150; the boss sinks all along.
  size_t kind34 = 0, kind162 = 0;
  for (const auto& c : explosion.calls())
    (c.words[0] == 34 ? kind34 : kind162) += 1;
  EXPECT_EQ(kind162, 39u);
  EXPECT_EQ(kind34, 40u + 76u);
  EXPECT_EQ(explosion.calls()[1].words[0], 34u) << "the frame's small one after counter 0's large one";
  for (int f = 0; f < 381; ++f)
    z -= bosstest::literal(0x8C0AA37C);
  EXPECT_EQ(guest::read_float(B + kBsPosition + 8), z);
}

// The death sequence's large blasts (every fourth frame) stand a step further
// from the boss every 75 frames: (counter / 75 + 1) times their spread.
TEST_F(RingTest, LargeBlastsStandAStepFurtherOutEvery75Frames) {
  quiet();
  dbl(at::kBossStateSet);
  dbl(at::kBossDeathCreate);
  dbl(testkit::callee::kRandomNext);
  dbl(testkit::callee::kRandomFloat); // 0: the spread's least
  testkit::DispatchDouble& explosion = dbl(at::kEffectExplosion);
  const uint32_t B = fighting();
  std::vector<std::pair<uint16_t, float>> blasts; // counter, distance in y
  uint16_t last = 0xFFFF;
  explosion.answers([&](const CallArgs& a) {
    const uint16_t counter = guest::read16(B + kBsCounter);
    if (counter % 4 == 0 && counter != last) {
      last = counter;
      blasts.push_back({counter, guest::read_float(a.int_words[1] + 4) - guest::read_float(B + kBsPosition + 4)});
      EXPECT_EQ(guest::read_float(a.int_words[1]), guest::read_float(B + kBsPosition)) << counter;
    }
    return CallResult{};
  });
  guest::write8(B + kBsSegmentsLeft, 0);
  guest::write32(game::player::kPlayers + 4, 0);
  update(B);
  guest::write8(game::stage::kBattleFlags, 0);
  for (int f = 0; f < 330; ++f) {
    for (uint32_t i = 0; i < 8; i += 4) // held at the middle: its sinking scales its place
      guest::write_float(B + kBsPosition + i, 0.0f);
    update(B);
  }
  ASSERT_EQ(blasts.size(), 79u);
  for (const auto& [counter, distance] : blasts)
    EXPECT_FLOAT_EQ(distance, static_cast<float>(counter / 75 + 1) * literal(0x8C0AA34C)) << counter;
}

TEST_F(RingTest, TimeOutFliesOffAndUnlocksOnce) {
  quiet();
  testkit::DispatchDouble& state = dbl(at::kBossStateSet);
  testkit::DispatchDouble& death = dbl(at::kBossDeathCreate);
  const uint32_t B = fighting();
  guest::write8(B + kBsTimeUp, 1);
  guest::write8(kStageFlags, 1);
  update(B);
  EXPECT_EQ(guest::read8(B + kBsState), 7);
  EXPECT_EQ(guest::read8(B + kBsTimedOut), 1);
  int frames_to_leave = 0;
  while (guest::read8(B - game::core::kTaskHeader + game::core::kTaskCountdown) == 0 && frames_to_leave < 1000) {
    update(B);
    ++frames_to_leave;
  }
  // From y at its fight place, vy falls by 0.5 a frame to -2: y < -50 after
  // y = sum of -0.5, -1, -1.5, -2, -2, ...
  float y = guest::read_float(B + kBsPosition + 4);
  EXPECT_LT(y, -50.0f);
  EXPECT_EQ(guest::read8(kStageFlags), 0);
  EXPECT_TRUE(state.calls().empty());
  EXPECT_TRUE(death.calls().empty());
  EXPECT_EQ(guest::read8(B + kBsLaserState), 128);
  EXPECT_EQ(guest::read8(B + kBsAttacking), 0);
  EXPECT_NE(guest::read8(game::stage::kBattleFlags) & 2, 0);
}

TEST_F(RingTest, APlayerLossHalvesTheSpinBoundsNotBelowTheirFloors) {
  quiet();
  const uint32_t B = fighting();
  guest::write16(B + kBsArmSpinMax, 40);
  guest::write16(B + kBsCoreSpinMax, 70);
  const uint16_t arm[] = {20, 16, 16}, core[] = {35, 32, 32};
  for (int i = 0; i < 3; ++i) {
    guest::write8(game::stage::kBattleFlags, 4);
    update(B);
    EXPECT_EQ(guest::read16(B + kBsArmSpinMax), arm[i]);
    EXPECT_EQ(guest::read16(B + kBsCoreSpinMax), core[i]);
  }
}

TEST_F(RingTest, SpinDownStepsEachSpinTowardZeroOnEvenFrames) {
  const uint32_t B = 0x8C380000;
  const int32_t spins[3][3] = {{5, -3, 0}, {4, -2, 0}, {4, -2, 0}};
  guest::write32(B + kBsLaserSpin, 5);
  guest::write32(B + kBsArmSpin, static_cast<uint32_t>(-3));
  guest::write32(B + kBsCoreSpin, 0);
  for (int f = 0; f < 3; ++f) {
    guest::write8(game::core::kPlayFrameCount, static_cast<uint8_t>(f == 0 ? 1 : f == 1 ? 2 : 3));
    game::ch3BossSpinDown(B);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(B + kBsLaserSpin)), spins[f][0]);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(B + kBsArmSpin)), spins[f][1]);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(B + kBsCoreSpin)), spins[f][2]);
  }
}

} // namespace

namespace {

// In its fight the boss steers away from the targeted player's side in x,
// within its bounds, and along the player's side of the middle in y: its
// velocity steps by 1/16 a frame up to 1 either way; near the middle, or
// with its player out of play, its y halves each frame instead.
TEST_F(RingTest, TheFightSteersAwayInXAndAfterThePlayerInY) {
  quiet();
  const uint32_t B = fighting();
  guest::write16(B + kBsCounter, 257);
  guest::write8(game::stage::kJoinedPlayers, 1);
  const auto place_player = [](float x, float y, uint8_t mode) {
    guest::write_float(bosstest::kPlayer0 + 96, x);
    guest::write_float(bosstest::kPlayer0 + 100, y);
    guest::write8(bosstest::kPlayer0 + 3, mode);
  };
  const auto at = [&](float x, float y, float vx, float vy) {
    guest::write_float(B + kBsPosition, x);
    guest::write_float(B + kBsPosition + 4, y);
    guest::write_float(B + kBsVelocity, vx);
    guest::write_float(B + kBsVelocity + 4, vy);
  };
  const auto x = [&] { return guest::read_float(B + kBsPosition); };
  const auto y = [&] { return guest::read_float(B + kBsPosition + 4); };
  const auto vx = [&] { return guest::read_float(B + kBsVelocity); };
  const auto vy = [&] { return guest::read_float(B + kBsVelocity + 4); };

  // A player right of the middle and below it: left and down, faster each
  // frame up to 1.
  place_player(30.0f, -50.0f, 2);
  at(0.0f, 0.0f, 0.0f, 0.0f);
  guest::write16(B + kBsCounter, 256);
  update(B);
  EXPECT_EQ(vx(), 0.0f) << "no steering before the fight's 257th frame";
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(guest::read16(B + kBsCounter), 257);
  for (int i = 0; i < 20; ++i)
    update(B);
  EXPECT_EQ(vx(), -1.0f);
  EXPECT_EQ(x(), -(16.0f * 17.0f / 2.0f) / 16.0f - 4.0f);
  EXPECT_EQ(vy(), -1.0f);
  EXPECT_EQ(y(), x());
  EXPECT_FLOAT_EQ(guest::read_float(B + kBsTargetDistance), std::sqrt(30.0f * 30.0f + 50.0f * 50.0f));
  // Left of the middle and above it: right and up.
  place_player(-30.0f, 50.0f, 2);
  update(B);
  EXPECT_EQ(vx(), -1.0f + 0.0625f);
  EXPECT_EQ(vy(), -1.0f + 0.0625f);
  // At its right bound it stops there.
  at(39.5f, 0.0f, 1.0f, 0.0f);
  update(B);
  EXPECT_EQ(x(), 40.0f);
  EXPECT_EQ(vx(), 0.0f);
  // A player near the middle: y halves, vy stops; so too at the distance
  // of the bound (4) itself.
  for (const float py : {1.0f, 4.0f}) {
    place_player(py == 4.0f ? 0.0f : 1.0f, py, 2);
    at(0.0f, 24.0f, 0.0f, 0.5f);
    update(B);
    EXPECT_EQ(y(), 12.0f) << py;
    EXPECT_EQ(vy(), 0.0f) << py;
  }
  // A player out of play: the same in y, while x still steers.
  place_player(30.0f, -50.0f, 1);
  at(0.0f, 24.0f, 0.0f, 0.5f);
  update(B);
  EXPECT_EQ(y(), 12.0f);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(vx(), -0.0625f);
}

// With the second player alone the boss steers by that player, and follows
// it in y only while it is in play.
TEST_F(RingTest, ASecondPlayerAloneIsFollowedInYOnlyWhileInPlay) {
  quiet();
  const uint32_t B = fighting();
  guest::write8(game::stage::kJoinedPlayers, 2);
  guest::write_float(bosstest::kPlayer0 + 96, -30.0f);
  guest::write_float(bosstest::kPlayer0 + 100, 50.0f);
  guest::write8(bosstest::kPlayer0 + 3, 2);
  for (const uint8_t mode : {2, 1}) {
    guest::write_float(bosstest::kPlayer1 + 96, 30.0f);
    guest::write_float(bosstest::kPlayer1 + 100, -50.0f);
    guest::write8(bosstest::kPlayer1 + 3, mode);
    guest::write16(B + kBsCounter, 257);
    for (uint32_t i = 0; i < 12; i += 4) {
      guest::write_float(B + kBsPosition + i, 0.0f);
      guest::write_float(B + kBsVelocity + i, 0.0f);
    }
    guest::write_float(B + kBsPosition + 4, 24.0f);
    update(B);
    EXPECT_EQ(guest::read_float(B + kBsVelocity), -0.0625f) << int(mode) << ": away from the second player";
    EXPECT_EQ(guest::read_float(B + kBsVelocity + 4), mode == 2 ? -0.0625f : 0.0f) << int(mode);
    EXPECT_EQ(guest::read_float(B + kBsPosition + 4), mode == 2 ? 24.0f - 0.0625f : 12.0f) << int(mode);
  }
}

// With both players joined the boss steers away from their middle in x,
// and in y after the one farther from the middle (player 1 on a tie); both
// must be in play for it to follow in y.
TEST_F(RingTest, TwoPlayersSteerByTheirMiddleInXAndTheFartherInY) {
  quiet();
  const uint32_t B = fighting();
  guest::write8(game::stage::kJoinedPlayers, 3);
  const auto place = [](uint32_t P, float x, float y, uint8_t mode) {
    guest::write_float(P + 96, x);
    guest::write_float(P + 100, y);
    guest::write8(P + 3, mode);
  };
  const auto vx = [&] { return guest::read_float(B + kBsVelocity); };
  const auto vy = [&] { return guest::read_float(B + kBsVelocity + 4); };
  struct Case {
    float x0, y0, x1, y1;
    uint8_t mode1;
    float vx, vy, distance;
    const char* why;
  };
  const Case cases[] = {
      {30.0f, -50.0f, -20.0f, 5.0f, 2, -0.0625f, -0.0625f, std::sqrt(30.0f * 30.0f + 50.0f * 50.0f),
       "middle right of 0; player 0 farther, below"},
      {-40.0f, 60.0f, 20.0f, -10.0f, 2, 0.0625f, 0.0625f, std::sqrt(40.0f * 40.0f + 60.0f * 60.0f),
       "middle left of 0; player 0 farther, above"},
      {-30.0f, 40.0f, 40.0f, -30.0f, 2, -0.0625f, -0.0625f, 50.0f, "a tie: player 1's side below"},
      {30.0f, -50.0f, -20.0f, 5.0f, 1, -0.0625f, 0.0f, 0.0f, "player 1 out of play: y halves"},
  };
  for (const Case& c : cases) {
    place(bosstest::kPlayer0, c.x0, c.y0, 2);
    place(bosstest::kPlayer1, c.x1, c.y1, c.mode1);
    guest::write16(B + kBsCounter, 257);
    for (uint32_t i = 0; i < 12; i += 4) {
      guest::write_float(B + kBsPosition + i, 0.0f);
      guest::write_float(B + kBsVelocity + i, 0.0f);
    }
    guest::write_float(B + kBsPosition + 4, 24.0f);
    guest::write_float(B + kBsTargetDistance, 0.0f);
    update(B);
    EXPECT_EQ(vx(), c.vx) << c.why;
    EXPECT_EQ(vy(), c.vy) << c.why;
    EXPECT_EQ(guest::read_float(B + kBsTargetDistance), c.distance) << c.why;
    EXPECT_EQ(guest::read_float(B + kBsPosition + 4), c.mode1 == 2 ? 24.0f + c.vy : 12.0f) << c.why;
  }
}

// The lasers' first 181 frames: their spin bound follows the arms', the charge
// and hum start when the timer reads 90, and the spin's direction flips when
// it reaches 180. From then on (it stays at 181) the bound is
// (8 - segmentsLeft) x the difficulty's step (8, 12, 16) + 64.
TEST_F(RingTest, TheLasersChargeAt90FlipAt180ThenSpinByDifficulty) {
  quiet();
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay, 7);
  const uint32_t B = fighting();
  guest::write8(B + kBsLaserState, 0);
  guest::write16(B + kBsArmSpinMax, 40);
  struct Leg {
    uint16_t timer;
    bool charges, flips;
  };
  for (const Leg c : {Leg{89, false, false}, Leg{90, true, false}, Leg{178, false, false}, Leg{179, false, true},
                      Leg{180, false, false}}) {
    guest::write16(B + kBsLaserTimer, c.timer);
    guest::write16(B + kBsLaserSpinMax, 0);
    guest::write8(B + kBsLaserSpinUp, 0);
    const size_t before = sound.calls().size();
    update(B);
    EXPECT_EQ(guest::read16(B + kBsLaserTimer), c.timer + 1) << c.timer;
    EXPECT_EQ(guest::read16(B + kBsLaserSpinMax), 40) << c.timer;
    EXPECT_EQ(guest::read8(B + kBsLaserSpinUp), c.flips ? 1 : 0) << c.timer;
    std::vector<uint32_t> numbers;
    for (size_t i = before; i < sound.calls().size(); ++i)
      numbers.push_back(sound.calls()[i].words[1]);
    EXPECT_EQ(numbers, c.charges ? (std::vector<uint32_t>{264, 265}) : std::vector<uint32_t>{}) << c.timer;
    if (c.charges) {
      EXPECT_EQ(guest::read8(B + kBsChargeSound), 7) << "the charge's slot kept";
      EXPECT_EQ(guest::read8(B + kBsHumSound), 7) << "the hum's slot kept";
    }
  }
  struct Level {
    uint8_t difficulty, left;
    uint16_t bound;
  };
  for (const Level c : {Level{0, 5, 3 * 8 + 64}, Level{1, 5, 3 * 12 + 64}, Level{2, 5, 3 * 16 + 64},
                        Level{0, 10, 64 - 2 * 8}, Level{2, 1, 7 * 16 + 64}}) {
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(B + kBsSegmentsLeft, c.left);
    guest::write16(B + kBsLaserTimer, 181);
    update(B);
    EXPECT_EQ(guest::read16(B + kBsLaserSpinMax), c.bound) << int(c.difficulty) << " " << int(c.left);
    EXPECT_EQ(guest::read16(B + kBsLaserTimer), 181);
  }
}

// From fight frame 129, on every fourth frame, each spin steps by 1 towards
// its bound on the side its direction names (+bound when set, -bound when
// clear), and back when it lies beyond it.
TEST_F(RingTest, SpinsDriftTowardsTheirBoundsSideEveryFourthFrameFrom129) {
  quiet();
  const uint32_t B = fighting();
  guest::write16(B + kBsArmSpinMax, 16);
  guest::write16(B + kBsCoreSpinMax, 16);
  struct Case {
    uint16_t counter;
    int32_t spin;
    uint8_t up;
    int32_t after;
  };
  for (const Case c : {Case{124, 0, 1, 0}, Case{132, 0, 1, 1}, Case{132, 0, 0, -1}, Case{133, 0, 1, 0},
                       Case{132, 20, 1, 19}, Case{132, -20, 0, -19}, Case{132, 16, 1, 16}, Case{132, -16, 0, -16}}) {
    guest::write16(B + kBsCounter, c.counter);
    for (const uint32_t o : {kBsLaserSpin, kBsArmSpin, kBsCoreSpin})
      guest::write32(B + o, static_cast<uint32_t>(c.spin));
    for (const uint32_t o : {kBsLaserSpinUp, kBsArmSpinUp, kBsCoreSpinUp})
      guest::write8(B + o, c.up);
    update(B);
    for (const uint32_t o : {kBsLaserSpin, kBsArmSpin, kBsCoreSpin})
      EXPECT_EQ(static_cast<int32_t>(guest::read32(B + o)), c.after) << c.counter << " " << c.spin << " " << o;
  }
}

// At fight frame 3000, if the lasers have not been fired, every spin's
// direction reverses; not a frame before or after, nor with the lasers on.
TEST_F(RingTest, AtFightFrame3000UnfiredLasersReverseEverySpin) {
  quiet();
  const uint32_t B = fighting();
  struct Case {
    uint16_t counter;
    uint8_t laser_state;
    bool reverses;
  };
  for (const Case c : {Case{2999, 255, false}, Case{3000, 255, true}, Case{3001, 255, false}, Case{3000, 0, false}}) {
    guest::write16(B + kBsCounter, c.counter);
    guest::write8(B + kBsLaserState, c.laser_state);
    guest::write16(B + kBsLaserTimer, 0);
    guest::write8(B + kBsLaserSpinUp, 1);
    guest::write8(B + kBsArmSpinUp, 0);
    guest::write8(B + kBsCoreSpinUp, 1);
    update(B);
    EXPECT_EQ(guest::read8(B + kBsLaserSpinUp), c.reverses ? 0 : 1) << c.counter;
    EXPECT_EQ(guest::read8(B + kBsArmSpinUp), c.reverses ? 1 : 0) << c.counter;
    EXPECT_EQ(guest::read8(B + kBsCoreSpinUp), c.reverses ? 0 : 1) << c.counter;
  }
}

// In the approach the shell grows opaque by its step each frame up to 1; the
// arms' fade only starts once the easing angle is past 0x6000.
TEST_F(RingTest, TheApproachFadesTheArmsInOnlyPastThreeQuarters) {
  quiet();
  const uint32_t B = create();
  update(B);
  struct Case {
    int32_t angle;
    float alpha, alpha_after, fade_after;
  };
  for (const Case c : {Case{0x5F00, 0.5f, 0.625f, 0.5f}, Case{0x6000, 0.5f, 0.625f, 0.5f},
                       Case{0x6100, 0.5f, 0.625f, 0.625f}, Case{0x6100, 1.0f, 1.0f, 0.625f}}) {
    guest::write8(B + kBsState, 2);
    guest::write32(B + kBsEntryAngle, static_cast<uint32_t>(c.angle));
    guest::write_float(B + kBsShellAlpha, c.alpha);
    guest::write_float(B + kBsFadeLevel, 0.5f);
    update(B);
    EXPECT_EQ(guest::read_float(B + kBsShellAlpha), c.alpha_after) << std::hex << c.angle;
    EXPECT_EQ(guest::read_float(B + kBsFadeLevel), c.fade_after) << std::hex << c.angle;
    EXPECT_EQ(guest::read32(B + kBsEntryAngle), static_cast<uint32_t>(c.angle + 256));
  }
}

// Leaving after a time-out: while the boss still moves out of the screen
// faster than the bound (1), it only slows (by 0.5); at the bound and below
// it sinks, its y speed falling by 0.5 a frame to -2.
TEST_F(RingTest, LeavingSlowsItsDepthSpeedThenSinks) {
  quiet();
  const uint32_t B = fighting();
  struct Case {
    float vz, vy, vz_after, vy_after;
  };
  for (const Case c : {Case{1.5f, 0.0f, 1.0f, 0.0f}, Case{1.0f, 0.0f, 1.0f, -0.5f}, Case{0.5f, -1.75f, 0.5f, -2.25f},
                       Case{0.5f, -2.0f, 0.5f, -2.0f}}) {
    guest::write8(B + kBsState, 8);
    guest::write_float(B + kBsPosition + 4, 10.0f);
    guest::write_float(B + kBsPosition + 8, 3.0f);
    guest::write_float(B + kBsVelocity + 4, c.vy);
    guest::write_float(B + kBsVelocity + 8, c.vz);
    update(B);
    EXPECT_EQ(guest::read_float(B + kBsVelocity + 8), c.vz_after) << c.vz << " " << c.vy;
    EXPECT_EQ(guest::read_float(B + kBsVelocity + 4), c.vy_after) << c.vz << " " << c.vy;
    EXPECT_EQ(guest::read_float(B + kBsPosition + 8), 3.0f + c.vz_after) << c.vz;
    EXPECT_EQ(guest::read_float(B + kBsPosition + 4), 10.0f + c.vy_after) << c.vz;
  }
}

// The draw: the shell (0x40003) solid at full opacity (flags 2), else
// translucent (0x20000002) with its opacity in the material; the ring
// (0x40002) and the core (0x40006) with flags 1; no shell once broken, no
// core past death step 15.
TEST_F(RingTest, TheDrawShowsShellRingAndCoreByOpacityAndDeath) {
  quiet();
  testkit::DispatchDouble& draw = dbl(at::kModelDraw);
  const uint32_t B = fighting();
  using Draws = std::vector<std::pair<uint32_t, uint32_t>>;
  struct Case {
    float alpha;
    uint8_t broken, step;
    Draws draws;
  };
  const Case cases[] = {
      {1.0f, 0, 0, {{2, 0x40003}, {1, 0x40002}, {1, 0x40006}}},
      {0.5f, 0, 0, {{0x20000002, 0x40003}, {1, 0x40002}, {1, 0x40006}}},
      {1.0f, 1, 15, {{1, 0x40002}, {1, 0x40006}}},
      {1.0f, 1, 16, {{1, 0x40002}}},
  };
  for (const Case& c : cases) {
    guest::write_float(B + kBsShellAlpha, c.alpha);
    guest::write8(B + kBsBroken, c.broken);
    guest::write8(B + kBsDeathStep, c.step);
    guest::write_float(0x8C0CF9AC, 0.0f);
    const size_t before = draw.calls().size();
    game::ch3BossDraw(B);
    Draws seen;
    for (size_t i = before; i < draw.calls().size(); ++i)
      seen.push_back({draw.calls()[i].words[0], draw.calls()[i].words[1]});
    EXPECT_EQ(seen, c.draws) << c.alpha << " " << int(c.broken) << " " << int(c.step);
    EXPECT_EQ(guest::read_float(0x8C0CF9AC), c.alpha < 1.0f ? c.alpha : 0.0f) << c.alpha;
  }
}

} // namespace
