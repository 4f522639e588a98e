// Chapter 1's orbiters, which circle enemy 03 and fire until it ends, and its
// circlers, which fly in, swing half turns about their end point and leave;
// both are model enemies placed on an orbit by one function.
#include "game/chapter1/stage_common.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The orbit fields of the 60 extra bytes, and the circlers' path.
constexpr uint32_t kSwings = 0, kCount = 2, kCentreTask = 4, kAngle = 8, kCentre = 12, kStart = 24, kEnd = 36,
                   kEntry = 48, kRadius = 52, kSpeed = 56;
// Lies in the enemy record itself, unlike the orbit fields above, which are offsets into the extra
// bytes.
constexpr uint32_t kState = 104;

// Places the enemy again and keeps the change of position as its velocity.
void place_moving(uint32_t e) {
  // The velocity fields hold the old position for a moment, which works because ch1OrbitPlace
  // writes only the position. Moving from x 10 to 12 leaves a velocity of 2. The z velocity is not
  // touched.
  copy32(e + kVX, e + kX);
  copy32(e + kVY, e + kY);
  ch1OrbitPlace(static_cast<int32_t>(e));
  wf(e + kVX, f32(e + kX) - f32(e + kVX));
  wf(e + kVY, f32(e + kY) - f32(e + kVY));
}

// Reads the centre's position at an enemy's own offsets, so the centre task must be laid out as an
// enemy.
void follow_centre(uint32_t x) {
  const uint32_t c = u32(x + kCentreTask);
  for (uint32_t i = 0; i < 3; ++i)
    copy32(x + kCentre + 4 * i, c + kX + 4 * i);
}

// The speed argument is the guest address of a float, not the speed itself.
void fire_aimed(uint32_t e, uint32_t speed, float f1) {
  const gptr<float> position(e + kX);
  bulletFire(shot_kind(u8(e + kKindAt)), position, aimAtPlayer(2, position), f32(speed), f1);
}

} // namespace

// Angle 0 puts the enemy one radius up the y axis from the centre, and 0x4000 one radius along x.
// Depth is the centre's own.
void ch1OrbitPlace(int32_t enemy) {
  CARRIED_ENTRY("ch1OrbitPlace", 0x8C08C8CC, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy), x = u32(e + kExtra);
  const float s = njSin(s32(x + kAngle)), c = njCos(s32(x + kAngle));
  wf(e + kX, s * f32(x + kRadius) + f32(x + kCentre));
  wf(e + kY, c * f32(x + kRadius) + f32(x + kCentre + 4));
  copy32(e + kZ, x + kCentre + 8);
}

// State 0 follows enemy 03 until its state byte reaches 2, state 1 also fires, and state 2 leaves.
// Either earlier state goes to 2 when enemy 03 is ending; from then on only the copied centre is
// used and the centre task is no longer read.
uint32_t ch1OrbiterBehaviour(gptr<char> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1OrbiterBehaviour", 0x8C08C92C, enemy, f0, f1);
  const uint32_t e = enemy.addr, x = u32(e + kExtra);
  switch (u8(e + kState)) {
  case 2:
    if (u8(e + kClip) != 0) {
      w32(0x8C08CAFC, 0x8C08C8CC);
      return carried::result(testing, 1u);
    }
    if (f32(x + kSpeed) < f32(0x8C08CAF0))
      wf(x + kSpeed, f32(x + kSpeed) + f32(0x8C08CAF4));
    wf(x + kCentre + 4, f32(x + kCentre + 4) + f32(x + kSpeed));
    wf(x + kCentre + 8, f32(x + kCentre + 8) * f32(0x8C08CAF8));
    break;
  case 1:
    w16(x + kCount, u16(x + kCount) + 1);
    // Fires on counts 128, 256 and so on. The halfword wraps at 65536, a multiple of 128, so the
    // rhythm holds.
    if ((u16(x + kCount) & 0x7F) == 0)
      fire_aimed(e, 0x8C08CAE8, f1);
    if (ending(u32(x + kCentreTask))) {
      wf(x + kSpeed, 0.0f);
      w8(e + kState, u8(e + kState) + 1);
    } else {
      follow_centre(x);
    }
    break;
  case 0:
    if (ending(u32(x + kCentreTask))) {
      wf(x + kSpeed, 0.0f);
      w8(e + kState, 2);
    } else if (u8(u32(x + kCentreTask) + 105) < 2) {
      follow_centre(x);
    } else {
      w16(x + kCount, 0);
      w8(e + kState, u8(e + kState) + 1);
    }
    break;
  default:
    break;
  }
  // The kind's low bit sets the direction. At 256 units of 0x10000 per update, a circle takes 256
  // updates.
  w32(x + kAngle, (u8(e + kKindAt) & 1) != 0 ? u32(x + kAngle) + 256 : u32(x + kAngle) - 256);
  place_moving(e);
  return carried::result(testing, 0u);
}

