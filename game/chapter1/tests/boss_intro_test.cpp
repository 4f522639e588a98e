// The introduction: its creation, the camera held on its path until the
// release, the phases with and without demonstration play, the hand-over,
// the glows, the vibration record and the centre glow's sprites.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;
namespace S = game::stage;
namespace P = game::player;

// Runs the introduction with its sound, camera release, eases and sprites doubled, while the path
// functions and the random numbers stay real. Tests that depend on a draw therefore install their
// own double for it.
class BossIntro : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    for (const uint32_t a : {at::kSoundPlay, at::kSequencePlay, at::kSequenceSetSpeed, at::kVibrationStart,
                             at::kEaseFloat, at::kCameraTargetRelease, at::kStageUnlock, at::kFadeTo, at::kFogColorSet,
                             at::kFogTableSet, at::kLightsMix, at::kLightAdd, at::kChargeParticleCreate,
                             at::kSpriteDraw, at::kSpriteDraw3D, at::kSpriteAtMatrixDepth, at::kPointsAngles})
      direct_double(a);
    direct_double(kCh1Flare1);
    // The camera path: three points along x, linear.
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t p = 0x8C0DA6A8 + 32 * i;
      image->u32(p, i == 2 ? 0x80 : 0, "path point flags");
      image->f32(p + 4, 50.0f * static_cast<float>(i), "path point x");
      // Channel 0 is x, set above, and channel 2 is z. At distance 0 the camera is therefore at
      // (0, 0, -100), which the creation test checks.
      for (uint32_t c = 1; c < 7; ++c)
        image->f32(p + 4 + 4 * c, c == 2 ? -100.0f : 0.0f, "path point channel");
    }
    // Several of these come back as expected values: 40, 2 and 1.5 in the task record, 5, 0.25 and
    // -70 in the hand-over. Changing one here means changing the matching test.
    lits({{0x8C0953E4, 1.0f},   {0x8C0953F0, 0.5f},   {0x8C0953F8, 40.0f}, {0x8C0953FC, 2.0f},   {0x8C095400, 1.5f},
          {0x8C0943FC, 10.0f},  {0x8C094404, 20.0f},  {0x8C09440C, 0.5f},  {0x8C094410, 0.75f},  {0x8C094418, 0.125f},
          {0x8C094550, -20.0f}, {0x8C094554, -60.0f}, {0x8C094644, 30.0f}, {0x8C094660, -30.0f}, {0x8C09466C, 30.0f},
          {0x8C094668, -40.0f}, {0x8C094238, 2.0f},   {0x8C09423C, 1.0f},  {0x8C094308, 5.0f},   {0x8C094310, 0.25f},
          {0x8C094320, -70.0f}});
    words(0x8C094118, {0, 0, 0});
    // One bit a player: bit 0 for player 0, bit 1 for player 1, so 3 means both have joined.
    guest::write8(S::kJoinedPlayers, 3);
  }
  // The introduction task that ch1IntroCreate made, 0 for none.
  uint32_t create() {
    // Looks only at tasks added to list 5 by this call, so an introduction made earlier in the
    // same test isn't returned again. The task is recognised by its update entry, in the header
    // that begins 24 bytes before the data.
    const size_t before = tasks(5).size();
    game::ch1IntroCreate();
    const std::vector<uint32_t> after = tasks(5);
    for (size_t i = before; i < after.size(); ++i)
      if (u32(after[i] - 24 + game::core::kTaskUpdate) == kCh1IntroUpdate)
        return after[i];
    return 0;
  }
  void run(uint32_t d, int n = 1) {
    for (int i = 0; i < n; ++i)
      game::ch1IntroUpdate(d);
  }
  // Runs past the start delay and phase 0.
  void to_phase_1(uint32_t d) {
    // The start delay takes 60 frames. How long phase 0 then lasts is left to the code, so tests
    // that use this don't depend on its length.
    run(d, 60);
    while (u8(d + kIntroPhase) == 0)
      run(d);
  }
};

