// The boss's state machine on scripted hit points and motion ends: part A's
// time-out and its break both lead to part B, the death from any fighting
// state, and the escape when the boss timer runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch1boss;
namespace E = game::enemies;

// Drives the boss's update through its states and checks which state follows, which motion, sounds
// and shots come with it, and on which frame. SetUp gives each test a fresh boss whose outside
// calls go to recording doubles. A test then writes a state, timer or hit points straight into the
// boss's block, steps frames, and reads back memory and recorded calls. Recorded calls pile up
// during a test, so the checks that count new ones take the number before a step and compare after
// it. Most transitions wait on a motion's end, which end_motion scripts.
class BossStates : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    // The doubles go in before the boss is created, so that calls made during its creation already
    // reach them.
    double_outside();
    boss = create_boss();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to write
    // through address 0.
    ASSERT_NE(boss, 0u);
  }
  uint8_t state() const { return u8(boss + kBossState); }
  // The motion's end, as the last frame's step left it and as the next
  // frames' steps report it.
  void end_motion(bool done = true) {
    motion_done = done;
    guest::write8(boss + kBossMotionDone, done ? 1 : 0);
  }
  // Writes the state byte alone. The timer, sway, hit points and motion flags keep what earlier
  // frames left, so a test that depends on them must set them itself.
  void set_state(uint8_t s) { guest::write8(boss + kBossState, s); }
  uint32_t boss = 0;
};

// Runs the same boss twice through state 5 to state 12. Timed out, it goes 6, 7, 8, 11, 12;
// broken, it goes 6, 9, 10, 11, 12. State 11 is where the two routes meet.
TEST_F(BossStates, PartAClosesAfterItsTimeOrBreaksAndBothGoOnToPartB) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "broken" : "timed out");
    // The second pass still sees the first pass's shots in the record, so the fans are counted
    // from here.
    const size_t fired_before = calls(at::kBulletSpriteFireAt10508).size();
    set_state(5);
    guest::write32(boss + 388, 0); // as state 4 leaves the sway
    end_motion();
    step(boss);
    ASSERT_EQ(state(), 6);
    EXPECT_EQ(u8(boss + kBossPartAState), 1);
    EXPECT_EQ(u8(boss + 712), 1) << "the boss timer armed";
    EXPECT_EQ(u16(boss + kBossPartAHit + E::kHitFlags) & 0x82, 0);
    end_motion(false);
    int frames = 0;
    // The cap turns a boss that never leaves the state into a failed check instead of an endless
    // loop.
    while (state() == 6 && frames < 2000) {
      // The hit points go to 0 after 100 full frames, so the 101st step is the one that sees the
      // break and leaves state 6, which gives the count of 101 below.
      if (broken && frames == 100)
        guest::write16(boss + kBossPartAHit + E::kHitPoints, 0);
      step(boss);
      ++frames;
    }
    if (broken) {
      EXPECT_EQ(frames, 101);
      ASSERT_EQ(state(), 9);
      step(boss);
      EXPECT_EQ(state(), 10);
      EXPECT_EQ(u8(boss + kBossHelperCommandA), 128);
      EXPECT_EQ(u8(boss + kBossPartAHidden), 0);
      EXPECT_EQ(u8(boss + kBossMotion), 11);
      EXPECT_NE(u8(game::stage::kBattleFlags) & 2, 0);
    } else {
      // Attacks on timer 0 to 1200, then the switch.
      EXPECT_EQ(frames, 1202);
      // Timer 0 to 1200 is 1201 attacking frames, and one more makes the switch: 1202. The
      // multiples of 8 in that range number 151; 76 of them are multiples of 16 with bit 3 clear,
      // 75 have it set, so 152 + 225 = 377 shots.
      ASSERT_EQ(state(), 7);
      // The sway's amount grew by one a frame and stopped at 128.
      EXPECT_EQ(u32(boss + 388), 128u);
      // Difficulty 0: fans of two (bit 3 clear) and three on every 8th frame.
      EXPECT_EQ(calls(at::kBulletSpriteFireAt10508).size() - fired_before, 76u * 2 + 75u * 3);
      step(boss);
      EXPECT_EQ(state(), 8);
      EXPECT_EQ(u8(boss + kBossHelperCommandB), 64);
      EXPECT_EQ(u8(boss + kBossPartAState), 0);
      EXPECT_EQ(u8(boss + kBossMotion), 3);
    }
    // The motion is still reported as running, so three more frames must not move the boss on.
    // Only the end scripted next lets it reach state 11.
    step(boss, 3);
    EXPECT_EQ(state(), broken ? 10 : 8);
    end_motion();
    step(boss);
    EXPECT_EQ(state(), 11);
    step(boss);
    EXPECT_EQ(state(), 12);
    EXPECT_EQ(u8(boss + kBossMotion), 4);
    EXPECT_EQ(u32(boss + kBossPointBGlowSprite), 0x10A00u);
  }
}

