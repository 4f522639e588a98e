// The fortress's drones: two streams along the rail of its lift that aim and
// fire in a middle window of the rail and crash where the streams meet.
#include "game/bullets/bullets.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter4;

namespace {

constexpr uint32_t kFortress = 104, kNodes = 108, kSide = 113, kInWindow = 114, kRailPos = 116;
constexpr uint32_t kFireDelay = 120, kMuzzle = 124;
constexpr uint32_t kDelays = 0x8C0E9F70;

bool said_no_tree = false;

} // namespace

void ch4FortressDrone(uint32_t fortress, unsigned char polarity, unsigned char side) {
  CARRIED_ENTRY("ch4FortressDrone", 0x8C0B3B1C, fortress, polarity, side);
  const uint32_t R = taskCreate(0x8C0B3968, 0x8C0B383C, 136, 3);
  if (R == 0)
    return;
  const uint32_t tree = modelNodeTreeCreate(0x20007).addr;
  put32(R + kNodes, tree);
  // Node records take 20 bytes with the callback at 4, so 24 is node 1's callback slot; it gets
  // ch4DroneNode.
  if (tree != 0)
    put32(tree + 24, 0x8C0B37EC);
  else
    say_once(said_no_tree, "a drone got no node tree; its node callback is not installed");
  set_destructor(R, 0x8C0B3B10);
  put8(R + kSide, side);
  put8(R + 112, 0);
  put8(R + kInWindow, 0);
  // The streams start at opposite ends of the rail. Any nonzero side means the far end; the
  // fortress passes 0 or 0x20.
  putf(R + kRailPos, side != 0 ? 54.0f : 0.0f);
  put32(R + kFortress, fortress);
  put8(R, 0);
  hitInitRegistered(at(R), at(R + 40), polarity != 0 ? 54 : 53, 8, 1, at(0x8C0E9F7C), at(0x8C0E9F84));
  put32(R + 16, u32(side == 0 ? 0x8C0B3C2C : 0x8C0B3C30));
  put32(R + 24, 0);
  put32(R + 20, 0);
  put32(R + 28, 0);
  puts32(R + 32, 0x8000);
  put32(R + 36, 0);
  put16(R + kFireDelay, 0);
}

void ch4FortressDroneUpdate(uint32_t drone, float f4, float f5) {
  CARRIED_ENTRY("ch4FortressDroneUpdate", 0x8C0B3968, drone, f4, f5);
  const uint32_t R = drone, F = u32(R + kFortress);
  hpGaugeSet(static_cast<int>(R + 40));
  if (u16(R + 48) == 0) {
    enemyDestroyed(194, static_cast<int>(R + 40), at(R + 4), at(R + 16), 5, lit(0x8C0B3AD4), f5);
    soundEffect(R + 4, 6);
    taskEnd(R);
    return;
  }
  const bool side0 = u8(R + kSide) == 0;
  const float rail = f32(R + kRailPos) + lit(side0 ? 0x8C0B3AE4 : 0x8C0B3AE8);
  putf(R + kRailPos, rail);
  // Each stream reports its leading drone: FrontA keeps the highest position of side 0, and FrontB
  // the lowest of the other side. The fortress resets both in its own update, or a drone that is
  // gone would still hold the front.
  if (!side0) {
    if (rail < f32(F + kFortDroneFrontB))
      putf(F + kFortDroneFrontB, rail);
  } else if (f32(F + kFortDroneFrontA) < rail) {
    putf(F + kFortDroneFrontA, rail);
  }
  const bool in = lit(0x8C0B3AEC) < rail && rail < lit(0x8C0B3AF0);
  put8(R + kInWindow, in ? 1 : 0);
  // Outside the window the drone neither turns nor counts its delay down, and the draw does not
  // file it for hits.
  if (!in)
    return;
  const int32_t angle = angleTurnTowardPlayer(2, at(R + kMuzzle), s32(R + 32), 160);
  puts32(R + 32, angle);
  // A delay of 3 gives a shot every fourth frame: 3, 2 and 1 are counted off, then 0 fires. It
  // starts at 0, so a drone's first frame in the window fires.
  const uint16_t delay = u16(R + kFireDelay);
  if (delay != 0) {
    put16(R + kFireDelay, delay - 1);
    return;
  }
  const bool odd = (u8(R + 42) & 1) != 0;
  bulletFire(odd ? 17 : 34, at(R + kMuzzle), angle, lit(0x8C0B3AF8), f5);
  effectFollowScaled(odd ? 7 : 4, at(R), at(R + kMuzzle), lit(0x8C0B3B04), lit(0x8C0B3B00));
  put16(R + kFireDelay, u16(kDelays + 2 * u8(F + kFortFireRank)));
}

