// The stage task: its start, the program's interpreter, the scroll along the
// stage path and the camera settings, and its draw: the tutorial's skip, the
// continue countdown and the mid-game joins.
#include <bit>
#include <cstdio>
#include <cstring>

#include "bridge/call.h"
#include "game/stage/common.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game::stage {

// Runs a stage as one task. The start creates the task and runs the stage program once, then
// builds the camera, players and displays around it. Each update moves the scroll position, runs
// the program until a command returns 0, places the stage point on the path and copies the view
// settings into the current camera. The draw then handles button presses, the countdown and joins.
// The task record holds the program counter, the path and the demo frame count, while the scroll,
// angles and countdown live at fixed guest addresses shared with the commands.
void say_once(bool& said, const char* text) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "stage: %s\n", text);
}

namespace {

bool said_no_path = false;
bool said_long_run = false;

// Whether player p's ship is out of ships (state byte 4); a missing record
// counts as not out.
bool ship_out(uint32_t p) {
  const uint32_t P = guest::read32(player::kPlayers + 4 * p);
  return P != 0 && guest::read8(P + 3) == 4;
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

void stageStart(uint32_t program) {
  CARRIED_ENTRY("stageStart", 0x8C071000, program);
  callee::scriptGroupsInit();
  callee::bossStateSet(-1);
  callee::bossTimeClear();
  chainReset(0);
  chainReset(1);
  if (guest::read8(core::kSceneId) == 11)
    playersKeep();
  guest::write8(kStagePhase, 0);
  const uint32_t S = taskCreate(entry::kStageUpdate, entry::kStageDraw, kStageSize, 0);
  if (S == 0) {
    std::fprintf(stderr, "stage: no task memory for the stage; the stage does not start\n");
    return;
  }
  // S is the record, which lies just past the task's header, so header fields are reached by
  // stepping back kTaskHeader. Setting the destructor is what gets the path freed in stageEnd.
  guest::write32(S - core::kTaskHeader + core::kTaskDestructor, entry::kStageEnd);
  guest::write8(S - core::kTaskHeader + core::kTaskLevel, 200);
  guest::write8(S + kStageStarted, 0);
  for (uint32_t i = 0; i < kStageFlagCount; ++i)
    guest::write8(kStageFlags + i, 0);
  guest::write32(S + kStagePc, program);
  // Must be zero before the first program run: both stageProgramRun and stageEnd take a nonzero
  // word here for a path.
  guest::write32(S + kStagePath, 0);
  // Runs ahead of cameraCreate so that, if the program sets a path, kStagePosition already holds a
  // point on it when the camera receives it.
  stageProgramRun(S);
  cameraCreate(gptr<float>(kStagePosition));
  const uint32_t camera = guest::read32(player::kCurrentCamera);
  if (camera != 0)
    guest::write8(camera, 1);
  callee::hitStart();
  guest::write32(kMaxChain, 0);
  guest::write32(player::kPlayers, 0);
  guest::write32(player::kPlayers + 4, 0);
  playerCreate(0);
  playerCreate(1);
  shipsPushStart();
  playerClearInput(0);
  playerClearInput(1);
  const bool demo = guest::read8(core::kDemoFlag) != 0;
  const bool tutorial = guest::read8(core::kSceneId) == 11;
  // Normal play and the played tutorial get both HUDs, a tutorial demo gets only player 0's, and
  // other demos get none.
  if (!demo) {
    hudCreate(0);
    hudCreate(1);
  } else if (tutorial) {
    hudCreate(0);
  }
  callee::hpGaugeCreate();
  if (!demo && !tutorial)
    pauseMenuCreate();
  guest::write16(kDemoWord, 0);
  guest::write8(kDemoRepeat, 0);
  guest::write32(kDemoInputPointer, 0);
  guest::write32(kDemoBytesLeft, 0);
  if (demo)
    guest::write32(S + kStageDemoFrames, 0);
  guest::write8(S + kStageStarted, 1);
  stageUnlock();
}

void stageProgramRun(uint32_t stage) {
  CARRIED_ENTRY("stageProgramRun", 0x8C070938, stage);
  for (uint32_t run = 0;; ++run) {
    // Commands that never return 0 would otherwise hang the frame. The program counter stays in
    // the record, so the next run goes on from the same command.
    if (run == kCommandsPerRun) {
      say_once(said_long_run, "the stage program ran 65,536 commands in one frame; the rest waits for the next");
      break;
    }
    const uint32_t pc = guest::read32(stage + kStagePc);
    // The word at the program counter is an index into a table of 4-byte handler addresses:
    // command 3 is read from kStageCommands + 12.
    const uint32_t handler = guest::read32(kStageCommands + 4 * guest::read32(pc));
    const uint32_t n = carried::call8(handler, stage, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    if (n == 0)
      break;
    // The counter is read again after the call, so a handler that moved it itself keeps its
    // change. A command of 3 words advances it by 12 bytes.
    guest::write32(stage + kStagePc, guest::read32(stage + kStagePc) + 4 * n);
  }
  const uint32_t path = guest::read32(stage + kStagePath);
  if (path == 0) {
    say_once(said_no_path, "the stage has no path; its point stays where it was");
    return;
  }
  pathAt(gptr<uint32_t>(path), gptr<float>(kStagePosition), gptr<int32_t>(kStageAngles),
         gptr<int32_t>(kStageAngles + 12), guest::read_float(kScrollPosition));
}

void stageUpdate(uint32_t stage) {
  CARRIED_ENTRY("stageUpdate", 0x8C070DA8, stage);
  guest::write8(kBattleFlags, 0);
  if (guest::read8(core::kSceneId) != 11) {
    if (guest::read8(core::kDemoFlag) != 0) {
      const uint32_t frames = guest::read32(stage + kStageDemoFrames) + 1;
      guest::write32(stage + kStageDemoFrames, frames);
      // The fade takes 90 frames, so it ends as the count reaches 3900, where the mode changes and
      // the rest of the update is skipped.
      if (frames == 3810) {
        guest::write32(draw::kFadeMode, 0);
        fadeSet(0, 0, 0, 0);
        fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 90);
      }
      if (frames == 3900) {
        callee::soundStopAll();
        guest::write8(core::kGameMode, 3);
        return;
      }
    } else if (guest::read8(kJoinedPlayers) == 0 && ship_out(0) && ship_out(1) && guest::read8(kScoringOff) == 0) {
      guest::write8(core::kPauseState, 2);
    }
  }
  float speed = guest::read_float(kScrollSpeed);
  const float target = guest::read_float(kScrollTargetSpeed);
  if (speed != target) {
    const float step = guest::read_float(kScrollSpeedStep);
    if (speed < target) {
      speed = speed + step;
      // Clamping keeps the speed from swinging around its target: 0.75 with a step of 0.5 and a
      // target of 1.0 gives 1.25, stored as 1.0.
      if (target < speed)
        speed = target;
    } else {
      speed = speed - step;
      if (speed < target)
        speed = target;
    }
    guest::write_float(kScrollSpeed, speed);
  }
  float position = guest::read_float(kScrollPosition) + guest::read_float(kScrollSpeed);
  guest::write_float(kScrollPosition, position);
  const uint32_t path = guest::read32(stage + kStagePath);
  if (path != 0) {
    const float length = guest::read_float(path + 4);
    // Holds the scroll at the path's end, and does so before the program runs, so its commands and
    // pathAt never start from a position past the length.
    if (length < position)
      guest::write_float(kScrollPosition, length);
  }
  stageProgramRun(stage);
  const uint32_t C = guest::read32(player::kCurrentCamera);
  if (C == 0)
    return;
  guest::write_float(C + 148, guest::read_float(kStageView + 28));
  // Each camera angle is the path's angle plus the view's own offset, added as integers that wrap.
  // The program run above has to come first, since it refreshes kStageAngles.
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(C + 128 + 4 * i, guest::read32(kStageView + 12 + 4 * i) + guest::read32(kStageAngles + 4 * i));
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(C + 116 + 4 * i, guest::read_float(kStageView + 4 * i));
  guest::write32(C + 144, guest::read32(kStageView + 32));
  guest::write32(C + 4, guest::read32(kStageView + 36));
  // The view keeps this setting as a float, but the camera takes an integer, cut toward zero: 2.9
  // becomes 2.
  guest::write32(C + 8, u32(cpu::ftrc(guest::read_float(kStageView + 40))));
}

void stageDraw(uint32_t stage, uint32_t w1) {
  CARRIED_ENTRY("stageDraw", 0x8C070AFC, stage, w1);
  const bool demo = guest::read8(core::kDemoFlag) != 0;
  if (guest::read8(core::kSceneId) == 11 && !demo) {
    const bool short_game = guest::read8(kShortGame) != 0;
    bool skip = false;
    for (uint32_t p = 0; p < 2; ++p) {
      // In a short game only a player whose bit is set in kSavedJoined can skip, and only with
      // 0x08. Otherwise either pad can, with 0x08 or 0x02.
      if (short_game)
        skip = skip || ((guest::read8(kSavedJoined) >> p & 1) != 0 && (pad_pressed(p) & 0x08) != 0);
      else
        skip = skip || (pad_pressed(p) & 0x0A) != 0;
    }
    if (skip) {
      fadeSet(255, 0, 0, 0);
      playersRestore();
      if (!short_game) {
        callee::soundStopAll();
        callee::soundEffect(0, 1);
      }
      guest::write8(core::kGameMode, guest::read8(kStageNextMode));
    } else {
      hudPressStart(2);
    }
    return;
  }
  if (demo)
    return;
  const uint8_t continuing = guest::read8(kContinueMask);
  if (guest::read8(kNameEntryMask) == 0 && continuing != 0) {
    // One digit lasts 128 draws: 127 bring the ticks from 127 to 0, and one more lowers the count
    // and reloads them. The sound comes when the ticks read 120, on the eighth draw after a
    // reload. At count 0 and ticks 0 nothing moves any more.
    const uint8_t ticks = guest::read8(kContinueTicks);
    if (ticks == 120) {
      continueCountSound();
      guest::write8(kContinueTicks, ticks - 1);
    } else if (ticks != 0) {
      guest::write8(kContinueTicks, ticks - 1);
    } else if (guest::read8(kContinueCount) != 0) {
      guest::write8(kContinueCount, guest::read8(kContinueCount) - 1);
      guest::write8(kContinueTicks, 127);
    }
  }
  if (guest::read8(kJoinedPlayers) == 0 && guest::read8(kScoringOff) == 0 && guest::read8(kContinueMask) != 0 &&
      ship_out(0) && ship_out(1) && guest::read8(kNameEntryMask) == 0) {
    // The frame holds 16 bytes of text at its top and, below that, 64 bytes for four turned
    // vertices of 16 bytes each.
    carried::StackFrame frame(16 + 64);
    const uint32_t text = frame.top() - 16;
    const uint32_t turned = frame.top() - 80;
    const uint32_t digit = guest::read8(kContinueCount);
    format_words(gptr<char>(text), 0x8C0D104B, &digit, 1);
    const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
    textDraw(0x502, gptr<uint8_t>(text), gptr<float>(0x8C0D0DA8 + 20 * v), 0);
    spriteMode(0);
    uint32_t vertices = 0x8C0D0D68;
    // On a vertical screen the vertices are turned into the stack copy, which leaves the shared
    // table as it was for later draws.
    if (v != 0) {
      polygonTurn(gptr<float>(vertices), gptr<float>(turned), 4);
      vertices = turned;
    }
    njDrawPolygon2DExStart(1);
    njDrawPolygon2DExSetData(gptr<float>(vertices), 4);
    njDrawPolygon2DExEnd();
  }
  if (playerJoinCheck(0) != 0) {
    if (guest::read8(core::kPausedBy) == 0)
      guest::write8(core::kPauseResume, 1);
    // Each player owns one bit of the lock, so a join by player 0 turns 3 into 2 and leaves player
    // 1's bit alone.
    guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & ~1u);
  }
  if (playerJoinCheck(1) != 0) {
    if (guest::read8(core::kPausedBy) == 0)
      guest::write8(core::kPauseResume, 1);
    guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) & ~2u);
  }
}

void stageEnd(uint32_t stage) {
  CARRIED_ENTRY("stageEnd", 0x8C070FE8, stage);
  const uint32_t path = guest::read32(stage + kStagePath);
  if (path != 0)
    pathFree(gptr<uint32_t>(path));
}

} // namespace game
