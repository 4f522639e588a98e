// Display and render registers, fog and the background plane: settings are
// kept in the driver state and written to the PowerVR when a render starts or
// at the vertical blank.
#include <bit>
#include <cmath>

#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

// --- display and render registers ---

uint32_t kmySetDisplayFrameBuffer(uint32_t s1, uint32_t s2) {
  CARRIED_ENTRY("kmySetDisplayFrameBuffer", 0x8C0397B6, s1, s2);
  // The mode flags and the strip setting decide whether the two addresses come from two surfaces
  // or from one surface plus two offsets.
  const uint32_t flags = rd(kModeFlags);
  const bool strip = rd(kStripEnabled) != 0;
  uint32_t a1, a2;
  // Both surfaces are needed when strips are on or when 0x20 is the one bit set out of 0x2D. Flags
  // 0x21 fail this test, as 0x21 & 0x2D is 0x21, and take the single-surface branch.
  if ((flags & 0x2D) == 0x20 || strip) {
    if (s1 == 0 || s2 == 0)
      return carried::result(testing, kRefused);
    a1 = rd(s1 + 28);
    a2 = rd(s2 + 28);
    // render_lists leaves register 0x60 alone while strips are enabled, so 0x60 and 0x64 get their
    // addresses here, the same two as the display registers below.
    if (strip) {
      kmiWriteRegister(0x60, a1);
      kmiWriteRegister(0x64, a2);
    }
  } else {
    // One surface serves both registers, the second argument standing in when the first is zero.
    // Its address is shifted by the two kept field offsets.
    const uint32_t s = s1 != 0 ? s1 : s2;
    if (s == 0)
      return carried::result(testing, kRefused);
    const uint32_t a = rd(s + 28);
    a1 = a + rd(kField1Offset);
    a2 = a + rd(kField2Offset);
  }
  kmiWriteRegister(0x50, a1);
  kmiWriteRegister(0x54, a2);
  return carried::result(testing, 0u);
}

// Bit 0 of register 0x44 stays clear while 0xE8 changes, and the kept image is put back last. The
// images in driver state are not altered, so a call with anything but 1 writes 0xE8 as it is kept
// and undoes an earlier blanking.
uint32_t kmyBlankScreen(uint32_t blank) {
  CARRIED_ENTRY("kmyBlankScreen", 0x8C037840, blank);
  kmiWriteRegister(0x44, rd(kReadControlImage) & ~1u);
  kmiWriteRegister(0xE8, blank == 1 ? rd(kOutputControlImage) | 8 : rd(kOutputControlImage));
  kmiWriteRegister(0x44, rd(kReadControlImage));
  return carried::result(testing, 0u);
}

// Takes over the settings marked since the last call and passes each to its register writer. The
// change word is cleared as a whole, so a setting that is held at this moment is not written later
// unless it is marked again.
uint32_t kmiSetupRender(uint32_t slot, uint32_t handle) {
  CARRIED_ENTRY("kmiSetupRender", 0x8C0338E0, slot, handle);
  const uint32_t changes = rd(kSettingChanges), holds = rd(kSettingHolds);
  wr(kSettingChanges, 0);
  const uint32_t apply = kSlotApply + 4 * slot;
  // render_lists raises this flag after it has registered a new plane. It is cleared once depth
  // and plane have gone to the buffer, so each slot applies a plane once.
  if (rd(apply) & 1) {
    kmySetBackGroundDepth(handle, guest::read_float(kApplyDepth));
    kmySetBGPlane(handle);
    clear_bits(apply, 1);
  }
  // A hold bit masks the change bit of the same value: changes 0x06 with holds 0x02 leave 0x04,
  // and only the shadow mode is written.
  const uint32_t m = changes & ~holds;
  if (m & 0x02)
    kmySetCullingValue(guest::read_float(kCullingValue));
  if (m & 0x04)
    kmySetCheapShadowMode(rd(kShadowMode), rd(kShadowIntensity));
  if (m & 0x08)
    kmySetStrideWidth(rd(kStrideWidth));
  if (m & 0x10)
    kmySetColorClampMAX(rd(kClampMax));
  if (m & 0x20)
    kmySetColorClampMIN(rd(kClampMin));
  if (m & 0x40)
    kmySetPunchThroughThreshold(rd(kPunchThrough));
  // The coefficients are kept per native buffer, so both buffers get them, whichever one is about
  // to render.
  if (m & 0x80) {
    kmySetYCoefficient(rd(kNativeHandles), rd(kYCoefficientA), rd(kYCoefficientB));
    kmySetYCoefficient(rd(kNativeHandles + 4), rd(kYCoefficientA), rd(kYCoefficientB));
  }
  return carried::result(testing, 0u);
}

