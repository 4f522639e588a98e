// Chapter 3's block rows: five scenery blocks that follow a row task along
// the scroll and slide or swing sideways; a block the mid-boss touches bursts.
#include <bit>

#include "game/bullets/effects.h"
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

inline uint32_t row_of(int r) { return static_cast<uint32_t>(r); }
inline int32_t phase_of(uint32_t r) { return static_cast<int32_t>(guest::read32(r + kRowPhase)); }
inline void set_phase(uint32_t r, int32_t p) { guest::write32(r + kRowPhase, static_cast<uint32_t>(p)); }

// A movement starts: phase 0 (or the given start), from the row's x to the
// target, at the given phase step.
void start_move(uint32_t r, int32_t phase, uint32_t target, uint32_t step) {
  // The target and step arguments are field offsets within the row, not values. The starting x is
  // the row's current x, so a move chained after another begins where the last one left the row.
  set_phase(r, phase);
  guest::write32(r + kRowFromX, guest::read32(r + kRowPosition));
  guest::write32(r + kRowToX, guest::read32(r + target));
  // The step is stored as a float but added as an integer, so its fraction is dropped here: 256.9
  // becomes 256, and anything below 1 becomes 0, which would leave the phase standing still.
  guest::write32(r + kRowPhaseStep, static_cast<uint32_t>(cpu::ftrc(f32(r + step))));
}

inline bool triggered(uint32_t r) { return f32(r + kRowTrigger) > f32(r + kRowPosition + 4); }

} // namespace

