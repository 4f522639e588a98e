// Chapter 2's laser ships (the escorted ones that fire along their heading,
// the aimed ones with two orbiters), their flyer escorts, and the thin-laser
// enemies.
#include "frontend/tweaks.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/stage/stage.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter2::stage;
using enemies::kHitBits;
using enemies::kModel3Behaviour;
using enemies::kModel3Data;

namespace {

// The aimed ship's course: frames of its flight in, of its turn, of its laser;
// its turn per frame, the laser's width and charge, its climb away.
constexpr uint16_t kAimFlyIn = 60, kAimTurn = 40, kAimFire = 120;
// The aimed ship passes this to angleTurnToward on each of its 40 turning frames, so the steps sum
// to 40 * 0x100 = 0x2800, or 56.25 degrees when a full circle is 0x10000.
constexpr int32_t kAimTurnStep = 0x100;
constexpr uint8_t kAimCharge = 30;
// The orbiters' turn per frame, and their shots' interval mask.
constexpr uint32_t kOrbitStep = 0x200;
// A mask of 31 picks every 32nd frame. The orbiter's frame byte wraps at 256, a multiple of 32, so
// the spacing holds across the wrap; a mask that is not a power of two less one would break that.
constexpr uint8_t kOrbitShotMask = 31;
// The frames between the flyers that an escort sends.
constexpr uint16_t kFlyerInterval = 75;
// The thin laser's muzzle offset and its fade-out.
constexpr float kThinMuzzleY = 1.0f;
constexpr int32_t kThinFade = 30;

gptr<raw_word<unsigned int, float>> params_of(uint32_t p) { return gptr<raw_word<unsigned int, float>>(p); }
// The ship stores its muzzle points as packed x, y, z floats, 12 bytes apart, while the source
// table is stepped by 16.
uint32_t point(uint32_t ship, uint32_t k) { return ship + kShipPoints + 12 * k; }
// Takes the enemy's base address and adds kEnemyHit itself, so it must not be given the address of
// the hit record.
uint8_t kind_of(uint32_t e) { return guest::read8(e + kEnemyHit + kHitKind); }
void add16(uint32_t a, uint16_t n) { guest::write16(a, static_cast<uint16_t>(guest::read16(a) + n)); }
void move3(uint32_t e) {
  for (uint32_t i = 0; i < 12; i += 4)
    setf(e + kEnemyPosition + i, getf(e + kEnemyPosition + i) + getf(e + kEnemyVelocity + i));
}
// A parameter block of zeros at a position, for the enemies a ship sends.
void blank_params(uint32_t p, float x, float y, float z) {
  // Wipes all 64 bytes before the position goes in, so callers must write their own fields (kind,
  // heading) after this call, never before it.
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(p + i, 0);
  setf(p, x);
  setf(p + 4, y);
  setf(p + 8, z);
}

} // namespace

