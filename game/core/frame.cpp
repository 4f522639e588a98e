// One frame of the game: the idle dimmer, the pad copies, the scene modes and
// their changes, the pause, and one frame of the running scene.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/menus.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/ninja/ninja.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;
using draw::kFadeMode;
using draw::kFadeTurn;

// The scene table: the start function of each mode from 1 to 12.
constexpr uint32_t kSceneStarts[12] = {0x8C0884F0, 0x8C0887B0, 0x8C0C9510, 0x8C087D00, 0x8C0896A0, 0x8C089E3C,
                                       0x8C096C24, 0x8C0A1A58, 0x8C0AD494, 0x8C0B7A08, 0x8C0C5E68, 0x8C0C9F98};
// The side masks' vertex arrays in the program image.
constexpr uint32_t kSideMaskLeft = 0x8C0CF830;
constexpr uint32_t kSideMaskRight = 0x8C0CF870;

void add8(uint32_t address, uint32_t n) { guest::write8(address, static_cast<uint8_t>(guest::read8(address) + n)); }
void add32(uint32_t address, uint32_t n) { guest::write32(address, guest::read32(address) + n); }

// The tables hold pointers, one per player. The record is what the peripheral library fills; the
// copy is what gameReadPad derives from it, possibly blanked or rotated.
uint32_t pad_copy(int32_t p) { return guest::read32(kPadCopies + 4u * static_cast<uint32_t>(p)); }
uint32_t pad_record(int32_t p) { return guest::read32(kPadRecords + 4u * static_cast<uint32_t>(p)); }

void wait_vblank() { direct<0x8C011272, &kmWaitVBlank>(); }

} // namespace

bool core::frameStep(float f0, float f1, float f2, float f3) {
  // Runs before gameFrame so that the pad records it reads are this frame's.
  direct<0x8C041EC8, &pdExecPeripheralServer>();
  const bool quit = gameFrame(kQuitRequest, 0xFF000000, f0, f1, f2, f3) != 0;
  wait_vblank();
  return quit;
}

uint32_t gameFrame(uint32_t w0, uint32_t w1, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("gameFrame", 0x8C066B84, w0, w1, f0, f1, f2, f3);
  if (guest::read8(kIdleDimmer) != 0) {
    if (guest::read8(kIdleDimmed) != 0) {
      // The dimming deepens by 2 a frame and stops at 200: 198 is still raised and 200 is not, so
      // the whole ramp from 0 takes 100 frames.
      if (guest::read8(kIdleDimLevel) <= 199)
        add8(kIdleDimLevel, 2);
    } else if (guest::read32(pad_record(0) + kPadPressed) == 0 && guest::read32(pad_record(1) + kPadPressed) == 0) {
      const uint16_t idle = static_cast<uint16_t>(guest::read16(kIdleFrames) + 1);
      guest::write16(kIdleFrames, idle);
      // The count passes 10800 on the 10801st frame in a row without a press, about three minutes
      // at 60 frames a second. gameReadPad sets it back to 0 on a press.
      if (idle > 10800) {
        guest::write8(kIdleDimLevel, 0);
        guest::write8(kIdleDimmed, 1);
      }
    }
  }
  gameReadPad(0);
  gameReadPad(1);
  direct<callee::kVmuScreensUpdate, &vmuScreensUpdate>();
  // Mode 0 runs the current scene, and 1 to 12 enter a new one through the table, where mode 1 is
  // entry 0. A higher value does neither, and only the frame count moves.
  const uint8_t mode = guest::read8(kGameMode);
  if (mode == 0)
    gameTaskFrame(1, w1);
  else if (mode <= 12)
    gameEnterScene(kSceneStarts[mode - 1], f0, f1, f2, f3);
  add32(kFrameCount, 1);
  return carried::result(testing, 0u);
}

void gameReadPad(int32_t player) {
  CARRIED_ENTRY("gameReadPad", 0x8C0668FC, player);
  const uint32_t copy = pad_copy(player);
  const uint32_t source = pad_record(player);
  if (guest::read8(kIdleDimmer) != 0) {
    const bool pressed = guest::read32(source + kPadPressed) != 0;
    if (guest::read8(kIdleDimmed) != 0) {
      // The press that ends the dimming is swallowed: the copy is still zeroed on this frame, so
      // waking the screen triggers nothing in the game.
      if (pressed) {
        guest::write16(kIdleFrames, 0);
        guest::write8(kIdleDimmed, 0);
      }
      syMemSet4(gptr<void>(copy), 0, kPadWords);
      return;
    }
    if (pressed)
      guest::write16(kIdleFrames, 0);
  }
  syMemCopy4(gptr<void>(copy), gptr<void>(source), kPadWords);
  if (guest::read8(kSaveBlock + kSaveRotatedControls) == 0)
    return;
  // Rewrites bits 4 to 7 in the four words at offsets 8 to 20 and keeps the other bits. For
  // example, 0x50 in the record becomes 0x60 in the copy: 0x40 gives 0x20 and 0x10 gives 0x40.
  for (uint32_t offset = 8; offset <= 20; offset += 4) {
    // Read from the untouched record, not the copy, so that one moved bit is not moved again by a
    // later test.
    const uint32_t from = guest::read32(source + offset);
    uint32_t word = guest::read32(copy + offset) & ~0xF0u;
    if (from & 0x40)
      word |= 0x20;
    if (from & 0x80)
      word |= 0x10;
    if (from & 0x10)
      word |= 0x40;
    if (from & 0x20)
      word |= 0x80;
    guest::write32(copy + offset, word);
  }
}

