// The display side the driver carries: the NTSC, PAL and two arcade mode
// initialisers with their timing records, the PAL extension, the display-centre
// adjustment, blanking, dither and vertical filter settings, the H-blank
// interrupt line, the current scan line, and the device queries and resets.
#include <algorithm>

#include "runtime/cpu.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Each initialiser turns a flags word into a 63-word timing record on the guest stack: a constant
// table fills the fixed words, the flags patch the rest, and the routine named by
// kTimingProgrammer receives the record. The flags stay in kModeFlags, where the display-centre,
// H-blank and scan-line routines read them back, together with the vertical start words and the
// line offset. Those routines therefore need an initialiser to have run first. Some setters write
// registers at once through kmiWriteRegister, while others only store a word or mark a change.
enum class Timing { Ntsc, Pal, Jamma15, Jamma31 };

// Bit 0 must be clear and at least one of bits 2, 3 and 5 set: 0x20 is case I, 0x21 and 0x00 are
// not.
bool case_i(uint32_t f) { return (f & 0x2C) != 0 && (f & 1) == 0; }

// One timing word: a in case I, b otherwise.
struct Word {
  // The offset counts bytes from the start of the record. Words that a table does not name stay
  // zero.
  uint32_t offset, a, b;
};

// The words of a timing record that do not depend on anything but case I.
constexpr Word kNtsc[] = {{0, 126, 126},   {4, 837, 837},   {8, 857, 857}, {12, 36, 18},   {16, 516, 258},
                          {20, 524, 262},  {24, 63, 63},    {28, 6, 3},    {32, 364, 793}, {36, 31, 15},
                          {40, 1, 1},      {48, 1, 0},      {72, 1, 1},    {100, 480, 480}, {112, 22, 22},
                          {120, 21, 21},   {240, 18, 17},   {244, 18, 18}, {248, 164, 164}};
// Word 44 is set here where the NTSC table sets word 40, and word 68 is non-zero only outside case
// I. Words 240 and 244 are replaced when the PAL extension is active.
constexpr Word kPal[] = {{0, 141, 141},   {4, 843, 843},   {8, 863, 863}, {12, 44, 22},   {16, 620, 308},
                         {20, 624, 312},  {24, 63, 63},    {28, 5, 3},    {32, 362, 799}, {36, 31, 15},
                         {44, 1, 1},      {48, 1, 0},      {68, 0, 2},    {72, 1, 1},     {100, 240, 240},
                         {112, 22, 22},   {120, 21, 21},   {240, 45, 46}, {244, 46, 46},  {248, 174, 174}};
constexpr Word kJamma15[] = {{0, 140, 140},  {4, 820, 820},   {8, 851, 851}, {12, 36, 18},   {16, 532, 266},
                             {20, 536, 268}, {24, 87, 87},    {28, 12, 6},   {32, 364, 793}, {36, 31, 15},
                             {40, 1, 1},     {48, 1, 0},      {72, 1, 1},    {100, 480, 480}, {112, 22, 22},
                             {120, 21, 21},  {240, 23, 22},   {244, 23, 23}, {248, 160, 160}};
constexpr Word kJamma31[] = {{0, 136, 136},   {4, 835, 835},   {8, 851, 851},   {12, 36, 36},  {16, 520, 520},
                             {20, 529, 529},  {24, 81, 81},    {28, 3, 3},      {32, 793, 793}, {36, 15, 15},
                             {72, 1, 1},      {100, 480, 480}, {112, 22, 22},   {116, 520, 520}, {120, 21, 21},
                             {240, 36, 36},   {244, 36, 36},   {248, 165, 165}};

constexpr uint32_t kPalExtHeights = 0x8C0CA9AC;   // five words by ratio (the fifth is the word after)
constexpr uint32_t kPalExtVstarts = 0x8C0CA9C0;   // five words by ratio
constexpr uint32_t kScanlineScale = 0x8C03D4B4;   // f32
constexpr uint32_t kRecordBytes = 252;            // 63 words

// Writes only the offsets in the table, so the record must be cleared beforehand.
template <size_t N> void fill(uint32_t record, const Word (&words)[N], bool i) {
  for (const Word& w : words)
    wr(record + w.offset, i ? w.a : w.b);
}

