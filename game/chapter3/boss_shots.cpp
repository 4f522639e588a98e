// The ring boss's shots: sprite bullets that fly straight and vanish after a
// set distance, on scenery, on a ship, or when the stage clears enemy shots.
#include "game/bullets/bullets.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

namespace {

// Moves and draws one straight-flying sprite bullet as a task, with its hit record at offset 32.
// Creation turns angle and speed into a fixed velocity; update tests the limits, then hit points,
// then the reasons to vanish, and moves the shot only if it passes them all. Draw uses the
// animation frame that update advances.
inline constexpr uint32_t kShotHit = 32, kShotKind = 34, kShotHitBits = 35, kShotHitPoints = 40;

// The effect reads the shot, so it must come before the task ends.
void vanish(uint32_t b) {
  bulletVanish(gptr<raw_word<unsigned int, float>>(b));
  taskEnd(b);
}

} // namespace

uint32_t ch3BossBullet(uint8_t kind, gptr<float> start, int32_t angle, float speed, float unused) {
  CARRIED_ENTRY("ch3BossBullet", kShot, kind, start, angle, speed, unused);
  carried::StackFrame frame(296);
  const uint32_t v = frame.top() - 0x0C;
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  vectorFromAngle(speed, angle, gptr<float>(v));
  njPopMatrixEx();
  const uint32_t b = taskCreate(kShotUpdate, kShotDraw, kShotSize, 4);
  if (b == 0)
    return carried::result(testing, 0u);
  const uint32_t s = start.addr;
  guest::write32(b, guest::read32(s));
  guest::write32(b + 4, guest::read32(s + 4));
  guest::write32(b + 8, 0);
  const uint32_t z = guest::read32(s + 8);
  // An exponent of zero means the depth is zero or denormal, and a default replaces it. Segment
  // shots take this path, because edge_at writes 0.0 and fire copies it.
  guest::write32(b + 12, (z & 0x7F800000) == 0 ? guest::read32(0x8C0AB41C) : z);
  copy_words(b + 16, v, 3);
  guest::write32(b + 28, 0);
  hitInit(gptr<HitRecord>(b + kShotHit), kind, 1, 1, gptr<HitEntry>(kShotShapes), gptr<HitEntry>(kShotShapes));
  guest::write8(b + 96, 0);
  guest::write8(b + 97, 0);
  wrs(b + 100, angle);
  guest::write32(b + 104, 0x10404);
  guest::write32(b + 112, kShotSprites);
  // The sprite pointer must be stored first, as bit 2 depends on it. With sprites present, kind 17
  // gives 0x800002 and kind 34 gives 0x810002.
  guest::write32(b + 108, (guest::read32(b + 112) != 0 ? 2u : 0u) | ((kind & 1) == 0 ? 0x10000u : 0u) | 0x800000u);
  wrf(b + kShTravelled, 0.0f);
  wrf(b + kShSpeed, speed);
  return carried::result(testing, b);
}

void ch3BossBulletUpdate(gptr<uint8_t> shot) {
  CARRIED_ENTRY("ch3BossBulletUpdate", kShotUpdate, shot);
  const uint32_t b = shot.addr;
  const float m = rdf(b + 28), x = rdf(b), y = rdf(b + 4);
  if (x < lit(0x8C0AB2A8) - m || x > lit(0x8C0AB2AC) + m || y < lit(0x8C0AB2B0) - m || y > lit(0x8C0AB2B4) + m) {
    taskEnd(b);
    return;
  }
  if (guest::read16(b + kShotHitPoints) == 0) {
    bulletAbsorbed(gptr<Bullet>(b));
    taskEnd(b);
    return;
  }
  // Distance is summed from speed, not measured, and counts the coming step, so a shot vanishes
  // before taking the step that reaches the limit.
  const float travelled = rdf(b + kShTravelled) + rdf(b + kShSpeed);
  wrf(b + kShTravelled, travelled);
  if (travelled >= lit(0x8C0AB2AC) || sceneryHit(gptr<float>(b)) || guest::read8(b + kShotHitBits) != 0 ||
      (guest::read8(stage::kBattleFlags) & 2) != 0) {
    vanish(b);
    return;
  }
  wrf(b, x + rdf(b + 16));
  wrf(b + 4, y + rdf(b + 20));
  const uint8_t c = guest::read8(b + 97);
  guest::write8(b + 97, static_cast<uint8_t>(c + 1));
  // The frame advances on every second update and wraps after 3, so the cycle takes eight updates.
  if ((c & 1) != 0)
    guest::write8(b + 96, static_cast<uint8_t>((guest::read8(b + 96) + 1) & 3));
}

void ch3BossBulletDraw(gptr<uint8_t> shot) {
  CARRIED_ENTRY("ch3BossBulletDraw", kShotDraw, shot);
  const uint32_t b = shot.addr;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rdf(b), rdf(b + 4), rdf(b + 8) - player::planeDepth());
  const bool even_kind = (guest::read8(b + kShotKind) & 1) == 0;
  const bool even_frame = (guest::read8(core::kFrameCount) & 1) == 0;
  // Odd and even kinds take opposite depth offsets and swap them each frame, so neither keeps one
  // offset.
  const float d = even_kind != even_frame ? lit(0x8C0AB158) : lit(0x8C0AB154);
  spriteAtMatrixDepth(guest::read32(b + 108), guest::read32(b + 104) + guest::read8(b + 96),
                      gptr<float>(guest::read32(b + 112)), rds(b + 100), d + rdf(b + 12));
  hitFile(4, gptr<HitRecord>(b + kShotHit));
  njPopMatrixEx();
}

} // namespace game
