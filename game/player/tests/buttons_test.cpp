// The buttons: a held shot's rhythm, the release and its energy, a release
// that waits, and a shot's life: bounds, scenery, the special mode's fade,
// hits and the blast.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/globals.h"
#include "game/player/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace playertest;
using namespace game::player;
using game::enemies::kHitAttackSphere;
using game::enemies::kHitBits;
using game::enemies::kHitFlags;
using game::enemies::kHitKind;

class ButtonsTest : public PlayerTest {
protected:
  uint32_t in_play(uint32_t p = 0) {
    const uint32_t P = create(p);
    guest::write8(P + kMode, 2);
    guest::write8(P + kFlags, 0);
    return P;
  }
  void buttons(uint32_t P, uint8_t held, uint8_t pressed = 0) {
    const uint32_t p = guest::read8(P + kIndex);
    guest::write8(kPlayerInput + 2 * p, held);
    guest::write8(kInputPressed + 2 * p, pressed);
    game::playerButtons(gptr<game::Player>(P));
  }
};

TEST_F(ButtonsTest, AHeldShotGivesACentreShotThenTwinsEveryThreeFrames) {
  const uint32_t P = in_play();
  testkit::DispatchDouble shot(0x8C07760C);
  shot.direct();
  std::vector<int> centre, twins;
  for (int frame = 0; frame < 20; ++frame) {
    const size_t before = shot.calls().size();
    buttons(P, 0x10);
    for (size_t i = before; i < shot.calls().size(); ++i)
      (shot.calls()[i].args.stack_words[0] == 0 ? centre : twins).push_back(frame);
  }
  EXPECT_EQ(centre, std::vector<int>{0});
  EXPECT_EQ(twins, (std::vector<int>{7, 7, 10, 10, 13, 13, 16, 16, 19, 19}));
  EXPECT_EQ(callees->calls(callee::kEffectFlash).size(), 12u) << "two muzzle flashes a volley";
  // Let go during the burst: the wait is 4 frames shorter.
  buttons(P, 0x10); // timer 2 -> 1
  EXPECT_EQ(guest::read8(P + kShotTimer), 1);
  buttons(P, 0);
  EXPECT_EQ(guest::read8(P + kShotTimer), 0);
  EXPECT_EQ(guest::read8(P + kShotBurst), 0);
  guest::write8(P + kShotTimer, 9);
  guest::write8(P + kShotBurst, 1);
  buttons(P, 0);
  EXPECT_EQ(guest::read8(P + kShotTimer), 4);
}

TEST_F(ButtonsTest, AReleaseWith35EnergyFiresThreeLasersAndBothFlares) {
  const uint32_t P = in_play(1);
  guest::write16(kEnergy + 2, 35);
  guest::write8(P + kReleaseRequest, 1);
  testkit::DispatchDouble laser(0x8C078118), flare(0x8C0784AC), ring(0x8C075E3C);
  laser.direct();
  flare.direct();
  ring.direct();
  buttons(P, 0);
  ASSERT_EQ(laser.calls().size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(laser.calls()[i].words[0], 1u);
    EXPECT_EQ(laser.calls()[i].words[1], 1u) << "polarity 0 fires colour 1";
    EXPECT_EQ(laser.calls()[i].words[2], P + kPosition);
    EXPECT_EQ(laser.calls()[i].words[3], guest::read32(0x8C0D1238 + 4 * i));
  }
  ASSERT_EQ(flare.calls().size(), 2u);
  EXPECT_EQ(flare.calls()[1].words[1], 1u);
  EXPECT_EQ(ring.calls().size(), 1u);
  EXPECT_EQ(guest::read16(kEnergy + 2), 5);
  EXPECT_EQ(guest::read8(P + kReleaseTimer), 15);
  EXPECT_EQ(guest::read8(P + kShotTimer), 14) << "15, and the frame's count-down";
  EXPECT_EQ(guest::read8(P + kReleaseRequest), 0);
  // Too little energy: the request goes, nothing is fired.
  guest::write8(P + kReleaseTimer, 0);
  guest::write8(P + kReleaseRequest, 1);
  buttons(P, 0);
  EXPECT_EQ(laser.calls().size(), 3u);
  EXPECT_EQ(guest::read8(P + kReleaseRequest), 0);
}

