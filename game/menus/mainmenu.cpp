// The main menu, which leads to every other screen of the title, and the
// practice menu of the fifteen stages, which starts a one-stage game on any
// chapter the save block records as reached.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace menus;

// Bits 0x01, 0x04 and 0x08. The same mask later tells which pad pressed, and so which player
// joins.
constexpr uint32_t kStartOrChoose = 0x0D;
constexpr uint32_t kPlain = 0x04000400, kDimmed = 0x24000400;

uint8_t option(uint32_t offset) { return guest::read8(core::kSaveBlock + offset); }
uint32_t pad_pressed(uint32_t p) { return guest::read32(guest::read32(core::kPadCopies + 4 * p) + core::kPadPressed); }

// The row drawn dimmed: the sprite colour's alpha lowered for it.
uint32_t dimmed() {
  // This has a side effect that is not undone here, so call it just before the row that is to be
  // dimmed is drawn.
  guest::write8(draw::kSpriteAlpha, 0x60);
  return kDimmed;
}

// The joining player's starting energy when the run starts with energy.
void starting_energy(uint32_t p) {
  // Reads kDifficulty, so the difficulty must be written before this is called.
  if (guest::read8(stage::kSpecialMode) == 0)
    return;
  const uint32_t difficulty = guest::read8(core::kDifficulty);
  // Gives 500, 300 and 100 for difficulties 0, 1 and 2. A 3 would go below zero and wrap in the
  // 16-bit field, so the caller has to keep it out.
  guest::write16(player::kEnergy + 2 * p, static_cast<uint16_t>(500 - 200 * difficulty));
}

// The way out of the title: the leaving screens after this frame.
void leave_to(uint32_t W, uint8_t scene, bool reset, uint32_t sound) {
  guest::write8(W + kNextScene, scene);
  guest::write8(stage::kStagePart, 0);
  game::soundPlay(0, sound);
  if (reset)
    titleMenuReset();
  // The push saves the calling menu's state, so it comes before the new screen number is written.
  menuPush(static_cast<int32_t>(W));
  guest::write8(kMenuScreen, 12);
}

void open_screen(uint32_t W, uint8_t cursor, uint8_t screen) {
  // The cursor is overwritten only after the push has saved the old one, which lets menuPop bring
  // the caller's row back.
  menuPush(static_cast<int32_t>(W));
  guest::write8(kMenuCursor, cursor);
  guest::write8(kMenuScreen, screen);
  game::soundPlay(0, 66);
}

} // namespace

