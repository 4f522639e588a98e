// Link bullets: bullets of a chain, each drawn and filed turned along the
// chain and stretched by the span between its neighbours.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace bullets;

namespace {

// Zero lies along +y, and a displacement along -x gives a positive quarter turn. `k` converts
// radians to the integer angle unit before truncation, so each caller supplies its own literal.
int32_t heading(float k, float dx, float dy) { return cpu::ftrc(k * mathAtan2(-dx, dy)); }

} // namespace

// Returns the new task, or 0 when none could be made. Only the new bullet's back link is set; the
// neighbour named by `link` is read but not changed, so its next link is left to the caller. With
// flags 0 the bullet picks from 16 sprites, may spark and is worth one absorb unit.
uint32_t linkBulletCreate(unsigned int owner, unsigned int flags, unsigned char kind, gptr<float> position, float speed,
                          float width, int angle, unsigned int link) {
  CARRIED_ENTRY("linkBulletCreate", 0x8C07E144, owner, flags, kind, position, speed, width, angle, link);
  carried::StackFrame frame(304);
  const uint32_t V = frame.top() - 16;
  njPushMatrixEx();
  // The velocity is worked out under a unit matrix, and the push and pop keep the caller's matrix
  // as it was.
  njUnitMatrix(gptr<float>(0));
  vectorFromAngle(speed, angle, gptr<float>(V));
  njPopMatrixEx();
  const uint32_t B = taskCreate(entry::kLinkBulletUpdate, entry::kLinkBulletDraw, kLinkBulletSize, 4);
  if (B == 0)
    return carried::result(testing, 0u);
  guest::write32(B + kLinkOwner, owner);
  const float x = guest::read_float(position.addr), y = guest::read_float(position.addr + 4);
  guest::write_float(B + kPosition, x);
  guest::write_float(B + kPosition + 4, y);
  const uint32_t depth = guest::read32(position.addr + 8);
  // The third component of the given position is a draw depth, not a place: it goes to its own
  // field, or a default literal replaces it, and the bullet's z is set to zero.
  guest::write32(B + kDepth, exponent_set(depth) ? depth : guest::read32(0x8C07E3DC));
  guest::write_float(B + kPosition + 8, 0.0f);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(B + kVelocity + i, guest::read32(V + i));
  guest::write_float(B + kMargin, 0.0f);
  guest::write_float(B + kLinkWidth, width);
  guest::write8(B + kLinkFlicker, 0);
  guest::write32(B + kLinkRotation, static_cast<uint32_t>(angle));
  guest::write32(B + kLinkSpriteBase, 0x11000);
  // The mask limits the random sprite: 7 allows 0x11000 to 0x11007, 15 allows up to 0x1100F. The
  // update applies the stored mask again at each flicker.
  const uint8_t mask = (flags & 2) != 0 ? 7 : 15;
  guest::write8(B + kLinkPatternMask, mask);
  guest::write32(B + kLinkSpriteNumber, 0x11000 + (randomNext() & mask));
  guest::write_float(B + kLinkScaleX, width * (lit(0x8C07E3E8) * randomFloat() + 1.0f));
  guest::write32(B + kLinkBack, link);
  guest::write32(B + kLinkNext, 0);
  // With a neighbour the bullet turns towards it and stretches by the distance between them.
  // Without one it keeps the firing angle and uses its width for both directions.
  if (link != 0) {
    const float dx = guest::read_float(link + kPosition) - x, dy = guest::read_float(link + kPosition + 4) - y;
    guest::write32(B + kLinkRotation, static_cast<uint32_t>(heading(lit(0x8C07E3F0), dx, dy)));
    guest::write_float(B + kLinkScaleY, njSqrt(dx * dx + dy * dy) / lit(0x8C07E3F8));
  } else {
    guest::write_float(B + kLinkScaleY, width);
  }
  guest::write8(B + kLinkSparkTimer, 0);
  hitInit(gptr<HitRecord>(B + kHit), kind, 1, 1, gptr<HitEntry>(0x8C0D14A0), gptr<HitEntry>(0x8C0D14A0));
  // The kind is read back from the hit record, so hitInit has to run first. An even kind sets
  // 0x10000 in both flag words, an odd kind leaves it clear.
  const uint32_t variant = ((~static_cast<uint32_t>(guest::read8(B + kHit + enemies::kHitKind))) & 1u) << 16;
  guest::write32(B + kLinkSpriteFlags, 0x800002u | variant | ((flags & 1) == 0 ? 0x1000000u : 0u));
  guest::write32(B + kLinkSparkFlags, 0x21800000u | variant);
  guest::write8(B + kLinkSparks, (flags & 8) != 0 ? 0 : 1);
  guest::write8(B + kLinkAbsorbUnits, (flags & 16) != 0 ? 3 : 1);
  return carried::result(testing, B);
}