// Builds the parameter block in a guest stack frame, since it has only a polarity to pass; the
// place comes from the centre task.
void ch1OrbiterCreate(uint8_t polarity, raw_word<uint32_t, float> centre, raw_word<uint32_t, float> angle) {
  CARRIED_ENTRY("ch1OrbiterCreate", 0x8C08CB00, polarity, centre, angle);
  carried::StackFrame stack(344);
  const uint32_t block = stack.top() - 84;
  for (uint32_t o = 0; o <= 20; o += 4)
    w32(block + o, 0);
  w8(block + 56, polarity);
  const uint32_t e = enemyModel3Create(gptr<raw_word<uint32_t, float>>(block), 60);
  if (e == 0) {
    say_no_task("orbiter");
    return;
  }
  w8(e + kKindFlags, u8(e + kKindFlags) | 8);
  w32(e + kBehaviour, 0x8C08C92C);
  const uint32_t x = u32(e + kExtra);
  w32(x + kCentreTask, centre.bits);
  follow_centre(x);
  ch1OrbitPlace(static_cast<int32_t>(e));
  w32(e + kVZ, 0);
  // Angle and radius are stored after the first placement, so they first show in the behaviour's
  // place_moving.
  w32(x + kAngle, angle.bits);
  copy32(x + kRadius, 0x8C08CBB4);
}

// Takes the block's words at 24 to 32 as the end point, not as a velocity. The start is derived
// from it, with a random depth, and the centre begins there.
uint32_t ch1CirclerCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1CirclerCreate", 0x8C08CE40, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t e = enemyModel3Create(parameters, 60);
  if (e == 0) {
    say_no_task("circler");
    return carried::result(testing, 0u);
  }
  w32(e + kBehaviour, 0x8C08CBB8);
  w32(e + kVZ, 0);
  const uint32_t x = u32(e + kExtra);
  w16(x + kCount, 0);
  for (uint32_t i = 0; i < 3; ++i)
    copy32(x + kEnd + 4 * i, p + 24 + 4 * i);
  wf(x + kStart, f32(x + kEnd) * f32(0x8C08CF08));
  copy32(x + kCentre, x + kStart);
  wf(x + kStart + 4, f32(x + kEnd + 4) + f32(0x8C08CF0C));
  copy32(x + kCentre + 4, x + kStart + 4);
  wf(x + kStart + 8, f32(0x8C08CF0C) * randomFloat() + f32(0x8C08CF14));
  copy32(x + kCentre + 8, x + kStart + 8);
  w32(x + kEntry, 0);
  ch1OrbitPlace(static_cast<int32_t>(e));
  // The byte is in 256ths of a turn: 64 gives 0x4000, a quarter turn.
  w32(x + kAngle, static_cast<uint32_t>(u8(p + 57)) * 256);
  copy32(x + kRadius, 0x8C08CF1C);
  return carried::result(testing, e);
}

