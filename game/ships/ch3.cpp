// Chapter 3's two ship sequences. A: the path view, a first glide with the
// side effects and camera eases, a drifting, turning second glide with two
// shock rings per ship, and a rolling glide to the hand-back. B: two sinking,
// rolling glides by ship index and a hold.
#include <cmath>

#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace ships;

namespace {

// Offsets into the task's work block. Vectors take 12 bytes per ship, so ship 1's start position
// is at 72 and the targets begin at 84. The two 64-byte matrices fill 196 to 323, and the last
// pair of task words ends at 348, which is also the block size. A new field at the end means
// raising kSize3.
constexpr uint32_t kStart3 = 60, kTarget3 = 84, kStartAng3 = 108, kTargetAng3 = 132, kGlide3 = 156;
// The flag is one byte per ship, at offsets 3 and 4. Roll rates are one word per ship, while turn
// rate and drift are single values that both ships share.
constexpr uint32_t kRingsDone3 = 3, kTurnRate3 = 56, kRollRate3 = 160, kRingPoints3 = 168, kDrift3 = 192;
constexpr uint32_t kMatrices3 = 196, kEffects1_3 = 324, kEffects2_3 = 332, kRings1_3 = 340, kSize3 = 348;
// The shared helpers draw_one, blend_one and slow find their fields through this record, so an
// offset moved above must reach them here too.
constexpr Layout kLayout{kCounter, kStart3, kMatrices3, kEffects1_3, kEffects2_3, kRings1_3, 0x8C0ABC10};
constexpr uint32_t kUpdateA = 0x8C0AC120, kUpdateB = 0x8C0ACA78, kDraw = 0x8C0AB5E8;
// Each key table holds two rows of three words, 24 bytes in all. Sequence A picks the row by slot
// and sequence B by ship index, so the two are not interchangeable.
constexpr uint32_t kFirstPos = 0x8C0E6B88, kFirstAng = 0x8C0E6BA0, kSecondPos = 0x8C0E6BB8, kSecondAng = 0x8C0E6BD0;
constexpr uint32_t kRingOffset = 0x8C0E6BE8, kKeyPosB = 0x8C0E6BF4;
constexpr uint32_t kOrbitXTarget = 0x8C0AC260, kOrbitYTarget = 0x8C0AC268, kDriftLimit = 0x8C0AC3E0;
constexpr uint32_t kDriftStep = 0x8C0AC3E4, kDriftY0 = 0x8C0AC3E8, kDriftZ1 = 0x8C0AC490, kSpeedBackA = 0x8C0AC650;
constexpr uint32_t kHandBackYA = 0x8C0ABFF0, kHandBackYB = 0x8C0ACA74, kSinkB = 0x8C0ACD50, kSpeedBackB = 0x8C0ACD6C;
using stage::kOrbitXBusy, stage::kOrbitY, stage::kOrbitYBusy, stage::kRoll, stage::kRollBusy;

uint16_t counter(uint32_t work) { return guest::read16(work + kCounter); }
void set_counter(uint32_t work, uint16_t n) { guest::write16(work + kCounter, n); }
void add_float(uint32_t address, float d) { guest::write_float(address, guest::read_float(address) + d); }
// Does nothing while there is no camera. Sequence A writes 0 when it takes the ships over and 1
// when it hands them back, so both ends must stay paired.
void set_view(uint8_t mode) {
  const uint32_t camera = player::camera();
  if (camera != 0)
    guest::write8(camera + player::kCameraFlatView, mode);
}
// Sets one bit and keeps the other lock flags. The start steps call it even for a ship that is not
// present, so a null record has to be accepted here.
void hide(uint32_t P) {
  if (P != 0)
    guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | player::kHidden));
}
// Makes the player's place both the current and the start key, so the first blend begins where the
// ship already is. The target key is left for the caller to fill. P must not be null.
void take_over(uint32_t work, uint32_t i, uint32_t P) {
  const uint32_t pos = work + kPositions + 12 * i, ang = work + kAngles + 12 * i;
  copy_words(pos, P + player::kPosition, 3);
  copy_words(work + kStart3 + 12 * i, pos, 3);
  // Angle X is kept a quarter turn (0x4000 of 0x10000) ahead of the player's value. ch3ShipsAPoint
  // takes the same 0x4000 off again before it rotates, so the two must change together.
  guest::write32(ang, guest::read32(P + player::kSpare132) + 0x4000);
  guest::write32(ang + 4, guest::read32(P + player::kSpare132 + 4));
  guest::write32(ang + 8, guest::read32(P + player::kRoll));
  copy_words(work + kStartAng3 + 12 * i, ang, 3);
}
// Starts the last glide from wherever the ship is now and aims it at x -10 for ship 0 or 10 for
// ship 1, with z 0. Here y is the address of the height, while ax and az are the angles
// themselves. The caller must also set the glide word back to 0.
void final_key(uint32_t work, uint32_t i, uint32_t y, uint32_t ax, uint32_t az) {
  copy_words(work + kStart3 + 12 * i, work + kPositions + 12 * i, 3);
  const uint32_t target = work + kTarget3 + 12 * i;
  guest::write_float(target, i == 0 ? -10.0f : 10.0f);
  guest::write32(target + 4, guest::read32(y));
  guest::write_float(target + 8, 0.0f);
  copy_words(work + kStartAng3 + 12 * i, work + kAngles + 12 * i, 3);
  const uint32_t angles = work + kTargetAng3 + 12 * i;
  guest::write32(angles, ax);
  guest::write32(angles + 4, 0);
  guest::write32(angles + 8, az);
}
void angles_on_stack(uint32_t at, uint32_t x) {
  guest::write32(at, x);
  guest::write32(at + 4, 0);
  guest::write32(at + 8, 0);
}

} // namespace

