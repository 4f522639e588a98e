// The play-data page shown on the rankings screen after a game: the run's
// settings, total score, and each chapter's score and chains, until a button
// fades it out.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace scenes;

namespace {

// Globals of the run read here (stage flow and menus): the player shown in a
// one-player game, the extra-ship and lives options, the rank counters.
using core::kExtendOption, core::kLivesOption, menus::kLastJoined, stage::kBonusRankCount;

inline constexpr uint32_t kLabel = 0x24000400, kValue = 0x24000600, kTitle = 0x24000500;

// Like the table drawing, this shares one text record and one 256-byte buffer between the lines of
// the page, so format draws its result at once, before the next line overwrites it.
struct Page {
  uint32_t record, buffer;
  float pick(uint32_t horizontal, uint32_t vertical) const { return lit(vertical_screen() ? vertical : horizontal); }
  void text(uint32_t mode, float x, float y, uint32_t string) const {
    screenPlace(1, gptr<float>(record), x, y);
    textDraw(mode, gptr<uint8_t>(string), gptr<float>(record), 0);
  }
  void format(uint32_t mode, float x, float y, uint32_t fmt, const uint32_t* words, uint32_t n) const {
    format_words(gptr<char>(buffer), fmt, words, n);
    text(mode, x, y, buffer);
  }
};

// A record is 48 bytes, six slots of 8: slot 0 holds the total and slots 1 to 5 the chapters, with
// the score first and a 16-bit chain at +4. Records 0 and 1 belong to the players and 2 to both
// together. slot(2, 3) lies 96 + 24 = 120 bytes in.
uint32_t slot(uint32_t record, uint32_t k) { return stage::kChapterScores + 48 * record + 8 * k; }

} // namespace

void rankingPlayData() {
  CARRIED_ENTRY("rankingPlayData", kRankingPlayData);
  // The four bytes of work are the state, the opacity and a 16-bit spare. If no task can be made
  // the page is simply not shown; rankingUpdate waits for a button either way.
  const uint32_t t = taskCreate(kRankingPlayDataUpdate, kRankingPlayDataDraw, 4, 0);
  if (t == 0)
    return;
  guest::write8(t + kPageState, 0);
  guest::write8(t + kPageOpacity, 255);
  guest::write16(t + kPageSpare, 0);
}

void rankingPlayDataUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("rankingPlayDataUpdate", kRankingPlayDataUpdate, work);
  const uint32_t t = work.addr;
  switch (guest::read8(t + kPageState)) {
  case 0:
    // rankingUpdate tests the same buttons in its own state 1, so one press starts this fade and
    // also lets the tables come in.
    if ((pad_pressed(0) & kAnyButton) != 0 || (pad_pressed(1) & kAnyButton) != 0)
      guest::write8(t + kPageState, 1);
    break;
  case 1: {
    const uint8_t o = guest::read8(t + kPageOpacity);
    // From 255, sixteen steps of 15 lead to 15, and the 17th call ends the task. The limit of 16
    // keeps the subtraction from going below 1.
    if (o < 16)
      taskEnd(t);
    else
      guest::write8(t + kPageOpacity, static_cast<uint8_t>(o - 15));
    break;
  }
  default:
    break;
  }
}

