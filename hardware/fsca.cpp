#include "hardware/fsca.h"

#include <bit>
#include <cmath>
#include <memory>
#include <numbers>

#include "hardware/rounding.h"

namespace orvel::sh4 {

namespace {

// Entries of the console's half-period table that are not the correctly
// rounded sine; every other entry is the nearest float to sin(i * 2pi/65536),
// which lies within the table's stated 1.2e-7 of the console's value.
struct KnownHalf {
  uint32_t index;
  uint32_t bits;
};
constexpr KnownHalf kKnownHalf[] = {{1, 0x38C91000}, {2, 0x39491000}, {3, 0x3996CA00}, {32767, 0x38C90800}};

std::unique_ptr<FscaEntry[]> build() {
  NearestRounding nearest;
  auto half = std::make_unique<float[]>(0x8000);
  for (uint32_t i = 0; i < 0x8000; ++i)
    half[i] = static_cast<float>(std::sin(static_cast<double>(i) * (2.0 * std::numbers::pi / 65536.0)));
  half[0] = 0.0f;
  for (const KnownHalf& k : kKnownHalf)
    half[k.index] = std::bit_cast<float>(k.bits);

  auto sine = [&](uint32_t i) {
    return i < 0x8000 ? half[i] : std::bit_cast<float>(std::bit_cast<uint32_t>(half[i - 0x8000]) ^ 0x80000000u);
  };
  auto table = std::make_unique<FscaEntry[]>(0x10000);
  for (uint32_t i = 0; i < 0x10000; ++i)
    table[i] = {sine(i), sine((i + 0x4000) & 0xFFFF)};
  return table;
}

} // namespace

const FscaEntry* fsca_table() {
  static const std::unique_ptr<FscaEntry[]> table = build();
  return table.get();
}

} // namespace orvel::sh4
