// The pause menu on the test disc: the player markers, its title, its rows
// and the screen-adjust page's texts, the places of its texts and cursor by
// screen, its backing and cover, and the help lines in the system font with
// their place and backing.
//
// On the usual monitor the menu stands in a dark box in the middle of the
// play field, its help line in a strip below it, above the credits line; on
// the monitor on its side both stand where a quarter turn about the screen's
// centre puts them, (x, y) to (560 - y, x - 80), as the title's option lines
// do.
#include <string>

#include "testkit/road/builders.h"

namespace testkit {

void road_pause(ImageData& image) {
  // The texts: each in its place, up to the next one.
  const struct {
    uint32_t at, end;
    const char* text;
    const char* note;
  } texts[] = {
      {0x8C0D1180, 0x8C0D1183, "1P", "pause menu: player 1's marker"},
      {0x8C0D1183, 0x8C0D1186, "2P", "pause menu: player 2's marker"},
      {0x8C0D1186, 0x8C0D1199, "GAME PAUSED", "pause menu: title"},
      {0x8C0D1199, 0x8C0D11A7, "CONTINUE", "pause menu: continue row"},
      {0x8C0D11A7, 0x8C0D11AF, "RESTART", "pause menu: restart row (practice)"},
      {0x8C0D11AF, 0x8C0D11BE, "SCREEN ADJUST", "pause menu: screen adjust row"},
      {0x8C0D11BE, 0x8C0D11C3, "QUIT", "pause menu: quit row"},
      {0x8C0D11C3, 0x8C0D11C5, "A", "screen adjust: the up arrow, blinking"},
      {0x8C0D11C5, 0x8C0D11CF, "OFFSETS", "screen adjust: the offsets' label"},
      {0x8C0D11CF, 0x8C0D11DD, "<           >", "screen adjust: the left and right arrows, blinking"},
      {0x8C0D11DD, 0x8C0D11E5, "%3d %3d", "screen adjust: the offsets across and down, in steps"},
      {0x8C0D11E5, 0x8C0D11EC, "A = 0", "screen adjust: the centring button's label"},
      {0x8C0D11EC, 0x8C0D11EE, "V", "screen adjust: the down arrow, blinking"},
  };
  for (const auto& t : texts)
    slot_text(image, t.at, t.end, t.text, t.note);

  // Constants of the texts and of the cursor. The menu's texts stand in
  // front of the play field and the HUD, the cursor's bar just behind them,
  // the backings behind the bar.
  image.f32(0x8C0734E8, 640.0f, "pause menu text on the monitor on its side: x = this - y");
  image.f32(0x8C0734EC, 3.0f, "pause menu text depth");
  image.f32(0x8C073DAC, 3.0f, "pause menu cursor depth");
  image.f32(0x8C073C74, 3.0f, "pause menu cursor depth, monitor on its side");
  image.f32(0x8C073C68, -640.0f, "pause menu cursor, monitor on its side: added to an x past the screen");

  // The menu's backing (both pages) about the markers, the rows and the
  // screen adjust's lines; the cover of the 15 frames before a restart or a
  // quit, over the whole screen.
  const Box menu = {112.0f, 182.0f, 528.0f, 312.0f};
  box(image, 0x8C0D0F10, menu.turned(), 2.0f, 0xA0000040, "pause menu backing, monitor on its side");
  box(image, 0x8C0D0F50, menu, 2.0f, 0xA0000040, "pause menu backing");
  box(image, 0x8C0D0ED0, {0.0f, 0.0f, 640.0f, 480.0f}, 4.0f, 0xC0000000, "pause menu cover before a restart or quit");

  // The help line at three quarters' size, its top left corner in a strip
  // below the menu; the sprite corners turn its place on the monitor on its
  // side, and the strip stands where that turn puts it.
  place(image, 0x8C0D0E94, 80.0f, 334.0f, 3.0f, 0.75f, "pause help line place, monitor on its side");
  place(image, 0x8C0D0E94 + 20, 80.0f, 334.0f, 3.0f, 0.75f, "pause help line place");
  const Box strip = {64.0f, 328.0f, 576.0f, 360.0f};
  box(image, 0x8C0D0E14, strip.turned(), 2.0f, 0xA0000040, "pause help backing, monitor on its side");
  box(image, 0x8C0D0E54, strip, 2.0f, 0xA0000040, "pause help backing");

  // The help texts, in the table's order: continue, screen adjust, quit,
  // restart, the screen adjust page.
  const char* helps[5] = {"BACK TO THE GAME", "MOVE THE PICTURE", "BACK TO THE TITLE", "START THE CHAPTER AGAIN",
                          "ARROWS MOVE  A CENTRES  B BACK"};
  uint32_t next = kPauseArea;
  for (uint32_t h = 0; h < 5; ++h) {
    const std::string line = wide(helps[h]);
    image.text(next, line, "pause help line");
    image.pointer(0x8C0D0EBC + 4 * h, next, "pause help texts: line " + std::to_string(h));
    next += (static_cast<uint32_t>(line.size()) + 4) & ~3u;
    if (next > kScratchWord)
      ADD_FAILURE() << "the pause help lines run past their area at 0x" << std::hex << next;
  }
}

} // namespace testkit
