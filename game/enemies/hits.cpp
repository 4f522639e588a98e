// Hit records and shapes: filling a record, the bounds of its shapes, and the
// filing of its placed spheres into the per-frame lists and pools.
#include <cmath>
#include <cstdio>

#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "game/player/globals.h"
#include "sdk/ninja/ninja.h"

namespace game::enemies {

// Prepares hit records and files them for the frame's hit tests. hitInit fills a record once and
// has hitShapeInit work out a centre and radius around each of its two sphere lists. hitFile then
// takes an entry from the filed pool, and hitShapePlace moves each shape by the current matrix
// into the sphere pool, dropping shapes out of view. The two pools are filled through shared
// cursors in guest memory, so the order of cursor reads and writes matters throughout, and the
// owner's matrix must be current when hitFile is called.
float plane_depth() {
  const uint32_t camera = guest::read32(player::kCurrentCamera);
  return static_cast<float>(static_cast<int32_t>(guest::read32(camera + player::kCameraPlaneDepth)));
}

void say_pool_full() {
  static bool said = false;
  // The flag is never cleared, so the message is printed once per run, however often the pools
  // fill up.
  if (!said) {
    said = true;
    std::fprintf(stderr, "game: hit pool full; further objects are not tested for hits this frame\n");
  }
}

void say_list_unended() {
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr, "game: a hit-shape list has no end tag; it is read as its first 2048 entries\n");
  }
}

namespace {

inline bool last(uint32_t entry) { return (guest::read8(entry + kHitEntryTag) & 0x80) != 0; }
inline uint32_t entry_kind(uint32_t entry) { return guest::read8(entry + kHitEntryTag) & 0x0F; }

// Entries of a list, walked from its first through its end tag, at most the
// walk bound.
template <typename Visit> uint32_t walk_entries(uint32_t list, Visit visit) {
  // The entry with the end tag is visited and counted as well, so the result is at least 1. The
  // bound stops the walk on a list without the tag.
  for (uint32_t n = 0; n < kWalkLimit; ++n) {
    const uint32_t entry = list + 8 * n;
    visit(entry);
    if (last(entry))
      return n + 1;
  }
  say_list_unended();
  return kWalkLimit;
}

// Room for n more placed spheres.
bool spheres_fit(uint32_t n) {
  const uint32_t next = guest::read32(kHitSphereNext);
  const uint32_t end = kHitSpherePool + 16 * kHitPoolEntries;
  // The range tests come first because the subtraction is unsigned: a cursor past the end would
  // wrap to a huge amount of room. hitShapeTransform does not check for room itself, so its caller
  // must ask here beforehand.
  if (next >= kHitSpherePool && next <= end && (end - next) / 16 >= n)
    return true;
  say_pool_full();
  return false;
}

} // namespace

} // namespace game::enemies

