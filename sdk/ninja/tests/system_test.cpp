// Start-up: the display modes, the global defaults, the background, the
// vertex buffers and the driver's system configuration.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "sdk/shinobi/globals.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

// Each test seeds words of guest memory, puts doubles in place of the driver's entries, calls one
// or more of the library's start-up functions, and then checks the memory left behind and the
// arguments the doubles recorded. The doubles have to be alive before the call, since they answer
// it and keep its words. State passes between functions through guest globals: the vsync count
// checked after njInitSystem is the word njInitVertexBufferEx hands to the driver, and the started
// and frame-open flags decide what a second start or an exit has to do.
class SystemTest : public NinjaTest {};

// The system library's video mode: -1 when it has none.
void set_video_mode(int32_t v) {
  // The started flag goes to 0 for a negative mode while the mode word still receives 0xFFFFFFFF,
  // so both words agree that there is no video mode.
  guest::write32(game::shinobi::kVideoStarted, v < 0 ? 0 : 1);
  guest::write32(game::shinobi::kVideoMode, static_cast<uint32_t>(v));
}

// The callees of njInitSystem, each answered by a double.
struct InitSystemDoubles {
  // A fresh set is built for each case of the mode table, so the call counts start from zero and
  // at(0) is that case's own call.
  DriverDouble display{callee::kmSetDisplayMode}, reset{callee::kmResetRenderer}, pal{callee::kmyRegisterCallback},
      eor{callee::kmSetEORCallback}, eov{callee::kmSetEndOfVertexCallback}, hsync{callee::kmSetHSyncCallback},
      line{callee::kmSetHSyncLine};
};

// Bit 31 of the mode lets the video output pick the stored kind: 0x80000038 is stored as 0x31 on
// video mode 0, 0x38 on 1 and 0x3A on 2, and having no video mode gives the same result as mode 1.
// The float sizes are separate from the integer ones: the PAL case has 264 lines but a height of
// 240, and the doubled cases have a width of 640 but a float width of 1280.
TEST_F(SystemTest, InitSystemSuitsTheModeToTheVideoOutput) {
  const struct {
    uint32_t mode;
    int32_t video;
    int32_t result;
    uint32_t stored, width, lines;
    float width_f, height_f;
    uint32_t doubled;
  } cases[] = {
      {0x80000038, 0, 1, 0x31, 640, 480, 640.0f, 480.0f, 0},
      {0x80000038, 1, 1, 0x38, 640, 480, 640.0f, 480.0f, 0},
      {0x80000038, 2, 1, 0x3A, 640, 480, 640.0f, 480.0f, 0},
      {0x80000038, -1, 1, 0x38, 640, 480, 640.0f, 480.0f, 0},
      {0x00040050, 1, 1, 0x40050, 640, 264, 640.0f, 240.0f, 0}, // PAL, line index 2
      {0x00010010, 1, 1, 0x10010, 640, 240, 1280.0f, 480.0f, 1},
      {0x00010030, 1, 1, 0x10030, 640, 480, 1280.0f, 480.0f, 1},
      {0x00000031, 2, -1, 0xDEAD, 0, 0, 0.0f, 0.0f, 0}, // refused: kind 1 on video mode 2
      {0x40000032, 1, -1, 0xDEAD, 0, 0, 0.0f, 0.0f, 0}, // refused: bit 30 wants video mode 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mode << " on video mode " << c.video);
    InitSystemDoubles d;
    set_video_mode(c.video);
    // These marker values show that a refused mode leaves the mode word and both sizes as they
    // were.
    guest::write32(kModeWord, 0xDEAD);
    guest::write32(kWidth, 0);
    guest::write32(kLines, 0);
    put_floats(kWidthF, {0.0f, 0.0f});
    EXPECT_EQ(game::njInitSystem(c.mode, 0, 1), c.result);
    // Checked ahead of the branch on the result because the vsync count is stored even when the
    // mode is refused.
    EXPECT_EQ(guest::read32(kVsyncs), 1u);
    EXPECT_EQ(guest::read32(kModeWord), c.stored);
    EXPECT_EQ(guest::read32(kWidth), c.width);
    EXPECT_EQ(guest::read32(kLines), c.lines);
    EXPECT_EQ(guest::read_float(kWidthF), c.width_f);
    EXPECT_EQ(guest::read_float(kHeightF), c.height_f);
    if (c.result != 1) {
      EXPECT_TRUE(d.display.calls().empty());
      continue;
    }
    EXPECT_EQ(guest::read32(kBitsPerPixel), 16u);
    ASSERT_EQ(d.display.calls().size(), 1u);
    const uint32_t* w = d.display.calls()[0].words;
    // The driver gets only the low 12 bits of the stored mode, so 0x10010 arrives as 0x010 and its
    // doubling travels in the fourth word instead.
    EXPECT_EQ((std::vector<uint32_t>{w[0], w[1], w[2], w[3]}),
              (std::vector<uint32_t>{c.stored & 0xFFF, 0, 1, c.doubled}));
    const bool pal = c.mode & 0x40;
    EXPECT_EQ(d.pal.calls().size(), pal ? 1u : 0u);
    if (pal) {
      EXPECT_EQ(guest::read32(kPalLine), 2u);
      EXPECT_EQ(d.pal.calls()[0].words[1], kPalExtCallbackAddress);
    }
    EXPECT_EQ(d.eor.calls().at(0).words[0], kEorCallbackAddress);
    EXPECT_EQ(d.hsync.calls().at(0).words[0], kHSyncCallbackAddress);
    EXPECT_EQ(guest::read32(kStarted), 1u);
    // Without this the next case would find the display marked as running and go through the stop
    // and reset path.
    guest::write32(kStarted, 0);
  }
}

