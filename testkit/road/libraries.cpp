// The test disc's tables of the graphics, 3-D and drawing libraries.
#include "game/draw/globals.h"
#include "sdk/clib/globals.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/sound/globals.h"
#include "services/gdfs_globals.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {
// A scratch word of the test disc's own, for the interrupt events'
// acknowledgements (the game's HUD formats lie about 0x8C0D11F0).

// The system library's words: the start's cache and floating-point set-up,
// an empty register table, the clock's month tables, the flash manager's
// partition magic and CRC table, the file system's device name and the GD
// device's operation table, and the words the library's parts start from.
void system_tables(ImageData& image) {
  using namespace game::shinobi;
  const WordLiteral words[] = {
      {kCacheControlValue, 0x0000090D, "cache control: both caches on, copy-back"},
      {kInitialFpscr, 0x00040000, "floating-point status: single precision, denormals as zero, round to nearest"},
      {kHwRegisterTable, 0, "hardware register table: its end at once"},
      {kVideoStarted, 0, "video not yet started"},
      {kExtStarted, 0, "extension check not yet started"},
      {kSyncDevWords, 0, "sync device 0: none found yet"},
      {kSyncDevWords + 4, 0, "sync device 1: none found yet"},
      {kSyncDevWords + 8, 0, "sync device 2: none found yet"},
      {kSyncDevWords + 12, 0, "sync device 3: none found yet"},
      {game::cri::kStarts, 0, "file system: no start yet"},
  };
  literals(image, words);
  const uint32_t days[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  for (uint32_t m = 0; m < 12; ++m) {
    image.u32(kMonthsToCount + 4 * m, days[m], "days before the month, to a count");
    image.u32(kMonthsToDate + 4 * m, days[m], "days before the month, to a date");
  }
  image.text(kFmMagic, "SORVANE FLASH 1", "flash partition magic");
  // The CCITT CRC-16 table, polynomial 0x1021.
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n << 8;
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 0x8000) != 0 ? (c << 1) ^ 0x1021 : c << 1;
    image.u16(kFmCrcTable + 2 * n, static_cast<uint16_t>(c), "flash CRC table");
  }
  image.text(kFsDeviceName, "GD", "file system device name");
  // The GD device's operations by slot; the slots it does not provide are 0.
  const uint32_t operations[26] = {0x8C04D1B6, 0x8C04D1D0, 0x8C04D234, 0,          0x8C04D292, 0x8C04D31E, 0x8C04D33C,
                                   0,          0x8C04D3C8, 0,          0x8C04D400, 0x8C04D416, 0x8C04D44A, 0,
                                   0x8C04D450, 0x8C04D45C, 0x8C04D4F4, 0x8C04D490, 0x8C04D552, 0x8C04D618, 0,
                                   0,          0,          0x8C04D1E4, 0,          0};
  for (uint32_t k = 0; k < 26; ++k)
    image.u32(game::cri::kGdInterface + 4 * k, operations[k], "GD device operation");
  // The C library's character classes: 0x01 upper case, 0x02 lower case,
  // 0x04 digit, 0x08 space, 0x10 punctuation, 0x20 control, 0x40 hex digit,
  // 0x80 the blank.
  for (uint32_t c = 0; c < 256; ++c) {
    uint8_t k = 0;
    if (c >= 'A' && c <= 'Z')
      k |= 0x01;
    if (c >= 'a' && c <= 'z')
      k |= 0x02;
    if (c >= '0' && c <= '9')
      k |= 0x04;
    if ((c >= 9 && c <= 13) || c == ' ')
      k |= 0x08;
    if (c > ' ' && c < 127 && (k & 0x07) == 0)
      k |= 0x10;
    if (c < ' ' || c == 127)
      k |= 0x20;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9'))
      k |= 0x40;
    if (c == ' ')
      k |= 0x80;
    image.u8(game::clib::kCharClasses + c, k, "character class");
  }
}

// The sound library's constants: an empty host command slot, an empty
// memory-block queue entry (what a pop leaves), and the fill word that
// clears sound memory.
void sound_tables(ImageData& image) {
  using namespace game::sound;
  for (uint32_t w = 0; w < 8; ++w)
    image.u32(kSlotTemplate + 4 * w, 0, "empty host command slot");
  image.u32(kEmptyQueueEntry, 0, "empty queue entry: block");
  image.u32(kEmptyQueueEntry + 4, 0, "empty queue entry: offset");
  image.u32(kFillWord, 0, "sound memory fill word");
}

