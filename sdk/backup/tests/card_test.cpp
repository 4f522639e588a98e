// The native card: files in the card folder, block counts, the order of the
// error codes, crash-safe saves and guest input that does not fit.
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "diagnostics/diff.h"
#include "runtime/exceptions.h"
#include "sdk/backup/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using backuptest::CardTest;
using backuptest::kSaveFileName;
using game::Word;

constexpr uint32_t kBuffer = 0x8C200000;
// The host file that the fixture's guest name leads to. Tests create files under this name and
// reach them through kSaveFileName, so the two have to match.
const std::string kHostName = "SORVANE_SYS.VMS";

int32_t exists(int drive = 0) {
  return game::buIsExistFile(drive, gptr<char>(kSaveFileName), Word(), Word(), 0, 0, 0, 0);
}
int32_t free_blocks(int drive = 0) { return game::buGetDiskFree(drive, 0, Word(), Word(), 0, 0, 0, 0); }
// The drive comes before the buffer here, while load takes the buffer first. Both are integers, so
// arguments in the wrong order would still compile.
int32_t save(uint32_t blocks, int drive = 0, uint32_t buffer = kBuffer) {
  return game::buSaveFile(drive, gptr<char>(kSaveFileName), gptr<const void>(buffer), blocks, gptr<void>(0), 0);
}
int32_t load(uint32_t blocks, uint32_t buffer = kBuffer, int drive = 0) {
  return game::buLoadFile(drive, gptr<char>(kSaveFileName), gptr<void>(buffer), blocks);
}

// The step of 7 is odd, so the pattern runs through all 256 byte values before it repeats. Two
// fills with different seeds differ at every offset.
void fill(uint32_t address, uint32_t length, uint8_t seed) {
  for (uint32_t i = 0; i < length; ++i)
    guest::write8(address + i, static_cast<uint8_t>(seed + i * 7));
}

TEST_F(CardTest, HostNamesKeepLettersAndDigitsOfTwelveCharacters) {
  const struct {
    const char* guest;
    const char* host;
  } cases[] = {
      {"SORVANE_SYS", "SORVANE_SYS.VMS"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL.VMS"}, // cut to twelve
      {"A.B-C D", "A_B_C_D.VMS"},               // one point left, before VMS
      {"a-b", "a_b.VMS"},
      {"a.b", "a_b.VMS"}, // the same host file as the one above
  };
  for (const auto& c : cases) {
    // Both the bare host name and the full path are checked, as the path is what the file calls
    // use.
    name(c.guest);
    EXPECT_EQ(saves::guest_string(kSaveFileName), c.host);
    EXPECT_EQ(saves::file_path(kSaveFileName), (folder_ / c.host).string());
  }
}

TEST_F(CardTest, AMissingFolderIsAnEmptyCardUntilTheFirstSaveMakesIt) {
  // No folder has been made yet, so the card counts as empty with all 200 blocks free, while
  // asking for the file gives -251.
  EXPECT_EQ(free_blocks(), 200);
  EXPECT_EQ(exists(), -251);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), -251);
  fill(kBuffer, 34 * 512, 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(save(34), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("card: saved "), std::string::npos);
  EXPECT_EQ(game::buGetLastError(0), 0);
  EXPECT_EQ(exists(), 0);
  // 200 - 34 = 166.
  EXPECT_EQ(free_blocks(), 166);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 34);

  testing::internal::CaptureStdout();
  // Loaded to another address than the one saved from, so a load that copied nothing would show.
  // The step of 509 falls on a different offset in each block.
  EXPECT_EQ(load(34, 0x8C400000), 0);
  testing::internal::GetCapturedStdout();
  for (uint32_t i = 0; i < 34 * 512; i += 509)
    ASSERT_EQ(guest::read8(0x8C400000 + i), guest::read8(kBuffer + i)) << i;
}