TEST_F(BossStates, PartBChargesUntilItsGlowIsFull) {
  // State 11 lasts one frame and sets up the charge, so the loop below begins on the charge's
  // timer 0.
  set_state(11);
  step(boss);
  int frames = 0;
  // The charge's sounds: 262 on its first frame (timer 0), 269 from the boss
  // on the frame whose timer is 30.
  std::vector<std::pair<int, uint32_t>> sounds;
  while (state() == 12 && frames < 100) {
    // Only the calls past this index belong to the coming frame, which is how each sound gets its
    // frame number. Frames count from 1 and the timer from 0, so timer 30 is frame 31.
    const size_t before = calls(at::kSoundPlay).size();
    step(boss);
    ++frames;
    const auto played = calls(at::kSoundPlay);
    for (size_t k = before; k < played.size(); ++k) {
      sounds.push_back({frames, played[k].words[1]});
      if (played[k].words[1] == 269) {
        EXPECT_EQ(played[k].words[0], boss + 36);
      }
    }
  }
  EXPECT_EQ(sounds, (std::vector<std::pair<int, uint32_t>>{{1, 262}, {31, 269}}));
  // +5 a frame from 0 to 255.
  EXPECT_EQ(frames, 51);
  // 255 / 5 = 51 frames, with one particle created on each, and a single ring fired for the whole
  // charge.
  EXPECT_EQ(state(), 13);
  EXPECT_EQ(calls(at::kChargeParticleCreate).size(), 51u);
  EXPECT_EQ(calls(at::kShockRingFire).size(), 1u);
  EXPECT_EQ(u8(boss + kBossChargeReleased), 1);
  EXPECT_EQ(u8(boss + kBossPartBHitOn), 1);
  // The motion step is 0 once the charge is released; the break further down puts it back to 1.0
  // for motion 12.
  EXPECT_EQ(f32(boss + kBossMotionStep), 0.0f);
  EXPECT_EQ(u32(boss + kBossPointBGlowSprite), 0x10900u);
  // Part B broken: its break motion, then the closing phase's set-up.
  guest::write16(boss + kBossPartBHit + E::kHitPoints, 0);
  step(boss);
  EXPECT_EQ(state(), 16);
  step(boss);
  EXPECT_EQ(state(), 17);
  EXPECT_EQ(u8(boss + kBossMotion), 12);
  EXPECT_EQ(f32(boss + kBossMotionStep), 1.0f);
  end_motion();
  step(boss, 2);
  EXPECT_EQ(state(), 19);
  EXPECT_EQ(u8(boss + kBossClosingState), 0);
}

