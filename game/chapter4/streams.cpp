// Streams: a wave task that releases small tree enemies along one
// accelerating path every 8 frames, alone and in flanking pairs by turns.
#include <bit>

#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"

namespace game {

using namespace chapter4;

uint32_t ch4Stream(uint32_t parameters) {
  CARRIED_ENTRY("ch4Stream", 0x8C0AE2A0, parameters);
  const uint32_t W = taskCreate(0x8C0AE1A8, 0, 68, 3);
  if (W != 0) {
    // Sixteen words are the first 64 bytes, so the wave no longer needs the caller's block. The
    // release count is byte 63, the last one copied.
    copy_words(W, parameters, 16);
    put16(W + 64, 0);
    put16(W + 66, u8(parameters + 63));
  }
  return carried::result(testing, 0u);
}

void ch4StreamUpdate(uint32_t wave) {
  CARRIED_ENTRY("ch4StreamUpdate", 0x8C0AE1A8, wave);
  const uint32_t W = wave;
  const uint16_t c = u16(W + 64);
  put16(W + 64, c + 1);
  if (c % 8 != 0)
    return;
  // Releases fall on counts 0, 8, 16 and so on; bit 3 makes 0 and 16 single and 8 a pair.
  if ((c & 8) == 0) {
    ch4StreamEnemy(W);
  } else {
    // Position is kept as raw bits and put back after the pair, so the offsets never add up. The
    // sign of the x velocity mirrors the x offsets.
    const uint32_t x = u32(W), y = u32(W + 4);
    const float k = lit(0x8C0AE28C);
    const bool left = f32(W + 24) < 0.0f;
    putf(W, std::bit_cast<float>(x) + (left ? -k : k));
    putf(W + 4, std::bit_cast<float>(y) - lit(0x8C0AE290));
    ch4StreamEnemy(W);
    putf(W, std::bit_cast<float>(x) + (left ? k : -k));
    putf(W + 4, std::bit_cast<float>(y) + lit(0x8C0AE298));
    ch4StreamEnemy(W);
    put32(W, x);
    put32(W + 4, y);
  }
  // Counts releases, not enemies: 3 gives 1 + 2 + 1 enemies. A starting count of 0 would wrap to
  // 65535.
  const uint16_t left = static_cast<uint16_t>(u16(W + 66) - 1);
  put16(W + 66, left);
  if (left == 0)
    taskEnd(W);
}

uint32_t ch4StreamEnemy(uint32_t parameters) {
  CARRIED_ENTRY("ch4StreamEnemy", 0x8C0AE148, parameters);
  const uint32_t B = parameters;
  const uint32_t D = enemyTreeCreate(at(B), 8);
  if (D == 0)
    return carried::result(testing, 0u);
  put32(D + enemies::kTreeBehaviour, 0x8C0AE0C8);
  put3(D + 16, f32(B + 24), f32(B + 28), 0.0f);
  const uint32_t E = u32(D + enemies::kTreeData);
  // The enemy's own data holds the acceleration that ch4StreamEnemyMove adds.
  putf(E, f32(B + 32));
  putf(E + 4, f32(B + 36));
  return carried::result(testing, D);
}

uint32_t ch4StreamEnemyMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4StreamEnemyMove", 0x8C0AE0C8, enemy);
  const uint32_t D = enemy;
  // Both tests must hold; the enemy then returns 1 without moving.
  if (f32(D + 8) < lit(0x8C0AE13C) && u8(D) != 0)
    return carried::result(testing, 1u);
  const uint32_t E = u32(D + enemies::kTreeData);
  // Velocity grows before it is applied: from rest with acceleration 1, the position goes 1, 3, 6.
  const float vx = f32(D + 16) + f32(E), vy = f32(D + 20) + f32(E + 4);
  putf(D + 16, vx);
  putf(D + 20, vy);
  putf(D + 4, f32(D + 4) + vx);
  putf(D + 8, f32(D + 8) + vy);
  const float turn = lit(0x8C0AE140);
  puts32(D + 32, trunc(lit(0x8C0AE144) - vx * turn));
  puts32(D + 36, trunc(turn * vx));
  return carried::result(testing, 0u);
}

} // namespace game
