// Enemy lasers: a task that charges, fires and ends while following its
// emitter through the addresses of the owner's position and angle, and the
// stream of fronts that carry the beam's collision and length.
#include <cmath>

#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"

namespace game {

using namespace bullets;

namespace {

using Word = raw_word<unsigned int, float>;

constexpr uint32_t kFrontShapes = 0x8C0D14C8;
constexpr uint8_t kCharging = 0, kFiring = 1, kEnding = 2;

// The laser stores the address of the angle, not the angle, so each call sees the emitter's
// present direction. That address belongs to the owner, so callers first make sure that the owner
// or the laser is not ending.
int32_t angle_of(uint32_t L) { return static_cast<int32_t>(guest::read32(guest::read32(L + kLaserAngleRef))); }
// Odd kinds use colour 0 and even kinds use colour 4.
uint32_t colour_index(uint32_t L) { return (guest::read8(L + kLaserKind) & 1u) != 0 ? 0u : 4u; }

// The beam point at distance d of the laser's emitter, into `out`, through
// the vector (0, d, 0) at `vector`.
void beam_point(uint32_t L, float d, uint32_t vector, uint32_t out) {
  // With angle 0 the beam runs along positive y. Nothing resets the matrix here, so the result is
  // relative to the matrix current at the call.
  njPushMatrixEx();
  njTranslateEx(gptr<float>(guest::read32(L + kLaserOriginRef)));
  njRotateZ(gptr<float>(0), angle_of(L));
  put3(vector, 0.0f, d, 0.0f);
  njCalcPointEx(gptr<float>(vector), gptr<float>(out));
  njPopMatrixEx();
}

// Squared distance in the plane from the ship to the beam point at L, in the
// frame the caller set up (the ship at the origin).
float ship_distance(float L, uint32_t vector, uint32_t out) {
  // Here L is a length along the beam, not a laser's address. The result stays squared to avoid a
  // root, so limits compared with it must be squared too.
  put3(vector, 0.0f, L, 0.0f);
  njCalcPointEx(gptr<float>(vector), gptr<float>(out));
  const float x = guest::read_float(out), y = guest::read_float(out + 4);
  return x * x + y * y;
}

} // namespace

// Starts one front at the emitter, at distance 0 and step 0. It keeps the laser's address, through
// which it later reports length and blocking.
void laserFrontCreate(int laser, unsigned char kind, float speed) {
  CARRIED_ENTRY("laserFrontCreate", 0x8C07E708, laser, kind, speed);
  const uint32_t L = static_cast<uint32_t>(laser);
  const uint32_t F = taskCreate(entry::kLaserFrontUpdate, entry::kLaserFrontDraw, kFrontSize, 4);
  if (F == 0)
    return;
  guest::write32(F + kFrontLaser, L);
  const uint32_t origin = guest::read32(L + kLaserOriginRef);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(F + kFrontPosition + i, guest::read32(origin + i));
  guest::write_float(F + kFrontDistance, 0.0f);
  guest::write_float(F + kFrontSpeed, speed);
  guest::write8(F + kFrontStep, 0);
  hitInit(gptr<HitRecord>(F + kFrontHit), kind, 1, 1, gptr<HitEntry>(kFrontShapes), gptr<HitEntry>(kFrontShapes));
}

// Carries one sample of the beam outward. In order, it ends when out of bounds or orphaned,
// reports absorption, tests scenery, and otherwise extends the laser's length and advances. The
// tests apply to the position filed in the last draw; the new position is tested next time.
void laserFrontUpdate(gptr<unsigned char> front) {
  CARRIED_ENTRY("laserFrontUpdate", 0x8C07E490, front);
  const uint32_t F = front.addr;
  carried::StackFrame frame(312);
  const uint32_t Q = frame.top() - 16, W = frame.top() - 32, V = frame.top() - 48, D = frame.top() - 64;
  const uint32_t L = guest::read32(F + kFrontLaser);
  const float x = guest::read_float(F + kFrontPosition), y = guest::read_float(F + kFrontPosition + 4);
  // The laser's ending is checked before its fields are used, because the branches below both read
  // and write them.
  if (x < lit(0x8C07E6CC) || x > lit(0x8C07E6D0) || y < lit(0x8C07E6D4) || y > lit(0x8C07E6D8) || task_ending(L)) {
    taskEnd(F);
    return;
  }
  const float distance = guest::read_float(F + kFrontDistance), speed = guest::read_float(F + kFrontSpeed);
  // No points left means that a player absorbed the front. The player is credited and pushed along
  // the beam, and the laser is cut to this front's distance.
  if (guest::read16(F + kFrontHit + enemies::kHitPoints) == 0) {
    const uint32_t p = (guest::read8(F + kFrontHit + enemies::kHitBits) >> 3) & 1u;
    playerAbsorb(static_cast<int32_t>(p), 1);
    vectorFromAngle(speed * lit(0x8C07E6E4), angle_of(L), gptr<float>(V));
    playerPushSet(static_cast<unsigned char>(p), guest::read_float(V), guest::read_float(V + 4));
    guest::write8(L + kLaserAbsorbPlayer, static_cast<uint8_t>(p));
    guest::write8(L + kLaserBlockStep, guest::read8(F + kFrontStep));
    guest::write_float(L + kLaserLength, distance);
    taskEnd(F);
    return;
  }
  const float z = guest::read_float(F + kFrontPosition + 8);
  put3(Q, x, y, z);
  bool stopped = sceneryHit(gptr<float>(Q));
  // Three points are tested: the centre, then one to each side, a laser width away at a quarter
  // turn (0x4000) from the beam. The first hit decides, and Q is refilled before each test.
  if (!stopped) {
    vectorFromAngle(guest::read_float(L + kLaserWidth), angle_of(L) + 0x4000, gptr<float>(W));
    const float wx = guest::read_float(W), wy = guest::read_float(W + 4);
    put3(Q, x + wx, y + wy, z);
    stopped = sceneryHit(gptr<float>(Q));
    if (!stopped) {
      put3(Q, x - wx, y - wy, z);
      stopped = sceneryHit(gptr<float>(Q));
    }
  }
  if (stopped) {
    // The top bit marks scenery and also keeps the value nonzero for a front stopped at step 0,
    // since 0 means not blocked.
    guest::write8(L + kLaserBlockStep, static_cast<uint8_t>(guest::read8(F + kFrontStep) | 0x80));
    // The length goes back to the previous, still clear sample: a front stopped at 12.0 with speed
    // 2.0 leaves a beam of 10.0.
    guest::write_float(L + kLaserLength, distance - speed);
    taskEnd(F);
    return;
  }
  // Several fronts report in each frame, so the length only grows here and ends up at the farthest
  // one that reports.
  if (guest::read_float(L + kLaserLength) < distance)
    guest::write_float(L + kLaserLength, distance);
  const float next = distance + speed;
  guest::write_float(F + kFrontDistance, next);
  guest::write8(F + kFrontStep, static_cast<uint8_t>(guest::read8(F + kFrontStep) + 1));
  // The position is rebuilt from the emitter's present origin and angle rather than moved along an
  // old direction, so the whole beam swings with its emitter.
  beam_point(L, next, D, F + kFrontPosition);
}

void laserFrontDraw(gptr<unsigned char> front) {
  CARRIED_ENTRY("laserFrontDraw", 0x8C07E404, front);
  const uint32_t F = front.addr;
  const uint32_t L = guest::read32(F + kFrontLaser);
  const uint8_t stop = guest::read8(L + kLaserBlockStep);
  // Fronts beyond the blocking step are removed, which cuts off the part of the beam behind the
  // obstacle. With 0x85 stored, step 6 and above end while step 5 stays.
  if (stop != 0 && (stop & 0x7Fu) < guest::read8(F + kFrontStep)) {
    taskEnd(F);
    return;
  }
  // Collision is filed only at full intensity. An ending laser loses intensity from its first
  // frame, so it stops hitting while it is still visible.
  if (guest::read8(L + kLaserIntensity) != 255)
    return;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), guest::read_float(F + kFrontPosition), guest::read_float(F + kFrontPosition + 4),
              guest::read_float(F + kFrontPosition + 8) - player::planeDepth());
  hitFile(4, gptr<HitRecord>(F + kFrontHit));
  njPopMatrixEx();
}

