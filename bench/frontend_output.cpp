// The audio output and the overlay canvas: how much of a frame's time they take.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/audio.h"
#include "frontend/overlay.h"

namespace {

// One second of emulated sound pushed sample by sample through the block
// gathering, queue measure, rate control and queueing, with the device paused
// and the queue drained as a device would.
void BM_AudioPushOneSecond(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  render::Audio audio;
  if (!audio.open(44100)) {
    state.SkipWithError(audio.error.c_str());
    return;
  }
  SDL_PauseAudioDevice(audio.stream->device, 1);
  std::vector<int16_t> out(512 * 2);
  int additional = 0, total = 0;
  for (auto _ : state) {
    for (int i = 0; i < 44100; ++i) {
      audio.push(static_cast<int16_t>(i), static_cast<int16_t>(-i));
      if ((i & 511) == 511)
        audio.stream->pull(out.data(), 512, additional, total);
    }
  }
  state.SetItemsProcessed(state.iterations() * 44100);
  state.counters["x real time"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioPushOneSecond)->Unit(benchmark::kMillisecond);

// The device callback's resampler at a steered ratio, 512 frames a call.
void BM_ResamplerBlock(benchmark::State& state) {
  render::AudioStream stream(16384);
  std::vector<int16_t> in(1024 * 2, 1000), out(512 * 2);
  stream.set_ratio(1.0015f);
  int additional = 0, total = 0;
  for (auto _ : state) {
    stream.put(in.data(), 1024 - static_cast<size_t>(stream.queued_bytes() / 4) % 1024);
    stream.pull(out.data(), 512, additional, total);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_ResamplerBlock);

// The frame-rate line on a 1920x1080 canvas: clear, box and text, per frame.
void BM_OverlayFrameRateLine(benchmark::State& state) {
  render::Overlay o;
  const float s = 1080 / 40.0f;
  for (auto _ : state) {
    o.begin(1920, 1080);
    const float w = o.text_width("59.9 FPS  1.00X", s);
    o.box(0.4f * s, 0.4f * s, w + 0.8f * s, 1.6f * s, 0xA0000000);
    o.text(0.8f * s, 0.7f * s, "59.9 FPS  1.00X", s, 0xFFFFFFFF);
    benchmark::DoNotOptimize(o.pixels.data());
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlayFrameRateLine)->Unit(benchmark::kMillisecond);

// A menu page's worth of text: a panel and 25 lines on a 1920x1080 canvas.
void BM_OverlayMenuPage(benchmark::State& state) {
  render::Overlay o;
  const float u = 1080 / 40.0f;
  for (auto _ : state) {
    o.begin(1920, 1080);
    o.box(500, 100, 900, 880, 0xE0101010);
    for (int r = 0; r < 25; ++r)
      o.text(520, 120 + u * static_cast<float>(r), "STICK DEAD ZONE          < 20% >", 0.66f * u, 0xFFC8C8C8);
    benchmark::DoNotOptimize(o.pixels.data());
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlayMenuPage)->Unit(benchmark::kMillisecond);

} // namespace
