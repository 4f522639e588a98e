// The wheel: its hand-overs, orbiters, pods, shots and the liveness of what
// it holds and what holds it.
#include <bit>
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"
#include "testkit/hit_records.h"

namespace ch4test {
namespace {

using namespace game::chapter4;

constexpr uint32_t kSceneryAdd = testkit::callee::kSceneryAdd;
constexpr uint32_t kLinkBulletCreate = testkit::callee::kLinkBulletCreate;
constexpr uint32_t kWheelCharge = 0x8C0B0E68, kWheelFlash = 0x8C0B0F24;

class WheelTest : public Ch4Test {
protected:
  void SetUp() override {
    Ch4Test::SetUp();
    trees();
    direct_double(kSceneryAdd);
    F = fortress_task();
    game::ch4WheelCreate(F);
    W = tasks(1).at(0);
  }
  void update() { game::ch4WheelUpdate(W, 0.0f, 0.0f, 0.0f, 0.0f); }
  uint8_t state() const { return guest::read8(W + kWheelState); }
  void put_muzzle(uint32_t k) {
    const uint32_t M = W + kWheelMuzzles + 12 * k;
    guest::write_float(M, 600.0f);
    guest::write_float(M + 4, 0.0f);
    guest::write_float(M + 8, 1.0f);
  }
  uint32_t F = 0, W = 0;
};

TEST_F(WheelTest, IsMadeWithFiveArmsAtRestAndItsHitRecord) {
  using namespace game::enemies;
  EXPECT_EQ(guest::read32(W + kWheelFortress), F);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(guest::read8(W + kWheelChargeSound), 255);
  EXPECT_EQ(guest::read_float(W + kWheelPos + 8), 0.0f);
  testkit::expect_hit_record(W + kWheelHit, {53, 100, 1, 0x8C0E9EC8, 0x8C0E9ED0, 2, false});
  for (const uint32_t field : {kWheelArmPhase, kWheelSolid, kWheelScrollHold, kWheelGlowOn, kWheelFireMode})
    EXPECT_EQ(guest::read8(W + field), 0) << field;
  EXPECT_EQ(guest::read32(W + kWheelBodyAngle), 0u);
  EXPECT_EQ(guest::read32(W + kWheelBodySpeed), 0u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelArmAngle)), -2048);
  EXPECT_EQ(guest::read32(W + kWheelArmSpeed), 0u);
  EXPECT_EQ(guest::read16(W + kWheelFireTimer), 0);
  for (uint32_t k = 0; k < 16; ++k)
    EXPECT_EQ(guest::read32(W + kWheelLinks + 4 * k), 0u) << k;
  EXPECT_EQ(trees_made_, 5u);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_NE(guest::read32(W + kWheelArmTrees + 4 * i), 0u) << i;
    EXPECT_EQ(guest::read8(W + kWheelArmPresent + i), 1) << i;
    for (const uint32_t field : {kWheelArmReach, kWheelArmTilt, kWheelArmDrop})
      EXPECT_EQ(guest::read32(W + field + 4 * i), 0u) << field << " " << i;
    const uint32_t polygon = W + kWheelArmPolygons + 24 * i;
    EXPECT_EQ(guest::read16(polygon + kPolygonCount), 7) << i;
    EXPECT_EQ(guest::read32(polygon + kPolygonVertices), W + kWheelArmVertices + 56 * i) << i;
  }
}

// Parking: once the body's angle has come round to its stop and its speed
// is spent, the wheel parks with the angle taken to a turn and rests (11).
TEST_F(WheelTest, ParksWithItsAngleWithinATurnOnceItsSpinIsSpent) {
  lit(0x8C0B181C, 1.0e9f, "the scroll hold's end");
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 1);
  guest::write8(W + kWheelScrollHold, 0);
  guest::write32(W + kWheelBodySpeed, 2);
  guest::write32(W + kWheelBodyAngle, 0x35000);
  update();
  update();
  EXPECT_EQ(state(), 10) << "its speed runs down first";
  EXPECT_EQ(guest::read32(W + kWheelBodySpeed), 0u);
  const uint32_t angle = guest::read32(W + kWheelBodyAngle);
  update();
  EXPECT_EQ(state(), 11);
  EXPECT_EQ(guest::read32(W + kWheelBodyAngle), (angle & 0xFFFF) + guest::read32(W + kWheelBodySpeed));
}

// Parking waits until the body's angle, taken within half a turn, lies in
// 22529..26623.
TEST_F(WheelTest, ParkingIsReadyOnlyInItsWindowOfTheHalfTurn) {
  lit(0x8C0B181C, 1.0e9f, "the scroll hold's end");
  for (const auto& [angle, ready] :
       {std::pair{22528u, 0}, std::pair{22529u, 1}, std::pair{26623u, 1}, std::pair{26624u, 0},
        std::pair{0x38000u + 22529u, 1}, std::pair{0x8000u + 26624u, 0}}) {
    guest::write8(W + kWheelState, 10);
    guest::write8(W + kWheelParkReady, 0);
    guest::write8(W + kWheelScrollHold, 1);
    guest::write32(W + kWheelBodySpeed, 0);
    guest::write32(W + kWheelBodyAngle, angle);
    update();
    EXPECT_EQ(guest::read8(W + kWheelParkReady), ready) << angle;
    EXPECT_EQ(state(), 10);
  }
}

TEST_F(WheelTest, WaitsForTheScrollThenMakesItsHubAndFirstOrbiterInOneFrame) {
  lit(0x8C0B109C, 10.0f);
  lit(0x8C0B1130, 30.0f);
  auto& orbiter = direct_double(kWheelOrbiter);
  guest::write8(F + kFortCoreShown, 1);
  guest::write_float(game::stage::kScrollPosition, 5.0f);
  update();
  EXPECT_EQ(state(), 0);
  guest::write_float(game::stage::kScrollPosition, 11.0f);
  update();
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(guest::read8(F + kFortCoreShown), 0);
  update();
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(tasks(3).size(), 1u) << "the hub";
  ASSERT_EQ(orbiter.calls().size(), 1u);
  const auto& c = orbiter.calls()[0];
  EXPECT_EQ(fr(c, 0), 30.0f);
  EXPECT_EQ(c.words[0] & 0xFF, 1u); // the side counter starts at 18
  EXPECT_EQ(c.words[1], W);
  EXPECT_EQ(static_cast<int32_t>(c.words[3]), -96);
  EXPECT_EQ(c.args.stack_words[0] & 0xFFFF, 65535u); // difficulty 0, wave 0
}

