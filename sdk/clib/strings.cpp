// Block moves, string copies, and the string and memory functions of the C
// library, all on guest addresses.
#include <cstdint>
#include <cstring>

#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

// The whole range lies in one run of main RAM (not across the end of a mirror).
bool in_main_ram_range(uint32_t address, uint32_t length) {
  // Both tests are needed: the first looks at the start address alone, and the second brings in
  // the length. A host range by itself does not prove main RAM, since block_move also obtains one
  // and then asks about sound RAM.
  return guest::in_main_ram(address) && guest::host_range(address, length) != nullptr;
}

// Takes the length first, then destination and source, unlike memcpy below. Overlapping ranges are
// allowed on both paths.
void block_move(uint32_t n, uint32_t d, uint32_t s) {
  // A zero length returns before either range is looked up, so nothing is noted and nothing is
  // waited for.
  if (n == 0)
    return;
  uint8_t* hs = guest::host_range(s, n);
  if (hs != nullptr)
    guest::note_read(s, n);
  // The destination is asked for as writable, a separate request from the source's. If either
  // pointer is null, the byte loops below do the whole move through the guest accessors.
  uint8_t* hd = guest::writable_range(d, n);
  if (hd != nullptr && hs != nullptr) {
    // The two host ranges may overlap, which std::memcpy would not permit.
    std::memmove(hd, hs, n);
    // One wait covers the whole direct move, whichever end starts in sound RAM.
    if (guest::in_sound_ram(d) || guest::in_sound_ram(s))
      guest::g2_wait();
    return;
  }
  // Byte by byte, in the direction that reads every source byte before it is
  // overwritten, as the span's move does.
  if (d > s) {
    // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 and
    // stops there. With d = s + 1 and n = 3, byte s + 2 is read before the write to d + 1 replaces
    // it.
    for (uint32_t i = n; i-- > 0;)
      guest::write8(d + i, guest::read8(s + i));
  } else {
    for (uint32_t i = 0; i < n; ++i)
      guest::write8(d + i, guest::read8(s + i));
  }
}

// Returns the start of the destination, not its end. The destination must not begin after the
// source's first byte and at or before its terminator: the zero would be overwritten before it was
// read, and the loop has no other exit.
uint32_t string_copy(uint32_t d, uint32_t s) {
  for (uint32_t i = 0;; ++i) {
    const uint8_t c = guest::read8(s + i);
    guest::write8(d + i, c);
    // Tested after the write, so the terminator is copied too and an empty source still writes one
    // byte.
    if (c == 0)
      return d;
  }
}

// Bytes count as unsigned and the result is their difference, from -255 to 255, not just a sign:
// 0x80 against 0x01 gives 127. Zero bytes do not stop it, and a length of 0 gives 0.
int32_t byte_compare(uint32_t a, uint32_t b, uint32_t length) {
  int32_t r = 0;
  for (uint32_t i = 0; i < length; ++i) {
    r = int32_t{guest::read8(a + i)} - int32_t{guest::read8(b + i)};
    if (r != 0)
      break;
  }
  return r;
}

} // namespace

// The four _mvn names share one body, so callers get the same overlap handling whichever they use,
// with no demand on length or alignment.
void _quick_mvn(uint32_t length, gptr<void> destination, gptr<void> source) {
  block_move(length, destination.addr, source.addr);
}
void _quick_odd_mvn(uint32_t length, gptr<void> destination, gptr<void> source) {
  block_move(length, destination.addr, source.addr);
}
void _quick_evn_mvn(uint32_t length, gptr<void> destination, gptr<void> source) {
  block_move(length, destination.addr, source.addr);
}
void _slow_mvn(uint32_t length, gptr<void> destination, gptr<void> source) {
  block_move(length, destination.addr, source.addr);
}

// All three copies return the destination's start and accept any alignment.
gptr<void> _quick_strcpy(gptr<void> destination, gptr<void> source) {
  return gptr<void>(string_copy(destination.addr, source.addr));
}
gptr<void> quick_strcpy1(gptr<void> destination, gptr<void> source) {
  return gptr<void>(string_copy(destination.addr, source.addr));
}
gptr<void> _slow_strcpy(gptr<void> destination, gptr<void> source) {
  return gptr<void>(string_copy(destination.addr, source.addr));
}

// The copy begins on the old terminator: appending "cd" to "ab" writes c, d and 0 from offset 2.
// Appending a string to itself would overwrite the zero that ends the copy.
gptr<char> strcat(gptr<char> destination, gptr<char> source) {
  CARRIED_ENTRY("strcat", 0x8C061240, destination, source);
  uint32_t end = destination.addr;
  while (guest::read8(end) != 0)
    ++end;
  string_copy(end, source.addr);
  return carried::result(testing, destination);
}

// The inner copy's result is dropped because the caller is owed the original destination pointer.
gptr<char> strcpy(gptr<char> destination, gptr<char> source) {
  CARRIED_ENTRY("strcpy", 0x8C061260, destination, source);
  _slow_strcpy(gptr<void>(destination), gptr<void>(source));
  return carried::result(testing, destination);
}

uint32_t strlen(gptr<char> s) {
  CARRIED_ENTRY("strlen", 0x8C061274, s);
  uint32_t n = 0;
  while (guest::read8(s.addr + n) != 0)
    ++n;
  return carried::result(testing, n);
}

