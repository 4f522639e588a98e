// The game's own formatted-output engine. Its working state lives in a frame
// on the guest stack, because the integer and floating conversions are
// separate functions that read and write the conversion record by address.
#include <cstdint>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/fmtout.h"
#include "sdk/clib/globals.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

namespace rec = clib::record;

using namespace clib::bytes;

bool is_digit(uint8_t c) { return (guest::read8(clib::kCharClasses + c) & clib::kClassDigit) != 0; }

// The next argument word; the cursor steps by 4, or by 8 when it is not
// word-aligned.
uint32_t take_argument(uint32_t cursor_word) {
  const uint32_t c = guest::read32(cursor_word);
  guest::write32(cursor_word, c + ((c & 3) == 0 ? 4 : 8));
  return guest::read32(c);
}

} // namespace

int32_t vsprintf(gptr<char> buffer, gptr<char> format, gptr<char> cursor) {
  CARRIED_ENTRY("vsprintf", 0x8C0612C4, buffer, format, cursor);
  // fr4-fr7 travel on to the engine untouched in the guest; we do not have them.
  for (const char* name : {"in_fr4", "in_fr5", "in_fr6", "in_fr7"})
    cpu::unknown("vsprintf", name);
  // Kind 1 makes the destination a plain buffer, so the put routine is 0 and goes unused. The
  // cursor is the guest address of the first argument word.
  return carried::result(testing, _fmtout(1, 0, buffer.addr, gptr<unsigned char>(format.addr), cursor.addr));
}

// Sends length bytes to the sink, which is four guest words: kind, destination, running count and
// put routine. A buffer takes the bytes in one copy, and its destination word moves on so that the
// next piece follows directly.
void FUN_8c062886(uint32_t source, uint32_t length, gptr<int> sink, uint32_t passed) {
  CARRIED_ENTRY("FUN_8c062886", 0x8C062886, source, length, sink, passed);
  const uint32_t s = sink.addr;
  if (sread(s) == 1) {
    memcpy(gptr<void>(guest::read32(s + 4)), gptr<void>(source), length);
    guest::write32(s + 4, guest::read32(s + 4) + length);
    guest::write32(s + 8, guest::read32(s + 8) + length);
    return;
  }
  const uint32_t put_routine = guest::read32(s + 12);
  // The put routine gets the address of the destination word, not its value. A result of -1 drops
  // the rest of the piece, and the refused character is not counted.
  for (uint32_t i = 0; i < length; ++i) {
    if (carried::call(put_routine, {guest::read8(source + i), s + 4, s, passed}) == 0xFFFFFFFFu)
      return;
    guest::write32(s + 8, guest::read32(s + 8) + 1);
  }
}

// Nonzero tells _fmtout to stop. It is asked once before any output and again ahead of each
// directive or literal run, so a stream that fails midway ends the output. A buffer has no such
// state.
int32_t FUN_8c0628ee(gptr<int> sink) {
  CARRIED_ENTRY("FUN_8c0628ee", 0x8C0628EE, sink);
  if (sread(sink.addr) == 1)
    return carried::result(testing, 0);
  return carried::result(testing, static_cast<int32_t>(guest::read8(guest::read32(sink.addr + 4) + 16) & 0x40));
}

// Closes a buffer's text where the destination word now points. The zero is not added to the
// count.
void FUN_8c0628de(gptr<int> sink) {
  CARRIED_ENTRY("FUN_8c0628de", 0x8C0628DE, sink);
  if (sread(sink.addr) == 1)
    guest::write8(guest::read32(sink.addr + 4), 0);
}

