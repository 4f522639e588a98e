// The follow and burst effect sprites: their creators, the follow update and
// the three draw callbacks they share.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"

namespace game {

using namespace bullets;

namespace {

// Creates and runs short-lived sprites that either stick to another task or fly off on their own.
// A creator allocates a task in list 4, with the flags choosing its draw callback, then fills the
// record with position, mode, scale pair, depth, angle and a full fade byte, and starts the
// animation. From then on the update and draw callbacks share only that record: the follow update
// refreshes the position, fades the sprite and rescales it, and the draws turn the record into one
// sprite call. A creator returns the task's address, or 0 when no task could be made.
constexpr uint32_t kFrameTable = 0x8C0D187C;
// Address of the factor that followUpdate applies to both scales on each full update, so the size
// changes geometrically and not by a fixed amount.
constexpr uint32_t kFollowScale = 0x8C08137C;

// Looks at bit 0x80 alone. effectFollow tests 0x40 before it comes here, so flags of 0xC0 give the
// plain draw there but the depth draw in effectBurst.
uint32_t draw_for(uint32_t flags) {
  return (flags & 0x80) != 0 ? entry::kEffectSpriteDrawDepth : entry::kEffectSpriteDraw;
}

// Word 0 of a point as two 16-bit halves, then words 1 and 2.
void copy_point(uint32_t to, uint32_t from) {
  const uint32_t w0 = guest::read32(from);
  // The low half goes to the lower address, which leaves the same bytes as one little-endian
  // 32-bit write. For 1.0f, 0x3F800000, the halves are 0x0000 and then 0x3F80.
  guest::write16(to, static_cast<uint16_t>(w0));
  guest::write16(to + 2, static_cast<uint16_t>(w0 >> 16));
  guest::write32(to + 4, guest::read32(from + 4));
  guest::write32(to + 8, guest::read32(from + 8));
}

// The two halves are read back by the draws as one 32-bit word, with the high half on top. Flags
// of 4 in effectFollow give a high half of 0x2184 and so a mode of 0x21840002.
void set_mode(uint32_t E, uint32_t high) {
  guest::write16(E + kEffectMode, 2);
  guest::write16(E + kEffectMode + 2, static_cast<uint16_t>(high));
}

// Moves the current matrix, which is what a null matrix means to njTranslate, and takes the plane
// depth off z at draw time. The stored position therefore stays free of that shift.
void translate_to(uint32_t E) {
  njTranslate(gptr<float>(0), guest::read_float(E + kEffectPosition), guest::read_float(E + kEffectPosition + 4),
              guest::read_float(E + kEffectPosition + 8) - player::planeDepth());
}

} // namespace

uint32_t effectFollowScaled(unsigned int flags, gptr<int> followed, gptr<raw_word<unsigned int, float>> position,
                            float scale, float depth) {
  CARRIED_ENTRY("effectFollowScaled", 0x8C081470, flags, followed, position, scale, depth);
  carried::StackFrame frame(288);
  // The scale pair is built in guest memory because effectFollow takes it by guest address. The
  // frame has to stay open until that call returns. effectFollow reads the first two words of the
  // block and copies them, so nothing points into the frame afterwards.
  const uint32_t block = frame.top() - 28;
  guest::write_float(block, scale);
  guest::write_float(block + 4, scale);
  guest::write32(block + 12, 7);
  // Drawn before the task is allocated, so the random sequence moves on by one even if the
  // creation fails. effectBurst draws its angle only after its task exists.
  const uint32_t angle = randomNext();
  return carried::result(
      testing, effectFollow(flags, followed, position, gptr<raw_word<unsigned int, float>>(block), angle, depth));
}

uint32_t effectFollow(unsigned int flags, gptr<int> followed, gptr<raw_word<unsigned int, float>> position,
                      gptr<raw_word<unsigned int, float>> scales, unsigned int angle, float depth) {
  CARRIED_ENTRY("effectFollow", 0x8C081380, flags, followed, position, scales, angle, depth);
  const uint32_t draw = (flags & 0x40) != 0 ? entry::kEffectSpriteDrawPlain : draw_for(flags);
  const uint32_t E = taskCreate(entry::kFollowUpdate, draw, kEffectSize, 4);
  // Nothing has been written yet, so a failed allocation leaves no trace beyond the 0 returned.
  if (E == 0)
    return carried::result(testing, 0u);
  guest::write8(E + kEffectSpare, 0);
  // With a followed task, the address of the position is kept and read again on later updates, so
  // it must stay readable for as long as that task lives. Without one, both words are cleared and
  // the sprite stays where it was created.
  if (followed.addr != 0) {
    guest::write32(E + kEffectFollowed, followed.addr);
    guest::write32(E + kEffectFollowedPosition, position.addr);
  } else {
    guest::write32(E + kEffectFollowedPosition, 0);
    guest::write32(E + kEffectFollowed, 0);
  }
  // Done in both cases, so position must be a valid address even when followed is null. It also
  // gives a sprite drawn before its first update the right place.
  copy_point(E + kEffectPosition, position.addr);
  // Flag 0x40 has done its work in choosing the draw and is masked out of the mode. Bit 0x80 is
  // set in the mode whatever the flags say, since 0x2180 contains it.
  set_mode(E, (flags & 0x3F) | 0x2180);
  guest::write32(E + kEffectScale, guest::read32(scales.addr));
  guest::write32(E + kEffectScale + 4, guest::read32(scales.addr + 4));
  guest::write_float(E + kEffectDepth, depth);
  guest::write32(E + kEffectAngle, angle);
  guest::write8(E + kEffectFade, 255);
  animStart(gptr<Animation>(E + kEffectAnimation), gptr<int>(kFrameTable));
  return carried::result(testing, E);
}

uint32_t effectBurst(unsigned int flags, gptr<raw_word<unsigned int, float>> position,
                     gptr<raw_word<unsigned int, float>> velocity, float scale, float depth) {
  CARRIED_ENTRY("effectBurst", 0x8C08154C, flags, position, velocity, scale, depth);
  const uint32_t E = taskCreate(entry::kBurstUpdate, draw_for(flags), kEffectSize, 4);
  if (E == 0)
    return carried::result(testing, 0u);
  copy_point(E + kEffectPosition, position.addr);
  copy_point(E + kEffectVelocity, velocity.addr);
  guest::write32(E + kEffectFollowedPosition, 0);
  guest::write32(E + kEffectFollowed, 0);
  // Here 0x40 is kept and reaches the mode, unlike in effectFollow, because it has no part in
  // choosing the draw callback.
  set_mode(E, (flags & 0x7F) | 0x2180);
  guest::write_float(E + kEffectScale + 4, scale);
  guest::write_float(E + kEffectScale, scale);
  guest::write_float(E + kEffectDepth, depth);
  guest::write32(E + kEffectAngle, randomNext());
  guest::write8(E + kEffectFade, 255);
  animStart(gptr<Animation>(E + kEffectAnimation), gptr<int>(kFrameTable));
  return carried::result(testing, E);
}

void followUpdate(gptr<EffectSprite> effect) {
  CARRIED_ENTRY("followUpdate", 0x8C0812E8, effect);
  const uint32_t E = effect.addr;
  if (const uint32_t followed = guest::read32(E + kEffectFollowed); followed != 0) {
    // Tested before the position is read, because that address may lie inside the followed task's
    // own record, as it does for an explosion's follower. The sprite ends along with its task and
    // skips the fade.
    if (task_ending(followed)) {
      taskEnd(E);
      return;
    }
    const uint32_t from = guest::read32(E + kEffectFollowedPosition);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(E + kEffectPosition + i, guest::read32(from + i));
  }
  // A true result stops the update here, before the scale is touched.
  if (sprite_fade_step(E))
    return;
  const float k = lit(kFollowScale);
  for (uint32_t i = 0; i < 8; i += 4)
    guest::write_float(E + kEffectScale + i, guest::read_float(E + kEffectScale + i) * k);
}

void effectSpriteDraw(gptr<EffectSprite> effect) {
  CARRIED_ENTRY("effectSpriteDraw", 0x8C0811A4, effect);
  const uint32_t E = effect.addr;
  njPushMatrixEx();
  // The alpha is one global shared by the sprites, so each draw has to set it from its own record
  // before its sprite call.
  guest::write8(draw::kSpriteAlpha, guest::read8(E + kEffectFade));
  translate_to(E);
  spriteAtMatrixOffset(guest::read_float(E + kEffectDepth), guest::read32(E + kEffectMode),
                       guest::read32(E + kEffectAnimation + 4), gptr<float>(E + kEffectScale),
                       static_cast<int32_t>(guest::read32(E + kEffectAngle)));
  njPopMatrixEx();
}

void effectSpriteDrawDepth(gptr<EffectSprite> effect) {
  CARRIED_ENTRY("effectSpriteDrawDepth", 0x8C08121C, effect);
  const uint32_t E = effect.addr;
  njPushMatrixEx();
  guest::write8(draw::kSpriteAlpha, guest::read8(E + kEffectFade));
  translate_to(E);
  spriteAtMatrixDepth(guest::read32(E + kEffectMode), guest::read32(E + kEffectAnimation + 4),
                      gptr<float>(E + kEffectScale), static_cast<int32_t>(guest::read32(E + kEffectAngle)),
                      guest::read_float(E + kEffectDepth));
  njPopMatrixEx();
}

void effectSpriteDrawPlain(gptr<EffectSprite> effect) {
  CARRIED_ENTRY("effectSpriteDrawPlain", 0x8C081294, effect);
  const uint32_t E = effect.addr;
  njPushMatrixEx();
  guest::write8(draw::kSpriteAlpha, guest::read8(E + kEffectFade));
  // Uses the stored position as it is, without the plane depth that translate_to subtracts. The
  // record's depth value is not used by this draw either.
  njTranslateEx(gptr<float>(E + kEffectPosition));
  spriteAtMatrix(guest::read32(E + kEffectMode), guest::read32(E + kEffectAnimation + 4), gptr<float>(E + kEffectScale),
                 static_cast<int32_t>(guest::read32(E + kEffectAngle)));
  njPopMatrixEx();
}

} // namespace game
