// The synthesis half of the sound chip: 64 channels that each play a sample
// from sound memory with pitch, loop, envelope, resonant filter, LFO, level and
// pan, and the mixer that adds the effect DSP's outputs.
//
//   channel.cpp        register decoding, the per-sample channel path and the mixer
//   channel_lanes.cpp  the same path for many 16-bit voices at once (render_lanes)
//   dsp.cpp            the effect DSP (run_dsp)
//
// Every register write is decoded into the channel's precomputed values at
// once, so the per-sample path reads only those values.
//
// 16-bit, 8-bit and ADPCM voices in decay or release are rendered side by side, one voice per
// vector lane: while a voice is in the lanes its moving state (phase,
// position, samples, envelope level, LFO countdown, filter) lives in
// VoiceLanes, and only samples where something happens (a loop end or the
// sample-memory wrap, an envelope or filter stage ending) take it back to the
// one-voice path, which stays the reference the lanes are tested against. Meanwhile its channel rests (playing
// 0); everything outside the per-sample path reaches the channels through
// ChannelArray or the bank's register and key handlers, which first write the
// lanes back.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace orvel::aica {

class ChannelBank;

// Sample formats (PCMS, with SSCTL's noise as a fifth).
enum class Format { Pcm16, Pcm8, Adpcm, AdpcmStream, Noise };

// The ADPCM decoder's running state: the last sample and the step size.
struct AdpcmState {
  int32_t sample;
  int32_t step;
};

struct Channel {
  ChannelBank* owner = nullptr;
  uint8_t* regs = nullptr; // the channel's 128-byte register block
  int32_t index = 0;

  uint32_t start = 0; // SA, a byte address
  uint32_t position = 0;
  uint32_t phase = 0; // fraction of a sample in 1/1024
  uint32_t pitch_step = 0;
  int32_t s0 = 0, s1 = 0; // current and next sample, 16-bit scale
  uint32_t lsa = 0, lea = 0;
  uint8_t loop_end = 0;
  int32_t adpcm_step = 127;
  int32_t saved_step = 0, saved_sample = 0;
  uint8_t loop_start_saved = 0;
  uint32_t noise_seed = 0;
  uint32_t left = 0, right = 0, send = 0; // attenuations in 0.375 dB units
  int32_t* send_target = nullptr;
  uint32_t envelope_level = 0; // 16.16: the 10-bit attenuation in bits 16-25
  uint32_t envelope_state = 3; // 0 attack, 1 decay 1, 2 decay 2, 3 release
  uint32_t attack = 0, decay1 = 0, decay_level = 0, decay2 = 0, release = 0;
  uint64_t attack_reciprocal = 0; // floor((2^64 - 1) / attack), for the attack's division
  uint32_t filter_level = 0;      // 13-bit cutoff in bits 16-28
  uint32_t filter_stage = 0;
  int32_t y1 = 0, y2 = 0, filter_error = 0;
  int32_t q_coefficient = 0;
  uint32_t filter_rates[4] = {}; // per filter stage: attack, decay 1, decay 2, release
  uint8_t filter_on = 0;
  uint32_t flv[5] = {}; // FLV0-FLV4
  uint8_t voff = 0;
  uint32_t level_mask = ~0u; // 0 with VOFF: the envelope and LFO attenuations are bypassed
  uint8_t link = 0;          // LPSLNK

  // LFO
  int32_t lfo_countdown = 1;
  int32_t lfo_period = 1;
  uint8_t lfo_position = 0;
  uint8_t amplitude_output = 0;
  uint8_t amplitude_shift = 8;
  int32_t pitch_multiplier = 1024;
  const int32_t* pitch_row = nullptr;
  uint32_t alfows = 0, plfows = 0;

  uint8_t playing = 0;
  void (Channel::*step)() = nullptr;           // by format and loop mode
  void (Channel::*start_function)() = nullptr; // the format's first fetch at key on
  uint8_t step_kind = 0; // the same choice as step, as format x 4 + loop mode, for the inlined dispatch

  // The filter's coefficients for the cutoff (filter level >> 16) and Q they
  // were made from (the cutoff stands still for most of a note, and moves
  // only every few samples while the filter envelope runs).
  uint32_t coefficient_level = ~0u;
  int64_t coefficient_e = 0, coefficient_a1 = 0, coefficient_a2 = 0;

  friend class ChannelBank;

  // Register handler, after the register block has been written.
  void write(uint32_t offset, uint32_t size);
  void key_on();
  void key_off();
  // One output sample: adds the direct paths to the sums and the send to MIXS.
  void render(int32_t& left_sum, int32_t& right_sum);

  uint32_t reg16(uint32_t offset) const { return regs[offset] | (uint32_t{regs[offset + 1]} << 8); }

