// Trigonometry of the 16-bit angles, point and vector transforms, the screen
// projection and the sphere test.
#include <cmath>

#include "hardware/fsca.h"
#include "sdk/ninja/native.h"

namespace game {
using namespace ninja;

namespace {
// The mask wraps an angle of any sign or size into the 65536 entries of the table: -1 reads entry
// 0xFFFF, and 0x10000 reads the same entry as 0.
const orvel::sh4::FscaEntry& fsca(int32_t angle) { return orvel::sh4::fsca_table()[angle & 0xFFFF]; }
} // namespace

float njSin(int32_t angle) { return fsca(angle).sine; }
float njCos(int32_t angle) { return fsca(angle).cosine; }

float njTan(int32_t angle) {
  NINJA_ENTRY("njTan", 0x8C01577C, angle);
  const orvel::sh4::FscaEntry& e = fsca(angle);
  return carried::result(testing, e.sine / e.cosine);
}

float njSqrt(float x) {
  // The test is negated so that a NaN takes this branch and stays NaN. A negative x gives minus
  // the root of its magnitude, so -4 gives -2.
  if (!(x < 0.0f))
    return std::sqrt(x);
  return -std::sqrt(-x);
}

void njCalcPoint(gptr<float> m, gptr<float> s, gptr<float> d) {
  NINJA_ENTRY("njCalcPoint", 0x8C014508, m, s, d);
  const float x = rdf(s.addr), y = rdf(s.addr + 4), z = rdf(s.addr + 8);
  // Points are rows: component c is x*m[c] + y*m[4+c] + z*m[8+c] + m[12+c], so words 12 to 14 hold
  // the translation.
  const auto component = [&](int c) {
    return fipr({prod(x, matrix_word(m.addr, c)), 0.0, prod(y, matrix_word(m.addr, 4 + c)),
                 prod(z, matrix_word(m.addr, 8 + c)), dbl(matrix_word(m.addr, 12 + c))});
  };
  // With a matrix address, x and y are stored before component(2) fetches its matrix words, so a
  // destination that overlaps the matrix affects z. With a null m, all three are computed before
  // the first store, and the stores run from z down to x.
  if (m.addr != 0) {
    const float dx = component(0), dy = component(1);
    wrf(d.addr, dx);
    wrf(d.addr + 4, dy);
    wrf(d.addr + 8, component(2));
  } else {
    const float dx = component(0), dy = component(1), dz = component(2);
    wrf(d.addr + 8, dz);
    wrf(d.addr + 4, dy);
    wrf(d.addr, dx);
  }
}

void njCalcPointEx(gptr<float> s, gptr<float> d) {
  const float x = rdf(s.addr), y = rdf(s.addr + 4), z = rdf(s.addr + 8);
  float out[3];
  for (int c = 0; c < 3; ++c)
    out[c] = fipr({prod(x, xf(c)), prod(y, xf(4 + c)), prod(z, xf(8 + c)), dbl(xf(12 + c))});
  for (int c = 0; c < 3; ++c)
    wrf(d.addr + 4u * c, out[c]);
}

void njCalcVector(gptr<float> m, gptr<float> s, gptr<float> d) {
  NINJA_ENTRY("njCalcVector", 0x8C014564, m, s, d);
  const float x = rdf(s.addr), y = rdf(s.addr + 4), z = rdf(s.addr + 8);
  float out[3];
  if (m.addr == 0) {
    for (int c = 0; c < 3; ++c)
      out[c] = fipr({prod(x, xf(c)), prod(y, xf(4 + c)), prod(z, xf(8 + c)), prod(xf(12 + c), 0.0f)});
  } else {
    // The words are copied before any store, so d may overlap m as well as s. Words 12 to 14 are
    // not read, because a vector takes no translation.
    float w[12];
    for (int i = 0; i < 12; ++i)
      w[i] = rdf(m.addr + 4u * i);
    for (int c = 0; c < 3; ++c)
      out[c] = fipr({prod(x, w[c]), 0.0, prod(y, w[4 + c]), prod(z, w[8 + c])});
  }
  for (int c = 0; c < 3; ++c)
    wrf(d.addr + 4u * c, out[c]);
}

void njCalcScreen(gptr<float> p, gptr<float> sx, gptr<float> sy) {
  const float x = rdf(p.addr), y = rdf(p.addr + 4), z = rdf(p.addr + 8);
  // The view looks down negative z, so k is positive for points in front: x = 4 at z = -2 gives k
  // = 0.5 and k*x = 2 before scale and centre.
  const float k = -1.0f / z;
  wrf(sx.addr, (k * x) * rdf(kScaleX) + rdf(kCentreX));
  wrf(sy.addr, (k * y) * rdf(kScaleY) + rdf(kCentreY));
}

int32_t njCollisionCheckSS(gptr<float> a, gptr<float> b) {
  const float bx = rdf(b.addr), ax = rdf(a.addr), by = rdf(b.addr + 4), ay = rdf(a.addr + 4), bz = rdf(b.addr + 8),
              az = rdf(a.addr + 8), ar = rdf(a.addr + 12), br = rdf(b.addr + 12);
  // Comparing squares avoids a root, and touching spheres count as a hit: centres 3 and 4 apart on
  // two axes with radii 2 and 3 give 25 <= 25, hence 1.
  const float dz = bz - az, dy = by - ay, dx = bx - ax, rs = ar + br;
  float q = dy * dy;
  q = std::fmaf(dx, dx, q);
  q = std::fmaf(dz, dz, q);
  const float t = rs * rs;
  return q <= t ? 1 : 0;
}

} // namespace game
