// Display modes: the mode's initialiser, the VGA timing record, the screen
// size, the default filter and the H-sync line; and the display geometry and
// video timing that become the display-register images and registers.
#include <algorithm>

#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

// Setting a mode runs in two stages. The mode's initialiser records flags and screen size and
// hands a timing record to the programmer, which packs it into register images and writes them.
// The pixel format step then derives the geometry from those flags and sizes, packs it into
// further images and writes those. The stages share these guest words, so the initialiser must run
// before the geometry. The PAL extension applies when mode bits 0x40 and 0x02 are both set.
bool pal_extension(uint32_t mode) { return (mode & 0x42) == 0x42; }

} // namespace

uint32_t kmSetDisplayMode(uint32_t mode, uint32_t format, uint32_t word, uint32_t filter) {
  CARRIED_ENTRY("kmSetDisplayMode", 0x8C0362A0, mode, format, word, filter);
  carried::StackFrame frame(288);
  // A four-entry table of initialiser addresses in the top 16 bytes of the frame, indexed by the
  // low two mode bits. For system type 0, modes ending in 1 or 3 both go to kmyInitializeVGA. An
  // unknown system type returns 1 before any display setting is changed.
  const uint32_t table = frame.top() - 16;
  const uint32_t type = rd(kSystemType);
  if (type == 0) {
    const uint32_t rows[] = {kInitNtsc, 0x8C03C160, kInitPal, 0x8C03C160};
    for (uint32_t i = 0; i < 4; ++i)
      wr(table + 4 * i, rows[i]);
  } else if (type == 0x10000) {
    const uint32_t rows[] = {kInitJamma15, kInitJamma31, kInitJamma15, kInitJamma31};
    for (uint32_t i = 0; i < 4; ++i)
      wr(table + 4 * i, rows[i]);
  } else {
    return carried::result(testing, 1u);
  }
  if (type == 0 && pal_extension(mode)) {
    // The mode is stored before callback 11 is requested because kmInitDevice registers that
    // callback with kPalExtMode as its argument. The word is copied afterwards, so it picks up a
    // change the callback makes.
    wr(kPalExtMode, mode);
    kmyRequestCallback(11);
    wr(kPalExtWordB, kPalExtWordA);
  }
  wr(kModeSet, 1);
  wr(kDisplayMode, mode);
  wr(kDitherWord, word);
  wr(kFrameFormat, format);
  kmyGetDefaultFilterMode(mode, filter, kVerticalFilter, kFilterMode);
  const uint32_t f = rd(kFilterMode);
  // Filter modes 2, 10 and 30 to 34 set the flag; the rest clear it.
  wr(kSpecialFilter, (f == 2 || f == 10 || (f >= 30 && f <= 34)) ? 1 : 0);
  set_bits(kDisplayChanges, 3);
  // Waits for the blank before the timing is reprogrammed, unless kNoVblankWait is set;
  // kmInitDevice clears that word.
  if (rd(kNoVblankWait) == 0)
    kmyWaitVBlank();
  // Mode 0x31 on system type 0 takes row 1, kmyInitializeVGA, and gives 640 by 480. The pixel
  // format has to follow, as its geometry reads the flags and size stored here.
  carried::call(rd(table + 4 * (mode & 3)), {mode});
  kmySetDisplayBpp(format);
  kmyBlankScreen(1);
  wr(kDisplayDone, 1);
  return carried::result(testing, 0u);
}

void kmyiSetScreenSize(uint32_t mode) {
  CARRIED_ENTRY("kmyiSetScreenSize", 0x8C0391D8, mode);
  const bool ext = pal_extension(mode);
  // Bit 0x20 selects the taller screen and bit 0x10 the wider. Mode 0x62 has the PAL extension and
  // bit 0x20 but not 0x10, so it gives 320 by 512.
  wr(kScreenHeight, (mode & 0x20) ? (ext ? 512 : 480) : (ext ? 256 : 240));
  wr(kScreenWidth, (mode & 0x10) ? 640 : 320);
}

