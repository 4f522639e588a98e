// Chapter 1's stage half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter1::stage {

// The chapter's data in the program image (contents from the disc).
inline constexpr uint32_t kCh1StageProgram = 0x8C0D4234; // the stage program
inline constexpr uint32_t kCh1DemoInput = 0x8C0D46D0;    // recorded demo input
inline constexpr uint32_t kCh1BankNames = 0x8C0D482C;    // eight bank file names, to 0x8C0D4876
inline constexpr uint32_t kCh1BankNamesSize = 0x4B;
inline constexpr uint32_t kCh1SoundList = 0x8C0D4877;       // the sound-bank list file name
inline constexpr uint32_t kCh1Enemy02Muzzle = 0x8C0D4884;   // three floats
inline constexpr uint32_t kCh1Enemy02Flash = 0x8C0D4890;    // the flash's scale pair
inline constexpr uint32_t kCh1Enemy02Shapes = 0x8C0D4898;   // hit-shape lists A, B
inline constexpr uint32_t kCh1Enemy02Inits = 0x8C0D48A8;    // three set-up functions
inline constexpr uint32_t kCh1Enemy02Moves = 0x8C0D48B4;    // three movement functions
inline constexpr uint32_t kCh1GlowPoints = 0x8C0D48C0;      // two points
inline constexpr uint32_t kCh1Enemy03Pairs = 0x8C0D48D8;    // two parameter blocks
inline constexpr uint32_t kCh1Enemy03Emitters = 0x8C0D4958; // 19 rows of 16 bytes
inline constexpr uint32_t kCh1Enemy03Emitter1 = 0x8C0D4A88; // attack kind 1's point
inline constexpr uint32_t kCh1Enemy03Shapes = 0x8C0D4A94;
inline constexpr uint32_t kCh1Enemy03Inits = 0x8C0D4AA4; // set-ups by attack kind
inline constexpr uint32_t kCh1TurretMuzzle = 0x8C0D4AAC;
inline constexpr uint32_t kCh1TurretRowsLate = 0x8C0D4AC8; // 12 placement rows
inline constexpr uint32_t kCh1TurretRowsPair = 0x8C0D4B88; // 8 placement rows
inline constexpr uint32_t kCh1Enemy04ShapeA = 0x8C0D4C78;
inline constexpr uint32_t kCh1Enemy04ShapeB = 0x8C0D4D20;
inline constexpr uint32_t kCh1SwayTemplate = 0x8C0D4D58; // a 64-byte parameter block
inline constexpr uint32_t kCh1Script1 = 0x8C0D4D98;      // the first records of scripts 1 to 5
inline constexpr uint32_t kCh1Script2 = 0x8C0D6214;
inline constexpr uint32_t kCh1Script3 = 0x8C0D7FC4;
inline constexpr uint32_t kCh1Script4 = 0x8C0D8990;
inline constexpr uint32_t kCh1Script5 = 0x8C0D98B4;
inline constexpr uint32_t kCh1BankTables = 0x8C0DA7C4; // bank tables, to 0x8C0DABC7
inline constexpr uint32_t kCh1BankTablesSize = 0x404;
// The turret creation's hit-record initialiser (a code word) and its lists.
inline constexpr uint32_t kCh1TurretHitInit = 0x8C08D320;

inline constexpr names::Global kNames[] = {
    {kCh1StageProgram, 4, "ch1StageProgram"},
    {kCh1DemoInput, 4, "ch1DemoInput"},
    {kCh1BankNames, kCh1BankNamesSize, "ch1BankNames"},
    {kCh1SoundList, 1, "ch1SoundList"},
    {kCh1Enemy02Muzzle, 12, "ch1Enemy02Muzzle"},
    {kCh1Enemy02Flash, 8, "ch1Enemy02Flash"},
    {kCh1Enemy02Shapes, 16, "ch1Enemy02Shapes"},
    {kCh1Enemy02Inits, 12, "ch1Enemy02Inits"},
    {kCh1Enemy02Moves, 12, "ch1Enemy02Moves"},
    {kCh1GlowPoints, 24, "ch1GlowPoints"},
    {kCh1Enemy03Pairs, 128, "ch1Enemy03Pairs"},
    {kCh1Enemy03Emitters, 19 * 16, "ch1Enemy03Emitters"},
    {kCh1Enemy03Emitter1, 12, "ch1Enemy03Emitter1"},
    {kCh1Enemy03Shapes, 16, "ch1Enemy03Shapes"},
    {kCh1Enemy03Inits, 8, "ch1Enemy03Inits"},
    {kCh1TurretMuzzle, 12, "ch1TurretMuzzle"},
    {kCh1TurretRowsLate, 12 * 16, "ch1TurretRowsLate"},
    {kCh1TurretRowsPair, 8 * 16, "ch1TurretRowsPair"},
    {kCh1Enemy04ShapeA, 4, "ch1Enemy04ShapeA"},
    {kCh1Enemy04ShapeB, 4, "ch1Enemy04ShapeB"},
    {kCh1SwayTemplate, 64, "ch1SwayTemplate"},
    {kCh1Script1, 76, "ch1Script1"},
    {kCh1Script2, 76, "ch1Script2"},
    {kCh1Script3, 76, "ch1Script3"},
    {kCh1Script4, 76, "ch1Script4"},
    {kCh1Script5, 76, "ch1Script5"},
    {kCh1BankTables, kCh1BankTablesSize, "ch1BankTables"},
    {kCh1TurretHitInit, 4, "ch1TurretHitInit"},
};

