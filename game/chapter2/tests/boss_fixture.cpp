/*
 * Plants a chapter 2 boss scene with known numbers in guest memory and gives the tests the means
 * to drive it. install_boss does the planting, and both BossTest::SetUp and install_scene reach it
 * after laying their own groundwork. A test then calls create to make the boss, and frame or
 * frames_until to run the task lists, reading the results straight from guest memory. Callees
 * stands apart from that path: a test constructs one when it wants the boss's calls for sound,
 * drawing, shots and effects recorded.
 */
#include "game/chapter2/tests/boss_fixture.h"

#include <bit>
#include <cstring>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace bosstest {

namespace {

// One float for install_boss to place at a guest address; the note goes along to image->f32 with
// it. A point takes three rows four bytes apart, in the order x, y, z. Some tests expect these
// numbers back exactly: the 40.0 noted "start y and z" is the height and depth that the record
// test compares for equality, so a changed value here needs its expectations changed too.
struct Literal {
  uint32_t address;
  float value;
  const char* note;
};

// Every float of the literal pools the boss reads, exactly representable.
constexpr Literal kLiterals[] = {
    {0x8C09F4D0, 0.0f, "start x"},
    {0x8C09F4D4, 40.0f, "start y and z"},
    // The entry.
    {0x8C09D718, 3.0f, "entry: parts 6 and 7 frame"},
    {0x8C09D724, 30.0f, "entry: start x"},
    {0x8C09D728, 40.0f, "entry: high y, z"},
    {0x8C09D72C, 10.0f, "entry: low y"},
    {0x8C09D734, 0.5f, "entry: half"},
    {0x8C09D738, 2048.0f, "entry: roll end"},
    {0x8C09D73C, 4096.0f, "entry: roll start"},
    {0x8C09D740, 1.0f, "entry: parts 6 and 7 speed"},
    {0x8C09D748, 12.0f, "entry: final y"},
    {0x8C09D74C, 0.0f, "entry: final z"},
    // The state machine.
    {0x8C09D95C, 0.5f, "core burst: velocity y"},
    {0x8C09D9E8, 0.5f, "sway: step down"},
    {0x8C09DA4C, 0.25f, "sway: step up"},
    {0x8C09DBDC, 4.0f, "sway: wait target"},
    {0x8C09DDDC, 0.125f, "ring A: speed step"},
    {0x8C09DDE0, 1.0f, "ring A: speed base"},
    {0x8C09DDE8, 2.0f, "ring A: radius 0"},
    {0x8C09DE64, 3.0f, "ring A: radius 1"},
    {0x8C09DEE8, 4.0f, "ring A: radius 2"},
    {0x8C09DF70, 5.0f, "ring A: radius 3"},
    {0x8C09E074, 0.25f, "ring B: speed step"},
    {0x8C09E078, 1.5f, "ring B: speed base"},
    {0x8C09E080, 2.5f, "ring B: radius 0"},
    {0x8C09E0FC, 3.5f, "ring B: radius 1"},
    {0x8C09E184, 4.5f, "ring B: radius 2"},
    {0x8C09E20C, 5.5f, "ring B: radius 3"},
    {0x8C09E330, 0.0f, "spin: second float"},
    {0x8C09E334, 1.5f, "spin: speed"},
    {0x8C09E3C4, -1.0f, "state 12: body speed"},
    {0x8C09E3C8, -1.0f, "state 12: parts 4 and 5 speed"},
    {0x8C09E498, 0.5f, "state 15: half"},
    {0x8C09E49C, 12.0f, "state 15: y from"},
    {0x8C09E4A0, 20.0f, "state 15: y to"},
    {0x8C09E4A4, 2.0f, "state 15: z"},
    {0x8C09E4CC, 20.0f, "state 15: final y"},
    {0x8C09E654, 2.0f, "state 18: sway target"},
    {0x8C09E658, -1.0f, "state 18: parts 6 and 7 speed"},
    {0x8C09E660, 0.5f, "state 19: half"},
    {0x8C09E664, 20.0f, "state 19: y from"},
    {0x8C09E668, 12.0f, "state 19: y to"},
    {0x8C09E66C, 1.0f, "state 19: z"},
    {0x8C09E6A4, 12.0f, "state 19: final y"},
    {0x8C09E6A8, 0.0f, "state 19: final z"},
    {0x8C09E74C, 1.0f, "leaving: top speed"},
    {0x8C09E750, 0.25f, "leaving: acceleration"},
    {0x8C09E754, 30.0f, "leaving: gone above"},
    {0x8C09E968, 2.0f, "death: drift x"},
    {0x8C09E96C, 1.0f, "death: drift y"},
    {0x8C09E974, 0.5f, "death: drift y base"},
    {0x8C09E98C, 3.0f, "death: explosion drag"},
    {0x8C09E998, 0.0625f, "death: sinking"},
    {0x8C09EB34, 1024.0f, "aimed: spread"},
    {0x8C09EB3C, 2.0f, "aimed: speed"},
    {0x8C09EB44, 1.25f, "aimed: flash depth"},
    {0x8C09EB48, 0.75f, "aimed: flash scale"},
    {0x8C09EC04, 4.0f, "parts 4/5 forward: 258"},
    {0x8C09EC28, 8.0f, "parts 4/5 forward: 259"},
    {0x8C09EC4C, 12.0f, "parts 4/5 forward: 260"},
    {0x8C09EC80, 13.0f, "parts 4/5 backward: 263"},
    {0x8C09ECA4, 9.0f, "parts 4/5 backward: 264"},
    {0x8C09ECC8, 5.0f, "parts 4/5 backward: 265"},
    {0x8C09ED20, 2.0f, "parts 4/5 backward: 266"},
    {0x8C09EDF4, 4.0f, "parts 6/7 forward: 258"},
    {0x8C09EE18, 8.0f, "parts 6/7 forward: 269"},
    {0x8C09EE3C, 12.0f, "parts 6/7 forward: 270"},
    {0x8C09EE70, 14.0f, "parts 6/7 backward: 271"},
    {0x8C09EE94, 10.0f, "parts 6/7 backward: 272"},
    {0x8C09EEB8, 6.0f, "parts 6/7 backward: 273"},
    {0x8C09EEDC, 3.0f, "parts 6/7 backward: 274"},
    // Drawing.
    {0x8C09BF50, 2.0f, "points 6: A"},
    {0x8C09BF54, 1.0f, "points 6: B"},
    {0x8C09BF58, 0.5f, "points 6: C"},
    {0x8C09BF60, 1.5f, "points 6: anchor x"},
    {0x8C09BF64, -1.5f, "points 6: anchor y"},
    {0x8C09C0B8, -1.0f, "part 7: hit scale"},
    {0x8C09C21C, 4.0f, "points 4: A"},
    {0x8C09C220, 2.0f, "points 4: B"},
    {0x8C09C224, 0.25f, "points 4: C"},
    {0x8C09C22C, 0.5f, "points 4: anchor x"},
    {0x8C09C230, 2.5f, "points 4: anchor y"},
    {0x8C09C380, -1.0f, "part 5: hit scale"},
    {0x8C09C5EC, 8.0f, "glow: full above"},
    {0x8C09C5F0, 7.0f, "glow: full size (above 8 x 0.75, so the step shows)"},
    {0x8C09C5F4, 0.75f, "glow: scale"},
    {0x8C09C600, 0.25f, "glow: flicker"},
    {0x8C09C604, 0.5f, "glow: height ratio"},
    {0x8C09C610, -2.0f, "glow: depth offset"},
    {0x8C09C96C, 0.5f, "hit light: K"},
    {0x8C09C974, 1.0f, "hit light: L"},
    {0x8C09C97C, 100.0f, "hit light: far"},
    {0x8C09C984, 10.0f, "hit light: near"},
    // Weapons.
    {0x8C09CABC, 5.0f, "fire points: z"},
    {0x8C09CBD4, 1.25f, "spin flash: depth"},
    {0x8C09CBDC, 0.5f, "spin flash: scale"},
    {0x8C09CC80, 1.5f, "sprite flash: depth"},
    {0x8C09CC88, 0.25f, "sprite flash: scale"},
    {0x8C09CD60, 0.5f, "volley charge: size range"},
    {0x8C09CD68, 1.0f, "volley charge: size"},
    {0x8C09CD74, -1.0f, "volley charge: depth"},
    {0x8C09CE40, 0.5f, "volley: speed step"},
    {0x8C09CE44, 2.0f, "volley: speed base"},
    // Falls and debris.
    {0x8C09CFAC, 0.25f, "debris: y per piece"},
    {0x8C09CFB0, 1.0f, "debris: y base"},
    {0x8C09CFB8, 0.5f, "debris: x range"},
    {0x8C09CFBC, 0.75f, "debris: x bias"},
    {0x8C09CFC0, 0.125f, "debris: y range"},
    {0x8C09CFC8, 1.5f, "debris: scale"},
    {0x8C09CFCC, 0.9375f, "debris: drag"},
    {0x8C09D1B4, 0.125f, "falls 4/5: ax"},
    {0x8C09D1B8, 0.0625f, "falls 4/5: ay"},
    {0x8C09D1BC, 0.03125f, "falls 4/5: az"},
    {0x8C09D1C4, 2.0f, "falls 4/5: small drag"},
    {0x8C09D1CC, 1.5f, "falls 4/5: burst scale"},
    {0x8C09D40C, 0.25f, "falls 6/7: ax"},
    {0x8C09D410, 0.125f, "falls 6/7: ay"},
    {0x8C09D414, 0.0625f, "falls 6/7: az"},
    {0x8C09D41C, 0.75f, "falls 6/7: small scale"},
    {0x8C09D420, 2.5f, "falls 6/7: small drag"},
    {0x8C09D428, 1.75f, "falls 6/7: burst scale"},
    // Covers.
    {0x8C09F7E8, 0.5f, "cover: fall acceleration"},
    {0x8C09F7EC, -1.0f, "cover: bounce limit"},
    {0x8C09F7F0, 0.5f, "cover: bounce factor"},
    {0x8C09F7F8, 1.0f, "cover: push"},
    {0x8C09F7FC, 10.0f, "cover: largest opening"},
    {0x8C09F804, 0.25f, "cover: fly-off acceleration"},
    {0x8C09F8E4, 3.0f, "cover 1: x"},
    {0x8C09F8EC, -3.0f, "cover 0: x"},
    {0x8C09F8F8, 1.0f, "cover: y"},
    {0x8C09F8FC, 2.0f, "cover: closed z"},
    {0x8C09F900, 6.0f, "cover: opening"},
    // Signs.
    {0x8C09FA0C, -1.0f, "sign: depth"},
    {0x8C09FA14, -1.5f, "sign: side depth"},
    {0x8C09FAA8, 0.0625f, "sign: zoom step"},
    // Chapter 2 data: points.
    {kCoreOffsets + 0, -2.0f, "core A glow x"},
    {kCoreOffsets + 4, 1.0f, "core A glow y"},
    {kCoreOffsets + 8, 0.5f, "core A glow z"},
    {kCoreOffsets + 12, 2.0f, "core B glow x"},
    {kCoreOffsets + 16, 1.0f, "core B glow y"},
    {kCoreOffsets + 20, 0.5f, "core B glow z"},
    {kLightColour + 0, 1.0f, "hit light red"},
    {kLightColour + 4, 0.5f, "hit light green"},
    {kLightColour + 8, 0.25f, "hit light blue"},
    {kDebrisPoints + 0, -4.0f, "debris A x"},
    {kDebrisPoints + 4, 1.0f, "debris A y"},
    {kDebrisPoints + 8, 0.0f, "debris A z"},
    {kDebrisPoints + 12, 4.0f, "debris B x"},
    {kDebrisPoints + 16, 1.0f, "debris B y"},
    {kDebrisPoints + 20, 0.0f, "debris B z"},
    {kCorePoints + 0, -3.0f, "core A burst x"},
    {kCorePoints + 4, 0.5f, "core A burst y"},
    {kCorePoints + 8, 1.0f, "core A burst z"},
    {kCorePoints + 12, 3.0f, "core B burst x"},
    {kCorePoints + 16, 0.5f, "core B burst y"},
    {kCorePoints + 20, 1.0f, "core B burst z"},
    {kSignBlocks + 0, -6.0f, "sign 0 x"},
    {kSignBlocks + 4, 8.0f, "sign 0 y"},
    {kSignBlocks + 8, 1.0f, "sign 0 z"},
    {kSignBlocks + 12, 6.0f, "sign 1 x"},
    {kSignBlocks + 16, 8.0f, "sign 1 y"},
    {kSignBlocks + 20, 1.0f, "sign 1 z"},
    {kDeathPoints + 0, -1.0f, "death point 0 x"},
    {kDeathPoints + 4, 2.0f, "death point 0 y"},
    {kDeathPoints + 8, 0.0f, "death point 0 z"},
    {kDeathPoints + 12, 1.0f, "death point 1 x"},
    {kDeathPoints + 16, -2.0f, "death point 1 y"},
    {kDeathPoints + 20, 0.5f, "death point 1 z"},
};

// The hit-shape lists: one kind-1 sphere each; the cores' second lists have
// spheres of their own, whose centres place the hit light.
constexpr uint32_t kSphere = 0x8C0E1080, kSphereA = 0x8C0E1090, kSphereB = 0x8C0E10A0;
// Each list takes eight bytes, a head word and a sphere pointer, so the first two sit back to
// back. All ten get the same sphere at the origin; the cores' B lists are left out because they
// point at spheres of their own.
constexpr uint32_t kShapeLists[] = {0x8C0E0C20, 0x8C0E0C28, 0x8C0E0C50, 0x8C0E0CB0, 0x8C0E0D30,
                                    0x8C0E0D90, 0x8C0E0E30, 0x8C0E0EF0, 0x8C0E0FA4, 0x8C0E1034};

// Builds one model entry with its objects and motions. The objects form a flat chain through their
// sibling links, with no child links, so node i of the tree made from them is object i. The caller
// must leave 52 bytes per node from first_object, and frames must hold motion_count values; with a
// count of zero it is not read.
void put_model(uint32_t entry, uint32_t first_object, uint32_t nodes, uint32_t motions, uint32_t motion_count,
               const uint32_t* frames) {
  for (uint32_t i = 0; i < nodes; ++i) {
    const uint32_t o = first_object + 52 * i;
    // Clears the whole object first, so words not set below, the child link among them, are zero
    // whatever the memory held.
    for (uint32_t b = 0; b < 52; b += 4)
      guest::write32(o + b, 0);
    // The word depends on the node's index alone, so node i has the same value in each model.
    guest::write32(o + 4, node_model(i));
    // Offsets 32, 36 and 40 take 1.0, the three scale factors of an object that is drawn unscaled.
    for (uint32_t b = 32; b < 44; b += 4)
      guest::write_float(o + b, 1.0f);
    // The next object starts 52 bytes on; the last one gets 0, which ends the chain. The record
    // test cuts the body short by writing that 0 into the fifth object.
    guest::write32(o + game::draw::kObjectSibling, i + 1 < nodes ? o + 52 : 0);
  }
  for (uint32_t m = 0; m < motion_count; ++m) {
    // The pointer table comes first and the motion records start 0x40 bytes later, 16 bytes apart.
    // The table therefore has room for 16 pointers before it would run into the first record;
    // motion 2's record is at motions + 0x60.
    const uint32_t data = motions + 0x40 + 16 * m;
    guest::write32(motions + 4 * m, data);
    guest::write32(data, 0);
    // The frame count is the second word of the record, so body motion 1 holds 41 here.
    guest::write32(data + 4, frames[m]);
  }
  guest::write8(entry + game::core::kModelTexFlag, 0);
  guest::write8(entry + game::core::kModelMotionCount, static_cast<uint8_t>(motion_count));
  guest::write32(entry + game::core::kModelTexList, 0);
  guest::write32(entry + game::core::kModelTexList2, 0);
  guest::write32(entry + game::core::kModelObject, first_object);
  guest::write32(entry + game::core::kModelMotions, motions);
}

} // namespace

