// The dormant GD-ROM library's edges and its drive-facing half: front ends and
// tails, boot-ROM calls, the drive command wrappers, sub-code decoding,
// initialisation, mount, the server step and CD-DA requests.
#include <bit>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "diagnostics/diff.h"
#include "sdk/shinobi/globals.h"
#include "services/disc.h"
#include "services/tests/gdfs_library_fixture.h"
#include "testkit/carried_test.h"
#include "testkit/disc_builder.h"
#include "testkit/printed.h"

namespace {

using namespace game::gdfs;
using namespace gdfstest;
using Handle = gptr<game::GDS_FS_HANDLE>;

constexpr uint32_t kDouble = 0x8C0E0000; // addresses answered by test doubles

class Drive : public LibraryTest {};

// The same calls run twice. Before the overlay pointer is set each must return 0 without touching
// its slot; after gdFsInit2Ovl has set it, each must return the slot's 41 and pass its arguments
// through.
TEST_F(Drive, FrontEndsCallTheirOverlaySlotOnlyWithAnOverlay) {
  struct Case {
    // Byte offset of the function's pointer in the overlay table, so 32 is the ninth word.
    uint32_t offset;
    std::function<int32_t()> call;
    // The four argument words the slot must receive, with zeros for arguments the front end does
    // not take.
    std::vector<uint32_t> words;
  } cases[] = {
      {32, [] { return game::gdFsReadW(); }, {0, 0, 0, 0}},
      {48,
       [] { return game::gdFsGetDirInfo(gptr<const char>(0x111), gptr<game::GDS_FS_DIRINFO>(0x222)); },
       {0x111, 0x222, 0, 0}},
      {72, [] { return game::gdFsOpenRange(45150, 3); }, {45150, 3, 0, 0}},
      {76, [] { return game::gdFsExecServer(); }, {0, 0, 0, 0}},
      {96, [] { return game::gdFsDaPlay(4, 5, 6); }, {4, 5, 6, 0}},
      {116, [] { return game::gdFsDaGetInfo(gptr<game::GDS_FS_DAINFO>(0x333)); }, {0x333, 0, 0, 0}},
      {120, [] { return game::gdFsEntryErrFuncAll(7, 8); }, {7, 8, 0, 0}},
  };
  // One double stands behind every case's slot, so in the second pass the last recorded call is
  // the one just made.
  testkit::DispatchDouble slot(kDouble);
  slot.returns(41);
  // The slots are filled before the table is installed, so a 0 in the first pass can only come
  // from the unset overlay pointer, not from an empty slot.
  for (const Case& c : cases)
    guest::write32(kOverlayTable + c.offset, kDouble);
  for (const Case& c : cases)
    EXPECT_EQ(c.call(), 0) << c.offset;
  EXPECT_TRUE(slot.calls().empty());

  // gdFsInit2Ovl installs the table and calls its initialisation slot with the
  // table as a fifth word.
  testkit::DispatchDouble init(kDouble + 0x100);
  // The initialisation slot has an address of its own, which keeps its call out of the other
  // double's list.
  guest::write32(kOverlayTable + 12, kDouble + 0x100);
  game::gdFsInit2Ovl(8, kW, 64, kTable);
  EXPECT_EQ(guest::read32(kOverlayPointer), kOverlayTable);
  ASSERT_EQ(init.calls().size(), 1u);
  EXPECT_EQ(std::vector<uint32_t>(init.calls()[0].words, init.calls()[0].words + 4),
            (std::vector<uint32_t>{8, kW, 64, kTable}));
  // The SH-4 calling convention passes the first four words in registers, so a fifth is the first
  // word on the stack.
  EXPECT_EQ(init.calls()[0].args.stack_words[0], kOverlayTable);

  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), 41) << c.offset;
    EXPECT_EQ(std::vector<uint32_t>(slot.calls().back().words, slot.calls().back().words + 4), c.words);
  }
}

TEST_F(Drive, TailsCallNothingThroughTheUnsetRegister) {
  // The boot-ROM area's first word would be the table pointer's address.
  const uint32_t boot_word = kDouble;
  // If a function read its target through the null table pointer it would fetch this word and land
  // in the double, where the call would be recorded.
  std::memcpy(guest::rom(), &boot_word, 4);
  testkit::DispatchDouble anything(kDouble);
  EXPECT_EQ(game::FUN_8c0416d2(), 0);
  EXPECT_EQ(game::FUN_8c041954(), 0);
  EXPECT_TRUE(anything.calls().empty());
  // The call that is not made must still leave a trace: the report has to name the function.
  const std::string unknowns = testkit::printed([](std::FILE* f) { cpu::report_unknowns(f, 1000); });
  EXPECT_NE(unknowns.find("FUN_8c0416d2"), std::string::npos);
}

TEST_F(Drive, BootRomCallsReachTheVectorWithTheirOwnWords) {
  testing::internal::CaptureStderr();
  // No double is behind the vector yet, so the call is only reported on stderr, with its
  // registers, and answers 0.
  EXPECT_EQ(game::gdGdcGetDrvStat(kScratch), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "boot ROM vector 0xa0000b0c called directly (r4 00000000 r5 00000004 r6 00000000 r7 00000000)\n");

  testkit::DispatchDouble vector(kDouble);
  // The wrappers call through the word at kGdVector, so replacing it sends them all to the double.
  guest::write32(kGdVector, kDouble);
  game::gdGdcReqCmd(16, kScratch);
  game::gdBtGdcAddDesc();
  game::gdGdcReadAbort(5);
  game::gdGdcReset();
  ASSERT_EQ(vector.calls().size(), 4u);
  // One pair per call, in the order made above. The second word tells the wrappers apart (0, 1, 8,
  // 9); the 16 and the 5 handed to them appear in neither word.
  const uint32_t expected[][2] = {{0, 0}, {0xFFFFFFFF, 1}, {0, 8}, {0, 9}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(vector.calls()[i].words[0], expected[i][0]);
    EXPECT_EQ(vector.calls()[i].words[1], expected[i][1]);
  }
}

