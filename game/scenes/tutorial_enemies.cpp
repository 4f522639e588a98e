// The tutorial's demonstration enemies: four small kinds on the generic model
// enemy (dropper, slider, stopper, swooper), and three large kinds on a frame
// of their own (gunner, aimer, large stopper), each with a spawn function for
// the tutorial's spawn script and a movement routine.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

using draw::rdf;
inline void wrf(uint32_t a, float v) { guest::write_float(a, v); }
using Params = gptr<raw_word<unsigned int, float>>;

// Small enemies: the generic kind-3 enemy with 8 extra bytes.
inline constexpr uint32_t kSmallMove = 116, kSmallExtra = 120, kSmallState = 104;
// Its extra bytes: lateral acceleration (swooper), frame counter.
inline constexpr uint32_t kSmallAccel = 0, kSmallCounter = 4;

// Here velocity_field is a byte offset into the velocity at +16 (0 for x, 4 for y), and velocity
// is the address of a literal, not a speed. The chosen component gets that literal and the other
// two get 0. On a result of 0 the caller must not touch the extra bytes.
uint32_t small_spawn(uint32_t params, uint32_t move, uint32_t velocity_field, uint32_t velocity) {
  const uint32_t e = enemyModel3Create(Params(params), 8);
  if (e == 0)
    return 0;
  guest::write32(e + kSmallMove, move);
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(e + 16 + i, i == velocity_field ? lit(velocity) : 0.0f);
  return e;
}

// The extra bytes are reached through a pointer kept in the enemy, so field is an offset from that
// pointer and not from the enemy itself.
uint32_t extra(uint32_t e, uint32_t field) { return guest::read32(e + kSmallExtra) + field; }

// Steps the u16 counter; its new value.
uint16_t step(uint32_t counter) {
  const uint16_t v = static_cast<uint16_t>(guest::read16(counter) + 1);
  guest::write16(counter, v);
  return v;
}

void next_state(uint32_t state) { guest::write8(state, static_cast<uint8_t>(guest::read8(state) + 1)); }

// Bit 0 of the byte at +42 picks the bullet kind. Small and large enemies both keep it at that
// offset, so the two shot helpers share this function.
uint8_t bullet_kind(uint32_t e) { return (guest::read8(e + 42) & 1) != 0 ? 17 : 34; }

// The angle is taken at the moment of firing, from the enemy's position before this step's
// movement. As in the other helpers, speed is the address of a literal.
void aimed_shot(uint32_t e, uint32_t speed, float f1) {
  const int angle = aimAtPlayer(2, gptr<float>(e + 4));
  bulletFire(bullet_kind(e), gptr<float>(e + 4), angle, lit(speed), f1);
}

// A small enemy's wait: on the counter's frame-th step, the next state with
// the counter at 0.
void wait_state(uint32_t e, uint32_t counter, uint16_t frames) {
  // The test is for equality, so the counter must enter below frames. From a higher value it would
  // have to wrap past 65535 before the state could change.
  if (step(counter) == frames) {
    next_state(e + kSmallState);
    guest::write16(counter, 0);
  }
}

// A small enemy's volley: an aimed shot on every 16th step, and after the
// 61st the next state with the counter at 0.
void volley_state(uint32_t e, uint32_t counter, uint32_t speed, float f1) {
  const uint16_t c = step(counter);
  // Shots fall on steps 16, 32 and 48. Step 64 is not reached because the state ends at 61, so a
  // volley is three shots.
  if (c % 16 == 0)
    aimed_shot(e, speed, f1);
  if (c >= 61) {
    next_state(e + kSmallState);
    guest::write16(counter, 0);
  }
}

// Adds the velocity at +16 and +20 to the position at +4 and +8. The z position at +12 is left as
// it is.
void move_xy(uint32_t e) {
  wrf(e + 4, rdf(e + 4) + rdf(e + 16));
  wrf(e + 8, rdf(e + 8) + rdf(e + 20));
}

// The large enemies' frame: game::BigEnemy.
inline constexpr uint32_t kBigFlash = 104, kBigMotionFlags = 105, kBigState = 106, kBigMotion = 107, kBigFrame = 108,
                          kBigStep = 112, kBigMuzzleJitter = 116, kBigMuzzle = 128, kBigMove = 140, kBigExtra = 144,
                          kBigCounter = 148;

