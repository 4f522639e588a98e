/*
 * Checks the two interrupt controllers and the link between them. Holly latches events in status
 * registers, and its mask registers decide which SH4 input lines those raise. The SH4 controller
 * then picks one line by priority, subject to the block bit and mask level in the status register.
 * Its lines are set directly in the first test and driven by Holly in the last.
 */
#include "hardware/holly_intc.h"
#include "hardware/sh4_intc.h"

#include <gtest/gtest.h>

using orvel::holly::Intc;
namespace sh4 = orvel::sh4;

namespace {

// IMASK occupies bits 4 to 7, so imask must not exceed 15.
constexpr uint32_t sr_with_imask(uint32_t imask) { return 0x40000000 | (imask << 4); }

} // namespace

TEST(Sh4Intc, PendingFollowsBlockImaskAndPriority) {
  sh4::Intc intc;
  intc.write(0xFFD00004, 0x7000, 4); // IPRA: TMU0 level 7
  struct Case {
    uint32_t lines;
    uint32_t sr;
    bool found;
    uint32_t source, code, level;
  };
  // A request needs a level strictly above IMASK: IRL4 has level 4 and passes at 3 but not at 5,
  // and level 0 never passes, even at IMASK 0. TMU0 at level 7 beats IRL6 at level 6 despite its
  // higher index.
  const Case cases[] = {
      {1u << sh4::kIrl6, sr_with_imask(0) | 0x10000000, false, 0, 0, 0}, // BL
      {1u << sh4::kIrl6, sr_with_imask(15), false, 0, 0, 0},
      {1u << sh4::kIrl6, sr_with_imask(5), true, 0, 0x320, 6},
      {1u << sh4::kIrl4, sr_with_imask(5), false, 0, 0, 0},
      {1u << sh4::kIrl4, sr_with_imask(3), true, 1, 0x360, 4},
      {(1u << sh4::kIrl6) | (1u << sh4::kTuni0), sr_with_imask(0), true, 3, 0x400, 7},
      {(1u << sh4::kTuni1), sr_with_imask(0), false, 0, 0, 0}, // IPRA gives TMU1 level 0
      {0, sr_with_imask(0), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    intc.lines = c.lines;
    const sh4::Interrupt p = intc.pending(c.sr);
    EXPECT_EQ(p.found, c.found) << std::hex << c.lines << " " << c.sr;
    EXPECT_EQ(p.source, c.source);
    EXPECT_EQ(p.code, c.code);
    EXPECT_EQ(p.level, c.level);
  }
  // Equal levels: the lower index wins.
  intc.write(0xFFD00004, 0x6600, 4);
  intc.lines = (1u << sh4::kTuni1) | (1u << sh4::kTuni0) | (1u << sh4::kIrl6);
  EXPECT_EQ(intc.pending(0).source, uint32_t{sh4::kIrl6});
  intc.set_line(sh4::kIrl6, false);
  EXPECT_EQ(intc.pending(0).source, uint32_t{sh4::kTuni0});
  intc.set_line(sh4::kIrl6, false); // idempotent
  EXPECT_EQ(intc.lines, (1u << sh4::kTuni1) | (1u << sh4::kTuni0));
}

TEST(Sh4Intc, RegisterMasksAndCodes) {
  sh4::Intc intc;
  struct Case {
    uint32_t address, written, read_back;
  };
  const Case cases[] = {
      {0xFFD00000, 0xFFFF, 0xC380}, {0xFFD00004, 0x1FFFF, 0xFFFF}, {0xFFD00008, 0xFFFF, 0xFFF0},
      {0xFFD0000C, 0xFFFF, 0xFFFF}, {0xFFD00010, 0xFFFF, 0},       {0xFFD00002, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    intc.write(c.address, c.written, 4);
    EXPECT_EQ(intc.read(c.address, 4), c.read_back) << std::hex << c.address;
  }
  // The loop above left the priority registers filled with ones, hence level 15 here. Index 15 has
  // no source behind it and yields 0 for both code and priority.
  EXPECT_EQ(intc.priority(sh4::kDmte2), 0xFu);
  EXPECT_EQ(intc.priority(sh4::kTxi), 0xFu);
  EXPECT_EQ(sh4::Intc::code(sh4::kTxi), 0x760u);
  EXPECT_EQ(sh4::Intc::code(15), 0u);
  EXPECT_EQ(intc.priority(15), 0u);
}

TEST(HollyIntc, StatusBitsDriveTheSh4Lines) {
  sh4::Intc sh4_intc;
  Intc holly(&sh4_intc);
  holly.write(0x5F6930, 1u << 19, 4); // IML6NRM
  // Event numbers run through three registers of 32 bits: 19 is bit 19 of ISTNRM, 33 is bit 1 of
  // the external register and 79 is bit 15 of ISTERR.
  holly.raise(19);
  EXPECT_EQ(sh4_intc.lines, 1u << sh4::kIrl6);
  // Changing a mask while the event is pending updates the lines at once, without another raise.
  holly.write(0x5F6920, 1u << 19, 4); // IML4NRM too
  EXPECT_EQ(sh4_intc.lines, (1u << sh4::kIrl6) | (1u << sh4::kIrl4));
  holly.write(0x5F6900, 0x00080000, 4); // write 1 to clear
  EXPECT_EQ(holly.ISTNRM, 0u);
  EXPECT_EQ(sh4_intc.lines, 0u);

  holly.raise(33);
  // Bits 30 and 31 of the normal status summarise the other two registers: 30 for external events,
  // 31 for errors.
  EXPECT_EQ(holly.read(0x5F6900, 4), 0x40000000u);
  holly.write(0x5F6904, 0xFFFFFFFF, 4); // external bits are cleared at their source only
  EXPECT_EQ(holly.read(0x5F6904, 4), 2u);
  EXPECT_EQ(holly.is_set(33), 1u);
  holly.write(0x5F6914, 2, 4); // IML2EXT
  EXPECT_EQ(sh4_intc.lines, 1u << sh4::kIrl2);
  holly.clear(33);
  EXPECT_EQ(sh4_intc.lines, 0u);

  holly.raise(79);
  EXPECT_EQ(holly.ISTERR, 1u << 15);
  EXPECT_EQ(holly.read(0x5F6900, 4), 0x80000000u);
  holly.write(0x5F6908, 1u << 15, 4);
  EXPECT_EQ(holly.ISTERR, 0u);

  // Addresses between the register groups, and the unaligned 0x5F6931, ignore writes and read as
  // 0.
  for (uint32_t hole : {0x5F690Cu, 0x5F691Cu, 0x5F692Cu, 0x5F6931u}) {
    holly.write(hole, 0xFFFFFFFF, 4);
    EXPECT_EQ(holly.read(hole, 4), 0u) << std::hex << hole;
  }
  holly.reset();
  EXPECT_EQ(holly.IML6NRM | holly.IML4NRM | holly.IML2EXT, 0u);
}
