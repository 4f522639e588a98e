// Chapter 3's formations: rings of six that swell about their centre, 3 by 3
// grids that pulse and close in, and the double rings with the rings wave
// that counts them and sends chapter 1's enemies once they are all shot down.
#include <cmath>

#include "game/chapter1/stage.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// Gives the guest address of the hit flags, not their value, so callers read, mask and write back
// through it.
inline uint32_t hit_flags(uint32_t e) { return e + kEnemyHit + kHitFlags; }

// A ring member's 20 extra bytes.
constexpr uint32_t kRingCx = 0, kRingCy = 4, kRingCz = 8, kRingAngle = 12, kRingPhase = 16;
// A grid member's 36 extra bytes.
constexpr uint32_t kGridCx = 0, kGridCy = 4, kGridCz = 8, kGridColumn = 12, kGridRow = 16, kGridStartZ = 20,
                   kGridTrigger = 24, kGridApproach = 28, kGridPhase = 32;
// A double-ring member's 72 extra bytes.
constexpr uint32_t kDrEntry = 4, kDrFly = 8, kDrDrift = 12, kDrA = 16, kDrB = 20, kDrAmount = 24, kDrRadiusA = 28,
                   kDrRadiusB = 32, kDrCx = 36, kDrCy = 40, kDrCz = 44, kDrYOffset = 48, kDrStartZ = 52,
                   kDrCircleA = 56, kDrWave = 68;
// The rings wave's 72 bytes.
constexpr uint32_t kWaveCount = 0, kWaveState = 1, kWaveSent = 2, kWaveTime = 4, kWaveFrames = 6, kWaveBlock = 8;

} // namespace

// --- rings ---

void ch3Ring(uint32_t block) {
  // Spawns six members from one 64-byte block, a sixth of a turn apart, and leaves them to
  // ch3RingMove. A member that model3 cannot create leaves a gap, because the angle steps on all
  // the same.
  CARRIED_ENTRY("ch3Ring", at::kCh3Ring, block);
  // At difficulty 0 a block with byte 63 set spawns nothing, and it leaves before a random number
  // is drawn.
  if (guest::read8(block + 63) != 0 && difficulty() == 0)
    return;
  // Byte 57 selects the block's own start angle at +16; without it the ring starts at a random
  // one. Angles count 0x10000 to the full turn.
  uint32_t a = guest::read8(block + 57) != 0 ? guest::read32(block + 16) : randomNext();
  carried::StackFrame frame(80);
  // The copy lets byte 56 change per member while the caller's block stays as it was.
  const uint32_t copy = frame.top() - 64;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(copy + i, guest::read32(block + i));
  for (uint32_t i = 0; i < 6; ++i) {
    // The flip starts from the caller's byte, not from the copy's, so it does not pile up: a byte
    // of 0 gives 0, 1, 0, 1, 0, 1 round the ring.
    guest::write8(copy + 56, guest::read8(block + 56) ^ (i & 1));
    const uint32_t e = model3(copy, 20);
    if (e != 0) {
      guest::write32(e + kModel3Behaviour, at::kCh3RingMove);
      // Bit 0x80 stays set until ch3RingMove clears it, once the centre has come down far enough.
      guest::write16(hit_flags(e), guest::read16(hit_flags(e)) | 0x80);
      set_f32(e + kVZ, 0.0f);
      const uint32_t x = extra3(e);
      guest::write32(x + kRingAngle, a);
      // Odd members start a quarter turn (0x4000) ahead in the swell. Even ones begin at full
      // radius, as cos 0 is 1, while odd ones begin on the centre, so the two sets of three swell
      // in opposition.
      guest::write32(x + kRingPhase, (i & 1) << 14);
      guest::write32(x + kRingCx, guest::read32(copy + 0));
      guest::write32(x + kRingCy, guest::read32(copy + 4));
      guest::write32(x + kRingCz, guest::read32(copy + 8));
      ch3RingPlace(e);
    }
    // Six steps of 0x2AAA make 65532, four units short of a full turn, which is too little to
    // show.
    a += 0x2AAA;
  }
}

