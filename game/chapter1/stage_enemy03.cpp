// Chapter 1's enemy 03: a large enemy that comes in pairs with a watch, runs
// one of two attacks (orbiters and bullet volleys, or a ring and a laser),
// comes back once when destroyed early, and starts the sway wave when all
// four lives of a pair are gone.
#include "game/chapter1/stage_common.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The parameter copy's bytes, by their offset in the spawn parameters.
uint32_t copy_byte(uint32_t r, uint32_t offset) { return u8(r + kE3Params + offset); }
// A point is three floats, 12 bytes apart from the next.
uint32_t point(uint32_t r, uint32_t i) { return r + kE3Points + 12 * i; }
// An emitter is 16 bytes: the point in the first 12, then its angle.
int32_t emitter_angle(uint32_t i) { return s32(kCh1Enemy03Emitters + 16 * i + 12); }

// Writes the place reached over the approach's end in the parameter copy. death hands that copy to
// a comeback, which then flies to this place.
void keep_approach_end(uint32_t r) {
  copy32(r + kE3Params + 24, r + kX);
  copy32(r + kE3Params + 28, r + kY);
  copy32(r + kE3Params + 32, r + kZ);
}

// Attack 0 has 19 points and attack 1 just point 0. The others are not written for attack 1, so
// code for it must not use them.
void points_place(uint32_t r) {
  switch (u8(r + kE3Attack)) {
  case 0:
    njPushMatrixEx();
    njTranslate(kCurrent, f32(r + kX), f32(r + kY), 0.0f);
    njRotateZ(kCurrent, s32(r + kAY));
    for (uint32_t i = 0; i < 19; ++i) {
      njPushMatrixEx();
      njCalcPointEx(gptr<float>(kCh1Enemy03Emitters + 16 * i), gptr<float>(point(r, i)));
      njPopMatrixEx();
    }
    njPopMatrixEx();
    break;
  case 1:
    njPushMatrixEx();
    njTranslate(kCurrent, f32(r + kX), f32(r + kY), 0.0f);
    njRotateZ(kCurrent, s32(r + kAY));
    njCalcPointEx(gptr<float>(kCh1Enemy03Emitter1), gptr<float>(point(r, 0)));
    njPopMatrixEx();
    break;
  default:
    break;
  }
}

void death(uint32_t r, float f1, float f2, float f3) {
  sequenceStop(u8(r + kE3LaserSound));
  effectStop(u8(r + kE3Charge));
  enemyKill(raw_word<uint32_t, float>(0u), static_cast<int>(r + kHitAt), gptr<float>(r + kX), gptr<float>(r + kVX), 50,
            1.0f, f1, f2, f3);
  soundEffect(r + kX, 13);
  const uint32_t ring = u32(r + kE3Ring), watch = u32(r + kE3Watch);
  // With a ring alive the enemy marks the ring and leaves the watch alone: no countdown and no
  // comeback.
  if (ring != 0) {
    w8(ring + kRingFreed, 1);
  } else if (watch != 0) {
    // Counts this life off before the comeback, which counts its own when it dies.
    w8(watch, u8(watch) - 1);
    if (u8(r + kE3Life) == 0 && f32(game::stage::kScrollPosition) < f32(0x8C08C6F8)) {
      // Raising byte 62 gives the new enemy a kE3Life of 1, so it does not come back a second
      // time.
      w8(r + kE3Params + 62, u8(r + kE3Params + 62) + 1);
      const uint32_t comeback = ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(r + kE3Params));
      // The comeback needs the same watch, or its death would never be counted.
      if (comeback != 0)
        copy32(comeback + kE3Watch, r + kE3Watch);
    }
  }
  // Comes last because the comeback copies its parameters out of this record.
  taskEnd(r);
}

} // namespace

