// Strings, memory and block moves on guest addresses: overlap in both
// directions, unit choice, zero lengths, signedness of the comparisons, and
// ranges that end exactly at the end of a memory.
#include <cstdint>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "hardware/memory.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using namespace clibtest;

std::vector<uint8_t> ramp(uint32_t n, uint8_t from = 1) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), from);
  return v;
}

template <class T> gptr<T> at(uint32_t a) { return gptr<T>(a); }

TEST_F(ClibTest, MemcpyOverlapsCopyAsThroughATemporary) {
  struct Case {
    uint32_t dst_offset, src_offset, length;
  };
  // Up by one byte, down by one word, up by one half-word, far apart, odd length.
  const Case cases[] = {{1, 0, 7}, {0, 4, 16}, {2, 0, 6}, {64, 0, 12}, {0, 3, 9}, {5, 5, 8}};
  // Main RAM takes one overlap-safe move; sound RAM the unit-by-unit copy.
  for (uint32_t base : {kData, 0xA0800100u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << base << " dst +" << c.dst_offset << " src +" << c.src_offset
                                      << " n " << c.length);
      const std::vector<uint8_t> before = ramp(96);
      put_bytes(base, before);
      std::vector<uint8_t> expected = before;
      std::vector<uint8_t> source(before.begin() + c.src_offset, before.begin() + c.src_offset + c.length);
      std::copy(source.begin(), source.end(), expected.begin() + c.dst_offset);
      EXPECT_EQ(game::memcpy(at<void>(base + c.dst_offset), at<void>(base + c.src_offset), c.length).addr,
                base + c.dst_offset);
      EXPECT_EQ(get_bytes(base, 96), expected);
    }
  }
}

TEST_F(ClibTest, MemcpyUnitFollowsAddressesAndLength) {
  // A device register range shows the unit: the store-queue window takes
  // byte, half-word and word stores alike, so compare with plain RAM instead:
  // a half-word copy of six bytes leaves byte 6 alone even when it overlaps.
  put_bytes(kData, ramp(8));
  game::memcpy(at<void>(kData + 2), at<void>(kData), 6);
  EXPECT_EQ(get_bytes(kData, 8), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 5, 6}));
  put_bytes(kData, ramp(8));
  game::memcpy(at<void>(kData), at<void>(kData), 8); // same address: nothing
  game::memcpy(at<void>(kData + 1), at<void>(kData), 0);
  EXPECT_EQ(get_bytes(kData, 8), ramp(8));
}

// An overlapping block move gives the same bytes whether it has a host span
// or goes byte by byte across the end of a mirror: as through a temporary.
TEST_F(ClibTest, OverlappingBlockMovesAcrossAMirrorEndMatchTheSpanPath) {
  const uint32_t end = 0x8D000000;
  for (const int32_t shift : {5, -5}) {
    SCOPED_TRACE(shift);
    for (const uint32_t base : {kData, end - 12}) { // in one span; across the mirror's end
      const uint32_t s = base, d = base + static_cast<uint32_t>(shift);
      const uint32_t lo = std::min(s, d);
      put_bytes(lo, ramp(32));
      std::vector<uint8_t> expected = ramp(32);
      const std::vector<uint8_t> source(expected.begin() + (s - lo), expected.begin() + (s - lo) + 20);
      std::copy(source.begin(), source.end(), expected.begin() + (d - lo));
      game::_slow_mvn(20, at<void>(d), at<void>(s));
      EXPECT_EQ(get_bytes(lo, 32), expected) << std::hex << base;
    }
  }
}

TEST_F(ClibTest, BlockMovesAndCopiesAtTheEndOfMainRam) {
  // A range that ends exactly at the last byte of main RAM, and one that
  // would run past it: the second takes the byte path, which wraps inside the
  // mirror instead of reading past the host buffer (checked under ASan).
  const uint32_t end = 0x8D000000;
  put_bytes(end - 16, ramp(16, 0x40));
  game::_quick_mvn(16, at<void>(kData), at<void>(end - 16));
  EXPECT_EQ(get_bytes(kData, 16), ramp(16, 0x40));
  game::_slow_mvn(16, at<void>(end - 16), at<void>(kData + 0x100)); // zeros
  EXPECT_EQ(get_bytes(end - 16, 16), std::vector<uint8_t>(16, 0));
  put_bytes(kData, ramp(32));
  game::_quick_odd_mvn(32, at<void>(end - 16), at<void>(kData));
  EXPECT_EQ(get_bytes(end - 16, 16), ramp(16));
  game::memcpy(at<void>(end - 8), at<void>(kData), 8);
  game::memset(at<unsigned char>(end - 3), 0xAA, 3);
  EXPECT_EQ(guest::read8(end - 1), 0xAA);
  put_string(end - 4, "abc");
  EXPECT_EQ(game::strlen(at<char>(end - 4)), 3u);
  game::_quick_strcpy(at<void>(kData), at<void>(end - 4));
  EXPECT_EQ(get_string(kData), "abc");
}

