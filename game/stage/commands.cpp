// The stage program's commands: waits on the scroll, on locks and flags, calls
// of game functions, setting and easing guest variables, the path, the scroll
// stop, parts and phases, and the stage's end.
#include <cstdio>

#include "game/stage/common.h"

namespace game::stage {

namespace {

// Carries out the commands of a stage program, a run of 32-bit words that the stage's program
// counter points into. Word 0 is the command's own and its arguments follow from word 1. A command
// returns the number of words it takes up, or 0 when it cannot go on yet and has to be tried
// again. The At forms wait for a scroll position and then run the plain command through at_form.
// Commands share the flag bytes at kStageFlags, the part and phase, and the scroll variables,
// which scrollStopTask later changes to bring the scroll to rest.
uint32_t pc_of(uint32_t stage) { return guest::read32(stage + kStagePc); }
uint32_t arg(uint32_t stage, uint32_t n) { return guest::read32(pc_of(stage) + 4 * n); }
float scaled(uint32_t stage, uint32_t n, uint32_t k) {
  return static_cast<float>(static_cast<int32_t>(arg(stage, n))) * lit(k);
}
// Whether the position (word 1, scaled by K) is reached; a NaN on either side
// counts as still ahead.
bool reached(uint32_t stage, uint32_t k) { return scaled(stage, 1, k) <= guest::read_float(kScrollPosition); }

using Plain = uint32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t, float, float, float, float);

// An At form: waits for its position, then runs its plain command on the
// words after the position. A plain command that cannot run yet leaves the
// program counter on the position, so the whole command is tried again.
uint32_t at_form(uint32_t stage, uint32_t k, Plain plain, uint32_t w2, uint32_t w3, float f0, float f1, float f2,
                 float f3) {
  if (!reached(stage, k))
    return 0;
  // Moving on one word makes the plain command's word 1 the one after the position. For
  // stageCmdCallAt at 0x100 the position is at 0x104 and the function at 0x108; the 2 returned
  // then counts from 0x104 and leads to 0x10C.
  guest::write32(stage + kStagePc, pc_of(stage) + 4);
  // The address of the scroll position goes in as w1, so a function run by stageCmdCallAt gets it
  // as its second argument.
  const uint32_t n = plain(stage, kScrollPosition, w2, w3, f0, f1, f2, f3);
  if (n == 0)
    guest::write32(stage + kStagePc, pc_of(stage) - 4);
  return n;
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

// The parameters match Plain, so that a command's address can be given to at_form. Most commands
// ignore those after stage; the call commands hand them on.
#define COMMAND(name)                                                                                                  \
  uint32_t name(uint32_t stage, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3)
// Uses the parameter names that COMMAND declares, so it fits only inside such a body.
#define ENTRY(name, address) CARRIED_ENTRY(name, address, stage, w1, w2, w3, f0, f1, f2, f3)

// Returns 0 every time, so the program never gets past this command.
COMMAND(stageCmdStop) {
  ENTRY("stageCmdStop", 0x8C0703E0);
  return carried::result(testing, 0u);
}

COMMAND(stageCmdPath) {
  ENTRY("stageCmdPath", 0x8C0703E4);
  const uint32_t path = guest::read32(stage + kStagePath);
  // The old path is freed before its address is overwritten, as the stage keeps just this one
  // reference to it.
  if (path != 0)
    pathFree(gptr<uint32_t>(path));
  guest::write32(stage + kStagePath, pathCreate(gptr<uint8_t>(arg(stage, 1))).addr);
  return carried::result(testing, 2u);
}

// Flag byte 0 is a count, not a switch: after two locks it must come down twice by one before
// stageCmdNextPhase goes on.
COMMAND(stageCmdLock) {
  ENTRY("stageCmdLock", 0x8C070410);
  guest::write8(kStageFlags, guest::read8(kStageFlags) + 1);
  return carried::result(testing, 1u);
}

COMMAND(stageCmdNextPhase) {
  ENTRY("stageCmdNextPhase", 0x8C070428);
  if (guest::read8(kStageFlags) != 0)
    return carried::result(testing, 0u);
  guest::write8(kStagePhase, guest::read8(kStagePhase) + 1);
  return carried::result(testing, 1u);
}

// Word 1 picks the flag byte to wait for; 0 picks the lock count that stageCmdLock raises.
COMMAND(stageCmdWaitLock) {
  ENTRY("stageCmdWaitLock", 0x8C070450);
  return carried::result(testing, guest::read8(kStageFlags + arg(stage, 1)) != 0 ? 0u : 2u);
}

COMMAND(stageCmdWaitScroll) {
  ENTRY("stageCmdWaitScroll", 0x8C070470);
  return carried::result(testing, reached(stage, 0x8C070494) ? 2u : 0u);
}

COMMAND(stageCmdNextPart) {
  ENTRY("stageCmdNextPart", 0x8C07049C);
  guest::write8(kStagePart, guest::read8(kStagePart) + 1);
  // Phases count within a part, so part 2 phase 3 is followed by part 3 phase 0.
  guest::write8(kStagePhase, 0);
  return carried::result(testing, 1u);
}

// A practice game goes to mode 4 after its play time is added, its joined players are cleared and
// the sound is stopped. Otherwise the next mode is the one set in kStageNextMode. Both ways the
// part returns to 0.
COMMAND(stageCmdEnd) {
  ENTRY("stageCmdEnd", 0x8C0704BC);
  uint8_t next;
  if (guest::read8(kPracticeGame) != 0) {
    if (playTimeAdd() != 0)
      guest::write8(core::kAutosavePending, 1);
    playerJoinedClear(0);
    playerJoinedClear(1);
    callee::soundStopAll();
    guest::write8(kJoinedPlayers, 0);
    next = 4;
  } else {
    if (guest::read8(core::kSceneId) == 11)
      playersRestore();
    next = guest::read8(kStageNextMode);
  }
  guest::write8(core::kGameMode, next);
  guest::write8(kStagePart, 0);
  return carried::result(testing, 1u);
}

// The function's own result is dropped; the command moves on by its two words whatever the
// function returns.
COMMAND(stageCmdCall) {
  ENTRY("stageCmdCall", 0x8C07054C);
  carried::call8(arg(stage, 1), stage, w1, w2, w3, f0, f1, f2, f3);
  return carried::result(testing, 2u);
}

// Program words replace the leading arguments in order, so from here on the function gets word 2
// where stageCmdCall passes the stage. Arguments without a program word go through as they came.
COMMAND(stageCmdCall1) {
  ENTRY("stageCmdCall1", 0x8C070560);
  carried::call8(arg(stage, 1), arg(stage, 2), w1, w2, w3, f0, f1, f2, f3);
  return carried::result(testing, 3u);
}

COMMAND(stageCmdCall2) {
  ENTRY("stageCmdCall2", 0x8C070574);
  carried::call8(arg(stage, 1), arg(stage, 2), arg(stage, 3), w2, w3, f0, f1, f2, f3);
  return carried::result(testing, 4u);
}

COMMAND(stageCmdCall3) {
  ENTRY("stageCmdCall3", 0x8C070588);
  carried::call8(arg(stage, 1), arg(stage, 2), arg(stage, 3), arg(stage, 4), w3, f0, f1, f2, f3);
  return carried::result(testing, 5u);
}

COMMAND(stageCmdCall4) {
  ENTRY("stageCmdCall4", 0x8C0705A0);
  carried::call8(arg(stage, 1), arg(stage, 2), arg(stage, 3), arg(stage, 4), arg(stage, 5), f0, f1, f2, f3);
  return carried::result(testing, 6u);
}

COMMAND(stageCmdCallAt) {
  ENTRY("stageCmdCallAt", 0x8C0705B8);
  return carried::result(testing, at_form(stage, 0x8C0705E8, &stageCmdCall, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdCall1At) {
  ENTRY("stageCmdCall1At", 0x8C0705F4);
  return carried::result(testing, at_form(stage, 0x8C070624, &stageCmdCall1, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdCall2At) {
  ENTRY("stageCmdCall2At", 0x8C070630);
  return carried::result(testing, at_form(stage, 0x8C070660, &stageCmdCall2, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdCall3At) {
  ENTRY("stageCmdCall3At", 0x8C07066C);
  return carried::result(testing, at_form(stage, 0x8C07069C, &stageCmdCall3, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdCall4At) {
  ENTRY("stageCmdCall4At", 0x8C0706A8);
  return carried::result(testing, at_form(stage, 0x8C0706D8, &stageCmdCall4, w2, w3, f0, f1, f2, f3));
}

// Program words are integers, so a fraction is stored multiplied up and scaled back by the
// constant here; stageCmdSetWord copies its word as it is.
COMMAND(stageCmdSetFloat) {
  ENTRY("stageCmdSetFloat", 0x8C0706E4);
  guest::write_float(arg(stage, 1), scaled(stage, 2, 0x8C0706FC));
  return carried::result(testing, 3u);
}

COMMAND(stageCmdSetFloatAt) {
  ENTRY("stageCmdSetFloatAt", 0x8C070700);
  return carried::result(testing, at_form(stage, 0x8C070730, &stageCmdSetFloat, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdEaseFloat) {
  ENTRY("stageCmdEaseFloat", 0x8C07073C);
  // Word 4 is passed before word 3, since the scaled float is the last parameter; stageCmdEaseWord
  // passes the two in order. Word 1 numbers the flag byte as in stageCmdWaitLock.
  const gptr<uint8_t> ease = easeFloat(0x80, gptr<uint8_t>(kStageFlags + arg(stage, 1)), gptr<float>(arg(stage, 2)),
                                       static_cast<int32_t>(arg(stage, 4)), scaled(stage, 3, 0x8C070774));
  // Without an ease the command returns 0 and is tried again, so the change is not lost.
  return carried::result(testing, ease.addr == 0 ? 0u : 5u);
}

COMMAND(stageCmdEaseFloatAt) {
  ENTRY("stageCmdEaseFloatAt", 0x8C070780);
  return carried::result(testing, at_form(stage, 0x8C0707B0, &stageCmdEaseFloat, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdSetWord) {
  ENTRY("stageCmdSetWord", 0x8C0707BC);
  guest::write32(arg(stage, 1), arg(stage, 2));
  return carried::result(testing, 3u);
}

COMMAND(stageCmdSetWordAt) {
  ENTRY("stageCmdSetWordAt", 0x8C0707C8);
  return carried::result(testing, at_form(stage, 0x8C0707F8, &stageCmdSetWord, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdEaseWord) {
  ENTRY("stageCmdEaseWord", 0x8C070804);
  const gptr<uint8_t> ease = easeWord(0x80, gptr<uint8_t>(kStageFlags + arg(stage, 1)), gptr<int32_t>(arg(stage, 2)),
                                      static_cast<int32_t>(arg(stage, 3)), static_cast<int32_t>(arg(stage, 4)));
  return carried::result(testing, ease.addr == 0 ? 0u : 5u);
}

COMMAND(stageCmdEaseWordAt) {
  ENTRY("stageCmdEaseWordAt", 0x8C07083C);
  return carried::result(testing, at_form(stage, 0x8C07086C, &stageCmdEaseWord, w2, w3, f0, f1, f2, f3));
}

COMMAND(stageCmdStopScroll) {
  ENTRY("stageCmdStopScroll", 0x8C070904);
  const float k = lit(0x8C070930);
  const float stop = static_cast<float>(static_cast<int32_t>(arg(stage, 1))) * k;
  const float deceleration = static_cast<float>(static_cast<int32_t>(arg(stage, 2))) * k;
  return carried::result(testing, scrollStopAt(stop, deceleration) == 0 ? 0u : 3u);
}

// Creates a task that waits for the point where braking must begin. Returns 0 when there is no
// task memory, which makes stageCmdStopScroll try again.
uint32_t scrollStopAt(float stop, float deceleration) {
  CARRIED_ENTRY("scrollStopAt", 0x8C0708AC, stop, deceleration);
  const uint32_t T = taskCreate(entry::kScrollStopTask, 0, 12, 5);
  if (T == 0)
    return carried::result(testing, 0u);
  guest::write_float(T + kStopPosition, stop);
  guest::write_float(T + kStopDeceleration, deceleration);
  const float v = guest::read_float(kScrollTargetSpeed);
  // Slowing from v to 0 covers v * v / (2 * deceleration), so braking starts that far before the
  // stop: speed 2, deceleration 0.125 and stop 100 give 84. The deceleration must be above 0. The
  // speed is the target at creation, and a later change does not move the point.
  guest::write_float(T + kStopBrakingPoint, stop + v * v * (-1.0f / (deceleration + deceleration)));
  return carried::result(testing, T);
}

void scrollStopTask(uint32_t data) {
  CARRIED_ENTRY("scrollStopTask", 0x8C070878, data);
  // Tests for at or past the point, since a scroll step may jump over the exact value.
  if (guest::read_float(data + kStopBrakingPoint) <= guest::read_float(kScrollPosition)) {
    guest::write_float(kScrollTargetSpeed, 0.0f);
    // Read before taskEnd, as the value is in the task's own data.
    guest::write_float(kScrollSpeedStep, guest::read_float(data + kStopDeceleration));
    taskEnd(data);
  }
}

} // namespace game
