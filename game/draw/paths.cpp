// Spline paths: control points turned into seven channels over the chord
// distance, each segment straight or a piece of the channel's natural cubic
// spline, and evaluated at a distance.
#include "game/draw/common.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace draw;

namespace {

// Strides are in bytes, so the same two helpers walk a packed float array (stride 4) or one
// channel inside larger point and curve records.
float at(uint32_t base, uint32_t stride, uint32_t i) { return rdf(base + stride * i); }
void put(uint32_t base, uint32_t stride, uint32_t i, float v) { wrf(base + stride * i, v); }

} // namespace

// Builds the path block with its running distances and, per point and channel, a slope and a
// spline coefficient. The points are referenced, not copied, so they must outlive the path. A
// failed allocation frees what was taken before it and returns null.
gptr<uint32_t> pathCreate(gptr<uint8_t> points) {
  CARRIED_ENTRY("pathCreate", 0x8C06D9F4, points);
  const uint32_t p = points.addr;
  uint32_t n = 1;
  // Bit 7 of a point's first byte marks the last point, which is itself counted, so n is at least
  // 1.
  while (static_cast<int8_t>(guest::read8(p + kPointSize * (n - 1))) >= 0)
    ++n;
  const uint32_t dist = syMalloc(4 * n);
  if (dist == 0)
    return carried::result(testing, gptr<uint32_t>());
  const uint32_t curves = syMalloc(kCurveSize * n);
  if (curves == 0) {
    syFree(gptr<void>(dist));
    return carried::result(testing, gptr<uint32_t>());
  }
  const uint32_t path = syMalloc(kPathSize);
  if (path == 0) {
    syFree(gptr<void>(dist));
    syFree(gptr<void>(curves));
    return carried::result(testing, gptr<uint32_t>());
  }
  guest::write32(path + kPathCount, n);
  guest::write32(path + kPathDistances, dist);
  guest::write32(path + kPathPoints, p);
  guest::write32(path + kPathCurves, curves);
  wrf(dist, 0.0f);
  float sum = 0.0f;
  // Distances are running sums of straight chords: points (0,0,0), (3,4,0), (3,4,12) give 0, 5, 17
  // and a length of 17.
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = p + kPointSize * i + kPointValues, b = a + kPointSize;
    const float dx = rdf(b) - rdf(a), dy = rdf(b + 4) - rdf(a + 4), dz = rdf(b + 8) - rdf(a + 8);
    const float squares = std::fma(dz, dz, std::fma(dy, dy, dx * dx));
    sum += njSqrt(squares);
    wrf(dist + 4 * (i + 1), sum);
  }
  wrf(path + kPathLength, sum);
  const gptr<float> h = pathIntervals(static_cast<int32_t>(n), gptr<float>(dist));
  if (h.addr == 0) {
    // The header fields are already filled in, so pathFree can release both arrays along with the
    // block.
    pathFree(gptr<uint32_t>(path));
    return carried::result(testing, gptr<uint32_t>());
  }
  const auto count = static_cast<int32_t>(n);
  // A curve record holds 8 bytes per channel, the slope first and the spline coefficient at +4.
  for (uint32_t c = 0; c < kChannels; ++c)
    pathSlopes(count, h, gptr<float>(p + kPointValues + 4 * c), kPointSize, gptr<float>(curves + 8 * c), kCurveSize);
  // pathCurves reads the third point unconditionally, so shorter paths skip it and their
  // coefficients stay unwritten.
  if (n > 2)
    for (uint32_t c = 0; c < kChannels; ++c)
      if (pathCurves(count, gptr<float>(dist), h, gptr<float>(p + kPointValues + 4 * c), kPointSize,
                     gptr<float>(curves + 8 * c + 4), kCurveSize) < 0) {
        syFree(gptr<void>(h.addr));
        pathFree(gptr<uint32_t>(path));
        return carried::result(testing, gptr<uint32_t>());
      }
  // The intervals serve only the build; pathAt takes the segment's width from the distances again.
  syFree(gptr<void>(h.addr));
  return carried::result(testing, gptr<uint32_t>(path));
}