// A start with the started flag already set must reset the renderer and drop the callbacks
// installed earlier.
TEST_F(SystemTest, InitSystemSetsTheScreenCentreAndClipRectangleAndStopsARunningDisplay) {
  InitSystemDoubles d;
  set_video_mode(1);
  put_return(0x8C01124C); // the display stop runs as machine code
  guest::write32(kStarted, 1);
  guest::write32(kEorFunction, 0x8C0E0000);
  guest::write32(kFifthFunction, 0x8C0E0000);
  guest::write32(kBitsPerPixel, 99);
  EXPECT_EQ(game::njInitSystem(0x80000038, 2, 2), 1); // format 2 keeps the bits-per-pixel word
  EXPECT_EQ(d.reset.calls().size(), 1u);
  EXPECT_EQ(guest::read32(kBitsPerPixel), 99u);
  EXPECT_EQ(guest::read32(kEorFunction), 0u);
  EXPECT_EQ(guest::read32(kFifthFunction), 0u);
  EXPECT_EQ(words(kCentreX, 2), (std::vector<uint32_t>{fbits(320), fbits(240)}));
  // The first four words are the clip edges relative to the centre, the last four the same edges
  // on the screen: 639 - 320 = 319 and 0 - 320 = -320 across, 479 - 240 = 239 and 0 - 240 = -240
  // down.
  EXPECT_EQ(words(kClipRightRel, 8),
            (std::vector<uint32_t>{fbits(319), fbits(-320), fbits(239), fbits(-240), 0, 0, fbits(639), fbits(479)}));
}

