// The boss's laser fans: a charge glows at one of the boss's laser points for
// 16 frames and lets go a homing laser, whose trail of up to 16 points is
// drawn as one ribbon.
#include "game/bullets/bullets.h"
#include "game/chapter5/boss_fields.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// The charge, 28 bytes.
constexpr uint32_t kChargeBoss = 0;
constexpr uint32_t kChargeHeading = 4;
constexpr uint32_t kChargePoint = 8;
constexpr uint32_t kChargeKind = 9;
constexpr uint32_t kChargeState = 10;
constexpr uint32_t kChargeCounter = 12;
constexpr uint32_t kChargeSprite = 16;
constexpr uint32_t kChargeRotation = 20;
constexpr uint32_t kChargeSize = 24;
constexpr int32_t kChargeTaskSize = 28;

// The laser, 632 bytes.
constexpr uint32_t kTarget = 0;
// 0 means no direction chosen yet, 1 adds to the heading and 2 subtracts from it.
constexpr uint32_t kTurn = 1;
// 0 flies, 1 is the single update that stops the trail, 2 fades it out.
constexpr uint32_t kState = 2;
// Index into the trail, a ring of 16 points, kept in range by masking with 15.
constexpr uint32_t kSlot = 3;
constexpr uint32_t kDelay = 4;
constexpr uint32_t kLength = 5;
constexpr uint32_t kAlpha = 6;
// Index of the player who absorbed the laser, or 255 for nobody; kTarget uses 255 in the same way.
constexpr uint32_t kAbsorber = 7;
constexpr uint32_t kRate = 8;
constexpr uint32_t kHeading = 12;
constexpr uint32_t kTargetHeading = 16;
constexpr uint32_t kSpeed = 20;
constexpr uint32_t kHead = 24;
constexpr uint32_t kVelocity = 36;
constexpr uint32_t kHit = 48;
constexpr uint32_t kHitKind = 50;
constexpr uint32_t kHitBits = 51;
// Sixteen points of x and y take 128 bytes, up to 240. The ribbon holds two edge vertices of 12
// bytes for each point, 384 bytes, up to 624.
constexpr uint32_t kTrail = 112;
constexpr uint32_t kRibbon = 240;
constexpr uint32_t kVStart = 624;
constexpr uint32_t kVStep = 628;

inline uint8_t effect_kind(uint32_t l) { return (guest::read8(l + kHitKind) & 1) != 0 ? 0 : 4; }

// The scale argument is the guest address of the literal, not its value.
void follow_effect(uint32_t l, uint32_t scale) {
  effectFollowScaled(effect_kind(l), gptr<int>(0), gptr<Word>(l + kHead), lit(scale), 0.0f);
}

// The stored heading is added to without masking, so its low 16 bits, one full turn, are what gets
// compared.
inline int32_t heading16(uint32_t l) { return static_cast<int32_t>(guest::read32(l + kHeading) & 0xFFFF); }
} // namespace

// Sprite, size and counter are left to the first update, so that has to run before the draw can
// use them. The boss is stored through taskHold so the update can ask taskHeld whether it still
// exists.
void ch5BossLaserChargeCreate(Word boss, uint8_t point, uint8_t kind, Word heading) {
  CARRIED_ENTRY("ch5BossLaserChargeCreate", 0x8C0BE858, boss, point, kind, heading);
  const uint32_t c = taskCreate(entry::kCh5BossLaserChargeUpdate, entry::kCh5BossLaserChargeDraw, kChargeTaskSize, 4);
  if (c == 0)
    return;
  core::taskHold(c + kChargeBoss, boss.bits);
  guest::write8(c + kChargePoint, point);
  guest::write8(c + kChargeKind, kind);
  guest::write32(c + kChargeHeading, heading.bits);
  guest::write8(c + kChargeState, 0);
  guest::write32(c + kChargeRotation, 0);
}

