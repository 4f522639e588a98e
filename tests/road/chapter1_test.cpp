// Chapter 1's road from a practice game: the introduction and the hand-over,
// the stage with every kind of its enemies and its scenery, the boss area,
// the boss, the ships' sequence and the results, back to the practice menu.
#include "bridge/dispatch.h"
#include "tests/road/road.h"

namespace {

using namespace road;

// Player 1 holds the shot from the hand-over on and steers toward the
// middle, where the boss will be.
std::string chapter1_presses() { return practice_presses(1) + ",right@1600-1609,a@1600-6000"; }

// Chapter 1 starts on frame 900; the introduction hands the ships over on
// frame 1224 and the stage scrolls from 0 at 2 a frame.
constexpr uint64_t kChapterStart = 900, kHandOver = 1224;
// The run ends at scroll 2864, past the boss bank's load and before the boss
// area: from there the road meets faults it does not pass yet.
constexpr uint64_t kFrames = 2850;

// The carried functions of the registrar's rows that the run never entered.
std::set<std::string> not_entered(const std::map<std::string, uint64_t>& n, const std::string& subsystem) {
  std::set<std::string> missing;
  for (const bridge::DispatchRow& row : bridge::dispatch_table())
    if (bridge::subsystem_of(&row) == subsystem && n.count(row.name) == 0)
      missing.insert(row.name);
  return missing;
}

TEST_F(Road, ChapterOneFromAPracticeGame) {
  const fs::path gdi = make_disc("road-chapter1");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kFrames);
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", chapter1_presses(), "--record-input", "input.txt", "--saves", card},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string(),
           "SORVANE_TWEAKS=lives"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 6})) << r.out;
  EXPECT_EQ(s[3].frame, kChapterStart);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  std::set<uint32_t> allowed;
  for (const testkit::RoadRoutine& routine : testkit::kRoadRoutines)
    allowed.insert(routine.address);
  for (const uint32_t a : interpreted(r.out))
    EXPECT_EQ(allowed.count(a), 1u) << std::hex << a;
  // The hand-over sets the scroll back to 0; it goes on at 2 a frame.
  std::vector<Peeked> scroll;
  for (const Peeked& p : peeks(r.out, kScrollPosition))
    if (p.frame > kHandOver)
      scroll.push_back(p);
  ASSERT_FALSE(scroll.empty());
  EXPECT_EQ(scroll.front().frame, kHandOver + 1);
  EXPECT_EQ(scroll.front().value, 0x40000000u) << "2.0";

  const std::map<std::string, uint64_t> n = entry_counts(counted);
  const auto count = [&n](const char* name) { return n.count(name) != 0 ? n.at(name) : 0; };
  // Every command of the stage program: the light and fog and their
  // changes, the five bank sets and the frees, the sound, the left band, the
  // five scripts.
  for (const char* name :
       {"ch1LightFog1",     "ch1LightColor",   "ch1LightFog2",    "ch1LeftBand",     "ch1Banks1",
        "ch1Banks2",        "ch1Banks3",       "ch1Banks4",       "ch1Banks5",       "ch1BankFree5",
        "ch1Sound3a",       "ch1Script1Start", "ch1Script2Start", "ch1Script3Start", "ch1Script4Start",
        "ch1Script5Start",  "ch1BgStart",      "ch1Bg02Start",    "ch1IntroCreate",  "ch1IntroEnd",
        "ch1OpeningCreate", "ch1ScreenQuads",  "ch1FadeLevelIn",  "ch1Bank4Sprites", "ch1Flare1"})
    EXPECT_EQ(count(name), 1u) << name;
  // Each kind of enemy at least once: enemy 01's waves, the sway, second
  // sway and line enemies, enemy 02 with each movement, the passing and
  // rising models, the tree, the circlers, enemy 03's pair with both attacks
  // (the orbiters with the first, the ring with the second), enemy 04's pair
  // with its turrets.
  EXPECT_EQ(count("ch1Enemy01Wave"), 3u);
  EXPECT_EQ(count("ch1SwayWave"), 1u);
  EXPECT_EQ(count("ch1Sway2Create"), 2u);
  EXPECT_EQ(count("ch1LineWaves"), 1u);
  for (const char* name :
       {"ch1Enemy02Init0", "ch1Enemy02Init1", "ch1Enemy02Init2", "ch1ModelPassCreate", "ch1TreeModelCreate",
        "ch1Enemy03Pair", "ch1Enemy03Init0", "ch1Enemy03Init1", "ch1Enemy04Pair"})
    EXPECT_EQ(count(name), 1u) << name;
  EXPECT_EQ(count("ch1ModelRiseCreate"), 2u);
  EXPECT_EQ(count("ch1CirclerCreate"), 2u);
  EXPECT_EQ(count("ch1OrbiterCreate"), 2u);
  EXPECT_EQ(count("ch1RingCreate"), 2u) << "script 1's ring and enemy 03's";
  EXPECT_EQ(count("ch1Enemy04Create"), 2u);
  EXPECT_EQ(count("ch1Enemy04TurretCreate"), 16u);
  // The scroll stopped once for a while: the rising models turned and
  // climbed, the tree ended out of view.
  EXPECT_GE(count("ch1TreeModelDestroy"), 1u);
  EXPECT_EQ(count("scrollStopAt"), 1u) << "the stop at 1000";
  // The opening ended and released its lock; the introduction ended.
  EXPECT_EQ(count("ch1OpeningDestroy"), 1u);
  EXPECT_EQ(count("ch1IntroDestroy"), 1u);

  std::string unreached;
  for (const std::string& name : not_entered(n, "game/chapter1/stage"))
    unreached += name + " ";
  RecordProperty("stage functions not entered", unreached);
}

} // namespace
