// Chapter 1's boss homing shots: glowing sprites that coast, then turn toward
// their player behind a lagging copy of the player's position; a player who
// touches one absorbs it unit by unit and is pushed along its heading. Each
// flying frame leaves a fading trail, each absorbed frame a burst.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter1::boss;

namespace {

// A shot is a task with three states: 0 slows down along its first heading, 1 steers and 2 shrinks
// and fades in place. Update handles leaving the field, touch and the lagging aim first, then runs
// the state, then moves the shot, so a change to state 2 takes effect in the same frame. Trail and
// burst sprites are separate tasks with one shared record layout; they copy the shot's position
// and live on without it. Polarity is kept only as the parity of the hit record's kind.
const gptr<float> kCurrent(0);

bool even_kind(uint32_t shot) { return (u8(shot + kHomingHit + enemies::kHitKind) & 1) == 0; }

// The low two bits of 0x10604 are clear, so the counter picks 0x10604 to 0x10607, each for two
// frames; a counter of 6 gives 0x10607.
uint32_t absorbed_pattern() { return 0x10604 | ((frame_counter() >> 1) & 3); }

// size is the address of a stored float, not the size itself; both halves of the pair are loaded
// from it.
void spark_create(uint32_t update, uint32_t draw, char polarity, uint8_t alpha, uint32_t position, uint32_t size) {
  const uint32_t t = taskCreate(update, draw, static_cast<int32_t>(kSparkSize), 4);
  if (t == 0)
    return;
  u8(t + kSparkAlpha, alpha);
  u32(t + kSparkSprite, 0x21000002 | (polarity != 0 ? 0x840000 : 0x870000));
  copy3(t + kSparkPos, position);
  u32(t + kSparkSizePair, lit32(size));
  u32(t + kSparkSizePair + 4, lit32(size));
}

void spark_draw(uint32_t t, uint32_t pattern) {
  njPushMatrixEx();
  njTranslate(kCurrent, f32(t + kSparkPos), f32(t + kSparkPos + 4), f32(t + kSparkPos + 8) - plane_depth());
  // The sprite call takes no alpha, so the shared alpha byte must be written before it.
  guest::write8(draw::kSpriteAlpha, u8(t + kSparkAlpha));
  spriteAtMatrixOffset(1.0f, u32(t + kSparkSprite), pattern, gptr<float>(t + kSparkSizePair), 0);
  njPopMatrixEx();
}

} // namespace

void ch1BossHomingCreate(char polarity, uint32_t position, uint32_t heading, float speed) {
  CARRIED_ENTRY("ch1BossHomingCreate", kCh1BossHomingCreate, polarity, position, heading, speed);
  const uint32_t t = taskCreate(kCh1BossHomingUpdate, kCh1BossHomingDraw, static_cast<int32_t>(kHomingSize), 4);
  if (t == 0)
    return;
  copy3(t + kHomingPos, position);
  f32(t + kHomingSpeed, speed);
  u32(t + kHomingHeading, heading);
  u8(t + kHomingState, 0);
  // The target is chosen once and kept for the shot's life. The aim starts exactly on that player
  // and falls behind only as the player moves.
  const int target = targetPlayerIndex(gptr<float>(t + kHomingPos));
  u8(t + kHomingTarget, static_cast<uint32_t>(target));
  copy3(t + kHomingAim, player::record(static_cast<uint8_t>(target)) + player::kPosition);
  u16(t + kHomingFrames, 0);
  u8(t + kHomingAlpha, 255);
  u32(t + kHomingSizePair, lit32(0x8C09278C));
  u32(t + kHomingSizePair + 4, lit32(0x8C09278C));
  u32(t + kHomingSpin, randomNext());
  u32(t + kHomingTurnRate, 0);
  u8(t + kHomingTrailAlpha, 0);
  hitInit(gptr<HitRecord>(t + kHomingHit), polarity != 0 ? 34 : 17, 5, 1, gptr<HitEntry>(0x8C0DA4F4),
          gptr<HitEntry>(0x8C0DA4F4));
}

void ch1BossHomingTrailCreate(char polarity, uint8_t alpha, uint32_t position) {
  CARRIED_ENTRY("ch1BossHomingTrailCreate", kCh1BossHomingTrailCreate, polarity, alpha, position);
  spark_create(kCh1BossHomingTrailUpdate, kCh1BossHomingTrailDraw, polarity, alpha, position, 0x8C0921B0);
}

void ch1BossHomingBurstCreate(char polarity, uint32_t position) {
  CARRIED_ENTRY("ch1BossHomingBurstCreate", kCh1BossHomingBurstCreate, polarity, position);
  spark_create(kCh1BossHomingBurstUpdate, kCh1BossHomingBurstDraw, polarity, 255, position, 0x8C092088);
}