TEST_F(ButtonsTest, AReleaseDuringTheCooldownWaitsForIt) {
  const uint32_t P = in_play();
  guest::write16(kEnergy, 10);
  guest::write8(P + kReleaseTimer, 2);
  guest::write8(P + kReleaseRequest, 1);
  testkit::DispatchDouble laser(0x8C078118), flare(0x8C0784AC), ring(0x8C075E3C);
  laser.direct();
  flare.direct();
  ring.direct();
  buttons(P, 0);
  buttons(P, 0);
  EXPECT_TRUE(laser.calls().empty());
  EXPECT_EQ(guest::read8(P + kReleaseRequest), 1);
  buttons(P, 0);
  EXPECT_EQ(laser.calls().size(), 1u);
  EXPECT_EQ(flare.calls().size(), 1u) << "10 energy: one flare";
}

// A shot task as a centre shot of player 0 makes it.
class ShotTest : public PlayerTest {
protected:
  uint32_t shot(char twin, float x = 0.0f, float y = 0.0f) {
    literal(0x8C0775E4, -50.0f);
    literal(0x8C0775E8, 50.0f);
    literal(0x8C0775EC, -50.0f);
    literal(0x8C0775F0, 50.0f);
    const uint32_t at = 0x8C320000;
    guest::write_float(at, x);
    guest::write_float(at + 4, y);
    guest::write_float(at + 8, 0.0f);
    guest::write_float(at + 12, 0.0f);
    guest::write_float(at + 16, 4.0f);
    guest::write_float(at + 20, 0.0f);
    game::playerShotCreate(0, 1, gptr<float>(at), gptr<float>(at + 12), twin);
    return guest::read32(game::core::kTaskLists + 8 * 2 + 4) + 24; // list 2's tail
  }
  bool alive(uint32_t S) { return guest::read8(S - 23) == 0; }
  void frame(uint32_t S) {
    game::playerShotUpdate(gptr<unsigned char>(S));
    if (alive(S))
      game::playerShotDraw(gptr<void>(S));
  }
};

TEST_F(ShotTest, ATwinShotOfThePlayerFlies) {
  const uint32_t S = shot(1);
  EXPECT_EQ(guest::read8(S + kShotFade), 0);
  EXPECT_EQ(guest::read16(S + kShotHit + kHitFlags) & 0x41, 0x41);
  const auto& init = callees->calls(callee::kHitInit).at(0);
  EXPECT_EQ(init.words[1], 1u);
  EXPECT_EQ(init.words[3], 1u) << "twin damage";
  EXPECT_EQ(init.args.stack_words[0], 0x8C0D12F4u);
  for (int i = 0; i < 12; ++i)
    frame(S);
  EXPECT_EQ(f(S + kShotPosition + 4), 48.0f);
  EXPECT_TRUE(alive(S));
  EXPECT_EQ(callees->calls(callee::kHitFile).size(), 12u);
  frame(S);
  frame(S);
  EXPECT_FALSE(alive(S)) << "out of bounds";
}

TEST_F(ShotTest, AShotThatStruckSceneryShowsItsAfterglowOnceAndEnds) {
  const uint32_t S = shot(0);
  callees->at(callee::kSceneryHit).returns({0, 0, 1, 0});
  frame(S);
  EXPECT_EQ(callees->calls(callee::kSceneryHit).size(), 4u) << "all four probes";
  EXPECT_TRUE(alive(S));
  EXPECT_EQ(guest::read8(S + kShotAge), 1);
  frame(S);
  EXPECT_EQ(callees->calls(callee::kSceneryHit).size(), 4u) << "not probed again";
  EXPECT_FALSE(alive(S));
  EXPECT_EQ(f(S + kShotPosition + 4), 8.0f) << "it moved once more";
  EXPECT_EQ(callees->calls(callee::kHitSoundRequest).size(), 1u);
}