// Stops at the limit, at the first difference or at a zero shared by both strings. "differential"
// against "different" with limit 12 stops at index 9 and gives 'i' - 0 = 105. A limit of 0 gives
// 0.
int32_t strncmp(gptr<char> a, gptr<char> b, uint32_t limit) {
  CARRIED_ENTRY("strncmp", 0x8C061284, a, b, limit);
  int32_t r = 0;
  for (uint32_t i = 0; i < limit; ++i) {
    const uint8_t x = guest::read8(a.addr + i);
    r = int32_t{x} - int32_t{guest::read8(b.addr + i)};
    if (r != 0 || x == 0)
      break;
  }
  return carried::result(testing, r);
}

int32_t memcmp(gptr<char> a, gptr<char> b, uint32_t length) {
  CARRIED_ENTRY("memcmp", 0x8C061424, a, b, length);
  return carried::result(testing, byte_compare(a.addr, b.addr, length));
}

int32_t _umemcmp(gptr<char> a, gptr<char> b, uint32_t length) {
  CARRIED_ENTRY("_umemcmp", 0x8C063900, a, b, length);
  return carried::result(testing, byte_compare(a.addr, b.addr, length));
}

gptr<void> memcpy(gptr<void> destination, gptr<void> source, uint32_t length) {
  CARRIED_ENTRY("memcpy", 0x8C061458, destination, source, length);
  const uint32_t d = destination.addr, s = source.addr;
  // Returns before any range is noted, and leaves unequal addresses for the direction choice
  // below.
  if (d == s || length == 0)
    return carried::result(testing, destination);
  // Within main RAM the units cannot be told apart: one overlap-safe move.
  if (in_main_ram_range(d, length) && in_main_ram_range(s, length)) {
    // std::memmove goes round the guest accessors, so both ranges are reported by hand.
    guest::note_read(s, length);
    guest::note_written(d, length);
    // The mask turns a guest address into an offset within 16 MB: 0x8C061458 becomes 0x061458. It
    // holds for the whole length because the range check ruled out crossing a mirror's end.
    std::memmove(guest::ram + (d & 0xFFFFFF), guest::ram + (s & 0xFFFFFF), length);
    return carried::result(testing, destination);
  }
  const uint32_t mix = d | s | length;
  // The unit is the widest access that both addresses and the length are multiples of, so the
  // division leaves no remainder. Addresses ending in 4 and 8 with length 6 give unit 2 and count
  // 3.
  const uint32_t unit = (mix & 1) != 0 ? 1 : (mix & 2) != 0 ? 2 : 4;
  const uint32_t count = length / unit;
  auto copy_unit = [unit](uint32_t to, uint32_t from) {
    if (unit == 1)
      guest::write8(to, guest::read8(from));
    else if (unit == 2)
      guest::write16(to, guest::read16(from));
    else
      guest::write32(to, guest::read32(from));
  };
  // Overlap is handled per unit: d and s are distinct multiples of it, so they lie at least one
  // unit apart and no unit overlaps its own source.
  if (d < s) {
    for (uint32_t i = 0; i < count; ++i)
      copy_unit(d + i * unit, s + i * unit);
  } else {
    for (uint32_t i = count; i-- > 0;)
      copy_unit(d + i * unit, s + i * unit);
  }
  return carried::result(testing, destination);
}

gptr<unsigned char> memset(gptr<unsigned char> destination, uint8_t value, uint32_t length) {
  CARRIED_ENTRY("memset", 0x8C061518, destination, value, length);
  for (uint32_t i = 0; i < length; ++i)
    guest::write8(destination.addr + i, value);
  return carried::result(testing, destination);
}

int32_t _slow_strcmp1(uint32_t a, uint32_t b) {
  CARRIED_ENTRY("_slow_strcmp1", 0x8C061B30, a, b);
  // Characters are compared as signed here, unlike in byte_compare: 0x80 against 0x01 gives -128 -
  // 1 = -129.
  auto bytes = [](uint32_t x, uint32_t y) {
    for (uint32_t i = 0;; ++i) {
      const int32_t p = static_cast<int8_t>(guest::read8(x + i));
      const int32_t q = static_cast<int8_t>(guest::read8(y + i));
      if (p != q || p == 0)
        return p - q;
    }
  };
  // One misaligned address is enough to choose bytes, since the loop below reads words from both
  // strings.
  if (((a | b) & 3) != 0)
    return carried::result(testing, bytes(a, b));
  // Whole words while the second string's word has no zero byte and matches.
  for (;; a += 4, b += 4) {
    const uint32_t wb = guest::read32(b);
    // Subtracting 1 from a zero byte sets its top bit, and ~wb discards bytes whose top bit was
    // set already. For 0x41004242 the result is 0x00800000, so a zero is present.
    const bool has_zero = ((wb - 0x01010101u) & ~wb & 0x80808080u) != 0;
    // A zero in the first string alone also makes the words differ, so testing wb suffices. The
    // byte loop can resume at the current a and b because all earlier words matched.
    if (has_zero || guest::read32(a) != wb)
      return carried::result(testing, bytes(a, b));
  }
}

void stringCopy(gptr<char> destination, gptr<char> source) {
  CARRIED_ENTRY("stringCopy", 0x8C0645D8, destination, source);
  string_copy(destination.addr, source.addr);
}

} // namespace game
