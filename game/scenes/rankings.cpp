// The rankings screen (scene 3): its start, bank, background, light and fog,
// and the state machine that shows the play-data page, sweeps the ranking
// tables in and out and lets the player browse them.
#include <cstdio>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/player/player.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

// Keeps the message in sceneRankingStart to one print per run of the program.
bool g_said_no_screen = false;

inline float pick(uint32_t horizontal, uint32_t vertical) { return lit(vertical_screen() ? vertical : horizontal); }

// Ends the scene by setting the next game mode, 2 in the demo and 4 otherwise. sceneRankingStart
// returns the same two numbers when it has no task, so the places must agree.
void leave() {
  soundStopAll();
  guest::write8(core::kGameMode, guest::read8(core::kDemoFlag) != 0 ? 2 : 4);
}

// The row steps on a set, only while it shows a table.
void fade(uint32_t w, uint32_t set) {
  if (rs16(w + kRsTable + 2 * set) >= 0)
    rankingRowsFade(w + kRsRows + kRowSetSize * set);
}
void settle(uint32_t w, uint32_t set) {
  if (rs16(w + kRsTable + 2 * set) >= 0)
    rankingRowsSettle(w + kRsRows + kRowSetSize * set);
}
void sweep(uint32_t w, uint32_t set, float position, float width) {
  if (rs16(w + kRsTable + 2 * set) >= 0)
    rankingRowsSweep(position, width, w + kRsRows + kRowSetSize * set);
}

void set_wait(uint32_t w, int32_t frames) {
  guest::write32(w + kRsWait, static_cast<uint32_t>(frames));
  // The program clears the upper half of the wait counter here as a field of
  // its own: the counts it sets fit in the lower half.
  guest::write16(w + kRsWaitHigh, 0);
}

// The sweep has gone past all rows.
void passed(uint32_t w) {
  // Turns a sweeping phase into the wait after it, 0 into 1 or 2 into 3. The count of 300 runs
  // only in state 3; when the player browses, a choice replaces it with 10.
  ws16(w + kRsPhase, static_cast<int16_t>(rs16(w + kRsPhase) + 1));
  set_wait(w, 300);
  // From here on the current set is the hidden one, which the next sweep brings in; the other set
  // is on the screen.
  const int16_t current = static_cast<int16_t>(1 - rs16(w + kRsCurrent));
  ws16(w + kRsCurrent, current);
  // The demo walks the tables by itself. The sets take turns and each moves on by 2: set 0 shows
  // table 0, set 1 goes from -1 to 1, set 0 then to 2, and so on to 11. A set that passes 11 is
  // switched off with -1, and once both are off the screen fades out and state 5 waits for the end
  // of the fade.
  if (guest::read8(core::kDemoFlag) != 0 && guest::read8(w + kRsBrowsing) == 0) {
    const uint32_t table = w + kRsTable + 2 * static_cast<uint32_t>(current);
    ws16(table, static_cast<int16_t>(rs16(table) + 2));
    if (rs16(table) > 11) {
      ws16(table, -1);
      if (rs16(w + kRsTable) == -1 && rs16(w + kRsTable + 2) == -1) {
        fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 60);
        ws16(w + kRsState, 5);
      }
    }
    return;
  }
  // Clearing the counter hides the arrows and the prompt for the first 16 draws after a sweep.
  guest::write8(w + kRsBlink, 0);
  ws16(w + kRsState, 4);
}

void sweeping(uint32_t w) {
  // The fades run before the phase is looked at, so they go on during the waits too, and a row hit
  // by the sweep below takes its first fade step on the next call.
  fade(w, 0);
  fade(w, 1);
  const uint32_t pos = w + kRsSweep;
  switch (rs16(w + kRsPhase)) {
  case 0: {
    const float d = lit(0x8C0C8D9C), width = lit(0x8C0C8D98), p = guest::read_float(pos);
    // Both sets are swept in the same pass, their bands set apart by d on either side of the
    // position. Rows shown in one set begin to vanish while hidden rows of the other begin to
    // appear.
    sweep(w, 0, p - d, width);
    sweep(w, 1, p + d, width);
    const float next = guest::read_float(pos) + lit(0x8C0C8E9C);
    guest::write_float(pos, next);
    if (next > pick(0x8C0C8DA8, 0x8C0C8E98))
      passed(w);
    break;
  }
  case 1:
  case 3: {
    const int32_t wait = static_cast<int32_t>(guest::read32(w + kRsWait)) - 1;
    guest::write32(w + kRsWait, static_cast<uint32_t>(wait));
    // A wait of 10 ends on the 10th call. The phase then moves to the sweep in the other
    // direction, and the position is loaded with that sweep's starting point.
    if (wait < 1) {
      const bool first = rs16(w + kRsPhase) == 1;
      ws16(w + kRsPhase, first ? 2 : 0);
      soundPlay(0, 60);
      guest::write32(pos, guest::read32(first ? 0x8C0C8F00 : 0x8C0C90CC));
    }
    break;
  }
  case 2: {
    const float d = lit(0x8C0C8F70), width = lit(0x8C0C8F6C), p = guest::read_float(pos);
    sweep(w, 0, p - d, width);
    sweep(w, 1, p + d, width);
    const float next = guest::read_float(pos) - lit(0x8C0C9070);
    guest::write_float(pos, next);
    if (next < pick(0x8C0C8F7C, 0x8C0C906C))
      passed(w);
    break;
  }
  default:
    break;
  }
}

