// Start-up and shut-down of the library, its global defaults, the drawing
// contexts' initial values, the vertex buffers and the driver's system
// configuration.
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

// Lines of the PAL modes by line index: 240-line modes, then 480-line modes.
constexpr uint32_t kPalLines[2][5] = {{248, 256, 264, 272, 280}, {496, 512, 528, 544, 560}};
// Frame-buffer bits per pixel by pixel format (format 2 is refused).
constexpr uint32_t kBitsPerPixelOf[6] = {16, 16, 0, 16, 24, 32};

// Fills the 14-word work-area record for the driver's size calculation and
// runs it; the driver fills words 11-13.
void calculate_work_area(uint32_t record, uint32_t info) {
  // The record is in the caller's guest stack frame. Words 2 and 10 come from info words 5 and 6,
  // and the callers read word 13 back as the byte size of the work area.
  wr(record, 2);
  wr(record + 4, 2);
  wr(record + 8, rd(info + 20));
  for (uint32_t w = 3; w <= 9; ++w)
    wr(record + 4 * w, 0);
  wr(record + 40, rd(info + 24));
  kmuCalculateKamuiWorkareaSize(record);
}

// Raises the SR interrupt mask to 15 for its life and puts back the mask it
// found, also when an exception passes.
class MaskInterrupts {
public:
  MaskInterrupts() : saved_(cpu::sr & 0xF0) { cpu::set_sr(cpu::sr | 0xF0); }
  // Puts back only the four mask bits, so changes made to the rest of SR in the meantime survive.
  // With mask 3 found, saved_ is 0x30.
  ~MaskInterrupts() { cpu::set_sr((cpu::sr & ~0xF0u) | saved_); }
  MaskInterrupts(const MaskInterrupts&) = delete;
  MaskInterrupts& operator=(const MaskInterrupts&) = delete;

private:
  uint32_t saved_;
};

} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

void njInitDevice() {
  NINJA_ENTRY("njInitDevice", 0x8C01098A);
  // The AND drops bit 0 and the bits above 7, so low bytes 0 to 9 take this branch and 0x0A does
  // not.
  if ((rd(kBusRevision) & 0xFE) <= 9) {
    njSetBorderColor(0xFFFF6600);
    CallArgs args{};
    guest::call(rd(kStartupRoutine), args);
  }
  kmInitDevice(0);
  njInitGlobal();
  // With both words 0, the first njInitSystem skips stopping a running display, and njExitSystem
  // does not render a frame that was not begun.
  wr(kStarted, 0);
  wr(kFrameOpen, 0);
}

void njInitGlobal() {
  NINJA_ENTRY("njInitGlobal", 0x8C010D60);
  carried::StackFrame frame(472);
  wrf(kAspectY, 1.0f);
  wrf(kAspectRatio, 1.0f);
  wrf(kScaleX, 500.0f);
  wrf(kScaleY, -500.0f);
  wrf(kInvScaleX, 0.002f);
  wrf(kInvScaleY, -0.002f);
  wrf(kDistance, 500.0f);
  wrf(kAspectX, 1.0f);
  wrf(kFar, 60000.0f);
  wrf(kNear, 1.0f);
  wr(kControl3D, 0);
  wr(kMotionState, 0);
  wr(kReciprocal65535, 0x37800080);
  for (uint32_t n = 0; n < 6; ++n)
    njInitContext(gptr<uint32_t>(kContexts + kContextSize * n));
  kmSetCullingRegister(0.01f);
  const uint32_t staging = frame.top() - 212;
  const struct {
    uint32_t from, to;
  } sets[] = {{kLightDefaultsEasy, kEasyMultiLights}, {kLightDefaultsSimple, kSimpleMultiLights}};
  for (const auto& s : sets) {
    game::_quick_mvn(192, gptr<void>(staging), gptr<void>(s.from));
    for (uint32_t w = 0; w < 48; ++w)
      wr(s.to + 4 * w, rd(staging + 4 * w));
    // Offset 64 is word 16 of the 48 just copied, so this store has to follow the loop or the
    // copied default would replace the 3.
    wr(s.to + 64, 3);
  }
}

void njInitContext(gptr<uint32_t> context) {
  NINJA_ENTRY("njInitContext", 0x8C01014C, context);
  static constexpr uint32_t kWords[11] = {0x808C0000, 0xC8000000, 0x949004C0, 0,          0x949004C0, 0,
                                          0x00080012, 0xFFFFFFFF, 0xFFFFFFFF, 0x20000000, 0};
  for (uint32_t w = 0; w < 11; ++w)
    wr(context.addr + 4 * w, kWords[w]);
}

