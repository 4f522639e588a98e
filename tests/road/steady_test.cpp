// The road's verdict does not follow the host: the game's streams come out
// the same whether the host plays the run headless as fast as it can or in a
// window paced to the wall clock with its sound playing, its pictures shown
// late and its audio device pulling samples late and early.
#include "tests/road/road.h"

namespace {

using namespace road;

// The boot scene, the logos, the title with its music, start, the main menu.
constexpr uint64_t kFrames = kSanitized ? 400 : 960;

TEST_F(Road, TheHostsTimingDoesNotReachTheGamesStreams) {
  const fs::path gdi = make_disc("road-host-timing");
  const fs::path headless = folder_ / "headless.txt", windowed = folder_ / "windowed.txt";
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult a =
      run(gdi, {"--frames", frames, "--press", kStartRoad, "--saves", "card-1"}, {"SORVANE_STREAMS=" + headless.string()});
  ASSERT_EQ(a.code, 0) << a.err;
  const testkit::RunResult b =
      run(gdi, {"--frames", frames, "--press", kStartRoad, "--saves", "card-2", "--window", "--scale", "1"},
          {"SORVANE_STREAMS=" + windowed.string(), "SORVANE_HOST_JITTER=12"});
  ASSERT_EQ(b.code, 0) << b.err;
  // The host's timing was perturbed, every way.
  const std::regex said("host jitter: ([0-9]+) presents delayed, ([0-9]+) audio pulls late, ([0-9]+) early");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(b.err, m, said)) << b.err;
  for (int i = 1; i <= 3; ++i)
    EXPECT_GT(std::stoull(m[i]), 0u) << m[0];
  // The sound plays: its hash moves on the way, so the streams compare it.
  std::set<std::string> sound;
  for (const std::string& line : read_streams(headless).hashes)
    sound.insert(line.substr(line.rfind(' ') + 1));
  EXPECT_GT(sound.size(), 100u);
  EXPECT_TRUE(same_streams(headless, windowed));
}

} // namespace
