// Chapter 2's rings: members on a circle about a moving centre that shrink,
// grow or burst by their mode, ring B with its spin, and the ring waves.
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;
using enemies::kModel3Behaviour;
using enemies::kModel3Data;
using enemies::kModel3Flags;

namespace {

// The members of a wave, how many waves the waves task sends, the frames
// between them and the group size below which it sends the next.
constexpr uint32_t kWaveMembers = 8;
// With 8 members to a wave, 4 waves make at most 32 members from one waves task.
constexpr uint8_t kWavesSent = 4;
constexpr uint16_t kWavesInterval = 60;
// Eight is also the size of one wave, so a full wave with no losses holds the next one back until
// at least one member has left the group.
constexpr uint8_t kWavesGroupLimit = 8;
// Ring B's spin per frame.
constexpr uint32_t kRingBSpin = 0x400;

gptr<raw_word<unsigned int, float>> params_of(uint32_t p) { return gptr<raw_word<unsigned int, float>>(p); }

// The fields both kinds take from the parameter block.
void ring_fields(uint32_t x, uint32_t params) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(x + kRingCentre + i, guest::read32(params + i));
  // Starting the wobble at zero makes its sine zero, so the first placement lies exactly on the
  // stored radius whatever the amplitude.
  guest::write32(x + kRingWobble, 0);
  guest::write32(x + kRingAngle, static_cast<uint32_t>(guest::read8(params + 57) << 8 | guest::read8(params + 58)));
  // Bytes 59 and 60 give the step and byte 61 its direction. For example 0x01, 0x00 gives 256 per
  // frame, and a nonzero byte 61 turns that into -256, kept as 0xFF00 in the 16-bit field.
  int16_t step = static_cast<int16_t>(guest::read8(params + 59) << 8 | guest::read8(params + 60));
  if (guest::read8(params + 61) != 0)
    step = static_cast<int16_t>(-step);
  guest::write16(x + kRingAngleStep, static_cast<uint16_t>(step));
}

void zero_velocity(uint32_t e) {
  for (uint32_t i = 0; i < 12; i += 4)
    setf(e + kEnemyVelocity + i, 0.0f);
}

// The step is sign-extended before the addition: 0xFF00 must turn the member back by 256, not
// forward by 65280. The sum is left unmasked in 32 bits, since whole turns of 0x10000 make no
// difference to the sine and cosine.
void advance_angle(uint32_t x) {
  guest::write32(x + kRingAngle, guest::read32(x + kRingAngle) +
                                     static_cast<uint32_t>(static_cast<int16_t>(guest::read16(x + kRingAngleStep))));
}

// One formation: n members about the block's centre from a random angle, each
// joining the group when there is one (0-3).
uint32_t send_wave(uint32_t params, int group) {
  // Works on a private copy of the block on the guest stack, because each member needs its own
  // angle bytes and the caller's block, which the waves task uses again for later waves, must keep
  // its contents.
  carried::StackFrame frame(64);
  const uint32_t p = frame.top() - 64;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(p + i, guest::read32(params + i));
  const uint32_t start = randomNext();
  uint32_t last = 0;
  for (uint32_t i = 0; i < kWaveMembers; ++i) {
    // Members stand 0x2000 apart, an eighth of a turn. From a start of 0xF000 the second gets
    // 0x11000, which the mask wraps to 0x1000.
    const uint32_t angle = (start + i * (0x10000 / kWaveMembers)) & 0xFFFF;
    // High byte first, the order in which ring_fields puts the angle together again.
    guest::write8(p + 57, static_cast<uint8_t>(angle >> 8));
    guest::write8(p + 58, static_cast<uint8_t>(angle));
    // A member that can't be created is skipped and the rest keep their places, so a wave may have
    // gaps. The result is the last member made, or 0 if none was.
    const uint32_t e = ch2RingACreate(p);
    if (e != 0) {
      last = e;
      if (group >= 0)
        scriptGroupAdd(group, gptr<void>(e));
    }
  }
  return last;
}

} // namespace

