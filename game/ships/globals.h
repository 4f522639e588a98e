// The ship sequences' words: no globals of their own; the one task record,
// ShipSequence, by offset, in the layouts the chapters give it. Chapter 5's
// (656 bytes) is also the layout of chapter 5's closing sequence in the
// fields that ch5ShipsBlend and ch5ShipsSlow use.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::ships {

// Chapter 5 (656 bytes); chapters 1 and 4 (336) keep bytes 0 to 155 at these
// places but count frames at +4.
inline constexpr uint32_t kState = 0;       // u8
inline constexpr uint32_t kSlots = 1;       // 2 s8: formation slot by ship, 0xFF none
inline constexpr uint32_t kCounter = 6;     // u16: frame counter (chapter 5)
inline constexpr uint32_t kCounter14 = 4;   // u16: frame counter (chapters 1 and 4)
inline constexpr uint32_t kPositions = 8;   // 2 x 3 f32
inline constexpr uint32_t kAngles = 32;     // 2 x 3 s32
inline constexpr uint32_t kStartPos = 56;   // 2 x 3 f32
inline constexpr uint32_t kTargetPos = 80;  // 2 x 3 f32
inline constexpr uint32_t kStartAng = 104;  // 2 x 3 s32
inline constexpr uint32_t kTargetAng = 128; // 2 x 3 s32
inline constexpr uint32_t kGlide = 152;     // s32: 0x8000 or more ends a glide
inline constexpr uint32_t kCleared156 = 156; // 4 bytes: cleared by chapter 5's state 3, not read
inline constexpr uint32_t kRingPoints = 160; // 2 x 3 f32 (chapter 5)
inline constexpr uint32_t kMatrices = 184;   // 2 x 16 f32: the ships' drawing matrices
inline constexpr uint32_t kEffects1 = 312;   // 2 u32: first side effects
inline constexpr uint32_t kEffects2 = 320;   // 2 u32: second side effects
inline constexpr uint32_t kRings1 = 328;     // 2 u32: ring-1 tasks
inline constexpr uint32_t kRingsDone = 336;  // 2 u8 (chapter 5)
inline constexpr uint32_t kSize5 = 656;
// Chapter 1: the y drift and the ring points.
inline constexpr uint32_t kRingPoints1 = 156; // 2 x 3 f32
inline constexpr uint32_t kDrift1 = 180;      // f32
inline constexpr uint32_t kSize1 = 336;

inline constexpr std::array<names::Global, 0> kNames{};
inline constexpr names::Field kFields[] = {
    {"ShipSequence", kState, 1, "state"},
    {"ShipSequence", kSlots, 2, "slots"},
    {"ShipSequence", kCounter, 2, "counter"},
    {"ShipSequence", kPositions, 24, "positions"},
    {"ShipSequence", kAngles, 24, "angles"},
    {"ShipSequence", kStartPos, 24, "startPositions"},
    {"ShipSequence", kTargetPos, 24, "targetPositions"},
    {"ShipSequence", kStartAng, 24, "startAngles"},
    {"ShipSequence", kTargetAng, 24, "targetAngles"},
    {"ShipSequence", kGlide, 4, "glide"},
    {"ShipSequence", kCleared156, 4, "cleared156"},
    {"ShipSequence", kRingPoints, 24, "ringPoints"},
    {"ShipSequence", kMatrices, 128, "matrices"},
    {"ShipSequence", kEffects1, 8, "effects1"},
    {"ShipSequence", kEffects2, 8, "effects2"},
    {"ShipSequence", kRings1, 8, "rings1"},
    {"ShipSequence", kRingsDone, 2, "ringsDone"},
    {"ShipSequence14", kState, 1, "state"},
    {"ShipSequence14", kSlots, 2, "slots"},
    {"ShipSequence14", kCounter14, 2, "counter"},
    {"ShipSequence14", kPositions, 24, "positions"},
    {"ShipSequence14", kAngles, 24, "angles"},
    {"ShipSequence14", kStartPos, 24, "startPositions"},
    {"ShipSequence14", kTargetPos, 24, "targetPositions"},
    {"ShipSequence14", kStartAng, 24, "startAngles"},
    {"ShipSequence14", kTargetAng, 24, "targetAngles"},
    {"ShipSequence14", kGlide, 4, "glide"},
    {"ShipSequence14", kRingPoints1, 24, "ringPoints"},
    {"ShipSequence14", kDrift1, 4, "drift"},
    {"ShipSequence14", kMatrices, 128, "matrices"},
    {"ShipSequence14", kEffects1, 8, "effects1"},
    {"ShipSequence14", kEffects2, 8, "effects2"},
    {"ShipSequence14", kRings1, 8, "rings1"},
};

} // namespace game::ships
