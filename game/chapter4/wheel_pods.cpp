// The wheel's twelve pods: they slide out to their radius, turn with the
// wheel and fire in a sequence that runs round it, and slide back in when the
// wheel's time is up.
#include "game/bullets/bullets.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

// The hit record starts at 40 and must end before the wheel's address at 104. The offset at 132
// ends the 136 bytes that ch4WheelPod asks for.
constexpr uint32_t kDisplacement = 16, kAngle = 32, kHit = 40, kWheel = 104, kSpacing = 108, kState = 109;
constexpr uint32_t kFireDelay = 110, kActiveTimer = 112, kMuzzle = 116, kRadius = 128, kOffset = 132;

// Sets or clears bits in the first 16-bit word of the pod's hit record and leaves the others as
// they were.
void set_flags(uint32_t pod, uint16_t bits, bool on) {
  const uint16_t flags = u16(pod + kHit);
  put16(pod + kHit, on ? flags | bits : flags & ~bits);
}

} // namespace

void ch4WheelPod(uint32_t wheel, unsigned char polarity, int offset, uint32_t index) {
  CARRIED_ENTRY("ch4WheelPod", 0x8C0B261C, wheel, polarity, offset, index);
  const uint32_t P = taskCreate(0x8C0B23C8, 0x8C0B226C, 136, 3);
  if (P == 0)
    return;
  put8(P + kState, 0);
  put32(P + kWheel, wheel);
  puts32(P + kOffset, offset);
  putf(P + kRadius, lit(0x8C0B275C));
  put8(P, 0);
  hitInitRegistered(at(P), at(P + kHit), polarity != 0 ? 54 : 53, 20, 1, at(0x8C0E9EE8), at(0x8C0E9EE8));
  set_flags(P, 2, false);
  putf(P + 12, 0.0f);
  put3(P + kDisplacement, 0.0f, 0.0f, 0.0f);
  putf(P + kMuzzle + 8, 0.0f);
  // The console places the pod from the angle word the new block holds; the
  // first update replaces it.
  const int32_t a = s32(P + kAngle);
  const float r = f32(P + kRadius);
  putf(P + 4, f32(wheel + kWheelPos) + njSin(a) * r);
  putf(P + 8, f32(wheel + kWheelPos + 4) + njCos(a) * r);
  const uint32_t spacing = u8(0x8C0E9EF0 + u8(core::kDifficulty));
  put8(P + kSpacing, spacing);
  // The first delay grows with the index, so the pods fire one after another: a spacing of 4 would
  // give 0, 4, 8 and so on.
  put8(P + kFireDelay, spacing * index);
  put8(P + 111, 0);
}

