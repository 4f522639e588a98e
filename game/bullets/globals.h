// The enemy shots' and effects' words in guest memory: the bullet record, the
// absorb spark and the effect sprite, by offset. Other names of each word
// stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::bullets {

// game::Bullet, the task data of an ordinary bullet: 104 bytes (plain, spin),
// 116 (sprite). Bytes 0-95 are shared with the link bullets.
inline constexpr uint32_t kBulletSize = 104;
inline constexpr uint32_t kBulletSpriteSize = 116;
inline constexpr uint32_t kPosition = 0;   // 3 x f32; z 0, the play plane
inline constexpr uint32_t kDepth = 12;     // f32: sprite depth
inline constexpr uint32_t kVelocity = 16;  // 3 x f32; z stored, not applied
inline constexpr uint32_t kMargin = 28;    // f32: slack beyond the bounds
inline constexpr uint32_t kHit = 32;       // game::HitRecord, 64 bytes
inline constexpr uint32_t kFrame = 96;     // u8 (plain, sprite)
inline constexpr uint32_t kFrameTimer = 97; // u8 (plain, sprite)
inline constexpr uint32_t kSpinAngle = 96; // s32 (spin)
inline constexpr uint32_t kPattern = 100;  // u32 (plain): first sprite number
inline constexpr uint32_t kRotation = 100; // s32 (sprite)
inline constexpr uint32_t kSpinFlags = 100; // u32 (spin): the sprite-mode word
inline constexpr uint32_t kSprite = 104;   // u32 (sprite): first sprite number
inline constexpr uint32_t kSpriteFlags = 108; // u32 (sprite): the sprite-mode word
inline constexpr uint32_t kScalePair = 112;   // u32 (sprite): guest address or 0

// game::AbsorbSpark, 60 bytes.
inline constexpr uint32_t kSparkSize = 60;
inline constexpr uint32_t kSparkPlayer = 0;   // u8
inline constexpr uint32_t kSparkFade = 1;     // u8
inline constexpr uint32_t kSparkVariant = 2;  // u8: textureVariant
inline constexpr uint32_t kSparkPosition = 4; // 3 x f32
inline constexpr uint32_t kSparkVelocity = 16; // 3 x f32
inline constexpr uint32_t kSparkPull = 28;    // f32
inline constexpr uint32_t kSparkScale = 32;   // f32: size
inline constexpr uint32_t kSparkSpin = 36;    // u32
inline constexpr uint32_t kSparkOffset = 40;  // 3 x f32
inline constexpr uint32_t kSparkFlashAlpha = 52; // f32
inline constexpr uint32_t kSparkFlashSize = 56;  // f32

// game::EffectSprite, the 68-byte task data of the follow and burst effects.
inline constexpr uint32_t kEffectSize = 68;
inline constexpr uint32_t kEffectAnimation = 0; // game::Animation; +4 the current sprite word
inline constexpr uint32_t kEffectScale = 12;    // 2 x f32: the scale pair
inline constexpr uint32_t kEffectMode = 20;     // u32: the sprite-mode word, stored as two halves
inline constexpr uint32_t kEffectFollowed = 24; // u32: data address of the followed task, 0 none
inline constexpr uint32_t kEffectFollowedPosition = 28; // u32: address of its position, 0 none
inline constexpr uint32_t kEffectPosition = 32; // 3 x f32
inline constexpr uint32_t kEffectVelocity = 44; // 3 x f32 (bursts)
inline constexpr uint32_t kEffectDepth = 56;    // f32: the depth term
inline constexpr uint32_t kEffectFade = 60;     // u8: alpha, 255 at creation
inline constexpr uint32_t kEffectSpare = 61;    // u8: 0 (follow effects), never read
inline constexpr uint32_t kEffectAngle = 64;    // u32: the sprite's rotation

