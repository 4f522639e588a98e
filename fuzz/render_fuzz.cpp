// Everything the renderer does with a captured display list before the GPU:
// the tile-accelerator stream through the decoder, the translation into a
// frame over the registers and video memory, and the description and
// decoding of every texture the frame draws with.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/render_input.h"
#include "render/frame.h"

namespace {

constexpr std::size_t kRegisterWords = 0x2000 / 4;
constexpr std::size_t kVramSize = 0x800000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::RenderInput in = fuzz::RenderInput::parse(data, size);

  static std::vector<uint32_t> regs(kRegisterWords);
  std::fill(regs.begin(), regs.end(), 0);
  for (const auto& [index, value] : in.registers)
    regs[index % kRegisterWords] = value;
  static std::vector<uint8_t> vram(kVramSize);
  static std::size_t dirty_begin = 0, dirty_end = 0;
  std::fill(vram.begin() + static_cast<std::ptrdiff_t>(dirty_begin),
            vram.begin() + static_cast<std::ptrdiff_t>(dirty_end), 0);
  dirty_begin = in.vram_offset % kVramSize;
  dirty_end = std::min(kVramSize, dirty_begin + in.vram.size());
  std::copy_n(in.vram.begin(), dirty_end - dirty_begin, vram.begin() + static_cast<std::ptrdiff_t>(dirty_begin));

  render::TaDecoder decoder;
  const std::size_t split = std::min<std::size_t>(in.split, in.words.size());
  decoder.feed(in.words.data(), split);
  decoder.feed(in.words.data() + split, in.words.size() - split);
  const render::DisplayList& list = decoder.list;
  for (const auto& strips : list.strips)
    for (const render::Strip& s : strips)
      FUZZ_CHECK(s.first <= list.vertices.size() && s.count <= list.vertices.size() - s.first);

  render::Hardware hardware;
  hardware.regs = regs.data();
  hardware.vram = vram.data();
  hardware.vram_size = kVramSize;
  const render::Frame frame = render::translate(list, hardware);

  // The texture cache uploads w x h texels of each level decoded, so a
  // decoded level must hold exactly that many.
  int decoded = 0;
  std::vector<uint32_t> texels;
  for (const render::Draw& d : frame.draws) {
    FUZZ_CHECK(d.first <= frame.vertices.size() && d.count <= frame.vertices.size() - d.first);
    if (!d.textured || !d.texture_ok || decoded == 4)
      continue;
    ++decoded;
    uint32_t address = 0, bytes = 0;
    render::texture_extent(d.texture, address, bytes);
    const uint32_t levels = d.texture.levels();
    for (uint32_t level = 0; level <= levels; ++level) {
      if (!render::decode_texture(d.texture, level, vram.data(), kVramSize, frame.palette.data(), texels))
        continue;
      FUZZ_CHECK(level < levels);
      const std::size_t w = std::max(d.texture.width >> level, 1u), h = std::max(d.texture.height >> level, 1u);
      FUZZ_CHECK(texels.size() == w * h);
    }
  }
  decoder.reset();
  return 0;
}
