// The enemy framework's words in guest memory: the hit record every striking
// or struck object embeds, the per-frame hit lists and their pools, the hit
// sound, and the homing laser's target slots. Other names of each word stand
// in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::enemies {

// game::HitRecord, 64 bytes inside its owner's task data.
inline constexpr uint32_t kHitRecordSize = 64;
inline constexpr uint32_t kHitFlags = 0;
inline constexpr uint32_t kHitKind = 2;
inline constexpr uint32_t kHitBits = 3;
inline constexpr uint32_t kHitAttackSphere = 4;
inline constexpr uint32_t kHitStruckSphere = 5;
inline constexpr uint32_t kHitDamage = 6;
inline constexpr uint32_t kHitPoints = 8;
inline constexpr uint32_t kHitMaxPoints = 10;
inline constexpr uint32_t kHitSlot = 12;
inline constexpr uint32_t kHitAimSlot = 13;
inline constexpr uint32_t kHitShapeA = 16;
inline constexpr uint32_t kHitShapeB = 40;
// game::HitEntry, 8 bytes: a tag byte (bit 7: last of its list) and a value.
inline constexpr uint32_t kHitEntryTag = 0;
inline constexpr uint32_t kHitEntryValue = 4;

// game::HitShape, 24 bytes (shapeA and shapeB of the record).
inline constexpr uint32_t kShapeCount = 0;   // s32
inline constexpr uint32_t kShapeCentre = 4;  // 3 floats
inline constexpr uint32_t kShapeRadius = 16; // float
inline constexpr uint32_t kShapeEntries = 20;
// game::HitFiled, 28 bytes, one per record filed this frame.
inline constexpr uint32_t kFiledSize = 28;
inline constexpr uint32_t kFiledRecord = 0;
inline constexpr uint32_t kFiledPlacedA = 4;
inline constexpr uint32_t kFiledPlacedB = 5;
inline constexpr uint32_t kFiledBoundsA = 8;
inline constexpr uint32_t kFiledSpheresA = 12;
inline constexpr uint32_t kFiledBoundsB = 16;
inline constexpr uint32_t kFiledSpheresB = 20;
inline constexpr uint32_t kFiledNext = 24;

// The five hit lists, each {head, tail} of filed entries: 0 ship bodies, 1
// absorb fields, 2 player shots and lasers, 3 enemies, 4 enemy shots.
inline constexpr uint32_t kHitLists = 0x8C1D1568;
inline constexpr uint32_t kHitListCount = 5;
inline constexpr uint32_t kHitFiledPool = 0x8C1D1590; // 2048 filed entries
inline constexpr uint32_t kHitFiledNext = 0x8C1DF590;
inline constexpr uint32_t kHitSpherePool = 0x8C1DF594; // 2048 placed spheres of 16 bytes
inline constexpr uint32_t kHitSphereNext = 0x8C1E7594;
inline constexpr uint32_t kHitPoolEntries = 2048;
// The hit sound: frames to wait, the pending kind (1 armoured, 2 same
// polarity, 3 opposite), and x, y of the struck sphere.
inline constexpr uint32_t kHitSoundTimer = 0x8C1D1554;
inline constexpr uint32_t kHitSoundKind = 0x8C1D1558;
inline constexpr uint32_t kHitSoundPoint = 0x8C1D155C;
// Target slot of the registered record struck last in a pass, 255 none.
// Image data.
inline constexpr uint32_t kHitGaugeSlot = 0x8C0D139C;
// Image data: 32-bit words per entry kind in the placed-sphere pool, and the
// sound numbers of hit-sound kinds 1 to 3 (u16 each).
inline constexpr uint32_t kHitEntryWords = 0x8C0D13A0;
inline constexpr uint32_t kHitSoundNumbers = 0x8C0D13AC;

// game::TargetSlot, 32 bytes: 200 at targetSlots.
inline constexpr uint32_t kTargetSlots = 0x8C1E7598;
inline constexpr uint32_t kTargetSlotCount = 200;
inline constexpr uint32_t kTargetSlotSize = 32;
inline constexpr uint32_t kSlotState = 0; // 0 free, 1 used, 2 owner ending
inline constexpr uint32_t kSlotInView = 1;
inline constexpr uint32_t kSlotAimTotal = 2; // u16
inline constexpr uint32_t kSlotOwner = 12;
inline constexpr uint32_t kSlotPosition = 16; // 3 floats
inline constexpr uint32_t kSlotRecord = 28;

