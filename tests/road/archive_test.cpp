// Textures from an archive: mode select's second model loads its texture
// page from a texture archive of its own (its bank's file list names the
// archive beside the model file), so the archive reader runs when mode
// select's bank loads, the page reaches the texture manager under the
// archive's name and global index, and the model draws with it. An archive
// cut short on the disc stops the game in the disc error screen.
#include "tests/road/road.h"

#include "game/core/globals.h"
#include "sdk/ninja/globals.h"

namespace {

using namespace road;
namespace core = game::core;

// The word of a bank's record that points at its model entries; mode
// select's bank is bank 2, and the archive's model its second entry.
uint32_t models_of(uint32_t bank) { return core::kBanks + bank * core::kBankSize + core::kBankModels; }
constexpr uint32_t kSecondModel = core::kModelEntrySize;
// Mode select runs, its models drawn, and no panel confirmed yet.
constexpr uint64_t kFrames = 1000;
const std::string kToModeSelect = "start@100-102,start@700-702,a@760-762,a@900-902";

// The archive page's orange and blue (texels 0xFBE0 and 0x001F), lit and
// fogged by mode select's light and fade, in the box below the panels where
// the second model's child alone draws: the first model's page there would
// be teal and purple.
bool orange(int r, int g, int b) { return r >= 24 && 2 * r >= 3 * b && r > g && g > b; }
bool blue(int r, int g, int b) { return b >= 24 && 10 * b >= 14 * r && 10 * b >= 13 * g; }

TEST_F(Road, ModeSelectsSecondModelTakesItsTexturesFromItsArchive) {
  const fs::path gdi = make_disc("road-archive");
  const fs::path streams = folder_ / "streams.txt", replayed = folder_ / "replayed.txt";
  const fs::path counted = folder_ / "counts.txt";
  const std::string frames = std::to_string(kFrames);
  // The second model's texture flag and its texture list (an NJTL block on
  // the heap: its names at +8, the first name's buffer at +20).
  peeks_ = {peek_through(models_of(2), kSecondModel + core::kModelTexFlag, 1),
            peek_through(models_of(2), kSecondModel + core::kModelTexList)};
  const testkit::RunResult r =
      run(gdi, {"--frames", frames, "--press", kToModeSelect, "--record-input", "input.txt", "--saves", "card-1"},
          {"SORVANE_STREAMS=" + streams.string(), "SORVANE_SH4_PROFILE=1", "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);
  expect_only_road_routines(r.out);
  EXPECT_EQ(value_on(peeks_through(r.out, models_of(2), kSecondModel + core::kModelTexFlag), kFrames), 1u)
      << "the second model's textures loaded";
  const uint32_t list = value_on(peeks_through(r.out, models_of(2), kSecondModel + core::kModelTexList), kFrames);
  ASSERT_NE(list, 0u);

  // Every function of the archive reader ran, once for the one archive.
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  expect_entered(n, carried_functions("game/core", {"pvm", "textureListFromPvm", "copy2", "copy4"}), {});
  EXPECT_EQ(n.at("textureListFromPvm"), 1u);
  EXPECT_EQ(n.at("pvmReadEntries"), 1u);
  EXPECT_EQ(n.at("copy4"), 1u) << "the one entry's global index";
  EXPECT_EQ(n.count("discErrorScreen"), 0u);

  // The run's recorded input, replayed, gives the same streams; it peeks the
  // list's count and its entry, which the archive filled: its number (0)
  // with the global-index attribute, the link to the texture it entered, and
  // the archive's name for it over the name the model's list gave.
  peeks_ = {peek_word(list + 4, 4), peek_word(list + 12, 4), peek_word(list + 16, 4), peek_word(list + 20, 4),
            peek_word(list + 24)};
  const testkit::RunResult again = run(gdi, {"--frames", frames, "--replay-input", "input.txt", "--saves", "card-2"},
                                       {"SORVANE_STREAMS=" + replayed.string()});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(read_streams(streams).hashes, read_streams(replayed).hashes);
  const auto word = [&](uint32_t at) { return value_on(peeks(again.out, at), kFrames); };
  EXPECT_EQ(word(list + 4), 1u);
  EXPECT_EQ(word(list + 12) & 0x0080FFFFu, 0x00800000u);
  EXPECT_NE(word(list + 16), 0u);
  EXPECT_EQ(word(list + 20), 0x4742534Du) << "MSBG";
  EXPECT_EQ(word(list + 24), static_cast<uint32_t>('1'));
}

// Mode select in a window: the second model's child, below the panels,
// shows the archive's orange and blue page; the first model's quads above
// the panels their own teal and purple page.
TEST_F(Road, ModeSelectsArchivePageDrawsOnItsModel) {
  if (kSanitized)
    GTEST_SKIP() << "a windowed run: the headless run of the archive stands for it";
  const fs::path gdi = make_disc("road-archive-shot");
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kFrames + 1), "--press", kToModeSelect, "--window", "--unthrottled", "--scale",
           "1", "--screenshot-at", std::to_string(kFrames), "--screenshot-path", "shot.ppm"},
          {"SORVANE_SHOTS_ONLY=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  expect_quiet(r.err);
  const Picture shot = read_ppm(folder_ / "shot.ppm");
  const Box below_the_panels = {290, 397, 370, 440};
  EXPECT_GE(pixels(shot, below_the_panels, orange), 200u);
  EXPECT_GE(pixels(shot, below_the_panels, blue), 200u);
  expect_like_reference(folder_ / "shot.ppm", "archive-modeselect.ppm");
}

// The archive cut short on the disc (its texture's last texels lost): the
// reader stops at the file's end, the bank loader fails and the game shows
// its disc error screen from within mode select's bank load.
TEST_F(Road, AnArchiveCutShortStopsInTheDiscErrorScreen) {
  const fs::path gdi = make_disc("road-archive-cut", "DIR2/MSBG1.PVM", 16);
  const fs::path counted = folder_ / "counts.txt";
  const testkit::RunResult r = run(gdi, {"--frames", std::to_string(kFrames), "--press", kToModeSelect},
                                   {"SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5})) << r.out;
  const std::string says = "game: a disc read failed; the disc error screen stays until the disc tray opens\n";
  EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  expect_quiet(without_said(r.err, std::initializer_list<std::string>{says}));
  EXPECT_TRUE(std::regex_search(r.out, std::regex("bankLoadFiles\n +discErrorScreen\n"))) << r.out;
  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("textureListFromPvm"), 1u);
}

} // namespace