// game::Bullet, link-bullet form: 172 bytes, 0-95 as above.
inline constexpr uint32_t kLinkBulletSize = 172;
inline constexpr uint32_t kLinkFlicker = 96;       // u8: flickerTimer
inline constexpr uint32_t kLinkSparks = 97;        // u8
inline constexpr uint32_t kLinkAbsorbUnits = 98;   // u8
inline constexpr uint32_t kLinkPatternMask = 99;   // u8
inline constexpr uint32_t kLinkRotation = 100;     // s32
inline constexpr uint32_t kLinkSpriteBase = 104;   // u32
inline constexpr uint32_t kLinkSpriteNumber = 108; // u32
inline constexpr uint32_t kLinkSpriteFlags = 112;  // u32
inline constexpr uint32_t kLinkWidth = 116;        // f32
inline constexpr uint32_t kLinkScaleX = 120;       // f32, then scaleY: one scale pair
inline constexpr uint32_t kLinkScaleY = 124;       // f32
inline constexpr uint32_t kLinkSparkTimer = 128;   // s8
inline constexpr uint32_t kLinkSparkAlpha = 129;   // u8
inline constexpr uint32_t kLinkSparkFlags = 132;   // u32
inline constexpr uint32_t kLinkSparkPosition = 136; // 3 x f32
inline constexpr uint32_t kLinkSparkScale = 148;   // 2 x f32
inline constexpr uint32_t kLinkSparkRotation = 156; // s32
inline constexpr uint32_t kLinkOwner = 160;        // u32: ownerTask
inline constexpr uint32_t kLinkBack = 164;         // u32: linkBack
inline constexpr uint32_t kLinkNext = 168;         // u32: linkNext

// game::HomingBullet, 160 bytes of task data.
inline constexpr uint32_t kHomingSize = 160;
inline constexpr uint32_t kHomingState = 1;      // u8: 0 launch, 1 homing, 2 dying
inline constexpr uint32_t kHomingTrailAlpha = 2; // u8
inline constexpr uint32_t kHomingAlpha = 3;      // u8
inline constexpr uint32_t kHomingTarget = 4;     // u8: the chased player
inline constexpr uint32_t kHomingPosition = 8;   // 3 x f32
inline constexpr uint32_t kHomingScale = 20;     // 2 x f32: size
inline constexpr uint32_t kHomingGlowScale = 28; // 2 x f32: glowSize
inline constexpr uint32_t kHomingSpin = 36;      // s32
inline constexpr uint32_t kHomingHeading = 40;   // s32, not wrapped
inline constexpr uint32_t kHomingSpeed = 44;     // f32
inline constexpr uint32_t kHomingVelocity = 48;  // 3 x f32
inline constexpr uint32_t kHomingTurnRate = 60;  // s32
inline constexpr uint32_t kHomingMaxTurnRate = 64; // s32
inline constexpr uint32_t kHomingCruiseSpeed = 68; // f32
inline constexpr uint32_t kHomingAimSpeed = 72;    // f32
inline constexpr uint32_t kHomingChasePoint = 76;  // 3 x f32
inline constexpr uint32_t kHomingHit = 88;         // game::HitRecord, 64 bytes
inline constexpr uint32_t kHomingSprite = 152;     // u32
inline constexpr uint32_t kHomingAge = 156;        // u16

// game::HomingTrail, 32 bytes, and game::HomingBurst, 28 bytes.
inline constexpr uint32_t kTrailSize = 32;
inline constexpr uint32_t kTrailAlpha = 0;     // u8
inline constexpr uint32_t kTrailMode = 4;      // u32
inline constexpr uint32_t kTrailSprite = 8;    // u32
inline constexpr uint32_t kTrailPosition = 12; // 3 x f32
inline constexpr uint32_t kTrailScale = 24;    // 2 x f32
inline constexpr uint32_t kHomingBurstSize = 28;
inline constexpr uint32_t kHomingBurstAlpha = 0;    // u8
inline constexpr uint32_t kHomingBurstMode = 4;     // u32
inline constexpr uint32_t kHomingBurstPosition = 8; // 3 x f32
inline constexpr uint32_t kHomingBurstScale = 20;   // 2 x f32

