// The scene's light: the light block handed to the chunk models' four light
// forms each frame, the model point light, the extra point lights of a frame
// and the light fade task.
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/ninja/chunk.h"

namespace game {

using namespace draw;
using namespace draw::callee;

namespace {

// Three floats of the light block.
void call3(void (*f)(float, float, float), uint32_t floats) { f(rdf(floats), rdf(floats + 4), rdf(floats + 8)); }
// The index goes first, then three floats read from consecutive guest words, the shape shared by
// the point, colour and vector setters of both multi-light sets.
void call_n3(void (*f)(int32_t, float, float, float), int32_t n, uint32_t floats) {
  f(n, rdf(floats), rdf(floats + 4), rdf(floats + 8));
}
void light_switch(void (*f)(int32_t, int32_t), int32_t n, int32_t on) { f(n, on); }

// One point light of a multi-light set: position, colour, range.
struct PointLight {
  void (*point)(int32_t, float, float, float);
  void (*colour)(int32_t, float, float, float);
  void (*range)(int32_t, float, float);
};
// The easy and the simple set expose the same three setters under different names, so point_light
// can fill either one from the same arguments.
constexpr PointLight kEasyPoint{njCnkSetEasyMultiLightPoint, njCnkSetEasyMultiLightColor, njCnkSetEasyMultiLightRange};
constexpr PointLight kSimplePoint{njCnkSetSimpleMultiLightPoint, njCnkSetSimpleMultiLightColor,
                                  njCnkSetSimpleMultiLightRange};
void point_light(const PointLight& set, int32_t n, gptr<float> position, gptr<float> rgb, float near_range,
                 float far_range) {
  call_n3(set.point, n, position.addr);
  call_n3(set.colour, n, rgb.addr);
  set.range(n, near_range, far_range);
}

// The thirteen words of a light setting, in the current light's order.
uint32_t setting_word(uint32_t i) { return i < 2 ? kLightsCurrent + 4 * i : kLightsCurrent + 12 + 4 * i; }

} // namespace

// Puts the stored light block back to white at full intensity with both stored angles zero.
// Nothing is sent to the library and kLightDirection is not written, so a caller still needs
// lightAim for the direction and lightsApply to make the values count.
void lightsReset() {
  CARRIED_ENTRY("lightsReset", 0x8C06B5F8);
  guest::write32(kLightsCurrent, 0);
  guest::write32(kLightAngleY, 0);
  for (uint32_t i = 0; i < 3; ++i) {
    wrf(kLightColour + 4 * i, 1.0f);
    wrf(kLightMultiColour + 4 * i, 1.0f);
  }
  wrf(kLightIntensity, 1.0f);
  // The two ambient levels are read from guest memory rather than written as literals; the
  // multi-light one is used for red, green and blue alike.
  wrf(kLightAmbient, rdf(0x8C06B650));
  const float multi_ambient = rdf(0x8C06B654);
  for (uint32_t i = 0; i < 3; ++i)
    wrf(kLightMultiAmbient + 4 * i, multi_ambient);
}

// Turns a fixed vector by the four negated arguments and the two stored angles, and leaves the
// result in kLightDirection. It must run again after either stored angle changes, and before
// lightsApply, which sends the direction on.
void lightAim(int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  CARRIED_ENTRY("lightAim", 0x8C06B340, a1, a2, a3, a4);
  const gptr<float> current;
  njPushMatrixEx();
  // Starting from the unit matrix makes the direction independent of the matrix in place; the push
  // and pop give that matrix back to the caller.
  njUnitMatrix(current);
  // Ninja angles count 0x10000 to a full turn, so this is a quarter turn back. Matrix rotations do
  // not commute, and the last one issued acts first on the point, so the stored X angle is applied
  // before the stored Y angle and the arguments follow.
  njRotateZ(current, -0x4000);
  njRotateZ(current, -a3);
  njRotateY(current, -a4);
  njRotateX(current, -a1);
  njRotateY(current, -a2);
  njRotateY(current, static_cast<int32_t>(guest::read32(kLightAngleY)));
  njRotateX(current, static_cast<int32_t>(guest::read32(kLightsCurrent)));
  njCalcPointEx(gptr<float>(0x8C0CFD0C), gptr<float>(kLightDirection));
  njPopMatrixEx();
}

// Sends the stored block to the easy, simple, easy-multi and simple-multi forms in turn. Light 1
// is the directional light in both multi sets, light 2 the point light of lightOn, and lights from
// 3 up those of lightAdd.
void lightsApply() {
  CARRIED_ENTRY("lightsApply", 0x8C06B460);
  call3(njCnkSetEasyLight, kLightDirection);
  call3(njCnkSetEasyLightColor, kLightColour);
  njCnkSetEasyLightIntensity(rdf(kLightIntensity), rdf(kLightAmbient));
  call3(njCnkSetSimpleLight, kLightDirection);
  call3(njCnkSetSimpleLightColor, kLightColour);
  njCnkSetSimpleLightIntensity(rdf(kLightIntensity), rdf(kLightAmbient));
  // Lights 1 and 2 are counted even when no extra light was added. With two extras the count is 4,
  // which covers numbers 1 to 4.
  const uint32_t lights = guest::read8(kLightsExtraCount) + 2u;
  njCnkSetEasyMultiLight(static_cast<int32_t>(lights));
  call3(njCnkSetEasyMultiAmbient, kLightMultiAmbient);
  call_n3(njCnkSetEasyMultiLightVectorEx, 1, kLightDirection);
  call_n3(njCnkSetEasyMultiLightColor, 1, kLightMultiColour);
  light_switch(njCnkSetEasyMultiLightSwitch, 0, 1);
  // Light 2 of the easy set is left dark here until a lightOn with bit 1 switches it on.
  light_switch(njCnkSetEasyMultiLightSwitch, 2, 0);
  njCnkSetSimpleMultiLight(static_cast<int32_t>(lights));
  call3(njCnkSetSimpleMultiAmbient, kLightMultiAmbient);
  call_n3(njCnkSetSimpleMultiLightVectorEx, 1, kLightDirection);
  call_n3(njCnkSetSimpleMultiLightColor, 1, kLightMultiColour);
  light_switch(njCnkSetSimpleMultiLightSwitch, 0, 1);
  // The easy-multi light 2 once more: simple-multi light 2 keeps what the
  // last lightOn or model set-up gave it.
  light_switch(njCnkSetEasyMultiLightSwitch, 2, 0);
  // The value 3 sets both flag bits, so the easy and simple sets each get their matrices.
  lightsTurnApply(3);
}

// Bit 1 stands for the easy set and bit 2 for the simple set, the same bits lightOn takes. The
// matrices are made from a unit matrix, so a model matrix in place at the call does not leak into
// the lights.
void lightsTurnApply(uint32_t flags) {
  CARRIED_ENTRY("lightsTurnApply", 0x8C06B3E8, flags);
  const gptr<float> current;
  njPushMatrixEx();
  njUnitMatrix(current);
  // A zero kVerticalScreen means the turned layout, where the lights need the same quarter turn as
  // the picture.
  if (guest::read8(core::kVerticalScreen) == 0)
    njRotateZ(current, -0x4000);
  if ((flags & 1) != 0)
    njCnkSetEasyMultiLightMatrices();
  if ((flags & 2) != 0)
    njCnkSetSimpleMultiLightMatrices();
  njPopMatrixEx();
}

// Only the count is cleared. The tags and the values already given to the library stay, and the
// lower light count reaches the library with the next lightsApply.
void lightsExtraClear() {
  CARRIED_ENTRY("lightsExtraClear", 0x8C06B658);
  guest::write8(kLightsExtraCount, 0);
}

// Stores the light in both multi sets at number n + 3, since 1 and 2 are taken: the first extra
// becomes light 3 and the fourth light 6. The library's light count is not raised here;
// lightsApply does that from kLightsExtraCount.
void lightAdd(uint8_t tag, gptr<float> position, gptr<float> colour, float near_range, float far_range) {
  CARRIED_ENTRY("lightAdd", 0x8C06B664, tag, position, colour, near_range, far_range);
  const uint8_t n = guest::read8(kLightsExtraCount);
  // Four is the limit; a fifth light is dropped without notice to the caller.
  if (n == 4)
    return;
  guest::write8(kLightsExtraTags + n, tag);
  point_light(kEasyPoint, n + 3, position, colour, near_range, far_range);
  point_light(kSimplePoint, n + 3, position, colour, near_range, far_range);
  guest::write8(kLightsExtraCount, static_cast<uint8_t>(n + 1));
}

// Each set has one slot for this light, number 2, so a later call replaces an earlier one.
// modelSetup switches the slot off again unless the model's flags carry 0x4000.
void lightOn(uint32_t flags, gptr<float> position, gptr<float> colour, float near_range, float far_range) {
  CARRIED_ENTRY("lightOn", 0x8C06B738, flags, position, colour, near_range, far_range);
  if ((flags & 1) != 0) {
    point_light(kEasyPoint, 2, position, colour, near_range, far_range);
    light_switch(njCnkSetEasyMultiLightSwitch, 2, 1);
  }
  if ((flags & 2) != 0) {
    point_light(kSimplePoint, 2, position, colour, near_range, far_range);
    light_switch(njCnkSetSimpleMultiLightSwitch, 2, 1);
  }
  lightsTurnApply(flags);
}

// Blends two packed settings of thirteen words into the current light. The packed words are
// contiguous while setting_word skips offsets 8 to 19 of the current block, so word 2 lands at
// offset 20. The factor is not clamped here.
void lightsMix(float t, gptr<int32_t> start, gptr<int32_t> target) {
  CARRIED_ENTRY("lightsMix", 0x8C06B844, t, start, target);
  // The first two words are signed integers, so they are blended as floats and truncated back; the
  // other eleven are floats already.
  for (uint32_t i = 0; i < 2; ++i) {
    const float s = static_cast<float>(static_cast<int32_t>(guest::read32(start.addr + 4 * i)));
    const float e = static_cast<float>(static_cast<int32_t>(guest::read32(target.addr + 4 * i)));
    guest::write32(setting_word(i), static_cast<uint32_t>(cpu::ftrc(mix(s, e, t))));
  }
  for (uint32_t i = 2; i < 13; ++i)
    wrf(setting_word(i), mix(rdf(start.addr + 4 * i), rdf(target.addr + 4 * i), t));
}

// The work block holds the start setting, the target setting, the progress and the step. Progress
// advances before it is used: with a step of 0.25, three runs blend at 0.25, 0.5 and 0.75, and the
// fourth finishes.
void lightsFadeTask(gptr<int32_t> work) {
  CARRIED_ENTRY("lightsFadeTask", kLightsFadeTaskAddress, work);
  const uint32_t w = work.addr;
  const float t = rdf(w + kLightsFadeT) + rdf(w + kLightsFadeStep);
  wrf(w + kLightsFadeT, t);
  if (t < 1.0f) {
    lightsMix(t, work, gptr<int32_t>(w + kLightSettingSize));
    return;
  }
  // The last run copies the target words as they are, so the fade ends exactly on them with no
  // rounding from the blend.
  for (uint32_t i = 0; i < 13; ++i)
    guest::write32(setting_word(i), guest::read32(w + kLightSettingSize + 4 * i));
  task_end(w);
}

// Both settings are copied into the task's work, so the caller's blocks need not outlive the call.
// The current light does not change until the task first runs.
void lightsFadeStart(gptr<int32_t> start, gptr<int32_t> target, int32_t frames) {
  CARRIED_ENTRY("lightsFadeStart", 0x8C06BA44, start, target, frames);
  const uint32_t work = task_create(kLightsFadeTaskAddress, 0, kLightsFadeSize, 0);
  // Without a task there is no fade at all, and the current light stays as it was.
  if (work == 0)
    return;
  wrf(work + kLightsFadeT, 0.0f);
  wrf(work + kLightsFadeStep, step_of(frames));
  for (uint32_t i = 0; i < 13; ++i) {
    guest::write32(work + 4 * i, guest::read32(start.addr + 4 * i));
    guest::write32(work + kLightSettingSize + 4 * i, guest::read32(target.addr + 4 * i));
  }
}

// Gathers the current light, through setting_word, into thirteen contiguous words on the guest
// stack and fades from there. The scratch copy may go with this frame because lightsFadeStart
// copies it before returning.
void lightsFadeTo(gptr<int32_t> target, int32_t frames) {
  CARRIED_ENTRY("lightsFadeTo", 0x8C06BB04, target, frames);
  carried::StackFrame frame(328);
  const uint32_t scratch = frame.top() - 72;
  for (uint32_t i = 0; i < 13; ++i)
    guest::write32(scratch + 4 * i, guest::read32(setting_word(i)));
  lightsFadeStart(gptr<int32_t>(scratch), target, frames);
}

} // namespace game
