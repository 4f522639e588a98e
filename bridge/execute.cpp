// Single SH-4 instructions. The decoder is a list of patterns, one line per
// instruction, turned into a table of 65,536 handlers on first use; every word
// that no pattern matches is an unknown instruction.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bridge/decode.h"
#include "bridge/guest_access.h"
#include "bridge/interpreter.h"
#include "diagnostics/diff.h"
#include "hardware/fsca.h"
#include "runtime/cpu.h"
#include "runtime/exceptions.h"
#include "runtime/hw.h"

namespace sh4 {

namespace {

// Counts unknown instructions met outside a shadow run. report_unknown_instruction raises it by
// one each time but prints only for the first two, so the total can be far above the number of
// printed messages.
uint64_t g_unknown = 0;

// Bits 8 to 11 of the word. The LDS and LDC forms name their source Rm in this field too, so their
// handlers also read it through rn: for 0x431A this gives 3.
constexpr uint32_t rn(uint32_t op) { return (op >> 8) & 15; }
// Bits 4 to 7 of the word. The 0x80, 0x81, 0x84 and 0x85 groups keep their base register here,
// because bits 8 to 11 belong to the opcode there; their handlers use rm even where the syntax
// says Rn.
constexpr uint32_t rm(uint32_t op) { return (op >> 4) & 15; }
// Zero-extended, as the logical immediates and the GBR and PC displacements need. Callers scale a
// displacement by the operand size themselves.
constexpr uint32_t imm8(uint32_t op) { return op & 0xFF; }
// Sign-extends the low byte and hands it back as an unsigned word, so that later sums wrap modulo
// 2^32 instead of overflowing a signed type. 0xFE becomes 0xFFFFFFFE, and adding it subtracts 2.
constexpr uint32_t simm8(uint32_t op) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(op))); }
// The left shift by 20 pushes the four opcode bits out and puts bit 11 in the sign position; the
// arithmetic right shift then copies that sign down. For 0xAFFE the result is 0xFFFFFFFE, or -2,
// so BRA's a + 4 + 2 * disp12 comes back to a, a branch to itself.
constexpr uint32_t disp12(uint32_t op) { return static_cast<uint32_t>((static_cast<int32_t>(op << 20)) >> 20); }
// Looks only at the low byte, whatever the upper bits hold; the byte loads use it to fill a whole
// register, so 0x80 becomes 0xFFFFFF80.
constexpr uint32_t sext8(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))); }
constexpr uint32_t sext16(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); }

[[gnu::always_inline]] inline uint32_t load32(uint32_t a) { return guest::load32_at(a); }
[[gnu::always_inline]] inline void store32(uint32_t a, uint32_t v) { guest::store32_at(a, v); }

// The state keeps its float registers as raw 32-bit words. Arithmetic goes through fget and fset,
// while moves, FNEG and FABS work on the words directly and so never pass through a float
// operation.
inline float fget(const State& s, uint32_t i) { return std::bit_cast<float>(s.fr[i]); }
inline void fset(State& s, uint32_t i, float v) { s.fr[i] = std::bit_cast<uint32_t>(v); }

// XF[i] lives in word i ^ 1 of the shared bank.
inline uint32_t xf_get(uint32_t i) { return std::bit_cast<uint32_t>(cpu::xf[i ^ 1]); }
// Must use the same i ^ 1 as xf_get, or a value would come back from another register: XF0 is word
// 1, XF1 is word 0. The cast keeps the bit pattern and does no numeric conversion.
inline void xf_set(uint32_t i, uint32_t v) { cpu::xf[i ^ 1] = std::bit_cast<float>(v); }

// T, S, Q and M are kept unpacked in the state, so their places in cpu::sr may be stale.
inline uint32_t sr_read(const State& s) {
  // 0x303 covers bits 0, 1, 8 and 9, which are cleared and refilled from the state's flags. The
  // flags must be exactly 0 or 1, since nothing masks them here: t = 1 and q = 1 add 0x101.
  // load_sr does the reverse.
  return (cpu::sr & ~0x303u) | s.t | uint32_t{s.s} << 1 | uint32_t{s.q} << 8 | uint32_t{s.m} << 9;
}

// MACH is the high half and MACL the low half of one 64-bit accumulator. The MAC instructions read
// it here, add, and write both halves back with set_mac, so a carry out of MACL reaches MACH.
inline uint64_t mac() { return uint64_t{cpu::mach} << 32 | cpu::macl; }
inline void set_mac(uint64_t v) {
  cpu::mach = static_cast<uint32_t>(v >> 32);
  cpu::macl = static_cast<uint32_t>(v);
}

// Runs the instruction in a delay slot for the branch handlers that finish the slot themselves. It
// leaves s.pc alone, so the branch must store its target after this call. The handler table has to
// be filled already, which execute and run_loop ensure by calling decoder first.
inline void slot(State& s, uint32_t address) {
  const uint16_t op = fetch(address);
  // The slot's own address is passed on, so a PC-relative load in the slot counts from the slot
  // and not from the branch.
  detail::g_handlers[op](s, op, address);
}

// With FPSCR.SZ set, a register field names a pair: even f the pair FR[f],
// FR[f + 1]; odd f the pair XF[f - 1], XF[f] of the other bank.
inline bool pair_mode(const State& s) { return (s.fpscr & 0x100000u) != 0; }
// Both words come back as raw bits, so a pair can hold data that is not a float. For f = 5 the
// words are XF4 and XF5, each looked up through xf_get's own index swap.
inline void pair_get(const State& s, uint32_t f, uint32_t& first, uint32_t& second) {
  if ((f & 1) == 0) {
    first = s.fr[f];
    second = s.fr[f + 1];
  } else {
    first = xf_get(f - 1);
    second = xf_get(f);
  }
}
// The mirror of pair_get, with the same even and odd rule; since fields from 0 to 15 are split by
// their low bit, f + 1 and f - 1 stay inside the bank.
inline void pair_set(State& s, uint32_t f, uint32_t first, uint32_t second) {
  if ((f & 1) == 0) {
    s.fr[f] = first;
    s.fr[f + 1] = second;
  } else {
    xf_set(f - 1, first);
    xf_set(f, second);
  }
}
[[gnu::always_inline]] inline void fload(State& s, uint32_t f, uint32_t a) {
  if (pair_mode(s)) {
    // The word at the lower address goes to the first register of the pair. With f = 4, FR4 comes
    // from a and FR5 from a + 4; fstore writes in the same order, so a store followed by a load
    // gives the pair back.
    const uint32_t first = load32(a);
    const uint32_t second = load32(a + 4);
    pair_set(s, f, first, second);
  } else {
    s.fr[f] = load32(a);
  }
}
[[gnu::always_inline]] inline void fstore(const State& s, uint32_t f, uint32_t a) {
  if (pair_mode(s)) {
    uint32_t first, second;
    pair_get(s, f, first, second);
    store32(a, first);
    store32(a + 4, second);
  } else {
    store32(a, s.fr[f]);
  }
}
// The step for the post-increment and pre-decrement forms. It depends on the same FPSCR bit as
// fload and fstore, so the address moves by exactly what they transfer.
inline uint32_t fsize(const State& s) { return pair_mode(s) ? 8 : 4; }

// An instruction word fits when (word & mask) == match, so match must have no bit set outside mask
// or the line can never fit. With mask 0xF00F and match 0x300C, the word 0x321C gives 0x300C and
// is ADD with Rn = 2 and Rm = 1.
struct Pattern {
  uint16_t mask;
  uint16_t match;
  detail::Handler run;
};

using S = State;
using U = uint32_t;

