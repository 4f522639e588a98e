// The card I/O against a card served by doubles: media information, blocks
// in phases, file errors, changes, the retry wrappers and the bank queries.
#include <gtest/gtest.h>

#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/backup/tests/vms_card.h"
#include "testkit/carried_test.h"

namespace {

using namespace game::backup;
using backuptest::VmsCard;
using backuptest::VmsTest;

constexpr uint32_t kBuffer = 0x8C210000;
// The tests place a DispatchDouble at this guest address, which records the calls made to it.
constexpr uint32_t kProgress = 0x8C0E4000;

class CardIoTest : public VmsTest {
protected:
  void SetUp() override {
    // The base set-up runs first, so the pointer written next is not undone by it.
    VmsTest::SetUp();
    // Functions that are given only a drive number find the media record through this pointer.
    guest::write32(work_area(0) + work::kMedia, kMediaRecords);
  }
  // Fills the media record of drive 0. Tests that transfer blocks do this first, since the phase
  // counts and sizes are part of that record.
  int32_t read_media() { return game::vmsio_get_media_info(0, kMediaRecords); }
};

TEST_F(CardIoTest, MediaInformationFollowsTheCardsByteOrder) {
  // One read phase and four write phases, so the phase sizes expected below are 512 / 1 = 512 and
  // 512 / 4 = 128 bytes.
  VmsCard card(1, 4);
  ASSERT_EQ(read_media(), 0);
  const struct {
    uint32_t field, value;
  } expected[] = {{media::kLastBlock, 255},  {media::kRoot, 255},           {media::kFatStart, 254},
                  {media::kFatSize, 1},      {media::kDirStart, 253},       {media::kDirSize, 13},
                  {media::kUserBlocks, 200}, {media::kSpareBlocks, 31},     {media::kIcon, 7},
                  {media::kBlockMask, 511},  {media::kWord56, 128},         {media::kReadPhases, 1},
                  {media::kWritePhases, 4},  {media::kReadPhaseBytes, 512}, {media::kWritePhaseBytes, 128}};
  for (const auto& e : expected)
    EXPECT_EQ(guest::read32(kMediaRecords + e.field), e.value) << e.field;
  // The same reply read high byte first.
  guest::write32(kDeviceType + devtype::kGetWord, kGetWordBig);
  ASSERT_EQ(read_media(), 0);
  // The last block, 255, lies in the reply as the bytes FF 00; read high byte first they make
  // 0xFF00.
  EXPECT_EQ(guest::read32(kMediaRecords + media::kLastBlock), 0xFF00u);
}

TEST_F(CardIoTest, ABlockIsReadInOnePhaseAndWrittenInFourThenCompleted) {
  VmsCard card(1, 4);
  ASSERT_EQ(read_media(), 0);
  for (uint32_t i = 0; i < 512; ++i)
    card.image[512 * 9 + i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(game::vmsio_block_read(0, 9, kBuffer), 0);
  ASSERT_EQ(card.read_requests.size(), 1u);
  // The last byte of the block, 511 * 7 = 3577, which is 249 in eight bits, shows that the
  // transfer went to the end.
  EXPECT_EQ(guest::read8(kBuffer + 511), static_cast<uint8_t>(511 * 7));

  ASSERT_EQ(game::vmsio_block_write(0, 20, kBuffer), 0);
  ASSERT_EQ(card.write_requests.size(), 4u);
  for (uint32_t phase = 0; phase < 4; ++phase) {
    EXPECT_EQ(card.write_requests[phase].phase, phase);
    // 32 words of four bytes are 128 bytes, and four such phases make up the block of 512.
    EXPECT_EQ(card.write_requests[phase].words, 32u);
  }
  ASSERT_EQ(card.completions.size(), 1u);
  // The completion carries the number after the last phase: data went out in phases 0 to 3.
  EXPECT_EQ(card.completions[0].phase, 4u);
  // Block 9 was read into the buffer and written out to block 20, so the two must match in the
  // card's image.
  EXPECT_TRUE(std::equal(card.image.begin() + 512 * 9, card.image.begin() + 512 * 10, card.image.begin() + 512 * 20));
}

TEST_F(CardIoTest, ErrorsOfTheCard) {
  VmsCard card;
  ASSERT_EQ(read_media(), 0);
  // One bad block gives different codes for reading and for writing.
  card.bad = {5};
  EXPECT_EQ(game::vmsio_block_read(0, 5, kBuffer), -65536);
  EXPECT_EQ(game::vmsio_block_write(0, 5, kBuffer), -192);
  card.changed = true;
  EXPECT_EQ(game::vmsio_block_read(0, 6, kBuffer), -255); // not mounted once changed
  // The order matters here: the block read above has already met the change when the media
  // information is asked for.
  EXPECT_EQ(read_media(), -208);
  card.changed = false;
  guest::write8(backuptest::kDevice, 0);
  EXPECT_EQ(read_media(), -255);
  EXPECT_EQ(game::vmsio_isready(0), 0);
}

// A retry count of 10 allows 11 attempts, the first one and ten more; a count of 0 still allows
// one.
TEST_F(CardIoTest, RetriesCountFailuresAndReportProgressOnce) {
  VmsCard card;
  ASSERT_EQ(read_media(), 0);
  card.bad = {5};
  game::vmsfs_c_setprogresscallback(kProgress);
  guest::write32(command_record(0) + command::kCode, 5);
  const struct {
    int32_t retries;
    uint32_t attempts;
  } cases[] = {{10, 11}, {0, 1}};
  for (const auto& c : cases) {
    // A new double for each case starts with no calls, so the single report counted below belongs
    // to this case.
    testkit::DispatchDouble progress(kProgress);
    card.read_requests.clear();
    guest::write32(work_area(0) + work::kProgressTotal, 0);
    // The step starts at 3. The report carries 3, the value before the increment, and 4 is left in
    // the work area.
    guest::write32(work_area(0) + work::kProgressStep, 3);
    game::vmsfs_setretry(c.retries);
    EXPECT_EQ(game::vmsfs_read_retry(0, 5, kBuffer), -65536);
    EXPECT_EQ(card.read_requests.size(), c.attempts);
    EXPECT_EQ(guest::read32(work_area(0) + work::kProgressTotal), c.attempts);
    EXPECT_EQ(guest::read32(work_area(0) + work::kProgressStep), 4u);
    ASSERT_EQ(progress.calls().size(), 1u);
    const uint32_t words[4] = {0, 5, 3, c.attempts};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(progress.calls()[0].words[i], words[i]);
  }
  // A write's file error is kept.
  testkit::DispatchDouble progress(kProgress);
  game::vmsfs_setretry(1);
  EXPECT_EQ(game::vmsfs_write_retry(0, 5, kBuffer), -192);
}

TEST_F(CardIoTest, GivingUpOnAChangeSkipsTheProgressReport) {
  VmsCard card;
  ASSERT_EQ(read_media(), 0);
  game::vmsfs_c_setprogresscallback(kProgress);
  testkit::DispatchDouble progress(kProgress);
  // With this word set the wrapper returns at once on a change, although ten retries are allowed,
  // and the progress callback is not called.
  guest::write32(kGiveUpOnChange, 1);
  game::vmsfs_setretry(10);
  card.changed = true;
  EXPECT_EQ(game::vmsfs_mediainfo_retry(0, kMediaRecords), -255);
  EXPECT_TRUE(progress.calls().empty());
}

TEST_F(CardIoTest, ACardThatNeverAnswersIsGivenUp) {
  VmsCard card;
  ASSERT_EQ(read_media(), 0);
  card.answering = false;
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::vmsio_block_read(0, 1, kBuffer), -255);
  // The second read gives the same code, but the message compared below appears once: a silent
  // drive is reported only the first time.
  EXPECT_EQ(game::vmsio_block_read(0, 1, kBuffer), -255);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "card: drive 0 does not answer\n");
  // Nor does retrying without end.
  card.answering = true;
  // The card answers again but block 2 fails each time, so only the retry limit can end the loop.
  card.bad = {2};
  // A count of -1 sets no limit of its own. The wrapper still stops after more than 1000 requests
  // and returns -255, not the -65536 of a bad block.
  game::vmsfs_setretry(-1);
  EXPECT_EQ(game::vmsfs_read_retry(0, 2, kBuffer), -255);
  EXPECT_GT(card.read_requests.size(), 1000u);
}

