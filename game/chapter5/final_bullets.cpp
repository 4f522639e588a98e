// The final battle's own bullets: the slow orbs, the spiral attack of its
// state 5, and the spiral bullet that its rings fire.
#include "game/bullets/bullets.h"
#include "game/chapter5/common.h"
#include "game/chapter5/final_fields.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using namespace chapter5::final;

namespace {
// A bullet's common words.
constexpr uint32_t kDepth = 12;
constexpr uint32_t kMoved = 16;
constexpr uint32_t kMargin = 28;
constexpr uint32_t kBulletHit = 32;
// This byte and the two fields after it lie inside the hit record at kBulletHit; the kind is read
// only after hitInit has filled the record.
constexpr uint32_t kBulletKind = 34;
constexpr uint32_t kBulletBits = 35;
constexpr uint32_t kBulletPoints = 40;

// The orb.
constexpr uint32_t kGlowW = 96;
constexpr uint32_t kGlowH = 100;
constexpr uint32_t kCoreSize = 104;
constexpr uint32_t kOrbState = 108;
constexpr uint32_t kOrbHeading = 112;
constexpr uint32_t kOrbSpeed = 116;
constexpr uint32_t kOrbTop = 120;
constexpr uint32_t kOrbAccel = 124;
constexpr uint32_t kGlowAttribute = 128;
constexpr uint32_t kCoreAttribute = 132;

// The spiral bullet.
constexpr uint32_t kFrame = 96;
constexpr uint32_t kFrameCount = 97;
constexpr uint32_t kSpriteAngle = 100;
constexpr uint32_t kCentre = 104;
constexpr uint32_t kAngle = 112;
constexpr uint32_t kTurn = 116;
constexpr uint32_t kDistance = 120;
constexpr uint32_t kGrowth = 124;
constexpr uint32_t kSprite = 128;

// The end of a bullet: off screen, absorbed, or vanished. True when it ended.
bool bullet_end(uint32_t b, uint32_t left, uint32_t right, uint32_t bottom, uint32_t top) {
  const float m = rf(b + kMargin), x = rf(b), y = rf(b + 4);
  if (x < lit(left) - m || lit(right) + m < x || y < lit(bottom) - m || lit(top) + m < y) {
    taskEnd(b);
    return true;
  }
  if (guest::read16(b + kBulletPoints) == 0) {
    bulletAbsorbed(gptr<Bullet>(b));
    taskEnd(b);
    return true;
  }
  // Ends the bullet when its own bits are set, or all such bullets at once while battle flag 2 is
  // up.
  if (guest::read8(b + kBulletBits) != 0 || (guest::read8(stage::kBattleFlags) & 2) != 0) {
    bulletVanish(gptr<Word>(b));
    taskEnd(b);
    return true;
  }
  return false;
}

// True on every other frame, with odd and even kinds taking turns: kind 34 is off the beat on odd
// frames and kind 17 on even ones.
inline bool off_beat(uint32_t b) {
  return (guest::read8(b + kBulletKind) & 1) != (guest::read32(core::kFrameCount) & 1);
}
} // namespace

// Creates an orb at the point and returns its work block, or 0 when no task is free. It starts
// with no size and the given speed; ch5FinalOrbUpdate later brakes it, aims it and speeds it up to
// top by accel.
uint32_t ch5FinalOrb(uint8_t kind, uint32_t point, Word angle, float speed, float top, float accel) {
  CARRIED_ENTRY("ch5FinalOrb", 0x8C0C1CB8, kind, point, angle, speed, top, accel);
  const uint32_t o = taskCreate(entry::kCh5FinalOrbUpdate, entry::kCh5FinalOrbDraw, 136, 4);
  if (o == 0)
    return carried::result(testing, 0u);
  guest::write32(o, guest::read32(point));
  guest::write32(o + 4, guest::read32(point + 4));
  wf(o + 8, 0.0f);
  wf(o + kDepth, lit(0x8C0C1DE0));
  wf(o + kMargin, 0.0f);
  hitInit(gptr<HitRecord>(o + kBulletHit), kind, 1, 1, gptr<HitEntry>(0x8C107B18), gptr<HitEntry>(0x8C107B18));
  // The parity of the kind picks the look, so 34 and 17 give two differently drawn orbs.
  const bool even = (guest::read8(o + kBulletKind) & 1) == 0;
  guest::write32(o + kGlowAttribute, even ? 0x810000 : 0x800000);
  guest::write32(o + kCoreAttribute, even ? 0x1840000 : 0x1870000);
  wf(o + kOrbSpeed, speed);
  wf(o + 24, 0.0f);
  wf(o + kOrbTop, top);
  wf(o + kOrbAccel, accel);
  guest::write8(o + kOrbState, 0);
  wf(o + kGlowW, 0.0f);
  wf(o + kGlowH, 0.0f);
  wf(o + kCoreSize, 0.0f);
  guest::write32(o + kOrbHeading, angle.bits);
  return carried::result(testing, o);
}