// The exits are tested in order: out of bounds ends quietly, absorbed ends at the ship, and a
// dying owner, a hit or the battle flag ends with a vanish. Only a surviving bullet moves,
// flickers and sparks.
void linkBulletUpdate(gptr<Bullet> bullet) {
  CARRIED_ENTRY("linkBulletUpdate", 0x8C07DD34, bullet);
  const uint32_t B = bullet.addr;
  carried::StackFrame frame(296);
  const float m = guest::read_float(B + kMargin);
  const float x = guest::read_float(B + kPosition), y = guest::read_float(B + kPosition + 4);
  if (x < lit(0x8C07DD80) - m || m + lit(0x8C07DD84) < x || y < lit(0x8C07DD88) - m || m + lit(0x8C07DD8C) < y) {
    taskEnd(B);
    return;
  }
  // Tested before the hit bits below, because an absorbed bullet can carry the player bit there
  // and would otherwise vanish instead. Bit 3 names the player: 0x08 gives player 1.
  if (guest::read16(B + kHit + enemies::kHitPoints) == 0) {
    const uint32_t p = (guest::read8(B + kHit + enemies::kHitBits) >> 3) & 1u;
    const uint32_t S = player::record(p) + player::kPosition;
    // Half a turn reverses the heading to the ship, so the bullet is set at a fixed distance from
    // the ship, on the side it came from, before the absorb effect starts.
    const int32_t A = heading(lit(0x8C07DE44), guest::read_float(S) - x, guest::read_float(S + 4) - y) + 0x8000;
    const uint32_t W = frame.top() - 16;
    vectorFromAngle(lit(0x8C07DE4C), A, gptr<float>(W));
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write_float(B + kPosition + i, guest::read_float(S + i) + guest::read_float(W + i));
    bulletAbsorb(bullet, guest::read8(B + kLinkAbsorbUnits));
    taskEnd(B);
    return;
  }
  const uint32_t owner = guest::read32(B + kLinkOwner);
  if ((owner != 0 && task_ending(owner)) || guest::read8(B + kHit + enemies::kHitBits) != 0 ||
      (guest::read8(stage::kBattleFlags) & 0x02) != 0) {
    bulletVanish(gptr<raw_word<unsigned int, float>>(B));
    taskEnd(B);
    return;
  }
  // Links to ending neighbours are cleared so that the draw does not measure a span to a task that
  // is going away. It then falls back on this bullet's own position.
  for (const uint32_t held : {kLinkBack, kLinkNext})
    if (const uint32_t t = guest::read32(B + held); t != 0 && task_ending(t))
      guest::write32(B + held, 0);
  guest::write_float(B + kPosition, x + guest::read_float(B + kVelocity));
  guest::write_float(B + kPosition + 4, y + guest::read_float(B + kVelocity + 4));
  const uint8_t t = guest::read8(B + kLinkFlicker);
  guest::write8(B + kLinkFlicker, static_cast<uint8_t>(t + 1));
  const float width = guest::read_float(B + kLinkWidth);
  // The sprite and width change on every second update. The counter's wrap from 255 to 0 keeps
  // that rhythm. A negative width mirrors the sprite.
  if ((t & 1) != 0) {
    const uint32_t r = randomNext();
    guest::write32(B + kLinkSpriteNumber,
                   guest::read32(B + kLinkSpriteBase) + (guest::read8(B + kLinkPatternMask) & (r >> 12)));
    float sx = width * (lit(0x8C07E094) * randomFloat() + 1.0f);
    if (randomFloat() > 0.0f)
      sx = -sx;
    guest::write_float(B + kLinkScaleX, sx);
  }
  if (guest::read8(B + kLinkSparks) == 0)
    return;
  // A spark lives on its timer. It starts at 4 with alpha 80, then the next updates show 255, 160
  // and 80, and at 0 it is gone. Each step rescales it and gives it a new random turn.
  if (const uint8_t timer = guest::read8(B + kLinkSparkTimer); timer != 0) {
    const uint8_t n = static_cast<uint8_t>(timer - 1);
    guest::write8(B + kLinkSparkTimer, n);
    if (n == 0)
      return;
    if (n <= 3)
      guest::write8(B + kLinkSparkAlpha, n == 1 ? 80 : n == 2 ? 160 : 255);
    const float k = lit(0x8C07E13C);
    for (uint32_t i = 0; i < 8; i += 4)
      guest::write_float(B + kLinkSparkScale + i, guest::read_float(B + kLinkSparkScale + i) * k);
    guest::write32(B + kLinkSparkRotation, randomNext());
    return;
  }
  // With no spark running, one starts when the low five random bits are all zero, about one update
  // in 32.
  if ((randomNext() & 0x1F) != 0)
    return;
  guest::write8(B + kLinkSparkTimer, 4);
  const uint32_t W = frame.top() - 32;
  const float wx = width * randomFloat() * lit(0x8C07E098);
  const float wy = lit(0x8C07E09C) * randomFloat();
  put3(W, wx, wy, 0.0f);
  njPushMatrixEx();
  njUnitMatrix(gptr<float>(0));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(B + kLinkRotation)));
  // The random offset is turned with the bullet and then added to its moved position. The result
  // is stored as a fixed point, so the spark stays behind while the bullet flies on.
  njCalcPointEx(gptr<float>(W), gptr<float>(B + kLinkSparkPosition));
  njPopMatrixEx();
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(B + kLinkSparkPosition + i,
                       guest::read_float(B + kLinkSparkPosition + i) + guest::read_float(B + kPosition + i));
  const float s = width * (lit(0x8C07E094) * randomFloat() + lit(0x8C07E0B4));
  guest::write_float(B + kLinkSparkScale, s);
  guest::write_float(B + kLinkSparkScale + 4, s);
  guest::write8(B + kLinkSparkAlpha, 80);
  guest::write32(B + kLinkSparkRotation, randomNext());
}