// The sign bit is dropped, so -1.0 (0xBF800000) is written as 0x3F800000.
uint32_t kmySetCullingValue(float value) {
  CARRIED_ENTRY("kmySetCullingValue", 0x8C03D6E0, value);
  kmiWriteRegister(0x78, std::bit_cast<uint32_t>(value) & 0x7FFFFFFF);
  return carried::result(testing, 0u);
}

// Changes bit 3 of the packet's second word and no register. render_lists copies that word to
// register 0x48 later, so the call has to come before that copy.
uint32_t kmySetDitherMode(uint32_t handle, uint32_t on) {
  CARRIED_ENTRY("kmySetDitherMode", 0x8C03CB66, handle, on);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  const uint32_t r = packet_of(handle);
  wr(r + 4, on != 0 ? rd(r + 4) | 8 : rd(r + 4) & ~8u);
  return carried::result(testing, 0u);
}

namespace {
// A pixel-clip image of a native buffer's render packet: maximum in bits
// 26-16, minimum in bits 10-0.
uint32_t set_pixel_clip(uint32_t handle, uint32_t field, uint32_t minimum, uint32_t maximum) {
  if (kmyiCheckNativeHandle(handle) == 0)
    return kRefused;
  // Each limit keeps 11 bits: minimum 0 and maximum 639 give 0x027F0000. A maximum of 2048 does
  // not fit and becomes 0.
  wr(packet_of(handle) + field, ((maximum << 16) & 0x7FFFFFF) | (minimum & 0x7FF));
  return 0;
}
} // namespace

// The image goes to packet offset 20, which render_lists writes to register 0x68; the Y image at
// offset 24 goes to 0x6C.
uint32_t kmySetPixelClippingX(uint32_t handle, uint32_t minimum, uint32_t maximum) {
  CARRIED_ENTRY("kmySetPixelClippingX", 0x8C037C40, handle, minimum, maximum);
  return carried::result(testing, set_pixel_clip(handle, 20, minimum, maximum));
}

uint32_t kmySetPixelClippingY(uint32_t handle, uint32_t minimum, uint32_t maximum) {
  CARRIED_ENTRY("kmySetPixelClippingY", 0x8C037C7E, handle, minimum, maximum);
  return carried::result(testing, set_pixel_clip(handle, 24, minimum, maximum));
}

// Brings the palette up to date from the shadow copy. render_lists calls it before each render,
// and with no change bit set it writes nothing to the hardware.
uint32_t kmyUpdatePalette() {
  CARRIED_ENTRY("kmyUpdatePalette", 0x8C03C478);
  const uint32_t changes = rd(kPaletteChanges);
  if (changes & 1)
    kmiWriteRegister(0x108, rd(kPaletteMode));
  // Bit 1 asks for all 1024 entries, which covers whatever the block masks name, so bit 2 is
  // looked at only when bit 1 is clear.
  if (changes & 2) {
    for (uint32_t i = 0; i < 1024; ++i)
      kmiWriteRegister(0x1000 + 4 * i, rd(kShadowPalette + 4 * i));
  } else if (changes & 4) {
    // One mask bit stands for 64 bytes, or 16 entries. The low mask covers entries 0 to 511 and
    // the high mask the rest from byte 0x800, so bit 3 of the high mask copies bytes 0x8C0 to
    // 0x8FF.
    const uint32_t low = rd(kPaletteMaskLow), high = rd(kPaletteMaskHigh);
    for (uint32_t i = 0; i < 32; ++i)
      if (low & (1u << i))
        kmyMemCopy(kPaletteMemory + 64 * i, kShadowPalette + 64 * i, 64);
    for (uint32_t i = 0; i < 32; ++i)
      if (high & (1u << i))
        kmyMemCopy(kPaletteMemory + 0x800 + 64 * i, kShadowPalette + 0x800 + 64 * i, 64);
    // The masks gather blocks between updates; left set, they would have the same blocks copied
    // again next time.
    wr(kPaletteMaskLow, 0);
    wr(kPaletteMaskHigh, 0);
  }
  wr(kPaletteChanges, 0);
  return carried::result(testing, 0u);
}

// Writes the register at once and leaves kPaletteMode as it is. If bit 0 of the palette changes is
// pending, the next kmyUpdatePalette writes the kept mode over this one.
uint32_t kmySetPaletteMode(uint32_t mode) {
  CARRIED_ENTRY("kmySetPaletteMode", 0x8C03C460, mode);
  kmiWriteRegister(0x108, mode);
  return carried::result(testing, 0u);
}

