// The effect DSP: its memory number format, small programs over MIXS, TEMP,
// MEMS and the ring buffer, and its outputs in the mix.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hardware/aica/channel.h"

namespace {

using orvel::aica::ChannelBank;

struct Step {
  uint32_t tra = 0, twt = 0, twa = 0;
  uint32_t xsel = 0, ysel = 0, ira = 0, iwt = 0, iwa = 0;
  uint32_t table = 0, mwt = 0, mrd = 0, ewt = 0, ewa = 0, adrl = 0, frcl = 0, shift = 0, yrl = 0, negb = 0, zero = 0,
           bsel = 0;
  uint32_t masa = 0, adreb = 0, nxadr = 0;
};

class Dsp : public ::testing::Test {
protected:
  void reg(uint32_t offset, uint32_t value) {
    regs[offset] = static_cast<uint8_t>(value);
    regs[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  uint32_t reg(uint32_t offset) const { return regs[offset] | (uint32_t{regs[offset + 1]} << 8); }
  void program(uint32_t s, const Step& p) {
    const uint32_t base = 0x3400 + 16 * s;
    reg(base, (p.tra << 9) | (p.twt << 8) | (p.twa << 1));
    reg(base + 4, (p.xsel << 15) | (p.ysel << 13) | (p.ira << 7) | (p.iwt << 6) | (p.iwa << 1));
    reg(base + 8, (p.table << 15) | (p.mwt << 14) | (p.mrd << 13) | (p.ewt << 12) | (p.ewa << 8) | (p.adrl << 7) |
                      (p.frcl << 6) | (p.shift << 4) | (p.yrl << 3) | (p.negb << 2) | (p.zero << 1) | p.bsel);
    reg(base + 12, (p.masa << 9) | (p.adreb << 8) | (p.nxadr << 7));
    bank.mark_program_changed();
  }
  void clear_program() {
    std::memset(regs.data() + 0x3400, 0, 0x800);
    bank.mark_program_changed();
  }
  uint16_t word(uint32_t address) const {
    uint16_t w;
    std::memcpy(&w, memory.data() + address, 2);
    return w;
  }

  std::vector<uint8_t> regs = std::vector<uint8_t>(0x8000);
  std::vector<uint8_t> memory = std::vector<uint8_t>(0x200000);
  ChannelBank bank{regs.data(), memory.data()};
};

TEST(DspFormat, PackAndUnpackValuesWorkedByHand) {
  struct Case {
    int32_t value;
    uint32_t word;
    int32_t back;
  } cases[] = {
      {0, 0x6000, 0},                 // exponent 12, mantissa 0
      {0x7FFFFF, 0x07FF, 0x7FF800},   // largest: exponent 0, the low 11 bits lost
      {-1, 0xE7FF, -1},               //
      {0x400000, 0x0000, 0x400000},   //
      {-0x800000, 0x8000, -0x800000}, //
      {0x123456, 0x111A, 0x123400},   // exponent 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orvel::aica::dsp_pack(c.value), c.word) << c.value;
    EXPECT_EQ(orvel::aica::dsp_unpack(c.word), c.back) << c.word;
  }
}

TEST_F(Dsp, ScalesItsInputIntoAnEffectOutput) {
  reg(0x3000, 2048 << 3); // COEF[0] = 0.5
  Step scale;
  scale.xsel = 1;
  scale.ira = 32; // MIXS[0]
  scale.ysel = 1;
  scale.zero = 1;
  program(0, scale);
  struct Case {
    int32_t mixs;
    uint32_t shift;
    uint32_t efreg;
  } cases[] = {
      {0x10000, 0, 0x0800},  // MIXS << 4, halved, >> 8
      {-0x10000, 0, 0xF800}, //
      {0x100000, 0, 0x7FFF}, // clamped to 24 bits
      {0x10000, 1, 0x1000},  // doubled
      {0x100000, 1, 0x7FFF}, // doubled, then clamped
      {0x100000, 2, 0x0000}, // doubled without clamping: bit 24 is not in the output
  };
  for (const Case& c : cases) {
    Step out;
    out.ewt = 1;
    out.ewa = 3;
    out.shift = c.shift;
    program(1, out);
    bank.mixs[0] = c.mixs;
    bank.run_dsp();
    EXPECT_EQ(reg(0x4580 + 4 * 3), c.efreg) << c.mixs << " shift " << c.shift;
  }
}

TEST_F(Dsp, MemoryReadsReachTheInputsTwoStepsLater) {
  reg(0x2804, 0x0010); // RBP 16: ring at 0x8000, RBL 0: 8,192 words
  bank.update_ring_buffer();
  reg(0x3200, 5); // MADRS[0]
  const uint16_t packed = 0x07FF;
  std::memcpy(memory.data() + 0x8000 + 2 * 6, &packed, 2); // (5 + MDEC 1) words in
  Step read;
  read.mrd = 1;
  program(1, read); // odd: reads into MEMVAL[3]
  program(2, read); // even: no memory access
  Step keep;
  keep.iwt = 1;
  keep.iwa = 5;
  program(3, keep); // MEMS[5] = MEMVAL[3]
  keep.iwa = 6;
  program(4, keep); // MEMS[6] = MEMVAL[0]: the even step read nothing
  bank.run_dsp();
  EXPECT_EQ(bank.mems[5], 0x7FF800);
  EXPECT_EQ(bank.mems[6], 0);
}

TEST_F(Dsp, RingWritesWrapAndFollowTheDecrementingCounter) {
  reg(0x2804, 0x0010);
  bank.update_ring_buffer();
  reg(0x3204, 0x1FFF); // MADRS[1]
  reg(0x3208, 0x1234); // MADRS[2]
  bank.temp[0] = 0x123456;
  Step load;
  load.tra = 0x7F; // TEMP[(0x7F + MDEC) & 0x7F]: TEMP[0] while MDEC is 1
  program(0, load);
  Step write;
  write.mwt = 1;
  write.masa = 1;
  program(1, write);
  program(2, load);
  write.masa = 2;
  write.table = 1;
  program(3, write);
  bank.run_dsp();
  EXPECT_EQ(word(0x8000), 0x111A);              // 0x1FFF + 1 wraps to the ring's start
  EXPECT_EQ(word(0x8000 + 2 * 0x1234), 0x111A); // TABLE: no MDEC, no ring mask
  EXPECT_EQ(bank.mdec_ct, 0x2000u);             // from 1 to the ring's length
  bank.temp[0x7F] = -1;
  bank.run_dsp();
  EXPECT_EQ(word(0x8000 + 2 * 0x1FFF), 0xE7FF); // MDEC 0x2000: the ring's last word
  EXPECT_EQ(bank.mdec_ct, 0x1FFFu);
}

TEST_F(Dsp, OutputsAreMixedOnlyWhileAProgramIsPresent) {
  reg(0x2800, 0x000F);
  reg(0x2000, 0x0F00); // EFSDL 15, EFPAN 0: centred
  reg(0x2004, 0x0F1F); // EFSDL 15, EFPAN 0x1F: left only
  reg(0x4580, 0x1000); // EFREG[0]
  reg(0x4584, 0xF000); // EFREG[1], negative
  int16_t l, r;
  bank.mix(l, r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
  Step idle;
  idle.tra = 1; // one nonzero word
  program(5, idle);
  bank.mix(l, r);
  EXPECT_EQ(l, 4096 - 4096);
  EXPECT_EQ(r, 4096);
  clear_program();
  bank.mix(l, r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
}

} // namespace

namespace {

// A run of all-zero steps each sets ACC = T + ((T x FRC_REG) >> 12) from
// TEMP[MDEC] and leaves everything else alone, so a step after a long run sees
// that value. With T = 0x100000: step 0 makes ACC = T x 4095 / 4096 = 0xFFF00,
// step 1 latches FRC_REG = 0xFFF00 >> 11 = 0x1FF, the zero steps 2-99 give
// ACC = 0x100000 + (0x100000 x 0x1FF >> 12) = 0x11FF00, and step 100 writes
// its upper 16 bits to EFREG 0; steps 101-127 are zero again.
TEST_F(Dsp, RunsOfEmptyStepsCarryTheAccumulatorToTheNextStep) {
  bank.mdec_ct = 5;
  bank.temp[5] = 0x100000;
  reg(0x3000, 0x7FF8); // COEF 0: 4095
  Step scale;
  scale.ysel = 1;
  scale.zero = 1;
  program(0, scale);
  Step latch;
  latch.frcl = 1;
  program(1, latch);
  Step out;
  out.ewt = 1;
  program(100, out);
  bank.run_dsp();
  EXPECT_EQ(reg(0x4580), 0x11FFu);
  EXPECT_EQ(bank.mdec_ct, 4u);
}

} // namespace