// Calls of a function with an entry hook, from the called-function list.
uint64_t calls_of(uint32_t address) {
  // Looking up with find leaves the list unchanged, and a function that has not been called yet
  // counts as 0.
  const auto it = diff::g_called_functions.find(address);
  return it == diff::g_called_functions.end() ? 0 : it->second.calls;
}

TEST_F(Drive, TheReadWrapperKeepsTheCacheCoherentWithTheDrive) {
  testkit::DispatchDouble vector(kDouble);
  guest::write32(kGdVector, kDouble);
  // Mode 2 is turned down with -18 before the boot ROM is asked. The cases below use modes 0 and 1
  // only.
  EXPECT_EQ(game::FUN_8c03f192(45200, 2, kScratch, 2), -18);
  EXPECT_TRUE(vector.calls().empty());

  struct Case {
    // id is the boot ROM's answer, which the wrapper hands back; 0 means the request was refused.
    uint32_t id, buffer;
    int32_t mode;
    // Expected calls of the two cache routines for this request, counted as calls and not as cache
    // lines.
    int invalidate, purge;
  } cases[] = {
      {0, 0x8C000010, 1, 0, 0},                           // a refused request needs no cache work
      {9, 0x8C000010, 0, 0, 1},                           // not 32-byte aligned: written back and invalidated
      {9, 0x8C000020, 1, 1, 0}, {9, 0xA0000000, 1, 0, 0}, // the uncached area is left alone
      {9, 0xBFFFFFE0, 1, 0, 0},
  };
  // Entry addresses of the invalidating and the purging routine. An SH-4 cache line is 32 bytes,
  // and invalidating drops unwritten data. A buffer at 0x8C000010 shares the line from 0x8C000000
  // with its neighbour's bytes, so that line must be written back before it is dropped.
  constexpr uint32_t kOcbi = 0x8C04241E, kOcbp = 0x8C04267A;
  // The recording is global state, so it is switched on for the loop alone, and both the switch
  // and the list are cleared afterwards.
  diff::g_called = 1;
  for (const Case& c : cases) {
    vector.returns(c.id);
    // The counts add up over the cases, so each case compares the difference across its own call.
    const uint64_t invalidated = calls_of(kOcbi), purged = calls_of(kOcbp);
    const testkit::StackCanary canary;
    EXPECT_EQ(game::FUN_8c03f192(45200, 2, c.buffer, c.mode), static_cast<int32_t>(c.id));
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(calls_of(kOcbi) - invalidated, static_cast<uint64_t>(c.invalidate)) << std::hex << c.buffer;
    EXPECT_EQ(calls_of(kOcbp) - purged, static_cast<uint64_t>(c.purge)) << std::hex << c.buffer;
  }
  diff::g_called = 0;
  diff::g_called_functions.clear();
  // The parameter block at entry sp - 28, the buffer in the uncached area for
  // mode 0.
  game::FUN_8c03f192(45200, 2, 0x8C000010, 0);
  // Adding 0x20000000 to 0x8C000010 gives 0xAC000010, the same RAM seen through the uncached area.
  // The position and the sector count are passed on unchanged.
  const uint32_t block[] = {45200, 2, 0xAC000010, 0};
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(guest::read32(kFbrMainSysTbl - 28 + 4 * i), block[i]);
}

// Answers 0 to 4 map to the results 0, 4, 1, 65 and 67, and the all-ones answer maps to 5. Only
// answers 1, 2 and all ones write to the caller's record.
TEST_F(Drive, CommandStatusIsTranslated) {
  testkit::DispatchDouble vector(kDouble);
  guest::write32(kGdVector, kDouble);
  const uint32_t record = kScratch;
  struct Case {
    uint32_t answer;
    // The status words the boot ROM would have written. Word 2 goes to the record's first word for
    // answers 1 and 2, and word 3 to its third for answer 1 alone.
    uint32_t status[4];
    int32_t result;
    // The record after the call; 0xEE marks a word that must keep its old content. On failure the
    // first word is a translated code (2 gives -29, 32 gives -38, 9 gives -26) and the second is
    // the extended code, copied as it is.
    uint32_t record[3];
  } cases[] = {
      {0, {1, 2, 3, 4}, 0, {0xEE, 0xEE, 0xEE}},
      {1, {1, 2, 3, 4}, 4, {3, 0xEE, 4}},
      {2, {1, 2, 3, 4}, 1, {3, 0xEE, 0xEE}},
      {3, {1, 2, 3, 4}, 65, {0xEE, 0xEE, 0xEE}},
      {4, {1, 2, 3, 4}, 67, {0xEE, 0xEE, 0xEE}},
      {0xFFFFFFFF, {2, 58, 0, 0}, 5, {static_cast<uint32_t>(-29), 58, 0xEE}},
      {0xFFFFFFFF, {32, 0, 0, 0}, 5, {static_cast<uint32_t>(-38), 0, 0xEE}},
      {0xFFFFFFFF, {9, 0, 0, 0}, 5, {static_cast<uint32_t>(-26), 0, 0xEE}},
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 3; ++i)
      guest::write32(record + 4 * i, 0xEE);
    // The boot ROM fills the status block at entry sp - 24.
    for (uint32_t i = 0; i < 4; ++i)
      guest::write32(kFbrMainSysTbl - 24 + 4 * i, c.status[i]);
    // The double only returns a value and writes no memory, which is why the status words are
    // planted in the stack area the function is about to use.
    vector.returns(c.answer);
    EXPECT_EQ(game::FUN_8c03f286(7, record), c.result) << c.answer;
    for (uint32_t i = 0; i < 3; ++i)
      EXPECT_EQ(guest::read32(record + 4 * i), c.record[i]) << c.answer << " word " << i;
  }
  // With the boot ROM answering 0 the drive status wrapper reports failure.
  EXPECT_EQ(game::FUN_8c03f3a0(kScratch), 1);
}

