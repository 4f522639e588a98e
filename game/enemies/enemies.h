// The enemy framework: hit records and the per-frame collision pass, the
// homing laser's target slots, and what every enemy and boss builds on.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Declares the interface through which enemies are set up, moved, drawn, hit and removed. The
// record types stay incomplete and serve as tags for guest addresses held in gptr, so their fields
// are reached by adding offsets, not through C++ members. An enemy starts with enemyInit or
// enemyInitUnaimed, which fill its position, angle and the hit record inside it; the
// enemyModelDraw family then reads that record on each draw, and the destruction calls read it
// again when the enemy dies.
struct HitRecord;
struct HitShape;
struct HitEntry;
struct HitFiled;
struct Polygon;
struct Animation;
struct Enemy;
struct Script;
struct ScriptRecord;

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
// Takes what hitInit takes and an owner as well. enemyInitCommon passes the start of the enemy's
// data as owner and the hit record inside that data as record, so the two addresses are not
// interchangeable.
void hitInitRegistered(gptr<void> owner, gptr<HitRecord> record, unsigned char kind, unsigned short hit_points,
                       unsigned short damage, gptr<HitEntry> list_a, gptr<HitEntry> list_b);
void hitSlotAim(int slot, unsigned char kind);
void hitSlotUnaim(int slot, unsigned char kind);
uint32_t hitSlotPosition(unsigned char slot);
bool hitSlotTargetable(int slot);
bool hitSlotUsed(unsigned char slot);
unsigned char laserTarget(gptr<float> point, char weighted);

// Scenery polygons.
void polygonInit(gptr<unsigned short> polygon, raw_word<unsigned int, float> vertices, unsigned short count);
void polygonBounds(int polygon);
void polygonRotate(int polygon, gptr<float> source, int angle);
void sceneryAdd(gptr<float> position, gptr<Polygon> polygon);
bool polygonContains(gptr<Polygon> polygon, gptr<float> position, gptr<float> point);
bool sceneryHit(gptr<float> point);
void sceneryClear();

// Spawn scripts and their groups.
void scriptStart(gptr<ScriptRecord> first);
void scriptRun(gptr<Script> script);
int scriptStep(gptr<Script> script);
void scriptGroupsInit();
void scriptGroupsUpdate();
void scriptGroupAdd(int group, gptr<void> task);
void scriptGroupRemove(int group, int index);
unsigned char scriptGroupCount(unsigned char group);

// Aiming and angles.
int angleDiff(unsigned int a, unsigned short b);
int angleTurnToward(raw_word<unsigned int, float> ignored, int current, int step, unsigned int target);
int angleTurnTowardPlayer(int selector, gptr<float> point, int current, int step);
bool nearestPlayerIndex(gptr<float> point);
uint32_t nearestPlayer(gptr<float> point);
int targetPlayerIndex(gptr<float> point);
int aimAtPlayer(int selector, gptr<float> point);
bool targetFartherThan(float squared_distance, gptr<float> point);
void pointBlendCos(gptr<float> out, gptr<float> a, gptr<float> b, int angle);

// Sprite animation.
void animStart(gptr<Animation> animation, gptr<int> table);
// Needs animStart first, then one call for each step. It returns true once the entry marked as
// last has run out, and goes on returning true, because nothing is written in that case. A table
// that loops back before reaching such an entry does not return true.
bool animStep(gptr<Animation> animation);

// The common head of every enemy, its drawing, and the removal of all.
void enemyInitCommon(char unaimed, gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters,
                     unsigned short hit_points, gptr<HitEntry> list_a, gptr<HitEntry> list_b);
// The parameter block holds the position in words 0 to 2, the angle in words 3 to 5 and a byte at
// offset 56 that picks the kind, so at least 57 bytes must be readable.
void enemyInit(gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters, unsigned short hit_points,
               gptr<HitEntry> list_a, gptr<HitEntry> list_b);
// Reads the same block as enemyInit but sets the record up through plain hitInit, with no owner
// passed.
void enemyInitUnaimed(gptr<unsigned char> enemy, gptr<raw_word<unsigned int, float>> parameters,
                      unsigned short hit_points, gptr<HitEntry> list_a, gptr<HitEntry> list_b);
// Adds the velocity with no time factor, so it is a distance per call, and two calls in a frame
// move the enemy twice as far.
void enemyMove(gptr<Enemy> enemy);
// More than a calculation: it may switch on a light, placed through the current matrix. Set the
// model's matrix first, and draw with the flags returned, not those passed in.
unsigned int enemyModelFlags(unsigned int flags, gptr<unsigned short> record);
// Calls enemyModelFlags itself, so pass it raw flags. Flags already put through that call would
// have 0x10000 added twice for an even kind, which makes 0x20000.
unsigned int enemyModelDraw(unsigned int flags, unsigned int model, gptr<unsigned short> record);
unsigned int enemyModelDrawMotion(unsigned int flags, unsigned int model, gptr<unsigned short> record, int motion,
                                  float frame, float f1, float f2, float f3);