void ch5BossLaserChargeUpdate(uint32_t c) {
  CARRIED_ENTRY("ch5BossLaserChargeUpdate", 0x8C0BE734, c);
  // A charge sits on a point of its boss: with the boss gone it has nothing
  // to stand on.
  if ((guest::read8(stage::kBattleFlags) & 2) != 0 || core::taskHeld(c + kChargeBoss) == 0) {
    taskEnd(c);
    return;
  }
  uint8_t state = guest::read8(c + kChargeState);
  // State 0 falls through into state 1, so the first update already counts as 1 and the laser
  // leaves on the 16th.
  if (state == 0) {
    guest::write32(c + kChargeSprite, 0x10903);
    guest::write32(c + kChargeSize, guest::read32(0x8C0BE838));
    guest::write16(c + kChargeCounter, 0);
    guest::write8(c + kChargeState, 1);
    state = 1;
  }
  if (state == 1) {
    const uint16_t n = static_cast<uint16_t>(guest::read16(c + kChargeCounter) + 1);
    guest::write16(c + kChargeCounter, n);
    if (n == 16) {
      const uint8_t point = guest::read8(c + kChargePoint);
      // The point's address is worked out at release, so the laser starts from where the boss's
      // point is now rather than where it was when the charge began.
      ch5BossLaserCreate(guest::read8(c + kChargeKind),
                         guest::read32(c + kChargeBoss) + chapter5::boss::kLaserPoints + 12 * point,
                         Word(guest::read32(c + kChargeHeading)), lit(0x8C0BE83C));
      // Only the charge on point 0 makes the sound, so charges released together from several
      // points do not stack it.
      if (point == 0)
        soundEffect(0, 258);
      guest::write8(c + kChargeState, 2);
      guest::write32(c + kChargeRotation, randomNext());
      wf(c + kChargeSize, lit(0x8C0BE84C));
      guest::write32(c + kChargeSprite, 0x10900);
    } else {
      wf(c + kChargeSize, rf(c + kChargeSize) - lit(0x8C0BE850));
    }
  } else if (state == 2) {
    const float size = rf(c + kChargeSize);
    // Written as a negated less-than, the test also ends the task if the size is not a number.
    if (!(lit(0x8C0BE854) < size)) {
      taskEnd(c);
      return;
    }
    guest::write32(c + kChargeRotation, randomNext());
    // This is the same guest literal that sets the laser's starting speed above, so changing its
    // value alters both.
    wf(c + kChargeSize, size * lit(0x8C0BE83C));
  }
}

void ch5BossLaserChargeDraw(uint32_t c) {
  CARRIED_ENTRY("ch5BossLaserChargeDraw", 0x8C0BE60C, c);
  carried::StackFrame frame(272);
  const uint32_t pair = frame.top() - 16;
  const uint32_t point =
      guest::read32(c + kChargeBoss) + chapter5::boss::kLaserPoints + 12 * guest::read8(c + kChargePoint);
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(point), rf(point + 4), rf(point + 8) - player::planeDepth());
  const uint32_t attribute = (guest::read8(c + kChargeKind) & 1) == 0 ? 0x1840000 : 0x1870000;
  const float size = rf(c + kChargeSize);
  wf(pair, size);
  wf(pair + 4, size);
  const uint32_t sprite = guest::read32(c + kChargeSprite);
  spriteAtMatrixDepth(attribute, sprite, at(pair), rs(c + kChargeRotation), lit(0x8C0BE720));
  // The sprite number doubles as the sign that the charge is still building. The added glow grows
  // as the charge shrinks: before the random factor, a size of 1.5 gives 0.5 and a size of 0.5
  // gives 1.5.
  if (sprite == 0x10903) {
    const float r = randomFloat();
    const float s = (2.0f - size) * (lit(0x8C0BE72C) * r + 1.0f);
    wf(pair, s);
    wf(pair + 4, s);
    spriteAtMatrixDepth(attribute, 0x10A02, at(pair), 0, lit(0x8C0BE720));
  }
  njPopMatrixEx();
}

// The origin is copied, so the laser keeps no tie to the boss and flies on without it.
void ch5BossLaserCreate(uint8_t kind, uint32_t origin, Word heading, float speed) {
  CARRIED_ENTRY("ch5BossLaserCreate", 0x8C0BE4E4, kind, origin, heading, speed);
  const uint32_t l = taskCreate(entry::kCh5BossLaserUpdate, entry::kCh5BossLaserDraw, 632, 4);
  if (l == 0)
    return;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(l + kHead + i, guest::read32(origin + i));
  guest::write8(l + kTarget, 255);
  guest::write8(l + kAbsorber, 255);
  wf(l + kSpeed, speed);
  guest::write32(l + kHeading, heading.bits);
  guest::write32(l + kTargetHeading, heading.bits);
  guest::write8(l + kTurn, 0);
  guest::write8(l + kState, 0);
  hitInit(gptr<HitRecord>(l + kHit), kind, 10, 10, gptr<HitEntry>(0x8C107A04), gptr<HitEntry>(0x8C107A04));
  ws(l + kRate, 176);
  guest::write8(l + kSlot, 0);
  guest::write8(l + kLength, 0);
  guest::write8(l + kDelay, 10);
  const float z = -player::planeDepth();
  // Depth is written once for the 32 ribbon vertices; the update rewrites only their x and y.
  for (uint32_t k = 0; k < 32; ++k)
    wf(l + kRibbon + 12 * k + 8, z);
  wf(l + kTrail, rf(l + kHead));
  wf(l + kTrail + 4, rf(l + kHead + 4));
  for (uint32_t i = 0; i < 12; i += 4)
    wf(l + kVelocity + i, 0.0f);
  guest::write8(l + kAlpha, 255);
  guest::write8(l + kSlot, 1);
}