uint32_t kmyInitializeVGA(uint32_t mode) {
  CARRIED_ENTRY("kmyInitializeVGA", 0x8C03C160, mode);
  wr(kModeFlags, mode);
  kmyiSetScreenSize(mode);
  carried::StackFrame frame(520);
  const uint32_t record = frame.top() - 520;
  // The record is cleared first because the fields below fill it sparsely, while the timing
  // programmer also reads offsets such as 80 and 84 that aren't listed.
  for (uint32_t i = 0; i < 252; i += 4)
    wr(record + i, 0);
  const struct {
    uint32_t offset, value;
  } fields[] = {{0, 126}, {4, 837}, {8, 857},   {12, 40},  {16, 520},  {20, 524}, {24, 63},  {28, 3},   {32, 793},
                {36, 15}, {72, 1},  {100, 480}, {112, 22}, {116, 520}, {120, 21}, {240, 40}, {244, 40}, {248, 168}};
  for (const auto& field : fields)
    wr(record + field.offset, field.value);
  // Set for 320-pixel modes; the timing programmer moves it to bit 8 of the output control image.
  wr(record + 108, (mode & 0x10) ? 0 : 1);
  wr(kVgaLines, 480);
  wr(kVgaLinesA, 40 + 480);
  wr(kVgaLinesB, 40);
  carried::call(rd(kTimingProgrammer), {record});
  return carried::result(testing, 0u);
}

uint32_t kmyGetDefaultFilterMode(uint32_t mode, uint32_t filter, uint32_t on_out, uint32_t mode_out) {
  CARRIED_ENTRY("kmyGetDefaultFilterMode", 0x8C03A200, mode, filter, on_out, mode_out);
  carried::StackFrame frame(320);
  // The requested filter is passed through unchanged; the rest of the function works out the mode
  // that goes with it.
  wr(on_out, filter);
  uint32_t f;
  if (pal_extension(mode)) {
    const uint32_t a = frame.top() - 20, b = frame.top() - 40;
    for (uint32_t i = 0; i < 5; ++i) {
      wr(a + 4 * i, rd(kFilterModesA + 4 * i));
      wr(b + 4 * i, rd(kFilterModesB + 4 * i));
    }
    // The tables have five entries, so the ratio is capped at index 4.
    const uint32_t k = std::min<uint32_t>(kmyiGetPALExtRatio(mode), 4);
    if (filter != 0)
      f = (mode & 0x2D) == 0x20 ? rd(a + 4 * k) : rd(b + 4 * k);
    else
      f = (mode & 1) ? 0 : ((mode & 0x2C) == 0x20 ? rd(a + 4 * k) : rd(b + 4 * k));
  } else if (filter != 0) {
    // With a filter requested and no PAL extension, mode 0 gives 4, mode 0x20 gives 2, and mode
    // 0x21 gives 1 because bit 0 is set.
    f = (mode & 0x20) == 0 ? 4 : ((mode & 0x2D) == 0x20 ? 2 : 1);
  } else {
    // With no filter requested, bit 0 gives 0. Otherwise mode 0x20 gives 2, while mode 0 or 0x24
    // gives 1.
    f = (mode & 1) ? 0 : ((mode & 0x2C) == 0x20 ? 2 : 1);
  }
  wr(mode_out, f);
  return carried::result(testing, 0u);
}

uint32_t kmSetHSyncLine(int32_t line) {
  CARRIED_ENTRY("kmSetHSyncLine", 0x8C03D34C, line);
  const uint32_t flags = rd(kModeFlags);
  const bool interlaced = (flags & 0x2C) != 0 && (flags & 1) == 0;
  // The upper half of the load image is the line count. Shifting by 17 instead of 16 halves it for
  // interlaced modes, giving the lines of one field.
  const int32_t lines = static_cast<int32_t>(rd(kLoadImage) >> (interlaced ? 17 : 16));
  const int32_t l = (flags & 0x21) == 0x20 ? line / 2 : line;
  int32_t b = static_cast<int32_t>(rd(kLineOffset) + rd(kVstartField1)) + l;
  if (b < 0)
    b += lines;
  b = std::max(std::min(b, lines), 0);
  // Replaces the low ten bits and keeps the upper field. FUN_8c038f80 rebuilds this image with the
  // low bits zero, so the line must be set again after the timing is reprogrammed.
  wr(kHblankIntImage, (rd(kHblankIntImage) & 0x3FF0000) | (static_cast<uint32_t>(b) & 0x3FF));
  kmiWriteRegister(0xC8, rd(kHblankIntImage));
  return carried::result(testing, 0u);
}

// --- geometry and timing ---