unsigned int enemyModelDrawTree(unsigned int flags, unsigned int model, gptr<unsigned short> record,
                                gptr<raw_word<unsigned int, float>> tree, raw_word<unsigned int, float> word, float f1,
                                float f2, float f3, float f4);
unsigned int enemyModelDrawEach(unsigned int flags, unsigned int model, gptr<unsigned short> record,
                                gptr<raw_word<unsigned int, float>> tree, raw_word<unsigned int, float> word,
                                int motion, float f1, float f2, float f3, float f4);
// A task that calls this from its own update must be set up to survive the kills, as the boss's
// death is.
void enemiesClear();

// The generic enemy kinds.
uint32_t enemyTreeCreate(gptr<raw_word<unsigned int, float>> parameters, int extra);
uint32_t enemyModel3Create(gptr<raw_word<unsigned int, float>> parameters, int extra);
uint32_t enemyModel4Create(gptr<raw_word<unsigned int, float>> parameters, int extra);
void enemyTreeUpdate(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                     raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void enemyModel3Update(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                       raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void enemyModel4Update(gptr<void> enemy, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                       raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void enemyTreeDraw(gptr<char> enemy, float f0, float f1, float f2, float f3);
void enemyModel3Draw(gptr<char> enemy, float f0, float f1, float f2, float f3);
void enemyModel4Draw(gptr<char> enemy, float f0, float f1, float f2, float f3);
void enemyTreeRemove(int enemy);

// The boss hit-point gauge.
void hpGaugeCreate();
void hpGaugeSet(int record);
void hpGaugeDraw(gptr<float> gauge);
void hpGaugeBarsUpdate(gptr<float> gauge);
void hpGaugeBarPlace(gptr<float> quad, raw_word<unsigned int, float> colour, unsigned int from, unsigned short to);

// The boss's death sequence.
void bossDeathCreate(raw_word<unsigned int, float> owner, raw_word<unsigned int, float> source_matrix, float size);
// f4 has no effect, and f5 only reaches the unused last parameter of bossDeathRingOut, so neither
// changes the sequence.
void bossDeathUpdate(gptr<void> death, float f4, float f5);
// Reads the task's data without changing it, so the sequence advances only through
// bossDeathUpdate.
int32_t bossDeathDraw(int death);
// The point is a guest address passed as an int, not a coordinate. The caller has already scaled
// the radius by the boss's size.
uint32_t bossDeathRingIn(int point, float radius, float unused);
uint32_t bossDeathRingOut(int point, float radius, float unused);
// Takes a player number, not a bit mask, and does not check that the player has joined;
// bossDeathUpdate tests that before the call.
int32_t bossDeathVibration(unsigned char player);

// The boss's state and time bonus, and the boss timer.
void bossStateSet(char value);
void bossTimeClear();
void bossTimeAdd(short n);
void bossTimerCreate(raw_word<unsigned int, float> owner, raw_word<unsigned int, float> start,
                     raw_word<unsigned int, float> stop, unsigned short seconds);
void bossTimerUpdate(gptr<int> timer, gptr<float> unused);
void bossTimerDraw(int timer);

// Destruction. The death bullets are reached through the front end's hook,
// game::enemyDeathBullets, which owns their guest address.
void enemyExplosion(unsigned int flags, gptr<int> position, gptr<int> velocity, unsigned int spread, float size,
                    float unused);
// The count is only a starting figure: enemyDeathBullets_game may halve it or send nothing,
// depending on the difficulty. The last parameter does not affect the result.
void enemyDestroyed(unsigned int flags, int record, gptr<float> position, gptr<int> velocity, unsigned int count,
                    float size, float unused);
// Has no flags, so the chain state does not alter its explosion as it does in enemyDestroyed. The
// velocity is a float vector here, and both unused parameters are ignored.
void enemyKill(raw_word<unsigned int, float> unused0, int record, gptr<float> position, gptr<float> velocity,
               unsigned int count, float size, float unused, float c, float d);
// The record must still hold its kind and hit bits, since the colour, the difficulty rules and the
// target player come from them. Only x and y of the position are read.
void enemyDeathBullets_game(int hit, gptr<float> position, unsigned int count, float jitter, float speed,
                            float scatter);

} // namespace game

namespace game::enemies {
const void* registry();
}
CARRIED_LINK_REGISTRY(game::enemies::registry);