// clang-format off
// STC SR,Rn
[[gnu::always_inline]] inline void x_stc_sr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = sr_read(s); }
// STC GBR,Rn
[[gnu::always_inline]] inline void x_stc_gbr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = cpu::gbr; }
// STC VBR,Rn
[[gnu::always_inline]] inline void x_stc_vbr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = cpu::vbr; }
// BSRF Rn
[[gnu::always_inline]] inline void x_bsrf_rn(S& s, U op, U a) { call_from_interpreter(s, a, a + 4 + s.r[rn(op)], true, true); }
// BRAF Rn
[[gnu::always_inline]] inline void x_braf_rn(S& s, U op, U a) { call_from_interpreter(s, a, a + 4 + s.r[rn(op)], false, false); }
// PREF @Rn
[[gnu::always_inline]] inline void x_pref_rn(S& s, U op, U a) { (void)a; hw::prefetch(s.r[rn(op)]); }
// OCBI @Rn
[[gnu::always_inline]] inline void x_ocbi_rn(S& s, U op, U a) { (void)s; (void)op; (void)a; }
// OCBP @Rn
[[gnu::always_inline]] inline void x_ocbp_rn(S& s, U op, U a) { (void)s; (void)op; (void)a; }
// OCBWB @Rn
[[gnu::always_inline]] inline void x_ocbwb_rn(S& s, U op, U a) { (void)s; (void)op; (void)a; }
// MOVCA.L R0,@Rn
[[gnu::always_inline]] inline void x_movca_l_r0_rn(S& s, U op, U a) { (void)a; store32(s.r[rn(op)], s.r[0]); }
// MOV.B Rm,@(R0,Rn)
[[gnu::always_inline]] inline void x_mov_b_rm_r0_rn(S& s, U op, U a) { (void)a; store8(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }
// MOV.W Rm,@(R0,Rn)
[[gnu::always_inline]] inline void x_mov_w_rm_r0_rn(S& s, U op, U a) { (void)a; store16(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }
// MOV.L Rm,@(R0,Rn)
[[gnu::always_inline]] inline void x_mov_l_rm_r0_rn(S& s, U op, U a) { (void)a; store32(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }
// MUL.L Rm,Rn
[[gnu::always_inline]] inline void x_mul_l_rm_rn(S& s, U op, U a) { (void)a; cpu::macl = s.r[rn(op)] * s.r[rm(op)]; }
// CLRT
[[gnu::always_inline]] inline void x_clrt(S& s, U op, U a) { (void)op; (void)a; s.t = 0; }
// SETT
[[gnu::always_inline]] inline void x_sett(S& s, U op, U a) { (void)op; (void)a; s.t = 1; }
// CLRMAC
[[gnu::always_inline]] inline void x_clrmac(S& s, U op, U a) { (void)s; (void)op; (void)a; cpu::mach = cpu::macl = 0; }
// CLRS
[[gnu::always_inline]] inline void x_clrs(S& s, U op, U a) { (void)op; (void)a; s.s = 0; }
// SETS
[[gnu::always_inline]] inline void x_sets(S& s, U op, U a) { (void)op; (void)a; s.s = 1; }
// NOP
[[gnu::always_inline]] inline void x_nop(S& s, U op, U a) { (void)s; (void)op; (void)a; }
// DIV0U
[[gnu::always_inline]] inline void x_div0u(S& s, U op, U a) { (void)op; (void)a; s.t = s.q = s.m = 0; }
// MOVT Rn
[[gnu::always_inline]] inline void x_movt_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.t; }
// STS MACH,Rn
[[gnu::always_inline]] inline void x_sts_mach_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = cpu::mach; }
// STS MACL,Rn
[[gnu::always_inline]] inline void x_sts_macl_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = cpu::macl; }
// STS PR,Rn
[[gnu::always_inline]] inline void x_sts_pr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.pr; }
// STS FPUL,Rn
[[gnu::always_inline]] inline void x_sts_fpul_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.fpul; }
// STS FPSCR,Rn
[[gnu::always_inline]] inline void x_sts_fpscr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.fpscr; }
// RTS
[[gnu::always_inline]] inline void x_rts(S& s, U op, U a) { (void)op; call_from_interpreter(s, a, s.pr, false, false); }
// MOV.B @(R0,Rm),Rn
[[gnu::always_inline]] inline void x_mov_b_r0_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext8(load8(s.r[0] + s.r[rm(op)])); }
// MOV.W @(R0,Rm),Rn
[[gnu::always_inline]] inline void x_mov_w_r0_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext16(load16(s.r[0] + s.r[rm(op)])); }
// MOV.L @(R0,Rm),Rn
[[gnu::always_inline]] inline void x_mov_l_r0_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = load32(s.r[0] + s.r[rm(op)]); }
// MAC.L @Rm+,@Rn+
[[gnu::always_inline]] inline void x_mac_l_rm_rn(S& s, U op, U a) { (void)a;
       // Rm is read and advanced before Rn is read. When both fields name one register, the
       // operands are therefore two neighbouring words: with r1 = 0x1000, x comes from 0x1000, y
       // from 0x1004, and r1 ends at 0x1008.
       const int32_t x = static_cast<int32_t>(load32(s.r[rm(op)]));
       s.r[rm(op)] += 4;
       const int32_t y = static_cast<int32_t>(load32(s.r[rn(op)]));
       s.r[rn(op)] += 4;
       // Widening x first makes the product a signed 64-bit one, which two 32-bit factors cannot
       // overflow. The sum is done in unsigned arithmetic, where a wrap is defined.
       set_mac(mac() + static_cast<uint64_t>(int64_t{x} * y)); }
// MOV.L Rm,@(disp,Rn)
[[gnu::always_inline]] inline void x_mov_l_rm_disp_rn(S& s, U op, U a) { (void)a; store32(s.r[rn(op)] + 4 * (op & 15), s.r[rm(op)]); }
// MOV.L @(disp,Rm),Rn
[[gnu::always_inline]] inline void x_mov_l_disp_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = load32(s.r[rm(op)] + 4 * (op & 15)); }
// ADD #imm,Rn
[[gnu::always_inline]] inline void x_add_imm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] += simm8(op); }
// MOV.W @(disp,PC),Rn
[[gnu::always_inline]] inline void x_mov_w_disp_pc_rn(S& s, U op, U a) { s.r[rn(op)] = sext16(load16(a + 4 + 2 * imm8(op))); }
// MOV.L @(disp,PC),Rn
[[gnu::always_inline]] inline void x_mov_l_disp_pc_rn(S& s, U op, U a) { s.r[rn(op)] = load32((a & ~3u) + 4 + 4 * imm8(op)); }
// MOV #imm,Rn
[[gnu::always_inline]] inline void x_mov_imm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = simm8(op); }
// MOV.B Rm,@Rn
[[gnu::always_inline]] inline void x_mov_b_rm_rn(S& s, U op, U a) { (void)a; store8(s.r[rn(op)], s.r[rm(op)]); }
// MOV.W Rm,@Rn
[[gnu::always_inline]] inline void x_mov_w_rm_rn(S& s, U op, U a) { (void)a; store16(s.r[rn(op)], s.r[rm(op)]); }
// MOV.L Rm,@Rn
[[gnu::always_inline]] inline void x_mov_l_rm_rn(S& s, U op, U a) { (void)a; store32(s.r[rn(op)], s.r[rm(op)]); }
// MOV.B Rm,@-Rn
[[gnu::always_inline]] inline void x_mov_b_rm_rn_2(S& s, U op, U a) { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 1; store8(s.r[rn(op)], v); }
// MOV.W Rm,@-Rn
[[gnu::always_inline]] inline void x_mov_w_rm_rn_2(S& s, U op, U a) { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 2; store16(s.r[rn(op)], v); }
// MOV.L Rm,@-Rn
[[gnu::always_inline]] inline void x_mov_l_rm_rn_2(S& s, U op, U a) { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 4; store32(s.r[rn(op)], v); }
// DIV0S Rm,Rn
[[gnu::always_inline]] inline void x_div0s_rm_rn(S& s, U op, U a) { (void)a;
       // Sets up a signed division for DIV1: Q takes the sign of the dividend, M that of the
       // divisor.
       s.q = static_cast<uint8_t>(s.r[rn(op)] >> 31);
       s.m = static_cast<uint8_t>(s.r[rm(op)] >> 31);
       // T is 1 when the signs differ, and the first DIV1 or ROTCL after this takes it in as a low
       // bit. For Rn = -8 and Rm = 2, Q = 1, M = 0 and T = 1.
       s.t = s.q ^ s.m; }
// TST Rm,Rn
[[gnu::always_inline]] inline void x_tst_rm_rn(S& s, U op, U a) { (void)a; s.t = (s.r[rn(op)] & s.r[rm(op)]) == 0; }
// AND Rm,Rn
[[gnu::always_inline]] inline void x_and_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] &= s.r[rm(op)]; }
// XOR Rm,Rn
[[gnu::always_inline]] inline void x_xor_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] ^= s.r[rm(op)]; }
// OR Rm,Rn
[[gnu::always_inline]] inline void x_or_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] |= s.r[rm(op)]; }
// CMP/STR Rm,Rn
[[gnu::always_inline]] inline void x_cmp_str_rm_rn(S& s, U op, U a) { (void)a;
       // XOR leaves a zero byte wherever the two registers hold equal bytes in the same position,
       // so the test is for any zero byte. 0x11223344 and 0xAA22BBCC give 0xBB008888, whose third
       // byte from the bottom is zero, and T becomes 1.
       const U x = s.r[rn(op)] ^ s.r[rm(op)];
       s.t = (x & 0xFF) == 0 || (x & 0xFF00) == 0 || (x & 0xFF0000) == 0 || (x & 0xFF000000) == 0; }
// XTRCT Rm,Rn
[[gnu::always_inline]] inline void x_xtrct_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.r[rm(op)] << 16 | s.r[rn(op)] >> 16; }
// MULU.W
[[gnu::always_inline]] inline void x_mulu_w(S& s, U op, U a) { (void)a; cpu::macl = (s.r[rn(op)] & 0xFFFF) * (s.r[rm(op)] & 0xFFFF); }
// MULS.W
[[gnu::always_inline]] inline void x_muls_w(S& s, U op, U a) { (void)a;
       // Both low halves are sign-extended before the multiplication. The largest product, -32768
       // times -32768, is 2^30 and fits a 32-bit int. 0xFFFF times 2 is stored as 0xFFFFFFFE,
       // where MULU.W would give 0x1FFFE.
       cpu::macl = static_cast<U>(int32_t{static_cast<int16_t>(s.r[rn(op)])} * static_cast<int16_t>(s.r[rm(op)])); }
// CMP/EQ
[[gnu::always_inline]] inline void x_cmp_eq(S& s, U op, U a) { (void)a; s.t = s.r[rn(op)] == s.r[rm(op)]; }
// CMP/HS
[[gnu::always_inline]] inline void x_cmp_hs(S& s, U op, U a) { (void)a; s.t = s.r[rn(op)] >= s.r[rm(op)]; }
// CMP/GE
[[gnu::always_inline]] inline void x_cmp_ge(S& s, U op, U a) { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) >= static_cast<int32_t>(s.r[rm(op)]); }
// DIV1 Rm,Rn
[[gnu::always_inline]] inline void x_div1_rm_rn(S& s, U op, U a) { (void)a;
       // One step of a non-restoring division that DIV0S or DIV0U has set up. Q, M and T carry the
       // state from step to step, so no instruction in between may disturb them unless the guest
       // code means it to.
       const uint8_t old_q = s.q;
       // The bit that the shift below pushes out. It is the 33rd bit of the partial remainder and
       // takes part in the new Q.
       const uint8_t msb = static_cast<uint8_t>(s.r[rn(op)] >> 31);
       // n is a reference to the register while d is a copy. Taking d before the shift matters
       // when Rn and Rm are the same register, as n is changed in place.
       U& n = s.r[rn(op)];
       const U d = s.r[rm(op)];
       // T enters at the bottom. In a loop with ROTCL on the low word, this is how the next
       // dividend bit reaches the remainder.
       n = n << 1 | s.t;
       const U before = n;
       uint8_t c;
       // Q equal to M means the divisor is subtracted, otherwise it is added back. c is the borrow
       // or the carry: an unsigned difference larger than its start has wrapped, and so has a sum
       // smaller than its start.
       if (old_q == s.m) {
         n = before - d;
         c = n > before;
       } else {
         n = before + d;
         c = n < before;
       }
       // Combines the bit shifted out, the borrow or carry, and the divisor's sign into the sign
       // of the new remainder.
       s.q = msb ^ c ^ s.m;
       // T is the quotient bit of this step. After DIV0U, with n = 0x80000000 and d = 1: msb is 1,
       // the shifted n is 0, the subtraction gives 0xFFFFFFFF with c = 1, so Q = 1 ^ 1 ^ 0 = 0 and
       // T = 1.
       s.t = s.q == s.m; }
