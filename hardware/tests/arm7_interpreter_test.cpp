// The sound CPU's instruction interpreter on real ARM code: small sequences
// assembled at build time (arm/cases.s) and a compiled workload (arm/workload.c)
// whose results are compared with the host build of the same C.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "hardware/aica/arm7.h"
#include "hardware/tests/arm/harness.h"
#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob arm_cases;
extern const Blob arm_workload;
} // namespace testkit::blobs

namespace host {
#include "hardware/tests/arm/workload.c"
} // namespace host

namespace {

using orvel::aica::Arm7;
using testkit::blobs::arm_cases;

// The flags sit at their CPSR bit positions, so an expected value compares directly with the top
// four bits of a status word.
constexpr uint32_t kN = 1u << 31, kZ = 1u << 30, kC = 1u << 29, kV = 1u << 28;

class Arm7Cases : public ::testing::Test {
protected:
  // The bus needs its pointer to the core before any code runs, because reads at 0x2D00 and
  // acknowledge writes at 0x2D04 go through it. Setting `running` directly keeps the state that
  // reset left, and `done` is the address at which cases stop.
  void SetUp() override {
    bus.arm = &arm;
    arm_cases.load_into(bus.memory.data(), bus.memory.size());
    arm.reset();
    arm.running = 1;
    done = arm_cases.symbol("done");
  }
  void start(const char* name) { arm.pc = arm_cases.symbol(name); }
  // The core holds each flag in a field of its own, so the word is split: kC | kV gives n = 0, z =
  // 0, c = 1, v = 1. Mode and interrupt masks stay as they are.
  void set_flags(uint32_t nzcv) {
    arm.n = (nzcv >> 31) & 1;
    arm.z = (nzcv >> 30) & 1;
    arm.c = (nzcv >> 29) & 1;
    arm.v = (nzcv >> 28) & 1;
  }
  // Runs the case from its label to `done`.
  void run_case(const char* name) {
    start(name);
    // The limit of 1000 steps turns a case that never reaches `done` into a failure instead of a
    // hang. A fatal assertion in a helper leaves only the helper, so the calling test still runs
    // its own checks.
    ASSERT_TRUE(armtest::run_to(arm, done, 1000)) << name;
  }

