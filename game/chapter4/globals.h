// Chapter 4's words in guest memory: the globals its parts share, and the
// work areas of the fortress, its wheel and its core, by offset. Other names
// of each word stand in its comment.
#pragma once

#include <cstdint>

#include "game/names.h"

namespace game::chapter4 {

// Step of the sky's turn that the fortress writes and the sky adds (the sky
// turn offset; it has no other name).
inline constexpr uint32_t kCh4SkyTurnOffset = 0x8C1EA4E4; // s32
// The core's centre and base point on the play plane, written by the core's
// draw, read by the emitters and the core's shots.
inline constexpr uint32_t kCoreCentre = 0x8C1EA4CC; // 3 floats
// Follows the centre directly: 0x8C1EA4CC + 12 is this address, and 12 more bytes reach the sky
// turn offset. Neither point can grow without moving its neighbour.
inline constexpr uint32_t kCoreBase = 0x8C1EA4D8;   // 3 floats

// game::Fortress, 896 bytes of task data (list 0).
inline constexpr uint32_t kFortressSize = 896;
inline constexpr uint32_t kFortPos = 0x000;        // 3 floats
// The three angles are whole Ninja angle units, where 0x10000 is a full turn and 0x8000 half a
// turn.
inline constexpr uint32_t kFortAngleX = 0x00C;     // s32
inline constexpr uint32_t kFortAngleY = 0x010;     // s32
inline constexpr uint32_t kFortAngleZ = 0x014;     // s32
inline constexpr uint32_t kFortSpare = 0x018;      // u32, cleared in state 6
inline constexpr uint32_t kFortState = 0x01C;      // u8
// Byte 0x01D is skipped so that this halfword stays on an even address.
inline constexpr uint32_t kFortTimer = 0x01E;      // u16
inline constexpr uint32_t kFortPhase = 0x020;      // s32
inline constexpr uint32_t kFortTimerGo = 0x024;    // u8, the boss timer's run flag
inline constexpr uint32_t kFortTimerOver = 0x025;  // u8, the boss timer's time-up flag
inline constexpr uint32_t kFortWheelShown = 0x026; // u8
inline constexpr uint32_t kFortCoreShown = 0x027;  // u8
// Index into the turrets' table of firing delays, two bytes an entry: rank 4 reads the halfword 8
// bytes in. The guns do not clamp it, so it must stay in range.
inline constexpr uint32_t kFortFireRank = 0x028;   // u8, 0..4
inline constexpr uint32_t kFortMotionFlags = 0x029;
// The guns put their hit records on the play plane only while this reads 2.
inline constexpr uint32_t kFortMotion = 0x02A;
inline constexpr uint32_t kFortMotionDone = 0x02B;
inline constexpr uint32_t kFortGunsMade = 0x02C;
inline constexpr uint32_t kFortDeckSolid = 0x02D;
inline constexpr uint32_t kFortLiftSolid = 0x02E;
// A cannon takes any value other than 1 or 2 as hold and leaves its motion, angle and fire timer
// as they are.
inline constexpr uint32_t kFortCannonMode = 0x02F; // 0 hold, 1 open and fire, 2 close
// When nonzero, each gun ends its own task at its next update. That path skips the explosion, the
// wreck and the counts of guns left.
inline constexpr uint32_t kFortGunsRetire = 0x030;
// While zero, turrets neither sweep nor fire, and their fire delay is set afresh on each update.
inline constexpr uint32_t kFortTurretsOn = 0x031;
inline constexpr uint32_t kFortMotionFrame = 0x034; // float
// Address of the tree; nodes are 20 bytes apart with the callback at +4, so node 15's callback
// lies at 304. A dying cannon accepts zero here and then changes no node.
inline constexpr uint32_t kFortNodes = 0x038;       // node tree of model 0x20001
// Lowered by one when a cannon is shot down, but not when it retires.
inline constexpr uint32_t kFortCannonsLeft = 0x03C;
// One byte per cannon index, set to 1 as that cannon dies. The wreck matrices use the same index.
inline constexpr uint32_t kFortWreckShown = 0x03D; // u8[2]
inline constexpr uint32_t kFortTurretsLeft = 0x03F;
inline constexpr uint32_t kFortAlarm = 0x040; // effect slot of sound 260, 255 none
// Counts cannons whose opening motion has finished. Each adds itself once, and closing does not
// take it off again.
inline constexpr uint32_t kFortCannonsOpen = 0x041;
inline constexpr uint32_t kFortDronesMade = 0x042;
inline constexpr uint32_t kFortDroneFrontA = 0x044; // float
inline constexpr uint32_t kFortDroneFrontB = 0x048; // float
inline constexpr uint32_t kFortSpinMask = 0x04C;    // u16
inline constexpr uint32_t kFortSpinTarget = 0x050;  // s32
inline constexpr uint32_t kFortSpin = 0x054;        // s32
inline constexpr uint32_t kFortDestroyed = 0x058;   // u8
inline constexpr uint32_t kFortHome = 0x05C;        // 3 floats
inline constexpr uint32_t kFortHomeAngle = 0x068;   // 3 floats
// Twelve matrices of 64 bytes run from here without gaps: root, hub, core, two cannons, four
// turrets, rail and two wrecks. 0x074 + 12 * 64 = 0x374, where the lift's words begin.
inline constexpr uint32_t kFortRootMatrix = 0x074;
inline constexpr uint32_t kFortHubMatrix = 0x0B4;
inline constexpr uint32_t kFortCoreMatrix = 0x0F4;
// Matrix of cannon i is at 0x134 + 64 * i. The fortress's node callbacks write it and the cannon's
// draw loads it.
inline constexpr uint32_t kFortCannonMatrix = 0x134; // 2 matrices
// Turret i uses 0x1B4 + 64 * i, so the last one, i = 3, starts at 0x274 and ends where the rail
// matrix begins.
inline constexpr uint32_t kFortTurretMatrix = 0x1B4; // 4 matrices
inline constexpr uint32_t kFortRailMatrix = 0x2B4;
inline constexpr uint32_t kFortWreckMatrix = 0x2F4; // 2 matrices
inline constexpr uint32_t kFortLiftFrom = 0x374;    // float
// Height offset that the lift's node callback adds along y.
inline constexpr uint32_t kFortLift = 0x378;        // float
// One distance for both sliding decks, which apply it along z with opposite signs. It is the last
// word: 0x37C + 4 = 896, the task data size.
inline constexpr uint32_t kFortSlide = 0x37C;       // float

// game::Wheel, 1,980 bytes of task data (list 1).
inline constexpr uint32_t kWheelSize = 1980;
inline constexpr uint32_t kWheelFortress = 0x000;
// The mark for none is 255, so clearing this byte to zero does not mean that no sound is held.
inline constexpr uint32_t kWheelChargeSound = 0x004; // 255 none
inline constexpr uint32_t kWheelState = 0x005;
inline constexpr uint32_t kWheelFireMode = 0x006; // 0 none, 1 ring shots, 2 linked shots
inline constexpr uint32_t kWheelPodsLeft = 0x007;
inline constexpr uint32_t kWheelParkReady = 0x008;
inline constexpr uint32_t kWheelSolid = 0x009;
inline constexpr uint32_t kWheelScrollHold = 0x00A;
inline constexpr uint32_t kWheelSpinnerWave = 0x00B;
inline constexpr uint32_t kWheelSpinnerStep = 0x00C;
inline constexpr uint32_t kWheelTimeUp = 0x00D;
inline constexpr uint32_t kWheelGlowShown = 0x00E;
// The halfword starts at 0x010, leaving 0x00F as padding after the run of byte flags.
inline constexpr uint32_t kWheelOrbitCount = 0x010; // u16
inline constexpr uint32_t kWheelOrbitSide = 0x012;  // u16
inline constexpr uint32_t kWheelWaveTimer = 0x014;  // u16
inline constexpr uint32_t kWheelBodyAngle = 0x018;  // s32
inline constexpr uint32_t kWheelBodySpeed = 0x01C;
inline constexpr uint32_t kWheelArmAngle = 0x020;
inline constexpr uint32_t kWheelArmSpeed = 0x024;
inline constexpr uint32_t kWheelTimer = 0x028;     // u16
inline constexpr uint32_t kWheelFireTimer = 0x02A; // u16
inline constexpr uint32_t kWheelPos = 0x02C;       // 3 floats
// Hit records take 64 bytes: 0x038 + 0x40 = 0x078, the first muzzle.
inline constexpr uint32_t kWheelHit = 0x038;       // HitRecord
// Muzzle i is at 0x078 + 12 * i. Sixteen of them fill 192 bytes up to the links, which also number
// sixteen.
inline constexpr uint32_t kWheelMuzzles = 0x078;   // 16 x 3 floats
inline constexpr uint32_t kWheelLinks = 0x138;     // 16 x u32
inline constexpr uint32_t kWheelSpeedLimit = 0x178;
inline constexpr uint32_t kWheelLinkSpeed = 0x17C;   // float
inline constexpr uint32_t kWheelArmPhase = 0x180;    // 0 attached, 1 start falling, 2 falling, 3 gone
inline constexpr uint32_t kWheelArmTimer = 0x182;    // u16
// Five bytes, one per arm, then three of padding so that the floats after them start on a multiple
// of four.
inline constexpr uint32_t kWheelArmPresent = 0x184;  // u8[5]
// The arm data is kept as parallel arrays: arm i has its reach at 0x18C + 4 * i, its tilt at 0x1A0
// + 4 * i and its tip at 0x1B4 + 12 * i. A change in the number of arms moves everything behind
// them.
inline constexpr uint32_t kWheelArmReach = 0x18C;    // float[5]
inline constexpr uint32_t kWheelArmTilt = 0x1A0;     // float[5]
inline constexpr uint32_t kWheelArmTips = 0x1B4;     // 5 x 3 floats
inline constexpr uint32_t kWheelArmDrop = 0x1F0;     // float[5]
inline constexpr uint32_t kWheelArmFall = 0x204;     // float
inline constexpr uint32_t kWheelArmTrees = 0x208;    // u32[5]
// 56 bytes per arm, 280 in all, which ends at 0x334 where the polygons start.
inline constexpr uint32_t kWheelArmVertices = 0x21C; // 5 x 56 bytes
// Each polygon takes 24 bytes; five make 120 and end at 0x3AC.
inline constexpr uint32_t kWheelArmPolygons = 0x334; // 5 polygons
inline constexpr uint32_t kWheelWaitTask = 0x3AC;
inline constexpr uint32_t kWheelCharged = 0x3B0;
inline constexpr uint32_t kWheelGlowOn = 0x3B1;
inline constexpr uint32_t kWheelChargeRadius = 0x3B4; // float
inline constexpr uint32_t kWheelChargeRate = 0x3B8;   // float
// Sixteen matrices of 64 bytes end the block: 0x3BC + 1024 = 1980, the task data size.
inline constexpr uint32_t kWheelGlowMatrices = 0x3BC; // 16 matrices

// game::Core, 1,732 bytes of task data (list 3).
inline constexpr uint32_t kCoreSize = 1732;
// The core's offsets are written in decimal, unlike those of the fortress and the wheel.
inline constexpr uint32_t kCoreFortress = 0;
// A 64-byte hit record, so the state byte follows at 68.
inline constexpr uint32_t kCoreHit = 4;
inline constexpr uint32_t kCoreState = 68;
inline constexpr uint32_t kCoreCycle = 69;
inline constexpr uint32_t kCoreBurstOn = 70;
inline constexpr uint32_t kCoreEmittersOn = 71;
inline constexpr uint32_t kCoreTimer = 72; // u16
inline constexpr uint32_t kCoreLaserHold = 74;
inline constexpr uint32_t kCoreEffectSlot = 75;
inline constexpr uint32_t kCoreLaserSequence = 76;
inline constexpr uint32_t kCoreHumSequence = 77;
// Three bytes at 78 to 80, with padding up to the words at 84. Laser i has its ready flag, angle
// and point at index i of these three arrays.
inline constexpr uint32_t kCoreLaserReady = 78; // u8[3]
inline constexpr uint32_t kCoreLaserAngle = 84; // s32[3]
// Points are 12 bytes each, so laser 2 has its point at 96 + 24 = 120.
inline constexpr uint32_t kCoreLaserPoint = 96; // 3 x 3 floats
inline constexpr uint32_t kCoreOpening = 132;
inline constexpr uint32_t kCoreOpeningSpeed = 136;
inline constexpr uint32_t kCoreOrbitX = 140;
inline constexpr uint32_t kCoreOrbitZ = 144;
inline constexpr uint32_t kCoreSpare = 148;
inline constexpr uint32_t kCoreOrbitAngle = 152;
// Petal p starts at 156 + 280 * p, and three petals end at 996, the next field.
inline constexpr uint32_t kCorePetals = 156; // 3 x 280 bytes
inline constexpr uint32_t kPetalSize = 280;
// The petal offsets count from the start of a petal, not of the core: the stretch of petal 1 is at
// 156 + 280 + 4 = 440.
inline constexpr uint32_t kPetalStage = 0;
inline constexpr uint32_t kPetalStretch = 4;
// Four angles to go with the four segments, 16 bytes in all.
inline constexpr uint32_t kPetalAngles = 8;    // s32[4]
// Four hit records of 64 bytes fill the petal to its end: 24 + 256 = 280. Another segment would
// need a larger kPetalSize and would move all the fields behind the petals.
inline constexpr uint32_t kPetalSegments = 24; // 4 hit records
inline constexpr uint32_t kCoreTurn = 996;
inline constexpr uint32_t kCoreSwayAngle = 1000;
inline constexpr uint32_t kCoreBaseAngle = 1004;
inline constexpr uint32_t kCoreWallsOn = 1008;
// Sixteen points of two floats, 128 bytes, up to the polygon at 1140.
inline constexpr uint32_t kCoreCircleVertices = 1012; // 16 x 2 floats
inline constexpr uint32_t kCoreCircle = 1140;         // polygon
inline constexpr uint32_t kCoreWallPosition = 1164;   // 3 x 3 floats
// Template and vertices have the same size and layout, 64 bytes per wall, so wall i lies at 64 * i
// in both.
inline constexpr uint32_t kCoreWallTemplate = 1200;   // 3 x 64 bytes
inline constexpr uint32_t kCoreWallVertices = 1392;   // 3 x 64 bytes
// Three polygons of 24 bytes, ending at 1656.
inline constexpr uint32_t kCoreWalls = 1584;          // 3 polygons
inline constexpr uint32_t kCoreNodeTree = 1656;
// Six points of 12 bytes end the block: 1660 + 72 = 1732, the task data size.
inline constexpr uint32_t kCoreNodePoints = 1660; // 6 x 3 floats

// Each row gives an address, a size in bytes and a name; a point of three floats is one row of 12
// bytes.
inline constexpr names::Global kNames[] = {
    {kCoreCentre, 12, "coreCentre"},
    {kCoreBase, 12, "coreBase"},
    {kCh4SkyTurnOffset, 4, "ch4SkyTurnOffset"},
};

// Each row gives the owning type, the offset in its work area, the size in bytes and the name. An
// array is one row over its whole length, as turretMatrix with 4 * 64 = 256. Names such as pos,
// state and timer recur, so a name is unique only together with its type. The two spare words have
// no row, and the inside of a petal is not broken down. The sizes are plain numbers, so a changed
// layout has to be entered here as well.
inline constexpr names::Field kFields[] = {
    {"Fortress", kFortPos, 12, "pos"},
    {"Fortress", kFortAngleX, 4, "angleX"},
    {"Fortress", kFortAngleY, 4, "angleY"},
    {"Fortress", kFortAngleZ, 4, "angleZ"},
    {"Fortress", kFortState, 1, "state"},
    {"Fortress", kFortTimer, 2, "timer"},
    {"Fortress", kFortPhase, 4, "phase"},
    {"Fortress", kFortTimerGo, 1, "timerGo"},
    {"Fortress", kFortTimerOver, 1, "timerOver"},
    {"Fortress", kFortWheelShown, 1, "wheelShown"},
    {"Fortress", kFortCoreShown, 1, "coreShown"},
    {"Fortress", kFortFireRank, 1, "fireRank"},
    {"Fortress", kFortMotionFlags, 1, "motionFlags"},
    {"Fortress", kFortMotion, 1, "motion"},
    {"Fortress", kFortMotionDone, 1, "motionDone"},
    {"Fortress", kFortGunsMade, 1, "gunsMade"},
    {"Fortress", kFortDeckSolid, 1, "deckSolid"},
    {"Fortress", kFortLiftSolid, 1, "liftSolid"},
    {"Fortress", kFortCannonMode, 1, "cannonMode"},
    {"Fortress", kFortGunsRetire, 1, "gunsRetire"},
    {"Fortress", kFortTurretsOn, 1, "turretsOn"},
    {"Fortress", kFortMotionFrame, 4, "motionFrame"},
    {"Fortress", kFortNodes, 4, "nodes"},
    {"Fortress", kFortCannonsLeft, 1, "cannonsLeft"},
    {"Fortress", kFortWreckShown, 2, "wreckShown"},
    {"Fortress", kFortTurretsLeft, 1, "turretsLeft"},
    {"Fortress", kFortAlarm, 1, "alarm"},
    {"Fortress", kFortCannonsOpen, 1, "cannonsOpen"},
    {"Fortress", kFortDronesMade, 1, "dronesMade"},
    {"Fortress", kFortDroneFrontA, 4, "droneFrontA"},
    {"Fortress", kFortDroneFrontB, 4, "droneFrontB"},
    {"Fortress", kFortSpinMask, 2, "spinMask"},
    {"Fortress", kFortSpinTarget, 4, "spinTarget"},
    {"Fortress", kFortSpin, 4, "spin"},
    {"Fortress", kFortDestroyed, 1, "destroyed"},
    {"Fortress", kFortHome, 12, "home"},
    {"Fortress", kFortHomeAngle, 12, "homeAngle"},
    {"Fortress", kFortRootMatrix, 64, "rootMatrix"},
    {"Fortress", kFortHubMatrix, 64, "hubMatrix"},
    {"Fortress", kFortCoreMatrix, 64, "coreMatrix"},
    {"Fortress", kFortCannonMatrix, 128, "cannonMatrix"},
    {"Fortress", kFortTurretMatrix, 256, "turretMatrix"},
    {"Fortress", kFortRailMatrix, 64, "railMatrix"},
    {"Fortress", kFortWreckMatrix, 128, "wreckMatrix"},
    {"Fortress", kFortLiftFrom, 4, "liftFrom"},
    {"Fortress", kFortLift, 4, "lift"},
    {"Fortress", kFortSlide, 4, "slide"},
    {"Wheel", kWheelFortress, 4, "fortress"},
    {"Wheel", kWheelChargeSound, 1, "chargeSound"},
    {"Wheel", kWheelState, 1, "state"},
    {"Wheel", kWheelFireMode, 1, "fireMode"},
    {"Wheel", kWheelPodsLeft, 1, "podsLeft"},
    {"Wheel", kWheelParkReady, 1, "parkReady"},
    {"Wheel", kWheelSolid, 1, "solid"},
    {"Wheel", kWheelScrollHold, 1, "scrollHold"},
    {"Wheel", kWheelSpinnerWave, 1, "spinnerWave"},
    {"Wheel", kWheelSpinnerStep, 1, "spinnerStep"},
    {"Wheel", kWheelTimeUp, 1, "timeUp"},
    {"Wheel", kWheelGlowShown, 1, "glowShown"},
    {"Wheel", kWheelOrbitCount, 2, "orbitCount"},
    {"Wheel", kWheelOrbitSide, 2, "orbitSide"},
    {"Wheel", kWheelWaveTimer, 2, "waveTimer"},
    {"Wheel", kWheelBodyAngle, 4, "bodyAngle"},
    {"Wheel", kWheelBodySpeed, 4, "bodySpeed"},
    {"Wheel", kWheelArmAngle, 4, "armAngle"},
    {"Wheel", kWheelArmSpeed, 4, "armSpeed"},
    {"Wheel", kWheelTimer, 2, "timer"},
    {"Wheel", kWheelFireTimer, 2, "fireTimer"},
    {"Wheel", kWheelPos, 12, "pos"},
    {"Wheel", kWheelHit, 64, "hit"},
    {"Wheel", kWheelMuzzles, 192, "muzzles"},
    {"Wheel", kWheelLinks, 64, "links"},
    {"Wheel", kWheelSpeedLimit, 4, "speedLimit"},
    {"Wheel", kWheelLinkSpeed, 4, "linkSpeed"},
    {"Wheel", kWheelArmPhase, 1, "armPhase"},
    {"Wheel", kWheelArmTimer, 2, "armTimer"},
    {"Wheel", kWheelArmPresent, 5, "armPresent"},
    {"Wheel", kWheelArmReach, 20, "armReach"},
    {"Wheel", kWheelArmTilt, 20, "armTilt"},
    {"Wheel", kWheelArmTips, 60, "armTips"},
    {"Wheel", kWheelArmDrop, 20, "armDrop"},
    {"Wheel", kWheelArmFall, 4, "armFall"},
    {"Wheel", kWheelArmTrees, 20, "armTrees"},
    {"Wheel", kWheelArmVertices, 280, "armVertices"},
    {"Wheel", kWheelArmPolygons, 120, "armPolygons"},
    {"Wheel", kWheelWaitTask, 4, "waitTask"},
    {"Wheel", kWheelCharged, 1, "charged"},
    {"Wheel", kWheelGlowOn, 1, "glowOn"},
    {"Wheel", kWheelChargeRadius, 4, "chargeRadius"},
    {"Wheel", kWheelChargeRate, 4, "chargeRate"},
    {"Wheel", kWheelGlowMatrices, 1024, "glowMatrices"},
    {"Core", kCoreFortress, 4, "fortress"},
    {"Core", kCoreHit, 64, "hit"},
    {"Core", kCoreState, 1, "state"},
    {"Core", kCoreCycle, 1, "cycle"},
    {"Core", kCoreBurstOn, 1, "burstOn"},
    {"Core", kCoreEmittersOn, 1, "emittersOn"},
    {"Core", kCoreTimer, 2, "timer"},
    {"Core", kCoreLaserHold, 1, "laserHold"},
    {"Core", kCoreEffectSlot, 1, "effectSlot"},
    {"Core", kCoreLaserSequence, 1, "laserSequence"},
    {"Core", kCoreHumSequence, 1, "humSequence"},
    {"Core", kCoreLaserReady, 3, "laserReady"},
    {"Core", kCoreLaserAngle, 12, "laserAngle"},
    {"Core", kCoreLaserPoint, 36, "laserPoint"},
    {"Core", kCoreOpening, 4, "opening"},
    {"Core", kCoreOpeningSpeed, 4, "openingSpeed"},
    {"Core", kCoreOrbitX, 4, "orbitX"},
    {"Core", kCoreOrbitZ, 4, "orbitZ"},
    {"Core", kCoreOrbitAngle, 4, "orbitAngle"},
    {"Core", kCorePetals, 840, "petal"},
    {"Core", kCoreTurn, 4, "turn"},
    {"Core", kCoreSwayAngle, 4, "swayAngle"},
    {"Core", kCoreBaseAngle, 4, "baseAngle"},
    {"Core", kCoreWallsOn, 1, "wallsOn"},
    {"Core", kCoreCircleVertices, 128, "circleVertices"},
    {"Core", kCoreCircle, 24, "circle"},
    {"Core", kCoreWallPosition, 36, "wallPosition"},
    {"Core", kCoreWallTemplate, 192, "wallTemplate"},
    {"Core", kCoreWallVertices, 192, "wallVertices"},
    {"Core", kCoreWalls, 72, "wall"},
    {"Core", kCoreNodeTree, 4, "nodeTree"},
    {"Core", kCoreNodePoints, 72, "nodePoint"},
};

} // namespace game::chapter4