TEST_F(SystemTest, DeviceAndGlobalDefaults) {
  DriverDouble init(callee::kmInitDevice), culling(callee::kmSetCullingRegister);
  DispatchDouble startup(0x8C0E0000);
  guest::write32(kStartupRoutine, 0x8C0E0000);
  // Each word holds its own index over a base that differs per table, so a copied word tells which
  // table and which place it came from.
  for (uint32_t w = 0; w < 48; ++w) {
    guest::write32(kLightDefaultsEasy + 4 * w, 0x1000 + w);
    guest::write32(kLightDefaultsSimple + 4 * w, 0x2000 + w);
  }
  guest::write32(kStarted, 1);
  guest::write32(kFrameOpen, 1);
  const testkit::StackCanary canary;
  // The hardware's bus revision is 0x0B: no old-hardware border colour or start-up routine.
  game::njInitDevice();
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(guest::read32(kData), 0u);
  EXPECT_TRUE(startup.calls().empty());
  EXPECT_EQ(init.calls().size(), 1u);
  ASSERT_EQ(culling.calls().size(), 1u);
  EXPECT_EQ(culling.calls()[0].args.float_words[0], fbits(0.01f));
  EXPECT_EQ(words(kScaleX, 12), (std::vector<uint32_t>{fbits(500), fbits(-500), 0, 0, fbits(0.002f), fbits(-0.002f),
                                                       fbits(500), fbits(1), fbits(1), fbits(1), 0, 0}));
  EXPECT_EQ(words(kFar, 2), (std::vector<uint32_t>{fbits(60000), fbits(1)}));
  EXPECT_EQ(guest::read32(kReciprocal65535), 0x37800080u);
  for (uint32_t n = 0; n < 6; ++n)
    EXPECT_EQ(words(kContexts + 48 * n, 12),
              (std::vector<uint32_t>{0x808C0000, 0xC8000000, 0x949004C0, 0, 0x949004C0, 0, 0x00080012, 0xFFFFFFFF,
                                     0xFFFFFFFF, 0x20000000, 0, 0}));
  // Word 1 arrives as 0x1001 and word 47, the last, as 0x202F, which shows the copy running to the
  // end of the table. Word 16, at +64, would be 0x1010 or 0x2010 from the copy alone, so the 3
  // must be written separately.
  EXPECT_EQ(guest::read32(kEasyMultiLights + 4), 0x1001u);
  EXPECT_EQ(guest::read32(kEasyMultiLights + 64), 3u);
  EXPECT_EQ(guest::read32(kSimpleMultiLights + 188), 0x202Fu);
  EXPECT_EQ(guest::read32(kSimpleMultiLights + 64), 3u);
  EXPECT_EQ(guest::read32(kStarted), 0u);
  EXPECT_EQ(guest::read32(kFrameOpen), 0u);
}

// The planes are given as negative z and stored as positive distances, limited to 1 at the near
// end and 65535 at the far end: -0.5 becomes 1 and -100000 becomes 65535, while -2 and -500 pass
// through as 2 and 500.
TEST_F(SystemTest, ClipZBoundsAndInit3D) {
  game::njClipZ(-0.5f, -100000.0f);
  EXPECT_EQ(guest::read_float(kNear), 1.0f);
  EXPECT_EQ(guest::read_float(kFar), 65535.0f);
  game::njClipZ(-2.0f, -500.0f);
  EXPECT_EQ(words(kFar, 2), (std::vector<uint32_t>{fbits(500), fbits(2)}));
  guest::write32(kControl3D, 7);
  game::njInit3D(gptr<void>(kWork), 4096);
  EXPECT_EQ(guest::read32(kWorkBuffer), kWork);
  EXPECT_EQ(words(kControl3D, 1), (std::vector<uint32_t>{0}));
  EXPECT_EQ(words(kConstAttrAnd, 6), (std::vector<uint32_t>{0xFFFFFFFF, 0, fbits(255), 0, 0, 0}));
}

TEST_F(SystemTest, BackColourIsAPlaneOverTheWholeScreen) {
  DriverDouble state(callee::kmSetBackGroundRenderState), plane(callee::kmSetBackGroundPlane);
  put_floats(kWidthF, {640.0f, 480.0f});
  uint32_t vertices[3][7] = {};
  // The vertices are copied out while the driver call is in progress, through the table of three
  // pointers in its first argument, so the check does not rely on them outliving the call.
  plane.answers([&](const CallArgs& a) {
    for (int k = 0; k < 3; ++k)
      for (int w = 0; w < 7; ++w)
        vertices[k][w] = guest::read32(guest::read32(a.int_words[0] + 4 * k) + 4 * w);
    return CallResult{};
  });
  const testkit::StackCanary canary;
  game::njSetBackColor(0xFF102030, 0xFF405060, 0xFF708090);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(plane.calls().size(), 1u);
  // Vertex type 0; the driver's entry takes no third word (the vertex size
  // that a call by address left in r6 was never read).
  EXPECT_EQ(plane.calls()[0].words[1], 0u);
  const uint32_t head = state.calls().at(0).words[0];
  EXPECT_EQ(head, kFbrMainSysTbl - 456);
  // Three corners fix the plane: the origin, the full width and the full height, each with its own
  // colour in word 6. The last vertex differs in its first word, 0xF0000000 against 0xE0000000.
  const uint32_t expected[3][7] = {{0xE0000000, 0, 0, 0x3727C5AC, 0, 0, 0xFF102030},
                                   {0xE0000000, fbits(640), 0, 0x3727C5AC, 0, 0, 0xFF405060},
                                   {0xF0000000, 0, fbits(480), 0x3727C5AC, 0, 0, 0xFF708090}};
  for (int k = 0; k < 3; ++k)
    for (int w : {0, 1, 2, 3, 6}) // words 4, 5 and 7 are not written
      EXPECT_EQ(vertices[k][w], expected[k][w]) << k << " " << w;
}

