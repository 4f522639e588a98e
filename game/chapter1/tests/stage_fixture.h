// What the stage half's tests share: the chapter fixture with the drawing,
// sound, bullet and effect callees doubled, literal words of the image, and
// parameter blocks in free RAM.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "game/player/callees.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"

namespace ch1test {

// Callees the enemies reach, doubled by default.
namespace fn {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kModelDrawMotion = game::player::callee::kModelDrawMotion,
                          kModelMotionStep = game::player::callee::kModelMotionStep,
                          kModelMotionFrames = game::player::callee::kModelMotionFrames,
                          kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset,
                          kEffectFlash = game::player::callee::kEffectFlash,
                          kEffectFollowScaled = game::player::callee::kEffectFollowScaled,
                          kBulletFireAt10308 = 0x8C07D1D4, kEnemyDestroyed = testkit::callee::kEnemyDestroyed;
} // namespace fn

// Generic kinds' update and draw entries.
inline constexpr uint32_t kTreeUpdate = testkit::callee::kTreeUpdate, kModel3Update = testkit::callee::kModel3Update;

class StageTest : public testkit::ChapterTest {
protected:
  // Free RAM for parameter blocks and node trees, above the chapter fixture's.
  static constexpr uint32_t kBlocks = 0x8C320000;
  static constexpr uint32_t kTrees = 0x8C330000;

  void SetUp() override;
  // A literal word of the image.
  void lit(uint32_t address, float value) { image->f32(address, value, "literal"); }
  void word(uint32_t address, uint32_t value) { image->u32(address, value, "literal"); }
  // A 64-byte parameter block in free RAM, cleared.
  uint32_t block(uint32_t i = 0);
  // The model draws report a view result: 0 drawn, 63 outside.
  void view(uint32_t clip);
  // The calls a double took, by address.
  size_t count(uint32_t address) { return calls(address).size(); }
  static float f(uint32_t w) { return std::bit_cast<float>(w); }
  static uint32_t w(float v) { return std::bit_cast<uint32_t>(v); }
  // The float argument n (fr4 + n) of a recorded call.
  static float farg(const testkit::DispatchDouble::Call& c, int n);
  // The kill countdown of a task.
  static uint8_t countdown(uint32_t data);
};

} // namespace ch1test