// State 0 flies in, 1 pauses, 2 swings and 3 leaves. The clip flag counts only once the entry
// phase is complete, so an enemy still flying in is not removed.
uint32_t ch1CirclerBehaviour(gptr<char> enemy, float f0, float f1) {
  CARRIED_ENTRY("ch1CirclerBehaviour", 0x8C08CBB8, enemy, f0, f1);
  const uint32_t e = enemy.addr, x = u32(e + kExtra);
  if (s32(x + kEntry) == 0x10000 && u8(e + kClip) != 0)
    return carried::result(testing, 1u);
  switch (u8(e + kState)) {
  case 0:
    if (s32(x + kEntry) < 0x10000) {
      // Adds 0x100 up to 0x10000, so the flight takes 256 updates.
      w32(x + kEntry, u32(x + kEntry) + 0x100);
      const int32_t phase = s32(x + kEntry);
      const float k = f32(0x8C08CE20);
      // The cosine reaches -1 as the phase reaches 0x10000, so t falls to 0 and the centre's y
      // lands on the end point.
      const float t = (njCos(phase >> 1) + 1.0f) * k;
      wf(x + kCentre + 4, fused(f32(x + kEnd + 4), 1.0f - t, t * f32(x + kStart + 4)));
      // x and z wait for the second half of the flight, then ease to the end point in the same
      // way.
      if (phase > 0x8000) {
        const float t2 = (njCos(phase - 0x8000) + 1.0f) * k;
        wf(x + kCentre, t2 * f32(x + kStart) + (1.0f - t2) * f32(x + kEnd));
        wf(x + kCentre + 8, fused(f32(x + kEnd + 8), 1.0f - t2, t2 * f32(x + kStart + 8)));
      }
      // Tilts the enemy less as it arrives: -0x800 at phase 0x8000, and 0 at 0x10000.
      w32(e + kAX, static_cast<uint32_t>(-((0x10000 - phase) >> 4)));
    } else {
      w8(x + kSwings, 0);
      w8(e + kState, 1);
    }
    break;
  case 1: {
    const uint16_t n = u16(x + kCount);
    w16(x + kCount, n + 1);
    // The old count is tested, so the pause lasts 34 updates.
    if (n >= 33) {
      w16(x + kCount, 0);
      w8(e + kState, u8(e + kState) + 1);
    }
    break;
  }
  case 2:
    // Fires on the first update of every other swing. With the kind's bit 1 clear that is swings
    // 1, 3 and 5 counted from 0; with it set, 0, 2 and 4.
    if (u16(x + kCount) == 0 && ((u8(x + kSwings) ^ (u8(e + kKindAt) >> 1)) & 1) != 0)
      fire_aimed(e, 0x8C08CE28, f1);
    w16(x + kCount, u16(x + kCount) + 1);
    // True once the count reaches 32. With 0x400 added per update, a swing turns 0x8000, half a
    // circle, and after the sixth the enemy leaves.
    if ((u16(x + kCount) & 0xFFE0) != 0) {
      w8(x + kSwings, u8(x + kSwings) + 1);
      if (u8(x + kSwings) <= 5) {
        w16(x + kCount, 0);
        w8(e + kState, 1);
      } else {
        wf(x + kSpeed, 0.0f);
        w8(e + kState, 3);
      }
    }
    w32(x + kAngle, u32(x + kAngle) + 0x400);
    break;
  case 3: {
    if (f32(x + kSpeed) < f32(0x8C08CE30))
      wf(x + kSpeed, f32(x + kSpeed) + f32(0x8C08CE34));
    const float speed = f32(x + kSpeed);
    // Moves the centre away from x 0 on whichever side it is.
    if (f32(x + kCentre) > 0.0f) {
      wf(x + kCentre, f32(x + kCentre) + speed);
      wf(e + kVX, speed);
    } else {
      wf(x + kCentre, f32(x + kCentre) - speed);
      wf(e + kVX, -speed);
    }
    // Must come before place_moving, which replaces this x velocity with the actual change of
    // position.
    w32(e + kAZ, static_cast<uint32_t>(trunc(-(f32(e + kVX) * f32(0x8C08CE38)))));
    break;
  }
  default:
    break;
  }
  place_moving(e);
  return carried::result(testing, 0u);
}

} // namespace game
