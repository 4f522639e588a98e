// The closing phase on a boss timer the test sets: shell salvos with their
// draws in the generator's order, the homing attack only with time enough,
// the charge and its volleys, part A's break, and the phase's end.
#include <gtest/gtest.h>

#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;
namespace E = game::enemies;

// One recorded creation call: the x that the second argument points at, two plain words, and the
// low 16 bits of the first stack word.
struct Shell {
  float end_x;
  uint32_t phase_step, polarity, fuse;
};

// Holds a boss at the start of the closing phase with the calls out of it doubled, so a test can
// set the sub-state byte and step frame by frame. Shell creations are decoded into shells; homing
// shots are only counted through calls().
class BossClosing : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    double_outside();
    boss = create_boss();
    ASSERT_NE(boss, 0u);
    guest::write8(boss + kBossClosingState, 0);
    guest::write8(boss + kBossMotionDone, 0);
    guest::write8(boss + kBossHomingVolleys, 0);
    guest::write32(boss + kBossFireFlash, 0);
    direct_double(kCh1BossShellCreate).answers([this](const CallArgs& a) {
      // The x is read during the call, since the argument is only an address whose contents may
      // change afterwards.
      shells.push_back({f32(a.int_words[1]), a.int_words[2], a.int_words[3], a.stack_words[0] & 0xFFFF});
      return CallResult{};
    });
    direct_double(kCh1BossHomingCreate);
  }
  uint32_t run() { return game::ch1BossStep20(boss, 0.0f, 0.0f, 0.0f, 0.0f); }
  uint8_t sub() const { return u8(boss + kBossClosingState); }
  void time_left(uint32_t word) { guest::write32(E::kBossTimerValue, word); }
  // Runs until the sub-state leaves `from` with the motion ending on the
  // `frames`th call; the result of the last call.
  uint32_t run_with_motion(uint8_t from, int frames) {
    uint32_t r = 0;
    // The spare call past `frames` lets a sub-state that saw the flag late still leave. A nonzero
    // result stops the loop, as the phase has then ended.
    for (int i = 1; i <= frames + 1 && sub() == from && r == 0; ++i) {
      guest::write8(boss + kBossMotionDone, i >= frames ? 1 : 0);
      r = run();
    }
    // Cleared so that the next sub-state does not take this motion's end for its own.
    guest::write8(boss + kBossMotionDone, 0);
    return r;
  }
  std::vector<Shell> shells;
  uint32_t boss = 0;
};

// The game's generator: s <- ((4s + 2)(4s + 3)) >> 2, floats from the low 16
// bits over 32768, less 1.
struct Generator {
  uint32_t s;
  // The product wraps at 32 bits before the shift. From 0 the sequence begins 1, 10.
  uint32_t next() { return s = ((4 * s + 2) * (4 * s + 3)) >> 2; }
  // Maps 0 to -1, 0x8000 to 0 and 0xFFFF to just under 1.
  float real() { return static_cast<float>(next() & 0xFFFF) * (1.0f / 32768.0f) - 1.0f; }
};

// Replays the generator beside the boss and expects the same shells, so an added, missing or
// reordered draw in the salvo fails the test. Levels 0 and 1 share a table; level 0 leaves one of
// its four shells out.
TEST_F(BossClosing, SalvosDrawTheirShellsInTheGeneratorsOrder) {
  const struct {
    uint8_t level;
    size_t count;
    uint32_t table;
    float spread;
  } levels[] = {{0, 3, 0x8C0DA264, 2.0f}, {1, 4, 0x8C0DA264, 2.0f}, {2, 5, 0x8C0DA294, 4.0f}};
  for (const auto& L : levels) {
    SCOPED_TRACE(static_cast<int>(L.level));
    guest::write8(game::core::kDifficulty, L.level);
    shells.clear();
    guest::write8(boss + kBossClosingState, 2);
    guest::write8(boss + kBossShellSalvos, 1);
    time_left(0x00640064);
    run();
    ASSERT_EQ(sub(), 3);
    // Brings the boss to the frame before the salvo, so that the next run is the one that fires.
    while (u16(boss + kBossTimer) < 64)
      run();
    // The seed has to be copied before the firing run, which moves the game's own state on.
    Generator g{u32(game::draw::kRandomState)};
    run();
    g.next();
    g.next();
    const uint32_t r3 = g.next(), r4 = g.next() % 3;
    // s1 is one of shells 0 to 3, and adding 1 to 3 modulo 4 makes s2 a different one: s1 = 3 with
    // r4 = 2 gives 6 % 4 = 2. k, 1 or 2, is the shell level 0 omits, but it is drawn at every
    // level.
    const uint32_t s1 = r3 & 3, s2 = ((s1 + r4 + 1) & 0xFF) % 4, k = (g.next() & 1) + 1;
    std::vector<Shell> expected;
    for (uint32_t i = 0; i < (L.level == 2 ? 5u : 4u); ++i) {
      // The omitted shell skips its two draws as well, so the test lies ahead of them.
      if (L.level == 0 && i == k)
        continue;
      // The chosen pair gets a from 0 to 2 and the others 3 to 5. For a = 0 the step is 128 and
      // the fuse 160; for a = 5 they are 78 and 220. This draw comes before the one for x.
      const uint32_t a = g.next() % 3 + (i == s1 || i == s2 ? 0 : 3);
      const float x = f32(L.table + 12 * i) + g.real() * L.spread;
      expected.push_back({x, 128 - 10 * a, 1, 160 + 12 * a});
    }
    ASSERT_EQ(shells.size(), L.count);
    for (size_t i = 0; i < shells.size(); ++i) {
      EXPECT_EQ(shells[i].end_x, expected[i].end_x) << i;
      EXPECT_EQ(shells[i].phase_step, expected[i].phase_step) << i;
      EXPECT_EQ(shells[i].polarity, 1u) << "the second salvo's polarity";
      EXPECT_EQ(shells[i].fuse, expected[i].fuse) << i;
    }
    EXPECT_EQ(u8(boss + kBossShellSalvos), 2);
  }
}

