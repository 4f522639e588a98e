// The ships push apart: a data-less list-5 task gives both ships a push
// velocity away from each other while they are too close.
#include <cstdio>

#include "game/player/callees.h"
#include "game/player/common.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace player;

void shipsPushStart() {
  CARRIED_ENTRY("shipsPushStart", 0x8C076BB0);
  const uint32_t T = taskCreate(entry::kShipsPushApart, 0, 0, 5);
  if (T == 0) {
    std::fprintf(stderr, "game: no task memory for the ships' push; they may overlap in this stage\n");
    return;
  }
  survive(T);
}

void playerPushSet(unsigned char p, float x, float y) {
  CARRIED_ENTRY("playerPushSet", 0x8C077070, p, x, y);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  guest::write_float(P + kPushX, x);
  guest::write_float(P + kPushY, y);
}

void shipsPushApart() {
  CARRIED_ENTRY("shipsPushApart", 0x8C076AAC);
  const uint32_t P0 = record(0), P1 = record(1);
  if (P0 == 0 || P1 == 0 || guest::read8(P0 + kMode) == 4 || guest::read8(P1 + kMode) == 4)
    return;
  const float x0 = x_of(P0 + kPosition), y0 = y_of(P0 + kPosition);
  const float x1 = x_of(P1 + kPosition), y1 = y_of(P1 + kPosition);
  const float dx = x0 - x1, dy = y0 - y1;
  const float d2 = dx * dx + dy * dy;
  const float r2 = lit(0x8C076B94);
  if (!(d2 < r2))
    return;
  const float s = njSqrt(r2 - d2) * lit(0x8C076B9C);
  carried::StackFrame frame(16);
  const uint32_t v = frame.top() - 12;
  const int32_t a0 = cpu::ftrc(lit(0x8C076BA4) * mathAtan2(-(x0 - x1), y0 - y1));
  callee::vectorFromAngle(s, a0, v);
  playerPushSet(0, x_of(v), y_of(v));
  const int32_t a1 = cpu::ftrc(lit(0x8C076BA4) * mathAtan2(-(x1 - x0), y1 - y0));
  callee::vectorFromAngle(s, a1, v);
  playerPushSet(1, x_of(v), y_of(v));
}

} // namespace game