TEST_F(WheelTest, OrbitPhaseMakesFortyEightOrbitersThenMovesTheFortressOn) {
  lit(0x8C0B12E0, 2.5f);
  auto& orbiter = direct_double(kWheelOrbiter);
  std::vector<uint32_t> glow_at;
  auto& glow = direct_double(kWheelGlow).answers([&](const CallArgs&) {
    glow_at.push_back(guest::read16(W + kWheelTimer));
    return CallResult{};
  });
  direct_double(kBullet);
  direct_double(at::kEffectFollowScaled);
  direct_double(kWheelOrbitWaves);
  direct_double(kWheelSpinnerWaves);
  guest::write8(W + kWheelState, 1);
  guest::write8(F + kFortState, 1);
  int updates = 0, firing_from = 0;
  while (state() != 4 && updates < 3000) {
    update();
    ++updates;
    if (firing_from == 0 && guest::read8(W + kWheelFireMode) == 1)
      firing_from = updates;
  }
  EXPECT_EQ(orbiter.calls().size(), 48u);
  EXPECT_EQ(updates, 47 * 32 + 2);
  // The glow comes on at timer 456 and the ring shots at 546 (update n runs
  // timer n - 1).
  EXPECT_EQ(glow_at, (std::vector<uint32_t>{456}));
  EXPECT_EQ(glow.calls().at(0).words[1], 0x10A00u);
  EXPECT_EQ(fr(glow.calls()[0], 0), 2.5f);
  EXPECT_EQ(guest::read8(W + kWheelGlowOn), 1);
  EXPECT_EQ(firing_from, 547);
  EXPECT_EQ(guest::read8(F + kFortState), 2);
  // At difficulty 0 only every other pair of waves fires.
  EXPECT_EQ(orbiter.calls()[2].args.stack_words[0] & 0xFFFF, 104u);
  EXPECT_EQ(orbiter.calls()[4].args.stack_words[0] & 0xFFFF, 65535u);
  // The two sides' counters (one from 0, one from 18) choose the polarity
  // past 11 and wrap at 24; the sides take turns, with their own spins.
  std::string polarities;
  for (size_t i = 0; i < orbiter.calls().size(); ++i) {
    const auto& c = orbiter.calls()[i];
    polarities += (c.words[0] & 0xFF) != 0 ? '1' : '0';
    EXPECT_EQ(static_cast<int32_t>(c.words[3]), i % 2 == 0 ? -96 : 96) << i;
  }
  EXPECT_EQ(polarities, "101010101010000000000000010101010101111111111111");
}

// Once the fortress's phase reaches 31745 the wave phase spins the body up a
// step a frame to -64 and the arms a step every eighth frame to 32.
TEST_F(WheelTest, WavePhaseSpinsUpTheBodyEveryFrameAndTheArmsEveryEighth) {
  direct_double(kWheelOrbitWaves);
  direct_double(kWheelSpinnerWaves);
  direct_double(kWheelGlow);
  direct_double(kBullet);
  direct_double(kLinkBulletCreate);
  direct_double(at::kEffectFollowScaled);
  direct_double(at::kEffectFlash);
  struct Case {
    int32_t phase, body, arms, body_after, arms_after;
  };
  for (const Case c : {Case{31744, 0, 0, 0, 0}, Case{31745, 0, 0, -16, 2}, Case{31745, -60, 31, -64, 32}}) {
    guest::write8(W + kWheelState, 4);
    guest::write32(F + kFortPhase, static_cast<uint32_t>(c.phase));
    guest::write32(W + kWheelBodySpeed, static_cast<uint32_t>(c.body));
    guest::write32(W + kWheelArmSpeed, static_cast<uint32_t>(c.arms));
    guest::write16(W + kWheelTimer, 0);
    for (int f = 0; f < 16; ++f)
      update();
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelBodySpeed)), c.body_after) << c.phase << " " << c.body;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelArmSpeed)), c.arms_after) << c.phase << " " << c.arms;
  }
}

// The glow grows in (alpha 5 and scale a step a frame, scale to 1) until the
// wheel starts firing, then fades 20 a frame, its scale halving, and turns
// the wheel's glow off once it is faint.
TEST_F(WheelTest, GlowGrowsUntilTheWheelFiresThenFadesAndTurnsItselfOff) {
  lit(0x8C0B0E10, 0.25f, "glow's growth");
  lit(0x8C0B0E14, 0.5f, "glow's fade");
  guest::write8(W + kWheelGlowOn, 1);
  game::ch4WheelGlow(W, 0x10A00, 3.0f);
  const uint32_t G = tasks(4).back();
  EXPECT_EQ(guest::read32(G), W);
  EXPECT_EQ(guest::read8(G + 4), 0);
  EXPECT_EQ(guest::read8(G + 5), 0);
  EXPECT_EQ(guest::read32(G + 8), 0x10A00u);
  EXPECT_EQ(guest::read_float(G + 12), 0.0f);
  EXPECT_EQ(guest::read_float(G + 16), 3.0f);
  const float scales[5] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    game::ch4WheelGlowUpdate(G);
    EXPECT_EQ(guest::read8(G + 4), 5 * (i + 1));
    EXPECT_EQ(guest::read_float(G + 12), scales[i]) << i;
  }
  guest::write8(W + kWheelFireMode, 1);
  game::ch4WheelGlowUpdate(G);
  EXPECT_EQ(guest::read8(G + 5), 1);
  EXPECT_EQ(guest::read8(G + 4), 25) << "the turn to fading changes nothing else";
  game::ch4WheelGlowUpdate(G);
  EXPECT_EQ(guest::read8(G + 4), 5);
  EXPECT_EQ(guest::read_float(G + 12), 0.5f);
  EXPECT_EQ(guest::read8(W + kWheelGlowOn), 1);
  game::ch4WheelGlowUpdate(G);
  EXPECT_EQ(guest::read8(W + kWheelGlowOn), 0);
  EXPECT_NE(guest::read8(G - 23), 0);
  // Only an alpha above 20 fades on: 21 gives one more frame at 1.
  guest::write8(W + kWheelGlowOn, 1);
  game::ch4WheelGlow(W, 0x10A00, 3.0f);
  const uint32_t H = tasks(4).back();
  guest::write8(H + 5, 1);
  guest::write8(H + 4, 21);
  game::ch4WheelGlowUpdate(H);
  EXPECT_EQ(guest::read8(H + 4), 1);
  EXPECT_EQ(guest::read8(H - 23), 0);
  game::ch4WheelGlowUpdate(H);
  EXPECT_NE(guest::read8(H - 23), 0);
  EXPECT_EQ(guest::read8(W + kWheelGlowOn), 0);
}

