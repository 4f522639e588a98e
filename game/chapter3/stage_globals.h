// Chapter 3's stage half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter3::stage {

// The chapter's scroll step, which the lanes and backgrounds advance by (the
// chapter's speed value; also "lane speed").
inline constexpr uint32_t kCh3ScrollStep = 0x8C1EA4C4; // float
// The mid-boss's task data, written by the mid-boss and read by the stage's
// waves.
inline constexpr uint32_t kCh3MidBossPointer = 0x8C1EA4C8; // u32

// The chapter's data in the program image.
inline constexpr uint32_t kCh3StageProgram = 0x8C0E1868;
inline constexpr uint32_t kCh3SoundBankList = 0x8C0E1AEC;   // the sound-bank list file's name
inline constexpr uint32_t kCh3GateModels = 0x8C0E1C5C;      // four model numbers
inline constexpr uint32_t kCh3LaserFramePaths = 0x8C0E1DF4; // the four path tables, back to back
inline constexpr uint32_t kCh3LaserFramePathsEnd = 0x8C0E1FA4;

// LaneData, a lane task's 16 bytes.
inline constexpr uint32_t kLaneIndex = 0;   // u8
inline constexpr uint32_t kLaneState = 1;   // u8: 0 not started, 1 running
inline constexpr uint32_t kLaneRepeat = 2;  // u8
inline constexpr uint32_t kLaneA = 4;       // float: distance since the lane started
inline constexpr uint32_t kLaneB = 8;       // float: distance since the last firing
inline constexpr uint32_t kLaneRecord = 12; // u32: the current LaneRecord
// LaneRecord, 76 bytes of a lane table.
inline constexpr uint32_t kLaneRecordSize = 76;
inline constexpr uint32_t kLaneRecordFlags = 0;    // u8: bit 0 counter A, bit 7 last
inline constexpr uint32_t kLaneRecordRepeats = 1;  // u8
inline constexpr uint32_t kLaneRecordDistance = 4; // float
inline constexpr uint32_t kLaneRecordFunction = 8; // u32
inline constexpr uint32_t kLaneRecordBlock = 12;   // 64-byte parameter block

// LaserFrame, the frame task's 220 bytes.
inline constexpr uint32_t kFrameStep = 0;         // u8
inline constexpr uint32_t kFrameCulled = 1;       // u8
inline constexpr uint32_t kFrameSound = 2;        // u8: effect slot, 255 none
inline constexpr uint32_t kFrameCounter = 4;      // u16
inline constexpr uint32_t kFrameBase = 8;         // 3 floats
inline constexpr uint32_t kFramePause = 20;       // u8
inline constexpr uint32_t kFrameEnable = 21;      // 4 u8
inline constexpr uint32_t kFrameClear = 25;       // 4 u8
inline constexpr uint32_t kFrameLaser = 29;       // 4 u8: 1 ready, 0 firing, 128 stop
inline constexpr uint32_t kFrameOrigins = 36;     // 4 x 3 floats
inline constexpr uint32_t kFrameProbes = 84;      // 4 x 3 floats
inline constexpr uint32_t kFrameAngles = 132;     // 4 u32
inline constexpr uint32_t kFramePoints = 148;     // u8
inline constexpr uint32_t kFrameTopSpeed = 152;   // float
inline constexpr uint32_t kFrameSpeed = 156;      // float
inline constexpr uint32_t kFrameDistance = 160;   // float
inline constexpr uint32_t kFramePath = 164;       // u32
inline constexpr uint32_t kFrameBehaviour = 168;  // u32
inline constexpr uint32_t kFramePosition = 172;   // 3 floats
inline constexpr uint32_t kFrameAngleWords = 184; // 3 u32
inline constexpr uint32_t kFrameOutline = 196;    // Polygon
inline constexpr uint32_t kFrameSize = 220;

