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

inline constexpr names::Global kNames[] = {
    {kCredits, 1, "credits"},
    {kCreditsShowTimer, 1, "creditsShowTimer"},
    {kJoinedPlayers, 1, "joinedPlayers"},
    {kPlayerHoldMask, 1, "playerHoldMask"},
    {kPlayerOutMask, 1, "playerOutMask"},
    {kChainCounter, 4, "chainCounter"},
    {kShortGame, 1, "shortGame"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::stage
