// The closing sequence: one task takes both ships out of the players' hands,
// flies them into formation, charges, fires rings and lasers, bursts them,
// clears the enemies, fades to white and hands over to the closing pictures.
// Its drawing of the ships, their glows, charges, rings, bursts, sparks and
// lasers; and the delayed unlock of the stage program.
#include <bit>

#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/ships.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "game/stage/stage.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// The closing task, 656 bytes.
constexpr uint32_t kState = 0;
// One byte for each player slot: 0 or 1 is the ship's place in the formation, and bit 0x80 marks
// an absent ship.
constexpr uint32_t kPlaces = 1;
// The charge particles are given this byte's address, and it turns to 1 once the rings are fired.
constexpr uint32_t kRingsFired = 3;
// The handle of the charging sound, with 255 standing for not started.
constexpr uint32_t kSound = 4;
// Counts updates within a state. A change of state that writes 0 here is followed by the increment
// at the end of the same update, so the new state first sees 1.
constexpr uint32_t kFrame = 6;
constexpr uint32_t kShipPosition = 8;
constexpr uint32_t kShipAngles = 32;
constexpr uint32_t kBlendStart = 56;
constexpr uint32_t kBlendTarget = 80;
constexpr uint32_t kBlendStartAngles = 104;
constexpr uint32_t kBlendTargetAngles = 128;
constexpr uint32_t kBlendCounter = 152;
// Used as the sprite alpha. It climbs by 15, and 17 such steps make exactly 255; it falls by 17,
// and 15 such steps bring 255 back to exactly 0. Other steps could wrap the byte.
constexpr uint32_t kGlowLevel = 338;
constexpr uint32_t kSparks = 339;
constexpr uint32_t kHidden = 340;
constexpr uint32_t kGlowSize = 344;
constexpr uint32_t kChargeA = 348;
constexpr uint32_t kChargeB = 352;
constexpr uint32_t kFlare = 356;
// Four words, indexed by engine and then by slot: engine 1 of slot 1 is at 4 + 8 = 12 bytes.
constexpr uint32_t kGlowRolls = 360;
// Matrices of 64 bytes, with 128 bytes between slots: slot 0 has 376 and 440, slot 1 has 504 and
// 568, and the last ends at 632, where kShipPoint starts.
constexpr uint32_t kEngine0 = 376;
constexpr uint32_t kEngine1 = 440;
constexpr uint32_t kShipPoint = 632;

// The view's ease targets and their busy bytes.
using stage::kOrbitY, stage::kOrbitYBusy, stage::kPitch, stage::kPitchBusy;

// The spark, 32 bytes.
constexpr uint32_t kSparkLife = 0;
constexpr uint32_t kSparkAge = 2;
// Holds the address of an engine matrix inside the closing task's block, not a copy, so that block
// must outlive the spark.
constexpr uint32_t kSparkMatrix = 4;
constexpr uint32_t kSparkAttribute = 8;
constexpr uint32_t kSparkSprite = 12;
constexpr uint32_t kSparkDirection = 16;
constexpr uint32_t kSparkDistance = 20;
constexpr uint32_t kSparkSize = 24;

// The laser, 964 bytes.
constexpr uint32_t kLaserFirst = 0;
constexpr uint32_t kLaserSide = 1;
constexpr uint32_t kLaserPhase = 2;
constexpr uint32_t kLaserIndex = 3;
constexpr uint32_t kLaserCount = 4;
constexpr uint32_t kLaserAlpha = 5;
constexpr uint32_t kLaserDelay = 6;
constexpr uint32_t kLaserKind = 7;
// A 32-bit turn rate per update, although ch5EndLaser writes it byte by byte.
constexpr uint32_t kLaserRate = 8;
constexpr uint32_t kLaserDirection = 12;
constexpr uint32_t kLaserTarget = 16;
constexpr uint32_t kLaserSpeed = 20;
constexpr uint32_t kLaserPosition = 24;
constexpr uint32_t kLaserVelocity = 36;
// A ring of sixteen x, y pairs, 128 bytes in all, which ends where the vertices begin.
constexpr uint32_t kLaserTrail = 48;
// Thirty-two vertices of 24 bytes, two for each trail point: position, texture coordinates and
// colour.
constexpr uint32_t kLaserVertices = 176;
constexpr uint32_t kLaserV = 944;
constexpr uint32_t kLaserVStep = 948;
constexpr uint32_t kLaserHead = 952;

inline bool present(uint32_t w, uint32_t s) { return (guest::read8(w + kPlaces + s) & 0x80) == 0; }
inline uint16_t frame_of(uint32_t w) { return guest::read16(w + kFrame); }
// Tests the global play frame count, not the task's own frame, so the parity met at the start of a
// state can differ from run to run.
inline bool odd_frame() { return (guest::read32(core::kPlayFrameCount) & 1) != 0; }
inline uint32_t glow_attribute(uint32_t p) {
  return p != 0 && (guest::read8(p + 158) & 0x10) != 0 ? 0x21840000 : 0x21870000;
}

// The last three arguments are addresses of float literals, not amounts.
void grow(uint32_t w, uint32_t a, uint32_t b, uint32_t c) {
  wf(w + kGlowSize, rf(w + kGlowSize) + lit(a));
  wf(w + kChargeA, rf(w + kChargeA) + lit(b));
  wf(w + kChargeB, rf(w + kChargeB) + lit(c));
}

void charge_present(uint32_t w) {
  for (uint32_t s = 0; s < 2; ++s)
    if (present(w, s))
      ch5EndCharge(static_cast<int32_t>(w), s);
}

