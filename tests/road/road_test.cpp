// The road: the shipped program on the test disc, from its start-up through
// the boot scene, the logos and the title, to the attract demo after the
// title's wait, and by start and mode select into chapter 1's stage (the
// whole chapter is chapter1_test.cpp's).
#include "tests/road/road.h"

namespace {

using namespace road;

// Mode select asks for chapter 1 on frame 1232; it starts on the next, its
// introduction hands the ships over on frame 1557, and from there its stage
// program scrolls at 2 a frame: 600 by frame 1857.
constexpr uint64_t kStartRoadFrames = 1857;
constexpr uint64_t kChapter1Start = 1233;
// Only the boot scene's start: the title waits, then the attract demo starts
// chapter 1.
const std::string kAttractRoad = "start@100-102";
// The demo starts on frame 1505; its recording plays for 228 frames, and
// the run ends before the stage does.
constexpr uint64_t kAttractRoadFrames = 1790;

// Boot, logos, title; start; main menu, mode select; chapter 1, whose stage
// program sets its light, loads its banks and sends its first enemies as it
// scrolls. A render on every frame after the logos, and the run's recorded
// input replayed gives the same streams.
TEST_F(Road, FromTheBootSceneByStartAndModeSelectIntoChapterOnesStage) {
  const fs::path gdi = make_disc("road-start");
  const std::string frames = std::to_string(kStartRoadFrames);
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kStartRoad, "--record-input", "input.txt", "--saves", "card-1"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after " + frames + " frames\n"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("interpreted instructions by function called from C++"), std::string::npos) << r.out;
  // The machine code the road ran on the interpreter is the test disc's own
  // routines that its object trees, motions and chunk models reach (the
  // quaternion turns, the saved matrix's rotation, vertices with a user
  // word, multi-light vertices with a colour, lit polygon strips of the
  // simple family); every other address it calls is carried. The simple
  // family's vertices with normals and a colour or a user word come later:
  // chapter 3's ring boss and the rankings' background after a game; the
  // simple multi-light family's vertices with a colour and its textured
  // strips for models with near vertices with chapter 5's final battle; the
  // size of a texture kept in memory with chapter 5's boss room.
  const std::set<uint32_t> later = {0x8C0288E8, 0x8C028838, 0x8C02EA38, 0x8C02B804, 0x8C0127AC};
  std::set<uint32_t> ours;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    if (later.count(routine.address) == 0)
      ours.insert(routine.address);
  const std::set<uint32_t> reached = interpreted(r.out);
  std::string listed;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    if (reached.count(routine.address) != 0)
      listed += std::string(listed.empty() ? "" : " ") + routine.name;
  RecordProperty("interpreted", listed);
  EXPECT_EQ(reached, ours) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_a_render_each_frame(read_streams(streams), s, kStartRoadFrames);
  expect_quiet(r.err);
  expect_listed_unset_still_read(r.out);
  // Chapter 1 started on its frame and its stage scrolled to 600; no scene
  // was asked for since.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[4].frame, kChapter1Start);
  const std::vector<Peeked> scroll = peeks(r.out, kScrollPosition), mode = peeks(r.out, kGameMode);
  ASSERT_FALSE(scroll.empty());
  EXPECT_EQ(scroll.back().value, 0x44160000u) << "600.0";
  ASSERT_FALSE(mode.empty());
  EXPECT_EQ(mode.back().frame, kChapter1Start);
  EXPECT_EQ(mode.back().value, 0u);
  // On the way the logos' bank loaded its two texture pages and the title's
  // bank its one through the stepwise loader; the chapter's program set its light and fog, ran its
  // introduction to the hand-over, loaded its first
  // banks (the model files of mode select's bank and of three chapter 1
  // banks), opened the left band with its four sprites, and its script sent
  // two enemy 01 waves, a sway wave, the line waves, a ring and three enemy
  // 02, one of each movement, fifteen shots in all.
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n["textureStepUpload"], 4u) << "the logos' two pages, the title's page and mode select's";
  EXPECT_EQ(n["ch1LightFog1"], 1u);
  EXPECT_EQ(n["ch1Banks1"], 1u);
  EXPECT_EQ(n["ch1IntroEnd"], 1u);
  EXPECT_EQ(n["leftBandSpriteCreate"], 4u);
  EXPECT_EQ(n["modelFileLoad"], 20u)
      << "the common bank's five, mode select's two, chapter 1's nine and background 01's bank's four";
  EXPECT_EQ(n["ch1Enemy01Wave"], 2u);
  EXPECT_EQ(n["ch1Enemy01Spawn"], 9u);
  EXPECT_EQ(n["ch1SwayWave"], 1u);
  EXPECT_EQ(n["ch1SwayCreate"], 12u);
  EXPECT_EQ(n["ch1LineWaves"], 1u);
  EXPECT_EQ(n["ch1LineCreate"], 9u);
  EXPECT_EQ(n["ch1RingCreate"], 1u);
  EXPECT_EQ(n["ch1RingEnemyCreate"], 12u);
  EXPECT_EQ(n["ch1Enemy02Spawn"], 3u);
  EXPECT_EQ(n["ch1Enemy02Init0"], 1u);
  EXPECT_EQ(n["ch1Enemy02Init1"], 1u);
  EXPECT_EQ(n["ch1Enemy02Init2"], 1u);
  EXPECT_EQ(n["bulletSpriteCreate"], 15u) << "enemy 02's shots";
  EXPECT_EQ(n["enemyTreeCreate"], 30u);
  EXPECT_EQ(n["enemyTreeRemove"], 14u) << "the others still in view at the end";
  EXPECT_EQ(n["discErrorScreen"], 0u);

  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", "card-2"},
                                       {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(same_streams(streams, replayed));
}

// The title (its picture), mode select (its two models, textured and lit,
// one with an untextured quad) and chapter 1's introduction (the left band's
// four sprites, the introduction's three title sprites of bank 4 and its
// glows), drawn in a window, as their references show them.
TEST_F(Road, TheTitleAndChapterOneLookAsTheirReferences) {
  const fs::path gdi = make_disc("road-shots");
  const testkit::RunResult r =
      run(gdi, {"--frames", "1341", "--press", kStartRoad, "--window", "--unthrottled", "--scale", "1",
                "--screenshot-at", "700,1000,1340", "--screenshot-path", "shot.ppm"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_quiet(r.err);
  expect_like_reference(folder_ / "shot-700.ppm", "title.ppm");
  expect_like_reference(folder_ / "shot-1000.ppm", "modeselect.ppm");
  expect_like_reference(folder_ / "shot-1340.ppm", "chapter1.ppm");

  // The same run drawing only the frames its shots show (the longer window
  // runs do): each shot comes out as it did, to the byte, though the frames
  // between them change scene and load new textures undrawn.
  const testkit::RunResult only =
      run(gdi,
          {"--frames", "1341", "--press", kStartRoad, "--window", "--unthrottled", "--scale", "1", "--screenshot-at",
           "700,1000,1340", "--screenshot-path", "only.ppm"},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(only.code, 0) << only.err;
  expect_quiet(only.err);
  for (const char* frame : {"700", "1000", "1340"}) {
    const Picture every = read_ppm(folder_ / ("shot-" + std::string(frame) + ".ppm"));
    const Picture shots = read_ppm(folder_ / ("only-" + std::string(frame) + ".ppm"));
    EXPECT_GT(shots.width, 0u) << frame << "\n" << only.err;
    EXPECT_TRUE(shots.rgb == every.rgb) << frame;
  }
}

// Left alone on the title, the game starts its attract demo: chapter 1 with
// the demo flag set, its recording steering and firing player 1's ship.
TEST_F(Road, TheTitleStartsTheAttractDemoAfterItsWait) {
  const fs::path gdi = make_disc("road-attract");
  const testkit::RunResult r = run(gdi, {"--frames", std::to_string(kAttractRoadFrames), "--press", kAttractRoad});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6})) << r.out;
  const std::vector<Peeked> demo = peeks(r.out, kDemoFlag);
  ASSERT_FALSE(demo.empty());
  EXPECT_EQ(demo.back().value, 1u);
  ASSERT_EQ(s.size(), 4u);
  // The demo starts after the title's 901 idle frames.
  EXPECT_GT(s[3].frame, s[2].frame + 900);
  // The recording's runs reach the ship in their order, and end.
  std::vector<uint32_t> input;
  for (const Peeked& p : peeks(r.out, kPlayerInput))
    if (p.frame >= s[3].frame)
      input.push_back(p.value);
  EXPECT_EQ(input, (std::vector<uint32_t>{0x18, 0x14, 0x11, 0x12, 0x10, 0x08, 0x00})) << r.out;
  expect_quiet(r.err);
}

// A bank file missing from the disc: mode select's bank load fails and the
// game shows its disc error screen, frame after frame, until the run ends;
// the host does not fault.
TEST_F(Road, AMissingBankFileShowsTheDiscErrorScreen) {
  const fs::path gdi = make_disc("road-missing", "DIR2/MSBG0.NJ");
  const fs::path streams = folder_ / "streams.txt";
  const testkit::RunResult r =
      run(gdi, {"--frames", "900", "--press", kStartRoad}, {"SORVANE_STREAMS=" + streams.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 900 frames\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("game: a disc read failed; the disc error screen stays until the disc tray opens"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  // The screen renders once in every five frames after the failure.
  const Streams st = read_streams(streams);
  std::vector<uint64_t> frames(st.frames.lower_bound(800), st.frames.end());
  ASSERT_GE(frames.size(), 16u);
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_EQ(frames[i] - frames[i - 1], 5u) << "frame " << frames[i];
  EXPECT_EQ(r.err.find("no function there"), std::string::npos) << r.err;
}

// A model file cut short (mode select's second model loses the last bytes
// of its motions' pointer list, so its last chunk's list runs past the
// file's end): the loader takes the file as unreadable, says so once, and
// the game shows its disc error screen; the host does not fault.
TEST_F(Road, AModelFileCutShortIsTakenAsUnreadable) {
  const fs::path gdi = make_disc("road-cut", "DIR2/MSBG1.NJ", 6);
  const testkit::RunResult r = run(gdi, {"--frames", "900", "--press", kStartRoad});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 900 frames\n"), std::string::npos) << r.out;
  const std::string says = "game: a model file ends inside one of its chunks; the file is taken as unreadable\n";
  const std::size_t at = r.err.find(says);
  EXPECT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(says, at + 1), std::string::npos) << "said once";
  EXPECT_NE(r.err.find("game: a disc read failed; the disc error screen stays until the disc tray opens"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
}

// A program image that is not the game's (compiler-made code, say) gives a
// heap that never allocates: the game ends as it does, and its last message
// names the word of the image that gave it away.
TEST_F(Road, AProgramImageThatIsNotTheGamesIsNamedAsSuch) {
  struct Case {
    const char* name;
    uint32_t cleared; // a word of the test disc's image set to 0
    const char* says;
  };
  const Case cases[] = {
      {"image end", 0x8C0CA324, "its image-end word at 0x8C0CA324 holds 0x00000000"},
      {"allocator record", 0x8C0CB1A8, "word 0 of its allocator record at 0x8C0CB1A8 holds 0x00000000"},
  };
  const fs::path gdi = make_disc("road-not-the-game");
  const std::string bytes = testkit::read_all(folder_ / "boot.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string image = bytes;
    for (std::size_t i = 0; i < 4; ++i)
      image[c.cleared - 0x8C010000u + i] = 0;
    const std::string boot = std::string("boot-") + (c.cleared == 0x8C0CA324 ? "end" : "record") + ".bin";
    std::ofstream(folder_ / boot, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    const testkit::RunResult r =
        testkit::run_program(SORVANE_BINARY, folder_, {"--disc", gdi.string(), "--boot", boot, "--frames", "60"},
                             {unset_watch()});
    EXPECT_EQ(r.code, 0) << r.err;
    expect_no_unset_words(r.out);
    expect_sprites_within_their_files(r.err);
    EXPECT_NE(r.out.find("stop: the game exited"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("game: no memory for the vertex buffer; the game ends; the program image does not look "
                         "like the game's: " +
                         std::string(c.says)),
              std::string::npos)
        << r.err;
  }
}

// On a card that records every chapter as reached, the practice menu starts
// a one-chapter game of any chapter: the practice game of chapter 2 goes from
// the menu straight to its scene, past mode select.
TEST_F(Road, ThePracticeMenuStartsAChapterOnACardThatHasReachedIt) {
  const fs::path gdi = make_disc("road-practice");
  const std::string card = practice_card(gdi);
  const testkit::RunResult r = run(gdi, {"--frames", "1000", "--press", practice_presses(2), "--saves", card});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("card: loaded "), std::string::npos) << r.out;
  const std::vector<Peeked> s = scenes(r.out);
  EXPECT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 7})) << r.out;
}

} // namespace
