// The players' score and its extra ships, the continues used, the chapter
// reached in the save block, the stage lock's release, and the players kept
// around the tutorial.
#include "game/menus/menus.h"
#include "game/stage/common.h"

namespace game {

using namespace stage;

// Keeps the values that scoring and progress depend on during a game. scoreAdd raises a player's
// score and grants ships at a moving threshold, unless scoring is off. Progress in the save block
// goes up only for games without continues, which playerContinueAdd counts. playersKeep and
// playersRestore work as a pair around an interlude.
void scoreAdd(int32_t player, int32_t points) {
  CARRIED_ENTRY("scoreAdd", 0x8C06F85C, player, points);
  if (guest::read8(kScoringOff) != 0)
    return;
  if (player >= 0 && (guest::read8(kNoScoreMask) >> (player & 7) & 1) != 0)
    return;
  const uint32_t p = u32(player) & 0xFF;
  const uint32_t score = guest::read32(kPlayerScore + 4 * p) + u32(points);
  guest::write32(kPlayerScore + 4 * p, score);
  uint32_t t = guest::read32(kNextExtend + 4 * p);
  // 0xFFFFFFFF means no further ships. Reaching the threshold exactly is enough, and one call
  // grants one ship at most.
  if (t == 0xFFFFFFFF || t > score)
    return;
  guest::write8(player::kLives + p, guest::read8(player::kLives + p) + 1);
  callee::soundPlay(0, 21);
  switch (guest::read8(core::kExtendOption)) {
  case 1:
    t += 2000000;
    break;
  case 2:
    t += 5000000;
    break;
  case 3:
    // The second ship comes at 15,000,000 and no more follow.
    t = t < 15000000 ? 15000000 : 0xFFFFFFFF;
    break;
  default:
    break;
  }
  guest::write32(kNextExtend + 4 * p, t);
}

void playerContinueAdd(uint32_t player) {
  CARRIED_ENTRY("playerContinueAdd", 0x8C06F940, player);
  const uint32_t p = player & 0xFF;
  const uint8_t used = guest::read8(kContinuesUsed + p);
  // A count of 255 is left as it is.
  if (used != 255)
    guest::write8(kContinuesUsed + p, static_cast<uint8_t>(used + guest::read8(kContinuePending + p)));
}

void chapterReachedRaise() {
  CARRIED_ENTRY("chapterReachedRaise", 0x8C06F970);
  const uint8_t c = static_cast<uint8_t>(guest::read8(core::kSceneId) - 5);
  const uint32_t at = core::kSaveBlock + 40 + guest::read8(core::kDifficulty);
  // The byte for this difficulty only ever goes up; scene 8 stores 3 unless it already holds more.
  if (guest::read8(at) < c)
    guest::write8(at, c);
}

void chapterReachedUpdate() {
  CARRIED_ENTRY("chapterReachedUpdate", 0x8C06F9A0);
  if (guest::read8(kPracticeGame) != 0 || guest::read8(core::kDemoFlag) != 0)
    return;
  if (guest::read8(kTwoPlayerFlag) != 0) {
    // One continue by either player blocks the pair, while a solo game looks at the joined player
    // alone.
    if (guest::read8(kContinuesUsed) == 0 && guest::read8(kContinuesUsed + 1) == 0)
      chapterReachedRaise();
    return;
  }
  const uint8_t joined = guest::read8(kJoinedPlayers);
  if ((joined & 1) != 0 && guest::read8(kContinuesUsed) == 0)
    chapterReachedRaise();
  if ((joined & 2) != 0 && guest::read8(kContinuesUsed + 1) == 0)
    chapterReachedRaise();
}

void stageUnlock() {
  CARRIED_ENTRY("stageUnlock", 0x8C06FA30);
  // Takes off one instead of clearing, so call it once per lock.
  guest::write8(kStageFlags, guest::read8(kStageFlags) - 1);
}

void playersKeep() {
  CARRIED_ENTRY("playersKeep", 0x8C06FA48);
  // There is one saved copy, so a second call before playersRestore would overwrite it with zeros.
  guest::write8(kSavedJoined, guest::read8(kJoinedPlayers));
  guest::write8(kSavedSpecialMode, guest::read8(kSpecialMode));
  guest::write8(kJoinedPlayers, 0);
  guest::write8(kSpecialMode, 0);
  playerStart(0);
}

void playersRestore() {
  CARRIED_ENTRY("playersRestore", 0x8C06FA7C);
  // Must come first, as the loop below restarts the players by the restored bits.
  guest::write8(kJoinedPlayers, guest::read8(kSavedJoined));
  guest::write8(kSpecialMode, guest::read8(kSavedSpecialMode));
  optionsApply();
  for (uint32_t p = 0; p < 2; ++p) {
    if ((guest::read8(kJoinedPlayers) >> p & 1) == 0)
      continue;
    playerStart(p);
    refill_energy(p);
  }
}

} // namespace game
