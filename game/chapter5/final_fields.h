// The final battle's work area (364 bytes of task data), shared by its
// update, draw, spirals and rings.
#pragma once

#include <cstdint>

namespace game::chapter5::final {

// Each offset counts bytes from the start of the task data and says nothing about width, which
// comes from the read or write that uses it. The kFields table in globals.h takes its offsets from
// these constants but spells out its widths as numbers, so widening a field means changing both
// places.
inline constexpr uint32_t kState = 0;
inline constexpr uint32_t kLoopSound = 1;
inline constexpr uint32_t kSound260 = 2;
inline constexpr uint32_t kSound261 = 3;
inline constexpr uint32_t kOrbPhase = 4;
inline constexpr uint32_t kTimerStart = 5;
inline constexpr uint32_t kTimeUp = 6;
inline constexpr uint32_t kFlash = 7;
inline constexpr uint32_t kFlashLevel = 8;
inline constexpr uint32_t kBlink = 9;
inline constexpr uint32_t kFlashSprite = 12;
inline constexpr uint32_t kFlashSize = 16;
inline constexpr uint32_t kChargeDone = 20;
inline constexpr uint32_t kChargeA = 24;
inline constexpr uint32_t kChargeB = 28;
inline constexpr uint32_t kGlowSize = 32;
// A 4 by 4 float matrix of 64 bytes, so 36 + 64 = 100 is where kTimer begins.
inline constexpr uint32_t kMatrix = 36;
inline constexpr uint32_t kTimer = 100; // u16
inline constexpr uint32_t kPosition = 104;
inline constexpr uint32_t kAngles = 116; // X, Y, Z
inline constexpr uint32_t kEase = 128;
inline constexpr uint32_t kMainOnly = 132;
inline constexpr uint32_t kFiled = 133;
inline constexpr uint32_t kSpiralStep = 134;
inline constexpr uint32_t kSpiralAngle = 136;
inline constexpr uint32_t kSpiralTurn = 140;
inline constexpr uint32_t kSpiralTier = 144; // u16
inline constexpr uint32_t kSpiralSpeedStep = 148;
inline constexpr uint32_t kSpiralBaseSpeed = 152;
inline constexpr uint32_t kSpiralArms = 156;
inline constexpr uint32_t kRingsStep = 160;
inline constexpr uint32_t kRingsBit = 161;
inline constexpr uint32_t kRingsSince = 162;   // u16
inline constexpr uint32_t kRingsVolleys = 164; // u16
inline constexpr uint32_t kRingsSpeed = 168;
inline constexpr uint32_t kWavesStep = 172;
inline constexpr uint32_t kFanDirection = 173;
inline constexpr uint32_t kWavesFired = 174;  // u16
inline constexpr uint32_t kWavesFrames = 176; // u16
inline constexpr uint32_t kWavesBullets = 180;
inline constexpr uint32_t kFanSpeed = 184;
inline constexpr uint32_t kFansOn = 188;
inline constexpr uint32_t kFanCount = 189;
inline constexpr uint32_t kFanCounter = 190; // u16
inline constexpr uint32_t kFanAngle = 192;
inline constexpr uint32_t kFanHalfSpread = 196;
// Six slots of 4 bytes fill 200 to 223; a seventh would land on kOrbsOn.
inline constexpr uint32_t kChainSlots = 200; // six
inline constexpr uint32_t kOrbsOn = 224;
inline constexpr uint32_t kOrbsFired = 225;
inline constexpr uint32_t kOrbSince = 226; // u16
inline constexpr uint32_t kOrbAngle = 228;
inline constexpr uint32_t kClosingStep = 232;
// Three 4-byte values at 236, 240 and 244, ending where kEaseStart begins.
inline constexpr uint32_t kFrames = 236; // three motion frames
inline constexpr uint32_t kEaseStart = 248;
inline constexpr uint32_t kEaseEnd = 260;
inline constexpr uint32_t kAngleStart = 272;
inline constexpr uint32_t kAngleEnd = 276;
inline constexpr uint32_t kRingStep = 280; // u16
inline constexpr uint32_t kRingSize = 284;
inline constexpr uint32_t kWorld = 288;
// The hit record takes 64 bytes, and 300 + 64 = 364 is exactly kTaskSize. A field added behind it
// needs kTaskSize raised by its width, or its writes fall outside the task data.
inline constexpr uint32_t kHit = 300;
inline constexpr int32_t kTaskSize = 364;

} // namespace game::chapter5::final
