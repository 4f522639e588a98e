// The random generator, angles of vectors, and points placed on the screen and
// on the play plane, turned for the monitor layout.
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/globals.h"

namespace game {

using namespace draw;

namespace {

// The flag reads the other way round from this helper: zero means turned, anything else upright.
bool turned() { return guest::read8(core::kVerticalScreen) == 0; }

// (x, y) becomes (−y, x) when the screen is turned.
void turn(uint32_t point) {
  if (!turned())
    return;
  // Both coordinates are read before either is written, since each result comes from the other
  // one: (3, 5) becomes (-5, 3).
  const float x = rdf(point), y = rdf(point + 4);
  wrf(point, -y);
  wrf(point + 4, x);
}

// The running camera's stage offset on z; no camera adds nothing.
void add_stage_depth(uint32_t point) {
  const uint32_t camera = guest::read32(kCurrentCamera);
  if (camera == 0)
    return;
  // The depth is stored as a signed integer, so it is converted before being added to the float z.
  const float depth = static_cast<float>(static_cast<int32_t>(guest::read32(camera + kCameraPlaneDepth)));
  wrf(point + 8, rdf(point + 8) + depth);
}

} // namespace

// The sequence depends on the low 30 bits alone, because randomNext multiplies the state by four
// and so loses the top two. Seeds that differ just in those bits give the same numbers.
void randomSeed(uint32_t seed) {
  CARRIED_ENTRY("randomSeed", 0x8C06D36C, seed);
  guest::write32(kRandomState, seed);
}

// The product wraps at 32 bits and the shift drops two more, so results stay below 2 to the power
// 30. From seed 0 the sequence runs 1, 10, 451; the returned value is also the next state.
uint32_t randomNext() {
  CARRIED_ENTRY("randomNext", 0x8C06D378);
  const uint32_t s = guest::read32(kRandomState);
  const uint32_t next = ((4 * s + 2) * (4 * s + 3)) >> 2;
  guest::write32(kRandomState, next);
  return carried::result(testing, next);
}

// Takes one step of the shared generator and uses its low 16 bits. Those bits being zero gives
// exactly -1.0; larger values are scaled by the stored factor before the 1.0 is taken off.
float randomFloat() {
  CARRIED_ENTRY("randomFloat", 0x8C06D394);
  const float n = static_cast<float>(randomNext() & 0xFFFF);
  const float product = rdf(0x8C06D3C8) * n;
  return carried::result(testing, product - 1.0f);
}

// Heading is measured from the negative z axis, hence the negated x and z, and elevation from the
// horizontal plane. The factor k turns the arctangent into angle units, and the fraction is cut
// off towards zero.
void vectorAngles(gptr<float> v, gptr<int32_t> elevation, gptr<int32_t> heading) {
  CARRIED_ENTRY("vectorAngles", 0x8C06D3CC, v, elevation, heading);
  const float k = rdf(0x8C06D434);
  const float x = rdf(v.addr), y = rdf(v.addr + 4), z = rdf(v.addr + 8);
  guest::write32(heading.addr, static_cast<uint32_t>(cpu::ftrc(k * mathAtan2(-x, -z))));
  // The length of the horizontal part is the base for the elevation, so the heading has no effect
  // on it.
  const float r = njSqrt(std::fma(x, x, z * z));
  guest::write32(elevation.addr, static_cast<uint32_t>(cpu::ftrc(k * mathAtan2(y, r))));
}

// The vector runs from the first point to the second, so the order of the arguments decides which
// way the angles face.
void pointsAngles(gptr<float> from, gptr<float> to, gptr<int32_t> elevation, gptr<int32_t> heading) {
  CARRIED_ENTRY("pointsAngles", 0x8C06D43C, from, to, elevation, heading);
  carried::StackFrame frame(272);
  const uint32_t v = frame.top() - 12;
  for (uint32_t i = 0; i < 3; ++i)
    wrf(v + 4 * i, rdf(to.addr + 4 * i) - rdf(from.addr + 4 * i));
  vectorAngles(gptr<float>(v), elevation, heading);
}

// Projects the point through the current matrix and scales the screen position back to plane
// units. Two floats are written and a third is left alone.
void pointToPlane(gptr<float> point, gptr<float> out) {
  CARRIED_ENTRY("pointToPlane", 0x8C06D488, point, out);
  carried::StackFrame frame(272);
  const uint32_t s = frame.top() - 8;
  // The on-screen answer is ignored: a point outside the bounds is still converted.
  pointOffScreen(point, gptr<float>(s));
  const float p0 = rdf(0x8C06D528), p1 = rdf(0x8C06D52C), p2 = rdf(0x8C06D530), p3 = rdf(0x8C06D534);
  const float sx = rdf(s), sy = rdf(s + 4);
  // Upright, positions count from the library's screen centre and the aspect is divided out, with
  // y negated. Turned, the axes swap: screen y gives x and screen x gives y, with p1 and p3 as the
  // centres. There a screen y of p1 gives 0 and one of twice p1 gives p0.
  if (!turned()) {
    const float ax = rdf(ninja::kAspectX), ay = rdf(ninja::kAspectY);
    wrf(out.addr, ((sx - rdf(ninja::kCentreX)) * p0) / (ax * p1));
    wrf(out.addr + 4, -(((sy - rdf(ninja::kCentreY)) * p2) / (ay * p3)));
  } else {
    wrf(out.addr, ((sy - p1) * p0) / p1);
    wrf(out.addr + 4, ((sx - p3) * p2) / p3);
  }
}

// The turn is done in place on the destination after the transform, and z passes through
// unchanged.
void matrixCalcPoint(gptr<float> source, gptr<float> destination) {
  CARRIED_ENTRY("matrixCalcPoint", 0x8C06D538, source, destination);
  njCalcPointEx(source, destination);
  turn(destination.addr);
}

void matrixTranslation(gptr<float> out) {
  CARRIED_ENTRY("matrixTranslation", 0x8C06D56C, out);
  njGetTranslation(gptr<float>(), out);
  turn(out.addr);
}

// Rotates (0, length, 0) about z on a pushed copy of the current matrix. That copy is not reset,
// so the matrix in place acts on the result too, its translation included.
void vectorFromAngle(float length, int32_t angle, gptr<float> out) {
  CARRIED_ENTRY("vectorFromAngle", 0x8C06D5A0, length, angle, out);
  carried::StackFrame frame(272);
  const uint32_t point = frame.top() - 12;
  njPushMatrixEx();
  njRotateZ(gptr<float>(), angle);
  wrf(point, 0.0f);
  wrf(point + 4, length);
  wrf(point + 8, 0.0f);
  njCalcPointEx(gptr<float>(point), out);
  njPopMatrixEx();
}

// The four bounds are inclusive, so a position lying exactly on one still counts as on the screen.
uint32_t offScreen(gptr<float> position) {
  CARRIED_ENTRY("offScreen", 0x8C06D5F8, position);
  const float x = rdf(position.addr), y = rdf(position.addr + 4);
  // Each test is "not within": a coordinate that is not a number is off.
  const bool off = !(x >= rdf(0x8C06D62C)) || !(x <= rdf(0x8C06D630)) || !(y >= rdf(0x8C06D634)) ||
                   !(y <= rdf(0x8C06D638));
  return carried::result(testing, off ? 1u : 0u);
}

// The current matrix is applied before the screen projection. The position is filled in whatever
// the answer, which pointToPlane relies on.
uint32_t pointOffScreen(gptr<float> point, gptr<float> position) {
  CARRIED_ENTRY("pointOffScreen", 0x8C06D63C, point, position);
  carried::StackFrame frame(280);
  const uint32_t temp = frame.top() - 16;
  njCalcPointEx(point, gptr<float>(temp));
  njCalcScreen(gptr<float>(temp), position, position + 1);
  return carried::result(testing, offScreen(position));
}

// Does for the origin of the current matrix what pointOffScreen does for a given point.
uint32_t matrixOffScreen(gptr<float> position) {
  CARRIED_ENTRY("matrixOffScreen", 0x8C06D670, position);
  carried::StackFrame frame(272);
  const uint32_t temp = frame.top() - 16;
  njGetTranslation(gptr<float>(), gptr<float>(temp));
  njCalcScreen(gptr<float>(temp), position, position + 1);
  return carried::result(testing, offScreen(position));
}

// Adds the camera's depth to z after the turn, which touches x and y alone.
void matrixCalcPointStage(gptr<float> source, gptr<float> destination) {
  CARRIED_ENTRY("matrixCalcPointStage", 0x8C07BA58, source, destination);
  matrixCalcPoint(source, destination);
  add_stage_depth(destination.addr);
}

void matrixTranslationStage(gptr<float> out) {
  CARRIED_ENTRY("matrixTranslationStage", 0x8C07BA84, out);
  matrixTranslation(out);
  add_stage_depth(out.addr);
}

} // namespace game
