/*
 * Streams stereo samples into a ".part" file and renames it to the target once the header holds
 * the final size. Samples collect in a buffer that is written out when full; finishing flushes the
 * rest, rewrites the header in place, closes and renames. Static copies of the descriptor, the
 * paths and the written byte count let a signal handler do the same without the object, and they
 * describe the recording opened last.
 */
#include "runtime/wav.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace startup {

std::atomic<int> WavWriter::signal_fd_{-1};
std::atomic<uint32_t> WavWriter::signal_bytes_{0};
char WavWriter::signal_part_[4096];
char WavWriter::signal_path_[4096];

namespace {

void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The RIFF size counts what follows its own field: the 44-byte header less 8, plus the data. One
// second of sound is 176400 bytes, so the field holds 176436.
void fill_header(uint8_t* h, uint32_t data_bytes) {
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, data_bytes + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1); // PCM
  put16(h + 22, 2); // channels
  put32(h + 24, 44100);
  put32(h + 28, 176400); // bytes per second
  put16(h + 32, 4);      // block size
  put16(h + 34, 16);     // bits per sample
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data_bytes);
}

// A write may take only part of the bytes or be interrupted by a signal, so it goes on until all
// are out or a real error comes.
bool write_all(int fd, const uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

} // namespace

std::vector<uint8_t> wav_header(uint32_t data_bytes) {
  std::vector<uint8_t> h(44);
  fill_header(h.data(), data_bytes);
  return h;
}

WavWriter::~WavWriter() { finish(); }

bool WavWriter::open(const std::string& path) {
  finish();
  path_ = path;
  part_ = path + ".part";
  // The terminator must fit too, and the shorter target path then fits its array as well.
  if (part_.size() >= sizeof signal_part_)
    return false;
  fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0)
    return false;
  uint8_t h[44];
  fill_header(h, 0);
  failed_ = !write_all(fd_, h, sizeof h);
  data_bytes_ = 0;
  used_ = 0;
  std::memcpy(signal_part_, part_.c_str(), part_.size() + 1);
  std::memcpy(signal_path_, path_.c_str(), path_.size() + 1);
  signal_bytes_ = 0;
  // Published last, so a handler that sees the descriptor finds the paths and the count already
  // set.
  signal_fd_ = fd_;
  return true;
}

void WavWriter::sample(int16_t left, int16_t right) {
  if (fd_ < 0)
    return;
  // The buffer size is a multiple of four, so a sample is never split between two flushes.
  if (used_ + 4 > sizeof buffer_)
    flush();
  put16(buffer_ + used_, static_cast<uint16_t>(left));
  put16(buffer_ + used_ + 2, static_cast<uint16_t>(right));
  used_ += 4;
  data_bytes_ += 4;
}

void WavWriter::flush() {
  if (used_ == 0)
    return;
  if (!write_all(fd_, buffer_, used_))
    failed_ = true;
  signal_bytes_ += static_cast<uint32_t>(used_);
  used_ = 0;
}

bool WavWriter::finish() {
  if (fd_ < 0)
    return false;
  flush();
  signal_fd_ = -1;
  uint8_t h[44];
  fill_header(h, data_bytes_);
  bool ok = !failed_ && ::pwrite(fd_, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && std::rename(part_.c_str(), path_.c_str()) == 0;
  if (!ok)
    ::unlink(part_.c_str());
  return ok;
}

void WavWriter::finish_from_signal() {
  // The exchange claims the descriptor, so a second signal finds -1 and leaves.
  const int fd = signal_fd_.exchange(-1);
  if (fd < 0)
    return;
  // The signal may come between a buffer's write and its count: the header
  // takes what the file holds, whole samples only.
  uint32_t data = signal_bytes_.load();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size >= 44) {
    const uint64_t held = static_cast<uint64_t>(st.st_size) - 44;
    // The mask drops a partial sample, so 10 bytes held become 8. The cap, 0xFFFFFFD8, keeps the
    // size field, 36 larger, within 32 bits.
    data = static_cast<uint32_t>(std::min<uint64_t>(held & ~uint64_t{3}, 0xFFFFFFFFu - 39));
    if (held != data)
      (void)::ftruncate(fd, static_cast<off_t>(44 + uint64_t{data}));
  }
  uint8_t h[44];
  fill_header(h, data);
  if (::pwrite(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h)) {
    ::close(fd);
    ::rename(signal_part_, signal_path_);
  }
}

} // namespace startup
