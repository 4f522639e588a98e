// Spawn scripts: the runner task that walks a script's records, and the four
// groups of enemies a record can wait on.
#include <cstdio>

#include "game/enemies/common.h"
#include "game/stage/globals.h"

namespace game {

using namespace enemies;

namespace {

// Tasks are created by guest address, so these two must match the CARRIED_ENTRY addresses of
// scriptRun and scriptGroupsUpdate.
inline constexpr uint32_t kScriptRun = 0x8C07C300;
inline constexpr uint32_t kScriptGroupsUpdate = 0x8C07C138;
using stage::kScrollPosition;
// Records one runner moves through in a frame at most; the rest wait for the
// next frame.
inline constexpr uint32_t kRecordsPerFrame = 1024;

// Each group has 1024 bytes, room for 256 addresses; group 2, index 3 lies 2060 bytes in.
inline uint32_t member(uint32_t g, uint32_t i) { return kScriptGroupMembers + 1024 * g + 4 * i; }

} // namespace

void scriptStart(gptr<ScriptRecord> first) {
  CARRIED_ENTRY("scriptStart", 0x8C07C36C, first);
  const uint32_t S = taskCreate(kScriptRun, 0, 16, 3);
  if (S == 0) {
    std::fprintf(stderr, "game: no task memory for a spawn script; its enemies do not come\n");
    return;
  }
  guest::write8(S + kScriptCleared, 0);
  guest::write32(S + kScriptRecordFrames, 0);
  guest::write32(S + kScriptTotalFrames, 0);
  guest::write32(S + kScriptRecord, first.addr);
}

void scriptRun(gptr<Script> script) {
  CARRIED_ENTRY("scriptRun", 0x8C07C300, script);
  const uint32_t S = script.addr;
  int n = scriptStep(script);
  // A step of 0 means the record is still waiting. Any other step moves on and tries the new
  // record in the same frame, so several can fire together.
  for (uint32_t moved = 0; n != 0; ++moved) {
    const uint32_t r = guest::read32(S + kScriptRecord);
    // A negative flags word, bit 15 set, marks the last record. It is looked at only after the
    // step, so that record does its work before the task ends.
    if (static_cast<int16_t>(guest::read16(r + kRecordFlags)) < 0) {
      taskEnd(S);
      return;
    }
    // The record clock restarts with every move, while the total clock runs on.
    guest::write32(S + kScriptRecordFrames, 0);
    guest::write32(S + kScriptRecord, r + kScriptRecordSize * static_cast<uint32_t>(n));
    if (moved + 1 == kRecordsPerFrame)
      return;
    n = scriptStep(script);
  }
  // Counted after the test: a record reached this frame with flag 0x0004 and value 3 is tested at
  // 0, 1, 2 and 3, and so fires three frames later.
  guest::write32(S + kScriptRecordFrames, guest::read32(S + kScriptRecordFrames) + 1);
  guest::write32(S + kScriptTotalFrames, guest::read32(S + kScriptTotalFrames) + 1);
}

int scriptStep(gptr<Script> script) {
  CARRIED_ENTRY("scriptStep", 0x8C07C1EC, script);
  const uint32_t S = script.addr;
  const uint32_t r = guest::read32(S + kScriptRecord);
  const uint16_t flags = guest::read16(r + kRecordFlags);
  const int32_t value = static_cast<int32_t>(guest::read32(r + kRecordValue));
  const float scroll = guest::read_float(kScrollPosition);
  const int32_t record_frames = static_cast<int32_t>(guest::read32(S + kScriptRecordFrames));
  const int32_t total_frames = static_cast<int32_t>(guest::read32(S + kScriptTotalFrames));
  const bool past = scroll > static_cast<float>(value);
  const int skip = guest::read8(r + kRecordSkipStep);
  bool fire = false;
  // The first condition that holds decides, so the order matters: with 0x0001 and 0x0002 both set,
  // passing the scroll value fires the record and never skips it. An unmet condition falls through
  // to the next.
  if ((flags & 0x0001) != 0 && past)
    fire = true;
  else if ((flags & 0x0002) != 0 && past)
    return carried::result(testing, skip);
  else if ((flags & 0x0004) != 0 && record_frames >= value)
    fire = true;
  else if ((flags & 0x2000) != 0 && total_frames >= value)
    fire = true;
  else if ((flags & 0x0008) != 0 && record_frames >= value)
    return carried::result(testing, skip);
  else if ((flags & 0x1000) != 0 && total_frames >= value)
    return carried::result(testing, skip);
  else if ((flags & 0x0080) != 0 && scriptGroupCount(static_cast<unsigned char>((flags >> 4) & 3)) == 0)
    fire = true;
  if (!fire)
    return carried::result(testing, 0);
  const uint32_t function = guest::read32(r + kRecordFunction);
  if (function != 0) {
    const uint32_t result = carried::call(function, {r + kRecordParams});
    // The function's result is taken as the task to wait on; scriptGroupAdd ignores a zero, so a
    // failed creation does not hold up the script.
    if ((flags & 0x0800) != 0)
      scriptGroupAdd(guest::read8(r + 1) & 3, gptr<void>(result));
  }
  // A record without a function still moves on. A fire step of 0 keeps the script here, and the
  // record fires again in each frame its condition holds.
  return carried::result(testing, static_cast<int>(guest::read8(r + kRecordFireStep)));
}

void scriptGroupsInit() {
  CARRIED_ENTRY("scriptGroupsInit", 0x8C07C1B0);
  // One word holds the four byte-sized counts, so this single write empties all groups.
  guest::write32(kScriptGroups, 0);
  const uint32_t T = taskCreate(kScriptGroupsUpdate, 0, 4, 3);
  if (T != 0)
    survive(T);
  else
    std::fprintf(stderr, "game: no task memory for the enemy groups; waves that wait on a group may not come\n");
}

void scriptGroupsUpdate() {
  CARRIED_ENTRY("scriptGroupsUpdate", 0x8C07C138);
  for (uint32_t g = 0; g < 4; ++g) {
    uint32_t i = 0;
    while (i < guest::read8(kScriptGroups + g)) {
      const uint32_t task = guest::read32(member(g, i));
      // Removal shifts the next member into place i, so i must stay: with A, B, C and B removed, C
      // is now at 1 and is checked next.
      if (guest::read8(task - core::kTaskHeader + core::kTaskCountdown) != 0)
        scriptGroupRemove(static_cast<int>(g), static_cast<int>(i));
      else
        ++i;
    }
  }
}

void scriptGroupAdd(int group, gptr<void> task) {
  CARRIED_ENTRY("scriptGroupAdd", 0x8C07C054, group, task);
  if (task.addr == 0)
    return;
  const uint32_t g = static_cast<uint32_t>(group) & 0xFF;
  if (g >= 4)
    return;
  const uint8_t n = guest::read8(kScriptGroups + g);
  // The count is a byte; one more would wrap it to 0 and make a full group look empty.
  if (n == 255) {
    static bool said = false;
    if (!said) {
      said = true;
      std::fprintf(stderr, "game: an enemy group is full at 255; further members are not waited on\n");
    }
    return;
  }
  guest::write32(member(g, n), task.addr);
  guest::write8(kScriptGroups + g, static_cast<uint8_t>(n + 1));
}

void scriptGroupRemove(int group, int index) {
  CARRIED_ENTRY("scriptGroupRemove", 0x8C07C088, group, index);
  const uint32_t g = static_cast<uint32_t>(group) & 0xFF, i = static_cast<uint32_t>(index) & 0xFF;
  if (g >= 4)
    return;
  const uint8_t n = guest::read8(kScriptGroups + g);
  if (n == 0)
    return;
  // Later members close the gap and keep their order. The index must be below the count, since the
  // count drops by one in either case.
  if (n > 1 && i < n - 1u)
    for (uint32_t k = i; k + 1 < n; ++k)
      guest::write32(member(g, k), guest::read32(member(g, k + 1)));
  guest::write8(kScriptGroups + g, static_cast<uint8_t>(n - 1));
}

// The group is not checked here, so callers must pass 0 to 3; scriptStep masks it to two bits.
unsigned char scriptGroupCount(unsigned char group) {
  CARRIED_ENTRY("scriptGroupCount", 0x8C07C39C, group);
  return carried::result(testing, guest::read8(kScriptGroups + group));
}

} // namespace game