void ch4FortressDroneDraw(uint32_t drone, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressDroneDraw", 0x8C0B383C, drone, f4, f5, f6, f7);
  const uint32_t R = drone, F = u32(R + kFortress);
  const float rail = f32(R + kRailPos), gap = lit(0x8C0B393C);
  // A drone crashes once it comes within gap of the other stream's leader, so the updates must
  // have gathered the fronts before this runs. The early return comes before the matrix push and
  // keeps the stack level.
  const bool crash =
      u8(R + kSide) != 0 ? rail < f32(F + kFortDroneFrontA) + gap : f32(F + kFortDroneFrontB) - gap < rail;
  if (crash) {
    ch4DroneCrash(R, f4, f5);
    taskEnd(R);
    return;
  }
  carried::StackFrame frame(32);
  const uint32_t P = frame.top() - 12;
  njPushMatrixEx();
  copy_words(P, 0x8C0E9F64, 3);
  njSetMatrix(kCurrent, at(F + kFortRailMatrix));
  njTranslate(kCurrent, rail, 0.0f, 0.0f);
  put8(R, enemyModelDrawTree(0x48000001, 0x20007, at(R + 40), at(u32(R + kNodes)), at(R), rail, 0.0f, 0.0f, f7));
  // Effects and sounds start from this point, so a drone that dies in its update does so where it
  // was last drawn.
  pointToPlane(at(P), at(R + 4));
  putf(R + 12, 0.0f);
  if (u8(R + kInWindow) != 0)
    hitFile(3, at(R + 40));
  njPopMatrixEx();
}

void ch4FortressDroneDestroy(uint32_t drone) {
  CARRIED_ENTRY("ch4FortressDroneDestroy", 0x8C0B3B10, drone);
  syFree_8c068b5c(gptr<void>(u32(drone + kNodes)));
}

void ch4DroneNode(uint32_t drone) {
  CARRIED_ENTRY("ch4DroneNode", 0x8C0B37EC, drone);
  const uint32_t R = drone;
  carried::StackFrame frame(16);
  const uint32_t M = frame.top() - 12;
  copy_words(M, 0x8C0E9F58, 3);
  // The angle starts at 0x8000, and adding 0x8000 gives a full turn, so a new drone's node is
  // unturned. The muzzle is taken after the turn and serves the next update's aim and shot.
  njRotateY(kCurrent, add(s32(R + 32), 0x8000));
  pointToPlane(at(M), at(R + kMuzzle));
  putf(R + kMuzzle + 8, 0.0f);
}

void ch4DroneCrash(uint32_t drone, float f4, float f5) {
  CARRIED_ENTRY("ch4DroneCrash", 0x8C0B379C, drone, f4, f5);
  const uint32_t R = drone;
  // Turns the x velocity round for the explosion; the caller ends the task.
  putf(R + 16, -f32(R + 16));
  enemyExplosion(194, at(R + 4), at(R + 16), 0xFFFF, lit(0x8C0B37E0), f5);
  soundEffect(R + 4, 267);
}

} // namespace game