// The 2 bytes asked for hold the 16-bit counter at +148, just past the common frame. The enemy
// starts with a vertical speed only, and the move address must be stored here because tutBigCreate
// does not set it.
void big_spawn(uint32_t params, uint32_t move, uint32_t velocity) {
  const uint32_t w = tutBigCreate(params, 2);
  if (w == 0)
    return;
  guest::write32(w + kBigMove, move);
  wrf(w + 16, 0.0f);
  wrf(w + 20, lit(velocity));
  wrf(w + 24, 0.0f);
  guest::write16(w + kBigCounter, 0);
}

// Fires from the jittered muzzle point of the previous update, since tutBigUpdate calls the move
// routine before it recomputes that point. It then raises the flash flag and restarts the motion
// at frame 0, both of which the same update goes on to use.
void big_shot(uint32_t w, uint32_t speed, uint8_t motion, float f1) {
  bulletSpriteFireAt10508(bullet_kind(w), gptr<raw_word<unsigned int, float>>(w + kBigMuzzleJitter),
                          static_cast<int>(guest::read32(w + 32)), lit(speed), f1);
  guest::write8(w + kBigFlash, 1);
  guest::write8(w + kBigMotion, motion);
  wrf(w + kBigFrame, 0.0f);
}

void big_extra_explosion(uint32_t w) {
  const float r = randomFloat();
  // Separate statements fix the order of the random draws: one float, then two integers. Drawing
  // them inside the call's argument list would leave that order to the compiler.
  const uint32_t a = randomNext(), b = randomNext();
  // The mask and offset bring b into -256 to 255; for example 0x3FF becomes 511 - 256 = 255. The
  // last argument is a base value plus a random share.
  effectExplosion(130, gptr<int32_t>(w + 4), gptr<int32_t>(w + 16), static_cast<int32_t>(a),
                  static_cast<int32_t>(b & 0x1FF) - 256, 0.0f, lit(0x8C0C62D4), lit(0x8C0C62C4) * r + lit(0x8C0C62CC));
}

} // namespace

void tutDropper(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutDropper", 0x8C0C6454, params);
  const uint32_t e = small_spawn(params.addr, 0x8C0C6394, 4, 0x8C0C6498);
  if (e != 0)
    guest::write16(extra(e, kSmallCounter), 0);
}

// Sinks at its spawn speed in every state, also while firing. It waits 120 steps, fires one volley
// of three aimed shots, and from state 2 on just keeps moving.
uint32_t tutDropperMove(gptr<uint8_t> enemy, float f0, float f1) {
  CARRIED_ENTRY("tutDropperMove", 0x8C0C6394, enemy, f0, f1);
  const uint32_t e = enemy.addr, counter = extra(e, kSmallCounter);
  switch (guest::read8(e + kSmallState)) {
  case 0:
    wait_state(e, counter, 120);
    break;
  case 1:
    volley_state(e, counter, 0x8C0C644C, f1);
    break;
  default:
    break;
  }
  wrf(e + 8, rdf(e + 8) + rdf(e + 20));
  return carried::result(testing, 0u);
}

void tutSlider(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutSlider", 0x8C0C64B0, params);
  const uint32_t e = small_spawn(params.addr, 0x8C0C649C, 0, 0x8C0C64F4);
  if (e != 0)
    guest::write16(extra(e, kSmallCounter), 0);
}

// Moves along x at the spawn speed and has no states or shots.
uint32_t tutSliderMove(gptr<uint8_t> enemy) {
  CARRIED_ENTRY("tutSliderMove", 0x8C0C649C, enemy);
  wrf(enemy.addr + 4, rdf(enemy.addr + 4) + rdf(enemy.addr + 16));
  return carried::result(testing, 0u);
}

void tutStopper(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutStopper", 0x8C0C65F4, params);
  const uint32_t e = small_spawn(params.addr, 0x8C0C64F8, 4, 0x8C0C6638);
  if (e != 0)
    guest::write16(extra(e, kSmallCounter), 0);
}

// Moves at spawn speed for 80 steps, brakes to a stop, then fires a volley standing still. Braking
// relies on a negative spawn speed and a positive change per step.
uint32_t tutStopperMove(gptr<uint8_t> enemy, float f0, float f1) {
  CARRIED_ENTRY("tutStopperMove", 0x8C0C64F8, enemy, f0, f1);
  const uint32_t e = enemy.addr, counter = extra(e, kSmallCounter);
  switch (guest::read8(e + kSmallState)) {
  case 0:
    wait_state(e, counter, 80);
    break;
  case 1: {
    const float vy = rdf(e + 20) + lit(0x8C0C65E4);
    wrf(e + 20, vy);
    // The test is strict, so a speed of exactly 0 takes one more step. With -1 and a change of 0.5
    // it goes -0.5, 0, 0.5 and is then set to 0, before move_xy can apply the overshoot.
    if (vy > 0.0f) {
      next_state(e + kSmallState);
      wrf(e + 20, 0.0f);
    }
    break;
  }
  case 2:
    volley_state(e, counter, 0x8C0C65EC, f1);
    break;
  default:
    break;
  }
  move_xy(e);
  return carried::result(testing, 0u);
}