// The draw places the sixteen muzzles at the image's depth and takes each
// one's glow matrix only while the glow is on.
TEST_F(WheelTest, DrawTakesTheGlowMatricesOnlyWhileTheGlowIsOn) {
  direct_double(testkit::callee::kModelDraw);
  direct_double(at::kModelDrawNodes);
  direct_double(at::kModelMotionFrames);
  word(0x8C0B02BC, 0x41200000, "muzzle depth");
  guest::write8(F + kFortWheelShown, 1);
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(F + kFortHubMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  for (const uint8_t on : {0, 1}) {
    guest::write8(W + kWheelGlowOn, on);
    for (uint32_t a = 0; a < 16 * 64; a += 4)
      guest::write32(W + kWheelGlowMatrices + a, 0xEEEEEEEE);
    game::ch4WheelDraw(W, 0.0f, 0.0f, 0.0f, 0.0f);
    for (uint32_t k = 0; k < 16; ++k) {
      EXPECT_EQ(guest::read_float(W + kWheelMuzzles + 12 * k + 8), 10.0f) << k;
      // A matrix taken overwrites the marker.
      EXPECT_EQ(guest::read32(W + kWheelGlowMatrices + 64 * k + 60) == 0xEEEEEEEE, on == 0) << k;
    }
  }
}

// The draw turns the muzzles from the body's angle plus 0x800, a sixteenth
// apart, draws the body at its own angle, and each arm still there at its
// motion frame by its reach (the last frame from full reach, 0 past it).
TEST_F(WheelTest, DrawTurnsTheMuzzlesAndBodyAndShowsPresentArmsByTheirReach) {
  lit(0x8C0B02D0, 20.0f, "arms' full reach");
  direct_double(at::kModelMotionFrames).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(40.0f);
    return r;
  });
  const uint32_t M = kScratch + 0x600;
  std::vector<float> turns; // the current matrix's [0][2] at each call: the sine of its turn about y
  const auto keep_turn = [&](const CallArgs&) {
    game::njGetMatrix(gptr<float>(M));
    turns.push_back(guest::read_float(M + 8));
    return CallResult{};
  };
  direct_double(testkit::callee::kPointToPlane).answers(keep_turn);
  auto& body = direct_double(testkit::callee::kModelDraw).answers(keep_turn);
  auto& arms = direct_double(at::kModelDrawNodes);
  guest::write8(F + kFortWheelShown, 1);
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(F + kFortHubMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  guest::write32(W + kWheelBodyAngle, 0x300);
  const float reaches[5] = {10.0f, 20.0f, 25.0f, 5.0f, 0.0f};
  for (uint32_t i = 0; i < 5; ++i) {
    guest::write_float(W + kWheelArmReach + 4 * i, reaches[i]);
    guest::write8(W + kWheelArmPresent + i, i == 3 ? 0 : 1);
  }
  game::ch4WheelDraw(W, 0.0f, 0.0f, 0.0f, 0.0f);
  const uint32_t U = kScratch + 0x700;
  const auto turn_of = [&](int32_t angle) {
    game::njUnitMatrix(gptr<float>(U));
    game::njRotateY(gptr<float>(U), angle);
    return guest::read_float(U + 8);
  };
  ASSERT_EQ(turns.size(), 1u + 16u + 1u);
  EXPECT_FLOAT_EQ(turns[0], 0.0f) << "the centre's point, before any turn";
  // (Sixteen turns in a row round a little apart from one turn; a unit of
  // angle moves the sine by up to 1e-4.)
  for (int32_t k = 0; k < 16; ++k)
    EXPECT_NEAR(turns[1 + k], turn_of(0x300 + 0x800 + 0x1000 * k), 5e-6) << k;
  EXPECT_FLOAT_EQ(turns[17], turn_of(0x300));
  EXPECT_EQ(body.calls().back().words[1], 0x20000u);
  ASSERT_EQ(arms.calls().size(), 4u) << "arm 3 is gone";
  const float frames[4] = {20.0f, 40.0f, 0.0f, 0.0f};
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(arms.calls()[n].words[1], 0x20003u);
    EXPECT_EQ(fr(arms.calls()[n], 0), frames[n]) << n;
  }
}

// An orbiter rides its circle about the wheel by its spin a move and fires
// once, on the move whose frame count is its fire frame.
TEST_F(WheelTest, AnOrbiterRidesItsCircleAndFiresOnItsFireFrameOnly) {
  auto& fire = direct_double(testkit::callee::kBulletFire);
  auto& aim = direct_double(testkit::callee::kAimAtPlayer).returns(0x1234);
  direct_double(0x8C080180).returns(1); // targetFartherThan
  for (const uint32_t a : {0x8C0B28E8u, 0x8C0B28F0u})
    lit(a, 1000.0f, "orbiter's box");
  for (const uint32_t a : {0x8C0B28ECu, 0x8C0B28F4u})
    lit(a, -1000.0f, "orbiter's box");
  guest::write_float(W + kWheelPos, 5.0f);
  guest::write_float(W + kWheelPos + 4, 7.0f);
  game::ch4WheelOrbiter(10.0f, 0, W, 0x100, 64, 3);
  const uint32_t e = tasks(3).back();
  std::vector<int> fired;
  for (int n = 1; n <= 6; ++n) {
    const size_t before = fire.calls().size();
    ASSERT_EQ(game::ch4WheelOrbiterMove(e, 0.0f, 0.0f), 0u);
    if (fire.calls().size() != before)
      fired.push_back(n);
    const int32_t a = 0x100 + 64 * n;
    EXPECT_EQ(guest::read_float(e + 4), 5.0f + game::njSin(a) * 10.0f) << n;
    EXPECT_EQ(guest::read_float(e + 8), 7.0f + game::njCos(a) * 10.0f) << n;
  }
  EXPECT_EQ(fired, (std::vector<int>{4})) << "frames 0, 1, 2, then 3";
  // Aimed (selector 2) from where it stands; a shot of its kind that way.
  ASSERT_EQ(aim.calls().size(), 1u);
  EXPECT_EQ(aim.calls()[0].words[0], 2u);
  EXPECT_EQ(aim.calls()[0].words[1], e + 4);
  ASSERT_EQ(fire.calls().size(), 1u);
  EXPECT_EQ(fire.calls()[0].words[0] & 0xFF, 17u) << "kind 53";
  EXPECT_EQ(fire.calls()[0].words[1], e + 4);
  EXPECT_EQ(fire.calls()[0].words[2], 0x1234u);
}

// From the orbit phase's 87th frame an arm passing its low window draws in a
// step a frame down to its least reach, not past it.
TEST_F(WheelTest, AnArmInItsLowWindowDrawsInToItsLeastReachOnly) {
  direct_double(kWheelOrbiter);
  direct_double(kWheelGlow);
  direct_double(kBullet);
  direct_double(at::kEffectFollowScaled);
  lit(0x8C0B12D4, 10.0f, "arm's least reach");
  lit(0x8C0B12D0, 1.0f, "arm's growth below it");
  lit(0x8C0B12D8, 20.0f, "arm's full reach");
  lit(0x8C0B12DC, 2.0f, "arm's step");
  for (const auto& [before, after] : {std::pair{12.0f, 10.0f}, std::pair{10.0f, 10.0f}}) {
    guest::write8(W + kWheelState, 2);
    guest::write16(W + kWheelTimer, 89);
    guest::write32(W + kWheelArmAngle, 51000); // arm 0 in its low window
    guest::write_float(W + kWheelArmReach, before);
    update();
    EXPECT_EQ(guest::read_float(W + kWheelArmReach), after) << before;
  }
}

TEST_F(WheelTest, PodsPhaseSoundsEveryThirtyTwoFramesFromFrame129) {
  auto& sound = direct_double(at::kSoundEffect);
  direct_double(kBullet);
  direct_double(kLinkBulletCreate);
  direct_double(at::kEffectFollowScaled);
  direct_double(at::kEffectFlash);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 3);
  guest::write16(W + kWheelTimer, 0);
  std::vector<uint32_t> at_timer;
  for (int f = 0; f < 200; ++f) {
    const uint32_t t = guest::read16(W + kWheelTimer);
    const size_t before = sound.calls().size();
    update();
    if (sound.calls().size() != before) {
      at_timer.push_back(t);
      EXPECT_EQ(sound.calls().back().words[1], 262u);
    }
  }
  EXPECT_EQ(state(), 7);
  EXPECT_EQ(at_timer, (std::vector<uint32_t>{160, 192}));
}