TEST_F(CardTest, BlockCountsRoundUpAndCountOnlyRegularVmsFiles) {
  // 17408 bytes are exactly 34 blocks of 512. One byte more, below, begins block 35.
  put_file(kHostName, std::vector<uint8_t>(17408));
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 34);
  put_file(kHostName, std::vector<uint8_t>(17409));
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 35);
  put_file(kHostName, {});
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 0);

  // Neither the small-letter ending, nor the .part file, nor a directory named like a save takes
  // up blocks. The save file itself is empty at this point, so the count stays at 200.
  put_file("OTHER.vms", std::vector<uint8_t>(5120));
  put_file("OTHER.VMS.part", std::vector<uint8_t>(5120));
  std::filesystem::create_directory(file("DIR.VMS"));
  EXPECT_EQ(free_blocks(), 200);
  put_file("OTHER.VMS", std::vector<uint8_t>(513));
  // 513 bytes take two blocks, and 200 - 2 = 198.
  EXPECT_EQ(free_blocks(), 198);
}

TEST_F(CardTest, TheCardIsFullPastTwoHundredBlocksLeavingTheOldFileOut) {
  put_file(kHostName, std::vector<uint8_t>(34 * 512, 9));
  put_file("OTHERS.VMS", std::vector<uint8_t>(166 * 512));
  // The old 34-block file is already on the card. Counting it would give 234, but the save
  // replaces it, so only the other 166 blocks are added.
  EXPECT_EQ(save(34), 0) << "166 + 34 = 200";
  put_file("OTHERS.VMS", std::vector<uint8_t>(167 * 512));
  testing::internal::CaptureStderr();
  // 167 + 34 = 201, one block past the limit.
  EXPECT_EQ(save(34), -252);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not saved: the card is full\n"), std::string::npos) << said;
  EXPECT_EQ(game::buGetLastError(0), -252);
  // The two files now hold 201 blocks between them, and the free count stops at 0 instead of going
  // negative.
  EXPECT_EQ(free_blocks(), 0);
  // Block counts from guest data that would wrap or ask for a huge buffer.
  for (uint32_t blocks : {201u, 0xFFFFFFFFu, 0x80000000u}) {
    // With the other file gone, the block count alone is the cause of the refusal. From the second
    // round on there is nothing to remove, which is not an error.
    std::filesystem::remove(file("OTHERS.VMS"));
    testing::internal::CaptureStderr();
    // In 32 bits 0x80000000 * 512 wraps to 0, so a limit tested on the byte length would let it
    // through.
    EXPECT_EQ(save(blocks), -252) << blocks;
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(CardTest, OtherDrivesHaveNoCard) {
  EXPECT_EQ(game::buIsReady(0), 1);
  EXPECT_EQ(game::buIsReady(1), 0);
  EXPECT_EQ(game::buStat(1), 0);
  EXPECT_EQ(exists(1), -255);
  EXPECT_EQ(free_blocks(1), -255);
  EXPECT_EQ(game::buGetFileSize(1, gptr<char>(kSaveFileName)), -255);
  EXPECT_EQ(load(1, kBuffer, 1), -255);
  testing::internal::CaptureStderr();
  EXPECT_EQ(save(1, 1), -255);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the file cannot be written"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder_)); // the folder is made for any drive
  // The save failed on drive 1, yet the code is read back through drive 0: the last error is not
  // kept per drive.
  EXPECT_EQ(game::buGetLastError(0), -255);
}

TEST_F(CardTest, LoadCopiesOnlyTheFilesBytesUpToTheBlockCount) {
  std::vector<uint8_t> bytes(700);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i + 1);
  put_file(kHostName, bytes);
  // The filler at offset 512 is 0xA0 and the file's byte there is 1, so a copy that ran too far
  // would be seen.
  fill(kBuffer, 2048, 0xA0);
  const uint8_t after_one_block = guest::read8(kBuffer + 512);
  testing::internal::CaptureStdout();
  EXPECT_EQ(load(1), 0);
  EXPECT_EQ(guest::read8(kBuffer + 511), bytes[511]);
  EXPECT_EQ(guest::read8(kBuffer + 512), after_one_block); // only blocks x 512 bytes
  // The first load stopped at byte 512, so this is still the filler.
  const uint8_t past_the_file = guest::read8(kBuffer + 700);
  // Four blocks would be 2048 bytes, but the file ends at 700. Asking for more than there is
  // succeeds.
  EXPECT_EQ(load(4), 0);
  EXPECT_EQ(guest::read8(kBuffer + 699), bytes[699]);
  EXPECT_EQ(guest::read8(kBuffer + 700), past_the_file); // nothing past the file's end
  testing::internal::GetCapturedStdout();
}

// An empty file is a file of no blocks: it loads, and nothing is copied (the
// sanitizer build sees a copy from an empty buffer's missing address).
TEST_F(CardTest, AnEmptyFileLoadsAsNoBlocks) {
  put_file(kHostName, {});
  fill(kBuffer, 16, 9);
  const uint8_t before = guest::read8(kBuffer);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(load(0), 0);
  // A block count larger than the file is no error, even when the file is empty.
  EXPECT_EQ(load(4), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(guest::read8(kBuffer), before);
}

TEST_F(CardTest, WhatIsNotARegularFileDoesNotLoad) {
  // A directory takes the place of the save file, so the name exists but cannot be read as one.
  // The answer is the same as for a missing file.
  std::filesystem::create_directories(file(kHostName));
  fill(kBuffer, 64, 3);
  const uint8_t before = guest::read8(kBuffer);
  EXPECT_EQ(load(4), -251);
  EXPECT_EQ(game::buGetLastError(0), -251);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), -251);
  EXPECT_EQ(guest::read8(kBuffer), before);
}