// Turns centre, angle and phase into a position, and derives the velocity from the distance moved.
// Z is left alone. The centre must be up to date before the call.
void ch3RingPlace(uint32_t e) {
  CARRIED_ENTRY("ch3RingPlace", at::kCh3RingPlace, e);
  carried::StackFrame frame(16);
  const uint32_t v = frame.top() - 12;
  const uint32_t x = extra3(e);
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  // The absolute value keeps the radius from going negative, which would throw the member across
  // the centre. It also halves the period: at 0x80 a move, one swell takes 0x8000 / 0x80 = 256
  // moves.
  const float length = std::fabs(njCos(static_cast<int32_t>(guest::read32(x + kRingPhase))) * lit(0x8C0A40D0));
  vectorFromAngle(length, static_cast<int32_t>(guest::read32(x + kRingAngle)), gptr<float>(v));
  njPopMatrixEx();
  // The velocity fields hold the old position for a moment; once the new one is written, the
  // subtraction below turns them into the distance moved.
  guest::write32(e + kVX, guest::read32(e + kX));
  guest::write32(e + kVY, guest::read32(e + kY));
  set_f32(e + kX, f32(x + kRingCx) + f32(v));
  set_f32(e + kY, f32(x + kRingCy) + f32(v + 4));
  set_f32(e + kVX, f32(e + kX) - f32(e + kVX));
  set_f32(e + kVY, f32(e + kY) - f32(e + kVY));
}

uint32_t ch3RingMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3RingMove", at::kCh3RingMove, e, f1, f2);
  const uint32_t x = extra3(e);
  // Being clipped ends a member only when its centre is already low, so a ring that is still
  // coming in from outside the view survives.
  if (f32(x + kRingCy) < lit(0x8C0A4168) && guest::read8(e + kEnemyClipped) != 0) {
    taskEnd(e);
    return carried::result(testing, 1u);
  }
  add_f32(x + kRingCy, scroll_step());
  // 0xFF7F takes away just the 0x80 that ch3Ring set and keeps the other hit flags.
  if (f32(x + kRingCy) < lit(0x8C0A4174))
    guest::write16(hit_flags(e), guest::read16(hit_flags(e)) & 0xFF7F);
  // 0x1C0 a move brings the ring round in about 146 moves, independent of the swell.
  guest::write32(x + kRingAngle, guest::read32(x + kRingAngle) + 0x1C0);
  guest::write32(x + kRingPhase, guest::read32(x + kRingPhase) + 0x80);
  // The member is placed first, so that the crash test runs on this move's position.
  ch3RingPlace(e);
  return carried::result(testing, ch3SceneryCrash(e, f1, f2) & 0xFF);
}

// --- grids ---

void ch3Grid(uint32_t block) {
  // Spawns up to nine members that share one centre and differ in their column and row offsets of
  // -5, 0 or 5. Each keeps its own copy of the centre, so the loss of one does not disturb the
  // rest.
  CARRIED_ENTRY("ch3Grid", at::kCh3Grid, block);
  for (const float c : {-5.0f, 0.0f, 5.0f}) {
    for (const float r : {-5.0f, 0.0f, 5.0f}) {
      const uint32_t e = model3(block, 36);
      if (e == 0)
        continue;
      guest::write32(e + kModel3Behaviour, at::kCh3GridMove);
      set_f32(e + kVZ, 0.0f);
      set_f32(e + kVY, 0.0f);
      set_f32(e + kVX, 0.0f);
      const uint32_t x = extra3(e);
      guest::write32(x + kGridCx, guest::read32(block + 0));
      guest::write32(x + kGridCy, guest::read32(block + 4));
      guest::write32(x + kGridCz, guest::read32(block + 8));
      set_f32(x + kGridColumn, c);
      set_f32(x + kGridRow, r);
      // The height at which ch3GridMove starts the approach. The start depth and approach angle
      // are left unset here, because state 0 fills them in when that height is passed.
      guest::write32(x + kGridTrigger, guest::read32(block + 24));
      // At 0xC000 the sine is -1, so the grid starts at one end of its pulse.
      guest::write32(x + kGridPhase, 0xC000);
      ch3GridPlace(e);
    }
  }
}