void ch1Enemy03Pair() {
  CARRIED_ENTRY("ch1Enemy03Pair", 0x8C08B4C4);
  carried::StackFrame stack(392);
  const uint32_t first = stack.top() - 136, second = stack.top() - 72;
  // The two 64-byte blocks lie next to each other, 136 and 72 below the top, so one loop of 32
  // words fills both.
  for (uint32_t i = 0; i < 32; ++i)
    copy32(first + 4 * i, kCh1Enemy03Pairs + 4 * i);
  const uint32_t watch = taskCreate(0x8C08B47C, 0, 1, 3);
  if (watch == 0) {
    say_no_task("enemy 03 pair");
    return;
  }
  // Two enemies with two lives each.
  w8(watch, 4);
  for (uint32_t block : {first, second}) {
    const uint32_t e = ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(block));
    if (e != 0)
      w32(e + kE3Watch, watch);
  }
}

void ch1Enemy03PairWatch(gptr<char> watch) {
  CARRIED_ENTRY("ch1Enemy03PairWatch", 0x8C08B47C, watch);
  // The scroll test comes first, so past this position the watch ends without the sway wave, even
  // if its count has reached 0.
  if (f32(game::stage::kScrollPosition) > f32(0x8C08B4B8)) {
    taskEnd(watch.addr);
  } else if (u8(watch.addr) == 0) {
    ch1SwayWave();
    taskEnd(watch.addr);
  }
}

// Builds an enemy from 64 bytes of parameters, which it copies, so the caller's block may be on
// the stack or inside a dying enemy. The caller sets the watch afterwards.
uint32_t ch1Enemy03Create(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1Enemy03Create", 0x8C08C740, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t r = taskCreate(0x8C08C4C8, 0x8C08B590, kE3Size, 3);
  if (r == 0) {
    say_no_task("enemy 03");
    return carried::result(testing, 0u);
  }
  set_destructor(r, 0x8C08C72C);
  enemyInit(gptr<unsigned char>(r), parameters, 120, gptr<HitEntry>(kCh1Enemy03Shapes),
            gptr<HitEntry>(kCh1Enemy03Shapes + 8));
  w32(r + kE3Ring, 0);
  w32(r + kE3Watch, 0);
  w8(r + kE3State, 0);
  // 255 stands for no sound held; ch1Enemy03Update tests the charge sound for it.
  w8(r + kE3Charge, 255);
  w8(r + kE3LaserSound, 255);
  for (uint32_t at : {kE3Timer, kVZ, kVY, kVX, kE3Frame, kE3Turn})
    w32(r + at, 0);
  for (uint32_t i = 0; i < 16; ++i)
    copy32(r + kE3Params + 4 * i, p + 4 * i);
  w32(r + kE3ParamsAt, r + kE3Params);
  // Set ahead of the init, because ch1Enemy03Init0 picks its approach speed by it.
  w8(r + kE3Life, u8(p + 62));
  w32(r + kE3GlowScale, 0);
  w32(r + kE3GlowAngle, randomNext());
  // Byte 63 picks the init, which sets the attack and the behaviour and may create the ring. It
  // has to follow the clears above, which would wipe the ring, and precede the tree, which depends
  // on the attack.
  carried::call(u32(kCh1Enemy03Inits + 4 * u8(p + 63)), {r});
  const uint32_t tree = modelNodeTreeCreate(0x30002).addr;
  w32(r + kE3Tree, tree);
  if (tree != 0) {
    // Word 144 of the tree gets the guest address of ch1Enemy03Node0 or ch1Enemy03Node1, so the
    // part drawn matches the attack.
    if (u8(r + kE3Attack) == 0)
      w32(tree + 144, 0x8C08B530);
    else if (u8(r + kE3Attack) == 1)
      w32(tree + 144, 0x8C08B560);
  }
  return carried::result(testing, r);
}

