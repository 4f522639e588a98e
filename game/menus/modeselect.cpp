// Mode select: the difficulty panel and the second panel over the animated
// background, each with its countdown, steered by every joined player, then
// a fade to black and the first scene of the game.
#include <algorithm>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace menus;

constexpr uint32_t kBlack = 0xFF000000;

uint8_t pressed(uint32_t p) {
  return guest::read8(guest::read32(core::kPadCopies + 4 * (p & 0xFF)) + core::kPadPressed);
}
uint8_t option(uint32_t offset) { return guest::read8(core::kSaveBlock + offset); }
using draw::lit;
int16_t s16(uint32_t at) { return static_cast<int16_t>(guest::read16(at)); }
// Keeps the low 16 bits, so a negative value reads back correctly through s16.
void put16(uint32_t at, int32_t v) { guest::write16(at, static_cast<uint16_t>(v)); }

void slide(uint32_t W) {
  // The position moves by the old speed before the speed drops; swapping the two lines would
  // shorten the slide.
  guest::write_float(W + kMsSlidePos, lit(W + kMsSlidePos) + lit(W + kMsSlideSpeed));
  guest::write_float(W + kMsSlideSpeed, lit(W + kMsSlideSpeed) - lit(W + kMsSlideDecel));
}
void slide_start(uint32_t W, uint32_t distance) {
  // The deceleration is a thirtieth of the speed, so the panel comes to rest after the 30 frames
  // the callers count. The distance is not what is covered: for 29 the speed is 1 and the thirty
  // moves add up to 15.5.
  const float speed = lit(distance) / 29.0f;
  guest::write_float(W + kMsSlideSpeed, speed);
  guest::write_float(W + kMsSlideDecel, speed / 30.0f);
}
void row_sound(uint32_t W) {
  // The cursor indexes a table of 16-bit sound numbers, so it must already hold the new row.
  game::soundPlay(0, guest::read16(kMsRowSounds + 2 * static_cast<uint32_t>(s16(W + kMsCursor))));
}
// The highlight's fade-in; true when it is done.
bool highlight_in(uint32_t W) {
  // Expects the counter at 0, as the slide before it leaves it. The highlight is 0 at count 0, 127
  // at 15 and 255 at 30; that 31st call clears the counter and returns true.
  const int32_t c = s16(W + kMsCounter);
  guest::write8(W + kMsHighlightLevel, static_cast<uint8_t>(255 * c / 30));
  guest::write8(W + kMsArrowLevel, static_cast<uint8_t>(95 * c / 30));
  guest::write8(W + kMsArrowLevel + 1, static_cast<uint8_t>(95 * c / 30));
  put16(W + kMsCounter, c + 1);
  if (c + 1 <= 30)
    return false;
  put16(W + kMsCounter, 0);
  return true;
}
bool joined(uint32_t p) { return (guest::read8(stage::kJoinedPlayers) & (1u << p)) != 0; }
void delay_down(uint32_t W) {
  // Stops at 0, since the confirm tests wait for exactly that value.
  if (s16(W + kMsInputDelay) != 0)
    put16(W + kMsInputDelay, s16(W + kMsInputDelay) - 1);
}
void leave_fade(uint32_t W) {
  // State 9 waits for this fade to end before it picks the first scene.
  game::fadeTo(kBlack, kBlack, kBlack, kBlack, 90);
  game::soundPlay(0, 262);
  put16(W + kMsState, 9);
}

