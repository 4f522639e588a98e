// System start and exit with the other libraries' entry points as doubles, and
// the video, file-system and external-device set-up.
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "runtime/cpu.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"
#include "services/bios.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

// Doubles of the other libraries' functions that the start and exit call,
// logging the order of the calls with their first words.
class Start : public ShinobiTest {
protected:
  // One call as a double saw it. The defaulted comparison lets a test match a whole sequence at
  // once, and the stack word is there for the border colour, which is passed in both places.
  struct Logged {
    uint32_t address;
    uint32_t words[4];
    uint32_t stack0;
    bool operator==(const Logged&) const = default;
  };
  void SetUp() override {
    ShinobiTest::SetUp();
    bios::reset_flash();
    for (uint32_t a : {kmyWaitVBlank, kKmSetBorderColor, kSbGetVersionString, kGdFsInit2, kGdFsFinish, kCvFsInit,
                       kCvFsFinish, kCvFsAddDev, kCvFsSetDefDev, kPdInitPeripheral, kPdExitPeripheral}) {
      // The file systems are called as C++, the others by address.
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct().answers([this, a](const CallArgs& args) {
        log.push_back(
            {a, {args.int_words[0], args.int_words[1], args.int_words[2], args.int_words[3]}, args.stack_words[0]});
        // The version string call gets a recognisable pointer, which must turn up later at
        // kKamuiVersion; the other calls return 0.
        return CallResult{a == kSbGetVersionString ? 0x8C0CF000u : 0u, 0};
      });
    }
  }
  // Kept in the fixture so that the doubles stay in place for the whole test, not just for SetUp.
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;
  // Shared by all the doubles, so its order is the order of the calls across the libraries.
  std::vector<Logged> log;
};

TEST_F(Start, SystemInitBringsUpTheLibrariesInOrder) {
  bios::install_vectors();
  cpu::sr = 0x600000F0; // MD, RB
  EXPECT_EQ(game::systemInit(), 0u);
  // The test mask covers the four named bits and the four interrupt mask bits. The mask goes in as
  // 15 and must come out as 0.
  EXPECT_EQ(cpu::sr & 0x700080F0, 0x60000000u); // mask 0, MD RB BL FD kept
  const std::vector<Logged> expected = {
      {kmyWaitVBlank, {0, 0, 0, 0}, 0},
      {kKmSetBorderColor, {0, 0, 0, 0}, 0},
      {kSbGetVersionString, {0, 0, 0, 0}, 0},
      {kPdInitPeripheral, {0, kPeripheralBuffer1, kPeripheralBuffer2, 0}, 0},
      {kGdFsInit2, {8, kGdFsWork, 1024, kInterruptStack}, 0},
      {kCvFsInit, {0, 0, 0, 0}, 0},
      {kCvFsAddDev, {kFsDeviceName, kGdCiGetInterface, 0, 0}, 0},
      {kCvFsSetDefDev, {kFsDeviceName, 0, 0, 0}, 0},
  };
  // The comparison is of whole vectors, so an extra, missing or swapped call fails as well as a
  // wrong argument.
  EXPECT_EQ(log, expected);
  EXPECT_EQ(guest::read32(kKamuiVersion), 0x8C0CF000u);
  EXPECT_EQ(guest::read32(kInterruptStackTopWord), kInterruptStack);
  // This lies 128 bytes below 0x8D000000, the end of main RAM: the heap is up and serves the 100
  // bytes from its top.
  EXPECT_EQ(game::syMalloc(100), 0x8CFFFF80u);
  EXPECT_EQ(guest::read32(kFiberTable), kFbrMainSysTbl);
  EXPECT_EQ(game::syFbrGetCurrentFiber(), kFiberTable);
  // The boot ROM's vector words and the system bytes survive the vector copies.
  EXPECT_EQ(guest::read32(0x8C0000B0), 0xA0000B00u);
  EXPECT_EQ(guest::read32(0x8C0000E0), 0xA0000B18u);
  EXPECT_EQ(guest::read8(0x8C00006A), 0x56u);
  // The clock server twice on the vertical-blank-in chain.
  uint32_t servers = 0;
  // Events have one list head for every 16 codes, so 0x930 uses head 0x93. In an entry the first
  // word is the handler and the second links to the next entry, with 0 at the end.
  for (uint32_t e = guest::read32(kChainHeads + 4 * (0x930 >> 4)); e != 0; e = guest::read32(e + 4))
    servers += guest::read32(e) == kRtcServer;
  EXPECT_EQ(servers, 2u);

  // Drops the start's calls, so the log below holds the exit's calls alone.
  log.clear();
  game::systemExit(1, 2, 3, 4, 0, 0, 0, 0);
  EXPECT_EQ(cpu::sr & 0xF0, 0xF0u);
  ASSERT_EQ(log.size(), 3u);
  // The exit closes the CvFs layer before the GdFs one, the reverse of the start, and the
  // peripherals last.
  EXPECT_EQ(log[0].address, kCvFsFinish);
  EXPECT_EQ(log[1].address, kGdFsFinish);
  EXPECT_EQ(log[2].address, kPdExitPeripheral);
  for (uint32_t i = 0; i < kChainHeadCount; ++i)
    EXPECT_EQ(guest::read32(kChainHeads + 4 * i), 0u);
  for (uint32_t r : {kIml2Nrm, kIml2Ext, kIml2Err, kIml4Nrm, kIml4Ext, kIml4Err, kIml6Nrm, kIml6Ext, kIml6Err})
    EXPECT_EQ(guest::read32(r), 0u) << std::hex << r;
  EXPECT_EQ(guest::read32(kG2RecordWord), 0u);
  EXPECT_EQ(guest::read32(kMmucr) & 1, 0u);
}