// The search walks back in steps of 2.0 and closes in with steps that shrink
// by a literal factor. Each loop is bounded: the walk stops where a step no
// longer moves the length back (a huge length, not a number), every loop after
// a fixed number of steps (a position that is not a number, literals that
// never shrink the step); the length reached is the result.
float laserLengthToShip(unsigned int player, int angle, gptr<float> origin, float length) {
  CARRIED_ENTRY("laserLengthToShip", 0x8C07E794, player, angle, origin, length);
  constexpr int kWalkLimit = 1 << 14, kRoundLimit = 64;
  carried::StackFrame frame(288);
  const uint32_t vector = frame.top() - 16, out = frame.top() - 32;
  const uint32_t ship = player::record(player & 0xFFu) + player::kPosition;
  njPushMatrixEx();
  // The matrix starts from identity and is moved by emitter minus ship, which puts the ship at the
  // origin. The length of a transformed point is then its distance from the ship; depth is left
  // out.
  njUnitMatrix(gptr<float>(0));
  njTranslate(gptr<float>(0), guest::read_float(origin.addr) - guest::read_float(ship),
              guest::read_float(origin.addr + 4) - guest::read_float(ship + 4), 0.0f);
  njRotateZ(gptr<float>(0), angle);
  const float R = lit(0x8C07E8B8);
  float L = length;
  float prev = ship_distance(L, vector, out), cur;
  for (int i = 0;; ++i) {
    const float back = L - 2.0f;
    const bool still = !(back < L); // a huge length, or not a number
    L = back;
    cur = ship_distance(L, vector, out);
    // The walk goes on until the point is outside the limit and moving away, which means that it
    // has passed the ship on the emitter's side. If R were 1, with the ship 10 along the beam and
    // a start of 15, the squared distances run 25, 9, 1, 1, 9 and the walk stops at 7.
    if ((cur > R && cur > prev) || still || i == kWalkLimit)
      break;
    prev = cur;
  }
  float step = 1.0f;
  for (int round = 0; round < kRoundLimit; ++round) {
    // Steps toward the ship while the point stays outside the limit and keeps getting closer. A
    // start short of the ship ends the walk after one step, and this loop then covers the gap.
    for (int i = 0; i < kWalkLimit; ++i) {
      prev = cur;
      L += step;
      cur = ship_distance(L, vector, out);
      if (!(cur > R && cur < prev))
        break;
    }
    // The step that failed the test is undone and its distance restored, so each round starts from
    // the last point still outside. In the example above the first round tries 8 and 9 and returns
    // to 8; smaller steps then approach 9 from below.
    L -= step;
    step *= lit(0x8C07E8BC);
    cur = prev;
    if (!(std::fabs(step) >= lit(0x8C07E8C0)))
      break;
  }
  njPopMatrixEx();
  return carried::result(testing, L);
}

