// The menu's pages painted onto the overlay canvas, and the layout that the
// menu's mouse handling reads back.
#include <algorithm>
#include <cctype>
#include <string>

#include "frontend/menu.h"
#include "frontend/overlay.h"

namespace render {

namespace {

// Colour words carry alpha in the top byte and red in the lowest, so 0xff5050a0 is red 160 over
// green and blue 80: the capturing bar is reddish. The panel's alpha of 0xe0 lets the picture show
// through.
constexpr uint32_t kPanel = 0xe0101010;
constexpr uint32_t kHighlight = 0xff404040;
constexpr uint32_t kHighlightCapturing = 0xff5050a0;
constexpr uint32_t kSelected = 0xffffffff;
constexpr uint32_t kOther = 0xffc8c8c8;
constexpr uint32_t kHelp = 0xffa0a0a0;
constexpr uint32_t kPlayerOneOnly = 0xff707070;

std::string on_off(bool on) { return on ? "< ON >" : "< OFF >"; }

std::string upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

std::string Menu::binding_text(const Binding& b) {
  if (b.kind == Binding::none)
    return "-";
  const std::string text = b.text();
  // A text without a colon is kept whole: find returns npos, and npos + 1 wraps to 0.
  const std::string name = text.substr(text.find(':') + 1);
  return b.kind == Binding::key ? name : "PAD " + upper(name);
}

// Fits the largest 4:3 picture into the window in whole pixels; w is its height, not its width. A
// 1920x1080 window gives min(1440, 1080) = 1080, shown as 1440X1080. Scale 2 draws 960 lines, so
// that picture is scaled up, while scale 3 draws 1440 and is supersampled.
std::string Menu::window_note(float width, float height, uint32_t scale) {
  const auto W = static_cast<long>(width), H = static_cast<long>(height);
  const long w = std::min(W * 3 / 4, H);
  const long target = static_cast<long>(scale) * 480;
  std::string line = "IN THE WINDOW: " + std::to_string(w * 4 / 3) + "X" + std::to_string(w);
  return line + (w < target ? ", SUPERSAMPLED" : w == target ? ", ONE TO ONE" : ", SCALED UP");
}

namespace {

struct Rows {
  Overlay& overlay;
  float px, py, pw, u;

