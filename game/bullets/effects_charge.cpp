// Charge particles: flickering sprites on spinning spokes around an owner's
// centre matrix, gathering toward it as they fade in.
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Creation fills a task's record with a centre matrix address, angles, a distance and a factor
// that starts at 1. Each update moves the factor, turns the spoke and stores the resulting
// position, which the draw then uses as it stands. The centre matrix is read again in each update,
// so its address must stay valid as long as the particle lives.
inline constexpr uint32_t kChargeSize = 64;
inline constexpr uint32_t kChargeUpdate = 0x8C082714, kChargeDraw = 0x8C082648;
inline constexpr uint32_t kK1 = 0x8C08290C, kK3 = 0x8C082914;

} // namespace

void chargeParticleCreate(uint8_t flags, uint32_t owner, uint32_t stop, uint32_t centre, uint32_t angleX,
                          uint32_t angle2, float distance, float step, float size) {
  CARRIED_ENTRY("chargeParticleCreate", 0x8C08284C, flags, owner, stop, centre, angleX, angle2, distance, step, size);
  const uint32_t C = taskCreate(kChargeUpdate, kChargeDraw, kChargeSize, 4);
  if (C == 0)
    return;
  guest::write8(C + 1, flags);
  guest::write32(C + 24, owner);
  guest::write32(C + 4, stop);
  guest::write8(C + 0, 0);
  guest::write32(C + 8, angleX);
  guest::write32(C + 12, angle2);
  guest::write_float(C + 32, 1.0f);
  guest::write_float(C + 28, distance);
  // This is added to the factor each update, so step must outweigh the random part for the
  // particle to close in. Otherwise the factor never falls to 0 and only the owner or the stop
  // byte ends the task.
  guest::write_float(C + 36, lit(kK1) * randomFloat() - step);
  guest::write32(C + 16, randomNext());
  // The turn per update lies between -128 and 127. A negative one is stored wrapped, which still
  // turns backwards when added as an unsigned word.
  guest::write32(C + 20, (randomNext() & 0xFF) - 128);
  guest::write32(C + 60, centre);
  const float k1 = lit(kK1);
  const float s = size + k1 * ((size * lit(kK3)) * randomFloat());
  guest::write_float(C + 56, s);
  guest::write_float(C + 52, s);
}

void chargeParticlePlayer(uint32_t player, uint32_t owner, uint32_t stop, uint32_t centre, uint32_t angleX,
                          uint32_t angle2, float distance, float step, float size) {
  CARRIED_ENTRY("chargeParticlePlayer", 0x8C082918, player, owner, stop, centre, angleX, angle2, distance, step, size);
  const uint32_t P = guest::read32(player::kPlayers + 4 * (player & 0xFF));
  // Bit 2 is set either way; a nonzero byte 6 in the player's record adds bit 1, which selects the
  // other sprite mode in the draw.
  chargeParticleCreate(guest::read8(P + 6) != 0 ? 6 : 4, owner, stop, centre, angleX, angle2, distance, step, size);
}

void chargeParticleUpdate(gptr<uint8_t> particle) {
  CARRIED_ENTRY("chargeParticleUpdate", 0x8C082714, particle);
  const uint32_t C = particle.addr;
  const uint32_t owner = guest::read32(C + 24);
  // An owner no list holds any more was removed since this update last ran:
  // it ended, and its block may be free or reused.
  if (core::taskLinked(owner) < 0 || guest::read8(owner - 23) != 0) {
    taskEnd(C);
    return;
  }
  // The stop address is optional: 0 means that only the owner or the factor ends the particle.
  const uint32_t stop = guest::read32(C + 4);
  if (stop != 0 && guest::read8(stop) != 0) {
    taskEnd(C);
    return;
  }
  float t = guest::read_float(C + 32);
  // The test precedes the step, so a factor that drops to 0 or below still gets a position and
  // ends on the next update.
  if (t <= 0.0f) {
    taskEnd(C);
    return;
  }
  t = t + guest::read_float(C + 36);
  guest::write_float(C + 32, t);
  // From 0 in steps of 4, alpha stops at 200 after 50 updates, well clear of wrapping its byte.
  const uint8_t alpha = guest::read8(C + 0);
  if (alpha <= 199)
    guest::write8(C + 0, static_cast<uint8_t>(alpha + 4));
  guest::write32(C + 16, guest::read32(C + 16) + guest::read32(C + 20));
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(guest::read32(C + 60)));
  const auto spin = static_cast<int32_t>(guest::read32(C + 16));
  const auto second = static_cast<int32_t>(guest::read32(C + 12));
  const auto ax = static_cast<int32_t>(guest::read32(C + 8));
  const float distance = guest::read_float(C + 28);
  if ((guest::read8(C + 1) & 1) != 0) {
    njRotateY(gptr<float>(0), spin);
    njRotateZ(gptr<float>(0), second);
    njRotateX(gptr<float>(0), ax);
    // Scaling before the translation shrinks the distance itself: with a factor of 0.5 and a
    // distance of 40, the particle sits 20 from the centre.
    njScale(gptr<float>(0), t, t, t);
    njTranslate(gptr<float>(0), 0.0f, distance, 0.0f);
  } else {
    njRotateZ(gptr<float>(0), spin);
    njRotateY(gptr<float>(0), second);
    njRotateX(gptr<float>(0), ax);
    njScale(gptr<float>(0), t, t, t);
    njTranslate(gptr<float>(0), 0.0f, 0.0f, distance);
  }
  matrixTranslation(gptr<float>(C + 40));
  njPopMatrixEx();
}

void chargeParticleDraw(gptr<uint8_t> particle) {
  CARRIED_ENTRY("chargeParticleDraw", 0x8C082648, particle);
  const uint32_t C = particle.addr;
  njPushMatrixEx();
  const uint8_t flags = guest::read8(C + 1);
  if ((flags & 4) != 0) {
    // The stored position already contains the centre matrix, so the current matrix is replaced
    // rather than added to.
    njUnitMatrix(gptr<float>(0));
    if (guest::read8(core::kVerticalScreen) == 0)
      njRotateZ(gptr<float>(0), -0x4000);
  }
  njTranslateEx(gptr<float>(C + 40));
  guest::write8(draw::kSpriteAlpha, guest::read8(C + 0));
  const uint32_t mode = (flags & 2) != 0 ? 0x21840100u : 0x21870100u;
  const uint32_t sprite = (guest::read32(core::kPlayFrameCount) & 1) != 0 ? 0x00010900u : 0x00010A02u;
  spriteDraw3D(mode, sprite, gptr<float>(C + 52), 0);
  njPopMatrixEx();
}

} // namespace game