void ch1BossHomingUpdate(uint32_t shot) {
  CARRIED_ENTRY("ch1BossHomingUpdate", kCh1BossHomingUpdate, shot);
  carried::StackFrame frame(16);
  const uint32_t t = shot, pos = t + kHomingPos, aim = t + kHomingAim, hit = t + kHomingHit;
  const float x = f32(pos), y = f32(pos + 4);
  // A shot outside these bounds ends at once, with no fade or burst.
  if (x < lit(0x8C0922DC) || x > lit(0x8C0922E0) || y < lit(0x8C0922E4) || y > lit(0x8C0922E8)) {
    taskEnd(t);
    return;
  }
  const uint32_t v = frame.top() - 12;
  if (u8(t + kHomingState) <= 1) {
    // This battle flag turns a flying shot to state 2 before touch is looked at, so nothing is
    // absorbed that frame.
    if ((guest::read8(stage::kBattleFlags) & 2) != 0) {
      u8(t + kHomingState, 2);
    } else {
      const uint8_t touch = u8(hit + enemies::kHitBits);
      if (touch != 0) {
        // Bit 3 of the touch byte names the player: 0x08 gives player 1, and a byte with that bit
        // clear gives player 0. The toucher need not be the player the shot steers toward.
        const uint8_t p = (touch >> 3) & 1;
        playerAbsorb(p, 1);
        vectorFromAngle(f32(t + kHomingSpeed) * lit(0x8C0923A4), s32(t + kHomingHeading), gptr<float>(v));
        playerPushSet(p, f32(v), f32(v + 4));
        u32(t + kHomingPattern, absorbed_pattern());
        ch1BossHomingBurstCreate(even_kind(t) ? 1 : 0, pos);
        // The shot flies on through a touch until its hit points are gone; only then does it start
        // to fade.
        if (u16(hit + enemies::kHitPoints) == 0)
          u8(t + kHomingState, 2);
      } else {
        u32(t + kHomingPattern, 0x10900);
      }
      // The aim is mixed with the player's present position in state 0 as well, so it already lags
      // when steering begins.
      const uint32_t P = player::record(u8(t + kHomingTarget)) + player::kPosition;
      for (uint32_t i = 0; i < 12; i += 4)
        f32(aim + i, f32(P + i) * lit(0x8C092458) + f32(aim + i) * lit(0x8C092450));
    }
  }
  switch (u8(t + kHomingState)) {
  case 2:
    // Fading waits until the size is under the bound. Alpha then drops by 32 a frame, 255 to 31 in
    // seven frames, and the eighth ends the task, so the byte never wraps below zero.
    if (f32(t + kHomingSizePair) < lit(0x8C092580)) {
      const uint8_t alpha = u8(t + kHomingAlpha);
      if (alpha <= 32)
        taskEnd(t);
      else
        u8(t + kHomingAlpha, alpha - 32);
    }
    f32(t + kHomingSizePair, f32(t + kHomingSizePair) - lit(0x8C092668));
    u32(t + kHomingSizePair + 4, u32(t + kHomingSizePair));
    u32(t + kHomingPattern, absorbed_pattern());
    break;
  case 1: {
    const uint16_t frames = u16(t + kHomingFrames);
    u16(t + kHomingFrames, frames + 1);
    int32_t rate = s32(t + kHomingTurnRate);
    // The turn rate gains 12 a frame up to 456, as 444 still passes the test, and holds there.
    // From the 61st frame it loses 12 a frame and is 0 after 38 more.
    if (frames > 59) {
      if (rate >= 1)
        rate -= 12;
    } else if (rate <= 447) {
      rate += 12;
    }
    u32(t + kHomingTurnRate, static_cast<uint32_t>(rate));
    const float dx = f32(aim) - f32(pos), dy = f32(aim + 4) - f32(pos + 4);
    // With -dx first and dy second, the arctangent is zero when the aim lies along positive y.
    const uint32_t target = static_cast<uint32_t>(cpu::ftrc(lit(0x8C092514) * mathAtan2(-dx, dy)));
    const int32_t heading = angleTurnToward(raw_word<unsigned int, float>(pos), s32(t + kHomingHeading), rate, target);
    u32(t + kHomingHeading, static_cast<uint32_t>(heading));
    const int32_t off = angleDiff(static_cast<uint32_t>(heading), static_cast<unsigned short>(target));
    // Within 1024 units of the target angle, about 5.6 degrees with 65536 to the circle, the cap
    // is 1.0. Speed moves toward the cap by separate gain and loss steps and is clamped, so it
    // cannot swing past it.
    const float cap = (off <= 1024 && off >= -1024) ? 1.0f : lit(0x8C092520);
    float speed = f32(t + kHomingSpeed);
    if (speed <= cap) {
      speed += lit(0x8C09255C);
      if (speed > cap)
        speed = cap;
    } else {
      speed -= lit(0x8C092544);
      if (speed < cap)
        speed = cap;
    }
    f32(t + kHomingSpeed, speed);
    break;
  }
  case 0:
    // The switch has already been entered, so steering starts on the next frame.
    if (f32(t + kHomingSpeed) <= lit(0x8C092474))
      u8(t + kHomingState, 1);
    else
      f32(t + kHomingSpeed, f32(t + kHomingSpeed) - lit(0x8C092478));
    break;
  default:
    break;
  }
  // This tests the state after the switch, so a shot that began fading this frame neither moves
  // nor leaves a trail. Only x and y advance; z keeps its starting value.
  if (u8(t + kHomingState) <= 1) {
    const uint32_t step = t + kHomingStep;
    vectorFromAngle(f32(t + kHomingSpeed), s32(t + kHomingHeading), gptr<float>(v));
    u32(step, u32(v));
    u32(step + 4, u32(v + 4));
    f32(pos, f32(pos) + f32(step));
    f32(pos + 4, f32(pos + 4) + f32(step + 4));
    u32(t + kHomingSpin, 0u - u32(t + kHomingHeading));
    // Trail alpha goes up by 5 from 0 to 250 over 50 flying frames, so the first trail sprites are
    // faint and short-lived.
    if (u8(t + kHomingTrailAlpha) <= 249)
      u8(t + kHomingTrailAlpha, u8(t + kHomingTrailAlpha) + 5);
    ch1BossHomingTrailCreate(even_kind(t) ? 1 : 0, u8(t + kHomingTrailAlpha), pos);
  }
  // The glow takes a new random share of the present size each frame, so it flickers and shrinks
  // with the shot.
  const float glow = f32(t + kHomingSizePair) * (lit(0x8C09267C) * randomFloat() + lit(0x8C092680));
  f32(t + kHomingGlowSize, glow);
  f32(t + kHomingGlowSize + 4, glow);
}

