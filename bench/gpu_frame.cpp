// Milliseconds per frame of the GPU renderer, drawn off screen (on llvmpipe
// with SDL_VIDEODRIVER=offscreen where there is no GPU): a deep frame of 2,000
// opaque and 500 overlapping translucent quads at scale 1 and 2, and a typical
// one of 2,000 opaque and 300 translucent quads of 16-32 pixels stacked 2-4
// deep. Each reports the translucent layers of its pixels, in the mean and at most.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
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

struct Random {
  uint32_t seed;
  uint32_t operator()() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
};

render::Frame deep_frame() {
  render::Frame f;
  f.address = 0x200000;
  Random next{12345};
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

// Opaque quads all over the screen, and translucent ones in clusters of 2-4
// in cells of 40 pixels, in front of the opaque ones.
render::Frame typical_frame() {
  render::Frame f;
  f.address = 0x200000;
  Random next{4242};
  for (int i = 0; i < 2000; ++i)
    quad(f, 0, static_cast<float>(next() % 620), static_cast<float>(next() % 460), 16 + static_cast<float>(next() % 17),
         0.01f + static_cast<float>(next() % 1000) / 4000.0f, 0xFF000000u | (next() & 0xFFFFFF));
  std::vector<uint32_t> cells(16 * 12);
  for (uint32_t i = 0; i < cells.size(); ++i)
    cells[i] = i;
  for (size_t i = cells.size() - 1; i > 0; --i)
    std::swap(cells[i], cells[next() % (i + 1)]);
  int placed = 0;
  for (size_t c = 0; placed < 300; ++c) {
    const float cx = static_cast<float>(cells[c] % 16 * 40), cy = static_cast<float>(cells[c] / 16 * 40);
    const int layers = std::min(2 + static_cast<int>(c % 3), 300 - placed);
    for (int k = 0; k < layers; ++k, ++placed) {
      const float size = 16 + static_cast<float>(next() % 17);
      quad(f, 2, cx + static_cast<float>(next() % (41 - static_cast<uint32_t>(size))),
           cy + static_cast<float>(next() % (41 - static_cast<uint32_t>(size))), size,
           0.3f + static_cast<float>(next() % 1000) / 1500.0f, 0x60000000u | (next() & 0xFFFFFF));
    }
  }
  f.max_z = 1.0f;
  return f;
}

// Translucent layers over one console pixel: the mean over the pixels that
// hold any, and the most.
struct Depth {
  double mean = 0;
  int most = 0;
};
Depth layers_of(const render::Frame& f) {
  std::vector<int> layers(640 * 480, 0);
  for (const render::Draw& d : f.draws) {
    if (d.list != 2)
      continue;
    const render::Vertex& a = f.vertices[d.first];
    const render::Vertex& b = f.vertices[d.first + 3];
    for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(480, static_cast<int>(b.y)); ++y)
      for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(640, static_cast<int>(b.x)); ++x)
        layers[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] += 1;
  }
  Depth depth;
  size_t covered = 0, total = 0;
  for (int n : layers) {
    covered += n > 0;
    total += static_cast<size_t>(n);
    depth.most = std::max(depth.most, n);
  }
  depth.mean = covered ? static_cast<double>(total) / static_cast<double>(covered) : 0;
  return depth;
}

// CPU time of every thread of the process.
double process_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void run(benchmark::State& state, const render::Frame& f, unsigned scale) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::Gpu gpu;
  std::string error;
  if (!gpu.create(nullptr, scale, error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  std::vector<uint32_t> regs(0x2000 / 4, 0);
  std::vector<uint8_t> vram(0x800000, 0);
  render::Hardware hw;
  hw.regs = regs.data();
  hw.vram = vram.data();
  double ms = 0;
  uint32_t fragments = 0;
  gpu.render(f, hw); // the first render plans the bands of the next
  gpu.last_render(ms, fragments);
  const double cpu_start = process_seconds();
  for (auto _ : state) {
    gpu.render(f, hw);
    gpu.last_render(ms, fragments); // waits for the GPU
  }
  // The software rasteriser's threads count here too: on a shared machine
  // this tells the work apart from the wait for a core.
  state.counters["process_cpu_ms"] =
      1000.0 * (process_seconds() - cpu_start) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["gpu_ms"] = ms;
  state.counters["fragments"] = fragments;
  const Depth depth = layers_of(f);
  state.counters["layers"] = depth.mean;
  state.counters["deepest"] = depth.most;
}

void frame_at_scale(benchmark::State& state) { run(state, deep_frame(), static_cast<unsigned>(state.range(0))); }
void typical_frame_at_scale(benchmark::State& state) {
  run(state, typical_frame(), static_cast<unsigned>(state.range(0)));
}

} // namespace

// The benchmark's textures have no English pages.
namespace render {
bool has_english(unsigned long long) { return false; }
void write_english(unsigned long long, unsigned, unsigned, std::vector<unsigned>&) {}
} // namespace render

BENCHMARK(frame_at_scale)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(typical_frame_at_scale)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
