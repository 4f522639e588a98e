// The sprite corner variants: four source corners (offsets from an anchor, y
// upward) turned into the four screen vertices of one quad, for a placement,
// an angle and a colour. Callers reach them through the corner table by
// guest address.
#include "game/draw/common.h"
#include "sdk/ninja/globals.h"

namespace game {

using namespace draw;

namespace {

// Where the aspect factors apply.
enum class Aspect { kTogether, kOffsets, kPosition, kNone, kTurned };

// Rotates and scales each source corner about the anchor, then places it by `aspect`. Corner
// records are 24 bytes: x and y at 0 and 4, two words at 12 and 16 that are copied as they are,
// and the colour at 20. The scale at place +12 and +16 is read only when `scaled`, so an unscaled
// placement needs just three floats.
uint32_t corners(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour,
                 Aspect aspect, bool scaled) {
  const uint32_t p = place.addr;
  const float px = rdf(p), py = rdf(p + 4), pz = rdf(p + 8);
  const float sx = scaled ? rdf(p + 12) : 1.0f, sy = scaled ? rdf(p + 16) : 1.0f;
  const float cx = rdf(ninja::kCentreX), cy = rdf(ninja::kCentreY);
  const float ax = rdf(ninja::kAspectX), ay = rdf(ninja::kAspectY);
  const bool turned = aspect == Aspect::kTurned;
  // An angle of 0 skips the sine and cosine. A turned quad always rotates, as 0x4000 adds a
  // quarter of the 65536-unit circle.
  const bool rotate = turned || angle != 0;
  float s = 0.0f, c = 1.0f;
  if (rotate) {
    const int32_t a = turned ? angle + 0x4000 : angle;
    s = njSin(a);
    c = njCos(a);
  }
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t from = source.addr + 24 * i, to = destination.addr + 24 * i;
    const float x = rdf(from), y = rdf(from + 4);
    float a, b;
    if (scaled) {
      const float xs = sx * x, ys = sy * y;
      if (rotate) {
        const float cxs = c * xs, sys = s * ys, cys = c * ys, sxs = s * xs;
        a = cxs + sys;
        b = cys - sxs;
      } else {
        a = xs;
        b = ys;
      }
    } else if (rotate) {
      const float cx0 = c * x, sy0 = s * y;
      a = cx0 + sy0;
      // Fused here, while the scaled branch rounds both products separately; making the two alike
      // can change the last bits of a result.
      b = std::fma(c, y, x * -s);
    } else {
      a = x;
      b = y;
    }
    float dx, dy;
    // With cx 320, ax 0.5, px 420 and a 10, dx is 375 for kTogether, 425 for kOffsets, 380 for
    // kPosition and 430 for kNone. The offset b is subtracted because source y points up and
    // screen y down.
    switch (aspect) {
    case Aspect::kTogether:
      dx = px + a;
      dx = (dx - cx) * ax + cx;
      dy = py - b;
      dy = (dy - cy) * ay + cy;
      break;
    case Aspect::kOffsets:
      dx = px + ax * a;
      dy = py - ay * b;
      break;
    case Aspect::kPosition:
      dx = cx + ax * (px - cx);
      dx = dx + a;
      dy = cy + ay * (py - cy);
      dy = dy - b;
      break;
    case Aspect::kNone:
      dx = px + a;
      dy = py - b;
      break;
    case Aspect::kTurned:
    default:
      // Turns the anchor itself a quarter about the screen centre: one 10 to the right of it lands
      // 10 below. No aspect factor applies.
      dx = (cx - (py - cy)) + a;
      dy = ((px - cx) + cy) - b;
      break;
    }
    wrf(to, dx);
    wrf(to + 4, dy);
    wrf(to + 8, pz);
    guest::write32(to + 12, guest::read32(from + 12));
    guest::write32(to + 16, guest::read32(from + 16));
    guest::write32(to + 20, colour);
  }
  return 0;
}

} // namespace

#define SPRITE_CORNERS(name, address, aspect, scaled)                                                                  \
  uint32_t name(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour) {      \
    CARRIED_ENTRY(#name, address, place, angle, source, destination, colour);                                          \
    return carried::result(testing, corners(place, angle, source, destination, colour, aspect, scaled));              \
  }

// Each pair shares one aspect rule, the unscaled variant first and the scaled one second.
SPRITE_CORNERS(spriteCorners0, 0x8C069418, Aspect::kTogether, false)
SPRITE_CORNERS(spriteCorners1, 0x8C069C0C, Aspect::kTogether, true)
SPRITE_CORNERS(spriteCorners2, 0x8C06969C, Aspect::kOffsets, false)
SPRITE_CORNERS(spriteCorners3, 0x8C069ECC, Aspect::kOffsets, true)
SPRITE_CORNERS(spriteCorners4, 0x8C06985C, Aspect::kPosition, false)
SPRITE_CORNERS(spriteCorners5, 0x8C06A09C, Aspect::kPosition, true)
SPRITE_CORNERS(spriteCorners6, 0x8C069A6C, Aspect::kNone, false)
SPRITE_CORNERS(spriteCorners7, 0x8C06A2D4, Aspect::kNone, true)
SPRITE_CORNERS(spriteCornersVertical, 0x8C0691D8, Aspect::kTurned, false)
SPRITE_CORNERS(spriteCornersVerticalScaled, 0x8C0692EC, Aspect::kTurned, true)

#undef SPRITE_CORNERS

} // namespace game
