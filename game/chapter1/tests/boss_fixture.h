// The boss half's test fixture: the chapter test base with the boss's image
// data (terminated hit-shape lists, the fire-point and station tables, the
// literals its code reads, chosen exactly representable), a 12-node body
// model in bank 3, and doubles for what the boss calls outside its half:
// sound, bullets, effects, the death sequence and the stage lock, and the
// body's motion step, whose end a test scripts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/chapter1/boss.h"
#include "game/chapter1/boss_globals.h"
#include "runtime/guest.h"
#include "testkit/chapter_test.h"

namespace ch1boss {

using namespace game::chapter1::boss;

// The entries of the landed functions the tests double.
namespace at {
inline constexpr uint32_t kSoundPlay = 0x8C06C3D0, kSoundEffect = 0x8C06C844, kSequencePlay = 0x8C06C5E4,
                          kSequenceStop = 0x8C06C4A8, kEffectStop = 0x8C06C9BC, kEffectSetPosition = 0x8C06C8B4,
                          kSequencePlaying = 0x8C06CDA4, kSequenceSetSpeed = 0x8C06C48C;
inline constexpr uint32_t kBulletSpriteFire = 0x8C07CE54, kBulletFire = 0x8C07D1B8, kBulletSpinFire = 0x8C07CA3C;
inline constexpr uint32_t kEffectFlash = 0x8C083690, kShockRing = 0x8C081BF4, kBurstFixed = 0x8C080C64,
                          kEffectExplosion = 0x8C080578, kChargeParticle = 0x8C08284C, kEnemyExplosion = 0x8C07BE04,
                          kEffectParticles = 0x8C0810E4;
inline constexpr uint32_t kBossDeath = 0x8C07A6C8, kBossTimer = 0x8C07B50C, kStageUnlock = 0x8C06FA30,
                          kEaseWord = 0x8C06EE40, kEaseFloat = 0x8C06EF84, kMotionStep = 0x8C06B1A8,
                          kHpGaugeSet = 0x8C07BA08, kPlayerAbsorb = 0x8C0702AC, kPlayerPush = 0x8C077070;
inline constexpr uint32_t kSpriteAtMatrix = 0x8C069060, kSpriteOffset = 0x8C0690DC, kSpriteDepth = 0x8C069160,
                          kSpriteDraw = 0x8C06A488, kSpriteDraw3D = 0x8C068F6C, kEnemyModelDraw = 0x8C07BB64,
                          kEnemyModelDrawMotion = 0x8C07BB88, kEnemyModelDrawEach = 0x8C07BBE8, kModelDraw = 0x8C06899C,
                          kModelListDraw = 0x8C078DC8, kUvStripsFind = 0x8C068730, kUvStripsScroll = 0x8C068794,
                          kHitFile = 0x8C079248;
inline constexpr uint32_t kFadeTo = 0x8C068658, kFadeLevelSet = 0x8C06B2E0, kFogTableSet = 0x8C06B258,
                          kFogColorSet = 0x8C06B268, kFogFadeTo = 0x8C07568C, kLightsFadeTo = 0x8C06BB04,
                          kLightAdd = 0x8C06B664, kLightsMix = 0x8C06B844, kPathCreate = 0x8C06D9F4,
                          kPathAt = 0x8C06DD40, kPathFree = 0x8C06D9D0, kCameraTargetSet = 0x8C078C30,
                          kCameraTargetRelease = 0x8C078C4C, kPlayerTurnEffect = 0x8C078710,
                          kVibrationStart = 0x8C06F654, kPointsAngles = 0x8C06D43C;
} // namespace at

// The image values the tests choose.
inline constexpr float kStartY = 40.0f;
inline constexpr float kGlowBase = 3.0f;
inline constexpr float kClimbTop = 4.0f, kClimbStep = 1.0f, kEscapeY = 100.0f;
inline constexpr uint16_t kDelays[3] = {20, 15, 9};

// A float of the image with a ledger note.
struct Lit {
  uint32_t address;
  float value;
};

class BossTest : public testkit::ChapterTest {
protected:
  void SetUp() override;

  // Floats and words of the image.
  void lits(std::initializer_list<Lit> values);
  void words(uint32_t at, std::initializer_list<uint32_t> values);

  // The boss task created by ch1BossCreate; 0 when none was.
  uint32_t create_boss();
  // One frame of the state machine, called as the task runner would.
  void step(uint32_t boss, int n = 1);
  // Doubles for every outside callee of the fight.
  void double_outside();
  // The body motion's end, as the doubled motion step reports it.
  bool motion_done = false;
  // The calls of the doubled motion step for the body (model 0x30000).
  uint32_t body_steps = 0;
};

// Record helpers.
inline uint8_t u8(uint32_t a) { return guest::read8(a); }
inline uint16_t u16(uint32_t a) { return guest::read16(a); }
inline uint32_t u32(uint32_t a) { return guest::read32(a); }
inline float f32(uint32_t a) { return guest::read_float(a); }
// A float argument of a recorded call: the n-th float register.
inline float float_arg(const testkit::DispatchDouble::Call& c, int n) {
  float f;
  const uint32_t w = c.args.float_words[n];
  static_assert(sizeof f == sizeof w);
  __builtin_memcpy(&f, &w, 4);
  return f;
}

} // namespace ch1boss