void tutSwooper(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutSwooper", 0x8C0C6734, params);
  const uint32_t e = small_spawn(params.addr, 0x8C0C663C, 4, 0x8C0C6790);
  if (e == 0)
    return;
  // The side is settled once from the spawn position, with x = 0 counted as the positive side. The
  // sideways acceleration stays the same even if the enemy later crosses the middle.
  const float side = rdf(e + 4) >= 0.0f ? 1.0f : lit(0x8C0C6794);
  wrf(extra(e, kSmallAccel), side * lit(0x8C0C6798));
  guest::write16(extra(e, kSmallCounter), 0);
}

uint32_t tutSwooperMove(gptr<uint8_t> enemy, float f0, float f1) {
  CARRIED_ENTRY("tutSwooperMove", 0x8C0C663C, enemy, f0, f1);
  const uint32_t e = enemy.addr, counter = extra(e, kSmallCounter);
  switch (guest::read8(e + kSmallState)) {
  case 0:
    wait_state(e, counter, 60);
    break;
  case 1: {
    // Tests the counter before the increment, unlike volley_state, so the first shot comes on
    // entering the state. Shots fall at c = 0, 32 and 64, and the state ends after 91 steps.
    const uint16_t c = guest::read16(counter);
    guest::write16(counter, static_cast<uint16_t>(c + 1));
    if (c % 32 == 0)
      aimed_shot(e, 0x8C0C6728, f1);
    if (c + 1 >= 91) {
      next_state(e + kSmallState);
      guest::write16(counter, 0);
    }
    break;
  }
  default:
    break;
  }
  // Both speeds change on every step in every state, the wait included, which bends the path into
  // a curve.
  wrf(e + 16, rdf(e + 16) + rdf(extra(e, kSmallAccel)));
  wrf(e + 20, rdf(e + 20) + lit(0x8C0C6730));
  move_xy(e);
  // Reports whether the enemy's first byte is set, whereas the other three small move routines
  // return 0 throughout.
  return carried::result(testing, guest::read8(e) != 0 ? 1u : 0u);
}

// Allocates the 148-byte frame plus n bytes for the kind's own use, and stores their address in
// the frame. The caller must set the move address and velocity before the first update, and must
// check for 0.
uint32_t tutBigCreate(uint32_t params, uint32_t n) {
  CARRIED_ENTRY("tutBigCreate", 0x8C0C6308, params, n);
  const uint32_t w = taskCreate(0x8C0C6008, 0x8C0C5F28, static_cast<int32_t>(148 + n), 3);
  if (w == 0)
    return carried::result(testing, 0u);
  enemyInit(gptr<unsigned char>(w), Params(params), 10, gptr<HitEntry>(0x8C109328), gptr<HitEntry>(0x8C109330));
  guest::write8(w + kBigState, 0);
  guest::write8(w + kBigFlash, 0);
  wrf(w + kBigFrame, 0.0f);
  guest::write8(w + kBigMotion, 0);
  guest::write8(w + kBigMotionFlags, 1);
  wrf(w + kBigStep, 1.0f);
  guest::write32(w + kBigExtra, w + 148);
  return carried::result(testing, w);
}

