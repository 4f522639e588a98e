// Chapter 1's boss: its task and record (the body with its two parts, their
// three hit records and the node tree of the body's model), the motion of
// every frame, and the node callbacks that keep the parts' matrices while the
// body is drawn.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game::chapter1::boss {

uint32_t frame_counter() { return guest::read32(core::kPlayFrameCount); }
uint8_t difficulty() { return guest::read8(core::kDifficulty); }
float plane_depth() { return player::planeDepth(); }
float camera_position(uint32_t i) {
  const uint32_t c = player::camera();
  return c == 0 ? 0.0f : guest::read_float(c + player::kCameraPosition + 4 * i);
}

bool held_alive(uint32_t data, uint32_t serial) {
  return serial != 0 && core::taskSerial(data) == serial &&
         guest::read8(data - core::kTaskHeader + core::kTaskCountdown) == 0;
}

namespace {

// The boss last created, for the helpers that hold its command bytes.
uint32_t g_boss = 0, g_boss_serial = 0;

// The nodes whose callbacks the boss fills, by the order the tree fills them.
struct NodeHook {
  uint32_t node, callback;
};
constexpr NodeHook kHooks[] = {
    {1, kCh1BossNodeHit}, {5, kCh1BossNodeHideB}, {6, kCh1BossNodeB}, {10, kCh1BossNodeHideA}, {11, kCh1BossNodeA},
};

void or_flags(uint32_t record, uint16_t bits) {
  const uint32_t a = record + enemies::kHitFlags;
  guest::write16(a, static_cast<uint16_t>(guest::read16(a) | bits));
}

// Keeps the current matrix in `to`; then, scaled and moved to the part's tip,
// in `tip`.
void keep_tip(uint32_t to, uint32_t tip, float scale, float x, float z) {
  const gptr<float> current(0);
  njGetMatrix(gptr<float>(to));
  njPushMatrixEx();
  njScale(current, scale, scale, scale);
  njTranslate(current, x, 0.0f, z);
  njGetMatrix(gptr<float>(tip));
  njPopMatrixEx();
}

} // namespace

bool boss_alive(uint32_t boss) { return boss != 0 && boss == g_boss && held_alive(boss, g_boss_serial); }

// The frame's motion bookkeeping, shared by the state machine's tail.
void motion_step(uint32_t b) {
  const uint8_t slot = u8(b + kBossSoundSlot);
  if (slot != 255)
    effectSetPosition(slot, b + kBossPosition);
  if (u8(b + kBossPartBAttached) == 0 && u8(b + kBossPartBShown) != 0) {
    // A detached part B drifts by a fixed offset in its own frame.
    const gptr<float> current(0);
    njPushMatrixEx();
    njSetMatrix(current, gptr<float>(b + kBossPartBMatrix));
    njTranslate(current, 0.0f, lit(0x8C091240), lit(0x8C09123C));
    njGetMatrix(gptr<float>(b + kBossPartBMatrix));
    njPopMatrixEx();
  }
  u8(b + kBossMotionDone, modelMotionStep(f32(b + kBossMotionStep), u8(b + kBossMotionFlags), 0x30000,
                                          u8(b + kBossMotion), gptr<float>(b + kBossMotionFrame)));
  modelMotionStep(f32(b + kBossPartMotionStep), 0, 0x30003, 0, gptr<float>(b + kBossPartMotionFrame));
}

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

