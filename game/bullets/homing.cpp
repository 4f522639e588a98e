// Homing bullets: a launch that slows to cruising speed, a chase of a lagging
// point behind the target ship, absorption over several frames, and a shrinking
// fade; with their trail and burst sprites.
#include "game/bullets/bullets.h"
#include "game/bullets/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"

namespace game {

using namespace bullets;

namespace {

using Word = raw_word<unsigned int, float>;

constexpr uint32_t kHomingShapes = 0x8C0D1458;
constexpr uint8_t kLaunch = 0, kHoming = 1, kDying = 2;
constexpr uint32_t kPlainSprite = 0x10900;

// Bit 0 of this byte tells the polarities apart. Creation passes 0x11 for polarity 0 and 0x22
// otherwise, so variant_of turns them into 0 and 1.
uint8_t kind_of(uint32_t H) { return guest::read8(H + kHomingHit + enemies::kHitKind); }
// The variant of trails and bursts: 0 for the first polarity.
char variant_of(uint32_t H) { return static_cast<char>((~kind_of(H)) & 1u); }
// The low two bits of 0x10604 are clear, so the OR picks one of four neighbouring sprites. Each
// one holds for two frames: frame count 5 gives 5 >> 1 = 2, sprite 0x10606.
uint32_t struck_sprite() { return 0x10604u | ((guest::read32(core::kPlayFrameCount) >> 1) & 3u); }

// Moves the current matrix, so the caller pushes one first and pops it after drawing. The depth is
// taken relative to the player plane.
void place(uint32_t position) {
  njTranslate(gptr<float>(0), guest::read_float(position), guest::read_float(position + 4),
              guest::read_float(position + 8) - player::planeDepth());
}

// Copies the three coordinates as raw words, so their bit patterns survive without a float
// conversion.
void copy3(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(to + i, guest::read32(from + i));
}

// Gives both scale components the same value, which keeps the sprite's proportions.
void set_pair(uint32_t at, float value) {
  guest::write_float(at + 4, value);
  guest::write_float(at, value);
}

// Held by an absorb field (or striking a ship): the player credited and
// pushed, the struck sprite and a burst.
void held(uint32_t H, uint8_t bits, uint32_t vector) {
  // Bit 3 of the hit bits selects the player: 0x08 gives player 1, and a value without that bit
  // gives player 0.
  const uint32_t p = (bits >> 3) & 1u;
  playerAbsorb(static_cast<int32_t>(p), 1);
  // The push points along the bullet's flight and grows with its speed. The vector goes through
  // the caller's scratch memory, from which the two components are read back.
  const int32_t heading = static_cast<int32_t>(guest::read32(H + kHomingHeading));
  vectorFromAngle(guest::read_float(H + kHomingSpeed) * lit(0x8C07D6FC), heading, gptr<float>(vector));
  playerPushSet(static_cast<unsigned char>(p), guest::read_float(vector), guest::read_float(vector + 4));
  guest::write32(H + kHomingSprite, struck_sprite());
  homingBurstCreate(variant_of(H), gptr<Word>(H + kHomingPosition));
  // With no points left the bullet starts dying at once, because homingBulletUpdate reads the
  // state again after this call.
  if (guest::read16(H + kHomingHit + enemies::kHitPoints) == 0)
    guest::write8(H + kHomingState, kDying);
}

// Blends the stored point with the ship's position on each axis, so the bullet aims at where the
// ship has recently been. The two factors belong together: for a ship at rest the point settles at
// ship * pull / (1 - keep), which is the ship itself only if they add up to 1.
void chase(uint32_t H) {
  const uint32_t ship = player::record(guest::read8(H + kHomingTarget)) + player::kPosition;
  const float keep = lit(0x8C07D7A8), pull = lit(0x8C07D7B0);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write_float(H + kHomingChasePoint + i,
                       guest::read_float(H + kHomingChasePoint + i) * keep + guest::read_float(ship + i) * pull);
}

// One frame of steering: adjust the turn rate by age, turn toward the lagging point, then move the
// speed toward the value that suits the remaining error. It changes only heading and speed; fly
// applies them to the position later in the same update.
void home(uint32_t H) {
  const uint16_t age = guest::read16(H + kHomingAge);
  guest::write16(H + kHomingAge, static_cast<uint16_t>(age + 1));
  const int32_t rate = static_cast<int32_t>(guest::read32(H + kHomingTurnRate));
  // The rate climbs during the first 75 homing frames and then decays to nothing. With a limit of
  // 1024 it is full after 32 frames, holds through age 74, then needs 64 frames to fall back to 0.
  if (age <= 74) {
    if (rate < static_cast<int32_t>(guest::read32(H + kHomingMaxTurnRate)))
      guest::write32(H + kHomingTurnRate, static_cast<uint32_t>(rate + 0x20));
  } else if (rate >= 1) {
    // The rate starts at 0 and moves in multiples of 0x10, so the decay lands exactly on 0 and
    // stops there.
    guest::write32(H + kHomingTurnRate, static_cast<uint32_t>(rate - 0x10));
  }
  // The x difference is bullet minus point while the y difference is point minus bullet, and x
  // goes first. A point straight above therefore gives heading 0, and positive angles lean toward
  // negative x.
  const float dx = guest::read_float(H + kHomingPosition) - guest::read_float(H + kHomingChasePoint);
  const float dy = guest::read_float(H + kHomingChasePoint + 4) - guest::read_float(H + kHomingPosition + 4);
  const int32_t a = cpu::ftrc(mathAtan2(dx, dy) * lit(0x8C07D858));
  const uint32_t heading = guest::read32(H + kHomingHeading);
  const int32_t n = angleTurnToward(Word(0u), static_cast<int32_t>(heading),
                                    static_cast<int32_t>(guest::read32(H + kHomingTurnRate)), static_cast<uint32_t>(a));
  const int32_t d = angleDiff(heading, static_cast<uint16_t>(n));
  // Only half of the step proposed by angleTurnToward is applied. Taking the magnitude before the
  // shift makes both directions round down alike: a difference of 0x101 or -0x101 turns the bullet
  // by 0x80, and a difference of 1 leaves it unturned.
  const uint32_t half = static_cast<uint32_t>(d < 0 ? -d : d) >> 1;
  guest::write32(H + kHomingHeading, d < 0 ? heading + half : heading - half);
  // The error is measured again from the new heading to the full target angle, not to the limited
  // step. Within 0x400, about 5.6 degrees, the bullet seeks its aim speed, and outside that its
  // cruise speed.
  const int32_t off = angleDiff(guest::read32(H + kHomingHeading), static_cast<uint16_t>(a));
  const float sought =
      guest::read_float((off < 0 ? -off : off) <= 0x400 ? H + kHomingAimSpeed : H + kHomingCruiseSpeed);
  float speed = guest::read_float(H + kHomingSpeed);
  // The speed moves by a fixed amount per frame and is clamped at the sought value, so it does not
  // swing back and forth around it.
  if (speed <= sought) {
    speed += lit(0x8C07D8D8);
    if (speed > sought)
      speed = sought;
  } else {
    speed -= lit(0x8C07D8C0);
    if (speed < sought)
      speed = sought;
  }
  guest::write_float(H + kHomingSpeed, speed);
}

// False when the bullet has faded out and ended.
bool die(uint32_t H) {
  // Fading waits until the sprite has shrunk below the threshold. From 255 the alpha drops by 32
  // seven times to 31, and the eighth call ends the task. The test on 32 also keeps the byte from
  // wrapping.
  if (guest::read_float(H + kHomingScale) < lit(0x8C07D8FC)) {
    const uint8_t alpha = guest::read8(H + kHomingAlpha);
    if (alpha <= 32) {
      taskEnd(H);
      return false;
    }
    guest::write8(H + kHomingAlpha, static_cast<uint8_t>(alpha - 32));
  }
  const float size = guest::read_float(H + kHomingScale) - lit(0x8C07DA04);
  guest::write_float(H + kHomingScale, size);
  guest::write_float(H + kHomingScale + 4, size);
  guest::write32(H + kHomingSprite, struck_sprite());
  return true;
}

// Moves a live bullet one frame and leaves a trail sprite at its new position. Dying bullets skip
// this, so they stay in place and keep the shrinking scale that die writes.
void fly(uint32_t H) {
  const int32_t heading = static_cast<int32_t>(guest::read32(H + kHomingHeading));
  vectorFromAngle(guest::read_float(H + kHomingSpeed), heading, gptr<float>(H + kHomingVelocity));
  // Only x and y advance; the depth keeps its value from creation.
  for (uint32_t i = 0; i < 8; i += 4)
    guest::write_float(H + kHomingPosition + i,
                       guest::read_float(H + kHomingPosition + i) + guest::read_float(H + kHomingVelocity + i));
  // Stored negated; the draw negates it again for the body but uses it as it stands for the glow,
  // so the two turn in opposite directions.
  guest::write32(H + kHomingSpin, static_cast<uint32_t>(-heading));
  uint8_t trail = guest::read8(H + kHomingTrailAlpha);
  // Trails grow denser as the bullet flies: from 100 the alpha gains 5 per frame and stops at 250
  // after 30 frames. Testing against 249 before adding keeps the byte from overflowing.
  if (trail <= 249) {
    trail = static_cast<uint8_t>(trail + 5);
    guest::write8(H + kHomingTrailAlpha, trail);
  }
  homingTrailCreate(variant_of(H), trail, gptr<Word>(H + kHomingPosition));
  // A new random size each frame makes the body flicker. It replaces the previous scale rather
  // than building on it, so the size does not drift.
  const float r = randomFloat();
  set_pair(H + kHomingScale, lit(0x8C07DA18) * r + lit(0x8C07DA1C));
}

} // namespace

void homingBulletCreate(char polarity, gptr<float> position, raw_word<unsigned int, float> max_turn,
                        raw_word<unsigned int, float> heading, float cruise, float aim, float speed) {
  CARRIED_ENTRY("homingBulletCreate", 0x8C07DA28, polarity, position, max_turn, heading, cruise, aim, speed);
  // Without a free task the shot is silently dropped, and the caller is not told.
  const uint32_t H = taskCreate(entry::kHomingBulletUpdate, entry::kHomingBulletDraw, kHomingSize, 4);
  if (H == 0)
    return;
  copy3(H + kHomingPosition, position.addr);
  guest::write_float(H + kHomingCruiseSpeed, cruise);
  guest::write_float(H + kHomingAimSpeed, aim);
  guest::write_float(H + kHomingSpeed, speed);
  guest::write32(H + kHomingHeading, heading.bits);
  guest::write8(H + kHomingState, kLaunch);
  // The target is chosen from the position inside the record, so the copy above has to come first.
  // The choice is kept, and chase follows this player from then on.
  const uint8_t target = static_cast<uint8_t>(targetPlayerIndex(gptr<float>(H + kHomingPosition)));
  guest::write8(H + kHomingTarget, target);
  // Starting on the ship itself gives the first blend a meaningful old value.
  copy3(H + kHomingChasePoint, player::record(target) + player::kPosition);
  guest::write16(H + kHomingAge, 0);
  guest::write8(H + kHomingAlpha, 255);
  set_pair(H + kHomingScale, lit(0x8C07DB54));
  guest::write32(H + kHomingSpin, randomNext());
  guest::write32(H + kHomingMaxTurnRate, max_turn.bits);
  guest::write32(H + kHomingTurnRate, 0);
  guest::write8(H + kHomingTrailAlpha, 100);
  // Written here so that a draw before the first update shows the plain sprite.
  guest::write32(H + kHomingSprite, kPlainSprite);
  hitInit(gptr<HitRecord>(H + kHomingHit), polarity != 0 ? 0x22 : 0x11, 5, 1, gptr<HitEntry>(kHomingShapes),
          gptr<HitEntry>(kHomingShapes));
}

void homingBulletFire(char polarity, gptr<float> position, raw_word<unsigned int, float> heading, float speed,
                      float unused) {
  CARRIED_ENTRY("homingBulletFire", 0x8C07DB60, polarity, position, heading, speed, unused);
  // The turn limit is an integer carried as raw bits, since home reads it back as a signed
  // integer. 1024 is about 5.6 degrees per frame before home halves the step.
  homingBulletCreate(polarity, position, Word(1024u), heading, lit(0x8C07DB80), lit(0x8C07DB78), speed);
}

// Runs one frame: bounds, hits, state step, movement, glow. The state is read afresh at each
// stage, so a change made early takes effect in the same frame.
void homingBulletUpdate(gptr<void> bullet) {
  CARRIED_ENTRY("homingBulletUpdate", 0x8C07D5F4, bullet);
  const uint32_t H = bullet.addr;
  carried::StackFrame frame(280);
  const float x = guest::read_float(H + kHomingPosition), y = guest::read_float(H + kHomingPosition + 4);
  if (x < lit(0x8C07D634) || x > lit(0x8C07D638) || y < lit(0x8C07D63C) || y > lit(0x8C07D640)) {
    taskEnd(H);
    return;
  }
  // Only launching and homing bullets react to hits or to the battle flag; once dying, a bullet
  // credits and pushes nobody.
  if (guest::read8(H + kHomingState) <= kHoming) {
    if ((guest::read8(stage::kBattleFlags) & 0x02) != 0) {
      guest::write8(H + kHomingState, kDying);
    } else {
      // The plain sprite is restored on each frame without hit bits, which undoes the struck
      // sprite when a hold ends before the points run out.
      if (const uint8_t bits = guest::read8(H + kHomingHit + enemies::kHitBits); bits == 0)
        guest::write32(H + kHomingSprite, kPlainSprite);
      else
        held(H, bits, frame.top() - 24);
      // The point is blended during launch as well, so it already trails the ship when homing
      // begins.
      chase(H);
    }
  }
  switch (guest::read8(H + kHomingState)) {
  case kLaunch:
    // Launch flies straight and loses a fixed amount of speed per frame. The frame that finds it
    // at or below cruising speed only changes the state, so turning starts one frame later. A
    // bullet created no faster than cruising leaves launch on its first update.
    if (guest::read_float(H + kHomingSpeed) <= guest::read_float(H + kHomingCruiseSpeed))
      guest::write8(H + kHomingState, kHoming);
    else
      guest::write_float(H + kHomingSpeed, guest::read_float(H + kHomingSpeed) - lit(0x8C07D7D0));
    break;
  case kHoming:
    home(H);
    break;
  case kDying:
    // The task has ended when die returns false, so the record must not be used any further.
    if (!die(H))
      return;
    break;
  default:
    break;
  }
  if (guest::read8(H + kHomingState) <= kHoming)
    fly(H);
  // The glow is a random multiple of the body scale, so it has to follow fly and die, which set
  // that scale for this frame.
  const float r = randomFloat();
  set_pair(H + kHomingGlowScale, guest::read_float(H + kHomingScale) * (lit(0x8C07DA20) * r + lit(0x8C07DA24)));
}

void homingBulletDraw(int bullet) {
  CARRIED_ENTRY("homingBulletDraw", 0x8C07D494, bullet);
  const uint32_t H = static_cast<uint32_t>(bullet);
  carried::StackFrame frame(280);
  const bool first = (kind_of(H) & 1u) != 0;
  njPushMatrixEx();
  const uint32_t mode = first ? 0x21870002u : 0x21840002u;
  place(H + kHomingPosition);
  const uint8_t alpha = guest::read8(H + kHomingAlpha);
  // The alpha is shared state for the sprite calls that follow, so it is set before each sprite
  // that needs a different value.
  guest::write8(draw::kSpriteAlpha, alpha);
  const int32_t spin = static_cast<int32_t>(guest::read32(H + kHomingSpin));
  const uint32_t sprite = guest::read32(H + kHomingSprite);
  spriteAtMatrixDepth(mode, sprite, gptr<float>(H + kHomingScale), -spin, lit(first ? 0x8C07D5D8 : 0x8C07D5DC));
  uint32_t glow = mode;
  // The second polarity gets an extra pass of the plain sprite at another scale, left out while
  // the struck sprite shows, and its glow keeps the bullet's own alpha. The first polarity skips
  // that pass and draws its glow at a fixed 180, even while the body fades.
  if (!first) {
    if (sprite == kPlainSprite) {
      const uint32_t pair = frame.top() - 20;
      const float k = lit(0x8C07D5E4);
      guest::write_float(pair, guest::read_float(H + kHomingScale) * k);
      guest::write_float(pair + 4, guest::read_float(H + kHomingScale + 4) * k);
      spriteAtMatrixDepth(0x20810002, kPlainSprite, gptr<float>(pair), -spin, lit(0x8C07D5D8));
    }
  } else {
    guest::write8(draw::kSpriteAlpha, 180);
    glow = 0x20870002;
  }
  spriteAtMatrix(glow, 0x10A02, gptr<float>(H + kHomingGlowScale), spin);
  // The hit record is filed while the matrix moved to the bullet is still current, so this stays
  // before the pop.
  hitFile(4, gptr<HitRecord>(H + kHomingHit));
  njPopMatrixEx();
}

// Leaves a motionless sprite behind the bullet. The variant selects mode and sprite together, and
// the starting alpha comes from the caller.
void homingTrailCreate(char variant, unsigned char alpha, gptr<raw_word<unsigned int, float>> position) {
  CARRIED_ENTRY("homingTrailCreate", 0x8C07D3E8, variant, alpha, position);
  const uint32_t T = taskCreate(entry::kHomingTrailUpdate, entry::kHomingTrailDraw, kTrailSize, 4);
  if (T == 0)
    return;
  copy3(T + kTrailPosition, position.addr);
  guest::write8(T + kTrailAlpha, alpha);
  guest::write32(T + kTrailMode, 0x21000002u | (variant != 0 ? 0x810000u : 0x8D0000u));
  guest::write32(T + kTrailSprite, variant != 0 ? 0x10A03u : 0x10904u);
  set_pair(T + kTrailScale, lit(0x8C07D490));
}

void homingTrailUpdate(gptr<unsigned char> trail) {
  CARRIED_ENTRY("homingTrailUpdate", 0x8C07D3C0, trail);
  const uint32_t T = trail.addr;
  const uint8_t alpha = guest::read8(T + kTrailAlpha);
  // Ending below 9 keeps the subtraction from reaching 0 or wrapping. A trail created at 250 falls
  // to 2 in 31 updates and ends on the next.
  if (alpha < 9)
    taskEnd(T);
  else
    guest::write8(T + kTrailAlpha, static_cast<uint8_t>(alpha - 8));
}

void homingTrailDraw(gptr<unsigned char> trail) {
  CARRIED_ENTRY("homingTrailDraw", 0x8C07D354, trail);
  const uint32_t T = trail.addr;
  njPushMatrixEx();
  place(T + kTrailPosition);
  guest::write8(draw::kSpriteAlpha, guest::read8(T + kTrailAlpha));
  spriteAtMatrixOffset(1.0f, guest::read32(T + kTrailMode), guest::read32(T + kTrailSprite),
                       gptr<float>(T + kTrailScale), 0);
  njPopMatrixEx();
}

void homingBurstCreate(char variant, gptr<raw_word<unsigned int, float>> position) {
  CARRIED_ENTRY("homingBurstCreate", 0x8C07D2C8, variant, position);
  const uint32_t B = taskCreate(entry::kHomingBurstUpdate, entry::kHomingBurstDraw, kHomingBurstSize, 4);
  if (B == 0)
    return;
  copy3(B + kHomingBurstPosition, position.addr);
  guest::write8(B + kHomingBurstAlpha, 255);
  // The variant changes only the mode; both polarities share the one burst sprite used by the
  // draw.
  guest::write32(B + kHomingBurstMode, 0x21000002u | (variant != 0 ? 0x840000u : 0x870000u));
  set_pair(B + kHomingBurstScale, lit(0x8C07D350));
}

void homingBurstUpdate(gptr<unsigned char> burst) {
  CARRIED_ENTRY("homingBurstUpdate", 0x8C07D284, burst);
  const uint32_t B = burst.addr;
  const uint8_t alpha = guest::read8(B + kHomingBurstAlpha);
  // From 255 the alpha drops by 20 twelve times to 15, and the thirteenth update ends the burst.
  // The sprite grows by a fixed amount on each of those steps.
  if (alpha < 21) {
    taskEnd(B);
    return;
  }
  guest::write8(B + kHomingBurstAlpha, static_cast<uint8_t>(alpha - 20));
  const float scale = guest::read_float(B + kHomingBurstScale) + lit(0x8C07D2C4);
  guest::write_float(B + kHomingBurstScale, scale);
  guest::write_float(B + kHomingBurstScale + 4, scale);
}

void homingBurstDraw(gptr<unsigned char> burst) {
  CARRIED_ENTRY("homingBurstDraw", 0x8C07D20C, burst);
  const uint32_t B = burst.addr;
  njPushMatrixEx();
  place(B + kHomingBurstPosition);
  guest::write8(draw::kSpriteAlpha, guest::read8(B + kHomingBurstAlpha));
  spriteAtMatrixOffset(1.0f, guest::read32(B + kHomingBurstMode), 0x10903, gptr<float>(B + kHomingBurstScale), 0);
  njPopMatrixEx();
}

} // namespace game
