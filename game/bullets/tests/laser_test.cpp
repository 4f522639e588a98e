// Enemy lasers and their fronts on the real task lists: the charge, the first
// front, the beam built by the fronts, scenery stops with the trim, absorbed
// fronts fitted to the ship, the end summary of the draw, the ending, and the
// bounded search of the beam's length to a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "runtime/cpu.h"
#include "testkit/callees.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
using Word = raw_word<unsigned int, float>;

constexpr uint32_t kPlayerPushSet = testkit::callee::kPlayerPushSet;
constexpr uint32_t kEffectFollow = testkit::callee::kEffectFollow, kEffectParticles = game::player::callee::kEffectParticles,
                   kChargeParticleCreate = testkit::callee::kChargeParticleCreate,
                   kShockRingFire = testkit::callee::kShockRingFire;
// The drawing calls of the laser's draw.
constexpr uint32_t kDrawCalls[] = {0x8C030DDC, 0x8C030E24, 0x8C030548, 0x8C02F870, 0x8C02F8B2,
                                   0x8C02FC14, 0x8C0101EC, 0x8C068E38, 0x8C068ECC};
// These three are also entries of kDrawCalls, and that is what gives them doubles. A call named
// here for counting must be in that list too, because calls_of looks its double up with at(),
// which throws for an unknown key.
constexpr uint32_t kSetData = 0x8C030E24, kLineStart = 0x8C02F870, kLineStrip = 0x8C02FC14;
// The owner's record: the emitter's position, angle and stop byte.
constexpr uint32_t kEmitterPosition = 0, kEmitterAngle = 12, kEmitterStop = 16;

// The shared state is one emitter, a task on list 3 whose record the laser refers to, and a
// recording double for each effect and drawing call. Tests steer the laser by writing into the
// emitter's record or the laser's own, run it through play() or by a direct update or draw, then
// read guest memory and the recorded calls. The addresses passed around are those of a task's
// data, which starts 24 bytes after its header.
class Laser : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    for (const uint32_t a : {kPlayerPushSet, kEffectFollow, kEffectParticles, kChargeParticleCreate, kShockRingFire})
      (doubles[a] = std::make_unique<testkit::DispatchDouble>(a))->direct();
    for (const uint32_t a : kDrawCalls)
      (doubles[a] = std::make_unique<testkit::DispatchDouble>(a))->direct();
    // The fronts' bounds, the beam's factors, the spark's screen bounds.
    // clang-format off
    for (const auto& [a, v] : std::initializer_list<std::pair<uint32_t, float>>{
             {0x8C07E6CC, -1000.0f}, {0x8C07E6D0, 1000.0f}, {0x8C07E6D4, -1000.0f}, {0x8C07E6D8, 1000.0f},
             {0x8C07E6E4, 0.5f},     {0x8C07F368, 1.0f},    {0x8C07F384, 0.5f},     {0x8C07F388, 0.125f},
             {0x8C07F3B0, 0.25f},    {0x8C07F430, 0.25f},   {0x8C07F03C, -1000.0f}, {0x8C07F040, 1000.0f},
             {0x8C07F044, -1000.0f}, {0x8C07F048, 1000.0f}, {0x8C07E8B8, 16.0f},    {0x8C07E8BC, 0.5f},
             {0x8C07E8C0, 0.125f},   {0x8C07F5CC, -1.0f}})
      literal(a, v);
    // clang-format on
    owner = game::taskCreate(0, 0, 32, 3);
    // The record fits the 32 bytes asked for: twelve for the position, four for the angle and the
    // stop byte at 16. A test therefore begins with an emitter at the origin, at angle 0 and not
    // stopped.
    game::bullets::put3(owner + kEmitterPosition, 0.0f, 0.0f, 0.0f);
    guest::write32(owner + kEmitterAngle, 0);
    guest::write8(owner + kEmitterStop, 0);
  }
  // The laser gets addresses inside the emitter's record, not values, so a test can turn or stop
  // it later by writing there. The result is the first live laser on list 4, so a second laser is
  // found this way once the earlier one has ended.
  uint32_t fire(uint8_t kind) {
    game::enemyLaserFire(kind, Word(owner), Word(owner + kEmitterPosition), Word(owner + kEmitterAngle),
                         Word(owner + kEmitterStop));
    return first_of(entry::kEnemyLaserUpdate);
  }
  // A list head takes 8 bytes, hence 8 * 4 for list 4. A task with a non-zero countdown is already
  // ending and is passed over. The result is the task's data address, or 0 when nothing matches.
  uint32_t first_of(uint32_t update) {
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == update && guest::read8(t + game::core::kTaskCountdown) == 0)
        return t + 24;
    return 0;
  }
  // Keeps the matches in list order, which the tests take as the order of creation: front() is the
  // oldest and farthest front, back() the newest.
  std::vector<uint32_t> fronts() {
    std::vector<uint32_t> out;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == entry::kLaserFrontUpdate &&
          guest::read8(t + game::core::kTaskCountdown) == 0)
        out.push_back(t + 24);
    return out;
  }
  // A play frame of list 4, with the play-frame counter raised after the draws.
  void play() {
    frame();
    // The effects at the beam's end depend on this counter, as the end-point test shows with the
    // values 1 and 0.
    guest::write32(game::core::kPlayFrameCount, guest::read32(game::core::kPlayFrameCount) + 1);
  }
  // Runs the charge of a 60-frame laser through to its first firing frame.
  void charge() {
    // The charge takes 62 updates: after 61 there is still no front, and the 62nd switches to
    // firing and makes the first. A test that calls this starts with one front already on the
    // list.
    for (int i = 0; i < 62; ++i)
      play();
  }
  // Ending a task marks its countdown and leaves the block readable, so this can be asked right
  // after a direct update, before the list runs again.
  bool ended(uint32_t data) { return guest::read8(data - 24 + game::core::kTaskCountdown) != 0; }
  const std::vector<testkit::DispatchDouble::Call>& calls_of(uint32_t a) { return doubles.at(a)->calls(); }

  std::map<uint32_t, std::unique_ptr<testkit::DispatchDouble>> doubles;
  uint32_t owner = 0;
};

