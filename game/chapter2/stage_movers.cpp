// Chapter 2's small movers: the hunters and their wave, the loopers, the
// swervers and the slow movers, and the heading-driven velocity they share.
#include <cmath>

#include "game/bullets/bullets.h"
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;
using enemies::kModel3Behaviour;
using enemies::kModel3Data;
using enemies::kModel4Behaviour;
using enemies::kModel4Data;

namespace {

uint32_t heading_of(uint32_t e) { return guest::read32(e + kEnemyAngle + 4); }
// Leaves depth alone, so a z velocity set by a creator has no effect through this helper.
void move_xy(uint32_t e) {
  setf(e + kEnemyPosition, getf(e + kEnemyPosition) + getf(e + kEnemyVelocity));
  setf(e + kEnemyPosition + 4, getf(e + kEnemyPosition + 4) + getf(e + kEnemyVelocity + 4));
}
void add16(uint32_t a, uint16_t n) { guest::write16(a, static_cast<uint16_t>(guest::read16(a) + n)); }
gptr<raw_word<unsigned int, float>> params_of(uint32_t p) { return gptr<raw_word<unsigned int, float>>(p); }
// The hunter's and looper's shot: aimed, kind by polarity.
void aimed_shot(uint32_t e, uint32_t speed, float unused) {
  // speed is the address of a float constant, not the speed itself. The aim is taken from the
  // enemy's position at the moment of the shot.
  const gptr<float> position(e + kEnemyPosition);
  bulletFire(shot_kind(e), position, aimAtPlayer(2, position), lit(speed), unused);
}

} // namespace

// Turns the enemy's heading and a speed into its velocity, replacing what was there. Call it after
// changing the heading and before moving, or the enemy travels one frame in its old direction. The
// push and pop keep the current matrix as it was.
void ch2SpeedSet(uint32_t enemy, float speed, float unused) {
  CARRIED_ENTRY("ch2SpeedSet", kCh2SpeedSet, enemy, speed, unused);
  njPushMatrixEx();
  vectorFromAngle(speed, static_cast<int32_t>(heading_of(enemy)), gptr<float>(enemy + kEnemyVelocity));
  njPopMatrixEx();
}

// Makes a hunter that holds on to its wave task and picks one player to chase for its whole life.
// Byte 57 of the parameters is how many frames it flies straight before it begins to turn.
uint32_t ch2Hunter1Create(uint32_t params, uint32_t wave, float f0, float f1) {
  CARRIED_ENTRY("ch2Hunter1Create", kCh2Hunter1Create, params, wave, f0, f1);
  const uint32_t e = enemyModel4Create(params_of(params), kHuntSize);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel4Behaviour, kCh2Hunter1Move);
  const uint32_t x = guest::read32(e + kModel4Data);
  guest::write8(x + kHuntGaveUp, 0);
  guest::write16(x + kHuntSpeedPhase, 0);
  guest::write32(x + kHuntSpeed, guest::read32(0x8C098498));
  guest::write16(x + kHuntCounter, 0);
  guest::write32(x + kHuntTurnStep, 0);
  core::taskHold(x + kHuntWave, wave);
  guest::write16(x + kHuntWait, guest::read8(params + 57));
  const int target = targetPlayerIndex(gptr<float>(e + kEnemyPosition));
  guest::write8(x + kHuntTarget, static_cast<uint8_t>(target));
  const uint32_t p = player::record(static_cast<uint32_t>(target) & 0xFF);
  // Seeds the smoothed chase point with the player's real position; starting from zeros would make
  // the hunter steer toward the middle of the field at first.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(x + kHuntChase + i, guest::read32(p + 96 + i));
  ch2SpeedSet(e, getf(x + kHuntSpeed), f0);
  return carried::result(testing, e);
}

