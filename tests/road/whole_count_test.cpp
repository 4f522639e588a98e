// The whole game's count: every carried function of the game's folders is
// entered by some road run, but those that the game's own program never
// reaches. Each road run leaves its entry counts in the road's count folder
// (Road::run); this test, run by CTest after every other road test, sums them.
#include "road.h"

#include <cstdio>

namespace road {
namespace {

// The carried functions of the game that no run of the game's program enters,
// each with why: nothing in the game calls it, or only code that is not
// carried does, or it is native and opens no trace scope, or the program
// never meets the case that calls it.
const std::map<std::string, std::string> kNotEnteredByTheGame = {
    {"ch2GunCreate", "reached only from code that is not carried: the guns ride on chapter 2's armed blocks, which "
                     "are not carried; the carried blocks mount none, and neither a spawn record nor a stage command "
                     "can name a block's task as a gun's owner"},
    {"ch2GunPlace", "the gun's own, after ch2GunCreate"},
    {"ch2GunUpdate", "the gun's own, after ch2GunCreate"},
    {"ch2GunDraw", "the gun's own, after ch2GunCreate"},
    {"tutBg", "native and opens no trace scope, so never counted; tutBgJump, its one caller, is"},
    {"vibrationTaskCreate", "reached only when a pad's vibration unit is ready: the native readiness answer of the "
                            "peripheral layer is always 0, so a vibration request ends before it makes its task"},
    {"vibrationTask", "the vibration task's own, after vibrationTaskCreate"},
    {"vibrationTaskDraw", "the vibration task's own, after vibrationTaskCreate"},
    {"vibrationIndex", "the vibration task's own, after vibrationTaskCreate"},
    {"playerDrawOnPath", "a ship drawn while the camera's flat view is 0, which the game's program never draws: the "
                         "stage start sets the view to 1 right after the camera's creation sets it to 0, and the "
                         "only other writers of 0 (chapter 1's introduction, chapter 2's and 3's ships' sequences, "
                         "chapter 5's closing) write it while the ships are hidden, the closing in the frame it "
                         "hides them"},
};

constexpr const char* kCountSuite = "RoadWholeGame";

// Every test of this binary that runs leaves a mark in the count folder, so
// that the count knows which tests of the road ran since the folder was
// emptied: their counts are the whole game's only when all of them did.
class MarkRun : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (std::string(test.test_suite_name()) == kCountSuite)
      return;
    std::error_code failed;
    fs::create_directories(ROAD_COUNTS, failed);
    std::ofstream(fs::path(ROAD_COUNTS) / (counted_test(test) + ".ran")) << "ran\n";
  }
};
[[maybe_unused]] const bool kMarking = (::testing::UnitTest::GetInstance()->listeners().Append(new MarkRun), true);

TEST(RoadWholeGame, EveryCarriedFunctionOfTheGameIsEnteredBySomeRoadRun) {
  if (kSanitized)
    GTEST_SKIP() << "under AddressSanitizer the long roads are skipped or cut short, so whole parts of the game go "
                    "unplayed there; the count is the Release build's";
  const fs::path folder = ROAD_COUNTS;
  std::string missing;
  std::size_t tests = 0, absent = 0;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    if (std::string(suite.name()) == kCountSuite)
      continue;
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (std::string(test.name()).rfind("DISABLED_", 0) == 0)
        continue;
      ++tests;
      if (!fs::exists(folder / (counted_test(test) + ".ran"))) {
        ++absent;
        missing += "\n  " + counted_test(test);
      }
    }
  }
  if (absent != 0)
    GTEST_SKIP() << "the count of the whole game means something only after the whole road suite (ctest -L road): "
                 << absent << " of the " << tests << " road tests left no mark in " << folder
                 << " since it was emptied:" << missing;

  std::map<std::string, uint64_t> entered;
  std::size_t runs = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".counts") {
      ++runs;
      for (const auto& [name, n] : entry_counts(e.path()))
        entered[name] += n;
    }
  ASSERT_GT(runs, 0u) << "no road run left its counts in " << folder;

  struct Folder {
    std::size_t functions = 0, entered = 0, listed = 0;
  };
  std::map<std::string, Folder> folders;
  std::set<std::string> rows;
  std::string never, listed_but_entered;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    const char* subsystem = bridge::subsystem_of(&row);
    if (row.is_stub != 0 || subsystem == nullptr || std::string(subsystem).rfind("game/", 0) != 0)
      continue;
    const std::string name = row.name;
    rows.insert(name);
    Folder& f = folders[subsystem];
    ++f.functions;
    const auto it = entered.find(name);
    const bool in = it != entered.end() && it->second != 0;
    const bool listed = kNotEnteredByTheGame.count(name) != 0;
    f.entered += in ? 1 : 0;
    f.listed += listed ? 1 : 0;
    if (!in && !listed)
      never += "\n  " + name + " (" + subsystem + ")";
    if (in && listed)
      listed_but_entered += "\n  " + name;
  }
  std::printf("the whole game's count over %zu road runs:\n", runs);
  for (const auto& [name, f] : folders)
    std::printf("  %-20s %4zu of %4zu entered, %3zu listed as never entered by the game\n", name.c_str(), f.entered,
                f.functions, f.listed);

  EXPECT_TRUE(never.empty()) << "carried functions of the game that no road run entered:" << never;
  EXPECT_TRUE(listed_but_entered.empty()) << "listed as not entered, but a road run entered them:"
                                          << listed_but_entered;
  std::string unknown;
  for (const auto& [name, why] : kNotEnteredByTheGame)
    unknown += rows.count(name) == 0 ? " " + name : "";
  EXPECT_TRUE(unknown.empty()) << "listed, but no carried function of the game by that name:" << unknown;
}

} // namespace
} // namespace road
