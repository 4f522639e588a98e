// The craft, chapter 5's small gun ship, and the two kinds built on it: the
// ring of twelve crafts and the diver. The common update runs the kind's
// stored move routine, steps the motion, places the muzzle and serves the
// flash; the kinds differ in their creator and their move routine.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// Keeps each craft as one task block in guest memory, with shared fields at fixed offsets and the
// kind's extra bytes from offset 148, reached through the pointer at 144. ch5CraftCreate fills
// shared fields, then the kind's creator stores the move routine, which must be there before the
// first update calls it. A move routine changes position, heading and state, and its nonzero
// result ends the task. It fires from the origin left by the previous update and raises the flash
// byte, which the same update then serves and clears. With no hit points left, the update skips
// all this and runs the death branch.
constexpr uint32_t kCraftModel = 0x20001;
constexpr uint32_t kCraftPosition = 4;
constexpr uint32_t kCraftVelocity = 16;
constexpr uint32_t kCraftAngle = 28; // X, Y (heading), Z
constexpr uint32_t kCraftHeading = 32;
constexpr uint32_t kCraftHit = 40;
constexpr uint32_t kCraftHitKind = 42;
constexpr uint32_t kCraftHitPoints = 48;
constexpr uint32_t kCraftFlash = 104;
constexpr uint32_t kCraftMotionFlags = 105;
// Step of the kind's own move routine, which alone gives the values a meaning; ch5CraftCreate
// starts it at 0.
constexpr uint32_t kCraftState = 106;
constexpr uint32_t kCraftMotion = 107;
constexpr uint32_t kCraftFrame = 108;
constexpr uint32_t kCraftSpeed = 112;
// Where bullets start: the muzzle point plus a random shift, recalculated in the update after the
// move routine has run.
constexpr uint32_t kCraftOrigin = 116;
constexpr uint32_t kCraftMuzzle = 128;
constexpr uint32_t kCraftMove = 140;
constexpr uint32_t kCraftExtra = 144;
constexpr uint32_t kCraftHead = 148;

// Ring craft extra bytes.
constexpr uint32_t kRingByte57 = 0;
constexpr uint32_t kRingAngle = 4;
constexpr uint32_t kRingShots = 8;
// Added to the ring angle to give the heading, so a craft can turn on the spot without leaving its
// place on the circle.
constexpr uint32_t kRingSpin = 12;
constexpr uint32_t kRingRadius = 16;
// Serves two uses: an angle that rises by 0x100 a call in states 0 and 3, and a plain call counter
// in state 2.
constexpr uint32_t kRingPhase = 20;

// Diver extra bytes.
constexpr uint32_t kDiverCounter = 0;
constexpr uint32_t kDiverPitch = 4;
// Added to the depth on each state 2 call; the z word of the velocity plays no part in that.
constexpr uint32_t kDiverDepthSpeed = 8;

// The ring task: a count and twelve slots, each holding its craft's task.
constexpr uint32_t kRingCount = 0;
constexpr uint32_t kRingSlots = 4;
constexpr uint32_t kRingTaskSize = 52;

inline uint32_t extra(uint32_t c) { return guest::read32(c + kCraftExtra); }
// Bit 0 picks the bullet kind and the flash pattern; bit 1 picks the attribute word passed with
// model 0x20002.
inline uint8_t kind_of(uint32_t c) { return guest::read8(c + kCraftHitKind); }

// One of the two explosions of a craft that dies in its motion-1 pose.
void death_explosion(uint32_t c, float vx0, float vy0) {
  // Overwrites the craft's velocity, because the explosion takes it by address. The caller
  // therefore passes the starting values in, or the second explosion would build on the first
  // one's random part.
  wf(c + kCraftVelocity, vx0 + randomFloat() * lit(0x8C0B853C));
  wf(c + kCraftVelocity + 4, vy0 + randomFloat() * lit(0x8C0B8540));
  // The random values are drawn in separate statements because C++ leaves the evaluation order of
  // arguments open, and another order would hand the sequence out differently.
  const float s = randomFloat();
  const uint32_t r1 = randomNext();
  const uint32_t r2 = randomNext();
  effectExplosion(130, at<int32_t>(c + kCraftPosition), at<int32_t>(c + kCraftVelocity), static_cast<int32_t>(r1),
                  static_cast<int32_t>(r2 & 0x1FF) - 256, 0.0f, lit(0x8C0B8550), s * lit(0x8C0B8540) + lit(0x8C0B8548));
}
} // namespace