TEST_F(Laser, CreationFillsTheRecordAndTheStripPositions) {
  // The thin laser takes its width from this literal. A quarter is exact in binary, so the
  // positions below can be compared for equality.
  literal(0x8C07F61C, 0.25f);
  game::enemyLaserFireThin(0x22, Word(owner), Word(owner + kEmitterPosition), Word(owner + kEmitterAngle),
                           Word(owner + kEmitterStop));
  const uint32_t L = first_of(entry::kEnemyLaserUpdate);
  ASSERT_NE(L, 0u);
  EXPECT_EQ(guest::read32(L - 24 + game::core::kTaskDraw), entry::kEnemyLaserDraw);
  EXPECT_EQ(guest::read8(L + kLaserKind), 0x22);
  EXPECT_EQ(guest::read8(L + kLaserChargeTime), 60);
  EXPECT_EQ(guest::read8(L + kLaserAbsorbPlayer), 255);
  EXPECT_EQ(guest::read32(L + kLaserOwnerTask), owner);
  EXPECT_EQ(guest::read32(L + kLaserAngleRef), owner + kEmitterAngle);
  EXPECT_EQ(f(L + kLaserWidth), 0.25f);
  // The eight vertices make four pairs, at minus the width, the centre, plus the width and the
  // centre again. Within a pair the even index has y 0 and the odd one y 1, so vertex 5 is at
  // (0.25, 1). Indices 0, 1, 4 and 5 are the outer edges, which the white core later draws without
  // alpha.
  const float xs[8] = {-0.25f, -0.25f, 0.0f, 0.0f, 0.25f, 0.25f, 0.0f, 0.0f};
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(f(L + kLaserVertices + 24 * i), xs[i]) << i;
    EXPECT_EQ(f(L + kLaserVertices + 24 * i + 4), (i & 1) != 0 ? 1.0f : 0.0f) << i;
  }
}

