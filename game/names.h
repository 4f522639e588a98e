// The one declaration of each guest global, record and record field of the
// game's program. Each subsystem's globals.h declares its words by address
// with the name the part of the program that owns them gives them, the other names in
// the comment, and lists them here so that a test can find an address
// declared twice or two declarations that overlap (README.md).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// A library that holds two subsystems (a chapter's stage and its boss) lists
// each half's words in the half's own header; its globals.h joins the lists.
template <class List> consteval std::size_t length() {
  if constexpr (std::is_array_v<List>)
    return std::extent_v<List>;
  else
    return std::tuple_size_v<List>;
}
template <class T, class A, class B> constexpr std::array<T, length<A>() + length<B>()> join(const A& a, const B& b) {
  std::array<T, length<A>() + length<B>()> out{};
  std::size_t i = 0;
  for (const T& e : a)
    out[i++] = e;
  for (const T& e : b)
    out[i++] = e;
  return out;
}

} // namespace game::names
