// Chapter 1's stage half: its carried functions.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Declares the functions of chapter 1's stage half: scene start, bank loading, scripts, and the
// creation, movement and drawing of its enemies and models. Objects are passed as guest addresses,
// some typed with gptr and some as plain 32-bit integers, so the signatures alone do not show a
// record's layout. The three structs are only named here, which is enough for gptr parameters;
// code that uses their members needs the full definitions. The last lines tie the header to the
// stage registry.
struct Enemy;
struct HitRecord;
struct NJS_POINT3;

// The scene start and the stage program's commands.
int32_t sceneChapter1Start(float f0, float f1, float f2, float f3);
void ch1LightFog1();
void ch1LightColor();
void ch1LightFog2();
void ch1LeftBand();
// Whichever loader fills bank 4 must have done so before ch1BgStart runs, because ch1OpeningCreate
// reads that bank's model table at once.
int32_t ch1BankLoadBg00(uint32_t mode);
int32_t ch1BankLoadBg01(uint32_t mode);
int32_t ch1BankLoadObj00(uint32_t mode);
int32_t ch1BankLoadObj01(uint32_t mode);
int32_t ch1BankLoadBg02(uint32_t mode);
int32_t ch1BankLoadBg02b(uint32_t mode);
int32_t ch1BankLoadBg03(uint32_t mode);
int32_t ch1BankLoadBoss(uint32_t mode);
int32_t ch1Banks1();
int32_t ch1Banks2();
int32_t ch1Banks3();
int32_t ch1Banks4();
int32_t ch1Banks5();
// Background draws name their models by bank number in each frame, so a bank must not be freed
// while a task that draws from it is still running.
void ch1BankFree4();
void ch1BankFree3();
void ch1BankFree5();
void ch1BankFree2And6();
int32_t ch1Sound3a();
void ch1Script1Start();
void ch1Script2Start();
void ch1Script3Start();
void ch1Script4Start();
void ch1Script5Start();

// Enemy 01 and its wave.
uint32_t ch1Enemy01Move(gptr<Enemy> enemy, gptr<char> data, float f0, float f1);
uint32_t ch1Enemy01TreeBehaviour(gptr<Enemy> enemy, float f0, float f1);
uint32_t ch1Enemy01Behaviour(gptr<Enemy> enemy, float f0, float f1);
// The block consists of 32-bit words that can be read as an integer or as a float. The type does
// not say which applies, so reader and writer must agree word by word.
uint32_t ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>> parameters, gptr<unsigned char> unused1,
                         gptr<unsigned char> unused2);
void ch1Enemy01WaveUpdate(gptr<char> task);
void ch1Enemy01Wave(gptr<float> point);

// Sway enemies and the sway wave.
uint32_t ch1SwayCreate(gptr<raw_word<uint32_t, float>> parameters);
// The enemy comes here as a plain word but goes to ch1SwayMove as a gptr. The scenery code shows
// both conversions: gptr<T>(word) one way and .addr the other.
void ch1SwayInit(uint32_t enemy, uint32_t parameters);
uint32_t ch1SwayMove(gptr<char> enemy);
uint32_t ch1SwayWave();
void ch1SwayWaveUpdate(gptr<char> task);
uint32_t ch1Sway2Create(gptr<raw_word<uint32_t, float>> parameters);
void ch1Sway2Init(uint32_t enemy, uint32_t parameters);
uint32_t ch1Sway2Move(gptr<char> enemy);

// Line enemies, streams and waves.
uint32_t ch1LineCreate(gptr<raw_word<uint32_t, float>> parameters);
void ch1LineInit(uint32_t enemy, uint32_t parameters);
uint32_t ch1LineMove(gptr<char> enemy);
// The last two are signed bytes: 0xFF arrives as -1, and values above 127 do not fit.
void ch1LineStream(float height, float step, int8_t side, int8_t pattern);
void ch1LineStreamUpdate(gptr<char> task);
uint32_t ch1LineWaves();
void ch1LineWavesUpdate(gptr<char> task);

// Enemy 02 and its movements.
uint32_t ch1Enemy02Spawn(gptr<raw_word<uint32_t, float>> parameters);
uint32_t ch1Enemy02Create(gptr<raw_word<uint32_t, float>> parameters, int32_t extra);
// The address and w0 to w2 make four integer arguments, as many as the SH-4 passes in registers.
// Floats travel in registers of their own, which is why they can stand together at the end.
void ch1Enemy02Update(gptr<void> enemy, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3);
void ch1Enemy02Draw(gptr<char> enemy, float f0, float f1, float f2, float f3);
// As int32_t a guest address such as 0x8C0DA50C is negative. Compare it with 0 by equality only,
// and go through uint32_t before widening it to 64 bits.
void ch1Enemy02Init0(int32_t enemy);
uint32_t ch1Enemy02Move0(gptr<Enemy> enemy, float f0, float f1);
void ch1Enemy02Init1(int32_t enemy);
uint32_t ch1Enemy02Move1(gptr<Enemy> enemy, float f0, float f1);
void ch1Enemy02Init2(int32_t enemy);
uint32_t ch1Enemy02Move2(gptr<Enemy> enemy);