// game::Polygon, 24 bytes in its owner's data: convex, counter-clockwise.
inline constexpr uint32_t kPolygonFlags = 0; // bit 0: inverted
inline constexpr uint32_t kPolygonCount = 2; // u16 vertexCount
inline constexpr uint32_t kPolygonMinX = 4;
inline constexpr uint32_t kPolygonMinY = 8;
inline constexpr uint32_t kPolygonMaxX = 12;
inline constexpr uint32_t kPolygonMaxY = 16;
inline constexpr uint32_t kPolygonVertices = 20;
// This frame's scenery: up to 128 {x, y, polygon} entries and their count.
inline constexpr uint32_t kSceneryList = 0x8C1E8E98;
inline constexpr uint32_t kSceneryEntrySize = 12;
inline constexpr uint32_t kSceneryCapacity = 128;
inline constexpr uint32_t kSceneryCount = 0x8C1E9498;

// game::ScriptRecord, 76 bytes of guest data.
inline constexpr uint32_t kScriptRecordSize = 76;
inline constexpr uint32_t kRecordFlags = 0; // u16
inline constexpr uint32_t kRecordFireStep = 2;
inline constexpr uint32_t kRecordSkipStep = 3;
inline constexpr uint32_t kRecordValue = 4; // s32
inline constexpr uint32_t kRecordFunction = 8;
inline constexpr uint32_t kRecordParams = 12; // 64 bytes
// game::Script, the runner task's 16 bytes.
inline constexpr uint32_t kScriptCleared = 0;
inline constexpr uint32_t kScriptRecordFrames = 4;
inline constexpr uint32_t kScriptTotalFrames = 8;
inline constexpr uint32_t kScriptRecord = 12;
// The four enemy groups: u8 counts, then four packed arrays of 256 task data
// addresses.
inline constexpr uint32_t kScriptGroups = 0x8C1E94A4;
inline constexpr uint32_t kScriptGroupMembers = 0x8C1E94A8;
inline constexpr uint32_t kScriptGroupCapacity = 256;

// game::Animation, 12 bytes in its owner's data.
inline constexpr uint32_t kAnimTable = 0;
inline constexpr uint32_t kAnimPattern = 4;
inline constexpr uint32_t kAnimEntry = 8;     // u16
inline constexpr uint32_t kAnimCountdown = 10; // u16

// game::Enemy, the 104-byte head of every enemy's task data.
inline constexpr uint32_t kEnemyClipped = 0; // the last model draw's result; also "state"
inline constexpr uint32_t kEnemyPosition = 4;
inline constexpr uint32_t kEnemyVelocity = 16;
inline constexpr uint32_t kEnemyAngle = 28; // 3 x s32
inline constexpr uint32_t kEnemyHit = 40;   // its HitRecord
inline constexpr uint32_t kEnemyHeadSize = 104;
// The generic enemy kinds: the fields after the head. The tree and model 3
// keep their extra bytes from 124, model 4 from 120.
inline constexpr uint32_t kKindWork = 104;  // u8, the behaviour's
inline constexpr uint32_t kKindFrame = 108; // float, the motion frame
inline constexpr uint32_t kTreeFlags = 105; // u8 kindFlags: 1 hidden, 2 unfiled and no glow
inline constexpr uint32_t kTreeSpare = 106; // u8, cleared, not read
inline constexpr uint32_t kTreeNodeTree = 112;
inline constexpr uint32_t kTreeBehaviour = 116;
inline constexpr uint32_t kTreeData = 120;
inline constexpr uint32_t kModel3Flags = 105; // u8 kindFlags: 2 unfiled, 4 small explosion, 8 sound 9
inline constexpr uint32_t kModel3OnDeath = 112;
inline constexpr uint32_t kModel3Behaviour = 116;
inline constexpr uint32_t kModel3Data = 120;
inline constexpr uint32_t kModel4Motion = 105;     // u8
inline constexpr uint32_t kModel4MotionMode = 106; // u8: 1 wrap, 2 backwards
inline constexpr uint32_t kModel4Flags = 107;      // u8 kindFlags: 4 small explosion
inline constexpr uint32_t kModel4Behaviour = 112;
inline constexpr uint32_t kModel4Data = 116;
// Image data: the tree kind's eight death sounds (u16 each).
inline constexpr uint32_t kTreeDeathSounds = 0x8C0D13B4;
// The chunk model drawing that the tree kind's second node draws by.
inline constexpr uint32_t kChunkSimpleDraw = 0x8C01CF3E;