// The game's description of its vertex buffers.
void put_game_info(uint32_t info) {
  // Word 4 is the number of passes and words 8 to 12 are the sizes of the five lists, where a
  // negative size marks a list without a buffer.
  put_words(info,
            {0x8C400000, 0x600000, 0x80000, 0, 1, 0x400, 0x80, 0, 0xFFFFFFFF, 0x40000, 0x80000, 0x40000, 0x40000});
}

struct ConfigDoubles {
  DriverDouble work{callee::kmuCalculateKamuiWorkareaSize}, wait{callee::kmyWaitVBlank},
      config{callee::kmSetSystemConfiguration}, vsync{callee::kmSetWaitVsyncCount},
      free_mem{callee::kmGetFreeTextureMem};
  ConfigDoubles() {
    // The double plays the driver's part by filling the results at +44, just past the 11 input
    // words the test compares. 0x12345 is no multiple of 32, so the rounding of the work area
    // shows.
    work.answers([](const CallArgs& a) {
      put_words(a.int_words[0] + 44, {0x111, 0x222, 0x12345});
      return CallResult{};
    });
    free_mem.answers([](const CallArgs& a) {
      guest::write32(a.int_words[0], 0x400000);
      guest::write32(a.int_words[1], 0x100000);
      return CallResult{};
    });
  }
};

TEST_F(SystemTest, VertexBuffersOfTheGameDescription) {
  const uint32_t info = kData;
  put_game_info(info);
  ConfigDoubles d;
  // The list sizes count four bytes each: 0x40000 + 0x80000 + 0x40000 + 0x40000 = 0x140000 gives
  // 0x500000 bytes, with nothing for the negative list. Adding the work area and rounding up to 32
  // gives 0x512360.
  EXPECT_EQ(game::njCalcVertexBufferSize(gptr<uint32_t>(info)), (0x500000u + 0x12345 + 31) & ~31u);
  const std::vector<uint32_t> record = {2, 2, 0x400, 0, 0, 0, 0, 0, 0, 0, 0x80};
  EXPECT_EQ(words(d.work.calls().at(0).words[0], 11), record);
  guest::write32(kVsyncs, 2);
  uint32_t mask_inside = 0;
  // The mask is sampled inside the driver call, the only moment at which its raised value can be
  // seen; clearing it beforehand keeps the 15 from being a leftover.
  d.config.answers([&](const CallArgs&) {
    mask_inside = (cpu::sr >> 4) & 0xF;
    return CallResult{};
  });
  cpu::set_sr(cpu::sr & ~0xF0u);
  const testkit::StackCanary canary;
  game::njInitVertexBufferEx(gptr<uint32_t>(info));
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(mask_inside, 15u);
  EXPECT_EQ((cpu::sr >> 4) & 0xF, 0u);
  EXPECT_EQ(words(kPassSizes, 5), (std::vector<uint32_t>{0, 0x100000, 0x200000, 0x100000, 0x100000}));
  EXPECT_EQ(guest::read32(kConfigFlags), 0x100010u);
  EXPECT_EQ(guest::read32(kSystemConfig + 68), 0u); // the list given as negative
  EXPECT_EQ(guest::read32(kPassCount), 1u);
  const uint32_t work = (0x12345 + 31) & ~31u;
  // The work area takes the front of the buffer, rounded to 0x12360, so the vertex data starts at
  // 0x8C412360 with 0x5EDCA0 bytes left.
  EXPECT_EQ(words(kSystemConfig, 14),
            (std::vector<uint32_t>{0x1F8, 0x100010, kSurfacePointers, 2, 0, 0x200000, 0x111, 0x222, 0x8C400000,
                                   kVertexBufferDesc, 2, 0x8C400000 + work, 0x600000 - work, 1}));
  // The third list's share in percent, about 33.73, is taken of what remains after the work area.
  // The comparison is exact, so the division has to come before the multiplication by 100.
  EXPECT_EQ(guest::read_float(kSystemConfig + 80),
            (static_cast<float>(0x200000) / static_cast<float>(0x600000 - work)) * 100.0f);
  EXPECT_EQ(words(kSurfacePointers, 2), (std::vector<uint32_t>{kSurface0, kSurface1}));
  EXPECT_EQ(d.vsync.calls().at(0).words[0], 2u);
  EXPECT_EQ(guest::read32(kTextureMemory), 0x400000u);
  EXPECT_EQ(guest::read32(kCurrentContext), kContexts);
}

