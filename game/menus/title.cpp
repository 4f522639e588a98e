// The title scene: its one task, whose draw callback keeps the memory-card
// status for the menus, runs the current menu screen, draws the title picture
// under a black overlay that fades between the press-start screen and the
// menus, and leaves the scene through its two leaving screens.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "game/menus/screens.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace menus;

// No such file, as the card layer answers it.
constexpr int32_t kNoFile = -251;

uint8_t option(uint32_t offset) { return guest::read8(core::kSaveBlock + offset); }

void screen_next() { guest::write8(kMenuScreen, static_cast<uint8_t>(guest::read8(kMenuScreen) + 1)); }

// One step of the memory-card check on drive 0.
void card_check(uint32_t W, raw_word<uint32_t, float> w2, raw_word<uint32_t, float> w3, float f0, float f1, float f2,
                float f3) {
  const int32_t ready = game::buIsReady(0);
  guest::write32(W + kCardReady, static_cast<uint32_t>(ready));
  if (guest::read8(W + kCardState) != 0 && ready == 0)
    guest::write8(W + kCardState, 0);
  switch (guest::read8(W + kCardState)) {
  case 0:
    guest::write32(W + kFileResult, static_cast<uint32_t>(kNoFile));
    guest::write32(W + kFreeBlocks, 0);
    if (ready == 1)
      guest::write8(W + kCardState, 1);
    break;
  case 1: {
    const int32_t found = game::buIsExistFile(0, gptr<char>(core::kSaveFileName), w2, w3, f0, f1, f2, f3);
    guest::write32(W + kFileResult, static_cast<uint32_t>(found));
    if (found == 0)
      guest::write8(W + kCardState, 3);
    else if (found == kNoFile)
      guest::write8(W + kCardState, 2);
    break;
  }
  case 2: {
    const int32_t free_blocks = game::buGetDiskFree(0, 0, w2, w3, f0, f1, f2, f3);
    guest::write32(W + kFreeBlocks, static_cast<uint32_t>(free_blocks));
    if (free_blocks >= 0)
      guest::write8(W + kCardState, 3);
    break;
  }
  default:
    break;
  }
}

} // namespace

int32_t sceneTitleStart() {
  CARRIED_ENTRY("sceneTitleStart", 0x8C087D00);
  game::soundStopSequences();
  for (const uint32_t a : {stage::kCreditsShowTimer, stage::kSpecialMode, stage::kTwoPlayerFlag, stage::kPracticeGame,
                           stage::kShortGame})
    guest::write8(a, 0);
  game::optionsApply();
  guest::write8(stage::kJoinedPlayers, 0);
  guest::write8(stage::kCredits, option(38));
  const uint32_t W = game::taskCreate(0, kTitleTask, kTitleWorkSize, 0);
  const bool in_menu = guest::read8(kMenuScreen) != 0;
  if (W != 0) {
    guest::write32(W - core::kTaskHeader + core::kTaskDestructor, kTitleDestroy);
    for (const uint32_t field : {kStep, kBankReady})
      guest::write8(W + field, 0);
    guest::write16(W + kFrames, 0);
    guest::write16(W + kTimer, 0);
    for (uint32_t i = 0; i < 4; ++i)
      guest::write8(W + kTitleSpare + i, 0);
    guest::write8(W + kViewerState, 0xFF);
    guest::write8(W + kFade, 0xFF);
    guest::write8(W + kFadeTarget, in_menu ? 0xA0 : 0);
    for (const uint32_t field : {kStarted, kCardState, kHelpShown, kHelpSwap})
      guest::write8(W + field, 0);
    for (uint32_t at = kHelpText; at <= kButtonHelpLines + 4 * (kButtonHelpCount - 1); at += 4)
      guest::write32(W + at, 0);
    game::fadeSet(0xFF, 0, 0, 0);
  }
  if (in_menu) {
    guest::write8(core::kIdleDimmer, 1);
    guest::write16(core::kIdleFrames, 0);
  }
  game::bankLoadAsync(kTitleBankName, 2, kTitleBankList);
  return 0;
}

