#include "testkit/test_disc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/chapter1/stage_globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/globals.h"
#include "testkit/game_test.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

constexpr uint32_t kImageStart = 0x8C010000;
// A scratch word of the image, for the interrupt events' acknowledgements.
constexpr uint32_t kScratch = 0x8C0D11F0;
// The test disc's own data above the game's globals and the directory
// tables: file names of the banks.
constexpr uint32_t kNamesArea = 0x8C1FC000;
// A quaternion's parts for a turn of 30 degrees: sin 15 and cos 15 degrees.
constexpr float kHalfTurnSine = 0.258819045f, kHalfTurnCosine = 0.965925826f;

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
}

void road_routines(ImageData& image) {
  for (const RoadRoutine& r : kRoadRoutines) {
    // mov.l @(8,pc),r0; jmp @r0; nop; nop; then the body's address.
    image.u32(r.address, 0x402BD001, "jump to the test disc's own routine");
    image.u32(r.address + 4, 0x00090009, "jump to the test disc's own routine: delay slot");
    image.pointer(r.address + 8, blobs::sh4_road_stubs.symbol(r.body), "the test disc's own routine");
  }
}

std::vector<uint8_t> boot_image_bytes(const ImageData& image, std::initializer_list<const Blob*> blobs,
                                      uint32_t kImageEnd) {
  std::vector<uint8_t> bytes(kImageEnd - kImageStart, 0);
  for (const ImageData::Entry& e : image.ledger()) {
    if (e.address < kImageStart || e.address + e.width > kImageEnd) {
      ADD_FAILURE() << "image data outside the boot image: " << e.note;
      continue;
    }
    guest::read_bytes(e.address, bytes.data() + (e.address - kImageStart), e.width);
  }
  for (const Blob* b : blobs) {
    if (b->base < kImageStart || b->base + b->size > kImageEnd) {
      ADD_FAILURE() << "code outside the boot image: " << b->name;
      continue;
    }
    std::copy(b->bytes, b->bytes + b->size, bytes.begin() + (b->base - kImageStart));
  }
  return bytes;
}

bool write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

