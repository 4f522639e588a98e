// Chapter 4's two ship sequences. A: a pause, a glide to a formation, a
// drifting second glide with two shock rings per ship, and a rolling last
// glide. B: two plain rolling glides by ship index and a hold.
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "sdk/kit/carried.h"

namespace game {

using namespace ships;

namespace {

// Hands this sequence's offsets to the shared draw_one, blend_one and slow helpers. They must
// describe the same block that the methods below write through the constants directly.
constexpr Layout kLayout{kCounter14, kStartPos, kMatrices, kEffects1, kEffects2, kRings1, 0x8C0B6398};
constexpr uint32_t kUpdateA = 0x8C0B6758, kUpdateB = 0x8C0B6F58, kDraw = 0x8C0B5D7C;
// The position and angle tables have two rows of 12 bytes each. Those for sequence A are read by
// slot, those for sequence B by ship index.
constexpr uint32_t kFirstPos = 0x8C0EA0D8, kFirstAng = 0x8C0EA0F0, kSecondPos = 0x8C0EA108, kSecondAng = 0x8C0EA120;
constexpr uint32_t kRingOffset = 0x8C0EA138, kSideFloat = 0x8C0B6314, kHandBackY = 0x8C0B6754;
constexpr uint32_t kDriftStep = 0x8C0B6940, kDriftZ = 0x8C0B6944, kSpeedBackA = 0x8C0B6AAC;
constexpr uint32_t kKeyPosB = 0x8C0EA144, kKeyAngB = 0x8C0EA15C, kFinalX0 = 0x8C0B6F4C, kFinalX1 = 0x8C0B6F50;
constexpr uint32_t kFinalYB = 0x8C0B6F54, kSpeedBackB = 0x8C0B71C0;

uint16_t counter(uint32_t work) { return guest::read16(work + kCounter14); }
void set_counter(uint32_t work, uint16_t n) { guest::write16(work + kCounter14, n); }
void add_float(uint32_t address, float d) { guest::write_float(address, guest::read_float(address) + d); }

// The start of a glide from the player's place, the ship's angle X a quarter
// turn on.
void from_player(uint32_t work, uint32_t i, uint32_t P, uint32_t target_pos, uint32_t target_ang) {
  const uint32_t pos = work + kPositions + 12 * i, ang = work + kAngles + 12 * i;
  // The current position is written first because the start key is copied from it, which leaves
  // both equal when the first blend runs. P must not be null, and both callers test it.
  copy_words(pos, P + player::kPosition, 3);
  copy_words(work + kStartPos + 12 * i, pos, 3);
  copy_words(work + kTargetPos + 12 * i, target_pos, 3);
  guest::write32(ang, guest::read32(P + player::kSpare132) + 0x4000);
  guest::write32(ang + 4, guest::read32(P + player::kSpare132 + 4));
  guest::write32(ang + 8, guest::read32(P + player::kRoll));
  copy_words(work + kStartAng + 12 * i, ang, 3);
  copy_words(work + kTargetAng + 12 * i, target_ang, 3);
}

void hide(uint32_t P) {
  // The other lock flags are kept. The test is needed because the start steps call this whether or
  // not the ship has a record.
  if (P != 0)
    guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kHidden));
}

// Starts the last glide at the ship's present place and angles. The height comes in as an address
// and is copied as a raw word, while x, ax and az are plain values. The caller resets the glide
// word.
void final_key(uint32_t work, uint32_t i, float x, uint32_t y, uint32_t ax, uint32_t az) {
  copy_words(work + kStartPos + 12 * i, work + kPositions + 12 * i, 3);
  const uint32_t target = work + kTargetPos + 12 * i;
  guest::write_float(target, x);
  guest::write32(target + 4, guest::read32(y));
  guest::write_float(target + 8, 0.0f);
  copy_words(work + kStartAng + 12 * i, work + kAngles + 12 * i, 3);
  const uint32_t angles = work + kTargetAng + 12 * i;
  guest::write32(angles, ax);
  guest::write32(angles + 4, 0);
  guest::write32(angles + 8, az);
}

} // namespace

