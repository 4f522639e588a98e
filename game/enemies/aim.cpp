// Aiming and angles: the signed difference of two angles, bounded turns, the
// player to aim at and the angle toward it, and a cosine blend of two points.
#include "game/enemies/common.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

// The player table holds record addresses, four bytes each.
inline uint32_t player_record(uint32_t p) { return guest::read32(player::kPlayers + 4 * p); }
inline float px(uint32_t P) { return guest::read_float(P + player::kPosition); }
inline float py(uint32_t P) { return guest::read_float(P + player::kPosition + 4); }
// Squared distance in x and y only; z is ignored. Leaving out the root is enough for comparing.
inline float distance2(uint32_t P, uint32_t point) {
  const float dx = guest::read_float(point) - px(P), dy = guest::read_float(point + 4) - py(P);
  return dx * dx + dy * dy;
}

} // namespace

// Takes the short way round from b to a, with a cut to 16 bits first. For a = 0x0100 and b =
// 0xFF00 the raw difference is -65024, and adding 0x10000 gives 512. The result lies above -0x8000
// and up to 0x8000, so an exact half turn is always positive.
int angleDiff(unsigned int a, unsigned short b) {
  CARRIED_ENTRY("angleDiff", 0x8C07774C, a, b);
  int d = static_cast<int>(a & 0xFFFF) - static_cast<int>(b);
  if (d <= -0x8000)
    d += 0x10000;
  else if (d > 0x8000)
    d -= 0x10000;
  return carried::result(testing, d);
}

int angleTurnToward(raw_word<unsigned int, float> ignored, int current, int step, unsigned int target) {
  CARRIED_ENTRY("angleTurnToward", 0x8C0800A0, ignored, current, step, target);
  const int d = angleDiff(target, static_cast<unsigned short>(current));
  const int magnitude = d < 0 ? -d : d;
  // When the step covers the rest, the target is returned as passed, so the turn never overshoots.
  if (step >= magnitude)
    return carried::result(testing, static_cast<int>(target));
  // The sum is not cut to 16 bits: from 0xFFF0 toward 0x0100 with step 0x80 it gives 0x10070.
  // angleDiff masks its inputs, so such a value can be passed in again as current.
  const uint32_t c = static_cast<uint32_t>(current), s = static_cast<uint32_t>(step);
  return carried::result(testing, static_cast<int>(d > 0 ? c + s : c - s));
}

int angleTurnTowardPlayer(int selector, gptr<float> point, int current, int step) {
  CARRIED_ENTRY("angleTurnTowardPlayer", 0x8C0800E4, selector, point, current, step);
  const int target = aimAtPlayer(selector, point);
  // The point's address only fills the first parameter, which angleTurnToward does not use.
  return carried::result(testing, angleTurnToward(raw_word<unsigned int, float>(point.addr), current, step,
                                                  static_cast<unsigned int>(target)));
}

bool nearestPlayerIndex(gptr<float> point) {
  CARRIED_ENTRY("nearestPlayerIndex", 0x8C07FF38, point);
  const float d0 = distance2(player_record(0), point.addr), d1 = distance2(player_record(1), point.addr);
  // At equal distances player 0 is chosen.
  return carried::result(testing, d1 < d0);
}

uint32_t nearestPlayer(gptr<float> point) {
  CARRIED_ENTRY("nearestPlayer", 0x8C07FF74, point);
  return carried::result(testing, player_record(nearestPlayerIndex(point) ? 1 : 0));
}

int targetPlayerIndex(gptr<float> point) {
  CARRIED_ENTRY("targetPlayerIndex", 0x8C07FF94, point);
  // Joined players are bits: 1 is player 0 alone, 2 is player 1 alone. Any other value falls
  // through to the nearest player.
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  if (joined == 1)
    return carried::result(testing, 0);
  if (joined == 2)
    return carried::result(testing, 1);
  return carried::result(testing, nearestPlayerIndex(point) ? 1 : 0);
}

// Selectors 0 and 1 prefer that player and fall back to the other; 2 takes the only joined player,
// or the nearest. Any other value is itself the address of a player record. Only the low byte is
// tested, so a record address must not end in 0x00, 0x01 or 0x02.
int aimAtPlayer(int selector, gptr<float> point) {
  CARRIED_ENTRY("aimAtPlayer", 0x8C07FFC0, selector, point);
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  uint32_t P;
  switch (selector & 0xFF) {
  case 0:
    P = (joined & 1) != 0 ? player_record(0) : (joined & 2) != 0 ? player_record(1) : nearestPlayer(point);
    break;
  case 1:
    P = (joined & 2) != 0 ? player_record(1) : (joined & 1) != 0 ? player_record(0) : nearestPlayer(point);
    break;
  case 2:
    P = joined == 1 ? player_record(0) : joined == 2 ? player_record(1) : nearestPlayer(point);
    break;
  default:
    P = static_cast<uint32_t>(selector);
    break;
  }
  const float x = guest::read_float(point.addr), y = guest::read_float(point.addr + 4);
  // With x first and y second, the angle is 0 when the player is straight up in +y and positive
  // when the player is at smaller x. The conversion drops the fraction toward zero.
  const float angle = lit(0x8C08009C) * mathAtan2(x - px(P), py(P) - y);
  return carried::result(testing, cpu::ftrc(angle));
}

// Expects the distance already squared: pass 10000 to test for 100 units. A player at exactly that
// distance does not count as farther.
bool targetFartherThan(float squared_distance, gptr<float> point) {
  CARRIED_ENTRY("targetFartherThan", 0x8C080180, squared_distance, point);
  const uint32_t P = player_record(static_cast<uint32_t>(targetPlayerIndex(point)));
  return carried::result(testing, squared_distance < distance2(P, point.addr));
}

void pointBlendCos(gptr<float> out, gptr<float> a, gptr<float> b, int angle) {
  CARRIED_ENTRY("pointBlendCos", 0x8C080118, out, a, b, angle);
  // w is the share of a and 1 - w that of b. At half a turn the cosine is -1, so w is 0 and the
  // result is b.
  const float w = (njCos(angle) + 1.0f) * lit(0x8C08017C);
  // Each component is read before it is written, so out may be the same point as a or b.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(out.addr + i, w * guest::read_float(a.addr + i) + (1.0f - w) * guest::read_float(b.addr + i));
}

} // namespace game