// Common base of both laser ships. extra_bytes is room for the variant's own state, laid directly
// behind the ship and reached through kShipData. The caller must store kShipBehaviour after a
// nonzero return, because the update calls that word without testing it. Zero means the task could
// not be made.
uint32_t ch2LaserShipCreate(uint32_t params, uint32_t extra_bytes) {
  CARRIED_ENTRY("ch2LaserShipCreate", kCh2LaserShipCreate, params, extra_bytes);
  const uint32_t s =
      taskCreate(kCh2LaserShipUpdate, kCh2LaserShipDraw, static_cast<int32_t>(kShipSize + extra_bytes), 3);
  if (s == 0)
    return carried::result(testing, 0u);
  // The task header lies in front of the address taskCreate returns, hence the subtraction.
  // Without this word the ship's sounds and node tree would not be released when the task ends.
  guest::write32(s - core::kTaskHeader + core::kTaskDestructor, kCh2LaserShipDestroy);
  // Each ship owns its tree, so one ship's node callback does not affect another's. The result may
  // be zero; the ship then still lives, and the draw and the destructor both test for it.
  const uint32_t tree = modelNodeTreeCreate(0x30000).addr;
  guest::write32(s + kShipTree, tree);
  enemyInit(gptr<unsigned char>(s), params_of(params), 120, gptr<HitEntry>(kCh2LaserShapesA),
            gptr<HitEntry>(kCh2LaserShapesB));
  guest::write8(s + kEnemyClipped, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    setf(s + kEnemyVelocity + i, 0.0f);
  // 255 stands for an empty slot. The update tests the charge slot against it before moving an
  // effect, so zero would not do as the initial value: it would be taken for a real slot.
  guest::write8(s + kShipChargeSlot, 255);
  guest::write8(s + kShipSequenceSlot, 255);
  guest::write8(s + kShipMuzzleMode, guest::read8(params + 63));
  guest::write8(s + kShipAccel, 0);
  guest::write32(s + kShipCleared, 0);
  // These three words keep addresses into the parameter block, not copies, so the block must stay
  // in place as long as the ship does. ch2LaserShipNode still reads the kind byte through this one
  // at draw time.
  guest::write32(s + kShipKindByte, params + 56);
  guest::write32(s + kShipMoveWords, params + 24);
  guest::write32(s + kShipParams, params);
  setf(s + kShipFrame, 0.0f);
  setf(s + kShipGlowSize, 0.0f);
  guest::write32(s + kShipGlowAngle, randomNext());
  guest::write32(s + kShipData, s + kShipSize);
  // Node 7's callback word lies 144 bytes into the tree; a model of fewer
  // nodes has no such record, and the word would be the heap's.
  if (guest::read8(s + kShipMuzzleMode) == 1 && tree != 0) {
    // Index 7 is the eighth node, so the model needs a count of at least 8 before the record may
    // be written.
    if (guest::read8(draw::kModelNodeCount) >= 8) {
      guest::write32(tree + 7 * draw::kNodeSize + draw::kNodeCallback, kCh2LaserShipNode);
    } else {
      static bool said = false;
      core::sayOnce(said, "a laser ship's model has fewer than 8 nodes; its muzzle node is not drawn");
    }
  }
  return carried::result(testing, s);
}

// The escorted ship: six bytes of state hold the firing state, the frame counter and the last
// frame of the laser. Byte 57 of the parameters picks the direction, the bank and the flyers. With
// a value other than 0 or 1 the ship keeps the zero velocity of its creation and gets no flyers.
uint32_t ch2LaserShipSpawn(uint32_t params) {
  CARRIED_ENTRY("ch2LaserShipSpawn", kCh2LaserShipSpawn, params);
  const uint32_t s = ch2LaserShipCreate(params, 6);
  if (s == 0)
    return carried::result(testing, 0u);
  guest::write32(s + kShipBehaviour, kCh2LaserShipFireMove);
  const uint32_t x = guest::read32(s + kShipData);
  guest::write8(x + kFireState, 0);
  guest::write16(x + kFireCounter, 0);
  // Compared with the ship's own frame counter, not with the time since firing. The laser starts
  // at frame 101 and is stopped at frame 301, the first one above 300, so it lasts 200 frames.
  guest::write16(x + kFireLength, 300);
  const uint8_t side = guest::read8(params + 57);
  if (side == 0) {
    guest::write32(s + kEnemyVelocity, guest::read32(0x8C09A380));
    // The two sides bank by opposite amounts, 0x800 being 11.25 degrees.
    guest::write32(s + kEnemyAngle + 8, static_cast<uint32_t>(-0x800));
    ch2Flyers(300, 0, 0, lit(0x8C09A384));
  } else if (side == 1) {
    guest::write32(s + kEnemyVelocity, guest::read32(0x8C09A38C));
    guest::write32(s + kEnemyAngle + 8, 0x800);
    ch2Flyers(460, 128, 1, lit(0x8C09A390));
  }
  return carried::result(testing, s);
}

// The aimed ship: 40 bytes of state behind the common part, plus two orbiters that hold on to it.
// The ship is returned even if an orbiter could not be created, since their results are not looked
// at.
uint32_t ch2LaserShipAimed(uint32_t params, uint16_t value) {
  CARRIED_ENTRY("ch2LaserShipAimed", kCh2LaserShipAimed, params, value);
  const uint32_t s = ch2LaserShipCreate(params, 40);
  if (s == 0)
    return carried::result(testing, 0u);
  guest::write32(s + kShipBehaviour, kCh2LaserShipAimMove);
  const uint32_t x = guest::read32(s + kShipData);
  guest::write8(x + kAimState, 0);
  guest::write16(x + kAimCounter, 0);
  guest::write32(x + kAimWord4, 0);
  guest::write32(x + kAimWord8, 0);
  guest::write16(x + kAimValue, value);
  const uint8_t kind = guest::read8(params + 56);
  if (kind == 0) {
    // The two start angles differ by 0x8000, half a circle, so the orbiters sit opposite each
    // other. The other kind uses the negated angles, which are also half a circle apart, and has
    // no delay before its shots.
    ch2LaserShipOrbiter(kind, s, 0x2000, 64);
    ch2LaserShipOrbiter(kind, s, 0xA000, 64);
  } else {
    ch2LaserShipOrbiter(kind, s, static_cast<uint32_t>(-0x2000), 0);
    ch2LaserShipOrbiter(kind, s, static_cast<uint32_t>(-0xA000), 0);
  }
  // Fixes both ends of the fly-in: where the ship was created and the point given by the movement
  // words. Three words are copied for each, though the easing reads only x and y. The velocity
  // stays zero because ch2LaserShipAimMove writes the position directly.
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(x + kAimStart + i, guest::read32(s + kEnemyPosition + i));
    guest::write32(x + kAimWords + i, guest::read32(params + 24 + i));
    setf(s + kEnemyVelocity + i, 0.0f);
  }
  return carried::result(testing, s);
}