// State 4; false when B was pressed (the frame ends there).
bool browsing(uint32_t w) {
  // Returning true lets rankingUpdate go on to its check for the end of the fade, while further
  // button presses are ignored.
  if (guest::read16(w + kRsLeaving) != 0)
    return true;
  const uint32_t p0 = pad_pressed(0), p1 = pad_pressed(1);
  if (((p0 | p1) & 0x0002) != 0) {
    fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 60);
    ws16(w + kRsLeaving, 1);
    soundEffect(0, 1);
    return false;
  }
  fade(w, 0);
  fade(w, 1);
  const uint32_t current = static_cast<uint32_t>(rs16(w + kRsCurrent)) & 1;
  const uint32_t table = w + kRsTable + 2 * current;
  const int16_t other = rs16(w + kRsTable + 2 * (1 - current));
  const uint32_t both = p0 | p1;
  if ((both & 0x0010) != 0) {
    // The new table is counted from the one on the screen and stored in the hidden set. Both
    // directions wrap: from 0 back to 11, and from 11 on to 0.
    ws16(table, other < 1 ? 11 : static_cast<int16_t>(other - 1));
  } else if ((both & 0x0025) != 0) {
    ws16(table, other < 11 ? static_cast<int16_t>(other + 1) : 0);
  } else {
    if (guest::read8(w + kRsDifficultyChange) == 0)
      return true;
    const uint8_t d = guest::read8(core::kDifficulty);
    if ((both & 0x0040) != 0)
      guest::write8(core::kDifficulty, d == 0 ? 2 : static_cast<uint8_t>(d - 1));
    else if ((both & 0x0080) != 0)
      guest::write8(core::kDifficulty, d >= 2 ? 0 : static_cast<uint8_t>(d + 1));
    else
      return true;
    ws16(table, other);
  }
  // Each set keeps its own difficulty, so the table on its way out still shows its old entries and
  // heading while the new one comes in.
  ws16(w + kRsDifficulty + 2 * current, guest::read8(core::kDifficulty));
  set_wait(w, 10);
  ws16(w + kRsState, 3);
  // Rows may still be fading in when a button is pressed. Left in that state they would be passed
  // over by the coming sweep and stay on the screen.
  settle(w, 0);
  settle(w, 1);
  soundPlay(0, 61);
  ws16(w + kRsCleared530, 0);
  return true;
}

} // namespace

