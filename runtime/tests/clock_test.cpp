#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "bridge/call.h"
#include "diagnostics/diff.h"
#include "diagnostics/trace.h"
#include "hardware/memory.h"
#include "hardware/system.h"
#include "runtime/cpu.h"
#include "runtime/exceptions.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/pvr.h"
#include "runtime/video.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/guest_fixture.h"

namespace testkit::blobs {
extern const Blob sh4_video_handler;
extern const Blob sh4_mask_drop;
extern const Blob sh4_nesting_handler;
} // namespace testkit::blobs

namespace {

constexpr uint64_t kLine = 12711;
constexpr uint64_t kFrame = 263 * kLine;

// The machine lives for the whole test program: every test works relative to
// the state it finds and puts back what it changes.
class Machine : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    saved_iml6_ = hw::system().holly_intc.IML6NRM;
  }
  void TearDown() override {
    hw::system().holly_intc.IML6NRM = saved_iml6_;
    GuestTest::TearDown();
  }

private:
  uint32_t saved_iml6_ = 0;
};

uint64_t& vblanks() {
  static uint64_t count = 0;
  static const bool registered = [] {
    hw::on_vblank([] { ++count; });
    return true;
  }();
  (void)registered;
  return count;
}

std::string report_of(void (*report)(std::FILE*)) {
  std::FILE* f = std::tmpfile();
  report(f);
  std::rewind(f);
  std::string text;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    text.append(buffer, n);
  std::fclose(f);
  return text;
}

TEST_F(Machine, SpgRegistersGoToTheVideoTimingAtOneHundredCycles) {
  const uint64_t before = hw::now();
  EXPECT_EQ(hw::read(0xA05F80D8, 4), 0x01060359u); // SPG_LOAD start value, not the SPG model's
  EXPECT_EQ(hw::now() - before, 100u);
  const uint32_t status = hw::read(0xA05F810C, 4);
  EXPECT_EQ(status & 0x3FF, hw::video().line_now());
  // Just past the SPG block: the memory map, which hands it to the PowerVR
  // register file.
  hw::write(0xA05F80E4, 0x12345678, 4);
  EXPECT_EQ(hw::pvr_registers()[0xE4 / 4], 0x12345678u);
}

TEST_F(Machine, ShadowRunWritesNeverReachTheDevices) {
  hw::write(0xA05F6C00, 0x1111, 4);
  const uint64_t before = hw::now();
  diff::g_shadow = 1;
  hw::write(0xA05F6C00, 0x2222, 4);
  hw::tick(1000);
  hw::write(0xA5000004, 0x3333, 4); // video memory by the 32-bit path is no device
  diff::g_shadow = 0;
  EXPECT_EQ(hw::now(), before);
  EXPECT_EQ(hw::read(0xA05F6C00, 4), 0x1111u);
  uint32_t word;
  std::memcpy(&word, guest::vram() + 8, 4);
  EXPECT_EQ(word, 0x3333u);
}

TEST_F(Machine, SmallRegisterBlocksSerialPortAndCacheArrays) {
  hw::write(0xA05F7404, 0xAABBCCDD, 4);
  hw::write(0xA05F7405, 0x1234, 1);
  EXPECT_EQ(hw::read(0xA05F7404, 4), 0xAABB34DDu);
  EXPECT_EQ(hw::read(0xA05F7405, 1), 0xDDu); // the whole word, which the bus masks to its low byte
  hw::write(0xFF800004, 7, 4);               // bus state controller
  EXPECT_EQ(hw::read(0xFF800004, 4), 7u);
  EXPECT_EQ(hw::read(0xFFE80010, 2), 0x60u);

  const uint64_t faults = hw::memory().faults.total;
  EXPECT_EQ(hw::read(0xF4000000, 4), 0u);
  EXPECT_EQ(hw::memory().faults.total, faults);

  testing::internal::CaptureStderr();
  hw::write(0xFFE8000C, 0x41, 1);
  hw::write(0xFFE80000, 0x42, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "A");
}

