// The pause menu: the closing start press, the cursor, the screen adjust and
// the hiding with X and Y.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Creates the pause menu and drives its draw routine frame by frame, since that routine also
// handles the buttons. SetUp clears the saved screen offsets, creates the menu and takes W from
// the head of task list 6, then marks player 0 as joined and as the one who paused. frame_with()
// sets pad 0 for one draw and clears it again, so no press leaks into the next frame.
class PauseTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    cursor_bar.direct();
    for (auto* d : {&sprite_mode, &poly_start, &poly_data, &poly_end})
      d->direct();
    // One 16-bit write clears both offsets, bytes 34 and 35.
    guest::write16(game::core::kSaveBlock + 34, 0);
    game::pauseMenuCreate();
    W = guest::read32(game::core::kTaskLists + 8 * 6) + game::core::kTaskHeader;
    guest::write8(kJoinedPlayers, 1);
    guest::write8(game::core::kPausedBy, 1);
  }
  void frame_with(uint32_t pressed, uint32_t released = 0, uint32_t held = 0) {
    pad(0, held, pressed);
    guest::write32(kPads + 20, released);
    game::pauseMenuDraw(W);
    pad(0, 0, 0);
    guest::write32(kPads + 20, 0);
  }
  // The offsets are signed bytes: a stored 0xE4 reads as -28.
  int8_t offset(uint32_t byte) const { return static_cast<int8_t>(guest::read8(game::core::kSaveBlock + byte)); }
  uint32_t W = 0;
  testkit::DispatchDouble cursor_bar{0x8C083DB0}, line_texture{0x8C06AB78}, sprite_mode{0x8C068E38},
      poly_start{0x8C02FCC0}, poly_end{0x8C02FCEE}, poly_data{0x8C02FD14};
};

// The first start press leaves the menu open because no release has been seen yet. Only the press
// after the release clears kPausedBy and asks for the resume.
TEST_F(PauseTest, ThePressThatPausedDoesNotCloseTheMenuAReleaseAndAPressDo) {
  EXPECT_EQ(guest::read8(W - game::core::kTaskHeader), 255);
  frame_with(0x08);
  EXPECT_EQ(guest::read8(game::core::kPausedBy), 1);
  frame_with(0, 0x08);
  EXPECT_EQ(guest::read8(game::core::kPausedBy), 1);
  frame_with(0x08);
  EXPECT_EQ(guest::read8(game::core::kPausedBy), 0);
  EXPECT_EQ(guest::read8(game::core::kPauseResume), 1);
}

TEST_F(PauseTest, TheCursorWrapsAndXAndYHideTheMenu) {
  frame_with(0x10); // up from continue: quit (the last of three)
  EXPECT_EQ(guest::read8(W + 4), 2);
  frame_with(0x20);
  EXPECT_EQ(guest::read8(W + 4), 0);
  frame_with(0x20, 0, 0x600); // held X and Y: not handled
  EXPECT_EQ(guest::read8(W + 4), 0);
}

TEST_F(PauseTest, TheScreenAdjustKeepsItsOffsetsInBounds) {
  frame_with(0x20);   // screen adjust
  frame_with(0x04);   // open it
  ASSERT_EQ(guest::read8(W + 3), 1);
  for (int i = 0; i < 10; ++i)
    frame_with(0x40); // left
  EXPECT_EQ(offset(34), -28);
  // Twenty presses stop at 12, the lower bound for byte 35, while byte 34 keeps its own value.
  for (int i = 0; i < 20; ++i)
    frame_with(0x20); // down
  EXPECT_EQ(offset(35), 12);
  // Inside the adjust this button puts both offsets back to 0; the next one, 0x02, leaves the
  // adjust.
  frame_with(0x04);
  EXPECT_EQ(offset(34), 0);
  EXPECT_EQ(offset(35), 0);
  frame_with(0x02);
  EXPECT_EQ(guest::read8(W + 3), 0);
}

} // namespace
} // namespace stagetest
