// Chapter 3's laser frames: a frame model that glides along a short path with
// four emitters a quarter turn apart, its outline a wall for shots, its
// emitters each keeping one enemy laser alive while they are switched on and
// clear of the scenery; and the four behaviours that switch them.
#include <cmath>

#include "game/bullets/bullets.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// A path point of 16 bytes: accumulated length, segment length, x and y.
constexpr uint32_t kPointSize = 16, kPointAcc = 0, kPointSeg = 4, kPointX = 8, kPointY = 12;
// The watch task's 4 bytes and the sound task's 8.
constexpr uint32_t kWatchFrame = 0, kSoundFrame = 0, kSoundCountdown = 4;

// What sets one kind of frame apart: the behaviour run on each update, the address of its path and
// the number of points in it.
struct Kind {
  uint32_t behaviour, path;
  uint8_t points;
};
// Indexed by the kind byte of the block. The paths lie end to end, 16 bytes a point: 2 points from
// 0x8C0E1DF4 end at 0x8C0E1E14, where the next begins, and the last ends where the outline starts.
// A longer path therefore needs a new place.
constexpr Kind kKinds[4] = {
    {at::kCh3LaserFrameKind0, 0x8C0E1DF4, 2},
    {at::kCh3LaserFrameKind1, 0x8C0E1E14, 6},
    {at::kCh3LaserFrameKind2, 0x8C0E1E74, 7},
    {at::kCh3LaserFrameKind3, 0x8C0E1EE4, 12},
};

inline float acc(uint32_t table, uint32_t i) { return f32(table + kPointSize * i + kPointAcc); }
inline float seg(uint32_t table, uint32_t i) { return f32(table + kPointSize * i + kPointSeg); }
inline float px(uint32_t table, uint32_t i) { return f32(table + kPointSize * i + kPointX); }
inline float py(uint32_t table, uint32_t i) { return f32(table + kPointSize * i + kPointY); }

// The first point from 1 whose accumulated length is past d, else count.
uint32_t point_past(uint32_t table, uint32_t count, float d) {
  // Starts at 1 so that the result has a point before it: i means the segment from i - 1 to i. A
  // distance equal to a point's length counts as being in the next segment.
  for (uint32_t i = 1; i < count; ++i)
    if (acc(table, i) > d)
      return i;
  return count;
}

void set_enables(uint32_t frame, uint8_t v) {
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(frame + kFrameEnable + k, v);
}

// Setting both values gives full speed at once. ch3LaserFrameFollow later clears only the speed at
// a corner, and the top speed kept here is what the update builds back up to.
void set_speed(uint32_t frame, uint32_t literal) {
  const float s = lit(literal);
  set_f32(frame + kFrameSpeed, s);
  set_f32(frame + kFrameTopSpeed, s);
}

inline float distance(uint32_t frame) { return f32(frame + kFrameDistance); }
inline uint8_t step_of(uint32_t frame) { return guest::read8(frame + kFrameStep); }
inline void next_step(uint32_t frame) { guest::write8(frame + kFrameStep, static_cast<uint8_t>(step_of(frame) + 1)); }
inline uint32_t culled(uint32_t frame) { return guest::read8(frame + kFrameCulled) != 0 ? 1 : 0; }

// Kinds 0 and 1: full speed at once, all emitters on past mark A, off past B.
uint32_t two_marks(uint32_t frame, uint32_t speed, uint32_t mark_a, uint32_t mark_b) {
  // The distance read here is the one left by the previous update, since the behaviour runs before
  // ch3LaserFrameFollow. The culled flag counts only in step 3, so a frame out of view earlier is
  // not ended.
  switch (step_of(frame)) {
  case 0:
    set_speed(frame, speed);
    next_step(frame);
    break;
  case 1:
    if (distance(frame) > lit(mark_a)) {
      set_enables(frame, 1);
      next_step(frame);
    }
    break;
  case 2:
    if (distance(frame) > lit(mark_b)) {
      set_enables(frame, 0);
      next_step(frame);
    }
    break;
  case 3:
    return culled(frame);
  default:
    break;
  }
  return 0;
}

} // namespace

