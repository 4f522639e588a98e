// What the bullet code's files share: float literals of the program image,
// an effect sprite's fade, whether a held task is ending and a point's store.
#pragma once

#include <cstdint>

#include "game/bullets/globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game::bullets {

using draw::lit;
// Whether a float's exponent bits are not all 0 (neither zero nor denormal).
inline bool exponent_set(uint32_t bits) { return (bits & 0x7F800000u) != 0; }
// An effect sprite's animation step; at each run's end its fade drops by 64,
// and the task ends once the fade is 64 or less. True when it ended.
inline bool sprite_fade_step(uint32_t E) {
  if (!animStep(gptr<Animation>(E + kEffectAnimation)))
    return false;
  const uint8_t fade = guest::read8(E + kEffectFade);
  if (fade <= 64) {
    taskEnd(E);
    return true;
  }
  guest::write8(E + kEffectFade, static_cast<uint8_t>(fade - 64));
  return false;
}

// A held task's data address: whether that task is ending. One that no list
// holds any more (removed earlier in this frame, its block freed) counts as
// ending, as one whose kill countdown runs.
inline bool task_ending(uint32_t data) { return core::taskLinked(data) < 0 || guest::read8(data - 23) != 0; }
inline void put3(uint32_t at, float x, float y, float z) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
  guest::write_float(at + 8, z);
}

} // namespace game::bullets
