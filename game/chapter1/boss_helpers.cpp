// Chapter 1's boss helpers: small craft that glide from the boss to their
// stations, turn toward the nearest player and fire when the boss sets their
// command bit, and fly off sideways or explode on the boss's order.
#include "game/bullets/bullets.h"
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter1::boss {

namespace {

// Each helper is one task record: create fills it, update takes it through states 0 (glide), 1
// (hold and aim) and 2 (leave), and draw shows the model. The boss steers it by a command byte in
// the boss's own record, read every frame: 0x80 explodes, 0x40 leaves, bit 0 fires. Draw stores
// the model call's result, and in state 2 a nonzero result makes the next update end the task. The
// record keeps two positions, one for hits and bullets and one scaled for the model.
const gptr<float> kCurrent(0);

// The boss record that holds a helper's command byte: the byte is the boss's
// byte 5 or 6. Once the boss task has ended its record is freed; the helper
// then reads the leave order.
uint32_t command_owner(uint32_t command) {
  // The helper holds only the byte's address, so each possible offset is taken off in turn;
  // boss_alive accepts only the address of the boss last created, so at most one can match.
  for (const uint32_t offset : {kBossHelperCommandA, kBossHelperCommandB})
    if (boss_alive(command - offset))
      return command - offset;
  return 0;
}

// 64 is the leave bit 0x40 with 0x80 and bit 0 clear, so a helper without its boss gets no order
// to explode or fire.
uint8_t read_command(uint32_t command) { return command_owner(command) != 0 ? u8(command) : 64; }

float blend(float w, float from, float to) { return (1.0f - w) * from + w * to; }

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

void ch1BossHelperCreate(uint32_t command, uint32_t start, uint32_t station, char polarity) {
  CARRIED_ENTRY("ch1BossHelperCreate", kCh1BossHelperCreate, command, start, station, polarity);
  const uint32_t h = taskCreate(kCh1BossHelperUpdate, kCh1BossHelperDraw, static_cast<int32_t>(kHelperSize), 3);
  if (h == 0)
    return;
  u32(h + kHelperCommand, command);
  u8(h + kHelperState, 0);
  u8(h + kHelperOutOfView, 0);
  u32(h + kHelperPhase, 0);
  copy3(h + kHelperStart, start);
  copy3(h + kHelperStation, station);
  u32(h + kHelperSpinRate, 4096);
  u32(h + kHelperAngleX, 0x4000);
  u32(h + kHelperHeading, 0x8000);
  u32(h + kHelperSpin, 0);
  // Counting from the polarity sets which shot is scattered first: with 0 the first shot follows
  // the heading, with 1 it gets the random offset.
  u8(h + kHelperShotCount, static_cast<uint8_t>(polarity));
  const uint32_t hit = h + kHelperHit;
  hitInitRegistered(gptr<void>(h), gptr<HitRecord>(hit), polarity != 0 ? 54 : 53, 240, 1, gptr<HitEntry>(0x8C0DA4C8),
                    gptr<HitEntry>(0x8C0DA4D0));
  // Bits 0x82 last only for the glide; update masks them off with 0xFF7D on arrival.
  u16(hit + enemies::kHitFlags, u16(hit + enemies::kHitFlags) | 0x82);
  u32(h + kHelperTurnStep, 0);
}

void ch1BossHelperUpdate(uint32_t helper, float f4, float f5) {
  CARRIED_ENTRY("ch1BossHelperUpdate", kCh1BossHelperUpdate, helper, f4, f5);
  carried::StackFrame frame(16);
  const uint32_t h = helper, hit = h + kHelperHit, pos = h + kHelperPos;
  const uint32_t command = u32(h + kHelperCommand);
  hpGaugeSet(static_cast<int>(hit));
  // Tested ahead of the state switch, so either cause ends the helper in any state, before it can
  // fire that frame.
  if (u16(hit + enemies::kHitPoints) == 0 || (read_command(command) & 0x80) != 0) {
    const uint32_t offset = frame.top() - 12;
    copy3(offset, 0x8C0DA4BC);
    enemyExplosion(194, gptr<int>(pos), gptr<int>(offset), 0xFFFF, 2.0f, f5);
    soundEffect(pos, 6);
    taskEnd(h);
    return;
  }
  const float factor = lit(0x8C09184C);
  switch (u8(h + kHelperState)) {
  case 0: {
    const uint32_t phase = u32(h + kHelperPhase);
    // Phase climbs by 256, so after 64 frames it is 0x4000, a quarter turn, where the sine weight
    // is 1 and the helper is on its station. The next frame switches to state 1.
    if (static_cast<int32_t>(phase) > 0x3FFF) {
      u16(hit + enemies::kHitFlags, u16(hit + enemies::kHitFlags) & 0xFF7D);
      u8(h + kHelperState, 1);
      break;
    }
    u32(h + kHelperPhase, phase + 256);
    const float w = njSin(static_cast<int32_t>(phase + 256));
    const uint32_t start = h + kHelperStart, station = h + kHelperStation, draw = h + kHelperDrawPos;
    for (uint32_t i = 0; i < 12; i += 4)
      f32(pos + i, blend(w, f32(start + i), f32(station + i)));
    // The model's x and y blend toward the station times factor, and its z toward a fixed depth,
    // so it parts from the hit position as w grows.
    f32(draw, (1.0f - w) * f32(start) + w * f32(station) * factor);
    f32(draw + 4, (1.0f - w) * f32(start + 4) + factor * w * f32(station + 4));
    f32(draw + 8, (1.0f - w) * f32(start + 8) + w * lit(0x8C091850));
    break;
  }
  case 1: {
    // This frame still turns; the sideways flight starts on the next one, from speed 0.
    if ((read_command(command) & 0x40) != 0) {
      u32(h + kHelperSpeed, 0);
      u8(h + kHelperState, 2);
    }
    // The turn step grows 0, 8, 16 and stops at 64, so turning eases in over eight frames.
    if (s32(h + kHelperTurnStep) <= 63)
      u32(h + kHelperTurnStep, u32(h + kHelperTurnStep) + 8);
    u32(h + kHelperHeading, static_cast<uint32_t>(angleTurnTowardPlayer(2, gptr<float>(pos), s32(h + kHelperHeading),
                                                                        s32(h + kHelperTurnStep))));
    break;
  }
  case 2: {
    if (u8(h + kHelperOutOfView) != 0) {
      taskEnd(h);
      return;
    }
    float speed = f32(h + kHelperSpeed);
    if (speed < lit(0x8C091858)) {
      speed += lit(0x8C09185C);
      f32(h + kHelperSpeed, speed);
    }
    const float x = f32(pos);
    f32(pos, x <= 0.0f ? x - speed : x + speed);
    f32(h + kHelperDrawPos, f32(pos) * factor);
    break;
  }
  default:
    break;
  }
  if ((read_command(command) & 1) != 0) {
    uint32_t angle = u32(h + kHelperHeading);
    if ((u8(h + kHelperShotCount) & 1) != 0)
      angle += static_cast<uint32_t>(cpu::ftrc(randomFloat() * lit(0x8C091864)));
    const uint8_t kind = (u8(hit + enemies::kHitKind) & 1) != 0 ? 17 : 34;
    bulletFire(kind, gptr<float>(pos), static_cast<int>(angle), lit(0x8C091858), f5);
    // Only bit 0 is cleared, so one order gives one shot and the other orders stay.
    if (command_owner(command) != 0)
      u8(command, u8(command) & 0xFE);
    u8(h + kHelperShotCount, u8(h + kHelperShotCount) + 1);
  }
  uint32_t rate = u32(h + kHelperSpinRate);
  // The rate falls by 32 for 112 frames, from 4096 to 512, and stays there.
  if (static_cast<int32_t>(rate) >= 513) {
    rate -= 32;
    u32(h + kHelperSpinRate, rate);
  }
  const uint32_t spin = u32(h + kHelperSpin);
  u32(h + kHelperSpin, f32(h + kHelperStation) <= 0.0f ? spin - rate : spin + rate);
}

void ch1BossHelperDraw(uint32_t helper) {
  CARRIED_ENTRY("ch1BossHelperDraw", kCh1BossHelperDraw, helper);
  const uint32_t h = helper;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(h + kHelperDrawPos), f32(h + kHelperDrawPos + 4),
              f32(h + kHelperDrawPos + 8) - plane_depth());
  njRotateX(kCurrent, s32(h + kHelperAngleX));
  njRotateY(kCurrent, s32(h + kHelperHeading));
  njRotateZ(kCurrent, s32(h + kHelperSpin));
  u8(h + kHelperOutOfView, enemyModelDraw(0x8000001, 0x30002, gptr<unsigned short>(h + kHelperHit)));
  njPopMatrixEx();
  njPushMatrixEx();
  // The hit record is filed under a second matrix, at the unscaled position and without the
  // model's rotation.
  njTranslate(kCurrent, f32(h + kHelperPos), f32(h + kHelperPos + 4), f32(h + kHelperPos + 8) - plane_depth());
  hitFile(3, gptr<HitRecord>(h + kHelperHit));
  njPopMatrixEx();
}

} // namespace game