Callees::Callees() {
  for (const uint32_t a : {at::kSoundEffect,         at::kSoundPlay,
                           at::kSequencePlay,        at::kEffectPlaying,
                           at::kEffectStop,          at::kModelDrawNodes,
                           at::kModelDraw,           at::kLightOn,
                           at::kSpriteAtMatrixDepth, at::kSpriteAtMatrixOffset,
                           at::kAimAtPlayer,         at::kBulletFire,
                           at::kBulletSpinFireAt,    at::kBulletSpriteFireAt10508,
                           at::kEffectExplosion,     at::kExplosionBurst,
                           at::kBurstFixed,          at::kEffectDriftCreate,
                           at::kEffectFollowScaled,  at::kHitFile,
                           at::kHpGaugeSet,          at::kBossTimerCreate,
                           at::kBossDeathCreate,     at::kEnemyModelDraw}) {
    // Held by pointer so that the vector can grow without moving a double: a reference handed out
    // by operator[] stays good for as long as this object lives.
    doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
    doubles.back()->direct();
  }
  (*this)[at::kEffectPlaying].returns(0xFFFFFFFF);
}

// Throws when no double has the address, so a test that asks for a callee missing from the
// constructor's list fails at the lookup. The address asked for is normalised before the
// comparison, and the doubles' own addresses are compared as they report them.
testkit::DispatchDouble& Callees::operator[](uint32_t address) {
  for (auto& d : doubles)
    if (d->address() == guest::normalise(address))
      return *d;
  throw std::logic_error("no double at that address");
}

