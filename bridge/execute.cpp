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

namespace hw {
// The store-queue flush of a PREF, owned by the display-list capture. This
// stand-in (weak, so the capture's own definition replaces it) lets the
// interpreter link where no capture is built: the flush is then dropped.
[[gnu::weak]] void prefetch(uint32_t address);
[[gnu::weak]] void prefetch(uint32_t) {}
} // namespace hw

namespace sh4 {

namespace {

uint64_t g_unknown = 0;

constexpr uint32_t rn(uint32_t op) { return (op >> 8) & 15; }
constexpr uint32_t rm(uint32_t op) { return (op >> 4) & 15; }
constexpr uint32_t imm8(uint32_t op) { return op & 0xFF; }
constexpr uint32_t simm8(uint32_t op) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(op))); }
constexpr uint32_t disp12(uint32_t op) { return static_cast<uint32_t>((static_cast<int32_t>(op << 20)) >> 20); }
constexpr uint32_t sext8(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))); }
constexpr uint32_t sext16(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); }

inline uint32_t load32(uint32_t a) { return guest::load32_at(a); }
inline void store32(uint32_t a, uint32_t v) { guest::store32_at(a, v); }

inline float fget(const State& s, uint32_t i) { return std::bit_cast<float>(s.fr[i]); }
inline void fset(State& s, uint32_t i, float v) { s.fr[i] = std::bit_cast<uint32_t>(v); }

// XF[i] lives in word i ^ 1 of the shared bank.
inline uint32_t xf_get(uint32_t i) { return std::bit_cast<uint32_t>(cpu::xf[i ^ 1]); }
inline void xf_set(uint32_t i, uint32_t v) { cpu::xf[i ^ 1] = std::bit_cast<float>(v); }

inline uint32_t sr_read(const State& s) {
  return (cpu::sr & ~0x303u) | s.t | uint32_t{s.s} << 1 | uint32_t{s.q} << 8 | uint32_t{s.m} << 9;
}

inline uint64_t mac() { return uint64_t{cpu::mach} << 32 | cpu::macl; }
inline void set_mac(uint64_t v) {
  cpu::mach = static_cast<uint32_t>(v >> 32);
  cpu::macl = static_cast<uint32_t>(v);
}

inline void slot(State& s, uint32_t address) {
  const uint16_t op = fetch(address);
  detail::g_handlers[op](s, op, address);
}

// With FPSCR.SZ set, a register field names a pair: even f the pair FR[f],
// FR[f + 1]; odd f the pair XF[f - 1], XF[f] of the other bank.
inline bool pair_mode(const State& s) { return (s.fpscr & 0x100000u) != 0; }
inline void pair_get(const State& s, uint32_t f, uint32_t& first, uint32_t& second) {
  if ((f & 1) == 0) {
    first = s.fr[f];
    second = s.fr[f + 1];
  } else {
    first = xf_get(f - 1);
    second = xf_get(f);
  }
}
inline void pair_set(State& s, uint32_t f, uint32_t first, uint32_t second) {
  if ((f & 1) == 0) {
    s.fr[f] = first;
    s.fr[f + 1] = second;
  } else {
    xf_set(f - 1, first);
    xf_set(f, second);
  }
}
inline void fload(State& s, uint32_t f, uint32_t a) {
  if (pair_mode(s)) {
    const uint32_t first = load32(a);
    const uint32_t second = load32(a + 4);
    pair_set(s, f, first, second);
  } else {
    s.fr[f] = load32(a);
  }
}
inline void fstore(const State& s, uint32_t f, uint32_t a) {
  if (pair_mode(s)) {
    uint32_t first, second;
    pair_get(s, f, first, second);
    store32(a, first);
    store32(a + 4, second);
  } else {
    store32(a, s.fr[f]);
  }
}
inline uint32_t fsize(const State& s) { return pair_mode(s) ? 8 : 4; }

struct Pattern {
  uint16_t mask;
  uint16_t match;
  detail::Handler run;
};

using S = State;
using U = uint32_t;

#define OP [](S & s, U op, U a)

