// The mode-select background: two models of the mode-select bank drawn with
// their own camera at a running motion frame, one with scrolling texture
// strips, under a light and fog of their own.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace menus;

// Draws a moving background as a task with its own camera, light and fog. Creation sets the light
// and fog, then keeps in the work the texture strips found in bank 2's model 1 and a motion frame
// of 0. The update scrolls the strips and steps the frame, the draw shows both models at that
// frame, and the destructor frees the strips.
constexpr uint32_t kModel0 = 0x00020000;
constexpr uint32_t kModel1 = 0x00020001;

} // namespace

void modeSelectBgCreate() {
  CARRIED_ENTRY("modeSelectBgCreate", 0x8C0899B8);
  // Done before the task is made, so the light and fog change even when taskCreate gives 0.
  modeSelectLightFog();
  const uint32_t W = game::taskCreate(kModeSelectBgUpdate, kModeSelectBgDraw, kBgWorkSize, 0);
  if (W == 0)
    return;
  // The strips of bank 2's model 1. A model array or entry that is not there
  // (the heap ran out while the bank loaded) leaves no strips to scroll.
  uint32_t strips = 0;
  // Each read depends on the one before giving an address: the bank's model array, the entry
  // pointer at byte 32, then the entry's object at 44.
  const uint32_t models = guest::read32(core::kBanks + 2 * core::kBankSize + core::kBankModels);
  const uint32_t entry = models != 0 ? guest::read32(models + 32) : 0;
  const uint32_t object = entry != 0 ? guest::read32(entry + 44) : 0;
  if (object != 0)
    strips = game::uvStripsFind(gptr<uint32_t>(object)).addr;
  guest::write32(W + kBgStrips, strips);
  guest::write32(W - core::kTaskHeader + core::kTaskDestructor, kModeSelectBgDestroy);
  guest::write32(W + kBgUnused, 0);
  guest::write_float(W + kBgFrame, 0.0f);
}

void modeSelectLightFog() {
  CARRIED_ENTRY("modeSelectLightFog", 0x8C0898B4);
  const float lit = guest::read_float(kBgLightLevel);
  guest::write32(draw::kLightsCurrent, 0x0000F380);
  guest::write32(draw::kLightAngleY, 0x0000C000);
  guest::write_float(draw::kLightColour, 1.0f);
  guest::write_float(draw::kLightColour + 4, 1.0f);
  guest::write_float(draw::kLightColour + 8, 1.0f);
  guest::write32(draw::kLightIntensity, 0);
  guest::write_float(draw::kLightAmbient, lit);
  guest::write32(draw::kLightMultiColour, 0);
  guest::write16(draw::kFogCurrent, 17980);
  guest::write8(draw::kFogCurrent + 2, 50);
  // The level is copied into the fog block and read back for fadeLevelSet below, so both use the
  // same value.
  guest::write_float(draw::kFogCurrent + draw::kFogLevel, guest::read_float(kBgFadeLevel));
  guest::write8(draw::kFogKind, 1);
  guest::write32(draw::kLightMultiColour + 4, 0);
  guest::write32(draw::kLightMultiColour + 8, 0);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(draw::kLightMultiAmbient + 4 * i, lit);
  game::fogColorSet(60, 70, 50);
  game::fadeLevelSet(guest::read_float(draw::kFogCurrent + draw::kFogLevel));
  guest::write8(draw::kFogActive, 1);
}

uint32_t modeSelectBgUpdate(int32_t work) {
  CARRIED_ENTRY("modeSelectBgUpdate", 0x8C089874, work);
  const uint32_t W = static_cast<uint32_t>(work);
  const uint32_t strips = guest::read32(W + kBgStrips);
  if (strips != 0)
    game::uvStripsScroll(gptr<uint32_t>(strips), -1, 0);
  // Model 0's motion alone steps the frame; the draw uses it for both models, which keeps them
  // together.
  return game::modelMotionStep(guest::read_float(kBgMotionStep), 0, kModel0, 0, gptr<float>(W + kBgFrame));
}

int32_t modeSelectBgDraw(int32_t work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
                         raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("modeSelectBgDraw", 0x8C089798, work, w1, w2, w3, f0, f1, f2, f3);
  const uint32_t W = static_cast<uint32_t>(work);
  game::clipOff();
  game::njSetAspect(1.0f, 1.0f);
  game::njPushMatrixEx();
  // A null matrix means the current one in Ninja, so this resets the matrix just pushed.
  game::njUnitMatrix(gptr<float>(0));
  game::njSetCamera(gptr<uint32_t>(kModeSelectCamera));
  if (guest::read8(core::kVerticalScreen) != 0) {
    carried::StackFrame frame(64);
    // Room for sixteen floats, holding a quarter turn (0x4000 of 0x10000). It is built on a pushed
    // matrix and copied out, so the camera's matrix stays untouched until the post-multiply
    // applies the turn after it.
    const uint32_t turn = frame.top() - 64;
    game::njPushMatrixEx();
    game::njUnitMatrix(gptr<float>(0));
    game::njRotateZ(gptr<float>(0), 0x4000);
    game::njGetMatrix(gptr<float>(turn));
    game::njPopMatrixEx();
    game::njPostMultiMatrix(gptr<float>(0), gptr<float>(turn));
  }
  const float motion_frame = guest::read_float(W + kBgFrame);
  game::modelDrawMotion(0xC0000002, kModel0, 0, w3.as_int(), motion_frame, 1.0f, f2, f3);
  game::modelDrawMotion(0xC0000002, kModel1, 0, w3.as_int(), motion_frame, 1.0f, f2, f3);
  (void)w1;
  (void)w2;
  (void)f0;
  (void)f1;
  return game::njPopMatrixEx();
}

// Creation sets this as the task's destructor. The strips are the task's to free; the models came
// with the bank and are left alone here.
void modeSelectBgDestroy(int32_t work) {
  CARRIED_ENTRY("modeSelectBgDestroy", 0x8C0899AC, work);
  game::syFree_8c0687f8(gptr<void>(guest::read32(static_cast<uint32_t>(work) + kBgStrips)));
}

} // namespace game
