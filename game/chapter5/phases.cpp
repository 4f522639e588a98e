// The chapter 5 boss's three attack phases: homing volleys and bullet streams
// from the armour, missiles from the side parts, and at the core sweeping
// pairs, laser fans whose period shrinks, aimed fans and a glow.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/boss_fields.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using namespace chapter5::boss;

namespace {
// Moves the boss along an arc. Because y follows the cosine of twice the angle, it equals a -
// 2x²/a before the offset, so the path is a parabola swung back and forth, not a loop. The
// amplitude grows by a step per call until it reaches the limit, which eases the motion in. cmax,
// cstep and cy are addresses of constants, not values.
void sway(uint32_t b, uint32_t amplitude, uint32_t cmax, uint32_t cstep, uint32_t cy, bool add) {
  if (rf(b + amplitude) < lit(cmax))
    wf(b + amplitude, rf(b + amplitude) + lit(cstep));
  // At 0x80 a call, one full swing takes 0x10000 / 0x80 = 512 calls. The arithmetic is unsigned so
  // that it can wrap.
  const int32_t angle = static_cast<int32_t>(guest::read32(b + kAngle) + 0x80);
  ws(b + kAngle, angle);
  const float a = rf(b + amplitude);
  wf(b + kPosition, njSin(angle) * a);
  const float y = njCos(static_cast<int32_t>(static_cast<uint32_t>(angle) * 2u)) * a;
  wf(b + kPosition + 4, add ? y + lit(cy) : y - lit(cy));
}

// Clears bits 1 and 7 of the record's first word and keeps the rest: 0x0083 becomes 0x0001.
inline void open_record(uint32_t record) { guest::write16(record, guest::read16(record) & 0xFF7D); }
inline uint8_t polarity_of(uint32_t record) { return bullet_kind(guest::read8(record + 2)); }
inline bool dropped_out() { return (guest::read8(stage::kBattleFlags) & 4) != 0; }

// One of phase 1's bullet streams.
struct Stream {
  // Offset from the boss of the counter byte. The byte right after it holds the part whose turn it
  // is, so each stream uses two bytes.
  uint32_t counter;
  bool halve, needs_broken, random_speed;
  // A shot's direction is base plus a random number cut by mask. Base 0x7000 with mask 0x1FFF
  // gives 0x7000 to 0x8FFF, spread around 0x8000.
  uint32_t mask, base;
  uint32_t speed_scale, speed_offset; // speed_offset alone when the speed is fixed
  uint32_t effect_scale, effect_depth;
};

// Counts calls and, when the threshold is reached, gives one armour part its turn to shoot. A
// threshold of 10 means a turn every 10 calls, or every 5 when halved. periods is the guest
// address of five bytes indexed by kMercy, which must therefore stay within 0 to 4.
void stream(uint32_t b, const Stream& st, uint32_t periods) {
  const uint32_t counter = b + st.counter, index = counter + 1;
  const uint8_t c = static_cast<uint8_t>(guest::read8(counter) + 1);
  guest::write8(counter, c);
  uint8_t threshold = guest::read8(periods + guest::read8(b + kMercy));
  if (st.halve)
    threshold = static_cast<uint8_t>(threshold >> 1);
  if (threshold > c)
    return;
  const uint8_t k = guest::read8(index);
  // A part that may not shoot still uses up its turn, because the counter and index move on below.
  // The rate per part thus stays the same however many are broken.
  if (!st.needs_broken || guest::read8(b + kArmourBroken + k) != 0) {
    const uint8_t polarity = polarity_of(b + kArmour + 64 * (k & 3));
    // Random numbers are drawn in separate statements to fix their order, as C++ leaves the order
    // of evaluating call arguments open. Swapping them would change every later draw.
    const uint32_t r1 = randomNext();
    const uint32_t r2 = randomNext();
    const float speed =
        st.random_speed ? randomFloat() * lit(st.speed_scale) + lit(st.speed_offset) : lit(st.speed_offset);
    // Each part owns four muzzle points of 12 bytes. Part 2 with low random bits 3 gives point 11,
    // at byte 132.
    const uint32_t i = ((k & 0x3Fu) << 2) | (r1 & 3);
    const uint32_t point = b + kPartPoints + 12 * i;
    bulletFire(polarity, at(point), static_cast<int>(st.base + (r2 & st.mask)), speed, 0.0f);
    effectFollowScaled(polarity == 34 ? 4 : 7, gptr<int>(b), gptr<Word>(point), lit(st.effect_scale),
                       lit(st.effect_depth));
  }
  guest::write8(counter, 0);
  guest::write8(index, static_cast<uint8_t>((k + 1) & 3));
}
} // namespace