uint32_t ch5CraftDraw(uint32_t c, float, float, float, float) {
  CARRIED_ENTRY("ch5CraftDraw", 0x8C0B81A0, c);
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(c + kCraftPosition), rf(c + kCraftPosition + 4), rf(c + kCraftPosition + 8) - player::planeDepth());
  // A Ninja angle counts 0x10000 to the full turn, so 0x4000 lays the model a quarter turn further
  // about X than the stored angle.
  njRotateX(m, add(rs(c + kCraftAngle), 0x4000));
  njRotateY(m, rs(c + kCraftAngle + 4));
  njRotateZ(m, rs(c + kCraftAngle + 8));
  const uint32_t out = enemyModelDrawMotion(0x8000001, kCraftModel, gptr<unsigned short>(c + kCraftHit),
                                            guest::read8(c + kCraftMotion), rf(c + kCraftFrame), 0.0f, 0.0f, 0.0f);
  // The low byte of the result stays in the block's first byte. Below, the hit record is filed
  // only when it is 0, and ch5DiverMove ends a diver in state 2 when it is not.
  guest::write8(c, static_cast<uint8_t>(out));
  modelDraw((kind_of(c) & 2) != 0 ? 0x10000 : 0, 0x20002);
  if (guest::read8(c) == 0)
    hitFile(3, gptr<HitRecord>(c + kCraftHit));
  njPopMatrixEx();
  return carried::result(testing, out);
}

void ch5CraftUpdate(uint32_t c, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch5CraftUpdate", 0x8C0B8284, c, w1, w2, w3, f0, f1, f2, f3);
  carried::StackFrame frame(304);
  const uint32_t offset = frame.top() - 16;
  const uint32_t pair = frame.top() - 24;
  hpGaugeSet(static_cast<int>(c + kCraftHit));
  if (guest::read16(c + kCraftHitPoints) != 0) {
    // The move comes first, so the motion step, muzzle and flash below use this call's position,
    // frame and heading. A nonzero result ends the task at once, without explosion or sound.
    if (carried::call8(guest::read32(c + kCraftMove), c, w1, w2, w3, f0, f1, f2, f3) != 0) {
      taskEnd(c);
      return;
    }
    modelMotionStep(rf(c + kCraftSpeed), guest::read8(c + kCraftMotionFlags), kCraftModel,
                    guest::read8(c + kCraftMotion), at(c + kCraftFrame));
    const gptr<float> m(0);
    njPushMatrixEx();
    // Depth is given as 0 instead of the craft's own, so the muzzle and origin do not follow a
    // craft that is moving in depth.
    njTranslate(m, rf(c + kCraftPosition), rf(c + kCraftPosition + 4), 0.0f);
    njRotateZ(m, rs(c + kCraftHeading));
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(offset + i, guest::read32(0x8C0EACF0 + i));
    njCalcPointEx(at(offset), at(c + kCraftMuzzle));
    // The muzzle is already stored, so this random shift along the turned x axis moves only the
    // bullets' origin and the flash stays on the muzzle.
    njTranslate(m, randomFloat(), 0.0f, 0.0f);
    njCalcPointEx(at(offset), at(c + kCraftOrigin));
    njPopMatrixEx();
    if (guest::read8(c + kCraftFlash) != 0) {
      guest::write32(pair, guest::read32(0x8C0EACFC));
      guest::write32(pair + 4, guest::read32(0x8C0EAD00));
      const uint32_t pattern = (kind_of(c) & 1) == 0 ? 0x1840000 : 0x1870000;
      effectFlash(0, pattern, static_cast<int32_t>(c), at<uint32_t>(c + kCraftMuzzle), at<uint32_t>(pair),
                  guest::read32(c + kCraftHeading));
      // Clearing the byte makes the flash last for one request; the move routine sets it again
      // with its next shot.
      guest::write8(c + kCraftFlash, 0);
    }
    return;
  }
  wf(c + kCraftVelocity + 4, rf(c + kCraftVelocity + 4) - lit(0x8C0B852C));
  enemyDestroyed(194, static_cast<int>(c + kCraftHit), at(c + kCraftPosition), at<int>(c + kCraftVelocity), 7, 2.0f,
                 f1);
  // A ring craft is in motion 1 from its creation on. A diver is in it only from its first shot
  // until its counter reaches 60.
  if (guest::read8(c + kCraftMotion) == 1) {
    const float vx0 = rf(c + kCraftVelocity), vy0 = rf(c + kCraftVelocity + 4);
    wf(c + kCraftPosition, rf(c + kCraftPosition) - lit(0x8C0B8534));
    death_explosion(c, vx0, vy0);
    // This shift starts from the already lowered x, not from the craft's original place. The sound
    // below also plays at the position that results.
    wf(c + kCraftPosition, rf(c + kCraftPosition) + lit(0x8C0B8554));
    death_explosion(c, vx0, vy0);
  }
  soundEffect(c + kCraftPosition, 12);
  taskEnd(c);
}