// The CRC-16 of the sub-code Q channel, x^16 + x^12 + x^5 + 1, by bits.
uint16_t crc16(const uint8_t* data, int n) {
  // Starts from 0 and returns the plain remainder; callers that build a sub-code frame complement
  // it themselves.
  uint16_t crc = 0;
  for (int i = 0; i < n; ++i) {
    // Bytes enter at the high end, so the most significant bit is processed first. In 0x1021 the
    // x^16 term is implied by the bit shifted out.
    crc ^= static_cast<uint16_t>(data[i] << 8);
    for (int b = 0; b < 8; ++b)
      crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

// Supplies the CRC table the library's decoder reads from guest memory, and a way to lay out raw
// sub-code for it.
class Subcode : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Entry v is the CRC of the single byte v. For v = 1, seven shifts take 0x0100 to 0x8000 and
    // the eighth gives 0x1021.
    for (uint32_t v = 0; v < 256; ++v) {
      uint16_t crc = static_cast<uint16_t>(v << 8);
      for (int b = 0; b < 8; ++b)
        crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
      guest::write16(kCrcTable + 2 * v, crc);
    }
  }
  // Raw sub-code carrying 12 Q bytes in bit 6, one byte per frame.
  static void put_q(uint32_t at, const uint8_t (&q)[12]) {
    // The four header bytes. The decoder checks the first, which must be 0, and the fourth, which
    // is the whole length: 4 + 12 * 8 = 100. Each following byte carries one Q bit, highest first,
    // with the six bits below it set so that a decoder failing to mask them would go wrong.
    guest::write8(at, 0);
    guest::write8(at + 1, 0x11);
    guest::write8(at + 2, 0);
    guest::write8(at + 3, 100);
    for (uint32_t k = 0; k < 12; ++k)
      for (uint32_t j = 0; j < 8; ++j)
        guest::write8(at + 4 + 8 * k + j, (q[k] >> (7 - j)) & 1 ? 0x40 | 0x3F : 0x3F);
  }
};

TEST_F(Subcode, DecodesAPositionAndChecksItsCrc) {
  // Control 4, ADR 1; track 12, index 1, relative 01:02:03, absolute 10:20:30.
  uint8_t q[12] = {0x41, 0x12, 0x01, 0x01, 0x02, 0x03, 0x00, 0x10, 0x20, 0x30, 0, 0};
  // The CRC covers the first ten Q bytes and is stored complemented, high byte first.
  const uint16_t crc = static_cast<uint16_t>(~crc16(q, 10));
  q[10] = static_cast<uint8_t>(crc >> 8);
  q[11] = static_cast<uint8_t>(crc);
  put_q(kScratch, q);
  const uint32_t out = kScratch + 0x100;
  const testkit::StackCanary canary;
  EXPECT_EQ(game::gdDecSubcode(kScratch, gptr<game::GDS_FS_DAINFO>(out)), 0);
  EXPECT_TRUE(canary.intact());
  // The Q bytes are BCD, so 0x12 is track 12. The absolute time becomes 45000 + 1500 + 30 = 46530
  // frames, with the control and ADR byte 0x41 in the top eight bits. The relative time stays as
  // minutes, seconds and frames.
  const uint32_t expected[] = {12, 1, 2, 3, 0x41000000u | (10 * 4500 + 20 * 75 + 30), 1};
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(guest::read32(out + 4 * i), expected[i]) << i;

  // The stored CRC is the complement: the plain value fails.
  q[10] = static_cast<uint8_t>(~q[10]);
  q[11] = static_cast<uint8_t>(~q[11]);
  put_q(kScratch, q);
  // A marker that shows the output is left alone when decoding fails.
  guest::write32(out, 0xEE);
  EXPECT_EQ(game::gdDecSubcode(kScratch, gptr<game::GDS_FS_DAINFO>(out)), -3);
  EXPECT_EQ(guest::read32(out), 0xEEu);
  // Changes ADR from 1 to 2. The CRC is still wrong too, so getting -5 and not -3 shows that ADR
  // is checked before the CRC.
  q[0] = 0x42;
  put_q(kScratch, q);
  EXPECT_EQ(game::gdDecSubcode(kScratch, gptr<game::GDS_FS_DAINFO>(out)), -5);
  // Each further fault is added on top of the earlier ones, which fixes the order of the checks:
  // first byte (-1), length (-2), ADR (-5), then CRC (-3).
  guest::write8(kScratch + 3, 99);
  EXPECT_EQ(game::gdDecSubcode(kScratch, gptr<game::GDS_FS_DAINFO>(out)), -2);
  guest::write8(kScratch, 1);
  EXPECT_EQ(game::gdDecSubcode(kScratch, gptr<game::GDS_FS_DAINFO>(out)), -1);
  // The table routine keeps the sign of its last entry in the upper half.
  guest::write8(kScratch, 0x80);
  const uint16_t entry = guest::read16(kCrcTable + 2 * 0x80);
  // The sign check below means something only if this entry has its top bit set. For 0x80 it is
  // 0x9188.
  ASSERT_NE(entry & 0x8000, 0);
  // Starting from 0, the single byte 0x80 yields its own table entry, so the result is 0xFFFF9188.
  EXPECT_EQ(game::FUN_8c03efac(0, kScratch, 1), 0xFFFF0000u | entry);
}