// Passing and rising models.
uint32_t ch1ModelPassCreate(gptr<raw_word<uint32_t, float>> parameters);
void ch1ModelPassUpdate(gptr<char> model);
void ch1ModelPassDraw(int32_t model, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3);
uint32_t ch1ModelRiseCreate(gptr<raw_word<uint32_t, float>> parameters);
uint32_t ch1ModelRiseUpdate(gptr<char> model);
void ch1ModelRiseDraw(int32_t model, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3);

// The tree model and the glow pairs.
uint32_t ch1TreeModelCreate(gptr<raw_word<uint32_t, float>> parameters);
void ch1TreeModelUpdate(gptr<char> record);
int32_t ch1TreeModelDraw(gptr<char> record, float f0, float f1, float f2, float f3);
void ch1TreeModelDestroy(int32_t record);
uint32_t ch1TreeModelNodeDraw(int32_t record);
void ch1GlowPairDraw(uint32_t kind);

// Enemy 03 and its attacks.
void ch1Enemy03Pair();
void ch1Enemy03PairWatch(gptr<char> watch);
uint32_t ch1Enemy03Create(gptr<raw_word<uint32_t, float>> parameters);
void ch1Enemy03Update(gptr<void> record, gptr<NJS_POINT3> w0, int32_t w1, int32_t w2, float f0, float f1, float f2,
                      float f3);
void ch1Enemy03Draw(gptr<char> record, float f0, float f1, float f2, float f3);
void ch1Enemy03Destroy(int32_t record);
uint32_t ch1Enemy03Node0(int32_t record);
uint32_t ch1Enemy03Node1(int32_t record);
void ch1Enemy03Init0(int32_t record);
void ch1Enemy03Move0(gptr<int> record, float f0, float f1);
void ch1Enemy03Init1(int32_t record);
void ch1Enemy03Move1(gptr<char> record);

// The ring and its enemies.
uint32_t ch1RingCreate(gptr<raw_word<uint32_t, float>> block);
void ch1RingUpdate(gptr<uint8_t> ring);
// polarity is unsigned and index signed, so the same byte 0xFF means 255 in the one and -1 in the
// other.
void ch1RingEnemyCreate(raw_word<uint32_t, float> ring, raw_word<uint32_t, float> angle, uint8_t polarity,
                        int8_t index);
void ch1RingEnemyPlace(int32_t enemy);
uint32_t ch1RingEnemyBehaviour(int32_t enemy);

// Orbiters and circlers.
void ch1OrbitPlace(int32_t enemy);
uint32_t ch1OrbiterBehaviour(gptr<char> enemy, float f0, float f1);
void ch1OrbiterCreate(uint8_t polarity, raw_word<uint32_t, float> centre, raw_word<uint32_t, float> angle);
uint32_t ch1CirclerCreate(gptr<raw_word<uint32_t, float>> parameters);
uint32_t ch1CirclerBehaviour(gptr<char> enemy, float f0, float f1);

// Enemy 04 and its turrets.
uint32_t ch1Enemy04Pair(float f0, float f1);
void ch1Enemy04PairUpdate(gptr<void> pair);
// Whether plain char is signed depends on the compiler and target, while ch1Enemy04Later takes its
// side as unsigned char. Values from 0 to 127 read the same in both.
uint32_t ch1Enemy04Create(raw_word<uint32_t, float> pair, char side, char variant, float f0, float f1);
void ch1Enemy04Later(raw_word<uint32_t, float> pair, unsigned char side, float distance);
void ch1Enemy04LaterUpdate(gptr<int> delay, float f0, float f1);
void ch1Enemy04Update(gptr<char> enemy, float f0, float f1, float f2, float f3);
void ch1Enemy04Draw(gptr<char> enemy, float f0, float f1, float f2, float f3);
void ch1Enemy04Destroy(int32_t enemy);
// The first parameter is a guest address, so a caller must supply guest memory and not a host
// array. ch1FlareDraw shows the usual way: a StackFrame with room for three floats.
void ch1Enemy04RoutePlace(gptr<float> out, float position, float unused);
void ch1Enemy04FollowPath(int32_t enemy);
void ch1Enemy04Node0(int32_t enemy);
void ch1Enemy04Node1(int32_t enemy);
// Arguments are matched by position, so the second parameter has to keep its place; without it the
// row, angle and fire words would each move up by one.
void ch1Enemy04TurretCreate(int32_t enemy, raw_word<uint32_t, float> unused, gptr<raw_word<uint32_t, float>> row,
                            raw_word<uint32_t, float> angle, raw_word<uint32_t, float> fire);
void ch1Enemy04TurretUpdate(gptr<void> turret, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                            raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3);
void ch1Enemy04TurretDraw(gptr<HitRecord> turret);
void ch1Enemy04TurretFire0(gptr<int> turret, float f0, float f1);
void ch1Enemy04TurretFire1(gptr<int> turret, float f0, float f1);

} // namespace game

namespace game::chapter1 {
// Gives the registrar's address as an untyped pointer, so this header needs no bridge types.
const void* stageRegistry();
} // namespace game::chapter1
// Stands outside the namespaces and so needs the full name. A reference to the function keeps the
// registry's object file in a static link, and with it the registrar's constructor.
CARRIED_LINK_REGISTRY(game::chapter1::stageRegistry);
