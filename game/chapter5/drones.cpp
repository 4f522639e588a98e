// The boss's drones: a pair per phase that flies in to a post and shoots until
// the phase is over. One body (creation, update, draw, node callback,
// destructor) and three behaviours reached through the word at 224.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/boss_fields.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter5;

namespace {
// Carries one drone from creation to its end through a task record laid out by these offsets. The
// shared update ends the drone with its parent or phase and otherwise calls the behaviour stored
// at 224, which sets the start and end points, eases the drone in and then shoots. Drawing the
// node tree runs a callback that saves a node's matrix and the muzzle point, so shots leave from
// where the model was last drawn.
constexpr uint32_t kParent = 0;
constexpr uint32_t kState = 4;
constexpr uint32_t kSide = 5;
constexpr uint32_t kSoundSlot = 6;
constexpr uint32_t kPattern = 7;
constexpr uint32_t kCounter = 8;
constexpr uint32_t kEase = 12;
constexpr uint32_t kSpacing = 16;
constexpr uint32_t kGlow = 20;
// Picks one of five firing periods for drones 2 and 3. Creation sets 4, 2 or 0 for difficulty 0, 1
// or 2, and the update can raise it as far as 4.
constexpr uint32_t kMercy = 21;
constexpr uint32_t kMotion = 22;
constexpr uint32_t kFrame = 24;
constexpr uint32_t kPosition = 28;
constexpr uint32_t kCleared = 40;
constexpr uint32_t kHeading = 44;
constexpr uint32_t kSpin = 48;
constexpr uint32_t kMuzzle = 52;
constexpr uint32_t kStart = 64;
constexpr uint32_t kEnd = 76;
constexpr uint32_t kAimed = 88;
constexpr uint32_t kTree = 92;
// Sixteen floats, written by the node callback and ending where the hit record begins at 160.
constexpr uint32_t kNodeMatrix = 96;
constexpr uint32_t kHit = 160;
constexpr uint32_t kBehaviour = 224;
constexpr int32_t kDroneSize = 228;

void point3(uint32_t p, float x, float y, float z) {
  wf(p, x);
  wf(p + 4, y);
  wf(p + 8, z);
}

// The approach: set-up in state 0, the 128-frame ease in state 1. Returns
// whether the drone reached its post in this call.
bool approach_step(uint32_t d) {
  // Steps of 0x80 reach the quarter turn 0x4000 on the 128th call.
  const int32_t ease = add(rs(d + kEase), 0x80);
  ws(d + kEase, ease);
  if (ease < 0x4000) {
    // The sine rises from 0 to 1 and flattens near the end, so the drone slows as it nears its
    // post.
    const float t = njSin(ease);
    for (uint32_t i = 0; i < 12; i += 4)
      wf(d + kPosition + i, rf(d + kStart + i) * (1.0f - t) + rf(d + kEnd + i) * t);
    return false;
  }
  // Copies the end point bit for bit, so no rounding from the blend remains.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(d + kPosition + i, guest::read32(d + kEnd + i));
  // Cleared because ch5BossDrone1 uses the same field again for its later swing.
  ws(d + kEase, 0);
  return true;
}

void set_up_common(uint32_t d, int32_t heading) {
  guest::write32(d + kCleared, 0);
  guest::write32(d + kSpin, 0);
  ws(d + kEase, 0);
  ws(d + kHeading, heading);
  guest::write8(d + kState, 1);
}

// Drones 2 and 3 turn after firing, so a volley uses the heading left by the previous update.
void turn(uint32_t d) { ws(d + kHeading, angleTurnTowardPlayer(2, at(d + kPosition), rs(d + kHeading), 0x80)); }
} // namespace

