// The ARM7 instruction interpreter: one table dispatch on a 12-bit index made
// of instruction bits 27-20 and 7-4, each entry an executor specialised for its
// operation, S bit, addressing mode and shift kind.
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "hardware/aica/arm7.h"

namespace orvel::aica {

namespace {

// The executor families. classify picks one for each table index and handler_for maps it to a
// function template, so a new kind needs a branch in both, and in canonical unless every index bit
// matters to it.
enum class Kind {
  DataImmShift,
  DataRegShift,
  DataImm,
  Multiply,
  MultiplyLong,
  Swap,
  MrsCpsr,
  MrsSpsr,
  MsrCpsrReg,
  MsrSpsrReg,
  MsrCpsrImm,
  MsrSpsrImm,
  SignedLoad,
  TransferImm,
  TransferReg,
  Block,
  Branch,
  Swi,
  Undefined,
};

// The order of tests matters below 0x20, where data processing shares its space with multiplies,
// swaps, signed loads and status moves; those patterns are taken out first and the rest is data
// processing. For example index 0x3A0 has hi 0x3A and op 13, so it falls through to DataImm, a MOV
// of an immediate.
constexpr Kind classify(uint32_t index) {
  const uint32_t hi = index >> 4;  // instruction bits 27-20
  const uint32_t lo = index & 0xF; // instruction bits 7-4
  const uint32_t op = (hi >> 1) & 0xF;
  const bool s = hi & 1;
  // TST, TEQ, CMP and CMN without the S bit would have no effect, so the instruction set puts the
  // status register moves in these encodings.
  const bool test_without_s = op >= 8 && op <= 11 && !s;
  if (hi < 0x20) {
    // Bits 7 and 4 both set cannot be a register-specified shift, which needs bit 7 clear, so no
    // data operation is lost by claiming 9, B, D and F here.
    if (lo == 0x9) {
      if (hi <= 0x03)
        return Kind::Multiply;
      if (hi >= 0x08 && hi <= 0x0F)
        return Kind::MultiplyLong;
      if (hi == 0x10 || hi == 0x14)
        return Kind::Swap;
      return Kind::Undefined;
    }
    if (lo == 0xB)
      return Kind::Undefined; // unsigned halfword loads and halfword stores
    // 0xD loads a signed byte and 0xF a signed halfword. Bit 20 is the load bit here, and version
    // 4 has no signed stores.
    if (lo == 0xD || lo == 0xF)
      return s ? Kind::SignedLoad : Kind::Undefined;
    if (test_without_s) {
      if (lo == 0 && hi == 0x10)
        return Kind::MrsCpsr;
      if (lo == 0 && hi == 0x14)
        return Kind::MrsSpsr;
      if (lo == 0 && hi == 0x12)
        return Kind::MsrCpsrReg;
      if (lo == 0 && hi == 0x16)
        return Kind::MsrSpsrReg;
      return Kind::Undefined; // BX among them
    }
    // Bit 4 of the instruction tells a shift amount held in a register from an immediate one.
    return (lo & 1) ? Kind::DataRegShift : Kind::DataImmShift;
  }
  if (hi < 0x40) {
    if (test_without_s) {
      if (hi == 0x32)
        return Kind::MsrCpsrImm;
      if (hi == 0x36)
        return Kind::MsrSpsrImm;
      return Kind::Undefined;
    }
    return Kind::DataImm;
  }
  if (hi < 0x60)
    return Kind::TransferImm;
  // A register offset takes only immediate shift amounts, so bit 4 set is left to the undefined
  // exception.
  if (hi < 0x80)
    return (lo & 1) ? Kind::Undefined : Kind::TransferReg;
  if (hi < 0xA0)
    return Kind::Block;
  if (hi < 0xC0)
    return Kind::Branch;
  if (hi < 0xF0)
    return Kind::Undefined; // coprocessor transfers and operations
  return Kind::Swi;
}

// The index with the bits its executor ignores cleared, so that one executor
// is built per distinct behaviour.
constexpr uint32_t canonical(uint32_t index) {
  // The reduced index must still classify to the same kind, because the executors call classify on
  // it again. For example 0x1A8, a MOV whose immediate shift amount is odd, becomes 0x1A0 and
  // stays DataImmShift.
  switch (classify(index)) {
  case Kind::DataImmShift:
  case Kind::TransferReg:
    return index & 0xFF6; // shift kind in bits 2-1; bit 3 belongs to the amount
  case Kind::DataRegShift:
    // Bit 0 has to survive here, or the index would turn into an immediate shift.
    return index & 0xFF7;
  case Kind::DataImm:
  case Kind::TransferImm:
  case Kind::Block:
  case Kind::MsrCpsrImm:
  case Kind::MsrSpsrImm:
    return index & 0xFF0;
  case Kind::Branch:
    // Of the bits that survive, only bit 8, the link bit, tells the two branch executors apart.
    return index & 0xF00;
  case Kind::Swi:
    return 0xF00;
  case Kind::Undefined:
    // 0xC00 is a coprocessor encoding that classifies as Undefined, so it can stand for the whole
    // group.
    return 0xC00;
  default:
    return index;
  }
}

// Shifting a 32-bit value by 32 is undefined in C++, so a rotation by a multiple of 32 returns x
// before the left shift is reached. ror32(0xFF, 8) is 0xFF000000.
constexpr uint32_t ror32(uint32_t x, uint32_t r) { return (r & 31) ? (x >> (r & 31)) | (x << (32 - (r & 31))) : x; }

// Rm shifted by an immediate amount: LSR #0 and ASR #0 mean 32, ROR #0 is RRX.
inline uint32_t shift_imm(uint32_t kind, uint32_t rm, uint32_t amount, uint32_t carry_in, uint32_t& carry) {
  // The carry is the last bit shifted out. LSR by 4 of 0x18 gives 1 with a carry of 1, from bit 3.
  // The amount must be 0 to 31, as the five-bit field gives it.
  switch (kind) {
  case 0: // LSL
    if (amount == 0) {
      carry = carry_in;
      return rm;
    }
    carry = (rm >> (32 - amount)) & 1;
    return rm << amount;
  case 1: // LSR
    if (amount == 0) {
      carry = rm >> 31;
      return 0;
    }
    carry = (rm >> (amount - 1)) & 1;
    return rm >> amount;
  case 2: // ASR
    if (amount == 0) {
      carry = rm >> 31;
      return static_cast<uint32_t>(static_cast<int32_t>(rm) >> 31);
    }
    carry = (rm >> (amount - 1)) & 1;
    return static_cast<uint32_t>(static_cast<int32_t>(rm) >> amount);
  default: // ROR
    if (amount == 0) {
      carry = rm & 1;
      // The old carry enters at bit 31 while bit 0 leaves into the new one, a 33-bit rotation by
      // one place.
      return (carry_in << 31) | (rm >> 1);
    }
    carry = (rm >> (amount - 1)) & 1;
    return ror32(rm, amount);
  }
}

// Rm shifted by the low byte of Rs.
inline uint32_t shift_reg(uint32_t kind, uint32_t rm, uint32_t amount, uint32_t carry_in, uint32_t& carry) {
  // Zero here means no shift at all for every kind, unlike the immediate form, so it is settled
  // before the switch. It also keeps the amount - 1 below from wrapping.
  if (amount == 0) {
    carry = carry_in;
    return rm;
  }
  switch (kind) {
  case 0: // LSL
    if (amount < 32) {
      carry = (rm >> (32 - amount)) & 1;
      return rm << amount;
    }
    // At exactly 32 the last bit out is bit 0; beyond that only zeros leave. C++ does not define
    // shifts of 32 or more, hence the separate path.
    carry = amount == 32 ? (rm & 1) : 0;
    return 0;
  case 1: // LSR
    if (amount < 32) {
      carry = (rm >> (amount - 1)) & 1;
      return rm >> amount;
    }
    carry = amount == 32 ? (rm >> 31) : 0;
    return 0;
  case 2: // ASR
    if (amount < 32) {
      carry = (rm >> (amount - 1)) & 1;
      return static_cast<uint32_t>(static_cast<int32_t>(rm) >> amount);
    }
    // From 32 up, result and carry are all copies of the sign bit.
    carry = rm >> 31;
    return static_cast<uint32_t>(static_cast<int32_t>(rm) >> 31);
  default: // ROR
    // A rotation by 32, 64 and so on restores the value but still sets the carry from bit 31.
    // Without this branch the bit number below would wrap below zero.
    if ((amount & 31) == 0) {
      carry = rm >> 31;
      return rm;
    }
    carry = (rm >> ((amount & 31) - 1)) & 1;
    return ror32(rm, amount);
  }
}

// The multiplier class: the number of early-termination steps of the multiply.
inline int32_t multiplier_cycles(uint32_t tested) {
  // The steps follow the number of significant bytes: 0x12 takes one, 0x1234 takes two. Zero takes
  // one as well.
  if (tested < 0x100)
    return 1;
  if (tested < 0x10000)
    return 2;
  if (tested < 0x1000000)
    return 3;
  return 4;
}

// The flags are kept as exactly 0 or 1, because step packs them into an index by shifting and
// exec_data adds c into sums.
inline void set_nz(Arm7& a, uint32_t r) {
  a.n = r >> 31;
  a.z = r == 0;
}

// The User-mode view of register r, for block transfers with the S bit.
inline uint32_t& user_register(Arm7& a, uint32_t r) {
  // FIQ mode has its own r8-r12, so the User values lie in the swap array meanwhile: r9 is
  // fiq_r8_r12[1]. r13 and r14 are banked in every mode but User and System, and the remaining
  // registers are shared.
  if (r >= 8 && r <= 12 && a.mode == kModeFiq)
    return a.fiq_r8_r12[r - 8];
  if (r >= 13 && r <= 14 && a.mode != kModeUser && a.mode != kModeSystem)
    return r == 13 ? a.user_bank.r13 : a.user_bank.r14;
  return a.regs[r];
}

// Restores the CPSR from the SPSR (exception return).
inline void return_from_exception(Arm7& a) { a.switch_mode(a.spsr & 0x1F, false); }

// Runs in three stages: the second operand b with the shifter's carry, the operation with its
// carry and overflow, then the flags and destination. All sources are read before anything is
// written, so rd may equal any operand. The 6 base cycles come from step, and this adds only the
// extras.
template <uint32_t I> void exec_data(Arm7& a, uint32_t ins) {
  constexpr Kind kind = classify(I);
  constexpr uint32_t hi = I >> 4;
  constexpr uint32_t op = (hi >> 1) & 0xF;
  constexpr bool s = hi & 1;
  // Logical operations take their carry from the shifter and leave V as it was; arithmetic ones
  // replace both.
  constexpr bool logical = op == 0 || op == 1 || op == 8 || op == 9 || op == 12 || op == 13 || op == 14 || op == 15;
  constexpr bool test = op >= 8 && op <= 11;
  constexpr bool uses_rn = op != 13 && op != 15;
  constexpr uint32_t shift_kind = (I >> 1) & 3;

  uint32_t b;
  uint32_t carry = a.c;
  uint32_t rn_value = 0;
  const uint32_t rn = (ins >> 16) & 15;
  if constexpr (kind == Kind::DataImm) {
    // The four-bit rotation field counts in twos, and shifting by 7 instead of 8 doubles it at
    // once. For operand bits 0x4FF the rotation is 8, giving 0xFF000000 and a carry of 1.
    const uint32_t rot = (ins >> 7) & 0x1E;
    b = ror32(ins & 0xFF, rot);
    // An unrotated immediate must leave the carry alone.
    if (rot)
      carry = b >> 31;
    if constexpr (uses_rn)
      rn_value = a.regs[rn];
  } else if constexpr (kind == Kind::DataRegShift) {
    // With a register-specified shift, r15 reads one word further on.
    const uint32_t rm = ins & 15;
    const uint32_t rm_value = rm == 15 ? a.regs[15] + 4 : a.regs[rm];
    const uint32_t amount = a.regs[(ins >> 8) & 15] & 0xFF;
    b = shift_reg(shift_kind, rm_value, amount, a.c, carry);
    if constexpr (uses_rn)
      rn_value = rn == 15 ? a.regs[15] + 4 : a.regs[rn];
    a.cycles += 1;
  } else {
    b = shift_imm(shift_kind, a.regs[ins & 15], (ins >> 7) & 31, a.c, carry);
    if constexpr (uses_rn)
      rn_value = a.regs[rn];
  }

  const uint32_t x = rn_value;
  uint32_t r;
  uint32_t cout = carry;
  uint32_t vout = a.v;
  if constexpr (op == 0 || op == 8) {
    r = x & b;
  } else if constexpr (op == 1 || op == 9) {
    r = x ^ b;
  } else if constexpr (op == 2 || op == 10) { // SUB, CMP
    r = x - b;
    // The ARM carry after a subtraction means no borrow: 5 - 3 sets it, 3 - 5 clears it.
    cout = x >= b;
    // Overflow needs operands of different sign and a result whose sign differs from x. 0x80000000
    // - 1 = 0x7FFFFFFF sets it.
    vout = ((x ^ b) & (x ^ r)) >> 31;
  } else if constexpr (op == 3) { // RSB
    r = b - x;
    cout = b >= x;
    vout = ((b ^ x) & (b ^ r)) >> 31;
  } else if constexpr (op == 4 || op == 11) { // ADD, CMN
    r = x + b;
    // An unsigned sum below one of its terms has wrapped.
    cout = r < x;
    vout = ((x ^ r) & (b ^ r)) >> 31;
  } else if constexpr (op == 5) { // ADC
    // The carry-in makes the r < x test of ADD insufficient: 0 + 0xFFFFFFFF + 1 gives r = 0 with a
    // carry, yet r is not below x. The 64-bit sum keeps it.
    const uint64_t wide = uint64_t{x} + b + a.c;
    r = static_cast<uint32_t>(wide);
    cout = static_cast<uint32_t>(wide >> 32);
    vout = ((x ^ r) & (b ^ r)) >> 31;
  } else if constexpr (op == 6) { // SBC
    const uint32_t borrow = a.c ^ 1;
    r = x - b - borrow;
    // The comparison is widened because b + borrow can reach 2^32, which in 32 bits would wrap to
    // 0 and report no borrow.
    cout = uint64_t{x} >= uint64_t{b} + borrow;
    vout = ((x ^ b) & (x ^ r)) >> 31;
  } else if constexpr (op == 7) { // RSC
    const uint32_t borrow = a.c ^ 1;
    r = b - x - borrow;
    cout = uint64_t{b} >= uint64_t{x} + borrow;
    vout = ((b ^ x) & (b ^ r)) >> 31;
  } else if constexpr (op == 12) {
    r = x | b;
  } else if constexpr (op == 13) {
    r = b;
  } else if constexpr (op == 14) {
    r = x & ~b;
  } else {
    r = ~b;
  }

  const uint32_t rd = (ins >> 12) & 15;
  if constexpr (test) {
    set_nz(a, r);
    a.c = static_cast<uint8_t>(cout);
    if constexpr (!logical)
      a.v = static_cast<uint8_t>(vout);
    return;
  } else {
    // Writing r15 is a jump, made through pc, from which step fetches next.
    if (rd == 15) {
      // The S form is an exception return: the flags come from the SPSR and not from r. r was
      // computed before the switch, so its operands came from the exception mode's own registers.
      if constexpr (s) {
        a.regs[15] = r;
        return_from_exception(a);
        a.cycles += 1;
      }
      a.pc = r & ~3u;
      return;
    }
    a.regs[rd] = r;
    if constexpr (s) {
      set_nz(a, r);
      a.c = static_cast<uint8_t>(cout);
      if constexpr (!logical)
        a.v = static_cast<uint8_t>(vout);
    }
  }
}

template <uint32_t I> void exec_multiply(Arm7& a, uint32_t ins) {
  // The multiply encodings hold the destination in bits 19-16 and the accumulator in bits 15-12,
  // the reverse of data processing. The low 32 bits are the same for signed and unsigned operands,
  // and C and V stay untouched.
  constexpr bool accumulate = (I >> 5) & 1;
  constexpr bool s = (I >> 4) & 1;
  const uint32_t rs = a.regs[(ins >> 8) & 15];
  uint32_t r = a.regs[ins & 15] * rs;
  if constexpr (accumulate)
    r += a.regs[(ins >> 12) & 15];
  a.regs[(ins >> 16) & 15] = r;
  if constexpr (s)
    set_nz(a, r);
  // Folding the sign away lets small negative multipliers finish early too: -2 becomes 1 and takes
  // one step.
  const uint32_t tested = rs ^ static_cast<uint32_t>(static_cast<int32_t>(rs) >> 31);
  a.cycles += 1 + (accumulate ? 1 : 0) + multiplier_cycles(tested);
}

template <uint32_t I> void exec_multiply_long(Arm7& a, uint32_t ins) {
  // Both halves of the accumulator are read before either is written. If the two destinations name
  // the same register, the high half, written last, remains.
  constexpr bool is_signed = (I >> 6) & 1;
  constexpr bool accumulate = (I >> 5) & 1;
  constexpr bool s = (I >> 4) & 1;
  const uint32_t rs = a.regs[(ins >> 8) & 15];
  const uint32_t rm = a.regs[ins & 15];
  const uint32_t hi = (ins >> 16) & 15;
  const uint32_t lo = (ins >> 12) & 15;
  uint64_t r;
  uint32_t tested;
  if constexpr (is_signed) {
    r = static_cast<uint64_t>(int64_t{static_cast<int32_t>(rm)} * int64_t{static_cast<int32_t>(rs)});
    tested = rs ^ static_cast<uint32_t>(static_cast<int32_t>(rs) >> 31);
  } else {
    r = uint64_t{rm} * rs;
    // An unsigned multiplier is tested as it is, so 0xFFFFFFFF takes four steps here but one as a
    // signed -1.
    tested = rs;
  }
  if constexpr (accumulate)
    r += (uint64_t{a.regs[hi]} << 32) | a.regs[lo];
  a.regs[lo] = static_cast<uint32_t>(r);
  a.regs[hi] = static_cast<uint32_t>(r >> 32);
  if constexpr (s) {
    a.n = static_cast<uint8_t>(r >> 63);
    // Z covers all 64 bits, so a zero high half alone does not set it.
    a.z = r == 0;
  }
  a.cycles += 1 + (accumulate ? 1 : 0) + multiplier_cycles(tested);
}

template <uint32_t I> void exec_swap(Arm7& a, uint32_t ins) {
  constexpr bool byte = (I >> 6) & 1;
  // Address and value are taken before the load result is written back, so rd may be the same
  // register as either source.
  const uint32_t address = a.regs[(ins >> 16) & 15];
  const uint32_t value = a.regs[ins & 15];
  uint32_t old;
  if constexpr (byte) {
    old = a.read8(address);
    a.write8(address, value & 0xFF);
  } else {
    old = a.read32(address);
    a.write32(address, value);
  }
  a.regs[(ins >> 12) & 15] = old;
}

// Each of bits 19-16 opens one byte of the status register to an MSR. Bits 19 and 16 together give
// 0xFF0000FF, the flags and the control byte.
inline uint32_t field_mask(uint32_t ins) {
  uint32_t mask = 0;
  if (ins & (1u << 16))
    mask |= 0x000000FF;
  if (ins & (1u << 17))
    mask |= 0x0000FF00;
  if (ins & (1u << 18))
    mask |= 0x00FF0000;
  if (ins & (1u << 19))
    mask |= 0xFF000000;
  return mask;
}

template <uint32_t I> void exec_status(Arm7& a, uint32_t ins) {
  constexpr Kind kind = classify(I);
  if constexpr (kind == Kind::MrsCpsr) {
    a.regs[(ins >> 12) & 15] = a.store_cpsr();
  } else if constexpr (kind == Kind::MrsSpsr) {
    a.regs[(ins >> 12) & 15] = a.spsr;
  } else {
    uint32_t operand;
    if constexpr (kind == Kind::MsrCpsrImm || kind == Kind::MsrSpsrImm)
      operand = ror32(ins & 0xFF, (ins >> 7) & 0x1E);
    else
      operand = a.regs[ins & 15];
    uint32_t mask = field_mask(ins);
    if constexpr (kind == Kind::MsrCpsrReg || kind == Kind::MsrCpsrImm) {
      // User mode may change the flags byte but not the mode or the interrupt masks.
      if (a.mode == kModeUser)
        mask &= 0xFF000000;
      // Bit 4 is forced on because every mode number has it set; the merge takes unselected bytes
      // from the CPSR as it stands before the switch.
      const uint32_t word = ((a.store_cpsr() & ~mask) | (operand & mask)) | 0x10;
      a.switch_mode(word & 0x1F, false);
      a.load_cpsr(word);
    } else {
      // User and System have no SPSR, so the write is dropped.
      if (a.mode == kModeUser || a.mode == kModeSystem)
        return;
      a.spsr = (a.spsr & ~mask) | (operand & mask);
    }
  }
}

template <uint32_t I> void exec_transfer(Arm7& a, uint32_t ins) {
  constexpr Kind kind = classify(I);
  constexpr uint32_t hi = I >> 4;
  constexpr bool p = (hi >> 4) & 1;
  constexpr bool u = (hi >> 3) & 1;
  constexpr bool byte = (hi >> 2) & 1;
  constexpr bool w = (hi >> 1) & 1;
  constexpr bool load = hi & 1;
  // Post-indexed addressing moves the base whatever the W bit says; pre-indexed addressing does so
  // only with W.
  constexpr bool write_back = !p || w;

  uint32_t offset;
  if constexpr (kind == Kind::TransferImm) {
    offset = ins & 0xFFF;
  } else {
    uint32_t unused;
    // The offset shifter may read the carry for RRX, but transfers set no flags, so its own carry
    // is discarded.
    offset = shift_imm((I >> 1) & 3, a.regs[ins & 15], (ins >> 7) & 31, a.c, unused);
  }
  const uint32_t rn = (ins >> 16) & 15;
  const uint32_t rd = (ins >> 12) & 15;
  const uint32_t base = a.regs[rn];
  const uint32_t moved = u ? base + offset : base - offset;
  const uint32_t address = p ? moved : base;
  if constexpr (load) {
    const uint32_t value = byte ? a.read8(address) : a.read32(address);
    a.regs[rd] = value;
    // When the base is also the destination, the loaded value wins over the write-back.
    if (write_back && rd != rn)
      a.regs[rn] = moved;
    a.cycles += 4;
    if (rd == 15 && !byte) {
      a.pc = value & ~3u;
      a.cycles += 2;
    }
  } else {
    // The base moves before the value is read, so a pre-indexed store of its own base stores the
    // moved one. With r1 = 0x100, STR r1,[r1,#4]! puts 0x104 at 0x104, while the post-indexed form
    // puts 0x100 at 0x100.
    if constexpr (p && write_back)
      a.regs[rn] = moved;
    const uint32_t value = a.regs[rd];
    if constexpr (byte)
      a.write8(address, value & 0xFF);
    else
      a.write32(address, value);
    if constexpr (!p)
      a.regs[rn] = moved;
    a.cycles += 3;
  }
}

template <uint32_t I> void exec_signed_load(Arm7& a, uint32_t ins) {
  constexpr uint32_t hi = I >> 4;
  constexpr bool p = (hi >> 4) & 1;
  constexpr bool u = (hi >> 3) & 1;
  constexpr bool immediate = (hi >> 2) & 1;
  constexpr bool w = (hi >> 1) & 1;
  constexpr bool halfword = (I >> 1) & 1;
  constexpr bool write_back = !p || w;
  // The eight-bit immediate is split over bits 11-8 and 3-0: fields 1 and 2 make an offset of
  // 0x12.
  const uint32_t offset = immediate ? (((ins >> 4) & 0xF0) | (ins & 0xF)) : a.regs[ins & 15];
  const uint32_t rn = (ins >> 16) & 15;
  const uint32_t rd = (ins >> 12) & 15;
  const uint32_t base = a.regs[rn];
  const uint32_t moved = u ? base + offset : base - offset;
  const uint32_t address = p ? moved : base;
  uint32_t value;
  if constexpr (halfword)
    value = static_cast<uint32_t>(int32_t{static_cast<int16_t>(a.read16(address & ~1u))});
  else
    value = static_cast<uint32_t>(int32_t{static_cast<int8_t>(a.read8(address))});
  a.regs[rd] = value;
  if (write_back && rd != rn)
    a.regs[rn] = moved;
  a.cycles += 4;
}

template <uint32_t I> void exec_block(Arm7& a, uint32_t ins) {
  constexpr uint32_t hi = I >> 4;
  constexpr bool p = (hi >> 4) & 1;
  constexpr bool u = (hi >> 3) & 1;
  constexpr bool s = (hi >> 2) & 1;
  constexpr bool w = (hi >> 1) & 1;
  constexpr bool load = hi & 1;
  // The lowest register goes to the lowest address in either direction, so descending forms start
  // at the bottom and count up too. STMDB of three registers from 0x1000 starts at 0xFF4 and
  // writes 0xFF4 back.
  const uint32_t list = ins & 0xFFFF;
  a.cycles += 2;
  // An empty list moves nothing and leaves the base alone.
  if (list == 0)
    return;
  const uint32_t count = static_cast<uint32_t>(std::popcount(list));
  const uint32_t rn = (ins >> 16) & 15;
  const uint32_t base = a.regs[rn];
  uint32_t address;
  if constexpr (u)
    address = p ? (base & ~3u) + 4 : base & ~3u;
  else
    address = p ? (base - 4 * count) & ~3u : ((base - 4 * count) & ~3u) + 4;
  const uint32_t written_back = u ? base + 4 * count : base - 4 * count;
  a.cycles += static_cast<int32_t>(2 * count);

  if constexpr (load) {
    const bool with_pc = list & 0x8000;
    // The S bit has two meanings in a load: without r15 it fills the User registers, with r15 it
    // returns from an exception.
    const bool user_bank = s && !with_pc;
    for (uint32_t r = 0; r < 16; ++r) {
      if (!(list & (1u << r)))
        continue;
      const uint32_t value = a.read32(address);
      if (user_bank)
        user_register(a, r) = value;
      else
        a.regs[r] = value;
      address += 4;
    }
    // A base that was itself loaded keeps the loaded value.
    if (w && !(list & (1u << rn)))
      a.regs[rn] = written_back;
    // The mode changes after all the loads, so r13 and r14 land in the exception mode's registers
    // and not in those of the mode returned to.
    if (with_pc) {
      if constexpr (s)
        return_from_exception(a);
      a.pc = a.regs[15] & ~3u;
      a.cycles += 1;
    }
  } else {
    bool first = true;
    for (uint32_t r = 0; r < 16; ++r) {
      if (!(list & (1u << r)))
        continue;
      uint32_t value;
      // A stored r15 is the instruction's address plus 12, one word beyond what other reads give.
      if (r == 15)
        value = a.regs[15] + 4;
      else if (s)
        value = user_register(a, r);
      else
        value = a.regs[r];
      a.write32(address, value);
      address += 4;
      // The base moves after the first store. STMIA r1!,{r1,r2} therefore stores the old r1, but
      // {r0,r1} stores the moved one.
      if (first) {
        if constexpr (w)
          a.regs[rn] = written_back;
        first = false;
      }
    }
  }
}

template <uint32_t I> void exec_branch(Arm7& a, uint32_t ins) {
  constexpr bool link = (I >> 8) & 1;
  // Shifting left by 8 and back by 6 sign-extends the 24-bit field and multiplies it by 4. A field
  // of 0xFFFFFE gives -8, which cancels the 8 in r15: a branch to itself.
  const uint32_t offset = static_cast<uint32_t>(static_cast<int32_t>(ins << 8) >> 6);
  // step has already moved pc on, so it is the return address.
  if constexpr (link)
    a.regs[14] = a.pc;
  a.pc = a.regs[15] + offset;
  a.cycles += 3;
}

void exec_swi(Arm7& a, uint32_t) {
  a.software_interrupt();
  a.cycles += 3;
}

void exec_undefined(Arm7& a, uint32_t) { a.undefined_instruction(); }

template <uint32_t I> constexpr Arm7::Handler handler_for() {
  constexpr Kind kind = classify(I);
  if constexpr (kind == Kind::DataImmShift || kind == Kind::DataRegShift || kind == Kind::DataImm)
    return &exec_data<I>;
  else if constexpr (kind == Kind::Multiply)
    return &exec_multiply<I>;
  else if constexpr (kind == Kind::MultiplyLong)
    return &exec_multiply_long<I>;
  else if constexpr (kind == Kind::Swap)
    return &exec_swap<I>;
  else if constexpr (kind == Kind::MrsCpsr || kind == Kind::MrsSpsr || kind == Kind::MsrCpsrReg ||
                     kind == Kind::MsrSpsrReg || kind == Kind::MsrCpsrImm || kind == Kind::MsrSpsrImm)
    return &exec_status<I>;
  else if constexpr (kind == Kind::SignedLoad)
    return &exec_signed_load<I>;
  else if constexpr (kind == Kind::TransferImm || kind == Kind::TransferReg)
    return &exec_transfer<I>;
  else if constexpr (kind == Kind::Block)
    return &exec_block<I>;
  else if constexpr (kind == Kind::Branch)
    return &exec_branch<I>;
  else if constexpr (kind == Kind::Swi)
    return &exec_swi;
  else
    return &exec_undefined;
}

template <size_t... Is> constexpr std::array<Arm7::Handler, 4096> make_table(std::index_sequence<Is...>) {
  // Indexes with the same canonical form share one instantiation, while the table itself stays
  // full, so dispatch needs no range check.
  return {handler_for<canonical(Is)>()...};
}

constexpr std::array<Arm7::Handler, 4096> kTable = make_table(std::make_index_sequence<4096>{});

// Bit f of kConditions[cond] tells whether the condition holds for flags
// f = N << 3 | Z << 2 | C << 1 | V.
constexpr std::array<uint16_t, 16> make_conditions() {
  // Condition 0, for example, holds for the values of f with bit 2 set, which gives the word
  // 0xF0F0. Condition 15 keeps an empty word, so such instructions are skipped.
  std::array<uint16_t, 16> t{};
  for (uint32_t cond = 0; cond < 16; ++cond) {
    for (uint32_t f = 0; f < 16; ++f) {
      const bool n = f & 8, z = f & 4, c = f & 2, v = f & 1;
      bool ok = false;
      switch (cond) {
      case 0:
        ok = z;
        break;
      case 1:
        ok = !z;
        break;
      case 2:
        ok = c;
        break;
      case 3:
        ok = !c;
        break;
      case 4:
        ok = n;
        break;
      case 5:
        ok = !n;
        break;
      case 6:
        ok = v;
        break;
      case 7:
        ok = !v;
        break;
      case 8:
        ok = c && !z;
        break;
      case 9:
        ok = !c || z;
        break;
      case 10:
        ok = n == v;
        break;
      case 11:
        ok = n != v;
        break;
      case 12:
        ok = !z && n == v;
        break;
      case 13:
        ok = z || n != v;
        break;
      case 14:
        ok = true;
        break;
      default:
        ok = false;
        break;
      }
      if (ok)
        t[cond] = static_cast<uint16_t>(t[cond] | (1u << f));
    }
  }
  return t;
}

constexpr std::array<uint16_t, 16> kConditions = make_conditions();

} // namespace

void Arm7::step() {
  uint32_t ins;
  // The mask wraps the fetch within the 2 MB of sound memory and drops the low two address bits.
  std::memcpy(&ins, memory + (pc & 0x1FFFFC), 4);
  // pc moves on before the executor runs, so a jump can simply overwrite it. An instruction that
  // fails its condition has by then paid its 6 cycles.
  pc += 4;
  cycles += 6;
  const uint32_t cond = ins >> 28;
  // Condition 14, the common case, holds for any flags and skips the lookup.
  if (cond != 14) {
    const uint32_t flags = (uint32_t{n} << 3) | (uint32_t{z} << 2) | (uint32_t{c} << 1) | v;
    if (!((kConditions[cond] >> flags) & 1))
      return;
  }
  // Bits 27-20 land in index bits 11-4 and bits 7-4 in bits 3-0. 0xE3A01005, MOV r1,#5, gives
  // index 0x3A0.
  kTable[((ins >> 16) & 0xFF0) | ((ins >> 4) & 0xF)](*this, ins);
}

} // namespace orvel::aica
