/*
 * Gives the process one scratch folder and puts files into it. Writing a file creates the folder
 * when needed but removes nothing; emptying is left to fresh_folder.
 */
#include "fuzz/scratch.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path folder() {
  // Initialised on the first call, so the base folder and process id stay fixed afterwards.
  static const std::filesystem::path path = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    return base / ("sorvane-fuzz-" + std::to_string(getpid()));
  }();
  return path;
}

} // namespace

std::filesystem::path fresh_folder() {
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
  std::filesystem::create_directories(folder(), ec);
  return folder();
}

std::filesystem::path write_scratch_file(const char* name, const uint8_t* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  const std::filesystem::path path = folder() / name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    // An empty input still leaves an empty file.
    if (size != 0)
      std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

} // namespace fuzz
