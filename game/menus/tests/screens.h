// The title's screens under test: the menus' fixture with the text tables,
// formats and literals of the title, main, practice, options and button
// screens invented, doubles on the sound output, the option apply, the text
// width and the clip, and each bitmap text drawn recorded with its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"

namespace menustest {

// Sets up the title's screens so that a test can press pads, run a frame and see what was drawn.
// The screens' text pointers, formats and layout numbers are written into the image, the outside
// calls are caught by doubles, and the text-draw double turns each call into a Drawn record. A
// test sets the options, cursor and presses, runs the screen, reads the records and then calls
// next(), which drops both presses and records. What the doubles themselves recorded is not
// cleared there, so a count of calls is compared with one taken earlier.
inline constexpr uint32_t kSoundEffect = game::core::callee::kSoundEffect,
                          kSoundSetStereo = game::core::callee::kSoundSetStereo,
                          kSoundSetMono = game::core::callee::kSoundSetMono,
                          kOptionsApply = testkit::callee::kOptionsApply, kTextWidth = testkit::callee::kTextWidth,
                          kClipPlayArea = game::clib::kClipPlayArea, kClipOff = game::clib::kClipOff,
                          kStopSequences = testkit::callee::kStopSequences;

// Invented texts: table t, entry i points at 0x8C0D6000 + 0x100 t + 0x10 i.
inline uint32_t invented_text(uint32_t table, uint32_t i) { return 0x8C0D6000 + 0x100 * table + 0x10 * i; }

// One bitmap text drawn: its flags, text, and the place's x and y then.
struct Drawn {
  // The text is kept as its guest address and not as characters, so it is compared with an address
  // such as invented_text gives.
  uint32_t flags, text;
  float x, y;
};

// Builds on MenusTest: the setup runs after the base's and the teardown in the reverse order.
class Screens : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    using namespace game::menus;
    struct Table {
      uint32_t address, count;
    };
    // The place in this list is the table number t, so moving an entry changes the addresses of
    // its texts. Entry 3 of kDifficultyNames, table 2, points at 0x8C0D6000 + 0x200 + 0x30 =
    // 0x8C0D6230. The longest table has 9 entries, 0x90 bytes of the 0x100 each one gets, so no
    // two tables share an address.
    const Table tables[] = {{kMainRows, 8},        {kMainHelp, 8},        {kDifficultyNames, 4}, {kTwoValueTexts, 2},
                            {kExtendNames, 4},     {kOptionLabels, 9},    {kMonitorTexts, 4},    {kStereoTexts, 2},
                            {kMonitorHelp, 4},     {kStereoHelp, 2},      {kDifficultyHelp, 4},  {kModeSelectHelp, 2},
                            {kExtendHelp, 4},      {kShipsHelp, 6},       {kButtonLabels, 6},    {kButtonNames, 7},
                            {kButtonHelpTexts, 6}, {kTitleExtendTexts, 8}};
    for (uint32_t t = 0; t < std::size(tables); ++t)
      for (uint32_t i = 0; i < tables[t].count; ++i)
        image->pointer(tables[t].address + 4 * i, invented_text(t, i), "screen text pointer");
    image->text(kStageFormat, "STAGE %d", "stage format");
    image->text(kShipsFormat, "%d", "ship-count format");
    image->text(kTitleDifficultyFormat, "LEVEL %s", "title difficulty format");
    image->text(kTitleExtendFormat, "EXTEND %s", "title extra-ship format");
    image->text(kTitleExtendFormat2, "MORE %s", "title second extra-ship format");
    image->text(kTitleShipsFormat, "%d", "title ships format");
    // Whole numbers and one half, which a float holds exactly, so sums of them can be compared
    // without a tolerance.
    const std::pair<uint32_t, float> literals[] = {
        {kMainX, 100.0f},
        {kMainY, 50.0f},
        {kMainZ, 3.0f},
        {kMainRowStep, 20.0f},
        {kMainCursorDx, 30.0f},
        {kPracticeY, 80.0f},
        {kPracticeYLess, 10.0f},
        {kPracticeZ, 3.0f},
        {kPracticeDifficultyX, 40.0f},
        {kPracticeStageX, 120.0f},
        {kPracticeRowStep, 16.0f},
        {kPracticeCursorX, 90.0f},
        {kOptionsXUnturned, 60.0f},
        {kOptionsVUnturned, 400.0f},
        {kOptionsXTurned, 50.0f},
        {kOptionsVTurned, 300.0f},
        {kOptionsY, 70.0f},
        {kOptionsZ, 3.0f},
        {kOptionsRowStep, 24.0f},
        {kOptionsCursorDx, 20.0f},
        {kOptionsCursorY, 72.0f},
        {kOptionsCursorZ, 2.0f},
        {kOptionsArrowGap, 8.0f},
        {kButtonStartWidths, 0.0f},
        {kButtonStartWidths + 4, 0.0f},
        {kButtonsY, 90.0f},
        {kButtonsZ, 3.0f},
        {kButtonsRowStep, 22.0f},
        {kButtonsHeadingDy, 18.0f},
        {kButtonsHeadingX0, 300.0f},
        {kButtonsHeadingX1, 500.0f},
        {kButtonsCursorY0, 92.0f},
        {kButtonsCursorZ0, 2.0f},
        {kButtonsCursorX0, 280.0f},
        {kButtonsLeftX0, 260.0f},
        {kButtonsRightDx0, 300.0f},
        {kButtonsRightDx0b, 6.0f},
        {kButtonsCursorY1, 94.0f},
        {kButtonsCursorZ1, 2.0f},
        {kButtonsCursorX1, 480.0f},
        {kButtonsRightX1, 620.0f},
        {kButtonsLeftDx1, 6.0f},
        {kButtonsLeftX1, 600.0f},
        {kButtonHelpScale, 1.0f},
        {kButtonHelpStep, 14.0f},
        {kTitleDepth, 9.0f},
        {kTitlePageScale, 0.5f},
    };
    for (const auto& [address, value] : literals)
      image->f32(address, value, "screen literal");
    // Five rows with two columns each, the first at x 320 and the second at 520.
    for (uint32_t r = 0; r < 5; ++r)
      for (uint32_t p = 0; p < 2; ++p)
        image->f32(kButtonsValueX[r][p], 320.0f + 200.0f * p, "button value x");
    for (const uint32_t a : {kSoundEffect, kSoundSetStereo, kSoundSetMono, kOptionsApply, kTextWidth, kClipPlayArea,
                             kClipOff, kStopSequences}) {
      // Held by pointer, so a double stays at its address while the vector grows.
      extra_.push_back(std::make_unique<testkit::DispatchDouble>(a));
      extra_.back()->direct();
    }
    // Every text is 40 wide.
    extra(kTextWidth).answers([](const CallArgs&) {
      CallResult r{};
      // The width goes back as the bits of a float, 0x42200000 for 40, and not as the integer 40.
      r.float_word = std::bit_cast<uint32_t>(40.0f);
      return r;
    });
    // The third argument is the address of the place, with x in the first four bytes and y in the
    // next. Both are read during the call, because the screen may reuse that memory for its next
    // text.
    at(kTextDraw).answers([this](const CallArgs& a) {
      const uint32_t place = a.int_words[2];
      drawn.push_back({a.int_words[0], a.int_words[1], guest::read_float(place), guest::read_float(place + 4)});
      return CallResult{};
    });
    // Starting values that a test may change afterwards: the screen flag on, the menu one level
    // deep and the bank marked ready.
    guest::write8(game::core::kVerticalScreen, 1);
    guest::write8(game::menus::kMenuDepth, 1);
    guest::write8(kWork + game::menus::kBankReady, 1);
    // Both controllers connected.
    guest::write32(kPads, 0x1);
    // The second controller's word lies 0x40 bytes after the first's.
    guest::write32(kPads + 0x40, 0x1);
  }
  void TearDown() override {
    // The doubles go before the base fixture is taken down, since they were added on top of it.
    extra_.clear();
    MenusTest::TearDown();
  }
  testkit::DispatchDouble& extra(uint32_t address) {
    for (auto& d : extra_)
      if (d->address() == address)
        return *d;
    // An address that the setup gave no double throws here, so a wrong constant stops the test
    // with a message.
    throw std::runtime_error("no such double");
  }
  uint8_t option(uint32_t offset) { return guest::read8(game::core::kSaveBlock + offset); }
  // Writes straight into the save block in guest memory. It does not apply the option, which is
  // the work of the call behind kOptionsApply.
  void set_option(uint32_t offset, uint8_t value) { guest::write8(game::core::kSaveBlock + offset, value); }
  // The second byte is written too, as 0 when it isn't given, so no column is left over from an
  // earlier step.
  void cursor(uint8_t row, uint8_t second = 0) {
    guest::write8(game::menus::kMenuCursor, row);
    guest::write8(game::menus::kMenuCursor + 1, second);
  }
  uint8_t screen() { return guest::read8(game::menus::kMenuScreen); }
  uint8_t depth() { return guest::read8(game::menus::kMenuDepth); }
  // The drawn texts with these flags.
  std::vector<Drawn> drawn_with(uint32_t flags) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
      if (d.flags == flags)
        out.push_back(d);
    return out;
  }
  bool drew(uint32_t text) const {
    for (const Drawn& d : drawn)
      if (d.text == text)
        return true;
    return false;
  }
  // Ends a frame: the presses and the records go.
  void next() {
    // A press lasts for one frame only, so one meant to be held must be given again. The records
    // go as well, so they have to be read before this call.
    press(0, 0);
    press(1, 0);
    drawn.clear();
    polygons.clear();
  }

  // Filled by the text-draw double in the order of the calls.
  std::vector<Drawn> drawn;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> extra_;
};

} // namespace menustest
