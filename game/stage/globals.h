// The stage flow's words in guest memory that the game core writes at start-up:
// joins, credits and the players' masks. Other names of each word stand in its
// comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::stage {

// Credits left; 255 free play.
inline constexpr uint32_t kCredits = 0x8C15C50C;
// Frames the credits line stays shown.
inline constexpr uint32_t kCreditsShowTimer = 0x8C15C554;
// Bit p set while player p is in play.
inline constexpr uint32_t kJoinedPlayers = 0x8C15C588;
// Bit p keeps player p from joining or re-entering. Also joinPending,
// joinLockedPlayers, "join-bar mask", "held-players mask".
inline constexpr uint32_t kPlayerHoldMask = 0x8C15C58C;
// Bit p: player p out and offered a continue. Also rejoinPending.
inline constexpr uint32_t kPlayerOutMask = 0x8C15C590;
// u16 per player: the chain count (shown on the memory unit's screen too).
inline constexpr uint32_t kChainCounter = 0x8C1D1424;
// The run that starts with the tutorial. Also freeLivesFlag, tutorialRun, "the
// mode byte set by mode select".
inline constexpr uint32_t kShortGame = 0x8C15C57C;
// The special game mode: large energy, shots that cost energy. Also
// energyMode.
inline constexpr uint32_t kSpecialMode = 0x8C15C558;
// Zero while chapter 1 plays its opening.
inline constexpr uint32_t kOpeningSkipped = 0x8C1D13FF;
// 1 lets a player who joins in chapter 1's opening enter straight into play.
inline constexpr uint32_t kIntroJoin = 0x8C1D1400;
// Bit p cleared when player p enters again.
inline constexpr uint32_t kJoinHold = 0x8C1D1411;
// Bit p set while player p's score is not counted. Also scoreExcluded.
inline constexpr uint32_t kNoScoreMask = 0x8C1D1414;
// Event bits of one frame, cleared by the stage update: 2 enemy bullets
// vanish (also set during a player's entry flight), 4 a player died, 8 player
// shots and lasers burst. Also stageEvents.
inline constexpr uint32_t kBattleFlags = 0x8C1D1416;
// Nonzero while recorded demo input plays. Also demoInputPointer.
inline constexpr uint32_t kDemoInput = 0x8C1D143C;
// u8 per player, cleared by each shot and release. Also noShotFlags.
inline constexpr uint32_t kBonusRankFlag = 0x8C1D1444;
// The stage path frame: four s32 angles (x, first y, second y, z), then its
// position. Also pathFrame.
inline constexpr uint32_t kPathAngles = 0x8C1D1528;
inline constexpr uint32_t kPathPosition = 0x8C1D1538;

inline constexpr names::Global kNames[] = {
    {kCredits, 1, "credits"},
    {kCreditsShowTimer, 1, "creditsShowTimer"},
    {kJoinedPlayers, 1, "joinedPlayers"},
    {kPlayerHoldMask, 1, "playerHoldMask"},
    {kPlayerOutMask, 1, "playerOutMask"},
    {kChainCounter, 4, "chainCounter"},
    {kShortGame, 1, "shortGame"},
    {kSpecialMode, 1, "specialMode"},
    {kOpeningSkipped, 1, "openingSkipped"},
    {kIntroJoin, 1, "introJoin"},
    {kJoinHold, 1, "joinHold"},
    {kNoScoreMask, 1, "noScoreMask"},
    {kBattleFlags, 1, "battleFlags"},
    {kDemoInput, 4, "demoInput"},
    {kBonusRankFlag, 2, "bonusRankFlag"},
    {kPathAngles, 16, "pathAngles"},
    {kPathPosition, 12, "pathPosition"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::stage