// The timer word carries the same number in both halves. With 11 the fourth salvo leads to
// sub-state 4, with 10 back to 2; with 2 the phase ends, while 3 still lets it go on.
TEST_F(BossClosing, TheHomingAttackNeedsMoreThanElevenSecondsAndThePhaseEndsUnderThree) {
  const struct {
    uint32_t time;
    uint8_t after_four;
  } cases[] = {{0x000B000B, 4}, {0x000A000A, 2}};
  for (const auto& c : cases) {
    guest::write8(boss + kBossClosingState, 0);
    guest::write32(boss + kBossMotionFrame, 0);
    time_left(c.time);
    run();
    ASSERT_EQ(sub(), 2);
    for (int salvo = 0; salvo < 4; ++salvo) {
      run();
      ASSERT_EQ(sub(), 3);
      // Seventy frames outlast the 64 that the timer counts before a salvo fires, so the shells
      // are out before the motion ends.
      EXPECT_EQ(run_with_motion(3, 70), 0u);
    }
    EXPECT_EQ(sub(), c.after_four) << std::hex << c.time;
  }
  // Under three seconds the phase ends at the end of a salvo...
  guest::write8(boss + kBossClosingState, 2);
  time_left(0x00020002);
  run();
  EXPECT_EQ(run_with_motion(3, 70), 1u);
  // ...or of a homing attack.
  guest::write8(boss + kBossClosingState, 10);
  EXPECT_EQ(run_with_motion(10, 3), 1u);
  time_left(0x00030003);
  guest::write8(boss + kBossClosingState, 10);
  EXPECT_EQ(run_with_motion(10, 3), 0u);
  EXPECT_EQ(sub(), 2);
}

// Counts frames from the set-up in sub-state 7 to the exit into 9. The limit of 400 only stops a
// boss that gets stuck, as four volleys take 4 * 77 = 308.
TEST_F(BossClosing, AChargeTakes77FramesAndFourVolleysAlternateTheirMiddleShot) {
  guest::write8(game::core::kDifficulty, 0);
  guest::write8(boss + kBossClosingState, 7);
  guest::write8(boss + kBossPartAHidden, 1);
  std::vector<uint32_t> middles;
  int frames = 0, volley_frames[4] = {};
  size_t shots = 0;
  while (sub() != 9 && frames < 400) {
    run();
    ++frames;
    const auto homing = calls(kCh1BossHomingCreate);
    if (homing.size() != shots) {
      // At difficulty 0 a volley is three shots made in one frame, so the middle one is at shots +
      // 1 until shots is updated below.
      ASSERT_EQ(homing.size(), shots + 3);
      middles.push_back(homing[shots + 1].words[2]);
      volley_frames[middles.size() - 1] = frames;
      shots = homing.size();
      EXPECT_EQ(homing[shots - 3].words[2], 0x5000u);
      EXPECT_EQ(homing[shots - 1].words[2], 0xB000u);
      EXPECT_EQ(float_arg(homing[shots - 1], 0), 1.0f);
    }
    // The set-up frame, then 51 charge frames of +5.
    if (frames == 51) {
      EXPECT_EQ(u8(boss + kBossChargeGlow), 250);
    }
    if (frames > 51 && frames < 77) {
      EXPECT_EQ(u8(boss + kBossChargeGlow), 255);
    }
  }
  EXPECT_EQ(middles, (std::vector<uint32_t>{0x9000, 0x7000, 0x9000, 0x7000}));
  EXPECT_EQ(volley_frames[0], 77);
  EXPECT_EQ(volley_frames[3], 4 * 77);
  EXPECT_EQ(calls(at::kShockRingFire).size(), 4u);
  // Two fewer than the 77 frames of each charge.
  EXPECT_EQ(calls(at::kChargeParticleCreate).size(), 4u * 75);
  EXPECT_EQ(u8(boss + kBossChargeGlow), 0);
  // Difficulties 1 and 2 fire five.
  guest::write8(game::core::kDifficulty, 1);
  guest::write8(boss + kBossClosingState, 8);
  guest::write8(boss + kBossHomingVolleys, 0);
  // Starting the timer at 76 skips the charge, so a single run fires.
  guest::write16(boss + kBossTimer, 76);
  run();
  EXPECT_EQ(calls(kCh1BossHomingCreate).size(), shots + 5);
  EXPECT_EQ(sub(), 7);
}

