// The chapter 2 boss's part falls in its death sequence, and the debris of a
// destroyed core.
#include "game/bullets/effects.h"
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// One family of falls: parts 4 and 5, or parts 6 and 7.
struct Fall {
  // The first seven are byte offsets into the boss record, each for the first part of the pair.
  // `ax` to `az` are guest addresses of float literals read through `lit`, while the spins are
  // plain angle steps per frame.
  uint32_t state, timer, offset, velocity, angles, small, burst;
  uint32_t ax, ay, az;
  uint32_t spin_x, spin_y, spin_z;
  uint32_t small_second; // the small explosion's floats: 0.0, this, then `small_third`
  uint32_t small_third;  // a literal's address, or 0 for 1.0
  uint32_t burst_second;
  uint32_t sound;
};
constexpr Fall k45 = {kFall45,        kFallTimer45, kFallOffset45, kFallVelocity45, kFallAngles45, kSmallPoint45,
                      kBurstPoint45,  0x8C09D1B4,   0x8C09D1B8,    0x8C09D1BC,      128,           64,
                      32,             0x8C09D1C4,   0,             0x8C09D1CC,      279};
constexpr Fall k67 = {kFall67,        kFallTimer67, kFallOffset67, kFallVelocity67, kFallAngles67, kSmallPoint67,
                      kBurstPoint67,  0x8C09D40C,   0x8C09D410,    0x8C09D414,      64,            64,
                      16,             0x8C09D420,   0x8C09D41C,    0x8C09D428,      278};

// `k` is 0 or 1 within the pair. State 1 spends one update turning into 2 without moving the part,
// state 2 falls, and 0 and 3 leave it alone. Velocity changes before it is added to the offset, so
// a frame's acceleration already shows in that frame.
void fall(const Fall& F, uint32_t r, uint8_t k, float f6, float f7) {
  const uint32_t state = r + F.state + k;
  switch (guest::read8(state)) {
  case 1:
    guest::write8(state, 2);
    return;
  case 2:
    break;
  default:
    return;
  }
  const uint32_t v = r + F.velocity + 12u * k, o = r + F.offset + 12u * k, a = r + F.angles + 12u * k;
  // X acceleration is opposite for the two parts, so they separate; Y and Z are the same for both.
  f32(v, k != 0 ? f32(v) + lit(F.ax) : f32(v) - lit(F.ax));
  f32(v + 4, f32(v + 4) - lit(F.ay));
  f32(v + 8, f32(v + 8) + lit(F.az));
  for (uint32_t i = 0; i < 12; i += 4)
    f32(o + i, f32(o + i) + f32(v + i));
  // An unsigned factor still gives a negative step: -1 times 128 wraps to 0xFFFFFF80, which adds
  // as -128.
  const uint32_t sign = k != 0 ? static_cast<uint32_t>(-1) : 1;
  add_angle(a + 8, sign * F.spin_z);
  add_angle(a + 4, sign * F.spin_y);
  add_angle(a, sign * F.spin_x);
  const uint32_t timer = r + F.timer + 2u * k;
  const uint16_t t = guest::read16(timer);
  if ((t & 1) == 0) {
    // Separate variables fix the order of the two draws, which an argument list would leave
    // unspecified.
    const uint32_t r1 = randomNext(), r2 = randomNext();
    const float third = F.small_third == 0 ? 1.0f : lit(F.small_third);
    effectExplosion(162, gptr<int32_t>(r + F.small + 12u * k), gptr<int32_t>(0), static_cast<int32_t>(r1),
                    static_cast<int32_t>(r2 & 0x1FF) - 256, 0.0f, lit(F.small_second), third);
    // The burst below takes this value on even frames and the caller's on odd ones.
    f6 = third;
  }
  // Drawn on each falling frame, so skipping it while the timer is low would shift later random
  // numbers. The threshold runs from 90 to 153: the burst can come at t = 91 and is certain by t =
  // 154.
  const uint32_t r3 = randomNext();
  if (t > (r3 & 0x3F) + 90) {
    guest::write8(state, 3);
    const uint32_t burst = r + F.burst + 12u * k;
    explosionBurst(gptr<float>(burst), gptr<float>(0), 8, 2.0f, lit(F.burst_second), f6, f7);
    soundEffect(burst, F.sound);
  }
  guest::write16(timer, static_cast<uint16_t>(t + 1));
}

} // namespace

void ch2BossPart45Fall(uint32_t record, uint8_t index, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart45Fall", 0x8C09CFD4, record, index, f4, f5, f6, f7);
  fall(k45, record, index, f6, f7);
}

void ch2BossPart67Fall(uint32_t record, uint8_t index, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart67Fall", 0x8C09D1D8, record, index, f4, f5, f6, f7);
  fall(k67, record, index, f6, f7);
}

void ch2BossDebris(uint32_t record, uint32_t index) {
  CARRIED_ENTRY("ch2BossDebris", 0x8C09CE90, record, index);
  carried::StackFrame frame(304);
  // Two adjacent 12-byte vectors on the guest stack: the drift, then the common start point.
  const uint32_t r = record, k = index & 0xFF, v = frame.top() - 44, p = frame.top() - 32;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(r + kPosition), f32(r + kPosition + 4), 0.0f);
  njCalcPointEx(gptr<float>(kDebrisPoints + 12 * k), gptr<float>(p));
  njPopMatrixEx();
  for (uint32_t i = 0; i < 7; ++i) {
    const float r1 = randomFloat(), r2 = randomFloat();
    const float bias = lit(0x8C09CFBC);
    // The four even pieces are biased one way in X and the three odd ones the other way.
    f32(v, (i & 1) == 0 ? lit(0x8C09CFB8) * r1 - bias : lit(0x8C09CFB8) * r1 + bias);
    f32(v + 4, lit(0x8C09CFC0) * r2 + static_cast<float>(static_cast<int32_t>(i)) * lit(0x8C09CFAC) - lit(0x8C09CFB0));
    f32(v + 8, 0.0f);
    const uint32_t w = randomNext(), s = randomNext();
    effectDriftCreate(0, gptr<int32_t>(p), gptr<int32_t>(v), w, static_cast<uint32_t>(static_cast<int32_t>(s & 0xFF) - 128),
                      0, 0, 0.0f, lit(0x8C09CFCC), lit(0x8C09CFC8));
  }
}

} // namespace game
