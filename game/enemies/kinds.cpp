// The generic enemy kinds: a tree-drawn model, model 3 and model 4, each an
// enemy head with a behaviour of the chapter code that runs every frame. The
// kinds share the gauge feed, the death with explosion, bullets and sound, the
// motion step and the drawing with the collision filing and a flickering glow.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace enemies;

namespace {

// Runs the three generic enemy kinds through one shared create, update and draw routine, with the
// differences held in a table indexed by Kind. create_kind makes the task and sets up its data.
// Each update feeds the gauge, then either plays out the death or runs the behaviour and steps the
// motion. Each draw places the model, files its hit record under the same matrix and adds the
// glow. The public functions pick the kind and forward to these, and a tree enemy also has a
// destructor for its node tree.
enum class Kind { Tree, Model3, Model4 };

// What tells the three kinds apart.
struct KindInfo {
  // update and draw are the entry addresses handed to taskCreate, the same ones the public
  // functions below name in CARRIED_ENTRY, so the two places must agree.
  uint32_t update, draw, model, list_a, list_b;
  uint32_t head;           // bytes before the extra bytes
  uint32_t flags;          // offset of kindFlags
  uint32_t behaviour;      // offset of the behaviour word
  uint32_t data;           // offset of the data word
  uint32_t size;           // literal: the death explosion's size
  uint32_t glow_a, glow_b; // literals: the glow's scale = a * random + b
};

// info uses the Kind value as the index, so the rows must stay in the order Tree, Model3, Model4.
constexpr KindInfo kInfo[] = {
    {0x8C07F87C, 0x8C07F71C, 0x10002, 0x8C0D14D0, 0x8C0D14D8, 124, kTreeFlags, kTreeBehaviour, kTreeData, 0x8C07F91C,
     0x8C07F86C, 0x8C07F870},
    {0x8C07FB38, 0x8C07F9F4, 0x10003, 0x8C0D14E0, 0x8C0D14E8, 124, kModel3Flags, kModel3Behaviour, kModel3Data,
     0x8C07FBF8, 0x8C07FB28, 0x8C07FB2C},
    {0x8C07FDD0, 0x8C07FC8C, 0x10004, 0x8C0D1500, 0x8C0D1518, 120, kModel4Flags, kModel4Behaviour, kModel4Data,
     0x8C07FE70, 0x8C07FDC0, 0x8C07FDC4},
};

inline const KindInfo& info(Kind k) { return kInfo[static_cast<int>(k)]; }

// A behaviour or death function of the chapter code: the task data, the
// update's three words and its four floats; r0.
uint32_t run_behaviour(uint32_t address, uint32_t e, const uint32_t (&w)[3], const float (&f)[4]) {
  return carried::call8(address, e, w[0], w[1], w[2], f[0], f[1], f[2], f[3]);
}

uint32_t create_kind(Kind k, uint32_t parameters, int extra) {
  const KindInfo& K = info(k);
  // The caller's extra bytes follow the head, so the task data is 124 + extra bytes for the tree
  // and model 3, and 120 + extra for model 4.
  const uint32_t e = taskCreate(K.update, K.draw, static_cast<int32_t>(K.head) + extra, 3);
  if (e == 0)
    return 0;
  if (k == Kind::Tree) {
    const uint32_t tree = modelNodeTreeCreate(K.model).addr;
    guest::write32(e + kTreeNodeTree, tree);
    // A tree the heap could not give is left alone: no node to point at its
    // draw function, and nothing for the destructor to free.
    if (tree != 0)
      guest::write32(tree + 20, kChunkSimpleDraw);
    // The destructor word lies in the task header, which ends where the task data begins. It is
    // set even without a tree, since enemyTreeRemove skips a 0.
    guest::write32(e - core::kTaskHeader + core::kTaskDestructor, entry::kEnemyTreeRemove);
  }
  guest::write8(e + kKindWork, 0);
  guest::write32(e + kKindFrame, 0);
  switch (k) {
  case Kind::Tree:
    guest::write8(e + kTreeFlags, 0);
    guest::write8(e + kTreeSpare, 0);
    break;
  case Kind::Model3:
    guest::write8(e + kModel3Flags, 0);
    break;
  case Kind::Model4:
    guest::write8(e + kModel4MotionMode, 1);
    guest::write8(e + kModel4Motion, 0);
    guest::write8(e + kModel4Flags, 0);
    break;
  }
  enemyInit(gptr<unsigned char>(e), gptr<raw_word<unsigned int, float>>(parameters), 2, gptr<HitEntry>(K.list_a),
            gptr<HitEntry>(K.list_b));
  const uint32_t flags = e + kEnemyHit + kHitFlags;
  // The bit is added to whatever flags enemyInit left, so this has to come after it.
  guest::write16(flags, static_cast<uint16_t>(guest::read16(flags) | 0x20));
  if (k == Kind::Model3)
    guest::write32(e + kModel3OnDeath, 0);
  // The data word points at the extra bytes, which lets a behaviour find them without knowing the
  // kind's head size.
  guest::write32(e + K.data, e + K.head);
  return e;
}

void update_kind(Kind k, uint32_t e, const uint32_t (&w)[3], const float (&f)[4]) {
  const KindInfo& K = info(k);
  const uint32_t hit = e + kEnemyHit;
  // The gauge is fed before the death test, so the hit that brings the points to 0 is still shown
  // on it.
  hpGaugeSet(static_cast<int>(hit));
  if (guest::read16(hit + kHitPoints) == 0) {
    if (k == Kind::Model3) {
      // A word of 0 means no death function. It runs before kindFlags is read below, so it can
      // still choose the explosion and the sound.
      const uint32_t on_death = guest::read32(e + kModel3OnDeath);
      if (on_death != 0)
        run_behaviour(on_death, e, w, f);
    }
    // The tree has fixed explosion flags. For the other two, bit 4 of kindFlags picks 0x42 over
    // 0xC2.
    const uint32_t flags = k == Kind::Tree ? 0x41 : (guest::read8(e + K.flags) & 4) != 0 ? 0x42 : 0xC2;
    enemyDestroyed(flags, static_cast<int>(hit), gptr<float>(e + kEnemyPosition), gptr<int>(e + kEnemyVelocity), 5,
                   lit(K.size), f[1]);
    uint32_t sound = 11;
    if (k == Kind::Tree)
      sound = guest::read16(kTreeDeathSounds + 2 * (randomNext() & 7));
    else if (k == Kind::Model3)
      sound = (guest::read8(e + K.flags) & 8) != 0 ? 9 : 8;
    soundEffect(e + kEnemyPosition, sound);
    // The task ends last, because the explosion and the sound read the position from its data. The
    // behaviour does not run in the frame of the death.
    taskEnd(e);
    return;
  }
  // The behaviour address is called without a test for 0, so it must be set before the first
  // update. A result other than 0 removes the enemy with no explosion, bullets or sound.
  if (run_behaviour(guest::read32(e + K.behaviour), e, w, f) != 0) {
    taskEnd(e);
    return;
  }
  const gptr<float> frame(e + kKindFrame);
  switch (k) {
  case Kind::Tree:
    // The behaviour may hide the enemy; its flags are read again.
    if ((guest::read8(e + K.flags) & 1) == 0)
      modelMotionStep(2.0f, 1, K.model, 0, frame);
    break;
  case Kind::Model3:
    modelMotionStep(1.0f, 1, K.model, 0, frame);
    break;
  case Kind::Model4:
    // Mode and motion are read after the behaviour has run, so a change it makes counts in the
    // same frame.
    modelMotionStep(1.0f, guest::read8(e + kModel4MotionMode), K.model, guest::read8(e + kModel4Motion), frame);
    break;
  }
}

void draw_kind(Kind k, uint32_t e, float f3) {
  const KindInfo& K = info(k);
  // A hidden tree enemy is not filed either, so it takes no part in the hit tests while hidden.
  if (k == Kind::Tree && (guest::read8(e + K.flags) & 1) != 0)
    return;
  carried::StackFrame stack(272);
  // The glow's two scale floats need a guest address for spriteDraw3D, so they are kept in this
  // stack frame.
  const uint32_t pair = stack.top() - 16;
  const gptr<float> current(0);
  const float z = guest::read_float(e + kEnemyPosition + 8) - plane_depth();
  njPushMatrixEx();
  njTranslate(current, guest::read_float(e + kEnemyPosition), guest::read_float(e + kEnemyPosition + 4), z);
  // Ninja angles count 65536 to a turn: 0x4000 tilts the model by 90 degrees and 0x3800 by 78.75.
  // The tilt comes before the enemy's own angles, which therefore turn it about the tilted axes.
  njRotateX(current, k == Kind::Model3 ? 0x3800 : 0x4000);
  njRotateY(current, static_cast<int32_t>(guest::read32(e + kEnemyAngle + 4)));
  if (k == Kind::Model4)
    njRotateX(current, static_cast<int32_t>(guest::read32(e + kEnemyAngle)));
  njRotateZ(current, static_cast<int32_t>(guest::read32(e + kEnemyAngle + 8)));
  const gptr<unsigned short> hit(e + kEnemyHit);
  const float frame = guest::read_float(e + kKindFrame), y = guest::read_float(e + kEnemyPosition + 4);
  unsigned int r;
  if (k == Kind::Tree)
    r = enemyModelDrawEach(0x8000001, K.model, hit,
                           gptr<raw_word<unsigned int, float>>(guest::read32(e + kTreeNodeTree)),
                           raw_word<unsigned int, float>(e), 0, frame, y, z, f3);
  else
    r = enemyModelDrawMotion(0x8000001, K.model, hit, 0, frame, y, z, f3);
  guest::write8(e + kEnemyClipped, static_cast<uint8_t>(r));
  // Any result other than 0 in the low byte skips both the filing and the glow, so an enemy whose
  // model was clipped cannot be hit in this frame.
  if (guest::read8(e + kEnemyClipped) == 0) {
    const bool unfiled = k != Kind::Model4 && (guest::read8(e + K.flags) & 2) != 0;
    // Filing uses the current matrix, so it belongs after the rotations and before the glow's
    // njTranslate, which would shift the spheres.
    if (!unfiled)
      hitFile(3, gptr<HitRecord>(e + kEnemyHit));
    // Bit 2 of kindFlags takes away the filing for the tree and model 3, but the glow only for the
    // tree. Model 4 ignores the bit and is filed whenever it is drawn.
    if (!(unfiled && k == Kind::Tree)) {
      switch (k) {
      case Kind::Tree:
        njTranslate(current, 0.0f, 0.0f, lit(0x8C07F864));
        break;
      case Kind::Model3:
        njTranslate(current, 0.0f, lit(0x8C07FB20), 0.0f);
        break;
      case Kind::Model4:
        njTranslate(current, 0.0f, lit(0x8C07FDB8), lit(0x8C07FDB4));
        break;
      }
      const uint32_t sprite = (guest::read8(e + kEnemyHit + kHitKind) & 1) != 0 ? 0x1870102 : 0x1840102;
      // A new random number each frame makes the glow flicker. Both axes get the same scale, so it
      // keeps its proportions.
      const float s = lit(K.glow_a) * randomFloat() + lit(K.glow_b);
      guest::write_float(pair, s);
      guest::write_float(pair + 4, s);
      spriteDraw3D(sprite, 0x10A02, gptr<float>(pair), 0);
    }
  }
  njPopMatrixEx();
}

} // namespace