void njInitGlobal2() {
  // Both globals hold pointers to blocks. A 640 by 480 view gives the centre (320, 240), the edges
  // 0, 0, 639 and 479, and the edges relative to the centre 319, -320, 239 and -240. The last four
  // lines read back what the earlier ones stored, so the order matters.
  const uint32_t v = rd(kViewBlockWord), c = rd(kClipBlockWord);
  wrf(v + 8, rdf(v + 40) * 0.5f);
  wrf(v + 12, rdf(v + 44) * 0.5f);
  wrf(c + 24, 0.0f);
  wrf(c + 28, 0.0f);
  wrf(c + 32, rdf(v + 40) - 1.0f);
  wrf(c + 36, rdf(v + 44) - 1.0f);
  wrf(c + 8, rdf(c + 32) - rdf(v + 8));
  wrf(c + 12, rdf(c + 24) - rdf(v + 8));
  wrf(c + 16, rdf(c + 36) - rdf(v + 12));
  wrf(c + 20, rdf(c + 28) - rdf(v + 12));
}

int32_t njInitSystem(uint32_t mode, uint32_t format, uint32_t vsyncs) {
  NINJA_ENTRY("njInitSystem", 0x8C0109DE, mode, format, vsyncs);
  if (rd(kStarted) != 0) {
    njStopDisplay();
    kmResetRenderer();
  }
  wr(kVsyncs, vsyncs);
  const int32_t video = static_cast<int32_t>(game::syVideoGetVideoMode());
  // Bit 31 asks for the mode to be fitted to the video mode found. For video modes 0 and 1 this
  // drops the PAL bit 6 and the line index in bits 17 to 19: 0x80000070 with video mode 0 becomes
  // 0x31.
  if (mode & 0x80000000u) {
    switch (video) {
    case 0:
      mode = (mode & 0x7FF1FFB2) | 1;
      break;
    case 1:
      mode &= 0x7FF1FFBF;
      break;
    case 2:
      mode = (mode & 0x7FFFFFFF) | 2;
      break;
    default:
      mode &= 0x7FFFFFFF;
      break;
    }
  } else {
    // Without bit 31 the mode is checked instead: video modes 0, 1 and 2 need a kind of 1, 0 and
    // 2, while bit 30 needs video mode 2 and ignores the kind. A refusal returns -1 with kVsyncs
    // already stored and a running display stopped, but the mode and format words unchanged.
    const uint32_t kind = mode & 3;
    const bool refused = (mode & 0x40000000u)
                             ? video != 2
                             : (video == 0 && kind != 1) || (video == 2 && kind != 2) || (video == 1 && kind != 0);
    if (refused)
      return carried::result(testing, int32_t{-1});
  }
  wr(kModeWord, mode);
  wr(kPixelFormat, format);
  const bool wide = mode & 0x10, tall = mode & 0x20, pal = mode & 0x40, twice = mode & 0x10000;
  wrf(kWidthF, wide ? 640.0f : 320.0f);
  wr(kWidth, wide ? 640 : 320);
  // A tall PAL mode with index 2 gets 528 lines. Indices 5 to 7 leave kLines as it was.
  const uint32_t pal_line = (mode >> 17) & 7;
  if (!pal)
    wr(kLines, tall ? 480 : 240);
  else if (pal_line <= 4)
    wr(kLines, kPalLines[tall ? 1 : 0][pal_line]);
  wrf(kHeightF, tall ? 480.0f : 240.0f);
  uint32_t doubled = 0;
  // Doubling changes the float sizes, not the integer kWidth: 640 by 240 becomes 1280 by 480,
  // while a tall mode keeps its 480.
  if (twice) {
    wrf(kWidthF, rdf(kWidthF) * 2.0f);
    if (!tall)
      wrf(kHeightF, rdf(kHeightF) * 2.0f);
    doubled = 1;
  }
  // A refused pixel format keeps the bits-per-pixel word and is passed on as it stands.
  if (format <= 5 && format != 2)
    wr(kBitsPerPixel, kBitsPerPixelOf[format]);
  wr(kLoadSource, 0);
  kmSetDisplayMode(mode & 0xFFF, format, 1, doubled);
  if (pal) {
    wr(kPalLine, pal_line);
    // The PAL-extension callback is callback 11 with the driver's flag word as its argument.
    kmyRegisterCallback(11, kPalExtCallbackAddress, 0x8C10BFEC);
  }
  // Clears the consecutive words up to kFifthFunction, so a function given to njSetEORCallback
  // before this call is lost and has to be set again.
  for (uint32_t a = kEorFunction; a <= kFifthFunction; a += 4)
    wr(a, 0);
  kmSetEORCallback(kEorCallbackAddress, 0);
  kmSetEndOfVertexCallback(kEovCallbackAddress, 0);
  kmSetHSyncCallback(kHSyncCallbackAddress, 0);
  kmSetHSyncLine(0);
  njInitGlobal2();
  wr(kStarted, 1);
  return carried::result(testing, int32_t{1});
}

