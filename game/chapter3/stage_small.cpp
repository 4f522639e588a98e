// Chapter 3's small enemies on the framework's generic kinds: sinkers and
// crossers, droppers and their streams, block enemies and the scenery crash,
// U-turners, risers and swingers.
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

// --- sinkers and crossers ---

uint32_t ch3Sinker(uint32_t block) {
  // The speed is fixed at creation as the scroll step minus a literal, so a later change of the
  // scroll does not reach a sinker. Returns the enemy, or 0 if none was made.
  CARRIED_ENTRY("ch3Sinker", at::kCh3Sinker, block);
  const uint32_t e = model4(block, 0);
  if (e != 0) {
    guest::write32(e + kModel4Behaviour, at::kCh3SinkMove);
    set_f32(e + kVX, 0.0f);
    set_f32(e + kVY, scroll_step() - lit(0x8C0A1BEC));
    set_f32(e + kVZ, 0.0f);
  }
  return carried::result(testing, e);
}

uint32_t ch3SinkMove(uint32_t e) {
  CARRIED_ENTRY("ch3SinkMove", at::kCh3SinkMove, e);
  // Both conditions are needed: an enemy above the view is clipped too, but with Y at 0 or more it
  // is still on its way in.
  if (f32(e + kY) < 0.0f && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  add_f32(e + kY, f32(e + kVY));
  return carried::result(testing, 0u);
}

// The sinker's move with sideways speed added; the same rule decides when it has left.
uint32_t ch3CrosserMove(uint32_t e) {
  CARRIED_ENTRY("ch3CrosserMove", at::kCh3CrosserMove, e);
  if (f32(e + kY) < 0.0f && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  add_f32(e + kX, f32(e + kVX));
  add_f32(e + kY, f32(e + kVY));
  return carried::result(testing, 0u);
}

// --- droppers ---

namespace {
// The wait task's 4 bytes.
constexpr uint32_t kWaitState = 0, kWaitCountdown = 1, kWaitFrames = 2;
// The stream task's 80 bytes.
constexpr uint32_t kStreamOwner = 0, kStreamStop = 4, kStreamDirection = 5, kStreamFrames = 6, kStreamPeriod = 8,
                   kStreamCount = 10, kStreamX = 12, kStreamBlock = 16;
// A dropper's extra bytes.
constexpr uint32_t kDropTimer = 0, kDropWait = 2, kDropLimit = 4, kDropAccel = 8;
} // namespace

uint32_t ch3DropperWait() {
  CARRIED_ENTRY("ch3DropperWait", at::kCh3DropperWait);
  // The countdown byte is left unset here, as ch3DropperWaitUpdate fills it when it enters state
  // 2.
  const uint32_t t = taskCreate(at::kCh3DropperWaitUpdate, 0, 4, 3);
  if (t != 0) {
    guest::write8(t + kWaitState, 0);
    guest::write16(t + kWaitFrames, 0);
  }
  return carried::result(testing, t);
}

// Waits until script group 1 has appeared (state 0) and gone again (state 1), counts 30 updates
// (state 2) and starts the stream. State 3 does nothing but keep the task alive, because its end
// is what stops the stream.
void ch3DropperWaitUpdate(uint32_t t) {
  CARRIED_ENTRY("ch3DropperWaitUpdate", at::kCh3DropperWaitUpdate, t);
  const uint16_t c = guest::read16(t + kWaitFrames);
  guest::write16(t + kWaitFrames, static_cast<uint16_t>(c + 1));
  // The count is read before its increment, so the task ends on its 1152nd update, whatever its
  // state.
  if (c > 1150) {
    taskEnd(t);
    return;
  }
  switch (guest::read8(t + kWaitState)) {
  case 0:
    // Without this state a group that has not spawned yet would look like one that has been
    // cleared.
    if (scriptGroupCount(1) != 0)
      guest::write8(t + kWaitState, 1);
    break;
  case 1:
    if (scriptGroupCount(1) == 0) {
      guest::write8(t + kWaitCountdown, 30);
      guest::write8(t + kWaitState, 2);
    }
    break;
  case 2: {
    const uint8_t n = static_cast<uint8_t>(guest::read8(t + kWaitCountdown) - 1);
    guest::write8(t + kWaitCountdown, n);
    if (n == 0) {
      ch3DropperStream(t);
      guest::write8(t + kWaitState, 3);
    }
    break;
  }
  default:
    break;
  }
}

uint32_t ch3DropperStream(uint32_t owner) {
  CARRIED_ENTRY("ch3DropperStream", at::kCh3DropperStream, owner);
  // The stream keeps a ready spawn block of 64 bytes behind its own 16; just X and byte 56 change
  // from one dropper to the next.
  const uint32_t s = taskCreate(at::kCh3DropperStreamUpdate, 0, 80, 3);
  if (s == 0)
    return carried::result(testing, 0u);
  guest::write16(s + kStreamPeriod, 12);
  guest::write16(s + kStreamFrames, 0);
  guest::write16(s + kStreamCount, 0);
  guest::write8(s + kStreamDirection, 0);
  set_f32(s + kStreamX, 0.0f);
  // The hold on the owner lets the update notice when the wait task is gone.
  core::taskHold(s + kStreamOwner, owner);
  guest::write8(s + kStreamStop, 0);
  const uint32_t b = s + kStreamBlock;
  set_f32(b + 0, 0.0f);
  guest::write32(b + 4, word(0x8C0A33D8));
  guest::write32(b + 8, 0);
  guest::write32(b + 12, 0);
  guest::write32(b + 16, 0x8000);
  guest::write32(b + 20, 0);
  guest::write8(b + 56, 0);
  guest::write32(b + 24, 0);
  guest::write32(b + 28, word(0x8C0A33DC));
  guest::write32(b + 32, 0);
  return carried::result(testing, s);
}

void ch3DropperStreamUpdate(uint32_t s) {
  CARRIED_ENTRY("ch3DropperStreamUpdate", at::kCh3DropperStreamUpdate, s);
  // When the owner has ended, the stop flag is raised and the hold is cleared, so this happens
  // once. The stream does not end here but at the end of a group of three.
  if (guest::read32(s + kStreamOwner) != 0 && core::taskHeld(s + kStreamOwner) == 0) {
    guest::write32(s + kStreamOwner, 0);
    guest::write8(s + kStreamStop, 1);
  }
  const uint16_t c = guest::read16(s + kStreamFrames);
  guest::write16(s + kStreamFrames, static_cast<uint16_t>(c + 1));
  // The count passes 0 to 12 before it matches, so a dropper comes on each 13th update, not each
  // 12th.
  if (c != guest::read16(s + kStreamPeriod))
    return;
  guest::write16(s + kStreamFrames, 0);
  guest::write32(s + kStreamBlock, guest::read32(s + kStreamX));
  const uint16_t count = guest::read16(s + kStreamCount);
  // Gives runs of three: counts 0, 1, 2 get 0 and counts 3, 4, 5 get 1.
  guest::write8(s + kStreamBlock + 56, mods32(count, 6) > 2 ? 1 : 0);
  ch3DropperFast(s + kStreamBlock);
  const uint16_t n = static_cast<uint16_t>(guest::read16(s + kStreamCount) + 1);
  guest::write16(s + kStreamCount, n);
  // X wanders for remainders 0 to 18 and rests for 19 to 23, so the droppers of that stretch fall
  // in one column.
  if (static_cast<int32_t>(mods32(n, 24)) <= 18) {
    // One chance in four to turn round before the step. The random number is drawn just when X is
    // going to move.
    if ((randomNext() & 3) == 0)
      guest::write8(s + kStreamDirection, guest::read8(s + kStreamDirection) ^ 1);
    const float step = lit(0x8C0A3348), low = lit(0x8C0A334C), high = lit(0x8C0A3350);
    float x = f32(s + kStreamX);
    if (guest::read8(s + kStreamDirection) != 0) {
      x -= step;
      if (x <= low) {
        // Reflects X back inside if low is the negative of high: with -40 and 40, an X of -43
        // becomes (-40 + 43) - 40 = -37. The two literals have to stay symmetric for this to hold.
        x = (low - x) - high;
        guest::write8(s + kStreamDirection, 0);
      }
    } else {
      x += step;
      if (x >= high) {
        // The mirror case at the upper end: with a limit of 40, an X of 43 becomes 37.
        x = high - (x - high);
        guest::write8(s + kStreamDirection, 1);
      }
    }
    set_f32(s + kStreamX, x);
  }
  // Stops on a multiple of three, so the last run of equal droppers is complete.
  if (mods32(n, 3) == 0 && guest::read8(s + kStreamStop) != 0)
    taskEnd(s);
}

uint32_t ch3DropperFast(uint32_t block) {
  CARRIED_ENTRY("ch3DropperFast", at::kCh3DropperFast, block);
  return carried::result(testing, ch3DropperCreate(block, 0, lit(0x8C0A322C), lit(0x8C0A3224)));
}

// Sets up a dropper with its own wait, speed limit and acceleration in the 12 extra bytes;
// ch3DropperFast is the case with no wait.
uint32_t ch3DropperCreate(uint32_t block, uint16_t wait, float limit, float accel) {
  CARRIED_ENTRY("ch3DropperCreate", at::kCh3DropperCreate, block, wait, limit, accel);
  const uint32_t e = model4(block, 12);
  if (e == 0)
    return carried::result(testing, 0u);
  set_f32(e + kVX, 0.0f);
  guest::write32(e + kVY, word(0x8C0A320C));
  set_f32(e + kVZ, 0.0f);
  guest::write32(e + kModel4Behaviour, at::kCh3DropperMove);
  const uint32_t x = extra4(e);
  guest::write16(x + kDropTimer, 0);
  set_f32(x + kDropLimit, limit);
  set_f32(x + kDropAccel, accel);
  guest::write16(x + kDropWait, wait);
  return carried::result(testing, e);
}

// State 0 enters, 1 stands still, 2 falls. The first state ignores clipping, since a dropper may
// start outside the view.
uint32_t ch3DropperMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3DropperMove", at::kCh3DropperMove, e, f1, f2);
  const uint8_t s = guest::read8(e + kKindWork);
  if (s != 0 && guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  const uint32_t x = extra4(e);
  if (s == 0) {
    const uint16_t t = guest::read16(x + kDropTimer);
    guest::write16(x + kDropTimer, static_cast<uint16_t>(t + 1));
    // The 22nd move zeroes the speed before it is added below, so the dropper stops on that same
    // move.
    if (t >= 21) {
      guest::write8(e + kKindWork, 1);
      guest::write16(x + kDropTimer, 0);
      set_f32(e + kVX, 0.0f);
      set_f32(e + kVY, 0.0f);
    }
  } else if (s == 1) {
    const uint16_t t = guest::read16(x + kDropTimer);
    guest::write16(x + kDropTimer, static_cast<uint16_t>(t + 1));
    // A wait of 0 still costs two moves, because the timer reads 0 on the first and 1 on the
    // second.
    if (t > guest::read16(x + kDropWait))
      guest::write8(e + kKindWork, 2);
  } else if (s == 2) {
    // Adds the acceleration while the speed is above the limit, so the last step may carry it
    // somewhat past.
    if (f32(e + kVY) > f32(x + kDropLimit))
      add_f32(e + kVY, f32(x + kDropAccel));
  }
  add_f32(e + kX, f32(e + kVX));
  add_f32(e + kY, f32(e + kVY));
  if (scenery_hit(e + kEnemyPosition)) {
    // The vertical speed is turned round first, because the explosion takes the velocity and is
    // meant to get the reversed one.
    set_f32(e + kVY, -f32(e + kVY));
    explode(194, e + kEnemyPosition, e + kEnemyVelocity, 0x3FFF, lit(0x8C0A31A0), f2);
    soundEffect(e + kEnemyPosition, 258);
    return carried::result(testing, 1u);
  }
  return carried::result(testing, 0u);
}

// --- block enemies and the scenery crash ---

uint32_t ch3SceneryCrash(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3SceneryCrash", at::kCh3SceneryCrash, e, f1, f2);
  if (!scenery_hit(e + kEnemyPosition))
    return carried::result(testing, 0u);
  // The Z shift comes before the explosion is made, which gets its place from the enemy.
  add_f32(e + kZ, lit(0x8C0A1B6C));
  explode(194, e + kEnemyPosition, e + kEnemyVelocity, 0x3FFF, lit(0x8C0A1B70), f2);
  soundEffect(e + kEnemyPosition, 258);
  return carried::result(testing, 1u);
}

// Spawns 6 columns by 3 rows from one block, rewriting X, Y and byte 56 of a stack copy for each
// enemy.
void ch3BlockEnemies(uint32_t block) {
  CARRIED_ENTRY("ch3BlockEnemies", at::kCh3BlockEnemies, block);
  carried::StackFrame frame(80);
  const uint32_t copy = frame.top() - 64;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(copy + i, guest::read32(block + i));
  const float x0 = f32(block), y0 = f32(block + 4);
  const bool checker = difficulty() != 0;
  for (int i = 0; i < 6; ++i) {
    const float x = (lit(0x8C0A47B4) * static_cast<float>(i) + x0) - lit(0x8C0A47B8);
    for (int j = 0; j < 3; ++j) {
      // With a difficulty other than 0 neighbours alternate like a checkerboard, starting with 1
      // at column 0, row 0. At 0 the left and right three columns are opposites and the value
      // alternates by row alone, which gives rows of three alike.
      const int polarity = checker ? (((i + j) & 1) ^ 1) : ((i > 2 ? 1 : 0) ^ (j & 1));
      guest::write8(copy + 56, static_cast<uint8_t>(polarity));
      set_f32(copy, x);
      set_f32(copy + 4, lit(0x8C0A47C0) * static_cast<float>(j) + y0);
      ch3BlockEnemyCreate(copy);
    }
  }
}

void ch3BlockEnemyCreate(uint32_t block) {
  CARRIED_ENTRY("ch3BlockEnemyCreate", at::kCh3BlockEnemyCreate, block);
  const uint32_t e = model3(block, 0);
  if (e == 0)
    return;
  guest::write32(e + kModel3Behaviour, at::kCh3BlockEnemyMove);
  guest::write32(e + kVX, guest::read32(block + 24));
  // The block's own speed is added to the scroll step, so it reads as speed against the scenery.
  set_f32(e + kVY, scroll_step() + f32(block + 28));
  set_f32(e + kVZ, 0.0f);
}

uint32_t ch3BlockEnemyMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3BlockEnemyMove", at::kCh3BlockEnemyMove, e, f1, f2);
  // The same leaving rule as the sinkers, tested before the move, followed by the crash test on
  // the new position.
  if (f32(e + kY) < 0.0f && guest::read8(e + kEnemyClipped) != 0) {
    taskEnd(e);
    return carried::result(testing, 1u);
  }
  add_f32(e + kX, f32(e + kVX));
  add_f32(e + kY, f32(e + kVY));
  return carried::result(testing, ch3SceneryCrash(e, f1, f2));
}

// --- U-turners ---

namespace {
// A U-turner's 36 extra bytes.
constexpr uint32_t kUx0 = 0, kUBaseY = 4, kUz = 8, kURadius = 12, kUStep = 16, kUThreshold = 20, kUChange = 24,
                   kUCovered = 28, kUAngle = 32;
} // namespace

// Starts a U-turner on the tree kind, whose extra bytes are reached through a pointer at
// kTreeData. The step change is left for ch3UTurnMove to work out when the turn begins.
void ch3UTurn(uint32_t block) {
  CARRIED_ENTRY("ch3UTurn", at::kCh3UTurn, block);
  const uint32_t e = tree(block, 36);
  if (e == 0)
    return;
  guest::write32(e + kTreeBehaviour, at::kCh3UTurnMove);
  set_f32(e + kVZ, 0.0f);
  const uint32_t x = guest::read32(e + kTreeData);
  guest::write32(x + kUx0, guest::read32(block + 0));
  guest::write32(x + kUBaseY, guest::read32(block + 4));
  guest::write32(x + kUz, guest::read32(block + 8));
  set_f32(x + kUCovered, 0.0f);
  guest::write32(x + kUAngle, 0);
  guest::write32(x + kURadius, guest::read32(block + 24));
  guest::write32(x + kUStep, guest::read32(block + 28));
  guest::write32(x + kUThreshold, guest::read32(block + 32));
  ch3UTurnPlace(e);
}

// Besides placing the enemy this adds the step to the distance covered, so it must run once per
// move; the call at creation already covers the first step.
void ch3UTurnPlace(uint32_t e) {
  CARRIED_ENTRY("ch3UTurnPlace", at::kCh3UTurnPlace, e);
  const uint32_t x = guest::read32(e + kTreeData);
  guest::write32(e + kVX, guest::read32(e + kX));
  guest::write32(e + kVY, guest::read32(e + kY));
  // The angle goes from 0 to 0x8000, so X goes from the centre plus the radius to the centre minus
  // it.
  const float nx = njCos(static_cast<int32_t>(guest::read32(x + kUAngle))) * f32(x + kURadius) + f32(x + kUx0);
  set_f32(e + kX, nx);
  const float covered = f32(x + kUCovered) + f32(x + kUStep);
  set_f32(x + kUCovered, covered);
  const float ny = covered + f32(x + kUBaseY);
  set_f32(e + kY, ny);
  const float dx = nx - f32(e + kVX), dy = ny - f32(e + kVY);
  set_f32(e + kVX, dx);
  set_f32(e + kVY, dy);
  // The enemy faces along its last movement: straight up in Y, with dx at 0, gives 0. The literal
  // scales the arc tangent to the angle unit and the fraction is cut off.
  guest::write32(e + kFacing, static_cast<uint32_t>(cpu::ftrc(mathAtan2(-dx, dy) * lit(0x8C0A457C))));
}

uint32_t ch3UTurnMove(uint32_t e) {
  CARRIED_ENTRY("ch3UTurnMove", at::kCh3UTurnMove, e);
  const uint32_t x = guest::read32(e + kTreeData);
  switch (guest::read8(e + kKindWork)) {
  case 0:
    if (f32(x + kUThreshold) < f32(x + kUCovered)) {
      // The change is a fixed share of the step. Over the 64 moves of the turn (0x8000 / 512) the
      // step goes to step x (1 - 64 / divisor); a divisor of 32, for example, would exactly
      // reverse it.
      set_f32(x + kUChange, -f32(x + kUStep) / lit(0x8C0A4628));
      guest::write8(e + kKindWork, 1);
    }
    break;
  case 1: {
    const int32_t angle = static_cast<int32_t>(guest::read32(x + kUAngle)) + 512;
    guest::write32(x + kUAngle, static_cast<uint32_t>(angle));
    add_f32(x + kUStep, f32(x + kUChange));
    if (angle >= 0x8000)
      guest::write8(e + kKindWork, 2);
    break;
  }
  case 2:
    // Clipping counts after the turn alone, so the enemy is not lost while it comes in or turns
    // near the edge.
    if (guest::read8(e + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  add_f32(x + kUBaseY, scroll_step());
  ch3UTurnPlace(e);
  return carried::result(testing, 0u);
}

// --- risers and swingers ---

namespace {
// A swinger's 20 extra bytes.
constexpr uint32_t kSwDelay = 0, kSwAmplitude = 4, kSwCentre = 8, kSwSpeed = 12, kSwAngle = 16;
} // namespace

// The two extra bytes hold a counter that two states of ch3RiserMove use in turn.
void ch3Riser(uint32_t block) {
  CARRIED_ENTRY("ch3Riser", at::kCh3Riser, block);
  const uint32_t e = model3(block, 2);
  if (e == 0)
    return;
  guest::write32(e + kModel3Behaviour, at::kCh3RiserMove);
  guest::write8(e + kModel3Flags, guest::read8(e + kModel3Flags) | 4);
  set_f32(e + kVX, 0.0f);
  set_f32(e + kVY, scroll_step());
  set_f32(e + kVZ, 0.0f);
  guest::write16(extra3(e), 0);
}

// Rides the scroll for 82 moves, then speeds up by a literal until the speed is positive, keeps
// that speed for 76 moves and then speeds up again.
uint32_t ch3RiserMove(uint32_t e) {
  CARRIED_ENTRY("ch3RiserMove", at::kCh3RiserMove, e);
  const uint32_t counter = extra3(e);
  const uint16_t c = guest::read16(counter);
  switch (guest::read8(e + kKindWork)) {
  case 0:
    // Reading the scroll step afresh keeps the enemy level with the scenery even if the scroll
    // changes speed.
    set_f32(e + kVY, scroll_step());
    guest::write16(counter, static_cast<uint16_t>(c + 1));
    if (c >= 81)
      guest::write8(e + kKindWork, 1);
    break;
  case 1:
    add_f32(e + kVY, lit(0x8C0A5A28));
    if (f32(e + kVY) > 0.0f) {
      // The counter starts again from zero for state 2; with the old value the second wait would
      // be over at once.
      guest::write16(counter, 0);
      guest::write8(e + kKindWork, 2);
    }
    break;
  case 2:
    guest::write16(counter, static_cast<uint16_t>(c + 1));
    if (c >= 76) {
      add_f32(e + kVY, lit(0x8C0A5A2C));
      // Clipping is looked at just in the last stage, so a riser that starts outside the view
      // lives on.
      if (guest::read8(e + kEnemyClipped) != 0)
        return carried::result(testing, 1u);
    }
    break;
  default:
    break;
  }
  add_f32(e + kY, f32(e + kVY));
  return carried::result(testing, 0u);
}

void ch3Swinger(uint32_t block) {
  CARRIED_ENTRY("ch3Swinger", at::kCh3Swinger, block);
  const uint32_t e = model3(block, 20);
  if (e == 0)
    return;
  guest::write32(e + kModel3Behaviour, at::kCh3SwingerMove);
  set_f32(e + kVX, 0.0f);
  set_f32(e + kVY, scroll_step());
  set_f32(e + kVZ, 0.0f);
  const uint32_t x = extra3(e);
  guest::write32(x + kSwSpeed, 0);
  guest::write32(x + kSwAngle, 0);
  // The delay is put together from two bytes, the high one first: 1 and 44 give 1 x 256 + 44 = 300
  // moves.
  guest::write16(x + kSwDelay, static_cast<uint16_t>(guest::read8(block + 57) << 8 | guest::read8(block + 58)));
  guest::write32(x + kSwAmplitude, guest::read32(block + 24));
  guest::write32(x + kSwCentre, guest::read32(block + 28));
}

// Drifts until the delay is used up, then swings from one side of its centre to the other while
// gaining vertical speed. Clipping does not count during the delay.
uint32_t ch3SwingerMove(uint32_t e) {
  CARRIED_ENTRY("ch3SwingerMove", at::kCh3SwingerMove, e);
  const uint32_t x = extra3(e);
  const uint16_t delay = guest::read16(x + kSwDelay);
  if (delay != 0) {
    add_f32(e + kY, f32(e + kVY));
    guest::write16(x + kSwDelay, static_cast<uint16_t>(delay - 1));
    return carried::result(testing, 0u);
  }
  if (guest::read8(e + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  const float kept = f32(e + kX);
  int32_t angle = static_cast<int32_t>(guest::read32(x + kSwAngle));
  // The first swing step sets X close to the centre plus the amplitude, so a block whose start X
  // differs from that makes the enemy jump.
  if (angle < 0x8000) {
    int32_t speed = static_cast<int32_t>(guest::read32(x + kSwSpeed));
    // The turning speed climbs from 0x20 to 0x200 in 16 moves, by which time the angle is 0x1100.
    // Another 56 moves at full speed bring it to 0x8100, just past the half turn, and the swing
    // ends.
    if (speed <= 0x1FF) {
      speed += 0x20;
      guest::write32(x + kSwSpeed, static_cast<uint32_t>(speed));
    }
    angle += speed;
    guest::write32(x + kSwAngle, static_cast<uint32_t>(angle));
    set_f32(e + kX, njCos(angle) * f32(x + kSwAmplitude) + f32(x + kSwCentre));
  }
  // Once the swing is over X no longer changes, so this leaves a sideways speed of zero.
  set_f32(e + kVX, f32(e + kX) - kept);
  add_f32(e + kVY, lit(0x8C0A5B3C));
  add_f32(e + kY, f32(e + kVY));
  return carried::result(testing, 0u);
}

} // namespace game