// Returns the task data address, or 0 when no task could be made, as do the other two create
// functions.
uint32_t enemyTreeCreate(gptr<raw_word<unsigned int, float>> parameters, int extra) {
  CARRIED_ENTRY("enemyTreeCreate", 0x8C07F944, parameters, extra);
  return carried::result(testing, create_kind(Kind::Tree, parameters.addr, extra));
}

uint32_t enemyModel3Create(gptr<raw_word<unsigned int, float>> parameters, int extra) {
  CARRIED_ENTRY("enemyModel3Create", 0x8C07FC0C, parameters, extra);
  return carried::result(testing, create_kind(Kind::Model3, parameters.addr, extra));
}

uint32_t enemyModel4Create(gptr<raw_word<unsigned int, float>> parameters, int extra) {
  CARRIED_ENTRY("enemyModel4Create", 0x8C07FE84, parameters, extra);
  return carried::result(testing, create_kind(Kind::Model4, parameters.addr, extra));
}

// The words and floats go on unchanged to the behaviour or death function; f1 is also passed to
// enemyDestroyed.
void enemyTreeUpdate(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                     raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyTreeUpdate", 0x8C07F87C, enemy, w0, w1, w2, f0, f1, f2, f3);
  update_kind(Kind::Tree, enemy.addr, {w0.bits, w1.bits, w2.bits}, {f0, f1, f2, f3});
}

