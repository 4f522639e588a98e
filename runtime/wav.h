// The sound recording (16-bit stereo WAV at 44.1 kHz) and the running hash of
// every sample the sound chip produces.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace startup {

inline constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
inline constexpr uint64_t kHashPrime = 0x100000001b3ull;

// One sample folded into the sound hash: one XOR of the whole stereo word.
constexpr uint64_t hash_sample(uint64_t hash, int16_t left, int16_t right) {
  const uint32_t w = uint32_t{static_cast<uint16_t>(left)} | uint32_t{static_cast<uint16_t>(right)} << 16;
  return (hash ^ w) * kHashPrime;
}

// The 44-byte header for `data_bytes` of sample data.
std::vector<uint8_t> wav_header(uint32_t data_bytes);

// Writes a WAV file through a temporary file that takes the target's name when
// the recording is finished, so that an unfinished recording never stands
// under the target's name with a wrong header.
class WavWriter {
public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  // Creates the file with a header for no data; false when it cannot.
  bool open(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  void sample(int16_t left, int16_t right);
  // Writes the final header and gives the file its name. False when a write
  // failed on the way.
  bool finish();
  // The data bytes written so far (wraps after 4 GiB, as the header does).
  uint32_t data_bytes() const { return data_bytes_; }

  // Finishes the open recording from a signal handler: only write, pwrite,
  // rename and close.
  static void finish_from_signal();

private:
  void flush();

  int fd_ = -1;
  std::string path_, part_;
  uint32_t data_bytes_ = 0;
  bool failed_ = false;
  uint8_t buffer_[16384];
  std::size_t used_ = 0;
  // What a signal handler needs, set when data reaches the file.
  static std::atomic<int> signal_fd_;
  static std::atomic<uint32_t> signal_bytes_;
  static char signal_part_[4096];
  static char signal_path_[4096];
};

} // namespace startup
