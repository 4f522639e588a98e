// The options screen, which edits the save block's option bytes in place and
// applies them every frame, and the button-configuration screen with one
// column per connected controller and its six help lines.
#include "frontend/english.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/peripheral/peripheral.h"

namespace game {

namespace {

using namespace menus;

// The two differ only in bit 0x200. Text drawn with kFlagsRight runs left from its x, which is why
// the left arrows further down are placed a text width to the left of the value's own x.
constexpr uint32_t kFlagsLeft = 0x04000400, kFlagsRight = 0x04000600;

uint32_t opt(uint32_t offset) { return core::kSaveBlock + offset; }
uint8_t option(uint32_t offset) { return guest::read8(opt(offset)); }
void set_option(uint32_t offset, uint8_t value) { guest::write8(opt(offset), value); }
// kPadCopies holds one 4-byte guest pointer per player, so a pad field takes two reads: the
// pointer first, then the field.
uint32_t pad_copy(uint32_t p) { return guest::read32(core::kPadCopies + 4 * p); }
uint32_t pad_pressed(uint32_t p) { return guest::read32(pad_copy(p) + core::kPadPressed); }
// The index is not checked here. Callers pass option bytes straight in, so the steps that change
// an option have to keep it inside its table.
uint32_t text_of(uint32_t table, uint32_t index) { return guest::read32(table + 4 * index); }
void changed() { game::soundPlay(0, 26); }

// The monitor type, from +16, +17 and +19: V1, V2, H1, H2 in the order the
// right step walks them.
enum Monitor : uint32_t { V1, V2, H1, H2 };
// +16 picks the pair, then +17 decides between V1 and V2 or +19 between H1 and H2. The byte of the
// other pair is ignored: +16 = 0, +17 = 1 is V2 whatever +19 holds.
Monitor monitor() {
  if (option(16) == 0)
    return option(17) == 0 ? V1 : V2;
  return option(19) != 0 ? H1 : H2;
}
// The monitor help's index of each setting.
constexpr uint32_t kMonitorHelpIndex[4] = {0, 1, 3, 2};

// One monitor step: the bytes the step between the two settings writes.
// Whether it turned the picture (+16 written).
bool monitor_step(Monitor from, Monitor to) {
  // The bytes are kept as signed 16-bit values so that -1 can mean "leave alone" and still differ
  // from a 0 that has to be written.
  struct Step {
    Monitor from, to;
    int16_t b16, b17, b19; // -1 left alone
  };
  // The first four rows are the right steps, V1 to V2 to H1 to H2 and round again; the last four
  // are the left steps. H2 to V1 leaves +17 alone and still lands on V1, because both steps from
  // the V pair into the H pair write 0 there.
  static constexpr Step kSteps[] = {
      {V1, V2, -1, 1, -1}, {V2, H1, 1, 0, 1},  {H1, H2, -1, -1, 0}, {H2, V1, 0, -1, 0},
      {V1, H2, 1, 0, 0},   {H2, H1, -1, -1, 1}, {H1, V2, 0, 1, 0},   {V2, V1, -1, 0, -1},
  };
  // Only neighbouring settings have a row. Any other pair changes nothing and falls out of the
  // loop to return false.
  for (const Step& s : kSteps) {
    if (s.from != from || s.to != to)
      continue;
    if (s.b16 >= 0)
      set_option(16, static_cast<uint8_t>(s.b16));
    if (s.b17 >= 0)
      set_option(17, static_cast<uint8_t>(s.b17));
    if (s.b19 >= 0)
      set_option(19, static_cast<uint8_t>(s.b19));
    // True just for the four steps that cross between the V pair and the H pair, since only those
    // rows carry a value for +16.
    return s.b16 >= 0;
  }
  return false;
}

// A connected player: the first word of its pad copy is not 0.
bool connected(uint32_t p) { return guest::read32(pad_copy(p)) != 0; }
// A vibration unit ready in either socket of player p's controller.
bool vibration_ready(uint32_t p) {
  // Player 0's sockets are numbered 1 and 2, player 1's 7 and 8.
  const uint32_t first = p == 0 ? 1 : 7;
  return game::pdVibIsReady(first) != 0 || game::pdVibIsReady(first + 1) != 0;
}

// Draws text at (x, y) of the screen with the placement record at place.
void text_at_place(uint32_t place, float x, float y, float z, uint32_t flags, uint32_t text) {
  // The record is three floats with z at +8. Later screenPlace calls on the same record pass only
  // x and y, so z is stored here for them too.
  game::screenPlace(1, gptr<float>(place), x, y);
  guest::write_float(place + 8, z);
  game::textDraw(flags, gptr<uint8_t>(text), gptr<float>(place), 0);
}

} // namespace

// Input is handled for the row the cursor was on when the frame began, then the cursor moves, then
// everything is drawn from freshly read values, so a change shows in the same frame. Leaving,
// opening the button screen and turning the picture return before any drawing.
void configMenu(gptr<char> work) {
  CARRIED_ENTRY("configMenu", 0x8C085678, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  const uint32_t both = both_pressed();
  const uint8_t cursor = guest::read8(kMenuCursor);
  if ((both & kBack) != 0 || (cursor == 8 && (both & kChoose) != 0)) {
    game::soundEffect(0, 1);
    menuPop(w);
    // The stereo choice lives in the work at kStereo, not among the option bytes. Row 1 only flips
    // that byte; it is handed to the sound code here, on the way out.
    if (guest::read8(W + kStereo) == 1)
      game::soundSetStereo();
    else
      game::soundSetMono();
    return;
  }
  const bool left = (both & kLeft) != 0, right = (both & kRight) != 0, choose = (both & kChoose) != 0;
  switch (cursor) {
  case 0:
    if (left || right) {
      const Monitor from = monitor();
      // Adding 3 modulo 4 steps back by one without going below 0: left from V1 gives (0 + 3) % 4
      // = 3, H2. Right from H2 gives (3 + 1) % 4 = 0, V1.
      const Monitor to = static_cast<Monitor>(left ? (from + 3) % 4 : (from + 1) % 4);
      const bool turned = monitor_step(from, to);
      changed();
      // The picture turns: nothing else this frame.
      if (turned) {
        // This return skips the optionsApply at the end of the function, so the new bytes are
        // applied here.
        game::optionsApply();
        return;
      }
    }
    break;
  case 1:
    if (left || right) {
      guest::write8(W + kStereo, guest::read8(W + kStereo) ^ 1);
      changed();
    }
    break;
  case 2:
    if (left || right) {
      const uint8_t d = option(21);
      // Wraps within 0 to 3: right from 3 gives 0, left from 0 gives 3.
      const uint8_t next = right ? (d == 3 ? 0 : static_cast<uint8_t>(d + 1)) : (d == 0 ? 3 : static_cast<uint8_t>(d - 1));
      set_option(21, next);
      // The practice row follows the difficulty, five rows to each: 1 gives 5, 2 gives 10, and 3
      // goes back to 0. titleMenuReset derives the same byte by the same rule, so the two must
      // stay alike.
      guest::write8(kPracticeRow, next == 3 ? 0 : static_cast<uint8_t>(next * 5));
      changed();
    }
    break;
  case 3:
    if (left || right) {
      set_option(20, option(20) ^ 1);
      changed();
    }
    break;
  case 4:
    if (left || right) {
      const uint8_t e = option(23);
      set_option(23, left ? (e == 0 ? 3 : static_cast<uint8_t>(e - 1)) : (e == 3 ? 0 : static_cast<uint8_t>(e + 1)));
      changed();
    }
    break;
  case 5:
    if (left || right) {
      const uint8_t n = option(22);
      // This option runs from 1 to 5 and skips 0: right from 5 gives 1, left from 1 gives 5.
      set_option(22, right ? (n == 5 ? 1 : static_cast<uint8_t>(n + 1)) : (n == 1 ? 5 : static_cast<uint8_t>(n - 1)));
      changed();
    }
    break;
  case 6:
    if (choose) {
      // menuPush comes before the cursors and the screen number are overwritten, because the
      // button screen returns through menuPop. Both cursor bytes start at 0, as that screen gives
      // each player a cursor of their own.
      menuPush(w);
      guest::write8(kMenuCursor, 0);
      guest::write8(kMenuCursor + 1, 0);
      guest::write8(kMenuScreen, 2);
      // The help lines made here belong to the button screen, which releases them with
      // configHelpFree when it is left.
      configHelpLoad(w);
      game::soundPlay(0, 66);
      return;
    }
    break;
  case 7:
    if (choose) {
      // The monitor type, the credits option and the chapters reached stay.
      static constexpr uint8_t kDefaults[][2] = {{20, 1}, {21, 3}, {22, 3}, {23, 2}, {24, 0}, {25, 0},
                                                 {26, 1}, {27, 1}, {28, 2}, {29, 2}, {30, 1}, {31, 1},
                                                 {36, 1}, {37, 1}, {39, 0}};
      // Each pair is a save-block offset and its value. This row does not return, so the
      // optionsApply at the end of the function puts the defaults into effect in the same frame.
      for (const auto& d : kDefaults)
        set_option(d[0], d[1]);
      game::soundPlay(0, 66);
    }
    break;
  default:
    break;
  }

  // One call per controller, both on the same cursor byte, so either player can move through the
  // nine rows.
  menuUpDown(w, 0, 8, 0, 0);
  menuUpDown(w, 0, 8, 1, 0);
  // Read again because menuUpDown may have moved it; the drawing and the help must use the new
  // row.
  const uint8_t at = guest::read8(kMenuCursor);
  const bool unturned = guest::read8(core::kVerticalScreen) != 0;
  const float x = lit(unturned ? kOptionsXUnturned : kOptionsXTurned);
  const float v = lit(unturned ? kOptionsVUnturned : kOptionsVTurned);
  const float z = lit(kOptionsZ), row_step = lit(kOptionsRowStep);
  // The 44 bytes are the 12-byte placement record followed by 32 bytes of text buffer, which the
  // formatted text of row 5 has to fit with its terminator.
  carried::StackFrame frame(44);
  const uint32_t place = frame.top() - 44;
  const uint32_t buffer = place + 12;
  // Taken after the input, since a step that did not turn the picture carries on to here with a
  // new setting.
  const Monitor setting = monitor();
  const uint8_t stereo = guest::read8(W + kStereo);
  float y = lit(kOptionsY), width = 0.0f;
  // y advances in the loop header so that the continue for rows 6 to 8, which have a label and no
  // value, still moves down a row.
  for (uint32_t i = 0; i < 9; ++i, y += row_step) {
    text_at_place(place, x, y, z, kFlagsLeft, text_of(kOptionLabels, i));
    game::screenPlace(1, gptr<float>(place), v, y);
    uint32_t value = 0;
    switch (i) {
    case 0:
      value = text_of(kMonitorTexts, setting);
      break;
    case 1:
      value = text_of(kStereoTexts, stereo);
      break;
    case 2:
      value = text_of(kDifficultyNames, option(21));
      break;
    case 3:
      value = text_of(kTwoValueTexts, option(20));
      break;
    case 4:
      value = text_of(kExtendNames, option(23));
      break;
    case 5: {
      const uint32_t words[1] = {option(22)};
      game::format_words(gptr<char>(buffer), kShipsFormat, words, 1);
      value = buffer;
      break;
    }
    default:
      continue;
    }
    game::textDraw(kFlagsRight, gptr<uint8_t>(value), gptr<float>(place), 0);
    // width stays 0 when the cursor is on a row without a value, and that is what keeps the arrows
    // away there.
    if (i == at)
      width = game::textWidth(gptr<uint8_t>(value));
  }

  const uint8_t step = guest::read8(W + kStep);
  // The cursor moves by a fixed 20 per row (row 3 is 60 below the start) while the rows use
  // kOptionsRowStep, so the two have to agree for it to stay beside its row.
  const float cursor_y = lit(kOptionsCursorY) + static_cast<float>(20 * at);
  menuCursorDraw(x - lit(kOptionsCursorDx), cursor_y, lit(kOptionsCursorZ), 0, step, 0);
  // The arrows blink off 8 frames in 32.
  if (width > 0.0f && (step & 0x18) != 0x18) {
    // The value ends at v, so with a width of 40 and a gap of 4 the right arrow starts at v + 4
    // and the left one ends at v - 44.
    const float gap = lit(kOptionsArrowGap);
    game::screenPlace(1, gptr<float>(place), v + gap, cursor_y);
    game::textDraw(kFlagsLeft, gptr<uint8_t>(kArrowRight), gptr<float>(place), 0);
    game::screenPlace(1, gptr<float>(place), v - (width + gap), cursor_y);
    game::textDraw(kFlagsRight, gptr<uint8_t>(kArrowLeft), gptr<float>(place), 0);
  }

  int32_t help = -1;
  switch (at) {
  case 0:
    help = static_cast<int32_t>(text_of(kMonitorHelp, kMonitorHelpIndex[setting]));
    break;
  case 1:
    help = static_cast<int32_t>(text_of(kStereoHelp, stereo));
    break;
  case 2:
    help = static_cast<int32_t>(text_of(kDifficultyHelp, option(21)));
    break;
  case 3:
    help = static_cast<int32_t>(text_of(kModeSelectHelp, option(20)));
    break;
  case 4:
    help = static_cast<int32_t>(text_of(kExtendHelp, option(23)));
    break;
  case 5:
    // Indexed by the number itself, 1 to 5, not counted from 0.
    help = static_cast<int32_t>(text_of(kShipsHelp, option(22)));
    break;
  case 6:
    help = static_cast<int32_t>(kButtonsHelp);
    break;
  case 7:
    help = static_cast<int32_t>(kDefaultsHelp);
    break;
  case 8:
    help = static_cast<int32_t>(kBackHelp);
    break;
  default:
    break;
  }
  // A cursor past the last row leaves help at -1, and this test keeps that from reaching
  // menuHelpSet.
  if (at <= 8)
    menuHelpSet(work, help);
  game::optionsApply();
}

// Both players edit at once, each with a cursor byte of their own: kMenuCursor for player 0 and
// the byte after it for player 1. The screen expects configHelpLoad to have filled the help lines
// before its first frame.
void configButtons(int32_t work) {
  CARRIED_ENTRY("configButtons", 0x8C084DA4, work);
  const uint32_t W = static_cast<uint32_t>(work);
  const uint32_t pad0 = pad_pressed(0), pad1 = pad_pressed(1);
  const uint8_t cursor[2] = {guest::read8(kMenuCursor), guest::read8(kMenuCursor + 1)};
  // Back works from either controller, but choosing row 5 counts only for the player whose own
  // cursor is there.
  if (((pad0 | pad1) & kBack) != 0 || (cursor[0] == 5 && (pad0 & kChoose) != 0) ||
      (cursor[1] == 5 && (pad1 & kChoose) != 0)) {
    // Releases what configMenu loaded on opening this screen; without it each visit would leave
    // its lines behind.
    configHelpFree(work);
    game::soundEffect(0, 1);
    menuPop(work);
    return;
  }
  // Runs before the cursors move, so a left or right press acts on the row that was lit last
  // frame.
  for (uint32_t p = 0; p < 2; ++p)
    if (connected(p))
      configButtonsInput(raw_word<uint32_t, float>{W}, p);
  menuUpDown(work, 0, 5, 0, 0);
  menuUpDown(work, 0, 5, 1, 1);

  const bool present[2] = {connected(0), connected(1)};
  const uint8_t at[2] = {guest::read8(kMenuCursor), guest::read8(kMenuCursor + 1)};
  // The rows and both cursors all take this shift; changing it for one alone would part them.
  const float d = guest::read8(core::kVerticalScreen) != 0 ? -30.0f : 0.0f;
  const float z = lit(kButtonsZ), row_step = lit(kButtonsRowStep);
  // A width is replaced only when the player's row has a measured value. On row 5, or on the
  // vibration row without a unit, the starting width stays, and it must be above 0 for arrows to
  // appear.
  float widths[2] = {lit(kButtonStartWidths), lit(kButtonStartWidths + 4)};
  constexpr uint32_t kFlags[2] = {kFlagsLeft, kFlagsRight};
  carried::StackFrame frame(12);
  const uint32_t place = frame.top() - 12;
  float y = lit(kButtonsY) + d;
  for (uint32_t r = 0; r < 6; ++r, y += row_step) {
    text_at_place(place, 0.0f, y, z, 0x04000500, text_of(kButtonLabels, r));
    if (r == 5)
      continue;
    for (uint32_t p = 0; p < 2; ++p) {
      if (!present[p])
        continue;
      if (r == 0)
        text_at_place(place, lit(p == 0 ? kButtonsHeadingX0 : kButtonsHeadingX1), y - lit(kButtonsHeadingDy), z,
                      kFlags[p], p == 0 ? kButtonHeading0 : kButtonHeading1);
      uint32_t value;
      bool measured = true;
      if (r < 3) {
        // The three buttons are stored in player pairs from +24: row 1 of player 1 is 24 + 2 + 1 =
        // 27.
        value = text_of(kButtonNames, option(24 + 2 * r + p));
      } else if (r == 3) {
        value = text_of(kTwoValueTexts, option(30 + p));
      } else if (!vibration_ready(p)) {
        value = kNoVibrationText;
        measured = false;
      } else {
        value = text_of(kTwoValueTexts, option(36 + p));
      }
      text_at_place(place, lit(kButtonsValueX[r][p]), y, z, kFlags[p], value);
      if (measured && at[p] == r)
        widths[p] = game::textWidth(gptr<uint8_t>(value));
    }
  }

  const uint8_t step = guest::read8(W + kStep);
  const bool arrows_on = (step & 0x18) != 0x18;
  if (present[0]) {
    const float yc = lit(kButtonsCursorY0) + d + static_cast<float>(20 * at[0]);
    menuCursorDraw(lit(kButtonsCursorX0), yc, lit(kButtonsCursorZ0), 0, step, 0);
    if (widths[0] > 0.0f && arrows_on) {
      game::screenPlace(1, gptr<float>(place), lit(kButtonsLeftX0), yc);
      game::textDraw(kFlagsRight, gptr<uint8_t>(kArrowLeft), gptr<float>(place), 0);
      // Player 0's text runs right from a fixed x, so the left arrow stands still and only this
      // one moves with the width. Player 1's column mirrors it, with the right arrow fixed.
      game::screenPlace(1, gptr<float>(place), widths[0] + lit(kButtonsRightDx0) + lit(kButtonsRightDx0b), yc);
      game::textDraw(kFlagsLeft, gptr<uint8_t>(kArrowRight), gptr<float>(place), 0);
    }
  }
  if (present[1]) {
    const float yc = lit(kButtonsCursorY1) + d + static_cast<float>(20 * at[1]);
    menuCursorDraw(lit(kButtonsCursorX1), yc, lit(kButtonsCursorZ1), 0, step, 1);
    if (widths[1] > 0.0f && arrows_on) {
      game::screenPlace(1, gptr<float>(place), lit(kButtonsRightX1), yc);
      game::textDraw(kFlagsLeft, gptr<uint8_t>(kArrowRight), gptr<float>(place), 0);
      game::screenPlace(1, gptr<float>(place), lit(kButtonsLeftX1) - (widths[1] + lit(kButtonsLeftDx1)), yc);
      game::textDraw(kFlagsRight, gptr<uint8_t>(kArrowLeft), gptr<float>(place), 0);
    }
  }
  configHelpDraw(work);
}

void configButtonsInput(raw_word<uint32_t, float> work, uint32_t p) {
  CARRIED_ENTRY("configButtonsInput", 0x8C084C94, work, p);
  const uint8_t row = guest::read8(kMenuCursor + p);
  if (row < 3) {
    // Passes the address of the option byte itself, to be changed in place: row 2 of player 1 is
    // 24 + 4 + 1 = 29.
    buttonChoiceStep(gptr<uint8_t>(opt(24 + 2 * row + p)), p);
    return;
  }
  // Only the fresh presses count, so holding a direction does not keep flipping the option.
  const bool sideways = (guest::read8(pad_copy(p) + core::kPadPressed) & (kLeft | kRight)) != 0;
  if (row == 3 && sideways) {
    changed();
    set_option(30 + p, option(30 + p) ^ 1);
  } else if (row == 4 && vibration_ready(p) && sideways) {
    changed();
    set_option(36 + p, option(36 + p) ^ 1);
  }
}

// Makes one texture line per help text and keeps it in the work. The slots are overwritten without
// a look at what they hold, so a second load needs a configHelpFree first.
void configHelpLoad(int32_t work) {
  CARRIED_ENTRY("configHelpLoad", 0x8C084AB4, work);
  const uint32_t W = static_cast<uint32_t>(work);
  for (uint32_t i = 0; i < kButtonHelpCount; ++i)
    guest::write32(W + kButtonHelpLines + 4 * i,
                   game::textLineTexture(8, gptr<unsigned char>(text_of(kButtonHelpTexts, i))));
}

// Zeroing each slot after its release makes a second call do nothing and makes configHelpDraw pass
// over the line.
void configHelpFree(int32_t work) {
  CARRIED_ENTRY("configHelpFree", 0x8C084AF4, work);
  const uint32_t W = static_cast<uint32_t>(work);
  for (uint32_t i = 0; i < kButtonHelpCount; ++i) {
    const uint32_t at = W + kButtonHelpLines + 4 * i;
    const uint32_t line = guest::read32(at);
    if (line != 0) {
      game::textLineFree(gptr<uint32_t>(line));
      guest::write32(at, 0);
    }
  }
}

void configHelpDraw(int32_t work) {
  CARRIED_ENTRY("configHelpDraw", 0x8C084B38, work);
  const uint32_t W = static_cast<uint32_t>(work);
  // Used directly as an index, into the 12-byte places and the 64-byte backings, so it has to be 0
  // or 1.
  const uint32_t orientation = guest::read8(core::kVerticalScreen);
  carried::StackFrame frame(20);
  const uint32_t place = frame.top() - 20;
  const uint32_t from = kButtonHelpPlaces + 12 * orientation;
  // The position is copied because the loop below moves its y down line by line; the table must
  // keep its start for the next frame.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(place + i, guest::read32(from + i));
  const float scale = lit(kButtonHelpScale);
  guest::write_float(place + 12, scale);
  guest::write_float(place + 16, scale);
  for (uint32_t i = 0; i < kButtonHelpCount; ++i) {
    const uint32_t line = guest::read32(W + kButtonHelpLines + 4 * i);
    // An empty slot also skips the step down, so the lines after it close the gap.
    if (line == 0)
      continue;
    game::textLineDraw(14, gptr<uint32_t>(line), gptr<float>(place), 0);
    guest::write_float(place + 4, guest::read_float(place + 4) + lit(kButtonHelpStep));
  }
  game::njDrawPolygon2DExStart(1);
  game::njDrawPolygon2DExSetData(gptr<float>(kButtonHelpBacking + 64 * orientation), 4);
  game::njDrawPolygon2DExEnd();
  menuHelpFree(work, guest::read8(W + kHelpShown));
}

} // namespace game