TEST_F(WheelTest, ChargeEndsWithTwelvePodsAFinalTwelfthApart) {
  lit(0x8C0B1514, 10.0f);
  lit(0x8C0B16B0, 0.25f);
  lit(0x8C0B16C4, 3.5f);
  direct_double(at::kBossTimerCreate);
  std::vector<uint32_t> glow_at, charge_at, flash_at;
  std::vector<std::pair<uint32_t, uint32_t>> sounds;
  const auto timer_into = [this](std::vector<uint32_t>& v) {
    return [this, &v](const CallArgs&) {
      v.push_back(guest::read16(W + kWheelTimer));
      return CallResult{};
    };
  };
  direct_double(at::kSoundPlay).answers([&](const CallArgs& args) {
    sounds.emplace_back(guest::read16(W + kWheelTimer), args.int_words[1]);
    CallResult r{};
    r.int_word = 6;
    return r;
  });
  auto& glow = direct_double(kWheelGlow).answers(timer_into(glow_at));
  direct_double(kWheelCharge).answers(timer_into(charge_at));
  direct_double(kWheelFlash).answers(timer_into(flash_at));
  direct_double(kLinkBulletCreate);
  direct_double(at::kEffectFlash);
  auto& pod = direct_double(kWheelPod);
  guest::write8(W + kWheelState, 5);
  int updates = 0;
  while (state() != 7 && updates < 1000) {
    update();
    ++updates;
  }
  // The set-up frame's common step already counts the timer to 1.
  EXPECT_EQ(updates, 1 + 256);
  // The charge: the glow and sound 263 at timer 16, a charge each frame of
  // 17 to 127, the flash, the linked shots and sound 265 at 128.
  EXPECT_EQ(glow_at, (std::vector<uint32_t>{16}));
  ASSERT_EQ(glow.calls().size(), 1u);
  EXPECT_EQ(glow.calls()[0].words[1], 0x10A02u);
  EXPECT_EQ(fr(glow.calls()[0], 0), 1.0f);
  ASSERT_EQ(charge_at.size(), 111u);
  EXPECT_EQ(charge_at.front(), 17u);
  EXPECT_EQ(charge_at.back(), 127u);
  EXPECT_EQ(flash_at, (std::vector<uint32_t>{128}));
  EXPECT_EQ(sounds, (std::vector<std::pair<uint32_t, uint32_t>>{{16, 263}, {128, 265}}));
  EXPECT_EQ(guest::read8(W + kWheelCharged), 1);
  EXPECT_EQ(guest::read8(W + kWheelFireMode), 2);
  EXPECT_EQ(guest::read8(W + kWheelChargeSound), 6);
  EXPECT_EQ(guest::read_float(W + kWheelLinkSpeed), 3.5f);
  // The radius grows by its step in each of the 111 charge frames.
  EXPECT_FLOAT_EQ(guest::read_float(W + kWheelChargeRadius), 10.0f + 111 * 0.25f);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 1);
  EXPECT_EQ(guest::read8(W + kWheelPodsLeft), 12);
  ASSERT_EQ(pod.calls().size(), 12u);
  const uint32_t r = pod.calls()[0].words[2];
  EXPECT_LE(r, 0xFFFFu);
  for (uint32_t k = 0; k < 12; ++k) {
    EXPECT_EQ(pod.calls()[k].words[1] & 0xFF, (k & 1) == 0 ? 1u : 0u);
    EXPECT_EQ(pod.calls()[k].words[2], r + 5461 * k);
    EXPECT_EQ(pod.calls()[k].words[3], k);
  }
}

TEST_F(WheelTest, TimeOutBeatsTheLastPodsDeath) {
  auto& burst = direct_double(at::kExplosionBurst);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 0);
  guest::write8(F + kFortTimerOver, 1);
  update();
  EXPECT_EQ(state(), 9);
  EXPECT_EQ(guest::read8(W + kWheelTimeUp), 1);
  EXPECT_TRUE(burst.calls().empty());
}

TEST_F(WheelTest, BreakingRunsTheExplosionCleanUpAndParkingInOneUpdate) {
  auto& burst = direct_double(at::kExplosionBurst);
  auto& stop = direct_double(at::kSequenceStop);
  direct_double(at::kSoundEffect);
  guest::write8(W + kWheelState, 7);
  guest::write8(W + kWheelPodsLeft, 0);
  guest::write8(W + kWheelChargeSound, 5);
  guest::write8(F + kFortState, 3);
  const testkit::StackCanary canary;
  update();
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 1);
  update();
  EXPECT_EQ(state(), 10);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(burst.calls().size(), 1u);
  EXPECT_EQ(burst.calls()[0].words[2], 21u);
  ASSERT_EQ(stop.calls().size(), 1u);
  EXPECT_EQ(stop.calls()[0].words[0] & 0xFF, 5u);
  EXPECT_EQ(guest::read8(W + kWheelChargeSound), 255);
  EXPECT_EQ(guest::read8(F + kFortState), 4);
  EXPECT_EQ(guest::read8(W + kWheelFireMode), 0);
}

TEST_F(WheelTest, OnlyEvenMuzzlesGiveInwardShotsAMargin) {
  lit(0x8C0B1BA0, 1.0f);
  lit(0x8C0B1FB8, 500.0f);
  lit(0x8C0B1FBC, -500.0f);
  lit(0x8C0B1FC0, 500.0f);
  lit(0x8C0B1FC4, -500.0f);
  lit(0x8C0B1FC8, 77.0f);
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFollowScaled);
  for (uint32_t k = 0; k < 16; ++k)
    put_muzzle(k);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 1);
  guest::write16(W + kWheelFireTimer, 0);
  update();
  const auto shots = tasks(4);
  ASSERT_EQ(shots.size(), 16u);
  int inward = 0, outward = 0;
  for (const uint32_t b : shots) {
    const bool even = guest::read8(b + 34) == 34;
    const float vx = guest::read_float(b + 16);
    const float margin = guest::read_float(b + 28);
    if (even && vx < 0.0f) {
      EXPECT_EQ(margin, 77.0f);
      ++inward;
    } else {
      EXPECT_EQ(margin, 0.0f);
      outward += even ? 1 : 0;
    }
  }
  EXPECT_GT(inward, 0);
  EXPECT_GT(outward, 0);
}

TEST_F(WheelTest, ARingShotThatCouldNotBeMadeGetsNoMargin) {
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFollowScaled);
  auto& shot = direct_double(kBullet).returns(0);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 1);
  guest::write16(W + kWheelFireTimer, 0);
  update(); // the write trap sees any write at 28
  EXPECT_EQ(shot.calls().size(), 16u);
}

TEST_F(WheelTest, LinkedShotsWithNoWaitTaskChainAndNeverVanish) {
  lit(0x8C0B181C, 1000.0f);
  direct_double(at::kEffectFlash);
  for (uint32_t k = 0; k < 16; ++k)
    put_muzzle(k);
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelParkReady, 0);
  guest::write8(W + kWheelFireMode, 2);
  guest::write16(W + kWheelFireTimer, 0);
  guest::write32(W + kWheelWaitTask, 0);
  update();
  const uint32_t first = guest::read32(W + kWheelLinks);
  ASSERT_NE(first, 0u);
  for (int i = 0; i < 11; ++i) {
    update();
    game::taskRunList(4);
  }
  const uint32_t second = guest::read32(W + kWheelLinks);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(guest::read32(first + 0xA8), second);
  EXPECT_EQ(guest::read8(first - 23), 0);
  // A chain end being ended is dropped from its slot at the next update.
  game::taskEnd(second);
  update();
  EXPECT_EQ(guest::read32(W + kWheelLinks), 0u);
}

