// A pinned run of the whole synthesis path: 64 voices in every format and
// loop mode, with pitch, envelopes with key scaling, the resonant filter, both
// LFOs, register changes while voices play, key-offs and key-ons, the effect
// DSP with its ring buffer, and the output limiter behind it.
//
// The expected hash was recorded from the synthesis code before it was tuned
// for speed: this test's only job is to keep every output sample bit-exact
// while the per-sample path is reworked. The behaviour itself is checked
// against the chip's formulas by the other sound-chip tests.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hardware/aica/channel.h"
#include "hardware/aica/limiter.h"

namespace {

struct Chip {
  std::vector<uint8_t> regs = std::vector<uint8_t>(0x8000);
  std::vector<uint8_t> memory = std::vector<uint8_t>(0x200000);
  orvel::aica::ChannelBank bank{regs.data(), memory.data()};
  orvel::aica::Limiter limiter;

  void set(uint32_t offset, uint32_t value) {
    regs[offset] = static_cast<uint8_t>(value);
    regs[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  uint32_t get(uint32_t offset) const { return regs[offset] | (uint32_t{regs[offset + 1]} << 8); }
  void channel(int ch, uint32_t offset, uint32_t value) {
    set(0x80 * ch + offset, value);
    bank.write_channel(ch, offset, 2);
  }
};

uint32_t mixer(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

// With pcm16 every voice plays 16-bit samples, and only one in four starts
// with the filter on.
void voice(Chip& chip, int ch, bool pcm16 = false) {
  const uint32_t r = mixer(ch + 1);
  const uint32_t kind = pcm16 ? 0 : ch % 5; // PCM16, PCM8, ADPCM, ADPCM stream, noise
  const bool noise = kind == 4;
  const uint32_t pcms = noise ? 0 : kind;
  const bool loop = (ch / 5) % 2 == 0;
  const bool link = (ch / 10) % 3 == 1;
  const uint32_t sa = (0x9E37 * ch + (r & 0x3FF)) & 0x1FFFFF;
  uint32_t lsa = 0x40 + (r >> 24);
  uint32_t lea = lsa + 0x100 + ((r >> 8) & 0x7FF);
  if (ch % 13 == 7)
    std::swap(lsa, lea); // LEA below LSA
  chip.channel(ch, 0x00, (noise ? 0x400 : 0) | (loop ? 0x200 : 0) | (pcms << 7) | (sa >> 16));
  chip.channel(ch, 0x04, sa & 0xFFFF);
  chip.channel(ch, 0x08, lsa);
  chip.channel(ch, 0x0C, lea);
  chip.channel(ch, 0x10, (((r >> 3) & 0x1F) << 11) | (((r >> 9) & 0x1F) << 6) | (10 + (r & 0x15)));
  const uint32_t krs = ch % 4 == 0 ? 0xF : (r >> 14) & 0xF;
  chip.channel(ch, 0x14, (link ? 0x4000 : 0) | (krs << 10) | (((r >> 18) & 0x1F) << 5) | (8 + ((r >> 5) & 0xF)));
  const uint32_t oct = ch == 3 ? 7 : (ch % 7 + 13) % 16; // -3 to 3, and one voice at +7
  chip.channel(ch, 0x18, (oct << 11) | ((r >> 12) & 0x3FF));
  const uint32_t lfof = (r >> 20) & 0x1F;
  chip.channel(ch, 0x1C,
               (ch % 3 == 0 ? 0x8000 : 0) | (lfof << 10) | ((ch & 3) << 8) | (((r >> 2) & 7) << 5) |
                   (((ch >> 2) & 3) << 3) | ((r >> 25) & 7));
  chip.channel(ch, 0x20, (((r >> 11) & 0xF) << 4) | (ch & 0xF));
  chip.channel(ch, 0x24, ((0xC | ((r >> 16) & 3)) << 8) | ((r >> 6) & 0x1F));
  const bool filter = pcm16 ? ch % 4 == 1 : ch % 3 != 2;
  const uint32_t tl = (r >> 29) * 2;
  chip.channel(ch, 0x28, (tl << 8) | (ch % 17 == 5 ? 0x40 : 0) | (filter ? 0 : 0x20) | ((r >> 13) & 0x1F));
  for (uint32_t f = 0; f < 5; ++f)
    chip.channel(ch, 0x2C + 4 * f, (mixer(r + f) & 0x1FFF) | (ch % 11 == 4 ? 0x1FF8 : 0));
  chip.channel(ch, 0x40, (((r >> 7) & 0x1F) << 8) | ((r >> 17) & 0x1F));
  chip.channel(ch, 0x44, (((r >> 22) & 0x1F) << 8) | ((r >> 1) & 0x1F));
}

void key(Chip& chip, int ch, bool on) {
  const uint32_t r0 = chip.get(0x80 * ch) & ~0xC000u;
  chip.channel(ch, 0x00, r0 | (on ? 0x4000 : 0) | 0x8000);
}

void dsp_program(Chip& chip) {
  for (uint32_t s = 0; s < 128; ++s) {
    const uint32_t r = mixer(0x5000 + s);
    const uint32_t base = 0x3400 + 16 * s;
    chip.set(0x3000 + 4 * s, r & 0xFFF8);
    if (s % 9 == 8)
      continue; // some all-zero steps
    chip.set(base, r >> 16);
    const uint32_t ira = (s & 3) == 3 ? mixer(r + 3) & 63 : 32 + (s & 15); // mostly the sends
    chip.set(base + 4, (mixer(r) & 0xE07E) | (ira << 7));
    chip.set(base + 8, mixer(r + 1) & 0xFFFF);
    chip.set(base + 12, mixer(r + 2) & 0x7F80);
  }
  for (uint32_t i = 0; i < 16; ++i)
    chip.set(0x2000 + 4 * i, ((mixer(i) & 0xF) << 8) | (mixer(i + 40) & 0x1F));
  chip.set(0x2804, (1 << 13) | 0x12);
  chip.bank.update_ring_buffer();
  chip.bank.mark_program_changed();
}

struct RunResult {
  uint64_t hash = 0xCBF29CE484222325ull;
  std::vector<int16_t> samples;
  int playing = 0;
  float least_gain = 1.0f;
  int32_t peak = 0;
  int64_t laned = 0;          // voice-samples that ended in the lanes
  int64_t laned_filtered = 0; // of them with the filter on
  int64_t laned_pcm8 = 0;     // of them 8-bit
  int64_t laned_adpcm = 0;    // of them ADPCM
};

RunResult rich_run(Chip& chip, bool pcm16 = false) {
  RunResult result;
  int32_t& peak = result.peak;
  for (uint32_t i = 0; i < 0x200000; i += 4) {
    const uint32_t v = mixer(i);
    std::memcpy(chip.memory.data() + i, &v, 4);
  }
  chip.set(0x2800, 0x000F);
  chip.bank.post_mix_hook = [&chip, &peak](int32_t& l, int32_t& r) {
    peak = std::max({peak, std::abs(l), std::abs(r)});
    chip.limiter.process(l, r);
  };
  for (int ch = 0; ch < 64; ++ch)
    voice(chip, ch, pcm16);
  dsp_program(chip);
  for (int ch = 0; ch < 64; ++ch)
    key(chip, ch, true);

  uint64_t& hash = result.hash;
  auto add = [&hash, &result](int16_t v) {
    result.samples.push_back(v);
    for (int b = 0; b < 2; ++b) {
      hash ^= static_cast<uint8_t>(static_cast<uint16_t>(v) >> (8 * b));
      hash *= 0x100000001B3ull;
    }
  };
  int& playing = result.playing;
  float& least_gain = result.least_gain;
  for (int n = 0; n < 12000; ++n) {
    const int ch = n % 64;
    switch (n % 401) {
    case 17: // pitch and LFO change while playing
      chip.channel(ch, 0x18, ((mixer(n) & 7) << 11) | (mixer(n) >> 22));
      chip.channel(ch, 0x1C, mixer(n + 1) & 0xFFFF);
      break;
    case 101: // levels and filter change while playing
      chip.channel(ch, 0x24, mixer(n) & 0x0F1F);
      chip.channel(ch, 0x28, mixer(n + 2) & 0xFF3F);
      chip.channel(ch, 0x2C + 4 * (n % 5), mixer(n + 3) & 0x1FFF);
      break;
    case 211:
      key(chip, ch, false);
      break;
    case 307: // loop points move, and every released voice comes back
      chip.channel(ch, 0x0C, chip.get(0x80 * ch + 0x08) + (mixer(n) & 0x3FF));
      for (int c = 0; c < 64; ++c)
        if (!chip.bank.channels[c].playing)
          chip.set(0x80 * c, chip.get(0x80 * c) | 0x4000);
      key(chip, ch, true);
      break;
    case 350: // master volume, mono and the output shift
      chip.set(0x2800, ((n / 401) % 2 ? 0x8000 : 0) | (0xC + (n / 401) % 4));
      chip.bank.output_shift = (n / 401) % 2;
      break;
    default:
      break;
    }
    if (n == 6000) {
      chip.set(0x3400 + 16 * 40 + 8, 0x6001); // the program changes mid-run
      chip.bank.mark_program_changed();
    }
    int16_t l, r;
    chip.bank.mix(l, r);
    add(l);
    add(r);
    playing += chip.bank.playing_channels();
    result.laned += std::popcount(chip.bank.lane_bits);
    for (uint64_t m = chip.bank.lane_bits; m; m &= m - 1) {
      result.laned_filtered += chip.bank.lanes->filtered[std::countr_zero(m)] != 0;
      result.laned_pcm8 += chip.bank.lanes->pcm8[std::countr_zero(m)] != 0;
      result.laned_adpcm += chip.bank.lanes->adpcm[std::countr_zero(m)] != 0;
    }
    least_gain = std::min(least_gain, chip.limiter.gain);
  }
  return result;
}

TEST(SoundSynthesis, RichSixtyFourVoiceRunStaysBitExact) {
  Chip chip;
  const RunResult run = rich_run(chip);
  const int playing = run.playing;
  const float least_gain = run.least_gain;
  const int32_t peak = run.peak;
  const uint64_t hash = run.hash;
  // The fixture reaches what it is meant to: many voices, the DSP, limiting.
  EXPECT_GT(playing, 12000 * 16);
  EXPECT_FALSE(chip.bank.dsp_off);
  EXPECT_LT(least_gain, 0.9f) << peak;
  EXPECT_EQ(hash, 2550642468382227130ull);
}

// Voices rendered side by side give every output sample and every voice's
// state exactly as voices rendered one by one, with voices moving in and out
// of the lanes as the filter, VOFF, keys, loops and envelopes change; on every
// instruction set the vector code was built for that this host runs.
TEST(SoundSynthesis, VoicesInTheLanesMatchTheOneByOnePath) {
  struct TargetMock {
    ~TargetMock() { hwy::SetSupportedTargetsForTest(0); }
  } restore;
  const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();
  ASSERT_FALSE(targets.empty());
  for (const bool pcm16 : {false, true}) {
    SCOPED_TRACE(pcm16 ? "16-bit voices" : "every format");
    Chip alone;
    alone.bank.grouped = false;
    const RunResult expected = rich_run(alone, pcm16);
    EXPECT_GT(expected.playing, 12000 * 16);
    EXPECT_EQ(expected.laned, 0);
    for (const int64_t target : targets) {
      SCOPED_TRACE(hwy::TargetName(target));
      hwy::SetSupportedTargetsForTest(target);
      Chip grouped;
      const RunResult actual = rich_run(grouped, pcm16);
      ASSERT_EQ(actual.samples.size(), expected.samples.size());
      for (size_t i = 0; i < expected.samples.size(); ++i)
        ASSERT_EQ(actual.samples[i], expected.samples[i]) << "sample " << i / 2 << (i % 2 ? " right" : " left");
      for (int ch = 0; ch < 64; ++ch) {
        const auto& a = alone.bank.channels[ch];
        const auto& g = grouped.bank.channels[ch];
        EXPECT_EQ(g.playing, a.playing) << ch;
        EXPECT_EQ(g.envelope_level, a.envelope_level) << ch;
        EXPECT_EQ(g.envelope_state, a.envelope_state) << ch;
        EXPECT_EQ(g.position, a.position) << ch;
        EXPECT_EQ(g.phase, a.phase) << ch;
        EXPECT_EQ(g.s0, a.s0) << ch;
        EXPECT_EQ(g.s1, a.s1) << ch;
        EXPECT_EQ(g.loop_end, a.loop_end) << ch;
        EXPECT_EQ(g.lfo_position, a.lfo_position) << ch;
        EXPECT_EQ(g.lfo_countdown, a.lfo_countdown) << ch;
        EXPECT_EQ(g.amplitude_output, a.amplitude_output) << ch;
        EXPECT_EQ(g.pitch_multiplier, a.pitch_multiplier) << ch;
        EXPECT_EQ(g.filter_level, a.filter_level) << ch;
        EXPECT_EQ(g.filter_stage, a.filter_stage) << ch;
        EXPECT_EQ(g.y1, a.y1) << ch;
        EXPECT_EQ(g.y2, a.y2) << ch;
        EXPECT_EQ(g.filter_error, a.filter_error) << ch;
        EXPECT_EQ(g.adpcm_step, a.adpcm_step) << ch;
        EXPECT_EQ(g.loop_start_saved, a.loop_start_saved) << ch;
        EXPECT_EQ(g.saved_sample, a.saved_sample) << ch;
        EXPECT_EQ(g.saved_step, a.saved_step) << ch;
      }
      EXPECT_EQ(std::memcmp(grouped.regs.data(), alone.regs.data(), grouped.regs.size()), 0);
      EXPECT_EQ(std::memcmp(grouped.bank.mixs, alone.bank.mixs, sizeof alone.bank.mixs), 0);
      // The lanes carried a good part of the run, filtered voices too.
      EXPECT_GT(actual.laned, pcm16 ? expected.playing * 2 / 3 : expected.playing / 10);
      EXPECT_GT(actual.laned_filtered, actual.laned / 10);
      if (!pcm16) {
        EXPECT_GT(actual.laned_pcm8, actual.laned / 10);
        EXPECT_GT(actual.laned_adpcm, actual.laned / 3);
      }
    }
  }
}

} // namespace
