// Chapter 3's scene start and the stage program's set-up commands: banks,
// light and fog, music, the left band and the two spawn scripts.
#include "game/bullets/effects.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"

namespace game {

using namespace chapter3::stage;

namespace {

// The bank slots, their file names and file tables.
struct BankFile {
  // The slot is also the number that bankFree takes, so the free commands below must agree with
  // these values.
  uint32_t slot, name, table;
};
constexpr BankFile kBg00{8, 0x8C0E1AB4, 0x8C0E6CD0};
constexpr BankFile kBg01{9, 0x8C0E1ABD, 0x8C0E6D90};
constexpr BankFile kBg02{10, 0x8C0E1AC6, 0x8C0E6EE8};
constexpr BankFile kObj00{2, 0x8C0E1ACF, 0x8C0E6C0C};
constexpr BankFile kObj01{3, 0x8C0E1AD9, 0x8C0E6C4C};
constexpr BankFile kBoss{4, 0x8C0E1AE3, 0x8C0E6F5C};

// The loader wants the name before the slot, unlike the order of the struct's fields.
int32_t load(const BankFile& b, uint32_t mode) { return bankLoadMode(mode, b.name, b.slot, b.table); }

constexpr float kOne = 1.0f;

// A fog fade to {red, green, blue, near, far} of the literal pool, level 0.
void fog_fade(uint32_t red, uint32_t green, uint32_t blue, uint32_t near_z, uint32_t far_z) {
  // The arguments are addresses in the literal pool, read here through lit, while light_fade takes
  // floats that are already read. Swapping the two conventions would compile for some arguments
  // and give nonsense.
  carried::StackFrame frame(32);
  const uint32_t t = frame.top() - 24;
  set_f32(t + 0, lit(red));
  set_f32(t + 4, lit(green));
  set_f32(t + 8, lit(blue));
  set_f32(t + 12, lit(near_z));
  set_f32(t + 16, lit(far_z));
  set_f32(t + 20, 0.0f);
  fogFadeTo(gptr<float>(t), 360);
}

// A light fade to a 13-word target in the order of the light setting.
void light_fade(uint32_t angle_x, uint32_t angle_y, float ambient, float multi_g, float multi_b, float amb_r,
                float amb_g, float amb_b) {
  // Thirteen words fill the 52 bytes: two angles, three colour parts, intensity, ambient, three
  // multi colour parts and three multi ambient parts. Colour, intensity and the first multi colour
  // part are fixed at one.
  carried::StackFrame frame(64);
  const uint32_t t = frame.top() - 52;
  guest::write32(t + 0, angle_x);
  guest::write32(t + 4, angle_y);
  set_f32(t + 8, kOne);
  set_f32(t + 12, kOne);
  set_f32(t + 16, kOne);
  set_f32(t + 20, kOne);
  set_f32(t + 24, ambient);
  set_f32(t + 28, kOne);
  set_f32(t + 32, multi_g);
  set_f32(t + 36, multi_b);
  set_f32(t + 40, amb_r);
  set_f32(t + 44, amb_g);
  set_f32(t + 48, amb_b);
  lightsFadeTo(gptr<int32_t>(t), 300);
}

} // namespace

uint32_t sceneChapter3Start(float f1, float f2, float f3, float f4) {
  // Loads sound, raises the fade and starts the stage program, which is what later runs the set-up
  // commands of this chapter.
  CARRIED_ENTRY("sceneChapter3Start", at::kSceneChapter3Start, f1, f2, f3, f4);
  // The scene switch hands no tag word on: the list is loaded with tag 0.
  soundLoadBanks(kCh3SoundBankList, 1, f1, f2, f3, f4, 0);
  // The fade is first set full at 255 and then sent down to 0, so the scene comes up from covered;
  // in the other order the set would undo the fade.
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 90);
  stageStart(kCh3StageProgram);
  guest::write8(stage::kStageNextMode, 9);
  // In a demo the pause lock is left as it is. Otherwise each joined player's bit is cleared:
  // joined 1 clears bit 0 and leaves bit 1, so a player who is not in the game stays locked.
  if (guest::read8(core::kDemoFlag) == 0) {
    const uint8_t joined = guest::read8(stage::kJoinedPlayers);
    if ((joined & 1) != 0)
      guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & 0xFE);
    if ((joined & 2) != 0)
      guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & 0xFD);
  }
  guest::write8(stage::kPlayerHoldMask, 0);
  chapterReachedUpdate();
  return carried::result(testing, 0u);
}