// One frame of the difficulty panel's input. The countdown is taken first, and when it reaches 0
// the row under the cursor is accepted as if it had been confirmed, before either pad is read.
void state3(uint32_t W) {
  const int32_t left = static_cast<int32_t>(guest::read32(W + kMsTimeLeft)) - 1;
  guest::write32(W + kMsTimeLeft, static_cast<uint32_t>(left));
  if (left == 0) {
    modeSelectDifficulty(static_cast<int32_t>(W));
    put16(W + kMsState, 4);
    return;
  }
  for (uint32_t p = 0; p < 2; ++p) {
    if (!joined(p))
      continue;
    // The delay holds back confirming but not moving. A move sets it to 30, so a press just after
    // one, by either player, cannot accept a row by accident.
    if (s16(W + kMsInputDelay) == 0 && (pressed(p) & 0x0D) != 0) {
      modeSelectDifficulty(static_cast<int32_t>(W));
      put16(W + kMsState, 4);
      return;
    }
    modeSelectCursor(static_cast<int32_t>(W), p);
  }
  // Counted once a frame after both players, so that two players do not shorten it.
  delay_down(W);
}

void state5(uint32_t W) {
  const int32_t blink = s16(W + kMsBlinkTimer) - 1;
  put16(W + kMsBlinkTimer, blink);
  if (blink != 0) {
    // Bit 1 of the timer flips every two frames, so the highlight flashes between 255 and 31 while
    // the timer runs from 29 to 1.
    guest::write8(W + kMsHighlightLevel, (blink & 2) != 0 ? 255 : 31);
    return;
  }
  // From here on the second panel is set up before state 6 starts. The counter must be 30 to match
  // the slide, and the items start at 63, the level levels() gives to rows that are not selected.
  guest::write_float(W + kMsSlidePos, lit(kMsSecondSlideStart));
  put16(W + kMsCounter, 30);
  slide_start(W, kMsSecondSlideDistance);
  for (uint32_t k = 0; k < 3; ++k)
    guest::write8(W + kMsItemLevel + k, 63);
  guest::write8(W + kMsHighlightLevel, 0);
  // Turns levels() and modeSelectDraw over to the two-row panel; the cursor goes to 0 with it
  // because the old one could be 2.
  guest::write8(W + kMsDifficultyPanel, 0);
  put16(W + kMsCursor, 0);
  put16(W + kMsState, 6);
}

// The second panel's counterpart of state3, with rows 0 and 1. Running out of time leaves with the
// current row, just as confirming does.
void state8(uint32_t W) {
  const int32_t left = static_cast<int32_t>(guest::read32(W + kMsTimeLeft)) - 1;
  guest::write32(W + kMsTimeLeft, static_cast<uint32_t>(left));
  if (left == 0) {
    leave_fade(W);
    return;
  }
  for (uint32_t p = 0; p < 2; ++p) {
    if (!joined(p))
      continue;
    const uint8_t b = pressed(p);
    if (s16(W + kMsInputDelay) == 0 && (b & 0x0D) != 0) {
      leave_fade(W);
      return;
    }
    const int32_t cursor = s16(W + kMsCursor);
    // Stays -1 when nothing is to be signalled. At an end row pad 0 gets no response, while pad 1
    // still lights the arrow, plays the sound and restarts the delay.
    int arrow = -1;
    if ((b & 0x10) != 0) {
      if (cursor != 0) {
        put16(W + kMsCursor, cursor - 1);
        arrow = 0;
      } else if (p == 1) {
        arrow = 0;
      }
    } else if ((b & 0x20) != 0) {
      if (cursor == 0) {
        put16(W + kMsCursor, 1);
        arrow = 1;
      } else if (p == 1) {
        arrow = 1;
      }
    }
    if (arrow >= 0) {
      put16(W + kMsInputDelay, 30);
      guest::write8(W + kMsArrowLevel + static_cast<uint32_t>(arrow), 255);
      // Read after the move, so the sound is that of the row now selected.
      game::soundPlay(0, s16(W + kMsCursor) != 0 ? 261 : 260);
    }
  }
  delay_down(W);
}

