// The appendix: two picture sets, a music set and the game-mode option, each
// locked until its bit of the save block's unlock word is set; and the page
// viewer, which loads each page's bank into bank 2 behind a fade to black.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace menus;

// Runs two menu screens over one work block and the shared menu cursor. The menu handles the pads
// first, then draws its rows, the cursor and the help. Opening a set stores its number in the work
// and resets the cursor, which the viewer then uses as its page number. The viewer is a state
// machine: it fades out, loads the page's bank, fades in and reads the pads in state 6; leaving
// frees the bank, loads the title bank again and pops the menu.
constexpr uint32_t kUnlockWord = 32; // u16 of the save block
constexpr uint32_t kGameModeByte = 39;
constexpr uint8_t kMusicSet = 2;

// The bit is a mask in the save block's unlock word, and set indexes the viewer's page counts and
// page tables. The help fields are guest addresses of the texts for the open and the locked row.
struct AppendixRow {
  uint16_t bit;
  uint8_t set;
  uint32_t help, locked_help;
};
// Rows 0 to 2 open a set; row 3 is the option (its help goes by its value).
constexpr AppendixRow kRowsOf[4] = {
    {0x02, 1, 0x8C0D259C, 0x8C0D25A4},
    {0x01, 0, 0x8C0D258C, 0x8C0D2594},
    {0x04, kMusicSet, 0x8C0D2538, 0x8C0D2540},
    {0x08, 0, 0, kGameModeLocked},
};

uint8_t cursor() { return guest::read8(kMenuCursor); }
uint32_t option_at(uint32_t offset) { return core::kSaveBlock + offset; }
// Row 4, the way back, has no table entry and counts as open; testing the number first keeps the
// index inside the table.
bool unlocked(uint32_t row) {
  return row >= 4 || (guest::read16(option_at(kUnlockWord)) & kRowsOf[row].bit) != 0;
}

} // namespace