TEST_F(Machine, AddressMapReachesADeviceAcrossEveryRange) {
  struct Range {
    uint32_t begin, end; // guest addresses, end exclusive
  };
  const Range ranges[] = {
      {0xA05F8000, 0xA05FA000}, {0xB0000000, 0xB2000000}, {0xFFA00000, 0xFFA00044}, {0xA05F6800, 0xA05F6900},
      {0xA05F6940, 0xA05F6960}, {0xA05F7400, 0xA05F7500}, {0xA05F7800, 0xA05F7900}, {0xA05F7C00, 0xA05F7D00},
      {0xF0000000, 0xF6000000}, {0xFF800000, 0xFF800050}, {0xFF200000, 0xFF200024}, {0xFFC00000, 0xFFC00010},
      {0xFFC80000, 0xFFC80040}, {0xFFE80000, 0xFFE80028}, {0xA05F6C00, 0xA05F6D00}, {0xA0700000, 0xA0708000},
      {0xA0710000, 0xA0710100},
  };
  orvel::mem::FaultLog& faults = hw::memory().faults;
  for (const Range& r : ranges) {
    const uint64_t before = faults.total;
    hw::read(r.begin, 4);
    hw::read(r.end - 4, 4);
    EXPECT_EQ(faults.total, before) << std::hex << r.begin;
  }
  // Just past the P4 blocks nothing answers.
  for (uint32_t past : {0xFFA00044u, 0xFF800050u, 0xFF200024u, 0xFFC00010u, 0xFFC80040u, 0xFFE80028u}) {
    const uint64_t before = faults.total;
    hw::read(past, 4);
    EXPECT_EQ(faults.total, before + 1) << std::hex << past;
  }
}

TEST_F(Machine, ControllersStartReleasedAndCentred) {
  for (int port : {0, 1}) {
    uint64_t word;
    std::memcpy(&word, hw::pad(port), 8);
    EXPECT_EQ(word, 0x808080800000FFFFull);
  }
  EXPECT_EQ(hw::pad(2), nullptr);
  EXPECT_EQ(*hw::second_pad(), 0);
}

TEST_F(Machine, SleepJumpsToEachEventAndRunsEveryFrame) {
  cpu::sr = 0x400000F0; // IMASK 15: video events stay pending
  // Align on a frame start.
  vblanks();
  const uint64_t first = hw::frames();
  while (hw::frames() == first)
    hw::sleep();
  for (int i = 0; i < 200; ++i) {
    const uint64_t next = hw::system().scheduler.next();
    const uint64_t at = hw::now();
    hw::sleep();
    EXPECT_EQ(hw::now(), std::max(at, next));
  }
  const uint64_t later = hw::frames();
  while (hw::frames() == later)
    hw::sleep();
  const uint64_t start = hw::now();
  const uint64_t frame0 = hw::frames();
  const uint64_t vblank_start = vblanks();
  while (hw::frames() < frame0 + 60)
    hw::sleep();
  EXPECT_EQ(hw::now() - start, 60 * kFrame);
  EXPECT_EQ(vblanks() - vblank_start, 60u);
}

TEST_F(Machine, StopRunFromAVblankCallbackLeavesTheMachineUsable) {
  static bool stop = false;
  static const bool registered = [] {
    hw::on_vblank([] {
      if (stop) {
        stop = false;
        throw StopRun("frame limit");
      }
    });
    return true;
  }();
  (void)registered;
  cpu::sr = 0x400000F0;
  const uint64_t counted = vblanks();
  stop = true;
  bool thrown = false;
  for (int i = 0; i < 100000 && !thrown; ++i) {
    try {
      hw::sleep();
    } catch (const StopRun&) {
      thrown = true;
    }
  }
  ASSERT_TRUE(thrown);
  // The run's loop is gone, but the video timing goes on for the next user:
  // three more frames, each with its vertical blank, a frame apart.
  const uint64_t frame0 = hw::frames();
  const uint64_t vblank0 = vblanks();
  const uint64_t start = hw::now();
  for (int i = 0; i < 100000 && vblanks() < vblank0 + 3; ++i)
    hw::sleep();
  EXPECT_EQ(vblanks() - vblank0, 3u);
  EXPECT_EQ(hw::frames(), frame0 + 3);
  EXPECT_EQ(hw::now() - start, 3 * kFrame);
  EXPECT_GE(vblank0, counted);
}

TEST_F(Machine, HoldKeepsEventsBackUntilADeviceRead) {
  const uint64_t next = hw::system().scheduler.next();
  const uint64_t runs = hw::stats().scheduler_runs;
  // The differential tester holds events back while it tests a native function.
  diff::g_testing = 1;
  diff::g_hold = 1;
  diff::g_hold_from = hw::now();
  hw::tick(next - hw::now() + 10);
  EXPECT_EQ(hw::stats().scheduler_runs, runs);
  EXPECT_EQ(hw::system().scheduler.next(), next);
  hw::read(0xA05F6C00, 4); // clears the hold; the read's own tick runs the event
  diff::g_testing = 0;
  diff::g_hw_accesses = 0;
  EXPECT_EQ(diff::g_hold, 0);
  EXPECT_EQ(hw::stats().scheduler_runs, runs + 1);
  EXPECT_NE(hw::system().scheduler.next(), next);
}