void titleTask(gptr<char> work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
               raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("titleTask", 0x8C0879C4, work, w1, w2, w3, f0, f1, f2, f3);
  (void)w1;
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  if (guest::read8(W + kHelpSwap) != 0) {
    guest::write8(W + kHelpShown, guest::read8(W + kHelpShown) ^ 1);
    guest::write8(W + kHelpSwap, 0);
  }
  card_check(W, w2, w3, f0, f1, f2, f3);
  if (guest::read8(W + kBankReady) == 0)
    guest::write8(W + kBankReady, game::bankLoadState(2) == 0 ? 1 : 0);
  if (guest::read8(W + kStarted) == 0) {
    guest::write8(W + kStarted, 1);
    if (guest::read8(kMenuScreen) == 0)
      game::soundPlay(0, 44);
  }
  if (guest::read8(core::kVerticalScreen) != 0)
    game::clipOff();
  guest::write16(W + kFrames, static_cast<uint16_t>(guest::read16(W + kFrames) + 1));

  switch (guest::read8(kMenuScreen)) {
  case 0:
    titlePressStart(w);
    break;
  case 1:
    mainMenu(work);
    break;
  case 2:
    configButtons(w);
    break;
  case 3:
    rankingMenu(work);
    break;
  case 4:
    rankingResetScreen(work);
    break;
  case 5:
    configMenu(work);
    break;
  case 6:
    practiceMenu(work);
    break;
  case 7:
    backupMenu(work);
    break;
  case 8:
    overwriteConfirm(work);
    break;
  case 9:
    appendixMenu(work);
    break;
  case 10:
    // The viewer starts once the overlay is black and the page bank is in.
    if (guest::read8(W + kFade) == 0xFF && guest::read8(W + kBankReady) != 0) {
      guest::write8(W + kViewerState, 0);
      screen_next();
    }
    break;
  case 11:
    appendixViewer(work);
    break;
  case 12:
    menuHelpFree(w, guest::read8(W + kHelpShown));
    guest::write8(W + kFadeTarget, 0xFF);
    guest::write16(W + kTimer, 0);
    screen_next();
    break;
  case 13: {
    const uint16_t before = guest::read16(W + kTimer);
    guest::write16(W + kTimer, static_cast<uint16_t>(before + 1));
    if (before > 25) {
      menuPop(w);
      if (guest::read8(core::kPlayTimeOpen) == 1)
        guest::write8(stage::kCreditsShowTimer, 127);
      guest::write8(core::kGameMode, guest::read8(W + kNextScene));
      return;
    }
    break;
  }
  default:
    break;
  }

  titleDraw(work);
  guest::write8(W + kStep, static_cast<uint8_t>(guest::read8(W + kStep) + 1));
  guest::write8(W + kBlink, static_cast<uint8_t>(guest::read8(W + kBlink) + 1));
  if (guest::read8(core::kVerticalScreen) != 0)
    game::clipPlayArea();
}

void titleDestroy(int32_t work) {
  CARRIED_ENTRY("titleDestroy", 0x8C087CD8, work);
  menuHelpFree(work, 0);
  menuHelpFree(work, 1);
  configHelpFree(work);
}

