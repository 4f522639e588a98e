// Chapter 2's moving scenery: the collision polygon that follows a solid
// object, the guns that ride on blocks, and the sliding walls.
#include "game/bullets/bullets.h"
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;

namespace {

// Passes the outline and the owner's whole angle each time, not the turn since the last frame, so
// no error builds up. It reads the owner without a check, so callers must know that it still
// exists.
void rotate_polygon(uint32_t p) {
  polygonRotate(static_cast<int>(p + kPolyPolygon), gptr<float>(guest::read32(p + kPolyOutline)),
                gets(guest::read32(p + kPolyOwner) + kEnemyAngle + 4));
}

} // namespace

void ch2SceneryPolygon(uint32_t owner, uint32_t outline, uint8_t rotates) {
  CARRIED_ENTRY("ch2SceneryPolygon", kCh2SceneryPolygon, owner, outline, rotates);
  const uint32_t p = taskCreate(kCh2SceneryPolygonUpdate, 0, kPolySize, 1);
  if (p == 0)
    return;
  core::taskHold(p + kPolyOwner, owner);
  // Only the address is kept, and rotate_polygon reads through it again, so the outline must stay
  // in place as long as a rotating polygon lives. The polygon itself uses the copy of four
  // corners, two floats each, made below.
  guest::write32(p + kPolyOutline, outline);
  guest::write8(p + kPolyRotates, rotates);
  for (uint32_t i = 0; i < 32; i += 4)
    guest::write32(p + kPolyCorners + i, guest::read32(outline + i));
  polygonInit(gptr<unsigned short>(p + kPolyPolygon), raw_word<unsigned int, float>(p + kPolyCorners), 4);
  // Comes after polygonInit and taskHold, because it needs both the polygon and the owner. It
  // gives the polygon the owner's angle from the start.
  if (rotates != 0)
    rotate_polygon(p);
}

void ch2SceneryPolygonUpdate(uint32_t p) {
  CARRIED_ENTRY("ch2SceneryPolygonUpdate", kCh2SceneryPolygonUpdate, p);
  const uint32_t owner = core::taskHeld(p + kPolyOwner);
  // The polygon ends with its owner, or as soon as the owner's hit points reach zero even if the
  // owner's task is still there.
  if (owner == 0 || guest::read16(owner + kEnemyHit + kHitPoints) == 0) {
    taskEnd(p);
    return;
  }
  // While the owner is at or above this height the polygon is neither turned nor added to the
  // scenery, but the task stays alive.
  if (getf(owner + kEnemyPosition + 4) < lit(0x8C096D78)) {
    if (guest::read8(p + kPolyRotates) != 0)
      rotate_polygon(p);
    sceneryAdd(gptr<float>(owner + kEnemyPosition), gptr<Polygon>(p + kPolyPolygon));
  }
}

void ch2GunCreate(uint32_t owner, uint32_t slot, int8_t polarity, uint16_t fire_mask) {
  CARRIED_ENTRY("ch2GunCreate", kCh2GunCreate, owner, slot, polarity, fire_mask);
  const uint32_t g = taskCreate(kCh2GunUpdate, kCh2GunDraw, kGunSize, 4);
  if (g == 0)
    return;
  core::taskHold(g + kGunOwner, owner);
  guest::write8(g + kGunPolarity, static_cast<uint8_t>(polarity));
  const uint32_t s = kCh2GunSlots + kCh2GunSlotSize * slot;
  // Copies the slot's 16 bytes, which ch2GunPlace needs, so the two steps must stay in this order.
  // Placing the gun here gives it a valid position before its first update.
  for (uint32_t i = 0; i < 16; i += 4)
    guest::write32(g + kGunMountOffset + i, guest::read32(s + i));
  ch2GunPlace(g);
  guest::write32(g + kGunDrawFlags, polarity != 0 ? 0x10001 : 1);
  guest::write16(g + kGunFrame, 0);
  guest::write16(g + kGunFireMask, fire_mask);
}

// Works in two passes: the mount offset is carried through the owner's position and angle to give
// the gun's position, then the muzzle offset is turned by the gun's own angle about that position.
// The owner is read without a check, so it must be known to exist.
void ch2GunPlace(uint32_t g) {
  CARRIED_ENTRY("ch2GunPlace", kCh2GunPlace, g);
  const uint32_t owner = guest::read32(g + kGunOwner);
  const gptr<float> m(kCurrent);
  njPushMatrixEx();
  njTranslate(m, getf(owner + kEnemyPosition), getf(owner + kEnemyPosition + 4), 0.0f);
  // After this quarter turn about x, turning about y is the same as turning about the world's z,
  // so the mount here and the muzzle below turn in the same plane.
  njRotateX(m, 0x4000);
  njRotateY(m, gets(owner + kEnemyAngle + 4));
  calc_point(g + kGunMountOffset, g + kGunPosition);
  njPopMatrixEx();
  // The gun's angle is fixed relative to its owner: an owner at 0x2000 with a mount angle of
  // 0x4000 points the gun at 0x6000.
  const int32_t angle =
      static_cast<int32_t>(guest::read32(owner + kEnemyAngle + 4) + guest::read32(g + kGunMountAngle));
  guest::write32(g + kGunAngle, static_cast<uint32_t>(angle));
  njPushMatrixEx();
  njTranslate(m, getf(g + kGunPosition), getf(g + kGunPosition + 4), getf(g + kGunPosition + 8));
  njRotateZ(m, angle);
  calc_point(kCh2GunMuzzle, g + kGunMuzzle);
  njPopMatrixEx();
}

