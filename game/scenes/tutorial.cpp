// The tutorial scene: its start, and the commands of its stage program that
// load its banks, set its light and fog, run its scrolling background and its
// spawn script, show the difficulty banner, release locks after a delay and
// fade it out.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

// The light record's fields (draw's lightsCurrent) and the fog record's
// (fogCurrent) that the light command writes.
using draw::kFogCurrent, draw::kLightAmbient, draw::kLightAngleY, draw::kLightColour, draw::kLightIntensity,
    draw::kLightMultiAmbient, draw::kLightMultiColour, draw::kLightsCurrent;
// The fog record's first word is its red.
inline constexpr uint32_t kFogNear = kFogCurrent + 4, kFogFar = kFogCurrent + 8, kFogLevel = kFogCurrent + 12;

// The index n picks the same entry from the name and file tables. The wrappers below pass 0, 1 and
// 2, which give a third argument of 8, 4 and 5.
int32_t load_bank(int n, uint32_t mode) {
  return bankLoadMode(mode, kTutBankNames[n], n == 0 ? 8 : n == 1 ? 4 : 5, kTutBankFiles[n]);
}

} // namespace

uint32_t sceneTutorialStart(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("sceneTutorialStart", kSceneTutorialStart, f4, f5, f6, f7);
  soundLoadBanks(kTutSoundList, 1, f4, f5, f6, f7, 0);
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 90);
  // Sets bits 0 and 1 of the hold mask before the stage program starts.
  guest::write8(stage::kPlayerHoldMask, 3);
  stageStart(kTutProgram);
  // The demo flag wins over the short game: with both set the next mode is 3. Short game alone
  // gives 6, and neither gives 4.
  const uint8_t next = guest::read8(core::kDemoFlag) != 0 ? 3 : guest::read8(stage::kShortGame) != 0 ? 6 : 4;
  guest::write8(stage::kStageNextMode, next);
  demoStart(kTutRecording);
  soundPlay(0, 267);
  return carried::result(testing, 0u);
}

// Loads the three banks with mode 0. The results of the first two are dropped, so the caller sees
// just the last one.
int32_t tutBanks() {
  CARRIED_ENTRY("tutBanks", kTutBanks);
  tutBankLoadBg00(0);
  tutBankLoadObj00(0);
  return carried::result(testing, tutBankLoadObj01(0));
}

int32_t tutBankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("tutBankLoadBg00", kTutBankLoadBg00, mode);
  return carried::result(testing, load_bank(0, mode));
}

int32_t tutBankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("tutBankLoadObj00", kTutBankLoadObj00, mode);
  return carried::result(testing, load_bank(1, mode));
}

int32_t tutBankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("tutBankLoadObj01", kTutBankLoadObj01, mode);
  return carried::result(testing, load_bank(2, mode));
}

// Fills the light and fog records first, then hands the fog values on by reading them back, so the
// record and the fog calls agree. Values fetched with read32 are float words copied bit for bit,
// without conversion.
void tutLightFog() {
  CARRIED_ENTRY("tutLightFog", kTutLightFog);
  guest::write32(kLightsCurrent, 0xC000);
  guest::write32(kLightAngleY, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(kLightColour + i, 1.0f);
  guest::write_float(kLightIntensity, 1.0f);
  guest::write32(kLightAmbient, guest::read32(0x8C0C5C50));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(kLightMultiColour + i, 1.0f);
  guest::write32(kLightMultiAmbient, guest::read32(0x8C0C5C54));
  guest::write32(kLightMultiAmbient + 4, guest::read32(0x8C0C5C58));
  guest::write32(kLightMultiAmbient + 8, guest::read32(0x8C0C5C60));
  // Three single bytes fill the low part of the record's first word, and the near distance starts
  // at the next word. The colour passed on below is 128, 180, 205.
  guest::write8(kFogCurrent, 0x80);
  guest::write8(kFogCurrent + 1, 0xB4);
  guest::write8(kFogCurrent + 2, 0xCD);
  guest::write32(kFogNear, guest::read32(0x8C0C5C64));
  guest::write32(kFogFar, guest::read32(0x8C0C5C68));
  // This is the same literal that supplies the third multi ambient word above, so changing it
  // alters both.
  guest::write32(kFogLevel, guest::read32(0x8C0C5C60));
  fogTableSet(guest::read_float(kFogNear), guest::read_float(kFogFar));
  fogColorSet(guest::read8(kFogCurrent), guest::read8(kFogCurrent + 1), guest::read8(kFogCurrent + 2));
  fadeLevelSet(guest::read_float(kFogLevel));
  guest::write8(draw::kFogKind, 0);
  guest::write8(draw::kFogActive, 1);
}

void tutBgJump() {
  CARRIED_ENTRY("tutBgJump", kTutBgJump);
  tutBg();
}

// The task's work area holds one float, the scroll distance, which starts at 0. If no task can be
// created, the scene simply runs without this background.
void tutBg() {
  // Native: the tester's entry hook without a trace scope.
  CARRIED_DIRECT_DOUBLE(kTutBg);
  uint8_t testing = 0;
  diff::enter(testing, "tutBg", kTutBg);
  diff::FinishOnExit finish(testing);
  const uint32_t t = taskCreate(kTutBgUpdate, kTutBgDraw, 4, 0);
  if (t != 0)
    guest::write_float(t, 0.0f);
}

void tutBgUpdate(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutBgUpdate", kTutBgUpdate, task);
  const uint32_t t = task.addr;
  float d = guest::read_float(t) + 1.0f;
  const float period = lit(0x8C0C6BB8);
  // Subtracting the period, instead of resetting to 0, keeps any overshoot. A distance equal to
  // the period is left alone: with a period of 100, 100 stays and 101 becomes 1.
  if (period < d)
    d -= period;
  guest::write_float(t, d);
}

// Draws the same model list three times along z, at d - q, d and d + q, where d is the scroll
// distance. The translations add up because they share one pushed matrix. The spacing q and the
// period in tutBgUpdate are separate literals, so the wrap is seamless only while they fit each
// other.
void tutBgDraw(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutBgDraw", kTutBgDraw, task);
  const float q = lit(0x8C0C6B88);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, 0.0f, guest::read_float(task.addr) - q);
  modelListDraw(gptr<uint32_t>(kTutBgModels), 2);
  njTranslate(gptr<float>(0), 0.0f, 0.0f, q);
  modelListDraw(gptr<uint32_t>(kTutBgModels), 2);
  njTranslate(gptr<float>(0), 0.0f, 0.0f, q);
  modelListDraw(gptr<uint32_t>(kTutBgModels), 2);
  njPopMatrixEx();
}

