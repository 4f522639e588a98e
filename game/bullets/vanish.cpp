// The two ends of an enemy bullet the player sees: the vanishing burst and
// the absorption with its spark and flash; and the burst effect's update.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"

namespace game {

using namespace bullets;

namespace {

// Turns a bullet's record into the effects that replace it. bulletVanish passes a scaled velocity
// to effectBurst, and burstUpdate then moves and shrinks that burst. bulletAbsorb fills a spark
// task and pays the player; absorbSparkUpdate changes the spark's record and absorbSparkDraw reads
// it. Bit 0 of the bullet's hit kind selects variant 7 or 4 for both ends.
uint8_t variant_of(uint32_t B) { return (guest::read8(B + kHit + enemies::kHitKind) & 1u) != 0 ? 7 : 4; }

// Variant 4 gives 0x25840000 and variant 7 gives 0x25870000; the mask keeps the variant within
// seven bits.
uint32_t spark_mode(uint32_t S) { return 0x25800000u | ((guest::read8(S + kSparkVariant) & 0x7Fu) << 16); }

} // namespace

uint32_t bulletVanish(gptr<raw_word<unsigned int, float>> bullet) {
  CARRIED_ENTRY("bulletVanish", 0x8C07C3AC, bullet);
  const uint32_t B = bullet.addr;
  carried::StackFrame frame(272);
  // effectBurst takes a guest address, so the three floats are built in this stack frame, which
  // has to stay open until the call returns.
  const uint32_t v = frame.top() - 16;
  const float k = lit(0x8C07C40C);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(v + i, guest::read_float(B + kVelocity + i) * k);
  return carried::result(testing,
                         effectBurst(variant_of(B), gptr<raw_word<unsigned int, float>>(B + kPosition),
                                     gptr<raw_word<unsigned int, float>>(v), lit(0x8C07C418), lit(0x8C07C414)));
}

void bulletAbsorb(gptr<Bullet> bullet, unsigned int units) {
  CARRIED_ENTRY("bulletAbsorb", 0x8C07C648, bullet, units);
  const uint32_t B = bullet.addr;
  // Bit 3 of the hit bits names the absorbing player: 0x08 gives 1, 0x00 gives 0.
  const uint32_t p = (guest::read8(B + kHit + enemies::kHitBits) >> 3) & 1u;
  const uint32_t S = taskCreate(entry::kAbsorbSparkUpdate, entry::kAbsorbSparkDraw, kSparkSize, 4);
  if (S != 0) {
    guest::write8(S + kSparkVariant, variant_of(B));
    for (uint32_t i = 0; i < 12; i += 4) {
      guest::write32(S + kSparkPosition + i, guest::read32(B + kPosition + i));
      guest::write32(S + kSparkVelocity + i, guest::read32(B + kVelocity + i));
    }
    guest::write8(S + kSparkPlayer, static_cast<uint8_t>(p));
    // Only the low byte sizes the effect, so 256 units count as 0 here, while playerAbsorb still
    // receives the full 256.
    const float u = static_cast<float>(units & 0xFFu);
    guest::write_float(S + kSparkScale, lit(0x8C07C78C) * u + lit(0x8C07C790));
    guest::write8(S + kSparkFade, 255);
    for (uint32_t i = 0; i < 4; ++i)
      guest::write8(S + kSparkPull + i, 0);
    // A random number is drawn only when the spark exists; moving this out of the branch would
    // shift the sequence for later callers.
    guest::write32(S + kSparkSpin, randomNext());
    const uint32_t P = player::record(p) + player::kPosition;
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write_float(S + kSparkOffset + i, guest::read_float(S + kSparkPosition + i) - guest::read_float(P + i));
    guest::write_float(S + kSparkFlashSize, lit(0x8C07C798) * u);
    guest::write_float(S + kSparkFlashAlpha, lit(0x8C07C79C));
  }
  // Outside the branch on purpose of the rule that payment does not depend on a free task.
  playerAbsorb(static_cast<int32_t>(p), units);
}

void bulletAbsorbed(gptr<Bullet> bullet) {
  CARRIED_ENTRY("bulletAbsorbed", 0x8C07C7A4, bullet);
  bulletAbsorb(bullet, 1);
}

void absorbSparkUpdate(gptr<unsigned char> spark) {
  CARRIED_ENTRY("absorbSparkUpdate", 0x8C07C558, spark);
  const uint32_t S = spark.addr;
  const float size = guest::read_float(S + kSparkScale);
  // The strict test keeps the size above zero: a size equal to the step is left as it is.
  if (size > lit(0x8C07C62C))
    guest::write_float(S + kSparkScale, size - lit(0x8C07C62C));
  const uint8_t fade = static_cast<uint8_t>(guest::read8(S + kSparkFade) - 16);
  guest::write8(S + kSparkFade, fade);
  // The fade runs 255, 239 and so on to 31 after 14 updates; the 15th makes it 15 and ends the
  // spark before it could wrap below zero.
  if (fade < 16) {
    taskEnd(S);
    return;
  }
  if (exponent_set(guest::read32(S + kSparkFlashAlpha))) {
    const float alpha = guest::read_float(S + kSparkFlashAlpha);
    // The last step stores exactly 0 instead of a negative alpha. That zero then turns the flash
    // off, both here and in absorbSparkDraw.
    if (alpha <= lit(0x8C07C634)) {
      guest::write_float(S + kSparkFlashAlpha, 0.0f);
    } else {
      guest::write_float(S + kSparkFlashAlpha, alpha - lit(0x8C07C634));
      guest::write_float(S + kSparkFlashSize, guest::read_float(S + kSparkFlashSize) + lit(0x8C07C638));
    }
  }
  float pull = guest::read_float(S + kSparkPull);
  // The limit is tested before adding, so the pull may pass it by less than one step.
  if (pull < lit(0x8C07C63C)) {
    pull += lit(0x8C07C640);
    guest::write_float(S + kSparkPull, pull);
  }
  const uint32_t P = player::record(guest::read8(S + kSparkPlayer)) + player::kPosition;
  // Only x and y home in on the ship; z keeps its value from creation.
  for (uint32_t i = 0; i < 8; i += 4) {
    const float at = guest::read_float(S + kSparkPosition + i);
    // With a pull of 0.25, a velocity of 1 and a gap of 8, the new velocity is 0.75 + 2 = 2.75.
    // The position moves by this new velocity, not the old one.
    const float v = (1.0f - pull) * guest::read_float(S + kSparkVelocity + i) + pull * (guest::read_float(P + i) - at);
    guest::write_float(S + kSparkVelocity + i, v);
    guest::write_float(S + kSparkPosition + i, at + v);
  }
}

void absorbSparkDraw(gptr<unsigned char> spark) {
  CARRIED_ENTRY("absorbSparkDraw", 0x8C07C41C, spark);
  const uint32_t S = spark.addr;
  carried::StackFrame frame(280);
  const uint32_t spark_pair = frame.top() - 16;
  // Each pair takes 8 bytes, so the flash pair ends where the spark pair begins.
  const uint32_t flash_pair = frame.top() - 24;
  const float c = player::planeDepth();
  const uint32_t mode = spark_mode(S);
  njPushMatrixEx();
  const float size = guest::read_float(S + kSparkScale);
  guest::write_float(spark_pair, size);
  guest::write_float(spark_pair + 4, size);
  njTranslate(gptr<float>(0), guest::read_float(S + kSparkPosition), guest::read_float(S + kSparkPosition + 4),
              guest::read_float(S + kSparkPosition + 8) - c);
  guest::write8(draw::kSpriteAlpha, guest::read8(S + kSparkFade));
  spriteAtMatrix(mode, 0x10900, gptr<float>(spark_pair), static_cast<int32_t>(guest::read32(S + kSparkSpin)));
  njPopMatrixEx();
  // The spark's matrix is already popped, so returning here leaves the matrix stack balanced.
  if (!exponent_set(guest::read32(S + kSparkFlashAlpha)))
    return;
  njPushMatrixEx();
  const float flash = guest::read_float(S + kSparkFlashSize);
  guest::write_float(flash_pair, flash);
  guest::write_float(flash_pair + 4, flash);
  const uint32_t P = player::record(guest::read8(S + kSparkPlayer)) + player::kPosition;
  // Adding the stored offset to the ship's present position makes the flash travel with the ship,
  // while the spark uses its own position.
  njTranslate(gptr<float>(0), guest::read_float(S + kSparkOffset) + guest::read_float(P),
              guest::read_float(S + kSparkOffset + 4) + guest::read_float(P + 4),
              guest::read_float(S + kSparkOffset + 8) + guest::read_float(P + 8) - c);
  // The sprite alpha is shared state still holding the spark's fade, so it is set again before the
  // flash. The float is cut towards zero and reduced to a byte: 127.9 gives 127.
  guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(cpu::ftrc(guest::read_float(S + kSparkFlashAlpha)) & 0xFF));
  spriteAtMatrixDepth(mode, 0x10901, gptr<float>(flash_pair), 0, 1.0f);
  njPopMatrixEx();
}

void burstUpdate(gptr<EffectSprite> burst) {
  CARRIED_ENTRY("burstUpdate", 0x8C0814C0, burst);
  const uint32_t E = burst.addr;
  // A true result means the effect is ending, so its position and scale stay as they were.
  if (sprite_fade_step(E))
    return;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(E + kEffectPosition + i,
                       guest::read_float(E + kEffectPosition + i) + guest::read_float(E + kEffectVelocity + i));
  const float k = lit(0x8C081548);
  for (uint32_t i = 0; i < 8; i += 4)
    guest::write_float(E + kEffectScale + i, guest::read_float(E + kEffectScale + i) * k);
}

} // namespace game
