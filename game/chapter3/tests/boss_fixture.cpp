/*
 * Puts the game into a known state for the boss tests and lends them the means to drive it. SetUp
 * fills the literals and tables the game code reads, builds a fake node tree and starts a stack
 * watch; literal() returns the same numbers, so tests can compute what they expect. A test can
 * then call quiet(), cover single services with its own doubles and step frames with run(). The
 * fixture owns the doubles, and TearDown removes them before the base fixture goes.
 */
#include "game/chapter3/tests/boss_fixture.h"

#include <cstring>
#include <map>

#include "game/chapter3/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace bosstest {

namespace {

// The literals whose values the tests lean on; every other literal the half
// reads gets a distinct value of the form 1 + n/16.
const std::map<uint32_t, float> kChosen = {
    // The mid-boss.
    {0x8C0A2AF4, 100.0f},
    {0x8C0A1F3C, -0.5f},
    {0x8C0A1FA0, 0.5f},
    {0x8C0A1FA4, 1.0f},
    {0x8C0A1FA8, 1.0f},
    {0x8C0A1FAC, 0.125f},
    {0x8C0A1FB0, 150.0f},
    {0x8C0A2034, 200.0f},
    {0x8C0A2038, 0.25f},
    {0x8C0A203C, 60.0f},
    {0x8C0A20A4, 0.0f},
    {0x8C0A20AC, 0.5f},
    {0x8C0A220C, 300.0f},
    {0x8C0A226C, 25.0f},
    {0x8C0A2270, 20.0f},
    {0x8C0A2290, -25.0f},
    {0x8C0A2294, 20.0f},
    {0x8C0A2314, 0.5f},
    {0x8C0A2340, 30.0f},
    {0x8C0A236C, 8.0f},
    {0x8C0A23E4, 12.0f},
    {0x8C0A2408, 12.0f},
    {0x8C0A24D0, 16.0f},
    {0x8C0A24CC, 4.0f},
    {0x8C0A25F8, 2.0f},
    {0x8C0A25F4, 0.25f},
    {0x8C0A2660, 1.5f},
    {0x8C0A265C, 0.75f},
    {0x8C0A272C, 1.0f},
    {0x8C0A1D8C, 6.0f},
    {0x8C0A1D90, 0.5f},
    {0x8C0A1D94, 2.0f},
    {0x8C0A1E10, 0.25f},
    {0x8C0A1E14, 3.0f},
    {0x8C0A1E70, 120.0f},
    // The waves' sway and sinker sides.
    {0x8C0A6490, 1.0f},
    {0x8C0A6494, 8.0f},
    {0x8C0A6498, 7.0f},
    {0x8C0A649C, -8.0f},
    {0x8C0A64A0, -7.0f},
    {0x8C0A6754, -6.0f},
    {0x8C0A66EC, 6.0f},
    // The ring boss.
    {0x8C0A988C, 0.25f},
    {0x8C0A9890, 200.0f},
    {0x8C0A9894, 10.0f},
    {0x8C0A9898, 3.0f},
    {0x8C0A98A8, 1.0f},
    {0x8C0A98B0, 100.0f},
    {0x8C0A9988, 0.5f},
    {0x8C0A9990, 10.0f},
    {0x8C0A9994, 0.125f},
    {0x8C0A9998, 0.125f},
    {0x8C0A99A0, 0.5f},
    {0x8C0A9BC4, 4.0f},
    {0x8C0A9E94, 0.5f},
    {0x8C0A9F00, -1.0f},
    {0x8C0A9F04, 0.0625f},
    {0x8C0A9F48, 1.0f},
    {0x8C0A9F4C, 0.0625f},
    {0x8C0A9F50, -40.0f},
    {0x8C0A9FB8, 40.0f},
    {0x8C0AA014, 4.0f},
    {0x8C0AA018, 1.0f},
    {0x8C0AA01C, 0.0625f},
    {0x8C0AA03C, -1.0f},
    {0x8C0AA040, 0.0625f},
    {0x8C0AA074, 0.5f},
    {0x8C0AA0E8, 0.5f},
    {0x8C0AA560, 1.0f},
    {0x8C0AA564, 0.5f},
    {0x8C0AA6A4, -2.0f},
    {0x8C0AA6A8, 0.5f},
    {0x8C0AA6AC, -50.0f},
    {0x8C0AA6C0, 5.0f},
    // Arms and blocks.
    {0x8C0AAB34, 0.5f},
    {0x8C0AA85C, 10.0f},
    {0x8C0AA860, 20.0f},
    {0x8C0AA854, 2.0f},
    {0x8C0AA868, 12.0f},
    {0x8C0AA86C, 22.0f},
    {0x8C0AA864, 3.0f},
    {0x8C0AAB28, 1.0f},
    // Shots.
    {0x8C0AB2A8, -100.0f},
    {0x8C0AB2AC, 100.0f},
    {0x8C0AB2B0, -80.0f},
    {0x8C0AB2B4, 80.0f},
    {0x8C0AB41C, 7.0f},
    // Backdrop.
    {0x8C0AB018, 2.0f},
    {0x8C0AB01C, 0.5f},
    {0x8C0AB024, 500.0f},
    {0x8C0AB028, 10.0f},
    {0x8C0AB090, 1.0f},
    {0x8C0AAEFC, 400.0f},
};

// Every literal the half reads (the pools of its functions), by address.
const uint32_t kLiterals[] = {
    0x8C0A1D8C, 0x8C0A1D90, 0x8C0A1D94, 0x8C0A1E10, 0x8C0A1E14, 0x8C0A1E70, 0x8C0A1F3C, 0x8C0A1FA0, 0x8C0A1FA4,
    0x8C0A1FA8, 0x8C0A1FAC, 0x8C0A1FB0, 0x8C0A2034, 0x8C0A2038, 0x8C0A203C, 0x8C0A20A4, 0x8C0A20AC, 0x8C0A220C,
    0x8C0A226C, 0x8C0A2270, 0x8C0A2290, 0x8C0A2294, 0x8C0A2314, 0x8C0A2340, 0x8C0A236C, 0x8C0A23E4, 0x8C0A2408,
    0x8C0A24CC, 0x8C0A24D0, 0x8C0A25F4, 0x8C0A25F8, 0x8C0A265C, 0x8C0A2660, 0x8C0A272C, 0x8C0A293C, 0x8C0A2940,
    0x8C0A2944, 0x8C0A294C, 0x8C0A2954, 0x8C0A295C, 0x8C0A2AF4, 0x8C0A2D00, 0x8C0A2D08, 0x8C0A2D0C, 0x8C0A2F8C,
    0x8C0A2F9C, 0x8C0A2FA4, 0x8C0A2FA8, 0x8C0A2FAC, 0x8C0A2FB4, 0x8C0A6490, 0x8C0A6494, 0x8C0A6498, 0x8C0A649C,
    0x8C0A64A0, 0x8C0A6664, 0x8C0A6670, 0x8C0A66B0, 0x8C0A66B4, 0x8C0A66EC, 0x8C0A6754, 0x8C0A6760, 0x8C0A69CC,
    0x8C0A69E4, 0x8C0A69F4, 0x8C0A6A00, 0x8C0A6A0C, 0x8C0A6A84, 0x8C0A6A8C, 0x8C0A6A94, 0x8C0A6B00, 0x8C0A6C3C,
    0x8C0A6C5C, 0x8C0A6C68, 0x8C0A6C70, 0x8C0A6C78, 0x8C0A6CE0, 0x8C0A6CE4, 0x8C0A6CE8, 0x8C0A6CEC, 0x8C0A6CF4,
    0x8C0A6E4C, 0x8C0A6E8C, 0x8C0A6EC4, 0x8C0A6FC4, 0x8C0A6FC8, 0x8C0A6FD0, 0x8C0A6FD4, 0x8C0A6FD8, 0x8C0A6FDC,
    0x8C0A6FE0, 0x8C0A7044, 0x8C0A7048, 0x8C0A704C, 0x8C0A70A0, 0x8C0A70A8, 0x8C0A905C, 0x8C0A9060, 0x8C0A912C,
    0x8C0A9134, 0x8C0A91BC, 0x8C0A91C4, 0x8C0A91C8, 0x8C0A9300, 0x8C0A930C, 0x8C0A9310, 0x8C0A942C, 0x8C0A9430,
    0x8C0A9438, 0x8C0A943C, 0x8C0A988C, 0x8C0A9890, 0x8C0A9894, 0x8C0A9898, 0x8C0A98A8, 0x8C0A98B0, 0x8C0A9988,
    0x8C0A9990, 0x8C0A9994, 0x8C0A9998, 0x8C0A99A0, 0x8C0A9BC4, 0x8C0A9E94, 0x8C0A9F00, 0x8C0A9F04, 0x8C0A9F48,
    0x8C0A9F4C, 0x8C0A9F50, 0x8C0A9FB8, 0x8C0AA014, 0x8C0AA018, 0x8C0AA01C, 0x8C0AA03C, 0x8C0AA040, 0x8C0AA074,
    0x8C0AA0E8, 0x8C0AA348, 0x8C0AA34C, 0x8C0AA354, 0x8C0AA358, 0x8C0AA35C, 0x8C0AA364, 0x8C0AA368, 0x8C0AA36C,
    0x8C0AA370, 0x8C0AA378, 0x8C0AA37C, 0x8C0AA49C, 0x8C0AA4A0, 0x8C0AA4A8, 0x8C0AA4B0, 0x8C0AA4B4, 0x8C0AA4B8,
    0x8C0AA4BC, 0x8C0AA4C0, 0x8C0AA560, 0x8C0AA564, 0x8C0AA6A4, 0x8C0AA6A8, 0x8C0AA6AC, 0x8C0AA6C0, 0x8C0AA76C,
    0x8C0AA854, 0x8C0AA85C, 0x8C0AA860, 0x8C0AA864, 0x8C0AA868, 0x8C0AA86C, 0x8C0AAB28, 0x8C0AAB34, 0x8C0AAEC8,
    0x8C0AAED4, 0x8C0AAEFC, 0x8C0AAF9C, 0x8C0AB018, 0x8C0AB01C, 0x8C0AB024, 0x8C0AB028, 0x8C0AB090, 0x8C0AB154,
    0x8C0AB158, 0x8C0AB2A8, 0x8C0AB2AC, 0x8C0AB2B0, 0x8C0AB2B4, 0x8C0AB41C,
};

// Lays the values four bytes apart starting at the given address, all under one note.
void floats(testkit::ImageData& image, uint32_t at, std::initializer_list<float> values, const char* note) {
  uint32_t a = at;
  for (const float v : values) {
    image.f32(a, v, note);
    a += 4;
  }
}

} // namespace

