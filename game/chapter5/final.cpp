// The final battle: one task in the enemy list that moves into place, charges,
// runs three attack stages against a 60-second timer while chain fans and
// orbs are fired, leaves, answers the closing sequence and ends in explosion
// rings. Its creation, drawing, state machine and small helpers.
#include <array>

#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/chapter5/final_fields.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "game/stage/stage.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using namespace chapter5::final;

namespace {
constexpr uint32_t kSoundBankList = 0x8C107B20;

// States run strictly in number order, since this increment is the one way the code here leaves a
// state; inserting a state means renumbering the cases after it and the tests on 7 and 11.
inline void next(uint32_t d) { guest::write8(d + kState, static_cast<uint8_t>(guest::read8(d + kState) + 1)); }
// Clears the 16-bit timer as two bytes; timer() reads both back as one value.
inline void clear_timer(uint32_t d) {
  guest::write8(d + kTimer, 0);
  guest::write8(d + kTimer + 1, 0);
}
inline uint16_t timer(uint32_t d) { return guest::read16(d + kTimer); }
// Returns the value after counting, so from a cleared timer a test such as tick(d) >= 91 first
// passes on the 91st update of the state.
inline uint16_t tick(uint32_t d) {
  const uint16_t t = static_cast<uint16_t>(timer(d) + 1);
  guest::write16(d + kTimer, t);
  return t;
}

bool said_no_battle = false;
} // namespace

// Makes the battle's task and its work block. The sound banks are loaded and kFinalBattle is set
// even when no task could be made; that case is reported once and d is not touched.
void ch5FinalCreate(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5FinalCreate", 0x8C0C1508, f4, f5, f6, f7);
  const uint32_t d = taskCreate(entry::kCh5FinalUpdate, entry::kCh5FinalDraw, kTaskSize, 3);
  if (d != 0) {
    // The task's own header lies just below the work block, so its level byte is reached by
    // stepping back from d.
    guest::write8(d - core::kTaskHeader + core::kTaskLevel, 129);
    guest::write8(d + kState, 0);
    guest::write8(d + kMainOnly, 0);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(d + kFrames + i, 0);
    hitInit(gptr<HitRecord>(d + kHit), 53, 65535, 65535, gptr<HitEntry>(0x8C107B08), gptr<HitEntry>(0x8C107B08));
    guest::write16(d + kHit, guest::read16(d + kHit) | 2);
    // While this byte is set the draw files the hit record; ch5FinalUpdate clears it when the time
    // is up.
    guest::write8(d + kFiled, 1);
  } else {
    core::sayOnce(said_no_battle, "no task for the final battle; the stage program will wait for it");
  }
  guest::write8(kRingCloseRequest, 0);
  soundLoadBanks(kSoundBankList, 1, f4, f5, f6, f7, 0);
  guest::write8(stage::kFinalBattle, 1);
}

