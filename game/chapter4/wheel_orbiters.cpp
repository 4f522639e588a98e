// The small enemies that circle the wheel: orbiters that may fire one aimed
// shot, spinners that roll as they circle, switchers that reverse in a loop,
// and the two wave steps of the wheel's wave phase that bring them.
#include "game/bullets/bullets.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

// The orbit data, the 40 extra bytes of each of these enemies.
constexpr uint32_t kWheel = 0, kFrames = 4, kFireFrame = 6, kMode = 8, kBaseRadius = 12, kBaseSpin = 16;
// The turned total at 36 ends the 40 bytes. The mode, the base radius and spin, and the phase are
// filled only for switchers; orbit_data leaves them alone.
constexpr uint32_t kPhase = 20, kRadius = 24, kAngle = 28, kSpin = 32, kTurned = 36;

// The spawn block on the guest stack at the circle's place.
void orbit_block(uint32_t block, float radius, unsigned char polarity, uint32_t wheel, int angle, int spin) {
  // Angle 0 lies straight up from the wheel's centre and 0x4000 lies at +x. ch4WheelOrbitPlace
  // uses the same formula, so the first move continues from this spot.
  put3(block, f32(wheel + kWheelPos) + njSin(angle) * radius, f32(wheel + kWheelPos + 4) + njCos(angle) * radius, 0.0f);
  put32(block + 12, 0);
  puts32(block + 16, spin <= 0 ? 0x8000 : 0);
  put32(block + 20, 0);
  put8(block + 56, polarity);
}

// Fills the fields common to all three kinds. The turn total and frame count must start at 0,
// since turned_out and the fire test count up from them.
void orbit_data(uint32_t data, uint32_t wheel, float radius, int angle, int spin, uint16_t fire_frame) {
  put32(data + kWheel, wheel);
  putf(data + kRadius, radius);
  puts32(data + kAngle, angle);
  puts32(data + kSpin, spin);
  put16(data + kFireFrame, fire_frame);
  puts32(data + kTurned, 0);
  put16(data + kFrames, 0);
}

// Adds |spin| to the turn so far; whether the enemy is to go: past `limit`, or
// past half a turn and outside the box {top, bottom, right, left}.
bool turned_out(uint32_t e, uint32_t data, int32_t limit, const uint32_t (&box)[4]) {
  const int32_t spin = s32(data + kSpin);
  // Adding the size of the spin keeps the total growing after a switcher reverses; a signed sum
  // would run back towards zero and delay its exit.
  const int32_t turned = add(s32(data + kTurned), spin < 0 ? neg(spin) : spin);
  puts32(data + kTurned, turned);
  if (turned > limit)
    return true;
  const float x = f32(e + 4), y = f32(e + 8);
  // The box counts only after half a turn, so an enemy may start outside it. At spin 96 that is
  // the 342nd move. The position tested is the one from the previous move, as the callers place
  // the enemy afterwards.
  return turned > 0x8000 && (y > lit(box[0]) || y < lit(box[1]) || x > lit(box[2]) || x < lit(box[3]));
}

// Makes twelve orbiters: four groups of three, at the centre angle and one spread to either side.
// The two groups on each radius differ in polarity and turn opposite ways. The radii arrive as
// addresses of constants, which lit reads.
void ring_burst(uint32_t W, int32_t A, uint32_t radius12, uint32_t radius34) {
  struct Group {
    uint32_t radius;
    unsigned char polarity;
    int spin, spread;
  };
  const Group groups[4] = {
      {radius12, 0, 64, 0x0C00}, {radius12, 1, -64, 0x0C00}, {radius34, 1, 128, 0x1000}, {radius34, 0, -128, 0x1000}};
  for (const Group& g : groups)
    for (const int offset : {0, g.spread, -g.spread})
      ch4WheelOrbiter(lit(g.radius), g.polarity, W, sub(offset, A), g.spin, 65535);
}

// Both start at the same spot and part in opposite directions. At spin 160 a full turn is passed
// on the 410th move, which is the latest they can leave.
void spinner_pair(uint32_t W, float radius, unsigned char polarity, int angle) {
  ch4WheelSpinner(radius, polarity, W, angle, 160);
  ch4WheelSpinner(radius, polarity, W, angle, -160);
}

} // namespace

