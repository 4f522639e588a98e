// Chapter 5: its stage and boss, the final battle and the closing sequence.
// Every function is carried and has a row at its game address.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Scene start and stage commands.
uint32_t sceneChapter5Start(float f4, float f5, float f6, float f7);
int32_t ch5BankLoadObj00(uint32_t mode);
int32_t ch5BankLoadObj01(uint32_t mode);
int32_t ch5BankLoadObj02(uint32_t mode);
int32_t ch5BankLoadObj03(uint32_t mode);
int32_t ch5BankLoadBg00(uint32_t mode);
int32_t ch5BankLoadBg01(uint32_t mode);
int32_t ch5BankLoadBg02(uint32_t mode);
int32_t ch5Banks1();
void ch5BankFree2And8();
int32_t ch5Banks2();
void ch5BankFree3And9();
int32_t ch5Banks3();
void ch5LightFog();
void ch5LeftBand();
void ch5BossOverlay1();
int32_t ch5Music();
void ch5FogFade1();
void ch5LightFade1();
void ch5FogFade2();
void ch5LightFade2();
void ch5FogFade3();
int32_t ch5Sound3a();
void ch5Script1Start();

// Warp flashes and warpers.
void ch5WarpFlash(char polarity, uint32_t point, float scale);
void ch5WarpFlashUpdate(uint32_t flash);
void ch5WarpFlashDraw(uint32_t flash);
uint32_t ch5Warper(uint32_t block);
void ch5WarperInit(uint32_t enemy, uint32_t block);
uint32_t ch5WarperMove(uint32_t enemy);
uint32_t ch5Warpers(uint32_t block);
void ch5WarpersUpdate(uint32_t wave);

// Tunnel, boss room and columns.
uint32_t ch5Tunnel();
void ch5TunnelUpdate(uint32_t data);
void ch5TunnelDraw();
void ch5BossRoom();
void ch5BossRoomUpdate(uint32_t room);
void ch5BossRoomDraw(uint32_t room);
void ch5Column();
void ch5ColumnUpdate(uint32_t column);
void ch5ColumnDraw(uint32_t column);

// Crafts, craft rings and divers.
uint32_t ch5CraftDraw(uint32_t craft, float f0, float f1, float f2, float f3);
void ch5CraftUpdate(uint32_t craft, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3);
uint32_t ch5CraftCreate(uint32_t parameters, int32_t extra);
void ch5RingCraftPlace(uint32_t craft);
uint32_t ch5RingCraftMove(uint32_t craft, float f0, float f1);
uint32_t ch5RingCraft(uint32_t parameters, uint32_t angle);
void ch5CraftRingUpdate(uint32_t ring);
uint32_t ch5CraftRing(uint32_t parameters);
uint32_t ch5DiverMove(uint32_t craft);
uint32_t ch5Diver(uint32_t parameters);

// Gunships.
uint32_t ch5GunshipDraw(uint32_t gunship, float f0, float f1, float f2, float f3);
void ch5GunshipUpdate(uint32_t gunship, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3);
uint32_t ch5GunshipCreate(uint32_t parameters, int32_t extra);
uint32_t ch5GunshipMove(uint32_t gunship);
uint32_t ch5Gunship(uint32_t parameters);

// Cruisers and shards.
uint32_t ch5Cruiser(uint32_t parameters);
void ch5CruiserUpdate(uint32_t cruiser, float f0, float f1, float f2, float f3);
void ch5CruiserDraw(uint32_t cruiser, float f0, float f1, float f2, float f3);
void ch5CruiserDestroy(int32_t cruiser);
void ch5CruiserBurst(raw_word<unsigned int, float> unused, int32_t hit, uint32_t position, uint32_t vector,
                     uint32_t count, float size, float f1, float f2, float f3);
void ch5CruiserBreak(int32_t cruiser);
uint32_t ch5CruiserReturn(uint32_t parameters);
void ch5CruiserReturnUpdate(uint32_t work);
uint32_t ch5Shard(uint32_t parameters, raw_word<unsigned int, float> angle);
void ch5ShardPlace(int32_t enemy);
uint32_t ch5ShardMove(uint32_t enemy);

// Boss missiles and mines.
uint32_t ch5BossMissileCreate(raw_word<unsigned int, float> parent, uint8_t flags, uint32_t position,
                              raw_word<unsigned int, float> angle, float speed1, float speed2);
void ch5BossMissileUpdate(uint32_t missile, float f0, float f1);
void ch5BossMissileDraw(int32_t missile);
uint32_t ch5BossMineCreate(uint8_t kind, uint32_t position, uint16_t lifetime, raw_word<unsigned int, float> angle);
void ch5BossMineUpdate(uint32_t mine);
void ch5BossMineDraw(uint32_t mine);

