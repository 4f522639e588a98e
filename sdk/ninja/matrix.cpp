// The current matrix (the XF bank) and the matrix stack at GBR+384.
#include "sdk/ninja/matrix.h"

#include "hardware/fsca.h"
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

// The stack words, relative to GBR.
uint32_t stack_base() { return cpu::gbr + 384; }
// Address of the most recently saved matrix, not of the next free slot.
uint32_t stack_top() { return cpu::gbr + 388; }
// Address of the last slot that a push may fill.
uint32_t stack_limit() { return cpu::gbr + 392; }

void load_current(uint32_t from) {
  for (int w = 0; w < 16; ++w)
    set_xf(w, rdf(from + 4u * w));
}

// The two rows that a rotation about one axis replaces.
struct Rotation {
  int i, j;
  float a[4], b[4];
};

Rotation rotation(char axis, int32_t angle) {
  // A full turn is 65,536 units and the mask wraps any angle into it: -0x4000 becomes 0xC000,
  // three quarters of a turn.
  const orvel::sh4::FscaEntry e = orvel::sh4::fsca_table()[angle & 0xFFFF];
  const float s = e.sine, c = e.cosine;
  switch (axis) {
  case 'X':
    return {1, 2, {0.0f, c, s, 0.0f}, {0.0f, -s, c, 0.0f}};
  case 'Y':
    return {0, 2, {c, 0.0f, -s, 0.0f}, {s, 0.0f, c, 0.0f}};
  default:
    return {0, 1, {c, s, 0.0f, 0.0f}, {-s, c, 0.0f, 0.0f}};
  }
}

// Puts the rotation in front of the matrix, so it acts on a point before the transform already
// there. Address 0 means the current matrix.
void rotate_matrix(uint32_t m, const Rotation& r) {
  float l[16];
  store_xf(l);
  // Only the two rows being turned are taken from m. The other two remain those of the current
  // matrix, but their coefficients are 0, so finite values there do not affect the result.
  if (m != 0) {
    for (int k = 0; k < 4; ++k) {
      l[4 * r.i + k] = rdf(m + 4u * (4 * r.i + k));
      l[4 * r.j + k] = rdf(m + 4u * (4 * r.j + k));
    }
  }
  // Both new rows need both old ones, so neither is stored until the two are complete.
  float ni[4], nj[4];
  for (int k = 0; k < 4; ++k) {
    ni[k] = fipr({prod(r.a[0], l[k]), prod(r.a[1], l[4 + k]), prod(r.a[2], l[8 + k]), prod(r.a[3], l[12 + k])});
    nj[k] = fipr({prod(r.b[0], l[k]), prod(r.b[1], l[4 + k]), prod(r.b[2], l[8 + k]), prod(r.b[3], l[12 + k])});
  }
  for (int k = 0; k < 4; ++k) {
    if (m != 0) {
      wrf(m + 4u * (4 * r.i + k), ni[k]);
      wrf(m + 4u * (4 * r.j + k), nj[k]);
    } else {
      set_xf(4 * r.i + k, ni[k]);
      set_xf(4 * r.j + k, nj[k]);
    }
  }
}

} // namespace

// Here b acts after the transform in m, the opposite side from the rotate, scale and translate
// calls.
void multiply_matrix(const float (&b)[16], uint32_t m) {
  float out[16];
  for (int r = 0; r < 4; ++r) {
    float a[4];
    for (int k = 0; k < 4; ++k)
      a[k] = matrix_word(m, 4 * r + k);
    for (int j = 0; j < 4; ++j)
      out[4 * r + j] = fipr({prod(a[0], b[j]), prod(a[1], b[4 + j]), prod(a[2], b[8 + j]), prod(a[3], b[12 + j])});
  }
  if (m == 0) {
    load_xf(out);
  } else {
    for (int w = 0; w < 16; ++w)
      wrf(m + 4u * w, out[w]);
  }
}

void read_matrix(uint32_t m, float (&out)[16]) {
  for (int w = 0; w < 16; ++w)
    out[w] = rdf(m + 4u * w);
}

} // namespace game::ninja

