// The homing laser: launched with the ship, it locks onto a target slot,
// turns toward it at a growing rate, strikes through its own hit record, and
// is drawn as a ribbon through its head's past positions.
#include <algorithm>
#include <cstdlib>

#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/player/common.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace player;
using namespace enemies;

namespace {

// As a stored byte this means no target. slot_of reads the same byte signed, so the tests there
// are against -1, while fresh results of laserTarget are compared with 255.
constexpr uint8_t kNoSlot = 255;

int8_t slot_of(uint32_t L) { return static_cast<int8_t>(guest::read8(L + kLaserTargetSlot)); }
// Keeps the laser's own slot and the copy in its hit record equal. Write both together, or the hit
// record would go on naming a target the laser has given up.
void set_slot(uint32_t L, uint8_t slot) {
  guest::write8(L + kLaserTargetSlot, slot);
  guest::write8(L + kLaserHit + kHitAimSlot, slot);
}
// A ring of sixteen x, y pairs. The mask lets callers count backwards past zero: index 0 minus 1
// gives entry 15.
uint32_t history(uint32_t L, uint32_t i) { return L + kLaserHistory + 8 * (i & 15); }
// The heading toward a point, by the literal that turns radians into angle units.
int32_t heading_to(uint32_t factor, uint32_t target, float x, float y) {
  // Angle 0 points along +y and growing angles turn toward -x, the same convention by which the
  // update rotates (0, speed, 0) into a velocity. The result is truncated toward zero.
  return cpu::ftrc(lit(factor) * mathAtan2(-(x_of(target) - x), y_of(target) - y));
}
void effect_at_head(uint32_t L, uint8_t kind) {
  callee::effectFollowScaled((kind & 1) != 0 ? 0x80 : 0x84, 0, L + kLaserPosition, 1.0f, 1.0f);
}
// Gives up a target slot that is still in use.
void unaim(uint32_t L, uint8_t kind) {
  // Callers check for -1 first, as that value would be passed on as slot 255. The stored slot is
  // left as it is, so a laser that flies on must also call set_slot with kNoSlot.
  const int8_t slot = slot_of(L);
  if (callee::hitSlotUsed(static_cast<uint8_t>(slot)))
    callee::hitSlotUnaim(slot, kind);
}

// The ribbon's vertex pairs through the newest history points.
void build_ribbon(uint32_t L, uint8_t state) {
  // Expects the history index to name the newest point. In flight the trail gains one point per
  // update up to 16; afterwards the update shortens it and this code just follows the count.
  int8_t count = static_cast<int8_t>(guest::read8(L + kLaserTrailCount));
  if (state == 0 && count < 16)
    guest::write8(L + kLaserTrailCount, static_cast<uint8_t>(++count));
  // One point makes no ribbon, and the divisions below by the count minus one need at least two.
  if (count <= 1)
    return;
  int n = count;
  if (state == 0) {
    guest::write_float(L + kLaserVStart, 0.0f);
    if (n < 16) {
      // Spreads the texture from 0 at the head to 1 at the tail. With 5 points the step is 0.25,
      // giving 0, 0.25, 0.5, 0.75 and 1.
      guest::write_float(L + kLaserVStep, 1.0f / static_cast<float>(n - 1));
    } else {
      n = 16;
      guest::write_float(L + kLaserVStep, lit(0x8C078034));
    }
  } else {
    // A shortened trail starts further into the texture, by one literal for each point short of
    // 16. The rest is split over the remaining gaps, so the last pair still lands on 1.
    const float start = lit(0x8C077FAC) * static_cast<float>(16 - count);
    guest::write_float(L + kLaserVStart, start);
    guest::write_float(L + kLaserVStep, (1.0f - start) / static_cast<float>(count - 1));
  }
  const uint32_t index = guest::read8(L + kLaserHistoryIndex);
  uint32_t previous = 0;
  for (int k = 0; k < n; ++k) {
    const uint32_t h = history(L, index - static_cast<uint32_t>(k));
    const float hx = x_of(h), hy = y_of(h);
    int32_t b;
    // The other points take the direction from the newer point back to the older one. The head has
    // no newer point, so its heading is turned by half a circle to match; otherwise the first pair
    // would have its sides swapped and the ribbon would cross itself.
    if (k == 0)
      b = static_cast<int32_t>(guest::read32(L + kLaserAngle) + 0x8000u);
    else
      b = cpu::ftrc(lit(0x8C07810C) * mathAtan2(-(hx - x_of(previous)), hy - y_of(previous)));
    const float s = njSin(b), c = njCos(b);
    const uint32_t v = L + kLaserRibbon + 24 * static_cast<uint32_t>(k);
    // (c, s) is at right angles to the direction b, so the two vertices lie one unit to either
    // side of the point. Only x and y are written; the z between them was set at creation.
    guest::write_float(v, hx - c);
    guest::write_float(v + 4, hy - s);
    guest::write_float(v + 12, hx + c);
    guest::write_float(v + 16, hy + s);
    previous = h;
  }
}

} // namespace

