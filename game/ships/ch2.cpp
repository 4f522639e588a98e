// Chapter 2's ship sequence: a ship state that flies the ships in the path
// view and a camera phase that tilts the camera and steers the scroll, side
// by side on one frame counter; at its end it releases one stage lock.
#include <cstdio>

#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace ships;

namespace {

// Chapter 2's own layout of the work area.
constexpr uint32_t kPhase = 0, kShipState = 1, kCounter2 = 2, kTilt = 8, kTiltSpeed = 12, kSlots2 = 16;
// Bytes 20 to 119 have room for four pose arrays of 24 bytes and the glide word, which the code
// reaches through kLayout.
constexpr uint32_t kStart2 = 20, kPositions2 = 120, kAngles2 = 144, kDrift2 = 168;
constexpr uint32_t kEffects1_2 = 172, kEffects2_2 = 180, kRings1_2 = 188, kRingPoints2 = 196, kMatrices2 = 220;
// The matrices come last: 220 plus two of 64 bytes is 348. Another field needs this size raised
// too.
constexpr uint32_t kSize2 = 348;
// Hands this file's own offsets to the shared helpers, so an offset changed above reaches them as
// well.
constexpr Layout kLayout{kCounter2, kStart2,    kMatrices2,  kEffects1_2, kEffects2_2,
                         kRings1_2, 0x8C0A0BCC, kPositions2, kAngles2};
constexpr uint32_t kUpdate = 0x8C0A0CA0, kDraw = 0x8C0A03B0;
// Tables with one entry per slot: a position of 12 bytes, a 4-byte roll, and 16-bit frames and
// counts.
constexpr uint32_t kFirstPos = 0x8C0E1074, kFirstAngZ = 0x8C0E108C, kSideFrame = 0x8C0E1094, kSideCount = 0x8C0E1098;
constexpr uint32_t kDriftFactor = 0x8C0E109C, kRingOffset = 0x8C0E10A4;
constexpr uint32_t kTiltA = 0x8C0A01C4, kTiltB = 0x8C0A01C8, kSpeedBack = 0x8C0A0784, kSideFloat = 0x8C0A0BD0;
constexpr uint32_t kBackX0 = 0x8C0A0C98, kBackX1 = 0x8C0A0C9C, kDriftStep = 0x8C0A0FE8;
constexpr uint32_t kRiseLimit = 0x8C0A1090, kRiseStep = 0x8C0A1094, kFallLimit = 0x8C0A10BC, kFallStep = 0x8C0A10C0;
constexpr uint32_t kTiltThreshold = 0x8C0A1168, kScrollTarget = 0x8C0A1174, kScrollStep = 0x8C0A1178;
constexpr uint32_t kLateRise = 0x8C0A117C, kBrake = 0x8C0A11F4, kStopAt = 0x8C0A11FC, kTiltDecay = 0x8C0A1208;
using stage::kPitch, stage::kPitchBusy, stage::kRoll, stage::kRollBusy, stage::kTurn, stage::kTurnBusy;

// Signed, so the 0xFF written for an absent ship reads as -1 and fails the test in present2.
int8_t slot2(uint32_t work, uint32_t i) { return static_cast<int8_t>(guest::read8(work + kSlots2 + i)); }
bool present2(uint32_t work, uint32_t i) { return slot2(work, i) >= 0; }
uint16_t counter(uint32_t work) { return guest::read16(work + kCounter2); }

void ease(uint32_t busy, uint32_t value, int32_t target, int32_t frames) {
  easeWord(0x80, gptr<uint8_t>(busy), gptr<int32_t>(value), target, frames);
}
void set_view(uint8_t mode) {
  const uint32_t camera = player::camera();
  if (camera != 0)
    guest::write8(camera + player::kCameraFlatView, mode);
}
// The height of the ships' plane in the path view, read afresh at each use.
float plane_height() {
  const uint32_t camera = player::camera();
  // With no camera the height is just the negated plane depth.
  return (camera != 0 ? guest::read_float(camera + 148) : 0.0f) - player::planeDepth();
}
// Puts the current matrix on the ship's place in the path view, where the ship's y becomes -z and
// the third position word is not used. The update and draw functions share it so that ring points
// and models agree. Call it inside a pushed matrix.
void on_plane(uint32_t work, uint32_t i) {
  const uint32_t pos = work + kPositions2 + 12 * i;
  njTranslate(gptr<float>(0), guest::read_float(pos), plane_height(), -guest::read_float(pos + 4));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(work + kAngles2 + 12 * i + 8)));
}
void flags_or(uint32_t P, uint8_t bits) {
  guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) | bits));
}
// The argument is the mask of bits to keep, unlike flags_or, which takes the bits to set.
void flags_and(uint32_t P, uint8_t bits) {
  guest::write8(P + player::kLockFlags, static_cast<uint8_t>(guest::read8(P + player::kLockFlags) & bits));
}
// Step 2 of one ship's hand-back: the player's flags, input and hit flag.
void free_player(uint32_t i) {
  const uint32_t P = player::record(i);
  if (P == 0)
    return;
  // The four masks together clear bits 0, 1, 2, 3 and 5 and leave the rest: 0xFF would end as
  // 0xD0.
  flags_and(P, 0xFC);
  playerClearInput(i);
  flags_and(P, 0xFB);
  flags_and(P, 0xF7);
  guest::write16(P + player::kShipHit + 8, 1);
  flags_and(P, 0xDF);
}
// Only the first angle is the caller's choice. The other two follow the stage's angles at this
// moment, so the ring is aligned with the turned view.
void ring_angles(uint32_t at, uint32_t x) {
  guest::write32(at, x);
  guest::write32(at + 4, guest::read32(stage::kStageAngles + 4));
  guest::write32(at + 8, guest::read32(stage::kStageAngles + 8));
}

