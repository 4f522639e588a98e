// The player code's callees of other subsystems, called as C++ with the
// arguments converted to the callees' own types.
#include "game/player/callees.h"

#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/stage/stage.h"

namespace game::player::callee {

// The game:: qualifier is needed in each of these wrappers: without it the name would find the
// wrapper itself, which would then call itself without end.
void soundPlay(uint32_t position, uint32_t n) { game::soundPlay(position, n); }
void soundEffect(uint32_t position, uint32_t n) { game::soundEffect(position, n); }
// The model and motion stay plain guest addresses here, and frame is passed by value, unlike in
// modelMotionStep.
void modelDrawMotion(uint32_t flags, uint32_t model, uint32_t motion, uint32_t word, float frame, float f1, float f2,
                     float f3) {
  game::modelDrawMotion(flags, model, motion, word, frame, f1, f2, f3);
}
void spriteMode(uint32_t mode) { game::spriteMode(mode); }
void spriteTexture(uint32_t mode, uint32_t sprite) { game::spriteTexture(mode, sprite); }
// The scale is the guest address of floats, not a factor; wrapping it in gptr gives it the element
// type that the callee expects.
void spriteAtMatrix(uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle) {
  game::spriteAtMatrix(mode, sprite, gptr<float>(scale), angle);
}
void spriteAtMatrixOffset(float offset, uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle) {
  game::spriteAtMatrixOffset(offset, mode, sprite, gptr<float>(scale), angle);
}
void spriteAtMatrixDepth(uint32_t mode, uint32_t sprite, uint32_t scale, int32_t angle, float depth) {
  game::spriteAtMatrixDepth(mode, sprite, gptr<float>(scale), angle, depth);
}
float modelMotionFrames(uint32_t model, uint32_t motion) { return game::modelMotionFrames(model, motion); }
// Here frame is the address of a float in guest memory, so the callee is given the place of the
// frame counter and not its value.
void modelMotionStep(float step, uint32_t flags, uint32_t model, uint32_t motion, uint32_t frame) {
  game::modelMotionStep(step, flags, model, motion, gptr<float>(frame));
}
void lightAim(int32_t a0, int32_t a1, int32_t a2, int32_t a3) { game::lightAim(a0, a1, a2, a3); }
// Position and colour are addresses of floats, while the two ranges go by value.
void lightOn(uint32_t flags, uint32_t position, uint32_t colour, float near_range, float far_range) {
  game::lightOn(flags, gptr<float>(position), gptr<float>(colour), near_range, far_range);
}
uint32_t randomNext() { return game::randomNext(); }
float randomFloat() { return game::randomFloat(); }
void matrixTranslation(uint32_t point) { game::matrixTranslation(gptr<float>(point)); }
void vectorFromAngle(float length, int32_t angle, uint32_t point) {
  game::vectorFromAngle(length, angle, gptr<float>(point));
}
// Two addresses of different element types stand side by side: busy is a byte and value a float.
// Swapping them at a call would still compile, since both are uint32_t here.
void easeFloat(uint8_t mode, uint32_t busy, uint32_t value, int32_t frames, float target) {
  game::easeFloat(mode, gptr<uint8_t>(busy), gptr<float>(value), frames, target);
}
void vibrationStart(uint8_t p, uint32_t parameters, uint32_t time) {
  game::vibrationStart(p, gptr<uint8_t>(parameters), time);
}
void chainReset(uint8_t p) { game::chainReset(p); }
// The amount is one byte, so a single call can pass at most 255.
void playerSpendEnergy(int32_t p, uint8_t amount) { game::playerSpendEnergy(p, amount); }
// The cast makes the change from unsigned to signed explicit; player numbers 0 and 1 are
// unaffected.
void playerOut(uint32_t p) { game::playerOut(static_cast<int32_t>(p)); }
void demoInputRead(uint32_t p) { game::demoInputRead(p); }
// The second angle is cut to 16 bits on the way in, so 0x10800 arrives as 0x0800, while the first
// keeps all 32.
int32_t angleDiff(uint32_t a, uint16_t b) { return game::angleDiff(a, b); }
// Turns the record and both shapes into typed guest pointers. A shape of 0, as the player's shots
// pass for shape_b, becomes a gptr with address 0.
void hitInit(uint32_t record, uint8_t kind, uint16_t hit_points, uint16_t damage, uint32_t shape_a, uint32_t shape_b) {
  game::hitInit(gptr<HitRecord>(record), kind, hit_points, damage, gptr<HitEntry>(shape_a), gptr<HitEntry>(shape_b));
}
void hitFile(int32_t list, uint32_t record) { game::hitFile(list, gptr<HitRecord>(record)); }
// int8_t and char are distinct types in C++, hence the cast to the callee's own parameter type.
void hitSoundRequest(int8_t kind, uint32_t point) { game::hitSoundRequest(static_cast<char>(kind), gptr<float>(point)); }
uint8_t laserTarget(uint32_t point, int8_t weighted) {
  return game::laserTarget(gptr<float>(point), static_cast<char>(weighted));
}
void hitSlotAim(int32_t slot, uint8_t kind) { game::hitSlotAim(slot, kind); }
void hitSlotUnaim(int32_t slot, uint8_t kind) { game::hitSlotUnaim(slot, kind); }
// The slot is a byte here but a signed word in hitSlotAim and hitSlotTargetable, so a -1 passed to
// this one would arrive as 255.
uint32_t hitSlotPosition(uint8_t slot) { return game::hitSlotPosition(slot); }
bool hitSlotTargetable(int32_t slot) { return game::hitSlotTargetable(slot); }
bool hitSlotUsed(uint8_t slot) { return game::hitSlotUsed(slot); }
// The point is the address of consecutive floats; playerShotUpdate passes a probe of x, y and z on
// its guest stack.
bool sceneryHit(uint32_t point) { return game::sceneryHit(gptr<float>(point)); }
void explosionRingKind2(uint32_t centre, uint32_t velocity, uint32_t count, float radius, float speed_base,
                        float speed_range) {
  game::explosionRingKind2(gptr<float>(centre), gptr<float>(velocity), count, radius, speed_base, speed_range);
}
void explosionBurst(uint32_t position, uint32_t velocity, uint32_t count, float size, float scale, float f2,
                    float last) {
  game::explosionBurst(gptr<float>(position), gptr<float>(velocity), count, size, scale, f2, last);
}
void effectParticles(uint32_t colour, uint32_t position, int32_t angle, uint32_t spread, uint8_t count,
                     float speed_base, float speed_range, float size_base, float size_range) {
  game::effectParticles(colour, gptr<float>(position), angle, spread, count, speed_base, speed_range, size_base,
                        size_range);
}
// raw_word names both an unsigned int and a float as the element type of the position, matching
// the callee's pointer type; the address itself is unchanged.
void effectFollowScaled(uint32_t flags, uint32_t followed, uint32_t position, float scale, float depth) {
  game::effectFollowScaled(flags, gptr<int>(followed), gptr<raw_word<unsigned int, float>>(position), scale, depth);
}
void effectBurst(uint32_t flags, uint32_t position, uint32_t velocity, float scale, float depth) {
  game::effectBurst(flags, gptr<raw_word<unsigned int, float>>(position), gptr<raw_word<unsigned int, float>>(velocity),
                    scale, depth);
}
// The block is typed as 32-bit words, although playerReleaseRing also stores bytes, 16-bit values
// and floats in it, so its layout is by byte offset.
uint32_t shockRingCreate(uint32_t block, uint8_t segments) {
  return game::shockRingCreate(gptr<int32_t>(block), segments);
}
// The owner is a guest address carried as a signed int, as playerButtons does with the player's
// record, while position and scales become pointers to words.
void effectFlash(uint32_t flags, uint32_t mode, int32_t owner, uint32_t position, uint32_t scales, uint32_t angle) {
  game::effectFlash(flags, mode, owner, gptr<uint32_t>(position), gptr<uint32_t>(scales), angle);
}

} // namespace game::player::callee
