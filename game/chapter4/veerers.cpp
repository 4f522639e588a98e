// Veerers, which fly straight until they cross y = 0 and then veer and roll,
// and reversers, which wait, swing across their start column in a half turn
// and fly on until they meet scenery.
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

// Makes the enemy that ch4VeererMove steers: the behaviour word is that function's entry address,
// and the first word of the data block keeps the sideways acceleration for later. Returns 0 when
// no enemy could be made.
uint32_t ch4Veerer(uint32_t parameters) {
  CARRIED_ENTRY("ch4Veerer", 0x8C0AE388, parameters);
  const uint32_t P = parameters;
  const uint32_t D = enemyModel4Create(at(P), 4);
  if (D == 0)
    return carried::result(testing, 0u);
  put32(D + enemies::kModel4Behaviour, 0x8C0AE318);
  put3(D + 16, f32(P + 24), f32(P + 28), 0.0f);
  putf(u32(D + enemies::kModel4Data), f32(P + 32));
  return carried::result(testing, D);
}

uint32_t ch4VeererMove(uint32_t enemy) {
  CARRIED_ENTRY("ch4VeererMove", 0x8C0AE318, enemy);
  const uint32_t D = enemy;
  const float y = f32(D + 8);
  // Both tests must hold, so the byte at D alone does not end the flight.
  if (y < lit(0x8C0AE380) && u8(D) != 0)
    return carried::result(testing, 1u);
  // y is read before the move, so the call that crosses zero still flies straight. Then vx builds
  // up: from 0 with an acceleration of 0.5 it runs 0.5, 1.0, 1.5, and the roll speeds up with it.
  if (y < 0.0f) {
    const float vx = f32(D + 16) + f32(u32(D + enemies::kModel4Data));
    putf(D + 16, vx);
    puts32(D + 36, trunc(vx * lit(0x8C0AE384) + static_cast<float>(s32(D + 36))));
  }
  putf(D + 4, f32(D + 4) + f32(D + 16));
  putf(D + 8, f32(D + 8) + f32(D + 20));
  return carried::result(testing, 0u);
}

uint32_t ch4Reverser(uint32_t parameters) {
  CARRIED_ENTRY("ch4Reverser", 0x8C0AE504, parameters);
  const uint32_t P = parameters;
  const uint32_t D = enemyModel3Create(at(P), 20);
  if (D == 0)
    return carried::result(testing, 0u);
  put32(D + enemies::kModel3Behaviour, 0x8C0AE3DC);
  const uint32_t E = u32(D + enemies::kModel3Data);
  const float x0 = f32(D + 4), A = f32(P + 24);
  putf(E + 4, x0);
  putf(E + 8, A);
  // Matches the mover's formula at phase 0, where the cosine is 1, so there is no jump on the
  // first call.
  putf(D + 4, x0 + A);
  const float vy = f32(P + 28);
  put3(D + 16, 0.0f, vy, 0.0f);
  putf(E + 12, vy * -2.0f / lit(0x8C0AE594));
  put16(E, u8(P + 57));
  put16(E + 16, 0);
  put16(E + 18, 0);
  return carried::result(testing, D);
}

uint32_t ch4ReverserMove(uint32_t enemy, float f4, float f5) {
  CARRIED_ENTRY("ch4ReverserMove", 0x8C0AE3DC, enemy, f4, f5);
  const uint32_t D = enemy;
  const uint32_t E = u32(D + enemies::kModel3Data);
  switch (u8(D + 104)) {
  case 0: {
    const uint16_t before = u16(E);
    // A count of 3 is seen as 3, 2, 1, and the third call starts the swing. A count of 0 wraps to
    // 65535 first.
    put16(E, before - 1);
    if (before == 1)
      put8(D + 104, u8(D + 104) + 1);
    break;
  }
  case 1: {
    putf(D + 20, f32(D + 20) + f32(E + 12));
    // The half turn takes 0x8000 / 0x200 = 64 calls. The phase is stored as two 16-bit halves but
    // read as one signed word, so 0x8000 stays positive.
    const int32_t phase = add(s32(E + 16), 0x200);
    if (phase >= 0x8000) {
      put16(E + 16, 0x8000);
      put16(E + 18, 0);
      put8(D + 104, u8(D + 104) + 1);
    } else {
      put16(E + 16, static_cast<uint32_t>(phase));
      put16(E + 18, static_cast<uint32_t>(phase) >> 16);
    }
    break;
  }
  case 2:
    if (sceneryHit(at(D + 4))) {
      // Turned round before the explosion, which is handed this velocity.
      putf(D + 20, -f32(D + 20));
      enemyExplosion(194, at(D + 4), at(D + 16), 0x3FFF, lit(0x8C0AE4F4), f5);
      soundEffect(D + 4, 267);
      return carried::result(testing, 1u);
    }
    if (u8(D) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  const float kept = f32(D + 16) + f32(D + 4);
  putf(D + 16, kept);
  // x comes from the phase and is not summed up, so after the swing it rests at the start column
  // minus the amplitude.
  const float x = f32(E + 4) + f32(E + 8) * njCos(s32(E + 16));
  putf(D + 4, x);
  putf(D + 16, x - kept);
  putf(D + 8, f32(D + 8) + f32(D + 20));
  return carried::result(testing, 0u);
}

} // namespace game