void ch4ShipsA() {
  CARRIED_ENTRY("ch4ShipsA", 0x8C0B6B78);
  const uint32_t work = taskCreate(kUpdateA, kDraw, kSize1, 2);
  if (work == 0) {
    // The length is zeroed with the speed value that hand_back would have been given, as there is
    // no task to reach that state.
    zero_length(lit(kSpeedBackA));
    return;
  }
  lock(work, kCounter14, kEffects1);
}

// Each state moves its keys, adds to the glide word and blends, and the next keys are loaded only
// after the blend reports the end. The glides take 256, 256 and 228 updates, since steps of 0x90
// first pass 0x8000 at 0x8040. The counter is incremented after the switch, so a new state first
// reads 1.
void ch4ShipsAUpdate(uint32_t work) {
  CARRIED_ENTRY("ch4ShipsAUpdate", 0x8C0B6758, work);
  carried::StackFrame frame(296);
  switch (guest::read8(work + kState)) {
  case 0:
    if (counter(work) == 22) {
      ch4ShipsAStart(0, work);
      ch4ShipsAStart(1, work);
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        add_word(work + kTargetAng + 12 * i, 0x80);
    ch4ShipsSlow(0, work);
    ch4ShipsSlow(1, work);
    add_word(work + kGlide, 0x80);
    if (ch4ShipsBlend(work) != 0) {
      ch4ShipsATargetSet(0, work);
      ch4ShipsATargetSet(1, work);
      guest::write32(work + kGlide, 0);
      guest::write_float(work + kDrift1, 0.0f);
      set_counter(work, 0);
      guest::write8(work + kState, 2);
    }
    break;
  case 2: {
    // The drift has no upper limit in this sequence. It grows by one step per update and is taken
    // off the height each time, so after three updates the start key has dropped by 1 + 2 + 3 = 6
    // steps.
    const float drift = guest::read_float(work + kDrift1) + lit(kDriftStep);
    guest::write_float(work + kDrift1, drift);
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      const uint32_t start = work + kStartPos + 12 * i;
      add_float(start + 4, -drift);
      guest::write_float(start + 8, drift * lit(kDriftZ) + guest::read_float(start + 8));
      add_word(work + kStartAng + 12 * i, 0x80);
    }
    add_word(work + kGlide, 0x80);
    // The rings run before the blend and before ring_points, so they are given the centre left by
    // the previous update.
    ch4ShipsARings(0, work);
    ch4ShipsARings(1, work);
    if (ch4ShipsBlend(work) != 0) {
      ch4ShipsAFinalSet(0, work);
      ch4ShipsAFinalSet(1, work);
      set_counter(work, 0);
      guest::write32(work + kGlide, 0);
      guest::write8(work + kState, 3);
    }
    break;
  }
  case 3:
    add_word(work + kGlide, 0x90);
    if (ch4ShipsBlend(work) != 0)
      guest::write8(work + kState, 4);
    break;
  case 4:
    hand_back(work, lit(kSpeedBackA));
    // Leaves at once, because the lines after the switch would go on using the work block after
    // the hand-back.
    return;
  default:
    break;
  }
  // Comes after the switch so that the points follow the positions the blend has just set.
  ring_points(work, work + kRingPoints1, kRingOffset, frame.top());
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

void ch4ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch4ShipsDraw", 0x8C0B5D7C, work, a, b, c, f0, f1, f2, f3);
  ch4ShipsDrawOne(0, work, b, c, f0, f1, f2, f3);
  ch4ShipsDrawOne(1, work, b, c, f0, f1, f2, f3);
}

void ch4ShipsDrawOne(uint32_t i, uint32_t work, uint32_t a, uint32_t b, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch4ShipsDrawOne", 0x8C0B5C94, i, work, a, b, f0, f1, f2, f3);
  draw_one(kLayout, i, work, false, a, b, f0, f1, f2, f3);
}

// Blends both ships and returns 1 when the glide is at least 0x8000. The caller must add its step
// first, and must reset the word before the next glide or that glide would end on its first blend.
uint32_t ch4ShipsBlend(uint32_t work) {
  CARRIED_ENTRY("ch4ShipsBlend", 0x8C0B5F1C, work);
  ch4ShipsBlendOne(0, work);
  ch4ShipsBlendOne(1, work);
  return carried::result(testing, static_cast<int32_t>(guest::read32(work + kGlide)) >= 0x8000 ? 1u : 0u);
}

