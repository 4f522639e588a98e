// Runs one test of this binary again in a child process with an environment
// variable set, for settings that are read once at program start or on first
// use.
#pragma once

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bridge_tests {

// The child's exit code (0: the test passed there), -1 when it did not run.
inline int run_test_with(const char* test, const char* setting) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
    return -1;
  std::string filter = std::string("--gtest_filter=") + test;
  char* argv[] = {self, filter.data(), nullptr};
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e)
    env.push_back(*e);
  std::string flag = setting;
  env.push_back(flag.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace bridge_tests