uint32_t kmySetDisplayBpp(uint32_t format) {
  CARRIED_ENTRY("kmySetDisplayBpp", 0x8C03926C, format);
  wr(kPixelFormat, format);
  // The geometry fills the images and the next call copies them to the registers, so the order
  // can't be swapped.
  FUN_8c038960(format, 0);
  FUN_8c03871c();
  return carried::result(testing, 0u);
}

uint32_t FUN_8c038960(uint32_t format, uint32_t doubled) {
  CARRIED_ENTRY("FUN_8c038960", 0x8C038960, format, doubled);
  carried::StackFrame frame(736);
  // The tables the function copies to its frame.
  const uint32_t bpp_table = frame.top() - 24, ta = frame.top() - 48, tb = frame.top() - 72;
  for (uint32_t i = 0; i < 6; ++i)
    wr(bpp_table + 4 * i, rd(kBitsPerPixelGeometry + 4 * i));
  for (uint32_t i = 0; i < 5; ++i) {
    wr(ta + 4 * i, rd(kScalerFactorsA + 4 * i));
    wr(tb + 4 * i, rd(kScalerFactorsB + 4 * i));
  }
  const uint32_t flags = rd(kModeFlags);
  const int32_t w = static_cast<int32_t>(rd(kScreenWidth)), h = static_cast<int32_t>(rd(kScreenHeight));
  const uint32_t index = std::min<uint32_t>(rd(kPalExtIndex), 4);
  // The table holds six formats; a larger number gives 0 bits per pixel, and the line sizes below
  // become 0 too.
  const int32_t bpp = format < 6 ? static_cast<int32_t>(rd(bpp_table + 4 * format)) : 0;
  const uint32_t interlaced = ((flags & 0x2C) != 0 && (flags & 1) == 0) ? 1 : 0;
  const uint32_t ntsc_like = ((flags & 1) == 0 && interlaced == 0) ? 1 : 0;
  const uint32_t halved = ((flags & 0x20) == 0 && doubled != 0) ? 1 : 0;
  uint32_t pack = 0, depth = 0;
  if (bpp == 32) {
    pack = 6;
    depth = 3;
  } else if (bpp == 24) {
    pack = 4;
    depth = 2;
  } else if (bpp == 16) {
    pack = format == 1 ? 0 : format == 3 ? 3 : 1;
    depth = format == 1 || format == 3 ? 0 : 1;
  }
  // At 640 pixels and 16 bits a line is 10240 bits, so x is 320 words of 32 bits and stride is 160
  // units of 64 bits.
  const int32_t bits_per_line = w * bpp;
  const int32_t x = bits_per_line / 32, stride = bits_per_line / 64;
  const uint32_t line_double = (flags & 0x21) == 1 ? 1 : 0;
  wr(kField1Offset, 0);
  wr(kField2Offset, static_cast<uint32_t>(bpp / 8 * w));
  int32_t modulus, y;
  // Fields alternate lines in memory here, so the modulus skips one whole line: 321 for x = 320.
  // Each field has half the height.
  if ((flags & 0x20) != 0 && (flags & 1) == 0) {
    modulus = x + 1;
    y = h / 2 - 1;
  } else {
    modulus = 1;
    y = h - 1;
  }
  const bool ext = pal_extension(flags);
  uint32_t v = 0, scaling = 0, k = 1;
  if (doubled == 0) {
    // In this mode both fields start at the same address and lines are read one after another,
    // which undoes the offsets and modulus chosen above.
    if ((flags & 0x2D) == 0x20) {
      v = ext ? rd(tb + 4 * index) : 0x800;
      wr(kField1Offset, 0);
      wr(kField2Offset, 0);
      y -= 2;
      modulus = 1;
    } else {
      y -= 1;
      v = (flags & 1) ? 0x400 : ext ? rd(ta + 4 * index) : (flags & 0x20) ? 0x401 : 0x400;
    }
  } else {
    y -= 2;
    scaling = 1;
    k = 2;
    if (flags & 1) {
      v = 0x401;
    } else {
      // Drops the low two bits and the width bit, so that the comparisons below see just the
      // remaining mode bits.
      const uint32_t u = flags & ~0x13u;
      if (u == 0 || u == 4 || u == 32) {
        wr(kField1Offset, 0);
        wr(kField2Offset, 0);
        v = 0x800;
        modulus = 1;
      } else if (u == 36 || u == 40) {
        modulus = x + 1;
        v = 0x401;
      } else {
        v = 0;
        // The same cases again with bit 0x40 set. If u is below 64 the subtraction wraps to a huge
        // number and matches none of them, leaving v at 0.
        const uint32_t u64 = u - 64;
        if (u64 == 0 || u64 == 4 || u64 == 32) {
          wr(kField1Offset, 0);
          wr(kField2Offset, 0);
          v = rd(tb + 4 * index);
          modulus = 1;
        } else if (u64 == 36 || u64 == 40) {
          v = rd(ta + 4 * index);
          modulus = x + 1;
        }
      }
    }
  }
  wr(kRenderTilesX, static_cast<uint32_t>(w / 32) * k);
  // A 240-line mode without interlace gives 7 whole tiles plus 1 for the partial row, 8 in all. An
  // interlaced height of 480 is doubled to 960, which makes 30 tiles and is capped at 15.
  wr(kRenderTilesY, std::min<uint32_t>(15, static_cast<uint32_t>(((h << interlaced) << halved) / 32) + ntsc_like));
  // The last line to draw: 239 for a 480-line screen when only bit 0x20 of the tested bits is set,
  // otherwise 479.
  const uint32_t s14 = (flags & 0x2D) == 0x20 ? static_cast<uint32_t>(h / 2 - 1) : static_cast<uint32_t>(h - 1);
  FUN_8c0387c0(static_cast<uint32_t>(x - 1), static_cast<uint32_t>(y - 1), static_cast<uint32_t>(modulus), scaling, v,
               0x40, 0x80, 0, 1, line_double, 0, pack, 0, 0, depth, 0, static_cast<uint32_t>(stride), 6, 9,
               bpp == 16 ? 8 : 11, static_cast<uint32_t>(w - 1), 0, s14, 0, 0, 0, flags & 1, 0);
  wr(kGeometryCleared, 0);
  wr(kGeometryCleared + 4, 0);
  return carried::result(testing, 0u);
}