// Enemy 02's task data from byte 104 (bytes 0 to 103 are an Enemy's head).
inline constexpr uint32_t kE2Flash = 104;     // u8: a movement fired; the flash follows
inline constexpr uint32_t kE2PlayFlags = 105; // u8: motion step flags (bit 0 loop, bit 1 back)
inline constexpr uint32_t kE2State = 106;     // u8: movement 1's state
inline constexpr uint32_t kE2Motion = 107;    // u8
inline constexpr uint32_t kE2Frame = 108;     // f32
inline constexpr uint32_t kE2Step = 112;      // f32: motion step per update
inline constexpr uint32_t kE2Origin = 116;    // 3 f32: bullet origin
inline constexpr uint32_t kE2Muzzle = 128;    // 3 f32: muzzle point
inline constexpr uint32_t kE2Move = 140;      // u32: movement function
inline constexpr uint32_t kE2Data = 144;      // u32: movement data (record + 148)
inline constexpr uint32_t kE2Head = 148;
// Enemy 02's movement data.
inline constexpr uint32_t kE2mDone = 0;   // u8: movement 1's opening motion ended
inline constexpr uint32_t kE2mTimer = 2;  // u16
inline constexpr uint32_t kE2mPhase = 4;  // u32: movement 2
inline constexpr uint32_t kE2mBytes = 8;  // u32: address of parameter byte 56
inline constexpr uint32_t kE2mWords = 12; // u32: address of parameter word 24
inline constexpr uint32_t kE2mAccel = 16; // f32: movement 0

// Enemy 03's task data from byte 104.
inline constexpr uint32_t kE3Attack = 104;     // u8: 0 or 1
inline constexpr uint32_t kE3State = 105;      // u8
inline constexpr uint32_t kE3Cycles = 106;     // u8
inline constexpr uint32_t kE3LaserStop = 107;  // u8: 128 ends the beam
inline constexpr uint32_t kE3Life = 108;       // u8
inline constexpr uint32_t kE3Charge = 109;     // u8: effect slot, 255 none
inline constexpr uint32_t kE3LaserSound = 110; // u8: sequence slot, 255 none
inline constexpr uint32_t kE3Timer = 112;      // u32
inline constexpr uint32_t kE3Phase = 116;      // s32
inline constexpr uint32_t kE3Turn = 120;       // s32
inline constexpr uint32_t kE3PhaseStep = 124;  // s32
inline constexpr uint32_t kE3Params = 128;     // 64 bytes: the parameter copy
inline constexpr uint32_t kE3ParamsAt = 192;   // u32: record + 128
inline constexpr uint32_t kE3Frame = 196;      // f32
inline constexpr uint32_t kE3Points = 200;     // 19 points of 12 bytes
inline constexpr uint32_t kE3LeaveSpeed = 428; // f32
inline constexpr uint32_t kE3GlowScale = 432;  // f32
inline constexpr uint32_t kE3GlowAngle = 436;  // s32
inline constexpr uint32_t kE3Behaviour = 440;  // u32
inline constexpr uint32_t kE3Ring = 444;       // u32: the ring's data, 0 none
inline constexpr uint32_t kE3Watch = 448;      // u32: the pair watch's data, 0 none
inline constexpr uint32_t kE3Tree = 452;       // u32: node tree
inline constexpr uint32_t kE3Size = 456;

// The ring's task data.
inline constexpr uint32_t kRingState = 0;   // u8
inline constexpr uint32_t kRingFreed = 1;   // u8: its enemy 03 was destroyed
inline constexpr uint32_t kRingCount = 2;   // u16
inline constexpr uint32_t kRingPhase = 4;   // s32
inline constexpr uint32_t kRingCentre = 8;  // 3 f32
inline constexpr uint32_t kRingRadius = 20; // f32
inline constexpr uint32_t kRingGrowth = 24; // f32
inline constexpr uint32_t kRingTurn = 28;   // s32
inline constexpr uint32_t kRingSpin = 32;   // s32
inline constexpr uint32_t kRingStart = 36;  // 3 f32
inline constexpr uint32_t kRingTarget = 48; // 3 f32
inline constexpr uint32_t kRingLeave = 60;  // f32

