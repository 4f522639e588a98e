// The options screen and the button-configuration screen on the test disc:
// their rows, values and arrows, the help of every row and value, the
// button page's six help lines with their places and backing, and the
// places, steps and depths of both screens' rows, columns and cursors.
#include <string>
#include <utility>
#include <vector>

#include "game/menus/globals.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {

using namespace game::menus;

// The options screens' texts and helps, in their area.
class Area : public TextRoom {
public:
  explicit Area(ImageData& image)
      : TextRoom(image, {{kOptionsArea, kOptionsArea + kOptionsAreaSize}}, "the options' texts") {}
  // A help of two lines in the text lines' double-byte characters.
  uint32_t help(const std::string& first, const std::string& second, const std::string& note) {
    const uint32_t at = reserve(8);
    image_.pointer(at, text(wide(first), note + ": line 1"), note + ": line 1");
    image_.pointer(at + 4, text(wide(second), note + ": line 2"), note + ": line 2");
    return at;
  }
};

// A table of text pointers, one text a row.
void texts(ImageData& image, Area& area, uint32_t table, const std::vector<const char*>& rows, const char* note) {
  for (uint32_t i = 0; i < rows.size(); ++i)
    image.pointer(table + 4 * i, area.text(rows[i], note), note);
}

// A table of help pointers, one help a row; the first `skip` rows unread.
void helps(ImageData& image, Area& area, uint32_t table, const std::vector<std::pair<const char*, const char*>>& rows,
           const char* note, uint32_t skip = 0) {
  for (uint32_t i = skip; i < rows.size(); ++i)
    image.pointer(table + 4 * i, area.help(rows[i].first, rows[i].second, note), note);
}

