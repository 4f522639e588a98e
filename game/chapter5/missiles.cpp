// The boss's homing missiles and the mines they lay: a missile rides with the
// boss, then homes on a smoothed copy of its target's position, dropping a
// mine every fixed distance flown.
#include "game/bullets/bullets.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// Byte offsets into the missile's guest memory block, with no type or size attached, so each
// access has to use the width the field was laid out for: the first five are single bytes, kFrames
// is 16 bits and kParent is a 32-bit word. kPosition, kVelocity and kAim each cover three floats,
// 12 bytes.
constexpr uint32_t kPhase = 1;
constexpr uint32_t kTarget = 2;
constexpr uint32_t kPolarity = 3;
constexpr uint32_t kFlame = 4;
constexpr uint32_t kDirect = 5;
constexpr uint32_t kFrames = 6;
constexpr uint32_t kParent = 8;
constexpr uint32_t kSpeed1 = 12;
constexpr uint32_t kSpeed2 = 16;
constexpr uint32_t kPosition = 20;
constexpr uint32_t kRoll = 32;
constexpr uint32_t kHeading = 36;
constexpr uint32_t kSpeed = 40;
constexpr uint32_t kVelocity = 44;
constexpr uint32_t kTurnRate = 56;
constexpr uint32_t kWave = 60;
constexpr uint32_t kAim = 64;
constexpr uint32_t kFlown = 76;
constexpr uint32_t kFlameAttribute = 80;
constexpr uint32_t kFlameSprite = 84;
constexpr uint32_t kFlameScale = 88;
constexpr uint32_t kFlameSize = 96;
constexpr uint32_t kHit = 100;
constexpr uint32_t kHitKind = 102;
constexpr uint32_t kHitBits = 103;
// The hit record starts at 100 and takes the last 64 bytes, 100 + 64 = 164. kHitKind and kHitBits
// are bytes 2 and 3 of that record, so they move with kHit.
constexpr int32_t kMissileSize = 164;

// The boss's words that a missile reads.
constexpr uint32_t kBossMissileClear = 314;
constexpr uint32_t kBossDrift = 44;

// The mine, a sprite bullet.
constexpr uint32_t kMineDepth = 12;
// Words 0, 4 and 8 of the block hold the mine's position and have no constant of their own. The
// 64-byte hit record spans 32 to 95, which puts kMineKind, kMineBits and kMinePoints inside it.
constexpr uint32_t kMineVelocity = 16;
constexpr uint32_t kMineMargin = 28;
constexpr uint32_t kMineHit = 32;
constexpr uint32_t kMineKind = 34;
constexpr uint32_t kMineBits = 35;
constexpr uint32_t kMinePoints = 40;
constexpr uint32_t kMineFrame = 96;
constexpr uint32_t kMineAlpha = 97;
constexpr uint32_t kMineCounter = 98;
constexpr uint32_t kMineLifetime = 100;
constexpr uint32_t kMineRotation = 104;
constexpr uint32_t kMineAttribute = 108;
constexpr uint32_t kMineSprite = 112;

// Looks the player up afresh from the stored index. The result can be 0, and callers then use 0
// for the coordinates instead of reading through it.
inline uint32_t target_player(uint32_t w) { return player::record(guest::read8(w + kTarget)); }
} // namespace

