// The boss's state and time bonus, and the boss timer: it slides in, waits for
// the boss's start flag, counts the seconds down and pays what is left when
// the boss is destroyed in time.
#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

// Runs the boss countdown as a task whose work holds the mode, seconds, frames and text. Creation
// fills the work; the update slides the number in and moves the mode from 0, waiting for the start
// flag, through 1, counting, to 2, finished; the draw shows the text at the place the update left.
// The stop flag works both ways: raised from outside it ends the count and pays the bonus, and the
// timer raises it itself when time runs out.
inline constexpr uint32_t kTimerUpdate = 0x8C07B380, kTimerDraw = 0x8C07B26C;

// Both halves hold the same count: 99 seconds give 0x00630063.
void publish(uint32_t t) {
  const uint32_t s = guest::read16(t + kTimerSeconds);
  guest::write32(kBossTimerValue, s << 16 | s);
}

void write_text(uint32_t t, uint32_t format) {
  const uint32_t words[1] = {guest::read16(t + kTimerSeconds)};
  format_words(gptr<char>(t + kTimerText), format, words, 1);
}

} // namespace

void bossStateSet(char value) {
  CARRIED_ENTRY("bossStateSet", 0x8C07A718, value);
  guest::write8(kBossState, static_cast<uint8_t>(value));
}

void bossTimeClear() {
  CARRIED_ENTRY("bossTimeClear", 0x8C07A724);
  guest::write16(kBossTime, 0);
}

// The sum wraps at 16 bits, so a negative n takes away: 100 with -1 becomes 99.
void bossTimeAdd(short n) {
  CARRIED_ENTRY("bossTimeAdd", 0x8C07A730, n);
  guest::write16(kBossTime, static_cast<uint16_t>(guest::read16(kBossTime) + static_cast<uint16_t>(n)));
}

void bossTimerCreate(raw_word<unsigned int, float> owner, raw_word<unsigned int, float> start,
                     raw_word<unsigned int, float> stop, unsigned short seconds) {
  CARRIED_ENTRY("bossTimerCreate", 0x8C07B50C, owner, start, stop, seconds);
  const uint32_t t = taskCreate(kTimerUpdate, kTimerDraw, 48, 4);
  if (t == 0)
    return;
  guest::write32(t + kTimerOwner, owner.bits);
  guest::write32(t + kTimerStartFlag, start.bits);
  guest::write32(t + kTimerStopFlag, stop.bits);
  guest::write8(t + kTimerMode, 0);
  guest::write16(t + kTimerSeconds, seconds);
  guest::write16(t + kTimerFrames, 60);
  write_text(t, seconds < 100 ? 0x8C0D15ED : 0x8C0D15DD);
  guest::write32(t + kTimerDepth, guest::read32(0x8C07B5C0));
  guest::write32(t + kTimerSlideAngle, 0);
  guest::write16(t + kTimerFinishTimer, 0);
  publish(t);
}

