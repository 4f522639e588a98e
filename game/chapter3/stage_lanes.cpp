// Chapter 3's lanes, the timetables that call the scenery creators as the
// scenery scrolls in, and the chapter's two background tasks.
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// A lane table whose last record has lost its end flag is walked on through
// memory; an update stops after this many record steps and goes on next
// frame, so a run of zero distances cannot hold the frame.
constexpr int kLaneStepsPerUpdate = 4096;

// Drops the top three address bits, so the cached and uncached views of the same memory both pass,
// then asks that the whole record fit within the 16 MB from 0x0C000000.
bool record_in_ram(uint32_t record) {
  const uint32_t a = record & 0x1FFFFFFF;
  return a >= 0x0C000000 && a <= 0x0D000000 - kLaneRecordSize;
}

inline float scroll_position() { return guest::read_float(stage::kScrollPosition); }

} // namespace

void ch3LanesPart1() {
  CARRIED_ENTRY("ch3LanesPart1", at::kCh3LanesPart1);
  guest::write32(kCh3ScrollStep, word(0x8C0A7264));
  ch3LaneStart(0, 0x8C0E49A0);
  ch3LaneStart(1, 0x8C0E4B1C);
  ch3LaneStart(2, 0x8C0E4D7C);
  ch3LaneStart(3, 0x8C0E4EAC);
}

void ch3LanesPart2() {
  CARRIED_ENTRY("ch3LanesPart2", at::kCh3LanesPart2);
  guest::write32(kCh3ScrollStep, word(0x8C0A7220));
  ch3LaneStart(0, 0x8C0E205C);
  ch3LaneStart(1, 0x8C0E2990);
}

// Only the state, index and first record are set; the counters are cleared by the first update,
// which finds state 0. If no task can be made the lane is simply not run.
void ch3LaneStart(uint8_t index, uint32_t table) {
  CARRIED_ENTRY("ch3LaneStart", at::kCh3LaneStart, index, table);
  const uint32_t lane = taskCreate(at::kCh3LaneUpdate, 0, 16, 0);
  if (lane == 0)
    return;
  guest::write8(lane + kLaneState, 0);
  guest::write8(lane + kLaneIndex, index);
  guest::write32(lane + kLaneRecord, table);
}