// Boss arrival.
void ch5BossArrivalCreate();
void ch5BossArrivalUpdate(uint32_t arrival);
void ch5BossArrivalDraw(uint32_t arrival, float f4, float f5, float f6, float f7);
void ch5BossArrivalNode1(int32_t arrival);
void ch5BossArrivalNode20(int32_t arrival);
void ch5BossArrivalDestroy(int32_t arrival);

// Boss record, creation and nodes.
void ch5BossCreate(uint8_t handle);
void ch5BossDestroy(int32_t boss, float f4, float f5, float f6, float f7);
void ch5BossNodeParts(int32_t boss);
void ch5BossMatrixParts(int32_t boss);
void ch5BossNodePart2A(int32_t boss);
void ch5BossNodePart2B(int32_t boss);
void ch5BossNodeCore(int32_t boss);
void ch5BossNodeShape(int32_t boss);

// Boss state machine.
void ch5BossUpdate(uint32_t boss, float f1, float f2, float f3, float f4);
uint32_t ch5BossShapeStep(float step, uint8_t loop, int32_t shape, uint32_t frame);
void ch5BossOverlay2();
void ch5BossOverlay3();

// Boss attack phases.
void ch5BossPhase1(uint32_t boss, float f1, float f2, float f3, float f4);
void ch5BossPhase2(int32_t boss, float f1, float f2, float f3, float f4);
void ch5BossPhase3(uint32_t boss, float f1, float f2, float f3, float f4);
void ch5BossLaserFan(int32_t boss);
uint32_t ch5BossCoreGlow(uint32_t boss, char flag);

// Boss drones.
void ch5BossDroneCreate(raw_word<unsigned int, float> parent, raw_word<unsigned int, float> behaviour, uint8_t side,
                        uint8_t glow, float f4, float f5, float f6, float f7);
void ch5BossDroneUpdate(uint32_t drone, raw_word<unsigned int, float> w1, raw_word<unsigned int, float> w2,
                        raw_word<unsigned int, float> w3, float f4, float f5, float f6, float f7);
void ch5BossDroneDraw(int32_t drone, float f4, float f5, float f6, float f7);
void ch5BossDroneNode(int32_t drone);
void ch5BossDroneDestroy(int32_t drone);
uint32_t ch5BossDrone1(int32_t drone, float f4, float f5);
uint32_t ch5BossDrone2(int32_t drone, float f4, float f5);
uint32_t ch5BossDrone3(int32_t drone, float f4, float f5);

// Boss drawing and bursts.
void ch5BossDraw(int32_t boss, float f4, float f5, float f6, float f7);
// Call it with the matrix of node 20 current, as ch5BossDraw does. It overwrites all twelve laser
// points in the work area and clears the third float of each.
void ch5BossLaserPoints(int32_t boss);
// Draws with whatever matrix is current; ch5BossDraw loads that of node 21 first. The boss's shape
// motion number and shape frame choose the pose.
void ch5BossShapeDraw(int32_t boss);
// A non-zero use_height starts the burst at the boss's own second coordinate; zero puts a fixed
// literal there. The third coordinate is the literal in both cases. Of the floats, f4 alone has an
// effect, as the last argument of the shock ring.
void ch5BossBurst(int32_t boss, char use_height, float f1, float f2, float f3, float f4);

// Boss lasers and laser charges.
void ch5BossLaserChargeCreate(raw_word<unsigned int, float> boss, uint8_t point, uint8_t kind,
                              raw_word<unsigned int, float> heading);
void ch5BossLaserChargeUpdate(uint32_t charge);
void ch5BossLaserChargeDraw(uint32_t charge);
void ch5BossLaserCreate(uint8_t kind, uint32_t origin, raw_word<unsigned int, float> heading, float speed);
void ch5BossLaserUpdate(uint32_t laser);
void ch5BossLaserDraw(uint32_t laser);

// Final battle task.
void ch5FinalCreate(float f4, float f5, float f6, float f7);
void ch5FinalUpdate(uint32_t battle, float f4, float f5, float f6, float f7);
void ch5FinalDraw(int32_t battle, raw_word<unsigned int, float> w1, raw_word<unsigned int, float> w2,
                  raw_word<unsigned int, float> w3, float f4, float f5, float f6, float f7);
void ch5FinalCharge(int32_t battle);
int32_t ch5FinalVibrate(uint8_t player);
void ch5FinalOverlay1();
void ch5FinalOverlay2();
uint32_t ch5FinalChainBullet(uint8_t kind, uint32_t point, int32_t angle, uint32_t previous, float speed, float spare);
void ch5FinalFireValue(int32_t battle);

