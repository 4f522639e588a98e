// The enemy framework's test fixture: the game-test harness with a real heap
// and task lists, the matrix stack at the unit matrix, a camera at plane depth
// 0, and chosen, exactly representable values at the image addresses the code
// reads. Helpers build hit records, shapes and filings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/common.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace enemytest {

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;
inline constexpr uint32_t kMatrices = 0x8C300000;
inline constexpr uint32_t kCamera = 0x8C310000;
inline constexpr uint32_t kRecords = 0x8C320000; // records 0x100 apart
inline constexpr uint32_t kLists = 0x8C330000;   // shape lists 0x100 apart
// The image values the tests choose.
inline constexpr float kMarginX = 10.0f, kMarginY = 20.0f;
inline constexpr float kUnitBound = 0.5f, kUnitPlaced = 0.25f;
inline constexpr float kWeightUp = 2.0f, kWeightX = 0.5f;
inline constexpr uint16_t kSounds[3] = {71, 72, 73};

// The entries of the stage flow's and the effects' functions the tests double.
inline constexpr uint32_t kScoreAdd = 0x8C06F85C;
inline constexpr uint32_t kChainCount = testkit::callee::kChainCount;
inline constexpr uint32_t kEffectExplosion = testkit::callee::kEffectExplosion;
inline constexpr uint32_t kEffectParticles = game::player::callee::kEffectParticles;

inline uint32_t record(uint32_t n) { return kRecords + 0x100 * n; }

class EnemyTest : public testkit::GameTest {
protected:
  void SetUp() override;
  // A one-entry list of a kind-1 sphere at (x, y, z) radius r, at list n.
  uint32_t sphere_list(uint32_t n, float x, float y, float z, float r);
  // A list of kind-1 spheres given as {x, y, z, r} quadruples.
  uint32_t spheres_list(uint32_t n, std::initializer_list<std::initializer_list<float>> spheres);
  // hitInit of record n with one sphere each for A and B at (x, y).
  uint32_t make(uint32_t n, uint8_t kind, uint16_t hp, uint16_t damage, float x, float y, float r = 1.0f);
  // The records of list n, in order.
  std::vector<uint32_t> filed(uint32_t n) const;
};

} // namespace enemytest