TEST_F(Laser, ChargesSixtyFramesThenFiresItsFirstFrontOnThe62ndUpdate) {
  const uint32_t L = fire(0x22);
  play();
  EXPECT_TRUE(calls_of(kChargeParticleCreate).empty()) << "no particles on the first update";
  play();
  ASSERT_EQ(calls_of(kChargeParticleCreate).size(), 2u);
  // This refers into the recorded calls, so its checks come before the loop below records more and
  // may move them.
  const auto& c = calls_of(kChargeParticleCreate).back().args;
  EXPECT_EQ(c.int_words[0], 3u) << "(kind & 2) | 1";
  EXPECT_EQ(c.int_words[1], L);
  EXPECT_EQ(c.int_words[2], L + kLaserFired);
  EXPECT_EQ(c.int_words[3], L + kLaserBeamMatrix);
  for (int update = 3; update <= 61; ++update)
    play();
  // The 59 updates split at the 32nd, which sees frame count 31. Updates 3 to 31 make two
  // particles each, 58 in all, and 32 to 61 make three each, 90 in all. With the two from the
  // second update that is 150.
  EXPECT_EQ(calls_of(kChargeParticleCreate).size(), 2u + 2u * 29u + 3u * 30u) << "a third from frame count 31";
  EXPECT_TRUE(fronts().empty());
  // The charge adds 4 an update, so 61 updates give 244, still within a byte. The next update sets
  // 255 outright instead of adding.
  EXPECT_EQ(guest::read8(L + kLaserIntensity), static_cast<uint8_t>(4 * 61));
  EXPECT_TRUE(calls_of(kShockRingFire).empty());
  play();
  EXPECT_EQ(guest::read8(L + kLaserPhase), 1);
  EXPECT_EQ(guest::read8(L + kLaserIntensity), 255);
  EXPECT_EQ(guest::read8(L + kLaserFired), 1);
  // The frame count restarts with the firing phase and has already counted this update.
  EXPECT_EQ(guest::read16(L + kLaserFrameCount), 1);
  EXPECT_EQ(f(L + kLaserChargeSize), 0.0f);
  EXPECT_EQ(fronts().size(), 1u);
  ASSERT_EQ(calls_of(kShockRingFire).size(), 1u);
  const auto& ring = calls_of(kShockRingFire).back().args;
  EXPECT_EQ(ring.int_words[0], 4u) << "the second polarity's colour";
  EXPECT_EQ(ring.int_words[1], owner + kEmitterPosition);
  EXPECT_EQ(ring.int_words[2], 0u);
  EXPECT_EQ(ring.int_words[3], 0x1Fu);
  // The aiming line fades in 85 updates and stays gone.
  for (int update = 63; update <= 90; ++update) {
    play();
    // Three an update gives 252 at update 84 and exactly 255 at update 85, so the byte fills
    // without wrapping. It must then hold, since one more step would bring the line back.
    EXPECT_EQ(guest::read8(L + kLaserWarnFade), update >= 85 ? 255 : 3 * update) << update;
  }
}

TEST_F(Laser, FreeFrontsBuildTheBeamAndOnlyAFiringLaserFilesThem) {
  const uint32_t L = fire(0x11);
  charge();
  for (int n = 2; n <= 10; ++n)
    play();
  // A front reports its distance first and moves afterwards. The oldest has run ten times at speed
  // 2, so it stands at 20 but last reported 18.
  EXPECT_EQ(f(L + kLaserLength), 18.0f) << "the farthest front's distance before it advanced";
  const std::vector<uint32_t> all = fronts();
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(f(all.front() + kFrontDistance), 20.0f);
  EXPECT_EQ(f(all.front() + kFrontPosition + 4), 20.0f) << "along +y at angle 0";
  EXPECT_EQ(guest::read8(all.front() + kFrontStep), 10);
  EXPECT_EQ(guest::read8(all.front() + kFrontHit + 2), 0x11);
  // The other fronts file their hit records too, so the calls are filtered by the oldest front's
  // record. Ten matches mean one for each of its updates, including the one in the frame that made
  // it.
  size_t filed = 0;
  for (const auto& c : callees->calls(kHitFile))
    filed += c.args.int_words[1] == all.front() + kFrontHit ? 1 : 0;
  EXPECT_EQ(filed, 10u);
  // Ending: the fronts still run but are not filed.
  guest::write8(owner + kEmitterStop, 0x80);
  // The laser sees the stop byte on its next update and goes to phase 2. That same update still
  // makes an eleventh front, so the unchanged count shows that running and filing are separate.
  const size_t before = callees->calls(kHitFile).size();
  play();
  EXPECT_EQ(guest::read8(L + kLaserPhase), 2);
  EXPECT_EQ(fronts().size(), 11u);
  EXPECT_EQ(callees->calls(kHitFile).size(), before);
}

