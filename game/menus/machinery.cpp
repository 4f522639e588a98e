// The menu machinery the title's screens share: the stack of menu states, the
// cursor move, the cursor bar with its label, the help lines and the step of
// one button-assignment choice.
#include <cstdio>

#include "frontend/english.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game {

namespace {

using namespace menus;
using draw::lit;

// The newly pressed byte of pad p's copy.
uint8_t pressed(uint32_t p) {
  // The low byte of p alone picks the pad, and the table holds one 4-byte guest address per pad.
  const uint32_t copy = guest::read32(core::kPadCopies + 4 * (p & 0xFF));
  return guest::read8(copy + core::kPadPressed);
}

uint32_t help_line(uint32_t work, uint32_t buffer, uint32_t line) { return work + kHelpLines + 8 * buffer + 4 * line; }

} // namespace

// Saves the live state and leaves it unchanged, so a caller must push first and only then write
// the new menu's cursor. Writing first would save the new cursor in place of the old one.
void menuPush(int32_t work) {
  CARRIED_ENTRY("menuPush", 0x8C083D48, work);
  const uint8_t depth = guest::read8(kMenuDepth);
  // A push past the four entries would run into the current state.
  if (depth >= kMenuStackEntries) {
    std::fprintf(stderr, "menus: a menu opened with the menu stack full; the current menu stays\n");
    return;
  }
  const uint32_t entry = kMenuStack + kMenuStateSize * depth;
  for (uint32_t i = 0; i < kMenuStateSize; ++i)
    guest::write8(entry + i, guest::read8(kMenuCursor + i));
  guest::write8(kMenuDepth, static_cast<uint8_t>(depth + 1));
  // The step drives the cursor bar's swing, so each push, pop or cursor move starts it again at
  // full label width.
  guest::write8(static_cast<uint32_t>(work) + kStep, 0);
}

void menuPop(int32_t work) {
  CARRIED_ENTRY("menuPop", 0x8C083D7C, work);
  const uint8_t depth = guest::read8(kMenuDepth);
  // At depth 0 there is nothing to restore.
  if (depth == 0) {
    std::fprintf(stderr, "menus: a menu closed with the menu stack empty; the current menu stays\n");
    return;
  }
  guest::write8(kMenuDepth, static_cast<uint8_t>(depth - 1));
  // The depth counts used entries, so the newest one is at depth - 1: a pop at depth 2 restores
  // entry 1, the one the last push filled.
  const uint32_t entry = kMenuStack + kMenuStateSize * (depth - 1u);
  for (uint32_t i = 0; i < kMenuStateSize; ++i)
    guest::write8(kMenuCursor + i, guest::read8(entry + i));
  guest::write8(static_cast<uint32_t>(work) + kStep, 0);
}

// Moves the cursor byte at kMenuCursor + which and returns 1 if a move was made, 0 if not. Both
// limits are valid rows and the cursor wraps: with 0 to 7, bit 0x10 takes row 0 to 7 and bit 0x20
// takes row 7 to 0. With both bits down, 0x10 wins.
int32_t menuUpDown(int32_t work, uint8_t low, uint8_t high, uint32_t pad, uint8_t which) {
  CARRIED_ENTRY("menuUpDown", 0x8C083FA8, work, low, high, pad, which);
  const uint32_t cursor_at = kMenuCursor + which;
  const uint8_t cursor = guest::read8(cursor_at);
  const uint8_t buttons = pressed(pad);
  uint8_t moved;
  if ((buttons & 0x10) != 0)
    moved = low < cursor ? static_cast<uint8_t>(cursor - 1) : high;
  else if ((buttons & 0x20) != 0)
    moved = cursor < high ? static_cast<uint8_t>(cursor + 1) : low;
  else
    return 0;
  guest::write8(cursor_at, moved);
  guest::write8(static_cast<uint32_t>(work) + kStep, 0);
  game::soundPlay(0, 63);
  return 1;
}

