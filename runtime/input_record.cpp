/*
 * Turns controller states into text lines and back, so that a session can be recorded and fed in
 * again by frame number. Recorder writes lines through record_line, read_replay parses them with
 * parse_record_line, and play applies the entries as frames pass. Both line functions must agree
 * on field order and on hexadecimal buttons with decimal axes and triggers.
 */
#include "runtime/input_record.h"

#include <cinttypes>
#include <cstring>
#include <fstream>

namespace startup {

std::string record_line(uint64_t frame, const hw::PadState& s) {
  char line[128];
  std::snprintf(line, sizeof line, "%llu %04x %u %u %u %u %u %u\n", static_cast<unsigned long long>(frame),
                unsigned{s.buttons}, unsigned{s.right_trigger}, unsigned{s.left_trigger}, unsigned{s.stick_x},
                unsigned{s.stick_y}, unsigned{s.stick2_x}, unsigned{s.stick2_y});
  return line;
}

bool parse_record_line(const char* line, ReplayEntry& e) {
  unsigned long long frame = 0;
  unsigned buttons = 0, rt = 0, lt = 0, x = 0, y = 0, x2 = 0, y2 = 0;
  // The entry is untouched unless all eight fields convert; text after them is ignored.
  if (std::sscanf(line, "%llu %x %u %u %u %u %u %u", &frame, &buttons, &rt, &lt, &x, &y, &x2, &y2) != 8)
    return false;
  e.frame = frame;
  e.state.buttons = static_cast<uint16_t>(buttons);
  e.state.right_trigger = static_cast<uint8_t>(rt);
  e.state.left_trigger = static_cast<uint8_t>(lt);
  e.state.stick_x = static_cast<uint8_t>(x);
  e.state.stick_y = static_cast<uint8_t>(y);
  e.state.stick2_x = static_cast<uint8_t>(x2);
  e.state.stick2_y = static_cast<uint8_t>(y2);
  return true;
}

bool read_replay(const std::string& path, std::vector<ReplayEntry>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "--replay-input %s: cannot read it\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    ReplayEntry e;
    if (parse_record_line(line.c_str(), e))
      out.push_back(e);
  }
  // A folder opens as a stream too; its first read fails.
  if (in.bad()) {
    std::fprintf(stderr, "--replay-input %s: cannot read it\n", path.c_str());
    out.clear();
    return false;
  }
  std::printf("input: replaying %zu controller changes from %s\n", out.size(), path.c_str());
  return true;
}

// Entries must be in frame order. With entries for frames 3, 5 and 9, a call for frame 6 applies
// the first two, so 5 wins, and leaves the index at 2.
void play(const std::vector<ReplayEntry>& entries, std::size_t& index, uint64_t frame, hw::PadState& pad) {
  while (index < entries.size() && entries[index].frame <= frame)
    pad = entries[index++].state;
}

Recorder::~Recorder() {
  if (file_)
    std::fclose(file_);
}

bool Recorder::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_ || std::fputs(kRecordHeader, file_) < 0 || std::fflush(file_) != 0) {
    std::fprintf(stderr, "--record-input %s: cannot write it\n", path.c_str());
    if (file_)
      std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  // Makes the first record() write a line even when the state equals the default one.
  once_ = false;
  last_ = hw::PadState{};
  return true;
}

void Recorder::record(uint64_t frame, const hw::PadState& state) {
  // A bytewise comparison works because PadState's eight bytes are all fields, with no padding.
  if (!file_ || (once_ && std::memcmp(&state, &last_, sizeof state) == 0))
    return;
  std::fputs(record_line(frame, state).c_str(), file_);
  // Flushed per line, so an abort does not lose lines held in the buffer.
  std::fflush(file_);
  last_ = state;
  once_ = true;
}

} // namespace startup