uint32_t sceneRankingStart() {
  CARRIED_ENTRY("sceneRankingStart", kSceneRankingStart);
  // After a game the run's difficulty and player count are kept, as the play-data page and the
  // first table depend on them. Otherwise the screen starts as for one player, with the difficulty
  // from the saved option.
  if (guest::read8(core::kAfterGameRanking) == 0) {
    guest::write8(stage::kTwoPlayerFlag, 0);
    uint32_t d = guest::read8(core::kSaveBlock + kSaveDifficultyOption);
    // Option 3 names no single difficulty. The demo takes the remainder of its counter by 3, so a
    // count of 7 gives 1, and successive counts pass through the three; from the menu it is 1.
    if (d == 3)
      d = guest::read8(core::kDemoFlag) != 0 && guest::read8(core::kRankingsFromMenu) == 0
              ? mods32(guest::read8(menus::kAttractCount), 3)
              : 1;
    guest::write8(core::kDifficulty, static_cast<uint8_t>(d));
  }
  rankingBankLoad(0);
  cameraCreate(gptr<float>(0));
  rankingBg();
  const uint32_t w = taskCreate(kRankingUpdate, kRankingDraw, kRankingScreenSize, 0);
  if (w != 0) {
    guest::write8(w + kRsDifficultyChange, 1);
    const bool browse = guest::read8(core::kRankingsFromMenu) != 0 || guest::read8(core::kAfterGameRanking) != 0;
    guest::write8(w + kRsBrowsing, browse ? 1 : 0);
    ws16(w + kRsCleared530, 0);
    if (browse) {
      guest::write8(core::kIdleDimmer, 1);
      guest::write16(core::kIdleFrames, 0);
    }
    guest::write8(w + kRsBlink, 0);
    ws16(w + kRsDifficulty, guest::read8(core::kDifficulty));
    ws16(w + kRsDifficulty + 2, guest::read8(core::kDifficulty));
    ws16(w + kRsLeaving, 0);
    ws16(w + kRsState, 0);
    ws16(w + kRsCleared534, 0);
    for (uint32_t set = 0; set < 2; ++set) {
      // Both sets get the same layout, since they appear in the same place in turn. Row 0, the
      // header, is followed by an extra gap: with a step of 16 and a gap of 8 the rows lie at 0,
      // 24, 40 and so on from the start.
      float y = pick(0x8C0C9718, 0x8C0C971C);
      for (uint32_t r = 0; r < kRowCount; ++r) {
        const uint32_t row = w + kRsRows + kRowSetSize * set + kRowSize * r;
        ws16(row + kRowState, 0);
        guest::write_float(row + kRowY, y);
        // With opacity and flash at 0, rankingDraw skips the rows. That matters because the table
        // numbers are not set until state 2.
        guest::write8(row + kRowFlash, 0);
        guest::write8(row + kRowOpacity, 0);
        y += pick(0x8C0C9720, 0x8C0C9724);
        if (r == 0)
          y += pick(0x8C0C9728, 0x8C0C972C);
      }
    }
    // Phase 3 is a waiting phase, so no sweep bar is drawn before state 2 sets phase 0.
    ws16(w + kRsPhase, 3);
  }
  // This flag has been used up by now. kAfterGameRanking stays set, because rankingUpdate reads it
  // in state 0 and clears it there.
  guest::write8(core::kRankingsFromMenu, 0);
  fadeSet(255, 0, 0, 0);
  fadeTo(0, 0, 0, 0, 60);
  if (w == 0) {
    // Without the screen no task would ever set the next mode: the scene
    // leaves at once for where it would have gone.
    if (!g_said_no_screen) {
      g_said_no_screen = true;
      std::fprintf(stderr,
                   "game: sceneRankingStart: no task for the rankings screen (heap full); it is left at once\n");
    }
    soundStopAll();
    return carried::result(testing, guest::read8(core::kDemoFlag) != 0 ? 2u : 4u);
  }
  return carried::result(testing, 0u);
}

int32_t rankingBankLoad(uint32_t mode) {
  CARRIED_ENTRY("rankingBankLoad", kRankingBankLoad, mode);
  return carried::result(testing, bankLoadMode(mode, kRankingFiles, 2, kRankingFileList));
}

void rankingBg() {
  CARRIED_ENTRY("rankingBg", kRankingBg);
  rankingLightFog();
  // The second word of the work is the motion's frame as a float, advanced by rankingBgUpdate and
  // read by rankingBgDraw. Zero bits are 0.0f, so the motion starts at its beginning.
  const uint32_t t = taskCreate(kRankingBgUpdate, kRankingBgDraw, 8, 0);
  if (t != 0) {
    guest::write32(t, 0);
    guest::write32(t + 4, 0);
  }
}