// The six loaders differ just in the record they pass on. They exist as separate functions so that
// each has its own guest entry point.
int32_t ch3BankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadBg00", at::kCh3BankLoadBg00, mode);
  return carried::result(testing, load(kBg00, mode));
}
int32_t ch3BankLoadBg01(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadBg01", at::kCh3BankLoadBg01, mode);
  return carried::result(testing, load(kBg01, mode));
}
int32_t ch3BankLoadBg02(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadBg02", at::kCh3BankLoadBg02, mode);
  return carried::result(testing, load(kBg02, mode));
}
int32_t ch3BankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadObj00", at::kCh3BankLoadObj00, mode);
  return carried::result(testing, load(kObj00, mode));
}
int32_t ch3BankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadObj01", at::kCh3BankLoadObj01, mode);
  return carried::result(testing, load(kObj01, mode));
}
int32_t ch3BankLoadBoss(uint32_t mode) {
  CARRIED_ENTRY("ch3BankLoadBoss", at::kCh3BankLoadBoss, mode);
  return carried::result(testing, load(kBoss, mode));
}

// Asks for one bank with mode 0 and three with mode 1. Those three are asked for again with mode 0
// by ch3Banks2, and the two that ch3Banks2 asks for with mode 1 come back in ch3Banks3. The
// returned value is that of the last load alone.
int32_t ch3Banks1() {
  CARRIED_ENTRY("ch3Banks1", at::kCh3Banks1);
  ch3BankLoadBg00(0);
  ch3BankLoadBg01(1);
  ch3BankLoadObj01(1);
  return carried::result(testing, ch3BankLoadObj00(1));
}
// The mode 0 calls for the earlier banks come before the mode 1 calls for the next ones; a bank
// added to the chapter needs its place in both steps.
int32_t ch3Banks2() {
  CARRIED_ENTRY("ch3Banks2", at::kCh3Banks2);
  ch3BankLoadBg01(0);
  ch3BankLoadObj01(0);
  ch3BankLoadObj00(0);
  ch3BankLoadBg02(1);
  return carried::result(testing, ch3BankLoadBoss(1));
}
int32_t ch3Banks3() {
  CARRIED_ENTRY("ch3Banks3", at::kCh3Banks3);
  ch3BankLoadBg02(0);
  return carried::result(testing, ch3BankLoadBoss(0));
}
// Slot 8 is the one kBg00 loads into.
void ch3BankFree8() {
  CARRIED_ENTRY("ch3BankFree8", at::kCh3BankFree8);
  bankFree(8);
}
void ch3BankFree9() {
  CARRIED_ENTRY("ch3BankFree9", at::kCh3BankFree9);
  bankFree(9);
}
// Slots 2 and 3 belong to kObj00 and kObj01, and both go together.
void ch3BankFree2And3() {
  CARRIED_ENTRY("ch3BankFree2And3", at::kCh3BankFree2And3);
  bankFree(2);
  bankFree(3);
}

// Writes the current light and fog at once, without a fade, which gives the later fades their
// starting values.
void ch3LightFog1() {
  CARRIED_ENTRY("ch3LightFog1", at::kCh3LightFog1);
  guest::write32(draw::kLightsCurrent, 0xC000);
  guest::write32(draw::kLightAngleY, 0);
  for (uint32_t i = 0; i < 3; ++i)
    set_f32(draw::kLightColour + 4 * i, kOne);
  set_f32(draw::kLightIntensity, kOne);
  set_f32(draw::kLightAmbient, lit(0x8C0A1778));
  for (uint32_t i = 0; i < 3; ++i)
    set_f32(draw::kLightMultiColour + 4 * i, kOne);
  set_f32(draw::kLightMultiAmbient + 0, lit(0x8C0A177C));
  set_f32(draw::kLightMultiAmbient + 4, lit(0x8C0A1780));
  // This literal is shared: it is the third multi ambient part and also the fog level stored and
  // set below, so a change to it moves all of them.
  set_f32(draw::kLightMultiAmbient + 8, lit(0x8C0A1788));
  // The fog is kept twice, in the current record and through the calls to fogTableSet, fogColorSet
  // and fadeLevelSet. Both sides must get the same numbers, or a later fade would start from
  // something other than what is shown.
  guest::write8(draw::kFogCurrent + 0, 100);
  guest::write8(draw::kFogCurrent + 1, 125);
  guest::write8(draw::kFogCurrent + 2, 155);
  set_f32(draw::kFogCurrent + draw::kFogNear, lit(0x8C0A178C));
  set_f32(draw::kFogCurrent + draw::kFogFar, lit(0x8C0A1790));
  set_f32(draw::kFogCurrent + draw::kFogLevel, lit(0x8C0A1788));
  fogTableSet(lit(0x8C0A178C), lit(0x8C0A1790));
  fogColorSet(100, 125, 155);
  fadeLevelSet(lit(0x8C0A1788));
  guest::write8(draw::kFogKind, 0);
  guest::write8(draw::kFogActive, 1);
}