// Three states: 0 slows down while growing, 1 stands still and aims, 2 accelerates along the last
// aim.
void ch5FinalOrbUpdate(uint32_t o) {
  CARRIED_ENTRY("ch5FinalOrbUpdate", 0x8C0C1ADC, o);
  if (bullet_end(o, 0x8C0C1C74, 0x8C0C1C78, 0x8C0C1C7C, 0x8C0C1C80))
    return;
  float speed = rf(o + kOrbSpeed);
  switch (static_cast<int8_t>(guest::read8(o + kOrbState))) {
  case 0:
    speed *= lit(0x8C0C1C94);
    if (rf(o + kCoreSize) < lit(0x8C0C1C98))
      wf(o + kCoreSize, rf(o + kCoreSize) + lit(0x8C0C1C9C));
    // The glow must be full before the speed is looked at, so an orb that slows quickly still
    // finishes growing before it stops.
    if (rf(o + kGlowW) < lit(0x8C0C1CA0)) {
      wf(o + kGlowW, rf(o + kGlowW) + lit(0x8C0C1CA4));
      wf(o + kGlowH, rf(o + kGlowH) + lit(0x8C0C1CA4));
    } else if (speed < lit(0x8C0C1CA8)) {
      speed = 0.0f;
      guest::write8(o + kOrbState, 1);
    }
    break;
  case 1:
    // Only the width shrinks, so the round glow narrows along one axis while the orb turns towards
    // the player. The aim is also taken on the update that enters state 2, and from then on the
    // heading is fixed.
    if (rf(o + kGlowW) <= lit(0x8C0C1CAC))
      guest::write8(o + kOrbState, 2);
    else
      wf(o + kGlowW, rf(o + kGlowW) - lit(0x8C0C1C9C));
    ws(o + kOrbHeading, aimAtPlayer(2, at(o)));
    break;
  case 2:
    if (speed < rf(o + kOrbTop)) {
      speed += rf(o + kOrbAccel);
      // Clamps the overshoot of the last step, so the speed settles exactly on the top value.
      if (rf(o + kOrbTop) < speed)
        speed = rf(o + kOrbTop);
    }
    break;
  default:
    break;
  }
  wf(o + kOrbSpeed, speed);
  // The speed is stored before the move is derived from it, so position, kMoved and speed agree at
  // the end of each update.
  vectorFromAngle(speed, rs(o + kOrbHeading), at(o + kMoved));
  wf(o, rf(o) + rf(o + kMoved));
  wf(o + 4, rf(o + 4) + rf(o + kMoved + 4));
}

void ch5FinalOrbDraw(uint32_t o) {
  CARRIED_ENTRY("ch5FinalOrbDraw", 0x8C0C1998, o);
  carried::StackFrame frame(272);
  const uint32_t size = frame.top() - 8;
  njPushMatrixEx();
  njTranslate(at(0), rf(o), rf(o + 4), rf(o + 8) - player::planeDepth());
  // One random factor scales both the glow and the core, so they flicker together.
  const float f = lit(0x8C0C1ABC) * randomFloat() + 1.0f;
  wf(size, f * rf(o + kGlowW));
  wf(size + 4, f * rf(o + kGlowH));
  // The depth shifts from frame to frame by kind, so overlapping orbs of the two kinds take turns
  // in front.
  const float depth = rf(o + kDepth) + (off_beat(o) ? lit(0x8C0C1AC8) : lit(0x8C0C1AC4));
  spriteAtMatrixDepth(guest::read32(o + kGlowAttribute), 0x10A00, at(size), rs(o + kOrbHeading), depth);
  wf(size, f * rf(o + kCoreSize));
  wf(size + 4, f * rf(o + kCoreSize));
  spriteAtMatrix(guest::read32(o + kCoreAttribute), 0x10A02, at(size), 0);
  // An orb in state 0 files no hit record, so it cannot touch anything until it has stopped and
  // begun to aim.
  if (guest::read8(o + kOrbState) != 0)
    hitFile(4, gptr<HitRecord>(o + kBulletHit));
  njPopMatrixEx();
}

