// Runs of a whole boot image: the program's own start-up and the game's core
// on a disc of the start-up's files, with two scenes of machine code that make
// counting tasks. What the run shows comes from its report and its peeks of
// the game's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "game/core/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/frame_driver.h"
#include "testkit/run_program.h"
#include "testkit/test_disc.h"

extern "C" {
#include "game/core/tests/sh4/boot_scenes.h"
}

namespace testkit::blobs {
extern const Blob sh4_scene_one, sh4_scene_two;
}

namespace {

namespace fs = std::filesystem;
using namespace game::core;

class BootRun : public coretest::CoreTest {
protected:
  // A folder with the disc and the boot image.
  fs::path make_run(const std::string& stem) {
    testkit::DiscBuilder disc;
    disc.title = "SORVANE BOOT RUN";
    testkit::boot_files(*image, disc);
    // The memory card file's name and texts.
    testkit::card_file_data(*image, {.name = "BOOTRUN.SYS",
                                     .id = "BOOT RUN",
                                     .comment = "BOOT RUN",
                                     .manager = "BOOT RUN SAVE",
                                     .application = "BOOT RUN"});
    testkit::library_tables(*image);
    EXPECT_LE(testkit::blobs::sh4_scene_one.base + testkit::blobs::sh4_scene_one.size,
              testkit::blobs::sh4_scene_two.base);
    const std::vector<uint8_t> bytes =
        testkit::boot_image_bytes(*image, {&testkit::blobs::sh4_scene_one, &testkit::blobs::sh4_scene_two});
    const fs::path gdi = disc.build(testkit::temp_folder(stem));
    EXPECT_TRUE(testkit::write_bytes(gdi.parent_path() / "boot.bin", bytes));
    return gdi;
  }

  testkit::RunResult run(const fs::path& gdi, std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), {"--disc", gdi.string(), "--boot", "boot.bin"});
    return testkit::run_program(SORVANE_BOOT_PROGRAM, gdi.parent_path(), std::move(args), env);
  }
};

// The values a peek showed for an address, in frame order.
std::vector<std::pair<uint64_t, uint32_t>> peeks(const std::string& out, uint32_t address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08x", address);
  const std::regex line(std::string("peek frame ([0-9]+): 0x") + hex + " = 0x([0-9a-f]+)");
  std::vector<std::pair<uint64_t, uint32_t>> values;
  for (auto m = std::sregex_iterator(out.begin(), out.end(), line); m != std::sregex_iterator(); ++m)
    values.push_back({std::stoull((*m)[1]), static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))});
  return values;
}

const std::string kPeeks = "SORVANE_PEEK=0x8C15C560,0x8C15C524:4,0x8C0D11E0:4,0x8C0D11E4:4";

uint32_t last(const std::vector<std::pair<uint64_t, uint32_t>>& values) {
  return values.empty() ? 0 : values.back().second;
}

// What none of these runs says: a call that nothing answered, the game's
// or the card's complaints, a heap that a game write broke, a stray guest
// write, a drawing library that met unset data. The only machine code run
// is the scenes' own: no callee of the game on these roads is unbuilt.
void expect_quiet(const std::string& err) {
  for (const char* text :
       {"no function there", "game: ", "saves: ", "system: a block outside the heap", "guest: ", "ninja: "})
    EXPECT_EQ(err.find(text), std::string::npos) << text << "\n" << err;
  const std::regex interpreted("call to 0x([0-9a-f]{8}): no C\\+\\+ function");
  const uint32_t tasks[2] = {testkit::blobs::sh4_scene_one.symbol("scene_one_count"),
                             testkit::blobs::sh4_scene_two.symbol("scene_two_count")};
  for (auto m = std::sregex_iterator(err.begin(), err.end(), interpreted); m != std::sregex_iterator(); ++m) {
    const uint32_t address = static_cast<uint32_t>(std::stoul((*m)[1], nullptr, 16));
    EXPECT_TRUE(address == tasks[0] || address == tasks[1]) << (*m)[0];
  }
}