TEST_F(ShotTest, AnUnpaidShotInTheSpecialModeFades) {
  guest::write8(game::stage::kSpecialMode, 1);
  guest::write16(kEnergy, 1);
  const uint32_t S = shot(0);
  EXPECT_EQ(guest::read16(kEnergy), 1) << "a centre shot costs 2: not paid";
  std::vector<int> alphas;
  for (int i = 0; i < 4 && alive(S); ++i) {
    guest::write8(game::draw::kSpriteAlpha, 0);
    frame(S);
    if (alive(S))
      alphas.push_back(guest::read8(game::draw::kSpriteAlpha));
  }
  EXPECT_EQ(alphas, (std::vector<int>{192, 128, 64}));
  EXPECT_FALSE(alive(S));
  EXPECT_EQ(callees->calls(callee::kHitFile).size(), 3u);
  // Paid: no fade.
  game::taskInitLists();
  guest::write16(kEnergy, 3);
  const uint32_t paid = shot(1);
  EXPECT_EQ(guest::read8(paid + kShotFade), 0);
  EXPECT_EQ(guest::read16(kEnergy), 2);
}

TEST_F(ShotTest, AHitMakesASparkAndACentreShotOneBlastFiling) {
  for (const char twin : {0, 1}) {
    game::taskInitLists();
    const uint32_t S = shot(twin);
    const size_t files = callees->calls(callee::kHitFile).size();
    const size_t inits = callees->calls(callee::kHitInit).size();
    guest::write8(S + kShotHit + kHitBits, 0x80 | 0x20); // struck something of colour 2
    guest::write8(S + kShotHit + kHitAttackSphere, 0xFF);
    guest::write8(S + kShotHit + kHitKind, 1);
    game::playerShotDraw(gptr<void>(S));
    EXPECT_FALSE(alive(S));
    const uint32_t spark = guest::read32(game::core::kTaskLists + 8 * 4 + 4) + 24;
    EXPECT_EQ(guest::read32(spark + kSparkPattern), 0x10B00u) << "large";
    EXPECT_EQ(f(spark + kSparkScale), 2.0f) << "strong";
    EXPECT_EQ(callees->calls(callee::kHitFile).size() - files, twin == 0 ? 1u : 0u);
    EXPECT_EQ(callees->calls(callee::kHitInit).size() - inits, twin == 0 ? 1u : 0u);
    if (twin == 0) {
      EXPECT_EQ(callees->calls(callee::kHitInit).back().args.stack_words[0], 0x8C0D137Cu);
      EXPECT_EQ(guest::read16(S + kShotHit + kHitFlags) & 0x51, 0x51);
    }
    game::taskRunList(4);
    game::taskRunList(4);
    game::taskRunList(4);
    EXPECT_NE(guest::read8(spark - 23), 0) << "a spark lives three frames";
  }
}

TEST_F(ButtonsTest, TheReleaseRingBlock) {
  const uint32_t P = in_play(1);
  guest::write8(P + kPolarity, 1);
  callees->at(callee::kShockRingCreate).returns(0x8C330000);
  const testkit::StackCanary canary;
  EXPECT_EQ(game::playerReleaseRing(1), 0x8C330000u);
  const auto& call = callees->calls(callee::kShockRingCreate).at(0);
  const uint32_t B = call.words[0];
  EXPECT_EQ(call.words[1], 31u);
  EXPECT_EQ(guest::read32(B), P + kPosition);
  EXPECT_EQ(guest::read32(B + 4), B + 52);
  EXPECT_EQ(guest::read32(B + 8), B - 8);
  EXPECT_EQ(f(B - 16), 1.0f);
  EXPECT_EQ(guest::read32(B + 40), 0x1840000u);
  EXPECT_EQ(guest::read16(B + 46), 0xFFF9);
  EXPECT_EQ(guest::read8(B + 48), 0xFF);
  EXPECT_LT(B, guest::sp);
  EXPECT_TRUE(canary.intact());
}

} // namespace
