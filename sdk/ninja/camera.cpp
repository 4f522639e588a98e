// The camera: look-at, roll, perspective, aspect and the 3-D control flags.
#include <cmath>

#include "hardware/fsca.h"
#include "sdk/ninja/matrix.h"
#include "sdk/ninja/native.h"

namespace game {
using namespace ninja;

void njSetCamera(gptr<uint32_t> cam) {
  NINJA_ENTRY("njSetCamera", 0x8C016096, cam);
  carried::StackFrame frame(272);
  // The look-at takes guest pointers, so the target point is built in the guest stack frame.
  const uint32_t target = frame.top() - 12;
  for (uint32_t k = 0; k < 3; ++k) {
    const float v = rdf(cam.addr + camera::kVector + 4 * k);
    // In mode 2 the vector is itself the target point. In other modes it is a direction, added to
    // the position.
    if (rd(cam.addr + camera::kMode) == 2)
      wrf(target + 4 * k, v);
    else
      wrf(target + 4 * k, rdf(cam.addr + camera::kPosition + 4 * k) + v);
  }
  njCameraExLookAt(gptr<float>(cam.addr), gptr<float>(target), gptr<float>(kCameraUp));
  // The roll reworks the matrix the look-at has just produced, so it has to come second. Both
  // angles are signed 16-bit values.
  njRotateZCameraEx(static_cast<int16_t>(guest::read16(cam.addr + camera::kRoll)));
  njSetPerspective(static_cast<int16_t>(guest::read16(cam.addr + camera::kFov)));
}

void njCameraExLookAt(gptr<float> position, gptr<float> target, gptr<float> up) {
  NINJA_ENTRY("njCameraExLookAt", 0x8C015EE2, position, target, up);
  const float px = rdf(position.addr), py = rdf(position.addr + 4), pz = rdf(position.addr + 8);
  const float tx = rdf(target.addr), ty = rdf(target.addr + 4), tz = rdf(target.addr + 8);
  const float ux = rdf(up.addr), uy = rdf(up.addr + 4), uz = rdf(up.addr + 8);
  // The z axis points from the target back to the camera. The two points must differ, or the
  // length divided by below is zero.
  const float dx = px - tx, dy = py - ty, dz = pz - tz;
  float n = dy * dy;
  n = std::fmaf(dx, dx, n);
  n = std::fmaf(dz, dz, n);
  const float i = 1.0f / std::sqrt(n);
  const float zx = dx * i, zy = dy * i, zz = dz * i;
  // e is the part of up that lies along z. Taking it away leaves y perpendicular to z, which needs
  // an up vector not parallel to the view.
  float e = zy * uy;
  e = std::fmaf(ux, zx, e);
  e = std::fmaf(uz, zz, e);
  const float yx0 = ux - zx * e, yy0 = uy - zy * e, yz0 = uz - zz * e;
  float n2 = yy0 * yy0;
  n2 = std::fmaf(yx0, yx0, n2);
  n2 = std::fmaf(yz0, yz0, n2);
  const float i2 = 1.0f / std::sqrt(n2);
  const float yx = yx0 * i2, yy = yy0 * i2, yz = yz0 * i2;
  // The cross product of y and z already has unit length, so it isn't normalised.
  const float xx = zz * yy - zy * yz, xy = zx * yz - zz * yx, xz = zy * yx - zx * yy;
  // The axes are stored transposed, and the last row is minus the position's dot product with each
  // axis, which moves the camera to the origin. From (0, 0, 10) looking at the origin with y up,
  // that row is 0, 0, -10, 1.
  const float v[16] = {xx,
                       yx,
                       zx,
                       0.0f,
                       xy,
                       yy,
                       zy,
                       0.0f,
                       xz,
                       yz,
                       zz,
                       0.0f,
                       (-(xx * px) - py * xy) - pz * xz,
                       ((-yx) * px - yy * py) - yz * pz,
                       ((-zx) * px - zy * py) - zz * pz,
                       1.0f};
  multiply_matrix(v, 0);
}

void njRotateZCameraEx(int32_t angle) {
  NINJA_ENTRY("njRotateZCameraEx", 0x8C015C74, angle);
  // The mask brings negative angles into the table: -1 reads entry 0xFFFF.
  const orvel::sh4::FscaEntry& e = orvel::sh4::fsca_table()[angle & 0xFFFF];
  const float s = e.sine, c = e.cosine;
  float cm[16];
  // The matrix is saved before the pop, so the roll works on the look-at's result.
  store_xf(cm);
  njPopMatrixEx();
  carried::StackFrame frame(320);
  const uint32_t m = frame.top() - 64;
  for (uint32_t w = 0; w < 16; ++w)
    wrf(m + 4 * w, cm[w]);
  for (uint32_t r = 0; r < 4; ++r) {
    const float c0 = cm[4 * r], c1 = cm[4 * r + 1];
    // Both forms compute c * c0 + s * c1 but round a different product first, so merging them
    // could change the lowest bits. Reading from cm keeps the second write independent of the
    // first.
    wrf(m + 16 * r, r == 0 ? std::fmaf(s, c1, c * c0) : std::fmaf(c, c0, s * c1));
    wrf(m + 16 * r + 4, c * c1 - s * c0);
  }
  njPushMatrix(gptr<float>(m));
}

void njSetPerspective(int32_t angle) {
  NINJA_ENTRY("njSetPerspective", 0x8C02F738, angle);
  const float t = njTan(angle / 2);
  // Half the width over the tangent of half the angle: a width of 640 and a tangent of 1 give 320.
  const float distance = rdf(kWidthF) / (t + t);
  wrf(kDistance, distance);
  const float fx = distance * rdf(kAspectX), fy = (-distance) * rdf(kAspectY);
  wrf(kScaleX, fx);
  wrf(kScaleY, fy);
  wrf(kInvScaleX, 1.0f / fx);
  wrf(kInvScaleY, 1.0f / fy);
}

void njSetAspect(float ax, float ay) {
  NINJA_ENTRY("njSetAspect", 0x8C02F6F0, ax, ay);
  wrf(kAspectX, ax);
  wrf(kAspectY, ay);
  wrf(kAspectRatio, ay / ax);
  // Uses the distance last stored by njSetPerspective, which in turn reads the aspect stored here,
  // so whichever runs last brings the scales and their inverses up to date.
  const float distance = rdf(kDistance);
  const float fx = ax * distance, fy = -(distance * ay);
  wrf(kScaleX, fx);
  wrf(kScaleY, fy);
  wrf(kInvScaleX, 1.0f / fx);
  wrf(kInvScaleY, 1.0f / fy);
}

void njControl3D(uint32_t flags) {
  NINJA_ENTRY("njControl3D", 0x8C02F5E0, flags);
  // Replaces the whole word, so flags set earlier are lost unless passed again.
  wr(kControl3D, flags);
}

} // namespace game