TEST_F(Machine, VideoEventsWaitForTheMaskAndForIml6nrm) {
  cpu::sr = 0x40000060;                      // IMASK 6
  hw::system().holly_intc.IML6NRM = 1u << 3; // vertical blank in only
  const uint64_t delivered = hw::stats().video_events;
  const uint64_t first = hw::frames();
  while (hw::frames() < first + 2)
    hw::sleep();
  EXPECT_EQ(hw::stats().video_events, delivered);

  guest::write32(0x8C043ED8, 0);
  const uint64_t before = hw::now();
  cpu::set_sr(0x40000050); // IMASK 5: the drop ticks and delivers
  EXPECT_GE(hw::now() - before, 50u);
  // Vertical blank in was pending once (bits do not count repeats); vertical
  // blank out is not enabled and stays pending.
  EXPECT_EQ(hw::stats().video_events, delivered + 1);
  EXPECT_EQ(guest::read32(0x8C043ED8), 0x320u);
  EXPECT_EQ(hw::read(0xFF000028, 4), 0x320u); // INTEVT
  EXPECT_EQ(cpu::sr, 0x40000050u);            // put back after the handler

  const uint64_t after = hw::stats().video_events;
  hw::system().holly_intc.IML6NRM = 1u << 4;
  hw::tick(0);
  EXPECT_EQ(hw::stats().video_events, after + 1);
}

// The game's master handler, as machine code on the interpreter, logging what
// it is called with at 0x8C100000: a count, then {code, SR, r15} per call.
class Delivery : public Machine {
protected:
  void SetUp() override {
    Machine::SetUp();
    guest::image_end = 0x8C100000;
    if (guest::native(0x8C042F00) || guest::native(0x8C0F0000))
      GTEST_SKIP() << "a host function answers these addresses";
    testkit::blobs::sh4_video_handler.load();
    testkit::blobs::sh4_mask_drop.load();
    // Let what is pending out first, with the handler logging into nothing.
    hw::system().holly_intc.IML6NRM = 0x38;
    cpu::sr = 0x40000000;
    hw::tick(0);
    guest::write32(0x8C100000, 0);
  }
  static uint32_t calls() { return guest::read32(0x8C100000); }
  static uint32_t logged(uint32_t call, uint32_t field) { return guest::read32(0x8C100010 + 12 * call + 4 * field); }
};

TEST_F(Delivery, NFramesDeliverBlankOutThenInEachFrameWithMaskSix) {
  cpu::sr = 0x40000000; // IMASK 0, BL clear
  hw::system().holly_intc.IML6NRM = 0x18;
  const uint64_t first = hw::frames();
  while (hw::frames() == first)
    hw::sleep();
  guest::write32(0x8C100000, 0);
  const uint64_t frame0 = hw::frames();
  while (hw::frames() < frame0 + 5)
    hw::sleep();
  ASSERT_EQ(calls(), 10u);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(logged(i, 0), i % 2 == 0 ? 0x940u : 0x930u) << i;
    EXPECT_EQ(logged(i, 1) & 0x100000F0, 0x60u) << i; // BL clear, IMASK 6
  }
  EXPECT_EQ(cpu::sr, 0x40000000u);
}

TEST_F(Delivery, LoweringTheMaskDeliversPendingEventsLowestBitFirst) {
  cpu::sr = 0x400000F0;
  hw::system().holly_intc.IML6NRM = 0x38;
  hw::system().holly_intc.IML6NRM = 0x38;
  const uint64_t first = hw::frames();
  while (hw::frames() < first + 2) // both blank events pend, once each
    hw::sleep();
  hw::video().write(hw::Video::kHblankInt, 0x031D2000);
  const uint32_t line = hw::video().line();
  while (hw::video().line() == line) // a horizontal blank pends too
    hw::sleep();
  hw::video().write(hw::Video::kHblankInt, 0x031D0000);
  EXPECT_EQ(calls(), 0u);
  cpu::set_sr(0x40000050);
  ASSERT_EQ(calls(), 3u);
  EXPECT_EQ(logged(0, 0), 0x930u);
  EXPECT_EQ(logged(1, 0), 0x940u);
  EXPECT_EQ(logged(2, 0), 0x950u);
}

