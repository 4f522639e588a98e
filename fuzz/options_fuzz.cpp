// The command line and the SORVANE_ environment as start-up reads them. The
// input is NUL-separated fields: the arguments, an empty field, then
// NAME=value settings of the environment.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/report.h"
#include "diagnostics/diff.h"
#include "diagnostics/trace.h"
#include "frontend/tweaks.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "runtime/options.h"
#include "runtime/variables.h"

namespace {

// Every SORVANE_ variable the program reads, from the program's one list of
// them. Most are read once, at their first use; those that the calls below
// read are read again on each input.
constexpr auto& kVariables = variables::kAll;

std::FILE* sink() {
  static std::FILE* f = std::fopen("/dev/null", "w");
  return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      fields.emplace_back();
    else
      fields.back().push_back(static_cast<char>(data[i]));
  }
  std::vector<std::string> args{"sorvane"};
  size_t i = 0;
  for (; i < fields.size() && !fields[i].empty(); ++i)
    args.push_back(fields[i]);

  static std::string entries[std::size(kVariables)];
  for (const char* name : kVariables)
    unsetenv(name);
  for (++i; i < fields.size(); ++i) {
    const size_t eq = fields[i].find('=');
    if (eq == std::string::npos || eq == 0)
      continue;
    const std::string name = fields[i].substr(0, eq);
    for (size_t v = 0; v < std::size(kVariables); ++v)
      if (name == kVariables[v]) {
        // The environment points into entries[v], which is out of it before
        // it changes. (setenv keeps a copy of every value it was ever given,
        // which fills a long run's memory.)
        unsetenv(kVariables[v]);
        entries[v] = fields[i];
        putenv(entries[v].data());
      }
  }

  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  startup::Options options;
  if (startup::parse_options(static_cast<int>(args.size()), argv.data(), options, sink()) != 0)
    return 0;
  startup::Environment env = startup::read_environment();
  startup::scripted(options, env);
  startup::any_second(options.presses);
  // What a frame does with them: the screenshot names and the peeks.
  for (uint64_t frame : options.screenshot_frames)
    startup::screenshot_name(options.screenshot_path, "-" + std::to_string(frame));
  hw::system();
  startup::run_peeks(env.peeks, 0, sink());
  tweaks::from_environment();
  trace::init();
  diff::init();
  // The interrupt log's frame, which the program reads once and keeps.
  static volatile uint64_t log_from;
  log_from = cpu::interrupt_log_from(std::getenv(variables::kLogInterrupts));
  return 0;
}
