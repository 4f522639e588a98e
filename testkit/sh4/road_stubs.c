/* The test disc's own machine code for the 3-D library routines that the
   road's object trees and motions call on the interpreter: a rotation by a
   quaternion (its real part apart or with the rest) and the rotation portion
   taken from a saved matrix. Each acts on the current
   matrix (the back bank, matrix word w in XFw). The test disc jumps to them
   from the routines' addresses. */
#include "sdk/ninja/tests/sh4/fipr.h"

static void current_matrix(float* m) { xmtrx_words(m); }

static void set_current_matrix(const float* m) { load_xmtrx(m); }

/* The current matrix turned by the quaternion (real, v[0], v[1], v[2]): its
   first three rows become the quaternion's rotation rows times them, the
   same order as a turn about one axis by angle. The compiler takes a
   register pair's floats swapped (the first in fr5), so the real part, which
   the caller passes in fr4, is the second float. */
void road_quaternion_ex2(float fr5, float real, const float* v) {
  float m[16], q[9], out[12];
  const float x = v[0], y = v[1], z = v[2], w = real;
  int i, k;
  (void)fr5;
  q[0] = 1.0f - 2.0f * (y * y + z * z);
  q[1] = 2.0f * (x * y + w * z);
  q[2] = 2.0f * (x * z - w * y);
  q[3] = 2.0f * (x * y - w * z);
  q[4] = 1.0f - 2.0f * (x * x + z * z);
  q[5] = 2.0f * (y * z + w * x);
  q[6] = 2.0f * (x * z + w * y);
  q[7] = 2.0f * (y * z - w * x);
  q[8] = 1.0f - 2.0f * (x * x + y * y);
  current_matrix(m);
  i = 0;
  do {
    k = 0;
    do {
      out[4 * i + k] = q[3 * i] * m[k] + q[3 * i + 1] * m[4 + k] + q[3 * i + 2] * m[8 + k];
      ++k;
    } while (k < 4);
    ++i;
  } while (i < 3);
  k = 0;
  do {
    m[k] = out[k];
    ++k;
  } while (k < 12);
  set_current_matrix(m);
}

/* The same turn with the quaternion as four floats: its real part, then its
   vector part. */
void road_quaternion_ex(const float* q) { road_quaternion_ex2(0.0f, q[0], q + 1); }

/* The current matrix's rotation portion (rows and columns 0 to 2) taken from
   the matrix at `saved`; its translation row and last column stay. */
void road_set_rotate(const float* saved) {
  float m[16];
  int i, k;
  current_matrix(m);
  i = 0;
  do {
    k = 0;
    do {
      m[4 * i + k] = saved[4 * i + k];
      ++k;
    } while (k < 3);
    ++i;
  } while (i < 3);
  set_current_matrix(m);
}

/* The chunk drawers' routines: vertex functions that transform and light a
   vertex chunk into the work buffer, and a strip writer that sends strips to
   the graphics library's vertex path, all through the store queues (a burst
   of 32 bytes, then its prefetch). Helpers are inlined so that no call of
   the blob lands on an address the program answers natively. */
#define INLINE static inline __attribute__((always_inline))
#define WORD(a) (*(volatile unsigned*)(a))
#define FLOAT(a) (*(volatile float*)(a))

INLINE void pref(const volatile void* p) { __asm__ volatile("pref @%0" : : "r"(p) : "memory"); }

INLINE float fsqrt(float x) {
  __asm__("fsqrt %0" : "+f"(x));
  return x;
}

/* Easy vertices with normals and a user word (28 bytes each): as the ones
   with normals only, the light taken into model space once, then per vertex
   the screen position and the intensity (never below the ambient level) in
   a 16-byte entry; two entries fill a store-queue burst. The result is the
   number of vertices at or behind the plane z' = -1. */
int road_easy_vertex_vn1(const int* block) {
  const float* b = (const float*)block;
  const int n = block[5];
  const float* s = (const float*)block[6];
  volatile float* q = (volatile float*)block[8];
  float m[16], light[3], v[4];
  float k, ambient, kx, ky, cx, cy, rhw, intensity;
  int r, i, clipped = 0, written = 0;
  if (n <= 0)
    return 0;
  current_matrix(m);
  k = b[3];
  ambient = b[4];
  r = 0;
  do {
    light[r] = k * fipr(m[4 * r], m[4 * r + 1], m[4 * r + 2], m[4 * r + 3], b[0], b[1], b[2], 0.0f);
    ++r;
  } while (r < 3);
  kx = FLOAT(0x8C10AF34);
  ky = FLOAT(0x8C10AF38);
  cx = FLOAT(0x8C10AF3C);
  cy = FLOAT(0x8C10AF40);
  i = 0;
  do {
    v[0] = s[0];
    v[1] = s[1];
    v[2] = s[2];
    v[3] = 1.0f;
    ftrv(v);
    rhw = -1.0f / v[2];
    intensity = fipr(light[0], light[1], light[2], ambient, s[3], s[4], s[5], 1.0f);
    q[0] = fmac(rhw, kx * v[0], cx);
    q[1] = fmac(rhw, ky * v[1], cy);
    q[2] = rhw;
    q[3] = ambient < intensity ? intensity : ambient;
    if (written & 1)
      pref(q);
    ++written;
    q += 4;
    if (!(v[2] < -1.0f))
      ++clipped;
    s += 7;
    ++i;
  } while (i < n);
  if (written & 1)
    pref(q);
  return clipped;
}

