// What a test of a chapter's code starts from: the game-test harness with a
// real heap (pattern-filled) and task lists, the game's globals cleared as the
// start-up leaves them, the matrix stack over the unit matrix, the stage
// command table, a camera and two ships, the random generator seeded, and
// recording doubles made on demand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "sdk/shinobi/globals.h"
#include "testkit/game_test.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

// The game's globals that the start-up leaves cleared: the play state, the
// light and fog words, the stage's words, the enemy framework's lists and
// pools, and the chapters' words.
void clear_game_globals();

// What ChapterTest::SetUp starts with, for a benchmark or a fixture outside
// the harness: the stack pointer, the heap record and the heap (pattern-filled)
// with its allocator started, the game's globals cleared, the task lists, and
// the matrix stack over the unit matrix with the current matrix the unit one.
void install_chapter_scene(ImageData& image);

class ChapterTest : public GameTest {
public:
  static constexpr uint32_t kHeap = 0x8C200000;
  static constexpr uint32_t kHeapBytes = 0x100000;
  static constexpr uint8_t kHeapPattern = 0xA5;
  static constexpr uint32_t kMatrices = 0x8C300000;
  static constexpr uint32_t kCamera = 0x8C310000;
  static constexpr uint32_t kShips[2] = {0x8C310100, 0x8C310300};
  static constexpr int32_t kPlaneDepth = 10;
  static constexpr uint32_t kFbrMainSysTbl =
      game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it

protected:
  void SetUp() override;

  // One play frame's updates: lists 0 to 6 in order; then, with draw, their
  // draws.
  void frame(bool draw = false);
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }

  // A recording double at an address, made on first use; direct_double also
  // takes the carried function's C++ calls.
  DispatchDouble& double_at(uint32_t address);
  DispatchDouble& direct_double(uint32_t address);
  std::vector<DispatchDouble::Call> calls(uint32_t address) { return double_at(address).calls(); }
  // Lets the real function at the address answer again.
  void release(uint32_t address) { doubles_.erase(address); }

  // The current matrix's sixteen floats.
  static std::vector<float> current_matrix();
  // The current matrix at each call of the function at an address, which
  // answers 0 (a direct double in place of the function).
  std::vector<std::vector<float>>& matrices_at(uint32_t address);

  // The data addresses of a list's tasks, in order.
  std::vector<uint32_t> tasks(int32_t list) const;

  // A stage program at an address of the image.
  void program(uint32_t at, std::initializer_list<uint32_t> words) { stage_program(*image, at, words); }
  // Record i of a spawn script at an address of the image.
  void script_record(uint32_t list, uint32_t i, const ScriptRecordSpec& record) {
    write_script_record(list, i, record, image);
  }

private:
  std::map<uint32_t, std::unique_ptr<DispatchDouble>> doubles_;
  std::map<uint32_t, std::vector<std::vector<float>>> matrices_;
};

} // namespace testkit