uint32_t ch5CraftCreate(uint32_t parameters, int32_t extra_bytes) {
  CARRIED_ENTRY("ch5CraftCreate", 0x8C0B8584, parameters, extra_bytes);
  // The kind's bytes are allocated behind the 148 shared ones, so extra_bytes must cover the
  // highest extra offset the kind uses. A failed creation gives 0, which the kinds' creators pass
  // on.
  const uint32_t c = taskCreate(entry::kCh5CraftUpdate, entry::kCh5CraftDraw, 148 + extra_bytes, 3);
  if (c == 0)
    return carried::result(testing, 0u);
  enemyInit(gptr<unsigned char>(c), gptr<Word>(parameters), 10, gptr<HitEntry>(0x8C0EAD04), gptr<HitEntry>(0x8C0EAD0C));
  guest::write8(c + kCraftState, 0);
  guest::write8(c + kCraftFlash, 0);
  wf(c + kCraftFrame, 0.0f);
  guest::write8(c + kCraftMotion, 0);
  guest::write8(c + kCraftMotionFlags, 1);
  wf(c + kCraftSpeed, 1.0f);
  guest::write32(c + kCraftExtra, c + kCraftHead);
  return carried::result(testing, c);
}

// Puts the craft on a circle around x 0, y 0, measured from the y axis: angle 0 gives (0, radius)
// and 0x4000 gives (radius, 0). Depth is left alone, and angle and radius must be set beforehand.
void ch5RingCraftPlace(uint32_t c) {
  CARRIED_ENTRY("ch5RingCraftPlace", 0x8C0B8610, c);
  const uint32_t x = extra(c);
  const int32_t angle = rs(x + kRingAngle);
  wf(c + kCraftPosition, njSin(angle) * rf(x + kRingRadius));
  wf(c + kCraftPosition + 4, njCos(angle) * rf(x + kRingRadius));
}

uint32_t ch5RingCraftMove(uint32_t c, float, float f1) {
  CARRIED_ENTRY("ch5RingCraftMove", 0x8C0B8654, c, f1);
  const uint32_t x = extra(c);
  const uint8_t state = guest::read8(c + kCraftState);
  switch (state) {
  case 0: {
    // The approach takes 64 calls, from phase 0 to 0x4000. The sine rises from 0 to 1 meanwhile,
    // so the depth shrinks smoothly to 0.
    const int32_t phase = add(rs(x + kRingPhase), 0x100);
    ws(x + kRingPhase, phase);
    if (phase == 0x2000)
      guest::write8(c + kCraftMotionFlags, 2);
    // True for the 16 phases 0x3100 to 0x4000, which add 16 * 0x400 = 0x4000 and bring the spin
    // from its initial 0x4000 to 0x8000.
    if (phase > 0x3000)
      ws(x + kRingSpin, add(rs(x + kRingSpin), 0x400));
    if (phase > 0x3FFF) {
      wf(c + kCraftPosition + 8, 0.0f);
      guest::write8(c + kCraftState, 1);
    } else {
      wf(c + kCraftPosition + 8, (1.0f - njSin(phase)) * lit(0x8C0B8824));
    }
    break;
  }
  case 1:
    if (rs(x + kRingSpin) >= 0x8000) {
      guest::write8(c + kCraftMotionFlags, 0);
      ws(x + kRingPhase, 0);
      guest::write8(c + kCraftState, 2);
    } else {
      ws(x + kRingSpin, add(rs(x + kRingSpin), 0x400));
    }
    break;
  case 2: {
    const int32_t phase = rs(x + kRingPhase);
    ws(x + kRingPhase, phase + 1);
    // The value before the increment is compared, so state 2 lasts 121 calls, with phases 0 to
    // 120.
    if (phase == 120) {
      ws(x + kRingPhase, 0);
      guest::write8(c + kCraftState, 3);
    }
    break;
  }
  case 3: {
    const int32_t phase = add(rs(x + kRingPhase), 0x100);
    ws(x + kRingPhase, phase);
    // True for phases 0x100 to 0xF00, so 15 calls turn the spin back by 0x3C00, from 0x8000 to
    // 0x4400.
    if (phase <= 0xFFF)
      ws(x + kRingSpin, add(rs(x + kRingSpin), -0x400));
    // Reached on the 64th call of this state; the update then ends the task.
    if (phase >= 0x4000)
      return carried::result(testing, 1u);
    wf(x + kRingRadius, njSin(phase) * lit(0x8C0B8828) + lit(0x8C0B882C));
    break;
  }
  default:
    break;
  }
  const float ox = rf(c + kCraftPosition), oy = rf(c + kCraftPosition + 4);
  // The velocity fields hold the old position until the new one is known, then become the distance
  // moved in this call. The circle does not need them, but the death branch passes them to the
  // explosions.
  wf(c + kCraftVelocity, ox);
  wf(c + kCraftVelocity + 4, oy);
  // At 0x200 a call, a full circle takes 128 calls.
  guest::write32(x + kRingAngle, guest::read32(x + kRingAngle) + 0x200);
  ch5RingCraftPlace(c);
  guest::write32(c + kCraftHeading, 0u - (guest::read32(x + kRingAngle) + guest::read32(x + kRingSpin)));
  wf(c + kCraftVelocity, rf(c + kCraftPosition) - rf(c + kCraftVelocity));
  wf(c + kCraftVelocity + 4, rf(c + kCraftPosition + 4) - rf(c + kCraftVelocity + 4));
  // Reads the stored state again, not the local copy, so the call that enters state 2 already
  // fires and the call that leaves it does not. That makes 121 counted calls, 0 to 120, and 25
  // shots, one for every fifth.
  if (guest::read8(c + kCraftState) == 2) {
    const uint16_t shots = guest::read16(x + kRingShots);
    guest::write16(x + kRingShots, static_cast<uint16_t>(shots + 1));
    if (mods32(shots, 5) == 0) {
      bulletSpriteFireAt10508(bullet_kind(kind_of(c)), gptr<Word>(c + kCraftOrigin), rs(c + kCraftHeading),
                              lit(0x8C0B8838), f1);
      wf(c + kCraftFrame, 0.0f);
      guest::write8(c + kCraftFlash, 1);
    }
  }
  return carried::result(testing, 0u);
}

