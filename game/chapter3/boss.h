// Chapter 3's boss half: the mid-boss with its pods and the waves beside it,
// the ring boss with its segments, shots, arms and walls, and the backdrop of
// the boss's stretch. Carried functions over guest memory (boss_globals.h).
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// The mid-boss (boss_midboss.cpp).
void ch3MidBossStart();
void ch3MidBossCreate();
void ch3MidBossUpdate(gptr<uint8_t> boss, float f4, float f5, float f6, float f7);
void ch3MidBossDraw(uint32_t boss, float f4, float f5, float f6, float f7);
void ch3MidBossDestroy(uint32_t boss);
void ch3MidBossNodeEmpty();
void ch3MidBossNodeTurn(uint32_t boss);
void ch3PillarsAt(uint8_t kind, float y);
void ch3GateAt(uint8_t kind, gptr<float> point, float left, float right);

// Its pods (boss_midboss_pods.cpp).
void ch3MidBossPodCreate(uint32_t boss, uint8_t index, int8_t polarity);
void ch3MidBossPodPlace(uint32_t pod);
void ch3MidBossPodUpdate(gptr<uint8_t> pod, float f4, float f5, float f6, float f7);
void ch3MidBossPodDraw(gptr<uint8_t> pod);

// The waves beside it (boss_midboss_waves.cpp).
void ch3MidBossWavesUpdate(gptr<uint8_t> waves);
void ch3MidBossWavesSway(uint32_t waves);
void ch3Crosser(gptr<uint8_t> parameters);

// The ring boss (boss_ring.cpp).
void ch3BossCreate();
void ch3BossUpdate(gptr<uint8_t> boss);
void ch3BossDraw(uint32_t boss);
void ch3BossSpinDown(uint32_t boss);

// Its segments and their shots (boss_segments.cpp, boss_shots.cpp).
void ch3BossSegmentCreate(uint32_t boss, uint8_t polarity, uint32_t angle);
void ch3BossSegmentUpdate(gptr<uint8_t> segment, float f4, float f5, float f6, float f7);
void ch3BossSegmentDraw(gptr<uint8_t> segment);
void ch3BossSegmentBurst(gptr<uint8_t> segment, float radius, float depth, float f6, float f7);
uint32_t ch3BossBullet(uint8_t kind, gptr<float> start, int32_t angle, float speed, float unused);
void ch3BossBulletUpdate(gptr<uint8_t> shot);
void ch3BossBulletDraw(gptr<uint8_t> shot);

// Its arms and their blocks, and its walls (boss_arms.cpp, boss_walls.cpp).
void ch3BossArmCreate(uint32_t boss, int32_t offset, uint8_t kind);
void ch3BossArmUpdate(gptr<uint8_t> arm);
void ch3BossArmDraw(gptr<uint8_t> arm);
uint32_t ch3BossArmBlock(uint32_t arm, float hold, float depth);
void ch3BossArmBlockUpdate(gptr<uint8_t> block, float f4, float f5, float f6, float f7);
void ch3BossArmBlockDraw(gptr<uint8_t> block, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                         float f7);
void ch3BossArmBlockPlace(uint32_t block);
void ch3BossWalls(uint32_t boss);
void ch3BossWallsUpdate(gptr<uint8_t> walls);

// The backdrop of the boss's stretch (boss_backgrounds.cpp).
void ch3Bg02Create();
void ch3Bg02Update(gptr<uint8_t> task);
void ch3Bg02Draw();
void ch3Bg02bUpdate(gptr<uint8_t> task);
void ch3Bg02bDraw(gptr<uint8_t> task);

} // namespace game

namespace game::chapter3 {
const void* bossRegistry();
} // namespace game::chapter3
CARRIED_LINK_REGISTRY(game::chapter3::bossRegistry);
