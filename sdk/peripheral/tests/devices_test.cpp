// Device information decoders, the records filled from Maple replies, the
// visual-memory conversions and the vibration requests.
#include <gtest/gtest.h>

#include "sdk/peripheral/common.h"
#include "sdk/peripheral/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;
using W = std::vector<uint32_t>;

// Each of these areas lies inside kData's block at its own offset. The record takes a few words
// and the picture ends well before the image at 0x800, so a decoder's output cannot overwrite its
// own input.
constexpr uint32_t kInfo = kData;        // a device-information record
constexpr uint32_t kOut = kData + 0x100; // the decoders' output
constexpr uint32_t kPicture = kData + 0x200;
constexpr uint32_t kImage = kData + 0x800;

using Devices = PeripheralTest;

// Word 0 of the record holds the function bits, and one definition word follows for each set bit,
// from the highest bit down. 0x103 has bits 8, 1 and 0 set, so 0x100 finds word 1, 0x002 word 2
// and 0x001 word 3.
TEST_F(Devices, DefinitionsAreFoundByFunctionBitHighestFirst) {
  put_words(kInfo, {0x00000103, 0xAAAAAAAA, 0x80100FFF, 0xCCCCCCCC});
  const gptr<unsigned int> info(kInfo);
  EXPECT_EQ(game::kdDevGetFD(info, 0x100).addr, kInfo + 4);
  EXPECT_EQ(game::kdDevGetFD(info, 0x002).addr, kInfo + 8);
  EXPECT_EQ(game::kdDevGetFD(info, 0x001).addr, kInfo + 12);
  // The lookup takes a single function bit. A mask of two bits gives address 0 even though the
  // record has both functions.
  EXPECT_EQ(game::kdDevGetFD(info, 3).addr, 0u);
  // Storage: bytes 0xFF, 0x0F, 0x10, 0x80 in memory order.
  EXPECT_EQ(game::kdDevGetStorageInfo(gptr<short>(kOut), info), 0);
  // The expected values follow from the definition's bytes: 0xFF + 1 = 256, (0x0F + 1) * 32 = 512,
  // the high and low nibbles of 0x10 are 1 and 0, and the top bit of 0x80 is 1.
  const int16_t storage[5] = {256, 512, 1, 0, 1};
  for (uint32_t i = 0; i < 5; ++i)
    EXPECT_EQ(static_cast<int16_t>(guest::read16(kOut + 2 * i)), storage[i]) << i;
  EXPECT_EQ(game::kdDevGetControllerInfo(gptr<unsigned int>(kOut), info), 0);
  EXPECT_EQ(guest::read32(kOut), 0xCCCCCCCCu);
  EXPECT_EQ(game::kdDevGetVibrationInfo(gptr<unsigned int>(kOut), info), 0);
  // The vibration decoder widens bytes to 32-bit words, while the controller decoder above hands
  // over its definition word unchanged.
  EXPECT_EQ(words(kOut, 2), (W{0xAA, 0xAA}));
  // Without the function: -1 and the output untouched.
  guest::write32(kOut, 0x12345678);
  EXPECT_EQ(game::kdDevGetLCDInfo(gptr<short>(kOut), info), -1);
  EXPECT_EQ(game::kdDevGetTimerInfo(gptr<unsigned char>(kOut), info), -1);
  EXPECT_EQ(guest::read32(kOut), 0x12345678u);
  put_words(kInfo, {0x00000004, 0x6B0F1F02});
  EXPECT_EQ(game::kdDevGetLCDInfo(gptr<short>(kOut), info), 0);
  // The definition's first byte in memory gives 2 + 1 = 3 and its second gives (0x1F + 1) * 32 =
  // 1024. The output mixes 16-bit and 8-bit fields, which is why the last two values share a
  // halfword.
  EXPECT_EQ(words(kOut, 2), (W{0x04000003, 0x01010000})); // 3, 1024, 0; 1, 1
}

