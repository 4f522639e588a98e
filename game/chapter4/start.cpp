// Chapter 4's scene start (sound banks, model banks, light and fog, the
// fade-in, the stage program) and the small commands its stage program calls:
// fog and light fades, music, single sounds, the left band and the spawn
// scripts.
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"

namespace game {

using namespace chapter4;

namespace {

// A fog setting {r, g, b, near, far, level} from image words, blue 0 when
// `blue` is 0, built in the frame below `top`, and the fade to it.
void fog_fade(uint32_t top, uint32_t red, uint32_t green, uint32_t blue, uint32_t near_z, uint32_t far_z,
              int32_t frames) {
  // The block fills top - 24 up to top, so the caller's StackFrame must still be alive and at
  // least 24 bytes deep.
  const uint32_t s = top - 24;
  // The colour and distance parameters are guest addresses. Their words are copied as raw bits, so
  // the floats arrive unchanged.
  put32(s + 0, u32(red));
  put32(s + 4, u32(green));
  put32(s + 8, blue != 0 ? u32(blue) : 0);
  put32(s + 12, u32(near_z));
  put32(s + 16, u32(far_z));
  putf(s + 20, 0.0f);
  fogFadeTo(gptr<float>(s), frames);
}

// A light setting of thirteen words and the fade to it; the second light
// repeats the light colour.
void light_fade(uint32_t top, int32_t angle_x, uint32_t green, uint32_t blue, uint32_t ambient, uint32_t ar,
                uint32_t ag, uint32_t ab, int32_t frames) {
  // Thirteen words take 52 bytes, from top - 80 to top - 28. That ends four bytes below the block
  // of fog_fade, so one frame can hold both settings.
  const uint32_t s = top - 80;
  puts32(s + 0, angle_x);
  puts32(s + 4, 0);
  putf(s + 8, 1.0f);
  put32(s + 12, u32(green));
  put32(s + 16, u32(blue));
  putf(s + 20, 1.0f);
  put32(s + 24, u32(ambient));
  putf(s + 28, 1.0f);
  // Words 7 to 9 repeat words 2 to 4: red is fixed at 1 and green and blue come from the same two
  // addresses.
  put32(s + 32, u32(green));
  put32(s + 36, u32(blue));
  put32(s + 40, u32(ar));
  put32(s + 44, u32(ag));
  put32(s + 48, u32(ab));
  lightsFadeTo(gptr<int32_t>(s), frames);
}

} // namespace

uint32_t sceneChapter4Start(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("sceneChapter4Start", 0x8C0AD494, f4, f5, f6, f7);
  soundLoadBanks(0x8C0E7651, 1, f4, f5, f6, f7, 0);
  ch4Banks();
  ch4LightFog();
  // The fade starts from 255 and runs down to 0 with a length of 90, so fadeSet has to come before
  // fadeTo.
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 90);
  stageStart(0x8C0E736C);
  put8(stage::kStageNextMode, 10);
  if (u8(core::kDemoFlag) == 0) {
    const uint8_t joined = u8(stage::kJoinedPlayers);
    // Clears the pause lock bit of each joined player and leaves the others set. With joined = 2
    // and a lock of 3, only bit 1 goes and the lock becomes 1. In demo mode the lock is left
    // alone.
    for (uint32_t p = 0; p < 2; ++p)
      if ((joined & (1u << p)) != 0)
        put8(core::kPauseLock, u8(core::kPauseLock) & ~(1u << p));
  }
  // Outside the demo check, so the hold mask is cleared in both cases.
  put8(stage::kPlayerHoldMask, 0);
  chapterReachedUpdate();
  return carried::result(testing, 0u);
}

// Loads the three model banks with mode 0. Only the result of the last load is returned; the first
// two are dropped.
int32_t ch4Banks() {
  CARRIED_ENTRY("ch4Banks", 0x8C0ACF0C);
  ch4BankLoadBg00(0);
  ch4BankLoadObj00(0);
  return carried::result(testing, ch4BankLoadObj01(0));
}

