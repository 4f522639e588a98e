// The entries that many areas' tests double or look for, each named once
// after its function: k + the function's name.
#pragma once

#include "game/core/callees.h"
#include "game/player/callees.h"
#include <cstdint>

namespace testkit::callee {

// Sound requests and banks.
inline constexpr uint32_t kSoundPlay = game::core::callee::kSoundPlay, kSoundEffect = game::core::callee::kSoundEffect,
                          kSequencePlay = 0x8C06C5E4, kSequenceStop = 0x8C06C4A8, kSequencePlaying = 0x8C06CDA4,
                          kEffectStop = 0x8C06C9BC, kSoundLoadBanks = 0x8C06BEB0,
                          kBankFree = game::core::callee::kBankFree;
// Drawing and the screen's fade.
inline constexpr uint32_t kModelDraw = 0x8C06899C, kModelListDraw = 0x8C078DC8, kSpriteDraw = 0x8C06A488,
                          kFadeTo = 0x8C068658, kFadeSet = 0x8C068280;
// The random generator.
inline constexpr uint32_t kRandomNext = game::player::callee::kRandomNext,
                          kRandomFloat = game::player::callee::kRandomFloat;
// The stage flow.
inline constexpr uint32_t kStageStart = 0x8C071000, kStageUnlock = 0x8C06FA30, kDemoStart = 0x8C075310,
                          kScriptStart = 0x8C07C36C;
// Collisions, enemies, shots and effects.
inline constexpr uint32_t kHitInit = game::player::callee::kHitInit, kHitInitRegistered = 0x8C07904C,
                          kHitFile = game::player::callee::kHitFile, kAimAtPlayer = 0x8C07FFC0,
                          kBulletFire = 0x8C07D1B8, kEffectParticles = game::player::callee::kEffectParticles;

// Chapter 4's stage enemies that a fixture doubles and the test disc's
// spawn scripts call.
inline constexpr uint32_t kStreamEnemy = 0x8C0AE148, kZigzag = 0x8C0AE71C, kDasher = 0x8C0AEAC8;

// More entries that the fixtures double, by address.
inline constexpr uint32_t kPlayerTurnEffect = 0x8C078710;
// This address and kPlayerTurnEffect's stand outside the ascending run that begins at
// kPolygonStart, so a search of that run alone misses them.
inline constexpr uint32_t kEnemyDeathBullets = 0x8C07BC24;
// From here to kLight1 the values rise, so a new entry goes in by its address. Look in the groups
// above first: their addresses fall inside the same span, as kSpriteDraw at 0x8C06A488 would stand
// between kSpriteDraw3D and kTextWidth.
inline constexpr uint32_t kPolygonStart = 0x8C02FCC0;
// A multiple of two but not of four. SH-4 instructions are two bytes long, so an entry may start
// on any halfword; rounding the value to a word would name a different address.
inline constexpr uint32_t kPolygonEnd = 0x8C02FCEE;
inline constexpr uint32_t kPolygonData = 0x8C02FD14;
// The values are plain guest addresses, not pointers that C++ can call. DispatchDouble normalises
// the address it gets, but ChapterTest keys its doubles by the number as passed, so give double_at
// and release the same constant; another spelling of the same location would make a second double,
// or release none.
inline constexpr uint32_t kMathAtan2 = 0x8C0644B8;
inline constexpr uint32_t kBankLoadMode = 0x8C067F30;
inline constexpr uint32_t kViewPlayArea = 0x8C068230;
inline constexpr uint32_t kFadeStop = 0x8C0686EC;
inline constexpr uint32_t kUvStripsFind = 0x8C068730;
inline constexpr uint32_t kUvStripsScroll = 0x8C068794;
inline constexpr uint32_t kModelNodeTreeCreate = 0x8C068AE4;
inline constexpr uint32_t kFree = 0x8C068B5C;
inline constexpr uint32_t kModelDrawNodes = 0x8C068CF8;
inline constexpr uint32_t kSpriteDraw3D = 0x8C068F6C;
inline constexpr uint32_t kTextWidth = 0x8C06A774;
inline constexpr uint32_t kScreenPlace = 0x8C06B02C;
// Only 0x10 bytes, or eight instructions, separate this entry from kFogColorSet. A double takes
// over one address, so a test that replaces both needs two.
inline constexpr uint32_t kFogTableSet = 0x8C06B258;
inline constexpr uint32_t kFogColorSet = 0x8C06B268;
inline constexpr uint32_t kFadeLevelSet = 0x8C06B2E0;
inline constexpr uint32_t kLightsFadeTo = 0x8C06BB04;
inline constexpr uint32_t kSequenceSetSpeed = 0x8C06C48C;
inline constexpr uint32_t kSequenceSetVolume = 0x8C06C508;
inline constexpr uint32_t kSequenceSetPan = 0x8C06C524;
inline constexpr uint32_t kStopSequences = 0x8C06C648;
inline constexpr uint32_t kEffectSetPosition = 0x8C06C8B4;
inline constexpr uint32_t kEffectFadeOut = 0x8C06CA48;
inline constexpr uint32_t kPointToPlane = 0x8C06D488;
inline constexpr uint32_t kMatrixCalcPoint = 0x8C06D538;
inline constexpr uint32_t kOptionsApply = 0x8C06E8E4;
inline constexpr uint32_t kPlayTimeAdd = 0x8C06E9A4;
inline constexpr uint32_t kPlayerJoinedClear = 0x8C06EAD8;
inline constexpr uint32_t kEaseWord = 0x8C06EE40;
inline constexpr uint32_t kChapterReached = 0x8C06F9A0;
inline constexpr uint32_t kChainCount = 0x8C0701C0;
inline constexpr uint32_t kPlayerAbsorb = 0x8C0702AC;
inline constexpr uint32_t kFogFadeTo = 0x8C07568C;
inline constexpr uint32_t kShipModelDraw = 0x8C075720;
inline constexpr uint32_t kPlayerPushSet = 0x8C077070;
inline constexpr uint32_t kCameraCreate = 0x8C078CCC;
inline constexpr uint32_t kSceneryAdd = 0x8C079D24;
inline constexpr uint32_t kBossDeathCreate = 0x8C07A6C8;
inline constexpr uint32_t kBossTimerCreate = 0x8C07B50C;
inline constexpr uint32_t kHpGaugeSet = 0x8C07BA08;
// This entry and the two after it start 0x24 and then 0x60 bytes apart. Each needs a double of its
// own: one placed here records no call made to the address of kEnemyModelDrawMotion or
// kEnemyModelDrawEach.
inline constexpr uint32_t kEnemyModelDraw = 0x8C07BB64;
inline constexpr uint32_t kEnemyModelDrawMotion = 0x8C07BB88;
inline constexpr uint32_t kEnemyModelDrawEach = 0x8C07BBE8;
inline constexpr uint32_t kEnemyExplosion = 0x8C07BE04;
inline constexpr uint32_t kEnemyDestroyed = 0x8C07BF40;
inline constexpr uint32_t kEnemyKill = 0x8C07BFD8;
inline constexpr uint32_t kBulletSpinFireAt = 0x8C07CA3C;
// Three entries spaced 0x28 bytes apart, with names that differ in the verb or only in the last
// digit. Compare the whole name before use, since the wrong one still compiles and leaves a double
// that misses the call under test.
inline constexpr uint32_t kBulletSpriteCreate10508 = 0x8C07CE2C;
inline constexpr uint32_t kBulletSpriteFireAt10508 = 0x8C07CE54;
inline constexpr uint32_t kBulletSpriteFireAt10504 = 0x8C07CE7C;
inline constexpr uint32_t kBulletFireAt1030c = 0x8C07D1F0;
inline constexpr uint32_t kHomingBulletFire = 0x8C07DB60;
inline constexpr uint32_t kLinkBulletCreate = 0x8C07E144;
inline constexpr uint32_t kEnemyLaserCreate = 0x8C07F454;
inline constexpr uint32_t kEnemyLaserFire = 0x8C07F5D0;
inline constexpr uint32_t kTreeUpdate = 0x8C07F87C;
inline constexpr uint32_t kEnemyTreeCreate = 0x8C07F944;
inline constexpr uint32_t kModel3Update = 0x8C07FB38;
inline constexpr uint32_t kTargetPlayerIndex = 0x8C07FF94;
inline constexpr uint32_t kAngleTurnTowardPlayer = 0x8C0800E4;
inline constexpr uint32_t kAnimStart = 0x8C0801C4;
inline constexpr uint32_t kAnimStep = 0x8C0801D4;
inline constexpr uint32_t kEffectExplosion = 0x8C080578;
inline constexpr uint32_t kEffectDriftCreate = 0x8C080908;
inline constexpr uint32_t kBurstFixed = 0x8C080C64;
inline constexpr uint32_t kEffectFollow = 0x8C081380;
inline constexpr uint32_t kShockRingFire = 0x8C081BF4;
inline constexpr uint32_t kLeftBandCreate = 0x8C081F4C;
inline constexpr uint32_t kChargeParticleCreate = 0x8C08284C;
inline constexpr uint32_t kMenuCursorDraw = 0x8C083DB0;
inline constexpr uint32_t kLightFog1 = 0x8C089A18;
inline constexpr uint32_t kBanks1 = 0x8C089D30;
inline constexpr uint32_t kEnemy01Spawn = 0x8C08A0C8;
inline constexpr uint32_t kEnemy01Wave = 0x8C08CFC0;
inline constexpr uint32_t kSwayCreate = 0x8C08E2D4;
inline constexpr uint32_t kSwayWave = 0x8C08E450;
inline constexpr uint32_t kLineStream = 0x8C08E7D0;
inline constexpr uint32_t kLineWaves = 0x8C08E9C4;
inline constexpr uint32_t kScript1Start = 0x8C08E9F4;
// A jump of more than half a megabyte from kScript1Start. The address is also below 0x8C15C500,
// where the first range of clear_game_globals begins, so that function leaves the words here as
// they are.
inline constexpr uint32_t kFlags = 0x8C122710;
// Lies 0x10 bytes after kFlags, so a write of more than four 32-bit words from there runs into
// this address.
inline constexpr uint32_t kLight1 = 0x8C122720;

} // namespace testkit::callee