// Builds the spawn block on the guest stack, then hands the enemy to ch4WheelOrbiterMove through
// its address. A fire frame of 65535 means no shot: even at spin 64, the slowest used by the waves
// here, the enemy leaves by its 1153rd move.
void ch4WheelOrbiter(float radius, unsigned char polarity, uint32_t wheel, int angle, int spin,
                     unsigned short fire_frame) {
  CARRIED_ENTRY("ch4WheelOrbiter", 0x8C0B28FC, radius, polarity, wheel, angle, spin, fire_frame);
  carried::StackFrame frame(96);
  const uint32_t block = frame.top() - 64;
  orbit_block(block, radius, polarity, wheel, angle, spin);
  const uint32_t e = enemyModel3Create(at(block), 40);
  if (e == 0)
    return;
  put8(e + enemies::kModel3Flags, u8(e + enemies::kModel3Flags) | 4);
  put32(e + enemies::kModel3Behaviour, 0x8C0B27F8);
  put3(e + 16, 0.0f, 0.0f, 0.0f);
  orbit_data(u32(e + enemies::kModel3Data), wheel, radius, angle, spin, fire_frame);
}

// Common maker for spinners and switchers; `move` is the guest address of the behaviour to run. A
// nonzero `keep_clear` leaves flag 4 as the creator set it. Returns the enemy so that the caller
// can add its own data, or 0 if none was made.
uint32_t ch4WheelOrbiter4(float radius, uint32_t move, unsigned char polarity, uint32_t wheel, int angle, int spin,
                          unsigned char keep_clear) {
  CARRIED_ENTRY("ch4WheelOrbiter4", 0x8C0B2AA8, radius, move, polarity, wheel, angle, spin, keep_clear);
  carried::StackFrame frame(96);
  const uint32_t block = frame.top() - 64;
  orbit_block(block, radius, polarity, wheel, angle, spin);
  const uint32_t e = enemyModel4Create(at(block), 40);
  if (e == 0)
    return carried::result(testing, 0u);
  if (keep_clear == 0)
    put8(e + enemies::kModel4Flags, u8(e + enemies::kModel4Flags) | 4);
  put32(e + enemies::kModel4Behaviour, move);
  put3(e + 16, 0.0f, 0.0f, 0.0f);
  orbit_data(u32(e + enemies::kModel4Data), wheel, radius, angle, spin, 0);
  return carried::result(testing, e);
}

void ch4WheelSpinner(float radius, unsigned char polarity, uint32_t wheel, int angle, int spin) {
  CARRIED_ENTRY("ch4WheelSpinner", 0x8C0B2B98, radius, polarity, wheel, angle, spin);
  ch4WheelOrbiter4(radius, 0x8C0B29E0, polarity, wheel, angle, spin, 0);
}

void ch4WheelSwitcher(float radius, unsigned char mode, unsigned char polarity, uint32_t wheel, int angle, int spin) {
  CARRIED_ENTRY("ch4WheelSwitcher", 0x8C0B2D5C, radius, mode, polarity, wheel, angle, spin);
  const uint32_t e = ch4WheelOrbiter4(radius, 0x8C0B2BC0, polarity, wheel, angle, spin, 1);
  if (e == 0)
    return;
  const uint32_t data = u32(e + enemies::kModel4Data);
  // ch4WheelSwitcherMove rewrites the radius and spin during the loop, so the starting values are
  // kept apart. They are copied from what orbit_data has just stored.
  put32(data + kBaseRadius, u32(data + kRadius));
  put8(data + kMode, mode);
  put32(data + kBaseSpin, u32(data + kSpin));
  puts32(data + kPhase, 0);
}