// The server step's completions that decode the sub-code (kind 7) and that
// issue the status follow-up of a CD-DA command (kind 8).
TEST_F(Subcode, CompletionsDecodeThePositionAndFollowUpPlays) {
  plain_work();
  const uint32_t h = handle(0), info = kScratch + 0x200;
  uint8_t q[12] = {0x41, 0x03, 0x01, 0x00, 0x00, 0x10, 0x00, 0x10, 0x20, 0x30, 0, 0};
  const uint16_t crc = static_cast<uint16_t>(~crc16(q, 10));
  q[10] = static_cast<uint8_t>(crc >> 8);
  q[11] = static_cast<uint8_t>(crc);
  // The kind 7 completion takes its raw sub-code from the work area's buffer, not from an address
  // in the request.
  put_q(kW + kWkBuffer, q);
  testkit::DispatchDouble status(kDriveSlots[kSlotCmdStat]), follow_up(kDriveSlots[kSlotStatus36]);
  status.returns(1);
  guest::write32(kW + kWkInService, h);
  guest::write16(h + kHnKind, 7);
  // For kind 7 the handle's FAD field holds the address that receives the decoded position.
  guest::write32(h + kHnFad, info);
  EXPECT_EQ(game::gdFsGetStatG(0, 0, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(guest::read32(info), 3u);
  EXPECT_EQ(guest::read32(info + 12), 10u);
  EXPECT_EQ(guest::read32(info + 16), 10u * 4500 + 20 * 75 + 30) << "without the control byte";
  EXPECT_EQ(s16(h + kHnStatus), 1);

  // A play's follow-up stays in service as kind 6; a refused one fails with -28.
  follow_up.returns({7, 0});
  guest::write32(kPlayStatus, 0x55);
  // The first pass turns the handle into kind 6, so each pass sets up kind 8 and the service slot
  // afresh.
  for (int pass = 0; pass < 2; ++pass) {
    guest::write32(kW + kWkInService, h);
    guest::write16(h + kHnKind, 8);
    guest::write32(h + kHnRequest, kPlayStatus);
    EXPECT_EQ(game::gdFsGetStatG(0, 0, 0, 0, 0, 0, 0, 0), 1);
    if (pass == 0) {
      EXPECT_EQ(s16(h + kHnKind), 6);
      EXPECT_EQ(s16(h + kHnStatus), 4);
      EXPECT_EQ(guest::read32(h + kHnRequestId), 7u);
      EXPECT_EQ(guest::read32(kW + kWkInService), h);
    }
  }
  ASSERT_EQ(follow_up.calls().size(), 2u);
  EXPECT_EQ(std::vector<uint32_t>(follow_up.calls()[0].words, follow_up.calls()[0].words + 4),
            (std::vector<uint32_t>{kFollowUp0, kFollowUp1, kPlayStatus, kFollowUp3}));
  // These hold after the second pass: the refused follow-up marks the handle failed and frees the
  // service slot, which the accepted one kept.
  EXPECT_EQ(s16(h + kHnStatus), 5);
  EXPECT_EQ(s16(h + kHnErrCode), -28);
  EXPECT_EQ(guest::read32(kPlayStatus), 0u);
  EXPECT_EQ(guest::read32(kW + kWkInService), 0u);
}

class Mount : public LibraryTest {};

TEST_F(Mount, InitialisationSetsUpTheRecordsAndTheChainHandlers) {
  {
    // An unaligned work area changes nothing.
    const testkit::WriteSet writes;
    // The return value is the work address itself here, while a successful call returns the status
    // register.
    EXPECT_EQ(game::gdFsInit2G(2, kW + 4, 16, kTable, kOverlayTable, 0, 0, 0, 0), kW + 4);
    EXPECT_EQ(writes.changes(), std::vector<testkit::ByteRange>{});
  }
  for (uint32_t k = 0; k < 3; ++k)
    guest::write16(handle(k) + kHnInUse, 1);
  const uint32_t sr = game::gdFsInit2G(2, kW, 16, kTable, kOverlayTable, 0, 0, 0, 0);
  EXPECT_EQ(sr, cpu::sr);
  // 0xF0 is the interrupt mask field of the SH-4 status register; 0 lets all levels through.
  EXPECT_EQ(cpu::sr & 0xF0, 0u) << "interrupts open again";
  EXPECT_EQ(guest::read32(kWorkPointer), kW);
  EXPECT_EQ(guest::read32(kW + kWkSysHandle), handle(0));
  EXPECT_EQ(guest::read32(kW + kWkUserHandles), handle(1));
  EXPECT_EQ(guest::read32(kW + kWkCurrentDir), kTable);
  EXPECT_EQ(guest::read32(kTable + kTblCapacity), 16u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(guest::read32(handle(k) + kHnWork), kW);
    // All three records were marked in use beforehand. Initialisation must free the two user
    // handles and keep record 0, the system handle, taken.
    EXPECT_EQ(s16(handle(k) + kHnInUse), k == 0 ? 1 : 0) << k;
  }
  // The server on the vertical blank (0x900) and the G1 DMA end.
  const struct {
    uint32_t id_word, handler, priority;
  } chains[] = {{kChain900, 0x8C03F834, 80}, {kChainA40, 0x8C03F81A, 16}};
  for (const auto& c : chains) {
    // The library keeps each handler's id in a word of its own; the id picks a 16-byte chain entry
    // and is what finishing needs to remove it.
    const uint32_t id = guest::read32(c.id_word);
    ASSERT_NE(id, 0u);
    const uint32_t entry = game::shinobi::kChainEntries + 16 * id;
    EXPECT_EQ(guest::read32(entry + game::shinobi::kEntryHandler), c.handler);
    EXPECT_EQ(guest::read32(entry + game::shinobi::kEntryArgument), kW);
    EXPECT_EQ(guest::read8(entry + game::shinobi::kEntryPriority), c.priority);
  }
  // Kept here because finishing clears the id word, after which the entry could no longer be
  // found.
  const uint32_t first = guest::read32(kChain900);

  // Finishing removes the handlers once; a second finish removes none.
  game::gdFsFinishG();
  EXPECT_EQ(guest::read8(game::shinobi::kChainEntries + 16 * first + game::shinobi::kEntryInUse), 0);
  testing::internal::CaptureStderr();
  game::gdFsFinishG();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no chain entry deleted twice";
  EXPECT_EQ(guest::read32(kChain900), 0u);
  EXPECT_EQ(guest::read32(kWorkPointer), 0u);
}

TEST_F(Mount, HandleWalksStopAtTheEndOfMainRam) {
  // Leaves 0x2000 = 8192 bytes before main RAM ends at 0x8D000000, far fewer than the handle count
  // asked for below would need.
  constexpr uint32_t kHigh = 0x8CFFE000;
  const testkit::WriteSet writes;
  game::gdFsInit2G(0x7FFFFFFF, kHigh, 4, kTable, 0, 0, 0, 0, 0);
  // Records past the end would wrap to the start of RAM.
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_GE(r.address, 0x8C000100u) << testkit::to_string({r});
  EXPECT_EQ(guest::read32(kHigh + kWkRecords + kHandleSize * 46 + kHnWork), kHigh) << "the last whole record";
}

TEST_F(Mount, WithTheBootRomAnsweringZeroEveryRequestIsRefused) {
  game::gdFsInit2G(2, kW, 16, kTable, 0, 0, 0, 0, 0);
  // With no double behind the vector, the calls print their reports; they are captured here and
  // dropped below, as only the results matter.
  testing::internal::CaptureStderr();
  EXPECT_EQ(game::gdFsMountG(0, 0, 0, 0), -2);
  EXPECT_EQ(game::gdFsGetTocG(1, kW + kWkBuffer, 0, 0, 0, 0), -13);
  EXPECT_EQ(game::gdFsReqDrvStatG(0, 0, 0, 0), -13);
  EXPECT_EQ(game::gdFsDaPlayG(3, 5, 0), -13);
  EXPECT_EQ(game::gdFsDaPlaySctG(45150, 46000, 0), -13);
  EXPECT_EQ(game::gdFsDaStopG(), -13);
  EXPECT_EQ(game::gdFsDaReleaseG(0), -13);
  EXPECT_EQ(game::gdFsDaGetInfoG(gptr<game::GDS_FS_DAINFO>(kScratch)), -13);
  // The drive status buffer is cleared first, since the boot ROM writes none.
  guest::write32(kFbrMainSysTbl - 12, 0x55);
  // A result of 0 shows that the 0x55 just planted in the function's stack area was overwritten
  // before use.
  EXPECT_EQ(game::gdFsGetDrvStatG(0, 0, 0, 0, 0, 0, 0, 0), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s16(handle(0) + kHnStatus), 0) << "the system handle stays reopened and idle";
  EXPECT_EQ(s16(kW + kWkMounted), 0);
}

TEST_F(Mount, AnAcceptedDriveInitialisationWaitsOnTheNativeStatus) {
  testkit::DispatchDouble init(kDriveSlots[kSlotDriveInit]), status(kDriveSlots[kSlotDriveStat]),
      overlay_server(kDouble);
  init.returns(3);
  status.returns(1);
  // Without an overlay the wait calls no server: not the word the boot-ROM
  // area holds where the table's entry would be.
  const uint32_t boot_word = kDouble;
  // Offset 76 is the server entry. With a null table pointer the entry would be read from address
  // 76, which is where this word sits.
  std::memcpy(guest::rom() + 76, &boot_word, 4);
  game::gdFsInit2G(2, kW, 16, kTable, 0, 0, 0, 0, 0);
  EXPECT_EQ(game::FUN_8c03f86a(0, 0, 0, 0), -25) << "the native status of a handle it never opened is -8";
  EXPECT_TRUE(overlay_server.calls().empty());
  // The accepted request's id is stored in the system handle even though the wait then fails.
  EXPECT_EQ(guest::read32(handle(0) + kHnRequestId), 3u);

  // A fresh work area's system handle is not open in the native file system.
  guest::write32(kW + kWkInService, 0);
  EXPECT_EQ(game::gdFsReadWG(45200, 1, kScratch), -1);
  guest::write32(kTable + kTblFad, 0);
  // The read fails because the handle is not open, and the table's FAD must stay 0 so that it does
  // not claim to hold the directory at 45300.
  EXPECT_EQ(game::gdFsGetDirEnt(kW + kWkBuffer, 45300, gptr<game::GDS_FS_DIRREC_TBL>(kTable), 2048, 0), -1);
  EXPECT_EQ(guest::read32(kTable + kTblFad), 0u);
}

// A whole mount on scripted drive answers. The system handle is the native
// file system's first slot, open on a one-sector file: every sector the mount
// reads is that sector, which serves as the volume descriptor (its bytes 1-5
// are what the image's identifier says) and as the directory of the root and
// of the boot directory.
TEST_F(Mount, AMountOnScriptedDriveAnswersLoadsTheBootDirectory) {
  std::vector<uint8_t> sector(2048, 0);
  // Copies in host byte order, which has to be little-endian like the guest for the fields to read
  // back.
  auto put32 = [&](uint32_t at, uint32_t v) { std::memcpy(sector.data() + at, &v, 4); };
  // Writes an ISO 9660 directory record: extent at 2, size at 10, flags at 25 (2 marks a
  // directory), identifier length at 32 and its text from 33. Records have even length, so an
  // identifier of even length gets a pad byte: one character gives 34, "BOOTDIR" gives 40.
  auto dir_record = [&](uint32_t at, uint32_t lba, const std::string& id) {
    sector[at] = static_cast<uint8_t>(33 + id.size() + (id.size() % 2 == 0 ? 1 : 0));
    put32(at + 2, lba);
    put32(at + 10, 2048);
    sector[at + 25] = 2;
    sector[at + 32] = static_cast<uint8_t>(id.size());
    std::memcpy(sector.data() + at + 33, id.data(), id.size());
  };
  // The identifiers 0 and 1 are the directory itself and its parent. The three records end at byte
  // 108, below the descriptor fields that start at 132, so both uses fit in one sector.
  dir_record(0, 45100, std::string(1, '\0'));
  dir_record(34, 45099, std::string(1, '\1'));
  dir_record(68, 45101, "BOOTDIR");
  put32(132, 10);    // path table size
  put32(140, 45098); // path table LBA
  put32(158, 45100); // root extent
  put32(166, 2048);
  testkit::DiscBuilder b;
  b.add_file("VOLUME.BIN", sector);
  std::string error;
  ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("gdfs-mount")).string(), error)) << error;

  // Each wait runs the overlay's server entry, the library's own server,
  // whose status slot reports every request completed.
  testkit::DispatchDouble init(kDriveSlots[kSlotDriveInit]), status(kDriveSlots[kSlotDriveStat]),
      version(kDriveSlots[kSlotVersion]), toc(kDriveSlots[kSlotToc]), command_status(kDriveSlots[kSlotCmdStat]),
      drive_server(kDriveSlots[kSlotServer]);
  command_status.returns(1);
  guest::write32(kOverlayTable + 76, 0x8C04016E);
  init.returns(3);
  // The first word written is the drive state, which the server tests also supply; the returned 1
  // only says the query itself worked.
  status.answers([](const CallArgs& a) {
    guest::write32(a.int_words[0], 2);
    guest::write32(a.int_words[0] + 4, 0x80);
    return CallResult{1, 0};
  });
  // The three digits written here, 1, 0 and 3, are packed into the version word 0x10003 checked
  // after the mount. The byte between the first two is not written.
  version.answers([](const CallArgs&) {
    guest::write8(0x8C10EE20, '1');
    guest::write8(0x8C10EE22, '0');
    guest::write8(0x8C10EE23, '3');
    return CallResult{4, 0};
  });
  // The third word of the table of contents is track 3's start, which the mount requires to be FAD
  // 45150.
  toc.answers([](const CallArgs& a) {
    guest::write32(a.int_words[1] + 8, 45150);
    return CallResult{5, 0};
  });
  game::gdFsInit2G(2, kW, 16, kTable, kOverlayTable, 0, 0, 0, 0);
  // The native file system gets its handles at the same address as the library's, so its first
  // open file lands on the system handle. This must follow gdFsInit2G, which sets those records
  // up.
  game::gdFsInit2(8, handle(0), 16, gptr<game::GDS_FS_DIRREC_TBL>(kScratch + 0x1000));
  put_string(kScratch, "VOLUME.BIN");
  ASSERT_EQ(game::gdFsOpen(gptr<const char>(kScratch), gptr<game::GDS_FS_DIRREC_TBL>(0)).addr, handle(0));
  guest::write32(handle(0) + kHnWork, kW); // the native open wrote its own work area there
  guest::write_bytes(kVolumeId, sector.data() + 1, 5);
  guest::write32(kVolumeFad, 45200);
  guest::write_bytes(kBootAreaName, "BOOTDIR     ", 12);
  guest::write8(kBootAreaName + 12, 1);
  // The byte at offset 13 comes back below as the 7 at kBootDir + 2.
  guest::write8(kBootAreaName + 13, 7);

  EXPECT_EQ(game::gdFsMountG(0, 0, 0, 0), 0);
  EXPECT_EQ(s16(kW + kWkMounted), 1);
  EXPECT_EQ(guest::read32(kW + kWkVersion), 0x10003u);
  // A FAD is the logical sector number plus 150, the two-second lead at 75 frames per second:
  // 45098 becomes 45248.
  EXPECT_EQ(guest::read32(kW + kWkPathFad), 45098u + 150);
  EXPECT_EQ(guest::read32(kW + kWkPathSize), 10u);
  EXPECT_EQ(guest::read32(kBootDirPointer), kBootDir);
  EXPECT_EQ(s16(kBootDir + 2), 7);
  EXPECT_EQ(get_string(kBootDir + 8), "BOOTDIR");
  EXPECT_EQ(guest::read32(kBootDir + 4), 45101u + 150);
  EXPECT_EQ(guest::read32(kTable + kTblFad), 45101u + 150) << "the boot directory is loaded";
  EXPECT_EQ(guest::read32(kTable + kTblCount), 3u);
  EXPECT_EQ(guest::read32(entry_at(kTable, 1)), 45100u) << "its parent entry names it";
  EXPECT_EQ(guest::read32(kW + kWkInService), 0u);

  // Track 3 elsewhere than FAD 45150: the same mount reports -51.
  toc.answers([](const CallArgs&) { return CallResult{5, 0}; });
  guest::write32(kW + 72, 0);
  // The first mount set this flag, so the second one starts again from the unmounted state.
  guest::write16(kW + kWkMounted, 0);
  EXPECT_EQ(game::gdFsMountG(0, 0, 0, 0), -51);
}