void ch1Enemy03Update(gptr<void> record, gptr<NJS_POINT3> w0, int32_t w1, int32_t w2, float f0, float f1, float f2,
                      float f3) {
  CARRIED_ENTRY("ch1Enemy03Update", 0x8C08C4C8, record, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t r = record.addr;
  hpGaugeSet(static_cast<int>(r + kHitAt));
  // Drops links to tasks that are being ended before anything below writes through them. This has
  // to come before death, which writes to both the ring and the watch.
  for (uint32_t link : {kE3Ring, kE3Watch})
    if (u32(r + link) != 0 && ending(u32(r + link)))
      w32(r + link, 0);
  if (u16(r + kPointsAt) == 0) {
    death(r, f1, f2, f3);
    return;
  }
  // While a ring is linked the enemy does not aim here; ch1Enemy03Move1 spins it by the same
  // kE3Turn.
  if (u32(r + kE3Ring) == 0)
    w32(r + kAY, static_cast<uint32_t>(angleTurnTowardPlayer(2, gptr<float>(r + kX), s32(r + kAY), s32(r + kE3Turn))));
  // The points have to be placed before the behaviour, which fires from them.
  points_place(r);
  carried::call8(u32(r + kE3Behaviour), r, w0.addr, static_cast<uint32_t>(w1), static_cast<uint32_t>(w2), f0, f1, f2,
                 f3);
  if (u8(r + kE3Charge) != 255)
    effectSetPosition(u8(r + kE3Charge), point(r, 0));
  modelMotionStep(1.0f, 1, 0x30002, 2, gptr<float>(r + kE3Frame));
}

void ch1Enemy03Draw(gptr<char> record, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1Enemy03Draw", 0x8C08B590, record, f0, f1, f2, f3);
  const uint32_t r = record.addr;
  carried::StackFrame stack(296);
  const uint32_t pair = stack.top() - 40;
  const float d = camera_depth();
  njPushMatrixEx();
  njTranslate(kCurrent, f32(r + kX), f32(r + kY), f32(r + kZ) - d);
  njRotateX(kCurrent, 0x4000);
  njRotateY(kCurrent, s32(r + kAY));
  njRotateZ(kCurrent, s32(r + kAZ));
  w8(r + kClip, enemyModelDrawEach(0x08000001, 0x30002, gptr<unsigned short>(r + kHitAt),
                                   gptr<raw_word<uint32_t, float>>(u32(r + kE3Tree)), raw_word<uint32_t, float>(r), 2,
                                   f32(r + kE3Frame), f1, f2, f3));
  if (u8(r + kClip) == 0) {
    ch1GlowPairDraw(u8(r + kKindAt));
    hitFile(3, gptr<HitRecord>(r + kHitAt));
  }
  // Popped before the glow, as the points already hold full positions and the enemy's matrix would
  // move them twice.
  njPopMatrixEx();
  const float s = f32(r + kE3GlowScale);
  wf(pair, s);
  if (s > 0.0f) {
    int32_t a = s32(r + kE3GlowAngle);
    wf(pair + 4, s);
    const uint32_t mode = (u8(r + kKindAt) & 1) != 0 ? 0x800002 : 0x840002;
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t q = point(r, i);
      njPushMatrixEx();
      njTranslate(kCurrent, f32(q), f32(q + 4), f32(q + 8) - d);
      spriteAtMatrixOffset(f32(0x8C08B744), mode, 0x10608, gptr<float>(pair), a);
      njPopMatrixEx();
      // Each glow is a quarter turn on from the one before: 0x1000, 0x5000, 0x9000, 0xD000. The
      // sum is unsigned so that it may wrap.
      a = static_cast<int32_t>(static_cast<uint32_t>(a) + 0x4000);
    }
  }
}

// Runs as the task's destructor, which ch1Enemy03Create sets. The node tree is a block of its own,
// so it is freed here apart from the task.
void ch1Enemy03Destroy(int32_t record) {
  CARRIED_ENTRY("ch1Enemy03Destroy", 0x8C08C72C, record);
  syFree_8c068b5c(gptr<void>(u32(static_cast<uint32_t>(record) + kE3Tree)));
}

uint32_t ch1Enemy03Node0(int32_t record) {
  CARRIED_ENTRY("ch1Enemy03Node0", 0x8C08B530, record);
  const uint32_t flags = copy_byte(static_cast<uint32_t>(record), 56) != 0 ? 0x10001 : 1;
  return carried::result(testing, modelDraw(flags, 0x30003));
}

uint32_t ch1Enemy03Node1(int32_t record) {
  CARRIED_ENTRY("ch1Enemy03Node1", 0x8C08B560, record);
  const uint32_t flags = copy_byte(static_cast<uint32_t>(record), 56) != 0 ? 0x10001 : 1;
  return carried::result(testing, modelDraw(flags, 0x30004));
}