// Flies the ships through states 0 to 4: follow the players, glide to formation, hold, glide back,
// wait. The frame counter is not reset between states, so its tests count from the start of the
// sequence. State 4 has no case because it only waits for camera_phase to reach 6.
void ship_state(uint32_t work) {
  switch (guest::read8(work + kShipState)) {
  case 0:
    // Until the sequence takes over, the work area mirrors the players' poses, which keeps the
    // ring points current.
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t P = player::record(i);
      if (!present2(work, i) || P == 0)
        continue;
      copy_words(work + kPositions2 + 12 * i, P + player::kPosition, 3);
      copy_words(work + kAngles2 + 12 * i, P + player::kSpare132, 3);
    }
    // The counter starts at 0 and rises after this runs, so this is the 33rd update.
    if (counter(work) == 32) {
      set_view(0);
      guest::write32(work + kLayout.glide(), 0);
      ch2ShipsStart(0, work);
      ch2ShipsStart(1, work);
      // ch2ShipsDraw draws a ship only while its player has kHidden set, so this bit also switches
      // the sequence's own models on.
      for (uint32_t p = 0; p < 2; ++p)
        if (const uint32_t P = player::record(p); P != 0)
          flags_or(P, player::kHidden);
      guest::write8(work + kShipState, 1);
    }
    break;
  case 1:
    // Runs before the blend because it may still move the glide's start pose.
    ch2ShipsSlow(0, work);
    ch2ShipsSlow(1, work);
    // 192 per update reaches 0x8000 on the 171st update, when the frame counter is 203.
    add_word(work + kLayout.glide(), 192);
    if (ch2ShipsBlend(work) == 1) {
      for (uint32_t p = 0; p < 2; ++p) {
        const uint32_t P = player::record(p);
        if (P == 0)
          continue;
        // The controls are locked only at the end of the first glide; until then the players are
        // just hidden and slowed.
        flags_or(P, player::kNoSteering);
        flags_or(P, player::kNoButtons);
        guest::write8(P + player::kReleaseRequest, 0);
        playerClearInput(p);
      }
      guest::write8(work + kShipState, 2);
    }
    break;
  case 2:
    // The rings go by the frame counter, and their frames can fall on either side of the change to
    // state 3, so both states make these calls.
    ch2ShipsRings(0, work);
    ch2ShipsRings(1, work);
    // The camera decides when the hold ends. It runs after this function, so a new phase is seen
    // here one update later.
    if (guest::read8(work + kPhase) >= 4) {
      guest::write32(work + kLayout.glide(), 0);
      ch2ShipsTargetSet(0, work);
      ch2ShipsTargetSet(1, work);
      // The drift starts from rest and gathers speed in state 3.
      guest::write_float(work + kDrift2, 0.0f);
      guest::write8(work + kShipState, 3);
    }
    break;
  case 3: {
    ch2ShipsRings(0, work);
    ch2ShipsRings(1, work);
    float drift = guest::read_float(work + kDrift2);
    // Grows by one step per update until it is 2.0 or more; there is no clamp, so the last step
    // may pass 2.0 slightly.
    if (drift < 2.0f) {
      drift += lit(kDriftStep);
      guest::write_float(work + kDrift2, drift);
    }
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present2(work, i))
        continue;
      const uint32_t y = work + kStart2 + 12 * i + 4;
      const float factor = lit(kDriftFactor + 4 * static_cast<uint32_t>(slot2(work, i)));
      // The slide goes into the start pose. ch2ShipsBlend ends by copying the target, so it bends
      // the path without changing where the ship arrives.
      guest::write_float(y, guest::read_float(y) + drift * factor);
    }
    // At 88 per update this glide takes 373 updates.
    add_word(work + kLayout.glide(), 88);
    if (ch2ShipsBlend(work) == 1)
      guest::write8(work + kShipState, 4);
    break;
  }
  default:
    break;
  }
}