// Moves the enemy to its current angle and radius, so callers must step those first. The fields at
// 16 and 20 briefly hold the old position and end as the movement of this frame: from x 10 to x 13
// leaves 3.
void ch4WheelOrbitPlace(uint32_t enemy, uint32_t data) {
  CARRIED_ENTRY("ch4WheelOrbitPlace", 0x8C0B2774, enemy, data);
  const uint32_t e = enemy, W = u32(data + kWheel);
  const float kx = f32(e + 4), ky = f32(e + 8);
  putf(e + 16, kx);
  putf(e + 20, ky);
  const int32_t a = s32(data + kAngle);
  const float r = f32(data + kRadius);
  const float x = f32(W + kWheelPos) + njSin(a) * r, y = f32(W + kWheelPos + 4) + njCos(a) * r;
  putf(e + 4, x);
  putf(e + 8, y);
  putf(e + 16, x - f32(e + 16));
  putf(e + 20, y - f32(e + 20));
}

uint32_t ch4WheelOrbiterMove(uint32_t enemy, float f4, float f5) {
  CARRIED_ENTRY("ch4WheelOrbiterMove", 0x8C0B27F8, enemy, f4, f5);
  const uint32_t e = enemy, data = u32(e + enemies::kModel3Data);
  const uint16_t frames = u16(data + kFrames);
  put16(data + kFrames, frames + 1);
  // The count is compared before its increment, so a fire frame of 0 would match on the first
  // move. The match comes once; if the target is too near on that frame, the shot is dropped and
  // not tried later.
  if (frames == u16(data + kFireFrame) && targetFartherThan(lit(0x8C0B28D4), at(e + 4)))
    bulletFire((u8(e + 42) & 1) != 0 ? 17 : 34, at(e + 4), aimAtPlayer(2, at(e + 4)), lit(0x8C0B28E0), f5);
  // The limit is one and an eighth turns. Returning 1 leaves the angle and position as they were.
  if (turned_out(e, data, 0x12000, {0x8C0B28E8, 0x8C0B28EC, 0x8C0B28F0, 0x8C0B28F4}))
    return carried::result(testing, 1u);
  puts32(data + kAngle, add(s32(data + kAngle), s32(data + kSpin)));
  ch4WheelOrbitPlace(e, data);
  return carried::result(testing, 0u);
}

uint32_t ch4WheelSpinnerMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4WheelSpinnerMove", 0x8C0B29E0, enemy);
  const uint32_t e = enemy, data = u32(e + enemies::kModel4Data);
  if (turned_out(e, data, 0x10000, {0x8C0B2A94, 0x8C0B2A98, 0x8C0B2A9C, 0x8C0B2AA0}))
    return carried::result(testing, 1u);
  const int32_t spin = s32(data + kSpin);
  const int32_t angle = add(s32(data + kAngle), spin);
  puts32(data + kAngle, angle);
  // The roll runs at eight times the orbit's rate and against it: spin 160 takes 1280 off each
  // move, a full roll in a little over 51 moves.
  puts32(e + 36, sub(s32(e + 36), mul(8, spin)));
  ch4WheelOrbitPlace(e, data);
  // Keeps the heading a quarter turn from the radius, on the side that suits the spin. Spin 160 at
  // angle 0x1000 gives -0x5000.
  puts32(e + 32, sub(spin >= 1 ? -0x4000 : 0x4000, angle));
  return carried::result(testing, 0u);
}

