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

#include "bridge/dispatch.h"
#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "runtime/guest.h"

// Opens the trace scope and hands the entry to the differential tester; the
// body then has `testing` for carried::result. A test double installed for the
// address's direct calls (testkit::DispatchDouble::direct) answers instead of
// the body; without one this costs one test of a counter.
#define CARRIED_ENTRY(name, address, ...)                                                                              \
  CARRIED_DIRECT_DOUBLE(address __VA_OPT__(, ) __VA_ARGS__);                                                           \
  trace::Scope scope(name);                                                                                            \
  uint8_t testing;                                                                                                     \
  diff::enter(testing, name, address __VA_OPT__(, ) __VA_ARGS__);                                                      \
  diff::FinishOnExit finish(testing)

// The hand-over to a direct double, for entry lines of their own.
#define CARRIED_DIRECT_DOUBLE(address, ...)                                                                            \
  if (bridge::g_direct_overrides != 0) [[unlikely]] {                                                                  \
    CallResult carried_answer;                                                                                         \
    if (carried::detail::answer_direct(carried_answer, address __VA_OPT__(, ) __VA_ARGS__))                            \
      return carried::detail::answered<carried::detail::returns_void(__PRETTY_FUNCTION__)>(carried_answer);            \
  }                                                                                                                    \
  static_assert(true)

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

namespace detail {

// A parameter as the words a call by guest address would pass: floats to the
// float registers, 64-bit values as two words; a host pointer passes 0.
template <class T> void add_words(ArgWord* words, int& n, const T& v) {
  using U = std::remove_cvref_t<T>;
  if (n >= 20)
    return;
  if constexpr (std::is_same_v<U, float>) {
    words[n++] = {std::bit_cast<uint32_t>(v), 1, 0};
  } else if constexpr (std::is_pointer_v<U>) {
    words[n++] = {0, 0, 0};
  } else if constexpr (sizeof(U) == 8 && std::is_trivially_copyable_v<U>) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    words[n++] = {static_cast<uint32_t>(bits), 0, 1};
    if (n < 20)
      words[n++] = {static_cast<uint32_t>(bits >> 32), 0, 0};
  } else if constexpr (
      requires { v.addr; } || requires { v.bits; } || std::is_enum_v<U> || std::is_integral_v<U>) {
    words[n++] = {bridge::detail::to_word(v), 0, 0};
  } else if constexpr (sizeof(U) == 4 && std::is_trivially_copyable_v<U>) {
    words[n++] = {std::bit_cast<uint32_t>(v), 0, 0};
  } else {
    words[n++] = {0, 0, 0};
  }
}

// Asks the direct double of the address, if there is one, with the placed words.
bool answer_direct_words(CallResult& out, uint32_t address, const ArgWord* words, int count);

template <class... A> bool answer_direct(CallResult& out, uint32_t address, const A&... args) {
  const bridge::CallHandler* h = bridge::find_direct_override(guest::normalise(address));
  if (h == nullptr)
    return false;
  ArgWord words[20] = {};
  int n = 0;
  (add_words(words, n, args), ...);
  return answer_direct_words(out, address, words, n);
}

// A double's result as the carried function's result type, read from the
// registers a call by guest address leaves it in.
struct Answer {
  CallResult r;
  template <class T> operator T() const {
    if constexpr (std::is_same_v<T, CallResult>)
      return r;
    else if constexpr (std::is_same_v<T, float>)
      return std::bit_cast<float>(r.fr0());
    else if constexpr (std::is_same_v<T, bridge::BothRegisters>)
      return {r.r0(), r.fr0()};
    else if constexpr (sizeof(T) == 8)
      return std::bit_cast<T>(r.int_word);
    else
      return bridge::detail::from_word<T>(r.r0());
  }
};

// Whether a function's signature, as the compiler spells it, returns nothing.
consteval bool returns_void(const char* signature) {
  const char* s = signature;
  for (const char* skip : {"static ", "virtual "}) {
    const char* p = skip;
    const char* t = s;
    while (*p != 0 && *t == *p)
      ++p, ++t;
    if (*p == 0)
      s = t;
  }
  return s[0] == 'v' && s[1] == 'o' && s[2] == 'i' && s[3] == 'd' && s[4] == ' ' && s[5] != '*' && s[5] != '&';
}

template <bool Void> auto answered(const CallResult& r) {
  if constexpr (Void)
    return;
  else
    return Answer{r};
}

} // namespace detail

// Calls a guest function by address with integer words in r4 onwards (and on
// up the stack words, or as the address's argument layout places them); r0.
uint32_t call(uint32_t address, std::initializer_list<uint32_t> words);

// Calls a guest function by address with the eight words a task update or a
// behaviour takes: four integer words in r4-r7 and four floats in fr4-fr7; r0.
uint32_t call8(uint32_t address, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
               float f7);

} // namespace carried