void ch5BossDroneCreate(Word parent, Word behaviour, uint8_t side, uint8_t glow, float f4, float f5, float f6,
                        float f7) {
  CARRIED_ENTRY("ch5BossDroneCreate", 0x8C0BEBA0, parent, behaviour, side, glow, f4, f5, f6, f7);
  const uint32_t d = taskCreate(entry::kCh5BossDroneUpdate, entry::kCh5BossDroneDraw, kDroneSize, 3);
  if (d == 0)
    return;
  const uint32_t tree = modelNodeTreeCreate(0x30001).addr;
  guest::write32(d + kTree, tree);
  // Attaches the callback to node 5; it is what later fills kNodeMatrix and kMuzzle.
  node_callback(tree, 5, entry::kCh5BossDroneNode);
  guest::write32(d - core::kTaskHeader + core::kTaskDestructor, entry::kCh5BossDroneDestroy);
  if (tree == 0) {
    // Without its tree a drone cannot be drawn: it ends before it starts.
    guest::write8(d + kSoundSlot, 255);
    // The destructor is already registered and reads both fields, so they must say that nothing is
    // held before the task ends.
    guest::write32(d + kTree, 0);
    taskEnd(d);
    return;
  }
  hitInit(gptr<HitRecord>(d + kHit), 53, 1, 1, gptr<HitEntry>(0x8C107A64), gptr<HitEntry>(0x8C107A64));
  guest::write16(d + kHit, guest::read16(d + kHit) | 2);
  core::taskHold(d + kParent, parent.bits);
  guest::write32(d + kBehaviour, behaviour.bits);
  guest::write8(d + kState, 0);
  guest::write8(d + kSide, side);
  guest::write8(d + kMotion, 0);
  wf(d + kFrame, 0.0f);
  guest::write8(d + kGlow, glow);
  // Marks the slot empty before the behaviour runs; only ch5BossDrone1 on side 0 fills it.
  guest::write8(d + kSoundSlot, 255);
  switch (difficulty()) {
  case 0:
    guest::write8(d + kMercy, 4);
    break;
  case 1:
    guest::write8(d + kMercy, 2);
    break;
  case 2:
    guest::write8(d + kMercy, 0);
    break;
  default:
    break;
  }
  // The first call runs state 0 at once, so the route is set before the first update. Drones 2 and
  // 3 also take their first approach step in it.
  carried::call8(behaviour.bits, d, 160, 1, 1, f4, f5, f6, f7);
}

void ch5BossDroneUpdate(uint32_t d, Word w1, Word w2, Word w3, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5BossDroneUpdate", 0x8C0BEA5C, d, w1, w2, w3, f4, f5, f6, f7);
  carried::StackFrame frame(280);
  const uint32_t parent = core::taskHeld(d + kParent);
  // The parent is looked up through the held reference on each update, and a result of 0 counts
  // like a finished phase: the drone explodes and ends.
  if (parent == 0 || guest::read8(parent + chapter5::boss::kPhaseOver) != 0) {
    const uint32_t offset = frame.top() - 12;
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(offset + i, guest::read32(0x8C107A0C + i));
    enemyExplosion(194, at<int>(d + kPosition), at<int>(offset), 0xFFFF, 2.0f, 0.0f);
    taskEnd(d);
    return;
  }
  // While this battle flag is set the index climbs by one per update and stops at 4, the last
  // entry of the period tables.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0 && guest::read8(d + kMercy) <= 3)
    guest::write8(d + kMercy, static_cast<uint8_t>(guest::read8(d + kMercy) + 1));
  // A nonzero result ends the drone without an explosion. The three behaviours below return 0, so
  // they leave the ending to the parent check.
  if (carried::call8(guest::read32(d + kBehaviour), d, w1.bits, w2.bits, w3.bits, f4, f5, f6, f7) != 0) {
    taskEnd(d);
    return;
  }
  modelMotionStep(lit(0x8C0BEB24), 1, 0x30001, guest::read8(d + kMotion), at(d + kFrame));
  // At 0x200 per update the model spins once in 128 updates.
  guest::write32(d + kSpin, guest::read32(d + kSpin) + 0x200);
}