// Builds an orbiter from a parameter block in this call's own stack frame. The block is gone on
// return, so everything the orbiter needs later is written to its own data below.
uint32_t ch2LaserShipOrbiter(uint8_t kind, uint32_t ship, uint32_t angle, uint16_t delay) {
  CARRIED_ENTRY("ch2LaserShipOrbiter", kCh2LaserShipOrbiter, kind, ship, angle, delay);
  carried::StackFrame frame(64);
  const uint32_t p = frame.top() - 64;
  blank_params(p, getf(ship + kEnemyPosition), getf(ship + kEnemyPosition + 4), getf(ship + kEnemyPosition + 8));
  guest::write8(p + 56, kind);
  const uint32_t o = enemyModel3Create(params_of(p), kOrbitSize);
  if (o == 0)
    return carried::result(testing, 0u);
  guest::write32(o + kModel3Behaviour, kCh2LaserShipOrbiterMove);
  const uint32_t x = guest::read32(o + kModel3Data);
  guest::write8(x + kOrbitFired, 0);
  guest::write8(x + kOrbitFrame, 0);
  guest::write16(x + kOrbitDelay, delay);
  // A hold rather than a bare address: the orbiter asks taskHeld each frame and gets zero once the
  // ship is gone, instead of reading a dead ship's memory.
  core::taskHold(x + kOrbitShip, ship);
  guest::write32(x + kOrbitAngle, angle);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(x + kOrbitCentre + i, guest::read32(ship + kEnemyPosition + i));
  // Copied as a raw word, so the float's bits arrive unchanged.
  guest::write32(x + kOrbitRadius, guest::read32(0x8C09A124));
  setf(o + kEnemyVelocity + 8, 0.0f);
  // The orbiter must be on its circle before its first move, which takes the velocity from the
  // change in position. Left at the ship's centre, it would begin with a jump of a whole radius.
  ch2LaserShipOrbitPlace(o);
  return carried::result(testing, o);
}

// Sine goes to x and cosine to y, so angle 0 is straight above the centre and growing angles move
// toward positive x. At 0x2000, an eighth of a circle, both offsets are about 0.707 of the radius.
// Depth is copied from the centre. The angle, radius and centre must already be set.
void ch2LaserShipOrbitPlace(uint32_t o) {
  CARRIED_ENTRY("ch2LaserShipOrbitPlace", kCh2LaserShipOrbitPlace, o);
  const uint32_t x = guest::read32(o + kModel3Data);
  const int32_t angle = gets(x + kOrbitAngle);
  const float r = getf(x + kOrbitRadius);
  setf(o + kEnemyPosition, getf(x + kOrbitCentre) + r * njSin(angle));
  setf(o + kEnemyPosition + 4, getf(x + kOrbitCentre + 4) + r * njCos(angle));
  guest::write32(o + kEnemyPosition + 8, guest::read32(x + kOrbitCentre + 8));
}

// Runs one frame in a fixed order: death first, then the muzzle points, then the variant's
// behaviour, then the charge effect and the model's motion. The points come before the behaviour
// because it fires and plays sounds from point 0; they therefore belong to the position before
// this frame's move.
void ch2LaserShipUpdate(uint32_t s) {
  CARRIED_ENTRY("ch2LaserShipUpdate", kCh2LaserShipUpdate, s);
  const uint32_t hit = s + kEnemyHit;
  const gptr<float> position(s + kEnemyPosition);
  hpGaugeSet(static_cast<int>(hit));
  if (guest::read16(hit + kHitPoints) == 0) {
    explosionBurstFixed(position, gptr<float>(s + kEnemyVelocity), 0.0f, 0.0f, 0.0f, 0.0f);
    enemyDeathBullets(static_cast<int>(hit), position, 50, lit(0x8C099CD0), lit(0x8C099CCC), lit(0x8C099CC4));
    chainCount((guest::read8(hit + kHitBits) >> 3) & 1, kind_of(s) & 3, position.addr);
    taskEnd(s);
    soundEffect(position.addr, 13);
    return;
  }
  const gptr<float> m(kCurrent);
  const uint8_t mode = guest::read8(s + kShipMuzzleMode);
  // Builds the ship's matrix with a depth of zero, so the muzzle points stay in the plane of play
  // even when the ship's own z changes. The heading turns about Z here.
  njPushMatrixEx();
  njTranslate(m, getf(s + kEnemyPosition), getf(s + kEnemyPosition + 4), 0.0f);
  njRotateZ(m, gets(s + kEnemyAngle + 4));
  if (mode == 0) {
    // Mode 0 turns the whole muzzle table into ship points. The inner push and pop give each entry
    // the same ship matrix, whatever calc_point does to the current one.
    for (uint32_t k = 0; k < kCh2LaserMuzzleCount; ++k) {
      njPushMatrixEx();
      calc_point(kCh2LaserMuzzles + 16 * k, point(s, k));
      njPopMatrixEx();
    }
  } else if (mode == 1) {
    calc_point(kCh2LaserMuzzle, point(s, 0));
  }
  njPopMatrixEx();
  // A nonzero answer means the ship has left by itself: the task ends without explosion, death
  // bullets or chain count.
  if (carried::call(guest::read32(s + kShipBehaviour), {s}) != 0) {
    taskEnd(s);
    return;
  }
  const uint8_t charge = guest::read8(s + kShipChargeSlot);
  if (charge != 255)
    effectSetPosition(charge, point(s, 0));
  modelMotionStep(1.0f, 1, 0x30000, 0, gptr<float>(s + kShipFrame));
}