// Places and draws the three models and the flash. The camera's first byte picks the transform,
// and 255 stands in when there is no camera, so neither branch runs and the models use the matrix
// already current.
void ch5FinalDraw(int32_t work, Word w1, Word w2, Word w3, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5FinalDraw", 0x8C0C0448, work, w1, w2, w3, f4, f5, f6, f7);
  const uint32_t d = static_cast<uint32_t>(work);
  carried::StackFrame frame(280);
  const uint32_t size = frame.top() - 8;
  const gptr<float> m(0);
  njPushMatrixEx();
  const uint32_t camera = player::camera();
  const uint8_t mode = camera != 0 ? guest::read8(camera) : 255;
  float y = f5, z = f6;
  if (mode == 0) {
    // In mode 0 the battle's flat position is laid along the stage path: its y becomes negative z,
    // and the x angle is turned back by 0x4000, a quarter of the 65536-unit circle, to match.
    stage::pathTransform();
    y = rf(camera + 148) - player::planeDepth();
    z = -rf(d + kPosition + 4);
    njTranslate(m, rf(d + kPosition), y, z);
    njRotateX(m, add(rs(d + kAngles), -0x4000));
    njRotateY(m, rs(d + kAngles + 4));
    njRotateZ(m, rs(d + kAngles + 8));
  } else if (mode == 1) {
    y = rf(d + kPosition + 4);
    z = rf(d + kPosition + 8) - player::planeDepth();
    njTranslate(m, rf(d + kPosition), y, z);
    njRotateX(m, rs(d + kAngles));
    njRotateY(m, rs(d + kAngles + 4));
    njRotateZ(m, rs(d + kAngles + 8));
    // The hit record is filed from the draw, and only in mode 1, so nothing can collide with the
    // battle in the other modes.
    if (guest::read8(d + kFiled) != 0)
      hitFile(3, gptr<HitRecord>(d + kHit));
  }
  // The matrix is saved on each draw while charging, for ch5FinalCharge to hand to its particles.
  // Once kChargeDone is set the last saved matrix stays as it is.
  if (guest::read8(d + kChargeDone) == 0)
    njGetMatrix(at(d + kMatrix));
  modelDrawMotion(3, 0x40000, 0, w3.bits, rf(d + kFrames), y, z, f7);
  if (guest::read8(d + kMainOnly) == 0) {
    modelDrawMotion(1, 0x40001, 0, w3.bits, rf(d + kFrames + 4), y, z, f7);
    modelDrawMotion(0, 0x40002, 0, w3.bits, rf(d + kFrames + 8), y, z, f7);
  }
  if (guest::read8(d + kFlash) != 0) {
    // The flash gets a new random scale on each draw. The glow below keeps its exact size and is
    // skipped once state 5 has shrunk it to 0 or less.
    const float s = rf(d + kFlashSize) * (lit(0x8C0C06A0) * randomFloat() + 1.0f);
    guest::write8(draw::kSpriteAlpha, guest::read8(d + kFlashLevel));
    wf(size, s);
    wf(size + 4, s);
    spriteAtMatrixDepth(0x218E0000, guest::read32(d + kFlashSprite), at(size), 0, lit(0x8C0C06AC));
    if (rf(d + kGlowSize) > 0.0f) {
      wf(size, rf(d + kGlowSize));
      wf(size + 4, rf(d + kGlowSize));
      spriteAtMatrixDepth(0x1840000, 0x10900, at(size), 0, lit(0x8C0C06AC));
    }
  }
  njPopMatrixEx();
}

void ch5FinalCharge(int32_t work) {
  CARRIED_ENTRY("ch5FinalCharge", 0x8C0C06B4, work);
  const uint32_t d = static_cast<uint32_t>(work);
  // The two random numbers are taken in separate statements because C++ leaves the order of
  // argument evaluation open; taken inside the call, they could swap places.
  const uint32_t r1 = randomNext();
  const uint32_t r2 = randomNext();
  chargeParticleCreate(2, d, d + kChargeDone, d + kMatrix, r1 & 0x7FFF, r2, rf(d + kChargeA), rf(d + kChargeB),
                       lit(0x8C0C0704));
}

int32_t ch5FinalVibrate(uint8_t player) {
  CARRIED_ENTRY("ch5FinalVibrate", 0x8C0C070C, player);
  carried::StackFrame frame(272);
  return carried::result(testing, draw::vibrate_with_pattern(player, frame, {1, 129, 7, 59, 40}, 36));
}

// Delay and hold add up to 300 in each pair (300 + 0, 255 + 45, 210 + 90, 175 + 125), so the
// pictures appear one group after another but all fade out together. Change one number of a pair
// and the other must follow.
void ch5FinalOverlay1() {
  CARRIED_ENTRY("ch5FinalOverlay1", 0x8C0BF64C);
  const float a = lit(0x8C0BF750), b = lit(0x8C0BF758), c = lit(0x8C0BF75C);
  screenSpriteFade(a, 0x24000000, 0x50100, 300, 0);
  screenSpriteFade(a, 0x24000000, 0x50101, 300, 0);
  screenSpriteFade(b, 0x24000000, 0x50102, 255, 45);
  screenSpriteFade(b, 0x24000000, 0x50103, 255, 45);
  screenSpriteFade(0.0f, 0x24000000, 0x50104, 210, 90);
  screenSpriteFade(c, 0x24000000, 0x50105, 175, 125);
  screenSpriteFade(c, 0x24000000, 0x50106, 175, 125);
}