// Three shots are aimed at 0x5000 and 0xB000 with the middle at 0x9000 on even volleys and 0x7000
// on odd ones. Five shots are spaced 0x1A00 apart around 0x8000, whatever the volley.
TEST_F(BossClosing, AVolleysAnglesFollowTheDifficultyAndItsRingAndFlareThePolarity) {
  const struct {
    uint8_t level, polarity, volleys;
    std::vector<uint32_t> angles;
    uint32_t ring;
  } cases[] = {{0, 0, 0, {0x5000, 0x9000, 0xB000}, 7},
               {0, 1, 1, {0x5000, 0x7000, 0xB000}, 4},
               {1, 0, 2, {0x4C00, 0x6600, 0x8000, 0x9A00, 0xB400}, 7},
               {2, 1, 3, {0x4C00, 0x6600, 0x8000, 0x9A00, 0xB400}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " polarity " << int(c.polarity));
    guest::write8(game::core::kDifficulty, c.level);
    guest::write8(boss + kBossClosingState, 8);
    guest::write16(boss + kBossTimer, 76);
    guest::write8(boss + kBossHomingVolleys, c.volleys);
    guest::write8(boss + 369, c.polarity);
    // Starts as the opposite polarity, so the later check can pass only if the volley writes it.
    guest::write8(boss + 370, c.polarity ^ 1);
    // The call lists grow across the cases, so each case looks only past these counts.
    const size_t shots = calls(kCh1BossHomingCreate).size(), rings = calls(at::kShockRingFire).size();
    run();
    std::vector<uint32_t> angles;
    const auto homing = calls(kCh1BossHomingCreate);
    for (size_t k = shots; k < homing.size(); ++k) {
      const auto& shot = homing[k];
      angles.push_back(shot.words[2]);
      EXPECT_EQ(shot.words[0], c.polarity);
      EXPECT_EQ(shot.words[1], boss + 72) << "from point A";
    }
    EXPECT_EQ(angles, c.angles);
    const auto ringed = calls(at::kShockRingFire);
    ASSERT_EQ(ringed.size(), rings + 1);
    EXPECT_EQ(ringed.back().words[0], c.ring);
    EXPECT_EQ(ringed.back().words[1], 0x8C0DA2D0u);
    EXPECT_EQ(u8(boss + 370), c.polarity) << "the flare takes the volley's polarity";
    EXPECT_EQ(u8(boss + 15), c.volleys + 1);
    // The flare is set to 6 and falls by 0.5 in the same frame's tail.
    EXPECT_EQ(f32(boss + 376), 5.5f);
    // The fourth volley ends the attack; earlier ones return to set up another charge.
    EXPECT_EQ(sub(), c.volleys == 3 ? 9 : 7);
  }
}