// Runs in a fixed order: gauge, destruction, movement, model motion, muzzle points, flash.
// Movement comes before the last three because a shot fired there sets the motion and flash they
// work from.
void tutBigUpdate(gptr<uint8_t> work, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("tutBigUpdate", 0x8C0C6008, work, r5, r6, r7, f4, f5, f6, f7);
  carried::StackFrame frame(16);
  const uint32_t w = work.addr;
  hpGaugeSet(static_cast<int>(w + 40));
  if (guest::read16(w + 48) == 0) {
    // The vertical speed is changed first because enemyDestroyed receives a pointer to the
    // velocity.
    wrf(w + 20, rdf(w + 20) - lit(0x8C0C62B0));
    enemyDestroyed(194, static_cast<int>(w + 40), gptr<float>(w + 4), gptr<int>(w + 16), 7, 2.0f, f5);
    // Motion 1 is set by the aimer's shots and cleared when its volley ends, so the two extra
    // explosions belong to an aimer destroyed in that span.
    if (guest::read8(w + kBigMotion) == 1) {
      // The speeds are saved so that the second explosion's random drift starts from the same base
      // and does not add to the first one's.
      const float vx0 = rdf(w + 16), vy0 = rdf(w + 20);
      wrf(w + 4, rdf(w + 4) - lit(0x8C0C62B8));
      wrf(w + 16, rdf(w + 16) + randomFloat() * lit(0x8C0C62C0));
      wrf(w + 20, rdf(w + 20) + randomFloat() * lit(0x8C0C62C4));
      big_extra_explosion(w);
      // This shift is measured from the first explosion's place, not from the enemy's original x.
      wrf(w + 4, rdf(w + 4) + lit(0x8C0C62D8));
      wrf(w + 16, vx0 + randomFloat() * lit(0x8C0C62C0));
      wrf(w + 20, vy0 + randomFloat() * lit(0x8C0C62C4));
      big_extra_explosion(w);
    }
    soundEffect(w + 4, 12);
    taskEnd(w);
    return;
  }
  const uint32_t move = guest::read32(w + kBigMove);
  // A nonzero result from the move routine removes the enemy without an explosion. The work area
  // must not be used after taskEnd, hence the return.
  if (carried::call8(move, w, r5, r6, r7, f4, f5, f6, f7) != 0) {
    taskEnd(w);
    return;
  }
  modelMotionStep(rdf(w + kBigStep), guest::read8(w + kBigMotionFlags), 0x40000, guest::read8(w + kBigMotion),
                  gptr<float>(w + kBigFrame));
  // Borrows the matrix stack to turn a fixed model point into the muzzle's position, using the
  // enemy's x, y and angle at +32. The pop puts the previous matrix back.
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rdf(w + 4), rdf(w + 8), 0.0f);
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(w + 32)));
  njCalcPointEx(gptr<float>(0x8C109314), gptr<float>(w + kBigMuzzle));
  // Coming after the rotation, this random shift runs along the turned x axis. The unshifted point
  // serves the flash, and the shifted one serves the bullets.
  njTranslate(gptr<float>(0), randomFloat(), 0.0f, 0.0f);
  njCalcPointEx(gptr<float>(0x8C109314), gptr<float>(w + kBigMuzzleJitter));
  njPopMatrixEx();
  if (guest::read8(w + kBigFlash) != 0) {
    // effectFlash takes a guest address, so the two words are copied into the top 8 bytes of the
    // 16-byte guest stack frame reserved on entry.
    const uint32_t pair = frame.top() - 8;
    guest::write32(pair, guest::read32(0x8C109320));
    guest::write32(pair + 4, guest::read32(0x8C109324));
    const uint32_t sprite = (guest::read8(w + 42) & 1) != 0 ? 0x1870000 : 0x1840000;
    effectFlash(0, sprite, static_cast<int32_t>(w), gptr<uint32_t>(w + kBigMuzzle), gptr<uint32_t>(pair),
                static_cast<int32_t>(guest::read32(w + 32)));
    // Clearing the flag limits each shot to one flash.
    guest::write8(w + kBigFlash, 0);
  }
}

void tutBigDraw(gptr<uint8_t> work, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("tutBigDraw", 0x8C0C5F28, work, f4, f5, f6, f7);
  const uint32_t w = work.addr;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rdf(w + 4), rdf(w + 8), rdf(w + 12) - player::planeDepth());
  // 0x4000 is a quarter turn, as 0x10000 is a full circle. With +28 at 0 it lays the model's y
  // axis along z, so the y rotation by +32 below corresponds to the z rotation used for the
  // muzzle.
  njRotateX(gptr<float>(0), static_cast<int32_t>(guest::read32(w + 28) + 0x4000));
  njRotateY(gptr<float>(0), static_cast<int32_t>(guest::read32(w + 32)));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(w + 36)));
  // The draw result goes into the enemy's first byte and decides the hit test below: only a 0
  // files the hit record. The drawing must therefore come first.
  guest::write8(
      w, static_cast<uint8_t>(enemyModelDrawMotion(0x8000001, 0x40000, gptr<unsigned short>(w + 40),
                                                   guest::read8(w + kBigMotion), rdf(w + kBigFrame), f5, f6, f7)));
  modelDraw((guest::read8(w + 42) & 2) != 0 ? 0x10000 : 0, 0x40001);
  if (guest::read8(w) == 0)
    hitFile(3, gptr<HitRecord>(w + 40));
  njPopMatrixEx();
}

void tutBigGunner(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutBigGunner", 0x8C0C685C, params);
  big_spawn(params.addr, 0x8C0C679C, 0x8C0C68A4);
}

