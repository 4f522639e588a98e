// Recording and replay of the first controller: a text file with one line per
// change of its state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/hw.h"

namespace startup {

struct ReplayEntry {
  uint64_t frame = 0;
  hw::PadState state;
};

inline constexpr const char* kRecordHeader = "# frame buttons rtrigger ltrigger joy_x joy_y joy2_x joy2_y\n";

// One record line with its newline.
std::string record_line(uint64_t frame, const hw::PadState& state);
// A record line's eight fields; false for a line that does not have them.
bool parse_record_line(const char* line, ReplayEntry& entry);

// Reads a recording. False when the file cannot be read (the message is
// printed); comments, empty and malformed lines are skipped.
bool read_replay(const std::string& path, std::vector<ReplayEntry>& out);

// Plays the entries due at `frame` into `pad`, advancing `index`.
void play(const std::vector<ReplayEntry>& entries, std::size_t& index, uint64_t frame, hw::PadState& pad);

class Recorder {
public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();
  // Opens the file and writes the header; false (message printed) when it
  // cannot be written.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  // Writes a line when nothing was recorded yet or the state changed.
  void record(uint64_t frame, const hw::PadState& state);

private:
  std::FILE* file_ = nullptr;
  bool once_ = false;
  hw::PadState last_;
};

} // namespace startup
