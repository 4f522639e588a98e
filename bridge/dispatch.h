// The dispatch table: one row per carried guest function, from its guest
// address to a wrapper that reads the function's parameters out of a CallArgs
// and packs its result into a CallResult. Each subsystem lists its functions
// once, in a file of its own:
//
//   const bridge::DispatchRow kRows[] = {
//       bridge::carried<0x8C061204, &game::memcpy>("memcpy"),
//   };
//   const bridge::Registrar kRegistrar("clib", kRows);
//
// The wrapper is generated from the function's own type and, when the address
// has one, its argument layout, so the table and the wrappers cannot drift
// apart. The rows of all subsystems are sorted into one table on first use.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/call.h"
#include "bridge/tables.h"
#include "runtime/cpu.h"
#include "runtime/types.h"

namespace bridge {

using Wrapper = CallResult (*)(const CallArgs&);

struct DispatchRow {
  uint32_t address; // P1 form
  const char* name;
  Wrapper wrapper;
  // For the wrapper of an interpreter stub: the counts its stub writes.
  uint8_t is_stub = 0;
  InterpretedArgs stub_counts = {};
};

// Adds one subsystem's rows to the table; a namespace-scope object of the
// subsystem's registry file.
class Registrar {
public:
  Registrar(const char* subsystem, std::span<const DispatchRow> rows);
};

// The sorted table (built on first use) and its lookup by normalised address.
std::span<const DispatchRow> dispatch_table();
const DispatchRow* find_dispatch(uint32_t normalised);
// The subsystem that registered a row of the table, and a row by its name
// (the first of that name; a linear search, for tests and reports).
const char* subsystem_of(const DispatchRow* row);
const DispatchRow* find_dispatch_by_name(const char* name);
// Counts the builds of the table from 1 up; what was derived from it is stale
// when the count has moved.
uint32_t dispatch_generation();
// Problems of the registered rows: duplicate addresses, rows without a
// wrapper, addresses not in P1 form. Empty when the table is sound.
std::string check_dispatch_table();
// The same checks on any list of rows.
std::string check_dispatch_rows(std::vector<DispatchRow> rows);

// Test support: a handler that answers the calls by guest address to one
// address ahead of the boot ROM, the interpreter and the table, for the life of
// a test double (testkit::DispatchDouble); never set in a run.
using CallHandler = std::function<CallResult(const CallArgs&)>;
// Puts the handler in front of the address (normalised) and returns the one it
// covers, or null; passing the returned handler back restores it.
const CallHandler* set_call_override(uint32_t normalised, const CallHandler* handler);
const CallHandler* find_call_override(uint32_t normalised);
// How many overrides are in place: the call path looks them up only when some are.
inline uint32_t g_call_overrides = 0;
// The same for direct C++ calls of the carried function at an address: its
// entry line hands the call to the handler instead of running the body.
const CallHandler* set_direct_override(uint32_t normalised, const CallHandler* handler);
const CallHandler* find_direct_override(uint32_t normalised);
inline uint32_t g_direct_overrides = 0;

// A function carried with both result registers: the machine code leaves one
// result in r0 and another in fr0.
struct BothRegisters {
  uint32_t r0;
  uint32_t fr0;
};

namespace detail {

template <class T> struct is_gptr : std::false_type {};
template <class T> struct is_gptr<gptr<T>> : std::true_type {};
template <class T> struct is_raw_word : std::false_type {};
template <class I, class F> struct is_raw_word<raw_word<I, F>> : std::true_type {};

// Parameters of the float class go to the float registers; 64-bit ones take
// two words; everything else is one word of the integer sequence.
template <class T> constexpr bool is_float_param = std::is_same_v<T, float>;
template <class T> constexpr bool is_wide_param = sizeof(T) == 8 && !is_float_param<T>;

// A parameter from its word: narrow integers from their low bits with the
// extension of their type (the SH-4's char is signed).
template <class T> T from_word(uint32_t w) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<float>(w);
  } else if constexpr (is_gptr<T>::value || is_raw_word<T>::value) {
    return T(w);
  } else if constexpr (std::is_same_v<T, bool>) {
    return (w & 0xFF) != 0;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(from_word<std::underlying_type_t<T>>(w));
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
    if constexpr (std::is_same_v<T, unsigned char>)
      return static_cast<T>(w & 0xFF);
    else
      return static_cast<T>(static_cast<int8_t>(w & 0xFF));
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 2) {
    if constexpr (std::is_unsigned_v<T>)
      return static_cast<T>(w & 0xFFFF);
    else
      return static_cast<T>(static_cast<int16_t>(w & 0xFFFF));
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) {
    return static_cast<T>(w);
  } else {
    static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>, "a parameter passed in one 32-bit word");
    return std::bit_cast<T>(w);
  }
}

