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
                               f(w3, 7, 1)};
      any = any || !dsp_program[s].empty;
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
  const int32_t exts[2] = {static_cast<int16_t>(reg16(kExts)), static_cast<int16_t>(reg16(kExts + 4))};

  for (uint32_t s = 0; s < 128; ++s) {
    const DspStep& p = dsp_program[s];
    if (p.empty) {
      const int32_t t = temp[mdec & 0x7F];
      acc = static_cast<int32_t>(t + ((int64_t{t} * frc_reg) >> 12));
      continue;
    }
    const uint32_t tra = p.tra, twt = p.twt, twa = p.twa;
    const uint32_t xsel = p.xsel, ysel = p.ysel, ira = p.ira, iwt = p.iwt, iwa = p.iwa;
    const uint32_t table = p.table, mwt = p.mwt, mrd = p.mrd, ewt = p.ewt, ewa = p.ewa, adrl = p.adrl, frcl = p.frcl,
                   shift = p.shift, yrl = p.yrl, negb = p.negb, zero = p.zero, bsel = p.bsel;
    const uint32_t masa = p.masa, adreb = p.adreb, nxadr = p.nxadr;

    int32_t inputs;
    if (ira < 32)
      inputs = mems[ira];
    else if (ira < 48)
      inputs = static_cast<int32_t>(static_cast<uint32_t>(mixs[ira - 32]) << 4);
    else if (ira < 50)
      inputs = exts[ira - 48] * 256;
    else
      inputs = 0;

    if (iwt)
      mems[iwa] = memval[s & 3]; // read two steps earlier

    const int32_t temp_read = temp[(tra + mdec) & 0x7F];
    int64_t b = zero ? 0 : (bsel ? acc : temp_read);
    if (negb)
      b = -b;
    const int64_t x = xsel ? inputs : temp_read;
    int64_t y;
    switch (ysel) {
    case 0:
      y = frc_reg;
      break;
    case 1:
      y = static_cast<int16_t>(reg16(kCoef + 4 * s)) >> 3;
      break;
    case 2:
      y = y_reg >> 11;
      break;
    default:
      y = (y_reg >> 4) & 0xFFF;
      break;
    }

    int32_t shifted = (shift == 1 || shift == 2) ? static_cast<int32_t>(static_cast<uint32_t>(acc) << 1) : acc;
    if (shift < 2)
      shifted = clamp24(shifted);
    if (twt)
      temp[(twa + mdec) & 0x7F] = shifted;
    if (frcl)
      frc_reg = shift == 3 ? (shifted & 0xFFF) : (shifted >> 11);

    if ((s & 1) && (mrd || mwt)) {
      const uint32_t a = (adreb ? (adrs_reg & 0xFFF) : 0) + nxadr + reg16(kMadrs + 4 * masa);
      const uint32_t word_offset = table ? (a & 0xFFFF) : ((a + mdec) & ring_mask);
      const uint32_t address = (ring_base + 2 * word_offset) & 0x1FFFFE;
      if (mrd) {
        uint16_t w;
        std::memcpy(&w, sound_memory + address, 2);
        memval[(s + 2) & 3] = dsp_unpack(w);
      }
      if (mwt) {
        const uint16_t w = static_cast<uint16_t>(dsp_pack(shifted));
        std::memcpy(sound_memory + address, &w, 2);
      }
    }

    if (yrl)
      y_reg = inputs;
    if (adrl)
      adrs_reg = (shift == 3 ? static_cast<uint32_t>(shifted >> 12) : static_cast<uint32_t>(inputs >> 16)) & 0xFFFF;

    acc = static_cast<int32_t>(b + ((y * x) >> 12));
    if (ewt)
      set_reg16(kEfreg + 4 * ewa, static_cast<uint32_t>(shifted >> 8) & 0xFFFF);
  }

  mdec_ct = mdec_ct == 1 ? ring_mask + 1 : mdec_ct - 1;
}

} // namespace orvel::aica
