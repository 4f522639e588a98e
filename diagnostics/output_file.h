// A file the diagnostics write: filled under a temporary name and renamed over
// the target only when complete, so an interrupted run leaves the old file.
#pragma once

#include <cstdio>
#include <string>

namespace diff::detail {

class OutputFile {
public:
  explicit OutputFile(const char* path);
  ~OutputFile();
  // Null when the temporary file cannot be made.
  std::FILE* get() const { return file_; }
  // Closes the file and moves it into place; false when that fails.
  bool commit();

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

private:
  std::string path_, temp_;
  std::FILE* file_ = nullptr;
};

} // namespace diff::detail