// The offset is added before the scaling: for x = 10, point A is (10 + 4) * 1.5 = 21 and (40 - 2)
// * 0.5 = 19, and for x = -10 its x is (-10 + 4) * 2 = -12.
TEST_F(BossClosing, FirePointsChargesAndPartAsBreakTakeTheirFields) {
  // Point A: the offset (4, -2, 0) at the boss, x scaled by 1.5 on the right and
  // 2 on the left, y by 0.5. Point B: (0, -6, 1), y by 0.75; the ring's point
  // the boss's x and y by 0.5 and 0.25 at depth 9.
  const struct {
    float x, y;
    float a[3], b[3], ring[3];
  } places[] = {{10.0f, 40.0f, {21.0f, 19.0f, 0.0f}, {10.0f, 25.5f, 1.0f}, {5.0f, 10.0f, 9.0f}},
                {-10.0f, 40.0f, {-12.0f, 19.0f, 0.0f}, {-10.0f, 25.5f, 1.0f}, {-5.0f, 10.0f, 9.0f}}};
  for (const auto& c : places) {
    SCOPED_TRACE(c.x);
    guest::write_float(boss + 36, c.x);
    guest::write_float(boss + 40, c.y);
    game::ch1BossPointA(boss);
    game::ch1BossPointB(boss);
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(f32(boss + 72 + 4 * i), c.a[i]) << i;
      EXPECT_EQ(f32(boss + 264 + 4 * i), c.b[i]) << i;
      EXPECT_EQ(f32(boss + 276 + 4 * i), c.ring[i]) << i;
    }
  }
  // The charge particles: kind by polarity, the released flag and the tip's matrix.
  guest::write_float(boss + 256, 3.0f);
  guest::write_float(boss + 260, 5.0f);
  game::ch1BossChargeA(boss, 0);
  game::ch1BossChargeA(boss, 1);
  game::ch1BossChargeB(boss);
  const auto made = calls(at::kChargeParticleCreate);
  ASSERT_EQ(made.size(), 3u);
  const struct {
    uint32_t kind, matrix;
    float scale;
  } charges[] = {{0, 648, 1.25f}, {2, 648, 1.25f}, {2, 584, 1.75f}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(made[k].words[0], charges[k].kind);
    EXPECT_EQ(made[k].words[1], boss);
    EXPECT_EQ(made[k].words[2], boss + 252);
    EXPECT_EQ(made[k].words[3], boss + charges[k].matrix);
    EXPECT_EQ(float_arg(made[k], 0), 3.0f);
    EXPECT_EQ(float_arg(made[k], 1), 5.0f);
    EXPECT_EQ(float_arg(made[k], 2), charges[k].scale);
  }
  // The break: a burst below the boss, the shells' burst flag, part A gone and
  // the break motion.
  std::vector<float> burst;
  // The fixture has already doubled this call, so that double is released before one that records
  // is put in.
  release(at::kBurstFixed);
  direct_double(at::kBurstFixed).answers([&burst](const CallArgs& a) {
    for (const uint32_t at : {a.int_words[0], a.int_words[1]})
      for (uint32_t i = 0; i < 3; ++i)
        burst.push_back(f32(at + 4 * i));
    return CallResult{};
  });
  // Bit 4 is set beforehand to show that the break adds bit 1 and keeps the rest: 0x10 becomes
  // 0x12.
  guest::write8(0x8C1D1416, 0x10);
  // These fields start away from their expected values, so the check at the end proves that the
  // break resets them.
  guest::write_float(boss + 20, 3.0f);
  guest::write_float(boss + 24, 7.0f);
  guest::write8(boss + 2, 1);
  game::ch1BossPartABreak(boss, 0.0f, 0.0f, 0.0f, 0.0f);
  // The boss still stands at (-10, 40) from the last case above, so the burst is 2 to the left and
  // 3 below.
  EXPECT_EQ(burst, (std::vector<float>{-12.0f, 37.0f, 1.0f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(u8(0x8C1D1416), 0x12);
  ASSERT_FALSE(calls(at::kSoundEffect).empty());
  EXPECT_EQ(calls(at::kSoundEffect).back().words[0], boss + 36);
  EXPECT_EQ(calls(at::kSoundEffect).back().words[1], 264u);
  expect_fields(boss, {{1, 1, 11}, {2, 1, 0}, {20, 4, bits(1.0f)}, {24, 4, 0}, {173, 1, 0}});
}

// Part A's hit points reach 0 in mid-charge. Sub-state 12 plays the break motion, 13 follows with
// motion 0, and 2 resumes the salvos.
TEST_F(BossClosing, PartABrokenWhileChargingRunsTheBreakThenTheSalvosAgain) {
  guest::write8(boss + kBossClosingState, 8);
  guest::write8(boss + kBossPartAHidden, 1);
  guest::write16(boss + kBossTimer, 10);
  run();
  guest::write16(boss + kBossPartAHit + E::kHitPoints, 0);
  guest::write8(boss + kBossSoundSlot2, 3);
  run();
  EXPECT_EQ(sub(), 12);
  EXPECT_EQ(u8(boss + kBossPartAHidden), 0);
  EXPECT_EQ(u8(boss + kBossChargeReleased), 1);
  EXPECT_EQ(u8(boss + kBossMotion), 11);
  ASSERT_EQ(calls(at::kSequenceStop).size(), 1u);
  EXPECT_EQ(calls(at::kSequenceStop)[0].words[0], 3u);
  EXPECT_EQ(run_with_motion(12, 2), 0u);
  EXPECT_EQ(sub(), 13);
  EXPECT_EQ(u8(boss + kBossMotion), 0);
  EXPECT_EQ(run_with_motion(13, 2), 0u);
  EXPECT_EQ(sub(), 2);
  EXPECT_EQ(u16(boss + kBossBodyHit + E::kHitFlags) & 0x82, 0);
  // Part A cannot break twice: the hidden flag is gone.
  run();
  EXPECT_EQ(sub(), 3);
}

} // namespace