void bossTimerUpdate(gptr<int> timer, gptr<float> unused) {
  CARRIED_ENTRY("bossTimerUpdate", 0x8C07B380, timer, unused);
  cpu::unknown("bossTimerUpdate", "in_r6");
  cpu::unknown("bossTimerUpdate", "in_r7");
  const uint32_t t = timer.addr;
  const uint32_t owner = guest::read32(t + kTimerOwner);
  // A nonzero countdown in the owner's task header is taken as the owner having ended. Testing it
  // first ends the timer before a bonus can be paid.
  if (guest::read8(owner - core::kTaskHeader + core::kTaskCountdown) != 0) {
    taskEnd(t);
    return;
  }
  int32_t slide = static_cast<int32_t>(guest::read32(t + kTimerSlideAngle));
  if (slide < 0x4000) {
    slide += 0x180;
    // 0x4000 is not a multiple of 0x180, so the 43rd step would reach 16512; the clamp stops it at
    // 16384, a quarter turn, where the cosine is about 0 and the first coordinate rests at B.
    if (slide > 0x4000)
      slide = 0x4000;
    guest::write32(t + kTimerSlideAngle, static_cast<uint32_t>(slide));
    const float c = njCos(slide);
    const bool upright = guest::read8(core::kVerticalScreen) != 0;
    const float B = lit(upright ? 0x8C07B4F8 : 0x8C07B4EC), A = lit(upright ? 0x8C07B4F4 : 0x8C07B4E8);
    screenPlace(0, gptr<float>(t + kTimerScreenPos), c * lit(0x8C07B4E4) + B, A);
  }
  const uint32_t stop = guest::read32(t + kTimerStopFlag);
  switch (guest::read8(t + kTimerMode)) {
  case 0:
    if (guest::read8(guest::read32(t + kTimerStartFlag)) != 0)
      guest::write8(t + kTimerMode, 1);
    break;
  case 1:
    if (guest::read8(stop) == 0) {
      const uint16_t frames = static_cast<uint16_t>(guest::read16(t + kTimerFrames) - 1);
      guest::write16(t + kTimerFrames, frames);
      if (frames == 0) {
        const uint16_t seconds = guest::read16(t + kTimerSeconds);
        // Written before the count drops, so the text shows the second that just ended: it still
        // says 100 when the value becomes 99.
        write_text(t, seconds < 100 ? 0x8C0D15E4 : 0x8C0D15DD);
        // Zero is counted for 60 frames like the other seconds, hence (s + 1) x 60 in all.
        if (seconds != 0) {
          guest::write16(t + kTimerSeconds, static_cast<uint16_t>(seconds - 1));
          guest::write16(t + kTimerFrames, 60);
        } else {
          // Mode 2 is set along with the flag, so the next update does not take the raised flag
          // for a destroyed boss and pay a bonus.
          guest::write8(t + kTimerMode, 2);
          guest::write8(stop, 1);
        }
      }
    } else {
      bossTimeAdd(static_cast<short>(guest::read16(t + kTimerSeconds) + 1));
      guest::write8(t + kTimerMode, 2);
    }
    break;
  case 2: {
    const uint16_t finish = static_cast<uint16_t>(guest::read16(t + kTimerFinishTimer) + 1);
    guest::write16(t + kTimerFinishTimer, finish);
    if (finish == 256) {
      taskEnd(t);
      return;
    }
    break;
  }
  default:
    break;
  }
  publish(t);
}

void bossTimerDraw(int timer) {
  CARRIED_ENTRY("bossTimerDraw", 0x8C07B26C, timer);
  carried::StackFrame frame(280);
  const uint32_t t = static_cast<uint32_t>(timer);
  const uint32_t place = frame.top() - 20;
  // Returns before clipOff, so clipping is not left switched off.
  if ((guest::read8(stage::kNameEntryMask) & 2) != 0 || guest::read8(stage::kScoringOff) != 0)
    return;
  const bool upright = guest::read8(core::kVerticalScreen) != 0;
  if (upright)
    clipOff();
  // Once finished, the number is hidden for counts 24 to 31 of each 32; before that the count is 0
  // and it shows.
  if ((guest::read16(t + kTimerFinishTimer) & 0x18) != 0x18) {
    // The offsets are signed bytes whose axes swap with the orientation. The first is subtracted
    // either way; the second is added to y when upright and subtracted from x otherwise.
    const float o0 = static_cast<float>(static_cast<int8_t>(guest::read8(core::kSaveBlock + core::kSaveScreenOffset1)));
    const float o1 = static_cast<float>(static_cast<int8_t>(guest::read8(core::kSaveBlock + core::kSaveScreenOffset2)));
    const float x = guest::read_float(t + kTimerScreenPos), y = guest::read_float(t + kTimerScreenPos + 4);
    guest::write32(place + 8, guest::read32(t + kTimerDepth));
    guest::write_float(place, upright ? x - o0 : x - o1);
    guest::write_float(place + 4, upright ? y + o1 : y - o0);
    textDraw(0x4000200, gptr<uint8_t>(t + kTimerText), gptr<float>(place), 0);
  }
  if (upright)
    clipPlayArea();
}

} // namespace game