// Steps the camera through phases 0 to 6. The phases only change the tilt speed v, which is read
// at the top and stored at the bottom; ch2ShipsSequenceUpdate then adds it to the tilt. Frame
// numbers count from the start of the sequence.
void camera_phase(uint32_t work) {
  const uint16_t n = counter(work);
  float v = guest::read_float(work + kTiltSpeed);
  switch (guest::read8(work + kPhase)) {
  case 0:
    // Ten frames before the ships are taken over at 32, so the view is already moving by then.
    if (n == 22) {
      ease(kRollBusy, kRoll, 0xD00, 300);
      ease(kTurnBusy, kTurn, 0x2BF, 300);
      guest::write8(work + kPhase, 1);
    }
    break;
  case 1:
    // Phase 1 raises the speed to a limit and phase 2 lowers it again. The update that changes
    // phase leaves the speed as it is.
    if (v < lit(kRiseLimit))
      v += lit(kRiseStep);
    else
      guest::write8(work + kPhase, 2);
    break;
  case 2:
    if (v > lit(kFallLimit)) {
      v -= lit(kFallStep);
    } else {
      // 0x10000 is a whole turn, so the roll ends level again after going all the way round.
      ease(kRollBusy, kRoll, 0x10000, 420);
      guest::write8(work + kPhase, 3);
    }
    break;
  case 3:
    // Leaving this phase depends on the tilt, not on a frame, and it is also what lets the ships
    // leave their hold.
    if (lit(kTiltThreshold) < guest::read_float(work + kTilt)) {
      ease(kTurnBusy, kTurn, 0, 100);
      guest::write32(stage::kScrollTargetSpeed, guest::read32(kScrollTarget));
      guest::write32(stage::kScrollSpeedStep, guest::read32(kScrollStep));
      guest::write8(work + kPhase, 4);
    }
    // From frame 351 the speed gets an extra step on each update, including the one that leaves
    // the phase.
    if (n >= 351)
      v += lit(kLateRise);
    break;
  case 4:
    // This test and the one for 625 are exact and the counter passes each value once, so phase 4
    // must be entered before frame 580.
    if (n == 580)
      scrollStopAt(lit(kStopAt), lit(kBrake));
    // Multiplying by a fixed factor changes the speed in proportion to what is left, unlike the
    // even steps of the earlier phases.
    v = v * lit(kTiltDecay);
    if (n == 625) {
      // From phase 5 on, ch2ShipsSequenceUpdate no longer writes kPitch. The phase must change in
      // this same update, or that write would fight the ease. The target is one and a quarter
      // turns back.
      ease(kPitchBusy, kPitch, -0x14000, 275);
      guest::write8(work + kPhase, 5);
    }
    break;
  case 5:
    // The ease's busy byte serves as the signal that the pitch has arrived.
    if (guest::read8(kPitchBusy) == 0)
      guest::write8(work + kPhase, 6);
    break;
  default:
    break;
  }
  guest::write_float(work + kTiltSpeed, v);
}

} // namespace

