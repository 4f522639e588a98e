// Chapter 4's test fixture: the chapter fixture base with chosen image values
// where the code reads them, node trees from a double, and the entries of the
// callees the tests answer.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "game/chapter4/chapter4.h"
#include "game/chapter4/globals.h"
#include "runtime/guest.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"

namespace ch4test {

// Entries of the callees the tests double.
namespace at {
inline constexpr uint32_t kModelNodeTreeCreate = 0x8C068AE4;
inline constexpr uint32_t kModelDrawNodes = 0x8C068CF8;
inline constexpr uint32_t kModelDrawNodeTree = 0x8C068C00;
inline constexpr uint32_t kModelDraw = 0x8C06899C;
inline constexpr uint32_t kModelListDraw = 0x8C078DC8;
inline constexpr uint32_t kModelMotionStep = 0x8C06B1A8;
inline constexpr uint32_t kModelMotionFrames = 0x8C06B164;
inline constexpr uint32_t kSoundPlay = 0x8C06C3D0;
inline constexpr uint32_t kSoundEffect = 0x8C06C844;
inline constexpr uint32_t kSequencePlay = 0x8C06C5E4;
inline constexpr uint32_t kSequenceStop = 0x8C06C4A8;
inline constexpr uint32_t kSoundLoadBanks = 0x8C06BEB0;
inline constexpr uint32_t kBankLoadMode = 0x8C067F30;
inline constexpr uint32_t kStageStart = 0x8C071000;
inline constexpr uint32_t kChapterReachedUpdate = 0x8C06F9A0;
inline constexpr uint32_t kStageUnlock = 0x8C06FA30;
inline constexpr uint32_t kFogFadeTo = 0x8C07568C;
inline constexpr uint32_t kLightsFadeTo = 0x8C06BB04;
inline constexpr uint32_t kFogTableSet = 0x8C06B258;
inline constexpr uint32_t kFogColorSet = 0x8C06B268;
inline constexpr uint32_t kFadeLevelSet = 0x8C06B2E0;
inline constexpr uint32_t kFadeTo = 0x8C068658;
inline constexpr uint32_t kBossTimerCreate = 0x8C07B50C;
inline constexpr uint32_t kBossDeathCreate = 0x8C07A6C8;
inline constexpr uint32_t kEnemyTreeCreate = 0x8C07F944;
inline constexpr uint32_t kEffectExplosion = 0x8C080578;
inline constexpr uint32_t kExplosionBurst = 0x8C080DB4;
inline constexpr uint32_t kEffectFlash = 0x8C083690;
inline constexpr uint32_t kEffectFollow = 0x8C081380;
inline constexpr uint32_t kEffectFollowScaled = 0x8C081470;
inline constexpr uint32_t kHomingBulletFire = 0x8C07DB60;
inline constexpr uint32_t kBulletSpriteFireAt10508 = 0x8C07CE54;
inline constexpr uint32_t kBulletFire = 0x8C07D1B8;
inline constexpr uint32_t kBulletFireAt1030c = 0x8C07D1F0;
inline constexpr uint32_t kEnemyDestroyed = 0x8C07BF40;
inline constexpr uint32_t kEnemyLaserCreate = 0x8C07F454;
} // namespace at

// The chapter's own entries that tests double.
inline constexpr uint32_t kWheelCreate = 0x8C0B2010;
inline constexpr uint32_t kCoreCreate = 0x8C0B4C70;
inline constexpr uint32_t kFortressDrone = 0x8C0B3B1C;
inline constexpr uint32_t kFortressGuns = 0x8C0AF098;
inline constexpr uint32_t kFortressScenery = 0x8C0AEDF4;
inline constexpr uint32_t kFortressWatch = 0x8C0AF150;
inline constexpr uint32_t kWheelOrbiter = 0x8C0B28FC;
inline constexpr uint32_t kWheelOrbitWaves = 0x8C0B03F4;
inline constexpr uint32_t kWheelSpinnerWaves = 0x8C0B0954;
inline constexpr uint32_t kWheelGlow = 0x8C0B0E18;
inline constexpr uint32_t kWheelPod = 0x8C0B261C;
inline constexpr uint32_t kWheelHub = 0x8C0B0010;
inline constexpr uint32_t kZigzag = 0x8C0AE71C;
inline constexpr uint32_t kDasher = 0x8C0AEAC8;
inline constexpr uint32_t kStreamEnemy = 0x8C0AE148;
inline constexpr uint32_t kBullet = 0x8C0B5B38;

// Scratch guest memory for parameter blocks and records.
inline constexpr uint32_t kScratch = 0x8C340000;

inline float fl(uint32_t bits) { return std::bit_cast<float>(bits); }

class Ch4Test : public testkit::ChapterTest {
protected:
  void SetUp() override;

  // An image float at an address, once per test.
  void lit(uint32_t address, float value, const std::string& note = "literal") { image->f32(address, value, note); }
  void word(uint32_t address, uint32_t value, const std::string& note = "word") { image->u32(address, value, note); }
  // A float argument of a recorded call: fr4 + n.
  static float fr(const testkit::DispatchDouble::Call& c, int n) { return fl(c.args.float_words[n]); }
  // Node trees from a double: each call gets a zeroed heap block of 64
  // records.
  void trees();
  // A fortress work area in scratch memory as a live task (made by taskCreate
  // with no callbacks, list 6) whose fields a test sets.
  uint32_t fortress_task();

  uint32_t trees_made_ = 0;
};

} // namespace ch4test