TEST_F(Delivery, InterruptCallsItsHandlerFromTheTableAtVbrWithTheMaskRaised) {
  cpu::vbr = 0x8C000000;
  guest::write32(0x8C000200 + ((0x400 - 0x200) >> 3), 0x8C042F00); // TUNI0's entry
  orvel::System& s = hw::system();
  const uint16_t ipra = s.intc.IPRA;
  s.intc.IPRA = 0xA000; // TMU0 at level 10
  cpu::sr = 0x40000090; // IMASK 9
  s.intc.set_line(orvel::sh4::kTuni0, true);
  hw::tick(0);
  s.intc.set_line(orvel::sh4::kTuni0, false);
  s.intc.IPRA = ipra;
  ASSERT_EQ(calls(), 8u); // the line stayed up: taken again every round
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(logged(i, 0), 0x400u);
    EXPECT_EQ(logged(i, 1) & 0x100000F0, 0xF0u); // IMASK 15, BL untouched
  }
  EXPECT_EQ(cpu::sr, 0x40000090u);
  EXPECT_EQ(guest::read32(0x8C043ED8), 0x400u);
}

TEST_F(Delivery, TicksPastNestingDepthFiveNeitherCountNorDeliver) {
  if (guest::native(0x8C0E0000))
    GTEST_SKIP() << "a host function answers 0x8C0E0000";
  testkit::blobs::sh4_nesting_handler.load();
  cpu::vbr = 0x8C000000;
  guest::write32(0x8C000200 + ((0x400 - 0x200) >> 3), 0x8C0E0000);
  orvel::System& s = hw::system();
  const uint16_t ipra = s.intc.IPRA;
  s.intc.IPRA = 0xA000;
  cpu::sr = 0x40000000;
  s.intc.set_line(orvel::sh4::kTuni0, true);
  hw::tick(0);
  s.intc.set_line(orvel::sh4::kTuni0, false);
  s.intc.IPRA = ipra;
  // Ticks at depths 0-4 deliver; the handler's own mask drop inside the fifth
  // level ticks at depth 5, which delivers nothing.
  EXPECT_EQ(guest::read32(0x8C10000C), 5u);
  EXPECT_EQ(guest::read32(0x8C100008), 0u);
}

TEST_F(Delivery, HandlersRunBelowTheStackOfInterruptedInterpretedCode) {
  cpu::sr = 0x400000F0;
  hw::system().holly_intc.IML6NRM = 0x08;
  const uint64_t first = hw::frames();
  while (hw::frames() < first + 2)
    hw::sleep();
  guest::sp = 0x8C0FFF00;
  CallArgs args{};
  guest::call(0x8C0F0000, args); // lowers the mask inside the interpreter
  ASSERT_EQ(calls(), 1u);
  const uint32_t outer_sp = guest::read32(0x8C100004);
  EXPECT_LT(outer_sp, 0x8C0FFF00u);
  EXPECT_LE(logged(0, 2), outer_sp);
  EXPECT_EQ(guest::sp, 0x8C0FFF00u);
}

TEST_F(Machine, InterruptNeedsALevelAboveTheMaskAndUsesTheTableAtVbr) {
  cpu::vbr = 0x8C000000;
  guest::write32(0x8C000224, 0); // no handler for 0x320
  const uint64_t delivered = hw::stats().interrupts;
  const uint64_t counted = hw::interrupt_counts().count(0x320) ? hw::interrupt_counts().at(0x320) : 0;

  cpu::sr = 0x40000090; // IMASK 9
  hw::interrupt(0x320, 9);
  EXPECT_EQ(hw::stats().interrupts, delivered);
  cpu::sr = 0x500000F0 & ~0xF0u; // BL set
  hw::interrupt(0x320, 9);
  EXPECT_EQ(hw::stats().interrupts, delivered);

  cpu::sr = 0x40000080; // IMASK 8
  hw::interrupt(0x320, 9);
  EXPECT_EQ(hw::stats().interrupts, delivered + 1);
  EXPECT_EQ(hw::interrupt_counts().at(0x320), counted + 1);
  EXPECT_EQ(hw::read(0xFF000028, 4), 0x320u);
  EXPECT_EQ(guest::read32(0x8C043ED8), 0x320u);
  EXPECT_EQ(cpu::sr, 0x40000080u);

  // The report reads the handler word at VBR + 0x200 + (code - 0x200) / 8 now.
  guest::write32(0x8C000224, 0x8C0ABCDE);
  EXPECT_NE(report_of(hw::report_interrupts).find("  interrupt 0x320 x"), std::string::npos);
  EXPECT_NE(report_of(hw::report_interrupts).find(", handler 0x8c0abcde\n"), std::string::npos);
}

