// Chapter 1's boss shells: spinning bombs lobbed in an arc toward an end
// point; when the fuse runs out a shell bursts into a ring of 20 spin bullets
// and explodes, and shot down first it only explodes.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter1::boss;

namespace {

// Each shell is a task whose path comes from a phase running from 0 to a quarter turn, while a
// separate fuse decides when it bursts. Update moves and spins it, then counts the fuse, which
// drives the warning glows over its last 60 frames. There are two ways out, an early explosion and
// the fuse's end, and both go through the explode routine before ending the task. Draw reads the
// glow, pulse and spin values that update leaves in the record.
const gptr<float> kCurrent(0);

// The core sprite's flags by the shell's polarity: its kind byte odd or even.
uint32_t polarity_flags(uint32_t s, uint32_t odd, uint32_t even) {
  return (u8(s + kShellHit + enemies::kHitKind) & 1) != 0 ? odd : even;
}

} // namespace

// The fuse must be at least 1: update takes 1 off before testing for 0, so 1 bursts on the first
// update, while 0 would wrap to 65535. Both points are copied, so the caller's may change
// afterwards.
void ch1BossShellCreate(uint32_t start, uint32_t end, uint32_t phase_step, char polarity, uint16_t fuse) {
  CARRIED_ENTRY("ch1BossShellCreate", kCh1BossShellCreate, start, end, phase_step, polarity, fuse);
  const uint32_t s = taskCreate(kCh1BossShellUpdate, kCh1BossShellDraw, static_cast<int32_t>(kShellSize), 3);
  if (s == 0)
    return;
  u16(s + kShellFuse, fuse);
  copy3(s + kShellPos, start);
  u32(s + kShellSpinA, randomNext());
  // This angle is held to -8192 to 8191, an eighth turn either way, and update leaves it alone;
  // the other two start anywhere and keep turning.
  u32(s + kShellSpinB, (randomNext() & 0x3FFF) - 8192);
  u32(s + kShellSpinC, randomNext());
  copy3(s + kShellStart, start);
  copy3(s + kShellEnd, end);
  u32(s + kShellPhase, 0);
  u32(s + kShellPhaseStep, phase_step);
  u8(s + kShellGlowA, 0);
  u8(s + kShellGlowB, 0);
  u32(s + kShellGlowSize, lit32(0x8C091F34));
  u32(s + kShellFlicker, randomNext());
  f32(s + kShellScale, 2.0f);
  f32(s + kShellPulse, 0.0f);
  u32(s + kShellPulseHeight, 0);
  const uint32_t hit = s + kShellHit;
  hitInitRegistered(gptr<void>(s), gptr<HitRecord>(hit), polarity != 0 ? 54 : 53, 20, 1, gptr<HitEntry>(0x8C0DA4E4),
                    gptr<HitEntry>(0x8C0DA4EC));
  u16(hit + enemies::kHitFlags, u16(hit + enemies::kHitFlags) | 0x08);
}

// This makes only the effects and the sound; the caller must still end the task.
void ch1BossShellExplode(uint32_t shell) {
  CARRIED_ENTRY("ch1BossShellExplode", kCh1BossShellExplode, shell);
  const uint32_t pos = shell + kShellPos;
  // The explosion's drift vector and size, and the particles' speeds and
  // sizes, are the words of the program from 0x8C091B24 on.
  enemyExplosion(65, gptr<int>(pos), gptr<int>(0x8C091B24), 0xFFFF, lit(0x8C091B30), 0.0f);
  effectParticles(4, gptr<float>(pos), 0, 0xFFFF, 20, lit(0x8C091B34), lit(0x8C091B38), lit(0x8C091B3C),
                  lit(0x8C091B40));
  soundEffect(pos, 6);
}