void ch4ShipsBlendOne(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsBlendOne", 0x8C0B5D9C, i, work);
  blend_one(kLayout, i, work);
}

void ch4ShipsSlow(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsSlow", 0x8C0B6320, i, work);
  slow(kLayout, i, work);
}

uint32_t ch4ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch4ShipsRing1", 0x8C0B5F4C, kind, centre, angles);
  const RingRecord R{{0, 1.0f},
                     {0x8C0B5FEC, 0},
                     {0x8C0B5FF0, 0},
                     {0x8C0B5FF4, 0},
                     {0x8C0B5FF0, 0},
                     {0, 0.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     3,
                     10,
                     0,
                     0};
  return carried::result(testing, ring(R, kind, centre, angles));
}

// The second ring's task is returned like the first one's, but ch4ShipsARings does not hold it, so
// nothing in this sequence ends it.
uint32_t ch4ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch4ShipsRing2", 0x8C0B5FFC, kind, centre, angles);
  const RingRecord R{{0, 1.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     {0x8C0B60B4, 0},
                     {0x8C0B60A8, 0},
                     {0x8C0B60AC, 0},
                     {0x8C0B60B8, 0},
                     {0x8C0B60BC, 0},
                     1,
                     0xFFF8,
                     255,
                     50};
  return carried::result(testing, ring(R, kind, centre, angles));
}

// Makes the two side effects before the glide keys are set, and holds them so that later steps can
// advance them. The index is already a byte here, so it needs no mask.
void ch4ShipsAStart(uint8_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsAStart", 0x8C0B60C0, i, work);
  const uint32_t P = player::record(i);
  if (present(work, i) && P != 0) {
    const uint32_t s = static_cast<uint32_t>(slot(work, i));
    // The slot sets the delay, so the two places in the formation start their effects 30 apart.
    const uint16_t delay = s == 0 ? 45 : 15;
    const raw_word<unsigned int, float> self(work), matrix(work + kMatrices + 64u * i);
    core::taskHold(work + kEffects1 + 4u * i,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>((i & 1) << 7), delay, lit(kSideFloat)));
    // The low bit tells the second effect from the first and the top bit carries the ship, giving
    // 0x01 for ship 0 and 0x81 for ship 1.
    core::taskHold(
        work + kEffects2 + 4u * i,
        shipSideEffectCreate(self, matrix, static_cast<uint8_t>(((i << 7) | 1) & 0xFF), delay, lit(kSideFloat)));
    from_player(work, i, P, kFirstPos + 12 * s, kFirstAng + 12 * s);
  }
  hide(P);
}

// Makes the ship's present place the start of the second glide and picks the target row by slot.
// It also advances both side effects once. ch4ShipsARings advances them again at the second ring,
// so calling this twice would put them a step ahead.
void ch4ShipsATargetSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsATargetSet", 0x8C0B639C, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const uint32_t s = static_cast<uint32_t>(slot(work, k));
  copy_words(work + kStartPos + 12 * k, work + kPositions + 12 * k, 3);
  copy_words(work + kTargetPos + 12 * k, kSecondPos + 12 * s, 3);
  copy_words(work + kStartAng + 12 * k, work + kAngles + 12 * k, 3);
  copy_words(work + kTargetAng + 12 * k, kSecondAng + 12 * s, 3);
  advance(work + kEffects1 + 4 * k);
  advance(work + kEffects2 + 4 * k);
}