// DMULU.L
[[gnu::always_inline]] inline void x_dmulu_l(S& s, U op, U a) { (void)a; set_mac(uint64_t{s.r[rn(op)]} * s.r[rm(op)]); }
// CMP/HI
[[gnu::always_inline]] inline void x_cmp_hi(S& s, U op, U a) { (void)a; s.t = s.r[rn(op)] > s.r[rm(op)]; }
// CMP/GT
[[gnu::always_inline]] inline void x_cmp_gt(S& s, U op, U a) { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) > static_cast<int32_t>(s.r[rm(op)]); }
// SUB
[[gnu::always_inline]] inline void x_sub(S& s, U op, U a) { (void)a; s.r[rn(op)] -= s.r[rm(op)]; }
// SUBC
[[gnu::always_inline]] inline void x_subc(S& s, U op, U a) { (void)a;
       // The subtraction is split in two so that each borrow can be seen: first Rm, then the
       // incoming T.
       const U n = s.r[rn(op)], d = n - s.r[rm(op)], r = d - s.t;
       // A result above its start means a borrow, and at most one of the two steps can borrow.
       // With n = 0, Rm = 0 and T = 1, d is 0 and r is 0xFFFFFFFF, so the second test sets T.
       s.t = (n < d) | (d < r);
       s.r[rn(op)] = r; }
// SUBV
[[gnu::always_inline]] inline void x_subv(S& s, U op, U a) { (void)a;
       const U n = s.r[rn(op)], m = s.r[rm(op)], r = n - m;
       // Signed overflow needs operands of different sign and a result whose sign differs from n;
       // bit 31 of the AND holds just that. 0x80000000 - 1 gives 0x7FFFFFFF, both XORs have bit 31
       // set, and T is 1.
       s.t = ((n ^ m) & (n ^ r)) >> 31;
       s.r[rn(op)] = r; }
// ADD
[[gnu::always_inline]] inline void x_add(S& s, U op, U a) { (void)a; s.r[rn(op)] += s.r[rm(op)]; }
// DMULS.L
[[gnu::always_inline]] inline void x_dmuls_l(S& s, U op, U a) { (void)a;
       // Each operand is read as signed before it is widened. For 0xFFFFFFFF times 2 this stores
       // MACH = 0xFFFFFFFF, while the unsigned x_dmulu_l stores MACH = 1; MACL is 0xFFFFFFFE in
       // both.
       set_mac(static_cast<uint64_t>(int64_t{static_cast<int32_t>(s.r[rn(op)])} * static_cast<int32_t>(s.r[rm(op)]))); }
// ADDC
[[gnu::always_inline]] inline void x_addc(S& s, U op, U a) { (void)a;
       // Added in two steps, first Rm and then the incoming T, so that a carry out of either is
       // noticed.
       const U n = s.r[rn(op)], sum = n + s.r[rm(op)], r = sum + s.t;
       // A sum below its start has wrapped. With n = 0xFFFFFFFF, Rm = 0 and T = 1 the first step
       // does not wrap, but r becomes 0 and the second test sets T.
       s.t = (n > sum) | (sum > r);
       s.r[rn(op)] = r; }
// ADDV
[[gnu::always_inline]] inline void x_addv(S& s, U op, U a) { (void)a;
       const U n = s.r[rn(op)], m = s.r[rm(op)], r = n + m;
       // Overflow needs operands of equal sign and a result of the other sign, hence the inverted
       // first XOR compared with SUBV. 0x7FFFFFFF + 1 gives 0x80000000 and T = 1.
       s.t = (~(n ^ m) & (n ^ r)) >> 31;
       s.r[rn(op)] = r; }
// SHLL
[[gnu::always_inline]] inline void x_shll(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n <<= 1; }
// SHAL
[[gnu::always_inline]] inline void x_shal(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n <<= 1; }
// SHLR
[[gnu::always_inline]] inline void x_shlr(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n >>= 1; }
// SHAR
[[gnu::always_inline]] inline void x_shar(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n = static_cast<U>(static_cast<int32_t>(n) >> 1); }
// ROTL
[[gnu::always_inline]] inline void x_rotl(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n = n << 1 | s.t; }
// ROTR
[[gnu::always_inline]] inline void x_rotr(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n = n >> 1 | U{s.t} << 31; }
// ROTCL
[[gnu::always_inline]] inline void x_rotcl(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; const uint8_t o = n >> 31; n = n << 1 | s.t; s.t = o; }
// ROTCR
[[gnu::always_inline]] inline void x_rotcr(S& s, U op, U a) { (void)a; U& n = s.r[rn(op)]; const uint8_t o = n & 1; n = n >> 1 | U{s.t} << 31; s.t = o; }
// SHLL2
[[gnu::always_inline]] inline void x_shll2(S& s, U op, U a) { (void)a; s.r[rn(op)] <<= 2; }
// SHLL8
[[gnu::always_inline]] inline void x_shll8(S& s, U op, U a) { (void)a; s.r[rn(op)] <<= 8; }
// SHLL16
[[gnu::always_inline]] inline void x_shll16(S& s, U op, U a) { (void)a; s.r[rn(op)] <<= 16; }
// SHLR2
[[gnu::always_inline]] inline void x_shlr2(S& s, U op, U a) { (void)a; s.r[rn(op)] >>= 2; }
// SHLR8
[[gnu::always_inline]] inline void x_shlr8(S& s, U op, U a) { (void)a; s.r[rn(op)] >>= 8; }
// SHLR16
[[gnu::always_inline]] inline void x_shlr16(S& s, U op, U a) { (void)a; s.r[rn(op)] >>= 16; }
// DT
[[gnu::always_inline]] inline void x_dt(S& s, U op, U a) { (void)a; s.t = --s.r[rn(op)] == 0; }
// CMP/PZ
[[gnu::always_inline]] inline void x_cmp_pz(S& s, U op, U a) { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) >= 0; }
// CMP/PL
[[gnu::always_inline]] inline void x_cmp_pl(S& s, U op, U a) { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) > 0; }
// TAS.B @Rn
[[gnu::always_inline]] inline void x_tas_b_rn(S& s, U op, U a) { (void)a;
       // T tells whether the byte was zero before the write, so it must be taken from b and not
       // from memory afterwards.
       const U b = load8(s.r[rn(op)]);
       s.t = b == 0;
       // Bit 7 is set whether or not the byte was zero, and the other bits are kept: 0x01 is
       // written back as 0x81 with T = 0.
       store8(s.r[rn(op)], b | 0x80); }
// JSR @Rn
[[gnu::always_inline]] inline void x_jsr_rn(S& s, U op, U a) { call_from_interpreter(s, a, s.r[rn(op)], true, true); }
// JMP @Rn
[[gnu::always_inline]] inline void x_jmp_rn(S& s, U op, U a) { call_from_interpreter(s, a, s.r[rn(op)], true, false); }
// LDS Rm,MACH
[[gnu::always_inline]] inline void x_lds_rm_mach(S& s, U op, U a) { (void)a; cpu::mach = s.r[rn(op)]; }
// LDS Rm,MACL
[[gnu::always_inline]] inline void x_lds_rm_macl(S& s, U op, U a) { (void)a; cpu::macl = s.r[rn(op)]; }
// LDS Rm,PR
[[gnu::always_inline]] inline void x_lds_rm_pr(S& s, U op, U a) { (void)a; s.pr = s.r[rn(op)]; }
// LDS Rm,FPUL
[[gnu::always_inline]] inline void x_lds_rm_fpul(S& s, U op, U a) { (void)a; s.fpul = s.r[rn(op)]; }
// LDS Rm,FPSCR
[[gnu::always_inline]] inline void x_lds_rm_fpscr(S& s, U op, U a) { (void)a; load_fpscr(s, s.r[rn(op)]); }
// LDS.L @Rm+,MACH
[[gnu::always_inline]] inline void x_lds_l_rm_mach(S& s, U op, U a) { (void)a; cpu::mach = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }
// LDS.L @Rm+,MACL
[[gnu::always_inline]] inline void x_lds_l_rm_macl(S& s, U op, U a) { (void)a; cpu::macl = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }
// LDS.L @Rm+,PR
[[gnu::always_inline]] inline void x_lds_l_rm_pr(S& s, U op, U a) { (void)a; s.pr = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }
// LDS.L @Rm+,FPUL
[[gnu::always_inline]] inline void x_lds_l_rm_fpul(S& s, U op, U a) { (void)a; s.fpul = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }
// LDS.L @Rm+,FPSCR
[[gnu::always_inline]] inline void x_lds_l_rm_fpscr(S& s, U op, U a) { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; load_fpscr(s, v); }
// STS.L MACH,@-Rn
[[gnu::always_inline]] inline void x_sts_l_mach_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::mach); }
// STS.L MACL,@-Rn
[[gnu::always_inline]] inline void x_sts_l_macl_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::macl); }
// STS.L PR,@-Rn
[[gnu::always_inline]] inline void x_sts_l_pr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.pr); }
// STS.L FPUL,@-Rn
[[gnu::always_inline]] inline void x_sts_l_fpul_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.fpul); }
// STS.L FPSCR,@-Rn
[[gnu::always_inline]] inline void x_sts_l_fpscr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.fpscr); }
// LDC Rm,SR
[[gnu::always_inline]] inline void x_ldc_rm_sr(S& s, U op, U a) { (void)a; load_sr(s, s.r[rn(op)]); }
// LDC Rm,GBR
[[gnu::always_inline]] inline void x_ldc_rm_gbr(S& s, U op, U a) { (void)a; cpu::set_gbr(s.r[rn(op)]); }
// LDC Rm,VBR
[[gnu::always_inline]] inline void x_ldc_rm_vbr(S& s, U op, U a) { (void)a; cpu::set_vbr(s.r[rn(op)]); }
// LDC.L @Rm+,SR
[[gnu::always_inline]] inline void x_ldc_l_rm_sr(S& s, U op, U a) { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; load_sr(s, v); }
// LDC.L @Rm+,GBR
[[gnu::always_inline]] inline void x_ldc_l_rm_gbr(S& s, U op, U a) { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; cpu::set_gbr(v); }
// LDC.L @Rm+,VBR
[[gnu::always_inline]] inline void x_ldc_l_rm_vbr(S& s, U op, U a) { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; cpu::set_vbr(v); }
// STC.L SR,@-Rn
[[gnu::always_inline]] inline void x_stc_l_sr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], sr_read(s)); }
// STC.L GBR,@-Rn
[[gnu::always_inline]] inline void x_stc_l_gbr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::gbr); }
// STC.L VBR,@-Rn
[[gnu::always_inline]] inline void x_stc_l_vbr_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::vbr); }
// SHAD Rm,Rn
[[gnu::always_inline]] inline void x_shad_rm_rn(S& s, U op, U a) { (void)a;
       const int32_t m = static_cast<int32_t>(s.r[rm(op)]);
       // The sign of Rm chooses the direction and its low five bits the distance. For a right
       // shift the distance is 32 - k: Rm = -1 gives k = 31 and a shift by 1.
       const U k = static_cast<U>(m) & 31;
       const int32_t n = static_cast<int32_t>(s.r[rn(op)]);
       // A negative Rm with k = 0, such as -32, stands for a shift by 32, which C++ leaves
       // undefined for a 32-bit value. Shifting by 31 gives the same outcome, all bits equal to
       // the sign. The left shift is done on the unsigned register.
       s.r[rn(op)] = m >= 0 ? s.r[rn(op)] << k : static_cast<U>(k == 0 ? n >> 31 : n >> (32 - k)); }