// GunshipRecord, an Enemy head followed by the gunship's fields.
inline constexpr uint32_t kGunMoveState = 104; // u8
inline constexpr uint32_t kGunPlayMode = 105;  // u8
inline constexpr uint32_t kGunMotion = 106;    // u8
inline constexpr uint32_t kGunFinished = 107;  // u8
inline constexpr uint32_t kGunChargeA = 108;   // u8
inline constexpr uint32_t kGunChargeB = 109;   // u8
inline constexpr uint32_t kGunFiredA = 110;    // u8
inline constexpr uint32_t kGunFiredB = 111;    // u8
inline constexpr uint32_t kGunFrame = 112;     // float
inline constexpr uint32_t kGunAttack = 116;    // u8
inline constexpr uint32_t kGunCounter = 117;   // u8
inline constexpr uint32_t kGunShots = 118;     // u8
inline constexpr uint32_t kGunMuzzles = 120;   // 4 x 3 floats
inline constexpr uint32_t kGunAlphaA = 168;    // u8
inline constexpr uint32_t kGunAlphaB = 169;    // u8
inline constexpr uint32_t kGunSizeA = 172;     // float
inline constexpr uint32_t kGunSizeB = 176;     // float
inline constexpr uint32_t kGunMatrixA = 180;   // 16 floats
inline constexpr uint32_t kGunMatrixB = 244;   // 16 floats
inline constexpr uint32_t kGunMove = 308;      // u32: the movement routine
inline constexpr uint32_t kGunExtra = 312;     // u32
inline constexpr uint32_t kGunHead = 316;

// BlockRow, a row task's 76 bytes.
inline constexpr uint32_t kRowLayout = 0;       // u8
inline constexpr uint32_t kRowKind = 1;         // u8
inline constexpr uint32_t kRowState = 2;        // u8
inline constexpr uint32_t kRowImpact = 3;       // u8
inline constexpr uint32_t kRowStartSound = 4;   // u8
inline constexpr uint32_t kRowMusic = 5;        // u8
inline constexpr uint32_t kRowTrigger = 8;      // float: trigger y, or start phase
inline constexpr uint32_t kRowTarget1 = 12;     // float
inline constexpr uint32_t kRowStep1 = 16;       // float
inline constexpr uint32_t kRowTarget2 = 20;     // float
inline constexpr uint32_t kRowStep2 = 24;       // float
inline constexpr uint32_t kRowWords = 28;       // 3 u32, copied
inline constexpr uint32_t kRowPhase = 40;       // s32
inline constexpr uint32_t kRowPhaseStep = 44;   // s32
inline constexpr uint32_t kRowFromX = 48;       // float
inline constexpr uint32_t kRowToX = 52;         // float
inline constexpr uint32_t kRowPosition = 56;    // 3 floats
inline constexpr uint32_t kRowMotionSpeed = 68; // float
inline constexpr uint32_t kRowMotionFrame = 72; // float
// RowBlock, a block task's 48 bytes.
inline constexpr uint32_t kBlockRow = 0;       // u32
inline constexpr uint32_t kBlockClip = 4;      // u8
inline constexpr uint32_t kBlockOffset = 8;    // float
inline constexpr uint32_t kBlockPosition = 12; // 3 floats
inline constexpr uint32_t kBlockPolygon = 24;  // Polygon