// Builds a missile in phase 0, riding with the parent. Bit 0 of flags picks the polarity and bit 7
// picks a direct missile, which launches on its first update. Returns the new block, or 0 when no
// task could be created.
uint32_t ch5BossMissileCreate(Word parent, uint8_t flags, uint32_t position, Word angle, float speed1, float speed2) {
  CARRIED_ENTRY("ch5BossMissileCreate", 0x8C0BF194, parent, flags, position, angle, speed1, speed2);
  const uint32_t w = taskCreate(entry::kCh5BossMissileUpdate, entry::kCh5BossMissileDraw, kMissileSize, 4);
  if (w == 0)
    return carried::result(testing, 0u);
  // The parent is stored through taskHold because the update fetches it with taskHeld, which
  // yields 0 once the parent is gone. A plain address could not tell that.
  core::taskHold(w + kParent, parent.bits);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(w + kPosition + i, guest::read32(position + i));
  // This stores 0x80 or 0, not 1 or 0, so the byte has to be tested against zero.
  guest::write8(w + kDirect, flags & 0x80);
  guest::write8(w + kPolarity, flags & 1);
  wf(w + kSpeed1, speed1);
  wf(w + kSpeed2, speed2);
  // This speed carries the missile outward during phase 0. From phase 1 on, the sine wave replaces
  // it every frame.
  wf(w + kSpeed, speed1 * lit(0x8C0BF304));
  guest::write32(w + kHeading, angle.bits);
  guest::write8(w + kPhase, 0);
  // The position must already be stored, since the target is chosen from it. The choice is made
  // once and the update keeps it.
  guest::write8(w + kTarget, static_cast<uint8_t>(targetPlayerIndex(at(w + kPosition))));
  const uint32_t p = target_player(w);
  // Starting the aim on the player's exact position, or on zeros without a player, leaves the
  // smoothing no stale point to catch up from.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(w + kAim + i, p != 0 ? guest::read32(p + 96 + i) : 0);
  guest::write16(w + kFrames, 0);
  wf(w + kFlown, 0.0f);
  guest::write32(w + kRoll, 0);
  ws(w + kTurnRate, 0);
  guest::write8(w + kFlame, 0);
  guest::write32(w + kFlameSprite, 0x10708);
  wf(w + kFlameScale + 4, lit(0x8C0BF310));
  wf(w + kFlameScale, lit(0x8C0BF310));
  // The kind is 53 for polarity 0 and 54 for polarity 1.
  hitInit(gptr<HitRecord>(w + kHit), static_cast<uint8_t>(53 + (flags & 1)), 1, 1, gptr<HitEntry>(0x8C107A94),
          gptr<HitEntry>(0x8C107A94));
  guest::write16(w + kHit, guest::read16(w + kHit) | 2);
  // The flame's attribute depends on the kind byte inside the hit record, so this follows hitInit.
  // An odd kind such as 53 gives 0x1870000, an even one such as 54 gives 0x1840000.
  guest::write32(w + kFlameAttribute, (guest::read8(w + kHitKind) & 1) != 0 ? 0x1870000 : 0x1840000);
  return carried::result(testing, w);
}