// Image data: the colour of a struck enemy's hit light.
inline constexpr uint32_t kHitLightColour = 0x8C0D143C;

// The last word of the death bullets' code area, which the path that fires
// nothing sets to the spin bullet's entry. Image data.
inline constexpr uint32_t kDeathBulletsWord = 0x8C07BE00;

// The boss hit-point gauge: its task data address (0 none), and its 200-byte
// data: three quads of four 16-byte vertices, then the values it shows.
inline constexpr uint32_t kHpGauge = 0x8C1E94A0;
inline constexpr uint32_t kGaugeBar0 = 0;
inline constexpr uint32_t kGaugeBar1 = 64;
inline constexpr uint32_t kGaugeBar2 = 128;
inline constexpr uint32_t kGaugeHitPoints = 192;    // u16
inline constexpr uint32_t kGaugeMaxHitPoints = 194; // u16
inline constexpr uint32_t kGaugeIdleTimer = 196;    // u16
inline constexpr uint32_t kGaugeState = 198;        // 0 fed, 1 shown, 2 empty
// Image data: the layer colours (entry 0 under the first layer).
inline constexpr uint32_t kGaugeColours = 0x8C0D13FC;

// The boss: its state (255 at stage start, 1 destroyed; read signed) and the
// time bonus count the results pay out.
inline constexpr uint32_t kBossState = 0x8C1EA4AC;
inline constexpr uint32_t kBossTime = 0x8C1E949C; // u16
// The boss-death task's 124-byte data.
inline constexpr uint32_t kDeathOwner = 0;
inline constexpr uint32_t kDeathSourceMatrix = 4; // the boss's drawing matrix
inline constexpr uint32_t kDeathMatrix = 8;       // 16 floats, its copy
inline constexpr uint32_t kDeathGlowScaleA = 72;
inline constexpr uint32_t kDeathGlowScaleB = 76;
inline constexpr uint32_t kDeathState = 80; // 0 start, 1 charge, 2 burst start, 3 burst, 4 wait
inline constexpr uint32_t kDeathGlowAlphaA = 81;
inline constexpr uint32_t kDeathGlowAlphaB = 82;
inline constexpr uint32_t kDeathTimer = 84; // u16
inline constexpr uint32_t kDeathPoint = 88; // 3 floats
inline constexpr uint32_t kDeathChargeRadius = 100;
inline constexpr uint32_t kDeathSize = 104;
inline constexpr uint32_t kDeathRingPhase = 108; // 0 growing, 1 shrinking
inline constexpr uint32_t kDeathFlashScale = 112;
inline constexpr uint32_t kDeathFlashAlpha = 116; // u8
inline constexpr uint32_t kDeathRingScale = 120;

// The boss timer's seconds in both halves, and its 48-byte task data.
inline constexpr uint32_t kBossTimerValue = 0x8C1EA4A8;
inline constexpr uint32_t kTimerOwner = 0;
inline constexpr uint32_t kTimerStartFlag = 4;
inline constexpr uint32_t kTimerStopFlag = 8;
inline constexpr uint32_t kTimerMode = 12; // 0 waiting, 1 counting, 2 finished
inline constexpr uint32_t kTimerFinishTimer = 14; // u16
inline constexpr uint32_t kTimerSeconds = 16;     // u16
inline constexpr uint32_t kTimerFrames = 18;      // u16
inline constexpr uint32_t kTimerScreenPos = 20;   // 2 floats
inline constexpr uint32_t kTimerDepth = 28;
inline constexpr uint32_t kTimerSlideAngle = 32; // s32
inline constexpr uint32_t kTimerText = 36;       // 12 bytes

