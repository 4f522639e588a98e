// Warpers: tree enemies that appear out of a warp flash, hold still, turn to a
// player and dart off at growing speed; one at a time or in timed waves.
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using enemies::kEnemyHit;
using enemies::kEnemyPosition;
using enemies::kEnemyVelocity;

namespace {
// The warp flash, 40 bytes.
constexpr uint32_t kFlashPosition = 0;
constexpr uint32_t kFlashSize = 12;
constexpr uint32_t kFlashFactor = 16;
constexpr uint32_t kFlashScale = 20;
constexpr uint32_t kFlashAttribute = 24;
constexpr uint32_t kFlashState = 28;
constexpr uint32_t kFlashAlpha = 29;
// Counts updates; its low two bits time the changes of rotation.
constexpr uint32_t kFlashCounter = 30;
constexpr uint32_t kFlashRotation = 32;
constexpr uint32_t kFlashAngle = 36;

// The warper: a tree enemy with 12 extra bytes at 124.
constexpr uint32_t kWarperState = 104;
constexpr uint32_t kWarperFlags = 105;
constexpr uint32_t kWarperMoveRoutine = 116;
constexpr uint32_t kWarperExtra = 120;
constexpr uint32_t kWarperTimer = 0; // extra bytes
constexpr uint32_t kWarperAim = 4;
constexpr uint32_t kWarperSpeed = 8;
constexpr uint32_t kHitFlags = kEnemyHit + 0;
constexpr uint32_t kHitDamage = kEnemyHit + 6;

// The wave, 84 bytes.
constexpr uint32_t kWaveMode = 0;
constexpr uint32_t kWaveElapsed = 2;
constexpr uint32_t kWaveDuration = 4;
constexpr uint32_t kWaveSince = 6;
constexpr uint32_t kWaveShortest = 7;
constexpr uint32_t kWaveInterval = 8;
constexpr uint32_t kWaveSpawns = 10;
constexpr uint32_t kWaveAngle = 12;
constexpr uint32_t kWaveStep = 16;
// A creation block kept inside the wave's own data. ch5WarpersUpdate rewrites its position and
// hands its address to ch5Warper for each spawn.
constexpr uint32_t kWaveBlock = 20;

// The product is cut to 8 bits before the shift: 20 gives 30 and 85 gives 127, but 86 gives 258,
// cut to 2, and so 1.
inline uint8_t times_one_and_a_half(uint8_t v) { return static_cast<uint8_t>(static_cast<uint8_t>(v * 3) >> 1); }

// Only the first two coordinates move; the third velocity component, zeroed at creation, is not
// added.
void position_step(uint32_t e) {
  wf(e + kEnemyPosition, rf(e + kEnemyPosition) + rf(e + kEnemyVelocity));
  wf(e + kEnemyPosition + 4, rf(e + kEnemyPosition + 4) + rf(e + kEnemyVelocity + 4));
}

// Stores the angle twice: the extra bytes keep the one that state 2 accelerates along, and the
// enemy keeps its own at 32. Nothing here calls it after state 0, so a warper does not follow a
// player once it has taken aim.
void aim(uint32_t e, uint32_t extra) {
  const int angle = aimAtPlayer(2, at(e + kEnemyPosition));
  guest::write32(extra + kWarperAim, static_cast<uint32_t>(angle));
  guest::write32(e + 32, static_cast<uint32_t>(angle));
}
} // namespace

// Copies the point's three words, so the flash stays where it was made even if the warper moves
// on. The size starts at 2 and shrinks, while the cosine factor starts at 1 and falls only during
// the fade out. Without a free task there is simply no flash.
void ch5WarpFlash(char polarity, uint32_t point, float scale) {
  CARRIED_ENTRY("ch5WarpFlash", 0x8C0B7C8C, polarity, point, scale);
  const uint32_t f = taskCreate(entry::kCh5WarpFlashUpdate, entry::kCh5WarpFlashDraw, 40, 3);
  if (f == 0)
    return;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(f + kFlashPosition + i, guest::read32(point + i));
  wf(f + kFlashFactor, 1.0f);
  wf(f + kFlashSize, 2.0f);
  wf(f + kFlashScale, scale);
  guest::write8(f + kFlashState, 0);
  guest::write8(f + kFlashAlpha, 0);
  guest::write32(f + kFlashRotation, randomNext());
  guest::write16(f + kFlashCounter, 0);
  guest::write32(f + kFlashAngle, 0);
  guest::write32(f + kFlashAttribute, polarity != 0 ? 0x840000 : 0x870000);
}