// Scales the member's offsets by the common pulse and adds the centre. Since the nine run the same
// phase, the grid keeps its square shape as it breathes.
void ch3GridPlace(uint32_t e) {
  CARRIED_ENTRY("ch3GridPlace", at::kCh3GridPlace, e);
  const uint32_t x = extra3(e);
  guest::write32(e + kVX, guest::read32(e + kX));
  guest::write32(e + kVY, guest::read32(e + kY));
  // The scale swings around the second literal by the amount of the first. At 0x200 a move a full
  // pulse takes 128 moves.
  const float k = njSin(static_cast<int32_t>(guest::read32(x + kGridPhase))) * lit(0x8C0A4338) + lit(0x8C0A433C);
  set_f32(e + kX, k * f32(x + kGridColumn) + f32(x + kGridCx));
  set_f32(e + kY, k * f32(x + kGridRow) + f32(x + kGridCy));
  guest::write32(e + kZ, guest::read32(x + kGridCz));
  set_f32(e + kVX, f32(e + kX) - f32(e + kVX));
  set_f32(e + kVY, f32(e + kY) - f32(e + kVY));
}

// Runs three states: 0 waits for the trigger height, 1 brings the depth to zero, 2 lets the member
// crash or leave. Placing comes before the switch, so a depth set in state 1 shows on the next
// move.
uint32_t ch3GridMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3GridMove", at::kCh3GridMove, e, f1, f2);
  const uint32_t x = extra3(e);
  add_f32(x + kGridCy, scroll_step());
  guest::write32(x + kGridPhase, guest::read32(x + kGridPhase) + 0x200);
  ch3GridPlace(e);
  switch (guest::read8(e + kKindWork)) {
  case 0:
    if (f32(x + kGridCy) < f32(x + kGridTrigger)) {
      // The depth at this moment is kept as the base of the approach, since the centre's own Z is
      // overwritten from here on.
      guest::write32(x + kGridStartZ, guest::read32(x + kGridCz));
      guest::write32(x + kGridApproach, 0);
      guest::write8(e + kKindWork, 1);
    }
    return carried::result(testing, 0u);
  case 1: {
    // 0x80 a move reaches the quarter turn at 0x4000 after 128 moves.
    const int32_t angle = static_cast<int32_t>(guest::read32(x + kGridApproach)) + 0x80;
    guest::write32(x + kGridApproach, static_cast<uint32_t>(angle));
    if (angle >= 0x4000) {
      // Writes an exact zero at the end, so no rounding rest of the sine is left in the depth.
      set_f32(x + kGridCz, 0.0f);
      guest::write8(e + kKindWork, 2);
    } else {
      // Fast at first and gentle at the end: halfway, at 0x2000, the sine is about 0.71 and some
      // 29 percent of the start depth remains.
      set_f32(x + kGridCz, (1.0f - njSin(angle)) * f32(x + kGridStartZ));
    }
    return carried::result(testing, 0u);
  }
  case 2:
    // Clipping and scenery count only in this state, after the depth has reached zero.
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    return carried::result(testing, ch3SceneryCrash(e, f1, f2) & 0xFF);
  default:
    return carried::result(testing, 0u);
  }
}

// --- double rings and the rings wave ---

