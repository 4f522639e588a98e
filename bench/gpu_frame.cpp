// Milliseconds per frame of the GPU renderer for a synthetic frame of 2,000
// opaque and 500 overlapping translucent quads, at scale 1 and 2, drawn off
// screen (on llvmpipe with SDL_VIDEODRIVER=offscreen where there is no GPU).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/gpu/gpu.h"

namespace {

void quad(render::Frame& f, uint32_t list, float x, float y, float size, float z, uint32_t colour) {
  render::Draw d;
  d.list = list;
  d.first = static_cast<uint32_t>(f.vertices.size());
  d.count = 4;
  d.gouraud = 1;
  d.depth_compare = 6; // greater or equal
  d.depth_write = list == 0;
  d.src_blend = list == 0 ? 1 : 4;
  d.dst_blend = list == 0 ? 0 : 5;
  d.use_alpha = 1;
  d.fog = 2;
  const float xs[4] = {x, x, x + size, x + size}, ys[4] = {y, y + size, y, y + size};
  for (int i = 0; i < 4; ++i) {
    render::Vertex v;
    v.x = xs[i];
    v.y = ys[i];
    v.z = z;
    v.base = colour;
    f.vertices.push_back(v);
  }
  f.draws.push_back(d);
}

render::Frame synthetic_frame() {
  render::Frame f;
  f.address = 0x200000;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 2000; ++i)
    quad(f, 0, static_cast<float>(next() % 600), static_cast<float>(next() % 440), 40,
         0.01f + static_cast<float>(next() % 1000) / 4000.0f, 0xFF000000u | (next() & 0xFFFFFF));
  // Translucent quads overlap over the middle of the screen, in front of most opaque ones.
  for (int i = 0; i < 500; ++i)
    quad(f, 2, 160 + static_cast<float>(next() % 240), 120 + static_cast<float>(next() % 160), 80,
         0.3f + static_cast<float>(next() % 1000) / 1500.0f, 0x60000000u | (next() & 0xFFFFFF));
  f.max_z = 1.0f;
  return f;
}

void frame_at_scale(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::Gpu gpu;
  std::string error;
  if (!gpu.create(nullptr, static_cast<unsigned>(state.range(0)), error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  std::vector<uint32_t> regs(0x2000 / 4, 0);
  std::vector<uint8_t> vram(0x800000, 0);
  render::Hardware hw;
  hw.regs = regs.data();
  hw.vram = vram.data();
  const render::Frame f = synthetic_frame();
  double ms = 0;
  uint32_t fragments = 0;
  gpu.render(f, hw); // the first render plans the bands of the next
  gpu.last_render(ms, fragments);
  for (auto _ : state) {
    gpu.render(f, hw);
    gpu.last_render(ms, fragments); // waits for the GPU
  }
  state.counters["gpu_ms"] = ms;
  state.counters["fragments"] = fragments;
}

} // namespace

// The benchmark's textures have no English pages.
namespace render {
bool has_english(unsigned long long) { return false; }
void write_english(unsigned long long, unsigned, unsigned, std::vector<unsigned>&) {}
} // namespace render

BENCHMARK(frame_at_scale)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
