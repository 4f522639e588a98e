// The waves beside the mid-boss: a timetable of eight phases that spawns
// sliding block rows, sinkers, crossers, droppers and at last a fan of
// swingers about a centre that sways from side to side.
#include <bit>

#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace chapter3::boss;

namespace {

// Places of the phases' parameter blocks below the update's entry stack.
inline constexpr uint32_t kRowsBlock = 84, kSinkerBlock = 148, kCrossBlock1 = 212, kDropperBlock = 276,
                          kCrossBlock4 = 340, kTurnTablePlace = 360, kCrossBlock6 = 424, kSwingerBlock = 488;

// The sum is cut to a byte, so 255 plus 1 gives 0.
void add8(uint32_t a, int n) { guest::write8(a, static_cast<uint8_t>(guest::read8(a) + n)); }

void zero_words(uint32_t a, uint32_t from, uint32_t to) {
  // Both ends are included: 8 to 20 clears the words at 8, 12, 16 and 20.
  for (uint32_t o = from; o <= to; o += 4)
    guest::write32(a + o, 0);
}

// Phase 0's pair of sliding rows at one tick.
void rows(uint32_t top, uint32_t timer) {
  const uint32_t b = top - kRowsBlock;
  // The caller passes 64 to 208 in steps of 16, so k runs from 0 to 9 and the float at +24 falls
  // from 60 to 15.
  const int32_t k = static_cast<int32_t>(timer - 64) / 16;
  guest::write32(b, 0);
  guest::write32(b + 4, guest::read32(0x8C0A6664));
  guest::write32(b + 8, 0);
  wrf(b + 24, static_cast<float>(60 - 5 * k));
  guest::write32(b + 28, guest::read32(0x8C0A6670));
  // The divisor grows from 78 at timer 64 to 150 at timer 208, so the integer quotient falls from
  // 420 to 218. It cannot reach zero within the caller's range.
  const uint32_t turn = divs32(0x8000, static_cast<uint32_t>(150 - 8 * static_cast<int32_t>((208 - timer) >> 4)));
  wrf(b + 32, static_cast<float>(static_cast<int32_t>(turn)));
  zero_words(b, 36, 52);
  guest::write8(b + 57, 0);
  guest::write8(b + 58, 1);
  guest::write8(b + 59, 1);
  // These two bytes mark the first and last of the ten ticks.
  guest::write8(b + 60, timer == 64 ? 1 : 0);
  guest::write8(b + 61, timer == 208 ? 1 : 0);
  ch3BlockRow(gptr<raw_word<unsigned int, float>>(b));
  // The second row reuses the block with another word at +28 and bytes 57 and 59 swapped. Its
  // first and last marks are cleared, so only the first row of a pair carries them.
  guest::write32(b + 28, guest::read32(0x8C0A66B0));
  guest::write8(b + 57, 1);
  guest::write8(b + 59, 0);
  guest::write8(b + 60, 0);
  guest::write8(b + 61, 0);
  ch3BlockRow(gptr<raw_word<unsigned int, float>>(b));
}

uint8_t sinker_polarity(uint8_t cycle, uint32_t n) {
  // The caller passes n from 0 to 11. `late != odd` alternates but flips halfway: 0,1,0,1,0,1 and
  // then 1,0,1,0,1,0, so n = 5 and n = 6 both give 1. As the sinkers also alternate sides, each
  // side changes polarity at the seventh. `early != odd` is the exact opposite.
  const bool odd = (n & 1) != 0;
  const bool late = n > 5, early = n < 6;
  // True for the second three of each six: n = 3 to 5 and 9 to 11.
  const bool upper = static_cast<int32_t>(mods32(n, 6)) > 2;
  if (difficulty() == 2) {
    switch (cycle) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return late != odd;
    default:
      return early != odd;
    }
  }
  switch (cycle) {
  case 0:
    return late != odd;
  case 1:
    return early != odd;
  case 2:
    return upper;
  default:
    return !upper;
  }
}

