// Chapter 3's stage half: its carried functions.
//
//   stage_scene.cpp      the scene start and the stage program's set-up commands
//   stage_lanes.cpp      the lanes and the two backgrounds
//   stage_scenery.cpp    gates, walls and pillar groups
//   stage_small.cpp      sinkers, crossers, droppers, block enemies, U-turners,
//                        risers and swingers, and the scenery crash
//   stage_rings.cpp      rings, grids, double rings and the rings wave
//   stage_laser_frame.cpp laser frames and their four behaviours
//   stage_turrets.cpp    turrets and laser turrets
//   stage_columns.cpp    the columns wave
//   stage_block_rows.cpp block rows and their blocks
//   stage_gunship.cpp    the gunship
//   stage_waves.cpp      splitters and swerver pairs
//
// The mid-boss half calls eight of the creators (ch3Sinker, ch3DropperCreate,
// ch3Gate, ch3PillarsCreate, ch3Swinger, ch3BlockRow, ch3BlockRowPair,
// ch3Splitters) and installs ch3CrosserMove.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Scene start and stage commands.
uint32_t sceneChapter3Start(float f1, float f2, float f3, float f4);
int32_t ch3BankLoadBg00(uint32_t mode);
int32_t ch3BankLoadBg01(uint32_t mode);
int32_t ch3BankLoadBg02(uint32_t mode);
int32_t ch3BankLoadObj00(uint32_t mode);
int32_t ch3BankLoadObj01(uint32_t mode);
int32_t ch3BankLoadBoss(uint32_t mode);
int32_t ch3Banks1();
int32_t ch3Banks2();
int32_t ch3Banks3();
void ch3BankFree8();
void ch3BankFree9();
void ch3BankFree2And3();
void ch3LightFog1();
void ch3FogFade1();
void ch3FogFade2();
void ch3FogFade3();
void ch3LightFade1();
void ch3LightFade2();
int32_t ch3Music();
int32_t ch3MusicFadeOut();
int32_t ch3Sound3a();
void ch3LeftBand();
void ch3Script1Start();
void ch3Script2Start();

// Lanes and backgrounds.
void ch3LanesPart1();
void ch3LanesPart2();
void ch3LaneStart(uint8_t index, uint32_t table);
void ch3LaneUpdate(uint32_t lane, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3, float f4);
uint32_t ch3Bg00Create();
void ch3Bg00Update(uint32_t task);
void ch3Bg00Draw(uint32_t task);
uint32_t ch3Bg01Create();
void ch3Bg01Update(uint32_t task);
void ch3Bg01Draw(uint32_t task);

// Gates, walls and pillar groups.
void ch3GateCreate(uint32_t update, uint32_t block);
void ch3Gate(uint32_t block);
void ch3GateUntil(uint32_t block);
void ch3GateMove(uint32_t gate);
void ch3GateMoveUntil(uint32_t gate);
void ch3GateDraw(uint32_t gate);
void ch3Wall(uint32_t block);
void ch3WallUpdate(uint32_t wall);
void ch3PillarsCreate(uint32_t block);
void ch3PillarsUpdate(uint32_t pillars);
void ch3PillarsDraw(uint32_t pillars);

// Sinkers and crossers.
uint32_t ch3Sinker(uint32_t block);
uint32_t ch3SinkMove(uint32_t enemy);
uint32_t ch3CrosserMove(uint32_t enemy);

// Droppers.
uint32_t ch3DropperWait();
void ch3DropperWaitUpdate(uint32_t wait);
uint32_t ch3DropperStream(uint32_t owner);
void ch3DropperStreamUpdate(uint32_t stream);
uint32_t ch3DropperFast(uint32_t block);
uint32_t ch3DropperCreate(uint32_t block, uint16_t wait, float limit, float accel);
uint32_t ch3DropperMove(uint32_t enemy, float f1, float f2);

// Block enemies and the scenery crash.
uint32_t ch3SceneryCrash(uint32_t enemy, float f1, float f2);
void ch3BlockEnemies(uint32_t block);
void ch3BlockEnemyCreate(uint32_t block);
uint32_t ch3BlockEnemyMove(uint32_t enemy, float f1, float f2);

// Rings and grids.
void ch3Ring(uint32_t block);
void ch3RingPlace(uint32_t enemy);
uint32_t ch3RingMove(uint32_t enemy, float f1, float f2);
void ch3Grid(uint32_t block);
void ch3GridPlace(uint32_t enemy);
uint32_t ch3GridMove(uint32_t enemy, float f1, float f2);