void ch2LaserShipDraw(uint32_t s) {
  CARRIED_ENTRY("ch2LaserShipDraw", kCh2LaserShipDraw, s);
  const gptr<float> m(kCurrent);
  const uint32_t tree = guest::read32(s + kShipTree);
  // Pushes a matrix at the ship's position; the matching pop comes after the model, the glow and
  // the hit filing.
  push_at(s + kEnemyPosition);
  // The fixed quarter turn brings the model's Y axis onto the screen's Z, so the following Y
  // rotation by the heading matches the Z rotation that the update uses for the muzzle points.
  njRotateX(m, 0x4000);
  njRotateY(m, gets(s + kEnemyAngle + 4));
  njRotateZ(m, gets(s + kEnemyAngle + 8));
  // A ship whose node tree the heap could not give is not drawn (nor filed).
  const uint32_t r =
      tree == 0 ? 63u
                : enemyModelDrawEach(0x8000001, 0x30000, gptr<unsigned short>(s + kEnemyHit),
                                     gptr<raw_word<unsigned int, float>>(tree), raw_word<unsigned int, float>(s), 2,
                                     getf(s + kShipFrame), 0.0f, 0.0f, 0.0f);
  // Drawing decides the clip byte and the next update reads it: ch2LaserShipAimMove leaves on a
  // nonzero value. A ship without a tree gets 63, so it counts as clipped and shows no glow.
  guest::write8(s + kEnemyClipped, static_cast<uint8_t>(r));
  if (r == 0) {
    ch2LaserShipGlow(kind_of(s));
    hitFile(3, gptr<HitRecord>(s + kEnemyHit));
  }
  njPopMatrixEx();
  const float size = getf(s + kShipGlowSize);
  // Only the aimed ship raises this size above zero, so escorted ships stop here. The model's
  // matrix has already been popped, which makes the early return balanced.
  if (!(size > 0.0f))
    return;
  carried::StackFrame frame(8);
  const uint32_t pair = frame.top() - 8;
  setf(pair, size);
  setf(pair + 4, size);
  const uint32_t mode = (kind_of(s) & 1) != 0 ? 0x800002 : 0x840002;
  uint32_t angle = guest::read32(s + kShipGlowAngle);
  // Draws a sprite at each of four points, each turned a quarter circle further than the last,
  // starting from the ship's random angle. The stored angle is not changed.
  for (uint32_t k = 0; k < 4; ++k, angle += 0x4000) {
    push_at(point(s, k));
    spriteAtMatrixOffset(lit(0x8C099B40), mode, 0x10608, gptr<float>(pair), static_cast<int32_t>(angle));
    njPopMatrixEx();
  }
}

// Reached through the task header, so it covers both a killed ship and one that left by itself. A
// slot must be set to 255 as soon as its effect is handed over to a fade, or the fade would be cut
// off here.
void ch2LaserShipDestroy(uint32_t s) {
  CARRIED_ENTRY("ch2LaserShipDestroy", kCh2LaserShipDestroy, s);
  effectStop(guest::read8(s + kShipChargeSlot));
  sequenceStop(guest::read8(s + kShipSequenceSlot));
  const uint32_t tree = guest::read32(s + kShipTree);
  if (tree != 0)
    syFree_8c068b5c(gptr<void>(tree));
}

void ch2LaserShipNode(uint32_t ship, uint32_t drawer) {
  CARRIED_ENTRY("ch2LaserShipNode", kCh2LaserShipNode, ship, drawer);
  modelDraw(guest::read8(guest::read32(ship + kShipKindByte)) != 0 ? 0x10001 : 1, 0x30001);
}

// Draws relative to the current matrix, so the ship's draw has to call it before popping. The size
// is picked anew for both sprites on every call, which makes the glow flicker; the second sprite
// is shifted by one unit in y and z.
void ch2LaserShipGlow(uint8_t kind) {
  CARRIED_ENTRY("ch2LaserShipGlow", kCh2LaserShipGlow, kind);
  carried::StackFrame frame(8);
  const uint32_t pair = frame.top() - 8;
  const gptr<float> m(kCurrent);
  const uint32_t mode = (kind & 1) != 0 ? 0x1870102 : 0x1840102;
  njPushMatrixEx();
  njTranslate(m, getf(kCh2LaserGlowPoint), getf(kCh2LaserGlowPoint + 4), getf(kCh2LaserGlowPoint + 8));
  for (int i = 0; i < 2; ++i) {
    const float s = randomFloat() + 1.0f;
    setf(pair, s);
    setf(pair + 4, s);
    spriteDraw3D(mode, 0x10A02, gptr<float>(pair), 0);
    njTranslate(m, 0.0f, 1.0f, 1.0f);
  }
  njPopMatrixEx();
}

