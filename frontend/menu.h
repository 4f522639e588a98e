// The in-game menu: a main page and the pages of the controller bindings, the
// graphics settings and the tweaks. It edits working copies and records which
// of the three it changed; the window adopts and saves those when it closes.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/bindings.h"
#include "frontend/settings.h"

namespace render {

class Overlay;

class Menu {
public:
  enum Key { up = 0, down = 1, left = 2, right = 3, select = 4, back = 5, clear = 6 };
  enum Result { none = 0, resume = 1, quit = 2 };
  enum Page { main_page = 0, controller_page = 1, graphics_page = 2, tweaks_page = 3 };

  // The layout of the last drawing, in overlay pixels; a row height of 0 or
  // less disables mouse hits.
  mutable float panel_x = 0, panel_y = 0, panel_width = 0, row_height = 0, value_x = 0;
  Bindings bindings;
  Graphics graphics;
  Tweaks tweaks;
  int page = main_page;
  int row = 0;
  int player = 0;
  bool shown = false; // the menu is open
  bool keyboard = true;
  bool capturing = false;
  bool bindings_changed = false;
  bool graphics_changed = false;
  bool tweaks_changed = false;

  void open(const Bindings& b, const Graphics& g, const Tweaks& t);
  int rows() const;
  Result key(Key k);
  Result controller_key(Key k);
  Result graphics_key(Key k);
  Result tweaks_key(Key k);
  bool steps(int r) const;
  void step_mouse_or_pad();
  int row_at(float x, float y) const;
  void point(float x, float y);
  Result click(float x, float y, bool right);
  void capture(const Binding& binding);
  void draw(Overlay& overlay, float width, float height) const;
  void draw_controller(Overlay& overlay) const;

  // The texts of the pages, for drawing.
  static const char* row_label(int page, int row, bool keyboard);
  static const char* tweak_description(int row);
  // A binding as the controller page shows it: the key's SDL name, "PAD " and
  // the gamepad input's name in capitals, "-" when unbound.
  static std::string binding_text(const Binding& b);
  // The graphics page's note on the picture's size in a window of this size.
  static std::string window_note(float width, float height, uint32_t scale);

private:
  Binding& shown_binding(int control);
  const Binding& shown_binding(int control) const;
};

} // namespace render
