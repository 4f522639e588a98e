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

/* The light of the multi-light set whose flags word is at `flags_at` that
   reaches the view-space point p with the view-space normal nv, summed into
   rgb: point lights by distance within their ranges, directional ones
   facing the normal. `carried` is the caller's value that a point light
   sets and a directional light reads (times 0) and clears. */
static void multi_light_sum(const float* p, const float* nv, unsigned flags_at, float* carried, float* rgb) {
  const volatile float* l = (const volatile float*)(flags_at + 16);
  unsigned f = WORD(flags_at);
  float dx, dy, dz, d2, v, rs, k;
  int light = 1;
  rgb[0] = 0.0f;
  rgb[1] = 0.0f;
  rgb[2] = 0.0f;
  for (;;) {
    if ((f & 3) == 3) {
      dx = l[0] - p[0];
      dy = l[1] - p[1];
      dz = l[2] - p[2];
      d2 = fipr(dx, dy, dz, 0.0f, dx, dy, dz, 0.0f);
      *carried = d2;
      v = fipr(dx, dy, dz, 0.0f, nv[0], nv[1], nv[2], 0.0f);
      if (v > 0.0f && l[3] > d2) {
        rs = 1.0f / fsqrt(d2);
        k = rs * v;
        if (d2 > l[4])
          k = (rs * rs) * (k * l[4]);
        rgb[0] = fmac(k, l[5], rgb[0]);
        rgb[1] = fmac(k, l[6], rgb[1]);
        rgb[2] = fmac(k, l[7], rgb[2]);
      }
    } else if (f & 1) {
      v = fipr(l[0], l[1], l[2], *carried, nv[0], nv[1], nv[2], 0.0f);
      *carried = 0.0f;
      if (v < 0.0f) {
        rgb[0] = fmac(-v, l[5], rgb[0]);
        rgb[1] = fmac(-v, l[6], rgb[1]);
        rgb[2] = fmac(-v, l[7], rgb[2]);
      }
    }
    if ((f & 4) || light == 6)
      return;
    f = (f >> 3) | (f << 29);
    ++light;
    l += 8;
  }
}

/* A vertex's diffuse colour (alpha, red, green, blue in its bytes from the
   top) as four floats of 0 to 1. */
static void colour_floats(unsigned colour, float* out) {
  out[0] = (float)(int)(colour >> 24) / 255.0f;
  out[1] = (float)(int)(colour >> 16 & 0xFF) / 255.0f;
  out[2] = (float)(int)(colour >> 8 & 0xFF) / 255.0f;
  out[3] = (float)(int)(colour & 0xFF) / 255.0f;
}

/* Multi-light vertices with normals and a diffuse colour (28 bytes each),
   the body of both families: per vertex the light of every light of the
   family's set (the easy-multi one, or the simple-multi one 0x120 bytes on)
   summed as for vertices with normals only, then weighed by the vertex's
   colour: the slot's alpha is the colour's and its red, green and blue are
   the sums times the colour's. An easy slot is 32 bytes; a simple one 64,
   its second half the view-space x and y, the normal's x, minus y and z and
   the weighed sums less 1, as the simple strip writers read them; in the
   simple family a vertex's screen y is the next one's carried value. The
   result is the number of vertices in front of the plane z' = -1. */
static int multi_vertex_vnd8(const int* job, const float* view, int simple) {
  const int n = job[0];
  const float* s = (const float*)job[1];
  volatile float* q = (volatile float*)job[3];
  const unsigned flags_at = (simple ? 0x8C1227E0 : 0x8C1226C0) + 80;
  float p[4], nv[4], light[3], c[4];
  float carried = 0.0f, rhw, sy;
  int i, near_count = 0;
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
    multi_light_sum(p, nv, flags_at, &carried, light);
    if (p[2] > -1.0f)
      ++near_count;
    colour_floats(((const unsigned*)s)[6], c);
    rhw = -1.0f / p[2];
    sy = fmac(rhw, view[1] * p[1], view[3]);
    q[0] = -p[2];
    q[1] = fmac(rhw, view[0] * p[0], view[2]);
    q[2] = sy;
    q[3] = rhw;
    light[0] = light[0] * c[1];
    light[1] = light[1] * c[2];
    light[2] = light[2] * c[3];
    q[4] = c[0];
    q[5] = light[0];
    q[6] = light[1];
    q[7] = light[2];
    pref(q);
    if (simple) {
      carried = sy;
      q[8] = p[0];
      q[9] = p[1];
      q[10] = nv[0];
      q[11] = -nv[1];
      q[12] = nv[2];
      q[13] = light[0] - 1.0f;
      q[14] = light[1] - 1.0f;
      q[15] = light[2] - 1.0f;
      pref(q + 8);
      q += 8;
    }
    s += 7;
    q += 8;
    ++i;
  } while (i < n);
  return near_count;
}