// Reinterprets the recorded bits and does no numeric conversion: the word 0x3F800000 comes back as
// 1.0.
float fl(const testkit::DispatchDouble::Call& c, uint32_t n) { return std::bit_cast<float>(c.args.float_words[n]); }

void BossTest::SetUp() {
  // The base set-up goes first: image is dereferenced on the next line, and install_boss writes
  // over the scene that the base lays down.
  ChapterTest::SetUp();
  install_boss(*image);
}

void install_scene(testkit::ImageData& image) {
  using C = testkit::ChapterTest;
  testkit::install_chapter_scene(image);
  // The camera's plane depth is written as the raw bits of a signed integer, and the camera is
  // then made the current one.
  guest::write32(C::kCamera + game::player::kCameraPlaneDepth, static_cast<uint32_t>(kDepth));
  guest::write32(game::player::kCurrentCamera, C::kCamera);
  // The player table holds pointers four bytes apart; the tests that need the players gone write 0
  // over these two words.
  for (uint32_t p = 0; p < 2; ++p)
    guest::write32(game::player::kPlayers + 4 * p, C::kShips[p]);
  install_boss(image);
}

void install_boss(testkit::ImageData& image_data) {
  testkit::ImageData* const image = &image_data;
  // This is 2 to the power -15, so it is exact as a float like the other planted values.
  image->f32(0x8C06D3C8, 1.0f / 32768.0f, "randomFloat's K");
  guest::write8(game::core::kVerticalScreen, 1);
  // A fixed starting state makes the random numbers repeat from run to run.
  guest::write32(game::draw::kRandomState, 0x12345678);
  // One player here and difficulty 2 below are what the creation test relies on for cores of 600
  // hit points and fire level 0. The test of players and difficulty overwrites both before each
  // boss it creates.
  guest::write8(game::stage::kTwoPlayerFlag, 0);
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write32(game::core::kDifficulty, 2);
  guest::write8(game::stage::kStageFlags, 1);
  for (const Literal& l : kLiterals)
    image->f32(l.address, l.value, l.note);
  // The 24 entries are x, y pairs of eight bytes, each pair different, so a position shows which
  // entry it came from: entry 0 is (1, -3), entry 6 is (7, 0) and entry 23 is (24, 8.5).
  for (uint32_t i = 0; i < 24; ++i) {
    image->f32(kFireTable + 8 * i, static_cast<float>(i) + 1.0f, "fire table x");
    image->f32(kFireTable + 8 * i + 4, static_cast<float>(i) * 0.5f - 3.0f, "fire table y");
  }
  // Both tables have five entries under the same index, but the intervals are 16-bit and two bytes
  // apart while the closing rates are floats four bytes apart.
  for (uint32_t i = 0; i < 5; ++i) {
    image->u16(kIntervals + 2 * i, kIntervalTable[i], "aimed-shot interval");
    image->f32(kClosingRates + 4 * i, kClosing[i], "cover closing rate");
  }
  // Centre x, y, z, then 1 as the fourth value. The rows land 16 bytes apart on kSphere, kSphereA
  // and kSphereB in that order; their centres differ, so a hit light at core A cannot be taken for
  // one at core B.
  const float spheres[3][4] = {{0, 0, 0, 1}, {1, 2, 3, 1}, {5, -2, 1, 1}};
  for (uint32_t s = 0; s < 3; ++s)
    for (uint32_t k = 0; k < 4; ++k)
      image->f32(kSphere + 16 * s + 4 * k, spheres[s][k], "hit sphere");
  for (const uint32_t list : kShapeLists) {
    image->u32(list, 0x81, "hit list: one sphere");
    image->pointer(list + 4, kSphere, "hit list: its sphere");
  }
  image->u32(0x8C0E0C80, 0x81, "core A list B");
  image->pointer(0x8C0E0C84, kSphereA, "core A list B: its sphere");
  image->u32(0x8C0E0CE0, 0x81, "core B list B");
  image->pointer(0x8C0E0CE4, kSphereB, "core B list B: its sphere");
  // Bank 4: the body (nine nodes, three motions), nodes 0x40001-3 and the
  // destroyed cores (one node, no motion), parts 4, 5 (three nodes) and 6, 7
  // (two nodes), one motion each.
  const uint32_t entries = kBankData, objects = kBankData + 0x400, motions = kBankData + 0x2000;
  // The model array's address and its length of 10 go into bank 4's record; the length must match
  // the number of entries the loop below fills.
  guest::write32(game::core::kBanks + game::core::kBankSize * 4 + game::core::kBankModels, entries);
  guest::write32(game::core::kBanks + game::core::kBankSize * 4 + game::core::kBankModelCount, 10);
  // Indexed by model number. The counts must reach the nodes that creation gives callbacks to:
  // node 8 of the body, node 2 of parts 4 and 5, node 1 of parts 6 and 7.
  const uint32_t nodes[10] = {9, 1, 1, 1, 3, 3, 2, 2, 1, 1};
  const uint32_t part_frames[1] = {kPartFramesCount};
  for (uint32_t m = 0; m < 10; ++m) {
    const bool body = m == 0, part = m >= 4 && m <= 7;
    // Each model has 0x200 bytes for objects and 0x100 for motions. The body's nine objects take
    // 468 of its 512 bytes, so a tenth would spill into model 1. Model 4 has its objects at
    // kBankData + 0xC00 and its motions at kBankData + 0x2400. Models with no motion are handed
    // part_frames too, but their count of zero leaves it unread.
    put_model(entries + game::core::kModelEntrySize * m, objects + 0x200 * m, nodes[m], motions + 0x100 * m,
              body   ? 3
              : part ? 1
                     : 0,
              body ? kBodyFrames : part_frames);
  }
}

