/* The test disc's own machine code for the 3-D library routines that the
   road's object trees call on the interpreter: a rotation by a quaternion and
   the rotation portion taken from a saved matrix. Each acts on the current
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

/* The current matrix turned by the quaternion at q: its real part first,
   then its vector part, as the object walk lays it out. */
void road_quaternion_ex(const float* q) { road_quaternion_ex2(0.0f, q[0], q + 1); }

/* The motion slot's getter of three 32-bit angles: the slot (its address at
   0x8C10B4F4) holds the current node's key lists at word 12, their counts
   at word 16, its element index at word 28, its frame at word 20 and its
   interpolator of three angles at word 40. A node without keys of this
   element gives nothing (0) and steps to the next element; one with keys
   has the interpolator write the angles at `out`, steps on and gives 1. */
typedef void (*AngleInterpolator)(unsigned keys, unsigned count, int* out, int pass, float frame);

int road_get_motion_angle3(int* out, int r5, int r6, int pass) {
  unsigned* slot = *(unsigned**)0x8C10B4F4;
  const unsigned k = slot[7];
  const unsigned keys = ((unsigned*)slot[3])[k];
  (void)r5;
  (void)r6;
  if (keys == 0) {
    slot[7] = k + 1;
    return 0;
  }
  ((AngleInterpolator)slot[10])(keys, ((unsigned*)slot[4])[k], out, pass, *(float*)&slot[5]);
  slot = *(unsigned**)0x8C10B4F4;
  slot[7] = slot[7] + 1;
  return 1;
}