// Handles destruction first, then the slide or firing step, and last the new angle and place. A
// shot therefore uses the muzzle and angle of the previous placement, which belong together.
void ch4WheelPodUpdate(uint32_t pod, float f4, float f5) {
  CARRIED_ENTRY("ch4WheelPodUpdate", 0x8C0B23C8, pod, f4, f5);
  const uint32_t P = pod, W = u32(P + kWheel);
  hpGaugeSet(static_cast<int>(P + kHit));
  if (u16(P + kHit + 8) == 0) {
    // Only a destroyed pod lowers the wheel's count; one that slides back in ends without touching
    // it.
    put8(W + kWheelPodsLeft, u8(W + kWheelPodsLeft) - 1);
    carried::StackFrame frame(16);
    const uint32_t X = frame.top() - 12;
    const int32_t a = s32(P + kAngle);
    const float d = f32(P + kRadius) + lit(0x8C0B25EC);
    // The blast is put beyond the pod's centre on the line from the wheel, using the same signs as
    // ch4WheelPodPlace.
    put3(X, f32(W + kWheelPos) - njSin(a) * d, f32(W + kWheelPos + 4) + njCos(a) * d, 0.0f);
    const float S = lit(0x8C0B25F0);
    putf(P + kDisplacement, f32(P + kDisplacement) * S);
    putf(P + kDisplacement + 4, f32(P + kDisplacement + 4) * S);
    enemyDestroyed(66, static_cast<int>(P + kHit), at(X), at(P + kDisplacement), 10, S, f5);
    soundEffect(P + 4, 265);
    taskEnd(P);
    return;
  }
  const float step = lit(0x8C0B2604);
  switch (u8(P + kState)) {
  case 0:
    // The radius is tested before it is stepped, so the pod becomes active on the update after it
    // reaches its place. Clearing 0x82 here is undone when the pod withdraws.
    if (f32(P + kRadius) >= lit(0x8C0B2600)) {
      set_flags(P, 0x82, false);
      put16(P + kActiveTimer, 0);
      put8(P + kState, 1);
    } else {
      putf(P + kRadius, f32(P + kRadius) + step);
    }
    break;
  case 1: {
    const uint16_t t = u16(P + kActiveTimer);
    put16(P + kActiveTimer, t + 1);
    // The old count is compared, so the delay first counts on the 130th active update.
    if (t >= 129) {
      const uint8_t delay = u8(P + kFireDelay);
      if (delay != 0) {
        put8(P + kFireDelay, delay - 1);
      } else {
        bulletFireAt1030c((u8(P + kHit + 2) & 1) != 0 ? 17 : 34, at(P + kMuzzle), s32(P + kAngle), lit(0x8C0B2608), f5);
        // Twelve spacings, one for each pod, make a full round. With a steady spacing every pod
        // waits equally long, which keeps the stagger set at creation.
        put8(P + kFireDelay, 12 * u8(P + kSpacing));
      }
    }
    // Tested after the firing step, so a pod may still shoot on the update in which it starts to
    // withdraw.
    if (u8(W + kWheelTimeUp) != 0) {
      set_flags(P, 0x82, true);
      put8(P + kState, 2);
    }
    break;
  }
  case 2:
    if (f32(P + kRadius) <= lit(0x8C0B2610)) {
      taskEnd(P);
      return;
    }
    putf(P + kRadius, f32(P + kRadius) - step);
    break;
  default:
    break;
  }
  if ((u8(stage::kBattleFlags) & 4) != 0)
    put8(P + kSpacing, u8(P + kSpacing) + 1);
  // The offset is fixed, so the pods keep their places relative to the wheel's body. The angle
  // must be set before ch4WheelPodPlace, which reads it.
  puts32(P + kAngle, add(s32(W + kWheelBodyAngle), s32(P + kOffset)));
  ch4WheelPodPlace(P);
}

void ch4WheelPodDraw(uint32_t pod) {
  CARRIED_ENTRY("ch4WheelPodDraw", 0x8C0B226C, pod);
  const uint32_t P = pod;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(P + 4), f32(P + 8), f32(P + 12) - player::planeDepth());
  njRotateX(kCurrent, 0x4000);
  njRotateY(kCurrent, s32(P + kAngle));
  // The result of the draw is kept in the pod's first byte, and the hit record is filed only when
  // that is 0.
  put8(P, enemyModelDraw(0x48000001, 0x20004, at(P + kHit)));
  if (u8(P) == 0)
    hitFile(3, at(P + kHit));
  njPopMatrixEx();
}

// Places the pod at its angle and radius, with the muzzle farther out on the same line. Angle 0 is
// straight up and 0x4000 lies at -x, the reverse of the orbiters' sense. The displacement fields
// hold the old position until the end, where they become new minus old.
void ch4WheelPodPlace(uint32_t pod) {
  CARRIED_ENTRY("ch4WheelPodPlace", 0x8C0B230C, pod);
  const uint32_t P = pod, W = u32(P + kWheel);
  const float kx = f32(P + 4), ky = f32(P + 8);
  putf(P + kDisplacement, kx);
  putf(P + kDisplacement + 4, ky);
  const int32_t a = s32(P + kAngle);
  const float s = njSin(a), c = njCos(a), r = f32(P + kRadius), m = lit(0x8C0B23C4);
  const float wx = f32(W + kWheelPos), wy = f32(W + kWheelPos + 4);
  const float x = wx - s * r, y = wy + c * r;
  putf(P + 4, x);
  putf(P + 8, y);
  putf(P + kMuzzle, wx - s * (r + m));
  putf(P + kMuzzle + 4, wy + c * (r + m));
  putf(P + kDisplacement, x - f32(P + kDisplacement));
  putf(P + kDisplacement + 4, y - f32(P + kDisplacement + 4));
}

} // namespace game