TEST_F(Devices, CapabilitiesAndRecordsFromMapleReplies) {
  // Bit 16 alone expands to the low four output bits and bit 17 to the next four. With every input
  // bit set the result still stays within 22 bits.
  EXPECT_EQ(game::FUN_8c041df4(0x000F06FE), 0x3FFu);
  EXPECT_EQ(game::FUN_8c041df4(0x00010000), 0x0Fu);
  EXPECT_EQ(game::FUN_8c041df4(0x00020000), 0xF0u);
  EXPECT_EQ(game::FUN_8c041df4(0xFFFFFFFF), 0x3FFFFFu);
  // A controller's definition read most significant byte first.
  game::mpdrv_init(kSend, 0xC000, kReceive);
  const uint32_t record = kPdRecords;
  put_words(kInfo, {0x00000001, 0xFE060F00});
  game::FUN_8c041e40(record, kInfo);
  EXPECT_EQ(record_word(0, rec::capabilities), 0x000F06FEu);
  EXPECT_EQ(record_word(0, rec::kind), 0x000F06FEu);
  // The name field holds an address inside the device-information record, not a copy, so that
  // record must stay in place for as long as the name is read.
  EXPECT_EQ(record_word(0, rec::name), kInfo + 20);
  game::mpdrv_swapmode(1);
  game::FUN_8c041e40(record, kInfo);
  // In swap mode 1 the kind word holds the expanded form of the same capabilities, the 0x3FF that
  // FUN_8c041df4 gave for 0x000F06FE above. In mode 0 it was the capability word itself.
  EXPECT_EQ(record_word(0, rec::kind), 0x3FFu);
  // Without the controller function the capability word is 0.
  put_words(kInfo, {0x00000002});
  game::FUN_8c041e40(record, kInfo);
  EXPECT_EQ(record_word(0, rec::kind), 0u);
  // A condition reply: A held, R at 200, stick X at 0; only the analog fields
  // the capabilities name are written.
  guest::write16(kPdPressThreshold, 0xA0C0);
  guest::write32(record + rec::capabilities, 1u << 16 | 1u << 18);
  const uint32_t reply = kData + 0x300, source = kData + 0x400;
  guest::write32(source + 8, reply);
  // Buttons are active low: 0xFFFB has just bit 2 clear, which is A. The next byte, 0xC8, is R at
  // 200. The second word starts with stick X = 0, which is stored relative to 128 as -128.
  put_words(reply + 8, {0x00C8FFFB, 0x00008000});
  game::FUN_8c041c04(record, source, 0);
  // R also counts as a button, at bit 16. Its 200 is above both bytes of the threshold halfword,
  // 0xA0 (160) and 0xC0 (192).
  EXPECT_EQ(record_word(0, rec::held), 1u << 2 | 1u << 16);
  EXPECT_EQ(record_half(0, rec::r_trigger), 200);
  EXPECT_EQ(record_half(0, rec::l_trigger), 0);
  EXPECT_EQ(record_half(0, rec::stick_x), -128);
  EXPECT_EQ(record_half(0, rec::stick_y), 0);
}

TEST_F(Devices, ScreenConversionsPlaceTheFirstPixelByOrientation) {
  // The image is 48 by 32 pixels at one bit each, so a row is 6 bytes and the whole is 192. The
  // first pixel lands at byte 0, at the end of the first row (byte 5), at the start of the last
  // row (31 * 6 = 186) or at the very last bit (byte 191).
  const struct {
    int mode;
    uint32_t byte;
    uint8_t bit;
  } cases[] = {{0, 0, 0x80}, {1, 5, 0x01}, {2, 186, 0x80}, {3, 191, 0x01}};
  guest::write8(kPicture, 0x08);
  guest::write8(kPicture + 1, 0xF7); // bit 3 clear: dark
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The image is filled with a pattern first, so the check for 0 in the other bytes also proves
    // that the conversion writes all 192 of them.
    for (uint32_t i = 0; i < 192; ++i)
      guest::write8(kImage + i, 0x55);
    game::pdVmsLcdBlt(gptr<unsigned char>(kImage), gptr<unsigned char>(kPicture), c.mode);
    for (uint32_t i = 0; i < 192; ++i)
      EXPECT_EQ(guest::read8(kImage + i), i == c.byte ? c.bit : 0) << i;
  }
  EXPECT_EQ(game::pdVmsLcdIsReady(2), 0);
  EXPECT_EQ(game::pdVmsLcdWrite1(2, gptr<void>(kPicture)), -2);
  EXPECT_EQ(game::pdVmsLcdWrite1(1, gptr<void>(kPicture)), 0);
  EXPECT_EQ(game::pdVmsLcdWrite(2, gptr<void>(kPicture), 0), -2);
}

