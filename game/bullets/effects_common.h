// What the effect files share: the records' fields, the image's words they
// read and the task entries.
#pragma once

#include <cstdint>

#include "game/draw/common.h"
#include "runtime/guest.h"

namespace game::effects {

// A float or word of the program image.
using draw::lit;

// The muzzle flashes' animation tables by flash kind, in the program image.
inline constexpr uint32_t kFlashTables = 0x8C0D18B8;

// The explosion record, 72 bytes of task data.
inline constexpr uint32_t kExplosionSize = 72;
inline constexpr uint32_t kExplosionAlpha = 0;
inline constexpr uint32_t kExplosionCount = 1;
inline constexpr uint32_t kExplosionPhase = 2;
inline constexpr uint32_t kExplosionAsStored = 3;
inline constexpr uint32_t kExplosionSmoke = 4;
inline constexpr uint32_t kExplosionSmokeAlpha = 5;
inline constexpr uint32_t kExplosionSmokeRed = 6;
inline constexpr uint32_t kExplosionSmokeGreen = 7;
inline constexpr uint32_t kExplosionPosition = 8;
inline constexpr uint32_t kExplosionDepth = 20;
inline constexpr uint32_t kExplosionVelocity = 24;
inline constexpr uint32_t kExplosionDrag = 36;
inline constexpr uint32_t kExplosionScale = 40;
inline constexpr uint32_t kExplosionRotation = 48;
inline constexpr uint32_t kExplosionSpin = 52;
inline constexpr uint32_t kExplosionSmokeRotation = 56;
inline constexpr uint32_t kExplosionAnimation = 60;

// The motion an explosion and a drift effect start with: position, depth
// offset, velocity (at rest without one), drag, both scales, rotation, spin.
inline void motion_start(uint32_t record, uint32_t position, uint32_t velocity, uint32_t rotation, uint32_t spin,
                         float depth_offset, float drag, float scale) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(record + kExplosionPosition + i, guest::read32(position + i));
  guest::write_float(record + kExplosionDepth, depth_offset);
  if (velocity != 0) {
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(record + kExplosionVelocity + i, guest::read32(velocity + i));
  } else {
    for (uint32_t i = 12; i > 0; i -= 4)
      guest::write_float(record + kExplosionVelocity + i - 4, 0.0f);
  }
  guest::write_float(record + kExplosionDrag, drag);
  guest::write_float(record + kExplosionScale + 4, scale);
  guest::write_float(record + kExplosionScale, scale);
  guest::write32(record + kExplosionRotation, rotation);
  guest::write32(record + kExplosionSpin, spin);
}

// The image's words the explosions read.
inline constexpr uint32_t kExplosionFrameTables = 0x8C0D17D8; // four frame-table addresses
inline constexpr uint32_t kExplosionFlashScales = 0x8C0D17E0; // f32 by frame count
inline constexpr uint32_t kExplosionSmokeScale = 0x8C0803AC;
inline constexpr uint32_t kExplosionSmokeDepth = 0x8C0803B8;
inline constexpr uint32_t kExplosionGrowth = 0x8C080574;
inline constexpr uint32_t kExplosionFollowScale = 0x8C0806E8;

// game::Particle, 44 bytes of task data.
inline constexpr uint32_t kParticleSize = 44;
inline constexpr uint32_t kParticleMode = 0;
inline constexpr uint32_t kParticleSprite = 4;
inline constexpr uint32_t kParticlePosition = 8;
inline constexpr uint32_t kParticleVelocity = 20;
inline constexpr uint32_t kParticleScale = 32;
inline constexpr uint32_t kParticleShrink = 40;
inline constexpr uint32_t kParticleShrinkRange = 0x8C0810DC;
inline constexpr uint32_t kParticleShrinkBase = 0x8C0810E0;
inline constexpr uint32_t kParticleDecay = 0x8C081034;

// The drift record, 76 bytes of task data (the explosion's layout from 8 to 56).
inline constexpr uint32_t kDriftSize = 76;
inline constexpr uint32_t kDriftState = 0;
inline constexpr uint32_t kDriftAlpha = 1;
inline constexpr uint32_t kDriftRed = 2;
inline constexpr uint32_t kDriftGreen = 3;
inline constexpr uint32_t kDriftBlue = 4;
inline constexpr uint32_t kDriftFlags = 5;
inline constexpr uint32_t kDriftStep = 56;
inline constexpr uint32_t kDriftHold = 58;
inline constexpr uint32_t kDriftCounter = 60;
inline constexpr uint32_t kDriftAnimation = 64;
inline constexpr uint32_t kDriftFrameTable = 0x8C0D17F4;
inline constexpr uint32_t kDriftGrowth = 0x8C080904;

// game::ShockRing, 104 bytes of task data.
inline constexpr uint32_t kRingSize = 104;
inline constexpr uint32_t kRingSegments = 0;
inline constexpr uint32_t kRingFlags = 1;
inline constexpr uint32_t kRingVertexCount = 2;
inline constexpr uint32_t kRingAlpha = 3;
inline constexpr uint32_t kRingAlphaStep = 4;
inline constexpr uint32_t kRingDelay = 6;
inline constexpr uint32_t kRingFrame = 8;
inline constexpr uint32_t kRingAngleStep = 12;
inline constexpr uint32_t kRingFollowed = 16;
inline constexpr uint32_t kRingPosition = 20;
inline constexpr uint32_t kRingRotation = 32;
inline constexpr uint32_t kRingScale = 44;
inline constexpr uint32_t kRingFactor = 56;
inline constexpr uint32_t kRingInner = 64;
inline constexpr uint32_t kRingInnerSpeed = 68;
inline constexpr uint32_t kRingOuter = 76;
inline constexpr uint32_t kRingOuterSpeed = 80;
inline constexpr uint32_t kRingV = 88;
inline constexpr uint32_t kRingVSpeed = 92;
inline constexpr uint32_t kRingMode = 96;
inline constexpr uint32_t kRingBuffer = 100;
inline constexpr uint32_t kRingURange = 0x8C0818C0;

// Entries of the functions the task system calls by address.
namespace entry {
inline constexpr uint32_t kExplosionUpdate = 0x8C0803C8;
inline constexpr uint32_t kExplosionDraw = 0x8C080238;
inline constexpr uint32_t kParticleUpdate = 0x8C080FBC;
inline constexpr uint32_t kRingUpdate = 0x8C0818CC;
inline constexpr uint32_t kRingDraw = 0x8C08163C;
inline constexpr uint32_t kRingFree = 0x8C081A10;
inline constexpr uint32_t kDriftUpdate = 0x8C0807E0;
inline constexpr uint32_t kDriftDraw = 0x8C0806F0;
inline constexpr uint32_t kParticleDraw = 0x8C080F3C;
} // namespace entry

} // namespace game::effects
