// Particles: small sprites flying off in a straight line, slowing and
// shrinking each update until used up or off screen.
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

// Sends out a spray of independent particle tasks. effectParticles picks a random angle, speed and
// size for each one, and effectParticle stores them in a record that particleUpdate then moves,
// slows and shrinks. Nothing links the particles to each other or to their source, since the
// position is copied at creation. A particle can end in two places: in particleUpdate when its
// scale is used up, or in particleDraw when it is off screen.
void effectParticles(uint32_t frame, gptr<float> position, int32_t baseAngle, uint32_t spreadMask, uint8_t count,
                     float speedBase, float speedRange, float sizeBase, float sizeRange) {
  CARRIED_ENTRY("effectParticles", 0x8C0810E4, frame, position, baseAngle, spreadMask, count, speedBase, speedRange,
                sizeBase, sizeRange);
  const uint32_t mode = 0x05800000u | ((frame & 0x7F) << 16);
  // The angle is the base plus the masked random bits less half the mask. With base 0x8000 and
  // mask 0xFFFF the half is 0x7FFF, so angles run from 1 to 0x10000, a full turn; with mask 0 the
  // base is used exactly.
  const auto half = static_cast<uint32_t>(static_cast<int32_t>(spreadMask) >> 1);
  for (uint32_t i = 0; i < count; ++i) {
    const float r1 = randomFloat();
    const uint32_t n = randomNext();
    const float r2 = randomFloat();
    const auto angle = static_cast<int32_t>(static_cast<uint32_t>(baseAngle) + (spreadMask & n) - half);
    effectParticle(0x00010A02, mode, position, angle, speedRange * r1 + speedBase, sizeRange * r2 + sizeBase);
  }
}

void effectParticle(uint32_t sprite, uint32_t mode, gptr<float> position, int32_t angle, float speed, float size) {
  CARRIED_ENTRY("effectParticle", 0x8C081038, sprite, mode, position, angle, speed, size);
  const uint32_t P = taskCreate(entry::kParticleUpdate, entry::kParticleDraw, kParticleSize, 4);
  if (P == 0)
    return;
  guest::write32(P + kParticleSprite, sprite);
  guest::write32(P + kParticleMode, mode);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(P + kParticlePosition + i, guest::read32(position.addr + i));
  vectorFromAngle(speed, angle, gptr<float>(P + kParticleVelocity));
  guest::write_float(P + kParticleScale + 4, size);
  guest::write_float(P + kParticleScale, size);
  // A random shrink step gives particles of equal size different lifetimes.
  guest::write_float(P + kParticleShrink, lit(kParticleShrinkRange) * randomFloat() + lit(kParticleShrinkBase));
}

void particleUpdate(gptr<uint8_t> particle) {
  CARRIED_ENTRY("particleUpdate", 0x8C080FBC, particle);
  const uint32_t P = particle.addr;
  const float shrink = guest::read_float(P + kParticleShrink);
  const float scale = guest::read_float(P + kParticleScale);
  // Ending before the subtraction keeps the scale above 0. With scale 1.0 and shrink 0.25 three
  // updates leave 0.25, and the fourth ends the particle because 0.25 is not below 0.25.
  if (!(shrink < scale)) {
    taskEnd(P);
    return;
  }
  guest::write_float(P + kParticleScale, scale - shrink);
  guest::write32(P + kParticleScale + 4, guest::read32(P + kParticleScale));
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(P + kParticlePosition + i,
                       guest::read_float(P + kParticlePosition + i) + guest::read_float(P + kParticleVelocity + i));
  // The decay is applied after the move, so the first move uses the full starting velocity.
  const float decay = lit(kParticleDecay);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(P + kParticleVelocity + i, guest::read_float(P + kParticleVelocity + i) * decay);
}

void particleDraw(gptr<uint8_t> particle) {
  CARRIED_ENTRY("particleDraw", 0x8C080F3C, particle);
  const uint32_t P = particle.addr;
  carried::StackFrame frame(272);
  const uint32_t scratch = frame.top() - 16;
  njPushMatrixEx();
  const uint32_t camera = player::camera();
  const auto c = static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
  njTranslate(gptr<float>(0), guest::read_float(P + kParticlePosition), guest::read_float(P + kParticlePosition + 4),
              guest::read_float(P + kParticlePosition + 8) - c);
  // The test works on the matrix just translated to the particle, so it must follow njTranslate.
  // Both branches reach the pop below, which keeps the matrix stack balanced even when the task
  // ends.
  if (matrixOffScreen(gptr<float>(scratch)) != 0)
    taskEnd(P);
  else
    spriteAtMatrix(guest::read32(P + kParticleMode), guest::read32(P + kParticleSprite),
                   gptr<float>(P + kParticleScale), 0);
  njPopMatrixEx();
}

} // namespace game
