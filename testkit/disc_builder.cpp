/*
 * Turns a title and a list of files into a disc folder with a .gdi index, and cleans up after
 * tests. build() writes the files under root, runs genisoimage over them, rewraps the result as
 * raw sectors if asked, and writes the index last. temp_folder() registers each folder it makes in
 * a shared list, which a gtest listener empties as each test ends.
 */
#include "testkit/disc_builder.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testkit {

namespace {

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with fixed arguments (no shell); true on exit status 0.
bool run(const std::vector<std::string>& args) {
  // The pointers refer into args, which outlives the call; posix_spawn reads the array up to the
  // null pointer. argv[0] is used as a path, with no search of PATH.
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Wraps 2,048-byte user sectors into raw mode-1 sectors (sync, header, data,
// zeroed error-correction bytes).
std::vector<uint8_t> to_raw(const std::vector<uint8_t>& cooked, uint32_t first_lba) {
  std::vector<uint8_t> raw;
  // Rounds up, so 2,049 bytes make two sectors and the last is filled with zeros.
  const std::size_t sectors = (cooked.size() + 2047) / 2048;
  raw.reserve(sectors * 2352);
  for (std::size_t s = 0; s < sectors; ++s) {
    uint8_t header[16] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    // Header addresses start 150 sectors, two seconds at 75 a second, before sector 0. Sector
    // 45000 becomes 45150, which is minute 10, second 2, frame 0, stored as the BCD bytes 0x10,
    // 0x02, 0x00.
    const uint32_t lba = first_lba + static_cast<uint32_t>(s) + 150;
    auto bcd = [](uint32_t v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); };
    header[12] = bcd(lba / 4500);
    header[13] = bcd(lba / 75 % 60);
    header[14] = bcd(lba % 75);
    header[15] = 1;
    raw.insert(raw.end(), header, header + 16);
    const std::size_t begin = s * 2048;
    const std::size_t n = std::min<std::size_t>(2048, cooked.size() - begin);
    raw.insert(raw.end(), cooked.begin() + static_cast<std::ptrdiff_t>(begin),
               cooked.begin() + static_cast<std::ptrdiff_t>(begin + n));
    // Pads the user data to 2,048 bytes and adds the 288 after it: 16 + 2,048 + 288 = 2,352.
    raw.insert(raw.end(), 2048 - n + 288, 0);
  }
  return raw;
}

} // namespace

DiscBuilder& DiscBuilder::add_file(std::string name, std::vector<uint8_t> bytes) {
  files.push_back({std::move(name), std::move(bytes)});
  return *this;
}

std::filesystem::path DiscBuilder::build(const std::filesystem::path& folder) const {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  const fs::path root = folder / "root";
  fs::create_directories(root);
  for (const DiscFile& f : files) {
    fs::create_directories((root / f.name).parent_path());
    write_file(root / f.name, f.bytes);
  }

  std::vector<uint8_t> boot(0x8000, 0);
  std::string padded = title;
  // resize cuts a longer title as well as padding a short one, so the copy fills exactly 0x80 to
  // 0xFF.
  padded.resize(128, ' ');
  std::copy(padded.begin(), padded.end(), boot.begin() + 0x80);
  write_file(folder / "boot.bin", boot);

  const fs::path iso = folder / "track03.iso";
  // The 45000 given with -C is the sector at which the image will lie on the disc, and the file
  // system's addresses are offset by it. It must agree with the value passed to to_raw and with
  // track 3's line in the index.
  std::vector<std::string> args = {GENISOIMAGE_PATH,
                                   "-quiet",
                                   "-input-charset",
                                   "ascii",
                                   "-C",
                                   "0,45000",
                                   "-G",
                                   (folder / "boot.bin").string(),
                                   "-V",
                                   "SORVANE",
                                   "-o",
                                   iso.string()};
  if (long_names)
    args.push_back("-max-iso9660-filenames");
  args.push_back(root.string());
  const bool ok = run(args);
  EXPECT_TRUE(ok) << "genisoimage failed";

  write_file(folder / "track01.bin", std::vector<uint8_t>(2048 * 16, 0));
  write_file(folder / "track02.raw", std::vector<uint8_t>(2352 * 4, 0));
  std::string data_name = "track03.iso";
  int data_size = 2048;
  if (raw_sectors) {
    write_file(folder / "track03.bin", to_raw(read_file(iso), 45000));
    fs::remove(iso);
    data_name = "track03.bin";
    data_size = 2352;
  }
  const fs::path gdi = folder / "disc.gdi";
  std::ofstream out(gdi);
  // One line a track: number, start sector, type (0 audio, 4 data), sector size, file name and
  // offset. data_size and data_name must describe the same file.
  out << "3\n"
      << "1 0 4 2048 track01.bin 0\n"
      << "2 600 0 2352 track02.raw 0\n"
      << "3 45000 4 " << data_size << " " << data_name << " 0\n";
  return gdi;
}

namespace {

// The folders made during the running test: gone when it passes, kept (and
// named) when it fails, so that a whole suite leaves only what a failure needs.
std::vector<std::filesystem::path>& made_folders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

class RemoveFoldersOfPassedTests : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const bool failed = test.result() != nullptr && test.result()->Failed();
    for (const std::filesystem::path& folder : made_folders()) {
      if (failed) {
        std::printf("kept for the failure: %s\n", folder.c_str());
        continue;
      }
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    made_folders().clear();
  }
};

// Appended during static initialisation, so no fixture has to register the listener; gtest's
// listener list takes ownership of the object.
[[maybe_unused]] const bool kRemoving =
    (::testing::UnitTest::GetInstance()->listeners().Append(new RemoveFoldersOfPassedTests), true);

} // namespace

std::filesystem::path temp_folder(const std::string& stem) {
  static int counter = 0;
  // The process id separates test binaries run at once, and the counter separates folders with the
  // same stem within one. remove_all clears what an earlier process with the same id left.
  const auto base = std::filesystem::path(::testing::TempDir()) /
                    ("sorvane-" + std::to_string(getpid()) + "-" + stem + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  made_folders().push_back(base);
  return base;
}

} // namespace testkit