TEST_F(SystemTest, TheInterruptMaskComesBackWhenTheConfigurationThrows) {
  put_game_info(kData);
  ConfigDoubles d;
  d.config.answers([](const CallArgs&) -> CallResult { throw std::runtime_error("stopped"); });
  // A starting mask of 3 tells restoring the caller's value apart from merely clearing it or
  // leaving it at 15. The guest stack pointer must be unwound by the exception as well.
  cpu::set_sr((cpu::sr & ~0xF0u) | 0x30);
  EXPECT_THROW(game::njInitVertexBufferEx(gptr<uint32_t>(kData)), std::runtime_error);
  EXPECT_EQ((cpu::sr >> 4) & 0xF, 3u);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

TEST_F(SystemTest, NoPassesAndAPassWithoutLists) {
  ConfigDoubles d;
  put_words(kData, {0x8C400000, 0x100000, 0, 0, 0, 0, 0});
  EXPECT_EQ(game::njCalcVertexBufferSize(gptr<uint32_t>(kData)), (0x12345u + 31) & ~31u);
  game::njInitVertexBufferEx(gptr<uint32_t>(kData));
  EXPECT_EQ(guest::read32(kPassCount), 0u);
  EXPECT_EQ(guest::read32(kSystemConfig + 52), 0u);
  // Rewrites the description from word 4 on: one pass with all five lists negative. The word at
  // +68 then holds 4, the index of the last negative list, where the earlier description, with
  // only list 0 negative, gave 0.
  put_words(kData + 16, {1, 0, 0, 7, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  game::njInitVertexBufferEx(gptr<uint32_t>(kData));
  EXPECT_EQ(guest::read32(kSystemConfig + 68), 4u);
  EXPECT_EQ(guest::read32(kSystemConfig + 56), 7u);
  EXPECT_EQ(words(kSystemConfig + 72, 5), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
}

// With the frame still open, leaving must render it once, unload the device, hand the driver a
// null end-of-render callback and clear both flags.
TEST_F(SystemTest, ExitRendersAnOpenFrame) {
  DriverDouble eor(callee::kmSetEORCallback), eov(callee::kmSetEndOfVertexCallback), hsync(callee::kmSetHSyncCallback),
      unload(callee::kmUnloadDevice), render(callee::kmRender), end_pass(callee::kmEndPass),
      end_scene(callee::kmEndScene);
  guest::write32(kStarted, 1);
  guest::write32(kFrameOpen, 1);
  aim_lists();
  game::njExitSystem();
  EXPECT_EQ(render.calls().size(), 1u);
  EXPECT_EQ(unload.calls().size(), 1u);
  EXPECT_EQ(eor.calls().at(0).words[0], 0u);
  EXPECT_EQ(guest::read32(kStarted), 0u);
  EXPECT_EQ(guest::read32(kFrameOpen), 0u);
}

} // namespace
