// A bullet's road through the collision pass: made by its creator, run by its
// own update and draw over the real task lists, filed in hit list 4 and met
// by the real hit pass against two ships that playerCreate made. A field of
// the bullet's colour absorbs it; the body of a ship of the other colour
// takes its hit point instead.
#include <gtest/gtest.h>

#include <vector>

#include "game/bullets/tests/fixture.h"
#include "game/core/callees.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
namespace hits = game::enemies;

constexpr uint32_t kSoundEffect = game::core::callee::kSoundEffect;
using game::player::kShipShapes;
constexpr uint32_t kBulletSphere = 0x8C0D1500, kShipSphere = 0x8C0D1510;
constexpr float kFieldRadius = 8.0f;

class HitPassRoad : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    // The enemy framework, the stage flow and the effects answer for
    // themselves; the sprite draws stay doubled (they need the renderer).
    for (const uint32_t a : {kHitInit, kHitFile, kSceneryHit, kPlayerAbsorb, kAnimStart, kAnimStep, kEffectBurst})
      callees->drop(a);
    image->f32(kBulletSphere + 8, 0.0f, "bullet sphere z");
    image->f32(kBulletSphere + 12, 1.0f, "bullet sphere radius");
    for (uint32_t i = 0; i < 8; i += 4)
      image->f32(kBulletSphere + i, 0.0f, "bullet sphere x, y");
    image->u8(kShipShapes, 0x81, "ship body list: one sphere, the last");
    image->u32(kShipShapes + 4, kShipSphere, "its sphere");
    for (uint32_t i = 0; i < 12; i += 4)
      image->f32(kShipSphere + i, 0.0f, "ship sphere centre");
    image->f32(kShipSphere + 12, 2.0f, "ship sphere radius");
    image->f32(0x8C078FF0, 1.0f, "kind-0 radius unit, bound");
    image->f32(0x8C07910C, 1.0f, "kind-0 radius unit, placed");
    image->f32(0x8C079184, 100.0f, "view margin x: the play area");
    image->f32(0x8C079188, 100.0f, "view margin y");
    for (uint32_t k = 0; k < 3; ++k) {
      image->u32(hits::kHitEntryWords + 4 * k, 4, "placed words per entry kind");
      image->u16(hits::kHitSoundNumbers + 2 * k, static_cast<uint16_t>(71 + k), "hit sound number");
    }
    image->u8(hits::kHitGaugeSlot, 255, "gauge slot");
    image->u32(0x8C0D187C, 0x10900, "burst frames: first sprite");
    image->u32(0x8C0D1880, 2, "its updates");
    image->u32(0x8C0D1884, 0x10901, "second sprite");
    image->u32(0x8C0D1888, 0x80000000u, "the end");
    // What playerCreate reads: start places and the field's depth.
    image->f32(0x8C0765A4, -50.0f, "player 0 start x");
    image->f32(0x8C0765A0, 50.0f, "player 1 start x");
    image->f32(0x8C0765A8, -80.0f, "start y");
    image->f32(0x8C077058, 2.0f, "ship speed, the field sphere's z");
    guest::write8(game::core::kVerticalScreen, 1);
    for (const uint32_t a : {game::stage::kStagePart, game::stage::kSpecialMode, game::stage::kScoringOff,
                             game::stage::kNoScoreMask, game::stage::kFinalBattle, game::core::kSceneId})
      guest::write8(a, 0);
    guest::write8(game::stage::kJoinedPlayers, 3);
  }

  // The stage as it starts: the hit system, then player 0 of the first
  // colour and player 1 of the second, their fields charged.
  void start() {
    game::taskInitLists();
    game::hitStart();
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write8(game::player::kSavedPolarity + p, static_cast<uint8_t>(p));
      guest::write8(game::player::kLives + p, 3);
      guest::write16(game::player::kEnergy + 2 * p, 0);
      guest::write32(game::stage::kPlayerScore + 4 * p, 0);
      guest::write32(game::stage::kNextExtend + 4 * p, 0xFFFFFFFF);
      game::playerCreate(static_cast<int>(p));
      ships[p] = guest::read32(game::player::kPlayers + 4 * p);
      // As the update sizes the field from its charge.
      guest::write_float(ships[p] + game::player::kFieldShape + 12, kFieldRadius);
    }
  }

  // One frame: every update, then every draw, list by list. The ships' own
  // tasks (list 2) are not run: in their place the ships file their body and
  // field at their position, as their flat draw does with its matrix.
  void game_frame() {
    for (const int32_t list : {0, 1, 3, 4, 5})
      game::taskRunList(list);
    game::taskDrawList(0);
    for (const uint32_t P : ships) {
      game::njPushMatrixEx();
      const uint32_t at = P + game::player::kPosition;
      game::njTranslate(gptr<float>(0), f(at), f(at + 4), f(at + 8) - static_cast<float>(kPlaneDepth));
      game::hitFile(0, gptr<game::HitRecord>(P + game::player::kShipHit));
      game::hitFile(1, gptr<game::HitRecord>(P + game::player::kFieldHit));
      game::njPopMatrixEx();
    }
    for (const int32_t list : {1, 3, 4, 5})
      game::taskDrawList(list);
    guest::write32(game::core::kFrameCount, guest::read32(game::core::kFrameCount) + 1);
  }

  std::vector<uint32_t> filed(uint32_t list) const {
    std::vector<uint32_t> out;
    for (uint32_t e = guest::read32(hits::kHitLists + 8 * list); e != 0; e = guest::read32(e + hits::kFiledNext))
      out.push_back(guest::read32(e + hits::kFiledRecord));
    return out;
  }
  // The live tasks of list 4 with that update.
  std::vector<uint32_t> tasks(uint32_t update) const {
    std::vector<uint32_t> out;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      if (guest::read32(t + game::core::kTaskUpdate) == update && guest::read8(t + game::core::kTaskCountdown) == 0)
        out.push_back(t + 24);
    return out;
  }
  uint16_t energy(uint32_t p) const { return guest::read16(game::player::kEnergy + 2 * p); }
  uint32_t score(uint32_t p) const { return guest::read32(game::stage::kPlayerScore + 4 * p); }

  uint32_t ships[2] = {};
  testkit::DispatchDouble sound{kSoundEffect}; // the sound driver's
};

