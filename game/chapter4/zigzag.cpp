// Zigzags, which step down the screen in a staircase between two fixed
// columns, and the wave that releases eighteen crossing pairs of them.
#include <bit>

#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace chapter4;

// Each zigzag repeats a loop of four states: drop for a set number of frames, turn, cross to the
// other column, turn back and flip its direction. ch4ZigzagPairs copies the caller's parameters
// into a wave task, and ch4ZigzagPairsUpdate patches that copy before each call to ch4Zigzag. The
// leg length travels in byte 58 and the direction in byte 57. Both speeds are a fixed distance
// divided by the leg length, so a shorter leg moves faster over the same steps. The leg length
// must not be zero, because it is the divisor.
uint32_t ch4Zigzag(uint32_t parameters) {
  CARRIED_ENTRY("ch4Zigzag", 0x8C0AE71C, parameters);
  const uint32_t B = parameters;
  const uint32_t D = enemyModel4Create(at(B), 16);
  if (D == 0)
    return carried::result(testing, 0u);
  put32(D + enemies::kModel4Behaviour, 0x8C0AE598);
  putf(D + 16, 0.0f);
  putf(D + 24, 0.0f);
  const uint32_t E = u32(D + enemies::kModel4Data);
  put8(E, u8(B + 57));
  put8(E + 4, u8(B + 58));
  const float leg = static_cast<float>(u8(E + 4));
  const float vy = lit(0x8C0AE79C) / leg;
  putf(E + 12, vy);
  putf(D + 20, vy);
  putf(E + 8, lit(0x8C0AE7A0) / leg);
  put16(E + 2, 0);
  return carried::result(testing, D);
}

uint32_t ch4ZigzagMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4ZigzagMove", 0x8C0AE598, enemy);
  const uint32_t D = enemy;
  if (f32(D + 8) < lit(0x8C0AE710) && u8(D) != 0)
    return carried::result(testing, 1u);
  const uint32_t E = u32(D + enemies::kModel4Data);
  const bool positive = u8(E) == 0;
  const uint16_t count = u16(E + 2);
  switch (u8(D + 104)) {
  case 0:
    put16(E + 2, count + 1);
    // The speed is cleared before the position is moved below, so the last frame of a drop adds
    // nothing. State 3 restores the speed and moves in the same frame, which makes a later drop of
    // 20 frames exactly 20 steps; the first has 19.
    if (static_cast<uint16_t>(count + 1) == u8(E + 4)) {
      put16(E + 2, 0);
      putf(D + 20, 0.0f);
      put8(D + 104, 1);
    }
    break;
  case 1:
    puts32(D + 32, add(s32(D + 32), positive ? 2048 : -2048));
    put16(E + 2, count + 1);
    // The old count is tested, so the turn lasts eight frames: 8 * 2048 = 16384, a quarter of the
    // 65536 circle. State 3 takes off the same amount.
    if (count == 7) {
      put16(E + 2, 0);
      putf(D + 16, positive ? f32(E + 8) : -f32(E + 8));
      put8(D + 104, 2);
    }
    break;
  case 2:
    put16(E + 2, count + 1);
    if (static_cast<uint16_t>(count + 1) == u8(E + 4)) {
      put16(E + 2, 0);
      // Setting x to the column itself drops the rounding error of the summed steps, so it cannot
      // build up from one crossing to the next.
      putf(D + 4, lit(positive ? 0x8C0AE718 : 0x8C0AE714));
      putf(D + 16, 0.0f);
      put8(D + 104, 3);
    }
    break;
  case 3:
    puts32(D + 32, add(s32(D + 32), positive ? -2048 : 2048));
    put16(E + 2, count + 1);
    if (count == 7) {
      put16(E + 2, 0);
      putf(D + 20, f32(E + 12));
      put8(E, u8(E) ^ 1);
      put8(D + 104, 0);
    }
    break;
  default:
    break;
  }
  putf(D + 4, f32(D + 4) + f32(D + 16));
  putf(D + 8, f32(D + 8) + f32(D + 20));
  return carried::result(testing, 0u);
}

uint32_t ch4ZigzagPairs(uint32_t parameters) {
  CARRIED_ENTRY("ch4ZigzagPairs", 0x8C0AE904, parameters);
  const uint32_t W = taskCreate(0x8C0AE7A4, 0, 72, 3);
  if (W != 0) {
    put8(W, 0);
    // Sixteen words fill bytes 4 to 67, just below the two counters at 68 and 70. Byte 56 of the
    // parameters is therefore W + 60.
    copy_words(W + 4, parameters, 16);
    put16(W + 68, 0);
    put16(W + 70, 0);
    put8(W + 1, 20);
    put8(W + 2, randomNext() & 1);
  }
  return carried::result(testing, 0u);
}

void ch4ZigzagPairsUpdate(uint32_t wave, uint32_t r13, uint32_t r14) {
  CARRIED_ENTRY("ch4ZigzagPairsUpdate", 0x8C0AE7A4, wave, r13, r14);
  const uint32_t W = wave;
  switch (u8(W)) {
  case 0: {
    const uint16_t t = static_cast<uint16_t>(u16(W + 68) + 1);
    put16(W + 68, t);
    if (t >= 301) {
      put16(W + 68, 0);
      put8(W, 1);
    }
    break;
  }
  case 1: {
    const uint16_t t = u16(W + 68);
    if (t != 0) {
      put16(W + 68, t - 1);
      return;
    }
    const uint32_t m = u16(W + 70);
    uint32_t first = 0, second = 0;
    // The count rises by two, so only remainders 0, 2 and 4 occur, and three pairs form a group:
    // both members alike, the two opposite, then both alike with the other value. The bit for the
    // next group is drawn at the end of the third pair.
    switch (mods32(m, 6)) {
    case 0:
      first = second = u8(W + 2);
      break;
    case 2:
      first = randomNext() & 1;
      second = first ^ 1;
      break;
    case 4:
      first = second = u8(W + 2) ^ 1;
      put8(W + 2, randomNext() & 1);
      break;
    default:
      break;
    }
    const uint32_t x = u32(W + 4);
    const float half = lit(0x8C0AE8F8);
    putf(W + 4, std::bit_cast<float>(x) - half);
    put8(W + 60, first);
    put8(W + 61, 0);
    put8(W + 62, u8(W + 1));
    ch4Zigzag(W + 4);
    putf(W + 4, std::bit_cast<float>(x) + half);
    put8(W + 60, second);
    put8(W + 61, 1);
    put8(W + 62, u8(W + 1));
    ch4Zigzag(W + 4);
    // x is kept as raw bits and put back, so the offsets of one pair do not leak into the next.
    put32(W + 4, x);
    const uint16_t made = static_cast<uint16_t>(u16(W + 70) + 2);
    put16(W + 70, made);
    if (made == 36) {
      taskEnd(W);
      return;
    }
    if (mods32(made, 2) == 0 && u8(W + 1) > 10)
      put8(W + 1, u8(W + 1) - 1);
    // After the first pair the leg is 19, giving a wait of 78; from the tenth pair on it stays at
    // 10, giving 51.
    put16(W + 68, u8(W + 1) * 3 + 21);
    break;
  }
  default:
    break;
  }
}

} // namespace game