TEST_F(CardIoTest, ACardWithoutBanksHasOneUnlockedBank) {
  VmsCard card;
  constexpr uint32_t kOut = 0x8C220000;
  // The three words are filled beforehand so that the zeros found afterwards must have been
  // written by the call.
  for (uint32_t i = 0; i < 3; ++i)
    guest::write32(kOut + 4 * i, 0xAAAAAAAA);
  EXPECT_EQ(game::vmsio_bank_info(0, kOut, kOut + 4, kOut + 8), 0);
  EXPECT_EQ(guest::read32(kOut), 0u);
  EXPECT_EQ(guest::read32(kOut + 4), 0u);
  EXPECT_EQ(guest::read32(kOut + 8), 1u);
  // Changing to bank 3 succeeds too, although there is only one bank.
  EXPECT_EQ(game::vmsio_bank_change(0, 3), 0);
  EXPECT_EQ(game::vmsio_bank_lock(0, 1), 0);
}

using VmsWords = testkit::GuestTest;

TEST_F(VmsWords, ByteOrderAndCompare) {
  constexpr uint32_t kA = 0x8C230000, kB = 0x8C230200;
  guest::write8(kA, 0x01);
  guest::write8(kA + 1, 0x02);
  EXPECT_EQ(game::vmsfs_getword_big(kA, 0), 0x0102u);
  EXPECT_EQ(game::vmsfs_getword_little(kA, 0), 0x0201u);
  // The second argument is an offset in bytes, not a word index: offset 1 puts the high byte AB at
  // kB + 1.
  game::vmsfs_setword_big(kB, 1, 0xABCD);
  EXPECT_EQ(guest::read8(kB + 1), 0xAB);
  game::vmsfs_setword_little(kB, 1, 0xABCD);
  EXPECT_EQ(guest::read8(kB + 1), 0xCD);
  for (uint32_t i = 0; i < 512; ++i)
    guest::write8(kB + i, guest::read8(kA + i));
  EXPECT_EQ(game::vmsfs_memcmp(kA, kB), 0);
  // Only the lowest bit of the last byte differs, so the compare has to reach byte 511 to notice
  // it.
  guest::write8(kB + 511, guest::read8(kB + 511) ^ 1);
  EXPECT_EQ(game::vmsfs_memcmp(kA, kB), -1);
}

} // namespace