void ch3ShipsA() {
  CARRIED_ENTRY("ch3ShipsA", 0x8C0AC68C);
  const uint32_t work = taskCreate(kUpdateA, kDraw, kSize3, 2);
  if (work == 0) {
    // Without a task nothing will run the sequence, so the length is zeroed with the same speed
    // value that the last state would have passed to release.
    zero_length(lit(kSpeedBackA));
    return;
  }
  lock(work, kCounter, kEffects1_3);
  // The second update state reads these flags before ch3ShipsARings can set them, so they have to
  // start at 0 or the ships would begin rolling too early.
  guest::write8(work + kRingsDone3, 0);
  guest::write8(work + kRingsDone3 + 1, 0);
}

// A state machine stepped once per update. Each glide runs the same way: move the keys, add to the
// glide word, then blend, and when the blend reports the end, load new keys and reset the glide to
// 0. Steps of 0x80 reach 0x8000 in 256 updates. A reset counter is still incremented at the
// bottom, so the first update of the next state reads 1.
void ch3ShipsAUpdate(uint32_t work) {
  CARRIED_ENTRY("ch3ShipsAUpdate", 0x8C0AC120, work);
  switch (guest::read8(work + kState)) {
  case 0:
    if (counter(work) == 22) {
      set_view(0);
      ch3ShipsAStart(0, work);
      ch3ShipsAStart(1, work);
      // The roll goes to -2000 here and is eased back to 0 when the first glide ends.
      easeWord(0x80, gptr<uint8_t>(kRollBusy), gptr<int32_t>(kRoll), -2000, 300);
      easeFloat(0x80, gptr<uint8_t>(kOrbitXBusy), gptr<float>(stage::kStageView), 250, lit(kOrbitXTarget));
      easeFloat(0x80, gptr<uint8_t>(kOrbitXBusy), gptr<float>(stage::kStageView), 300, 0.0f);
      easeFloat(0x80, gptr<uint8_t>(kOrbitYBusy), gptr<float>(kOrbitY), 300, lit(kOrbitYTarget));
      easeFloat(0x80, gptr<uint8_t>(kOrbitYBusy), gptr<float>(kOrbitY), 250, 0.0f);
      guest::write32(work + kGlide3, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    ch3ShipsSlow(0, work);
    ch3ShipsSlow(1, work);
    add_word(work + kGlide3, 0x80);
    // An exact match is enough because the glide starts at 0 and 0x3000 is a multiple of 0x80: it
    // hits once, on the 96th update. A step that does not divide 0x3000 would skip it, and the
    // rings step would then have no side effects to advance.
    if (guest::read32(work + kGlide3) == 0x3000) {
      ch3ShipsSideEffects(0, work);
      ch3ShipsSideEffects(1, work);
    }
    if (ch3ShipsBlend(work) != 0) {
      easeWord(0x80, gptr<uint8_t>(kRollBusy), gptr<int32_t>(kRoll), 0, 300);
      ch3ShipsATargetSet(0, work);
      ch3ShipsATargetSet(1, work);
      guest::write32(work + kGlide3, 0);
      guest::write_float(work + kDrift3, 0.0f);
      guest::write32(work + kTurnRate3, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 2);
    }
    break;
  // The start keys themselves move while the glide blends away from them, which bends the path.
  // The drift grows by one step per update until it reaches its limit, and the turn rate grows
  // from 1 to 192 and then stays there.
  case 2: {
    float v = guest::read_float(work + kDrift3);
    if (v < lit(kDriftLimit)) {
      v += lit(kDriftStep);
      guest::write_float(work + kDrift3, v);
    }
    int32_t rate = static_cast<int32_t>(guest::read32(work + kTurnRate3));
    if (rate <= 191)
      guest::write32(work + kTurnRate3, static_cast<uint32_t>(++rate));
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      const uint32_t start = work + kStart3 + 12 * i;
      const bool first = slot(work, i) == 0;
      if (first) {
        guest::write_float(start + 4, guest::read_float(start + 4) - v * lit(kDriftY0));
        // The fused form rounds once, after the addition, so splitting it into a multiply and an
        // add can change the last bit of the position.
        guest::write_float(start + 8, std::fmaf(v, 2.0f, guest::read_float(start + 8)));
      } else {
        guest::write_float(start + 4, guest::read_float(start + 4) - (v + v));
        guest::write_float(start + 8, std::fmaf(v, lit(kDriftZ1), guest::read_float(start + 8)));
      }
      add_word(work + kStartAng3 + 12 * i, static_cast<uint32_t>(rate));
      // The flag is set later in the same update, so the roll begins one update after the second
      // ring. For slot 0 that is updates 153 to 256, or 104 steps of 0x180, which turns the target
      // by -0x9C00.
      if (guest::read8(work + kRingsDone3 + i) != 0)
        add_word(work + kTargetAng3 + 12 * i + 8, first ? static_cast<uint32_t>(-0x180) : 0x180u);
    }
    add_word(work + kGlide3, 0x80);
    // The rings come before the blend and the new ring points, so a ring made here is given the
    // point that the previous update worked out.
    ch3ShipsARings(0, work);
    ch3ShipsARings(1, work);
    if (ch3ShipsBlend(work) != 0) {
      ch3ShipsAFinalSet(0, work);
      ch3ShipsAFinalSet(1, work);
      set_counter(work, 0);
      guest::write32(work + kGlide3, 0);
      guest::write8(work + kState, 3);
    }
    break;
  }
  case 3:
    for (uint32_t i = 0; i < 2; ++i)
      if (present(work, i))
        turn_by_slot(work, i, work + kStartAng3 + 12 * i + 8, 0x180);
    // Twice the step of the earlier glides, so this one ends after 128 updates.
    add_word(work + kGlide3, 0x100);
    if (ch3ShipsBlend(work) != 0)
      guest::write8(work + kState, 4);
    break;
  case 4:
    for (uint32_t i = 0; i < 2; ++i) {
      // The record is looked up again and tested, as a ship without one has nowhere to receive its
      // position.
      const uint32_t P = player::record(i);
      if (!present(work, i) || P == 0)
        continue;
      copy_words(P + player::kPosition, work + kPositions + 12 * i, 3);
      playerTurnEffect(static_cast<unsigned char>(i));
    }
    set_view(1);
    release(lit(kSpeedBackA));
    taskEnd(work);
    // Returns instead of breaking, because the code below the switch would still read and write
    // the work block of the task just ended.
    return;
  default:
    break;
  }
  ch3ShipsAPoint(0, work);
  ch3ShipsAPoint(1, work);
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

void ch3ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch3ShipsDraw", 0x8C0AB5E8, work, a, b, c, f0, f1, f2, f3);
  ch3ShipsDrawOne(0, work, b, c, f0, f1, f2, f3);
  ch3ShipsDrawOne(1, work, b, c, f0, f1, f2, f3);
}

void ch3ShipsDrawOne(uint32_t i, uint32_t work, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch3ShipsDrawOne", 0x8C0AB42C, i, work, b, c, f0, f1, f2, f3);
  draw_one(kLayout, i, work, true, b, c, f0, f1, f2, f3);
}

// Places both ships for the current glide, then returns 1 once the glide has reached 0x8000. It
// neither advances nor clamps the word. Steps of 160 land on 0x8020 after 205 updates, so the test
// has to be "at least" and not "equal".
uint32_t ch3ShipsBlend(uint32_t work) {
  CARRIED_ENTRY("ch3ShipsBlend", 0x8C0AB788, work);
  ch3ShipsBlendOne(0, work);
  ch3ShipsBlendOne(1, work);
  return carried::result(testing, static_cast<int32_t>(guest::read32(work + kGlide3)) >= 0x8000 ? 1u : 0u);
}

void ch3ShipsBlendOne(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsBlendOne", 0x8C0AB608, i, work);
  blend_one(kLayout, i, work);
}

void ch3ShipsSlow(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsSlow", 0x8C0ABB98, i, work);
  slow(kLayout, i, work);
}

// Fills in the first ring's record and returns the ring task. In each pair one half is an address
// or the other half is a plain value. The caller keeps the result, since it has to end this ring
// when the second one appears.
uint32_t ch3ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch3ShipsRing1", 0x8C0AB7B8, kind, centre, angles);
  const RingRecord R{{0x8C0AB85C, 0},
                     {0x8C0AB860, 0},
                     {0x8C0AB864, 0},
                     {0x8C0AB86C, 0},
                     {0x8C0AB864, 0},
                     {0, 0.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     7,
                     10,
                     0,
                     0};
  return carried::result(testing, ring(R, kind, centre, angles));
}

uint32_t ch3ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch3ShipsRing2", 0x8C0AB870, kind, centre, angles);
  const RingRecord R{{0, 1.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     {0x8C0AB928, 0},
                     {0x8C0AB91C, 0},
                     {0x8C0AB920, 0},
                     {0x8C0AB92C, 0},
                     {0x8C0AB930, 0},
                     5,
                     0xFFF8,
                     255,
                     50};
  return carried::result(testing, ring(R, kind, centre, angles));
}

// Makes two effects per ship on that ship's own matrix and holds them in the work block, where
// ch3ShipsARings finds them again. The kind byte carries the ship in its top bit: 0x00 and 0x01
// for ship 0, 0x80 and 0x81 for ship 1.
void ch3ShipsSideEffects(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsSideEffects", 0x8C0AB934, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const raw_word<unsigned int, float> self(work), matrix(work + kMatrices3 + 64 * k);
  core::taskHold(work + kEffects1_3 + 4 * k,
                 shipSideEffectCreate(self, matrix, static_cast<uint8_t>((k << 7) & 0x80), 0, 0.0f));
  core::taskHold(work + kEffects2_3 + 4 * k,
                 shipSideEffectCreate(self, matrix, static_cast<uint8_t>(((k << 7) + 1) & 0xFF), 0, 0.0f));
}

void ch3ShipsAStart(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsAStart", 0x8C0AB9B8, i, work);
  carried::StackFrame frame(48);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (present(work, k) && P != 0) {
    // The ship's own data is indexed by k, but its row in the key tables by slot, so either ship
    // can take either place in the formation.
    const uint32_t s = static_cast<uint32_t>(slot(work, k));
    take_over(work, k, P);
    copy_words(work + kTarget3 + 12 * k, kFirstPos + 12 * s, 3);
    copy_words(work + kTargetAng3 + 12 * k, kFirstAng + 12 * s, 3);
  }
  // Outside the test on purpose of order: the player's values are read first, and the record is
  // flagged even when the ship takes no part.
  hide(P);
}

// Chains the second glide to the first by making the current position and angles the new start
// key. It must run after the blend that ended the first glide, and the glide word must be 0 before
// the next blend, or the ship would jump along the new path.
void ch3ShipsATargetSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsATargetSet", 0x8C0ABC14, i, work);
  carried::StackFrame frame(48);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const uint32_t s = static_cast<uint32_t>(slot(work, k));
  copy_words(work + kStart3 + 12 * k, work + kPositions + 12 * k, 3);
  copy_words(work + kTarget3 + 12 * k, kSecondPos + 12 * s, 3);
  copy_words(work + kStartAng3 + 12 * k, work + kAngles + 12 * k, 3);
  copy_words(work + kTargetAng3 + 12 * k, kSecondAng + 12 * s, 3);
}

