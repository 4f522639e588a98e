// Enemy destruction: the chain count, the explosion and the death bullets of
// an enemy whose hit points are gone.
#include "frontend/tweaks.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

// Ends an enemy along one of two routes, both of which count the chain, show an explosion and send
// out death bullets. enemyDestroyed counts first, because the chain state then decides how large
// an explosion enemyExplosion makes, while enemyKill uses explosionBurst and counts last. The hit
// record drives it: its kind gives the colour bits, and bit 3 of its hit bits gives the player, 0
// or 1, who gets the chain and is the target of the bullets.
inline uint8_t killer(uint32_t record) { return (guest::read8(record + kHitBits) >> 3) & 1; }

} // namespace

void enemyExplosion(unsigned int flags, gptr<int> position, gptr<int> velocity, unsigned int spread, float size,
                    float unused) {
  CARRIED_ENTRY("enemyExplosion", 0x8C07BE04, flags, position, velocity, spread, size, unused);
  const float r = randomFloat();
  const uint32_t a = randomNext();
  const uint32_t b = randomNext();
  effectExplosion(flags, gptr<int32_t>(position.addr), gptr<int32_t>(velocity.addr), static_cast<int32_t>(a),
                  static_cast<int32_t>(b & 0x1FF) - 256, 0.0f, lit(0x8C07BF20), size * (lit(0x8C07BF1C) * r + 1.0f));
  // Four particle bursts need bit 0x40 set and low flag bits other than 1: flags 0x42 give 4,
  // while 0x41 and 0x02 give 2.
  const int n = (flags & 0x40) != 0 && (flags & 3) != 1 ? 4 : 2;
  for (int i = 0; i < n; ++i) {
    const uint32_t q = randomNext();
    // The mask picks a random offset and half the spread centres it on 0x8000. A spread of 0x3FFF
    // gives 0x6001 to 0xA000. Values are evenly spread only if the spread is a power of two less
    // one.
    const int32_t angle = static_cast<int32_t>((spread & q) - static_cast<uint32_t>(static_cast<int32_t>(spread) >> 1)) +
                          0x8000;
    effectParticles(4, gptr<float>(position.addr), angle, 0, 8, lit(0x8C07BF38), lit(0x8C07BF34), lit(0x8C07BF30),
                    lit(0x8C07BF28));
  }
  effectParticles(4, gptr<float>(position.addr), 0, 0xFFFF, 4, lit(0x8C07BF38), lit(0x8C07BF3C), lit(0x8C07BF30),
                  lit(0x8C07BF28));
}

void enemyDestroyed(unsigned int flags, int record, gptr<float> position, gptr<int> velocity, unsigned int count,
                    float size, float unused) {
  CARRIED_ENTRY("enemyDestroyed", 0x8C07BF40, flags, record, position, velocity, count, size, unused);
  const uint32_t R = static_cast<uint32_t>(record);
  const uint8_t p = killer(R);
  chainCount(p, guest::read8(R + kHitKind) & 3, position.addr);
  // Read after chainCount, so any change that call makes to the state counts here. Dropping 0x40
  // cuts the bursts in enemyExplosion from four to two.
  if ((guest::read8(stage::kChainState + p) & 0x0F) == 2)
    flags &= ~0x40u;
  enemyExplosion(flags, gptr<int>(position.addr), velocity, 0x3FFF, size, unused);
  enemyDeathBullets(record, position, count, 2.0f, lit(0x8C07BFD0), lit(0x8C07BFCC));
}

void enemyKill(raw_word<unsigned int, float> unused0, int record, gptr<float> position, gptr<float> velocity,
               unsigned int count, float size, float unused, float c, float d) {
  CARRIED_ENTRY("enemyKill", 0x8C07BFD8, unused0, record, position, velocity, count, size, unused, c, d);
  const uint32_t R = static_cast<uint32_t>(record);
  explosionBurst(gptr<float>(position.addr), velocity, 8, size, size, c, d);
  // The position jitter depends on the enemy's size here, on top of the fixed 2.0 that
  // enemyDestroyed uses.
  enemyDeathBullets(record, position, count, size * lit(0x8C07C048) + 2.0f, lit(0x8C07C044), lit(0x8C07C040));
  chainCount(killer(R), guest::read8(R + kHitKind) & 3, position.addr);
}

