// The ending scene (scene 12): its start, bank, light and background, the
// tutorial run's end page, and the credits roll with its large letters and
// the finish that sends the game on to the rankings screen.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/menus.h"
#include "game/player/player.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

// Runs the ending as tasks on small records in guest memory: a background task, plus either a
// timed page for the short game or the credits roll. The start routine sets the scene up, writes
// the unlock bits and creates the tasks; after that each update moves its record's state on and
// each draw only reads the record. Page and roll close alike: a fade to black starts, the state
// advances, and once the fade is no longer busy a finish routine writes the next game mode.
bool g_said_no_page = false, g_said_no_roll = false, g_said_long_list = false;

// A newly pressed button of a joined player.
bool joined_press() {
  // Bit 0 stands for pad 0 and bit 1 for pad 1, so a press on a pad whose player has not joined is
  // ignored.
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  return ((joined & 1) != 0 && (pad_pressed(0) & kAnyButton) != 0) ||
         ((joined & 2) != 0 && (pad_pressed(1) & kAnyButton) != 0);
}

// Starts from clear and ends at opaque black. Callers also move their state on, since the next
// state waits for the fade's busy flag to drop before it finishes.
void fade_to_black() {
  fadeSet(0, 0, 0, 0);
  fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 90);
}

// The end page's finish.
void page_finish() {
  // Unlike endingFinish, this one lets the result of playTimeAdd request an autosave even for a
  // practice game, and totals the chapter scores for two players. A practice game leaves for mode
  // 4 before the ranking flag is set.
  playerJoinedClear(0);
  playerJoinedClear(1);
  if (playTimeAdd() != 0)
    guest::write8(core::kAutosavePending, 1);
  if (guest::read8(stage::kPracticeGame) != 0) {
    guest::write8(core::kGameMode, 4);
    return;
  }
  gameDemoSet();
  if (guest::read8(stage::kTwoPlayerFlag) != 0)
    chapterScoresTotal();
  guest::write8(core::kAfterGameRanking, 1);
  guest::write8(core::kGameMode, 3);
  guest::write8(core::kAutosavePending, 1);
}

// The credits list ends at an entry whose x is the sentinel; a list without
// one (or with a NaN sentinel, which equals nothing) is walked no further
// than this, nor past main RAM's end.
inline constexpr uint32_t kListLimit = 4096;
inline constexpr uint32_t kRamEnd = 0x8D000000;

// The bounds are tested before the entry is read, so a runaway walk never reads past the limit. An
// entry that ends exactly at kRamEnd still counts as inside.
bool list_end(uint32_t entry, float sentinel, uint32_t walked) {
  if (walked >= kListLimit || entry + kCreditsEntrySize > kRamEnd) {
    core::sayOnce(g_said_long_list,
                  "endingRoll: the credits list has no end within 4096 entries; it is taken as ended");
    return true;
  }
  return guest::read_float(entry + kCrX) == sentinel;
}

// kRollTopY is the height of the entry at kRollTop, not of the whole list. When that entry passes
// the limit it is dropped, and the next one's gap is added so the rest stay in place: with y at
// -40 and a next gap of 24, the new top stands at -16, just where the draw had it. At most one
// entry is dropped per call.
void scroll(uint32_t r) {
  const float y = guest::read_float(r + kRollTopY) + lit(0x8C0C9F54);
  guest::write_float(r + kRollTopY, y);
  uint32_t top = guest::read32(r + kRollTop);
  const float sentinel = lit(0x8C0C9F5C);
  if (y < lit(0x8C0C9F58) && guest::read_float(top + kCrX) != sentinel) {
    top += kCreditsEntrySize;
    guest::write32(r + kRollTop, top);
    // Only state 1 may start the closing fade here. In state 3 a press has already started it, and
    // a second start would set it back to clear.
    if (guest::read_float(top + kCrX) == sentinel && guest::read32(r + kRollState) == 1) {
      sequenceSetVolume(0, -127, 0x4000);
      fade_to_black();
      guest::write32(r + kRollState, 2);
    }
    guest::write_float(r + kRollTopY, y + guest::read_float(top + kCrGap));
  }
}

} // namespace

