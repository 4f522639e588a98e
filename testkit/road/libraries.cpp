// The test disc's tables of the graphics, 3-D and drawing libraries.
#include "game/draw/globals.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/globals.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {
// A scratch word of the image, for the interrupt events' acknowledgements.
constexpr uint32_t kScratch = 0x8C0D11F0;
} // namespace

void library_tables(ImageData& image) {
  // The graphics library's tables: the background plane's routine for its
  // vertex type, and acknowledgement words of the interrupt events.
  image.u32(game::kamui::kBackgroundRoutines, 0x8C035080, "background routine, vertex type 0");
  for (uint32_t e = 0; e < 32; ++e) {
    image.u32(game::kamui::kInterruptAcks + 8 * e, kScratch, "interrupt acknowledgement word");
    image.u32(game::kamui::kInterruptAcks + 8 * e + 4, 0, "interrupt acknowledgement value");
  }
  // The graphics library's sizes by pixel format: bytes of a frame-buffer
  // and a display pixel, bits of a display and a geometry pixel (four 16-bit
  // formats, then 24 and 32 bits).
  const uint32_t bytes[6] = {2, 2, 2, 2, 3, 4};
  for (uint32_t f = 0; f < 6; ++f) {
    image.u32(game::kamui::kBytesPerPixelFrame + 4 * f, bytes[f], "frame-buffer bytes per pixel");
    image.u32(game::kamui::kBytesPerPixelDisplay + 4 * f, bytes[f], "display bytes per pixel");
    image.u32(game::kamui::kBitsPerPixelDisplay + 4 * f, 8 * bytes[f], "display bits per pixel");
    image.u32(game::kamui::kBitsPerPixelGeometry + 4 * f, 8 * bytes[f], "geometry bits per pixel");
  }
  // Video memory as one area for the graphics library's allocator.
  image.u32(game::kamui::kAreaMode, 1, "video memory in one area");
  // The words of an object-pointer block by its size code (none, 8, 16, 32).
  const uint32_t block_words[4] = {0, 8, 16, 32};
  for (uint32_t c = 0; c < 4; ++c)
    image.u32(game::kamui::kBlockSizes + 4 * c, block_words[c], "object-pointer block words");
  // The drawing library's words: the view and clip blocks' addresses in its
  // code, and the light tables of the two multi-light sets. Configuration k
  // switches on lights 1 to k (2 to k point lights) and marks light k the
  // last; light n's switch is its on bit.
  image.pointer(game::ninja::kViewBlockWord, game::ninja::kView, "view block address");
  image.pointer(game::ninja::kClipBlockWord, game::ninja::kClip, "clip block address");
  for (uint32_t k = 0; k <= 6; ++k) {
    uint32_t flags = k == 0 ? 4 : 4u << (3 * (k - 1));
    for (uint32_t n = 1; n <= k; ++n)
      flags |= (n == 1 ? 1u : 3u) << (3 * (n - 1));
    const uint32_t on = k == 0 ? 0 : 1u << (3 * (k - 1));
    for (uint32_t table : {game::ninja::kEasyMultiConfigs, game::ninja::kSimpleMultiConfigs})
      image.u32(table + 4 * k, flags, "light configuration");
    for (uint32_t table : {game::ninja::kEasyMultiSwitches, game::ninja::kSimpleMultiSwitches})
      image.u32(table + 4 * k, on, "light switch");
  }
  // The 3-D library's constants: its unit matrix, the lower bound of the
  // clip depth, the camera's up vector, the blending instruction of each
  // blending mode (8 source alpha, 6 its inverse, 10 one, 5 and 11 the
  // other colour and zero), and the control words and batch word of its
  // 2-D textured strips.
  for (uint32_t i = 0; i < 16; ++i)
    image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  image.f32(game::ninja::kClipZMinimum, -65535.0f, "clip depth minimum");
  image.f32(game::ninja::kCameraUp, 0.0f, "camera up x");
  image.f32(game::ninja::kCameraUp + 4, 1.0f, "camera up y");
  image.f32(game::ninja::kCameraUp + 8, 0.0f, "camera up z");
  const uint32_t blend[12] = {0, 0, 1, 2, 3, 2, 5, 6, 4, 7, 1, 0};
  for (uint32_t m = 0; m < 12; ++m)
    image.u32(game::ninja::kBlendTable + 4 * m, blend[m], "blending instruction");
  image.u32(game::ninja::kTex2DInner, game::ninja::kVertex, "inner 2-D vertex word");
  image.u32(game::ninja::kTex2DLast, game::ninja::kVertexEnd, "last 2-D vertex word");
  image.pointer(game::ninja::kTex2DBatchWord, game::ninja::kBatchNext, "2-D batch word");
  // The model drawers by the low four bits of a draw's flags: the easy,
  // easy multi-light, simple and simple multi-light chunk drawers of whole
  // objects, of single models for the node trees, and for a motion the
  // object drawers again (a model drawn at a motion frame stands in its
  // rest pose).
  const uint32_t objects[4] = {0x8C01A296, 0x8C01C64C, 0x8C01CF94, 0x8C029828};
  const uint32_t models[4] = {0x8C01A23A, 0x8C01C596, 0x8C01CF3E, 0x8C029772};
  for (uint32_t k = 0; k < 4; ++k) {
    image.u32(game::draw::kObjectDrawers + 4 * k, objects[k], "object drawer");
    image.u32(game::draw::kNodeDrawers + 4 * k, models[k], "node drawer");
    image.u32(game::draw::kMotionDrawers + 4 * k, objects[k], "motion drawer");
  }
  // The sprite corner table: slot 2k the horizontal variant k, the odd slots
  // the vertical ones, scaled where bit 1 of the slot is set.
  const uint32_t horizontal[8] = {0x8C069418, 0x8C069C0C, 0x8C06969C, 0x8C069ECC,
                                  0x8C06985C, 0x8C06A09C, 0x8C069A6C, 0x8C06A2D4};
  for (uint32_t k = 0; k < 8; ++k) {
    image.u32(game::draw::kSpriteCornerFuncs + 8 * k, horizontal[k], "sprite corner variant");
    image.u32(game::draw::kSpriteCornerFuncs + 8 * k + 4, (k & 1) != 0 ? 0x8C0692EC : 0x8C0691D8,
              "vertical sprite corner variant");
  }
  image.code_table(game::draw::kTextStepFuncs, {0x8C06A5C0, 0x8C06A540, 0x8C06A6DC, 0x8C06A630},
                   "the text placing steps");
  // The drawing library's arithmetic: the random floats' scale (16 bits to
  // [0, 1)), radians to angle units, the screen's bounds, and the mapping of
  // a screen position back to the play plane, as the flat view shows it with
  // the play plane 150 before the eye and a quarter turn of perspective (a
  // screen distance of 320).
  const Literal arithmetic[] = {
      {0x8C06D3C8, 1.0f / 65536.0f, "random float scale"},
      {0x8C06D434, 10430.378f, "radians to angle units"},
      {0x8C06D528, 150.0f, "plane mapping: play plane depth, x"},
      {0x8C06D52C, 320.0f, "plane mapping: screen distance, x"},
      {0x8C06D530, 150.0f, "plane mapping: play plane depth, y"},
      {0x8C06D534, 320.0f, "plane mapping: screen distance, y"},
      {0x8C06D62C, 0.0f, "screen test: left"},
      {0x8C06D630, 640.0f, "screen test: right"},
      {0x8C06D634, 0.0f, "screen test: top"},
      {0x8C06D638, 480.0f, "screen test: bottom"},
  };
  literals(image, arithmetic);
  // The play areas, one record for each screen orientation and the variant:
  // no user clipping, the whole screen, an aspect of 1 either way.
  for (uint32_t a = 0; a < game::draw::kPlayAreaCount; ++a) {
    const uint32_t r = game::draw::kPlayAreas + game::draw::kPlayAreaSize * a;
    image.u32(r, 0, "play area clipping mode: none");
    const float rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
    for (uint32_t i = 0; i < 4; ++i)
      image.f32(r + game::draw::kPlayAreaRect + 4 * i, rect[i], "play area rectangle");
    image.f32(r + game::draw::kPlayAreaAspect, 1.0f, "play area aspect x");
    image.f32(r + game::draw::kPlayAreaAspect + 4, 1.0f, "play area aspect y");
  }
}

} // namespace testkit
