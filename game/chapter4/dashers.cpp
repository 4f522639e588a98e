// Dashers, which glide in, brake while they turn to the nearest player and
// dash along that heading, and the ring that launches 63 of them in groups
// of three.
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace chapter4;

// Turns a block of parameters into an enemy that ch4DasherMove steers through three steps held at
// offset 104: glide, brake and dash. The block gives the starting velocity at offsets 24 and 28.
// ch4DasherAt fills in a block's position and velocity from its angle, while the ring does the
// same on a timer with its own copy. A result of 0 means no dasher was made.
uint32_t ch4Dasher(uint32_t parameters) {
  CARRIED_ENTRY("ch4Dasher", 0x8C0AEAC8, parameters);
  const uint32_t B = parameters;
  const uint32_t e = enemyModel4Create(at(B), 8);
  if (e == 0)
    return carried::result(testing, 0u);
  put32(e + enemies::kModel4Behaviour, 0x8C0AE990);
  put3(e + 16, f32(B + 24), f32(B + 28), 0.0f);
  put16(u32(e + enemies::kModel4Data), 0);
  return carried::result(testing, e);
}

// Writes over the caller's block. On difficulty 0, a block with byte 63 set makes nothing.
uint32_t ch4DasherAt(uint32_t parameters) {
  CARRIED_ENTRY("ch4DasherAt", 0x8C0AEB18, parameters);
  const uint32_t B = parameters;
  if (u8(core::kDifficulty) == 0 && u8(B + 63) != 0)
    return carried::result(testing, 0u);
  // The block holds the heading, and the position lies half a turn from it. The ring goes the
  // other way, storing its position angle plus 0x8000.
  const int32_t a = sub(s32(B + 16), 0x8000);
  vectorFromAngle(lit(0x8C0AEB84), a, at(B));
  vectorFromAngle(lit(0x8C0AEB8C), a, at(B + 24));
  putf(B + 4, f32(B + 4) * lit(0x8C0AEB90));
  return carried::result(testing, ch4Dasher(B));
}

void ch4DasherRing(uint32_t parameters) {
  CARRIED_ENTRY("ch4DasherRing", 0x8C0AECE8, parameters);
  const uint32_t R = taskCreate(0x8C0AEB98, 0, 76, 3);
  if (R == 0)
    return;
  put8(R, 0);
  // Copies 64 bytes, so the ring's counters start at offset 68.
  copy_words(R + 4, parameters, 16);
  put16(R + 68, 0);
  put16(R + 70, 0);
  puts32(R + 72, 0x2800);
}

void ch4DasherRingUpdate(uint32_t ring) {
  CARRIED_ENTRY("ch4DasherRingUpdate", 0x8C0AEB98, ring);
  const uint32_t R = ring, B = R + 4;
  carried::StackFrame frame(288);
  switch (u8(R)) {
  case 0: {
    const uint16_t t = static_cast<uint16_t>(u16(R + 68) + 1);
    put16(R + 68, t);
    if (t == 201) {
      put16(R + 68, 0);
      put8(R, 1);
    }
    break;
  }
  case 1: {
    const uint16_t t = u16(R + 68);
    put16(R + 68, t - 1);
    // Tests the count before the decrement, so a wait of 8 puts 9 updates between launches and 24
    // puts 25. The launch below overwrites the wrapped value.
    if (t != 0)
      break;
    const uint32_t P = frame.top() - 24, V = frame.top() - 12;
    const int32_t angle = s32(R + 72);
    vectorFromAngle(lit(0x8C0AECCC), angle, at(P));
    vectorFromAngle(lit(0x8C0AECD4), angle, at(V));
    putf(B, f32(P));
    putf(B + 4, f32(P + 4) * lit(0x8C0AECD8));
    puts32(B + 16, add(angle, 0x8000));
    putf(B + 24, f32(V));
    putf(B + 28, f32(V + 4));
    // Alternates by group: launches 0 to 2 get 0, 3 to 5 get 1.
    put8(B + 56, static_cast<int32_t>(mods32(u16(R + 70), 6)) > 2 ? 1 : 0);
    ch4Dasher(B);
    const uint16_t launched = static_cast<uint16_t>(u16(R + 70) + 1);
    put16(R + 70, launched);
    puts32(R + 72, sub(angle, 0x1200));
    put16(R + 68, launched % 3 == 0 ? 24 : 8);
    if (launched == 63)
      taskEnd(R);
    break;
  }
  default:
    break;
  }
}

uint32_t ch4DasherMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4DasherMove", 0x8C0AE990, enemy);
  const uint32_t e = enemy;
  const uint32_t X = u32(e + enemies::kModel4Data);
  switch (u8(e + 104)) {
  case 0: {
    const uint16_t t = u16(X);
    put16(X, t + 1);
    // Counts 0 to 16, so the glide lasts 17 updates.
    if (t >= 16) {
      put16(X, 0);
      put8(e + 104, 1);
    }
    break;
  }
  case 1: {
    const uint16_t t = u16(X);
    put16(X, t + 1);
    const float brake = lit(0x8C0AEABC);
    if (t <= 16) {
      // Turns by half the remaining difference each update: 0x4000 off becomes 0x2000, then
      // 0x1000.
      const int32_t d = angleDiff(static_cast<uint32_t>(aimAtPlayer(2, at(e + 4))), u16(e + 32));
      puts32(e + 32, add(s32(e + 32), d / 2));
      putf(e + 16, f32(e + 16) * brake);
      putf(e + 20, f32(e + 20) * brake);
    } else {
      // Takes the exact aim once; the dash keeps this heading and builds its speed up from zero.
      puts32(e + 32, aimAtPlayer(2, at(e + 4)));
      putf(X + 4, 0.0f);
      put16(X, 0);
      put32(e + enemies::kKindFrame, 0);
      put8(e + enemies::kModel4MotionMode, 0);
      put8(e + enemies::kModel4Motion, 2);
      putf(e + 16, f32(e + 16) * brake);
      putf(e + 20, f32(e + 20) * brake);
      put8(e + 104, 2);
    }
    break;
  }
  case 2: {
    // Ends the move with a result of 1 and no change of position.
    if (u8(e) != 0)
      return carried::result(testing, 1u);
    float speed = f32(X + 4);
    if (speed < 1.0f) {
      speed += lit(0x8C0AEAC0);
      putf(X + 4, speed);
    }
    vectorFromAngle(speed, s32(e + 32), at(e + 16));
    break;
  }
  default:
    break;
  }
  putf(e + 4, f32(e + 4) + f32(e + 16));
  putf(e + 8, f32(e + 8) + f32(e + 20));
  return carried::result(testing, 0u);
}

} // namespace game