  // The bus is declared before the core because the core is constructed from a reference to it.
  armtest::Bus bus;
  Arm7 arm{bus};
  uint32_t done = 0;
};

// Expected flags from 64-bit arithmetic, independent of the core's method.
struct Expected {
  uint32_t result;
  uint32_t flags;
};

uint32_t nz(uint32_t r) { return (r >> 31 ? kN : 0) | (r == 0 ? kZ : 0); }

// Carry is bit 32 of the unsigned sum, and overflow means the signed sum does not fit in 32 bits.
// For 0x7FFFFFFF + 1 the result is 0x80000000 with N and V set and C clear.
Expected add_ref(uint32_t a, uint32_t b, uint32_t carry) {
  const uint64_t u = uint64_t{a} + b + carry;
  const int64_t s = int64_t{static_cast<int32_t>(a)} + static_cast<int32_t>(b) + carry;
  const uint32_t r = static_cast<uint32_t>(u);
  return {r, nz(r) | ((u >> 32) ? kC : 0) | (s != static_cast<int32_t>(r) ? kV : 0)};
}

// C means that no borrow occurred. The borrow is added to b in 64 bits, so b = 0xFFFFFFFF with a
// borrow of 1 becomes 2^32 instead of wrapping to 0. For 0 - 0xFFFFFFFF the result is 1 with C and
// V clear.
Expected sub_ref(uint32_t a, uint32_t b, uint32_t borrow) {
  const int64_t s = int64_t{static_cast<int32_t>(a)} - static_cast<int32_t>(b) - borrow;
  const uint32_t r = a - b - borrow;
  return {r, nz(r) | (uint64_t{a} >= uint64_t{b} + borrow ? kC : 0) | (s != static_cast<int32_t>(r) ? kV : 0)};
}

TEST_F(Arm7Cases, DataProcessingResultsAndFlags) {
  // The pairs reach the flag edges: 0x80000000 + 0x80000000, for example, gives 0 with Z, C and V
  // all set.
  const uint32_t values[][2] = {
      {0, 0},          {1, 1}, {0x7FFFFFFF, 1},          {0x80000000, 0x80000000}, {0xFFFFFFFF, 1},
      {0x80000000, 1}, {5, 7}, {0x12345678, 0x87654321}, {0, 0xFFFFFFFF},          {0x7FFFFFFF, 0x7FFFFFFF}};
  struct Op {
    const char* name;
    std::function<Expected(uint32_t, uint32_t, uint32_t c, uint32_t v)> ref;
    // False for the compare and test instructions, which must set flags but leave r0 alone.
    bool writes = true;
  };
  // Here c and v are flag bits already in position, not 0 or 1, so they can be ORed in: a logical
  // operation on an unshifted register keeps both.
  const auto logical = [](uint32_t r, uint32_t c, uint32_t v) { return Expected{r, nz(r) | c | v}; };
  // The carry forms turn the flag bit into 0 or 1, and the subtracting ones borrow when C is
  // clear. The reverse subtracts use the same reference with a and b swapped.
  const Op ops[] = {
      {"case_adds", [](uint32_t a, uint32_t b, uint32_t, uint32_t) { return add_ref(a, b, 0); }},
      {"case_adcs", [](uint32_t a, uint32_t b, uint32_t c, uint32_t) { return add_ref(a, b, c ? 1 : 0); }},
      {"case_subs", [](uint32_t a, uint32_t b, uint32_t, uint32_t) { return sub_ref(a, b, 0); }},
      {"case_sbcs", [](uint32_t a, uint32_t b, uint32_t c, uint32_t) { return sub_ref(a, b, c ? 0 : 1); }},
      {"case_rsbs", [](uint32_t a, uint32_t b, uint32_t, uint32_t) { return sub_ref(b, a, 0); }},
      {"case_rscs", [](uint32_t a, uint32_t b, uint32_t c, uint32_t) { return sub_ref(b, a, c ? 0 : 1); }},
      {"case_ands", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a & b, c, v); }},
      {"case_eors", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a ^ b, c, v); }},
      {"case_orrs", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a | b, c, v); }},
      {"case_bics", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a & ~b, c, v); }},
      {"case_cmp", [](uint32_t a, uint32_t b, uint32_t, uint32_t) { return sub_ref(a, b, 0); }, false},
      {"case_cmn", [](uint32_t a, uint32_t b, uint32_t, uint32_t) { return add_ref(a, b, 0); }, false},
      {"case_tst", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a & b, c, v); }, false},
      {"case_teq", [&](uint32_t a, uint32_t b, uint32_t c, uint32_t v) { return logical(a ^ b, c, v); }, false},
  };
  for (const Op& op : ops) {
    for (const auto& [a, b] : values) {
      for (uint32_t in : {0u, kC | kV}) {
        // N and Z start set, so an instruction that fails to clear them is caught, as with 1 + 1.
        set_flags(in | kN | kZ);
        arm.regs[0] = 0xDEADBEEF;
        arm.regs[1] = a;
        arm.regs[2] = b;
        run_case(op.name);
        const Expected e = op.ref(a, b, in & kC, in & kV);
        const std::string what = std::string(op.name) + " " + std::to_string(a) + ", " + std::to_string(b);
        // The marker loaded into r0 must survive the instructions that only set flags.
        EXPECT_EQ(arm.regs[0], op.writes ? e.result : 0xDEADBEEF) << what;
        EXPECT_EQ(arm.regs[3] & 0xF0000000, e.flags) << what << " carry in " << (in != 0);
      }
    }
  }
}