// Tests for the end first, then smooths the aim, runs the current phase and finally moves the
// missile. Each ending returns at once, because nothing may be written to the block after taskEnd.
void ch5BossMissileUpdate(uint32_t w, float, float) {
  CARRIED_ENTRY("ch5BossMissileUpdate", 0x8C0BEDF0, w);
  const uint16_t frames = guest::read16(w + kFrames);
  const float x = rf(w + kPosition), y = rf(w + kPosition + 4);
  // Before frame 512 a homing missile may fly out of bounds and come back. The bounds never end a
  // direct missile.
  if (guest::read8(w + kDirect) == 0 && frames >= 512 &&
      (x < lit(0x8C0BEE48) || x > lit(0x8C0BEE4C) || y < lit(0x8C0BEE50) || y > lit(0x8C0BEE54))) {
    taskEnd(w);
    return;
  }
  // A parent that has ended (or whose block now serves another task) clears
  // its missiles as its flag would.
  const uint32_t parent = core::taskHeld(w + kParent);
  // The zero test comes first so that the clear byte is not read through a missing parent. Past
  // this point parent is nonzero, which phase 0 relies on.
  if (parent == 0 || guest::read8(parent + kBossMissileClear) != 0 || (guest::read8(w + kHitBits) & 0x80) != 0) {
    enemyExplosion(194, at<int>(w + kPosition), at<int>(w + kVelocity), 0xFFFF, 2.0f, 0.0f);
    taskEnd(w);
    return;
  }
  const uint32_t p = target_player(w);
  // Each coordinate becomes a weighted sum of the old aim and the player's current place, so a
  // sudden move reaches the aim gradually. This also runs in phase 0, which keeps the aim current
  // at launch.
  for (uint32_t i = 0; i < 12; i += 4) {
    const float pv = p != 0 ? rf(p + 96 + i) : 0.0f;
    wf(w + kAim + i, rf(w + kAim + i) * lit(0x8C0BEF28) + pv * lit(0x8C0BEF30));
  }
  const bool direct = guest::read8(w + kDirect) != 0;
  if (guest::read8(w + kPhase) == 0) {
    // Adding the boss's movement, not copying its position, preserves the missile's own outward
    // motion, which is applied further down in both phases.
    wf(w + kPosition, rf(w + kPosition) + rf(parent + kBossDrift));
    wf(w + kPosition + 4, rf(w + kPosition + 4) + rf(parent + kBossDrift + 4));
    if (frames > 60 || direct) {
      guest::write8(w + kFlame, 1);
      wf(w + kFlameSize, lit(0x8C0BEF8C));
      // A quarter turn, 0x4000, puts the sine at its peak, so a direct missile starts near its top
      // speed when speed2 is the larger. 0xC000 is the trough, so the others start near the speed1
      // end.
      guest::write32(w + kWave, direct ? 0x4000 : 0xC000);
      guest::write8(w + kPhase, 1);
    }
  } else {
    if (rf(w + kFlameSize) < 1.0f)
      wf(w + kFlameSize, rf(w + kFlameSize) + lit(0x8C0BEFD0));
    // The turn rate climbs by 32 a frame from 0 to 1024 in 32 frames. After frame 510 a homing
    // missile loses 16 a frame, reaching 0 in 64 frames, and then flies straight until the bounds
    // end it. A direct missile keeps its rate.
    const int32_t rate = rs(w + kTurnRate);
    if (frames <= 510) {
      if (rate <= 1023)
        ws(w + kTurnRate, rate + 32);
    } else if (!direct && rate >= 1) {
      ws(w + kTurnRate, rate - 16);
    }
    const float px = rf(w + kPosition), py = rf(w + kPosition + 4);
    // With these arguments a target straight along +y gives angle 0, and one straight along -x
    // gives a quarter turn.
    const int a = cpu::ftrc(mathAtan2(px - rf(w + kAim), rf(w + kAim + 4) - py) * lit(0x8C0BF034));
    const uint32_t heading = guest::read32(w + kHeading);
    const int n = angleTurnToward(Word(0), static_cast<int>(heading), rs(w + kTurnRate), static_cast<unsigned>(a));
    const int d = angleDiff(heading, static_cast<unsigned short>(n));
    // Half of the difference is applied with its sign reversed, while the roll gets four times the
    // full value, so the missile banks as it turns. For d = 512 the heading changes by -256 and
    // the roll by 2048. The division drops fractions, so d = 1 leaves the heading alone.
    guest::write32(w + kHeading, heading + static_cast<uint32_t>(-(d / 2)));
    guest::write32(w + kRoll, guest::read32(w + kRoll) + static_cast<uint32_t>(4 * d));
    // A full turn is 0x10000, so the speed cycle lasts 128 frames, or 256 for a direct missile.
    guest::write32(w + kWave, guest::read32(w + kWave) + (direct ? 0x100 : 0x200));
    const float s1 = rf(w + kSpeed1), s2 = rf(w + kSpeed2), c = lit(0x8C0BF0C8);
    // The speed swings between 2 * s1 * c at the trough and 2 * s2 * c at the peak.
    wf(w + kSpeed, njSin(rs(w + kWave)) * ((s2 - s1) * c) + (s1 + s2) * c);
    wf(w + kFlown, rf(w + kFlown) + rf(w + kSpeed));
    // At most one mine is laid per frame, at the position before this frame's move. Polarity 0
    // lays kind 17 and the other kind 34, matching the odd or even kind of the missile itself.
    if (rf(w + kFlown) > lit(0x8C0BF0CC)) {
      ch5BossMineCreate(guest::read8(w + kPolarity) == 0 ? 17 : 34, w + kPosition, 384,
                        Word(guest::read32(w + kHeading)));
      // Subtracting, not zeroing, carries the overshoot into the next stretch, so the spacing does
      // not drift with speed.
      wf(w + kFlown, rf(w + kFlown) - lit(0x8C0BF180));
    }
  }
  vectorFromAngle(rf(w + kSpeed), rs(w + kHeading), at(w + kVelocity));
  wf(w + kPosition, rf(w + kPosition) + rf(w + kVelocity));
  wf(w + kPosition + 4, rf(w + kPosition + 4) + rf(w + kVelocity + 4));
  // On even frames the flame takes the next of four sprites: frames 0, 2, 4 and 6 give 0x10708 to
  // 0x1070B, a loop of eight frames.
  if (guest::read8(w + kFlame) != 0 && (frames & 1) == 0) {
    guest::write32(w + kFlameSprite, 0x10708 + ((frames >> 1) & 3));
    const float s = randomFloat() * lit(0x8C0BF18C) + lit(0x8C0BF190);
    wf(w + kFlameScale + 4, s);
    wf(w + kFlameScale, s);
  }
  guest::write16(w + kFrames, static_cast<uint16_t>(frames + 1));
}

