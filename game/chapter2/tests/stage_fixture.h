// The stage half's test fixture: the chapter harness with hit slots and
// lists, one-sphere shape lists at every list address the code hands on, and
// direct doubles on what draws, sounds and fires, so that frames run on the
// real task lists without banks or sound.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/chapter2/chapter2.h"
#include "game/chapter2/stage_globals.h"
#include "game/enemies/common.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"

namespace ch2test {

// The entries of the services the tests double.
namespace svc {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset,
                          kModelMotionStep = game::player::callee::kModelMotionStep,
                          kBulletSpinCreate = game::enemies::entry::kBulletSpinCreate,
                          kEffectFollowScaled = game::player::callee::kEffectFollowScaled, kEnemyDestroyed = testkit::callee::kEnemyDestroyed,
                          kEnemyDeathBullets = testkit::callee::kEnemyDeathBullets, kChainCount = testkit::callee::kChainCount,
                          kLaserFireThin = 0x8C07F5F8;
} // namespace svc

// Parameter blocks and other records of the tests, 0x100 apart, outside the
// image and the heap.
inline constexpr uint32_t kBlocks = 0x8C340000;
inline uint32_t block(uint32_t n) { return kBlocks + 0x100 * n; }

class StageTest : public testkit::ChapterTest {
protected:
  void SetUp() override;
  // A zeroed 64-byte parameter block n with its position.
  uint32_t params(uint32_t n, float x, float y, float z = 0.0f);
  // The same block with every byte from 12 on a value of its own (byte i
  // holds 0x40 + i), so that a field read from its neighbour shows.
  uint32_t distinct_params(uint32_t n, float x, float y, float z = 0.0f);
  // The float constant of the image at an address.
  void constant(uint32_t address, float value) { image->f32(address, value, "a constant of the chapter"); }
  void constants(std::initializer_list<std::pair<uint32_t, float>> values) {
    for (const auto& [a, v] : values)
      constant(a, v);
  }
  // The first word (r4) of each call of a double.
  std::vector<uint32_t> firsts(uint32_t address);
  // Whether the task of that data address still runs (its countdown 0).
  static bool alive(uint32_t data);
  // The draw result every enemy model draw gives (0 drawn, 63 outside).
  uint32_t clip = 0;
};

} // namespace ch2test