TEST_F(Machine, AtMostEightInterruptsPerTick) {
  cpu::vbr = 0x8C000000;
  guest::write32(0x8C000200 + ((0x400 - 0x200) >> 3), 0);
  orvel::System& s = hw::system();
  const uint16_t ipra = s.intc.IPRA;
  s.intc.IPRA = 0xA000; // TMU0 at level 10
  s.intc.set_line(orvel::sh4::kTuni0, true);
  cpu::sr = 0x40000000;
  const uint64_t before = hw::stats().interrupts;
  hw::tick(0);
  EXPECT_EQ(hw::stats().interrupts, before + 8);
  hw::tick(0);
  EXPECT_EQ(hw::stats().interrupts, before + 16);
  s.intc.set_line(orvel::sh4::kTuni0, false);
  s.intc.IPRA = ipra;
  hw::tick(0);
  EXPECT_EQ(hw::stats().interrupts, before + 16);
}

TEST_F(Machine, PvrTransferCopiesMainRamInBursts) {
  for (uint32_t i = 0; i < 64; ++i)
    guest::write8(0x8C001000 + i, static_cast<uint8_t>(i + 1));
  hw::pvr_transfer(0x11000000, 0x8C001000, 32);
  EXPECT_EQ(std::memcmp(guest::vram(), guest::ram + 0x1000, 32), 0);
  EXPECT_EQ(guest::vram()[32], 0);

  // A transfer of nothing does nothing, wherever it points.
  hw::pvr_transfer(0x11000000, 0x8C000000, 0);

  // Past the end of video memory the words go on at the upper mirror, which is
  // the memory's start; nothing lands beyond it.
  std::memset(guest::vram(), 0, 64);
  guest::vram()[orvel::mem::kVramSize] = 0x5A; // the host padding past video memory
  hw::pvr_transfer(0x117FFFE0, 0x8C001000, 64);
  EXPECT_EQ(std::memcmp(guest::vram() + 0x7FFFE0, guest::ram + 0x1000, 32), 0);
  EXPECT_EQ(std::memcmp(guest::vram(), guest::ram + 0x1020, 32), 0);
  EXPECT_EQ(guest::vram()[orvel::mem::kVramSize], 0x5A);
  EXPECT_EQ(guest::vram()[32], 0);
  guest::vram()[orvel::mem::kVramSize] = 0;
}

TEST_F(Machine, PvrTransferFromOutsideMainRamAborts) {
  EXPECT_DEATH(hw::pvr_transfer(0x11000000, 0x8CFFFFF0, 32),
               "pvr_transfer: 32 bytes from 0x8cfffff0, which is not main RAM");
  EXPECT_DEATH(hw::pvr_transfer(0x11000000, 0xA4000000, 32), "not main RAM");
}

TEST_F(Machine, PrefetchCapturesRecordsOrWritesThrough) {
  auto fill_queue = [](uint32_t queue, uint32_t first) {
    for (uint32_t i = 0; i < 8; ++i)
      guest::write32(0xE0000000 + 32 * queue + 4 * i, first + i);
  };
  // Ordinary memory: only a cache hint.
  const uint64_t flushes = hw::stats().sq_flushes;
  hw::prefetch(0x8C001000);
  EXPECT_EQ(hw::stats().sq_flushes, flushes);

  // A capture window: appended to its list, not counted.
  frame::begin();
  fill_queue(0, 0x100);
  fill_queue(1, 0x200);
  hw::prefetch(frame::start(2));
  hw::prefetch(frame::start(2) + 0x20); // bit 5 picks queue 1
  frame::Lists lists = frame::take();
  EXPECT_EQ(lists.lists[2], (std::vector<uint32_t>{0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x200, 0x201,
                                                   0x202, 0x203, 0x204, 0x205, 0x206, 0x207}));
  EXPECT_EQ(hw::stats().sq_flushes, flushes);

  // Recording: nothing is captured or written.
  std::vector<hw::SqFlush> recorded;
  hw::capture_flushes(&recorded);
  hw::prefetch(frame::start(0));
  hw::prefetch(0xE0000020);
  hw::capture_flushes(nullptr);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[1].address, 0xE0000020u);
  EXPECT_EQ(recorded[1].words[7], 0x207u);
  EXPECT_TRUE(frame::take().lists[0].empty());

  // Through the memory map: QACR1 = 4 sends queue 1 to area 1, video memory.
  guest::write32(0xFF00003C, 0x04);
  hw::prefetch(0xE0000420);
  EXPECT_EQ(hw::stats().sq_flushes, flushes + 1);
  uint32_t word;
  std::memcpy(&word, guest::vram() + 0x420 + 28, 4);
  EXPECT_EQ(word, 0x207u);
}

