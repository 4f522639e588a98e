// The core's emitters: solid blocks on a ring round the core that turn with
// the fortress and fire shots that run in to the core along their line.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/bullets/globals.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

namespace {

// An emitter's fields.
constexpr uint32_t kCore = 0, kFlags = 4, kFrames = 6, kShots = 8, kRing = 12, kFacing = 16, kPosition = 20;
constexpr uint32_t kShape = 32, kVertices = 36, kPolygon = 68;
// A shot's fields: its first 96 bytes are the bullet record's.
using bullets::kHit;
constexpr uint32_t kShotFrames = 96, kShotSprite = 100, kShotFrame = 104, kShotEmitter = 108;
constexpr uint32_t kShotFrom = 112, kShotFacing = 116, kShotSize = 120, kShotSpeed = 128, kShotTravelled = 132;

} // namespace

void ch4Emitter(uint32_t core, int angle, unsigned char flags) {
  CARRIED_ENTRY("ch4Emitter", 0x8C0B5178, core, angle, flags);
  const uint32_t E = taskCreate(0x8C0B503C, 0, 92, 1);
  if (E == 0)
    return;
  put32(E + kCore, core);
  put8(E + kFlags, flags);
  puts32(E + kRing, angle);
  put16(E + kShots, 0);
  put16(E + kFrames, 0);
  const uint32_t shape = (flags & 0x80) != 0 ? 0x8C0EA090 : 0x8C0EA070;
  put32(E + kShape, shape);
  // The emitter turns its own copy, since the shape table is shared and polygonRotate is given the
  // unturned shape each time, so no rounding builds up. ch4EmitterPlace has to come before the
  // rotation because it sets kFacing.
  copy_words(E + kVertices, shape, 8);
  polygonInit(at(E + kPolygon), at(E + kVertices), 4);
  ch4EmitterPlace(E);
  polygonRotate(static_cast<int>(E + kPolygon), at(shape), s32(E + kFacing));
}

// Sets the block on the ring at its own angle plus the fortress's turn, and faces it back at the
// centre. At a = 0 it stands straight up the y axis with facing 0x8000, half a turn; at a = 0x4000
// it is out along x with facing 0x4000.
void ch4EmitterPlace(uint32_t emitter) {
  CARRIED_ENTRY("ch4EmitterPlace", 0x8C0B4FD0, emitter);
  const uint32_t E = emitter, F = u32(u32(E + kCore) + kCoreFortress);
  const int32_t a = add(s32(E + kRing), s32(F + kFortAngleY));
  const float r = lit(0x8C0B5034);
  putf(E + kPosition, njSin(a) * r + f32(kCoreBase));
  putf(E + kPosition + 4, njCos(a) * r + f32(kCoreBase + 4));
  putf(E + kPosition + 8, 0.0f);
  puts32(E + kFacing, sub(0x8000, a));
}

void ch4EmitterUpdate(uint32_t emitter) {
  CARRIED_ENTRY("ch4EmitterUpdate", 0x8C0B503C, emitter);
  const uint32_t E = emitter, D = u32(E + kCore);
  if (u8(D + kCoreWallsOn) == 0) {
    taskEnd(E);
    return;
  }
  ch4EmitterPlace(E);
  if (u8(D + kCoreEmittersOn) != 0) {
    // The frame count moves only while the emitters are on, so the first frame on fires and then
    // every eighth. The 16-bit wrap keeps the rhythm, as 65536 divides by 8.
    const uint16_t t = u16(E + kFrames);
    put16(E + kFrames, t + 1);
    if (mods32(t, 8) == 0) {
      // Bit 0 of the flags picks the shot kind, and difficulty swaps it for part of each run: at
      // 1, shots 4 to 7 of every 8; from 2 up, shots 2 to 4 of every 5. With the bit set at
      // difficulty 2 that fires 17, 17, 34, 34, 34.
      uint32_t p = u8(E + kFlags) & 1;
      const uint32_t shots = u16(E + kShots);
      const uint8_t d = u8(core::kDifficulty);
      if (d == 1 && static_cast<int32_t>(mods32(shots, 8)) > 3)
        p ^= 1;
      else if (d >= 2 && static_cast<int32_t>(mods32(shots, 5)) > 1)
        p ^= 1;
      // The addresses of position and facing are passed, not their values, so shots in flight
      // follow the emitter.
      ch4EmitterShot(p != 0 ? 17 : 34, E, E + kPosition, E + kFacing, lit(0x8C0B5164));
      put16(E + kShots, u16(E + kShots) + 1);
      effectFlash(3, p != 0 ? 0x1870000 : 0x1840000, static_cast<int32_t>(E), at(E + kPosition), at(0),
                  u32(E + kFacing));
    }
  }
  polygonRotate(static_cast<int>(E + kPolygon), at(u32(E + kShape)), s32(E + kFacing));
  sceneryAdd(at(E + kPosition), at(E + kPolygon));
}