void state9(uint32_t W) {
  const int32_t counter = s16(W + kMsCounter);
  guest::write8(W + kMsHighlightLevel, (counter & 2) != 0 ? 255 : 31);
  put16(W + kMsCounter, counter + 1);
  // The highlight keeps flashing until the fade is over; the scene is chosen only after that.
  if (guest::read8(draw::kFadeBusy) != 0)
    return;
  if (guest::read8(stage::kPracticeGame) != 0) {
    guest::write8(core::kGameMode, static_cast<uint8_t>(guest::read8(kPracticeRow) + 6));
  } else {
    // With option 20 at 0 the second panel was never shown, so the cursor may still hold a
    // difficulty row and must not be used here.
    const uint8_t tutorial = option(20) == 0 ? 0 : static_cast<uint8_t>(guest::read16(W + kMsCursor));
    guest::write8(stage::kShortGame, tutorial);
    if (tutorial == 0) {
      guest::write8(core::kGameMode, 6);
    } else {
      guest::write8(core::kGameMode, 11);
      guest::write8(stage::kPracticeRun, 1);
    }
  }
  // The energy is set here because the difficulty may have been chosen only on this screen.
  // Difficulties 0, 1 and 2 give 500, 300 and 100.
  if (guest::read8(stage::kSpecialMode) != 0)
    for (uint32_t p = 0; p < 2; ++p)
      if (joined(p))
        guest::write16(player::kEnergy + 2 * p,
                       static_cast<uint16_t>(500 - 200 * guest::read8(core::kDifficulty)));
}

void levels(uint32_t W) {
  const uint32_t rows = guest::read8(W + kMsDifficultyPanel) == 1 ? 3 : 2;
  const int32_t cursor = s16(W + kMsCursor);
  for (uint32_t k = 0; k < rows; ++k) {
    const uint32_t item = W + kMsItemLevel + k;
    const uint8_t L = guest::read8(item);
    if (static_cast<int32_t>(k) == cursor) {
      // The selected row brightens by 16 a frame and stops at 255, so it gets there from 63 in 12
      // frames.
      guest::write8(item, static_cast<uint8_t>(L + std::min(255 - L, 16)));
    } else {
      // Other rows fall by 16 a frame and settle at 63: 255 becomes 239, and 70 becomes 63 at
      // once. A level below 63 is raised straight to it.
      const int32_t v = std::min<int32_t>(L, 79);
      guest::write8(item, static_cast<uint8_t>(L - (v - 63)));
    }
    const uint32_t arrow = W + kMsArrowLevel + k;
    const uint8_t a = guest::read8(arrow);
    // A lit arrow falls by 8 a frame from 255 and rests at 95, about 20 frames later. Anything at
    // 103 or below goes to 95 directly.
    guest::write8(arrow, static_cast<uint8_t>(a - std::min<int32_t>(a, 103) + 95));
  }
}

} // namespace

int32_t sceneModeSelectStart(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sceneModeSelectStart", 0x8C0896A0, f0, f1, f2, f3);
  game::soundLoadBanks(kMsSoundBanks, 1, f0, f1, f2, f3, 0);
  modeSelectBankLoad(0);
  game::cameraCreate(gptr<float>(0));
  modeSelectBgCreate();
  const uint32_t W = game::taskCreate(kModeSelectUpdate, kModeSelectDraw, kModeSelectWorkSize, 0);
  // If no task was created its fields are skipped, but the fade, the music and the sound still
  // start.
  if (W != 0) {
    guest::write_float(W + kMsSlidePos, lit(kMsSlideStart));
    put16(W + kMsState, 0);
    put16(W + kMsCounter, 0);
    put16(W + kMsCursor, 0);
    for (const uint32_t b : {30u, 29u, 28u, 26u, 25u, 24u})
      guest::write8(W + b, 0);
    const bool panel = option(21) == 3;
    guest::write8(W + kMsDifficultyPanel, panel ? 1 : 0);
    // The countdown is in frames and is shown divided by 60, so the panels begin at 20 and 10.
    guest::write32(W + kMsTimeLeft, panel ? 1259 : 659);
  }
  game::fadeSet(255, 0, 0, 0);
  game::fadeTo(0, 0, 0, 0, 30);
  game::sequencePlay(0, 6);
  game::soundPlay(0, 256);
  return 0;
}

