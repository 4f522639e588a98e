// The stage enemies and their waves: timings by frame.
#include <algorithm>
#include <bit>
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace ch4test {
namespace {

// Adds two helpers to the chapter fixture: a parameter block to hand to a spawner, and a run of
// frames that notes when a double was called. Some tests call an enemy's move or update directly,
// so that one call is one step; others run whole frames and note when spawns or shots come. Many
// floats are compared exactly, which works because fractions such as 2/64 and 0.25 add here
// without rounding.
class EnemiesTest : public Ch4Test {
protected:
  // A parameter block in scratch memory, zeroed.
  uint32_t block(uint32_t n = 0) {
    // Blocks lie 0x100 bytes apart, and the first 64 bytes are cleared. Asking again for the same
    // number returns the same address and wipes the fields set before, so a test sets its fields
    // after the call.
    const uint32_t P = kScratch + 0x100 * n;
    for (uint32_t a = 0; a < 64; a += 4)
      guest::write32(P + a, 0);
    return P;
  }
  // The frame numbers (1 on) of the recorded calls, as frames run.
  template <class F> std::vector<int> call_frames(testkit::DispatchDouble& d, int frames_to_run, F&& each) {
    // Holds one entry per call, not per frame: two calls in frame 9 give 9 twice.
    std::vector<int> at_frames;
    for (int f = 1; f <= frames_to_run; ++f) {
      // The double keeps its calls from the start, so the count before the frame marks where this
      // frame's new calls begin. The callback runs once the frame is over, when memory that an
      // argument points to may have changed; tests that need such values read them in the double's
      // own answer.
      const size_t before = d.calls().size();
      frame();
      for (size_t i = before; i < d.calls().size(); ++i) {
        at_frames.push_back(f);
        each(f);
      }
    }
    return at_frames;
  }
};

// Steps the move by hand through the states held at D+104: waiting (0), gliding (1), then leaving.
// The block gives a depth of 100 at +8, a starting x speed of 1 at +24 and, at +28, the speed of 3
// that the glide ends on.
TEST_F(EnemiesTest, GunshipGlidesForSixtyFourFramesAfterItsWait) {
  lit(0x8C0AE0C4, 64.0f);
  lit(0x8C0AE018, 0.5f);
  const uint32_t P = block();
  guest::write_float(P + 8, 100.0f);
  guest::write_float(P + 24, 1.0f);
  guest::write_float(P + 28, 3.0f);
  guest::write8(P + 57, 1);
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  // As made: at rest in motion 0 played once (mode 1), no flames, its move
  // and extra block; the extra's wait, glide step and roll direction.
  for (const uint32_t field : {104u, 106u, 107u, 108u, 109u, 110u, 111u, 116u, 117u, 168u, 169u})
    EXPECT_EQ(guest::read8(D + field), 0) << field;
  EXPECT_EQ(guest::read8(D + 105), 1);
  for (const uint32_t field : {112u, 172u, 176u})
    EXPECT_EQ(guest::read_float(D + field), 0.0f) << field;
  // This is the address that later tests double to hold a gunship still while its update runs.
  EXPECT_EQ(guest::read32(D + 308), 0x8C0ADE98u);
  // The extra block lies inside the gunship's own work area, straight after the pointer that leads
  // to it.
  EXPECT_EQ(guest::read32(D + 312), D + 316);
  EXPECT_EQ(guest::read_float(D + 16), 1.0f);
  EXPECT_EQ(guest::read_float(D + 20), 0.0f);
  EXPECT_EQ(guest::read_float(D + 24), 0.0f);
  EXPECT_EQ(guest::read8(D + 316), 0);
  EXPECT_EQ(guest::read16(D + 316 + 2), 0);
  EXPECT_EQ(guest::read16(D + 316 + 4), 1);
  // The glide step is the change of speed shared over 64 frames: (3 - 1) / 64 = 0.03125, which a
  // float holds exactly.
  EXPECT_EQ(guest::read_float(D + 316 + 8), 2.0f / 64.0f);
  EXPECT_EQ(guest::read_float(D + 316 + 16), 65536.0f);
  guest::write8(D, 1); // culled: only the leaving state looks
  // A wait of 1 ends in this very move, which changes the state but is not one of the 64 gliding
  // moves counted below.
  EXPECT_EQ(game::ch4GunshipMove(D), 0u);
  EXPECT_EQ(guest::read8(D + 104), 1);
  EXPECT_EQ(guest::read8(D + 116), 1); // sprite guns
  int frames = 0;
  // The limit of 100 stops the test from hanging if the state never changes; the count check after
  // the loop then fails instead.
  while (guest::read8(D + 104) == 1 && frames < 100) {
    EXPECT_EQ(game::ch4GunshipMove(D), 0u);
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  // The depth has come from 100 to exactly 0 and the roll has ended at 0, so the gunship finishes
  // the glide level and on the plane of play.
  EXPECT_EQ(guest::read_float(D + 12), 0.0f);
  EXPECT_EQ(guest::read32(D + 36), 0u);
  // Sixty-four steps of 0.03125 add 2, so the speed ends on the 3 given in the block.
  EXPECT_EQ(guest::read_float(D + 16), 1.0f + 64 * (2.0f / 64.0f));
  EXPECT_EQ(game::ch4GunshipMove(D), 1u); // leaving and culled
}

// With its guns at rest (gun state 0), a gunship whose motion 1 or 3 has
// ended goes back to motion 0, played once; one still playing keeps it.
TEST_F(EnemiesTest, GunshipAtRestGoesBackToMotionZeroWhenItsMotionEnds) {
  // A step result of 0 leaves the ended flag at D+107 as the test sets it, so each case decides
  // for itself whether the motion is over.
  direct_double(at::kModelMotionStep).returns(0);
  double_at(0x8C0ADE98).returns(0); // its move: stays
  // The length comes back in the float result, and 33 is unlike the 9 and 0 used for the other
  // frames. A motion found at frame 33 was therefore started from its end.
  auto& frames_of = direct_double(at::kModelMotionFrames).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(33.0f);
    return r;
  });
  struct Case {
    uint8_t motion, ended, motion_after, mode_after;
    float frame_after;
  };
  // Motions 2 and 4 play their opening motion (1 or 3) back from its end.
  for (const Case c : {Case{1, 1, 0, 1, 0.0f}, Case{3, 1, 0, 1, 0.0f}, Case{1, 0, 1, 0, 9.0f}, Case{3, 0, 3, 0, 9.0f},
                       Case{2, 0, 1, 2, 33.0f}, Case{4, 1, 3, 2, 33.0f}}) {
    const uint32_t D = game::ch4Gunship(block());
    ASSERT_NE(D, 0u);
    // Gun state 0 is put in first, then a motion caught in the middle at frame 9 in mode 0, so a
    // change to the motion, mode or frame shows up.
    guest::write8(D + 116, 0);
    guest::write8(D + 106, c.motion);
    guest::write8(D + 105, 0);
    guest::write8(D + 107, c.ended);
    guest::write_float(D + 112, 9.0f);
    game::ch4GunshipUpdate(D, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(D + 106), c.motion_after) << int(c.motion) << " " << int(c.ended);
    EXPECT_EQ(guest::read8(D + 105), c.mode_after) << int(c.motion) << " " << int(c.ended);
    EXPECT_EQ(guest::read_float(D + 112), c.frame_after) << int(c.motion) << " " << int(c.ended);
    // Just the cases that play backwards need a motion's length. The low byte of the second word
    // is compared because it carries the motion number: leaving motion 2 asks for the length of
    // motion 1, and leaving 4 asks for that of 3.
    if (c.frame_after == 33.0f) {
      EXPECT_EQ(frames_of.calls().back().words[0], 0x30000u);
      EXPECT_EQ(frames_of.calls().back().words[1] & 0xFF, c.motion_after);
    }
    // Ends this gunship's task before the next case makes another, so cases don't pile up live
    // tasks.
    game::taskEnd(D);
  }
}

// The draw files the gunship's hit record (list 3) only while it is in view,
// and shows a grown flame as a sprite of its kind at its brightness.
TEST_F(EnemiesTest, GunshipDrawFilesItsHitInViewAndShowsGrownFlamesOfItsKind) {
  // With a flicker of 0 the random part adds nothing, which is why the sprite's scale can be
  // compared with the flame's size exactly.
  lit(0x8C0AD79C, 0.0f, "flame flicker");
  lit(0x8C06D3C8, 1.0f / 65536.0f, "the random float's scale");
  lit(0x8C0AD7A4, 6.0f, "flame depth");
  auto& model = direct_double(0x8C07BB88); // enemyModelDrawMotion
  auto& filed = direct_double(testkit::callee::kHitFile);
  std::vector<float> scales;
  // The scales are read while the call is in progress, because the argument is a pointer and its
  // memory may be reused after the draw returns.
  auto& sprite = direct_double(0x8C069160).answers([&](const CallArgs& args) { // spriteAtMatrixDepth
    scales.push_back(guest::read_float(args.int_words[2]));
    scales.push_back(guest::read_float(args.int_words[2] + 4));
    return CallResult{};
  });
  for (const auto& [polarity, sprite_word] : {std::pair{0, 0x218D0000u}, std::pair{1, 0x21840000u}}) {
    const uint32_t P = block();
    guest::write8(P + 56, static_cast<uint8_t>(polarity));
    const uint32_t D = game::ch4Gunship(P);
    ASSERT_NE(D, 0u);
    // The first flame has size 2 and brightness 77, while the second has size 0. One sprite call
    // per draw therefore shows that the ungrown flame was skipped.
    guest::write_float(D + 172, 2.0f);
    guest::write8(D + 168, 77);
    guest::write_float(D + 176, 0.0f);
    for (const uint32_t culled : {0u, 1u}) {
      // The model's draw reports whether it was culled: 0 means in view. That result decides the
      // hit filing, but the flame sprite is expected in both cases.
      model.returns(culled);
      const size_t files = filed.calls().size(), sprites = sprite.calls().size();
      scales.clear();
      game::ch4GunshipDraw(D, 0.0f, 0.0f, 0.0f, 0.0f);
      ASSERT_EQ(filed.calls().size(), files + (culled == 0 ? 1 : 0));
      if (culled == 0) {
        EXPECT_EQ(filed.calls().back().words[0], 3u);
        EXPECT_EQ(filed.calls().back().words[1], D + 40);
      }
      ASSERT_EQ(sprite.calls().size(), sprites + 1) << "only the grown flame";
      EXPECT_EQ(sprite.calls().back().words[0], sprite_word);
      EXPECT_EQ(sprite.calls().back().words[1], 0x10A02u);
      EXPECT_EQ(fr(sprite.calls().back(), 0), 6.0f);
      EXPECT_EQ(scales, (std::vector<float>{2.0f, 2.0f}));
      // The brightness is not an argument of the sprite call; it is left in this global byte.
      EXPECT_EQ(guest::read8(0x8C0CF9A7), 77);
    }
    game::taskEnd(D);
  }
}

// In its sprite-gun motion (gun state 1, motion 2) a gunship fires on every
// other update, from gun A then gun B, shots of its kind along its heading;
// its motion steps on its own frame word.
TEST_F(EnemiesTest, GunshipSpriteGunsFireItsKindFromEachGunInTurn) {
  auto& fire = direct_double(testkit::callee::kBulletSpriteFireAt10504);
  direct_double(at::kEffectFlash);
  auto& step = direct_double(at::kModelMotionStep).returns(0);
  double_at(0x8C0ADE98).returns(0); // its move: stays
  // The kind at D+42 picks the shot: 53 fires shot 17 and 54 fires shot 34.
  for (const uint8_t kind : {53, 54}) {
    const uint32_t D = game::ch4Gunship(block());
    ASSERT_NE(D, 0u);
    guest::write8(D + 42, kind);
    guest::write32(D + 32, 0x1000);
    guest::write8(D + 116, 1);
    guest::write8(D + 106, 2);
    guest::write8(D + 117, 0);
    // The doubles live through both kinds, so counts are taken relative to what was recorded
    // before this gunship.
    const size_t before = fire.calls().size(), steps = step.calls().size();
    for (int i = 0; i < 4; ++i)
      game::ch4GunshipUpdate(D, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(fire.calls().size(), before + 2) << int(kind);
    for (size_t i = 0; i < 2; ++i) {
      const auto& c = fire.calls()[before + i];
      EXPECT_EQ(c.words[0] & 0xFF, kind == 54 ? 34u : 17u);
      // Muzzle positions are 12 bytes each, three floats, from D+120 on: gun A at 120 and gun B at
      // 132. The two flames' positions follow at 144 and 156.
      EXPECT_EQ(c.words[1], D + 120 + 12 * static_cast<uint32_t>(i)) << "gun A, then gun B";
      EXPECT_EQ(c.words[2], 0x1000u);
    }
    // The motion steps in all four updates, although just two of them fire.
    ASSERT_EQ(step.calls().size(), steps + 4);
    EXPECT_EQ(step.calls().back().words[3], D + 112) << "the motion's frame word";
    game::taskEnd(D);
  }
}

// The wait is a 16-bit count lowered before it is tested. A wait of 1 drops to 0 and ends in one
// move, but 0 drops to 0xFFFF, so the gunship stays in state 0.
TEST_F(EnemiesTest, GunshipWaitOfZeroWraps) {
  const uint32_t P = block();
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  game::ch4GunshipMove(D);
  EXPECT_EQ(guest::read8(D + 104), 0);
  EXPECT_EQ(guest::read16(D + 316 + 4), 0xFFFF);
}

TEST_F(EnemiesTest, HomingGunshipFiresSixteenFramesIntoItsLastMotionThenEveryThirtyTwo) {
  lit(0x8C0ADC68, 0.0f);
  lit(0x8C0ADC6C, 0.0f);
  // A step result of 1 reports each motion as finished at once, so the opening motion takes one
  // frame and the shot times depend on the gunship's own counts.
  direct_double(at::kModelMotionStep).returns(1);
  direct_double(at::kModelMotionFrames);
  direct_double(0x8C08284C); // chargeParticleCreate
  direct_double(at::kEffectFollow);
  direct_double(at::kSoundEffect);
  std::vector<int> shots;
  std::vector<int32_t> angles;
  // The answer below captures the frame number and the gunship by reference. Both are set after
  // the double is installed, and the frame loop must use this same f for the shots to be stamped
  // correctly.
  int f = 0;
  uint32_t D = 0;
  direct_double(at::kHomingBulletFire).answers([&](const CallArgs& args) {
    shots.push_back(f);
    const int32_t angle = static_cast<int32_t>(args.int_words[2]);
    angles.push_back(angle);
    // The flame it fires from (1 turned 0x800 up) is spent: no size, no glow.
    const uint32_t flame = angle == 0x1800 ? 1 : 0;
    EXPECT_EQ(guest::read_float(D + 172 + 4 * flame), 0.0f) << f;
    EXPECT_EQ(guest::read8(D + 168 + flame), 0) << f;
    EXPECT_EQ(guest::read8(D + 110 + flame), 1) << f;
    EXPECT_EQ(args.int_words[1], D + 120 + 12 * (2 + flame)) << f;
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write8(P + 57, 1);
  guest::write8(P + 58, 1);
  guest::write32(P + 16, 0x1000); // heading
  D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  // Both flames start grown and bright: a shot spends the one it leaves from.
  guest::write_float(D + 172, 1.5f);
  guest::write_float(D + 176, 2.5f);
  guest::write8(D + 168, 100);
  guest::write8(D + 169, 100);
  direct_double(0x8C07BB88); // enemyModelDrawMotion
  direct_double(0x8C069160); // spriteAtMatrixDepth
  const testkit::StackCanary canary;
  for (f = 1; f <= 200; ++f)
    frame(true);
  EXPECT_TRUE(canary.intact());
  // Frame 1 ends the wait, 2 plays motion 3 once, 3 starts motion 4 at 240.
  EXPECT_EQ(shots, (std::vector<int>{19, 51, 83, 115}));
  EXPECT_EQ(angles, (std::vector<int32_t>{0x1800, 0x800, 0x1800, 0x800}));
  EXPECT_EQ(guest::read8(D + 118), 0);
}

// A lit flame charges on odd play frames only: its brightness climbs 15 a
// charge to exactly 255 and its size grows a step; an unlit one stays dark.
TEST_F(EnemiesTest, HomingGunshipsLitFlameBrightensFifteenAChargeToFull) {
  lit(0x8C0ADC0C, 0.5f, "flame growth");
  direct_double(at::kModelMotionStep);
  direct_double(at::kModelMotionFrames);
  auto& particles = direct_double(0x8C08284C); // chargeParticleCreate
  double_at(0x8C0ADE98).returns(0);            // its move: stays
  const uint32_t P = block();
  guest::write8(P + 58, 1);
  const uint32_t D = game::ch4Gunship(P);
  ASSERT_NE(D, 0u);
  // Puts the gunship straight into its homing gun state with flame 0 lit, skipping the wait and
  // the opening motion.
  guest::write8(D + 116, 2);
  guest::write8(D + 118, 4);
  guest::write8(D + 108, 1);
  // Seventeen charges reach 17 * 15 = 255. The eighteenth would make 270, which a byte would wrap
  // to 14, so it checks that the brightness holds at full.
  for (int charge = 1; charge <= 18; ++charge) {
    guest::write32(game::core::kPlayFrameCount, 2 * charge);
    game::ch4GunshipUpdate(D, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    // The even frame comes first and must leave the brightness of the charge before: 0 for the
    // first, 15 for the second.
    EXPECT_EQ(guest::read8(D + 168), std::min(15 * (charge - 1), 255)) << "even frame " << charge;
    guest::write32(game::core::kPlayFrameCount, 2 * charge + 1);
    game::ch4GunshipUpdate(D, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(D + 168), std::min(15 * charge, 255)) << charge;
    // Size has no such limit within these charges: it is still growing at the eighteenth, where it
    // is 9.
    EXPECT_EQ(guest::read_float(D + 172), 0.5f * static_cast<float>(charge)) << charge;
  }
  EXPECT_EQ(guest::read8(D + 169), 0);
  EXPECT_EQ(guest::read_float(D + 176), 0.0f);
  // One particle for each odd frame, and none for the even frames or the unlit flame.
  EXPECT_EQ(particles.calls().size(), 18u);
  game::taskEnd(D);
}

// Steps come at frames 1, 9 and 17, alternating a single enemy with a pair. Three steps thus make
// four enemies, and the last step falls in frame 8 * 3 - 7 = 17.
TEST_F(EnemiesTest, StreamReleasesSinglesAndPairsEveryEightFramesForItsSteps) {
  lit(0x8C0AE28C, 5.0f);
  lit(0x8C0AE290, 1.0f);
  lit(0x8C0AE298, 2.0f);
  std::vector<float> xs, ys;
  // Positions are copied in the answer because the enemies of a pair are placed differently and
  // the path's own position is back in use by the next step.
  auto& enemy = direct_double(kStreamEnemy).answers([&](const CallArgs& args) {
    xs.push_back(guest::read_float(args.int_words[0]));
    ys.push_back(guest::read_float(args.int_words[0] + 4));
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write_float(P, 10.0f);
  guest::write_float(P + 4, 20.0f);
  guest::write_float(P + 24, -1.0f);
  guest::write8(P + 63, 3);
  EXPECT_EQ(game::ch4Stream(P), 0u);
  ASSERT_EQ(tasks(3).size(), 1u);
  // The spawner returns 0 rather than its task, so the wave is found through task list 3.
  const uint32_t W = tasks(3)[0];
  const auto at_frames = call_frames(enemy, 17, [](int) {});
  EXPECT_EQ(at_frames, (std::vector<int>{1, 9, 9, 17}));
  // The pair flanks the path, the first to the side its x velocity points.
  EXPECT_EQ(xs, (std::vector<float>{10.0f, 5.0f, 15.0f, 10.0f}));
  EXPECT_EQ(ys, (std::vector<float>{20.0f, 19.0f, 22.0f, 20.0f}));
  // The byte 23 before a task's work area becomes nonzero once the task has ended; the wave tests
  // below poll it too.
  EXPECT_NE(guest::read8(W - 23), 0) << "the wave ends after its 8n - 7 frames";
}

// A stream enemy takes its speed and its push from its block, and turns and
// banks by its sideways speed: the heading falls and the roll rises with it.
TEST_F(EnemiesTest, StreamEnemyTakesItsSpeedAndPushFromItsBlockAndBanksWithThem) {
  lit(0x8C0AE13C, -1000.0f);
  lit(0x8C0AE140, 100.0f);
  lit(0x8C0AE144, 4096.0f);
  const uint32_t P = block();
  // Entry i lands at byte 4 * i, so the speeds 1.5 and -2.5 are at +24 and +28 and the pushes 0.25
  // and -0.125 at +32 and +36.
  const float fields[] = {3.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f, -2.5f, 0.25f, -0.125f, 9.0f};
  for (uint32_t i = 0; i < 11; ++i)
    guest::write_float(P + 4 * i, fields[i]);
  const uint32_t D = game::ch4StreamEnemy(P);
  ASSERT_NE(D, 0u);
  EXPECT_EQ(guest::read32(D + game::enemies::kTreeBehaviour), 0x8C0AE0C8u);
  EXPECT_EQ(guest::read_float(D + 16), 1.5f);
  EXPECT_EQ(guest::read_float(D + 20), -2.5f);
  EXPECT_EQ(guest::read_float(D + 24), 0.0f);
  const uint32_t E = guest::read32(D + game::enemies::kTreeData);
  EXPECT_EQ(guest::read_float(E), 0.25f);
  EXPECT_EQ(guest::read_float(E + 4), -0.125f);
  // The push is added to the speed before the speed moves the enemy, so the first move already
  // covers 1.75 in x, not 1.5.
  EXPECT_EQ(game::ch4StreamEnemyMove(D), 0u);
  EXPECT_EQ(guest::read_float(D + 16), 1.75f);
  EXPECT_EQ(guest::read_float(D + 20), -2.625f);
  EXPECT_EQ(guest::read_float(D + 4), 3.0f + 1.75f);
  EXPECT_EQ(guest::read_float(D + 8), 4.0f - 2.625f);
  // Both angles use the new x speed: 1.75 * 100 = 175, taken from 4096 for the heading and used as
  // it is for the roll.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + 32)), 4096 - 175);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(D + 36)), 175);
}

TEST_F(EnemiesTest, StreamStepCountOfZeroWraps) {
  direct_double(kStreamEnemy);
  const uint32_t P = block();
  game::ch4Stream(P);
  const uint32_t W = tasks(3)[0];
  frames(9);
  EXPECT_EQ(guest::read8(W - 23), 0);
  // Nine frames hold two steps, at frames 1 and 9. The 16-bit count goes from 0 to 0xFFFF to
  // 0xFFFE, so the wave runs on instead of ending.
  EXPECT_EQ(guest::read16(W + 66), 0xFFFE);
}

TEST_F(EnemiesTest, ZigzagLeavesOnlyBelowItsLineAndOutOfView) {
  lit(0x8C0AE710, -50.0f, "zigzag's leaving line");
  lit(0x8C0AE79C, 8.0f, "zigzag's fall per leg");
  lit(0x8C0AE7A0, 2.0f, "zigzag's side run per leg");
  const uint32_t P = block();
  guest::write8(P + 57, 1);
  guest::write8(P + 58, 4);
  {
    // As made: its side, its leg of 4 frames, the fall and side speeds a leg.
    const uint32_t D = game::ch4Zigzag(P);
    ASSERT_NE(D, 0u);
    const uint32_t E = guest::read32(D + game::enemies::kModel4Data);
    EXPECT_EQ(guest::read32(D + game::enemies::kModel4Behaviour), 0x8C0AE598u);
    EXPECT_EQ(guest::read8(E), 1);
    EXPECT_EQ(guest::read8(E + 4), 4);
    EXPECT_EQ(guest::read16(E + 2), 0);
    // Both speeds are a leg's distance divided by its 4 frames: 8 / 4 = 2 for the fall and 2 / 4 =
    // 0.5 to the side.
    EXPECT_EQ(guest::read_float(E + 12), 2.0f);
    EXPECT_EQ(guest::read_float(D + 20), 2.0f);
    EXPECT_EQ(guest::read_float(E + 8), 0.5f);
    EXPECT_EQ(guest::read_float(D + 16), 0.0f);
    EXPECT_EQ(guest::read_float(D + 24), 0.0f);
  }
  struct Case {
    float y;
    uint8_t culled;
    uint32_t gone;
  };
  // The comparison is strict: exactly on the line at -50 a culled zigzag stays. Half a unit lower
  // it goes if culled, and stays if still in view.
  for (const Case c : {Case{-50.0f, 1, 0}, Case{-50.5f, 1, 1}, Case{-50.5f, 0, 0}}) {
    const uint32_t D = game::ch4Zigzag(P);
    ASSERT_NE(D, 0u);
    guest::write_float(D + 8, c.y);
    guest::write8(D, c.culled);
    EXPECT_EQ(game::ch4ZigzagMove(D), c.gone) << c.y << " " << int(c.culled);
  }
}

TEST_F(EnemiesTest, VeererFliesStraightUntilBelowZeroThenVeersAndRollsByItsDrift) {
  lit(0x8C0AE380, -100.0f, "veerer's leaving line");
  lit(0x8C0AE384, 256.0f, "veerer's roll per unit of x speed");
  const uint32_t P = block();
  guest::write_float(P + 4, 2.0f);
  guest::write_float(P + 24, 0.5f);
  guest::write_float(P + 28, -1.0f);
  guest::write_float(P + 32, 0.25f);
  const uint32_t D = game::ch4Veerer(P);
  ASSERT_NE(D, 0u);
  EXPECT_EQ(guest::read32(D + game::enemies::kModel4Behaviour), 0x8C0AE318u);
  EXPECT_EQ(guest::read_float(D + 16), 0.5f);
  EXPECT_EQ(guest::read_float(D + 20), -1.0f);
  EXPECT_EQ(guest::read_float(D + 24), 0.0f);
  EXPECT_EQ(guest::read_float(guest::read32(D + game::enemies::kModel4Data)), 0.25f);
  // Starts the roll from a known 0, since the steps below check its running total.
  guest::write32(D + 36, 0);
  struct Step {
    float x, y, vx;
    int32_t roll;
  };
  // From y 2: two straight steps to 0 (not below), one more to -1, then the
  // drift adds to the x speed and the roll takes 256 per unit of it.
  const Step steps[] = {{0.5f, 1.0f, 0.5f, 0},    {1.0f, 0.0f, 0.5f, 0},      {1.5f, -1.0f, 0.5f, 0},
                        {2.25f, -2.0f, 0.75f, 192}, {3.25f, -3.0f, 1.0f, 448}};
  // The fourth step raises the x speed to 0.75 before moving, giving x 1.5 + 0.75 and roll 0.75 *
  // 256 = 192. The fifth adds 256 more for a speed of 1, making 448: the roll accumulates.
  for (const Step& st : steps) {
    EXPECT_EQ(game::ch4VeererMove(D), 0u);
    EXPECT_EQ(guest::read_float(D + 4), st.x);
    EXPECT_EQ(guest::read_float(D + 8), st.y);
    EXPECT_EQ(guest::read_float(D + 16), st.vx);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(D + 36)), st.roll);
  }
  // Below its leaving line it goes once out of view, not before; above the
  // line it stays out of view.
  guest::write_float(D + 8, -50.0f);
  guest::write8(D, 1);
  EXPECT_EQ(game::ch4VeererMove(D), 0u);
  guest::write_float(D + 8, -101.0f);
  guest::write8(D, 0);
  EXPECT_EQ(game::ch4VeererMove(D), 0u);
  guest::write8(D, 1);
  EXPECT_EQ(game::ch4VeererMove(D), 1u);
}

TEST_F(EnemiesTest, ReverserSwingsToTheOtherSideInSixtyFourFramesThenMeetsScenery) {
  lit(0x8C0AE594, 64.0f);
  lit(0x8C0AE4F4, 1.0f);
  const uint32_t P = block();
  guest::write_float(P, 10.0f);
  guest::write_float(P + 24, 4.0f);
  guest::write_float(P + 28, -1.0f);
  guest::write8(P + 57, 1);
  const uint32_t D = game::ch4Reverser(P);
  ASSERT_NE(D, 0u);
  // The swing follows a cosine around the block's x with the x speed field as its reach, so it
  // starts at 10 + 4 = 14. The first move just ends the wait and leaves it there.
  EXPECT_EQ(guest::read_float(D + 4), 14.0f);
  auto& scenery = direct_double(0x8C079E64).returns(0);
  game::ch4ReverserMove(D, 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(D + 104), 1);
  EXPECT_EQ(guest::read_float(D + 4), 14.0f);
  guest::write8(D, 1); // culled: only the last state looks
  int frames = 0;
  while (guest::read8(D + 104) == 1 && frames < 100) {
    EXPECT_EQ(game::ch4ReverserMove(D, 0.0f, 0.0f), 0u);
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  // Half a turn brings the cosine to about -1, so x ends near 6. The expected value uses the same
  // cosine function so that its rounding matches.
  EXPECT_EQ(guest::read_float(D + 4), 10.0f + 4.0f * game::njCos(0x8000));
  // The y speed climbs by 2/64 a frame, from -1 to +1, which reverses the flight.
  EXPECT_EQ(guest::read_float(D + 20), -1.0f + 64 * (2.0f / 64.0f));
  EXPECT_TRUE(scenery.calls().empty());
  // Back in view, so the removal that follows can be blamed on the scenery hit alone and not on
  // culling.
  guest::write8(D, 0);
  scenery.returns(1);
  auto& explosion = direct_double(0x8C07BE04);
  auto& sound = direct_double(at::kSoundEffect);
  EXPECT_EQ(game::ch4ReverserMove(D, 0.0f, 0.0f), 1u);
  ASSERT_EQ(explosion.calls().size(), 1u);
  EXPECT_EQ(explosion.calls()[0].words[0], 194u);
  EXPECT_EQ(explosion.calls()[0].words[1], D + 4) << "where it stands";
  EXPECT_EQ(explosion.calls()[0].words[2], D + 16) << "with its velocity";
  EXPECT_EQ(explosion.calls()[0].words[3], 0x3FFFu);
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[0], D + 4);
  EXPECT_EQ(sound.calls()[0].words[1], 267u);
}

TEST_F(EnemiesTest, ZigzagPairsLeaveFromFrame302WithShrinkingGaps) {
  lit(0x8C0AE8F8, 3.0f);
  struct Made {
    int frame;
    float x;
    uint8_t polarity, direction, leg;
  };
  std::vector<Made> made;
  int f = 0;
  // Copies the fields at the moment of each call, because the wave shifts its x for the two sides
  // and puts it back afterwards.
  direct_double(kZigzag).answers([&](const CallArgs& args) {
    const uint32_t B = args.int_words[0];
    made.push_back({f, guest::read_float(B), guest::read8(B + 56), guest::read8(B + 57), guest::read8(B + 58)});
    return CallResult{};
  });
  const uint32_t P = block();
  guest::write_float(P, 7.0f);
  game::ch4ZigzagPairs(P);
  const uint32_t W = tasks(3).at(0);
  // Taken before any frame runs, as the polarity that the later pairs are compared with.
  const uint8_t seed = guest::read8(W + 2);
  for (f = 1; f <= 1500 && guest::read8(W - 23) == 0; ++f)
    frame();
  ASSERT_EQ(made.size(), 36u);
  int expected_frame = 302;
  for (uint32_t pair = 0; pair < 18; ++pair) {
    const Made& a = made[2 * pair];
    const Made& b = made[2 * pair + 1];
    EXPECT_EQ(a.frame, expected_frame) << pair;
    EXPECT_EQ(b.frame, expected_frame) << pair;
    EXPECT_EQ(a.x, 4.0f);
    EXPECT_EQ(b.x, 10.0f);
    EXPECT_EQ(a.direction, 0);
    EXPECT_EQ(b.direction, 1);
    // Legs shorten by a frame a pair, from 20 to 10 at the eleventh pair, and stay there.
    const uint8_t leg = static_cast<uint8_t>(pair < 11 ? 20 - pair : 10);
    EXPECT_EQ(a.leg, leg) << pair;
    // Gaps shrink by 3, from 79 down to 55, then hold at 52. The tenth pair leaves at frame 905
    // and the eighteenth at 1321, inside the loop's limit of 1500.
    expected_frame += pair < 9 ? 79 - 3 * static_cast<int>(pair) : 52;
  }
  EXPECT_EQ(made[0].polarity, seed);
  EXPECT_EQ(made[1].polarity, seed);
  // Polarity goes in turns: a pair both of the seed, a mixed pair, then a pair both of the
  // opposite.
  EXPECT_NE(made[2].polarity, made[3].polarity);
  EXPECT_EQ(made[4].polarity, seed ^ 1);
  EXPECT_EQ(made[5].polarity, seed ^ 1);
  EXPECT_EQ(guest::read_float(W + 4), 7.0f) << "the wave's x is put back";
}

// A dasher glides 17 moves, then for 17 more brakes and turns half of what
// is left toward its aim each move, takes the aim, and dashes along it.
TEST_F(EnemiesTest, DasherGlidesThenBrakesTurningHalfwayToItsAimThenDashes) {
  lit(0x8C0AEABC, 0.5f, "dasher's brake");
  lit(0x8C0AEAC0, 0.25f, "dasher's dash acceleration");
  auto& aim = direct_double(testkit::callee::kAimAtPlayer).returns(0x4000);
  const uint32_t P = block();
  guest::write_float(P + 24, 1.0f);
  guest::write_float(P + 28, 2.0f);
  const uint32_t e = game::ch4Dasher(P);
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read32(e + game::enemies::kModel4Behaviour), 0x8C0AE990u);
  EXPECT_EQ(guest::read_float(e + 16), 1.0f);
  EXPECT_EQ(guest::read_float(e + 20), 2.0f);
  EXPECT_EQ(guest::read_float(e + 24), 0.0f);
  guest::write32(e + 32, 0);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(game::ch4DasherMove(e), 0u);
  EXPECT_EQ(guest::read8(e + 104), 1);
  EXPECT_EQ(guest::read_float(e + 4), 17.0f);
  EXPECT_TRUE(aim.calls().empty());
  game::ch4DasherMove(e);
  // Half of the way from 0 to the aim 0x4000; the speed is halved in the same move.
  EXPECT_EQ(guest::read32(e + 32), 0x2000u) << "half way to its aim";
  EXPECT_EQ(guest::read_float(e + 16), 0.5f);
  EXPECT_EQ(guest::read_float(e + 20), 1.0f);
  ASSERT_EQ(aim.calls().size(), 1u);
  EXPECT_EQ(aim.calls()[0].words[0], 2u);
  EXPECT_EQ(aim.calls()[0].words[1], e + 4);
  for (int i = 0; i < 17; ++i)
    game::ch4DasherMove(e);
  EXPECT_EQ(guest::read8(e + 104), 2);
  // Halving alone would only close in on the aim, so the heading equals it exactly because it is
  // set at the end of braking.
  EXPECT_EQ(guest::read32(e + 32), 0x4000u);
  EXPECT_EQ(guest::read8(e + game::enemies::kModel4Motion), 2);
  for (const auto& c : aim.calls())
    EXPECT_EQ(c.words[0], 2u);
  guest::write8(e, 0);
  game::ch4DasherMove(e);
  game::vectorFromAngle(0.25f, 0x4000, gptr<float>(kScratch + 0x800));
  // The new speed is exactly one acceleration step along the aim. Nothing of the braked glide
  // speed is carried into the dash.
  EXPECT_EQ(guest::read_float(e + 16), guest::read_float(kScratch + 0x800));
  EXPECT_EQ(guest::read_float(e + 20), guest::read_float(kScratch + 0x804));
}

// A dasher placed by its block's facing: from the far side of the circle
// (facing less half a turn), its y squeezed, flying along that angle; one
// marked for harder play is not made on the easiest.
TEST_F(EnemiesTest, DasherAtStandsOppositeItsFacingAndFliesThatWay) {
  lit(0x8C0AEB84, 10.0f, "dasher's distance");
  lit(0x8C0AEB8C, 2.0f, "dasher's speed");
  lit(0x8C0AEB90, 0.5f, "dasher's y squeeze");
  auto& dasher = direct_double(kDasher);
  const uint32_t B = block();
  guest::write32(B + 16, 0x3000);
  // The block is filled in place before the dasher is made from it, so the results can be read
  // back from B.
  game::ch4DasherAt(B);
  ASSERT_EQ(dasher.calls().size(), 1u);
  const uint32_t v = kScratch + 0x800;
  // The angle is 0x3000 - 0x8000. The squeeze applies to the y position but not to the y speed
  // checked further down.
  game::vectorFromAngle(10.0f, 0x3000 - 0x8000, gptr<float>(v));
  EXPECT_EQ(guest::read_float(B), guest::read_float(v));
  EXPECT_EQ(guest::read_float(B + 4), guest::read_float(v + 4) * 0.5f);
  game::vectorFromAngle(2.0f, 0x3000 - 0x8000, gptr<float>(v));
  EXPECT_EQ(guest::read_float(B + 24), guest::read_float(v));
  EXPECT_EQ(guest::read_float(B + 28), guest::read_float(v + 4));
  guest::write8(game::core::kDifficulty, 0);
  guest::write8(B + 63, 1);
  game::ch4DasherAt(B);
  // Still one call: on difficulty 0 the mark at +63 stops the second dasher from being made.
  EXPECT_EQ(dasher.calls().size(), 1u);
}

TEST_F(EnemiesTest, DasherRingLaunchesSixtyThreeInGroupsOfThree) {
  lit(0x8C0AECCC, 100.0f);
  lit(0x8C0AECD4, 1.0f);
  lit(0x8C0AECD8, 0.5f);
  struct Made {
    int frame;
    uint8_t polarity;
    int32_t facing;
    float x, y, vx, vy;
  };
  std::vector<Made> made;
  int f = 0;
  direct_double(kDasher).answers([&](const CallArgs& args) {
    const uint32_t B = args.int_words[0];
    made.push_back({f, guest::read8(B + 56), static_cast<int32_t>(guest::read32(B + 16)), guest::read_float(B),
                    guest::read_float(B + 4), guest::read_float(B + 24), guest::read_float(B + 28)});
    return CallResult{};
  });
  const uint32_t P = block();
  game::ch4DasherRing(P);
  const uint32_t R = tasks(3).at(0);
  const testkit::StackCanary canary;
  for (f = 1; f <= 2000 && guest::read8(R - 23) == 0; ++f)
    frame();
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(made.size(), 63u);
  int expected = 202;
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(made[i].frame, expected) << i;
    // Polarity changes with each group: launches 0 to 2 have 0, 3 to 5 have 1, and so on.
    EXPECT_EQ(made[i].polarity, (i % 6) > 2 ? 1 : 0) << i;
    // The launch angle falls by 0x1200 a launch and is compared as a signed 32-bit value, so it
    // runs below zero without being wrapped to a single turn. The facing is half a turn from it.
    EXPECT_EQ(made[i].facing, 0x2800 - 0x1200 * i + 0x8000) << i;
    // Placed on the ring's circle at the launch angle (its y scaled), flying
    // along it.
    const uint32_t v = kScratch + 0x800;
    game::vectorFromAngle(100.0f, 0x2800 - 0x1200 * i, gptr<float>(v));
    EXPECT_EQ(made[i].x, guest::read_float(v)) << i;
    EXPECT_EQ(made[i].y, guest::read_float(v + 4) * 0.5f) << i;
    game::vectorFromAngle(1.0f, 0x2800 - 0x1200 * i, gptr<float>(v));
    EXPECT_EQ(made[i].vx, guest::read_float(v)) << i;
    EXPECT_EQ(made[i].vy, guest::read_float(v + 4)) << i;
    // Launches in a group are 9 frames apart and groups 25 apart: 202, 211, 220, then 245. The
    // last falls at 202 + 42 * 9 + 20 * 25 = 1080.
    expected += (i + 1) % 3 == 0 ? 25 : 9;
  }
  // The loop raises f once more after the frame that ended the ring, hence f - 1.
  EXPECT_EQ(f - 1, made.back().frame) << "the 63rd launch ends the ring in its update";
}

} // namespace
} // namespace ch4test