// Passes the bits through unchanged as the float result; the integer result is marked as unknown.
bridge::BothRegisters floatSame(raw_word<unsigned int, float> value) {
  CARRIED_ENTRY("floatSame", 0x8C07E8C8, value);
  if (testing == 1)
    diff::note_result(value.bits, true);
  return {cpu_unknown_word("floatSame"), value.bits};
}

// Origin, angle and stop are addresses that are read again on each update, not values copied here.
// They have to stay valid for as long as the owner task lives.
void enemyLaserCreate(float width, unsigned char mode, unsigned char kind, raw_word<unsigned int, float> owner,
                      raw_word<unsigned int, float> origin, raw_word<unsigned int, float> angle,
                      raw_word<unsigned int, float> stop, unsigned char charge_time) {
  CARRIED_ENTRY("enemyLaserCreate", 0x8C07F454, width, mode, kind, owner, origin, angle, stop, charge_time);
  const uint32_t L = taskCreate(entry::kEnemyLaserUpdate, entry::kEnemyLaserDraw, kLaserSize, 4);
  if (L == 0)
    return;
  guest::write8(L + kLaserMode, mode);
  guest::write8(L + kLaserKind, kind);
  guest::write8(L + kLaserPhase, kCharging);
  guest::write8(L + kLaserChargeTime, charge_time);
  guest::write8(L + kLaserWarnFade, 0);
  guest::write32(L + kLaserStopFlag, stop.bits);
  guest::write8(L + kLaserFired, 0);
  guest::write32(L + kLaserOwnerTask, owner.bits);
  guest::write32(L + kLaserOriginRef, origin.bits);
  guest::write32(L + kLaserAngleRef, angle.bits);
  guest::write_float(L + kLaserTexScroll, 0.0f);
  guest::write16(L + kLaserFrameCount, 0);
  guest::write_float(L + kLaserBeamScale, 0.0f);
  guest::write8(L + kLaserIntensity, 0);
  guest::write_float(L + kLaserChargeSize, 0.0f);
  guest::write8(L + kLaserHitFrames, 0);
  guest::write8(L + kLaserBlockLinger, 0);
  guest::write8(L + kLaserEndState, 0);
  // 255 stands for no player, since fronts write 0 or 1 here when absorbed.
  guest::write8(L + kLaserAbsorbPlayer, 255);
  guest::write_float(L + kLaserLength, 0.0f);
  guest::write8(L + kLaserBlockStep, 0);
  guest::write_float(L + kLaserWidth, width);
  const float edge = width * lit(0x8C07F5CC);
  // The vertices form pairs that share an x and run from y 0 to y 1. The first four span from edge
  // to the centre line, the last four from the full width to the centre line; vertex 5 is (width,
  // 1, 0).
  const float xs[8] = {edge, edge, 0.0f, 0.0f, width, width, 0.0f, 0.0f};
  for (uint32_t i = 0; i < 8; ++i)
    put3(L + kLaserVertices + kLaserVertexSize * i, xs[i], (i & 1u) != 0 ? 1.0f : 0.0f, 0.0f);
}

