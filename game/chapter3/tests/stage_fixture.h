// The stage half's test fixture: the chapter test base (a real heap, task
// lists, matrix stack, camera and ships) with the real scenery list, the
// scroll step at -0.5, and doubles answering
// the drawing, sound, effect and bullet calls (direct C++ calls as well as
// calls by address). Literals of the program image are written per test with
// exact values; frames run the task lists in the game's order.
#pragma once

#include <cstdint>
#include <vector>

#include "game/chapter3/stage.h"
#include "game/chapter3/stage_entries.h"
#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/enemies/common.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"

namespace ch3test {

using namespace game::chapter3::stage;

inline constexpr uint32_t kBlocks = 0x8C320000; // parameter blocks and tables, 0x100 apart
inline constexpr float kStep = -0.5f;

// The callees the fixture doubles, by guest address.
namespace callee {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kModelDrawMotion = game::player::callee::kModelDrawMotion,
                          kModelMotionStep = game::player::callee::kModelMotionStep,
                          kModelMotionFrames = game::player::callee::kModelMotionFrames,
                          kBulletSpinCreate = game::enemies::entry::kBulletSpinCreate,
                          kEffectFollowScaled = game::player::callee::kEffectFollowScaled,
                          kEffectFlash = game::player::callee::kEffectFlash,
                          kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth, kGroupCount = 0x8C07C39C,
                          kHitRegister = 0x8C079B20;
} // namespace callee

class StageTest : public testkit::ChapterTest {
protected:
  void SetUp() override;

  testkit::DispatchDouble& at(uint32_t address) { return direct_double(address); }
  const std::vector<testkit::DispatchDouble::Call>& calls(uint32_t address) { return at(address).calls(); }

  // Invented image data: a float or a word of a literal pool or the chapter's
  // data.
  void lit(uint32_t address, float value, const char* note = "chapter 3 literal");
  void word(uint32_t address, uint32_t value, const char* note = "chapter 3 word");
  // Vertices (x, y) of a square of half-side h about the origin, at an image
  // address.
  void square(uint32_t address, float h, const char* note = "chapter 3 vertex list");

  // A cleared 64-byte parameter block n at kBlocks + 0x100 n, with x, y, z.
  uint32_t block(uint32_t n, float x = 0.0f, float y = 0.0f, float z = 0.0f);

  // One frame: updates of lists 0 to 4 (the scenery list cleared before list
  // 1, as the camera's first task there does), then the draws of lists 0 to 5.
  void frame();
  // The data addresses of the tasks in a list, in order, whose update (or,
  // for update 0, any) is the given one.
  std::vector<uint32_t> tasks(int list, uint32_t update = 0) const;
  bool ending(uint32_t task) const;
  uint8_t scenery_count() const;

  // The player records' x and y (+96, +100).
  void ships(float x0, float y0, float x1, float y1);

  float f(uint32_t address) const { return guest::read_float(address); }

  // A square of half-side h at (x, y) in this frame's scenery list (its
  // polygon and vertices in main memory, slot n).
  void solid_square(uint32_t n, float x, float y, float h);

  // What the doubled model draws answer: 0 drawn in view, else culled.
  uint32_t clip = 0;
};

} // namespace ch3test