// The literal is an address too; its word is copied to the player record as raw bits. A missing
// record is skipped.
void set_laser_state(uint32_t p, uint32_t literal) {
  if (p == 0)
    return;
  guest::write8(p + 13, 0);
  wf(p + 52, 0.0f);
  guest::write8(p + 14, 2);
  guest::write32(p + 56, guest::read32(literal));
}

// Whether a float's exponent bits are all clear (zero or denormal).
inline bool zero_exponent(float f) { return (std::bit_cast<uint32_t>(f) & 0x7F800000) == 0; }
} // namespace

void ch5End() {
  CARRIED_ENTRY("ch5End", 0x8C0C4E90);
  const uint32_t w = taskCreate(entry::kCh5EndUpdate, entry::kCh5EndDraw, 656, 2);
  if (w != 0) {
    // The task's level lies in the header just ahead of the block, hence the subtraction.
    guest::write8(w - core::kTaskHeader + core::kTaskLevel, 129);
    guest::write8(w + kSound, 255);
    guest::write8(w + kState, 0);
    guest::write16(w + kFrame, 0);
    guest::write8(w + kGlowLevel, 0);
    guest::write32(w + kGlowSize, guest::read32(0x8C0C5024));
    guest::write8(w + kSparks, 0);
    wf(w + kFlare, 0.0f);
    for (uint32_t i = 0; i < 16; i += 4)
      guest::write32(w + kGlowRolls + i, randomNext());
    guest::write8(w + kHidden + 1, 0);
    guest::write8(w + kHidden, 0);
    const uint8_t joined = guest::read8(stage::kJoinedPlayers);
    if (joined == 3) {
      // With both players in, the higher score takes place 0 and a tie leaves it to the first
      // player. Scores of 500 and 700 give places 1 and 0. The place later decides the target
      // position and which ship bursts first.
      const bool second = guest::read32(stage::kPlayerScore) < guest::read32(stage::kPlayerScore + 4);
      guest::write8(w + kPlaces, second ? 1 : 0);
      guest::write8(w + kPlaces + 1, second ? 0 : 1);
    } else {
      // Both slots start as absent, then the one that joined gets place 0.
      guest::write8(w + kPlaces, 255);
      guest::write8(w + kPlaces + 1, 255);
      if ((joined & 1) != 0)
        guest::write8(w + kPlaces, 0);
      if ((joined & 2) != 0)
        guest::write8(w + kPlaces + 1, 0);
    }
    guest::write32(w + 312, 0);
    guest::write32(w + 316, 0);
  } else {
    static bool said = false;
    core::sayOnce(said, "no task for the closing sequence; the stage program will wait for it");
  }
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t record = player::record(p);
    if (record != 0) {
      guest::write8(record, guest::read8(record) | 0x02);
      guest::write8(record + 7, 0);
    }
    // Clears bits 0x10, 0x20 and 0x40 in both input bytes of the player, whether or not the player
    // has a record.
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t input = player::kPlayerInput + 2 * p + i;
      guest::write8(input, guest::read8(input) & ~0x70u);
    }
    if (record != 0) {
      guest::write8(record, guest::read8(record) | 0x08);
      guest::write8(record, guest::read8(record) | 0x20);
    }
  }
}