TEST_F(Arm7Cases, ShiftsByRegisterWithCarryOut) {
  // Reference shifts done in 64 bits: the carry is the last bit shifted out.
  const auto ref = [](int kind, uint32_t rm, uint32_t rs, uint32_t c, uint32_t& carry) -> uint32_t {
    // Only the low byte of Rs counts: 0x121 shifts by 33, while 256 shifts by 0 and returns Rm
    // with C unchanged.
    const uint32_t n = rs & 0xFF;
    carry = c;
    if (n == 0)
      return rm;
    switch (kind) {
    // Up to 32 the shifted value fits in 64 bits, with the last bit shifted out in bit 32. At
    // exactly 32 the result is 0 and the carry is bit 0 of Rm; beyond that both are 0.
    case 0: {
      if (n > 32) {
        carry = 0;
        return 0;
      }
      const uint64_t w = uint64_t{rm} << n;
      carry = (w >> 32) & 1;
      return static_cast<uint32_t>(w);
    }
    case 1: {
      if (n > 32) {
        carry = 0;
        return 0;
      }
      // The extra left shift by one keeps the last bit shifted out in bit 0. For 0x80000001 by 1,
      // w is 0x80000001, so the carry is 1 and the result 0x40000000.
      const uint64_t w = (uint64_t{rm} << 1) >> n;
      carry = w & 1;
      return static_cast<uint32_t>(w >> 1);
    }
    case 2: {
      // Amounts of 32 and more fill both result and carry with the sign bit, so capping at 33
      // changes nothing and keeps the 64-bit shift in range.
      const int64_t w = (int64_t{static_cast<int32_t>(rm)} * 2) >> (n < 33 ? n : 33);
      carry = w & 1;
      return static_cast<uint32_t>(w >> 1);
    }
    default: {
      const uint64_t both = (uint64_t{rm} << 32) | rm;
      const uint32_t r = static_cast<uint32_t>(both >> (n & 31));
      // The last bit rotated out lands in bit 31 of the result. This also covers multiples of 32,
      // where Rm comes back whole but C still becomes its bit 31.
      carry = r >> 31;
      return r;
    }
    }
  };
  // The order must match the `kind` numbers in the reference switch.
  const char* names[] = {"case_lsl_reg", "case_lsr_reg", "case_asr_reg", "case_ror_reg"};
  for (int kind = 0; kind < 4; ++kind) {
    for (uint32_t rm : {0x80000001u, 0x7FFFFFFEu, 0xFFFFFFFFu, 0x00000001u}) {
      for (uint32_t rs : {0u, 1u, 4u, 31u, 32u, 33u, 64u, 255u, 256u, 0x121u}) {
        // Both carry values are tried because the amounts 0 and 256 must preserve the incoming C.
        for (uint32_t c : {0u, 1u}) {
          set_flags(c ? kC : 0);
          arm.regs[1] = rm;
          arm.regs[2] = rs;
          run_case(names[kind]);
          uint32_t carry;
          const uint32_t r = ref(kind, rm, rs, c, carry);
          EXPECT_EQ(arm.regs[0], r) << names[kind] << " " << rm << " by " << rs;
          EXPECT_EQ((arm.regs[3] >> 29) & 1, carry) << names[kind] << " " << rm << " by " << rs;
        }
      }
    }
  }
}

TEST_F(Arm7Cases, ShiftsByImmediateIncludingTheZeroAmountForms) {
  struct Case {
    const char* name;
    uint32_t flags_in;
    uint32_t result;
    uint32_t flags;
  };
  // Bits 0, 1 and 31 are set, so the sign and both ends of the word can be followed. ROR #9 moves
  // bits 0 and 1 to 23 and 24 and bit 31 to 22, which gives 0x01C00000.
  const uint32_t rm = 0x80000003;
  // Except for LSL #0 and RRX, which depend on the incoming C, each case starts with C opposite to
  // the expected value, so a carry that is not written shows up.
  const Case cases[] = {
      {"case_lsl0", kC, rm, kN | kC},           // LSL #0 keeps C
      {"case_lsl1", 0, 0x00000006, kC},         // bit 31 shifted out
      {"case_lsr32", 0, 0, kZ | kC},            // LSR #0 means LSR #32
      {"case_lsr5", kC, 0x04000000, 0},         // carry from bit 4
      {"case_asr32", 0, 0xFFFFFFFF, kN | kC},   // ASR #0 means ASR #32
      {"case_asr7", kC, 0xFF000000, kN},        // carry from bit 6
      {"case_ror9", kC, 0x01C00000, 0},         // carry from bit 8
      {"case_rrx", kC, 0xC0000001, kN | kC},    // C into bit 31, bit 0 into C
      {"case_imm_rot", 0, 0xF000000F, kN | kC}, // rotated constant: C from bit 31
  };
  for (const Case& k : cases) {
    set_flags(k.flags_in);
    arm.regs[1] = rm;
    run_case(k.name);
    EXPECT_EQ(arm.regs[0], k.result) << k.name;
    EXPECT_EQ(arm.regs[3] & 0xF0000000, k.flags) << k.name;
  }
  // LSL by a register whose low byte is zero (0x100) copies Rm and keeps C.
  set_flags(kC);
  arm.regs[1] = 0x1234;
  arm.regs[2] = 0x100;
  run_case("case_lsl_reg");
  EXPECT_EQ(arm.regs[0], 0x1234u);
  EXPECT_EQ(arm.regs[3] & kC, kC);
}

TEST_F(Arm7Cases, ConditionCodes) {
  // Listed in the order of the 4-bit condition field, so the index is the encoding.
  const char* conds[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                         "hi", "ls", "ge", "lt", "gt", "le", "al", "nv"};
  for (int cond = 0; cond < 16; ++cond) {
    for (uint32_t f = 0; f < 16; ++f) {
      // Bits 3 to 0 of f are N, Z, C and V, the order they have in the status word once shifted by
      // 28. With f = 9, N and V are both set, so GE and GT hold and LT does not.
      const bool N = f & 8, Z = f & 4, C = f & 2, V = f & 1;
      const bool holds[] = {Z,       !Z,     C,      !C,           N,           !N,   V,    !V, C && !Z,
                            !C || Z, N == V, N != V, !Z && N == V, Z || N != V, true, false};
      set_flags(f << 28);
      run_case((std::string("case_cond_") + conds[cond]).c_str());
      EXPECT_EQ(arm.regs[0], holds[cond] ? 1u : 0u) << conds[cond] << " flags " << f;
    }
  }
}