// Handles leaving, then a choice, then movement, and draws last. A choice acts on the row the
// cursor had when the frame began, and a frame that leaves the menu draws nothing.
void mainMenu(gptr<char> work) {
  CARRIED_ENTRY("mainMenu", 0x8C08432C, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t pad0 = pad_pressed(0), pad1 = pad_pressed(1), both = pad0 | pad1;
  const uint8_t cursor = guest::read8(kMenuCursor);
  if ((both & kBack) != 0 || (cursor == 7 && (both & kChoose) != 0)) {
    guest::write8(core::kDemoFlag, 1);
    guest::write8(W + kFadeTarget, 0);
    guest::write8(core::kIdleDimmer, 0);
    guest::write8(core::kIdleDimmed, 0);
    // Frees the lines on show and clears the remembered text, so the help is built anew when the
    // menu is next opened.
    menuHelpFree(w, guest::read8(W + kHelpShown));
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  const bool choose = (both & kChoose) != 0;
  switch (cursor) {
  case 0:
    if (((pad0 | pad1) & kStartOrChoose) != 0) {
      // Pad 0 wins if both pressed on the same frame.
      const uint32_t p = (pad0 & kStartOrChoose) != 0 ? 0 : 1;
      gameNewInit();
      playerJoin(p);
      uint8_t scene = 5;
      // Mode select tests the same two bytes: 21 at 3 opens its difficulty panel, and a nonzero 20
      // allows its second panel. With 21 at 3 the difficulty is still to be chosen, so no energy
      // is set here and the scene stays 5.
      if (option(21) != 3) {
        starting_energy(p);
        scene = option(20) != 0 ? 5 : 6;
      }
      leave_to(W, scene, true, 67);
      return;
    }
    break;
  case 1:
    if (choose) {
      // The practice menu opens on the row last used there, not at the top.
      open_screen(W, guest::read8(kPracticeRow), 6);
      return;
    }
    break;
  case 2:
    if (choose) {
      open_screen(W, 0, 3);
      return;
    }
    break;
  case 3:
    if (choose) {
      // Done by hand and not through open_screen because the screen's working copy of the sound
      // output must be filled in too.
      menuPush(w);
      guest::write8(kMenuCursor, 0);
      guest::write8(kMenuScreen, 5);
      guest::write8(W + kStereo, guest::read8(core::kStereoOutput));
      game::soundPlay(0, 66);
      return;
    }
    break;
  case 4:
    if (choose) {
      // A 3 stands for no fixed difficulty, so this path falls back to 1. Both difficulty bytes
      // get the same value.
      const uint8_t d = option(21) == 3 ? 1 : option(21);
      guest::write8(core::kDifficulty, d);
      guest::write8(stage::kContinuesUsed, 0);
      guest::write8(core::kChosenDifficulty, d);
      guest::write8(W + kNextScene, 11);
      guest::write8(stage::kStagePart, 0);
      game::soundPlay(0, 66);
      menuPush(w);
      guest::write8(kMenuScreen, 12);
      return;
    }
    break;
  case 5:
    if (choose) {
      open_screen(W, 0, 9);
      return;
    }
    break;
  case 6:
    // Unless the card word is 1 the press is ignored without a sound, and the menu moves and draws
    // as usual.
    if (choose && static_cast<int32_t>(guest::read32(W + kCardReady)) == 1) {
      menuPush(w);
      guest::write8(kMenuCursor, 0);
      guest::write8(kMenuScreen, 7);
      guest::write8(W + kBackupState, 0);
      game::soundPlay(0, 66);
      return;
    }
    break;
  default:
    break;
  }

  // Both pads move the same cursor, one after the other, so two presses the same way on one frame
  // move it two rows and opposite ones cancel out. That is why the cursor is read again below.
  menuUpDown(w, 0, 7, 0, 0);
  menuUpDown(w, 0, 7, 1, 0);
  carried::StackFrame frame(12);
  const uint32_t place = frame.top() - 12;
  const float x = lit(kMainX), z = lit(kMainZ), row_step = lit(kMainRowStep);
  const uint8_t at = guest::read8(kMenuCursor);
  float y = lit(kMainY), cursor_y = 0.0f;
  for (uint32_t i = 0; i < 8; ++i, y += row_step) {
    game::screenPlace(1, gptr<float>(place), x, y);
    guest::write_float(place + 8, z);
    const uint32_t flags = i == 6 && guest::read32(W + kCardReady) == 0 ? dimmed() : kPlain;
    game::textDraw(flags, gptr<uint8_t>(guest::read32(kMainRows + 4 * i)), gptr<float>(place), 0);
    // A cursor past the rows stays on the last one.
    if (i == at || (i == 7 && at > 7))
      cursor_y = y;
  }
  // The height passed is the one from before screenPlace, and placed is 0, so menuCursorDraw does
  // the conversion itself. Passing the converted place would convert it twice.
  menuCursorDraw(x - lit(kMainCursorDx), cursor_y, z, 0, guest::read8(W + kStep), 0);
  menuHelpSet(work, static_cast<int32_t>(guest::read32(kMainHelp + 4u * at)));
}

void practiceMenu(gptr<char> work) {
  CARRIED_ENTRY("practiceMenu", 0x8C084764, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  // Pad 0 is kept apart from the joined presses to tell later which player starts the game.
  const uint32_t pad0 = pad_pressed(0), both = both_pressed();
  const uint8_t cursor = guest::read8(kMenuCursor);
  // Rows 0 to 14 are three difficulties of five chapters. Row 7 is difficulty 1, chapter index 2,
  // and is open when the save block's count for that difficulty is at least 3.
  auto open = [](uint32_t row) {
    const uint32_t d = game::divs32(row, 5), c = game::mods32(row, 5);
    return c < option(kChaptersReached + d);
  };
  if ((both & kBack) != 0 || (cursor == 15 && (both & kChoose) != 0)) {
    // The back row is not remembered, so leaving through it keeps the stored row as it was.
    if (cursor < 15)
      guest::write8(kPracticeRow, cursor);
    game::soundEffect(0, 1);
    menuPop(w);
    return;
  }
  // Rows above the back row start nothing.
  if ((both & kChoose) != 0 && cursor < 15 && open(cursor)) {
    const uint8_t d = static_cast<uint8_t>(game::divs32(cursor, 5));
    const uint8_t c = static_cast<uint8_t>(game::mods32(cursor, 5));
    guest::write8(stage::kCredits, 255);
    guest::write8(stage::kPracticeGame, 1);
    gameNewInit();
    const uint32_t p = (pad0 & kStartOrChoose) != 0 ? 0 : 1;
    playerJoin(p);
    // The difficulty has to be in place before starting_energy, which works the energy out from
    // it.
    guest::write8(core::kChosenDifficulty, d);
    guest::write8(core::kDifficulty, d);
    starting_energy(p);
    guest::write8(kPracticeRow, cursor);
    // Chapter indexes 0 to 4 become scenes 6 to 10.
    leave_to(W, static_cast<uint8_t>(c + 6), false, 67);
    return;
  }

  menuUpDown(w, 0, 15, 0, 0);
  menuUpDown(w, 0, 15, 1, 0);
  const uint8_t at = guest::read8(kMenuCursor);
  carried::StackFrame frame(44);
  // The 44 bytes are a 12-byte place followed by 32 bytes for the formatted stage text.
  const uint32_t place = frame.top() - 44;
  const uint32_t buffer = place + 12;
  const float z = lit(kPracticeZ), row_step = lit(kPracticeRowStep);
  float y = lit(kPracticeY) - lit(kPracticeYLess);
  float cursor_y = 0.0f;
  bool placed = false;
  // Captures y by reference, so each call uses the height of the row being drawn at that moment.
  auto place_at = [&](uint32_t x_literal) {
    game::screenPlace(1, gptr<float>(place), lit(x_literal), y);
    guest::write_float(place + 8, z);
  };
  for (uint32_t d = 0; d < 3; ++d) {
    for (uint32_t c = 0; c < 5; ++c) {
      const uint32_t row = 5 * d + c;
      // The difficulty's name shares the line of its first chapter and takes no row of its own,
      // which keeps row numbers and heights in step.
      if (c == 0) {
        place_at(kPracticeDifficultyX);
        game::textDraw(kPlain, gptr<uint8_t>(guest::read32(kDifficultyNames + 4 * d)), gptr<float>(place), 0);
      }
      const uint32_t words[1] = {c + 1};
      game::format_words(gptr<char>(buffer), kStageFormat, words, 1);
      place_at(kPracticeStageX);
      const uint32_t flags = c < option(kChaptersReached + d) ? kPlain : dimmed();
      game::textDraw(flags, gptr<uint8_t>(buffer), gptr<float>(place), 0);
      if (row == at) {
        cursor_y = y;
        placed = true;
      }
      y += row_step;
    }
  }
  // After the loops y is fifteen steps below the first row, which is where the back row belongs.
  place_at(kPracticeStageX);
  game::textDraw(kPlain, gptr<uint8_t>(kPracticeBackText), gptr<float>(place), 0);
  // The back row, and any row past it, takes the back row's height.
  if (!placed)
    cursor_y = y;
  menuCursorDraw(lit(kPracticeCursorX), cursor_y, z, 0, guest::read8(W + kStep), 0);
  // The test for the back row comes first because open() only has meaning for rows 0 to 14.
  const int32_t help = at >= 15 ? kBackHelp : open(at) ? kPracticeHelpOpen : kPracticeHelpLocked;
  menuHelpSet(work, help);
}

} // namespace game