void ch4ShipsARings(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsARings", 0x8C0B6540, i, work);
  carried::StackFrame frame(296);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // Slot 0 makes its rings at counts 8 and 32, the other slot at 38 and 62. Each count is met
  // once, because the counter rises by one per update.
  const int32_t d = slot(work, k) == 0 ? 0 : 30;
  const uint32_t P = player::record(k);
  const uint32_t kind = P != 0 && guest::read8(P + player::kPolarity) != 0 ? 4 : 0;
  const uint32_t zero = frame.top() - 12;
  for (uint32_t w = 0; w < 12; w += 4)
    guest::write32(zero + w, 0);
  const int32_t n = static_cast<int16_t>(counter(work));
  const uint32_t centre = work + kRingPoints1 + 12 * k;
  if (n == d + 8) {
    core::taskHold(work + kRings1 + 4 * k, ch4ShipsRing1(kind, centre, zero));
  } else if (n == (d | 0x20)) {
    ch4ShipsRing2(kind, centre, zero);
    // Looked up through the holder, so that taskEnd is called only when the first ring is found
    // there.
    const uint32_t ring1 = held(work + kRings1 + 4 * k, kRingUpdate);
    if (ring1 != 0)
      taskEnd(ring1);
    advance(work + kEffects1 + 4 * k);
    advance(work + kEffects2 + 4 * k);
    soundPlay(0, 17);
  }
}

void ch4ShipsAFinalSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsAFinalSet", 0x8C0B6668, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // The side in x follows the ship index, but the direction of the roll follows the slot. Angle X
  // ends a full turn past 0x4000 and the roll two full turns from zero.
  final_key(work, k, k == 0 ? -10.0f : 10.0f, kHandBackY, 0x14000,
            slot(work, k) == 0 ? static_cast<uint32_t>(-0x20000) : 0x20000u);
}

void ch4ShipsB() {
  CARRIED_ENTRY("ch4ShipsB", 0x8C0B71CC);
  const uint32_t work = taskCreate(kUpdateB, kDraw, kSize1, 2);
  if (work == 0) {
    zero_length(lit(kSpeedBackB));
    return;
  }
  lock(work, kCounter14, kEffects1);
}

// Both glides add 0xA0 per update and so take 205 updates, ending at 0x8020. The roll steps go to
// the target key in the first glide and to the start key in the second.
void ch4ShipsBUpdate(uint32_t work) {
  CARRIED_ENTRY("ch4ShipsBUpdate", 0x8C0B6F58, work);
  switch (guest::read8(work + kState)) {
  case 0:
    if (counter(work) == 22) {
      ch4ShipsBStart(0, work);
      ch4ShipsBStart(1, work);
      guest::write32(work + kGlide, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    if (present(work, 0))
      add_word(work + kTargetAng + 8, 0x40);
    if (present(work, 1))
      add_word(work + kTargetAng + 20, static_cast<uint32_t>(-0x40));
    ch4ShipsSlow(0, work);
    ch4ShipsSlow(1, work);
    add_word(work + kGlide, 0xA0);
    if (ch4ShipsBlend(work) != 0) {
      ch4ShipsBFinalSet(0, work);
      ch4ShipsBFinalSet(1, work);
      guest::write32(work + kGlide, 0);
      guest::write8(work + kState, 2);
    }
    break;
  case 2:
    if (present(work, 0))
      add_word(work + kStartAng + 8, 0x40);
    if (present(work, 1))
      add_word(work + kStartAng + 20, static_cast<uint32_t>(-0x40));
    add_word(work + kGlide, 0xA0);
    if (ch4ShipsBlend(work) != 0) {
      set_counter(work, 0);
      guest::write8(work + kState, 3);
    }
    break;
  case 3:
    // The count reads 1 on the first update of the hold, so the hand-back comes on the 61st. The
    // return keeps the counter line below from touching the block afterwards.
    if (counter(work) >= 61) {
      hand_back(work, lit(kSpeedBackB));
      return;
    }
    break;
  default:
    break;
  }
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

// Takes both the target position and the angles from the row of the ship index, with no use of the
// slot. The record is hidden last, after its position and angles have been read.
void ch4ShipsBStart(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsBStart", 0x8C0B6CC4, i, work);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (present(work, k) && P != 0)
    from_player(work, k, P, kKeyPosB + 12 * k, kKeyAngB + 12 * k);
  hide(P);
}

void ch4ShipsBFinalSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch4ShipsBFinalSet", 0x8C0B6E64, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // The roll ends one full turn away, positive for ship 0 and negative for ship 1. These signs
  // match the roll steps in ch4ShipsBUpdate, so changing one side means changing the other.
  final_key(work, k, lit(k == 0 ? kFinalX0 : kFinalX1), kFinalYB, 0x4000,
            k == 0 ? 0x10000u : static_cast<uint32_t>(-0x10000));
}

} // namespace game
