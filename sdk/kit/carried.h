// The shape every carried function shares: its trace scope, its entry hook with
// the function's own parameters, the body through guest::, and the result.
//
//   uint32_t game::strlen(gptr<char> s) {
//     CARRIED_ENTRY("strlen", 0x8C061274, s);
//     uint32_t n = 0;
//     while (guest::read8(s.addr + n) != 0)
//       ++n;
//     return carried::result(testing, n);
//   }
//
// README.md beside this header shows the registry row and the tests.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "runtime/guest.h"

// Opens the trace scope and hands the entry to the differential tester; the
// body then has `testing` for carried::result.
#define CARRIED_ENTRY(name, address, ...)                                                                              \
  trace::Scope scope(name);                                                                                            \
  uint8_t testing;                                                                                                     \
  diff::enter(testing, name, address __VA_OPT__(, ) __VA_ARGS__);                                                      \
  diff::FinishOnExit finish(testing)

// Keeps a library's registry object linked with every object that includes
// the library's header: a static library drops an object nothing refers to,
// and the registry's rows are reached only through the dispatch table.
//
//   namespace game::clib {
//   const void* registry();
//   }
//   CARRIED_LINK_REGISTRY(game::clib::registry);
#define CARRIED_LINK_REGISTRY(registry_function)                                                                       \
  [[maybe_unused]] static const void* const CARRIED_JOIN(kCarriedRegistryLinked, __COUNTER__) = registry_function()
#define CARRIED_JOIN(a, b) CARRIED_JOIN_(a, b)
#define CARRIED_JOIN_(a, b) a##b

namespace carried {

// Notes the result for a test in progress and hands it back.
template <class T> inline T result(uint8_t testing, T value) {
  if (testing == 1) {
    if constexpr (std::is_same_v<T, float>)
      diff::note_result(std::bit_cast<uint32_t>(value), true);
    else if constexpr (std::is_same_v<T, double>) // fr0 holds the high word
      diff::note_result(static_cast<uint32_t>(std::bit_cast<uint64_t>(value) >> 32), true);
    else if constexpr (requires { value.addr; })
      diff::note_result(value.addr, false);
    else
      diff::note_result(static_cast<uint32_t>(value), false);
  }
  return value;
}

// The lowest guest stack pointer any frame has reached; test support resets
// it to see which part of the stack a call was entitled to write.
inline uint32_t stack_low_water = 0xFFFFFFFF;

// Lowers the guest stack by a frame for the life of the object, also when an
// exception passes.
class StackFrame {
public:
  explicit StackFrame(uint32_t size) : top_(guest::sp) {
    guest::sp = top_ - size;
    if (guest::sp < stack_low_water)
      stack_low_water = guest::sp;
  }
  ~StackFrame() { guest::sp = top_; }
  StackFrame(const StackFrame&) = delete;
  StackFrame& operator=(const StackFrame&) = delete;
  // The stack pointer on entry.
  uint32_t top() const { return top_; }

private:
  uint32_t top_;
};

// Calls a guest function by address with integer words in r4 onwards (and on
// up the stack words, or as the address's argument layout places them); r0.
uint32_t call(uint32_t address, std::initializer_list<uint32_t> words);

} // namespace carried