// Waits 60 steps, then fires on steps 4, 8 and so on up to 40, ten shots in all, and leaves the
// state at 41. It moves vertically throughout and does not change its angle, so the shots are not
// aimed here.
uint32_t tutBigGunnerMove(gptr<uint8_t> work, float f0, float f1) {
  CARRIED_ENTRY("tutBigGunnerMove", 0x8C0C679C, work, f0, f1);
  const uint32_t w = work.addr, counter = w + kBigCounter;
  switch (guest::read8(w + kBigState)) {
  case 0:
    if (step(counter) == 60) {
      next_state(w + kBigState);
      guest::write16(counter, 0);
    }
    break;
  case 1: {
    const uint16_t c = step(counter);
    if (c % 4 == 0)
      big_shot(w, 0x8C0C6854, 0, f1);
    if (c >= 41) {
      next_state(w + kBigState);
      guest::write16(counter, 0);
    }
    break;
  }
  default:
    break;
  }
  wrf(w + 8, rdf(w + 8) + rdf(w + 20));
  return carried::result(testing, 0u);
}

void tutBigAimer(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutBigAimer", 0x8C0C6A24, params);
  big_spawn(params.addr, 0x8C0C68A8, 0x8C0C6A6C);
}

uint32_t tutBigAimerMove(gptr<uint8_t> work, float f0, float f1) {
  CARRIED_ENTRY("tutBigAimerMove", 0x8C0C68A8, work, f0, f1);
  const uint32_t w = work.addr, counter = w + kBigCounter;
  const float k = lit(0x8C0C6A10);
  // The side is worked out afresh from the current x at each use, unlike the swooper's, which is
  // fixed at spawn.
  auto side = [&] { return rdf(w + 4) >= 0.0f ? 1.0f : lit(0x8C0C6A14); };
  switch (guest::read8(w + kBigState)) {
  case 0: {
    const float vy = rdf(w + 20) + k;
    wrf(w + 20, vy);
    // Sideways speed starts to build only once the vertical speed has turned positive. This state
    // lasts 101 steps.
    if (vy > 0.0f)
      wrf(w + 16, rdf(w + 16) + side() * k);
    if (step(counter) >= 101) {
      next_state(w + kBigState);
      guest::write16(counter, 0);
    }
    break;
  }
  case 1: {
    wrf(w + 16, rdf(w + 16) - side() * k);
    const float vy = rdf(w + 20) - k;
    wrf(w + 20, vy);
    // Takes back the speed gained in state 0 and stops both axes, since the last step overshoots.
    // With k = 1, side 1 and both speeds at 3, they go 2, 1, 0, -1 and are then set to 0.
    if (vy < 0.0f) {
      next_state(w + kBigState);
      wrf(w + 20, 0.0f);
      wrf(w + 16, 0.0f);
    }
    break;
  }
  case 2: {
    const uint16_t c = step(counter);
    // Fires on steps 4 to 60, fifteen shots, before the state ends at 61. Motion and frame are
    // then reset, which also ends the span in which tutBigUpdate adds explosions.
    if (c % 4 == 0)
      big_shot(w, 0x8C0C6A18, 1, f1);
    if (c >= 61) {
      next_state(w + kBigState);
      guest::write16(counter, 0);
      guest::write8(w + kBigMotion, 0);
      wrf(w + kBigFrame, 0.0f);
    }
    break;
  }
  default:
    break;
  }
  // Turns towards the player in every state, even after the volley. It follows the switch, so a
  // shot uses the angle found in the previous update.
  guest::write32(w + 32, static_cast<uint32_t>(aimAtPlayer(2, gptr<float>(w + 4))));
  move_xy(w);
  return carried::result(testing, 0u);
}

void tutBigStopper(gptr<uint8_t> params) {
  CARRIED_ENTRY("tutBigStopper", 0x8C0C6AC8, params);
  big_spawn(params.addr, 0x8C0C6A70, 0x8C0C6B10);
}

uint32_t tutBigStopperMove(gptr<uint8_t> work) {
  CARRIED_ENTRY("tutBigStopperMove", 0x8C0C6A70, work);
  const uint32_t w = work.addr;
  if (guest::read8(w + kBigState) == 0) {
    const float vy = rdf(w + 20) + lit(0x8C0C6AC4);
    wrf(w + 20, vy);
    // Zero itself counts as stopped here, while tutStopperMove needs a value above it. With both
    // speeds at 0 the enemy then stays in place, and it has no shots.
    if (vy >= 0.0f) {
      next_state(w + kBigState);
      wrf(w + 20, 0.0f);
    }
  }
  move_xy(w);
  return carried::result(testing, 0u);
}

} // namespace game