uint32_t initialise(Timing timing, uint32_t f) {
  wr(kModeFlags, f);
  kmyiSetScreenSize(f);
  // The frame is four bytes larger than the record, which leaves room for the word stored at
  // record - 4.
  carried::StackFrame frame(kRecordBytes + 4);
  const uint32_t record = frame.top() - kRecordBytes;
  const bool i = case_i(f);
  // The extension needs PAL and both bits 1 and 6; 0x40 alone leaves the plain PAL record.
  const bool extended = timing == Timing::Pal && (f & 0x42) == 0x42;
  uint32_t ratio = 0;
  if (extended) {
    wr(record - 4, rd(kPalExtHeights + 16));
    // The ratio comes back as 0 to 4, which keeps the lookups in both five-word tables within
    // bounds.
    ratio = kmyiGetPALExtRatio(f);
    wr(kPalExtIndex, ratio);
    const uint32_t h = rd(kPalExtHeights + 4 * ratio);
    // Bit 5 keeps the full height and its absence halves it, so a table value of 512 would be
    // stored as 512 or 256.
    wr(kScreenHeight, (f & 0x20) ? h : h / 2);
  }
  // Stack memory holds old values, and the tables name fewer than half of the words.
  for (uint32_t k = 0; k < kRecordBytes; k += 4)
    wr(record + k, 0);
  switch (timing) {
  case Timing::Ntsc:
    fill(record, kNtsc, i);
    wr(record + 116, (f & 0x20) ? 260 : 258);
    break;
  case Timing::Pal:
    fill(record, kPal, i);
    wr(record + 116, (f & 0x20) ? 310 : 308);
    break;
  case Timing::Jamma15:
    fill(record, kJamma15, i);
    wr(record + 116, (f & 0x20) ? 260 : 258);
    break;
  case Timing::Jamma31:
    fill(record, kJamma31, i);
    break;
  }
  wr(record + 108, (f & 0x10) ? 0 : 1);
  wr(kVgaLines, timing == Timing::Jamma31 ? 480 : 240);
  if (extended) {
    wr(record - 4, rd(kPalExtVstarts + 16));
    const uint32_t v = rd(kPalExtVstarts + 4 * ratio);
    wr(record + 244, v);
    wr(record + 240, i ? v - 1 : v);
    // Both branches give half the table height: with bit 5 the stored height is whole and is
    // halved here, without it the halving has already been done.
    wr(kVgaLines, (f & 0x20) ? rd(kScreenHeight) / 2 : rd(kScreenHeight));
  }
  wr(kVgaLinesB, rd(record + 12));
  wr(kVgaLinesA, rd(kVgaLines) + (rd(record + 12) >> 1));
  // The record lives in this stack frame, so its address is good only for the duration of the
  // call.
  carried::call(rd(kTimingProgrammer), {record});
  return 0;
}

// The upper half of the load word, the same 16 bits that kmySetHSyncInterruptLine gets by
// shifting.
uint32_t lines_per_frame() { return guest::read16(kLoadImage + 2); }

} // namespace

uint32_t kmyInitializeNTSC(uint32_t flags) {
  CARRIED_ENTRY("kmyInitializeNTSC", 0x8C03BB20, flags);
  return carried::result(testing, initialise(Timing::Ntsc, flags));
}

uint32_t kmyInitializePAL(uint32_t flags) {
  CARRIED_ENTRY("kmyInitializePAL", 0x8C03BD60, flags);
  return carried::result(testing, initialise(Timing::Pal, flags));
}

uint32_t kmyInitializeJAMMA15KHz(uint32_t flags) {
  CARRIED_ENTRY("kmyInitializeJAMMA15KHz", 0x8C03B740, flags);
  return carried::result(testing, initialise(Timing::Jamma15, flags));
}

uint32_t kmyInitializeJAMMA31KHz(uint32_t flags) {
  CARRIED_ENTRY("kmyInitializeJAMMA31KHz", 0x8C03B9E0, flags);
  return carried::result(testing, initialise(Timing::Jamma31, flags));
}

// Passes the callback a two-word record, the flags and then a zeroed answer, so a callback that
// writes nothing yields 0. The answer is compared unsigned: 4 stays 4, while 5 or 0xFFFFFFFF
// becomes 1.
uint32_t kmyiGetPALExtRatio(uint32_t flags) {
  CARRIED_ENTRY("kmyiGetPALExtRatio", kNone, flags);
  carried::StackFrame frame(8);
  const uint32_t record = frame.top() - 8;
  wr(record, flags);
  wr(record + 4, 0);
  carried::call(rd(kPalExtCallback), {record});
  const uint32_t answer = rd(record + 4);
  return carried::result(testing, answer > 4 ? 1u : answer);
}

void _kmyiDefaultPALEXTCallbackFunc(uint32_t record) {
  CARRIED_ENTRY("_kmyiDefaultPALEXTCallbackFunc", 0x8C038700, record);
  wr(record + 4, 1);
}

uint32_t kmSetPALEXTCallback(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("kmSetPALEXTCallback", kNone, function, argument);
  return carried::result(testing, kmyRegisterCallback(11, function, kPalExtMode));
}