// Fades in and out in 64 updates. The alpha climbs by 8 to 248 in 31 updates and the 32nd sets
// 255; then 31 updates bring it down to 7 and the next one ends the task.
void ch5WarpFlashUpdate(uint32_t f) {
  CARRIED_ENTRY("ch5WarpFlashUpdate", 0x8C0B7BB8, f);
  const uint8_t state = guest::read8(f + kFlashState);
  const uint8_t alpha = guest::read8(f + kFlashAlpha);
  if (state == 0) {
    if (rf(f + kFlashSize) > 0.0f)
      wf(f + kFlashSize, rf(f + kFlashSize) - lit(0x8C0B7C7C));
    // Adding 8 to anything above 247 would wrap the byte, so the climb stops here and the top
    // value is set directly.
    if (alpha > 246) {
      guest::write8(f + kFlashAlpha, 255);
      guest::write8(f + kFlashState, 1);
    } else {
      guest::write8(f + kFlashAlpha, static_cast<uint8_t>(alpha + 8));
    }
  } else if (state == 1) {
    if (alpha <= 8) {
      taskEnd(f);
      // Returns at once so that nothing below writes to the data of a task that has ended.
      return;
    }
    guest::write8(f + kFlashAlpha, static_cast<uint8_t>(alpha - 8));
    const int32_t angle = rs(f + kFlashAngle);
    // 0x4000 is a quarter turn, where the cosine reaches 0. At 512 an update the 31 fading updates
    // get to 15872, so the second sprite has shrunk to about a twentieth when the flash ends.
    if (angle < 0x4000) {
      ws(f + kFlashAngle, angle + 512);
      wf(f + kFlashFactor, njCos(angle + 512));
    }
  }
  const uint16_t counter = static_cast<uint16_t>(guest::read16(f + kFlashCounter) + 1);
  guest::write16(f + kFlashCounter, counter);
  if ((counter & 3) == 0)
    guest::write32(f + kFlashRotation, randomNext());
}

// Draws two sprites at the flash's position with the same alpha: one of the shrinking size, one
// sized by the cosine factor and turned by the random rotation. The width and height pair is built
// in guest stack memory because the sprite calls take its address.
void ch5WarpFlashDraw(uint32_t f) {
  CARRIED_ENTRY("ch5WarpFlashDraw", 0x8C0B7ACC, f);
  carried::StackFrame frame(272);
  const uint32_t size = frame.top() - 16;
  njPushMatrixEx();
  njTranslate(at(0), rf(f), rf(f + 4), rf(f + 8) - player::planeDepth());
  const uint32_t attribute = guest::read32(f + kFlashAttribute) | 0x21000000;
  const float first = rf(f + kFlashSize);
  // Once the shrinking has brought the size to zero or below, only the second sprite remains.
  if (first > 0.0f) {
    guest::write8(draw::kSpriteAlpha, guest::read8(f + kFlashAlpha));
    wf(size, first);
    wf(size + 4, first);
    spriteAtMatrix(attribute, 0x10903, at(size), 0);
  }
  const float second = rf(f + kFlashFactor) * lit(0x8C0B7BA8) * rf(f + kFlashScale);
  guest::write8(draw::kSpriteAlpha, guest::read8(f + kFlashAlpha));
  wf(size, second);
  wf(size + 4, second);
  spriteAtMatrixDepth(attribute, 0x10904, at(size), rs(f + kFlashRotation), lit(0x8C0B7BB0));
  njPopMatrixEx();
}

// Asks for 12 extra bytes on top of the tree enemy, which hold the timer, aim and speed. Returns 0
// when no enemy could be made, and the block is then not used further.
uint32_t ch5Warper(uint32_t block) {
  CARRIED_ENTRY("ch5Warper", 0x8C0B7EE4, block);
  const uint32_t e = enemyTreeCreate(gptr<Word>(block), 12);
  if (e != 0)
    ch5WarperInit(e, block);
  return carried::result(testing, e);
}

