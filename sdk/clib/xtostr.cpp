// The e, E, f, g and G conversions of the formatted-output engine: the text of
// one floating argument, with the zeros and fills the engine inserts recorded
// in the conversion record rather than written.
#include <bit>
#include <cstdint>
#include <string>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/fmtout.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

namespace rec = clib::record;

using namespace clib::bytes;

// The exact double of a float's bits, denormals included, without the FPU
// (whose denormal mode may flush them).
uint64_t widen(uint32_t f) {
  const uint64_t sign = uint64_t{f >> 31} << 63;
  uint32_t exponent = f >> 23 & 0xFF;
  uint64_t fraction = f & 0x7FFFFF;
  if (exponent == 0xFF)
    return sign | uint64_t{0x7FF} << 52 | fraction << 29;
  if (exponent == 0) {
    if (fraction == 0)
      return sign;
    int32_t e = -126;
    while ((fraction & 0x800000) == 0) {
      fraction <<= 1;
      --e;
    }
    return sign | static_cast<uint64_t>(e + 1023) << 52 | (fraction & 0x7FFFFF) << 29;
  }
  return sign | uint64_t{exponent - 127 + 1023} << 52 | fraction << 29;
}

} // namespace

void _xtostr(gptr<unsigned int> cursor, gptr<char> text, int32_t conversion, gptr<unsigned char> record) {
  CARRIED_ENTRY("_xtostr", 0x8C063D50, cursor, text, conversion, record);
  const uint32_t r = record.addr, start = text.addr;
  carried::StackFrame frame(48);
  const uint32_t digits = frame.top() - 20; // guard, 17 digits, NUL
  const uint32_t integer = frame.top() - 28;
  const uint32_t exponent_word = frame.top() - 32;
  const uint32_t sign_byte = frame.top() - 36;

  const uint32_t c = guest::read32(cursor.addr);
  guest::write32(cursor.addr, c + ((c & 3) == 0 ? 4 : 8));
  const uint32_t value = guest::read32(c);
  if (sread(r + rec::kPrecision) == -1)
    swrite(r + rec::kPrecision, 6);
  put(digits, 0, '0');

  // Double precision for the arithmetic; the caller's mode again on every
  // exit, the field of asterisks included.
  struct DoublePrecision {
    uint32_t saved = cpu::fpscr;
    DoublePrecision() { cpu::set_fpscr(saved | 0x80000u); }
    ~DoublePrecision() { cpu::set_fpscr(saved); }
    DoublePrecision(const DoublePrecision&) = delete;
    DoublePrecision& operator=(const DoublePrecision&) = delete;
  } precision_mode;
  const uint64_t bits = widen(value);
  uint32_t length = 0; // digits in the buffer after the guard
  if ((value & 0x7FFFFFFFu) == 0) {
    put(sign_byte, 0, 1);
    swrite(exponent_word, 0);
  } else {
    const int32_t kind = _xti(17, gptr<Mantissa>(integer), gptr<int>(exponent_word), gptr<char>(sign_byte),
                              std::bit_cast<float>(static_cast<uint32_t>(bits >> 32)),
                              std::bit_cast<float>(static_cast<uint32_t>(bits)));
    if (kind == 2) {
      put(start, 0, 0);
      const int32_t width = sread(r + rec::kWidth), precision = sread(r + rec::kPrecision);
      swrite(r + rec::kFillCount, width < precision ? precision : width);
      put(r, rec::kFill, '*');
      return;
    }
    _its(gptr<void>(integer), gptr<char>(digits + 1), 17);
    length = 17;
  }
  // Trailing zeros of the number lead the reversed string.
  std::string d;
  for (uint32_t i = 0; i < length; ++i)
    d.push_back(static_cast<char>(at(digits + 1, i)));
  std::size_t zeros = 0;
  while (zeros < d.size() && d[zeros] == '0')
    ++zeros;
  int32_t E = sread(exponent_word) + static_cast<int32_t>(zeros);
  d = std::string(d.rbegin(), d.rend() - static_cast<std::ptrdiff_t>(zeros));
  if (d.empty()) {
    d.assign(1, '0');
    E = 0;
  }
  for (std::size_t i = 0; i < d.size(); ++i)
    put(digits + 1, static_cast<uint32_t>(i), static_cast<uint8_t>(d[i]));
  put(digits + 1, static_cast<uint32_t>(d.size()), 0);
  const auto L = static_cast<int32_t>(d.size());

  uint8_t flags = at(r, rec::kFlags);
  const int32_t P = sread(r + rec::kPrecision);
  int32_t remaining = P; // the precision field counts down as fraction digits go out
  char style = static_cast<char>(conversion);
  if (style == 'g' || style == 'G') {
    flags |= rec::kGeneral;
    put(r, rec::kFlags, flags);
    const int32_t X = L + E - 1;
    if (X < -4 || P < X)
      style = style == 'g' ? 'e' : 'E';
    else
      style = 'f';
  }
  const bool general = (flags & rec::kGeneral) != 0;
  const bool alternate = (flags & rec::kAlternate) != 0;
  const bool strip = general && !alternate;

  uint32_t o = start; // output position
  auto emit = [&](uint32_t ch) { put(o++, 0, ch); };
  if (at(sign_byte, 0) == 1) {
    if ((flags & 0x18) == rec::kPlus)
      emit('+');
    else if ((flags & 0x18) == rec::kSpace)
      emit(' ');
  } else {
    emit('-');
  }
  // Run 1 and run 2: where and how long.
  uint32_t run1_at = start;
  int32_t run1 = 0, run2 = 0;
  auto digit_at = [&](int32_t i) { return at(digits, static_cast<uint32_t>(i)); }; // 0 is the guard
  auto strip_zeros = [&] {
    while (o > start && at(o - 1, 0) == '0')
      --o;
  };
  auto drop_point = [&](bool check_run2) {
    if (alternate || o == start || at(o - 1, 0) != '.')
      return;
    if ((run1 == 0 && (!check_run2 || run2 == 0)) || general) {
      --o;
      run1 = 0;
      run2 = 0;
      run1_at = start;
    }
  };

  // The fraction digits left from `next`, as many as the precision still asks
  // for; the zeros it asks for beyond them become a zero run (the trailing
  // run or the run after the digits), or go when zeros are stripped.
  auto emit_fraction = [&](int32_t next, bool trailing_run) {
    while (remaining > 0 && next <= L) {
      emit(digit_at(next++));
      --remaining;
    }
    if (strip) {
      strip_zeros();
    } else if (remaining > 0) {
      if (trailing_run) {
        run2 = remaining;
      } else {
        run1_at = o;
        run1 = remaining;
      }
    }
  };

  if (style == 'f' && E >= 0) {
    for (int32_t i = 1; i <= L; ++i)
      emit(digit_at(i));
    run1_at = o;
    run1 = E;
    if ((P >= 1 && !general) || alternate)
      emit('.');
    if (!strip)
      run2 = P;
  } else if (style == 'f') {
    const int32_t E1 = E + L;
    int32_t Ep = E1;
    const int32_t cF = E1 + P;
    if (cF >= 0 && cF < L)
      fmtRoundDigits(gptr<char>(digits), cF + 1);
    const bool carried = digit_at(0) != '0';
    if (carried)
      ++Ep;
    // The digit string, guard first when the carry reached it.
    const int32_t first = carried ? 0 : 1;
    int32_t next = first;
    int32_t& precision = remaining;
    if (E1 < 1) {
      if (Ep >= 1)
        emit(digit_at(next++));
      else
        emit('0');
      emit('.');
      if (Ep < 0) {
        run1_at = o;
        run1 = -Ep < P ? -Ep : P;
        precision -= -Ep;
      }
      emit_fraction(next, true);
    } else {
      for (int32_t i = 0; i < Ep; ++i)
        emit(next <= L ? digit_at(next++) : '0');
      emit('.');
      emit_fraction(next, false);
    }
    drop_point(true);
  } else {
    int32_t X = E + L - 1;
    if (P + 1 < L)
      fmtRoundDigits(gptr<char>(digits), P + 2);
    int32_t next = 1;
    if (digit_at(0) != '0') {
      next = 0;
      ++X;
    }
    emit(digit_at(next++));
    emit('.');
    emit_fraction(next, false);
    drop_point(false);
    emit(style == 'e' ? 'e' : 'E');
    if (X < 0) {
      emit('-');
      X = -X;
    } else {
      emit('+');
    }
    if (X > 99)
      emit('0' + static_cast<uint32_t>(_divls(100, X)));
    emit('0' + static_cast<uint32_t>(_divls(10, _modls(100, X))));
    emit('0' + static_cast<uint32_t>(_modls(10, X)));
  }
  put(o, 0, 0);

  swrite(r + rec::kPrecision, remaining);
  guest::write32(r + rec::kZerosAt2, run1_at);
  swrite(r + rec::kZeros1, 0);
  swrite(r + rec::kZeros2, run1);
  guest::write32(r + rec::kTrailingAt, o);
  swrite(r + rec::kTrailingZeros, run2);
  const uint8_t lead = at(start, 0);
  const bool has_sign = o > start && (lead == ' ' || lead == '+' || lead == '-');
  const int32_t counted = static_cast<int32_t>(o - start) - (has_sign ? 1 : 0) + run1 + run2;
  const int32_t width = sread(r + rec::kWidth);
  if (has_sign && counted < width && at(r, rec::kFill) == '0') {
    guest::write32(r + rec::kZerosAt1, start + 1);
    swrite(r + rec::kZeros1, width - counted);
    swrite(r + rec::kFillCount, 0);
  } else {
    swrite(r + rec::kFillCount, counted < width ? width - counted : 0);
  }
  if (guest::read32(r + rec::kZerosAt2) == start)
    guest::write32(r + rec::kZerosAt2, guest::read32(r + rec::kZerosAt1));
}

} // namespace game