void rankingPlayDataDraw(gptr<uint8_t> work) {
  CARRIED_ENTRY("rankingPlayDataDraw", kRankingPlayDataDraw, work);
  carried::StackFrame frame(344);
  const Page p{frame.top() - 20, frame.top() - 276};
  const bool two = guest::read8(stage::kTwoPlayerFlag) != 0;
  const uint32_t r = two ? 2 : guest::read8(kLastJoined);
  guest::write32(p.record + 8, guest::read32(0x8C0C844C));
  float y = p.pick(0x8C0C84C0, 0x8C0C8454);
  guest::write8(draw::kSpriteAlpha, guest::read8(work.addr + kPageOpacity));
  const uint32_t title[1] = {guest::read32(two ? 0x8C1097BC : 0x8C1097B8)};
  p.format(kTitle, 0.0f, y, 0x8C109972, title, 1);
  y += p.pick(0x8C0C855C, 0x8C0C84E0);
  p.text(kLabel, lit(0x8C0C8560), y, 0x8C109987);
  p.text(kValue, lit(0x8C0C8570), y, guest::read32(0x8C0D1E88 + 4u * guest::read8(core::kDifficulty)));
  y += p.pick(0x8C0C85FC, 0x8C0C8580);
  p.text(kLabel, lit(0x8C0C8600), y, 0x8C109992);
  // Each option has a pair of string pointers, 8 bytes, for a value that may need two lines.
  const uint32_t extend = 0x8C0D1E58 + 8u * guest::read8(kExtendOption);
  p.text(kValue, lit(0x8C0C8610), y, guest::read32(extend));
  const float offset = p.pick(0x8C0C8684, 0x8C0C8620);
  // A zero second pointer means a value of one line. y still moves on by the offset below, so the
  // rest of the page keeps its place.
  if (guest::read32(extend + 4) != 0)
    p.text(kValue, lit(0x8C0C8690), y + offset, guest::read32(extend + 4));
  y += offset;
  y += p.pick(0x8C0C872C, 0x8C0C86A0);
  p.text(kLabel, lit(0x8C0C8730), y, 0x8C109999);
  const uint32_t lives[1] = {guest::read8(kLivesOption)};
  p.format(kValue, lit(0x8C0C8740), y, 0x8C109932, lives, 1);
  // Bit 0x20 of the frame count shows the message for 32 frames and hides it for the next 32.
  if ((guest::read8(core::kFrameCount) & 0x20) == 0) {
    const uint8_t c0 = guest::read8(kBonusRankCount), c1 = guest::read8(kBonusRankCount + 1);
    const float line = y + (vertical_screen() ? 24.0f : 40.0f);
    // With two players both counts must be 5. With one player the sum is tested, so 5 and 0 or 0
    // and 5 serve whichever side played; in a two-player game a sum would also accept 3 and 2.
    if (two && c0 == 5 && c1 == 5)
      p.text(kTitle, 0.0f, line, 0x8C1099A6);
    else if (!two && c0 + c1 == 5)
      p.text(kTitle, 0.0f, line, 0x8C1099BE);
  }
  y += p.pick(0x8C0C88E0, 0x8C0C8840);
  p.text(kLabel, lit(0x8C0C88E4), y, 0x8C1099D5);
  const uint32_t total[1] = {guest::read32(slot(r, 0))};
  p.format(kValue, lit(0x8C0C88F4), y, 0x8C109932, total, 1);
  y += p.pick(0x8C0C8944, 0x8C0C8904);
  for (uint32_t k = 1; k <= 5; ++k) {
    const float d = p.pick(0x8C0C8974, 0x8C0C894C);
    const uint32_t number[1] = {k};
    // The fifth line has a label of its own without a number, hence the zero word count.
    p.format(kLabel, lit(0x8C0C8A50), y + d, k == 5 ? 0x8C1099E1 : 0x8C1099EF, number, k == 5 ? 0 : 1);
    const uint32_t score[1] = {guest::read32(slot(r, k))};
    p.format(kValue, lit(0x8C0C8A5C), y + d, 0x8C109932, score, 1);
    y = y + d + lit(0x8C0C8A64);
    // With two players the score above comes from the joint record 2, while the chains are read
    // from records 0 and 1 and share a line.
    if (two) {
      const uint32_t chains[2] = {guest::read16(slot(0, k) + 4), guest::read16(slot(1, k) + 4)};
      p.format(kValue, lit(0x8C0C8A5C), y, 0x8C1099FA, chains, 2);
    } else {
      const uint32_t chain[1] = {guest::read16(slot(r, k) + 4)};
      p.format(kValue, lit(0x8C0C8A5C), y, 0x8C109A0C, chain, 1);
    }
    y += p.pick(0x8C0C8AF0, 0x8C0C8AC4);
  }
}

} // namespace game
