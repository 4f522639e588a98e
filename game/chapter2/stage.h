// Chapter 2's stage half: its carried functions. The scene entry has the
// program's own address; every other function is reached through what the
// carried code stores (stage-program and spawn-script words, task callbacks,
// behaviour and node words) and takes a placeholder of the block below.
#pragma once

#include <cstdint>

#include "game/placeholders.h"
#include "sdk/kit/carried.h"

namespace game {

// The scene entry and the stage program's commands.
uint32_t sceneChapter2Start(float f0, float f1, float f2, float f3);
// The six loaders from here to ch2BankLoadBoss share one signature and take placeholders 0 to 5 in
// this order. The mode is a plain 32-bit word, and the result is signed, unlike the uint32_t
// results elsewhere in this header.
int32_t ch2BankLoadObj00(uint32_t mode);
int32_t ch2BankLoadObj01(uint32_t mode);
int32_t ch2BankLoadBg00(uint32_t mode);
int32_t ch2BankLoadBg00b(uint32_t mode);
int32_t ch2BankLoadBg01(uint32_t mode);
int32_t ch2BankLoadBoss(uint32_t mode);
// From here to ch2Script4Start the functions take no argument and return nothing, so whatever they
// act on must be fixed in their bodies or read from shared state. They hold placeholders 6 to 26
// in order of declaration.
void ch2Banks1();
void ch2Banks2();
void ch2Banks3();
void ch2Banks4();
void ch2BankFree4();
void ch2BankFree5();
void ch2BankFree2And3();
void ch2LightFog1();
void ch2LightFog2();
void ch2FogFade1();
void ch2FogFade2();
void ch2FogFade3();
void ch2LightFade();
void ch2Music();
void ch2MusicFadeOut();
void ch2Sound3a();
void ch2LeftBand();
void ch2Script1Start();
void ch2Script2Start();
void ch2Script3Start();
void ch2Script4Start();

// Scenery polygons and guns riding on their owners.
void ch2SceneryPolygon(uint32_t owner, uint32_t outline, uint8_t rotates);
// Objects are passed as plain uint32_t words here and below, so the compiler cannot tell a polygon
// from a gun or an enemy. Passing the wrong one compiles without complaint.
void ch2SceneryPolygonUpdate(uint32_t polygon);
// The polarity is signed here but unsigned in ch2Flyers: a byte of 0xFF arrives as -1 in one and
// 255 in the other. The fire mask keeps 16 bits, so 0x10001 would arrive as 1. Nothing is
// returned, so the caller gets no handle to the gun.
void ch2GunCreate(uint32_t owner, uint32_t slot, int8_t polarity, uint16_t fire_mask);
void ch2GunPlace(uint32_t gun);
void ch2GunUpdate(uint32_t gun);
void ch2GunDraw(uint32_t gun);

// Hunters, loopers, swervers and slow movers.
void ch2SpeedSet(uint32_t enemy, float speed, float unused);
// Takes the wave as a second word, unlike the looper, swerve and slow creators, which take only
// the parameters, so it cannot stand in where one of those is called.
uint32_t ch2Hunter1Create(uint32_t params, uint32_t wave, float f0, float f1);
// Functions named Move return a word throughout this header, while those named Update or Draw
// return nothing. A new behaviour should keep to the shape of its kind, because it is called
// through a stored word and not through these prototypes.
uint32_t ch2Hunter1Move(uint32_t enemy, float f0, float f1);
// Has the empty signature of the stage commands above, while the ring waves below take a parameter
// word and return one.
void ch2Hunter1Wave();
void ch2Hunter1WaveUpdate(uint32_t wave, float f0, float f1);
uint32_t ch2LooperCreate(uint32_t params, float f0, float f1);
uint32_t ch2SwerveCreate(uint32_t params, float f0, float f1);
uint32_t ch2SlowCreate(uint32_t params);
uint32_t ch2LooperMove(uint32_t enemy, float f0, float f1);
uint32_t ch2SwerveMove(uint32_t enemy);
uint32_t ch2SlowMove(uint32_t enemy);

// Rings and ring waves.
void ch2RingPlace(float amplitude, uint32_t enemy);
uint32_t ch2RingACreate(uint32_t params);
uint32_t ch2RingBCreate(uint32_t params);
uint32_t ch2RingAMove(uint32_t enemy, float f0, float f1);
uint32_t ch2RingBMove(uint32_t enemy);
void ch2RingBDraw(uint32_t enemy, float f0, float f1, float f2, float f3);
uint32_t ch2RingAWave(uint32_t params);
uint32_t ch2RingAWaves(uint32_t params);
void ch2RingAWavesUpdate(uint32_t waves);

// Laser ships, their orbiters and escorts, and thin lasers.
uint32_t ch2LaserShipCreate(uint32_t params, uint32_t extra_bytes);
// Needs only the parameter word, where ch2LaserShipCreate also asks for a count of extra bytes.
// The thin lasers and the blocks show the same split between a two-word creator and one-word
// functions.
uint32_t ch2LaserShipSpawn(uint32_t params);
uint32_t ch2LaserShipAimed(uint32_t params, uint16_t value);
// The kind comes before the ship. Both are integers, so swapped arguments still compile, but the
// ship's address would be cut to its low byte: 0x8C123456 would become 0x56.
uint32_t ch2LaserShipOrbiter(uint8_t kind, uint32_t ship, uint32_t angle, uint16_t delay);
void ch2LaserShipOrbitPlace(uint32_t orbiter);
void ch2LaserShipUpdate(uint32_t ship);
void ch2LaserShipDraw(uint32_t ship);
void ch2LaserShipDestroy(uint32_t ship);
// Both arguments are uint32_t, so the compiler does not notice if they are exchanged.
void ch2LaserShipNode(uint32_t ship, uint32_t drawer);
void ch2LaserShipGlow(uint8_t kind);
uint32_t ch2LaserShipFireMove(uint32_t ship);
uint32_t ch2LaserShipAimMove(uint32_t ship);
uint32_t ch2LaserShipOrbiterMove(uint32_t orbiter);
// The first three arguments are narrow integers and convert silently: a count of 0x10002 would
// arrive as 2, and a side or polarity of 256 as 0.
void ch2Flyers(uint16_t count, uint8_t polarity, uint8_t side, float y);
void ch2FlyersUpdate(uint32_t flyers, float f0, float f1);
uint32_t ch2ThinLaserCreate(uint32_t params, uint32_t extra_bytes);
uint32_t ch2ThinLaserSpawn(uint32_t params);
void ch2ThinLaserMuzzle(uint32_t laser);
void ch2ThinLaserUpdate(uint32_t laser, float f0, float f1, float f2, float f3);
void ch2ThinLaserDraw(uint32_t laser);
void ch2ThinLaserDestroy(uint32_t laser);
uint32_t ch2ThinLaserMove(uint32_t laser);

// Backgrounds.
void ch2Bg00CreateJump();
// The three CreateJump functions share the signature of the plain Create functions but have
// placeholders of their own, 74 to 76 against 77, 80 and 83. A stored word therefore has to name
// the intended one.
void ch2Bg00bCreateJump();
void ch2Bg01CreateJump();
void ch2Bg00Create();
void ch2Bg00Update(uint32_t bg);
void ch2Bg00Draw(uint32_t bg);
void ch2Bg00bCreate();
void ch2Bg00bUpdate(uint32_t bg);
void ch2Bg00bDraw(uint32_t bg);
void ch2Bg01Create();
void ch2Bg01Update(uint32_t bg);
void ch2Bg01Draw(uint32_t bg);

// Walls, sway ships and the aimed-ship formation.
uint32_t ch2Wall(uint32_t params);
void ch2WallUpdate(uint32_t wall);
void ch2WallDraw(uint32_t wall);
uint32_t ch2SwayCreate(uint32_t params);
// The enemy comes first and the parameters second, the reverse of ch2EmergerA and ch2EmergerB,
// which take the parameters first. The types are the same, so a mix-up compiles.
void ch2SwayInit(uint32_t enemy, uint32_t params);
uint32_t ch2SwayMove(uint32_t enemy);
// Takes and returns nothing, so the formation that ch2AimedShipsUpdate works on is not handed back
// to the caller.
void ch2AimedShips();
void ch2AimedShipsUpdate(uint32_t formation);

// Small and big blocks, big blocks A and B and their emergers.
uint32_t ch2SmallBlockCreate(uint32_t params, uint32_t extra_bytes);
uint32_t ch2BigBlockCreate(uint32_t params, uint32_t extra_bytes);
uint32_t ch2SmallBlock(uint32_t params);
void ch2SmallBlockSinkInit(uint32_t block);
uint32_t ch2SmallBlockSinkMove(uint32_t block);
// The block updates take four float arguments beside the block, while the draw functions take the
// block alone.
void ch2SmallBlockUpdate(uint32_t block, float f0, float f1, float f2, float f3);
void ch2SmallBlockDraw(uint32_t block);
void ch2BigBlockUpdate(uint32_t block, float f0, float f1, float f2, float f3);
void ch2BigBlockDraw(uint32_t block);
uint32_t ch2BigBlockA(uint32_t params);
uint32_t ch2BigBlockAMove(uint32_t block);
// Returns nothing, unlike the block creators around it, so a caller cannot learn from the call
// whether an emerger was made.
void ch2EmergerA(uint32_t params, uint32_t owner);
uint32_t ch2EmergerAMove(uint32_t enemy);
uint32_t ch2BigBlockB(uint32_t params);
uint32_t ch2BigBlockBMove(uint32_t block);
void ch2EmergerB(uint32_t params, uint32_t owner);
uint32_t ch2EmergerBMove(uint32_t enemy);

} // namespace game