TEST_F(WheelTest, APartsHeldWheelFreedAndOverwrittenIsNotWrittenInto) {
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  game::ch4WheelHub(W);
  game::ch4WheelGlow(W, 0x10A00, 1.0f);
  const uint32_t hub = tasks(3).at(0), glow = tasks(4).at(0);
  guest::write8(glow + 5, 1); // fading, with nothing left to fade
  guest::write8(glow + 4, 0);
  game::taskEnd(W);
  game::taskRunList(1); // removes the wheel
  // The freed block as another task would leave it: any bytes, and a
  // countdown byte that reads as alive. No live task is there now.
  ASSERT_EQ(game::core::taskSerial(W), 0u);
  for (uint32_t a = 0; a < kWheelSize; ++a)
    guest::write8(W + a, 0x5A);
  guest::write8(W - 23, 0); // reads as a live countdown
  const testkit::WriteSet writes;
  game::taskRunList(3);
  game::taskRunList(4);
  EXPECT_NE(guest::read8(hub - 23), 0);
  EXPECT_NE(guest::read8(glow - 23), 0);
  for (const auto& r : writes.changes())
    EXPECT_FALSE(r.address < W + kWheelSize && r.address + r.length > W) << std::hex << r.address;
}

} // namespace
} // namespace ch4test

namespace ch4test {
namespace {

constexpr uint32_t kWheelSpinner = 0x8C0B2B98, kWheelSwitcher = 0x8C0B2D5C;

TEST_F(WheelTest, SpinnerWavesRunPairsSwitchersAndWavesOnTheirTimetable) {
  std::vector<int> spinners, switchers;
  int f = 0;
  direct_double(kWheelSpinner).answers([&](const CallArgs&) {
    spinners.push_back(f);
    return CallResult{};
  });
  struct Switcher {
    float radius;
    uint32_t mode, polarity;
    int32_t spin;
    bool operator==(const Switcher&) const = default;
  };
  std::vector<Switcher> made;
  direct_double(kWheelSwitcher).answers([&](const CallArgs& args) {
    switchers.push_back(f);
    made.push_back({fl(args.float_words[0]), args.int_words[0] & 0xFF, args.int_words[1] & 0xFF,
                    static_cast<int32_t>(args.stack_words[0])});
    return CallResult{};
  });
  direct_double(at::kRandomNext).returns({2, 3, 2}); // bit 0 picks the groups' spin: 160, -160, 160
  const uint32_t radii[6] = {0x8C0B0B6C, 0x8C0B0B74, 0x8C0B0B78, 0x8C0B0B7C, 0x8C0B0B80, 0x8C0B0B84};
  for (uint32_t i = 0; i < 6; ++i)
    lit(radii[i], 30.0f + static_cast<float>(i));
  guest::write8(W + kWheelSpinnerWave, 0);
  guest::write16(W + kWheelOrbitSide, 0);
  guest::write32(F + kFortPhase, 0x6001);
  for (f = 1; f <= 1100; ++f)
    game::ch4WheelSpinnerWaves(W);
  EXPECT_EQ(guest::read8(W + kWheelSpinnerWave), 6);
  // 21 pairs 16 frames apart from frame 2.
  ASSERT_EQ(spinners.size(), 42u + 42u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(spinners[2 * i], 2 + 16 * i);
    EXPECT_EQ(spinners[2 * i + 1], 2 + 16 * i);
  }
  // A pause of 65 frames, then three groups of six 100 frames apart.
  ASSERT_EQ(switchers.size(), 18u);
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(switchers[6 * g + i], 322 + 66 + 100 * g);
  // Each group: radii of its own, modes in, out by turns, polarities 1, 1, 1,
  // 0, 0, 0, spins against S and with it by turns.
  ASSERT_EQ(made.size(), 18u);
  for (int g = 0; g < 2; ++g) {
    const int32_t S = g == 0 ? 160 : -160;
    const std::vector<Switcher> group(made.begin() + 6 * g, made.begin() + 6 * g + 6);
    EXPECT_EQ(group, (std::vector<Switcher>{{30.0f, 1, 1, -S},
                                            {31.0f, 0, 1, S},
                                            {32.0f, 1, 1, -S},
                                            {33.0f, 0, 0, S},
                                            {34.0f, 1, 0, -S},
                                            {35.0f, 0, 0, S}}))
        << g;
  }
  // A pause of 129 frames, then 20 waves 16 frames apart (two pairs in the third).
  const std::vector<int> waves(spinners.begin() + 42, spinners.end());
  std::vector<int> expected;
  for (int w = 0; w < 20; ++w)
    for (int i = 0; i < (w == 2 ? 4 : 2); ++i)
      expected.push_back(588 + 130 + 16 * w);
  EXPECT_EQ(waves, expected);
}

// An orbit wave below phase 0x9000 sends a plain orbiter against the phase
// turning one way and an aimed one from a quarter-and-more back turning the
// other; from 0x9000 on the plain one turns the other way and the aimed one
// starts 0x2800 on.
TEST_F(WheelTest, OrbitWavesTakeTheirCirclesSpinsAndFireFramesByHalf) {
  guest::write8(game::core::kDifficulty, 1);
  lit(0x8C0B069C, 11.0f);
  lit(0x8C0B06A8, 12.0f);
  lit(0x8C0B093C, 13.0f);
  lit(0x8C0B0948, 14.0f);
  auto& orbiter = direct_double(kWheelOrbiter);
  struct Row {
    int32_t A;
    uint16_t T, P;
    float plain_radius, aimed_radius;
    uint32_t plain_polarity;
    int32_t plain_spin, aimed_angle, aimed_spin;
    uint16_t fire;
  };
  const Row rows[] = {{0x8FFF, 5, 3, 11.0f, 12.0f, 1, 96, -0x3800 - 0x8FFF, -64, 2 * 5 + 365},
                      {0x9000, 61, 3, 13.0f, 14.0f, 0, -96, 0x2800 - 0x9000, 64, 444 - 2 * 61}};
  for (const Row& row : rows) {
    guest::write32(F + kFortPhase, static_cast<uint32_t>(row.A));
    guest::write16(W + kWheelWaveTimer, row.T);
    guest::write16(W + kWheelOrbitCount, row.P);
    guest::write16(W + kWheelTimer, 72);
    const size_t before = orbiter.calls().size();
    game::ch4WheelOrbitWaves(W);
    ASSERT_EQ(orbiter.calls().size(), before + 2) << row.A;
    const auto& plain = orbiter.calls()[before];
    const auto& aimed = orbiter.calls()[before + 1];
    EXPECT_EQ(fr(plain, 0), row.plain_radius);
    EXPECT_EQ(plain.words[0] & 0xFF, row.plain_polarity);
    EXPECT_EQ(plain.words[1], W);
    EXPECT_EQ(static_cast<int32_t>(plain.words[2]), -row.A);
    EXPECT_EQ(static_cast<int32_t>(plain.words[3]), row.plain_spin);
    EXPECT_EQ(plain.args.stack_words[0] & 0xFFFF, 65535u);
    EXPECT_EQ(fr(aimed, 0), row.aimed_radius);
    EXPECT_EQ(aimed.words[0] & 0xFF, row.T & 1u);
    EXPECT_EQ(static_cast<int32_t>(aimed.words[2]), row.aimed_angle);
    EXPECT_EQ(static_cast<int32_t>(aimed.words[3]), row.aimed_spin);
    EXPECT_EQ(aimed.args.stack_words[0] & 0xFFFF, row.fire);
  }
}

TEST_F(WheelTest, OrbitWavesCountWavesAndBurstAfterTheSixteenthAndThirtySixth) {
  guest::write8(game::core::kDifficulty, 1);
  struct Made {
    uint32_t wave;
    uint16_t fire;
  };
  std::vector<Made> made;
  std::vector<uint32_t> timers;
  direct_double(kWheelOrbiter).answers([&](const CallArgs& args) {
    made.push_back({guest::read16(W + kWheelWaveTimer), static_cast<uint16_t>(args.stack_words[0])});
    timers.push_back(guest::read16(W + kWheelTimer));
    return CallResult{};
  });
  guest::write16(W + kWheelWaveTimer, 0);
  guest::write16(W + kWheelOrbitCount, 0);
  guest::write32(F + kFortPhase, 0);
  for (uint32_t t = 0; t < 60 * 36; ++t) {
    guest::write16(W + kWheelTimer, static_cast<uint16_t>(t));
    game::ch4WheelOrbitWaves(W);
  }
  EXPECT_EQ(guest::read16(W + kWheelWaveTimer), 51) << "the first half allows 51 waves";
  EXPECT_EQ(made.size(), 51u * 2 + 24u);
  // The aimed orbiter of wave T fires on update 2T + 365.
  EXPECT_EQ(made[1].fire, 365);
  EXPECT_EQ(made[3].fire, 367);
  // A wave (two orbiters at this difficulty) every 36 frames of the wheel.
  for (uint32_t w = 0; w < 16; ++w) {
    EXPECT_EQ(timers[2 * w], 36 * w) << w;
    EXPECT_EQ(timers[2 * w + 1], 36 * w) << w;
  }
}

// The pods phase's set-up: its 45-second timer on the fortress, twelve pods
// to count, and the body's speed limit by difficulty, which each lost ship
// lowers by 32 during the charge while it is 65 or more; the body's speed
// follows the limit by one a frame, up or down.
TEST_F(WheelTest, PodsSetUpLimitsTheSpinByDifficultyAndEachLostShipLowersIt) {
  lit(0x8C0B1514, 11.0f);
  lit(0x8C0B151C, 13.0f);
  auto& timer = direct_double(at::kBossTimerCreate);
  direct_double(at::kSoundPlay);
  direct_double(kWheelGlow);
  struct Row {
    uint8_t difficulty;
    int32_t limit, after_one, after_two;
  };
  for (const Row row : {Row{0, 64, 64, 64}, Row{1, 128, 96, 64}, Row{2, 128, 96, 64}}) {
    guest::write8(game::core::kDifficulty, row.difficulty);
    guest::write8(W + kWheelState, 5);
    guest::write8(W + kWheelPodsLeft, 0);
    guest::write8(W + kWheelCharged, 1);
    guest::write8(W + kWheelTimeUp, 1);
    guest::write32(W + kWheelBodySpeed, 70);
    const size_t timers = timer.calls().size();
    update();
    EXPECT_EQ(state(), 6);
    ASSERT_EQ(timer.calls().size(), timers + 1);
    expect_boss_timer(timer.calls().back(), F, 45u);
    EXPECT_EQ(guest::read8(W + kWheelPodsLeft), 12);
    EXPECT_EQ(guest::read8(W + kWheelCharged), 0);
    EXPECT_EQ(guest::read8(W + kWheelTimeUp), 0);
    EXPECT_EQ(guest::read_float(W + kWheelChargeRadius), 11.0f);
    EXPECT_EQ(guest::read_float(W + kWheelChargeRate), 13.0f);
    EXPECT_NE(guest::read32(W + kWheelWaitTask), 0u);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelSpeedLimit)), row.limit) << int(row.difficulty);
    update(); // the body's speed steps toward the limit
    EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelBodySpeed)), row.limit < 70 ? 69 : 71);
    for (const int32_t limit : {row.after_one, row.after_two, row.after_two}) {
      guest::write8(game::stage::kBattleFlags, 4);
      update();
      guest::write8(game::stage::kBattleFlags, 0);
      EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelSpeedLimit)), limit) << int(row.difficulty);
    }
    update();
    EXPECT_EQ(static_cast<int32_t>(guest::read32(W + kWheelSpeedLimit)), row.after_two) << "no loss, no change";
  }
}