// Calls the creators of all records that are due, then steps both counters once and returns until
// the next frame. A record with flag 1 measures its distance on counter A, the others on counter
// B.
void ch3LaneUpdate(uint32_t lane, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch3LaneUpdate", at::kCh3LaneUpdate, lane, w1, w2, w3, f1, f2, f3, f4);
  const uint8_t state = guest::read8(lane + kLaneState);
  if (state == 0) {
    set_f32(lane + kLaneA, 0.0f);
    set_f32(lane + kLaneB, 0.0f);
    guest::write8(lane + kLaneRepeat, 0);
    guest::write8(lane + kLaneState, 1);
  } else if (state != 1) {
    return;
  }
  for (int steps = 0;; ++steps) {
    if (steps == kLaneStepsPerUpdate) {
      static bool said_lanecap = false;
      core::sayOnce(said_lanecap, "a chapter 3 lane table has no last record; the lane walks on through memory");
      return;
    }
    const uint32_t r = guest::read32(lane + kLaneRecord);
    if (!record_in_ram(r)) {
      static bool said_laneoutside = false;
      core::sayOnce(said_laneoutside, "a chapter 3 lane walked out of main memory; the lane ends");
      taskEnd(lane);
      return;
    }
    const uint8_t flags = guest::read8(r + kLaneRecordFlags);
    const uint32_t counter = lane + ((flags & 1) != 0 ? kLaneA : kLaneB);
    const float distance = f32(r + kLaneRecordDistance);
    // Subtracting the step means a negative scroll step makes the counters rise. Both move,
    // whichever one this record waits on, so the other is right when a later record needs it.
    if (f32(counter) < distance) {
      const float step = scroll_step();
      set_f32(lane + kLaneA, f32(lane + kLaneA) - step);
      set_f32(lane + kLaneB, f32(lane + kLaneB) - step);
      return;
    }
    // What is left is the overshoot. With distance 10 and a counter of 12 the record is 2 late, so
    // y is lowered by 2 for the call, which puts the object where it would be had it been made on
    // time.
    set_f32(counter, f32(counter) - distance);
    const uint32_t y = r + kLaneRecordBlock + 4;
    set_f32(y, f32(y) - f32(counter));
    carried::call8(guest::read32(r + kLaneRecordFunction), r + kLaneRecordBlock, w1, w2, w3, f1, f2, f3, f4);
    // The block is part of the table itself, so y is put back for the repeats and for any later
    // run of the same table.
    set_f32(y, f32(y) + f32(counter));
    // Adding the distance back makes A a running total from the start of the lane, while B
    // restarts from the overshoot and so measures from this record.
    if ((flags & 1) != 0) {
      set_f32(lane + kLaneB, f32(lane + kLaneA));
      set_f32(lane + kLaneA, f32(lane + kLaneA) + distance);
    }
    // A repeat count of n gives n + 1 calls. With 2, the first call stores 2, the second leaves 1,
    // and the third leaves 0 and falls through to the end flag.
    const uint8_t repeat = guest::read8(lane + kLaneRepeat);
    if (repeat != 0) {
      guest::write8(lane + kLaneRepeat, static_cast<uint8_t>(repeat - 1));
      if (repeat != 1)
        continue;
    } else {
      const uint8_t repeats = guest::read8(r + kLaneRecordRepeats);
      if (repeats != 0) {
        guest::write8(lane + kLaneRepeat, repeats);
        continue;
      }
    }
    if ((flags & 0x80) != 0) {
      taskEnd(lane);
      return;
    }
    guest::write32(lane + kLaneRecord, r + kLaneRecordSize);
  }
}

uint32_t ch3Bg00Create() {
  CARRIED_ENTRY("ch3Bg00Create", at::kCh3Bg00Create);
  return carried::result(testing, taskCreate(at::kCh3Bg00Update, at::kCh3Bg00Draw, 0, 0));
}

void ch3Bg00Update(uint32_t task) {
  CARRIED_ENTRY("ch3Bg00Update", at::kCh3Bg00Update, task);
  if (lit(0x8C0A7410) <= scroll_position())
    taskEnd(task);
}

// Each model has its own push and pop, so its offset is measured from the same origin and not from
// the model before.
void ch3Bg00Draw(uint32_t task) {
  CARRIED_ENTRY("ch3Bg00Draw", at::kCh3Bg00Draw, task);
  njPushMatrixEx();
  modelDraw(0x40000000, 0x80000);
  njPopMatrixEx();
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0A73E0));
  modelDraw(0x40000000, 0x80001);
  njPopMatrixEx();
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, lit(0x8C0A73EC), lit(0x8C0A73E8));
  modelDraw(0x40000000, 0x80002);
  njPopMatrixEx();
}

uint32_t ch3Bg01Create() {
  CARRIED_ENTRY("ch3Bg01Create", at::kCh3Bg01Create);
  return carried::result(testing, taskCreate(at::kCh3Bg01Update, at::kCh3Bg01Draw, 0, 0));
}

void ch3Bg01Update(uint32_t task) {
  CARRIED_ENTRY("ch3Bg01Update", at::kCh3Bg01Update, task);
  if (lit(0x8C0A7340) <= scroll_position())
    taskEnd(task);
}

// The offsets add up under a single push: six models, the two kinds in turn, each one step further
// along z. The pop discards the last step.
void ch3Bg01Draw(uint32_t task) {
  CARRIED_ENTRY("ch3Bg01Draw", at::kCh3Bg01Draw, task);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, lit(0x8C0A730C), lit(0x8C0A7308));
  for (int i = 0; i < 3; ++i) {
    modelDraw(0x40000000, 0x90000);
    njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0A7318));
    modelDraw(0x40000000, 0x90001);
    njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0A7318));
  }
  njPopMatrixEx();
}

} // namespace game