void ch1BossCreate() {
  CARRIED_ENTRY("ch1BossCreate", kCh1BossCreate);
  const uint32_t b = taskCreate(kCh1BossUpdate, kCh1BossDraw, static_cast<int32_t>(kBossSize), 3);
  if (b == 0)
    return;
  g_boss = b;
  g_boss_serial = core::taskSerial(b);
  set_destructor(b, kCh1BossDestroy);
  const uint32_t tree = modelNodeTreeCreate(0x30000).addr;
  u32(b + kBossNodeTree, tree);
  // A tree the heap could not give, or one of fewer nodes than the body's
  // model has, gets only the callbacks of the records it holds.
  const uint32_t nodes = tree != 0 ? guest::read8(draw::kModelNodeCount) : 0;
  for (const NodeHook& h : kHooks)
    if (h.node < nodes)
      u32(tree + draw::kNodeSize * h.node + draw::kNodeCallback, h.callback);
  u8(b + kBossSoundSlot, 255);
  u8(b + kBossSoundSlot2, 255);
  u8(b + kBossState, 0);
  u8(b + kBossBodyHitOff, 0);
  put3(b + kBossPosition, 0.0f, 0.0f, 0.0f);
  u32(b + kBossPosition + 4, lit32(0x8C0914BC));
  u32(b + kBossRotation, 0x3280);
  u32(b + kBossRotation + 4, 0x8000);
  u32(b + kBossRotation + 8, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    u32(b + kBossWords48 + i, 0);
  u8(b + kBossMotionFlags, 1);
  f32(b + kBossMotionFrame, 0.0f);
  f32(b + kBossMotionStep, 1.0f);
  u8(b + kBossMotion, 0);
  u8(b + kBossMotionDone, 0);
  u8(b + kBossPartAHidden, 1);
  u8(b + kBossPartBShown, 1);
  f32(b + kBossPartMotionFrame, 0.0f);
  f32(b + kBossPartMotionStep, 0.0f);
  u8(b + kBossPointBGlow, 0);
  u32(b + kBossPointBGlowSize, lit32(0x8C0914C0));
  u8(b + kBossPartBAttached, 1);
  u8(b + kBossChargeGlow, 0);
  u32(b + kBossChargeSize, 0);
  u32(b + kBossFireFlash, 0);
  const uint16_t hp = guest::read8(stage::kTwoPlayerFlag) != 0 ? 1800 : 1200;
  const uint32_t body = b + kBossBodyHit;
  hitInitRegistered(gptr<void>(b), gptr<HitRecord>(body), 53, hp, 1, gptr<HitEntry>(0x8C0DA32C),
                    gptr<HitEntry>(0x8C0DA394));
  or_flags(body, 0x82);
  hitInitRegistered(gptr<void>(b), gptr<HitRecord>(b + kBossPartAHit), 53, 250, 1, gptr<HitEntry>(0x8C0DA40C),
                    gptr<HitEntry>(0x8C0DA484));
  or_flags(body, 0x82);
  u8(b + kBossPartAState, 0);
  hitInitRegistered(gptr<void>(b), gptr<HitRecord>(b + kBossPartBHit), 54, 400, 1, gptr<HitEntry>(0x8C0DA4AC),
                    gptr<HitEntry>(0x8C0DA4B4));
  or_flags(body, 0x82);
  u8(b + kBossPartBHitOn, 0);
}

void ch1BossDestroy(uint32_t boss) {
  CARRIED_ENTRY("ch1BossDestroy", kCh1BossDestroy, boss);
  const uint32_t tree = u32(boss + kBossNodeTree);
  if (tree != 0)
    syFree_8c068b5c(gptr<void>(tree));
}

void ch1BossMotion(uint32_t boss) {
  CARRIED_ENTRY("ch1BossMotion", chapter1::kCh1BossMotion, boss);
  motion_step(boss);
}

void ch1BossNodeHit(uint32_t boss) {
  CARRIED_ENTRY("ch1BossNodeHit", kCh1BossNodeHit, boss);
  if (u8(boss + kBossBodyHitOff) == 0)
    hitFile(3, gptr<HitRecord>(boss + kBossBodyHit));
}

void ch1BossNodeHideB(uint32_t boss) {
  CARRIED_ENTRY("ch1BossNodeHideB", kCh1BossNodeHideB, boss);
  if (u8(boss + kBossPartBShown) != 0 && u8(boss + kBossPartBAttached) != 0)
    njScale(gptr<float>(0), 0.0f, 0.0f, 0.0f);
}

void ch1BossNodeB(uint32_t boss) {
  CARRIED_ENTRY("ch1BossNodeB", kCh1BossNodeB, boss);
  if (u8(boss + kBossPartBAttached) != 0)
    keep_tip(boss + kBossPartBMatrix, boss + kBossPartBTipMatrix, lit(0x8C08EB14), 0.0f, lit(0x8C08EB1C));
}

void ch1BossNodeHideA(uint32_t boss) {
  CARRIED_ENTRY("ch1BossNodeHideA", kCh1BossNodeHideA, boss);
  if (u8(boss + kBossPartAHidden) != 0)
    njScale(gptr<float>(0), 0.0f, 0.0f, 0.0f);
}

void ch1BossNodeA(uint32_t boss) {
  CARRIED_ENTRY("ch1BossNodeA", kCh1BossNodeA, boss);
  keep_tip(boss + kBossNodeAMatrix, boss + kBossNodeATipMatrix, lit(0x8C08EA9C), 1.0f, lit(0x8C08EAA4));
}

} // namespace game