// Step 0 clears the streams, step 1 waits and opens the armour, and steps 2 and 3 attack. Only
// step 3 fires homing bullets, while the streams run in both.
void ch5BossPhase1(uint32_t b, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch5BossPhase1", 0x8C0BB29C, b, f1, f2, f3, f4);
  carried::StackFrame frame(288);
  const uint32_t periods = frame.top() - 8;
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(periods + i, guest::read8(0x8C10784C + i));
  sway(b, kSway12, 0x8C0BB348, 0x8C0BB34C, 0x8C0BB358, false);
  const uint8_t step = guest::read8(b + kStep);
  // The switch reads the step again, so step 1 already runs in this same call.
  if (step == 0) {
    for (uint32_t i = 0; i < 6; ++i)
      guest::write8(b + kStreams + i, 0);
    guest::write8(b + kStep, 1);
  }
  switch (guest::read8(b + kStep)) {
  case 1:
    // The shared count at the bottom still runs after this reset, so step 2 starts with a counter
    // of 1.
    if (guest::read16(b + kCounter) == 60) {
      ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone1), 0, 2, f1, f2, f3, f4);
      ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone1), 1, 2, f1, f2, f3, f4);
      guest::write8(b + kTimerStart, 1);
      for (uint32_t k = 0; k < 4; ++k)
        open_record(b + kArmour + 64 * k);
      guest::write16(b + kHomingCountdown, 192);
      guest::write16(b + kCounter, 0);
      guest::write8(b + kStep, 2);
    }
    break;
  case 2:
  case 3: {
    // Resetting the counter here keeps the homing test below false throughout step 2. Homing has
    // to wait for the counter to pass 300 a second time.
    if (guest::read8(b + kStep) == 2 && guest::read16(b + kCounter) > 300) {
      guest::write16(b + kCounter, 0);
      guest::write8(b + kStep, 3);
    }
    // Every call with the flag set adds two full intervals of 192 to the wait, so homing stays
    // away well after the flag clears.
    if (dropped_out())
      guest::write16(b + kHomingCountdown, static_cast<uint16_t>(guest::read16(b + kHomingCountdown) + 384));
    if (guest::read16(b + kCounter) > 300) {
      const uint16_t countdown = guest::read16(b + kHomingCountdown);
      if (countdown != 0) {
        guest::write16(b + kHomingCountdown, static_cast<uint16_t>(countdown - 1));
      } else {
        // Looks for the next intact part, trying each of the four once. If all are broken nothing
        // is fired, but the countdown restarts anyway. The break limits it to one bullet per
        // interval, and the interval is 193 calls: 192 to count down and one to fire.
        for (int tries = 0; tries < 4; ++tries) {
          const uint8_t k = guest::read8(b + kHomingPart) & 3;
          guest::write8(b + kHomingPart, static_cast<uint8_t>((k + 1) & 3));
          if (guest::read8(b + kArmourBroken + k) != 0)
            continue;
          const uint32_t point = b + kArmourPoints + 12 * k;
          // Parts 0 and 3 fire with argument 1 and effect 4, parts 1 and 2 with argument 0 and
          // effect 7.
          const bool outer = k == 0 || k == 3;
          soundEffect(point, 257);
          homingBulletCreate(outer ? 1 : 0, at(point), Word(0x400), Word(0x8000), lit(0x8C0BB574), lit(0x8C0BB570),
                             lit(0x8C0BB56C));
          effectFollowScaled(outer ? 4 : 7, gptr<int>(b), gptr<Word>(point), 1.0f, lit(0x8C0BB5C8));
          break;
        }
        guest::write16(b + kHomingCountdown, 192);
      }
    }
    // The first two streams shoot from broken parts, so fire thickens as the armour is lost, while
    // the third shoots from every part in turn.
    stream(b, {kStreams, false, true, true, 0x3FFF, 0x6000, 0x8C0BB698, 0x8C0BB69C, 0x8C0BB740, 0x8C0BB73C}, periods);
    stream(b, {kStreams + 2, true, true, true, 0x1FFF, 0x7000, 0x8C0BB7AC, 0x8C0BB7B0, 0x8C0BB840, 0x8C0BB83C},
           periods);
    // The zero speed_scale is never read, since the speed here is fixed.
    stream(b, {kStreams + 4, false, false, false, 0x1FFF, 0x7000, 0, 0x8C0BB898, 0x8C0BB8F0, 0x8C0BB8EC}, periods);
    break;
  }
  default:
    break;
  }
  guest::write16(b + kCounter, static_cast<uint16_t>(guest::read16(b + kCounter) + 1));
}

