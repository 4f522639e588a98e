// The game camera: its task orbits a centre, may blend toward a pose, aims the
// light and builds the view; the flat-view task replaces the view for the
// play-plane objects while the camera asks for it.
#include <cstdio>

#include "game/core/globals.h"
#include "game/player/callees.h"
#include "game/player/common.h"
#include "runtime/cpu.h"

namespace game {

using namespace player;

namespace {

// Ninja angles count 0x10000 to a full turn, so 0x4000 is 90 degrees. The stored word is read as
// signed.
int32_t angle_at(uint32_t at) { return static_cast<int32_t>(guest::read32(at)); }
// The subtraction is done unsigned so that 0x80000000 wraps to itself instead of overflowing.
int32_t negated(uint32_t at) { return static_cast<int32_t>(0u - guest::read32(at)); }
// A monitor turned on its side turns both views a quarter turn.
void turn_for_monitor() {
  // Both callers do this straight after njUnitMatrix, so the quarter turn lies outside the view's
  // own rotations and turns the finished picture. A zero byte selects the turn.
  if (guest::read8(core::kVerticalScreen) == 0)
    njRotateZ(gptr<float>(0), -0x4000);
}

} // namespace

// Keeps the address of the centre, not its coordinates: cameraOrbit reads the point again at each
// update, so it must stay valid while the camera runs. Address 0 means no centre.
void cameraCreate(gptr<float> center) {
  CARRIED_ENTRY("cameraCreate", 0x8C078CCC, center);
  const uint32_t c = taskCreate(entry::kCameraUpdate, entry::kCameraDraw, kCameraSize, 0);
  if (c == 0) {
    std::fprintf(stderr, "game: no task memory for the camera; the stage is drawn without one\n");
    return;
  }
  survive(c);
  // The task header lies just before the data, so header fields are reached by stepping back
  // kTaskHeader. The destructor entry lets cameraEnd clear kCurrentCamera.
  guest::write32(c - core::kTaskHeader + core::kTaskDestructor, entry::kCameraEnd);
  // This task has no data of its own; cameraFlat, its draw entry, finds the camera through the
  // global instead.
  const uint32_t f = taskCreate(callee::kSceneryClear, entry::kCameraFlat, 0, 1);
  if (f != 0)
    survive(f);
  else
    std::fprintf(stderr, "game: no task memory for the flat view; the play plane is drawn in the 3-D view\n");
  guest::write32(c + kCameraFlatTask, f);
  guest::write8(c + kCameraFlatView, 0);
  put3(c + kCameraPosition, 0.0f, 0.0f, 0.0f);
  for (uint32_t i = 0; i < 16; i += 4)
    guest::write32(c + kCameraAngles + i, 0);
  // A 90 degree start value that lasts until the first cameraOrbit copies kCameraOrbitPerspective
  // over it.
  guest::write32(c + kCameraPerspective, 0x4000);
  guest::write_float(c + kCameraDistance, 0.0f);
  guest::write32(c + kCameraClear160, 0);
  guest::write32(c + kCameraClear164, 0);
  put3(c + kCameraOffset, 0.0f, 0.0f, 0.0f);
  for (uint32_t i = 0; i < 16; i += 4)
    guest::write32(c + kCameraOrbitAngles + i, 0);
  guest::write32(c + kCameraFlatPerspective, 0x2000);
  guest::write8(c + kCameraEaseBusy, 0);
  // At weight 0 cameraUpdate leaves the blend target alone, which is why the null target below
  // does no harm.
  guest::write_float(c + kCameraBlend, 0.0f);
  guest::write32(c + kCameraBlendTarget, 0);
  guest::write32(c + kCameraCenter, center.addr);
  guest::write32(kCurrentCamera, c);
}

// The order matters: cameraOrbit rebuilds the pose, the blend alters it, and only then do the
// light and the view matrix read it.
void cameraUpdate(gptr<unsigned char> camera) {
  CARRIED_ENTRY("cameraUpdate", 0x8C078B3C, camera);
  const uint32_t c = camera.addr;
  guest::write32(c + kCameraClear160, 0);
  guest::write32(c + kCameraClear164, 0);
  cameraOrbit(camera);
  const float w = guest::read_float(c + kCameraBlend);
  if (w > 0.0f) {
    const uint32_t T = guest::read32(c + kCameraBlendTarget);
    for (uint32_t i = 0; i < 12; i += 4) {
      const float own = guest::read_float(c + kCameraPosition + i);
      // The pose was rebuilt just above, so the blend does not build up from frame to frame. At w
      // = 0.25 the result is three quarters own and one quarter target.
      guest::write_float(c + kCameraPosition + i, (1.0f - w) * own + w * guest::read_float(T + 16 + i));
    }
    for (uint32_t i = 0; i < 16; i += 4) {
      // Angles blend as plain numbers, not along the shorter arc: halfway from 0xF000 to 0x1000 is
      // 0x8000, not 0.
      const auto own = static_cast<float>(angle_at(c + kCameraAngles + i));
      const auto theirs = static_cast<float>(angle_at(T + i));
      guest::write32(c + kCameraAngles + i, static_cast<uint32_t>(cpu::ftrc((1.0f - w) * own + w * theirs)));
    }
  }
  callee::lightAim(angle_at(c + kCameraAngles), angle_at(c + kCameraAngles + 4), angle_at(c + kCameraAngles + 8),
                   angle_at(c + kCameraAngles + 12));
  cameraView(camera);
}

// Finds the camera position by sending the point (0, 0, distance) through centre, rotations and
// offset. The matrix is not reset first, so the result also depends on the one current on entry.
void cameraOrbit(gptr<unsigned char> camera) {
  CARRIED_ENTRY("cameraOrbit", 0x8C078978, camera);
  const uint32_t c = camera.addr;
  carried::StackFrame frame(0x30);
  const uint32_t v = frame.top() - 0x30;
  const int32_t a0 = angle_at(c + kCameraOrbitAngles), a1 = angle_at(c + kCameraOrbitAngles + 4);
  const int32_t a2 = angle_at(c + kCameraOrbitAngles + 8), a3 = angle_at(c + kCameraOrbitAngles + 12);
  const uint32_t offset = c + kCameraOffset;
  njPushMatrixEx();
  if (const uint32_t center = guest::read32(c + kCameraCenter); center != 0)
    njTranslateEx(gptr<float>(center));
  njRotateY(gptr<float>(0), a1);
  njRotateX(gptr<float>(0), a0);
  njRotateY(gptr<float>(0), a3);
  njRotateZ(gptr<float>(0), a2);
  njTranslate(gptr<float>(0), x_of(offset), y_of(offset), z_of(offset));
  put3(v, 0.0f, 0.0f, guest::read_float(c + kCameraDistance));
  njCalcPointEx(gptr<float>(v), gptr<float>(c + kCameraPosition));
  njPopMatrixEx();
  // cameraView undoes these same angles. Copying them leaves the orbit's own values untouched by
  // the blend.
  for (uint32_t i = 0; i < 16; i += 4)
    guest::write32(c + kCameraAngles + i, guest::read32(c + kCameraOrbitAngles + i));
  guest::write32(c + kCameraPerspective, guest::read32(c + kCameraOrbitPerspective));
}

// Builds the inverse of the camera pose: cameraOrbit turns by Y, X, Y, Z, so here the negated
// angles go in as Z, Y, X, Y, followed by the negated position.
void cameraView(gptr<unsigned char> camera) {
  CARRIED_ENTRY("cameraView", 0x8C078A8C, camera);
  const uint32_t c = camera.addr;
  const uint32_t pos = c + kCameraPosition;
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  turn_for_monitor();
  njRotateZ(gptr<float>(0), negated(c + kCameraAngles + 8));
  njRotateY(gptr<float>(0), negated(c + kCameraAngles + 12));
  njRotateX(gptr<float>(0), negated(c + kCameraAngles));
  njRotateY(gptr<float>(0), negated(c + kCameraAngles + 4));
  njTranslate(gptr<float>(0), -x_of(pos), -y_of(pos), -z_of(pos));
  njGetMatrix(gptr<float>(c + kCameraView));
  njPopMatrixEx();
}

// Replaces the current matrix without a push, so what is drawn afterwards starts from the camera's
// view.
void cameraDraw(gptr<unsigned char> camera) {
  CARRIED_ENTRY("cameraDraw", 0x8C078A68, camera);
  njSetPerspective(angle_at(camera.addr + kCameraPerspective));
  njSetMatrix(gptr<float>(0), gptr<float>(camera.addr + kCameraView));
}

// Takes full effect at the next update, with no easing in. The pose holds four angles and then x,
// y, z at + 16, and must stay readable until the weight is back to 0.
void cameraTargetSet(gptr<void> pose) {
  CARRIED_ENTRY("cameraTargetSet", 0x8C078C30, pose);
  const uint32_t c = player::camera();
  if (c == 0)
    return;
  guest::write32(c + kCameraBlendTarget, pose.addr);
  guest::write_float(c + kCameraBlend, 1.0f);
}

void cameraTargetRelease(int frames) {
  CARRIED_ENTRY("cameraTargetRelease", 0x8C078C4C, frames);
  const uint32_t c = player::camera();
  if (c == 0)
    return;
  // The target address stays set, since cameraUpdate still reads it while the weight is above 0.
  callee::easeFloat(0, c + kCameraEaseBusy, c + kCameraBlend, frames, 0.0f);
}

void cameraFlat() {
  CARRIED_ENTRY("cameraFlat", 0x8C078C6C);
  const uint32_t c = player::camera();
  if (c == 0 || guest::read8(c + kCameraFlatView) != 1)
    return;
  njSetPerspective(angle_at(c + kCameraFlatPerspective));
  njUnitMatrix(gptr<float>(0));
  turn_for_monitor();
}

void cameraEnd() {
  CARRIED_ENTRY("cameraEnd", 0x8C078CC0);
  guest::write32(kCurrentCamera, 0);
}

} // namespace game