  // A colour of 0 means none was asked for and the selection decides. The bar is one unit tall,
  // like the row spacing, and starts 0.1 unit above the text, so it does not reach into the next
  // row's bar.
  void row(int r, bool selected, const std::string& label, const std::string& value, float value_at,
           uint32_t highlight = kHighlight, uint32_t colour = 0) const {
    const float y = py + u * (static_cast<float>(r) + 3.6f);
    if (selected)
      overlay.box(px + 0.5f * u, y - 0.1f * u, pw - u, u, highlight);
    const uint32_t c = colour != 0 ? colour : selected ? kSelected : kOther;
    overlay.text(px + u, y, label, 0.66f * u, c);
    if (!value.empty())
      overlay.text(value_at, y, value, 0.66f * u, c);
  }
  void title(const char* text) const { overlay.text(px + u, py + 0.7f * u, text, 0.8f * u, kSelected); }
  void help(const std::string& text) const { note(py + 1.9f * u, text); }
  void note(float y, const std::string& text) const { overlay.text(px + u, y, text, 0.66f * u * 0.8f, kHelp); }
};

} // namespace

// Lengths derive from the unit u, a fortieth of the height but at least 12 pixels. A 1920x1080
// window gives u = 27, a panel 810 wide and px = 555.
void Menu::draw(Overlay& overlay, float width, float height) const {
  const float u = std::max(height / 40.0f, 12.0f);
  const float pw = std::min(30.0f * u, 0.9f * width);
  const float px = (width - pw) / 2.0f;
  const int n = rows();
  const bool tall = page == graphics_page || page == tweaks_page;
  const float ph = u * ((tall ? 6.4f : 4.4f) + static_cast<float>(n));
  const float py = (height - ph) / 2.0f;
  overlay.box(px, py, pw, ph, kPanel);
  // Saved before the controller branch because draw_controller takes its whole geometry from these
  // fields.
  panel_x = px;
  panel_y = py;
  panel_width = pw;
  row_height = u;
  // These fractions have to agree with the 0.6 passed to row below and the 0.5 in draw_controller,
  // or the stored value column parts from the painted one.
  value_x = px + pw * (page == controller_page ? 0.5f : 0.6f);
  if (page == controller_page) {
    draw_controller(overlay);
    return;
  }

  const Rows rows_of{overlay, px, py, pw, u};
  rows_of.title(page == main_page ? "MENU" : page == graphics_page ? "GRAPHICS" : "MODS AND TWEAKS");
  rows_of.help(page == main_page ? "ARROWS OR MOUSE CHOOSE  -  RETURN OR CLICK SELECTS  -  ESC RESUMES"
                                 : "ARROWS OR MOUSE CHOOSE  -  RETURN OR CLICK CHANGES  -  ESC GOES BACK");
  for (int r = 0; r < n; ++r) {
    std::string value;
    if (page == graphics_page) {
      const Graphics& g = graphics;
      // The case numbers must keep the order of row_label. A row without a case keeps an empty
      // value, so only its label is painted. Scale 2 reads "< 2X  1280X960 >".
      switch (r) {
      case 0:
        value = "< " + std::to_string(g.scale) + "X  " + std::to_string(g.scale * 640) + "X" +
                std::to_string(g.scale * 480) + " >";
        break;
      case 1:
        value = g.bloom == 0 ? "< OFF >" : g.bloom == 1 ? "< LOW >" : "< HIGH >";
        break;
      case 2:
        value = g.anisotropy < 2 ? "< OFF >" : "< " + std::to_string(g.anisotropy) + "X >";
        break;
      case 3:
        value = on_off(g.fullscreen);
        break;
      case 4:
        value = on_off(g.vsync);
        break;
      case 5:
        value = on_off(g.hud);
        break;
      default:
        break;
      }
    } else if (page == tweaks_page && r < Tweaks::kCount) {
      value = on_off(tweaks.flag(r) != 0);
    }
    rows_of.row(r, r == row, row_label(page, r, keyboard), value, px + 0.6f * pw);
  }
  if (page == graphics_page) {
    // Note heights are fixed multiples of u and do not follow rows(), so adding a row means moving
    // them too.
    rows_of.note(py + 11.0f * u, window_note(width, height, graphics.scale));
    rows_of.note(py + 11.8f * u, "VSYNC OFF: LESS LATENCY IN FULLSCREEN, BUT THE PICTURE CAN TEAR");
  } else if (page == tweaks_page && row >= 0 && row < Tweaks::kCount) {
    const std::string d = tweak_description(row);
    const std::size_t split = d.find('\n');
    rows_of.note(py + 13.0f * u, d.substr(0, split));
    if (split != std::string::npos)
      rows_of.note(py + 13.8f * u, d.substr(split + 1));
  }
}

void Menu::draw_controller(Overlay& overlay) const {
  const float px = panel_x, py = panel_y, pw = panel_width, u = row_height;
  const Rows rows_of{overlay, px, py, pw, u};
  rows_of.title("CONTROLLER");
  if (capturing)
    rows_of.help(keyboard ? "PRESS A KEY  -  ESC CANCELS" : "PRESS A BUTTON OR MOVE A STICK  -  ESC CANCELS");
  else
    rows_of.help("ARROWS CHOOSE  -  RETURN OR CLICK CHANGES  -  BACKSPACE CLEARS  -  ESC GOES BACK");
  const float vx = px + 0.5f * pw;
  const uint32_t highlight = capturing ? kHighlightCapturing : kHighlight;
  // The binding rows are tested before row 17, so 2 + kPadControls may not exceed 17 or they would
  // hide the rows after them. Row 20 then matches no branch and shows its label alone.
  for (int r = 0; r < 21; ++r) {
    std::string value;
    uint32_t colour = 0;
    if (r == 0) {
      value = player == 0 ? "< 1 >" : "< 2 >";
    } else if (r == 1) {
      value = keyboard ? "< KEYBOARD >" : "< GAMEPAD >";
    } else if (r >= 2 && r < 2 + kPadControls) {
      value = capturing && r == row ? "..." : binding_text(shown_binding(r - 2));
    } else if (r == 17) {
      value = "< " + std::to_string(bindings.deadzone) + "% >";
    } else if (r == 18) {
      value = on_off(bindings.trigger_ramp);
    } else if (r == 19) {
      // Row 19 depends on the device: a choice of gamepad, or the mouse switch. Player 2's
      // keyboard page shows a grey text there even when the row is selected, since a non-zero
      // colour overrides the selection.
      if (!keyboard) {
        value = bindings.pad[player] == 0 ? "< FIRST PLUGGED IN >" : "< SECOND PLUGGED IN >";
      } else if (player == 0) {
        value = on_off(bindings.mouse);
      } else {
        value = "PLAYER 1 ONLY";
        colour = kPlayerOneOnly;
      }
    }
    rows_of.row(r, r == row, row_label(controller_page, r, keyboard), value, vx, highlight, colour);
  }
}

} // namespace render
