// The gunship: swings in to its destination while it rolls, opens, gathers
// charge into its two pods, launches a homing bullet from each, closes and
// slides off. The update and draw share their design with the other chapters'
// gunships; this chapter's move routine picks firing modes 0 and 2 only.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
constexpr uint32_t kModel = 0x20003;
// Byte 0 of the task data has no name here: the draw stores the model call's result in it, and the
// move routine reads it to decide when the ship may be removed.
constexpr uint32_t kPosition = 4;
constexpr uint32_t kVelocity = 16;
constexpr uint32_t kHeading = 32;
constexpr uint32_t kRoll = 36;
constexpr uint32_t kHit = 40;
// This and kHitPoints lie inside the hit record that starts at 40, at its bytes 2 and 8.
constexpr uint32_t kHitKind = 42;
constexpr uint32_t kHitPoints = 48;
constexpr uint32_t kState = 104;
constexpr uint32_t kMotionFlags = 105;
constexpr uint32_t kMotion = 106;
constexpr uint32_t kMotionEnded = 107;
// The pod number, 0 for A and 1 for B, is added straight to this offset and to kStopA, so the two
// bytes of a pair must stay adjacent.
constexpr uint32_t kChargingA = 108; // B at 109
constexpr uint32_t kStopA = 110;     // B at 111
constexpr uint32_t kFrame = 112;
constexpr uint32_t kMode = 116;
constexpr uint32_t kCounter = 117;
constexpr uint32_t kToLaunch = 118;
// The update fills four points of 12 bytes in one loop from here, so kLaunchA and kLaunchB have to
// stay at 120 + 24 and 120 + 36.
constexpr uint32_t kGunPoints = 120; // 120, 132, then pod launch points 144, 156
constexpr uint32_t kLaunchA = 144;
constexpr uint32_t kLaunchB = 156;
constexpr uint32_t kGlowAlphaA = 168; // B at 169
constexpr uint32_t kGlowSizeA = 172;  // B at 176
constexpr uint32_t kPodMatrixA = 180; // B at 244
constexpr uint32_t kMove = 308;
constexpr uint32_t kExtraPointer = 312;
constexpr uint32_t kHead = 316;
// The chapter's extra bytes.
constexpr uint32_t kLeave = 0;
// The extra fields end at 32 + 4 = 36, inside the 40 bytes that ch5Gunship asks for.
constexpr uint32_t kStart = 4;
constexpr uint32_t kDestination = 16;
constexpr uint32_t kPhase = 28;
constexpr uint32_t kRollAmount = 32;

inline uint8_t kind_of(uint32_t g) { return guest::read8(g + kHitKind); }
// Leaves kMotionEnded alone. The update steps the motion after its mode switch, so by the next
// update that byte already speaks of the motion set here.
inline void set_motion(uint32_t g, uint8_t motion, float frame, uint8_t flags) {
  guest::write8(g + kMotion, motion);
  wf(g + kFrame, frame);
  guest::write8(g + kMotionFlags, flags);
}
} // namespace

