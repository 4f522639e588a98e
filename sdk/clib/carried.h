// The shape every carried function of the C runtime shares: its trace scope,
// its entry hook with the function's own parameters, and the closing half.
//
//   uint32_t game::strlen(gptr<char> s) {
//     CLIB_ENTRY("strlen", 0x8C061274, s);
//     ... body through guest:: ...
//     return clib::result(testing, n);
//   }
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"

#define CLIB_ENTRY(name, address, ...)                                                                                 \
  trace::Scope scope(name);                                                                                            \
  uint8_t testing;                                                                                                     \
  diff::enter(testing, name, address __VA_OPT__(, ) __VA_ARGS__);                                                      \
  diff::FinishOnExit finish(testing)

namespace game::clib {

const void* registry();
// Every object of the library keeps the registry linked with it.
[[maybe_unused]] static const void* const kRegistryLinked = registry();

// Notes the result for a test in progress and hands it back.
template <class T> inline T result(uint8_t testing, T value) {
  if (testing == 1) {
    if constexpr (std::is_same_v<T, float>)
      diff::note_result(std::bit_cast<uint32_t>(value), true);
    else if constexpr (requires { value.addr; })
      diff::note_result(value.addr, false);
    else
      diff::note_result(static_cast<uint32_t>(value), false);
  }
  return value;
}

// Lowers the guest stack by a frame for the life of the object, also when an
// exception passes.
class StackFrame {
public:
  explicit StackFrame(uint32_t size);
  ~StackFrame();
  StackFrame(const StackFrame&) = delete;
  StackFrame& operator=(const StackFrame&) = delete;
  // The stack pointer on entry.
  uint32_t top() const { return top_; }

private:
  uint32_t top_;
};

// Calls a guest function by address with integer words in r4 onwards; r0.
uint32_t call(uint32_t address, std::initializer_list<uint32_t> words);

} // namespace game::clib
