// The one declaration of each guest global, record and record field of the
// game's program. Each subsystem's globals.h declares its words by address
// with the name the part of the program that owns them gives them, the other names in
// the comment, and lists them here so that a test can find an address
// declared twice or two declarations that overlap (README.md).
#pragma once

#include <cstdint>

namespace game::names {

// A global or a whole record in guest memory. A field of a record at a fixed
// address names its record (`within`), inside which it may lie.
struct Global {
  uint32_t address;
  uint32_t width; // bytes
  const char* name;
  const char* within = nullptr;
};

// A field of a record kind (a task's data, a player), by offset.
struct Field {
  const char* record;
  uint32_t offset;
  uint32_t width;
  const char* name;
};

} // namespace game::names
