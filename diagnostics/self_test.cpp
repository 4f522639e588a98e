/*
 * Checks native routines against the same routines run as SH-4 machine code, and counts where they
 * disagree. self_test() is the entry: it runs the division, transform, matrix, random-input and
 * flush tests in turn and adds up their results. Natives come from the table behind
 * self_test_natives(), which has to be filled in beforehand; a null entry only leaves its tests
 * out. The tests share guest scratch memory and cpu::xf, so inputs that the native run may have
 * changed are set up again, or kept in a second copy, for the machine code.
 */
#include "diagnostics/self_test.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "bridge/interpreter.h"
#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"

namespace sh4 {

namespace {

// Lies well above the scratch area that test_row compares, so what the machine code pushes here is
// not taken for a difference.
constexpr uint32_t kStack = 0x8CFF0000;
constexpr uint32_t kScratch = 0x8CF00000;

// A generator re-seeded for each test; a draw is one tempered output.
struct Draws {
  std::mt19937 mt;
  explicit Draws(uint32_t seed) : mt(seed) {}
  uint32_t draw() { return static_cast<uint32_t>(mt()); }
  // Special floats, raw words and ordinary floats in [-100, 100).
  uint32_t test_word() {
    static constexpr uint32_t kSpecialFloats[11] = {0x00000000, 0x80000000, 0x3F800000, 0xBF800000,
                                                    0x7F800000, 0xFF800000, 0x7FC00000, 0x000116C2,
                                                    0x800116C2, 0x7F61B1E6, 0xFF61B1E6};
    // Both words are drawn before the kind is looked at, so each call uses two draws. Of the 16
    // kinds, 0 gives a special float, 1 a raw word and the other 14 an ordinary float.
    const uint32_t kind = draw() & 15;
    const uint32_t v = draw();
    if (kind == 0)
      return kSpecialFloats[v % 11];
    if (kind == 1)
      return v;
    float f = static_cast<float>(v);
    // For example, v = 0x40000000 gives 0.25, then 50, then -50.
    f = f * 0x1p-32f;
    f = f * 200.0f;
    f = f - 100.0f;
    return std::bit_cast<uint32_t>(f);
  }
};

// Routines whose native is not there yet: left out, and named once at the end.
std::set<std::string_view>& missing() {
  // The set holds views, so the names must outlive it; the tests pass string literals. A routine
  // missed by several tests is still named once.
  static std::set<std::string_view> names;
  return names;
}

// Routines whose machine code is not in the image (a zero first word): their
// machine code cannot be run, so their tests are left out.
std::set<std::string_view>& absent() {
  static std::set<std::string_view> names;
  return names;
}
// Also records the name for the list self_test prints at the end, so a caller only has to return.
bool no_code(const char* name, uint32_t address) {
  if (guest::read16(address) != 0)
    return false;
  absent().insert(name);
  return true;
}

// The self-test's lines, with values shown as the IEEE formats hold them
// whatever the guest's denormal mode.
template <class... A> void say(const char* format, A... values) {
  orvel::sh4::NearestRounding nearest;
  std::printf(format, values...);
}

// With the sign dropped, 0x7F800000 is infinity and anything above it a NaN: 0xFF800000 gives
// false, 0x7FC00000 true.
bool is_nan(uint32_t w) { return (w & 0x7FFFFFFFu) > 0x7F800000u; }
// Two NaNs match whatever their payloads, but 0 and -0 do not.
bool same_bits(uint32_t a, uint32_t b) { return a == b || (is_nan(a) && is_nan(b)); }

struct Regs {
  uint32_t r[16] = {};
  float fr[16] = {};
};

CallResult run(uint32_t address, Regs regs) {
  regs.r[15] = kStack;
  return run_regs(address, regs.r, regs.fr);
}

// cpu::xf holds each pair of registers swapped: register 0 is at index 1 and register 1 at index
// 0. Both load_xf functions store in the same order, so the three must change together.
uint32_t xf_reg(int i) { return std::bit_cast<uint32_t>(cpu::xf[i ^ 1]); }
void load_xf(const uint32_t (&words)[16]) {
  for (int i = 0; i < 16; ++i)
    cpu::xf[i ^ 1] = std::bit_cast<float>(words[i]);
}
void load_xf(const float (&m)[16]) {
  for (int i = 0; i < 16; ++i)
    cpu::xf[i ^ 1] = m[i];
}

void write_floats(uint32_t address, const float* v, int n) {
  for (int i = 0; i < n; ++i)
    guest::write_float(address + 4 * i, v[i]);
}

// --- division ---

int division_test(const char* name, uint32_t address, uint32_t (*native)(uint32_t, uint32_t)) {
  if (native == nullptr) {
    missing().insert(name);
    return 0;
  }
  Draws g(1);
  int differing = 0;
  for (int k = 0; k < 2000; ++k) {
    const uint32_t a = g.draw(), b = g.draw();
    // Mixes sizes and signs: every third x is a single byte, and every fifth is the negative of
    // its low 12 bits. At k = 15 both apply: a = 0x12345678 gives 0x78, then 0xFFFFFF88, which is
    // -120 when signed.
    uint32_t x = k % 3 != 0 ? a : a & 0xFF;
    if (k % 5 == 0)
      x = 0u - (x & 0xFFF);
    // The masks can leave 0, which is replaced so that neither side is run with x = 0.
    if (x == 0)
      x = 7;
    Regs regs;
    regs.r[0] = x;
    regs.r[1] = b;
    const uint32_t interpreted = static_cast<uint32_t>(run(address, regs).int_word);
    const uint32_t expected = native(x, b);
    if (interpreted == expected)
      continue;
    if (++differing <= 4)
      say("  %s(%d, %d): interpreted %d, native %d\n", name, static_cast<int32_t>(x), static_cast<int32_t>(b),
          static_cast<int32_t>(interpreted), static_cast<int32_t>(expected));
  }
  return differing;
}

// --- point and vector ---

int transform_test(const char* name, uint32_t address, void (*native)(uint32_t, uint32_t, uint32_t),
                   const float (&expected)[3]) {
  if (native == nullptr) {
    missing().insert(name);
    return 0;
  }
  if (no_code(name, address))
    return 0;
  // The point is a row multiplied by the matrix: x is 1.5 * 0.5 - 2 * 3 - 4 * 1 + 10 = 0.75, the
  // value self_test expects of njCalcPoint. njCalcVector leaves out the last matrix row, so its x
  // is 0.75 - 6 - 4 = -9.25.
  static constexpr float kMatrix[16] = {0.5f, 1, -2, 0, 3, 0.25f, 1.5f, 0, -1, 2, 0.75f, 0, 10, -20, 30, 1};
  static constexpr float kPoint[3] = {1.5f, -2, 4};
  write_floats(kScratch, kMatrix, 16);
  write_floats(kScratch + 0x40, kPoint, 3);
  // The native writes at +0x50 and the machine code at +0x60, so neither overwrites the other's
  // result or the shared inputs.
  native(kScratch, kScratch + 0x40, kScratch + 0x50);
  Regs regs;
  regs.r[4] = kScratch;
  regs.r[5] = kScratch + 0x40;
  regs.r[6] = kScratch + 0x60;
  run(address, regs);
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const float n = guest::read_float(kScratch + 0x50 + 4 * i);
    const float m = guest::read_float(kScratch + 0x60 + 4 * i);
    // Each side is checked against the expected value, not against the other. The negated form
    // makes a NaN fail, since comparisons with NaN are false.
    if (!(std::fabs(n - expected[i]) <= 0.001f) || !(std::fabs(m - expected[i]) <= 0.001f)) {
      ++count;
      say("  %s[%d]: interpreted %g, decompiled %g, expected %g\n", name, i, m, n, expected[i]);
    }
  }
  return count;
}

// --- matrix operations ---

constexpr float kA[16] = {0.8f, 0.1f, -0.5f, 0, -0.2f, 0.9f, 0.3f, 0, 0.55f, -0.35f, 0.75f, 0, 5, -7, 11, 1};
constexpr float kB[16] = {1.5f, -0.25f, 0.1f, 0, 0.3f, 0.6f, -0.9f, 0, -0.4f, 0.2f, 1.1f, 0, -3, 4, 2.5f, 1};

// One call described twice: the lambda passes the arguments to the native, while r5, r6 and fr
// hold the same values for the machine code's registers, so a change to one needs the other. With
// current set, both sides get 0 as the matrix argument and work on the matrix in xf.
struct MatrixTest {
  const char* name;
  uint32_t address;
  uint8_t current;
  // Calls the native with the matrix argument and the row's fixed arguments;
  // false when the native is not there.
  bool (*native)(uint32_t m);
  uint32_t r5, r6;
  float fr[4];
};

// The lambdas read the table when they are called, so natives filled in after the test tables were
// built are still seen.
SelfTestNatives& nat() { return self_test_natives(); }

template <class F, class... A> bool call_if(F* f, A... args) {
  if (f == nullptr)
    return false;
  f(args...);
  return true;
}

// clang-format off
const MatrixTest kMatrixTests[] = {
    {"njUnitMatrix", 0x8C015658, 0, [](uint32_t m) { return call_if(nat().njUnitMatrix, m); }, 0, 0, {}},
    {"njUnitMatrix", 0x8C015658, 1, [](uint32_t m) { return call_if(nat().njUnitMatrix, m); }, 0, 0, {}},
    {"njMultiMatrix", 0x8C0150BC, 0, [](uint32_t m) { return call_if(nat().njMultiMatrix, m, 0x8CF00300u); }, 0x8CF00300, 0, {}},
    {"njMultiMatrix", 0x8C0150BC, 1, [](uint32_t m) { return call_if(nat().njMultiMatrix, m, 0x8CF00300u); }, 0x8CF00300, 0, {}},
    {"njTranslate", 0x8C0155F0, 0, [](uint32_t m) { return call_if(nat().njTranslate, m, 1.5f, -2.0f, 3.25f); }, 0, 0, {1.5f, -2.0f, 3.25f, 0}},
    {"njTranslate", 0x8C0155F0, 1, [](uint32_t m) { return call_if(nat().njTranslate, m, 1.5f, -2.0f, 3.25f); }, 0, 0, {1.5f, -2.0f, 3.25f, 0}},
    {"njRotateX", 0x8C015310, 0, [](uint32_t m) { return call_if(nat().njRotateX, m, 0x1234); }, 0x1234, 0, {}},
    {"njRotateX", 0x8C015310, 1, [](uint32_t m) { return call_if(nat().njRotateX, m, 0x1234); }, 0x1234, 0, {}},
    {"njRotateY", 0x8C0153A4, 0, [](uint32_t m) { return call_if(nat().njRotateY, m, 0x2345); }, 0x2345, 0, {}},
    {"njRotateY", 0x8C0153A4, 1, [](uint32_t m) { return call_if(nat().njRotateY, m, 0x2345); }, 0x2345, 0, {}},
    {"njRotateZ", 0x8C015440, 0, [](uint32_t m) { return call_if(nat().njRotateZ, m, 0x3456); }, 0x3456, 0, {}},
    {"njRotateZ", 0x8C015440, 1, [](uint32_t m) { return call_if(nat().njRotateZ, m, 0x3456); }, 0x3456, 0, {}},
    {"njScale", 0x8C0154DC, 0, [](uint32_t m) { return call_if(nat().njScale, m, 2.0f, 0.5f, -1.5f); }, 0, 0, {2.0f, 0.5f, -1.5f, 0}},
    {"njScale", 0x8C0154DC, 1, [](uint32_t m) { return call_if(nat().njScale, m, 2.0f, 0.5f, -1.5f); }, 0, 0, {2.0f, 0.5f, -1.5f, 0}},
    {"njInvertMatrix", 0x8C0148B4, 0, [](uint32_t m) { return call_if(nat().njInvertMatrix, m); }, 0, 0, {}},
    {"njInvertMatrix", 0x8C0148B4, 1, [](uint32_t m) { return call_if(nat().njInvertMatrix, m); }, 0, 0, {}},
    {"njSetMatrix", 0x8C01557C, 0, [](uint32_t m) { return call_if(nat().njSetMatrix, m, 0x8CF00300u); }, 0x8CF00300, 0, {}},
    {"njSetMatrix", 0x8C01557C, 1, [](uint32_t m) { return call_if(nat().njSetMatrix, m, 0x8CF00300u); }, 0x8CF00300, 0, {}},
    {"njGetMatrix", 0x8C014714, 0, [](uint32_t m) { return call_if(nat().njGetMatrix, m); }, 0, 0, {}},
};
// clang-format on

bool close(float p, float q) { return std::fabs(p - q) <= (std::fabs(p) + 1) * 0.0001f; }

// Both sides start with kA in xf and in memory, the native on the copy at 0x8CF00100 and the
// machine code on the one at 0x8CF00200. xf and memory are both compared, whichever is the target,
// so a side effect that only one side has shows up. A row adds at most 1, however many elements
// differ.
int matrix_test(const MatrixTest& t) {
  const uint32_t m_native = t.current != 0 ? 0 : 0x8CF00100;
  write_floats(0x8CF00100, kA, 16);
  write_floats(0x8CF00200, kA, 16);
  write_floats(0x8CF00300, kB, 16);
  load_xf(kA);
  if (no_code(t.name, t.address))
    return 0;
  if (!t.native(m_native)) {
    missing().insert(t.name);
    return 0;
  }
  uint32_t native_xf[16], native_mem[16];
  for (int i = 0; i < 16; ++i) {
    native_xf[i] = xf_reg(i);
    native_mem[i] = guest::read32(0x8CF00100 + 4 * i);
  }
  // The native may have changed xf; without this the machine code would start from the native's
  // result.
  load_xf(kA);
  Regs regs;
  regs.r[4] = t.current != 0 ? 0 : 0x8CF00200;
  regs.r[5] = t.r5;
  regs.r[6] = t.r6;
  for (int i = 0; i < 4; ++i)
    regs.fr[4 + i] = t.fr[i];
  run(t.address, regs);
  int mismatches = 0;
  for (int i = 0; i < 16; ++i) {
    const float xi = std::bit_cast<float>(xf_reg(i)), xn = std::bit_cast<float>(native_xf[i]);
    const float mi = guest::read_float(0x8CF00200 + 4 * i), mn = std::bit_cast<float>(native_mem[i]);
    // The tolerance is (|interpreted| + 1) * 0.0001, so 0.0006 at 5 and 0.0001 near 0. A NaN is
    // never close, not even to another NaN.
    if (close(xi, xn) && close(mi, mn))
      continue;
    if (++mismatches <= 3)
      say("  %s%s [%d]: xf interpreted %g decompiled %g, memory interpreted %g decompiled %g\n", t.name,
          t.current != 0 ? " (current)" : "", i, xi, xn, mi, mn);
  }
  return mismatches != 0 ? 1 : 0;
}

// --- scalar and matrix routines under random inputs ---

enum class Reg : uint8_t { zero, m, r, s200, s210 };

// One routine for test_row. r4 and r5 say which value goes into each register and must agree with
// the arguments the lambda passes. Setting current lets even rounds pass 0 as the matrix; it is
// for routines that accept that.
struct RoutineTest {
  const char* name;
  uint32_t address;
  uint32_t kind; // 0: registers and memory only, 1: float in fr0, 2: integer in r0
  uint8_t current;
  // The native call with M, R and the three argument words; the result's bits.
  // False when the native is not there.
  bool (*native)(uint32_t m, uint32_t r, const uint32_t* a, uint32_t& result);
  Reg r4, r5;
};

template <class F, class... A> bool call_float(uint32_t& out, F* f, A... args) {
  if (f == nullptr)
    return false;
  out = std::bit_cast<uint32_t>(f(args...));
  return true;
}
template <class F, class... A> bool call_int(uint32_t& out, F* f, A... args) {
  if (f == nullptr)
    return false;
  out = static_cast<uint32_t>(f(args...));
  return true;
}

float fl(uint32_t w) { return std::bit_cast<float>(w); }
int32_t s32(uint32_t w) { return static_cast<int32_t>(w); }

// clang-format off
const RoutineTest kRoutineTests[] = {
    {"njSin", 0x8C015740, 1, 0, [](uint32_t, uint32_t r, const uint32_t*, uint32_t& o) { return call_float(o, nat().njSin, s32(r)); }, Reg::r, Reg::zero},
    {"njCos", 0x8C015730, 1, 0, [](uint32_t, uint32_t r, const uint32_t*, uint32_t& o) { return call_float(o, nat().njCos, s32(r)); }, Reg::r, Reg::zero},
    {"njSqrt", 0x8C01574C, 1, 0, [](uint32_t, uint32_t, const uint32_t* a, uint32_t& o) { return call_float(o, nat().njSqrt, fl(a[0])); }, Reg::zero, Reg::zero},
    {"njUnitMatrix", 0x8C015658, 0, 1, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njUnitMatrix, m); }, Reg::m, Reg::zero},
    {"njSetMatrix", 0x8C01557C, 0, 1, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njSetMatrix, m, 0x8CF00200u); }, Reg::m, Reg::s200},
    {"njGetMatrix", 0x8C014714, 0, 0, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njGetMatrix, m); }, Reg::m, Reg::zero},
    {"njRotateX", 0x8C015310, 0, 1, [](uint32_t m, uint32_t r, const uint32_t*, uint32_t&) { return call_if(nat().njRotateX, m, s32(r)); }, Reg::m, Reg::r},
    {"njRotateY", 0x8C0153A4, 0, 1, [](uint32_t m, uint32_t r, const uint32_t*, uint32_t&) { return call_if(nat().njRotateY, m, s32(r)); }, Reg::m, Reg::r},
    {"njRotateZ", 0x8C015440, 0, 1, [](uint32_t m, uint32_t r, const uint32_t*, uint32_t&) { return call_if(nat().njRotateZ, m, s32(r)); }, Reg::m, Reg::r},
    {"njScale", 0x8C0154DC, 0, 1, [](uint32_t m, uint32_t, const uint32_t* a, uint32_t&) { return call_if(nat().njScale, m, fl(a[0]), fl(a[1]), fl(a[2])); }, Reg::m, Reg::zero},
    {"njTranslate", 0x8C0155F0, 0, 1, [](uint32_t m, uint32_t, const uint32_t* a, uint32_t&) { return call_if(nat().njTranslate, m, fl(a[0]), fl(a[1]), fl(a[2])); }, Reg::m, Reg::zero},
    {"njTranslateEx", 0x8C0144F0, 0, 0, [](uint32_t, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njTranslateEx, 0x8CF00200u); }, Reg::s200, Reg::zero},
    {"njRotateEx", 0x8C014418, 0, 0, [](uint32_t, uint32_t r, const uint32_t*, uint32_t&) { return call_if(nat().njRotateEx, 0x8CF00200u, s32(r)); }, Reg::s200, Reg::r},
    {"njScaleEx", 0x8C0144B0, 0, 0, [](uint32_t, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njScaleEx, 0x8CF00200u); }, Reg::s200, Reg::zero},
    {"njCalcPointEx", 0x8C014250, 0, 0, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njCalcPointEx, 0x8CF00200u, m); }, Reg::s200, Reg::m},
    {"njUnitRotPortion", 0x8C0156C4, 0, 1, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njUnitRotPortion, m); }, Reg::m, Reg::zero},
    {"njGetTranslation", 0x8C014740, 0, 1, [](uint32_t m, uint32_t, const uint32_t*, uint32_t&) { return call_if(nat().njGetTranslation, m, 0x8CF00200u); }, Reg::m, Reg::s200},
    {"njCalcScreen", 0x8C02F654, 2, 0, [](uint32_t, uint32_t, const uint32_t*, uint32_t& o) { return call_int(o, nat().njCalcScreen, 0x8CF00200u, 0x8CF00210u, 0x8CF00214u); }, Reg::s200, Reg::s210},
    {"njCollisionCheckSS", 0x8C0159E8, 2, 0, [](uint32_t m, uint32_t, const uint32_t*, uint32_t& o) { return call_int(o, nat().njCollisionCheckSS, m, 0x8CF00200u); }, Reg::m, Reg::s200},
    {"njPushMatrixEx", 0x8C01429C, 2, 0, [](uint32_t, uint32_t, const uint32_t*, uint32_t& o) { return call_int(o, nat().njPushMatrixEx); }, Reg::zero, Reg::zero},
    {"njPopMatrixEx", 0x8C01426C, 2, 0, [](uint32_t, uint32_t, const uint32_t*, uint32_t& o) { return call_int(o, nat().njPopMatrixEx); }, Reg::zero, Reg::zero},
};
// clang-format on

