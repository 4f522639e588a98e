// Rings of explosions flying outward from a centre, and the standard bursts
// of a destroyed object: an explosion, a shock ring, a ring of explosions and
// sprays of particles.
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/draw/draw.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Builds compound explosions out of simpler effects. explosionBurst and explosionBurstFixed fill a
// Burst with numbers and hand it to burst, which fires one explosion, a shock ring tied to it, a
// ring of explosions and five sprays of particles. The rings go through explosionRingKind2 to
// explosionRing, which places explosions around a circle and calls effectExplosion for each. The
// numbers draw on one random sequence, so the order of the random calls is part of the result.
inline constexpr uint32_t kRingJitter = 0x8C080C20;

// What tells the two bursts apart.
struct Burst {
  // drag and scale go to the central explosion only; the ring's explosions get theirs from
  // explosionRingKind2.
  float drag, scale;
  float ring_scale, ring_radius;
  uint32_t count;
  float radius, speed_base, speed_range;
  float spray_mul, spray_base, spray_add, spray_range; // speedBase = spray_mul × (spray_base × r + spray_add)
  float all_base, all_range;
  float size_base, size_range;
};

void burst(uint32_t position, uint32_t velocity, const Burst& b, float last) {
  // R is drawn before S in its own statement because the order in which arguments are evaluated is
  // not fixed. S & 0x1FF less 0x100 gives -256 to 255.
  const uint32_t R = randomNext();
  const uint32_t S = randomNext();
  const uint32_t e = effectExplosion(0x00, gptr<int32_t>(position), gptr<int32_t>(velocity), static_cast<int32_t>(R),
                                     static_cast<int32_t>(S & 0x1FF) - 0x100, 0.0f, b.drag, b.scale);
  // With no explosion there is no position for the ring to follow.
  if (e != 0)
    shockRingFire(0x84, static_cast<int32_t>(e + kExplosionPosition), gptr<uint32_t>(0), 0x1F, b.ring_scale, 1.0f,
                  b.ring_radius, last);
  explosionRingKind2(gptr<float>(position), gptr<float>(velocity), b.count, b.radius, b.speed_base, b.speed_range);
  // Four sprays of eight. With a spread mask of 0 the eight particles share one angle, between
  // 0x6000 and 0x9FFF, a quarter turn around 0x8000. The random r changes the base speed per
  // spray, and effectParticles varies it per particle.
  for (int i = 0; i < 4; ++i) {
    const float r = randomFloat();
    const uint32_t m = randomNext();
    effectParticles(4, gptr<float>(position), static_cast<int32_t>((m & 0x3FFF) + 0x6000), 0, 8,
                    b.spray_mul * (b.spray_base * r + b.spray_add), b.spray_range, b.size_base, b.size_range);
  }
  // Forty more particles go out over the full turn, which makes 72 in a burst.
  effectParticles(4, gptr<float>(position), 0x8000, 0xFFFF, 40, b.all_base, b.all_range, b.size_base, b.size_range);
}

} // namespace

void explosionRing(uint32_t flags, gptr<float> centre, gptr<float> velocity, uint32_t count, float radius,
                   float speedBase, float speedRange, float scale, float drag) {
  CARRIED_ENTRY("explosionRing", 0x8C080A70, flags, centre, velocity, count, radius, speedBase, speedRange, scale,
                drag);
  carried::StackFrame frame(328);
  const uint32_t P = frame.top() - 72, V = frame.top() - 60;
  // Only the low byte of count is used, so 256 would give no explosions.
  const uint32_t n = count & 0xFF;
  auto angle = static_cast<int32_t>(randomNext());
  // The division drops the remainder: 7 explosions are 9362 apart and cover 65534 of the 65536
  // units, an unnoticeable gap. The random start angle keeps rings from lining up.
  const auto step = static_cast<int32_t>(divs32(0x10000, n));
  const uint32_t C = centre.addr;
  for (uint32_t i = 0; i < n; ++i) {
    const float k = lit(kRingJitter);
    const float s = njSin(angle), c = njCos(angle);
    const float r1 = randomFloat();
    // Sine goes to x and cosine to y, so angle 0 points along y. Each axis has its own random
    // stretch, which makes the ring slightly uneven; z is copied from the centre.
    guest::write_float(P, s * (radius * (k * r1 + 1.0f)) + guest::read_float(C));
    const float r2 = randomFloat();
    guest::write_float(P + 4, c * (radius * (k * r2 + 1.0f)) + guest::read_float(C + 4));
    guest::write32(P + 8, guest::read32(C + 8));
    const float r3 = randomFloat();
    float vx = s * (speedBase + speedRange * r3);
    const float r4 = randomFloat();
    float vy = c * (speedBase + speedRange * r4);
    float vz = 0.0f;
    // A null velocity is allowed and leaves the ring without drift; otherwise the vector is added
    // to each explosion's outward speed.
    if (velocity.addr != 0) {
      vx += guest::read_float(velocity.addr);
      vy += guest::read_float(velocity.addr + 4);
      vz += guest::read_float(velocity.addr + 8);
    }
    guest::write_float(V, vx);
    guest::write_float(V + 4, vy);
    guest::write_float(V + 8, vz);
    const float r5 = randomFloat();
    const uint32_t R = randomNext();
    const uint32_t S = randomNext();
    effectExplosion(flags, gptr<int32_t>(P), gptr<int32_t>(V), static_cast<int32_t>(R),
                    static_cast<int32_t>(S & 0x1FF) - 0x100, 0.0f, drag, scale * (k * r5 + 2.0f));
    // Unsigned addition lets the angle wrap without signed overflow.
    angle = static_cast<int32_t>(static_cast<uint32_t>(angle) + static_cast<uint32_t>(step));
  }
}