// Runs once per update on exact counter values, so each step fires once as long as the counter
// rises by one. Slot 0 acts at 120, 128 and 152, the other slot at 150, 158 and 182. All of these
// fall inside the 256 updates of the glide.
void ch3ShipsARings(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsARings", 0x8C0ABD78, i, work);
  carried::StackFrame frame(32);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const int32_t T = slot(work, k) == 0 ? 120 : 150;
  const uint32_t P = player::record(k);
  const uint32_t kind = P != 0 && guest::read8(P + player::kPolarity) != 0 ? 4 : 0;
  const int32_t f = static_cast<int16_t>(counter(work));
  // The three angle words sit in the top 12 bytes of the guest stack frame, which is valid only
  // until this method returns.
  const uint32_t centre = work + kRingPoints3 + 12 * k, angles = frame.top() - 12;
  if (f == T) {
    advance(work + kEffects1_3 + 4 * k);
    advance(work + kEffects2_3 + 4 * k);
  } else if (f == T + 8) {
    angles_on_stack(angles, 0x4800);
    core::taskHold(work + kRings1_3 + 4 * k, ch3ShipsRing1(kind, centre, angles));
  } else if (f == T + 32) {
    angles_on_stack(angles, 0x3E00);
    ch3ShipsRing2(kind, centre, angles);
    // The first ring is ended 24 updates after it was made. It is looked up through its holder,
    // and taskEnd is skipped when that gives 0.
    const uint32_t ring1 = held(work + kRings1_3 + 4 * k, kRingUpdate);
    if (ring1 != 0)
      taskEnd(ring1);
    advance(work + kEffects1_3 + 4 * k);
    advance(work + kEffects2_3 + 4 * k);
    guest::write8(work + kRingsDone3 + k, 1);
    soundPlay(0, 17);
  }
}