// Behaviour of the escorted ship. The state is read once at the top, so a change takes effect on
// the next frame: it waits in state 0, fires at frame 101, starts the charge sound at 160, and
// stops the laser once the frame passes kFireLength.
uint32_t ch2LaserShipFireMove(uint32_t s) {
  CARRIED_ENTRY("ch2LaserShipFireMove", kCh2LaserShipFireMove, s);
  const uint32_t x = guest::read32(s + kShipData);
  const uint16_t frame = guest::read16(x + kFireCounter);
  const uint8_t state = guest::read8(x + kFireState);
  if (state == 0 && frame >= 101) {
    // The stop byte must be zero before the laser receives its address. Owner, origin, angle and
    // stop are all passed as addresses, so the laser can follow the values the ship keeps
    // updating.
    guest::write8(s + kShipLaserStop, 0);
    const raw_word<unsigned int, float> owner(s), origin(point(s, 0)), angle(s + kEnemyAngle + 4),
        stop(s + kShipLaserStop);
    enemyLaserFire(shot_kind(s), owner, origin, angle, stop);
    guest::write8(s + kShipSequenceSlot, static_cast<uint8_t>(soundPlay(point(s, 0), 265)));
    guest::write8(x + kFireState, 1);
  } else if (state == 1) {
    if (frame == 160)
      guest::write8(s + kShipChargeSlot, static_cast<uint8_t>(soundEffect(point(s, 0), 281)));
    if (frame > guest::read16(x + kFireLength)) {
      // The slot is emptied right after the fade begins, so neither the update's repositioning nor
      // the destructor touches the fading effect again.
      effectFadeOut(guest::read8(s + kShipChargeSlot), 120);
      guest::write8(s + kShipChargeSlot, 255);
      // The laser was given this byte's address at firing; changing it from 0 to 128 is how the
      // ship tells it to stop.
      guest::write8(s + kShipLaserStop, 128);
      guest::write8(x + kFireState, 2);
    }
  }
  guest::write8(s + kShipSequenceSlot, static_cast<uint8_t>(sequencePlaying(guest::read8(s + kShipSequenceSlot), 265)));
  // The acceleration itself grows by one step per frame, so the z velocity rises quadratically:
  // after four frames it has gained 0 + 1 + 2 + 3 = 6 times the constant. The byte wraps to zero
  // after 255, and the growth then starts over.
  const uint8_t accel = guest::read8(s + kShipAccel);
  setf(s + kEnemyVelocity + 8, getf(s + kEnemyVelocity + 8) + static_cast<float>(accel) * lit(0x8C09A2C8));
  guest::write8(s + kShipAccel, static_cast<uint8_t>(accel + 1));
  move3(s);
  guest::write16(x + kFireCounter, static_cast<uint16_t>(frame + 1));
  return carried::result(testing, 0u);
}

// Behaviour of the aimed ship: fly in, turn toward the player, fire, climb away. The counter is
// raised before it is read, so the first frame of a state sees 1, and each timed state that needs
// a fresh count resets it on leaving the one before.
uint32_t ch2LaserShipAimMove(uint32_t s) {
  CARRIED_ENTRY("ch2LaserShipAimMove", kCh2LaserShipAimMove, s);
  const uint32_t x = guest::read32(s + kShipData);
  add16(x + kAimCounter, 1);
  const uint16_t c = guest::read16(x + kAimCounter);
  const uint32_t pos = s + kEnemyPosition;
  switch (guest::read8(x + kAimState)) {
  case 0: {
    // Eases from the spawn point to the point of the movement words.
    const float t = (1.0f - njCos(static_cast<int32_t>(0x8000u * c / kAimFlyIn))) * 0.5f;
    // The cosine makes the ship start and stop gently. At c = 15 the angle is 0x2000 and t is
    // about 0.146; at 30 it is 0x4000 and t is 0.5; at 60 it is 0x8000 and t is 1, exactly the end
    // point.
    for (uint32_t i = 0; i < 8; i += 4)
      setf(pos + i, getf(x + kAimStart + i) + (getf(x + kAimWords + i) - getf(x + kAimStart + i)) * t);
    if (c >= kAimFlyIn) {
      guest::write8(x + kAimState, 1);
      guest::write16(x + kAimCounter, 0);
    }
    break;
  }
  case 1: {
    // The aim is taken again every frame, so the ship follows a moving player until it fires.
    // State 2 leaves the angle alone, which keeps the beam's heading fixed.
    const uint32_t target = static_cast<uint32_t>(aimAtPlayer(2, gptr<float>(pos)));
    guest::write32(s + kEnemyAngle + 4,
                   static_cast<uint32_t>(angleTurnToward(raw_word<unsigned int, float>(0), gets(s + kEnemyAngle + 4),
                                                         kAimTurnStep, target)));
    // The glow grows with the turn, from 1/40 on the first frame to full size on the frame that
    // fires. The cast matters: integer division would give zero until the last frame.
    setf(s + kShipGlowSize, static_cast<float>(c) / kAimTurn);
    if (c >= kAimTurn) {
      guest::write8(s + kShipLaserStop, 0);
      enemyLaserCreate(1.0f, 0, shot_kind(s), raw_word<unsigned int, float>(s),
                       raw_word<unsigned int, float>(point(s, 0)), raw_word<unsigned int, float>(s + kEnemyAngle + 4),
                       raw_word<unsigned int, float>(s + kShipLaserStop), kAimCharge);
      guest::write8(s + kShipSequenceSlot, static_cast<uint8_t>(soundPlay(point(s, 0), 265)));
      guest::write8(x + kAimState, 2);
      guest::write16(x + kAimCounter, 0);
    }
    break;
  }
  case 2:
    // The comparison is strict, so the stop comes on the 121st frame of this state.
    if (c > kAimFire) {
      guest::write8(s + kShipLaserStop, 128);
      setf(s + kShipGlowSize, 0.0f);
      guest::write8(x + kAimState, 3);
    }
    break;
  default:
    // Climbs one unit per frame until the last draw reported the ship clipped, then returns 1 to
    // end the task. The clip byte is tested only here, so a ship that starts outside the view is
    // not removed while flying in.
    setf(pos + 4, getf(pos + 4) + 1.0f);
    if (guest::read8(s + kEnemyClipped) != 0)
      return carried::result(testing, 1u);
    break;
  }
  guest::write8(s + kShipSequenceSlot, static_cast<uint8_t>(sequencePlaying(guest::read8(s + kShipSequenceSlot), 265)));
  return carried::result(testing, 0u);
}

