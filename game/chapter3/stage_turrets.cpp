// Chapter 3's gun emplacements that ride the lanes: the turret, which fires a
// spin bullet along its facing every 16 frames, and the indestructible laser
// turret, which fires one laser once it has passed its trigger line.
#include "game/bullets/bullets.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// Offsets into the turret's 132-byte task. The muzzle and rear points are three floats each, so
// the rear fills bytes 120 to 131. The laser turret keeps its trigger at the same offset 120 in a
// 124-byte task, so the two sets must not be mixed.
constexpr uint32_t kTurretFiring = 104, kTurretSpare = 105, kTurretCounter = 106, kMuzzle = 108, kRear = 120;
constexpr uint32_t kLtState = 104, kLtControl = 105, kLtWarning = 106, kLtCountdown = 107, kLtTrigger = 120;

inline uint8_t kind_of(uint32_t t) { return guest::read8(t + kEnemyHit + kHitKind); }

// The turrets' shared draw: the model at the position, filed for hits when in
// view.
void draw_turret(uint32_t t) {
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(t + kX), f32(t + kY), f32(t + kZ) - player::planeDepth());
  // Ninja angles count 0x10000 to a full turn, so this is a quarter turn about X.
  njRotateX(gptr<float>(0), 0x4000);
  njRotateY(gptr<float>(0), static_cast<int32_t>(guest::read32(t + kFacing)));
  const uint8_t clip = static_cast<uint8_t>(enemyModelDraw(0x8000001, 0x9000A, gptr<unsigned short>(t + kEnemyHit)));
  // The updates read this mark to tell whether the emplacement has gone out of view, so they
  // depend on this draw having run.
  guest::write8(t + kEnemyClipped, clip);
  if (clip == 0)
    hitFile(3, gptr<HitRecord>(t + kEnemyHit));
  njPopMatrixEx();
}

// Carries a local point of the emplacement into world space.
void place_point(uint32_t local, uint32_t out) { njCalcPointEx(gptr<float>(local), gptr<float>(out)); }

} // namespace

void ch3Turret(uint32_t block) {
  CARRIED_ENTRY("ch3Turret", at::kCh3Turret, block);
  // At difficulty 0 a block with byte 63 set makes no turret, and no task is taken for it.
  if (guest::read8(block + 63) != 0 && difficulty() == 0)
    return;
  const uint32_t t = taskCreate(at::kCh3TurretUpdate, at::kCh3TurretDraw, 132, 3);
  if (t == 0)
    return;
  guest::write8(t + kTurretSpare, 0);
  enemyInit(gptr<unsigned char>(t), gptr<RawWord>(block), 10, gptr<HitEntry>(0x8C0E1FFC), gptr<HitEntry>(0x8C0E2004));
  set_f32(t + kVX, 0.0f);
  set_f32(t + kVY, scroll_step());
  set_f32(t + kVZ, 0.0f);
  guest::write8(t + kTurretFiring, 1);
  // A counter of 0 passes the test for multiples of 16, so the first update that gets that far
  // fires at once.
  guest::write8(t + kTurretCounter, 0);
}

void ch3TurretUpdate(uint32_t t, float f1, float f2) {
  CARRIED_ENTRY("ch3TurretUpdate", at::kCh3TurretUpdate, t, f1, f2);
  // Both conditions are needed: a turret at or above this line stays alive while clipped, so one
  // that has not yet come into view is kept.
  if (f32(t + kY) < lit(0x8C0A55F8) && guest::read8(t + kEnemyClipped) != 0) {
    taskEnd(t);
    return;
  }
  add_f32(t + kY, scroll_step());
  // Both points are rebuilt from the moved position before anything below uses them. place_point
  // works through the current matrix, so its calls must stay between this push and the pop.
  njPushMatrixEx();
  njTranslateEx(gptr<float>(t + kEnemyPosition));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(t + kFacing)));
  place_point(0x8C0E1FE4, t + kMuzzle);
  place_point(0x8C0E1FF0, t + kRear);
  njPopMatrixEx();
  // Hit points are tested before scenery, so a turret that is shot out in the frame it touches a
  // wall gives one explosion, not two.
  if (guest::read16(t + kEnemyHit + kHitPoints) == 0) {
    add_f32(t + kMuzzle + 8, lit(0x8C0A5620));
    enemyDestroyed(0x41, static_cast<int>(t + kEnemyHit), gptr<float>(t + kMuzzle), gptr<int>(t + kEnemyVelocity), 5,
                   lit(0x8C0A5624), f2);
    soundEffect(t + kEnemyPosition, 6);
    taskEnd(t);
    return;
  }
  if (scenery_hit(t + kRear)) {
    add_f32(t + kMuzzle + 8, lit(0x8C0A5620));
    explode(0x41, t + kMuzzle, t + kEnemyVelocity, 5, lit(0x8C0A5624), f2);
    soundEffect(t + kMuzzle, 258);
    taskEnd(t);
    return;
  }
  // This is a latch: the update never sets the flag again, so a turret silenced once stays silent
  // while it rides on.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0)
    guest::write8(t + kTurretFiring, 0);
  if (guest::read8(t + kTurretFiring) == 0)
    return;
  const uint8_t c = guest::read8(t + kTurretCounter);
  guest::write8(t + kTurretCounter, static_cast<uint8_t>(c + 1));
  // Fires at counts 0, 16, 32 and so on. The byte wraps from 255 to 0, and since 256 is a multiple
  // of 16 the rhythm holds across the wrap.
  if ((c & 15) != 0)
    return;
  carried::StackFrame frame(16);
  const uint32_t v = frame.top() - 12;
  njPushMatrixEx();
  // The facing vector is worked out from an identity matrix; the push and pop around it keep the
  // caller's matrix intact.
  njUnitMatrix(gptr<float>(0));
  vectorFromAngle(lit(0x8C0A5640), static_cast<int32_t>(guest::read32(t + kFacing)), gptr<float>(v));
  njPopMatrixEx();
  // The turret moves by this same step, so with it added the shot leaves along the facing as seen
  // from the turret.
  add_f32(v + 4, scroll_step());
  const uint8_t kind = kind_of(t);
  // Bit 0 of the kind picks the bullet and bit 1 the muzzle effect: kind 3 gives 0x11 and 4, kind
  // 0 gives 0x22 and 7.
  bulletSpinCreate((kind & 1) != 0 ? 0x11 : 0x22, gptr<RawWord>(t + kMuzzle), gptr<RawWord>(v));
  effectFollowScaled((kind & 2) != 0 ? 4 : 7, gptr<int>(t), gptr<RawWord>(t + kMuzzle), lit(0x8C0A5650),
                     lit(0x8C0A564C));
}

