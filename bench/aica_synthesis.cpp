// Seconds of 64-voice sound synthesised per second of one core: every channel
// plays a looping sample; variants add the resonant filter with the LFOs, the
// ADPCM decoder, and the effect DSP with the output limiter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "hardware/aica/channel.h"
#include "hardware/aica/limiter.h"

namespace {

enum Variant { kPlain, kFilteredLfo, kAdpcm, kDspAndLimiter };

struct Chip {
  std::vector<uint8_t> regs = std::vector<uint8_t>(0x8000);
  std::vector<uint8_t> memory = std::vector<uint8_t>(0x200000);
  orvel::aica::ChannelBank bank{regs.data(), memory.data()};

  void set(uint32_t offset, uint32_t value) {
    regs[offset] = static_cast<uint8_t>(value);
    regs[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  void channel(int ch, uint32_t offset, uint32_t value) {
    set(0x80 * ch + offset, value);
    bank.write_channel(ch, offset, 2);
  }
};

void setup(Chip& chip, Variant variant) {
  for (uint32_t i = 0; i < 0x200000; i += 2) {
    const int16_t v = static_cast<int16_t>((i * 2654435761u) >> 16);
    std::memcpy(chip.memory.data() + i, &v, 2);
  }
  chip.set(0x2800, 0x000F);
  for (int ch = 0; ch < 64; ++ch) {
    const uint32_t pcms = variant == kAdpcm ? 2 : 0;
    // Irregular start addresses, as a sound bank's would be (a power-of-two
    // spacing would make every voice contend for the same host cache sets).
    const uint32_t sa = (0x7A3C * ch) & ~1u;
    chip.channel(ch, 0x00, 0x200 | (pcms << 7) | (sa >> 16));
    chip.channel(ch, 0x04, sa & 0xFFFF);
    chip.channel(ch, 0x08, 0x100);
    chip.channel(ch, 0x0C, 0xF000);
    chip.channel(ch, 0x10, (2 << 11) | (4 << 6) | 28);
    chip.channel(ch, 0x14, (1 << 10) | (20 << 5) | 14);
    chip.channel(ch, 0x18, (((ch % 4) + 15) % 16 << 11) | (ch * 37 % 1024)); // OCT -1 to 2
    chip.channel(ch, 0x20, (variant == kDspAndLimiter ? 0xF0 : 0) | (ch & 0xF));
    chip.channel(ch, 0x24, 0x0D00 | (ch & 0x1F));
    const bool filter = variant == kFilteredLfo || variant == kDspAndLimiter;
    chip.channel(ch, 0x1C, filter ? (18 << 10) | (2 << 8) | (3 << 5) | (1 << 3) | 4 : 0);
    chip.channel(ch, 0x28, (8 << 8) | (filter ? 6 : 0x20));
    for (uint32_t f = 0x2C; f <= 0x3C; f += 4)
      chip.channel(ch, f, 0x400 + 0x100 * ((f - 0x2C) / 4));
    chip.channel(ch, 0x40, 0x1410);
    chip.channel(ch, 0x44, 0x0C08);
    chip.channel(ch, 0x00, 0xC200 | (pcms << 7) | (sa >> 16));
  }
  if (variant == kDspAndLimiter) {
    // A feedback echo: every odd step reads the ring, every even step mixes
    // an input with a coefficient and writes it back and to an output.
    for (uint32_t s = 0; s < 128; ++s) {
      const uint32_t base = 0x3400 + 16 * s;
      chip.set(0x3000 + 4 * s, (1024 + 16 * s) << 3);
      chip.set(base, ((s & 0x7F) << 9) | ((s & 1) << 8) | ((s + 3) & 0x7F) << 1);
      chip.set(base + 4, (1 << 15) | (1 << 13) | ((32 + (s & 15)) << 7));
      chip.set(base + 8, (s & 1 ? (1 << 13) : (1 << 14)) | (1 << 12) | ((s & 15) << 8) | (s & 2 ? 1 : 0));
      chip.set(base + 12, (s & 63) << 9);
    }
    for (uint32_t i = 0; i < 16; ++i)
      chip.set(0x2000 + 4 * i, 0x0C00 | i);
    chip.bank.mark_program_changed();
  }
}

void BM_Synthesis64(benchmark::State& state) {
  const Variant variant = static_cast<Variant>(state.range(0));
  Chip chip;
  setup(chip, variant);
  static orvel::aica::Limiter limiter;
  if (variant == kDspAndLimiter) {
    chip.bank.output_shift = 1;
    chip.bank.post_mix_hook = [](int32_t& l, int32_t& r) { limiter.process(l, r); };
  }
  constexpr int kSamples = 4410; // 0.1 s
  int64_t checksum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      int16_t l, r;
      chip.bank.mix(l, r);
      checksum += l - r;
    }
    // Voices that end are keyed on again so that all 64 keep sounding.
    for (int ch = 0; ch < 64; ++ch)
      if (!chip.bank.channels[ch].playing)
        chip.channel(ch, 0x00, (chip.regs[0x80 * ch] | (chip.regs[0x80 * ch + 1] << 8)) | 0xC000);
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.1, benchmark::Counter::kIsRate);
  state.counters["playing"] = chip.bank.playing_channels();
}
// The effect DSP alone: one run of a full 128-step program per sample.
void BM_DspProgram(benchmark::State& state) {
  Chip chip;
  setup(chip, kDspAndLimiter);
  for (int ch = 0; ch < 64; ++ch)
    chip.bank.channels[ch].playing = 0;
  for (auto _ : state)
    for (int i = 0; i < 4410; ++i) {
      chip.bank.mixs[i & 15] = i * 64;
      chip.bank.run_dsp();
    }
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.1, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DspProgram);

BENCHMARK(BM_Synthesis64)->ArgName("variant")->Arg(kPlain)->Arg(kFilteredLfo)->Arg(kAdpcm)->Arg(kDspAndLimiter);

} // namespace