void ch1BossShellUpdate(uint32_t shell) {
  CARRIED_ENTRY("ch1BossShellUpdate", kCh1BossShellUpdate, shell);
  const uint32_t s = shell, pos = s + kShellPos, start = s + kShellStart, end = s + kShellEnd;
  // Zero hit points or the battle flag ends the shell before the fuse code, so no bullets are
  // fired.
  if (u16(s + kShellHit + enemies::kHitPoints) == 0 || (guest::read8(stage::kBattleFlags) & 2) != 0) {
    ch1BossShellExplode(s);
    taskEnd(s);
    return;
  }
  uint32_t phase = u32(s + kShellPhase);
  if (static_cast<int32_t>(phase) <= 0x3FFF) {
    phase += u32(s + kShellPhaseStep);
    // The clamp stops the path exactly at the end: 0x3F00 plus a step of 0x300 gives 0x4200, which
    // is cut to 0x4000. Beyond that the sine would fall and draw the shell back.
    if (static_cast<int32_t>(phase) > 0x4000)
      phase = 0x4000;
    u32(s + kShellPhase, phase);
  }
  const float w = njSin(static_cast<int32_t>(phase));
  // v is the cosine of the phase, so z starts slowly while x and y start fast, which bends the
  // path. At phase 0x2000 both weights are about 0.71: x is 71 percent of the way and z only 29.
  const float v = njSin(static_cast<int32_t>(0x4000 - phase));
  f32(pos, (1.0f - w) * f32(start) + w * f32(end));
  f32(pos + 4, (1.0f - w) * f32(start + 4) + w * f32(end + 4));
  f32(pos + 8, v * f32(start + 8) + (1.0f - v) * f32(end + 8));
  // The shell's own copy of the end point shifts in y every frame, so y goes on changing after the
  // phase has stopped.
  f32(end + 4, f32(end + 4) - lit(0x8C091DD0));
  // Spin slows as the shell arrives: 2048 a frame at phase 0x2000, 1024 at 0x4000, with the third
  // axis at half that.
  const uint32_t step = ((0x4000 - phase) >> 3) + 1024;
  u32(s + kShellSpinA, u32(s + kShellSpinA) + step);
  u32(s + kShellSpinC, u32(s + kShellSpinC) + (step >> 1));
  const uint16_t fuse = static_cast<uint16_t>(u16(s + kShellFuse) - 1);
  u16(s + kShellFuse, fuse);
  // With a fuse of 60 or more, this glow's alpha climbs by 2 a frame to 118 at fuse 1, and the
  // flicker word changes every fourth frame. The second glow below gains 6 a frame from fuse 29
  // and reaches 174, so neither byte overflows.
  if (fuse <= 59) {
    u8(s + kShellGlowA, u8(s + kShellGlowA) + 2);
    f32(s + kShellGlowSize, f32(s + kShellGlowSize) + lit(0x8C091DD4));
    if (fuse % 4 == 0)
      u32(s + kShellFlicker, randomNext());
  }
  if (fuse <= 29) {
    u8(s + kShellGlowB, u8(s + kShellGlowB) + 6);
    f32(s + kShellScale, f32(s + kShellScale) - lit(0x8C091DDC));
  }
  // The core sprite pulses: it grows to a bound and starts again at 1.0.
  float pulse = f32(s + kShellPulse) + lit(0x8C091DD4);
  if (pulse > lit(0x8C091DE8))
    pulse = 1.0f;
  f32(s + kShellPulse, pulse);
  if (fuse == 0) {
    const uint8_t kind = (u8(s + kShellHit + enemies::kHitKind) & 1) != 0 ? 17 : 34;
    // 3276 is a twentieth of 65536 rounded down, and 1638 turns the ring by half a gap. The angles
    // run from 1638 to 63882, leaving a last gap of 3292, barely wider than the rest.
    for (uint32_t k = 0; k < 20; ++k)
      bulletSpinFireAt(kind, gptr<raw_word<unsigned int, float>>(pos), static_cast<int>(1638 + k * 3276),
                       lit(0x8C091DE0), 0.0f);
    ch1BossShellExplode(s);
    taskEnd(s);
  }
}

void ch1BossShellDraw(uint32_t shell) {
  CARRIED_ENTRY("ch1BossShellDraw", kCh1BossShellDraw, shell);
  carried::StackFrame frame(8);
  // The record keeps one number for each glow's size, but the sprite call reads a pair, so both
  // halves are built in stack space.
  const uint32_t s = shell, pair = frame.top() - 8;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(s + kShellPos), f32(s + kShellPos + 4), f32(s + kShellPos + 8) - plane_depth());
  guest::write8(draw::kSpriteAlpha, 160);
  spriteAtMatrixOffset(lit(0x8C091B04), polarity_flags(s, 0x20870002, 0x20840002), 0x10A02,
                       gptr<float>(s + kShellPulse), 0);
  const uint32_t glow = polarity_flags(s, 0x21870002, 0x21840002);
  if (u8(s + kShellGlowA) != 0) {
    guest::write8(draw::kSpriteAlpha, u8(s + kShellGlowA));
    f32(pair, f32(s + kShellGlowSize));
    f32(pair + 4, f32(s + kShellGlowSize));
    spriteAtMatrixOffset(lit(0x8C091B0C), glow, 0x10900, gptr<float>(pair), s32(s + kShellFlicker));
  }
  if (u8(s + kShellGlowB) != 0) {
    guest::write8(draw::kSpriteAlpha, u8(s + kShellGlowB));
    f32(pair, f32(s + kShellScale));
    f32(pair + 4, f32(s + kShellScale));
    spriteAtMatrixOffset(lit(0x8C091B0C), glow, 0x10903, gptr<float>(pair), 0);
  }
  // The rotations come after the sprites, so only the model tumbles.
  njRotateX(kCurrent, s32(s + kShellSpinA));
  njRotateY(kCurrent, s32(s + kShellSpinB));
  njRotateZ(kCurrent, s32(s + kShellSpinC));
  enemyModelDraw(1, 0x30001, gptr<unsigned short>(s + kShellHit));
  njPopMatrixEx();
}

} // namespace game