// Follows the ship and ends itself with a return of 1 as soon as the ship no longer exists. At
// 0x200 per frame a full circle of 0x10000 takes 128 frames.
uint32_t ch2LaserShipOrbiterMove(uint32_t o) {
  CARRIED_ENTRY("ch2LaserShipOrbiterMove", kCh2LaserShipOrbiterMove, o);
  const uint32_t x = guest::read32(o + kModel3Data);
  const uint32_t ship = core::taskHeld(x + kOrbitShip);
  if (ship == 0)
    return carried::result(testing, 1u);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(x + kOrbitCentre + i, guest::read32(ship + kEnemyPosition + i));
  guest::write32(x + kOrbitAngle, guest::read32(x + kOrbitAngle) + kOrbitStep);
  // The old position is saved before placing, because the velocity is only the difference between
  // the two places. It includes the ship's own movement and is not added to the position here.
  const float ox = getf(o + kEnemyPosition), oy = getf(o + kEnemyPosition + 4);
  ch2LaserShipOrbitPlace(o);
  setf(o + kEnemyVelocity, getf(o + kEnemyPosition) - ox);
  setf(o + kEnemyVelocity + 4, getf(o + kEnemyPosition + 4) - oy);
  const uint16_t delay = guest::read16(x + kOrbitDelay);
  // A delay of 64 skips 64 frames; the orbiter still circles meanwhile, as the placing is already
  // done above. The first shot comes on the 65th.
  if (delay != 0) {
    guest::write16(x + kOrbitDelay, static_cast<uint16_t>(delay - 1));
    return carried::result(testing, 0u);
  }
  const uint8_t f = guest::read8(x + kOrbitFrame);
  guest::write8(x + kOrbitFrame, static_cast<uint8_t>(f + 1));
  // Tests the frame from before the increment, so the first shot falls on the first frame after
  // the delay. The heading passed is a constant half circle, not aimed at the player.
  if ((f & kOrbitShotMask) == 0) {
    bulletFire(shot_kind(o), gptr<float>(o + kEnemyPosition), 0x8000, 1.0f, 0.0f);
    guest::write8(x + kOrbitFired, 1);
  }
  return carried::result(testing, 0u);
}

// count is a number of frames, not of flyers. With one flyer every 75 frames, 300 gives four (at
// 0, 75, 150 and 225) and 460 gives seven, the last at 450. The task has no draw function, and if
// it cannot be created the ship simply flies without an escort.
void ch2Flyers(uint16_t count, uint8_t polarity, uint8_t side, float y) {
  CARRIED_ENTRY("ch2Flyers", kCh2Flyers, count, polarity, side, y);
  const uint32_t t = taskCreate(kCh2FlyersUpdate, 0, kFlyersSize, 3);
  if (t == 0)
    return;
  guest::write16(t + kFlyersLeft, count);
  guest::write16(t + kFlyersTimer, 0);
  guest::write8(t + kFlyersPolarity, polarity);
  guest::write8(t + kFlyersSide, side);
  setf(t + kFlyersY, y);
}

// The escort's spawner: a flyer from the escort's side every kFlyerInterval
// frames, the first at once, for as many frames as the escort was given.
void ch2FlyersUpdate(uint32_t t, float f0, float f1) {
  CARRIED_ENTRY("ch2FlyersUpdate", kCh2FlyersUpdate, t, f0, f1);
  const uint16_t left = guest::read16(t + kFlyersLeft);
  if (left == 0) {
    taskEnd(t);
    return;
  }
  guest::write16(t + kFlyersLeft, static_cast<uint16_t>(left - 1));
  const uint16_t timer = guest::read16(t + kFlyersTimer);
  // Runs from 0 to 74 and back to 0. The old value is the one tested next, so a flyer is sent on
  // the frame that found zero.
  guest::write16(t + kFlyersTimer, static_cast<uint16_t>(timer + 1 == kFlyerInterval ? 0 : timer + 1));
  if (timer != 0)
    return;
  const bool side = guest::read8(t + kFlyersSide) != 0;
  const uint32_t p = t + kFlyersParams;
  // Clears what the previous flyer left in the task's own block, so the heading and polarity have
  // to be written again after it. Side 0 starts at x = 35 and the other side at -35, with opposite
  // headings.
  blank_params(p, side ? -35.0f : 35.0f, getf(t + kFlyersY), 0.0f);
  guest::write32(p + 16, side ? static_cast<uint32_t>(-0x4000) : 0x4000u);
  guest::write8(p + 56, guest::read8(t + kFlyersPolarity));
  ch2LooperCreate(p, f0, f1);
}

