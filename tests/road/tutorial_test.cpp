// The tutorial from the main menu: its stage program loads its banks, lights
// the scene, runs its background and pad diagram, shows the difficulty
// banner, its captions, a prompt and a pause, sends its small and large
// enemies while its recording flies the ship, fades out and goes back to the
// title.
#include "tests/road/road.h"

#include "game/scenes/globals.h"
#include "game/stage/globals.h"

namespace {

using namespace road;

// The boot scene's card notice, the title's start, then the main menu's
// fifth row: the tutorial.
const std::string kToTheTutorial =
    "start@100-102,start@700-702,down@760-762,down@790-792,down@820-822,down@850-852,a@880-882";
// The save block's difficulty option (0, easy: the banner shows).
constexpr uint32_t kDifficultyOption = game::core::kSaveBlock + game::scenes::kSaveDifficultyOption;
constexpr uint64_t kFrames = 2300;

class Tutorial : public Road {
protected:
  // A run on a card of its own whose difficulty option is easy.
  testkit::RunResult run_tutorial(const fs::path& gdi, const std::string& card, std::vector<std::string> args,
                                  std::vector<std::string> env) {
    char easy[32];
    std::snprintf(easy, sizeof easy, "0x%08X=0", kDifficultyOption);
    args.insert(args.end(), {"--saves", practice_card(gdi, card, easy)});
    return run(gdi, std::move(args), std::move(env));
  }
};

TEST_F(Tutorial, FromTheMainMenuItsProgramRunsItsPhasesAndItsEnemiesThenTheTitle) {
  const fs::path gdi = make_disc("road-tutorial");
  peeks_ = {peek_word(game::stage::kStagePhase)};
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult r =
      run_tutorial(gdi, "card-1", {"--frames", frames, "--press", kToTheTutorial, "--record-input", "input.txt"},
                   {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1",
                    "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 11, 4})) << r.out;
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  // No machine code but the test disc's own routines.
  expect_only_road_routines(r.out);
  // Its seven phases, each after its lock's release: 120, 130, 200 frames
  // (and the 45-frame pause, whose first frame still runs the updates), 250,
  // 300, 120 and the fade-out's 100; then the end, back to the title.
  std::vector<uint64_t> phases;
  for (const Peeked& p : peeks(r.out, game::stage::kStagePhase))
    if (p.frame >= s[3].frame && (phases.empty() || p.value != phases.size()))
      if (p.value == phases.size() + 1)
        phases.push_back(p.frame - s[3].frame);
  EXPECT_EQ(phases, (std::vector<uint64_t>{121, 251, 495, 745, 1045, 1165, 1265}));
  EXPECT_EQ(s[4].frame - s[3].frame, 1266u);
  // Every carried function of the tutorial ran, but one that no count sees.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/scenes", {"tut", "sceneTutorial"}),
                 {{"tutBg", "native without a trace scope, so never counted; tutBgJump, its one caller, is"}});
  // Its captions and their draws, the prompt's and the pause's lengths, the
  // banner's 240 draws; one of each enemy kind, and the large gunner's ten
  // shots (the large aimer falls to the ship's shots before its volley).
  EXPECT_EQ(n.at("tutCaption"), 6u);
  EXPECT_EQ(n.at("tutPromptUpdate"), 120u);
  EXPECT_EQ(n.at("tutPauseDraw"), 45u);
  EXPECT_EQ(n.at("tutDifficultyDraw"), 240u);
  for (const char* spawn :
       {"tutDropper", "tutSlider", "tutStopper", "tutSwooper", "tutBigGunner", "tutBigAimer", "tutBigStopper"})
    EXPECT_EQ(n.at(spawn), 1u) << spawn;
  EXPECT_EQ(n.at("bulletSpriteFireAt10508"), 10u);

  // The run's recorded input, replayed on a card like the first, gives the
  // same streams.
  const testkit::RunResult again = run_tutorial(gdi, "card-2", {"--frames", frames, "--replay-input", "input.txt"},
                                                {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// A caption over the pad diagram, with the prompt's pulse below, drawn in a
// window (only the shot's frame draws), 190 frames into the tutorial.
TEST_F(Tutorial, ItsCaptionAndPadDiagramLookAsTheirReference) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the tutorial's headless run stands for it";
  const fs::path gdi = make_disc("road-tutorial-shot");
  constexpr uint64_t kShot = 1100;
  const testkit::RunResult r =
      run_tutorial(gdi, "card-shot",
                   {"--frames", std::to_string(kShot + 1), "--press", kToTheTutorial, "--window", "--unthrottled",
                    "--scale", "1", "--screenshot-at", std::to_string(kShot), "--screenshot-path", "shot.ppm"},
                   {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 11})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot.ppm", "tutorial.ppm");
}

} // namespace