void pathAt(gptr<uint32_t> path, gptr<float> pos, gptr<int32_t> angles, gptr<int32_t> angle4, float t) {
  CARRIED_ENTRY("pathAt", 0x8C06DD40, path, pos, angles, angle4, t);
  if (path.addr == 0)
    return;
  const uint32_t n = guest::read32(path.addr + kPathCount), d = guest::read32(path.addr + kPathDistances);
  const uint32_t points = guest::read32(path.addr + kPathPoints), curves = guest::read32(path.addr + kPathCurves);
  // Finds the first distance not below t, then steps back to the segment's start. With distances
  // 0, 5, 17, t = 5 gives segment 0 with u = 5, and t = 6 gives segment 1 with u = 1. A t outside
  // the path continues the first or last segment, since i never exceeds n - 2 when n is at least
  // 2.
  uint32_t lo = 0, hi = n - 1;
  while (lo < hi) {
    const uint32_t mid = (lo + hi) >> 1;
    if (rdf(d + 4 * mid) < t)
      lo = mid + 1;
    else
      hi = mid;
  }
  const uint32_t i = lo == 0 ? 0 : lo - 1;
  const uint32_t point = points + kPointSize * i, curve = curves + kCurveSize * i;
  const float u = t - rdf(d + 4 * i);
  // A path of fewer than three points has no curve coefficients, and one of
  // a single point has no next distance: both are taken straight.
  const bool single = n < 2;
  const float hh = single ? 0.0f : rdf(d + 4 * (i + 1)) - rdf(d + 4 * i);
  // Bits 0 to 6 choose curve or straight line for each of the seven channels of the segment
  // starting here; bit 7 is the end mark that pathCreate looks for.
  const uint8_t flags = n < 3 ? 0 : guest::read8(point);
  float v[kChannels];
  for (uint32_t c = 0; c < kChannels; ++c) {
    const float y0 = rdf(point + kPointValues + 4 * c);
    if (single) {
      v[c] = y0;
      continue;
    }
    if ((flags >> c & 1) == 0) {
      const float us = u * rdf(curve + 8 * c);
      v[c] = us + y0;
      continue;
    }
    const float y1 = rdf(point + kPointSize + kPointValues + 4 * c);
    const float z0 = rdf(curve + 8 * c + 4), z1 = rdf(curve + kCurveSize + 8 * c + 4);
    // The cubic is evaluated as y0 + u * (b + u * a), where a itself grows with u from the
    // coefficient at one end towards the other's.
    const float a = std::fma(z0, rdf(kPathCurveFactors[c]), (u * (z1 - z0)) / hh);
    const float b = (y1 - y0) / hh - hh * ((z0 + z0) + z1);
    v[c] = y0 + u * std::fma(a, u, b);
  }
  if (pos.addr != 0)
    for (uint32_t c = 0; c < 3; ++c)
      wrf(pos.addr + 4 * c, v[c]);
  // Channels 3 to 6 are stored as floats but returned as integers, truncated towards zero. Each
  // output pointer may be null to skip it.
  if (angles.addr != 0)
    for (uint32_t c = 0; c < 3; ++c)
      guest::write32(angles.addr + 4 * c, static_cast<uint32_t>(cpu::ftrc(v[3 + c])));
  if (angle4.addr != 0)
    guest::write32(angle4.addr, static_cast<uint32_t>(cpu::ftrc(v[6])));
}

// The points stay with the caller. The block goes last because the array addresses are read from
// it.
void pathFree(gptr<uint32_t> path) {
  CARRIED_ENTRY("pathFree", 0x8C06D9D0, path);
  if (path.addr == 0)
    return;
  syFree(gptr<void>(guest::read32(path.addr + kPathDistances)));
  syFree(gptr<void>(guest::read32(path.addr + kPathCurves)));
  syFree(gptr<void>(path.addr));
}