// clang-format off
const Pattern kPatterns[] = {
    // group 0
    {0xF0FF, 0x0002, OP { (void)a; s.r[rn(op)] = sr_read(s); }},                      // STC SR,Rn
    {0xF0FF, 0x0012, OP { (void)a; s.r[rn(op)] = cpu::gbr; }},                        // STC GBR,Rn
    {0xF0FF, 0x0022, OP { (void)a; s.r[rn(op)] = cpu::vbr; }},                        // STC VBR,Rn
    {0xF0FF, 0x0003, OP { call_from_interpreter(s, a, a + 4 + s.r[rn(op)], true, true); }},   // BSRF Rn
    {0xF0FF, 0x0023, OP { call_from_interpreter(s, a, a + 4 + s.r[rn(op)], false, false); }}, // BRAF Rn
    {0xF0FF, 0x0083, OP { (void)a; hw::prefetch(s.r[rn(op)]); }},                     // PREF @Rn
    {0xF0FF, 0x0093, OP { (void)s; (void)op; (void)a; }},                             // OCBI @Rn
    {0xF0FF, 0x00A3, OP { (void)s; (void)op; (void)a; }},                             // OCBP @Rn
    {0xF0FF, 0x00B3, OP { (void)s; (void)op; (void)a; }},                             // OCBWB @Rn
    {0xF0FF, 0x00C3, OP { (void)a; store32(s.r[rn(op)], s.r[0]); }},                  // MOVCA.L R0,@Rn
    {0xF00F, 0x0004, OP { (void)a; store8(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }},     // MOV.B Rm,@(R0,Rn)
    {0xF00F, 0x0005, OP { (void)a; store16(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }},    // MOV.W Rm,@(R0,Rn)
    {0xF00F, 0x0006, OP { (void)a; store32(s.r[0] + s.r[rn(op)], s.r[rm(op)]); }},    // MOV.L Rm,@(R0,Rn)
    {0xF00F, 0x0007, OP { (void)a; cpu::macl = s.r[rn(op)] * s.r[rm(op)]; }},        // MUL.L Rm,Rn
    {0xFFFF, 0x0008, OP { (void)op; (void)a; s.t = 0; }},                             // CLRT
    {0xFFFF, 0x0018, OP { (void)op; (void)a; s.t = 1; }},                             // SETT
    {0xFFFF, 0x0028, OP { (void)s; (void)op; (void)a; cpu::mach = cpu::macl = 0; }},  // CLRMAC
    {0xFFFF, 0x0048, OP { (void)op; (void)a; s.s = 0; }},                             // CLRS
    {0xFFFF, 0x0058, OP { (void)op; (void)a; s.s = 1; }},                             // SETS
    {0xF0FF, 0x0009, OP { (void)s; (void)op; (void)a; }},                             // NOP
    {0xF0FF, 0x0019, OP { (void)op; (void)a; s.t = s.q = s.m = 0; }},                 // DIV0U
    {0xF0FF, 0x0029, OP { (void)a; s.r[rn(op)] = s.t; }},                             // MOVT Rn
    {0xF0FF, 0x000A, OP { (void)a; s.r[rn(op)] = cpu::mach; }},                       // STS MACH,Rn
    {0xF0FF, 0x001A, OP { (void)a; s.r[rn(op)] = cpu::macl; }},                       // STS MACL,Rn
    {0xF0FF, 0x002A, OP { (void)a; s.r[rn(op)] = s.pr; }},                            // STS PR,Rn
    {0xF0FF, 0x005A, OP { (void)a; s.r[rn(op)] = s.fpul; }},                          // STS FPUL,Rn
    {0xF0FF, 0x006A, OP { (void)a; s.r[rn(op)] = s.fpscr; }},                         // STS FPSCR,Rn
    {0xFFFF, 0x000B, OP { (void)op; call_from_interpreter(s, a, s.pr, false, false); }}, // RTS
    {0xF00F, 0x000C, OP { (void)a; s.r[rn(op)] = sext8(load8(s.r[0] + s.r[rm(op)])); }},   // MOV.B @(R0,Rm),Rn
    {0xF00F, 0x000D, OP { (void)a; s.r[rn(op)] = sext16(load16(s.r[0] + s.r[rm(op)])); }}, // MOV.W @(R0,Rm),Rn
    {0xF00F, 0x000E, OP { (void)a; s.r[rn(op)] = load32(s.r[0] + s.r[rm(op)]); }},         // MOV.L @(R0,Rm),Rn
    {0xF00F, 0x000F, OP { (void)a;                                                    // MAC.L @Rm+,@Rn+
       const int32_t x = static_cast<int32_t>(load32(s.r[rm(op)]));
       s.r[rm(op)] += 4;
       const int32_t y = static_cast<int32_t>(load32(s.r[rn(op)]));
       s.r[rn(op)] += 4;
       set_mac(mac() + static_cast<uint64_t>(int64_t{x} * y)); }},

    // groups 1, 5, 7, 9, D, E
    {0xF000, 0x1000, OP { (void)a; store32(s.r[rn(op)] + 4 * (op & 15), s.r[rm(op)]); }}, // MOV.L Rm,@(disp,Rn)
    {0xF000, 0x5000, OP { (void)a; s.r[rn(op)] = load32(s.r[rm(op)] + 4 * (op & 15)); }}, // MOV.L @(disp,Rm),Rn
    {0xF000, 0x7000, OP { (void)a; s.r[rn(op)] += simm8(op); }},                           // ADD #imm,Rn
    {0xF000, 0x9000, OP { s.r[rn(op)] = sext16(load16(a + 4 + 2 * imm8(op))); }},          // MOV.W @(disp,PC),Rn
    {0xF000, 0xD000, OP { s.r[rn(op)] = load32((a & ~3u) + 4 + 4 * imm8(op)); }},          // MOV.L @(disp,PC),Rn
    {0xF000, 0xE000, OP { (void)a; s.r[rn(op)] = simm8(op); }},                            // MOV #imm,Rn

    // group 2
    {0xF00F, 0x2000, OP { (void)a; store8(s.r[rn(op)], s.r[rm(op)]); }},              // MOV.B Rm,@Rn
    {0xF00F, 0x2001, OP { (void)a; store16(s.r[rn(op)], s.r[rm(op)]); }},             // MOV.W Rm,@Rn
    {0xF00F, 0x2002, OP { (void)a; store32(s.r[rn(op)], s.r[rm(op)]); }},             // MOV.L Rm,@Rn
    {0xF00F, 0x2004, OP { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 1; store8(s.r[rn(op)], v); }},  // MOV.B Rm,@-Rn
    {0xF00F, 0x2005, OP { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 2; store16(s.r[rn(op)], v); }}, // MOV.W Rm,@-Rn
    {0xF00F, 0x2006, OP { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] -= 4; store32(s.r[rn(op)], v); }}, // MOV.L Rm,@-Rn
    {0xF00F, 0x2007, OP { (void)a;                                                    // DIV0S Rm,Rn
       s.q = static_cast<uint8_t>(s.r[rn(op)] >> 31);
       s.m = static_cast<uint8_t>(s.r[rm(op)] >> 31);
       s.t = s.q ^ s.m; }},
    {0xF00F, 0x2008, OP { (void)a; s.t = (s.r[rn(op)] & s.r[rm(op)]) == 0; }},        // TST Rm,Rn
    {0xF00F, 0x2009, OP { (void)a; s.r[rn(op)] &= s.r[rm(op)]; }},                    // AND Rm,Rn
    {0xF00F, 0x200A, OP { (void)a; s.r[rn(op)] ^= s.r[rm(op)]; }},                    // XOR Rm,Rn
    {0xF00F, 0x200B, OP { (void)a; s.r[rn(op)] |= s.r[rm(op)]; }},                    // OR Rm,Rn
    {0xF00F, 0x200C, OP { (void)a;                                                    // CMP/STR Rm,Rn
       const U x = s.r[rn(op)] ^ s.r[rm(op)];
       s.t = (x & 0xFF) == 0 || (x & 0xFF00) == 0 || (x & 0xFF0000) == 0 || (x & 0xFF000000) == 0; }},
    {0xF00F, 0x200D, OP { (void)a; s.r[rn(op)] = s.r[rm(op)] << 16 | s.r[rn(op)] >> 16; }}, // XTRCT Rm,Rn
    {0xF00F, 0x200E, OP { (void)a; cpu::macl = (s.r[rn(op)] & 0xFFFF) * (s.r[rm(op)] & 0xFFFF); }}, // MULU.W
    {0xF00F, 0x200F, OP { (void)a;                                                    // MULS.W
       cpu::macl = static_cast<U>(int32_t{static_cast<int16_t>(s.r[rn(op)])} * static_cast<int16_t>(s.r[rm(op)])); }},

    // group 3
    {0xF00F, 0x3000, OP { (void)a; s.t = s.r[rn(op)] == s.r[rm(op)]; }},              // CMP/EQ
    {0xF00F, 0x3002, OP { (void)a; s.t = s.r[rn(op)] >= s.r[rm(op)]; }},              // CMP/HS
    {0xF00F, 0x3003, OP { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) >= static_cast<int32_t>(s.r[rm(op)]); }}, // CMP/GE
    {0xF00F, 0x3004, OP { (void)a;                                                    // DIV1 Rm,Rn
       const uint8_t old_q = s.q;
       const uint8_t msb = static_cast<uint8_t>(s.r[rn(op)] >> 31);
       U& n = s.r[rn(op)];
       const U d = s.r[rm(op)];
       n = n << 1 | s.t;
       const U before = n;
       uint8_t c;
       if (old_q == s.m) {
         n = before - d;
         c = n > before;
       } else {
         n = before + d;
         c = n < before;
       }
       s.q = msb ^ c ^ s.m;
       s.t = s.q == s.m; }},
    {0xF00F, 0x3005, OP { (void)a; set_mac(uint64_t{s.r[rn(op)]} * s.r[rm(op)]); }}, // DMULU.L
    {0xF00F, 0x3006, OP { (void)a; s.t = s.r[rn(op)] > s.r[rm(op)]; }},               // CMP/HI
    {0xF00F, 0x3007, OP { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) > static_cast<int32_t>(s.r[rm(op)]); }}, // CMP/GT
    {0xF00F, 0x3008, OP { (void)a; s.r[rn(op)] -= s.r[rm(op)]; }},                    // SUB
    {0xF00F, 0x300A, OP { (void)a;                                                    // SUBC
       const U n = s.r[rn(op)], d = n - s.r[rm(op)], r = d - s.t;
       s.t = (n < d) | (d < r);
       s.r[rn(op)] = r; }},
    {0xF00F, 0x300B, OP { (void)a;                                                    // SUBV
       const U n = s.r[rn(op)], m = s.r[rm(op)], r = n - m;
       s.t = ((n ^ m) & (n ^ r)) >> 31;
       s.r[rn(op)] = r; }},
    {0xF00F, 0x300C, OP { (void)a; s.r[rn(op)] += s.r[rm(op)]; }},                    // ADD
    {0xF00F, 0x300D, OP { (void)a;                                                    // DMULS.L
       set_mac(static_cast<uint64_t>(int64_t{static_cast<int32_t>(s.r[rn(op)])} * static_cast<int32_t>(s.r[rm(op)]))); }},
    {0xF00F, 0x300E, OP { (void)a;                                                    // ADDC
       const U n = s.r[rn(op)], sum = n + s.r[rm(op)], r = sum + s.t;
       s.t = (n > sum) | (sum > r);
       s.r[rn(op)] = r; }},
    {0xF00F, 0x300F, OP { (void)a;                                                    // ADDV
       const U n = s.r[rn(op)], m = s.r[rm(op)], r = n + m;
       s.t = (~(n ^ m) & (n ^ r)) >> 31;
       s.r[rn(op)] = r; }},

    // group 4
    {0xF0FF, 0x4000, OP { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n <<= 1; }},   // SHLL
    {0xF0FF, 0x4020, OP { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n <<= 1; }},   // SHAL
    {0xF0FF, 0x4001, OP { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n >>= 1; }},     // SHLR
    {0xF0FF, 0x4021, OP { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n = static_cast<U>(static_cast<int32_t>(n) >> 1); }}, // SHAR
    {0xF0FF, 0x4004, OP { (void)a; U& n = s.r[rn(op)]; s.t = n >> 31; n = n << 1 | s.t; }},              // ROTL
    {0xF0FF, 0x4005, OP { (void)a; U& n = s.r[rn(op)]; s.t = n & 1; n = n >> 1 | U{s.t} << 31; }},        // ROTR
    {0xF0FF, 0x4024, OP { (void)a; U& n = s.r[rn(op)]; const uint8_t o = n >> 31; n = n << 1 | s.t; s.t = o; }},        // ROTCL
    {0xF0FF, 0x4025, OP { (void)a; U& n = s.r[rn(op)]; const uint8_t o = n & 1; n = n >> 1 | U{s.t} << 31; s.t = o; }}, // ROTCR
    {0xF0FF, 0x4008, OP { (void)a; s.r[rn(op)] <<= 2; }},                             // SHLL2
    {0xF0FF, 0x4018, OP { (void)a; s.r[rn(op)] <<= 8; }},                             // SHLL8
    {0xF0FF, 0x4028, OP { (void)a; s.r[rn(op)] <<= 16; }},                            // SHLL16
    {0xF0FF, 0x4009, OP { (void)a; s.r[rn(op)] >>= 2; }},                             // SHLR2
    {0xF0FF, 0x4019, OP { (void)a; s.r[rn(op)] >>= 8; }},                             // SHLR8
    {0xF0FF, 0x4029, OP { (void)a; s.r[rn(op)] >>= 16; }},                            // SHLR16
    {0xF0FF, 0x4010, OP { (void)a; s.t = --s.r[rn(op)] == 0; }},                      // DT
    {0xF0FF, 0x4011, OP { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) >= 0; }},  // CMP/PZ
    {0xF0FF, 0x4015, OP { (void)a; s.t = static_cast<int32_t>(s.r[rn(op)]) > 0; }},   // CMP/PL
    {0xF0FF, 0x401B, OP { (void)a;                                                    // TAS.B @Rn
       const U b = load8(s.r[rn(op)]);
       s.t = b == 0;
       store8(s.r[rn(op)], b | 0x80); }},
    {0xF0FF, 0x400B, OP { call_from_interpreter(s, a, s.r[rn(op)], true, true); }},  // JSR @Rn
    {0xF0FF, 0x402B, OP { call_from_interpreter(s, a, s.r[rn(op)], true, false); }}, // JMP @Rn
    {0xF0FF, 0x400A, OP { (void)a; cpu::mach = s.r[rn(op)]; }},                       // LDS Rm,MACH
    {0xF0FF, 0x401A, OP { (void)a; cpu::macl = s.r[rn(op)]; }},                       // LDS Rm,MACL
    {0xF0FF, 0x402A, OP { (void)a; s.pr = s.r[rn(op)]; }},                            // LDS Rm,PR
    {0xF0FF, 0x405A, OP { (void)a; s.fpul = s.r[rn(op)]; }},                          // LDS Rm,FPUL
    {0xF0FF, 0x406A, OP { (void)a; load_fpscr(s, s.r[rn(op)]); }},                    // LDS Rm,FPSCR
    {0xF0FF, 0x4006, OP { (void)a; cpu::mach = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }}, // LDS.L @Rm+,MACH
    {0xF0FF, 0x4016, OP { (void)a; cpu::macl = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }}, // LDS.L @Rm+,MACL
    {0xF0FF, 0x4026, OP { (void)a; s.pr = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }},      // LDS.L @Rm+,PR
    {0xF0FF, 0x4056, OP { (void)a; s.fpul = load32(s.r[rn(op)]); s.r[rn(op)] += 4; }},    // LDS.L @Rm+,FPUL
    {0xF0FF, 0x4066, OP { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; load_fpscr(s, v); }}, // LDS.L @Rm+,FPSCR
    {0xF0FF, 0x4002, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::mach); }}, // STS.L MACH,@-Rn
    {0xF0FF, 0x4012, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::macl); }}, // STS.L MACL,@-Rn
    {0xF0FF, 0x4022, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.pr); }},      // STS.L PR,@-Rn
    {0xF0FF, 0x4052, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.fpul); }},    // STS.L FPUL,@-Rn
    {0xF0FF, 0x4062, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], s.fpscr); }},   // STS.L FPSCR,@-Rn
    {0xF0FF, 0x400E, OP { (void)a; load_sr(s, s.r[rn(op)]); }},                       // LDC Rm,SR
    {0xF0FF, 0x401E, OP { (void)a; cpu::set_gbr(s.r[rn(op)]); }},                     // LDC Rm,GBR
    {0xF0FF, 0x402E, OP { (void)a; cpu::set_vbr(s.r[rn(op)]); }},                     // LDC Rm,VBR
    {0xF0FF, 0x4007, OP { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; load_sr(s, v); }},      // LDC.L @Rm+,SR
    {0xF0FF, 0x4017, OP { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; cpu::set_gbr(v); }},    // LDC.L @Rm+,GBR
    {0xF0FF, 0x4027, OP { (void)a; const U v = load32(s.r[rn(op)]); s.r[rn(op)] += 4; cpu::set_vbr(v); }},    // LDC.L @Rm+,VBR
    {0xF0FF, 0x4003, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], sr_read(s)); }}, // STC.L SR,@-Rn
    {0xF0FF, 0x4013, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::gbr); }},   // STC.L GBR,@-Rn
    {0xF0FF, 0x4023, OP { (void)a; s.r[rn(op)] -= 4; store32(s.r[rn(op)], cpu::vbr); }},   // STC.L VBR,@-Rn
    {0xF00F, 0x400C, OP { (void)a;                                                    // SHAD Rm,Rn
       const int32_t m = static_cast<int32_t>(s.r[rm(op)]);
       const U k = static_cast<U>(m) & 31;
       const int32_t n = static_cast<int32_t>(s.r[rn(op)]);
       s.r[rn(op)] = m >= 0 ? s.r[rn(op)] << k : static_cast<U>(k == 0 ? n >> 31 : n >> (32 - k)); }},
    {0xF00F, 0x400D, OP { (void)a;                                                    // SHLD Rm,Rn
       const int32_t m = static_cast<int32_t>(s.r[rm(op)]);
       const U k = static_cast<U>(m) & 31;
       const U n = s.r[rn(op)];
       s.r[rn(op)] = m >= 0 ? n << k : (k == 0 ? 0 : n >> (32 - k)); }},
    {0xF00F, 0x400F, OP { (void)a;                                                    // MAC.W @Rm+,@Rn+
       const int16_t x = static_cast<int16_t>(load16(s.r[rm(op)]));
       s.r[rm(op)] += 2;
       const int16_t y = static_cast<int16_t>(load16(s.r[rn(op)]));
       s.r[rn(op)] += 2;
       set_mac(mac() + static_cast<uint64_t>(int64_t{x} * y)); }},

    // group 6
    {0xF00F, 0x6000, OP { (void)a; s.r[rn(op)] = sext8(load8(s.r[rm(op)])); }},      // MOV.B @Rm,Rn
    {0xF00F, 0x6001, OP { (void)a; s.r[rn(op)] = sext16(load16(s.r[rm(op)])); }},    // MOV.W @Rm,Rn
    {0xF00F, 0x6002, OP { (void)a; s.r[rn(op)] = load32(s.r[rm(op)]); }},            // MOV.L @Rm,Rn
    {0xF00F, 0x6003, OP { (void)a; s.r[rn(op)] = s.r[rm(op)]; }},                    // MOV Rm,Rn
    {0xF00F, 0x6004, OP { (void)a;                                                   // MOV.B @Rm+,Rn
       const U v = sext8(load8(s.r[rm(op)]));
       if (rn(op) != rm(op)) s.r[rm(op)] += 1;
       s.r[rn(op)] = v; }},
    {0xF00F, 0x6005, OP { (void)a;                                                   // MOV.W @Rm+,Rn
       const U v = sext16(load16(s.r[rm(op)]));
       if (rn(op) != rm(op)) s.r[rm(op)] += 2;
       s.r[rn(op)] = v; }},
    {0xF00F, 0x6006, OP { (void)a;                                                   // MOV.L @Rm+,Rn
       const U v = load32(s.r[rm(op)]);
       if (rn(op) != rm(op)) s.r[rm(op)] += 4;
       s.r[rn(op)] = v; }},
    {0xF00F, 0x6007, OP { (void)a; s.r[rn(op)] = ~s.r[rm(op)]; }},                    // NOT
    {0xF00F, 0x6008, OP { (void)a;                                                    // SWAP.B
       const U v = s.r[rm(op)];
       s.r[rn(op)] = (v & 0xFFFF0000) | (v & 0xFF) << 8 | (v >> 8 & 0xFF); }},
    {0xF00F, 0x6009, OP { (void)a; const U v = s.r[rm(op)]; s.r[rn(op)] = v << 16 | v >> 16; }}, // SWAP.W
    {0xF00F, 0x600A, OP { (void)a;                                                    // NEGC
       const U d = 0 - s.r[rm(op)], r = d - s.t;
       s.t = (0 < d) | (d < r);
       s.r[rn(op)] = r; }},
    {0xF00F, 0x600B, OP { (void)a; s.r[rn(op)] = 0 - s.r[rm(op)]; }},                 // NEG
    {0xF00F, 0x600C, OP { (void)a; s.r[rn(op)] = s.r[rm(op)] & 0xFF; }},              // EXTU.B
    {0xF00F, 0x600D, OP { (void)a; s.r[rn(op)] = s.r[rm(op)] & 0xFFFF; }},            // EXTU.W
    {0xF00F, 0x600E, OP { (void)a; s.r[rn(op)] = sext8(s.r[rm(op)]); }},              // EXTS.B
    {0xF00F, 0x600F, OP { (void)a; s.r[rn(op)] = sext16(s.r[rm(op)]); }},             // EXTS.W

    // group 8 (the displacement forms' base register is in bits 4-7)
    {0xFF00, 0x8000, OP { (void)a; store8(s.r[rm(op)] + (op & 15), s.r[0]); }},       // MOV.B R0,@(disp,Rn)
    {0xFF00, 0x8100, OP { (void)a; store16(s.r[rm(op)] + 2 * (op & 15), s.r[0]); }},  // MOV.W R0,@(disp,Rn)
    {0xFF00, 0x8400, OP { (void)a; s.r[0] = sext8(load8(s.r[rm(op)] + (op & 15))); }},       // MOV.B @(disp,Rm),R0
    {0xFF00, 0x8500, OP { (void)a; s.r[0] = sext16(load16(s.r[rm(op)] + 2 * (op & 15))); }}, // MOV.W @(disp,Rm),R0
    {0xFF00, 0x8800, OP { (void)a; s.t = s.r[0] == simm8(op); }},                     // CMP/EQ #imm,R0
    {0xFF00, 0x8900, OP { if (s.t) s.pc = a + 4 + 2 * simm8(op); }},                  // BT
    {0xFF00, 0x8B00, OP { if (!s.t) s.pc = a + 4 + 2 * simm8(op); }},                 // BF
    {0xFF00, 0x8D00, OP {                                                             // BT/S
       const bool taken = s.t != 0;
       slot(s, a + 2);
       s.pc = a + 4 + (taken ? 2 * simm8(op) : 0); }},
    {0xFF00, 0x8F00, OP {                                                             // BF/S
       const bool taken = s.t == 0;
       slot(s, a + 2);
       s.pc = a + 4 + (taken ? 2 * simm8(op) : 0); }},

    // groups A, B
    {0xF000, 0xA000, OP {                                                             // BRA
       const U target = a + 4 + 2 * disp12(op);
       record_branch(a, target);
       slot(s, a + 2);
       s.pc = target; }},
    {0xF000, 0xB000, OP { call_from_interpreter(s, a, a + 4 + 2 * disp12(op), true, true); }}, // BSR

    // group C
    {0xFF00, 0xC000, OP { (void)a; store8(cpu::gbr + imm8(op), s.r[0]); }},           // MOV.B R0,@(disp,GBR)
    {0xFF00, 0xC100, OP { (void)a; store16(cpu::gbr + 2 * imm8(op), s.r[0]); }},      // MOV.W R0,@(disp,GBR)
    {0xFF00, 0xC200, OP { (void)a; store32(cpu::gbr + 4 * imm8(op), s.r[0]); }},      // MOV.L R0,@(disp,GBR)
    {0xFF00, 0xC400, OP { (void)a; s.r[0] = sext8(load8(cpu::gbr + imm8(op))); }},    // MOV.B @(disp,GBR),R0
    {0xFF00, 0xC500, OP { (void)a; s.r[0] = sext16(load16(cpu::gbr + 2 * imm8(op))); }}, // MOV.W @(disp,GBR),R0
    {0xFF00, 0xC600, OP { (void)a; s.r[0] = load32(cpu::gbr + 4 * imm8(op)); }},      // MOV.L @(disp,GBR),R0
    {0xFF00, 0xC700, OP { s.r[0] = (a & ~3u) + 4 + 4 * imm8(op); }},                  // MOVA @(disp,PC),R0
    {0xFF00, 0xC800, OP { (void)a; s.t = (s.r[0] & imm8(op)) == 0; }},                // TST #imm,R0
    {0xFF00, 0xC900, OP { (void)a; s.r[0] &= imm8(op); }},                            // AND #imm,R0
    {0xFF00, 0xCA00, OP { (void)a; s.r[0] ^= imm8(op); }},                            // XOR #imm,R0
    {0xFF00, 0xCB00, OP { (void)a; s.r[0] |= imm8(op); }},                            // OR #imm,R0
    {0xFF00, 0xCC00, OP { (void)a; s.t = (load8(cpu::gbr + s.r[0]) & imm8(op)) == 0; }}, // TST.B #imm,@(R0,GBR)
    {0xFF00, 0xCD00, OP { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) & imm8(op)); }}, // AND.B
    {0xFF00, 0xCE00, OP { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) ^ imm8(op)); }}, // XOR.B
    {0xFF00, 0xCF00, OP { (void)a; const U e = cpu::gbr + s.r[0]; store8(e, load8(e) | imm8(op)); }}, // OR.B

    // group F: single-precision FPU
    {0xF00F, 0xF000, OP { (void)a; fset(s, rn(op), fget(s, rn(op)) + fget(s, rm(op))); }}, // FADD
    {0xF00F, 0xF001, OP { (void)a; fset(s, rn(op), fget(s, rn(op)) - fget(s, rm(op))); }}, // FSUB
    {0xF00F, 0xF002, OP { (void)a; fset(s, rn(op), fget(s, rn(op)) * fget(s, rm(op))); }}, // FMUL
    {0xF00F, 0xF003, OP { (void)a; fset(s, rn(op), fget(s, rn(op)) / fget(s, rm(op))); }}, // FDIV
    {0xF00F, 0xF004, OP { (void)a; s.t = fget(s, rn(op)) == fget(s, rm(op)); }},      // FCMP/EQ
    {0xF00F, 0xF005, OP { (void)a; s.t = fget(s, rn(op)) > fget(s, rm(op)); }},       // FCMP/GT
    {0xF00F, 0xF006, OP { (void)a; fload(s, rn(op), s.r[0] + s.r[rm(op)]); }},        // FMOV.S @(R0,Rm),FRn
    {0xF00F, 0xF007, OP { (void)a; fstore(s, rm(op), s.r[0] + s.r[rn(op)]); }},       // FMOV.S FRm,@(R0,Rn)
    {0xF00F, 0xF008, OP { (void)a; fload(s, rn(op), s.r[rm(op)]); }},                 // FMOV.S @Rm,FRn
    {0xF00F, 0xF009, OP { (void)a;                                                    // FMOV.S @Rm+,FRn
       const U at = s.r[rm(op)];
       s.r[rm(op)] += fsize(s);
       fload(s, rn(op), at); }},
    {0xF00F, 0xF00A, OP { (void)a; fstore(s, rm(op), s.r[rn(op)]); }},                // FMOV.S FRm,@Rn
    {0xF00F, 0xF00B, OP { (void)a; s.r[rn(op)] -= fsize(s); fstore(s, rm(op), s.r[rn(op)]); }}, // FMOV.S FRm,@-Rn
    {0xF00F, 0xF00C, OP { (void)a;                                                    // FMOV FRm,FRn
       if (pair_mode(s)) {
         uint32_t first, second;
         pair_get(s, rm(op), first, second);
         pair_set(s, rn(op), first, second);
       } else {
         s.fr[rn(op)] = s.fr[rm(op)];
       } }},
    {0xF00F, 0xF00E, OP { (void)a; fset(s, rn(op), std::fmaf(fget(s, 0), fget(s, rm(op)), fget(s, rn(op)))); }}, // FMAC
    {0xF0FF, 0xF00D, OP { (void)a; s.fr[rn(op)] = s.fpul; }},                         // FSTS FPUL,FRn
    {0xF0FF, 0xF01D, OP { (void)a; s.fpul = s.fr[rn(op)]; }},                         // FLDS FRn,FPUL
    {0xF0FF, 0xF02D, OP { (void)a; fset(s, rn(op), static_cast<float>(static_cast<int32_t>(s.fpul))); }}, // FLOAT
    {0xF0FF, 0xF03D, OP { (void)a; s.fpul = static_cast<U>(cpu::ftrc(fget(s, rn(op)))); }}, // FTRC
    {0xF0FF, 0xF04D, OP { (void)a; s.fr[rn(op)] ^= 0x80000000u; }},                   // FNEG
    {0xF0FF, 0xF05D, OP { (void)a; s.fr[rn(op)] &= 0x7FFFFFFFu; }},                   // FABS
    {0xF0FF, 0xF06D, OP { (void)a; fset(s, rn(op), std::sqrt(fget(s, rn(op)))); }},   // FSQRT
    {0xF0FF, 0xF07D, OP { (void)a; fset(s, rn(op), 1.0f / std::sqrt(fget(s, rn(op)))); }}, // FSRRA
    {0xF0FF, 0xF08D, OP { (void)a; s.fr[rn(op)] = 0x00000000u; }},                    // FLDI0
    {0xF0FF, 0xF09D, OP { (void)a; s.fr[rn(op)] = 0x3F800000u; }},                    // FLDI1
    {0xF0FF, 0xF0ED, OP { (void)a;                                                    // FIPR FVm,FVn
       const U v = ((op >> 10) & 3) * 4, w = ((op >> 8) & 3) * 4;
       double sum = 0.0;
       for (U i = 0; i < 4; ++i)
         sum = sum + double{fget(s, v + i)} * double{fget(s, w + i)};
       fset(s, v + 3, static_cast<float>(sum)); }},
    {0xF3FF, 0xF1FD, OP { (void)a;                                                    // FTRV XMTRX,FVn
       const U j = ((op >> 10) & 3) * 4;
       double in[4];
       for (U k = 0; k < 4; ++k)
         in[k] = fget(s, j + k);
       float out[4];
       for (U i = 0; i < 4; ++i) {
         double sum = 0.0;
         for (U k = 0; k < 4; ++k)
           sum = sum + double{std::bit_cast<float>(xf_get(i + 4 * k))} * in[k];
         out[i] = static_cast<float>(sum);
       }
       for (U i = 0; i < 4; ++i)
         fset(s, j + i, out[i]); }},
    {0xFFFF, 0xF3FD, OP { (void)op; (void)a; s.fpscr ^= 0x100000u; }},               // FSCHG
    {0xFFFF, 0xFBFD, OP { (void)op; (void)a; s.fpscr ^= 0x200000u; swap_float_banks(s); }}, // FRCHG
    {0xF1FF, 0xF0FD, OP { (void)a;                                                    // FSCA FPUL,DRn
       const orvel::sh4::FscaEntry e = orvel::sh4::fsca_table()[s.fpul & 0xFFFF];
       fset(s, rn(op), e.sine);
       fset(s, rn(op) + 1, e.cosine); }},
};
// clang-format on

