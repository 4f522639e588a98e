// The rankings menu (view the rankings, reset them, back) and the reset
// screen: a blinking, beeping warning, the tables put back to their defaults
// when confirmed, and the result for 127 frames.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"

namespace game {

namespace {

using namespace menus;

uint8_t cursor() { return guest::read8(kMenuCursor); }

} // namespace

// Choices are handled first, and each of them returns without drawing, so the rows are drawn only
// in frames where the menu stays open.
void rankingMenu(gptr<char> work) {
  CARRIED_ENTRY("rankingMenu", 0x8C0860D0, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t press = both_pressed();
  const bool choose = (press & kChoose) != 0;
  if ((press & kBack) != 0 || (choose && cursor() == 2)) {
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  if (choose && cursor() == 0) {
    guest::write8(core::kRankingsFromMenu, 1);
    guest::write8(W + kNextScene, 3);
    guest::write8(stage::kStagePart, 0);
    game::soundPlay(0, 66);
    menuPush(w);
    guest::write8(kMenuScreen, 12);
    return;
  }
  if (choose && cursor() == 1) {
    menuPush(w);
    // Starts on the second row, the one that leaves without a reset, so a repeated press of the
    // choose button does not clear the tables.
    guest::write8(kMenuCursor, 1);
    guest::write8(kMenuScreen, 4);
    // 0xFF lies in the dark part of the blink. One count later the byte wraps to 0, where the
    // warning first shows and beeps.
    guest::write8(W + kBlink, 0xFF);
    game::soundPlay(0, 66);
    return;
  }
  menuUpDown(w, 0, 2, 0, 0);
  menuUpDown(w, 0, 2, 1, 0);

  carried::StackFrame frame(16);
  const uint32_t P = frame.top() - 12;
  const float x = lit(kRankingX), z = lit(kRankingZ);
  // z is stored once for the whole list, as text_at is given only x and y.
  guest::write_float(P + 8, z);
  float y = lit(kRankingY);
  for (uint32_t i = 0; i < 3; ++i) {
    text_at(P, x, y, 0x04000400, guest::read32(kRankingRows + 4 * i));
    y += lit(kRankingRowStep);
  }
  const uint8_t row = cursor();
  menuCursorDraw(x - lit(kRankingCursorDx), lit(kRankingY) + 20.0f * row, z, 0, guest::read8(W + kStep), 0);
  menuHelpSet(work, static_cast<int32_t>(guest::read32(kRankingHelps + 4 * row)));
}

// The cursor byte doubles as the screen's state: 0 and 1 are the two answers, 2 is the result. In
// state 2 neither answer matches any more, so only back or the frame count ends the screen.
void rankingResetScreen(gptr<char> work) {
  CARRIED_ENTRY("rankingResetScreen", 0x8C086298, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t press = both_pressed();
  const bool choose = (press & kChoose) != 0;
  if ((press & kBack) != 0 || (choose && cursor() == 1)) {
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  if (choose && cursor() == 0) {
    game::rankingDefaults();
    game::soundPlay(0, 65);
    menuHelpSet(work, static_cast<int32_t>(kResetHelpDone));
    // Moving to state 2 does not return: the result is drawn in this same frame, and its time runs
    // from the zeroed counter.
    guest::write8(kMenuCursor, 2);
    guest::write16(W + kFrames, 0);
  }

  carried::StackFrame frame(16);
  const uint32_t P = frame.top() - 12;
  const float z = lit(kResetZ);
  guest::write_float(P + 8, z);
  const uint8_t state = cursor();
  if (state <= 1) {
    menuUpDown(w, 0, 1, 0, 0);
    menuUpDown(w, 0, 1, 1, 0);
    const uint8_t blink = guest::read8(W + kBlink);
    const float W0 = lit(kResetWarningY), G = lit(kResetLineStep);
    // Of every 32 counts the warning shows for 0 to 23 and is dark for 24 to 31. The beep falls on
    // counts 0, 32, 64 and so on, just as the text comes back.
    if ((blink & 0x18) != 0x18) {
      if ((blink & 0x1F) == 0)
        game::soundPlay(0, 64);
      text_at(P, 0.0f, W0, 0x04000500, kResetWarning);
    }
    text_at(P, 0.0f, W0 + G, 0x04000500, kConfirmQuestion);
    float y = W0 + 2.0f * G;
    for (uint32_t i = 0; i < 2; ++i) {
      text_at(P, lit(kResetRowsX), y, 0x04000400, guest::read32(kYesNoRows + 4 * i));
      y += lit(kResetRowStep);
    }
    // The cursor is read again after menuUpDown. The answers sit 60 and 80 below the warning: 20 *
    // 1 + 60 = 80 for the second.
    menuCursorDraw(lit(kResetRowsX) - lit(kResetCursorDx), W0 + static_cast<float>(20 * cursor() + 60), z, 0,
                   guest::read8(W + kStep), 0);
    menuHelpSet(work, static_cast<int32_t>(kResetHelpAsk));
  } else if (state == 2) {
    const uint16_t frames = guest::read16(W + kFrames);
    if ((frames & 0x18) != 0x18)
      text_at(P, 0.0f, lit(kResetResultY), 0x04000500, kResultText);
    if (frames >= 127)
      menuPop(w);
  }
}

} // namespace game