namespace game::chapter2 {

// Returns an untyped pointer, so this header needs no bridge types. The registrar behind it is
// built over an empty row list, so the placeholders below get no dispatch rows from it.
const void* stageRegistry();

// The scene entry, in the scene table of the frame.
inline constexpr uint32_t kSceneChapter2Start = 0x8C096C24;

// The placeholders of the stage half, in one run of the chapter's block.
namespace stage {
// Turns an index within this run into an address. Being constexpr, it can feed both the constants
// below and the static_assert.
constexpr uint32_t at(unsigned n) { return placeholders::address(placeholders::kChapter2Stage, n); }
// Pins the start of the run: if the block were moved in placeholders.h, the build would stop here
// instead of giving every function below a new address unnoticed.
static_assert(at(0) == 0x88260000);
// The index alone decides the address, so inserting a constant in the middle and renumbering the
// rest would change the words that stand for all the later functions. Each index from 0 to 111 is
// used once.
inline constexpr uint32_t kCh2BankLoadObj00 = at(0);
inline constexpr uint32_t kCh2BankLoadObj01 = at(1);
inline constexpr uint32_t kCh2BankLoadBg00 = at(2);
inline constexpr uint32_t kCh2BankLoadBg00b = at(3);
inline constexpr uint32_t kCh2BankLoadBg01 = at(4);
inline constexpr uint32_t kCh2BankLoadBoss = at(5);
inline constexpr uint32_t kCh2Banks1 = at(6);
inline constexpr uint32_t kCh2Banks2 = at(7);
inline constexpr uint32_t kCh2Banks3 = at(8);
inline constexpr uint32_t kCh2Banks4 = at(9);
inline constexpr uint32_t kCh2BankFree4 = at(10);
inline constexpr uint32_t kCh2BankFree5 = at(11);
inline constexpr uint32_t kCh2BankFree2And3 = at(12);
inline constexpr uint32_t kCh2LightFog1 = at(13);
inline constexpr uint32_t kCh2LightFog2 = at(14);
inline constexpr uint32_t kCh2FogFade1 = at(15);
inline constexpr uint32_t kCh2FogFade2 = at(16);
inline constexpr uint32_t kCh2FogFade3 = at(17);
inline constexpr uint32_t kCh2LightFade = at(18);
inline constexpr uint32_t kCh2Music = at(19);
inline constexpr uint32_t kCh2MusicFadeOut = at(20);
inline constexpr uint32_t kCh2Sound3a = at(21);
inline constexpr uint32_t kCh2LeftBand = at(22);
inline constexpr uint32_t kCh2Script1Start = at(23);
inline constexpr uint32_t kCh2Script2Start = at(24);
inline constexpr uint32_t kCh2Script3Start = at(25);
inline constexpr uint32_t kCh2Script4Start = at(26);
// From here the numbers go on in declaration order, with ch2FlyersUpdate as the one exception.
inline constexpr uint32_t kCh2SceneryPolygon = at(27);
inline constexpr uint32_t kCh2SceneryPolygonUpdate = at(28);
inline constexpr uint32_t kCh2GunCreate = at(29);
inline constexpr uint32_t kCh2GunPlace = at(30);
inline constexpr uint32_t kCh2GunUpdate = at(31);
inline constexpr uint32_t kCh2GunDraw = at(32);
inline constexpr uint32_t kCh2SpeedSet = at(33);
inline constexpr uint32_t kCh2Hunter1Create = at(34);
inline constexpr uint32_t kCh2Hunter1Move = at(35);
inline constexpr uint32_t kCh2Hunter1Wave = at(36);
inline constexpr uint32_t kCh2Hunter1WaveUpdate = at(37);
inline constexpr uint32_t kCh2LooperCreate = at(38);
inline constexpr uint32_t kCh2SwerveCreate = at(39);
inline constexpr uint32_t kCh2SlowCreate = at(40);
inline constexpr uint32_t kCh2LooperMove = at(41);
inline constexpr uint32_t kCh2SwerveMove = at(42);
inline constexpr uint32_t kCh2SlowMove = at(43);
inline constexpr uint32_t kCh2RingPlace = at(44);
inline constexpr uint32_t kCh2RingACreate = at(45);
inline constexpr uint32_t kCh2RingBCreate = at(46);
inline constexpr uint32_t kCh2RingAMove = at(47);
inline constexpr uint32_t kCh2RingBMove = at(48);
inline constexpr uint32_t kCh2RingBDraw = at(49);
inline constexpr uint32_t kCh2RingAWave = at(50);
inline constexpr uint32_t kCh2RingAWaves = at(51);
inline constexpr uint32_t kCh2RingAWavesUpdate = at(52);
inline constexpr uint32_t kCh2LaserShipCreate = at(53);
inline constexpr uint32_t kCh2LaserShipSpawn = at(54);
inline constexpr uint32_t kCh2LaserShipAimed = at(55);
inline constexpr uint32_t kCh2LaserShipOrbiter = at(56);
inline constexpr uint32_t kCh2LaserShipOrbitPlace = at(57);
inline constexpr uint32_t kCh2LaserShipUpdate = at(58);
inline constexpr uint32_t kCh2LaserShipDraw = at(59);
inline constexpr uint32_t kCh2LaserShipDestroy = at(60);
inline constexpr uint32_t kCh2LaserShipNode = at(61);
inline constexpr uint32_t kCh2LaserShipGlow = at(62);
inline constexpr uint32_t kCh2LaserShipFireMove = at(63);
inline constexpr uint32_t kCh2LaserShipAimMove = at(64);
inline constexpr uint32_t kCh2LaserShipOrbiterMove = at(65);
inline constexpr uint32_t kCh2Flyers = at(66);
// Follows directly on kCh2Flyers, though ch2FlyersUpdate is declared between the two functions;
// that one has its index at the end of the run.
inline constexpr uint32_t kCh2ThinLaserCreate = at(67);
inline constexpr uint32_t kCh2ThinLaserSpawn = at(68);
inline constexpr uint32_t kCh2ThinLaserMuzzle = at(69);
inline constexpr uint32_t kCh2ThinLaserUpdate = at(70);
inline constexpr uint32_t kCh2ThinLaserDraw = at(71);
inline constexpr uint32_t kCh2ThinLaserDestroy = at(72);
inline constexpr uint32_t kCh2ThinLaserMove = at(73);
inline constexpr uint32_t kCh2Bg00CreateJump = at(74);
inline constexpr uint32_t kCh2Bg00bCreateJump = at(75);
inline constexpr uint32_t kCh2Bg01CreateJump = at(76);
inline constexpr uint32_t kCh2Bg00Create = at(77);
inline constexpr uint32_t kCh2Bg00Update = at(78);
inline constexpr uint32_t kCh2Bg00Draw = at(79);
inline constexpr uint32_t kCh2Bg00bCreate = at(80);
inline constexpr uint32_t kCh2Bg00bUpdate = at(81);
inline constexpr uint32_t kCh2Bg00bDraw = at(82);
inline constexpr uint32_t kCh2Bg01Create = at(83);
inline constexpr uint32_t kCh2Bg01Update = at(84);
inline constexpr uint32_t kCh2Bg01Draw = at(85);
inline constexpr uint32_t kCh2Wall = at(86);
inline constexpr uint32_t kCh2WallUpdate = at(87);
inline constexpr uint32_t kCh2WallDraw = at(88);
inline constexpr uint32_t kCh2SwayCreate = at(89);
inline constexpr uint32_t kCh2SwayInit = at(90);
inline constexpr uint32_t kCh2SwayMove = at(91);
inline constexpr uint32_t kCh2AimedShips = at(92);
inline constexpr uint32_t kCh2AimedShipsUpdate = at(93);
inline constexpr uint32_t kCh2SmallBlockCreate = at(94);
inline constexpr uint32_t kCh2BigBlockCreate = at(95);
inline constexpr uint32_t kCh2SmallBlock = at(96);
inline constexpr uint32_t kCh2SmallBlockSinkInit = at(97);
inline constexpr uint32_t kCh2SmallBlockSinkMove = at(98);
inline constexpr uint32_t kCh2SmallBlockUpdate = at(99);
inline constexpr uint32_t kCh2SmallBlockDraw = at(100);
inline constexpr uint32_t kCh2BigBlockUpdate = at(101);
inline constexpr uint32_t kCh2BigBlockDraw = at(102);
inline constexpr uint32_t kCh2BigBlockA = at(103);
inline constexpr uint32_t kCh2BigBlockAMove = at(104);
inline constexpr uint32_t kCh2EmergerA = at(105);
inline constexpr uint32_t kCh2EmergerAMove = at(106);
inline constexpr uint32_t kCh2BigBlockB = at(107);
inline constexpr uint32_t kCh2BigBlockBMove = at(108);
inline constexpr uint32_t kCh2EmergerB = at(109);
inline constexpr uint32_t kCh2EmergerBMove = at(110);
// Has the last index instead of 67, which leaves the numbers from ch2ThinLaserCreate onward
// undisturbed. A further function can be added the same way, at the next free index.
inline constexpr uint32_t kCh2FlyersUpdate = at(111);
// One more than the highest index, 111. It is written by hand, so it has to be raised whenever a
// constant is added: a new at(112) makes it 113.
inline constexpr unsigned kPlaceholderCount = 112;
} // namespace stage

} // namespace game::chapter2
CARRIED_LINK_REGISTRY(game::chapter2::stageRegistry);