void tutScript() {
  CARRIED_ENTRY("tutScript", kTutScript);
  scriptStart(gptr<ScriptRecord>(kTutScriptRecords));
}

void tutDifficultyShow() {
  CARRIED_ENTRY("tutDifficultyShow", kTutDifficultyShow);
  if (guest::read8(core::kDemoFlag) != 0)
    return;
  // An option of 3 means the difficulty is taken from the chosen one instead. Option 3 with a
  // chosen 2 therefore shows kind 1, while a final value of 1 shows no banner.
  uint8_t d = guest::read8(core::kSaveBlock + kSaveDifficultyOption);
  if (d == 3)
    d = guest::read8(core::kChosenDifficulty);
  if (d == 0)
    tutDifficulty(0);
  else if (d == 2)
    tutDifficulty(1);
}

// Creates a task without an update routine, so the draw routine also counts down the banner's
// life.
void tutDifficulty(uint8_t kind) {
  CARRIED_ENTRY("tutDifficulty", kTutDifficulty, kind);
  const uint32_t b = taskCreate(0, kTutDifficultyDraw, 16, 5);
  if (b == 0)
    return;
  guest::write8(b + kBannerKind, kind);
  // These two bytes form one 16-bit count, low byte first: 240 + 0 * 256. The draw routine reads
  // them as one value.
  guest::write8(b + kBannerFrames, 240);
  guest::write8(b + kBannerFrames + 1, 0);
  // Only the first word of the position depends on the kind; the other two are shared.
  guest::write32(b + kBannerPlace, guest::read32(kind == 1 ? 0x8C0C5DD4 : 0x8C0C5DCC));
  guest::write32(b + kBannerPlace + 4, guest::read32(0x8C0C5DD0));
  guest::write32(b + kBannerPlace + 8, guest::read32(0x8C0C5DD8));
}

void tutDifficultyDraw(gptr<uint8_t> banner) {
  CARRIED_ENTRY("tutDifficultyDraw", kTutDifficultyDraw, banner);
  const uint32_t b = banner.addr;
  // The count drops before the test, so 240 gives 239 calls that may draw, and the 240th ends the
  // task. It also keeps running while the blink hides the banner.
  const uint16_t left = static_cast<uint16_t>(guest::read16(b + kBannerFrames) - 1);
  guest::write16(b + kBannerFrames, left);
  if (left == 0) {
    taskEnd(b);
    return;
  }
  // Blinks by the global frame count: values 12 to 15 of every 16 are hidden, so the phase does
  // not depend on when the banner began.
  if ((guest::read32(core::kFrameCount) & 0xC) == 0xC)
    return;
  const gptr<float> place(b + kBannerPlace);
  if (guest::read8(b + kBannerKind) == 0) {
    spriteDraw(0x0500000C, 0x50900, place, 0);
    spriteDraw(0x0500000C, 0x50901, place, 0);
  } else {
    spriteDraw(0x0500000C, 0x50902, place, 0);
    spriteDraw(0x0500000C, 0x50903, place, 0);
    spriteDraw(0x0500000C, 0x50904, place, 0);
  }
}

// The work area is a single word of remaining updates. Pass at least 1, which unlocks on the first
// update; 0 would wrap to 0xFFFFFFFF at the first decrement.
void tutUnlockAfter(int32_t frames) {
  CARRIED_ENTRY("tutUnlockAfter", kTutUnlockAfter, frames);
  const uint32_t t = taskCreate(kTutUnlockAfterUpdate, 0, 4, 3);
  if (t != 0)
    guest::write32(t, static_cast<uint32_t>(frames));
}

void tutUnlockAfterUpdate(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutUnlockAfterUpdate", kTutUnlockAfterUpdate, task);
  const uint32_t t = task.addr;
  const uint32_t left = guest::read32(t) - 1;
  guest::write32(t, left);
  if (left == 0) {
    stageUnlock();
    taskEnd(t);
  }
}

void tutFadeOut() {
  CARRIED_ENTRY("tutFadeOut", kTutFadeOut);
  guest::write32(draw::kFadeMode, 0);
  // The fade is put at 0 first so that the 90-step ramp has a known starting point.
  fadeSet(0, 0, 0, 0);
  fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 90);
}

void tutEnd() {
  CARRIED_ENTRY("tutEnd", kTutEnd);
  // This condition matches the case where sceneTutorialStart picks next mode 6. There only
  // effectStop(7) is called, and the general sound stop is left out.
  if (guest::read8(core::kDemoFlag) == 0 && guest::read8(stage::kShortGame) != 0)
    effectStop(7);
  else
    soundStopAll();
}

} // namespace game