void ch1Enemy03Init0(int32_t record) {
  CARRIED_ENTRY("ch1Enemy03Init0", 0x8C08BC38, record);
  const uint32_t r = static_cast<uint32_t>(record);
  w8(r + kE3Attack, 0);
  w32(r + kE3Behaviour, 0x8C08B74C);
  const uint8_t polarity = static_cast<uint8_t>(copy_byte(r, 56));
  const uint32_t angle = copy_byte(r, 58) * 256;
  ch1OrbiterCreate(polarity, raw_word<uint32_t, float>(r), raw_word<uint32_t, float>(angle));
  // The second orbiter starts half a turn from the first: byte 58 = 0x40 gives 0x4000 and 0xC000.
  ch1OrbiterCreate(polarity, raw_word<uint32_t, float>(r), raw_word<uint32_t, float>(angle + 0x8000));
  // The approach ends when the phase passes 0x8000: 342 runs at 96 for a first life, 114 at 288
  // for a comeback.
  w32(r + kE3PhaseStep, u8(r + kE3Life) == 0 ? 96 : 288);
}

void ch1Enemy03Move0(gptr<int> record, float f0, float f1) {
  CARRIED_ENTRY("ch1Enemy03Move0", 0x8C08B74C, record, f0, f1);
  const uint32_t r = record.addr;
  const uint8_t kind = shot_kind(u8(r + kKindAt));
  const uint32_t flags = effect_flags(u8(r + kKindAt));
  auto turn_up = [&] {
    // Raises the turn step by one a run up to 32.
    if (s32(r + kE3Turn) <= 31)
      w32(r + kE3Turn, u32(r + kE3Turn) + 1);
  };
  switch (u8(r + kE3State)) {
  case 0:
    w32(r + kE3Timer, 0);
    w32(r + kE3Phase, 0);
    w8(r + kE3State, 1);
    // The first step of the approach is taken in the same run as the reset.
    [[fallthrough]];
  case 1: {
    w32(r + kE3Phase, u32(r + kE3Phase) + u32(r + kE3PhaseStep));
    const int32_t phase = s32(r + kE3Phase);
    if (phase > 0x8000) {
      keep_approach_end(r);
      // Byte 57 shortens the first wait in state 2: a value of 40 leaves 26 runs, while 0, which
      // later cycles use, gives 66.
      w32(r + kE3Timer, copy_byte(r, 57));
      w8(r + kE3Cycles, 0);
      w8(r + kE3State, 2);
      break;
    }
    const float k = f32(0x8C08B854);
    const uint32_t s = u32(r + kE3ParamsAt), t = r + kE3Params + 24;
    // The cosine goes from 1 to -1 over the approach, so the weight of the start eases down to 0
    // and that of the end takes over.
    const float a = (njCos(phase) + 1.0f) * k;
    wf(r + kY, fused(f32(t + 4), 1.0f - a, a * f32(s + 4)));
    float b = 1.0f, c = 0.0f;
    // x and z stay at the start for the first half, then cross over in the second, where twice the
    // phase less 0x8000 runs from 0 to 0x8000 again. The enemy so moves in y first and sideways
    // later.
    if (phase > 0x4000) {
      turn_up();
      b = (njCos(static_cast<int32_t>(2 * static_cast<uint32_t>(phase) - 0x8000)) + 1.0f) * k;
      c = 1.0f - b;
    }
    wf(r + kX, b * f32(s) + c * f32(t));
    wf(r + kZ, fused(f32(t + 8), c, b * f32(s + 8)));
    break;
  }
  case 2: {
    turn_up();
    const uint32_t t = u32(r + kE3Timer);
    w32(r + kE3Timer, t + 1);
    if (t >= 65) {
      w8(r + kE3State, 3);
      w32(r + kE3Timer, 0);
    }
    break;
  }
  case 3: {
    const uint32_t t = u32(r + kE3Timer);
    // Ends the cycle at timer 192. Up to the scroll literal it goes back to state 2 for another
    // round; past it the enemy leaves.
    if (t > 191) {
      for (uint32_t i = 0; i < 4; ++i)
        effectFollowScaled(flags, gptr<int>(r), gptr<raw_word<uint32_t, float>>(point(r, i)), f32(0x8C08B9B8),
                           f32(0x8C08B9B0));
      wf(r + kE3GlowScale, 0.0f);
      w8(r + kE3Cycles, u8(r + kE3Cycles) + 1);
      if (!(f32(game::stage::kScrollPosition) > f32(0x8C08B9C0))) {
        w32(r + kE3Timer, 0);
        w8(r + kE3State, 2);
      } else {
        wf(r + kE3LeaveSpeed, 0.0f);
        w8(r + kE3State, 4);
      }
      break;
    }
    if (t > 64) {
      if (s32(r + kE3Turn) >= 1)
        w32(r + kE3Turn, u32(r + kE3Turn) - 1);
    } else if ((t & 63) == 0) {
      for (uint32_t e = 4; e <= 18; ++e) {
        bulletFireAt10308(kind, gptr<float>(point(r, e)), emitter_angle(e) + s32(r + kAY), f32(0x8C08BA64), f1);
        effectFollowScaled(flags, gptr<int>(r), gptr<raw_word<uint32_t, float>>(point(r, e)), f32(0x8C08BA6C), 0.0f);
      }
      soundEffect(r + kX, 18);
    }
    if (t >= 160) {
      wf(r + kE3GlowScale, 1.0f);
      if ((t & 1) == 0)
        w32(r + kE3GlowAngle, randomNext());
      if (t == 160)
        soundEffect(r + kX, 259);
      if ((t & 3) == 0) {
        // n goes from 0 at timer 160 to 7 at 188. The speed changes with n, and the offset sweeps
        // from 0x800 through 0 at n = 4 to -0x600 for an enemy at positive x; the other side gets
        // the mirror image.
        const int32_t n = static_cast<int32_t>((t - 160) >> 2);
        const float speed = f32(0x8C08BB40) * static_cast<float>(n) + f32(0x8C08BB44);
        const int32_t offset = f32(r + kX) > 0.0f ? 0x800 - 512 * n : 512 * n - 0x800;
        for (uint32_t i = 0; i < 4; ++i)
          bulletSpriteFireAt10508(kind, gptr<raw_word<uint32_t, float>>(point(r, i)),
                                  emitter_angle(i) + offset + s32(r + kAY), speed, f1);
      }
    }
    w32(r + kE3Timer, t + 1);
    break;
  }
  case 4: {
    if (u8(r + kClip) != 0) {
      taskEnd(r);
      break;
    }
    const float v = f32(r + kE3LeaveSpeed);
    if (v < f32(0x8C08BC10))
      wf(r + kE3LeaveSpeed, v + f32(0x8C08BC14));
    const float speed = f32(r + kE3LeaveSpeed);
    w32(r + kAZ, static_cast<uint32_t>(trunc(-(speed * f32(0x8C08BC18)))));
    // Adds the speed at positive x and subtracts it otherwise, so the two sides leave in opposite
    // directions.
    wf(r + kX, f32(r + kX) > 0.0f ? f32(r + kX) + speed : f32(r + kX) - speed);
    break;
  }
  default:
    break;
  }
}