void ch3TurretDraw(uint32_t t) {
  CARRIED_ENTRY("ch3TurretDraw", at::kCh3TurretDraw, t);
  draw_turret(t);
}

void ch3LaserTurret(uint32_t block) {
  CARRIED_ENTRY("ch3LaserTurret", at::kCh3LaserTurret, block);
  const uint32_t t = taskCreate(at::kCh3LaserTurretUpdate, at::kCh3LaserTurretDraw, 124, 3);
  if (t == 0)
    return;
  guest::write8(t + kLtState, 0);
  enemyInitUnaimed(gptr<unsigned char>(t), gptr<RawWord>(block), 10, gptr<HitEntry>(0x8C0E2018),
                   gptr<HitEntry>(0x8C0E2020));
  const uint32_t flags = t + kEnemyHit + kHitFlags;
  // The bit is added to the flags already there, after the init call, and the others are kept. The
  // update never looks at the hit points.
  guest::write16(flags, static_cast<uint16_t>(guest::read16(flags) | 2));
  set_f32(t + kVX, 0.0f);
  set_f32(t + kVY, 0.0f);
  set_f32(t + kVZ, 0.0f);
  guest::write32(t + kLtTrigger, guest::read32(block + 24));
  guest::write8(t + kLtWarning, guest::read8(block + 57));
}

void ch3LaserTurretUpdate(uint32_t t) {
  CARRIED_ENTRY("ch3LaserTurretUpdate", at::kCh3LaserTurretUpdate, t);
  add_f32(t + kY, scroll_step());
  njPushMatrixEx();
  njTranslateEx(gptr<float>(t + kEnemyPosition));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(t + kFacing)));
  place_point(0x8C0E200C, t + kMuzzle);
  njPopMatrixEx();
  switch (guest::read8(t + kLtState)) {
  case 0:
    // Passing the line only changes the state; the laser itself is created on the next frame.
    if (f32(t + kY) < f32(t + kLtTrigger))
      guest::write8(t + kLtState, 1);
    break;
  case 1:
    // Cleared before the laser is created, because the call is handed this byte's address along
    // with those of the muzzle and the facing.
    guest::write8(t + kLtControl, 0);
    enemyLaserCreate(lit(0x8C0A58E0), 1, (kind_of(t) & 1) != 0 ? 0x11 : 0x22, RawWord(t), RawWord(t + kMuzzle),
                     RawWord(t + kFacing), RawWord(t + kLtControl), 15);
    // With a warning the sound comes on the 15th frame of state 2, when the count goes from 1 to
    // 0. Without one the count starts at 0 and no sound is played.
    guest::write8(t + kLtCountdown, guest::read8(t + kLtWarning) != 0 ? 15 : 0);
    guest::write8(t + kLtState, 2);
    break;
  case 2: {
    const uint8_t n = guest::read8(t + kLtCountdown);
    if (n != 0) {
      guest::write8(t + kLtCountdown, static_cast<uint8_t>(n - 1));
      if (n == 1)
        soundPlay(t + kEnemyPosition, 263);
    }
    // Tested in state 2 only, so the turret cannot end before it has fired.
    if (f32(t + kY) < 0.0f && guest::read8(t + kEnemyClipped) != 0)
      taskEnd(t);
    break;
  }
  default:
    break;
  }
}

void ch3LaserTurretDraw(uint32_t t) {
  CARRIED_ENTRY("ch3LaserTurretDraw", at::kCh3LaserTurretDraw, t);
  draw_turret(t);
}

} // namespace game