// The options screen: nine rows down the left, their values right-aligned
// on the right with blinking arrows about the cursor row's value, one row
// of 20 pixels a row (the cursor's step).
void options_screen(ImageData& image, Area& area) {
  texts(image, area, kOptionLabels,
        {"MONITOR", "SOUND", "DIFFICULTY", "MODE SELECT", "EXTRA SHIPS", "SHIPS", "BUTTONS", "DEFAULTS", "BACK"},
        "options row");
  texts(image, area, kMonitorTexts, {"VERTICAL 1", "VERTICAL 2", "HORIZONTAL 1", "HORIZONTAL 2"},
        "monitor setting");
  texts(image, area, kStereoTexts, {"MONO", "STEREO"}, "sound output");
  texts(image, area, kTwoValueTexts, {"OFF", "ON"}, "two-valued option");
  texts(image, area, kExtendNames, {"NONE", "AT 2000000", "AT 3000000", "AT 6000000"}, "extra ship setting");
  image.text(kShipsFormat, "%d", "ships row's value");
  image.text(kArrowLeft, "<", "value arrow: left (the options, the save menu, the appendix)");
  image.text(kArrowRight, ">", "value arrow: right (the options, the save menu, the appendix)");
  helps(image, area, kMonitorHelp,
        {{"A MONITOR ON ITS SIDE", "PAD AS USUAL"},
         {"A MONITOR ON ITS SIDE", "PAD TURNED WITH IT"},
         {"A MONITOR AS USUAL", "THE PLAY AREA NARROW"},
         {"A MONITOR AS USUAL", "THE PLAY AREA WIDE"}},
        "monitor help");
  helps(image, area, kStereoHelp, {{"ONE SOUND CHANNEL", "FOR EVERY SPEAKER"}, {"LEFT AND RIGHT", "CHANNELS"}},
        "sound output help");
  helps(image, area, kDifficultyHelp,
        {{"THE EASY GAME", "FOR A FIRST PLAY"},
         {"THE NORMAL GAME", ""},
         {"THE HARD GAME", "FOR A SKILLED PLAYER"},
         {"CHOOSE THE DIFFICULTY", "AT EVERY START"}},
        "difficulty help");
  helps(image, area, kModeSelectHelp,
        {{"A NEW GAME STARTS", "AT CHAPTER 1"}, {"A NEW GAME STARTS", "WITH THE MODE SELECT"}}, "mode select help");
  helps(image, area, kExtendHelp,
        {{"NO EXTRA SHIPS", ""},
         {"THE FIRST EXTRA SHIP", "AT 2000000 POINTS"},
         {"THE FIRST EXTRA SHIP", "AT 3000000 POINTS"},
         {"THE FIRST EXTRA SHIP", "AT 6000000 POINTS"}},
        "extra ships help");
  helps(image, area, kShipsHelp,
        {{"", ""},
         {"ONE SHIP", "TO START WITH"},
         {"TWO SHIPS", "TO START WITH"},
         {"THREE SHIPS", "TO START WITH"},
         {"FOUR SHIPS", "TO START WITH"},
         {"FIVE SHIPS", "TO START WITH"}},
        "ships help", 1);
  const std::pair<uint32_t, std::pair<const char*, const char*>> fixed[] = {
      {kButtonsHelp, {"CHOOSE EACH PLAYER'S", "BUTTONS"}}, {kDefaultsHelp, {"EVERY OPTION BACK", "TO ITS FIRST VALUE"}}};
  for (const auto& [at, lines] : fixed) {
    image.pointer(at, area.text(wide(lines.first), "options help line"), "options help: line 1");
    image.pointer(at + 4, area.text(wide(lines.second), "options help line"), "options help: line 2");
  }
  const Literal places[] = {
      {kOptionsXUnturned, -220.0f, "options rows' x from the centre"},
      {kOptionsVUnturned, 220.0f, "options values' right end from the centre"},
      {kOptionsXTurned, -180.0f, "options rows' x, monitor on its side"},
      {kOptionsVTurned, 180.0f, "options values' right end, monitor on its side"},
      {kOptionsY, -110.0f, "options first row's y from the centre"},
      {kOptionsZ, 2.0f, "options rows' depth"},
      {kOptionsRowStep, 20.0f, "options row step"},
      {kOptionsCursorDx, 24.0f, "options cursor left of the rows"},
      {kOptionsCursorY, -110.0f, "options cursor's first row"},
      {kOptionsCursorZ, 2.0f, "options cursor's depth"},
      {kOptionsArrowGap, 8.0f, "options arrows' gap from the value"},
  };
  literals(image, places);
}