// Flight steers, moves the head and adds a trail point; a stopped laser shortens and fades
// instead. Either way the ribbon is then rebuilt from the trail for the draw, and a flying laser
// moves kSlot on last.
void ch5BossLaserUpdate(uint32_t l) {
  CARRIED_ENTRY("ch5BossLaserUpdate", 0x8C0BDF6C, l);
  carried::StackFrame frame(312);
  const uint32_t ahead = frame.top() - 52;
  if (guest::read8(l + kState) == 0 && (guest::read8(stage::kBattleFlags) & 2) != 0) {
    follow_effect(l, 0x8C0BDFF4);
    guest::write8(l + kState, 1);
  }
  bool flying = guest::read8(l + kState) == 0;
  if (flying) {
    bool aim = true;
    const uint8_t delay = guest::read8(l + kDelay);
    // For the first nine updates there is no target, so the laser goes straight. On the tenth it
    // picks a player and turns towards it in that same update, with the direction and turn rate
    // chosen afresh.
    if (delay != 0) {
      guest::write8(l + kDelay, static_cast<uint8_t>(delay - 1));
      if (delay == 1) {
        guest::write8(l + kTarget, static_cast<uint8_t>(targetPlayerIndex(at(l + kHead))));
        guest::write8(l + kTurn, 0);
      }
    } else {
      const uint8_t bits = guest::read8(l + kHitBits);
      // Hit bits without 0x80 mean a player absorbed the laser, and bit 3 says which: 0x08 credits
      // player 1. With 0x80 set it merely loses its target and holds its heading.
      if (bits != 0 && (bits & 0x80) == 0) {
        const uint8_t who = (bits >> 3) & 1;
        guest::write8(l + kAbsorber, who);
        playerAbsorb(static_cast<int8_t>(who), 10);
        guest::write8(l + kState, 1);
        flying = false;
        aim = false;
      } else {
        if ((bits & 0x80) != 0) {
          guest::write8(l + kTarget, 255);
          guest::write32(l + kTargetHeading, guest::read32(l + kHeading));
        }
        // The bounds are tested only without a target, so a homing laser may leave them and come
        // back.
        if (guest::read8(l + kTarget) == 255) {
          const float x = rf(l + kHead), y = rf(l + kHead + 4);
          if (x < lit(0x8C0BE07C) || lit(0x8C0BE080) < x || y < lit(0x8C0BE084) || lit(0x8C0BE088) < y) {
            guest::write8(l + kState, 1);
            flying = false;
            aim = false;
          }
        }
      }
    }
    if (aim) {
      const uint8_t target = guest::read8(l + kTarget);
      if (target != 255) {
        const uint32_t p = player::record(static_cast<uint32_t>(static_cast<int8_t>(target)));
        // A target that no longer qualifies is dropped for good: the present heading becomes the
        // wanted one and no new player is sought.
        if (p == 0 || guest::read8(p + 3) > 2 || (guest::read8(p + 1) & 8) != 0) {
          guest::write8(l + kTarget, 255);
          guest::write32(l + kTargetHeading, guest::read32(l + kHeading));
        } else {
          const float hx = rf(l + kHead), hy = rf(l + kHead + 4);
          // Heading 0 points along +y, since the velocity is (0, speed) turned about Z, which
          // gives (-sin, cos). Hence the negated x difference: a player straight along +x yields
          // minus a quarter turn.
          guest::write32(l + kTargetHeading, static_cast<uint32_t>(cpu::ftrc(
                                                 mathAtan2(-(rf(p + 96) - hx), rf(p + 100) - hy) * lit(0x8C0BE0E8))));
        }
      }
      const int d = angleDiff(guest::read32(l + kTargetHeading), static_cast<unsigned short>(heading16(l)));
      const int a = d < 0 ? -d : d;
      if (guest::read8(l + kTurn) == 0) {
        guest::write8(l + kTurn, d < 1 ? 2 : 1);
        ws(l + kRate, 176);
      }
      const int32_t rate = rs(l + kRate);
      int32_t move;
      // Within reach of the turn rate, the laser closes half the gap, so a difference of 100 turns
      // it by 50, and re-picks its direction. Farther off it keeps the direction it had and raises
      // the rate by 176 an update, up to 4096.
      if (rate >= a) {
        guest::write8(l + kTurn, d < 1 ? 2 : 1);
        move = a >> 1;
      } else {
        const int32_t raised = rate + 176 > 4096 ? 4096 : rate + 176;
        ws(l + kRate, raised);
        move = raised;
      }
      const uint32_t h = guest::read32(l + kHeading);
      guest::write32(l + kHeading,
                     guest::read8(l + kTurn) == 1 ? h + static_cast<uint32_t>(move) : h - static_cast<uint32_t>(move));
      const int d2 = angleDiff(guest::read32(l + kTargetHeading), static_cast<unsigned short>(heading16(l)));
      float speed = rf(l + kSpeed);
      // More than 10240 units, 56.25 degrees, still to turn slows the laser down to a floor, which
      // tightens its curve; otherwise it speeds up to a ceiling.
      if ((d2 < 0 ? -d2 : d2) > 10240) {
        speed *= lit(0x8C0BE1C4);
        if (speed < lit(0x8C0BE1C8))
          speed = lit(0x8C0BE1C8);
      } else {
        speed *= lit(0x8C0BE264);
        if (speed > lit(0x8C0BE268))
          speed = lit(0x8C0BE268);
      }
      wf(l + kSpeed, speed);
      njPushMatrixEx();
      njRotateZ(at(0), rs(l + kHeading));
      wf(ahead, 0.0f);
      wf(ahead + 4, speed);
      wf(ahead + 8, 0.0f);
      // The vector also passes through the matrix that was current before the push, so the update
      // relies on that one adding no turn or shift of its own.
      njCalcPointEx(at(ahead), at(l + kVelocity));
      njPopMatrixEx();
      wf(l + kHead, rf(l + kHead) + rf(l + kVelocity));
      wf(l + kHead + 4, rf(l + kHead + 4) + rf(l + kVelocity + 4));
      const uint32_t slot = l + kTrail + 8 * guest::read8(l + kSlot);
      wf(slot, rf(l + kHead));
      wf(slot + 4, rf(l + kHead + 4));
    }
  }
  if (!flying) {
    const uint8_t state = guest::read8(l + kState);
    if (state == 1) {
      // The last flying update moved kSlot past the newest point; stepping back once, with 0
      // wrapping to 15, makes the ribbon start at the head again.
      guest::write8(l + kSlot, static_cast<uint8_t>((guest::read8(l + kSlot) - 1) & 15));
      if (guest::read8(l + kAbsorber) != 255)
        follow_effect(l, 0x8C0BE2D4);
      // With the newest point fixed, a shorter length drops the oldest one, so the tail catches up
      // with the head.
      const int8_t length = static_cast<int8_t>(guest::read8(l + kLength) - 1);
      guest::write8(l + kLength, static_cast<uint8_t>(length));
      if (length <= 1) {
        taskEnd(l);
        return;
      }
      guest::write8(l + kState, 2);
    } else if (state == 2) {
      const uint8_t alpha = guest::read8(l + kAlpha);
      // Tested before the subtraction so the byte cannot wrap: ten steps of 24 take 255 to 15, and
      // the next update ends the laser unless its length has run out first.
      if (alpha <= 23) {
        taskEnd(l);
        return;
      }
      const int8_t length = static_cast<int8_t>(guest::read8(l + kLength) - 1);
      guest::write8(l + kLength, static_cast<uint8_t>(length));
      if (length <= 1) {
        taskEnd(l);
        return;
      }
      guest::write8(l + kAlpha, static_cast<uint8_t>(alpha - 24));
    }
  }
  const uint8_t state = guest::read8(l + kState);
  // Length grows by one per flying update and stops at 16, the size of the ring.
  if (state == 0 && static_cast<int8_t>(guest::read8(l + kLength)) <= 15)
    guest::write8(l + kLength, static_cast<uint8_t>(guest::read8(l + kLength) + 1));
  const int8_t length = static_cast<int8_t>(guest::read8(l + kLength));
  // A ribbon needs two points, and this test also keeps length - 1 from being zero in the
  // divisions below.
  if (length >= 2) {
    int pairs = length;
    if (state == 0) {
      wf(l + kVStart, 0.0f);
      if (length > 15) {
        wf(l + kVStep, lit(0x8C0BE3F4));
        pairs = 16;
      } else {
        wf(l + kVStep, 1.0f / static_cast<float>(length - 1));
      }
    } else {
      // While fading, the texture starts further along as the trail shortens, and the step is
      // sized to end at 1, so the tail end keeps its part of the texture.
      const float v0 = lit(0x8C0BE37C) * static_cast<float>(16 - length);
      wf(l + kVStart, v0);
      wf(l + kVStep, (1.0f - v0) / static_cast<float>(length - 1));
    }
    if (pairs > 16)
      pairs = 16;
    uint32_t i = guest::read8(l + kSlot);
    float px = 0.0f, py = 0.0f;
    const float w = lit(0x8C0BE4E0);
    for (int k = 0; k < pairs; ++k) {
      const float x = rf(l + kTrail + 8 * i), y = rf(l + kTrail + 8 * i + 4);
      // The walk runs from head to tail, so the later angles point against the flight. The head's
      // heading gets a half turn to match; without it the first pair would have its edges swapped
      // and the ribbon would twist.
      const int32_t angle = k == 0 ? static_cast<int32_t>(guest::read32(l + kHeading) + 0x8000)
                                   : cpu::ftrc(mathAtan2(-(x - px), y - py) * lit(0x8C0BE4D4));
      const float s = njSin(angle), c = njCos(angle);
      const uint32_t pair = l + kRibbon + 24 * static_cast<uint32_t>(k);
      // The offset (cos, sin) is at right angles to the direction (-sin, cos), which puts the two
      // vertices on opposite edges of the trail.
      wf(pair, x - c * w);
      wf(pair + 4, y - s * w);
      wf(pair + 12, x + c * w);
      wf(pair + 16, y + s * w);
      px = x;
      py = y;
      i = (i - 1) & 15;
    }
  }
  // Moved on only after the ribbon has used kSlot as its newest point; the next flying update
  // writes there, over the oldest point once the ring is full.
  if (state == 0)
    guest::write8(l + kSlot, static_cast<uint8_t>((guest::read8(l + kSlot) + 1) & 15));
}