// Phase 0 flies straight and shoots, phase 1 builds up the turning rate, phase 2 chases until the
// hunter gives up. The phase is read once, so a change counts from the next frame. Returning 1
// asks for the hunter's end.
uint32_t ch2Hunter1Move(uint32_t e, float f0, float f1) {
  CARRIED_ENTRY("ch2Hunter1Move", kCh2Hunter1Move, e, f0, f1);
  const uint32_t x = guest::read32(e + kModel4Data);
  uint8_t phase = guest::read8(e + kPhase);
  if (guest::read8(x + kHuntGaveUp) == 0) {
    // A nonzero hold whose task no longer answers means the wave has ended, and its hunters give
    // up with it. A hold word of zero skips the test.
    if (guest::read32(x + kHuntWave) != 0 && core::taskHeld(x + kHuntWave) == 0) {
      guest::write8(x + kHuntGaveUp, 1);
      core::taskHold(x + kHuntWave, 0);
    }
    if (phase == 2) {
      const uint16_t c = guest::read16(x + kHuntCounter);
      guest::write16(x + kHuntCounter, static_cast<uint16_t>(c + 1));
      // The counter was cleared on entering phase 2 and is tested before the increment, so a chase
      // lasts at most 260 updates even while the wave lives on.
      if (c >= 259) {
        guest::write8(x + kHuntGaveUp, 1);
        core::taskHold(x + kHuntWave, 0);
      }
    }
  }
  const int32_t turn = gets(x + kHuntTurnStep);
  if (phase == 0) {
    add16(x + kHuntCounter, 1);
    const uint16_t c = guest::read16(x + kHuntCounter);
    // The shot is tied to count 16 of phase 0. With a wait of 16 it comes one frame before the
    // phase ends at 17; with a wait below 15 the phase is over before the count gets there and no
    // shot is fired.
    if (c == 16)
      aimed_shot(e, 0x8C0983B4, f0);
    if (c > guest::read16(x + kHuntWait)) {
      guest::write8(e + kPhase, 1);
      guest::write16(x + kHuntCounter, 0);
    }
  } else if (phase == 1) {
    // Rises by 8 per frame from 0 to 288, which takes 36 frames; the next one changes phase. The
    // hunter thus curves gradually into the chase instead of snapping round.
    if (turn > 287) {
      guest::write16(x + kHuntCounter, 0);
      guest::write8(e + kPhase, 2);
    } else {
      guest::write32(x + kHuntTurnStep, static_cast<uint32_t>(turn + 8));
    }
  } else if (phase == 2 && guest::read8(x + kHuntGaveUp) != 0) {
    // Loses 16 per frame, so 288 is gone in 18 frames and the hunter then flies on in a straight
    // line. Being clipped removes it only now, since a chasing hunter may pass outside the view
    // and return.
    if (turn > 0)
      guest::write32(x + kHuntTurnStep, static_cast<uint32_t>(turn - 16));
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
  }
  // Steer toward a smoothed copy of the chased player's position.
  const uint32_t old_heading = heading_of(e);
  const uint32_t p = guest::read32(player::kPlayers + 4 * guest::read8(x + kHuntTarget));
  const float k0 = lit(0x8C0983BC), k1 = lit(0x8C0983C4);
  // Blends the player's present position, weighted by k1, with the previous smoothed point,
  // weighted by k0. The result must be stored back, because the next frame builds on it.
  const float cx = getf(p + 96) * k1 + getf(x + kHuntChase) * k0;
  const float cy = getf(p + 100) * k1 + getf(x + kHuntChase + 4) * k0;
  setf(x + kHuntChase, cx);
  setf(x + kHuntChase + 4, cy);
  const float px = getf(e + kEnemyPosition), py = getf(e + kEnemyPosition + 4);
  // With x negated, heading 0 points along positive y and a quarter circle points to negative x.
  // The constant scales the arctangent to angle units, and the conversion drops the fraction.
  const uint32_t target = static_cast<uint32_t>(cpu::ftrc(lit(0x8C0983CC) * mathAtan2(-(cx - px), cy - py)));
  const int32_t heading = angleTurnToward(raw_word<unsigned int, float>(0), static_cast<int32_t>(old_heading),
                                          gets(x + kHuntTurnStep), target);
  guest::write32(e + kEnemyAngle + 4, static_cast<uint32_t>(heading));
  // Adds 256 to a 16-bit phase, so the cosine completes one cycle in 256 frames and the wrap at
  // 0x10000 is seamless. The speed swings around a constant by a constant amount.
  add16(x + kHuntSpeedPhase, 256);
  const float speed = njCos(guest::read16(x + kHuntSpeedPhase)) * lit(0x8C0983D8) + lit(0x8C0983E0);
  setf(x + kHuntSpeed, speed);
  ch2SpeedSet(e, speed, f0);
  move_xy(e);
  // Banks into the turn: the frame's heading change, times 32, is blended with the present bank.
  // This is why the heading from before steering was saved; read now, it would already be the new
  // one.
  const int32_t diff = angleDiff(static_cast<uint32_t>(heading), static_cast<uint16_t>(old_heading));
  const float bank = static_cast<float>(diff * 32) * k1 + k0 * static_cast<float>(gets(e + kEnemyAngle + 8));
  guest::write32(e + kEnemyAngle + 8, static_cast<uint32_t>(cpu::ftrc(bank)));
  return carried::result(testing, 0u);
}