void explosionRingKind2(gptr<float> centre, gptr<float> velocity, uint32_t count, float radius, float speedBase,
                        float speedRange) {
  CARRIED_ENTRY("explosionRingKind2", 0x8C080C28, centre, velocity, count, radius, speedBase, speedRange);
  // Fixes the flags, a scale of 1.0 and the drag; explosionRingKind82 does the same with flags
  // 0x82 and its own drag word.
  explosionRing(0x02, centre, velocity, count, radius, speedBase, speedRange, 1.0f, lit(0x8C080C3C));
}

void explosionRingKind82(gptr<float> centre, gptr<float> velocity, uint32_t count, float radius, float speedBase,
                         float speedRange) {
  CARRIED_ENTRY("explosionRingKind82", 0x8C080C44, centre, velocity, count, radius, speedBase, speedRange);
  explosionRing(0x82, centre, velocity, count, radius, speedBase, speedRange, 1.0f, lit(0x8C080C5C));
}

void explosionBurst(gptr<float> position, gptr<float> velocity, uint32_t count, float size, float explosionScale,
                    float unused, float last) {
  CARRIED_ENTRY("explosionBurst", 0x8C080DB4, position, velocity, count, size, explosionScale, unused, last);
  // Sizes of 1 or more scale the ring's speeds directly. Below 1 the shortfall is multiplied by a
  // factor first. At exactly 1 both forms give 1, so there is no jump between them.
  const float t = !(size < 1.0f) ? size : 1.0f - (1.0f - size) * lit(0x8C080F14);
  Burst b{};
  b.drag = lit(0x8C080F04);
  b.scale = explosionScale * lit(0x8C080F00);
  b.ring_scale = size;
  b.ring_radius = lit(0x8C080F0C);
  b.count = count;
  // The ring's radius follows the size: 1.5 gives 3.0. At size 1 it is 2.0, the radius
  // explosionBurstFixed uses.
  b.radius = size + size;
  b.speed_base = t * lit(0x8C080F14);
  b.speed_range = t * lit(0x8C080F18);
  b.spray_mul = size;
  b.spray_base = lit(0x8C080F24);
  b.spray_add = lit(0x8C080F28);
  b.spray_range = lit(0x8C080F38);
  b.all_base = size + size;
  b.all_range = lit(0x8C080F24);
  b.size_base = lit(0x8C080F34);
  b.size_range = lit(0x8C080F2C);
  burst(position.addr, velocity.addr, b, last);
}

void explosionBurstFixed(gptr<float> position, gptr<float> velocity, float unused1, float unused2, float unused3,
                         float last) {
  CARRIED_ENTRY("explosionBurstFixed", 0x8C080C64, position, velocity, unused1, unused2, unused3, last);
  Burst b{};
  b.drag = lit(0x8C080D80);
  b.scale = lit(0x8C080D7C);
  b.ring_scale = 1.0f;
  b.ring_radius = lit(0x8C080D88);
  // Fixed numbers take the place of the count and size that explosionBurst receives from its
  // caller.
  b.count = 7;
  b.radius = 2.0f;
  b.speed_base = lit(0x8C080D94);
  b.speed_range = lit(0x8C080D90);
  b.spray_mul = 1.0f;
  b.spray_base = lit(0x8C080DA0);
  b.spray_add = lit(0x8C080DA4);
  b.spray_range = lit(0x8C080D90);
  b.all_base = 2.0f;
  b.all_range = lit(0x8C080DA0);
  b.size_base = lit(0x8C080DB0);
  b.size_range = lit(0x8C080DA8);
  burst(position.addr, velocity.addr, b, last);
}

} // namespace game