// SHLD Rm,Rn
[[gnu::always_inline]] inline void x_shld_rm_rn(S& s, U op, U a) { (void)a;
       const int32_t m = static_cast<int32_t>(s.r[rm(op)]);
       const U k = static_cast<U>(m) & 31;
       const U n = s.r[rn(op)];
       // The logical twin of SHAD: zeros come in from the left, so the shift by 32 that k = 0
       // stands for is written out as 0. With Rm = -4, k is 28 and n moves right by 4.
       s.r[rn(op)] = m >= 0 ? n << k : (k == 0 ? 0 : n >> (32 - k)); }
// MAC.W @Rm+,@Rn+
[[gnu::always_inline]] inline void x_mac_w_rm_rn(S& s, U op, U a) { (void)a;
       // As in MAC.L, Rm is read and advanced before Rn is read, so one register used for both
       // operands supplies two neighbouring halfwords and ends 4 higher.
       const int16_t x = static_cast<int16_t>(load16(s.r[rm(op)]));
       s.r[rm(op)] += 2;
       const int16_t y = static_cast<int16_t>(load16(s.r[rn(op)]));
       s.r[rn(op)] += 2;
       set_mac(mac() + static_cast<uint64_t>(int64_t{x} * y)); }
// MOV.B @Rm,Rn
[[gnu::always_inline]] inline void x_mov_b_rm_rn_3(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext8(load8(s.r[rm(op)])); }
// MOV.W @Rm,Rn
[[gnu::always_inline]] inline void x_mov_w_rm_rn_3(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext16(load16(s.r[rm(op)])); }
// MOV.L @Rm,Rn
[[gnu::always_inline]] inline void x_mov_l_rm_rn_3(S& s, U op, U a) { (void)a; s.r[rn(op)] = load32(s.r[rm(op)]); }
// MOV Rm,Rn
[[gnu::always_inline]] inline void x_mov_rm_rn(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.r[rm(op)]; }
// MOV.B @Rm+,Rn
[[gnu::always_inline]] inline void x_mov_b_rm_rn_4(S& s, U op, U a) { (void)a;
       const U v = sext8(load8(s.r[rm(op)]));
       // When Rn and Rm are the same register, the loaded value is the one that stays and no
       // increment is applied. The load above has already used the old address.
       if (rn(op) != rm(op)) s.r[rm(op)] += 1;
       s.r[rn(op)] = v; }
// MOV.W @Rm+,Rn
[[gnu::always_inline]] inline void x_mov_w_rm_rn_4(S& s, U op, U a) { (void)a;
       const U v = sext16(load16(s.r[rm(op)]));
       // The step is 2 for a halfword; as with the byte form, one register used for both roles
       // ends up holding the loaded value.
       if (rn(op) != rm(op)) s.r[rm(op)] += 2;
       s.r[rn(op)] = v; }
// MOV.L @Rm+,Rn
[[gnu::always_inline]] inline void x_mov_l_rm_rn_4(S& s, U op, U a) { (void)a;
       const U v = load32(s.r[rm(op)]);
       // The step is 4 for a word. MOV.L @R1+,R1 leaves the word that was at the old R1 in R1, not
       // that word plus 4.
       if (rn(op) != rm(op)) s.r[rm(op)] += 4;
       s.r[rn(op)] = v; }
// NOT
[[gnu::always_inline]] inline void x_not(S& s, U op, U a) { (void)a; s.r[rn(op)] = ~s.r[rm(op)]; }
// SWAP.B
[[gnu::always_inline]] inline void x_swap_b(S& s, U op, U a) { (void)a;
       // The source is copied first, since Rn may be the same register. Only the two low bytes
       // change places: 0x11223344 becomes 0x11224433.
       const U v = s.r[rm(op)];
       s.r[rn(op)] = (v & 0xFFFF0000) | (v & 0xFF) << 8 | (v >> 8 & 0xFF); }
// SWAP.W
[[gnu::always_inline]] inline void x_swap_w(S& s, U op, U a) { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] = v << 16 | v >> 16; }
// NEGC
[[gnu::always_inline]] inline void x_negc(S& s, U op, U a) { (void)a;
       // Computes 0 - Rm - T in two steps, for negating a number wider than a register, low word
       // first.
       const U d = 0 - s.r[rm(op)], r = d - s.t;
       // A borrow arises unless both Rm and T are zero. Rm = 1 gives d = 0xFFFFFFFF and sets T by
       // the first test; Rm = 0 with T = 1 gives r = 0xFFFFFFFF and sets it by the second.
       s.t = (0 < d) | (d < r);
       s.r[rn(op)] = r; }
// NEG
[[gnu::always_inline]] inline void x_neg(S& s, U op, U a) { (void)a; s.r[rn(op)] = 0 - s.r[rm(op)]; }
// EXTU.B
[[gnu::always_inline]] inline void x_extu_b(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.r[rm(op)] & 0xFF; }
// EXTU.W
[[gnu::always_inline]] inline void x_extu_w(S& s, U op, U a) { (void)a; s.r[rn(op)] = s.r[rm(op)] & 0xFFFF; }
// EXTS.B
[[gnu::always_inline]] inline void x_exts_b(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext8(s.r[rm(op)]); }
// EXTS.W
[[gnu::always_inline]] inline void x_exts_w(S& s, U op, U a) { (void)a; s.r[rn(op)] = sext16(s.r[rm(op)]); }
// MOV.B R0,@(disp,Rn)
[[gnu::always_inline]] inline void x_mov_b_r0_disp_rn(S& s, U op, U a) { (void)a; store8(s.r[rm(op)] + (op & 15), s.r[0]); }
// MOV.W R0,@(disp,Rn)
[[gnu::always_inline]] inline void x_mov_w_r0_disp_rn(S& s, U op, U a) { (void)a; store16(s.r[rm(op)] + 2 * (op & 15), s.r[0]); }
// MOV.B @(disp,Rm),R0
[[gnu::always_inline]] inline void x_mov_b_disp_rm_r0(S& s, U op, U a) { (void)a; s.r[0] = sext8(load8(s.r[rm(op)] + (op & 15))); }
// MOV.W @(disp,Rm),R0
[[gnu::always_inline]] inline void x_mov_w_disp_rm_r0(S& s, U op, U a) { (void)a; s.r[0] = sext16(load16(s.r[rm(op)] + 2 * (op & 15))); }
// CMP/EQ #imm,R0
[[gnu::always_inline]] inline void x_cmp_eq_imm_r0(S& s, U op, U a) { (void)a; s.t = s.r[0] == simm8(op); }
// BT
[[gnu::always_inline]] inline void x_bt(S& s, U op, U a) { if (s.t) s.pc = a + 4 + 2 * simm8(op); }
// BF
[[gnu::always_inline]] inline void x_bf(S& s, U op, U a) { if (!s.t) s.pc = a + 4 + 2 * simm8(op); }
// BT/S
[[gnu::always_inline]] inline void x_bt_s(S& s, U op, U a) {
       // T is sampled before the slot runs, as the slot instruction may change it, for example
       // with a compare.
       const bool taken = s.t != 0;
       slot(s, a + 2);
       // Written after the slot so that the branch has the last word on pc. Not taken, execution
       // goes on at a + 4, past the slot. Word 0x8DFE at 0x1000 has a displacement of -2, so taken
       // it goes to 0x1004 - 4 = 0x1000.
       s.pc = a + 4 + (taken ? 2 * simm8(op) : 0); }
// BF/S
[[gnu::always_inline]] inline void x_bf_s(S& s, U op, U a) {
       // The same order as BT/S with the test reversed: decide, run the slot, then set pc.
       const bool taken = s.t == 0;
       slot(s, a + 2);
       s.pc = a + 4 + (taken ? 2 * simm8(op) : 0); }
// BRA
[[gnu::always_inline]] inline void x_bra(S& s, U op, U a) {
       // Counted from a + 4, the address after the slot, in units of one 2-byte instruction. The
       // 12-bit field reaches from a + 4 - 4096 to a + 4 + 4094.
       const U target = a + 4 + 2 * disp12(op);
       record_branch(a, target);
       slot(s, a + 2);
       // Stored after the slot, so anything the slot did to pc is replaced.
       s.pc = target; }
