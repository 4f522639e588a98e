/*
 * Builds the numeric and character tables in guest memory and copies strings and bytes between
 * host and guest. The fixture's SetUp calls install_tables after the base set-up, so each test
 * starts with the tables in place and may overwrite them. The 64-bit table entries go through
 * put_be64, while the exponents and log10(2) use the guest's own 16-bit and 32-bit writes.
 */
#include "sdk/clib/tests/fixture.h"

#include <bit>

#include "sdk/clib/globals.h"

namespace clibtest {

namespace {

// The most significant byte goes to the lowest address: i = 0 shifts by 56, i = 7 by 0.
void put_be64(uint32_t address, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    guest::write8(address + static_cast<uint32_t>(i), static_cast<uint8_t>(v >> (56 - 8 * i)));
}

// 64-bit mantissas and binary exponents of 10^(27 * 2^i) and 10^(-27 * 2^i),
// rounded to nearest (worked with exact rational arithmetic).
constexpr uint64_t kBig[8] = {0xcecb8f27f4200f3a, 0xa70c3c40a64e6c52, 0xda01ee641a708dea, 0xb9a74a0637ce2ee1,
                              0x86a3364ea62c672d, 0x8d9e89d11346bda5, 0x9cb00bfd6f025339, 0xbfce0f5ab8a6761e};
// The exponent belongs to the mantissa's top bit, so a mantissa reads as 1.x: 10^27 is about
// 1.6156 * 2^89. Squaring gives 2.61 * 2^178, hence 179 for the next entry.
constexpr int16_t kBigExp[8] = {89, 179, 358, 717, 1435, 2870, 5740, 11480};
constexpr uint64_t kSmall[8] = {0x9e74d1b791e07e48, 0xc428d05aa4751e4d, 0x964e858c91ba2655, 0xb080392cc4349ded,
                                0xf3611dad8ea309ee, 0xe761832efdc06462, 0xd1211fe37ac6a148, 0xaad71a5aab16dc6c};
constexpr int16_t kSmallExp[8] = {-90, -180, -359, -718, -1436, -2871, -5741, -11481};

} // namespace

void install_tables() {
  using namespace game::clib;
  for (uint32_t c = 0; c < 256; ++c)
    guest::write8(kCharClasses + c, c >= '0' && c <= '9' ? kClassDigit : 0);
  // 19 entries are all that fit: 8 * 10^18 is below 2^64, 8 * 10^19 is not.
  uint64_t p = 1;
  for (uint32_t k = 0; k < 19; ++k, p *= 10)
    put_be64(kPowersOfTen + 8 * k, 8 * p);
  // 5^27 is the last power below 2^64. The multiplication after it wraps, but that value is not
  // stored.
  uint64_t five = 1;
  for (uint32_t n = 0; n < 28; ++n, five *= 5)
    put_be64(kPowersOfFive + 8 * n, five);
  for (uint32_t i = 0; i < 8; ++i) {
    put_be64(kBigTenMantissas + 8 * i, kBig[i]);
    put_be64(kSmallTenMantissas + 8 * i, kSmall[i]);
    // The cast keeps the two's complement bits, so -90 in the small table is stored as 0xFFA6.
    guest::write16(kBigTenExponents + 2 * i, static_cast<uint16_t>(kBigExp[i]));
    guest::write16(kSmallTenExponents + 2 * i, static_cast<uint16_t>(kSmallExp[i]));
  }
  const uint64_t log2 = std::bit_cast<uint64_t>(0.30102999566398119521);
  // The double is stored as two words, high word first.
  guest::write32(kLog10Of2, static_cast<uint32_t>(log2 >> 32));
  guest::write32(kLog10Of2 + 4, static_cast<uint32_t>(log2));
}

void put_string(uint32_t address, const std::string& s) {
  guest::write_bytes(address, s.data(), static_cast<uint32_t>(s.size()));
  guest::write8(address + static_cast<uint32_t>(s.size()), 0);
}

// Stops before the first zero byte, or after limit characters if there is none, so an unterminated
// buffer cannot run on.
std::string get_string(uint32_t address, uint32_t limit) {
  std::string s;
  for (uint32_t i = 0; i < limit; ++i) {
    const char c = static_cast<char>(guest::read8(address + i));
    if (c == 0)
      break;
    s.push_back(c);
  }
  return s;
}

std::vector<uint8_t> get_bytes(uint32_t address, uint32_t length) {
  std::vector<uint8_t> v(length);
  guest::read_bytes(address, v.data(), length);
  return v;
}

void put_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
  guest::write_bytes(address, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

} // namespace clibtest