void menuCursorDraw(float x, float y, float z, int8_t placed, uint32_t step, int8_t second) {
  CARRIED_ENTRY("menuCursorDraw", 0x8C083DB0, x, y, z, placed, step, second);
  // The label's placement {x, y, z, scale x, scale y} and the bar's four
  // vertices {x, y, z, colour} lie in the frame.
  carried::StackFrame frame(84);
  // The 84 bytes are 20 for the label's five floats and 64 for four vertices of 16 bytes.
  const uint32_t place = frame.top() - 84;
  const uint32_t vertices = place + 20;
  // With placed at 0 the coordinates still go through screenPlace; otherwise they are used as
  // given. The bar reads them back from the frame below, so it follows the label in both cases.
  if (placed == 0) {
    game::screenPlace(1, gptr<float>(place), x, y);
  } else {
    guest::write_float(place, x);
    guest::write_float(place + 4, y);
  }
  guest::write_float(place + 8, z);
  // A full Ninja turn is 65536, and each step adds 1024, so the label swings once in 64 steps:
  // scale 1 at step 0, 0 at 16 and -1 at 32. The second cursor runs with the sign reversed.
  const float scale = game::njCos(static_cast<int32_t>((step & 0xFFFF) << 10));
  guest::write_float(place + 12, second != 0 ? -scale : scale);
  guest::write_float(place + 16, 1.0f);
  game::textDraw(0x04000502, gptr<uint8_t>(kCursorLabel), gptr<float>(place), 0);

  const uint32_t s = step & 0x3F;
  // A triangle wave over the same 64 steps: 192 at step 0, down to 128 at 32 and back to 190 at
  // 63. It goes into the blue byte, or into the red one for the second cursor.
  const uint32_t c = (s > 32 ? 2 * s : 128 - 2 * s) + 0x40;
  const uint32_t colour = 0x7F000000u | (second != 0 ? c << 16 : c);

  const float X = guest::read_float(place);
  const float Y = guest::read_float(place + 4);
  float left, right, top, bottom;
  if (guest::read8(core::kVerticalScreen) != 0) {
    left = 0.0f;
    right = lit(kBarWidth);
    top = Y - lit(kBarAbove);
    bottom = Y + lit(kBarBelow);
  } else {
    left = X - lit(kBarBelow);
    right = X + lit(kBarRight);
    top = 0.0f;
    bottom = lit(kBarHeight);
  }
  // The corners are in zigzag strip order; going round the edge instead would fold the quad.
  const float corner[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
  const float depth = z - lit(kBarDepth);
  for (uint32_t v = 0; v < 4; ++v) {
    const uint32_t at = vertices + 16 * v;
    guest::write_float(at, corner[v][0]);
    guest::write_float(at + 4, corner[v][1]);
    guest::write_float(at + 8, depth);
    guest::write32(at + 12, colour);
  }
  game::spriteMode(0x01000000);
  game::njDrawPolygon2DExStart(1);
  game::njDrawPolygon2DExSetData(gptr<float>(vertices), 4);
  game::njDrawPolygon2DExEnd();
}

void menuHelpSet(gptr<char> work, int32_t text) {
  CARRIED_ENTRY("menuHelpSet", 0x8C083910, work, text);
  const uint32_t W = work.addr;
  if (guest::read8(W + kBankReady) == 0)
    return;
  // The menus call this every frame, so an unchanged text must leave here or its textures would be
  // rebuilt each time.
  if (guest::read32(W + kHelpText) == static_cast<uint32_t>(text))
    return;
  // The new lines are built in the buffer that is not on show, so menuHelpDraw can go on drawing
  // the old ones. Only kHelpSwap is raised here; kHelpShown stays as it is.
  const uint8_t hidden = guest::read8(W + kHelpShown) ^ 1;
  menuHelpFree(static_cast<int32_t>(W), hidden);
  // This must follow menuHelpFree, which clears kHelpText.
  guest::write32(W + kHelpText, static_cast<uint32_t>(text));
  guest::write8(W + kHelpSwap, 1);
  for (uint32_t l = 0; l < 2; ++l) {
    const uint32_t line = guest::read32(static_cast<uint32_t>(text) + 4 * l);
    if (line != 0)
      guest::write32(help_line(W, hidden, l), game::textLineTexture(8, gptr<unsigned char>(line)));
  }
}

void menuHelpFree(int32_t work, uint8_t buffer) {
  CARRIED_ENTRY("menuHelpFree", 0x8C0838B8, work, buffer);
  const uint32_t W = static_cast<uint32_t>(work);
  for (uint32_t l = 0; l < 2; ++l) {
    const uint32_t at = help_line(W, buffer, l);
    const uint32_t handle = guest::read32(at);
    if (handle != 0) {
      game::textLineFree(gptr<uint32_t>(handle));
      // Clearing the handle keeps a second call from freeing the same texture again.
      guest::write32(at, 0);
    }
  }
  // Forgetting the text makes the next menuHelpSet rebuild it even if it is the same one.
  guest::write32(W + kHelpText, 0);
}

void menuHelpDraw(int32_t work) {
  CARRIED_ENTRY("menuHelpDraw", 0x8C083990, work);
  const uint32_t W = static_cast<uint32_t>(work);
  if (guest::read8(kMenuScreen) == 2)
    return;
  const uint8_t shown = guest::read8(W + kHelpShown);
  const uint32_t orientation = guest::read8(core::kVerticalScreen);
  for (uint32_t l = 0; l < 2; ++l) {
    const uint32_t handle = guest::read32(help_line(W, shown, l));
    if (handle != 0)
      game::textLineDraw(14, gptr<uint32_t>(handle), gptr<float>(kHelpPlaces + 40 * orientation + 20 * l), 0);
  }
  // The backing depends on the first line alone; a second line by itself is drawn without it.
  if (guest::read32(help_line(W, shown, 0)) == 0)
    return;
  const uint32_t backing = (guest::read8(W + kViewerState) & 0x80) != 0 ? kHelpBacking : kHelpBackingPage;
  game::njDrawPolygon2DExStart(1);
  game::njDrawPolygon2DExSetData(gptr<float>(backing + 64 * orientation), 4);
  game::njDrawPolygon2DExEnd();
}

// Steps a choice through 0 to 6 with wrap: bit 0x40 takes 0 to 6, bit 0x80 takes 6, or a value
// above it, to 0. The sound plays only when one of the two bits is pressed.
void buttonChoiceStep(gptr<uint8_t> choice, uint32_t player) {
  CARRIED_ENTRY("buttonChoiceStep", 0x8C084C24, choice, player);
  const uint8_t buttons = pressed(player);
  const uint8_t value = guest::read8(choice.addr);
  if ((buttons & 0x40) != 0)
    guest::write8(choice.addr, value == 0 ? 6 : static_cast<uint8_t>(value - 1));
  else if ((buttons & 0x80) != 0)
    guest::write8(choice.addr, value < 6 ? static_cast<uint8_t>(value + 1) : 0);
  else
    return;
  game::soundPlay(0, 26);
}

} // namespace game