/* Easy multi-light vertices with normals and a diffuse colour (28 bytes
   each): the light of every light of the easy-multi set summed as for
   vertices with normals only (point lights by distance within their ranges,
   directional ones facing the normal), then the vertex's colour weighs it:
   the slot's alpha is the colour's and its red, green and blue are the sums
   times the colour's. One 32-byte slot a vertex; the result is the number
   of vertices in front of the plane z' = -1. */
int road_easy_multi_vertex_vnd8(const int* job, const float* view) {
  const int n = job[0];
  const float* s = (const float*)job[1];
  volatile float* q = (volatile float*)job[3];
  const unsigned flags_at = 0x8C1226C0 + 80;
  const volatile float* l;
  float p[4], nv[4];
  float carried = 0.0f, r, g, b, dx, dy, dz, d2, v, rs, k, rhw;
  unsigned f, colour;
  int i, light, near_count = 0;
  if (n <= 0)
    return 0;
  i = 0;
  do {
    p[0] = s[0];
    p[1] = s[1];
    p[2] = s[2];
    p[3] = 1.0f;
    ftrv(p);
    nv[0] = s[3];
    nv[1] = s[4];
    nv[2] = s[5];
    nv[3] = 0.0f;
    ftrv(nv);
    r = 0.0f;
    g = 0.0f;
    b = 0.0f;
    f = WORD(flags_at);
    l = (const volatile float*)(flags_at + 16);
    light = 1;
    for (;;) {
      if ((f & 3) == 3) {
        dx = l[0] - p[0];
        dy = l[1] - p[1];
        dz = l[2] - p[2];
        d2 = fipr(dx, dy, dz, 0.0f, dx, dy, dz, 0.0f);
        carried = d2;
        v = fipr(dx, dy, dz, 0.0f, nv[0], nv[1], nv[2], 0.0f);
        if (v > 0.0f && l[3] > d2) {
          rs = 1.0f / fsqrt(d2);
          k = rs * v;
          if (d2 > l[4])
            k = (rs * rs) * (k * l[4]);
          r = fmac(k, l[5], r);
          g = fmac(k, l[6], g);
          b = fmac(k, l[7], b);
        }
      } else if (f & 1) {
        v = fipr(l[0], l[1], l[2], carried, nv[0], nv[1], nv[2], 0.0f);
        carried = 0.0f;
        if (v < 0.0f) {
          r = fmac(-v, l[5], r);
          g = fmac(-v, l[6], g);
          b = fmac(-v, l[7], b);
        }
      }
      if ((f & 4) || light == 6)
        break;
      f = (f >> 3) | (f << 29);
      ++light;
      l += 8;
    }
    if (p[2] > -1.0f)
      ++near_count;
    colour = ((const unsigned*)s)[6];
    rhw = -1.0f / p[2];
    q[0] = -p[2];
    q[1] = fmac(rhw, view[0] * p[0], view[2]);
    q[2] = fmac(rhw, view[1] * p[1], view[3]);
    q[3] = rhw;
    q[4] = (float)(int)(colour >> 24) / 255.0f;
    q[5] = r * ((float)(int)(colour >> 16 & 0xFF) / 255.0f);
    q[6] = g * ((float)(int)(colour >> 8 & 0xFF) / 255.0f);
    q[7] = b * ((float)(int)(colour & 0xFF) / 255.0f);
    pref(q);
    s += 7;
    q += 8;
    ++i;
  } while (i < n);
  return near_count;
}

/* One vertex parameter of a lit untextured strip from its simple slot: the
   screen position and 1/w, the base intensity (the ambient term s plus the
   lighting value, never below s; the value negated for a reversed
   triangle) and the offset intensity (the value's 17th power, its sign
   flipped for a reversed triangle). Words 4 and 5 are not written. */
INLINE unsigned put_lit_vertex(unsigned d, unsigned control, unsigned slot, float s, int reversed) {
  volatile unsigned* w = (volatile unsigned*)d;
  float light = FLOAT(slot + 16), sum;
  if (reversed)
    light = -light;
  sum = s + light;
  w[0] = control;
  w[1] = WORD(slot + 4);
  w[2] = WORD(slot + 8);
  w[3] = WORD(slot + 12);
  ((volatile float*)w)[6] = s <= sum ? sum : s;
  w[7] = WORD(slot + 20) ^ (reversed ? 0x80000000u : 0u);
  pref(w + 6);
  return d + 32;
}