// game::LaserFront, 92 bytes of task data.
inline constexpr uint32_t kFrontSize = 92;
inline constexpr uint32_t kFrontStep = 0;      // u8: advances made
inline constexpr uint32_t kFrontPosition = 4;  // 3 x f32
inline constexpr uint32_t kFrontHit = 16;      // game::HitRecord, 64 bytes
inline constexpr uint32_t kFrontLaser = 80;    // u32: data address of its game::EnemyLaser
inline constexpr uint32_t kFrontDistance = 84; // f32: from the emitter along the beam
inline constexpr uint32_t kFrontSpeed = 88;    // f32

// game::EnemyLaser, 312 bytes of task data.
inline constexpr uint32_t kLaserSize = 312;
inline constexpr uint32_t kLaserKind = 0;         // u8: the fronts' hit kind
inline constexpr uint32_t kLaserBlockStep = 1;    // u8: step of the stopped front, | 0x80 for scenery
inline constexpr uint32_t kLaserPhase = 2;        // u8: 0 charging, 1 firing, 2 ending
inline constexpr uint32_t kLaserChargeTime = 3;   // u8
inline constexpr uint32_t kLaserIntensity = 4;    // u8
inline constexpr uint32_t kLaserFired = 5;        // u8: the charge particles' stop byte
inline constexpr uint32_t kLaserHitFrames = 6;    // u8
inline constexpr uint32_t kLaserBlockLinger = 7;  // u8
inline constexpr uint32_t kLaserEndState = 8;     // u8
inline constexpr uint32_t kLaserWarnFade = 9;     // u8
inline constexpr uint32_t kLaserAbsorbPlayer = 10; // u8
inline constexpr uint32_t kLaserMode = 11;        // u8: bit 0, no shock ring
inline constexpr uint32_t kLaserFrameCount = 12;  // u16
inline constexpr uint32_t kLaserBeamScale = 16;   // f32
inline constexpr uint32_t kLaserSparkAngle = 20;  // s32
inline constexpr uint32_t kLaserStopFlag = 24;    // u32: address of the owner's stop byte
inline constexpr uint32_t kLaserLength = 28;      // f32
inline constexpr uint32_t kLaserTexScroll = 32;   // f32
inline constexpr uint32_t kLaserOwnerTask = 36;   // u32
inline constexpr uint32_t kLaserOriginRef = 40;   // u32: address of the emitter's position
inline constexpr uint32_t kLaserAngleRef = 44;    // u32: address of the emitter's angle
inline constexpr uint32_t kLaserChargeSize = 48;  // f32
inline constexpr uint32_t kLaserWidth = 52;       // f32
inline constexpr uint32_t kLaserVertices = 56;    // 8 x game::NJS_TEXTURE_VTX (x, y, z, u, v, colour)
inline constexpr uint32_t kLaserVertexSize = 24;
inline constexpr uint32_t kLaserBeamMatrix = 248; // 16 x f32