// Sets bit 0 of the flags and bit 2 of the hit flags; ch5WarperMove clears both when the warp in
// ends. The zeroed timer and speed are what states 0 and 2 start counting from.
void ch5WarperInit(uint32_t e, uint32_t block) {
  CARRIED_ENTRY("ch5WarperInit", 0x8C0B7E50, e, block);
  guest::write8(e + kWarperFlags, guest::read8(e + kWarperFlags) | 1);
  wf(e + kEnemyVelocity + 8, 0.0f);
  wf(e + kEnemyVelocity + 4, 0.0f);
  wf(e + kEnemyVelocity, 0.0f);
  guest::write32(e + kWarperMoveRoutine, entry::kCh5WarperMove);
  guest::write16(e + kHitDamage, 0);
  guest::write16(e + kHitFlags, guest::read16(e + kHitFlags) | 4);
  const uint32_t extra = guest::read32(e + kWarperExtra);
  aim(e, extra);
  wf(extra + kWarperSpeed, 0.0f);
  guest::write16(extra + kWarperTimer, 0);
  ch5WarpFlash(static_cast<char>(guest::read8(block + 56)), e + kEnemyPosition, 1.0f);
}

// Returns 1 only in state 3, when the enemy's first byte is nonzero, and 0 otherwise. A change of
// state takes effect on the next call, since the switch reads the state once.
uint32_t ch5WarperMove(uint32_t e) {
  CARRIED_ENTRY("ch5WarperMove", 0x8C0B7D24, e);
  const uint32_t extra = guest::read32(e + kWarperExtra);
  const uint16_t timer = guest::read16(extra + kWarperTimer);
  switch (guest::read8(e + kWarperState)) {
  case 0:
    guest::write16(extra + kWarperTimer, static_cast<uint16_t>(timer + 1));
    // The timer is tested as it was before the increment, so 32 calls return here without moving
    // and the 33th arms the warper.
    if (timer < 32)
      return carried::result(testing, 0u);
    guest::write8(e + kWarperFlags, guest::read8(e + kWarperFlags) & ~1u);
    aim(e, extra);
    guest::write16(e + kHitFlags, guest::read16(e + kHitFlags) & ~4u);
    guest::write8(e + kHitDamage, 1);
    guest::write8(e + kHitDamage + 1, 0);
    // State 1 counts with the same timer, so it has to start again from 0.
    guest::write16(extra + kWarperTimer, 0);
    guest::write8(e + kWarperState, 1);
    break;
  case 1:
    guest::write16(extra + kWarperTimer, static_cast<uint16_t>(timer + 1));
    if (timer >= 32)
      guest::write8(e + kWarperState, 2);
    break;
  case 2: {
    const float speed = rf(extra + kWarperSpeed);
    // The test comes before the add, so the final speed is the first sum at or above the limit,
    // not the limit itself.
    if (speed < lit(0x8C0B7E3C))
      wf(extra + kWarperSpeed, speed + lit(0x8C0B7E40));
    else
      guest::write8(e + kWarperState, 3);
    njPushMatrixEx();
    // The velocity is rebuilt from speed and aim on every call of this state, the last included.
    // State 3 then flies on with it unchanged.
    vectorFromAngle(rf(extra + kWarperSpeed), rs(extra + kWarperAim), at(e + kEnemyVelocity));
    njPopMatrixEx();
    break;
  }
  case 3:
    if (guest::read8(e) != 0)
      return carried::result(testing, 1u);
    break;
  default:
    break;
  }
  position_step(e);
  return carried::result(testing, 0u);
}

// Packs a creation block's parameters into the wave task: bytes 56 to 59 give the polarity,
// interval, shortest interval and mode, the float at 24 the duration, the words at 12 and 16 the
// angle and its step. Returns 0 when no task is free.
uint32_t ch5Warpers(uint32_t block) {
  CARRIED_ENTRY("ch5Warpers", 0x8C0B80B8, block);
  const uint32_t w = taskCreate(entry::kCh5WarpersUpdate, 0, 84, 3);
  if (w == 0)
    return carried::result(testing, 0u);
  guest::write8(w + kWaveMode, guest::read8(block + 59));
  guest::write16(w + kWaveElapsed, 0);
  guest::write16(w + kWaveDuration, static_cast<uint16_t>(cpu::ftrc(rf(block + 24))));
  guest::write8(w + kWaveSince, 0);
  guest::write8(w + kWaveShortest, guest::read8(block + 58));
  guest::write8(w + kWaveInterval, guest::read8(block + 57));
  guest::write8(w + kWaveSpawns, 0);
  guest::write32(w + kWaveAngle, guest::read32(block + 12));
  guest::write32(w + kWaveStep, guest::read32(block + 16));
  const uint32_t inner = w + kWaveBlock;
  for (uint32_t i = 0; i <= 32; i += 4)
    guest::write32(inner + i, 0);
  // Must follow the clearing loop, which also covers this word.
  guest::write32(inner + 28, guest::read32(0x8C0B819C));
  // Offset 56 is where ch5WarperInit looks for the polarity, so each warper of the wave flashes
  // with the wave's own.
  guest::write8(inner + 56, guest::read8(block + 56));
  // On difficulty 0 both intervals grow by half, so the warpers come further apart.
  if (difficulty() == 0) {
    guest::write8(w + kWaveInterval, times_one_and_a_half(guest::read8(w + kWaveInterval)));
    guest::write8(w + kWaveShortest, times_one_and_a_half(guest::read8(w + kWaveShortest)));
  }
  return carried::result(testing, w);
}