// Launches one laser, or quietly does nothing when no task memory is left. The task starts in
// state 0 with its first target already claimed, if there is one.
void playerLaserCreate(char p, unsigned char polarity, gptr<float> point, int heading, float speed) {
  CARRIED_ENTRY("playerLaserCreate", 0x8C078118, p, polarity, point, heading, speed);
  const uint32_t L = taskCreate(entry::kLaserUpdate, entry::kLaserDraw, kLaserSize, 2);
  if (L == 0)
    return;
  // The second player's lasers carry an extra 8, so polarity 2 becomes 10. The low bits keep their
  // meaning for the tests on 1 and 2 in the update and the draw.
  const auto kind = static_cast<uint8_t>(polarity + (p != 0 ? 8 : 0));
  guest::write8(L + kLaserPlayer, static_cast<uint8_t>(p));
  // The position moves with the laser, but the origin stays at the launch point, and target
  // searches during the launch phase start from there.
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(L + kLaserPosition + i, guest::read32(point.addr + i));
    guest::write32(L + kLaserOrigin + i, guest::read32(point.addr + i));
  }
  guest::write_float(L + kLaserSpeed, speed);
  guest::write32(L + kLaserAngle, static_cast<uint32_t>(heading));
  guest::write8(L + kLaserTurnDir, 0);
  guest::write8(L + kLaserState, 0);
  callee::hitInit(L + kLaserHit, kind, 1, 10, 0x8C0D1394, 0);
  guest::write16(L + kLaserHit + kHitFlags, guest::read16(L + kLaserHit + kHitFlags) | 0x0101);
  guest::write8(L + kLaserTargetSlot, kNoSlot);
  const uint8_t slot = callee::laserTarget(L + kLaserOrigin, 0);
  set_slot(L, slot);
  // Aiming at a slot is a claim that unaim gives back later with the same kind, so it is made only
  // for a real slot.
  if (slot != kNoSlot) {
    callee::hitSlotAim(slot, kind);
    guest::write8(L + kLaserTurnDir, 0);
  }
  guest::write8(L + kLaserLaunchTimer, 12);
  const int64_t h = heading;
  // Until a target takes over, the laser steers to half the angle left between its launch heading
  // and a half turn, on the same side. Heading 0x6000 gives -((0x6000 - 0x8000) >> 1) = 0x1000,
  // and -0x6000 gives -0x1000. A heading of 0 takes the second case and gives -0x4000.
  const int64_t target = -((static_cast<int32_t>(heading) > 0 ? h - 0x8000 : h + 0x8000) >> 1);
  guest::write32(L + kLaserTargetAngle, static_cast<uint32_t>(target));
  guest::write32(L + kLaserTurnRate, 40);
  guest::write8(L + kLaserHistoryIndex, 0);
  guest::write8(L + kLaserTrailCount, 0);
  // The ribbon is transformed outside AtPlane, so its 32 vertices carry the plane's depth
  // themselves. It is read once here and kept for the laser's life.
  const float z = -planeDepth();
  for (uint32_t v = 0; v < 32; ++v)
    guest::write_float(L + kLaserRibbon + 12 * v + 8, z);
  guest::write_float(L + kLaserHistory, x_of(L + kLaserPosition));
  guest::write_float(L + kLaserHistory + 4, y_of(L + kLaserPosition));
  put3(L + kLaserVelocity, 0.0f, 0.0f, 0.0f);
  guest::write8(L + kLaserAlpha, 255);
  // Entry 0 holds the launch point, so the first update writes entry 1.
  guest::write8(L + kLaserHistoryIndex, 1);
}