TEST_F(BossIntro, CreationStartsTheCameraOnThePathAndTheTitleSprites) {
  game::ch1Bg00Create();
  const uint32_t bg00 = tasks(0).back();
  // Any value but 0 would do: it makes the reset by the creation visible.
  guest::write8(kCamera, 7);
  const uint32_t d = create();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(u8(kCamera), 0);
  EXPECT_EQ(u32(d - 24 + 12), kCh1IntroDestroy);
  EXPECT_EQ(u8(d + kIntroStartDelay), 60);
  EXPECT_EQ(f32(d + kIntroPathStep), 1.0f);
  EXPECT_EQ(u8(d + kIntroByte116), 120);
  EXPECT_EQ(f32(d + kIntroWord120), 0.5f);
  EXPECT_EQ(f32(d + kIntroWord252), 1.5f);
  EXPECT_EQ(f32(d + kIntroCameraPosition), 0.0f);
  EXPECT_EQ(f32(d + kIntroCameraPosition + 8), -100.0f);
  EXPECT_EQ(u32(kCamera + P::kCameraBlendTarget), d + kIntroCameraTarget);
  // The record at the offsets of its layout.
  EXPECT_EQ(u32(kCamera + P::kCameraBlendTarget), d + 20);
  EXPECT_NE(u32(d + 16), 0u) << "the path";
  expect_fields(d, {{0, 1, 0},
                    {2, 2, 0},
                    {4, 4, 0},
                    {8, 4, bits(0.0f)},
                    {12, 4, bits(1.0f)},
                    {44, 4, bits(-100.0f)},
                    {52, 1, 60},
                    {67, 1, 0},
                    {104, 1, 0},
                    {105, 1, 0},
                    {108, 4, 0},
                    {112, 4, 0},
                    {116, 1, 120},
                    {120, 4, bits(0.5f)},
                    {232, 1, 0},
                    {240, 1, 0},
                    {244, 4, bits(40.0f)},
                    {248, 4, bits(2.0f)},
                    {252, 4, bits(1.5f)},
                    {320, 1, 0},
                    {324, 4, 0}});
  // njGetMatrix copies the current matrix, 16 floats in 64 bytes, to scratch memory; the record
  // must hold the same bits.
  const uint32_t unit = 0x8C350000;
  game::njGetMatrix(gptr<float>(unit));
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(u32(d + kIntroStartMatrix + i), u32(unit + i));
  EXPECT_EQ(u32(bg00), 1u);
  EXPECT_EQ(calls(at::kSoundPlay).back().words[1], 265u);
  // No task: background 00's flag and the title sprites still come.
  guest::write32(bg00, 0);
  // Allocations fail from here on. The flag was cleared just before, so finding it at 1 again
  // proves that the second call set it, and the sound count of 2 is one for each creation.
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  EXPECT_EQ(create(), 0u);
  EXPECT_EQ(u32(bg00), 1u);
  EXPECT_EQ(calls(at::kSoundPlay).size(), 2u);
}

// Frames are counted by hand: 60 of delay, one that starts the fade, then 120 of charging, the
// last of which releases the ring.
TEST_F(BossIntro, TheStagingFadesInOverTwoSecondsThenReleasesAGrowingRing) {
  const uint32_t d = create();
  ASSERT_NE(d, 0u);
  run(d, 61);
  ASSERT_EQ(calls(at::kFadeTo).size(), 1u);
  const auto fade = calls(at::kFadeTo)[0];
  EXPECT_EQ(std::vector<uint32_t>(fade.words, fade.words + 4), (std::vector<uint32_t>{0, 0, 0, 0}));
  // The fifth integer argument goes on the stack, after four in registers: here the fade's 120
  // frames.
  EXPECT_EQ(fade.args.stack_words[0], 120u);
  EXPECT_EQ(u8(d + kIntroStep), 1);
  int charge = 0;
  // The limit of 119 stops one frame before the release, so that the random double below is in
  // place for it. An early release leaves charge short of 120 and fails the count further down.
  while (u8(d + kIntroStep) == 1 && charge < 119) {
    EXPECT_EQ(u8(d + kIntroRingOn), 0);
    run(d);
    ++charge;
  }
  // The release makes eight glows spread over its two words: (spread x r, spread x r, start).
  {
    testkit::DispatchDouble real(testkit::callee::kRandomFloat);
    real.direct().answers([](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(0.5f);
      return r;
    });
    // Unequal, non-zero words make sure that a glow built from the wrong word, or left at zero,
    // can't pass.
    ASSERT_NE(f32(d + kIntroWord248), f32(d + kIntroWord244));
    ASSERT_NE(f32(d + kIntroWord248), 0.0f);
    const size_t before = tasks(0).size();
    run(d);
    ++charge;
    const std::vector<uint32_t> glows = tasks(0);
    ASSERT_EQ(glows.size() - before, 8u);
    for (size_t k = before; k < glows.size(); ++k) {
      EXPECT_EQ(f32(glows[k] + kGlowPoint), 0.5f * f32(d + kIntroWord248));
      EXPECT_EQ(f32(glows[k] + kGlowPoint + 4), 0.5f * f32(d + kIntroWord248));
      EXPECT_EQ(f32(glows[k] + kGlowPoint + 8), f32(d + kIntroWord244));
    }
  }
  EXPECT_EQ(charge, 120);
  EXPECT_EQ(u8(d + kIntroStep), 2);
  EXPECT_EQ(u8(d + kIntroRingOn), 1);
  EXPECT_EQ(f32(d + kIntroRingScale), 1.0f);
  EXPECT_EQ(u8(d + kIntroGlowAlpha), 240);
  // One more frame adds 0.25 to the scale, 1.0 to 1.25, and takes 4 from the alpha, 240 to 236.
  run(d);
  EXPECT_EQ(u8(d + kIntroRingOn), 1);
  EXPECT_EQ(f32(d + kIntroRingScale), 1.25f);
  EXPECT_EQ(u8(d + kIntroGlowAlpha), 236);
}