uint32_t kmySetBorderColor(uint32_t colour) {
  CARRIED_ENTRY("kmySetBorderColor", 0x8C03D660, colour);
  kmiWriteRegister(0x40, colour & 0xFFFFFF);
  return carried::result(testing, 0u);
}

// The colour is the fifth argument; the first four take no part in the result. kmySetBorderColor
// keeps its low 24 bits.
uint32_t kmSetBorderColor(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t colour) {
  CARRIED_ENTRY("kmSetBorderColor", 0x8C0360E0, r4, r5, r6, r7, colour);
  kmySetBorderColor(colour);
  return carried::result(testing, 0u);
}

// The register is raised to 2 and taken back to 0 at once. Nothing is waited for here;
// kmResetRenderer is the call that lets queued frames finish first.
void kmyResetRenderer() {
  CARRIED_ENTRY("kmyResetRenderer", 0x8C03D214);
  kmiWriteRegister(0x08, 2);
  kmiWriteRegister(0x08, 0);
}

uint32_t kmySetStripBuffer(uint32_t enable, int32_t size) {
  CARRIED_ENTRY("kmySetStripBuffer", 0x8C03DB60, enable, size);
  const uint32_t strips = static_cast<uint32_t>(size / 32);
  // The size is counted in units of 32 and kept in bits 20-16, with the enable in bit 22: size 256
  // enabled gives 0x00480000. Five bits hold at most 31 units, so size 1024 would store 0. Only
  // the image changes here, not register 0x44.
  wr(kReadControlImage, (rd(kReadControlImage) & 0xFFA0FFFF) | ((strips << 16) & 0x1F0000) | (enable & 1) << 22);
  wr(kStripEnabled, enable);
  wr(kStripSize, static_cast<uint32_t>(size));
  return carried::result(testing, 0u);
}

// Keeps the value, marks it changed and lifts its hold, so the next kmiSetupRender passes it to
// kmySetCullingValue.
uint32_t kmSetCullingRegister(float value) {
  CARRIED_ENTRY("kmSetCullingRegister", 0x8C036240, value);
  guest::write_float(kCullingValue, value);
  set_bits(kSettingChanges, 2);
  clear_bits(kSettingHolds, 2);
  return carried::result(testing, 120u);
}

// --- fog ---

uint32_t kmSetFogTable(uint32_t table) {
  CARRIED_ENTRY("kmSetFogTable", 0x8C0364E0, table);
  const float scale = guest::read_float(kFogScale);
  // The scaled value is cut to its low 8 bits, not clamped. With a scale of 255, an entry of 0.5
  // becomes 127; a product of 256 would become 0.
  auto convert = [&](uint32_t k) {
    return static_cast<uint32_t>(cpu::ftrc(scale * guest::read_float(table + 4 * k))) & 0xFF;
  };
  // The last entry has no successor, so it is paired with itself.
  uint32_t next = convert(127);
  // Each word holds its own entry in bits 15-8 and the following entry in bits 7-0, so entries 10
  // and 20 give 0x0A14. Walking downwards means the following entry is already converted.
  for (int k = 127; k >= 0; --k) {
    const uint32_t cur = convert(static_cast<uint32_t>(k));
    wr(kFogTable + 4 * k, (cur << 8) + next);
    next = cur;
  }
  set_bits(kFogChanges, 4);
  return carried::result(testing, 0u);
}

uint32_t kmSetFogDensity(uint32_t density) {
  CARRIED_ENTRY("kmSetFogDensity", 0x8C0364A0, density);
  wr(kFogDensity, density);
  set_bits(kFogChanges, 2);
  return carried::result(testing, 0u);
}

uint32_t kmSetFogTableColor(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t colour) {
  CARRIED_ENTRY("kmSetFogTableColor", 0x8C036560, r4, r5, r6, r7, colour);
  wr(kFogTableColour, colour);
  set_bits(kFogChanges, 1);
  return carried::result(testing, 0u);
}

// Writes just the fog parts that changed: bit 0 is the table colour, bit 1 the density, bit 2 the
// table and bit 3 the vertex colour. The change word is read afresh for each part, since
// kmyWriteFogTable clears its own bit.
void kmyUpdateFogParameter() {
  CARRIED_ENTRY("kmyUpdateFogParameter", 0x8C039520);
  if (rd(kFogChanges) & 4)
    kmyWriteFogTable();
  if (rd(kFogChanges) & 8) {
    clear_bits(kFogChanges, 8);
    kmiWriteRegister(0xB4, rd(kFogVertexColour));
  }
  if (rd(kFogChanges) & 1) {
    clear_bits(kFogChanges, 1);
    kmiWriteRegister(0xB0, rd(kFogTableColour));
  }
  if (rd(kFogChanges) & 2) {
    clear_bits(kFogChanges, 2);
    kmiWriteRegister(0xB8, rd(kFogDensity));
  }
}