TEST_F(Start, HardwareStartWithoutStackTakesTheModeWord) {
  guest::write32(kInterruptMode, 0x12345678);
  // The register table is a list of address and value pairs ended by a zero address. This one has
  // a single pair, which must put 0xCAFEF00D at kData.
  guest::write32(kHwRegisterTable, kData);
  guest::write32(kHwRegisterTable + 4, 0xCAFEF00D);
  guest::write32(kHwRegisterTable + 8, 0);
  game::syHwInit(gptr<void>(0));
  EXPECT_EQ(guest::read32(kData), 0xCAFEF00Du);
  // The null stack passed in is stored as it is.
  EXPECT_EQ(guest::read32(kIsrStackTop), 0u);
  EXPECT_EQ(guest::read32(kExceptionStubTarget), kIsrRteBottom);
  EXPECT_EQ(cpu::sr & 0xF0, 0xF0u);
  game::syHwFinish();
}

TEST_F(Start, BorderColourGoesInR4AndTheFirstStackWord) {
  EXPECT_EQ(game::syVideoWaitVBlankSetBorderColor(0x00FF00), 0u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].address, kmyWaitVBlank);
  EXPECT_EQ(log[1].words[0], 0x00FF00u);
  EXPECT_EQ(log[1].stack0, 0x00FF00u);
}

TEST_F(Start, VideoModeFollowsCableAndBroadcastDigit) {
  game::syChainInit();
  game::syG2SysInit();
  // The first two cases start the video; the third has a broadcast digit that is refused. Its
  // broadcast and mode columns are not compared, since the failed start is checked on its own
  // path.
  struct {
    uint32_t pdtra_bits;
    uint8_t digit;
    uint32_t result, cable, broadcast, mode;
  } const cases[] = {{0, '1', 0, 3, 1, 2}, {2, '0', 0, 2, 0, 1}, {0, '7', 0xFFFFFFFF, 3, 0, 0}};
  for (const auto& c : cases) {
    // Marks the video as not started, so a case does not depend on how the one before it ended.
    guest::write32(kVideoStarted, 0);
    bios::flash()[0x1A004] = c.digit;
    guest::write32(0xA0702C00, 3u << 8);
    guest::write16(kPdtra, static_cast<uint16_t>(c.pdtra_bits << 8));
    EXPECT_EQ(game::syVideoInit(), c.result);
    // Checked ahead of the branch because the cable type is stored even when the broadcast digit
    // is refused.
    EXPECT_EQ(guest::read32(kCableType), c.cable);
    if (c.result == 0) {
      EXPECT_EQ(game::syVideoGetBroadcastType(), c.broadcast);
      EXPECT_EQ(game::syVideoGetVideoMode(), c.mode);
      // A second start is refused until syVideoExit has run.
      EXPECT_EQ(game::syVideoInit(), 0xFFFFFFFFu);
      EXPECT_EQ(game::syVideoExit(), 0u);
    } else {
      EXPECT_EQ(game::syVideoGetVideoMode(), 0xFFFFFFFFu);
    }
  }
  // The last case never started, so there is nothing to exit.
  EXPECT_EQ(game::syVideoExit(), 0xFFFFFFFFu);
  game::syG2SysFinish();
}

TEST_F(Start, ExternalDeviceProbeStartsOnceAndResets) {
  game::syChainInit();
  game::syG2SysInit();
  EXPECT_EQ(game::syExtChkInit(), 0u);
  EXPECT_EQ(game::syExtChkInit(), 0xFFFFFFFFu);
  EXPECT_EQ(game::syExtChkExit(), 0u);
  // The exit resets both the class and the kind to 0xFFFFFFFE, a value of its own next to the
  // 0xFFFFFFFF of a refused call.
  EXPECT_EQ(guest::read32(kExtClass), 0xFFFFFFFEu);
  EXPECT_EQ(guest::read32(kExtKind), 0xFFFFFFFEu);
  EXPECT_EQ(game::syExtChkExit(), 0xFFFFFFFFu);
  game::syG2SysFinish();
}

} // namespace