// The wave phase by the fortress's phase A: the firing mode (0 from 26112,
// the glow once from 35328, 1 from 36352, 0 from 63488), the arms drawing in
// over 26624..38912 and out elsewhere, and their fall from 64128.
TEST_F(WheelTest, WavePhaseFiresDrawsInItsArmsAndDropsThemByTheFortresssPhase) {
  lit(0x8C0B13F8, 1.0f, "arms in");
  lit(0x8C0B13AC, 2.0f, "arms out");
  lit(0x8C0B13B0, 100.0f, "arms' reach");
  lit(0x8C0B1444, 4.5f, "glow size");
  direct_double(kWheelOrbitWaves);
  direct_double(kWheelSpinnerWaves);
  auto& glow = direct_double(kWheelGlow);
  direct_double(kBullet);
  direct_double(at::kEffectFollowScaled);
  struct Row {
    int32_t A;
    uint8_t mode_before, mode_after, glow_shown, glows;
    float reach_after;
    uint8_t arm_phase_after;
  };
  const Row rows[] = {
      {26111, 0, 1, 0, 0, 7.0f, 0}, {26112, 1, 0, 0, 0, 7.0f, 0}, {26623, 1, 0, 0, 0, 7.0f, 0},
      {26624, 1, 0, 0, 0, 4.0f, 0}, {35327, 1, 0, 0, 0, 4.0f, 0}, {35328, 1, 1, 0, 1, 4.0f, 0},
      {35328, 0, 0, 1, 0, 4.0f, 0}, {36351, 0, 0, 1, 0, 4.0f, 0}, {36352, 0, 1, 1, 0, 4.0f, 0},
      {38912, 0, 1, 1, 0, 4.0f, 0}, {38913, 0, 1, 1, 0, 7.0f, 0}, {63487, 0, 1, 1, 0, 7.0f, 0},
      {63488, 1, 0, 1, 0, 7.0f, 0}, {64127, 1, 0, 1, 0, 7.0f, 0}, {64128, 1, 0, 1, 0, 7.0f, 2},
  };
  for (const Row& row : rows) {
    guest::write8(W + kWheelState, 4);
    guest::write32(F + kFortPhase, static_cast<uint32_t>(row.A));
    guest::write8(W + kWheelFireMode, row.mode_before);
    guest::write8(W + kWheelGlowShown, row.glow_shown);
    guest::write8(W + kWheelArmPhase, 0);
    guest::write16(W + kWheelTimer, 1);
    for (uint32_t i = 0; i < 5; ++i)
      guest::write_float(W + kWheelArmReach + 4 * i, 5.0f);
    const size_t glows = glow.calls().size();
    update();
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(guest::read8(W + kWheelFireMode), row.mode_after) << row.A;
    ASSERT_EQ(glow.calls().size(), glows + row.glows) << row.A;
    if (row.glows != 0) {
      EXPECT_EQ(glow.calls().back().words[1], 0x10A00u);
      EXPECT_EQ(fr(glow.calls().back(), 0), 4.5f);
      EXPECT_EQ(guest::read8(W + kWheelGlowOn), 1);
      EXPECT_EQ(guest::read8(W + kWheelGlowShown), 1);
    }
    EXPECT_EQ(guest::read8(W + kWheelArmPhase), row.arm_phase_after) << row.A;
    if (row.arm_phase_after == 0) {
      EXPECT_EQ(guest::read_float(W + kWheelArmReach + 8), row.reach_after) << row.A;
    }
  }
}