uint32_t ch5GunshipDraw(uint32_t g, float, float, float, float) {
  CARRIED_ENTRY("ch5GunshipDraw", 0x8C0B8BA8, g);
  carried::StackFrame frame(304);
  const uint32_t offset = frame.top() - 16;
  const uint32_t size = frame.top() - 24;
  const gptr<float> m(0);
  // A null matrix makes the Ninja calls work on the current matrix, the one just pushed.
  njPushMatrixEx();
  // The plane depth is taken off for display only; the update builds its gun points from the
  // unshifted position.
  njTranslate(m, rf(g + kPosition), rf(g + kPosition + 4), rf(g + kPosition + 8) - player::planeDepth());
  // The quarter turn about X comes first, which is why the heading turns about Y here while the
  // update, without that tilt, turns its gun points about Z.
  njRotateX(m, 0x4000);
  njRotateY(m, rs(g + kHeading));
  njRotateZ(m, rs(g + kRoll));
  const uint32_t out = enemyModelDrawMotion(0x8000001, kModel, gptr<unsigned short>(g + kHit),
                                            guest::read8(g + kMotion), rf(g + kFrame), 0.0f, 0.0f, 0.0f);
  // The hit record is filed only on a zero result, so a ship whose draw returns anything else
  // cannot be hit that frame.
  guest::write8(g, static_cast<uint8_t>(out));
  if (guest::read8(g) == 0)
    hitFile(3, gptr<HitRecord>(g + kHit));
  for (uint32_t pod = 0; pod < 2; ++pod) {
    njPushMatrixEx();
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(offset + i, guest::read32((pod == 0 ? 0x8C0EAD14 : 0x8C0EAD20) + i));
    njTranslateEx(at(offset));
    // The pods are splayed by 0x800, or 11.25 degrees, the same angle the update takes from or
    // adds to the heading when it launches from them.
    njRotateY(m, pod == 0 ? -0x800 : 0x800);
    // The update hands the address of this saved matrix to the charge particles, so they follow
    // the pod as last drawn.
    njGetMatrix(at(g + kPodMatrixA + 64 * pod));
    const float glow = rf(g + kGlowSizeA + 4 * pod);
    if (glow > 0.0f) {
      // A fresh random factor at each draw makes the glow flicker without changing the stored
      // size.
      const float s = glow * (randomFloat() * lit(0x8C0B8DE8) + 1.0f);
      wf(size, s);
      wf(size + 4, s);
      guest::write8(draw::kSpriteAlpha, guest::read8(g + kGlowAlphaA + pod));
      spriteAtMatrixDepth((kind_of(g) & 1) == 0 ? 0x21840000 : 0x218D0000, 0x10A02, at(size), 0, lit(0x8C0B8DF0));
    }
    njPopMatrixEx();
  }
  njPopMatrixEx();
  return carried::result(testing, out);
}