uint32_t reg_value(Reg r, uint32_t m, uint32_t angle) {
  switch (r) {
  case Reg::m:
    return m;
  case Reg::r:
    return angle;
  case Reg::s200:
    return 0x8CF00200;
  case Reg::s210:
    return 0x8CF00210;
  default:
    return 0;
  }
}

// Reaches from 0x8CF00000 to 0x8CF00BFF, which takes in the buffers test_row fills there. A write
// beyond it is neither undone nor compared.
constexpr uint32_t kImageBytes = 3072;
constexpr uint32_t kImageWords = kImageBytes / 4;

// --- sprite vertices through the store queues ---

bool same_flushes(const std::vector<hw::SqFlush>& a, const std::vector<hw::SqFlush>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].address != b[i].address || std::memcmp(a[i].words, b[i].words, sizeof a[i].words) != 0)
      return false;
  return true;
}

// Gives the native and the machine code the same vertices and compares the store queue flushes
// captured from each, in order, and the word each leaves at kBatchNext. However many rounds
// differ, the test counts as one difference.
int flush_test() {
  void (*native)(uint32_t, int32_t) = nat().njDrawTexture2DExSetData;
  if (native == nullptr) {
    missing().insert("njDrawTexture2DExSetData");
    return 0;
  }
  constexpr uint32_t kVertices = 0x8CF00600;
  using game::ninja::kDrawTexture2DExSetData;
  if (no_code("njDrawTexture2DExSetData", kDrawTexture2DExSetData))
    return 0;
  Draws g(11);
  std::vector<hw::SqFlush> native_flushes, machine_flushes;
  int differing = 0;
  for (int k = 0; k < 2000; ++k) {
    const int n = static_cast<int>(g.draw() % 7 + 2);
    for (int i = 0; i < 6 * n; ++i)
      guest::write32(kVertices + 4 * i, g.test_word());
    // Keeps bits 5 to 25 of the draw, so q is a multiple of 32, and places it in the store queue
    // area at 0xE0000000: 0x12345678 gives 0xE2345660.
    const uint32_t q = (g.draw() & 0x03FFFFE0u) | 0xE0000000u;
    guest::write32(game::ninja::kBatchNext, q);
    native_flushes.clear();
    machine_flushes.clear();
    hw::capture_flushes(&native_flushes);
    native(kVertices, n);
    hw::capture_flushes(nullptr);
    const uint32_t native_word = guest::read32(game::ninja::kBatchNext);
    // Put back because the native run may have moved it on; both sides must start from the same q.
    guest::write32(game::ninja::kBatchNext, q);
    hw::capture_flushes(&machine_flushes);
    Regs regs;
    regs.r[4] = kVertices;
    regs.r[5] = static_cast<uint32_t>(n);
    try {
      run(kDrawTexture2DExSetData, regs);
    } catch (...) {
      // The capture list is a local vector, so capture has to stop before the exception leaves
      // this function, or the pointer would dangle.
      hw::capture_flushes(nullptr);
      throw;
    }
    hw::capture_flushes(nullptr);
    if (native_word == guest::read32(game::ninja::kBatchNext) && same_flushes(native_flushes, machine_flushes))
      continue;
    if (++differing <= 3)
      say("  njDrawTexture2DExSetData, round %d (%d vertices): %zu flushes natively, %zu by the machine code\n", k, n,
          native_flushes.size(), machine_flushes.size());
  }
  if (differing == 0)
    return 0;
  say("  njDrawTexture2DExSetData: %d of 2000 rounds differ\n", differing);
  return 1;
}

} // namespace

