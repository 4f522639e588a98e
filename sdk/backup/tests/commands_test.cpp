// The command layer's records and the library calls that fill them, the
// server's card watch, and the card-kind queries.
#include <gtest/gtest.h>
#include <string>

#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/backup/tests/vms_card.h"
#include "testkit/carried_test.h"

namespace {

using namespace game::backup;
using backuptest::VmsTest;

// These tests call the library on guest memory and read back the records it fills. CommandTest
// works on the command layer directly: a call such as buDeleteFile fills the record that
// command_record returns for a drive, and the tests compare its fields with the arguments.
// ServerTest goes through buExecServer instead, with doubles in place of the device lookups, so
// that changing `present` between two passes plays a card going in or out. DispatchDouble objects
// record the words each callback or replaced call receives.
constexpr uint32_t kSaveFileName = 0x8C200000, kOther = 0x8C200020;
constexpr uint32_t kCallback = 0x8C0E3000;

// The loop runs to i == s.size(), so the closing zero is written too: "SHORT" takes six bytes.
void text(uint32_t at, const std::string& s) {
  for (size_t i = 0; i <= s.size(); ++i)
    guest::write8(at + static_cast<uint32_t>(i), i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}
// Stops at the first zero or after `room` bytes. With room 13, a twelve-character name that lost
// its terminator would bring in a thirteenth character and fail the comparison.
std::string field(uint32_t at, uint32_t room) {
  std::string s;
  for (uint32_t i = 0; i < room && guest::read8(at + i) != 0; ++i)
    s += static_cast<char>(guest::read8(at + i));
  return s;
}

class CommandTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    guest::sp = 0x8C00F000;
  }
};

TEST_F(CommandTest, StartCreatesTheMaskedFibersAndFillsEveryStack) {
  // Mask 0x03 has two bits set, hence two fibers in use below and the third slot still free.
  EXPECT_EQ(game::vmsfs_c_init(0x03, 0, 0, 0, 0, 0, 0, 0), 0);
  const uint32_t server_record = guest::read32(kCommandServer);
  ASSERT_EQ(server_record, kServers);
  EXPECT_EQ(guest::read32(server_record + server::kFibersInUse), 2u);
  const uint32_t second = server_record + server::kFibers + fiber::kSize;
  EXPECT_EQ(guest::read32(second + fiber::kResume), 0x8C058DE0u);
  // The second fiber owns the second stack, and its context starts at that stack's last word: the
  // stack's end, 2 * kFiberStackBytes, less 4.
  EXPECT_EQ(guest::read32(second + fiber::kContext), kFiberStacks + 2 * kFiberStackBytes - 4);
  EXPECT_EQ(guest::read32(second + fiber::kSize + fiber::kState), fiber::kFree);
  // The stack at index 5 belongs to neither of the two fibers, so filling the stacks does not
  // depend on the mask.
  EXPECT_EQ(guest::read8(kFiberStacks + 5 * kFiberStackBytes + 1023), 0x35);
  // Both server records taken: no server, no fibers.
  game::buFbrCreateServer(1);
  EXPECT_EQ(guest::read32(kServers + server::kInUse), 1u);
}

TEST_F(CommandTest, NamesAreCutToTwelveCharacters) {
  text(kSaveFileName, "ABCDEFGHIJKLMN");
  text(kOther, "SHORT");
  // Byte 8 lies past the six bytes that "SHORT" and its zero take up, so a plain string copy would
  // leave this x behind.
  guest::write8(command_record(3) + command::kName2 + 8, 'x');
  game::vmsfs_c_setfname(3, kSaveFileName, kOther);
  EXPECT_EQ(field(command_record(3) + command::kName1, 13), "ABCDEFGHIJKL");
  // Of the fourteen letters M and N are lost, and the thirteenth byte holds the terminator.
  EXPECT_EQ(guest::read8(command_record(3) + command::kName1 + 12), 0);
  EXPECT_EQ(field(command_record(3) + command::kName2, 13), "SHORT");
  EXPECT_EQ(guest::read8(command_record(3) + command::kName2 + 8), 0); // the field is cleared first
}