// Builds the frame, its path lengths and first emitter points, then starts the watch task. The
// emitter points come before the watch so that its probes hold real positions even if it runs
// before the frame's first update.
void ch3LaserFrame(uint32_t block) {
  CARRIED_ENTRY("ch3LaserFrame", at::kCh3LaserFrame, block);
  const uint8_t kind = guest::read8(block + 56);
  // A kind past the table has no behaviour to call: no frame is made.
  if (kind > 3) {
    static bool said_framekind = false;
    core::sayOnce(said_framekind, "a chapter 3 laser frame of an unknown kind; none is made");
    return;
  }
  const uint32_t f = taskCreate(at::kCh3LaserFrameUpdate, at::kCh3LaserFrameDraw, kFrameSize, 1);
  if (f == 0)
    return;
  guest::write8(f + kFrameStep, 0);
  guest::write8(f + kFrameCulled, 0);
  for (uint32_t i = 0; i < 12; i += 4) {
    // The base is the origin of the path and scrolls with the scenery; the position is worked out
    // again on each update as base plus path offset.
    guest::write32(f + kFrameBase + i, guest::read32(block + i));
    guest::write32(f + kFramePosition + i, guest::read32(block + i));
    guest::write32(f + kFrameAngleWords + i, guest::read32(block + 12 + i));
  }
  guest::write16(f + kFrameCounter, 0);
  // 255 stands for no sound throughout this record.
  guest::write8(f + kFrameSound, 255);
  set_f32(f + kFrameDistance, 0.0f);
  set_f32(f + kFrameSpeed, 0.0f);
  set_f32(f + kFrameTopSpeed, 0.0f);
  guest::write8(f + kFramePause, 0);
  polygon_init(f + kFrameOutline, 0x8C0E1FA4, 8);
  guest::write32(f + kFrameBehaviour, kKinds[kind].behaviour);
  ch3LaserFramePath(f, kKinds[kind].path, kKinds[kind].points);
  ch3LaserFrameEmitters(f);
  ch3LaserFrameWatch(f);
  for (uint32_t k = 0; k < 4; ++k) {
    guest::write8(f + kFrameEnable + k, 0);
    guest::write8(f + kFrameClear + k, 0);
    // Nonzero means no laser is running, so the emitter may make one as soon as it is enabled and
    // clear.
    guest::write8(f + kFrameLaser + k, 1);
  }
}

// Writes the lengths into the path table itself, which frames of one kind share; a second frame
// just writes the same values again. Length is |dx| + |dy|: points (0,0), (3,0), (3,4) give
// segments 3 and 4 and totals 3 and 7. The total of point 0 is not written, yet
// ch3LaserFrameFollow reads it as the start of the first segment.
void ch3LaserFramePath(uint32_t frame, uint32_t table, uint8_t count) {
  CARRIED_ENTRY("ch3LaserFramePath", at::kCh3LaserFramePath, frame, table, count);
  guest::write32(frame + kFramePath, table);
  guest::write8(frame + kFramePoints, count);
  float sum = 0.0f;
  for (uint32_t i = 1; i < count; ++i) {
    const float dx = std::fabs(px(table, i) - px(table, i - 1));
    const float dy = std::fabs(py(table, i) - py(table, i - 1));
    set_f32(table + kPointSize * (i - 1) + kPointSeg, dx + dy);
    sum += dx;
    sum += dy;
    set_f32(table + kPointSize * i + kPointAcc, sum);
  }
}

// Turns one origin and one probe point through four quarter turns about the frame's position. Runs
// after ch3LaserFrameFollow on each update so that the points match the new position.
void ch3LaserFrameEmitters(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameEmitters", at::kCh3LaserFrameEmitters, frame);
  carried::StackFrame stack(32);
  const uint32_t origin = stack.top() - 24, probe = stack.top() - 12;
  njPushMatrixEx();
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(origin + i, word(0x8C0E1DDC + i));
    guest::write32(probe + i, word(0x8C0E1DE8 + i));
  }
  njTranslateEx(gptr<float>(frame + kFramePosition));
  const uint32_t angle = guest::read32(frame + kFrameAngleWords + 4);
  njRotateZ(gptr<float>(0), static_cast<int32_t>(angle));
  // The angle starts half a turn from the frame's own and grows by a quarter with each emitter, in
  // step with the njRotateZ below. The two must change together, or a laser would point away from
  // its emitter's place.
  uint32_t running = angle + 0x8000;
  for (uint32_t k = 0; k < 4; ++k) {
    njCalcPointEx(gptr<float>(origin), gptr<float>(frame + kFrameOrigins + 12 * k));
    njCalcPointEx(gptr<float>(probe), gptr<float>(frame + kFrameProbes + 12 * k));
    guest::write32(frame + kFrameAngles + 4 * k, running);
    njRotateZ(gptr<float>(0), 0x4000);
    running += 0x4000;
  }
  njPopMatrixEx();
}