// BSR
[[gnu::always_inline]] inline void x_bsr(S& s, U op, U a) { call_from_interpreter(s, a, a + 4 + 2 * disp12(op), true, true); }
// MOV.B R0,@(disp,GBR)
[[gnu::always_inline]] inline void x_mov_b_r0_disp_gbr(S& s, U op, U a) { (void)a; store8(cpu::gbr + imm8(op), s.r[0]); }
// MOV.W R0,@(disp,GBR)
[[gnu::always_inline]] inline void x_mov_w_r0_disp_gbr(S& s, U op, U a) { (void)a; store16(cpu::gbr + 2 * imm8(op), s.r[0]); }
// MOV.L R0,@(disp,GBR)
[[gnu::always_inline]] inline void x_mov_l_r0_disp_gbr(S& s, U op, U a) { (void)a; store32(cpu::gbr + 4 * imm8(op), s.r[0]); }
// MOV.B @(disp,GBR),R0
[[gnu::always_inline]] inline void x_mov_b_disp_gbr_r0(S& s, U op, U a) { (void)a; s.r[0] = sext8(load8(cpu::gbr + imm8(op))); }
// MOV.W @(disp,GBR),R0
[[gnu::always_inline]] inline void x_mov_w_disp_gbr_r0(S& s, U op, U a) { (void)a; s.r[0] = sext16(load16(cpu::gbr + 2 * imm8(op))); }
// MOV.L @(disp,GBR),R0
[[gnu::always_inline]] inline void x_mov_l_disp_gbr_r0(S& s, U op, U a) { (void)a; s.r[0] = load32(cpu::gbr + 4 * imm8(op)); }
// MOVA @(disp,PC),R0
[[gnu::always_inline]] inline void x_mova_disp_pc_r0(S& s, U op, U a) { s.r[0] = (a & ~3u) + 4 + 4 * imm8(op); }
// TST #imm,R0
[[gnu::always_inline]] inline void x_tst_imm_r0(S& s, U op, U a) { (void)a; s.t = (s.r[0] & imm8(op)) == 0; }
// AND #imm,R0
[[gnu::always_inline]] inline void x_and_imm_r0(S& s, U op, U a) { (void)a; s.r[0] &= imm8(op); }
// XOR #imm,R0
[[gnu::always_inline]] inline void x_xor_imm_r0(S& s, U op, U a) { (void)a; s.r[0] ^= imm8(op); }
// OR #imm,R0
[[gnu::always_inline]] inline void x_or_imm_r0(S& s, U op, U a) { (void)a; s.r[0] |= imm8(op); }
// TST.B #imm,@(R0,GBR)
[[gnu::always_inline]] inline void x_tst_b_imm_r0_gbr(S& s, U op, U a) { (void)a; s.t = (load8(cpu::gbr + s.r[0]) & imm8(op)) == 0; }
// AND.B
[[gnu::always_inline]] inline void x_and_b(S& s, U op, U a) { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) & imm8(op)); }
// XOR.B
[[gnu::always_inline]] inline void x_xor_b(S& s, U op, U a) { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) ^ imm8(op)); }
// OR.B
[[gnu::always_inline]] inline void x_or_b(S& s, U op, U a) { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) | imm8(op)); }
// FADD
[[gnu::always_inline]] inline void x_fadd(S& s, U op, U a) { (void)a; fset(s, rn(op), fget(s, rn(op)) + fget(s, rm(op))); }
// FSUB
[[gnu::always_inline]] inline void x_fsub(S& s, U op, U a) { (void)a; fset(s, rn(op), fget(s, rn(op)) - fget(s, rm(op))); }
// FMUL
[[gnu::always_inline]] inline void x_fmul(S& s, U op, U a) { (void)a; fset(s, rn(op), fget(s, rn(op)) * fget(s, rm(op))); }
// FDIV
[[gnu::always_inline]] inline void x_fdiv(S& s, U op, U a) { (void)a; fset(s, rn(op), fget(s, rn(op)) / fget(s, rm(op))); }
// FCMP/EQ
[[gnu::always_inline]] inline void x_fcmp_eq(S& s, U op, U a) { (void)a; s.t = fget(s, rn(op)) == fget(s, rm(op)); }
// FCMP/GT
[[gnu::always_inline]] inline void x_fcmp_gt(S& s, U op, U a) { (void)a; s.t = fget(s, rn(op)) > fget(s, rm(op)); }
// FMOV.S @(R0,Rm),FRn
[[gnu::always_inline]] inline void x_fmov_s_r0_rm_frn(S& s, U op, U a) { (void)a; fload(s, rn(op), s.r[0] + s.r[rm(op)]); }
// FMOV.S FRm,@(R0,Rn)
[[gnu::always_inline]] inline void x_fmov_s_frm_r0_rn(S& s, U op, U a) { (void)a; fstore(s, rm(op), s.r[0] + s.r[rn(op)]); }
// FMOV.S @Rm,FRn
[[gnu::always_inline]] inline void x_fmov_s_rm_frn(S& s, U op, U a) { (void)a; fload(s, rn(op), s.r[rm(op)]); }
// FMOV.S @Rm+,FRn
[[gnu::always_inline]] inline void x_fmov_s_rm_frn_2(S& s, U op, U a) { (void)a;
       // The address is kept before the increment, because fload needs the old one. In pair mode
       // Rm moves by 8, otherwise by 4.
       const U at = s.r[rm(op)];
       s.r[rm(op)] += fsize(s);
       fload(s, rn(op), at); }
// FMOV.S FRm,@Rn
[[gnu::always_inline]] inline void x_fmov_s_frm_rn(S& s, U op, U a) { (void)a; fstore(s, rm(op), s.r[rn(op)]); }
// FMOV.S FRm,@-Rn
[[gnu::always_inline]] inline void x_fmov_s_frm_rn_2(S& s, U op, U a) { (void)a; s.r[rn(op)] -= fsize(s); fstore(s, rm(op), s.r[rn(op)]); }
// FMOV FRm,FRn
[[gnu::always_inline]] inline void x_fmov_frm_frn(S& s, U op, U a) { (void)a;
       // In pair mode each field picks its own bank by its low bit, so one move can cross banks:
       // Rm field 2 and Rn field 5 copy FR2, FR3 to XF4, XF5. Both words are read before either is
       // written.
       if (pair_mode(s)) {
         uint32_t first, second;
         pair_get(s, rm(op), first, second);
         pair_set(s, rn(op), first, second);
       } else {
         // A copy of the raw word, so a NaN's bits arrive unchanged.
         s.fr[rn(op)] = s.fr[rm(op)];
       } }
// FMAC
[[gnu::always_inline]] inline void x_fmac(S& s, U op, U a) { (void)a; fset(s, rn(op), std::fmaf(fget(s, 0), fget(s, rm(op)), fget(s, rn(op)))); }
// FSTS FPUL,FRn
[[gnu::always_inline]] inline void x_fsts_fpul_frn(S& s, U op, U a) { (void)a; s.fr[rn(op)] = s.fpul; }
// FLDS FRn,FPUL
[[gnu::always_inline]] inline void x_flds_frn_fpul(S& s, U op, U a) { (void)a; s.fpul = s.fr[rn(op)]; }
// FLOAT
[[gnu::always_inline]] inline void x_float(S& s, U op, U a) { (void)a; fset(s, rn(op), static_cast<float>(static_cast<int32_t>(s.fpul))); }
// FTRC
[[gnu::always_inline]] inline void x_ftrc(S& s, U op, U a) { (void)a; s.fpul = static_cast<U>(cpu::ftrc(fget(s, rn(op)))); }
// FNEG
[[gnu::always_inline]] inline void x_fneg(S& s, U op, U a) { (void)a; s.fr[rn(op)] ^= 0x80000000u; }
// FABS
[[gnu::always_inline]] inline void x_fabs(S& s, U op, U a) { (void)a; s.fr[rn(op)] &= 0x7FFFFFFFu; }
// FSQRT
[[gnu::always_inline]] inline void x_fsqrt(S& s, U op, U a) { (void)a; fset(s, rn(op), std::sqrt(fget(s, rn(op)))); }
// FSRRA
[[gnu::always_inline]] inline void x_fsrra(S& s, U op, U a) { (void)a; fset(s, rn(op), 1.0f / std::sqrt(fget(s, rn(op)))); }
// FLDI0
[[gnu::always_inline]] inline void x_fldi0(S& s, U op, U a) { (void)a; s.fr[rn(op)] = 0x00000000u; }
// FLDI1
[[gnu::always_inline]] inline void x_fldi1(S& s, U op, U a) { (void)a; s.fr[rn(op)] = 0x3F800000u; }
// FIPR FVm,FVn
[[gnu::always_inline]] inline void x_fipr_fvm_fvn(S& s, U op, U a) { (void)a;
       // Each 2-bit field numbers a group of four registers. For 0xF4ED, v is 4 and w is 0, so the
       // product of FR4..FR7 and FR0..FR3 goes to FR7.
       const U v = ((op >> 10) & 3) * 4, w = ((op >> 8) & 3) * 4;
       // Products of two floats are exact in a double, and the sum is narrowed to a float once, at
       // the end. Doing each step in float would round more often and could give other low bits.
       double sum = 0.0;
       for (U i = 0; i < 4; ++i)
         sum = sum + double{fget(s, v + i)} * double{fget(s, w + i)};
       // The result replaces the last element of the first vector. It is written after the loop
       // because that element is itself an operand.
       fset(s, v + 3, static_cast<float>(sum)); }
// FTRV XMTRX,FVn
[[gnu::always_inline]] inline void x_ftrv_xmtrx_fvn(S& s, U op, U a) { (void)a;
       // Bits 10 and 11 number the vector, which is both input and output; bits 8 and 9 are fixed
       // by the pattern's mask.
       const U j = ((op >> 10) & 3) * 4;
       // A copy of the vector, taken before any result is stored.
       double in[4];
       for (U k = 0; k < 4; ++k)
         in[k] = fget(s, j + k);
       float out[4];
       for (U i = 0; i < 4; ++i) {
         // The matrix is stored by columns, so row i takes XF[i], XF[i + 4], XF[i + 8] and XF[i +
         // 12]. Row 1 is XF1 * in[0] + XF5 * in[1] + XF9 * in[2] + XF13 * in[3], summed in double
         // and rounded to float once.
         double sum = 0.0;
         for (U k = 0; k < 4; ++k)
           sum = sum + double{std::bit_cast<float>(xf_get(i + 4 * k))} * in[k];
         out[i] = static_cast<float>(sum);
       }
       for (U i = 0; i < 4; ++i)
         fset(s, j + i, out[i]); }
// FSCHG
[[gnu::always_inline]] inline void x_fschg(S& s, U op, U a) { (void)op; (void)a; s.fpscr ^= 0x100000u; }
// FRCHG
[[gnu::always_inline]] inline void x_frchg(S& s, U op, U a) { (void)op; (void)a; s.fpscr ^= 0x200000u; swap_float_banks(s); }
// FSCA FPUL,DRn
[[gnu::always_inline]] inline void x_fsca_fpul_drn(S& s, U op, U a) { (void)a;
       // Only the low 16 bits of FPUL choose the entry, so angles wrap: 0x10000 selects the same
       // entry as 0.
       const orvel::sh4::FscaEntry e = orvel::sh4::fsca_table()[s.fpul & 0xFFFF];
       // The pattern's mask 0xF1FF with match 0xF0FD demands a zero in bit 8, so rn(op) is even
       // here and rn(op) + 1 is at most 15.
       fset(s, rn(op), e.sine);
       fset(s, rn(op) + 1, e.cosine); }

