// Chapter 2's scene entry and the stage program's commands: banks, light and
// fog, music and sounds, the left band and the starts of the four spawn
// scripts. None keeps state; each sets the framework's words or calls one of
// its services.
#include "game/bullets/effects.h"
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"

namespace game {

using namespace chapter2::stage;

namespace {

// Light and fog settings as written at once: the light's words, the fog's
// colour, distances and level.
struct Immediate {
  // The two angles are plain values, 0x10000 to a full turn, and not addresses like most of the
  // other words.
  uint32_t pitch, yaw;
  // For multi_green and multi_blue, 0 stands for 1.0. The ambient words have no such default and
  // must be real addresses.
  uint32_t ambient, multi_green, multi_blue, multi_ambient[3];
  uint8_t red, green, blue;
  uint32_t near_z, far_z, level; // literal addresses; level 0 for 0.0
};

// Stores the settings in the framework's current words and also passes the fog's values to the fog
// functions, so that both hold the same thing. Use it for an immediate change; fog_fade and
// ch2LightFade make gradual ones.
void set_light_fog(const Immediate& s) {
  guest::write32(draw::kLightsCurrent, s.pitch);
  guest::write32(draw::kLightAngleY, s.yaw);
  for (uint32_t i = 0; i < 3; ++i)
    setf(draw::kLightColour + 4 * i, 1.0f);
  setf(draw::kLightIntensity, 1.0f);
  setf(draw::kLightAmbient, lit(s.ambient));
  setf(draw::kLightMultiColour, 1.0f);
  setf(draw::kLightMultiColour + 4, s.multi_green != 0 ? lit(s.multi_green) : 1.0f);
  setf(draw::kLightMultiColour + 8, s.multi_blue != 0 ? lit(s.multi_blue) : 1.0f);
  for (uint32_t i = 0; i < 3; ++i)
    setf(draw::kLightMultiAmbient + 4 * i, lit(s.multi_ambient[i]));
  guest::write8(draw::kFogCurrent, s.red);
  guest::write8(draw::kFogCurrent + 1, s.green);
  guest::write8(draw::kFogCurrent + 2, s.blue);
  // Read once into locals, because each value is both stored and passed on below.
  const float near_z = lit(s.near_z), far_z = lit(s.far_z), level = s.level != 0 ? lit(s.level) : 0.0f;
  setf(draw::kFogCurrent + draw::kFogNear, near_z);
  setf(draw::kFogCurrent + draw::kFogFar, far_z);
  setf(draw::kFogCurrent + draw::kFogLevel, level);
  fogTableSet(near_z, far_z);
  fogColorSet(s.red, s.green, s.blue);
  fadeLevelSet(level);
  guest::write8(draw::kFogKind, 0);
  guest::write8(draw::kFogActive, 1);
}

// A fog fade toward the colour words r, g, b and the distances, level 0.
void fog_fade(uint32_t r, uint32_t g, uint32_t b, uint32_t near_z, uint32_t far_z, int32_t frames) {
  // The setting is built on the guest stack as six floats: colour, near, far and, at offset 20,
  // the level. The block is given up on return.
  carried::StackFrame frame(draw::kFogSettingSize);
  const uint32_t t = frame.top() - draw::kFogSettingSize;
  const uint32_t words[5] = {r, g, b, near_z, far_z};
  for (uint32_t i = 0; i < 5; ++i)
    setf(t + 4 * i, lit(words[i]));
  setf(t + 20, 0.0f);
  fogFadeTo(gptr<float>(t), frames);
}

} // namespace

// Loads the sounds, starts the fade-in and the stage program, then sets up either a demo or the
// joined players. It always returns 0.
uint32_t sceneChapter2Start(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sceneChapter2Start", chapter2::kSceneChapter2Start, f0, f1, f2, f3);
  soundLoadBanks(kCh2SoundList, 1, f0, f1, f2, f3, 0);
  // The fade must be set to its starting value before fadeTo takes it to zero over 90 frames.
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 90);
  stageStart(kCh2StageProgram);
  guest::write8(stage::kStageNextMode, guest::read8(stage::kShortGame) != 0 ? 12 : 8);
  if (guest::read8(core::kDemoFlag) != 0) {
    demoStart(kCh2DemoInput);
  } else {
    const uint8_t joined = guest::read8(stage::kJoinedPlayers);
    uint8_t flags = guest::read8(core::kPauseLock);
    // Clears the lock bit of each joined player and leaves the others: with a lock of 3 and only
    // player bit 1 joined, 2 remains. A demo skips this and leaves the lock untouched.
    for (uint8_t bit : {uint8_t{1}, uint8_t{2}})
      if ((joined & bit) != 0)
        flags = static_cast<uint8_t>(flags & ~bit);
    guest::write8(core::kPauseLock, flags);
  }
  guest::write8(stage::kPlayerHoldMask, 0);
  chapterReachedUpdate();
  return carried::result(testing, 0u);
}

