/* njCnkModelClip: the model's bounding sphere through FTRV, then the far,
   near, right, left, bottom and top tests in turn, 1 at the first that holds. */
#include "sdk/ninja/tests/sh4/fipr.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_model_clip);

#define F(a) (*(volatile const float*)(a))

/* O0: gcc 12 at O1 and above turns the near test (d <= N) into N <= d, as
   fcmp/gt with its operands swapped before bf; see the notes of the tests. */
__attribute__((optimize("O0"))) int c_model_clip(const float* model) {
  float v[4] = {model[2], model[3], model[4], 1.0f};
  const float r = model[5];
  ftrv(v);
  const float kx = F(0x8C10AF34), ky = F(0x8C10AF38);
  const float d = r - v[2];
  if (r + F(0x8C10AF64) < -v[2])
    return 1;
  if (d <= F(0x8C10AF68))
    return 1;
  if (kx * v[0] - r * kx > d * F(0x8C10AF6C))
    return 1;
  if (d * F(0x8C10AF70) > kx * v[0] + r * kx)
    return 1;
  if (ky * v[1] + r * ky > d * F(0x8C10AF74))
    return 1;
  if (d * F(0x8C10AF78) > ky * v[1] - r * ky)
    return 1;
  return 0;
}
