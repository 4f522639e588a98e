// The chapter 2 boss's test fixture: the game-test harness with a real heap,
// task lists and matrix stack, a camera and two players, bank 4's boss models
// with their node counts and motions, and chosen, exactly representable
// values at the literal pools and chapter 2 data the boss reads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/chapter2/boss_common.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace bosstest {

using namespace game::chapter2::boss;

inline constexpr uint32_t kPlayer0 = testkit::ChapterTest::kShips[0], kPlayer1 = testkit::ChapterTest::kShips[1];
inline constexpr uint32_t kBankData = 0x8C320000;
inline constexpr int32_t kDepth = testkit::ChapterTest::kPlaneDepth; // the camera's plane depth
// The motions' frame counts: body motions 0, 1, 2, the parts' motion 0.
inline constexpr uint32_t kBodyFrames[3] = {33, 41, 21};
inline constexpr uint32_t kPartFramesCount = 17;
// Body node i's object model word, to see core destruction clear it.
inline uint32_t node_model(uint32_t i) { return 0x8C330000 + 0x10 * i; }
inline constexpr uint16_t kIntervalTable[5] = {40, 30, 20, 15, 10};
inline constexpr float kClosing[5] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f};

// The callees' entries the tests double.
namespace at {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kEffectPlaying = 0x8C06CDE8;
inline constexpr uint32_t kLightOn = game::player::callee::kLightOn;
inline constexpr uint32_t kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth,
                          kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset;
inline constexpr uint32_t kExplosionBurst = game::player::callee::kExplosionBurst;
inline constexpr uint32_t kEffectFollowScaled = game::player::callee::kEffectFollowScaled;
} // namespace at

// Direct doubles at every callee the boss reaches for sound, drawing, shots
// and effects; what they were handed is in their calls.
struct Callees {
  Callees();
  testkit::DispatchDouble& operator[](uint32_t address);
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;
};

// The float of a recorded call's float argument n.
float fl(const testkit::DispatchDouble::Call& c, uint32_t n);

// Bank 4, the image values above and the globals the boss reads, over a
// chapter test's heap, task lists, matrices, camera and ships.
void install_boss(testkit::ImageData& image);
// The same with the chapter test's groundwork, for a program without the
// test fixture (the benchmark).
void install_scene(testkit::ImageData& image);

class BossTest : public testkit::ChapterTest {
public:
  void SetUp() override;
  // ch2BossCreate, and the boss record it made (0 when none).
  uint32_t create();
  // The data addresses of list n's tasks, in order.
  static std::vector<uint32_t> tasks(uint32_t list);
  // One frame of the task lists: the updates of lists 0 to 5, then the draws.
  static void frame();
  // Runs frames until the boss's state is `state`, at most `limit`; the count.
  static uint32_t frames_until(uint32_t boss, uint8_t state, uint32_t limit);
};

} // namespace bosstest