void ch1BossHomingDraw(uint32_t shot) {
  CARRIED_ENTRY("ch1BossHomingDraw", kCh1BossHomingDraw, shot);
  const uint32_t t = shot;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(t + kHomingPos), f32(t + kHomingPos + 4), f32(t + kHomingPos + 8) - plane_depth());
  guest::write8(draw::kSpriteAlpha, u8(t + kHomingAlpha));
  const bool odd = !even_kind(t);
  const uint32_t sprite = odd ? 0x21870002 : 0x21840002;
  spriteAtMatrixDepth(sprite, u32(t + kHomingPattern), gptr<float>(t + kHomingSizePair), s32(t + kHomingSpin),
                      lit(0x8C092288));
  // An odd shot's glow is drawn at a fixed alpha of 180; an even shot's glow keeps the alpha set
  // above and fades with it.
  if (odd)
    guest::write8(draw::kSpriteAlpha, 180);
  spriteAtMatrix(sprite, 0x10A02, gptr<float>(t + kHomingGlowSize), s32(t + kHomingSpin));
  hitFile(4, gptr<HitRecord>(t + kHomingHit));
  njPopMatrixEx();
}

void ch1BossHomingTrailUpdate(uint32_t trail) {
  CARRIED_ENTRY("ch1BossHomingTrailUpdate", kCh1BossHomingTrailUpdate, trail);
  // The end test is for exactly 0, so the starting alpha must be a nonzero multiple of 5; a 3
  // would wrap to 254. The shot's own values, 5 to 250, keep to this.
  const uint8_t alpha = static_cast<uint8_t>(u8(trail + kSparkAlpha) - 5);
  u8(trail + kSparkAlpha, alpha);
  if (alpha == 0)
    taskEnd(trail);
}

void ch1BossHomingTrailDraw(uint32_t trail) {
  CARRIED_ENTRY("ch1BossHomingTrailDraw", kCh1BossHomingTrailDraw, trail);
  spark_draw(trail, 0x10A02);
}

void ch1BossHomingBurstUpdate(uint32_t burst) {
  CARRIED_ENTRY("ch1BossHomingBurstUpdate", kCh1BossHomingBurstUpdate, burst);
  const uint8_t alpha = u8(burst + kSparkAlpha);
  // From 255, twelve updates bring alpha to 15 while the sprite's size changes, and the thirteenth
  // ends the task.
  if (alpha > 20) {
    u8(burst + kSparkAlpha, alpha - 20);
    f32(burst + kSparkSizePair, f32(burst + kSparkSizePair) + lit(0x8C091FFC));
    u32(burst + kSparkSizePair + 4, u32(burst + kSparkSizePair));
  } else {
    taskEnd(burst);
  }
}

void ch1BossHomingBurstDraw(uint32_t burst) {
  CARRIED_ENTRY("ch1BossHomingBurstDraw", kCh1BossHomingBurstDraw, burst);
  spark_draw(burst, 0x10A03);
}

} // namespace game
