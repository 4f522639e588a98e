// The enemy framework: sprite animation over frame tables, the common head of
// every enemy with its set-up and motion, the model drawing with the polarity
// texture and the hit light, and the removal of every enemy at once.
#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "runtime/cpu.h"

namespace game {

using namespace enemies;

// Steps sprite animations, sets up and moves enemies, and prepares the flags their models are
// drawn with. An animation table is a run of 8-byte entries, a pattern word and then a word with
// the count in its low half and flags at the top; animStart loads the first entry and animStep
// walks on from it. The set-up calls share enemyInitCommon, and the draw calls go through
// enemyModelFlags, which reads the hit record that the set-up initialised.
void animStart(gptr<Animation> animation, gptr<int> table) {
  CARRIED_ENTRY("animStart", 0x8C0801C4, animation, table);
  const uint32_t A = animation.addr;
  guest::write32(A + kAnimTable, table.addr);
  guest::write16(A + kAnimEntry, 0);
  guest::write32(A + kAnimPattern, guest::read32(table.addr));
  guest::write16(A + kAnimCountdown, static_cast<uint16_t>(guest::read32(table.addr + 4)));
}

bool animStep(gptr<Animation> animation) {
  CARRIED_ENTRY("animStep", 0x8C0801D4, animation);
  const uint32_t A = animation.addr;
  const uint16_t countdown = guest::read16(A + kAnimCountdown);
  // An entry lasts one call longer than its count: a count of 3 goes to 2, 1 and 0, and the fourth
  // call moves on.
  if (countdown != 0) {
    guest::write16(A + kAnimCountdown, static_cast<uint16_t>(countdown - 1));
    return carried::result(testing, false);
  }
  const uint32_t table = guest::read32(A + kAnimTable);
  const uint32_t entry = guest::read16(A + kAnimEntry);
  const uint32_t word = guest::read32(table + 8 * entry + 4);
  // The flags belong to the entry that has just run out, not to the next one. This test comes
  // first, so an entry with both top bits set ends instead of looping.
  if ((word & 0x80000000u) != 0)
    return carried::result(testing, true);
  const uint32_t next = (word & 0x40000000u) != 0 ? 0 : (entry + 1) & 0xFFFF;
  guest::write16(A + kAnimEntry, static_cast<uint16_t>(next));
  guest::write32(A + kAnimPattern, guest::read32(table + 8 * next));
  // The cast to 16 bits keeps the count and drops the end and loop flags in the upper half.
  guest::write16(A + kAnimCountdown, static_cast<uint16_t>(guest::read32(table + 8 * next + 4)));
  return carried::result(testing, false);
}

void enemyInitCommon(char unaimed, gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters,
                     unsigned short hit_points, gptr<HitEntry> list_a, gptr<HitEntry> list_b) {
  CARRIED_ENTRY("enemyInitCommon", 0x8C07F624, unaimed, enemy, parameters, hit_points, list_a, list_b);
  const uint32_t E = enemy.addr, P = parameters.addr;
  guest::write8(E + kEnemyClipped, 0);
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(E + kEnemyPosition + i, guest::read32(P + i));
    guest::write32(E + kEnemyAngle + i, guest::read32(P + 12 + i));
  }
  // The low two bits matter elsewhere: 53 ends in binary 01 and 54 in 10, so masking with 3 gives
  // 1 or 2, the value the chain count receives and the death bullets compare. The lowest bit alone
  // also decides the 0x10000 flag in enemyModelFlags.
  const uint8_t kind = guest::read8(P + 56) != 0 ? 54 : 53;
  const gptr<HitRecord> hit(E + kEnemyHit);
  if (unaimed != 0)
    hitInit(hit, kind, hit_points, 1, list_a, list_b);
  else
    hitInitRegistered(gptr<void>(E), hit, kind, hit_points, 1, list_a, list_b);
}

void enemyInit(gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters, unsigned short hit_points,
               gptr<HitEntry> list_a, gptr<HitEntry> list_b) {
  CARRIED_ENTRY("enemyInit", 0x8C07F6AC, enemy, parameters, hit_points, list_a, list_b);
  enemyInitCommon(0, enemy, parameters, hit_points, list_a, list_b);
}

void enemyInitUnaimed(gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters,
                      unsigned short hit_points, gptr<HitEntry> list_a, gptr<HitEntry> list_b) {
  CARRIED_ENTRY("enemyInitUnaimed", 0x8C07F6CC, enemy, parameters, hit_points, list_a, list_b);
  enemyInitCommon(1, enemy, parameters, hit_points, list_a, list_b);
}

