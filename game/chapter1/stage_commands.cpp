// Chapter 1's scene start and the small commands its stage program calls by
// guest address: light and fog, the bank sets and frees, a sound, the left
// screen band and the five spawn scripts.
#include "game/chapter1/stage_common.h"
#include "game/draw/globals.h"
#include "game/stage/stage.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The light, fog and the multi lights' ambient, as the game's stores name them.
void light_angles(uint32_t x, uint32_t y) {
  // The angles are raw integer words, and the first one sits at the very start of the current
  // light block, so kLightsCurrent serves as both the block's address and its x angle.
  w32(draw::kLightsCurrent, x);
  w32(draw::kLightAngleY, y);
}

// Fills three floats 4 bytes apart with 1.0. ch1LightColor later writes other values over the same
// three words.
void white_light() {
  for (uint32_t i = 0; i < 3; ++i)
    wf(draw::kLightColour + 4 * i, 1.0f);
}

// Stores the colour bytes at the start of the current fog block, where near, far and level lie at
// offsets from the same base. The stores alone do not reach fogColorSet; fog_apply passes them on.
void fog_colour(uint8_t r, uint8_t g, uint8_t b) {
  w8(draw::kFogCurrent, r);
  w8(draw::kFogCurrent + 1, g);
  w8(draw::kFogCurrent + 2, b);
}

// The fog table and colour from the current fog, then depth fog on.
void fog_apply() {
  // Both calls read the values back from the fog block, so a caller has to store colour, near and
  // far before it calls fog_apply, or the former fog is applied again.
  fogTableSet(f32(draw::kFogCurrent + draw::kFogNear), f32(draw::kFogCurrent + draw::kFogFar));
  fogColorSet(u8(draw::kFogCurrent), u8(draw::kFogCurrent + 1), u8(draw::kFogCurrent + 2));
  w8(draw::kFogKind, 0);
  w8(draw::kFogActive, 1);
}

// The mode goes through untouched, while name and table are guest addresses. Each wrapper below
// differs in name, slot and table.
int32_t bank_load(uint32_t mode, uint32_t name, uint32_t slot, uint32_t table) {
  return bankLoadMode(mode, name, slot, table);
}

} // namespace

int32_t sceneChapter1Start(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sceneChapter1Start", 0x8C089E3C, f0, f1, f2, f3);
  soundLoadBanks(kCh1SoundList, 1, f0, f1, f2, f3, 0);
  fadeSet(255, 0, 0, 0);
  // In part 0 nothing is faded here, so what fadeSet put up stays until other code changes it. In
  // a later part the fade to zero begins at once.
  if (u8(game::stage::kStagePart) != 0)
    fadeTo(0, 0, 0, 0, 90);
  w8(game::stage::kStageNextMode, 7);
  stageStart(kCh1StageProgram);
  // A demo takes its input from kCh1DemoInput and leaves the pause locks alone.
  const bool demo = u8(core::kDemoFlag) != 0;
  if (demo) {
    demoStart(kCh1DemoInput);
  } else {
    // Each joined player's bit clears the same bit of the pause lock, and a player who has not
    // joined keeps the lock. With joined 1 and lock 3 the lock becomes 2; with joined 3 it becomes
    // 0.
    const uint8_t joined = u8(game::stage::kJoinedPlayers);
    if ((joined & 1) != 0)
      w8(core::kPauseLock, u8(core::kPauseLock) & ~1u);
    if ((joined & 2) != 0)
      w8(core::kPauseLock, u8(core::kPauseLock) & ~2u);
  }
  w8(game::stage::kPlayerHoldMask, 0);
  // The demo flag is read again after the branch, so its value at this point decides. Sequence 6
  // also needs save byte 20 to be zero and byte 21 to differ from 3; sound 271 plays in either
  // case.
  if (u8(core::kDemoFlag) == 0 && u8(core::kSaveBlock + 20) == 0 && u8(core::kSaveBlock + 21) != 3)
    sequencePlay(0, 6);
  soundPlay(0, 271);
  return carried::result(testing, 0);
}