// Starts directly in state 13, so the values the charge would have left behind are written by
// hand: timer, sway, the sound slot and byte 253.
TEST_F(BossStates, PartBsFansAndItsTimeOutThenItWithdraws) {
  guest::write8(game::core::kDifficulty, 2);
  set_state(13);
  guest::write16(boss + kBossTimer, 0);
  guest::write32(boss + 388, 0);
  // An arbitrary slot number to recognise later: the withdrawal must stop slot 6 and then mark the
  // byte 255.
  guest::write8(boss + 16, 6); // the charge's sound slot
  guest::write8(boss + 253, 1);
  int frames = 0;
  while (state() == 13 && frames < 2000) {
    const size_t before = calls(at::kBulletSpriteFireAt10508).size();
    step(boss);
    ++frames;
    const auto fired = calls(at::kBulletSpriteFireAt10508);
    if (frames == 1) {
      // At difficulty 2 twelve shots of the second polarity, 2048 apart.
      ASSERT_EQ(fired.size() - before, 12u);
      std::vector<int32_t> offsets;
      for (size_t k = before; k < fired.size(); ++k) {
        EXPECT_EQ(fired[k].words[0], 34u);
        EXPECT_EQ(fired[k].words[1], boss + 264) << "from point B";
        EXPECT_EQ(float_arg(fired[k], 0), 6.0f);
        offsets.push_back(static_cast<int32_t>(fired[k].words[2]));
      }
      // About a base angle of the code's choosing.
      std::sort(offsets.begin(), offsets.end());
      // An even fan is symmetric, so the middle of its outermost shots is its base angle. Twelve
      // shots 2048 apart span 11 * 2048 = 0x5800, which puts the first at -0x2C00 and the last at
      // +0x2C00.
      const int32_t base = (offsets.front() + offsets.back()) / 2;
      for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ(offsets[k] - base, -0x2C00 + 2048 * static_cast<int32_t>(k)) << k;
    } else if (frames < 9) {
      EXPECT_EQ(fired.size(), before) << frames;
    }
  }
  // Attacks on timer 0 to 1200, then the switch.
  EXPECT_EQ(frames, 1202);
  ASSERT_EQ(state(), 14);
  EXPECT_EQ(u32(boss + 388), 128u);
  const size_t stops = calls(at::kEffectStop).size();
  step(boss);
  EXPECT_EQ(state(), 15);
  EXPECT_EQ(u8(boss + 5), 64);
  EXPECT_EQ(u8(boss + 6), 64);
  EXPECT_EQ(u8(boss + 253), 0);
  EXPECT_EQ(u8(boss + 16), 255);
  ASSERT_EQ(calls(at::kEffectStop).size(), stops + 1);
  EXPECT_EQ(calls(at::kEffectStop).back().words[0], 6u);
  EXPECT_EQ(calls(at::kSoundPlay).back().words[1], 263u);
  // Part B leaves the body; once the motion ends the closing phase is set up.
  end_motion(false);
  step(boss, 3);
  EXPECT_EQ(state(), 15);
  EXPECT_EQ(u8(boss + 255), 0);
  end_motion();
  step(boss);
  EXPECT_EQ(state(), 18);
}

// Takes one state from each of three phases and a new boss for each, to show that the death check
// does not depend on the state. The counts taken first separate this boss's calls from those of
// the bosses before it.
TEST_F(BossStates, NoBodyHitPointsMeansDeathOnThatFrameOnlyOnce) {
  for (const uint8_t s : {3, 13, 20}) {
    SCOPED_TRACE(static_cast<int>(s));
    const uint32_t b = create_boss();
    ASSERT_NE(b, 0u);
    const size_t bursts = calls(at::kBurstFixed).size(), deaths = calls(at::kBossDeathCreate).size();
    guest::write8(b + kBossState, s);
    guest::write16(b + kBossBodyHit + E::kHitPoints, 0);
    // Both bytes are cleared because the previous pass left them set; otherwise the checks after
    // the step could pass without this death writing them.
    guest::write8(E::kBossState, 0);
    guest::write8(game::stage::kBattleFlags, 0);
    const size_t explosions = calls(at::kEffectExplosion).size();
    step(b);
    EXPECT_EQ(u8(b + kBossState), 25);
    EXPECT_EQ(u8(E::kBossState), 1);
    EXPECT_EQ(u8(b + kBossTimerOut), 1);
    EXPECT_EQ(u8(b + kBossHelperCommandA), 128);
    EXPECT_EQ(u8(game::stage::kBattleFlags) & 3, 2) << "the bullet cancel alone";
    EXPECT_EQ(calls(at::kBurstFixed).size(), bursts + 1);
    for (uint32_t p = 0; p < 2; ++p)
      EXPECT_NE(u8(kShips[p] + game::player::kFlags) & 0x40, 0);
    // The death's explosions, one on each even count of its timer from 0:
    // kind 34, and 162 when the count's bit 1 is set.
    step(b, 8);
    std::vector<uint32_t> kinds;
    for (size_t k = explosions; k < calls(at::kEffectExplosion).size(); ++k)
      kinds.push_back(calls(at::kEffectExplosion)[k].words[0]);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{34, 162, 34, 162, 34}));
    // The boss sinks away from the camera by 0.5 a frame.
    EXPECT_EQ(f32(b + 44), -0.5f * 9);
    // The death sequence on the frame whose timer is 180: the 181st of state 25.
    int frame = 9;
    while (calls(at::kBossDeathCreate).size() == deaths && frame < 300) {
      step(b);
      ++frame;
    }
    EXPECT_EQ(frame, 181);
    // Twenty frames past the death sequence must neither start it again nor repeat the burst.
    step(b, 20);
    EXPECT_EQ(u8(b + kBossState), 25);
    EXPECT_EQ(calls(at::kBurstFixed).size(), bursts + 1);
    ASSERT_EQ(calls(at::kBossDeathCreate).size(), deaths + 1);
    const testkit::DispatchDouble::Call death = calls(at::kBossDeathCreate).back();
    EXPECT_EQ(death.words[0], b);
    EXPECT_EQ(death.words[1], b + kBossBodyMatrix);
    EXPECT_EQ(float_arg(death, 0), 1.0f);
  }
}

