// The drawing layer's test fixture: a game test with a guest stack, the 3-D
// library's drawing context and view words that the natives read (poisoned
// image words otherwise), the task system answered by doubles, and helpers.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "testkit/game_test.h"

namespace drawtest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl;            // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kWork = 0x8C300000; // task data handed out by the taskCreate double
inline constexpr uint32_t kData = 0x8C310000; // records of a test

class DrawTest : public testkit::GameTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Every taskCreate returns the next of these (0: the heap is out).
  void task_data(std::vector<uint32_t> addresses);
  const std::vector<testkit::DispatchDouble::Call>& created() const { return create_->calls(); }
  const std::vector<testkit::DispatchDouble::Call>& ended() const { return end_->calls(); }
  const std::vector<testkit::DispatchDouble::Call>& killed() const { return kill_->calls(); }

  uint32_t context_control() const;

private:
  std::unique_ptr<testkit::DispatchDouble> create_, end_, kill_;
};

inline void put_floats(uint32_t a, std::initializer_list<float> v) {
  for (float f : v) {
    guest::write_float(a, f);
    a += 4;
  }
}
inline void put_words(uint32_t a, std::initializer_list<uint32_t> v) {
  for (uint32_t w : v) {
    guest::write32(a, w);
    a += 4;
  }
}
inline float fr(uint32_t word) { return std::bit_cast<float>(word); }

} // namespace drawtest