// Returns 0 while the scene is to run on, or the new game mode when its main task could not be
// made and the game was finished on the spot.
uint32_t sceneEndingStart() {
  CARRIED_ENTRY("sceneEndingStart", kSceneEndingStart);
  endingBankLoad(0);
  cameraCreate(gptr<float>(0));
  endingBg();
  // A practice run enters no rankings. Otherwise each joined player with a place gets a name
  // entry, and the roll cannot be skipped while kNameEntryMask is set.
  if (guest::read8(stage::kPracticeRun) == 0)
    for (int32_t p = 0; p < 2; ++p)
      if ((guest::read8(stage::kJoinedPlayers) & (1 << p)) != 0 && rankingFindPlaces(p) != 0)
        nameEntryStart(p);
  // New bits are only ORed into the old ones, so earlier unlocks are kept. The no-continue bonuses
  // need both players' counters at zero.
  const uint16_t old = guest::read16(kUnlockBits);
  const bool no_continues = guest::read8(stage::kContinuesUsed) == 0 && guest::read8(stage::kContinuesUsed + 1) == 0;
  uint16_t h;
  bool made;
  if (guest::read8(stage::kShortGame) != 0) {
    const uint32_t t = taskCreate(kEndingTrialUpdate, kEndingTrialDraw, 4, 0);
    made = t != 0;
    if (made)
      guest::write8(t + kPageTrialState, 0);
    fadeSet(255, 0, 0, 0);
    fadeTo(0, 0, 0, 0, 120);
    h = no_continues ? static_cast<uint16_t>(old | 2) : old;
  } else {
    const uint32_t t = taskCreate(kEndingRollUpdate, kEndingRollDraw, 12, 0);
    made = t != 0;
    if (made)
      guest::write32(t + kRollState, 0);
    fadeSet(255, 255, 255, 255);
    // The target keeps white and drops only the alpha, so the screen clears from white without
    // darkening on the way.
    fadeTo(0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 120);
    h = static_cast<uint16_t>(old | 1);
    // From old bits of 0, difficulty 0 gives 5 (bits 1 and 4), difficulty 1 gives 9 (bits 1 and
    // 8), and other difficulties leave just bit 1.
    if (no_continues) {
      const uint8_t d = guest::read8(core::kDifficulty);
      if (d == 0)
        h = static_cast<uint16_t>(old | 5);
      else if (d == 1)
        h = static_cast<uint16_t>(old | 9);
    }
  }
  guest::write16(kUnlockBits, h);
  if (!made) {
    // Without its page or roll nothing would finish the scene: it finishes
    // now, and its start returns the mode the finish chose.
    if (guest::read8(stage::kShortGame) != 0) {
      core::sayOnce(g_said_no_page,
                    "sceneEndingStart: no task for the end page (heap full); the game is finished at once");
      page_finish();
    } else {
      core::sayOnce(g_said_no_roll,
                    "sceneEndingStart: no task for the credits (heap full); the game is finished at once");
      endingFinish();
    }
    return carried::result(testing, static_cast<uint32_t>(guest::read8(core::kGameMode)));
  }
  return carried::result(testing, 0u);
}

int32_t endingBankLoad(uint32_t mode) {
  CARRIED_ENTRY("endingBankLoad", kEndingBankLoad, mode);
  return carried::result(testing, bankLoadMode(mode, kEndingBankName, 2, kEndingBankFiles));
}

void endingBg() {
  CARRIED_ENTRY("endingBg", kEndingBg);
  endingLight();
  const uint32_t t = taskCreate(kEndingBgUpdate, kEndingBgDraw, 8, 0);
  if (t != 0) {
    guest::write_float(t, 0.0f);
    guest::write_float(t + 4, 0.0f);
  }
  guest::write32(kEndingCamera + 28, 1);
}

void endingLight() {
  CARRIED_ENTRY("endingLight", kEndingLight);
  guest::write32(draw::kLightsCurrent, 0xF380);
  guest::write32(draw::kLightsCurrent + 4, 0xC000);
  for (uint32_t a = 0x8C1CB170; a <= 0x8C1CB17C; a += 4)
    guest::write_float(a, 1.0f);
  // Copied as a raw word, so the float's bits arrive unchanged.
  guest::write32(0x8C1CB180, guest::read32(0x8C0CA2B0));
  for (uint32_t a = 0x8C1CB184; a <= 0x8C1CB18C; a += 4)
    guest::write_float(a, 1.0f);
  for (uint32_t a = 0x8C1CB190; a <= 0x8C1CB198; a += 4)
    guest::write32(a, guest::read32(0x8C0CA2B0));
}

void endingBgUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("endingBgUpdate", kEndingBgUpdate, work);
  if (guest::read8(stage::kShortGame) != 0)
    return;
  const uint32_t t = work.addr;
  float frame = guest::read_float(t) + 1.0f;
  const uint32_t count = guest::read32(kEndingCameraMotion + 4);
  // The count is unsigned but converted as signed; with its top bit set it comes out negative, and
  // the constant below corrects it.
  float n = static_cast<float>(static_cast<int32_t>(count));
  if ((count & 0x80000000u) != 0)
    n += lit(0x8C0CA248);
  // The wrap happens only past the count: with 100 frames, 100 is kept and 101 becomes 1, so frame
  // 0 is seen only before the first update.
  if (n < frame)
    frame -= n;
  guest::write_float(t, frame);
  modelMotionStep(1.0f, 1, 0x20001, 0, gptr<float>(t + 4));
}

