// The boot scene: one frame of boot text, the common banks, and the task that
// checks the memory card, loads or creates the save file, shows the outcome
// and waits for start before the logos.
#include "frontend/english.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/clib/clib.h"
#include "sdk/kamui/kamui.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace menus;

// Starts the boot scene and runs the save check as a task in guest memory. The scene draws one
// frame of text, loads two banks and creates the task. The task's update is a state machine that
// looks for the save file, reads or creates it, and puts up messages through bootCardText; the
// draw shows whichever line textures exist. A state that puts up a message advances to the next
// number, which waits for the card or for Start. Start leads to state 17.
uint32_t line_place(uint32_t W, uint32_t k) { return W + kBootLines + kTextPlaceSize * k; }
uint32_t line_texture(uint32_t W, uint32_t k) { return W + kBootLineTextures + 4 * k; }

// Start newly pressed on either pad.
bool start_pressed() {
  for (uint32_t p = 0; p < 2; ++p)
    if ((guest::read32(guest::read32(core::kPadCopies + 4 * p) + core::kPadPressed) & 0x08) != 0)
      return true;
  return false;
}

void show(uint32_t W, uint32_t list, uint8_t lines) { bootCardText(static_cast<int32_t>(W), static_cast<int32_t>(list), lines); }
void advance(uint32_t W) { guest::write8(W + kBootState, static_cast<uint8_t>(guest::read8(W + kBootState) + 1)); }
void go(uint32_t W, uint8_t state) { guest::write8(W + kBootState, state); }

} // namespace

int32_t sceneBootStart() {
  CARRIED_ENTRY("sceneBootStart", 0x8C0884F0);
  {
    // The clock's date and its count, read and not kept.
    carried::StackFrame frame(16);
    const uint32_t date = frame.top() - 16;
    game::syRtcGetDate(gptr<_SYS_RTC_DATE>(date));
    game::syRtcDateToCount(gptr<_SYS_RTC_DATE>(date), gptr<unsigned int>(date + 8));
  }
  game::njStartDraw();
  bootTextDraw();
  game::njRender();
  game::bankLoadWith(kCommonBankName, 1, kCommonBankList, 0);
  titleMenuReset();
  game::bankLoad(kBootBankName, 2, kBootBankList);
  bootCardCreate();
  guest::write8(core::kDemoFlag, 0);
  return 0;
}

void bootTextDraw() {
  CARRIED_ENTRY("bootTextDraw", 0x8C088458);
  const uint32_t second_pad = guest::read32(core::kPadCopies + 4);
  // Bit 0x04 held on the second pad picks the format that takes an argument.
  if ((guest::read8(second_pad + core::kPadHeld) & 0x04) != 0) {
    const uint32_t words[1] = {kBootTextArgument};
    game::text_printf(2.0f, 2.0f, kBootFormatHeld, words, 1);
  } else {
    game::text_printf(2.0f, 2.0f, kBootFormat, nullptr, 0);
  }
  game::text_printf(2.0f, guest::read_float(kBootLine2Y), kBootText2, nullptr, 0);
  game::text_printf(2.0f, guest::read_float(kBootLine3Y), kBootText3, nullptr, 0);
}

void bootCardCreate() {
  CARRIED_ENTRY("bootCardCreate", 0x8C0883C0);
  const uint32_t W = game::taskCreate(kBootCardUpdate, kBootCardDraw, kBootCardWorkSize, 0);
  if (W == 0)
    return;
  guest::write32(W - core::kTaskHeader + core::kTaskDestructor, kBootCardTextFreeJump);
  guest::write8(W + kBootState, 0);
  const uint32_t word2 = guest::read32(kBootPlaceWord2), word34 = guest::read32(kBootPlaceWord34);
  for (uint32_t k = 0; k < kBootLineCount; ++k) {
    guest::write32(line_place(W, k) + 8, word2);
    guest::write32(line_place(W, k) + 12, word34);
    guest::write32(line_place(W, k) + 16, word34);
    // The handles must be zero before the first bootCardText, which begins by freeing every
    // nonzero one.
    guest::write32(line_texture(W, k), 0);
  }
}

void bootCardText(int32_t work, int32_t list, uint8_t count) {
  CARRIED_ENTRY("bootCardText", 0x8C087E98, work, list, count);
  const uint32_t W = static_cast<uint32_t>(work);
  // Frees and zeroes the old lines first. Without it a six-line message followed by a two-line one
  // would leave four old lines on screen.
  bootCardTextFree(work);
  // There are sixteen lines to place.
  const uint32_t lines = count < kBootLineCount ? count : kBootLineCount;
  for (uint32_t k = 0; k < lines; ++k) {
    // A list entry is 16 bytes: a byte for textLineTexture at 0, x at 4, y at 8 and the text's
    // address at 12.
    const uint32_t entry = static_cast<uint32_t>(list) + 16 * k;
    guest::write_float(line_place(W, k), guest::read_float(entry + 4) + guest::read_float(kBootLineDx));
    guest::write_float(line_place(W, k) + 4, guest::read_float(entry + 8) + guest::read_float(kBootLineDy));
    guest::write32(line_texture(W, k),
                   game::textLineTexture(guest::read8(entry), gptr<unsigned char>(guest::read32(entry + 12))));
  }
}