TEST_F(Laser, AFrontStoppedByASceneryWallCutsTheBeamAndTheFartherFrontsGo) {
  const uint32_t L = fire(0x11);
  charge();
  for (int n = 2; n <= 10; ++n)
    play();
  // A wall across the beam between y 9 and 11: the front at 10 (step 5) meets it.
  callees->at(kSceneryHit).answers([](const CallArgs& a) {
    // The scenery call receives the address of a point in its first argument; y is the second
    // float there. The half-open range takes in 10 and leaves out its neighbours at 8 and 12.
    const float y = guest::read_float(a.int_words[0] + 4);
    CallResult r{};
    r.int_word = y >= 9.0f && y < 11.0f ? 1 : 0;
    return r;
  });
  play();
  // The value is the stopping front's step, 5, with 0x80 added to mark scenery. A front absorbed
  // by a ship leaves its plain step, as the next test shows with 26.
  EXPECT_EQ(guest::read8(L + kLaserBlockStep), 0x85);
  EXPECT_EQ(f(L + kLaserLength), 8.0f) << "distance - speed, over the farther fronts' lengths";
  for (const uint32_t F : fronts())
    EXPECT_LE(guest::read8(F + kFrontStep), 5) << "the farther fronts are trimmed";
  // The front at step 5 has ended and those at steps 6 to 10 are trimmed. Steps 1 to 4 have
  // advanced to 2 to 5, and the front made in this frame is at 1, which leaves five.
  EXPECT_EQ(fronts().size(), 5u);
  EXPECT_EQ(guest::read8(L + kLaserBlockLinger), 2);
  EXPECT_EQ(guest::read8(L + kLaserEndState), 4);
  EXPECT_EQ(callees->calls(kSpriteAtMatrixDepth).back().args.int_words[1], 0x10604u);
}

TEST_F(Laser, AnAbsorbedFrontPaysPushesAndTheDrawFitsTheBeamToTheShip) {
  game::bullets::put3(kShips[1] + game::player::kPosition, 0.0f, 50.0f, 0.0f);
  const uint32_t L = fire(0x22);
  charge();
  // The front is made by hand and dressed as one that has flown 26 steps of 2, so distance and
  // step agree at 52 without running those frames. The charge has already left a front on the
  // list, hence back() to pick the new one.
  game::laserFrontCreate(static_cast<int>(L), 0x22, 2.0f);
  const uint32_t F = fronts().back();
  guest::write8(F + kFrontStep, 26);
  guest::write_float(F + kFrontDistance, 52.0f);
  // No hit points left means the front was taken, and bit 0x08 of the byte at +3 names player 1 as
  // the taker. Both must be set before the update, which reads them to choose absorption and the
  // ship.
  guest::write16(F + kFrontHit + 8, 0);
  guest::write8(F + kFrontHit + 3, 0x08);
  game::laserFrontUpdate(gptr<unsigned char>(F));
  EXPECT_TRUE(ended(F));
  ASSERT_EQ(callees->calls(kPlayerAbsorb).size(), 1u);
  EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[0], 1u);
  EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[1], 1u);
  const auto& push = calls_of(kPlayerPushSet).back().args;
  EXPECT_EQ(push.int_words[0], 1u);
  EXPECT_EQ(as_float(push.float_words[1]), 1.0f) << "speed x factor, along the beam";
  EXPECT_EQ(guest::read8(L + kLaserAbsorbPlayer), 1);
  EXPECT_EQ(guest::read8(L + kLaserBlockStep), 26);
  EXPECT_EQ(f(L + kLaserLength), 52.0f);
  // The update left the length at the front's own 52 and noted the ship. The draw then does the
  // fitting: the ship's edge is at 50 - 4 = 46, and the beam ends 0.125 before it.
  game::enemyLaserDraw(gptr<unsigned char>(L));
  EXPECT_EQ(f(L + kLaserLength), 45.875f) << "the ship's radius is 4";
  EXPECT_EQ(guest::read8(L + kLaserEndState), 2) << "an end held by a ship, its spark shown";
}