/* Easy multi-light vertices with normals and a diffuse colour. */
int road_easy_multi_vertex_vnd8(const int* job, const float* view) { return multi_vertex_vnd8(job, view, 0); }

/* Simple multi-light vertices with normals and a diffuse colour. */
int road_simple_multi_vertex_vnd8(const int* job, const float* view) { return multi_vertex_vnd8(job, view, 1); }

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

/* The simple multi-light textured strips with a diffuse colour, for a model
   with near vertices. A vertex of a strip: its 64-byte slot, u and v. */
struct strip_vertex {
  unsigned slot;
  float u, v;
};

/* A polygon's corner cut at the near plane or kept: screen x and y, 1/w, u,
   v, then the slot's alpha word, red, green and blue light sums and the
   three less 1, as the vertex function wrote them. */
struct near_corner {
  float sx, sy, rhw, u, v;
  float light[7];
};

/* The colour words of a textured floating-colour vertex: base alpha and
   colour from the light (times the material's alpha; the diffuse colour
   weighing the sums, the ambient term added), offset colour the sums' excess
   over 1. */
INLINE void put_colour(volatile float* w, const float* light, const float* k) {
  w[8] = light[0] * k[0];
  w[9] = fmac(light[1], k[1], k[4]);
  w[10] = fmac(light[2], k[2], k[5]);
  w[11] = fmac(light[3], k[3], k[6]);
  w[13] = light[4];
  w[14] = light[5];
  w[15] = light[6];
  pref(w + 8);
}

/* One strip vertex, 64 bytes. `k` holds alpha, the diffuse red, green and
   blue, the ambient red, green and blue. */
static unsigned put_strip_vertex(unsigned d, unsigned control, const struct strip_vertex* x, const float* k) {
  volatile float* w = (volatile float*)d;
  float light[7];
  int i;
  ((volatile unsigned*)w)[0] = control;
  ((volatile unsigned*)w)[1] = WORD(x->slot + 4);
  ((volatile unsigned*)w)[2] = WORD(x->slot + 8);
  ((volatile unsigned*)w)[3] = WORD(x->slot + 12);
  w[4] = x->u;
  w[5] = x->v;
  pref(w);
  i = 0;
  do {
    light[i] = FLOAT(x->slot + 16 + 4 * i);
    ++i;
  } while (i < 4);
  i = 0;
  do {
    light[4 + i] = FLOAT(x->slot + 52 + 4 * i);
    ++i;
  } while (i < 3);
  put_colour(w, light, k);
  return d + 64;
}

static unsigned put_corner(unsigned d, unsigned control, const struct near_corner* c, const float* k) {
  volatile float* w = (volatile float*)d;
  ((volatile unsigned*)w)[0] = control;
  w[1] = c->sx;
  w[2] = c->sy;
  w[3] = c->rhw;
  w[4] = c->u;
  w[5] = c->v;
  pref(w);
  put_colour(w, c->light, k);
  return d + 64;
}

/* The edge rule of the near clippers: a slot's screen-edge code (a vertex
   behind the viewer, negative 1/w, takes the mirrored one). */
static unsigned outcode(unsigned slot) {
  const float sx = FLOAT(slot + 4), sy = FLOAT(slot + 8);
  unsigned code = 0;
  if (FLOAT(slot + 12) < 0.0f)
    return (sx > 0.0f ? 1u : 2u) | (sy > 0.0f ? 4u : 8u);
  if (sx < 0.0f)
    code |= 1;
  if (sx > 640.0f)
    code |= 2;
  if (sy < 0.0f)
    code |= 4;
  if (sy > 480.0f)
    code |= 8;
  return code;
}