// Finds the boss by comparing list 3 before and after. New tasks join at the end and the boss
// comes before its two covers, so the first new entry is the boss: with three tasks already there,
// it is entry 3. An unchanged length means that no task was made.
uint32_t BossTest::create() {
  const std::vector<uint32_t> before = tasks(3);
  game::ch2BossCreate();
  const std::vector<uint32_t> after = tasks(3);
  return after.size() > before.size() ? after[before.size()] : 0;
}

// Follows the next links from the list's head and steps over each task's header, so the addresses
// are those that update and draw functions receive. The limit of 1000 ends the walk if the links
// ever form a loop.
std::vector<uint32_t> BossTest::tasks(uint32_t list) {
  std::vector<uint32_t> out;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * list); t != 0 && out.size() < 1000;
       t = guest::read32(t + game::core::kTaskNext))
    out.push_back(t + game::core::kTaskHeader);
  return out;
}

void BossTest::frame() {
  // The updates of all six lists finish before the first draw, so a draw in list 0 already sees
  // what list 5 changed in the same frame.
  for (int32_t list = 0; list < 6; ++list)
    game::taskRunList(list);
  for (int32_t list = 0; list < 6; ++list)
    game::taskDrawList(list);
}

// The state is tested before each frame, so a boss already in that state gives 0 and runs nothing.
// A result equal to limit is ambiguous, since the state may have been reached on the last frame;
// the caller has to read the state to tell. The boss record must stay allocated throughout, as it
// is read again after each frame.
uint32_t BossTest::frames_until(uint32_t boss, uint8_t state, uint32_t limit) {
  uint32_t n = 0;
  while (n < limit && guest::read8(boss + kState) != state) {
    frame();
    ++n;
  }
  return n;
}

} // namespace bosstest
