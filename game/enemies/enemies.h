// The enemy framework: hit records and the per-frame collision pass, the
// homing laser's target slots, and what every enemy and boss builds on.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

struct HitRecord;
struct HitShape;
struct HitEntry;
struct HitFiled;

// Hit records, shapes and their filing.
void hitInit(gptr<HitRecord> record, unsigned char kind, unsigned short hit_points, unsigned short damage,
             gptr<HitEntry> list_a, gptr<HitEntry> list_b);
void hitShapeInit(gptr<HitShape> shape);
void hitShapeTransform(gptr<HitShape> shape, gptr<uint32_t> pair);
bool sphereInView(gptr<float> sphere);
bool hitShapePlace(unsigned int flags, gptr<HitShape> shape, gptr<uint32_t> pair);
void hitFile(int list, gptr<HitRecord> record);

// The collision pass.
void hitStart();
void hitPass();
void hitTestLists(int attacker_list, int target_list);
bool hitBoundsTest(gptr<HitFiled> attacker, gptr<HitFiled> target);
void hitApply(unsigned char bits, int attacker_list, int target_list, gptr<float> sphere, gptr<HitRecord> attacker,
              gptr<HitRecord> target);
void hitSoundRequest(char kind, gptr<float> point);
void hitListsResetHits();
void hitListsClear();

// The homing laser's target slots.
void hitSlotsInit();
void hitSlotsUpdate();
unsigned char hitRegister(gptr<void> owner);
void hitInitRegistered(gptr<void> owner, gptr<HitRecord> record, unsigned char kind, unsigned short hit_points,
                       unsigned short damage, gptr<HitEntry> list_a, gptr<HitEntry> list_b);
void hitSlotAim(int slot, unsigned char kind);
void hitSlotUnaim(int slot, unsigned char kind);
uint32_t hitSlotPosition(unsigned char slot);
bool hitSlotTargetable(int slot);
bool hitSlotUsed(unsigned char slot);
unsigned char laserTarget(gptr<float> point, char weighted);

} // namespace game

namespace game::enemies {
const void* registry();
}
CARRIED_LINK_REGISTRY(game::enemies::registry);
