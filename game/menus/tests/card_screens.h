// What the tests of the title's screens share: their invented image data
// (texts that name their own address, pointer tables to such texts, help
// pairs, literals), a title frame as the title task steps it, and doubles on
// the calls the screens make beyond the machinery's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/tests/fixture.h"
#include "runtime/guest.h"
#include "testkit/callees.h"

namespace menustest::cards {

inline constexpr uint32_t kSoundEffect = game::core::callee::kSoundEffect, kTextWidth = testkit::callee::kTextWidth,
                          kMenuHelpSet = 0x8C083910, kMenuCursorDraw = testkit::callee::kMenuCursorDraw,
                          kVmuScreenEvent = game::core::callee::kVmuScreenEvent,
                          kBankLoad = game::core::callee::kBankLoad, kBankFree = game::core::callee::kBankFree,
                          kStopSequences = testkit::callee::kStopSequences,
                          kSequenceSetVolume = testkit::callee::kSequenceSetVolume,
                          kSoundSetStereo = game::core::callee::kSoundSetStereo,
                          kSoundSetMono = game::core::callee::kSoundSetMono;

// Where the tables' texts lie: "t" and four hex digits naming the entry.
inline constexpr uint32_t kTableTexts = 0x8C0D4000;

// A text naming its own address: "@" and the low four hex digits.
inline std::string name_of(uint32_t address) {
  char b[8];
  std::snprintf(b, sizeof b, "@%04X", address & 0xFFFF);
  return b;
}

// The text of entry `entry` of a table: "t" and its four hex digits.
inline std::string table_text(uint32_t entry) {
  std::string s("t");
  s.append(name_of(entry), 1);
  return s;
}

class ScreensTest : public MenusTest {
protected:
  void SetUp() override;
  void TearDown() override {
    extra_.clear();
    MenusTest::TearDown();
  }
  testkit::DispatchDouble& extra(uint32_t address);
  // A text pointer table of n entries whose texts are "t" and the entry's
  // address.
  void table(uint32_t at, uint32_t n, const char* note);
  // One title frame on the current screen: frames raised, the screen, then
  // step and blink raised and the presses cleared.
  void frame();
  void frames(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
      frame();
  }
  void press_frame(uint32_t p, uint32_t buttons) {
    press(p, buttons);
    frame();
  }
  uint8_t screen() { return guest::read8(game::menus::kMenuScreen); }
  uint8_t row() { return guest::read8(game::menus::kMenuCursor); }
  uint8_t depth() { return guest::read8(game::menus::kMenuDepth); }
  // Opens a screen as its menu would: one state pushed, the cursor on row.
  void open(uint8_t s, uint8_t cursor);
  // The help texts set, in order, and the texts drawn with their flags.
  std::vector<uint32_t> helps();
  struct Drawn {
    uint32_t flags;
    std::string text;
    float x, y;
    uint8_t alpha; // of the sprite colour, when drawn
  };
  // Every bitmap-font text drawn, as it was when drawn.
  std::vector<Drawn> texts;
  std::string text_at(uint32_t address);
  // A hook run before each frame (the title task's card check, say).
  std::function<void()> before_frame;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> extra_;
  uint32_t next_text_ = kTableTexts;
};

} // namespace menustest::cards