TEST_F(ClibTest, BlockMoveCopiesTablesAndMovesUpWithoutRepeating) {
  put_bytes(kData, ramp(40));
  game::_quick_evn_mvn(40, at<void>(kFbrMainSysTbl - 64), at<void>(kData));
  EXPECT_EQ(get_bytes(kFbrMainSysTbl - 64, 40), ramp(40));
  game::_quick_mvn(7, at<void>(kData + 1), at<void>(kData));
  EXPECT_EQ(get_bytes(kData, 8), (std::vector<uint8_t>{1, 1, 2, 3, 4, 5, 6, 7}));
  put_bytes(kData, ramp(4));
  game::_quick_mvn(0, at<void>(kData + 1), at<void>(kData));
  EXPECT_EQ(get_bytes(kData, 4), ramp(4));
}

TEST_F(ClibTest, BlockMoveIntoSoundRamAndUnalignedStarts) {
  const uint32_t sound = 0xA0800000 + 0x1003;
  put_bytes(kData + 1, ramp(13));
  game::_slow_mvn(13, at<void>(sound), at<void>(kData + 1));
  EXPECT_EQ(get_bytes(sound, 13), ramp(13));
  // The end of sound RAM.
  const uint32_t sound_end = 0xA0800000 + orvel::mem::kAramSize;
  game::_slow_mvn(5, at<void>(sound_end - 5), at<void>(kData + 1));
  EXPECT_EQ(get_bytes(sound_end - 5, 5), ramp(5));
}

TEST_F(ClibTest, StringCopiesAndConcatenation) {
  put_string(kData, "");
  guest::write32(kData + 0x40, 0xFFFFFFFF);
  EXPECT_EQ(game::_slow_strcpy(at<void>(kData + 0x40), at<void>(kData)).addr, kData + 0x40);
  EXPECT_EQ(guest::read32(kData + 0x40), 0xFFFFFF00u); // only the zero byte
  put_string(kData, "tail");
  put_string(kData + 0x80, "head-");
  EXPECT_EQ(game::strcat(at<char>(kData + 0x80), at<char>(kData)).addr, kData + 0x80);
  EXPECT_EQ(get_string(kData + 0x80), "head-tail");
  EXPECT_EQ(game::strcpy(at<char>(kData + 0x101), at<char>(kData + 0x80)).addr, kData + 0x101);
  EXPECT_EQ(get_string(kData + 0x101), "head-tail");
  game::stringCopy(at<char>(kData + 0x200), at<char>(kData));
  EXPECT_EQ(get_string(kData + 0x200), "tail");
  EXPECT_EQ(game::strlen(at<char>(kData + 0x200)), 4u);
}

TEST_F(ClibTest, Comparisons) {
  struct Case {
    std::string a, b;
    uint32_t limit;
    int32_t strncmp_result;
  };
  const Case cases[] = {
      {"abc", "abd", 2, 0},     {"abc", "abd", 3, -1}, {"a", "a", 10, 0},
      {"\x80", "\x01", 1, 127}, {"x", "y", 0, 0},      {"ab", "abc", 5, -'c'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    put_string(kData, c.a);
    put_string(kData + 0x40, c.b);
    EXPECT_EQ(game::strncmp(at<char>(kData), at<char>(kData + 0x40), c.limit), c.strncmp_result);
  }
  put_bytes(kData, {0xFF, 0x00});
  put_bytes(kData + 0x40, {0x01, 0x00});
  EXPECT_EQ(game::memcmp(at<char>(kData), at<char>(kData + 0x40), 1), 254);
  EXPECT_EQ(game::_umemcmp(at<char>(kData), at<char>(kData + 0x40), 0), 0);
  EXPECT_EQ(game::_slow_strcmp1(kData, kData + 0x40), -2); // signed bytes
}

TEST_F(ClibTest, SignedStringCompareAgreesOnAlignedAndUnalignedPaths) {
  struct Case {
    std::string a, b;
    int32_t result;
  };
  const Case cases[] = {{"abc", "ab", 'c'},          {"", "", 0},
                        {"abcdefgh", "abcdefgh", 0}, {"abcdefgX", "abcdefgh", 'X' - 'h'},
                        {"abcd", "abcde", -'e'},     {"\xff", "\x01", -2}};
  for (const Case& c : cases) {
    for (uint32_t shift : {0u, 1u, 3u}) {
      SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << "\" at +" << shift);
      guest::write_bytes(kData, std::vector<uint8_t>(0x100, 0x55).data(), 0x100);
      put_string(kData + shift, c.a);
      put_string(kData + 0x80, c.b);
      EXPECT_EQ(game::_slow_strcmp1(kData + shift, kData + 0x80), c.result);
    }
  }
}

TEST_F(ClibTest, MemsetStoresTheLowByte) {
  put_bytes(kData, ramp(4));
  CallArgs a{};
  a.int_words[0] = kData;
  a.int_words[1] = 0x1FF;
  a.int_words[2] = 3;
  EXPECT_EQ(guest::call(0x8C061518, a).r0(), kData);
  EXPECT_EQ(get_bytes(kData, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 4}));
  EXPECT_EQ(game::memset(at<unsigned char>(kData), 0, 0).addr, kData);
  EXPECT_EQ(guest::read8(kData), 0xFF);
}

} // namespace