TEST_F(Laser, TheLengthToAShipIsBoundedOnFaultyInput) {
  game::bullets::put3(kShips[0] + game::player::kPosition, 0.0f, 50.0f, 0.0f);
  const uint32_t origin = point(0.0f, 0.0f, 0.0f), offside = point(10.0f, 0.0f, 0.0f);
  const uint32_t bad = point(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each call also checks that the guest stack and the matrix stack are level again, so the ways
  // out taken on faulty input are held to the same rule as the normal one.
  const auto length = [&](uint32_t from, float L) {
    const uint32_t sp = guest::sp, matrix = guest::read32(cpu::gbr + 388); // the matrix stack's top
    const float r = game::laserLengthToShip(0x100, 0, gptr<float>(from), L);
    EXPECT_EQ(guest::sp, sp);
    EXPECT_EQ(guest::read32(cpu::gbr + 388), matrix) << "the matrix popped";
    return r;
  };
  EXPECT_EQ(length(origin, 52.0f), 45.875f) << "the low byte picks player 0";
  EXPECT_EQ(length(origin, 20.0f), 45.875f) << "a short beam is walked out to the ship";
  // This beam runs 10 to the side of the ship, outside its radius of 4, so no length can touch it.
  // The search settles where the beam is level with the ship, at y 50.
  EXPECT_EQ(length(offside, 60.0f), 50.0f) << "a beam passing by: its closest approach";
  // Rounding toward zero, each step of 2 still takes an ulp off: the cap stops the walk.
  const float huge = length(origin, 1e30f);
  // Near 1e30 neighbouring floats lie about 7.6e22 apart. The two limits therefore demand that the
  // walk moved, but by no more than about 130,000 such steps.
  EXPECT_LT(huge, 1e30f);
  EXPECT_GT(huge, 0.99e30f);
  EXPECT_NEAR(length(origin, -1e30f), -1e30f, 1e25f) << "a step of 2 no longer moves it: the walk stops at once";
  EXPECT_TRUE(std::isnan(length(origin, nan)));
  // A NaN in the origin makes the distance to the ship NaN, and ordered comparisons with it are
  // false. The length is a separate number and must still come back finite.
  EXPECT_TRUE(std::isfinite(length(bad, 52.0f)));
  // A factor of -1 turns a step of 2 into -2 and back at the same size, so waiting for a small
  // step would not end the search; the cap has to.
  literal(0x8C07E8BC, -1.0f); // a step that never shrinks
  EXPECT_TRUE(std::isfinite(length(origin, 52.0f)));
}

TEST_F(Laser, TheDrawSumsUpTheBeamsEnd) {
  // The end state combines how the beam ends with whether its spark is shown. The base is 0 for a
  // free end, 1 for one held the frame before and 3 for scenery in this frame; a spark on screen
  // adds 1. A free end on screen and a held one off screen thus both give 1.
  struct Case {
    const char* what;
    uint8_t linger, stop;
    bool on_screen;
    uint8_t end_state;
    uint32_t pattern;
  };
  const Case kCases[] = {
      {"free end", 0, 0, true, 1, 0x10D00},
      {"free end off screen", 0, 0, false, 0, 0},
      {"held the frame before", 1, 0, true, 2, 0x10605},
      {"held the frame before, off screen", 1, 0, false, 1, 0},
      {"scenery this frame", 0, 0x85, true, 4, 0x10605},
      {"scenery this frame, off screen", 0, 0x85, false, 3, 0},
  };
  literal(0x8C07EDEC, 0.0f); // the first flare from any beam scale
  literal(0x8C07EFB0, 0.5f);
  literal(0x8C07EFB4, 0.5f);
  const uint32_t L = fire(0x11);
  charge();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Raising the lower x bound to 500 puts the beam, at x 0, off screen. The literal outlasts the
    // case, so it is written for each one, as are the fields that a draw may change.
    literal(0x8C07F03C, c.on_screen ? -1000.0f : 500.0f);
    guest::write8(L + kLaserBlockLinger, c.linger);
    guest::write8(L + kLaserBlockStep, c.stop);
    guest::write8(L + kLaserHitFrames, 3);
    guest::write32(L + kLaserSparkAngle, 0x1357);
    guest::write_float(L + kLaserLength, 8.0f);
    const size_t drawn = callees->calls(kSpriteAtMatrixDepth).size();
    game::enemyLaserDraw(gptr<unsigned char>(L));
    EXPECT_EQ(guest::read8(L + kLaserEndState), c.end_state);
    // A stop in this frame sets the linger to 2; otherwise the draw leaves it as it was.
    EXPECT_EQ(guest::read8(L + kLaserBlockLinger), c.stop != 0 ? 2 : c.linger);
    const auto& sprites = callees->calls(kSpriteAtMatrixDepth);
    ASSERT_EQ(sprites.size() - drawn, c.on_screen ? 3u : 2u) << "two flares, then the spark";
    if (c.on_screen) {
      EXPECT_EQ(sprites.back().args.int_words[1], c.pattern);
      // A held end turns its spark by the stored angle, while the free end's spark is drawn at 0.
      // The odd value 0x1357 makes the two easy to tell apart.
      EXPECT_EQ(sprites.back().args.int_words[3], c.pattern == 0x10D00 ? 0u : 0x1357u);
    }
  }
}