void enemyModel3Update(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                       raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyModel3Update", 0x8C07FB38, enemy, w0, w1, w2, f0, f1, f2, f3);
  update_kind(Kind::Model3, enemy.addr, {w0.bits, w1.bits, w2.bits}, {f0, f1, f2, f3});
}

void enemyModel4Update(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                       raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyModel4Update", 0x8C07FDD0, enemy, w0, w1, w2, f0, f1, f2, f3);
  update_kind(Kind::Model4, enemy.addr, {w0.bits, w1.bits, w2.bits}, {f0, f1, f2, f3});
}

// Only f3 is used, handed on to the model drawing; the position and frame come from the task data.
void enemyTreeDraw(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyTreeDraw", 0x8C07F71C, enemy, f0, f1, f2, f3);
  draw_kind(Kind::Tree, enemy.addr, f3);
}

void enemyModel3Draw(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyModel3Draw", 0x8C07F9F4, enemy, f0, f1, f2, f3);
  draw_kind(Kind::Model3, enemy.addr, f3);
}

void enemyModel4Draw(gptr<char> enemy, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyModel4Draw", 0x8C07FC8C, enemy, f0, f1, f2, f3);
  draw_kind(Kind::Model4, enemy.addr, f3);
}

void enemyTreeRemove(int enemy) {
  CARRIED_ENTRY("enemyTreeRemove", 0x8C07F938, enemy);
  const uint32_t tree = guest::read32(static_cast<uint32_t>(enemy) + kTreeNodeTree);
  // The tree is a heap block apart from the task data, so it has to be freed here when the task
  // goes.
  if (tree != 0)
    syFree_8c068b5c(gptr<void>(tree));
}

} // namespace game