TEST_F(BossStates, TheTimerRunningOutSendsTheBossAwayAndReleasesTheStageOnce) {
  // With the byte at 713 clear the boss stays in state 21; setting it is what sends the boss away.
  set_state(21);
  guest::write8(boss + 713, 0);
  step(boss, 3);
  EXPECT_EQ(state(), 21);
  guest::write8(boss + 713, 1);
  // Starting the climb from 0 makes the frame count computable: 1 + 2 + 3 = 6, then 4 a frame.
  // After 26 frames y is 98, after 27 it is 102 and past 100.
  guest::write_float(boss + kBossPosition + 4, 0.0f);
  int frames = 0;
  while (state() != 26 && frames < 100) {
    step(boss);
    ++frames;
  }
  // One frame to see the flag, then climb speeds 1, 2, 3, 4, 4, ...: y passes
  // 100 on the 27th frame of the climb.
  EXPECT_EQ(frames, 28);
  EXPECT_EQ(f32(boss + 716), kClimbTop) << "the climb's speed";
  EXPECT_EQ(u8(boss + 4), 1) << "the body no longer filed";
  EXPECT_EQ(u16(boss + kBossBodyHit + E::kHitFlags) & 0x82, 0x82);
  // Reaching state 26 does not release the stage yet; the next frame does.
  EXPECT_TRUE(calls(at::kStageUnlock).empty());
  step(boss);
  EXPECT_EQ(calls(at::kStageUnlock).size(), 1u);
  // The countdown lies in the task's header, which comes before the data address that the boss's
  // fields are counted from.
  EXPECT_EQ(u8(boss - 24 + game::core::kTaskCountdown), 1);
  EXPECT_TRUE(calls(at::kBossDeathCreate).empty());
}

TEST_F(BossStates, TheEntryWaitsForTheTiltEaseThenStartsTheTimerWhenItsMotionEnds) {
  // While this byte is set the boss waits in state 1, with its motion already chosen. Clearing it
  // lets the next frame start the ease and the entry's sound.
  guest::write8(game::stage::kStageFlags + 15, 1);
  step(boss, 3);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(u8(boss + kBossMotion), 16);
  guest::write8(game::stage::kStageFlags + 15, 0);
  step(boss);
  EXPECT_EQ(state(), 2);
  ASSERT_EQ(calls(at::kEaseWord).size(), 1u);
  EXPECT_EQ(calls(at::kEaseWord)[0].words[2], game::stage::kStageView + 24);
  ASSERT_EQ(calls(at::kSoundPlay).size(), 1u);
  EXPECT_EQ(calls(at::kSoundPlay)[0].words[1], 257u) << "the entry's sound";
  step(boss, 301);
  EXPECT_EQ(calls(at::kSequencePlay).size(), 1u);
  end_motion();
  step(boss);
  EXPECT_EQ(state(), 3);
  ASSERT_EQ(calls(at::kBossTimerCreate).size(), 1u);
  EXPECT_EQ(calls(at::kBossTimerCreate)[0].words[0], boss);
  // The timer gets the addresses of two boss bytes: 712, which part A's opening sets, and 713,
  // which sends the boss away when set.
  EXPECT_EQ(calls(at::kBossTimerCreate)[0].words[1], boss + 712);
  EXPECT_EQ(calls(at::kBossTimerCreate)[0].words[2], boss + 713);
  EXPECT_EQ(calls(at::kBossTimerCreate)[0].words[3], 100u) << "seconds";
  // The entry's frames count on: the helpers come at once.
  const size_t helpers = tasks(3).size();
  end_motion(false);
  step(boss);
  EXPECT_EQ(tasks(3).size(), helpers + 2);
  EXPECT_EQ(state(), 4);
  // A timer below 31 holds the launch back.
  set_state(3);
  guest::write16(boss + kBossTimer, 0);
  // These 31 frames have timers 0 to 30 and launch nothing; the 32nd, with timer 31, launches the
  // second pair.
  step(boss, 31);
  EXPECT_EQ(tasks(3).size(), helpers + 2);
  step(boss);
  EXPECT_EQ(tasks(3).size(), helpers + 4);
}