TEST_F(Laser, ChargingDrawsTheGlowAndTheAimingLineOnlyAndTheCoreLayerIsWhite) {
  const uint32_t L = fire(0x22);
  play();
  // A charging laser has no beam end to sum up. These two values are planted so that the checks
  // after the loop can show that the draws left both fields alone.
  guest::write8(L + kLaserEndState, 7);
  guest::write8(L + kLaserBlockLinger, 1);
  struct Fade {
    uint8_t warn;
    int alpha; // -1: no line
  };
  // The line's alpha follows the fade upwards, is held at 100 and then falls as 255 minus the
  // fade: 3 gives 3, 120 gives 100 and 200 gives 55. At 255 nothing is left and no line is
  // started.
  for (const Fade& fade : {Fade{3, 3}, Fade{120, 100}, Fade{200, 55}, Fade{255, -1}}) {
    SCOPED_TRACE(static_cast<int>(fade.warn));
    guest::write8(L + kLaserWarnFade, fade.warn);
    const size_t lines = calls_of(kLineStart).size(), strips = calls_of(kSetData).size();
    const size_t glows = callees->calls(kSpriteAtMatrixDepth).size();
    // Cleared before each draw, so that the 1.0 found afterwards must have been saved by that
    // draw.
    guest::write32(L + kLaserBeamMatrix, 0);
    game::enemyLaserDraw(gptr<unsigned char>(L));
    EXPECT_EQ(callees->calls(kSpriteAtMatrixDepth).size() - glows, 1u) << "the charge glow only";
    EXPECT_EQ(callees->calls(kSpriteAtMatrixDepth).back().args.int_words[1], 0x10A02u);
    EXPECT_EQ(calls_of(kSetData).size(), strips);
    EXPECT_EQ(f(L + kLaserBeamMatrix), 1.0f) << "the beam's matrix is saved";
    ASSERT_EQ(calls_of(kLineStart).size() - lines, fade.alpha < 0 ? 0u : 1u);
    if (fade.alpha >= 0) {
      EXPECT_EQ(calls_of(kLineStart).back().args.int_words[0], static_cast<uint32_t>(fade.alpha) << 24 | 0x7F1F3Fu);
      EXPECT_EQ(calls_of(kLineStrip).back().args.int_words[1], 2u);
    }
  }
  EXPECT_EQ(guest::read8(L + kLaserEndState), 7);
  EXPECT_EQ(guest::read8(L + kLaserBlockLinger), 1);
  // A negative beam scale: the glow and nothing else, the matrix kept.
  guest::write_float(L + kLaserBeamScale, -0.25f);
  guest::write32(L + kLaserBeamMatrix, 0);
  game::enemyLaserDraw(gptr<unsigned char>(L));
  EXPECT_EQ(guest::read32(L + kLaserBeamMatrix), 0u);
  // Firing, the second polarity's white core: its edges lose their alpha, set again next frame.
  guest::write8(L + kLaserIntensity, 255);
  guest::write_float(L + kLaserBeamScale, 1.0f);
  const size_t strips = calls_of(kSetData).size();
  game::enemyLaserDraw(gptr<unsigned char>(L));
  EXPECT_EQ(calls_of(kSetData).size() - strips, 4u);
  // These are the vertices at plus and minus the width, with the colour word at byte 20 of the 24.
  // Losing alpha there while vertex 2, on the centre, keeps it makes the core fade outwards.
  for (const uint32_t i : {0u, 1u, 4u, 5u})
    EXPECT_EQ(guest::read32(L + kLaserVertices + 24 * i + 20), 0x00FFFFFFu) << i;
  EXPECT_EQ(guest::read32(L + kLaserVertices + 24 * 2 + 20), 0xFFFFFFFFu);
  guest::write8(L + kLaserIntensity, 0x80);
  game::enemyLaserDraw(gptr<unsigned char>(L));
  EXPECT_EQ(guest::read32(L + kLaserVertices + 20), 0x00FFFFFFu) << "edges drawn white again";
  // At scale 0 the colours are set from the intensity, 0x80, but the edges are not cleared again.
  // That makes the restoring step visible, which a full draw would cover up.
  guest::write_float(L + kLaserBeamScale, 0.0f);
  game::enemyLaserDraw(gptr<unsigned char>(L));
  EXPECT_EQ(guest::read32(L + kLaserVertices + 20), 0x80FFFFFFu) << "restored at the next frame's attributes";
}