void ch5BossDroneDraw(int32_t work, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5BossDroneDraw", 0x8C0BE8A8, work, f4, f5, f6, f7);
  const uint32_t d = static_cast<uint32_t>(work);
  carried::StackFrame frame(272);
  const uint32_t pair = frame.top() - 8;
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(d + kPosition), rf(d + kPosition + 4), rf(d + kPosition + 8) - player::planeDepth());
  njRotateX(m, 0x4000);
  njRotateY(m, rs(d + kHeading));
  njRotateZ(m, rs(d + kSpin));
  // Must come before the glow, because walking the tree runs the callback that saves the matrix
  // used there.
  modelDrawNodes(1, 0x30001, at<uint32_t>(guest::read32(d + kTree)), d, guest::read8(d + kMotion), rf(d + kFrame), f5,
                 f6, f7);
  hitFile(3, gptr<HitRecord>(d + kHit));
  njPopMatrixEx();
  njPushMatrixEx();
  // Replaces the current matrix with the saved one, so the glow sits on the node; the surrounding
  // push and pop restore the old matrix.
  njSetMatrix(m, at(d + kNodeMatrix));
  // One random scale serves both axes, so the glow flickers in size without changing shape.
  const float s = randomFloat() * lit(0x8C0BEA50) + 1.0f;
  wf(pair, s);
  wf(pair + 4, s);
  const uint8_t glow = guest::read8(d + kGlow);
  // Glow 0 draws the first sprite, 1 the second and 2 both.
  if (glow == 0 || glow == 2)
    spriteAtMatrixDepth(0x1870100, 0x10A02, at(pair), 0, lit(0x8C0BEA54));
  if (glow == 1 || glow == 2)
    spriteAtMatrixDepth(0x1840100, 0x10A02, at(pair), 0, lit(0x8C0BEA54));
  njPopMatrixEx();
}

void ch5BossDroneNode(int32_t work) {
  CARRIED_ENTRY("ch5BossDroneNode", 0x8C0BEB2C, work);
  const uint32_t d = static_cast<uint32_t>(work);
  carried::StackFrame frame(272);
  const uint32_t point = frame.top() - 12;
  njGetMatrix(at(d + kNodeMatrix));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(point + i, guest::read32(0x8C107A18 + i));
  // Converts a fixed point, taken through the current node's matrix, into the plane where bullets
  // start; z is then forced to 0.
  pointToPlane(at(point), at(d + kMuzzle));
  guest::write32(d + kMuzzle + 8, 0);
}

void ch5BossDroneDestroy(int32_t work) {
  CARRIED_ENTRY("ch5BossDroneDestroy", 0x8C0BEB70, work);
  const uint32_t d = static_cast<uint32_t>(work);
  const uint32_t tree = guest::read32(d + kTree);
  if (tree != 0)
    syFree_8c068b5c(gptr<void>(tree));
  // Only a real slot is stopped; 255 is the empty mark set at creation.
  const uint8_t slot = guest::read8(d + kSoundSlot);
  if (slot != 255)
    sequenceStop(slot);
}