void ch5EndUpdate(uint32_t w) {
  CARRIED_ENTRY("ch5EndUpdate", 0x8C0C4620, w);
  // Kept for the tests below. The states that restart the count write to the block, not to this
  // copy.
  const uint16_t frame = frame_of(w);
  switch (guest::read8(w + kState)) {
  case 0:
    if (frame == 24) {
      const uint32_t camera = player::camera();
      if (camera != 0)
        guest::write8(camera, 0);
      easeWord(128, at<uint8_t>(kPitchBusy), at<int32_t>(kPitch), -8960, 800);
      easeWord(128, at<uint8_t>(kPitchBusy + 1), at<int32_t>(kPitch + 4), -1280, 800);
      easeWord(128, at<uint8_t>(kPitchBusy + 2), at<int32_t>(kPitch + 8), 2304, 800);
      easeFloat(128, at<uint8_t>(kOrbitYBusy), at(kOrbitY), 800, lit(0x8C0C4784));
      // The blend of state 1 starts from the positions and angles copied here, so both slots must
      // be set before the state changes.
      ch5EndShipsSet(0, static_cast<int32_t>(w));
      ch5EndShipsSet(1, static_cast<int32_t>(w));
      guest::write8(w + kRingsFired, 0);
      wf(w + kChargeA, 1.0f);
      wf(w + kChargeB, lit(0x8C0C4790));
      ws(w + kBlendCounter, 0);
      guest::write16(w + kFrame, 0);
      guest::write8(w + kState, 1);
    }
    break;
  case 1: {
    ch5ShipsSlow(0, w);
    cpu_unknown_word("ch5ShipsSlow"); // the first call's result register, read and dropped
    ch5ShipsSlow(1, w);
    // The counter gains 40 a pass. Counted from 0 in such steps it passes 29183 at step 730, at
    // 29200, and reaches 30720 at step 768, where the sound, glow and charge begin.
    const int32_t counter = add(rs(w + kBlendCounter), 40);
    ws(w + kBlendCounter, counter);
    if (counter > 29183)
      for (uint32_t p = 0; p < 2; ++p)
        if (player::record(p) != 0)
          guest::write8(player::record(p) + 13, 2);
    if (counter >= 30720) {
      // Once a handle other than 255 is stored, later passes do not start the sound again.
      if (guest::read8(w + kSound) == 255)
        guest::write8(w + kSound, static_cast<uint8_t>(soundPlay(0, 262)));
      if (odd_frame()) {
        grow(w, 0x8C0C48A4, 0x8C0C48A8, 0x8C0C48AC);
        const uint8_t level = guest::read8(w + kGlowLevel);
        if (level != 255)
          guest::write8(w + kGlowLevel, static_cast<uint8_t>(level + 15));
        charge_present(w);
      }
    }
    // The blend's non-zero result is what ends this state; the counter thresholds do not.
    if (ch5ShipsBlend(w) != 0) {
      guest::write16(w + kFrame, 0);
      guest::write8(w + kState, 2);
    }
    break;
  }
  case 2:
    if (frame <= 49) {
      if (odd_frame()) {
        grow(w, 0x8C0C49CC, 0x8C0C49D0, 0x8C0C49D4);
        charge_present(w);
      }
      // In frames 31 to 49 this adds a charge on every pass, so an odd play frame gives two per
      // engine and an even one gives one. From 50 to 65 there are none.
      if (frame >= 31)
        charge_present(w);
    }
    if (frame >= 66) {
      guest::write8(w + kSparks, 1);
      wf(w + kFlare, lit(0x8C0C49DC));
      // The rings use the ship points stored at the end of the previous update.
      for (uint32_t s = 0; s < 2; ++s)
        if (present(w, s))
          ch5EndRing(static_cast<int32_t>(w), s);
      guest::write8(w + kRingsFired, 1);
      guest::write8(w + kState, 3);
      soundPlay(0, 257);
      guest::write16(w + kFrame, 0);
    }
    break;
  case 3: {
    // Subtracting only while the flare is larger than the step keeps it from going below zero.
    if (rf(w + kFlare) > lit(0x8C0C4B1C))
      wf(w + kFlare, rf(w + kFlare) - lit(0x8C0C4B1C));
    if (odd_frame())
      for (uint32_t i = 0; i < 16; i += 4)
        guest::write32(w + kGlowRolls + i, randomNext());
    // The two player records are switched thirty frames apart, at 35 and 65.
    if (frame == 35)
      set_laser_state(player::record(0), 0x8C0C4B2C);
    if (frame == 65)
      set_laser_state(player::record(1), 0x8C0C4B2C);
    if (frame > 255) {
      guest::write32(draw::kFadeMode, 0x01000000);
      fadeSet(0, 255, 0, 0);
      fadeTo(0x32FFC864, 0x32FFC864, 0x32FFC864, 0x32FFC864, 60);
      fadeTo(0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 4);
      // Stopping the sparks here leaves the remaining ones ample time to end: they last five
      // updates, and this block stays in use for the whole of state 4.
      guest::write8(w + kSparks, 0);
      guest::write16(w + kFrame, 0);
      guest::write8(w + kState, 4);
    } else {
      struct Side {
        uint32_t scale, offset;
      };
      // Literal addresses indexed by slot, then by frame parity; each pair scales and offsets a
      // random number into a speed.
      constexpr Side kSides[2][2] = {{{0x8C0C4C34, 0x8C0C4C38}, {0x8C0C4BC8, 0x8C0C4BCC}},
                                     {{0x8C0C4CF0, 0x8C0C4CF4}, {0x8C0C4CA0, 0x8C0C4CA4}}};
      const bool odd = odd_frame();
      for (uint32_t s = 0; s < 2; ++s) {
        if (!present(w, s))
          continue;
        const uint32_t p = player::record(s);
        const uint8_t kind = p != 0 && (guest::read8(p + 158) & 0x10) != 0 ? 2 : 1;
        const float f = randomFloat();
        const uint32_t r = randomNext();
        // The masked random value is 0 to 0x3FFF, so odd frames give -0x7000 to -0x3001 and even
        // frames 0x3001 to 0x7000. Successive shots therefore leave on alternating sides.
        const int32_t angle =
            odd ? static_cast<int32_t>(r & 0x3FFF) - 0x7000 : 0x7000 - static_cast<int32_t>(r & 0x3FFF);
        const Side& side = kSides[s][odd ? 1 : 0];
        ch5EndLaser(0, kind, w + kShipPosition + 12 * s, angle, lit(side.scale) * f + lit(side.offset));
      }
    }
    break;
  }
  case 4: {
    // Called for both slots on each pass; the function itself rejects an absent ship and waits for
    // the frame that belongs to the ship's place.
    ch5EndShipBurst(static_cast<int32_t>(w), 0);
    cpu_unknown_word("ch5EndShipBurst");
    ch5EndShipBurst(static_cast<int32_t>(w), 1);
    const uint8_t level = guest::read8(w + kGlowLevel);
    if (level != 0)
      guest::write8(w + kGlowLevel, static_cast<uint8_t>(level - 17));
    if (frame == 40)
      guest::write8(kRingCloseRequest, 1);
    if (frame == 68) {
      enemiesClear();
      fadeStop();
      fadeSet(255, 255, 255, 255);
      stageUnlock();
      guest::write8(w + kState, 5);
    }
    break;
  }
  case 5:
    fadeTo(0x78FF9632, 0x78FF9632, 0x78FF9632, 0x78FF9632, 25);
    fadeTo(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 60);
    guest::write8(w + kState, 6);
    break;
  case 6:
    // While the fade is busy this leaves the switch, and the ship points and frame count are still
    // updated.
    if (guest::read8(draw::kFadeBusy) != 0)
      break;
    // This task is among those removed: its block is freed here, and nothing
    // below reads it.
    for (int32_t list = 0; list < 7; ++list)
      taskRemoveLevel(list, 199);
    // Runs after the removal, so that the sweep cannot take the unlock task created in it.
    ch5EndOverlay();
    return;
  default:
    break;
  }
  if (guest::read8(w + kSparks) != 0) {
    for (uint32_t s = 0; s < 2; ++s) {
      if (!present(w, s))
        continue;
      // The address of the stored matrix is passed, so the spark follows later changes to it.
      ch5EndSpark(s, Word(w + kEngine0 + 128 * s));
      ch5EndSpark(s, Word(w + kEngine1 + 128 * s));
    }
  }
  for (uint32_t s = 0; s < 2; ++s)
    if (present(w, s))
      ch5EndShipPoint(static_cast<int32_t>(w), s);
  // Reads the count again instead of using the copy from the top, which would undo a restart made
  // by the switch.
  guest::write16(w + kFrame, static_cast<uint16_t>(frame_of(w) + 1));
}