TEST_F(Arm7Cases, ProgramCounterReadsAndSkippedInstructionCost) {
  const uint32_t at = arm_cases.symbol("case_pc_reads");
  arm.regs[1] = 3;
  arm.regs[2] = 4;
  run_case("case_pc_reads");
  EXPECT_EQ(arm.regs[0], at + 8);
  // The second instruction sits at the label + 4, reads PC as 12 beyond itself and adds 3 << 4 =
  // 48, so r4 is the label + 64.
  EXPECT_EQ(arm.regs[4], at + 4 + 12 + (3u << 4)); // register shift: PC reads + 12

  start("case_cond_nv");
  EXPECT_EQ(armtest::cost_of_step(arm), 6); // mov r0, #0
  const uint32_t skipped = arm.pc;
  // A failed condition still costs 6 cycles and moves pc on by one instruction.
  EXPECT_EQ(armtest::cost_of_step(arm), 6); // condition 15: never
  EXPECT_EQ(arm.pc, skipped + 4);
  EXPECT_EQ(arm.regs[0], 0u);
}

TEST_F(Arm7Cases, MultipliesAndTheirCycleCounts) {
  struct Case {
    const char* name;
    uint32_t rm, rs, acc_lo, acc_hi;
    int32_t cost;
  };
  // The costs fit 7 + m, plus 1 when accumulating, where m is the number of significant bytes in
  // Rs. MUL and the signed forms ignore leading ones as well as leading zeros, so 0xFFFFFFFF has m
  // = 1 for MUL but m = 4 for UMULL.
  const Case cases[] = {
      {"case_mul", 0x12345, 0xFFFFFFFF, 0, 0, 8},
      {"case_mul", 7, 0x1000000, 0, 0, 11},
      {"case_mul", 0xFFFF, 0xFF, 0, 0, 8},
      {"case_mul", 3, 0x100, 0, 0, 9},
      {"case_mla", 0x10001, 0xFFFF, 99, 0, 10},
      {"case_umull", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 11},
      {"case_smull", 0x80000000, 0xFFFFFFFE, 0, 0, 8},
      {"case_umlal", 0x89ABCDEF, 0x12345, 0xFFFFFFFF, 1, 11},
      {"case_smlal", 0xFFFFFFF0, 0x7FFF, 5, 0xFFFFFFFF, 10},
  };
  for (const Case& k : cases) {
    arm.regs[0] = k.acc_lo;
    arm.regs[1] = k.rm;
    arm.regs[2] = k.rs;
    // MLA takes its addend from r3, while the long forms accumulate into r3:r0 with the high word
    // in r3.
    arm.regs[3] = std::string(k.name) == "case_mla" ? k.acc_lo : k.acc_hi;
    start(k.name);
    EXPECT_EQ(armtest::cost_of_step(arm), k.cost) << k.name << " " << k.rs;
    const std::string n = k.name;
    const uint64_t acc = (uint64_t{k.acc_hi} << 32) | k.acc_lo;
    if (n == "case_mul") {
      EXPECT_EQ(arm.regs[0], k.rm * k.rs);
    } else if (n == "case_mla") {
      EXPECT_EQ(arm.regs[0], k.rm * k.rs + k.acc_lo);
    } else {
      // The operands are widened before multiplying, by sign or by zero according to the form.
      // SMULL of 0x80000000 and 0xFFFFFFFE is -2^31 * -2 = 2^32, so r3 is 1 and r0 is 0.
      uint64_t expected;
      if (n == "case_umull" || n == "case_umlal")
        expected = uint64_t{k.rm} * k.rs;
      else
        expected = static_cast<uint64_t>(int64_t{static_cast<int32_t>(k.rm)} * static_cast<int32_t>(k.rs));
      if (n == "case_umlal" || n == "case_smlal")
        expected += acc;
      EXPECT_EQ(arm.regs[0], static_cast<uint32_t>(expected)) << n;
      EXPECT_EQ(arm.regs[3], static_cast<uint32_t>(expected >> 32)) << n;
    }
  }
  // MULS sets N and Z and keeps C and V.
  set_flags(kC | kV);
  // The full product is 2^32, but Z follows the 32-bit result, which is 0.
  arm.regs[1] = 0x10000;
  arm.regs[2] = 0x10000;
  run_case("case_muls");
  EXPECT_EQ(arm.regs[3] & 0xF0000000, kZ | kC | kV);
}