// Creates the spawner without a draw function and prepares the parameter block it reuses for every
// hunter. Fields the update does not rewrite keep the values given here.
void ch2Hunter1Wave() {
  CARRIED_ENTRY("ch2Hunter1Wave", kCh2Hunter1Wave);
  const uint32_t w = taskCreate(kCh2Hunter1WaveUpdate, 0, kWaveSize, 3);
  if (w == 0)
    return;
  guest::write8(w + kWaveSide, 0);
  guest::write8(w + kWavePolarity, 0);
  guest::write16(w + kWaveInterval, 20);
  guest::write16(w + kWaveTimer, 0);
  guest::write16(w + kWaveEvents, 0);
  const uint32_t p = w + kWaveParams;
  guest::write32(p, 0);
  guest::write32(p + 4, guest::read32(0x8C098840));
  for (uint32_t i = 8; i < 24; i += 4)
    guest::write32(p + i, 0);
  guest::write32(p + 24, 0);
  guest::write32(p + 28, guest::read32(0x8C098844));
  guest::write32(p + 32, 0);
  guest::write8(p + 56, 0);
}

void ch2Hunter1WaveUpdate(uint32_t w, float f0, float f1) {
  CARRIED_ENTRY("ch2Hunter1WaveUpdate", kCh2Hunter1WaveUpdate, w, f0, f1);
  // The wave ends by itself once the stage has scrolled past the limit. Hunters still alive notice
  // through their holds and give up.
  if (!(getf(stage::kScrollPosition) <= lit(0x8C0987C0))) {
    taskEnd(w);
    return;
  }
  const uint16_t t = guest::read16(w + kWaveTimer);
  guest::write16(w + kWaveTimer, static_cast<uint16_t>(t + 1));
  // Tests the value before the increment, so an interval of 20 gives one event every 21 updates,
  // for counts 0 to 20.
  if (t != guest::read16(w + kWaveInterval))
    return;
  guest::write16(w + kWaveTimer, 0);
  // After two pairs the third event only flips the polarity and sends nobody, so the rhythm is
  // pair, pair, pause.
  if (guest::read16(w + kWaveEvents) > 1) {
    guest::write16(w + kWaveEvents, 0);
    guest::write8(w + kWavePolarity, guest::read8(w + kWavePolarity) ^ 1);
    return;
  }
  const bool side = guest::read8(w + kWaveSide) != 0;
  const uint8_t polarity = guest::read8(w + kWavePolarity);
  const uint32_t p = w + kWaveParams;
  setf(p, side ? -35.0f : 35.0f);
  setf(p + 4, lit(0x8C0987C8));
  guest::write32(p + 16, side ? static_cast<uint32_t>(-0x4000) : 0x4000u);
  guest::write32(p + 20, side ? 0x20000u : static_cast<uint32_t>(-0x20000));
  guest::write8(p + 56, polarity);
  guest::write8(p + 57, 16);
  ch2Hunter1Create(p, w, f0, f1);
  // The second hunter of the pair comes in on the opposite side with the opposite polarity and a
  // longer wait, 72 frames instead of 16. The word at 20 is not rewritten, so it carries over from
  // the first.
  setf(p, side ? 20.0f : -20.0f);
  setf(p + 4, lit(0x8C0987D0));
  guest::write32(p + 16, 0x8000);
  guest::write8(p + 56, polarity ^ 1);
  guest::write8(p + 57, 72);
  ch2Hunter1Create(p, w, f0, f1);
  guest::write8(w + kWaveSide, side ? 0 : 1);
  add16(w + kWaveEvents, 1);
}

