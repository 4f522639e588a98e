// Chapter 4: the scene start and the stage program's commands, the turning
// sky, the stage enemies and their waves, and the fortress boss: the fortress
// with its scenery and watch, its cannons, turrets and drones, its wheel (hub,
// glow, charge, flash, wait, ring shots, pods, orbiters, spinners and
// switchers) and its core (petals, walls, emitters and bullets).
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Scene start, banks and stage commands (start.cpp).
uint32_t sceneChapter4Start(float f4, float f5, float f6, float f7);
// The bank functions return a signed word, while the stage commands after them return nothing, so
// the two groups have different function types.
int32_t ch4Banks();
int32_t ch4BankLoadBg00(uint32_t mode);
int32_t ch4BankLoadObj00(uint32_t mode);
int32_t ch4BankLoadObj01(uint32_t mode);
// From here to ch4Script3Start the commands share the type void(), so one table of function
// pointers can hold them. Whatever they need or change has to go through shared state.
void ch4LightFog();
void ch4FogFade1();
void ch4FogLightFade1();
void ch4FogLightFade2();
void ch4FogFade2();
void ch4FogFade3();
void ch4FogFade4();
void ch4Music();
void ch4LeftBand();
void ch4Sound101();
void ch4Sound102();
void ch4Sound100();
void ch4SoundEffect101();
void ch4Sound103();
void ch4Sound3a();
void ch4MusicFadeOut();
void ch4Script1Start();
void ch4Script2Start();
void ch4Script3Start();

// The turning sky (sky.cpp).
void ch4SkyTurnJump();
void ch4SkyTurn();
// Takes the turn's handle, but ch4SkyTurn returns none, so the handle has to come from elsewhere.
// Handles are plain uint32_t words: the compiler accepts a turn where a sky is wanted.
void ch4Sky(uint32_t turn);
void ch4SkyTurnUpdate(uint32_t turn);
void ch4SkyTurnDraw(uint32_t turn);
void ch4SkyUpdate(uint32_t sky);
void ch4SkyDraw(uint32_t sky);

