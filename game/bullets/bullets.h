// The enemy shots: ordinary bullets (plain, sprite, spin), their vanishing
// and absorption, homing and link bullets, enemy lasers and their fronts, and
// the follow and burst effect sprites. Carried functions over guest memory
// (globals.h).
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// Forward declarations are enough here because these types appear only as gptr arguments; code
// that reaches their fields needs the full definitions.
struct Bullet;
struct EffectSprite;
struct NJS_POINT3;

// Ordinary bullets.
uint32_t bulletCreate(unsigned int pattern, unsigned char kind, gptr<float> position, gptr<NJS_POINT3> velocity);
// Takes an angle and a speed where bulletCreate takes a velocity vector. pattern and kind are both
// integers, so swapping them compiles, and a pattern of 0x102 passed as kind would arrive as 2.
uint32_t bulletFireAt(unsigned int pattern, unsigned char kind, gptr<float> position, int angle, float speed,
                      float unused);
// The same shot arguments without a pattern, which the caller therefore cannot choose.
uint32_t bulletFire(unsigned char kind, gptr<float> position, int angle, float speed, float unused);
// This and the next function have the same parameter list as bulletFire, so the compiler cannot
// notice one called in place of another.
uint32_t bulletFireAt10308(unsigned char kind, gptr<float> position, int angle, float speed, float unused);
uint32_t bulletFireAt1030c(unsigned char kind, gptr<float> position, int angle, float speed, float unused);
// sprite and scale_pair come first and are both raw words, so their order is not checked by type.
// Unlike bulletCreate, this one also takes a rotation.
uint32_t bulletSpriteCreate(raw_word<unsigned int, float> sprite, raw_word<unsigned int, float> scale_pair,
                            unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                            gptr<raw_word<unsigned int, float>> velocity, raw_word<unsigned int, float> rotation);
uint32_t bulletSpriteFireAt(raw_word<unsigned int, float> sprite, raw_word<unsigned int, float> scale_pair,
                            unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle, float speed,
                            float unused);
// Leaves out sprite and scale_pair, as do the 10504 and 10508 forms below; the choice between them
// is made by name alone, since their signatures match.
uint32_t bulletSpriteFireAt10404(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused);
uint32_t bulletSpriteFireAt10504(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused);
uint32_t bulletSpriteFireAt10508(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused);
// The velocity form of the 10508 variant: it keeps the rotation argument, which the
// angle-and-speed form above does not have.
uint32_t bulletSpriteCreate10508(unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                                 gptr<raw_word<unsigned int, float>> velocity, raw_word<unsigned int, float> rotation);
uint32_t bulletSpinCreate(unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                          gptr<raw_word<unsigned int, float>> velocity);
uint32_t bulletSpinFireAt(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle, float speed,
                          float unused);
// The update takes a gptr<Bullet> and the matching draw a gptr<float>, so one bullet address needs
// a different pointer type for each call. The sprite, spin and link pairs follow the same rule.
void bulletUpdate(gptr<Bullet> bullet);
void bulletDraw(gptr<float> bullet);
void bulletSpriteUpdate(gptr<Bullet> bullet);
void bulletSpriteDraw(gptr<float> bullet);
void bulletSpinUpdate(gptr<Bullet> bullet);
void bulletSpinDraw(gptr<float> bullet);

// Link bullets.
uint32_t linkBulletCreate(unsigned int owner, unsigned int flags, unsigned char kind, gptr<float> position, float speed,
                          float width, int angle, unsigned int link);
void linkBulletUpdate(gptr<Bullet> bullet);
void linkBulletDraw(gptr<float> bullet);

// Homing bullets, their trails and bursts.
void homingBulletCreate(char polarity, gptr<float> position, raw_word<unsigned int, float> max_turn,
                        raw_word<unsigned int, float> heading, float cruise, float aim, float speed);
// Takes neither max_turn, cruise nor aim, so a caller that must set those needs
// homingBulletCreate.
void homingBulletFire(char polarity, gptr<float> position, raw_word<unsigned int, float> heading, float speed,
                      float unused);
// Update takes an untyped guest pointer and draw a plain int, so the type system does not show
// that both expect a homing bullet.
void homingBulletUpdate(gptr<void> bullet);
void homingBulletDraw(int bullet);
// variant is a plain char, whose signedness depends on the compiler, while alpha is unsigned and
// holds 0 to 255; 256 would arrive as 0.
void homingTrailCreate(char variant, unsigned char alpha, gptr<raw_word<unsigned int, float>> position);
void homingTrailUpdate(gptr<unsigned char> trail);
void homingTrailDraw(gptr<unsigned char> trail);
void homingBurstCreate(char variant, gptr<raw_word<unsigned int, float>> position);
void homingBurstUpdate(gptr<unsigned char> burst);
void homingBurstDraw(gptr<unsigned char> burst);

// Enemy lasers and their fronts.
void laserFrontCreate(int laser, unsigned char kind, float speed);
void laserFrontUpdate(gptr<unsigned char> front);
void laserFrontDraw(gptr<unsigned char> front);
// angle is an int here but a raw word in the enemy laser creators below, so a value shared between
// them passes through different types.
float laserLengthToShip(unsigned int player, int angle, gptr<float> origin, float length);
bridge::BothRegisters floatSame(raw_word<unsigned int, float> value);
// width leads the list, ahead of the integer arguments. charge_time is one byte, so 300 would
// arrive as 44.
void enemyLaserCreate(float width, unsigned char mode, unsigned char kind, raw_word<unsigned int, float> owner,
                      raw_word<unsigned int, float> origin, raw_word<unsigned int, float> angle,
                      raw_word<unsigned int, float> stop, unsigned char charge_time);