// The word of a parameter, as the SH-4 holds it in a register.
template <class T> uint32_t to_word(const T& v) {
  if constexpr (std::is_same_v<T, float>)
    return std::bit_cast<uint32_t>(v);
  else if constexpr (is_gptr<T>::value)
    return v.addr;
  else if constexpr (is_raw_word<T>::value)
    return v.bits;
  else if constexpr (std::is_enum_v<T>)
    return to_word(static_cast<std::underlying_type_t<T>>(v));
  else if constexpr (std::is_integral_v<T> && sizeof(T) <= 8)
    return static_cast<uint32_t>(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(v));
  else {
    static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>, "a value passed in one 32-bit word");
    return std::bit_cast<uint32_t>(v);
  }
}

// The slot codes of one parameter: its word and, for a 64-bit one, the next.
struct ParamSlots {
  uint8_t low = slot::kNone;
  uint8_t high = slot::kNone;
};

// The next slot of a 64-bit value: r7 is followed by fr4, fr11 by nothing and
// stack word 15 by explicit register r0.
constexpr uint8_t next_code(uint8_t code) {
  if (code >= slot::kNone || (code >= 0x0B && code < slot::kStack))
    return slot::kNone;
  return static_cast<uint8_t>(code + 1);
}

// Ordinary convention: floats take fr4-fr11, everything else r4-r7, and both
// overflow into the shared stack words in parameter order. A float after the
// eighth takes the next stack word, as guest::place puts it.
template <class... P> constexpr std::array<ParamSlots, sizeof...(P)> ordinary_slots() {
  std::array<ParamSlots, sizeof...(P)> out{};
  [[maybe_unused]] int ints = 0, floats = 0, stack = 0;
  auto integer_slot = [&]() -> uint8_t {
    if (ints < 4)
      return static_cast<uint8_t>(slot::kInt + ints++);
    if (stack < 16)
      return static_cast<uint8_t>(slot::kStack + stack++);
    return slot::kNone;
  };
  [[maybe_unused]] std::size_t i = 0;
  (
      [&] {
        using T = std::remove_cvref_t<P>;
        if constexpr (is_float_param<T>) {
          if (floats < 8)
            out[i].low = static_cast<uint8_t>(slot::kFloat + floats++);
          else if (stack < 16)
            out[i].low = static_cast<uint8_t>(slot::kStack + stack++);
        } else if constexpr (is_wide_param<T>) {
          out[i].low = integer_slot();
          out[i].high = integer_slot();
        } else {
          out[i].low = integer_slot();
        }
        ++i;
      }(),
      ...);
  return out;
}

template <class... P> constexpr std::array<ParamSlots, sizeof...(P)> layout_slots(const ArgLayout& layout) {
  std::array<ParamSlots, sizeof...(P)> out{};
  [[maybe_unused]] std::size_t i = 0;
  (
      [&] {
        using T = std::remove_cvref_t<P>;
        out[i].low = layout.codes[i];
        if constexpr (is_wide_param<T>)
          out[i].high = next_code(layout.codes[i]);
        ++i;
      }(),
      ...);
  return out;
}

template <uint32_t Address, class... P> constexpr std::array<ParamSlots, sizeof...(P)> wrapper_slots() {
  constexpr int layout = find_layout_index(guest::normalise(Address));
  if constexpr (layout >= 0) {
    static_assert(kArgLayouts[layout].code_count == sizeof...(P),
                  "the parameter list does not match the argument layout");
    return layout_slots<P...>(kArgLayouts[layout]);
  } else {
    return ordinary_slots<P...>();
  }
}

// The word a wrapper reads for a slot code. Register codes read the CPU
// register file as it stands, never the CallArgs' explicit registers.
template <uint8_t Code> inline uint32_t read_slot(const CallArgs& a) {
  if constexpr (Code < 0x04)
    return a.int_words[Code];
  else if constexpr (Code < 0x0C)
    return a.float_words[Code - 0x04];
  else if constexpr (Code < 0x10)
    return 0;
  else if constexpr (Code < 0x20)
    return a.stack_words[Code - 0x10];
  else if constexpr (Code < 0x30)
    return cpu::ctx[Code - 0x20];
  else
    return 0; // no slot: the argument arrives as zero
}

template <class T, ParamSlots S> inline T read_param(const CallArgs& a) {
  if constexpr (is_wide_param<T>) {
    const uint64_t v = read_slot<S.low>(a) | uint64_t{read_slot<S.high>(a)} << 32;
    return std::bit_cast<T>(v);
  } else {
    return from_word<T>(read_slot<S.low>(a));
  }
}

template <class R> inline CallResult pack_result(const R& v) {
  if constexpr (std::is_same_v<R, CallResult>)
    return v;
  else if constexpr (std::is_same_v<R, float>)
    return {0, std::bit_cast<uint32_t>(v)};
  else if constexpr (std::is_same_v<R, BothRegisters>)
    return {v.r0 | uint64_t{v.fr0} << 32, v.fr0 | uint64_t{v.r0} << 32};
  else if constexpr (sizeof(R) == 8)
    return {std::bit_cast<uint64_t>(v), 0};
  else
    return {to_word(v), 0};
}

