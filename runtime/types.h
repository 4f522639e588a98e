// The word types of carried functions' parameters.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

// A 32-bit guest pointer to T. Arithmetic steps in units of the guest size of T
// (bytes for void).
template <class T> struct gptr {
  uint32_t addr = 0;

  constexpr gptr() = default;
  constexpr explicit gptr(uint32_t address) : addr(address) {}
  template <class U>
  requires(!std::is_same_v<U, T>) constexpr explicit gptr(gptr<U> other) : addr(other.addr) {}

  static constexpr uint32_t step() {
    if constexpr (std::is_void_v<T>)
      return 1;
    else
      return sizeof(T);
  }
  constexpr gptr operator+(int32_t n) const { return gptr(addr + static_cast<uint32_t>(n) * step()); }
  constexpr gptr operator-(int32_t n) const { return gptr(addr - static_cast<uint32_t>(n) * step()); }
  constexpr gptr& operator+=(int32_t n) { return *this = *this + n; }
  constexpr gptr& operator++() { return *this = *this + 1; }
  constexpr explicit operator bool() const { return addr != 0; }
  constexpr bool operator==(const gptr&) const = default;
  // The guest address of a field at a byte offset.
  constexpr uint32_t at(uint32_t offset) const { return addr + offset; }
};

// A register word whose kind is not fixed: read as the integer type I or the
// floating type F.
template <class I, class F> struct raw_word {
  static_assert(sizeof(I) == 4 && sizeof(F) == 4);
  uint32_t bits = 0;

  constexpr raw_word() = default;
  constexpr explicit raw_word(uint32_t word) : bits(word) {}
  static constexpr raw_word from_float(F value) { return raw_word(std::bit_cast<uint32_t>(value)); }
  constexpr I as_int() const { return static_cast<I>(bits); }
  constexpr F as_float() const { return std::bit_cast<F>(bits); }
  constexpr bool operator==(const raw_word&) const = default;
};