void njInit3D(gptr<void> buffer, int32_t count) {
  NINJA_ENTRY("njInit3D", 0x8C02F5B4, buffer, count);
  wr(kWorkBuffer, buffer.addr);
  wr(kControl3D, 0);
  wr(kConstAttrAnd, 0xFFFFFFFF);
  wr(kConstAttrOr, 0);
  wrf(kConstMaterial, 255.0f);
  for (uint32_t k = 1; k < 4; ++k)
    wrf(kConstMaterial + 4 * k, 0.0f);
}

void njClipZ(float near_z, float far_z) {
  NINJA_ENTRY("njClipZ", 0x8C02F6B8, near_z, far_z);
  // Depths ahead of the eye are negative and are stored as positive distances. With a minimum of
  // -60000, a near of -0.5 becomes -1 and gives kNear 1, and a far of -70000 gives kFar 60000. The
  // minimum is applied last and so wins over the -1 limit.
  const float m = rdf(kClipZMinimum);
  const auto clamp = [m](float x) {
    const float y = x > -1.0f ? -1.0f : x;
    return m > y ? m : y;
  };
  const float n = clamp(near_z), f = clamp(far_z);
  wrf(kFar, -f);
  wrf(kNear, -n);
}

void njSetEORCallback(uint32_t function) {
  NINJA_ENTRY("njSetEORCallback", 0x8C0108F8, function);
  wr(kEorFunction, function);
}

void njSetWaitVsyncCount(int32_t count) {
  NINJA_ENTRY("njSetWaitVsyncCount", 0x8C01126A, count);
  // Kept in the global as well because njInitVertexBufferEx applies it again after configuring the
  // driver.
  wr(kVsyncs, static_cast<uint32_t>(count));
  kmSetWaitVsyncCount(count);
}

void njSetBackColor(uint32_t c0, uint32_t c1, uint32_t c2) {
  NINJA_ENTRY("njSetBackColor", 0x8C010614, c0, c1, c2);
  carried::StackFrame frame(832);
  // The data is laid out below an 8-byte boundary: three vertex pointers at b - 564, three 32-byte
  // vertices from b - 552, then the render state at b - 456.
  const uint32_t b = frame.top() & ~7u;
  const uint32_t head = b - 456;
  wr(head + 144, 0x808C0002);
  wr(head + 148, 0xC0000000);
  wr(head + 152, 0x208004C0);
  const uint32_t v[3] = {b - 552, b - 520, b - 488};
  const uint32_t colours[3] = {c0, c1, c2};
  for (int k = 0; k < 3; ++k) {
    wr(v[k], k == 2 ? kVertexEnd : kVertex);
    wrf(v[k] + 4, 0.0f);
    wrf(v[k] + 8, 0.0f);
    wr(v[k] + 12, 0x3727C5AC);
    wr(v[k] + 24, colours[k]);
  }
  // The corners are (0, 0), (width, 0) and (0, height), coloured c0, c1 and c2, so njInitSystem
  // must have set the sizes first.
  wrf(v[1] + 4, rdf(kWidthF));
  wrf(v[2] + 8, rdf(kHeightF));
  for (int k = 0; k < 3; ++k)
    wr(b - 564 + 4 * k, v[k]);
  kmSetBackGroundRenderState(head);
  kmSetBackGroundPlane(b - 564, 0);
}

void njExitSystem() {
  NINJA_ENTRY("njExitSystem", 0x8C011216);
  // The callbacks go first, then an open frame is finished while the device is still loaded.
  kmSetEORCallback(0, 0);
  kmSetEndOfVertexCallback(0, 0);
  kmSetHSyncCallback(0, 0);
  if (rd(kFrameOpen) == 1)
    njRender();
  kmUnloadDevice();
  wr(kStarted, 0);
}

