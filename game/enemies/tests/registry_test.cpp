// Every function of the enemy framework has its row, under its name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/dispatch.h"
#include "game/enemies/enemies.h"

namespace {

// Checks a hand-kept list of address and name pairs against the bridge's dispatch table, in both
// directions. The single test lets the table check itself, then looks up each pair by address and
// compares the name and subsystem it finds. A last count of the table's rows for game/enemies must
// equal the length of the list, which brings out rows the list lacks. A function added to, removed
// from or renamed in that subsystem therefore needs the same change here.
struct Row {
  uint32_t address;
  const char* name;
};
// Order does not matter, since each row is looked up by its address: 0x8C0801C4 stands before
// 0x8C07F624. Addresses must stay distinct, because a repeated pair would pass its lookup twice
// and still add one to the size compared at the end.
constexpr Row kRows[] = {
    {0x8C078E98, "hitShapeInit"},
    {0x8C078FF8, "hitInit"},
    {0x8C07904C, "hitInitRegistered"},
    {0x8C079088, "hitShapeTransform"},
    {0x8C079114, "sphereInView"},
    {0x8C07918C, "hitShapePlace"},
    {0x8C079248, "hitFile"},
    {0x8C079350, "hitListsResetHits"},
    {0x8C079384, "hitApply"},
    {0x8C0794B4, "hitSoundRequest"},
    {0x8C079518, "hitBoundsTest"},
    {0x8C079554, "hitTestLists"},
    {0x8C079744, "hitListsClear"},
    {0x8C079780, "hitPass"},
    {0x8C079824, "hitStart"},
    {0x8C0798AC, "laserTarget"},
    {0x8C079A18, "hitSlotAim"},
    {0x8C079A58, "hitSlotUnaim"},
    {0x8C079A98, "hitSlotPosition"},
    {0x8C079AAC, "hitSlotsUpdate"},
    {0x8C079B20, "hitRegister"},
    {0x8C079B78, "hitSlotsInit"},
    {0x8C079BCC, "hitSlotTargetable"},
    {0x8C079C10, "hitSlotUsed"},
    {0x8C0801C4, "animStart"},
    {0x8C0801D4, "animStep"},
    {0x8C07F624, "enemyInitCommon"},
    {0x8C07F6AC, "enemyInit"},
    {0x8C07F6CC, "enemyInitUnaimed"},
    {0x8C07F6EC, "enemyMove"},
    {0x8C07BAB0, "enemyModelFlags"},
    {0x8C07BB64, "enemyModelDraw"},
    {0x8C07BB88, "enemyModelDrawMotion"},
    {0x8C07BBBC, "enemyModelDrawTree"},
    {0x8C07BBE8, "enemyModelDrawEach"},
    {0x8C07FF08, "enemiesClear"},
    {0x8C07F71C, "enemyTreeDraw"},
    {0x8C07F87C, "enemyTreeUpdate"},
    {0x8C07F938, "enemyTreeRemove"},
    {0x8C07F944, "enemyTreeCreate"},
    {0x8C07F9F4, "enemyModel3Draw"},
    {0x8C07FB38, "enemyModel3Update"},
    {0x8C07FC0C, "enemyModel3Create"},
    {0x8C07FC8C, "enemyModel4Draw"},
    {0x8C07FDD0, "enemyModel4Update"},
    {0x8C07FE84, "enemyModel4Create"},
    {0x8C07BE04, "enemyExplosion"},
    {0x8C079EC8, "bossDeathRingIn"},
    {0x8C079F84, "bossDeathRingOut"},
    {0x8C07A044, "bossDeathDraw"},
    {0x8C07A19C, "bossDeathVibration"},
    {0x8C07A1CC, "bossDeathUpdate"},
    {0x8C07A6C8, "bossDeathCreate"},
    {0x8C07A718, "bossStateSet"},
    {0x8C07A724, "bossTimeClear"},
    {0x8C07A730, "bossTimeAdd"},
    {0x8C07B26C, "bossTimerDraw"},
    {0x8C07B380, "bossTimerUpdate"},
    {0x8C07B50C, "bossTimerCreate"},
    {0x8C07B5C8, "hpGaugeBarPlace"},
    {0x8C07B6AC, "hpGaugeBarsUpdate"},
    {0x8C07B850, "hpGaugeDraw"},
    {0x8C07B934, "hpGaugeCreate"},
    {0x8C07BA08, "hpGaugeSet"},
    {0x8C07BF40, "enemyDestroyed"},
    {0x8C07BFD8, "enemyKill"},
    {0x8C079C28, "polygonBounds"},
    {0x8C079C8C, "polygonInit"},
    {0x8C079CA0, "polygonRotate"},
    {0x8C079D24, "sceneryAdd"},
    {0x8C079D5C, "polygonContains"},
    {0x8C079E64, "sceneryHit"},
    {0x8C079EBC, "sceneryClear"},
    {0x8C07C054, "scriptGroupAdd"},
    {0x8C07C088, "scriptGroupRemove"},
    {0x8C07C138, "scriptGroupsUpdate"},
    {0x8C07C1B0, "scriptGroupsInit"},
    {0x8C07C1EC, "scriptStep"},
    {0x8C07C300, "scriptRun"},
    {0x8C07C36C, "scriptStart"},
    {0x8C07C39C, "scriptGroupCount"},
    {0x8C07774C, "angleDiff"},
    {0x8C07FF38, "nearestPlayerIndex"},
    {0x8C07FF74, "nearestPlayer"},
    {0x8C07FF94, "targetPlayerIndex"},
    {0x8C07FFC0, "aimAtPlayer"},
    {0x8C0800A0, "angleTurnToward"},
    {0x8C0800E4, "angleTurnTowardPlayer"},
    {0x8C080118, "pointBlendCos"},
    {0x8C080180, "targetFartherThan"},
};

TEST(EnemyRegistry, EveryRowIsTheFrameworksAndNoOtherIs) {
  // EXPECT rather than ASSERT, so the lookups below still run when the table's own check reports
  // something.
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  for (const Row& r : kRows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // Has to stop the test on a missing address, as the next checks read through row.
    ASSERT_NE(row, nullptr) << r.name;
    // Compares the characters, not the pointers.
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/enemies");
  }
  size_t ours = 0;
  // The comparison adds 1 for a row of this subsystem and 0 for another.
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    ours += std::strcmp(bridge::subsystem_of(&row), "game/enemies") == 0;
  // Once the lookups above have passed, a larger count means the table has a row that kRows lacks.
  EXPECT_EQ(ours, std::size(kRows));
}

} // namespace
