// Fog and the uniform fade of the 3-D scene, the play area's clipping and
// aspect, the quarter turn of 2-D polygons and the draw-mode word.
#include <algorithm>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/ninja/globals.h"

namespace game {

using namespace draw;

namespace {

// verticalScreen chooses records by zero or nonzero: a card byte above 1
// must not move the index onto other data.
uint32_t vertical() { return guest::read8(core::kVerticalScreen) != 0 ? 1 : 0; }

uint32_t play_area(uint32_t index) { return kPlayAreas + kPlayAreaSize * index; }

// A mixed colour channel: truncated, clamped through its low 16 bits.
uint8_t channel(float v) {
  // The value is cut to its low 16 bits before the clamp: 300.7 gives 255 and -3 gives 0, but
  // 40000 wraps to -25536 and gives 0.
  const int16_t low = static_cast<int16_t>(cpu::ftrc(v));
  return static_cast<uint8_t>(std::clamp<int32_t>(low, 0, 255));
}

} // namespace

void fogReset() {
  CARRIED_ENTRY("fogReset", 0x8C068188);
  // Must come before the kind is cleared, because fogFadeOff uses the old kind to choose between
  // switching off the fade and the fog.
  fogFadeOff();
  guest::write8(kFogKind, 0);
  njClipZ(rdf(0x8C0681C0), rdf(0x8C0681B8));
  njFogDisable();
}

void fogFadeOff() {
  CARRIED_ENTRY("fogFadeOff", 0x8C06B218);
  guest::write8(kFogActive, 0);
  const uint8_t kind = guest::read8(kFogKind);
  if (kind == 1)
    njFadeDisable();
  else if (kind == 0)
    njFogDisable();
}

// Only fills the table in guest memory; the library gets it when fogFadeApply runs with kind 0
// active.
void fogTableSet(float near_z, float far_z) {
  CARRIED_ENTRY("fogTableSet", 0x8C06B258, near_z, far_z);
  njGenerateFogTable3(gptr<float>(kFogTable), near_z, far_z);
}

// Red is a full word and is not masked, but its bits above the eighth fall on the alpha, which is
// already all ones, or are shifted out, so the colour is unaffected.
void fogColorSet(uint32_t red, uint8_t green, uint8_t blue) {
  CARRIED_ENTRY("fogColorSet", 0x8C06B268, red, green, blue);
  njSetFogColor(0xFF000000u | red << 16 | uint32_t{green} << 8 | blue);
}

// Takes effect at the next fogFadeApply, and only with kind 1.
void fadeLevelSet(float level) {
  CARRIED_ENTRY("fadeLevelSet", 0x8C06B2E0, level);
  wrf(kFadeLevel, level);
}

void fogFadeApply() {
  CARRIED_ENTRY("fogFadeApply", 0x8C06B28C);
  if (guest::read8(kFogActive) == 0)
    return;
  const uint8_t kind = guest::read8(kFogKind);
  if (kind == 1)
    njExecuteFade(rdf(kFadeLevel));
  else if (kind == 0)
    njSetFogTable(gptr<float>(kFogTable));
}

// Bit 30 of the draw mode switches the active effect on or off for what is drawn next. While fog
// is inactive the library's state is left as it was.
void drawFog(uint32_t mode) {
  CARRIED_ENTRY("drawFog", 0x8C068804, mode);
  if (guest::read8(kFogActive) == 0)
    return;
  const bool on = (mode & 0x40000000u) != 0;
  const uint8_t kind = guest::read8(kFogKind);
  if (kind == 1)
    on ? njFadeEnable() : njFadeDisable();
  else if (kind == 0)
    on ? njFogEnable() : njFogDisable();
}

void spriteMode(uint32_t mode) {
  CARRIED_ENTRY("spriteMode", 0x8C068E38, mode);
  // Bit 26 of the mode shifts down to bit 13 and is inverted: clear passes 0x2000, set passes 0.
  njTextureFilterMode(0x2000u & ~(mode >> 13));
  drawFog(mode);
  static constexpr int32_t kFactors[3][2] = {{8, 6}, {8, 10}, {5, 11}};
  // Bits 24-25 choose the factor pair. Value 3 has no row and keeps the blending already in force,
  // so it must return before the table is read. Mode 0x41000000 turns fog on and takes row 1, the
  // pair 8 and 10.
  const uint32_t blending = mode >> 24 & 3;
  if (blending == 3)
    return;
  njColorBlendingMode(0, kFactors[blending][0]);
  njColorBlendingMode(1, kFactors[blending][1]);
}

// Both settings hold red, green, blue, near, far, level as floats. Colours are clamped into the
// byte fields of the current fog and the other three stay floats.
void fogMix(float t, gptr<float> start, gptr<float> target) {
  CARRIED_ENTRY("fogMix", 0x8C075418, t, start, target);
  float v[6];
  for (uint32_t i = 0; i < 6; ++i)
    v[i] = mix(rdf(start.addr + 4 * i), rdf(target.addr + 4 * i), t);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write8(kFogCurrent + i, channel(v[i]));
  wrf(kFogCurrent + kFogFar, v[4]);
  wrf(kFogCurrent + kFogNear, v[3]);
  wrf(kFogCurrent + kFogLevel, v[5]);
}

void fogFadeTask(gptr<float> work) {
  CARRIED_ENTRY("fogFadeTask", kFogFadeTaskAddress, work);
  const uint32_t w = work.addr;
  const float t = rdf(w + kFogFadeT) + rdf(w + kFogFadeStep);
  wrf(w + kFogFadeT, t);
  // Unlike fadeTask, t equal to 1 still mixes, so the task ends one step later: step 0.25 mixes
  // four times and ends on the fifth.
  if (t <= 1.0f) {
    fogMix(t, work, gptr<float>(w + kFogSettingSize));
  } else {
    const uint32_t target = w + kFogSettingSize;
    // The target colours are truncated without the clamp that fogMix applies, so a setting must
    // keep them within 0-255.
    for (uint32_t i = 0; i < 3; ++i)
      guest::write8(kFogCurrent + i, static_cast<uint8_t>(cpu::ftrc(rdf(target + 4 * i))));
    wrf(kFogCurrent + kFogNear, rdf(target + 12));
    wrf(kFogCurrent + kFogFar, rdf(target + 16));
    guest::write32(kFogCurrent + kFogLevel, guest::read32(target + 20));
    task_end(w);
  }
  // Runs after both branches, so the final target also reaches the table, colour and level. It
  // reads only the current fog, not the task's data, which has been given up by then on the last
  // step.
  fogTableSet(rdf(kFogCurrent + kFogNear), rdf(kFogCurrent + kFogFar));
  fogColorSet(guest::read8(kFogCurrent), guest::read8(kFogCurrent + 1), guest::read8(kFogCurrent + 2));
  fadeLevelSet(rdf(kFogCurrent + kFogLevel));
}

// Copies both settings into the task, so the caller's memory need not outlive the call; fogFadeTo
// relies on this with its stack scratch. There is no busy byte, so two fades at once would both
// write the current fog. Nothing happens when no task could be made.
void fogFadeStart(gptr<float> start, gptr<float> target, int32_t frames) {
  CARRIED_ENTRY("fogFadeStart", 0x8C075604, start, target, frames);
  const uint32_t work = task_create(kFogFadeTaskAddress, 0, kFogFadeSize, 5);
  if (work == 0)
    return;
  wrf(work + kFogFadeT, 0.0f);
  wrf(work + kFogFadeStep, step_of(frames));
  for (uint32_t i = 0; i < 6; ++i) {
    guest::write32(work + 4 * i, guest::read32(start.addr + 4 * i));
    guest::write32(work + kFogSettingSize + 4 * i, guest::read32(target.addr + 4 * i));
  }
}

void fogFadeTo(gptr<float> target, int32_t frames) {
  CARRIED_ENTRY("fogFadeTo", 0x8C07568C, target, frames);
  carried::StackFrame frame(288);
  const uint32_t scratch = frame.top() - 32;
  // The current fog keeps its colours as bytes while a setting wants floats, so these are
  // converted; near, far and level are already floats and are copied as words.
  for (uint32_t i = 0; i < 3; ++i)
    wrf(scratch + 4 * i, static_cast<float>(guest::read8(kFogCurrent + i)));
  guest::write32(scratch + 12, guest::read32(kFogCurrent + kFogNear));
  guest::write32(scratch + 16, guest::read32(kFogCurrent + kFogFar));
  guest::write32(scratch + 20, guest::read32(kFogCurrent + kFogLevel));
  fogFadeStart(gptr<float>(scratch), target, frames);
}

void clipPlayArea() {
  CARRIED_ENTRY("clipPlayArea", 0x8C0681C8);
  const uint32_t v = vertical();
  // The clipping mode comes from the screen's own record, but the rectangle from the record moved
  // on by the variant. On a vertical screen with variant 1 that is mode from record 1 and
  // rectangle from record 2. The sum must stay below kPlayAreaCount.
  const uint32_t p = guest::read8(game::core::kPlayAreaVariant);
  njUserClipping(static_cast<int32_t>(guest::read32(play_area(v))), gptr<float>(play_area(p + v) + kPlayAreaRect));
}

void clipOff() {
  CARRIED_ENTRY("clipOff", 0x8C068208);
  njUserClipping(0, gptr<float>(play_area(vertical()) + kPlayAreaRect));
}

void viewPlayArea() {
  CARRIED_ENTRY("viewPlayArea", 0x8C068230);
  clipPlayArea();
  // The aspect comes from the same record as the rectangle clipPlayArea has just set, so the index
  // must be formed the same way.
  const uint32_t area = play_area(guest::read8(game::core::kPlayAreaVariant) + vertical());
  njSetAspect(rdf(area + kPlayAreaAspect), rdf(area + kPlayAreaAspect + 4));
}

// A quarter turn about the screen centre, scaled by the aspect: with aspect 1 a point 10 right of
// the centre lands at the same distance on the smaller-y side. Depth and colour are carried over
// unchanged.
void polygonTurn(gptr<float> source, gptr<float> destination, uint16_t count) {
  CARRIED_ENTRY("polygonTurn", 0x8C06AF94, source, destination, count);
  const float cx = rdf(ninja::kCentreX), cy = rdf(ninja::kCentreY);
  const float ax = rdf(ninja::kAspectX), ay = rdf(ninja::kAspectY);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t s = source.addr + kPolygonVertex * i, d = destination.addr + kPolygonVertex * i;
    // Both coordinates are read before either is written, since each result needs the other's old
    // value if source and destination are the same.
    const float x = rdf(s), y = rdf(s + 4);
    wrf(d, cx + ay * (y - cy));
    wrf(d + 4, cy - ax * (x - cx));
    guest::write32(d + 8, guest::read32(s + 8));
    guest::write32(d + 12, guest::read32(s + 12));
  }
}

} // namespace game