// Recomputes the path's point from the record's own distance after each frame, so the comparison
// doesn't depend on how fast the camera travels.
TEST_F(BossIntro, TheCameraTargetIsThePathsPointUntilTheRelease) {
  const uint32_t d = create();
  const uint32_t scratch = 0x8C350000;
  bool released = false;
  for (int frame = 0; frame < 200 && u8(d + kIntroPhase) < 3; ++frame) {
    run(d);
    if (u8(d + kIntroPhase) >= 2) {
      released = true;
      break;
    }
    // Scratch mirrors the 28 bytes of the record's camera target: integers at 0 and 12, the
    // position floats at 16. Comparing them as words checks the exact bits.
    game::pathAt(gptr<uint32_t>(u32(d + kIntroPath)), gptr<float>(scratch + 16), gptr<int32_t>(scratch),
                 gptr<int32_t>(scratch + 12), f32(d + kIntroPathDistance));
    for (uint32_t i = 0; i < 28; i += 4)
      ASSERT_EQ(u32(d + kIntroCameraTarget + i), u32(scratch + i)) << "frame " << frame << " byte " << i;
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(calls(at::kCameraTargetRelease).size(), 1u);
  // Held while the delay runs: 60 frames at distance 0.
  EXPECT_EQ(calls(at::kSoundPlay).back().words[1], 16u);
}

TEST_F(BossIntro, DemonstrationPlaySkipsOnlyTheMusicAndTheVibrations) {
  for (const uint8_t demo : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(demo));
    guest::write8(game::core::kDemoFlag, demo);
    const uint32_t d = create();
    to_phase_1(d);
    // The doubles keep counting over both passes, so the totals are noted after phase 0 and the
    // checks use what phase 1 adds.
    const size_t music = calls(at::kSequencePlay).size(), shakes = calls(at::kVibrationStart).size();
    const size_t eases = calls(at::kEaseFloat).size(), releases = calls(at::kCameraTargetRelease).size();
    while (u8(d + kIntroPhase) == 1)
      run(d);
    EXPECT_EQ(calls(at::kSequencePlay).size() - music, demo != 0 ? 0u : 1u);
    // A total, not a difference: the first pass, without demonstration play, sets the speed once,
    // and a count still at 1 after the second shows that the demonstration pass doesn't.
    EXPECT_EQ(calls(at::kSequenceSetSpeed).size(), 1u);
    EXPECT_EQ(calls(at::kVibrationStart).size() - shakes, demo != 0 ? 0u : 2u);
    EXPECT_EQ(calls(at::kEaseFloat).size() - eases, 4u);
    EXPECT_EQ(calls(at::kCameraTargetRelease).size() - releases, 1u);
  }
  const auto speed = calls(at::kSequenceSetSpeed)[0];
  // Only the low 16 bits are compared; as a signed halfword 65400 is -136.
  EXPECT_EQ(speed.words[1] & 0xFFFF, 65400u);
}

