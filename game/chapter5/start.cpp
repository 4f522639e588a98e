// Chapter 5's scene start and the argument-less commands of its stage program:
// bank sets and frees, the light and fog set-up and fades, the left band, the
// music, the first boss overlay and the start of the spawn script.
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/chapter5/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/kit/carried.h"

namespace game {

using namespace chapter5;

namespace {

// The name and table are guest addresses, not host pointers. The slot is the number that bankFree
// takes later, so the free commands below depend on these values.
struct BankFile {
  uint32_t name, slot, table;
};
constexpr BankFile kObj00{0x8C0EACA0, 2, 0x8C107BCC};
constexpr BankFile kObj01{0x8C0EACAA, 3, 0x8C107C78};
constexpr BankFile kObj02{0x8C0EACB4, 4, 0x8C107D9C};
constexpr BankFile kObj03{0x8C0EACBE, 5, 0x8C107E2C};
constexpr BankFile kBg00{0x8C0EACC8, 8, 0x8C107E9C};
constexpr BankFile kBg01{0x8C0EACD1, 9, 0x8C107F1C};
constexpr BankFile kBg02{0x8C0EACDA, 10, 0x8C107FE0};

inline int32_t load(uint32_t mode, const BankFile& b) { return bankLoadMode(mode, b.name, b.slot, b.table); }

// A fog target (r, g, b, near, far, level 0) in the command's own frame.
void fog_fade(const uint32_t (&literals)[5], int32_t frames) {
  // The target's 24 bytes are built in guest memory, since fogFadeTo takes a guest pointer. The
  // frame has to stay in scope until that call is made.
  carried::StackFrame frame(288);
  const uint32_t target = frame.top() - 28;
  for (int i = 0; i < 5; ++i)
    wf(target + 4 * i, lit(literals[i]));
  wf(target + 20, 0.0f);
  fogFadeTo(at(target), frames);
}

// A light target of 13 words in the command's own frame.
void light_fade(uint32_t angle_x, uint32_t angle_y, uint32_t word6, const uint32_t (&words8)[5]) {
  // The words follow the layout that ch5LightFog writes: two whole-number angles, then eleven
  // floats. Words 2 to 5 and word 7 are fixed at 1, so callers supply just the angles, word 6 and
  // words 8 to 12.
  carried::StackFrame frame(312);
  const uint32_t target = frame.top() - 56;
  guest::write32(target, angle_x);
  guest::write32(target + 4, angle_y);
  for (int i = 2; i <= 5; ++i)
    wf(target + 4 * i, 1.0f);
  wf(target + 24, lit(word6));
  wf(target + 28, 1.0f);
  for (int i = 0; i < 5; ++i)
    wf(target + 32 + 4 * i, lit(words8[i]));
  lightsFadeTo(at<int32_t>(target), 300);
}

} // namespace

// The fade level is set to 255 before the fade to 0 begins, so the scene comes up from a known
// level. The bank of slot 5 is requested before stageStart sets the stage program going.
uint32_t sceneChapter5Start(float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("sceneChapter5Start", 0x8C0B7A08, f4, f5, f6, f7);
  soundLoadBanks(kStageSoundList, 1, f4, f5, f6, f7, 0);
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 90);
  ch5BankLoadObj03(0);
  stageStart(kStageProgram);
  guest::write8(stage::kStageNextMode, 12);
  // In a demo the pause lock is left as it stands. Otherwise a bit is cleared for a player who has
  // joined: a joined value of 2 clears bit 2 and keeps bit 1, and 3 clears both.
  if (guest::read8(core::kDemoFlag) == 0) {
    const uint8_t joined = guest::read8(stage::kJoinedPlayers);
    if ((joined & 1) != 0)
      guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & ~1u);
    if ((joined & 2) != 0)
      guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & ~2u);
  }
  guest::write8(stage::kPlayerHoldMask, 0);
  chapterReachedUpdate();
  return carried::result(testing, 0u);
}