// Runs one frame of a laser. State 0 steers and moves it, state 1 is a single frame that lets go
// of the target and freezes the head, and state 2 fades the trail until the task ends. A change
// from 0 to 1 is handled in the same call.
void playerLaserUpdate(gptr<unsigned char> laser) {
  CARRIED_ENTRY("playerLaserUpdate", 0x8C077990, laser);
  const uint32_t L = laser.addr;
  carried::StackFrame frame(0x138);
  const uint32_t scratch = frame.top() - 0x34;
  const uint8_t kind = guest::read8(L + kLaserHit + kHitKind);
  uint8_t state = guest::read8(L + kLaserState);
  if (state == 0) {
    const uint32_t pos = L + kLaserPosition;
    if ((guest::read8(stage::kBattleFlags) & 8) != 0) {
      effect_at_head(L, kind);
      state = 1;
      guest::write8(L + kLaserState, 1);
    } else {
      bool aimed = false; // steering toward a target position
      uint32_t target = 0;
      bool seek = false;
      if (const uint8_t t = guest::read8(L + kLaserLaunchTimer); t != 0) {
        guest::write8(L + kLaserLaunchTimer, t - 1);
        // A target that can no longer be hit is released before the search below, so the claim on
        // it does not outlast the laser's interest.
        if (slot_of(L) != -1 && !callee::hitSlotTargetable(slot_of(L))) {
          unaim(L, kind);
          set_slot(L, kNoSlot);
        }
        if (slot_of(L) == -1) {
          const uint8_t s = callee::laserTarget(L + kLaserOrigin, 0);
          set_slot(L, s);
          if (s != kNoSlot)
            callee::hitSlotAim(s, kind);
        }
        const uint32_t P = record(guest::read8(L + kLaserPlayer));
        // The ship's last displacement is added to the laser while it launches. Modes 3 and up are
        // left out: the update in which a ship dies puts it back at the start, and that jump would
        // otherwise drag the laser along.
        if (P != 0 && guest::read8(P + kMode) < 3) {
          const float mx = guest::read_float(P + kMoveX), my = guest::read_float(P + kMoveY);
          guest::write_float(pos, x_of(pos) + mx);
          guest::write_float(pos + 4, y_of(pos) + my);
          const uint32_t index = guest::read8(L + kLaserHistoryIndex);
          // The recorded points move too, or the ribbon would kink. The index runs from 1 to 12
          // over the launch, so the ring has not wrapped and entries below the index are exactly
          // those written.
          for (uint32_t i = 0; i < index; ++i) {
            const uint32_t h = history(L, i);
            guest::write_float(h, x_of(h) + mx);
            guest::write_float(h + 4, y_of(h) + my);
          }
        }
      } else if (slot_of(L) == -1) {
        const float x = x_of(pos), y = y_of(pos);
        // Written as a negated inside test, so a coordinate that is not a number also counts as
        // outside and ends the flight.
        if (!(x >= lit(0x8C077B70) && x <= lit(0x8C077B74) && y >= lit(0x8C077B78) && y <= lit(0x8C077B7C))) {
          state = 1;
          guest::write8(L + kLaserState, 1);
        } else {
          seek = true;
        }
      } else if (!callee::hitSlotTargetable(slot_of(L))) {
        unaim(L, kind);
        set_slot(L, kNoSlot);
        seek = true;
      } else {
        target = callee::hitSlotPosition(static_cast<uint8_t>(slot_of(L)));
        // Taken again from the slot's current position on each such update, so the laser follows a
        // moving target.
        guest::write32(L + kLaserTargetAngle,
                       static_cast<uint32_t>(heading_to(0x8C077BD8, target, x_of(pos), y_of(pos))));
        aimed = true;
      }
      if (seek) {
        const uint8_t s = callee::laserTarget(pos, 0);
        if (s != kNoSlot) {
          const uint32_t at = callee::hitSlotPosition(s);
          const int32_t a = heading_to(0x8C077C70, at, x_of(pos), y_of(pos));
          const int32_t d = callee::angleDiff(static_cast<uint32_t>(a), guest::read16(L + kLaserAngle));
          // Accepts a new target only within just under an eighth of a turn to either side of the
          // heading; a difference of 0x2000 is refused. Without one, the laser goes on toward its
          // last target angle.
          if (d >= -0x1FFF && d <= 0x1FFF) {
            set_slot(L, s);
            callee::hitSlotAim(s, kind);
            guest::write32(L + kLaserTargetAngle, static_cast<uint32_t>(a));
            guest::write8(L + kLaserTurnDir, 0);
            target = at;
            aimed = true;
          }
        }
      }
      if (state == 0) {
        // Steering: the turn rate grows each frame; a laser keeps the way it
        // began to turn until it is within one frame's turn of its heading.
        const uint32_t target_angle = guest::read32(L + kLaserTargetAngle);
        int32_t d = callee::angleDiff(target_angle, guest::read16(L + kLaserAngle));
        int32_t m = std::abs(d);
        uint8_t dir = guest::read8(L + kLaserTurnDir);
        int32_t rate = static_cast<int32_t>(guest::read32(L + kLaserTurnRate));
        // Direction 0 marks a fresh turn: the side is picked from the sign of d and the rate
        // restarts, so the first frame turns by at most 0x400 + 40 = 0x428.
        if (dir == 0) {
          dir = d < 1 ? 2 : 1;
          rate = 0x400;
        }
        rate = std::min(rate + 40, 0x2000);
        uint32_t angle = guest::read32(L + kLaserAngle);
        uint32_t step = static_cast<uint32_t>(rate);
        // Close to the heading the side is chosen anew and half the gap is closed, so the turn
        // cannot overshoot: a gap of 0x300 gives a step of 0x180.
        if (rate >= m) {
          dir = d < 1 ? 2 : 1;
          step = static_cast<uint32_t>(m >> 1);
        }
        if (dir == 1)
          angle += step;
        else if (dir == 2)
          angle -= step;
        guest::write8(L + kLaserTurnDir, dir);
        guest::write32(L + kLaserTurnRate, static_cast<uint32_t>(rate));
        guest::write32(L + kLaserAngle, angle);
        d = callee::angleDiff(target_angle, static_cast<uint16_t>(angle));
        m = std::abs(d);
        float speed = guest::read_float(L + kLaserSpeed);
        // Measured again after the turn. Within 0x2800, about 56 degrees, the speed is held below
        // a ceiling; further off it takes another factor and is held above a floor.
        if (m <= 0x2800) {
          speed *= lit(0x8C077DD0);
          if (speed > lit(0x8C077DD4))
            speed = lit(0x8C077DD4);
        } else {
          speed *= lit(0x8C077D70);
          if (speed < lit(0x8C077D74))
            speed = lit(0x8C077D74);
        }
        guest::write_float(L + kLaserSpeed, speed);
        const float x = x_of(pos), y = y_of(pos);
        bool lands = false;
        if (aimed) {
          const float reach = speed * lit(0x8C077DD0);
          const float dx = x_of(target) - x, dy = y_of(target) - y;
          // Compares squared lengths, which saves a square root. The head snaps onto the target
          // once it is within reach and the turn rate exceeds the remaining angle. Without aimed,
          // target is 0 and must not be read.
          lands = reach * reach >= dx * dx + dy * dy && rate > m;
        }
        if (lands) {
          guest::write_float(pos, x_of(target));
          guest::write_float(pos + 4, y_of(target));
        } else {
          const uint32_t velocity = L + kLaserVelocity;
          njPushMatrixEx();
          njRotateZ(gptr<float>(0), static_cast<int32_t>(angle));
          put3(scratch, 0.0f, speed, 0.0f);
          njCalcPointEx(gptr<float>(scratch), gptr<float>(velocity));
          njPopMatrixEx();
          guest::write_float(pos, x + x_of(velocity));
          guest::write_float(pos + 4, y + y_of(velocity));
        }
        const uint32_t h = history(L, guest::read8(L + kLaserHistoryIndex));
        guest::write_float(h, x_of(pos));
        guest::write_float(h + 4, y_of(pos));
      }
    }
  }
  // Not an else: a flight ended above must pass through here in the same call. The index had
  // already moved on to the next free entry, so stepping it back once names the newest point
  // again.
  if (state == 1) {
    if (slot_of(L) != -1)
      unaim(L, kind);
    guest::write8(L + kLaserHistoryIndex, (guest::read8(L + kLaserHistoryIndex) - 1) & 15);
    if ((guest::read8(L + kLaserHit + kHitBits) & 0x80) != 0)
      effect_at_head(L, kind);
    const auto count = static_cast<int8_t>(guest::read8(L + kLaserTrailCount) - 1);
    guest::write8(L + kLaserTrailCount, static_cast<uint8_t>(count));
    // The count is signed, so a laser ended before it had a trail goes from 0 to -1 and is removed
    // here too.
    if (count <= 1) {
      taskEnd(L);
      return;
    }
    state = 2;
    guest::write8(L + kLaserState, 2);
  } else if (state == 2) {
    const uint8_t alpha = guest::read8(L + kLaserAlpha);
    // Stops before the subtraction below could wrap. A full trail runs out first: it enters state
    // 2 with 15 points and ends on the fourteenth update there, with alpha at 255 - 13 * 16 = 47.
    if (alpha <= 15) {
      taskEnd(L);
      return;
    }
    const auto count = static_cast<int8_t>(guest::read8(L + kLaserTrailCount) - 1);
    guest::write8(L + kLaserTrailCount, static_cast<uint8_t>(count));
    if (count <= 1) {
      taskEnd(L);
      return;
    }
    guest::write8(L + kLaserAlpha, alpha - 16);
  }
  // The index advances only after the ribbon is built, because the ribbon starts at the point just
  // written.
  build_ribbon(L, state);
  if (state == 0)
    guest::write8(L + kLaserHistoryIndex, (guest::read8(L + kLaserHistoryIndex) + 1) & 15);
}

