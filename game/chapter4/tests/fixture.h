// Chapter 4's test fixture: the chapter fixture base with chosen image values
// where the code reads them, node trees from a double, and the entries of the
// callees the tests answer.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "game/chapter4/chapter4.h"
#include "game/chapter4/globals.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"

namespace ch4test {

// Entries of the callees the tests double.
namespace at {
inline constexpr uint32_t kModelNodeTreeCreate = testkit::callee::kModelNodeTreeCreate;
inline constexpr uint32_t kModelDrawNodes = testkit::callee::kModelDrawNodes;
inline constexpr uint32_t kModelDrawNodeTree = 0x8C068C00;
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kModelMotionStep = game::player::callee::kModelMotionStep;
inline constexpr uint32_t kModelMotionFrames = game::player::callee::kModelMotionFrames;
inline constexpr uint32_t kExplosionBurst = game::player::callee::kExplosionBurst;
inline constexpr uint32_t kEffectFlash = game::player::callee::kEffectFlash;
inline constexpr uint32_t kEffectFollow = testkit::callee::kEffectFollow;
inline constexpr uint32_t kEffectFollowScaled = game::player::callee::kEffectFollowScaled;
inline constexpr uint32_t kEnemyDestroyed = testkit::callee::kEnemyDestroyed;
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
inline constexpr uint32_t kZigzag = testkit::callee::kZigzag;
inline constexpr uint32_t kDasher = testkit::callee::kDasher;
inline constexpr uint32_t kStreamEnemy = testkit::callee::kStreamEnemy;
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
  // A boss timer made on the fortress F: its place, its run and time-up flags
  // and its seconds.
  static void expect_boss_timer(const testkit::DispatchDouble::Call& c, uint32_t F, uint32_t seconds);
  // Node trees from a double: each call gets a zeroed heap block of 64
  // records.
  void trees();
  // A fortress work area in scratch memory as a live task (made by taskCreate
  // with no callbacks, list 6) whose fields a test sets.
  uint32_t fortress_task();

  uint32_t trees_made_ = 0;
};

} // namespace ch4test