// Starts each test with user handle 1 open and its request 5 in service, so one server step is
// enough to reach the completion code.
class Server : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    plain_work();
    h = handle(1);
    guest::write16(h + kHnInUse, 1);
    guest::write32(kW + kWkInService, h);
    guest::write32(h + kHnRequestId, 5);
  }
  // Slot 4 answers y with the status record's words.
  void answer(testkit::DispatchDouble& slot4, uint32_t y, uint32_t w0, uint32_t w1, uint32_t w2) {
    // The second argument word is the address of the status record. The values are captured by
    // copy because the double runs this after answer() has returned.
    slot4.answers([=](const CallArgs& a) {
      guest::write32(a.int_words[1], w0);
      guest::write32(a.int_words[1] + 4, w1);
      guest::write32(a.int_words[1] + 8, w2);
      return CallResult{y, 0};
    });
  }
  int32_t step() { return game::gdFsGetStatG(0, 0, 0, 0, 0, 0, 0, 0); }
  uint32_t h = 0;
};

TEST_F(Server, AReadCompletesOnlyWithAllItsBytes) {
  testkit::DispatchDouble slot4(kDriveSlots[kSlotCmdStat]), done(kDouble);
  // Two sectors are 2 * 2048 = 4096 bytes, so 4095 is short by one. The whole read goes first,
  // which lets the checks after the loop describe the short one.
  for (uint32_t bytes : {4096u, 4095u}) {
    guest::write32(kW + kWkInService, h);
    guest::write16(h + kHnKind, 1);
    guest::write32(h + kHnSectorsReq, 2);
    guest::write32(h + kHnPosition, 6);
    // The callback is a pair of words, the function and then the argument it is given first.
    guest::write32(h + kHnReadEnd, kDouble);
    guest::write32(h + kHnReadEnd + 4, 0x1234);
    answer(slot4, 1, bytes, 0, 0);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(guest::read32(kW + kWkInService), 0u);
    // The byte count is stored for the short read as well, and the service slot and busy flag are
    // released either way.
    EXPECT_EQ(guest::read32(h + kHnBytesDone), bytes);
    EXPECT_EQ(guest::read32(kW + kWkServerBusy), 0u);
  }
  EXPECT_EQ(guest::read32(h + kHnPosition), 6u) << "the short read did not move";
  EXPECT_EQ(s16(h + kHnStatus), 5);
  EXPECT_EQ(s16(h + kHnErrCode), -19);
  ASSERT_EQ(done.calls().size(), 1u) << "the read-end callback runs for the whole read only";
  EXPECT_EQ(done.calls()[0].words[0], 0x1234u);
  EXPECT_EQ(done.calls()[0].words[1], kFbrMainSysTbl - 40);
  EXPECT_EQ(slot4.calls()[0].words[0], 5u) << "the request id";
}

