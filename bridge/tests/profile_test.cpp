// Settings of the interpreter read once: the profile report and interpret-all
// mode. Each test runs itself again with its variable set.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bridge/interpreter.h"
#include "bridge/tests/respawn.h"
#include "runtime/guest.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace {

// The child process uses this string as its gtest filter, so it has to match the suite and test
// name below exactly; rename them together.
constexpr const char* kTest = "ProfileTest.ReportListsTheFortyBusiestOfFiftyFunctions";

class ProfileTest : public testkit::GuestTest {};

// Runs in two roles. The parent finds the variable unset, starts this same test in a child with it
// set and checks for exit code 0; the child finds it set, skips that branch and does the real
// work, which also stops the respawning.
TEST_F(ProfileTest, ReportListsTheFortyBusiestOfFiftyFunctions) {
  if (std::getenv("SORVANE_SH4_PROFILE") == nullptr) {
    EXPECT_EQ(bridge_tests::run_test_with(kTest, "SORVANE_SH4_PROFILE=1"), 0);
    return;
  }
  guest::sp = 0x8C00F000;
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  // Function i: i nops, then rts with its slot: i + 1 instructions a call.
  uint64_t total = 0;
  // The functions start 0x100 bytes apart. The longest, i = 49, takes 49 nops, rts and the slot,
  // 102 bytes, so none overlaps the next. Two calls each give a total of 2 * (1 + ... + 50) =
  // 2550.
  for (uint32_t i = 0; i < 50; ++i) {
    const uint32_t at = 0x8C0D0000 + 0x100 * i;
    for (uint32_t k = 0; k < i; ++k)
      guest::write16(at + 2 * k, 0x0009);
    guest::write16(at + 2 * i, 0x000B);
    guest::write16(at + 2 * i + 2, 0x0009);
    sh4::run(at, args);
    sh4::run(at, args);
    total += 2 * (i + 1);
  }
  std::FILE* f = std::tmpfile();
  sh4::report_profile(f);
  std::rewind(f);
  std::vector<std::string> lines;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr)
    lines.emplace_back(line);
  std::fclose(f);
  // One heading and forty rows. The total in the heading still counts the ten functions that get
  // no row.
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "interpreted instructions by function called from C++ (" + std::to_string(total) + " in all):\n");
  char first[128];
  // Rows run from the busiest down: function 49 executes 50 instructions a call, 100 in two calls.
  std::snprintf(first, sizeof first, "  %08x %12d instructions in %10d calls\n", 0x8C0D0000 + 0x100 * 49, 100, 2);
  EXPECT_EQ(lines[1], first);
  // The fortieth row is function 10 with 2 * 11 = 22 instructions; functions 0 to 9 drop off the
  // end.
  std::snprintf(first, sizeof first, "  %08x %12d instructions in %10d calls\n", 0x8C0D0000 + 0x100 * 10, 22, 2);
  EXPECT_EQ(lines[40], first);
}

constexpr const char* kInterpretAll = "ProfileTest.InterpretAllCoversEveryAliasInsideTheImage";

TEST_F(ProfileTest, InterpretAllCoversEveryAliasInsideTheImage) {
  if (std::getenv("SORVANE_INTERPRET_ALL") == nullptr) {
    EXPECT_FALSE(sh4::interpret_all());
    EXPECT_FALSE(sh4::interpreted(0xAC01124C)); // njStopDisplay, P2 form
    EXPECT_TRUE(sh4::interpreted(0x8C01124C));
    // The variable is set without a value: getenv then returns a non-null pointer, which is enough
    // for the child to pass this branch.
    EXPECT_EQ(bridge_tests::run_test_with(kInterpretAll, "SORVANE_INTERPRET_ALL="), 0);
    return;
  }
  // The end is exclusive: the last check below expects this very address not to be interpreted.
  guest::image_end = 0x8C0CA2B8;
  EXPECT_TRUE(sh4::interpret_all());
  EXPECT_TRUE(sh4::interpreted(0x8C01124C));
  EXPECT_TRUE(sh4::interpreted(0xAC01124C));
  EXPECT_TRUE(sh4::interpreted(0x0C050000));
  EXPECT_FALSE(sh4::interpreted(0x8C04C280)); // syBtExit stays native
  EXPECT_FALSE(sh4::interpreted(0xAC06B09C)); // textPrintf stays native
  EXPECT_FALSE(sh4::interpreted(0x8C0C6BBC)); // the tutorial background too
  EXPECT_FALSE(sh4::interpreted(0x8C00FFFE));
  EXPECT_FALSE(sh4::interpreted(0x8C0CA2B8));
}

constexpr const char* kHistogram = "ProfileTest.HistogramCountsEachInstructionAddress";

TEST_F(ProfileTest, HistogramCountsEachInstructionAddress) {
  const char* path = std::getenv("SORVANE_SH4_PCS");
  if (path == nullptr) {
    const std::string file = (testkit::temp_folder("bridge-pcs") / "pcs.txt").string();
    EXPECT_EQ(bridge_tests::run_test_with(kHistogram, ("SORVANE_SH4_PCS=" + file).c_str()), 0);
    return;
  }
  guest::sp = 0x8C00F000;
  // mov #3,r1; loop: dt r1; bf loop; rts; nop. The slot is not sampled.
  const uint16_t code[] = {0xE103, 0x4110, 0x8BFD, 0x000B, 0x0009};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write16(0x8C0D0000 + 2 * i, code[i]);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  sh4::run(0x8C0D0000, args);
  sh4::report_profile(stdout);
  std::FILE* f = std::fopen(path, "r");
  ASSERT_NE(f, nullptr);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  // r1 counts 3, 2, 1, so dt and bf run three times; bf jumps back twice and falls through once r1
  // is zero.
  EXPECT_EQ(text, "8c0d0000 1\n8c0d0002 3\n8c0d0004 3\n8c0d0006 1\n");
  // With the variable gone from the environment the histogram is not written.
  std::remove(path);
  // The pointer from getenv may not survive unsetenv, so the name is copied first.
  const std::string kept = path;
  unsetenv("SORVANE_SH4_PCS");
  sh4::report_profile(stdout);
  std::FILE* again = std::fopen(kept.c_str(), "r");
  EXPECT_EQ(again, nullptr);
  if (again != nullptr)
    std::fclose(again);
}

} // namespace