/* Twice the signed screen area of the turn a, b, c, as the strip writers
   test a triangle's facing. */
static float turn(float ax, float ay, float bx, float by, float cx, float cy) {
  return (bx - ax) * (cy - by) - (by - ay) * (cx - bx);
}

/* A triangle across the near plane (depth 1, slot word 0) cut there: the
   points where its edges R-P, P-Q and Q-R cross the plane (1/w 1, the rest
   interpolated along the edge, the screen position by the offsets from the
   centre times the depth, which vary linearly) and the corners beyond it,
   in that order; three corners go out as a triangle, four as two (records
   0, 1, 3, 2). Dropped when the 3-D control's bit 16 says so, when the
   three lie outside one screen edge, or when the cut polygon faces away
   (`facing` as the strip's triangle has it). Returns the destination after
   what it sent and counts the corners sent. */
static unsigned near_clip(const struct strip_vertex* t, unsigned d, float facing, const float* k, unsigned* sent) {
  struct near_corner c[4];
  float x[3], y[3], depth[3], a, b;
  const float cx = FLOAT(0x8C10AF3C), cy = FLOAT(0x8C10AF40);
  int i, j, prev, n = 0;
  if (WORD(0x8C10AF98) & 0x10000)
    return d;
  if (outcode(t[0].slot) & outcode(t[1].slot) & outcode(t[2].slot))
    return d;
  i = 0;
  do {
    depth[i] = FLOAT(t[i].slot);
    x[i] = (FLOAT(t[i].slot + 4) - cx) * depth[i];
    y[i] = (FLOAT(t[i].slot + 8) - cy) * depth[i];
    ++i;
  } while (i < 3);
  i = 0;
  do {
    prev = i == 0 ? 2 : i - 1;
    if ((depth[i] > 1.0f) == (depth[prev] <= 1.0f)) {
      a = (1.0f - depth[prev]) / (depth[i] - depth[prev]);
      c[n].sx = fmac(a, x[i] - x[prev], x[prev]) + cx;
      c[n].sy = fmac(a, y[i] - y[prev], y[prev]) + cy;
      c[n].rhw = 1.0f;
      c[n].u = fmac(a, t[i].u - t[prev].u, t[prev].u);
      c[n].v = fmac(a, t[i].v - t[prev].v, t[prev].v);
      j = 0;
      do {
        b = FLOAT(t[prev].slot + (j < 4 ? 16 + 4 * j : 52 + 4 * (j - 4)));
        c[n].light[j] = fmac(a, FLOAT(t[i].slot + (j < 4 ? 16 + 4 * j : 52 + 4 * (j - 4))) - b, b);
        ++j;
      } while (j < 7);
      ++n;
    }
    if (depth[i] > 1.0f) {
      c[n].sx = FLOAT(t[i].slot + 4);
      c[n].sy = FLOAT(t[i].slot + 8);
      c[n].rhw = FLOAT(t[i].slot + 12);
      c[n].u = t[i].u;
      c[n].v = t[i].v;
      j = 0;
      do {
        c[n].light[j] = FLOAT(t[i].slot + (j < 4 ? 16 + 4 * j : 52 + 4 * (j - 4)));
        ++j;
      } while (j < 7);
      ++n;
    }
    ++i;
  } while (i < 3);
  if (n < 3 || !(facing * turn(c[0].sx, c[0].sy, c[1].sx, c[1].sy, c[2].sx, c[2].sy) < 0.0f))
    return d;
  d = put_corner(d, 0xE0000000u, &c[0], k);
  d = put_corner(d, 0xE0000000u, &c[1], k);
  if (n == 4)
    d = put_corner(d, 0xE0000000u, &c[3], k);
  d = put_corner(d, 0xF0000000u, &c[2], k);
  *sent += (unsigned)n;
  return d;
}