// Settling (state 11) brings the body's angle 16 a frame to the nearest of
// 0, 32768 and 65536 without passing it, and runs no common step.
TEST_F(WheelTest, SettlingTurnsTheBodyToItsNearestRestBySixteenAFrame) {
  const std::pair<uint32_t, uint32_t> rows[] = {{100, 84},      {10, 0},        {16383, 16367}, {16384, 16400},
                                                {32760, 32768}, {32768, 32768}, {32868, 32852}, {49151, 49135},
                                                {49152, 49168}, {65530, 65536}};
  for (const auto& [angle, after] : rows) {
    guest::write8(W + kWheelState, 11);
    guest::write32(W + kWheelBodyAngle, angle);
    guest::write32(W + kWheelBodySpeed, 5);
    guest::write16(W + kWheelTimer, 9);
    update();
    EXPECT_EQ(guest::read32(W + kWheelBodyAngle), after) << angle;
    EXPECT_EQ(guest::read16(W + kWheelTimer), 9);
  }
}

// Ring shots (mode 1) leave on every sixth fire frame, sixteen at a time,
// with their muzzle effects on every twelfth; linked shots (mode 2) on every
// eleventh.
TEST_F(WheelTest, RingShotsFireEverySixthFrameAndLinkedShotsEveryEleventh) {
  lit(0x8C0B181C, 1.0e9f, "the scroll hold's end");
  auto& ring = direct_double(kBullet);
  auto& linked = direct_double(kLinkBulletCreate);
  auto& effects = direct_double(at::kEffectFollowScaled);
  direct_double(at::kEffectFlash);
  struct Row {
    uint8_t mode;
    testkit::DispatchDouble* shots;
    std::vector<int> shot_updates, effect_updates;
  };
  const Row rows[] = {{1, &ring, {1, 7, 13, 19, 25}, {1, 13, 25}}, {2, &linked, {1, 12, 23}, {}}};
  for (const Row& row : rows) {
    guest::write8(W + kWheelState, 10);
    guest::write8(W + kWheelParkReady, 0);
    guest::write32(W + kWheelBodyAngle, 0);
    guest::write32(W + kWheelBodySpeed, 0);
    guest::write8(W + kWheelScrollHold, 1);
    guest::write8(W + kWheelFireMode, row.mode);
    guest::write16(W + kWheelFireTimer, 0);
    std::vector<int> shot_updates, effect_updates;
    for (int u = 1; u <= 25; ++u) {
      const size_t shots = row.shots->calls().size(), fx = effects.calls().size();
      update();
      if (row.shots->calls().size() != shots) {
        EXPECT_EQ(row.shots->calls().size(), shots + 16) << u;
        shot_updates.push_back(u);
      }
      if (effects.calls().size() != fx) {
        EXPECT_EQ(effects.calls().size(), fx + 16) << u;
        effect_updates.push_back(u);
      }
    }
    EXPECT_EQ(shot_updates, row.shot_updates) << int(row.mode);
    EXPECT_EQ(effect_updates, row.effect_updates) << int(row.mode);
  }
}

// Dropping the arms: in the first frame the wheel stops being solid, the two
// outer arms lose their node objects 3 to 6 and the three middle arms are
// gone; each arm falls further by the growing fall, five steps a frame; arm 4
// bursts on the 49th frame (sound 266), arm 0 on the 97th (sound 268).
TEST_F(WheelTest, ArmsFallAndTheOuterTwoBurstFortyEightFramesApart) {
  lit(0x8C0B181C, 1.0e9f, "the scroll hold's end");
  lit(0x8C0B19DC, 0.5f, "arms' fall");
  lit(0x8C0B19E0, 2.0f, "arms' tilt");
  std::vector<std::pair<int, uint32_t>> bursts;
  int u = 0;
  direct_double(at::kExplosionBurst);
  direct_double(at::kSoundEffect).answers([&](const CallArgs& args) {
    bursts.emplace_back(u, args.int_words[1]);
    return CallResult{};
  });
  guest::write8(W + kWheelState, 10);
  guest::write8(W + kWheelScrollHold, 1);
  guest::write8(W + kWheelSolid, 1);
  guest::write8(W + kWheelArmPhase, 1);
  for (uint32_t i = 0; i < 5; ++i) {
    guest::write_float(W + kWheelArmReach + 4 * i, 10.0f);
    const uint32_t tree = guest::read32(W + kWheelArmTrees + 4 * i);
    ASSERT_NE(tree, 0u);
    for (uint32_t n = 2; n <= 7; ++n)
      guest::write32(tree + 20 * n + 16, 0x8C300000 + n);
  }
  u = 1;
  update();
  EXPECT_EQ(guest::read8(W + kWheelArmPhase), 2);
  EXPECT_EQ(guest::read8(W + kWheelSolid), 0);
  for (uint32_t i = 0; i < 5; ++i) {
    const uint32_t tree = guest::read32(W + kWheelArmTrees + 4 * i);
    for (uint32_t n = 2; n <= 7; ++n) {
      const bool cleared = (i == 0 || i == 4) && n >= 3 && n <= 6;
      EXPECT_EQ(guest::read32(tree + 20 * n + 16), cleared ? 0u : 0x8C300000 + n) << i << " " << n;
    }
    EXPECT_EQ(guest::read8(W + kWheelArmPresent + i), i == 0 || i == 4 ? 1 : 0) << i;
    EXPECT_EQ(guest::read_float(W + kWheelArmDrop + 4 * i), -0.5f * static_cast<float>(i + 1)) << i;
    EXPECT_EQ(guest::read_float(W + kWheelArmReach + 4 * i), 10.0f + 0.5f * static_cast<float>(i + 1)) << i;
    EXPECT_EQ(guest::read_float(W + kWheelArmTilt + 4 * i), -2.0f) << i;
  }
  EXPECT_EQ(guest::read_float(W + kWheelArmFall), 2.5f);
  for (u = 2; u <= 120; ++u)
    update();
  EXPECT_EQ(bursts, (std::vector<std::pair<int, uint32_t>>{{49, 266}, {97, 268}}));
  EXPECT_EQ(guest::read8(W + kWheelArmPhase), 3);
  EXPECT_EQ(guest::read8(W + kWheelArmPresent + 4), 0);
  EXPECT_EQ(guest::read8(W + kWheelArmPresent), 0);
  EXPECT_EQ(guest::read16(W + kWheelArmTimer), 97) << "no step once they are gone";
}