int32_t modeSelectBankLoad(uint32_t mode) {
  CARRIED_ENTRY("modeSelectBankLoad", 0x8C089688, mode);
  return game::bankLoadMode(mode, kMsBankName, 2, kMsBankList);
}

// State 0 fades the panel in. States 1 to 3 slide in the difficulty rows, raise the highlight and
// take input; 4 decides what follows, and 5 flashes the choice and prepares the second panel.
// States 6 to 8 repeat slide, highlight and input for that panel, and 9 waits for the fade and
// sets the scene. Without a difficulty choice, state 0 goes straight to 6.
uint32_t modeSelectUpdate(gptr<float> work) {
  CARRIED_ENTRY("modeSelectUpdate", 0x8C088EB8, work);
  const uint32_t W = work.addr;
  const int16_t state = s16(W + kMsState);
  switch (state) {
  case 0: {
    const int32_t c = s16(W + kMsCounter);
    // Counts 0 to 45: at 45 the panel reaches 255 and the items 63, their resting level.
    guest::write8(W + kMsPanelLevel, static_cast<uint8_t>(255 * c / 45));
    for (uint32_t k = 0; k < 3; ++k)
      guest::write8(W + kMsItemLevel + k, static_cast<uint8_t>(63 * c / 45));
    put16(W + kMsCounter, c + 1);
    if (c + 1 > 45) {
      put16(W + kMsCounter, 30);
      slide_start(W, kMsFirstSlideDistance);
      if (option(21) == 3) {
        // The difficulty cursor starts on the middle of the three rows.
        put16(W + kMsCursor, 1);
        guest::write8(W + kMsDifficultyPanel, 1);
        put16(W + kMsState, 1);
      } else {
        put16(W + kMsState, 6);
      }
    }
    break;
  }
  case 1:
    slide(W);
    // Thirty slides bring this to 0, which is also the start value highlight_in needs in the next
    // state.
    put16(W + kMsCounter, s16(W + kMsCounter) - 1);
    if (s16(W + kMsCounter) == 0) {
      put16(W + kMsState, 2);
      put16(W + kMsInputDelay, 30);
      row_sound(W);
    }
    break;
  case 2:
    if (highlight_in(W)) {
      // Input runs on the same frame the highlight finishes, so the countdown loses none. The
      // delay of 30 set after the slide starts to run only now, so confirming is held back for the
      // panel's first 30 frames.
      put16(W + kMsState, 3);
      state3(W);
    }
    break;
  case 3:
    state3(W);
    break;
  case 4:
    guest::write32(W + kMsTimeLeft, 659);
    put16(W + kMsBlinkTimer, 30);
    // The second panel is passed over in a practice game or when option 20 is 0. That path starts
    // the fade itself instead of calling leave_fade, since modeSelectDifficulty has already played
    // sound 262.
    if (option(20) != 0 && guest::read8(stage::kPracticeGame) == 0) {
      put16(W + kMsState, 5);
      state5(W);
    } else {
      game::fadeTo(kBlack, kBlack, kBlack, kBlack, 90);
      put16(W + kMsState, 9);
    }
    break;
  case 5:
    state5(W);
    break;
  case 6:
    slide(W);
    put16(W + kMsCounter, s16(W + kMsCounter) - 1);
    if (s16(W + kMsCounter) == 0) {
      put16(W + kMsState, 7);
      put16(W + kMsInputDelay, 30);
      game::soundPlay(0, s16(W + kMsCursor) != 0 ? 261 : 260);
    }
    break;
  case 7:
    if (highlight_in(W)) {
      put16(W + kMsState, 8);
      state8(W);
    }
    break;
  case 8:
    state8(W);
    break;
  case 9:
    state9(W);
    break;
  default:
    break;
  }
  // Tests the state the frame began with, so a state entered on this frame gets its levels from
  // the next one. The slides, 1 and 6, are left out.
  if ((state >= 2 && state <= 5) || (state >= 7 && state <= 9))
    levels(W);
  return game::playersJoinCheck();
}