// Makes a looper with the same speed and turning fields as the hunter but no wave and no target
// player. It starts with a turn step of zero and so flies straight at first.
uint32_t ch2LooperCreate(uint32_t params, float f0, float f1) {
  CARRIED_ENTRY("ch2LooperCreate", kCh2LooperCreate, params, f0, f1);
  const uint32_t e = enemyModel3Create(params_of(params), 36);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel3Behaviour, kCh2LooperMove);
  const uint32_t x = guest::read32(e + kModel3Data);
  guest::write8(x, 0);
  guest::write16(x + kLoopCounter, 0);
  guest::write32(x + kLoopTurnStep, 0);
  guest::write16(x + kLoopSpeedPhase, 0);
  guest::write32(x + kLoopSpeed, guest::read32(0x8C098680));
  guest::write32(x + kLoopLast, 0);
  ch2SpeedSet(e, getf(x + kLoopSpeed), f0);
  return carried::result(testing, e);
}

// Sets the velocity from the heading just once; the move later changes the velocity itself. The
// turn height and speed are copied from the parameters, and byte 57 chooses the side it swerves
// to.
uint32_t ch2SwerveCreate(uint32_t params, float f0, float f1) {
  CARRIED_ENTRY("ch2SwerveCreate", kCh2SwerveCreate, params, f0, f1);
  const uint32_t e = enemyModel4Create(params_of(params), 12);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel4Behaviour, kCh2SwerveMove);
  const uint32_t x = guest::read32(e + kModel4Data);
  guest::write8(x + kSwerveSide, guest::read8(params + 57));
  guest::write16(x + 2, 0);
  guest::write32(x + kSwerveTurnHeight, guest::read32(params + 28));
  guest::write32(x + kSwerveSpeed, guest::read32(params + 24));
  ch2SpeedSet(e, getf(x + kSwerveSpeed), f0);
  return carried::result(testing, e);
}

uint32_t ch2SlowCreate(uint32_t params) {
  CARRIED_ENTRY("ch2SlowCreate", kCh2SlowCreate, params);
  const uint32_t e = enemyModel3Create(params_of(params), 6);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + kModel3Behaviour, kCh2SlowMove);
  const uint32_t x = guest::read32(e + kModel3Data);
  guest::write8(x + kSlowSide, guest::read8(params + 57));
  guest::write16(x + kSlowCounter, 0);
  setf(e + kEnemyVelocity, 0.0f);
  // The parameter is a downward speed, hence the sign; the sideways velocity stays zero until the
  // last phase.
  setf(e + kEnemyVelocity + 4, -getf(params + 24));
  setf(e + kEnemyVelocity + 8, 0.0f);
  return carried::result(testing, e);
}