// Shows the two pictures that screenSpriteFadeDraw blinks, both at once and without delay.
void ch5FinalOverlay2() {
  CARRIED_ENTRY("ch5FinalOverlay2", 0x8C0BF760);
  const float a = lit(0x8C0BF7AC);
  screenSpriteFade(a, 0x24000000, 0x5000A, 300, 0);
  screenSpriteFade(a, 0x24000000, 0x5000B, 300, 0);
}

uint32_t ch5FinalChainBullet(uint8_t kind, uint32_t point, int32_t angle, uint32_t previous, float speed, float) {
  CARRIED_ENTRY("ch5FinalChainBullet", 0x8C0BF7B4, kind, point, angle, previous, speed);
  return carried::result(testing, linkBulletCreate(0, 17, kind, at(point), speed, 2.0f, angle, previous));
}

// Sets the starting index into the three-entry orb interval table: difficulty 0 starts at 2, 1 at
// 1 and 2 at 0. Other difficulties leave the byte as it was. ch5FinalUpdate raises it later, and 3
// means no more orbs.
void ch5FinalFireValue(int32_t work) {
  CARRIED_ENTRY("ch5FinalFireValue", 0x8C0BF7D8, work);
  const uint32_t d = static_cast<uint32_t>(work);
  switch (difficulty()) {
  case 0:
    guest::write8(d + kOrbPhase, 2);
    break;
  case 1:
    guest::write8(d + kOrbPhase, 1);
    break;
  case 2:
    guest::write8(d + kOrbPhase, 0);
    break;
  default:
    break;
  }
}