void ch5EndShipsSet(uint32_t slot, int32_t work) {
  CARRIED_ENTRY("ch5EndShipsSet", 0x8C0C3D64, slot, work);
  const uint32_t w = static_cast<uint32_t>(work);
  carried::StackFrame frame(304);
  const uint32_t table = frame.top() - 48;
  // The 48 bytes are two target positions followed, from byte 24, by two sets of target angles.
  // Place 1 reads its position at 12 and its angles at 36.
  for (uint32_t i = 0; i < 48; i += 4)
    guest::write32(table + i, guest::read32(0x8C107B9C + i));
  const uint32_t p = player::record(slot);
  if (present(w, slot) && p != 0) {
    const uint32_t place = guest::read8(w + kPlaces + slot);
    const uint32_t b = w + 12 * slot;
    for (uint32_t i = 0; i < 12; i += 4) {
      // Copied as the current value and as the blend's start alike, so the blend begins without a
      // jump.
      const uint32_t position = guest::read32(p + 96 + i);
      guest::write32(b + kShipPosition + i, position);
      guest::write32(b + kBlendStart + i, position);
      guest::write32(b + kBlendTarget + i, guest::read32(table + 12 * place + i));
      const uint32_t angle = guest::read32(p + 132 + i);
      guest::write32(b + kShipAngles + i, angle);
      guest::write32(b + kBlendStartAngles + i, angle);
      guest::write32(b + kBlendTargetAngles + i, guest::read32(table + 24 + 12 * place + i));
    }
  }
  // Set for any existing record, even when the slot is absent; ch5EndDrawOne draws a ship model
  // only with this bit set.
  if (p != 0)
    guest::write8(p, guest::read8(p) | 0x04);
}

void ch5EndShipPoint(int32_t work, uint32_t slot) {
  CARRIED_ENTRY("ch5EndShipPoint", 0x8C0C441C, work, slot);
  const uint32_t w = static_cast<uint32_t>(work);
  carried::StackFrame frame(272);
  const uint32_t point = frame.top() - 12;
  njPushMatrixEx();
  stage::pathTransform();
  // The ship's second coordinate on the plane becomes negative z, and the height is left at 0.
  // ch5EndDrawOne uses the same mapping but takes the third coordinate as height.
  wf(point, rf(w + kShipPosition + 12 * slot));
  wf(point + 4, 0.0f);
  wf(point + 8, -rf(w + kShipPosition + 12 * slot + 4));
  njCalcPointEx(at(point), at(w + kShipPoint + 12 * slot));
  njPopMatrixEx();
}

void ch5EndOverlay() {
  CARRIED_ENTRY("ch5EndOverlay", 0x8C0C1E48);
  const float a = lit(0x8C0C1F28), b = lit(0x8C0C1F2C);
  // The last two numbers are hold and delay. The last pair starts at 500 and holds for 220, which
  // makes 720, so the unlock at 780 comes after it.
  screenSpriteFade(0.0f, 0x14000000, 0x50107, 220, 0);
  screenSpriteFade(a, 0x14000000, 0x50108, 220, 250);
  screenSpriteFade(a, 0x14000000, 0x50109, 220, 250);
  screenSpriteFade(b, 0x14000000, 0x5010A, 220, 500);
  screenSpriteFade(b, 0x14000000, 0x5010B, 220, 500);
  stageUnlockAfter(780);
}

void stageUnlockAfter(uint16_t frames) {
  CARRIED_ENTRY("stageUnlockAfter", 0x8C0C1E20, frames);
  // No draw entry is given, and the two bytes hold just the count.
  const uint32_t t = taskCreate(entry::kStageUnlockAfterUpdate, 0, 2, 0);
  if (t == 0) {
    static bool said = false;
    core::sayOnce(said, "no task for the delayed stage unlock; the stage program will wait for it");
    return;
  }
  guest::write16(t, frames);
}

void stageUnlockAfterUpdate(uint32_t t) {
  CARRIED_ENTRY("stageUnlockAfterUpdate", 0x8C0C1DF8, t);
  const uint16_t n = static_cast<uint16_t>(guest::read16(t) - 1);
  guest::write16(t, n);
  if (n == 0) {
    // The count has been read and stored by now; nothing touches the block once the task has
    // ended.
    taskEnd(t);
    stageUnlock();
  }
}

void ch5EndDraw(int32_t work, Word w1, Word w2, Word w3, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5EndDraw", 0x8C0C4238, work, w1, w2, w3, f4, f5, f6, f7);
  ch5EndDrawOne(0, work, w2, w3, f4, f5, f6, f7);
  ch5EndDrawOne(1, work, w2, w3, f4, f5, f6, f7);
}