// Packs plain values into register images in memory and writes no registers. Most fields are
// masked to their width so that an oversized value can't spill into its neighbour. With s12 = 639
// and s13 = 0, the X clip image is 0x27F0000.
void FUN_8c0387c0(uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6, uint32_t a7,
                  uint32_t a8, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, uint32_t s4, uint32_t s5,
                  uint32_t s6, uint32_t s7, uint32_t s8, uint32_t s9, uint32_t s10, uint32_t s11, uint32_t s12,
                  uint32_t s13, uint32_t s14, uint32_t s15, uint32_t s16, uint32_t s17, uint32_t s18, uint8_t s19) {
  CARRIED_ENTRY("FUN_8c0387c0", 0x8C0387C0, a1, a2, a3, a4, a5, a6, a7, a8, s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10,
                s11, s12, s13, s14, s15, s16, s17, s18, s19);
  wr(kClipXImage, (s12 & 0x7FF) << 16 | (s13 & 0x7FF));
  wr(kClipYImage, (s14 & 0x7FF) << 16 | (s15 & 0x7FF));
  wr(kThreeFields, (s9 & 0xF) | (s10 & 0x1F) << 4 | (s11 & 0xF) << 9);
  wr(kXSize, a1);
  wr(kYSize, a2);
  // A positive line offset shortens the height read from memory; a negative one is treated as 0.
  const int32_t offset = std::max(static_cast<int32_t>(rd(kLineOffset)), 0);
  wr(kReadSizeImage, (a1 & 0x3FF) | ((a2 - static_cast<uint32_t>(offset)) & 0x3FF) << 10 | (a3 & 0x3FF) << 20);
  wr(kYCoefficientImage, (a6 & 0xFF) | (a7 & 0xFF) << 8);
  wr(kScalerImage, (a5 & 0xFFFF) | (a4 & 1) << 16 | (a8 & 1) << 18);
  wr(kStrideImage, s8 & 0x1FF);
  wr(kWriteControlImage, (s3 & 7) | (s2 & 1) << 3 | (s4 & 0xFF) << 8 | (s5 & 0xFF) << 16);
  wr(kReadControlImage, (s0 & 1) | (s1 & 1) << 1 | (s6 & 3) << 2 | (s7 & 7) << 4 | uint32_t{s19} << 8 |
                            (s17 & 0x1F) << 16 | (s16 & 1) << 22 | (s18 & 1) << 23);
}