// Sways, opens the two side parts after a wait, then launches missiles from them in turn. Drones
// join later on a separate count.
void ch5BossPhase2(int32_t work, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch5BossPhase2", 0x8C0BBB6C, work, f1, f2, f3, f4);
  const uint32_t b = static_cast<uint32_t>(work);
  const float ox = rf(b + kPosition), oy = rf(b + kPosition + 4);
  // kDrift holds the old position for a moment and becomes this call's movement once sway has run.
  // Its steps cannot be reordered.
  wf(b + kDrift, ox);
  wf(b + kDrift + 4, oy);
  sway(b, kSway12, 0x8C0BBD54, 0x8C0BBD58, 0x8C0BBD64, true);
  wf(b + kDrift, rf(b + kPosition) - rf(b + kDrift));
  wf(b + kDrift + 4, rf(b + kPosition + 4) - rf(b + kDrift + 4));
  if (guest::read8(b + kStep) == 0) {
    guest::write16(b + kCounter, 0);
    // Filling the counter to its period makes the first missile leave as soon as step 2 begins.
    guest::write16(b + kMissileCounter, guest::read16(b + kMissilePeriod));
    guest::write8(b + kStep, 1);
  }
  switch (guest::read8(b + kStep)) {
  case 1:
    if (guest::read16(b + kCounter) == 60) {
      open_record(b + kSide);
      open_record(b + kSide + 64);
      guest::write8(b + kTimerStart, 1);
      guest::write16(b + kCounter, 0);
      guest::write8(b + kStep, 2);
    }
    break;
  case 2: {
    const int16_t counter = static_cast<int16_t>(guest::read16(b + kMissileCounter));
    if (counter == static_cast<int16_t>(guest::read16(b + kMissilePeriod))) {
      const uint8_t k = guest::read8(b + kMissileSide) & 1;
      // A broken side still takes its turn, so the surviving side fires no faster. Since the
      // counter climbs from 0 to the period before the next launch, launches are period + 1 calls
      // apart.
      if (guest::read8(b + kSideBroken + k) == 0)
        ch5BossMissileCreate(Word(b), k == 0 ? 1 : 0, b + kSidePoints + 12 * k, Word(k == 0 ? 0x6000 : 0xA000),
                             lit(0x8C0BBD6C), lit(0x8C0BBD68));
      guest::write8(b + kMissileSide, static_cast<uint8_t>((k + 1) & 1));
      guest::write16(b + kMissileCounter, 0);
    } else {
      guest::write16(b + kMissileCounter, static_cast<uint16_t>(counter + 1));
    }
    break;
  }
  default:
    break;
  }
  // The counter restarted when the sides opened, so this equality holds 384 calls later and
  // launches the drones once.
  if (guest::read8(b + kTimerStart) != 0 && guest::read16(b + kCounter) == 384) {
    ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone2), 0, 0, f1, f2, f3, f4);
    ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone2), 1, 1, f1, f2, f3, f4);
  }
  guest::write16(b + kCounter, static_cast<uint16_t>(guest::read16(b + kCounter) + 1));
}

