/*
 * Output goes to a temporary file, which commit() renames over the target; an object destroyed
 * without a commit deletes it.
 */
#include "diagnostics/output_file.h"

namespace diff::detail {

OutputFile::OutputFile(const char* path) : path_(path), temp_(path_ + ".part") {
  file_ = std::fopen(temp_.c_str(), "w");
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) {
    std::fclose(file_);
    std::remove(temp_.c_str());
  }
}

bool OutputFile::commit() {
  if (file_ == nullptr)
    return false;
  const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  // Cleared even on failure, so the destructor does not close it again.
  file_ = nullptr;
  if (!written || !closed || std::rename(temp_.c_str(), path_.c_str()) != 0) {
    std::remove(temp_.c_str());
    return false;
  }
  return true;
}

} // namespace diff::detail
