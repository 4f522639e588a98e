// The Maple command queue: frame layout, NOP spacing, command ids, the port
// controls, and entries the send buffer has no room for.
#include <gtest/gtest.h>

#include "sdk/peripheral/tests/fixture.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;
using W = std::vector<uint32_t>;

class Queue : public PeripheralTest {
protected:
  void SetUp() override {
    PeripheralTest::SetUp();
    start_driver();
    guest::write32(kData, 0x00000001);
  }
  // Places command 9 with k data words from kData and no second block. The result is the command's
  // id, or -1 if it is refused.
  static int command(int unit, int k = 1) { return game::mpdrv_setcmd(unit, 9, kData, k, 0, 0); }
};

TEST_F(Queue, AFrameOfOneWordAsTheBusReadsIt) {
  EXPECT_EQ(command(6), 1);
  // Unit 6 is port 1's own device. The descriptor holds the port at bit 16 and one data word in
  // its low byte. The receive address loses its top four bits. The header is 0x01406009: command
  // 9, recipient 0x60, sender 0x40, one word. The data word 1 is byte-swapped to 0x01000000, and
  // the four words make the 16 bytes below.
  EXPECT_EQ(list(4),
            (W{0x00010001, receive_area(6, 0) & 0x0FFFFFFF, 9u | 0x60u << 8 | 0x40u << 16 | 1u << 24, 0x01000000}));
  EXPECT_EQ(work_word(wa::bytes_used), 16u);
  EXPECT_EQ(guest::read8(kWorkArea + wa::devices + kDeviceSize * 6 + dev::placed), 9);
  EXPECT_EQ(guest::read32(kWorkArea + wa::devices + kDeviceSize * 6 + dev::id_placed), 1u);
}

TEST_F(Queue, FramesForOnePortAreSpacedByTheNopCount) {
  // NOPs separate two frames only if they are for the same port. Units 0, 1 and 2 are all on port
  // 0; unit 6 is on port 1, so the last case expects none although the count is 5.
  const struct {
    uint32_t nops;
    int second_unit;
    uint32_t expected_nops;
  } cases[] = {{5, 1, 5}, {2, 2, 2}, {0, 1, 0}, {5, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nops);
    empty_list();
    game::mpdrv_nopcount(c.nops);
    command(0);
    command(c.second_unit);
    // The first frame's 4 words, the NOPs, and one word more for the second frame's descriptor.
    const W l = list(4 + c.expected_nops + 1);
    for (uint32_t i = 0; i < c.expected_nops; ++i)
      EXPECT_EQ(l[4 + i], 0x00000700u);
    EXPECT_EQ(l[4 + c.expected_nops] & 0xFF, 1u) << "the second frame's descriptor";
  }
}

TEST_F(Queue, IdsWrapToOneAndASecondCommandIsRefused) {
  // Ids stay positive because negative results mean failure. After 0x7FFFFFFF the next id is 1, so
  // 0 is skipped as well.
  set_work_word(wa::next_id, 0x7FFFFFFF);
  EXPECT_EQ(command(0), 0x7FFFFFFF);
  EXPECT_EQ(work_word(wa::next_id), 1u);
  const W before = list(8);
  EXPECT_EQ(command(0), -1);
  EXPECT_EQ(list(8), before);
  // The forced form gets past the refusal for a unit that already has a command, but it returns 0
  // and uses up no id.
  EXPECT_EQ(game::mpdrv_setcmd_force(0, 9, kData, 1, 0, 0), 0);
  EXPECT_EQ(work_word(wa::next_id), 1u);
}

TEST_F(Queue, PortControlsAreOneWordWithoutNops) {
  command(12);
  game::mpdrv_hreset(2);
  game::mpdrv_sdckbenable(2);
  game::mpdrv_sdckbdisable(3);
  // A port control is a single word with the port at bit 16, so port 2's reset is 0x00020300. Unit
  // 12 is on port 2 too, yet the controls follow its frame directly.
  EXPECT_EQ(list(7), (W{0x00020001, receive_area(12, 0) & 0x0FFFFFFF, 9u | 0xA0u << 8 | 0x80u << 16 | 1u << 24,
                        0x01000000, 0x00020300, 0x00020200, 0x00030400}));
  EXPECT_EQ(work_word(wa::last_length), 1u);
}