// Opens the core, sweeps mirrored pairs of bullets, sets up the fans in one call and then stays in
// step 3. There one counter times the laser fans, the core's turn and the aimed fans.
void ch5BossPhase3(uint32_t b, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch5BossPhase3", 0x8C0BC01C, b, f1, f2, f3, f4);
  carried::StackFrame frame(296);
  const uint32_t floors = frame.top() - 12;
  for (uint32_t i = 0; i < 10; i += 2)
    guest::write16(floors + i, guest::read16(0x8C107890 + i));
  sway(b, kSway3, 0x8C0BC114, 0x8C0BC118, 0x8C0BC124, true);
  // The muzzle is rebuilt from the swayed position before anything fires from it.
  wf(b + kMuzzle, rf(b + kPosition));
  wf(b + kMuzzle + 4, rf(b + kPosition + 4) + lit(0x8C0BC128));
  wf(b + kMuzzle + 8, lit(0x8C0BC12C));
  // The floor for the fan period comes from a table of five 16-bit values, so kMercy has to be 0
  // to 4 here as well.
  const uint16_t t = guest::read16(floors + 2 * guest::read8(b + kMercy));
  const uint32_t core = b + kCore;
  switch (guest::read8(b + kStep)) {
  case 0: {
    const uint16_t c = guest::read16(b + kCounter);
    guest::write16(b + kCounter, static_cast<uint16_t>(c + 1));
    if (c == 60) {
      open_record(core);
      guest::write8(b + kTimerStart, 1);
      guest::write16(b + kCounter, 0);
      guest::write8(b + kStep, 1);
    }
    break;
  }
  case 1: {
    const uint16_t c = guest::read16(b + kCounter);
    // Even counts 62 to 238 fire 89 pairs, each 0x200 further round. Count 62 gives 0x2600 and its
    // mirror 0xDA00, and the two meet at 0x8000 on count 152.
    if (c >= 61 && c <= 239 && (c & 1) == 0) {
      const uint8_t polarity = polarity_of(core);
      bulletFireAt1030c(polarity, at(b + kMuzzle), c * 256 - 0x1800, lit(0x8C0BC228), 0.0f);
      bulletFireAt1030c(polarity, at(b + kMuzzle), 0x1800 - c * 256, lit(0x8C0BC228), 0.0f);
      if ((c & 3) == 0)
        ch5BossCoreGlow(b, 0);
    }
    if (c > 260) {
      guest::write16(b + kCounter, 0);
      ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone3), 0, 1, f1, f2, f3, f4);
      ch5BossDroneCreate(Word(b), Word(entry::kCh5BossDrone3), 1, 0, f1, f2, f3, f4);
      guest::write8(b + kStep, 2);
    } else {
      guest::write16(b + kCounter, static_cast<uint16_t>(c + 1));
    }
    break;
  }
  case 2:
    ch5BossLaserFan(static_cast<int32_t>(b));
    guest::write8(b + kCoreTurning, 0);
    guest::write8(b + kCoreTurnFrame, 0);
    guest::write16(b + kFanCounter, 0);
    guest::write16(b + kFanPeriod, 81);
    guest::write16(b + kCounter, 0);
    guest::write8(b + kAimedFans, 0);
    ws(b + kAimedStep, 0x1000);
    guest::write8(b + kStep, 3);
    break;
  case 3: {
    // Each full period fires a laser fan and, above the floor t, shortens the next period by 2.
    // With t = 40 it goes 81, 79 and so on to 41, then 39, and stays there.
    const uint16_t fan = static_cast<uint16_t>(guest::read16(b + kFanCounter) + 1);
    guest::write16(b + kFanCounter, fan);
    uint16_t period = guest::read16(b + kFanPeriod);
    if (fan == period) {
      if (t < period) {
        // A floor of 0 lets the period wrap below 0, as the game's u16 does.
        period = static_cast<uint16_t>(period - 2);
        guest::write16(b + kFanPeriod, period);
      }
      guest::write16(b + kFanCounter, 0);
      ch5BossLaserFan(static_cast<int32_t>(b));
    } else if (static_cast<uint16_t>(period - 16) == fan) {
      guest::write8(b + kCoreTurning, 1);
      if ((guest::read8(core + 2) & 1) == 0) {
        wf(b + kCoreTurnFrom, lit(0x8C0BC398));
        wf(b + kCoreTurnTo, 0.0f);
      } else {
        wf(b + kCoreTurnFrom, 0.0f);
        wf(b + kCoreTurnTo, lit(0x8C0BC334));
      }
    }
    if (guest::read8(b + kCoreTurning) != 0) {
      const uint8_t f = static_cast<uint8_t>(guest::read8(b + kCoreTurnFrame) + 1);
      guest::write8(b + kCoreTurnFrame, f);
      // Polarity flips halfway through the turn, nine counts ahead of the fan, so the fan reads
      // the new one.
      if (f == 8)
        guest::write8(core + 2, guest::read8(core + 2) == 54 ? 53 : 54);
      // The weight falls along half a cosine, slow at both ends. At f = 16 the cosine is -1 and
      // the weight 0, so the core stops exactly on kCoreTurnTo.
      const float e = lit(0x8C0BC4F4) + njCos(static_cast<int32_t>(f) << 11) * lit(0x8C0BC4F4);
      ws(b + kCoreAngles + 8, cpu::ftrc(e * rf(b + kCoreTurnFrom) + (1.0f - e) * rf(b + kCoreTurnTo)));
      if (f == 16) {
        guest::write8(b + kCoreTurning, 0);
        guest::write8(b + kCoreTurnFrame, 0);
      }
    }
    if (dropped_out()) {
      ws(b + kAimedStep, 0x1000);
      // Widened before the cap, so a period that wrapped below 0 comes back to 81.
      const uint32_t raised = static_cast<uint32_t>(guest::read16(b + kFanPeriod)) + 24;
      guest::write16(b + kFanPeriod, static_cast<uint16_t>(raised > 81 ? 81 : raised));
    }
    period = guest::read16(b + kFanPeriod);
    // The period is read again because the code above may have changed it. This break also skips
    // the glow and the counter. Going down by 2 from 81, the aimed fans first appear at 53.
    if (period > 54)
      break;
    // A period below 3 divides by 0: the runtime's division gives 0, so a fan
    // comes every frame.
    if (mods32(guest::read16(b + kFanCounter), divs32(period, 3)) == 0) {
      // Angles as the game's 32-bit words, wrapping.
      const uint32_t s = guest::read32(b + kAimedStep);
      const uint32_t a = static_cast<uint32_t>(aimAtPlayer(2, at(b + kMuzzle)));
      const uint8_t fans = guest::read8(b + kAimedFans);
      uint32_t angle;
      int count;
      if ((fans & 1) == 0) {
        // Ten bullets start 4.5 steps to one side, so the aim line falls in the gap between the
        // middle two. The nine of the other branch start 4 steps out and send one straight along
        // it.
        angle = a - (4 * s + static_cast<uint32_t>(static_cast<int32_t>(s) >> 1));
        count = 10;
      } else {
        const uint8_t d = difficulty();
        // Narrows the step while it is above this difficulty's minimum. The current fan already
        // holds the old step in s, so the change shows from the next one.
        if (rs(0x8C10789C + 4 * d) < rs(b + kAimedStep))
          ws(b + kAimedStep, add(rs(b + kAimedStep), neg(rs(0x8C1078A8 + 4 * d))));
        angle = a - 4 * s;
        count = 9;
      }
      for (int i = 0; i < count; ++i) {
        bulletFireAt1030c(polarity_of(core), at(b + kMuzzle), static_cast<int>(angle), lit(0x8C0BC5AC), 0.0f);
        angle += s;
      }
      // The byte may wrap from 255 to 0 without upsetting the alternation, as 256 is even.
      guest::write8(b + kAimedFans, static_cast<uint8_t>(fans + 1));
    }
    const uint16_t c = guest::read16(b + kCounter);
    if ((c & 3) == 0)
      ch5BossCoreGlow(b, (guest::read8(core + 2) & 1) == 0 ? 1 : 0);
    guest::write16(b + kCounter, static_cast<uint16_t>(c + 1));
    break;
  }
  default:
    break;
  }
}