// The six loaders differ only in name, bank number and file list. The mode is passed through
// unchanged and the result of bankLoadMode is returned.
int32_t ch2BankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadObj00", kCh2BankLoadObj00, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameObj00, 2, kCh2FilesObj00));
}

int32_t ch2BankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadObj01", kCh2BankLoadObj01, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameObj01, 3, kCh2FilesObj01));
}

int32_t ch2BankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadBg00", kCh2BankLoadBg00, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameBg00, 4, kCh2FilesBg00));
}

int32_t ch2BankLoadBg00b(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadBg00b", kCh2BankLoadBg00b, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameBg00b, 5, kCh2FilesBg00b));
}

int32_t ch2BankLoadBg01(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadBg01", kCh2BankLoadBg01, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameBg01, 6, kCh2FilesBg01));
}

// Uses bank 4, the same number as ch2BankLoadBg00, so the two can't occupy their bank at the same
// time. ch2BankFree4 frees that number whichever of them filled it.
int32_t ch2BankLoadBoss(uint32_t mode) {
  CARRIED_ENTRY("ch2BankLoadBoss", kCh2BankLoadBoss, mode);
  return carried::result(testing, bankLoadMode(mode, kCh2NameBoss, 4, kCh2FilesBoss));
}

// Objects and the first background are requested with mode 0, the later backgrounds with mode 1.
// ch2Banks3 and ch2Banks4 request Bg01 again with mode 0. The results of the loads are not checked
// in any of these commands.
void ch2Banks1() {
  CARRIED_ENTRY("ch2Banks1", kCh2Banks1);
  ch2BankLoadObj00(0);
  ch2BankLoadBg00(0);
  ch2BankLoadBg00b(1);
  ch2BankLoadBg01(1);
}

// Requests Obj01 with mode 1; ch2Banks3 follows with mode 0 for the same bank.
void ch2Banks2() {
  CARRIED_ENTRY("ch2Banks2", kCh2Banks2);
  ch2BankLoadObj01(1);
}

void ch2Banks3() {
  CARRIED_ENTRY("ch2Banks3", kCh2Banks3);
  ch2BankLoadObj00(0);
  ch2BankLoadObj01(0);
  ch2BankLoadBg01(0);
}

void ch2Banks4() {
  CARRIED_ENTRY("ch2Banks4", kCh2Banks4);
  ch2BankLoadBg01(0);
  ch2BankLoadBoss(1);
}

void ch2BankFree4() {
  CARRIED_ENTRY("ch2BankFree4", kCh2BankFree4);
  bankFree(4);
}

void ch2BankFree5() {
  CARRIED_ENTRY("ch2BankFree5", kCh2BankFree5);
  bankFree(5);
}

void ch2BankFree2And3() {
  CARRIED_ENTRY("ch2BankFree2And3", kCh2BankFree2And3);
  bankFree(2);
  bankFree(3);
}

// The initialiser follows the field order of Immediate, so the fields can't be reordered without
// changing this. The zeros for green and blue become 1.0 and the last one gives a fog level of
// 0.0.
void ch2LightFog1() {
  CARRIED_ENTRY("ch2LightFog1", kCh2LightFog1);
  set_light_fog(
      {0xC000, 0, 0x8C09686C, 0, 0, {0x8C096870, 0x8C096874, 0x8C09687C}, 0x80, 0xB4, 0xCD, 0x8C096880, 0x8C096884, 0});
}

