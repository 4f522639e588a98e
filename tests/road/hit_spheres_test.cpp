// A shot strikes a target at a sphere past its hit-shape list's first: the
// collision pass steps from one placed sphere of a list to the next by the
// placed words of its entry's kind. Chapter 3's mid-boss comes as the
// chapter starts; each half is struck at its body or at its outer end beyond
// it (two spheres). Player 1 fires from where it enters while the mid-boss
// sways above it.
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_globals.h"
#include "game/enemies/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;
using game::chapter3::stage::kCh3MidBossPointer; // set from the mid-boss's start (frame 970) on
namespace boss = game::chapter3::boss;
namespace enemies = game::enemies;

constexpr uint64_t kFrames = 3100;
// What the run may say, with why: the mid-boss's waves send their rows of
// solid blocks beside the stage's lanes, and on some frames more than 128
// polygons are solid.
const char* const kExpected[] = {"game: more than 128 scenery polygons in one frame; the rest are not solid\n"};

// The left half's struck sphere (the highest index a shot struck, 255 for
// none) goes to 1 on frame 2410: a shot touched its outer end and not its
// body. Its hit points fall from frame 2998 on, the shots' damage after its
// armour's time.
TEST_F(Road, AShotStrikesTheMidBossAtTheSecondSphereOfAHalf) {
  if (kSanitized)
    GTEST_SKIP() << "too long under AddressSanitizer; ChapterThreeStartsItsStage runs there";
  const fs::path gdi = make_disc("road-hit-spheres");
  const std::string card = practice_card(gdi);
  const uint32_t half = boss::kMbHitA;
  peeks_ = {peek_word(kCh3MidBossPointer, 4), peek_through(kCh3MidBossPointer, half + enemies::kHitStruckSphere, 1),
            peek_through(kCh3MidBossPointer, half + enemies::kHitPoints, 2)};
  const testkit::RunResult r = run(
      gdi, {"--frames", std::to_string(kFrames), "--press", practice_presses(3) + ",a@1040-3099", "--saves", card},
      {"SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(without_said(r.err, kExpected));
  const std::vector<Peeked> struck = peeks_through(r.out, kCh3MidBossPointer, half + enemies::kHitStruckSphere);
  const std::vector<Peeked> points = peeks_through(r.out, kCh3MidBossPointer, half + enemies::kHitPoints);
  EXPECT_EQ(value_on(struck, 2409), 0u);
  EXPECT_EQ(value_on(struck, 2410), 1u) << "the outer end struck";
  EXPECT_EQ(value_on(points, 2997), 400u);
  EXPECT_LT(value_on(points, kFrames - 1), 400u - 30u) << "the shots' damage";
}

} // namespace
