// The road from the boot scene to chapter 1's entry: the banks of the boot
// scene, the logos, the title and mode select, the texture loaders' tables
// and the disc error screen.
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "testkit/road/builders.h"

namespace testkit {

void road_scenes(ImageData& image, DiscBuilder& disc) {
  using namespace game::menus;
  // The common bank holds the two ships' models (bank 1's entries 0 and 1;
  // a ship plays its second motion), in directory 1, on a page of yellow
  // and red stripes; their last nodes' vertices carry a colour each. The
  // banks of the boot scene (its card notice's picture is the text part's),
  // the logos and the title hold no models; mode select's two background
  // models move through a motion each.
  const ModelLook ship{.page = "SHIP", .size = 8.0f, .last = Skin::coloured, .motions = 2};
  // Entries 2 to 4: the models of the enemies that every chapter sends
  // (drawn through their node trees at motions 0 to 3), on magenta and
  // white stripes.
  const ModelLook enemy{.page = "ENEMY", .size = 6.0f, .last = Skin::coloured, .motions = 4};
  // The common bank's sprite files, in directory 1: the effects', glows'
  // and bullets' sprites (bank 1's texture entries 0 to 10), each a file of
  // twelve squares of 16 on a page of its own.
  std::vector<BankTexture> common;
  for (uint32_t i = 0; i < 11; ++i) {
    const std::string n = std::to_string(i);
    common.push_back({.sprites = "COMSPR" + n + ".SPR",
                      .sprite_bytes = sprite_file({{-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8},
                                                   {-8, 8, 8, -8}}),
                      .texture = "COMSPR" + n,
                      .texture_bytes = pvr_file(0x600 + i, static_cast<uint16_t>(0xF800 >> i), 0xFFFF, 2 + i % 4)});
  }
  bank(image, disc,
       {.name_at = kCommonBankName,
        .name = "COMMON",
        .list_at = kCommonBankList,
        .directory = 1,
        .models = {{"SHIP1.NJ", model_file(3, 40, 6.0f, ship)},
                   {"SHIP2.NJ", model_file(3, 40, 6.0f, ship)},
                   {"ENEMYA.NJ", model_file(3, 30, 8.0f, enemy)},
                   {"ENEMYB.NJ", model_file(2, 30, 10.0f, enemy)},
                   {"ENEMYC.NJ", model_file(4, 30, 6.0f, enemy)}},
        .names_at = kNamesArea + 0x300,
        .textures = common,
        .pages = {{"SHIP", pvr_file(0x500, 0xFFE0, 0xF800, 8)}, {"ENEMY", pvr_file(0x501, 0xF81F, 0xFFFF, 4)}}});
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
  image.code_table(
      0x8C0CF7F4,
      {0, 0x8C065508, 0x8C0655B8, 0x8C065694, 0x8C06577C, 0x8C0658BC, 0x8C06597C, 0x8C065A48, 0x8C065B20, 0x8C065C38},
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
        .models = {{"MSBG0.NJ", model_file(3, 120, 40.0f, {.page = "MSBG", .size = 16.0f, .polygon = true})},
                   {"MSBG1.NJ", model_file(2, 90, 25.0f, {.page = "MSBG", .size = 12.0f, .polygon = true})}},
        .names_at = kNamesArea,
        .pages = {{"MSBG", pvr_file(0x510, 0x07FF, 0xF81F, 6)}}});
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
  // Mode select's camera: at (40, 0, 250) looking along -z at the models,
  // no roll, a field of view of 60 degrees; its motion runs a frame a frame.
  const Literal camera[] = {{kModeSelectCamera, 40.0f, "mode select camera x"},
                            {kModeSelectCamera + 4, 0.0f, "mode select camera y"},
                            {kModeSelectCamera + 8, 250.0f, "mode select camera z"},
                            {kModeSelectCamera + 12, 0.0f, "mode select camera direction x"},
                            {kModeSelectCamera + 16, 0.0f, "mode select camera direction y"},
                            {kModeSelectCamera + 20, -1.0f, "mode select camera direction z"},
                            {kBgMotionStep, 1.0f, "mode select motion step"}};
  literals(image, camera);
  image.u16(kModeSelectCamera + 24, 0, "mode select camera roll");
  image.u16(kModeSelectCamera + 26, 0x2AAB, "mode select camera field of view");
  image.u32(kModeSelectCamera + 28, 0, "mode select camera mode");
}

} // namespace testkit
