// The functions of other subsystems the player code calls, typed as the player
// code passes them, with their guest addresses (which the tests double). All
// are carried and called directly.
#pragma once

#include "game/core/callees.h"
#include <cstdint>

namespace game::player::callee {

// Game core.
inline constexpr uint32_t kSoundPlay = core::callee::kSoundPlay;
// Taken from the core's list, like kSoundPlay, so that the address is written in one place.
inline constexpr uint32_t kSoundEffect = core::callee::kSoundEffect;
// Drawing and utilities.
inline constexpr uint32_t kModelDrawMotion = 0x8C068DA0;
inline constexpr uint32_t kSpriteMode = 0x8C068E38;
inline constexpr uint32_t kSpriteTexture = 0x8C068ECC;
inline constexpr uint32_t kSpriteAtMatrix = 0x8C069060;
inline constexpr uint32_t kSpriteAtMatrixOffset = 0x8C0690DC;
// The three kSpriteAtMatrix addresses belong to separate functions with different parameter lists,
// so a double for one cannot stand in for another.
inline constexpr uint32_t kSpriteAtMatrixDepth = 0x8C069160;
inline constexpr uint32_t kModelMotionFrames = 0x8C06B164;
inline constexpr uint32_t kModelMotionStep = 0x8C06B1A8;
inline constexpr uint32_t kLightAim = 0x8C06B340;
inline constexpr uint32_t kLightOn = 0x8C06B738;
inline constexpr uint32_t kRandomNext = 0x8C06D378;
inline constexpr uint32_t kRandomFloat = 0x8C06D394;
inline constexpr uint32_t kMatrixTranslation = 0x8C06D56C;
inline constexpr uint32_t kVectorFromAngle = 0x8C06D5A0;
inline constexpr uint32_t kEaseFloat = 0x8C06EF84;
inline constexpr uint32_t kVibrationStart = 0x8C06F654;
// Stage flow and scoring.
inline constexpr uint32_t kChainReset = 0x8C07028C;
// Called by the player code for each homing laser, and for shots while the special mode is on.
inline constexpr uint32_t kPlayerSpendEnergy = 0x8C0703BC;
inline constexpr uint32_t kPlayerOut = 0x8C073268;
inline constexpr uint32_t kDemoInputRead = 0x8C075368;
// Collisions, target slots, scenery and angles.
inline constexpr uint32_t kAngleDiff = 0x8C07774C;
inline constexpr uint32_t kHitInit = 0x8C078FF8;
// Player shots are filed through this from their draw function, not from their update.
inline constexpr uint32_t kHitFile = 0x8C079248;
inline constexpr uint32_t kHitSoundRequest = 0x8C0794B4;
inline constexpr uint32_t kLaserTarget = 0x8C0798AC;
inline constexpr uint32_t kHitSlotAim = 0x8C079A18;
inline constexpr uint32_t kHitSlotUnaim = 0x8C079A58;
inline constexpr uint32_t kHitSlotPosition = 0x8C079A98;
inline constexpr uint32_t kHitSlotTargetable = 0x8C079BCC;
inline constexpr uint32_t kHitSlotUsed = 0x8C079C10;
inline constexpr uint32_t kSceneryHit = 0x8C079E64;
inline constexpr uint32_t kSceneryClear = 0x8C079EBC;
// Effects.
inline constexpr uint32_t kExplosionRingKind2 = 0x8C080C28;
inline constexpr uint32_t kExplosionBurst = 0x8C080DB4;
inline constexpr uint32_t kEffectParticles = 0x8C0810E4;
inline constexpr uint32_t kEffectFollowScaled = 0x8C081470;
inline constexpr uint32_t kEffectBurst = 0x8C08154C;
inline constexpr uint32_t kShockRingCreate = 0x8C081A1C;
// The addresses are plain integers and carry no signature, so a change to a callee's parameters
// has to be made in the declarations below as well.
inline constexpr uint32_t kEffectFlash = 0x8C083690;

// The calls, typed as the callees take their arguments.
void soundPlay(uint32_t position, uint32_t n);
// The position is a guest address, not a coordinate; playerButtons passes the address of the
// player's own position.
void soundEffect(uint32_t position, uint32_t n);
void modelDrawMotion(uint32_t flags, uint32_t model, uint32_t motion, uint32_t word, float frame, float f1, float f2,
                     float f3);
void spriteMode(uint32_t mode);
void spriteTexture(uint32_t mode, uint32_t sprite);
void spriteAtMatrix(uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle);
// The offset comes first here, while the depth of spriteAtMatrixDepth comes last, so the argument
// orders are not interchangeable.
void spriteAtMatrixOffset(float offset, uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle);
// The scale points to a pair of floats in the player code's calls, such as the two equal values
// that shotSparkCreate stores.
void spriteAtMatrixDepth(uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle, float depth);
float modelMotionFrames(uint32_t model, uint32_t motion);
// Takes the step by value but the frame by address, so the caller has to keep the frame in guest
// memory.
void modelMotionStep(float step, uint32_t flags, uint32_t model, uint32_t motion, uint32_t frame);
void lightAim(int32_t a0, int32_t a1, int32_t a2, int32_t a3);
void lightOn(uint32_t flags, uint32_t position, uint32_t colour, float near_range, float far_range);
uint32_t randomNext();
float randomFloat();
void matrixTranslation(uint32_t point);
void vectorFromAngle(float length, int32_t angle, uint32_t point);
void easeFloat(uint8_t mode, uint32_t busy, uint32_t value, int32_t frames, float target);
void vibrationStart(uint8_t p, uint32_t parameters, uint32_t time);
void chainReset(uint8_t p);
// The player code shown compares the energy with the amount before each call and does not rely on
// a result, as none is returned.
void playerSpendEnergy(int32_t p, uint8_t amount);
void playerOut(uint32_t p);
void demoInputRead(uint32_t p);
int32_t angleDiff(uint32_t a, uint16_t b);
// The 16-bit hit points come before the 16-bit damage, so swapping them compiles silently. A
// player's shot passes 1 and then its damage of 1 or 2.
void hitInit(uint32_t record, uint8_t kind, uint16_t hit_points, uint16_t damage, uint32_t shape_a, uint32_t shape_b);
// The list comes before the record. The player's shots use list 2.
void hitFile(int32_t list, uint32_t record);
// The kind comes first and the point second, the reverse of soundEffect, which takes its position
// first.
void hitSoundRequest(int8_t kind, uint32_t point);
uint8_t laserTarget(uint32_t point, int8_t weighted);
void hitSlotAim(int32_t slot, uint8_t kind);
void hitSlotUnaim(int32_t slot, uint8_t kind);
uint32_t hitSlotPosition(uint8_t slot);
bool hitSlotTargetable(int32_t slot);
bool hitSlotUsed(uint8_t slot);
// Gives a plain yes or no for one point, which is why a shot calls it four times at different
// heights.
bool sceneryHit(uint32_t point);
void explosionRingKind2(uint32_t centre, uint32_t velocity, uint32_t count, float radius, float speed_base,
                        float speed_range);
void explosionBurst(uint32_t position, uint32_t velocity, uint32_t count, float size, float scale, float f2,
                    float last);
void effectParticles(uint32_t colour, uint32_t position, int32_t angle, uint32_t spread, uint8_t count,
                     float speed_base, float speed_range, float size_base, float size_range);
void effectFollowScaled(uint32_t flags, uint32_t followed, uint32_t position, float scale, float depth);
// The velocity is an address as well, so a scaled copy has to be put in guest memory first, as
// playerShotUpdate does.
void effectBurst(uint32_t flags, uint32_t position, uint32_t velocity, float scale, float depth);
// The result is passed on unchanged by playerReleaseRing, which itself returns 0 when there is no
// player.
uint32_t shockRingCreate(uint32_t block, uint8_t segments);
// Both position and scales are addresses. The muzzle flashes pass places inside the player's
// record as position and a pair on the guest stack as scales.
void effectFlash(uint32_t flags, uint32_t mode, int32_t owner, uint32_t position, uint32_t scales, uint32_t angle);

} // namespace game::player::callee
