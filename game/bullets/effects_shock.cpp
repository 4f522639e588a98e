// Shock rings: a flat textured annulus drawn as one strip that widens or
// narrows, scales, shifts its texture across its width and fades out.
#include <bit>

#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace effects;

namespace {

// Six 4-byte fields: x, y, z, u, v as floats, then a packed ARGB colour. The allocation and the
// vertex writer both step by it.
inline constexpr uint32_t kVertexSize = 24;

// Tests only the exponent bits, so plus or minus zero and denormals all count as zero.
bool exponent_zero(float f) { return (std::bit_cast<uint32_t>(f) & 0x7F800000u) == 0; }

} // namespace

// Lays a parameter block out in a guest stack frame and hands it to shockRingCreate, which copies
// what it needs before the frame goes. The ring starts as a full disc, inner radius 0 and outer
// radius `radius`, and both speeds are proportional to that radius. `position` is the guest
// address of three floats, not a coordinate.
uint32_t shockRingFire(uint32_t flags, int32_t position, gptr<uint32_t> rotations, uint8_t segments, float scale,
                       float factor, float radius, float unused) {
  CARRIED_ENTRY("shockRingFire", 0x8C081BF4, flags, position, rotations, segments, scale, factor, radius, unused);
  carried::StackFrame frame(344);
  const uint32_t top = frame.top();
  const uint32_t P = top - 68;
  guest::write_float(top - 84, factor);
  guest::write_float(top - 80, factor);
  guest::write32(P + 12, top - 84);
  // The low six flag bits land in bits 16-21 of the mode word: flags 0x85 gives 0x01850000. Bit 7
  // is taken separately below.
  guest::write32(P + 40, 0x01800000u | ((flags & 0x3F) << 16));
  if (rotations.addr != 0) {
    guest::write32(P + 4, rotations.addr);
  } else {
    // With no rotation given, the pointer still has to lead to three readable words, so a zeroed
    // triple is built just past the block.
    guest::write32(top - 8, 0);
    guest::write32(top - 12, 0);
    guest::write32(top - 16, 0);
    guest::write32(P + 4, top - 16);
  }
  // Only bit 0, follow the position, can be set here. Bits 1 and 2 stay clear, so these rings
  // carry V on the inner edge and take the camera-relative branch when drawn.
  guest::write8(P + 44, (flags >> 7) & 1);
  guest::write_float(top - 76, scale);
  guest::write_float(top - 72, scale);
  guest::write32(P + 8, top - 76);
  guest::write_float(P + 28, radius * lit(0x8C081CD0));
  guest::write_float(P + 16, 0.0f);
  guest::write_float(P + 20, radius * lit(0x8C081CD4));
  guest::write8(P + 48, 255);
  guest::write16(P + 50, 15);
  // 0xFFF1 is -15. Creation keeps just the low byte, 0xF1, which the update reads back as signed
  // -15; from alpha 255 the ring ends on the 17th fading step, unless its radii end it sooner.
  guest::write16(P + 46, 0xFFF1);
  guest::write32(P + 32, guest::read32(0x8C081CDC));
  guest::write32(P + 36, guest::read32(0x8C081CE0));
  guest::write32(P + 0, static_cast<uint32_t>(position));
  guest::write_float(P + 24, radius);
  return shockRingCreate(gptr<int32_t>(P), segments);
}

// Fills the same block layout from a ShockRingBlock. Unlike shockRingFire it passes the flag byte
// through whole, so bits 1 and 2 can be chosen, and the rotation is fixed at zero.
uint32_t shockRingFromBlock(const ShockRingBlock& b, uint8_t segments) {
  carried::StackFrame frame(344);
  const uint32_t P = frame.top() - 68;
  const uint32_t factor = frame.top() - 84, scale = frame.top() - 76;
  guest::write32(P + 0, b.centre);
  guest::write32(P + 4, P + 52);
  guest::write32(P + 8, scale);
  guest::write32(P + 12, factor);
  guest::write_float(P + 16, b.inner);
  guest::write_float(P + 20, b.inner_speed);
  guest::write_float(P + 24, b.outer);
  guest::write_float(P + 28, b.outer_speed);
  // V starts at its ceiling of 1.0, so the update never moves it and the texture does not scroll.
  guest::write_float(P + 32, 1.0f);
  guest::write_float(P + 36, 0.0f);
  guest::write32(P + 40, b.mode);
  guest::write8(P + 44, b.flags);
  guest::write16(P + 46, static_cast<uint16_t>(b.alpha_step));
  guest::write8(P + 48, b.alpha);
  guest::write16(P + 50, b.delay);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(P + 52 + i, 0.0f);
  guest::write_float(factor, b.factor);
  guest::write_float(factor + 4, b.factor);
  guest::write_float(scale, b.scale);
  guest::write_float(scale + 4, b.scale);
  return shockRingCreate(gptr<int32_t>(P), segments);
}

