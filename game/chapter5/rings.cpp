// The final battle's ring work: the aim that all its attacks use, the three
// shock rings that mark the ring phase, the closing and the end, and the
// moving rings and ring waves of spiral bullets.
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/chapter5/final_fields.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using namespace chapter5::final;

namespace {

// The timer is 16 bits wide, so it wraps from 65535 to 0. Both movers call this as their last
// step, so a test of the timer earlier in the call sees the count before this call's increment.
inline void tick(uint32_t d) { guest::write16(d + kTimer, static_cast<uint16_t>(guest::read16(d + kTimer) + 1)); }

// Copies all three coordinates as raw words, though ease_position and arrive write just the first
// two. Callers run this before they move, because ease_position blends from the stored start and
// not from the current place.
void ease_start(uint32_t d) {
  wf(d + kEase, 0.0f);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(d + kEaseStart + i, guest::read32(d + kPosition + i));
}

// The weight s is 0 at the start and 1 at the end: from 10 to 50 with s at 0.25 gives 12.5 + 7.5 =
// 20. The third coordinate is left alone.
void ease_position(uint32_t d, float s) {
  wf(d + kPosition, s * rf(d + kEaseEnd) + (1.0f - s) * rf(d + kEaseStart));
  wf(d + kPosition + 4, s * rf(d + kEaseEnd + 4) + (1.0f - s) * rf(d + kEaseStart + 4));
}

// Copies the end's bits instead of blending once more, so the place is exact even when the last
// speed step carried the ease past its end.
void arrive(uint32_t d) {
  guest::write32(d + kPosition, guest::read32(d + kEaseEnd));
  guest::write32(d + kPosition + 4, guest::read32(d + kEaseEnd + 4));
}

// Whether the ease has reached its end (also when the parameter is not a
// number, as the game's compare says).
inline bool reached(uint32_t end, float e) { return !(e < lit(end)); }
} // namespace

// The joined-players byte works as a mask: 1 or 2 aims at that one player, 3 at the sum of both
// places times a literal, and another value at the origin. The result is signed; callers that need
// 0 to 65535 must add a turn themselves.
int32_t ch5FinalAim(uint32_t p) {
  CARRIED_ENTRY("ch5FinalAim", 0x8C0BF804, p);
  float tx = 0.0f, ty = 0.0f;
  const uint32_t p0 = player::record(0), p1 = player::record(1);
  switch (guest::read8(stage::kJoinedPlayers)) {
  case 1:
    tx = rf(p0 + 96);
    ty = rf(p0 + 100);
    break;
  case 2:
    tx = rf(p1 + 96);
    ty = rf(p1 + 100);
    break;
  case 3:
    tx = (rf(p0 + 96) + rf(p1 + 96)) * lit(0x8C0BF890);
    ty = (rf(p0 + 100) + rf(p1 + 100)) * lit(0x8C0BF890);
    break;
  default:
    break;
  }
  // The x difference is negated and passed first, so a target straight along +y gives angle 0 and
  // one towards +x gives a negative angle before the scaling.
  return carried::result(testing, cpu::ftrc(mathAtan2(-(tx - rf(p)), ty - rf(p + 4)) * lit(0x8C0BF898)));
}

uint32_t ch5FinalRingStart(int32_t work) {
  CARRIED_ENTRY("ch5FinalRingStart", 0x8C0BFA28, work);
  const uint32_t d = static_cast<uint32_t>(work);
  return carried::result(testing, shockRingFromBlock({d + kPosition, 0.0f, 0.0f, lit(0x8C0BFADC), lit(0x8C0BFAE0),
                                                      0x1850000, 1, -8, 255, 15, 1.0f, 1.0f},
                                                     63));
}

// The ring begins at f and its speed is f divided by a literal, negated, so the time it takes to
// shrink to nothing does not depend on f. The unnamed last parameter plays no part.
uint32_t ch5FinalRingClose(int32_t work, float f, float) {
  CARRIED_ENTRY("ch5FinalRingClose", 0x8C0BF964, work, f);
  const uint32_t d = static_cast<uint32_t>(work);
  return carried::result(
      testing, shockRingFromBlock(
                   {d + kWorld, f, -f / lit(0x8C0BFA20), f, 0.0f, 0x18E0000, 7, 10, 0, 0, lit(0x8C0BFA1C), 1.0f}, 63));
}

uint32_t ch5FinalRingEnd(int32_t work, float f, float) {
  CARRIED_ENTRY("ch5FinalRingEnd", 0x8C0BF89C, work, f);
  const uint32_t d = static_cast<uint32_t>(work);
  // The speed is proportional to f and fills two fields of the block, so both have to change
  // together.
  const float speed = f * lit(0x8C0BF958) / lit(0x8C0BF960);
  return carried::result(
      testing, shockRingFromBlock({d + kWorld, 0.0f, speed, f, speed, 0x18E0000, 5, -17, 255, 60, 1.0f, 1.0f}, 63));
}