// Shares its parameter list with enemyLaserFireThin. Neither accepts a width, mode or charge time;
// use enemyLaserCreate to choose those.
void enemyLaserFire(unsigned char kind, raw_word<unsigned int, float> owner, raw_word<unsigned int, float> origin,
                    raw_word<unsigned int, float> angle, raw_word<unsigned int, float> stop);
void enemyLaserFireThin(unsigned char kind, raw_word<unsigned int, float> owner, raw_word<unsigned int, float> origin,
                        raw_word<unsigned int, float> angle, raw_word<unsigned int, float> stop);
// Unlike the other updates here, this one takes four floats besides its object. Their names match
// fr4 to fr7, the SH-4's first float argument registers, so their order matters.
void enemyLaserUpdate(gptr<unsigned char> laser, float f4, float f5, float f6, float f7);
void enemyLaserDraw(gptr<unsigned char> laser);

// Vanishing and absorption.
uint32_t bulletVanish(gptr<raw_word<unsigned int, float>> bullet);
// Only this function takes units; bulletAbsorbed, one ending away in name, takes just the bullet.
void bulletAbsorb(gptr<Bullet> bullet, unsigned int units);
void bulletAbsorbed(gptr<Bullet> bullet);
void absorbSparkUpdate(gptr<unsigned char> spark);
void absorbSparkDraw(gptr<unsigned char> spark);
void burstUpdate(gptr<EffectSprite> burst);

// Follow and burst effect sprites.
uint32_t effectFollowScaled(unsigned int flags, gptr<int> followed, gptr<raw_word<unsigned int, float>> position,
                            float scale, float depth);
// Takes a pointer to scales and an angle, where effectFollowScaled takes a single scale by value.
uint32_t effectFollow(unsigned int flags, gptr<int> followed, gptr<raw_word<unsigned int, float>> position,
                      gptr<raw_word<unsigned int, float>> scales, unsigned int angle, float depth);
// Has a velocity in place of a followed object.
uint32_t effectBurst(unsigned int flags, gptr<raw_word<unsigned int, float>> position,
                     gptr<raw_word<unsigned int, float>> velocity, float scale, float depth);
void followUpdate(gptr<EffectSprite> effect);
// The three draws share one signature, so picking the wrong one is not a compile error.
void effectSpriteDraw(gptr<EffectSprite> effect);
void effectSpriteDrawDepth(gptr<EffectSprite> effect);
void effectSpriteDrawPlain(gptr<EffectSprite> effect);

} // namespace game

namespace game::bullets {

const void* registry();

// Task entries the task system calls by address.
namespace entry {
// Guest addresses, not host function pointers. In the update and draw pairs of this list the draw
// has the lower address: here 0x8C07CF7C - 0x8C07CEA4 = 0xD8. That helps to spot a swapped pair.
inline constexpr uint32_t kBulletUpdate = 0x8C07CF7C;
inline constexpr uint32_t kBulletDraw = 0x8C07CEA4;
inline constexpr uint32_t kBulletSpriteUpdate = 0x8C07CB6C;
inline constexpr uint32_t kBulletSpriteDraw = 0x8C07CA98;
inline constexpr uint32_t kBulletSpinUpdate = 0x8C07C874;
inline constexpr uint32_t kBulletSpinDraw = 0x8C07C7B0;
inline constexpr uint32_t kAbsorbSparkUpdate = 0x8C07C558;
inline constexpr uint32_t kAbsorbSparkDraw = 0x8C07C41C;
inline constexpr uint32_t kBurstUpdate = 0x8C0814C0;
inline constexpr uint32_t kLinkBulletUpdate = 0x8C07DD34;
// The red band's copies and the ship's side effect.
inline constexpr uint32_t kCopyUpdate = 0x8C082048;
inline constexpr uint32_t kSideEffectUpdate = 0x8C082E90;
// Belongs with kLinkBulletUpdate above, although two other entries stand between them.
inline constexpr uint32_t kLinkBulletDraw = 0x8C07DB84;
inline constexpr uint32_t kFollowUpdate = 0x8C0812E8;
// The three effect draws lie 0x78 bytes apart, in the order listed: 0x8C0811A4, 0x8C08121C,
// 0x8C081294.
inline constexpr uint32_t kEffectSpriteDraw = 0x8C0811A4;
inline constexpr uint32_t kEffectSpriteDrawDepth = 0x8C08121C;
inline constexpr uint32_t kEffectSpriteDrawPlain = 0x8C081294;
inline constexpr uint32_t kHomingBulletUpdate = 0x8C07D5F4;
inline constexpr uint32_t kHomingBulletDraw = 0x8C07D494;
inline constexpr uint32_t kHomingTrailUpdate = 0x8C07D3C0;
inline constexpr uint32_t kHomingTrailDraw = 0x8C07D354;
inline constexpr uint32_t kHomingBurstUpdate = 0x8C07D284;
inline constexpr uint32_t kHomingBurstDraw = 0x8C07D20C;
inline constexpr uint32_t kLaserFrontUpdate = 0x8C07E490;
inline constexpr uint32_t kLaserFrontDraw = 0x8C07E404;
inline constexpr uint32_t kEnemyLaserUpdate = 0x8C07F054;
inline constexpr uint32_t kEnemyLaserDraw = 0x8C07E8CC;
// redBandCreate: the red band, which a stage program calls with its sound.
inline constexpr uint32_t kRedBandCreate = 0x8C082548;
} // namespace entry

} // namespace game::bullets

// Names the registry by its qualified name from global scope, so it must come after the
// declaration above and outside the namespaces.
CARRIED_LINK_REGISTRY(game::bullets::registry);

// The effects.
#include "game/bullets/effects.h"