TEST_F(Laser, EndingFadesFor31UpdatesAndAnEndingOwnerEndsItAtOnce) {
  literal(0x8C07F3B0, 0.375f);
  const uint32_t L = fire(0x11);
  charge();
  guest::write8(owner + kEmitterStop, 0x80);
  int updates = 0;
  // Direct updates leave the fronts and the draw out of it. The limit of 100 turns a laser that
  // does not end into a failed count instead of a hang.
  while (!ended(L) && updates < 100) {
    game::enemyLaserUpdate(gptr<unsigned char>(L), 0, 0, 0, 0);
    ++updates;
  }
  EXPECT_EQ(updates, 31);
  // The fade takes off 240 of the 255 and the laser ends with 15 left, so the byte does not wrap
  // below 0.
  EXPECT_EQ(guest::read8(L + kLaserIntensity), 15);
  EXPECT_EQ(f(L + kLaserBeamScale), -0.125f) << "lowered only while above 0: 1, 0.625, 0.25, -0.125";

  // An owner being ended: the laser ends on its next update, without the fade.
  guest::write8(owner + kEmitterStop, 0);
  // The stop byte had to be cleared first, or this laser would end through the fade. The earlier
  // laser has its countdown set, so the search passes over it and finds this one.
  const uint32_t L2 = fire(0x11);
  play();
  game::taskEnd(owner);
  game::enemyLaserUpdate(gptr<unsigned char>(L2), 0, 0, 0, 0);
  EXPECT_TRUE(ended(L2));
  // Phase 0 shows that the laser went straight from charging to its end, without entering the
  // fading phase.
  EXPECT_EQ(guest::read8(L2 + kLaserPhase), 0);
  // An owner that no list holds any more, its freed block's countdown clear.
  game::taskInitLists();
  // This is the countdown byte in the 24-byte header before the data. With it clear the block
  // looks like a live task, so the laser can learn that its owner is gone from the lists alone.
  guest::write8(owner - 23, 0);
  const uint32_t L3 = fire(0x11);
  game::enemyLaserUpdate(gptr<unsigned char>(L3), 0, 0, 0, 0);
  EXPECT_TRUE(ended(L3));
}

