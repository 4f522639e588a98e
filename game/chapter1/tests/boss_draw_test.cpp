// The boss's drawing: which hit records are filed, when part B is dropped,
// and which glow sprites are drawn.
#include <gtest/gtest.h>

#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch1boss;

// Doubles the drawing and filing calls, so tests judge the boss by the calls it makes. Glows,
// flash and flare start at zero, which keeps sprites out of the tests that are not about them.
class BossDraw : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    boss = create_boss();
    ASSERT_NE(boss, 0u);
    for (const uint32_t a : {at::kEnemyModelDrawEach, at::kEnemyModelDraw, at::kSpriteAtMatrixDepth, at::kHitFile})
      direct_double(a);
    // With this result part B counts as out of view, which the first test needs to see it dropped
    // once it is detached.
    direct_double(at::kEnemyModelDrawMotion).returns(63);
    guest::write8(boss + kBossPointBGlow, 0);
    guest::write8(boss + kBossChargeGlow, 0);
    guest::write32(boss + kBossFireFlash, 0);
    guest::write32(boss + kBossPointBFlareSize, 0);
  }
  void draw() { game::ch1BossDraw(boss, 0.0f, 0.0f, 0.0f, 0.0f); }
  // Counts the filings of one hit record since the test began, not since the last draw.
  size_t filed(uint32_t record) {
    size_t n = 0;
    for (const auto& c : calls(at::kHitFile))
      n += c.words[1] == record;
    return n;
  }
  uint32_t boss = 0;
};

// Four draws in turn: parts not filed, both filed, part B detached and dropped, part B skipped.
// Part B's model is therefore drawn three times. The filing counts add up, so 1 after the second
// draw means that one filed it.
TEST_F(BossDraw, PartsAreFiledByTheirFlagsAndAnAttachedPartBIsNeverDropped) {
  guest::write8(boss + kBossPartAState, 0);
  guest::write8(boss + kBossPartBHitOn, 0);
  draw();
  EXPECT_EQ(filed(boss + kBossPartAHit), 0u);
  EXPECT_EQ(filed(boss + kBossPartBHit), 0u);
  EXPECT_EQ(calls(at::kEnemyModelDraw).size(), 1u) << "part A drawn while hidden in the tree";
  EXPECT_EQ(u8(boss + kBossPartBShown), 1) << "attached, out of view, kept";
  guest::write8(boss + kBossPartAState, 1);
  guest::write8(boss + kBossPartBHitOn, 1);
  draw();
  EXPECT_EQ(filed(boss + kBossPartAHit), 1u);
  EXPECT_EQ(filed(boss + kBossPartBHit), 1u);
  guest::write8(boss + kBossPartBAttached, 0);
  draw();
  EXPECT_EQ(u8(boss + kBossPartBShown), 0);
  draw();
  EXPECT_EQ(calls(at::kEnemyModelDrawMotion).size(), 3u) << "a dropped part B is not drawn";
  const auto each = calls(at::kEnemyModelDrawEach);
  EXPECT_EQ(each[0].words[3], u32(boss + kBossNodeTree));
}

// Rebuilds the expected matrices with the same calls in the same order, since the results are
// compared for exact equality.
TEST_F(BossDraw, PartAIsFiledStandingUpAtTheBossesYawAndTheBodyAtItsRotation) {
  // Part B's record is switched off below, so part A's is the only filing and its matrix sits at
  // index 0.
  const auto& at_file = matrices_at(at::kHitFile);
  guest::write8(boss + kBossPartAState, 1);
  guest::write8(boss + kBossPartBHitOn, 0);
  const float pos[3] = {3.0f, -2.0f, 1.5f};
  for (uint32_t k = 0; k < 3; ++k)
    guest::write_float(boss + kBossPosition + 4 * k, pos[k]);
  const uint32_t rot[3] = {0x1200, 0x7400, 0x0300};
  for (uint32_t k = 0; k < 3; ++k)
    guest::write32(boss + kBossRotation + 4 * k, rot[k]);
  draw();
  ASSERT_EQ(at_file.size(), 1u);
  // Ninja takes a null matrix to mean the current one on the stack.
  const gptr<float> m(0);
  game::njPushMatrixEx();
  game::njTranslate(m, pos[0], pos[1], pos[2] - game::player::planeDepth());
  // The second push keeps the translated matrix for the body: part A gets a quarter turn about x
  // and then the yaw, and after the pop the body gets all three rotations from the same base.
  game::njPushMatrixEx();
  game::njRotateX(m, 0x4000);
  game::njRotateY(m, static_cast<int32_t>(rot[1]));
  EXPECT_EQ(at_file[0], current_matrix());
  game::njPopMatrixEx();
  game::njRotateX(m, static_cast<int32_t>(rot[0]));
  game::njRotateY(m, static_cast<int32_t>(rot[1]));
  game::njRotateZ(m, static_cast<int32_t>(rot[2]));
  const std::vector<float> body = current_matrix();
  game::njPopMatrixEx();
  std::vector<float> kept;
  for (uint32_t k = 0; k < 64; k += 4)
    kept.push_back(guest::read_float(boss + kBossBodyMatrix + k));
  EXPECT_EQ(kept, body);
}

