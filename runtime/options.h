// The run's settings from the command line and the SORVANE_ environment
// variables of the run-time core, and what makes a run scripted.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace startup {

// One scripted press: `mask` held on every frame f with from <= f < to.
struct Press {
  uint64_t from = 0;
  uint64_t to = 0;
  uint16_t mask = 0;
  uint32_t second = 0; // 1: on the second controller
};

struct Options {
  std::string disc = "game/disc/Sorvane (Japan).gdi";
  bool disc_given = false;
  std::string boot, bios, saves;
  uint64_t frames = 0; // 0: no limit
  bool window = false;
  bool unthrottled = false;
  int32_t scale = 0;
  std::vector<uint64_t> screenshot_frames;
  std::string screenshot_path = "sorvane.ppm";
  std::vector<Press> presses;
  std::string wav, record, replay;
  bool audio = true;
};

// A word to show whenever it changes: at `address`, or with `through` at
// `offset` from the guest pointer that `address` holds ("*ADDR+OFF:SIZE").
struct Peek {
  uint32_t address = 0;
  uint32_t size = 1;
  uint64_t last = ~uint64_t{0};
  bool through = false;
  uint32_t offset = 0;
};

struct Poke {
  uint32_t address = 0;
  uint32_t value = 0;
};

struct ShotAfter {
  uint32_t address = 0;
  uint64_t frames = 0;
};

// The variables the start-up and per-frame code read ("set" = present).
struct Environment {
  bool autoplay = false;
  bool shots_after_set = false;
  std::vector<ShotAfter> shots_after;
  // A window run that draws only the display lists of the frames that its
  // --screenshot-at shots show, for speed; the window's pictures between them
  // stand still, and a SORVANE_SHOTS_AFTER shot, whose frame is not known
  // ahead, is refused when its list went undrawn.
  bool shots_only = false;
  bool sh4_test = false;
  std::vector<Peek> peeks;
  std::vector<Poke> pokes;
  std::vector<uint64_t> dump_frames;
  std::string dump_dir;
  bool dump_ta = false;
  uint64_t dump_ta_frame = 0;
  std::string dump_ta_file;
  bool streams_set = false;
  std::string streams;
  bool backtrace = false;
  bool trace_file_set = false, count_file_set = false, unset_file_set = false;
  std::string trace_file, count_file, unset_file;
  uint64_t unknowns = 30;
};

// Reads a number with C's base detection (decimal, 0x hexadecimal, leading 0
// octal) at `p`; false when no digit starts there. `p` moves past the digits.
bool read_number(const char*& p, uint64_t& value);

// Parses argv[1...]. 0 when the run can go on; else the exit code (2), after
// the message and the usage text on `err`.
int parse_options(int argc, char** argv, Options& options, std::FILE* err);
void usage(std::FILE* out);

uint16_t button_mask(std::string_view name);
// Appends the items of a --press list.
void parse_presses(std::string_view list, std::vector<Press>& out);
void parse_frame_list(std::string_view list, std::vector<uint64_t>& out);

std::vector<Peek> parse_peeks(std::string_view text);
std::vector<Poke> parse_pokes(std::string_view text);
std::vector<ShotAfter> parse_shots_after(std::string_view text);
void parse_dump(std::string_view text, std::vector<uint64_t>& frames, std::string& dir);
void parse_dump_ta(std::string_view text, uint64_t& frame, std::string& file);

// Reads the variables through `get` (std::getenv by default); does not call
// diff::watch.
Environment read_environment(const char* (*get)(const char*) = nullptr);

bool scripted(const Options& options, const Environment& env);
inline bool unscripted_window(const Options& options, const Environment& env) {
  return options.window && !scripted(options, env);
}
// Whether a scripted press is for the second controller.
bool any_second(const std::vector<Press>& presses);

} // namespace startup