// Draws the model, files the hit record and adds two flame sprites, all under one pushed matrix.
// The pair of scales lives in the guest stack frame, since the sprite call takes a guest address.
void ch5BossMissileDraw(int32_t work) {
  CARRIED_ENTRY("ch5BossMissileDraw", 0x8C0BECAC, work);
  const uint32_t w = static_cast<uint32_t>(work);
  carried::StackFrame frame(280);
  const uint32_t pair = frame.top() - 8;
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(w + kPosition), rf(w + kPosition + 4), rf(w + kPosition + 8) - player::planeDepth());
  // The quarter turn about X lays the model's Y axis along the depth direction, so the heading
  // then turns it within the play plane and the Z rotation rolls it about its own length. Changing
  // the order changes what each angle means.
  njRotateX(m, 0x4000);
  njRotateY(m, rs(w + kHeading));
  njRotateZ(m, rs(w + kRoll));
  modelDraw(guest::read8(w + kPolarity) != 0 ? 0x10001 : 1, 0x30002);
  // The record is filed under the current matrix, so this has to stay after the rotations and
  // before the pop.
  hitFile(3, gptr<HitRecord>(w + kHit));
  if (guest::read8(w + kFlame) != 0) {
    const float size = rf(w + kFlameSize);
    const float s = size * (lit(0x8C0BEDE0) * randomFloat() + 1.0f);
    wf(pair, s);
    wf(pair + 4, s);
    const uint32_t attribute = guest::read32(w + kFlameAttribute);
    spriteAtMatrixDepth(attribute, 0x10900, at(pair), rs(w + kHeading), lit(0x8C0BEDE4));
    wf(pair, rf(w + kFlameScale) * size);
    wf(pair + 4, rf(w + kFlameScale + 4) * size);
    spriteAtMatrixDepth(attribute, guest::read32(w + kFlameSprite), at(pair), rs(w + kHeading), lit(0x8C0BEDE4));
  }
  njPopMatrixEx();
}

// Lays a mine at the x and y of the given position, with z forced to 0. Returns the block, or 0 if
// the task could not be created.
uint32_t ch5BossMineCreate(uint8_t kind, uint32_t position, uint16_t lifetime, Word angle) {
  CARRIED_ENTRY("ch5BossMineCreate", 0x8C0BF574, kind, position, lifetime, angle);
  const uint32_t m = taskCreate(entry::kCh5BossMineUpdate, entry::kCh5BossMineDraw, 116, 4);
  if (m == 0)
    return carried::result(testing, 0u);
  guest::write32(m, guest::read32(position));
  guest::write32(m + 4, guest::read32(position + 4));
  wf(m + 8, 0.0f);
  // Zero velocity keeps the mine where it was laid, even though the update adds velocity every
  // frame.
  for (uint32_t i = 0; i < 12; i += 4)
    wf(m + kMineVelocity + 8 - i, 0.0f);
  wf(m + kMineMargin, 0.0f);
  hitInit(gptr<HitRecord>(m + kMineHit), kind, 1, 1, gptr<HitEntry>(0x8C107ADC), gptr<HitEntry>(0x8C107ADC));
  // Bit 16 is the inverse of the kind's lowest bit: kind 17 gives 0x20800000 and kind 34 gives
  // 0x20810000.
  guest::write32(m + kMineAttribute, 0x20800000u | (((guest::read8(m + kMineKind) & 1) ^ 1u) << 16));
  guest::write32(m + kMineRotation, angle.bits);
  // A random first frame keeps neighbouring mines from animating in step.
  guest::write8(m + kMineFrame, static_cast<uint8_t>(randomNext() & 7));
  // An even start makes the first update that gets as far as the animation fill in kMineSprite,
  // which is not set here.
  guest::write16(m + kMineCounter, 0);
  guest::write8(m + kMineAlpha, 255);
  guest::write16(m + kMineLifetime, lifetime);
  return carried::result(testing, m);
}

