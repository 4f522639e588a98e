// The collision pass: the start of the hit system for a stage, and the update
// that tests what the previous frame's draws filed and applies the hits.
#include <cstdio>

#include "game/enemies/common.h"
#include "game/stage/stage.h"
#include "sdk/ninja/ninja.h"

namespace game::enemies {

namespace {

// The filed entries of list n in order, at most the pool's size.
template <typename Visit> void walk_filed(uint32_t n, Visit visit) {
  // Each list head takes eight bytes, and its first word is the address of the first entry, zero
  // for an empty list. The count is checked before each visit, so a chain looped by damage ends
  // after the pool's size instead of hanging the frame.
  uint32_t e = guest::read32(kHitLists + 8 * n);
  for (uint32_t k = 0; e != 0; ++k) {
    if (k == kHitPoolEntries) {
      say_list_unended();
      return;
    }
    const uint32_t next = guest::read32(e + kFiledNext);
    visit(e);
    e = next;
  }
}

// Spheres of different types take different numbers of words, so the low four bits of an entry's
// tag pick the word count from a table. A count of 4 there moves the sphere pointer on by 16
// bytes.
inline uint32_t entry_step(uint32_t entry) {
  return 4 * guest::read32(kHitEntryWords + 4 * (guest::read8(entry + kHitEntryTag) & 0x0F));
}

} // namespace

} // namespace game::enemies