// Phase 1, every frame: a sinker every fourth frame, twelve a cycle.
void sinkers(uint32_t w, uint32_t top, uint32_t timer) {
  const uint32_t n = guest::read16(w + kWvSinkerCount);
  // The twelve sinkers go out on cycle frames 0, 4 and so on up to 44. The limit on n then keeps
  // the rest of the cycle free of them.
  if ((guest::read8(w + kWvCycleFrames) & 3) == 0 && n <= 11) {
    const uint32_t b = top - kSinkerBlock;
    const float side = guest::read8(w + kWvSinkerSide) == 0 ? lit(0x8C0A6754) : lit(0x8C0A66EC);
    wrf(b, side + rdf(w + kWvSwayX));
    guest::write32(b + 4, guest::read32(0x8C0A6760));
    wrf(b + 8, 0.0f);
    wrf(b + 12, 0.0f);
    guest::write32(b + 16, 0x8000);
    wrf(b + 20, 0.0f);
    guest::write8(b + 56, sinker_polarity(guest::read8(w + kWvCycle), n));
    ch3Sinker(b);
    guest::write8(w + kWvSinkerSide, guest::read8(w + kWvSinkerSide) ^ 1);
    guest::write16(w + kWvSinkerCount, static_cast<uint16_t>(n + 1));
  }
  add8(w + kWvCycleFrames, 1);
  // The cycle ends on the phase timer's low seven bits, not on the frame count, so it stays in
  // step with the ticks in crossers_and_pairs. The fourth end comes at timer 511 and raises the
  // cycle to 4, which the update tests straight afterwards.
  if ((timer & 0x7F) == 0x7F) {
    guest::write8(w + kWvCycleFrames, 0);
    guest::write16(w + kWvSinkerCount, 0);
    add8(w + kWvCycle, 1);
  }
}

// A crosser block's common part: place, zeros, lead, speed.
void crosser_block(uint32_t b, uint32_t x_word, uint32_t y_word, uint32_t lead_word, uint32_t speed_word) {
  // The values arrive as raw 32-bit patterns. A caller holding a float must bit-cast it, since an
  // ordinary conversion would store the integer 34 instead of the bits of 34.0f.
  guest::write32(b, x_word);
  guest::write32(b + 4, y_word);
  zero_words(b, 8, 20);
  guest::write32(b + 24, lead_word);
  guest::write32(b + 28, speed_word);
  guest::write32(b + 32, guest::read32(b + 32));
}

// Phase 1, at each tick: crossers and row pairs.
void crossers_and_pairs(uint32_t w, uint32_t top, uint32_t timer) {
  // Counts down from 3 to 0 over the four cycles, which shortens the crossers' lead from 49
  // through 44 and 39 to 34.
  const int32_t left = 3 - static_cast<int32_t>(guest::read8(w + kWvCycle));
  float f;
  // True on the last three ticks of each 128-frame cycle, at 0x50, 0x60 and 0x70. Only these send
  // a crosser; the earlier ticks just choose another value for the row pair.
  if ((timer & 0x70) >= 0x50) {
    const uint32_t b = top - kCrossBlock1;
    const float speed = lit(0x8C0A69F4) - lit(0x8C0A69E4) * static_cast<float>(left);
    crosser_block(b, guest::read32(w + kWvSwayX), guest::read32(0x8C0A69CC),
                  std::bit_cast<uint32_t>(static_cast<float>(34 + 5 * left)), std::bit_cast<uint32_t>(speed));
    guest::write8(b + 56, 0);
    guest::write8(b + 57, guest::read8(w + kWvSwayDir));
    ch3Crosser(gptr<uint8_t>(b));
    f = (timer & 0x7F) == 0x50 ? lit(0x8C0A6A00) : lit(0x8C0A6A0C);
  } else {
    f = lit(0x8C0A6A84);
  }
  if (difficulty() == 0)
    f += lit(0x8C0A6A8C);
  ch3BlockRowPair(f, static_cast<int>(w), (timer & 0x7F) == 0x50 ? 0 : 1, guest::read8(w + kWvTicks) == 0 ? 1 : 0,
                  guest::read8(w + kWvCycle) == 4 ? 1 : 0);
  // The scale is changed after the pair is made, so it counts from the next tick. The test comes
  // before the subtraction, so the last step may end below zero.
  if (rdf(w + kWvRowScale) > 0.0f)
    wrf(w + kWvRowScale, rdf(w + kWvRowScale) - lit(0x8C0A6A94));
  // The centre moves only on the crosser ticks. On the others it stays put, with a one in eight
  // chance of reversing the direction for the next move.
  if ((timer & 0x70) >= 0x50)
    ch3MidBossWavesSway(w);
  else if ((randomNext() & 7) == 0)
    guest::write8(w + kWvSwayDir, guest::read8(w + kWvSwayDir) ^ 1);
  add8(w + kWvTicks, 1);
}