TEST_F(Queue, CountsThatDoNotFitPlaceNothing) {
  testing::internal::CaptureStderr();
  // Negative counts place no words.
  EXPECT_EQ(game::mpdrv_insertnop(-3), 0);
  EXPECT_EQ(work_word(wa::last_length), 0u);
  // Negative counts are taken as 0, so the command is still placed and gets id 1. For port 0 with
  // no data the descriptor is 0, the same as an empty list, which is why the returned id matters
  // here.
  EXPECT_EQ(game::mpdrv_setcmd(0, 9, kData, -4, 0, -1), 1);
  EXPECT_EQ(list(1), W{0x00000000});
  // More than 255 words: refused, the unit's placed byte and the id untouched.
  empty_list();
  const uint32_t id = work_word(wa::next_id);
  // 200 + 56 = 256 words, one more than the frame's 8-bit length can hold. The sum of both blocks
  // is what counts, not each one.
  EXPECT_EQ(game::mpdrv_setcmd(6, 9, kData, 200, kData, 56), -1);
  EXPECT_EQ(guest::read8(kWorkArea + wa::devices + kDeviceSize * 6 + dev::placed), 0);
  EXPECT_EQ(work_word(wa::next_id), id);
  EXPECT_EQ(work_word(wa::last_length), 0u);
  // Past the send buffer (0x3000 bytes): the NOPs, the port control and the
  // command that would cross its end are not written.
  game::mpdrv_insertnop(0xBFF);
  const uint32_t used = work_word(wa::bytes_used);
  game::mpdrv_insertnop(2);
  game::mpdrv_hreset(1);
  EXPECT_EQ(work_word(wa::bytes_used), used + 4);
  EXPECT_EQ(game::mpdrv_setcmd(6, 9, kData, 1, 0, 0), -1);
  EXPECT_EQ(work_word(wa::bytes_used), used + 4);
  EXPECT_EQ(guest::read32(work_word(wa::send_buffer1)), 0u) << "buffer 1 is not reached";
  testing::internal::GetCapturedStderr(); // said once a run
}

TEST_F(Queue, OptionsStoreTheirWords) {
  game::mpdrv_timeout(100);
  EXPECT_EQ(game::mpdrv_get_timeout(), 100u);
  EXPECT_EQ(work_word(wa::control) & 0xFFFF, 0u);
  game::mpdrv_swapmode(3);
  EXPECT_EQ(game::mpdrv_get_swapmode(), 1u);
  game::mpdrv_optimize(4);
  EXPECT_EQ(work_word(wa::optimize_copy), 4u);
  game::mpdrv_gunmode(1);
  EXPECT_EQ(game::mpdrv_get_gunmode(), 0u) << "in force only from the next send";
  // Driver modes are numbered 0 to 9; a number outside that range gives -1 for both setting and
  // reading.
  EXPECT_EQ(game::kdSetDriverMode(10, 7), -1);
  EXPECT_EQ(game::kdSetDriverMode(-1, 7), -1);
  EXPECT_EQ(game::kdGetDriverMode(10), -1);
  EXPECT_EQ(game::kdSetDriverMode(5, 0), 0);
  EXPECT_EQ(game::kdGetDriverMode(5), 0);
  EXPECT_EQ(game::kdSetDriverMode(2, 9), 0);
  EXPECT_EQ(game::kdGetDriverMode(2), 9);
  // A marker in front of the output: the second version word goes to the second address, and the
  // word before it must stay as it was.
  guest::write32(kData, 0xEEEEEEEE);
  game::mpdrv_get_version(0, kData + 4);
  EXPECT_EQ(words(kData, 2), (W{0xEEEEEEEE, 0x05060708}));
}

TEST_F(Queue, TheFrontsQueriesAndHandlerSlots) {
  EXPECT_EQ(game::kdGetDevice(0), 0x8C110984u);
  // 0x8C110BAC - 0x8C110984 = 552 = 23 * 24, so a device entry is 24 bytes.
  EXPECT_EQ(game::kdGetDevice(23), 0x8C110BACu);
  game::kdSetHandler(31, game::MapleWord(0x8C0A0000));
  EXPECT_EQ(guest::read32(0x8C110980), 0x8C0A0000u);
  // Slot 31 is the last handler and lies directly before device entry 0. Without the bound, slot
  // 32 would overwrite that entry's first word.
  game::kdSetHandler(32, game::MapleWord(0x8C0B0000));
  EXPECT_EQ(guest::read32(0x8C110984), 0u);
  game::kdSetGunTrigger(2);
  // The word holds the port plus one: port 2 is stored as 3. pdGunSetTrigger takes a peripheral
  // number instead, so 6 is port 1 and stores 2, and 12 is port 2 and leaves the 3.
  EXPECT_EQ(guest::read32(kKdGunTrigger), 3u);
  // The light gun's peripheral must be a port's own device.
  game::pdGunSetTrigger(7);
  EXPECT_EQ(guest::read32(kKdGunTrigger), 3u);
  game::pdGunSetTrigger(12);
  EXPECT_EQ(guest::read32(kKdGunTrigger), 3u);
  game::pdGunSetTrigger(6);
  EXPECT_EQ(guest::read32(kKdGunTrigger), 2u);
  // pdGunEnter(0) leaves the modes and the gun word.
  game::pdGunEnter(0);
  EXPECT_EQ(game::kdGetDriverMode(9), 0);
  EXPECT_EQ(guest::read32(kPdGunWord), 0u);
  game::pdGunEnter(3);
  EXPECT_EQ(game::mpdrv_get_autoflash(), 0xFFFFFFFFu);
  EXPECT_EQ(work_word(wa::gun_requested), 3u);
  EXPECT_EQ(guest::read32(kPdGunWord), 3u);
}

} // namespace