void linkBulletDraw(gptr<float> bullet) {
  CARRIED_ENTRY("linkBulletDraw", 0x8C07DB84, bullet);
  const uint32_t B = bullet.addr;
  const uint32_t back = guest::read32(B + kLinkBack), next = guest::read32(B + kLinkNext);
  const uint32_t R = back != 0 ? back : B;
  // The divisor follows the number of neighbours: the first literal serves a span from back to
  // next, the second a span that starts or ends at this bullet.
  float D = lit(back != 0 ? 0x8C07DCF8 : 0x8C07DCFC);
  uint32_t N = B;
  if (next != 0)
    N = next;
  else
    D = lit(0x8C07DCFC);
  // With no neighbours both ends are this bullet, and the stored rotation and stretch stay as they
  // were.
  if (R != N) {
    const float dx = guest::read_float(R + kPosition) - guest::read_float(N + kPosition);
    const float dy = guest::read_float(R + kPosition + 4) - guest::read_float(N + kPosition + 4);
    guest::write32(B + kLinkRotation, static_cast<uint32_t>(heading(lit(0x8C07DD04), dx, dy)));
    guest::write_float(B + kLinkScaleY, njSqrt(dx * dx + dy * dy) / D);
  }
  const float c = player::planeDepth();
  const int32_t rotation = static_cast<int32_t>(guest::read32(B + kLinkRotation));
  njPushMatrixEx();
  njTranslate(gptr<float>(0), guest::read_float(B + kPosition), guest::read_float(B + kPosition + 4),
              guest::read_float(B + kPosition + 8) - c);
  spriteAtMatrixDepth(guest::read32(B + kLinkSpriteFlags), guest::read32(B + kLinkSpriteNumber),
                      gptr<float>(B + kLinkScaleX), rotation, guest::read_float(B + kDepth));
  // The sprite took its rotation and scale as arguments, so the matrix is turned and stretched
  // only now, to make the filed hit shape cover the same span as the picture.
  njRotateZ(gptr<float>(0), rotation);
  njScale(gptr<float>(0), 1.0f, guest::read_float(B + kLinkScaleY), 1.0f);
  hitFile(4, gptr<HitRecord>(B + kHit));
  njPopMatrixEx();
  if (guest::read8(B + kLinkSparkTimer) == 0)
    return;
  // A fresh push, because the spark has its own stored position and must not inherit the bullet's
  // turn and stretch.
  njPushMatrixEx();
  njTranslate(gptr<float>(0), guest::read_float(B + kLinkSparkPosition), guest::read_float(B + kLinkSparkPosition + 4),
              guest::read_float(B + kLinkSparkPosition + 8) - c);
  guest::write8(draw::kSpriteAlpha, guest::read8(B + kLinkSparkAlpha));
  spriteAtMatrixDepth(guest::read32(B + kLinkSparkFlags), 0x10900, gptr<float>(B + kLinkSparkScale),
                      static_cast<int32_t>(guest::read32(B + kLinkSparkRotation)), lit(0x8C07DD30));
  njPopMatrixEx();
}

} // namespace game
