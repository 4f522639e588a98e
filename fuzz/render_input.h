// The render fuzzer's input: the PowerVR registers, a piece of video memory
// and a tile-accelerator word stream, laid out as
//   u16 n, then n register writes (u16 word index from 0x005F8000, u32 value);
//   u32 video-memory offset, u16 length, that many bytes;
//   u16 the word at which the stream is fed in two calls;
//   the stream's words to the end.
// All numbers little-endian; a short input leaves the rest empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

struct RenderInput {
  std::vector<std::pair<uint16_t, uint32_t>> registers;
  uint32_t vram_offset = 0;
  std::vector<uint8_t> vram;
  uint16_t split = 0;
  std::vector<uint32_t> words;

  static RenderInput parse(const uint8_t* data, std::size_t size);
  std::string bytes() const;
};

} // namespace fuzz
