// The game's visual effects: explosions and the effect tasks built on them.
// Every function is carried and reached by its guest address; each effect is a
// task whose data holds its record.
#pragma once

#include <cstdint>

#include "runtime/guest.h"

namespace game {

// Explosions.
uint32_t effectExplosion(uint32_t flags, gptr<int32_t> position, gptr<int32_t> velocity, int32_t rotation, int32_t spin,
                         float depthOffset, float drag, float scale);
void explosionUpdate(gptr<uint8_t> explosion);
void explosionDraw(gptr<uint8_t> explosion);

// Rings of explosions and the standard bursts.
void explosionRing(uint32_t flags, gptr<float> centre, gptr<float> velocity, uint32_t count, float radius,
                   float speedBase, float speedRange, float scale, float drag);
void explosionRingKind2(gptr<float> centre, gptr<float> velocity, uint32_t count, float radius, float speedBase,
                        float speedRange);
void explosionRingKind82(gptr<float> centre, gptr<float> velocity, uint32_t count, float radius, float speedBase,
                         float speedRange);
void explosionBurst(gptr<float> position, gptr<float> velocity, uint32_t count, float size, float explosionScale,
                    float unused, float last);
void explosionBurstFixed(gptr<float> position, gptr<float> velocity, float unused1, float unused2, float unused3,
                         float last);

// Particles.
void effectParticles(uint32_t frame, gptr<float> position, int32_t baseAngle, uint32_t spreadMask, uint8_t count,
                     float speedBase, float speedRange, float sizeBase, float sizeRange);
void effectParticle(uint32_t sprite, uint32_t mode, gptr<float> position, int32_t angle, float speed, float size);
void particleUpdate(gptr<uint8_t> particle);
void particleDraw(gptr<uint8_t> particle);

// Drift effects.
void effectDriftCreate(uint8_t flags, gptr<int32_t> position, gptr<int32_t> velocity, uint32_t rotation, uint32_t spin,
                       char fadeInStep, int16_t holdFrames, float depthOffset, float drag, float scale);
void effectDriftUpdate(gptr<char> drift);
void effectDriftDraw(int32_t drift);

// Shock rings.
uint32_t shockRingFire(uint32_t flags, int32_t position, gptr<uint32_t> rotations, uint8_t segments, float scale,
                       float factor, float radius, float unused);
uint32_t shockRingCreate(gptr<int32_t> params, uint8_t segments);
void shockRingUpdate(gptr<uint8_t> ring);
void shockRingDraw(int32_t ring);
void shockRingVertices(gptr<uint8_t> ring);
void shockRingFree(int32_t ring);

// A shock ring's parameter block as the callers that build their own lay it
// out: centred on a point, unturned, its texture at v 1 and still.
struct ShockRingBlock {
  uint32_t centre;          // address of the centre point
  float inner, inner_speed; // the inner radius and its step
  float outer, outer_speed; // the outer radius and its step
  uint32_t mode;            // the sprite-mode word
  uint8_t flags;            // bit 0: follows its centre
  int16_t alpha_step;       // added to the alpha each frame
  uint8_t alpha;            // the first alpha
  uint16_t delay;           // frames before it fades
  float factor;             // both halves of the factor pair
  float scale;              // both halves of the scale pair
};
// Builds the block in a frame of its own, as those callers do (344 bytes, the
// block 68 below its top), and creates the ring from it with shockRingCreate.
uint32_t shockRingFromBlock(const ShockRingBlock& block, uint8_t segments);

// Charge particles.
void chargeParticleCreate(uint8_t flags, uint32_t owner, uint32_t stop, uint32_t centre, uint32_t angleX,
                          uint32_t angle2, float distance, float step, float size);
void chargeParticlePlayer(uint32_t player, uint32_t owner, uint32_t stop, uint32_t centre, uint32_t angleX,
                          uint32_t angle2, float distance, float step, float size);
void chargeParticleUpdate(gptr<uint8_t> particle);
void chargeParticleDraw(gptr<uint8_t> particle);

// Flashes.
uint32_t effectFlash(uint32_t flags, uint32_t mode, int32_t followed, gptr<uint32_t> position, gptr<uint32_t> scales,
                     uint32_t angle);
void flashUpdate(gptr<void> flash);
void flashDraw(gptr<uint8_t> flash);

// The left screen band.
void leftBandCreate(uint32_t firstSprite);
void leftBandUpdate(gptr<char> band);
void leftBandDraw(int32_t band);
void leftBandSpriteCreate(uint32_t band, uint32_t sprite);
void leftBandSpriteUpdate(gptr<int32_t> sprite);
void leftBandSpriteDraw(gptr<int32_t> sprite);

// The red screen band and its copies.
void redBandCreate(uint32_t sound);
void redBandUpdate(gptr<uint8_t> band);
void redBandDraw(gptr<char> band);
int32_t redBandVibrate(uint8_t player);
void redBandCopyCreate(raw_word<unsigned int, float> band, gptr<raw_word<unsigned int, float>> block);
void redBandCopyUpdate(gptr<uint8_t> copy);
void redBandCopyDraw(gptr<uint8_t> copy);

// The ship side effect.
uint32_t shipSideEffectCreate(raw_word<unsigned int, float> follow, raw_word<unsigned int, float> matrix,
                              uint8_t flags, uint16_t hold, float lowest);
void shipSideEffectUpdate(gptr<int32_t> effect);
void shipSideEffectDraw(int32_t effect);
int32_t shipSideEffectVibrate(uint8_t player);

} // namespace game
