// The boss half's test fixture: the chapter test base with the boss's image
// data (terminated hit-shape lists, the fire-point and station tables, the
// literals its code reads, chosen exactly representable), a 12-node body
// model in bank 3, and doubles for what the boss calls outside its half:
// sound, bullets, effects, the death sequence and the stage lock, and the
// body's motion step, whose end a test scripts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/chapter1/boss.h"
#include "game/chapter1/boss_globals.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"

namespace ch1boss {

using namespace game::chapter1::boss;

// The entries of the landed functions the tests double.
namespace at {
using namespace testkit::callee; // the shared entries, and besides them:
inline constexpr uint32_t kEffectFlash = game::player::callee::kEffectFlash;
inline constexpr uint32_t kEaseWord = testkit::callee::kEaseWord, kEaseFloat = game::player::callee::kEaseFloat,
                          kModelMotionStep = game::player::callee::kModelMotionStep;
inline constexpr uint32_t kSpriteAtMatrix = game::player::callee::kSpriteAtMatrix,
                          kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset,
                          kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth;
inline constexpr uint32_t kLightAdd = 0x8C06B664, kLightsMix = 0x8C06B844, kPathCreate = 0x8C06D9F4,
                          kPathAt = 0x8C06DD40, kPathFree = 0x8C06D9D0, kCameraTargetSet = 0x8C078C30,
                          kCameraTargetRelease = 0x8C078C4C, kPlayerTurnEffect = testkit::callee::kPlayerTurnEffect,
                          kVibrationStart = game::player::callee::kVibrationStart, kPointsAngles = 0x8C06D43C;
} // namespace at

// The image values the tests choose.
inline constexpr float kStartY = 40.0f;
inline constexpr float kGlowBase = 3.0f;
inline constexpr float kClimbTop = 4.0f, kClimbStep = 1.0f, kEscapeY = 100.0f;
inline constexpr uint16_t kDelays[3] = {20, 15, 9};

// A float of the image with a ledger note.
struct Lit {
  uint32_t address;
  float value;
};

class BossTest : public testkit::ChapterTest {
protected:
  void SetUp() override;
  // Checks the canary stack laid at the start (step() checks it each frame).
  void TearDown() override;

  // Floats and words of the image.
  void lits(std::initializer_list<Lit> values);
  void words(uint32_t at, std::initializer_list<uint32_t> values);

  // The boss task created by ch1BossCreate; 0 when none was.
  uint32_t create_boss();
  // One frame of the state machine, called as the task runner would.
  void step(uint32_t boss, int n = 1);
  // Doubles for every outside callee of the fight.
  void double_outside();
  // The body motion's end, as the doubled motion step reports it.
  bool motion_done = false;
  // The calls of the doubled motion step for the body (model 0x30000).
  uint32_t body_steps = 0;

private:
  std::unique_ptr<testkit::StackWatch> stack_;
};

// A field of a record at the offset of its layout, and its expected value.
struct Field {
  uint32_t offset, width, value;
};
// Checks each field of the record, read with its width (1, 2 or 4 bytes).
void expect_fields(uint32_t record, std::initializer_list<Field> fields);
inline uint32_t bits(float f) { return __builtin_bit_cast(uint32_t, f); }

// Record helpers.
inline uint8_t u8(uint32_t a) { return guest::read8(a); }
inline uint16_t u16(uint32_t a) { return guest::read16(a); }
inline uint32_t u32(uint32_t a) { return guest::read32(a); }
inline float f32(uint32_t a) { return guest::read_float(a); }
// A float argument of a recorded call: the n-th float register.
inline float float_arg(const testkit::DispatchDouble::Call& c, int n) {
  float f;
  const uint32_t w = c.args.float_words[n];
  static_assert(sizeof f == sizeof w);
  __builtin_memcpy(&f, &w, 4);
  return f;
}

} // namespace ch1boss