// One line per instruction pattern: mask, match, executor.
#define SH4_INSTRUCTIONS(X) \
  X(0xF0FF, 0x0002, x_stc_sr_rn) \
  X(0xF0FF, 0x0012, x_stc_gbr_rn) \
  X(0xF0FF, 0x0022, x_stc_vbr_rn) \
  X(0xF0FF, 0x0003, x_bsrf_rn) \
  X(0xF0FF, 0x0023, x_braf_rn) \
  X(0xF0FF, 0x0083, x_pref_rn) \
  X(0xF0FF, 0x0093, x_ocbi_rn) \
  X(0xF0FF, 0x00A3, x_ocbp_rn) \
  X(0xF0FF, 0x00B3, x_ocbwb_rn) \
  X(0xF0FF, 0x00C3, x_movca_l_r0_rn) \
  X(0xF00F, 0x0004, x_mov_b_rm_r0_rn) \
  X(0xF00F, 0x0005, x_mov_w_rm_r0_rn) \
  X(0xF00F, 0x0006, x_mov_l_rm_r0_rn) \
  X(0xF00F, 0x0007, x_mul_l_rm_rn) \
  X(0xFFFF, 0x0008, x_clrt) \
  X(0xFFFF, 0x0018, x_sett) \
  X(0xFFFF, 0x0028, x_clrmac) \
  X(0xFFFF, 0x0048, x_clrs) \
  X(0xFFFF, 0x0058, x_sets) \
  X(0xF0FF, 0x0009, x_nop) \
  X(0xF0FF, 0x0019, x_div0u) \
  X(0xF0FF, 0x0029, x_movt_rn) \
  X(0xF0FF, 0x000A, x_sts_mach_rn) \
  X(0xF0FF, 0x001A, x_sts_macl_rn) \
  X(0xF0FF, 0x002A, x_sts_pr_rn) \
  X(0xF0FF, 0x005A, x_sts_fpul_rn) \
  X(0xF0FF, 0x006A, x_sts_fpscr_rn) \
  X(0xFFFF, 0x000B, x_rts) \
  X(0xF00F, 0x000C, x_mov_b_r0_rm_rn) \
  X(0xF00F, 0x000D, x_mov_w_r0_rm_rn) \
  X(0xF00F, 0x000E, x_mov_l_r0_rm_rn) \
  X(0xF00F, 0x000F, x_mac_l_rm_rn) \
  X(0xF000, 0x1000, x_mov_l_rm_disp_rn) \
  X(0xF000, 0x5000, x_mov_l_disp_rm_rn) \
  X(0xF000, 0x7000, x_add_imm_rn) \
  X(0xF000, 0x9000, x_mov_w_disp_pc_rn) \
  X(0xF000, 0xD000, x_mov_l_disp_pc_rn) \
  X(0xF000, 0xE000, x_mov_imm_rn) \
  X(0xF00F, 0x2000, x_mov_b_rm_rn) \
  X(0xF00F, 0x2001, x_mov_w_rm_rn) \
  X(0xF00F, 0x2002, x_mov_l_rm_rn) \
  X(0xF00F, 0x2004, x_mov_b_rm_rn_2) \
  X(0xF00F, 0x2005, x_mov_w_rm_rn_2) \
  X(0xF00F, 0x2006, x_mov_l_rm_rn_2) \
  X(0xF00F, 0x2007, x_div0s_rm_rn) \
  X(0xF00F, 0x2008, x_tst_rm_rn) \
  X(0xF00F, 0x2009, x_and_rm_rn) \
  X(0xF00F, 0x200A, x_xor_rm_rn) \
  X(0xF00F, 0x200B, x_or_rm_rn) \
  X(0xF00F, 0x200C, x_cmp_str_rm_rn) \
  X(0xF00F, 0x200D, x_xtrct_rm_rn) \
  X(0xF00F, 0x200E, x_mulu_w) \
  X(0xF00F, 0x200F, x_muls_w) \
  X(0xF00F, 0x3000, x_cmp_eq) \
  X(0xF00F, 0x3002, x_cmp_hs) \
  X(0xF00F, 0x3003, x_cmp_ge) \
  X(0xF00F, 0x3004, x_div1_rm_rn) \
  X(0xF00F, 0x3005, x_dmulu_l) \
  X(0xF00F, 0x3006, x_cmp_hi) \
  X(0xF00F, 0x3007, x_cmp_gt) \
  X(0xF00F, 0x3008, x_sub) \
  X(0xF00F, 0x300A, x_subc) \
  X(0xF00F, 0x300B, x_subv) \
  X(0xF00F, 0x300C, x_add) \
  X(0xF00F, 0x300D, x_dmuls_l) \
  X(0xF00F, 0x300E, x_addc) \
  X(0xF00F, 0x300F, x_addv) \
  X(0xF0FF, 0x4000, x_shll) \
  X(0xF0FF, 0x4020, x_shal) \
  X(0xF0FF, 0x4001, x_shlr) \
  X(0xF0FF, 0x4021, x_shar) \
  X(0xF0FF, 0x4004, x_rotl) \
  X(0xF0FF, 0x4005, x_rotr) \
  X(0xF0FF, 0x4024, x_rotcl) \
  X(0xF0FF, 0x4025, x_rotcr) \
  X(0xF0FF, 0x4008, x_shll2) \
  X(0xF0FF, 0x4018, x_shll8) \
  X(0xF0FF, 0x4028, x_shll16) \
  X(0xF0FF, 0x4009, x_shlr2) \
  X(0xF0FF, 0x4019, x_shlr8) \
  X(0xF0FF, 0x4029, x_shlr16) \
  X(0xF0FF, 0x4010, x_dt) \
  X(0xF0FF, 0x4011, x_cmp_pz) \
  X(0xF0FF, 0x4015, x_cmp_pl) \
  X(0xF0FF, 0x401B, x_tas_b_rn) \
  X(0xF0FF, 0x400B, x_jsr_rn) \
  X(0xF0FF, 0x402B, x_jmp_rn) \
  X(0xF0FF, 0x400A, x_lds_rm_mach) \
  X(0xF0FF, 0x401A, x_lds_rm_macl) \
  X(0xF0FF, 0x402A, x_lds_rm_pr) \
  X(0xF0FF, 0x405A, x_lds_rm_fpul) \
  X(0xF0FF, 0x406A, x_lds_rm_fpscr) \
  X(0xF0FF, 0x4006, x_lds_l_rm_mach) \
  X(0xF0FF, 0x4016, x_lds_l_rm_macl) \
  X(0xF0FF, 0x4026, x_lds_l_rm_pr) \
  X(0xF0FF, 0x4056, x_lds_l_rm_fpul) \
  X(0xF0FF, 0x4066, x_lds_l_rm_fpscr) \
  X(0xF0FF, 0x4002, x_sts_l_mach_rn) \
  X(0xF0FF, 0x4012, x_sts_l_macl_rn) \
  X(0xF0FF, 0x4022, x_sts_l_pr_rn) \
  X(0xF0FF, 0x4052, x_sts_l_fpul_rn) \
  X(0xF0FF, 0x4062, x_sts_l_fpscr_rn) \
  X(0xF0FF, 0x400E, x_ldc_rm_sr) \
  X(0xF0FF, 0x401E, x_ldc_rm_gbr) \
  X(0xF0FF, 0x402E, x_ldc_rm_vbr) \
  X(0xF0FF, 0x4007, x_ldc_l_rm_sr) \
  X(0xF0FF, 0x4017, x_ldc_l_rm_gbr) \
  X(0xF0FF, 0x4027, x_ldc_l_rm_vbr) \
  X(0xF0FF, 0x4003, x_stc_l_sr_rn) \
  X(0xF0FF, 0x4013, x_stc_l_gbr_rn) \
  X(0xF0FF, 0x4023, x_stc_l_vbr_rn) \
  X(0xF00F, 0x400C, x_shad_rm_rn) \
  X(0xF00F, 0x400D, x_shld_rm_rn) \
  X(0xF00F, 0x400F, x_mac_w_rm_rn) \
  X(0xF00F, 0x6000, x_mov_b_rm_rn_3) \
  X(0xF00F, 0x6001, x_mov_w_rm_rn_3) \
  X(0xF00F, 0x6002, x_mov_l_rm_rn_3) \
  X(0xF00F, 0x6003, x_mov_rm_rn) \
  X(0xF00F, 0x6004, x_mov_b_rm_rn_4) \
  X(0xF00F, 0x6005, x_mov_w_rm_rn_4) \
  X(0xF00F, 0x6006, x_mov_l_rm_rn_4) \
  X(0xF00F, 0x6007, x_not) \
  X(0xF00F, 0x6008, x_swap_b) \
  X(0xF00F, 0x6009, x_swap_w) \
  X(0xF00F, 0x600A, x_negc) \
  X(0xF00F, 0x600B, x_neg) \
  X(0xF00F, 0x600C, x_extu_b) \
  X(0xF00F, 0x600D, x_extu_w) \
  X(0xF00F, 0x600E, x_exts_b) \
  X(0xF00F, 0x600F, x_exts_w) \
  X(0xFF00, 0x8000, x_mov_b_r0_disp_rn) \
  X(0xFF00, 0x8100, x_mov_w_r0_disp_rn) \
  X(0xFF00, 0x8400, x_mov_b_disp_rm_r0) \
  X(0xFF00, 0x8500, x_mov_w_disp_rm_r0) \
  X(0xFF00, 0x8800, x_cmp_eq_imm_r0) \
  X(0xFF00, 0x8900, x_bt) \
  X(0xFF00, 0x8B00, x_bf) \
  X(0xFF00, 0x8D00, x_bt_s) \
  X(0xFF00, 0x8F00, x_bf_s) \
  X(0xF000, 0xA000, x_bra) \
  X(0xF000, 0xB000, x_bsr) \
  X(0xFF00, 0xC000, x_mov_b_r0_disp_gbr) \
  X(0xFF00, 0xC100, x_mov_w_r0_disp_gbr) \
  X(0xFF00, 0xC200, x_mov_l_r0_disp_gbr) \
  X(0xFF00, 0xC400, x_mov_b_disp_gbr_r0) \
  X(0xFF00, 0xC500, x_mov_w_disp_gbr_r0) \
  X(0xFF00, 0xC600, x_mov_l_disp_gbr_r0) \
  X(0xFF00, 0xC700, x_mova_disp_pc_r0) \
  X(0xFF00, 0xC800, x_tst_imm_r0) \
  X(0xFF00, 0xC900, x_and_imm_r0) \
  X(0xFF00, 0xCA00, x_xor_imm_r0) \
  X(0xFF00, 0xCB00, x_or_imm_r0) \
  X(0xFF00, 0xCC00, x_tst_b_imm_r0_gbr) \
  X(0xFF00, 0xCD00, x_and_b) \
  X(0xFF00, 0xCE00, x_xor_b) \
  X(0xFF00, 0xCF00, x_or_b) \
  X(0xF00F, 0xF000, x_fadd) \
  X(0xF00F, 0xF001, x_fsub) \
  X(0xF00F, 0xF002, x_fmul) \
  X(0xF00F, 0xF003, x_fdiv) \
  X(0xF00F, 0xF004, x_fcmp_eq) \
  X(0xF00F, 0xF005, x_fcmp_gt) \
  X(0xF00F, 0xF006, x_fmov_s_r0_rm_frn) \
  X(0xF00F, 0xF007, x_fmov_s_frm_r0_rn) \
  X(0xF00F, 0xF008, x_fmov_s_rm_frn) \
  X(0xF00F, 0xF009, x_fmov_s_rm_frn_2) \
  X(0xF00F, 0xF00A, x_fmov_s_frm_rn) \
  X(0xF00F, 0xF00B, x_fmov_s_frm_rn_2) \
  X(0xF00F, 0xF00C, x_fmov_frm_frn) \
  X(0xF00F, 0xF00E, x_fmac) \
  X(0xF0FF, 0xF00D, x_fsts_fpul_frn) \
  X(0xF0FF, 0xF01D, x_flds_frn_fpul) \
  X(0xF0FF, 0xF02D, x_float) \
  X(0xF0FF, 0xF03D, x_ftrc) \
  X(0xF0FF, 0xF04D, x_fneg) \
  X(0xF0FF, 0xF05D, x_fabs) \
  X(0xF0FF, 0xF06D, x_fsqrt) \
  X(0xF0FF, 0xF07D, x_fsrra) \
  X(0xF0FF, 0xF08D, x_fldi0) \
  X(0xF0FF, 0xF09D, x_fldi1) \
  X(0xF0FF, 0xF0ED, x_fipr_fvm_fvn) \
  X(0xF3FF, 0xF1FD, x_ftrv_xmtrx_fvn) \
  X(0xFFFF, 0xF3FD, x_fschg) \
  X(0xFFFF, 0xFBFD, x_frchg) \
  X(0xF1FF, 0xF0FD, x_fsca_fpul_drn)