TEST_F(BossIntro, OnlyTheJoinedShipsAreEasedAndTheStageWaitsForTheCamera) {
  guest::write8(S::kJoinedPlayers, 2);
  const uint32_t d = create();
  to_phase_1(d);
  // Read as signed, so 0xFF is -1: the value for the player who hasn't joined, against 1 for the
  // one who has.
  EXPECT_EQ(static_cast<int8_t>(u8(d + kIntroPlayerFlag)), -1);
  EXPECT_EQ(u8(d + kIntroPlayer1Flag), 1);
  // Phase 0 eased player 1's ship only.
  auto eased = calls(at::kEaseFloat);
  ASSERT_EQ(eased.size(), 2u);
  EXPECT_EQ(eased[0].words[2], kShips[1] + P::kPosition);
  EXPECT_EQ(eased[1].words[2], kShips[1] + P::kPosition + 4);
  while (u8(d + kIntroPhase) == 1)
    run(d);
  eased = calls(at::kEaseFloat);
  ASSERT_EQ(eased.size(), 4u);
  EXPECT_EQ(eased[2].words[2], kShips[1] + P::kPosition);
  EXPECT_EQ(float_arg(eased[2], 0), 30.0f);
  EXPECT_EQ(eased[2].words[3], 180u);
  // While the camera's ease is busy, phase 2 waits: ten frames change nothing and the stage stays
  // locked. Clearing the byte lets the very next frame unlock it and enter phase 3.
  guest::write8(kCamera + P::kCameraEaseBusy, 1);
  run(d, 10);
  EXPECT_EQ(u8(d + kIntroPhase), 2);
  EXPECT_TRUE(calls(at::kStageUnlock).empty());
  guest::write8(kCamera + P::kCameraEaseBusy, 0);
  run(d);
  EXPECT_EQ(calls(at::kStageUnlock).size(), 1u);
  EXPECT_EQ(u8(d + kIntroPhase), 3);
  // Phase 3 lasts 500 frames. A non-zero countdown in the header marks the task as ending, so it
  // must still be 0 after 499.
  run(d, 499);
  EXPECT_EQ(u8(d - 24 + game::core::kTaskCountdown), 0);
  run(d);
  EXPECT_EQ(u8(d - 24 + game::core::kTaskCountdown), 1);
}

TEST_F(BossIntro, TheHandOverSetsTheScrollTheCameraAndTheJoinedShips) {
  direct_double(at::kPlayerTurnEffect);
  // The pass with nobody joined shows that scroll, camera and hold mask don't depend on the
  // players, while both ships keep their flags of 0x27.
  for (const uint8_t joined : {0, 1}) {
    guest::write8(S::kJoinedPlayers, joined);
    guest::write8(S::kPlayerHoldMask, 3);
    guest::write8(kCamera, 0);
    // The ships' flags as their creation in the opening leaves them (hidden,
    // no steering, no buttons) with the field shrinking: the hand-over gives
    // a joined ship to play, drawn again.
    for (const uint32_t s : kShips)
      guest::write8(s + P::kFlags, 0x27);
    game::ch1IntroEnd();
    EXPECT_EQ(f32(S::kScrollPosition), 5.0f);
    EXPECT_EQ(f32(S::kScrollSpeed), 0.25f);
    EXPECT_EQ(f32(S::kScrollTargetSpeed), 0.25f);
    EXPECT_EQ(u8(kCamera), 1);
    EXPECT_EQ(u8(S::kPlayerHoldMask), 0);
    EXPECT_EQ(u8(kShips[0] + P::kFlags), joined != 0 ? 0 : 0x27);
    EXPECT_EQ(u8(kShips[1] + P::kFlags), 0x27);
  }
  EXPECT_EQ(f32(kShips[0] + P::kPosition + 4), -70.0f);
  EXPECT_EQ(calls(at::kPlayerTurnEffect).size(), 1u);
}

TEST_F(BossIntro, WithoutACameraOrAJoinedShipsRecordNothingIsWrittenThroughNull) {
  // The write trap fails the test on a store into the boot ROM at 0.
  direct_double(at::kPlayerTurnEffect);
  // With both players joined but player 0's record pointer null, player 1 alone is handed over.
  // The hold mask must still be cleared.
  guest::write32(P::kCurrentCamera, 0);
  guest::write32(P::kPlayers, 0);
  guest::write8(S::kJoinedPlayers, 3);
  EXPECT_NE(create(), 0u);
  game::ch1IntroEnd();
  EXPECT_EQ(calls(at::kPlayerTurnEffect).size(), 1u) << "player 1 only";
  EXPECT_EQ(u8(S::kPlayerHoldMask), 0);
}