TEST_F(BossStates, StateFourWaitsForTheMotionsFirstFrameThenCentresTheAimAndSway) {
  set_state(4);
  // Aim and sway start from values other than their centred ones, so the checks can tell a reset
  // from a field left alone.
  guest::write32(boss + kBossAimAngle, 0x1234);
  guest::write32(boss + kBossSwayAmount, 7);
  guest::write_float(boss + kBossMotionFrame, 3.0f);
  game::ch1BossUpdate(boss, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(u32(boss + kBossAimAngle), 0x1234u);
  guest::write_float(boss + kBossMotionFrame, 0.0f);
  guest::write8(boss + kBossMotionFlags, 1);
  game::ch1BossUpdate(boss, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(u32(boss + kBossAimAngle), 0x8000u);
  EXPECT_EQ(u32(boss + kBossSwayAmount), 0u);
  EXPECT_EQ(u8(boss + kBossMotion), 1);
  EXPECT_EQ(u8(boss + kBossMotionFlags), 0);
}

// The motion is at frame 5 here, yet one update is enough: state 7 does not wait for the motion's
// first frame as state 4 does.
TEST_F(BossStates, StateSevenClosesPartAAndStartsMotionThreeOnce) {
  set_state(7);
  guest::write8(boss + kBossMotionFlags, 1);
  guest::write_float(boss + kBossMotionFrame, 5.0f);
  game::ch1BossUpdate(boss, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(u8(boss + kBossMotion), 3);
  EXPECT_EQ(u8(boss + kBossMotionFlags), 0);
  EXPECT_EQ(u8(boss + kBossPartAState), 0);
  ASSERT_FALSE(calls(at::kSoundPlay).empty());
  EXPECT_EQ(calls(at::kSoundPlay).back().words[1], 260u);
}

// The turned angle is pushed out to a magnitude of at least 0x7000 on its own side. 1 becomes
// 0x7000 and -1 becomes -0x7000; 0 goes with the negative side, while 0x7000 itself is kept.
TEST_F(BossStates, PartAsAimIsKeptOutOfTheUpperHalf) {
  const struct {
    int32_t turned, kept;
  } cases[] = {{0x8000, 0x8000}, {0x7000, 0x7000}, {0x6FFF, 0x7000}, {1, 0x7000},
               {0, -0x7000},     {-1, -0x7000},    {-0x6FFF, -0x7000}, {-0x7000, -0x7000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turned);
    // The double is replaced for each case, so that the turn returns this case's angle.
    release(at::kAngleTurnTowardPlayer);
    direct_double(at::kAngleTurnTowardPlayer).returns(static_cast<uint32_t>(c.turned));
    set_state(6);
    // Timer 1 is not a multiple of 8, so no fan is due, and the hit points keep part A from
    // breaking. The boss therefore stays in state 6.
    guest::write16(boss + kBossTimer, 1);
    guest::write16(boss + kBossPartAHit + E::kHitPoints, 10);
    game::ch1BossUpdate(boss, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(state(), 6);
    EXPECT_EQ(static_cast<int32_t>(u32(boss + kBossAimAngle)), c.kept);
  }
}

TEST_F(BossStates, PartAsFansHaveTheirDifficultysShotsAboutTheAim) {
  // The fixture's speeds: 2 (four shots), 3 (five), 4 (three), 5 (two).
  const struct {
    uint8_t level;
    uint16_t timer; // bit 3 picks the fan
    float speed;
    std::vector<int32_t> offsets;
  } cases[] = {{0, 0, 5.0f, {4096, -4096}},
               {0, 8, 4.0f, {8192, 0, -8192}},
               {1, 16, 5.0f, {4096, -4096}},
               {1, 24, 4.0f, {8192, 0, -8192}},
               {2, 0, 2.0f, {2048, 6144, -2048, -6144}},
               {2, 8, 3.0f, {8192, 4096, 0, -4096, -8192}}};
  release(at::kAngleTurnTowardPlayer);
  // 0x8000 lies outside the range that the aim is kept out of, so it passes unchanged and each
  // shot's angle is 0x8000 plus its offset. For timer 8 at level 0 that is 40960, 32768 and 24576.
  direct_double(at::kAngleTurnTowardPlayer).returns(0x8000);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " timer " << c.timer);
    guest::write8(game::core::kDifficulty, c.level);
    set_state(6);
    guest::write16(boss + kBossTimer, c.timer);
    guest::write16(boss + kBossPartAHit + E::kHitPoints, 10);
    const size_t before = calls(at::kBulletSpriteFireAt10508).size();
    step(boss);
    ASSERT_EQ(state(), 6);
    const auto fired = calls(at::kBulletSpriteFireAt10508);
    ASSERT_EQ(fired.size() - before, c.offsets.size());
    // The shots are compared in firing order, so the order of each offset list above matters.
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      const auto& shot = fired[before + i];
      EXPECT_EQ(shot.words[0], 17u);
      EXPECT_EQ(static_cast<int32_t>(shot.words[2]), 0x8000 + c.offsets[i]) << i;
      EXPECT_EQ(float_arg(shot, 0), c.speed) << i;
    }
    // No fan on the frames between.
    step(boss);
    EXPECT_EQ(calls(at::kBulletSpriteFireAt10508).size() - before, c.offsets.size());
  }
}

TEST_F(BossStates, TheClosingPhaseOrdersTheHelpersAfterItsDifficultysWait) {
  const struct {
    uint8_t level;
    int first; // the frame of the first order: the wait + 2
  } cases[] = {{0, 602}, {1, 602}, {2, 302}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.level));
    guest::write8(game::core::kDifficulty, c.level);
    // The waits are 600 frames at levels 0 and 1 and 300 at level 2. The counters and the command
    // byte are cleared so that the wait starts from nothing and an old order is not taken for a
    // new one.
    set_state(20);
    guest::write8(boss + kBossClosingState, 14); // a sub-state that only counts
    guest::write16(boss + kBossHelperFireCount, 0);
    guest::write16(boss + kBossHelperFireDelay, 0);
    guest::write8(boss + kBossHelperShots, 0);
    guest::write8(boss + kBossHelperCommandB, 0);
    int frame = 0;
    // Bit 0 of the command byte is the order being waited for; the limit of 1000 lies well above
    // the longest wait.
    while ((u8(boss + kBossHelperCommandB) & 1) == 0 && frame < 1000) {
      step(boss);
      ++frame;
    }
    EXPECT_EQ(frame, c.first);
    EXPECT_EQ(state(), 20);
  }
}

