/*
 * Drives the settings menu without a window, by keys and by mouse, and checks the page, row,
 * settings and changed flags it leaves behind. A menu is opened with a set of bindings, graphics
 * and tweaks, edits them as keys arrive, and raises one flag per group, from which the tests
 * decide which files to write. Mouse positions are resolved against the layout stored by the last
 * draw, so a draw has to come before any click that should hit, and again after a page change.
 */
#include "frontend/menu.h"

#include <gtest/gtest.h>

#include "frontend/overlay.h"
#include "testkit/disc_builder.h"

namespace {

using render::Binding;
using render::Bindings;
using render::Graphics;
using render::Menu;
using render::Tweaks;

Menu opened(const Graphics& g = {}) {
  Menu m;
  m.open(Bindings::defaults(), g, Tweaks{});
  return m;
}

// Drops what each key returns; where resume or quit matters, the tests call key directly.
void press(Menu& m, std::initializer_list<Menu::Key> keys) {
  for (Menu::Key k : keys)
    m.key(k);
}

// The window's close step: adopt and save what the menu changed.
void close_and_save(const Menu& m, const std::filesystem::path& folder) {
  // ASSERT_TRUE returns only from this helper, so after a failed save the calling test still runs
  // on.
  if (m.bindings_changed) {
    ASSERT_TRUE(render::save_bindings(m.bindings, (folder / "bindings.txt").string()));
  }
  if (m.graphics_changed) {
    ASSERT_TRUE(render::write_settings((folder / "graphics.txt").string(), m.graphics.text()));
  }
  if (m.tweaks_changed) {
    ASSERT_TRUE(render::write_settings((folder / "tweaks.txt").string(), m.tweaks.text()));
  }
}

TEST(Menu, NavigationChangesTheSettingsAndWritesTheFiles) {
  const auto folder = testkit::temp_folder("menu");
  Menu m = opened();
  m.key(Menu::up);
  EXPECT_EQ(m.row, 4); // up from the first row wraps to QUIT
  // From QUIT the first down wraps to row 0 and the second reaches row 1, the controller page.
  press(m, {Menu::down, Menu::down, Menu::select});
  ASSERT_EQ(m.page, Menu::controller_page);
  EXPECT_EQ(m.row, 2); // "A"
  // Rebind A of player 1's keyboard to Space; Escape would have cancelled.
  m.key(Menu::select);
  ASSERT_TRUE(m.capturing);
  m.key(Menu::down); // ignored while capturing
  m.capture({Binding::key, 44, 1});
  EXPECT_FALSE(m.capturing);
  EXPECT_EQ(m.bindings.keyboard[0][0], (Binding{Binding::key, 44, 1}));
  // Dead zone up by 5; clear on it does nothing.
  for (int i = 0; i < 15; ++i)
    m.key(Menu::down);
  // Rows 2 to 16 hold the 15 bindings, so 15 steps down from row 2 end on the dead zone.
  ASSERT_EQ(m.row, 17);
  press(m, {Menu::right, Menu::clear});
  EXPECT_EQ(m.bindings.deadzone, 25);
  press(m, {Menu::back});
  EXPECT_EQ(m.page, Menu::main_page);
  EXPECT_EQ(m.row, 1);
  // Graphics: bloom up; tweaks: english on.
  press(m, {Menu::down, Menu::select, Menu::down, Menu::right, Menu::back});
  EXPECT_EQ(m.graphics.bloom, 1u);
  // The first up wraps from the top row to the last one, the second lands on the row above it,
  // english.
  press(m, {Menu::down, Menu::select, Menu::up, Menu::up, Menu::select, Menu::back});
  EXPECT_EQ(m.tweaks.english, 1);
  EXPECT_TRUE(m.bindings_changed && m.graphics_changed && m.tweaks_changed);
  EXPECT_EQ(m.key(Menu::back), Menu::resume);
  EXPECT_FALSE(m.shown);

  close_and_save(m, folder);
  std::string errors;
  EXPECT_EQ(render::load_bindings((folder / "bindings.txt").string(), errors), m.bindings);
  EXPECT_EQ(Graphics::parse(render::read_settings((folder / "graphics.txt").string())).bloom, 1u);
  EXPECT_EQ(Tweaks::parse(render::read_settings((folder / "tweaks.txt").string())), (Tweaks{0, 0, 0, 0, 0, 0, 0, 1}));

  // The menu was closed on row 3. One up reaches QUIT only because open starts again at row 0.
  m.open(m.bindings, m.graphics, m.tweaks);
  press(m, {Menu::up});
  EXPECT_EQ(m.key(Menu::select), Menu::quit);
}

// Left and right stop at the ends of a range while select wraps around: scale 6 stays 6 on right
// but becomes 1 on select. The changed flag rises only when the value really moves. Anisotropy may
// start off its steps: 3 goes up to 4 and down to 1, and 0 goes up to 2.
TEST(Menu, GraphicsValueSteps) {
  const struct {
    int row;
    uint32_t Graphics::*field;
    uint32_t from;
    Menu::Key key;
    uint32_t to;
    bool changed;
  } cases[] = {
      {0, &Graphics::scale, 6, Menu::right, 6, false},       {0, &Graphics::scale, 6, Menu::select, 1, true},
      {0, &Graphics::scale, 1, Menu::left, 1, false},        {1, &Graphics::bloom, 2, Menu::select, 0, true},
      {2, &Graphics::anisotropy, 3, Menu::right, 4, true},   {2, &Graphics::anisotropy, 3, Menu::left, 1, true},
      {2, &Graphics::anisotropy, 16, Menu::select, 1, true}, {2, &Graphics::anisotropy, 0, Menu::right, 2, true},
  };
  for (const auto& c : cases) {
    Graphics g;
    g.*c.field = c.from;
    // A new menu for each case, so a flag raised by one case can't carry over to the next.
    Menu m = opened(g);
    press(m, {Menu::down, Menu::down, Menu::select});
    m.row = c.row;
    m.key(c.key);
    EXPECT_EQ(m.graphics.*c.field, c.to) << c.row << " " << c.from;
    EXPECT_EQ(m.graphics_changed, c.changed) << c.row << " " << c.from;
  }
}

TEST(Menu, ControllerRowsAndCaptureCancel) {
  Menu m = opened();
  press(m, {Menu::down, Menu::select});
  m.row = 0;
  m.key(Menu::right); // player 2
  m.row = 19;
  m.key(Menu::select); // the mouse is player 1's only
  EXPECT_FALSE(m.bindings.mouse);
  EXPECT_FALSE(m.bindings_changed);
  m.row = 1;
  m.key(Menu::left); // gamepad shown
  m.row = 19;
  // With the gamepad shown, the same row 19 chooses player 2's pad instead of switching the mouse.
  m.key(Menu::right);
  EXPECT_EQ(m.bindings.pad[1], 0);
  // Bindings start at row 2, so row 12 edits index 10. Player 1's entry must stay at its default.
  m.row = 12; // LEFT TRIGGER... cleared for player 2's gamepad
  m.key(Menu::clear);
  EXPECT_EQ(m.bindings.gamepad[1][10], Binding{});
  EXPECT_EQ(m.bindings.gamepad[0][10], Bindings::defaults().gamepad[0][10]);
  m.row = 18;
  m.key(Menu::select);
  EXPECT_FALSE(m.bindings.trigger_ramp);
  m.row = 20;
  m.key(Menu::select);
  EXPECT_EQ(m.page, Menu::main_page);
  EXPECT_FALSE(m.keyboard) << "the device shown is kept";
}

TEST(Menu, MouseUsesTheDrawnLayout) {
  Menu m = opened();
  EXPECT_EQ(m.click(400, 300, false), Menu::none) << "never drawn: no hits";
  render::Overlay overlay;
  overlay.begin(1066, 800);
  m.draw(overlay, 1066, 800);
  EXPECT_EQ(m.row_height, 20.0f); // 800 / 40
  EXPECT_EQ(m.panel_width, 600.0f);
  EXPECT_EQ(m.panel_x, 233.0f);
  // The main page is 9.4 rows high: 188 pixels, which puts the top of the panel at 306.
  EXPECT_EQ(m.panel_y, (800.0f - 20.0f * 9.4f) / 2.0f);
  // Row 0 begins 3.5 rows below the panel top; one pixel more is inside the band. Row 2 gives 306
  // + 110 + 1 = 417.
  const float row_y = [&](int r) { return m.panel_y + 20.0f * (static_cast<float>(r) + 3.5f) + 1.0f; }(2);
  EXPECT_EQ(m.row_at(m.panel_x + 5, row_y), -1); // left of the half-row margin
  EXPECT_EQ(m.row_at(m.panel_x + 10, row_y), 2);
  m.point(m.panel_x + 20, row_y);
  EXPECT_EQ(m.row, 2);
  EXPECT_EQ(m.click(m.panel_x + 20, row_y, false), Menu::none);
  ASSERT_EQ(m.page, Menu::graphics_page);
  // The click changed the page, so it is drawn again to give value_x and the row positions of the
  // graphics page.
  m.draw(overlay, 1066, 800);
  EXPECT_EQ(m.value_x, m.panel_x + 360.0f);
  // Resolution row: left half of the value span lowers, right half raises.
  const float res_y = m.panel_y + 20.0f * 3.5f + 1.0f;
  m.click(m.value_x + 10, res_y, false);
  EXPECT_EQ(m.graphics.scale, 1u);
  m.click(m.panel_x + m.panel_width - 20, res_y, false);
  // The left half took the scale to 1, the right half raises it to 2, and this click makes it 3.
  m.click(m.panel_x + 30, res_y, false); // on the label: select cycles
  EXPECT_EQ(m.graphics.scale, 3u);
  EXPECT_EQ(m.click(0, 0, true), Menu::none);
  EXPECT_EQ(m.page, Menu::main_page);
  EXPECT_EQ(m.row, 2);

  // A right click while capturing cancels the capture, the binding stays.
  press(m, {Menu::up, Menu::select, Menu::select});
  ASSERT_TRUE(m.capturing);
  // During a capture the right click ends only the capture. The page stays open, which is why two
  // more right clicks are needed below to reach resume.
  m.click(0, 0, true);
  EXPECT_FALSE(m.capturing);
  EXPECT_EQ(m.bindings.keyboard[0][0], Bindings::defaults().keyboard[0][0]);
  // Player 2's keyboard row 19: a click anywhere changes nothing.
  m.draw(overlay, 1066, 800);
  m.player = 1;
  const float mouse_y = m.panel_y + 20.0f * 22.5f + 1.0f;
  m.click(m.value_x + 300, mouse_y, false);
  EXPECT_FALSE(m.bindings.mouse);
  EXPECT_FALSE(m.bindings_changed);
  EXPECT_EQ(m.click(0, 0, true), Menu::none);
  EXPECT_EQ(m.click(0, 0, true), Menu::resume);

  overlay.begin(640, 400);
  m.draw(overlay, 640, 400);
  // 400 / 40 would be 10, but the row height does not go below 12.
  EXPECT_EQ(m.row_height, 12.0f);
}

// The drawn highlight and row_at must agree on the same band, one row high, or the mouse would
// pick a row other than the one lit. Pixels just inside both edges have the highlight colour and
// those just outside don't.
TEST(Menu, HighlightCoversTheRowsMouseBand) {
  Menu m = opened();
  m.row = 3;
  render::Overlay overlay;
  overlay.begin(800, 600);
  m.draw(overlay, 800, 600);
  const float u = m.row_height; // 15
  const auto pixel = [&](float x, float y) {
    return overlay.pixels[static_cast<std::size_t>(y) * overlay.width + static_cast<std::size_t>(x)];
  };
  const float x = m.panel_x + 0.5f * u + 1; // left of the label
  const float top = m.panel_y + u * 6.5f, bottom = top + u;
  EXPECT_EQ(pixel(x, top + 1), 0xff404040u);
  EXPECT_EQ(pixel(x, bottom - 1), 0xff404040u);
  EXPECT_NE(pixel(x, top - 1), 0xff404040u);
  EXPECT_NE(pixel(x, bottom + 1), 0xff404040u);
  EXPECT_EQ(m.row_at(x, top + 1), 3);
  EXPECT_EQ(m.row_at(x, bottom - 1), 3);
  // While capturing the highlight turns blue.
  m.key(Menu::up);
  m.key(Menu::up);
  m.key(Menu::select); // CONTROLLER
  m.key(Menu::select); // capture A
  overlay.begin(800, 600);
  m.draw(overlay, 800, 600);
  EXPECT_EQ(pixel(m.panel_x + 0.5f * u + 1, m.panel_y + u * 5.5f + 1), 0xff5050a0u);
}

TEST(Menu, ShownTexts) {
  EXPECT_EQ(Menu::binding_text({}), "-");
  EXPECT_EQ(Menu::binding_text({Binding::key, 40, 1}), "Return");
  EXPECT_EQ(Menu::binding_text(Bindings::defaults().gamepad[0][11]), "PAD LEFTY-");
  EXPECT_EQ(Menu::binding_text(Bindings::defaults().gamepad[0][5]), "PAD DPUP");
  // The window is first fitted to 4:3, then compared with the picture at scale 2, 1280x960.
  // 1920x1080 is limited by its height to 1440x1080, which is larger, so scaled up; 1000x1080 is
  // limited by its width to 1000x750, which is smaller, so supersampled.
  EXPECT_EQ(Menu::window_note(1920, 1080, 2), "IN THE WINDOW: 1440X1080, SCALED UP");
  EXPECT_EQ(Menu::window_note(1000, 1080, 2), "IN THE WINDOW: 1000X750, SUPERSAMPLED");
  EXPECT_EQ(Menu::window_note(1280, 960, 2), "IN THE WINDOW: 1280X960, ONE TO ONE");
}

} // namespace