// Moves through rows 0 to 2 without wrapping. At either end the press is ignored: no arrow, no
// sound and no new delay.
void modeSelectCursor(int32_t work, uint32_t p) {
  CARRIED_ENTRY("modeSelectCursor", 0x8C088E2C, work, p);
  const uint32_t W = static_cast<uint32_t>(work);
  const uint8_t b = pressed(p);
  const int32_t cursor = s16(W + kMsCursor);
  if ((b & 0x10) != 0) {
    if (cursor == 0)
      return;
    put16(W + kMsCursor, cursor - 1);
    guest::write8(W + kMsArrowLevel, 255);
  } else if ((b & 0x20) != 0) {
    if (cursor > 1)
      return;
    put16(W + kMsCursor, cursor + 1);
    guest::write8(W + kMsArrowLevel + 1, 255);
  } else {
    return;
  }
  put16(W + kMsInputDelay, 30);
  row_sound(W);
}

int32_t modeSelectDifficulty(int32_t work) {
  CARRIED_ENTRY("modeSelectDifficulty", 0x8C088E08, work);
  // Reads just the low byte of the 16-bit cursor, which comes first in the guest's little-endian
  // memory and is enough for rows 0 to 2.
  const uint8_t chosen = guest::read8(static_cast<uint32_t>(work) + kMsCursor);
  guest::write8(core::kChosenDifficulty, chosen);
  guest::write8(core::kDifficulty, chosen);
  return game::soundPlay(0, 262);
}