void ch3ShipsAFinalSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsAFinalSet", 0x8C0ABF04, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // X ends at 0x14000, one full turn past the level 0x4000, and the roll ends three full turns
  // away, negative for slot 0. Whole turns leave the ship facing as if it had not turned.
  final_key(work, k, kHandBackYA, 0x14000, slot(work, k) == 0 ? static_cast<uint32_t>(-0x30000) : 0x30000u);
}

// Carries a fixed offset from the ship's space through the path's transform and stores the result
// as the ship's ring point. It uses the current matrix, so the push and pop must stay paired
// around every step.
void ch3ShipsAPoint(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsAPoint", 0x8C0ABFF4, i, work);
  carried::StackFrame frame(32);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  const uint32_t offset = frame.top() - 12, pos = work + kPositions + 12 * k, ang = work + kAngles + 12 * k;
  copy_words(offset, kRingOffset, 3);
  njPushMatrixEx();
  stage::pathTransform();
  // The axes are swapped on the way: a position of (1, 2, 3) becomes a translation of (1, 3, -2).
  njTranslate(gptr<float>(0), guest::read_float(pos), guest::read_float(pos + 8), -guest::read_float(pos + 4));
  njRotateX(gptr<float>(0), static_cast<int32_t>(guest::read32(ang) - 0x4000));
  njRotateY(gptr<float>(0), static_cast<int32_t>(guest::read32(ang + 4)));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(ang + 8)));
  njCalcPointEx(gptr<float>(offset), gptr<float>(work + kRingPoints3 + 12 * k));
  njPopMatrixEx();
}

