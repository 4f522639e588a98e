// The scenes' draws that keep records in their guest stack frames write only
// inside them, each called alone with the draws it hands the records to
// doubled (a callee's frame would cover a stray write).
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/player/callees.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "runtime/guest.h"

namespace scenestest {
namespace {

constexpr uint32_t kModelDrawMotion = game::player::callee::kModelDrawMotion;

class StackFrames : public ScenesTest {};

TEST_F(StackFrames, TextAndBackdropDrawsKeepTheirRecordsInsideTheirFrames) {
  dbl(at::kSpriteDraw);
  dbl(at::kClipOff);
  dbl(kModelDrawMotion);
  const uint32_t position = 0x8C340000, text = 0x8C340100, work = 0x8C340200;
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(position + 4 * i, 10.0f * static_cast<float>(i));
  guest::write_bytes(text, "AI9", 4);
  guest::write_float(work + 4, 1.0f);
  testkit::expect_in_frames("endingTextDraw",
                            [&] { game::endingTextDraw(1, gptr<float>(position), gptr<uint8_t>(text)); });
  testkit::expect_in_frames("rankingTextDraw",
                            [&] { game::rankingTextDraw(1, gptr<float>(position), gptr<uint8_t>(text)); });
  EXPECT_EQ(calls(at::kSpriteDraw).size(), 6u);
  guest::write8(game::core::kVerticalScreen, 1);
  testkit::expect_in_frames("rankingBgDraw",
                            [&] { game::rankingBgDraw(gptr<uint8_t>(work), 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f); });
  EXPECT_EQ(calls(kModelDrawMotion).size(), 1u);
}

} // namespace
} // namespace scenestest
