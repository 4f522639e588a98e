// A card folder of its own for each test, and the image-size tables of the
// program image, built from the published format's sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "testkit/guest_fixture.h"

namespace backuptest {

// Gives a test its own host folder for card files and points the save layer at it, with any forced
// failure step cleared. SetUp also fills the guest tables of icon and eye-catch byte counts and
// writes a default file name. TearDown puts the process-wide save settings back, so a later test
// in the same process does not inherit them.
inline constexpr uint32_t kSaveFileName = game::core::kSaveFileName;

class CardTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    folder_ =
        std::filesystem::temp_directory_path() / ("sorvane-card-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id and test name left behind. The folder is
    // not made again here; put_file creates it when needed.
    std::filesystem::remove_all(folder_);
    saves::set_directory(folder_.string());
    saves::g_fail_step = saves::Step::none;
    // Indexed by icon count and by eye-catch kind: three icons take 1536 bytes, kind 3 takes 2048.
    const uint32_t icons[4] = {0, 512, 1024, 1536}, eye_catch[4] = {0, 8064, 4544, 2048};
    for (uint32_t i = 0; i < 4; ++i) {
      guest::write32(game::backup::kIconBytes + 4 * i, icons[i]);
      guest::write32(game::backup::kEyeCatchBytes + 4 * i, eye_catch[i]);
    }
    name("SORVANE_SYS");
  }
  void TearDown() override {
    saves::g_fail_step = saves::Step::none;
    std::filesystem::remove_all(folder_);
    saves::set_directory("saves");
    GuestTest::TearDown();
  }

  static void name(const std::string& s, uint32_t at = kSaveFileName) {
    // Runs one step past the last character to write the closing NUL.
    for (size_t i = 0; i <= s.size(); ++i)
      guest::write8(at + static_cast<uint32_t>(i), i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  std::filesystem::path file(const std::string& host_name) const { return folder_ / host_name; }
  void put_file(const std::string& host_name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(folder_);
    std::ofstream(file(host_name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> file_bytes(const std::string& host_name) const {
    std::ifstream in(file(host_name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
};

} // namespace backuptest
