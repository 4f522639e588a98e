// Channel synthesis: sample formats, loops, pitch, envelopes, LFO, level, pan
// and the mixer, checked against values computed from the chip's formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hardware/aica/channel.h"

namespace {

using orvel::aica::ChannelBank;

// G[i] = 32768 x 2^(-i/16), computed here independently of the chip model.
int32_t gain(uint32_t attenuation) {
  return attenuation > 255 ? 0 : static_cast<int32_t>(std::trunc(32768.0 * std::exp2(-(attenuation / 16.0))));
}

// One channel's direct output for a sample value x (16-bit scale) at an attenuation.
int32_t direct_output(int32_t x, uint32_t attenuation) {
  return static_cast<int32_t>((int64_t{gain(std::min(attenuation, 255u))} * (x * 16)) >> 19);
}

struct Voice {
  uint32_t format = 0; // PCMS
  uint32_t sa = 0x10000;
  uint32_t lsa = 0, lea = 0xFFFF;
  bool loop = false;
  bool link = false;
  bool noise = false;
  uint32_t envelope = 0x001F;  // AR 31, no decay
  uint32_t krs_dl_rr = 0x3C00; // KRS off, DL 0, RR 0
  uint32_t pitch = 0;          // OCT 0, FNS 0
  uint32_t lfo = 0;
  uint32_t send = 0;       // IMXL, ISEL
  uint32_t pan = 0x0F00;   // DISDL 15, centred
  uint32_t level = 0x0020; // TL 0, LPOFF
};

class Channels : public ::testing::Test {
protected:
  void SetUp() override { global(0x2800, 0x000F); } // MVOL 15