// An address outside kChosen gets 1 plus the low four bits of its word index over 16: 0x8C0A293C
// has bits 15 and gives 1.9375. The pattern repeats every 64 bytes, so literals a test must tell
// apart belong in kChosen. SetUp plants only what kLiterals names, so a new literal needs an entry
// there too.
float literal(uint32_t address) {
  const auto it = kChosen.find(address);
  if (it != kChosen.end())
    return it->second;
  return 1.0f + static_cast<float>((address >> 2) & 15) / 16.0f;
}

// The base set-up runs first because everything after it writes to the guest memory and image it
// prepares.
void BossTest::SetUp() {
  ChapterTest::SetUp();
  // Difficulty 1 picks the middle entry of the tables below, such as 160 for the orbit target. A
  // test that wants another must write it before the boss's first update.
  guest::write8(game::core::kDifficulty, 1);
  guest::write_float(game::chapter3::stage::kCh3ScrollStep, -0.5f);
  for (const uint32_t a : kLiterals)
    image->f32(a, literal(a), "literal");
  using namespace game::chapter3::boss;
  // One 16-bit entry per difficulty, two bytes apart. Nothing is laid here for difficulty 3, so a
  // test can't count on a value there.
  image->u16(kOrbitTargets, 128, "orbit target, difficulty 0");
  image->u16(kOrbitTargets + 2, 160, "orbit target, difficulty 1");
  image->u16(kOrbitTargets + 4, 192, "orbit target, difficulty 2");
  floats(*image, kGunPoint, {0.0f, 5.0f, 0.0f}, "gun point");
  // The lowest byte comes first in little-endian memory, so 0x28, 0x1E, 0x14 and 0x0A give 40, 30,
  // 20 and 10 for 0 to 3 pods alive.
  image->u32(kShotIntervals, 0x0A141E28, "shot intervals 40, 30, 20, 10");
  // The fifth byte of the same table, for four pods alive.
  image->u8(kShotIntervals + 4, 8, "shot interval, no pod lost");
  image->u16(kPodOrbitRaise, 16, "orbit raise, difficulty 0");
  image->u16(kPodOrbitRaise + 2, 24, "orbit raise, difficulty 1");
  image->u16(kPodOrbitRaise + 4, 32, "orbit raise, difficulty 2");
  floats(*image, kTurnTable, {0.5f, 0.25f, 0.0f, -0.25f, -0.5f}, "sway turn table");
  image->u16(kSegmentRaise, 2, "segment raise, difficulty 0");
  image->u16(kSegmentRaise + 2, 3, "segment raise, difficulty 1");
  image->u16(kSegmentRaise + 4, 4, "segment raise, difficulty 2");
  image->u16(kLaserSpinTable, 8, "laser spin, difficulty 0");
  image->u16(kLaserSpinTable + 2, 12, "laser spin, difficulty 1");
  image->u16(kLaserSpinTable + 4, 16, "laser spin, difficulty 2");
  floats(*image, kBlockVertices, {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f}, "block vertices");
  floats(*image, kCoreVertices,
         {0.0f, 4.0f, 3.0f, 3.0f, 4.0f, 0.0f, 3.0f, -3.0f, 0.0f, -4.0f, -3.0f, -3.0f, -4.0f, 0.0f, -3.0f, 3.0f},
         "core octagon");
  floats(*image, kRingVertices, {0.0f, 10.0f, 1.0f, 10.0f, 1.0f, 12.0f, 0.0f, 12.0f}, "ring piece");
  // The fake node tree: node n's object at kObjects + 0x40 n, each with a model.
  for (uint32_t n = 0; n < 10; ++n) {
    // A node takes 20 bytes with its object pointer at +16, so node 3 starts at kTree + 60 and its
    // pointer holds kObjects + 0xC0.
    guest::write32(kTree + 20 * n + 16, kObjects + 0x40 * n);
    // Nonzero and different for each node, so a test can see it cleared, as for objects 7 and 8
    // when both halves go down.
    guest::write32(kObjects + 0x40 * n + 4, 0x8C340000 + n);
  }
  // Made once the set-up's own writes are done. run() and TearDown use it without a null check, so
  // a derived SetUp must call this one.
  stack_ = std::make_unique<testkit::StackWatch>();
}