// The attack of state 5, called once per update. It sets itself up on the first call, fires two
// mirrored sets of arms and counts kTimer, on which ch5FinalUpdate bases its own thresholds.
void ch5FinalSpirals(int32_t work, float, float f5) {
  CARRIED_ENTRY("ch5FinalSpirals", 0x8C0BFAE8, work, f5);
  const uint32_t w = static_cast<uint32_t>(work);
  carried::StackFrame frame(288);
  const uint32_t point = frame.top() - 32;
  if (guest::read8(w + kSpiralStep) == 0) {
    guest::write16(w + kSpiralTier, 0);
    ws(w + kSpiralArms, 8);
    const uint32_t r = randomNext();
    // A coin toss picks the turning direction. With 8 arms the turn per shot is 4096 / 8 = 512
    // units, carrying the sign of the start angle.
    ws(w + kSpiralAngle, (r & 1) == 0 ? -4096 : 4096);
    guest::write32(w + kSpiralTurn, divs32(guest::read32(w + kSpiralAngle), guest::read32(w + kSpiralArms)));
    wf(w + kSpiralSpeedStep, lit(0x8C0BFD74));
    wf(w + kSpiralBaseSpeed, lit(0x8C0BFD78));
    guest::write8(w + kSpiralStep, 1);
  }
  if (guest::read8(w + kSpiralStep) != 1)
    return;
  const uint16_t t = guest::read16(w + kTimer);
  // Fires on every fourth count from 0 to 1140, which makes 286 shots of 16 bullets.
  if (t <= 1140 && (t & 3) == 0) {
    int32_t a = rs(w + kSpiralAngle);
    int32_t b = neg(a);
    const int32_t step = static_cast<int32_t>(divs32(65536, guest::read32(w + kSpiralArms)));
    const int32_t arms = rs(w + kSpiralArms);
    // Within a group of four shots the tier runs from 0 to 3, each shot faster than the last by
    // twice the speed step.
    const float speed =
        2.0f * rf(w + kSpiralSpeedStep) * static_cast<float>(guest::read16(w + kSpiralTier)) + rf(w + kSpiralBaseSpeed);
    for (int32_t i = 0; i < arms; ++i) {
      vectorFromAngle(lit(0x8C0BFD7C), a, at(point));
      wf(point, rf(point) + rf(w + kPosition));
      wf(point + 4, rf(point + 4) + rf(w + kPosition + 4));
      wf(point + 8, lit(0x8C0BFD84));
      bulletSpriteFireAt10508(34, gptr<Word>(point), a, speed, f5);
      // The mirrored set runs the other way round, one turn further on: from a start of 4096 and a
      // turn of 512 its first arm is at -4608.
      const int32_t mirrored = add(b, neg(rs(w + kSpiralTurn)));
      vectorFromAngle(lit(0x8C0BFD7C), mirrored, at(point));
      wf(point, rf(point) + rf(w + kPosition));
      wf(point + 4, rf(point + 4) + rf(w + kPosition + 4));
      wf(point + 8, lit(0x8C0BFD84));
      bulletSpriteFireAt10508(17, gptr<Word>(point), mirrored, speed, f5);
      a = add(a, step);
      b = add(b, -step);
    }
    // After 16 shots the 512-unit turn has moved the arms by 8192, the gap between two arms, so
    // the pattern covers itself again.
    ws(w + kSpiralAngle, add(rs(w + kSpiralAngle), rs(w + kSpiralTurn)));
    const uint16_t tier = static_cast<uint16_t>((guest::read16(w + kSpiralTier) + 1) & 3);
    guest::write16(w + kSpiralTier, tier);
    // After each group of four the speed step shrinks, not below 0, and the base speed rises, not
    // above its top, so the tiers draw together while the whole attack gets faster.
    if (tier == 0) {
      if (rf(w + kSpiralSpeedStep) > 0.0f) {
        const float s = rf(w + kSpiralSpeedStep) - lit(0x8C0BFD8C);
        wf(w + kSpiralSpeedStep, s < 0.0f ? 0.0f : s);
      }
      const float top = lit(0x8C0BFD90);
      if (rf(w + kSpiralBaseSpeed) < top) {
        const float s = rf(w + kSpiralBaseSpeed) + lit(0x8C0BFD94);
        wf(w + kSpiralBaseSpeed, s > top ? top : s);
      }
    }
  }
  guest::write16(w + kTimer, static_cast<uint16_t>(t + 1));
}