// Tests the change bit itself, so it can be called on its own and does nothing when the table is
// unchanged.
uint32_t kmyWriteFogTable() {
  CARRIED_ENTRY("kmyWriteFogTable", 0x8C0394AE);
  if (rd(kFogChanges) & 4) {
    clear_bits(kFogChanges, 4);
    for (uint32_t k = 0; k < 128; ++k)
      kmiWriteRegister(0x200 + 4 * k, rd(kFogTable + 4 * k));
  }
  return carried::result(testing, 120u);
}

// --- background plane ---

namespace {

// Packs four guest floats into one word with the first in the top byte. Components 1, 0.5, 0 and 1
// at a scale of 255 give 0xFF7F00FF.
uint32_t pack_colour(uint32_t components, float scale) {
  uint32_t packed = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    float x = guest::read_float(components + 4 * i) * scale;
    // The conversion is to a signed integer. Taking 2^32 off a value from 2^31 upwards keeps the
    // low bits of an unsigned conversion: 3000000000 becomes -1294967296, which has the same low
    // byte.
    if (x >= 2147483648.0f)
      x -= 4294967296.0f;
    packed = packed << 8 | (static_cast<uint32_t>(cpu::ftrc(x)) & 0xFF);
  }
  return packed;
}

constexpr uint32_t kDefaultDepth = 0x3727C5AC; // 0.00001

} // namespace

// Builds the six-word state block that kmSetBackGroundPlane passes to its routine: four words
// copied from the context, then two packed colours.
uint32_t kmSetBackGroundRenderState(uint32_t context) {
  CARRIED_ENTRY("kmSetBackGroundRenderState", 0x8C034EC0, context);
  for (uint32_t i = 0; i < 4; ++i)
    wr(kBackgroundState + 4 * i, rd(context + 144 + 4 * i));
  const float scale = guest::read_float(kColourScale);
  wr(kBackgroundState + 16, pack_colour(context + 112, scale));
  wr(kBackgroundState + 20, pack_colour(context + 128, scale));
  return carried::result(testing, 0u);
}

uint32_t kmSetBackGroundPlane(uint32_t vertices, uint32_t type) {
  CARRIED_ENTRY("kmSetBackGroundPlane", 0x8C035000, vertices, type);
  if (type > 16)
    return carried::result(testing, kRefused); // no such vertex type
  // The type picks a guest routine from a table of 17. The vertices argument points to three
  // vertex addresses, not to vertex data.
  const uint32_t routine = rd(kBackgroundRoutines + 4 * type);
  const uint32_t r0 =
      carried::call(routine, {kBackgroundState, rd(vertices), rd(vertices + 4), rd(vertices + 8), type});
  // kmRender looks for this bit and copies the plane descriptor into the frame's queue entry, so
  // the routine must have filled the descriptor by now.
  set_bits(kSettingChanges, 0x100);
  return carried::result(testing, r0);
}

// Fills the 25-word descriptor: four state words, then seven words for each of three vertices.
// Words 3, 4 and 6 of a vertex are not written and keep their earlier contents.
uint32_t FUN_8c035080(uint32_t state, uint32_t v0, uint32_t v1, uint32_t v2) {
  CARRIED_ENTRY("FUN_8c035080", 0x8C035080, state, v0, v1, v2);
  for (uint32_t i = 0; i < 4; ++i)
    wr(kPlaneDesc + 4 * i, rd(state + 4 * i));
  const uint32_t vertices[] = {v0, v1, v2};
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t w = kPlaneDesc + 4 * (4 + 7 * k);
    wr(w, rd(vertices[k] + 4));
    wr(w + 4, rd(vertices[k] + 8));
    wr(w + 8, rd(vertices[k] + 12));
    wr(w + 20, rd(vertices[k] + 24));
  }
  return carried::result(testing, 0u);
}