void ch2ShipsSequence() {
  CARRIED_ENTRY("ch2ShipsSequence", 0x8C0A13C4);
  const uint32_t work = taskCreate(kUpdate, kDraw, kSize2, 2);
  if (work == 0) {
    static bool said = false;
    if (!said) {
      said = true;
      std::fprintf(stderr, "game: no room for chapter 2's ship sequence: the players are given back at once\n");
    }
    // Goes straight to the closing steps of a normal run: both players freed, the hold mask
    // cleared and one stageUnlock. Without them the stage would keep waiting for a sequence that
    // does not exist.
    lock(0, 0, 0);
    free_player(0);
    free_player(1);
    guest::write8(stage::kPlayerHoldMask, 0);
    stageUnlock();
    return;
  }
  guest::write8(work + kPhase, 0);
  guest::write8(work + kShipState, 0);
  guest::write16(work + kCounter2, 0);
  guest::write_float(work + kTilt, 0.0f);
  guest::write_float(work + kTiltSpeed, 0.0f);
  // The slots as every sequence sets them, on this layout's bytes.
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  if (joined == 3) {
    // With two players the higher score takes slot 0, and a tie goes to player 0. Scores of 500
    // and 900 give slots 1 and 0.
    const bool lower = guest::read32(stage::kPlayerScore) < guest::read32(stage::kPlayerScore + 4);
    guest::write8(work + kSlots2, lower ? 1 : 0);
    guest::write8(work + kSlots2 + 1, lower ? 0 : 1);
  } else {
    // Otherwise both ships start as absent and a joined player gets slot 0, even when it is player
    // 1.
    guest::write8(work + kSlots2, 0xFF);
    guest::write8(work + kSlots2 + 1, 0xFF);
    for (uint32_t p = 0; p < 2; ++p)
      if ((joined & (1u << p)) != 0)
        guest::write8(work + kSlots2 + p, 0);
  }
  lock(0, 0, 0);
}