// Steps run 0 set-up, 1 wait, 2 choose a destination, 3 travel, 4 fire two volleys, then back to
// 2. Apart from step 0, which runs on into step 1, a new step takes effect on the next call.
void ch5FinalMoveRings(int32_t work) {
  CARRIED_ENTRY("ch5FinalMoveRings", 0x8C0BFD98, work);
  const uint32_t d = static_cast<uint32_t>(work);
  // While this flag is set the speed drops by 256 a call to a floor of 128: 512, 256, 128. Steps 0
  // and 1 are left out because step 1 is what first sets the speed.
  if (guest::read8(d + kRingsStep) >= 2 && (guest::read8(stage::kBattleFlags) & 4) != 0) {
    const int32_t speed = add(rs(d + kRingsSpeed), -256);
    ws(d + kRingsSpeed, speed <= 128 ? 128 : speed);
  }
  uint8_t step = guest::read8(d + kRingsStep);
  if (step == 0) {
    // Drawn once at set-up, so the order in which the two bullet kinds alternate holds for the
    // whole run.
    guest::write8(d + kRingsBit, randomNext() & 1);
    guest::write16(d + kRingsVolleys, 0);
    guest::write8(d + kRingsStep, 1);
    step = 1;
  }
  switch (step) {
  case 1:
    if (guest::read16(d + kTimer) >= 60) {
      const uint8_t level = difficulty();
      // Levels 0 and 1 start at 256; any other value starts at 384.
      ws(d + kRingsSpeed, level != 0 && level != 1 ? 384 : 256);
      guest::write8(d + kRingsStep, 2);
    }
    break;
  case 2: {
    // Each new trip is 16 faster, up to 512. From 256 that cap is reached on the 16th trip, unless
    // the battle flag slows it in between.
    const int32_t speed = add(rs(d + kRingsSpeed), 16);
    ws(d + kRingsSpeed, speed > 512 ? 512 : speed);
    ease_start(d);
    float x;
    // The current side of x = 0 selects which random range the next x comes from; zero, or a value
    // that is not a number, takes the first. The x is drawn before the y, so swapping the draws
    // would change the destinations.
    if (!(rf(d + kPosition) > 0.0f))
      x = randomFloat() * lit(0x8C0BFF9C) + lit(0x8C0BFFA0);
    else
      x = randomFloat() * lit(0x8C0BFF44) - lit(0x8C0BFF48);
    wf(d + kEaseEnd, x);
    wf(d + kEaseEnd + 4, randomFloat() * lit(0x8C0BFFA4) + lit(0x8C0BFFA8));
    guest::write8(d + kRingsStep, 3);
    break;
  }
  case 3: {
    // The ease parameter is also the sine's angle, in Ninja units of 65536 to a turn. A speed of
    // 256 therefore advances it by 1/256 of a turn a call.
    const float e = rf(d + kEase) + static_cast<float>(rs(d + kRingsSpeed));
    wf(d + kEase, e);
    if (reached(0x8C0C001C, e)) {
      // Zero here makes the first call of step 4 pass its test for a multiple of 32, so the first
      // volley leaves at once and the second 32 calls later.
      guest::write16(d + kRingsSince, 0);
      arrive(d);
      guest::write8(d + kRingsStep, 4);
    } else {
      ease_position(d, njSin(cpu::ftrc(e)));
    }
    break;
  }
  case 4: {
    if ((guest::read16(d + kRingsSince) & 31) == 0) {
      // The kind and the speed literal both switch with the volley's parity. With the bit set the
      // kinds go 17, 34, 17, 34; with it clear, 34, 17, 34, 17.
      const bool even = (guest::read16(d + kRingsVolleys) & 1) == 0;
      const bool bit = guest::read8(d + kRingsBit) != 0;
      const uint8_t kind = even ? (bit ? 17 : 34) : (bit ? 34 : 17);
      const float v = lit(even ? 0x8C0C0094 : 0x8C0C0160);
      // 34 steps of 1927 make 65518, 18 short of a full turn, so the ring closes almost evenly.
      // Two bullets leave at each angle with opposite signs of 320, which makes 68 a volley.
      for (uint32_t i = 0; i < 34; ++i) {
        ch5FinalSpiralBullet(kind, d + kPosition, Word(1927 * i), Word(320), v);
        ch5FinalSpiralBullet(kind, d + kPosition, Word(1927 * i), Word(static_cast<uint32_t>(-320)), v);
      }
      // The count is not cleared between stops. Leaving on an even count is what gives two volleys
      // a stop and lets the next stop begin with the same kind again.
      const uint16_t volleys = static_cast<uint16_t>(guest::read16(d + kRingsVolleys) + 1);
      guest::write16(d + kRingsVolleys, volleys);
      if ((volleys & 1) == 0)
        guest::write8(d + kRingsStep, 2);
    }
    guest::write16(d + kRingsSince, static_cast<uint16_t>(guest::read16(d + kRingsSince) + 1));
    break;
  }
  default:
    break;
  }
  // Refreshed after the move, so the fan's aim starts from the new place, and in all steps, not
  // just while firing.
  ws(d + kFanAngle, ch5FinalAim(d + kPosition));
  tick(d);
}

