// Input recordings: a file read as --replay-input reads it, played back over
// the frames it names, and every entry written again as a record line.
#include <cstring>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/scratch.h"
#include "runtime/input_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path path = fuzz::write_scratch_file("input.txt", data, size);
  std::vector<startup::ReplayEntry> entries;
  if (!startup::read_replay(path.string(), entries))
    return 0;
  hw::PadState pad;
  std::size_t index = 0;
  for (const startup::ReplayEntry& e : entries) {
    startup::play(entries, index, e.frame, pad);
    startup::ReplayEntry back;
    FUZZ_CHECK(startup::parse_record_line(startup::record_line(e.frame, e.state).c_str(), back));
    FUZZ_CHECK(back.frame == e.frame && std::memcmp(&back.state, &e.state, sizeof e.state) == 0);
  }
  startup::play(entries, index, ~uint64_t{0}, pad);
  FUZZ_CHECK(index == entries.size());
  return 0;
}