void modeSelectDraw(gptr<raw_word<uint32_t, float>> work) {
  CARRIED_ENTRY("modeSelectDraw", 0x8C0888B4, work);
  const uint32_t W = work.addr;
  const uint32_t h = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  for (uint32_t p = 0; p < 2; ++p)
    if (!joined(p))
      game::hudPressStart(static_cast<int32_t>(p));
  const uint8_t panel = guest::read8(W + kMsPanelLevel);
  guest::write8(draw::kSpriteAlpha, panel);
  for (const uint32_t pattern : {0x00020101u, 0x00020102u})
    game::spriteDraw(0x20000000, pattern, gptr<float>(kMsPanelBack + 12 * h), 0);
  guest::write32(draw::kSpriteColorB, static_cast<uint32_t>(panel) << 24);
  for (uint32_t u = 0; u < 2; ++u)
    for (uint32_t i = 0; i < 3; ++i)
      game::spriteDraw(0x10000000, 0x00020200 + 3 * u + i, gptr<float>(kMsHeaderBars + 12 * (u + 2 * h)), 0);

  const bool difficulty = guest::read8(W + kMsDifficultyPanel) == 1;
  const uint32_t rows = difficulty ? 3 : 2;
  // Each table lists its rows for a horizontal screen and then again for a vertical one. Row 1 of
  // the difficulty table on a vertical screen is 36 + 12 = 48 bytes in.
  const uint32_t table = (difficulty ? kMsDifficultyRows : kMsSecondRows) + 12 * (h != 0 ? rows : 0);
  // Every row has two label patterns, so the three difficulties use 0x00020000 to 0x00020005 and
  // the second panel begins at 0x00020006.
  const uint32_t first_label = difficulty ? 0x00020000 : 0x00020006;
  for (uint32_t k = 0; k < rows; ++k) {
    const uint32_t record = table + 12 * k;
    // The depth is written into the table record itself, first for the plate and then for the
    // label. The label's depth is what remains, and the highlight below copies it.
    guest::write32(record + 8, guest::read32(kMsPlateDepth));
    guest::write8(draw::kSpriteAlpha, panel);
    game::spriteDraw(0x20000000, 0x00020100, gptr<float>(record), 0);
    guest::write32(record + 8, guest::read32(kMsLabelDepth));
    guest::write8(draw::kSpriteAlpha, guest::read8(W + kMsItemLevel + k));
    game::spriteDraw(0x21000000, first_label + 2 * k, gptr<float>(record), 0);
    game::spriteDraw(0x21000000, first_label + 2 * k + 1, gptr<float>(record), 0);
  }

  carried::StackFrame frame(32);
  const uint32_t place = frame.top() - 32;
  const uint32_t buffer = place + 12;
  guest::write8(draw::kSpriteAlpha, guest::read8(W + kMsHighlightLevel));
  // A cursor off the rows (a loaded byte out of range) takes the last row.
  const uint32_t row = std::min<uint32_t>(static_cast<uint16_t>(s16(W + kMsCursor)), rows - 1);
  const uint32_t under = table + 12 * row;
  guest::write_float(place, lit(under) - lit(kMsHighlightDx));
  guest::write32(place + 4, guest::read32(under + 4));
  guest::write32(place + 8, guest::read32(under + 8));
  for (const uint32_t pattern : {0x0002000Au, 0x0002000Bu, 0x0002000Cu})
    game::spriteDraw(0x25000000, pattern, gptr<float>(place), 0);
  guest::write_float(place, lit(place) + 1.0f);
  game::spriteDraw(0x25000000, 0x0002000D, gptr<float>(place), 0);

  const int16_t state = s16(W + kMsState);
  if (state != 2 && state != 3 && state != 7 && state != 8)
    return;
  const uint32_t t = guest::read32(W + kMsTimeLeft);
  // Above 360 frames the number is steady. Below that the bit tested falls with the time left,
  // from 8 at 240 to 359, to 4 at 120 to 239 and 2 under 120, so the blinking gets faster.
  const uint32_t blink = t >= 361 ? 0 : 1u << (t / 120 + 1);
  if ((t & blink) != 0)
    return;
  // Green and blue stay at 255 down to four seconds, then fall to 191, 127, 63 and 0, which turns
  // the number from white to red.
  const uint32_t g = std::min<uint32_t>(((t / 60) * 255) >> 2, 255);
  guest::write32(draw::kSpriteColorB, 0xFFFF0000u | g * 0x0101u);
  const uint32_t seconds[1] = {t / 60};
  game::format_words(gptr<char>(buffer), kMsCountdownFormat, seconds, 1);
  digitsSpriteDraw(0x14000000, gptr<float>(kMsCountdownPlace + 12 * h), gptr<char>(buffer));
}

// Draws a zero-terminated text one sprite per digit, working on its own copy of the place so the
// caller's stays unchanged.
void digitsSpriteDraw(uint32_t flags, gptr<float> place, gptr<char> text) {
  CARRIED_ENTRY("digitsSpriteDraw", 0x8C08881C, flags, place, text);
  carried::StackFrame frame(12);
  const uint32_t at = frame.top() - 12;
  guest::write_float(at, lit(place.addr) + lit(kDigitsDx) + lit(kDigitsDx2));
  guest::write_float(at + 4, lit(place.addr + 4) - lit(kDigitsDx) + lit(kDigitsDy));
  guest::write32(at + 8, guest::read32(place.addr + 8));
  for (uint32_t i = 0;; ++i) {
    const uint8_t c = guest::read8(text.addr + i);
    if (c == 0)
      break;
    // The digit's character code is added directly: 0x30 gives pattern 0x0001180D and 0x39 gives
    // 0x00011816. Other characters draw nothing but still take up a step, which leaves a gap.
    if (c >= 0x30 && c <= 0x39)
      game::spriteDraw(flags, 0x000117DD + c, gptr<float>(at), 0);
    guest::write_float(at, lit(at) + lit(kDigitsStep));
  }
}

} // namespace game