uint32_t njCalcVertexBufferSize(gptr<uint32_t> info) {
  NINJA_ENTRY("njCalcVertexBufferSize", 0x8C011132, info);
  carried::StackFrame frame(328);
  uint32_t sum = 0;
  for (int32_t p = 0; p < rds(info.addr + 16); ++p) {
    for (uint32_t k = 0; k < 5; ++k) {
      const int32_t size = rds(info.addr + 32 + 24 * p + 4 * k);
      // Sizes count 4-byte words, and a negative one adds nothing. Sizes 1000, 0, 501, -1 and 0
      // give 6004 bytes; with a work area of 100 bytes the result is 6104 rounded up to 6112.
      sum += 4u * static_cast<uint32_t>(size < 0 ? 0 : size);
    }
  }
  const uint32_t record = frame.top() - 68;
  calculate_work_area(record, info.addr);
  return carried::result(testing, (sum + rd(record + 52) + 31) & ~31u);
}

void njInitVertexBufferEx(gptr<uint32_t> info) {
  NINJA_ENTRY("njInitVertexBufferEx", 0x8C010F28, info);
  carried::StackFrame frame(352);
  const uint32_t scratch = frame.top() - 92;
  wr(kSystemConfig, 0x1F8);
  wr(kConfigFlags, 0x100000);
  if (rd(info.addr + 12) == 1)
    wr(kConfigFlags, rd(kConfigFlags) | 0x20);
  wr(kSurfacePointers, kSurface0);
  wr(kSurfacePointers + 4, kSurface1);
  wr(kSystemConfig + 8, kSurfacePointers);
  wr(kSystemConfig + 36, kVertexBufferDesc);
  for (int32_t p = 0; p < rds(info.addr + 16); ++p) {
    const uint32_t pass = kSystemConfig + 56 + 56 * p;
    // Ends up as the index of the last list with a negative size, or stays 0xFFFFFFFF when the
    // pass has none.
    wr(pass + 12, 0xFFFFFFFF);
    wr(scratch, 56 * p);
    for (uint32_t k = 0; k < 5; ++k) {
      const int32_t size = rds(info.addr + 32 + 24 * p + 4 * k);
      uint32_t bytes = 4u * static_cast<uint32_t>(size);
      if (size < 0) {
        wr(pass + 12, k);
        wr(kConfigFlags, rd(kConfigFlags) | 0x10);
        bytes = 0;
      }
      wr(kPassSizes + 20 * p + 4 * k, bytes);
    }
    wr(pass, rd(info.addr + 28 + 24 * p));
  }
  const uint32_t record = frame.top() - 88;
  calculate_work_area(record, info.addr);
  const uint32_t passes = rd(info.addr + 16);
  wr(kSystemConfig + 52, passes);
  wr(kSystemConfig + 12, 2);
  wr(kSystemConfig + 40, 2);
  wr(kSystemConfig + 24, rd(record + 44));
  wr(kSystemConfig + 28, rd(record + 48));
  wr(kSystemConfig + 32, rd(info.addr));
  wr(kSystemConfig + 20, 4 * rd(info.addr + 8));
  // The buffer is split into the rounded work area at its start and the vertex area after it. Info
  // word 1 has to exceed the work area, because the subtraction is unsigned.
  const uint32_t work = (rd(record + 52) + 31) & ~31u;
  const uint32_t area = rd(info.addr + 4) - work;
  wr(kSystemConfig + 48, area);
  // Each list's size is stored as a percentage of the vertex area: 250000 bytes of 1000000 give
  // 25.
  const float total = static_cast<float>(area);
  for (int32_t p = 0; p < rds(info.addr + 16); ++p)
    for (uint32_t k = 0; k < 5; ++k)
      wrf(kSystemConfig + 72 + 56 * p + 4 * k, (static_cast<float>(rds(kPassSizes + 20 * p + 4 * k)) / total) * 100.0f);
  wr(scratch, (cpu::sr >> 4) & 0xF);
  wr(kSystemConfig + 44, rd(info.addr) + work);
  wr(kPassCount, rd(info.addr + 16));
  {
    // One mask spans the wait and the configuration, so no maskable interrupt is taken between
    // them. The end of the block restores it.
    MaskInterrupts masked;
    kmyWaitVBlank();
    kmSetSystemConfiguration(kSystemConfig);
  }
  njSetWaitVsyncCount(rds(kVsyncs));
  wr(kTextureMemory, njCalcTexture(0));
  njSetCurrentContext(0);
}

} // namespace game