// Phase 2, at a tick: a pair of droppers at -4 and +4 of opposite polarity.
void droppers(uint32_t top, uint32_t timer) {
  const uint32_t b = top - kDropperBlock;
  // Ticks alternate in bit 4, so the first dropper is at -4 at timer 64 and at +4 at timer 80,
  // each time with polarity 0.
  wrf(b, (timer & 0x10) != 0 ? 4.0f : -4.0f);
  guest::write32(b + 4, guest::read32(0x8C0A6C3C));
  guest::write32(b + 8, 0);
  guest::write32(b + 12, 0);
  guest::write32(b + 16, 0x8000);
  guest::write32(b + 20, 0);
  guest::write32(b + 24, 0);
  guest::write32(b + 28, guest::read32(0x8C0A6C5C));
  guest::write32(b + 32, 0);
  guest::write8(b + 56, 0);
  ch3DropperCreate(b, 0, lit(0x8C0A6C70), lit(0x8C0A6C68));
  // Flipping the sign bit mirrors x to the other side, and the polarity flips with it. The rest of
  // the block is reused for the second dropper.
  guest::write32(b, guest::read32(b) ^ 0x80000000u);
  guest::write8(b + 56, guest::read8(b + 56) ^ 1);
  ch3DropperCreate(b, 0, lit(0x8C0A6C70), lit(0x8C0A6C68));
}

// Phase 4, at each tick: a row pair, a crosser, and the sway's random turn.
void stream(uint32_t w, uint32_t top) {
  const uint8_t ticks = guest::read8(w + kWvTicks);
  ch3BlockRowPair(rdf(w + kWvPairSpacing), static_cast<int>(w), 1, ticks == 0 ? 1 : 0,
                  guest::read16(w + kWvSinkerCount) == 20 ? 1 : 0);
  const uint32_t b = top - kCrossBlock4;
  crosser_block(b, guest::read32(w + kWvSwayX), guest::read32(0x8C0A6E4C), guest::read32(w + kWvCrossLead), 0);
  // The flag changes every three ticks: 0 for ticks 0 to 2, 1 for 3 to 5, then again from the
  // start.
  guest::write8(b + 56, static_cast<int32_t>(mods32(ticks, 6)) > 2 ? 1 : 0);
  guest::write8(b + 57, guest::read8(w + kWvSwayDir));
  ch3Crosser(gptr<uint8_t>(b));
  // The count rises before the lookup, so the first tick after a turn uses table entry 1, not 0.
  add8(w + kWvStepsSinceTurn, 1);
  const uint32_t table = top - kTurnTablePlace;
  copy_words(table, kTurnTable, 5);
  const float r = randomFloat();
  // Past the table's five entries this reads the frame beyond it (from the
  // crossers' block on), as the console does.
  if (r > rdf(table + 4 * guest::read8(w + kWvStepsSinceTurn))) {
    // The turn comes when the random number exceeds the entry, so a lower entry makes it likelier.
    // The crosser above has already taken the old direction, while the sway below moves in the new
    // one at once.
    guest::write8(w + kWvSwayDir, guest::read8(w + kWvSwayDir) ^ 1);
    guest::write8(w + kWvStepsSinceTurn, 0);
  }
  ch3MidBossWavesSway(w);
  if (rdf(w + kWvRowScale) > 0.0f)
    wrf(w + kWvRowScale, rdf(w + kWvRowScale) - lit(0x8C0A6E8C));
  add8(w + kWvTicks, 1);
}

// Phase 6, at a tick: four crossers, two each way.
void closing_crossers(uint32_t top) {
  const uint32_t b = top - kCrossBlock6;
  guest::write32(b + 4, guest::read32(0x8C0A6FC8));
  guest::write32(b, guest::read32(0x8C0A6FC4));
  zero_words(b, 8, 20);
  guest::write32(b + 24, guest::read32(0x8C0A6FD0));
  guest::write32(b + 28, guest::read32(0x8C0A6FD4));
  guest::write8(b + 56, 0);
  // Byte 57 is the direction ch3Crosser reads. Two crossers leave with 1, then two with 0, and
  // only x and this byte change between calls.
  guest::write8(b + 57, 1);
  ch3Crosser(gptr<uint8_t>(b));
  guest::write32(b, guest::read32(0x8C0A6FD8));
  ch3Crosser(gptr<uint8_t>(b));
  guest::write32(b, guest::read32(0x8C0A6FDC));
  guest::write8(b + 57, 0);
  ch3Crosser(gptr<uint8_t>(b));
  guest::write32(b, guest::read32(0x8C0A6FE0));
  guest::write32(b + 4, guest::read32(b + 4));
  ch3Crosser(gptr<uint8_t>(b));
}