  void step_pcm16_loop_link();
  void step_pcm16_loop();
  void step_pcm16_link();
  void step_pcm16();
  void step_pcm8_loop_link();
  void step_pcm8_loop();
  void step_pcm8_link();
  void step_pcm8();
  void step_adpcm_loop_link();
  void step_adpcm_loop();
  void step_adpcm_link();
  void step_adpcm();
  void step_adpcm_stream_loop_link();
  void step_adpcm_stream_loop();
  void step_adpcm_stream_link();
  void step_adpcm_stream();
  void step_noise_loop_link();
  void step_noise_loop();
  void step_noise_link();
  void step_noise();
  void start_pcm16();
  void start_pcm8();
  void start_adpcm();
  void start_adpcm_stream();
  void start_noise();

private:
  template <Format F, bool Loop, bool Link> void advance();
  template <Format F, bool Loop, bool Link> void advance_by(uint32_t advances);
  uint32_t advance_phase();
  template <Format F> void fetch();
  template <Format F> void decode_intermediate();
  template <Format F> AdpcmState adpcm_state_at_position();
  uint32_t next_position() const { return (position + 1 >= lea && lsa < lea) ? lsa : position + 1; }
  uint32_t nibble(uint32_t k) const;
  void stop();
  void step_inline();
  void choose_functions();
  void update_start();
  void update_pitch();
  void update_rates();
  void update_levels();
  void update_filter();
  void update_lfo();
  void lfo_outputs();
  void update_coefficients();
  uint32_t scaled_rate(uint32_t rate) const;
};

// The moving and the fixed state of the voices in the lanes, one array entry
// per channel, so that channel i is lane i % N of vector i / N.
struct VoiceLanes {
  // Moving: written back to the channel when the voice leaves.
  alignas(64) int32_t phase[64];
  alignas(64) int32_t position[64];
  alignas(64) int32_t s0[64];
  alignas(64) int32_t s1[64];
  alignas(64) int32_t envelope_level[64];
  alignas(64) int32_t lfo_countdown[64];
  alignas(64) int32_t adpcm_step[64];
  // Copied from the channel as the voice joins (and the LFO outputs on each
  // LFO step).
  alignas(64) int32_t amplitude_output[64];
  alignas(64) int32_t pitch_multiplier[64];
  alignas(64) int32_t pitch_step[64];
  alignas(64) int32_t start[64];
  alignas(64) int32_t event[64]; // the first position the loop acts at: max(LEA, LSA)
  alignas(64) int32_t lsa[64];
  alignas(64) int32_t lea[64];
  alignas(64) int32_t left[64];
  alignas(64) int32_t right[64];
  alignas(64) int32_t send[64];
  alignas(64) int32_t send_slot[64]; // the MIXS the send adds to
  alignas(64) int32_t level_mask[64];
  alignas(64) int32_t pcm8[64];            // -1 for 8-bit samples
  alignas(64) int32_t adpcm[64];           // -1 for ADPCM and ADPCM streams
  alignas(64) int32_t loop_start_kept[64]; // -1 for ADPCM: the decoder's state at LSA is kept
  alignas(64) int32_t envelope_rate[64];   // of the envelope's stage
  alignas(64) int32_t envelope_limit[64];  // the level that ends the stage
  // The filter: its state moves; the stage's target and rate, and whether
  // reaching the target ends the stage, are copied as the voice joins, the
  // coefficients whenever the cutoff moves.
  alignas(64) int32_t filtered[64]; // -1 with the filter on
  alignas(64) int32_t filter_level[64];
  alignas(64) int32_t y1[64];
  alignas(64) int32_t y2[64];
  alignas(64) int32_t filter_error[64];
  alignas(64) int32_t filter_target[64];
  alignas(64) int32_t filter_rate[64];
  alignas(64) int32_t filter_stage_ends[64];
  alignas(64) int32_t coefficient_e[64];
  alignas(64) int32_t coefficient_a1[64];
  alignas(64) int32_t coefficient_a2[64];
  // The gains for the last envelope-and-LFO attenuation (-1: none yet).
  alignas(64) int32_t attenuation[64];
  alignas(64) int32_t gain_left[64];
  alignas(64) int32_t gain_right[64];
  alignas(64) int32_t gain_send[64];
  alignas(64) int32_t active[64]; // -1 while the channel is in the lanes
  // Bit i: channel i is in the lanes with the filter on / with another format
  // than 16-bit samples (vectors without such voices skip that code).
  uint64_t filtered_bits = 0;
  uint64_t other_format_bits = 0;
};

// One sample of the voices in the lanes: the direct paths' sums, and the
// voices (bit i for channel i) that need the one-voice path for this sample
// (left untouched), whose LFO steps (countdown left at 0) or whose filter
// cutoff moved (coefficients to be made).
struct LaneSums {
  int32_t left = 0, right = 0;
  uint64_t rare = 0, lfo = 0, cutoff = 0;
};
LaneSums render_lanes(VoiceLanes& lanes, const uint8_t* sound_memory, const int32_t* gains, int32_t* mixs);

