// The files and lines that let a scripted run be compared with another: RAM
// dumps, peeks, the display-list capture, the stream hashes, screenshot names
// and the end-of-run report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/options.h"

namespace render {
class TaDecoder;
}

namespace startup {

// Splits the path at its last dot: stem + suffix + extension.
std::string screenshot_name(const std::string& path, const std::string& suffix);

// Writes a file through a temporary name that then takes the target's place;
// false (and no file under the target's name) when a write fails.
bool write_file_atomically(const std::string& path, const void* data, std::size_t size);

// Main RAM to dir/ram-N.bin; silently nothing when it cannot be written.
void dump_ram(const std::string& dir, uint64_t frame);

// Reads each peek and prints the values that changed.
void run_peeks(std::vector<Peek>& peeks, uint64_t frame, std::FILE* out);

// The stream and register hashes of the SORVANE_STREAMS lines.
uint64_t word_hash(const uint32_t* words, std::size_t count);
uint64_t register_hash(const uint32_t* pvr_registers);

// The capture of one display list with the video memory and registers.
class TaCapture {
public:
  TaCapture(uint64_t frame, std::string file) : frame_(frame), file_(std::move(file)) {}
  // A render callback: writes the first list rendered at or after the frame.
  void operator()(const std::vector<uint32_t>& words);

private:
  uint64_t frame_;
  std::string file_;
  bool done_ = false;
};

// One hash line per rendered display list.
class StreamsFile {
public:
  StreamsFile();
  ~StreamsFile();
  StreamsFile(const StreamsFile&) = delete;
  StreamsFile& operator=(const StreamsFile&) = delete;
  // False (message printed) when the file cannot be written.
  bool open(const std::string& path);
  void line(const std::vector<uint32_t>& words, uint64_t sound_hash);
  void close();

private:
  std::FILE* file_ = nullptr;
  uint64_t index_ = 0;
  std::unique_ptr<render::TaDecoder> decoder_;
};

struct AudioCounters {
  uint64_t samples = 0, dropped = 0, refills = 0;
  int lowest = 0, highest = 0;
  double rate_ratio = 1.0;
};

// The end-of-run report on the standard output (audio line only when the
// audio output was opened).
void end_of_run_report(std::FILE* out, const std::string& stop_reason, uint64_t sound_hash, uint64_t unknowns,
                       const AudioCounters* audio);

} // namespace startup
