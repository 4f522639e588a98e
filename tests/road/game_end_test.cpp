// The game's own end: a pad reset (A, B, X and Y held, start pressed) in the
// boot scene or during the attract demo asks the frame loop to quit; the game
// releases its tasks, loads, banks and sound, closes its sound system, and the
// program exits before the run's frame limit.
#include "tests/road/road.h"

namespace {

using namespace road;

// The reset's presses from `frame`: the four buttons held for 20 frames, start
// pressed among them.
std::string reset_at(uint64_t frame) {
  const std::string held = std::to_string(frame) + "-" + std::to_string(frame + 20);
  return "a@" + held + ",b@" + held + ",x@" + held + ",y@" + held + ",start@" + std::to_string(frame + 10) + "-" +
         std::to_string(frame + 12);
}

TEST_F(Road, APadResetInTheBootSceneOrTheAttractDemoEndsTheGame) {
  const fs::path gdi = make_disc("road-game-end");
  struct Case {
    const char* where;
    std::string presses;
    uint32_t scene;   // the scene the reset ends
    uint64_t reset;   // the frame of the start press
  };
  // The boot scene's card notice waits for start; the title hands over to the
  // attract demo on frame 1505 (road_test.cpp), whose first frames load the
  // chapter's banks in the background.
  const Case cases[] = {
      {"the boot scene", reset_at(60), 1, 70},
      {"the attract demo", "start@100-102," + reset_at(1500), 6, 1510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const fs::path counted = folder_ / "counts.txt";
    const testkit::RunResult r =
        run(gdi, {"--frames", "2000", "--press", c.presses}, {"SORVANE_COUNT_FILE=" + counted.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("stop: the game exited"), std::string::npos) << r.out;
    const std::vector<Peeked> s = scenes(r.out);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().value, c.scene) << r.out;
    // Nothing runs after the reset's frame: the loop ends between frames.
    const std::vector<Peeked> input = peeks(r.out, kPlayerInput);
    ASSERT_FALSE(input.empty());
    EXPECT_LE(input.back().frame, c.reset + 1) << r.out;
    const std::map<std::string, uint64_t> counts = entry_counts(counted);
    // Each once: the release closes the sound ports, then the sound system.
    for (const char* f : {"gameRelease", "soundClose", "soundSystemFinish"}) {
      const auto it = counts.find(f);
      EXPECT_TRUE(it != counts.end() && it->second == 1) << f;
    }
    expect_quiet(r.err);
  }
}

} // namespace