// Enemy 04's task data.
inline constexpr uint32_t kE4Clipped = 0;     // u8
inline constexpr uint32_t kE4Turrets = 1;     // u8
inline constexpr uint32_t kE4State = 2;       // u8
inline constexpr uint32_t kE4Hittable = 4;    // u8
inline constexpr uint32_t kE4FireSound = 5;   // u8
inline constexpr uint32_t kE4Side = 6;        // u8: polarity selector
inline constexpr uint32_t kE4Late = 7;        // u8: variant
inline constexpr uint32_t kE4Pair = 8;        // u32
inline constexpr uint32_t kE4Position = 12;   // 3 f32
inline constexpr uint32_t kE4Velocity = 24;   // 3 f32
inline constexpr uint32_t kE4Angles = 36;     // 3 s32
inline constexpr uint32_t kE4Frame = 48;      // f32
inline constexpr uint32_t kE4Hit = 52;        // HitRecord
inline constexpr uint32_t kE4Counter = 116;   // s32
inline constexpr uint32_t kE4From = 120;      // 3 f32
inline constexpr uint32_t kE4To = 132;        // 3 f32
inline constexpr uint32_t kE4NodeCount = 144; // s32
inline constexpr uint32_t kE4Tree = 160;      // u32
inline constexpr uint32_t kE4Matrix = 164;    // 16 f32
// The enemy 04 pair's task data.
inline constexpr uint32_t kPairFirst = 0;     // u32
inline constexpr uint32_t kPairSecond = 4;    // u32
inline constexpr uint32_t kPairPhase = 8;     // u8
inline constexpr uint32_t kPairLeft = 9;      // u8: enemies still to end
inline constexpr uint32_t kPairWait = 10;     // u16
inline constexpr uint32_t kPairRoute = 12;    // 2 f32: route positions by selector
inline constexpr uint32_t kPairDistance = 20; // f32
inline constexpr uint32_t kPairSpeed = 24;    // f32
// The delay task's data.
inline constexpr uint32_t kDelayPair = 0;     // u32
inline constexpr uint32_t kDelaySide = 4;     // u8 (read as the word's low byte)
inline constexpr uint32_t kDelayDistance = 8; // f32
// A turret's task data.
inline constexpr uint32_t kTurretPlane = 64;  // 3 f32
inline constexpr uint32_t kTurretAngleY = 80; // s32
inline constexpr uint32_t kTurretAngleZ = 84; // s32
inline constexpr uint32_t kTurretCount = 88;  // u8
inline constexpr uint32_t kTurretEnemy = 92;  // u32
inline constexpr uint32_t kTurretOffset = 96; // 3 f32
inline constexpr uint32_t kTurretFire = 108;  // u32