// Checks bounds, then lost points, then scenery, hit bits and the battle flag. The order matters:
// a mine out of points goes through bulletAbsorb even if it would also have qualified for
// bulletVanish.
void ch5BossMineUpdate(uint32_t m) {
  CARRIED_ENTRY("ch5BossMineUpdate", 0x8C0BF3C4, m);
  const float margin = rf(m + kMineMargin);
  const float x = rf(m), y = rf(m + 4);
  if (x < lit(0x8C0BF544) - margin || lit(0x8C0BF548) + margin < x || y < lit(0x8C0BF54C) - margin ||
      lit(0x8C0BF550) + margin < y) {
    taskEnd(m);
    return;
  }
  if (guest::read16(m + kMinePoints) == 0) {
    bulletAbsorb(gptr<Bullet>(m), 2);
    taskEnd(m);
    return;
  }
  if (sceneryHit(at(m)) || guest::read8(m + kMineBits) != 0 || (guest::read8(stage::kBattleFlags) & 2) != 0) {
    bulletVanish(gptr<Word>(m));
    taskEnd(m);
    return;
  }
  wf(m, rf(m) + rf(m + kMineVelocity));
  wf(m + 4, rf(m + 4) + rf(m + kMineVelocity + 4));
  const uint16_t counter = guest::read16(m + kMineCounter);
  // The sprite advances every second frame through 0x11000 to 0x11007, one loop in 16 frames.
  if ((counter & 1) == 0) {
    const uint8_t f = guest::read8(m + kMineFrame);
    guest::write32(m + kMineSprite, 0x11000u | f);
    guest::write8(m + kMineFrame, static_cast<uint8_t>((f + 1) & 7));
  }
  // On any frame the odd and even kinds get different depths, and they swap on the next, so
  // neither kind stays in front where they overlap.
  const bool same = (guest::read8(m + kMineKind) & 1) == (guest::read32(core::kPlayFrameCount) & 1);
  wf(m + kMineDepth, same ? lit(0x8C0BF56C) : lit(0x8C0BF570));
  // With a lifetime of 384 the fade begins at count 385. Alpha drops from 255 to 15 in 16 steps,
  // and the next update ends the mine. Testing below 16 first keeps the byte from wrapping.
  if (counter > guest::read16(m + kMineLifetime)) {
    const uint8_t alpha = guest::read8(m + kMineAlpha);
    if (alpha < 16) {
      taskEnd(m);
      return;
    }
    guest::write8(m + kMineAlpha, static_cast<uint8_t>(alpha - 15));
  }
  guest::write16(m + kMineCounter, static_cast<uint16_t>(counter + 1));
}

void ch5BossMineDraw(uint32_t m) {
  CARRIED_ENTRY("ch5BossMineDraw", 0x8C0BF31C, m);
  const gptr<float> mx(0);
  njPushMatrixEx();
  njTranslate(mx, rf(m), rf(m + 4), rf(m + 8) - player::planeDepth());
  // The alpha is a shared global that the sprite call picks up, so it has to be written before
  // that call.
  guest::write8(draw::kSpriteAlpha, guest::read8(m + kMineAlpha));
  spriteAtMatrixDepth(guest::read32(m + kMineAttribute), guest::read32(m + kMineSprite), at(0), rs(m + kMineRotation),
                      rf(m + kMineDepth));
  // Alpha leaves 255 on the first fading frame, so a fading mine is still drawn but no longer
  // filed for hits.
  if (guest::read8(m + kMineAlpha) == 255) {
    // The sprite received its rotation as an argument, while the hit record takes it from the
    // matrix, hence a turn after the sprite is drawn.
    njRotateZ(mx, rs(m + kMineRotation));
    hitFile(4, gptr<HitRecord>(m + kMineHit));
  }
  njPopMatrixEx();
}

} // namespace game