uint32_t ch5BossDrone1(int32_t work, float, float f5) {
  CARRIED_ENTRY("ch5BossDrone1", 0x8C0BAFD0, work, f5);
  const uint32_t d = static_cast<uint32_t>(work);
  const uint8_t side = guest::read8(d + kSide);
  switch (guest::read8(d + kState)) {
  case 0:
    point3(d + kStart, side == 0 ? -25.0f : 25.0f, lit(0x8C0BB268), lit(0x8C0BB26C));
    point3(d + kEnd, side == 0 ? -25.0f : 25.0f, lit(0x8C0BB270), 0.0f);
    set_up_common(d, side == 0 ? 0x9400 : -0x9400);
    ws(d + kSpacing, 5120);
    break;
  case 1: {
    // The drone faces the player throughout the approach, and the last angle stays in kAimed as
    // the start of the sweep in state 2.
    const int a = aimAtPlayer(2, at(d + kPosition));
    ws(d + kHeading, a);
    ws(d + kAimed, a);
    if (approach_step(d)) {
      // One drone of the pair starts the sound, so it is not doubled.
      if (side == 0)
        guest::write8(d + kSoundSlot, static_cast<uint8_t>(soundPlay(0, 258)));
      guest::write16(d + kCounter, 0);
      guest::write8(d + kState, 2);
    }
    break;
  }
  case 2: {
    const int32_t spacing = rs(d + kSpacing);
    // The spacing falls by 16 per update from 5120 to 2560, which takes 160 updates. Meanwhile the
    // heading blends from the saved aim to -27648 or 27648, fully there as f reaches 0.
    if (spacing > 2560) {
      const float f = static_cast<float>(spacing - 2560) / lit(0x8C0BB280);
      const float e = side == 0 ? -27648.0f : 27648.0f;
      ws(d + kHeading, cpu::ftrc(f * static_cast<float>(rs(d + kAimed)) + e * (1.0f - f)));
      ws(d + kSpacing, spacing - 16);
    } else {
      // With the fan closed, the heading swings on a sine around a fixed angle, and side 1 takes
      // the negated value as a mirror image.
      const int32_t ease = add(rs(d + kEase), 0x30);
      ws(d + kEase, ease);
      const int32_t h = cpu::ftrc(njSin(ease) * lit(0x8C0BB284) + lit(0x8C0BB288));
      ws(d + kHeading, side == 0 ? h : -h);
    }
    const uint16_t old = guest::read16(d + kCounter);
    guest::write16(d + kCounter, static_cast<uint16_t>(old + 1));
    // Testing the count before the increment lets the first volley go on the first update of this
    // state, then one on every fourth.
    if ((old & 3) == 0) {
      carried::StackFrame frame(288);
      const uint32_t v = frame.top() - 24, point = frame.top() - 12;
      const int32_t s = rs(d + kSpacing);
      // Starts three and a half gaps left of the heading so that eight shots lie evenly about it:
      // at a spacing of 2560 they run from -8960 to +8960.
      int32_t a = add(rs(d + kHeading), -(3 * s + (s >> 1))); // the spacing lies in 2560..5120
      for (int i = 1; i <= 8; ++i) {
        vectorFromAngle(2.0f, a, at(v));
        point3(point, rf(v) + rf(d + kMuzzle), rf(v + 4) + rf(d + kMuzzle + 4), lit(0x8C0BB290));
        // The kind alternates between 17 and 34 along the fan, starting with 17.
        bulletSpriteFireAt10404((i & 1) != 0 ? 17 : 34, gptr<Word>(point), a, lit(0x8C0BB294), f5);
        a = add(a, s);
      }
    }
    break;
  }
  default:
    break;
  }
  return carried::result(testing, 0u);
}