// Calls the vertical-blank wait first, because kmyAdjustDisplayCenter writes registers without
// waiting.
uint32_t kmAdjustDisplayCenter(int32_t x, int32_t y) {
  CARRIED_ENTRY("kmAdjustDisplayCenter", kNone, x, y);
  kmWaitVBlank_8c037080();
  return carried::result(testing, kmyAdjustDisplayCenter(x, y));
}

// Offsets count from the stored start positions, not from the last adjustment, so asking for the
// same x twice moves the picture once. The axes are checked separately: a refused x does not stop
// a valid y from being applied, but the result is 0 only if both pass.
uint32_t kmyAdjustDisplayCenter(int32_t x, int32_t y) {
  CARRIED_ENTRY("kmyAdjustDisplayCenter", kNone, x, y);
  const uint32_t f = rd(kModeFlags);
  uint32_t result = kBadWorkArea;
  const uint32_t h0 = rd(kHstartCopy) + static_cast<uint32_t>(x);
  if (static_cast<int32_t>(h0) > 10) {
    result = 0;
    if (static_cast<uint32_t>(x) != rd(kTimingWordA)) {
      wr(kHstartImage, h0);
      wr(kTimingWordA, static_cast<uint32_t>(x));
      kmiWriteRegister(0xEC, h0);
    }
  }
  // Both field starts must stay above zero. With a start of 18, a y of -18 gives 0 and the
  // vertical move is refused.
  const uint32_t va = rd(kVstartField1) + static_cast<uint32_t>(y), vb = rd(kVstartField2) + static_cast<uint32_t>(y);
  if (static_cast<int32_t>(va) <= 0 || static_cast<int32_t>(vb) <= 0) {
    result = kBadWorkArea;
  } else if (static_cast<uint32_t>(y) != rd(kLineOffset)) {
    // Field 1 goes in the low half and field 2 in the high half: 18 and 19 make 0x00130012.
    wr(kVstartImage, va | vb << 16);
    kmiWriteRegister(0xF0, rd(kVstartImage));
    uint32_t h;
    if (y <= 0) {
      if ((f & 0x23) == 0x21)
        h = 478;
      else if ((f & 0x42) == 0x42)
        h = ((f & 0x20) ? rd(kScreenHeight) / 2 : rd(kScreenHeight)) - 2;
      else
        h = 238;
    } else {
      const uint32_t m = rd(kYSize), m0 = rd(kGeometryCleared);
      // Moving down shortens the read by y lines, or by m0 if that is larger: with m = 480 and m0
      // = 2, y = 10 leaves 470 and y = 1 leaves 478.
      h = m - static_cast<uint32_t>(std::max(static_cast<int32_t>(m0), y));
      if (m < h + static_cast<uint32_t>(y))
        h = m - m0;
      if (m < h)
        wr(kYSize, h);
      // In this mode only half of the shortfall from 240 is taken off, so 230 becomes 235.
      if ((f & 0x23) == 1)
        h = 240 - ((240 - h) >> 1);
    }
    wr(kReadSizeImage, (rd(kReadSizeImage) & ~(0x3FFu << 10)) | (h & 0x3FF) << 10);
    wr(kLineOffset, static_cast<uint32_t>(y));
    // Bit 0 is dropped while the size register changes, and the last write puts it back from the
    // untouched image. Keep these three writes in this order.
    kmiWriteRegister(0x44, rd(kReadControlImage) & ~1u);
    kmiWriteRegister(0x5C, rd(kReadSizeImage));
    kmiWriteRegister(0x44, rd(kReadControlImage));
  }
  return carried::result(testing, result);
}

uint32_t kmBlankScreen(uint32_t flag) {
  CARRIED_ENTRY("kmBlankScreen", kNone, flag);
  kmWaitVBlank_8c037080();
  return carried::result(testing, kmyBlankScreen(flag));
}

uint32_t kmChangeDisplayDitherMode(uint32_t mode) {
  CARRIED_ENTRY("kmChangeDisplayDitherMode", kNone, mode);
  wr(kDitherWord, mode);
  return carried::result(testing, 0u);
}