// Creates twelve charges in two groups mirrored about 0x8000. The first runs from 0xA400 down to
// 0x7980, the second from 0x5C00 up to 0x8680, so they cross in the middle. Polarity is taken from
// the core at this moment.
void ch5BossLaserFan(int32_t work) {
  CARRIED_ENTRY("ch5BossLaserFan", 0x8C0BAF3C, work);
  const uint32_t b = static_cast<uint32_t>(work);
  for (uint32_t k = 0; k < 12; ++k) {
    const uint32_t angle = k < 6 ? 0xA400 - 0x880 * k : 0x2900 + 0x880 * k;
    ch5BossLaserChargeCreate(Word(b), static_cast<uint8_t>(k), polarity_of(b + kCore), Word(angle));
  }
}

// Starts an effect that follows the muzzle, numbered 0x87 for flag 0 and 0x84 otherwise. Two words
// are copied to the guest stack first, because the effect call takes them by address. Returns what
// that call returns.
uint32_t ch5BossCoreGlow(uint32_t b, char flag) {
  CARRIED_ENTRY("ch5BossCoreGlow", 0x8C0BBFB4, b, flag);
  carried::StackFrame frame(272);
  const uint32_t pair = frame.top() - 8;
  guest::write32(pair, guest::read32(0x8C107888));
  guest::write32(pair + 4, guest::read32(0x8C10788C));
  const uint32_t r = randomNext();
  return carried::result(testing, effectFollow(flag == 0 ? 0x87 : 0x84, gptr<int>(b), gptr<Word>(b + kMuzzle),
                                               gptr<Word>(pair), r, lit(0x8C0BC014)));
}

} // namespace game