void appendixMenu(gptr<char> work) {
  CARRIED_ENTRY("appendixMenu", 0x8C086E68, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t press = both_pressed();
  const bool confirm = (press & kChoose) != 0;
  const uint8_t row = cursor();
  if ((press & kBack) != 0 || (confirm && row == 4)) {
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  if (confirm && row <= 2 && unlocked(row)) {
    menuPush(w);
    guest::write8(kMenuCursor, 0);
    guest::write8(kMenuScreen, 10);
    guest::write8(W + kFadeTarget, 255);
    guest::write8(W + kViewerSet, kRowsOf[row].set);
    game::soundPlay(0, 66);
    menuHelpFree(w, guest::read8(W + kHelpShown));
    return;
  }
  const uint32_t mode_at = option_at(kGameModeByte);
  if (row == 3 && unlocked(3)) {
    const uint8_t mode = guest::read8(mode_at);
    if ((press & kRight) != 0) {
      game::soundPlay(0, 26);
      // With the values 0 and 1 both directions wrap: Right takes 1 to 0, Left takes 0 to 1.
      guest::write8(mode_at, mode == 1 ? 0 : static_cast<uint8_t>(mode + 1));
    } else if ((press & kLeft) != 0) {
      game::soundPlay(0, 26);
      guest::write8(mode_at, mode == 0 ? 1 : static_cast<uint8_t>(mode - 1));
    }
  }
  menuUpDown(w, 0, 4, 0, 0);
  menuUpDown(w, 0, 4, 1, 0);

  carried::StackFrame frame(16);
  const uint32_t record = frame.top() - 12;
  guest::write_float(record + 8, lit(kAppendixZ));
  const float x = lit(kAppendixX);
  float y = lit(kAppendixY);
  // Read again, since menuUpDown may have moved the cursor; the input above acted on the old row.
  const uint8_t at = cursor();
  const uint8_t mode = guest::read8(mode_at);
  const uint32_t mode_text = guest::read32(kGameModeValues + 4 * mode);
  for (uint32_t r = 0; r < 5; ++r) {
    const bool open = unlocked(r);
    text_at(record, x, y, 0x04000400, open ? guest::read32(kAppendixRows + 4 * r) : kLockedRow);
    if (r == 3 && open) {
      text_at(record, lit(kAppendixValueX), y, 0x04000600, mode_text);
      // The arrows show unless bits 3 and 4 of the step are both set, that is for 24 of each 32
      // values.
      if (at == 3 && (~guest::read8(W + kStep) & 0x18) != 0) {
        text_at(record, lit(kAppendixRightArrowX), y, 0x04000400, kArrowRight);
        const float width = game::textWidth(gptr<uint8_t>(mode_text));
        text_at(record, lit(kAppendixValueX) - (lit(kAppendixArrowGap) + width), y, 0x04000600, kArrowLeft);
      }
    }
    y += lit(kAppendixRowStep);
  }
  menuCursorDraw(lit(kAppendixX) - lit(kAppendixCursorDx), lit(kAppendixCursorY) + 20.0f * at,
                 lit(kAppendixCursorZ), 0, guest::read8(W + kStep), 0);
  uint32_t help = 0;
  if (at <= 2)
    help = unlocked(at) ? kRowsOf[at].help : kRowsOf[at].locked_help;
  else if (at == 3)
    help = unlocked(3) ? guest::read32(kGameModeHelps + 4 * mode) : kGameModeLocked;
  else if (at == 4)
    help = kBackHelp;
  // A row the cursor cannot reach has no help of its own.
  if (at <= 4)
    menuHelpSet(work, static_cast<int32_t>(help));
}

void appendixViewer(gptr<char> work) {
  CARRIED_ENTRY("appendixViewer", 0x8C0874D4, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint8_t set = guest::read8(W + kViewerSet);
  const bool music = set == kMusicSet;
  const uint8_t count = guest::read8(kPageCounts + set);
  // The switch works on this copy, so one call runs one state even when it stores the next. The
  // page number at the end reads the stored state again.
  const uint8_t state = guest::read8(W + kViewerState);
  auto to = [W](uint8_t s) { guest::write8(W + kViewerState, s); };
  const uint8_t fade = guest::read8(W + kFade);
  switch (state) {
  case 0:
    game::bankLoadAsync(kTitleBankName, 2, kTitleBankList);
    guest::write8(W + kViewerHelp, 1);
    guest::write8(W + kTrackDelay, 0);
    to(3);
    break;
  case 1:
    guest::write8(W + kFadeTarget, 255);
    to(2);
    break;
  case 2:
    // A turned page waits here for full black, so the old page is not seen while its bank is
    // replaced.
    if (fade == 255)
      to(3);
    break;
  case 3: {
    // Each set has its own table of pages. An entry's first two words go to bankLoad, and the byte
    // at 8 becomes the page flag.
    const uint32_t e = guest::read32(kPageTables + 4 * set) + kPageSize * cursor();
    game::bankLoad(guest::read32(e), 2, guest::read32(e + 4));
    guest::write8(W + kPageFlag, guest::read8(e + 8));
    to(4);
    break;
  }
  case 4:
    if (game::bankLoadState(2) == 0) {
      guest::write8(W + kFadeTarget, 0);
      to(5);
    }
    break;
  case 5:
    if (fade == 0) {
      guest::write8(W + kStep, 0);
      to(6);
    }
    break;
  case 6: {
    const uint8_t delay = guest::read8(W + kTrackDelay);
    if (delay != 0) {
      guest::write8(W + kTrackDelay, static_cast<uint8_t>(delay - 1));
      if (delay - 1 != 0)
        game::soundPlay(0, guest::read16(kMusicTracks + 2 * cursor()));
      break;
    }
    // Reached with no track delay left, so a page cannot be turned while a track is being started.
    const uint32_t press = both_pressed();
    const uint8_t page = cursor();
    if ((press & kBack) != 0) {
      guest::write8(W + kFadeTarget, 255);
      game::soundEffect(0, 1);
      guest::write8(W + kViewerHelp, 0);
      if (music)
        game::soundStopSequences();
      menuHelpFree(w, 0);
      menuHelpFree(w, 1);
      to(7);
    } else if ((press & kLeft) != 0) {
      // Wraps at the ends: of five pages, Left on 0 gives 4. The cursor changes now, and state 3
      // loads that page after the fade.
      guest::write8(kMenuCursor, page == 0 ? static_cast<uint8_t>(count - 1) : static_cast<uint8_t>(page - 1));
      if (!music)
        game::soundPlay(0, 68);
      to(1);
    } else if ((press & kRight) != 0) {
      guest::write8(kMenuCursor, page == static_cast<uint8_t>(count - 1) ? 0 : static_cast<uint8_t>(page + 1));
      if (!music)
        game::soundPlay(0, 68);
      to(1);
    } else {
      // The flag governs more than the help: the page number and arrows at the end are also
      // skipped while it is 0.
      if ((press & kButtonX) != 0) {
        if (guest::read8(W + kViewerHelp) == 0) {
          guest::write8(W + kViewerHelp, 1);
        } else {
          guest::write8(W + kViewerHelp, 0);
          menuHelpFree(w, guest::read8(W + kHelpShown));
        }
        if (!music)
          game::soundPlay(0, 69);
      }
      if (music) {
        if ((press & kChoose) != 0) {
          game::soundStopSequences();
          guest::write8(W + kTrackDelay, 5);
        } else if ((press & kButtonY) != 0) {
          game::sequenceSetVolume(0, -127, 10000);
        }
      }
    }
    break;
  }
  case 7:
    if (fade == 255) {
      game::bankFree(2);
      to(8);
    }
    break;
  case 8:
  case 9:
  case 10:
    // Three updates pass between freeing bank 2 and loading the title bank into it.
    to(static_cast<uint8_t>(state + 1));
    break;
  case 11:
    game::bankLoadAsync(kTitleBankName, 2, kTitleBankList);
    to(255);
    guest::write8(W + kBankReady, 0);
    guest::write8(W + kFadeTarget, 0xA0);
    menuPop(w);
    break;
  default:
    break;
  }

  if (guest::read8(W + kViewerHelp) != 1)
    return;
  menuHelpSet(work, static_cast<int32_t>(music ? kMusicHelp : kPictureHelp));
  carried::StackFrame frame(32);
  const uint32_t buffer = frame.top() - 32;
  // Pages count from 0 in the cursor and from 1 on screen: cursor 0 of five pages gives the words
  // 1 and 5.
  const uint32_t words[2] = {static_cast<uint32_t>(cursor()) + 1, count};
  game::format_words(gptr<char>(buffer), kPageNumberFormat, words, 2);
  // The switch may have just left state 6, and then the page being left gets no number.
  if (guest::read8(W + kViewerState) != 6)
    return;
  // Picks the places for the orientation: with h = 1 the number's place is at byte 12 of its
  // table, and the arrows' places are at 24 and 36 of theirs.
  const uint32_t h = guest::read8(core::kVerticalScreen);
  game::textDraw(0x04000200, gptr<uint8_t>(buffer), gptr<float>(kPageNumberPlaces + 12 * h), 0);
  if ((~guest::read8(W + kStep) & 0x18) != 0) {
    game::textDraw(0x04000500, gptr<uint8_t>(kArrowLeft), gptr<float>(kPageArrowPlaces + 24 * h), 0);
    game::textDraw(0x04000500, gptr<uint8_t>(kArrowRight), gptr<float>(kPageArrowPlaces + 12 + 24 * h), 0);
  }
}

} // namespace game
