// The check behind the game's one-name-per-address rule (game/README.md).
#pragma once

#include <span>
#include <string>

#include "game/names.h"

namespace testkit {

// Problems, one line each: an address or a name declared twice, two
// declarations that overlap other than a field inside its own record, two
// fields of one record kind that overlap or share a name. Empty when sound.
std::string check_names(std::span<const game::names::Global> globals, std::span<const game::names::Field> fields);

} // namespace testkit