// Runs in a fixed order: death, move routine, gun points, firing mode, motion step. The move
// routine writes kMode and kToLaunch, so a change it makes is acted on in the same update. Both
// early exits return straight after taskEnd, since the task data must not be used after that.
void ch5GunshipUpdate(uint32_t g, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch5GunshipUpdate", 0x8C0B8DFC, g, w1, w2, w3, f0, f1, f2, f3);
  carried::StackFrame frame(296);
  const uint32_t pair = frame.top() - 8;
  const uint32_t offset = frame.top() - 24;
  hpGaugeSet(static_cast<int>(g + kHit));
  if (guest::read16(g + kHitPoints) == 0) {
    enemyKill(Word(0), static_cast<int>(g + kHit), at(g + kPosition), at(g + kVelocity), 20, lit(0x8C0B8E50), f1, f2,
              f3);
    soundEffect(g + kPosition, 13);
    taskEnd(g);
    return;
  }
  // The move routine is called through the guest address stored in the task, and a non-zero result
  // means the ship has finished.
  if (carried::call8(guest::read32(g + kMove), g, w1, w2, w3, f0, f1, f2, f3) != 0) {
    taskEnd(g);
    return;
  }
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslateEx(at(g + kPosition));
  // The shake is applied before the rotation, so it runs along the unturned X axis whatever the
  // heading, and one random value shifts the four points together.
  njTranslate(m, randomFloat() * lit(0x8C0B8F18), 0.0f, 0.0f);
  njRotateZ(m, rs(g + kHeading));
  for (uint32_t k = 0; k < 4; ++k) {
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(offset + i, guest::read32(0x8C0EAD2C + 12 * k + i));
    njCalcPointEx(at(offset), at(g + kGunPoints + 12 * k));
  }
  njPopMatrixEx();
  const uint8_t kind = kind_of(g);
  const uint8_t motion = guest::read8(g + kMotion);
  const bool ended = guest::read8(g + kMotionEnded) != 0;
  const int32_t heading = rs(g + kHeading);
  switch (guest::read8(g + kMode)) {
  case 0:
    // Folding retraces the opening: motion 4 goes to 3 and motion 2 to 1, started at the last
    // frame with flag 2, and once that has ended motion 0 takes over.
    if (motion == 4 || motion == 2) {
      const uint8_t back = static_cast<uint8_t>(motion - 1);
      set_motion(g, back, modelMotionFrames(kModel, back), 2);
    } else if ((motion == 1 || motion == 3) && ended) {
      set_motion(g, 0, 0.0f, 1);
    }
    break;
  case 1:
    if (motion == 2) {
      const uint8_t counter = guest::read8(g + kCounter);
      // Shots leave on even counts and bit 1 picks the gun: count 0 fires the first, 2 the second,
      // 4 the first again.
      if ((counter & 1) == 0) {
        const uint32_t point = g + ((counter & 2) == 0 ? kGunPoints : kGunPoints + 12);
        bulletSpriteFireAt10504(bullet_kind(kind), gptr<Word>(point), heading, lit(0x8C0B9058), 0.0f);
        guest::write32(pair, guest::read32(0x8C0EAD5C));
        guest::write32(pair + 4, guest::read32(0x8C0EAD60));
        effectFlash(0, (kind & 1) != 0 ? 0x1870000 : 0x1840000, static_cast<int32_t>(g), at<uint32_t>(point),
                    at<uint32_t>(pair), static_cast<uint32_t>(heading));
      }
      guest::write8(g + kCounter, static_cast<uint8_t>(counter + 1));
    } else if (motion == 1) {
      if (ended) {
        guest::write8(g + kCounter, 0);
        set_motion(g, 2, 0.0f, 1);
      }
    } else {
      set_motion(g, 1, 0.0f, 0);
    }
    break;
  case 2: {
    bool charged = false;
    // Charging advances on odd play frames only, so glow and particles build at half the update
    // rate.
    if ((guest::read32(core::kPlayFrameCount) & 1) != 0 &&
        (guest::read8(g + kChargingA) != 0 || guest::read8(g + kChargingA + 1) != 0)) {
      const uint32_t r1 = randomNext();
      const uint32_t r2 = randomNext();
      // While both launches are pending the stop bytes are held at 0. After the first launch
      // kToLaunch is 1, so the stop byte set for that pod stays set and it does not charge again.
      if (guest::read8(g + kToLaunch) >= 2) {
        guest::write8(g + kStopA, 0);
        guest::write8(g + kStopA + 1, 0);
      }
      // The first angle spans -0x1000 to 0xFFF, around zero, and the second 0x7000 to 0x8FFF,
      // around a half turn. Both pods share the pair drawn this update.
      const uint32_t a1 = (r1 & 0x1FFF) - 0x1000;
      const uint32_t a2 = (r2 & 0x1FFF) + 0x7000;
      for (uint32_t pod = 0; pod < 2; ++pod) {
        if (guest::read8(g + kChargingA + pod) == 0 || guest::read8(g + kStopA + pod) != 0)
          continue;
        chargeParticleCreate(kind & 2, g, g + kStopA + pod, g + kPodMatrixA + 64 * pod, a1, a2, lit(0x8C0B924C),
                             lit(0x8C0B9248), lit(0x8C0B9240));
        charged = true;
        wf(g + kGlowSizeA + 4 * pod, rf(g + kGlowSizeA + 4 * pod) + lit(0x8C0B9250));
        const uint8_t alpha = guest::read8(g + kGlowAlphaA + pod);
        // Seventeen steps of 15 take the alpha from 0 to exactly 255, where the test stops it
        // before the byte could wrap.
        if (alpha != 0xFF)
          guest::write8(g + kGlowAlphaA + pod, static_cast<uint8_t>(alpha + 15));
      }
    }
    if (motion == 4) {
      const uint8_t left = guest::read8(g + kToLaunch);
      if (left != 0) {
        const uint8_t counter = guest::read8(g + kCounter);
        // The counter enters motion 4 at 240, so 16 updates pass before the byte wraps to 0 and
        // pod B launches. At 32 bit 5 is set and pod A follows, which brings kToLaunch to 0.
        if ((counter & 0x1F) == 0) {
          const uint32_t pod = (counter & 0x20) != 0 ? 0 : 1;
          // Stopping the pod and zeroing its glow go together: the draw skips a glow of size 0, so
          // the charge vanishes as the bullet leaves.
          guest::write8(g + kStopA + pod, 1);
          wf(g + kGlowSizeA + 4 * pod, 0.0f);
          guest::write8(g + kGlowAlphaA + pod, 0);
          const int32_t angle = pod == 0 ? heading - 0x800 : heading + 0x800;
          const uint32_t point = pod == 0 ? g + kLaunchA : g + kLaunchB;
          homingBulletFire(static_cast<char>(1 - (kind & 1)), at(point), Word(static_cast<uint32_t>(angle)), 1.0f,
                           charged ? lit(0x8C0B9248) : 0.0f);
          guest::write32(pair, guest::read32(0x8C0B93EC));
          guest::write32(pair + 4, guest::read32(0x8C0B93EC));
          effectFollow((kind & 1) != 0 ? 0 : 4, gptr<int>(g), gptr<Word>(point), gptr<Word>(pair),
                       static_cast<uint32_t>(heading), 0.0f);
          guest::write8(g + kToLaunch, static_cast<uint8_t>(left - 1));
        }
        guest::write8(g + kCounter, static_cast<uint8_t>(counter + 1));
      }
    } else if (motion == 3) {
      // Each pod starts charging at its own frame of the opening. The tests use at-least because
      // the frame is a float that may step past the threshold.
      const float at_frame = rf(g + kFrame);
      if (at_frame >= lit(0x8C0B92AC))
        guest::write8(g + kChargingA + 1, 1);
      if (at_frame >= lit(0x8C0B92B0))
        guest::write8(g + kChargingA, 1);
      if (ended) {
        guest::write8(g + kCounter, 240);
        set_motion(g, 4, 0.0f, 1);
      }
    } else {
      set_motion(g, 3, 0.0f, 0);
    }
    break;
  }
  default:
    break;
  }
  // Steps whichever motion the switch has just left in place; the result is what the next update
  // reads as ended.
  guest::write8(g + kMotionEnded,
                static_cast<uint8_t>(modelMotionStep(lit(0x8C0B93F4), guest::read8(g + kMotionFlags), kModel,
                                                     guest::read8(g + kMotion), at(g + kFrame))));
}