// Sets the position from centre, radius, angle and wobble. Sine drives x and cosine y, so angle 0
// lies on the +y side of the centre and 0x4000 on the +x side; z is the centre's own. Each call
// also moves the wobble on, so it should run once per frame, after the angle and centre have been
// updated. A negative radius puts the member on the opposite side of the centre.
void ch2RingPlace(float amplitude, uint32_t e) {
  CARRIED_ENTRY("ch2RingPlace", kCh2RingPlace, amplitude, e);
  const uint32_t x = guest::read32(e + kModel3Data);
  const int32_t wobble = gets(x + kRingWobble);
  const float r = njSin(wobble) * amplitude + getf(x + kRingRadius);
  // The sine above used the value from before this step. At 384 a frame, one swell of the radius
  // takes about 171 frames (65536 / 384).
  guest::write32(x + kRingWobble, static_cast<uint32_t>(wobble + 384));
  const int32_t angle = gets(x + kRingAngle);
  setf(e + kEnemyPosition, njSin(angle) * r + getf(x + kRingCentre));
  setf(e + kEnemyPosition + 4, njCos(angle) * r + getf(x + kRingCentre + 4));
  setf(e + kEnemyPosition + 8, getf(x + kRingCentre + 8));
}

// Returns the new member, or 0 when the enemy could not be created. The mode from byte 63 is kept
// in the ring's data and picks the branch in ch2RingAMove.
uint32_t ch2RingACreate(uint32_t params) {
  CARRIED_ENTRY("ch2RingACreate", kCh2RingACreate, params);
  const uint32_t e = enemyModel3Create(params_of(params), kRingSize);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel3Behaviour, kCh2RingAMove);
  const uint32_t x = guest::read32(e + kModel3Data);
  const uint8_t mode = guest::read8(params + 63);
  guest::write8(x + kRingMode, mode);
  guest::write16(x + kRingCounter, 0);
  guest::write32(x + kRingRadius, guest::read32(params + 24));
  ring_fields(x, params);
  setf(x + kRingRadiusSpeed, 0.0f);
  guest::write32(x + kRingCentreSpeed, guest::read32(0x8C098F54));
  // Sets one more bit for mode 2 and leaves the flags given by enemyModel3Create as they were.
  if (mode == 2)
    guest::write8(e + kModel3Flags, guest::read8(e + kModel3Flags) | 4);
  // Has to follow the radius and ring_fields, as it reads all of them. The velocity is cleared
  // because there is no earlier position yet to take a difference from.
  ch2RingPlace(lit(0x8C098F58), e);
  zero_velocity(e);
  return carried::result(testing, e);
}

uint32_t ch2RingBCreate(uint32_t params) {
  CARRIED_ENTRY("ch2RingBCreate", kCh2RingBCreate, params);
  const uint32_t e = enemyModel3Create(params_of(params), kRingSize);
  if (e == 0)
    return carried::result(testing, 0u);
  // The draw routine is a field of the task header, which lies just before the enemy's own data,
  // hence the step back from e.
  guest::write32(e - core::kTaskHeader + core::kTaskDraw, kCh2RingBDraw);
  guest::write32(e + kModel3Behaviour, kCh2RingBMove);
  const uint32_t x = guest::read32(e + kModel3Data);
  const float radius = getf(params + 24);
  setf(x + kRingRadius, radius + lit(0x8C0991DC));
  setf(x + kRingBase, radius);
  setf(x + kRingSpare, 0.0f);
  ring_fields(x, params);
  ch2RingPlace(lit(0x8C0991E0), e);
  zero_velocity(e);
  return carried::result(testing, e);
}

