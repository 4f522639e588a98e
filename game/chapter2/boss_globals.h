// Chapter 2's boss half: its records' fields, by offset. The boss keeps no
// globals of its own: its record, signs, volleys and covers are task data.
// Other names of each field stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter2::boss {

// Ch2Boss: the boss task's 1,960 bytes of data (list 3).
inline constexpr uint32_t kBossSize = 1960;
inline constexpr uint32_t kBroken = 0;       // u8 each, core A then core B
inline constexpr uint32_t kExposed = 2;      // u8 each: written by the covers
inline constexpr uint32_t kDestroyed = 4;    // u8 each: the update's test
inline constexpr uint32_t kState = 6;        // u8: 0 to 25
inline constexpr uint32_t kWaitNext = 7;     // u8: where state 5 goes
inline constexpr uint32_t kBodyMotion = 8;   // u8: motion number of model 0x40000
inline constexpr uint32_t kBodyMode = 9;     // s8: first argument of modelMotionStep
inline constexpr uint32_t kBodyEnded = 10;   // u8: last body motion step's result
inline constexpr uint32_t kParts45Ended = 11; // u8
inline constexpr uint32_t kParts67Ended = 12; // u8
inline constexpr uint32_t kCycles = 13;      // u8: completed attack cycles
inline constexpr uint32_t kLeaving = 14;     // u8: cores no longer filed
inline constexpr uint32_t kFireLevel = 15;   // u8: 0 to 4, indexes the interval table
inline constexpr uint32_t kSoundSlot = 16;   // u8: effect handle, 255 none
inline constexpr uint32_t kSoundNumber = 18; // u16: 261 or 262
// Parts 4 and 5 (k = 0, 1) and parts 6 and 7 keep their falls in two blocks
// of one layout; each field is the first of a pair.
inline constexpr uint32_t kFall45 = 20;           // u8 state, then part 5's
inline constexpr uint32_t kFallTimer45 = 22;      // u16 each
inline constexpr uint32_t kFallOffset45 = 28;     // 3 f32 each
inline constexpr uint32_t kFallVelocity45 = 52;   // 3 f32 each
inline constexpr uint32_t kFallAngles45 = 76;     // 3 s32 each (X, Y, Z)
inline constexpr uint32_t kSmallPoint45 = 100;    // 3 f32 each: the random point on the part
inline constexpr uint32_t kBurstPoint45 = 124;    // 3 f32 each: the anchor point
inline constexpr uint32_t kFall67 = 148;
inline constexpr uint32_t kFallTimer67 = 150;
inline constexpr uint32_t kFallOffset67 = 156;
inline constexpr uint32_t kFallVelocity67 = 180;
inline constexpr uint32_t kFallAngles67 = 204;
inline constexpr uint32_t kSmallPoint67 = 228;
inline constexpr uint32_t kBurstPoint67 = 252;
inline constexpr uint32_t kTimerStart = 276;  // u8: the boss timer's start flag
inline constexpr uint32_t kFightOver = 277;   // u8: the boss timer's end flag
inline constexpr uint32_t kShotCount = 278;   // u8: aimed shots fired
inline constexpr uint32_t kShotFrames = 280;  // u16: frames since the last aimed shot
inline constexpr uint32_t kFrames = 282;      // u16: frames in the current state
inline constexpr uint32_t kWaitLength = 284;  // u16: state 5's wait
inline constexpr uint32_t kPosition = 288;    // 3 f32; also the sound position
inline constexpr uint32_t kAngles = 300;      // 3 s32: X, Y, Z
inline constexpr uint32_t kCleared312 = 312;  // f32: cleared, unused
inline constexpr uint32_t kLeaveSpeed = 316;  // f32
inline constexpr uint32_t kCleared320 = 320;  // f32: cleared, unused
inline constexpr uint32_t kBodyFrame = 324;   // f32
inline constexpr uint32_t kPartFrames = 328;  // 4 f32: parts 4, 5, 6, 7
inline constexpr uint32_t kBodySpeed = 344;   // f32
inline constexpr uint32_t kSpeed45 = 348;     // f32
inline constexpr uint32_t kSpeed67 = 352;     // f32
inline constexpr uint32_t kGlowSize = 356;    // 2 f32: written by the covers
inline constexpr uint32_t kSway = 364;        // f32: amplitude
inline constexpr uint32_t kSwayTarget = 368;  // f32
inline constexpr uint32_t kSwayPhase = 372;   // s32
inline constexpr uint32_t kMovePhase = 376;   // s32: the side-to-side move
inline constexpr uint32_t kRingAngles = 380;  // 2 s32: ring spins of cores A and B
inline constexpr uint32_t kSpinCounters = 388; // 2 u8: next spin source per side
inline constexpr uint32_t kEntryStep = 390;   // u8
inline constexpr uint32_t kEntryPhase = 392;  // s32
inline constexpr uint32_t kRollPhase = 396;   // s32
inline constexpr uint32_t kGlowPhase = 400;   // u16
inline constexpr uint32_t kBodyHit = 404;     // HitRecord, kind 55
inline constexpr uint32_t kCoreHit = 468;     // HitRecords of cores A and B, 64 bytes apart
inline constexpr uint32_t kPartHit = 596;     // HitRecords of parts 4 to 7
inline constexpr uint32_t kBodyTree = 852;    // guest pointer: model 0x40000's node tree
inline constexpr uint32_t kPartTrees = 856;   // 4 guest pointers: parts 4 to 7
inline constexpr uint32_t kBodyMatrix = 872;  // 16 f32
inline constexpr uint32_t kNode0Matrix = 936;
inline constexpr uint32_t kCoreMatrices = 1000; // 2 matrices: cores A and B
inline constexpr uint32_t kPartMatrices = 1128; // 4 matrices: parts 4 to 7
inline constexpr uint32_t kFirePoints = 1384;   // 2 sides of 24 points of 3 f32
inline constexpr uint32_t kFireSide = 288;      // bytes per side
inline constexpr uint32_t kMatrixSize = 64;
inline constexpr uint32_t kHitSize = 64;