TEST_F(Arm7Cases, SingleTransfersRotateAndWriteBack) {
  bus.set_word(0x10100, 0x44332211);
  bus.set_word(0x10104, 0x88776655);
  arm.regs[1] = 0x10102;
  run_case("case_ldr");
  EXPECT_EQ(arm.regs[0], 0x22114433u); // the word at 0x10100 rotated right by 16

  // Address bit 0 is dropped, and bit 15 of 0x4433 is clear, so sign extension fills with zeros.
  arm.regs[1] = 0x10103;
  run_case("case_ldrsh");
  EXPECT_EQ(arm.regs[0], 0x00004433u); // the halfword at 0x10102

  bus.memory[0x10110] = 0x80;
  arm.regs[1] = 0x1010F;
  run_case("case_ldrsb");
  EXPECT_EQ(arm.regs[0], 0xFFFFFF80u);

  // Base and destination are the same register, so the load has to land after the post-index
  // update.
  arm.regs[1] = 0x10100;
  run_case("case_ldr_post_self");
  EXPECT_EQ(arm.regs[1], 0x44332211u); // the loaded value stays

  arm.regs[1] = 0x10108;
  run_case("case_ldr_pre_wb");
  EXPECT_EQ(arm.regs[0], 0x88776655u);
  EXPECT_EQ(arm.regs[1], 0x10104u);

  // The index 2 must contribute 8 to reach 0x10104, whose lowest byte is 0x55.
  arm.regs[1] = 0x100FC;
  arm.regs[2] = 2;
  run_case("case_ldrb_reg");
  EXPECT_EQ(arm.regs[0], 0x55u);

  arm.regs[1] = 0x10200;
  run_case("case_str_pre_wb_self");
  EXPECT_EQ(bus.word(0x10204), 0x10204u); // the updated base is stored
  EXPECT_EQ(arm.regs[1], 0x10204u);

  // Only the access is aligned: the word goes to 0x10210, while the base drops by 8 from the
  // unaligned 0x10212 and keeps its low bits.
  arm.regs[1] = 0x10212;
  arm.regs[2] = 0xCAFEF00D;
  run_case("case_str_post");
  EXPECT_EQ(bus.word(0x10210), 0xCAFEF00Du); // low address bits ignored
  EXPECT_EQ(arm.regs[1], 0x1020Au);

  // The byte lands at 0x10223, the top of the little-endian word, and only the low 8 bits of 0x1AB
  // are stored.
  arm.regs[1] = 0x10220;
  arm.regs[2] = 0x1AB;
  run_case("case_strb");
  EXPECT_EQ(bus.word(0x10220), 0xAB000000u);

  bus.set_word(0x10230, 0x01020304);
  arm.regs[1] = 0x10230;
  arm.regs[2] = 0x99;
  run_case("case_swp");
  EXPECT_EQ(arm.regs[0], 0x01020304u);
  EXPECT_EQ(bus.word(0x10230), 0x99u);
  // The byte swap returns the old byte 0x99 zero-extended and writes only 0xFF of 0x1FF.
  arm.regs[2] = 0x1FF;
  run_case("case_swpb");
  EXPECT_EQ(arm.regs[0], 0x99u);
  EXPECT_EQ(bus.word(0x10230), 0xFFu);
}

TEST_F(Arm7Cases, TransfersInvolvingTheProgramCounter) {
  const uint32_t at = arm_cases.symbol("case_str_pc");
  arm.regs[1] = 0x10300;
  start("case_str_pc");
  EXPECT_EQ(armtest::cost_of_step(arm), 9);
  EXPECT_EQ(bus.word(0x10300), at + 8);

  bus.set_word(0x10304, done + 3);
  arm.regs[1] = 0x10304;
  start("case_ldr_pc");
  EXPECT_EQ(armtest::cost_of_step(arm), 12);
  EXPECT_EQ(arm.pc, done); // low two bits cleared

  // A block store writes PC as its own address + 12, unlike the + 8 of the single store above.
  const uint32_t stm_at = arm_cases.symbol("case_stm_pc");
  arm.regs[1] = 0x10308;
  run_case("case_stm_pc");
  EXPECT_EQ(bus.word(0x10308), stm_at + 12);
}