namespace game {

using namespace enemies;

void hitInit(gptr<HitRecord> record, unsigned char kind, unsigned short hit_points, unsigned short damage,
             gptr<HitEntry> list_a, gptr<HitEntry> list_b) {
  CARRIED_ENTRY("hitInit", 0x8C078FF8, record, kind, hit_points, damage, list_a, list_b);
  const uint32_t R = record.addr;
  guest::write16(R + kHitFlags, 0);
  guest::write8(R + kHitBits, 0);
  guest::write8(R + kHitKind, kind);
  guest::write8(R + kHitAttackSphere, 255);
  guest::write8(R + kHitStruckSphere, 255);
  guest::write16(R + kHitDamage, damage);
  guest::write16(R + kHitMaxPoints, hit_points);
  guest::write16(R + kHitPoints, hit_points);
  // A list address of 0 means the record lacks this shape. Its count, centre and radius then stay
  // unwritten, and hitShapePlace looks at this word before it reads them.
  guest::write32(R + kHitShapeA + kShapeEntries, list_a.addr);
  if (list_a.addr != 0)
    hitShapeInit(gptr<HitShape>(R + kHitShapeA));
  guest::write32(R + kHitShapeB + kShapeEntries, list_b.addr);
  if (list_b.addr != 0)
    hitShapeInit(gptr<HitShape>(R + kHitShapeB));
  // 255 marks a record without a target slot; hpGaugeSet ignores such a record.
  guest::write8(R + kHitSlot, 255);
  guest::write8(R + kHitAimSlot, 255);
}

void hitShapeInit(gptr<HitShape> shape) {
  CARRIED_ENTRY("hitShapeInit", 0x8C078E98, shape);
  const uint32_t S = shape.addr;
  const uint32_t list = guest::read32(S + kShapeEntries);
  float cx = 0.0f, cy = 0.0f, cz = 0.0f;
  const uint32_t count = walk_entries(list, [&](uint32_t entry) {
    if (entry_kind(entry) == 1) {
      const uint32_t sphere = guest::read32(entry + kHitEntryValue);
      cx += guest::read_float(sphere);
      cy += guest::read_float(sphere + 4);
      cz += guest::read_float(sphere + 8);
    }
  });
  guest::write32(S + kShapeCount, count);
  if (count >= 2) {
    // The centre is the mean over the list. An entry of kind 0 sits at the origin, so it adds
    // nothing to the sums yet counts in the divisor: one sphere at x = 10 and one entry of kind 0
    // give x = 5.
    const float k = 1.0f / static_cast<float>(count);
    cx *= k;
    cy *= k;
    cz *= k;
  }
  guest::write_float(S + kShapeCentre, cx);
  guest::write_float(S + kShapeCentre + 4, cy);
  guest::write_float(S + kShapeCentre + 8, cz);
  float radius = 0.0f;
  walk_entries(list, [&](uint32_t entry) {
    float extent;
    if (entry_kind(entry) == 1) {
      const uint32_t sphere = guest::read32(entry + kHitEntryValue);
      const float dx = guest::read_float(sphere) - cx, dy = guest::read_float(sphere + 4) - cy,
                  dz = guest::read_float(sphere + 8) - cz;
      extent = njSqrt(dx * dx + dy * dy + dz * dz) + guest::read_float(sphere + 12);
    } else if (entry_kind(entry) == 0) {
      const float units = static_cast<float>(static_cast<int32_t>(guest::read32(entry + kHitEntryValue)));
      // A kind 0 entry holds its radius as an integer, scaled by a literal, and its distance from
      // the centre is the centre's own length. The shape's radius is the largest extent, so it
      // encloses each sphere whole.
      extent = njSqrt(cx * cx + cy * cy + cz * cz) + units * lit(0x8C078FF0);
    } else {
      return;
    }
    if (extent > radius)
      radius = extent;
  });
  guest::write_float(S + kShapeRadius, radius);
}

void hitShapeTransform(gptr<HitShape> shape, gptr<uint32_t> pair) {
  CARRIED_ENTRY("hitShapeTransform", 0x8C079088, shape, pair);
  // The second word of the pair is the first placed sphere's address. It must be saved before the
  // walk, which moves the cursor on by 16 for each sphere.
  guest::write32(pair.addr + 4, guest::read32(kHitSphereNext));
  walk_entries(guest::read32(shape.addr + kShapeEntries), [&](uint32_t entry) {
    const uint32_t kind = entry_kind(entry);
    if (kind > 1)
      return;
    const uint32_t next = guest::read32(kHitSphereNext);
    const uint32_t value = guest::read32(entry + kHitEntryValue);
    if (kind == 1) {
      matrixCalcPoint(gptr<float>(value), gptr<float>(next));
      // Only the centre goes through the matrix; the radius is copied as it is, so a scale in the
      // matrix does not change it.
      guest::write_float(next + 12, guest::read_float(value + 12));
    } else {
      matrixTranslation(gptr<float>(next));
      guest::write_float(next + 12, static_cast<float>(static_cast<int32_t>(value)) * lit(0x8C07910C));
    }
    guest::write32(kHitSphereNext, next + 16);
  });
}

bool sphereInView(gptr<float> sphere) {
  CARRIED_ENTRY("sphereInView", 0x8C079114, sphere);
  const uint32_t S = sphere.addr;
  const float r = guest::read_float(S + 12);
  const float d = plane_depth();
  // The sphere must touch the plane z = -d, and its x and y may pass the view's limits by up to
  // its radius. A sphere centred at z = -d passes the depth part even with radius 0.
  bool in = std::fabs(guest::read_float(S + 8) + d) <= r && std::fabs(guest::read_float(S)) <= r + lit(0x8C079184) &&
            std::fabs(guest::read_float(S + 4)) <= r + lit(0x8C079188);
  return carried::result(testing, in);
}

bool hitShapePlace(unsigned int flags, gptr<HitShape> shape, gptr<uint32_t> pair) {
  CARRIED_ENTRY("hitShapePlace", 0x8C07918C, flags, shape, pair);
  const uint32_t S = shape.addr;
  if (guest::read32(S + kShapeEntries) == 0)
    return carried::result(testing, false);
  const int32_t count = static_cast<int32_t>(guest::read32(S + kShapeCount));
  const bool unviewed = (flags & 0x100) != 0;
  if (count > 1) {
    // One sphere more than the list holds is needed, for the bounding sphere in front: a list of 3
    // takes 4.
    if (!spheres_fit(static_cast<uint32_t>(count) + 1))
      return carried::result(testing, false);
    const uint32_t bound = guest::read32(kHitSphereNext);
    matrixCalcPoint(gptr<float>(S + kShapeCentre), gptr<float>(bound));
    guest::write_float(bound + 12, guest::read_float(S + kShapeRadius));
    // The cursor has not moved yet, so a shape out of view gives up its bounding sphere simply by
    // returning; the next one overwrites it.
    if (!unviewed && !sphereInView(gptr<float>(bound)))
      return carried::result(testing, false);
    guest::write32(pair.addr, bound);
    guest::write32(kHitSphereNext, bound + 16);
    hitShapeTransform(shape, pair);
    return carried::result(testing, true);
  }
  if (!spheres_fit(1))
    return carried::result(testing, false);
  // A single sphere is its own bound, so the bounds word is 0. It has to be placed before it can
  // be tested, and a failed test therefore steps the cursor back by its 16 bytes.
  guest::write32(pair.addr, 0);
  hitShapeTransform(shape, pair);
  if (unviewed)
    return carried::result(testing, true);
  if (!sphereInView(gptr<float>(guest::read32(pair.addr + 4)))) {
    guest::write32(kHitSphereNext, guest::read32(kHitSphereNext) - 16);
    return carried::result(testing, false);
  }
  return carried::result(testing, true);
}

void hitFile(int list, gptr<HitRecord> record) {
  CARRIED_ENTRY("hitFile", 0x8C079248, list, record);
  const uint32_t R = record.addr;
  if (guest::read16(R + kHitPoints) == 0)
    return;
  const uint32_t e = guest::read32(kHitFiledNext);
  const uint32_t end = kHitFiledPool + kFiledSize * kHitPoolEntries;
  // The bounds are tested before the division for the same unsigned reason as in spheres_fit. A
  // list number outside 0 to 4 is refused without the message. Clearing the hit bits keeps a
  // record that is not filed from carrying hits of an earlier frame.
  if (e < kHitFiledPool || e > end || (end - e) / kFiledSize < 1 || static_cast<uint32_t>(list) >= kHitListCount) {
    if (static_cast<uint32_t>(list) < kHitListCount)
      say_pool_full();
    guest::write8(R + kHitBits, 0);
    return;
  }
  guest::write32(e + kFiledRecord, R);
  const uint32_t flags = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(guest::read16(R + kHitFlags))));
  const bool a = hitShapePlace(flags, gptr<HitShape>(R + kHitShapeA), gptr<uint32_t>(e + kFiledBoundsA));
  guest::write8(e + kFiledPlacedA, a ? 1 : 0);
  const bool b = hitShapePlace(flags, gptr<HitShape>(R + kHitShapeB), gptr<uint32_t>(e + kFiledBoundsB));
  guest::write8(e + kFiledPlacedB, b ? 1 : 0);
  // The pool cursor is advanced only at the end, so returning here leaves the entry free for the
  // next record. The target slot is not touched either.
  if (!a && !b) {
    guest::write8(R + kHitBits, 0);
    return;
  }
  const uint32_t L = kHitLists + 8 * static_cast<uint32_t>(list);
  // An empty list takes the entry as its head; otherwise the old tail is linked to it. The tail
  // word is read only when there is a head, so it needs no value while the list is empty.
  if (guest::read32(L) == 0)
    guest::write32(L, e);
  else
    guest::write32(guest::read32(L + 4) + kFiledNext, e);
  const uint32_t slot = guest::read8(R + kHitSlot);
  if (real_slot(slot)) {
    const uint32_t T = slot_at(slot);
    // Only a placed shape B gives a position; otherwise the slot keeps the
    // one of its last placed filing.
    if (b) {
      const uint32_t sphere = guest::read32(e + kFiledSpheresB);
      for (uint32_t i = 0; i < 12; i += 4)
        guest::write32(T + kSlotPosition + i, guest::read32(sphere + i));
    }
    guest::write32(T + kSlotRecord, R);
    guest::write8(T + kSlotInView, b ? 1 : 0);
  }
  guest::write32(e + kFiledNext, 0);
  guest::write32(L + 4, e);
  guest::write32(kHitFiledNext, e + kFiledSize);
}

} // namespace game