// Writes the sign or prefix and the digits into buffer, but leaves zeros and fill as counts in the
// record for _fmtout to send. The buffer therefore need not hold the full width or precision.
void FUN_8c06267c(uint32_t value, gptr<char> buffer, int32_t conversion, gptr<unsigned char> record, uint32_t error) {
  CARRIED_ENTRY("FUN_8c06267c", 0x8C06267C, value, buffer, conversion, record, error);
  const uint32_t r = record.addr, b = buffer.addr;
  carried::StackFrame frame(40);
  const uint32_t scratch = frame.top() - 40;
  const uint32_t radix = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
  const bool is_signed = conversion == 'd' || conversion == 'i';
  const bool negative = is_signed && static_cast<int32_t>(value) < 0;
  // Negating as unsigned keeps the lowest value right: 0x80000000 stays as it is and prints as
  // 2147483648 after its minus.
  uint32_t v = negative ? 0u - value : value;
  const int32_t precision = sread(r + rec::kPrecision);
  uint32_t digits = 0;
  // A zero value with precision 0 yields no digits at all; with another precision the do loop
  // gives it one '0'.
  if (v != 0 || precision != 0) {
    do {
      const uint32_t d = _modlu(radix, v);
      v = _divlu(radix, v);
      put(scratch, digits++, d < 10 ? '0' + d : (conversion == 'X' ? 'A' : 'a') + (d - 10));
    } while (v != 0 && digits < 40);
  }
  const uint8_t flags = at(r, rec::kFlags);
  uint32_t n = 0;
  if (is_signed) {
    if (negative)
      put(b, n++, '-');
    else if ((flags & rec::kPlus) != 0)
      put(b, n++, '+');
    else if ((flags & rec::kSpace) != 0)
      put(b, n++, ' ');
  }
  if ((flags & rec::kAlternate) != 0 && value != 0) {
    if (conversion == 'o') {
      put(b, n++, '0');
    } else if (radix == 16) {
      put(b, n++, '0');
      put(b, n++, static_cast<uint32_t>(conversion));
    }
  }
  guest::write32(r + rec::kZerosAt2, b + n);
  int32_t count = static_cast<int32_t>(n + digits);
  if (count < precision) {
    swrite(r + rec::kZeros2, precision - count);
    count = precision;
  }
  const int32_t width = sread(r + rec::kWidth);
  const uint8_t first = n > 0 ? at(b, 0) : 0;
  const bool sign = first == '-' || first == '+' || first == ' ';
  // Zeros must come after a sign, so here the fill becomes a zero run: -42 with width 6 and
  // precision 1 gets three zeros and no fill, for -00042. Without a sign, the '0' fill goes out
  // ahead of the text.
  if (sign && at(r, rec::kFill) == '0' && count < width) {
    swrite(r + rec::kZeros2, sread(r + rec::kZeros2) + (width - count));
    swrite(r + rec::kFillCount, 0);
  } else {
    swrite(r + rec::kFillCount, count < width ? width - count : 0);
  }
  for (uint32_t i = 0; i < digits; ++i)
    put(b, n + i, at(scratch, digits - 1 - i));
  put(b, n + digits, 0);
}

// Turns an eight-byte integer into n digit characters by repeated subtraction, working on copies
// so that value is unchanged. The integer must be below 10^n, or a digit could pass '9'.
void _its(gptr<void> value, gptr<char> buffer, int32_t n) {
  CARRIED_ENTRY("_its", 0x8C062E40, value, buffer, n);
  carried::StackFrame frame(16);
  const uint32_t w = frame.top() - 16, m = frame.top() - 8;
  for (uint32_t i = 0; i < 8; ++i)
    put(w, i, at(value.addr, i));
  const uint32_t b = buffer.addr;
  for (int32_t pos = n - 1; pos >= 0; --pos) {
    if (_allzero(gptr<char>(w), 8) != 0) {
      for (int32_t k = pos; k >= 0; --k)
        put(b, static_cast<uint32_t>(k), '0');
      break;
    }
    // Eight times the power of ten of this position, halved for each weight.
    const uint32_t row = clib::kPowersOfTen + 8 * static_cast<uint32_t>(pos);
    for (uint32_t i = 0; i < 8; ++i)
      put(m, i, at(row, i));
    uint32_t digit = 0;
    // Finds the digit bit by bit: with 53 left and a power of 10, the steps 80, 40, 20 and 10 take
    // off 40 and 10, giving 4 + 1 = 5.
    for (uint32_t weight = 8; weight != 0; weight >>= 1) {
      if (_umemcmp(gptr<char>(w), gptr<char>(m), 8) >= 0) {
        _sub(1, gptr<unsigned char>(w), static_cast<int32_t>(m), 8);
        digit += weight;
      }
      _rsfts(gptr<unsigned char>(m), 8, 1);
    }
    put(b, static_cast<uint32_t>(pos), '0' + digit);
  }
  put(b, static_cast<uint32_t>(n), 0);
}

