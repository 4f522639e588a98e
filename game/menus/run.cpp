// The start of a run and of its players, the attract state, the ranking
// places and the menu reset. They only write globals; what each leaves alone
// is as much part of it as what it writes.
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"

namespace game {

namespace {

using namespace menus;

// A save-block option byte.
uint8_t option(uint32_t offset) { return guest::read8(core::kSaveBlock + offset); }

} // namespace

// Clears what belongs to the run as a whole. Lives, energy and the joined mask are left alone;
// playerStart sets those for each player who comes in.
void gameNewInit() {
  CARRIED_ENTRY("gameNewInit", 0x8C08403C);
  guest::write8(stage::kPlayerHoldMask, 0);
  guest::write8(stage::kPlayerOutMask, 0);
  guest::write8(stage::kTwoPlayerFlag, 0);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write8(player::kSavedPolarity + p, 0);
    guest::write8(stage::kContinuesUsed + p, 0);
    guest::write8(stage::kContinuePending + p, 0);
  }
  playerScoresClear(0);
  playerScoresClear(1);
  // Record 2 belongs to neither player, so this call clears only its chapter scores.
  playerScoresClear(2);
  // Only ever set here: with any other option value the flag keeps what it had.
  if (option(39) == 1)
    guest::write8(stage::kSpecialMode, 1);
  guest::write8(stage::kPracticeRun, guest::read8(stage::kPracticeGame) != 0 ? 1 : 0);
  guest::write8(core::kPlayTimeOpen, 1);
  guest::write32(core::kPlayTime, 0);
}

// Records 0 and 1 also have per-player totals, which the test guards. A chapter entry takes 8
// bytes, a 32-bit value at +0 and a 16-bit one at +4; the last two bytes are not touched.
void playerScoresClear(uint32_t record) {
  CARRIED_ENTRY("playerScoresClear", 0x8C0841C8, record);
  if (record < 2) {
    guest::write32(stage::kPlayerScore + 4 * record, 0);
    guest::write16(stage::kMaxChain + 2 * record, 0);
    guest::write8(stage::kBonusRankFlag + record, 1);
    guest::write8(stage::kBonusRankCount + record, 0);
  }
  const uint32_t base = stage::kChapterScores + stage::kChapterScoreRecord * record;
  for (uint32_t e = 0; e < stage::kChapterScoreEntries; ++e) {
    guest::write16(base + 8 * e + 4, 0);
    guest::write32(base + 8 * e, 0);
  }
}

void playerStart(uint32_t p) {
  CARRIED_ENTRY("playerStart", 0x8C08422C, p);
  guest::write8(stage::kJoinedPlayers,
                static_cast<uint8_t>(guest::read8(stage::kJoinedPlayers) | (1u << (p & 31))));
  playerScoresClear(p);
  const uint8_t continues = guest::read8(stage::kContinuesUsed + p);
  // Must follow playerScoresClear, which zeroes this same word. The score starts at the number of
  // continues used, held to 9: 3 gives 3, 12 gives 9.
  guest::write32(stage::kPlayerScore + 4 * p, continues < 9 ? continues : 9);
  const uint8_t extend = guest::read8(core::kExtendOption);
  // An option outside the four table entries leaves the next extend as it was.
  if (extend < 4)
    guest::write32(stage::kNextExtend + 4 * p, static_cast<uint32_t>(kFirstExtend[extend]));
  // Stores one less than the option, so 3 gives 2; the option has to be at least 1.
  guest::write8(player::kLives + p, static_cast<uint8_t>(guest::read8(core::kLivesOption) - 1));
  guest::write16(player::kEnergy + 2 * p, 0);
  guest::write8(player::kSavedPolarity + p, 0);
  guest::write16(stage::kMaxChain + 2 * p, 0);
  guest::write8(stage::kPressStartBlink + p, 0);
}

// Adds to playerStart what a joining player needs: the button options are copied from the save
// block, where each pair holds player 0 then player 1, so player 1 takes +25, +27, +29 and +31.
void playerJoin(uint32_t p) {
  CARRIED_ENTRY("playerJoin", 0x8C083800, p);
  playerStart(p);
  guest::write8(player::kButtonShot + p, option(24 + p));
  guest::write8(player::kButtonSwitch + p, option(26 + p));
  guest::write8(player::kButtonRelease + p, option(28 + p));
  guest::write8(player::kButtonCombo + p, option(30 + p));
  guest::write8(kLastJoined, static_cast<uint8_t>(p));
  guest::write8(core::kPlayerJoinMarks + p, 1);
  guest::write32(core::kPlayerFrames + 4 * p, 0);
}

void gameDemoSet() {
  CARRIED_ENTRY("gameDemoSet", 0x8C0837BC);
  guest::write8(stage::kJoinedPlayers, 0);
  guest::write8(stage::kScoringOff, 0);
  guest::write8(core::kDemoFlag, 1);
  guest::write8(core::kSoundHold, 0);
}

void rankPlacesClear() {
  CARRIED_ENTRY("rankPlacesClear", 0x8C0837E4);
  for (uint32_t i = 0; i < stage::kRankPlaceCount; ++i)
    guest::write8(stage::kRankPlaces + i, 255);
}

void titleMenuReset() {
  CARRIED_ENTRY("titleMenuReset", 0x8C083880);
  const uint8_t difficulty = option(21);
  // Difficulties 0, 1 and 2 give rows 0, 5 and 10, and 3 gives 0, as in the difficulty row of
  // configMenu.
  guest::write8(kPracticeRow, difficulty == 3 ? 0 : static_cast<uint8_t>(difficulty * 5));
  guest::write8(kMenuCursor, 0);
  guest::write8(kMenuCursor + 1, 0);
  guest::write8(kMenuScreen, 0);
  guest::write8(kMenuDepth, 0);
}

} // namespace game
