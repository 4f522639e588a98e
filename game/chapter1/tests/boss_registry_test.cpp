// The boss half's rows: every function at its address, the table sound, and
// the stage program's calls by address reaching the commands.
#include <gtest/gtest.h>

#include <string>

#include "bridge/dispatch.h"
#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/globals.h"
#include "game/placeholders.h"
#include "sdk/kit/carried.h"

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;

// Walks the numbered addresses from 0 to kCount - 1 and asks the dispatch table for each one's row
// and subsystem.
TEST(BossRegistry, EveryFunctionHasItsRowAndThePlaceholdersAreTheHalfsOwn) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  for (unsigned n = 0; n < kCount; ++n) {
    const uint32_t address = game::chapter1::boss_entry::at(n);
    // Addresses are four bytes apart, so function 2 sits at 0x88250008. A changed base or spacing
    // fails here before the lookup.
    EXPECT_EQ(address, 0x88250000u + 4 * n);
    const bridge::DispatchRow* row = bridge::find_dispatch(address);
    ASSERT_NE(row, nullptr) << std::hex << address;
    EXPECT_EQ(std::string(bridge::subsystem_of(row)), "game/chapter1/boss") << std::hex << address;
  }
  // The address just past the last function must have no row, so a row added there without raising
  // kCount is noticed.
  EXPECT_EQ(bridge::find_dispatch(game::chapter1::boss_entry::at(kCount)), nullptr);
  for (const uint32_t known : {game::chapter1::kCh1BossMotion, game::chapter1::kCh1FogFar})
    EXPECT_NE(bridge::find_dispatch(known), nullptr) << std::hex << known;
}

// The helper returns text naming the rows that do not reach their own function, so an empty string
// is the pass.
TEST_F(BossTest, EveryRowEntersItsFunctionAtItsAddress) {
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/chapter1/boss"), "");
}

TEST_F(BossTest, TheStageCommandsAndTheFarFogAnswerCallsByAddress) {
  direct_double(at::kUvStripsFind);
  // Gives bank 4 a model table before the start command runs, as that command also creates the
  // opening.
  guest::write32(game::core::kBanks + 4 * game::core::kBankSize + game::core::kBankModels, 0x8C350000);
  for (const uint32_t command : {kCh1BgStart, kCh1Bg01CreateJump, kCh1Bg02Start, kCh1BossArea})
    carried::call(command, {});
  EXPECT_EQ(tasks(0).size(), 1u + 1 + 1 + 2 + 1) << "opening, 00, 01, 02b and 02, 03";
  EXPECT_EQ(tasks(5).size(), 1u) << "the boss area's flare";
  // The boss is the one task in list 3, apart from the six scenery tasks in list 0.
  carried::call(kCh1BossCreate, {});
  EXPECT_EQ(tasks(3).size(), 1u);
  carried::call(game::chapter1::kCh1FogFar, {});
  EXPECT_EQ(tasks(5).size(), 2u);
}

} // namespace
