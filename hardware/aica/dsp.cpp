// The sound chip's effect DSP: a fixed program of 128 steps run once per
// output sample over the channels' sends (MIXS), its work memories TEMP and
// MEMS and a ring buffer in sound memory, writing the 16 effect outputs EFREG.
#include <algorithm>
#include <bit>
#include <cstring>

#include "hardware/aica/channel.h"

namespace orvel::aica {

namespace {

constexpr uint32_t kCoef = 0x3000;
constexpr uint32_t kMadrs = 0x3200;
constexpr uint32_t kMpro = 0x3400;
constexpr uint32_t kEfreg = 0x4580;
constexpr uint32_t kExts = 0x45C0;

inline int32_t clamp24(int32_t v) { return std::clamp(v, -0x800000, 0x7FFFFF); }

} // namespace

// Memory words hold 24-bit values as a 16-bit float: sign, a 4-bit count of
// leading sign bits and an 11-bit mantissa.
int32_t dsp_unpack(uint32_t word) {
  const uint32_t sign = (word >> 15) & 1;
  uint32_t exponent = (word >> 11) & 0xF;
  uint32_t v = (sign << 30) | ((word & 0x7FF) << 19);
  if (exponent <= 11)
    v ^= 1u << 30;
  else
    exponent = 11;
  v |= sign << 31;
  return (static_cast<int32_t>(v) >> 8) >> exponent;
}

uint32_t dsp_pack(int32_t value) {
  const uint32_t x = static_cast<uint32_t>(value);
  const uint32_t t = (x ^ (x << 1)) & 0xFFFFFF;
  const uint32_t exponent = std::min<uint32_t>(static_cast<uint32_t>(std::countl_zero(t << 8)), 12);
  const uint32_t mantissa = ((x << std::min<uint32_t>(exponent, 11)) >> 11) & 0x7FF;
  return (((x >> 23) & 1) << 15) | (exponent << 11) | mantissa;
}

void ChannelBank::run_dsp() {
  if (program_changed) {
    dsp_off = 1;
    program_changed = 0;
    bool any = false;
    for (uint32_t s = 0; s < 128; ++s) {
      const uint32_t base = kMpro + 16 * s;
      const uint32_t w0 = reg16(base), w1 = reg16(base + 4), w2 = reg16(base + 8), w3 = reg16(base + 12);
      const auto f = [](uint32_t word, int bit, uint32_t mask) { return static_cast<uint8_t>((word >> bit) & mask); };
      dsp_program[s] = DspStep{static_cast<uint8_t>((w0 | w1 | w2 | w3) == 0),
                               f(w0, 9, 0x7F),
                               f(w0, 8, 1),
                               f(w0, 1, 0x7F),
                               f(w1, 15, 1),
                               f(w1, 13, 3),
                               f(w1, 7, 0x3F),
                               f(w1, 6, 1),
                               f(w1, 1, 0x1F),
                               f(w2, 15, 1),
                               f(w2, 14, 1),
                               f(w2, 13, 1),
                               f(w2, 12, 1),
                               f(w2, 8, 0xF),
                               f(w2, 7, 1),
                               f(w2, 6, 1),
                               f(w2, 4, 3),
                               f(w2, 3, 1),
                               f(w2, 2, 1),
                               f(w2, 1, 1),
                               f(w2, 0, 1),
                               f(w3, 9, 0x3F),
                               f(w3, 8, 1),
                               f(w3, 7, 1),
                               0,
                               0,
                               0,
                               0,
                               0};
      DspStep& d = dsp_program[s];
      d.iw_index = d.iwt ? d.iwa : 64;
      d.shift_left = (d.shift == 1 || d.shift == 2) ? 1 : 0;
      d.clamp = d.shift < 2;
      d.memory = (s & 1) && (d.mrd || d.mwt);
      any = any || !d.empty;
    }
    for (uint32_t s = 128, end = 128; s-- > 0;) {
      if (!dsp_program[s].empty)
        end = s;
      dsp_program[s].run_end = static_cast<uint8_t>(end);
    }
    if (!any)
      return;
    dsp_off = 0;
  } else if (dsp_off) {
    return;
  }

  int32_t acc = 0, frc_reg = 0, y_reg = 0;
  uint32_t adrs_reg = 0;
  int32_t memval[4] = {};
  const uint32_t mdec = mdec_ct;

  // Every INPUTS source in one array indexed by IRA: MEMS 0-31, MIXS 32-47,
  // EXTS 48-49, nothing 50-63, and a slot 64 that takes the MEMS writes of
  // steps without IWT. MEMS is copied back after the run.
  int32_t sources[65];
  std::memcpy(sources, mems, sizeof mems);
  for (uint32_t i = 0; i < 16; ++i)
    sources[32 + i] = static_cast<int32_t>(static_cast<uint32_t>(mixs[i]) << 4);
  sources[48] = static_cast<int16_t>(reg16(kExts)) * 256;
  sources[49] = static_cast<int16_t>(reg16(kExts + 4)) * 256;
  std::fill(sources + 50, sources + 65, 0);
  int32_t discard = 0; // the TEMP write of steps without TWT

  // The program is fixed for many samples but its fields vary from step to
  // step, so each step selects its operands without branching on them.
  for (uint32_t s = 0; s < 128; ++s) {
    const DspStep& p = dsp_program[s];
    if (p.empty) {
      // An all-zero step reads TEMP[MDEC] and FRC_REG and writes only ACC,
      // so a run of them ends with the value the first one gives.
      const int32_t t = temp[mdec & 0x7F];
      acc = static_cast<int32_t>(t + ((int64_t{t} * frc_reg) >> 12));
      s = p.run_end - 1u;
      continue;
    }
    const int32_t inputs = sources[p.ira];
    sources[p.iw_index] = memval[s & 3]; // read two steps earlier

    const int32_t temp_read = temp[(p.tra + mdec) & 0x7F];
    int64_t b = p.bsel ? acc : temp_read;
    b = p.zero ? 0 : b;
    b = p.negb ? -b : b;
    const int64_t x = p.xsel ? inputs : temp_read;
    const int32_t coef = static_cast<int16_t>(reg16(kCoef + 4 * s)) >> 3;
    const uint32_t ysel = p.ysel;
    const int64_t y = ysel == 0 ? frc_reg : ysel == 1 ? coef : ysel == 2 ? y_reg >> 11 : (y_reg >> 4) & 0xFFF;

    const uint32_t shift = p.shift;
    int32_t shifted = static_cast<int32_t>(static_cast<uint32_t>(acc) << p.shift_left);
    shifted = p.clamp ? clamp24(shifted) : shifted;
    *(p.twt ? &temp[(p.twa + mdec) & 0x7F] : &discard) = shifted;
    const int32_t frc_value = shift == 3 ? (shifted & 0xFFF) : (shifted >> 11);
    frc_reg = p.frcl ? frc_value : frc_reg;

    if (p.memory) {
      const uint32_t a = (p.adreb ? (adrs_reg & 0xFFF) : 0) + p.nxadr + reg16(kMadrs + 4 * p.masa);
      const uint32_t word_offset = p.table ? (a & 0xFFFF) : ((a + mdec) & ring_mask);
      const uint32_t address = (ring_base + 2 * word_offset) & 0x1FFFFE;
      if (p.mrd) {
        uint16_t w;
        std::memcpy(&w, sound_memory + address, 2);
        memval[(s + 2) & 3] = dsp_unpack(w);
      }
      if (p.mwt) {
        const uint16_t w = static_cast<uint16_t>(dsp_pack(shifted));
        std::memcpy(sound_memory + address, &w, 2);
      }
    }

    y_reg = p.yrl ? inputs : y_reg;
    const uint32_t adrs_value =
        (shift == 3 ? static_cast<uint32_t>(shifted >> 12) : static_cast<uint32_t>(inputs >> 16)) & 0xFFFF;
    adrs_reg = p.adrl ? adrs_value : adrs_reg;

    acc = static_cast<int32_t>(b + ((y * x) >> 12));
    if (p.ewt)
      set_reg16(kEfreg + 4 * p.ewa, static_cast<uint32_t>(shifted >> 8) & 0xFFFF);
  }
  std::memcpy(mems, sources, sizeof mems);

  mdec_ct = mdec_ct == 1 ? ring_mask + 1 : mdec_ct - 1;
}

} // namespace orvel::aica
