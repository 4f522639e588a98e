/*
 * Writes the literals chapter 5 tests share, finds live tasks by their update word, and reads
 * floats back from recorded calls.
 */
#include "game/chapter5/tests/fixture.h"

#include <bit>

#include "game/core/globals.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {

void Ch5Test::SetUp() {
  ChapterTest::SetUp();
  // The picture fades' shared position.
  literals({{0x8C0C51C8, 320.0f}, {0x8C0C51CC, 240.0f}, {0x8C0C51D0, 1.0f}});
}

// Tasks with a non-zero countdown byte are left out, and the result is empty when none match.
// Header fields lie kTaskHeader bytes below the data address.
std::vector<uint32_t> Ch5Test::with_update(int32_t list, uint32_t update) const {
  std::vector<uint32_t> out;
  for (uint32_t d : tasks(list))
    if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == update &&
        guest::read8(d - game::core::kTaskHeader + game::core::kTaskCountdown) == 0)
      out.push_back(d);
  return out;
}

// Registers are recorded as raw words, so the bits are reinterpreted, not converted.
float fr(const testkit::DispatchDouble::Call& c, int i) { return std::bit_cast<float>(c.args.float_words[i]); }

} // namespace ch5test