void enemyMove(gptr<Enemy> enemy) {
  CARRIED_ENTRY("enemyMove", 0x8C07F6EC, enemy);
  for (uint32_t i = 0; i < 12; i += 4) {
    const uint32_t at = enemy.addr + kEnemyPosition + i;
    guest::write_float(at, guest::read_float(at) + guest::read_float(enemy.addr + kEnemyVelocity + i));
  }
}

unsigned int enemyModelFlags(unsigned int flags, gptr<unsigned short> record) {
  CARRIED_ENTRY("enemyModelFlags", 0x8C07BAB0, flags, record);
  carried::StackFrame frame(280);
  const uint32_t point = frame.top() - 24;
  const uint32_t R = record.addr;
  unsigned int result = flags;
  // Kind 54 gets this flag and 53 does not. It is added rather than ORed in, so the caller must
  // leave bit 0x10000 clear.
  if ((guest::read8(R + kHitKind) & 1) == 0)
    result += 0x10000;
  // The light needs both conditions: neither of the flag bits 0x06 set, and at least one of the
  // low four hit bits set.
  if ((guest::read16(R + kHitFlags) & 0x06) == 0 && (guest::read8(R + kHitBits) & 0x0F) != 0) {
    const float r = guest::read_float(R + kHitShapeB + kShapeRadius);
    matrixCalcPoint(gptr<float>(R + kHitShapeB + kShapeCentre), gptr<float>(point));
    const float shift = r * lit(0x8C07BB50);
    // The shape's centre has already gone through the current matrix, so these shifts run along
    // the axes of the transformed space and not the model's own. They grow with the shape's
    // radius.
    guest::write_float(point + 4, guest::read_float(point + 4) - shift);
    guest::write_float(point + 8, guest::read_float(point + 8) + shift);
    // Bit 1 of the incoming flags chooses the first argument: flags 0 give 1 and flags 2 give 2.
    // Setting 0x4000 below goes together with this call, so the flag is returned only when the
    // light was requested.
    lightOn(((flags >> 1) & 1) + 1, gptr<float>(point), gptr<float>(kHitLightColour), r * lit(0x8C07BB60),
            r * lit(0x8C07BB54));
    result |= 0x4000;
  }
  return carried::result(testing, result);
}

unsigned int enemyModelDraw(unsigned int flags, unsigned int model, gptr<unsigned short> record) {
  CARRIED_ENTRY("enemyModelDraw", 0x8C07BB64, flags, model, record);
  return carried::result(testing, modelDraw(enemyModelFlags(flags, record), model));
}

unsigned int enemyModelDrawMotion(unsigned int flags, unsigned int model, gptr<unsigned short> record, int motion,
                                  float frame, float f1, float f2, float f3) {
  CARRIED_ENTRY("enemyModelDrawMotion", 0x8C07BB88, flags, model, record, motion, frame, f1, f2, f3);
  // The flags are worked out before the draw call, so a hit light is already on when the model is
  // drawn.
  const unsigned int drawn = enemyModelFlags(flags, record);
  return carried::result(testing, modelDrawMotion(drawn, model, static_cast<uint32_t>(motion),
                                                  cpu::unknown("enemyModelDrawMotion", "r7"), frame, f1, f2, f3));
}

unsigned int enemyModelDrawTree(unsigned int flags, unsigned int model, gptr<unsigned short> record,
                                gptr<raw_word<unsigned int, float>> tree, raw_word<unsigned int, float> word, float f1,
                                float f2, float f3, float f4) {
  CARRIED_ENTRY("enemyModelDrawTree", 0x8C07BBBC, flags, model, record, tree, word, f1, f2, f3, f4);
  const unsigned int drawn = enemyModelFlags(flags, record);
  return carried::result(testing, modelDrawNodeTree(drawn, model, gptr<uint32_t>(tree.addr), word.bits, f1, f2, f3, f4));
}

unsigned int enemyModelDrawEach(unsigned int flags, unsigned int model, gptr<unsigned short> record,
                                gptr<raw_word<unsigned int, float>> tree, raw_word<unsigned int, float> word,
                                int motion, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("enemyModelDrawEach", 0x8C07BBE8, flags, model, record, tree, word, motion, f1, f2, f3, f4);
  const unsigned int drawn = enemyModelFlags(flags, record);
  return carried::result(testing, modelDrawNodes(drawn, model, gptr<uint32_t>(tree.addr), word.bits,
                                                 static_cast<uint32_t>(motion), f1, f2, f3, f4));
}

// The hit lists go after the kills. Enemies keep their hit records inside their own data, so a
// list left filled could still refer to records of enemies that are gone.
void enemiesClear() {
  CARRIED_ENTRY("enemiesClear", 0x8C07FF08);
  taskKillLevel(3, 128);
  taskKillLevel(4, 128);
  taskKillLevel(5, 128);
  hitListsClear();
}

} // namespace game
