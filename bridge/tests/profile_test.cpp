// The interpreter's profile report. The profile flag is read once at program
// start, so the test runs itself again with SORVANE_SH4_PROFILE set.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bridge/interpreter.h"
#include "runtime/guest.h"
#include "testkit/guest_fixture.h"

extern char** environ;

namespace {

constexpr const char* kTest = "ProfileTest.ReportListsTheFortyBusiestOfFiftyFunctions";

int run_self_with_profile() {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
    return -1;
  std::string filter = std::string("--gtest_filter=") + kTest;
  char* argv[] = {self, filter.data(), nullptr};
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e)
    env.push_back(*e);
  std::string flag = "SORVANE_SH4_PROFILE=1";
  env.push_back(flag.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProfileTest : public testkit::GuestTest {};

TEST_F(ProfileTest, ReportListsTheFortyBusiestOfFiftyFunctions) {
  if (std::getenv("SORVANE_SH4_PROFILE") == nullptr) {
    EXPECT_EQ(run_self_with_profile(), 0);
    return;
  }
  guest::sp = 0x8C00F000;
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  // Function i: i nops, then rts with its slot: i + 1 instructions a call.
  uint64_t total = 0;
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
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "interpreted instructions by function called from C++ (" + std::to_string(total) + " in all):\n");
  char first[128];
  std::snprintf(first, sizeof first, "  %08x %12d instructions in %10d calls\n", 0x8C0D0000 + 0x100 * 49, 100, 2);
  EXPECT_EQ(lines[1], first);
  std::snprintf(first, sizeof first, "  %08x %12d instructions in %10d calls\n", 0x8C0D0000 + 0x100 * 10, 22, 2);
  EXPECT_EQ(lines[40], first);
}

} // namespace