// Laser frames.
void ch3LaserFrame(uint32_t block);
void ch3LaserFramePath(uint32_t frame, uint32_t table, uint8_t count);
void ch3LaserFrameEmitters(uint32_t frame);
void ch3LaserFrameWatch(uint32_t frame);
void ch3LaserFrameWatchUpdate(uint32_t watch);
void ch3LaserFrameUpdate(uint32_t frame, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3, float f4);
void ch3LaserFrameFollow(uint32_t frame);
void ch3LaserFrameSound(uint32_t frame, uint16_t delay);
void ch3LaserFrameSoundUpdate(uint32_t sound);
void ch3LaserFrameDraw(uint32_t frame);
uint32_t ch3LaserFrameKind0(uint32_t frame);
uint32_t ch3LaserFrameKind1(uint32_t frame);
uint32_t ch3LaserFrameKind2(uint32_t frame);
uint32_t ch3LaserFrameKind3(uint32_t frame);

// U-turners.
void ch3UTurn(uint32_t block);
uint32_t ch3UTurnMove(uint32_t enemy);
void ch3UTurnPlace(uint32_t enemy);

// Turrets and laser turrets.
void ch3Turret(uint32_t block);
void ch3TurretUpdate(uint32_t turret, float f1, float f2);
void ch3TurretDraw(uint32_t turret);
void ch3LaserTurret(uint32_t block);
void ch3LaserTurretUpdate(uint32_t turret);
void ch3LaserTurretDraw(uint32_t turret);

// Risers and swingers.
void ch3Riser(uint32_t block);
uint32_t ch3RiserMove(uint32_t enemy);
void ch3Swinger(uint32_t block);
uint32_t ch3SwingerMove(uint32_t enemy);

// Columns.
void ch3Columns();
void ch3ColumnsUpdate(uint32_t wave);
void ch3ColumnsDraw();
uint32_t ch3ColumnEnemy(uint32_t block, uint32_t wave);
uint32_t ch3ColumnEnemyMove(uint32_t enemy, float f1, float f2);

// Block rows.
void ch3BlockRow(gptr<raw_word<unsigned int, float>> block);
void ch3BlockRowPair(float offset, int record, char start_mode, unsigned char start_sound, unsigned char music_volume);
void ch3BlockRowUpdate(gptr<void> row);
void ch3BlockRowSlide(int row);
void ch3BlockRowSlideTwice(int row);
void ch3BlockRowSwing(int row);
void ch3RowBlock(float offset, int row);
void ch3RowBlockUpdate(gptr<int> block);
void ch3RowBlockDraw(int block, raw_word<unsigned int, float> w1, raw_word<unsigned int, float> w2,
                     raw_word<unsigned int, float> w3, float f1, float f2, float f3, float f4);

// Double rings and the rings wave.
void ch3DoubleRings(gptr<raw_word<unsigned int, float>> block);
uint32_t ch3RingsWave(unsigned char count, unsigned short time);
void ch3RingsWaveUpdate(gptr<char> wave);
uint32_t ch3DoubleRingMove(gptr<char> enemy);
void ch3DoubleRingDeath(int enemy);
void ch3DoubleRingPlace(int enemy);

// The gunship.
uint32_t ch3Gunship(uint32_t block);
uint32_t ch3GunshipCreate(uint32_t block, uint32_t extra);
uint32_t ch3GunshipMove(uint32_t record);
void ch3GunshipUpdate(uint32_t record, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3, float f4);
void ch3GunshipDraw(uint32_t record, float f1, float f2, float f3, float f4);

// Splitters and swerver pairs.
void ch3Splitters();
void ch3SplittersUpdate(uint32_t wave);
void ch3Splitter(uint32_t block, uint32_t owner);
uint32_t ch3SplitterMove(uint32_t enemy);
void ch3SplitterSplit(uint32_t enemy);
uint32_t ch3SwerverPairs();
void ch3SwerverPairsUpdate(uint32_t wave);
uint32_t ch3SwerverCreate(uint32_t block);
uint32_t ch3SwerverMove(uint32_t enemy, float f1, float f2);

} // namespace game

namespace game::chapter3 {
const void* stageRegistry();
} // namespace game::chapter3
CARRIED_LINK_REGISTRY(game::chapter3::stageRegistry);
