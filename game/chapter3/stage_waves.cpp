// Chapter 3's splitters, which bounce and split when shot, with their wave,
// and the swerver pairs, which swing towards the player's side and run.
#include <cmath>

#include "game/chapter3/stage_common.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"

namespace game {

using namespace chapter3::stage;

namespace {

// The splitters wave's 136 bytes.
constexpr uint32_t kSwTimer = 0, kSwLive = 2, kSwTicks = 6, kSwBlock1 = 8, kSwBlock2 = 72;
// A splitter's 12 extra bytes.
constexpr uint32_t kSpAge = 0, kSpLeaving = 2, kSpBounces = 3, kSpGeneration = 4, kSpOwner = 8;
// The swerver pairs' 76 bytes.
constexpr uint32_t kPairs = 0, kPairTimer = 2, kPairKind = 4, kPairStep = 5, kPairBaseX = 8, kPairBlock = 12;
// A swerver's 8 extra bytes.
constexpr uint32_t kSvSide = 0, kSvCounter = 2, kSvSpare = 4;

// Stage part 2 or bit 4 of the battle flags sends the splitters off. The wave task itself ends on
// part 2 alone.
inline bool leaving_time() {
  return guest::read8(stage::kStagePart) == 2 || (guest::read8(stage::kBattleFlags) & 4) != 0;
}

// Fills the parts of a 64-byte spawn block that vary or must be zero: position at 0, angles at 12,
// velocity at 24 and 28, kind at 56 and generation at 57. x and vx are addresses of constants, not
// values. The vertical speed is 0, so a first splitter starts its fall from rest.
void init_splitter_block(uint32_t b, uint32_t x, uint32_t vx, uint8_t kind) {
  guest::write32(b + 0, word(x));
  guest::write32(b + 4, word(0x8C0A8EF0));
  for (const uint32_t o : {8u, 12u, 16u, 20u, 28u})
    guest::write32(b + o, 0);
  guest::write32(b + 24, word(vx));
  guest::write8(b + 56, kind);
  guest::write8(b + 57, 0);
}

} // namespace

// --- splitters ---

void ch3Splitters() {
  CARRIED_ENTRY("ch3Splitters", at::kCh3Splitters);
  const uint32_t w = taskCreate(at::kCh3SplittersUpdate, 0, 136, 3);
  if (w == 0)
    return;
  guest::write16(w + kSwTimer, 0);
  guest::write16(w + kSwLive, 0);
  guest::write8(w + 4, 0);
  guest::write8(w + 5, 1);
  guest::write8(w + kSwTicks, 0);
  // The two blocks start from different positions and speeds and with opposite kinds; the update
  // moves their x in opposite directions as it drops from them.
  init_splitter_block(w + kSwBlock1, 0x8C0A8EE8, 0x8C0A8EF4, 0);
  init_splitter_block(w + kSwBlock2, 0x8C0A8EEC, 0x8C0A8EF8, 1);
}

void ch3SplittersUpdate(uint32_t w) {
  CARRIED_ENTRY("ch3SplittersUpdate", at::kCh3SplittersUpdate, w);
  if (guest::read8(stage::kStagePart) == 2) {
    taskEnd(w);
    return;
  }
  // A tick leaves 24 here and the next 24 calls only count it down, so the work below runs once
  // every 25 frames.
  const uint16_t timer = guest::read16(w + kSwTimer);
  if (timer != 0) {
    guest::write16(w + kSwTimer, static_cast<uint16_t>(timer - 1));
    return;
  }
  const uint8_t ticks = static_cast<uint8_t>(guest::read8(w + kSwTicks) + 1);
  guest::write8(w + kSwTicks, ticks);
  const float step = lit(0x8C0A8E28), low = lit(0x8C0A8E2C), high = lit(0x8C0A8E30);
  // Ticks 1 to 12 drop one splitter each, odd ones from block 2 and even ones from block 1, six
  // from each. Block 2 steps down and jumps back to the high end once below the low one; block 1
  // does the reverse.
  if (ticks <= 12) {
    if ((ticks & 1) != 0) {
      const uint32_t b = w + kSwBlock2;
      ch3Splitter(b, w);
      set_f32(b, f32(b) - step);
      if (f32(b) < low)
        guest::write32(b, word(0x8C0A8E30));
    } else {
      const uint32_t b = w + kSwBlock1;
      ch3Splitter(b, w);
      set_f32(b, f32(b) + step);
      if (high < f32(b))
        guest::write32(b, word(0x8C0A8E2C));
    }
  } else if (ticks == 24 || guest::read16(w + kSwLive) <= 7) {
    guest::write8(w + kSwBlock1 + 56, guest::read8(w + kSwBlock1 + 56) ^ 1);
    guest::write8(w + kSwBlock2 + 56, guest::read8(w + kSwBlock2 + 56) ^ 1);
    guest::write8(w + kSwTicks, 0);
  }
  guest::write16(w + kSwTimer, 24);
}

void ch3Splitter(uint32_t block, uint32_t owner) {
  CARRIED_ENTRY("ch3Splitter", at::kCh3Splitter, block, owner);
  const uint32_t e = model3(block, 12);
  // A splitter that could not be made returns before the count is touched, so the live count never
  // includes it.
  if (e == 0)
    return;
  guest::write32(e + kModel3Behaviour, at::kCh3SplitterMove);
  guest::write32(e + kModel3OnDeath, at::kCh3SplitterSplit);
  guest::write8(e + kModel3Flags, guest::read8(e + kModel3Flags) | 6);
  guest::write32(e + kVX, guest::read32(block + 24));
  guest::write32(e + kVY, guest::read32(block + 28));
  set_f32(e + kVZ, 0.0f);
  const uint32_t x = extra3(e);
  // The owner is kept as a held reference, so that taskHeld can later tell whether the wave still
  // exists. An owner of 0 is allowed and is simply not counted.
  core::taskHold(x + kSpOwner, owner);
  guest::write8(x + kSpLeaving, 0);
  guest::write8(x + kSpBounces, 0);
  guest::write16(x + kSpAge, 0);
  guest::write8(x + kSpGeneration, guest::read8(block + 57));
  if (core::taskHeld(x + kSpOwner) != 0)
    guest::write16(owner + kSwLive, static_cast<uint16_t>(guest::read16(owner + kSwLive) + 1));
}

uint32_t ch3SplitterMove(uint32_t e) {
  CARRIED_ENTRY("ch3SplitterMove", at::kCh3SplitterMove, e);
  const uint32_t x = extra3(e);
  // The stored word still names a wave that has since ended, so the reference is dropped.
  if (guest::read32(x + kSpOwner) != 0 && core::taskHeld(x + kSpOwner) == 0) {
    core::taskHold(x + kSpOwner, 0);
  }
  if (guest::read8(x + kSpLeaving) == 0 && leaving_time())
    guest::write8(x + kSpLeaving, 1);
  // Until it is leaving, a clipped splitter carries on moving; only a leaving one ends its move
  // here with 1.
  if (guest::read8(x + kSpLeaving) != 0 && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  const uint16_t age = guest::read16(x + kSpAge);
  guest::write16(x + kSpAge, static_cast<uint16_t>(age + 1));
  // Age is read before it is raised, so the bit of value 2 set at creation is cleared on the 18th
  // call, and again to no effect on later ones.
  if (age >= 17)
    guest::write8(e + kModel3Flags, guest::read8(e + kModel3Flags) & 0xFD);
  // The speed changes before the position, so each frame moves by the already updated speed.
  add_f32(e + kVY, lit(0x8C0A8BA4));
  add_f32(e + kX, f32(e + kVX));
  add_f32(e + kY, f32(e + kVY));
  const float floor = lit(0x8C0A8BA8);
  // The overshoot is mirrored about the floor: with a floor of 10, a y of 7 becomes 13. A leaving
  // splitter skips this and falls through.
  if (f32(e + kY) < floor && guest::read8(x + kSpLeaving) == 0) {
    set_f32(e + kY, 2.0f * floor - f32(e + kY));
    set_f32(e + kVY, -(f32(e + kVY) * lit(0x8C0A8BAC)));
    const uint8_t bounces = static_cast<uint8_t>(guest::read8(x + kSpBounces) + 1);
    guest::write8(x + kSpBounces, bounces);
    // The count is 1 after the first bounce, so that bounce already marks the splitter as leaving.
    // Its next fall is not stopped.
    guest::write8(x + kSpLeaving, bounces != 0 ? 1 : 0);
  }
  const float right = lit(0x8C0A8BB0), left = lit(0x8C0A8BB4);
  // The side walls also hold for leaving splitters. The direction is tested as well as the
  // position, so one outside a wall but heading inwards is not turned back out.
  if (f32(e + kVX) > 0.0f && right < f32(e + kX)) {
    set_f32(e + kX, 2.0f * right - f32(e + kX));
    set_f32(e + kVX, -f32(e + kVX));
  }
  if (f32(e + kVX) <= 0.0f && f32(e + kX) < left) {
    set_f32(e + kX, 2.0f * left - f32(e + kX));
    set_f32(e + kVX, -f32(e + kVX));
  }
  return carried::result(testing, 0u);
}

void ch3SplitterSplit(uint32_t e) {
  CARRIED_ENTRY("ch3SplitterSplit", at::kCh3SplitterSplit, e);
  const uint32_t x = extra3(e);
  // Only a wave that still lives counts the loss.
  if (core::taskHeld(x + kSpOwner) != 0) {
    const uint32_t owner = guest::read32(x + kSpOwner);
    guest::write16(owner + kSwLive, static_cast<uint16_t>(guest::read16(owner + kSwLive) - 1));
  }
  // The loss is counted above this return, so the last generation is counted too. Generations 0
  // and 1 split and 2 does not: one dropped splitter can become two and then four.
  const uint8_t generation = guest::read8(x + kSpGeneration);
  if (generation > 1)
    return;
  carried::StackFrame frame(336);
  const uint32_t b = frame.top() - 80;
  guest::write8(b + 57, static_cast<uint8_t>(generation + 1));
  guest::write32(b + 4, guest::read32(e + kY));
  guest::write32(b + 8, guest::read32(e + kZ));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(b + 12 + i, guest::read32(e + kEnemyAngle + i));
  guest::write32(b + 28, word(0x8C0A8CB4));
  // The halves take the opposite of the parent's kind bit, so the kind alternates from one
  // generation to the next.
  guest::write8(b + 56, (guest::read8(e + kEnemyHit + kHitKind) & 1) == 0 ? 1 : 0);
  const float gap = lit(0x8C0A8CBC), spread = lit(0x8C0A8CB0);
  // The parent's direction is removed here, so the halves get equal and opposite speeds whichever
  // way it was moving. A parent at -2 with a spread of 1.5 would give -3 and 3.
  const float speed = std::fabs(f32(e + kVX));
  set_f32(b + 0, f32(e + kX) - gap);
  set_f32(b + 24, -speed * spread);
  // Passes 0 when the wave has ended, so the half is made without an owner and no count is written
  // into a finished task.
  ch3Splitter(b, core::taskHeld(x + kSpOwner));
  set_f32(b + 0, f32(e + kX) + gap);
  set_f32(b + 24, speed * spread);
  ch3Splitter(b, core::taskHeld(x + kSpOwner));
}

// --- swerver pairs ---

uint32_t ch3SwerverPairs() {
  CARRIED_ENTRY("ch3SwerverPairs", at::kCh3SwerverPairs);
  const uint32_t w = taskCreate(at::kCh3SwerverPairsUpdate, 0, 76, 3);
  if (w == 0)
    return carried::result(testing, 0u);
  guest::write16(w + kPairs, 0);
  guest::write16(w + kPairTimer, 0);
  guest::write8(w + kPairKind, 0);
  guest::write8(w + kPairStep, 0);
  guest::write32(w + kPairBaseX, word(0x8C0A3790));
  const uint32_t b = w + kPairBlock;
  guest::write32(b + 4, word(0x8C0A3794));
  for (const uint32_t o : {8u, 12u, 20u, 24u, 32u})
    guest::write32(b + o, 0);
  // Half a turn, the heading that both swervers of a pair start with.
  guest::write32(b + 16, 0x8000);
  guest::write32(b + 28, word(0x8C0A3798));
  return carried::result(testing, w);
}

void ch3SwerverPairsUpdate(uint32_t w) {
  CARRIED_ENTRY("ch3SwerverPairsUpdate", at::kCh3SwerverPairsUpdate, w);
  const uint16_t t = guest::read16(w + kPairTimer);
  guest::write16(w + kPairTimer, static_cast<uint16_t>(t + 1));
  // The timer is read before it is raised, so the step below runs on the 17th call and then starts
  // the count again from 0.
  if (t != 16)
    return;
  const uint8_t step = guest::read8(w + kPairStep);
  // Steps 0 to 2 each send a pair and steps 3 to 6 only wait, so a cycle is seven steps, or 119
  // frames. The kind flips as step 6 returns to 0, which gives each group of three pairs one kind.
  if (step > 2) {
    const uint8_t next = static_cast<uint8_t>(step + 1);
    if (next == 7) {
      guest::write8(w + kPairStep, 0);
      guest::write8(w + kPairKind, guest::read8(w + kPairKind) ^ 1);
    } else {
      guest::write8(w + kPairStep, next);
    }
  } else {
    const uint32_t b = w + kPairBlock;
    guest::write8(b + 56, guest::read8(w + kPairKind));
    guest::write32(b, guest::read32(w + kPairBaseX));
    ch3SwerverCreate(b);
    guest::write8(b + 56, guest::read8(w + kPairKind));
    // Flipping the sign bit negates the float, so the second swerver starts at the mirrored x.
    guest::write32(b, guest::read32(w + kPairBaseX) ^ 0x80000000u);
    ch3SwerverCreate(b);
    guest::write8(w + kPairStep, static_cast<uint8_t>(step + 1));
    const uint16_t pairs = static_cast<uint16_t>(guest::read16(w + kPairs) + 1);
    guest::write16(w + kPairs, pairs);
    // 21 pairs make seven groups of three, so the task ends right after the last group's third
    // pair.
    if (pairs == 21) {
      taskEnd(w);
      return;
    }
  }
  guest::write16(w + kPairTimer, 0);
}

uint32_t ch3SwerverCreate(uint32_t block) {
  CARRIED_ENTRY("ch3SwerverCreate", at::kCh3SwerverCreate, block);
  const uint32_t e = model4(block, 8);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel4Behaviour, at::kCh3SwerverMove);
  // The velocity is copied after model4 has made the enemy. The side and counter bytes are not set
  // here; ch3SwerverMove fills them as it leaves state 0.
  guest::write32(e + kVX, guest::read32(block + 24));
  guest::write32(e + kVY, guest::read32(block + 28));
  guest::write32(e + kVZ, guest::read32(block + 32));
  return carried::result(testing, e);
}

uint32_t ch3SwerverMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3SwerverMove", at::kCh3SwerverMove, e, f1, f2);
  const uint32_t x = extra4(e);
  switch (guest::read8(e + kKindWork)) {
  case 0: {
    add_f32(e + kY, f32(e + kVY));
    const uint32_t idx = static_cast<uint32_t>(targetPlayerIndex(gptr<float>(e + kEnemyPosition))) & 0xFF;
    const uint32_t p = player::record(idx);
    // Once below the targeted player it stops and picks a side for good: 1 when the player's x is
    // equal or greater, 0 when it is less. Later moves of the player do not change the side.
    if (f32(e + kY) < f32(p + 100)) {
      guest::write32(e + kVY, 0);
      guest::write8(x + kSvSide, f32(e + kX) <= f32(p + 96) ? 1 : 0);
      guest::write32(x + kSvSpare, 0);
      guest::write16(x + kSvCounter, 0);
      guest::write8(e + kKindWork, 1);
    }
    return carried::result(testing, 0u);
  }
  case 1: {
    // Eight frames of 0x800 make 0x4000, a quarter turn. The negative step relies on unsigned
    // wrap-around, and the swerver does not move while it turns.
    const uint32_t turn = guest::read8(x + kSvSide) != 0 ? 0x800u : static_cast<uint32_t>(-0x800);
    guest::write32(e + kFacing, guest::read32(e + kFacing) + turn);
    const uint16_t c = static_cast<uint16_t>(guest::read16(x + kSvCounter) + 1);
    guest::write16(x + kSvCounter, c);
    if (c == 8) {
      guest::write16(x + kSvCounter, 0);
      guest::write8(e + kKindWork, 2);
    }
    return carried::result(testing, 0u);
  }
  case 2: {
    const uint16_t c = static_cast<uint16_t>(guest::read16(x + kSvCounter) + 1);
    guest::write16(x + kSvCounter, c);
    // The 20th frame still adds speed below, so the swerver gains 20 equal steps and then runs on
    // at a constant rate. The fall-through makes it move during the gain too.
    if (c == 20)
      guest::write8(e + kKindWork, 3);
    add_f32(e + kVX, lit(guest::read8(x + kSvSide) != 0 ? 0x8C0A361C : 0x8C0A3620));
    [[fallthrough]];
  }
  case 3:
    add_f32(e + kX, f32(e + kVX));
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    if (scenery_hit(e + kEnemyPosition)) {
      // Reversed before the explosion, which is given this velocity's address and so gets the
      // direction away from the wall.
      set_f32(e + kVX, -f32(e + kVX));
      explode(0xC2, e + kEnemyPosition, e + kEnemyVelocity, 0x3FFF, lit(0x8C0A3628), f2);
      soundEffect(e + kEnemyPosition, 258);
      return carried::result(testing, 1u);
    }
    return carried::result(testing, 0u);
  default:
    return carried::result(testing, 0u);
  }
}

} // namespace game