// Phase 7: six swingers, delays 15 to 65.
void swingers(uint32_t top) {
  const uint32_t b = top - kSwingerBlock;
  guest::write32(b + 4, guest::read32(0x8C0A7044));
  zero_words(b, 8, 20);
  guest::write8(b + 56, 0);
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t delay = 15 + 10 * k;
    // The delay is stored as two bytes, high one first. The largest is 65, so the high byte is 0
    // for all six.
    guest::write8(b + 57, static_cast<uint8_t>(delay >> 8));
    guest::write8(b + 58, static_cast<uint8_t>(delay & 0xFF));
    if (k % 2 == 0) {
      guest::write32(b + 24, guest::read32(0x8C0A70A0));
      wrf(b + 28, 2.0f);
    } else {
      guest::write32(b + 24, guest::read32(0x8C0A7048));
      guest::write32(b + 28, guest::read32(0x8C0A704C));
    }
    // The starting x is the sum of the words at +24 and +28, so it has to follow the branch that
    // sets them. Even and odd swingers use different pairs.
    wrf(b, rdf(b + 28) + rdf(b + 24));
    ch3Swinger(b);
    wrf(b + 4, rdf(b + 4) + lit(0x8C0A70A8));
  }
}

} // namespace

void ch3MidBossWavesUpdate(gptr<uint8_t> waves) {
  // One update runs one phase. The phases pass control on by raising kWvState, which takes effect
  // on the next update because the switch has already read it. Parameter blocks are built in the
  // stack frame, at fixed distances below its top.
  CARRIED_ENTRY("ch3MidBossWavesUpdate", kWavesUpdate, waves);
  carried::StackFrame frame(744);
  const uint32_t top = frame.top();
  const uint32_t w = waves.addr;
  const uint32_t timer = guest::read16(w + kWvTimer);
  const bool tick = (timer & 15) == 0;
  auto next = [&] { add8(w + kWvState, 1); };
  switch (guest::read8(w + kWvState)) {
  case 0:
    if (tick && timer >= 64 && timer <= 208)
      rows(top, timer);
    // The timer is set to 0 here, but the shared increment at the end still runs, so the next
    // phase first sees 1 and gets its first tick at 16. The other phases that reset the timer work
    // the same way.
    if (timer >= 321) {
      guest::write16(w + kWvTimer, 0);
      guest::write8(w + kWvCycleFrames, 0);
      guest::write8(w + kWvCycle, 0);
      guest::write32(w + kWvRowScale, guest::read32(0x8C0A66B4));
      guest::write32(w + kWvScrolled, 0);
      next();
    }
    break;
  case 1:
    sinkers(w, top, timer);
    if (tick)
      crossers_and_pairs(w, top, timer);
    // Tested on every update, not just on ticks, because the cycle count rises at timer 511, which
    // is no tick.
    if (guest::read8(w + kWvCycle) == 4) {
      guest::write32(w + kWvSwayX, 0);
      guest::write32(w + kWvRowScale, guest::read32(0x8C0A6B00));
      guest::write16(w + kWvTimer, 0);
      next();
    }
    break;
  case 2:
    if (tick && timer >= 64 && timer <= 223)
      droppers(top, timer);
    if (tick && timer >= 64 && timer <= 208) {
      ch3BlockRowPair(0.0f, static_cast<int>(w), 1, timer == 64 ? 1 : 0, timer == 208 ? 1 : 0);
      wrf(w + kWvRowScale, rdf(w + kWvRowScale) - lit(0x8C0A6C78));
    }
    if (timer >= 321) {
      guest::write32(w + kWvSwayX, 0);
      guest::write16(w + kWvTimer, 0);
      next();
    }
    break;
  // This phase lasts a single update and only prepares the fields that phase 4 uses.
  case 3:
    guest::write32(w + kWvRowScale, guest::read32(0x8C0A6CE0));
    guest::write16(w + kWvTimer, 0);
    guest::write32(w + kWvCrossLead, guest::read32(0x8C0A6CE4));
    guest::write32(w + kWvWord16, guest::read32(0x8C0A6CE8));
    if (difficulty() == 0)
      wrf(w + kWvPairSpacing, lit(0x8C0A6CEC) + lit(0x8C0A6CF4));
    else
      guest::write32(w + kWvPairSpacing, guest::read32(0x8C0A6CEC));
    guest::write8(w + kWvSwayDirSaved, guest::read8(w + kWvSwayDir));
    guest::write8(w + kWvStepsSinceTurn, 0);
    guest::write8(w + kWvTicks, 0);
    next();
    break;
  case 4:
    if (tick)
      stream(w, top);
    // Ticks were zeroed in phase 3, so phase 4 makes 21 steps, at timers 16 to 336, and leaves in
    // the same update as the last.
    if (guest::read8(w + kWvTicks) >= 21) {
      guest::write16(w + kWvTimer, 0);
      next();
    }
    break;
  case 5:
    // The timer is left running here. It goes from 111 to 112, a multiple of 16, so phase 6 has a
    // tick on its very first update.
    if (timer >= 111) {
      guest::write8(w + kWvTicks, 0);
      guest::write32(w + kWvSwayX, 0);
      guest::write32(w + kWvRowScale, guest::read32(0x8C0A6EC4));
      next();
    }
    break;
  case 6:
    if (tick) {
      const uint8_t ticks = guest::read8(w + kWvTicks);
      ch3BlockRowPair(0.0f, static_cast<int>(w), 1, ticks == 0 ? 1 : 0, ticks == 3 ? 1 : 0);
      add8(w + kWvTicks, 1);
      // The count has just been raised, so crossers come on the first three ticks and the fourth
      // has only its row pair.
      if (guest::read8(w + kWvTicks) <= 3)
        closing_crossers(top);
    }
    if (guest::read8(w + kWvTicks) >= 4) {
      guest::write16(w + kWvTimer, 0);
      next();
    }
    break;
  case 7:
    if (timer == 60) {
      swingers(top);
      // Returning at once keeps the timer and scroll writes below from touching the ended task.
      taskEnd(w);
      return;
    }
    break;
  default:
    break;
  }
  guest::write16(w + kWvTimer, static_cast<uint16_t>(guest::read16(w + kWvTimer) + 1));
  wrf(w + kWvScrolled, rdf(w + kWvScrolled) - rdf(chapter3::stage::kCh3ScrollStep));
}