// The graphics library's constants: the surface pixel codes, the user clip
// parameters, the scaler's factors, the list ratios, the colour and fog
// scales, the version text and the fixed area.
void graphics_tables(ImageData& image, uint32_t texts) {
  using namespace game::kamui;
  // Texture pixel codes by frame-buffer format (0555, 565, 4444, 1555, 888,
  // 0888): 1555, 565, 4444, 1555, and the 32-bit code for both wide ones.
  const uint32_t codes[6] = {0, 1, 2, 0, 6, 6};
  for (uint32_t f = 0; f < 6; ++f)
    image.u32(kSurfacePixelCodes + 4 * f, codes[f], "surface pixel code");
  // The user clip: its control parameter and three empty words; the header
  // and the vertex block of the empty polygon that follows it.
  image.u32(kUserClipTemplate, 0x20000000, "user clip control word");
  for (uint32_t w = 1; w < 4; ++w)
    image.u32(kUserClipTemplate + 4 * w, 0, "user clip: unused");
  // Its depth test never passes: the polygon only carries the clip.
  const uint32_t header[7] = {0x00000000, 0x20800440, 0, 0, 0, 0, 0};
  for (uint32_t w = 0; w < 7; ++w)
    image.u32(kUserClipHeaderTemplate + 4 * w, header[w], "user clip polygon header");
  for (uint32_t w = 0; w < 16; ++w)
    image.u32(kUserClipDataTemplate + 4 * w,
              w == 0   ? 0xE0000000u
              : w == 8 ? 0xF0000000u
                       : 0u,
              "user clip: an empty strip of two vertices");
  for (uint32_t i = 0; i < 5; ++i) {
    image.u32(kScalerFactorsA + 4 * i, 0x400, "horizontal scaler factor: one");
    image.u32(kScalerFactorsB + 4 * i, 0x800, "vertical scaler factor: one");
  }
  const Literal floats[] = {
      {kListRatioThreshold, 0.5f, "list ratio above which a list takes the large block"},
      {kListRatioDivisor, 1.0f, "list ratios are fractions of the vertex buffer"},
      {kColourScale, 255.0f, "colour channel scale"},
      {kFogScale, 255.0f, "fog table scale"},
  };
  literals(image, floats);
  image.u32(kFixedSize, 0, "no fixed area");
  if (texts != 0) {
    image.text(texts, "TEST DISC GRAPHICS 1.0", "graphics library version text");
    image.pointer(kVersionString, texts, "graphics library version text");
  }
}