// Allocates the vertex buffer, then the task, and returns the task data address, or 0 if either
// fails. The pointed-to position, rotation, scale and factor are copied, so the caller's block may
// be temporary.
uint32_t shockRingCreate(gptr<int32_t> params, uint8_t segments) {
  CARRIED_ENTRY("shockRingCreate", 0x8C081A1C, params, segments);
  const uint32_t P = params.addr;
  const uint32_t n = segments;
  // Two vertices per segment plus a closing pair: 16 segments need 34 vertices, 816 bytes.
  const uint32_t buffer = syMalloc((2 * n + 2) * kVertexSize);
  if (buffer == 0)
    return 0;
  const uint32_t R = taskCreate(entry::kRingUpdate, entry::kRingDraw, kRingSize, 4);
  if (R == 0) {
    // No task owns the buffer yet, so it must be released by hand here.
    syFree(gptr<void>(buffer));
    return 0;
  }
  guest::write32(R - 12, entry::kRingFree);
  const uint8_t flags = guest::read8(P + 44);
  guest::write8(R + kRingFlags, flags);
  // A following ring keeps this address and rereads it at each update, so the position must
  // outlive the ring.
  guest::write32(R + kRingFollowed, (flags & 1) != 0 ? guest::read32(P + 0) : 0);
  guest::write32(R + kRingBuffer, buffer);
  guest::write32(R + kRingMode, guest::read32(P + 40));
  guest::write8(R + kRingSegments, static_cast<uint8_t>(n));
  // The count is stored in one byte, so segments must not exceed 126 (254 vertices).
  guest::write8(R + kRingVertexCount, static_cast<uint8_t>(2 * n + 2));
  // A full turn is 0x10000: 16 segments step by 0x1000. With 12 the step is 5461 and the sum falls
  // 4 units short, which the copied closing pair hides.
  guest::write32(R + kRingAngleStep, divs32(0x10000, n));
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(R + kRingPosition + i, guest::read32(guest::read32(P + 0) + i));
    guest::write32(R + kRingRotation + i, guest::read32(guest::read32(P + 4) + i));
  }
  guest::write32(R + kRingScale, guest::read32(guest::read32(P + 8)));
  guest::write32(R + kRingScale + 4, guest::read32(guest::read32(P + 8) + 4));
  // Z scale can be 0 because every vertex has z 0.
  guest::write32(R + kRingScale + 8, 0);
  guest::write32(R + kRingFactor, guest::read32(guest::read32(P + 12)));
  guest::write32(R + kRingFactor + 4, guest::read32(guest::read32(P + 12) + 4));
  guest::write32(R + kRingInner, guest::read32(P + 16));
  guest::write32(R + kRingInnerSpeed, guest::read32(P + 20));
  guest::write32(R + kRingOuter, guest::read32(P + 24));
  guest::write32(R + kRingOuterSpeed, guest::read32(P + 28));
  guest::write32(R + kRingV, guest::read32(P + 32));
  guest::write32(R + kRingVSpeed, guest::read32(P + 36));
  guest::write16(R + kRingFrame, 0);
  guest::write8(R + kRingAlpha, guest::read8(P + 48));
  guest::write16(R + kRingDelay, guest::read16(P + 50));
  guest::write8(R + kRingAlphaStep, guest::read8(P + 46));
  // Fills the buffer now, so it holds valid vertices before the first update.
  shockRingVertices(gptr<uint8_t>(R));
  return R;
}

