// Every function of the boss half has its row, under its name, and the table
// stays sound.
#include <gtest/gtest.h>

#include <cstring>

#include "bridge/dispatch.h"
#include "game/chapter3/chapter3.h"

namespace {

// Checks a hand-kept list of guest addresses and names against the bridge's dispatch table, in
// both directions. Each listed address must be found with its name and subsystem, and the table
// must hold no more rows of that subsystem than the list does. The table's own check runs last. A
// function added to this subsystem therefore needs a row here as well as in the table.
struct Row {
  uint32_t address;
  const char* name;
};
constexpr Row kRows[] = {
    {0x8C0A70E0, "ch3MidBossStart"},      {0x8C0A2984, "ch3MidBossCreate"},      {0x8C0A1BF4, "ch3MidBossUpdate"},
    {0x8C0A2758, "ch3MidBossDraw"},       {0x8C0A296C, "ch3MidBossDestroy"},     {0x8C0A2734, "ch3MidBossNodeEmpty"},
    {0x8C0A2738, "ch3MidBossNodeTurn"},   {0x8C0A3F08, "ch3PillarsAt"},          {0x8C0A3AC8, "ch3GateAt"},
    {0x8C0A2FB8, "ch3MidBossPodCreate"},  {0x8C0A2B14, "ch3MidBossPodPlace"},    {0x8C0A2D14, "ch3MidBossPodUpdate"},
    {0x8C0A2BA4, "ch3MidBossPodDraw"},    {0x8C0A64A4, "ch3MidBossWavesUpdate"}, {0x8C0A6418, "ch3MidBossWavesSway"},
    {0x8C0A718C, "ch3Crosser"},           {0x8C0AA6C8, "ch3BossCreate"},         {0x8C0A9664, "ch3BossUpdate"},
    {0x8C0A94CC, "ch3BossDraw"},          {0x8C0A9614, "ch3BossSpinDown"},       {0x8C0A9444, "ch3BossSegmentCreate"},
    {0x8C0A906C, "ch3BossSegmentUpdate"}, {0x8C0A8F1C, "ch3BossSegmentDraw"},    {0x8C0A8FB8, "ch3BossSegmentBurst"},
    {0x8C0AB2CC, "ch3BossBullet"},        {0x8C0AB168, "ch3BossBulletUpdate"},   {0x8C0AB094, "ch3BossBulletDraw"},
    {0x8C0AA870, "ch3BossArmCreate"},     {0x8C0AA780, "ch3BossArmUpdate"},      {0x8C0AA6F8, "ch3BossArmDraw"},
    {0x8C0AAB50, "ch3BossArmBlock"},      {0x8C0AA988, "ch3BossArmBlockUpdate"}, {0x8C0AA8D0, "ch3BossArmBlockDraw"},
    {0x8C0AA92C, "ch3BossArmBlockPlace"}, {0x8C0AAC98, "ch3BossWalls"},          {0x8C0AABF8, "ch3BossWallsUpdate"},
    {0x8C0AB02C, "ch3Bg02Create"},        {0x8C0AAEDC, "ch3Bg02Update"},         {0x8C0AAE4C, "ch3Bg02Draw"},
    {0x8C0AAFA4, "ch3Bg02bUpdate"},       {0x8C0AAF04, "ch3Bg02bDraw"},
};

TEST(BossRegistry, EveryFunctionHasItsRow) {
  // Pins the list's length, so a function dropped from both the list and the table still fails;
  // change it along with the rows.
  EXPECT_EQ(std::size(kRows), 41u);
  for (const Row& r : kRows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // This one must stop the test, as the row is read right after; the name tells which address
    // was not found.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/chapter3/boss");
  }
  // Looking up the listed addresses cannot show a row that only the table has, so the subsystem's
  // rows are counted over the whole table.
  size_t ours = 0;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    ours += std::strcmp(bridge::subsystem_of(&row), "game/chapter3/boss") == 0;
  EXPECT_EQ(ours, std::size(kRows));
  EXPECT_EQ(bridge::check_dispatch_table(), "");
}

} // namespace