// The seven loaders differ just in their BankFile and pass the mode straight on. The group
// commands below call them with mode 0 or 1.
int32_t ch5BankLoadObj00(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadObj00", 0x8C0B7444, mode);
  return carried::result(testing, load(mode, kObj00));
}
int32_t ch5BankLoadObj01(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadObj01", 0x8C0B745C, mode);
  return carried::result(testing, load(mode, kObj01));
}
int32_t ch5BankLoadObj02(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadObj02", 0x8C0B7474, mode);
  return carried::result(testing, load(mode, kObj02));
}
// Not part of the ch5Banks groups; sceneChapter5Start is what loads this one here.
int32_t ch5BankLoadObj03(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadObj03", 0x8C0B748C, mode);
  return carried::result(testing, load(mode, kObj03));
}
int32_t ch5BankLoadBg00(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadBg00", 0x8C0B74A4, mode);
  return carried::result(testing, load(mode, kBg00));
}
int32_t ch5BankLoadBg01(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadBg01", 0x8C0B74BC, mode);
  return carried::result(testing, load(mode, kBg01));
}
int32_t ch5BankLoadBg02(uint32_t mode) {
  CARRIED_ENTRY("ch5BankLoadBg02", 0x8C0B74D4, mode);
  return carried::result(testing, load(mode, kBg02));
}

// Takes the 00 pair with mode 0 and the 01 pair with mode 1; ch5Banks2 later asks for the 01 pair
// again with mode 0. The results of the first three loads are dropped, so a caller sees just the
// last one's.
int32_t ch5Banks1() {
  CARRIED_ENTRY("ch5Banks1", 0x8C0B74EC);
  ch5BankLoadBg00(0);
  ch5BankLoadObj00(0);
  ch5BankLoadBg01(1);
  return carried::result(testing, ch5BankLoadObj01(1));
}

// These slots belong to kObj00 and kBg00, the pair that ch5Banks1 loads with mode 0.
void ch5BankFree2And8() {
  CARRIED_ENTRY("ch5BankFree2And8", 0x8C0B751C);
  bankFree(2);
  bankFree(8);
}

// The same pattern one pair further on: 01 with mode 0, then 02 with mode 1, which ch5Banks3
// finishes with mode 0.
int32_t ch5Banks2() {
  CARRIED_ENTRY("ch5Banks2", 0x8C0B7534);
  ch5BankLoadBg01(0);
  ch5BankLoadObj01(0);
  ch5BankLoadBg02(1);
  return carried::result(testing, ch5BankLoadObj02(1));
}

// The slots of kObj01 and kBg01; they must stay loaded for as long as that pair is in use.
void ch5BankFree3And9() {
  CARRIED_ENTRY("ch5BankFree3And9", 0x8C0B7564);
  bankFree(3);
  bankFree(9);
}

// The object bank goes first here, so the returned result is the background bank's, unlike in the
// two groups above.
int32_t ch5Banks3() {
  CARRIED_ENTRY("ch5Banks3", 0x8C0B757C);
  ch5BankLoadObj02(0);
  return carried::result(testing, ch5BankLoadBg02(0));
}

// Writes the current light and fog state directly, with no fade.
void ch5LightFog() {
  CARRIED_ENTRY("ch5LightFog", 0x8C0B7598);
  guest::write32(draw::kLightsCurrent, 0xC000);
  guest::write32(draw::kLightsCurrent + 4, 0);
  // Index i here is word i + 2 of the light block, so w + 16 is word 6, the one light_fade takes
  // as its own argument.
  const uint32_t w = draw::kLightColour; // words 2-12
  for (int i = 0; i < 4; ++i)
    wf(w + 4 * i, 1.0f);
  wf(w + 16, lit(0x8C0B76A4));
  for (int i = 5; i < 8; ++i)
    wf(w + 4 * i, 1.0f);
  const float dim = lit(0x8C0B76A8);
  for (int i = 8; i < 11; ++i)
    wf(w + 4 * i, dim);
  const uint32_t fog = draw::kFogCurrent;
  // One 16-bit write fills two colour bytes, low byte first: 0x4B = 75 and 0x64 = 100. With the
  // 155 that follows, the colour is 75, 100, 155.
  guest::write16(fog, 0x644B);
  guest::write8(fog + 2, 155);
  wf(fog + 4, lit(0x8C0B76B0));
  wf(fog + 8, lit(0x8C0B76B4));
  wf(fog + 12, lit(0x8C0B76A8));
  // These calls read the values back from the fog state, so they must come after the writes above.
  fogTableSet(rf(fog + 4), rf(fog + 8));
  fogColorSet(guest::read8(fog), guest::read8(fog + 1), guest::read8(fog + 2));
  fadeLevelSet(rf(fog + 12));
  guest::write8(draw::kFogKind, 0);
  guest::write8(draw::kFogActive, 1);
}