// The general code -29 is refined by the extended error: 260 gives -37, and 58 with the drive in
// state 6 gives -23.
TEST_F(Server, FailedCommandsRefineNotReady) {
  testkit::DispatchDouble slot4(kDriveSlots[kSlotCmdStat]), drive(kDriveSlots[kSlotDriveStat]), global(kDouble),
      own(kDouble + 4);
  guest::write32(kW + kWkErrFunc, kDouble);
  guest::write32(kW + kWkErrArg, 0x77);
  guest::write32(h + kHnError, kDouble + 4);
  guest::write32(h + kHnError + 4, 0x88);
  answer(slot4, 5, static_cast<uint32_t>(-29), 260, 0);
  EXPECT_EQ(step(), 5);
  EXPECT_EQ(s16(h + kHnErrCode), -37);
  EXPECT_EQ(guest::read32(h + kHnExtError), 260u);
  // Both callbacks run for one failure: the work area's global one and the handle's own, each with
  // its own argument first.
  ASSERT_EQ(global.calls().size(), 1u);
  EXPECT_EQ(global.calls()[0].words[0], 0x77u);
  EXPECT_EQ(global.calls()[0].words[1], static_cast<uint32_t>(-37));
  ASSERT_EQ(own.calls().size(), 1u);
  EXPECT_EQ(own.calls()[0].words[0], 0x88u);
  EXPECT_EQ(guest::read32(kW + kWkTrayOpened), 0u);

  // Extended error 58 with the tray open (drive state 6).
  drive.answers([](const CallArgs& a) {
    guest::write32(a.int_words[0], 6);
    return CallResult{1, 0};
  });
  // The failure took the request out of service, so the same handle is put back for the second
  // case.
  guest::write32(kW + kWkInService, h);
  guest::write32(h + kHnRequestId, 5);
  answer(slot4, 5, static_cast<uint32_t>(-29), 58, 0);
  EXPECT_EQ(step(), 5);
  EXPECT_EQ(s16(h + kHnErrCode), -23);
  EXPECT_EQ(guest::read32(kW + kWkTrayOpened), 1u);
  EXPECT_EQ(drive.calls().at(0).words[0], kFbrMainSysTbl - 328 - 12) << "the drive state's buffer in its own frame";
}

