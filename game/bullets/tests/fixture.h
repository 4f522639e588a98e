// The bullet code's test fixture: the game-test harness with a real heap and
// task lists, the matrix stack, the literal pools and tables invented at every
// address the bullet code reads, a camera, two ships, and recording doubles
// on the callees of other libraries (and on the sprite draws); every test runs
// over a canary-filled guest stack, checked at its end.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/bullets/globals.h"
#include "game/bullets/tests/stack_guard.h"
#include "game/core/core.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/game_test.h"
#include "testkit/random_draws.h"

namespace bullettest {

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;
inline constexpr uint32_t kMatrices = 0x8C300000;
inline constexpr uint32_t kCamera = 0x8C310000;
inline constexpr uint32_t kShips[2] = {0x8C310100, 0x8C310300};
inline constexpr uint32_t kPlaneDepth = 10;
// The carried callees of other libraries, doubled by their addresses.
inline constexpr uint32_t kPlayerAbsorb = testkit::callee::kPlayerAbsorb;
inline constexpr uint32_t kHitInit = game::player::callee::kHitInit;
inline constexpr uint32_t kHitFile = game::player::callee::kHitFile;
inline constexpr uint32_t kSceneryHit = game::player::callee::kSceneryHit;
inline constexpr uint32_t kAnimStart = testkit::callee::kAnimStart;
inline constexpr uint32_t kAnimStep = testkit::callee::kAnimStep;
inline constexpr uint32_t kSpriteAtMatrix = game::player::callee::kSpriteAtMatrix;
inline constexpr uint32_t kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth;
inline constexpr uint32_t kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset;
// Carried here, doubled where a test looks only at its caller.
inline constexpr uint32_t kEffectBurst = game::player::callee::kEffectBurst;
inline constexpr uint8_t kPattern = 0xA5;
// The literal pools the bullet code reads.
inline constexpr uint32_t kPoolStart = 0x8C07C40C, kPoolEnd = 0x8C07F620;
inline constexpr uint32_t kBurstScale = 0x8C081548;

// A float of the pools as the fixture invents it: distinct at every address
// and exactly representable.
inline float invented(uint32_t address) { return 2.0f + static_cast<float>((address - kPoolStart) / 4) * 0.25f; }
inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

using testkit::RandomDraws;
inline float as_float(uint32_t w) { return std::bit_cast<float>(w); }

class Callees {
public:
  Callees();
  testkit::DispatchDouble& at(uint32_t address) { return *doubles_.at(address); }
  const std::vector<testkit::DispatchDouble::Call>& calls(uint32_t address) { return at(address).calls(); }
  // Lets the carried function answer again.
  void drop(uint32_t address) { doubles_.erase(address); }

private:
  std::map<uint32_t, std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

class BulletTest : public testkit::GameTest {
protected:
  void SetUp() override;
  void TearDown() override;
  void literal(uint32_t address, float value) { guest::write_float(address, value); }
  float f(uint32_t address) const { return guest::read_float(address); }
  // Three floats in guest scratch memory; returns their address.
  uint32_t point(float x, float y, float z);
  // One frame of list 4: its updates, then its draws.
  void frame() {
    game::taskRunList(4);
    game::taskDrawList(4);
    guest::write32(game::core::kFrameCount, guest::read32(game::core::kFrameCount) + 1);
  }
  // The number of live tasks in list 4.
  uint32_t live();

  std::unique_ptr<Callees> callees;
  std::optional<StackGuard> stack;
  uint32_t scratch_ = 0x8C318000;
};

} // namespace bullettest
