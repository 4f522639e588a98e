// An enemy laser's draw: the charge glow, the fading aiming line, the beam's
// two strips (with a white core for the second polarity), the emitter flares
// and the spark at the beam's end. It also saves the beam's matrix, fits an
// absorbed beam to the ship and sums up the beam's end for the next update.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/player.h"

namespace game {

using namespace bullets;

namespace {

// On even play frames this gives half the intensity, on odd frames the value the caller passes.
// With intensity 200 the charge glow passes 150 and the emitter flare 50, so they alternate 100
// and 150, or 100 and 50.
uint8_t flicker(uint8_t intensity, uint8_t odd) {
  return (guest::read32(core::kPlayFrameCount) & 1u) == 0 ? static_cast<uint8_t>(intensity >> 1) : odd;
}

void set_pair(uint32_t at, float x, float y) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
}

// Vertices 0 to 3 and 4 to 7 go out as two strips in one batch. Sprite mode, texture and the
// scaled matrix must be set first, as nothing is set here.
void strips(uint32_t L) {
  njDrawTexture3DExStart(1);
  njDrawTexture3DExSetData(gptr<float>(L + kLaserVertices), 4);
  njDrawTexture3DExSetData(gptr<float>(L + kLaserVertices + 4 * kLaserVertexSize), 4);
  njDrawPolygon3DExEnd();
}

uint32_t vertex(uint32_t L, uint32_t i) { return L + kLaserVertices + kLaserVertexSize * i; }

} // namespace