uint32_t ch5RingCraft(uint32_t parameters, uint32_t angle) {
  CARRIED_ENTRY("ch5RingCraft", 0x8C0B8840, parameters, angle);
  const uint32_t c = ch5CraftCreate(parameters, 24);
  if (c == 0)
    return carried::result(testing, 0u);
  guest::write32(c + kCraftMove, entry::kCh5RingCraftMove);
  for (uint32_t i = 0; i < 12; i += 4)
    wf(c + kCraftVelocity + i, 0.0f);
  const uint32_t x = extra(c);
  guest::write16(x + kRingShots, 0);
  guest::write32(x + kRingAngle, angle);
  ws(x + kRingSpin, 0x4000);
  ws(x + kRingPhase, 0);
  guest::write8(x + kRingByte57, guest::read8(parameters + 57));
  wf(x + kRingRadius, lit(0x8C0B88D8));
  // Needs the angle and radius stored above; it gives the craft its place on the circle before the
  // first move.
  ch5RingCraftPlace(c);
  guest::write8(c + kCraftMotion, 1);
  // Replaces the creator's motion 0 at frame 0: motion 1 starts at its frame count with flags 0,
  // and state 0 of the move changes the flags to 2 halfway through the approach.
  wf(c + kCraftFrame, modelMotionFrames(kCraftModel, 1));
  guest::write8(c + kCraftMotionFlags, 0);
  return carried::result(testing, c);
}

void ch5CraftRingUpdate(uint32_t r) {
  CARRIED_ENTRY("ch5CraftRingUpdate", 0x8C0B88E0, r);
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t slot = r + kRingSlots + 4 * i;
    // An empty slot is skipped, so a craft that has gone lowers the count once and not again on
    // later calls.
    if (guest::read32(slot) == 0)
      continue;
    // A craft whose block now serves another task has gone as surely as one
    // that is counting down.
    if (core::taskHeld(slot) == 0) {
      guest::write8(r + kRingCount, static_cast<uint8_t>(guest::read8(r + kRingCount) - 1));
      core::taskHold(slot, 0);
    }
  }
  if (guest::read8(r + kRingCount) == 0)
    taskEnd(r);
}

uint32_t ch5CraftRing(uint32_t parameters) {
  CARRIED_ENTRY("ch5CraftRing", 0x8C0B8938, parameters);
  const uint32_t r = taskCreate(entry::kCh5CraftRingUpdate, 0, kRingTaskSize, 3);
  if (r == 0)
    return carried::result(testing, 0u);
  for (uint32_t i = 0; i < 12; ++i)
    core::taskHold(r + kRingSlots + 4 * i, ch5RingCraft(parameters, i * 5461));
  guest::write8(r + kRingCount, 12);
  return carried::result(testing, r);
}