TEST_F(Laser, EndPointEffectsByTheEndState) {
  const uint32_t L = fire(0x22);
  charge();
  // With the counter at 1, particles appear in every case, and a follow effect for a held end at
  // hit counts 0 and 128 but not at 1. With the counter at 0 there is neither.
  struct Case {
    uint8_t end_state, hits;
    uint32_t frame;
    size_t follows, particles;
    float first_size;
    bool back;
  };
  literal(0x8C07F154, 3.0f);
  for (const Case& c : {Case{2, 0, 1, 1, 1, 3.0f, false}, Case{2, 128, 1, 1, 1, 2.0f, false},
                        Case{2, 1, 1, 0, 1, 0, false}, Case{1, 0, 1, 0, 1, 0, true}, Case{2, 0, 0, 0, 0, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.end_state) * 1000 + c.hits);
    guest::write8(L + kLaserEndState, c.end_state);
    guest::write8(L + kLaserHitFrames, c.hits);
    guest::write8(L + kLaserIntensity, 255);
    guest::write_float(L + kLaserLength, 6.0f);
    // An angle other than 0 lets the check tell the beam's own direction from the reverse. A free
    // end sends its particles backwards: 0x100 plus half a turn, 0x8000, is 0x8100.
    guest::write32(owner + kEmitterAngle, 0x100);
    guest::write32(game::core::kPlayFrameCount, c.frame);
    const size_t follows = calls_of(kEffectFollow).size(), particles = calls_of(kEffectParticles).size();
    game::enemyLaserUpdate(gptr<unsigned char>(L), 0, 0, 0, 0);
    ASSERT_EQ(calls_of(kEffectFollow).size() - follows, c.follows);
    ASSERT_EQ(calls_of(kEffectParticles).size() - particles, c.particles);
    if (c.follows != 0) {
      const auto& e = calls_of(kEffectFollow).back().args;
      EXPECT_EQ(e.int_words[0], 4u);
      EXPECT_EQ(e.int_words[1], 0u);
      EXPECT_EQ(f(e.int_words[3]), c.first_size);
    }
    if (c.particles != 0) {
      const auto& p = calls_of(kEffectParticles).back().args;
      EXPECT_EQ(p.int_words[2], c.back ? 0x8100u : 0x100u);
      EXPECT_EQ(p.int_words[3], 0x7FFFu);
    }
    // A state below 2 is no hold, so the count of held frames starts over; a held end adds one, as
    // from 128 to 129.
    EXPECT_EQ(guest::read8(L + kLaserHitFrames), c.end_state < 2 ? 0 : static_cast<uint8_t>(c.hits + 1));
  }
}

// The random numbers each step draws, in order: N a number, F a float.
TEST_F(Laser, RandomDrawsPerStep) {
  // The recorder exists before the laser is fired, so that numbers drawn during creation would
  // show up as well.
  RandomDraws random;
  std::string& drawn = random.drawn;
  const uint32_t L = fire(0x11);
  const auto update = [&] { game::enemyLaserUpdate(gptr<unsigned char>(L), 0, 0, 0, 0); };
  const auto draw = [&] { game::enemyLaserDraw(gptr<unsigned char>(L)); };
  update();
  EXPECT_EQ(drawn, "") << "creation and the first charging update";
  update();
  draw();
  EXPECT_EQ(drawn, "NN") << "two particle angles; a charging draw draws none";
  drawn.clear();
  // With no charge time left, the next update is the last of the charge: it still makes its two
  // particles and then fires, so the draw after it shows the beam.
  guest::write8(L + kLaserChargeTime, 0);
  update();
  draw();
  EXPECT_EQ(drawn, "NNF") << "the last charge, then the beam's flare";
  drawn.clear();
  guest::write8(L + kLaserEndState, 2);
  guest::write8(L + kLaserHitFrames, 8);
  update();
  EXPECT_EQ(drawn, "N") << "a new spark angle every eighth held frame";
}

TEST_F(Laser, WithNoTaskNothingIsMade) {
  // Fired while tasks can still be had, so that the front's creator below gets a real laser and
  // fails for want of a task alone. It is also the one task that live() counts.
  const uint32_t L = fire(0x11);
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  const size_t inits = callees->calls(kHitInit).size();
  const uint32_t sp = guest::sp;
  const testkit::WriteSet writes;
  game::enemyLaserFire(0x11, Word(owner), Word(owner), Word(owner + kEmitterAngle), Word(owner + kEmitterStop));
  game::laserFrontCreate(static_cast<int>(L), 0x11, 2.0f);
  EXPECT_EQ(guest::sp, sp);
  EXPECT_EQ(live(), 1u);
  EXPECT_EQ(callees->calls(kHitInit).size(), inits);
  EXPECT_TRUE(writes.changes().empty()) << "nothing written, not even through 0";
}

} // namespace