void ch2GunUpdate(uint32_t g) {
  CARRIED_ENTRY("ch2GunUpdate", kCh2GunUpdate, g);
  const uint32_t owner = core::taskHeld(g + kGunOwner);
  // Checked before ch2GunPlace, which would otherwise read through an owner that is gone.
  if (owner == 0) {
    taskEnd(g);
    return;
  }
  ch2GunPlace(g);
  const uint16_t taken = guest::read16(g + kGunFrame);
  guest::write16(g + kGunFrame, static_cast<uint16_t>(taken + 1));
  // Fires when no bit of the mask is set in the frame count. A mask of 63 fires on frames 0, 64,
  // 128 and so on, while a mask of 0 fires every frame. The count's wrap at 65536 doesn't disturb
  // the pattern. The muzzle must also be above the height limit.
  if ((taken & guest::read16(g + kGunFireMask)) != 0 || !(lit(0x8C097020) < getf(g + kGunMuzzle + 4)))
    return;
  carried::StackFrame frame(16);
  const uint32_t v = frame.top() - 16;
  // The direction is worked out under a unit matrix, and the caller's matrix is put back
  // afterwards.
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(kCurrent));
  vectorFromAngle(lit(0x8C09702C), gets(g + kGunAngle), gptr<float>(v));
  njPopMatrixEx();
  // Adds the owner's movement, so shots from a moving block keep their direction as seen from the
  // block.
  setf(v, getf(v) + getf(owner + kEnemyVelocity));
  setf(v + 4, getf(v + 4) + getf(owner + kEnemyVelocity + 4));
  const bool second = static_cast<int8_t>(guest::read8(g + kGunPolarity)) != 0;
  bulletSpinCreate(second ? 34 : 17, gptr<raw_word<unsigned int, float>>(g + kGunMuzzle),
                   gptr<raw_word<unsigned int, float>>(v));
  effectFollowScaled(second ? 4 : 7, gptr<int>(g), gptr<raw_word<unsigned int, float>>(g + kGunMuzzle), lit(0x8C09702C),
                     lit(0x8C09703C));
}

void ch2GunDraw(uint32_t g) {
  CARRIED_ENTRY("ch2GunDraw", kCh2GunDraw, g);
  const gptr<float> m(kCurrent);
  // push_at leaves a matrix on the stack, which the njPopMatrixEx at the end takes off again.
  push_at(g + kGunPosition);
  njRotateX(m, 0x4000);
  njRotateY(m, gets(g + kGunAngle));
  modelDraw(guest::read32(g + kGunDrawFlags), 0x30004);
  njPopMatrixEx();
}

uint32_t ch2Wall(uint32_t params) {
  CARRIED_ENTRY("ch2Wall", kCh2Wall, params);
  const uint32_t w = taskCreate(kCh2WallUpdate, kCh2WallDraw, kWallSize, 1);
  if (w == 0)
    return carried::result(testing, 0u);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(w + kWallPos + i, guest::read32(params + i));
  for (uint32_t i = 0; i < 16; i += 4)
    guest::write32(w + kWallVelX + i, guest::read32(params + 24 + i));
  guest::write8(w + kWallSilent, guest::read8(params + 57));
  guest::write8(w + kWallSpare30, 0);
  guest::write16(w + kWallSpare32, 0);
  const uint8_t side = guest::read8(params + 58);
  guest::write8(w + kWallSide, side);
  // Only side 0 can have a sound waiting, so walls used on both sides together sound once.
  guest::write8(w + kWallSoundPending, side == 0 ? 1 : 0);
  polygonInit(gptr<unsigned short>(w + kWallPolygon),
              raw_word<unsigned int, float>(side == 0 ? kCh2WallOutline0 : kCh2WallOutline1), 4);
  return carried::result(testing, w);
}

void ch2WallUpdate(uint32_t w) {
  CARRIED_ENTRY("ch2WallUpdate", kCh2WallUpdate, w);
  const float y = getf(w + kWallPos + 4);
  if (y < lit(0x8C09AE24)) {
    taskEnd(w);
    return;
  }
  const bool side = guest::read8(w + kWallSide) != 0;
  const float slide = getf(w + kWallSlideY);
  // Plays once, on the first frame that starts below the slide height; clearing the pending flag
  // stops it from repeating.
  if (!side && guest::read8(w + kWallSilent) == 0 && guest::read8(w + kWallSoundPending) != 0 && y < slide) {
    soundPlay(0, 258);
    guest::write8(w + kWallSoundPending, 0);
  }
  // Above the slide height the sideways speed stays as given. Below it, side 0 loses a fixed step
  // each frame and side 1 gains one until each reaches its limit. The speed is not clamped, so the
  // last step may go past the limit by less than one step.
  if (y < slide) {
    const float vx = getf(w + kWallVelX);
    if (!side && vx > lit(0x8C09AE38))
      setf(w + kWallVelX, vx - lit(0x8C09AE34));
    else if (side && vx < lit(0x8C09AE30))
      setf(w + kWallVelX, vx + lit(0x8C09AE34));
  }
  setf(w + kWallPos, getf(w + kWallPos) + getf(w + kWallVelX));
  setf(w + kWallPos + 4, getf(w + kWallPos + 4) + getf(w + kWallVelY));
  // Added after the move, so the collision polygon is at the position that ch2WallDraw uses.
  sceneryAdd(gptr<float>(w + kWallPos), gptr<Polygon>(w + kWallPolygon));
}

void ch2WallDraw(uint32_t w) {
  CARRIED_ENTRY("ch2WallDraw", kCh2WallDraw, w);
  const gptr<float> m(kCurrent);
  push_at(w + kWallPos);
  njRotateX(m, 0x4000);
  // One model serves both sides: half a turn makes it face the other way.
  if (guest::read8(w + kWallSide) != 0)
    njRotateY(m, 0x8000);
  modelDraw(1, 0x60001);
  njPopMatrixEx();
}

} // namespace game
