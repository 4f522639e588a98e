// The native memory card: one host file per card file in the card folder.
// Every operation is complete when it returns; the card is never busy.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bridge/call.h"
#include "diagnostics/diff.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/variables.h"
#include "sdk/backup/backup.h"

namespace fs = std::filesystem;

namespace saves {

namespace {

// Answers the game's card calls straight from the host folder: no table of files is kept in
// memory, so each call sees the folder as it stands. A guest name becomes a host path through
// file_path; a load reads the file into a vector and then copies it to guest memory, and a save
// checks the room, copies guest memory into a vector and hands that to replace_file. Load and save
// both record their result for buGetLastError, while the other calls leave it alone. Both throw
// before touching the folder when the shadow flag is set.
std::string& folder() {
  static std::string f = "saves";
  return f;
}

int32_t g_last_error = 0;

// Rounds up, so a partly filled block counts as a whole one: 513 bytes give (513 + 511) / 512 = 2
// blocks, 512 give 1, and an empty file gives 0.
uint32_t blocks_of(uint64_t bytes) { return static_cast<uint32_t>((bytes + kBlockBytes - 1) / kBlockBytes); }

std::string absolute_of(const std::string& path) {
  std::error_code ec;
  const fs::path a = fs::absolute(path, ec);
  return ec ? path : a.string();
}

bool fail(Step step) { return g_fail_step == step; }

// Writes all of the bytes, through short writes and interruptions.
bool write_all(int fd, const uint8_t* bytes, size_t size) {
  if (fail(Step::write))
    return false;
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    // A return of zero is a failure too, since retrying on it could loop without progress.
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads the whole file or up to the limit; false on a read error.
bool read_all(int fd, std::vector<uint8_t>& out, size_t limit) {
  // Sized to the limit so that read can fill it in place; the resize at the end cuts it to what
  // arrived, so a short file gives a short vector and no zero padding.
  out.assign(limit, 0);
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, out.data() + got, limit - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

// Writes the file beside its final name and moves it there, so that an
// interrupted save leaves the old file whole: the temporary file is made anew
// (never through a link someone left at its name), flushed and renamed, and
// the folder flushed after the rename.
bool replace_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string part = path + ".part";
  // A part file left by a failed save would make the O_EXCL open fail, so it goes first; finding
  // none is the normal case.
  if (::unlink(part.c_str()) != 0 && errno != ENOENT)
    return false;
  const int fd =
      fail(Step::create) ? -1 : ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  bool ok = write_all(fd, bytes.data(), bytes.size());
  ok = ok && !fail(Step::sync) && ::fsync(fd) == 0;
  // The close stands first in the expression so that it runs even after a failed write and the
  // descriptor is not leaked. Its own failure counts as well, because a delayed write error can
  // surface there.
  ok = (::close(fd) == 0 && !fail(Step::close)) && ok;
  ok = ok && !fail(Step::rename) && ::rename(part.c_str(), path.c_str()) == 0;
  if (!ok)
    return false;
  const std::string dir = fs::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a folder that cannot be flushed is reported and the
  // save still counts as done.
  if (dfd < 0 || ::fsync(dfd) != 0)
    std::fprintf(stderr, "card: the folder of %s was not flushed: %s\n", absolute_of(path).c_str(),
                 std::strerror(errno));
  if (dfd >= 0)
    ::close(dfd);
  return true;
}

// A guest name with no characters would give the bare ".VMS", which has no
// extension and so escapes the block count.
bool empty_name(uint32_t name) { return guest::read8(name) == 0; }

} // namespace

void set_directory(const std::string& f) { folder() = f; }
const std::string& directory() { return folder(); }

// Stops at a zero byte or after 12 characters, so a name of full length needs no terminator:
// "SAVE.01" becomes "SAVE_01.VMS". Slashes turn into underscores too, which keeps the result a
// plain file name.
std::string guest_string(uint32_t name) {
  std::string out;
  for (uint32_t i = 0; i < 12; ++i) {
    const char c = static_cast<char>(guest::read8(name + i));
    if (c == 0)
      break;
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    out += keep ? c : '_';
  }
  return out + ".VMS";
}

std::string file_path(uint32_t name) { return (fs::path(folder()) / guest_string(name)).string(); }

// The path left out is compared as text, so it has to be built from the folder and the name as
// file_path does. Part files have another extension and are not counted.
uint64_t blocks_used(const std::string& left_out) {
  uint64_t used = 0;
  std::error_code ec;
  fs::directory_iterator it(folder(), ec);
  if (ec)
    return 0;
  for (const fs::directory_entry& e : it) {
    std::error_code fe;
    if (!e.is_regular_file(fe) || e.path().extension() != ".VMS" || e.path().string() == left_out)
      continue;
    const uintmax_t size = e.file_size(fe);
    if (!fe)
      used += blocks_of(size);
  }
  return used;
}

void log(const char* operation, uint32_t name, int32_t result) {
  // The environment is read once, at the first call.
  static const bool on = std::getenv(variables::kLogFiles) != nullptr;
  if (on)
    std::fprintf(stderr, "saves: %s %s: %d\n", operation, guest_string(name).c_str(), result);
}

} // namespace saves

namespace game {

using namespace saves;

int32_t buInit(uint32_t, uint32_t, gptr<void>, uint32_t callback) {
  // The callback runs inside this call, before buInit returns, with zeroed arguments.
  if (callback != 0) {
    CallArgs args{};
    guest::call(callback, args);
  }
  return 0;
}

int32_t buIsReady(int drive) { return drive == 0 ? 1 : 0; }

int32_t buStat(int) { return 0; }

int32_t buGetLastError(int) { return g_last_error; }

// The answer is in blocks, so 1025 bytes give 3; the negative codes can share the return value
// because a block count is never negative.
int32_t buGetFileSize(int drive, gptr<char> name) {
  std::error_code ec;
  const std::string path = file_path(name.addr);
  const uintmax_t size = fs::file_size(path, ec);
  int32_t result;
  if (drive != 0)
    result = kNoCard;
  else if (ec || empty_name(name.addr))
    result = kNoFile;
  else
    result = static_cast<int32_t>(blocks_of(size));
  log("size of", name.addr, result);
  return result;
}

int32_t buLoadFile(int drive, gptr<char> name, gptr<void> buffer, uint32_t blocks) {
  if (diff::g_shadow != 0)
    throw diff::Abort("reads the memory card");
  const std::string path = file_path(name.addr);
  int32_t result = 0;
  std::vector<uint8_t> bytes;
  std::error_code ec;
  if (drive != 0) {
    result = kNoCard;
  } else if (empty_name(name.addr) || !fs::is_regular_file(path, ec)) {
    result = kNoFile;
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // No more than the card holds, whatever the block count says.
    const uint64_t limit = std::min<uint64_t>(uint64_t{blocks} * kBlockBytes, uint64_t{kCardBlocks} * kBlockBytes);
    if (fd < 0) {
      result = kNoFile;
    } else {
      // With 300 blocks asked for, the limit is the smaller of 153600 and 102400 bytes; the 64-bit
      // product keeps a huge count from wrapping to a small one.
      if (!read_all(fd, bytes, static_cast<size_t>(limit))) {
        result = kNoFile;
        std::fprintf(stderr, "card: %s not loaded: %s\n", absolute_of(path).c_str(), std::strerror(errno));
      }
      ::close(fd);
    }
  }
  // Set on success as well, which clears an earlier error.
  g_last_error = result;
  log("load", name.addr, result);
  if (result != 0)
    return result;
  // Copies just the bytes read: past the end of a short file the guest buffer keeps its old
  // contents, and a failed load never gets here.
  guest::write_bytes(buffer.addr, bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::printf("card: loaded %s\n", absolute_of(path).c_str());
  return 0;
}

int32_t buSaveFile(int drive, gptr<char> name, gptr<const void> buffer, uint32_t blocks, gptr<void>, uint32_t) {
  if (diff::g_shadow != 0)
    throw diff::Abort("writes the memory card");
  const std::string path = file_path(name.addr);
  std::error_code ec;
  fs::create_directories(folder(), ec);
  int32_t result = 0;
  // The order of the tests decides which code the guest sees. The room test leaves out the file
  // being replaced: with 190 blocks used, 10 of them by this file, a save of 20 makes 180 + 20 =
  // 200 and still fits.
  if (drive != 0)
    result = kNoCard;
  else if (ec)
    result = kNoFolder;
  else if (empty_name(name.addr))
    result = kNotWritten;
  else if (blocks_used(path) + blocks > kCardBlocks) // 64 bits: no wrap
    result = kCardFull;
  else {
    // The room test has held blocks to 200 at most, so this is no more than 102400 bytes and the
    // cast to 32 bits loses nothing.
    std::vector<uint8_t> bytes(size_t{blocks} * kBlockBytes);
    guest::read_bytes(buffer.addr, bytes.data(), static_cast<uint32_t>(bytes.size()));
    result = replace_file(path, bytes) ? 0 : kNotWritten;
  }
  g_last_error = result;
  log("save", name.addr, result);
  if (result != 0)
    std::fprintf(stderr, "card: %s not saved: %s\n", absolute_of(path).c_str(),
                 result == kCardFull ? "the card is full" : "the file cannot be written");
  else
    std::printf("card: saved %s\n", absolute_of(path).c_str());
  return result;
}

int32_t buIsExistFile(int drive, gptr<char> name, Word, Word, float, float, float, float) {
  int32_t result;
  if (drive != 0) {
    result = kNoCard;
  } else {
    std::error_code ec;
    result = !empty_name(name.addr) && fs::exists(file_path(name.addr), ec) ? 0 : kNoFile;
  }
  log("look for", name.addr, result);
  return result;
}

int32_t buGetDiskFree(int drive, int, Word, Word, float, float, float, float) {
  if (drive != 0)
    return kNoCard;
  const uint64_t used = blocks_used("");
  // Files put into the folder by other means can exceed 200 blocks; the test comes before the
  // unsigned subtraction, which would wrap.
  return used >= kCardBlocks ? 0 : static_cast<int32_t>(kCardBlocks - used);
}

} // namespace game
