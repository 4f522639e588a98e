/*
 * Checks the video timing and the graphics registers against a scheduler whose clock the tests
 * move by hand. A rig collects each video event with its time and line, and the tests compare that
 * list with times worked out from the line length and line count. The graphics chip tests write
 * registers and memory windows, then read back the result, the video memory or the messages. The
 * chip is built on top of the video object, and one of its registers changes the length of a line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hardware/scheduler.h"
#include "runtime/exceptions.h"
#include "runtime/pvr.h"
#include "runtime/video.h"

namespace {

using orvel::sched::Scheduler;

// One cycle per line at the start values: (0x359 + 1) x 200 MHz / 13.5 MHz.
constexpr uint64_t kLine = 858ull * 200'000'000 / 13'500'000;
// The upper half of the load register's start value plus one: 0x0106 is 262, which gives 263
// lines.
constexpr uint32_t kLines = 263;

// One call made by the video object, in order of arrival. Time and line are taken at the moment of
// the call.
struct Seen {
  uint32_t code; // video event, or 0 for the vertical-blank handler
  uint64_t at;   // scheduler time
  uint32_t line;
};

// Video timing on a scheduler driven by hand, the way hw::sleep drives it:
// straight to the next due event each time.
struct Rig {
  Scheduler scheduler;
  // Keeps a reference to the scheduler, so the scheduler must be declared above it to be built
  // first and destroyed last.
  hw::Video video{scheduler};
  std::vector<Seen> seen;

  // Both callbacks capture this, so a rig has to stay where it was built.
  Rig() {
    video.on_event = [this](uint32_t code) { seen.push_back({code, scheduler.now, video.line()}); };
    video.on_vblank = [this] { seen.push_back({0, scheduler.now, video.line()}); };
  }
  // Fires every event up to and including `until`; returns the number of
  // scheduler wake-ups.
  int run_to(uint64_t until) {
    int wakes = 0;
    // Running an event arms the following one, so next() is asked again each time round. Events
    // that share a time count as one wake-up.
    while (scheduler.next() <= until) {
      scheduler.run_until(scheduler.next());
      ++wakes;
    }
    // Moves the clock up to the requested time even when the last event came earlier.
    scheduler.run_until(until);
    return wakes;
  }
};

// The vblank_int word holds the blank-in line in its low half and the blank-out line in its high
// half: 0x00150104 gives 260 and 21. The full clock halves the cycles per line as interlace does,
// so "vga" and "interlaced" both come to 6355.
struct Mode {
  const char* name;
  uint32_t load, control, vblank_int;
  bool full_clock;
  uint64_t cycles_per_line; // worked from (H + 1) x 200 MHz / pixel clock, halved when interlaced
  uint32_t lines, in_line, out_line;
};

class VideoModes : public ::testing::TestWithParam<Mode> {};

TEST_P(VideoModes, FramesGiveBlankOutThenInOncePerFrameAndNoHblank) {
  const Mode& m = GetParam();
  Rig r;
  // All registers are set at time 0, before anything runs, so the first frame already has the
  // final timing.
  r.video.write(hw::Video::kVblankInt, m.vblank_int);
  r.video.write(hw::Video::kControl, m.control);
  r.video.write(hw::Video::kLoad, m.load);
  r.video.set_full_clock(m.full_clock);
  ASSERT_EQ(r.video.cycles_per_line(), m.cycles_per_line);
  const uint64_t frame = m.lines * m.cycles_per_line;
  r.run_to(3 * frame);

  std::vector<Seen> want;
  for (uint64_t f = 0; f < 3; ++f) {
    // On the blank-out line the handler runs before the event is sent, at the same scheduler time.
    // Blank in follows later in the frame.
    want.push_back({0, f * frame + m.out_line * m.cycles_per_line, m.out_line});
    want.push_back({hw::kVblankOut, f * frame + m.out_line * m.cycles_per_line, m.out_line});
    want.push_back({hw::kVblankIn, f * frame + m.in_line * m.cycles_per_line, m.in_line});
  }
  // An extra event, such as a horizontal blank, would make the lists differ in length. The
  // assertion also keeps the indexing below in range.
  ASSERT_EQ(r.seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.seen[i].code, want[i].code) << i;
    EXPECT_EQ(r.seen[i].at, want[i].at) << i;
    EXPECT_EQ(r.seen[i].line, want[i].line) << i;
  }
  EXPECT_EQ(r.video.frames(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Video, VideoModes,
                         ::testing::Values(Mode{"start_values", 0x01060359, 0, 0x00150104, false, 12711, 263, 260, 21},
                                           Mode{"interlaced", 0x020C0359, 0x10, 0x00150208, false, 6355, 525, 520, 21},
                                           Mode{"vga", 0x020C0359, 0, 0x00280200, true, 6355, 525, 512, 40}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

TEST(Video, StartValuesMakeAFrameOf3342993Cycles) {
  Rig r;
  // The fraction is dropped per line, not per frame: 858 x 200 / 13.5 is 12,711.1, and 12,711 x
  // 263 gives the total.
  EXPECT_EQ(r.video.cycles_per_line() * kLines, 3'342'993u);
}

TEST(Video, SchedulerWakesOnlyOnLinesWhereSomethingHappens) {
  Rig r;
  // Per frame: line 21 (blank out), 260 (blank in and blank start) and 0.
  EXPECT_EQ(r.run_to(kLines * kLine), 3);
}

TEST(Video, StatusRegisterFollowsTheLineAndTheBlank) {
  struct Case {
    uint64_t line; // lines since start
    uint32_t status;
  };
  // Blank from line 260 to line 21 (0x2800 while in it); the first frame starts
  // outside it.
  const Case cases[] = {
      {0, 0},
      {20, 20},
      {100, 100},
      {259, 259},
      {260, 0x2800 | 260},
      {262, 0x2800 | 262},
      {263, 0x2800 | 0},
      {263 + 20, 0x2800 | 20},
      {263 + 21, 21},
  };
  for (const Case& c : cases) {
    // A fresh rig per case, since the clock is set directly and nothing of an earlier case may
    // remain.
    Rig r;
    // Half a line in, without running the events that fell due.
    r.scheduler.now = c.line * kLine + kLine / 2;
    // No event has run, so the line and the blank flag have to be worked out from the clock.
    EXPECT_EQ(r.video.read(hw::Video::kStatus), c.status) << "line " << c.line;
  }
}

TEST(Video, HblankModeTwoFiresEveryLine) {
  Rig r;
  // The mode sits in bits 12 and 13, so 0x2000 selects mode 2.
  r.video.write(hw::Video::kHblankInt, 0x031D2000);
  const int wakes = r.run_to(kLines * kLine);
  // The vertical blank lines share the wake-up of their horizontal blank, so the count stays at
  // one per line.
  EXPECT_EQ(wakes, static_cast<int>(kLines));
  int hblanks = 0;
  for (const Seen& s : r.seen)
    hblanks += s.code == hw::kHblank;
  EXPECT_EQ(hblanks, static_cast<int>(kLines));
}

TEST(Video, HblankModeZeroFiresOnItsLineOnly) {
  Rig r;
  r.video.write(hw::Video::kHblankInt, 0x00640000); // line 100
  r.run_to(2 * kLines * kLine);
  std::vector<uint64_t> at;
  for (const Seen& s : r.seen)
    if (s.code == hw::kHblank)
      at.push_back(s.at);
  // The second one comes a full frame later, 263 lines after the first.
  EXPECT_EQ(at, (std::vector<uint64_t>{100 * kLine, (kLines + 100) * kLine}));
}

TEST(Video, LineLengthFollowsLoadInterlaceAndPixelClock) {
  Scheduler scheduler;
  hw::Video video(scheduler);
  std::vector<uint8_t> vram(0x800000);
  // Takes the video object by reference, which is how the register write below can shorten its
  // lines.
  hw::Pvr pvr(video, vram.data(), 0x800000);
  video.write(hw::Video::kLoad, 0x01060359);
  video.write(hw::Video::kControl, 0x10);
  EXPECT_EQ(video.cycles_per_line(), 6355u); // 12,711 halved
  pvr.write(0x005F8044, 1u << 23, 4);        // FB_R_CTRL pixel clock divider
  EXPECT_EQ(video.cycles_per_line(), 3177u); // 858 x 200 / 27, halved
}

TEST(Video, InterlaceTogglesTheFieldEachFrame) {
  Rig r;
  r.video.write(hw::Video::kControl, 0x10);
  // Interlace halves the line while the load register keeps its 263 lines: 263 x 6355 = 1,671,365
  // cycles.
  const uint64_t frame = kLines * (kLine / 2);
  std::vector<uint32_t> fields;
  for (int f = 1; f <= 3; ++f) {
    r.run_to(f * frame);
    fields.push_back(r.video.field());
  }
  EXPECT_EQ(fields, (std::vector<uint32_t>{1, 0, 1}));
}

TEST(Video, WriteOutsideTheRegistersIsIgnored) {
  Rig r;
  const uint64_t due = r.scheduler.events[r.video.event_id()].due;
  // The clock leaves 0 before the write, so a write that restarted the timing would move the due
  // time.
  r.scheduler.now = 5;
  r.video.write(0x005F80E4, 123);
  EXPECT_EQ(r.scheduler.events[r.video.event_id()].due, due);
  EXPECT_EQ(r.video.read(0x005F80E4), 0u);
}

TEST(Video, StopRunFromTheVerticalBlankHandlerCompletesTheLineAndKeepsTheTimingGoing) {
  Rig r;
  bool stop = false;
  // Replaces the rig's own handler. The flag is cleared before the throw, so the handler stops the
  // run once and later frames pass normally.
  r.video.on_vblank = [&] {
    r.seen.push_back({0, r.scheduler.now, r.video.line()});
    if (stop) {
      stop = false;
      throw StopRun("frame limit");
    }
  };
  // Start inside the blank, so that line 21 has a flag to clear.
  const uint64_t frame = kLines * kLine;
  r.run_to(frame);
  ASSERT_TRUE(r.video.in_blank());
  r.seen.clear();
  stop = true;
  // The exception passes through the scheduler to here, but the video code finishes the line's
  // work before it lets it go.
  EXPECT_THROW(r.run_to(frame + 21 * kLine), StopRun);
  // The rest of line 21 ran: blank out was sent and the blank has ended.
  ASSERT_EQ(r.seen.size(), 2u);
  EXPECT_EQ(r.seen[1].code, hw::kVblankOut);
  EXPECT_FALSE(r.video.in_blank());
  EXPECT_EQ(r.video.read(hw::Video::kStatus) & 0x2000, 0u);
  // The next event is armed: the following frames come on time.
  r.seen.clear();
  r.run_to(3 * frame + 21 * kLine);
  // The stopped blank-out line is over, so the list starts with the blank in of that same second
  // frame.
  std::vector<Seen> want = {{hw::kVblankIn, frame + 260 * kLine, 260},
                            {0, 2 * frame + 21 * kLine, 21},
                            {hw::kVblankOut, 2 * frame + 21 * kLine, 21},
                            {hw::kVblankIn, 2 * frame + 260 * kLine, 260},
                            {0, 3 * frame + 21 * kLine, 21},
                            {hw::kVblankOut, 3 * frame + 21 * kLine, 21}};
  ASSERT_EQ(r.seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.seen[i].code, want[i].code) << i;
    EXPECT_EQ(r.seen[i].at, want[i].at) << i;
  }
  // Interrupting the run neither loses a frame nor counts one twice.
  EXPECT_EQ(r.video.frames(), 3u);
}

TEST(Pvr, RegisterFileKeepsReadOnlyWordsAndMasksFrameBufferAddresses) {
  Scheduler scheduler;
  hw::Video video(scheduler);
  std::vector<uint8_t> vram(0x800000);
  hw::Pvr pvr(video, vram.data(), 0x800000);
  struct Case {
    uint32_t address, value, read_back;
  };
  // The read-only words keep their value whatever is written. Frame buffer addresses lose their
  // two low bits and everything above their range: 0xFFFFFFFF becomes 0xFFFFFC, or 0x1FFFFFC for
  // the write address, which is one bit wider.
  const Case cases[] = {
      {0x005F8000, 0, 0x17FD11DB},          // ID
      {0x005F8004, 0, 0x11},                // revision
      {0x005F8150, 5, 0},                   // TA_YUV_TEX_CNT
      {0x005F8050, 0xFFFFFFFF, 0xFFFFFC},   // FB_R_SOF1
      {0x005F8064, 0xFFFFFFFF, 0x1FFFFFC},  // FB_W_SOF2
      {0x005F8124, 0xDEADBEEF, 0xDEADBEEF}, // any other register
      {0x005F8126, 0x12345678, 0x12345678}, // by its word
  };
  for (const Case& c : cases) {
    pvr.write(c.address, c.value, 4);
    // Read at the aligned address: the write to 0x005F8126 replaces the whole word at 0x005F8124.
    EXPECT_EQ(pvr.read(c.address & ~3u, 4), c.read_back) << std::hex << c.address;
  }
  // A start value, since nothing in this test has written the register.
  EXPECT_EQ(pvr.read(0x005F8008, 4), 7u);
  EXPECT_EQ(pvr.read(0x10000000, 4), 0u);
}

TEST(Pvr, DirectTexturePathStoresWordsInVideoMemory) {
  Scheduler scheduler;
  hw::Video video(scheduler);
  std::vector<uint8_t> vram(0x800000 + 16);
  hw::Pvr pvr(video, vram.data(), 0x800000);
  // Address and size are both rounded to a word: offset 6 becomes 4, and all four bytes are stored
  // although the size says 2.
  pvr.write(0x11000006, 0x11223344, 2); // the whole word, at its aligned offset
  pvr.write(0x117FFFFC, 0xAABBCCDD, 4);
  // The window repeats after 8 MB, so 0x11800008 lands on offset 8.
  pvr.write(0x11800008, 0x01020304, 4); // the upper mirror
  uint32_t w[3];
  std::memcpy(&w[0], &vram[4], 4);
  std::memcpy(&w[1], &vram[0x7FFFFC], 4);
  std::memcpy(&w[2], &vram[8], 4);
  EXPECT_EQ(w[0], 0x11223344u);
  EXPECT_EQ(w[1], 0xAABBCCDDu);
  EXPECT_EQ(w[2], 0x01020304u);
}

TEST(Pvr, MissingFeaturesAreReportedOnceEach) {
  Scheduler scheduler;
  hw::Video video(scheduler);
  std::vector<uint8_t> vram(0x800000);
  hw::Pvr pvr(video, vram.data(), 0x800000);
  testing::internal::CaptureStderr();
  pvr.write(0x10000000, 1, 4);
  // Another address in the same area, so it gives no second message. The five writes here reach
  // three features and print three lines.
  pvr.write(0x10000020, 1, 4);
  pvr.write(0x10800000, 1, 4);
  pvr.write(0x005F8014, 1, 4);
  pvr.write(0x005F8014, 1, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pvr: the game reaches the tile accelerator, which the port does not have\n"
            "pvr: the game reaches the YUV converter, which the port does not have\n"
            "pvr: the game reaches the renderer's start, which the port does not have\n");
  // The write is reported but not stored.
  EXPECT_EQ(pvr.read(0x005F8014, 4), 0u);
}

TEST(Pvr, DrawCountsAndHandsTheStreamOn) {
  Scheduler scheduler;
  hw::Video video(scheduler);
  std::vector<uint8_t> vram(0x800000);
  hw::Pvr pvr(video, vram.data(), 0x800000);
  // No callback is set yet, and the draw must still be counted.
  pvr.draw({1, 2});
  std::vector<uint32_t> got;
  pvr.on_draw = [&](const std::vector<uint32_t>& words) { got = words; };
  pvr.draw({3, 4, 5});
  // Both draws count, though the callback saw just the second list.
  EXPECT_EQ(pvr.renders(), 2u);
  EXPECT_EQ(got, (std::vector<uint32_t>{3, 4, 5}));
}

} // namespace