TEST_F(CommandTest, TheCompletionCallbackGetsTheDriveTheWordsAndTheParameter) {
  game::vmsfs_c_exit();
  {
    // This double has a block of its own so that it is gone before the next one is made for the
    // same address.
    testkit::DispatchDouble callback(kCallback);
    game::vmsfs_c_execcallback(4, 2, 0);
    EXPECT_TRUE(callback.calls().empty());
  }
  game::buSetCompleteCallback(kCallback);
  game::buSetCallbackParam(0x55);
  testkit::DispatchDouble callback(kCallback);
  // Only three words are passed here; the fourth one the callback receives is the parameter stored
  // by buSetCallbackParam.
  game::vmsfs_c_execcallback(4, 2, 9);
  ASSERT_EQ(callback.calls().size(), 1u);
  const uint32_t expected[4] = {4, 2, 9, 0x55};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(callback.calls()[0].words[i], expected[i]);
}

TEST_F(CommandTest, StartersFillAnIdleDriveAndLeaveABusyOneAlone) {
  text(kSaveFileName, "SAVE");
  EXPECT_EQ(game::buDeleteFile(2, kSaveFileName), 0);
  const uint32_t record = command_record(2);
  EXPECT_EQ(game::vmsfs_c_getstate(2), 1u);
  EXPECT_EQ(guest::read32(record + command::kCode), 7u);
  // The record keeps the caller's address as well as a copy of the text. Word n of kWords holds
  // argument n, so the name, argument 1, is at offset 4.
  EXPECT_EQ(guest::read32(record + command::kWords + 4), kSaveFileName);
  EXPECT_EQ(field(record + command::kName1, 13), "SAVE");
  // A delete has only one name, and it lands in both name fields.
  EXPECT_EQ(field(record + command::kName2, 13), "SAVE");

  // A handle names its drive in its word at 40.
  constexpr uint32_t kHandle = 0x8C201000;
  guest::write32(kHandle + kHandleDrive, 2);
  // Taken after the handle is written, so that the test's own write does not count as a change.
  const testkit::WriteSet writes;
  // Nothing has run the delete yet, so drive 2 is still in state 1 and each of the three starters
  // must return -1 without writing. This one learns the drive from the handle alone.
  EXPECT_EQ(game::buReadFile(kHandle, 0x8C202000, 512), -1);
  EXPECT_EQ(game::buMount(2), -1);
  EXPECT_EQ(game::FUN_8c057e80(2, 0), -1);
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
}

TEST_F(CommandTest, FormatCopiesTheLabelAndTheTime) {
  for (uint32_t i = 0; i < 32; ++i)
    guest::write8(kSaveFileName + i, static_cast<uint8_t>('a' + i % 26));
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(kOther + i, static_cast<uint8_t>(0x20 + i));
  EXPECT_EQ(game::buFormatDisk(1, kSaveFileName, 7, kOther, 1), 0);
  const uint32_t record = command_record(1);
  EXPECT_EQ(guest::read32(record + command::kCode), 3u);
  // The label has no terminator in its 32 bytes, and checking the last one catches a copy that
  // stops early: 31 % 26 is 5, so it is 'f'.
  EXPECT_EQ(guest::read8(record + command::kVolume + 31), 'a' + 31 % 26);
  EXPECT_EQ(guest::read8(record + command::kTime + 7), 0x27);
  // Argument 3 sits at offset 12: the address of the time is kept beside the copied bytes.
  EXPECT_EQ(guest::read32(record + command::kWords + 12), kOther);
  EXPECT_EQ(guest::read32(record + command::kWords + 16), 1u);
}