uint32_t ch5BossDrone2(int32_t work, float, float f5) {
  CARRIED_ENTRY("ch5BossDrone2", 0x8C0BB8F8, work, f5);
  const uint32_t d = static_cast<uint32_t>(work);
  const uint8_t side = guest::read8(d + kSide);
  carried::StackFrame frame(280);
  const uint32_t periods = frame.top() - 12;
  for (uint32_t i = 0; i < 10; i += 2)
    guest::write16(periods + i, guest::read16(0x8C107874 + i));
  // Read again on each call, so a change in kMercy alters the period at once.
  const uint16_t period = guest::read16(periods + 2 * guest::read8(d + kMercy));
  uint8_t state = guest::read8(d + kState);
  if (state == 0) {
    const float x = rf(0x8C107854 + 4 * side), y = rf(0x8C107864 + 4 * side);
    point3(d + kStart, x, y, lit(0x8C0BBB4C));
    point3(d + kEnd, x, y, 0.0f);
    set_up_common(d, 0x8000);
    state = 1;
  }
  if (state == 1) {
    if (approach_step(d)) {
      // Starting half way shortens the first wait: with a period of 60 the count begins at 30 and
      // passes 60 on the 31st update. Later volleys are 61 updates apart.
      guest::write16(d + kCounter, static_cast<uint16_t>(period >> 1));
      guest::write8(d + kPattern, side == 0 ? 3 : 0);
      guest::write8(d + kState, 2);
    }
  } else if (state == 2) {
    const uint16_t c = static_cast<uint16_t>(guest::read16(d + kCounter) + 1);
    guest::write16(d + kCounter, c);
    if (c > period) {
      const uint8_t polarity = (side & 1) == 0 ? 17 : 34;
      int32_t base = rs(d + kHeading);
      // The low two bits cycle through four volleys: 0 and 2 keep the heading, while 1 and 3 shift
      // it by 0xC00 to 0x1BFF to opposite sides. Side 0 starts at 3, so the drones are out of
      // step.
      const uint8_t pattern = guest::read8(d + kPattern) & 3;
      if (pattern == 3)
        base = base - static_cast<int32_t>(randomNext() & 0xFFF) - 0xC00;
      else if (pattern == 1)
        base = base + static_cast<int32_t>(randomNext() & 0xFFF) + 0xC00;
      for (int i = 0; i < 5; ++i) {
        const float s = randomFloat();
        const uint32_t r = randomNext();
        // The five bullets share one base and each adds its own 0 to 0x7FF, so the volley is a
        // loose cluster.
        bulletFire(polarity, at(d + kMuzzle), base + static_cast<int32_t>(r & 0x7FF),
                   s * lit(0x8C0BBB5C) + lit(0x8C0BBB60), f5);
      }
      guest::write16(d + kCounter, 0);
      guest::write8(d + kPattern, static_cast<uint8_t>(guest::read8(d + kPattern) + 1));
    }
  }
  turn(d);
  return carried::result(testing, 0u);
}

uint32_t ch5BossDrone3(int32_t work, float, float f5) {
  CARRIED_ENTRY("ch5BossDrone3", 0x8C0BBD7C, work, f5);
  const uint32_t d = static_cast<uint32_t>(work);
  const uint8_t side = guest::read8(d + kSide);
  carried::StackFrame frame(280);
  const uint32_t periods = frame.top() - 8;
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(periods + i, guest::read8(0x8C107880 + i));
  uint8_t state = guest::read8(d + kState);
  if (state == 0) {
    point3(d + kStart, side == 0 ? -25.0f : 25.0f, lit(0x8C0BBF8C), lit(0x8C0BBF90));
    point3(d + kEnd, side == 0 ? lit(0x8C0BBF98) : lit(0x8C0BBF94), lit(0x8C0BBF9C), 0.0f);
    set_up_common(d, 0x8000);
    state = 1;
  }
  if (state == 1) {
    if (approach_step(d)) {
      // Side 0 starts half of the first table entry ahead, so the pair does not fire together.
      guest::write16(d + kCounter, side == 0 ? static_cast<uint16_t>(guest::read8(periods) >> 1) : 0);
      guest::write8(d + kState, 2);
    }
  } else if (state == 2) {
    const uint16_t c = static_cast<uint16_t>(guest::read16(d + kCounter) + 1);
    guest::write16(d + kCounter, c);
    // The comparison includes equality, so a period of 20 gives one shot every 20 updates.
    if (c >= guest::read8(periods + guest::read8(d + kMercy))) {
      const uint8_t polarity = side == 0 ? 34 : 17;
      int32_t a = rs(d + kHeading);
      if ((c & 0x7F) != 0) {
        const uint32_t r = randomNext();
        // Bit 0x10 of the count picks the lean: clear gives -0x17FF to +0x2800 around the heading,
        // set gives -0x2800 to +0x17FF. A shot at count 20, which is 0x14, takes the second range.
        a = (c & 0x10) == 0 ? a - static_cast<int32_t>(r & 0x3FFF) + 0x2800
                            : a + static_cast<int32_t>(r & 0x3FFF) - 0x2800;
      }
      bulletFire(polarity, at(d + kMuzzle), a, lit(0x8C0BBFA8), f5);
      guest::write16(d + kCounter, 0);
    }
  }
  turn(d);
  return carried::result(testing, 0u);
}

} // namespace game