uint32_t ch5DiverMove(uint32_t c) {
  CARRIED_ENTRY("ch5DiverMove", 0x8C0B89A8, c);
  carried::StackFrame frame(280);
  const uint32_t v = frame.top() - 12;
  const uint32_t x = extra(c);
  const uint8_t state = guest::read8(c + kCraftState);
  if (state == 0 || state == 1) {
    if (state == 0) {
      // The call with count 30 still adds to the y velocity below, which makes 31 additions, for
      // counts 0 to 30.
      if (guest::read16(x + kDiverCounter) == 30)
        guest::write8(c + kCraftState, 1);
      wf(c + kCraftVelocity + 4, rf(c + kCraftVelocity + 4) + lit(0x8C0B8B30));
    }
    const uint16_t count = guest::read16(x + kDiverCounter);
    // Count 0 is also a multiple of 4, so the first test holds fire until 4. Shots then fall on 4,
    // 8 and so on up to 60, 15 in total.
    if (count >= 4 && mods32(count, 4) == 0) {
      wf(v, rf(c + kCraftVelocity));
      wf(v + 4, rf(c + kCraftVelocity + 4) * lit(0x8C0B8B38) - lit(0x8C0B8B3C) + randomFloat() * lit(0x8C0B8B40));
      wf(v + 8, rf(c + kCraftVelocity + 8));
      bulletSpriteCreate10508(bullet_kind(kind_of(c)), gptr<Word>(c + kCraftOrigin), gptr<Word>(v),
                              Word(guest::read32(c + kCraftHeading)));
      guest::write8(c + kCraftFlash, 1);
      guest::write8(c + kCraftMotion, 1);
      guest::write32(c + kCraftFrame, 0);
    }
    guest::write16(x + kDiverCounter, static_cast<uint16_t>(count + 1));
    if (count == 60) {
      guest::write8(c + kCraftMotion, 0);
      wf(c + kCraftFrame, 0.0f);
      // Clears bytes 4 to 11, the pitch step and depth speed. ch5Diver sets only the counter, and
      // state 2 builds on both values from its first call.
      for (uint32_t i = 4; i < 12; i += 2)
        guest::write16(x + i, 0);
      guest::write8(c + kCraftState, static_cast<uint8_t>(guest::read8(c + kCraftState) + 1));
    }
  } else if (state == 2) {
    if (guest::read8(c) != 0)
      return carried::result(testing, 1u);
    // Grows 0x80 a call and stops at 0x300 after six calls, so the turn starts gently.
    if (rs(x + kDiverPitch) <= 0x2FF)
      ws(x + kDiverPitch, add(rs(x + kDiverPitch), 0x80));
    if (rf(x + kDiverDepthSpeed) < lit(0x8C0B8B48))
      wf(x + kDiverDepthSpeed, rf(x + kDiverDepthSpeed) + lit(0x8C0B8B4C));
    // The test comes before the subtraction, so an angle that starts above the limit comes to rest
    // between -0x7800 and -0x7AFF.
    if (rs(c + kCraftAngle) >= -0x77FF)
      ws(c + kCraftAngle, add(rs(c + kCraftAngle), neg(rs(x + kDiverPitch))));
    wf(c + kCraftPosition + 8, rf(c + kCraftPosition + 8) + rf(x + kDiverDepthSpeed));
    wf(c + kCraftVelocity + 4, rf(c + kCraftVelocity + 4) + lit(0x8C0B8B4C));
  }
  // Runs in any state, after the velocity change, so a new speed counts in the same call. Depth is
  // moved only in state 2 above.
  wf(c + kCraftPosition, rf(c + kCraftPosition) + rf(c + kCraftVelocity));
  wf(c + kCraftPosition + 4, rf(c + kCraftPosition + 4) + rf(c + kCraftVelocity + 4));
  return carried::result(testing, 0u);
}

uint32_t ch5Diver(uint32_t parameters) {
  CARRIED_ENTRY("ch5Diver", 0x8C0B8B50, parameters);
  const uint32_t c = ch5CraftCreate(parameters, 148);
  if (c == 0)
    return carried::result(testing, 0u);
  guest::write32(c + kCraftMove, entry::kCh5DiverMove);
  // Copies the starting x and y velocity as raw words, which keeps the float bits unchanged.
  guest::write32(c + kCraftVelocity, guest::read32(parameters + 24));
  guest::write32(c + kCraftVelocity + 4, guest::read32(parameters + 28));
  wf(c + kCraftVelocity + 8, 0.0f);
  guest::write16(extra(c) + kDiverCounter, 0);
  return carried::result(testing, c);
}

} // namespace game
