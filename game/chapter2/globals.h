// Chapter 2's words in guest memory. The stage half and the boss half each
// declare theirs in their own header; the lists are joined here for the names
// check, which reads game::chapter2::kNames and kFields.
#pragma once

#include <array>

#include "game/chapter2/boss_globals.h"
#include "game/chapter2/stage_globals.h"
#include "game/names.h"

namespace game::chapter2 {

inline constexpr auto kNames = names::join<names::Global>(stage::kNames, boss::kNames);
inline constexpr auto kFields = names::join<names::Field>(stage::kFields, boss::kFields);

} // namespace game::chapter2
