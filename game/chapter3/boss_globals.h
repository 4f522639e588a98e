// Chapter 3's boss half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
// The mid-boss's pointer and the chapter's scroll step, which both halves
// use, are the stage half's (stage_globals.h).
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter3::boss {

// Entries handed out by address: task callbacks, destructors and node
// callbacks of this half.
inline constexpr uint32_t kMidBossStart = 0x8C0A70E0;
inline constexpr uint32_t kMidBossCreate = 0x8C0A2984;
inline constexpr uint32_t kMidBossUpdate = 0x8C0A1BF4;
inline constexpr uint32_t kMidBossDraw = 0x8C0A2758;
inline constexpr uint32_t kMidBossDestroy = 0x8C0A296C;
inline constexpr uint32_t kMidBossNodeEmpty = 0x8C0A2734;
inline constexpr uint32_t kMidBossNodeTurn = 0x8C0A2738;
inline constexpr uint32_t kPillarsAt = 0x8C0A3F08;
inline constexpr uint32_t kGateAt = 0x8C0A3AC8;
inline constexpr uint32_t kPodCreate = 0x8C0A2FB8;
inline constexpr uint32_t kPodPlace = 0x8C0A2B14;
inline constexpr uint32_t kPodUpdate = 0x8C0A2D14;
inline constexpr uint32_t kPodDraw = 0x8C0A2BA4;
inline constexpr uint32_t kWavesUpdate = 0x8C0A64A4;
inline constexpr uint32_t kWavesSway = 0x8C0A6418;
inline constexpr uint32_t kCrosser = 0x8C0A718C;
inline constexpr uint32_t kBossCreate = 0x8C0AA6C8;
inline constexpr uint32_t kBossUpdate = 0x8C0A9664;
inline constexpr uint32_t kBossDraw = 0x8C0A94CC;
inline constexpr uint32_t kBossSpinDown = 0x8C0A9614;
inline constexpr uint32_t kSegmentCreate = 0x8C0A9444;
inline constexpr uint32_t kSegmentUpdate = 0x8C0A906C;
inline constexpr uint32_t kSegmentDraw = 0x8C0A8F1C;
inline constexpr uint32_t kSegmentBurst = 0x8C0A8FB8;
inline constexpr uint32_t kShot = 0x8C0AB2CC;
inline constexpr uint32_t kShotUpdate = 0x8C0AB168;
inline constexpr uint32_t kShotDraw = 0x8C0AB094;
inline constexpr uint32_t kArmCreate = 0x8C0AA870;
inline constexpr uint32_t kArmUpdate = 0x8C0AA780;
inline constexpr uint32_t kArmDraw = 0x8C0AA6F8;
inline constexpr uint32_t kBlock = 0x8C0AAB50;
inline constexpr uint32_t kBlockUpdate = 0x8C0AA988;
inline constexpr uint32_t kBlockDraw = 0x8C0AA8D0;
inline constexpr uint32_t kBlockPlace = 0x8C0AA92C;
inline constexpr uint32_t kWalls = 0x8C0AAC98;
inline constexpr uint32_t kWallsUpdate = 0x8C0AABF8;
inline constexpr uint32_t kBg02Create = 0x8C0AB02C;
inline constexpr uint32_t kBg02Update = 0x8C0AAEDC;
inline constexpr uint32_t kBg02Draw = 0x8C0AAE4C;
inline constexpr uint32_t kBg02bUpdate = 0x8C0AAFA4;
inline constexpr uint32_t kBg02bDraw = 0x8C0AAF04;

// The stage half's creators this half calls, by guest address until both
// halves are joined.
inline constexpr uint32_t kCh3Sinker = 0x8C0A1BA8;
inline constexpr uint32_t kCh3DropperCreate = 0x8C0A31AC; // r4, r5, fr4, fr5
inline constexpr uint32_t kCh3Gate = 0x8C0A3A68;
inline constexpr uint32_t kCh3PillarsCreate = 0x8C0A3DA4;
inline constexpr uint32_t kCh3Swinger = 0x8C0A5B40;
inline constexpr uint32_t kCh3BlockRow = 0x8C0A6180;
inline constexpr uint32_t kCh3BlockRowPair = 0x8C0A62C0; // fr4, r4-r7
inline constexpr uint32_t kCh3Splitters = 0x8C0A8E34;
// Stored only: the crosser's movement routine.
inline constexpr uint32_t kCh3CrosserMove = 0x8C0A7150;

// The Ninja simple chunk-model draw, the drawer of the mid-boss's node 3.
inline constexpr uint32_t kNodeSimpleDraw = 0x8C01CF3E;

// The mid-boss's image tables: orbit-speed targets (3 u16 by difficulty), the
// gun point (3 floats), shot intervals (5 bytes by podsAlive), the hit light's
// colour, the halves' shape lists; the pods' orbit-speed raise (3 u16) and
// shape lists; the waves' turn table (5 floats).
inline constexpr uint32_t kOrbitTargets = 0x8C0E1AFC;
inline constexpr uint32_t kGunPoint = 0x8C0E1B04;
inline constexpr uint32_t kShotIntervals = 0x8C0E1B10;
inline constexpr uint32_t kHitLightColour = 0x8C0E1B18;
inline constexpr uint32_t kHalfAShapes = 0x8C0E1B54, kHalfAShapes2 = 0x8C0E1B9C;
inline constexpr uint32_t kHalfBShapes = 0x8C0E1BE4, kHalfBShapes2 = 0x8C0E1C2C;
inline constexpr uint32_t kPodOrbitRaise = 0x8C0E1C44;
inline constexpr uint32_t kPodShapes = 0x8C0E1C4C, kPodShapes2 = 0x8C0E1C54;
inline constexpr uint32_t kTurnTable = 0x8C0E2048;
// The boss's image tables: segment raise D (3 s16), laser spin T (3 s16),
// segment shapes, block vertices (4 pairs), core octagon (8 pairs), ring piece
// (4 pairs), shot shapes and sprite table.
inline constexpr uint32_t kSegmentRaise = 0x8C0E6AD0;
inline constexpr uint32_t kLaserSpinTable = 0x8C0E6AD8;
inline constexpr uint32_t kSegmentShapes = 0x8C0E6AF0;
inline constexpr uint32_t kBlockVertices = 0x8C0E6AF8;
inline constexpr uint32_t kCoreVertices = 0x8C0E6B18;
inline constexpr uint32_t kRingVertices = 0x8C0E6B58;
inline constexpr uint32_t kShotShapes = 0x8C0E6B78;
inline constexpr uint32_t kShotSprites = 0x8C0E6B80;

// game::Ch3MidBoss, 252 bytes.
inline constexpr uint32_t kMidBossSize = 252;
inline constexpr uint32_t kMbState = 0;
inline constexpr uint32_t kMbMoveCoin = 1;
inline constexpr uint32_t kMbMoveMark = 2;
inline constexpr uint32_t kMbMoveCount = 3;
inline constexpr uint32_t kMbPodsAlive = 4;
inline constexpr uint32_t kMbFinished = 5;
inline constexpr uint32_t kMbPillarTimer = 6;
inline constexpr uint32_t kMbPillarCount = 7;
inline constexpr uint32_t kMbDeathStep = 8;
inline constexpr uint32_t kMbDeathTimer = 9;
inline constexpr uint32_t kMbHitADown = 10;
inline constexpr uint32_t kMbHitBDown = 11;
inline constexpr uint32_t kMbBlockHits = 12;
inline constexpr uint32_t kMbStateTimer = 14; // u16
inline constexpr uint32_t kMbArmMode = 16;
inline constexpr uint32_t kMbPodsFiring = 17;
inline constexpr uint32_t kMbArmAngle = 20;
inline constexpr uint32_t kMbOrbitAngle = 24;
inline constexpr uint32_t kMbOrbitSpeed = 28;
inline constexpr uint32_t kMbOrbitRadius = 32;
inline constexpr uint32_t kMbOrbitSpeedTarget = 36;
inline constexpr uint32_t kMbTurnRate = 40;
inline constexpr uint32_t kMbDriftSpeed = 44;
inline constexpr uint32_t kMbFireDelay = 48; // u16
inline constexpr uint32_t kMbShotTimer = 50;
inline constexpr uint32_t kMbShotStep = 51;
inline constexpr uint32_t kMbMoveAngle = 52;
inline constexpr uint32_t kMbMoveFrom = 56;
inline constexpr uint32_t kMbMoveTo = 60;
inline constexpr uint32_t kMbPosition = 64; // x, y, z
inline constexpr uint32_t kMbSpeedX = 76;
inline constexpr uint32_t kMbSpeedY = 80;
inline constexpr uint32_t kMbSpare = 84; // 4 bytes, cleared in state 0
inline constexpr uint32_t kMbMotionLoop = 88;
inline constexpr uint32_t kMbMotionEnded = 89;
inline constexpr uint32_t kMbMotion = 90;
inline constexpr uint32_t kMbMotionFrame = 92;
inline constexpr uint32_t kMbMuzzle = 96;
inline constexpr uint32_t kMbTilt = 108;
inline constexpr uint32_t kMbFacing = 112;
inline constexpr uint32_t kMbWord116 = 116;
inline constexpr uint32_t kMbNodeTree = 120;
inline constexpr uint32_t kMbHitA = 124;
inline constexpr uint32_t kMbHitB = 188;

// game::Ch3MidBossPod, 128 bytes.
inline constexpr uint32_t kPodSize = 128;
inline constexpr uint32_t kPodDrawResult = 0;
inline constexpr uint32_t kPodPosition = 4;
inline constexpr uint32_t kPodDelta = 16;
inline constexpr uint32_t kPodYaw = 32;
inline constexpr uint32_t kPodHit = 40;
inline constexpr uint32_t kPodByte104 = 104;
inline constexpr uint32_t kPodIndex = 105;
inline constexpr uint32_t kPodRingShown = 106;
inline constexpr uint32_t kPodChainTimer = 108; // u16
inline constexpr uint32_t kPodChainA = 112;
inline constexpr uint32_t kPodChainB = 116;
inline constexpr uint32_t kPodModel = 120;
inline constexpr uint32_t kPodMidBoss = 124;

// The mid-boss waves' work area, 44 bytes.
inline constexpr uint32_t kWavesSize = 44;
inline constexpr uint32_t kWvState = 0;
inline constexpr uint32_t kWvSwayX = 4;
inline constexpr uint32_t kWvRowScale = 8;
inline constexpr uint32_t kWvCrossLead = 12;
inline constexpr uint32_t kWvWord16 = 16;
inline constexpr uint32_t kWvSwayDir = 20;
inline constexpr uint32_t kWvSwayDirSaved = 21;
inline constexpr uint32_t kWvStepsSinceTurn = 22;
inline constexpr uint32_t kWvCycle = 23;
inline constexpr uint32_t kWvSinkerSide = 24;
inline constexpr uint32_t kWvCycleFrames = 25;
inline constexpr uint32_t kWvSinkerCount = 26; // u16
inline constexpr uint32_t kWvTicks = 28;
inline constexpr uint32_t kWvPairSpacing = 32;
inline constexpr uint32_t kWvScrolled = 36;
inline constexpr uint32_t kWvTimer = 40; // u16

// game::Ch3Boss, 340 bytes.
inline constexpr uint32_t kBossSize = 340;
inline constexpr uint32_t kBsTargetDistance = 0;
inline constexpr uint32_t kBsState = 4;
inline constexpr uint32_t kBsSegmentsLeft = 5;
inline constexpr uint32_t kBsPolarity1Left = 6;
inline constexpr uint32_t kBsPolarity2Left = 7;
inline constexpr uint32_t kBsShellAlpha = 8;
inline constexpr uint32_t kBsFadeLevel = 12;
inline constexpr uint32_t kBsEntrySound = 16;
inline constexpr uint32_t kBsChargeSound = 17;
inline constexpr uint32_t kBsHumSound = 18;
inline constexpr uint32_t kBsLaserSound = 19;
inline constexpr uint32_t kBsAttacking = 20;
inline constexpr uint32_t kBsTimedOut = 21;
inline constexpr uint32_t kBsTimerRunning = 22;
inline constexpr uint32_t kBsTimeUp = 23;
inline constexpr uint32_t kBsCounter = 24; // u16
inline constexpr uint32_t kBsLaserAngle = 28;
inline constexpr uint32_t kBsArmAngle = 32;
inline constexpr uint32_t kBsCoreAngle = 36;
inline constexpr uint32_t kBsLaserSpin = 40;
inline constexpr uint32_t kBsArmSpin = 44;
inline constexpr uint32_t kBsCoreSpin = 48;
inline constexpr uint32_t kBsBroken = 52;
inline constexpr uint32_t kBsDeathStep = 53;
inline constexpr uint32_t kBsLaserSpinUp = 54;
inline constexpr uint32_t kBsArmSpinUp = 55;
inline constexpr uint32_t kBsCoreSpinUp = 56;
inline constexpr uint32_t kBsLaserSpinMax = 58; // u16
inline constexpr uint32_t kBsArmSpinMax = 60;   // u16
inline constexpr uint32_t kBsCoreSpinMax = 62;  // u16
inline constexpr uint32_t kBsShotTurn = 64;
inline constexpr uint32_t kBsShotSpeed = 68;
inline constexpr uint32_t kBsTiltX = 72;
inline constexpr uint32_t kBsTurnY = 76;
inline constexpr uint32_t kBsRollZ = 80;
inline constexpr uint32_t kBsPosition = 84;
inline constexpr uint32_t kBsEntryAngle = 96;
inline constexpr uint32_t kBsHome = 100;
inline constexpr uint32_t kBsHomeTurn = 124;
inline constexpr uint32_t kBsVelocity = 132;
inline constexpr uint32_t kBsBodyMatrix = 144;
inline constexpr uint32_t kBsCoreMatrix = 208;
inline constexpr uint32_t kBsLaserState = 272;
inline constexpr uint32_t kBsLaserTimer = 274;   // u16
inline constexpr uint32_t kBsLaserAngles = 276;  // 4 words
inline constexpr uint32_t kBsLaserOrigins = 292; // 4 points

// game::Ch3BossSegment, 104 bytes.
inline constexpr uint32_t kSegmentSize = 104;
inline constexpr uint32_t kSgBoss = 0;
inline constexpr uint32_t kSgState = 4;
inline constexpr uint32_t kSgShotDown = 5;
inline constexpr uint32_t kSgBreakDelay = 6;
inline constexpr uint32_t kSgShotIndex = 7;
inline constexpr uint32_t kSgShotTimer = 8; // u16
inline constexpr uint32_t kSgRingAngle = 12;
inline constexpr uint32_t kSgEdgeA = 16;
inline constexpr uint32_t kSgEdgeB = 28;
inline constexpr uint32_t kSgHit = 40;

// The boss's shot: a sprite bullet (game::Bullet, 116 bytes) and two words of
// its own, 124 bytes.
inline constexpr uint32_t kShotSize = 124;
inline constexpr uint32_t kShTravelled = 116;
inline constexpr uint32_t kShSpeed = 120;

// The boss's arm, 96 bytes.
inline constexpr uint32_t kArmSize = 96;
inline constexpr uint32_t kAmBoss = 0;
inline constexpr uint32_t kAmState = 4;
inline constexpr uint32_t kAmKind = 5;
inline constexpr uint32_t kAmAngleOffset = 8;
inline constexpr uint32_t kAmAngle = 12;
inline constexpr uint32_t kAmMatrix = 16;
inline constexpr uint32_t kAmBlock1 = 80;
inline constexpr uint32_t kAmBlock2 = 84;
inline constexpr uint32_t kAmWord88 = 88;
inline constexpr uint32_t kAmWord92 = 92;

// An arm's block, 108 bytes.
inline constexpr uint32_t kBlockSize = 108;
inline constexpr uint32_t kBkArm = 0;
inline constexpr uint32_t kBkState = 4;
inline constexpr uint32_t kBkPhase = 8;
inline constexpr uint32_t kBkPhaseStep = 12;
inline constexpr uint32_t kBkStartRadius = 16;
inline constexpr uint32_t kBkHoldRadius = 20;
inline constexpr uint32_t kBkFrame = 24;
inline constexpr uint32_t kBkSwingDepth = 28;
inline constexpr uint32_t kBkRadius = 32;
inline constexpr uint32_t kBkSwingBase = 36;
inline constexpr uint32_t kBkPosition = 40;
inline constexpr uint32_t kBkVertices = 52;
inline constexpr uint32_t kBkPolygon = 84;

// The boss's walls, 876 bytes.
inline constexpr uint32_t kWallsSize = 876;
inline constexpr uint32_t kWlBoss = 0;
inline constexpr uint32_t kWlRingVertices = 4;   // 14 x 32 bytes
inline constexpr uint32_t kWlRingPolygons = 452; // 14 x 24 bytes
inline constexpr uint32_t kWlCoreVertices = 788;
inline constexpr uint32_t kWlCorePolygon = 852;
inline constexpr uint32_t kWallPieces = 14;
inline constexpr uint32_t kWallStep = 4681; // 0x10000 / 14, whole part

// Bg02b's work area, 20 bytes.
inline constexpr uint32_t kBg02bSize = 20;
inline constexpr uint32_t kBgState = 0;
inline constexpr uint32_t kBgFirstSegment = 1;
inline constexpr uint32_t kBgSegmentEnd = 2;
inline constexpr uint32_t kBgOffset = 4;
inline constexpr uint32_t kBgSpeed = 16;

inline constexpr std::array<names::Global, 0> kNames{};
inline constexpr names::Field kFields[] = {
    {"Ch3MidBoss", kMbState, 1, "state"},
    {"Ch3MidBoss", kMbMoveCoin, 1, "moveCoin"},
    {"Ch3MidBoss", kMbMoveMark, 1, "moveMark"},
    {"Ch3MidBoss", kMbMoveCount, 1, "moveCount"},
    {"Ch3MidBoss", kMbPodsAlive, 1, "podsAlive"},
    {"Ch3MidBoss", kMbFinished, 1, "finished"},
    {"Ch3MidBoss", kMbPillarTimer, 1, "pillarTimer"},
    {"Ch3MidBoss", kMbPillarCount, 1, "pillarCount"},
    {"Ch3MidBoss", kMbDeathStep, 1, "deathStep"},
    {"Ch3MidBoss", kMbDeathTimer, 1, "deathTimer"},
    {"Ch3MidBoss", kMbHitADown, 1, "hitADown"},
    {"Ch3MidBoss", kMbHitBDown, 1, "hitBDown"},
    {"Ch3MidBoss", kMbBlockHits, 1, "blockHits"},
    {"Ch3MidBoss", kMbStateTimer, 2, "stateTimer"},
    {"Ch3MidBoss", kMbArmMode, 1, "armMode"},
    {"Ch3MidBoss", kMbPodsFiring, 1, "podsFiring"},
    {"Ch3MidBoss", kMbArmAngle, 4, "armAngle"},
    {"Ch3MidBoss", kMbOrbitAngle, 4, "orbitAngle"},
    {"Ch3MidBoss", kMbOrbitSpeed, 4, "orbitSpeed"},
    {"Ch3MidBoss", kMbOrbitRadius, 4, "orbitRadius"},
    {"Ch3MidBoss", kMbOrbitSpeedTarget, 4, "orbitSpeedTarget"},
    {"Ch3MidBoss", kMbTurnRate, 4, "turnRate"},
    {"Ch3MidBoss", kMbDriftSpeed, 4, "driftSpeed"},
    {"Ch3MidBoss", kMbFireDelay, 2, "fireDelay"},
    {"Ch3MidBoss", kMbShotTimer, 1, "shotTimer"},
    {"Ch3MidBoss", kMbShotStep, 1, "shotStep"},
    {"Ch3MidBoss", kMbMoveAngle, 4, "moveAngle"},
    {"Ch3MidBoss", kMbMoveFrom, 4, "moveFrom"},
    {"Ch3MidBoss", kMbMoveTo, 4, "moveTo"},
    {"Ch3MidBoss", kMbPosition, 12, "position"},
    {"Ch3MidBoss", kMbSpeedX, 4, "speedX"},
    {"Ch3MidBoss", kMbSpeedY, 4, "speedY"},
    {"Ch3MidBoss", kMbMotionLoop, 1, "motionLoop"},
    {"Ch3MidBoss", kMbMotionEnded, 1, "motionEnded"},
    {"Ch3MidBoss", kMbMotion, 1, "motion"},
    {"Ch3MidBoss", kMbMotionFrame, 4, "motionFrame"},
    {"Ch3MidBoss", kMbMuzzle, 12, "muzzle"},
    {"Ch3MidBoss", kMbTilt, 4, "tilt"},
    {"Ch3MidBoss", kMbFacing, 4, "facing"},
    {"Ch3MidBoss", kMbNodeTree, 4, "nodeTree"},
    {"Ch3MidBoss", kMbHitA, 64, "hitA"},
    {"Ch3MidBoss", kMbHitB, 64, "hitB"},
    {"Ch3MidBossPod", kPodDrawResult, 1, "drawResult"},
    {"Ch3MidBossPod", kPodPosition, 12, "position"},
    {"Ch3MidBossPod", kPodDelta, 12, "delta"},
    {"Ch3MidBossPod", kPodYaw, 4, "yaw"},
    {"Ch3MidBossPod", kPodHit, 64, "hit"},
    {"Ch3MidBossPod", kPodIndex, 1, "index"},
    {"Ch3MidBossPod", kPodRingShown, 1, "ringShown"},
    {"Ch3MidBossPod", kPodChainTimer, 2, "chainTimer"},
    {"Ch3MidBossPod", kPodChainA, 4, "chainA"},
    {"Ch3MidBossPod", kPodChainB, 4, "chainB"},
    {"Ch3MidBossPod", kPodModel, 4, "model"},
    {"Ch3MidBossPod", kPodMidBoss, 4, "midBoss"},
    {"Ch3MidBossWaves", kWvState, 1, "state"},
    {"Ch3MidBossWaves", kWvSwayX, 4, "swayX"},
    {"Ch3MidBossWaves", kWvRowScale, 4, "rowScale"},
    {"Ch3MidBossWaves", kWvCrossLead, 4, "crossLead"},
    {"Ch3MidBossWaves", kWvSwayDir, 1, "swayDir"},
    {"Ch3MidBossWaves", kWvSwayDirSaved, 1, "swayDirSaved"},
    {"Ch3MidBossWaves", kWvStepsSinceTurn, 1, "stepsSinceTurn"},
    {"Ch3MidBossWaves", kWvCycle, 1, "cycle"},
    {"Ch3MidBossWaves", kWvSinkerSide, 1, "sinkerSide"},
    {"Ch3MidBossWaves", kWvCycleFrames, 1, "cycleFrames"},
    {"Ch3MidBossWaves", kWvSinkerCount, 2, "sinkerCount"},
    {"Ch3MidBossWaves", kWvTicks, 1, "ticks"},
    {"Ch3MidBossWaves", kWvPairSpacing, 4, "pairSpacing"},
    {"Ch3MidBossWaves", kWvScrolled, 4, "scrolled"},
    {"Ch3MidBossWaves", kWvTimer, 2, "timer"},
    {"Ch3Boss", kBsTargetDistance, 4, "targetDistance"},
    {"Ch3Boss", kBsState, 1, "state"},
    {"Ch3Boss", kBsSegmentsLeft, 1, "segmentsLeft"},
    {"Ch3Boss", kBsPolarity1Left, 1, "polarity1Left"},
    {"Ch3Boss", kBsPolarity2Left, 1, "polarity2Left"},
    {"Ch3Boss", kBsShellAlpha, 4, "shellAlpha"},
    {"Ch3Boss", kBsFadeLevel, 4, "fadeLevel"},
    {"Ch3Boss", kBsEntrySound, 1, "entrySound"},
    {"Ch3Boss", kBsChargeSound, 1, "chargeSound"},
    {"Ch3Boss", kBsHumSound, 1, "humSound"},
    {"Ch3Boss", kBsLaserSound, 1, "laserSound"},
    {"Ch3Boss", kBsAttacking, 1, "attacking"},
    {"Ch3Boss", kBsTimedOut, 1, "timedOut"},
    {"Ch3Boss", kBsTimerRunning, 1, "timerRunning"},
    {"Ch3Boss", kBsTimeUp, 1, "timeUp"},
    {"Ch3Boss", kBsCounter, 2, "counter"},
    {"Ch3Boss", kBsLaserAngle, 4, "laserAngle"},
    {"Ch3Boss", kBsArmAngle, 4, "armAngle"},
    {"Ch3Boss", kBsCoreAngle, 4, "coreAngle"},
    {"Ch3Boss", kBsLaserSpin, 4, "laserSpin"},
    {"Ch3Boss", kBsArmSpin, 4, "armSpin"},
    {"Ch3Boss", kBsCoreSpin, 4, "coreSpin"},
    {"Ch3Boss", kBsBroken, 1, "broken"},
    {"Ch3Boss", kBsDeathStep, 1, "deathStep"},
    {"Ch3Boss", kBsLaserSpinUp, 1, "laserSpinUp"},
    {"Ch3Boss", kBsArmSpinUp, 1, "armSpinUp"},
    {"Ch3Boss", kBsCoreSpinUp, 1, "coreSpinUp"},
    {"Ch3Boss", kBsLaserSpinMax, 2, "laserSpinMax"},
    {"Ch3Boss", kBsArmSpinMax, 2, "armSpinMax"},
    {"Ch3Boss", kBsCoreSpinMax, 2, "coreSpinMax"},
    {"Ch3Boss", kBsShotTurn, 4, "shotTurn"},
    {"Ch3Boss", kBsShotSpeed, 4, "shotSpeed"},
    {"Ch3Boss", kBsTiltX, 4, "tiltX"},
    {"Ch3Boss", kBsTurnY, 4, "turnY"},
    {"Ch3Boss", kBsRollZ, 4, "rollZ"},
    {"Ch3Boss", kBsPosition, 12, "position"},
    {"Ch3Boss", kBsEntryAngle, 4, "entryAngle"},
    {"Ch3Boss", kBsHome, 12, "home"},
    {"Ch3Boss", kBsHomeTurn, 4, "homeTurn"},
    {"Ch3Boss", kBsVelocity, 12, "velocity"},
    {"Ch3Boss", kBsBodyMatrix, 64, "bodyMatrix"},
    {"Ch3Boss", kBsCoreMatrix, 64, "coreMatrix"},
    {"Ch3Boss", kBsLaserState, 1, "laserState"},
    {"Ch3Boss", kBsLaserTimer, 2, "laserTimer"},
    {"Ch3Boss", kBsLaserAngles, 16, "laserAngles"},
    {"Ch3Boss", kBsLaserOrigins, 48, "laserOrigins"},
    {"Ch3BossSegment", kSgBoss, 4, "boss"},
    {"Ch3BossSegment", kSgState, 1, "state"},
    {"Ch3BossSegment", kSgShotDown, 1, "shotDown"},
    {"Ch3BossSegment", kSgBreakDelay, 1, "breakDelay"},
    {"Ch3BossSegment", kSgShotIndex, 1, "shotIndex"},
    {"Ch3BossSegment", kSgShotTimer, 2, "shotTimer"},
    {"Ch3BossSegment", kSgRingAngle, 4, "ringAngle"},
    {"Ch3BossSegment", kSgEdgeA, 12, "edgeA"},
    {"Ch3BossSegment", kSgEdgeB, 12, "edgeB"},
    {"Ch3BossSegment", kSgHit, 64, "hit"},
    {"Ch3BossShot", kShTravelled, 4, "travelled"},
    {"Ch3BossShot", kShSpeed, 4, "speed"},
    {"Ch3BossArm", kAmBoss, 4, "boss"},
    {"Ch3BossArm", kAmState, 1, "state"},
    {"Ch3BossArm", kAmKind, 1, "kind"},
    {"Ch3BossArm", kAmAngleOffset, 4, "angleOffset"},
    {"Ch3BossArm", kAmAngle, 4, "angle"},
    {"Ch3BossArm", kAmMatrix, 64, "matrix"},
    {"Ch3BossArm", kAmBlock1, 4, "block1"},
    {"Ch3BossArm", kAmBlock2, 4, "block2"},
    {"Ch3BossArmBlock", kBkArm, 4, "arm"},
    {"Ch3BossArmBlock", kBkState, 1, "state"},
    {"Ch3BossArmBlock", kBkPhase, 4, "phase"},
    {"Ch3BossArmBlock", kBkPhaseStep, 4, "phaseStep"},
    {"Ch3BossArmBlock", kBkStartRadius, 4, "startRadius"},
    {"Ch3BossArmBlock", kBkHoldRadius, 4, "holdRadius"},
    {"Ch3BossArmBlock", kBkFrame, 4, "frame"},
    {"Ch3BossArmBlock", kBkSwingDepth, 4, "swingDepth"},
    {"Ch3BossArmBlock", kBkRadius, 4, "radius"},
    {"Ch3BossArmBlock", kBkSwingBase, 4, "swingBase"},
    {"Ch3BossArmBlock", kBkPosition, 12, "position"},
    {"Ch3BossArmBlock", kBkVertices, 32, "vertices"},
    {"Ch3BossArmBlock", kBkPolygon, 24, "polygon"},
    {"Ch3BossWalls", kWlBoss, 4, "boss"},
    {"Ch3BossWalls", kWlRingVertices, 448, "ringVertices"},
    {"Ch3BossWalls", kWlRingPolygons, 336, "ringPolygons"},
    {"Ch3BossWalls", kWlCoreVertices, 64, "coreVertices"},
    {"Ch3BossWalls", kWlCorePolygon, 24, "corePolygon"},
    {"Ch3Bg02b", kBgState, 1, "state"},
    {"Ch3Bg02b", kBgFirstSegment, 1, "firstSegment"},
    {"Ch3Bg02b", kBgSegmentEnd, 1, "segmentEnd"},
    {"Ch3Bg02b", kBgOffset, 12, "offset"},
    {"Ch3Bg02b", kBgSpeed, 4, "speed"},
};

} // namespace game::chapter3::boss
