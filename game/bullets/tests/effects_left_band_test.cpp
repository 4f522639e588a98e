// The left screen band: its whole run and its four sprites.
#include <gtest/gtest.h>

#include "game/bullets/tests/effects_fixture.h"

namespace {

using namespace effectstest;
using LeftBandTest = EffectTest;

TEST_F(LeftBandTest, Runs263UpdatesAndShowsFourSprites) {
  image->f32(0x8C081F40, 2.0f, "band height step");
  image->f32(0x8C082004, 100.0f, "band width");
  image->f32(0x8C082008, 0.5f, "band depth");
  // The three words are 10, 11 and 12, so the 12 expected at B + 88 can only be the third one.
  for (uint32_t i = 0; i < 3; ++i)
    image->f32(0x8C08200C + 4 * i, 10.0f + static_cast<float>(i), "sprite placement");
  game::leftBandCreate(0x80000);
  const uint32_t B = guest::read32(game::core::kTaskLists + 8 * 4) + 24;
  EXPECT_EQ(guest::read_float(B + 16), 100.0f);
  EXPECT_EQ(guest::read_float(B + 88), 12.0f);
  std::vector<uint32_t> sprites;
  int n = 0;
  // The limit of 400 turns a band that never ends into a failed count instead of an endless loop.
  while (guest::read8(B - 23) == 0 && n < 400) {
    game::taskRunList(4);
    ++n;
    // 41 steps of 2.0 bring the height to 82. The check after the loop finds the same 82, so the
    // height has stopped growing by then.
    if (n == 41) {
      EXPECT_EQ(guest::read8(B + 0), 1);
    }
  }
  EXPECT_EQ(n, 263);
  EXPECT_EQ(guest::read_float(B + 68), 41 * 2.0f);
  EXPECT_EQ(guest::read32(B + 76), 5u << 24);
  EXPECT_EQ(guest::read16(B + 4), 263);
  // Offset 20 of a task head links to the next task. Starting from the band's own link leaves the
  // band out and collects just the tasks behind it.
  for (uint32_t t = guest::read32(guest::read32(game::core::kTaskLists + 8 * 4) + 20); t != 0;
       t = guest::read32(t + 20))
    sprites.push_back(guest::read32(t + 24 + 8));
  EXPECT_EQ(sprites, (std::vector<uint32_t>{0x80000, 0x80001, 0x80002, 0x80003}));
}

} // namespace