uint32_t ch4WheelSwitcherMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4WheelSwitcherMove", 0x8C0B2BC0, enemy);
  const uint32_t e = enemy, data = u32(e + enemies::kModel4Data);
  if (turned_out(e, data, 0x10000, {0x8C0B2D38, 0x8C0B2D3C, 0x8C0B2D40, 0x8C0B2D44}))
    return carried::result(testing, 1u);
  const int32_t base_spin = s32(data + kBaseSpin);
  // The byte at 104 is the step: 0 circles, 1 loops, 2 circles back. At spin 160 the loop is armed
  // on the 205th move and begins on the one after.
  switch (u8(e + 104)) {
  case 0:
    if (s32(data + kTurned) > 0x8000)
      put8(e + 104, 1);
    break;
  case 1: {
    // The loop takes 64 moves, as 64 times 0x200 is 0x8000.
    const int32_t phase = add(s32(data + kPhase), 0x200);
    puts32(data + kPhase, phase);
    const bool inward = u8(data + kMode) != 0;
    if (phase >= 0x8000) {
      // Sets the exact reversed spin and final radius, so no rounding from the sines or the
      // truncation is carried into the way back.
      puts32(data + kSpin, neg(base_spin));
      putf(data + kRadius, f32(data + kBaseRadius) + lit(inward ? 0x8C0B2D54 : 0x8C0B2D4C));
      puts32(e + 28, 0x8000);
      put8(e + 104, 2);
    } else {
      // Half the phase runs from 0 to a quarter turn, so the radius eases out to its full change.
      // Meanwhile the cosine of the whole phase takes the spin from its base through zero to its
      // negative.
      const float loop = lit(0x8C0B2D4C) * njSin(phase >> 1);
      putf(data + kRadius, f32(data + kBaseRadius) + (inward ? -loop : loop));
      puts32(data + kSpin, trunc(njCos(phase) * static_cast<float>(base_spin)));
      puts32(e + 28, phase);
    }
    break;
  }
  default:
    break;
  }
  // The console's roll step; the phase stops at 0x8000, so it never runs.
  if (s32(data + kPhase) > 0x8000)
    puts32(e + 36, sub(s32(e + 36), mul(8, s32(data + kSpin))));
  const int32_t angle = add(s32(data + kAngle), s32(data + kSpin));
  puts32(data + kAngle, angle);
  ch4WheelOrbitPlace(e, data);
  // The heading follows the starting spin, not the current one, so it does not jump at the
  // reversal. The turn at offset 28, which reaches 0x8000, brings the enemy round instead.
  puts32(e + 32, sub(base_spin >= 1 ? -0x4000 : 0x4000, angle));
  return carried::result(testing, 0u);
}

void ch4WheelOrbitWaves(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelOrbitWaves", 0x8C0B03F4, wheel);
  const uint32_t W = wheel;
  const int32_t A = s32(u32(W + kWheelFortress) + kFortPhase);
  uint32_t T = u16(W + kWheelWaveTimer), P = u16(W + kWheelOrbitCount);
  const bool first = A < 0x9000;
  // T counts steps over both halves: the first runs while T is 0 to 50, the second until T passes
  // 101. Later calls do nothing.
  if (first ? T > 50 : T > 101)
    return;
  // A step happens only when the wheel's timer is a multiple of 36; T and P stand still between.
  if (mods32(u16(W + kWheelTimer), 36) != 0)
    return;
  const bool hard = u8(core::kDifficulty) != 0;
  if (first) {
    // P cycles from 0 to 5, giving three orbiters of one polarity, then three of the other. The
    // second half uses the opposite order.
    ch4WheelOrbiter(lit(0x8C0B069C), P > 2 ? 1 : 0, W, neg(A), 96, 65535);
    // Above the lowest difficulty a second orbiter comes with a shot, at frame 365 for T 0 and 465
    // for T 50. Half a turn at spin 64 takes 512 moves, so the shot comes before the box test can
    // remove the enemy.
    if (hard)
      ch4WheelOrbiter(lit(0x8C0B06A8), T & 1, W, sub(-0x3800, A), -64, static_cast<uint16_t>(2 * T + 365));
    P += 1;
    T += 1;
    if (P == 6)
      P = 0;
    put16(W + kWheelOrbitCount, P);
    put16(W + kWheelWaveTimer, T);
    // T has already been advanced, so the bursts join the steps that began with T at 15 and 35.
    if (T == 16 || T == 36)
      ring_burst(W, A, 0x8C0B06AC, 0x8C0B06B0);
  } else {
    ch4WheelOrbiter(lit(0x8C0B093C), P < 3 ? 1 : 0, W, neg(A), -96, 65535);
    if (hard)
      ch4WheelOrbiter(lit(0x8C0B0948), T & 1, W, sub(0x2800, A), 64, static_cast<uint16_t>(444 - 2 * T));
    P += 1;
    if (P == 6)
      P = 0;
    T += 1;
    put16(W + kWheelOrbitCount, P);
    put16(W + kWheelWaveTimer, T);
    if (T == 67 || T == 87)
      ring_burst(W, A, 0x8C0B094C, 0x8C0B0950);
  }
}