// The check comes while the doubles are still in place, and it also covers tests that call updates
// directly instead of through run().
void BossTest::TearDown() {
  stack_->check("the test");
  // Last made, first gone: a double restores the one it covered.
  while (!doubles_.empty())
    doubles_.pop_back();
  ChapterTest::TearDown();
}

// Held by pointer, so the returned reference stays good as the vector grows, until TearDown. A
// second double at one address covers the first, which gives a test its own call record after
// quiet().
testkit::DispatchDouble& BossTest::dbl(uint32_t address, uint32_t r0) {
  doubles_.push_back(std::make_unique<testkit::DispatchDouble>(address));
  doubles_.back()->direct().returns(r0);
  return *doubles_.back();
}

// Call this before making doubles of your own for the same services, or these newer ones will
// cover them.
void BossTest::quiet() {
  // Each of these answers 0. With kFree among them, the fake tree, which no allocator handed out,
  // doesn't reach the real free.
  for (const uint32_t a : {at::kModelDraw,
                           at::kModelDrawNodes,
                           at::kModelDrawMotion,
                           at::kModelMotionStep,
                           at::kSoundPlay,
                           at::kSoundEffect,
                           at::kSequenceStop,
                           at::kSequencePlay,
                           at::kEffectFollowScaled,
                           at::kBulletFire,
                           at::kLinkBulletCreate,
                           at::kShockRingFire,
                           at::kExplosionBurst,
                           at::kEnemyKill,
                           at::kHpGaugeSet,
                           at::kHitInitRegistered,
                           at::kHitInit,
                           at::kHitFile,
                           at::kSpriteAtMatrixDepth,
                           at::kLightOn,
                           at::kEnemyLaserCreate,
                           at::kBossTimerCreate,
                           at::kBossDeathCreate,
                           at::kEffectExplosion,
                           at::kEnemyModelDraw,
                           at::kAimAtPlayer,
                           at::kTargetPlayerIndex,
                           at::kBulletVanish,
                           at::kBulletAbsorbed,
                           at::kSceneryHit,
                           at::kSceneryAdd,
                           at::kFree})
    dbl(a);
  // This answer makes the boss adopt the fake tree; a test that wants none covers it with a double
  // returning 0.
  dbl(at::kModelNodeTreeCreate, kTree);
  dbl(at::kSequencePlaying, 0xFFFFFFFF);
}

// Updates every list before drawing the first, so a draw sees the state the whole frame's updates
// left. Lists go in the order given.
void BossTest::run(int k, std::initializer_list<int> lists) {
  for (int i = 0; i < k; ++i) {
    for (const int n : lists)
      game::taskRunList(n);
    for (const int n : lists)
      game::taskDrawList(n);
    // Checking here ties a stack fault to its frame instead of the end of the test.
    stack_->check("a frame");
  }
}

// Keeps the list's order; the result is empty if no task matches.
std::vector<uint32_t> BossTest::tasks_of(int list, uint32_t update) const {
  std::vector<uint32_t> out;
  // A task is known by its data address, and its header starts kTaskHeader bytes below, so the
  // update field is reached by stepping back first.
  for (const uint32_t d : tasks(list))
    if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == update)
      out.push_back(d);
  return out;
}

} // namespace bosstest