// The 3-D library's light defaults of both multi-light sets (192 bytes
// each: six stored vectors, the flags word, the ambient colour, lights 1 to
// 3), its line strips' vertex control word and the user clip mode it starts
// from.
void ninja_tables(ImageData& image) {
  using namespace game::ninja;
  for (uint32_t set : {kLightDefaultsEasy, kLightDefaultsSimple}) {
    const float vectors[6][3] = {{0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
                                 {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    for (uint32_t l = 0; l < 6; ++l)
      for (uint32_t c = 0; c < 3; ++c)
        image.f32(set + cnkmulti::kVectors + 12 * l + 4 * c, vectors[l][c], "multi-light default stored vector");
    image.u32(set + 72, 0, "multi-light defaults: unused");
    image.u32(set + 76, 0, "multi-light defaults: unused");
    image.u32(set + cnkmulti::kFlags, 5, "multi-light defaults: light 1 on and the last");
    for (uint32_t c = 0; c < 3; ++c)
      image.f32(set + cnkmulti::kAmbient + 4 * c, 0.25f, "multi-light default ambient");
    const float colours[3] = {1.0f, 0.5f, 0.25f};
    for (uint32_t l = 0; l < 3; ++l) {
      const uint32_t light = set + cnkmulti::kLights + cnkmulti::kLightSize * l;
      for (uint32_t c = 0; c < 3; ++c) {
        image.f32(light + cnkmulti::kVector + 4 * c, vectors[l][c], "multi-light default vector");
        image.f32(light + cnkmulti::kColour + 4 * c, colours[l], "multi-light default colour");
      }
      image.f32(light + cnkmulti::kFar, 1000000.0f, "multi-light default reach, squared");
      image.f32(light + cnkmulti::kNear, 100.0f, "multi-light default full-strength distance, squared");
    }
  }
  image.u32(kLine2DControl, 0xF0000000, "line strip vertex control: a vertex that ends its strip");
  image.u32(kLine3DControl, 0xF0000000, "3-D line vertex control: a vertex that ends its strip");
  image.u32(kUserClipMode, 0, "user clip mode: none yet");
}

} // namespace

void library_tables(ImageData& image, uint32_t texts) {
  ninja_tables(image);
  system_tables(image);
  sound_tables(image);
  graphics_tables(image, texts);
  // The graphics library's tables: the background plane's routine for its
  // vertex type, and acknowledgement words of the interrupt events.
  image.u32(game::kamui::kBackgroundRoutines, 0x8C035080, "background routine, vertex type 0");
  for (uint32_t e = 0; e < 32; ++e) {
    image.u32(game::kamui::kInterruptAcks + 8 * e, kScratchWord, "interrupt acknowledgement word");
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
  image.pointer(game::ninja::kViewBlockWord, game::ninja::kScaleX, "view block address");
  image.pointer(game::ninja::kClipBlockWord, game::ninja::kFar, "clip block address");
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
  image.f32(game::ninja::kMaterialScale, 1.0f / 255.0f, "material colour scale: a byte to a float");
  image.f32(game::ninja::kCameraUp, 0.0f, "camera up x");
  image.f32(game::ninja::kCameraUp + 4, 1.0f, "camera up y");
  image.f32(game::ninja::kCameraUp + 8, 0.0f, "camera up z");
  const uint32_t blend[12] = {0, 0, 1, 2, 3, 2, 5, 6, 4, 7, 1, 0};
  for (uint32_t m = 0; m < 12; ++m)
    image.u32(game::ninja::kBlendTable + 4 * m, blend[m], "blending instruction");
  image.u32(game::ninja::kTex2DInner, game::ninja::kVertex, "inner 2-D vertex word");
  image.u32(game::ninja::kTex2DLast, game::ninja::kVertexEnd, "last 2-D vertex word");
  image.pointer(game::ninja::kTex2DBatchWord, game::ninja::kBatchNext, "2-D batch word");
  // The vertex starts by list kind: bit 0 textured, bit 3 translucent, bit
  // 4 lit by intensities (bit 1 clear: with the specular offset colour);
  // the control bits give the list, the texture, the colour type and
  // Gouraud shading.
  for (uint32_t n = 0; n < 0x40; ++n) {
    const bool textured = (n & 1) != 0, trans = (n & 8) != 0, lit = (n & 0x10) != 0, offset = lit && !(n & 2);
    const uint32_t control =
        (trans ? 0x02000000u : 0) | (lit ? 0x20u : 0) | (textured ? 0x08u : 0) | (offset ? 0x04u : 0) | 0x02u;
    uint32_t writer = textured ? (trans ? 0x8C011A0A : 0x8C0119D2) : (trans ? 0x8C0119A6 : 0x8C011974);
    if (lit)
      writer = trans ? (offset ? 0x8C01189A : 0x8C01183C) : (offset ? 0x8C0117BC : 0x8C011734);
    image.u32(game::ninja::kListTable + 8 * n, control, "vertex start control bits");
    image.u32(game::ninja::kListTable + 8 * n + 4, writer, "vertex start");
  }
  // The simple family's vertex functions by vertex type {function, lit}:
  // positions only (34), coloured (35), with a user word (36), with normals
  // (41), normals and a colour (42), normals and a user word (43); type 44
  // is called directly and only its lit flag is read.
  const uint32_t vertex_rows[][3] = {{34, 0x8C028B78, 0}, {35, 0x8C0287C4, 0}, {36, 0x8C028750, 0}, {41, 0x8C028ACC, 1},
                                     {42, 0x8C0288E8, 1}, {43, 0x8C028838, 1}, {44, 0, 1}};
  for (const auto& r : vertex_rows) {
    image.u32(game::ninja::kSimpleVertexFunctions + 8 * r[0], r[1], "simple vertex function");
    image.u32(game::ninja::kSimpleVertexFunctions + 8 * r[0] + 4, r[2], "simple vertex function: lit");
  }
  // The simple family's strip writers by strip flags, opaque and
  // translucent, with and without the specular offset (bit 1): colour modes
  // and writers of lit and unlit untextured strips, then of lit and unlit
  // textured ones; for models with near vertices their clipping forms.
  for (const uint32_t flags : {0x00u, 0x02u, 0x08u, 0x0Au}) {
    const uint32_t trans = (flags & 8) != 0 ? 0x02100000u : 0x00080000u;
    const uint32_t offset = (flags & 2) != 0 ? 0 : 4;
    const uint32_t row[8] = {trans | 0x22 | offset, trans | 0x02, 0x8C0212B4, 0,
                             trans | 0x2A | offset, trans | 0x0A, 0x8C028558, 0x8C024E7C};
    const uint32_t near_row[8] = {0, 0, 0x8C01D14C, 0, 0, 0, 0x8C02209C, 0x8C022320};
    for (uint32_t k = 0; k < 8; ++k) {
      image.u32(game::ninja::kSimpleStrips + 32 * flags + 4 * k, row[k], "simple strip row");
      image.u32(game::ninja::kSimpleNearStrips + 32 * flags + 4 * k, near_row[k], "simple near strip row");
    }
  }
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
  // The sprite corner table, by slot = draw-mode bits 1-3 + the screen
  // option: the option's default (set, the usual monitor) takes the odd
  // slots, slot 2k + 1 the unturned variant k; the clear option (the monitor
  // on its side) takes the even ones, the turned variants, scaled where bit 1
  // of the slot is set. Every other layer turns with the clear option too:
  // the camera, the lights, the point placements and the text steps.
  const uint32_t unturned[8] = {0x8C069418, 0x8C069C0C, 0x8C06969C, 0x8C069ECC,
                                0x8C06985C, 0x8C06A09C, 0x8C069A6C, 0x8C06A2D4};
  for (uint32_t k = 0; k < 8; ++k) {
    image.u32(game::draw::kSpriteCornerFuncs + 8 * k, (k & 1) != 0 ? 0x8C0692EC : 0x8C0691D8,
              "turned sprite corner variant (the monitor on its side)");
    image.u32(game::draw::kSpriteCornerFuncs + 8 * k + 4, unturned[k], "sprite corner variant");
  }
  // The clip depths that the fog's reset sets: near at -1, far at -8000.
  image.f32(0x8C0681C0, -1.0f, "fog reset: near clip depth");
  image.f32(0x8C0681B8, -8000.0f, "fog reset: far clip depth");
  // The play areas (wide, tall and the vertical monitor's): no user clip,
  // and the 3-D view's aspect of one to one.
  for (uint32_t a = 0; a < game::draw::kPlayAreaCount; ++a) {
    const uint32_t area = game::draw::kPlayAreas + game::draw::kPlayAreaSize * a;
    image.f32(area + game::draw::kPlayAreaAspect, 1.0f, "play area aspect x");
    image.f32(area + game::draw::kPlayAreaAspect + 4, 1.0f, "play area aspect y");
  }
  // The text placing steps by slot (scaled bit) + the screen option. The
  // option's default (set) places the menus' rows, their cursor bars and the
  // HUD unturned, and the text drawing does not turn its anchor, so the set
  // option takes the unturned steps (0x8C06A5C0, scaled 0x8C06A6DC) and the
  // clear one the turned steps (0x8C06A540, scaled 0x8C06A630).
  image.code_table(game::draw::kTextStepFuncs, {0x8C06A540, 0x8C06A5C0, 0x8C06A630, 0x8C06A6DC},
                   "the text placing steps");
  // The drawing library's arithmetic: radians to angle units, the screen's
  // bounds, and the mapping of a screen position back to the play plane, as
  // the flat view shows it with the play plane 150 before the eye and a
  // quarter turn of perspective (a screen distance of 320).
  const Literal arithmetic[] = {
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
}

} // namespace testkit
