// The tunnel's row of segments, the boss room, the columns, the light, and
// the node tree helpers.
#include <gtest/gtest.h>

#include <vector>

#include "game/chapter5/common.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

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

// State 3 turns the room by its spins; when the stage's phase 2 comes its
// angles are brought into -0x8000 to 0x7FFF and state 4 begins.
TEST_F(Scenery, BossRoomTurnsByItsSpinsAndFoldsItsAnglesAtPhase2) {
  game::ch5BossRoom();
  const uint32_t room = with_update(0, 0x8C0C5494).at(0);
  guest::write8(room, 3);
  guest::write32(game::core::kPlayFrameCount, 1);
  const uint32_t rotations[3] = {0x12345, 0x0FFFF, 0x8000}, spins[3] = {0x10, 0x20, 0x30};
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write32(room + 12 + 4 * i, rotations[i]);
    guest::write32(room + 24 + 4 * i, spins[i]);
  }
  guest::write8(game::stage::kStagePhase, 1);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(std::vector<uint32_t>({guest::read32(room + 12), guest::read32(room + 16), guest::read32(room + 20)}),
            std::vector<uint32_t>({0x12355, 0x1001F, 0x8030}));
  guest::write8(game::stage::kStagePhase, 2);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(std::vector<int32_t>({static_cast<int32_t>(guest::read32(room + 12)),
                                  static_cast<int32_t>(guest::read32(room + 16)),
                                  static_cast<int32_t>(guest::read32(room + 20))}),
            std::vector<int32_t>({0x2365 - 0x8000, 0x3F - 0x8000, 0x8060 - 0x8000}));
  EXPECT_EQ(guest::read8(room), 4);
}

// The columns stand on 400-unit steps of the path's height above a literal,
// five of them (three in part 2), each one step above the last.
TEST_F(Scenery, ColumnsStandOnStepsOfThePathsHeight) {
  literals({{0x8C0C59A8, 200.0f}, {0x8C0C59AC, 400.0f}, {0x8C0C59B4, -50.0f}});
  const auto& drawn = matrices_at(fn::kModelDraw);
  constexpr uint32_t kColumn = 0x8C340000;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kColumn + i, 0);
  guest::write_float(game::stage::kStagePosition + 4, 1000.0f);
  guest::write8(game::stage::kStagePart, 1);
  game::ch5ColumnDraw(kColumn);
  ASSERT_EQ(drawn.size(), 5u);
  game::njPushMatrixEx();
  game::njUnitMatrix(gptr<float>(0));
  game::njTranslate(gptr<float>(0), 0.0f, 800.0f + 535.0f, -50.0f);
  EXPECT_EQ(drawn[0], current_matrix()) << "(1000 - 200) / 400 steps of 400, and 535";
  game::njTranslate(gptr<float>(0), 0.0f, 400.0f, 0.0f);
  EXPECT_EQ(drawn[1], current_matrix());
  game::njPopMatrixEx();
}

// The chapter's light: white at full intensity, one literal for the
// ambient and another for the multi light's three.
TEST_F(Scenery, LightAndFogWriteTheLightRecord) {
  quiet({testkit::callee::kFogTableSet, testkit::callee::kFogColorSet, testkit::callee::kFadeLevelSet});
  literals({{0x8C0B76A4, 0.25f}, {0x8C0B76A8, 0.5f}});
  game::ch5LightFog();
  std::vector<float> light;
  for (uint32_t i = 0; i < 11; ++i)
    light.push_back(f(game::draw::kLightColour + 4 * i));
  EXPECT_EQ(light, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xC000u);
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent + 4), 0u);
}

// A node tree's helpers: a callback set and a node's model hidden only on a
// tree the heap gave; a node without an object has nothing to hide.
TEST_F(Scenery, NodeHelpersTouchOnlyARealTree) {
  constexpr uint32_t kTree = 0x8C340000, kObject = 0x8C340400;
  for (uint32_t i = 0; i < 0x100; i += 4)
    guest::write32(kTree + i, 0);
  guest::write32(kTree + 20 * 2 + 16, kObject);
  guest::write32(kObject + 4, 0x12345678);
  game::chapter5::node_callback(kTree, 3, 0x8C0C2000);
  EXPECT_EQ(guest::read32(kTree + 20 * 3 + 4), 0x8C0C2000u);
  game::chapter5::node_hide(kTree, 1);
  game::chapter5::node_hide(kTree, 2);
  EXPECT_EQ(guest::read32(kObject + 4), 0u);
  const testkit::WriteSet writes;
  game::chapter5::node_callback(0, 3, 0x8C0C2000);
  game::chapter5::node_hide(0, 2);
  EXPECT_TRUE(writes.changes().empty());
}

} // namespace
} // namespace ch5test