// The ring bursts: twelve orbiters in four groups of three after the 16th and
// 36th waves of the first half (burst B) and the 67th and 87th of the second
// (burst A).
TEST_F(WheelTest, OrbitWavesRingBurstsComeAfterTheirWavesInFourGroups) {
  guest::write8(game::core::kDifficulty, 0);
  lit(0x8C0B06AC, 21.0f);
  lit(0x8C0B06B0, 22.0f);
  lit(0x8C0B094C, 23.0f);
  lit(0x8C0B0950, 24.0f);
  struct Made {
    float radius;
    uint32_t polarity;
    int32_t angle, spin;
    uint32_t fire;
    bool operator==(const Made&) const = default;
  };
  std::vector<Made> made;
  direct_double(kWheelOrbiter).answers([&](const CallArgs& args) {
    made.push_back({fl(args.float_words[0]), args.int_words[0] & 0xFF, static_cast<int32_t>(args.int_words[2]),
                    static_cast<int32_t>(args.int_words[3]), args.stack_words[0] & 0xFFFF});
    return CallResult{};
  });
  struct Row {
    int32_t A;
    uint16_t T;
    bool burst;
    float inner, outer;
  };
  for (const Row row :
       {Row{0x100, 15, true, 21.0f, 22.0f}, Row{0x100, 35, true, 21.0f, 22.0f}, Row{0x100, 16, false, 0, 0},
        Row{0x9000, 66, true, 23.0f, 24.0f}, Row{0x9000, 86, true, 23.0f, 24.0f}, Row{0x9000, 67, false, 0, 0}}) {
    made.clear();
    guest::write32(F + kFortPhase, static_cast<uint32_t>(row.A));
    guest::write16(W + kWheelWaveTimer, row.T);
    guest::write16(W + kWheelTimer, 0);
    game::ch4WheelOrbitWaves(W);
    ASSERT_EQ(made.size(), row.burst ? 13u : 1u) << row.T;
    if (!row.burst)
      continue;
    const int32_t A = row.A;
    const std::vector<Made> burst(made.begin() + 1, made.end());
    EXPECT_EQ(burst, (std::vector<Made>{{row.inner, 0, -A, 64, 65535},
                                        {row.inner, 0, 0x0C00 - A, 64, 65535},
                                        {row.inner, 0, -0x0C00 - A, 64, 65535},
                                        {row.inner, 1, -A, -64, 65535},
                                        {row.inner, 1, 0x0C00 - A, -64, 65535},
                                        {row.inner, 1, -0x0C00 - A, -64, 65535},
                                        {row.outer, 1, -A, 128, 65535},
                                        {row.outer, 1, 0x1000 - A, 128, 65535},
                                        {row.outer, 1, -0x1000 - A, 128, 65535},
                                        {row.outer, 0, -A, -128, 65535},
                                        {row.outer, 0, 0x1000 - A, -128, 65535},
                                        {row.outer, 0, -0x1000 - A, -128, 65535}}))
        << row.T;
  }
}

// A switcher orbits until it has turned past half a turn, then in 64 updates
// reverses its spin along a cosine and loops out (mode 0) or in (mode 1),
// flipping over; it goes once it has turned past a whole turn.
TEST_F(WheelTest, SwitcherSwitchesAfterHalfATurnInSixtyFourUpdates) {
  lit(0x8C0B2D4C, 8.0f, "switcher's loop");
  lit(0x8C0B2D54, -5.0f, "switcher's loop inward");
  for (const auto& [mode, settled] : {std::pair{0, 18.0f}, std::pair{1, 5.0f}}) {
    game::ch4WheelSwitcher(10.0f, static_cast<uint8_t>(mode), 0, W, 0, 0x100);
    const uint32_t e = tasks(3).back();
    const uint32_t data = guest::read32(e + game::enemies::kModel4Data);
    EXPECT_EQ(guest::read_float(data + 12), 10.0f);
    EXPECT_EQ(guest::read8(data + 8), mode);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(data + 16)), 0x100);
    guest::write32(data + 36, 0x8000 - 0x100); // turned: exactly half a turn after this update
    EXPECT_EQ(game::ch4WheelSwitcherMove(e), 0u);
    EXPECT_EQ(guest::read8(e + 104), 0);
    guest::write32(data + 36, 0x8001 - 0x100);
    EXPECT_EQ(game::ch4WheelSwitcherMove(e), 0u); // just past half a turn
    EXPECT_EQ(guest::read8(e + 104), 1);
    int updates = 0;
    while (guest::read8(e + 104) == 1 && updates < 100) {
      game::ch4WheelSwitcherMove(e);
      ++updates;
      if (updates == 16) { // phase 0x2000
        const float loop = 8.0f * game::njSin(0x1000);
        EXPECT_FLOAT_EQ(guest::read_float(data + 24), 10.0f + (mode == 0 ? loop : -loop)) << mode;
        EXPECT_EQ(static_cast<int32_t>(guest::read32(data + 32)), static_cast<int32_t>(game::njCos(0x2000) * 256.0f));
        EXPECT_EQ(guest::read32(e + 28), 0x2000u);
      }
    }
    EXPECT_EQ(updates, 64) << mode;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(data + 32)), -0x100);
    EXPECT_EQ(guest::read_float(data + 24), settled) << mode;
    EXPECT_EQ(guest::read32(e + 28), 0x8000u);
    guest::write32(data + 36, 0x10000 - 0x100);
    EXPECT_EQ(game::ch4WheelSwitcherMove(e), 0u);
    EXPECT_EQ(game::ch4WheelSwitcherMove(e), 1u) << "past a whole turn";
  }
}

// A spinner rolls 8 of its spins back a move and faces across its circle:
// a quarter turn behind its angle when it spins up, ahead when it spins down.
TEST_F(WheelTest, SpinnerRollsAgainstItsSpinAndFacesAcrossItsCircle) {
  for (const auto& [spin, facing] : {std::pair{100, -0x4000}, std::pair{-100, 0x4000}}) {
    game::ch4WheelSpinner(10.0f, 0, W, 0x1000, spin);
    const uint32_t e = tasks(3).back();
    guest::write32(e + 36, 0);
    EXPECT_EQ(game::ch4WheelSpinnerMove(e), 0u);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(e + 36)), -8 * spin);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(e + 32)), facing - (0x1000 + spin));
  }
}

// The wait task lives until the wheel's state 8; the charge makes its sixteen
// particles, by muzzle parity, only on frames whose play count is even.
TEST_F(WheelTest, WaitEndsWithTheWheelsBreakAndChargeSkipsOddFrames) {
  const uint32_t T = game::ch4WheelWait(W);
  ASSERT_NE(T, 0u);
  EXPECT_EQ(guest::read32(T), W);
  guest::write8(W + kWheelState, 7);
  game::ch4WheelWaitUpdate(T);
  EXPECT_EQ(guest::read8(T - 23), 0);
  guest::write8(W + kWheelState, 8);
  game::ch4WheelWaitUpdate(T);
  EXPECT_NE(guest::read8(T - 23), 0);
  auto& particles = direct_double(0x8C08284C); // chargeParticleCreate
  guest::write32(game::core::kPlayFrameCount, 5);
  game::ch4WheelCharge(W);
  EXPECT_TRUE(particles.calls().empty());
  guest::write32(game::core::kPlayFrameCount, 6);
  game::ch4WheelCharge(W);
  ASSERT_EQ(particles.calls().size(), 16u);
  for (uint32_t k = 0; k < 16; ++k) {
    EXPECT_EQ(particles.calls()[k].words[0] & 0xFF, k % 2 == 0 ? 2u : 0u) << k;
    EXPECT_EQ(particles.calls()[k].words[3], W + kWheelGlowMatrices + 64 * k) << k;
  }
}

} // namespace
} // namespace ch4test