// The letters are the random draws made, one for each sprite. Point B's glow makes one and its
// flare another, but only while the glow is on: a flare of 2 with no glow draws nothing. Point A's
// glow makes two, and the flash makes one by itself if above 0.
TEST_F(BossDraw, GlowsAreDrawnWhileTheirLevelsAndSizesAreAboveNothing) {
  const struct {
    uint8_t glow_b;
    float flare_b;
    uint8_t glow_a;
    float flash;
    const char* draws;
  } cases[] = {{0, 0.0f, 0, 0.0f, ""},  {5, 0.0f, 0, 0.0f, "F"},     {5, 1.0f, 0, 0.0f, "FF"}, {0, 0.0f, 5, 0.0f, "FF"},
               {0, 0.0f, 0, 0.5f, "F"}, {5, 1.0f, 5, 0.5f, "FFFFF"}, {0, 2.0f, 0, -1.0f, ""}};
  for (const auto& c : cases) {
    guest::write8(boss + kBossPointBGlow, c.glow_b);
    guest::write_float(boss + kBossPointBFlareSize, c.flare_b);
    guest::write8(boss + kBossChargeGlow, c.glow_a);
    guest::write_float(boss + kBossFireFlash, c.flash);
    const size_t sprites = calls(at::kSpriteAtMatrixDepth).size();
    testkit::RandomDraws draws;
    draw();
    EXPECT_EQ(draws.drawn, c.draws);
    EXPECT_EQ(calls(at::kSpriteAtMatrixDepth).size() - sprites, draws.drawn.size());
  }
  // Point B's glow and flare: additive sprites of the second polarity.
  guest::write8(boss + kBossPointBGlow, 5);
  guest::write_float(boss + kBossPointBFlareSize, 1.0f);
  guest::write8(boss + kBossChargeGlow, 0);
  guest::write_float(boss + kBossFireFlash, 0.0f);
  // Earlier cases have left their calls in the list, so the two new sprites are found from this
  // index.
  const size_t sprites = calls(at::kSpriteAtMatrixDepth).size();
  draw();
  const auto all = calls(at::kSpriteAtMatrixDepth);
  ASSERT_EQ(all.size() - sprites, 2u);
  EXPECT_EQ(all[sprites].words[0], 0x21840000u);
  EXPECT_EQ(all[sprites].words[1], u32(boss + kBossPointBGlowSprite));
  EXPECT_EQ(all[sprites + 1].words[0], 0x21840000u);
  EXPECT_EQ(all[sprites + 1].words[1], 0x10800u);
  // Point A's glow and flare: their flags by the two polarities, the glow's
  // second sprite at half its level, the flare at the level last written.
  const struct {
    uint8_t polarity, last;
    uint32_t glow, flare;
  } polarities[] = {{1, 0, 0x21840002, 0x01870002}, {0, 1, 0x21870002, 0x01840002}};
  // The two polarity bytes are opposite in each case, so a glow or flare that read the wrong one
  // would show the wrong flags.
  guest::write8(boss + kBossPointBGlow, 0);
  guest::write_float(boss + kBossPointBFlareSize, 0.0f);
  for (const auto& p : polarities) {
    SCOPED_TRACE(int(p.polarity));
    guest::write8(boss + 368, 200);
    guest::write8(boss + 369, p.polarity);
    guest::write8(boss + 370, p.last);
    guest::write_float(boss + 376, 0.5f);
    std::vector<std::vector<uint32_t>> seen;
    release(at::kSpriteAtMatrixDepth);
    direct_double(at::kSpriteAtMatrixDepth).answers([&seen](const CallArgs& a) {
      // The level byte is sampled at each call because it changes between sprites: 200 for the
      // first, then 100 for the second, which the flare finds unchanged.
      seen.push_back({a.int_words[0], a.int_words[1], u8(0x8C0CF9A7)});
      return CallResult{};
    });
    draw();
    EXPECT_EQ(seen, (std::vector<std::vector<uint32_t>>{{p.glow, 0x10A02, 200}, {p.glow, 0x10800, 100},
                                                        {p.flare, 0x10900, 100}}));
  }
}

} // namespace