TEST_F(Machine, PrefetchToTheTileAcceleratorIsReportedOnce) {
  guest::write32(0xFF000038, 0x10); // QACR0: area 4
  const uint64_t flushes = hw::stats().sq_flushes;
  testing::internal::CaptureStderr();
  hw::prefetch(0xE0000000);
  hw::prefetch(0xE0000000);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pvr: the game reaches the tile accelerator, which the port does not have\n");
  // Outside every capture window: counted, written through and dropped there.
  EXPECT_EQ(hw::stats().sq_flushes, flushes + 2);
  EXPECT_TRUE(frame::take().lists[0].empty());
}

TEST_F(Machine, BootRomImageFillsAtMostTheRom) {
  const bool loaded_before = hw::rom_loaded();
  EXPECT_FALSE(hw::load_rom((testing::TempDir() + "no_such_rom.bin").c_str()));
  EXPECT_EQ(hw::rom_loaded(), loaded_before);

  // Longer than the ROM: the rest of the file is not read.
  const std::string path = testing::TempDir() + "long_rom.bin";
  {
    std::string bytes(orvel::mem::kRomSize + 64, '\x5A');
    bytes[0] = 1;
    bytes[orvel::mem::kRomSize - 1] = 2;
    std::ofstream(path, std::ios::binary) << bytes;
  }
  guest::rom()[orvel::mem::kRomSize] = 0; // the host padding past the ROM
  EXPECT_TRUE(hw::load_rom(path.c_str()));
  EXPECT_TRUE(hw::rom_loaded());
  EXPECT_EQ(guest::rom()[0], 1);
  EXPECT_EQ(guest::rom()[orvel::mem::kRomSize - 1], 2);
  EXPECT_EQ(guest::rom()[orvel::mem::kRomSize], 0);
  std::remove(path.c_str());
}

// A folder or a FIFO named as the boot ROM is no image: not loaded, and the
// FIFO is not opened (which would wait for a writer).
TEST_F(Machine, BootRomImageIsARegularFile) {
  const bool loaded_before = hw::rom_loaded();
  const std::filesystem::path folder = testkit::temp_folder("rom_kinds");
  const std::string fifo = (folder / "dc_bios.bin").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder.string(), fifo}) {
    EXPECT_FALSE(hw::load_rom(path.c_str())) << path;
    EXPECT_EQ(hw::rom_loaded(), loaded_before) << path;
  }
}

TEST(MachineDeathTest, UnmappedAccessesAreReportedOnceWhenAsked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SORVANE_UNMAPPED", "1", 1);
        hw::read(0xA0600000, 4);
        hw::read(0xA0600000, 4);
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      "^unmapped read of 0xa0600000 \\(size 4\\) at frame 0\nfunctions active now, outermost first:\n$");
}

TEST_F(Machine, UnmappedAccessesAreOnlyLoggedByDefault) {
  testing::internal::CaptureStderr();
  hw::write(0xA0600010, 5, 2);
  hw::write(0xA0600010, 5, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(report_of([](std::FILE* f) { hw::report_unhandled(f, 1000); }).find("  write 0xa0600010 size 2 x2\n"),
            std::string::npos);
}

TEST(MachineDeathTest, HardwareUsersMergeEqualNamesAndSortByName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = testing::TempDir() + "hw_users.txt";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        setenv("SORVANE_HW_USERS", path.c_str(), 1);
        static const char first[] = "syDmaStart";
        static const char second[] = "syDmaStart";
        {
          trace::Scope scope(first);
          hw::write(0xA05F6C04, 1, 4);
        }
        {
          trace::Scope scope(second);
          hw::write(0xA05F6C04, 1, 4);
          hw::read(0xBFE80010, 4);
        }
        {
          trace::Scope scope("kmInit");
          hw::read(0xA05F7404, 4);
        }
        hw::write_users();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "kmInit r 005f7404 1\n"
                        "syDmaStart r 1fe80010 1\n"
                        "syDmaStart w 005f6c04 2\n");
}

} // namespace
