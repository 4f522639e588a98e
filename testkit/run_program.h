// Runs a program of the build as a child process in a folder, as a user would
// from a shell there, and collects its exit code and output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct RunResult {
  int code = -1;
  std::string out, err;
};

// The whole file as bytes, empty when it cannot be read.
std::string read_all(const std::filesystem::path& p);

// Runs `binary` in `dir` with the arguments; the environment is this
// process's without its SORVANE_ variables and without a display, plus `env`.
// A settings folder of the run's own (under `dir`) keeps the machine user's
// settings out of it.
RunResult run_program(const std::string& binary, const std::filesystem::path& dir, std::vector<std::string> args,
                      const std::vector<std::string>& env = {});

} // namespace testkit
