/*
 * Holds the menu's state and its reaction to keys and the mouse, apart from drawing. key is the
 * central entry: it moves the row itself and passes other keys to the handler of the current page.
 * click turns a mouse hit into a row and one of the same keys, so both kinds of input share one
 * path. Rebinding takes two steps: select on a control row sets capturing, and capture later
 * stores the input it is given. Edits go to the working copies and raise the matching changed
 * flag, which open clears.
 */
#include "frontend/menu.h"

#include <algorithm>

namespace render {

namespace {

// Indexed by page, so the order has to follow the Page enum, and each count has to match the
// labels and the last-row checks in the key handlers.
constexpr int kRows[] = {5, 21, 7, 9};
// Control rows start here, one per Pad value in enum order. They are tested before the rows below,
// so kPadControls may be at most 15 or they would cover the dead zone row.
constexpr int kFirstControlRow = 2;
constexpr int kDeadZoneRow = 17;
constexpr int kRampRow = 18;
constexpr int kMouseOrPadRow = 19;
constexpr int kDoneRow = 20;

// The order is tied to the row numbers in Menu::key.
const char* const kMainRows[] = {"RESUME", "CONTROLLER", "GRAPHICS", "MODS AND TWEAKS", "QUIT"};
const char* const kGraphicsRows[] = {"RESOLUTION", "BLOOM", "ANISOTROPIC FILTERING", "FULLSCREEN", "VSYNC",
                                     "METAL HUD",  "BACK"};
// Row numbers double as the index given to tweaks.flag, so the order must follow the tweaks' own;
// BACK comes after the last one.
const char* const kTweakRows[] = {"INFINITE LIVES",   "INFINITE LASER CHARGE", "HALF THE BULLETS",
                                  "HIDE PRESS START", "SWITCH AT ONCE",        "NO MUSIC",
                                  "NO DEATH BULLETS", "ENGLISH TEXT",          "BACK"};
const char* const kTweakDescriptions[] = {
    "A PLAYER IN THE GAME KEEPS AT LEAST 2 LIVES.",
    "THE HOMING LASERS' ENERGY STAYS FULL.",
    "EVERY SECOND BULLET ENDS AS IT APPEARS.",
    "NO BLINKING PRESS START ON A FREE PLAYER'S SIDE.",
    "THE COLOR CHANGES ON THE PRESS, NOT HALFWAY THROUGH THE TURN (7 FRAMES).\n"
    "THE TURNING SHIP SHOOTS, CAN SWITCH BACK, AND IS NEVER OPEN TO BOTH COLORS.",
    "THE MUSIC IS SILENT, THE SOUND EFFECTS PLAY.",
    "A DESTROYED ENEMY FIRES NO BULLETS BACK. THE GAME FIRES THEM ON NORMAL AFTER\n"
    "A KILL WITH THE ENEMY'S OWN COLOR, AND ON HARD AFTER EVERY KILL.",
    "THE GAME'S JAPANESE IN ENGLISH: THE MENUS AND THEIR HELP, THE MESSAGES,\n"
    "THE CARDS AND WORDS OF THE STORY, THE TUTORIAL AND THE CHARACTERS' PAGES.",
};

// The power of two at or below v, 0 counting as 1.
uint32_t power_below(uint32_t v) {
  // Stops at 16: 0 gives 1, 12 gives 8 and 100 gives 16. The cap also keeps p * 2 from
  // overflowing.
  uint32_t p = 1;
  while (p * 2 <= v && p < 16)
    p *= 2;
  return p;
}

} // namespace

const char* Menu::row_label(int page, int row, bool keyboard) {
  switch (page) {
  case main_page:
    return row >= 0 && row < 5 ? kMainRows[row] : "";
  case controller_page:
    if (row == 0)
      return "PLAYER";
    if (row == 1)
      return "DEVICE";
    if (row >= kFirstControlRow && row < kFirstControlRow + kPadControls)
      return pad_label(static_cast<Pad>(row - kFirstControlRow));
    if (row == kDeadZoneRow)
      return "STICK DEAD ZONE";
    if (row == kRampRow)
      return "TRIGGER RAMP";
    if (row == kMouseOrPadRow)
      return keyboard ? "MOUSE STEERS THE SHIP" : "GAMEPAD";
    return row == kDoneRow ? "DONE" : "";
  case graphics_page:
    return row >= 0 && row < 7 ? kGraphicsRows[row] : "";
  case tweaks_page:
    return row >= 0 && row < 9 ? kTweakRows[row] : "";
  default:
    return "";
  }
}

const char* Menu::tweak_description(int row) { return row >= 0 && row < 8 ? kTweakDescriptions[row] : ""; }

// Starts at the first row of the main page for the first player, but keeps the keyboard or gamepad
// choice from the last time.
void Menu::open(const Bindings& b, const Graphics& g, const Tweaks& t) {
  bindings = b;
  graphics = g;
  tweaks = t;
  shown = true;
  page = main_page;
  row = 0;
  player = 0;
  capturing = false;
  bindings_changed = graphics_changed = tweaks_changed = false;
}

int Menu::rows() const { return page >= 0 && page < 4 ? kRows[page] : 1; }

// Does not check control, so callers first make sure that the row is a control row.
Binding& Menu::shown_binding(int control) {
  return keyboard ? bindings.keyboard[player][control] : bindings.gamepad[player][control];
}

const Binding& Menu::shown_binding(int control) const {
  return keyboard ? bindings.keyboard[player][control] : bindings.gamepad[player][control];
}

Menu::Result Menu::key(Key k) {
  // While a binding is awaited, keys do nothing here except back, which gives up and keeps the old
  // binding.
  if (capturing) {
    if (k == back)
      capturing = false;
    return none;
  }
  if (k == up || k == down) {
    const int n = rows();
    // Wraps at both ends; n is added because % keeps the sign: up from row 0 of 5 gives -1, then
    // 4.
    row = ((row + (k == up ? -1 : 1)) % n + n) % n;
    return none;
  }
  switch (page) {
  case main_page:
    if (k == back) {
      shown = false;
      return resume;
    }
    if (k != select)
      return none;
    switch (row) {
    case 0:
      shown = false;
      return resume;
    case 1:
      page = controller_page;
      // Opens on the first binding, below PLAYER and DEVICE.
      row = kFirstControlRow;
      return none;
    case 2:
      page = graphics_page;
      row = 0;
      return none;
    case 3:
      page = tweaks_page;
      row = 0;
      return none;
    case 4:
      shown = false;
      return quit;
    default:
      return none;
    }
  case controller_page:
    return controller_key(k);
  case graphics_page:
    return graphics_key(k);
  case tweaks_page:
    return tweaks_key(k);
  default:
    return none;
  }
}

Menu::Result Menu::controller_key(Key k) {
  if (k == back || (k == select && row == kDoneRow)) {
    page = main_page;
    // Returns to the main row that opened this page; the other pages do the same with 2 and 3.
    row = 1;
    return none;
  }
  const bool stepping = k == left || k == right || k == select;
  if (row == 0 && stepping) {
    // Player and device only choose which bindings are shown, so they raise no changed flag.
    player ^= 1;
  } else if (row == 1 && stepping) {
    keyboard = !keyboard;
  } else if (row >= kFirstControlRow && row < kFirstControlRow + kPadControls) {
    if (k == select) {
      capturing = true;
    } else if (k == clear) {
      shown_binding(row - kFirstControlRow) = Binding{};
      bindings_changed = true;
    }
  } else if (row == kDeadZoneRow && (k == left || k == right)) {
    // Moves in steps of 5 within 0 to 90, the same range Input::update clamps to.
    bindings.deadzone = std::clamp(bindings.deadzone + (k == left ? -5 : 5), 0, 90);
    bindings_changed = true;
  } else if (row == kRampRow && stepping) {
    bindings.trigger_ramp = !bindings.trigger_ramp;
    bindings_changed = true;
  } else if (row == kMouseOrPadRow && stepping) {
    step_mouse_or_pad();
  }
  return none;
}

// The row has two meanings: with gamepads shown it picks the player's gamepad, otherwise it
// switches the mouse, which only the first player has. For the second player's keyboard it does
// nothing, and steps says the same.
void Menu::step_mouse_or_pad() {
  if (!keyboard) {
    bindings.pad[player] = bindings.pad[player] == 0 ? 1 : 0;
    bindings_changed = true;
  } else if (player == 0) {
    bindings.mouse = !bindings.mouse;
    bindings_changed = true;
  }
}

Menu::Result Menu::graphics_key(Key k) {
  if (k == back || (k == select && row == 6)) {
    page = main_page;
    row = 2;
    return none;
  }
  if (k != left && k != right && k != select)
    return none;
  // Compared with the result below, so a step against a limit, such as right at scale 6, does not
  // count as a change.
  const Graphics before = graphics;
  switch (row) {
  case 0:
    // Left and right stop at 1 and 6, while select goes round from 6 to 1. Raising the value to 2
    // before subtracting keeps an unsigned 0 from wrapping.
    graphics.scale = k == left    ? std::max(graphics.scale, 2u) - 1
                     : k == right ? std::min(graphics.scale + 1, 6u)
                                  : (graphics.scale >= 6 ? 1 : graphics.scale + 1);
    break;
  case 1:
    graphics.bloom = k == left    ? (graphics.bloom == 0 ? 0 : graphics.bloom - 1)
                     : k == right ? std::min(graphics.bloom + 1, 2u)
                                  : (graphics.bloom >= 2 ? 0 : graphics.bloom + 1);
    break;
  case 2: {
    // Rounded down to a power of two first, so a stored 12 counts as 8: left gives 4, right gives
    // 16.
    const uint32_t a = power_below(graphics.anisotropy);
    graphics.anisotropy = k == left ? std::max(a / 2, 1u) : k == right ? std::min(a * 2, 16u) : (a >= 16 ? 1 : a * 2);
    break;
  }
  case 3:
    graphics.fullscreen = !graphics.fullscreen;
    break;
  case 4:
    graphics.vsync = !graphics.vsync;
    break;
  case 5:
    graphics.hud = !graphics.hud;
    break;
  default:
    break;
  }
  if (!(graphics == before))
    graphics_changed = true;
  return none;
}

Menu::Result Menu::tweaks_key(Key k) {
  if (k == back || (k == select && row == 8)) {
    page = main_page;
    row = 3;
    return none;
  }
  if ((k == left || k == right || k == select) && row >= 0 && row < Tweaks::kCount) {
    tweaks.flag(row) = tweaks.flag(row) != 0 ? 0 : 1;
    tweaks_changed = true;
  }
  return none;
}

// Tells click which rows have a value to step left or right; on other rows a click means select.
// It has to agree with what the page handlers accept.
bool Menu::steps(int r) const {
  switch (page) {
  case controller_page:
    return r == 0 || r == 1 || r == kDeadZoneRow || r == kRampRow ||
           (r == kMouseOrPadRow && !(keyboard && player == 1));
  case graphics_page:
    return r >= 0 && r < 6;
  case tweaks_page:
    return r >= 0 && r < 8;
  default:
    return false;
  }
}

int Menu::row_at(float x, float y) const {
  const float u = row_height;
  // Written this way round so that a NaN height is refused as well as 0 or less.
  if (!(u > 0))
    return -1;
  if (x < panel_x + u / 2 || x > panel_x + panel_width - u / 2)
    return -1;
  for (int r = 0; r < rows(); ++r) {
    // Rows begin 3.5 row heights below the panel's top: with panel_y 100 and a height of 20, row 0
    // covers 170 up to but not including 190.
    const float top = panel_y + u * (static_cast<float>(r) + 3.5f);
    if (y >= top && y < top + u)
      return r;
  }
  return -1;
}

void Menu::point(float x, float y) {
  // capture stores into the current row, so the pointer must not move it while a binding is
  // awaited.
  if (capturing)
    return;
  const int r = row_at(x, y);
  if (r >= 0)
    row = r;
}

Menu::Result Menu::click(float x, float y, bool right_button) {
  // Comes before the capturing check, so a right click also cancels a capture.
  if (right_button)
    return key(back);
  const int r = row_at(x, y);
  if (r < 0 || capturing)
    return none;
  // Set before the call to key, which acts on the current row.
  row = r;
  if (!steps(r) || x < value_x)
    return key(select);
  // The value column is split in half: with value_x 300 and the panel's right edge at 500, a click
  // at 390 steps left and one at 410 steps right.
  const float middle = value_x + (panel_x + panel_width - value_x) / 2;
  return key(x < middle ? left : right);
}

// Stores the binding for the player and device shown, without checking its kind. Input::update
// ignores a keyboard slot that holds no key and a gamepad slot that holds neither button nor axis,
// so the caller has to pass a fitting one.
void Menu::capture(const Binding& binding) {
  if (!capturing)
    return;
  if (row >= kFirstControlRow && row < kFirstControlRow + kPadControls) {
    shown_binding(row - kFirstControlRow) = binding;
    bindings_changed = true;
  }
  capturing = false;
}

} // namespace render
