// The core's burst bullets: straight sprite bullets that pass through the
// core's own walls while they are near it and vanish on scenery afterwards.
#include "game/bullets/bullets.h"
#include "game/bullets/globals.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

using bullets::kDepth, bullets::kVelocity, bullets::kMargin, bullets::kHit, bullets::kFrame, bullets::kFrameTimer;
using bullets::kRotation, bullets::kSprite, bullets::kScalePair;

} // namespace

// Makes the bullets of the core's burst and carries them until they leave the field, are absorbed
// or vanish. The velocity is worked out once, under a unit matrix so the caller's matrix plays no
// part, and the caller's matrix is then restored. Each bullet is a task whose update tests for its
// end before bullet_fly moves it, and whose draw files its hit record. If no task is free, no
// bullet appears.
void ch4CoreBullet(unsigned char kind, uint32_t point, int angle, float speed, float unused) {
  CARRIED_ENTRY("ch4CoreBullet", 0x8C0B5754, kind, point, angle, speed, unused);
  carried::StackFrame frame(32);
  const uint32_t V = frame.top() - 12;
  njPushMatrixEx();
  njUnitMatrix(kCurrent);
  vectorFromAngle(speed, angle, at(V));
  njPopMatrixEx();
  const uint32_t B = taskCreate(0x8C0B5620, 0x8C0B5578, 116, 4);
  if (B == 0)
    return;
  put32(B, u32(point));
  put32(B + 4, u32(point + 4));
  const uint32_t z = u32(point + 8);
  // A z with clear exponent bits, so zero or a denormal, gets the default depth.
  put32(B + kDepth, (z & 0x7F800000) != 0 ? z : u32(0x8C0B5858));
  put32(B + 8, 0);
  copy_words(B + kVelocity, V, 3);
  put32(B + kMargin, u32(0x8C0B585C));
  puts32(B + kRotation, angle);
  put8(B + kFrame, 0);
  put8(B + kFrameTimer, 0);
  put32(B + kSprite, 0x10404);
  put32(B + kScalePair, 0x8C0EA0C0);
  hitInit(at(B + kHit), kind, 1, 1, at(0x8C0EA0B8), at(0x8C0EA0B8));
}

void ch4CoreBulletUpdate(uint32_t bullet) {
  CARRIED_ENTRY("ch4CoreBulletUpdate", 0x8C0B5620, bullet);
  const uint32_t B = bullet;
  const float m = f32(B + kMargin), x = f32(B), y = f32(B + 4);
  if (x < lit(0x8C0B5728) - m || lit(0x8C0B572C) + m < x || y < lit(0x8C0B5730) - m || lit(0x8C0B5734) + m < y) {
    taskEnd(B);
    return;
  }
  // Tested before the other endings, so a bullet out of hit points counts as absorbed even if it
  // also touched something.
  if (u16(B + kHit + enemies::kHitPoints) == 0) {
    bulletAbsorbed(at(B));
    taskEnd(B);
    return;
  }
  const float dy = y - f32(kCoreCentre + 4), dx = x - f32(kCoreCentre);
  // Compares squared distances, which needs no root; within the radius the scenery is not tested
  // at all.
  const bool scenery = dy * dy + dx * dx >= lit(0x8C0B5744) && sceneryHit(at(B));
  if (scenery || u8(B + kHit + enemies::kHitBits) != 0 || (u8(stage::kBattleFlags) & 2) != 0) {
    bulletVanish(at(B));
    taskEnd(B);
    return;
  }
  bullet_fly(B, x, y);
}

void ch4CoreBulletDraw(uint32_t bullet) {
  CARRIED_ENTRY("ch4CoreBulletDraw", 0x8C0B5578, bullet);
  const uint32_t B = bullet;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(B), f32(B + 4), f32(B + 8) - player::planeDepth());
  // An even hit kind adds 0x10000, so 34 gets it and 17 does not. The four frames use sprites
  // 0x10404 to 0x10407.
  const uint32_t mode =
      0x800000u | (u32(B + kScalePair) != 0 ? 2u : 0u) | ((u8(B + kHit + enemies::kHitKind) & 1) == 0 ? 0x10000u : 0u);
  spriteAtMatrixDepth(mode, u32(B + kSprite) + u8(B + kFrame), at(u32(B + kScalePair)), s32(B + kRotation),
                      f32(B + kDepth));
  hitFile(4, at(B + kHit));
  njPopMatrixEx();
}

} // namespace game