namespace game {

using namespace enemies;

void hitStart() {
  CARRIED_ENTRY("hitStart", 0x8C079824);
  const uint32_t pass = taskCreate(entry::kHitPass, 0, 4, 3);
  if (pass != 0)
    survive(pass);
  else
    std::fprintf(stderr, "game: no task memory for the hit pass; nothing is struck in this stage\n");
  const uint32_t clear = taskCreate(0, entry::kHitListsClear, 0, 0);
  if (clear != 0)
    survive(clear);
  else
    std::fprintf(stderr, "game: no task memory for the hit lists' clearing; hits stop after the first frames\n");
  // The lists are emptied here as well as by the task, so that the first pass does not walk heads
  // left from before.
  hitListsClear();
  sceneryClear();
  hitSlotsInit();
  guest::write8(kHitSoundTimer, 0);
  guest::write8(kHitSoundKind, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kHitSoundPoint + i, 0);
}

void hitListsClear() {
  CARRIED_ENTRY("hitListsClear", 0x8C079744);
  for (uint32_t i = 0; i < 40; i += 4)
    guest::write32(kHitLists + i, 0);
  // Heads and pool cursors go back together: with only the cursors reset, the heads would still
  // lead to entries that new filings overwrite.
  guest::write32(kHitFiledNext, kHitFiledPool);
  guest::write32(kHitSphereNext, kHitSpherePool);
}

void hitListsResetHits() {
  CARRIED_ENTRY("hitListsResetHits", 0x8C079350);
  for (uint32_t n = 0; n < kHitListCount; ++n)
    walk_filed(n, [](uint32_t e) { guest::write8(guest::read32(e + kFiledRecord) + kHitBits, 0); });
}

void hitPass() {
  CARRIED_ENTRY("hitPass", 0x8C079780);
  const uint8_t timer = guest::read8(kHitSoundTimer);
  // After a sound the timer holds 4, so the next four passes only count down and the fifth may
  // play again. A request made meanwhile stays pending. As this runs before the tests, a hit is
  // heard in a later pass than the one that found it.
  if (timer != 0) {
    guest::write8(kHitSoundTimer, timer - 1);
  } else {
    const uint8_t kind = guest::read8(kHitSoundKind);
    if (kind != 0) {
      soundEffect(kHitSoundPoint, guest::read16(kHitSoundNumbers + 2 * (kind - 1)));
      guest::write8(kHitSoundTimer, 4);
      guest::write8(kHitSoundKind, 0);
    }
  }
  hitListsResetHits();
  // 255 stands for no slot; hitApply overwrites it, and the last qualifying hit of the pass is the
  // one that stays.
  guest::write8(kHitGaugeSlot, 255);
  // Order matters, because points lost in one call are seen by the next. Lists 3 and 4 are targets
  // first and attackers afterwards, and a record brought to 0 points there still attacks, since
  // only the target's points are checked.
  hitTestLists(2, 3);
  hitTestLists(1, 4);
  hitTestLists(4, 0);
  hitTestLists(3, 0);
}

void hitTestLists(int attacker_list, int target_list) {
  CARRIED_ENTRY("hitTestLists", 0x8C079554, attacker_list, target_list);
  // As unsigned values, negative list numbers become huge, so the one upper-limit check rejects
  // them too.
  const uint32_t x = static_cast<uint32_t>(attacker_list), y = static_cast<uint32_t>(target_list);
  if (x >= kHitListCount || y >= kHitListCount)
    return;
  if (guest::read32(kHitLists + 8 * x) == 0 || guest::read32(kHitLists + 8 * y) == 0)
    return;
  walk_filed(x, [&](uint32_t fa) {
    const uint32_t ra = guest::read32(fa + kFiledRecord);
    // What the pair tests read of the attacker, which no hit changes.
    const bool placed_a = guest::read8(fa + kFiledPlacedA) != 0;
    const uint8_t ka = guest::read8(ra + kHitKind);
    const bool needs_20 = (guest::read16(ra + kHitFlags) & 0x10) != 0;
    const uint8_t aim = guest::read8(ra + kHitAimSlot);
    walk_filed(y, [&](uint32_t fb) {
      const uint32_t rb = guest::read32(fb + kFiledRecord);
      // Read afresh for each pair, so a target emptied by an earlier attacker in this pass takes
      // no further hit.
      if (guest::read16(rb + kHitPoints) == 0)
        return;
      if (!placed_a || guest::read8(fb + kFiledPlacedB) == 0)
        return;
      // The target's high four bits list which of the attacker's low kind bits can strike it. A
      // target kind of 0x32 accepts an attacker kind of 0x01 (3 & 1 is 1) but not 0x04 (3 & 4 is
      // 0).
      if (((guest::read8(rb + kHitKind) >> 4) & ka) == 0)
        return;
      if (needs_20 && (guest::read16(rb + kHitFlags) & 0x20) == 0)
        return;
      // An attacker with an aim slot other than 255 passes through everything except the target
      // holding that slot.
      if (aim != 255 && aim != guest::read8(rb + kHitSlot))
        return;
      if (!hitBoundsTest(gptr<HitFiled>(fa), gptr<HitFiled>(fb)))
        return;
      // Entries and spheres are walked in step: eight bytes per entry, and a tag-dependent size
      // per sphere. Advancing one without the other would pair a sphere with the wrong tag.
      uint32_t a_entry = guest::read32(ra + kHitShapeA + kShapeEntries);
      uint32_t a_sphere = guest::read32(fa + kFiledSpheresA);
      for (int32_t i = 0; i < static_cast<int32_t>(kWalkLimit); ++i) {
        uint32_t b_entry = guest::read32(rb + kHitShapeB + kShapeEntries);
        uint32_t b_sphere = guest::read32(fb + kFiledSpheresB);
        for (int32_t j = 0; j < static_cast<int32_t>(kWalkLimit); ++j) {
          if (njCollisionCheckSS(gptr<float>(a_sphere), gptr<float>(b_sphere)) != 0) {
            hitApply(ka & 0x0F, attacker_list, target_list, gptr<float>(b_sphere), gptr<HitRecord>(ra),
                     gptr<HitRecord>(rb));
            // The index is compared as a signed byte, so a stored 0xFF counts as -1 and even
            // sphere 0 replaces it. Across several hits the highest index is kept.
            if (i > static_cast<int8_t>(guest::read8(ra + kHitAttackSphere)))
              guest::write8(ra + kHitAttackSphere, static_cast<uint8_t>(i));
            if (j > static_cast<int8_t>(guest::read8(rb + kHitStruckSphere)))
              guest::write8(rb + kHitStruckSphere, static_cast<uint8_t>(j));
            // The first touching pair of spheres settles it: one attacker strikes one target at
            // most once per call, however many spheres overlap.
            return;
          }
          // Bit 0x80 marks the last entry and is checked after its sphere has been tested, so the
          // last sphere counts too.
          if ((guest::read8(b_entry + kHitEntryTag) & 0x80) != 0)
            break;
          if (j + 1 == static_cast<int32_t>(kWalkLimit))
            say_list_unended();
          b_sphere += entry_step(b_entry);
          b_entry += 8;
        }
        if ((guest::read8(a_entry + kHitEntryTag) & 0x80) != 0)
          return;
        if (i + 1 == static_cast<int32_t>(kWalkLimit))
          say_list_unended();
        a_sphere += entry_step(a_entry);
        a_entry += 8;
      }
    });
  });
}

bool hitBoundsTest(gptr<HitFiled> attacker, gptr<HitFiled> target) {
  CARRIED_ENTRY("hitBoundsTest", 0x8C079518, attacker, target);
  const uint32_t a = guest::read32(attacker.addr + kFiledBoundsA), b = guest::read32(target.addr + kFiledBoundsB);
  // True here means only that the pair needs the sphere tests. When both have bounds, these are
  // not compared; when one lacks them, its first sphere stands in.
  if (a != 0 && b != 0)
    return carried::result(testing, true);
  const uint32_t sa = a != 0 ? a : guest::read32(attacker.addr + kFiledSpheresA);
  const uint32_t sb = b != 0 ? b : guest::read32(target.addr + kFiledSpheresB);
  return carried::result(testing, njCollisionCheckSS(gptr<float>(sa), gptr<float>(sb)) != 0);
}

void hitApply(unsigned char bits, int attacker_list, int target_list, gptr<float> sphere, gptr<HitRecord> attacker,
              gptr<HitRecord> target) {
  CARRIED_ENTRY("hitApply", 0x8C079384, bits, attacker_list, target_list, sphere, attacker, target);
  const uint32_t A = attacker.addr, T = target.addr;
  const uint8_t target_kind = guest::read8(T + kHitKind);
  const bool same = ((bits ^ target_kind) & 3) == 0;
  const uint8_t aim = guest::read8(A + kHitAimSlot), slot = guest::read8(T + kHitSlot);
  if ((aim == 255 && slot != 255) || (aim != 255 && aim == slot))
    guest::write8(kHitGaugeSlot, slot);
  const uint16_t target_flags = guest::read16(T + kHitFlags);
  int32_t points = 0;
  // Either of bits 0x02 and 0x04 keeps the target's points as they are. Otherwise damage doubles
  // when the low two kind bits differ and is capped at what is left: damage 3 doubled to 6 against
  // 5 points takes 5, leaves 0 and scores 50.
  if ((target_flags & 0x06) == 0) {
    uint16_t d = guest::read16(A + kHitDamage);
    if (!same)
      d = static_cast<uint16_t>(d << 1);
    const uint16_t hp = guest::read16(T + kHitPoints);
    if (d > hp)
      d = hp;
    guest::write16(T + kHitPoints, static_cast<uint16_t>(hp - d));
    points = 10 * d;
  }
  // Combined with OR so that several hits in one pass add up; hitListsResetHits clears them at the
  // start of the next.
  guest::write8(T + kHitBits, guest::read8(T + kHitBits) | bits);
  // With bit 0x04 the target notes the hit, but the attacker gets no bits, no score and no sound.
  if ((target_flags & 0x04) != 0)
    return;
  const uint16_t attacker_flags = guest::read16(A + kHitFlags);
  uint8_t attacker_bits = guest::read8(A + kHitBits);
  if ((target_flags & 0x02) == 0)
    attacker_bits |= 0x80;
  // The target's low two kind bits go into bits 4 and 5. Kind 2 on a target without flag 0x02
  // gives 0x20 with 0x80, or 0xA0.
  attacker_bits |= static_cast<uint8_t>((target_kind & 3) << 4);
  guest::write8(A + kHitBits, attacker_bits);
  if ((target_flags & 0x08) == 0 && (attacker_flags & 0x01) != 0)
    scoreAdd((guest::read8(A + kHitKind) >> 3) & 1, points);
  // The points are read again after the damage, so a target left with 0 or 1 requests no sound
  // here.
  if ((attacker_flags & 0x40) != 0) {
    if ((target_flags & 0x02) != 0)
      hitSoundRequest(1, sphere);
    else if (guest::read16(T + kHitPoints) >= 2)
      hitSoundRequest(same ? 2 : 3, sphere);
  }
}

void hitSoundRequest(char kind, gptr<float> point) {
  CARRIED_ENTRY("hitSoundRequest", 0x8C0794B4, kind, point);
  const uint8_t pending = guest::read8(kHitSoundKind);
  bool take = false;
  // Higher kinds win while a request is pending: 1 needs an empty place, 2 replaces only 1, and 3
  // replaces anything, even an earlier 3. So the first 2 keeps its point, while the latest 3 sets
  // its own.
  switch (kind) {
  case 1:
    take = pending == 0;
    break;
  case 2:
    take = pending <= 1;
    break;
  case 3:
    take = true;
    break;
  default:
    break;
  }
  if (!take)
    return;
  guest::write8(kHitSoundKind, static_cast<uint8_t>(kind));
  // Only two words are taken from the point; the third keeps the zero that hitStart wrote.
  guest::write32(kHitSoundPoint, guest::read32(point.addr));
  guest::write32(kHitSoundPoint + 4, guest::read32(point.addr + 4));
}

} // namespace game