// Sets the whole light and fog state, including intensity, light ambient, multi light colour and
// fog level, which ch1LightFog2 leaves as they were.
void ch1LightFog1() {
  CARRIED_ENTRY("ch1LightFog1", 0x8C089A18);
  light_angles(0xF380, 0xC000);
  white_light();
  wf(draw::kLightIntensity, 1.0f);
  // The light ambient and all three multi light ambients copy one literal, so the four words are
  // equal. The copy moves raw bits and does no float arithmetic.
  copy32(draw::kLightAmbient, 0x8C089B18);
  for (uint32_t i = 0; i < 3; ++i)
    wf(draw::kLightMultiColour + 4 * i, 1.0f);
  for (uint32_t i = 0; i < 3; ++i)
    copy32(draw::kLightMultiAmbient + 4 * i, 0x8C089B18);
  fog_colour(200, 145, 100);
  copy32(draw::kFogCurrent + draw::kFogNear, 0x8C089B24);
  copy32(draw::kFogCurrent + draw::kFogFar, 0x8C089B28);
  copy32(draw::kFogCurrent + draw::kFogLevel, 0x8C089B2C);
  fog_apply();
}

// Replaces just the light colour. Angles, intensity, ambients and fog keep what an earlier command
// stored.
void ch1LightColor() {
  CARRIED_ENTRY("ch1LightColor", 0x8C089B3C);
  copy32(draw::kLightColour, 0x8C089B5C);
  copy32(draw::kLightColour + 4, 0x8C089B64);
  copy32(draw::kLightColour + 8, 0x8C089B68);
}

// Changes angles, colour, multi light ambient and fog. Intensity, light ambient, multi light
// colour and fog level carry over, so the result depends on what ran before, such as ch1LightFog1.
void ch1LightFog2() {
  CARRIED_ENTRY("ch1LightFog2", 0x8C089B6C);
  light_angles(0xC000, 0);
  white_light();
  copy32(draw::kLightMultiAmbient, 0x8C089C38);
  copy32(draw::kLightMultiAmbient + 4, 0x8C089C3C);
  copy32(draw::kLightMultiAmbient + 8, 0x8C089C44);
  fog_colour(120, 120, 120);
  copy32(draw::kFogCurrent + draw::kFogNear, 0x8C089C4C);
  copy32(draw::kFogCurrent + draw::kFogFar, 0x8C089C50);
  fog_apply();
}

void ch1LeftBand() {
  CARRIED_ENTRY("ch1LeftBand", 0x8C089C60);
  leftBandCreate(0x40000);
}

int32_t ch1BankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBg00", 0x8C089C70, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D482C, 4, 0x8C0DA968));
}

int32_t ch1BankLoadBg01(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBg01", 0x8C089C88, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D4835, 5, 0x8C0DAA28));
}

int32_t ch1BankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadObj00", 0x8C089CA0, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D483E, 2, 0x8C0DA7C4));
}

int32_t ch1BankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadObj01", 0x8C089CB8, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D4848, 3, 0x8C0DA884));
}

int32_t ch1BankLoadBg02(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBg02", 0x8C089CD0, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D4852, 6, 0x8C0DAAD4));
}

int32_t ch1BankLoadBg02b(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBg02b", 0x8C089CE8, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D485B, 8, 0x8C0DAB44));
}

int32_t ch1BankLoadBg03(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBg03", 0x8C089D00, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D4865, 7, 0x8C0DAB7C));
}

// Uses slot 3, the same as ch1BankLoadObj01, so ch1BankFree3 stands for whichever of the two was
// loaded there.
int32_t ch1BankLoadBoss(uint32_t mode) {
  CARRIED_ENTRY("ch1BankLoadBoss", 0x8C089D18, mode);
  return carried::result(testing, bank_load(mode, 0x8C0D486E, 3, 0x8C0DABB8));
}