void ch5WarpersUpdate(uint32_t w) {
  CARRIED_ENTRY("ch5WarpersUpdate", 0x8C0B7F14, w);
  if ((guest::read8(stage::kBattleFlags) & 4) != 0) {
    guest::write8(w + kWaveInterval, times_one_and_a_half(guest::read8(w + kWaveInterval)));
    guest::write8(w + kWaveShortest, times_one_and_a_half(guest::read8(w + kWaveShortest)));
  }
  const uint8_t since = static_cast<uint8_t>(guest::read8(w + kWaveSince) + 1);
  guest::write8(w + kWaveSince, since);
  // A spawn comes when the count reaches the interval. The count restarts at 0 afterwards, so an
  // interval of 20 spawns on every 20th update.
  if (since >= guest::read8(w + kWaveInterval)) {
    const uint32_t inner = w + kWaveBlock;
    const uint8_t mode = guest::read8(w + kWaveMode);
    if (mode == 1) {
      const int32_t angle = rs(w + kWaveAngle);
      // Sine and cosine are scaled by separate literals, so successive angles walk round an
      // ellipse, one step per spawn.
      wf(inner, njSin(angle) * lit(0x8C0B8090));
      wf(inner + 4, njCos(angle) * lit(0x8C0B809C));
      guest::write32(w + kWaveAngle, static_cast<uint32_t>(angle) + guest::read32(w + kWaveStep));
      ch5Warper(inner);
    } else if (mode == 0) {
      // Draws random places until one is far enough from the target. The 34th draw gives up, so
      // that turn may pass without a warper, though it still counts as a spawn.
      for (int attempt = 0;; ++attempt) {
        wf(inner, lit(0x8C0B8090) * randomFloat());
        // On every eighth turn, the first included, the second coordinate comes from the targeted
        // player's record instead of a random draw.
        if ((guest::read8(w + kWaveSpawns) & 7) == 0) {
          const uint32_t p = player::record(targetPlayerIndex(at(inner)));
          wf(inner + 4, rf(p + 100));
        } else {
          wf(inner + 4, lit(0x8C0B809C) * randomFloat());
        }
        if (attempt > 32)
          break;
        if (targetFartherThan(lit(0x8C0B80A0), at(inner))) {
          ch5Warper(inner);
          break;
        }
      }
    } else {
      ch5Warper(inner);
    }
    guest::write8(w + kWaveSpawns, static_cast<uint8_t>(guest::read8(w + kWaveSpawns) + 1));
    const uint8_t interval = guest::read8(w + kWaveInterval);
    // The duration is checked only on a spawning turn, so the wave always ends just after one.
    // Past it, modes other than 0 end at once, while mode 0 slows down by one each time until its
    // interval exceeds 16. An interval of 10 thus runs through 11 to 17 before the end.
    if (guest::read16(w + kWaveDuration) < guest::read16(w + kWaveElapsed)) {
      if (mode != 0 || interval > 16) {
        taskEnd(w);
        return;
      }
      guest::write8(w + kWaveInterval, static_cast<uint8_t>(interval + 1));
    } else if (guest::read8(w + kWaveShortest) < interval) {
      // While the wave lasts, each spawn shortens the next wait by one, down to the shortest
      // interval.
      guest::write8(w + kWaveInterval, static_cast<uint8_t>(interval - 1));
    }
    guest::write8(w + kWaveSince, 0);
  }
  guest::write16(w + kWaveElapsed, static_cast<uint16_t>(guest::read16(w + kWaveElapsed) + 1));
}

} // namespace game