namespace {

// Words of a chunk's data and the positions of its pointers (file offsets
// from the start of the data, turned into addresses by the loader).
struct Chunk {
  std::string tag;
  std::vector<uint32_t> words;
  std::vector<uint32_t> pointers; // word indexes
  uint32_t add(std::initializer_list<uint32_t> w) {
    const auto at = static_cast<uint32_t>(words.size());
    words.insert(words.end(), w);
    return at;
  }
  void pointer(uint32_t index, uint32_t target_word) {
    words[index] = 4 * target_word;
    pointers.push_back(index);
  }
};

uint32_t bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

void put32(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// A chunk and its pointer list: 6-bit deltas where they fit, else 14- or
// 30-bit ones, padded to a word.
void put_chunk(std::vector<uint8_t>& out, const Chunk& c) {
  out.insert(out.end(), c.tag.begin(), c.tag.end());
  put32(out, static_cast<uint32_t>(4 * c.words.size()));
  for (uint32_t w : c.words)
    put32(out, w);
  std::vector<uint8_t> list;
  uint32_t at = 0;
  std::vector<uint32_t> sorted = c.pointers;
  std::sort(sorted.begin(), sorted.end());
  for (uint32_t p : sorted) {
    const uint32_t delta = p - at;
    at = p;
    if (delta < 0x40) {
      list.push_back(static_cast<uint8_t>(0x40 | delta));
    } else if (delta < 0x4000) {
      list.push_back(static_cast<uint8_t>(0x80 | delta >> 8));
      list.push_back(static_cast<uint8_t>(delta));
    } else {
      list.push_back(static_cast<uint8_t>(0xC0 | delta >> 24));
      list.push_back(static_cast<uint8_t>(delta >> 16));
      list.push_back(static_cast<uint8_t>(delta >> 8));
      list.push_back(static_cast<uint8_t>(delta));
    }
  }
  while (list.size() % 4 != 0)
    list.push_back(0);
  out.insert(out.end(), {'P', 'O', 'F', '0'});
  put32(out, static_cast<uint32_t>(list.size()));
  out.insert(out.end(), list.begin(), list.end());
}

// An object node: flags, model, position, angles (or a quaternion's vector
// part), scale, child, sibling and a quaternion's real part.
uint32_t object_node(Chunk& c, uint32_t flags, float x, float y, float z, const uint32_t (&angles)[3],
                     float real = 0.0f) {
  return c.add({flags, 0, bits(x), bits(y), bits(z), angles[0], angles[1], angles[2], bits(1.0f), bits(1.0f),
                bits(1.0f), 0, 0, bits(real)});
}

// A model file: an object tree of `nodes` nodes (the first the root, the
// others its children in a sibling chain), no geometry of their own, and one
// motion of `frames` frames whose per-node data holds no keys. The root
// saves the matrix it is drawn under; the first child turns by a quaternion
// (30 degrees about the axis (0.6, 0, 0.8)), the second takes the saved
// matrix's rotation, the others turn by angles about y.
std::vector<uint8_t> model_file(uint32_t nodes, uint32_t frames, float spread) {
  using namespace game::ninja;
  Chunk object{"NJCM", {}, {}};
  const uint32_t root = object_node(object, cnkobj::kSaveMatrix, 0.0f, 0.0f, 0.0f, {0, 0, 0});
  uint32_t previous = 0;
  for (uint32_t n = 1; n < nodes; ++n) {
    const float x = spread * static_cast<float>(n);
    uint32_t node = 0;
    if (n == 1)
      node = object_node(object, cnkobj::kQuaternion, x, 0.0f, 0.0f,
                         {bits(0.6f * kHalfTurnSine), bits(0.0f), bits(0.8f * kHalfTurnSine)}, kHalfTurnCosine);
    else if (n == 2)
      node = object_node(object, cnkobj::kSavedRotation, x, 0.0f, 0.0f, {0, 0, 0});
    else
      node = object_node(object, 0, x, 0.0f, 0.0f, {0, 0x1000 * n, 0});
    if (n == 1)
      object.pointer(root + 11, node);
    else
      object.pointer(previous + 12, node);
    previous = node;
  }
  Chunk motion{"NMDM", {}, {}};
  // The motion record (node data, frame count, kind: position and angles),
  // then two key pointers and two key counts per node, all empty.
  const uint32_t record = motion.add({0, frames, 3});
  const uint32_t data = motion.add({});
  for (uint32_t n = 0; n < nodes; ++n)
    motion.add({0, 0, 0, 0});
  motion.pointer(record, data);
  std::vector<uint8_t> file;
  put_chunk(file, object);
  put_chunk(file, motion);
  return file;
}

// A texture file: its global index, then 64x64 RGB565 texels in the
// twiddled order (bit 0 of a texel's index from y, bit 1 from x, and so on)
// in diagonal stripes `stripe` texels wide of two colours, framed in the
// second colour, so that each page is recognisable on screen.
std::vector<uint8_t> pvr_file(uint32_t global, uint16_t first, uint16_t second, uint32_t stripe) {
  constexpr uint32_t kSide = 64;
  std::vector<uint8_t> file;
  file.insert(file.end(), {'G', 'B', 'I', 'X'});
  put32(file, 8);
  put32(file, global);
  put32(file, 0);
  file.insert(file.end(), {'P', 'V', 'R', 'T'});
  put32(file, 8 + 2 * kSide * kSide);
  put32(file, 0x0101); // RGB565, twiddled
  put32(file, kSide | kSide << 16);
  for (uint32_t i = 0; i < kSide * kSide; ++i) {
    uint32_t x = 0, y = 0;
    for (uint32_t bit = 0; bit < 6; ++bit) {
      y |= (i >> (2 * bit) & 1) << bit;
      x |= (i >> (2 * bit + 1) & 1) << bit;
    }
    const bool frame = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
    const uint16_t texel = frame || (x + y) / stripe % 2 != 0 ? second : first;
    file.push_back(static_cast<uint8_t>(texel));
    file.push_back(static_cast<uint8_t>(texel >> 8));
  }
  return file;
}

// A sprite file: the offset of its records, then one 96-byte record per
// quad, four corners of {x, y, z, u, v, colour} as offsets from the sprite's
// anchor with y upward, over the whole texture.
struct Quad {
  float left, top, right, bottom;
};
std::vector<uint8_t> sprite_file(std::initializer_list<Quad> quads) {
  std::vector<uint8_t> file;
  put32(file, 0);
  put32(file, 8);
  for (const Quad& q : quads) {
    const float corners[4][4] = {
        {q.left, q.top, 0, 0}, {q.left, q.bottom, 0, 1}, {q.right, q.top, 1, 0}, {q.right, q.bottom, 1, 1}};
    for (const auto& c : corners)
      for (uint32_t w : {bits(c[0]), bits(c[1]), bits(0.0f), bits(c[2]), bits(c[3]), 0xFFFFFFFFu})
        put32(file, w);
  }
  return file;
}

// A bank's texture file: its sprite file and the texture page it draws from.
struct BankTexture {
  std::string sprites; // the sprite file's name
  std::vector<uint8_t> sprite_bytes;
  std::string texture; // the page's name, without its extension
  std::vector<uint8_t> texture_bytes;
};

// A bank's name and its file list: a change to its directory, one model file
// per entry of `models`, one texture file per entry of `textures`, then the
// end.
struct BankFiles {
  uint32_t name_at;
  std::string name;
  uint32_t list_at;
  uint32_t directory = 0;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> models = {};
  uint32_t names_at = 0; // where the file names go in the image
  std::vector<BankTexture> textures = {};
};

void bank(ImageData& image, DiscBuilder& disc, const BankFiles& b) {
  image.text(b.name_at, b.name, "bank name");
  uint32_t entry = b.list_at;
  auto row = [&](std::initializer_list<uint32_t> w, const char* note) {
    uint32_t k = 0;
    for (uint32_t v : w)
      image.u32(entry + 4 * k++, v, note);
    entry += 16;
  };
  if (!b.models.empty() || !b.textures.empty())
    row({0, 4, b.directory, 0}, "bank file list: its directory");
  const std::string dir = "DIR" + std::to_string(b.directory) + "/";
  uint32_t name = b.names_at;
  for (const auto& [file, bytes] : b.models) {
    image.text(name, file, "bank model file name");
    row({0, 0, name, 0}, "bank file list: a model file");
    disc.add_file(dir + file, bytes);
    name += 16;
  }
  for (const BankTexture& t : b.textures) {
    image.text(name, t.sprites, "bank sprite file name");
    image.text(name + 16, t.texture, "bank texture page name");
    row({0, 2, name, name + 16}, "bank file list: a texture file");
    disc.add_file(dir + t.sprites, t.sprite_bytes);
    disc.add_file(dir + t.texture + ".PVR", t.texture_bytes);
    name += 32;
  }
  row({0, 5, 0, 0}, "bank file list: its end");
}

} // namespace

void road_scenes(ImageData& image, DiscBuilder& disc) {
  using namespace game::menus;
  // The banks of the boot scene, the logos and the title hold no models;
  // mode select's two background models move through a motion each.
  bank(image, disc, {.name_at = kCommonBankName, .name = "COMMON", .list_at = kCommonBankList});
  bank(image, disc, {.name_at = kBootBankName, .name = "BOOT", .list_at = kBootBankList});
  bank(image, disc, {.name_at = kLogoBankName, .name = "LOGO", .list_at = kLogoBankList});
  // The title's picture: one sprite, 400 by 300 about the screen's centre,
  // on a page of orange and blue stripes.
  bank(image, disc,
       {.name_at = kTitleBankName,
        .name = "TITLE",
        .list_at = kTitleBankList,
        .directory = 2,
        .names_at = kNamesArea + 0x200,
        .textures = {{.sprites = "TITLE.SPR",
                      .sprite_bytes = sprite_file({{-200.0f, 150.0f, 200.0f, -150.0f}}),
                      .texture = "TITLE",
                      .texture_bytes = pvr_file(0x100, 0xFC00, 0x041F, 8)}}});
  // The texture loaders' data: the file extension of each, the stepwise
  // loader's state table and words, and the next private global index.
  image.text(0x8C0CF7DC, ".PVR", "texture file extension");
  image.text(0x8C0CF81C, ".PVR", "stepwise texture file extension");
  image.code_table(0x8C0CF7F4,
                   {0, 0x8C065508, 0x8C0655B8, 0x8C065694, 0x8C06577C, 0x8C0658BC, 0x8C06597C, 0x8C065A48,
                    0x8C065B20, 0x8C065C38},
                   "stepwise texture loader's state table");
  for (uint32_t a : {0x8C0CF7E4u, 0x8C0CF7E8u, 0x8C0CF7ECu, 0x8C0CF7F0u})
    image.u32(a, 0, "stepwise texture loader word");
  image.u32(0x8C0CCDB0, static_cast<uint32_t>(-100), "next private global index");
  image.f32(kTitleDepth, 1.0f, "title picture depth");
  image.f32(game::draw::kScreenPlaceC0, 480.0f, "screen place: turned x");
  image.f32(game::draw::kScreenPlaceC0 + 4, 320.0f, "screen place: centre x");
  image.f32(game::draw::kScreenPlaceC0 + 8, 240.0f, "screen place: centre y");
  bank(image, disc,
       {.name_at = kMsBankName,
        .name = "MODE",
        .list_at = kMsBankList,
        .directory = 2,
        .models = {{"MSBG0.NJ", model_file(3, 120, 40.0f)}, {"MSBG1.NJ", model_file(2, 90, 25.0f)}},
        .names_at = kNamesArea});
  // The disc error screen's two lines, its detail format and their places.
  image.text(0x8C0D0C5C, "THE DISC COULD NOT BE READ.", "disc error line 1");
  image.text(0x8C0D0C7F, "OPEN THE TRAY AND CHECK THE DISC.", "disc error line 2");
  image.text(0x8C0D0CA6, "%s", "disc error detail format");
  image.f32(0x8C06F820, 320.0f, "disc error place x");
  image.f32(0x8C06F828, 200.0f, "disc error place y");
  image.f32(0x8C06F830, 1.0f, "disc error place depth");
  image.f32(0x8C06F834, 1.0f, "disc error place scale");
  image.f32(0x8C06F83C, 32.0f, "disc error line step");
  image.f32(0x8C06F840, 20.0f, "disc error detail line");
  image.text(0x8C0CF8B0, "BANK", "bank error text");
  image.f32(kBgLightLevel, 0.375f, "mode select light level");
  image.f32(kBgFadeLevel, 0.625f, "mode select fade level");
}

namespace {

struct Literal {
  uint32_t at;
  float value;
  const char* note;
};

// The ships' body list and the player code's literals: places, speed, the
// play area and the field.
void road_players(ImageData& image) {
  // The ship's body: one sphere of radius 8 about its centre.
  using game::player::kShipShapes;
  constexpr uint32_t kShipSphere = kNamesArea + 0x800;
  image.u8(kShipShapes, 0x81, "ship body list: one sphere, the last");
  image.pointer(kShipShapes + 4, kShipSphere, "ship body sphere");
  const float sphere[4] = {0.0f, 0.0f, 0.0f, 8.0f};
  for (uint32_t i = 0; i < 4; ++i)
    image.f32(kShipSphere + 4 * i, sphere[i], "ship body sphere");
  const Literal literals[] = {
      {0x8C077058, 4.0f, "ship speed"},
      {0x8C0765A4, -40.0f, "ship 1 start x"},
      {0x8C0765A0, 40.0f, "ship 2 start x"},
      {0x8C0765A8, -80.0f, "ships' start y"},
      {0x8C0767AC, -40.0f, "ship 1 entry x"},
      {0x8C076768, 40.0f, "ship 2 entry x"},
      {0x8C0767B0, -200.0f, "entry start y"},
      {0x8C0767B4, -80.0f, "entry end y"},
      {0x8C0768BC, -40.0f, "ship 1 place after its entry"},
      {0x8C0767B8, 40.0f, "ship 2 place after its entry"},
      {0x8C0768C0, -80.0f, "ships' y after their entry"},
      {0x8C0768C8, 4.0f, "scenery probe height"},
      {0x8C076AA8, 6.0f, "muzzle half width"},
      {0x8C076538, 60.0f, "field charge at most"},
      {0x8C07653C, 1.0f, "field charge step"},
      {0x8C076540, 24.0f, "field radius at full charge"},
      {0x8C076550, -150.0f, "play area left"},
      {0x8C076554, 150.0f, "play area right"},
      {0x8C076558, -110.0f, "play area bottom"},
      {0x8C07655C, 110.0f, "play area top"},
  };
  for (const Literal& l : literals)
    image.f32(l.at, l.value, l.note);
}

} // namespace

void road_chapter1(ImageData& image, DiscBuilder& disc) {
  using namespace game::stage;
  install_stage_commands(image);
  road_players(image);
  // An empty sound list of its own in directory 1.
  image.text(game::chapter1::stage::kCh1SoundList, "STAGE1.LST", "chapter 1 sound list");
  disc.add_file("DIR1/STAGE1.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // The attract demo's recording: normal difficulty, three ships, a seed;
  // then runs of input (up, down, left, right in bits 0-3, the shot 0x10)
  // and a last single frame.
  constexpr uint32_t kDemo = game::chapter1::stage::kCh1DemoInput;
  const uint8_t runs[] = {0x00, 20, 0x18, 40, 0x14, 40, 0x11, 30, 0x12, 30, 0x10, 40, 0x08, 20, 0x80};
  image.u32(kDemo, 1, "demo difficulty");
  image.u32(kDemo + 4, 3, "demo ships");
  image.u32(kDemo + 8, 0x2468ACE1, "demo random seed");
  image.u32(kDemo + 12, 0, "demo play frames");
  image.u32(kDemo + 16, sizeof runs, "demo input bytes");
  for (uint32_t i = 0; i < sizeof runs; ++i)
    image.u8(kDemo + 20 + i, runs[i], "demo input");
  // A straight path of three points along x, rising a little, and a program
  // that scrolls along it at 2 a frame up to 600 and ends the stage.
  constexpr uint32_t kPoints = kNamesArea + 0x1000;
  const float xs[3] = {0.0f, 400.0f, 800.0f};
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = kPoints + 32 * n;
    image.u32(p, n == 2 ? 0x80 : 0, "chapter 1 path point flags");
    image.f32(p + 4, xs[n], "chapter 1 path x");
    image.f32(p + 8, 10.0f * static_cast<float>(n), "chapter 1 path y");
    for (uint32_t c = 2; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "chapter 1 path channel");
  }
  // The first light and fog, and their literals.
  const Literal light[] = {{0x8C089B18, 0.25f, "chapter 1 ambient light"},
                           {0x8C089B24, 100.0f, "chapter 1 fog near"},
                           {0x8C089B28, 900.0f, "chapter 1 fog far"},
                           {0x8C089B2C, 0.75f, "chapter 1 fog level"}};
  for (const Literal& l : light)
    image.f32(l.at, l.value, l.note);
  // The left band: 120 wide, opening 12 a frame; its sprites about the
  // screen's middle.
  const Literal band[] = {{0x8C082004, 120.0f, "left band width"},
                          {0x8C082008, 0.5f, "left band depth"},
                          {0x8C081F40, 12.0f, "left band opening step"},
                          {0x8C08200C, 240.0f, "left band sprites x"},
                          {0x8C082010, 240.0f, "left band sprites y"},
                          {0x8C082014, 1.0f, "left band sprites depth"}};
  for (const Literal& l : band)
    image.f32(l.at, l.value, l.note);
  // The first bank set: the scenery bank BG00 and the enemies' OBJ01 at
  // once, BG01 in the background; a few small models each, in directory 3.
  constexpr uint32_t kNames = game::chapter1::stage::kCh1BankNames;
  constexpr uint32_t kFileNames = kNamesArea + 0x100;
  // BG00 also holds the left band's four sprites: squares of 96, 80, 64
  // and 48 down the band, on a page of green and white stripes.
  bank(image, disc,
       {.name_at = kNames,
        .name = "STG1BG00",
        .list_at = 0x8C0DA968,
        .directory = 3,
        .models = {{"S1BG00A.NJ", model_file(4, 60, 80.0f)}, {"S1BG00B.NJ", model_file(2, 30, 50.0f)}},
        .names_at = kFileNames,
        .textures = {{.sprites = "S1BAND.SPR",
                      .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                   {-40.0f, 80.0f, 40.0f, 0.0f},
                                                   {-32.0f, -40.0f, 32.0f, -104.0f},
                                                   {-24.0f, -150.0f, 24.0f, -198.0f}}),
                      .texture = "S1BAND",
                      .texture_bytes = pvr_file(0x400, 0x07E0, 0xFFFF, 4)}}});
  bank(image, disc,
       {.name_at = kNames + 9, .name = "STG1BG01", .list_at = 0x8C0DAA28, .directory = 3,
        .models = {{"S1BG01A.NJ", model_file(3, 40, 60.0f)}},
        .names_at = kFileNames + 0x40});
  bank(image, disc,
       {.name_at = kNames + 28, .name = "STG1OBJ1", .list_at = 0x8C0DA884, .directory = 3,
        .models = {{"S1OBJ1A.NJ", model_file(3, 20, 12.0f)}, {"S1OBJ1B.NJ", model_file(5, 20, 8.0f)},
                   {"S1OBJ1C.NJ", model_file(2, 20, 10.0f)}},
        .names_at = kFileNames + 0x80});
  // Spawn script 1: an enemy 01 wave once the stage scrolls, a sway wave, the
  // line waves, one more enemy 01 wave past scroll 300, a ring, an enemy 02,
  // then its end. The waves' literals: where their enemies
  // enter, how they move, and the scroll up to which a wave sends its three
  // again from the other side (so the first wave sends six, the second
  // three).
  const Literal wave[] = {{0x8C08D0AC, 40.0f, "enemy 01 wave x, right"},
                          {0x8C08D0B0, -0.5f, "enemy 01 wave sideways pull, right"},
                          {0x8C08D0B4, -40.0f, "enemy 01 wave x, left"},
                          {0x8C08D0B8, 0.5f, "enemy 01 wave sideways pull, left"},
                          {0x8C08D0BC, 100.0f, "enemy 01 wave y"},
                          {0x8C08D0C0, -2.0f, "enemy 01 wave fall speed"},
                          {0x8C08CFB8, 200.0f, "enemy 01 wave mirror limit"},
                          {0x8C08A06C, 0.0f, "enemy 01 literal"},
                          {0x8C08A0B0, 0.0f, "enemy 01 literal"},
                          {0x8C08A0B4, 0.0f, "enemy 01 literal"}};
  for (const Literal& l : wave)
    image.f32(l.at, l.value, l.note);
  // Past scroll 150 a sway wave (pairs swinging 60 either side of the
  // middle as they fall from 130) until scroll 400; past scroll 250 the line
  // waves (streams of eight from alternate sides) until scroll 450.
  const Literal others[] = {{0x8C08E448, 400.0f, "sway wave scroll limit"},
                            {0x8C08E238, 1.0f, "sway literal"},
                            {0x8C08E23C, 0.0f, "sway literal"},
                            {0x8C08E5B4, 1.0f, "second sway literal"},
                            {0x8C08E5B8, 0.0f, "second sway literal"},
                            {0x8C08E9B0, 450.0f, "line waves scroll limit"},
                            {0x8C08E9B8, -1.5f, "line waves speed"},
                            {0x8C08E9C0, 70.0f, "line waves height"},
                            {0x8C08E7C4, -1000.0f, "line stream literal"},
                            {0x8C08E8F0, -2.0f, "line stream literal"},
                            {0x8C08E8F4, 2.0f, "line stream literal"},
                            {0x8C08E900, 4.0f, "line stream spacing"}};
  for (const Literal& l : others)
    image.f32(l.at, l.value, l.note);
  constexpr uint32_t kSway = game::chapter1::stage::kCh1SwayTemplate;
  for (uint32_t o = 0; o < 64; o += 4)
    image.f32(kSway + o, o == 4 ? 130.0f : o == 28 ? 60.0f : o == 32 ? -1.5f : 0.0f, "sway wave parameters");
  // Past scroll 350 a ring of twelve: it starts 30 wide about (0, 80),
  // widens to 40, and from scroll 500 grows and leaves upward.
  const Literal ring[] = {{0x8C08C034, 30.0f, "ring start radius"},
                          {0x8C08BF14, 0.5f, "ring half"},
                          {0x8C08BF18, 40.0f, "ring widest radius"},
                          {0x8C08BF1C, 1.0f, "ring widening step"},
                          {0x8C08BF24, 500.0f, "ring turn scroll"},
                          {0x8C08BF28, 10.0f, "ring narrowest radius"},
                          {0x8C08BF2C, 0.5f, "ring narrowing step"},
                          {0x8C08BF30, 500.0f, "ring growth scroll"},
                          {0x8C08BF34, 0.02f, "ring growth step"},
                          {0x8C08BF38, 200.0f, "ring radius at leaving"},
                          {0x8C08BF40, 0.01f, "ring leaving step"},
                          {0x8C08BF44, 300.0f, "ring height at its end"},
                          {0x8C08C0B0, 1.0f, "ring member height scale"}};
  for (const Literal& l : ring)
    image.f32(l.at, l.value, l.note);
  std::vector<uint8_t> ring_block;
  for (const float f : {0.0f, 80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 60.0f, 0.0f})
    put32(ring_block, bits(f));
  constexpr uint32_t kScript1 = game::chapter1::stage::kCh1Script1;
  constexpr uint32_t kEnemy01Wave = 0x8C08CFC0, kSwayWave = 0x8C08E450, kLineWaves = 0x8C08E9C4,
                     kRing = 0x8C08BF48;
  write_script_record(kScript1, 0, {.flags = 0x0001, .value = 0, .function = kEnemy01Wave}, &image);
  write_script_record(kScript1, 1, {.flags = 0x0001, .value = 150, .function = kSwayWave}, &image);
  write_script_record(kScript1, 2, {.flags = 0x0001, .value = 250, .function = kLineWaves}, &image);
  write_script_record(kScript1, 3, {.flags = 0x0001, .value = 300, .function = kEnemy01Wave}, &image);
  write_script_record(kScript1, 4, {.flags = 0x0001, .value = 350, .function = kRing, .params = ring_block}, &image);
  // Past scroll 380 one enemy 02: it falls from (-60, 120), speeding up to
  // 5, and fires five shots along its heading (its tables of set-ups and
  // movements, its literals and its parameter block).
  image.code_table(game::chapter1::stage::kCh1Enemy02Inits, {0x8C08AB64, 0x8C08AE04, 0x8C08B07C}, "enemy 02 inits");
  image.code_table(game::chapter1::stage::kCh1Enemy02Moves, {0x8C08AA58, 0x8C08AB9C, 0x8C08AE50}, "enemy 02 moves");
  const Literal enemy02[] = {{0x8C08AB40, 5.0f, "enemy 02 fall speed limit"},
                             {0x8C08AB44, 0.125f, "enemy 02 fall acceleration"},
                             {0x8C08AB48, 1.0f, "enemy 02 literal"},
                             {0x8C08AB54, 0.0f, "enemy 02 shot spread"},
                             {0x8C08AB58, 2.0f, "enemy 02 shot speed"},
                             {0x8C08AB98, 1.0f, "enemy 02 step"}};
  for (const Literal& l : enemy02)
    image.f32(l.at, l.value, l.note);
  std::vector<uint8_t> enemy02_block;
  for (const float f : {-60.0f, 120.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f})
    put32(enemy02_block, bits(f));
  enemy02_block.resize(64, 0);
  enemy02_block[62] = 1; // fires on every difficulty
  write_script_record(kScript1, 5,
                      {.flags = 0x0001, .value = 380, .function = 0x8C08B0F8, .params = enemy02_block}, &image);
  write_script_record(kScript1, 6, {.flags = 0x8000}, &image);
  // The program: its path, the light and fog, the first banks, the left
  // band, script 1, then a scroll of 600 at 2 a frame and the end.
  constexpr uint32_t kLightFog1 = 0x8C089A18, kBanks1 = 0x8C089D30, kLeftBand = 0x8C089C60,
                     kScript1Start = 0x8C08E9F4;
  stage_program(image, game::chapter1::stage::kCh1StageProgram,
                {Path, kPoints, Call, kLightFog1, Call, kBanks1, Call, kLeftBand, Call, kScript1Start, SetFloat,
                 kScrollSpeed,
                 stage_float(2.0f, kSetFloatK), SetFloat, kScrollTargetSpeed, stage_float(2.0f, kSetFloatK),
                 WaitScroll, stage_float(600.0f, kWaitScrollK), End, Stop});
}

TestDisc write_test_disc(ImageData& image, const std::filesystem::path& folder, const std::string& skip) {
  DiscBuilder disc;
  disc.title = "SORVANE TEST DISC";
  install_heap_record(image);
  // The whole image is in the boot file: its globals are zero there, and
  // the directory tables lie above the highest global.
  boot_files(image, disc, {.globals = ImageData::kEnd, .directory_tables = 0x8C1F0000});
  card_file_data(image, {.name = "TESTDISC.SYS",
                         .id = "TEST DISC",
                         .comment = "TEST DISC",
                         .manager = "TEST DISC SAVE",
                         .application = "TEST DISC"});
  library_tables(image);
  road_scenes(image, disc);
  road_chapter1(image, disc);
  road_routines(image);
  if (!skip.empty())
    std::erase_if(disc.files, [&](const DiscFile& f) { return f.name == skip; });
  TestDisc out;
  out.gdi = disc.build(folder);
  out.boot = folder / "boot.bin";
  if (!write_bytes(out.boot, boot_image_bytes(image, {&blobs::sh4_road_stubs}, ImageData::kEnd)))
    ADD_FAILURE() << "cannot write " << out.boot;
  return out;
}

} // namespace testkit