void ch5EndDrawOne(uint32_t slot, int32_t work, Word w2, Word w3, float, float, float, float f7) {
  CARRIED_ENTRY("ch5EndDrawOne", 0x8C0C4070, slot, work, w2, w3, f7);
  const uint32_t w = static_cast<uint32_t>(work);
  // A hidden ship returns before its engine matrices are stored, so those keep the values of its
  // last drawn frame.
  if (!present(w, slot) || guest::read8(w + kHidden + slot) != 0)
    return;
  const gptr<float> m(0);
  const uint32_t b = w + kShipPosition + 12 * slot;
  njPushMatrixEx();
  stage::pathTransform();
  const float x = rf(b), y = rf(b + 8), z = -rf(b + 4);
  njTranslate(m, x, y, z);
  const uint32_t roll = guest::read32(w + kShipAngles + 12 * slot + 8);
  njRotateZ(m, static_cast<int32_t>(roll));
  const uint32_t p = player::record(slot);
  // This guards the ship model alone; the engine glows below are drawn even when the model is not.
  if (p != 0 && guest::read8(p + 3) <= 2 && (guest::read8(p) & 4) != 0)
    shipModelDraw(gptr<unsigned char>(p), Word(roll), w2, w3, x, y, z, f7);
  const uint32_t engines[2][2] = {{0x8C0C4224, kEngine0}, {0x8C0C4234, kEngine1}};
  for (uint32_t k = 0; k < 2; ++k) {
    njPushMatrixEx();
    njTranslate(m, lit(engines[k][0]), lit(0x8C0C4220), lit(0x8C0C421C));
    // The half turn comes before the matrix is saved, so the charges and sparks attached to it are
    // turned round as well.
    njRotateY(m, 0x8000);
    njGetMatrix(at(w + engines[k][1] + 128 * slot));
    ch5EndGlow(slot, k, work);
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

void ch5EndGlow(uint32_t slot, uint32_t index, int32_t work) {
  CARRIED_ENTRY("ch5EndGlow", 0x8C0C3F50, slot, index, work);
  const uint32_t w = static_cast<uint32_t>(work);
  const uint8_t level = guest::read8(w + kGlowLevel);
  if (level == 0)
    return;
  carried::StackFrame frame(272);
  const uint32_t pair = frame.top() - 8;
  const uint32_t attribute = glow_attribute(player::record(slot));
  const float f = randomFloat();
  // A new random number at each draw makes the glow's size flicker above or below its base, by a
  // share set by the literal.
  const float size = rf(w + kGlowSize) * (lit(0x8C0C4058) * f + 1.0f);
  wf(pair, size);
  wf(pair + 4, size);
  // The sprite alpha is global state and must be set before the sprite call.
  guest::write8(draw::kSpriteAlpha, level);
  spriteAtMatrixDepth(attribute, 0x10A02, at(pair), 0, lit(0x8C0C4060));
  const float flare = rf(w + kFlare);
  // A flare of zero or too small to be a normal float draws no second sprite.
  if (!zero_exponent(flare)) {
    const float s = flare * lit(0x8C0C4068) * lit(0x8C0C406C);
    wf(pair, s);
    wf(pair + 4, s);
    spriteAtMatrixDepth(attribute, 0x10900, at(pair), rs(w + kGlowRolls + 4 * index + 8 * slot), lit(0x8C0C4060));
  }
}

void ch5EndCharge(int32_t work, uint32_t slot) {
  CARRIED_ENTRY("ch5EndCharge", 0x8C0C4258, work, slot);
  const uint32_t w = static_cast<uint32_t>(work);
  // Drawn once and shared, so both engines of a ship get the same two random values.
  const uint32_t r1 = randomNext();
  const uint32_t r2 = randomNext();
  const uint32_t p = player::record(slot);
  // A missing record falls back to the same kind as a zero byte. Testing for null first keeps the
  // read from using address 6.
  const uint8_t kind = p == 0 || guest::read8(p + 6) == 0 ? 4 : 6;
  for (uint32_t engine : {kEngine0, kEngine1})
    chargeParticleCreate(kind, w, w + kRingsFired, w + engine + 128 * slot, r1, r2, rf(w + kChargeA), rf(w + kChargeB),
                         lit(0x8C0C4324));
}

uint32_t ch5EndRing(int32_t work, uint32_t slot) {
  CARRIED_ENTRY("ch5EndRing", 0x8C0C432C, work, slot);
  const uint32_t w = static_cast<uint32_t>(work);
  const uint32_t p = player::record(slot);
  const uint32_t mode = p == 0 || guest::read8(p + 6) == 0 ? 0x01870000 : 0x01840000;
  return carried::result(testing,
                         shockRingFromBlock({w + kShipPoint + 12 * slot, 0.0f, lit(0x8C0C4414), lit(0x8C0C440C),
                                             lit(0x8C0C4410), mode, 5, -3, 255, 0, 1.0f, 2.0f},
                                            31));
}

void ch5EndShipBurst(int32_t work, uint32_t slot) {
  CARRIED_ENTRY("ch5EndShipBurst", 0x8C0C44F4, work, slot);
  const uint32_t w = static_cast<uint32_t>(work);
  if (!present(w, slot))
    return;
  // State 4 first sees frame 1, so the ship in place 0 bursts on its first pass and the one in
  // place 1 thirty frames later.
  const uint16_t t = guest::read8(w + kPlaces + slot) == 0 ? 1 : 31;
  const uint16_t frame = frame_of(w);
  if (frame == t) {
    carried::StackFrame stack(288);
    const uint32_t v = stack.top() - 12;
    wf(v, 0.0f);
    wf(v + 4, lit(0x8C0C45F8));
    wf(v + 8, 0.0f);
    const uint32_t point = w + kShipPoint + 12 * slot;
    explosionRing(0x92, at(point), at(v), 17, 0.0f, 1.0f, lit(0x8C0C4608), lit(0x8C0C4604), lit(0x8C0C45FC));
    explosionRing(0x92, at(point), at(v), 9, 0.0f, lit(0x8C0C460C), lit(0x8C0C4608), lit(0x8C0C4604), lit(0x8C0C45FC));
    const uint32_t r1 = randomNext();
    const uint32_t r2 = randomNext();
    // The masked value less 0x100 gives an angle from -256 to 255.
    effectExplosion(16, at<int32_t>(point), at<int32_t>(v), static_cast<int32_t>(r1),
                    static_cast<int32_t>(r2 & 0x1FF) - 0x100, 0.0f, 1.0f, lit(0x8C0C4614));
    soundPlay(0, 258);
  } else if (frame == t + 1) {
    // Hidden one frame after the burst, which leaves the ship visible under the explosion's first
    // frame.
    guest::write8(w + kHidden + slot, 1);
  }
}

void ch5EndSpark(uint32_t slot, Word matrix) {
  CARRIED_ENTRY("ch5EndSpark", 0x8C0C33C8, slot, matrix);
  const uint32_t k = taskCreate(entry::kCh5EndSparkUpdate, entry::kCh5EndSparkDraw, 32, 4);
  if (k == 0)
    return;
  guest::write32(k + kSparkMatrix, matrix.bits);
  guest::write8(k + kSparkLife, 255);
  // Picks one of the sixteen sprites 0x11000 to 0x1100F.
  guest::write32(k + kSparkSprite, 0x11000 | (randomNext() & 15));
  float width = lit(0x8C0C34CC) * randomFloat() + lit(0x8C0C34D0);
  // A second random number decides by its low bit whether the width takes the extra factor; the
  // height below makes its own choice.
  if ((randomNext() & 1) != 0)
    width *= lit(0x8C0C34D4);
  wf(k + kSparkSize, width);
  float height = lit(0x8C0C34D8) * randomFloat() + lit(0x8C0C34DC);
  if ((randomNext() & 1) != 0)
    height *= lit(0x8C0C34D4);
  wf(k + kSparkSize + 4, height);
  // The whole random word can serve as an angle, because Ninja angles repeat every 0x10000.
  guest::write32(k + kSparkDirection, randomNext());
  wf(k + kSparkDistance, lit(0x8C0C34E0));
  guest::write16(k + kSparkAge, 0);
  const uint32_t p = player::record(slot);
  guest::write32(k + kSparkAttribute,
                 0x21000000u | (p != 0 && (guest::read8(p + 158) & 0x10) != 0 ? 0x840000u : 0x870000u));
}

void ch5EndSparkUpdate(uint32_t k) {
  CARRIED_ENTRY("ch5EndSparkUpdate", 0x8C0C3340, k);
  const uint8_t life = guest::read8(k + kSparkLife);
  // Tested before the subtraction: taking 51 from a smaller byte would wrap to a high alpha.
  if (life <= 51) {
    taskEnd(k);
    return;
  }
  guest::write8(k + kSparkLife, static_cast<uint8_t>(life - 51));
  wf(k + kSparkDistance, rf(k + kSparkDistance) * lit(0x8C0C33BC));
  const uint16_t age = guest::read16(k + kSparkAge);
  guest::write16(k + kSparkAge, static_cast<uint16_t>(age + 1));
  // The age from before the increment is tested, so the sprite changes on every second update,
  // beginning with the second.
  if ((age & 1) != 0)
    guest::write32(k + kSparkSprite, 0x11000 + (randomNext() & 15));
  wf(k + kSparkSize, rf(k + kSparkSize) * lit(0x8C0C33C4));
  wf(k + kSparkSize + 4, rf(k + kSparkSize + 4) * lit(0x8C0C33BC));
}

void ch5EndSparkDraw(uint32_t k) {
  CARRIED_ENTRY("ch5EndSparkDraw", 0x8C0C32C4, k);
  const gptr<float> m(0);
  njPushMatrixEx();
  njSetMatrix(m, at(guest::read32(k + kSparkMatrix)));
  njRotateY(m, rs(k + kSparkDirection));
  // Moves out along the axis already turned by the spark's direction, so the rotation must come
  // first.
  njTranslate(m, 0.0f, 0.0f, rf(k + kSparkDistance));
  njRotateX(m, 0x4000);
  guest::write8(draw::kSpriteAlpha, guest::read8(k + kSparkLife));
  spriteDraw3D(guest::read32(k + kSparkAttribute), guest::read32(k + kSparkSprite), at(k + kSparkSize), 0);
  njPopMatrixEx();
}

void ch5EndLaser(char first, uint8_t kind, uint32_t start, int32_t direction, float speed) {
  CARRIED_ENTRY("ch5EndLaser", 0x8C0C3C24, first, kind, start, direction, speed);
  const uint32_t l = taskCreate(entry::kCh5EndLaserUpdate, entry::kCh5EndLaserDraw, 964, 2);
  if (l == 0)
    return;
  if (first != 0)
    kind = static_cast<uint8_t>(kind | 8);
  guest::write8(l + kLaserFirst, static_cast<uint8_t>(first));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(l + kLaserPosition + i, guest::read32(start + i));
  wf(l + kLaserSpeed, speed);
  ws(l + kLaserDirection, direction);
  guest::write8(l + kLaserSide, 0);
  guest::write8(l + kLaserPhase, 0);
  guest::write8(l + kLaserKind, kind);
  guest::write8(l + kLaserDelay, 16);
  // Aims first at a heading on the same side, halfway to the half turn and mirrored: 0x7000 gives
  // 0x800, -0x7000 gives -0x800 and 0x3001 gives 0x2800. This holds for the 16 updates of the
  // delay.
  ws(l + kLaserTarget, direction > 0 ? -((direction - 0x8000) >> 1) : -((direction + 0x8000) >> 1));
  // The bytes 0, 1, 0, 0 form the little-endian word 256, the same start value that the update
  // uses.
  guest::write8(l + kLaserRate, 0);
  guest::write8(l + kLaserRate + 1, 1);
  guest::write8(l + kLaserRate + 2, 0);
  guest::write8(l + kLaserRate + 3, 0);
  guest::write8(l + kLaserIndex, 0);
  guest::write8(l + kLaserCount, 0);
  const float z = -player::planeDepth();
  for (uint32_t k = 0; k < 32; ++k)
    wf(l + kLaserVertices + 24 * k + 8, z);
  // The start point fills trail entry 0, and the index is left at 1, the first entry the update
  // will write.
  guest::write32(l + kLaserTrail, guest::read32(l + kLaserPosition));
  guest::write32(l + kLaserTrail + 4, guest::read32(l + kLaserPosition + 4));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(l + kLaserVelocity + i, 0);
  guest::write8(l + kLaserAlpha, 255);
  guest::write8(l + kLaserIndex, 1);
}

void ch5EndLaserUpdate(uint32_t l) {
  CARRIED_ENTRY("ch5EndLaserUpdate", 0x8C0C357C, l);
  cpu::unknown("ch5EndLaserUpdate", "in_dr12");
  cpu::unknown("ch5EndLaserUpdate", "in_dr14");
  carried::StackFrame frame(296);
  const uint32_t ahead = frame.top() - 12;
  const uint32_t point = frame.top() - 24;
  uint8_t phase = guest::read8(l + kLaserPhase);
  if (phase == 0) {
    const uint32_t target = guest::read32(kFinalTarget);
    // Without a target the laser homes on the origin.
    const float tx = target != 0 ? rf(target) : 0.0f, ty = target != 0 ? rf(target + 4) : 0.0f;
    const float x = rf(l + kLaserPosition), y = rf(l + kLaserPosition + 4);
    const float dx = x - tx, dy = y - ty;
    // Compares the squared distance, which avoids a square root. Arrival skips steering and
    // movement, and the phase 1 branch below runs in the same update.
    if (dx * dx + dy * dy < lit(0x8C0C35D4)) {
      guest::write8(l + kLaserPhase, 1);
      phase = 1;
    } else {
      const uint8_t delay = guest::read8(l + kLaserDelay);
      // The launch heading stays the goal while the delay runs. After that the bearing to the
      // target is worked out anew on each pass, with 0 along positive y to match the velocity
      // below.
      if (delay != 0)
        guest::write8(l + kLaserDelay, static_cast<uint8_t>(delay - 1));
      else
        ws(l + kLaserTarget, cpu::ftrc(lit(0x8C0C3614) * mathAtan2(-(tx - x), ty - y)));
      const int d =
          angleDiff(guest::read32(l + kLaserTarget), static_cast<unsigned short>(guest::read32(l + kLaserDirection)));
      const int a = d < 0 ? -d : d;
      if (guest::read8(l + kLaserSide) == 0) {
        guest::write8(l + kLaserSide, d >= 1 ? 1 : 2);
        ws(l + kLaserRate, 256);
      }
      int32_t move;
      // Within one turn step, half the remaining angle is taken and the side is chosen again,
      // which prevents overshoot: a gap of 300 at rate 1024 turns 150. Further off, the side stays
      // as chosen and the rate grows by 256 up to 1024.
      if (rs(l + kLaserRate) >= a) {
        guest::write8(l + kLaserSide, d >= 1 ? 1 : 2);
        move = a >> 1;
      } else {
        const int32_t rate = add(rs(l + kLaserRate), 256);
        ws(l + kLaserRate, rate > 1024 ? 1024 : rate);
        move = rs(l + kLaserRate);
      }
      const int32_t dir = rs(l + kLaserDirection);
      ws(l + kLaserDirection, guest::read8(l + kLaserSide) == 1 ? add(dir, move) : add(dir, -move));
      float speed = rf(l + kLaserSpeed);
      // Within 0x2800, 56.25 degrees, of the wanted heading the speed has an upper limit; on a
      // wider turn it has a lower one.
      if (a <= 0x2800) {
        speed *= lit(0x8C0C375C);
        if (speed > lit(0x8C0C3760))
          speed = lit(0x8C0C3760);
      } else {
        speed *= lit(0x8C0C36BC);
        if (speed < lit(0x8C0C36C0))
          speed = lit(0x8C0C36C0);
      }
      wf(l + kLaserSpeed, speed);
      njPushMatrixEx();
      njRotateZ(at(0), rs(l + kLaserDirection));
      wf(ahead, 0.0f);
      // The speed along y, turned by the heading, gives the velocity.
      wf(ahead + 4, speed);
      wf(ahead + 8, 0.0f);
      njCalcPointEx(at(ahead), at(l + kLaserVelocity));
      njPopMatrixEx();
      wf(l + kLaserPosition, x + rf(l + kLaserVelocity));
      wf(l + kLaserPosition + 4, y + rf(l + kLaserVelocity + 4));
      const uint32_t slot = l + kLaserTrail + 8 * guest::read8(l + kLaserIndex);
      guest::write32(slot, guest::read32(l + kLaserPosition));
      guest::write32(slot + 4, guest::read32(l + kLaserPosition + 4));
    }
  }
  if (phase == 1) {
    // Flight left the index one past the newest entry, so it steps back once; phase 2 then keeps
    // it still.
    guest::write8(l + kLaserIndex, static_cast<uint8_t>((guest::read8(l + kLaserIndex) - 1) & 15));
    const float f = randomFloat();
    effectFollowScaled((guest::read8(l + kLaserKind) & 1) != 0 ? 0x40 : 0x44, gptr<int>(l), gptr<Word>(l + kLaserHead),
                       lit(0x8C0C37E0) * f + lit(0x8C0C37E4), 0.0f);
    const int8_t count = static_cast<int8_t>(guest::read8(l + kLaserCount) - 1);
    guest::write8(l + kLaserCount, static_cast<uint8_t>(count));
    if (count <= 1) {
      taskEnd(l);
      return;
    }
    guest::write8(l + kLaserPhase, 2);
  } else if (phase == 2) {
    const uint8_t alpha = guest::read8(l + kLaserAlpha);
    if (alpha < 16) {
      taskEnd(l);
      return;
    }
    const int8_t count = static_cast<int8_t>(guest::read8(l + kLaserCount) - 1);
    guest::write8(l + kLaserCount, static_cast<uint8_t>(count));
    // From a full trail of 16, phase 1 leaves 15 and the fourteenth pass here reaches 1 and ends
    // the task. Alpha has then fallen just 13 times, to 47, so the count runs out before the alpha
    // does.
    if (count <= 1) {
      taskEnd(l);
      return;
    }
    guest::write8(l + kLaserAlpha, static_cast<uint8_t>(alpha - 16));
  }
  // Read from the block again, since the branches above may have moved the phase on.
  const bool flying = guest::read8(l + kLaserPhase) == 0;
  if (flying && static_cast<int8_t>(guest::read8(l + kLaserCount)) < 16)
    guest::write8(l + kLaserCount, static_cast<uint8_t>(guest::read8(l + kLaserCount) + 1));
  const int8_t count = static_cast<int8_t>(guest::read8(l + kLaserCount));
  // With a single point the divisions by count - 1 below would divide by zero.
  if (count > 1) {
    uint32_t vertices = 2u * static_cast<uint32_t>(count);
    float v = 0.0f, step;
    if (flying) {
      if (count < 16) {
        step = 1.0f / static_cast<float>(count - 1);
      } else {
        step = lit(0x8C0C3988);
        vertices = 32;
      }
    } else {
      // Each point lost moves the start of the texture along, while the step still brings the last
      // point to 1. The strip is thus cut at the head end, not squeezed.
      v = lit(0x8C0C3890) * static_cast<float>(16 - count);
      step = (1.0f - v) / static_cast<float>(count - 1);
    }
    if (vertices > 32)
      vertices = 32;
    wf(l + kLaserV, v);
    wf(l + kLaserVStep, step);
    const uint32_t camera = player::camera();
    const float h = camera != 0 ? rf(camera + 148) - player::planeDepth() : 0.0f;
    const uint32_t colour = static_cast<uint32_t>(guest::read8(l + kLaserAlpha)) << 24 | 0xFFFFFF;
    njPushMatrixEx();
    stage::pathTransform();
    // Walks from the newest entry back to older ones, wrapping within the sixteen.
    uint32_t i = guest::read8(l + kLaserIndex);
    float px = 0.0f, py = 0.0f;
    for (uint32_t k = 0; k < vertices / 2; ++k) {
      const float x = rf(l + kLaserTrail + 8 * i), y = rf(l + kLaserTrail + 8 * i + 4);
      // Later points use the bearing from the newer point to the older one, which faces backwards.
      // The head has no newer point, so its heading gets a half turn to match; otherwise the
      // strip's two edges would cross.
      const int32_t angle =
          k == 0 ? add(rs(l + kLaserDirection), 0x8000) : cpu::ftrc(lit(0x8C0C3BF0) * mathAtan2(-(x - px), y - py));
      const float s = njSin(angle), c = njCos(angle);
      for (uint32_t e = 0; e < 2; ++e) {
        const uint32_t vertex = l + kLaserVertices + 24 * (2 * k + e);
        // Cosine and sine form a unit vector across the heading, so the two edges lie one unit to
        // either side of the trail point.
        wf(point, e == 0 ? x - c : x + c);
        wf(point + 4, h);
        wf(point + 8, -(e == 0 ? y - s : y + s));
        njCalcPointEx(at(point), at(vertex));
        wf(vertex + 12, e == 0 ? 0.0f : lit(0x8C0C3C04));
        wf(vertex + 16, v);
        guest::write32(vertex + 20, colour);
      }
      v += step;
      px = x;
      py = y;
      i = (i - 1) & 15;
    }
    njPopMatrixEx();
  }
  // Advanced after the strip is built, as the loop above needs the index of the entry just
  // written.
  if (flying)
    guest::write8(l + kLaserIndex, static_cast<uint8_t>((guest::read8(l + kLaserIndex) + 1) & 15));
  njPushMatrixEx();
  stage::pathTransform();
  wf(point, rf(l + kLaserPosition));
  wf(point + 4, 0.0f);
  wf(point + 8, -rf(l + kLaserPosition + 4));
  njCalcPointEx(at(point), at(l + kLaserHead));
  njPopMatrixEx();
}

void ch5EndLaserDraw(int32_t work) {
  CARRIED_ENTRY("ch5EndLaserDraw", 0x8C0C34E8, work);
  const uint32_t l = static_cast<uint32_t>(work);
  // Read as a signed byte and limited to 16, because the buffer holds 32 vertices and two are
  // submitted for each point.
  int32_t n = static_cast<int8_t>(guest::read8(l + kLaserCount));
  if (n < 2)
    return;
  if (n > 16)
    n = 16;
  const uint32_t attribute = (guest::read8(l + kLaserKind) & 2) != 0 ? 0x01840000 : 0x01870000;
  // Mode and texture must be set before the strip is started, as they apply to what is drawn next.
  spriteMode(attribute);
  spriteTexture(attribute, 0x10C00);
  njDrawTexture3DExStart(1);
  njDrawTexture3DExSetData(at(l + kLaserVertices), 2 * n);
  njDrawTexture3DExEnd();
}

} // namespace game
