/* ch2ShipsCameraAngle: the tilt curve between the pool's two angles,
   truncated toward zero. */
#include "game/draw/tests/sh4/fpu.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY_FLOATS(c_ch2_ships_camera_angle);
/* The body past the function's two angles at 0x8C0A01C4 and 0x8C0A01C8. */
SH4_ENTRY_ROOM(0x20);

#define F(a) (*(volatile float*)(a))

__attribute__((optimize("O0"))) int c_ch2_ships_camera_angle(float t) {
  return (int)((1.0f - t) * F(0x8C0A01C4) + t * F(0x8C0A01C8));
}