TEST_F(Arm7Cases, BlockTransfersWithBaseInTheList) {
  bus.set_word(0x10400, 0x11111111);
  bus.set_word(0x10404, 0x22222222);
  arm.regs[1] = 0x10400;
  run_case("case_ldmia_self");
  EXPECT_EQ(arm.regs[1], 0x11111111u); // the loaded value, not the written-back base
  EXPECT_EQ(arm.regs[2], 0x22222222u);

  arm.regs[1] = 0x10410;
  arm.regs[2] = 0x77;
  run_case("case_stmia_base_first");
  EXPECT_EQ(bus.word(0x10410), 0x10410u); // lowest listed: the original base
  EXPECT_EQ(arm.regs[1], 0x10418u);

  arm.regs[1] = 0x55;
  arm.regs[2] = 0x10420;
  run_case("case_stmia_base_second");
  EXPECT_EQ(bus.word(0x10420), 0x55u);
  EXPECT_EQ(bus.word(0x10424), 0x10428u); // listed later: the written-back base

  // The lower register goes to the lower address in either direction. STMIB leaves r1 at 0x10500,
  // so STMDA fills 0x104FC and 0x10500 from there and then writes back 0x104F8.
  arm.regs[1] = 0x10500;
  arm.regs[2] = 2;
  arm.regs[3] = 3;
  run_case("case_stmib");
  EXPECT_EQ(bus.word(0x10504), 2u);
  EXPECT_EQ(bus.word(0x10508), 3u);
  run_case("case_stmda");
  EXPECT_EQ(bus.word(0x104FC), 2u);
  EXPECT_EQ(bus.word(0x10500), 3u);
  EXPECT_EQ(arm.regs[1], 0x104F8u);
  arm.regs[1] = 0x10508;
  arm.regs[2] = arm.regs[3] = 0;
  run_case("case_ldmdb");
  EXPECT_EQ(arm.regs[2], 3u); // 0x10500, written by STMDA
  EXPECT_EQ(arm.regs[3], 2u); // 0x10504, written by STMIB

  // An empty register list costs 8 cycles and leaves the base unchanged.
  arm.regs[1] = 0x10600;
  start("case_stm_empty");
  EXPECT_EQ(armtest::cost_of_step(arm), 8);
  EXPECT_EQ(arm.regs[1], 0x10600u);
}

TEST_F(Arm7Cases, StackPushAndPopWithTheirCycleCounts) {
  arm.regs[13] = 0x1000;
  for (uint32_t r = 0; r < 4; ++r)
    arm.regs[r] = 0x10 + r;
  // Five registers move 20 bytes. The saved r14 holds `done`, so loading that slot into pc returns
  // straight to the end label.
  arm.regs[14] = done;
  start("case_stmfd");
  EXPECT_EQ(armtest::cost_of_step(arm), 18);
  EXPECT_EQ(arm.regs[13], 0x1000u - 20);
  EXPECT_EQ(bus.word(0x1000 - 20), 0x10u);
  EXPECT_EQ(bus.word(0x1000 - 4), done);
  for (uint32_t r = 0; r < 4; ++r)
    arm.regs[r] = 0;
  start("case_ldmfd_pc");
  EXPECT_EQ(armtest::cost_of_step(arm), 19);
  EXPECT_EQ(arm.regs[13], 0x1000u);
  EXPECT_EQ(arm.regs[3], 0x13u);
  EXPECT_EQ(arm.pc, done);
}

TEST_F(Arm7Cases, UndefinedEncodingsAndSoftwareInterrupt) {
  for (const char* name : {"case_bx", "case_ldrh", "case_coprocessor"}) {
    arm.reset();
    arm.running = 1;
    start(name);
    const uint32_t at = arm.pc;
    EXPECT_EQ(armtest::cost_of_step(arm), 6) << name;
    EXPECT_EQ(arm.pc, 0x04u) << name;
    EXPECT_EQ(arm.mode, orvel::aica::kModeUndefined) << name;
    EXPECT_EQ(arm.regs[14], at + 4) << name;
    EXPECT_EQ(arm.spsr, 0x53u) << name; // the Supervisor CPSR of reset
    EXPECT_EQ(arm.irq_enabled, 0) << name;
  }
  EXPECT_EQ(arm.undefined_instructions, 3u); // counters survive reset
  arm.reset();
  arm.running = 1;
  arm.switch_mode(orvel::aica::kModeSystem, false);
  arm.load_cpsr(0x1F); // System with IRQ and FIQ enabled
  start("case_swi");
  const uint32_t at = arm.pc;
  EXPECT_EQ(armtest::cost_of_step(arm), 9);
  EXPECT_EQ(arm.pc, 0x08u);
  EXPECT_EQ(arm.mode, orvel::aica::kModeSupervisor);
  EXPECT_EQ(arm.regs[14], at + 4);
  EXPECT_EQ(arm.spsr, 0x1Fu);
  EXPECT_EQ(arm.irq_enabled, 0);
  EXPECT_EQ(arm.fiq_enabled, 1); // F unchanged
  EXPECT_EQ(arm.software_interrupts, 1u);

  const uint32_t bl_at = arm_cases.symbol("case_branches");
  run_case("case_branches");
  // r0 ends up holding the link address, which is the instruction after the branch at the label.
  EXPECT_EQ(arm.regs[0], bl_at + 4);
}

