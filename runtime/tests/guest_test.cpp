/*
 * Checks the guest memory map from the outside: how an address resolves to host memory, what each
 * access costs on the hardware clock, and how byte ranges, block transfers and the unset-word
 * watch behave. Tests go through the typed reads and writes, and look at the host buffers or the
 * clock to see the effect. The watch keeps its state in the guest namespace, so its tests set it
 * at the start and a shared teardown empties it again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "diagnostics/trace.h"
#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace {

using testkit::GuestTest;

// One row of the address table. With region "none" the expected result is a null pointer and the
// offset plays no part.
struct DirectCase {
  uint32_t address;
  const char* region; // "ram", "vram", "aram", "rom", "sq" or "none"
  uint32_t offset;
};

// Found by GoogleTest through the argument's type, so a failing row shows its hex address instead
// of raw bytes.
void PrintTo(const DirectCase& c, std::ostream* os) { *os << std::hex << c.address << " " << c.region; }

class DirectTable : public GuestTest, public ::testing::WithParamInterface<DirectCase> {};

// Turns a table name into the host base. A name that matches no region gives nullptr just as
// "none" does, so a misspelt row would expect an unmapped address.
uint8_t* base_of(const char* region) {
  const std::string r = region;
  if (r == "ram")
    return guest::ram;
  if (r == "vram")
    return guest::vram();
  if (r == "aram")
    return guest::aram();
  if (r == "rom")
    return guest::rom();
  if (r == "sq")
    return guest::store_queues();
  return nullptr;
}

TEST_P(DirectTable, ResolvesToRegionAndOffset) {
  const DirectCase& c = GetParam();
  // The base is looked up here and not stored in the table, because the parameter values are built
  // before the fixture of a test exists.
  uint8_t* base = base_of(c.region);
  void* p = guest::direct(c.address);
  if (!base)
    EXPECT_EQ(p, nullptr);
  else
    EXPECT_EQ(p, base + c.offset);
}

// Offsets are the address reduced to the region's size: main RAM repeats every 16 MB, so
// 0x8FFFFFFF gives 0xFFFFFF, and the queues repeat every 64 bytes, so 0xE3FFFFE0 gives 0x20, which
// is 32. The "none" rows sit in gaps, just past a window, or on device registers.
INSTANTIATE_TEST_SUITE_P(Regions, DirectTable,
                         ::testing::Values(DirectCase{0x8C000000, "ram", 0}, DirectCase{0x0C000000, "ram", 0},
                                           DirectCase{0xAC000000, "ram", 0}, DirectCase{0x8D000000, "ram", 0},
                                           DirectCase{0x8FFFFFFF, "ram", 0xFFFFFF}, DirectCase{0xA4000000, "vram", 0},
                                           DirectCase{0xA6000000, "vram", 0}, DirectCase{0xA47FFFFF, "vram", 0x7FFFFF},
                                           DirectCase{0xA5000000, "none", 0}, DirectCase{0xA0800000, "aram", 0},
                                           DirectCase{0x009FFFFF, "aram", 0x1FFFFF},
                                           DirectCase{0xA0000010, "rom", 0x10}, DirectCase{0x001FFFFF, "rom", 0x1FFFFF},
                                           DirectCase{0x00200000, "none", 0}, DirectCase{0xE0000020, "sq", 32},
                                           DirectCase{0xE3FFFFE0, "sq", 32}, DirectCase{0xE4000000, "none", 0},
                                           DirectCase{0xFF000028, "none", 0}, DirectCase{0xA05F8000, "none", 0}));

TEST_F(GuestTest, MainRamAliasesSeeOneByte) {
  guest::write32(0x8C000100, 0xDEADBEEF);
  EXPECT_EQ(guest::read32(0x0C000100), 0xDEADBEEFu);
  EXPECT_EQ(guest::read32(0xAC000100), 0xDEADBEEFu);
  EXPECT_EQ(guest::read32(0x8D000100), 0xDEADBEEFu); // mirror through direct()
  // Guest memory is little-endian: of 0xDEADBEEF the half at +2 is 0xDEAD and the byte at +3 is
  // 0xDE. The casts keep both sides signed.
  EXPECT_EQ(guest::read<int16_t>(0x8C000102), static_cast<int16_t>(0xDEAD));
  EXPECT_EQ(guest::read<int8_t>(0x8C000103), static_cast<int8_t>(0xDE));
}

TEST_F(GuestTest, SoundRamAccessCostsOneG2WaitAndMainRamNothing) {
  // Set through the host pointer so that the clock does not move before the measurement. The test
  // sets one byte, hence the mask on the word read below.
  guest::aram()[0] = 0x78;
  const uint64_t before = hw::now();
  EXPECT_EQ(guest::read32(0xA0800000) & 0xFF, 0x78u);
  EXPECT_EQ(hw::now() - before, 40u);
  const uint64_t mid = hw::now();
  guest::read32(0x8C000000);
  guest::write32(0x8C000000, 1);
  EXPECT_EQ(hw::now(), mid);
}

TEST_F(GuestTest, DeviceAccessGoesThroughHardwareGlueAt100Cycles) {
  const uint64_t before = hw::now();
  guest::write32(0xA05F8000, 5);
  guest::read16(0xA05F8000);
  // Two accesses at 100 cycles each. The 4-byte write and the 2-byte read cost the same, so width
  // does not enter into it.
  EXPECT_EQ(hw::now() - before, 200u);
}

TEST_F(GuestTest, AccessesAtTheLastBytesOfEachMemoryStayInTheHostBuffer) {
  // Alignment and region ends play no part in an access; the host buffers are
  // padded so these stay inside their allocations (checked under ASan).
  guest::write32(0x8CFFFFFD, 0x11223344);
  // The word starts three bytes before the end of main RAM, so its fourth byte lies past it. The
  // low byte 0x44 comes first.
  EXPECT_EQ(guest::read8(0x8CFFFFFD), 0x44u);
  EXPECT_EQ(guest::read32(0x8CFFFFFD), 0x11223344u);
  // Starts on the last byte of video memory, so seven of the eight bytes run past the region.
  guest::write<uint64_t>(0xA47FFFFF, 0x0102030405060708ull);
  EXPECT_EQ(guest::read<uint64_t>(0xA47FFFFF), 0x0102030405060708ull);
  guest::write32(0xE000003F, 0xCAFEF00D);
  EXPECT_EQ(guest::read32(0xE000003F), 0xCAFEF00Du);
  guest::write32(0xA09FFFFE, 0xA5A5A5A5);
  EXPECT_EQ(guest::read32(0xA09FFFFE), 0xA5A5A5A5u);
  EXPECT_EQ(guest::read32(0x001FFFFF), 0u);
}

// Every 64-byte mirror of the store queues reaches the same two queues, in
// both directions and at every width.
TEST_F(GuestTest, StoreQueueMirrorsReachTheQueuesBytes) {
  // The offset is the address modulo 64: 0xE1234568 gives 0x28.
  struct Case {
    uint32_t address, offset;
  };
  for (const Case c : {Case{0xE0000000, 0x00}, Case{0xE0000024, 0x24}, Case{0xE1234568, 0x28},
                       Case{0xE3FFFFFC, 0x3C}}) {
    // Cleared for each case, so that a word left by the one before cannot satisfy the check.
    std::memset(guest::store_queues(), 0, 64);
    guest::write32(c.address, 0x11223344);
    // Flipping bit 6 moves to the neighbouring 64-byte mirror and keeps the offset.
    EXPECT_EQ(guest::read32(c.address ^ 0x40), 0x11223344u) << std::hex << c.address;
    uint32_t word;
    std::memcpy(&word, guest::store_queues() + c.offset, 4);
    EXPECT_EQ(word, 0x11223344u) << std::hex << c.address;
    guest::write32(c.address, 0xA1B2C3D4);
    guest::write<uint8_t>(c.address + 1, 0x5E);
    // Copies the word onto itself through the other mirror as a float. Its bits must survive, so
    // the result below is 0xA1B2C3D4 with just byte 1 changed from 0xC3 to 0x5E.
    guest::write<float>(c.address ^ 0x40, guest::read<float>(c.address));
    std::memcpy(&word, guest::store_queues() + c.offset, 4);
    EXPECT_EQ(word, 0xA1B25ED4u) << std::hex << c.address;
    EXPECT_EQ(guest::read16(c.address + 2), 0xA1B2u) << std::hex << c.address;
  }
  // Past the queues' window is a device address again.
  std::memset(guest::store_queues(), 0, 64);
  // The queues were cleared first: if this address still wrapped into them, the read at 0xE0000000
  // would return the value.
  guest::write32(0xE4000000, 0x11223344);
  EXPECT_EQ(guest::read32(0xE0000000), 0u);
}

// Each region maps back to one chosen address, so this is no exact inverse of direct(), which
// accepts several mirrors: main RAM comes back at 0x8C000000 whichever mirror was used.
TEST_F(GuestTest, AddressOfMapsEachRegionBack) {
  EXPECT_EQ(guest::address_of(guest::ram + 0x1234), 0x8C001234u);
  EXPECT_EQ(guest::address_of(guest::vram() + 8), 0xA4000008u);
  EXPECT_EQ(guest::address_of(guest::aram() + 2), 0xA0800002u);
  EXPECT_EQ(guest::address_of(guest::rom() + 0x10), 0x10u);
  EXPECT_EQ(guest::address_of(guest::store_queues() + 0x3F), 0xE000003Fu);
}

TEST(GuestDeathTest, AddressOfOutsideGuestMemoryAborts) {
  int local = 0;
  EXPECT_DEATH(guest::address_of(&local), "address_of: host pointer .* is not in guest memory");
  // Offset 64 is one past the last queue byte, so the end of the range is exclusive.
  EXPECT_DEATH(guest::address_of(guest::store_queues() + 64), "is not in guest memory");
}

TEST_F(GuestTest, BlockReadOfSixBytesMakesTwoWordReads) {
  // Device words read as zero through the memory map's fallback; what matters
  // is the count of accesses and that only six bytes are written.
  uint8_t buffer[8];
  // The filler shows which bytes the transfer touched: byte 5 must become 0 and byte 6 must keep
  // 0xEE.
  std::memset(buffer, 0xEE, sizeof buffer);
  const uint64_t before = hw::now();
  guest::io_read_block(0xA05F8000, buffer, 6);
  EXPECT_EQ(hw::now() - before, 200u);
  EXPECT_EQ(buffer[5], 0u);
  EXPECT_EQ(buffer[6], 0xEEu);
  const uint8_t out[5] = {1, 2, 3, 4, 5};
  const uint64_t mid = hw::now();
  // Five bytes also round up to two words, hence 200 cycles again.
  guest::io_write_block(0xA05F8000, out, 5);
  EXPECT_EQ(hw::now() - mid, 200u);
}

TEST_F(GuestTest, ByteRangesCrossingTheEndOfMainRamWrapThroughTheMirror) {
  const uint8_t bytes[4] = {1, 2, 3, 4};
  // Bytes 1 and 2 land on the last two bytes of main RAM, 3 and 4 on offsets 0 and 1. A range
  // wraps here, where a single wide access runs on into the host padding.
  guest::write_bytes(0x8CFFFFFE, bytes, 4);
  EXPECT_EQ(guest::read8(0x8CFFFFFF), 2u);
  EXPECT_EQ(guest::read8(0x8C000000), 3u); // 0x8D000000 mirrors offset 0
  uint8_t back[4] = {};
  guest::read_bytes(0x8CFFFFFE, back, 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
}

} // namespace

// The unset-word watch: each watched word read before any write to it is
// noted once, with the function then open; a write, a span taken for
// writing or a bulk write ends the watch over its bytes; bulk reads are seen
// as reads; with the watch off nothing is noted.
class UnsetWatch : public GuestTest {
protected:
  // Ends the watch before the base fixture is torn down, so that no later test starts with ranges
  // left over.
  void TearDown() override {
    guest::watch_unset({});
    GuestTest::TearDown();
  }
};

TEST_F(UnsetWatch, NotesEachWatchedWordReadBeforeAnyWriteOnce) {
  // The end of a range is exclusive, so 0x8C020010 is not watched. The second range covers just
  // the upper half of the word at 0x8C030000.
  guest::watch_unset({{0x8C020000, 0x8C020010}, {0x8C030002, 0x8C030004}});
  {
    trace::Scope scope("reader");
    guest::write32(0x8C020004, 7);
    EXPECT_EQ(guest::read32(0x8C020004), 7u) << "written, then read";
    (void)guest::read16(0x8C020002);
    (void)guest::read8(0x8C020000);
    (void)guest::read32(0x8C020000);
    (void)guest::read32(0x8C020010); // past the range
    (void)guest::read32(0x8C030000); // its last two bytes are watched
    (void)guest::read32(0xAC020008); // another mirror of the same word
    uint8_t bytes[8];
    // Ends the watch over the last word. The bulk read that follows covers a word already noted
    // and this written one, so it adds nothing.
    guest::write_bytes(0x8C02000C, bytes, 4);
    guest::read_bytes(0x8C020008, bytes, 8);
  }
  const std::vector<guest::UnsetRead>& reads = guest::unset_reads();
  // Entries come in order of first read, rounded down to a word and given at the 0x8C address: the
  // read at 0x8C020002 is noted as 0x8C020000, and the one at 0xAC020008 as 0x8C020008.
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].word, 0x8C020000u);
  EXPECT_STREQ(reads[0].function, "reader");
  EXPECT_EQ(reads[1].word, 0x8C030000u);
  EXPECT_EQ(reads[2].word, 0x8C020008u);
  char text[256] = {};
  std::FILE* out = fmemopen(text, sizeof text, "w");
  guest::report_unset(out);
  // Closing flushes the stream into the text buffer, so the comparison has to come after it.
  std::fclose(out);
  EXPECT_STREQ(text, ("unset: 0x8c020000 read by reader on frame " + std::to_string(reads[0].frame) +
                      "\nunset: 0x8c030000 read by reader on frame " + std::to_string(reads[1].frame) +
                      "\nunset: 0x8c020008 read by reader on frame " + std::to_string(reads[2].frame) + "\n")
                         .c_str());
}

TEST_F(UnsetWatch, SpansTakenForWritingEndTheWatchAndSpansReadAreSeen) {
  guest::watch_unset({{0x8C020000, 0x8C020020}});
  // Taking the span counts as writing all eight bytes, although nothing is stored through it.
  ASSERT_NE(guest::writable_range(0x8C020000, 8), nullptr);
  (void)guest::read32(0x8C020004);
  EXPECT_TRUE(guest::unset_reads().empty());
  uint8_t bytes[8];
  guest::read_bytes(0x8C020010, bytes, 8);
  // Eight bytes from 0x8C020010 are two words, each with its own entry.
  ASSERT_EQ(guest::unset_reads().size(), 2u);
  EXPECT_EQ(guest::unset_reads()[1].word, 0x8C020014u);
}

TEST_F(UnsetWatch, OffNotesNothing) {
  guest::watch_unset({{0x8C020000, 0x8C020010}});
  guest::watch_unset({});
  EXPECT_EQ(guest::unset_end, 0u);
  (void)guest::read32(0x8C020000);
  guest::note_read(0x8C020000, 16);
  EXPECT_TRUE(guest::unset_reads().empty());
}

TEST_F(UnsetWatch, ReadsItsRangesFromAFileAndRefusesALineThatIsNotOne) {
  const std::filesystem::path folder = testkit::temp_folder("unset-watch");
  struct Case {
    const char* text;
    bool good;
  };
  // The good file has a comment, a blank line, and addresses with and without 0x. The others lack
  // an end, end before they start, hold a non-hex digit, or have a third address.
  const Case cases[] = {
      {"# image\n8c020000 8c020008\n\n0x8C020010 0x8C020014 # a word\n", true},
      {"8c020000\n", false},
      {"8c020008 8c020000\n", false},
      {"8c020000 8c02000g\n", false},
      {"8c020000 8c020004 8c020008\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(folder / "ranges.txt") << c.text;
    std::string error;
    EXPECT_EQ(guest::watch_unset_file((folder / "ranges.txt").c_str(), error), c.good) << error;
    EXPECT_EQ(error.empty(), c.good) << error;
    if (!c.good) {
      // A refused file leaves the watch off, even though the good case before it had turned it on.
      EXPECT_EQ(guest::unset_end, 0u);
      continue;
    }
    // 0x8C020008 is the exclusive end of the first range, so two of these three reads are noted.
    for (uint32_t a : {0x8C020004u, 0x8C020008u, 0x8C020010u})
      (void)guest::read32(a);
    ASSERT_EQ(guest::unset_reads().size(), 2u);
    EXPECT_EQ(guest::unset_reads()[1].word, 0x8C020010u);
  }
  std::string error;
  EXPECT_FALSE(guest::watch_unset_file((folder / "absent.txt").c_str(), error));
  EXPECT_NE(error.find("cannot read it"), std::string::npos);
}