// Returns a new array the caller must free, or null. It has room for n floats, but only the n - 1
// differences are written.
gptr<float> pathIntervals(int32_t n, gptr<float> d) {
  CARRIED_ENTRY("pathIntervals", 0x8C06D6A8, n, d);
  const uint32_t count = static_cast<uint32_t>(n);
  const uint32_t h = syMalloc(4 * count);
  if (h != 0 && count != 1)
    for (uint32_t i = 0; i + 1 < count; ++i)
      put(h, 4, i, at(d.addr, 4, i + 1) - at(d.addr, 4, i));
  return carried::result(testing, gptr<float>(h));
}

// Writes (y[i+1] - y[i]) / h[i] for each segment; the last point starts none and gets 0.
void pathSlopes(int32_t n, gptr<float> h, gptr<float> y, int32_t ys, gptr<float> out, int32_t os) {
  CARRIED_ENTRY("pathSlopes", 0x8C06D748, n, h, y, ys, out, os);
  const uint32_t count = static_cast<uint32_t>(n), ystride = static_cast<uint32_t>(ys),
                 ostride = static_cast<uint32_t>(os);
  for (uint32_t i = 0; i + 1 < count; ++i)
    put(out.addr, ostride, i, (at(y.addr, ystride, i + 1) - at(y.addr, ystride, i)) / at(h.addr, 4, i));
  put(out.addr, ostride, count == 0 ? 0 : count - 1, 0.0f);
}

// Solves the tridiagonal system of a natural cubic spline by elimination and back substitution,
// leaving in z a sixth of the second derivative at each point. Needs n of at least 3; returns -1
// if the work array can't be allocated. For x = 0, 1, 2 and y = 0, 1, 0 the slopes are 1 and -1,
// so z[1] = (-1 - 1) / 4 = -0.5.
int32_t pathCurves(int32_t n, gptr<float> x, gptr<float> h, gptr<float> y, int32_t ys, gptr<float> z, int32_t os) {
  CARRIED_ENTRY("pathCurves", 0x8C06D7C0, n, x, h, y, ys, z, os);
  const uint32_t count = static_cast<uint32_t>(n), ystride = static_cast<uint32_t>(ys),
                 zs = static_cast<uint32_t>(os);
  const uint32_t w = syMalloc(4 * count);
  if (w == 0)
    return carried::result(testing, int32_t{-1});
  const auto X = [&](uint32_t i) { return at(x.addr, 4, i); };
  const auto H = [&](uint32_t i) { return at(h.addr, 4, i); };
  const auto W = [&](uint32_t i) { return at(w, 4, i); };
  const auto Z = [&](uint32_t i) { return at(z.addr, zs, i); };
  // Zero at both ends is the natural end condition.
  put(z.addr, zs, 0, 0.0f);
  put(z.addr, zs, count - 1, 0.0f);
  // w first holds the slope of segment i at i + 1; elimination then replaces the slopes with
  // pivots from the front.
  for (uint32_t i = 0; i + 1 < count; ++i)
    put(w, 4, i + 1, (at(y.addr, ystride, i + 1) - at(y.addr, ystride, i)) / H(i));
  put(z.addr, zs, 1, W(2) - W(1));
  put(w, 4, 1, (X(2) - X(0)) + (X(2) - X(0)));
  for (uint32_t i = 1; i + 3 <= count; ++i) {
    const float hz = H(i) * Z(i);
    // This must come before W(i + 1) is overwritten below: here it is still a slope, while W(i) is
    // already a pivot.
    put(z.addr, zs, i + 1, (W(i + 2) - W(i + 1)) - hz / W(i));
    const float hh = H(i) * H(i);
    put(w, 4, i + 1, ((X(i + 2) - X(i)) + (X(i + 2) - X(i))) - hh / W(i));
  }
  {
    const float hz = H(count - 2) * Z(count - 1);
    put(z.addr, zs, count - 2, Z(count - 2) - hz);
  }
  // Stops at 1, since z[0] is fixed at zero.
  for (uint32_t i = count - 2; count >= 3 && i >= 1; --i) {
    const float hz = H(i) * Z(i + 1);
    put(z.addr, zs, i, (Z(i) - hz) / W(i));
  }
  syFree(gptr<void>(w));
  return carried::result(testing, int32_t{0});
}

} // namespace game