uint32_t ch2LooperMove(uint32_t e, float f0, float f1) {
  CARRIED_ENTRY("ch2LooperMove", kCh2LooperMove, e, f0, f1);
  const uint32_t x = guest::read32(e + kModel3Data);
  const uint8_t phase = guest::read8(e + kPhase);
  // Clipping is ignored in phase 0, because loopers start at the sides of the field and would
  // otherwise be removed before they come into view.
  if (phase >= 1 && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  const int32_t turn = gets(x + kLoopTurnStep);
  const uint16_t c = guest::read16(x + kLoopCounter);
  if (phase == 0) {
    guest::write16(x + kLoopCounter, static_cast<uint16_t>(c + 1));
    // Tests the count from before the increment, so the shot comes on the 18th update, together
    // with the change of phase.
    if (c >= 17) {
      aimed_shot(e, 0x8C09860C, f0);
      guest::write8(e + kPhase, 1);
      guest::write16(x + kLoopCounter, 0);
    }
  } else if (phase == 1) {
    if (turn > 287) {
      guest::write16(x + kLoopCounter, 0);
      guest::write8(e + kPhase, 2);
    } else {
      guest::write32(x + kLoopTurnStep, static_cast<uint32_t>(turn + 8));
    }
  } else if (phase == 2) {
    guest::write16(x + kLoopCounter, static_cast<uint16_t>(c + 1));
    // From count 241 on, the turning rate falls by 16 per frame, from 288 to zero in 18 frames;
    // the looper then leaves its circle on a straight line.
    if (c >= 241 && turn >= 1)
      guest::write32(x + kLoopTurnStep, static_cast<uint32_t>(turn - 16));
  }
  const float px = getf(e + kEnemyPosition), py = getf(e + kEnemyPosition + 4);
  // The hunter's steering formula with the target at the origin: the looper always turns toward
  // the centre of the field, which bends its path round it.
  const uint32_t target = static_cast<uint32_t>(cpu::ftrc(lit(0x8C098618) * mathAtan2(px, -py)));
  const int32_t heading = angleTurnToward(raw_word<unsigned int, float>(0), static_cast<int32_t>(heading_of(e)),
                                          gets(x + kLoopTurnStep), target);
  guest::write32(e + kEnemyAngle + 4, static_cast<uint32_t>(heading));
  add16(x + kLoopSpeedPhase, 256);
  const float speed = njCos(guest::read16(x + kLoopSpeedPhase)) * lit(0x8C098624) + lit(0x8C09862C);
  setf(x + kLoopSpeed, speed);
  ch2SpeedSet(e, speed, f0);
  move_xy(e);
  return carried::result(testing, 0u);
}

uint32_t ch2SwerveMove(uint32_t e) {
  CARRIED_ENTRY("ch2SwerveMove", kCh2SwerveMove, e);
  const uint32_t x = guest::read32(e + kModel4Data);
  // Phase 1 is tested again right below, so the swerve starts on the same frame in which the enemy
  // drops below its turn height.
  if (guest::read8(e + kPhase) == 0 && getf(e + kEnemyPosition + 4) < getf(x + kSwerveTurnHeight))
    guest::write8(e + kPhase, 1);
  if (guest::read8(e + kPhase) == 1) {
    const float vx =
        getf(e + kEnemyVelocity) + (guest::read8(x + kSwerveSide) != 0 ? lit(0x8C098944) : lit(0x8C098948));
    setf(e + kEnemyVelocity, vx);
    float vy = getf(e + kEnemyVelocity + 4) + lit(0x8C09894C);
    const float cap = lit(0x8C098950);
    // Limits the vertical velocity from above only; the sideways velocity has no limit and grows
    // every frame.
    if (cap < vy)
      vy = cap;
    setf(e + kEnemyVelocity + 4, vy);
    const int32_t old_bank = gets(e + kEnemyAngle + 8);
    int32_t b = old_bank + cpu::ftrc(vx * lit(0x8C098954));
    // Clamps the new bank before it is blended with the old one, each weighted by k, so the roll
    // follows the sideways speed smoothly and the input to the blend stays within 0x21000 either
    // way.
    b = b < -0x21000 ? -0x21000 : b > 0x21000 ? 0x21000 : b;
    const float k = lit(0x8C098958);
    guest::write32(e + kEnemyAngle + 8,
                   static_cast<uint32_t>(cpu::ftrc(k * static_cast<float>(b) + k * static_cast<float>(old_bank))));
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
  }
  for (uint32_t i = 0; i < 12; i += 4)
    setf(e + kEnemyPosition + i, getf(e + kEnemyPosition + i) + getf(e + kEnemyVelocity + i));
  return carried::result(testing, 0u);
}

// Descends at constant speed, then has its vertical speed scaled by a constant every frame, then
// accelerates sideways. It returns 0 in every phase, so it does not ask for its own end.
uint32_t ch2SlowMove(uint32_t e) {
  CARRIED_ENTRY("ch2SlowMove", kCh2SlowMove, e);
  const uint32_t x = guest::read32(e + kModel3Data);
  const uint16_t c = guest::read16(x + kSlowCounter);
  switch (guest::read8(e + kPhase)) {
  case 0:
    if (c >= 121) {
      // The increment after the switch still runs this frame, so phase 1 begins at a count of 1,
      // not 0, and lasts 361 updates. Phase 0, which begins at 0, lasts 122.
      guest::write16(x + kSlowCounter, 0);
      guest::write8(e + kPhase, 1);
    }
    break;
  case 1:
    setf(e + kEnemyVelocity + 4, getf(e + kEnemyVelocity + 4) * lit(0x8C098A60));
    if (c >= 361)
      guest::write8(e + kPhase, 2);
    break;
  case 2:
    setf(e + kEnemyVelocity,
         getf(e + kEnemyVelocity) + (guest::read8(x + kSlowSide) != 0 ? lit(0x8C098A64) : lit(0x8C098A68)));
    break;
  default:
    break;
  }
  move_xy(e);
  add16(x + kSlowCounter, 1);
  return carried::result(testing, 0u);
}

} // namespace game