// The 64 channels. Reaching a channel through operator[] first takes every
// voice out of the lanes, writing its moving state back, so that what a caller
// reads or writes is the channel's own; a reference kept across mix() may
// miss what the lanes have done since.
class ChannelArray {
public:
  explicit ChannelArray(ChannelBank& owner) : owner(&owner) {}
  ChannelArray(const ChannelArray&) = delete;
  ChannelArray& operator=(const ChannelArray&) = delete;

  Channel& operator[](size_t i) const;
  Channel* get() const { return voices.get(); }
  explicit operator bool() const { return voices != nullptr; }
  void allocate() {
    if (!voices)
      voices = std::make_unique<Channel[]>(64);
  }
  void release() { voices.reset(); }

private:
  ChannelBank* owner;
  std::unique_ptr<Channel[]> voices;
};

class ChannelBank {
public:
  ChannelBank(uint8_t* registers, uint8_t* sound_memory);
  ChannelBank(const ChannelBank&) = delete;
  ChannelBank& operator=(const ChannelBank&) = delete;

  void reset();
  // After the sound chip has stored a channel register.
  void write_channel(uint32_t channel, uint32_t offset, uint32_t size);
  // Keys on every released channel with KYONB set, keys off every other
  // channel that is not released.
  void execute_keys();
  // One stereo output sample.
  void mix(int16_t& left, int16_t& right);

  void run_dsp();
  void mark_program_changed() { program_changed = 1; }
  void update_ring_buffer();

  void rebind_channels();
  void free_channels() {
    drop_lanes();
    channels.release();
  }
  int32_t playing_channels() const;
  // Takes every voice out of the lanes, its moving state written back.
  void settle_lanes();

  int32_t output_shift = 0;
  // Voices of every format but noise are rendered side by side; false
  // renders every voice alone, the reference path.
  bool grouped = true;
  std::function<void(int32_t&, int32_t&)> post_mix_hook;
  uint8_t* registers;
  uint8_t* sound_memory;
  ChannelArray channels{*this};
  const int32_t* gains; // the gain table G, zero past 255
  std::unique_ptr<VoiceLanes> lanes = std::make_unique<VoiceLanes>();
  uint64_t lane_bits = 0;       // bit i: channel i is in the lanes
  uint64_t lane_candidates = 0; // bit i: channel i plays samples (not noise)

  // Effect DSP state.
  int32_t temp[128] = {};
  int32_t mems[32] = {};
  int32_t mixs[16] = {};
  uint32_t ring_base = 0;      // bytes
  uint32_t ring_mask = 0x7FFF; // words
  uint32_t mdec_ct = 1;
  uint8_t dsp_off = 1;
  uint8_t program_changed = 1;

  // The program's fields, decoded again whenever a program word changes.
  struct DspStep {
    uint8_t empty; // all four words 0
    uint8_t tra, twt, twa;
    uint8_t xsel, ysel, ira, iwt, iwa;
    uint8_t table, mwt, mrd, ewt, ewa, adrl, frcl, shift, yrl, negb, zero, bsel;
    uint8_t masa, adreb, nxadr;
    // Derived: the MEMS slot IWT writes (64, a scratch slot, without IWT), the
    // accumulator's shift and clamp, and whether the step touches memory.
    uint8_t iw_index, shift_left, clamp, memory;
    // For an all-zero step: the first step after its run of all-zero steps.
    uint8_t run_end;
  };
  std::array<DspStep, 128> dsp_program{};

  void render_alone(Channel& ch, int32_t& left_sum, int32_t& right_sum);
  void update_lane_candidate(int32_t i);
  bool joins_lanes(const Channel& ch) const;
  void join_lanes(int32_t i);
  void leave_lanes(int32_t i);
  void drop_lanes();
  void lanes_lfo_step(int32_t i);
  void lanes_coefficients(int32_t i);
  void lanes_cutoff(int32_t i);

  uint32_t reg16(uint32_t offset) const {
    if constexpr (std::endian::native == std::endian::little) {
      uint16_t v;
      std::memcpy(&v, registers + offset, 2);
      return v;
    } else {
      return registers[offset] | (uint32_t{registers[offset + 1]} << 8);
    }
  }
  void set_reg16(uint32_t offset, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
      const uint16_t v = static_cast<uint16_t>(value);
      std::memcpy(registers + offset, &v, 2);
    } else {
      registers[offset] = static_cast<uint8_t>(value);
      registers[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
  }
};

inline Channel& ChannelArray::operator[](size_t i) const {
  owner->settle_lanes();
  return voices[i];
}

// The chip's fixed tables.
const std::array<int32_t, 256>& gain_table();          // G: 2^(-i/16)
const std::array<int32_t, 8 * 256>& pitch_lfo_table(); // PL[PLFOS][w]

// The DSP's 16-bit float memory format.
int32_t dsp_unpack(uint32_t word);
uint32_t dsp_pack(int32_t value);

} // namespace orvel::aica