// Ships run first, then the end test, then the camera and the pitch, and last the counter and ring
// points. Ships and camera therefore see the same frame number.
void ch2ShipsSequenceUpdate(uint32_t work) {
  CARRIED_ENTRY("ch2ShipsSequenceUpdate", 0x8C0A0CA0, work);
  carried::StackFrame frame(288);
  ship_state(work);
  // Ships and camera finish independently, so the sequence ends when the later one is done.
  if (guest::read8(work + kShipState) == 4 && guest::read8(work + kPhase) == 6) {
    set_view(1);
    ch2ShipsRelease(0, work);
    ch2ShipsRelease(1, work);
    // The players are released before the hold mask and the stage lock, and the task goes last
    // because ch2ShipsRelease still reads its work area.
    guest::write8(stage::kPlayerHoldMask, 0);
    stageUnlock();
    taskEnd(work);
    return;
  }
  camera_phase(work);
  if (guest::read8(work + kPhase) <= 4) {
    float t = guest::read_float(work + kTilt) + guest::read_float(work + kTiltSpeed);
    // The angle is a mix of two end values, and a tilt above 1 would carry it past the second.
    if (t > 1.0f)
      t = 1.0f;
    guest::write_float(work + kTilt, t);
    guest::write32(kPitch, static_cast<uint32_t>(ch2ShipsCameraAngle(t)));
  }
  guest::write16(work + kCounter2, static_cast<uint16_t>(counter(work) + 1));
  const uint32_t offset = frame.top() - 12;
  // Copied to the guest stack and used as the same input point for both ships.
  copy_words(offset, kRingOffset, 3);
  njPushMatrixEx();
  stage::pathTransform();
  for (uint32_t i = 0; i < 2; ++i) {
    if (!present2(work, i))
      continue;
    njPushMatrixEx();
    on_plane(work, i);
    // Carries the fixed offset through the ship's placement to get its ring centre. The rings are
    // given this work-area address, so it is refreshed on each update.
    njCalcPointEx(gptr<float>(offset), gptr<float>(work + kRingPoints2 + 12 * i));
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

void ch2ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch2ShipsDraw", 0x8C0A03B0, work, a, b, c, f0, f1, f2, f3);
  // In state 0 the players are not hidden yet, so drawing here would show each ship twice.
  if (guest::read8(work + kShipState) == 0)
    return;
  njPushMatrixEx();
  stage::pathTransform();
  for (uint32_t i = 0; i < 2; ++i) {
    if (!present2(work, i))
      continue;
    njPushMatrixEx();
    on_plane(work, i);
    // Stored even when the model below is skipped, because the side effects were given this
    // matrix's address.
    njGetMatrix(gptr<float>(work + kMatrices2 + 64 * i));
    const uint32_t P = player::record(i);
    // Ships are drawn only for a player who has a record, is in mode 0 to 2 and is still hidden by
    // the sequence.
    if (P != 0 && guest::read8(P + player::kMode) <= 2 &&
        (guest::read8(P + player::kLockFlags) & player::kHidden) != 0) {
      const uint32_t pos = work + kPositions2 + 12 * i;
      shipModelDraw(gptr<unsigned char>(P), raw_word<unsigned int, float>(guest::read32(work + kAngles2 + 12 * i + 8)),
                    raw_word<unsigned int, float>(b), raw_word<unsigned int, float>(c), guest::read_float(pos),
                    plane_height(), -guest::read_float(pos + 4), f3);
    }
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

uint32_t ch2ShipsBlend(uint32_t work) {
  CARRIED_ENTRY("ch2ShipsBlend", 0x8C0A02C4, work);
  // At the end the target pose is copied outright instead of blended, so the ships stop on it
  // exactly. The caller zeroes the glide word before the next glide.
  if (static_cast<int32_t>(guest::read32(work + kLayout.glide())) >= 0x8000) {
    for (uint32_t i = 0; i < 2; ++i) {
      if (!present2(work, i))
        continue;
      copy_words(work + kPositions2 + 12 * i, work + kLayout.target_pos() + 12 * i, 3);
      copy_words(work + kAngles2 + 12 * i, work + kLayout.target_ang() + 12 * i, 3);
    }
    return carried::result(testing, 1u);
  }
  ch2ShipsBlendOne(0, work);
  ch2ShipsBlendOne(1, work);
  return carried::result(testing, 0u);
}

void ch2ShipsBlendOne(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsBlendOne", 0x8C0A01CC, i, work);
  const uint32_t k = i & 0xFF;
  if (present2(work, k))
    blend_cos(kLayout, k, work, 304);
}

// Brings one player's ship to rest during the first glide and makes its two side effects on the
// slot's frame. Only ship state 1 calls it, so that frame has to lie between 33 and 203.
void ch2ShipsSlow(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsSlow", 0x8C0A0A58, i, work);
  carried::StackFrame frame(288);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (!present2(work, k) || P == 0)
    return;
  const uint32_t s = static_cast<uint32_t>(slot2(work, k));
  const float speed = guest::read_float(P + player::kSpeed);
  // While the ship still has speed, the start pose follows the player, so the glide leaves from
  // where the ship really is and does not jump. At speed 0 the start stays fixed.
  if (speed > 0.0f) {
    copy_words(work + kStart2 + 12 * k, P + player::kPosition, 3);
    copy_words(work + kLayout.start_ang() + 12 * k, P + player::kSpare132, 3);
    float next = speed - lit(kLayout.slow_step);
    // Keeps the speed from going below zero on the last step.
    if (!(next > 0.0f))
      next = 0.0f;
    guest::write_float(P + player::kSpeed, next);
  }
  if (counter(work) == guest::read16(kSideFrame + 2 * s)) {
    const uint16_t count = guest::read16(kSideCount + 2 * s);
    const raw_word<unsigned int, float> self(work), matrix(work + kMatrices2 + 64 * k);
    // Bit 7 carries the ship and bit 0 the effect, so ship 1 passes 0x80 and 0x81.
    core::taskHold(work + kEffects1_2 + 4 * k,
                   shipSideEffectCreate(self, matrix, static_cast<uint8_t>((k << 7) & 0xFF), count, lit(kSideFloat)));
    core::taskHold(
        work + kEffects2_2 + 4 * k,
        shipSideEffectCreate(self, matrix, static_cast<uint8_t>(((k << 7) | 1) & 0xFF), count, lit(kSideFloat)));
  }
}

// Unlike the chapter 1 counterpart, this sets only the start and target poses; the side effects
// come later, in ch2ShipsSlow.
void ch2ShipsStart(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsStart", 0x8C0A0944, i, work);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (!present2(work, k) || P == 0)
    return;
  const uint32_t s = static_cast<uint32_t>(slot2(work, k));
  copy_words(work + kStart2 + 12 * k, P + player::kPosition, 3);
  copy_words(work + kLayout.start_ang() + 12 * k, P + player::kSpare132, 3);
  copy_words(work + kLayout.target_pos() + 12 * k, kFirstPos + 12 * s, 3);
  const uint32_t angles = work + kLayout.target_ang() + 12 * k;
  guest::write32(angles, 0);
  guest::write32(angles + 4, 0);
  guest::write32(angles + 8, guest::read32(kFirstAngZ + 4 * s));
}

void ch2ShipsTargetSet(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsTargetSet", 0x8C0A0BD8, i, work);
  const uint32_t k = i & 0xFF;
  if (!present2(work, k))
    return;
  copy_words(work + kStart2 + 12 * k, work + kPositions2 + 12 * k, 3);
  copy_words(work + kLayout.start_ang() + 12 * k, work + kAngles2 + 12 * k, 3);
  const uint32_t target = work + kLayout.target_pos() + 12 * k;
  // Chosen by player and not by slot, so that each player returns to a fixed x. The other
  // coordinates and the angles all go to 0.
  guest::write32(target, guest::read32(k == 0 ? kBackX0 : kBackX1));
  guest::write_float(target + 4, 0.0f);
  guest::write_float(target + 8, 0.0f);
  for (uint32_t w = 0; w < 12; w += 4)
    guest::write32(work + kLayout.target_ang() + 12 * k + w, 0);
}

void ch2ShipsRings(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsRings", 0x8C0A078C, i, work);
  carried::StackFrame frame(296);
  const uint32_t k = i & 0xFF;
  if (!present2(work, k))
    return;
  const bool first = slot2(work, k) == 0;
  // Slot 0 acts on frames 343, 351 and 375, and the other slot on 398, 406 and 430.
  const uint32_t d = first ? 350 : 405;
  const uint32_t P = player::record(k);
  const uint32_t kind = P != 0 && guest::read8(P + player::kPolarity) != 0 ? 4 : 0;
  const uint32_t n = counter(work), angles = frame.top() - 12, centre = work + kRingPoints2 + 12 * k;
  if (n == d - 7) {
    advance(work + kEffects1_2 + 4 * k);
    advance(work + kEffects2_2 + 4 * k);
  } else if (n == d + 1) {
    // 0x4000 is 90 degrees and 0x2000 is 45. Which ring stands steeper is reversed between the
    // slots.
    ring_angles(angles, first ? 0x4000 : 0x2000);
    core::taskHold(work + kRings1_2 + 4 * k, ch2ShipsRing1(kind, centre, angles));
  } else if (n == d + 25) {
    ring_angles(angles, first ? 0x3000 : 0x4000);
    ch2ShipsRing2(kind, centre, angles);
    // The second ring replaces the first, which is ended only if the held task still is that ring.
    const uint32_t ring1 = held(work + kRings1_2 + 4 * k, kRingUpdate);
    if (ring1 != 0)
      taskEnd(ring1);
    soundPlay(0, 268);
    advance(work + kEffects1_2 + 4 * k);
    advance(work + kEffects2_2 + 4 * k);
  }
}

uint32_t ch2ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch2ShipsRing1", 0x8C0A054C, kind, centre, angles);
  // Differs from chapter 1's first ring in the addresses it reads and in the ninth value, 7
  // against 3.
  const RingRecord R{{0, 1.0f},
                     {0x8C0A05EC, 0},
                     {0x8C0A05F0, 0},
                     {0x8C0A05F4, 0},
                     {0x8C0A05F0, 0},
                     {0, 0.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     7,
                     10,
                     0,
                     0};
  return carried::result(testing, ring(R, kind, centre, angles));
}

uint32_t ch2ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles) {
  CARRIED_ENTRY("ch2ShipsRing2", 0x8C0A05FC, kind, centre, angles);
  // Here too only the addresses and the ninth value, 5 against 1, differ from chapter 1.
  const RingRecord R{{0, 1.0f},
                     {0, 1.0f},
                     {0, 0.0f},
                     {0x8C0A06B4, 0},
                     {0x8C0A06A8, 0},
                     {0x8C0A06AC, 0},
                     {0x8C0A06B8, 0},
                     {0x8C0A06BC, 0},
                     5,
                     0xFFF8,
                     255,
                     50};
  return carried::result(testing, ring(R, kind, centre, angles));
}

// Hands one ship back. The position and speed go to the player before the turn effect starts, and
// free_player then unhides the ship and unlocks the controls.
void ch2ShipsRelease(uint32_t i, uint32_t work) {
  CARRIED_ENTRY("ch2ShipsRelease", 0x8C0A06C0, i, work);
  const uint32_t k = i & 0xFF;
  const uint32_t P = player::record(k);
  if (present2(work, k) && P != 0) {
    copy_words(P + player::kPosition, work + kPositions2 + 12 * k, 3);
    guest::write32(P + player::kSpeed, guest::read32(kSpeedBack));
    playerTurnEffect(static_cast<unsigned char>(k));
  }
  // Outside the block, so a player who had no ship in the sequence is freed too.
  free_player(k);
}

int32_t ch2ShipsCameraAngle(float t) {
  CARRIED_ENTRY("ch2ShipsCameraAngle", 0x8C0A01AC, t);
  // A linear mix, with the first value at t = 0 and the second at t = 1, cut toward zero: -2.7
  // becomes -2.
  return carried::result(testing, cpu::ftrc((1.0f - t) * lit(kTiltA) + t * lit(kTiltB)));
}

} // namespace game
