// Scenery polygons: convex walls listed each frame at their positions, and
// the point test of the movers that stop at them.
#include <cstdio>

#include "game/enemies/common.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

inline float rd(uint32_t a) { return guest::read_float(a); }

} // namespace

// The vertex address is stored, not the vertices, so the array must outlive the polygon. The
// bounds come last because they are worked out from the count and address just written.
void polygonInit(gptr<unsigned short> polygon, raw_word<unsigned int, float> vertices, unsigned short count) {
  CARRIED_ENTRY("polygonInit", 0x8C079C8C, polygon, vertices, count);
  const uint32_t P = polygon.addr;
  guest::write16(P + kPolygonCount, count);
  guest::write32(P + kPolygonVertices, vertices.bits);
  guest::write16(P + kPolygonFlags, 0);
  polygonBounds(static_cast<int>(P));
}

void polygonBounds(int polygon) {
  CARRIED_ENTRY("polygonBounds", 0x8C079C28, polygon);
  const uint32_t P = static_cast<uint32_t>(polygon);
  const uint32_t V = guest::read32(P + kPolygonVertices);
  const uint8_t n = static_cast<uint8_t>(guest::read16(P + kPolygonCount));
  // Starting from vertex 0 gives real limits at once and lets the loop begin at 1. It also means
  // that one vertex is read whatever the count says.
  float min_x = rd(V), max_x = min_x, min_y = rd(V + 4), max_y = min_y;
  for (uint8_t i = 1; i < n; ++i) {
    const float x = rd(V + 8 * i), y = rd(V + 8 * i + 4);
    if (x < min_x)
      min_x = x;
    else if (x > max_x)
      max_x = x;
    if (y < min_y)
      min_y = y;
    else if (y > max_y)
      max_y = y;
  }
  guest::write_float(P + kPolygonMinX, min_x);
  guest::write_float(P + kPolygonMinY, min_y);
  guest::write_float(P + kPolygonMaxX, max_x);
  guest::write_float(P + kPolygonMaxY, max_y);
}

// Turns the source outline into the polygon's own vertex array. Turning from an unchanged source
// each time keeps rounding errors from building up. Ninja angles have 65536 units to a turn, so
// 0x4000 takes (1, 0) to (0, 1). The bounds must follow, or polygonContains would reject by the
// old box.
void polygonRotate(int polygon, gptr<float> source, int angle) {
  CARRIED_ENTRY("polygonRotate", 0x8C079CA0, polygon, source, angle);
  const uint32_t P = static_cast<uint32_t>(polygon);
  const float s = njSin(angle), c = njCos(angle);
  const uint32_t V = guest::read32(P + kPolygonVertices);
  const uint32_t n = guest::read16(P + kPolygonCount) & 0xFF;
  for (uint32_t i = 0; i < n; ++i) {
    const float x = rd(source.addr + 8 * i), y = rd(source.addr + 8 * i + 4);
    guest::write_float(V + 8 * i, c * x - s * y);
    guest::write_float(V + 8 * i + 4, s * x + c * y);
  }
  polygonBounds(polygon);
}

void sceneryAdd(gptr<float> position, gptr<Polygon> polygon) {
  CARRIED_ENTRY("sceneryAdd", 0x8C079D24, position, polygon);
  const uint8_t n = guest::read8(kSceneryCount);
  if (n >= kSceneryCapacity) {
    static bool said = false;
    if (!said) {
      said = true;
      std::fprintf(stderr, "game: more than 128 scenery polygons in one frame; the rest are not solid\n");
    }
    return;
  }
  // An entry copies the position but only points to the polygon, which must therefore stay in
  // place until the list is cleared; later changes to its shape do count.
  const uint32_t E = kSceneryList + kSceneryEntrySize * n;
  guest::write32(E, guest::read32(position.addr));
  guest::write32(E + 4, guest::read32(position.addr + 4));
  guest::write32(E + 8, polygon.addr);
  guest::write8(kSceneryCount, static_cast<uint8_t>(n + 1));
}

bool polygonContains(gptr<Polygon> polygon, gptr<float> position, gptr<float> point) {
  CARRIED_ENTRY("polygonContains", 0x8C079D5C, polygon, position, point);
  const uint32_t P = polygon.addr;
  const float lx = rd(point.addr) - rd(position.addr), ly = rd(point.addr + 4) - rd(position.addr + 4);
  bool inside;
  if (lx < rd(P + kPolygonMinX) || lx > rd(P + kPolygonMaxX) || ly < rd(P + kPolygonMinY) ||
      ly > rd(P + kPolygonMaxY)) {
    inside = false;
  } else {
    const uint32_t V = guest::read32(P + kPolygonVertices);
    const uint32_t n = guest::read16(P + kPolygonCount);
    inside = true;
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const float x0 = rd(V + 8 * i), y0 = rd(V + 8 * i + 4), x1 = rd(V + 8 * i + 8), y1 = rd(V + 8 * i + 12);
      // True when the point lies on the outer side of the edge. For an edge from (0, 0) to (4, 0),
      // the point (2, 1) gives 0 > 4, so it stays inside, while (2, -1) gives 0 > -4 and is out.
      // The vertices must run in that direction; a point on the edge counts as inside.
      if ((lx - x1) * (y1 - y0) > (ly - y1) * (x1 - x0)) {
        inside = false;
        break;
      }
    }
    if (inside) {
      // The loop stops at the last vertex, so the edge back to the first is tested here.
      const uint32_t L = V + 8 * (n == 0 ? 0 : n - 1);
      const float x0 = rd(V), y0 = rd(V + 4), xl = rd(L), yl = rd(L + 4);
      inside = (lx - x0) * (y0 - yl) - (ly - y0) * (x0 - xl) <= 0.0f;
    }
  }
  // Flag bit 0 turns the answer round, making everything outside the outline solid, the box
  // rejection included. polygonInit clears the flag, so it has to be set afterwards.
  const bool result = inside != ((guest::read16(P + kPolygonFlags) & 1) != 0);
  return carried::result(testing, result);
}

bool sceneryHit(gptr<float> point) {
  CARRIED_ENTRY("sceneryHit", 0x8C079E64, point);
  const uint32_t n = guest::read8(kSceneryCount);
  for (uint32_t i = 0; i < n && i < kSceneryCapacity; ++i) {
    const uint32_t E = kSceneryList + kSceneryEntrySize * i;
    // An entry begins with its x and y, so its own address serves as the position.
    if (polygonContains(gptr<Polygon>(guest::read32(E + 8)), gptr<float>(E), point))
      return carried::result(testing, true);
  }
  return carried::result(testing, false);
}

void sceneryClear() {
  CARRIED_ENTRY("sceneryClear", 0x8C079EBC);
  // Old entries stay in memory but are out of reach once the count is 0.
  guest::write8(kSceneryCount, 0);
}

} // namespace game
