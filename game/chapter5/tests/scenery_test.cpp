// The tunnel's row of segments and the boss room's doors.
#include <gtest/gtest.h>

#include "game/chapter5/tests/fixture.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

using Scenery = Ch5Test;

TEST_F(Scenery, TunnelRowEndsAtMinus16000) {
  literals({{0x8C0C52B0, 1.0f}, {0x8C0C52B8, 5.0f}, {0x8C0C52C0, -400.0f}});
  quiet({fn::kModelDraw});
  struct Case {
    float z;
    std::vector<uint32_t> models;
  };
  for (const Case& c : {Case{-40.0f, {0x80000}}, Case{-39.0f, {0x80001, 0x80000}}, Case{-41.0f, {}},
                        Case{-30.0f, {0x80001, 0x80001, 0x80001}}}) {
    const size_t before = count(fn::kModelDraw);
    guest::write_float(game::stage::kStagePosition + 8, c.z);
    game::ch5TunnelDraw();
    std::vector<uint32_t> drawn;
    const auto all = calls(fn::kModelDraw);
    for (size_t i = before; i < all.size(); ++i)
      drawn.push_back(all[i].words[1]);
    EXPECT_EQ(drawn, c.models) << c.z;
  }
}

TEST_F(Scenery, BossRoomDoorsOpenFor144FramesAndStateOneEndsOnThe145th) {
  literals({{0x8C0C550C, 10.0f}});
  quiet({fn::kSoundPlay});
  game::ch5BossRoom();
  const uint32_t room = with_update(0, 0x8C0C5494).at(0);
  guest::write_float(game::stage::kScrollPosition, 11.0f);
  game::ch5BossRoomUpdate(room);
  ASSERT_EQ(guest::read8(room), 1);
  int n = 0, passed = 0;
  while (guest::read8(room) == 1 && n < 400) {
    game::ch5BossRoomUpdate(room);
    ++n;
    if (passed == 0 && guest::read32(room + 40) >= 0x1000)
      passed = n;
  }
  EXPECT_EQ(passed, 144);
  EXPECT_EQ(n, 145);
  EXPECT_EQ(guest::read32(room + 40), 0u) << "the doors snap shut";
}

} // namespace
} // namespace ch5test