inline constexpr names::Global kNames[] = {
    {kCh3ScrollStep, 4, "ch3ScrollStep"},
    {kCh3MidBossPointer, 4, "ch3MidBossPointer"},
    {kCh3StageProgram, 4, "ch3StageProgram"},
    {kCh3SoundBankList, 4, "ch3SoundBankList"},
    {kCh3GateModels, 16, "ch3GateModels"},
    {kCh3LaserFramePaths, kCh3LaserFramePathsEnd - kCh3LaserFramePaths, "ch3LaserFramePaths"},
};
inline constexpr names::Field kFields[] = {
    {"LaneData", kLaneIndex, 1, "index"},
    {"LaneData", kLaneState, 1, "state"},
    {"LaneData", kLaneRepeat, 1, "repeat"},
    {"LaneData", kLaneA, 4, "counterA"},
    {"LaneData", kLaneB, 4, "counterB"},
    {"LaneData", kLaneRecord, 4, "record"},
    {"LaneRecord", kLaneRecordFlags, 1, "flags"},
    {"LaneRecord", kLaneRecordRepeats, 1, "repeats"},
    {"LaneRecord", kLaneRecordDistance, 4, "distance"},
    {"LaneRecord", kLaneRecordFunction, 4, "function"},
    {"LaneRecord", kLaneRecordBlock, 64, "block"},
    {"LaserFrame", kFrameStep, 1, "step"},
    {"LaserFrame", kFrameCulled, 1, "culled"},
    {"LaserFrame", kFrameSound, 1, "sound"},
    {"LaserFrame", kFrameCounter, 2, "counter"},
    {"LaserFrame", kFrameBase, 12, "base"},
    {"LaserFrame", kFramePause, 1, "pause"},
    {"LaserFrame", kFrameEnable, 4, "enable"},
    {"LaserFrame", kFrameClear, 4, "clear"},
    {"LaserFrame", kFrameLaser, 4, "laser"},
    {"LaserFrame", kFrameOrigins, 48, "origins"},
    {"LaserFrame", kFrameProbes, 48, "probes"},
    {"LaserFrame", kFrameAngles, 16, "angles"},
    {"LaserFrame", kFramePoints, 1, "points"},
    {"LaserFrame", kFrameTopSpeed, 4, "topSpeed"},
    {"LaserFrame", kFrameSpeed, 4, "speed"},
    {"LaserFrame", kFrameDistance, 4, "distance"},
    {"LaserFrame", kFramePath, 4, "path"},
    {"LaserFrame", kFrameBehaviour, 4, "behaviour"},
    {"LaserFrame", kFramePosition, 12, "position"},
    {"LaserFrame", kFrameAngleWords, 12, "angleWords"},
    {"LaserFrame", kFrameOutline, 24, "outline"},
    {"GunshipRecord", kGunMoveState, 1, "moveState"},
    {"GunshipRecord", kGunPlayMode, 1, "playMode"},
    {"GunshipRecord", kGunMotion, 1, "motion"},
    {"GunshipRecord", kGunFinished, 1, "finished"},
    {"GunshipRecord", kGunChargeA, 1, "chargeA"},
    {"GunshipRecord", kGunChargeB, 1, "chargeB"},
    {"GunshipRecord", kGunFiredA, 1, "firedA"},
    {"GunshipRecord", kGunFiredB, 1, "firedB"},
    {"GunshipRecord", kGunFrame, 4, "frame"},
    {"GunshipRecord", kGunAttack, 1, "attack"},
    {"GunshipRecord", kGunCounter, 1, "counter"},
    {"GunshipRecord", kGunShots, 1, "shots"},
    {"GunshipRecord", kGunMuzzles, 48, "muzzles"},
    {"GunshipRecord", kGunAlphaA, 1, "alphaA"},
    {"GunshipRecord", kGunAlphaB, 1, "alphaB"},
    {"GunshipRecord", kGunSizeA, 4, "sizeA"},
    {"GunshipRecord", kGunSizeB, 4, "sizeB"},
    {"GunshipRecord", kGunMatrixA, 64, "matrixA"},
    {"GunshipRecord", kGunMatrixB, 64, "matrixB"},
    {"GunshipRecord", kGunMove, 4, "move"},
    {"GunshipRecord", kGunExtra, 4, "extra"},
    {"BlockRow", kRowLayout, 1, "layout"},
    {"BlockRow", kRowKind, 1, "kind"},
    {"BlockRow", kRowState, 1, "state"},
    {"BlockRow", kRowImpact, 1, "impactSound"},
    {"BlockRow", kRowStartSound, 1, "startSound"},
    {"BlockRow", kRowMusic, 1, "musicVolume"},
    {"BlockRow", kRowTrigger, 4, "trigger"},
    {"BlockRow", kRowTarget1, 4, "target1"},
    {"BlockRow", kRowStep1, 4, "step1"},
    {"BlockRow", kRowTarget2, 4, "target2"},
    {"BlockRow", kRowStep2, 4, "step2"},
    {"BlockRow", kRowWords, 12, "words"},
    {"BlockRow", kRowPhase, 4, "phase"},
    {"BlockRow", kRowPhaseStep, 4, "phaseStep"},
    {"BlockRow", kRowFromX, 4, "fromX"},
    {"BlockRow", kRowToX, 4, "toX"},
    {"BlockRow", kRowPosition, 12, "position"},
    {"BlockRow", kRowMotionSpeed, 4, "motionSpeed"},
    {"BlockRow", kRowMotionFrame, 4, "motionFrame"},
    {"RowBlock", kBlockRow, 4, "row"},
    {"RowBlock", kBlockClip, 1, "clip"},
    {"RowBlock", kBlockOffset, 4, "offset"},
    {"RowBlock", kBlockPosition, 12, "position"},
    {"RowBlock", kBlockPolygon, 24, "polygon"},
};

} // namespace game::chapter3::stage