void ch3ShipsB() {
  CARRIED_ENTRY("ch3ShipsB", 0x8C0ACD78);
  const uint32_t work = taskCreate(kUpdateB, kDraw, kSize3, 2);
  if (work == 0) {
    zero_length(lit(kSpeedBackB));
    return;
  }
  lock(work, kCounter, kEffects1_3);
}

// Both glides roll and sink the ships by moving a key on every update: the target during the first
// glide, the start during the second. The first takes 205 updates at 160 a step, the second 256 at
// 128.
void ch3ShipsBUpdate(uint32_t work) {
  CARRIED_ENTRY("ch3ShipsBUpdate", 0x8C0ACA78, work);
  switch (guest::read8(work + kState)) {
  case 0:
    if (counter(work) == 22) {
      ch3ShipsBStart(0, work);
      ch3ShipsBStart(1, work);
      guest::write32(work + kGlide3, 0);
      set_counter(work, 0);
      guest::write8(work + kState, 1);
    }
    break;
  case 1:
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      // A negative rate is stored as its unsigned pattern, and the wrapping addition then
      // subtracts. At 96 an update, a target roll of 0x1A000 has grown to 0x1ECE0 after 205
      // updates.
      add_word(work + kTargetAng3 + 12 * i + 8, guest::read32(work + kRollRate3 + 4 * i));
      add_float(work + kTarget3 + 12 * i + 4, -lit(kSinkB));
    }
    ch3ShipsSlow(0, work);
    ch3ShipsSlow(1, work);
    add_word(work + kGlide3, 160);
    if (ch3ShipsBlend(work) != 0) {
      ch3ShipsBFinalSet(0, work);
      ch3ShipsBFinalSet(1, work);
      guest::write32(work + kGlide3, 0);
      guest::write8(work + kState, 2);
    }
    break;
  case 2:
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present(work, i))
        continue;
      add_word(work + kStartAng3 + 12 * i + 8, guest::read32(work + kRollRate3 + 4 * i));
      add_float(work + kStart3 + 12 * i + 4, -lit(kSinkB));
    }
    add_word(work + kGlide3, 128);
    if (ch3ShipsBlend(work) != 0) {
      set_counter(work, 0);
      guest::write8(work + kState, 3);
    }
    break;
  case 3: {
    const uint16_t f = counter(work);
    // The counter is stepped here and again below the switch, so it reads 1, 3, 5 and so on. It
    // reaches 61 on the 31st update of the hold, and the hand-back follows on the next.
    set_counter(work, static_cast<uint16_t>(f + 1));
    if (f >= 61)
      guest::write8(work + kState, 4);
    break;
  }
  case 4:
    hand_back(work, lit(kSpeedBackB));
    return;
  default:
    break;
  }
  set_counter(work, static_cast<uint16_t>(counter(work) + 1));
}

