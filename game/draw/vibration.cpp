// Vibration: a request per player hands a pattern to the first ready unit of
// the player's controller from a short-lived task; only the newest request of
// a unit is carried out.
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/peripheral/peripheral.h"

namespace game {

using namespace draw;

// Returns 0 when a request was made and -2 when the player's option is off, the demo flag is set
// or no unit is ready. A 0 does not promise a task: vibrationTaskCreate gives up silently when it
// gets no memory.
int32_t vibrationStart(uint8_t player, gptr<uint8_t> pattern, uint32_t stop_time) {
  CARRIED_ENTRY("vibrationStart", 0x8C06F654, player, pattern, stop_time);
  if (guest::read8(core::kSaveBlock + kSaveVibration + player) == 0 || guest::read8(core::kDemoFlag) != 0)
    return carried::result(testing, int32_t{-2});
  const int32_t index = vibrationPort(player);
  if (index == -1)
    return carried::result(testing, int32_t{-2});
  // vibrationPort returns only 1, 2, 7 or 8 here, and vibrationIndex maps each of them, so the
  // slot is 0-3.
  const auto slot = static_cast<uint8_t>(vibrationIndex(index));
  const uint32_t counter = kVibrationRequests + slot;
  // Must come before the task is created, because the task copies the counter as its own number.
  // Raising it outdates any earlier request of the same unit.
  guest::write8(counter, static_cast<uint8_t>(guest::read8(counter) + 1));
  vibrationTaskCreate(static_cast<uint32_t>(index), slot, stop_time, pattern);
  return carried::result(testing, int32_t{0});
}

int32_t draw::vibrate_with_pattern(uint8_t player, const carried::StackFrame& frame,
                                   const std::array<uint8_t, 5>& pattern, uint32_t stop_time) {
  // The pattern has to lie in guest memory because vibrationStart takes a guest address. The
  // caller's frame can go away afterwards, since the task makes its own copy.
  const uint32_t at = frame.top() - 12;
  for (uint32_t i = 0; i < pattern.size(); ++i)
    guest::write8(at + i, pattern[i]);
  return vibrationStart(player, gptr<uint8_t>(at), stop_time);
}

int32_t vibrationPort(uint8_t player) {
  CARRIED_ENTRY("vibrationPort", 0x8C06F4E0, player);
  // Player 0 has units 1 and 2; any other player value gets 7 and 8. The lower ready unit wins.
  const uint32_t first = player == 0 ? 1 : 7;
  for (uint32_t index = first; index < first + 2; ++index)
    if (pdVibMxIsReady(index) != 0)
      return carried::result(testing, static_cast<int32_t>(index));
  return carried::result(testing, int32_t{-1});
}

int32_t vibrationIndex(int32_t index) {
  CARRIED_ENTRY("vibrationIndex", 0x8C06F4B4, index);
  int32_t slot = -1;
  switch (index) {
  case 1:
    slot = 0;
    break;
  case 2:
    slot = 1;
    break;
  case 7:
    slot = 2;
    break;
  case 8:
    slot = 3;
    break;
  default:
    break;
  }
  return carried::result(testing, slot);
}

void vibrationTaskCreate(uint32_t index, uint8_t slot, uint32_t stop_time, gptr<uint8_t> pattern) {
  CARRIED_ENTRY("vibrationTaskCreate", 0x8C06F5D4, index, slot, stop_time, pattern);
  const uint32_t r = task_create(kVibrationTask, kVibrationTaskDraw, kVibrationRequestSize, 5);
  if (r == 0)
    return;
  guest::write8(r - core::kTaskHeader + core::kTaskLevel, 200);
  guest::write8(r + kVibrationState, 0);
  guest::write32(r + kVibrationIndex, index);
  guest::write32(r + kVibrationStopTime, stop_time);
  guest::write8(r + kVibrationSlot, slot);
  // The request's number. vibrationTask compares it with the live counter; both are bytes and wrap
  // from 255 to 0 together.
  guest::write8(r + kVibrationGeneration, guest::read8(kVibrationRequests + slot));
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(r + kVibrationPattern + i, guest::read8(pattern.addr + i));
}

// Needs at least two updates: one sets the stop time, a later one starts the pattern and ends the
// task. Readiness and the request number are checked again on each update, so an unplugged unit or
// a newer request ends it in either state.
void vibrationTask(gptr<uint8_t> request) {
  CARRIED_ENTRY("vibrationTask", kVibrationTask, request);
  const uint32_t r = request.addr;
  const uint32_t index = guest::read32(r + kVibrationIndex);
  if (pdVibMxIsReady(index) == 0) {
    task_end(r);
    return;
  }
  if (guest::read8(kVibrationRequests + guest::read8(r + kVibrationSlot)) != guest::read8(r + kVibrationGeneration)) {
    task_end(r);
    return;
  }
  const uint8_t state = guest::read8(r + kVibrationState);
  if (state == 0) {
    // A nonzero answer leaves the state as it is, so the same call is tried again on the next
    // update. The start below retries in the same way.
    if (pdVibMxSetStopTime(index, guest::read32(r + kVibrationStopTime)) == 0)
      guest::write8(r + kVibrationState, 1);
  } else if (state == 1) {
    if (pdVibMxStart(index, gptr<PDS_VIBPARAM>(r + kVibrationPattern)) == 0)
      task_end(r);
  }
}

void vibrationTaskDraw(gptr<uint8_t> request) {
  CARRIED_ENTRY("vibrationTaskDraw", kVibrationTaskDraw, request);
  // Only the value 1 ends the request; other pause states let it go on.
  if (guest::read8(core::kPauseState) == 1)
    task_end(request.addr);
}

void vibrationRequestsClear() {
  CARRIED_ENTRY("vibrationRequestsClear", 0x8C06F700);
  // One 32-bit write clears the four one-byte counters.
  guest::write32(kVibrationRequests, 0);
}

int32_t vibrationStopAll() {
  CARRIED_ENTRY("vibrationStopAll", 0x8C06F714);
  int32_t r = 0;
  // Each result replaces the one before, so the caller sees only that of unit 8.
  for (uint32_t index : {1u, 2u, 7u, 8u})
    r = pdVibMxStop(index);
  return carried::result(testing, r);
}

} // namespace game