void gameTaskFrame(uint32_t w0, uint32_t w1) {
  CARRIED_ENTRY("gameTaskFrame", 0x8C066644, w0, w1);
  if (direct<0x8C0422B0, &pdIsPadReset>(0u) == 1 || direct<0x8C0422B0, &pdIsPadReset>(6u) == 1) {
    vibrationStopAll();
    if (guest::read8(kDemoFlag) != 0 || guest::read8(kSceneId) == 1) {
      // Unlike the branch below, this does not return: the request is only noted and the frame
      // runs to its end.
      guest::write32(kQuitRequest, 1);
    } else if (guest::read32(kQuitAllowed) == 1) {
      direct<callee::kSoundStopAll, &soundStopAll>();
      guest::write8(kSoundHold, 0);
      guest::write8(kSoundsPaused, 0);
      playerJoinedClear(0);
      playerJoinedClear(1);
      // The write itself happens later, in gameEnterScene, which looks at this flag when the next
      // scene is entered.
      if (playTimeAdd() != 0)
        guest::write8(kAutosavePending, 1);
      titleMenuReset();
      gameDemoSet();
      // Returning here skips this frame's tasks and drawing; the next gameFrame sees mode 4 and
      // enters that scene.
      guest::write8(kGameMode, 4);
      return;
    }
  }
  // Comes before the pause state is read below, so a Start press stops the tasks on the same
  // frame.
  pauseUpdate();
  if (demoSkipCheck() != 0)
    return;
  carried::call(callee::kSoundServer, {});
  direct<0x8C015658, &njUnitMatrix>(gptr<float>(0));
  const bool paused = guest::read8(kPauseState) == 1;
  // In a pause only list 6 is updated, but lists 0 to 6 are drawn, so the frozen scene stays
  // visible. Otherwise lists 0 to 5 are both updated and drawn, and list 6 is left out.
  const int32_t last = paused ? 6 : 5;
  if (paused) {
    taskRunList(6);
  } else {
    lightsExtraClear();
    for (int32_t list = 0; list <= 5; ++list)
      taskRunList(list);
  }
  direct<0x8C011344, &njStartDraw>();
  viewPlayArea();
  lightsApply();
  creditsDraw(static_cast<uint32_t>(last), w1);
  for (int32_t list = 0; list <= last; ++list)
    taskDrawList(list);
  if (!paused)
    add32(kPlayFrameCount, 1);
  // These counts follow kPausedBy rather than the pause state: they stand still while it names a
  // player. kPlayFrameCount above goes by the state.
  if (guest::read8(kPausedBy) == 0) {
    add32(kPlayTime, 1);
    add32(kPlayerFrames, 1);
    add32(kPlayerFrames + 4, 1);
  }
  const uint8_t scene = guest::read8(kSceneId);
  if (guest::read8(kDemoFlag) != 0 && scene >= 4)
    hudPressStart(2);
  fadeDraw();
  if (guest::read8(kVerticalScreen) != 0 && guest::read8(kPlayAreaVariant) == 1 && scene >= 6 && scene <= 11) {
    direct<0x8C02FCC0, &njDrawPolygon2DExStart>(0);
    direct<0x8C02FD14, &njDrawPolygon2DExSetData>(gptr<float>(kSideMaskLeft), 4);
    direct<0x8C02FD14, &njDrawPolygon2DExSetData>(gptr<float>(kSideMaskRight), 4);
    direct<0x8C02FCEE, &njDrawPolygon2DExEnd>();
  }
  // Drawn after the task lists, the fade and the side masks, so that the dimming covers them too.
  if (guest::read8(kIdleDimmed) != 0)
    screenDarken(guest::read8(kIdleDimLevel));
  direct<0x8C011484, &njRender>();
}

