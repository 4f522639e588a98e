// The score records of the chapters, the places a finished game takes in the
// ranking tables, and their insertion under the entered name.
#include "game/stage/common.h"
#include "sdk/shinobi/shinobi.h"

namespace game::stage {

namespace {

// Turns running scores into records of six entries, measures those against twenty-entry ranking
// tables and writes the entries that qualify. chapterScoresStore fills a player's record chapter
// by chapter, and chapterScoresTotal adds both players' records into record 2. rankingFindPlaces
// leaves one place per table in kRankPlaces, which rankingAdd reads to insert the name. Both pick
// their tables by the difficulty and the two-player flag, so neither value may change between the
// two calls.
uint32_t record_of(uint32_t index) { return kChapterScores + kChapterScoreRecord * index; }
uint32_t table_of(uint32_t t) {
  return kRankingTables + kRankingGroupSize * guest::read8(core::kDifficulty) + kRankingTableSize * t;
}

// The first entry of table t whose score is below v; 255 for none.
uint8_t place_in(uint32_t t, uint32_t v) {
  // A tie lands below the equal entry already there, and a score of 0 finds no place because no
  // unsigned entry is below it.
  for (uint32_t i = 0; i < 20; ++i)
    if (guest::read32(table_of(t) + kRankingEntrySize * i) < v)
      return static_cast<uint8_t>(i);
  return 255;
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

// Sums the last decimal digits apart and caps them at 9 so they cannot carry into the tens: 1005
// and 2007 give 3012 - 12 + 9 = 3009.
uint32_t scoreTotal(uint32_t a, uint32_t b) {
  CARRIED_ENTRY("scoreTotal", 0x8C072EB8, a, b);
  const uint32_t digits = a % 10 + b % 10;
  return carried::result(testing, a + b - digits + (digits < 9 ? digits : 9));
}

void chapterScoresStore(uint32_t p) {
  CARRIED_ENTRY("chapterScoresStore", 0x8C072F00, p);
  const uint32_t R = record_of(p);
  const uint32_t score = guest::read32(kPlayerScore + 4 * p);
  guest::write32(R, score);
  guest::write16(R + 4, 0);
  const uint32_t k = static_cast<uint8_t>(guest::read8(core::kSceneId) - 5);
  // Only the chapters' scenes have an entry of their own.
  if (k < 1 || k > 5)
    return;
  uint32_t s = 0;
  // Subtracting the earlier chapters leaves this chapter's share, so they must be stored first. At
  // scene 8 (k = 3), a score of 900 with 300 and 250 stored gives 350. Entry k is not in the sum,
  // so storing twice does no harm.
  for (uint32_t j = 1; j < k; ++j)
    s += guest::read32(R + 8 * j);
  guest::write32(R + 8 * k, score - s);
  guest::write16(R + 8 * k + 4, guest::read16(kMaxChain + 2 * p));
}

void chapterScoresTotal() {
  CARRIED_ENTRY("chapterScoresTotal", 0x8C072FE8);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(record_of(p), guest::read32(kPlayerScore + 4 * p));
    guest::write16(record_of(p) + 4, 0);
  }
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t a = record_of(0) + 8 * k, b = record_of(1) + 8 * k, pair = record_of(2) + 8 * k;
    guest::write32(pair, scoreTotal(guest::read32(a), guest::read32(b)));
    guest::write16(pair + 4, static_cast<uint16_t>(guest::read16(a + 4) + guest::read16(b + 4)));
  }
}

uint32_t rankingFindPlaces(int32_t p) {
  CARRIED_ENTRY("rankingFindPlaces", 0x8C073078, p);
  uint32_t found = 0;
  if (guest::read8(kTwoPlayerFlag) != 0) {
    if (guest::read8(kNameEntryMask) != 0)
      return carried::result(testing, 0u);
    // Outside scene 12, the pair's search waits until nobody is joined and, for p >= 0, the other
    // player's no-score bit is clear. These early returns leave kRankPlaces untouched.
    if (guest::read8(core::kSceneId) != 12 &&
        (guest::read8(kJoinedPlayers) != 0 || (p >= 0 && (guest::read8(kNoScoreMask) >> ((p ^ 1) & 7) & 1) != 0)))
      return carried::result(testing, 0u);
    callee::rankPlacesClear();
    chapterScoresTotal();
    for (uint32_t t = 6; t < 12; ++t) {
      const uint8_t i = place_in(t, guest::read32(record_of(2) + 8 * (t - 6)));
      if (i != 255) {
        guest::write8(kRankPlaces + t - 6, i);
        found = 1;
      }
    }
  } else {
    callee::rankPlacesClear();
    const uint32_t R = record_of(u32(p) & 1);
    guest::write32(R, guest::read32(kPlayerScore + 4 * (u32(p) & 1)));
    guest::write16(R + 4, 0);
    for (uint32_t t = 0; t < 6; ++t) {
      const uint8_t i = place_in(t, guest::read32(R + 8 * t));
      if (i != 255) {
        guest::write8(kRankPlaces + t, i);
        found = 1;
      }
    }
  }
  return carried::result(testing, found);
}

void rankingAdd(uint32_t p, uint32_t name) {
  CARRIED_ENTRY("rankingAdd", 0x8C071A8C, p, name);
  carried::StackFrame frame(16);
  const uint32_t date = frame.top() - 16;
  syRtcGetDate(gptr<_SYS_RTC_DATE>(date));
  // Packs the year into the high four bits and the month into the low four; 2002 gives year 0, and
  // the count wraps after sixteen years.
  const uint8_t when = static_cast<uint8_t>(((guest::read16(date) + 46) & 15) * 16 + guest::read8(date + 2));
  const uint8_t day = guest::read8(date + 3);
  const bool pair = guest::read8(kTwoPlayerFlag) != 0;
  const uint32_t first = pair ? 6 : 0;
  const uint32_t R = pair ? record_of(2) : record_of(p & 1);
  const uint8_t bonus = pair ? guest::read8(kBonusRankFlag) & guest::read8(kBonusRankFlag + 1)
                             : guest::read8(kBonusRankFlag + (p & 1));
  const uint8_t scene = guest::read8(core::kSceneId);
  for (uint32_t j = 0; j < 6; ++j) {
    const uint8_t b = guest::read8(kRankPlaces + j);
    if (b == 255)
      continue;
    const uint32_t T = table_of(first + j);
    // Moves entries down from the bottom so none is overwritten before it is copied; entry 19
    // drops out. Place 19 needs no move, and the loop would run past its stop there.
    if (b <= 18)
      for (uint32_t k = 18;; --k) {
        for (uint32_t w = 0; w < 4; ++w)
          guest::write32(T + kRankingEntrySize * (k + 1) + 4 * w, guest::read32(T + kRankingEntrySize * k + 4 * w));
        if (k == b)
          break;
      }
    const uint32_t E = T + kRankingEntrySize * b;
    guest::write32(E, guest::read32(R + 8 * j));
    guest::write8(E + 4, guest::read8(core::kSaveBlock + 39));
    guest::write8(E + 5, guest::read8(core::kLivesOption));
    guest::write8(E + 6, guest::read8(core::kExtendOption));
    guest::write8(E + 7, bonus);
    guest::write16(E + 8, guest::read16(R + 8 * j + 4));
    guest::write8(E + 10, when);
    guest::write8(E + 11, day);
    // The whole-game table alone records how far the game got: scenes 6 to 10 give 0 to 4, and
    // scene 12 gives 5.
    guest::write8(E + 12, j != 0 ? 255 : scene == 12 ? 5 : static_cast<uint8_t>(scene - 6));
    for (uint32_t c = 0; c < 3; ++c)
      guest::write8(E + 13 + c, guest::read8(name + c));
  }
}

} // namespace game