TEST_F(Arm7Cases, StatusTransfersAndModeChanges) {
  // Supervisor to System: r13 and r14 come from the User/System bank.
  arm.user_bank.r13 = 0x1111;
  arm.user_bank.r14 = 0x2222;
  // This is the live Supervisor r13; the mode change has to save it to that mode's bank before
  // loading the System one. r8 is shared by the two modes and must not move.
  arm.regs[13] = 0xAAAA;
  arm.regs[8] = 0x8888;
  run_case("case_msr_system");
  EXPECT_EQ(arm.mode, orvel::aica::kModeSystem);
  EXPECT_EQ(arm.regs[13], 0x1111u);
  EXPECT_EQ(arm.regs[14], 0x2222u);
  EXPECT_EQ(arm.regs[8], 0x8888u);
  EXPECT_EQ(arm.supervisor_bank.r13, 0xAAAAu);

  // In User mode only the flag field can change.
  arm.switch_mode(orvel::aica::kModeUser, false);
  arm.regs[13] = 0x3333;
  run_case("case_msr_system");
  EXPECT_EQ(arm.mode, orvel::aica::kModeUser);
  EXPECT_EQ(arm.regs[13], 0x3333u);
  // Only the top four bits may arrive. The low byte of the result must equal the current control
  // byte, not the 0xFF offered here.
  arm.regs[1] = 0xF00000FF;
  run_case("case_msr_flags");
  EXPECT_EQ(arm.regs[0], 0xF0000000u | (arm.store_cpsr() & 0xFF));
  EXPECT_EQ(arm.regs[0] & 0x1F, orvel::aica::kModeUser);

  // SPSR transfers in a mode that has one.
  arm.reset();
  arm.running = 1;
  arm.regs[1] = 0x800000D1;
  run_case("case_msr_spsr");
  EXPECT_EQ(arm.regs[0], 0x800000D1u);

  // An invalid mode stops the core; releasing the reset line starts it afresh.
  start("case_msr_bad_mode");
  // The return value is ignored because `done` is not reached: run_to gives up as soon as the core
  // clears `running`.
  armtest::run_to(arm, done, 10);
  EXPECT_EQ(arm.running, 0);
  EXPECT_EQ(arm.mode, 0x15u); // bit 4 is forced to 1
  arm.set_running(true);
  EXPECT_EQ(arm.mode, orvel::aica::kModeSupervisor);
  EXPECT_EQ(arm.pc, 0u);
  EXPECT_EQ(arm.running, 1);
}

TEST_F(Arm7Cases, FiqLatchedWhileMaskedIsTakenWhenEnabledAndReturns) {
  arm.load_cpsr(0xD3); // Supervisor, I and F set
  arm.regs[8] = 0x5858;
  arm.set_fiq(true, 5);
  arm.set_fiq(false, 0); // deasserting keeps the latch
  EXPECT_EQ(arm.fiq_pending, 0u);
  EXPECT_EQ(arm.fiq_latched, 1);
  set_flags(kZ | kC);
  // FIQ entry happens in the run loop, which run_case goes through; stepping instructions directly
  // would not take it.
  run_case("case_enable_fiq");
  EXPECT_EQ(arm.fiqs, 1u);
  EXPECT_EQ(arm.fiqs_by_level[5], 1u);
  EXPECT_EQ(arm.fiq_r8_r12[0], 1u); // the handler's r8 counter, banked
  // Index 2 of the bank is r10. The bench answers the read at 0x2D00 with the core's latched
  // level.
  EXPECT_EQ(arm.fiq_r8_r12[2], 5u); // the level it read at 0x2D00
  EXPECT_EQ(arm.regs[8], 0x5858u);
  EXPECT_EQ(arm.regs[0], 2u); // resumed at the instruction after the MSR
  EXPECT_EQ(arm.mode, orvel::aica::kModeSupervisor);
  EXPECT_EQ(arm.fiq_enabled, 1);
  EXPECT_EQ(arm.store_cpsr() & 0xF0000000, kZ | kC); // flags as the MSR left them
  // The handler's write of 1 to 0x2D04 acknowledges the FIQ, and since the line was already
  // deasserted it does not latch again.
  EXPECT_EQ(arm.fiq_latched, 0);
  ASSERT_EQ(bus.writes.size(), 1u);
  EXPECT_EQ(bus.writes[0], (armtest::Access{0x2D04, 1, 4}));
}