// Common base of the thin-laser enemies, built like the laser ship's: extra state behind the
// enemy, a destructor in the task header, 255 for empty slots. The caller must store
// kThinBehaviour, which the update calls untested.
uint32_t ch2ThinLaserCreate(uint32_t params, uint32_t extra_bytes) {
  CARRIED_ENTRY("ch2ThinLaserCreate", kCh2ThinLaserCreate, params, extra_bytes);
  const uint32_t t =
      taskCreate(kCh2ThinLaserUpdate, kCh2ThinLaserDraw, static_cast<int32_t>(kThinSize + extra_bytes), 3);
  if (t == 0)
    return carried::result(testing, 0u);
  guest::write32(t - core::kTaskHeader + core::kTaskDestructor, kCh2ThinLaserDestroy);
  guest::write8(t + kThinMotionStep, 1);
  guest::write8(t + kThinCleared105, 0);
  guest::write8(t + kThinMotion, 0);
  guest::write8(t + kThinStop, 0);
  setf(t + kThinFrame, 0.0f);
  guest::write8(t + kThinEffectSlot, 255);
  guest::write8(t + kThinSequenceSlot, 255);
  guest::write32(t + kThinData, t + kThinSize);
  enemyInit(gptr<unsigned char>(t), params_of(params), 20, gptr<HitEntry>(kCh2ThinShapesA),
            gptr<HitEntry>(kCh2ThinShapesB));
  // Has to follow enemyInit, which sets up the enemy from the parameters. The update refreshes the
  // muzzle only after the behaviour, so an enemy with a delay of zero fires its first laser from
  // the point computed here.
  ch2ThinLaserMuzzle(t);
  return carried::result(testing, t);
}

// Copies the timings and sound numbers into six 16-bit fields, so the behaviour does not go back
// to the parameter block. The delay comes from a single byte and cannot exceed 255 frames.
uint32_t ch2ThinLaserSpawn(uint32_t params) {
  CARRIED_ENTRY("ch2ThinLaserSpawn", kCh2ThinLaserSpawn, params);
  const uint32_t t = ch2ThinLaserCreate(params, 12);
  if (t == 0)
    return carried::result(testing, 0u);
  guest::write32(t + kThinBehaviour, kCh2ThinLaserMove);
  setf(t + kEnemyVelocity + 4, 0.0f);
  setf(t + kEnemyVelocity + 8, 0.0f);
  const uint32_t x = guest::read32(t + kThinData);
  guest::write16(x + kThinDelay, guest::read8(params + 61));
  guest::write16(x + kThinLength, guest::read16(params + 24));
  guest::write16(x + kThinWait, 0);
  guest::write16(x + kThinFiring, 0);
  guest::write16(x + kThinSound, guest::read16(params + 28));
  guest::write16(x + kThinCharge, guest::read16(params + 32));
  return carried::result(testing, t);
}

// Moves a point one unit along the enemy's own Y axis into the world: translate, then rotate by
// the heading. With a heading of 0 the muzzle is one unit above the position. Unlike the laser
// ship's points, it keeps the enemy's depth.
void ch2ThinLaserMuzzle(uint32_t t) {
  CARRIED_ENTRY("ch2ThinLaserMuzzle", kCh2ThinLaserMuzzle, t);
  carried::StackFrame frame(12);
  const uint32_t offset = frame.top() - 12;
  setf(offset, 0.0f);
  setf(offset + 4, kThinMuzzleY);
  setf(offset + 8, 0.0f);
  const gptr<float> m(kCurrent);
  njPushMatrixEx();
  njTranslate(m, getf(t + kEnemyPosition), getf(t + kEnemyPosition + 4), getf(t + kEnemyPosition + 8));
  njRotateZ(m, gets(t + kEnemyAngle + 4));
  calc_point(offset, t + kThinMuzzle);
  njPopMatrixEx();
}