TEST_F(BossIntro, GlowsSinkUntilBelowZeroAndTheVibrationRecordIsTwelveBytes) {
  // A draw of 1.0 gives speed 1.0 x 2 - 1 = 1, so the glow rises. A draw of 0.25 gives -0.5, which
  // over 30 updates is enough to take the start value of 10 below 0 (10 - 15 = -5) and end it.
  const struct {
    float draw;
    bool ends;
  } cases[] = {{1.0f, false}, {0.25f, true}};
  for (const auto& c : cases) {
    // speed = random x 2 - 1, the random float forced.
    testkit::DispatchDouble real(0x8C06D394);
    real.direct().answers([&](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(c.draw);
      return r;
    });
    game::ch1IntroGlow(200, 10.0f, 4.0f);
    const uint32_t g = tasks(0).back();
    EXPECT_EQ(u8(g + kGlowAlpha), 200);
    EXPECT_EQ(f32(g + kGlowPoint), 4.0f * c.draw);
    expect_fields(g, {{0, 1, 200},
                      {4, 4, bits(4.0f * c.draw)},
                      {8, 4, bits(4.0f * c.draw)},
                      {12, 4, bits(10.0f)},
                      {16, 4, bits(c.draw * 2.0f - 1.0f)}});
    for (int i = 0; i < 30; ++i)
      game::ch1IntroGlowUpdate(g);
    EXPECT_EQ(u8(g - 24 + game::core::kTaskCountdown) != 0, c.ends);
  }
  std::vector<uint8_t> record;
  // The bytes are copied while the call is running, since the pointer is only sure to name the
  // record for that long.
  direct_double(at::kVibrationStart).answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 12; ++i)
      record.push_back(u8(a.int_words[1] + i));
    EXPECT_EQ(a.int_words[2], 12u);
    return CallResult{};
  });
  guest::write32(kFbrMainSysTbl - 12 + 8, 0xFFFFFFFF);
  game::ch1IntroVibrate(1);
  EXPECT_EQ(record, (std::vector<uint8_t>{1, 0x81, 6, 30, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BossIntro, TheCentreGlowDrawsItsBaseSpritesAlsoWithoutASize) {
  lits({{0x8C095274, 10.0f},
        {0x8C095280, 1.0f},
        {0x8C09528C, 4.0f},
        {0x8C095294, 0.0f},
        {0x8C09529C, 1.0f},
        {0x8C0952A0, 2.0f}});
  const uint32_t d = create();
  // Without a glow size the 3D sprite is left out, but three sprites are still drawn at the
  // matrix, and a fourth when the ring is on.
  for (const bool ring : {false, true}) {
    const size_t at_depth = calls(at::kSpriteAtMatrixDepth).size();
    guest::write8(d + kIntroRingOn, ring ? 1 : 0);
    game::ch1IntroDraw(d);
    EXPECT_TRUE(calls(at::kSpriteDraw3D).empty());
    EXPECT_EQ(calls(at::kSpriteAtMatrixDepth).size() - at_depth, ring ? 4u : 3u);
  }
  guest::write_float(d + kIntroGlowSize, 1.0f);
  game::ch1IntroDraw(d);
  EXPECT_EQ(calls(at::kSpriteDraw3D).size(), 1u);
  // The flickering core: its size 1.0 x the random + 2.0.
  testkit::DispatchDouble real(testkit::callee::kRandomFloat);
  real.direct().answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(0.5f);
    return r;
  });
  std::vector<float> core;
  // The plain double is released first so that one with an answer can take over the same entry.
  release(at::kSpriteAtMatrixDepth);
  direct_double(at::kSpriteAtMatrixDepth).answers([&](const CallArgs& a) {
    // Keeps the width and height of sprite 0x10800 alone. With the draw forced to 0.5 both are 1.0
    // x 0.5 + 2.0 = 2.5, and a list of just two values means that the core is drawn once.
    if (a.int_words[1] == 0x10800) {
      core.push_back(f32(a.int_words[2]));
      core.push_back(f32(a.int_words[2] + 4));
    }
    return CallResult{};
  });
  game::ch1IntroDraw(d);
  EXPECT_EQ(core, (std::vector<float>{2.5f, 2.5f}));
}

} // namespace