// Ch2BossSign: 28 bytes (list 4).
inline constexpr uint32_t kSignSize = 28;
inline constexpr uint32_t kSignPosition = 0; // 3 f32
inline constexpr uint32_t kSignHold = 12;    // u16
inline constexpr uint32_t kSignPhase = 14;   // u8: 0 in, 1 hold, 2 out
inline constexpr uint32_t kSignAlpha = 15;   // u8
inline constexpr uint32_t kSignSide = 16;    // u8
inline constexpr uint32_t kSignSizePair = 20; // 2 f32: width, height

// Ch2BossVolley: 8 bytes (list 4).
inline constexpr uint32_t kVolleySize = 8;
inline constexpr uint32_t kVolleyOwner = 0;   // u32: the boss record
inline constexpr uint32_t kVolleyPhase = 4;   // u8: 0 start, 1 charging, 2 firing
inline constexpr uint32_t kVolleyCounter = 5; // u8
inline constexpr uint32_t kVolleySide = 6;    // u8
inline constexpr uint32_t kVolleyPoint = 7;   // u8: fire point 8 + n

// Ch2BossCover: 104 bytes (list 3).
inline constexpr uint32_t kCoverSize = 104;
inline constexpr uint32_t kCoverOwner = 0;   // u32: the boss record
inline constexpr uint32_t kCoverClip = 4;    // u8: last draw's clip result
inline constexpr uint32_t kCoverLatch = 5;   // u8: hit latch
inline constexpr uint32_t kCoverState = 6;   // u8: 0 waiting, 1 dropping, 2 working, 3 flying off
inline constexpr uint32_t kCoverSide = 7;    // u8
inline constexpr uint32_t kCoverModel = 8;   // u32
inline constexpr uint32_t kCoverX = 12;      // f32
inline constexpr uint32_t kCoverY = 16;      // f32
inline constexpr uint32_t kCoverZ = 20;      // f32: z of the closed cover
inline constexpr uint32_t kCoverOpening = 24; // f32
inline constexpr uint32_t kCoverHit = 28;    // HitRecord
inline constexpr uint32_t kCoverAngleX = 92; // s32
inline constexpr uint32_t kCoverAngleY = 96; // s32
inline constexpr uint32_t kCoverSpeed = 100; // f32: speed of the opening