int32_t ch4BankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("ch4BankLoadBg00", 0x8C0ACEC4, mode);
  // The mode goes straight through to bankLoadMode; the three loaders differ only in the image
  // addresses and the number they pass.
  return carried::result(testing, bankLoadMode(mode, 0x8C0E7634, 8, 0x8C0EA580));
}

int32_t ch4BankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("ch4BankLoadObj00", 0x8C0ACEDC, mode);
  return carried::result(testing, bankLoadMode(mode, 0x8C0E763D, 2, 0x8C0EA354));
}

int32_t ch4BankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("ch4BankLoadObj01", 0x8C0ACEF4, mode);
  return carried::result(testing, bankLoadMode(mode, 0x8C0E7647, 3, 0x8C0EA540));
}

void ch4LightFog() {
  CARRIED_ENTRY("ch4LightFog", 0x8C0ACF34);
  puts32(draw::kLightsCurrent, 0);
  puts32(draw::kLightAngleY, 0);
  // From here the words have the same spacing as those light_fade builds from s + 8 on, but the
  // second light's colour is plain 1, 1, 1 and not a copy of the first.
  put3(0x8C1CB170, 1.0f, lit(0x8C0AD040), lit(0x8C0AD044));
  putf(0x8C1CB17C, 1.0f);
  putf(0x8C1CB180, lit(0x8C0AD048));
  put3(0x8C1CB184, 1.0f, 1.0f, 1.0f);
  put3(0x8C1CB190, lit(0x8C0AD04C), lit(0x8C0AD050), lit(0x8C0AD058));
  // One halfword sets two colour bytes. 7740 is 0x1E3C, and the guest is little-endian, so byte 0
  // is 60 and byte 1 is 30; with the zero below, fogColorSet gets 60, 30, 0.
  put16(draw::kFogCurrent, 7740);
  put8(draw::kFogCurrent + 2, 0);
  const float near_z = lit(0x8C0AD05C), far_z = lit(0x8C0AD060);
  putf(draw::kFogCurrent + draw::kFogNear, near_z);
  putf(draw::kFogCurrent + draw::kFogFar, far_z);
  putf(draw::kFogCurrent + draw::kFogLevel, 0.0f);
  // The stored setting is also handed to the setters, so the record and what is passed on agree.
  // The colour and level are read back from the record, which must be filled first.
  fogTableSet(near_z, far_z);
  fogColorSet(u8(draw::kFogCurrent), u8(draw::kFogCurrent + 1), u8(draw::kFogCurrent + 2));
  fadeLevelSet(f32(draw::kFogCurrent + draw::kFogLevel));
  put8(draw::kFogKind, 0);
  put8(draw::kFogActive, 1);
}

void ch4FogFade1() {
  CARRIED_ENTRY("ch4FogFade1", 0x8C0AD078);
  carried::StackFrame frame(288);
  fog_fade(frame.top(), 0x8C0AD0C0, 0x8C0AD0C4, 0, 0x8C0AD0CC, 0x8C0AD0D0, 60);
}

void ch4FogLightFade1() {
  CARRIED_ENTRY("ch4FogLightFade1", 0x8C0AD0D4);
  carried::StackFrame frame(336);
  fog_fade(frame.top(), 0x8C0AD198, 0x8C0AD19C, 0, 0x8C0AD1A4, 0x8C0AD1A8, 200);
  // Fog and light share the frame and the length of 200, so both fades are asked to end together.
  light_fade(frame.top(), -8192, 0x8C0AD1AC, 0x8C0AD1B4, 0x8C0AD1B8, 0x8C0AD1BC, 0x8C0AD1C0, 0x8C0AD1C4, 200);
}

