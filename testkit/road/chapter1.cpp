// Chapter 1 on the test disc: its stage commands, the ships, the attract
// demo's recording, its first banks, spawn script 1 and its stage program.
#include "game/chapter1/stage_globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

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
  const Literal table[] = {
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
  literals(image, table);
  // The buttons a player may choose for each action: A, B, X, Y, the two
  // triggers and C.
  const uint32_t masks[7] = {0x0004, 0x0002, 0x0400, 0x0200, 0x20000, 0x10000, 0x0001};
  for (uint32_t i = 0; i < 7; ++i)
    image.u32(game::player::kButtonMasks + 4 * i, masks[i], "button mask");
  // The shots: where they leave the ship, their speed, the field they live
  // in, their bodies and the sizes they draw at.
  const Literal shots[] = {
      {0x8C0761C0, 12.0f, "single shot's start above the ship"},
      {0x8C0761C4, 8.0f, "single shot's speed"},
      {0x8C07627C, 6.0f, "twin shots' half spacing"},
      {0x8C076280, 10.0f, "twin shots' start above the ship"},
      {0x8C076284, 8.0f, "twin shots' speed"},
      {0x8C0775E4, -170.0f, "shots' field left"},
      {0x8C0775E8, 170.0f, "shots' field right"},
      {0x8C0775EC, -130.0f, "shots' field bottom"},
      {0x8C0775F0, 140.0f, "shots' field top"},
      {0x8C0775FC, 0.5f, "shot burst speed factor"},
      {0x8C077604, 1.0f, "shot burst size"},
      {0x8C077474, 4.0f, "shot afterglow offset"},
      {0x8C077224, 1.0f, "shot spark scale"},
      {0x8C077228, 1.0f, "shot spark rise"},
      {0x8C0D1268, 1.0f, "muzzle flash width"},
      {0x8C0D126C, 1.0f, "muzzle flash height"},
      {0x8C0D1384, 1.0f, "single shot sprite width"},
      {0x8C0D1388, 2.0f, "single shot sprite height"},
      {0x8C0D138C, 0.75f, "twin shot sprite width"},
      {0x8C0D1390, 1.5f, "twin shot sprite height"},
      {0x8C079184, 160.0f, "hit tests' view half width"},
      {0x8C079188, 120.0f, "hit tests' view half height"},
  };
  literals(image, shots);
  constexpr uint32_t kSpheres = kNamesArea + 0x840;
  hit_spheres(image, 0x8C0D12F4, kSpheres, {{0.0f, 0.0f, 0.0f, 3.0f}});
  hit_spheres(image, 0x8C0D1354, kSpheres + 0x10, {{0.0f, 0.0f, 0.0f, 4.0f}});
  hit_spheres(image, 0x8C0D137C, kSpheres + 0x20, {{0.0f, 0.0f, 0.0f, 6.0f}});
  // The bodies of the framework's generic enemy kinds (tree, model 3,
  // model 4): a sphere of 10 each.
  uint32_t at = kSpheres + 0x30;
  for (const uint32_t list : {0x8C0D14D0u, 0x8C0D14D8u, 0x8C0D14E0u, 0x8C0D14E8u, 0x8C0D1500u, 0x8C0D1518u}) {
    hit_spheres(image, list, at, {{0.0f, 0.0f, 0.0f, 10.0f}});
    at += 0x10;
  }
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
  literals(image, light);
  // The left band: 120 wide, opening 12 a frame; its sprites about the
  // screen's middle.
  const Literal band[] = {{0x8C082004, 120.0f, "left band width"},       {0x8C082008, 0.5f, "left band depth"},
                          {0x8C081F40, 12.0f, "left band opening step"}, {0x8C08200C, 240.0f, "left band sprites x"},
                          {0x8C082010, 240.0f, "left band sprites y"},   {0x8C082014, 1.0f, "left band sprites depth"}};
  literals(image, band);
  // The first bank set: the scenery bank BG00 and the enemies' OBJ01 at
  // once, BG01 in the background; a few small models each, in directory 3.
  constexpr uint32_t kNames = game::chapter1::stage::kCh1BankNames;
  constexpr uint32_t kFileNames = kNamesArea + 0x100;
  // The scenery's models (its last nodes' vertices carry a user word) on
  // pages of brown and grey, and of blue and pale blue stripes; the
  // enemies' models (their last nodes' vertices coloured) on red and white.
  const ModelLook scenery{.page = "S1BG00T", .size = 30.0f, .last = Skin::user};
  // Enemy 02 draws entry 1 by itself over its body: its last node's vertices carry a user
  // word instead.
  // The enemies play motions 0 to 3 of their models.
  const ModelLook enemies{.page = "S1OBJ1T", .size = 6.0f, .last = Skin::coloured, .motions = 4};
  const ModelLook enemy02_part{.page = "S1OBJ1T", .size = 6.0f, .last = Skin::user, .motions = 4};
  // BG00 also holds the left band's four sprites: squares of 96, 80, 64
  // and 48 down the band, on a page of green and white stripes.
  bank(
      image, disc,
      {.name_at = kNames,
       .name = "STG1BG00",
       .list_at = 0x8C0DA968,
       .directory = 3,
       .models = {{"S1BG00A.NJ", model_file(4, 60, 80.0f, scenery)}, {"S1BG00B.NJ", model_file(2, 30, 50.0f, scenery)}},
       .names_at = kFileNames,
       .textures = {{.sprites = "S1BAND.SPR",
                     .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                  {-40.0f, 80.0f, 40.0f, 0.0f},
                                                  {-32.0f, -40.0f, 32.0f, -104.0f},
                                                  {-24.0f, -150.0f, 24.0f, -198.0f}}),
                     .texture = "S1BAND",
                     .texture_bytes = pvr_file(0x400, 0x07E0, 0xFFFF, 4)}},
       .pages = {{"S1BG00T", pvr_file(0x520, 0x8A22, 0x8410, 8)}}});
  bank(image, disc,
       {.name_at = kNames + 9,
        .name = "STG1BG01",
        .list_at = 0x8C0DAA28,
        .directory = 3,
        .models = {{"S1BG01A.NJ", model_file(3, 40, 60.0f, {.page = "S1BG01T", .size = 30.0f, .last = Skin::user})}},
        .names_at = kFileNames + 0x40,
        .pages = {{"S1BG01T", pvr_file(0x530, 0x0010, 0x841F, 8)}}});
  bank(image, disc,
       {.name_at = kNames + 28,
        .name = "STG1OBJ1",
        .list_at = 0x8C0DA884,
        .directory = 3,
        .models = {{"S1OBJ1A.NJ", model_file(3, 20, 12.0f, enemies)},
                   {"S1OBJ1B.NJ", model_file(5, 20, 8.0f, enemy02_part)},
                   {"S1OBJ1C.NJ", model_file(2, 20, 10.0f, enemies)}},
        .names_at = kFileNames + 0x80,
        .pages = {{"S1OBJ1T", pvr_file(0x540, 0xF800, 0xFFFF, 4)}}});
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
  literals(image, wave);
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
  literals(image, others);
  constexpr uint32_t kSway = game::chapter1::stage::kCh1SwayTemplate;
  for (uint32_t o = 0; o < 64; o += 4)
    image.f32(kSway + o, o == 4 ? 130.0f : o == 28 ? 60.0f : o == 32 ? -1.5f : 0.0f, "sway wave parameters");
  // Past scroll 350 a ring of twelve: it starts 30 wide about (0, 80),
  // widens to 40, and from scroll 500 grows and leaves upward.
  const Literal ring[] = {{0x8C08C034, 30.0f, "ring start radius"},      {0x8C08BF14, 0.5f, "ring half"},
                          {0x8C08BF18, 40.0f, "ring widest radius"},     {0x8C08BF1C, 1.0f, "ring widening step"},
                          {0x8C08BF24, 500.0f, "ring turn scroll"},      {0x8C08BF28, 10.0f, "ring narrowest radius"},
                          {0x8C08BF2C, 0.5f, "ring narrowing step"},     {0x8C08BF30, 500.0f, "ring growth scroll"},
                          {0x8C08BF34, 0.02f, "ring growth step"},       {0x8C08BF38, 200.0f, "ring radius at leaving"},
                          {0x8C08BF40, 0.01f, "ring leaving step"},      {0x8C08BF44, 300.0f, "ring height at its end"},
                          {0x8C08C0B0, 1.0f, "ring member height scale"}};
  literals(image, ring);
  std::vector<uint8_t> ring_block;
  for (const float f : {0.0f, 80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 60.0f, 0.0f})
    put32(ring_block, bits(f));
  constexpr uint32_t kScript1 = game::chapter1::stage::kCh1Script1;
  constexpr uint32_t kEnemy01Wave = 0x8C08CFC0, kSwayWave = 0x8C08E450, kLineWaves = 0x8C08E9C4, kRing = 0x8C08BF48;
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
  const Literal enemy02[] = {
      {0x8C08AB40, 5.0f, "enemy 02 fall speed limit"}, {0x8C08AB44, 0.125f, "enemy 02 fall acceleration"},
      {0x8C08AB48, 1.0f, "enemy 02 literal"},          {0x8C08AB54, 0.0f, "enemy 02 shot spread"},
      {0x8C08AB58, 2.0f, "enemy 02 shot speed"},       {0x8C08AB98, 1.0f, "enemy 02 step"}};
  literals(image, enemy02);
  std::vector<uint8_t> enemy02_block;
  for (const float f : {-60.0f, 120.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f})
    put32(enemy02_block, bits(f));
  enemy02_block.resize(64, 0);
  enemy02_block[62] = 1; // fires on every difficulty
  write_script_record(kScript1, 5, {.flags = 0x0001, .value = 380, .function = 0x8C08B0F8, .params = enemy02_block},
                      &image);
  write_script_record(kScript1, 6, {.flags = 0x8000}, &image);
  // The program: its path, the light and fog, the first banks, the left
  // band, script 1, then a scroll of 600 at 2 a frame and the end.
  constexpr uint32_t kLightFog1 = 0x8C089A18, kBanks1 = 0x8C089D30, kLeftBand = 0x8C089C60, kScript1Start = 0x8C08E9F4;
  stage_program(image, game::chapter1::stage::kCh1StageProgram,
                {Path,
                 kPoints,
                 SetFloat,
                 kStageView + 28,
                 stage_float(400.0f, kSetFloatK),
                 SetWord,
                 kStageView + 32,
                 0x2000,
                 SetWord,
                 kStageView + 36,
                 0x2000,
                 SetFloat,
                 kStageView + 40,
                 stage_float(400.0f, kSetFloatK),
                 Call,
                 kLightFog1,
                 Call,
                 kBanks1,
                 Call,
                 kLeftBand,
                 Call,
                 kScript1Start,
                 SetFloat,
                 kScrollSpeed,
                 stage_float(2.0f, kSetFloatK),
                 SetFloat,
                 kScrollTargetSpeed,
                 stage_float(2.0f, kSetFloatK),
                 WaitScroll,
                 stage_float(600.0f, kWaitScrollK),
                 End,
                 Stop});
}

} // namespace testkit