inline constexpr names::Field kFields[] = {
    {"Ch2Boss", kBroken, 2, "broken"},
    {"Ch2Boss", kExposed, 2, "exposed"},
    {"Ch2Boss", kDestroyed, 2, "destroyed"},
    {"Ch2Boss", kState, 1, "state"},
    {"Ch2Boss", kWaitNext, 1, "waitNext"},
    {"Ch2Boss", kBodyMotion, 1, "bodyMotion"},
    {"Ch2Boss", kBodyMode, 1, "bodyMode"},
    {"Ch2Boss", kBodyEnded, 1, "bodyEnded"},
    {"Ch2Boss", kParts45Ended, 1, "parts45Ended"},
    {"Ch2Boss", kParts67Ended, 1, "parts67Ended"},
    {"Ch2Boss", kCycles, 1, "cycles"},
    {"Ch2Boss", kLeaving, 1, "leaving"},
    {"Ch2Boss", kFireLevel, 1, "fireLevel"},
    {"Ch2Boss", kSoundSlot, 1, "soundSlot"},
    {"Ch2Boss", kSoundNumber, 2, "soundNumber"},
    {"Ch2Boss", kFall45, 2, "fall45"},
    {"Ch2Boss", kFallTimer45, 4, "fallTimer45"},
    {"Ch2Boss", kFallOffset45, 24, "fallOffset45"},
    {"Ch2Boss", kFallVelocity45, 24, "fallVelocity45"},
    {"Ch2Boss", kFallAngles45, 24, "fallAngles45"},
    {"Ch2Boss", kSmallPoint45, 24, "smallPoint45"},
    {"Ch2Boss", kBurstPoint45, 24, "burstPoint45"},
    {"Ch2Boss", kFall67, 2, "fall67"},
    {"Ch2Boss", kFallTimer67, 4, "fallTimer67"},
    {"Ch2Boss", kFallOffset67, 24, "fallOffset67"},
    {"Ch2Boss", kFallVelocity67, 24, "fallVelocity67"},
    {"Ch2Boss", kFallAngles67, 24, "fallAngles67"},
    {"Ch2Boss", kSmallPoint67, 24, "smallPoint67"},
    {"Ch2Boss", kBurstPoint67, 24, "burstPoint67"},
    {"Ch2Boss", kTimerStart, 1, "timerStart"},
    {"Ch2Boss", kFightOver, 1, "fightOver"},
    {"Ch2Boss", kShotCount, 1, "shotCount"},
    {"Ch2Boss", kShotFrames, 2, "shotFrames"},
    {"Ch2Boss", kFrames, 2, "frames"},
    {"Ch2Boss", kWaitLength, 2, "waitLength"},
    {"Ch2Boss", kPosition, 12, "position"},
    {"Ch2Boss", kAngles, 12, "angles"},
    {"Ch2Boss", kCleared312, 4, "cleared312"},
    {"Ch2Boss", kLeaveSpeed, 4, "leaveSpeed"},
    {"Ch2Boss", kCleared320, 4, "cleared320"},
    {"Ch2Boss", kBodyFrame, 4, "bodyFrame"},
    {"Ch2Boss", kPartFrames, 16, "partFrames"},
    {"Ch2Boss", kBodySpeed, 4, "bodySpeed"},
    {"Ch2Boss", kSpeed45, 4, "speed45"},
    {"Ch2Boss", kSpeed67, 4, "speed67"},
    {"Ch2Boss", kGlowSize, 8, "glowSize"},
    {"Ch2Boss", kSway, 4, "sway"},
    {"Ch2Boss", kSwayTarget, 4, "swayTarget"},
    {"Ch2Boss", kSwayPhase, 4, "swayPhase"},
    {"Ch2Boss", kMovePhase, 4, "movePhase"},
    {"Ch2Boss", kRingAngles, 8, "ringAngles"},
    {"Ch2Boss", kSpinCounters, 2, "spinCounters"},
    {"Ch2Boss", kEntryStep, 1, "entryStep"},
    {"Ch2Boss", kEntryPhase, 4, "entryPhase"},
    {"Ch2Boss", kRollPhase, 4, "rollPhase"},
    {"Ch2Boss", kGlowPhase, 2, "glowPhase"},
    {"Ch2Boss", kBodyHit, kHitSize, "bodyHit"},
    {"Ch2Boss", kCoreHit, 2 * kHitSize, "coreHit"},
    {"Ch2Boss", kPartHit, 4 * kHitSize, "partHit"},
    {"Ch2Boss", kBodyTree, 4, "bodyTree"},
    {"Ch2Boss", kPartTrees, 16, "partTrees"},
    {"Ch2Boss", kBodyMatrix, kMatrixSize, "bodyMatrix"},
    {"Ch2Boss", kNode0Matrix, kMatrixSize, "node0Matrix"},
    {"Ch2Boss", kCoreMatrices, 2 * kMatrixSize, "coreMatrices"},
    {"Ch2Boss", kPartMatrices, 4 * kMatrixSize, "partMatrices"},
    {"Ch2Boss", kFirePoints, 2 * kFireSide, "firePoints"},
    {"Ch2BossSign", kSignPosition, 12, "position"},
    {"Ch2BossSign", kSignHold, 2, "hold"},
    {"Ch2BossSign", kSignPhase, 1, "phase"},
    {"Ch2BossSign", kSignAlpha, 1, "alpha"},
    {"Ch2BossSign", kSignSide, 1, "side"},
    {"Ch2BossSign", kSignSizePair, 8, "size"},
    {"Ch2BossVolley", kVolleyOwner, 4, "owner"},
    {"Ch2BossVolley", kVolleyPhase, 1, "phase"},
    {"Ch2BossVolley", kVolleyCounter, 1, "counter"},
    {"Ch2BossVolley", kVolleySide, 1, "side"},
    {"Ch2BossVolley", kVolleyPoint, 1, "point"},
    {"Ch2BossCover", kCoverOwner, 4, "owner"},
    {"Ch2BossCover", kCoverClip, 1, "clip"},
    {"Ch2BossCover", kCoverLatch, 1, "latch"},
    {"Ch2BossCover", kCoverState, 1, "state"},
    {"Ch2BossCover", kCoverSide, 1, "side"},
    {"Ch2BossCover", kCoverModel, 4, "model"},
    {"Ch2BossCover", kCoverX, 4, "x"},
    {"Ch2BossCover", kCoverY, 4, "y"},
    {"Ch2BossCover", kCoverZ, 4, "z"},
    {"Ch2BossCover", kCoverOpening, 4, "opening"},
    {"Ch2BossCover", kCoverHit, kHitSize, "hit"},
    {"Ch2BossCover", kCoverAngleX, 4, "angleX"},
    {"Ch2BossCover", kCoverAngleY, 4, "angleY"},
    {"Ch2BossCover", kCoverSpeed, 4, "speed"},
};

inline constexpr std::array<names::Global, 0> kNames{};

} // namespace game::chapter2::boss