// Copies the parameter block into a new 76-byte row task, then spawns the row's five blocks. The
// caller may reuse the block afterwards, since the row keeps its own copy. Without a free task
// nothing is made.
void ch3BlockRow(gptr<raw_word<unsigned int, float>> block) {
  CARRIED_ENTRY("ch3BlockRow", at::kCh3BlockRow, block);
  const uint32_t b = block.addr;
  const uint32_t r = taskCreate(at::kCh3BlockRowUpdate, 0, 76, 1);
  if (r == 0)
    return;
  guest::write8(r + kRowState, 0);
  // Bytes 68 to 75 are the motion speed and frame, so the model animation stands still until a
  // movement sets a speed.
  for (uint32_t i = 68; i < 76; ++i)
    guest::write8(r + i, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(r + kRowPosition + i, guest::read32(b + i));
  // Eight words go from block offset 24 to row offset 8: trigger, target 1, step 1, target 2, step
  // 2 and three more. Block offset 28 thus lands in target 1.
  for (uint32_t i = 0; i < 32; i += 4)
    guest::write32(r + kRowTrigger + i, guest::read32(b + 24 + i));
  guest::write8(r + kRowLayout, guest::read8(b + 57));
  guest::write8(r + kRowKind, guest::read8(b + 58));
  guest::write8(r + kRowImpact, guest::read8(b + 59));
  guest::write8(r + kRowStartSound, guest::read8(b + 60));
  guest::write8(r + kRowMusic, guest::read8(b + 61));
  const uint8_t layout = guest::read8(r + kRowLayout);
  // Only layouts 0 and 1 have offsets; any other takes layout 1's.
  if (layout > 1) {
    static bool said_rowlayout = false;
    core::sayOnce(said_rowlayout, "a chapter 3 block row of an unknown layout; it takes the second layout");
  }
  float offset = lit(layout == 0 ? 0x8C0A62AC : 0x8C0A62B4);
  const float step = lit(layout == 0 ? 0x8C0A62B0 : 0x8C0A62B8);
  // The blocks read the row's position as they are created, so this loop must come after the
  // copying above.
  for (int i = 0; i < 5; ++i) {
    ch3RowBlock(offset, static_cast<int>(r));
    offset += step;
  }
}

// Makes two rows that stop at the record's centre minus and plus the offset. One parameter block
// on the guest stack serves both; between the calls only the fields that differ are rewritten.
void ch3BlockRowPair(float offset, int record, char start_mode, unsigned char start_sound, unsigned char music_volume) {
  CARRIED_ENTRY("ch3BlockRowPair", at::kCh3BlockRowPair, offset, record, start_mode, start_sound, music_volume);
  const uint32_t rec = static_cast<uint32_t>(record);
  carried::StackFrame frame(336);
  const uint32_t b = frame.top() - 80;
  const float centre = f32(rec + 4), speed = f32(rec + 8);
  const bool mode0 = start_mode == 0;
  // In mode 0 both rows start at the record's centre and part from there; in other modes each
  // starts from its own fixed x.
  guest::write32(b + 0, mode0 ? guest::read32(rec + 4) : word(0x8C0A640C));
  guest::write32(b + 4, word(0x8C0A63F8));
  guest::write32(b + 8, 0);
  guest::write32(b + 24, word(mode0 ? 0x8C0A6400 : 0x8C0A63F8));
  set_f32(b + 28, centre - offset);
  // Outside mode 0 the phase step is a constant divided by the record's speed, so doubling that
  // speed halves the step.
  set_f32(b + 32, mode0 ? lit(0x8C0A6404) : lit(0x8C0A63FC) / speed);
  set_f32(b + 36, centre);
  set_f32(b + 40, lit(0x8C0A63FC) / (speed * lit(0x8C0A6408)));
  guest::write32(b + 44, 0);
  guest::write32(b + 48, 0);
  guest::write32(b + 52, 0);
  guest::write8(b + 57, 0);
  guest::write8(b + 58, 1);
  // Tests the exponent bits, so zero of either sign and denormals count as no gap: 0.0 gives 1,
  // while 1.0 (0x3F800000) gives 0. Only rows that close on each other completely get the impact
  // sound.
  guest::write8(b + 59, (std::bit_cast<uint32_t>(offset) & 0x7F800000u) == 0 ? 1 : 0);
  guest::write8(b + 60, start_sound);
  guest::write8(b + 61, music_volume);
  ch3BlockRow(gptr<RawWord>(b));
  guest::write32(b + 0, mode0 ? guest::read32(rec + 4) : word(0x8C0A6414));
  set_f32(b + 28, centre + offset);
  guest::write8(b + 57, 1);
  // The second row shares the first one's trigger and step, so its sound and music bytes are
  // cleared to keep each cue from playing twice.
  guest::write8(b + 59, 0);
  guest::write8(b + 60, 0);
  guest::write8(b + 61, 0);
  ch3BlockRow(gptr<RawWord>(b));
}

// Moves the row sideways by its kind, then down the scroll. Kinds other than 1 to 3 only scroll.
// Ending the row also ends its blocks, which check for it in their own update.
void ch3BlockRowUpdate(gptr<void> row) {
  CARRIED_ENTRY("ch3BlockRowUpdate", at::kCh3BlockRowUpdate, row);
  const uint32_t r = row.addr;
  if (f32(r + kRowPosition + 4) < lit(0x8C0A6164)) {
    taskEnd(r);
    return;
  }
  switch (guest::read8(r + kRowKind)) {
  case 3:
    ch3BlockRowSwing(static_cast<int>(r));
    break;
  case 2:
    ch3BlockRowSlideTwice(static_cast<int>(r));
    break;
  case 1:
    ch3BlockRowSlide(static_cast<int>(r));
    break;
  default:
    break;
  }
  add_f32(r + kRowPosition + 4, scroll_step());
  // The frame lives in the row and each block's draw reads it from there, so all five blocks show
  // the same pose.
  modelMotionStep(f32(r + kRowMotionSpeed), 1, 0x90009, 0, gptr<float>(r + kRowMotionFrame));
}

// One slide that starts fast and eases to a stop. State 0 waits for the trigger, 1 moves, and 2
// winds the model motion down.
void ch3BlockRowSlide(int row) {
  CARRIED_ENTRY("ch3BlockRowSlide", at::kCh3BlockRowSlide, row);
  const uint32_t r = row_of(row);
  switch (guest::read8(r + kRowState)) {
  case 0:
    if (triggered(r)) {
      if (guest::read8(r + kRowStartSound) != 0)
        soundPlay(0, 256);
      set_f32(r + kRowMotionSpeed, lit(0x8C0A5F14));
      start_move(r, 0, kRowTarget1, kRowStep1);
      guest::write8(r + kRowState, 1);
    }
    break;
  case 1: {
    // This slide covers a quarter turn where the double slide covers a half, so halving the step
    // gives equal times: a step of 256 takes 0x4000 / 128 = 128 updates here and 0x8000 / 256 =
    // 128 there.
    const int32_t phase = phase_of(r) + (static_cast<int32_t>(guest::read32(r + kRowPhaseStep)) >> 1);
    set_phase(r, phase);
    // Halfway through the phase. Clearing the byte makes the volume change happen once, as the
    // test stays true for the rest of the slide.
    if (guest::read8(r + kRowMusic) != 0 && phase > 0x1FFF) {
      sequenceSetVolume(4, -127, 4096);
      guest::write8(r + kRowMusic, 0);
    }
    // Fires at 15/16 of the phase, just before the row stops, and clears its byte so that it
    // sounds once.
    if (guest::read8(r + kRowImpact) != 0 && phase > 0x3BFF) {
      soundEffect(r + kRowPosition, 257);
      guest::write8(r + kRowImpact, 0);
    }
    if (phase < 0x4000) {
      const float s = njSin(phase);
      // At phase 0x2000 the sine is about 0.707, so the row has already covered 71% of the way at
      // half time.
      set_f32(r + kRowPosition, (1.0f - s) * f32(r + kRowFromX) + (1.0f - (1.0f - s)) * f32(r + kRowToX));
    } else {
      guest::write32(r + kRowPosition, guest::read32(r + kRowToX));
      guest::write8(r + kRowState, 2);
    }
    break;
  }
  case 2:
    if (f32(r + kRowMotionSpeed) > 0.0f)
      set_f32(r + kRowMotionSpeed, f32(r + kRowMotionSpeed) - lit(0x8C0A5F24));
    break;
  default:
    break;
  }
}

// Two slides in a row, to target 1 in state 1 and target 2 in state 2, each easing in and out over
// half a turn. State 3 is rest.
void ch3BlockRowSlideTwice(int row) {
  CARRIED_ENTRY("ch3BlockRowSlideTwice", at::kCh3BlockRowSlideTwice, row);
  const uint32_t r = row_of(row);
  const uint8_t state = guest::read8(r + kRowState);
  switch (state) {
  case 0:
    if (triggered(r)) {
      start_move(r, 0, kRowTarget1, kRowStep1);
      guest::write8(r + kRowState, 1);
    }
    break;
  case 1:
  case 2: {
    const int32_t phase = phase_of(r) + static_cast<int32_t>(guest::read32(r + kRowPhaseStep));
    set_phase(r, phase);
    if (phase < 0x8000) {
      const float l = lit(0x8C0A6050);
      // The weight of the starting x falls from 2l at phase 0 through l at 0x4000 to 0 at 0x8000.
      const float k = l + njCos(phase) * l;
      set_f32(r + kRowPosition, k * f32(r + kRowFromX) + (1.0f - k) * f32(r + kRowToX));
    } else {
      // The exact target must be written before start_move, which takes the row's x as the start
      // of the second slide.
      guest::write32(r + kRowPosition, guest::read32(r + kRowToX));
      if (state == 1) {
        start_move(r, 0, kRowTarget2, kRowStep2);
        guest::write8(r + kRowState, 2);
      } else {
        guest::write8(r + kRowState, 3);
      }
    }
    break;
  }
  default:
    break;
  }
}

// Swings without end between the two x values. It waits for no trigger: the trigger field holds
// the starting phase, which lets rows swing out of step.
void ch3BlockRowSwing(int row) {
  CARRIED_ENTRY("ch3BlockRowSwing", at::kCh3BlockRowSwing, row);
  const uint32_t r = row_of(row);
  uint8_t state = guest::read8(r + kRowState);
  if (state == 0) {
    start_move(r, cpu::ftrc(f32(r + kRowTrigger)), kRowTarget1, kRowStep1);
    guest::write8(r + kRowState, 1);
    state = 1;
  }
  if (state == 1) {
    int32_t phase = phase_of(r) + static_cast<int32_t>(guest::read32(r + kRowPhaseStep));
    // The sine repeats its positive half after 0x8000, so wrapping there keeps the weight between
    // 0 and 1: 0x7F00 + 0x200 = 0x8100 becomes 0x100. The row is at the target at phase 0 and back
    // at its starting x at 0x4000.
    if (phase > 0x8000)
      phase -= 0x8000;
    set_phase(r, phase);
    const float s = njSin(phase);
    set_f32(r + kRowPosition, s * f32(r + kRowFromX) + (1.0f - s) * f32(r + kRowToX));
  }
}

void ch3RowBlock(float offset, int row) {
  CARRIED_ENTRY("ch3RowBlock", at::kCh3RowBlock, offset, row);
  const uint32_t r = row_of(row);
  const uint32_t b = taskCreate(at::kCh3RowBlockUpdate, at::kCh3RowBlockDraw, 48, 1);
  if (b == 0)
    return;
  polygon_init(b + kBlockPolygon, 0x8C0E2028, 4);
  core::taskHold(b + kBlockRow, r);
  set_f32(b + kBlockOffset, offset);
  set_f32(b + kBlockPosition, f32(r + kRowPosition) + offset);
  guest::write32(b + kBlockPosition + 4, guest::read32(r + kRowPosition + 4));
  guest::write32(b + kBlockPosition + 8, guest::read32(r + kRowPosition + 8));
  // Starts as clipped, so the block is not added as scenery until a draw has stored a clip result
  // of 0.
  guest::write8(b + kBlockClip, 1);
}

void ch3RowBlockUpdate(gptr<int> block) {
  CARRIED_ENTRY("ch3RowBlockUpdate", at::kCh3RowBlockUpdate, block);
  const uint32_t b = block.addr;
  // Must come before any read of the row, whose record is gone once its task ends.
  if (core::taskHeld(b + kBlockRow) == 0) {
    taskEnd(b);
    return;
  }
  const uint32_t r = guest::read32(b + kBlockRow);
  const float x = f32(r + kRowPosition) + f32(b + kBlockOffset), y = f32(r + kRowPosition + 4);
  set_f32(b + kBlockPosition, x);
  set_f32(b + kBlockPosition + 4, y);
  guest::write32(b + kBlockPosition + 8, guest::read32(r + kRowPosition + 8));
  const uint32_t boss = guest::read32(kCh3MidBossPointer);
  if (boss != 0) {
    const float dx = x - f32(boss + 64), dy = y - f32(boss + 68);
    // Compares squared distance in x and y only; depth plays no part.
    if (dx * dx + dy * dy < lit(0x8C0A5D50)) {
      carried::StackFrame frame(280);
      const uint32_t zero = frame.top() - 24;
      guest::write32(frame.top() - 24, 0);
      guest::write32(frame.top() - 20, 0);
      guest::write32(frame.top() - 16, 0);
      const uint32_t spin_a = randomNext();
      // Gives -256 to 255. Two separate statements fix the order of the random draws, which C++
      // would not do for function arguments.
      const int32_t spin_b = static_cast<int32_t>(randomNext() & 0x1FF) - 256;
      effectExplosion(0xC2, gptr<int32_t>(b + kBlockPosition), gptr<int32_t>(zero), static_cast<int32_t>(spin_a),
                      spin_b, 0.0f, lit(0x8C0A5D5C), lit(0x8C0A5D58));
      soundEffect(b + kBlockPosition, 260);
      // Adds one to a byte in the mid-boss's data for each block burst. The block ends right
      // after, so it cannot count twice.
      guest::write8(boss + 12, static_cast<uint8_t>(guest::read8(boss + 12) + 1));
      taskEnd(b);
      return;
    }
  }
  if (guest::read8(b + kBlockClip) == 0)
    scenery_add(b + kBlockPosition, b + kBlockPolygon);
}

void ch3RowBlockDraw(int block, raw_word<unsigned int, float> w1, raw_word<unsigned int, float> w2,
                     raw_word<unsigned int, float> w3, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch3RowBlockDraw", at::kCh3RowBlockDraw, block, w1, w2, w3, f1, f2, f3, f4);
  const uint32_t b = static_cast<uint32_t>(block);
  const uint32_t r = guest::read32(b + kBlockRow);
  njPushMatrixEx();
  const float y = f32(b + kBlockPosition + 4), z = f32(b + kBlockPosition + 8) - player::planeDepth();
  njTranslate(gptr<float>(0), f32(b + kBlockPosition), y, z);
  njRotateX(gptr<float>(0), 0x4000);
  // The draw's clip result is kept for the next update, which adds the block as scenery only when
  // it is 0.
  const uint32_t clip = modelDrawMotion(0x8000000, 0x90009, 0, w3.bits, f32(r + kRowMotionFrame), y, z, f4);
  guest::write8(b + kBlockClip, static_cast<uint8_t>(clip));
  njPopMatrixEx();
}

} // namespace game