void gameEnterScene(uint32_t start, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("gameEnterScene", 0x8C066390, start, f0, f1, f2, f3);
  // The order matters: tasks go first, then pending loads, then the banks, so that no task or load
  // is left using a bank when it is freed.
  for (int32_t list = 0; list < static_cast<int32_t>(kTaskListCount); ++list)
    taskRemoveLevel(list, 255);
  direct<callee::kLoadsAbort, &loadsAbort>();
  fadeReset();
  guest::write8(kFadeTurn, 0);
  guest::write32(kFadeMode, 0);
  fadeSet(0, 0, 0, 0);
  const uint8_t mode = guest::read8(kGameMode);
  // kSceneId still names the scene being left. Going from scene 9 to 9 again keeps its banks
  // loaded; any other change frees banks 2 to 15. Banks 0 and 1 are not freed here.
  if (!(guest::read8(kSceneId) == 9 && mode == 9))
    for (uint32_t bank = 2; bank <= 15; ++bank)
      direct<callee::kBankFree, &bankFree>(bank);
  // Sets the lock bits of both players, which pauseUpdate tests, so neither can pause until the
  // bits are cleared.
  guest::write8(kPauseLock, static_cast<uint8_t>(guest::read8(kPauseLock) | 3));
  guest::write8(kPauseState, 0);
  guest::write8(kPausedBy, 0);
  guest::write8(kPauseResume, 0);
  if (guest::read8(kAutosavePending) == 1 && guest::read8(kSaveBlock + kSaveAutosave) == 1 &&
      direct<callee::kSaveWrite, &saveWrite>(uint8_t{0}) != 0) {
    direct<callee::kAutosaveDraw, &autosaveDraw>();
    // Holds the scene change until the card is idle, while the memory units' screens keep being
    // updated once per vertical blank.
    while (buStat(0) != 0) {
      direct<callee::kVmuScreensUpdate, &vmuScreensUpdate>();
      wait_vblank();
    }
    if (direct<callee::kSaveWriteDone, &saveWriteDone>() < 0) {
      // A failed write turns the autosave option off, so later scene changes do not try again. The
      // notice then stays for 720 vertical blanks, 12 seconds at 60 Hz.
      guest::write8(kSaveBlock + kSaveAutosave, 0);
      direct<callee::kAutosaveFailedDraw, &autosaveFailedDraw>();
      for (int i = 0; i < 720; ++i)
        wait_vblank();
    } else {
      for (int i = 0; i < 30; ++i) {
        direct<callee::kVmuScreensUpdate, &vmuScreensUpdate>();
        wait_vblank();
      }
    }
  }
  // Cleared whether the save was written, failed or was skipped, so one request leads to at most
  // one attempt.
  guest::write8(kAutosavePending, 0);
  direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, uint8_t{0});
  direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{1}, uint8_t{0});
  guest::write8(kIdleDimmer, 0);
  guest::write8(kIdleDimmed, 0);
  // Set before the start function is called, so that code which reads the scene during start-up
  // sees the new one.
  guest::write8(kSceneId, mode);
  CallArgs args{};
  args.int_words[1] = kIdleDimmer;
  args.int_words[2] = kPauseState;
  args.int_count = 4;
  args.float_words[0] = std::bit_cast<uint32_t>(f0);
  args.float_words[1] = std::bit_cast<uint32_t>(f1);
  args.float_words[2] = std::bit_cast<uint32_t>(f2);
  args.float_words[3] = std::bit_cast<uint32_t>(f3);
  args.float_count = 4;
  // The low byte of the start function's result becomes the next mode: 0 lets the scene run from
  // the next frame, while 1 to 12 would enter another scene at once. It is stored after the call,
  // so it replaces a mode written during the start.
  guest::write8(kGameMode, static_cast<uint8_t>(guest::call(start, args).r0()));
}

void pauseUpdate() {
  CARRIED_ENTRY("pauseUpdate", 0x8C066544);
  const uint8_t state = guest::read8(kPauseState);
  const bool tutorial = guest::read8(kSceneId) == 11;
  // A state above 1 is a delayed pause that counts down one a frame: 3, 2, then 1, where the pause
  // holds. The branches use the state as read on entry, so a new pause silences the sounds only on
  // the next call.
  if (state > 1) {
    guest::write8(kPauseState, static_cast<uint8_t>(state - 1));
  } else if (state == 1) {
    if (guest::read8(kPauseResume) != 0) {
      // Scene 11 keeps its sounds running through a pause, so there is nothing to resume there.
      if (guest::read8(kSoundsPaused) != 0 && !tutorial) {
        direct<callee::kSoundResumeSequences, &soundResumeSequences>();
        direct<callee::kSoundResumeEffects, &soundResumeEffects>();
        guest::write8(kSoundsPaused, 0);
      }
      guest::write8(kPauseState, 0);
    } else if (guest::read8(kSoundsPaused) == 0 && !tutorial) {
      vibrationStopAll();
      direct<callee::kSoundPauseSequences, &soundPauseSequences>();
      direct<callee::kSoundPauseEffects, &soundPauseEffects>();
      guest::write8(kSoundsPaused, 1);
    }
  } else {
    const uint8_t lock = guest::read8(kPauseLock);
    if ((lock & 1) == 0 && (guest::read32(pad_copy(0) + kPadPressed) & kButtonStart) != 0) {
      guest::write8(kPauseState, 1);
      guest::write8(kPausedBy, 1);
    }
    // Tested second, so when both players press Start on the same frame, the pause belongs to
    // player 2.
    if ((lock & 2) == 0 && (guest::read32(pad_copy(1) + kPadPressed) & kButtonStart) != 0) {
      guest::write8(kPauseState, 1);
      guest::write8(kPausedBy, 2);
    }
  }
  // A resume request lasts for one call: made while the state is not 1, it is dropped rather than
  // kept for a later pause.
  guest::write8(kPauseResume, 0);
}

} // namespace game
