// The ship sequences' test fixture: the game-test harness with a real heap,
// task lists and matrix stack, a camera, two player records, and chosen,
// exactly representable values at the tables and literals the sequences
// read. The side effects and rings are doubled by tasks of their kinds on
// list 6, which a frame does not run, so that their liveness is real.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/player/callees.h"
#include "game/ships/common.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace shipstest {

using namespace game::ships;

inline constexpr uint32_t kCamera = testkit::ChapterTest::kCamera;
inline constexpr uint32_t kPlayer0 = testkit::ChapterTest::kShips[0], kPlayer1 = testkit::ChapterTest::kShips[1];
inline constexpr int32_t kDepth = testkit::ChapterTest::kPlaneDepth;

namespace at {
inline constexpr uint32_t kSideEffect = 0x8C0833D8, kShockRingCreate = game::player::callee::kShockRingCreate,
                          kShipModelDraw = testkit::callee::kShipModelDraw;
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kPlayerTurnEffect = testkit::callee::kPlayerTurnEffect;
inline constexpr uint32_t kEaseWord = testkit::callee::kEaseWord, kEaseFloat = game::player::callee::kEaseFloat;
} // namespace at

// What a doubled side effect or ring was made with.
struct Made {
  uint32_t task;
  uint32_t words[4];
  uint32_t stack0;
  float f0;
  std::vector<uint32_t> record; // a ring's 52-byte record, copied at the call
  std::vector<uint32_t> angles; // the three words its angles point at, at the call
};

// What a chapter's ring record holds past its centre and angles: the scale
// and factor pairs' values, the radii, texture and steps, and the two words
// of flags, alpha step, alpha and frames (their padding bytes masked).
struct RingValues {
  float scale, factor, inner, inner_step, outer, outer_step, tex, tex_step;
  uint32_t flags_step, alpha_frames;
};
// Each ship's ring 1 then ring 2, in the order made: the record's values and
// its sprite (the second for ships of polarity 1, given by ship).
void expect_rings(const std::vector<Made>& rings, const RingValues& ring1, const RingValues& ring2,
                  const std::vector<uint32_t>& sprites);

// Doubles at the effect, ring, ship-draw, turn-effect and sound entries.
struct Effects {
  Effects();
  testkit::DispatchDouble side, ring, model, turn, sound, speed;
  std::vector<Made> sides, rings;
};

// The image values, the camera's view and the players the sequences start
// from, over a chapter test's heap, task lists, matrices, camera and ships.
void install_ships(testkit::ImageData& image);
// The same with the chapter test's groundwork, for the benchmark.
void install_scene(testkit::ImageData& image);

class ShipsTest : public testkit::ChapterTest {
public:
  void SetUp() override;
  // The canary stack is checked after each frame and at the test's end.
  void TearDown() override;
  // The data addresses of list n's tasks, in order.
  static std::vector<uint32_t> tasks(uint32_t list);
  // One frame of the task lists 0 to 5: their updates, then their draws.
  static void frame();
  static uint32_t player(uint32_t p) { return p == 0 ? kPlayer0 : kPlayer1; }
};

} // namespace shipstest