// clang-format on

const Pattern kPatterns[] = {
#define X(mask, match, name) {mask, match, &name},
    SH4_INSTRUCTIONS(X)
#undef X
};
// Also serves as the number for "no pattern", one past the last valid index, both in g_pattern and
// in run_loop's label table.
constexpr std::size_t kPatternCount = sizeof kPatterns / sizeof kPatterns[0];

// The default table entry. It ignores the address argument; the report takes its location from
// s.pc instead.
void unknown(State& s, uint32_t op, uint32_t) { report_unknown_instruction(s, static_cast<uint16_t>(op)); }

} // namespace

namespace detail {

// Indexed by the whole 16-bit instruction word. The entries are null until decoder has run, so
// code that calls through the table directly relies on an earlier call of decoder.
Handler g_handlers[65536];
// The pattern of each instruction word; kPatternCount for an unknown one.
uint8_t g_pattern[65536];
// g_pattern stores pattern numbers in a byte, and kPatternCount itself must fit as the mark for an
// unknown word, so at most 255 patterns are possible.
static_assert(kPatternCount < 256);

// Fills both tables on the first call and returns the handler table on each one. The work sits in
// the initialiser of a function-local static, which C++ runs once and makes concurrent callers
// wait for.
const Handler* decoder() {
  static const bool built = [] {
    for (uint32_t op = 0; op < 65536; ++op) {
      // Every word starts as unknown, and the patterns then claim theirs. The mark in g_pattern
      // also lets the loop below see whether a word has been claimed.
      g_handlers[op] = &unknown;
      g_pattern[op] = kPatternCount;
    }
    for (std::size_t i = 0; i < kPatternCount; ++i) {
      const Pattern& p = kPatterns[i];
      // A pattern is tried against all 65,536 words, since its mask can leave bits free at any
      // position. The pattern with mask 0xF00F claims 256 words, the one with mask 0xF000 claims
      // 4,096.
      for (uint32_t op = 0; op < 65536; ++op) {
        if ((op & p.mask) != p.match)
          continue;
        // A word claimed twice ends the program at first use. Because overlap is refused, the
        // order of the lines in SH4_INSTRUCTIONS has no effect on decoding.
        if (g_pattern[op] != kPatternCount) {
          std::fprintf(stderr, "sh4: two instruction patterns decode %04x\n", op);
          std::abort();
        }
        g_handlers[op] = p.run;
        g_pattern[op] = static_cast<uint8_t>(i);
      }
    }
    return true;
  }();
  (void)built;
  return g_handlers;
}

// The fetch-execute loop: every instruction body inlined in one function and
// reached by a computed jump, the state's registers one load away. Delay slots
// and the call path go through the handler table.
// The delayed branches that the loop runs itself: the branch decides its
// target, the loop runs the slot as the next instruction (uncounted, not
// sampled, with pc at the slot's own address) and then takes the target.
enum class Fast : uint8_t { none, bt_s, bf_s, bra, rts, braf, bsr, bsrf, jsr, jmp };

// Recognises a delayed branch by its handler's address. BT and BF are absent because they have no
// delay slot and can run as ordinary instruction bodies.
Fast fast_kind(Handler h) {
  if (h == &x_bt_s)
    return Fast::bt_s;
  if (h == &x_bf_s)
    return Fast::bf_s;
  if (h == &x_bra)
    return Fast::bra;
  if (h == &x_rts)
    return Fast::rts;
  if (h == &x_braf_rn)
    return Fast::braf;
  if (h == &x_bsr)
    return Fast::bsr;
  if (h == &x_bsrf_rn)
    return Fast::bsrf;
  if (h == &x_jsr_rn)
    return Fast::jsr;
  if (h == &x_jmp_rn)
    return Fast::jmp;
  // Such a pattern keeps the label that the macro gave it in run_loop.
  return Fast::none;
}

// Whether an instruction leaves pc where the fetch put it (address + 2): all
// but the branches, which the loop then reads back from the state.
template <Handler H> constexpr bool keeps_pc = true;
// BT writes s.pc only when it is taken, but that is not known at compile time, so the loop must
// read pc back each time. A new handler that can change pc needs a line like this, or the short
// dispatch path would go on at pc + 2 and lose the jump.
template <> constexpr bool keeps_pc<&x_bt> = false;
template <> constexpr bool keeps_pc<&x_bf> = false;
template <> constexpr bool keeps_pc<&x_bt_s> = false;
template <> constexpr bool keeps_pc<&x_bf_s> = false;
template <> constexpr bool keeps_pc<&x_bra> = false;
template <> constexpr bool keeps_pc<&x_bsr> = false;
template <> constexpr bool keeps_pc<&x_bsrf_rn> = false;
template <> constexpr bool keeps_pc<&x_braf_rn> = false;
template <> constexpr bool keeps_pc<&x_rts> = false;
template <> constexpr bool keeps_pc<&x_jsr_rn> = false;
template <> constexpr bool keeps_pc<&x_jmp_rn> = false;

// Runs guest instructions from s.pc until pc reaches kReturnSentinel. With Checked true it also
// fills the optional histogram and, in a self test, stops once the count passes limit; with
// Checked false those tests are not compiled in and the histogram, self_test and limit arguments
// are ignored. It relies on the GNU extension for taking label addresses.
template <bool Checked> void run_loop(State& s, uint64_t* histogram, bool self_test, uint64_t limit) {
  // The same macro list builds this table and kPatterns, so index i means the same instruction in
  // both. The extra last entry, at kPatternCount, is the label for unknown words.
  static void* labels[kPatternCount + 1] = {
#define X(mask, match, name) &&L_##name,
      SH4_INSTRUCTIONS(X)
#undef X
      && L_unknown};
  // Label addresses belong to one function, so each of the two instantiations has its own tables
  // and its own patched flag and sets them up on its first run.
  static void* op_labels[65536];
  static bool patched = false;
  if (!patched) [[unlikely]] {
    // Sends the delayed branches to their F_ blocks. This has to come before op_labels is filled
    // below, as that table copies the label addresses.
    for (std::size_t i = 0; i < kPatternCount; ++i) {
      switch (fast_kind(kPatterns[i].run)) {
      case Fast::bt_s:
        labels[i] = &&F_bt_s;
        break;
      case Fast::bf_s:
        labels[i] = &&F_bf_s;
        break;
      case Fast::bra:
        labels[i] = &&F_bra;
        break;
      case Fast::rts:
        labels[i] = &&F_rts;
        break;
      case Fast::braf:
        labels[i] = &&F_braf;
        break;
      case Fast::bsr:
        labels[i] = &&F_bsr;
        break;
      case Fast::bsrf:
        labels[i] = &&F_bsrf;
        break;
      case Fast::jsr:
        labels[i] = &&F_jsr;
        break;
      case Fast::jmp:
        labels[i] = &&F_jmp;
        break;
      case Fast::none:
        break;
      }
    }
    // Each instruction word's own label, one load from the word.
    decoder();
    // Needs g_pattern filled, hence the decoder call just before; with the array still zero, every
    // word would get the label of pattern 0. Unknown words hold kPatternCount and pick the last
    // label.
    for (uint32_t word = 0; word < 65536; ++word)
      op_labels[word] = labels[g_pattern[word]];
    patched = true;
  }
  const uint8_t* const ram = guest::ram;
  uint32_t pc;
  uint16_t op;
  // target and pending carry a delayed branch across its slot: an F_ block sets target, slot
  // raises pending, and done stores target in s.pc and lowers pending again.
  uint32_t target = 0;
  bool pending = false;
  // The count stays in a register; the state's copy is written when the run
  // ends.
  uint64_t count = s.count;
// The general entry to the next instruction. It reads pc back from the state, so it is right after
// any instruction, including those that changed it.
next:
  pc = s.pc;
  // Tested before the fetch, because the sentinel marks the end of the run and is not an address
  // to execute. The local count goes back into the state here.
  if (pc == kReturnSentinel) [[unlikely]] {
    s.count = count;
    return;
  }
  if constexpr (Checked) {
    // One unsigned compare covers both ends of the range, as an address below 0x8C010000 wraps to
    // a huge value. Slots hold one halfword each, so pc 0x8C010004 counts in entry 2, and the
    // array needs 0x78000 entries.
    if (histogram != nullptr && pc - 0x8C010000u < 0xF0000u)
      ++histogram[(pc - 0x8C010000u) >> 1];
  }
  // Code runs from main RAM in P1 almost always: one compare; any other
  // address takes the whole test.
  if (pc - 0x8C000000u < 0x1000000u) [[likely]]
    std::memcpy(&op, ram + (pc - 0x8C000000u), 2);
  else if (guest::in_main_ram(pc))
    std::memcpy(&op, ram + (pc & 0xFFFFFF), 2);
  else
    op = static_cast<uint16_t>(load16(pc));
  // Set before the jump, so an instruction that does not touch pc leaves it at the next word, and
  // BT or BF can simply overwrite it. The F_ blocks also find the slot's address in s.pc this way.
  s.pc = pc + 2;
  goto* op_labels[op];

// Works out the destination from T before the slot can alter it. When not taken, target is still
// pc + 4, so both cases pass through slot and done in the same way.
F_bt_s:
  target = pc + 4 + (s.t != 0 ? 2 * simm8(op) : 0);
  goto slot;
F_bf_s:
  target = pc + 4 + (s.t == 0 ? 2 * simm8(op) : 0);
  goto slot;
F_bra:
  // Same sum as in x_bra, but the slot and the pc write are left to the loop.
  target = pc + 4 + 2 * disp12(op);
  record_branch(pc, target);
  goto slot;
F_rts:
  // PR is read before the slot runs. An LDS.L @Rm+,PR in the slot therefore changes PR for later
  // and not the address of this return.
  target = s.pr;
  record_branch(pc, target);
  goto slot;
F_braf:
  // The register is read before the slot, which may change it.
  target = pc + 4 + s.r[rn(op)];
  record_branch(pc, target);
  goto slot;
// Calls that stay in this run (a target without a host function, no call
// watch or test under way) take the same road; the others the whole call path.
F_bsr:
  // The three calls differ in how they find the target and then meet at call. Each must set target
  // first, as the test there looks at it.
  target = pc + 4 + 2 * disp12(op);
  goto call;
F_bsrf:
  target = pc + 4 + s.r[rn(op)];
  goto call;
F_jsr:
  target = s.r[rn(op)];
  goto call;
call:
  // With a watch, shadow or test under way, or a native target, the table handler does the whole
  // job. pending stays false then, so done leaves the s.pc that the handler stored.
  if (diff::g_watch_count != 0 || diff::g_shadow != 0 || diff::g_testing != 0 || native_target(target)) {
    g_handlers[op](s, op, pc);
    goto done;
  }
  record_branch(pc, target);
  // The return address skips the slot: a call at 0x8C010000 returns to 0x8C010004. PR is written
  // before the slot runs, so a slot that stores PR stores the new value.
  s.pr = pc + 4;
  goto slot;
F_jmp:
  // The same choice as for calls, because a jump can also reach a native function, but PR is left
  // as it was.
  target = s.r[rn(op)];
  if (diff::g_watch_count != 0 || diff::g_shadow != 0 || diff::g_testing != 0 || native_target(target)) {
    x_jmp_rn(s, op, pc);
    goto done;
  }
  record_branch(pc, target);
  goto slot;
slot:
  // The slot instruction, with pc at its own address as the branch left it,
  // run through the handler table so that the instructions' own ends need
  // not ask whether a slot is under way; a delayed branch in a slot runs
  // whole, then the enclosing branch wins.
  pending = true;
  // pc, op and s.pc now all describe the slot instruction. The local pc moves by 2, and s.pc was
  // set to that address when the branch was fetched.
  pc += 2;
  op = fetch(pc);
  g_handlers[op](s, op, pc);
  goto done;

// Each instruction ends with its own fetch and dispatch of the next one when
// nothing else is due (no clock step, code in main RAM), so each has its own
// indirect jump to predict; everything else takes the common road through
// done and next.
#define X(mask, match, name)                                                                                           \
  L_##name : name(s, op, pc);                                                                                          \
  if constexpr (!Checked) {                                                                                            \
    if (((count + 1) & 255) != 0) [[likely]] {                                                                        \
      ++count;                                                                                                         \
      pc = keeps_pc<&name> ? pc + 2 : s.pc;                                                                            \
      if (pc - 0x8C000000u < 0x1000000u) [[likely]] {                                                                  \
        std::memcpy(&op, ram + (pc - 0x8C000000u), 2);                                                                 \
        s.pc = pc + 2;                                                                                                 \
        goto* op_labels[op];                                                                                           \
      }                                                                                                                \
      goto next;                                                                                                       \
    }                                                                                                                  \
  }                                                                                                                    \
  goto done;
  // On the short path, count + 1 being a multiple of 256 sends the instruction to done instead,
  // where count is raised and the clock step runs. Skipping done is possible since pending is
  // false here: slot instructions run through g_handlers and not through these labels. A pc
  // outside the 16 MB window, the return sentinel's check included, is left to next.
  SH4_INSTRUCTIONS(X)
#undef X
L_unknown:
  // After the report the run goes on with the following word, since s.pc was already moved past
  // this one.
  report_unknown_instruction(s, op);
done:
  // Runs once the slot is finished and replaces whatever s.pc holds, which makes the enclosing
  // branch win over one in its slot.
  if (pending) {
    pending = false;
    s.pc = target;
  }
  // Every 256th counted instruction advances the clock; a delayed branch and its slot pass here
  // together and count as one. From here the loop goes to next, which reads s.pc afresh.
  if ((++count & 255) == 0) [[unlikely]]
    clock_step(s);
  if constexpr (Checked) {
    // The limit is compared with the total in the state, which includes what earlier runs added,
    // and not with the length of this run alone. On stopping, s.pc is left at the next
    // instruction.
    if (self_test && count > limit) {
      s.count = count;
      std::fprintf(stderr, "sh4: no return after %llu instructions, pc %08x pr %08x r0 %08x r1 %08x\n",
                   static_cast<unsigned long long>(count), s.pc, s.pr, s.r[0], s.r[1]);
      return;
    }
  }
  goto next;
}

// The template's body is in this source file, so both versions are instantiated here for callers
// elsewhere to link against.
template void run_loop<true>(State&, uint64_t*, bool, uint64_t);
template void run_loop<false>(State&, uint64_t*, bool, uint64_t);

} // namespace detail

