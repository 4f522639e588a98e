/*
 * Fills the guest memory that the boss code under test reads, then drives that code a frame at a
 * time. SetUp runs the base fixture first, writes the hit shapes, model records and literals, and
 * lays the stack watch last. step and TearDown check that same watch, so a derived SetUp has to
 * call this one before anything else. Tests call double_outside before create_boss, so that
 * creation already meets the doubles, and read guest records with expect_fields. The doubled
 * motion step shares motion_done and body_steps with the test.
 */
#include "game/chapter1/tests/boss_fixture.h"

#include <gtest/gtest.h>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"

namespace ch1boss {

namespace {

// The bank-3 model block: five entries, the body's a chain of 12 objects.
constexpr uint32_t kModels = 0x8C340000;
// Each of the five model entries gets its own 0x400 bytes from here. The chain of 12 objects takes
// 12 x 52 = 624 bytes (0x270), so it ends before the second entry's block.
constexpr uint32_t kObjects = 0x8C340100;
constexpr uint32_t kObjectSize = 52;
// A sphere of radius 1 the shape lists point at.
constexpr uint32_t kSphere = 0x8C0DB000;

} // namespace

void BossTest::SetUp() {
  ChapterTest::SetUp();
  image->f32(0x8C06D3C8, 1.0f / 32768.0f, "random float scale");
  image->f32(kSphere, 0.0f, "sphere x");
  image->f32(kSphere + 4, 0.0f, "sphere y");
  image->f32(kSphere + 8, 0.0f, "sphere z");
  image->f32(kSphere + 12, 1.0f, "sphere r");
  // A list takes exactly 8 bytes, a flag word and a pointer. Some lists lie just 8 bytes apart,
  // such as 0x8C0DA4AC and 0x8C0DA4B4, so a second shape in one would overwrite the next.
  for (const uint32_t list : {0x8C0DA32Cu, 0x8C0DA394u, 0x8C0DA40Cu, 0x8C0DA484u, 0x8C0DA4ACu, 0x8C0DA4B4u, 0x8C0DA4C8u,
                              0x8C0DA4D0u, 0x8C0DA4E4u, 0x8C0DA4ECu, 0x8C0DA4F4u}) {
    image->u32(list, 0x81, "hit shape list: one sphere, last");
    image->pointer(list + 4, kSphere, "hit shape list's sphere");
  }
  // The body: 12 sibling objects, so node n is record n.
  const uint32_t bank3 = game::core::kBanks + 3 * game::core::kBankSize + game::core::kBankModels;
  guest::write32(bank3, kModels);
  // The word at +12 of a model entry is its object pointer. Entry 4, for example, gets 0x8C340100
  // + 0x1000 = 0x8C341100. Objects are written below for entry 0 alone.
  for (uint32_t i = 0; i < 5; ++i)
    guest::write32(kModels + game::core::kModelEntrySize * i + 12, kObjects + 0x400 * i);
  // Object 0 links to 0x8C340134, object 1 to 0x8C340168, and object 11 gets 0, which ends the
  // chain. Without that end a walk over the siblings would run on past the last object.
  for (uint32_t i = 0; i < 12; ++i)
    guest::write32(kObjects + kObjectSize * i + 48, i + 1 < 12 ? kObjects + kObjectSize * (i + 1) : 0);
  lits({{0x8C0914BC, kStartY}, {0x8C0914C0, kGlowBase}, {0x8C091240, 0.5f}, {0x8C09123C, 0.25f}});
  lits({{0x8C08EB14, 1.0f}, {0x8C08EB1C, 2.0f}, {0x8C08EA9C, 1.0f}, {0x8C08EAA4, 3.0f}});
  lits({{0x8C0900FC, 1.0f},
        {0x8C09019C, 5.0f},
        {0x8C0901A8, 1.0f},
        {0x8C09033C, 0.0f},
        {0x8C090340, 2.0f},
        {0x8C0903B8, 3.0f},
        {0x8C090414, 4.0f},
        {0x8C0904B8, 5.0f},
        {0x8C0908BC, 0.0f},
        {0x8C090828, 8.0f},
        {0x8C090B1C, 6.0f}});
  lits({{0x8C09115C, kClimbTop},
        {0x8C091160, kClimbStep},
        {0x8C091164, kEscapeY},
        {0x8C091070, 7.0f},
        {0x8C09107C, 1.0f},
        {0x8C0910B0, 0.5f}});
  lits({{0x8C08F294, 16.0f},
        {0x8C08F298, 4.0f},
        {0x8C08F29C, kStartY},
        {0x8C08F2A0, 1024.0f},
        {0x8C08F2A4, 32768.0f},
        {0x8C08F360, -8.0f}});
  // Two stations of three floats, (-30, 20, 0) and (30, 20, 0). The helper test expects the first
  // helper to head for the first and the second helper for the other.
  lits({{0x8C0DA24C, -30.0f},
        {0x8C0DA250, 20.0f},
        {0x8C0DA254, 0.0f},
        {0x8C0DA258, 30.0f},
        {0x8C0DA25C, 20.0f},
        {0x8C0DA260, 0.0f}});
  for (uint32_t i = 0; i < 3; ++i)
    image->u16(0x8C0DA2DC + 2 * i, kDelays[i], "helper shot delay");
  // The closing phase.
  lits({{0x8C08F5A0, 1.0f},   {0x8C08F620, 0.0f},  {0x8C08F62C, 30.0f}, {0x8C08F634, 0.0f},  {0x8C08F7A8, 4.0f},
        {0x8C08F870, 2.0f},   {0x8C08F8F4, 1.0f},  {0x8C08F940, 5.0f},  {0x8C08F9B8, 10.0f}, {0x8C08F9BC, 1.0f},
        {0x8C08F9C4, 0.5f},   {0x8C08FBCC, 20.0f}, {0x8C08FBD0, 0.5f},  {0x8C08FBD4, 3.0f},  {0x8C08FBD8, 0.25f},
        {0x8C08FBDC, 0.125f}, {0x8C08FB40, 12.0f}, {0x8C08FB4C, 6.0f},  {0x8C08FC20, 1.0f},  {0x8C08FD24, 0.5f},
        {0x8C08F144, 1.5f},   {0x8C08F148, 0.5f},  {0x8C08F14C, 2.0f},  {0x8C08F204, 0.75f}, {0x8C08F208, 0.5f},
        {0x8C08F20C, 0.25f},  {0x8C08F210, 9.0f},  {0x8C08F3E0, 1.25f}, {0x8C08FDFC, 1.75f}, {0x8C08F490, 3.0f},
        {0x8C08F494, 1.0f},   {0x8C08F49C, 0.5f},  {0x8C08F4A0, 0.25f}, {0x8C08F4AC, 1.0f}});
  // Nine points of 12 bytes, filling 0x8C0DA264 up to 0x8C0DA2CF. The x repeats after five points
  // but z is the index, so no two points are equal: point 7 is (-20, -60, 7).
  for (uint32_t i = 0; i < 9; ++i) {
    const float x = -40.0f + 10.0f * static_cast<float>(i % 5);
    image->f32(0x8C0DA264 + 12 * i, x, "shell end point x");
    image->f32(0x8C0DA268 + 12 * i, -60.0f, "shell end point y");
    image->f32(0x8C0DA26C + 12 * i, static_cast<float>(i), "shell end point z");
  }
  lits({{0x8C0DA2D0, 0.0f},
        {0x8C0DA2D4, 0.0f},
        {0x8C0DA2D8, 0.0f},
        {0x8C0DA234, 4.0f},
        {0x8C0DA238, -2.0f},
        {0x8C0DA23C, 0.0f},
        {0x8C0DA240, 0.0f},
        {0x8C0DA244, -6.0f},
        {0x8C0DA248, 1.0f}});
  words(0x8C0DA2E4, {0x3F800000, 0x3F800000});
  // Helpers, shells, homing shots.
  lits({{0x8C09184C, 1.0f},
        {0x8C091850, 0.0f},
        {0x8C091858, 2.0f},
        {0x8C09185C, 0.5f},
        {0x8C091864, 256.0f},
        {0x8C0DA4BC, 0.0f},
        {0x8C0DA4C0, 0.0f},
        {0x8C0DA4C4, 0.0f}});
  lits({{0x8C091F34, 1.0f},
        {0x8C091DD0, 0.5f},
        {0x8C091DD4, 0.25f},
        {0x8C091DDC, 0.0625f},
        {0x8C091DE0, 1.5f},
        {0x8C091DE8, 2.0f},
        {0x8C091B04, 0.0f},
        {0x8C091B0C, 0.0f},
        {0x8C091B24, 0.0f},
        {0x8C091B28, 0.0f},
        {0x8C091B2C, 0.0f},
        {0x8C091B30, 1.0f},
        {0x8C091B34, 1.0f},
        {0x8C091B38, 1.0f},
        {0x8C091B3C, 1.0f},
        {0x8C091B40, 1.0f}});
  // A homing test moves its shot to x 300, past the 200 here, to have it leave the bounds. Steps
  // such as 0.0625 are powers of two, which lets the tests compare repeated sums with EXPECT_EQ.
  lits({{0x8C0922DC, -200.0f}, {0x8C0922E0, 200.0f}, {0x8C0922E4, -200.0f}, {0x8C0922E8, 200.0f},
        {0x8C092458, 0.25f},   {0x8C092450, 0.75f},  {0x8C0923A4, 0.5f},    {0x8C092514, 10430.378f},
        {0x8C092520, 0.5f},    {0x8C092544, 0.125f}, {0x8C09255C, 0.0625f}, {0x8C092474, 1.0f},
        {0x8C092478, 0.25f},   {0x8C092580, 0.5f},   {0x8C092668, 0.0625f}, {0x8C09267C, 0.5f},
        {0x8C092680, 1.0f},    {0x8C092288, 0.0f},   {0x8C091FFC, 0.125f},  {0x8C09278C, 1.0f},
        {0x8C0921B0, 0.75f},   {0x8C092088, 0.5f}});
  stack_ = std::make_unique<testkit::StackWatch>();
}

// Compares raw, zero-extended bits: a float has to go through bits(), so -0.0 and 0.0 differ.
// EXPECT rather than ASSERT lets one call report every wrong field.
void expect_fields(uint32_t record, std::initializer_list<Field> fields) {
  for (const Field& f : fields) {
    const uint32_t a = record + f.offset;
    const uint32_t v = f.width == 1 ? guest::read8(a) : f.width == 2 ? guest::read16(a) : guest::read32(a);
    EXPECT_EQ(v, f.value) << "at " << f.offset;
  }
}

void BossTest::lits(std::initializer_list<Lit> values) {
  for (const Lit& l : values)
    image->f32(l.address, l.value, "boss literal");
}

void BossTest::words(uint32_t at, std::initializer_list<uint32_t> values) {
  for (const uint32_t w : values) {
    image->u32(at, w, "boss word");
    at += 4;
  }
}

// Compares task list 3 before and after the creation. If the list has grown, its last entry is
// taken as the boss, which relies on a new task joining the end; a failed creation leaves the size
// unchanged and gives 0.
uint32_t BossTest::create_boss() {
  const std::vector<uint32_t> before = tasks(3);
  game::ch1BossCreate();
  const std::vector<uint32_t> after = tasks(3);
  return after.size() > before.size() ? after.back() : 0;
}

// Calls the update directly, not through the task list, so the other tasks don't advance. Checking
// after each frame pins a stack overrun to the update that caused it.
void BossTest::step(uint32_t boss, int n) {
  for (int i = 0; i < n; ++i) {
    game::ch1BossUpdate(boss, 0.0f, 0.0f, 0.0f, 0.0f);
    stack_->check("a boss update");
  }
}

void BossTest::TearDown() {
  stack_->check("the test");
  ChapterTest::TearDown();
}

void BossTest::double_outside() {
  for (const uint32_t a : {at::kSoundPlay,
                           at::kSoundEffect,
                           at::kSequencePlay,
                           at::kSequenceStop,
                           at::kEffectStop,
                           at::kEffectSetPosition,
                           at::kBulletSpriteFireAt10508,
                           at::kBulletFire,
                           at::kBulletSpinFireAt,
                           at::kEffectFlash,
                           at::kShockRingFire,
                           at::kBurstFixed,
                           at::kEffectExplosion,
                           at::kChargeParticleCreate,
                           at::kEnemyExplosion,
                           at::kEffectParticles,
                           at::kBossDeathCreate,
                           at::kBossTimerCreate,
                           at::kStageUnlock,
                           at::kEaseWord,
                           at::kHpGaugeSet,
                           at::kPlayerAbsorb,
                           at::kPlayerPushSet})
    direct_double(a);
  direct_double(at::kSequencePlaying).returns(255);
  // The lambda holds this, so motion_done is read at each call and a test can end the motion
  // between two frames. Steps of other models get a zero result and are left out of body_steps.
  direct_double(at::kModelMotionStep).answers([this](const CallArgs& args) {
    CallResult r{};
    if (args.int_words[1] == 0x30000) {
      ++body_steps;
      r.int_word = motion_done ? 1 : 0;
    }
    return r;
  });
}

} // namespace ch1boss
