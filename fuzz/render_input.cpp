/*
 * Turns raw fuzz bytes into a RenderInput and writes one back out in the same layout. A bounded
 * little-endian reader serves the first direction and a byte writer the second, so field order and
 * widths must change in both together.
 */
#include "fuzz/render_input.h"

namespace fuzz {

namespace {

struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  // Stops at the end of the data, leaving the high bytes zero: 34 12 read as four bytes gives
  // 0x1234.
  uint32_t take(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes && p != end; ++i)
      v |= uint32_t{*p++} << (8 * i);
    return v;
  }
};

void put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>(v >> (8 * i)));
}

} // namespace

RenderInput RenderInput::parse(const uint8_t* data, std::size_t size) {
  RenderInput in;
  Reader r{data, data + size};
  const uint32_t n = r.take(2);
  for (uint32_t i = 0; i < n && r.p != r.end; ++i) {
    const auto index = static_cast<uint16_t>(r.take(2));
    in.registers.emplace_back(index, r.take(4));
  }
  in.vram_offset = r.take(4);
  const uint32_t length = r.take(2);
  for (uint32_t i = 0; i < length && r.p != r.end; ++i)
    in.vram.push_back(static_cast<uint8_t>(r.take(1)));
  in.split = static_cast<uint16_t>(r.take(2));
  while (r.p != r.end)
    in.words.push_back(r.take(4));
  return in;
}

std::string RenderInput::bytes() const {
  std::string out;
  // Counts take 16 bits, so a round trip needs at most 65535 registers.
  put(out, static_cast<uint32_t>(registers.size()), 2);
  for (const auto& [index, value] : registers) {
    put(out, index, 2);
    put(out, value, 4);
  }
  put(out, vram_offset, 4);
  put(out, static_cast<uint32_t>(vram.size()), 2);
  out.append(vram.begin(), vram.end());
  put(out, split, 2);
  for (uint32_t w : words)
    put(out, w, 4);
  return out;
}

} // namespace fuzz