// The three fog fades share one routine and differ in their five literals; the level is 0 and the
// length 360 in all of them.
void ch3FogFade1() {
  CARRIED_ENTRY("ch3FogFade1", at::kCh3FogFade1);
  fog_fade(0x8C0A17F4, 0x8C0A17F8, 0x8C0A1800, 0x8C0A1804, 0x8C0A1808);
}
void ch3FogFade2() {
  CARRIED_ENTRY("ch3FogFade2", at::kCh3FogFade2);
  fog_fade(0x8C0A1858, 0x8C0A185C, 0x8C0A1864, 0x8C0A1868, 0x8C0A186C);
}
void ch3FogFade3() {
  CARRIED_ENTRY("ch3FogFade3", at::kCh3FogFade3);
  fog_fade(0x8C0A1950, 0x8C0A1954, 0x8C0A195C, 0x8C0A1960, 0x8C0A1964);
}
// The literal at 0x8C0A18F8 serves twice, as the last part of the multi colour and of the multi
// ambient.
void ch3LightFade1() {
  CARRIED_ENTRY("ch3LightFade1", at::kCh3LightFade1);
  light_fade(0xC000, 0, lit(0x8C0A18EC), lit(0x8C0A18F4), lit(0x8C0A18F8), lit(0x8C0A18FC), lit(0x8C0A1900),
             lit(0x8C0A18F8));
}
// Unlike the first light fade this one also turns the light, from whatever is current to angles
// 0xA000 and 0x2000.
void ch3LightFade2() {
  CARRIED_ENTRY("ch3LightFade2", at::kCh3LightFade2);
  light_fade(0xA000, 0x2000, lit(0x8C0A19E8), lit(0x8C0A19F0), lit(0x8C0A19F4), lit(0x8C0A19F4), lit(0x8C0A19F8),
             lit(0x8C0A19FC));
}

// Starts the sequence and then a sound on top; the result is that of the sound, so a sequence that
// fails to start goes unreported.
int32_t ch3Music() {
  CARRIED_ENTRY("ch3Music", at::kCh3Music);
  sequencePlay(0, 5);
  return carried::result(testing, soundPlay(0, 267));
}
int32_t ch3MusicFadeOut() {
  CARRIED_ENTRY("ch3MusicFadeOut", at::kCh3MusicFadeOut);
  return carried::result(testing, sequenceSetVolume(0, -127, 10000));
}
// Sound 58 is 0x3A, the number in the function's name.
int32_t ch3Sound3a() {
  CARRIED_ENTRY("ch3Sound3a", at::kCh3Sound3a);
  return carried::result(testing, soundPlay(0, 58));
}
void ch3LeftBand() {
  CARRIED_ENTRY("ch3LeftBand", at::kCh3LeftBand);
  leftBandCreate(0x80000);
}
// The record's address lies 12 bytes after 0x8C0E63F0, right behind the three-word point that the
// rings wave reads.
void ch3Script1Start() {
  CARRIED_ENTRY("ch3Script1Start", at::kCh3Script1Start);
  scriptStart(gptr<ScriptRecord>(0x8C0E63FC));
}
void ch3Script2Start() {
  CARRIED_ENTRY("ch3Script2Start", at::kCh3Script2Start);
  scriptStart(gptr<ScriptRecord>(0x8C0E6494));
}

} // namespace game
