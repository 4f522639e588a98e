// The pause menu of a stage: continue, screen adjust, restart (practice) and
// quit for the player who paused, with a help line in the system font.
#include "game/core/callees.h"
#include "game/menus/menus.h"
#include "game/stage/common.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game::stage {

namespace {

// Runs the pause menu as one task that takes the input of the player who paused and then draws the
// page. The page byte is 0 for the list, 1 for the screen adjustment, 2 for a pending restart and
// 3 for a pending quit; the last two wait on the timer before they act. The menu closes when no
// bit is left in kPausedBy, whether start or the continue item cleared it. The help line
// alternates between two texture slots, so a new line is built in one while the other is on
// display.
constexpr uint32_t kArmed = 0, kFlag = 2, kPage = 3, kCursor = 4, kFirst = 5, kTimer = 6, kShown = 8, kChanged = 9,
                   kHelpRef = 12, kSlots = 16;
constexpr uint32_t kTextLineTexture = core::callee::kTextLineTexture;
constexpr uint32_t kPauseHelpTexts = 0x8C0D0EBC;

uint32_t pad_released(uint32_t p) {
  const uint32_t pad = guest::read32(core::kPadCopies + 4 * p);
  return pad == 0 ? 0 : guest::read32(pad + 20);
}

// Takes the address of four vertices in guest memory; callers that depend on the screen's
// orientation step 64 bytes from one such set to the next.
void translucent(uint32_t polygon) {
  spriteMode(0);
  njDrawPolygon2DExStart(1);
  njDrawPolygon2DExSetData(gptr<float>(polygon), 4);
  njDrawPolygon2DExEnd();
}

// The byte is signed and the sum is cut back to eight bits without a limit, so callers test the
// range first.
void offset_add(uint32_t byte, int32_t delta) {
  guest::write8(core::kSaveBlock + byte,
                static_cast<uint8_t>(static_cast<int8_t>(guest::read8(core::kSaveBlock + byte)) + delta));
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

void pauseMenuCreate() {
  CARRIED_ENTRY("pauseMenuCreate", 0x8C074088);
  const uint32_t W = taskCreate(0, 0x8C0736F4, 24, 6);
  if (W == 0)
    return;
  // The destructor is the entry of pauseHelpFreeBoth, so the help textures are released with the
  // task.
  guest::write32(W - core::kTaskHeader + core::kTaskDestructor, 0x8C0733E4);
  guest::write8(W + kShown, 0);
  guest::write8(W + kChanged, 0);
  guest::write32(W + kHelpRef, 0);
  // Both slots must be zero before pauseMenuReset, which frees whatever nonzero value it finds in
  // them.
  guest::write32(W + kSlots + 4, 0);
  guest::write32(W + kSlots, 0);
  pauseMenuReset(W);
  guest::write8(W - core::kTaskHeader + core::kTaskLevel, 255);
}

// Runs at creation and again on every resume, so each pause opens on page 0 with the cursor at the
// top and start unarmed for both players.
void pauseMenuReset(uint32_t w) {
  CARRIED_ENTRY("pauseMenuReset", 0x8C073404, w);
  guest::write8(w + kArmed, 0);
  guest::write8(w + kArmed + 1, 0);
  guest::write8(w + kFlag, 1);
  guest::write16(w + kTimer, 0);
  guest::write8(w + kCursor, 0);
  guest::write8(w + kPage, 0);
  guest::write8(w + kFirst, 1);
  pauseHelpFreeBoth(w);
}

// Start closes the menu only after a release of it has been seen, so the press that opened the
// pause cannot also end it. Only a player whose pause bit is set counts, and pages 2 and 3 ignore
// start.
void pauseStartCheck(uint32_t w, uint32_t p) {
  CARRIED_ENTRY("pauseStartCheck", 0x8C073428, w, p);
  if (guest::read8(w + kPage) >= 2 || p > 1)
    return;
  const uint8_t bit = static_cast<uint8_t>(1u << p);
  if ((guest::read8(core::kPausedBy) & bit) == 0)
    return;
  if (guest::read8(w + kArmed + p) != 0) {
    if ((pad_pressed(p) & core::kButtonStart) != 0)
      guest::write8(core::kPausedBy, guest::read8(core::kPausedBy) & static_cast<uint8_t>(~bit));
  } else if ((pad_released(p) & core::kButtonStart) != 0) {
    guest::write8(w + kArmed + p, 1);
  }
}

// last is the index of the last item, so the cursor wraps between 0 and last. Each move clears the
// timer, which restarts the blink in its visible part.
void pauseCursorMove(uint32_t w, uint32_t last, uint32_t p) {
  CARRIED_ENTRY("pauseCursorMove", 0x8C07367C, w, last, p);
  const uint32_t pressed = pad_pressed(p & 1);
  const uint8_t cursor = guest::read8(w + kCursor);
  if ((pressed & 0x10) != 0) {
    callee::soundPlay(0, 73);
    guest::write16(w + kTimer, 0);
    guest::write8(w + kCursor, cursor == 0 ? static_cast<uint8_t>(last) : static_cast<uint8_t>(cursor - 1));
  } else if ((pressed & 0x20) != 0) {
    callee::soundPlay(0, 73);
    guest::write16(w + kTimer, 0);
    guest::write8(w + kCursor, cursor == last ? 0 : static_cast<uint8_t>(cursor + 1));
  }
}

void pauseMenuStep(uint32_t w) {
  CARRIED_ENTRY("pauseMenuStep", 0x8C073660, w);
  callee::soundPlay(0, 70);
  guest::write8(w + kPage, 1);
}

// Starts the current scene over by requesting its id as the game mode. Players who are still
// marked as joined go through playerJoin directly, so the restart takes no credit, and their used
// continues return to zero.
void pauseRestart(uint32_t w) {
  CARRIED_ENTRY("pauseRestart", 0x8C0734F4, w);
  callee::soundStopAll();
  guest::write8(core::kSoundHold, 0);
  guest::write8(core::kSoundsPaused, 0);
  playerJoinedClear(0);
  playerJoinedClear(1);
  for (uint32_t p = 0; p < 2; ++p) {
    if ((guest::read8(kJoinedPlayers) >> p & 1) == 0)
      continue;
    guest::write8(kContinuesUsed + p, 0);
    callee::playerJoin(p);
    refill_energy(p);
  }
  guest::write8(core::kGameMode, guest::read8(core::kSceneId));
  guest::write8(kStagePart, 0);
  guest::write8(kCreditsShowTimer, 0);
  pauseHelpFreeBoth(w);
}

void pauseQuit(uint32_t w) {
  CARRIED_ENTRY("pauseQuit", 0x8C0735E8, w);
  callee::soundStopAll();
  guest::write8(core::kSoundHold, 0);
  guest::write8(core::kSoundsPaused, 0);
  // An autosave is requested only when playTimeAdd returns nonzero.
  if (playTimeAdd() != 0)
    guest::write8(core::kAutosavePending, 1);
  playerJoinedClear(0);
  playerJoinedClear(1);
  titleMenuReset();
  callee::gameDemoSet();
  guest::write8(core::kGameMode, 4);
  pauseHelpFreeBoth(w);
}

// Callers give positions as laid out for the vertical screen. Otherwise the layout is turned a
// quarter: x becomes a constant minus y, and y becomes the old x.
void pauseMenuText(uint8_t flag, uint32_t text, float x, float y) {
  CARRIED_ENTRY("pauseMenuText", 0x8C07348C, flag, text, x, y);
  carried::StackFrame frame(24);
  const uint32_t at = frame.top() - 20;
  if (guest::read8(core::kVerticalScreen) != 0)
    place(at, x, y, 0x8C0734EC);
  else
    place(at, guest::read_float(0x8C0734E8) - y, x, 0x8C0734EC);
  textDraw(flag != 0 ? 0x04000500 : 0x04000400, gptr<uint8_t>(text), gptr<float>(at), 0);
}

// ref is the address of a word that points to the text, and it also identifies the line, so asking
// for the same line again costs nothing. If no texture can be made, the old line and its reference
// stay, and the next frame tries again.
void pauseHelpSet(uint32_t w, uint32_t ref) {
  CARRIED_ENTRY("pauseHelpSet", 0x8C073320, w, ref);
  if (ref == guest::read32(w + kHelpRef))
    return;
  const uint32_t t = carried::call(kTextLineTexture, {8, guest::read32(ref)});
  if (t == 0)
    return;
  // The new texture goes into the slot that is not shown, and kChanged makes pauseMenuDraw swap
  // the slots on its next run. The texture on display is therefore not freed while it is still
  // being drawn.
  const uint32_t slot = guest::read8(w + kShown) ^ 1u;
  pauseHelpFree(w, slot & 1);
  guest::write32(w + kSlots + 4 * (slot & 1), t);
  // This must follow pauseHelpFree, which clears the reference.
  guest::write32(w + kHelpRef, ref);
  guest::write8(w + kChanged, 1);
}

void pauseHelpDraw(uint32_t w) {
  CARRIED_ENTRY("pauseHelpDraw", 0x8C073374, w);
  const uint32_t t = guest::read32(w + kSlots + 4 * (guest::read8(w + kShown) & 1));
  if (t == 0)
    return;
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  textLineDraw(14, gptr<uint32_t>(t), gptr<float>(0x8C0D0E94 + 20 * v), 0);
  translucent(0x8C0D0E14 + 64 * v);
}

void pauseHelpFree(uint32_t w, uint32_t slot) {
  CARRIED_ENTRY("pauseHelpFree", 0x8C0732E8, w, slot);
  const uint32_t at = w + kSlots + 4 * (slot & 1);
  const uint32_t t = guest::read32(at);
  if (t != 0) {
    textLineFree(gptr<uint32_t>(t));
    guest::write32(at, 0);
  }
  // Cleared even if the slot was empty, so the next pauseHelpSet builds its line again.
  guest::write32(w + kHelpRef, 0);
}

void pauseHelpFreeBoth(uint32_t w) {
  CARRIED_ENTRY("pauseHelpFreeBoth", 0x8C0733E4, w);
  pauseHelpFree(w, 0);
  pauseHelpFree(w, 1);
}

void pauseMenuDraw(uint32_t w) {
  CARRIED_ENTRY("pauseMenuDraw", 0x8C0736F4, w);
  if (guest::read8(kJoinedPlayers) == 0)
    return;
  if (guest::read8(w + kFirst) != 0) {
    guest::write16(core::kIdleFrames, 0);
    guest::write8(core::kIdleDimmer, 1);
    guest::write8(w + kFirst, 0);
  }
  // Both checks come before the test of kPausedBy, so a start press closes the menu in the same
  // frame.
  pauseStartCheck(w, 0);
  pauseStartCheck(w, 1);
  if (guest::read8(core::kPausedBy) == 0) {
    guest::write8(core::kIdleDimmer, 0);
    guest::write8(core::kIdleDimmed, 0);
    pauseMenuReset(w);
    guest::write8(core::kPauseResume, 1);
    return;
  }
  // The swap happens before anything is drawn, which brings the line built in the previous frame
  // on display.
  if (guest::read8(w + kChanged) != 0) {
    guest::write8(w + kShown, guest::read8(w + kShown) ^ 1);
    guest::write8(w + kChanged, 0);
  }
  // Holding both of these buttons on either pad hides the menu. Item input is skipped and the
  // timer stands still, since its increment comes at the very end.
  if ((pad_held(0) & 0x600) == 0x600 || (pad_held(1) & 0x600) == 0x600)
    return;
  // A mask of 1 gives player 0, while 2 and 3 both give player 1, so that player steers when both
  // have paused.
  const uint32_t q = guest::read8(core::kPausedBy) >> 1;
  const uint32_t pressed = pad_pressed(q & 1);
  const bool practice = guest::read8(kPracticeGame) != 0;
  uint32_t help = 0;
  const uint8_t page = guest::read8(w + kPage);
  if (page == 0) {
    pauseCursorMove(w, practice ? 3 : 2, q);
    const uint8_t cursor = guest::read8(w + kCursor);
    // The items: 0 continue, 1 restart (practice only), then screen adjust
    // and quit; the help texts are continue, adjust, quit, restart.
    const uint32_t item = practice ? cursor : (cursor == 0 ? 0 : cursor + 1u);
    // Maps an item to the byte offset of its help pointer. Outside practice the restart item is
    // missing, so cursor 1 becomes item 2 and takes offset 4, the adjust text.
    static constexpr uint32_t kHelpOf[4] = {0, 12, 4, 8};
    help = kPauseHelpTexts + kHelpOf[item & 3];
    if ((pressed & 0x05) != 0) {
      if (item == 0) {
        // Only the steering player's bit is cleared. With both bits set the menu stays open and
        // passes to player 0.
        guest::write8(core::kPausedBy, guest::read8(core::kPausedBy) & static_cast<uint8_t>(~(1u << (q & 7))));
      } else if (item == 1) {
        callee::soundPlay(0, 70);
        guest::write8(w + kPage, 2);
        guest::write16(w + kTimer, 0);
      } else if (item == 2) {
        pauseMenuStep(w);
      } else {
        callee::soundEffect(0, 1);
        guest::write8(w + kPage, 3);
        guest::write16(w + kTimer, 0);
      }
    }
  } else if (page == 1) {
    if ((pressed & 0x02) != 0) {
      guest::write16(w + kTimer, 0);
      callee::soundEffect(0, 1);
      guest::write8(w + kPage, 0);
    } else {
      const int8_t h = static_cast<int8_t>(guest::read8(core::kSaveBlock + 34));
      const int8_t vo = static_cast<int8_t>(guest::read8(core::kSaveBlock + 35));
      if ((pressed & 0x05) != 0) {
        // One 16-bit write clears both neighbouring offset bytes, 34 and 35.
        guest::write16(core::kSaveBlock + 34, 0);
        callee::soundPlay(0, 71);
      } else if ((pressed & 0x10) != 0) {
        // Steps of four from zero stay between -28 and 12: -24 may still move to -28, which then
        // fails this test, and 8 may move to 12, which fails the one below.
        if (vo >= -27) {
          offset_add(35, -4);
          callee::soundPlay(0, 72);
        }
      } else if ((pressed & 0x20) != 0) {
        if (vo <= 11) {
          offset_add(35, 4);
          callee::soundPlay(0, 72);
        }
      } else if ((pressed & 0x40) != 0) {
        if (h >= -27) {
          offset_add(34, -4);
          callee::soundPlay(0, 72);
        }
      } else if ((pressed & 0x80) != 0) {
        if (h <= 11) {
          offset_add(34, 4);
          callee::soundPlay(0, 72);
        }
      }
      help = kPauseHelpTexts + 16;
    }
  } else if (page == 2) {
    // The timer was cleared when the page was chosen, so the restart comes 15 frames after the
    // press, with the covering polygon drawn in between.
    if (guest::read16(w + kTimer) >= 15)
      pauseRestart(w);
  } else if (page == 3) {
    if (guest::read16(w + kTimer) >= 15)
      pauseQuit(w);
  }
  // Drawing, on the page as it stands now.
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  const uint32_t v = vertical ? 1 : 0;
  // The page is read again because the input above may have changed it, and the new page is drawn
  // in the same frame.
  const uint8_t now = guest::read8(w + kPage);
  const uint16_t timer = guest::read16(w + kTimer);
  // Hidden for the last 8 of every 32 timer steps. The 16-bit wrap does not disturb this, as 65536
  // is a multiple of 32.
  const bool blink_on = (timer & 0x18) != 0x18;
  const float S = vertical ? 320.0f : 240.0f, Y = vertical ? 195.0f : 275.0f;
  if (now >= 2 && vertical)
    clipOff();
  if (now == 1) {
    if (blink_on)
      pauseMenuText(1, 0x8C0D11C3, S, Y);
    pauseMenuText(0, 0x8C0D11C5, S - 68.0f, Y + 20.0f);
    if (blink_on)
      pauseMenuText(1, 0x8C0D11CF, S, Y + 40.0f);
    carried::StackFrame frame(32);
    const uint32_t text = frame.top() - 32;
    // Shown in steps rather than in stored units, so -28 reads as -7 and 12 as 3.
    const uint32_t offsets[2] = {
        divs32(u32(static_cast<int8_t>(guest::read8(core::kSaveBlock + 34))), 4),
        divs32(u32(static_cast<int8_t>(guest::read8(core::kSaveBlock + 35))), 4),
    };
    format_words(gptr<char>(text), 0x8C0D11DD, offsets, 2);
    pauseMenuText(1, text, S, Y + 40.0f);
    pauseMenuText(0, 0x8C0D11E5, S - 68.0f, Y + 60.0f);
    if (blink_on)
      pauseMenuText(1, 0x8C0D11EC, S, Y + 90.0f);
  } else if (now >= 2) {
    translucent(0x8C0D0ED0);
  } else {
    // The list has one item fewer outside practice and starts 15 lower to make up for it. A
    // vertical screen gives 188 in practice and 203 otherwise.
    const float B = 188.0f + (practice ? 0.0f : 15.0f) + (vertical ? 0.0f : 80.0f);
    const float T = vertical ? 176.0f : 96.0f;
    const uint8_t by = guest::read8(core::kPausedBy);
    if (blink_on) {
      if ((by & 1) != 0)
        pauseMenuText(0, 0x8C0D1180, T - 48.0f, B);
      if ((by & 2) != 0)
        pauseMenuText(0, 0x8C0D1183, T + 304.0f, B);
    }
    pauseMenuText(0, 0x8C0D1186, T, B);
    // The 24 matches the spacing of the item texts below, which keeps the cursor level with its
    // item.
    const float row = 24.0f * static_cast<float>(guest::read8(w + kCursor));
    if (vertical) {
      menuCursorDraw(T + 8.0f, B + 32.0f + row, guest::read_float(0x8C073DAC), 1, timer, 0);
    } else {
      // The cursor does not go through pauseMenuText, so the quarter turn is repeated here. In
      // practice with the cursor at 2, B is 268 and row 48, which gives x = 292.
      float x = 608.0f - (B + row);
      if (x > 608.0f)
        x = x + guest::read_float(0x8C073C68);
      menuCursorDraw(x, T + 8.0f, guest::read_float(0x8C073C74), 1, timer, 0);
    }
    pauseMenuText(0, 0x8C0D1199, T + 32.0f, B + 32.0f);
    float y = B + 56.0f;
    if (practice) {
      pauseMenuText(0, 0x8C0D11A7, T + 32.0f, y);
      y = y + 24.0f;
    }
    pauseMenuText(0, 0x8C0D11AF, T + 32.0f, y);
    pauseMenuText(0, 0x8C0D11BE, T + 32.0f, y + 24.0f);
  }
  if (now <= 1) {
    translucent(0x8C0D0F10 + 64 * v);
    if (vertical)
      clipOff();
    // The frame that leaves page 1 sets no help, so the line already on display stays until page 0
    // names its own.
    if (help != 0)
      pauseHelpSet(w, help);
    pauseHelpDraw(w);
    if (vertical)
      clipPlayArea();
  } else if (vertical) {
    clipPlayArea();
  }
  guest::write16(w + kTimer, static_cast<uint16_t>(guest::read16(w + kTimer) + 1));
}

} // namespace game
