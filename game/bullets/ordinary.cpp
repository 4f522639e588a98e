// The ordinary enemy bullets: plain, sprite and spin. One family, told by a
// table of each member's callbacks, size and literals.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"

namespace game {

using namespace bullets;

namespace {

// One row for each bullet type, letting the creation, update and draw code be shared. Apart from
// the first three fields, the entries are guest addresses to read from, not the values themselves.
struct Member {
  // Handed straight to taskCreate; the size has to cover every field that the type's creation and
  // callbacks write.
  uint32_t update, draw, size;
  uint32_t default_depth;
  uint32_t bounds; // x min, x max, y min, y max: four literals
  // Addresses of the two depth offsets that draw_common chooses between on each frame.
  uint32_t depth_same, depth_other;
  // Address of the hit entries; each creation passes it to hitInit for both entry arguments.
  uint32_t shapes;
};

constexpr Member kPlain{entry::kBulletUpdate, entry::kBulletDraw, kBulletSize, 0x8C07D148, 0x8C07D068,
                        0x8C07CF68,           0x8C07CF6C,         0x8C0D1448};
constexpr Member kSpriteMember{entry::kBulletSpriteUpdate, entry::kBulletSpriteDraw, kBulletSpriteSize, 0x8C07CD84,
                               0x8C07CC58,                 0x8C07CB58,               0x8C07CB5C,        0x8C0D1450};
// Spin shares the plain bullet's size and shapes, so its own flags and angle must fit in a plain
// bullet's record.
constexpr Member kSpin{entry::kBulletSpinUpdate, entry::kBulletSpinDraw, kBulletSize, 0x8C07CA30, 0x8C07C940,
                       0x8C07C860,               0x8C07C864,             0x8C0D1448};

// Only bit 0 of this byte matters to the code here: it picks the polarity's sprite mode and the
// frame on which each depth is used.
constexpr uint32_t kHitKindAt = kHit + enemies::kHitKind;

// Steps 1-5 of every creation; 0 when no task could be made.
uint32_t create_common(const Member& m, uint32_t position, uint32_t velocity) {
  const uint32_t B = taskCreate(m.update, m.draw, static_cast<int32_t>(m.size), 4);
  // Nothing has been written yet at this point, so each creation can simply pass the 0 on to its
  // caller.
  if (B == 0)
    return 0;
  guest::write_float(B + kPosition, guest::read_float(position));
  guest::write_float(B + kPosition + 4, guest::read_float(position + 4));
  // The position's third component is a draw depth, with the member's default literal as the
  // fallback. The bullet's own z is set to zero instead.
  const uint32_t depth = guest::read32(position + 8);
  guest::write32(B + kDepth, exponent_set(depth) ? depth : guest::read32(m.default_depth));
  guest::write_float(B + kPosition + 8, 0.0f);
  // The velocity is copied word by word into the record, so the caller's vector may sit in a stack
  // frame that ends right after creation.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(B + kVelocity + i, guest::read32(velocity + i));
  guest::write_float(B + kMargin, 0.0f);
  return B;
}

// Reads the kind from the hit record, so it must follow hitInit. Kind 2 gives 0x810000 and kind 1
// gives 0x800000.
uint32_t polarity_mode(uint32_t B) { return 0x800000u | (((~guest::read8(B + kHitKindAt)) & 1u) << 16); }

// The velocity of a shot at an angle, in a vector `below` bytes under the
// entry stack pointer; the caller's frame holds it.
uint32_t aim(uint32_t top, uint32_t below, int angle, float speed) {
  // The address lies in the caller's frame, so it is good only until that frame ends; the callers
  // pass it to a create function at once.
  const uint32_t v = top - below;
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  vectorFromAngle(speed, angle, gptr<float>(v));
  njPopMatrixEx();
  return v;
}

// The update the three members share; `step` moves the member's own state.
template <class Step> void update_common(const Member& m, uint32_t B, Step step) {
  // The margin widens all four sides alike. A bullet exactly on the widened edge is kept, as the
  // comparisons are strict.
  const float margin = guest::read_float(B + kMargin);
  const float x = guest::read_float(B + kPosition);
  const float y = guest::read_float(B + kPosition + 4);
  if (x < lit(m.bounds) - margin || lit(m.bounds + 4) + margin < x || y < lit(m.bounds + 8) - margin ||
      lit(m.bounds + 12) + margin < y) {
    taskEnd(B);
    return;
  }
  // Zero hit points means absorbed. This has to come before the hit bits are looked at, or an
  // absorbed bullet with bits set would take the vanish path.
  if (guest::read16(B + kHit + enemies::kHitPoints) == 0) {
    bulletAbsorbed(gptr<Bullet>(B));
    taskEnd(B);
    return;
  }
  // Scenery is tested at the position before this update's move, the same one the last draw used
  // unless other code has moved the bullet.
  if (sceneryHit(gptr<float>(B + kPosition)) || guest::read8(B + kHit + enemies::kHitBits) != 0 ||
      (guest::read8(stage::kBattleFlags) & 0x02) != 0) {
    bulletVanish(gptr<raw_word<unsigned int, float>>(B));
    taskEnd(B);
    return;
  }
  // Only x and y move, so z stays at the zero given at creation. The member's step runs last, and
  // so only for a bullet that lives on.
  guest::write_float(B + kPosition, x + guest::read_float(B + kVelocity));
  guest::write_float(B + kPosition + 4, y + guest::read_float(B + kVelocity + 4));
  step();
}

// The frame advances on odd timer values, so each one lasts two updates, and the mask wraps 3 back
// to 0. The timer's own wrap from 255 to 0 does not upset the rhythm.
void animate(uint32_t B) {
  const uint8_t t = guest::read8(B + kFrameTimer);
  guest::write8(B + kFrameTimer, static_cast<uint8_t>(t + 1));
  if ((t & 1) != 0)
    guest::write8(B + kFrame, (guest::read8(B + kFrame) + 1) & 3);
}

// The steps the three draws share. A `pair` of 0 means that no scale pair is given. The rotation
// goes only to the sprite, not into the matrix.
void draw_common(const Member& m, uint32_t B, uint32_t mode, uint32_t sprite, uint32_t pair, int32_t rotation) {
  njPushMatrixEx();
  njTranslate(gptr<float>(0), guest::read_float(B + kPosition), guest::read_float(B + kPosition + 4),
              guest::read_float(B + kPosition + 8) - player::planeDepth());
  // The two polarities swap depth offsets on every frame: an odd kind uses `depth_same` on odd
  // frames and `depth_other` on even ones, and an even kind does the reverse.
  const bool same = (guest::read8(B + kHitKindAt) & 1u) == (guest::read32(core::kFrameCount) & 1u);
  const float d = lit(same ? m.depth_same : m.depth_other);
  spriteAtMatrixDepth(mode, sprite, gptr<float>(pair), rotation, d + guest::read_float(B + kDepth));
  // Filed before the pop, while the matrix still holds the bullet's position. The hit shape is
  // therefore placed with the bullet but not turned with its sprite.
  hitFile(4, gptr<HitRecord>(B + kHit));
  njPopMatrixEx();
}

} // namespace

// Makes a plain bullet from a ready velocity. `pattern` is the first of four sprites, since the
// draw adds a frame from 0 to 3. Returns 0 when no task could be made.
uint32_t bulletCreate(unsigned int pattern, unsigned char kind, gptr<float> position, gptr<NJS_POINT3> velocity) {
  CARRIED_ENTRY("bulletCreate", 0x8C07D08C, pattern, kind, position, velocity);
  const uint32_t B = create_common(kPlain, position.addr, velocity.addr);
  if (B == 0)
    return carried::result(testing, 0u);
  guest::write8(B + kFrame, 0);
  guest::write8(B + kFrameTimer, 0);
  guest::write32(B + kPattern, pattern);
  hitInit(gptr<HitRecord>(B + kHit), kind, 1, 1, gptr<HitEntry>(kPlain.shapes), gptr<HitEntry>(kPlain.shapes));
  return carried::result(testing, B);
}

// Turns angle and speed into a velocity in its own stack frame, then leaves the rest to
// bulletCreate, which copies the vector before the frame ends.
uint32_t bulletFireAt(unsigned int pattern, unsigned char kind, gptr<float> position, int angle, float speed,
                      float unused) {
  CARRIED_ENTRY("bulletFireAt", 0x8C07D154, pattern, kind, position, angle, speed, unused);
  carried::StackFrame frame(296);
  const uint32_t v = aim(frame.top(), 36, angle, speed);
  return carried::result(testing, bulletCreate(pattern, kind, position, gptr<NJS_POINT3>(v)));
}

// Fires a bullet that cycles through sprites 0x10300 to 0x10303.
uint32_t bulletFire(unsigned char kind, gptr<float> position, int angle, float speed, float unused) {
  CARRIED_ENTRY("bulletFire", 0x8C07D1B8, kind, position, angle, speed, unused);
  return carried::result(testing, bulletFireAt(0x10300, kind, position, angle, speed, unused));
}

// The same shot with sprites 0x10308 to 0x1030B.
uint32_t bulletFireAt10308(unsigned char kind, gptr<float> position, int angle, float speed, float unused) {
  CARRIED_ENTRY("bulletFireAt10308", 0x8C07D1D4, kind, position, angle, speed, unused);
  return carried::result(testing, bulletFireAt(0x10308, kind, position, angle, speed, unused));
}

// The same shot with sprites 0x1030C to 0x1030F.
uint32_t bulletFireAt1030c(unsigned char kind, gptr<float> position, int angle, float speed, float unused) {
  CARRIED_ENTRY("bulletFireAt1030c", 0x8C07D1F0, kind, position, angle, speed, unused);
  return carried::result(testing, bulletFireAt(0x1030C, kind, position, angle, speed, unused));
}

// `sprite`, `scale_pair` and `rotation` arrive as raw words and are stored by their bits. The
// scale pair is an address that is kept, not copied, and the draw passes it on each time, so the
// pair must outlast the bullet.
uint32_t bulletSpriteCreate(raw_word<unsigned int, float> sprite, raw_word<unsigned int, float> scale_pair,
                            unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                            gptr<raw_word<unsigned int, float>> velocity, raw_word<unsigned int, float> rotation) {
  CARRIED_ENTRY("bulletSpriteCreate", 0x8C07CC7C, sprite, scale_pair, kind, position, velocity, rotation);
  const uint32_t B = create_common(kSpriteMember, position.addr, velocity.addr);
  if (B == 0)
    return carried::result(testing, 0u);
  guest::write32(B + kRotation, rotation.bits);
  guest::write8(B + kFrame, 0);
  guest::write8(B + kFrameTimer, 0);
  guest::write32(B + kSprite, sprite.bits);
  guest::write32(B + kScalePair, scale_pair.bits);
  hitInit(gptr<HitRecord>(B + kHit), kind, 1, 1, gptr<HitEntry>(kSpriteMember.shapes),
          gptr<HitEntry>(kSpriteMember.shapes));
  // Worked out once, after hitInit has filled the record. Bit 2 is set only when a scale pair was
  // given, which matches the 0 that the draw otherwise passes on.
  guest::write32(B + kSpriteFlags, polarity_mode(B) | (scale_pair.bits != 0 ? 2u : 0u));
  return carried::result(testing, B);
}

// The angle serves twice: it directs the velocity and, as raw bits, becomes the sprite's fixed
// rotation, so the picture points along the flight.
uint32_t bulletSpriteFireAt(raw_word<unsigned int, float> sprite, raw_word<unsigned int, float> scale_pair,
                            unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle, float speed,
                            float unused) {
  CARRIED_ENTRY("bulletSpriteFireAt", 0x8C07CD90, sprite, scale_pair, kind, position, angle, speed, unused);
  carried::StackFrame frame(296);
  const uint32_t v = aim(frame.top(), 40, angle, speed);
  return carried::result(testing,
                         bulletSpriteCreate(sprite, scale_pair, kind, position, gptr<raw_word<unsigned int, float>>(v),
                                            raw_word<unsigned int, float>(static_cast<uint32_t>(angle))));
}

namespace {
using Word = raw_word<unsigned int, float>;
} // namespace

// No scale pair; the frames run over sprites 0x10404 to 0x10407.
uint32_t bulletSpriteFireAt10404(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused) {
  CARRIED_ENTRY("bulletSpriteFireAt10404", 0x8C07CE04, kind, position, angle, speed, unused);
  return carried::result(testing, bulletSpriteFireAt(Word(0x10404), Word(0), kind, position, angle, speed, unused));
}

// No scale pair; the frames run over sprites 0x10504 to 0x10507.
uint32_t bulletSpriteFireAt10504(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused) {
  CARRIED_ENTRY("bulletSpriteFireAt10504", 0x8C07CE7C, kind, position, angle, speed, unused);
  return carried::result(testing, bulletSpriteFireAt(Word(0x10504), Word(0), kind, position, angle, speed, unused));
}

// No scale pair; the frames run over sprites 0x10508 to 0x1050B.
uint32_t bulletSpriteFireAt10508(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle,
                                 float speed, float unused) {
  CARRIED_ENTRY("bulletSpriteFireAt10508", 0x8C07CE54, kind, position, angle, speed, unused);
  return carried::result(testing, bulletSpriteFireAt(Word(0x10508), Word(0), kind, position, angle, speed, unused));
}

// For callers with a ready velocity: the rotation is given separately, so the sprite need not
// point along its path.
uint32_t bulletSpriteCreate10508(unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                                 gptr<raw_word<unsigned int, float>> velocity, raw_word<unsigned int, float> rotation) {
  CARRIED_ENTRY("bulletSpriteCreate10508", 0x8C07CE2C, kind, position, velocity, rotation);
  return carried::result(testing, bulletSpriteCreate(Word(0x10508), Word(0), kind, position, velocity, rotation));
}

// Needs no pattern or frame, because the spin draw uses one fixed sprite and shows motion only
// through the angle, which starts at zero here.
uint32_t bulletSpinCreate(unsigned char kind, gptr<raw_word<unsigned int, float>> position,
                          gptr<raw_word<unsigned int, float>> velocity) {
  CARRIED_ENTRY("bulletSpinCreate", 0x8C07C964, kind, position, velocity);
  const uint32_t B = create_common(kSpin, position.addr, velocity.addr);
  if (B == 0)
    return carried::result(testing, 0u);
  hitInit(gptr<HitRecord>(B + kHit), kind, 1, 1, gptr<HitEntry>(kSpin.shapes), gptr<HitEntry>(kSpin.shapes));
  // Must stay after hitInit, since the mode depends on the kind held in the hit record.
  guest::write32(B + kSpinFlags, polarity_mode(B));
  guest::write32(B + kSpinAngle, 0);
  return carried::result(testing, B);
}

// The angle sets only the direction of flight; the sprite's spin starts from zero whatever the
// angle.
uint32_t bulletSpinFireAt(unsigned char kind, gptr<raw_word<unsigned int, float>> position, int angle, float speed,
                          float unused) {
  CARRIED_ENTRY("bulletSpinFireAt", 0x8C07CA3C, kind, position, angle, speed, unused);
  carried::StackFrame frame(288);
  const uint32_t v = aim(frame.top(), 32, angle, speed);
  return carried::result(testing, bulletSpinCreate(kind, position, gptr<raw_word<unsigned int, float>>(v)));
}

void bulletUpdate(gptr<Bullet> bullet) {
  CARRIED_ENTRY("bulletUpdate", 0x8C07CF7C, bullet);
  update_common(kPlain, bullet.addr, [&] { animate(bullet.addr); });
}

void bulletSpriteUpdate(gptr<Bullet> bullet) {
  CARRIED_ENTRY("bulletSpriteUpdate", 0x8C07CB6C, bullet);
  update_common(kSpriteMember, bullet.addr, [&] { animate(bullet.addr); });
}

void bulletSpinUpdate(gptr<Bullet> bullet) {
  CARRIED_ENTRY("bulletSpinUpdate", 0x8C07C874, bullet);
  const uint32_t B = bullet.addr;
  // At 0x10000 to a turn, steps of 0x200 make a full turn in 128 updates. The word is left to
  // grow, as whole turns do not change the picture.
  update_common(kSpin, B, [&] { guest::write32(B + kSpinAngle, guest::read32(B + kSpinAngle) + 0x200); });
}

void bulletDraw(gptr<float> bullet) {
  CARRIED_ENTRY("bulletDraw", 0x8C07CEA4, bullet);
  const uint32_t B = bullet.addr;
  // Unlike the sprite and spin bullets, which store their mode at creation, this one works it out
  // on each draw. It also carries 0x04000000, so kind 2 gives 0x04810000.
  const uint32_t mode = 0x04800000u | (((~guest::read8(B + kHitKindAt)) & 1u) << 16);
  draw_common(kPlain, B, mode, guest::read32(B + kPattern) + guest::read8(B + kFrame), 0, 0);
}

void bulletSpriteDraw(gptr<float> bullet) {
  CARRIED_ENTRY("bulletSpriteDraw", 0x8C07CA98, bullet);
  const uint32_t B = bullet.addr;
  // The stored flags, scale pair and rotation are passed on unchanged; only the animation frame
  // added to the sprite number varies.
  draw_common(kSpriteMember, B, guest::read32(B + kSpriteFlags), guest::read32(B + kSprite) + guest::read8(B + kFrame),
              guest::read32(B + kScalePair), static_cast<int32_t>(guest::read32(B + kRotation)));
}

void bulletSpinDraw(gptr<float> bullet) {
  CARRIED_ENTRY("bulletSpinDraw", 0x8C07C7B0, bullet);
  const uint32_t B = bullet.addr;
  // Always sprite 0x11200 with no scale pair; the angle advanced by the update is the only thing
  // that animates it.
  draw_common(kSpin, B, guest::read32(B + kSpinFlags), 0x11200, 0, static_cast<int32_t>(guest::read32(B + kSpinAngle)));
}

} // namespace game