// Cards come and go: drive n on port n, a card in the drives of `present`.
class ServerTest : public VmsTest {
protected:
  void SetUp() override {
    VmsTest::SetUp();
    guest::write32(kRunning, 1);
    guest::write32(kWatchedDrives, 0xFF);
    for (uint32_t n = 0; n < 8; ++n)
      guest::write32(kPortTable + 4 * n, n);
    guest::write8(backuptest::kDevice, 1);
    guest::write32(backuptest::kDeviceInfo, 2);
    // The answer is worked out at each call from the current `present`, so a test moves cards just
    // by assigning to it.
    device_.answers([this](const CallArgs& a) {
      return CallResult{(present & (1u << a.int_words[0])) ? backuptest::kDevice : kNoDevice, 0};
    });
    info_.returns(backuptest::kDeviceInfo);
    device_.direct();
    info_.direct();
  }
  static constexpr uint32_t kNoDevice = 0x8C2F0200; // an empty record
  uint32_t present = 0;
  testkit::DispatchDouble device_{kd::kGetDevice}, info_{kd::kGetDeviceInfo};
};

TEST_F(ServerTest, NothingHappensWhileTheLibraryIsNotRunning) {
  guest::write32(kRunning, 0);
  // A card is there to be found, so the cleared kRunning alone must stop the pass, and it does so
  // before any device is looked up.
  present = 1;
  const testkit::WriteSet writes;
  game::buExecServer();
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
  EXPECT_TRUE(device_.calls().empty());
}

TEST_F(ServerTest, AnInsertedCardIsMountedOrConnectedOnceAndARemovalAnnounced) {
  // Both settings share one fixture. Each round ends with the card removed and noticed, which lets
  // the next round see a fresh insertion.
  for (const uint32_t mount : {1u, 0u}) {
    guest::write32(kMountOnInsert, mount);
    testkit::DispatchDouble mount_call(kBuMount), connect_call(kBuConnect), callback(kCallback);
    game::buSetCompleteCallback(kCallback);
    present = 0x02;
    game::buExecServer();
    // The second pass sees the same card and must not mount or connect again: the server acts on a
    // change, not on presence.
    game::buExecServer();
    EXPECT_EQ(mount_call.calls().size(), mount ? 1u : 0u);
    EXPECT_EQ(connect_call.calls().size(), mount ? 0u : 1u);
    const auto& calls = mount ? mount_call.calls() : connect_call.calls();
    ASSERT_FALSE(calls.empty());
    // Bit 0x02 of `present` is drive 1.
    EXPECT_EQ(calls[0].words[0], 1u);
    EXPECT_TRUE(callback.calls().empty());
    present = 0;
    game::buExecServer();
    ASSERT_EQ(callback.calls().size(), 1u);
    EXPECT_EQ(callback.calls()[0].words[0], 1u);
    EXPECT_EQ(callback.calls()[0].words[1], 2u);
    EXPECT_EQ(callback.calls()[0].words[2], 0u);
  }
}

TEST_F(CommandTest, ACardWithBanksIsKindFour) {
  constexpr uint32_t kInfo = 0x8C2F0040;
  testkit::DispatchDouble info(kd::kGetDeviceInfo);
  info.direct().returns(kInfo);
  // Drive 3 is put on port 2 so that the last check can tell which number reaches the device
  // query: it is the port.
  guest::write8(kDrivePorts + 3, 2);
  // "BANQ" differs only in its fourth letter and "XBAN" has the letters shifted by one, so the
  // whole name must match from its first byte.
  for (const auto& [name, kind] : {std::pair{"BANK", 4}, std::pair{"BANQ", 1}, std::pair{"XBAN", 1}}) {
    for (uint32_t i = 0; i < 4; ++i)
      guest::write8(kInfo + 20 + i, static_cast<uint8_t>(name[i]));
    EXPECT_EQ(game::FUN_8c058ad0(3), kind) << name;
    EXPECT_EQ(game::FUN_8c058b34(3), kind == 4 ? 1 : 0) << name;
  }
  EXPECT_EQ(info.calls().at(0).words[0], 2u);
}

} // namespace
