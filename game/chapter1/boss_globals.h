// Chapter 1's boss half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter1::boss {

inline constexpr std::array<names::Global, 0> kNames{};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::chapter1::boss