inline constexpr std::array<names::Global, 0> kNames{};
inline constexpr names::Field kFields[] = {
    {"LinkBullet", kLinkFlicker, 1, "flickerTimer"},
    {"LinkBullet", kLinkSparks, 1, "sparks"},
    {"LinkBullet", kLinkAbsorbUnits, 1, "absorbUnits"},
    {"LinkBullet", kLinkPatternMask, 1, "patternMask"},
    {"LinkBullet", kLinkRotation, 4, "rotation"},
    {"LinkBullet", kLinkSpriteBase, 4, "spriteBase"},
    {"LinkBullet", kLinkSpriteNumber, 4, "spriteNumber"},
    {"LinkBullet", kLinkSpriteFlags, 4, "spriteFlags"},
    {"LinkBullet", kLinkWidth, 4, "width"},
    {"LinkBullet", kLinkScaleX, 4, "scaleX"},
    {"LinkBullet", kLinkScaleY, 4, "scaleY"},
    {"LinkBullet", kLinkSparkTimer, 1, "sparkTimer"},
    {"LinkBullet", kLinkSparkAlpha, 1, "sparkAlpha"},
    {"LinkBullet", kLinkSparkFlags, 4, "sparkFlags"},
    {"LinkBullet", kLinkSparkPosition, 12, "sparkPosition"},
    {"LinkBullet", kLinkSparkScale, 8, "sparkScale"},
    {"LinkBullet", kLinkSparkRotation, 4, "sparkRotation"},
    {"LinkBullet", kLinkOwner, 4, "ownerTask"},
    {"LinkBullet", kLinkBack, 4, "linkBack"},
    {"LinkBullet", kLinkNext, 4, "linkNext"},
    {"Bullet", kPosition, 12, "position"},
    {"Bullet", kDepth, 4, "depth"},
    {"Bullet", kVelocity, 12, "velocity"},
    {"Bullet", kMargin, 4, "margin"},
    {"Bullet", kHit, 64, "hit"},
    {"Bullet", kFrame, 1, "frame"},
    {"Bullet", kFrameTimer, 1, "frameTimer"},
    {"Bullet", kPattern, 4, "pattern"},
    {"Bullet", kSprite, 4, "sprite"},
    {"Bullet", kSpriteFlags, 4, "spriteFlags"},
    {"Bullet", kScalePair, 4, "scalePair"},
    {"SpinBullet", kSpinAngle, 4, "spinAngle"},
    {"SpinBullet", kSpinFlags, 4, "spriteFlags"},
    {"SpriteBullet", kRotation, 4, "rotation"},
    {"AbsorbSpark", kSparkPlayer, 1, "player"},
    {"AbsorbSpark", kSparkFade, 1, "fade"},
    {"AbsorbSpark", kSparkVariant, 1, "textureVariant"},
    {"AbsorbSpark", kSparkPosition, 12, "position"},
    {"AbsorbSpark", kSparkVelocity, 12, "velocity"},
    {"AbsorbSpark", kSparkPull, 4, "pull"},
    {"AbsorbSpark", kSparkScale, 4, "size"},
    {"AbsorbSpark", kSparkSpin, 4, "spin"},
    {"AbsorbSpark", kSparkOffset, 12, "offset"},
    {"AbsorbSpark", kSparkFlashAlpha, 4, "flashAlpha"},
    {"AbsorbSpark", kSparkFlashSize, 4, "flashSize"},
    {"EffectSprite", kEffectAnimation, 12, "animation"},
    {"EffectSprite", kEffectScale, 8, "scale"},
    {"EffectSprite", kEffectMode, 4, "mode"},
    {"EffectSprite", kEffectFollowed, 4, "followed"},
    {"EffectSprite", kEffectFollowedPosition, 4, "followedPosition"},
    {"EffectSprite", kEffectPosition, 12, "position"},
    {"EffectSprite", kEffectVelocity, 12, "velocity"},
    {"EffectSprite", kEffectDepth, 4, "depth"},
    {"EffectSprite", kEffectFade, 1, "fade"},
    {"EffectSprite", kEffectSpare, 1, "spare"},
    {"EffectSprite", kEffectAngle, 4, "angle"},
    {"HomingBullet", kHomingState, 1, "state"},
    {"HomingBullet", kHomingTrailAlpha, 1, "trailAlpha"},
    {"HomingBullet", kHomingAlpha, 1, "alpha"},
    {"HomingBullet", kHomingTarget, 1, "target"},
    {"HomingBullet", kHomingPosition, 12, "position"},
    {"HomingBullet", kHomingScale, 8, "size"},
    {"HomingBullet", kHomingGlowScale, 8, "glowSize"},
    {"HomingBullet", kHomingSpin, 4, "spin"},
    {"HomingBullet", kHomingHeading, 4, "heading"},
    {"HomingBullet", kHomingSpeed, 4, "speed"},
    {"HomingBullet", kHomingVelocity, 12, "velocity"},
    {"HomingBullet", kHomingTurnRate, 4, "turnRate"},
    {"HomingBullet", kHomingMaxTurnRate, 4, "maxTurnRate"},
    {"HomingBullet", kHomingCruiseSpeed, 4, "cruiseSpeed"},
    {"HomingBullet", kHomingAimSpeed, 4, "aimSpeed"},
    {"HomingBullet", kHomingChasePoint, 12, "chasePoint"},
    {"HomingBullet", kHomingHit, 64, "hit"},
    {"HomingBullet", kHomingSprite, 4, "sprite"},
    {"HomingBullet", kHomingAge, 2, "age"},
    {"HomingTrail", kTrailAlpha, 1, "alpha"},
    {"HomingTrail", kTrailMode, 4, "mode"},
    {"HomingTrail", kTrailSprite, 4, "sprite"},
    {"HomingTrail", kTrailPosition, 12, "position"},
    {"HomingTrail", kTrailScale, 8, "scale"},
    {"HomingBurst", kHomingBurstAlpha, 1, "alpha"},
    {"HomingBurst", kHomingBurstMode, 4, "mode"},
    {"HomingBurst", kHomingBurstPosition, 12, "position"},
    {"HomingBurst", kHomingBurstScale, 8, "scale"},
    {"LaserFront", kFrontStep, 1, "step"},
    {"LaserFront", kFrontPosition, 12, "position"},
    {"LaserFront", kFrontHit, 64, "hit"},
    {"LaserFront", kFrontLaser, 4, "laser"},
    {"LaserFront", kFrontDistance, 4, "distance"},
    {"LaserFront", kFrontSpeed, 4, "speed"},
    {"EnemyLaser", kLaserKind, 1, "kind"},
    {"EnemyLaser", kLaserBlockStep, 1, "blockStep"},
    {"EnemyLaser", kLaserPhase, 1, "phase"},
    {"EnemyLaser", kLaserChargeTime, 1, "chargeTime"},
    {"EnemyLaser", kLaserIntensity, 1, "intensity"},
    {"EnemyLaser", kLaserFired, 1, "fired"},
    {"EnemyLaser", kLaserHitFrames, 1, "hitFrames"},
    {"EnemyLaser", kLaserBlockLinger, 1, "blockLinger"},
    {"EnemyLaser", kLaserEndState, 1, "endState"},
    {"EnemyLaser", kLaserWarnFade, 1, "warnFade"},
    {"EnemyLaser", kLaserAbsorbPlayer, 1, "absorbPlayer"},
    {"EnemyLaser", kLaserMode, 1, "mode"},
    {"EnemyLaser", kLaserFrameCount, 2, "frameCount"},
    {"EnemyLaser", kLaserBeamScale, 4, "beamScale"},
    {"EnemyLaser", kLaserSparkAngle, 4, "sparkAngle"},
    {"EnemyLaser", kLaserStopFlag, 4, "stopFlag"},
    {"EnemyLaser", kLaserLength, 4, "length"},
    {"EnemyLaser", kLaserTexScroll, 4, "texScroll"},
    {"EnemyLaser", kLaserOwnerTask, 4, "ownerTask"},
    {"EnemyLaser", kLaserOriginRef, 4, "originRef"},
    {"EnemyLaser", kLaserAngleRef, 4, "angleRef"},
    {"EnemyLaser", kLaserChargeSize, 4, "chargeSize"},
    {"EnemyLaser", kLaserWidth, 4, "width"},
    {"EnemyLaser", kLaserVertices, 8 * kLaserVertexSize, "vertices"},
    {"EnemyLaser", kLaserBeamMatrix, 64, "beamMatrix"},
};

} // namespace game::bullets
