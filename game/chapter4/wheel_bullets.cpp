// The wheel's ring shots: straight sprite bullets of either polarity whose hit
// record is offered to the collision pass only near a ship, on every other
// frame by polarity.
#include "game/bullets/bullets.h"
#include "game/bullets/globals.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

using bullets::kDepth, bullets::kVelocity, bullets::kMargin, bullets::kHit, bullets::kFrame, bullets::kFrameTimer;
using bullets::kRotation, bullets::kSprite, bullets::kSpriteFlags, bullets::kScalePair;
// The owner of a wheel's ring shot, after the sprite bullet's record.
constexpr uint32_t kOwner = bullets::kBulletSpriteSize;

} // namespace

// Makes a straight shot and returns its record, or 0 when taskCreate gives none. The velocity is
// worked out first into three scratch floats on the guest stack, under a unit matrix that is
// popped again so that the caller's matrix survives. The task addresses are those of
// ch4BulletUpdate and ch4BulletDraw, and `unused` has no effect on the shot.
uint32_t ch4Bullet(uint32_t owner, unsigned char kind, uint32_t position, int angle, float speed, float unused) {
  CARRIED_ENTRY("ch4Bullet", 0x8C0B5B38, owner, kind, position, angle, speed, unused);
  carried::StackFrame frame(32);
  const uint32_t V = frame.top() - 12;
  njPushMatrixEx();
  njUnitMatrix(kCurrent);
  vectorFromAngle(speed, angle, at(V));
  njPopMatrixEx();
  const uint32_t B = taskCreate(0x8C0B5A28, 0x8C0B58E4, 120, 4);
  if (B == 0)
    return carried::result(testing, 0u);
  put32(B, u32(position));
  put32(B + 4, u32(position + 4));
  const uint32_t z = u32(position + 8);
  // The exponent bits decide: a z of 0.0, -0.0 or a denormal takes the default depth, while 1.0
  // (0x3F800000) is kept. This z only orders the drawing, as the shot's own z is set to 0 next.
  put32(B + kDepth, (z & 0x7F800000) != 0 ? z : u32(0x8C0B5C84));
  put32(B + 8, 0);
  copy_words(B + kVelocity, V, 3);
  putf(B + kMargin, 0.0f);
  put32(B + kOwner, owner);
  puts32(B + kRotation, angle);
  put8(B + kFrame, 0);
  put8(B + kFrameTimer, 0);
  put32(B + kSprite, 0x10404);
  put32(B + kScalePair, 0x8C0EA0D0);
  hitInit(at(B + kHit), kind, 1, 1, at(0x8C0EA0C8), at(0x8C0EA0C8));
  // The kind is read back from the hit record, so this must come after hitInit. An even kind gives
  // 0x810002 and an odd one 0x800002.
  put32(B + kSpriteFlags, (u32(B + kScalePair) != 0 ? 2u : 0u) |
                              ((u8(B + kHit + enemies::kHitKind) & 1) == 0 ? 0x10000u : 0u) | 0x800000u);
  return carried::result(testing, B);
}

void ch4BulletUpdate(uint32_t bullet) {
  CARRIED_ENTRY("ch4BulletUpdate", 0x8C0B5A28, bullet);
  const uint32_t B = bullet;
  const float m = f32(B + kMargin), x = f32(B), y = f32(B + 4);
  if (x < lit(0x8C0B5B14) - m || x > lit(0x8C0B5B18) + m || y < lit(0x8C0B5B1C) - m || y > lit(0x8C0B5B20) + m) {
    taskEnd(B);
    return;
  }
  // Spent hit points are tested before scenery and hits, so a shot that meets both in one frame
  // counts as absorbed. Each ending returns at once, which keeps bullet_fly off an ended task.
  if (u16(B + kHit + enemies::kHitPoints) == 0) {
    bulletAbsorbed(at(B));
    taskEnd(B);
    return;
  }
  if (sceneryHit(at(B)) || u8(B + kHit + enemies::kHitBits) != 0 || (u8(stage::kBattleFlags) & 2) != 0) {
    bulletVanish(at(B));
    taskEnd(B);
    return;
  }
  bullet_fly(B, x, y);
}

void ch4BulletDraw(uint32_t bullet) {
  CARRIED_ENTRY("ch4BulletDraw", 0x8C0B58E4, bullet);
  const uint32_t B = bullet;
  const float x = f32(B), y = f32(B + 4);
  // A shot outside this window also skips the hit filing below, not just the sprite.
  if (!(lit(0x8C0B59EC) <= x && x <= lit(0x8C0B59F0) && lit(0x8C0B59F4) <= y && y <= lit(0x8C0B59F8)))
    return;
  njPushMatrixEx();
  njTranslate(kCurrent, x, y, f32(B + 8) - player::planeDepth());
  const uint32_t kind = u8(B + kHit + enemies::kHitKind);
  const bool a = (kind & 1) == 0, b = (u32(core::kFrameCount) & 1) == 0;
  // The two polarities swap depth offsets on each frame: on an even frame an even kind takes the
  // constant at 0x8C0B5A0C and an odd kind the other.
  const float offset = a != b ? lit(0x8C0B5A10) : lit(0x8C0B5A0C);
  spriteAtMatrixDepth(u32(B + kSpriteFlags), u32(B + kSprite) + u8(B + kFrame), at(u32(B + kScalePair)),
                      s32(B + kRotation), f32(B + kDepth) + offset);
  // A shot of kind 1 is offered on odd play frames only, and the distance test runs only on the
  // shot's own frames.
  if ((u32(core::kPlayFrameCount) & 1) == (kind & 1) && ch4BulletNearShip(B) == 1)
    hitFile(4, at(B + kHit));
  njPopMatrixEx();
}

// Compares squared distances, so the constant is a squared radius and no root is taken; a distance
// exactly on it does not count. Only ships whose bit is set are tried: a mask of 2 tests the
// second ship alone, and 0 gives 0.
uint32_t ch4BulletNearShip(uint32_t bullet) {
  CARRIED_ENTRY("ch4BulletNearShip", 0x8C0B586C, bullet);
  const uint32_t B = bullet;
  const float x = f32(B), y = f32(B + 4), r = lit(0x8C0B58E0);
  const uint8_t joined = u8(stage::kJoinedPlayers);
  for (uint32_t p = 0; p < 2; ++p) {
    if ((joined & (1u << p)) == 0)
      continue;
    const uint32_t ship = player::record(p);
    const float dx = x - f32(ship + 96), dy = y - f32(ship + 100);
    if (dx * dx + dy * dy < r)
      return carried::result(testing, 1u);
  }
  return carried::result(testing, 0u);
}

} // namespace game
