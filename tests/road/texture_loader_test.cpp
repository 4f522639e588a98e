// A game quit while a bank's textures load in the background: the pause
// holds the loader's task where it stands, and the scene change that the
// quit makes stops the stepwise texture loader and releases the bank loader,
// so that the next game's banks load again from their lists' first entries.
#include "game/core/globals.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace core = game::core;

// Chapter 5's boss room, bank 9: the chapter's start asks for it in the
// background, and the loader takes its six models' texture lists of nine
// entries (eight files and one kept in memory) one entry a frame, from the
// frame after the scene's start for 48 frames.
constexpr uint32_t kRoomBank = core::kBanks + 9 * core::kBankSize + core::kBankState;
constexpr uint64_t kRoomLoad = 48;
constexpr uint8_t kLoading = 2, kLoaded = 0, kEmpty = 0xFF;

// A practice game of chapter 5 (its scene from frame 1020); player 1 pauses
// at frame 1040, in the room's load, moves up round to quit and chooses it:
// the title, on frame 1117. From the title's press-start screen a second
// practice game of chapter 5 (its scene from frame 1620): the first game's
// presses from the title on, 600 frames later.
const std::string kPresses = practice_presses(5) + ",start@1040-1042,up@1070-1072,a@1100-1102," +
                             shifted(practice_presses(5), 600).substr(std::string("start@700-702,").size());
constexpr uint64_t kFirstGame = 1020, kPaused = 1041, kQuit = 1117, kSecondGame = 1620, kFrames = 1700;

TEST_F(Road, AGameQuitWhileABanksTexturesLoadStopsTheLoaderAndTheNextGameLoadsAgain) {
  const fs::path gdi = make_disc("road-texture-loader");
  const std::string card = practice_card(gdi);
  const fs::path streams = folder_ / "streams.txt", counted = folder_ / "counts.txt";
  peeks_ = {peek_word(core::kPauseState), peek_word(core::kTextureLoaderActive), peek_word(core::kBankLoaderBusy),
            peek_word(kRoomBank), peek_word(core::kStepPosition, 4)};
  const testkit::RunResult r =
      run(gdi, {"--frames", std::to_string(kFrames), "--press", kPresses, "--saves", card},
          {"SORVANE_TWEAKS=lives", "SORVANE_STREAMS=" + streams.string(), "SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Peeked> s = scenes(r.out);
  ASSERT_EQ(ids(s), (std::vector<uint32_t>{1, 2, 4, 10, 4, 10})) << r.out;
  EXPECT_EQ(s[3].frame, kFirstGame);
  EXPECT_EQ(s[4].frame, kQuit);
  EXPECT_EQ(s[5].frame, kSecondGame);
  expect_a_render_each_frame(read_streams(streams), s, kFrames);
  expect_quiet(r.err);

  const auto changes = [&](uint32_t address, uint64_t from) {
    std::vector<std::pair<uint64_t, uint32_t>> v;
    for (const Peeked& p : peeks(r.out, address))
      if (p.frame >= from)
        v.emplace_back(p.frame, p.value);
    return v;
  };
  using Changes = std::vector<std::pair<uint64_t, uint32_t>>;
  // The pause from the frame after the press to the quit.
  EXPECT_EQ(changes(core::kPauseState, kFirstGame), (Changes{{kPaused, 1}, {kQuit, 0}}));
  // Both loaders busy from the room's first entry, through the pause, until
  // the quit stops them; in the second game the room loads to its end (the
  // same 48 frames), which a loader left busy would never begin.
  const Changes busy = {{kFirstGame + 1, 1}, {kQuit, 0}, {kSecondGame + 1, 1}, {kSecondGame + 1 + kRoomLoad, 0}};
  EXPECT_EQ(changes(core::kTextureLoaderActive, kFirstGame), busy);
  EXPECT_EQ(changes(core::kBankLoaderBusy, kFirstGame), busy);
  EXPECT_EQ(changes(kRoomBank, kFirstGame), (Changes{{kFirstGame, 1},
                                                     {kFirstGame + 1, kLoading},
                                                     {kQuit, kEmpty},
                                                     {kSecondGame, 1},
                                                     {kSecondGame + 1, kLoading},
                                                     {kSecondGame + 1 + kRoomLoad, kLoaded}}));
  // The stop puts the loader's list position back to the first entry, where
  // the second game's load begins.
  EXPECT_EQ(value_on(peeks(r.out, core::kStepPosition), kQuit), 0u);
  EXPECT_EQ(value_on(peeks(r.out, core::kStepPosition), kSecondGame + 1), 1u) << "its first entry done";

  const std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_EQ(n.at("textureLoadStop"), 1u) << "the quit's scene change, the one made while the loader was busy";
  // The texture kept in memory: its header read at the end of each model's
  // list, of the two lists done before the pause, then of all six.
  EXPECT_EQ(n.at("textureStepMemoryHeader"), 2u + 6u);
  EXPECT_EQ(n.count("discErrorScreen"), 0u);
}

} // namespace