TEST_F(Devices, VibrationIsNeverReadyHereAndItsBlocksAreBounded) {
  testing::internal::CaptureStderr();
  // Declared before the requests so that it covers them all: a refused request must leave guest
  // memory unchanged, and it must also print nothing.
  const testkit::WriteSet writes;
  EXPECT_EQ(game::pdVibStart(0, gptr<game::PDS_VIBPARAM>(kData), 1), -2);
  EXPECT_EQ(game::pdVibSetStopTime(0, gptr<unsigned char>(kData), gptr<unsigned char>(kData), 2), -2);
  EXPECT_EQ(game::pdVibMxSetStopTime(6, 3), -2);
  EXPECT_EQ(game::pdVibMxStart(6, gptr<game::PDS_VIBPARAM>(kData)), -2);
  EXPECT_EQ(game::pdVibMxStop(6), -2);
  EXPECT_TRUE(writes.changes().empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Devices, VibrationOnTheConsolePath) {
  // Condition entries from parameter records.
  const struct {
    // In these cases byte 0 is the unit in the high nibble with the low flag bit below it.
    // Positive power goes to the high nibble of byte 1 and negative power to the low one.
    // Frequency 7 comes out as 15, while 15 and 20 are kept. The increment 9 reaches the top byte
    // only with flag 0x80.
    uint8_t unit, flags;
    int8_t power;
    uint8_t frequency, increment;
    uint32_t entry;
  } entries[] = {{1, 0, 1, 7, 9, 0x000F2010}, {1, 0x80, -3, 20, 9, 0x09148310}, {2, 1, -1, 15, 9, 0x000F0221}};
  for (const auto& e : entries) {
    // The parameter record is five packed bytes in this order. Power is signed, so -3 is stored as
    // 0xFD.
    const uint8_t p[5] = {e.unit, e.flags, static_cast<uint8_t>(e.power), e.frequency, e.increment};
    for (uint32_t i = 0; i < 5; ++i)
      guest::write8(kData + i, p[i]);
    EXPECT_EQ(vibration_condition_entry(kData), e.entry) << int(e.power);
  }
  start_driver();
  // A peripheral without the vibration function: -2, and not left busy.
  EXPECT_EQ(game::pdVibEnumerateUnit(6, gptr<game::code>(0x8C0A0000), 5), -2);
  // Each peripheral has 28 bytes of enumeration state, and its first word is the busy mark. If it
  // stayed set after a failure, the peripheral would look occupied.
  EXPECT_EQ(guest::read32(kVibEnumeration + 28 * 6), 0u);
  // A unit-information reply: m0..m3 = 0x12, 0xA1, 0x05, 0x33.
  const uint32_t device = game::kdGetDevice(6), reply = kData + 0x300, unit_info = kData + 0x400;
  guest::write8(device + 4, 8);
  guest::write32(device + 8, reply);
  guest::write32(reply + 8, 0x3305A112);
  put_words(kInfo, {0x00000100});
  // Cleared first, so that the 1 read back below can only come from the call.
  guest::write32(kData + 0x410, 0);
  EXPECT_EQ(
      game::pdVibSetUnitInfo(6, 0, device, kInfo, gptr<unsigned char>(unit_info), gptr<unsigned int>(kData + 0x410)),
      0);
  EXPECT_EQ(guest::read32(kData + 0x410), 1u);
  EXPECT_EQ(words(unit_info, 2), (W{0x00010200, 0x050F0001})); // 0, 2, 1, 0, 1, 0, 15, 5
  // The enumeration's reply: the caller's function hears of unit 1, and unit 2
  // is asked for next.
  testkit::DispatchDouble enumerate(0x8C0A0000);
  const uint32_t state = kVibEnumeration + 28 * 6;
  // The state as an enumeration of unit 1 would leave it: the caller's value 5 at +8, the caller's
  // function at +16 and the current unit at +20. The callback passes the 5 on as its fourth
  // argument.
  put_words(state, {1, 0, 5, 0, 0x8C0A0000, 1});
  guest::write8(state + 24, 2);
  game::pdVibEnumUnitCallback(6, 1, device, kInfo, 0, 0, 0, 0, 0);
  ASSERT_EQ(enumerate.calls().size(), 1u);
  EXPECT_EQ(enumerate.calls()[0].words[0], 1u);
  EXPECT_EQ(enumerate.calls()[0].words[1], 0u);
  EXPECT_EQ(enumerate.calls()[0].words[3], 5u);
  EXPECT_EQ(guest::read32(state), 0u);
  EXPECT_EQ(guest::read32(state + 20), 2u);
  EXPECT_EQ(list(5)[2] & 0xFF, 10u);
  // Command 10 is the media-info request. Its second data word carries the unit in the top byte,
  // 0x02000000 for unit 2, and is byte-swapped in swap mode 0.
  EXPECT_EQ(list(5)[4], __builtin_bswap32(0x02000000));
  // Each peripheral has two 12-byte callback entries with the function at +8. The next request
  // registers the same callback again in the second entry, which keeps the enumeration going from
  // reply to reply.
  EXPECT_EQ(guest::read32(kKdCallbacks + 6 * 24 + 12 + 8), kVibEnumUnitCallback);
}

} // namespace