TEST_F(CardTest, AnEmptyGuestNameNamesNoFile) {
  // The name an empty guest name would turn into does exist, so the -251 below comes from refusing
  // the name and not from failing to find a file.
  put_file(".VMS", std::vector<uint8_t>(512));
  name("");
  EXPECT_EQ(exists(), -251);
  EXPECT_EQ(game::buGetFileSize(0, gptr<char>(kSaveFileName)), -251);
  EXPECT_EQ(load(1), -251);
  testing::internal::CaptureStderr();
  // Saving answers with the code for a file that cannot be written, not with the one for a missing
  // file.
  EXPECT_EQ(save(1), -192);
  testing::internal::GetCapturedStderr();
}

TEST_F(CardTest, BuffersAtTheEndOfMainRamWrapAsTheConsoleDoes) {
  // Two blocks from 0x8CFFFE00 run past RAM's end into its mirror's start.
  fill(0x8CFFFE00, 512, 0x10);
  fill(0x8C000000, 512, 0x20);
  EXPECT_EQ(save(2, 0, 0x8CFFFE00), 0) << "from the end of RAM";
  const std::vector<uint8_t> bytes = file_bytes(kHostName);
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes[0], guest::read8(0x8CFFFE00));
  // The first block ends at 0x8D000000, so the second one is read from 0x8C000000.
  EXPECT_EQ(bytes[512], guest::read8(0x8C000000));
  testing::internal::CaptureStdout();
  // Cleared first, because the byte expected here, 0x20, must come from the load.
  guest::write8(0x8C000100, 0);
  // Only 256 bytes fit before the end of RAM. File byte 512 therefore lands 512 - 256 = 256 bytes
  // past the start, at 0x8C000100.
  EXPECT_EQ(load(2, 0x8CFFFF00), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(guest::read8(0x8CFFFF00), bytes[0]);
  EXPECT_EQ(guest::read8(0x8C000100), bytes[512]);
}

TEST_F(CardTest, AShadowRunNeverReachesTheCard) {
  put_file(kHostName, std::vector<uint8_t>(512, 1));
  // With the flag set, a load or save leaves by an exception before it touches the guest's buffer
  // or the host file; the last two checks show both unchanged.
  diff::g_shadow = 1;
  EXPECT_THROW(load(1), diff::Abort);
  EXPECT_THROW(save(1), diff::Abort);
  // The flag is global, so it has to be cleared or later tests would throw as well.
  diff::g_shadow = 0;
  EXPECT_EQ(guest::read8(kBuffer), 0);
  EXPECT_EQ(file_bytes(kHostName), std::vector<uint8_t>(512, 1));
}

