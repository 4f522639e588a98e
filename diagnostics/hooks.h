// Entry hooks: every carried function hands its entry to the differential
// tester before its body runs, and its exit through FinishOnExit. One generic
// hook, diff::Enter<kinds...>, turns the function's own parameters into the
// argument words of a guest call; the named instances (diff::enter_u32_f32x4
// and so on) are that template with the kind list spelled by their name.
//
// A carried function:
//
//   uint32_t game::FUN_8c012345(gptr<Task> task, float speed) {
//     trace::Scope scope("FUN_8c012345");
//     uint8_t testing;
//     diff::enter_u32_f32(testing, "FUN_8c012345", 0x8C012345, task, speed);
//     diff::FinishOnExit finish(testing);
//     ... body through guest:: ...
//     return result;
//   }
//
// A native replacement opens no scope and, when `testing` is 1, calls
// diff::note_result before it returns. diff::enter(testing, name, address,
// args...) picks the same instance from the parameter types.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>

#include "diagnostics/diff.h"
#include "runtime/types.h"

namespace diff {

// How one parameter becomes argument words.
enum class Kind : uint8_t { u32, f32, u8, s8, u16, s16, u64, ptr };

// One argument word before placement.
struct Word {
  uint32_t value;
  uint8_t is_float;
  uint8_t wide; // this word and the next form one 64-bit argument, low first
  bool operator==(const Word&) const = default;
};

inline constexpr int kMaxWords = 32;

namespace detail {

template <class T> struct is_gptr : std::false_type {};
template <class T> struct is_gptr<gptr<T>> : std::true_type {};
template <class T> struct is_raw_word : std::false_type {};
template <class I, class F> struct is_raw_word<raw_word<I, F>> : std::true_type {};

template <class T> constexpr bool is_integer = std::is_integral_v<T> || std::is_enum_v<T>;

// The word value of an integer, enum, bool or 32-bit wrapper.
template <class T> constexpr uint64_t bits_of(const T& v) {
  if constexpr (is_gptr<T>::value)
    return v.addr;
  else if constexpr (is_raw_word<T>::value)
    return v.bits;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<uint64_t>(static_cast<std::underlying_type_t<T>>(v));
  else if constexpr (std::is_integral_v<T>)
    return static_cast<uint64_t>(v);
  else
    return std::bit_cast<uint64_t>(v);
}

uint32_t address_of(const void* host);

template <Kind K, class T> constexpr int words_of() { return K == Kind::u64 ? 2 : 1; }

template <Kind K, class T> void put(Word*& w, const T& v) {
  if constexpr (K == Kind::u32) {
    static_assert(sizeof(T) == 4 && (is_integer<T> || is_gptr<T>::value || is_raw_word<T>::value),
                  "u32: a 32-bit integer, gptr or raw_word");
    *w++ = {static_cast<uint32_t>(bits_of(v)), 0, 0};
  } else if constexpr (K == Kind::f32) {
    static_assert(std::is_same_v<T, float>, "f32: a float");
    *w++ = {std::bit_cast<uint32_t>(v), 1, 0};
  } else if constexpr (K == Kind::u8 || K == Kind::s8) {
    static_assert(sizeof(T) == 1 && is_integer<T>, "u8/s8: an 8-bit integer");
    const auto b = static_cast<uint8_t>(bits_of(v));
    *w++ = {K == Kind::u8 ? uint32_t{b} : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b))), 0, 0};
  } else if constexpr (K == Kind::u16 || K == Kind::s16) {
    static_assert(sizeof(T) == 2 && is_integer<T>, "u16/s16: a 16-bit integer");
    const auto h = static_cast<uint16_t>(bits_of(v));
    *w++ = {K == Kind::u16 ? uint32_t{h} : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h))), 0, 0};
  } else if constexpr (K == Kind::u64) {
    static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>, "u64: a 64-bit value");
    const uint64_t q = bits_of(v);
    *w++ = {static_cast<uint32_t>(q), 0, 1};
    *w++ = {static_cast<uint32_t>(q >> 32), 0, 0};
  } else {
    static_assert(std::is_pointer_v<T>, "ptr: a host pointer into guest memory");
    *w++ = {address_of(v), 0, 0};
  }
}

