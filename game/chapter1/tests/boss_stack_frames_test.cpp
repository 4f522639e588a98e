// The boss half's functions that keep vectors, size pairs and settings in
// their guest stack frames write only inside them: each called alone on the
// path that writes its frame, with the callees it hands them to doubled (a
// callee's frame would cover a stray write).
#include <gtest/gtest.h>

#include <bit>

#include "game/chapter1/boss.h"
#include "game/chapter1/boss_globals.h"
#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "testkit/random_draws.h"

namespace ch1boss {
namespace {

using namespace game::chapter1::boss;

class StackFrames : public BossTest {
protected:
  // A zeroed task block of n bytes at a free address; its data address.
  static uint32_t task(uint32_t n) {
    constexpr uint32_t kBlock = 0x8C348000;
    for (uint32_t a = 0; a < n + game::core::kTaskHeader; a += 4)
      guest::write32(kBlock + a, 0);
    return kBlock + game::core::kTaskHeader;
  }
};

TEST_F(StackFrames, HelpersShotsShellsIntroFogAndQuadsKeepTheirTemporariesInsideTheirFrames) {
  double_outside();
  for (const uint32_t a : {at::kSpriteAtMatrixOffset, at::kSpriteDraw3D, at::kSpriteAtMatrixDepth, at::kEnemyModelDraw,
                           at::kFogFadeTo, game::chapter1::boss_entry::kCh1BossHomingBurstCreate})
    direct_double(a);
  const testkit::RandomDraws random;
  // The vector from an angle writes its output, as the real one does, without
  // a frame of its own.
  testkit::DispatchDouble vector(0x8C06D5A0);
  vector.direct().answers([](const CallArgs& a) {
    guest::write_float(a.int_words[1], std::bit_cast<float>(a.float_words[0]));
    guest::write_float(a.int_words[1] + 4, 0.0f);
    guest::write_float(a.int_words[1] + 8, 0.0f);
    return CallResult{};
  });

  const uint32_t helper = task(kHelperSize); // no hit points left: its explosion's offset
  testkit::expect_in_frames("ch1BossHelperUpdate", [&] { game::ch1BossHelperUpdate(helper, 0.0f, 0.0f); });

  const uint32_t shot = task(kHomingSize); // touched: the push vector
  guest::write8(shot + kHomingState, 1);
  guest::write8(shot + kHomingHit + game::enemies::kHitBits, 1);
  guest::write16(shot + kHomingHit + game::enemies::kHitPoints, 1);
  testkit::expect_in_frames("ch1BossHomingUpdate", [&] { game::ch1BossHomingUpdate(shot); });
  EXPECT_EQ(calls(at::kPlayerPushSet).size(), 1u);

  const uint32_t shell = task(kShellSize); // both glows: the size pair
  guest::write8(shell + kShellGlowA, 1);
  guest::write8(shell + kShellGlowB, 1);
  testkit::expect_in_frames("ch1BossShellDraw", [&] { game::ch1BossShellDraw(shell); });

  const uint32_t intro = task(256);
  guest::write_float(intro + kIntroGlowSize, 1.0f);
  guest::write8(intro + kIntroRingOn, 1);
  testkit::expect_in_frames("ch1IntroDraw", [&] { game::ch1IntroDraw(intro); });

  testkit::expect_in_frames("ch1BossFogFade", [] { game::ch1BossFogFade(); });
  EXPECT_EQ(calls(at::kFogFadeTo).size(), 1u);

  for (const uint32_t a : {0x8C02FCC0u, 0x8C02FD14u, 0x8C02FCEEu, 0x8C068E38u}) // the polygon draw, sprite mode
    direct_double(a);
  guest::write8(game::core::kVerticalScreen, 1); // the turned quads
  const uint32_t quads = task(160);
  testkit::expect_in_frames("ch1ScreenQuadsDraw", [&] { game::ch1ScreenQuadsDraw(quads); });
  guest::write8(game::core::kVerticalScreen, 0);
}

} // namespace
} // namespace ch1boss