// Rewrites the whole strip from the current radii, V and alpha. Even indices are the outer edge,
// odd ones the inner, starting at (0, radius) and turning towards +x.
void shockRingVertices(gptr<uint8_t> ring) {
  CARRIED_ENTRY("shockRingVertices", 0x8C081740, ring);
  const uint32_t R = ring.addr;
  carried::StackFrame frame(312);
  const uint32_t alpha = guest::read8(R + kRingAlpha);
  const float A = guest::read_float(R + kRingInner);
  const uint32_t buffer = guest::read32(R + kRingBuffer);
  const float B = guest::read_float(R + kRingOuter);
  const float U = lit(kRingURange);
  const uint32_t n = guest::read8(R + kRingSegments);
  // Flag bit 1 chooses which edge carries V; the other edge stays at 0.
  const bool outer_marked = (guest::read8(R + kRingFlags) & 2) != 0;
  const float V = guest::read_float(R + kRingV);
  const float v_outer = outer_marked ? V : 0.0f;
  const float v_inner = outer_marked ? 0.0f : V;
  guest::write_float(frame.top() - 56, v_inner);
  guest::write_float(frame.top() - 52, v_outer);
  const uint32_t colour = alpha << 24 | 0xFFFFFFu;
  const float du = U / static_cast<float>(static_cast<int32_t>(n));
  uint32_t angle = 0;
  float u = 0.0f;
  // Captures u by reference, so each vertex gets the running value at the time of the call.
  auto put = [&](uint32_t index, float x, float y, float z, float v, uint32_t c) {
    const uint32_t at = buffer + index * kVertexSize;
    guest::write_float(at, x);
    guest::write_float(at + 4, y);
    guest::write_float(at + 8, z);
    guest::write_float(at + 12, u);
    guest::write_float(at + 16, v);
    guest::write32(at + 20, c);
  };
  uint32_t i = 0;
  for (; i < guest::read8(R + kRingSegments); ++i) {
    const float s = njSin(static_cast<int32_t>(angle)), c = njCos(static_cast<int32_t>(angle));
    put(2 * i, B * s, B * c, 0.0f, v_outer, colour);
    put(2 * i + 1, A * s, A * c, 0.0f, v_inner, colour);
    angle += guest::read32(R + kRingAngleStep);
    u = u + du;
  }
  // Closes the strip by copying the first pair's positions and colour exactly, but with u at the
  // end of its range; reusing the first u would run the texture backwards across the last segment.
  for (uint32_t k = 0; k < 2; ++k) {
    const uint32_t from = buffer + k * kVertexSize;
    put(2 * i + k, guest::read_float(from), guest::read_float(from + 4), guest::read_float(from + 8),
        k == 0 ? v_outer : v_inner, guest::read32(from + 20));
  }
}