// Rounds to the first n digits, with s[n] deciding. A carry can run into s[0] but not out of it,
// so s[0] needs to be a spare '0': "0996" with n = 3 becomes "1000". n must be at least 1, since
// s[n - 1] is written.
void fmtRoundDigits(gptr<char> s, int32_t n) {
  CARRIED_ENTRY("fmtRoundDigits", 0x8C06444E, s, n);
  const uint32_t a = s.addr;
  const auto un = static_cast<uint32_t>(n);
  if (at(a, un) >= '5') {
    put(a, un, '0');
    put(a, un - 1, at(a, un - 1) + 1u);
  }
  for (int32_t i = n - 1; i >= 1; --i) {
    const auto ui = static_cast<uint32_t>(i);
    if (at(a, ui) > '9') {
      put(a, ui, at(a, ui) - 10u);
      put(a, ui - 1, at(a, ui - 1) + 1u);
    }
  }
}

// Each directive fills the record, a converter writes its text, and the last step of the loop
// sends fill, text and zero runs to the sink. A bad directive ends the output, but the count so
// far is still returned, not -1.
int32_t _fmtout(int32_t kind, uint32_t put_routine, uint32_t destination, gptr<unsigned char> format, uint32_t cursor) {
  CARRIED_ENTRY("_fmtout", 0x8C061F3C, kind, put_routine, destination, format, cursor);
  carried::StackFrame frame(496);
  const uint32_t S = frame.top();
  const uint32_t scan = S - 240, text_word = S - 236, zero = S - 232, length_word = S - 228, buffer_word = S - 224;
  // These areas lie back to back: 128 bytes of text, the 44-byte record, then the 16-byte sink.
  // Moving or growing one means moving the others.
  const uint32_t buffer = S - 220, r = S - 92, sink = S - 48, cursor_word = S - 244;
  for (uint32_t i = 0; i < 44; ++i)
    put(r, i, 0);
  for (uint32_t i = 0; i < 16; ++i)
    put(sink, i, 0);
  put(zero, 0, '0');
  guest::write32(buffer_word, buffer);
  guest::write32(cursor_word, cursor);
  // Taken before any conversion so that the mode can be put back after _xtostr. The mask stops
  // below bit 19, the SH-4's PR bit.
  const uint32_t fpscr_fields = cpu::fpscr & 0x0007FFFFu;

  if (kind == 0) {
    if (destination == 0) {
      swrite(clib::kErrno, clib::kErrNoStream);
      return carried::result(testing, -1);
    }
    const uint8_t mode = guest::read8(destination + 16);
    // The low three bits decide: none set counts as not open, and bit 0 without bit 2 as not
    // writable.
    if ((mode & 0x07) == 0) {
      swrite(clib::kErrno, clib::kErrNotOpen);
      return carried::result(testing, -1);
    }
    if ((mode & 0x01) != 0 && (mode & 0x04) == 0) {
      swrite(clib::kErrno, clib::kErrNotWritable);
      return carried::result(testing, -1);
    }
    guest::write32(sink + 12, put_routine);
  }
  swrite(sink, kind);
  guest::write32(sink + 4, destination);
  guest::write32(sink + 8, 0);
  const gptr<int> sink_ptr(sink);
  if (FUN_8c0628ee(sink_ptr) != 0)
    return carried::result(testing, -1);

  auto out = [&](uint32_t source, uint32_t length) {
    if (length != 0)
      FUN_8c062886(source, length, sink_ptr, 0);
  };
  // Marks the record and sets the error number without stopping the parse; the flag is tested
  // before the conversion character and at the top of the loop.
  auto error = [&] {
    put(r, rec::kFlags, at(r, rec::kFlags) | rec::kError);
    swrite(clib::kErrno, clib::kErrBadDirective);
  };
  // A width or precision: digits replace a '*' value; a number above 512 is
  // an error and its offending digits are skipped.
  auto read_number = [&](uint32_t& p, int32_t value) {
    bool digits = false;
    while (is_digit(at(p, 0))) {
      if (!digits) {
        value = 0;
        digits = true;
      }
      const int32_t next = value * 10 + (at(p, 0) - '0');
      if (next > 512)
        error();
      else
        value = next;
      ++p;
    }
    return value;
  };

  uint32_t p = format.addr;
  for (;;) {
    guest::write32(scan, p);
    if (at(p, 0) == 0 || FUN_8c0628ee(sink_ptr) != 0 || (at(r, rec::kFlags) & rec::kError) != 0)
      break;
    if (at(p, 0) != '%') {
      uint32_t end = p;
      while (at(end, 0) != 0 && at(end, 0) != '%')
        ++end;
      out(p, end - p);
      p = end;
      continue;
    }
    ++p;
    // A fresh conversion record.
    put(r, rec::kFlags, 0);
    put(r, rec::kFill, ' ');
    guest::write16(r + 2, 0);
    swrite(r + rec::kWidth, 0);
    swrite(r + rec::kPrecision, -1);
    put(r, rec::kLength, ' ');
    guest::write32(r + rec::kZerosAt1, buffer);
    guest::write32(r + rec::kZerosAt2, buffer);
    for (uint32_t f = rec::kTrailingAt; f <= rec::kFillCount; f += 4)
      guest::write32(r + f, 0);
    for (;; ++p) {
      const uint8_t c = at(p, 0);
      uint8_t flags = at(r, rec::kFlags);
      if (c == ' ') {
        // A space after '+' is ignored. If the space came first both bits are set, and the integer
        // conversion tests plus first, so '+' wins in either order.
        if ((flags & rec::kPlus) == 0)
          flags |= rec::kSpace;
      } else if (c == '#') {
        flags |= rec::kAlternate;
      } else if (c == '+') {
        flags |= rec::kPlus;
      } else if (c == '-') {
        flags |= rec::kLeft;
      } else {
        break;
      }
      put(r, rec::kFlags, flags);
    }
    if (at(p, 0) == '0') {
      put(r, rec::kFill, '0');
      ++p;
    }
    int32_t width = 0;
    if (at(p, 0) == '*') {
      ++p;
      const uint32_t w = take_argument(cursor_word);
      uint32_t magnitude = w;
      if (static_cast<int32_t>(w) < 0) {
        put(r, rec::kFlags, at(r, rec::kFlags) | rec::kLeft);
        // Unsigned negation also covers 0x80000000, which stays as it is and then fails the 512
        // test.
        magnitude = 0u - w;
      }
      if (magnitude > 512)
        error();
      else
        width = static_cast<int32_t>(magnitude);
    }
    width = read_number(p, width);
    swrite(r + rec::kWidth, width);
    int32_t precision = -1;
    if (at(p, 0) == '.') {
      ++p;
      // A '.' with no number means precision 0, while a negative '*' value means none, -1.
      precision = 0;
      if (at(p, 0) == '*') {
        ++p;
        const auto v = static_cast<int32_t>(take_argument(cursor_word));
        if (v < 0)
          precision = -1;
        else if (v > 512)
          error();
        else
          precision = v;
      }
      precision = read_number(p, precision);
    }
    swrite(r + rec::kPrecision, precision);
    const uint8_t length = at(p, 0);
    if (length == 'h' || length == 'l' || length == 'L') {
      put(r, rec::kLength, length);
      ++p;
    }
    if ((at(r, rec::kFlags) & rec::kError) != 0)
      break;
    const uint8_t conversion = at(p, 0);
    if (conversion == 0)
      break;
    ++p;
    guest::write32(scan, p);
    uint32_t text = buffer;
    int32_t text_length = 0;
    const bool half = at(r, rec::kLength) == 'h';
    switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'p': {
      uint32_t v = take_argument(cursor_word);
      // 'h' narrows the integer conversions; a pointer is always the whole word.
      if (half && conversion != 'p')
        v = (conversion == 'd' || conversion == 'i') ? static_cast<uint32_t>(static_cast<int16_t>(v)) : v & 0xFFFF;
      // The default of 1 makes a zero value print as "0"; an explicit precision of 0 prints it as
      // nothing.
      if (sread(r + rec::kPrecision) == -1)
        swrite(r + rec::kPrecision, 1);
      FUN_8c06267c(v, gptr<char>(buffer), conversion == 'p' ? 'x' : conversion, gptr<unsigned char>(r),
                   static_cast<uint32_t>(clib::kErrBadDirective));
      text_length = static_cast<int32_t>(strlen(gptr<char>(buffer)));
      break;
    }
    case 'c':
    case '%': {
      put(buffer, 0, conversion == 'c' ? take_argument(cursor_word) & 0xFF : '%');
      put(buffer, 1, 0);
      // Set directly instead of by strlen, because %c with a zero argument must still send one
      // character.
      text_length = 1;
      const int32_t w = sread(r + rec::kWidth);
      swrite(r + rec::kFillCount, w > 1 ? w - 1 : 0);
      break;
    }
    case 's': {
      text = take_argument(cursor_word);
      // The whole string is measured before the precision cuts it, so it needs its closing zero
      // even with %.3s. It is sent from where it lies, not from buffer.
      text_length = static_cast<int32_t>(strlen(gptr<char>(text)));
      const int32_t pr = sread(r + rec::kPrecision);
      if (pr >= 0 && pr < text_length)
        text_length = pr;
      const int32_t w = sread(r + rec::kWidth);
      swrite(r + rec::kFillCount, w > text_length ? w - text_length : 0);
      break;
    }
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'G':
      _xtostr(gptr<unsigned int>(cursor_word), gptr<char>(buffer), conversion, gptr<unsigned char>(r));
      // The engine's own mode again, single precision.
      cpu::set_fpscr(fpscr_fields & ~0x00380000u);
      text_length = static_cast<int32_t>(strlen(gptr<char>(buffer)));
      break;
    case 'n':
      // Stores the count sent so far through the argument's address and produces no text, so the
      // layout below is skipped.
      guest::write32(take_argument(cursor_word), guest::read32(sink + 8));
      continue;
    default:
      error();
      continue;
    }
    guest::write32(text_word, text);
    swrite(length_word, text_length);
    const bool left = (at(r, rec::kFlags) & rec::kLeft) != 0;
    const int32_t fill = sread(r + rec::kFillCount);
    auto fills = [&] {
      for (int32_t i = 0; i < fill; ++i)
        out(r + rec::kFill, 1);
    };
    auto zeros = [&](int32_t count) {
      for (int32_t i = 0; i < count; ++i)
        out(zero, 1);
    };
    if (!left)
      fills();
    const int32_t z1 = sread(r + rec::kZeros1), z2 = sread(r + rec::kZeros2), z3 = sread(r + rec::kTrailingZeros);
    // The text is split at the two marked addresses: for -42 with %06d, "-" goes out, then three
    // zeros from z2, then "42". The addresses must be in order within the text, as the lengths are
    // unsigned differences.
    if (z1 != 0 || z2 != 0 || z3 != 0) {
      const uint32_t end = text + static_cast<uint32_t>(text_length);
      const uint32_t at1 = guest::read32(r + rec::kZerosAt1), at2 = guest::read32(r + rec::kZerosAt2);
      out(text, at1 - text);
      zeros(z1);
      out(at1, at2 - at1);
      zeros(z2);
      out(at2, end - at2);
      zeros(z3);
    } else {
      out(text, static_cast<uint32_t>(text_length));
    }
    if (left)
      fills();
  }
  FUN_8c0628de(sink_ptr);
  return carried::result(testing, sread(sink + 8));
}

} // namespace game