void enemyDeathBullets_game(int hit, gptr<float> position, unsigned int count, float jitter, float speed,
                            float scatter) {
  CARRIED_ENTRY("enemyDeathBullets_game", 0x8C07BC24, hit, position, count, jitter, speed, scatter);
  carried::StackFrame frame(336);
  const uint32_t source = frame.top() - 80, aimed = frame.top() - 68, velocity = frame.top() - 56,
                 place = frame.top() - 44;
  const uint32_t R = static_cast<uint32_t>(hit);
  const uint8_t d = guest::read8(core::kDifficulty);
  const uint8_t kind = guest::read8(R + kHitKind);
  // Compares the two low bits of the enemy's kind with those of the hit that was recorded; a
  // difference means the opposite colour.
  const bool opposite = (kind & 3) != (guest::read8(R + kHitBits) & 3);
  if (d == 0)
    return;
  if (d == 1 && opposite) {
    guest::write32(kDeathBulletsWord, entry::kBulletSpinCreate);
    return;
  }
  if (d == 2 && opposite) {
    // The shift rounds down, so 5 bullets become 2 and a single one becomes none.
    count >>= 1;
    speed *= lit(0x8C07BDCC);
  }
  const uint32_t bullet = (kind & 1) != 0 ? 0x11 : 0x22;
  const uint32_t P = guest::read32(player::kPlayers + 4 * killer(R));
  const float x = guest::read_float(position.addr), y = guest::read_float(position.addr + 4);
  // Turning (0, speed) by this angle points it at the player. With the player at the same x and a
  // larger y, the arguments are 0 and a positive number, the angle is 0 and the vector stays (0,
  // speed).
  const float t = mathAtan2(x - guest::read_float(P + player::kPosition),
                            guest::read_float(P + player::kPosition + 4) - y);
  const int32_t angle = cpu::ftrc(t * lit(0x8C07BDD8));
  njPushMatrixEx();
  guest::write_float(source, 0.0f);
  guest::write_float(source + 4, speed);
  guest::write_float(source + 8, 0.0f);
  // The turn is added to the matrix current on entry, so that matrix acts on the aim too. The push
  // and pop keep the change from reaching the caller.
  njRotateZ(gptr<float>(0), angle);
  njCalcPointEx(gptr<float>(source), gptr<float>(aimed));
  njPopMatrixEx();
  guest::write_float(place + 8, 0.0f);
  guest::write_float(velocity + 8, 0.0f);
  // The aim is worked out once, and each bullet adds its own random scatter to it. Only x and y
  // are written in the loop; both z values stay at the 0 set above.
  for (unsigned int i = 0; i < count; ++i) {
    float px = guest::read_float(position.addr) + jitter * randomFloat();
    float py = guest::read_float(position.addr + 4) + jitter * randomFloat();
    const float vx = guest::read_float(aimed) + scatter * randomFloat();
    const float vy = guest::read_float(aimed + 4) + scatter * randomFloat();
    if (px > lit(0x8C07BDF0))
      px = lit(0x8C07BDF0);
    else if (px < lit(0x8C07BDF4))
      px = lit(0x8C07BDF4);
    if (py > lit(0x8C07BDF8))
      py = lit(0x8C07BDF8);
    else if (py < lit(0x8C07BDFC))
      py = lit(0x8C07BDFC);
    guest::write_float(place, px);
    guest::write_float(place + 4, py);
    guest::write_float(velocity, vx);
    guest::write_float(velocity + 4, vy);
    bulletSpinCreate(static_cast<unsigned char>(bullet), gptr<raw_word<unsigned int, float>>(place),
                     gptr<raw_word<unsigned int, float>>(velocity));
  }
}

} // namespace game