// Runs the current state first, then the parts shared by all states: world position, fans, sound
// panning, orbs, turning, model motion and flash. A state that sets kFansOn or kOrbsOn therefore
// sees its first shots in the same update.
void ch5FinalUpdate(uint32_t d, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5FinalUpdate", 0x8C0C073C, d, f4, f5, f6, f7);
  carried::StackFrame frame(320);
  // Scratch space in the stack frame: the interval table at top - 60, the fan point at top - 56,
  // the ring vector at top - 44 and this point at top - 32. Each ends before the next begins, so
  // sizes cannot grow without moving the others.
  const uint32_t point = frame.top() - 32;
  const uint32_t table = frame.top() - 60;
  const uint8_t difficulty = chapter5::difficulty();
  // Only state 0 asks for another pass, so that state 1 is already tested in the update that did
  // the setup.
  bool again = true;
  while (again) {
    again = false;
    switch (guest::read8(d + kState)) {
    case 0:
      guest::write8(d + kFlash, 0);
      guest::write8(d + kFansOn, 0);
      guest::write16(d + kFanCounter, 0);
      for (uint32_t i = 0; i < 6; ++i)
        core::taskHold(d + kChainSlots + 4 * i, 0);
      ch5FinalFireValue(static_cast<int32_t>(d));
      // Must not exceed 6, the number of chain slots; the fan loops also stop at 6.
      guest::write8(d + kFanCount, difficulty != 0 ? 6 : 4);
      guest::write8(d + kChargeDone, 0);
      wf(d + kChargeA, lit(0x8C0C0924));
      wf(d + kChargeB, lit(0x8C0C0928));
      guest::write8(d + kOrbsOn, 0);
      guest::write32(d + kOrbAngle, randomNext());
      guest::write16(d + kOrbSince, 0);
      guest::write8(d + kOrbsFired, 0);
      wf(d + kPosition, 0.0f);
      guest::write32(d + kPosition + 4, 0);
      wf(d + kPosition + 8, lit(0x8C0C0930));
      ws(d + kAngles, 10240);
      ws(d + kAngles + 4, 0);
      ws(d + kAngles + 8, 3072);
      // The entrance is eased from a copy of the position, since the position itself is
      // overwritten on each step.
      for (uint32_t i = 0; i < 12; i += 4)
        guest::write32(d + kEaseStart + i, guest::read32(d + kPosition + i));
      wf(d + kEaseEnd, 0.0f);
      wf(d + kEaseEnd + 4, lit(0x8C0C0934));
      wf(d + kEaseEnd + 8, 0.0f);
      // 255 means no sound is held. The panning code near the end tests the loop sound for it, so
      // it must be put back whenever that sound is stopped.
      guest::write8(d + kLoopSound, 255);
      guest::write8(d + kSound260, 255);
      guest::write8(d + kSound261, 255);
      guest::write8(d + kLoopSound, static_cast<uint8_t>(soundPlay(d + kPosition, 256)));
      wf(d + kEase, 0.0f);
      next(d);
      again = true;
      break;
    case 1:
      if (guest::read8(stage::kStagePart) == 2) {
        clear_timer(d);
        guest::write8(d + kTimerStart, 0);
        guest::write8(d + kTimeUp, 0);
        // The timer gets the addresses of two bytes in this work block: state 4 writes the first
        // to start it, and states 7 and 8 read the second to learn that time is up. Both must be
        // cleared before this call.
        bossTimerCreate(Word(d), Word(d + kTimerStart), Word(d + kTimeUp), 60);
        soundPlay(0, 267);
        next(d);
      }
      break;
    case 2:
      if (tick(d) >= 91) {
        clear_timer(d);
        next(d);
        ch5FinalOverlay1();
      }
      break;
    case 3: {
      const float e = rf(d + kEase) + lit(0x8C0C0A0C);
      wf(d + kEase, e);
      // On the last step the end position is copied whole, so that rounding in the blend cannot
      // leave the battle slightly off its place.
      if (lit(0x8C0C0A10) <= e) {
        for (uint32_t i = 0; i < 12; i += 4)
          guest::write32(d + kPosition + i, guest::read32(d + kEaseEnd + i));
        clear_timer(d);
        guest::write8(d + kFlash, 1);
        guest::write8(d + kBlink, 0);
        guest::write8(d + kFlashLevel, 0);
        wf(d + kFlashSize, lit(0x8C0C0A80));
        // An all-zero word is also 0.0f, so the glow stays undrawn through the charge.
        guest::write32(d + kGlowSize, 0);
        next(d);
      } else {
        // Cosine easing: w weighs the start and 1 - w the end. The cosine is 1 at angle 0, so w
        // begins at twice the constant and falls as the angle grows. The angle is kept as a float
        // and truncated only for the cosine.
        const float w = lit(0x8C0C0A18) + njCos(cpu::ftrc(e)) * lit(0x8C0C0A18);
        wf(d + kPosition, w * rf(d + kEaseStart) + (1.0f - w) * rf(d + kEaseEnd));
        wf(d + kPosition + 4, w * rf(d + kEaseStart + 4) + (1.0f - w) * rf(d + kEaseEnd + 4));
        wf(d + kPosition + 8, rf(d + kEaseEnd + 8) * (1.0f - w) + w * rf(d + kEaseStart + 8));
      }
      break;
    }
    case 4: {
      wf(d + kChargeA, rf(d + kChargeA) + lit(0x8C0C0B5C));
      if (rf(d + kChargeB) < lit(0x8C0C0B60))
        wf(d + kChargeB, rf(d + kChargeB) + lit(0x8C0C0B64));
      ch5FinalCharge(static_cast<int32_t>(d));
      // Rising by 2 from 0, the level stops at 254 after 127 updates; the guard keeps the byte
      // from wrapping to dark.
      if (guest::read8(d + kFlashLevel) <= 253)
        guest::write8(d + kFlashLevel, static_cast<uint8_t>(guest::read8(d + kFlashLevel) + 2));
      wf(d + kFlashSize, rf(d + kFlashSize) + lit(0x8C0C0B6C));
      // The timer is read before tick() counts, so this is true on exactly one update, the 91st of
      // the state.
      if (timer(d) == 90)
        ch5FinalOverlay2();
      if (tick(d) >= 150) {
        // The charge is over: the 60 seconds start, and the step bytes of the three attack stages
        // are cleared so that each stage begins with its own setup.
        guest::write8(d + kTimerStart, 1);
        clear_timer(d);
        guest::write8(d + kSpiralStep, 0);
        guest::write8(d + kRingsStep, 0);
        guest::write8(d + kWavesStep, 0);
        guest::write8(d + kChargeDone, 1);
        ch5FinalRingStart(static_cast<int32_t>(d));
        guest::write8(d + kFlashLevel, 255);
        wf(d + kFlashSize, lit(0x8C0C0B78));
        wf(d + kGlowSize, lit(0x8C0C0B7C));
        guest::write8(d + kSound260, static_cast<uint8_t>(soundPlay(d + kPosition, 260)));
        next(d);
      }
      break;
    }
    case 5:
      // The stage routine advances kTimer itself, so this state must not call tick() as well or
      // the stage would run at double pace.
      ch5FinalSpirals(static_cast<int32_t>(d), f4, f5);
      cpu_unknown_word("ch5FinalSpirals");
      if (rf(d + kGlowSize) > 0.0f)
        wf(d + kGlowSize, rf(d + kGlowSize) - lit(0x8C0C0BE4));
      if (timer(d) == 400)
        guest::write8(d + kOrbsOn, 1);
      // Firing in ch5FinalSpirals stops after 1140, which leaves a pause of about 60 updates
      // before the next stage.
      if (timer(d) >= 1200) {
        // The four bytes make one little-endian word: 16 in the second byte is 4096, 15 is 3840
        // and 14 is 3584. This is half the angle between neighbouring fan bullets.
        guest::write8(d + kFanHalfSpread, 0);
        guest::write8(d + kFanHalfSpread + 1, difficulty == 0 ? 16 : difficulty == 1 ? 15 : 14);
        guest::write8(d + kFanHalfSpread + 2, 0);
        guest::write8(d + kFanHalfSpread + 3, 0);
        ws(d + kFanAngle, ch5FinalAim(d + kPosition));
        guest::write8(d + kFansOn, 1);
        shockRingFire(132, static_cast<int32_t>(d + kPosition), gptr<uint32_t>(0), 63, lit(0x8C0C0C84), 1.0f,
                      lit(0x8C0C0C7C), f7);
        guest::write8(d + kSound261, static_cast<uint8_t>(soundPlay(d + kPosition, 261)));
        clear_timer(d);
        next(d);
      }
      break;
    case 6:
      ch5FinalMoveRings(static_cast<int32_t>(d));
      cpu_unknown_word("ch5FinalMoveRings");
      // Both conditions are needed: the time must have passed and the ring stage must have reached
      // step 2, so it is not cut off halfway.
      if (timer(d) >= 1200 && guest::read8(d + kRingsStep) == 2) {
        guest::write8(d + kOrbsOn, 0);
        clear_timer(d);
        next(d);
      }
      break;
    case 7:
    // States 7 and 8 share the fan steering below. State 7 also runs the ring waves; state 8 goes
    // on with the fans alone until the time is up. The thresholds of states 5 to 7 add up to 3480
    // updates, 58 of the 60 seconds at 60 updates a second.
    case 8: {
      if (guest::read8(d + kState) == 7) {
        ch5FinalRingWaves(static_cast<int32_t>(d));
        cpu_unknown_word("ch5FinalRingWaves");
        if (timer(d) >= 1080) {
          soundPlay(0, 264);
          clear_timer(d);
          next(d);
        }
      }
      // At the limit the fan closes into an even circle: 4 bullets spaced 2 * 8192 make 65536, a
      // full turn, and 6 spaced 2 * 5461 make 65532. Changing kFanCount means changing this too.
      const int32_t limit = difficulty == 0 ? 8192 : 5461;
      const int32_t spread = rs(d + kFanHalfSpread);
      if (spread < limit) {
        ws(d + kFanHalfSpread, spread + (difficulty == 0 ? 10 : 5));
      } else {
        // Once the fan is fully open it starts to rotate; battle flag 4 throws the gathered speed
        // away, and it builds up again from 0.
        if ((guest::read8(stage::kBattleFlags) & 4) != 0)
          ws(d + kFanSpeed, 0);
        // In state 7 the speed changes on every fourth count. State 8 does not advance the timer,
        // so it stays at 0 and the speed changes on each update.
        if ((timer(d) & 3) == 0) {
          const int32_t speed = rs(d + kFanSpeed);
          if (guest::read8(d + kFanDirection) != 0) {
            // The last step is taken from 447, so the speed stays within -448 to 448.
            if (speed <= 447)
              ws(d + kFanSpeed, speed + 1);
          } else if (speed >= -447) {
            ws(d + kFanSpeed, speed - 1);
          }
        }
      }
      // Added as unsigned words, so the angle wraps instead of overflowing a signed value.
      guest::write32(d + kFanAngle, guest::read32(d + kFanAngle) + guest::read32(d + kFanSpeed));
      if (guest::read8(d + kTimeUp) != 0) {
        sequenceStop(guest::read8(d + kSound260));
        guest::write8(d + kSound260, 255);
        sequenceStop(guest::read8(d + kSound261));
        guest::write8(d + kSound261, 255);
        // From here the draw no longer files the hit record, and the fans fall silent; chains
        // already fired are left to themselves.
        guest::write8(d + kFiled, 0);
        guest::write8(d + kFansOn, 0);
        clear_timer(d);
        next(d);
      }
      break;
    }
    case 9:
      if (guest::read8(d + kFlash) != 0) {
        // State 4 left the level at 255, which is 17 steps of 15, so it reaches 0 exactly. kFlash
        // is cleared at that moment, which stops the subtraction before the byte can wrap.
        const uint8_t level = static_cast<uint8_t>(guest::read8(d + kFlashLevel) - 15);
        guest::write8(d + kFlashLevel, level);
        if (level == 0)
          guest::write8(d + kFlash, 0);
      }
      if (tick(d) >= 90) {
        sequenceSetVolume(0, -127, 16384);
        clear_timer(d);
        next(d);
        // Prepares the departure of state 10, which eases only the y position and the x angle; the
        // other parts of the ease records are stale and must not be read there.
        guest::write32(d + kEaseStart + 4, guest::read32(d + kPosition + 4));
        guest::write32(d + kAngleStart, guest::read32(d + kAngles));
        wf(d + kEaseEnd + 4, lit(0x8C0C0EC4));
        ws(d + kAngleEnd, 20480);
        wf(d + kEase, 0.0f);
        stageUnlock();
      }
      break;
    case 10: {
      const float e = rf(d + kEase) + lit(0x8C0C0F48);
      wf(d + kEase, e);
      if (lit(0x8C0C0F4C) <= e) {
        guest::write32(d + kPosition + 4, guest::read32(d + kEaseEnd + 4));
        guest::write32(d + kAngles, guest::read32(d + kAngleEnd));
        clear_timer(d);
        next(d);
      } else {
        const float w = lit(0x8C0C0F54) + njCos(cpu::ftrc(e)) * lit(0x8C0C0F54);
        wf(d + kPosition + 4, w * rf(d + kEaseStart + 4) + (1.0f - w) * rf(d + kEaseEnd + 4));
        ws(d + kAngles,
           cpu::ftrc(w * static_cast<float>(rs(d + kAngleStart)) + (1.0f - w) * static_cast<float>(rs(d + kAngleEnd))));
      }
      break;
    }
    case 11:
      // The request is a global byte that other code sets; clearing it after the call makes each
      // request close the rings once.
      if (guest::read8(kRingCloseRequest) != 0) {
        ch5FinalRingClose(static_cast<int32_t>(d), lit(0x8C0C1030), f5);
        guest::write8(kRingCloseRequest, 0);
      }
      // Leaves the switch with the state unchanged, so the battle waits here until the stage
      // reaches part 4.
      if (guest::read8(stage::kStagePart) < 4)
        break;
      sequenceStop(guest::read8(d + kLoopSound));
      guest::write8(d + kLoopSound, 255);
      soundStopAll();
      if ((guest::read8(stage::kJoinedPlayers) & 1) != 0)
        ch5FinalVibrate(0);
      if ((guest::read8(stage::kJoinedPlayers) & 2) != 0)
        ch5FinalVibrate(1);
      ch5FinalRingEnd(static_cast<int32_t>(d), lit(0x8C0C1030), f5);
      clear_timer(d);
      guest::write8(d + kClosingStep, 0);
      wf(d + kRingSize, lit(0x8C0C1050));
      guest::write16(d + kRingStep, 6);
      // From now on the draw shows only model 3.
      guest::write8(d + kMainOnly, 1);
      next(d);
      break;
    case 12: {
      const uint8_t step = guest::read8(d + kClosingStep);
      // The step goes 0, 1, 2 over two updates, so the sound and the music start on the second
      // update of this state, after soundStopAll() in the state before. Setting 3 keeps them from
      // starting again.
      if (step < 2)
        guest::write8(d + kClosingStep, static_cast<uint8_t>(step + 1));
      if (guest::read8(d + kClosingStep) == 2) {
        soundPlay(0, 259);
        sequencePlay(0, 9);
        guest::write8(d + kClosingStep, 3);
      }
      const uint16_t ring = guest::read16(d + kRingStep);
      // Rings come every ring / 2 updates: steps 6 and 7 give 3 updates, 8 and 9 give 4, 10 and 11
      // give 5, and 12 gives 6. Each ring up to step 11 also makes the next one smaller; from 12
      // on, size and pace stay fixed.
      if (tick(d) == ring / 2) {
        const uint32_t p = frame.top() - 44;
        wf(p, 0.0f);
        guest::write32(p + 4, guest::read32(0x8C0C1204));
        wf(p + 8, 0.0f);
        const float size = rf(d + kRingSize);
        explosionRing(146, at(d + kWorld), at(p), 15, 0.0f, size, size * lit(0x8C0C120C), 2.0f, lit(0x8C0C1208));
        if (ring <= 11) {
          wf(d + kRingSize, size - lit(0x8C0C1214));
          guest::write16(d + kRingStep, static_cast<uint16_t>(ring + 1));
        }
        clear_timer(d);
      }
      break;
    }
    default:
      break;
    }
  }

  // Turns the flat position into a world point, with y laid on negative z as in the draw. State 11
  // already fills kWorld, so it is valid when state 12 fires its first ring.
  if (guest::read8(d + kState) >= 11) {
    njPushMatrixEx();
    stage::pathTransform();
    wf(point, rf(d + kPosition));
    wf(point + 4, 0.0f);
    wf(point + 8, -rf(d + kPosition + 4));
    njCalcPointEx(at(point), at(d + kWorld));
    njPopMatrixEx();
  }
  if (guest::read8(d + kFansOn) != 0) {
    const uint8_t count = guest::read8(d + kFanCount);
    // Slots whose bullet has ended are emptied first, because the firing code below writes into
    // the previous bullet and must not reach a task that is gone.
    for (uint32_t i = 0; i < count && i < 6; ++i) {
      const uint32_t slot = d + kChainSlots + 4 * i;
      if (guest::read32(slot) != 0 && core::taskHeld(slot) == 0)
        core::taskHold(slot, 0);
    }
    // One link is added to each chain on every fifth update while the fans are on.
    if (mods32(guest::read16(d + kFanCounter), 5) == 0) {
      // Angles add as the game's 32-bit words do.
      const uint32_t half = guest::read32(d + kFanHalfSpread);
      // Starts at the outer edge so the fan is centred on kFanAngle: with 4 bullets and a half
      // spread of 4096 the offsets are -12288, -4096, 4096 and 12288.
      uint32_t a = guest::read32(d + kFanAngle) - half * (count - 1u);
      for (uint32_t i = 0; i < count && i < 6; ++i) {
        const uint32_t p = frame.top() - 56;
        vectorFromAngle(lit(0x8C0C12D4), static_cast<int32_t>(a), at(p));
        wf(p, rf(p) + rf(d + kPosition));
        wf(p + 4, rf(p + 4) + rf(d + kPosition + 4));
        wf(p + 8, 0.0f);
        const uint32_t slot = d + kChainSlots + 4 * i;
        const uint32_t previous = guest::read32(slot);
        const uint32_t b =
            ch5FinalChainBullet((i & 1) == 0 ? 34 : 17, p, static_cast<int32_t>(a), previous, lit(0x8C0C13A0), 0.0f);
        // Links the chain both ways: the new bullet was given the previous one, and the previous
        // one gets the new one here. The slot then holds the newest link for the next shot.
        if (previous != 0)
          guest::write32(previous + 168, b);
        core::taskHold(slot, b);
        a += 2 * half;
      }
    }
    guest::write16(d + kFanCounter, static_cast<uint16_t>(guest::read16(d + kFanCounter) + 1));
  }
  if (guest::read8(d + kLoopSound) != 255)
    sequenceSetPan(guest::read8(d + kLoopSound), d + kPosition);
  if (guest::read8(d + kOrbsOn) != 0) {
    for (uint32_t i = 0; i < 3; ++i)
      guest::write8(table + i, guest::read8(0x8C107B04 + i));
    const uint8_t phase = guest::read8(d + kOrbPhase);
    // Index 3 lies beyond the table and means the orbs are finished, so it must be caught before
    // the lookup.
    if (phase != 3) {
      const uint16_t since = guest::read16(d + kOrbSince);
      // The firing update comes after the count has reached the interval, so an interval of n
      // gives one orb every n + 1 updates.
      if (since < guest::read8(table + phase)) {
        guest::write16(d + kOrbSince, static_cast<uint16_t>(since + 1));
      } else {
        const uint8_t kind = (guest::read8(d + kOrbsFired) & 1) == 0 ? 34 : 17;
        const uint32_t r1 = randomNext();
        const uint32_t r2 = randomNext();
        // The step from the last angle is 8192 to 57342 of a 65536-unit turn, so an orb never
        // leaves within an eighth of a turn of the one before.
        const uint32_t angle = (r1 & 0x7FFF) + (r2 & 0x3FFF) + guest::read32(d + kOrbAngle) + 8192;
        guest::write32(d + kOrbAngle, angle);
        const float speed = lit(0x8C0C1434) * randomFloat() + 2.0f;
        ch5FinalOrb(kind, d + kPosition, Word(angle), speed, lit(0x8C0C1430), lit(0x8C0C142C));
        guest::write8(d + kOrbsFired, static_cast<uint8_t>(guest::read8(d + kOrbsFired) + 1));
        guest::write16(d + kOrbSince, 0);
      }
    }
  }
  // A steady spin in every state: 64 units an update makes a full turn in 1024 updates.
  guest::write32(d + kAngles + 4, guest::read32(d + kAngles + 4) - 64);
  const float step = lit(0x8C0C14F8);
  modelMotionStep(step, 1, 0x40000, 0, at(d + kFrames));
  modelMotionStep(step, 1, 0x40001, 0, at(d + kFrames + 4));
  modelMotionStep(step, 1, 0x40002, 0, at(d + kFrames + 8));
  if (guest::read8(d + kFlash) != 0) {
    if ((guest::read8(d + kBlink) & 1) == 0) {
      // The bytes make the little-endian word 0x00010A00, the sprite number the draw reads. kBlink
      // is cleared when the flash is switched on, so the number is written before the first flash
      // is drawn.
      guest::write8(d + kFlashSprite, 0);
      guest::write8(d + kFlashSprite + 1, 10);
      guest::write8(d + kFlashSprite + 2, 1);
      guest::write8(d + kFlashSprite + 3, 0);
    }
    guest::write8(d + kBlink, static_cast<uint8_t>(guest::read8(d + kBlink) + 1));
  }
  // Each update with battle flag 4 set moves the orbs one table entry on, up to 3, which ends them
  // for good.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0 && guest::read8(d + kOrbPhase) <= 2)
    guest::write8(d + kOrbPhase, static_cast<uint8_t>(guest::read8(d + kOrbPhase) + 1));
  // Publishes the address of the position, not a copy, so it refers to this work block.
  guest::write32(kFinalTarget, d + kPosition);
}

} // namespace game