// Unlike ch2LightFog1 it gives green, blue and the fog level by address; the level shares its word
// with the green multiplier.
void ch2LightFog2() {
  CARRIED_ENTRY("ch2LightFog2", kCh2LightFog2);
  set_light_fog({0x9900,
                 0x4000,
                 0x8C096B88,
                 0x8C096B8C,
                 0x8C096B90,
                 {0x8C096B94, 0x8C096B98, 0x8C096BA0},
                 0x80,
                 0xAA,
                 0xCD,
                 0x8C096BA4,
                 0x8C096BA8,
                 0x8C096B8C});
}

// The three fog fades differ in their target words and length: 360, 60 and 300 frames.
void ch2FogFade1() {
  CARRIED_ENTRY("ch2FogFade1", kCh2FogFade1);
  fog_fade(0x8C0968E8, 0x8C0968EC, 0x8C0968F4, 0x8C0968F8, 0x8C0968FC, 360);
}

void ch2FogFade2() {
  CARRIED_ENTRY("ch2FogFade2", kCh2FogFade2);
  fog_fade(0x8C096944, 0x8C096948, 0x8C096950, 0x8C096954, 0x8C096958, 60);
}

void ch2FogFade3() {
  CARRIED_ENTRY("ch2FogFade3", kCh2FogFade3);
  fog_fade(0x8C096A48, 0x8C096A4C, 0x8C096A54, 0x8C096A58, 0x8C096A5C, 300);
}

// Fills a light setting in the same order as the words in set_light_fog: two angles, colour,
// intensity, ambient, multiplier colour and multiplier ambient. The angles are those of
// ch2LightFog2.
void ch2LightFade() {
  CARRIED_ENTRY("ch2LightFade", kCh2LightFade);
  carried::StackFrame frame(draw::kLightSettingSize);
  const uint32_t t = frame.top() - draw::kLightSettingSize;
  guest::write32(t, 0x9900);
  guest::write32(t + 4, 0x4000);
  // Four floats from offset 8: three for the colour and, at offset 20, the intensity.
  for (uint32_t i = 0; i < 4; ++i)
    setf(t + 8 + 4 * i, 1.0f); // the colour and the intensity
  setf(t + 24, lit(0x8C0969E0));
  setf(t + 28, 1.0f);
  setf(t + 32, lit(0x8C0969E8));
  setf(t + 36, lit(0x8C0969EC));
  setf(t + 40, lit(0x8C0969F0));
  setf(t + 44, lit(0x8C0969F4));
  setf(t + 48, lit(0x8C0969F8));
  // Takes 300 frames, the same length as ch2FogFade3.
  lightsFadeTo(gptr<int32_t>(t), 300);
}

void ch2Music() {
  CARRIED_ENTRY("ch2Music", kCh2Music);
  // A demo goes without the music sequence, but the sound below plays in both cases.
  if (guest::read8(core::kDemoFlag) == 0)
    sequencePlay(0, 3);
  soundPlay(0, 267);
}

void ch2MusicFadeOut() {
  CARRIED_ENTRY("ch2MusicFadeOut", kCh2MusicFadeOut);
  sequenceSetVolume(0, -127, 10000);
}

void ch2Sound3a() {
  CARRIED_ENTRY("ch2Sound3a", kCh2Sound3a);
  soundPlay(0, 58);
}

void ch2LeftBand() {
  CARRIED_ENTRY("ch2LeftBand", kCh2LeftBand);
  leftBandCreate(0x40000);
}

// The four start commands differ only in the script they pass. Each hands over the address of
// records in guest memory and does no waiting or checking of its own.
void ch2Script1Start() {
  CARRIED_ENTRY("ch2Script1Start", kCh2Script1Start);
  scriptStart(gptr<ScriptRecord>(kCh2Script1));
}

void ch2Script2Start() {
  CARRIED_ENTRY("ch2Script2Start", kCh2Script2Start);
  scriptStart(gptr<ScriptRecord>(kCh2Script2));
}

void ch2Script3Start() {
  CARRIED_ENTRY("ch2Script3Start", kCh2Script3Start);
  scriptStart(gptr<ScriptRecord>(kCh2Script3));
}

void ch2Script4Start() {
  CARRIED_ENTRY("ch2Script4Start", kCh2Script4Start);
  scriptStart(gptr<ScriptRecord>(kCh2Script4));
}

} // namespace game