#undef OP

void unknown(State& s, uint32_t op, uint32_t) { report_unknown_instruction(s, static_cast<uint16_t>(op)); }

} // namespace

namespace detail {

Handler g_handlers[65536];

const Handler* decoder() {
  static const bool built = [] {
    for (Handler& h : g_handlers)
      h = nullptr;
    for (const Pattern& p : kPatterns) {
      for (uint32_t op = 0; op < 65536; ++op) {
        if ((op & p.mask) != p.match)
          continue;
        if (g_handlers[op] != nullptr) {
          std::fprintf(stderr, "sh4: two instruction patterns decode %04x\n", op);
          std::abort();
        }
        g_handlers[op] = p.run;
      }
    }
    for (Handler& h : g_handlers)
      if (h == nullptr)
        h = &unknown;
    return true;
  }();
  (void)built;
  return g_handlers;
}

} // namespace detail

void execute(State& s, uint16_t instruction, uint32_t address) {
  detail::decoder()[instruction](s, instruction, address);
}

void report_unknown_instruction(State& s, uint16_t instruction) {
  if (diff::g_shadow != 0)
    throw diff::Abort("runs into data");
  if (g_unknown++ < 2) {
    std::fprintf(stderr, "sh4: unknown instruction %04x at %08x; last branches:\n", instruction, s.pc);
    const uint32_t c = g_branch_count;
    for (uint32_t i = c > 24 ? c - 24 : 0; i < c; ++i)
      std::fprintf(stderr, "  %08x -> %08x\n", g_branches[i & 63].from, g_branches[i & 63].to);
  }
}

uint64_t unknown_instructions() { return g_unknown; }

void load_sr(State& s, uint32_t value) {
  s.t = value & 1;
  s.s = (value >> 1) & 1;
  s.q = (value >> 8) & 1;
  s.m = (value >> 9) & 1;
  cpu::set_sr(value);
}

void load_fpscr(State& s, uint32_t value) {
  if (((value ^ s.fpscr) & 0x200000u) != 0)
    swap_float_banks(s);
  s.fpscr = value & 0x3FFFFF;
  cpu::set_fpscr(value & 0x3FFFFF);
}

void swap_float_banks(State& s) {
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t x = xf_get(i);
    xf_set(i, s.fr[i]);
    s.fr[i] = x;
  }
}

} // namespace sh4