namespace game {
using namespace ninja;

void njInitMatrix(gptr<float> buffer, int32_t depth) {
  NINJA_ENTRY("njInitMatrix", 0x8C014764, buffer, depth);
  // Rounds up to a 32-byte boundary, so an unaligned buffer loses its first bytes.
  const uint32_t base = (buffer.addr + 31) & ~31u;
  wr(stack_base(), base);
  wr(stack_top(), base);
  // For a buffer at 0x1000 and depth 4, the limit is 0x10C0. The first slot is taken by the
  // initial matrix, which leaves room for three pushes.
  const uint32_t limit = base + ((buffer.addr + 64u * static_cast<uint32_t>(depth) - base) & ~31u) - 64;
  wr(stack_limit(), limit);
  game::syMemCopy4(gptr<void>(base), gptr<void>(kUnitMatrix), 16);
  load_current(base);
}

void njUnitMatrix(gptr<float> m) { njSetMatrix(m, gptr<float>(kUnitMatrix)); }

void njSetMatrix(gptr<float> d, gptr<float> s) {
  for (int w = 0; w < 16; ++w) {
    const float v = rdf(s.addr + 4u * w);
    if (d.addr == 0)
      set_xf(w, v);
    else
      wrf(d.addr + 4u * w, v);
  }
}

void njGetMatrix(gptr<float> d) {
  for (int w = 0; w < 16; ++w)
    wrf(d.addr + 4u * w, xf(w));
}

void njRotateX(gptr<float> m, int32_t angle) { rotate_matrix(m.addr, rotation('X', angle)); }
void njRotateY(gptr<float> m, int32_t angle) { rotate_matrix(m.addr, rotation('Y', angle)); }
void njRotateZ(gptr<float> m, int32_t angle) { rotate_matrix(m.addr, rotation('Z', angle)); }

// Each turn goes in front of the earlier ones, so the last one made acts on a point first: Z, X, Y
// for order 1 or more, otherwise X, Y, Z. Zero angles are skipped.
void njRotateEx(gptr<int32_t> angles, int32_t order) {
  const int32_t x = rds(angles.addr), y = rds(angles.addr + 4), z = rds(angles.addr + 8);
  const auto turn = [](char axis, int32_t a) {
    if (a != 0)
      rotate_matrix(0, rotation(axis, a));
  };
  if (order >= 1) {
    turn('Y', y);
    turn('X', x);
    turn('Z', z);
  } else {
    turn('Z', z);
    turn('Y', y);
    turn('X', x);
  }
}

void njScale(gptr<float> m, float x, float y, float z) {
  const float f[3] = {x, y, z};
  // Row w / 4 is multiplied by its own factor; words 12 to 15, which hold the translation, stay as
  // they are.
  for (int w = 0; w < 12; ++w) {
    if (m.addr != 0)
      wrf(m.addr + 4u * w, rdf(m.addr + 4u * w) * f[w / 4]);
    else
      set_xf(w, xf(w) * f[w / 4]);
  }
}

void njScaleEx(gptr<float> p) { njScale(gptr<float>(0), rdf(p.addr), rdf(p.addr + 4), rdf(p.addr + 8)); }

// The offset passes through the existing rows before it is added to row 3. If row 0 is (2,0,0,0),
// x = 3 adds 6 to word 12.
void njTranslate(gptr<float> m, float x, float y, float z) {
  for (int k = 0; k < 4; ++k) {
    if (m.addr != 0) {
      const float m0 = rdf(m.addr + 4u * k), m1 = rdf(m.addr + 16 + 4u * k), m2 = rdf(m.addr + 32 + 4u * k),
                  m3 = rdf(m.addr + 48 + 4u * k);
      wrf(m.addr + 48 + 4u * k, fipr({prod(x, m0), 0.0, prod(y, m1), prod(z, m2), dbl(m3)}));
    } else {
      set_xf(12 + k, fipr({prod(x, xf(k)), prod(y, xf(4 + k)), prod(z, xf(8 + k)), dbl(xf(12 + k))}));
    }
  }
}

void njTranslateEx(gptr<float> p) { njTranslate(gptr<float>(0), rdf(p.addr), rdf(p.addr + 4), rdf(p.addr + 8)); }

void njUnitRotPortion(gptr<float> m) {
  // Words 3, 7, 11 and 12 to 15 are left out, so the translation survives.
  static constexpr int kWords[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  for (int w : kWords) {
    const float v = (w == 0 || w == 5 || w == 10) ? 1.0f : 0.0f;
    if (m.addr != 0)
      wrf(m.addr + 4u * w, v);
    else
      set_xf(w, v);
  }
}

void njGetTranslation(gptr<float> m, gptr<float> p) {
  for (int k = 0; k < 3; ++k)
    wrf(p.addr + 4u * k, matrix_word(m.addr, 12 + k));
}

void njPostMultiMatrix(gptr<float> m1, gptr<float> m2) {
  NINJA_ENTRY("njPostMultiMatrix", 0x8C0151BC, m1, m2);
  // The copy lets m1 and m2 be the same matrix.
  float b[16];
  read_matrix(m2.addr, b);
  multiply_matrix(b, m1.addr);
}

// Saves the current matrix without changing it. A full stack returns 0 and writes nothing.
int32_t njPushMatrixEx() {
  uint32_t t = rd(stack_top());
  if (t == rd(stack_limit()))
    return 0;
  // The top moves before the store, so the slot at the base is never overwritten by a push.
  t += 64;
  wr(stack_top(), t);
  for (int w = 0; w < 16; ++w)
    wrf(t + 4u * w, xf(w));
  return 1;
}

// Reloads the matrix at the top, then steps down. At the base it returns 0 and leaves the current
// matrix alone, so the initial slot is never popped.
int32_t njPopMatrixEx() {
  const uint32_t t = rd(stack_top());
  if (t == rd(stack_base()))
    return 0;
  load_current(t);
  wr(stack_top(), t - 64);
  return 1;
}

int32_t njPushMatrix(gptr<float> m) {
  NINJA_ENTRY("njPushMatrix", 0x8C0152AC, m);
  if (njPushMatrixEx() != 1)
    return carried::result(testing, int32_t{0});
  // Loaded only after the push, so that the stack holds the previous matrix and not m. When the
  // push fails, m is not loaded either.
  if (m.addr != 0)
    load_current(m.addr);
  return carried::result(testing, int32_t{1});
}

} // namespace game