SelfTestNatives& self_test_natives() {
  static SelfTestNatives natives;
  return natives;
}

// Runs each routine for up to 4000 rounds of random input under one FPSCR value and returns how
// many routines differ. A round fills memory and xf, saves them, runs the native, keeps its
// output, restores the input and runs the machine code. The fixed seed repeats the sequence of
// draws, but it is shared by the rows, so adding or reordering rows changes the inputs of those
// after them.
int test_row(uint32_t fpscr) {
  cpu::set_fpscr(fpscr);
  const uint32_t saved_gbr = cpu::gbr;
  cpu::gbr = 0x8CF00400;
  Draws g(7);
  std::vector<uint32_t> before(kImageWords), native_image(kImageWords);
  int rows = 0;
  for (const RoutineTest& t : kRoutineTests) {
    int differing = 0;
    bool present = !no_code(t.name, t.address);
    for (int round = 0; round < 4000 && present; ++round) {
      uint32_t xf_words[16], a[3];
      for (uint32_t& w : xf_words)
        w = g.test_word();
      for (uint32_t& w : a)
        w = g.test_word();
      // Where the row allows it, even rounds use the current matrix and odd ones the matrix in
      // memory.
      const uint32_t m = round % 2 == 0 && t.current != 0 ? 0 : 0x8CF00100;
      // 144 words end at 0x8CF0023F, which covers the matrix at 0x8CF00100 and the arguments from
      // 0x8CF00200 on.
      for (uint32_t i = 0; i < 144; ++i)
        guest::write32(kScratch + 4 * i, g.test_word());
      for (uint32_t i = 0; i < 96; ++i)
        guest::write32(0x8CF00800 + 4 * i, g.test_word());
      guest::write32(0x8CF00980, 0x8CF00800);
      // One of five places 64 bytes apart, so it can equal either neighbouring word: a remainder
      // of 0 gives 0x8CF00800 and a remainder of 4 gives 0x8CF00900.
      guest::write32(0x8CF00984, 0x8CF00800 + 64 * (g.draw() % 5));
      guest::write32(0x8CF00988, 0x8CF00900);
      for (uint32_t i = 0; i < 22; ++i)
        guest::write32(0x8C10AF34 + 4 * i, g.test_word());
      uint32_t angle = g.draw();
      // Every seventh round takes exactly 0, 0x4000, 0x8000 or 0xC000, values a full 32-bit draw
      // would hardly ever hit.
      if (round % 7 == 0)
        angle = (g.draw() & 3) * 0x4000;
      load_xf(xf_words);
      guest::read_bytes(kScratch, before.data(), kImageBytes);

      uint32_t native_result = 0;
      if (!t.native(m, angle, a, native_result)) {
        missing().insert(t.name);
        present = false;
        break;
      }
      uint32_t native_xf[16];
      for (int i = 0; i < 16; ++i)
        native_xf[i] = xf_reg(i);
      guest::read_bytes(kScratch, native_image.data(), kImageBytes);

      // The native's output is now saved, so the input can be restored; otherwise the machine code
      // would work on the native's results.
      guest::write_bytes(kScratch, before.data(), kImageBytes);
      load_xf(xf_words);
      Regs regs;
      regs.r[4] = reg_value(t.r4, m, angle);
      regs.r[5] = reg_value(t.r5, m, angle);
      regs.r[6] = 0x8CF00214;
      for (int i = 0; i < 3; ++i)
        regs.fr[4 + i] = fl(a[i]);
      const CallResult r = run(t.address, regs);

      // Kind 0 has no result to compare. A float result may be any NaN on both sides, while an
      // integer must be equal.
      bool differs = (t.kind == 1 && !same_bits(static_cast<uint32_t>(r.float_word), native_result)) ||
                     (t.kind == 2 && static_cast<uint32_t>(r.int_word) != native_result);
      for (int i = 0; i < 16; ++i)
        differs = differs || !same_bits(xf_reg(i), native_xf[i]);
      for (uint32_t i = 0; i < kImageWords; ++i)
        differs = differs || !same_bits(guest::read32(kScratch + 4 * i), native_image[i]);
      if (!differs)
        continue;
      if (++differing > 3)
        continue;
      say("  %s%s, round %d: differs from the machine code\n", t.name, m == 0 ? " (current)" : "", round);
      // The listing compares raw bits, which is stricter than same_bits, so it can show a pair of
      // unlike NaNs that did not count as a difference.
      for (int i = 0; i < 16; ++i)
        if (xf_reg(i) != native_xf[i])
          say("    xf%d: machine code %08x, native %08x, before %08x\n", i, xf_reg(i), native_xf[i], xf_words[i]);
      for (uint32_t i = 0; i < kImageWords; ++i) {
        const uint32_t w = guest::read32(kScratch + 4 * i);
        if (w != native_image[i])
          say("    %08x: machine code %08x, native %08x, before %08x\n", kScratch + 4 * i, w, native_image[i],
              before[i]);
      }
      say("    arguments %08x %08x %08x\n", a[0], a[1], a[2]);
    }
    if (differing == 0)
      continue;
    say("  %s: %d of 4000 rounds differ (FPSCR %08x)\n", t.name, differing, fpscr);
    ++rows;
  }
  cpu::gbr = saved_gbr;
  return rows;
}