void ch4FogLightFade2() {
  CARRIED_ENTRY("ch4FogLightFade2", 0x8C0AD1C8);
  carried::StackFrame frame(336);
  fog_fade(frame.top(), 0x8C0AD288, 0x8C0AD28C, 0, 0x8C0AD294, 0x8C0AD298, 500);
  // The light angle's target is 0 here, where ch4FogLightFade1 aims for -8192.
  light_fade(frame.top(), 0, 0x8C0AD29C, 0x8C0AD2A4, 0x8C0AD2A8, 0x8C0AD2AC, 0x8C0AD2B0, 0x8C0AD2B4, 500);
}

void ch4FogFade2() {
  CARRIED_ENTRY("ch4FogFade2", 0x8C0AD2B8);
  carried::StackFrame frame(288);
  fog_fade(frame.top(), 0x8C0AD304, 0x8C0AD308, 0, 0x8C0AD310, 0x8C0AD314, 300);
}

void ch4FogFade3() {
  CARRIED_ENTRY("ch4FogFade3", 0x8C0AD318);
  carried::StackFrame frame(288);
  // The only fog fade here that passes an address for blue; the others pass 0 and get a blue of
  // zero.
  fog_fade(frame.top(), 0x8C0AD364, 0x8C0AD368, 0x8C0AD370, 0x8C0AD374, 0x8C0AD378, 300);
}

void ch4FogFade4() {
  CARRIED_ENTRY("ch4FogFade4", 0x8C0AD37C);
  carried::StackFrame frame(288);
  fog_fade(frame.top(), 0x8C0AD3C8, 0x8C0AD3CC, 0, 0x8C0AD3D4, 0x8C0AD3D8, 180);
}

void ch4Music() {
  CARRIED_ENTRY("ch4Music", 0x8C0AD3DC);
  sequencePlay(0, 10);
  soundPlay(0, 266);
}

void ch4LeftBand() {
  CARRIED_ENTRY("ch4LeftBand", 0x8C0AD404);
  leftBandCreate(0x80000);
}

void ch4Sound101() {
  CARRIED_ENTRY("ch4Sound101", 0x8C0AD414);
  // The digits in these command names are the sound number in hexadecimal: 0x101 is 257, 0x102 is
  // 258 and 0x3a is 58.
  soundPlay(0, 257);
}

void ch4Sound102() {
  CARRIED_ENTRY("ch4Sound102", 0x8C0AD428);
  soundPlay(0, 258);
}

void ch4Sound100() {
  CARRIED_ENTRY("ch4Sound100", 0x8C0AD43C);
  soundPlay(0, 256);
}

void ch4SoundEffect101() {
  CARRIED_ENTRY("ch4SoundEffect101", 0x8C0AD44C);
  // The same number as ch4Sound101, sent through soundEffect instead of soundPlay.
  soundEffect(0, 257);
}

void ch4Sound103() {
  CARRIED_ENTRY("ch4Sound103", 0x8C0AD460);
  soundPlay(0, 259);
}

void ch4Sound3a() {
  CARRIED_ENTRY("ch4Sound3a", 0x8C0AD474);
  soundPlay(0, 58);
}

void ch4MusicFadeOut() {
  CARRIED_ENTRY("ch4MusicFadeOut", 0x8C0AD480);
  sequenceSetVolume(0, -127, 0x4000);
}

void ch4Script1Start() {
  CARRIED_ENTRY("ch4Script1Start", 0x8C0AED6C);
  // The script stays in the guest image and is viewed through gptr, so ScriptRecord's layout must
  // match the bytes there.
  scriptStart(gptr<ScriptRecord>(0x8C0E7728));
}

void ch4Script2Start() {
  CARRIED_ENTRY("ch4Script2Start", 0x8C0AED7C);
  scriptStart(gptr<ScriptRecord>(0x8C0E8010));
}

void ch4Script3Start() {
  CARRIED_ENTRY("ch4Script3Start", 0x8C0AED8C);
  scriptStart(gptr<ScriptRecord>(0x8C0E9608));
}

} // namespace game