void titleDraw(gptr<char> work) {
  CARRIED_ENTRY("titleDraw", 0x8C083BF0, work);
  const uint32_t W = work.addr;
  const int32_t w = static_cast<int32_t>(W);
  if (guest::read8(W + kBankReady) != 1) {
    menuHelpDraw(w);
    return;
  }
  const uint8_t fade = guest::read8(W + kFade), target = guest::read8(W + kFadeTarget);
  uint8_t moved;
  if (fade > target)
    moved = fade - target <= 10 ? target : static_cast<uint8_t>(fade - 10);
  else
    moved = target - fade <= 10 ? target : static_cast<uint8_t>(fade + 10);
  guest::write8(W + kFade, moved);
  if (moved == 0xFF) {
    menuHelpDraw(w);
    return;
  }
  game::fadeSet(moved, 0, 0, 0);
  // The picture's placement {x, y, z} and, for a page drawn at a scale, a
  // second {x, y, z, scale x, scale y}.
  carried::StackFrame frame(32);
  const uint32_t place = frame.top() - 32;
  const uint32_t scaled = place + 12;
  game::screenPlace(1, gptr<float>(place), 0.0f, 0.0f);
  guest::write_float(place + 8, guest::read_float(kTitleDepth));
  if ((guest::read8(W + kViewerState) & 0x80) != 0) {
    game::spriteDraw(0x04000000, 0x00020000, gptr<float>(place), 0);
    titleOptionsDraw(raw_word<uint32_t, float>{}, gptr<char>(0));
  } else if (guest::read8(core::kVerticalScreen) == 0 && guest::read8(W + kPageFlag) != 0) {
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(scaled + i, guest::read32(place + i));
    const float scale = guest::read_float(kTitlePageScale);
    guest::write_float(scaled + 12, scale);
    guest::write_float(scaled + 16, scale);
    game::spriteDraw(2, 0x00020000, gptr<float>(scaled), 0);
  } else {
    game::spriteDraw(8, 0x00020000, gptr<float>(place), 0);
  }
  menuHelpDraw(w);
}

void titleOptionsDraw(raw_word<uint32_t, float> w0, gptr<char> w1) {
  CARRIED_ENTRY("titleOptionsDraw", 0x8C083A7C, w0, w1);
  carried::StackFrame frame(32);
  const uint32_t buffer = frame.top() - 32;
  const uint32_t turn = 20u * guest::read8(core::kVerticalScreen);
  auto line = [&](uint32_t format, uint32_t argument, uint32_t place) {
    const uint32_t words[1] = {argument};
    game::format_words(gptr<char>(buffer), format, words, 1);
    game::textDraw(0x810102, gptr<uint8_t>(buffer), gptr<float>(place + turn), 0);
  };
  line(kTitleDifficultyFormat, guest::read32(kDifficultyNames + 4u * option(21)), kTitleDifficultyPlace);
  const uint32_t extend = kTitleExtendTexts + 8u * option(23);
  line(kTitleExtendFormat, guest::read32(extend), kTitleExtendPlace);
  if (guest::read32(extend + 4) != 0)
    line(kTitleExtendFormat2, guest::read32(extend + 4), kTitleExtendPlace2);
  line(kTitleShipsFormat, option(22), kTitleShipsPlace);
}

void titlePressStart(int32_t work) {
  CARRIED_ENTRY("titlePressStart", 0x8C0840D0, work);
  const uint32_t W = static_cast<uint32_t>(work);
  if ((both_pressed() & 0x08) != 0) {
    guest::write8(W + kFadeTarget, 0xA0);
    guest::write8(core::kIdleDimmer, 1);
    guest::write16(core::kIdleFrames, 0);
    guest::write8(core::kDemoFlag, 0);
    menuPush(work);
    guest::write16(W + kTimer, 0);
    guest::write8(kMenuCursor, 0);
    guest::write8(kMenuScreen, 1);
    game::soundPlay(0, 11);
    return;
  }
  const uint16_t timer = static_cast<uint16_t>(guest::read16(W + kTimer) + 1);
  guest::write16(W + kTimer, timer);
  if (timer < 901)
    return;
  const uint8_t count = static_cast<uint8_t>(guest::read8(kAttractCount) + 1);
  guest::write8(kAttractCount, count);
  const int32_t remainder = static_cast<int32_t>(game::mods32(count, 3));
  guest::write8(W + kNextScene, remainder == 1 ? 6 : remainder == 2 ? 7 : 11);
  guest::write8(stage::kContinuesUsed, 0);
  playerStart(0);
  guest::write8(stage::kStagePart, 0);
  titleMenuReset();
  menuPush(work);
  guest::write8(kMenuScreen, 12);
}

} // namespace game