uint32_t ch3RingsWave(unsigned char count, unsigned short time) {
  CARRIED_ENTRY("ch3RingsWave", at::kCh3RingsWave, count, time);
  // The task is the shared counter of the formation. A return of 0 means there is none, and
  // members then behave as if their wave had ended.
  const uint32_t w = taskCreate(at::kCh3RingsWaveUpdate, 0, 72, 3);
  if (w == 0)
    return carried::result(testing, 0u);
  guest::write8(w + kWaveState, 0);
  guest::write16(w + kWaveFrames, 0);
  guest::write8(w + kWaveSent, 0);
  guest::write16(w + kWaveTime, time);
  guest::write8(w + kWaveCount, count);
  const uint32_t b = w + kWaveBlock;
  guest::write32(b + 4, word(0x8C0A8660));
  // Offsets 0, 24 and 36 are not filled here: ch3RingsWaveUpdate writes them when it picks a side,
  // before the first spawn.
  for (const uint32_t o : {8u, 12u, 20u, 32u, 40u, 44u, 48u, 52u})
    guest::write32(b + o, 0);
  guest::write32(b + 16, 0x8000);
  guest::write32(b + 28, word(0x8C0A8664));
  for (uint32_t i = 56; i < 64; ++i)
    guest::write8(b + i, 0);
  return carried::result(testing, w);
}

void ch3DoubleRings(gptr<raw_word<unsigned int, float>> block) {
  CARRIED_ENTRY("ch3DoubleRings", at::kCh3DoubleRings, block);
  carried::StackFrame frame(376);
  const uint32_t top = frame.top();
  // The two turning amounts are subtracted from the second angle on each move, so even places turn
  // by +512 and odd ones by -256.
  guest::write32(top - 116, static_cast<uint32_t>(-512));
  guest::write32(top - 112, 256);
  // 24 is 12 places times 2 members and must follow the loops below; 1200 is the wave's time in
  // updates.
  const uint32_t wave = ch3RingsWave(24, 1200);
  const uint32_t copy = top - 96;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(copy + i, guest::read32(block.addr + i));
  for (uint32_t i = 0; i < 12; ++i) {
    const bool even = (i & 1) == 0;
    // Even places are pushed on by half a step, which pairs them with the next odd one: places 0,
    // 1 and 2 stand at 2730, 5461 and 13652, so the gaps alternate between 2731 and 8191.
    const uint32_t base = i * 0x1555 + (even ? 0xAAA : 0);
    const uint32_t yaw = even ? 0x8000 : 0;
    const uint32_t amount = guest::read32(even ? top - 116 : top - 112);
    for (uint32_t j = 1; j <= 2; ++j) {
      // The two members of a place get opposite values, and the order swaps from place to place:
      // 0, 1 and then 1, 0.
      guest::write8(copy + 56, static_cast<uint8_t>(((j - 1) ^ i) & 1));
      const uint32_t e = model3(copy, 72);
      if (e == 0)
        continue;
      guest::write32(e + kModel3Behaviour, at::kCh3DoubleRingMove);
      guest::write32(e + kModel3OnDeath, at::kCh3DoubleRingDeath);
      set_f32(e + kVZ, 0.0f);
      guest::write32(e + kFacing, yaw);
      const uint32_t x = extra3(e);
      guest::write32(x + kDrA, base);
      // The second member sits half a turn (0x8000) across the small circle from the first.
      guest::write32(x + kDrB, base + 0x4000 + (j - 1) * 0x8000);
      set_f32(x + kDrRadiusA, lit(0x8C0A8A6C));
      set_f32(x + kDrRadiusB, lit(0x8C0A8A70));
      set_f32(x + kDrYOffset, lit(0x8C0A8A74));
      // The centre is taken from the member's spawn position, so it must be read before
      // ch3DoubleRingPlace overwrites that position.
      guest::write32(x + kDrCx, guest::read32(e + kX));
      guest::write32(x + kDrCy, guest::read32(e + kY));
      guest::write32(x + kDrCz, guest::read32(e + kZ));
      guest::write32(x + kDrStartZ, guest::read32(e + kZ));
      // The scroll step is sampled once here; later moves use this stored drift and do not follow
      // the scroll.
      set_f32(x + kDrDrift, scroll_step());
      guest::write32(x + kDrAmount, amount);
      guest::write16(x + 0, 0);
      guest::write32(x + kDrEntry, 0);
      core::taskHold(x + kDrWave, wave);
      ch3DoubleRingPlace(static_cast<int>(e));
    }
  }
}