// The watch holds the frame through taskHold, which lets it notice that the frame has gone and end
// itself. Without a watch the clear flags stay 0 and no emitter fires.
void ch3LaserFrameWatch(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameWatch", at::kCh3LaserFrameWatch, frame);
  const uint32_t w = taskCreate(at::kCh3LaserFrameWatchUpdate, 0, 4, 3);
  if (w == 0)
    return;
  core::taskHold(w + kWatchFrame, frame);
}

void ch3LaserFrameWatchUpdate(uint32_t watch) {
  CARRIED_ENTRY("ch3LaserFrameWatchUpdate", at::kCh3LaserFrameWatchUpdate, watch);
  // The hold is tested before the frame's address is read, since the frame may have ended since
  // the last update.
  if (core::taskHeld(watch + kWatchFrame) == 0) {
    taskEnd(watch);
    return;
  }
  const uint32_t frame = guest::read32(watch + kWatchFrame);
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(frame + kFrameClear + k, scenery_hit(frame + kFrameProbes + 12 * k) ? 0 : 1);
}

// Runs the behaviour first, then scrolls, moves, places the emitters and works the lasers, and
// finally adds the outline to the scenery. A nonzero answer from the behaviour fades the sound and
// ends the frame.
void ch3LaserFrameUpdate(uint32_t frame, uint32_t w1, uint32_t w2, uint32_t w3, float f1, float f2, float f3,
                         float f4) {
  CARRIED_ENTRY("ch3LaserFrameUpdate", at::kCh3LaserFrameUpdate, frame, w1, w2, w3, f1, f2, f3, f4);
  const uint32_t sound = frame + kFrameSound;
  if (carried::call8(guest::read32(frame + kFrameBehaviour), frame, w1, w2, w3, f1, f2, f3, f4) != 0) {
    if (guest::read8(sound) != 255) {
      effectFadeOut(guest::read8(sound), 120);
      guest::write8(sound, 255);
    }
    taskEnd(frame);
    return;
  }
  add_f32(frame + kFrameBase + 4, scroll_step());
  // The speed starts to build only once the pause is used up. A pause of 15 takes 15 updates to
  // reach 0, and the sixteenth adds the first step, capped at the top speed.
  const uint8_t pause = guest::read8(frame + kFramePause);
  if (pause != 0) {
    guest::write8(frame + kFramePause, static_cast<uint8_t>(pause - 1));
  } else if (f32(frame + kFrameSpeed) < f32(frame + kFrameTopSpeed)) {
    const float s = f32(frame + kFrameSpeed) + lit(0x8C0A4E08);
    set_f32(frame + kFrameSpeed, s > f32(frame + kFrameTopSpeed) ? f32(frame + kFrameTopSpeed) : s);
  }
  ch3LaserFrameFollow(frame);
  ch3LaserFrameEmitters(frame);
  bool on = false;
  for (uint32_t k = 0; k < 4; ++k) {
    // A bitwise AND of two flags, so both must be stored as 0 or 1; an enable of 2 with a clear of
    // 1 would count as off.
    const bool active = (guest::read8(frame + kFrameEnable + k) & guest::read8(frame + kFrameClear + k)) != 0;
    const uint32_t state = frame + kFrameLaser + k;
    if (guest::read8(state) != 0 && active) {
      guest::write8(state, 0);
      // The laser is given addresses in the frame for its origin, angle and state, and the first
      // two are refreshed on each update. Opposite emitters share a value: 17 for 0 and 2, 34 for
      // 1 and 3.
      enemyLaserCreate(lit(0x8C0A4E14), 0, (k & 1) == 0 ? 17 : 34, RawWord(frame),
                       RawWord(frame + kFrameOrigins + 12 * k), RawWord(frame + kFrameAngles + 4 * k), RawWord(state),
                       60);
      ch3LaserFrameSound(frame, 5);
    }
    // Sees the 0 written just above, so a new laser already counts as on and the sound is not
    // faded in this update. An emitter that is no longer active gets 128, and being nonzero that
    // also lets it fire again later.
    if (guest::read8(state) == 0) {
      if (active)
        on = true;
      else
        guest::write8(state, 128);
    }
  }
  if (!on && guest::read8(sound) != 255) {
    effectFadeOut(guest::read8(sound), 120);
    guest::write8(sound, 255);
  }
  if (guest::read8(sound) != 255)
    effectSetPosition(guest::read8(sound), frame + kFramePosition);
  const float y = f32(frame + kFramePosition + 4);
  // The outline joins the scenery only while y is between the two limits.
  if (y < lit(0x8C0A4E24) && y > lit(0x8C0A4E28))
    scenery_add(frame + kFramePosition, frame + kFrameOutline);
}