// Advances one frame: end test, fade, follow, radii, V, vertices, then scale. The end test sees
// the radii left by the previous update.
void shockRingUpdate(gptr<uint8_t> ring) {
  CARRIED_ENTRY("shockRingUpdate", 0x8C0818CC, ring);
  const uint32_t R = ring.addr;
  float A = guest::read_float(R + kRingInner);
  float B = guest::read_float(R + kRingOuter);
  // Ends the ring once the inner radius passes the outer or both have shrunk to zero. The negated
  // comparison also catches NaN.
  if (!(A <= B) || (exponent_zero(A) && exponent_zero(B))) {
    taskEnd(R);
    return;
  }
  // The comparison is strict and frames count from 0: a delay of 15 leaves alpha alone for 16
  // updates.
  if (guest::read16(R + kRingDelay) < guest::read16(R + kRingFrame)) {
    const auto s = static_cast<int8_t>(guest::read8(R + kRingAlphaStep));
    const int alpha = guest::read8(R + kRingAlpha);
    if (s < 0) {
      // Worked out in int and tested before storing, since 10 - 15 would wrap to 251 in the alpha
      // byte.
      if (alpha + s <= 0) {
        taskEnd(R);
        return;
      }
      guest::write8(R + kRingAlpha, static_cast<uint8_t>(alpha + s));
    } else {
      // Saturates when brightening: alpha 250 with step 10 becomes 255.
      guest::write8(R + kRingAlpha, alpha < 255 - s ? static_cast<uint8_t>(alpha + s) : 255);
    }
  }
  if ((guest::read8(R + kRingFlags) & 1) != 0) {
    const uint32_t at = guest::read32(R + kRingFollowed);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(R + kRingPosition + i, guest::read32(at + i));
  }
  const float sa = guest::read_float(R + kRingInnerSpeed);
  A = A + sa;
  // A shrinking radius stops at 0; a negative one would put vertices on the opposite side and miss
  // the both-zero end test.
  if (sa < 0.0f && A < 0.0f)
    A = 0.0f;
  guest::write_float(R + kRingInner, A);
  const float sb = guest::read_float(R + kRingOuterSpeed);
  B = B + sb;
  if (sb < 0.0f && B < 0.0f)
    B = 0.0f;
  guest::write_float(R + kRingOuter, B);
  float V = guest::read_float(R + kRingV);
  if (V < 1.0f) {
    V = V + guest::read_float(R + kRingVSpeed);
    if (V > 1.0f)
      V = 1.0f;
    guest::write_float(R + kRingV, V);
  }
  // Must follow the alpha, radius and V changes so the strip shows this frame's values. Scale can
  // change afterwards because the draw applies it through the matrix.
  shockRingVertices(gptr<uint8_t>(R));
  // Scale grows geometrically: a factor of 1.1 takes 1 to 1.1, then 1.21.
  guest::write_float(R + kRingScale, guest::read_float(R + kRingScale) * guest::read_float(R + kRingFactor));
  guest::write_float(R + kRingScale + 4,
                     guest::read_float(R + kRingScale + 4) * guest::read_float(R + kRingFactor + 4));
  guest::write16(R + kRingFrame, static_cast<uint16_t>(guest::read16(R + kRingFrame) + 1));
}

void shockRingDraw(int32_t ring) {
  CARRIED_ENTRY("shockRingDraw", 0x8C08163C, ring);
  const auto R = static_cast<uint32_t>(ring);
  njPushMatrixEx();
  const auto rx = static_cast<int32_t>(guest::read32(R + kRingRotation));
  const auto ry = static_cast<int32_t>(guest::read32(R + kRingRotation + 4));
  const auto rz = static_cast<int32_t>(guest::read32(R + kRingRotation + 8));
  // Flag bit 2 uses the stored position as it is and rotates Y, X, Z. Otherwise the camera's value
  // is subtracted from z and the order is X, Y, Z; rotations do not commute, so the two orders
  // give different tilts.
  if ((guest::read8(R + kRingFlags) & 4) != 0) {
    njTranslateEx(gptr<float>(R + kRingPosition));
    njRotateY(gptr<float>(0), ry);
    njRotateX(gptr<float>(0), rx);
    njRotateZ(gptr<float>(0), rz);
  } else {
    const uint32_t camera = player::camera();
    // The camera word is a signed integer and is converted, not reinterpreted as float bits.
    const auto c = static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
    njTranslate(gptr<float>(0), guest::read_float(R + kRingPosition), guest::read_float(R + kRingPosition + 4),
                guest::read_float(R + kRingPosition + 8) - c);
    njRotateX(gptr<float>(0), rx);
    njRotateY(gptr<float>(0), ry);
    njRotateZ(gptr<float>(0), rz);
  }
  // Applied after the rotations, so it stretches the ring along its own axes.
  njScaleEx(gptr<float>(R + kRingScale));
  const uint32_t mode = guest::read32(R + kRingMode);
  spriteMode(mode);
  spriteTexture(mode, 0x00010F00);
  njTextureClampMode(0);
  njDrawTexture3DExStart(1);
  njDrawTexture3DExSetData(gptr<float>(guest::read32(R + kRingBuffer)), guest::read8(R + kRingVertexCount));
  njDrawTexture3DExEnd();
  njPopMatrixEx();
}

// Releases only the vertex buffer; creation registers this routine in the word 12 bytes before the
// task data.
void shockRingFree(int32_t ring) {
  CARRIED_ENTRY("shockRingFree", 0x8C081A10, ring);
  syFree(gptr<void>(guest::read32(static_cast<uint32_t>(ring) + kRingBuffer)));
}

} // namespace game