// Returns 0 when no task is available. The caller must store a move routine in kMove before the
// first update, which calls it without a test.
uint32_t ch5GunshipCreate(uint32_t parameters, int32_t extra) {
  CARRIED_ENTRY("ch5GunshipCreate", 0x8C0B93FC, parameters, extra);
  const uint32_t g = taskCreate(entry::kCh5GunshipUpdate, entry::kCh5GunshipDraw, 316 + extra, 3);
  if (g == 0)
    return carried::result(testing, 0u);
  guest::write8(g + kState, 0);
  enemyInit(gptr<unsigned char>(g), gptr<Word>(parameters), 20, gptr<HitEntry>(0x8C0EADB4), gptr<HitEntry>(0x8C0EADB4));
  for (uint32_t i = 0; i < 12; i += 4)
    wf(g + kVelocity + i, 0.0f);
  // The bare numbers are the charging and stop pairs, kMode, kCounter and the two glow alphas.
  // kToLaunch is not cleared, because the move routine sets it to 2 together with mode 2, before
  // anything reads it.
  for (uint32_t b : {108u, 109u, 110u, 111u, 116u, 117u, 168u, 169u, kMotion, kMotionEnded})
    guest::write8(g + b, 0);
  wf(g + kGlowSizeA, 0.0f);
  wf(g + kGlowSizeA + 4, 0.0f);
  wf(g + kFrame, 0.0f);
  guest::write8(g + kMotionFlags, 1);
  guest::write32(g + kExtraPointer, g + kHead);
  return carried::result(testing, g);
}