void endingBgDraw(gptr<uint8_t> work, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("endingBgDraw", kEndingBgDraw, work, w1, w2, w3, f0, f1, f2, f3);
  carried::StackFrame frame(72);
  clipOff();
  njSetAspect(1.0f, 1.0f);
  if (guest::read8(stage::kShortGame) != 0)
    return;
  // Room for one 4 by 4 float matrix. The camera motion is applied to a unit matrix, and the
  // matrix that was current is multiplied in afterwards; the push and pop give the caller its own
  // matrix back.
  const uint32_t kept = frame.top() - 64;
  njPushMatrixEx();
  njGetMatrix(gptr<float>(kept));
  njUnitMatrix(gptr<float>(0));
  njCameraMotion(kEndingCamera, kEndingCameraMotion, guest::read_float(work.addr));
  njPostMultiMatrix(gptr<float>(0), gptr<float>(kept));
  modelDraw(0, 0x20000);
  modelDrawMotion(0, 0x20001, 0, w3, guest::read_float(work.addr + 4), f1, f2, f3);
  njPopMatrixEx();
}

void endingTrialUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("endingTrialUpdate", kEndingTrialUpdate, work);
  const uint32_t t = work.addr;
  switch (guest::read8(t + kPageTrialState)) {
  case 0:
    if (guest::read8(draw::kFadeBusy) != 0)
      break;
    guest::write16(t + kPageTrialFrames, 2100);
    guest::write8(t + kPageTrialState, 1);
    // The call that sets the counter also uses it up by one, leaving 2099, and already accepts a
    // press.
    [[fallthrough]];
  case 1:
    if (joined_press()) {
      fade_to_black();
      guest::write8(t + kPageTrialState, 2);
    } else {
      const uint16_t left = static_cast<uint16_t>(guest::read16(t + kPageTrialFrames) - 1);
      guest::write16(t + kPageTrialFrames, left);
      if (left == 0) {
        guest::write8(t + kPageTrialState, 2);
        fade_to_black();
      }
    }
    break;
  case 2:
    if (guest::read8(draw::kFadeBusy) == 0)
      page_finish();
    break;
  default:
    break;
  }
}

void endingTrialDraw(gptr<uint8_t> work) {
  CARRIED_ENTRY("endingTrialDraw", kEndingTrialDraw, work);
  spriteDraw(0x04000000, 0x20200, gptr<float>(kEndingPagePlace), 0);
}

void endingRollUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("endingRollUpdate", kEndingRollUpdate, work);
  const uint32_t r = work.addr;
  switch (guest::read32(r + kRollState)) {
  case 0:
    if (guest::read8(draw::kFadeBusy) == 0) {
      guest::write32(r + kRollTop, kCreditsList);
      // The start height is copied as a word. Top and height are both set before state 1, because
      // the draw reads them in any state but 0.
      guest::write32(r + kRollTopY, guest::read32(0x8C0C9F4C));
      guest::write32(r + kRollState, 1);
    }
    break;
  case 1:
    scroll(r);
    // The state is read again because scroll may just have moved it to 2; a press in that same
    // call would otherwise restart the fade. Open name entries block the skip, as their players
    // are pressing buttons too.
    if (guest::read32(r + kRollState) == 1 && guest::read8(stage::kNameEntryMask) == 0 && joined_press()) {
      sequenceSetVolume(0, -127, 0x4000);
      fade_to_black();
      guest::write32(r + kRollState, 3);
    }
    break;
  case 2:
    if (guest::read8(draw::kFadeBusy) == 0)
      endingFinish();
    break;
  case 3:
    if (guest::read8(draw::kFadeBusy) == 0)
      endingFinish();
    else
      scroll(r);
    break;
  default:
    break;
  }
}