// The behaviour runs before the muzzle is recomputed, so the laser and the effect, which use the
// muzzle's address, see the place after this frame's move. The float arguments serve only to be
// handed on to enemyKill.
void ch2ThinLaserUpdate(uint32_t t, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch2ThinLaserUpdate", kCh2ThinLaserUpdate, t, f0, f1, f2, f3);
  const uint32_t hit = t + kEnemyHit;
  hpGaugeSet(static_cast<int>(hit));
  if (guest::read16(hit + kHitPoints) == 0) {
    enemyKill(raw_word<unsigned int, float>(0), static_cast<int>(hit), gptr<float>(t + kEnemyPosition),
              gptr<float>(t + kEnemyVelocity), 10, f0, f1, f2, f3);
    soundEffect(t + kEnemyPosition, 277);
    taskEnd(t);
    return;
  }
  if (carried::call(guest::read32(t + kThinBehaviour), {t}) != 0) {
    taskEnd(t);
    return;
  }
  ch2ThinLaserMuzzle(t);
  const uint8_t slot = guest::read8(t + kThinEffectSlot);
  if (slot != 255)
    effectSetPosition(slot, t + kThinMuzzle);
  modelMotionStep(static_cast<float>(guest::read8(t + kThinMotionStep)), 1, 0x20000, guest::read8(t + kThinMotion),
                  gptr<float>(t + kThinFrame));
}

void ch2ThinLaserDraw(uint32_t t) {
  CARRIED_ENTRY("ch2ThinLaserDraw", kCh2ThinLaserDraw, t);
  const gptr<float> m(kCurrent);
  njPushMatrixEx();
  njTranslate(m, getf(t + kEnemyPosition), getf(t + kEnemyPosition + 4), getf(t + kEnemyPosition + 8));
  njRotateX(m, gets(t + kEnemyAngle));
  njRotateY(m, gets(t + kEnemyAngle + 4));
  njRotateZ(m, gets(t + kEnemyAngle + 8));
  const uint32_t r = enemyModelDrawMotion(0x8000001, 0x20000, gptr<unsigned short>(t + kEnemyHit), 0,
                                          getf(t + kThinFrame), 0.0f, 0.0f, 0.0f);
  guest::write8(t + kEnemyClipped, static_cast<uint8_t>(r));
  // Only an enemy that was really drawn is filed for hits, so a clipped one cannot be struck this
  // frame.
  if (r == 0)
    hitFile(3, gptr<HitRecord>(t + kEnemyHit));
  njPopMatrixEx();
}

void ch2ThinLaserDestroy(uint32_t t) {
  CARRIED_ENTRY("ch2ThinLaserDestroy", kCh2ThinLaserDestroy, t);
  effectStop(guest::read8(t + kThinEffectSlot));
  sequenceStop(guest::read8(t + kThinSequenceSlot));
}

// Waits, fires once, holds the laser, then leaves when clipped. With a delay of 2 and a length of
// 3, updates 1 and 2 wait, 3 fires, 4 to 6 count, 7 stops the laser, and from 8 on it may end.
uint32_t ch2ThinLaserMove(uint32_t t) {
  CARRIED_ENTRY("ch2ThinLaserMove", kCh2ThinLaserMove, t);
  const uint32_t x = guest::read32(t + kThinData);
  const uint16_t sound = guest::read16(x + kThinSound);
  const uint16_t wait = guest::read16(x + kThinWait);
  bool done = false;
  if (wait < guest::read16(x + kThinDelay)) {
    guest::write16(x + kThinWait, static_cast<uint16_t>(wait + 1));
  } else if (wait == guest::read16(x + kThinDelay)) {
    // Steps the wait past the delay, so this branch is taken once and later updates go to the
    // firing count.
    guest::write16(x + kThinWait, static_cast<uint16_t>(wait + 1));
    guest::write8(t + kThinStop, 0);
    enemyLaserFireThin(shot_kind(t), raw_word<unsigned int, float>(t), raw_word<unsigned int, float>(t + kThinMuzzle),
                       raw_word<unsigned int, float>(t + kEnemyAngle + 4),
                       raw_word<unsigned int, float>(t + kThinStop));
    guest::write8(t + kThinSequenceSlot, static_cast<uint8_t>(soundPlay(t + kThinMuzzle, sound)));
    guest::write8(t + kThinEffectSlot,
                  static_cast<uint8_t>(soundEffect(t + kThinMuzzle, guest::read16(x + kThinCharge))));
  } else {
    const uint16_t firing = guest::read16(x + kThinFiring);
    if (firing <= guest::read16(x + kThinLength)) {
      guest::write16(x + kThinFiring, static_cast<uint16_t>(firing + 1));
      // Stops the laser on the count equal to the length, having already stored the count one
      // higher; that is what leads the next update to the done branch.
      if (firing == guest::read16(x + kThinLength)) {
        guest::write8(t + kThinStop, 128);
        effectFadeOut(guest::read8(t + kThinEffectSlot), kThinFade);
        guest::write8(t + kThinEffectSlot, 255);
      }
    } else {
      done = true;
    }
  }
  const uint8_t seq = guest::read8(t + kThinSequenceSlot);
  if (seq != 255)
    guest::write8(t + kThinSequenceSlot, static_cast<uint8_t>(sequencePlaying(seq, sound)));
  move3(t);
  // Both conditions are needed: an enemy outside the view stays alive while its laser is waiting
  // or firing, and a finished one keeps moving until it is clipped.
  return carried::result(testing, done && guest::read8(t + kEnemyClipped) != 0 ? 1u : 0u);
}

} // namespace game
