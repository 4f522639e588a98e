// Builds tile-accelerator word streams for tests: parameters padded to their
// 32- or 64-byte units, with the control-word bits spelled out.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace render::test {

// Parameter control word bits.
constexpr uint32_t end_of_strip = 1u << 28;
constexpr uint32_t two_volumes = 1u << 6;
constexpr uint32_t packed = 0u << 4;
constexpr uint32_t floating = 1u << 4;
constexpr uint32_t intensity1 = 2u << 4;
constexpr uint32_t intensity2 = 3u << 4;
constexpr uint32_t textured = 1u << 3;
constexpr uint32_t offset = 1u << 2;
constexpr uint32_t gouraud = 1u << 1;
constexpr uint32_t uv16 = 1u << 0;
constexpr uint32_t user_clip(uint32_t mode) { return mode << 16; }

constexpr uint32_t control(uint32_t para, uint32_t list, uint32_t flags) { return para << 29 | list << 24 | flags; }

inline uint32_t f(float value) { return std::bit_cast<uint32_t>(value); }
// A 16-bit texture-coordinate pair: the upper halves of the two floats.
inline uint32_t uv(float u, float v) { return (f(u) & 0xFFFF0000u) | f(v) >> 16; }

struct TaStream {
  std::vector<uint32_t> words;

  // One parameter: the words given, padded with zeros to 32 bytes, or to 64
  // when more than eight are given.
  TaStream& param(std::initializer_list<uint32_t> w) {
    size_t size = w.size() > 8 ? 16 : 8;
    words.insert(words.end(), w.begin(), w.end());
    words.insert(words.end(), size - w.size(), 0);
    return *this;
  }
  TaStream& end_of_list() { return param({control(0, 0, 0)}); }
  // Tile numbers, bounds inclusive.
  TaStream& tile_clip(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return param({control(1, 0, 0), 0, 0, 0, x0, y0, x1, y1});
  }
  TaStream& list_set(uint32_t list) { return param({control(2, list, 0)}); }
  // A polygon header (para type 4); words 4 on follow in more.
  TaStream& polygon(uint32_t list, uint32_t flags, uint32_t isp = 0, uint32_t tsp = 0, uint32_t tcw = 0,
                    std::initializer_list<uint32_t> more = {}) {
    return with_tail({control(4, list, flags), isp, tsp, tcw}, more);
  }
  TaStream& sprite_header(uint32_t list, uint32_t flags, uint32_t isp, uint32_t tsp, uint32_t tcw, uint32_t base,
                          uint32_t offset_colour) {
    return param({control(5, list, flags), isp, tsp, tcw, base, offset_colour});
  }
  // A vertex (para type 7): x, y, z, then words 4 on.
  TaStream& vertex(float x, float y, float z, std::initializer_list<uint32_t> more = {}, bool last = false) {
    return with_tail({control(7, 0, last ? end_of_strip : 0), f(x), f(y), f(z)}, more);
  }
  // A sprite: A, B, C with z, D without; 16-bit uv pairs of A, B and C.
  TaStream& sprite(const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[2], uint32_t uva = 0,
                   uint32_t uvb = 0, uint32_t uvc = 0) {
    return param({control(7, 0, end_of_strip), f(a[0]), f(a[1]), f(a[2]), f(b[0]), f(b[1]), f(b[2]), f(c[0]), f(c[1]),
                  f(c[2]), f(d[0]), f(d[1]), 0, uva, uvb, uvc});
  }
  TaStream& triangle(const float (&a)[3], const float (&b)[3], const float (&c)[3]) {
    return param({control(7, 0, 0), f(a[0]), f(a[1]), f(a[2]), f(b[0]), f(b[1]), f(b[2]), f(c[0]), f(c[1]), f(c[2])});
  }

private:
  TaStream& with_tail(std::initializer_list<uint32_t> head, std::initializer_list<uint32_t> tail) {
    size_t start = words.size();
    words.insert(words.end(), head.begin(), head.end());
    words.insert(words.end(), tail.begin(), tail.end());
    size_t used = words.size() - start;
    words.resize(start + (used > 8 ? 16 : 8), 0);
    return *this;
  }
};

} // namespace render::test