inline constexpr names::Global kNames[] = {
    {kHitSoundTimer, 1, "hitSoundTimer"},
    {kHitSoundKind, 1, "hitSoundKind"},
    {kHitSoundPoint, 12, "hitSoundPoint"},
    {kHitLists, 40, "hitLists"},
    {kHitFiledPool, 28 * kHitPoolEntries, "hitFiledPool"},
    {kHitFiledNext, 4, "hitFiledNext"},
    {kHitSpherePool, 16 * kHitPoolEntries, "hitSpherePool"},
    {kHitSphereNext, 4, "hitSphereNext"},
    {kTargetSlots, kTargetSlotSize * kTargetSlotCount, "targetSlots"},
    {kSceneryList, kSceneryEntrySize * kSceneryCapacity, "sceneryList"},
    {kSceneryCount, 1, "sceneryCount"},
    {kScriptGroups, 4 + 4 * 4 * kScriptGroupCapacity, "scriptGroups"},
    {kScriptGroupMembers, 4 * 4 * kScriptGroupCapacity, "scriptGroupMembers", "scriptGroups"},
    {kDeathBulletsWord, 4, "deathBulletsWord"},
    {kHpGauge, 4, "hpGauge"},
    {kBossState, 1, "bossState"},
    {kBossTime, 2, "bossTime"},
    {kBossTimerValue, 4, "bossTimerValue"},
    {kHitGaugeSlot, 1, "hitGaugeSlot"},
    {kHitEntryWords, 12, "hitEntryWords"},
    {kHitSoundNumbers, 6, "hitSoundNumbers"},
    {kTreeDeathSounds, 16, "treeDeathSounds"},
};
inline constexpr names::Field kFields[] = {
    {"HitRecord", kHitFlags, 2, "flags"},
    {"HitRecord", kHitKind, 1, "kind"},
    {"HitRecord", kHitBits, 1, "hitBits"},
    {"HitRecord", kHitAttackSphere, 1, "attackSphere"},
    {"HitRecord", kHitStruckSphere, 1, "struckSphere"},
    {"HitRecord", kHitDamage, 2, "damage"},
    {"HitRecord", kHitPoints, 2, "hitPoints"},
    {"HitRecord", kHitMaxPoints, 2, "maxHitPoints"},
    {"HitRecord", kHitSlot, 1, "slot"},
    {"HitRecord", kHitAimSlot, 1, "aimSlot"},
    {"HitRecord", kHitShapeA, 24, "shapeA"},
    {"HitRecord", kHitShapeB, 24, "shapeB"},
    {"HitShape", kShapeCount, 4, "count"},
    {"HitShape", kShapeCentre, 12, "centre"},
    {"HitShape", kShapeRadius, 4, "radius"},
    {"HitShape", kShapeEntries, 4, "entries"},
    {"HitFiled", kFiledRecord, 4, "record"},
    {"HitFiled", kFiledPlacedA, 1, "placedA"},
    {"HitFiled", kFiledPlacedB, 1, "placedB"},
    {"HitFiled", kFiledBoundsA, 4, "boundsA"},
    {"HitFiled", kFiledSpheresA, 4, "spheresA"},
    {"HitFiled", kFiledBoundsB, 4, "boundsB"},
    {"HitFiled", kFiledSpheresB, 4, "spheresB"},
    {"HitFiled", kFiledNext, 4, "next"},
    {"TargetSlot", kSlotState, 1, "state"},
    {"TargetSlot", kSlotInView, 1, "inView"},
    {"TargetSlot", kSlotAimTotal, 2, "aimTotal"},
    {"TargetSlot", kSlotOwner, 4, "owner"},
    {"TargetSlot", kSlotPosition, 12, "position"},
    {"TargetSlot", kSlotRecord, 4, "record"},
    {"Polygon", kPolygonFlags, 2, "flags"},
    {"Polygon", kPolygonCount, 2, "vertexCount"},
    {"Polygon", kPolygonMinX, 4, "minX"},
    {"Polygon", kPolygonMinY, 4, "minY"},
    {"Polygon", kPolygonMaxX, 4, "maxX"},
    {"Polygon", kPolygonMaxY, 4, "maxY"},
    {"Polygon", kPolygonVertices, 4, "vertices"},
    {"ScriptRecord", kRecordFlags, 2, "flags"},
    {"ScriptRecord", kRecordFireStep, 1, "fireStep"},
    {"ScriptRecord", kRecordSkipStep, 1, "skipStep"},
    {"ScriptRecord", kRecordValue, 4, "value"},
    {"ScriptRecord", kRecordFunction, 4, "function"},
    {"ScriptRecord", kRecordParams, 64, "params"},
    {"Script", kScriptRecordFrames, 4, "recordFrames"},
    {"Script", kScriptTotalFrames, 4, "totalFrames"},
    {"Script", kScriptRecord, 4, "record"},
    {"Animation", kAnimTable, 4, "table"},
    {"Animation", kAnimPattern, 4, "pattern"},
    {"Animation", kAnimEntry, 2, "entry"},
    {"Animation", kAnimCountdown, 2, "countdown"},
    {"Enemy", kEnemyClipped, 1, "clipped"},
    {"Enemy", kEnemyPosition, 12, "position"},
    {"Enemy", kEnemyVelocity, 12, "velocity"},
    {"Enemy", kEnemyAngle, 12, "angle"},
    {"Enemy", kEnemyHit, 64, "hit"},
    {"EnemyTree", kKindWork, 1, "work"},
    {"EnemyTree", kTreeFlags, 1, "kindFlags"},
    {"EnemyTree", kKindFrame, 4, "frame"},
    {"EnemyTree", kTreeNodeTree, 4, "nodeTree"},
    {"EnemyTree", kTreeBehaviour, 4, "behaviour"},
    {"EnemyTree", kTreeData, 4, "data"},
    {"EnemyModel3", kKindWork, 1, "work"},
    {"EnemyModel3", kModel3Flags, 1, "kindFlags"},
    {"EnemyModel3", kKindFrame, 4, "frame"},
    {"EnemyModel3", kModel3OnDeath, 4, "onDeath"},
    {"EnemyModel3", kModel3Behaviour, 4, "behaviour"},
    {"EnemyModel3", kModel3Data, 4, "data"},
    {"EnemyModel4", kKindWork, 1, "work"},
    {"EnemyModel4", kModel4Motion, 1, "motion"},
    {"EnemyModel4", kModel4MotionMode, 1, "motionMode"},
    {"EnemyModel4", kModel4Flags, 1, "kindFlags"},
    {"EnemyModel4", kKindFrame, 4, "frame"},
    {"EnemyModel4", kModel4Behaviour, 4, "behaviour"},
    {"EnemyModel4", kModel4Data, 4, "data"},
    {"HpGauge", kGaugeBar0, 64, "bar0"},
    {"HpGauge", kGaugeBar1, 64, "bar1"},
    {"HpGauge", kGaugeBar2, 64, "bar2"},
    {"HpGauge", kGaugeHitPoints, 2, "hitPoints"},
    {"HpGauge", kGaugeMaxHitPoints, 2, "maxHitPoints"},
    {"HpGauge", kGaugeIdleTimer, 2, "idleTimer"},
    {"HpGauge", kGaugeState, 1, "state"},
    {"BossDeath", kDeathOwner, 4, "owner"},
    {"BossDeath", kDeathSourceMatrix, 4, "sourceMatrix"},
    {"BossDeath", kDeathMatrix, 64, "matrix"},
    {"BossDeath", kDeathGlowScaleA, 4, "glowScaleA"},
    {"BossDeath", kDeathGlowScaleB, 4, "glowScaleB"},
    {"BossDeath", kDeathState, 1, "state"},
    {"BossDeath", kDeathGlowAlphaA, 1, "glowAlphaA"},
    {"BossDeath", kDeathGlowAlphaB, 1, "glowAlphaB"},
    {"BossDeath", kDeathTimer, 2, "timer"},
    {"BossDeath", kDeathPoint, 12, "point"},
    {"BossDeath", kDeathChargeRadius, 4, "chargeRadius"},
    {"BossDeath", kDeathSize, 4, "size"},
    {"BossDeath", kDeathRingPhase, 1, "ringPhase"},
    {"BossDeath", kDeathFlashScale, 4, "flashScale"},
    {"BossDeath", kDeathFlashAlpha, 1, "flashAlpha"},
    {"BossDeath", kDeathRingScale, 4, "ringScale"},
    {"BossTimer", kTimerOwner, 4, "owner"},
    {"BossTimer", kTimerStartFlag, 4, "startFlag"},
    {"BossTimer", kTimerStopFlag, 4, "stopFlag"},
    {"BossTimer", kTimerMode, 1, "mode"},
    {"BossTimer", kTimerFinishTimer, 2, "finishTimer"},
    {"BossTimer", kTimerSeconds, 2, "seconds"},
    {"BossTimer", kTimerFrames, 2, "frames"},
    {"BossTimer", kTimerScreenPos, 8, "screenPos"},
    {"BossTimer", kTimerDepth, 4, "depth"},
    {"BossTimer", kTimerSlideAngle, 4, "slideAngle"},
    {"BossTimer", kTimerText, 12, "text"},
    {"HitEntry", kHitEntryTag, 1, "tag"},
    {"HitEntry", kHitEntryValue, 4, "value"},
};

} // namespace game::enemies
