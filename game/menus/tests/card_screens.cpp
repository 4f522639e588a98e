/*
 * Lets a test run a single menu screen without the title around it. SetUp plants the texts, tables
 * and literals the screens read and doubles the guest routines they call; open() then puts one
 * screen on the menu stack, and each frame() runs the native routine for the screen that is
 * current. What a screen did is read back from the recorded texts, from the doubles' call logs and
 * from the menu bytes in guest memory. The base fixture has to be set up first, since the guest
 * image and its own doubles are used throughout.
 */
#include "game/menus/tests/card_screens.h"

#include "game/draw/globals.h"

#include <bit>
#include <functional>
#include <stdexcept>

namespace menustest::cards {

using namespace game::menus;

void ScreensTest::SetUp() {
  MenusTest::SetUp();
  for (const uint32_t a : {kSoundEffect, kTextWidth, kMenuHelpSet, kMenuCursorDraw, kVmuScreenEvent, kBankLoad,
                           kBankFree, kStopSequences, kSequenceSetVolume, kSoundSetStereo, kSoundSetMono}) {
    extra_.push_back(std::make_unique<testkit::DispatchDouble>(a));
    extra_.back()->direct();
  }
  // Widths: 8 for every text.
  extra(kTextWidth).answers([](const CallArgs&) {
    CallResult r{};
    // A float result travels as its bit pattern, so 8.0 is stored as 0x41000000 and not converted
    // to the integer 8.
    r.float_word = std::bit_cast<uint32_t>(8.0f);
    return r;
  });
  // Texts named by their own address.
  for (const uint32_t a :
       {kResetWarning, kConfirmQuestion, kResultText, kStatusWorking, kStatusFailed, kLockedRow, kOverwriteWarning})
    image->text(a, name_of(a), "screen text");
  // The arrows and formats get real contents, because tests count the arrows by their text and
  // compare formatted results such as "1/3".
  image->text(kArrowLeft, "<", "left arrow");
  image->text(kArrowRight, ">", "right arrow");
  image->text(kPlayTimeNone, "--:--:--", "no play time");
  image->text(kPlayTimeFormat, "%d-%d-%d", "play-time format");
  image->text(kPageNumberFormat, "%d/%d", "page-number format");
  table(kRankingRows, 3, "rankings rows");
  table(kYesNoRows, 2, "yes and no");
  table(kBackupRows, 4, "save menu rows");
  table(kAutosaveValues, 2, "autosave values");
  table(kAppendixRows, 5, "appendix rows");
  table(kGameModeValues, 2, "game-mode values");
  // Help tables point at help pairs: 0x8C0D4800 + 8 x entry.
  uint32_t pair = 0x8C0D4800;
  // The pair address runs on across the tables, so no two entries share a help: rankings begin at
  // 0x8C0D4800, autosave at 0x8C0D4818, the save menu at 0x8C0D4828 and the game mode at
  // 0x8C0D4848. Inside this loop, at is the table's address and hides the fixture's method.
  for (const auto& [at, n] : std::vector<std::pair<uint32_t, uint32_t>>{
           {kRankingHelps, 3}, {kAutosaveHelps, 2}, {kBackupHelps, 4}, {kGameModeHelps, 2}})
    for (uint32_t i = 0; i < n; ++i, pair += 8)
      image->pointer(at + 4 * i, pair, "help pair pointer");
  // Literals: each screen's own, distinct.
  float v = 100.0f;
  // Values follow the order of this list: kRankingX is 100 and kRankingRowStep 103. Inserting a
  // name shifts the values of those after it.
  for (const uint32_t a : {kRankingX,          kRankingY,          kRankingZ,
                           kRankingRowStep,    kRankingCursorDx,   kResetZ,
                           kResetResultY,      kResetRowsX,        kResetWarningY,
                           kResetLineStep,     kResetRowStep,      kResetCursorDx,
                           kBackupZ,           kBackupX,           kBackupY,
                           kBackupLabelX,      kBackupValueX,      kBackupRightArrowX,
                           kBackupArrowGap,    kBackupLeftArrowX,  kBackupRowStep,
                           kBackupPlayTimeDy,  kBackupCursorDx,    kBackupCursorY,
                           kBackupCursorZ,     kOverwriteZ,        kOverwriteRowsX,
                           kOverwriteY,        kOverwriteLineStep, kOverwriteRowStep,
                           kOverwriteCursorDx, kAppendixX,         kAppendixY,
                           kAppendixZ,         kAppendixValueX,    kAppendixRightArrowX,
                           kAppendixArrowGap,  kAppendixRowStep,   kAppendixCursorDx,
                           kAppendixCursorZ,   kAppendixCursorY}) {
    image->f32(a, v, "screen literal");
    v += 1.0f;
  }
  at(kTextDraw).answers([this](const CallArgs& a) {
    // Position and alpha are copied during the call, because a screen may reuse the same record
    // for its next text. The text_at called here is the fixture's string reader, not the drawing
    // helper in game::menus.
    const uint32_t place = a.int_words[2];
    texts.push_back({a.int_words[0], text_at(a.int_words[1]), guest::read_float(place), guest::read_float(place + 4),
                     guest::read8(game::draw::kSpriteAlpha)});
    return CallResult{};
  });
  guest::write8(game::core::kVerticalScreen, 1);
  guest::write8(kWork + kBankReady, 1);
  guest::write8(kWork + kViewerState, 0xFF);
}

// Serves only the doubles made in this SetUp; those of the base fixture are reached through at().
testkit::DispatchDouble& ScreensTest::extra(uint32_t address) {
  for (auto& d : extra_)
    if (d->address() == address)
      return *d;
  throw std::out_of_range("no such double");
}

// Each text is named after its table slot, so a test can ask for a row by slot address:
// kAppendixRows + 16 is the fifth row. Texts lie 8 bytes apart across all tables, so each must fit
// in that with its closing zero.
void ScreensTest::table(uint32_t at, uint32_t n, const char* note) {
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t text = next_text_;
    next_text_ += 8;
    image->text(text, table_text(at + 4 * i), note);
    image->pointer(at + 4 * i, text, note);
  }
}