// Interpreter stubs place each parameter where the guest routine's machine
// code expects it: by the layout row when the address has one (r12-r14 then go
// to the CPU register file), else integer-class parameters in r4-r7 and on up
// the stack words, floats in fr4-fr11. A 64-bit parameter passes its low word.
template <class... P> constexpr std::array<uint8_t, sizeof...(P)> stub_default_slots() {
  std::array<uint8_t, sizeof...(P)> out{};
  [[maybe_unused]] int ints = 0, floats = 0;
  [[maybe_unused]] std::size_t i = 0;
  (
      [&] {
        using T = std::remove_cvref_t<P>;
        if constexpr (is_float_param<T>)
          out[i] = floats < 8 ? static_cast<uint8_t>(slot::kFloat + floats++) : slot::kNone;
        else
          out[i] = ints < 4    ? static_cast<uint8_t>(slot::kInt + ints++)
                   : ints < 20 ? static_cast<uint8_t>(slot::kStack + (ints++ - 4))
                               : slot::kNone;
        ++i;
      }(),
      ...);
  return out;
}

template <uint32_t Address, class... P> constexpr std::array<uint8_t, sizeof...(P)> stub_slots() {
  constexpr int layout = find_layout_index(guest::normalise(Address));
  if constexpr (layout >= 0) {
    static_assert(kArgLayouts[layout].code_count == sizeof...(P),
                  "the parameter list does not match the argument layout");
    std::array<uint8_t, sizeof...(P)> out{};
    for (std::size_t i = 0; i < sizeof...(P); ++i)
      out[i] = kArgLayouts[layout].codes[i];
    return out;
  } else {
    return stub_default_slots<P...>();
  }
}

// The counts a stub writes: the highest register of each kind minus 3 (r14
// gives 11), the highest stack word plus 1.
template <std::size_t N> constexpr InterpretedArgs counts_of(const std::array<uint8_t, N>& slots) {
  InterpretedArgs c{};
  for (uint8_t code : slots) {
    if (code < 0x04)
      c.int_count = std::max<uint8_t>(c.int_count, static_cast<uint8_t>(code + 1));
    else if (code < 0x0C)
      c.float_count = std::max<uint8_t>(c.float_count, static_cast<uint8_t>(code - 0x04 + 1));
    else if (code >= 0x10 && code < 0x20)
      c.stack_count = std::max<uint8_t>(c.stack_count, static_cast<uint8_t>(code - 0x10 + 1));
    else if (code >= 0x24 && code < 0x2F)
      c.int_count = std::max<uint8_t>(c.int_count, static_cast<uint8_t>(code - 0x20 - 3));
  }
  return c;
}

template <uint8_t Code> inline void write_stub_slot(CallArgs& a, uint32_t w) {
  if constexpr (Code < 0x04)
    a.int_words[Code] = w;
  else if constexpr (Code < 0x0C)
    a.float_words[Code - 0x04] = w;
  else if constexpr (Code >= 0x10 && Code < 0x20)
    a.stack_words[Code - 0x10] = w;
  else if constexpr (Code >= 0x2C && Code < 0x2F)
    cpu::ctx[Code - 0x20] = w; // the routine takes them from the register file
  else if constexpr (Code >= 0x20 && Code < 0x30) {
    a.explicit_regs[Code - 0x20] = w;
    a.explicit_mask = static_cast<uint16_t>(a.explicit_mask | 1u << (Code - 0x20));
  }
}

template <class F> struct Signature;
template <class R, class... P> struct Signature<R (*)(P...)> {
  using Result = R;
  template <uint32_t Address> static constexpr auto slots = wrapper_slots<Address, std::remove_cvref_t<P>...>();
  template <uint32_t Address>
  static constexpr InterpretedArgs stub_counts = counts_of(stub_slots<Address, std::remove_cvref_t<P>...>());
  template <auto Fn, uint32_t Address> static CallResult wrap(const CallArgs& a) {
    return wrap_at<Fn, Address>(a, std::index_sequence_for<P...>{});
  }
  template <auto Fn, uint32_t Address, std::size_t... I>
  static CallResult wrap_at(const CallArgs& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      Fn(read_param<std::remove_cvref_t<P>, slots<Address>[I]>(a)...);
      return {0, 0};
    } else {
      return pack_result<R>(Fn(read_param<std::remove_cvref_t<P>, slots<Address>[I]>(a)...));
    }
  }
};

} // namespace detail

// The wrapper of the carried function Fn at the guest address.
template <uint32_t Address, auto Fn> inline CallResult wrapper(const CallArgs& a) {
  return detail::Signature<decltype(Fn)>::template wrap<Fn, Address>(a);
}

} // namespace bridge

namespace bridge {

// A dispatch row generated from the carried function itself.
template <uint32_t Address, auto Fn> constexpr DispatchRow carried(const char* name) {
  DispatchRow row{Address, name, &wrapper<Address, Fn>};
  if constexpr (std::is_same_v<typename detail::Signature<decltype(Fn)>::Result, CallResult>) {
    row.is_stub = 1;
    row.stub_counts = detail::Signature<decltype(Fn)>::template stub_counts<Address>;
  }
  return row;
}

} // namespace bridge
