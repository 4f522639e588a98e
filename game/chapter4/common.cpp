// The sprite bullets' flight.
#include "game/chapter4/common.h"
#include "game/bullets/globals.h"

namespace game::chapter4 {

// Adds the velocity to the position, and steps the frame on odd timer values: timer 0 keeps it,
// timer 1 advances it, frame 3 wraps to 0.
void bullet_fly(uint32_t bullet, float x, float y) {
  using bullets::kFrame, bullets::kFrameTimer, bullets::kVelocity;
  const uint32_t B = bullet;
  putf(B, x + f32(B + kVelocity));
  putf(B + 4, y + f32(B + kVelocity + 4));
  const uint8_t t = u8(B + kFrameTimer);
  put8(B + kFrameTimer, t + 1);
  if ((t & 1) != 0)
    put8(B + kFrame, (u8(B + kFrame) + 1) & 3);
}

} // namespace game::chapter4