TEST_F(HitPassRoad, AFieldOfItsColourAbsorbsItAShipOfTheOtherTakesItsHitPoint) {
  const struct {
    const char* what;
    uint8_t kind;
    uint32_t ship;
    bool absorbed;
    uint8_t bits; // the bullet's hit bits after the pass
  } cases[] = {
      {"first colour at player 0", 0x11, 0, true, 0x01},
      {"second colour at player 1: bit 3 names player 1", 0x22, 1, true, 0x0A},
      {"second colour at player 0", 0x22, 0, false, 0x80},
      {"first colour at player 1", 0x11, 1, false, 0x80},
  };
  sound.direct();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    const uint32_t P = ships[c.ship], other = ships[1 - c.ship];
    const uint32_t B =
        game::bulletFire(c.kind, gptr<float>(point(c.ship == 0 ? -50.0f : 50.0f, -80.0f, 0.0f)), 0, 0.0f, 0.0f);
    ASSERT_NE(B, 0u);
    game_frame();
    ASSERT_EQ(filed(4), std::vector<uint32_t>{B + kHit}) << "the draw files the bullet in hit list 4";
    EXPECT_EQ(filed(0).size(), 2u);
    EXPECT_EQ(filed(1).size(), 2u);
    const size_t sounds = sound.calls().size();

    game_frame(); // the pass, then the bullet's update
    EXPECT_NE(guest::read8(B - 24 + game::core::kTaskCountdown), 0) << "the bullet ended";
    EXPECT_EQ(guest::read8(B + kHit + hits::kHitBits), c.bits);
    EXPECT_EQ(guest::read16(B + kHit + hits::kHitPoints), c.absorbed ? 0 : 1);
    EXPECT_EQ(guest::read16(P + game::player::kShipHit + hits::kHitPoints), c.absorbed ? 1 : 0);
    EXPECT_EQ(guest::read16(other + game::player::kShipHit + hits::kHitPoints), 1);
    EXPECT_EQ(energy(c.ship), c.absorbed ? 1 : 0);
    EXPECT_EQ(score(c.ship), c.absorbed ? 100u : 0u);
    EXPECT_EQ(energy(1 - c.ship), 0);
    EXPECT_EQ(score(1 - c.ship), 0u);
    const auto sparks = tasks(entry::kAbsorbSparkUpdate);
    const auto bursts = tasks(entry::kBurstUpdate);
    if (!c.absorbed) {
      EXPECT_TRUE(sparks.empty());
      ASSERT_EQ(bursts.size(), 1u) << "it vanishes with a burst";
      EXPECT_EQ((guest::read32(bursts[0] + kEffectMode) >> 16) & 0x3F, c.kind == 0x11 ? 7u : 4u) << "its colour";
      EXPECT_EQ(sound.calls().size(), sounds);
      continue;
    }
    EXPECT_TRUE(bursts.empty());
    ASSERT_EQ(sound.calls().size(), sounds + 1) << "the absorption's sound";
    EXPECT_EQ(sound.calls().back().words[0], P + game::player::kPosition);
    EXPECT_EQ(sound.calls().back().words[1], 5u);
    ASSERT_EQ(sparks.size(), 1u);
    const uint32_t S = sparks[0];
    EXPECT_EQ(guest::read8(S + kSparkPlayer), c.ship) << "the player of hit bit 3";
    EXPECT_EQ(f(S + kSparkOffset), 0.0f) << "taken at the ship's own position";
    // Its first update ran in the frame that made it, after the bullet's.
    int updates = (255 - guest::read8(S + kSparkFade)) / 16;
    EXPECT_EQ(updates, 1);
    while (guest::read8(S - 24 + game::core::kTaskCountdown) == 0 && updates < 40) {
      game_frame();
      ++updates;
    }
    EXPECT_EQ(updates, 15) << "the spark ends at its 15th update";
    EXPECT_EQ(guest::read8(S + kSparkFade), 15);
    EXPECT_EQ(energy(c.ship), 1) << "paid once";
  }
}

} // namespace