// Builds the words of an argument list; returns how many.
using BuildWords = int (*)(const void* arguments, Word* out);

template <Kind... K> struct KindList {};

template <class Kinds, class... A> struct Builder;
template <Kind... K, class... A> struct Builder<KindList<K...>, A...> {
  static int build(const void* arguments, Word* out) {
    const auto& refs = *static_cast<const std::tuple<const A*...>*>(arguments);
    Word* w = out;
    [&]<std::size_t... I>(std::index_sequence<I...>) { (put<K>(w, *std::get<I>(refs)), ...); }
    (std::index_sequence_for<A...>{});
    return static_cast<int>(w - out);
  }
};

// The hook's work once any diagnostic is on.
uint8_t enter(const char* name, uint32_t address, BuildWords build, const void* arguments);
// guest::place for a word list.
void place(uint32_t address, const Word* words, int count, CallArgs& args);

} // namespace detail

// The hook for one list of argument kinds.
template <Kind... K> struct Enter {
  template <class... A>
  requires(sizeof...(A) == sizeof...(K)) uint8_t* operator()(uint8_t& out, const char* name, uint32_t address,
                                                             const A&... args) const {
    static_assert((detail::words_of<K, A>() + ... + 0) <= kMaxWords);
    out = 0;
    // Idle: four flag tests, nothing built.
    if ((g_watch_count | g_log_count | g_called | g_on) == 0) [[likely]]
      return &out;
    const std::tuple<const A*...> refs{&args...};
    out = detail::enter(name, address, &detail::Builder<detail::KindList<K...>, A...>::build, &refs);
    return &out;
  }
};

// --- kind lists from the parameter types ---

namespace detail {
template <class T> consteval Kind kind_of() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_enum_v<U>)
    return kind_of<std::underlying_type_t<U>>();
  else if constexpr (std::is_same_v<U, float>)
    return Kind::f32;
  else if constexpr (std::is_pointer_v<U>)
    return Kind::ptr;
  else if constexpr (sizeof(U) == 8)
    return Kind::u64;
  else if constexpr (sizeof(U) == 1)
    // The SH-4's char is signed, whatever the host's is.
    return std::is_same_v<U, char> || std::is_signed_v<U> ? Kind::s8 : Kind::u8;
  else if constexpr (sizeof(U) == 2)
    return std::is_unsigned_v<U> ? Kind::u16 : Kind::s16;
  else
    return Kind::u32;
}
} // namespace detail

// The same hook, its kinds read from the parameter types.
template <class... A> uint8_t* enter(uint8_t& out, const char* name, uint32_t address, const A&... args) {
  return Enter<detail::kind_of<A>()...>{}(out, name, address, args...);
}

// --- kind lists from an instance's name: "u32x4_f32", "void" ---

namespace detail {

template <std::size_t N> struct KindName {
  char text[N];
  consteval KindName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      text[i] = s[i];
  }
};

struct Parsed {
  Kind kinds[kMaxWords] = {};
  int count = 0;
  bool ok = true;
};

consteval bool starts(const char* s, const char* p) {
  for (; *p != 0; ++s, ++p)
    if (*s != *p)
      return false;
  return true;
}

consteval Parsed parse(const char* s) {
  constexpr struct {
    const char* text;
    Kind kind;
  } names[] = {{"u32", Kind::u32}, {"f32", Kind::f32}, {"u64", Kind::u64}, {"u16", Kind::u16},
               {"s16", Kind::s16}, {"ptr", Kind::ptr}, {"u8", Kind::u8},   {"s8", Kind::s8}};
  Parsed r;
  if (starts(s, "void") && s[4] == 0)
    return r;
  while (*s != 0) {
    bool found = false;
    for (const auto& n : names) {
      if (!starts(s, n.text))
        continue;
      found = true;
      int len = 0;
      while (n.text[len] != 0)
        ++len;
      s += len;
      int repeat = 1;
      if (*s == 'x') {
        ++s;
        repeat = 0;
        while (*s >= '0' && *s <= '9')
          repeat = repeat * 10 + (*s++ - '0');
        // A run is written xN only from three on.
        r.ok = r.ok && repeat >= 3;
      }
      for (int i = 0; i < repeat; ++i) {
        r.ok = r.ok && r.count < kMaxWords;
        if (r.count < kMaxWords)
          r.kinds[r.count++] = n.kind;
      }
      break;
    }
    if (!found)
      return Parsed{{}, 0, false};
    if (*s == '_')
      ++s;
    else if (*s != 0)
      return Parsed{{}, 0, false};
  }
  return r;
}