/* Lit untextured strips of a simple model with no near vertex: each strip's
   triangles in turn, the first one's facing by the sign of the strip's
   length (and bit 31 of the 3-D control word); a triangle that faces away
   is dropped, and a change of facing or a dropped triangle ends the
   hardware strip. The strips' vertices count in, the parameters written
   count out; the result is the store-queue address after the last one. The
   ambient term comes in fr4, which the compiler takes as the second float. */
unsigned road_simple_polygon(const short* p, unsigned buffer, int cw, unsigned d, float fr5, float s) {
  const float sign = (int)WORD(0x8C10AF98) < 0 ? -1.0f : 1.0f;
  const int user = (cw >> 14) & 3, count = cw & 0x3FFF;
  unsigned read = 0, written = 0, a, b, c;
  float facing, cross;
  int st, l, n, k, open, open_reversed, reversed;
  (void)fr5;
  st = 0;
  if (count > 0)
    do {
      l = *p++;
      n = l < 0 ? -l : l;
      if (n < 3) {
        p += n;
        ++st;
        continue;
      }
      read += (unsigned)n;
      facing = l >= 0 ? sign : -sign;
      a = buffer + 32u * (unsigned)(int)*p++;
      b = buffer + 32u * (unsigned)(int)*p++;
      open = 0;
      open_reversed = 0;
      k = 2;
      do {
        c = buffer + 32u * (unsigned)(int)*p++;
        p += user;
        cross = facing * ((FLOAT(a + 8) - FLOAT(b + 8)) * (FLOAT(c + 4) - FLOAT(b + 4)) -
                          (FLOAT(a + 4) - FLOAT(b + 4)) * (FLOAT(c + 8) - FLOAT(b + 8)));
        reversed = cross >= 0.0f;
        if (open && reversed != open_reversed) {
          d = put_lit_vertex(d, 0xF0000000u, b, s, open_reversed);
          ++written;
          open = 0;
        }
        if (cross < 0.0f) {
          if (!open) {
            d = put_lit_vertex(d, 0xE0000000u, a, s, reversed);
            ++written;
            open = 1;
            open_reversed = reversed;
          }
          d = put_lit_vertex(d, 0xE0000000u, b, s, reversed);
          ++written;
        }
        facing = -facing;
        a = b;
        b = c;
        ++k;
      } while (k < n);
      if (open) {
        d = put_lit_vertex(d, 0xF0000000u, b, s, open_reversed);
        ++written;
      }
      ++st;
    } while (st < count);
  WORD(0x8C10AFAC) += read;
  WORD(0x8C10AFB0) += written;
  return d;
}

/* Simple vertices with normals and one more word (28 bytes each: a colour
   or a user word), lit by the simple light as the ones with normals only:
   per vertex a 32-byte slot of depth, screen position, 1/w, the lighting
   value, its 17th power and the normal's view-space x and minus y, which
   the lit strip writers read. The extra word is not read: a lit strip takes
   its colour from the material. The result is the number of vertices in
   front of the plane z' = -1. */
INLINE int simple_vertex_lit(const int* block) {
  const float* b = (const float*)block;
  const int n = block[5];
  const float* s = (const float*)block[6];
  volatile float* q = (volatile float*)block[8];
  float p[4], nv[4];
  const float la = b[3] * b[0], lb = b[3] * b[1], lc = b[3] * b[2];
  float kx, ky, cx, cy, rhw, v, p17;
  int i, near_count = 0;
  if (n <= 0)
    return 0;
  kx = FLOAT(0x8C10AF34);
  ky = FLOAT(0x8C10AF38);
  cx = FLOAT(0x8C10AF3C);
  cy = FLOAT(0x8C10AF40);
  i = 0;
  do {
    p[0] = s[0];
    p[1] = s[1];
    p[2] = s[2];
    p[3] = 1.0f;
    ftrv(p);
    nv[0] = s[3];
    nv[1] = s[4];
    nv[2] = s[5];
    nv[3] = 0.0f;
    ftrv(nv);
    if (p[2] > -1.0f)
      ++near_count;
    rhw = -1.0f / p[2];
    v = fipr(la, lb, lc, 0.0f, nv[0], nv[1], nv[2], nv[3]);
    p17 = v * v;
    p17 = p17 * p17;
    p17 = p17 * p17;
    p17 = p17 * p17;
    p17 = p17 * v;
    q[0] = -p[2];
    q[1] = fmac(rhw, kx * p[0], cx);
    q[2] = fmac(rhw, ky * p[1], cy);
    q[3] = rhw;
    q[4] = v;
    q[5] = p17;
    q[6] = nv[0];
    q[7] = -nv[1];
    pref(q + 5);
    s += 7;
    q += 8;
    ++i;
  } while (i < n);
  return near_count;
}

/* Simple vertices with normals and a diffuse colour. */
int road_simple_vertex_vnd8(const int* block) { return simple_vertex_lit(block); }

/* Simple vertices with normals and a user word. */
int road_simple_vertex_vn1(const int* block) { return simple_vertex_lit(block); }