void ch5LeftBand() {
  CARRIED_ENTRY("ch5LeftBand", 0x8C0B76CC);
  leftBandCreate(0x80000);
}

// In each call the last two numbers add up to 280: 280 + 0, 235 + 45 and 190 + 90. Changing one of
// a pair breaks that shared total.
void ch5BossOverlay1() {
  CARRIED_ENTRY("ch5BossOverlay1", 0x8C0B76DC);
  const float shifted = lit(0x8C0B7764);
  screenSpriteFade(0.0f, 0x24000000, 0x50000, 280, 0);
  screenSpriteFade(0.0f, 0x24000000, 0x50001, 235, 45);
  screenSpriteFade(shifted, 0x24000000, 0x50002, 190, 90);
  screenSpriteFade(shifted, 0x24000000, 0x50003, 190, 90);
}

// Starts the sequence and then a sound; the result is the sound's alone.
int32_t ch5Music() {
  CARRIED_ENTRY("ch5Music", 0x8C0B7768);
  sequencePlay(0, 7);
  return carried::result(testing, soundPlay(0, 262));
}

void ch5FogFade1() {
  CARRIED_ENTRY("ch5FogFade1", 0x8C0B7790);
  fog_fade({0x8C0B77DC, 0x8C0B77E0, 0x8C0B77E8, 0x8C0B77EC, 0x8C0B77F0}, 360);
}

// Through light_fade this runs for 300, against the 360 of the first two fog fades, so a light and
// a fog fade started together do not end together.
void ch5LightFade1() {
  CARRIED_ENTRY("ch5LightFade1", 0x8C0B77F4);
  light_fade(0xE400, 0x6900, 0x8C0B7878, {0x8C0B7880, 0x8C0B7884, 0x8C0B7888, 0x8C0B788C, 0x8C0B7890});
}

void ch5FogFade2() {
  CARRIED_ENTRY("ch5FogFade2", 0x8C0B7894);
  fog_fade({0x8C0B78E0, 0x8C0B78E4, 0x8C0B78EC, 0x8C0B78F0, 0x8C0B78F4}, 360);
}

void ch5LightFade2() {
  CARRIED_ENTRY("ch5LightFade2", 0x8C0B78F8);
  light_fade(0x8300, 0x7200, 0x8C0B797C, {0x8C0B7984, 0x8C0B7988, 0x8C0B798C, 0x8C0B7990, 0x8C0B7994});
}

// Uses the same helper as the other two fog fades but spreads the change over 2500 frames instead
// of 360.
void ch5FogFade3() {
  CARRIED_ENTRY("ch5FogFade3", 0x8C0B7998);
  fog_fade({0x8C0B79E4, 0x8C0B79E8, 0x8C0B79F0, 0x8C0B79F4, 0x8C0B79F8}, 2500);
}

int32_t ch5Sound3a() {
  CARRIED_ENTRY("ch5Sound3a", 0x8C0B79FC);
  return carried::result(testing, soundPlay(0, 58));
}

void ch5Script1Start() {
  CARRIED_ENTRY("ch5Script1Start", 0x8C0BA4B8);
  scriptStart(gptr<ScriptRecord>(kSpawnScript));
}

} // namespace game