void ch4EmitterShot(unsigned char kind, uint32_t emitter, uint32_t position, uint32_t facing, float speed) {
  CARRIED_ENTRY("ch4EmitterShot", 0x8C0B54AC, kind, emitter, position, facing, speed);
  const uint32_t B = taskCreate(0x8C0B5368, 0x8C0B5244, 140, 4);
  if (B == 0)
    return;
  copy_words(B + bullets::kPosition, position, 3);
  put32(B + bullets::kDepth, u32(0x8C0B556C));
  put3(B + bullets::kVelocity, 0.0f, 0.0f, 0.0f);
  // The shot keeps pointers into the emitter's task, so it holds the emitter to learn when that
  // task is gone.
  core::taskHold(B + kShotEmitter, emitter);
  put32(B + kShotFrom, position);
  put32(B + kShotFacing, facing);
  putf(B + kShotSpeed, speed);
  putf(B + kShotTravelled, 0.0f);
  put16(B + kShotFrames, 0);
  put8(B + kShotFrame, 0);
  hitInit(at(B + kHit), kind, 1, 1, at(0x8C0EA0B0), at(0x8C0EA0B0));
}

void ch4EmitterShotUpdate(uint32_t shot) {
  CARRIED_ENTRY("ch4EmitterShotUpdate", 0x8C0B5368, shot);
  const uint32_t B = shot;
  // A shot with no hit points left counts as absorbed even if it has also reached the core.
  if (u16(B + kHit + enemies::kHitPoints) == 0) {
    bulletAbsorbed(at(B));
    taskEnd(B);
    return;
  }
  if (ch4EmitterShotAtCore(B) != 0) {
    effectBurst((u8(B + kHit + enemies::kHitKind) & 1) != 0 ? 0x80 : 0x84, at(B + bullets::kPosition),
                at(B + bullets::kVelocity), lit(0x8C0B5494), lit(0x8C0B548C));
    taskEnd(B);
    return;
  }
  // This test must stay ahead of ch4EmitterShotPlace, which reads the position and facing out of
  // the emitter.
  if (core::taskHeld(B + kShotEmitter) == 0 || u8(B + kHit + enemies::kHitBits) != 0 ||
      (u8(stage::kBattleFlags) & 2) != 0) {
    bulletVanish(at(B));
    taskEnd(B);
    return;
  }
  putf(B + kShotTravelled, f32(B + kShotTravelled) + f32(B + kShotSpeed));
  ch4EmitterShotPlace(B);
  const uint16_t t = u16(B + kShotFrames);
  put16(B + kShotFrames, t + 1);
  // The sprite steps on every second frame, so its eight frames take 16. A new shot's first update
  // sets the sprite and size, which creation does not fill in.
  if ((t & 1) == 0) {
    const uint32_t frame = (u8(B + kShotFrame) + 1) & 7;
    put8(B + kShotFrame, frame);
    put32(B + kShotSprite, 0x11000 | frame);
    put32(B + kShotSize, u32(0x8C0B54A4));
    put32(B + kShotSize + 4, u32(0x8C0B54A8));
  }
}

void ch4EmitterShotDraw(uint32_t shot) {
  CARRIED_ENTRY("ch4EmitterShotDraw", 0x8C0B5244, shot);
  const uint32_t B = shot;
  njPushMatrixEx();
  njTranslate(kCurrent, f32(B + bullets::kPosition), f32(B + bullets::kPosition + 4),
              f32(B + bullets::kPosition + 8) - player::planeDepth());
  const uint32_t mode = 0x800002u | ((u8(B + kHit + enemies::kHitKind) & 1) == 0 ? 0x10000u : 0u);
  spriteAtMatrixDepth(mode, u32(B + kShotSprite), at(B + kShotSize), s32(u32(B + kShotFacing)),
                      f32(B + bullets::kDepth));
  hitFile(4, at(B + kHit));
  njPopMatrixEx();
}

// Works the position out anew from the emitter's present place and facing instead of adding a
// velocity, so the whole line of shots swings with the fortress. Translating before rotating
// measures the travelled distance from the emitter toward the core.
void ch4EmitterShotPlace(uint32_t shot) {
  CARRIED_ENTRY("ch4EmitterShotPlace", 0x8C0B52FC, shot);
  const uint32_t B = shot;
  carried::StackFrame frame(16);
  const uint32_t P = frame.top() - 12;
  njPushMatrixEx();
  njTranslateEx(at(u32(B + kShotFrom)));
  njRotateZ(kCurrent, s32(u32(B + kShotFacing)));
  put3(P, 0.0f, f32(B + kShotTravelled), 0.0f);
  njCalcPointEx(at(P), at(B));
  njPopMatrixEx();
}

uint32_t ch4EmitterShotAtCore(uint32_t point) {
  CARRIED_ENTRY("ch4EmitterShotAtCore", 0x8C0B52D8, point);
  // Compares squared distances, so the constant is a squared radius; z is left out.
  const float dy = f32(point + 4) - f32(kCoreCentre + 4), dx = f32(point) - f32(kCoreCentre);
  return carried::result(testing, dy * dy + dx * dx < lit(0x8C0B52F8) ? 1u : 0u);
}

} // namespace game