// Advances the distance by the speed and turns it into a position. Past the last point the
// distance goes on growing while the path offset stays put, so a behaviour's mark may lie beyond
// the end of the path.
void ch3LaserFrameFollow(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameFollow", at::kCh3LaserFrameFollow, frame);
  const uint32_t table = guest::read32(frame + kFramePath);
  const uint32_t n = guest::read8(frame + kFramePoints);
  const uint32_t j = point_past(table, n, distance(frame));
  const float r = distance(frame) + f32(frame + kFrameSpeed);
  set_f32(frame + kFrameDistance, r);
  const uint32_t i = point_past(table, n, r);
  // A new segment means a corner was passed. With totals 0, 10 and 20, distance 9 and speed 2, r
  // is 11 and the segment goes from 1 to 2, so the distance is set back to 10, the speed to 0 and
  // the pause to 15.
  if (i != j) {
    set_f32(frame + kFrameDistance, acc(table, i - 1));
    set_f32(frame + kFrameSpeed, 0.0f);
    guest::write8(frame + kFramePause, 15);
  }
  float ox, oy;
  // Handled apart because there is no point n to blend towards and ch3LaserFramePath writes no
  // segment length for the last point.
  if (i == n) {
    ox = px(table, n - 1);
    oy = py(table, n - 1);
  } else {
    // The share of the segment covered: r of 15 between totals 10 and 20 gives 0.5, halfway
    // between the two points.
    const float p = (r - acc(table, i - 1)) / seg(table, i - 1);
    ox = px(table, i) * p + (1.0f - p) * px(table, i - 1);
    oy = py(table, i) * p + (1.0f - p) * py(table, i - 1);
  }
  set_f32(frame + kFramePosition, ox + f32(frame + kFrameBase));
  set_f32(frame + kFramePosition + 4, oy + f32(frame + kFrameBase + 4));
}

// Delays the sound through a task of its own, which holds the frame and does nothing more than end
// once the frame is gone. The delay must be at least 1, since the countdown subtracts before it
// tests and 0 would wrap to 65535.
void ch3LaserFrameSound(uint32_t frame, uint16_t delay) {
  CARRIED_ENTRY("ch3LaserFrameSound", at::kCh3LaserFrameSound, frame, delay);
  const uint32_t s = taskCreate(at::kCh3LaserFrameSoundUpdate, 0, 8, 3);
  if (s == 0)
    return;
  core::taskHold(s + kSoundFrame, frame);
  guest::write16(s + kSoundCountdown, delay);
}

void ch3LaserFrameSoundUpdate(uint32_t s) {
  CARRIED_ENTRY("ch3LaserFrameSoundUpdate", at::kCh3LaserFrameSoundUpdate, s);
  if (core::taskHeld(s + kSoundFrame) == 0) {
    taskEnd(s);
    return;
  }
  const uint32_t frame = guest::read32(s + kSoundFrame);
  const uint16_t c = static_cast<uint16_t>(guest::read16(s + kSoundCountdown) - 1);
  guest::write16(s + kSoundCountdown, c);
  if (c != 0)
    return;
  const uint32_t sound = frame + kFrameSound;
  // Several emitters may light at once, each with its own sound task. Stopping the sound already
  // stored leaves one per frame, the one the update moves and fades.
  if (guest::read8(sound) != 255) {
    effectStop(guest::read8(sound));
    guest::write8(sound, 255);
  }
  guest::write8(sound, static_cast<uint8_t>(soundEffect(frame + kFramePosition, 256)));
}

