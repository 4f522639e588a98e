// Chapter 5's test fixture: the chapter test base (heap, task lists, matrices,
// camera, two ships) with chosen literals of the program image, doubles for
// the sound, drawing and effect calls a test does not look at, and the
// addresses of the landed functions the tests double.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/chapter5/chapter5.h"
#include "runtime/guest.h"
#include "testkit/chapter_test.h"

namespace ch5test {
using Word = raw_word<unsigned int, float>;

// Landed functions by their game addresses.
namespace fn {
inline constexpr uint32_t kSoundPlay = 0x8C06C3D0;
inline constexpr uint32_t kSoundEffect = 0x8C06C844;
inline constexpr uint32_t kSoundLoadBanks = 0x8C06BEB0;
inline constexpr uint32_t kSequencePlay = 0x8C06C5E4;
inline constexpr uint32_t kSequenceStop = 0x8C06C4A8;
inline constexpr uint32_t kSequenceSetPan = 0x8C06C524;
inline constexpr uint32_t kEffectStop = 0x8C06C9BC;
inline constexpr uint32_t kEffectSetPosition = 0x8C06C8B4;
inline constexpr uint32_t kSoundStopAll = 0x8C06CAE4;
inline constexpr uint32_t kFadeSet = 0x8C068280;
inline constexpr uint32_t kFadeTo = 0x8C068658;
inline constexpr uint32_t kFadeStop = 0x8C0686EC;
inline constexpr uint32_t kBankLoadMode = 0x8C067F30;
inline constexpr uint32_t kStageStart = 0x8C071000;
inline constexpr uint32_t kChapterReached = 0x8C06F9A0;
inline constexpr uint32_t kStageUnlock = 0x8C06FA30;
inline constexpr uint32_t kSpriteDraw = 0x8C06A488;
inline constexpr uint32_t kSpriteAtMatrix = 0x8C069060;
inline constexpr uint32_t kSpriteAtMatrixDepth = 0x8C069160;
inline constexpr uint32_t kModelDraw = 0x8C06899C;
inline constexpr uint32_t kModelDrawNodes = 0x8C068CF8;
inline constexpr uint32_t kModelDrawMotion = 0x8C068DA0;
inline constexpr uint32_t kModelMotionStep = 0x8C06B1A8;
inline constexpr uint32_t kModelMotionFrames = 0x8C06B164;
inline constexpr uint32_t kModelNodeTreeCreate = 0x8C068AE4;
inline constexpr uint32_t kEnemyTreeCreate = 0x8C07F944;
inline constexpr uint32_t kEnemyModelDrawMotion = 0x8C07BB88;
inline constexpr uint32_t kAimAtPlayer = 0x8C07FFC0;
inline constexpr uint32_t kTargetPlayerIndex = 0x8C07FF94;
inline constexpr uint32_t kTargetFartherThan = 0x8C080180;
inline constexpr uint32_t kAngleTurnTowardPlayer = 0x8C0800E4;
inline constexpr uint32_t kRandomNext = 0x8C06D378;
inline constexpr uint32_t kRandomFloat = 0x8C06D394;
inline constexpr uint32_t kHitFile = 0x8C079248;
inline constexpr uint32_t kHpGaugeSet = 0x8C07BA08;
inline constexpr uint32_t kEnemyInit = 0x8C07F6AC;
inline constexpr uint32_t kEnemyDestroyed = 0x8C07BF40;
inline constexpr uint32_t kEnemyExplosion = 0x8C07BE04;
inline constexpr uint32_t kEnemiesClear = 0x8C07FF08;
inline constexpr uint32_t kBossTimerCreate = 0x8C07B50C;
inline constexpr uint32_t kBossDeathCreate = 0x8C07A6C8;
inline constexpr uint32_t kBossStateSet = 0x8C07A718;
inline constexpr uint32_t kBulletSpriteFireAt10508 = 0x8C07CE54;
inline constexpr uint32_t kBulletSpriteCreate10508 = 0x8C07CE2C;
inline constexpr uint32_t kBulletSpriteFireAt10504 = 0x8C07CE7C;
inline constexpr uint32_t kBulletSpriteFireAt10404 = 0x8C07CE04;
inline constexpr uint32_t kBulletSpinFireAt = 0x8C07CA3C;
inline constexpr uint32_t kBulletFire = 0x8C07D1B8;
inline constexpr uint32_t kBulletFireAt1030c = 0x8C07D1F0;
inline constexpr uint32_t kHomingBulletCreate = 0x8C07DA28;
inline constexpr uint32_t kHomingBulletFire = 0x8C07DB60;
inline constexpr uint32_t kLinkBulletCreate = 0x8C07E144;
inline constexpr uint32_t kEffectFlash = 0x8C083690;
inline constexpr uint32_t kEffectExplosion = 0x8C080578;
inline constexpr uint32_t kEffectFollow = 0x8C081380;
inline constexpr uint32_t kEffectFollowScaled = 0x8C081470;
inline constexpr uint32_t kEffectParticles = 0x8C0810E4;
inline constexpr uint32_t kEffectDriftCreate = 0x8C080908;
inline constexpr uint32_t kExplosionBurst = 0x8C080DB4;
inline constexpr uint32_t kExplosionRing = 0x8C080A70;
inline constexpr uint32_t kShockRingFire = 0x8C081BF4;
inline constexpr uint32_t kShockRingCreate = 0x8C081A1C;
inline constexpr uint32_t kChargeParticleCreate = 0x8C08284C;
inline constexpr uint32_t kChainCount = 0x8C0701C0;
inline constexpr uint32_t kPlayerAbsorb = 0x8C0702AC;
inline constexpr uint32_t kEaseWord = 0x8C06EE40;
inline constexpr uint32_t kEaseFloat = 0x8C06EF84;
inline constexpr uint32_t kPointToPlane = 0x8C06D488;
inline constexpr uint32_t kMathAtan2 = 0x8C0644B8;
inline constexpr uint32_t kShipModelDraw = 0x8C075720;
inline constexpr uint32_t kVibrationStart = 0x8C06F654;
inline constexpr uint32_t kClipOff = 0x8C068208;
inline constexpr uint32_t kViewPlayArea = 0x8C068230;
inline constexpr uint32_t kHitInit = 0x8C078FF8;
inline constexpr uint32_t kHitInitRegistered = 0x8C07904C;
// Chapter 5's own, doubled where a test looks at one function alone.
inline constexpr uint32_t kCh5BossCreate = 0x8C0BD324;
inline constexpr uint32_t kCh5BossPhase1 = 0x8C0BB29C;
inline constexpr uint32_t kCh5BossPhase2 = 0x8C0BBB6C;
inline constexpr uint32_t kCh5BossPhase3 = 0x8C0BC01C;
inline constexpr uint32_t kCh5BossBurst = 0x8C0BADA0;
inline constexpr uint32_t kCh5BossShapeStep = 0x8C0BA4C8;
inline constexpr uint32_t kCh5BossMissileCreate = 0x8C0BF194;
inline constexpr uint32_t kCh5BossDroneCreate = 0x8C0BEBA0;
inline constexpr uint32_t kCh5BossLaserChargeCreate = 0x8C0BE858;
inline constexpr uint32_t kCh5BossLaserCreate = 0x8C0BE4E4;
inline constexpr uint32_t kCh5BossCoreGlow = 0x8C0BBFB4;
inline constexpr uint32_t kCh5FinalSpirals = 0x8C0BFAE8;
inline constexpr uint32_t kCh5FinalMoveRings = 0x8C0BFD98;
inline constexpr uint32_t kCh5FinalRingWaves = 0x8C0C016C;
inline constexpr uint32_t kCh5FinalRingStart = 0x8C0BFA28;
inline constexpr uint32_t kCh5FinalRingClose = 0x8C0BF964;
inline constexpr uint32_t kCh5FinalRingEnd = 0x8C0BF89C;
inline constexpr uint32_t kCh5FinalOrb = 0x8C0C1CB8;
inline constexpr uint32_t kCh5FinalAim = 0x8C0BF804;
inline constexpr uint32_t kCh5FinalChainBullet = 0x8C0BF7B4;
inline constexpr uint32_t kCh5FinalCharge = 0x8C0C06B4;
inline constexpr uint32_t kCh5EndLaser = 0x8C0C3C24;
inline constexpr uint32_t kCh5EndSpark = 0x8C0C33C8;
inline constexpr uint32_t kCh5EndShipPoint = 0x8C0C441C;
inline constexpr uint32_t kCh5EndOverlay = 0x8C0C1E48;
} // namespace fn

class Ch5Test : public testkit::ChapterTest {
protected:
  void SetUp() override;
  // A float literal of the program image.
  void literal(uint32_t address, float value) { image->f32(address, value, "chapter 5 literal"); }
  void literals(std::initializer_list<std::pair<uint32_t, float>> values) {
    for (const auto& [a, v] : values)
      literal(a, v);
  }
  void word(uint32_t address, uint32_t value) { image->u32(address, value, "chapter 5 word"); }
  // Direct doubles (answering 0) on each of these landed functions.
  void quiet(std::initializer_list<uint32_t> addresses) {
    for (uint32_t a : addresses)
      direct_double(a);
  }
  // The calls a direct double took.
  size_t count(uint32_t address) { return calls(address).size(); }
  // A task's data address by its update word, among list's tasks.
  std::vector<uint32_t> with_update(int32_t list, uint32_t update) const;
  // A bank with a node tree's worth of objects for a model.
  float f(uint32_t a) const { return guest::read_float(a); }
};

// A float of a call's argument registers.
float fr(const testkit::DispatchDouble::Call& c, int i);

} // namespace ch5test
