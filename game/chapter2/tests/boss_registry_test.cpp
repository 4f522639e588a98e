// Every function of the boss half has its row at its address, under its name.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "bridge/dispatch.h"
#include "game/chapter2/boss.h"
#include "game/chapter2/tests/boss_fixture.h"

namespace {

// One expected entry of the dispatch table: a guest address and the name its row must carry.
struct Row {
  uint32_t address;
  const char* name;
};
constexpr Row kRows[] = {
    {0x8C09EF6C, "ch2BossCreate"},
    {0x8C09EF14, "ch2BossDestroy"},
    {0x8C09D750, "ch2BossUpdate"},
    {0x8C09C624, "ch2BossDraw"},
    {0x8C09FAAC, "ch2BossSign"},
    {0x8C09FA1C, "ch2BossSignUpdate"},
    {0x8C09F904, "ch2BossSignDraw"},
    {0x8C09D434, "ch2BossEnter"},
    {0x8C09C4A0, "ch2BossNodeKeep0"},
    {0x8C09C480, "ch2BossNodeFlat1"},
    {0x8C09C490, "ch2BossNodeFlat2"},
    {0x8C09C458, "ch2BossNodeKeepCore0"},
    {0x8C09C46C, "ch2BossNodeKeepCore1"},
    {0x8C09BFA0, "ch2BossNodeKeep6"},
    {0x8C09C26C, "ch2BossNodeKeep4"},
    {0x8C09C394, "ch2BossNodeKeep5"},
    {0x8C09C0CC, "ch2BossNodeKeep7"},
    {0x8C09C280, "ch2BossPart4Draw"},
    {0x8C09C3A8, "ch2BossPart5Draw"},
    {0x8C09BFB4, "ch2BossPart6Draw"},
    {0x8C09C0E0, "ch2BossPart7Draw"},
    {0x8C09C234, "ch2BossPart4Hit"},
    {0x8C09C330, "ch2BossPart5Hit"},
    {0x8C09BF68, "ch2BossPart6Hit"},
    {0x8C09C068, "ch2BossPart7Hit"},
    {0x8C09C194, "ch2BossPoints4"},
    {0x8C09BEC0, "ch2BossPoints6"},
    {0x8C09C4B4, "ch2BossCoreGlow"},
    {0x8C09C9B0, "ch2BossFirePoints"},
    {0x8C09CAC4, "ch2BossSpinFire"},
    {0x8C09CBE0, "ch2BossSpriteFire"},
    {0x8C09CE4C, "ch2BossVolley"},
    {0x8C09CD80, "ch2BossVolleyUpdate"},
    {0x8C09CC8C, "ch2BossVolleyDraw"},
    {0x8C09CFD4, "ch2BossPart45Fall"},
    {0x8C09D1D8, "ch2BossPart67Fall"},
    {0x8C09CE90, "ch2BossDebris"},
    {0x8C09F808, "ch2BossCoverCreate"},
    {0x8C09F5FC, "ch2BossCoverUpdate"},
    {0x8C09F550, "ch2BossCoverDraw"},
};

// Checks both directions. The loop finds each listed row in the table, and the count afterwards
// shows that the table has no further row of this subsystem. The count proves that only while the
// addresses in kRows are all different.
TEST(BossRegistry, EveryRowIsTheBosssAndNoOtherIs) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  for (const Row& r : kRows) {
    const bridge::DispatchRow* row = bridge::find_dispatch(r.address);
    // Stops the test here, because the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_STREQ(bridge::subsystem_of(row), "game/chapter2/boss");
  }
  size_t ours = 0;
  // The comparison yields 0 or 1, so the sum is the number of rows whose subsystem text matches.
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    ours += std::strcmp(bridge::subsystem_of(&row), "game/chapter2/boss") == 0;
  EXPECT_EQ(ours, std::size(kRows));
  // The fixed number catches a row removed from kRows and the dispatch table together, which the
  // line above would let pass.
  EXPECT_EQ(ours, 40u);
}

using BossRows = bosstest::BossTest;

// Runs on the boss scene through the alias, which also gives the suite its name; an empty string
// means that no row was reported.
TEST_F(BossRows, EveryRowEntersItsFunctionAtItsAddress) {
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/chapter2/boss"), "");
}

} // namespace