// Eases to its firing place, then stays in step 2 and sends waves. It shares the ease fields, the
// position and the timer with ch5FinalMoveRings, so running both on one work in the same call
// would overwrite the ease and count the timer twice.
void ch5FinalRingWaves(int32_t work) {
  CARRIED_ENTRY("ch5FinalRingWaves", 0x8C0C016C, work);
  const uint32_t d = static_cast<uint32_t>(work);
  uint8_t step = guest::read8(d + kWavesStep);
  if (step == 0) {
    guest::write8(d + kFanDirection, randomNext() & 1);
    ws(d + kFanSpeed, 0);
    guest::write16(d + kWavesFired, 0);
    ease_start(d);
    wf(d + kEaseEnd, 0.0f);
    guest::write32(d + kEaseEnd + 4, guest::read32(0x8C0C0418));
    guest::write8(d + kWavesStep, 1);
    step = 1;
  }
  if (step == 1) {
    const float e = rf(d + kEase) + lit(0x8C0C041C);
    wf(d + kEase, e);
    if (reached(0x8C0C0420, e)) {
      switch (difficulty()) {
      case 2:
        ws(d + kWavesBullets, 30);
        break;
      case 1:
        ws(d + kWavesBullets, 20);
        break;
      case 0:
        ws(d + kWavesBullets, 10);
        break;
      default:
        break;
      }
      // Cleared so that the first call of step 2 fires a wave at once.
      guest::write16(d + kWavesFrames, 0);
      arrive(d);
      ws(d + kFanAngle, 0x8000);
      guest::write8(d + kWavesStep, 2);
    } else {
      const float s = njSin(cpu::ftrc(e));
      ease_position(d, s);
      // A negative aim gets a full turn added, for example -16384 becomes 49152, so the blend
      // below works from a value of 0 to 65535. As s grows, the angle leaves the aim and nears the
      // literal.
      int32_t a = ch5FinalAim(d + kPosition);
      if (a < 0)
        a += 0x10000;
      ws(d + kFanAngle, cpu::ftrc(s * lit(0x8C0C042C) + (1.0f - s) * static_cast<float>(a)));
    }
  } else if (step == 2) {
    if ((guest::read8(stage::kBattleFlags) & 4) != 0) {
      // Loses 16 a call while the flag is set, but stops at 10: 30, 14, 10.
      const int32_t n = add(rs(d + kWavesBullets), -16);
      ws(d + kWavesBullets, n <= 9 ? 10 : n);
    }
    if ((guest::read16(d + kWavesFrames) & 63) == 0) {
      uint32_t b = randomNext();
      // Whole-number division: 30 bullets give a step of 2184, which covers 65520 of 65536. The
      // random first angle turns each wave differently.
      const uint32_t step_angle = divs32(0x10000, guest::read32(d + kWavesBullets));
      // The count is the task data's own for a difficulty the game does not
      // know: the wave stops at the first bullet that finds no task.
      for (int32_t i = 0; i < rs(d + kWavesBullets); ++i) {
        // Kinds go in pairs around the ring: bullets 0 and 1 are 17, 2 and 3 are 34, then 17
        // again.
        const uint8_t kind = static_cast<int32_t>(mods32(static_cast<uint32_t>(i), 4)) < 2 ? 17 : 34;
        if (ch5FinalSpiralBullet(kind, d + kPosition, Word(b), Word(64), lit(0x8C0C0440)) == 0)
          break;
        if (ch5FinalSpiralBullet(kind, d + kPosition, Word(b), Word(static_cast<uint32_t>(-64)), lit(0x8C0C0440)) == 0)
          break;
        b += step_angle;
      }
      guest::write16(d + kWavesFired, static_cast<uint16_t>(guest::read16(d + kWavesFired) + 1));
      // Done after the loop, so a wave of 10 is followed by waves of 12 and 14 while the flag is
      // clear.
      ws(d + kWavesBullets, add(rs(d + kWavesBullets), 2));
    }
    guest::write16(d + kWavesFrames, static_cast<uint16_t>(guest::read16(d + kWavesFrames) + 1));
  }
  tick(d);
}

} // namespace game
