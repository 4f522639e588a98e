/*
 * Hands out game::names globals and fields as vectors returned by value.
 */
#pragma once

#include <vector>

#include "game/names.h"

namespace gamenames {
std::vector<game::names::Global> all_globals();
std::vector<game::names::Field> all_fields();
} // namespace gamenames