// One frame of a ring A member. The mode's branch first changes radius, centre and phase, then the
// shared tail turns the angle, places the member and works out its velocity. The early exits
// return 1 before anything is placed; a frame that runs to the end returns 0.
uint32_t ch2RingAMove(uint32_t e, float f0, float f1) {
  CARRIED_ENTRY("ch2RingAMove", kCh2RingAMove, e, f0, f1);
  const uint32_t x = guest::read32(e + kModel3Data);
  const uint8_t mode = guest::read8(x + kRingMode);
  const bool clipped = guest::read8(e + kEnemyClipped) != 0;
  const uint32_t pos = e + kEnemyPosition;
  const uint32_t radius = x + kRingRadius;
  uint8_t phase = guest::read8(e + kPhase);
  if (mode == 0) {
    // Both conditions are needed: a member clipped while its y is still zero or more, as when
    // coming in from above, carries on.
    if (getf(pos + 4) < 0.0f && clipped)
      return carried::result(testing, 1u);
  } else if (mode == 1) {
    if (phase == 0) {
      // Phase 0 only waits for the centre to come down below 2. The branches test the phase read
      // at the start, so phase 1 begins on the next frame.
      if (getf(x + kRingCentre + 4) < 2.0f) {
        guest::write16(x + kRingCounter, 0);
        guest::write8(e + kPhase, 1);
      }
    } else if (phase == 1) {
      setf(x + kRingCentreSpeed, getf(x + kRingCentreSpeed) * lit(0x8C098BFC));
      const uint16_t c = static_cast<uint16_t>(guest::read16(x + kRingCounter) + 1);
      guest::write16(x + kRingCounter, c);
      // The counter starts from 0, so phase 1 lasts 401 frames, scaling the centre's speed on each
      // one. The radius speed is then cleared, ready to build up in phase 2.
      if (c == 401) {
        setf(x + kRingRadiusSpeed, 0.0f);
        guest::write8(e + kPhase, 2);
      }
    } else if (phase == 2) {
      if (clipped)
        return carried::result(testing, 1u);
      // The speed grows by a constant each frame and is added to both the radius and the centre's
      // z, so the ring widens and shifts in depth at the same accelerating rate.
      const float s = getf(x + kRingRadiusSpeed) + lit(0x8C098C34);
      setf(x + kRingRadiusSpeed, s);
      setf(radius, getf(radius) + s);
      setf(x + kRingCentre + 8, getf(x + kRingCentre + 8) + s);
    }
  } else if (mode == 2) {
    if (phase == 0) {
      const float z = getf(x + kRingCentre + 8);
      if (z > lit(0x8C098C68)) {
        setf(x + kRingCentre + 8, z * lit(0x8C098C6C));
      } else {
        setf(x + kRingCentre + 8, 0.0f);
        // The local phase is changed as well, so that a radius already below zero moves on to
        // phase 2 this frame instead of writing 1 again.
        guest::write8(e + kPhase, phase = 1);
      }
    }
    if (phase <= 1) {
      // Tests the radius left by the previous frame, then shrinks it. Once it is below zero the
      // member has passed through the centre and travels outwards on the far side.
      if (getf(radius) < 0.0f)
        guest::write8(e + kPhase, static_cast<uint8_t>(phase + 1));
      setf(radius, getf(radius) - lit(0x8C098CA8));
    } else if (phase == 2) {
      const float px = getf(pos), py = getf(pos + 4);
      // Written as a negated in-range test, so a position that isn't a number also counts as
      // outside and ends the member.
      if (!(px >= lit(0x8C098CE0) && px <= lit(0x8C098CDC) && py >= lit(0x8C098CE8) && py <= lit(0x8C098CE4)))
        return carried::result(testing, 1u);
      if (sceneryHit(gptr<float>(pos))) {
        // Reversed before the call, so the explosion gets a velocity pointing back the way the
        // member came. It is the velocity worked out at the end of the previous frame.
        setf(e + kEnemyVelocity, -getf(e + kEnemyVelocity));
        setf(e + kEnemyVelocity + 4, -getf(e + kEnemyVelocity + 4));
        enemyExplosion(194, gptr<int>(pos), gptr<int>(e + kEnemyVelocity), 0x3fff, lit(0x8C098D3C), f0);
        soundEffect(pos, 283);
        return carried::result(testing, 1u);
      }
      setf(radius, getf(radius) - lit(0x8C098DA0));
    }
  }
  if (mode != 2)
    setf(x + kRingCentre + 4, getf(x + kRingCentre + 4) + getf(x + kRingCentreSpeed));
  advance_angle(x);
  const float old[3] = {getf(pos), getf(pos + 4), getf(pos + 8)};
  ch2RingPlace(mode == 0 ? lit(0x8C098DB0) : mode == 1 ? lit(0x8C098DA4) : 0.0f, e);
  if (mode == 2) {
    // Mode 2 takes its velocity from the tangent of the circle, not from the distance moved, so
    // the shrinking radius plays no part in it. The tangent of (sin, cos) is (cos, -sin) for a
    // positive step and its opposite otherwise; a step of zero uses the second case.
    const int32_t angle = gets(x + kRingAngle);
    const float s = njSin(angle), c = njCos(angle);
    float vx, vy;
    if (static_cast<int16_t>(guest::read16(x + kRingAngleStep)) > 0) {
      const float v = lit(0x8C098E1C);
      vx = c * v;
      vy = -s * v;
    } else {
      const float w = lit(0x8C098E60);
      vx = -c * w;
      vy = s * w;
    }
    // With a negative radius the member is on the opposite side of the circle, where the same turn
    // moves it the other way.
    if (getf(radius) < 0.0f) {
      vx = -vx;
      vy = -vy;
    }
    setf(e + kEnemyVelocity, vx);
    setf(e + kEnemyVelocity + 4, vy);
  } else {
    for (uint32_t i = 0; i < 3; ++i)
      setf(e + kEnemyVelocity + 4 * i, getf(pos + 4 * i) - old[i]);
  }
  return carried::result(testing, 0u);
}