// The bank sets return the result of their last load and drop the earlier ones. A bank loaded with
// mode 1 in one set comes back with mode 0 in the next: Bg01 here and then in ch1Banks2.
int32_t ch1Banks1() {
  CARRIED_ENTRY("ch1Banks1", 0x8C089D30);
  ch1BankLoadBg00(0);
  ch1BankLoadObj01(0);
  return carried::result(testing, ch1BankLoadBg01(1));
}

int32_t ch1Banks2() {
  CARRIED_ENTRY("ch1Banks2", 0x8C089D70);
  ch1BankLoadObj01(0);
  return carried::result(testing, ch1BankLoadBg01(0));
}

// All three banks get mode 1 here and mode 0 in ch1Banks4, so a change to this list needs the same
// change there.
int32_t ch1Banks3() {
  CARRIED_ENTRY("ch1Banks3", 0x8C089D8C);
  ch1BankLoadObj00(1);
  ch1BankLoadBg02(1);
  return carried::result(testing, ch1BankLoadBg02b(1));
}

int32_t ch1Banks4() {
  CARRIED_ENTRY("ch1Banks4", 0x8C089DC0);
  ch1BankLoadObj00(0);
  ch1BankLoadBg02(0);
  ch1BankLoadBg02b(0);
  return carried::result(testing, ch1BankLoadBg03(1));
}

// Bg03 had mode 1 in ch1Banks4 and gets mode 0 here, while the boss bank gets mode 1.
int32_t ch1Banks5() {
  CARRIED_ENTRY("ch1Banks5", 0x8C089E08);
  ch1BankLoadBg02b(0);
  ch1BankLoadBg03(0);
  return carried::result(testing, ch1BankLoadBoss(1));
}

void ch1BankFree4() {
  CARRIED_ENTRY("ch1BankFree4", 0x8C089D58);
  bankFree(4);
}

void ch1BankFree3() {
  CARRIED_ENTRY("ch1BankFree3", 0x8C089D64);
  bankFree(3);
}

void ch1BankFree5() {
  CARRIED_ENTRY("ch1BankFree5", 0x8C089DB4);
  bankFree(5);
}

// Slots 2 and 6 are those of ch1BankLoadObj00 and ch1BankLoadBg02, which ch1Banks3 and ch1Banks4
// load together.
void ch1BankFree2And6() {
  CARRIED_ENTRY("ch1BankFree2And6", 0x8C089DF0);
  bankFree(2);
  bankFree(6);
}

int32_t ch1Sound3a() {
  CARRIED_ENTRY("ch1Sound3a", 0x8C089E30);
  return carried::result(testing, soundPlay(0, 58));
}

// The five script commands hand scriptStart the guest address of a fixed record and change nothing
// in it here.
void ch1Script1Start() {
  CARRIED_ENTRY("ch1Script1Start", 0x8C08E9F4);
  scriptStart(gptr<ScriptRecord>(kCh1Script1));
}

void ch1Script2Start() {
  CARRIED_ENTRY("ch1Script2Start", 0x8C08EA04);
  scriptStart(gptr<ScriptRecord>(kCh1Script2));
}

void ch1Script3Start() {
  CARRIED_ENTRY("ch1Script3Start", 0x8C08EA14);
  scriptStart(gptr<ScriptRecord>(kCh1Script3));
}

void ch1Script4Start() {
  CARRIED_ENTRY("ch1Script4Start", 0x8C08EA24);
  scriptStart(gptr<ScriptRecord>(kCh1Script4));
}

void ch1Script5Start() {
  CARRIED_ENTRY("ch1Script5Start", 0x8C08EA34);
  scriptStart(gptr<ScriptRecord>(kCh1Script5));
}

} // namespace game