TEST_F(CardTest, ALinkLeftAtTheTemporaryNameIsNotFollowed) {
  const std::filesystem::path target = folder_ / "target.txt";
  put_file("target.txt", {'k', 'e', 'e', 'p'});
  // The link stands where the save puts its temporary file. Opening it in the usual way would
  // write through to target.txt.
  std::filesystem::create_symlink(target, file(kHostName + ".part"));
  fill(kBuffer, 512, 5);
  testing::internal::CaptureStdout();
  EXPECT_EQ(save(1), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(file_bytes("target.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(file_bytes(kHostName).size(), 512u);
  // symlink_status looks at the link itself. Asking about the path directly would follow the link
  // and report on its target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file(kHostName + ".part"))));
}

TEST_F(CardTest, AFailedFileStepLeavesTheOldFileWhole) {
  const std::vector<uint8_t> old(1024, 0x5A);
  for (saves::Step step :
       {saves::Step::create, saves::Step::write, saves::Step::sync, saves::Step::close, saves::Step::rename}) {
    // Each round ends with a save that succeeds, so the old contents have to be put back first.
    put_file(kHostName, old);
    fill(kBuffer, 1024, static_cast<uint8_t>(step));
    // Makes the save fail at this one step. Whichever step it is, the caller sees the same code
    // and message, and the old file stays whole.
    saves::g_fail_step = step;
    testing::internal::CaptureStderr();
    EXPECT_EQ(save(2), -192) << static_cast<int>(step);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not saved: the file cannot be written\n"), std::string::npos) << said;
    EXPECT_EQ(game::buGetLastError(0), -192);
    EXPECT_EQ(file_bytes(kHostName), old);
    // Cleared before the second save, which shows that a failed one leaves nothing behind that
    // blocks the next.
    saves::g_fail_step = saves::Step::none;
    testing::internal::CaptureStdout();
    EXPECT_EQ(save(2), 0) << "the next save succeeds";
    testing::internal::GetCapturedStdout();
  }
}

// A save killed at any moment leaves the file as it was before or after.
TEST_F(CardTest, ASaveKilledAtAnyMomentLeavesOneWholeImage) {
  const uint32_t kA = 0x8C300000, kB = 0x8C340000, kBlocks = 34;
  fill(kA, kBlocks * 512, 0x11);
  fill(kB, kBlocks * 512, 0x77);
  // Host copies of both images, so that the file can be compared as a whole after each kill.
  std::vector<uint8_t> a(kBlocks * 512), b(kBlocks * 512);
  guest::read_bytes(kA, a.data(), kBlocks * 512);
  guest::read_bytes(kB, b.data(), kBlocks * 512);
  testing::internal::CaptureStdout();
  ASSERT_EQ(save(kBlocks, 0, kA), 0);
  // The wait before the kill is 200 + round * 397 % 5000 microseconds: 200 in round 0, 597 in
  // round 1 and, once the product has wrapped, 361 in round 13. The kills thus fall at different
  // points of a save.
  for (int round = 0; round < 24; ++round) {
    // A forked child inherits a copy of unwritten output, which could then be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves the two images in turn without end and never returns to the test runner;
      // only the signal stops it.
      for (int k = 0;; ++k)
        save(kBlocks, 0, (k & 1) != 0 ? kB : kA);
    }
    ::usleep(static_cast<useconds_t>(200 + round * 397 % 5000));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it is gone before the file is read, and leaves no
    // zombie process.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::vector<uint8_t> now = file_bytes(kHostName);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    EXPECT_EQ(saves::blocks_used(""), kBlocks) << "a left-over .part is not counted";
    // The parent then saves over whatever the killed child left, a .part file included, and this
    // has to succeed. Even rounds save the second image and odd rounds the first.
    ASSERT_EQ(save(kBlocks, 0, (round & 1) != 0 ? kA : kB), 0);
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(CardTest, InitCallsTheReadyCallbackOnceWithNoArguments) {
  testkit::DispatchDouble ready(0x8C06E8C8);
  // With a callback address of 0 the call still succeeds, and nothing is dispatched.
  EXPECT_EQ(game::buInit(15, 1, gptr<void>(0x8C1CB938), 0), 0);
  EXPECT_TRUE(ready.calls().empty());
  EXPECT_EQ(game::buInit(15, 1, gptr<void>(0x8C1CB938), 0x8C06E8C8), 0);
  ASSERT_EQ(ready.calls().size(), 1u);
  // The three words joined by OR are zero only if each of them is zero.
  EXPECT_EQ(ready.calls()[0].words[0] | ready.calls()[0].words[1] | ready.calls()[0].words[2], 0u);
}

} // namespace
