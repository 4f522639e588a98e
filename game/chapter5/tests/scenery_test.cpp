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
  EXPECT_EQ(calls(fn::kSoundPlay).at(0).words[1], 259u) << "as the doors start";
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

// The boss room's later states, each on its own event: state 2 on the
// stage's part 1 with phase 1, easing the camera value to its literal; state
// 4 on part 2, the side walls out to their literal; state 5 on the scroll
// passing its literal, with sound 265; state 6 until the walls are back in,
// their speed lowered while above its floor, with sound 266; state 7 ends the
// room once the scroll reaches the last literal.
TEST_F(Scenery, BossRoomStatesComeOnTheStagesPartsPhasesAndScroll) {
  quiet({fn::kSoundPlay, fn::kEaseFloat});
  literals({{0x8C0C56FC, 1.0f},
            {0x8C0C578C, 1.0f},
            {0x8C0C5820, 1.0f},
            {0x8C0C5878, 1.0f},
            {0x8C0C5594, 11.0f},
            {0x8C0C5704, 3.0f},
            {0x8C0C5708, 12.0f},
            {0x8C0C5794, 500.0f},
            {0x8C0C579C, 13.0f},
            {0x8C0C5824, -0.5f},
            {0x8C0C5828, 0.25f},
            {0x8C0C5880, 900.0f}});
  game::ch5BossRoom();
  const uint32_t room = with_update(0, 0x8C0C5494).at(0);
  const auto eased_to = [&] {
    const auto c = calls(fn::kEaseFloat).back();
    EXPECT_EQ(std::vector<uint32_t>({c.words[0], c.words[3]}), std::vector<uint32_t>({0x80, 200}));
    return fr(c, 0);
  };
  guest::write8(room, 2);
  struct Wait {
    uint8_t part, phase, state;
  };
  for (const Wait w : {Wait{0, 1, 2}, Wait{1, 0, 2}, Wait{2, 1, 2}, Wait{1, 1, 3}}) {
    guest::write8(game::stage::kStagePart, w.part);
    guest::write8(game::stage::kStagePhase, w.phase);
    game::ch5BossRoomUpdate(room);
    EXPECT_EQ(guest::read8(room), w.state) << int{w.part} << "/" << int{w.phase};
  }
  EXPECT_EQ(eased_to(), 11.0f);
  guest::write8(room, 4);
  guest::write8(game::stage::kStagePart, 1);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(guest::read8(room), 4);
  guest::write8(game::stage::kStagePart, 2);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(guest::read8(room), 5);
  EXPECT_EQ(f(room + 48), 3.0f);
  EXPECT_EQ(eased_to(), 12.0f);
  guest::write_float(game::stage::kScrollPosition, 500.0f);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(guest::read8(room), 5) << "not yet past";
  guest::write_float(game::stage::kScrollPosition, 501.0f);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(guest::read8(room), 6);
  EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 265u);
  EXPECT_EQ(eased_to(), 13.0f);
  guest::write_float(room + 44, 0.0f);
  std::vector<float> offsets;
  while (guest::read8(room) == 6 && offsets.size() < 20) {
    game::ch5BossRoomUpdate(room);
    offsets.push_back(f(room + 48));
  }
  // The speed falls by 0.25 a frame to its floor, -0.5; the walls come back
  // in from 3 and stop at 0.
  EXPECT_EQ(offsets, (std::vector<float>{2.75f, 2.25f, 1.75f, 1.25f, 0.75f, 0.25f, 0.0f}));
  EXPECT_EQ(guest::read8(room), 7);
  EXPECT_EQ(f(room + 44), -0.5f);
  EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 266u);
  guest::write_float(game::stage::kScrollPosition, 899.0f);
  game::ch5BossRoomUpdate(room);
  EXPECT_EQ(guest::read8(room - 23), 0);
  guest::write_float(game::stage::kScrollPosition, 900.0f);
  game::ch5BossRoomUpdate(room);
  EXPECT_NE(guest::read8(room - 23), 0);
}

// In state 3 the X and Y spins step every 16th play frame and the Z spin
// every 32nd; Y swings between 64 and -64, Z between 48 and -48, X rises to 64.
TEST_F(Scenery, BossRoomSpinsStepOnTheirFramesAndSwingAtTheirLimits) {
  literals({{0x8C0C56FC, 1.0f}, {0x8C0C578C, 1.0f}, {0x8C0C5820, 1.0f}, {0x8C0C5878, 1.0f}});
  game::ch5BossRoom();
  const uint32_t room = with_update(0, 0x8C0C5494).at(0);
  guest::write8(room, 3);
  guest::write8(game::stage::kStagePhase, 1);
  const auto spins = [&] {
    return std::vector<int32_t>({static_cast<int32_t>(guest::read32(room + 24)),
                                 static_cast<int32_t>(guest::read32(room + 28)),
                                 static_cast<int32_t>(guest::read32(room + 32))});
  };
  for (uint32_t n = 1; n <= 64; ++n) {
    guest::write32(game::core::kPlayFrameCount, n);
    game::ch5BossRoomUpdate(room);
  }
  EXPECT_EQ(spins(), (std::vector<int32_t>{4, 4, 2}));
  struct Case {
    int32_t x, y, z;
    uint8_t y_down, z_down;
    std::vector<int32_t> after;
    uint8_t y_down_after, z_down_after;
  };
  for (const Case& c : {Case{63, 63, 47, 0, 0, {64, 64, 48}, 0, 0}, Case{64, 64, 48, 0, 0, {64, 64, 48}, 1, 1},
                        Case{64, 64, 48, 1, 1, {64, 63, 47}, 1, 1}, Case{64, -64, -48, 1, 1, {64, -64, -48}, 0, 0}}) {
    guest::write32(room + 24, static_cast<uint32_t>(c.x));
    guest::write32(room + 28, static_cast<uint32_t>(c.y));
    guest::write32(room + 32, static_cast<uint32_t>(c.z));
    guest::write8(room + 9, c.y_down);
    guest::write8(room + 10, c.z_down);
    guest::write32(game::core::kPlayFrameCount, 0x100);
    game::ch5BossRoomUpdate(room);
    EXPECT_EQ(spins(), c.after) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(std::vector<uint32_t>({guest::read8(room + 9), guest::read8(room + 10)}),
              std::vector<uint32_t>({c.y_down_after, c.z_down_after}));
  }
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
