// Calls by guest address of the callees not carried yet.
#include "game/player/callees.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#include "bridge/call.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"

namespace game::player::callee {

namespace {

ArgWord w(uint32_t v) { return {v, 0, 0}; }
ArgWord s(int32_t v) { return {static_cast<uint32_t>(v), 0, 0}; }
ArgWord f(float v) { return {std::bit_cast<uint32_t>(v), 1, 0}; }

CallResult at(uint32_t address, std::initializer_list<ArgWord> words) {
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words.begin(), static_cast<int>(words.size()), args);
  return guest::call(address, args);
}

} // namespace

void soundPlay(uint32_t position, uint32_t n) { at(kSoundPlay, {w(position), w(n)}); }
void soundEffect(uint32_t position, uint32_t n) { at(kSoundEffect, {w(position), w(n)}); }
void modelDrawMotion(uint32_t flags, uint32_t model, uint32_t motion, uint32_t word, float frame, float f1, float f2,
                     float f3) {
  game::modelDrawMotion(flags, model, motion, word, frame, f1, f2, f3);
}
void spriteMode(uint32_t mode) { game::spriteMode(mode); }
void spriteTexture(uint32_t mode, uint32_t sprite) { game::spriteTexture(mode, sprite); }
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
void modelMotionStep(float step, uint32_t flags, uint32_t model, uint32_t motion, uint32_t frame) {
  game::modelMotionStep(step, flags, model, motion, gptr<float>(frame));
}
void lightAim(int32_t a0, int32_t a1, int32_t a2, int32_t a3) { game::lightAim(a0, a1, a2, a3); }
void lightOn(uint32_t flags, uint32_t position, uint32_t colour, float near_range, float far_range) {
  game::lightOn(flags, gptr<float>(position), gptr<float>(colour), near_range, far_range);
}
uint32_t randomNext() { return game::randomNext(); }
float randomFloat() { return game::randomFloat(); }
void matrixTranslation(uint32_t point) { game::matrixTranslation(gptr<float>(point)); }
void vectorFromAngle(float length, int32_t angle, uint32_t point) {
  game::vectorFromAngle(length, angle, gptr<float>(point));
}
void easeFloat(uint8_t mode, uint32_t busy, uint32_t value, int32_t frames, float target) {
  game::easeFloat(mode, gptr<uint8_t>(busy), gptr<float>(value), frames, target);
}
void vibrationStart(uint8_t p, uint32_t parameters, uint32_t time) {
  game::vibrationStart(p, gptr<uint8_t>(parameters), time);
}
void chainReset(uint8_t p) { at(kChainReset, {w(p)}); }
void playerSpendEnergy(int32_t p, uint8_t amount) { at(kPlayerSpendEnergy, {s(p), w(amount)}); }
void playerOut(uint32_t p) { at(kPlayerOut, {w(p)}); }
void demoInputRead(uint32_t p) { at(kDemoInputRead, {w(p)}); }
int32_t angleDiff(uint32_t a, uint16_t b) { return game::angleDiff(a, b); }
void hitInit(uint32_t record, uint8_t kind, uint16_t hit_points, uint16_t damage, uint32_t shape_a, uint32_t shape_b) {
  game::hitInit(gptr<HitRecord>(record), kind, hit_points, damage, gptr<HitEntry>(shape_a), gptr<HitEntry>(shape_b));
}
void hitFile(int32_t list, uint32_t record) { game::hitFile(list, gptr<HitRecord>(record)); }
void hitSoundRequest(int8_t kind, uint32_t point) { game::hitSoundRequest(static_cast<char>(kind), gptr<float>(point)); }
uint8_t laserTarget(uint32_t point, int8_t weighted) {
  return game::laserTarget(gptr<float>(point), static_cast<char>(weighted));
}
void hitSlotAim(int32_t slot, uint8_t kind) { game::hitSlotAim(slot, kind); }
void hitSlotUnaim(int32_t slot, uint8_t kind) { game::hitSlotUnaim(slot, kind); }
uint32_t hitSlotPosition(uint8_t slot) { return game::hitSlotPosition(slot); }
bool hitSlotTargetable(int32_t slot) { return game::hitSlotTargetable(slot); }
bool hitSlotUsed(uint8_t slot) { return game::hitSlotUsed(slot); }
bool sceneryHit(uint32_t point) { return game::sceneryHit(gptr<float>(point)); }
void explosionRingKind2(uint32_t centre, uint32_t velocity, uint32_t count, float radius, float speed_base,
                        float speed_range) {
  at(kExplosionRingKind2, {w(centre), w(velocity), w(count), f(radius), f(speed_base), f(speed_range)});
}
void explosionBurst(uint32_t position, uint32_t velocity, uint32_t count, float size, float scale, float f2,
                    float last) {
  at(kExplosionBurst, {w(position), w(velocity), w(count), f(size), f(scale), f(f2), f(last)});
}
void effectParticles(uint32_t colour, uint32_t position, int32_t angle, uint32_t spread, uint8_t count,
                     float speed_base, float speed_range, float size_base, float size_range) {
  at(kEffectParticles, {w(colour), w(position), s(angle), w(spread), w(count), f(speed_base), f(speed_range),
                        f(size_base), f(size_range)});
}
void effectFollowScaled(uint32_t flags, uint32_t followed, uint32_t position, float scale, float depth) {
  at(kEffectFollowScaled, {w(flags), w(followed), w(position), f(scale), f(depth)});
}
void effectBurst(uint32_t flags, uint32_t position, uint32_t velocity, float scale, float depth) {
  at(kEffectBurst, {w(flags), w(position), w(velocity), f(scale), f(depth)});
}
uint32_t shockRingCreate(uint32_t block, uint8_t segments) {
  return at(kShockRingCreate, {w(block), w(segments)}).r0();
}
void effectFlash(uint32_t flags, uint32_t mode, int32_t owner, uint32_t position, uint32_t scales, uint32_t angle) {
  at(kEffectFlash, {w(flags), w(mode), s(owner), w(position), w(scales), w(angle)});
}

} // namespace game::player::callee
