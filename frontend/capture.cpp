/*
 * Writes screenshots and display list captures to disk. Whole files go through one routine that
 * fills a temporary file and renames it into place, so readers find either the old content or the
 * complete new one. A capture is laid out byte by byte in little-endian order before it is handed
 * to that routine, which makes the files independent of the host.
 */
#include "frontend/capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "render/frame.h"

namespace render {

bool write_file_replacing(const std::string& path, const void* data, size_t size, std::string& error) {
  // The process id keeps two running programs from sharing a temporary file, and staying beside
  // the target keeps the rename within one directory.
  const std::string temporary = path + ".tmp-" + std::to_string(static_cast<long>(getpid()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  // write may accept fewer bytes than asked, so the loop continues from where it stopped.
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Saved at once, because close can overwrite errno before the message is made.
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (done != size || !closed) {
    error = std::strerror(done != size ? write_errno : errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> ppm_image(const std::vector<uint32_t>& pixels, unsigned width, unsigned height) {
  char header[64];
  const int n = std::snprintf(header, sizeof header, "P6\n%u %u\n255\n", width, height);
  // Surplus pixels are ignored and missing ones end up black. A 2 by 2 picture has 11 header bytes
  // and 12 colour bytes, 23 in all, however many pixels came in.
  const size_t count = std::min(pixels.size(), size_t{width} * height);
  std::vector<uint8_t> out(header, header + n);
  out.reserve(out.size() + size_t{width} * height * 3);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    out.push_back(static_cast<uint8_t>(p));
    out.push_back(static_cast<uint8_t>(p >> 8));
    out.push_back(static_cast<uint8_t>(p >> 16));
  }
  // A short read-back still gives a file of the size its header states.
  out.resize(static_cast<size_t>(n) + size_t{width} * height * 3, 0);
  return out;
}

std::string capture_name(unsigned counter) {
  char name[32];
  // Three digits are a minimum: 7 gives "007" and 1000 gives "1000".
  std::snprintf(name, sizeof name, "capture-%03u.ta", counter);
  return name;
}

bool write_capture(const std::string& name, const std::vector<uint32_t>& words, const Hardware& hardware) {
  bool all = true;
  bool reported = false;
  // A failure clears the result but does not stop the later files; only the first one is printed.
  auto write = [&](const std::string& path, const void* data, size_t size) {
    std::string error;
    if (write_file_replacing(path, data, size, error))
      return;
    all = false;
    if (!reported)
      std::fprintf(stderr, "window: cannot write %s: %s\n", path.c_str(), error.c_str());
    reported = true;
  };

  std::vector<uint8_t> ta(words.size() * 4);
  for (size_t i = 0; i < words.size(); ++i)
    for (int b = 0; b < 4; ++b)
      ta[4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));
  write(name, ta.data(), ta.size());

  // Without video memory an empty file is still written, replacing one left by an earlier capture
  // of the same name.
  if (hardware.vram)
    write(name + ".vram", hardware.vram, static_cast<size_t>(hardware.vram_size));
  else
    write(name + ".vram", nullptr, 0);

  // Registers are held as host words; the file keeps them little-endian.
  std::vector<uint8_t> regs(capture_register_bytes, 0);
  if (hardware.regs)
    for (size_t i = 0; i < capture_register_bytes / 4; ++i)
      for (int b = 0; b < 4; ++b)
        regs[4 * i + b] = static_cast<uint8_t>(hardware.regs[i] >> (8 * b));
  write(name + ".vram.regs", regs.data(), regs.size());
  return all;
}

} // namespace render
