// The player code on the real task lists: its rows, and a ship whose task the
// lists update and draw by address.
#include <gtest/gtest.h>

#include <cstring>

#include "bridge/dispatch.h"
#include "frontend/settings.h"
#include "frontend/tweaks.h"
#include "game/player/tests/fixture.h"

namespace {

using namespace playertest;
using namespace game::player;

// The count goes by subsystem name, so the playerMove row, which belongs to "tweaks", is not one
// of the 48. A row added to or taken from the player code must change this number too.
TEST(PlayerRows, FortyEightRowsAndTheMovementAddressStaysTheHooks) {
  int rows = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    if (std::strcmp(bridge::subsystem_of(&row), "game/player") == 0)
      ++rows;
  EXPECT_EQ(rows, 48);
  const bridge::DispatchRow* move = bridge::find_dispatch(0x8C076328);
  ASSERT_NE(move, nullptr);
  EXPECT_STREQ(move->name, "playerMove");
  EXPECT_STREQ(bridge::subsystem_of(move), "tweaks");
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

TEST_F(PlayerTest, TheListsRunAShipInPlayByItsTaskEntries) {
  // These must be set before create(), which copies the speed and the start position into the
  // record. The area is wide enough that three steps of 2 from y = 0 never meet its edge.
  literal(0x8C076550, -100.0f);
  literal(0x8C076554, 100.0f);
  literal(0x8C076558, -100.0f);
  literal(0x8C07655C, 100.0f);
  literal(0x8C077058, 2.0f);
  literal(0x8C0765A4, 0.0f);
  literal(0x8C0765A8, 0.0f);
  const uint32_t P = create(0);
  guest::write8(P + kMode, 2);
  guest::write8(P + kFlags, 0);
  for (uint32_t i = 0; i < 28; i += 4)
    guest::write32(game::stage::kStageAngles + i, 0);
  game::shipsPushStart();
  const float y = f(P + kPosition + 4);
  for (int frame = 0; frame < 3; ++frame) {
    pad(0, 0x10, frame == 0 ? 0x10 : 0); // up
    // List 2 holds the ship and list 5 the push task that shipsPushStart adds.
    game::taskRunList(2);
    game::taskRunList(5);
    game::taskDrawList(2);
  }
  // Movement follows the held button, not the press: three frames at speed 2 give 6.
  EXPECT_EQ(f(P + kPosition + 4), y + 6.0f);
  EXPECT_EQ(callees->calls(callee::kHitFile).size(), 6u) << "body and field, each frame";
  EXPECT_EQ(callees->calls(callee::kModelMotionStep).size(), 3u);
}

TEST_F(PlayerTest, WithTheInstantSwitchTheUpdateFlipsThePolarityOnTheSwitchFrame) {
  for (const uint8_t instant : {0, 1}) {
    game::taskInitLists();
    render::Tweaks t;
    t.instant_switch = instant;
    tweaks::reset_state();
    tweaks::apply(t);
    const uint32_t P = create(0);
    guest::write8(P + kMode, 2);
    guest::write8(P + kFlags, 0);
    guest::write8(P + kPolarity, 0);
    int turned = -1, flipped = -1;
    for (int frame = 0; frame < 12; ++frame) {
      // The press is new on frame 0 alone. The delayed switch bit comes on frame 2, and the
      // polarity normally flips seven frames into the turn, so on frame 9.
      pad(0, 0x02, frame == 0 ? 0x02 : 0); // the switch button
      game::playerUpdate(gptr<game::Player>(P));
      if (turned < 0 && guest::read16(P + kTurnAngle) != 0)
        turned = frame;
      if (flipped < 0 && guest::read8(P + kPolarity) == 1)
        flipped = frame;
    }
    EXPECT_EQ(turned, 2) << "the switch two frames after the press";
    EXPECT_EQ(flipped, instant == 1 ? 2 : 9) << int(instant);
  }
  // The tweaks outlive the test, so the defaults go back for whatever runs next.
  tweaks::reset_state();
  tweaks::apply(render::Tweaks{});
}

} // namespace