TEST_F(Server, OtherStatusesAreKeptAndFreeTheRequest) {
  testkit::DispatchDouble slot4(kDriveSlots[kSlotCmdStat]);
  answer(slot4, 66, 0, 0, 0);
  EXPECT_EQ(step(), 66);
  EXPECT_EQ(s16(h + kHnStatus), 66);
  // A status the server does not treat specially, such as 66, is stored unchanged, yet the request
  // still ends: its id and the service slot are both cleared.
  EXPECT_EQ(guest::read32(h + kHnRequestId), 0u);
  EXPECT_EQ(guest::read32(kW + kWkInService), 0u);
  // Processing keeps the request and notes its progress.
  guest::write32(kW + kWkInService, h);
  guest::write16(h + kHnKind, 1);
  answer(slot4, 4, 2048, 0, 99);
  EXPECT_EQ(step(), 4);
  // The status record's third word is the progress and its first the byte count; neither ends the
  // request while the status is 4.
  EXPECT_EQ(guest::read32(h + kHnProgress), 99u);
  EXPECT_EQ(guest::read32(h + kHnBytesDone), 2048u);
  EXPECT_EQ(guest::read32(kW + kWkInService), h);
}

TEST_F(Server, PlaysOnNewerDrivesAreSavedAndFollowedByAStatusCommand) {
  testkit::DispatchDouble play(kDriveSlots[kSlotPlay]), play_sct(kDriveSlots[kSlotPlaySct]),
      server(kDriveSlots[kSlotServer]), release(kDriveSlots[kSlotRelease]);
  play.returns(21);
  play_sct.returns(22);
  release.returns(23);
  guest::write32(kW + kWkInService, 0);
  guest::write16(kBootDir, 1);
  guest::write16(kBootDir + 2, 7);
  EXPECT_EQ(game::gdFsDaPlayG(2, 5, 1), 0);
  // With a base of 7, tracks 2 to 5 become 2 + 7 - 4 = 5 to 5 + 7 - 4 = 8.
  EXPECT_EQ(play.calls().at(0).words[0], 5u) << "tracks shifted by the base less 4";
  EXPECT_EQ(play.calls().at(0).words[1], 8u);
  EXPECT_EQ(s16(handle(0) + kHnKind), 6) << "a drive of version 1.0.0 saves nothing";
  EXPECT_EQ(guest::read32(kW + kWkInService), handle(0));
  EXPECT_EQ(server.calls().size(), 1u);

  // The accepted play still occupies the service slot, so it is cleared by hand before each
  // further request in this test.
  guest::write32(kW + kWkInService, 0);
  guest::write32(kW + kWkVersion, 0x10001);
  // Sector plays must not start below FAD 45150. This refusal never reaches the drive, as the call
  // count after the release shows.
  EXPECT_EQ(game::gdFsDaPlaySctG(45149, 46000, 0), -13);
  EXPECT_EQ(game::gdFsDaPlaySctG(45150, 46000, 2), 0);
  EXPECT_EQ(s16(handle(0) + kHnKind), 8);
  EXPECT_EQ(s16(kW + kWkPlaySaved), 1);
  EXPECT_EQ(guest::read32(handle(0) + kHnRequest), kPlayStatus);
  EXPECT_EQ(guest::read32(kPlayType), 2u);

  // The release plays the saved request again while the status words agree.
  guest::write32(kW + kWkInService, 0);
  EXPECT_EQ(game::gdFsDaReleaseG(9), 0);
  // One call is the accepted play and the other is the release repeating it with the same start
  // and repeat words.
  ASSERT_EQ(play_sct.calls().size(), 2u);
  EXPECT_EQ(play_sct.calls()[1].words[0], 45150u);
  EXPECT_EQ(play_sct.calls()[1].words[2], 2u);
  guest::write32(kW + kWkInService, 0);
  // The stop status now differs from the saved play's, so the next release goes to the drive with
  // its argument 9 and drops the saved play.
  guest::write32(kStopStatus, 1);
  EXPECT_EQ(game::gdFsDaReleaseG(9), 0);
  EXPECT_EQ(s16(kW + kWkPlaySaved), 0);
  EXPECT_EQ(release.calls().at(0).words[0], 9u);
  EXPECT_EQ(s16(handle(0) + kHnKind), 6);
}

} // namespace