  void global(uint32_t offset, uint32_t value) {
    regs[offset] = static_cast<uint8_t>(value);
    regs[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  uint32_t get(int ch, uint32_t offset) const {
    return regs[0x80 * ch + offset] | (uint32_t{regs[0x80 * ch + offset + 1]} << 8);
  }
  void set(int ch, uint32_t offset, uint32_t value) {
    global(0x80 * ch + offset, value);
    bank.write_channel(ch, offset, 2);
  }
  void setup(int ch, const Voice& v) {
    set(ch, 0x00,
        (v.noise ? 0x400 : 0) | (v.loop ? 0x200 : 0) | (v.format << 7) | ((v.sa >> 16) & 0x7F) |
            (get(ch, 0x00) & 0x4000));
    set(ch, 0x04, v.sa & 0xFFFF);
    set(ch, 0x08, v.lsa);
    set(ch, 0x0C, v.lea);
    set(ch, 0x10, v.envelope);
    set(ch, 0x14, v.krs_dl_rr | (v.link ? 0x4000 : 0));
    set(ch, 0x18, v.pitch);
    set(ch, 0x1C, v.lfo);
    set(ch, 0x20, v.send);
    set(ch, 0x24, v.pan);
    set(ch, 0x28, v.level);
    for (uint32_t f = 0x2C; f <= 0x3C; f += 4)
      set(ch, f, 0x1FF8);
  }
  void key_on(int ch) { set(ch, 0x00, get(ch, 0x00) | 0xC000); }
  void key_off(int ch) { set(ch, 0x00, (get(ch, 0x00) & ~0x4000u) | 0x8000); }
  void play(int ch, const Voice& v) {
    setup(ch, v);
    key_on(ch);
  }
  std::pair<int32_t, int32_t> sample() {
    int16_t l, r;
    bank.mix(l, r);
    return {l, r};
  }
  void put16(uint32_t address, int16_t v) { std::memcpy(memory.data() + address, &v, 2); }

  std::vector<uint8_t> regs = std::vector<uint8_t>(0x8000);
  // Exactly 2 MB: any read past sound memory is a host overrun the sanitizer sees.
  std::vector<uint8_t> memory = std::vector<uint8_t>(0x200000);
  ChannelBank bank{regs.data(), memory.data()};
};

TEST_F(Channels, Pcm16PlaysOneSamplePerOutputAfterTheAttack) {
  const int16_t values[] = {1000, -2000, 32767, -32768, 5, -1, 0, 12345};
  for (int i = 0; i < 8; ++i)
    put16(0x10000 + 2 * i, values[i]);
  play(0, {});
  // The first sample still carries the key-on attenuation of 0x280 (160 in 8 bits).
  EXPECT_EQ(sample().first, direct_output(values[0], 160));
  for (int i = 1; i < 8; ++i) {
    const auto [l, r] = sample();
    EXPECT_EQ(l, values[i]) << i;
    EXPECT_EQ(r, values[i]) << i;
  }
}

TEST_F(Channels, Pcm8SamplesAreScaledTo16Bits) {
  const int8_t values[] = {0, 127, -128, 1, -1, 64};
  std::memcpy(memory.data() + 0x20000, values, sizeof values);
  Voice v;
  v.format = 1;
  v.sa = 0x20000;
  play(3, v);
  sample();
  for (int i = 1; i < 6; ++i)
    EXPECT_EQ(sample().first, values[i] * 256) << i;
}

// The ADPCM decoder written out from the chip's rules.
struct RefAdpcm {
  int32_t x = 0, step = 127;
  int32_t decode(uint32_t v) {
    static const int32_t q[8] = {1, 3, 5, 7, 9, 11, 13, 15};
    static const int32_t a[8] = {230, 230, 230, 230, 307, 409, 512, 614};
    const int32_t delta = std::min((step * q[v & 7]) >> 3, 0x7FFF);
    x = std::clamp(v & 8 ? x - delta : x + delta, -32768, 32767);
    step = std::clamp((step * a[v & 7]) >> 8, 127, 0x6000);
    return x;
  }
};

TEST_F(Channels, AdpcmDecodesEveryNibbleEvenWhenSkippingAhead) {
  std::vector<uint8_t> nibbles;
  for (int i = 0; i < 64; ++i)
    nibbles.push_back(static_cast<uint8_t>((i * 5 + (i >> 3)) & 0xF));
  for (int i = 0; i < 64; i += 2)
    memory[0x30000 + i / 2] = static_cast<uint8_t>(nibbles[i] | (nibbles[i + 1] << 4));
  RefAdpcm ref;
  std::vector<int32_t> decoded;
  for (uint8_t n : nibbles)
    decoded.push_back(ref.decode(n));

  Voice v;
  v.format = 2;
  v.sa = 0x30000;
  v.pitch = 1 << 11; // OCT 1: two positions per output sample
  play(0, v);
  sample();
  for (int k = 1; k < 30; ++k)
    EXPECT_EQ(sample().first, decoded[2 * k]) << k;
}

TEST_F(Channels, AdpcmLoopDecodesTheSameValuesOnEveryPass) {
  for (int i = 0; i < 16; ++i)
    memory[0x30000 + i] = static_cast<uint8_t>(0x71 + i * 0x13);
  RefAdpcm ref;
  std::vector<int32_t> first_pass;
  for (int k = 0; k < 12; ++k) {
    const uint8_t byte = memory[0x30000 + k / 2];
    first_pass.push_back(ref.decode(k & 1 ? byte >> 4 : byte & 0xF));
  }
  Voice v;
  v.format = 2;
  v.sa = 0x30000;
  v.lsa = 4;
  v.lea = 12;
  v.loop = true;
  play(0, v);
  sample();
  for (int k = 1; k < 12; ++k)
    ASSERT_EQ(sample().first, first_pass[k]) << k;
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 4; k < 12; ++k)
      ASSERT_EQ(sample().first, first_pass[k]) << "pass " << pass << " position " << k;
  EXPECT_EQ(bank.channels[0].loop_end, 1);
}

TEST_F(Channels, AdpcmStreamChecksWholeGroupsOfFourAndKeepsItsState) {
  for (int i = 0; i < 16; ++i)
    memory[0x30000 + i] = static_cast<uint8_t>(0x93 + i * 0x2D);
  const auto nib = [&](uint32_t k) {
    const uint8_t byte = memory[0x30000 + k / 2];
    return static_cast<uint32_t>(k & 1 ? byte >> 4 : byte & 0xF);
  };
  // Looping from position 8 (the group 8-11 reaches LEA 8) back to LSA 4; the
  // decoder runs on from its state instead of restoring the loop start's.
  RefAdpcm ref;
  std::vector<int32_t> expected;
  for (uint32_t k : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 4u, 5u, 6u, 7u, 4u, 5u, 6u, 7u})
    expected.push_back(ref.decode(nib(k)));
  Voice v;
  v.format = 3;
  v.sa = 0x30000;
  v.lsa = 4;
  v.lea = 8;
  v.loop = true;
  play(0, v);
  sample();
  for (size_t k = 1; k < expected.size(); ++k)
    ASSERT_EQ(sample().first, expected[k]) << k;

