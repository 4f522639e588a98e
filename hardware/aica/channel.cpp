/*
 * Plays the sound chip's 64 voices and mixes them with the effect outputs into one stereo sample
 * for each call of mix. Register writes refresh values derived from the register bytes, and a
 * key-execute write starts or releases voices across the whole bank. For each sample, render
 * interpolates, filters and attenuates a voice, then moves its envelopes, position and LFO on for
 * the next one. Voices past their attack can move into lanes that are rendered together; meanwhile
 * their channel is marked as not playing and parts of its state are out of date, until
 * settle_lanes copies them back.
 */
#include "hardware/aica/channel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "hardware/rounding.h"

namespace orvel::aica {

namespace {

// Level table L: 32768 x 2^((i - 15) / 2), with L[0] silent.
constexpr int32_t kLevel[16] = {0,    256,  362,  512,  724,   1024,  1448,  2048,
                                2896, 4096, 5792, 8192, 11585, 16384, 23170, 32768};
// Pan and send attenuations by DISDL, DIPAN and IMXL.
constexpr uint32_t kPan[16] = {255, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0};

// Attack divisors.
constexpr uint32_t kAttack[64] = {
    0x0,        0x0,        0xD7F399F2, 0xB7F58323, 0x9FF6F208, 0x7FF8DB3A, 0x6AA4CC06, 0x5AA5C09E,
    0x4FFBB904, 0x3FFCAD9D, 0x3552A603, 0x2D532050, 0x27FE1C83, 0x1FFE96CF, 0x1AA99302, 0x16EE1059,
    0x14438E73, 0xFFF8B69,  0xD550982,  0xB77482E,  0xA22073B,  0x80005B6,  0x6AAC4C4,  0x5DE0432,
    0x51143A1,  0x40042DF,  0x377C27F,  0x2EF421E,  0x288E1D7,  0x20734AF,  0x1AE7AD9,  0x177E11A,
    0x141475C,  0x103DA68,  0xD413E4,   0xB8C707,   0xA44D63,   0x822D53,   0x66E07E,   0x593A16,
    0x5266E3,   0x40A831,   0x366B6D,   0x2EE98D,   0x2973D6,   0x209498,   0x1A7041,   0x17B577,
    0x14FAB3,   0x10E2A1,   0xE2800,    0xCCABB,    0xB6D81,    0x961CA,    0x804C8,    0x6DC46,
    0x650D0,    0x4F47F,    0x423EB,    0x387DE,    0x342AF,    0x2EC6E,    0x10000,    0x10000};

// Decay increments per sample of the 16.16 level.
constexpr uint32_t kDecay[64] = {0,      0,      13,     15,     17,     21,     26,     30,     34,    43,    51,
                                 60,     69,     86,     103,    120,    137,    171,    206,    242,   277,   346,
                                 411,    476,    543,    692,    845,    951,    1087,   1383,   1654,  1926,  2205,
                                 2767,   3308,   3902,   4476,   5636,   6616,   7609,   8951,   10870, 13834, 15528,
                                 17903,  22379,  26697,  31056,  35389,  44757,  54348,  60870,  69170, 84541, 108696,
                                 126812, 138340, 179029, 214330, 249466, 281804, 353894, 422706, 490885};

// Filter resonance by Q.
constexpr int32_t kQ[32] = {2048,  1536,  1024,  512,   0,     -256,  -512,  -768,  -1024, -1280, -1536,
                            -1792, -2048, -2176, -2304, -2432, -2560, -2688, -2816, -2944, -3072, -3136,
                            -3200, -3264, -3328, -3392, -3456, -3520, -3584, -3648, -3712, -3776};

// ADPCM quantiser and step adaptation by the nibble's magnitude.
constexpr int32_t kQuantiser[8] = {1, 3, 5, 7, 9, 11, 13, 15};
// Factors in 1/256: magnitudes 0-3 shrink the step to about 0.9 of itself, and 7 multiplies it by
// about 2.4.
constexpr int32_t kAdaptation[8] = {230, 230, 230, 230, 307, 409, 512, 614};

// The LFO waveforms: saw, square, triangle, noise.
inline uint32_t waveform(uint32_t ws, uint32_t pos) {
  const bool high = pos >= 128;
  switch (ws) {
  case 0:
    return pos;
  case 1:
    return high ? 255 : 0;
  case 2:
    // The second half mirrors the first: 127 and 128 both give 254, and 255 comes back to 0.
    return ((pos & 0x7F) ^ (high ? 0x7F : 0)) * 2;
  default:
    // The multiplier is odd, so the 256 positions visit each byte value once before the pattern
    // repeats.
    return (pos * 109 + 57) & 0xFF;
  }
}

inline int32_t read_s16(const uint8_t* memory, uint32_t address) {
  // The mask keeps the address even and within the 2 MB, so the two bytes do not straddle the end
  // of memory.
  int16_t v;
  std::memcpy(&v, memory + (address & 0x1FFFFE), 2);
  return v;
}

} // namespace

const std::array<int32_t, 256>& gain_table() {
  // Each step of i is a sixteenth of an octave, so 16 steps halve the gain: entry 0 is 32768 and
  // entry 16 is 16384. Adding attenuations therefore multiplies gains.
  static const std::array<int32_t, 256> table = [] {
    sh4::NearestRounding nearest;
    std::array<int32_t, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<int32_t>(std::trunc(32768.0 * std::exp2(-i / 16.0)));
    return t;
  }();
  return table;
}

namespace {

// G extended with zeros up to the largest sum of an envelope-and-LFO
// attenuation (510) and a path attenuation (765).
const std::array<int32_t, 2048>& gain_lookup() {
  static const std::array<int32_t, 2048> table = [] {
    std::array<int32_t, 2048> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = gain_table()[i];
    return t;
  }();
  return table;
}

} // namespace

const std::array<int32_t, 8 * 256>& pitch_lfo_table() {
  static const std::array<int32_t, 8 * 256> table = [] {
    sh4::NearestRounding nearest;
    std::array<int32_t, 8 * 256> t{};
    // Single precision, as the chip's table was made: entry [4][210] is 1035
    // where exact arithmetic gives 1034.99999.
    for (int d = 0; d < 8; ++d) {
      // Each depth doubles the swing of the one below, up to 231 cents in row 7. The multipliers
      // have 10 fraction bits and centre on i = 128, where every row holds 1024; row 7 starts at
      // 896.
      const float cents = d == 0 ? 0.0f : 231.0f / static_cast<float>(1 << (7 - d));
      for (int i = 0; i < 256; ++i) {
        const float octaves = cents * static_cast<float>(i - 128) / 128.0f / 1200.0f;
        t[d * 256 + i] = static_cast<int32_t>(std::trunc(1024.0f * std::exp2(octaves)));
      }
    }
    return t;
  }();
  return table;
}

// ---- register decoding ----

void Channel::write(uint32_t offset, uint32_t size) {
  // No value is passed, so the new bytes must already be in regs when this is called. A 16-bit
  // write has to refresh whatever either of its bytes feeds.
  const bool wide = size != 1;
  switch (offset) {
  case 0x00:
  case 0x01:
    choose_functions();
    if (offset == 0x00 || wide)
      update_start();
    // KYONEX is a trigger and acts on the whole bank, so one write can start voices whose KYONB
    // bits were set earlier.
    if ((offset == 0x01 || wide) && (regs[0x01] & 0x80)) {
      regs[0x01] &= 0x7F; // KYONEX reads back clear
      owner->execute_keys();
    }
    break;
  case 0x04:
  case 0x05:
    update_start();
    break;
  case 0x08:
  case 0x09:
  case 0x0C:
  case 0x0D:
    lsa = reg16(0x08);
    lea = reg16(0x0C);
    break;
  case 0x10:
  case 0x11:
    update_rates();
    break;
  case 0x14:
  case 0x15:
    // This word holds the link bit, which selects the step function, as well as the release rate,
    // the decay level and the key rate scaling.
    choose_functions();
    update_rates();
    break;
  case 0x18:
  case 0x19:
    // The pitch also feeds the rate scaling, so the envelope rates follow it.
    update_pitch();
    update_rates();
    break;
  case 0x1C:
  case 0x1D:
    update_lfo();
    break;
  case 0x20:
    // The channel keeps a direct pointer to its mix slot, so render can add to it without decoding
    // the register.
    send_target = &owner->mixs[regs[0x20] & 0xF];
    update_levels();
    break;
  case 0x24:
  case 0x25:
    update_levels();
    break;
  case 0x28:
    // The low byte holds Q and the filter switch, but also the bit that turns attenuation off, so
    // the levels follow too. The high byte alone does not touch the filter.
    update_filter();
    update_levels();
    break;
  case 0x29:
    if (wide)
      update_filter();
    update_levels();
    break;
  default:
    // The five cutoffs start at 0x2C, four bytes apart, and the filter envelope's rates are at
    // 0x40 and 0x44.
    if (offset >= 0x2C && offset <= 0x45)
      update_filter();
    break;
  }
}

void Channel::choose_functions() {
  using Step = void (Channel::*)();
  // Columns run loop with link, loop, link, neither, and step_kind numbers the entries row by row.
  // The switch in step_inline relies on the same numbering, so the two must change together.
  // Looping ADPCM without link is 4 * 2 + 0 + 1 = 9.
  static constexpr Step kSteps[5][4] = {
      {&Channel::step_pcm16_loop_link, &Channel::step_pcm16_loop, &Channel::step_pcm16_link, &Channel::step_pcm16},
      {&Channel::step_pcm8_loop_link, &Channel::step_pcm8_loop, &Channel::step_pcm8_link, &Channel::step_pcm8},
      {&Channel::step_adpcm_loop_link, &Channel::step_adpcm_loop, &Channel::step_adpcm_link, &Channel::step_adpcm},
      {&Channel::step_adpcm_stream_loop_link, &Channel::step_adpcm_stream_loop, &Channel::step_adpcm_stream_link,
       &Channel::step_adpcm_stream},
      {&Channel::step_noise_loop_link, &Channel::step_noise_loop, &Channel::step_noise_link, &Channel::step_noise}};
  static constexpr Step kStarts[5] = {&Channel::start_pcm16, &Channel::start_pcm8, &Channel::start_adpcm,
                                      &Channel::start_adpcm_stream, &Channel::start_noise};
  const uint32_t r0 = reg16(0x00);
  // The noise bit overrides the two-bit sample format.
  const uint32_t format = (r0 & 0x400) ? 4 : (r0 >> 7) & 3;
  const bool loop = r0 & 0x200;
  link = (reg16(0x14) >> 14) & 1;
  step_kind = static_cast<uint8_t>(4 * format + (loop ? 0 : 2) + (link ? 0 : 1));
  step = kSteps[format][step_kind & 3];
  start_function = kStarts[format];
}

void Channel::update_start() {
  const uint32_t r0 = reg16(0x00);
  start = ((r0 & 0x7F) << 16) | reg16(0x04);
  if (((r0 >> 7) & 3) == 0)
    start &= ~1u; // 16-bit samples start on an even byte
}

void Channel::update_pitch() {
  const uint32_t r = reg16(0x18);
  const uint32_t oct = (r >> 11) & 0xF;
  const uint32_t base = 0x400 | (r & 0x3FF);
  // The octave is a signed four-bit number, so 8-15 stand for -8 to -1. The base is 1.0 with 10
  // fraction bits: with a zero fraction, octave 1 gives 0x800, two positions per sample, and
  // octave 15 gives 0x200, half a position.
  pitch_step = oct < 8 ? base << oct : base >> (16 - oct);
}

uint32_t Channel::scaled_rate(uint32_t rate) const {
  // The result indexes the 64-entry rate tables. A five-bit rate counts double, and the scaling
  // adds twice the octave plus KRS, not below zero, and the top bit of the pitch fraction. Rate 10
  // with KRS 2, octave 1 and that bit set gives 20 + 6 + 1 = 27.
  int32_t r = static_cast<int32_t>(2 * rate);
  const uint32_t krs = (reg16(0x14) >> 10) & 0xF;
  // A KRS of 15 turns the scaling off.
  if (krs != 0xF) {
    const uint32_t pitch = reg16(0x18);
    const int32_t oct = static_cast<int32_t>((pitch >> 11) & 0xF) - (((pitch >> 14) & 1) ? 16 : 0);
    r += std::max(2 * (oct + static_cast<int32_t>(krs)), 0) + static_cast<int32_t>((pitch >> 9) & 1);
  }
  return static_cast<uint32_t>(std::min(r, 63));
}

void Channel::update_rates() {
  const uint32_t r10 = reg16(0x10);
  const uint32_t r14 = reg16(0x14);
  attack = kAttack[scaled_rate(r10 & 0x1F)];
  // render divides by attack once per sample, so the division is prepared as a multiplication. A
  // divisor of zero means an attack that does not move, and render tests for it before using the
  // reciprocal.
  attack_reciprocal = attack != 0 ? ~uint64_t{0} / attack : 0;
  decay1 = kDecay[scaled_rate((r10 >> 6) & 0x1F)];
  decay2 = kDecay[scaled_rate((r10 >> 11) & 0x1F)];
  release = kDecay[scaled_rate(r14 & 0x1F)];
  // Shifting by 5 brings the five-bit level to the scale of envelope_level >> 16, with which
  // render compares it.
  decay_level = ((r14 >> 5) & 0x1F) << 5;
}

void Channel::update_levels() {
  const uint32_t r28 = reg16(0x28);
  const uint32_t r24 = reg16(0x24);
  voff = (r28 >> 6) & 1;
  // A zero mask removes the envelope and LFO attenuation in render, and t drops the total level as
  // well. The path attenuations still apply.
  level_mask = voff ? 0 : ~0u;
  const uint32_t t = voff ? 0 : (r28 >> 8) & 0xFF;
  const uint32_t dipan = r24 & 0x1F;
  // Attenuations add up where gains would multiply. Three terms of at most 255 make 765, which the
  // gain lookup has room for.
  const uint32_t direct = t + kPan[(r24 >> 8) & 0xF];
  const uint32_t panned = direct + kPan[(~dipan) & 0xF];
  // Bit 4 picks the side that is turned down, and the low four bits say by how much. 0 leaves both
  // sides equal, 0x1F silences the right one.
  if (dipan & 0x10) {
    left = direct;
    right = panned;
  } else {
    left = panned;
    right = direct;
  }
  // The effect send takes the total level but neither the pan nor the direct level.
  send = t + kPan[(regs[0x20] >> 4) & 0xF];
}

void Channel::update_filter() {
  const uint32_t r28 = reg16(0x28);
  bool all_open = true;
  for (int i = 0; i < 5; ++i) {
    // flv[0] is the cutoff at key on, and flv[1] to flv[4] are the targets of the four filter
    // stages.
    flv[i] = reg16(0x2C + 4 * i) & 0x1FFF;
    all_open = all_open && (flv[i] & 0x1FF8) == 0x1FF8;
  }
  const uint32_t q = r28 & 0x1F;
  if (r28 & 0x20)
    filter_on = 0; // LPOFF
  else
    filter_on = all_open ? (q != 4) : 1;
  // All ones cannot equal a level shifted down by 16, so the next update_coefficients is sure to
  // recompute.
  coefficient_level = ~0u; // Q may have changed
  if (filter_on) {
    const uint32_t r40 = reg16(0x40);
    const uint32_t r44 = reg16(0x44);
    q_coefficient = kQ[q];
    filter_rates[0] = kDecay[scaled_rate((r40 >> 8) & 0x1F)]; // attack
    filter_rates[1] = kDecay[scaled_rate(r40 & 0x1F)];        // decay 1
    filter_rates[2] = kDecay[scaled_rate((r44 >> 8) & 0x1F)]; // decay 2
    filter_rates[3] = kDecay[scaled_rate(r44 & 0x1F)];        // release
  }
}

void Channel::update_lfo() {
  const uint32_t r = reg16(0x1C);
  const uint32_t lfof = (r >> 10) & 0x1F;
  alfows = (r >> 3) & 3;
  plfows = (r >> 8) & 3;
  // The period runs from 1020 samples at LFOF 0, as 512 + 512 - 4, down to 1 at LFOF 31, as 1 + 4
  // - 4. It does not reach zero, which matters because render decrements the countdown before it
  // tests for zero.
  lfo_period = (alfows == 3 && plfows == 3)
                   ? 1
                   : static_cast<int32_t>(((4 - (lfof & 3)) << (7 - (lfof >> 2))) + 4 * (128 >> (lfof >> 2)) - 4);
  lfo_countdown = lfo_period;
  // Depth 0 shifts the 8-bit waveform out altogether, so no amplitude change remains; depth 7
  // leaves at most 127.
  amplitude_shift = static_cast<uint8_t>(8 - (r & 7));
  pitch_row = pitch_lfo_table().data() + 256 * ((r >> 5) & 7);
  if (r & 0x8000)
    lfo_position = 0; // LFORE
  lfo_outputs();
}

void Channel::lfo_outputs() {
  // Both outputs hold until the position moves, so they are computed here and not for every
  // sample.
  amplitude_output = static_cast<uint8_t>(waveform(alfows, lfo_position) >> amplitude_shift);
  pitch_multiplier = pitch_row[waveform(plfows, lfo_position)];
}

// ---- keys ----

void Channel::key_on() {
  // The level is an attenuation, so the attack starts at 0x280 of 0x3FF and falls towards 0. The
  // start function comes last, because it decodes position 0 from the decoder state cleared here.
  playing = 1;
  envelope_level = 0x2800000;
  envelope_state = 0;
  filter_stage = 0;
  filter_level = flv[0] << 16;
  y1 = y2 = filter_error = 0;
  position = phase = 0;
  loop_end = 0;
  adpcm_step = 127;
  s0 = 0;
  saved_step = saved_sample = 0;
  loop_start_saved = 0;
  (this->*start_function)();
}

void Channel::key_off() {
  // The voice goes on sounding; render ends it when the release reaches the top of the attenuation
  // range.
  envelope_state = 3;
  filter_stage = 3;
}

void Channel::stop() {
  // Ends the voice at once, without a release. State 3 is what execute_keys looks for before
  // starting a voice again, and the level is the highest attenuation.
  loop_end = 1;
  playing = 0;
  envelope_state = 3;
  regs[0x01] &= ~0x40; // KYONB
  envelope_level = 0x3FF0000;
  position = 0;
}

// ---- sample fetch and position ----

[[gnu::always_inline]] inline uint32_t Channel::nibble(uint32_t k) const {
  // Two samples share a byte, the even one in the low four bits: position 5 is the high half of
  // byte 2. The address wraps within the 2 MB.
  const uint8_t byte = owner->sound_memory[(start + (k >> 1)) & 0x1FFFFF];
  return (byte >> ((k & 1) * 4)) & 0xF;
}

namespace {

[[gnu::always_inline]] inline AdpcmState adpcm_decode(uint32_t v, AdpcmState in) {
  // The change is step * (2m + 1) / 8 for magnitude m, and bit 3 is the sign. From sample 0 and
  // step 127, nibble 7 gives 127 * 15 >> 3 = 238 and a new step of 304; nibble 15 gives -238 with
  // the same step.
  const int32_t delta = std::min((in.step * kQuantiser[v & 7]) >> 3, 0x7FFF);
  const int32_t x = std::clamp((v & 8) ? in.sample - delta : in.sample + delta, -32768, 32767);
  // The floor of 127 keeps the step from dying out over quiet passages.
  const int32_t step = std::min(std::max(127, (in.step * kAdaptation[v & 7]) >> 8), 0x6000);
  return {x, step};
}

} // namespace

// The decoder state to decode the current position from. The state at the
// loop start is kept from the first pass, so every pass of a loop decodes the
// same values.
template <Format F> [[gnu::always_inline]] inline AdpcmState Channel::adpcm_state_at_position() {
  // Only plain ADPCM restores its state at the loop start; the streaming format decodes on with
  // the running state.
  if constexpr (F == Format::Adpcm) {
    if (position == lsa) {
      if (!loop_start_saved) {
        saved_step = adpcm_step;
        saved_sample = s0;
        loop_start_saved = 1;
      } else {
        return {saved_sample, saved_step};
      }
    }
  }
  return {s0, adpcm_step};
}

template <Format F> [[gnu::always_inline]] inline void Channel::fetch() {
  const uint8_t* memory = owner->sound_memory;
  if constexpr (F == Format::Pcm16) {
    // Each format leaves the current sample in s0 and the one after it in s1, and render
    // interpolates between them. next_position supplies the second address.
    s0 = read_s16(memory, start + 2 * position);
    s1 = read_s16(memory, start + 2 * next_position());
  } else if constexpr (F == Format::Pcm8) {
    // 8-bit samples are scaled up to the 16-bit range, so later stages treat all formats alike.
    s0 = static_cast<int8_t>(memory[(start + position) & 0x1FFFFF]) * 256;
    s1 = static_cast<int8_t>(memory[(start + next_position()) & 0x1FFFFF]) * 256;
  } else if constexpr (F == Format::Adpcm || F == Format::AdpcmStream) {
    AdpcmState state = adpcm_state_at_position<F>();
    state = adpcm_decode(nibble(position), state);
    s0 = state.sample;
    // Only the decode of the current position is committed. The look-ahead into s1 leaves
    // adpcm_step alone, since the same nibble is decoded again when the position reaches it.
    adpcm_step = state.step;
    const uint32_t next = next_position();
    // When the look-ahead lands on the loop start, it must begin from the saved state, or s1 would
    // differ from the s0 decoded there one step later.
    if (F == Format::Adpcm && next == lsa && loop_start_saved)
      state = {saved_sample, saved_step};
    s1 = adpcm_decode(nibble(next), state).sample;
  } else {
    // The generator moves two steps per fetch and the upper 16 bits serve as samples. The
    // multiplication wraps in unsigned arithmetic.
    const uint32_t first = noise_seed * 1103515245u + 12345u;
    const uint32_t second = first * 1103515245u + 12345u;
    s0 = static_cast<int32_t>(first) >> 16;
    s1 = static_cast<int32_t>(second) >> 16;
    noise_seed = second;
  }
}

// An advance that is not the last of its output sample decodes its nibble
// into the current sample; the next sample is not looked ahead.
template <Format F> [[gnu::always_inline]] inline void Channel::decode_intermediate() {
  AdpcmState state = adpcm_state_at_position<F>();
  state = adpcm_decode(nibble(position), state);
  s0 = state.sample;
  adpcm_step = state.step;
  s1 = 0;
}

// The pitch step moves the phase; returns how many sample positions it
// crossed.
[[gnu::always_inline]] inline uint32_t Channel::advance_phase() {
  // The phase has 10 fraction bits, and so has the LFO's multiplier. A pitch step of 0x600 from
  // phase 0 with a multiplier of 1024 crosses one position and leaves phase 512.
  const uint32_t n = phase + ((pitch_step * static_cast<uint32_t>(pitch_multiplier)) >> 10);
  phase = n & 0x3FF;
  return n >> 10;
}

template <Format F, bool Loop, bool Link> [[gnu::always_inline]] inline void Channel::advance() {
  if (const uint32_t advances = advance_phase())
    advance_by<F, Loop, Link>(advances);
}

template <Format F, bool Loop, bool Link> [[gnu::always_inline]] inline void Channel::advance_by(uint32_t advances) {
  constexpr bool adpcm = F == Format::Adpcm || F == Format::AdpcmStream;
  // Fast path: no position of this step reaches the loop end (or, with LEA
  // below LSA, the loop start), so only the decoder needs each position.
  const uint32_t event = lea >= lsa ? lea : lsa;
  // The comparison is strict, so a step that lands on the event itself takes the slow path.
  if (position + advances < event) {
    if constexpr (adpcm) {
      if (advances > 1) {
        // The intermediate decodes keep the decoder in locals; the fetch
        // below sets the next sample, so theirs (0) is never seen.
        const uint8_t* memory = owner->sound_memory;
        AdpcmState state{s0, adpcm_step};
        uint32_t k = position;
        // The last position is left to fetch, which also needs its successor. From position 10
        // with 3 advances this decodes 11 and 12, and fetch decodes 13.
        for (const uint32_t last = position + advances - 1; k != last;) {
          ++k;
          if (F == Format::Adpcm && k == lsa) {
            if (!loop_start_saved) {
              saved_step = state.step;
              saved_sample = state.sample;
              loop_start_saved = 1;
            } else {
              state = {saved_sample, saved_step};
            }
          }
          const uint32_t v = (memory[(start + (k >> 1)) & 0x1FFFFF] >> ((k & 1) * 4)) & 0xF;
          state = adpcm_decode(v, state);
        }
        position = k;
        s0 = state.sample;
        adpcm_step = state.step;
      }
      ++position;
    } else {
      position += advances;
    }
    // With the link bit the attack lasts until the loop start is reached, whatever its level is by
    // then.
    if constexpr (Link)
      if (envelope_state == 0 && position >= lsa)
        envelope_state = 1;
    fetch<F>();
    return;
  }
  // Near the loop end the position moves singly, so that a wrap in the middle of a step carries
  // the remaining advances on from the loop start.
  for (uint32_t k = 0; k < advances; ++k) {
    ++position;
    if constexpr (Link)
      if (envelope_state == 0 && position >= lsa)
        envelope_state = 1;
    // The streaming format checks its end in groups of four positions: with LEA 6, the end is seen
    // at 8.
    const uint32_t p = F == Format::AdpcmStream ? position & ~3u : position;
    if (p >= lea) {
      if (lea >= lsa) {
        if constexpr (Loop) {
          loop_end = 1;
          position = lsa;
        } else {
          // No fetch follows, because stop has reset the position and the voice no longer plays.
          stop();
          return;
        }
      } else if (p >= lsa) {
        stop();
        return;
      }
    }
    if constexpr (adpcm)
      if (k + 1 < advances)
        decode_intermediate<F>();
  }
  fetch<F>();
}

// Named instances, so that choose_functions can hold their addresses. They reach the same
// advance_by code as the switch in step_inline.
void Channel::step_pcm16_loop_link() { advance<Format::Pcm16, true, true>(); }
void Channel::step_pcm16_loop() { advance<Format::Pcm16, true, false>(); }
void Channel::step_pcm16_link() { advance<Format::Pcm16, false, true>(); }
void Channel::step_pcm16() { advance<Format::Pcm16, false, false>(); }
void Channel::step_pcm8_loop_link() { advance<Format::Pcm8, true, true>(); }
void Channel::step_pcm8_loop() { advance<Format::Pcm8, true, false>(); }
void Channel::step_pcm8_link() { advance<Format::Pcm8, false, true>(); }
void Channel::step_pcm8() { advance<Format::Pcm8, false, false>(); }
void Channel::step_adpcm_loop_link() { advance<Format::Adpcm, true, true>(); }
void Channel::step_adpcm_loop() { advance<Format::Adpcm, true, false>(); }
void Channel::step_adpcm_link() { advance<Format::Adpcm, false, true>(); }
void Channel::step_adpcm() { advance<Format::Adpcm, false, false>(); }
void Channel::step_adpcm_stream_loop_link() { advance<Format::AdpcmStream, true, true>(); }
void Channel::step_adpcm_stream_loop() { advance<Format::AdpcmStream, true, false>(); }
void Channel::step_adpcm_stream_link() { advance<Format::AdpcmStream, false, true>(); }
void Channel::step_adpcm_stream() { advance<Format::AdpcmStream, false, false>(); }
void Channel::step_noise_loop_link() { advance<Format::Noise, true, true>(); }
void Channel::step_noise_loop() { advance<Format::Noise, true, false>(); }
void Channel::step_noise_link() { advance<Format::Noise, false, true>(); }
void Channel::step_noise() { advance<Format::Noise, false, false>(); }
void Channel::start_pcm16() { fetch<Format::Pcm16>(); }
void Channel::start_pcm8() { fetch<Format::Pcm8>(); }
void Channel::start_adpcm() { fetch<Format::Adpcm>(); }
void Channel::start_adpcm_stream() { fetch<Format::AdpcmStream>(); }
void Channel::start_noise() { fetch<Format::Noise>(); }

// The step function chosen for the channel, dispatched by a switch so that it
// inlines into the per-sample path.
[[gnu::always_inline]] inline void Channel::step_inline() {
  // Most samples of a voice played below the output rate cross no position.
  const uint32_t advances = advance_phase();
  if (advances == 0)
    return;
  // Each case number is 4 * format, plus 2 without loop, plus 1 without link.
  switch (step_kind) {
  case 0:
    return advance_by<Format::Pcm16, true, true>(advances);
  case 1:
    return advance_by<Format::Pcm16, true, false>(advances);
  case 2:
    return advance_by<Format::Pcm16, false, true>(advances);
  case 3:
    return advance_by<Format::Pcm16, false, false>(advances);
  case 4:
    return advance_by<Format::Pcm8, true, true>(advances);
  case 5:
    return advance_by<Format::Pcm8, true, false>(advances);
  case 6:
    return advance_by<Format::Pcm8, false, true>(advances);
  case 7:
    return advance_by<Format::Pcm8, false, false>(advances);
  case 8:
    return advance_by<Format::Adpcm, true, true>(advances);
  case 9:
    return advance_by<Format::Adpcm, true, false>(advances);
  case 10:
    return advance_by<Format::Adpcm, false, true>(advances);
  case 11:
    return advance_by<Format::Adpcm, false, false>(advances);
  case 12:
    return advance_by<Format::AdpcmStream, true, true>(advances);
  case 13:
    return advance_by<Format::AdpcmStream, true, false>(advances);
  case 14:
    return advance_by<Format::AdpcmStream, false, true>(advances);
  case 15:
    return advance_by<Format::AdpcmStream, false, false>(advances);
  case 16:
    return advance_by<Format::Noise, true, true>(advances);
  case 17:
    return advance_by<Format::Noise, true, false>(advances);
  case 18:
    return advance_by<Format::Noise, false, true>(advances);
  case 19:
    return advance_by<Format::Noise, false, false>(advances);
  default:
    __builtin_unreachable(); // choose_functions makes only 0-19
  }
}

// ---- one output sample ----

// The filter's coefficients depend on the 13-bit cutoff only, not on the
// envelope's fraction below it.
[[gnu::always_inline]] inline void Channel::update_coefficients() {
  // The level moves in fractions for many samples before the cutoff changes, so the results are
  // kept with the cutoff they belong to.
  if ((filter_level >> 16) != coefficient_level) {
    // The 13-bit cutoff is a small floating-point number: four bits of exponent above nine of
    // mantissa, whose leading one is added as 512.
    const int64_t e_exp = filter_level >> 25;
    const int64_t m = (filter_level >> 16) & 0x1FF;
    const int64_t e = (((m + 512) << (2 * e_exp)) * ((m + 511) >> 3)) >> 17;
    int64_t d = (m + 512) << (e_exp + 5);
    // Q scales the damping by up to a half: table value 2048 makes it 1.5 times as large, and a
    // negative value lowers it and so sharpens the resonance.
    d = d + d * q_coefficient / 4096;
    coefficient_level = filter_level >> 16;
    coefficient_e = e;
    // In units of 2^30 these are 2 - e - d and d - 1. Their sum is 1 - e, so d cancels for a
    // steady input, and Q does not change its level.
    coefficient_a1 = (int64_t{1} << 31) - e - d;
    coefficient_a2 = d - (int64_t{1} << 30);
  }
}

[[gnu::always_inline]] inline void Channel::render(int32_t& left_sum, int32_t& right_sum) {
  // Linear interpolation by the 10-bit phase: at phase 256 the result is three quarters of s0 and
  // one quarter of s1.
  int32_t x = ((static_cast<int32_t>(1024 - phase) * s0) >> 10) + ((s1 * static_cast<int32_t>(phase)) >> 10);
  // Four more low bits for the filter and gains; the output shifts remove them again.
  x *= 16;

  if (filter_on) {
    // Two-pole resonant low-pass; the error term carries the bits below the
    // 30-bit fraction from sample to sample.
    const int64_t e_exp = filter_level >> 25;
    update_coefficients();
    const int64_t e = coefficient_e, a1 = coefficient_a1, a2 = coefficient_a2;
    // At exponent 0 the carried error is left out of the sum.
    const int64_t err = e_exp != 0 ? filter_error : 0;
    const int64_t acc = a1 * y1 + a2 * y2 - err - e * x;
    // The shift below rounds down and drops these 30 bits. They are kept negated, so subtracting
    // err in the next sample adds them back.
    filter_error = static_cast<int32_t>(-(acc & 0x3FFFFFFF));
    y2 = y1;
    // The clamp to 20 bits comes before the result is stored, so the feedback runs on the limited
    // value.
    y1 = x = static_cast<int32_t>(std::clamp<int64_t>(acc >> 30, -0x80000, 0x7FFFF));
  }

  // The gains table runs on past 255 with zeros (G[255] is already 0), so the
  // attenuation sums index it without clamping.
  const int32_t* g = owner->gains;
  // The shift by 18 reduces the 10-bit level to the 8-bit scale of the gains table.
  const uint32_t c = (amplitude_output + (envelope_level >> 18)) & level_mask;
  // 19 is the 15 fraction bits of the gain plus the 4 bits added to x. The send shifts by 15 only,
  // so the DSP gets the sample with its extra bits.
  left_sum += static_cast<int32_t>((int64_t{g[c + left]} * x) >> 19);
  right_sum += static_cast<int32_t>((int64_t{g[c + right]} * x) >> 19);
  if (c + send < 255) // a path attenuated by 255 or more adds nothing
    *send_target += static_cast<int32_t>((int64_t{g[c + send]} * x) >> 15);

  // Amplitude envelope.
  switch (envelope_state) {
  case 0:
    if (attack != 0) {
      // floor((level << 16) / attack) by the divisor's reciprocal: the
      // estimate is low by at most one, which the remainder corrects.
      const uint64_t numerator = uint64_t{envelope_level} << 16;
      uint64_t quotient = static_cast<uint64_t>((static_cast<unsigned __int128>(numerator) * attack_reciprocal) >> 64);
      quotient += numerator - quotient * attack >= attack ? 1 : 0;
      envelope_level = envelope_level - static_cast<uint32_t>(quotient) - 1;
      // The signed comparison also catches a level that has gone below zero. With a divisor of
      // 0x10000 the quotient equals the level, so the first sample gives -1 and the attack is
      // over.
      if (static_cast<int32_t>(envelope_level) < 0x10000) {
        envelope_level = 0;
        // A linked voice stays in the attack at full level until advance_by sees the loop start.
        if (!link)
          envelope_state = 1;
      }
    }
    break;
  case 1:
    envelope_level += decay1;
    if ((envelope_level >> 16) >= decay_level)
      envelope_state = 2;
    break;
  case 2:
    envelope_level += decay2;
    // The voice still plays here: the release case finds the level at the top in the next sample
    // and ends it.
    if (envelope_level > 0x3FEFFFF) {
      envelope_level = 0x3FF0000;
      envelope_state = 3;
      regs[0x01] &= ~0x40;
    }
    break;
  default:
    envelope_level += release;
    if (envelope_level > 0x3FEFFFF) {
      playing = 0;
      regs[0x01] &= ~0x40;
      envelope_level = 0x3FF0000;
      position = 0;
      // Returning here skips the position step, which would move the position just reset.
      return;
    }
    break;
  }

  if (filter_on) {
    // Stages 0 to 3 head for flv[1] to flv[4].
    const uint32_t target = flv[filter_stage + 1] << 16;
    const uint32_t rate = filter_rates[filter_stage];
    // The remaining distance is compared with the rate before moving, so the level neither
    // overshoots its target nor wraps below zero.
    if (filter_level < target)
      filter_level = target - filter_level <= rate ? target : filter_level + rate;
    else
      filter_level = filter_level - target <= rate ? target : filter_level - rate;
    // Stage 2 holds its target until key_off selects stage 3.
    if (filter_level == target && filter_stage < 2)
      ++filter_stage;
  }

  // The position moves after the output, so the sample fetched by the start function is heard
  // first.
  step_inline();

  // The LFO comes last, so its new outputs take effect from the next sample.
  if (--lfo_countdown == 0) {
    ++lfo_position;
    lfo_countdown = lfo_period;
    lfo_outputs();
  }
}

// ---- the bank ----

ChannelBank::ChannelBank(uint8_t* regs, uint8_t* memory)
    : registers(regs), sound_memory(memory), gains(gain_lookup().data()) {
  // reset writes to the channels, so their storage has to exist first.
  channels.allocate();
  reset();
}

void ChannelBank::rebind_channels() {
  // Voices in the lanes go back to their channels before the pointers change. A channel points
  // into this bank and its registers, so this must run again whenever either has moved or the
  // channels have been replaced.
  settle_lanes();
  channels.allocate();
  Channel* const voices = channels.get();
  for (int32_t i = 0; i < 64; ++i) {
    voices[i].owner = this;
    voices[i].regs = registers + 0x80 * i;
    voices[i].index = i;
    voices[i].send_target = &mixs[voices[i].regs[0x20] & 0xF];
  }
}

void ChannelBank::reset() {
  std::memset(temp, 0, sizeof temp);
  std::memset(mems, 0, sizeof mems);
  std::memset(mixs, 0, sizeof mixs);
  ring_base = 0;
  ring_mask = 0x7FFF;
  mdec_ct = 1;
  dsp_off = 1;
  program_changed = 1;
  // The channels are about to be overwritten, so the lanes' state is thrown away and not copied
  // back. That also leaves rebind_channels nothing to settle.
  drop_lanes();
  channels.allocate();
  for (int32_t i = 0; i < 64; ++i) {
    channels[i] = Channel{};
    channels[i].pitch_row = pitch_lfo_table().data();
  }
  rebind_channels();
  for (int32_t i = 0; i < 64; ++i) {
    Channel& ch = channels[i];
    // Replaying every register word rebuilds the derived fields from whatever the registers hold.
    // It needs the owner and send pointers, so rebind_channels goes first.
    for (uint32_t offset = 0; offset < 0x80; offset += 2)
      ch.write(offset, 2);
  }
  // The replay can start voices if a register image holds the key bits, so silence is imposed in a
  // second pass, after all the writes.
  for (int32_t i = 0; i < 64; ++i) {
    Channel& ch = channels[i];
    ch.playing = 0;
    ch.envelope_state = 3;
    ch.regs[0x01] &= ~0x40;
    ch.envelope_level = 0x3FF0000;
    ch.position = 0;
    update_lane_candidate(i);
  }
}

void ChannelBank::write_channel(uint32_t channel, uint32_t offset, uint32_t size) {
  if (channels) {
    channels[channel & 0x3F].write(offset & 0x7F, size);
    // The write may have changed the format, and with it whether the lanes can take the voice.
    update_lane_candidate(channel & 0x3F);
  }
}

void ChannelBank::execute_keys() {
  // Keying changes the channel's state, so a voice in the lanes must come back first, or its copy
  // there would go on unaware.
  settle_lanes();
  for (int32_t i = 0; i < 64; ++i) {
    Channel& ch = channels[i];
    const bool kyonb = ch.regs[0x01] & 0x40;
    // A voice that is already sounding is not restarted, but one still in its release is.
    if (kyonb && ch.envelope_state == 3)
      ch.key_on();
    else if (!kyonb && ch.envelope_state != 3)
      ch.key_off();
  }
}

int32_t ChannelBank::playing_channels() const {
  // A voice in the lanes rests in its channel.
  int32_t n = std::popcount(lane_bits);
  if (const Channel* const voices = channels.get())
    for (int32_t i = 0; i < 64; ++i)
      n += voices[i].playing;
  return n;
}

// ---- the lanes ----

// A voice outside the lanes while others are in them.
[[gnu::noinline]] void ChannelBank::render_alone(Channel& ch, int32_t& left_sum, int32_t& right_sum) {
  if (ch.playing)
    ch.render(left_sum, right_sum);
}

// The formats the lanes decode: all but noise.
namespace {
bool lanes_format(const Channel& ch) { return ch.step_kind <= 15; }
} // namespace

// Voices that may join the lanes, to look at after each sample.
void ChannelBank::update_lane_candidate(int32_t i) {
  const Channel& ch = channels.get()[i];
  const uint64_t bit = uint64_t{1} << i;
  lane_candidates = lanes_format(ch) ? lane_candidates | bit : lane_candidates & ~bit;
}

// A voice the lanes can carry: a sample (not noise) past its attack (the
// attack's division and the link to the loop start stay on the one-voice
// path).
bool ChannelBank::joins_lanes(const Channel& ch) const {
  // Beyond the loop end or start, the one-voice path has to deal with the position first.
  return ch.playing && lanes_format(ch) && ch.envelope_state != 0 && ch.position < std::max(ch.lea, ch.lsa);
}

[[gnu::noinline]] void ChannelBank::join_lanes(int32_t i) {
  Channel& ch = channels.get()[i];
  VoiceLanes& v = *lanes;
  v.phase[i] = static_cast<int32_t>(ch.phase);
  v.position[i] = static_cast<int32_t>(ch.position);
  v.s0[i] = ch.s0;
  v.s1[i] = ch.s1;
  v.envelope_level[i] = static_cast<int32_t>(ch.envelope_level);
  v.lfo_countdown[i] = ch.lfo_countdown;
  v.adpcm_step[i] = ch.adpcm_step;
  // The formats become masks of all ones or zeros. step_kind 0-3 is 16-bit, 4-7 8-bit, and from 8
  // up ADPCM, of which 8-11 keep the loop start's state.
  v.pcm8[i] = ch.step_kind >= 4 && ch.step_kind <= 7 ? -1 : 0;
  v.adpcm[i] = ch.step_kind >= 8 ? -1 : 0;
  v.loop_start_kept[i] = ch.step_kind >= 8 && ch.step_kind <= 11 ? -1 : 0;
  v.amplitude_output[i] = ch.amplitude_output;
  v.pitch_multiplier[i] = ch.pitch_multiplier;
  v.pitch_step[i] = static_cast<int32_t>(ch.pitch_step);
  v.start[i] = static_cast<int32_t>(ch.start);
  // The same bound as the fast path of advance_by.
  v.event[i] = static_cast<int32_t>(std::max(ch.lea, ch.lsa));
  v.lsa[i] = static_cast<int32_t>(ch.lsa);
  v.lea[i] = static_cast<int32_t>(ch.lea);
  v.left[i] = static_cast<int32_t>(ch.left);
  v.right[i] = static_cast<int32_t>(ch.right);
  v.send[i] = static_cast<int32_t>(ch.send);
  // The lanes hold slot numbers where the channel has a pointer, and render_lanes is given mixs to
  // go with them.
  v.send_slot[i] = static_cast<int32_t>(ch.send_target - mixs);
  v.level_mask[i] = static_cast<int32_t>(ch.level_mask);
  // Decay 1 ends at its level; decay 2 and the release at the top.
  v.envelope_rate[i] = static_cast<int32_t>(ch.envelope_state == 1   ? ch.decay1
                                            : ch.envelope_state == 2 ? ch.decay2
                                                                     : ch.release);
  // The limit is on the full 16.16 scale: a decay level of 0x200 becomes 0x2000000.
  v.envelope_limit[i] = ch.envelope_state == 1 ? static_cast<int32_t>(ch.decay_level << 16) : 0x3FF0000;
  v.filtered[i] = ch.filter_on ? -1 : 0;
  v.filter_level[i] = static_cast<int32_t>(ch.filter_level);
  v.y1[i] = ch.y1;
  v.y2[i] = ch.y2;
  v.filter_error[i] = ch.filter_error;
  if (ch.filter_on) {
    // The channel's targets and rates stay unread while its filter is off, since update_filter
    // leaves the rates stale then.
    v.filter_target[i] = static_cast<int32_t>(ch.flv[ch.filter_stage + 1] << 16);
    v.filter_rate[i] = static_cast<int32_t>(ch.filter_rates[ch.filter_stage]);
    v.filter_stage_ends[i] = ch.filter_stage < 2 ? -1 : 0;
    ch.update_coefficients();
    lanes_coefficients(i);
  }
  v.attenuation[i] = -1;
  v.active[i] = -1;
  const uint64_t bit = uint64_t{1} << i;
  v.filtered_bits = ch.filter_on ? v.filtered_bits | bit : v.filtered_bits & ~bit;
  v.other_format_bits = ch.step_kind > 3 ? v.other_format_bits | bit : v.other_format_bits & ~bit;
  lane_bits |= bit;
  // The channel rests while the lanes carry it: the one-voice loop skips it,
  // and settle_lanes sets it playing again before anyone else can look.
  channels.get()[i].playing = 0;
}

[[gnu::noinline]] void ChannelBank::leave_lanes(int32_t i) {
  Channel& ch = channels.get()[i];
  VoiceLanes& v = *lanes;
  // Copies back what the lanes moved. The envelope and filter stages and the LFO position are not
  // in the lanes and stay valid in the channel.
  ch.phase = static_cast<uint32_t>(v.phase[i]);
  ch.position = static_cast<uint32_t>(v.position[i]);
  ch.s0 = v.s0[i];
  ch.s1 = v.s1[i];
  ch.envelope_level = static_cast<uint32_t>(v.envelope_level[i]);
  ch.lfo_countdown = v.lfo_countdown[i];
  ch.adpcm_step = v.adpcm_step[i];
  ch.filter_level = static_cast<uint32_t>(v.filter_level[i]);
  ch.y1 = v.y1[i];
  ch.y2 = v.y2[i];
  ch.filter_error = v.filter_error[i];
  ch.playing = 1;
  v.active[i] = 0;
  v.filtered_bits &= ~(uint64_t{1} << i);
  v.other_format_bits &= ~(uint64_t{1} << i);
  lane_bits &= ~(uint64_t{1} << i);
}

// The coefficients of the filter's cutoff (they fit 32 bits for every cutoff
// and Q).
void ChannelBank::lanes_coefficients(int32_t i) {
  const Channel& ch = channels.get()[i];
  lanes->coefficient_e[i] = static_cast<int32_t>(ch.coefficient_e);
  lanes->coefficient_a1[i] = static_cast<int32_t>(ch.coefficient_a1);
  lanes->coefficient_a2[i] = static_cast<int32_t>(ch.coefficient_a2);
}

// A cutoff the filter envelope moved to, after the sample.
[[gnu::noinline]] void ChannelBank::lanes_cutoff(int32_t i) {
  Channel& ch = channels.get()[i];
  // The channel's level is brought up to date first, because update_coefficients works from it and
  // keeps its own cached cutoff.
  ch.filter_level = static_cast<uint32_t>(lanes->filter_level[i]);
  ch.update_coefficients();
  lanes_coefficients(i);
}

void ChannelBank::settle_lanes() {
  // The loop walks a copy of the bits, since leave_lanes clears them in lane_bits. m &= m - 1
  // drops the lowest set bit.
  for (uint64_t m = lane_bits; m; m &= m - 1)
    leave_lanes(std::countr_zero(m));
}

void ChannelBank::drop_lanes() {
  // The channels keep playing at 0, so this is for callers that replace them afterwards, as reset
  // does.
  for (uint64_t m = lane_bits; m; m &= m - 1)
    lanes->active[std::countr_zero(m)] = 0;
  lanes->filtered_bits = lanes->other_format_bits = 0;
  lane_bits = 0;
}

// The LFO's step for a voice in the lanes, made by the channel's own code (its
// position and outputs are fixed between steps, so the channel keeps them).
[[gnu::noinline]] void ChannelBank::lanes_lfo_step(int32_t i) {
  Channel& ch = channels.get()[i];
  ++ch.lfo_position;
  // The countdown exists in both places and both are reloaded; the lanes' copy is the one that
  // leave_lanes takes back.
  ch.lfo_countdown = ch.lfo_period;
  ch.lfo_outputs();
  lanes->lfo_countdown[i] = ch.lfo_period;
  lanes->amplitude_output[i] = ch.amplitude_output;
  lanes->pitch_multiplier[i] = ch.pitch_multiplier;
}

void ChannelBank::update_ring_buffer() {
  const uint32_t r = reg16(0x2804);
  ring_base = (r & 0x3FF) * 2048;
  // The two size bits give 8192 to 65536 entries, powers of two, so the size less one works as a
  // wrapping mask.
  ring_mask = (8192u << ((r >> 13) & 3)) - 1;
}

void ChannelBank::mix(int16_t& out_left, int16_t& out_right) {
  // The sends of all voices add up in these slots, so they start each sample at zero.
  std::memset(mixs, 0, sizeof mixs);
  int32_t left = 0, right = 0;
  if (Channel* const voices = channels.get()) {
    const bool laned = grouped && std::endian::native == std::endian::little;
    if (!laned) {
      settle_lanes();
    } else if (lane_bits) {
      // The lanes go first, then their follow-up work. Voices reported as rare leave before the
      // loops below, which therefore render them in this same sample.
      const LaneSums sums = render_lanes(*lanes, sound_memory, gains, mixs);
      left += sums.left;
      right += sums.right;
      for (uint64_t m = sums.lfo; m; m &= m - 1)
        lanes_lfo_step(std::countr_zero(m));
      for (uint64_t m = sums.cutoff; m; m &= m - 1)
        lanes_cutoff(std::countr_zero(m));
      for (uint64_t m = sums.rare; m; m &= m - 1)
        leave_lanes(std::countr_zero(m));
    }
    // The voices outside the lanes (a voice in them rests in its channel),
    // then those that can join the lanes after this sample.
    if (lane_bits == 0) {
      for (int32_t i = 0; i < 64; ++i)
        if (voices[i].playing)
          voices[i].render(left, right);
    } else {
      for (uint64_t m = ~lane_bits; m; m &= m - 1)
        render_alone(voices[std::countr_zero(m)], left, right);
    }
    // Joining waits until the voices have been rendered, so a new member is first carried by the
    // lanes in the next sample.
    if (laned)
      for (uint64_t m = lane_candidates & ~lane_bits; m; m &= m - 1) {
        const int32_t i = std::countr_zero(m);
        if (joins_lanes(voices[i]))
          join_lanes(i);
      }
  }

  // No external inputs reach the DSP.
  set_reg16(0x45C0, 0);
  set_reg16(0x45C4, 0);
  // The DSP runs after every voice has added its send and before its outputs are read.
  run_dsp();
  if (!dsp_off) {
    for (uint32_t i = 0; i < 16; ++i) {
      const int32_t efreg = static_cast<int16_t>(reg16(0x4580 + 4 * i));
      const uint32_t r = reg16(0x2000 + 4 * i);
      const uint32_t efpan = r & 0x1F;
      const int32_t v = (efreg * kLevel[(r >> 8) & 0xF]) >> 15;
      // w is the side turned down by the pan. An EFPAN of 0 selects level 15, a factor of one, so
      // both sides are equal.
      const int32_t w = (v * kLevel[(~efpan) & 0xF]) >> 15;
      if (efpan & 0x10) {
        left += v;
        right += w;
      } else {
        left += w;
        right += v;
      }
    }
  }

  const uint32_t master = reg16(0x2800);
  // Mono puts the average of the two sides on both.
  if (master & 0x8000)
    left = right = (left + right) >> 1;
  // The product is formed in 64 bits because many loud voices can make the sum too large for 32
  // after the volume is applied.
  const int64_t volume = kLevel[master & 0xF];
  const int shift = 15 + ((master & 0x100) ? 2 : 0);
  left = static_cast<int32_t>((left * volume) >> shift) >> output_shift;
  right = static_cast<int32_t>((right * volume) >> shift) >> output_shift;
  // The hook is called before the clamp, so it gets sums that may lie outside the 16-bit range.
  if (post_mix_hook)
    post_mix_hook(left, right);
  out_left = static_cast<int16_t>(std::clamp(left, -32768, 32767));
  out_right = static_cast<int16_t>(std::clamp(right, -32768, 32767));
}

} // namespace orvel::aica