void ch3ShipsBStart(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsBStart", 0x8C0AC7DC, i, work);
  carried::StackFrame frame(48);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (present(work, k) && P != 0) {
    take_over(work, k, P);
    copy_words(work + kTarget3 + 12 * k, kKeyPosB + 12 * k, 3);
    // The side is judged from the position just taken over, so this must follow take_over. An x of
    // exactly 0 counts as left and gets the negative roll and rate.
    const bool right = guest::read_float(work + kPositions + 12 * k) > 0.0f;
    const uint32_t angles = work + kTargetAng3 + 12 * k;
    guest::write32(angles, 0x4000);
    guest::write32(angles + 4, 0);
    guest::write32(angles + 8, right ? 0x1A000u : static_cast<uint32_t>(-0x1A000));
    guest::write32(work + kRollRate3 + 4 * k, right ? 96u : static_cast<uint32_t>(-96));
  }
  hide(P);
}

void ch3ShipsBFinalSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch3ShipsBFinalSet", 0x8C0AC990, i, work);
  const uint32_t k = i & 0xFF;
  if (!present(work, k))
    return;
  // The final roll keeps the sign of the roll the ship has now, so the last glide heads for two
  // full turns on that same side. A roll of 0 goes to the negative side.
  const bool positive = static_cast<int32_t>(guest::read32(work + kAngles + 12 * k + 8)) >= 1;
  final_key(work, k, kHandBackYB, 0x4000, positive ? 0x20000u : static_cast<uint32_t>(-0x20000));
}

} // namespace game