// State 0 swings in, state 1 waits for both launches, state 2 pauses and slides away. Returning 1
// tells the update to end the task.
uint32_t ch5GunshipMove(uint32_t g) {
  CARRIED_ENTRY("ch5GunshipMove", 0x8C0B94CC, g);
  const uint32_t x = guest::read32(g + kExtraPointer);
  switch (guest::read8(g + kState)) {
  case 0: {
    const int32_t phase = add(rs(x + kPhase), 0x100);
    ws(x + kPhase, phase);
    // Phase grows by 0x100 from 0, so this equality is met on the 32nd update and arrival comes on
    // the 64th. A step that does not divide 0x2000 would skip it and the ship would never fire.
    if (phase == 0x2000) {
      guest::write8(g + kMode, 2);
      guest::write8(g + kToLaunch, 2);
    }
    if (phase >= 0x4000) {
      for (uint32_t i = 0; i < 12; i += 4)
        guest::write32(g + kPosition + i, guest::read32(x + kDestination + i));
      ws(g + kRoll, 0);
      guest::write8(g + kState, 1);
    } else {
      // X and Y follow the sine while Z follows one minus the cosine, which bends the path.
      // Halfway, at 0x2000, X and Y have covered about 71 percent of the way but Z only 29.
      const float s = njSin(phase), c = njCos(phase);
      wf(g + kPosition, (1.0f - s) * rf(x + kStart) + s * rf(x + kDestination));
      wf(g + kPosition + 4, (1.0f - s) * rf(x + kStart + 4) + s * rf(x + kDestination + 4));
      ws(g + kRoll, cpu::ftrc(static_cast<float>(rs(x + kRollAmount)) * s));
      wf(g + kPosition + 8, c * rf(x + kStart + 8) + (1.0f - c) * rf(x + kDestination + 8));
    }
    break;
  }
  case 1:
    // The firing mode counts kToLaunch down; at zero, mode 0 folds the ship while the pause below
    // runs.
    if (guest::read8(g + kToLaunch) == 0) {
      guest::write16(x + kLeave, 0);
      guest::write8(g + kMode, 0);
      guest::write8(g + kState, 2);
    }
    break;
  case 2: {
    const uint16_t leave = guest::read16(x + kLeave);
    guest::write16(x + kLeave, static_cast<uint16_t>(leave + 1));
    // Counts 0 to 45 hold the ship still for 46 updates, since its velocity is still zero. Removal
    // is tested only after that, so an undrawn ship is not dropped while it enters or fires.
    if (leave < 46)
      break;
    if (guest::read8(g) != 0)
      return carried::result(testing, 1u);
    const float step = lit(0x8C0B9668);
    // The side of x = 0 picks the sign, and the velocity accumulates, so the slide gathers speed;
    // the roll then follows that velocity.
    wf(g + kVelocity, rf(g + kPosition) > 0.0f ? rf(g + kVelocity) + step : rf(g + kVelocity) - step);
    ws(g + kRoll, cpu::ftrc(static_cast<float>(rs(g + kRoll)) + rf(g + kVelocity) * lit(0x8C0B966C)));
    break;
  }
  default:
    break;
  }
  // Velocity stays zero until the exit, so this does not disturb the interpolated path of state 0.
  wf(g + kPosition, rf(g + kPosition) + rf(g + kVelocity));
  wf(g + kPosition + 4, rf(g + kPosition + 4) + rf(g + kVelocity + 4));
  return carried::result(testing, 0u);
}

uint32_t ch5Gunship(uint32_t parameters) {
  CARRIED_ENTRY("ch5Gunship", 0x8C0B9670, parameters);
  const uint32_t g = ch5GunshipCreate(parameters, 40);
  if (g == 0)
    return carried::result(testing, 0u);
  guest::write32(g + kMove, entry::kCh5GunshipMove);
  for (uint32_t i = 0; i < 12; i += 4)
    wf(g + kVelocity + i, 0.0f);
  const uint32_t x = guest::read32(g + kExtraPointer);
  // 0x20000 is two full turns, so the roll ends level and the reset to 0 on arrival causes no
  // jump.
  ws(x + kRollAmount, rf(g + kPosition) > 0.0f ? -0x20000 : 0x20000);
  guest::write16(x + kLeave, 0);
  ws(x + kPhase, 0);
  for (uint32_t i = 0; i < 12; i += 4) {
    // The start is the position present after ch5GunshipCreate; the destination comes from the
    // parameters, 24 bytes in.
    guest::write32(x + kStart + i, guest::read32(g + kPosition + i));
    guest::write32(x + kDestination + i, guest::read32(parameters + 24 + i));
  }
  soundPlay(g + kPosition, 257);
  return carried::result(testing, g);
}

} // namespace game
