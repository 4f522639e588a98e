// Chapter 1's boss: its drawing. The body's node tree (whose callbacks keep
// the parts' matrices), parts A and B as models of their own, the filing of
// the parts' hit records, and the glows at the two fire points.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter1::boss {

namespace {

// Ninja takes a null matrix pointer as the current matrix.
const gptr<float> kCurrent(0);

void translate_less_depth(uint32_t point) {
  njTranslate(kCurrent, f32(point), f32(point + 4), f32(point + 8) - plane_depth());
}

// The pair of a flickering sprite: size x (factor x random + 1) on both axes.
void flicker_pair(uint32_t pair, float size, float factor) {
  // One random draw serves both axes, so the sprite keeps its proportions. Size 10, factor 0.5 and
  // a draw of 0.4 give 10 x 1.2 = 12.
  const float s = size * (factor * randomFloat() + 1.0f);
  f32(pair, s);
  f32(pair + 4, s);
}

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

// Draws the body and parts inside the boss's matrix, then leaves it and places each glow by its
// own stored point. Each block pushes and pops its matrix, so the caller's is unchanged at the
// end.
void ch1BossDraw(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch1BossDraw", kCh1BossDraw, boss, f4, f5, f6, f7);
  carried::StackFrame frame(16);
  // Two floats of scratch, refilled before each sprite call.
  const uint32_t b = boss, pair = frame.top() - 8;
  njPushMatrixEx();
  translate_less_depth(b + kBossPosition);
  if (u8(b + kBossPartAState) != 0) {
    // Part A's hit record gets a frame of its own, a quarter turn about X and then the boss's Y
    // angle. The pop restores the bare translation, so the body's rotations below do not build on
    // it.
    njPushMatrixEx();
    njRotateX(kCurrent, 0x4000);
    njRotateY(kCurrent, s32(b + kBossRotation + 4));
    hitFile(3, gptr<HitRecord>(b + kBossPartAHit));
    njPopMatrixEx();
  }
  njRotateX(kCurrent, s32(b + kBossRotation));
  njRotateY(kCurrent, s32(b + kBossRotation + 4));
  njRotateZ(kCurrent, s32(b + kBossRotation + 8));
  njGetMatrix(gptr<float>(b + kBossBodyMatrix));
  njPushMatrixEx();
  enemyModelDrawEach(1, 0x30000, gptr<unsigned short>(b + kBossBodyHit),
                     gptr<raw_word<unsigned int, float>>(u32(b + kBossNodeTree)), raw_word<unsigned int, float>(b),
                     u8(b + kBossMotion), f32(b + kBossMotionFrame), f5, f6, f7);
  // Parts A and B must follow the body's draw: its node tree refreshes the matrices they load, and
  // drawn earlier they would use the previous frame's.
  ch1BossPartADraw(b);
  ch1BossPartBDraw(b, f4, f5, f6, f7);
  njPopMatrixEx();
  njPopMatrixEx();

  const uint8_t glow_b = u8(b + kBossPointBGlow);
  if (glow_b != 0) {
    njPushMatrixEx();
    translate_less_depth(b + kBossPointB);
    flicker_pair(pair, f32(b + kBossPointBGlowSize), lit(0x8C08EF04));
    // The alpha is set once and serves both the glow and the flare drawn over it.
    guest::write8(draw::kSpriteAlpha, glow_b);
    spriteAtMatrixDepth(0x21840000, u32(b + kBossPointBGlowSprite), gptr<float>(pair), 0, lit(0x8C08EF0C));
    if (f32(b + kBossPointBFlareSize) > 0.0f) {
      flicker_pair(pair, f32(b + kBossPointBFlareSize), lit(0x8C08EF04));
      spriteAtMatrixDepth(0x21840000, 0x10800, gptr<float>(pair), 0, lit(0x8C08EF0C));
    }
    njPopMatrixEx();
  }
  const uint8_t glow_a = u8(b + kBossChargeGlow);
  if (glow_a != 0) {
    njPushMatrixEx();
    translate_less_depth(b + kBossPointA);
    const uint32_t flags = u8(b + kBossHomingPolarity) != 0 ? 0x21840002 : 0x21870002;
    flicker_pair(pair, f32(b + kBossChargeSize), lit(0x8C08F028));
    guest::write8(draw::kSpriteAlpha, glow_a);
    spriteAtMatrixDepth(flags, 0x10A02, gptr<float>(pair), 0, lit(0x8C08F030));
    // A second random draw, so the two layers flicker independently of each other.
    flicker_pair(pair, f32(b + kBossChargeSize), lit(0x8C08F028));
    // The second layer gets half the alpha, 255 becoming 127.
    guest::write8(draw::kSpriteAlpha, glow_a >> 1);
    spriteAtMatrixDepth(flags, 0x10800, gptr<float>(pair), 0, lit(0x8C08F030));
    njPopMatrixEx();
  }
  if (f32(b + kBossFireFlash) > 0.0f) {
    njPushMatrixEx();
    translate_less_depth(b + kBossPointA);
    const uint32_t flags = u8(b + kBossLastHomingPolarity) != 0 ? 0x01840002 : 0x01870002;
    // The flash value is itself the sprite's size, so the sprite shrinks as ch1BossStep20 counts
    // it down.
    flicker_pair(pair, f32(b + kBossFireFlash), lit(0x8C08F0A4));
    spriteAtMatrixDepth(flags, 0x10900, gptr<float>(pair), 0, lit(0x8C08F0A8));
    njPopMatrixEx();
  }
}

// Draws part A while kBossPartAHidden is nonzero, whatever the name suggests. njSetMatrix replaces
// the current matrix instead of multiplying it, so the caller's transform does not count.
void ch1BossPartADraw(uint32_t boss) {
  CARRIED_ENTRY("ch1BossPartADraw", kCh1BossPartADraw, boss);
  if (u8(boss + kBossPartAHidden) == 0)
    return;
  njPushMatrixEx();
  njSetMatrix(kCurrent, gptr<float>(boss + kBossNodeAMatrix));
  enemyModelDraw(1, 0x30004, gptr<unsigned short>(boss + kBossPartAHit));
  njPopMatrixEx();
}

// Draws part B with its own motion frame and retires it once it has come loose and left the view.
// Nothing happens if it was already retired on entry.
void ch1BossPartBDraw(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch1BossPartBDraw", kCh1BossPartBDraw, boss, f4, f5, f6, f7);
  if (u8(boss + kBossPartBShown) == 0)
    return;
  njPushMatrixEx();
  njSetMatrix(kCurrent, gptr<float>(boss + kBossPartBMatrix));
  const uint32_t out = enemyModelDrawMotion(0x08010001, 0x30003, gptr<unsigned short>(boss + kBossPartBHit), 0,
                                            f32(boss + kBossPartMotionFrame), f5, f6, f7);
  njPopMatrixEx();
  // A detached part B that drifted wholly out of view is dropped.
  if (u8(boss + kBossPartBAttached) == 0 && out != 0)
    u8(boss + kBossPartBShown, 0);
  // Filed after the pop, hence under the caller's matrix and not part B's. In the frame that drops
  // the part, the record is still filed if switched on.
  if (u8(boss + kBossPartBHitOn) != 0)
    hitFile(3, gptr<HitRecord>(boss + kBossPartBHit));
}

} // namespace game