void enemyLaserDraw(gptr<unsigned char> laser) {
  CARRIED_ENTRY("enemyLaserDraw", 0x8C07E8CC, laser);
  const uint32_t L = laser.addr;
  carried::StackFrame frame(352);
  // Scratch vectors in guest memory: a scale pair, the beam's end, two line points and a
  // translation. The 24 bytes of line points end exactly where `end` begins, so none of them
  // overlap.
  const uint32_t pair = frame.top() - 8, end = frame.top() - 24, line = frame.top() - 48, T = frame.top() - 64;
  const uint32_t origin = guest::read32(L + kLaserOriginRef);
  const float Z = player::planeDepth();
  // The record holds the angle's address, not its value, so each draw follows the current angle.
  // The origin is reached the same way.
  const int32_t A = static_cast<int32_t>(guest::read32(guest::read32(L + kLaserAngleRef)));
  const uint8_t kind = guest::read8(L + kLaserKind);
  const bool first = (kind & 1u) != 0;
  const uint32_t F = first ? 0x21870000u : 0x21840000u;
  const float width = guest::read_float(L + kLaserWidth);
  const uint8_t intensity = guest::read8(L + kLaserIntensity);
  const auto at_emitter = [&] {
    njTranslate(gptr<float>(0), guest::read_float(origin), guest::read_float(origin + 4),
                guest::read_float(origin + 8) - Z);
  };

  if (exponent_set(guest::read32(L + kLaserChargeSize))) {
    njPushMatrixEx();
    at_emitter();
    const float S = guest::read_float(L + kLaserChargeSize) * lit(0x8C07E978) * width;
    // The alpha is a shared global, so it is written before each sprite that relies on it.
    guest::write8(draw::kSpriteAlpha, flicker(intensity, static_cast<uint8_t>(intensity - ((intensity & 0xFCu) >> 2))));
    set_pair(pair, S, S);
    spriteAtMatrixDepth(F, 0x10A02, gptr<float>(pair), 0, lit(0x8C07EB44));
    njPopMatrixEx();
  }
  const float scale = guest::read_float(L + kLaserBeamScale);
  // The negated test also turns away a NaN scale. A negative scale leaves only the charge glow;
  // zero still saves the matrix and may draw the aiming line, but no beam.
  if (!(scale >= 0.0f))
    return;

  const float length = guest::read_float(L + kLaserLength);
  const float scroll = guest::read_float(L + kLaserTexScroll);
  // Both ends subtract the same scroll, so the texture slides without stretching, and the far end
  // grows with the length so that it repeats instead.
  const float far_u = lit(0x8C07EB50) * length - scroll;
  const uint32_t colour = static_cast<uint32_t>(intensity) << 24 | 0xFFFFFFu;
  // Bit 0 of the index picks the far end and bit 1 the texture's other side. All eight colours are
  // rewritten on each draw, which undoes the zero alphas left by the white core.
  for (uint32_t i = 0; i < 8; ++i) {
    guest::write_float(vertex(L, i) + 12, (i & 1u) != 0 ? far_u : -scroll);
    guest::write_float(vertex(L, i) + 16, (i & 2u) != 0 ? lit(0x8C07EB54) : 0.0f);
    guest::write32(vertex(L, i) + 20, colour);
  }

  njPushMatrixEx();
  at_emitter();
  njRotateZ(gptr<float>(0), A);
  // Saved after the move and turn but before any scaling, so the stored matrix holds the beam's
  // frame without its width or length.
  njGetMatrix(gptr<float>(L + kLaserBeamMatrix));

  // 255 means no aiming line. Below that the alpha rises and then falls, capped at 100: 60 gives
  // 60, 110 gives 100 and 200 gives 55.
  if (const uint8_t fade = guest::read8(L + kLaserWarnFade); fade != 255) {
    const float D = lit(0x8C07EB6C);
    put3(line, 0.0f, 0.0f, D);
    put3(line + 12, 0.0f, lit(0x8C07EB70), D);
    uint32_t alpha = fade < 128 ? fade : 255u - fade;
    if (alpha > 100)
      alpha = 100;
    const uint32_t rgb = first ? 0x3F1F7Fu : 0x7F1F3Fu;
    spriteMode(0x1000000);
    njDrawLineExStart(1.0f, alpha << 24 | rgb, 1);
    njDrawLine3DExSetStrip(gptr<float>(line), 2);
    njDrawLineExEnd();
  }

  // The length is settled here because the strips' scale and the end's position both read it back
  // from the record below.
  if (const uint8_t stop = guest::read8(L + kLaserBlockStep); stop != 0) {
    if ((stop & 0x80u) == 0) {
      const int32_t p = static_cast<int8_t>(guest::read8(L + kLaserAbsorbPlayer));
      guest::write_float(L + kLaserLength, laserLengthToShip(static_cast<uint32_t>(p), A, gptr<float>(origin),
                                                             guest::read_float(L + kLaserLength)));
    } else {
      guest::write32(L + kLaserLength, floatSame(raw_word<unsigned int, float>(guest::read32(L + kLaserLength))).fr0);
    }
  }

  if (scale > 0.0f) {
    njPushMatrixEx();
    // The scale has its own push, so the flares and the end spark are placed in the unscaled beam
    // frame.
    njScale(gptr<float>(0), scale, guest::read_float(L + kLaserLength), 1.0f);
    njTextureClampMode(0);
    spriteMode(0x1000000);
    spriteTexture(first ? 0x870000u : 0x840000u, 0x10F00);
    strips(L);
    if ((kind & 2u) != 0) {
      njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C07EDD0));
      njScale(gptr<float>(0), lit(0x8C07EDD8), 1.0f, 1.0f);
      spriteMode(0);
      spriteTexture(0x810000, 0x10F00);
      // These four vertices have a texture v of zero. Clearing their alpha makes the core fade
      // from that side towards the other, which keeps the beam's intensity.
      for (const uint32_t i : {0u, 1u, 4u, 5u})
        guest::write32(vertex(L, i) + 20, 0x00FFFFFFu);
      strips(L);
    }
    njPopMatrixEx();

    guest::write8(draw::kSpriteAlpha, intensity);
    if (scale > lit(0x8C07EDEC)) {
      const float S = width * lit(0x8C07EDF0);
      guest::write8(draw::kSpriteAlpha, flicker(intensity, static_cast<uint8_t>(intensity >> 2)));
      set_pair(pair, S, S);
      spriteAtMatrixDepth(F, 0x10800, gptr<float>(pair), 0, lit(0x8C07EEF4));
    }
    const float r = randomFloat();
    const float S = lit(0x8C07EF04) * (scale + scale * r * lit(0x8C07EF00)) * width;
    guest::write8(draw::kSpriteAlpha, intensity);
    set_pair(pair, S, S);
    // At 0x10000 to a turn, 0xCCC sets this flare about 18 degrees off the beam's angle.
    spriteAtMatrixDepth(F, 0x10900, gptr<float>(pair), A + 0xCCC, lit(0x8C07EEF4));

    const uint8_t stop = guest::read8(L + kLaserBlockStep);
    if (stop != 0)
      guest::write8(L + kLaserBlockLinger, 2);
    // A sum, not a bit set: a blocked or lingering end adds 1, bit 0x80 of the block step adds 2
    // more, and an end within bounds adds 1. A free visible end gives 1, a blocked visible one 2,
    // and one with 0x80 gives 4.
    uint8_t state = 0;
    put3(end, 0.0f, guest::read_float(L + kLaserLength), 0.0f);
    uint32_t pattern;
    int32_t rotation;
    if (guest::read8(L + kLaserBlockLinger) != 0) {
      if (stop != 0 && (stop & 0x80u) != 0)
        state = static_cast<uint8_t>(state + 2);
      njTranslateEx(gptr<float>(end));
      const uint8_t hits = guest::read8(L + kLaserHitFrames);
      // The low two bits of the hit count step the size, while the pattern changes every second
      // count: 5 gives size step 1 and pattern 0x10606.
      const float s = scale * (lit(0x8C07EF10) * static_cast<float>(hits & 3u) + lit(0x8C07EF14)) * width;
      set_pair(pair, s, s);
      state = static_cast<uint8_t>(state + 1);
      pattern = 0x10604u + ((hits >> 1) & 3u);
      rotation = static_cast<int32_t>(guest::read32(L + kLaserSparkAngle));
    } else {
      njTranslateEx(gptr<float>(end));
      njTranslate(gptr<float>(0), scale * lit(0x8C07EFB4) * width, scale * lit(0x8C07EFB0) * width, 0.0f);
      float sx = scale * lit(0x8C07EFB0) * width;
      const float sy = sx * lit(0x8C07EFC0);
      if ((guest::read32(core::kPlayFrameCount) & 1u) != 0)
        sx *= lit(0x8C07EFC4);
      set_pair(pair, sx, sy);
      pattern = 0x10D00;
      rotation = A;
    }
    // Doubled but held at 255, since a plain byte doubling would wrap: 100 gives 200, 128 gives
    // 255.
    guest::write8(draw::kSpriteAlpha, intensity >= 128 ? 255 : static_cast<uint8_t>(intensity * 2));
    // Read after every translation, so the bounds test uses the very point where the sprite is
    // centred.
    matrixTranslation(gptr<float>(T));
    const float tx = guest::read_float(T), ty = guest::read_float(T + 4);
    if (lit(0x8C07F03C) <= tx && tx <= lit(0x8C07F040) && lit(0x8C07F044) <= ty && ty <= lit(0x8C07F048)) {
      spriteAtMatrixDepth(F, pattern, gptr<float>(pair), rotation, 1.0f);
      state = static_cast<uint8_t>(state + 1);
    }
    guest::write8(L + kLaserEndState, state);
  }
  njPopMatrixEx();
}

} // namespace game