// Packs the descriptor into the image, leaving out the vertex words that its flags do not call
// for. The flags are the low byte of the first word.
uint32_t kmyRegisterBGPlane(uint32_t desc) {
  CARRIED_ENTRY("kmyRegisterBGPlane", 0x8C03C820, desc);
  const uint32_t f = rd(desc) & 0xFF;
  uint32_t n = 0;
  auto put = [&](uint32_t v) { wr(kPlaneImage + 4 * n++, v); };
  auto word = [&](uint32_t i) { return rd(desc + 4 * i); };
  // The mask leaves bits 25-22 free for the low four flags, which is where kmySetSkipCount looks
  // for them. Flags 9 put 0x02400000 there.
  put(((f & 0xF) << 22) | (word(1) & 0xFC300000));
  put(word(2));
  put(word(3));
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t b = 4 + 7 * k;
    put(word(b));
    put(word(b + 1));
    put(word(b + 2));
    // Without flag 8 a vertex takes four words. With it the count runs from five (flags 9) to
    // seven (flags 12).
    if ((f & 8) == 0) {
      put(word(b + 5));
      continue;
    }
    put(word(b + 3));
    if ((f & 1) == 0)
      put(word(b + 4));
    put(word(b + 5));
    if (f & 4)
      put(word(b + 6));
  }
  // The size is in bytes: flags 0 give 3 + 3 * 4 = 15 words, or 60 bytes.
  wr(kPlaneImageSize, 4 * n);
  return carried::result(testing, 0u);
}

void kmyInitializeBGPlane(uint32_t handle) {
  CARRIED_ENTRY("kmyInitializeBGPlane", 0x8C03B260, handle);
  carried::StackFrame frame(272);
  // kmyGetBGPlaneBase returns its result through a guest address, so the word has to lie in a
  // guest stack frame.
  const uint32_t out = frame.top() - 4;
  const uint32_t black = 0xFF000000;
  const uint32_t image[] = {0x80800000,
                            0x20800000,
                            0,
                            std::bit_cast<uint32_t>(2.0f),
                            std::bit_cast<uint32_t>(260.0f),
                            kDefaultDepth,
                            black,
                            std::bit_cast<uint32_t>(150.0f),
                            std::bit_cast<uint32_t>(2.0f),
                            kDefaultDepth,
                            black,
                            std::bit_cast<uint32_t>(560.0f),
                            std::bit_cast<uint32_t>(260.0f),
                            kDefaultDepth,
                            black};
  // The image has three leading words and four words a vertex, the layout kmyRegisterBGPlane makes
  // without flag 8.
  wr(kPlaneImageSize, sizeof image);
  for (uint32_t i = 0; i < 15; ++i)
    wr(kPlaneImage + 4 * i, image[i]);
  kmySetBackGroundDepth(handle, std::bit_cast<float>(kDefaultDepth));
  kmyGetBGPlaneBase(handle, out);
  kmyCopyToFrameBuffer(rd(out), kPlaneImage, rd(kPlaneImageSize));
  // Bit 25 of the first word is clear, so the skip count becomes 1, which fits four-word vertices.
  kmySetSkipCount(handle, rd(kPlaneImage));
}

// The depth waits in the packet until render_lists writes it to register 0x88 without its low four
// bits: 0x3727C5AC goes out as 0x3727C5A0.
uint32_t kmySetBackGroundDepth(uint32_t handle, float depth) {
  CARRIED_ENTRY("kmySetBackGroundDepth", 0x8C03D5A0, handle, depth);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  guest::write_float(packet_of(handle) + 12, depth);
  return carried::result(testing, 0u);
}

uint32_t kmySetSkipCount(uint32_t handle, uint32_t isp_tsp) {
  CARRIED_ENTRY("kmySetSkipCount", 0x8C03A140, handle, isp_tsp);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  uint32_t skip = 1;
  // The count is the vertex size in words less three. For 0x02400000 it is 2, for five-word
  // vertices; for 0x03000000 it is 2 + 1 + 1 = 4, for seven-word ones.
  if (isp_tsp & (1u << 25))
    skip = 2 + ((isp_tsp >> 24) & 1) + ((isp_tsp & (1u << 22)) == 0 ? 1 : 0);
  const uint32_t r = packet_of(handle);
  // The count takes the top byte and the low 24 bits of the packet word are kept.
  wr(r + 8, skip << 24 | (rd(r + 8) & 0xFFFFFF));
  return carried::result(testing, 0u);
}

uint32_t kmyGetBGPlaneBase(uint32_t handle, uint32_t out) {
  CARRIED_ENTRY("kmyGetBGPlaneBase", 0x8C03A198, handle, out);
  if (kmyiCheckNativeHandle(handle) == 0)
    return carried::result(testing, kRefused);
  wr(out, rd(handle + 60));
  return carried::result(testing, 0u);
}

} // namespace game
