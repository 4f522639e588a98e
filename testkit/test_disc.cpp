#include "testkit/test_disc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "runtime/guest.h"
#include "sdk/kamui/globals.h"
#include "sdk/ninja/globals.h"
#include "testkit/game_test.h"

namespace testkit {

namespace {

constexpr uint32_t kImageStart = 0x8C010000;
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

// A bank's name and its file list: an end marker after the entries.
void bank(ImageData& image, uint32_t name_at, const std::string& name, uint32_t list_at) {
  image.text(name_at, name, "bank name");
  for (uint32_t w = 0; w < 4; ++w)
    image.u32(list_at + 4 * w, w == 1 ? 5 : 0, "bank file list: its end");
}

} // namespace

void road_scenes(ImageData& image, DiscBuilder& disc) {
  (void)disc;
  using namespace game::menus;
  bank(image, kCommonBankName, "COMMON", kCommonBankList);
  bank(image, kBootBankName, "BOOT", kBootBankList);
  bank(image, kLogoBankName, "LOGO", kLogoBankList);
  bank(image, kTitleBankName, "TITLE", kTitleBankList);
  bank(image, kMsBankName, "MODE", kMsBankList);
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
  if (!skip.empty())
    std::erase_if(disc.files, [&](const DiscFile& f) { return f.name == skip; });
  TestDisc out;
  out.gdi = disc.build(folder);
  out.boot = folder / "boot.bin";
  if (!write_bytes(out.boot, boot_image_bytes(image, {}, ImageData::kEnd)))
    ADD_FAILURE() << "cannot write " << out.boot;
  return out;
}

} // namespace testkit