// The amount is added to the phase first and the new phase is used: 0x1000 + 0x300 = 0x1300.
// Height runs on twice the phase, so it goes through two cycles for each one sideways. The yaw
// takes the sine with the opposite sign around 0x8000, by at most 1024 of the 65536 units in a
// turn.
TEST_F(BossStates, TheSwayMovesTheBossOnASineAndYawsItAgainstTheSway) {
  guest::write32(boss + kBossSwayPhase, 0x1000);
  guest::write32(boss + kBossSwayAmount, 0x300);
  // The other two rotation angles are saved to show that the sway changes the yaw alone.
  const uint32_t rot_x = u32(boss + kBossRotation), rot_z = u32(boss + kBossRotation + 8);
  game::ch1BossSway(boss);
  const int32_t phase = 0x1300;
  EXPECT_EQ(u32(boss + kBossSwayPhase), 0x1300u);
  EXPECT_EQ(f32(boss + kBossPosition), game::njSin(phase) * 16.0f);
  EXPECT_EQ(f32(boss + kBossPosition + 4), game::njSin(2 * phase) * 4.0f + kStartY);
  EXPECT_EQ(static_cast<int32_t>(u32(boss + kBossRotation + 4)), cpu::ftrc(32768.0f - game::njSin(phase) * 1024.0f));
  EXPECT_EQ(u32(boss + kBossRotation), rot_x);
  EXPECT_EQ(u32(boss + kBossRotation + 8), rot_z);
}

} // namespace