consteval int kind_text(Kind k, char* out) {
  const char* t = k == Kind::u32   ? "u32"
                  : k == Kind::f32 ? "f32"
                  : k == Kind::u64 ? "u64"
                  : k == Kind::u16 ? "u16"
                  : k == Kind::s16 ? "s16"
                  : k == Kind::ptr ? "ptr"
                  : k == Kind::u8  ? "u8"
                                   : "s8";
  int n = 0;
  while (t[n] != 0) {
    out[n] = t[n];
    ++n;
  }
  return n;
}

// Whether the name is the canonical spelling of its kinds.
consteval bool canonical(const char* s, const Parsed& p) {
  if (p.count == 0)
    return starts(s, "void") && s[4] == 0;
  // Runs of three or more equal kinds are written once with x and the count, so
  // that one kind list has one name.
  char buf[256] = {};
  int n = 0;
  for (int i = 0; i < p.count;) {
    int run = 1;
    while (i + run < p.count && p.kinds[i + run] == p.kinds[i])
      ++run;
    const int written = run >= 3 ? 1 : run;
    for (int j = 0; j < written; ++j) {
      if (n > 0)
        buf[n++] = '_';
      n += kind_text(p.kinds[i], buf + n);
    }
    if (run >= 3) {
      buf[n++] = 'x';
      char digits[4] = {};
      int d = 0;
      for (int v = run; v > 0; v /= 10)
        digits[d++] = static_cast<char>('0' + v % 10);
      while (d > 0)
        buf[n++] = digits[--d];
    }
    i += run;
  }
  buf[n] = 0;
  for (int i = 0; i <= n; ++i)
    if (buf[i] != s[i])
      return false;
  return true;
}

template <KindName S, class Seq> struct NamedHook;
template <KindName S, std::size_t... I> struct NamedHook<S, std::index_sequence<I...>> {
  static constexpr Parsed parsed = parse(S.text);
  using type = Enter<parsed.kinds[I]...>;
};

} // namespace detail

// The hook instance whose name is "enter_" + S.
template <detail::KindName S>
requires(detail::parse(S.text).ok&& detail::canonical(S.text, detail::parse(S.text))) using Named =
    typename detail::NamedHook<S, std::make_index_sequence<detail::parse(S.text).count>>::type;

// The closing half: on every exit of a function whose hook started a test.
uint8_t finish_on_exit(uint8_t flag);

// Runs the closing half when the carried function leaves, by return or by an
// exception passing through.
class FinishOnExit {
public:
  explicit FinishOnExit(const uint8_t& flag) : flag_(flag) {}
  ~FinishOnExit() { finish_on_exit(flag_); }
  FinishOnExit(const FinishOnExit&) = delete;
  FinishOnExit& operator=(const FinishOnExit&) = delete;

private:
  const uint8_t& flag_;
};

// Places 27 u32 words and one u8 word for a call of the address; the word
// building of enter_u32x27_u8.
template <class... A>
requires(sizeof...(A) == 28) bool place_words28(CallArgs& args, uint32_t address, const A&... values) {
  const std::tuple<const A*...> refs{&values...};
  Word words[kMaxWords];
  const int n = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return detail::Builder<detail::KindList<(I < 27 ? Kind::u32 : Kind::u8)...>, A...>::build(&refs, words);
  }
  (std::make_index_sequence<28>{});
  detail::place(address, words, n, args);
  return true;
}

} // namespace diff

#include "diagnostics/hook_instances.h"