void ScreensTest::open(uint8_t s, uint8_t cursor) {
  guest::write8(kMenuDepth, 0);
  guest::write8(kMenuCursor, 0);
  guest::write8(kMenuCursor + 1, 0);
  guest::write8(kMenuScreen, 1);
  // The push happens while screen 1 is current, so going back from the opened screen leads to 1.
  // The wanted screen and row are written afterwards.
  game::menuPush(kWork);
  guest::write8(kMenuScreen, s);
  guest::write8(kMenuCursor, cursor);
}

void ScreensTest::frame() {
  // The hook runs before the screen does, so a fade it moves is already seen by the screen in the
  // same frame.
  if (before_frame)
    before_frame();
  const uint32_t W = kWork;
  guest::write16(W + kFrames, static_cast<uint16_t>(guest::read16(W + kFrames) + 1));
  const gptr<char> work(W);
  // The screen is looked up once, so a change made by a routine takes effect in the next frame.
  // Screens without a case, such as 10, just let the counters advance.
  switch (screen()) {
  case 3:
    game::rankingMenu(work);
    break;
  case 4:
    game::rankingResetScreen(work);
    break;
  case 7:
    game::backupMenu(work);
    break;
  case 8:
    game::overwriteConfirm(work);
    break;
  case 9:
    game::appendixMenu(work);
    break;
  case 11:
    game::appendixViewer(work);
    break;
  default:
    break;
  }
  // Step and blink advance after the screen has run, so a test that sets kStep to 0 has its next
  // frame drawn with 0. Both are bytes and go from 255 back to 0.
  guest::write8(W + kStep, static_cast<uint8_t>(guest::read8(W + kStep) + 1));
  guest::write8(W + kBlink, static_cast<uint8_t>(guest::read8(W + kBlink) + 1));
  press(0, 0);
  press(1, 0);
}

std::vector<uint32_t> ScreensTest::helps() {
  std::vector<uint32_t> out;
  // Screens may set their help again every frame, so runs of the same help are folded into one: A,
  // A, B, A gives A, B, A. The last element is the help now showing.
  for (const auto& c : extra(kMenuHelpSet).calls())
    if (out.empty() || out.back() != c.words[1])
      out.push_back(c.words[1]);
  return out;
}

std::string ScreensTest::text_at(uint32_t address) {
  std::string s;
  // Stops after 64 characters, so an address without a closing zero gives a long wrong string
  // instead of an endless read.
  for (uint32_t i = 0; i < 64; ++i) {
    const char c = static_cast<char>(guest::read8(address + i));
    if (c == 0)
      break;
    s += c;
  }
  return s;
}

} // namespace menustest::cards