void bootCardTextFree(int32_t work) {
  CARRIED_ENTRY("bootCardTextFree", 0x8C087E48, work);
  const uint32_t W = static_cast<uint32_t>(work);
  for (uint32_t k = 0; k < kBootLineCount; ++k) {
    const uint32_t handle = guest::read32(line_texture(W, k));
    if (handle != 0) {
      game::textLineFree(gptr<uint32_t>(handle));
      // Zeroed so that a second call, for the next message or by the destructor, does not free the
      // line twice.
      guest::write32(line_texture(W, k), 0);
    }
  }
}

// Given to the task as its destructor, so the last message's textures go with the task.
void bootCardTextFreeJump(int32_t work) {
  CARRIED_ENTRY("bootCardTextFreeJump", 0x8C0883B4, work);
  bootCardTextFree(work);
}

void bootCardDraw(int32_t work) {
  CARRIED_ENTRY("bootCardDraw", 0x8C087F48, work);
  const uint32_t W = static_cast<uint32_t>(work);
  const uint8_t orientation = guest::read8(core::kVerticalScreen);
  if (orientation != 0)
    game::clipOff();
  game::spriteDraw(0x0400000C, 0x00020000, gptr<float>(kBootBackground + 12u * orientation), 0);
  for (uint32_t k = 0; k < kBootLineCount; ++k) {
    // Lines past the current message have zero handles, so no line count needs to be kept.
    const uint32_t handle = guest::read32(line_texture(W, k));
    if (handle != 0)
      game::textLineDraw(14, gptr<uint32_t>(handle), gptr<float>(line_place(W, k)), 0);
  }
  if (orientation != 0)
    game::clipPlayArea();
}

void bootCardUpdate(gptr<uint8_t> work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
                    raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("bootCardUpdate", 0x8C087FF8, work, w1, w2, w3, f0, f1, f2, f3);
  (void)w1;
  const uint32_t W = work.addr;
  const bool card = game::buIsReady(0) == 1;
  switch (guest::read8(W + kBootState)) {
  case 0: {
    if (!card) {
      go(W, 7);
      break;
    }
    int32_t exists;
    // A result of -1 is taken as no answer yet: the loop waits for a vertical blank and asks
    // again, holding up this update until one comes.
    while ((exists = game::buIsExistFile(0, gptr<char>(core::kSaveFileName), w2, w3, f0, f1, f2, f3)) == -1)
      game::kmWaitVBlank_8c037080();
    // Zero means the file is there, and state 1 reads it; other answers lead on to the free space.
    if (exists == 0) {
      go(W, 1);
      break;
    }
    int32_t free_blocks;
    while ((free_blocks = game::buGetDiskFree(0, 0, w2, w3, f0, f1, f2, f3)) == -1)
      game::kmWaitVBlank_8c037080();
    // 34 free blocks are enough to go on and create the file; 33 lead to the message that the card
    // is too full.
    go(W, free_blocks > 33 ? 9 : 15);
    break;
  }
  case 1:
    if (game::saveRead() < 0) {
      go(W, 5);
    } else {
      show(W, kBootListLoading, 2);
      advance(W);
    }
    break;
  case 2:
    // While the card is busy the state stays, and the next update asks again. The read's result is
    // fetched once the card is done.
    if (game::buStat(0) != 0)
      break;
    go(W, game::saveReadDone() < 0 ? 5 : 3);
    break;
  case 3:
    game::soundPlay(0, 26);
    // Runs after a good read, so the options come from the loaded data; a newly created file does
    // not pass through here.
    game::optionsApply();
    show(W, kBootListLoaded, 2);
    advance(W);
    break;
  case 5:
    game::soundPlay(0, 64);
    show(W, kBootListLoadFailed, 4);
    advance(W);
    break;
  case 7:
    game::soundPlay(0, 64);
    show(W, kBootListNoCard, 6);
    advance(W);
    break;
  case 8:
    // A card put in now restarts the check; Start goes on without one.
    if (card)
      go(W, 0);
    else if (start_pressed())
      go(W, 17);
    break;
  case 9:
    // Creating follows the same two steps as reading, a start and then a poll; a negative result
    // from either leads to state 13.
    if (game::saveWrite(1) < 0) {
      go(W, 13);
    } else {
      show(W, kBootListCreating, 2);
      advance(W);
    }
    break;
  case 10:
    if (game::buStat(0) != 0)
      break;
    go(W, game::saveWriteDone() < 0 ? 13 : 11);
    break;
  case 11:
    game::soundPlay(0, 26);
    show(W, kBootListCreated, 2);
    advance(W);
    break;
  case 4:
  case 12:
    if (start_pressed())
      go(W, 17);
    break;
  case 13:
    game::soundPlay(0, 64);
    show(W, kBootListCreateFailed, 4);
    advance(W);
    break;
  case 15:
    game::soundPlay(0, 64);
    show(W, kBootListTooFull, 6);
    advance(W);
    break;
  case 6:
  case 14:
  case 16:
    // Taking the card out restarts the check: state 0 finds none, state 7 shows its message, and a
    // new card seen in state 8 begins again from 0.
    if (!card)
      go(W, 0);
    else if (start_pressed())
      go(W, 17);
    break;
  case 17:
    // Reached by Start from the waiting states, with or without a saved file.
    game::soundPlay(0, 61);
    guest::write8(core::kDemoFlag, 1);
    guest::write8(core::kGameMode, 2);
    break;
  default:
    break;
  }
}

} // namespace game