void ch5BossLaserDraw(uint32_t l) {
  CARRIED_ENTRY("ch5BossLaserDraw", 0x8C0BDD7C, l);
  carried::StackFrame frame(1088);
  const uint32_t buffer = frame.top() - 804;
  const uint32_t point = frame.top() - 816;
  // Hit bits still present at draw time stop the laser here, and the next update fades it without
  // crediting a player.
  if (guest::read8(l + kState) == 0 && guest::read8(l + kHitBits) != 0)
    guest::write8(l + kState, 1);
  njPushMatrixEx();
  njTranslate(at(0), rf(l + kHead), rf(l + kHead + 4), rf(l + kHead + 8) - player::planeDepth());
  // Filed only with a target, so the laser cannot be hit during its opening delay or after it has
  // lost its player.
  if (guest::read8(l + kState) == 0 && guest::read8(l + kTarget) != 255)
    hitFile(4, gptr<HitRecord>(l + kHit));
  njPopMatrixEx();
  const int8_t length = static_cast<int8_t>(guest::read8(l + kLength));
  if (length < 2)
    return;
  const uint32_t attribute = (guest::read8(l + kHitKind) & 2) != 0 ? 0x1810000 : 0x1870000;
  // Capping at 16 pairs keeps the strip to 32 vertices of 24 bytes, 768 in all, which fit the
  // stack space between the buffer and the frame's top.
  const uint32_t n = 2u * static_cast<uint32_t>(length > 16 ? 16 : length);
  guest::write32(frame.top() - 828, n);
  // White with the fade in the top byte: an alpha of 255 gives 0xFFFFFFFF and 15 gives 0x0FFFFFFF.
  const uint32_t colour = static_cast<uint32_t>(guest::read8(l + kAlpha)) << 24 | 0xFFFFFF;
  float v = rf(l + kVStart);
  const float step = rf(l + kVStep);
  for (uint32_t j = 0; j < n; ++j) {
    const uint32_t vertex = buffer + 24 * j;
    njCalcPointEx(at(l + kRibbon + 12 * j), at(point));
    // The ribbon is projected to screen coordinates here because the strip is drawn as a 2D
    // texture.
    njCalcScreen(at(point), at(vertex), at(vertex + 4));
    wf(vertex + 8, 1.0f);
    wf(vertex + 12, (j & 1) == 0 ? 0.0f : lit(0x8C0BDF54));
    wf(vertex + 16, v);
    guest::write32(vertex + 20, colour);
    // V moves on after the odd vertex, so both edges of a pair share one value while U tells them
    // apart.
    if ((j & 1) != 0)
      v += step;
  }
  spriteMode(attribute);
  spriteTexture(attribute, 0x10C00);
  njDrawTexture2DExStart(1);
  njDrawTexture2DExSetData(at(buffer), static_cast<int32_t>(n));
  njDrawTexture2DExEnd();
}

} // namespace game