/* The strips: each strip's triangles in turn, facing by the sign of the
   strip's length (and bit 31 of the 3-D control word), alternating. A
   triangle wholly beyond the near plane (depths at least 1; a NaN counts
   so) that faces the viewer goes out in the open hardware strip, as the
   writer for models without near vertices sends it; one facing away, or
   one with a near vertex, ends the open strip; one across the plane is cut
   there, one wholly in front of it is dropped. The strips' vertices count
   in, the vertices sent count out; the result is the destination after the
   last one. The floats come in fr4 (the UV scale), fr5 (alpha), fr6 to fr8
   (diffuse) and fr9 to fr11 (ambient); the compiler takes each register
   pair's floats swapped. */
unsigned road_simple_multi_texture_diff_clip(const short* p, unsigned buffer, int cw, unsigned d, float a,
                                             float scale, float dg, float dr, float ar, float db, float ab, float ag) {
  const float sign = (int)WORD(0x8C10AF98) < 0 ? -1.0f : 1.0f;
  const int user = (cw >> 14) & 3, count = cw & 0x3FFF;
  struct strip_vertex t[3];
  float k[7], facing;
  unsigned read = 0, sent = 0, open;
  int st, l, n, i, beyond, in_front;
  k[0] = a;
  k[1] = dr;
  k[2] = dg;
  k[3] = db;
  k[4] = ar;
  k[5] = ag;
  k[6] = ab;
  st = 0;
  if (count > 0)
    do {
      l = *p++;
      n = l < 0 ? -l : l;
      if (n < 3) {
        p += 3 * n;
        ++st;
        continue;
      }
      read += (unsigned)n;
      facing = l >= 0 ? sign : -sign;
      i = 0;
      do {
        t[i].slot = buffer + 64u * (unsigned)(int)p[0];
        t[i].u = (float)p[1] * scale;
        t[i].v = (float)p[2] * scale;
        p += 3;
        ++i;
      } while (i < 2);
      open = 0;
      i = 2;
      do {
        t[2].slot = buffer + 64u * (unsigned)(int)p[0];
        t[2].u = (float)p[1] * scale;
        t[2].v = (float)p[2] * scale;
        p += 3 + user;
        beyond = !(FLOAT(t[0].slot) < 1.0f) && !(FLOAT(t[1].slot) < 1.0f) && !(FLOAT(t[2].slot) < 1.0f);
        if (beyond && facing * turn(FLOAT(t[0].slot + 4), FLOAT(t[0].slot + 8), FLOAT(t[1].slot + 4),
                                    FLOAT(t[1].slot + 8), FLOAT(t[2].slot + 4), FLOAT(t[2].slot + 8)) <
                          0.0f) {
          if (open == 0) {
            d = put_strip_vertex(d, 0xE0000000u, &t[0], k);
            open = 1;
          }
          d = put_strip_vertex(d, 0xE0000000u, &t[1], k);
          ++open;
        } else {
          if (open > 0) {
            d = put_strip_vertex(d, 0xF0000000u, &t[1], k);
            sent += open + 1;
            open = 0;
          }
          in_front = FLOAT(t[0].slot) < 1.0f && FLOAT(t[1].slot) < 1.0f && FLOAT(t[2].slot) < 1.0f;
          if (!beyond && !in_front)
            d = near_clip(t, d, facing, k, &sent);
        }
        facing = -facing;
        t[0] = t[1];
        t[1] = t[2];
        ++i;
      } while (i < n);
      if (open > 0) {
        d = put_strip_vertex(d, 0xF0000000u, &t[1], k);
        sent += open + 1;
      }
      ++st;
    } while (st < count);
  WORD(0x8C10AFB0) += sent;
  WORD(0x8C10AFAC) += read;
  return d;
}

/* The size in bytes of the texel data that a texture's header describes: its
   format word, then its width and height as 16-bit words. The test disc keeps
   in memory only textures of 16-bit texels without mipmaps: two bytes a
   texel. */
unsigned road_calc_texture_size2(const unsigned* header) {
  const unsigned short* sides = (const unsigned short*)(header + 1);
  return (unsigned)sides[0] * sides[1] * 2u;
}
