// The save menu (autosave, load, save, back) over the memory card in port A,
// with the progress and the outcome as help lines and a status beside the
// row, and the confirmation before a save over the file already there.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace menus;

uint8_t cursor() { return guest::read8(kMenuCursor); }
uint32_t option_at(uint32_t offset) { return core::kSaveBlock + offset; }
// Read as signed, because the results and block counts are compared as signed numbers.
int32_t word(uint32_t W, uint32_t field) { return static_cast<int32_t>(guest::read32(W + field)); }
void help(gptr<char> work, uint32_t text) { menuHelpSet(work, static_cast<int32_t>(text)); }
void to(uint32_t W, uint8_t state) { guest::write8(W + kBackupState, state); }

// The notice of a finished load or save lasts until frames passes 127.
void notice(uint32_t W) {
  // The count is taken as signed, so 128 is the first value that ends the notice, and one from
  // 0x8000 up reads as negative and does not.
  if (static_cast<int16_t>(guest::read16(W + kFrames)) > 127) {
    game::vmuScreenEvent(0, 0);
    to(W, 0);
  }
}

} // namespace

// Runs on kBackupState: 0 takes input, 1 starts a load and 2 waits for it, 3 starts a save and 4
// waits for it. Success goes through 5 and 6, failure through 7 and 8, and both return to 0. Each
// frame handles one state and then draws, so the help line set on a change is up before the next
// step runs.
void backupMenu(gptr<char> work) {
  CARRIED_ENTRY("backupMenu", 0x8C0866E8, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t press = both_pressed();
  const bool confirm = (press & kChoose) != 0;
  const int32_t ready = word(W, kCardReady), file = word(W, kFileResult), free_blocks = word(W, kFreeBlocks);
  // A save is possible over the file already there, whatever the free space, or with enough free
  // blocks for a new one.
  const bool can_save = file == 0 || free_blocks >= kSaveFileBlocks;

  // Back is taken only in state 0, so the menu cannot be left while the card is working or a
  // notice is up.
  if (guest::read8(W + kBackupState) == 0 && (press & kBack) != 0) {
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  switch (guest::read8(W + kBackupState)) {
  case 0: {
    const uint8_t row = cursor();
    if (row == 3 && confirm) {
      game::soundEffect(0, 1);
      menuPop(w);
      return;
    }
    if (ready == 1) {
      if (row == 1 && file == 0 && confirm) {
        game::soundPlay(0, 66);
        to(W, 1);
      } else if (row == 0 && (press & (kLeft | kRight)) != 0) {
        game::soundPlay(0, 26);
        guest::write8(option_at(core::kSaveAutosave), guest::read8(option_at(core::kSaveAutosave)) ^ 1);
      } else if (row == 2 && can_save && confirm) {
        game::soundPlay(0, 66);
        // The write state is set before the confirmation opens. If the answer is yes, that screen
        // just pops and the next frame here starts the write; otherwise it puts the state back to
        // 0.
        to(W, 3);
        if (file == 0) {
          menuPush(w);
          guest::write8(kMenuScreen, 8);
          // Starts on the answer that does not overwrite.
          guest::write8(kMenuCursor, 1);
          guest::write8(W + kBlink, 255);
          return;
        }
      }
    }
    menuUpDown(w, 0, 3, 0, 0);
    menuUpDown(w, 0, 3, 1, 0);
    break;
  }
  case 1:
    if (game::saveRead() < 0) {
      help(work, kHelpLoadFailed);
      to(W, 7);
    } else {
      help(work, kHelpLoading);
      to(W, 2);
    }
    break;
  case 2:
    // The card is asked once a frame.
    if (game::buStat(0) != 0)
      break;
    // Called only once buStat reports 0, as the result is not settled before that.
    if (game::saveReadDone() < 0) {
      help(work, kHelpLoadFailed);
      to(W, 7);
    } else {
      help(work, kHelpLoaded);
      to(W, 5);
      // The load has replaced the option bytes, so they are applied at once, and the credits are
      // taken from +38 of the loaded block.
      game::optionsApply();
      guest::write8(stage::kCredits, guest::read8(option_at(38)));
    }
    break;
  case 3:
    if (game::saveWrite(1) < 0) {
      help(work, kHelpSaveFailed);
      to(W, 7);
    } else {
      help(work, kHelpSaving);
      to(W, 4);
    }
    break;
  case 4:
    if (game::buStat(0) != 0)
      break;
    if (game::saveWriteDone() < 0) {
      help(work, kHelpSaveFailed);
      to(W, 7);
    } else {
      help(work, kHelpSaved);
      guest::write8(W + kCardState, 0);
      to(W, 5);
    }
    break;
  case 5:
    game::soundPlay(0, 61);
    // States 5 and 7 last one frame: they play the sound once and restart the counter, so that 6
    // and 8 can show the notice for its full time.
    guest::write16(W + kFrames, 0);
    to(W, 6);
    notice(W);
    break;
  case 6:
  case 8:
    notice(W);
    break;
  case 7:
    game::soundPlay(0, 64);
    guest::write16(W + kFrames, 0);
    to(W, 8);
    notice(W);
    break;
  default:
    break;
  }

  // The rows, the play time and the cursor.
  carried::StackFrame frame(48);
  // The 48 bytes hold the 12-byte placement record at the top and 36 bytes of text buffer below
  // it.
  const uint32_t record = frame.top() - 12;
  const uint32_t buffer = frame.top() - 48;
  guest::write_float(record + 8, lit(kBackupZ));
  const float x0 = lit(kBackupX);
  float y = lit(kBackupY);
  // Read after the switch, so the status and the help match the state this frame ended in.
  const uint8_t state = guest::read8(W + kBackupState);
  const uint8_t row = cursor();
  const uint8_t autosave = guest::read8(option_at(core::kSaveAutosave));
  const uint32_t autosave_text = guest::read32(kAutosaveValues + 4 * autosave);
  for (uint32_t r = 0; r < 4; ++r) {
    // Follows the tests that gate the input: no card greys the first three rows, no file greys
    // load, and save is grey when there is neither a file nor room for one. The last row stays
    // lit.
    const bool grey = (r != 3 && ready == 0) || (r == 1 && file != 0) || (r == 2 && file != 0 && free_blocks < kSaveFileBlocks);
    uint32_t g = 0;
    if (grey) {
      guest::write8(draw::kSpriteAlpha, 0x60);
      g = 0x20000000;
    }
    text_at(record, lit(kBackupLabelX), y, 0x04000400 + g, guest::read32(kBackupRows + 4 * r));
    game::screenPlace(1, gptr<float>(record), lit(kBackupValueX), y);
    if (r == row) {
      // Only the outcome blinks, shown for 24 frames of each 32. The working status stays lit, and
      // because the cursor moves only in state 0 it remains beside the row that started the work.
      const bool shown = (~guest::read16(W + kFrames) & 0x18) != 0;
      uint32_t status = 0;
      if (state == 2 || state == 4)
        status = kStatusWorking;
      else if (state == 6 && shown)
        status = kResultText;
      else if (state == 8 && shown)
        status = kStatusFailed;
      if (status != 0)
        game::textDraw(0x04000600 + g, gptr<uint8_t>(status), gptr<float>(record), 0);
    }
    if (r == 0) {
      game::textDraw(0x04000600 + g, gptr<uint8_t>(autosave_text), gptr<float>(record), 0);
      // The arrows appear only while left and right would work, that is with a card ready.
      if (row == 0 && ready == 1 && (~guest::read8(W + kStep) & 0x18) != 0) {
        text_at(record, lit(kBackupRightArrowX), y, 0x04000400, kArrowRight);
        const float width = game::textWidth(gptr<uint8_t>(autosave_text));
        text_at(record, lit(kBackupLeftArrowX) - (lit(kBackupArrowGap) + width), y, 0x04000600, kArrowLeft);
      }
    }
    y += lit(kBackupRowStep);
  }
  const uint32_t t = guest::read32(option_at(48));
  // All bits set stands for no play time. Any other value is split as seconds: 7325 gives 7325 /
  // 3600 = 2, 122 % 60 = 2 and 7325 % 60 = 5.
  if (t == 0xFFFFFFFFu) {
    game::format_words(gptr<char>(buffer), kPlayTimeNone, nullptr, 0);
  } else {
    const uint32_t words[3] = {t / 3600, (t / 60) % 60, t % 60};
    game::format_words(gptr<char>(buffer), kPlayTimeFormat, words, 3);
  }
  text_at(record, 0.0f, y + lit(kBackupPlayTimeDy), 0x04000500, buffer);
  const float cx = x0 - lit(kBackupCursorDx), cy = lit(kBackupCursorY) + 20.0f * row;
  game::screenPlace(1, gptr<float>(record), cx, cy);
  menuCursorDraw(cx, cy, lit(kBackupCursorZ), 0, guest::read8(W + kStep), 0);
  // Kept to state 0, or the row's help would replace the progress or outcome text in the same
  // frame.
  if (state == 0)
    help(work, row == 0 ? guest::read32(kAutosaveHelps + 4 * autosave) : guest::read32(kBackupHelps + 4 * row));
}

void overwriteConfirm(gptr<char> work) {
  CARRIED_ENTRY("overwriteConfirm", 0x8C0864F8, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t press = both_pressed();
  const bool confirm = (press & kChoose) != 0;
  if ((press & kBack) != 0 || (confirm && cursor() == 1)) {
    // backupMenu left the state at 3, so without this the save would begin as soon as that menu
    // came back.
    to(W, 0);
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  if (confirm && cursor() == 0) {
    // The save menu is back in its write state.
    menuPop(w);
    game::soundPlay(0, 66);
    return;
  }
  carried::StackFrame frame(16);
  const uint32_t record = frame.top() - 12;
  guest::write_float(record + 8, lit(kOverwriteZ));
  menuUpDown(w, 0, 1, 0, 0);
  menuUpDown(w, 0, 1, 1, 0);
  float y = lit(kOverwriteY);
  const uint8_t blink = guest::read8(W + kBlink);
  // Shown for counts 0 to 23 of each 32, with the sound on count 0.
  if ((~blink & 0x18) != 0) {
    if ((blink & 0x1F) == 0)
      game::soundPlay(0, 64);
    text_at(record, 0.0f, y, 0x04000500, kOverwriteWarning + 2);
  }
  y += lit(kOverwriteLineStep);
  text_at(record, 0.0f, y, 0x04000500, kConfirmQuestion);
  y += lit(kOverwriteLineStep);
  for (uint32_t i = 0; i < 2; ++i) {
    text_at(record, lit(kOverwriteRowsX), y, 0x04000400, guest::read32(kYesNoRows + 4 * i));
    y += lit(kOverwriteRowStep);
  }
  // The two answers are 60 and 80 below the warning, and the cursor is read again because
  // menuUpDown may have moved it.
  menuCursorDraw(lit(kOverwriteRowsX) - lit(kOverwriteCursorDx),
                 lit(kOverwriteY) + static_cast<float>(20 * cursor() + 60), lit(kOverwriteZ), 0,
                 guest::read8(W + kStep), 0);
  help(work, kOverwriteHelp);
}

} // namespace game
