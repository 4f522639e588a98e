// The game core's words in guest memory: start-up, the frame loop and scene
// modes, options and save settings, sound control. Other names of each word
// stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::core {

// Raised at the end of every gameFrame, in every scene. Also tickCounter;
// "frameCounter" names this and playFrameCount elsewhere, so it names neither.
inline constexpr uint32_t kFrameCount = 0x8C15C524;
// Raised after the draws of every frame in which lists 0-5 ran (demoStart
// writes it too). Also frameCounter, taskFrames, "the frame counter word".
inline constexpr uint32_t kPlayFrameCount = 0x8C15C528;
// Two words: the pad copies. Also padCopy; "padRecords" elsewhere names this
// word wrongly.
inline constexpr uint32_t kPadCopies = 0x8C15C4FC;
// Two words: the peripheral records.
inline constexpr uint32_t kPadRecords = 0x8C15C504;
// Two bytes, one per player. Also playerJoined.
inline constexpr uint32_t kPlayerJoinMarks = 0x8C15C518;
// Also playTimeFrames.
inline constexpr uint32_t kPlayTime = 0x8C15C51C;
// Also playTimeState.
inline constexpr uint32_t kPlayTimeOpen = 0x8C15C520;
// The rankings-after-game flag.
inline constexpr uint32_t kAfterGameRanking = 0x8C15C530;
// Also extraShipOption.
inline constexpr uint32_t kExtendOption = 0x8C15C534;
// A byte; readers that take a word use only its low byte.
inline constexpr uint32_t kDifficulty = 0x8C15C53C;
// Also shipsOption.
inline constexpr uint32_t kLivesOption = 0x8C15C540;
// Also idleDimmerOn, idleDimmerArmed.
inline constexpr uint32_t kIdleDimmer = 0x8C15C54C;
// Bit p: player p may not pause; ORed with 3 at each scene entry; also set
// when player p loses its last ship. Also playersDefeated, "players-out mask".
inline constexpr uint32_t kPauseLock = 0x8C15C570;
// Also demoMode, "attract-demo flag".
inline constexpr uint32_t kDemoFlag = 0x8C15C584;
// Nonzero (save byte 16, default 1) places points unturned; 0 turns them a
// quarter turn. Also horizontalScreen, "vertical-screen flag".
inline constexpr uint32_t kVerticalScreen = 0x8C1CB150;
// 1 stereo, 0 mono, 255 not chosen yet. The "output mode".
inline constexpr uint32_t kStereoOutput = 0x8C1CB738;
// While nonzero no sound starts and the single stops do nothing. Also the
// "sound-stop hold", "sound-off flag", "sound-block byte".
inline constexpr uint32_t kSoundHold = 0x8C1CB73C;
// Also saveRequest.
inline constexpr uint32_t kAutosavePending = 0x8C1D138C;

inline constexpr names::Global kNames[] = {
    {kPadCopies, 8, "padCopies"},
    {kPadRecords, 8, "padRecords"},
    {kPlayerJoinMarks, 2, "playerJoinMarks"},
    {kPlayTime, 4, "playTime"},
    {kPlayTimeOpen, 1, "playTimeOpen"},
    {kFrameCount, 4, "frameCount"},
    {kPlayFrameCount, 4, "playFrameCount"},
    {kAfterGameRanking, 1, "afterGameRanking"},
    {kExtendOption, 1, "extendOption"},
    {kDifficulty, 1, "difficulty"},
    {kLivesOption, 1, "livesOption"},
    {kIdleDimmer, 1, "idleDimmer"},
    {kPauseLock, 1, "pauseLock"},
    {kDemoFlag, 1, "demoFlag"},
    {kVerticalScreen, 1, "verticalScreen"},
    {kStereoOutput, 1, "stereoOutput"},
    {kSoundHold, 1, "soundHold"},
    {kAutosavePending, 1, "autosavePending"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::core