void ch1Enemy03Init1(int32_t record) {
  CARRIED_ENTRY("ch1Enemy03Init1", 0x8C08C45C, record);
  const uint32_t r = static_cast<uint32_t>(record);
  carried::StackFrame stack(328);
  const uint32_t block = stack.top() - 72;
  w8(r + kE3Attack, 1);
  w32(r + kE3Behaviour, 0x8C08C1BC);
  memset(gptr<unsigned char>(block), 0, 64);
  copy32(block, 0x8C08C4BC);
  w32(block + 4, 0);
  copy32(block + 8, 0x8C08C4C0);
  // ch1Enemy03Create cleared the ring word before this call. If no ring comes back the word is 0,
  // and the enemy aims and counts its watch like the other attack.
  w32(r + kE3Ring, ch1RingCreate(gptr<raw_word<uint32_t, float>>(block)));
}

void ch1Enemy03Move1(gptr<char> record) {
  CARRIED_ENTRY("ch1Enemy03Move1", 0x8C08C1BC, record);
  const uint32_t r = record.addr;
  switch (u8(r + kE3State)) {
  case 0:
    // Clears the timer word and the word after it, a byte at a time.
    for (uint32_t i = 0; i < 8; ++i)
      w8(r + kE3Timer + i, 0);
    w8(r + kE3State, 1);
    [[fallthrough]];
  case 1: {
    w32(r + kE3Phase, u32(r + kE3Phase) + 288);
    const int32_t phase = s32(r + kE3Phase);
    if (phase > 0x8000) {
      keep_approach_end(r);
      for (uint32_t i = 0; i < 4; ++i)
        w8(r + kE3Timer + i, 0);
      w8(r + kE3Cycles, 0);
      w8(r + kE3State, 2);
      // Cleared before the laser is made, as the laser gets the address of this byte, along with
      // those of point 0 and the heading.
      w8(r + kE3LaserStop, 0);
      enemyLaserFire(shot_kind(u8(r + kKindAt)), raw_word<uint32_t, float>(r), raw_word<uint32_t, float>(point(r, 0)),
                     raw_word<uint32_t, float>(r + kAY), raw_word<uint32_t, float>(r + kE3LaserStop));
      w8(r + kE3LaserSound, soundPlay(point(r, 0), 268));
    } else {
      const float k = f32(0x8C08C438);
      const uint32_t s = u32(r + kE3ParamsAt), t = r + kE3Params + 24;
      const float a = (njCos(phase) + 1.0f) * k;
      const float b = 1.0f - a;
      wf(r + kX, a * f32(s) + b * f32(t));
      wf(r + kY, a * f32(s + 4) + b * f32(t + 4));
      wf(r + kZ, fused(f32(t + 8), b, a * f32(s + 8)));
    }
    // Also runs in the step that ends the approach. At 288 a step this covers runs 68 to 114, 47
    // in all, so the turn stands at -141 when state 2 begins.
    if (phase >= 0x4C01)
      w32(r + kE3Turn, u32(r + kE3Turn) - 3);
    break;
  }
  case 2:
    // Brings the spin back through 0 and on to 121: from -141 that takes 131 runs, so the laser's
    // heading reverses on the way.
    if (s32(r + kE3Turn) <= 119)
      w32(r + kE3Turn, u32(r + kE3Turn) + 2);
    if (u32(r + kE3Timer) == 60)
      w8(r + kE3Charge, soundEffect(point(r, 0), 266));
    if (u32(r + kE3Timer) >= 257) {
      if (u8(r + kE3Charge) != 255) {
        effectFadeOut(u8(r + kE3Charge), 120);
        // Forgets the faded sound so that ch1Enemy03Update stops moving it.
        w8(r + kE3Charge, 255);
      }
      // Written through the byte whose address the laser was given.
      w8(r + kE3LaserStop, 128);
      for (uint32_t i = 0; i < 4; ++i)
        w8(r + kE3LeaveSpeed + i, 0);
      w8(r + kE3State, 3);
    }
    w32(r + kE3Timer, u32(r + kE3Timer) + 1);
    break;
  case 3: {
    if (u8(r + kClip) != 0) {
      taskEnd(r);
      // Returns instead of breaking, so nothing below is written to a record whose task has been
      // ended.
      return;
    }
    const float v = f32(r + kE3LeaveSpeed);
    if (v < f32(0x8C08C450))
      wf(r + kE3LeaveSpeed, v + f32(0x8C08C454));
    wf(r + kY, f32(r + kY) + f32(r + kE3LeaveSpeed));
    break;
  }
  default:
    break;
  }
  // Applied in every state, so the enemy goes on spinning while it leaves.
  w32(r + kAY, u32(r + kAY) + u32(r + kE3Turn));
  // Sign extension turns the stored 255 into -1. The byte is then replaced by what sequencePlaying
  // returns, and death later passes it to sequenceStop.
  const int32_t slot = static_cast<int8_t>(u8(r + kE3LaserSound));
  w8(r + kE3LaserSound, sequencePlaying(static_cast<uint32_t>(slot), 268));
}

} // namespace game