inline constexpr names::Field kFields[] = {
    {"Ch1Enemy02", kE2Flash, 1, "flashRequest"},
    {"Ch1Enemy02", kE2PlayFlags, 1, "playFlags"},
    {"Ch1Enemy02", kE2State, 1, "state"},
    {"Ch1Enemy02", kE2Motion, 1, "motion"},
    {"Ch1Enemy02", kE2Frame, 4, "frame"},
    {"Ch1Enemy02", kE2Step, 4, "step"},
    {"Ch1Enemy02", kE2Origin, 12, "origin"},
    {"Ch1Enemy02", kE2Muzzle, 12, "muzzle"},
    {"Ch1Enemy02", kE2Move, 4, "movement"},
    {"Ch1Enemy02", kE2Data, 4, "data"},
    {"Ch1Enemy02Data", kE2mDone, 1, "done"},
    {"Ch1Enemy02Data", kE2mTimer, 2, "timer"},
    {"Ch1Enemy02Data", kE2mPhase, 4, "phase"},
    {"Ch1Enemy02Data", kE2mBytes, 4, "paramBytes"},
    {"Ch1Enemy02Data", kE2mWords, 4, "paramWords"},
    {"Ch1Enemy02Data", kE2mAccel, 4, "acceleration"},
    {"Ch1Enemy03", kE3Attack, 1, "attackKind"},
    {"Ch1Enemy03", kE3State, 1, "state"},
    {"Ch1Enemy03", kE3Cycles, 1, "cycles"},
    {"Ch1Enemy03", kE3LaserStop, 1, "laserControl"},
    {"Ch1Enemy03", kE3Life, 1, "life"},
    {"Ch1Enemy03", kE3Charge, 1, "chargeSound"},
    {"Ch1Enemy03", kE3LaserSound, 1, "laserSound"},
    {"Ch1Enemy03", kE3Timer, 4, "timer"},
    {"Ch1Enemy03", kE3Phase, 4, "phase"},
    {"Ch1Enemy03", kE3Turn, 4, "turnRate"},
    {"Ch1Enemy03", kE3PhaseStep, 4, "phaseStep"},
    {"Ch1Enemy03", kE3Params, 64, "params"},
    {"Ch1Enemy03", kE3ParamsAt, 4, "paramsAt"},
    {"Ch1Enemy03", kE3Frame, 4, "frame"},
    {"Ch1Enemy03", kE3Points, 19 * 12, "points"},
    {"Ch1Enemy03", kE3LeaveSpeed, 4, "leaveSpeed"},
    {"Ch1Enemy03", kE3GlowScale, 4, "glowScale"},
    {"Ch1Enemy03", kE3GlowAngle, 4, "glowAngle"},
    {"Ch1Enemy03", kE3Behaviour, 4, "behaviour"},
    {"Ch1Enemy03", kE3Ring, 4, "ring"},
    {"Ch1Enemy03", kE3Watch, 4, "watch"},
    {"Ch1Enemy03", kE3Tree, 4, "tree"},
    {"Ch1Ring", kRingState, 1, "state"},
    {"Ch1Ring", kRingFreed, 1, "freed"},
    {"Ch1Ring", kRingCount, 2, "count"},
    {"Ch1Ring", kRingPhase, 4, "phase"},
    {"Ch1Ring", kRingCentre, 12, "centre"},
    {"Ch1Ring", kRingRadius, 4, "radius"},
    {"Ch1Ring", kRingGrowth, 4, "growth"},
    {"Ch1Ring", kRingTurn, 4, "turn"},
    {"Ch1Ring", kRingSpin, 4, "spin"},
    {"Ch1Ring", kRingStart, 12, "start"},
    {"Ch1Ring", kRingTarget, 12, "target"},
    {"Ch1Ring", kRingLeave, 4, "leaveSpeed"},
    {"Ch1Enemy04", kE4Clipped, 1, "clipped"},
    {"Ch1Enemy04", kE4Turrets, 1, "turrets"},
    {"Ch1Enemy04", kE4State, 1, "state"},
    {"Ch1Enemy04", kE4Hittable, 1, "hittable"},
    {"Ch1Enemy04", kE4FireSound, 1, "fireSound"},
    {"Ch1Enemy04", kE4Side, 1, "side"},
    {"Ch1Enemy04", kE4Late, 1, "late"},
    {"Ch1Enemy04", kE4Pair, 4, "pair"},
    {"Ch1Enemy04", kE4Position, 12, "position"},
    {"Ch1Enemy04", kE4Velocity, 12, "velocity"},
    {"Ch1Enemy04", kE4Angles, 12, "angles"},
    {"Ch1Enemy04", kE4Frame, 4, "frame"},
    {"Ch1Enemy04", kE4Hit, 64, "hit"},
    {"Ch1Enemy04", kE4Counter, 4, "counter"},
    {"Ch1Enemy04", kE4From, 12, "from"},
    {"Ch1Enemy04", kE4To, 12, "to"},
    {"Ch1Enemy04", kE4NodeCount, 4, "nodeCounter"},
    {"Ch1Enemy04", kE4Tree, 4, "tree"},
    {"Ch1Enemy04", kE4Matrix, 64, "matrix"},
    {"Ch1Enemy04Pair", kPairFirst, 4, "first"},
    {"Ch1Enemy04Pair", kPairSecond, 4, "second"},
    {"Ch1Enemy04Pair", kPairPhase, 1, "phase"},
    {"Ch1Enemy04Pair", kPairLeft, 1, "left"},
    {"Ch1Enemy04Pair", kPairWait, 2, "wait"},
    {"Ch1Enemy04Pair", kPairRoute, 8, "route"},
    {"Ch1Enemy04Pair", kPairDistance, 4, "distance"},
    {"Ch1Enemy04Pair", kPairSpeed, 4, "speed"},
    {"Ch1Enemy04Delay", kDelayPair, 4, "pair"},
    {"Ch1Enemy04Delay", kDelaySide, 1, "side"},
    {"Ch1Enemy04Delay", kDelayDistance, 4, "distance"},
    {"Ch1Turret", kTurretPlane, 12, "plane"},
    {"Ch1Turret", kTurretAngleY, 4, "angleY"},
    {"Ch1Turret", kTurretAngleZ, 4, "angleZ"},
    {"Ch1Turret", kTurretCount, 1, "fireCount"},
    {"Ch1Turret", kTurretEnemy, 4, "enemy"},
    {"Ch1Turret", kTurretOffset, 12, "offset"},
    {"Ch1Turret", kTurretFire, 4, "fire"},
};

} // namespace game::chapter1::stage
