// Display-list decoding (words per second) and texture decoding (texels per
// second) for twiddled 16-bit and vector-quantised textures.
#include <benchmark/benchmark.h>
#include <bit>
#include <vector>

#include "render/display_list.h"
#include "render/texture.h"

namespace {

// Feeds two decoders with input built before the timing starts. The display-list benchmark replays
// one stream through a single decoder, reset before each pass. The texture benchmarks share
// decode_bench, which has the format described once and then decodes the same texture into one
// reused output vector.
uint32_t fw(float v) { return std::bit_cast<uint32_t>(v); }

// A scene-like stream: textured packed strips of four vertices, floating-colour
// strips of 64-byte vertices and sprites, in the opaque and translucent lists.
std::vector<uint32_t> scene_stream() {
  std::vector<uint32_t> w;
  // Sizes are in words: a 4-word header with size 8 gains 4 zeros. A size below the number of
  // words given would cut the unit short.
  auto unit = [&](std::initializer_list<uint32_t> words, size_t size) {
    w.insert(w.end(), words.begin(), words.end());
    w.resize(w.size() + size - words.size(), 0);
  };
  for (uint32_t list : {0u, 2u}) {
    for (int strip = 0; strip < 2000; ++strip) {
      unit({4u << 29 | list << 24 | 0x0E, 0x80000000, 0x94800009, 0x08001000}, 8);
      // The last vertex of a strip carries bit 28: its first word is 0xF0000000, the others'
      // 0xE0000000.
      for (int v = 0; v < 4; ++v)
        unit({7u << 29 | (v == 3 ? 1u << 28 : 0), fw(10.0f * v), fw(5.0f * v), fw(0.5f), fw(0.25f), fw(0.75f),
              0xFF808080, 0x00101010},
             8);
    }
    for (int strip = 0; strip < 500; ++strip) {
      unit({4u << 29 | list << 24 | 0x1A, 0x80000000, 0x94800009, 0x08001000}, 8);
      for (int v = 0; v < 3; ++v)
        unit({7u << 29 | (v == 2 ? 1u << 28 : 0), fw(10.0f * v), fw(5.0f), fw(0.5f), fw(0.25f), fw(0.75f), 0, 0,
              fw(1.0f), fw(0.5f), fw(0.25f), fw(1.0f), fw(0.0f), fw(0.0f), fw(0.0f), fw(0.0f)},
             16);
    }
    unit({5u << 29 | list << 24 | 0x08, 0x80000000, 0x94800009, 0x08001000, 0xFFFFFFFF, 0}, 8);
    for (int s = 0; s < 500; ++s)
      unit({7u << 29 | 1u << 28, fw(0), fw(0), fw(1), fw(16), fw(0), fw(1), fw(16), fw(16), fw(1), fw(0), fw(16), 0, 0,
            0x3F800000, 0x3F803F80},
           16);
    // An all-zero unit ends the list, so the opaque list is closed before the translucent one
    // opens.
    unit({0}, 8);
  }
  return w;
}

void BM_DisplayListDecode(benchmark::State& state) {
  std::vector<uint32_t> words = scene_stream();
  render::TaDecoder decoder;
  for (auto _ : state) {
    decoder.reset();
    decoder.feed(words.data(), words.size());
    benchmark::DoNotOptimize(decoder.list.vertices.data());
  }
  state.counters["words/s"] =
      benchmark::Counter(static_cast<double>(words.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DisplayListDecode);

void decode_bench(benchmark::State& state, uint32_t tcw) {
  std::vector<uint8_t> vram(0x800000);
  // Keeps bits 24 to 31 of the product, so i = 1 gives 0x9E and i = 2 gives 0x3C: varied bytes
  // that repeat from run to run.
  for (size_t i = 0; i < vram.size(); ++i)
    vram[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  std::vector<uint32_t> palette(1024), out;
  render::TextureFormat format;
  if (!render::describe_texture(tcw, 5u << 3 | 5u, 0, format)) { // 256 x 256
    state.SkipWithError("texture refused");
    return;
  }
  for (auto _ : state) {
    render::decode_texture(format, 0, vram.data(), vram.size(), palette.data(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["texels/s"] =
      benchmark::Counter(static_cast<double>(out.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

// The address field counts 8-byte units, hence the division: 0x100000 is stored as 0x20000, making
// the whole word 0x08020000.
void BM_TextureTwiddled16(benchmark::State& state) { decode_bench(state, 1u << 27 | 0x100000 / 8); }
BENCHMARK(BM_TextureTwiddled16);

// The same word with bit 30 added to select vector quantisation, 0x48020000.
void BM_TextureVq(benchmark::State& state) { decode_bench(state, 1u << 30 | 1u << 27 | 0x100000 / 8); }
BENCHMARK(BM_TextureVq);

} // namespace
