// The scenes' draws that keep records in their guest stack frames write only
// inside them, each called alone with the draws it hands the records to
// doubled (a callee's frame would cover a stray write).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// The two text draws show capitals (and the bracket after Z) and digits,
// step past everything else, and step wider after an I.
TEST_F(StackFrames, TextDrawsShowCapitalsAndDigitsAndStepPastTheRest) {
  image->f32(0x8C0C9A50, 2.0f, "ending text: the step after an I");
  image->f32(0x8C0C9A54, 1.0f, "ending text: the step");
  image->f32(0x8C0C73A8, 2.0f, "ranking text: the step after an I");
  image->f32(0x8C0C73AC, 1.0f, "ranking text: the step");
  for (const uint32_t a : {0x8C0C9A40u, 0x8C0C9A44u, 0x8C0C9A48u, 0x8C0C7398u, 0x8C0C739Cu, 0x8C0C73A0u})
    image->f32(a, 0.0f, "text draw offset");
  std::vector<std::pair<uint32_t, float>> drawn;
  dbl(at::kSpriteDraw).answers([&](const CallArgs& a) {
    drawn.emplace_back(a.int_words[1], guest::read_float(a.int_words[2]));
    return CallResult{};
  });
  const uint32_t position = 0x8C340000, text = 0x8C340100;
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(position + 4 * i, 0.0f);
  constexpr char kText[] = "/09:@AZ[\\I1";
  guest::write_bytes(text, kText, sizeof kText);
  game::endingTextDraw(1, gptr<float>(position), gptr<uint8_t>(text));
  const std::vector<std::pair<uint32_t, float>> ending = {{0x11800, 1.0f}, {0x11809, 2.0f}, {0x20000, 5.0f},
                                                          {0x20019, 6.0f}, {0x2001A, 7.0f}, {0x20008, 9.0f},
                                                          {0x11801, 11.0f}};
  EXPECT_EQ(drawn, ending);
  drawn.clear();
  game::rankingTextDraw(1, gptr<float>(position), gptr<uint8_t>(text));
  EXPECT_EQ(drawn, ending) << "the same sprites and steps";
}

} // namespace
} // namespace scenestest
