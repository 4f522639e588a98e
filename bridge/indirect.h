// Calls through guest function pointers: build the argument words (a value, or
// a guest word read first), place them for the callee and call by address. One
// instance per number of words; the eight-word instance passes its last four
// words as floats.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "bridge/call.h"
#include "bridge/guest_access.h"
#include "runtime/cpu.h"

namespace guest {

// An operand read from guest memory at the moment of the call.
struct ReadWord {
  uint32_t address;
};

namespace detail {

inline uint32_t operand(uint32_t value) { return value; }
inline uint32_t operand(const ReadWord& w) { return load32_at(w.address); }

template <int FloatsFrom, class... Op> CallResult call_words(const uint32_t& function, const Op&... ops) {
  ArgWord words[sizeof...(Op)];
  int i = 0;
  ((words[i] = {operand(ops), static_cast<uint8_t>(i >= FloatsFrom ? 1 : 0), 0}, ++i), ...);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  place(function, words, static_cast<int>(sizeof...(Op)), args);
  return call(function, args);
}

template <class T> constexpr bool is_operand = std::is_same_v<T, uint32_t> || std::is_same_v<T, ReadWord>;

} // namespace detail

template <class A>
requires detail::is_operand<A> CallResult call_words1(const uint32_t& function, const A& a) {
  return detail::call_words<1>(function, a);
}
template <class A, class B>
requires(detail::is_operand<A>&& detail::is_operand<B>) CallResult
    call_words2(const uint32_t& function, const A& a, const B& b) {
  return detail::call_words<2>(function, a, b);
}
template <class A, class B, class C, class D>
requires(detail::is_operand<A>&& detail::is_operand<B>&& detail::is_operand<C>&& detail::is_operand<D>) CallResult
    call_words4(const uint32_t& function, const A& a, const B& b, const C& c, const D& d) {
  return detail::call_words<4>(function, a, b, c, d);
}
// Words 4-7 are float words (their bit patterns).
template <class A, class B, class C, class D>
requires(detail::is_operand<A>&& detail::is_operand<B>&& detail::is_operand<C>&& detail::is_operand<D>) CallResult
    call_words8(const uint32_t& function, const A& a, const B& b, const C& c, const D& d, const uint32_t& e,
                const uint32_t& f, const uint32_t& g, const uint32_t& h) {
  return detail::call_words<4>(function, a, b, c, d, e, f, g, h);
}

// The guest word at the word's address as r4 of the record.
inline CallArgs load32_to_args(CallArgs args, const ArgWord& word) {
  args.int_words[0] = load32_at(word.value);
  return args;
}

// A host function called with words from guest memory, for the carried
// function named; the callee's own result is not passed on.
template <class Fn> struct HostTarget {
  Fn function;
  const char* name;
};

template <class Fn> CallResult call_with_load32(const HostTarget<Fn>& target, uint32_t value, uint32_t address) {
  const uint32_t word = load32_at(address);
  target.function(value, word);
  return {cpu_unknown_word(target.name), 0};
}

template <class Fn> CallResult call_with_load8(const HostTarget<Fn>& target, uint32_t address) {
  const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(read<uint8_t>(address))));
  target.function(byte);
  return {cpu_unknown_word(target.name), 0};
}

} // namespace guest