void playerLaserDraw(int laser) {
  CARRIED_ENTRY("playerLaserDraw", 0x8C077794, laser);
  const auto L = static_cast<uint32_t>(laser);
  const uint32_t hit = L + kLaserHit;
  uint8_t state = guest::read8(L + kLaserState);
  // The draw notices the hit record's bit and ends the flight, so the record is not filed again
  // below; the next update does the rest of the work.
  if (state == 0 && (guest::read8(hit + kHitBits) & 0x80) != 0) {
    state = 1;
    guest::write8(L + kLaserState, 1);
  }
  {
    const uint32_t pos = L + kLaserPosition;
    const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
    // A laser without a target files no hit record. The block also ends the life of at before the
    // ribbon is transformed.
    if (state == 0 && slot_of(L) != -1)
      callee::hitFile(2, hit);
  }
  const auto count = static_cast<int8_t>(guest::read8(L + kLaserTrailCount));
  if (count <= 1)
    return;
  carried::StackFrame frame(0x340);
  const uint32_t top = frame.top();
  // At most 32 vertices of 24 bytes, 0x300 in all, which fit the frame between first and its top.
  const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(count), 16);
  const uint32_t vertices = 2 * n;
  guest::write32(top - 0x33C, vertices);
  const uint32_t point = top - 0x330;
  const uint32_t first = top - 0x324;
  // White with the fading alpha in the top byte: 255 gives 0xFFFFFFFF, 239 gives 0xEFFFFFFF.
  const uint32_t colour = (static_cast<uint32_t>(guest::read8(L + kLaserAlpha)) << 24) | 0xFFFFFF;
  const float u = lit(0x8C077978);
  const float step = guest::read_float(L + kLaserVStep);
  float v = guest::read_float(L + kLaserVStart);
  for (uint32_t i = 0; i < vertices; ++i) {
    const uint32_t out = first + 24 * i;
    njCalcPointEx(gptr<float>(L + kLaserRibbon + 12 * i), gptr<float>(point));
    njCalcScreen(gptr<float>(point), gptr<float>(out), gptr<float>(out + 4));
    guest::write_float(out + 8, 1.0f);
    guest::write_float(out + 12, (i & 1) != 0 ? u : 0.0f);
    guest::write_float(out + 16, v);
    guest::write32(out + 20, colour);
    // Moves on after the second vertex of a pair, so both sides of the ribbon share one v.
    if ((i & 1) != 0)
      v += step;
  }
  const uint32_t id = (guest::read8(hit + kHitKind) & 2) != 0 ? 0x01840000 : 0x01870000;
  callee::spriteMode(id);
  callee::spriteTexture(id, 0x10C00);
  njDrawTexture2DExStart(1);
  njDrawTexture2DExSetData(gptr<float>(first), static_cast<int32_t>(vertices));
  njDrawTexture2DExEnd();
}

} // namespace game