void enemyLaserFire(unsigned char kind, raw_word<unsigned int, float> owner, raw_word<unsigned int, float> origin,
                    raw_word<unsigned int, float> angle, raw_word<unsigned int, float> stop) {
  CARRIED_ENTRY("enemyLaserFire", 0x8C07F5D0, kind, owner, origin, angle, stop);
  // Full width with a charge time of 60; the thin form differs only in width. Mode 0 leaves the
  // shock ring on when the beam fires.
  enemyLaserCreate(1.0f, 0, kind, owner, origin, angle, stop, 60);
}

void enemyLaserFireThin(unsigned char kind, raw_word<unsigned int, float> owner, raw_word<unsigned int, float> origin,
                        raw_word<unsigned int, float> angle, raw_word<unsigned int, float> stop) {
  CARRIED_ENTRY("enemyLaserFireThin", 0x8C07F5F8, kind, owner, origin, angle, stop);
  enemyLaserCreate(lit(0x8C07F61C), 0, kind, owner, origin, angle, stop, 60);
}

void enemyLaserUpdate(gptr<unsigned char> laser, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("enemyLaserUpdate", 0x8C07F054, laser, f4, f5, f6, f7);
  const uint32_t L = laser.addr;
  carried::StackFrame frame(296);
  const uint32_t P = frame.top() - 16, pair = frame.top() - 24;
  // This comes first because the stop flag, origin and angle read below live at addresses supplied
  // for the owner.
  if (task_ending(guest::read32(L + kLaserOwnerTask))) {
    taskEnd(L);
    return;
  }
  // The value 0x80 forces the ending phase from whichever phase the laser is in, even before it
  // has fired.
  if (guest::read8(guest::read32(L + kLaserStopFlag)) == 0x80)
    guest::write8(L + kLaserPhase, kEnding);
  const uint8_t end_state = guest::read8(L + kLaserEndState);
  const uint32_t colour = colour_index(L);
  // Sparks appear on odd frames at full intensity. They use the length gathered by the fronts
  // since the last update, so this block has to run before the length is cleared below.
  if (end_state != 0 && guest::read8(L + kLaserIntensity) == 255 && (guest::read32(core::kPlayFrameCount) & 1u) != 0) {
    const int32_t beam = angle_of(L);
    vectorFromAngle(guest::read_float(L + kLaserLength), beam, gptr<float>(P));
    const uint32_t origin = guest::read32(L + kLaserOriginRef);
    guest::write_float(P, guest::read_float(P) + guest::read_float(origin));
    guest::write_float(P + 4, guest::read_float(P + 4) + guest::read_float(origin + 4));
    // Particles normally head back toward the emitter, half a turn from the beam. End state 2
    // sends them onward along the beam instead.
    int32_t A = beam + 0x8000;
    if (end_state == 2) {
      A = beam;
      const uint8_t hits = guest::read8(L + kLaserHitFrames);
      if ((hits & 0x0F) == 0) {
        guest::write_float(pair, hits >= 128 ? 2.0f : lit(0x8C07F154));
        guest::write_float(pair + 4, lit(0x8C07F158));
        effectFollow(colour, gptr<int>(0), gptr<Word>(P), gptr<Word>(pair), static_cast<uint32_t>(A), 0.0f);
      }
    }
    effectParticles(colour, gptr<float>(P), A, 0x7FFF, 1, lit(0x8C07F1E4), lit(0x8C07F1E0), lit(0x8C07F1DC),
                    lit(0x8C07F1D4));
  }
  // Steps of 3 from 0 meet 255 exactly after 85 updates, and the fade then stays there. A step
  // that does not divide 255 would miss the test and wrap.
  if (const uint8_t fade = guest::read8(L + kLaserWarnFade); fade != 255)
    guest::write8(L + kLaserWarnFade, static_cast<uint8_t>(fade + 3));
  const float scale = guest::read_float(L + kLaserBeamScale);
  switch (guest::read8(L + kLaserPhase)) {
  case kEnding: {
    if (scale > 0.0f)
      guest::write_float(L + kLaserBeamScale, scale - lit(0x8C07F3B0));
    const uint8_t intensity = guest::read8(L + kLaserIntensity);
    // From full intensity the value drops by 8 thirty times to 15, and the next update ends the
    // laser. One stopped early in its charge has less to lose and ends sooner.
    if (intensity < 17) {
      taskEnd(L);
      return;
    }
    guest::write8(L + kLaserIntensity, static_cast<uint8_t>(intensity - 8));
    break;
  }
  case kFiring:
    // The beam starts at the wider scale set on firing and narrows by a fixed amount per frame
    // until it is no longer above its floor.
    if (scale > lit(0x8C07F384))
      guest::write_float(L + kLaserBeamScale, scale - lit(0x8C07F388));
    break;
  case kCharging: {
    const uint16_t count = guest::read16(L + kLaserFrameCount);
    const uint8_t flags = static_cast<uint8_t>((guest::read8(L + kLaserKind) & 2u) | 1u);
    if (count != 0) {
      // Both angles fall within a quarter turn of straight ahead, from -0x4000 to 0x3FFF; the
      // unsigned subtraction wraps to the same bits as the negative value. The two particles
      // created below share them.
      const uint32_t a1 = (randomNext() & 0x7FFFu) - 0x4000u;
      const uint32_t a2 = (randomNext() & 0x7FFFu) - 0x4000u;
      const float size = guest::read_float(L + kLaserChargeSize);
      for (int i = 0; i < 2; ++i)
        chargeParticleCreate(flags, L, L + kLaserFired, L + kLaserBeamMatrix, a1, a2, size * lit(0x8C07F314),
                             lit(0x8C07F310), lit(0x8C07F310));
      // Once the count passes 30, a third particle joins the pair, with both angles at 0 and its
      // own size factor.
      if (count > 30)
        chargeParticleCreate(flags, L, L + kLaserFired, L + kLaserBeamMatrix, 0, 0, size * lit(0x8C07F31C),
                             lit(0x8C07F310), lit(0x8C07F310));
    }
    guest::write_float(L + kLaserChargeSize, guest::read_float(L + kLaserChargeSize) + lit(0x8C07F320));
    // Multiples of 4 cannot equal 255, so the tests for full intensity stay off during the charge.
    // With a charge time of 60 this line runs 62 times and reaches 248, just short of wrapping the
    // byte.
    guest::write8(L + kLaserIntensity, static_cast<uint8_t>(guest::read8(L + kLaserIntensity) + 4));
    // The count is 0 on the first update, so a charge time of 60 fires on the 62nd, when the count
    // is 61.
    if (guest::read8(L + kLaserChargeTime) < count) {
      if ((guest::read8(L + kLaserMode) & 1u) == 0)
        shockRingFire(colour, static_cast<int32_t>(guest::read32(L + kLaserOriginRef)), gptr<uint32_t>(0), 0x1F, 1.0f,
                      1.0f, lit(0x8C07F360), 0.0f);
      // Firing resets the charge and jumps to full intensity, which lets fronts file their
      // collision. The phase change also makes the code below release the first front in this same
      // update.
      guest::write_float(L + kLaserChargeSize, 0.0f);
      guest::write_float(L + kLaserBeamScale, lit(0x8C07F368));
      guest::write8(L + kLaserIntensity, 255);
      guest::write16(L + kLaserFrameCount, 0);
      guest::write8(L + kLaserFired, 1);
      guest::write8(L + kLaserPhase, kFiring);
    }
    break;
  }
  default:
    break;
  }
  float scroll = guest::read_float(L + kLaserTexScroll) + lit(0x8C07F430);
  // Subtracting 1 rather than resetting to 0 keeps the fraction, so the texture does not jump:
  // 1.25 becomes 0.25.
  if (scroll > 1.0f)
    scroll -= 1.0f;
  guest::write_float(L + kLaserTexScroll, scroll);
  // Length and blocking are cleared on each update and built up again by the fronts. Without this
  // a beam could not shorten when its outer fronts are gone, nor reach past an obstacle that has
  // left.
  guest::write_float(L + kLaserLength, 0.0f);
  guest::write8(L + kLaserBlockStep, 0);
  // One front is released per update, also while ending, so the samples lie 2.0 apart along the
  // beam and its reach grows by 2.0 per frame.
  if (guest::read8(L + kLaserPhase) != kCharging)
    laserFrontCreate(static_cast<int>(L), guest::read8(L + kLaserKind), 2.0f);
  if (const uint8_t linger = guest::read8(L + kLaserBlockLinger); linger != 0)
    guest::write8(L + kLaserBlockLinger, static_cast<uint8_t>(linger - 1));
  // The hit counter runs only in end state 2 or above and restarts when that state is lost. A new
  // random spark angle is drawn at every eighth count, beginning with the first.
  if (guest::read8(L + kLaserEndState) < 2) {
    guest::write8(L + kLaserHitFrames, 0);
  } else {
    const uint8_t hits = guest::read8(L + kLaserHitFrames);
    if ((hits & 7u) == 0)
      guest::write32(L + kLaserSparkAngle, randomNext());
    guest::write8(L + kLaserHitFrames, static_cast<uint8_t>(hits + 1));
  }
  // Counted after the phase step, so the first charging update sees 0 and creates no particles.
  guest::write16(L + kLaserFrameCount, static_cast<uint16_t>(guest::read16(L + kLaserFrameCount) + 1));
}

} // namespace game