TEST_F(Arm7Cases, ExceptionReturnWithMovsRestoresTheSavedStatus) {
  arm.switch_mode(orvel::aica::kModeIrq, false);
  arm.spsr = 0x6000001F; // System with Z and C
  // The return must clear the low two bits, or pc would never equal `done` and the case would run
  // into its limit.
  arm.regs[14] = done + 2;
  run_case("case_movs_pc_lr");
  EXPECT_EQ(arm.mode, orvel::aica::kModeSystem);
  EXPECT_EQ(arm.z, 1);
  EXPECT_EQ(arm.c, 1);
  EXPECT_EQ(arm.irq_enabled, 1);
}

TEST_F(Arm7Cases, UserBankTransfersFromFiqMode) {
  for (uint32_t r = 8; r < 15; ++r)
    arm.regs[r] = 0x100 + r; // Supervisor (shared r8-r12, own r13-r14)
  arm.user_bank.r13 = 0x1D;
  arm.user_bank.r14 = 0x1E;
  // The switch puts r8 to r12 aside as the shared set, so the values written next belong to FIQ
  // alone.
  arm.switch_mode(orvel::aica::kModeFiq, false);
  for (uint32_t r = 8; r < 15; ++r)
    arm.regs[r] = 0xF00 + r;
  arm.regs[0] = 0x700;
  // The store must take the User view from inside FIQ mode: the shared r8 to r12, then User r13
  // and r14 at 0x700 + 20 and 0x700 + 24.
  run_case("case_stm_user");
  for (uint32_t r = 8; r < 13; ++r)
    EXPECT_EQ(bus.word(0x700 + 4 * (r - 8)), 0x100 + r);
  EXPECT_EQ(bus.word(0x714), 0x1Du);
  EXPECT_EQ(bus.word(0x718), 0x1Eu);
  for (uint32_t r = 8; r < 15; ++r)
    bus.set_word(0x700 + 4 * (r - 8), 0x200 + r);
  run_case("case_ldm_user");
  EXPECT_EQ(arm.regs[8], 0xF08u); // FIQ's own registers untouched
  // System mode uses the User registers, so switching to it makes the words loaded by the LDM
  // visible.
  arm.switch_mode(orvel::aica::kModeSystem, false);
  EXPECT_EQ(arm.regs[8], 0x208u);
  EXPECT_EQ(arm.regs[12], 0x20Cu);
  EXPECT_EQ(arm.regs[13], 0x20Du);
  EXPECT_EQ(arm.regs[14], 0x20Eu);
}

// The compiled workload against the host build of the same C.
class Arm7Workload : public ::testing::Test {
protected:
  // Runs one workload function on the core and returns its result. The image is loaded afresh for
  // each call, and the block is filled afterwards so that loading cannot overwrite it: function
  // address at +0, arguments at +4 and +8, result at +20.
  uint32_t call(const char* function, uint32_t a, uint32_t b) {
    const testkit::Blob& w = testkit::blobs::arm_workload;
    bus.arm = &arm;
    w.load_into(bus.memory.data(), bus.memory.size());
    const uint32_t block = w.symbol("call_block");
    bus.set_word(block, w.symbol(function));
    bus.set_word(block + 4, a);
    bus.set_word(block + 8, b);
    arm.reset();
    // Execution starts at address 0 in the image, and the code there is what reads the block and
    // makes the call.
    arm.set_running(true);
    EXPECT_TRUE(armtest::run_to(arm, w.symbol("halt"), 20000000)) << function;
    return bus.word(block + 20);
  }
  armtest::Bus bus;
  Arm7 arm{bus};
};

TEST_F(Arm7Workload, MatchesTheHostBuild) {
  const struct {
    const char* name;
    uint32_t (*host)(uint32_t, uint32_t);
  } functions[] = {{"mix32", host::mix32}, {"mix64", host::mix64}, {"mix_memory", host::mix_memory}};
  // With a count of 200, mix_memory recurses 200 & 31 = 8 levels and, the count being even, calls
  // mix32 through its pointer table; mix64 is covered by its own entry.
  for (const auto& f : functions)
    for (uint32_t seed : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu})
      EXPECT_EQ(call(f.name, seed, 200), f.host(seed, 200)) << f.name << " seed " << seed;
  EXPECT_GT(arm.undefined_instructions, 0u); // returns went through the BX handler
}

} // namespace