// Runs a sequence kept in the wheel's wave byte: 0 waits for the fortress phase, 1, 3 and 5 bring
// enemies, 2 and 4 are pauses, and 6 ends it. The side count must be 0 when wave 1 begins.
void ch4WheelSpinnerWaves(uint32_t wheel) {
  CARRIED_ENTRY("ch4WheelSpinnerWaves", 0x8C0B0954, wheel);
  const uint32_t W = wheel;
  const int32_t A = s32(u32(W + kWheelFortress) + kFortPhase);
  const int angle = sub(-0x800, A);
  const uint32_t phase = u8(W + kWheelSpinnerWave);
  if (phase == 0) {
    if (A > 0x6000) {
      put8(W + kWheelSpinnerStep, 0);
      put8(W + kWheelSpinnerWave, 1);
    }
    return;
  }
  if (phase > 5)
    return;
  const uint8_t c = u8(W + kWheelSpinnerStep);
  // Stored before the switch so that a case which changes wave can overwrite it with 0. The cases
  // test the old value, c.
  put8(W + kWheelSpinnerStep, c + 1);
  uint32_t N = u16(W + kWheelOrbitSide);
  switch (phase) {
  case 1:
    if ((c & 15) == 0) {
      // One pair comes every 16 calls, 21 in all. N 0 to 3 share a fixed radius; N 4 takes one
      // step off the base and N 20 takes seventeen.
      const float r = N <= 3 ? lit(0x8C0B0A54)
                             : lit(0x8C0B09F0) - static_cast<float>(static_cast<int32_t>(N) - 3) * lit(0x8C0B09EC);
      spinner_pair(W, r, 0, angle);
      put16(W + kWheelOrbitSide, ++N);
      if (N == 21) {
        put16(W + kWheelOrbitSide, 0);
        put8(W + kWheelSpinnerStep, 0);
        put8(W + kWheelSpinnerWave, 2);
      }
    }
    break;
  case 2:
    if (c == 64) {
      put8(W + kWheelSpinnerStep, 0);
      put8(W + kWheelSpinnerWave, 3);
    }
    break;
  case 3:
    // Groups come at c 0, 100 and 200, and the third changes the wave before the byte could wrap
    // at 256.
    if (mods32(c, 100) == 0) {
      // One draw sets the direction for the whole group; the signs in the table then send three
      // switchers each way.
      const int S = (randomNext() & 1) == 0 ? 160 : -160;
      struct Switcher {
        uint32_t radius;
        unsigned char mode, polarity;
        int sign;
      };
      const Switcher group[6] = {{0x8C0B0B6C, 1, 1, -1}, {0x8C0B0B74, 0, 1, 1},  {0x8C0B0B78, 1, 1, -1},
                                 {0x8C0B0B7C, 0, 0, 1},  {0x8C0B0B80, 1, 0, -1}, {0x8C0B0B84, 0, 0, 1}};
      for (const Switcher& s : group)
        ch4WheelSwitcher(lit(s.radius), s.mode, s.polarity, W, angle, s.sign * S);
      put16(W + kWheelOrbitSide, ++N);
      if (N == 3) {
        put8(W + kWheelSpinnerStep, 0);
        put8(W + kWheelSpinnerWave, 4);
      }
    }
    break;
  case 4:
    if (c == 128) {
      put8(W + kWheelSpinnerStep, 0);
      put16(W + kWheelOrbitSide, 0);
      put8(W + kWheelSpinnerWave, 5);
    }
    break;
  case 5:
    // Twenty steps: N 0 and 1 bring a polarity 1 pair, N 2 brings both kinds, and N 3 to 19 a
    // polarity 0 pair whose radius shifts by one step each time.
    if ((c & 15) == 0) {
      if (N >= 2)
        spinner_pair(W, lit(0x8C0B0C88) * static_cast<float>(static_cast<int32_t>(N) - 2) + lit(0x8C0B0C8C), 0, angle);
      if (N <= 2)
        spinner_pair(W, lit(0x8C0B0C94), 1, angle);
      put16(W + kWheelOrbitSide, ++N);
      if (N == 20) {
        put16(W + kWheelOrbitSide, 0);
        put8(W + kWheelSpinnerStep, 0);
        put8(W + kWheelSpinnerWave, 6);
      }
    }
    break;
  default:
    break;
  }
}

} // namespace game
