// Chapter 5's words in guest memory, by address. The chapter's records (the
// craft, the boss, the final battle, the closing work area) keep their fields
// in the task data; their offsets stand beside the code that owns them.
#pragma once

#include <array>
#include <cstdint>

#include "game/chapter5/boss_fields.h"
#include "game/chapter5/final_fields.h"
#include "game/names.h"

namespace game::chapter5 {

// Pointer to the final battle's position (its work area + 104), written by
// every update of the final battle; the closing lasers home on it.
inline constexpr uint32_t kFinalTarget = 0x8C1EA4E8;
// Set by the closing sequence, answered (and cleared) by the final battle:
// one ring closes per request. Cleared when the final battle is created.
inline constexpr uint32_t kRingCloseRequest = 0x8C1EA4EC;
// The chapter's stage program, its spawn script and the stage's sound-bank
// list, which the scene start and the script start name.
inline constexpr uint32_t kStageProgram = 0x8C0EAA30;
inline constexpr uint32_t kSpawnScript = 0x8C0EAE0C;
inline constexpr uint32_t kStageSoundList = 0x8C0EACE3;

inline constexpr std::array<names::Global, 2> kNames{{
    {kFinalTarget, 4, "ch5FinalTarget"},
    {kRingCloseRequest, 1, "ch5RingCloseRequest"},
}};
inline constexpr std::array<names::Field, 39> kFields{{
    // The boss's work area.
    {"Ch5Boss", boss::kState, 1, "state"},
    {"Ch5Boss", boss::kStep, 1, "step"},
    {"Ch5Boss", boss::kSound, 1, "sound"},
    {"Ch5Boss", boss::kMercy, 1, "mercy"},
    {"Ch5Boss", boss::kTimerStart, 1, "timerStart"},
    {"Ch5Boss", boss::kTimerDone, 1, "timerDone"},
    {"Ch5Boss", boss::kPhaseOver, 1, "phaseOver"},
    {"Ch5Boss", boss::kCounter, 2, "counter"},
    {"Ch5Boss", boss::kAngle, 4, "angle"},
    {"Ch5Boss", boss::kPosition, 12, "position"},
    {"Ch5Boss", boss::kRotation, 12, "rotation"},
    {"Ch5Boss", boss::kDrift, 12, "drift"},
    {"Ch5Boss", boss::kMissileClear, 1, "missileClear"},
    {"Ch5Boss", boss::kLaserPoints, 144, "laserPoints"},
    {"Ch5Boss", boss::kMatrix, 64, "matrix"},
    {"Ch5Boss", boss::kArmour, 256, "armour"},
    {"Ch5Boss", boss::kShield1, 64, "shield1"},
    {"Ch5Boss", boss::kSide, 128, "side"},
    {"Ch5Boss", boss::kShield2, 64, "shield2"},
    {"Ch5Boss", boss::kCore, 64, "core"},
    {"Ch5Boss", boss::kTree, 4, "tree"},
    {"Ch5Boss", boss::kShapeBuffer, 16384, "shapeBuffer"},
    // The final battle's work area.
    {"Ch5Final", final::kState, 1, "state"},
    {"Ch5Final", final::kOrbPhase, 1, "orbPhase"},
    {"Ch5Final", final::kTimerStart, 1, "timerStart"},
    {"Ch5Final", final::kTimeUp, 1, "timeUp"},
    {"Ch5Final", final::kFlash, 1, "flash"},
    {"Ch5Final", final::kChargeDone, 1, "chargeDone"},
    {"Ch5Final", final::kMatrix, 64, "matrix"},
    {"Ch5Final", final::kTimer, 2, "timer"},
    {"Ch5Final", final::kPosition, 12, "position"},
    {"Ch5Final", final::kAngles, 12, "angles"},
    {"Ch5Final", final::kEase, 4, "ease"},
    {"Ch5Final", final::kFansOn, 1, "fansOn"},
    {"Ch5Final", final::kChainSlots, 24, "chainSlots"},
    {"Ch5Final", final::kOrbsOn, 1, "orbsOn"},
    {"Ch5Final", final::kWorld, 12, "world"},
    {"Ch5Final", final::kHit, 64, "hit"},
    {"Ch5Final", final::kRingsStep, 1, "ringsStep"},
}};

} // namespace game::chapter5