  // Without a loop it stops at the first group at or past LEA: LEA 10 plays 0-11.
  v.loop = false;
  v.lea = 10;
  play(1, v);
  bank.channels[0].playing = 0;
  int played = 1;
  sample();
  while (bank.channels[1].playing && played < 40) {
    sample();
    ++played;
  }
  EXPECT_EQ(played, 12);
}

TEST_F(Channels, PitchLfoScalesTheStep) {
  Voice v;
  v.lfo = 0x8000 | (31 << 10) | (1 << 8) | (7 << 5); // one position per sample, square, depth 7
  play(0, v);
  // Read through the bank each time: a kept reference can miss the lanes.
  auto ch = [this]() -> const auto& { return bank.channels[0]; };
  for (int k = 0; k < 128; ++k)
    sample(); // PL[7][0] = 896 while the square is low
  EXPECT_EQ(ch().position, 128u * 896 / 1024);
  EXPECT_EQ(ch().phase, 0u);
  for (int j = 1; j <= 10; ++j) {
    sample(); // PL[7][255] = 1168 while it is high
    EXPECT_EQ(ch().position, 112u + 1168u * j / 1024) << j;
  }
}

TEST_F(Channels, PitchStepsInterpolateLinearly) {
  for (int i = 0; i < 64; ++i)
    put16(0x10000 + 2 * i, static_cast<int16_t>(i * 997 - 30000));
  const auto value = [&](uint32_t p) { return static_cast<int32_t>(static_cast<int16_t>(p * 997 - 30000)); };
  struct Case {
    uint32_t reg;
    uint32_t step; // per output sample, in 1/1024
  } cases[] = {{0x0000, 1024}, {0x0200, 1536}, {0x7800, 512}, {0x0800 | 0x155, (0x400 | 0x155) << 1}};
  for (const Case& c : cases) {
    Voice v;
    v.pitch = c.reg;
    play(0, v);
    sample();
    for (uint32_t k = 1; k < 20; ++k) {
      const uint32_t position = c.step * k / 1024, phase = c.step * k % 1024;
      const int32_t x = ((static_cast<int32_t>(1024 - phase) * value(position)) >> 10) +
                        ((value(position + 1) * static_cast<int32_t>(phase)) >> 10);
      ASSERT_EQ(sample().first, x) << "pitch " << c.reg << " sample " << k;
    }
    key_off(0);
    bank.reset();
    global(0x2800, 0x000F);
  }
}

TEST_F(Channels, LoopsAndEnds) {
  for (int i = 0; i < 16; ++i)
    put16(0x10000 + 2 * i, static_cast<int16_t>(100 * (i + 1)));
  // Without a loop the channel stops on reaching LEA; LEA itself is not played.
  Voice v;
  v.lsa = 2;
  v.lea = 6;
  play(0, v);
  sample();
  for (int k = 1; k < 6; ++k)
    EXPECT_EQ(sample().first, 100 * (k + 1));
  EXPECT_EQ(bank.channels[0].playing, 0);
  EXPECT_EQ(bank.channels[0].loop_end, 1);
  EXPECT_EQ(get(0, 0x00) & 0x4000, 0u); // KYONB cleared
  EXPECT_EQ(sample().first, 0);

  // With a loop it runs LSA..LEA-1 again and again.
  v.loop = true;
  play(0, v);
  std::vector<int32_t> out;
  sample();
  for (int k = 1; k < 14; ++k)
    out.push_back(sample().first);
  const std::vector<int32_t> expected = {200, 300, 400, 500, 600, 300, 400, 500, 600, 300, 400, 500, 600};
  EXPECT_EQ(out, expected);

  // With LEA < LSA the position runs on past LEA and stops at LSA, loop or not.
  for (bool loop : {false, true}) {
    Voice w;
    w.lsa = 9;
    w.lea = 4;
    w.loop = loop;
    play(1, w);
    int played = 1;
    sample();
    while (bank.channels[1].playing && played < 40) {
      sample();
      ++played;
    }
    EXPECT_EQ(played, 9) << loop;
  }
}

TEST_F(Channels, StartAddressesStayInsideSoundMemory) {
  put16(0x1FFFFE, 0x40D2);
  put16(0, 5678);
  put16(0x1000, 4321);
  put16(0x1002, 99);
  struct Case {
    uint32_t format, sa;
    int32_t first, second;
  } cases[] = {
      {0, 0x7FFFFE, 0x40D2, 5678},           // beyond 2 MB: its last halfword, then address 0
      {0, 0x1001, 4321, 99},                 // odd: a 16-bit sample plays from the even address below
      {1, 0x7FFFFF, 0x40 * 256, 0x2E * 256}, // the last byte, then byte 0 (0x2E of 5678)
  };
  for (const Case& c : cases) {
    Voice v;
    v.format = c.format;
    v.sa = c.sa;
    play(0, v);
    EXPECT_EQ(sample().first, direct_output(c.first, 160)) << c.sa;
    EXPECT_EQ(sample().first, c.second) << c.sa;
    bank.reset();
    global(0x2800, 0x000F);
  }
  // ADPCM at the very top decodes bytes 0x1FFFFF, 0, 1, ... without leaving the buffer.
  Voice a;
  a.format = 2;
  a.sa = 0x7FFFFF;
  a.pitch = 0x3800; // OCT 7: 128 positions per sample
  play(0, a);
  for (int i = 0; i < 100; ++i)
    sample();
  EXPECT_EQ(bank.channels[0].playing, 1);
}

TEST_F(Channels, EnvelopeAttackDecayAndRelease) {
  for (int i = 0; i < 0x8000; ++i)
    put16(0x10000 + 2 * i, 8000);
  Voice v;
  v.lea = 0xFFFF;
  v.loop = true;
  v.envelope = (20 << 11) | (10 << 6) | 31; // D2R 20, D1R 10, AR 31
  v.krs_dl_rr = 0x3C00 | (3 << 5) | 31;     // DL 3, RR 31
  play(0, v);
  // Read through the bank each time: a kept reference can miss the lanes.
  auto ch = [this]() -> const auto& { return bank.channels[0]; };
  EXPECT_EQ(ch().envelope_level, 0x2800000u); // the attack starts at 0x280
  sample();
  EXPECT_EQ(ch().envelope_level, 0u); // AR 31: level 0 in one sample
  EXPECT_EQ(ch().envelope_state, 1u);

  // Decay 1 adds D[20] = 277 per sample until the 10-bit level reaches DL << 5.
  const uint32_t to_decay2 = (96u * 65536 + 276) / 277;
  for (uint32_t k = 1; k < to_decay2; ++k)
    sample();
  EXPECT_EQ(ch().envelope_state, 1u);
  const uint32_t level = ch().envelope_level;
  EXPECT_EQ(sample().first, direct_output(8000, level >> 18));
  EXPECT_EQ(ch().envelope_state, 2u);
  EXPECT_EQ(ch().envelope_level, 277u * to_decay2);

  // Decay 2 adds D[40] = 8951 until the level passes 0x3FEFFFF.
  const uint32_t to_release = (0x3FEFFFFu - 277u * to_decay2) / 8951 + 1;
  for (uint32_t k = 1; k < to_release; ++k)
    sample();
  EXPECT_EQ(ch().envelope_state, 2u);
  sample();
  EXPECT_EQ(ch().envelope_state, 3u);
  EXPECT_EQ(ch().envelope_level, 0x3FF0000u);
  EXPECT_EQ(ch().playing, 1); // still playing, silent, in release
  EXPECT_EQ(get(0, 0x00) & 0x4000, 0u);

  // A new key on, then key off: release at D[62] per sample until silent.
  key_on(0);
  sample();
  key_off(0);
  EXPECT_EQ(ch().envelope_state, 3u);
  const uint32_t to_stop = 0x3FEFFFFu / 422706 + 1;
  for (uint32_t k = 1; k < to_stop; ++k)
    sample();
  EXPECT_EQ(ch().playing, 1);
  sample();
  EXPECT_EQ(ch().playing, 0);
}

TEST_F(Channels, AttackRatesAndKeyScaling) {
  Voice v;
  v.envelope = 0; // AR 0
  play(0, v);
  for (int i = 0; i < 100; ++i)
    sample();
  EXPECT_EQ(bank.channels[0].envelope_level, 0x2800000u); // AR 0 without key scaling never moves

  v.krs_dl_rr = 3 << 10; // KRS 3 at OCT 0: rate 2 x 3 = 6, divisor A[6]
  play(1, v);
  sample();
  const uint64_t start = 0x2800000;
  EXPECT_EQ(bank.channels[1].envelope_level, static_cast<uint32_t>(start - (start << 16) / 0x6AA4CC06 - 1));
}

// Every attack rate, even (without key scaling) and odd (key scaling with FNS
// bit 9), follows level - floor(level x 65536 / divisor) - 1 sample by sample
// (to 0 for the faster rates), the divisor being the one the channel chose for
// its rate.
TEST_F(Channels, EveryAttackRateFollowsItsDivisionToTheEnd) {
  int ch = 0;
  for (uint32_t odd = 0; odd < 2; ++odd)
    for (uint32_t ar = 1; ar < 32 - odd; ++ar, ++ch) {
      Voice v;
      v.envelope = ar;
      v.krs_dl_rr = odd ? 0 : 0xF << 10;
      v.pitch = odd ? 0x200 : 0;
      v.loop = true;
      play(ch, v);
      const auto& c = bank.channels[ch];
      ASSERT_NE(c.attack, 0u) << ar;
      uint64_t level = 0x2800000;
      for (int k = 0; k < 5000 && c.envelope_state == 0; ++k) {
        sample();
        level = static_cast<uint32_t>(level - (level << 16) / c.attack - 1);
        if (static_cast<int32_t>(level) < 0x10000)
          level = 0;
        ASSERT_EQ(c.envelope_level, level) << "AR " << ar << " odd " << odd << " sample " << k;
      }
      if (2 * ar + odd >= 28) {
        EXPECT_EQ(c.envelope_level, 0u) << ar;
      }
      bank.channels[ch].playing = 0; // keep the later voices' samples cheap
    }
}

TEST_F(Channels, LinkHoldsTheAttackUntilTheLoopStart) {
  Voice v;
  v.link = true;
  v.lsa = 5;
  v.lea = 20;
  v.envelope = (10 << 6) | 31;
  v.krs_dl_rr = 0x3C00 | (31 << 5);
  play(0, v);
  for (uint32_t k = 0; k < 4; ++k) {
    sample();
    EXPECT_EQ(bank.channels[0].envelope_state, 0u) << k;
    EXPECT_EQ(bank.channels[0].envelope_level, 0u);
  }
  sample(); // the position reaches LSA
  EXPECT_EQ(bank.channels[0].envelope_state, 1u);
  sample();
  EXPECT_EQ(bank.channels[0].envelope_level, 277u);
}

TEST_F(Channels, KeyOnExecutesForAllChannels) {
  Voice v;
  play(1, v); // playing, about to be keyed off
  set(0, 0x00, get(0, 0x00) | 0x4000);
  set(2, 0x00, get(2, 0x00) | 0x4000);
  set(1, 0x00, get(1, 0x00) & ~0x4000u);
  set(5, 0x00, get(5, 0x00) | 0x8000); // KYONEX on a channel whose KYONB is clear
  EXPECT_EQ(get(5, 0x00) & 0x8000, 0u);
  EXPECT_EQ(bank.channels[0].playing, 1);
  EXPECT_EQ(bank.channels[0].envelope_state, 0u);
  EXPECT_EQ(bank.channels[2].playing, 1);
  EXPECT_EQ(bank.channels[1].playing, 1); // keyed off: plays on in release
  EXPECT_EQ(bank.channels[1].envelope_state, 3u);
  EXPECT_EQ(bank.channels[3].playing, 0);
  EXPECT_EQ(bank.channels[5].playing, 0);
  EXPECT_EQ(bank.playing_channels(), 3);
  // A channel keyed on again while it plays is left alone.
  bank.channels[0].position = 7;
  key_on(0);
  EXPECT_EQ(bank.channels[0].position, 7u);
}

TEST_F(Channels, LevelsAndPan) {
  for (int i = 0; i < 64; ++i)
    put16(0x10000 + 2 * i, 20000);
  const uint32_t pan[16] = {255, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0};
  struct Case {
    uint32_t tl, disdl, dipan;
  } cases[] = {{0, 15, 0x1F}, {0, 15, 0x0F}, {16, 15, 0}, {0, 13, 0x05}, {40, 14, 0x13}, {0, 0, 0}, {255, 15, 0}};
  for (const Case& c : cases) {
    Voice v;
    v.pan = (c.disdl << 8) | c.dipan;
    v.level = (c.tl << 8) | 0x20;
    v.loop = true;
    v.lea = 60;
    play(0, v);
    sample();
    const uint32_t direct = c.tl + pan[c.disdl];
    const uint32_t panned = direct + pan[15 - (c.dipan & 0xF)];
    const uint32_t left = (c.dipan & 0x10) ? direct : panned;
    const uint32_t right = (c.dipan & 0x10) ? panned : direct;
    const auto [l, r] = sample();
    EXPECT_EQ(l, direct_output(20000, left)) << c.tl << " " << c.disdl << " " << c.dipan;
    EXPECT_EQ(r, direct_output(20000, right)) << c.tl << " " << c.disdl << " " << c.dipan;
    bank.reset();
    global(0x2800, 0x000F);
  }
}

TEST_F(Channels, VoffIgnoresLevelEnvelopeAndAmplitudeLfo) {
  for (int i = 0; i < 64; ++i)
    put16(0x10000 + 2 * i, -7777);
  Voice v;
  v.envelope = 0;                     // AR 0: stuck at the key-on attenuation
  v.level = (200 << 8) | 0x40 | 0x20; // TL 200, VOFF
  v.lfo = (31 << 10) | (1 << 3) | 7;  // fast square amplitude LFO at full depth
  play(0, v);
  for (int k = 0; k < 40; ++k)
    EXPECT_EQ(sample().first, -7777) << k;
}

TEST_F(Channels, AmplitudeLfoSquareWave) {
  for (int i = 0; i < 0x8000; ++i)
    put16(0x10000 + 2 * i, 16000);
  Voice v;
  v.lfo = 0x8000 | (31 << 10) | (1 << 3) | 7; // LFORE, one position per sample, square, depth 7
  play(0, v);
  sample();
  for (uint32_t k = 1; k < 300; ++k) {
    const uint32_t position = k & 0xFF;
    const int32_t expected = direct_output(16000, position >= 128 ? 127 : 0);
    ASSERT_EQ(sample().first, expected) << k;
  }
}

TEST_F(Channels, NoiseFollowsItsGenerator) {
  Voice v;
  v.noise = true;
  play(0, v);
  uint32_t seed = 0;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  next(); // key on: two runs
  next();
  sample();
  for (int k = 1; k < 20; ++k) {
    const int32_t s0 = static_cast<int32_t>(next()) >> 16;
    next();
    EXPECT_EQ(sample().first, s0) << k;
  }
}

TEST_F(Channels, FilterIsOffWhenFullyOpenWithQ4) {
  for (int i = 0; i < 64; ++i)
    put16(0x10000 + 2 * i, static_cast<int16_t>((i & 1) ? 9000 : -9000));
  Voice v;
  v.level = 0x0004; // filter allowed, Q 4; FLV all 0x1FF8 (bits 3-12 set)
  play(0, v);
  EXPECT_EQ(bank.channels[0].filter_on, 0);
  sample();
  EXPECT_EQ(sample().first, 9000);
  set(0, 0x28, 0x0000); // Q 0: the filter runs
  EXPECT_EQ(bank.channels[0].filter_on, 1);
}

TEST_F(Channels, MixerMasterVolumeMonoShiftHookAndClamp) {
  for (int i = 0; i < 64; ++i)
    put16(0x10000 + 2 * i, 30000);
  Voice v;
  v.loop = true;
  v.lea = 60;
  v.pan = 0x0F1F; // hard left
  play(0, v);
  v.pan = 0x0F0F; // hard right, second voice
  play(1, v);
  sample();
  EXPECT_EQ(sample(), (std::pair<int32_t, int32_t>{30000, 30000}));
  global(0x2800, 0x800F); // MONO
  EXPECT_EQ(sample(), (std::pair<int32_t, int32_t>{30000, 30000}));
  set(1, 0x24, 0x000F); // DISDL 0: the second voice falls silent
  EXPECT_EQ(sample(), (std::pair<int32_t, int32_t>{15000, 15000}));
  set(1, 0x24, 0x0F0F);
  global(0x2800, 0x000D); // MVOL 13: L = 16384
  EXPECT_EQ(sample().first, 15000);
  global(0x2800, 0x010F); // DAC18B: two more bits down
  EXPECT_EQ(sample().first, 7500);
  global(0x2800, 0x000F);
  bank.output_shift = 1;
  EXPECT_EQ(sample().first, 15000);
  bank.output_shift = 0;
  int32_t seen_left = 0;
  bank.post_mix_hook = [&](int32_t& l, int32_t& r) {
    seen_left = l;
    l *= 3; // past the 16-bit range: clamped after the hook
    r = -r * 3;
  };
  EXPECT_EQ(sample(), (std::pair<int32_t, int32_t>{32767, -32768}));
  EXPECT_EQ(seen_left, 30000);
}

TEST(ChannelTables, ValuesWorkedByHand) {
  const auto& g = orvel::aica::gain_table();
  EXPECT_EQ(g[0], 32768);
  EXPECT_EQ(g[8], 23170);
  EXPECT_EQ(g[16], 16384);
  EXPECT_EQ(g[240], 1);
  EXPECT_EQ(g[241], 0);
  EXPECT_EQ(g[255], 0);
  const auto& pl = orvel::aica::pitch_lfo_table();
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(pl[i], 1024);
  EXPECT_EQ(pl[7 * 256], 896);
  EXPECT_EQ(pl[7 * 256 + 255], 1168);
  EXPECT_EQ(pl[4 * 256 + 210], 1035);
}

} // namespace
