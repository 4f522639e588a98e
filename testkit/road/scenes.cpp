// The road from the boot scene to chapter 1's entry: the banks of the boot
// scene, the logos, the title and mode select, the texture loaders' tables
// and the disc error screen.
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "sdk/ninja/globals.h"
#include "testkit/road/builders.h"

#include <set>

namespace testkit {

namespace {

// The game's drawing constants that every scene reads: the lights' ambient
// levels and base direction, the
// random float's scale, the play areas, the fade quad's corners, the side
// masks and the memory units' ports.
void drawing_constants(ImageData& image) {
  using namespace game::draw;
  const Literal floats[] = {
      {0x8C06B650, 0.375f, "ambient light level"},
      {0x8C06B654, 0.25f, "multi-light ambient level"},
      // The chapters' light angles and cameras turn it toward the viewer in
      // chapters 1 and 3 to 5, the tutorial and the ending (z -1/3 to -2/3
      // in view space), so that the faces their cameras see are lit.
      {0x8C0CFD0C, -1.0f / 3.0f, "light base direction x"},
      {0x8C0CFD10, 2.0f / 3.0f, "light base direction y"},
      {0x8C0CFD14, -2.0f / 3.0f, "light base direction z"},
  };
  literals(image, floats);
  // The play areas (the turned screen's, the upright screen's, its second
  // variant): unclipped, their rectangles the whole screen in 32-pixel tiles.
  for (uint32_t r = 0; r < 3; ++r) {
    const uint32_t a = kPlayAreas + kPlayAreaSize * r;
    image.u32(a, 0, "play area clip mode: none");
    const float rect[4] = {0.0f, 0.0f, r == 0 ? 14.0f : 19.0f, r == 0 ? 19.0f : 14.0f};
    for (uint32_t i = 0; i < 4; ++i)
      image.f32(a + kPlayAreaRect + 4 * i, rect[i], "play area clip tiles");
  }
  // The fade quad over the whole screen, in front of the 3-D scene and behind
  // the menus, texts and HUD drawn over a darkened scene, the two black side
  // masks of 32 pixels each, and the idle dimmer's darkening quad over the
  // whole picture, menus and texts too; corners in strip order. The fade's
  // and the darkening's colours are the game's to write.
  struct Quad {
    uint32_t at;
    float left, right, depth;
    const char* note;
  };
  const Quad quads[] = {{kFadePolygon, 0.0f, 640.0f, 0.5f, "fade quad corner"},
                        {0x8C0CF830, 0.0f, 32.0f, 1.5f, "left side mask corner"},
                        {0x8C0CF870, 608.0f, 640.0f, 1.5f, "right side mask corner"},
                        {kDarkenPolygon, 0.0f, 640.0f, 2.5f, "idle darkening quad corner"}};
  for (const Quad& q : quads)
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t v = q.at + kPolygonVertex * k;
      image.f32(v, (k & 1) != 0 ? q.right : q.left, q.note);
      image.f32(v + 4, (k & 2) != 0 ? 480.0f : 0.0f, q.note);
      image.f32(v + 8, q.depth, q.note);
      if (q.at != kFadePolygon && q.at != kDarkenPolygon)
        image.u32(v + kPolygonColour, 0xFF000000, "side mask colour: black");
    }
  // The memory units with screens: the first slot of ports A and B.
  image.u32(0x8C0D0470, 1, "player 1's memory unit port: A1");
  image.u32(0x8C0D0474, 7, "player 2's memory unit port: B1");
}

// The logos' and mode select's constants: the logos' depths, the panels'
// slides (30 frames slowing to a stop: a slide of -580 moves 310), depths
// and offsets, and the countdown digits' place.
void menu_constants(ImageData& image, DiscBuilder& disc) {
  using namespace game::menus;
  const Literal table[] = {
      {kLogoFirstDepth, 1.25f, "first logo depth"},
      {kLogoSecondDepth, 1.5f, "second logo depth"},
      {kMsSlideStart, 310.0f, "mode select panel slide start"},
      {kMsFirstSlideDistance, -580.0f, "mode select first panel slide"},
      {kMsSecondSlideStart, 310.0f, "mode select second panel slide start"},
      {kMsSecondSlideDistance, -580.0f, "mode select second panel slide"},
      {kMsPlateDepth, 1.0f, "mode select row plate depth"},
      {kMsLabelDepth, 1.125f, "mode select row label depth"},
      {kMsHighlightDx, 12.0f, "mode select highlight offset"},
      {kDigitsDx, 8.0f, "countdown digits x and y offset"},
      {kDigitsDx2, 4.0f, "countdown digits x offset"},
      {kDigitsDy, 2.0f, "countdown digits y offset"},
      {kDigitsStep, 16.0f, "countdown digit step"},
  };
  literals(image, table);
  // Mode select's places (x, y, depth): the countdown's two, the second
  // panel's four rows and the difficulty panel's six, the header bars of
  // both panels, the panels' backs.
  struct Place {
    uint32_t at;
    float x, y, dy, depth;
    uint32_t count;
    const char* note;
  };
  const Place places[] = {{kMsCountdownPlace, 560.0f, 64.0f, 32.0f, 1.25f, 2, "mode select countdown place"},
                          {kMsSecondRows, 320.0f, 200.0f, 40.0f, 1.0f, 4, "mode select second panel row place"},
                          {kMsDifficultyRows, 320.0f, 180.0f, 40.0f, 1.0f, 6, "mode select difficulty row place"},
                          {kMsHeaderBars, 200.0f, 96.0f, 32.0f, 1.0f, 4, "mode select header bar place"},
                          {kMsPanelBack, 320.0f, 200.0f, 80.0f, 0.875f, 2, "mode select panel back place"}};
  for (const Place& p : places)
    for (uint32_t k = 0; k < p.count; ++k) {
      image.f32(p.at + 12 * k, p.x + (p.at == kMsHeaderBars && (k & 1) != 0 ? 240.0f : 0.0f), p.note);
      image.f32(p.at + 12 * k + 4, p.y + p.dy * static_cast<float>(p.at == kMsHeaderBars ? k / 2 : k), p.note);
      image.f32(p.at + 12 * k + 8, p.depth, p.note);
    }
  // Its row sounds, countdown format and sound list (on the disc, empty).
  const uint16_t sounds[4] = {1, 2, 3, 4};
  for (uint32_t k = 0; k < 4; ++k)
    image.u16(kMsRowSounds + 2 * k, sounds[k], "mode select row sound");
  image.text(kMsCountdownFormat, "%d", "mode select countdown format");
  image.u8(kMsCountdownFormat + 3, 0, "mode select countdown format padding");
  image.u8(kMsBankName + 5, 0, "mode select bank name padding");
  image.text(kMsSoundBanks, "MODE.LST", "mode select sound list");
  disc.add_file("DIR1/MODE.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
}

// The memory units' pictures (48 by 32 dots, 6 bytes a row): each of its own
// pattern of stripes, and the glyphs of the chain counter.
void vmu_pictures(ImageData& image) {
  struct Picture {
    uint32_t at;
    uint32_t count;
    uint8_t pattern;
    const char* note;
  };
  const Picture pictures[] = {
      {0x8C0CFD30, 1, 0x81, "memory unit idle picture"},     {0x8C0CFE10, 2, 0xF0, "memory unit saving pictures"},
      {0x8C0CFF70, 2, 0x3C, "memory unit loading pictures"}, {0x8C0D00F0, 1, 0xFF, "memory unit done picture"},
      {0x8C0D01B0, 1, 0xAA, "memory unit failed picture"},   {0x8C0D03B0, 1, 0x66, "memory unit chain picture"}};
  // The glyphs first; a picture's last rows may be the next picture's or
  // the glyphs' first: each byte is written once, by the first that holds
  // it.
  std::set<uint32_t> written;
  for (uint32_t i = 0; i < 32; ++i)
    if (written.insert(0x8C0D0250 + i).second)
      image.u8(0x8C0D0250 + i, 0, "memory unit blank glyph");
  for (uint32_t d = 0; d < 10; ++d)
    for (uint32_t i = 0; i < 32; ++i)
      if (written.insert(0x8C0D0270 + 32 * d + i).second)
        image.u8(0x8C0D0270 + 32 * d + i, i / 2 <= d ? 0x3C : 0x00, "memory unit digit glyph");
  for (const Picture& p : pictures)
    for (uint32_t i = 0; i < 192 * p.count; ++i)
      if (written.insert(p.at + i).second)
        image.u8(p.at + i, (i / 6) % 4 == 0 ? 0xFF : p.pattern, p.note);
}

} // namespace

void road_scenes(ImageData& image, DiscBuilder& disc) {
  // The 3-D library's default motion, which a model's motion list entry of
  // 0 starts: positions and 16-bit angles (kind 0x21, two elements) over
  // keyless node data, so that a model drawn at a motion it lacks stands in
  // its rest pose; the node data is a kilobyte of zeros in the tail of the
  // last directory table, past its 64 entries.
  constexpr uint32_t kKeylessNodes = 0x8C1F9C00;
  for (uint32_t w = 0; w < 256; ++w)
    image.u32(kKeylessNodes + 4 * w, 0, "default motion: keyless node data");
  image.pointer(game::ninja::kDefaultMotion, kKeylessNodes, "default motion: its node data");
  image.u32(game::ninja::kDefaultMotion + 4, 2, "default motion: frames");
  image.u16(game::ninja::kDefaultMotion + 8, 0x21, "default motion: kind, positions and 16-bit angles");
  image.u16(game::ninja::kDefaultMotion + 10, 2, "default motion: elements");

  menu_constants(image, disc);
  vmu_pictures(image);
  using namespace game::menus;
  drawing_constants(image);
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
  // The common bank's sprite files, in directory 1: the effects', glows',
  // bullets' and HUD's sprites (bank 1's texture entries 0 to 27: the game
  // draws groups up to 0x1B, the HUD's 20 and the shield's 22 among them),
  // each a file of 24 squares of 16 on a page of its own colour and stripe.
  std::vector<BankTexture> common;
  const std::vector<Quad> squares(24, Quad{-8, 8, 8, -8});
  for (uint32_t i = 0; i < 28; ++i) {
    const std::string n = std::to_string(i);
    // Seven hues, each at four levels: red, green and blue from the hue's
    // bits at a level of 31, 23, 15 or 7 of 31.
    const uint32_t hue = 1 + i % 7, level = 31 - 8 * (i / 7);
    const auto first = static_cast<uint16_t>(((hue & 4) != 0 ? level << 11 : 0) |
                                             ((hue & 2) != 0 ? (2 * level) << 5 : 0) | ((hue & 1) != 0 ? level : 0));
    common.push_back({.sprites = "COMSPR" + n + ".SPR",
                      .sprite_bytes = sprite_file(squares),
                      .texture = "COMSPR" + n,
                      .texture_bytes = pvr_file(0x600 + i, first, i % 2 == 0 ? 0xFFFF : 0x0000, 2 + i % 4)});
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
  // The logos' bank: its two logos, one sprite group each, a picture of 320
  // by 120 about the screen's centre on a page of its own.
  bank(image, disc,
       {.name_at = kLogoBankName,
        .name = "LOGO",
        .list_at = kLogoBankList,
        .directory = 2,
        .names_at = kNamesArea + 0x700,
        .textures = {{.sprites = "LOGO0.SPR",
                      .sprite_bytes = sprite_file({{-160.0f, 60.0f, 160.0f, -60.0f}}),
                      .texture = "LOGO0",
                      .texture_bytes = pvr_file(0x102, 0x07E0, 0x0010, 6)},
                     {.sprites = "LOGO1.SPR",
                      .sprite_bytes = sprite_file({{-160.0f, 60.0f, 160.0f, -60.0f}}),
                      .texture = "LOGO1",
                      .texture_bytes = pvr_file(0x103, 0xF81F, 0x8410, 6)}}});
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
        // Its second model, its child beyond the first's root where nothing
        // covers it, loads its page from a texture archive of its own.
        .models = {{"MSBG0.NJ", model_file(3, 120, 40.0f, {.page = "MSBG", .size = 16.0f, .polygon = true})},
                   {"MSBG1.NJ", model_file(2, 90, -30.0f, {.page = "MSBG", .size = 12.0f, .polygon = true})}},
        .names_at = kNamesArea,
        // Its sprite groups: the panels and their labels (group 0), the
        // highlights (1) and the header bars (2), sixteen records each.
        .textures = {{.sprites = "MSSPR0.SPR",
                      .sprite_bytes = sprite_file(std::vector<Quad>(16, Quad{-48, 16, 48, -16})),
                      .texture = "MSSPR0",
                      .texture_bytes = pvr_file(0x511, 0x001F, 0xFFFF, 4)},
                     {.sprites = "MSSPR1.SPR",
                      .sprite_bytes = sprite_file(std::vector<Quad>(16, Quad{-56, 12, 56, -12})),
                      .texture = "MSSPR1",
                      .texture_bytes = pvr_file(0x512, 0xFFE0, 0x0000, 3)},
                     {.sprites = "MSSPR2.SPR",
                      .sprite_bytes = sprite_file(std::vector<Quad>(16, Quad{-96, 8, 96, -8})),
                      .texture = "MSSPR2",
                      .texture_bytes = pvr_file(0x513, 0x07E0, 0x8010, 5)}},
        .pages = {{"MSBG", pvr_file(0x510, 0x07FF, 0xF81F, 6)}},
        .archives = {mode_select_archive(image)}});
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