// The first scene's task asks for the second after its K frames: the scene
// changes on frame K + 2 of the game (frame 1 and frame K + 2 start the
// scenes, the others run the tasks). Every task frame renders once; at the
// frame limit the last one's lists are still queued.
TEST_F(BootRun, TheScenesRunInTurnAndEachTaskFrameRenders) {
  const fs::path gdi = make_run("boot-run");
  const testkit::RunResult r = run(gdi, {"--frames", "60"}, {kPeeks});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: frame limit after 60 frames\n"), std::string::npos) << r.out;
  const auto scenes = peeks(r.out, kSceneId), frames = peeks(r.out, kFrameCount);
  ASSERT_EQ(scenes.size(), 3u) << r.out;
  EXPECT_EQ(scenes[1].second, 1u);
  EXPECT_EQ(scenes[2].second, 2u);
  std::optional<uint32_t> frame_at_change;
  for (const auto& [video, count] : frames)
    if (video == scenes[2].first)
      frame_at_change = count;
  EXPECT_EQ(frame_at_change, BOOT_SCENE_FRAMES + 2);
  const uint32_t one = last(peeks(r.out, BOOT_SCENE_ONE_COUNT)), two = last(peeks(r.out, BOOT_SCENE_TWO_COUNT));
  EXPECT_EQ(one, BOOT_SCENE_FRAMES);
  EXPECT_GT(two, 0u);
  EXPECT_EQ(last(frames), one + two + 2);
  EXPECT_NE(r.out.find("renders " + std::to_string(one + two - 1) + ", "), std::string::npos) << r.out;
  expect_quiet(r.err);
}

// With the autosave option on, the scene change writes the save block to the
// card folder before the second scene starts.
TEST_F(BootRun, TheAutosaveBetweenTheScenesLeavesTheCardFile) {
  const fs::path gdi = make_run("boot-autosave");
  const uint32_t option = kSaveBlock + kSaveAutosave;
  char poke[48];
  std::snprintf(poke, sizeof poke, "SORVANE_POKE=0x%08X=1", option);
  const testkit::RunResult r = run(gdi, {"--frames", "100", "--saves", "card"}, {kPeeks, poke});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(last(peeks(r.out, kSceneId)), 2u) << r.out;
  const fs::path file = gdi.parent_path() / "card" / "BOOTRUN_SYS.VMS";
  ASSERT_TRUE(fs::exists(file)) << r.out << r.err;
  EXPECT_NE(r.out.find("card: saved "), std::string::npos) << r.out;
  const std::string bytes = testkit::read_all(file);
  EXPECT_EQ(bytes.size() % 512, 0u);
  const std::size_t block = bytes.find(std::string("BOOT RUN\0", 9));
  ASSERT_NE(block, std::string::npos);
  ASSERT_GT(bytes.size(), block + kSaveAutosave);
  EXPECT_EQ(bytes[block + kSaveAutosave], 1); // the block as the run left it
  expect_quiet(r.err);
}

// A reset (A, B, X and Y held, start pressed) in the first scene quits the
// game: the run ends as the game's exit ends it, every task frame rendered.
TEST_F(BootRun, AResetInTheFirstSceneEndsTheRunAsTheGameExiting) {
  const fs::path gdi = make_run("boot-reset");
  const testkit::RunResult r =
      run(gdi, {"--frames", "100", "--press", "a@20-40,b@20-40,x@20-40,y@20-40,start@25"}, {kPeeks});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("stop: the game exited after "), std::string::npos) << r.out;
  EXPECT_EQ(last(peeks(r.out, kSceneId)), 1u) << r.out;
  const uint32_t one = last(peeks(r.out, BOOT_SCENE_ONE_COUNT));
  EXPECT_GT(one, 0u);
  EXPECT_LT(one, BOOT_SCENE_FRAMES);
  EXPECT_NE(r.out.find("renders " + std::to_string(one) + ", "), std::string::npos) << r.out;
  expect_quiet(r.err);
}

} // namespace