void endingRollDraw(gptr<uint8_t> work) {
  CARRIED_ENTRY("endingRollDraw", kEndingRollDraw, work);
  const uint32_t r = work.addr;
  if (guest::read32(r + kRollState) == 0)
    return;
  const float sentinel = lit(0x8C0C9D5C), b = lit(0x8C0C9D2C), top = lit(0x8C0C9D30), full = lit(0x8C0C9D34),
              width = lit(0x8C0C9D38);
  float y = guest::read_float(r + kRollTopY);
  uint32_t e = guest::read32(r + kRollTop);
  // Entries at or below b are not drawn, but the walk still goes on to the list's end.
  for (uint32_t walked = 0; !list_end(e, sentinel, walked); ++walked) {
    if (y < b) {
      float a;
      // Opacity falls off towards both edges. With full 200, width 50, top 100 and b 400, y 75
      // gives 200 - 25 * 200 / 50 = 100 and y 390 gives 40, while y 300 gives 400 and is capped to
      // 200.
      if (y < top) {
        a = full - (top - y) * full / width;
      } else {
        a = (b - y) * full / width;
        if (full < a)
          a = full;
      }
      guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(cpu::ftrc(a)));
      const float x = guest::read_float(e + kCrX);
      // Positions are cut to whole numbers for drawing only; y keeps its fraction for the entries
      // below.
      const float tx = static_cast<float>(cpu::ftrc(x)), ty = static_cast<float>(cpu::ftrc(y));
      const uint32_t attribute = guest::read32(e + kCrAttribute), what = guest::read32(e + kCrWhat);
      switch (guest::read32(e + kCrKind)) {
      case 0:
        // Bit 2 of the attribute selects the large letters and is removed before the rest is
        // passed on as the sprite mode.
        if ((attribute & 2) != 0) {
          guest::write_float(kCreditsPlace, tx);
          guest::write_float(kCreditsPlace + 4, ty);
          endingTextDraw(attribute & ~2u, gptr<float>(kCreditsPlace), gptr<uint8_t>(what));
        } else {
          screenPlace(1, gptr<float>(kCreditsPlace), tx, ty);
          textDraw(attribute, gptr<uint8_t>(what), gptr<float>(kCreditsPlace), 0);
        }
        break;
      case 1:
        guest::write_float(kCreditsPlace, tx + lit(0x8C0C9D50) + b);
        guest::write_float(kCreditsPlace + 4, ty - lit(0x8C0C9D50) + lit(0x8C0C9D54));
        spriteDraw(attribute, what, gptr<float>(kCreditsPlace), 0);
        break;
      default:
        break;
      }
    }
    // A gap is the space above its own entry, so it is read after stepping on. Entries of an
    // unknown kind draw nothing yet still take up their gap.
    e += kCreditsEntrySize;
    y += guest::read_float(e + kCrGap);
  }
}

void endingTextDraw(uint32_t mode, gptr<float> position, gptr<uint8_t> text) {
  CARRIED_ENTRY("endingTextDraw", kEndingTextDraw, mode, position, text);
  carried::StackFrame frame(288);
  // The pen position lives in a stack record, so the caller's position is left unchanged.
  const uint32_t record = frame.top() - 12;
  const float o = lit(0x8C0C9A40);
  guest::write_float(record, guest::read_float(position.addr) + o + lit(0x8C0C9A44));
  guest::write_float(record + 4, guest::read_float(position.addr + 4) - o + lit(0x8C0C9A48));
  guest::write32(record + 8, guest::read32(position.addr + 8));
  for (uint32_t i = 0; i < draw::kMaxTextBytes; ++i) {
    const int8_t c = static_cast<int8_t>(guest::read8(text.addr + i));
    if (c == 0)
      break;
    // 'C' (67) draws sprite 0x20002, code 91 the one after Z, and '7' draws 0x11807. Other bytes,
    // lower case and negative ones included, draw nothing but still move the pen; 'I' (73) has an
    // advance of its own.
    if (c >= 65 && c <= 91)
      spriteDraw(mode, static_cast<uint32_t>(0x20000 + (c - 65)), gptr<float>(record), 0);
    else if (c >= 48 && c <= 57)
      spriteDraw(mode, static_cast<uint32_t>(0x11800 + (c - 48)), gptr<float>(record), 0);
    guest::write_float(record, guest::read_float(record) + lit(c == 73 ? 0x8C0C9A50 : 0x8C0C9A54));
  }
}

// Ignores what playTimeAdd returns: a practice game goes to mode 4 with no autosave requested
// here, while any other game requests one and goes on to the rankings in mode 3.
void endingFinish() {
  CARRIED_ENTRY("endingFinish", kEndingFinish);
  playerJoinedClear(0);
  playerJoinedClear(1);
  playTimeAdd();
  if (guest::read8(stage::kPracticeGame) != 0) {
    guest::write8(core::kGameMode, 4);
    return;
  }
  gameDemoSet();
  guest::write8(core::kAutosavePending, 1);
  guest::write8(core::kAfterGameRanking, 1);
  guest::write8(core::kGameMode, 3);
}

} // namespace game
