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

std::vector<uint32_t> Ch5Test::with_update(int32_t list, uint32_t update) const {
  std::vector<uint32_t> out;
  for (uint32_t d : tasks(list))
    if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == update &&
        guest::read8(d - game::core::kTaskHeader + game::core::kTaskCountdown) == 0)
      out.push_back(d);
  return out;
}

std::vector<float> Ch5Test::current_matrix() {
  constexpr uint32_t kCopy = 0x8C33FF00; // 64 bytes no test uses
  game::njGetMatrix(gptr<float>(kCopy));
  std::vector<float> out;
  for (uint32_t i = 0; i < 64; i += 4)
    out.push_back(guest::read_float(kCopy + i));
  return out;
}

std::vector<std::vector<float>>& Ch5Test::matrices_at(uint32_t address) {
  auto& seen = matrices_[address];
  direct_double(address).answers([&seen](const CallArgs&) {
    seen.push_back(current_matrix());
    return CallResult{};
  });
  return seen;
}

float fr(const testkit::DispatchDouble::Call& c, int i) { return std::bit_cast<float>(c.args.float_words[i]); }

} // namespace ch5test