void ch3MidBossWavesSway(uint32_t waves) {
  CARRIED_ENTRY("ch3MidBossWavesSway", kWavesSway, waves);
  const uint32_t w = waves;
  // One step per call. On passing a limit, the centre is put at a fixed x and the direction
  // reversed. Zeroing kWvStepsSinceTurn makes such a forced turn count like a random one in phase
  // 4's table lookup.
  const float s = lit(0x8C0A6490);
  if (guest::read8(w + kWvSwayDir) != 0) {
    wrf(w + kWvSwayX, rdf(w + kWvSwayX) + s);
    if (lit(0x8C0A6494) < rdf(w + kWvSwayX)) {
      guest::write32(w + kWvSwayX, guest::read32(0x8C0A6498));
      guest::write8(w + kWvStepsSinceTurn, 0);
      guest::write8(w + kWvSwayDir, guest::read8(w + kWvSwayDir) ^ 1);
    }
  } else {
    wrf(w + kWvSwayX, rdf(w + kWvSwayX) - s);
    if (rdf(w + kWvSwayX) < lit(0x8C0A649C)) {
      guest::write32(w + kWvSwayX, guest::read32(0x8C0A64A0));
      guest::write8(w + kWvStepsSinceTurn, 0);
      guest::write8(w + kWvSwayDir, guest::read8(w + kWvSwayDir) ^ 1);
    }
  }
}

void ch3Crosser(gptr<uint8_t> parameters) {
  CARRIED_ENTRY("ch3Crosser", kCrosser, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t e = enemyModel3Create(gptr<raw_word<unsigned int, float>>(p), 2);
  if (e == 0)
    return;
  // The created enemy gets its own move routine and its y velocity from the stage's scroll step,
  // in place of what the creation left there.
  guest::write32(e + 116, kCh3CrosserMove);
  guest::write32(e + 20, guest::read32(chapter3::stage::kCh3ScrollStep));
  guest::write32(e + 24, 0);
  const float speed = rdf(p + 28);
  wrf(e + 16, guest::read8(p + 57) != 0 ? speed : -speed);
  // The start is set back along the crosser's own path by the lead. With speed 0.5 and lead 34,
  // one moving towards +x starts 17 to the left of the given x, which is 34 steps of its velocity.
  wrf(e + 4, rdf(e + 4) - rdf(e + 16) * rdf(p + 24));
}

} // namespace game