uint32_t ch2RingBMove(uint32_t e) {
  CARRIED_ENTRY("ch2RingBMove", kCh2RingBMove, e);
  const uint32_t x = guest::read32(e + kModel3Data);
  const uint32_t pos = e + kEnemyPosition;
  if (getf(pos + 4) < 0.0f && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  advance_angle(x);
  // Saved before ch2RingPlace overwrites the position; the difference is the real movement of this
  // frame, wobble included.
  const float old[3] = {getf(pos), getf(pos + 4), getf(pos + 8)};
  ch2RingPlace(lit(0x8C0991E0), e);
  for (uint32_t i = 0; i < 3; ++i)
    setf(e + kEnemyVelocity + 4 * i, getf(pos + 4 * i) - old[i]);
  // 0x400 a frame makes a full turn in 64 frames. It spins the model only and has no effect on the
  // path.
  guest::write32(e + kEnemyAngle + 8, guest::read32(e + kEnemyAngle + 8) + kRingBSpin);
  return carried::result(testing, 0u);
}

void ch2RingBDraw(uint32_t e, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch2RingBDraw", kCh2RingBDraw, e, f0, f1, f2, f3);
  njPushMatrixEx();
  enemyModel3Draw(gptr<char>(e), f0, f1, f2, f3);
  njPopMatrixEx();
}

uint32_t ch2RingAWave(uint32_t params) {
  CARRIED_ENTRY("ch2RingAWave", kCh2RingAWave, params);
  return carried::result(testing, send_wave(params, -1));
}

// Copies the whole block into the task, since the waves are sent on later frames. The mask keeps
// the group within 0-3.
uint32_t ch2RingAWaves(uint32_t params) {
  CARRIED_ENTRY("ch2RingAWaves", kCh2RingAWaves, params);
  const uint32_t w = taskCreate(kCh2RingAWavesUpdate, 0, kRingWavesSize, 3);
  if (w == 0)
    return carried::result(testing, 0u);
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(w + kRingWavesParams + i, guest::read32(params + i));
  guest::write8(w + kRingWavesGroup, guest::read8(params + 62) & 3);
  guest::write8(w + kRingWavesLeft, kWavesSent);
  guest::write16(w + kRingWavesTimer, 0);
  return carried::result(testing, w);
}

void ch2RingAWavesUpdate(uint32_t w) {
  CARRIED_ENTRY("ch2RingAWavesUpdate", kCh2RingAWavesUpdate, w);
  const uint8_t left = guest::read8(w + kRingWavesLeft);
  if (left == 0) {
    taskEnd(w);
    return;
  }
  const uint16_t t = static_cast<uint16_t>(guest::read16(w + kRingWavesTimer) + 1);
  guest::write16(w + kRingWavesTimer, t);
  const uint8_t group = guest::read8(w + kRingWavesGroup);
  // The timer keeps counting while the group is too full, so once 60 frames have passed the next
  // wave goes out on the first frame with fewer than 8 members. The first wave also waits the full
  // 60 frames.
  if (t < kWavesInterval || scriptGroupCount(group) >= kWavesGroupLimit)
    return;
  guest::write16(w + kRingWavesTimer, 0);
  send_wave(w + kRingWavesParams, group);
  // A wave counts as sent even if some of its members could not be created. The task ends on the
  // update after the last one.
  guest::write8(w + kRingWavesLeft, static_cast<uint8_t>(left - 1));
}

} // namespace game