// The button-configuration screen: the rows' labels centred, player 1's
// column left of them (its values from their left end), player 2's right
// of them (to their right end), each with its heading, cursor and arrows;
// six help lines on a dark backing below.
void buttons_screen(ImageData& image, Area& area) {
  texts(image, area, kButtonLabels, {"SHOT", "SWITCH", "RELEASE", "SHOT AND SWITCH", "VIBRATION", "EXIT"},
        "button screen row");
  texts(image, area, kButtonNames, {"BUTTON A", "BUTTON B", "BUTTON X", "BUTTON Y", "TRIGGER L", "TRIGGER R", "BUTTON C"},
        "button name");
  image.text(kButtonHeading0, "PLAYER 1", "button screen: player 1's heading");
  image.text(kButtonHeading1, "PLAYER 2", "button screen: player 2's heading");
  image.text(kNoVibrationText, "---", "button screen: no vibration unit");
  const char* lines[kButtonHelpCount] = {"LEFT AND RIGHT CHANGE",   "THE BUTTON OF A ROW",
                                         "EACH PLAYER ON HIS PAD", "SHOT AND SWITCH TOGETHER",
                                         "MAY RELEASE AS WELL",    "B LEAVES THE PAGE"};
  for (uint32_t i = 0; i < kButtonHelpCount; ++i)
    image.pointer(kButtonHelpTexts + 4 * i, area.text(wide(lines[i]), "button screen help line"),
                  "button screen help line " + std::to_string(i));
  // The help lines' first top left corner, the same on both monitors (the
  // sprite corners turn it); the backing behind them, turned about the
  // screen's centre on the monitor on its side, (x, y) to (560 - y, x - 80).
  for (uint32_t o = 0; o < 2; ++o) {
    const std::string screen = o == 0 ? ", monitor on its side" : "";
    image.f32(kButtonHelpPlaces + 12 * o, 104.0f, "button screen help: x" + screen);
    image.f32(kButtonHelpPlaces + 12 * o + 4, 262.0f, "button screen help: y" + screen);
    image.f32(kButtonHelpPlaces + 12 * o + 8, 2.0f, "button screen help: depth, before the title's picture" + screen);
  }
  const float plain[4][2] = {{88.0f, 254.0f}, {88.0f, 394.0f}, {552.0f, 254.0f}, {552.0f, 394.0f}};
  for (uint32_t v = 0; v < 4; ++v)
    for (uint32_t o = 0; o < 2; ++o) {
      const uint32_t at = kButtonHelpBacking + 64 * o + 16 * v;
      const float x = o == 0 ? 560.0f - plain[v][1] : plain[v][0];
      const float y = o == 0 ? plain[v][0] - 80.0f : plain[v][1];
      image.f32(at, x, "button screen help backing: x");
      image.f32(at + 4, y, "button screen help backing: y");
      image.f32(at + 8, 1.5f, "button screen help backing: depth, between the picture and the lines");
      image.u32(at + 12, 0xA0000040, "button screen help backing: colour");
    }
  const Literal words[] = {
      {kButtonHelpScale, 0.75f, "button screen help lines' scale"},
      {kButtonHelpStep, 22.0f, "button screen help line step"},
      {kButtonStartWidths, 0.0f, "player 1's value width off its cursor row"},
      {kButtonStartWidths + 4, 0.0f, "player 2's value width off its cursor row"},
      {kButtonsY, -70.0f, "button screen first row's y (30 higher on the usual monitor)"},
      {kButtonsZ, 2.0f, "button screen rows' depth"},
      {kButtonsRowStep, 20.0f, "button screen row step"},
      {kButtonsHeadingDy, 26.0f, "button screen headings above the first row"},
      {kButtonsHeadingX0, -250.0f, "player 1's heading"},
      {kButtonsHeadingX1, 250.0f, "player 2's heading's right end"},
      {kButtonsCursorY0, -70.0f, "player 1's cursor's first row"},
      {kButtonsCursorZ0, 2.0f, "player 1's cursor's depth"},
      {kButtonsCursorX0, -280.0f, "player 1's cursor"},
      {kButtonsLeftX0, -254.0f, "player 1's left arrow's right end"},
      {kButtonsRightDx0, -250.0f, "player 1's values' left end"},
      {kButtonsRightDx0b, 4.0f, "player 1's right arrow's gap"},
      {kButtonsCursorY1, -70.0f, "player 2's cursor's first row"},
      {kButtonsCursorZ1, 2.0f, "player 2's cursor's depth"},
      {kButtonsCursorX1, 280.0f, "player 2's cursor"},
      {kButtonsRightX1, 254.0f, "player 2's right arrow"},
      {kButtonsLeftDx1, 4.0f, "player 2's left arrow's gap"},
      {kButtonsLeftX1, 250.0f, "player 2's values' right end"},
  };
  literals(image, words);
  for (uint32_t r = 0; r < 5; ++r) {
    image.f32(kButtonsValueX[r][0], -250.0f, "player 1's values' left end, row " + std::to_string(r));
    image.f32(kButtonsValueX[r][1], 250.0f, "player 2's values' right end, row " + std::to_string(r));
  }
}

} // namespace

void road_options(ImageData& image) {
  Area area(image);
  options_screen(image, area);
  buttons_screen(image, area);
}

} // namespace testkit
