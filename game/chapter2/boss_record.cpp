// The chapter 2 boss's record: one list-3 task holding the whole boss, its
// five node trees and seven hit records, and the two covers over its cores.
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter2::boss;

namespace {

// A node's word in the node tree made last; a tree that could not be made (0)
// gets none, and a model of fewer nodes has no such record (the word would be
// the heap's).
void set_node(uint32_t tree, uint32_t node, uint32_t word, uint32_t value) {
  // The node count belongs to the latest tree, so a tree's nodes must be set before another tree
  // is created.
  if (tree != 0 && node < guest::read8(draw::kModelNodeCount))
    guest::write32(tree + draw::kNodeSize * node + word, value);
}

void hit_init(uint32_t record, uint8_t kind, uint16_t hit_points, uint32_t list_a, uint32_t list_b, bool armoured) {
  hitInit(gptr<HitRecord>(record), kind, hit_points, 1, gptr<HitEntry>(list_a), gptr<HitEntry>(list_b));
  // The bit is ORed in after `hitInit`, so the other flags stay as that call left them.
  if (armoured)
    guest::write16(record + enemies::kHitFlags, static_cast<uint16_t>(guest::read16(record + enemies::kHitFlags) | 2));
}

// What differs between the four outer parts: the node that carries the callback, and the arguments
// of the hit record. The lists are guest addresses.
struct PartSetup {
  uint32_t node, callback;
  uint8_t kind;
  uint16_t hit_points;
  uint32_t list_a, list_b;
};
// Indexed by part number minus 4. Each pair shares its hit lists and hit points, while the kinds
// alternate 53 and 54, the same two that cores A and B use.
constexpr PartSetup kParts[4] = {
    {2, entry::kPart4Hit, 53, 200, 0x8C0E0D30, 0x8C0E0D90},
    {2, entry::kPart5Hit, 54, 200, 0x8C0E0D30, 0x8C0E0D90},
    {1, entry::kPart6Hit, 53, 400, 0x8C0E0E30, 0x8C0E0EF0},
    {1, entry::kPart7Hit, 54, 400, 0x8C0E0E30, 0x8C0E0EF0},
};

} // namespace

void ch2BossCreate() {
  CARRIED_ENTRY("ch2BossCreate", 0x8C09EF6C);
  const uint32_t r = taskCreate(entry::kUpdate, entry::kDraw, kBossSize, 3);
  // With no task there is nothing to undo yet, so the boss is simply not created.
  if (r == 0)
    return;
  const uint32_t body = modelNodeTreeCreate(kBodyModel).addr;
  guest::write32(r + kBodyTree, body);
  set_node(body, 0, draw::kNodeCallback, entry::kNodeKeep0);
  set_node(body, 1, draw::kNodeDrawer, enemies::kChunkSimpleDraw);
  set_node(body, 1, draw::kNodeCallback, entry::kNodeFlat1);
  set_node(body, 2, draw::kNodeDrawer, enemies::kChunkSimpleDraw);
  set_node(body, 2, draw::kNodeCallback, entry::kNodeFlat2);
  set_node(body, 5, draw::kNodeCallback, entry::kNodeKeep6);
  set_node(body, 6, draw::kNodeCallback, entry::kNodeKeep4);
  set_node(body, 7, draw::kNodeCallback, entry::kNodeKeep5);
  set_node(body, 8, draw::kNodeCallback, entry::kNodeKeep7);
  // The task header lies in front of the data that `r` points to, hence the subtraction.
  guest::write32(r - core::kTaskHeader + core::kTaskDestructor, entry::kDestroy);
  // 255 means no sound is held, and the update then skips its playing check. The clearing loop
  // below stops before this byte.
  guest::write8(r + kSoundSlot, 255);
  hit_init(r + kBodyHit, 55, 400, 0x8C0E0C20, 0x8C0E0C28, true);
  // Each core gets half as many hit points again with two players: 900 instead of 600.
  const uint16_t cores = guest::read8(stage::kTwoPlayerFlag) != 0 ? 900 : 600;
  hitInitRegistered(gptr<void>(r), gptr<HitRecord>(r + kCoreHit), 53, cores, 1, gptr<HitEntry>(0x8C0E0C50),
                    gptr<HitEntry>(0x8C0E0C80));
  hitInitRegistered(gptr<void>(r), gptr<HitRecord>(r + kCoreHit + kHitSize), 54, cores, 1, gptr<HitEntry>(0x8C0E0CB0),
                    gptr<HitEntry>(0x8C0E0CE0));
  for (uint32_t i = 0; i < 4; ++i) {
    const PartSetup& P = kParts[i];
    const uint32_t tree = modelNodeTreeCreate(kPartModel + i).addr;
    guest::write32(r + kPartTrees + 4 * i, tree);
    set_node(tree, P.node, draw::kNodeCallback, P.callback);
    hit_init(r + kPartHit + kHitSize * i, P.kind, P.hit_points, P.list_a, P.list_b, true);
  }
  // The fields with a starting value; the rest are written before they are read.
  for (uint32_t o = kBroken; o < kFireLevel; ++o)
    guest::write8(r + o, 0);
  // These two must follow the loop above, which has just zeroed them.
  guest::write8(r + kBodyMotion, 2);
  guest::write8(r + kBodyMode, 1);
  for (uint32_t o : {kFall45, kFall45 + 1, kFall67, kFall67 + 1, kTimerStart, kFightOver, kShotCount})
    guest::write8(r + o, 0);
  for (uint32_t o : {kFallTimer45, kFallTimer45 + 2, kFallTimer67, kFallTimer67 + 2, kShotFrames, kFrames, kGlowPhase})
    guest::write16(r + o, 0);
  // Clears offsets, velocities and angles of both parts, bytes 28 to 99 or 18 words. A fall adds
  // to these values, so they must start at zero.
  for (uint32_t o = kFallOffset45; o < kSmallPoint45; o += 4)
    guest::write32(r + o, 0);
  for (uint32_t o = kFallOffset67; o < kSmallPoint67; o += 4)
    guest::write32(r + o, 0);
  // Copied as raw words; Y and Z share one literal.
  guest::write32(r + kPosition, guest::read32(0x8C09F4D0));
  guest::write32(r + kPosition + 4, guest::read32(0x8C09F4D4));
  guest::write32(r + kPosition + 8, guest::read32(0x8C09F4D4));
  for (uint32_t o = kAngles; o < kMovePhase; o += 4)
    guest::write32(r + o, 0);
  // The loop above ran over this field too, so the speed is set after it. The speeds of the two
  // part pairs stay 0 until the states start them.
  f32(r + kBodySpeed, 1.0f);
  // The covers receive the record's address, so they are made once its fields are filled.
  ch2BossCoverCreate(r, 0);
  ch2BossCoverCreate(r, 1);
  const uint8_t difficulty = guest::read8(core::kDifficulty);
  // Difficulty 0 starts at level 4, 1 at level 2 and others at 0. The update can raise the level,
  // up to 4.
  guest::write8(r + kFireLevel, difficulty == 1 ? 2 : difficulty == 0 ? 4 : 0);
}

// Frees the body's tree and the four part trees made by `ch2BossCreate`; the record itself is not
// freed here.
void ch2BossDestroy(uint32_t record) {
  CARRIED_ENTRY("ch2BossDestroy", 0x8C09EF14, record);
  syFree_8c068b5c(gptr<void>(guest::read32(record + kBodyTree)));
  for (uint32_t i = 0; i < 4; ++i)
    syFree_8c068b5c(gptr<void>(guest::read32(record + kPartTrees + 4 * i)));
}

} // namespace game
