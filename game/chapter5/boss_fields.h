// The chapter 5 boss's work area (17,928 bytes of task data), shared by its
// creation, update, attack phases, drones, drawing and lasers.
#pragma once

#include <cstdint>

namespace game::chapter5::boss {

inline constexpr int32_t kSize = 17928;
inline constexpr uint32_t kState = 0;
inline constexpr uint32_t kStep = 1;
inline constexpr uint32_t kSound = 2;
inline constexpr uint32_t kMercy = 3;
inline constexpr uint32_t kTimerStart = 4;
inline constexpr uint32_t kTimerDone = 5;
inline constexpr uint32_t kMark1 = 6;
inline constexpr uint32_t kGauge1 = 7;
inline constexpr uint32_t kMark2 = 8;
inline constexpr uint32_t kGauge2 = 9;
inline constexpr uint32_t kGauge3 = 10;
inline constexpr uint32_t kPhaseOver = 11;
inline constexpr uint32_t kCounter = 12; // u16
inline constexpr uint32_t kAngle = 16;   // s32
inline constexpr uint32_t kPosition = 20;
inline constexpr uint32_t kRotation = 32; // X, Y, Z
inline constexpr uint32_t kDrift = 44;    // x, y, z change of this frame (phase 2)
inline constexpr uint32_t kArmourBroken = 56;
inline constexpr uint32_t kArmourPoints = 60;
inline constexpr uint32_t kPartPoints = 108;
inline constexpr uint32_t kSway12 = 300;
inline constexpr uint32_t kHomingPart = 304;
inline constexpr uint32_t kHomingCountdown = 306;
inline constexpr uint32_t kStreams = 308; // three {counter, part} pairs
inline constexpr uint32_t kMissileClear = 314;
inline constexpr uint32_t kMissilePending = 315;
inline constexpr uint32_t kSideBroken = 316;
inline constexpr uint32_t kSidePoints = 320;
inline constexpr uint32_t kMissileSide = 344;
inline constexpr uint32_t kMissileCounter = 346; // s16
inline constexpr uint32_t kMissilePeriod = 348;  // s16
inline constexpr uint32_t kCoreTurning = 350;
inline constexpr uint32_t kCoreTurnFrame = 351;
inline constexpr uint32_t kAimedFans = 352;
inline constexpr uint32_t kFanCounter = 354; // u16
inline constexpr uint32_t kFanPeriod = 356;  // u16
inline constexpr uint32_t kCoreAngles = 360; // X, Y, Z (the Z the core's turn)
inline constexpr uint32_t kCoreTurnFrom = 372;
inline constexpr uint32_t kCoreTurnTo = 376;
inline constexpr uint32_t kSway3 = 380;
inline constexpr uint32_t kMuzzle = 384;
inline constexpr uint32_t kAimedStep = 396;
inline constexpr uint32_t kMoveStart = 400;
inline constexpr uint32_t kNodeEnded = 412;
inline constexpr uint32_t kNodeFlags = 413;
inline constexpr uint32_t kNodeMotion = 414;
inline constexpr uint32_t kNodeFrame = 416;
inline constexpr uint32_t kNodeStep = 420;
inline constexpr uint32_t kShapeSwitched = 424;
inline constexpr uint32_t kShapeLoop = 425;
inline constexpr uint32_t kShapeMotion = 426;
inline constexpr uint32_t kShapeEnded = 427;
inline constexpr uint32_t kShapeFrame = 428;
inline constexpr uint32_t kShapeStep = 432;
inline constexpr uint32_t kLaserPoints = 436;
inline constexpr uint32_t kMatrix = 580;
inline constexpr uint32_t kArmour = 644; // four records, 64 apart
inline constexpr uint32_t kShield1 = 900;
inline constexpr uint32_t kSide = 964; // two records, 64 apart
inline constexpr uint32_t kShield2 = 1092;
inline constexpr uint32_t kCore = 1156;
inline constexpr uint32_t kNode1Matrix = 1220;
inline constexpr uint32_t kNode3Matrix = 1284;
inline constexpr uint32_t kNode4Matrix = 1348;
inline constexpr uint32_t kNode20Matrix = 1412;
inline constexpr uint32_t kNode21Matrix = 1476;
inline constexpr uint32_t kTree = 1540;
inline constexpr uint32_t kShapeBuffer = 1544;

// A node record of a model's node tree: 20 bytes, its callback at 4 and its
// Ninja object at 16 (whose model word at 4, cleared, hides the node).
inline constexpr uint32_t kNodeSize = 20;
inline constexpr uint32_t kNodeCallback = 4;
inline constexpr uint32_t kNodeObject = 16;

} // namespace game::chapter5::boss