void rankingLightFog() {
  CARRIED_ENTRY("rankingLightFog", kRankingLightFog);
  const uint32_t light = draw::kLightsCurrent, fog = draw::kFogCurrent;
  guest::write32(light, 0xF380);
  guest::write32(light + 4, 0xC000);
  for (uint32_t a = 0x8C1CB170; a <= 0x8C1CB17C; a += 4)
    guest::write_float(a, 1.0f);
  guest::write32(0x8C1CB180, guest::read32(0x8C0C9910));
  for (uint32_t a = 0x8C1CB184; a <= 0x8C1CB18C; a += 4)
    guest::write_float(a, 1.0f);
  for (uint32_t a = 0x8C1CB190; a <= 0x8C1CB198; a += 4)
    guest::write32(a, guest::read32(0x8C0C9910));
  guest::write8(fog, 0);
  guest::write8(fog + 1, 0);
  guest::write8(fog + 2, 0);
  guest::write32(fog + 4, guest::read32(0x8C0C991C));
  guest::write32(fog + 8, guest::read32(0x8C0C9920));
  // The values are read back from the fog record just written, so the record and the settings
  // passed on cannot differ.
  fogTableSet(guest::read_float(fog + 4), guest::read_float(fog + 8));
  guest::write32(fog + 12, guest::read32(0x8C0C9924));
  guest::write8(draw::kFogKind, 0);
  fogColorSet(guest::read8(fog), guest::read8(fog + 1), guest::read8(fog + 2));
  fadeLevelSet(guest::read_float(fog + 12));
  guest::write8(draw::kFogActive, 1);
}

void rankingBgUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("rankingBgUpdate", kRankingBgUpdate, work);
  modelMotionStep(1.0f, 1, 0x20000, 0, gptr<float>(work.addr + 4));
}

void rankingBgDraw(gptr<uint8_t> work, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("rankingBgDraw", kRankingBgDraw, work, w1, w2, w3, f0, f1, f2, f3);
  carried::StackFrame frame(328);
  const uint32_t scratch = frame.top() - 64;
  clipOff();
  njSetAspect(1.0f, 1.0f);
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  njSetCamera(gptr<uint32_t>(kRankingCamera));
  // On a vertical screen the picture is turned by 0x4000, a quarter of Ninja's 0x10000 full
  // circle. The rotation is built on a pushed matrix, saved to the 64-byte scratch, and multiplied
  // in only after the pop, so that the camera matrix is still the current one.
  if (vertical_screen()) {
    njPushMatrixEx();
    njUnitMatrix(gptr<float>(0));
    njRotateZ(gptr<float>(0), 0x4000);
    njGetMatrix(gptr<float>(scratch));
    njPopMatrixEx();
    njPostMultiMatrix(gptr<float>(0), gptr<float>(scratch));
  }
  modelDrawMotion(0x40000002, 0x20000, 0, w3, guest::read_float(work.addr + 4), 1.0f, f2, f3);
  njPopMatrixEx();
}

void rankingUpdate(gptr<uint8_t> work) {
  CARRIED_ENTRY("rankingUpdate", kRankingUpdate, work);
  const uint32_t w = work.addr;
  // A state set here or in the helpers is acted on at the next call. The way through is 0, then 1
  // if there is a play-data page, 2, 3, and from there between 3 and 4 while the player browses,
  // or to 5 at the end of the demo.
  switch (rs16(w + kRsState)) {
  case 0:
    soundPlay(0, 62);
    if (guest::read8(core::kAfterGameRanking) != 0) {
      guest::write8(core::kAfterGameRanking, 0);
      rankingPlayData();
      ws16(w + kRsState, 1);
    } else {
      ws16(w + kRsState, 2);
    }
    break;
  case 1:
    if ((pad_pressed(0) & kAnyButton) != 0 || (pad_pressed(1) & kAnyButton) != 0)
      ws16(w + kRsState, 2);
    break;
  case 2: {
    ws16(w + kRsState, 3);
    // Tables 0 to 5 come first for one player and 6 to 11 for two, so a two-player game opens on
    // 6. The second set stays off until passed or browsing gives it a table.
    ws16(w + kRsTable, guest::read8(stage::kTwoPlayerFlag) != 0 ? 6 : 0);
    ws16(w + kRsTable + 2, -1);
    const uint8_t d = guest::read8(core::kDifficulty);
    ws16(w + kRsDifficulty + 2, d);
    ws16(w + kRsDifficulty, d);
    ws16(w + kRsCurrent, 0);
    ws16(w + kRsPhase, 0);
    soundPlay(0, 60);
    guest::write32(w + kRsSweep, guest::read32(0x8C0C8CD0));
    break;
  }
  case 3:
    sweeping(w);
    break;
  case 4:
    // On the frame that starts the closing fade the check below is skipped, and the end of the
    // fade is looked for from the next call on.
    if (!browsing(w))
      return;
    break;
  case 5:
    if (guest::read8(draw::kFadeBusy) == 0)
      leave();
    break;
  default:
    break;
  }
  if (guest::read16(w + kRsLeaving) != 0 && guest::read8(draw::kFadeBusy) == 0)
    leave();
}

} // namespace game