void FUN_8c03871c() {
  CARRIED_ENTRY("FUN_8c03871c", 0x8C03871C);
  kmiWriteRegister(0x68, rd(kClipXImage));
  kmiWriteRegister(0x6C, rd(kClipYImage));
  kmiWriteRegister(0x5C, rd(kReadSizeImage));
  kmiWriteRegister(0x4C, rd(kStrideImage));
  kmiWriteRegister(0x118, rd(kYCoefficientImage));
  kmiWriteRegister(0xF4, rd(kScalerImage));
  kmiWriteRegister(0x48, rd(kWriteControlImage));
  // Bit 0 is cleared in the written value but kept in the image, so loading the geometry doesn't
  // switch the display on. Bit 3 of register 0xE8 is likewise forced on without changing its
  // image.
  kmiWriteRegister(0x44, rd(kReadControlImage) & ~1u);
  kmiWriteRegister(0xE8, rd(kOutputControlImage) | 8);
}

void FUN_8c038f80(uint32_t record) {
  CARRIED_ENTRY("FUN_8c038f80", 0x8C038F80, record);
  auto r = [&](uint32_t offset) { return rd(record + offset); };
  wr(kTimingWordA, 0);
  // The line offset restarts at 0 with new timing, before FUN_8c0387c0 and kmSetHSyncLine read it.
  wr(kLineOffset, 0);
  wr(kHstartImage, r(248));
  wr(kVstartField1, r(240));
  wr(kVstartField2, r(244));
  // These fields are shifted without masks, so the record must hold 0 or 1 in each, or
  // neighbouring bits are corrupted.
  wr(kSyncControlImage, r(80) | r(84) << 1 | r(92) << 2 | r(104) << 3 | r(48) << 4 | r(96) << 5 | r(40) << 6 |
                            r(44) << 7 | r(72) << 8 | r(76) << 9);
  // With the VGA record, 837 goes in the low half and 126 in the upper, giving 0x7E0345.
  wr(kHblankImage, (r(4) & 0x7FF) | (r(0) & 0x7FF) << 16);
  wr(kHblankIntImage, (r(4) & 0x7FF) << 16);
  wr(kLoadImage, (r(8) & 0x7FF) | (r(20) & 0x7FF) << 16);
  wr(kVblankImage, (r(16) & 0x7FF) | (r(12) & 0x7FF) << 16);
  wr(kVblankIntImage, (r(116) & 0x7FF) | (r(120) & 0x7FF) << 16);
  wr(kSyncWidthImage, (r(24) & 0x7F) | (r(28) & 0xF) << 8 | (r(32) & 0x3FF) << 12 | (r(36) & 0x7F) << 22);
  wr(kOutputControlImage, (r(52) & 1) | (r(56) & 1) << 1 | (r(60) & 1) << 2 | (r(64) & 1) << 3 | (r(68) & 0xF) << 4 |
                              (r(108) & 1) << 8 | (r(112) & 0x3F) << 16);
  wr(kVstartImage, rd(kVstartField1) | rd(kVstartField2) << 16);
  wr(kHstartCopy, rd(kHstartImage));
  // Display control keeps just bit 23 and the read size goes to 0 before the new timing is loaded.
  // FUN_8c03871c writes both registers again from the geometry.
  kmiWriteRegister(0x44, kmiReadRegister(0x44) & 0x800000);
  kmiWriteRegister(0x5C, 0);
  kmiWriteRegister(0xCC, rd(kVblankIntImage));
  kmiWriteRegister(0xD0, rd(kSyncControlImage));
  kmiWriteRegister(0xD4, rd(kHblankImage));
  kmiWriteRegister(0xD8, rd(kLoadImage));
  kmiWriteRegister(0xDC, rd(kVblankImage));
  kmiWriteRegister(0xE0, rd(kSyncWidthImage));
  kmiWriteRegister(0xEC, rd(kHstartImage));
  kmiWriteRegister(0xF0, rd(kVstartImage));
  kmiWriteRegister(0xE8, rd(kOutputControlImage) | 8);
  kmiWriteRegister(0xC8, rd(kHblankIntImage));
}

} // namespace game