// The total adds different units: cases for division, components for the transforms, table rows
// for the matrix tests, routines for test_row and one for the flush test. Zero therefore means
// agreement, but only for the tests that were run.
int self_test() {
  SelfTestNatives& n = nat();
  int total = 0;
  total += division_test("_divls", 0x8C0615B0, n.divls);
  total += division_test("_divlu", 0x8C061664, n.divlu);
  total += division_test("_modls", 0x8C06175C, n.modls);
  total += transform_test("njCalcPoint", 0x8C014508, n.njCalcPoint, {0.75f, -11, 27});
  total += transform_test("njCalcVector", 0x8C014564, n.njCalcVector, {-9.25f, 9, -3});
  for (const MatrixTest& t : kMatrixTests)
    total += matrix_test(t);
  // 0x00040000 sets the DN bit, with which the SH-4 treats denormals as zero; with 0 they are
  // kept. A routine that differs in both modes counts twice.
  total += test_row(0x00040000);
  total += test_row(0);
  total += flush_test();
  // Printed last, when the tests have filled both sets. The length is passed because a string_view
  // need not end in a null.
  for (std::string_view name : missing())
    std::fprintf(stderr, "sh4: the self-test has no native %.*s yet; its tests are left out\n",
                 static_cast<int>(name.size()), name.data());
  for (std::string_view name : absent())
    std::fprintf(stderr, "sh4: the image has no machine code for %.*s; its tests are left out\n",
                 static_cast<int>(name.size()), name.data());
  say("sh4 self-test: %d differences\n", total);
  return total;
}

} // namespace sh4