// The gunship (gunship.cpp).
uint32_t ch4Gunship(uint32_t parameters);
// The second argument has no default, so a caller without a value for it needs ch4Gunship, which
// takes the parameters alone.
uint32_t ch4GunshipCreate(uint32_t parameters, int extra);
void ch4GunshipUpdate(uint32_t gunship, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void ch4GunshipDraw(uint32_t gunship, float f4, float f5, float f6, float f7);
uint32_t ch4GunshipMove(uint32_t gunship);

// Streams (streams.cpp).
uint32_t ch4Stream(uint32_t parameters);
// The word here is the wave, while ch4StreamEnemyMove takes a single enemy. Both have the same
// type, so a mix-up compiles.
void ch4StreamUpdate(uint32_t wave);
uint32_t ch4StreamEnemy(uint32_t parameters);
uint32_t ch4StreamEnemyMove(uint32_t enemy);

// Veerers and reversers (veerers.cpp).
uint32_t ch4Veerer(uint32_t parameters);
uint32_t ch4VeererMove(uint32_t enemy);
uint32_t ch4Reverser(uint32_t parameters);
// The two floats give this a different type from ch4VeererMove, so one function pointer type
// cannot serve both.
uint32_t ch4ReverserMove(uint32_t enemy, float f4, float f5);

// Zigzag pairs (zigzag.cpp).
uint32_t ch4ZigzagPairs(uint32_t parameters);
void ch4ZigzagPairsUpdate(uint32_t wave, uint32_t r13, uint32_t r14);
uint32_t ch4Zigzag(uint32_t parameters);
uint32_t ch4ZigzagMove(uint32_t enemy);

// Dashers (dashers.cpp).
uint32_t ch4Dasher(uint32_t parameters);
uint32_t ch4DasherAt(uint32_t parameters);
// Returns nothing, unlike ch4Dasher and ch4DasherAt, so the caller gets no handle to the ring.
void ch4DasherRing(uint32_t parameters);
void ch4DasherRingUpdate(uint32_t ring);
uint32_t ch4DasherMove(uint32_t enemy);

// The fortress (fortress.cpp, fortress_nodes.cpp).
void ch4FortressCreate();
// ch4FortressCreate returns no handle, so the address passed here and to the draw and destroy
// functions must reach their callers another way.
void ch4FortressUpdate(uint32_t fortress);
void ch4FortressDraw(uint32_t fortress, float f4, float f5, float f6, float f7);
void ch4FortressDestroy(uint32_t fortress);
void ch4FortressGuns(uint32_t fortress);
void ch4FortressScenery(uint32_t fortress);
void ch4FortressSceneryUpdate(uint32_t scenery);
void ch4FortressWatch(uint32_t fortress);
void ch4FortressWatchUpdate(uint32_t watch);
// The node functions from here to ch4FortressNodeSlideIn share one type and receive just the
// fortress. Which node is meant is fixed by the choice of function, not by an argument.
void ch4FortressNodeKeep15(uint32_t fortress);
void ch4FortressNodeKeep17(uint32_t fortress);
void ch4FortressNodeHub(uint32_t fortress);
void ch4FortressNodeKeep48(uint32_t fortress);
void ch4FortressNodeKeep30(uint32_t fortress);
void ch4FortressNodeKeep31(uint32_t fortress);
void ch4FortressNodeKeep32(uint32_t fortress);
void ch4FortressNodeKeep33(uint32_t fortress);
void ch4FortressNodeKeep34(uint32_t fortress);
void ch4FortressNodeKeep35(uint32_t fortress);
void ch4FortressNodeKeep37(uint32_t fortress);
void ch4FortressNodeLift(uint32_t fortress);
void ch4FortressNodeSlideOut(uint32_t fortress);
void ch4FortressNodeSlideIn(uint32_t fortress);

// The fortress's cannons, turrets and drones (guns.cpp, drones.cpp).
void ch4FortressCannon(uint32_t fortress, unsigned char polarity, unsigned char index);
void ch4FortressCannonUpdate(uint32_t cannon, float f4, float f5, float f6, float f7);
void ch4FortressCannonDraw(uint32_t cannon, float f4, float f5, float f6, float f7);
void ch4FortressCannonDestroy(uint32_t cannon);
// Takes the cannon itself, where the ch4FortressNode functions take the fortress. The turret and
// drone node functions likewise take their own object.
void ch4CannonNode(uint32_t cannon);
// Polarity comes before index and both are bytes, so swapping them compiles. A larger value is cut
// to its low 8 bits: 256 arrives as 0.
void ch4FortressTurret(uint32_t fortress, unsigned char polarity, unsigned char index);
void ch4FortressTurretUpdate(uint32_t turret, float f4, float f5, float f6, float f7);
void ch4FortressTurretDraw(uint32_t turret, float f4, float f5, float f6, float f7);
void ch4FortressTurretDestroy(uint32_t turret);
void ch4TurretNode(uint32_t turret);
// The last byte is a side here, not an index as for the cannon and turret, although the three
// creators have the same type.
void ch4FortressDrone(uint32_t fortress, unsigned char polarity, unsigned char side);
void ch4FortressDroneUpdate(uint32_t drone, float f4, float f5);
void ch4FortressDroneDraw(uint32_t drone, float f4, float f5, float f6, float f7);
void ch4FortressDroneDestroy(uint32_t drone);
void ch4DroneNode(uint32_t drone);
void ch4DroneCrash(uint32_t drone, float f4, float f5);

// The wheel (wheel.cpp) and its companions (wheel_glow.cpp).
void ch4WheelCreate(uint32_t fortress);
void ch4WheelUpdate(uint32_t wheel, float f4, float f5, float f6, float f7);
void ch4WheelDraw(uint32_t wheel, float f4, float f5, float f6, float f7);
void ch4WheelDestroy(uint32_t wheel);
void ch4WheelHub(uint32_t wheel);
void ch4WheelHubUpdate(uint32_t hub);
void ch4WheelHubDraw(uint32_t hub);
// The arm is a plain int, so the signature does not keep out a negative or too large number.
void ch4WheelArmBurst(uint32_t wheel, int arm, float f4, float f5, float f6, float f7);
// Sprite and size convert to each other silently. Given in the wrong order, a size of 1.5 would
// become sprite 1.
void ch4WheelGlow(uint32_t wheel, uint32_t sprite, float size);
void ch4WheelGlowUpdate(uint32_t glow);
void ch4WheelGlowDraw(uint32_t glow);
void ch4WheelCharge(uint32_t wheel);
void ch4WheelFlash(uint32_t wheel);
// Returns a word, unlike ch4WheelCharge and ch4WheelFlash, which also take just the wheel.
uint32_t ch4WheelWait(uint32_t wheel);
void ch4WheelWaitUpdate(uint32_t wait);

// The wheel's ring shots (wheel_bullets.cpp).
uint32_t ch4Bullet(uint32_t owner, unsigned char kind, uint32_t position, int angle, float speed, float unused);
void ch4BulletUpdate(uint32_t bullet);
void ch4BulletDraw(uint32_t bullet);
uint32_t ch4BulletNearShip(uint32_t bullet);

// The wheel's pods (wheel_pods.cpp).
void ch4WheelPod(uint32_t wheel, unsigned char polarity, int offset, uint32_t index);
void ch4WheelPodUpdate(uint32_t pod, float f4, float f5);
void ch4WheelPodDraw(uint32_t pod);
void ch4WheelPodPlace(uint32_t pod);

// The wheel's orbiters, spinners and switchers (wheel_orbiters.cpp).
void ch4WheelOrbitWaves(uint32_t wheel);
void ch4WheelSpinnerWaves(uint32_t wheel);
// The radius comes first and the wheel third, unlike ch4WheelPod, which starts with the wheel. The
// fire frame has 16 bits: 65535 is the largest, and 65536 would arrive as 0.
void ch4WheelOrbiter(float radius, unsigned char polarity, uint32_t wheel, int angle, int spin,
                     unsigned short fire_frame);
void ch4WheelSpinner(float radius, unsigned char polarity, uint32_t wheel, int angle, int spin);
// Mode stands before polarity and both are bytes, so the compiler does not notice a swap.
void ch4WheelSwitcher(float radius, unsigned char mode, unsigned char polarity, uint32_t wheel, int angle, int spin);
// The move is passed as a plain word, not as a C++ function pointer, so its signature is not
// checked. That matters because ch4WheelOrbiterMove takes two floats more than the spinner's and
// switcher's moves.
uint32_t ch4WheelOrbiter4(float radius, uint32_t move, unsigned char polarity, uint32_t wheel, int angle, int spin,
                          unsigned char keep_clear);
void ch4WheelOrbitPlace(uint32_t enemy, uint32_t data);
uint32_t ch4WheelOrbiterMove(uint32_t enemy, float f4, float f5);
uint32_t ch4WheelSpinnerMove(uint32_t enemy);
uint32_t ch4WheelSwitcherMove(uint32_t enemy);

// The core (core.cpp).
void ch4CoreCreate(uint32_t fortress);
void ch4CoreUpdate(uint32_t core, float f4, float f5, float f6, float f7);
void ch4CoreMove(uint32_t core, float f4, float f5);
void ch4CoreDraw(uint32_t core, float f4, float f5, float f6, float f7);
void ch4CoreDestroy(uint32_t core);
// The petal is a uint32_t word here and in the petal update and draw, but an int in
// ch4CoreNodeStretch. The two convert silently, so check which one a function expects.
void ch4CorePetalInit(uint32_t core, uint32_t petal);
void ch4CorePetalUpdate(uint32_t core, uint32_t petal);
void ch4CorePetalDraw(uint32_t core, uint32_t petal);
void ch4CoreWalls(uint32_t core);
void ch4CoreWallsUpdate(uint32_t walls);
void ch4CoreNodeStretch(uint32_t core, int petal);
void ch4CoreNodePoint(uint32_t core, int point);
// The numbered stretch and point functions take the core alone, so they fit where a callback gets
// one word. The general forms above need the petal or point number as well.
void ch4CoreNodeStretch0(uint32_t core);
void ch4CoreNodeStretch1(uint32_t core);
void ch4CoreNodeStretch2(uint32_t core);
void ch4CoreNodePoint0(uint32_t core);
void ch4CoreNodePoint1(uint32_t core);
void ch4CoreNodePoint2(uint32_t core);
void ch4CoreNodePoint3(uint32_t core);
void ch4CoreNodePoint4(uint32_t core);
void ch4CoreNodePoint5(uint32_t core);

// The core's emitters and bullets (emitters.cpp, core_bullets.cpp).
void ch4Emitter(uint32_t core, int angle, unsigned char flags);
void ch4EmitterPlace(uint32_t emitter);
void ch4EmitterUpdate(uint32_t emitter);
// Facing is unsigned, while the angles of ch4Emitter and ch4CoreBullet are signed. A negative
// value wraps: -0x4000 arrives as 0xFFFFC000.
void ch4EmitterShot(unsigned char kind, uint32_t emitter, uint32_t position, uint32_t facing, float speed);
void ch4EmitterShotUpdate(uint32_t shot);
void ch4EmitterShotDraw(uint32_t shot);
void ch4EmitterShotPlace(uint32_t shot);
// Takes a point rather than a shot, so a shot's own handle is the wrong argument even though it
// compiles.
uint32_t ch4EmitterShotAtCore(uint32_t point);
// Kind comes first here but second in ch4Bullet, after the owner. The last float has no default,
// so each call must still supply it.
void ch4CoreBullet(unsigned char kind, uint32_t point, int angle, float speed, float unused);
void ch4CoreBulletUpdate(uint32_t bullet);
void ch4CoreBulletDraw(uint32_t bullet);

} // namespace game

namespace game::chapter4 {
// This sits in a namespace of its own, so the plain name cannot clash with another in game. The
// functions above share game with other chapters and rely on their ch4 prefix instead. The result
// is untyped, so its user must know the real type.
const void* registry();
} // namespace game::chapter4
// Stands outside both namespaces, so the function is named in full; it is passed by name and not
// called here.
CARRIED_LINK_REGISTRY(game::chapter4::registry);