// Adds two turning vectors to the centre: the large circle, kept in the member's own bytes, and
// the small one, kept on the stack. The Y offset comes on top, and the velocity is again new
// position minus old.
void ch3DoubleRingPlace(int enemy) {
  CARRIED_ENTRY("ch3DoubleRingPlace", at::kCh3DoubleRingPlace, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  carried::StackFrame frame(280);
  const uint32_t scratch = frame.top() - 24;
  const uint32_t x = extra3(e);
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  vectorFromAngle(f32(x + kDrRadiusA), static_cast<int32_t>(guest::read32(x + kDrA)), gptr<float>(x + kDrCircleA));
  vectorFromAngle(f32(x + kDrRadiusB), static_cast<int32_t>(guest::read32(x + kDrB)), gptr<float>(scratch));
  njPopMatrixEx();
  guest::write32(e + kVX, guest::read32(e + kX));
  guest::write32(e + kVY, guest::read32(e + kY));
  set_f32(e + kX, f32(x + kDrCx) + f32(x + kDrCircleA) + f32(scratch));
  set_f32(e + kY, f32(x + kDrCy) + f32(x + kDrCircleA + 4) + f32(scratch + 4) + f32(x + kDrYOffset));
  guest::write32(e + kZ, guest::read32(x + kDrCz));
  set_f32(e + kVX, f32(e + kX) - f32(e + kVX));
  set_f32(e + kVY, f32(e + kY) - f32(e + kVY));
}

uint32_t ch3DoubleRingMove(gptr<char> enemy) {
  CARRIED_ENTRY("ch3DoubleRingMove", at::kCh3DoubleRingMove, enemy);
  // State 0 brings the member in, 1 holds it while the wave lives, and 2 flings it out. All states
  // then share the drift, the two turns and the placing at the end.
  const uint32_t e = enemy.addr;
  const uint32_t x = extra3(e);
  // A wave that has ended (or whose block now holds another task) is let go
  // at once, whatever the member's state; a member without one reads it as
  // ended.
  if (guest::read32(x + kDrWave) != 0 && core::taskHeld(x + kDrWave) == 0) {
    core::taskHold(x + kDrWave, 0);
  }
  switch (guest::read8(e + kKindWork)) {
  case 0:
    if (f32(x + kDrCy) < lit(0x8C0A8858)) {
      const int32_t phase = static_cast<int32_t>(guest::read32(x + kDrEntry)) + 0x80;
      guest::write32(x + kDrEntry, static_cast<uint32_t>(phase));
      if (phase < 0x4000) {
        const float s = njSin(phase);
        // Depth and Y offset shrink together over 127 moves. The phase 0x4000 itself sets just the
        // depth, leaving the offset at less than a ten-thousandth of its literal.
        set_f32(x + kDrCz, (1.0f - s) * f32(x + kDrStartZ));
        set_f32(x + kDrYOffset, (1.0f - s) * lit(0x8C0A8860));
      } else {
        set_f32(x + kDrCz, 0.0f);
      }
    }
    if (f32(x + kDrCy) < lit(0x8C0A8864)) {
      set_f32(x + kDrFly, 0.0f);
      guest::write8(e + kKindWork, 1);
    }
    break;
  case 1:
    // The hold was cleared above if the wave is gone, so zero here is the signal to leave.
    if (guest::read32(x + kDrWave) == 0) {
      guest::write8(e + kKindWork, 2);
    }
    set_f32(x + kDrDrift, f32(x + kDrDrift) * lit(0x8C0A8868));
    break;
  case 2:
    // The speed itself grows, so the distance builds up as 1, 3, 6, 10 times the literal, and
    // radius and depth grow by the same amounts.
    add_f32(x + kDrFly, lit(0x8C0A886C));
    add_f32(x + kDrRadiusA, f32(x + kDrFly));
    add_f32(x + kDrCz, f32(x + kDrFly));
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  add_f32(x + kDrCy, f32(x + kDrDrift));
  guest::write32(x + kDrA, guest::read32(x + kDrA) + 0x80);
  guest::write32(x + kDrB, guest::read32(x + kDrB) - guest::read32(x + kDrAmount));
  ch3DoubleRingPlace(static_cast<int>(e));
  return carried::result(testing, 0u);
}

// Runs as the death callback set by ch3DoubleRings and lowers the count that ch3RingsWaveUpdate
// waits on.
void ch3DoubleRingDeath(int enemy) {
  CARRIED_ENTRY("ch3DoubleRingDeath", at::kCh3DoubleRingDeath, enemy);
  const uint32_t x = extra3(static_cast<uint32_t>(enemy));
  // Only a wave that still lives counts the death.
  if (core::taskHeld(x + kDrWave) != 0) {
    const uint32_t wave = guest::read32(x + kDrWave);
    guest::write8(wave + kWaveCount, static_cast<uint8_t>(guest::read8(wave + kWaveCount) - 1));
  }
}

void ch3RingsWaveUpdate(gptr<char> wave) {
  CARRIED_ENTRY("ch3RingsWaveUpdate", at::kCh3RingsWaveUpdate, wave);
  // State 0 waits for the count to reach zero, 1 sends three spawns, and 2 mirrors the block and
  // starts the next three. The time runs down in all of them and limits the whole.
  const uint32_t w = wave.addr;
  const uint32_t b = w + kWaveBlock;
  const int16_t time = static_cast<int16_t>(guest::read16(w + kWaveTime));
  switch (guest::read8(w + kWaveState)) {
  case 0:
    // Members left alive when the time runs out lose their wave here, which sends them off in
    // ch3DoubleRingMove.
    if (time < 0) {
      taskEnd(w);
      return;
    }
    // With 120 or less left there is no room for the sends, so an empty count no longer starts
    // them.
    if (guest::read8(w + kWaveCount) == 0 && time > 120) {
      carried::StackFrame frame(280);
      const uint32_t point = frame.top() - 20;
      for (uint32_t i = 0; i < 12; i += 4)
        guest::write32(point + i, word(0x8C0E63F0 + i));
      const uint32_t idx = static_cast<uint32_t>(targetPlayerIndex(gptr<float>(point)));
      const uint32_t p = player::record(idx);
      // The sign of the target player's coordinate picks one of two sets of words for the block.
      const bool first = f32(p + 96) <= 0.0f;
      guest::write32(b + 0, word(first ? 0x8C0A85A8 : 0x8C0A859C));
      guest::write32(b + 24, word(first ? 0x8C0A85AC : 0x8C0A85A0));
      guest::write32(b + 36, word(first ? 0x8C0A85B0 : 0x8C0A85A4));
      guest::write8(w + kWaveState, 1);
    }
    break;
  case 1: {
    const int16_t c = static_cast<int16_t>(guest::read16(w + kWaveFrames));
    guest::write16(w + kWaveFrames, static_cast<uint16_t>(c + 1));
    // The counter is compared before its increment, so a spawn comes on the 21st update, and three
    // of them take 63.
    if (c == 20) {
      ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>>(b), gptr<unsigned char>(0), gptr<unsigned char>(w));
      const uint8_t sent = static_cast<uint8_t>(guest::read8(w + kWaveSent) + 1);
      guest::write8(w + kWaveSent, sent);
      if (sent == 3)
        guest::write8(w + kWaveState, 2);
      guest::write16(w + kWaveFrames, 0);
    }
    break;
  }
  case 2:
    // The sends repeat until 119 or less remains; then the wave ends between two sets, not in the
    // middle of one.
    if (time <= 119) {
      taskEnd(w);
      return;
    }
    // Flipping the top bit changes the sign of a float, so the next three spawns come mirrored.
    // Byte 56 flips along with them.
    for (const uint32_t o : {0u, 24u, 36u})
      guest::write32(b + o, guest::read32(b + o) ^ 0x80000000u);
    guest::write8(b + 56, guest::read8(b + 56) ^ 1);
    guest::write16(w + kWaveFrames, 0);
    guest::write8(w + kWaveSent, 0);
    guest::write8(w + kWaveState, 1);
    break;
  default:
    break;
  }
  guest::write16(w + kWaveTime, static_cast<uint16_t>(time - 1));
}

} // namespace game