// Runs one given instruction as if it stood at address. Neither s.pc nor s.count is set here: a
// branch handler stores its own target, and for anything else moving pc on is up to the caller.
// Calling decoder each time makes sure that the table exists.
void execute(State& s, uint16_t instruction, uint32_t address) {
  detail::decoder()[instruction](s, instruction, address);
}

void report_unknown_instruction(State& s, uint16_t instruction) {
  // In a shadow run the exception leaves before the counter is touched, so such a word neither
  // counts nor prints.
  if (diff::g_shadow != 0)
    throw diff::Abort("runs into data");
  // The post-increment makes the test true for the first two reports; later ones are counted
  // silently.
  if (g_unknown++ < 2) {
    std::fprintf(stderr, "sh4: unknown instruction %04x at %08x; last branches:\n", instruction, s.pc);
    const uint32_t c = g_branch_count;
    // Prints at most the last 24 branches, oldest first. For c = 30, i runs from 6 to 29; the
    // comparison with 24 keeps the unsigned subtraction from wrapping when fewer were recorded.
    // The & 63 maps the running count to a place in a ring of 64.
    for (uint32_t i = c > 24 ? c - 24 : 0; i < c; ++i)
      std::fprintf(stderr, "  %08x -> %08x\n", g_branches[i & 63].from, g_branches[i & 63].to);
  }
}

uint64_t unknown_instructions() { return g_unknown; }

// Splits T, S, Q and M out into the state, where the handlers use them, and passes the whole value
// on to cpu::set_sr. sr_read later takes these four from the state and the remaining bits from
// cpu::sr. For 0x302, T is 0 and S, Q and M are 1.
void load_sr(State& s, uint32_t value) {
  s.t = value & 1;
  s.s = (value >> 1) & 1;
  s.q = (value >> 8) & 1;
  s.m = (value >> 9) & 1;
  cpu::set_sr(value);
}

void load_fpscr(State& s, uint32_t value) {
  // XOR shows whether bit 21, the bank select, changes. The float banks are exchanged only then;
  // writing the same bank bit again must leave the registers where they are. The test has to come
  // before s.fpscr is overwritten, as it needs the old value.
  if (((value ^ s.fpscr) & 0x200000u) != 0)
    swap_float_banks(s);
  // Keeps the low 22 bits, in the state's copy and in the one passed to cpu::set_fpscr alike.
  s.fpscr = value & 0x3FFFFF;
  cpu::set_fpscr(value & 0x3FFFFF);
}

// Exchanges the 16 registers in the state with the 16 in cpu::xf as raw words, so the handlers can
// go on using s.fr as the current bank. A second call undoes the first, so it must run exactly
// once for each change of the FPSCR bank bit, as load_fpscr and FRCHG do.
void swap_float_banks(State& s) {
  for (uint32_t i = 0; i < 16; ++i) {
    // Held aside because the next line overwrites that word of the bank. xf_get and xf_set share
    // the i ^ 1 mapping, so register i changes places with XF[i].
    const uint32_t x = xf_get(i);
    xf_set(i, s.fr[i]);
    s.fr[i] = x;
  }
}

} // namespace sh4