// Final orbs.
uint32_t ch5FinalOrb(uint8_t kind, uint32_t point, raw_word<unsigned int, float> angle, float speed, float top,
                     float acceleration);
void ch5FinalOrbUpdate(uint32_t orb);
void ch5FinalOrbDraw(uint32_t orb);

// Spiral bullets.
void ch5FinalSpirals(int32_t battle, float f4, float f5);
uint32_t ch5FinalSpiralBullet(uint8_t kind, uint32_t point, raw_word<unsigned int, float> angle,
                              raw_word<unsigned int, float> turn, float growth);
void ch5FinalSpiralBulletUpdate(uint32_t bullet);
void ch5FinalSpiralBulletDraw(uint32_t bullet);

// Final rings.
int32_t ch5FinalAim(uint32_t point);
uint32_t ch5FinalRingStart(int32_t battle);
uint32_t ch5FinalRingClose(int32_t battle, float size, float unused);
uint32_t ch5FinalRingEnd(int32_t battle, float size, float unused);
void ch5FinalMoveRings(int32_t battle);
void ch5FinalRingWaves(int32_t battle);

// Closing sequence.
void ch5End();
// Moves the closing through states 0 to 6. In the last one it removes its own task, so the block
// must not be used after that call.
void ch5EndUpdate(uint32_t work);
// Takes the slot first and the work block second, the reverse of ch5EndShipPoint. Both are
// integers, so swapped arguments would compile.
void ch5EndShipsSet(uint32_t slot, int32_t work);
// Refreshes the slot's transformed point, from which ch5EndRing and ch5EndShipBurst place their
// effects.
void ch5EndShipPoint(int32_t work, uint32_t slot);
// Queues the five closing pictures and the delayed stage unlock. It takes no work block, so it can
// run after the closing task is gone.
void ch5EndOverlay();
// The count is reduced before it is tested: 1 unlocks on the task's first update, while 0 wraps to
// 65535 and takes 65536 updates.
void stageUnlockAfter(uint16_t frames);
// Its work is a two-byte countdown and nothing more.
void stageUnlockAfterUpdate(uint32_t work);

// Closing ships and effects.
void ch5EndDraw(int32_t work, raw_word<unsigned int, float> w1, raw_word<unsigned int, float> w2,
                raw_word<unsigned int, float> w3, float f4, float f5, float f6, float f7);
// Besides drawing, it stores the two engine matrices that the charges and sparks are attached to,
// so those follow the ship through this call.
void ch5EndDrawOne(uint32_t slot, int32_t work, raw_word<unsigned int, float> w2, raw_word<unsigned int, float> w3,
                   float f4, float f5, float f6, float f7);
// Expects the engine's matrix to be current. The index, 0 or 1, picks the engine's own roll for
// the flare sprite.
void ch5EndGlow(uint32_t slot, uint32_t index, int32_t work);
// Work comes first here and slot second. Each call makes one particle request for each of the
// ship's two engines.
void ch5EndCharge(int32_t work, uint32_t slot);
// Fires from the point stored by the latest ch5EndShipPoint, so that must have run for the slot.
uint32_t ch5EndRing(int32_t work, uint32_t slot);
// Meant to be called on every pass of state 4: it compares the frame count for equality, and a
// skipped frame would lose the burst or the hiding of the ship.
void ch5EndShipBurst(int32_t work, uint32_t slot);

// Closing sparks and lasers.
void ch5EndSpark(uint32_t slot, raw_word<unsigned int, float> matrix);
// A spark lasts five updates: its life falls from 255 by 51 to 51 in four, and the fifth ends the
// task.
void ch5EndSparkUpdate(uint32_t spark);
// Reads the engine matrix through the stored address at each draw, so a spark moves with its ship.
void ch5EndSparkDraw(uint32_t spark);
// The start is the address of three floats, which are copied. The direction is a signed angle
// whose sign also decides the side of the first curve. A non-zero first sets bit 8 in the kind.
void ch5EndLaser(char first, uint8_t kind, uint32_t start, int32_t direction, float speed);
// Steers and moves the laser, then rebuilds the strip of vertices that ch5EndLaserDraw submits.
void ch5EndLaserUpdate(uint32_t laser);
// Draws nothing until the trail holds two points, the fewest that make a strip.
void ch5EndLaserDraw(int32_t laser);

// Screen picture fades.
void screenSpriteFade(float offset, uint32_t attribute, uint32_t picture, uint16_t hold, uint16_t delay);
void screenSpriteFadeUpdate(uint32_t fade);
void screenSpriteFadeDraw(uint32_t fade);

} // namespace game

namespace game::chapter5 {
const void* registry();
} // namespace game::chapter5
CARRIED_LINK_REGISTRY(game::chapter5::registry);