// Creates a bullet that circles outwards from the given point and returns its work block, or 0
// when no task is free. turn is added to its angle and growth to its distance on each update.
uint32_t ch5FinalSpiralBullet(uint8_t kind, uint32_t point, Word angle, Word turn, float growth) {
  CARRIED_ENTRY("ch5FinalSpiralBullet", 0x8C0C189C, kind, point, angle, turn, growth);
  const uint32_t b = taskCreate(entry::kCh5FinalSpiralBulletUpdate, entry::kCh5FinalSpiralBulletDraw, 136, 4);
  if (b == 0)
    return carried::result(testing, 0u);
  guest::write32(b, guest::read32(point));
  guest::write32(b + 4, guest::read32(point + 4));
  wf(b + 8, 0.0f);
  wf(b + kDepth, lit(0x8C0C1984));
  wf(b + 24, 0.0f);
  wf(b + 20, 0.0f);
  wf(b + 16, 0.0f);
  wf(b + kMargin, lit(0x8C0C1988));
  guest::write32(b + kSpriteAngle, 0);
  guest::write8(b + kFrame, 0);
  guest::write8(b + kFrameCount, 0);
  // The centre is a copy of the firing point and stays put; the position is worked out afresh from
  // it on each update.
  guest::write32(b + kCentre, guest::read32(b));
  guest::write32(b + kCentre + 4, guest::read32(b + 4));
  wf(b + kDistance, lit(0x8C0C198C));
  wf(b + kGrowth, growth);
  guest::write32(b + kAngle, angle.bits);
  guest::write32(b + kTurn, turn.bits);
  guest::write32(b + kSprite, 0x1030C);
  hitInit(gptr<HitRecord>(b + kBulletHit), kind, 1, 1, gptr<HitEntry>(0x8C107B10), gptr<HitEntry>(0x8C107B10));
  return carried::result(testing, b);
}

void ch5FinalSpiralBulletUpdate(uint32_t b) {
  CARRIED_ENTRY("ch5FinalSpiralBulletUpdate", 0x8C0C172C, b);
  if (bullet_end(b, 0x8C0C1874, 0x8C0C1878, 0x8C0C187C, 0x8C0C1880))
    return;
  const float distance = rf(b + kDistance) + rf(b + kGrowth);
  wf(b + kDistance, distance);
  const int32_t angle = static_cast<int32_t>(guest::read32(b + kAngle) + guest::read32(b + kTurn));
  ws(b + kAngle, angle);
  // kMoved first holds the old position and, once the new one is known, is turned into the
  // difference. The order matters, since the position is overwritten in between.
  const float ox = rf(b), oy = rf(b + 4);
  wf(b + kMoved, ox);
  wf(b + kMoved + 4, oy);
  // Sine gives x and cosine y, so angle 0 points along positive y.
  wf(b, njSin(angle) * distance + rf(b + kCentre));
  wf(b + 4, njCos(angle) * distance + rf(b + kCentre + 4));
  wf(b + kMoved, rf(b) - rf(b + kMoved));
  wf(b + kMoved + 4, rf(b + 4) - rf(b + kMoved + 4));
  const uint8_t count = guest::read8(b + kFrameCount);
  guest::write8(b + kFrameCount, static_cast<uint8_t>(count + 1));
  // The picture changes on every second update and runs through 4 frames, a cycle of 8 updates.
  // The counter byte may wrap, as 255 to 0 keeps odd and even alternating.
  if ((count & 1) != 0)
    guest::write8(b + kFrame, static_cast<uint8_t>((guest::read8(b + kFrame) + 1) & 3));
}

void ch5FinalSpiralBulletDraw(uint32_t b) {
  CARRIED_ENTRY("ch5FinalSpiralBulletDraw", 0x8C0C15D8, b);
  const float x = rf(b), y = rf(b + 4);
  // Outside these bounds the bullet is neither drawn nor filed for hits, though its update goes on
  // and may bring it back.
  if (!(lit(0x8C0C16F4) <= x && x <= lit(0x8C0C16F8) && lit(0x8C0C16FC) <= y && y <= lit(0x8C0C1700)))
    return;
  njPushMatrixEx();
  njTranslate(at(0), x, y, rf(b + 8) - player::planeDepth());
  // Close to its centre a bullet is drawn on every other frame only, and files no hit on the
  // skipped ones. The matrix pushed above must be popped before this early return.
  if (rf(b + kDistance) < lit(0x8C0C1710) && off_beat(b)) {
    njPopMatrixEx();
    return;
  }
  const float depth = rf(b + kDepth) + (off_beat(b) ? lit(0x8C0C171C) : lit(0x8C0C1718));
  // The frame runs from 0 to 3, so the sprites used are 0x1030C to 0x1030F.
  spriteAtMatrixDepth((guest::read8(b + kBulletKind) & 1) != 0 ? 0x800000 : 0x810000,
                      0x1030C + guest::read8(b + kFrame), at(0), rs(b + kSpriteAngle), depth);
  hitFile(4, gptr<HitRecord>(b + kBulletHit));
  njPopMatrixEx();
}

} // namespace game
