// Chapter 4's sky: a turn task that keeps the sky's angle and stores the view
// turned by it in the first draw pass, and a sky task that draws the twelve
// background models under that matrix in a later pass.
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

void ch4SkyTurnJump() {
  CARRIED_ENTRY("ch4SkyTurnJump", 0x8C0B7438);
  ch4SkyTurn();
}

void ch4SkyTurn() {
  CARRIED_ENTRY("ch4SkyTurn", 0x8C0B7400);
  const uint32_t T = taskCreate(0x8C0B73F0, 0x8C0B73AC, 68, 0);
  if (T == 0)
    return;
  puts32(T + 64, 0);
  ch4Sky(T);
}

void ch4Sky(uint32_t turn) {
  CARRIED_ENTRY("ch4Sky", 0x8C0B7374, turn);
  const uint32_t S = taskCreate(0x8C0B7354, 0x8C0B7318, 4, 5);
  if (S == 0)
    return;
  put8(S - core::kTaskHeader + core::kTaskLevel, 129);
  put32(S, turn);
  hold(S, turn);
}

void ch4SkyTurnUpdate(uint32_t turn) {
  CARRIED_ENTRY("ch4SkyTurnUpdate", 0x8C0B73F0, turn);
  puts32(turn + 64, sub(s32(turn + 64), 8));
}

void ch4SkyTurnDraw(uint32_t turn) {
  CARRIED_ENTRY("ch4SkyTurnDraw", 0x8C0B73AC, turn);
  njPushMatrixEx();
  njRotateY(kCurrent, static_cast<int32_t>(u32(turn + 64) + u32(kCh4SkyTurnOffset)));
  njGetMatrix(gptr<float>(turn));
  njPopMatrixEx();
}

void ch4SkyUpdate(uint32_t sky) {
  CARRIED_ENTRY("ch4SkyUpdate", 0x8C0B7354, sky);
  if (!held_alive(sky))
    taskEnd(sky);
}

void ch4SkyDraw(uint32_t sky) {
  CARRIED_ENTRY("ch4SkyDraw", 0x8C0B7318, sky);
  njPushMatrixEx();
  njSetMatrix(kCurrent, gptr<float>(u32(sky)));
  modelListDraw(gptr<uint32_t>(0x8C0EA174), 12);
  njPopMatrixEx();
}

} // namespace game