// Works out a new pair of filter and set mode, then stores it only if the set mode differs. Modes
// 2 and 3 need particular display flags and otherwise change nothing, yet still return 0; a mode
// above 3 is refused before anything is written.
uint32_t kmSetVirticalFilterMode(uint32_t mode) {
  CARRIED_ENTRY("kmSetVirticalFilterMode", kNone, mode);
  carried::StackFrame frame(8);
  const uint32_t s_out = frame.top() - 4;
  const uint32_t s = rd(kFilterMode), c = rd(kModeSet), display = rd(kDisplayMode);
  uint32_t s2 = s, c2 = c;
  switch (mode) {
  case 0:
    if (s != 2) {
      s2 = 0;
      c2 = 0;
    }
    break;
  case 1:
    // The slot starts with the current filter, and whatever kmyGetDefaultFilterMode leaves there
    // becomes the new one.
    wr(s_out, s);
    kmyGetDefaultFilterMode(display, rd(kVerticalFilter), kVerticalFilter, s_out);
    s2 = rd(s_out);
    c2 = 1;
    break;
  case 2:
    if ((display & 0x23) == 0x20) {
      s2 = 3;
      c2 = 2;
    }
    break;
  case 3:
    if ((display & 0x23) == 0x21) {
      s2 = 1;
      c2 = 3;
    }
    break;
  default:
    return carried::result(testing, kRefused);
  }
  if (c2 != c) {
    wr(kFilterMode, s2);
    set_bits(kDisplayChanges, 2);
    wr(kModeSet, c2);
  }
  return carried::result(testing, 0u);
}

// Turns a screen line into a counter line by adding the vertical start and the line offset, then
// limits it to the range from 0 to the frame's line count.
uint32_t kmySetHSyncInterruptLine(int32_t line) {
  CARRIED_ENTRY("kmySetHSyncInterruptLine", kNone, line);
  const uint32_t f = rd(kModeFlags);
  const int32_t frame_lines = static_cast<int32_t>(rd(kLoadImage) >> (case_i(f) ? 17 : 16));
  int32_t t = static_cast<int32_t>(rd(kVstartField1) + rd(kLineOffset)) + ((f & 0x21) == 0x20 ? line / 2 : line);
  // A line before the start of the frame wraps to its end: -5 in a 262-line frame becomes 257.
  if (t < 0)
    t += frame_lines;
  int32_t v = std::min(frame_lines, t);
  if (v < 0)
    v = 0;
  // Replaces the low ten bits, keeps bits 16 to 25 and clears the others.
  wr(kHblankIntImage, (static_cast<uint32_t>(v) & 0x3FF) | (rd(kHblankIntImage) & 0x3FF0000));
  kmiWriteRegister(0xC8, rd(kHblankIntImage));
  return carried::result(testing, 0u);
}

uint32_t kmGetCurrentScanline(uint32_t out) {
  CARRIED_ENTRY("kmGetCurrentScanline", kNone, out);
  const uint32_t f = rd(kModeFlags);
  const uint32_t s = kmiReadRegister(0x10C);
  int32_t d = static_cast<int32_t>(rd(kVstartField1) + rd(kLineOffset));
  float k = 1.0f;
  if (case_i(f)) {
    d *= 2;
    if ((f & 0x20) == 0)
      k = guest::read_float(kScanlineScale);
  }
  int32_t line = static_cast<int32_t>(s & 0x3FF);
  if (case_i(f) && (s & (1u << 18)) != 0)
    line += 1;
  int32_t e = cpu::ftrc(k * static_cast<float>(line - d));
  // Lines past the bottom of the screen are reported as negative distances to the next top: with
  // height 480 and 524 lines per frame, 500 becomes -24.
  if (static_cast<int32_t>(rd(kScreenHeight)) < e)
    e -= static_cast<int32_t>(lines_per_frame());
  wr(out, static_cast<uint32_t>(e));
  return carried::result(testing, (f & 1) ? 1u : f);
}

uint32_t kmyGetDeviceType() {
  CARRIED_ENTRY("kmyGetDeviceType", kNone);
  return carried::result(testing, rd(kPvr2SystemType));
}

uint32_t kmyGetPVRCoreType() {
  CARRIED_ENTRY("kmyGetPVRCoreType", kNone);
  return carried::result(testing, rd(kPvr2State));
}

uint32_t kmyGetPVRCoreRevision() {
  CARRIED_ENTRY("kmyGetPVRCoreRevision", kNone);
  return carried::result(testing, rd(kBusRevision));
}

// The second write releases the reset bits that the first one raises; without it they would stay
// held.
uint32_t kmyResetFatalError() {
  CARRIED_ENTRY("kmyResetFatalError", kNone);
  kmiWriteRegister(0x008, 7);
  return carried::result(testing, kmiWriteRegister(0x008, 0));
}

uint32_t kmyiUnloadPVR2Hardware(uint32_t driver) {
  CARRIED_ENTRY("kmyiUnloadPVR2Hardware", kNone, driver);
  if (const uint32_t d = rd(driver + 8)) {
    wr(d + 24, 0);
    wr(d + 20, 0);
  }
  return carried::result(testing, 0u);
}

} // namespace game