void ch3LaserFrameDraw(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameDraw", at::kCh3LaserFrameDraw, frame);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(frame + kFramePosition), f32(frame + kFramePosition + 4),
              f32(frame + kFramePosition + 8) - player::planeDepth());
  njRotateX(gptr<float>(0), 0x4000);
  // Kept for the behaviours, whose last step ends the frame once the model is reported as culled.
  guest::write8(frame + kFrameCulled, static_cast<uint8_t>(modelDraw(0x08000000, 0x00080003)));
  njPopMatrixEx();
}

// The three numbers are addresses of literals for the speed and the two marks, which two_marks
// reads through lit.
uint32_t ch3LaserFrameKind0(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameKind0", at::kCh3LaserFrameKind0, frame);
  return carried::result(testing, two_marks(frame, 0x8C0A4ED8, 0x8C0A4EDC, 0x8C0A4EE0));
}

uint32_t ch3LaserFrameKind1(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameKind1", at::kCh3LaserFrameKind1, frame);
  return carried::result(testing, two_marks(frame, 0x8C0A4F8C, 0x8C0A4F90, 0x8C0A4F94));
}

// Waits, sets off, switches all emitters on, then turns emitter 2 off, on and off again at three
// marks. The other three stay enabled until the frame is culled and ends.
uint32_t ch3LaserFrameKind2(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameKind2", at::kCh3LaserFrameKind2, frame);
  const uint32_t enable2 = frame + kFrameEnable + 2;
  switch (step_of(frame)) {
  case 0:
    guest::write8(frame + kFrameCounter, 0);
    guest::write8(frame + kFrameCounter + 1, 0);
    next_step(frame);
    break;
  case 1: {
    const uint16_t c = guest::read16(frame + kFrameCounter);
    guest::write16(frame + kFrameCounter, static_cast<uint16_t>(c + 1));
    // Tests the count from before the increment, so the speed is set on the 252nd call of this
    // step, when c is 251.
    if (c >= 251) {
      set_speed(frame, 0x8C0A50BC);
      next_step(frame);
    }
    break;
  }
  case 2:
    if (distance(frame) > lit(0x8C0A50C0)) {
      set_enables(frame, 1);
      next_step(frame);
    }
    break;
  case 3:
    if (distance(frame) > lit(0x8C0A50C4)) {
      guest::write8(enable2, 0);
      next_step(frame);
    }
    break;
  case 4:
    if (distance(frame) > lit(0x8C0A50C8)) {
      guest::write8(enable2, 1);
      next_step(frame);
    }
    break;
  case 5:
    if (distance(frame) > lit(0x8C0A50CC)) {
      guest::write8(enable2, 0);
      next_step(frame);
    }
    break;
  case 6:
    return carried::result(testing, culled(frame));
  default:
    break;
  }
  return carried::result(testing, 0u);
}

// Waits briefly, sets off, then switches all emitters on, emitter 2 off, and the rest off at three
// marks, and ends when culled.
uint32_t ch3LaserFrameKind3(uint32_t frame) {
  CARRIED_ENTRY("ch3LaserFrameKind3", at::kCh3LaserFrameKind3, frame);
  switch (step_of(frame)) {
  case 0: {
    const uint16_t c = static_cast<uint16_t>(guest::read16(frame + kFrameCounter) + 1);
    guest::write16(frame + kFrameCounter, c);
    // Tests the count after the increment, so the frame sets off on the 15th call; the counter
    // starts from the 0 written by ch3LaserFrame.
    if (c == 15) {
      set_speed(frame, 0x8C0A51BC);
      guest::write8(frame + kFrameCounter, 0);
      guest::write8(frame + kFrameCounter + 1, 0);
      next_step(frame);
    }
    break;
  }
  case 1:
    if (distance(frame) > lit(0x8C0A51C0)) {
      set_enables(frame, 1);
      next_step(frame);
    }
    break;
  case 2:
    if (distance(frame) > lit(0x8C0A51C4)) {
      guest::write8(frame + kFrameEnable + 2, 0);
      next_step(frame);
    }
    break;
  case 3:
    // At a corner the distance is set to exactly that point's total, so "at or past" lets a mark
    // equal to it act during the pause, where a plain "past" would wait until the frame moved on.
    if (distance(frame) >= lit(0x8C0A51C8)) {
      set_enables(frame, 0);
      next_step(frame);
    }
    break;
  case 4:
    return carried::result(testing, culled(frame));
  default:
    break;
  }
  return carried::result(testing, 0u);
}

} // namespace game
