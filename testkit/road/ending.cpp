// The game's close on the test disc: the ending, the credits and the
// rankings, and the side roads of the main menu: the tutorial.
#include <cstring>

#include "game/menus/globals.h"
#include "game/scenes/globals.h"
#include "game/stage/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

using namespace game::scenes;

// The tutorial's own files: its banks in directory 8, its sound list in
// directory 1.
constexpr uint32_t kTutDirectory = 8;
// Its data in the ending's part of the disc's own area: the file names, then
// the path.
constexpr uint32_t kTutPath = kEndingArea + 0x600;

// The tutorial's literals: the background's period, the light and fog, the
// difficulty banner's place, the captions' and prompt's places, the pad
// diagram, and the small and large enemies' speeds, brakes and shots.
const Literal kTutorialLiterals[] = {
    {0x8C0C6B88, 400.0f, "tutorial background: period, for the draw"},
    {0x8C0C6BB8, 400.0f, "tutorial background: period, for the update"},
    {0x8C0C5C50, 0.375f, "tutorial light ambient"},
    {0x8C0C5C54, 0.25f, "tutorial multi-light ambient red"},
    {0x8C0C5C58, 0.3125f, "tutorial multi-light ambient green"},
    {0x8C0C5C60, 0.5f, "tutorial multi-light ambient blue and fade level"},
    {0x8C0C5C64, 150.0f, "tutorial fog near"},
    {0x8C0C5C68, 1200.0f, "tutorial fog far"},
    {0x8C0C5DCC, 240.0f, "difficulty banner x, easy"},
    {0x8C0C5DD4, 400.0f, "difficulty banner x, hard"},
    {0x8C0C5DD0, 96.0f, "difficulty banner y"},
    {0x8C0C5DD8, 1.0f, "difficulty banner depth"},
    {0x8C0C6DF8, 40.0f, "caption y on the usual monitor"},
    {0x8C0C6F6C, 320.0f, "prompt x"},
    {0x8C0C6F70, 400.0f, "prompt y"},
    {0x8C0C6F74, 1.0f, "prompt depth"},
    {0x8C0C6F78, 0.25f, "prompt first scale: growth"},
    {0x8C0C6F7C, 32.0f, "prompt scales: the pulse's length"},
    {0x8C0C6F80, 1.0f, "prompt first scale: base"},
    {0x8C0C6F84, 0.125f, "prompt second scale: growth"},
    {0x8C0C6F88, 1.0f, "prompt second scale: base"},
    {0x8C0C71C4, -2.0f, "pad diagram: a pressed button's drop"},
    // The small enemies.
    {0x8C0C6498, -0.75f, "tutorial dropper: fall speed"},
    {0x8C0C644C, 2.5f, "tutorial dropper: shot speed"},
    {0x8C0C64F4, 1.5f, "tutorial slider: speed across"},
    {0x8C0C6638, -2.5f, "tutorial stopper: fall speed"},
    {0x8C0C65E4, 0.0625f, "tutorial stopper: brake"},
    {0x8C0C65EC, 3.0f, "tutorial stopper: shot speed"},
    {0x8C0C6790, -1.25f, "tutorial swooper: fall speed"},
    {0x8C0C6794, -1.0f, "tutorial swooper: side factor on the left"},
    {0x8C0C6798, 0.03125f, "tutorial swooper: sideways pull"},
    {0x8C0C6730, 0.015625f, "tutorial swooper: fall's change"},
    {0x8C0C6728, 2.0f, "tutorial swooper: shot speed"},
    // The large enemies.
    {0x8C109314, 0.0f, "large enemy muzzle x"},
    {0x8C109318, -24.0f, "large enemy muzzle y"},
    {0x8C10931C, 0.0f, "large enemy muzzle z"},
    {0x8C109320, 1.5f, "large enemy muzzle flash x scale"},
    {0x8C109324, 1.5f, "large enemy muzzle flash y scale"},
    {0x8C0C62B0, 0.5f, "large enemy: fall on its death"},
    {0x8C0C62B8, 12.0f, "large enemy: first extra explosion's shift"},
    {0x8C0C62C0, 2.0f, "large enemy: extra explosions' spread across"},
    {0x8C0C62C4, 1.5f, "large enemy: extra explosions' spread up and size spread"},
    {0x8C0C62CC, 1.25f, "large enemy: extra explosions' size"},
    {0x8C0C62D4, 0.5f, "large enemy: extra explosions' speed factor"},
    {0x8C0C62D8, 24.0f, "large enemy: second extra explosion's shift"},
    {0x8C0C68A4, -1.0f, "tutorial gunner: fall speed"},
    {0x8C0C6854, 4.0f, "tutorial gunner: shot speed"},
    {0x8C0C6A6C, -3.0f, "tutorial aimer: fall speed"},
    {0x8C0C6A10, 0.03125f, "tutorial aimer: acceleration step"},
    {0x8C0C6A14, -1.0f, "tutorial aimer: side factor on the left"},
    {0x8C0C6A18, 3.5f, "tutorial aimer: shot speed"},
    {0x8C0C6B10, -3.0f, "tutorial large stopper: fall speed"},
    {0x8C0C6AC4, 0.0625f, "tutorial large stopper: brake"},
};

// The caption rows (default, the wide captions', the first caption's), the
// pad diagram's body, offset and buttons, and the buttons' highlights.
struct Point3 {
  uint32_t at;
  float x, y, z;
  const char* note;
};
const Point3 kTutorialPlaces[] = {
    {kCaptionRows, 360.0f, 360.0f, 1.0f, "caption row"},
    {kCaptionRows + 12, 360.0f, 320.0f, 1.0f, "caption row of the wide captions"},
    {kCaptionRows + 24, 360.0f, 60.0f, 1.0f, "caption row of the first caption"},
    {kPadOffset, 0.0f, 0.0f, 0.0f, "pad diagram's offset"},
    {kPadBody, 100.0f, -70.0f, -300.0f, "pad diagram's body"},
    {kPadButtons, 116.0f, -66.0f, -300.0f, "pad diagram's button 0"},
    {kPadButtons + 12, 126.0f, -76.0f, -300.0f, "pad diagram's button 1"},
    {kPadHighlights, 180.0f, 440.0f, 1.0f, "pad diagram's highlight 0"},
    {kPadHighlights + 12, 160.0f, 464.0f, 1.0f, "pad diagram's highlight 1"},
};

// The tutorial's captions and their lengths, as the program shows them.
constexpr uint32_t kFirstCaption = 0x50300, kMoveCaption = 0x50400, kShotCaption = 0x50500, kWideCaption1 = 0x50602,
                   kWideCaption2 = 0x50704, kLastCaption = 0x50800;

// A spawn parameter block: the position, three angles and the polarity.
std::vector<uint8_t> spawn_params(float x, float y, uint32_t heading, uint8_t polarity) {
  std::vector<uint8_t> p;
  for (const float f : {x, y, 0.0f})
    put32(p, bits(f));
  for (const uint32_t a : {0u, heading, 0u})
    put32(p, a);
  p.resize(64, 0);
  p[56] = polarity;
  return p;
}

void road_tutorial(ImageData& image, DiscBuilder& disc) {
  literals(image, kTutorialLiterals);
  for (const Point3& p : kTutorialPlaces) {
    image.f32(p.at, p.x, p.note);
    image.f32(p.at + 4, p.y, p.note);
    image.f32(p.at + 8, p.z, p.note);
  }
  // The sound list: an empty one of its own.
  image.text(kTutSoundList, "TUTOR.LST", "tutorial sound list");
  disc.add_file("DIR1/TUTOR.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // Bank 8, the background: two models in rows either side of the course,
  // placed by the background's model list.
  uint32_t names = kEndingArea;
  bank(image, disc,
       {.name_at = kTutBankNames[0],
        .name = "TUTBG00",
        .list_at = kTutBankFiles[0],
        .directory = kTutDirectory,
        .models = {{"TUTBG0A.NJ", model_file(3, 60, 60.0f, {.page = "TUTBGT", .size = 40.0f, .last = Skin::user})},
                   {"TUTBG0B.NJ", model_file(2, 60, 40.0f, {.page = "TUTBGT", .size = 30.0f})}},
        .names_at = names,
        .pages = {{"TUTBGT", pvr_file(0x900, 0x4208, 0x07E0, 8)}}});
  names += 2 * 16;
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t r = kTutBgModels + 40 * i;
    image.u32(r, 0x80000 + i, "tutorial background model");
    const float place[3] = {i == 0 ? -180.0f : 180.0f, -60.0f, 0.0f};
    for (uint32_t k = 0; k < 3; ++k)
      image.f32(r + 4 + 4 * k, place[k], "tutorial background model place");
    for (uint32_t k = 0; k < 3; ++k)
      image.u32(r + 16 + 4 * k, 0, "tutorial background model angle");
    for (uint32_t k = 0; k < 3; ++k)
      image.f32(r + 28 + 4 * k, 1.0f, "tutorial background model scale");
  }
  // Bank 4, the large enemies' model and its polarity's cover, on red and
  // black stripes.
  const ModelLook big{.page = "TUTOBJT", .size = 12.0f, .last = Skin::coloured, .motions = 2};
  bank(image, disc,
       {.name_at = kTutBankNames[1],
        .name = "TUTOBJ00",
        .list_at = kTutBankFiles[1],
        .directory = kTutDirectory,
        .models = {{"TUTOBJ0A.NJ", model_file(4, 40, 20.0f, big)}, {"TUTOBJ0B.NJ", model_file(2, 40, 16.0f, big)}},
        .names_at = names,
        .pages = {{"TUTOBJT", pvr_file(0x901, 0xFC00, 0x0000, 4)}}});
  names += 2 * 16;
  // Bank 5: the pad diagram's four models, then ten sprite entries: the
  // prompt (1), the buttons' highlight (2), the captions (3 to 8, two
  // sprites each; 6 and 7 from their third sprite on) and the difficulty
  // banner (9, five sprites). The captions and the banner share a page of
  // blue and white stripes, the prompt and the highlight one of red and
  // yellow.
  const ModelLook pad{.page = "TUTPADT", .size = 8.0f};
  const std::vector<uint8_t> captions = pvr_file(0x903, 0x001F, 0xFFFF, 6);
  const std::vector<uint8_t> marks = pvr_file(0x904, 0xF800, 0xFFE0, 3);
  auto caption_pair = [](uint32_t first) {
    std::vector<Quad> q;
    for (uint32_t i = 0; i < first; ++i)
      q.push_back({-8.0f, 8.0f, 8.0f, -8.0f});
    q.push_back(as_shown(-160.0f, -16.0f, 0.0f, 16.0f));
    q.push_back(as_shown(0.0f, -16.0f, 160.0f, 16.0f));
    return q;
  };
  std::vector<BankTexture> textures;
  for (uint32_t e = 0; e < 10; ++e) {
    std::vector<Quad> quads;
    if (e == 0 || e == 1 || e == 2)
      quads = {{-24.0f, 24.0f, 24.0f, -24.0f}};
    else if (e == 9)
      quads = {as_shown(-96.0f, -16.0f, -32.0f, 16.0f), as_shown(-32.0f, -16.0f, 32.0f, 16.0f),
               as_shown(-96.0f, -16.0f, -24.0f, 16.0f), as_shown(-24.0f, -16.0f, 24.0f, 16.0f),
               as_shown(24.0f, -16.0f, 96.0f, 16.0f)};
    else
      quads = caption_pair(e == 6 ? 2 : e == 7 ? 4 : 0);
    textures.push_back({.sprites = "TUTS" + std::to_string(e) + ".SPR",
                        .sprite_bytes = sprite_file(quads),
                        .texture = e == 1 || e == 2 ? "TUTMARK" : "TUTCAPS",
                        .texture_bytes = e == 1 || e == 2 ? marks : captions});
  }
  bank(image, disc,
       {.name_at = kTutBankNames[2],
        .name = "TUTOBJ01",
        .list_at = kTutBankFiles[2],
        .directory = kTutDirectory,
        .models = {{"TUTPAD0.NJ", model_file(1, 10, 0.0f, pad)},
                   {"TUTPAD1.NJ", model_file(1, 10, 0.0f, pad)},
                   {"TUTPAD2.NJ", model_file(2, 10, 6.0f, pad)},
                   {"TUTPAD3.NJ", model_file(3, 10, 12.0f, pad)}},
        .names_at = names,
        .textures = textures,
        .pages = {{"TUTPADT", pvr_file(0x902, 0xFFFF, 0x8410, 2)}}});
  // The recording: normal difficulty, three ships, a seed; then the player
  // flies left and right under the enemies, firing, and holds the other
  // buttons a while for the pad diagram.
  const uint8_t runs[] = {0x00, 60,  0x10, 120, 0x14, 60,  0x18, 120, 0x14, 60,  0x11, 30,  0x12, 30,
                          0x10, 90,  0x30, 60,  0x18, 90,  0x14, 120, 0x50, 30,  0x10, 200, 0x18, 80,
                          0x14, 160, 0x18, 80,  0x10, 200, 0x14, 60,  0x18, 120, 0x10, 250, 0x80};
  image.u32(kTutRecording, 1, "tutorial recording: difficulty");
  image.u32(kTutRecording + 4, 3, "tutorial recording: ships");
  image.u32(kTutRecording + 8, 0x13579BDF, "tutorial recording: random seed");
  image.u32(kTutRecording + 12, 0, "tutorial recording: play frames");
  image.u32(kTutRecording + 16, sizeof runs, "tutorial recording: input bytes");
  for (uint32_t i = 0; i < sizeof runs; ++i)
    image.u8(kTutRecording + 20 + i, runs[i], "tutorial recording: input");
  // The spawn script: one of each small kind, then one of each large kind,
  // by scroll position (one a frame).
  struct Spawn {
    int32_t at;
    uint32_t function;
    float x, y;
    uint32_t heading;
    uint8_t polarity;
  };
  const Spawn spawns[] = {
      {60, 0x8C0C6454, -60.0f, 140.0f, 0, 0},     // dropper
      {150, 0x8C0C64B0, -170.0f, 60.0f, 0, 1},    // slider
      {240, 0x8C0C65F4, 60.0f, 140.0f, 0, 0},     // stopper
      {330, 0x8C0C6734, -40.0f, 140.0f, 0, 1},    // swooper
      {460, 0x8C0C685C, 0.0f, 150.0f, 0x8000, 0}, // gunner, firing down
      {620, 0x8C0C6A24, 70.0f, 150.0f, 0, 1},     // aimer
      {780, 0x8C0C6AC8, -70.0f, 150.0f, 0, 0},    // large stopper
  };
  uint32_t i = 0;
  for (const Spawn& s : spawns) {
    const std::vector<uint8_t> params = spawn_params(s.x, s.y, s.heading, s.polarity);
    write_script_record(kTutScriptRecords, i++,
                        {.flags = 0x0001, .value = s.at, .function = s.function, .params = params}, &image);
  }
  write_script_record(kTutScriptRecords, i, {.flags = 0x8000}, &image);
  // A straight path along x for the scroll.
  const float xs[2] = {0.0f, 4000.0f};
  for (uint32_t n = 0; n < 2; ++n) {
    const uint32_t p = kTutPath + 32 * n;
    image.u32(p, n == 1 ? 0x80 : 0, "tutorial path point flags");
    image.f32(p + 4, xs[n], "tutorial path x");
    for (uint32_t c = 1; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "tutorial path channel");
  }
  // The program: a lock for the stage's start to release (it releases one
  // after the first step); the view, banks, light and fog, the background, the pad diagram,
  // the scroll at one a frame and the banner; the first caption; then the
  // script with captions, a prompt, a pause and the pad's blinking as its
  // enemies come; the fade-out, the sound's end and the end.
  using namespace stage_ops;
  // clang-format off
  stage_program(image, kTutProgram, {
      Lock,
      Path, kTutPath,
      SetFloat, game::stage::kScrollPosition, stage_float(0.0f, kSetFloatK),
      // The view, as the chapters set it.
      SetFloat, game::stage::kStageView + 28, stage_float(400.0f, kSetFloatK),
      SetWord, game::stage::kStageView + 32, 0x2000,
      SetWord, game::stage::kStageView + 36, 0x2000,
      SetFloat, game::stage::kStageView + 40, stage_float(400.0f, kSetFloatK),
      Call, kTutBanks,
      Call, kTutLightFog,
      Call, kTutBgJump,
      Call, kTutPad,
      SetFloat, game::stage::kScrollSpeed, stage_float(1.0f, kSetFloatK),
      SetFloat, game::stage::kScrollTargetSpeed, stage_float(1.0f, kSetFloatK),
      Call, kTutDifficultyShow,
      Call2, kTutCaption, kFirstCaption, 100,
      Call, kTutScript,
      Lock, Call1, kTutUnlockAfter, 120, NextPhase,
      Call2, kTutCaption, kMoveCaption, 100,
      Call2, kTutWait, 1, 120,
      Lock, Call1, kTutUnlockAfter, 130, NextPhase,
      Call2, kTutWait, 0, 45,
      Call2, kTutCaption, kShotCaption, 90,
      Call1, kTutPadBlink, 1,
      Lock, Call1, kTutUnlockAfter, 200, NextPhase,
      Call1, kTutPadBlink, 0,
      Call2, kTutCaption, kWideCaption1, 120,
      Lock, Call1, kTutUnlockAfter, 250, NextPhase,
      Call2, kTutCaption, kWideCaption2, 120,
      Lock, Call1, kTutUnlockAfter, 300, NextPhase,
      Call2, kTutCaption, kLastCaption, 90,
      Lock, Call1, kTutUnlockAfter, 120, NextPhase,
      Call, kTutFadeOut,
      Lock, Call1, kTutUnlockAfter, 100, NextPhase,
      Call, kTutEnd,
      End,
      Stop});
  // clang-format on
}

// The rankings screen: its light and fog, its rows' places and its sweeps
// (rows are placed about the screen's middle; the sweep runs down the rows
// and back up), on the monitor on its side and on the usual one.
const Literal kRankingLiterals[] = {
    {0x8C0C9910, 0.4375f, "rankings ambient light"},
    {0x8C0C991C, 200.0f, "rankings fog near"},
    {0x8C0C9920, 1600.0f, "rankings fog far"},
    {0x8C0C9924, 0.25f, "rankings fade level"},
    {0x8C0C9718, -184.0f, "rankings row 0 y"},
    {0x8C0C971C, -184.0f, "rankings row 0 y, usual monitor"},
    {0x8C0C9720, 16.0f, "rankings row step"},
    {0x8C0C9724, 16.0f, "rankings row step, usual monitor"},
    {0x8C0C9728, 12.0f, "rankings gap below row 0"},
    {0x8C0C972C, 12.0f, "rankings gap below row 0, usual monitor"},
    {0x8C0C8CD0, -256.0f, "rankings first sweep's start"},
    {0x8C0C8D98, 64.0f, "rankings sweep down: window width"},
    {0x8C0C8D9C, 32.0f, "rankings sweep down: each set's offset"},
    {0x8C0C8E9C, 8.0f, "rankings sweep down: speed"},
    {0x8C0C8DA8, 256.0f, "rankings sweep down: end"},
    {0x8C0C8E98, 256.0f, "rankings sweep down: end, usual monitor"},
    {0x8C0C8F00, 256.0f, "rankings sweep up: start"},
    {0x8C0C8F6C, 64.0f, "rankings sweep up: window width"},
    {0x8C0C8F70, 32.0f, "rankings sweep up: each set's offset"},
    {0x8C0C9070, 8.0f, "rankings sweep up: speed"},
    {0x8C0C8F7C, -256.0f, "rankings sweep up: end"},
    {0x8C0C906C, -256.0f, "rankings sweep up: end, usual monitor"},
    {0x8C0C90CC, -256.0f, "rankings sweep down again: start"},
    {0x8C0C7444, 8.0f, "rankings sweep: a row's half height"},
    // The sweep bar: its trail's length and its ends across the screen.
    {0x8C0C8308, 48.0f, "rankings sweep bar: trail going down"},
    {0x8C0C830C, -300.0f, "rankings sweep bar: left end going down"},
    {0x8C0C8318, 300.0f, "rankings sweep bar: right end going down"},
    {0x8C0C83CC, 48.0f, "rankings sweep bar: trail going up"},
    {0x8C0C83D0, -300.0f, "rankings sweep bar: left end going up"},
    {0x8C0C83DC, 300.0f, "rankings sweep bar: right end going up"},
    {0x8C0C8270, 0.5f, "rankings sweep bar: depth"},
    // The header: the title in large letters, the difficulty, the table's
    // name and, while browsing, its arrows.
    {0x8C0C7B8C, -120.0f, "rankings title x"},
    {0x8C0C7B80, 1.0f, "rankings title depth"},
    {0x8C0C7398, 8.0f, "rankings title letters: half size"},
    {0x8C0C739C, 320.0f, "rankings title letters: x from the middle"},
    {0x8C0C73A0, 248.0f, "rankings title letters: y from the middle"},
    {0x8C0C73A8, 12.0f, "rankings title letters: advance after I"},
    {0x8C0C73AC, 24.0f, "rankings title letters: advance"},
    {0x8C0C7BA8, 4.0f, "rankings header: second line's drop"},
    {0x8C0C7BAC, 64.0f, "rankings header: label x"},
    {0x8C0C7BB4, 96.0f, "rankings header: difficulty x"},
    {0x8C0C7BB8, 20.0f, "rankings header: table name's drop"},
    {0x8C0C7BC0, 12.0f, "rankings header: arrows' spacing"},
    // An entry: its depth and its columns.
    {0x8C0C7D04, 1.0f, "rankings entry depth"},
    {0x8C0C7D10, -250.0f, "rankings entry: place x"},
    {0x8C0C7FF8, -150.0f, "rankings entry: score x, whole game"},
    {0x8C0C7E44, -150.0f, "rankings entry: score and chain x, a chapter"},
    {0x8C0C8018, -40.0f, "rankings entry: chapter x"},
    {0x8C0C823C, 40.0f, "rankings entry: settings x"},
    {0x8C0C826C, 200.0f, "rankings entry: mark x"},
    {0x8C0C8020, 40.0f, "rankings entry: name x"},
    {0x8C0C8034, 0.75f, "rankings entry: date's scale"},
    {0x8C0C8030, 140.0f, "rankings entry: date x"},
    // The difficulty prompt's second half, by difficulty.
    {0x8C0C7628, 48.0f, "rankings prompt x, easy"},
    {0x8C0C7668, 56.0f, "rankings prompt x, normal"},
    {0x8C0C76A8, 48.0f, "rankings prompt x, hard"},
    {0x8C0C7704, 2.0f, "rankings prompt y, easy, usual monitor"},
    {0x8C0C774C, 2.0f, "rankings prompt y, normal, usual monitor"},
    {0x8C0C7900, 2.0f, "rankings prompt y, hard, usual monitor"},
    {0x8C0C770C, 24.0f, "rankings prompt x, easy, usual monitor"},
    {0x8C0C7754, 28.0f, "rankings prompt x, normal, usual monitor"},
    {0x8C0C7908, 24.0f, "rankings prompt x, hard, usual monitor"},
    // Its background's camera: at (0, 60, 400), looking at the origin.
    {kRankingCamera, 0.0f, "rankings camera x"},
    {kRankingCamera + 4, 60.0f, "rankings camera y"},
    {kRankingCamera + 8, 400.0f, "rankings camera z"},
    {kRankingCamera + 12, 0.0f, "rankings camera direction x"},
    {kRankingCamera + 16, -0.15f, "rankings camera direction y"},
    {kRankingCamera + 20, -1.0f, "rankings camera direction z"},
};

// The play-data page after a game: its depth, its first line's y and the
// steps down its lines, its label and value columns; the same on the
// monitor on its side and the usual monitor.
struct PlayDataRow {
  uint32_t horizontal, vertical;
  float value;
  const char* note;
};
const PlayDataRow kPlayDataRows[] = {
    {0x8C0C84C0, 0x8C0C8454, -120.0f, "play data: the title's y"},
    {0x8C0C855C, 0x8C0C84E0, 32.0f, "play data: step below the title"},
    {0x8C0C85FC, 0x8C0C8580, 20.0f, "play data: step below the difficulty"},
    {0x8C0C8684, 0x8C0C8620, 16.0f, "play data: the extend's second line"},
    {0x8C0C872C, 0x8C0C86A0, 20.0f, "play data: step below the extend"},
    {0x8C0C88E0, 0x8C0C8840, 40.0f, "play data: step below the ships"},
    {0x8C0C8944, 0x8C0C8904, 24.0f, "play data: step below the total"},
    {0x8C0C8974, 0x8C0C894C, 4.0f, "play data: a chapter's drop"},
    {0x8C0C8AF0, 0x8C0C8AC4, 16.0f, "play data: step below a chapter's chain"},
};
const Literal kPlayDataLiterals[] = {
    {0x8C0C844C, 1.0f, "play data: depth"},
    {0x8C0C8560, -200.0f, "play data: difficulty label x"},
    {0x8C0C8570, 40.0f, "play data: difficulty x"},
    {0x8C0C8600, -200.0f, "play data: extend label x"},
    {0x8C0C8610, 40.0f, "play data: extend x"},
    {0x8C0C8690, 40.0f, "play data: extend's second line x"},
    {0x8C0C8730, -200.0f, "play data: ships label x"},
    {0x8C0C8740, 40.0f, "play data: ships x"},
    {0x8C0C88E4, -200.0f, "play data: total label x"},
    {0x8C0C88F4, 40.0f, "play data: total x"},
    {0x8C0C8A50, -200.0f, "play data: chapter label x"},
    {0x8C0C8A5C, 40.0f, "play data: chapter score and chain x"},
    {0x8C0C8A64, 16.0f, "play data: a chapter's chain below its score"},
};

// The rankings screen's texts: where each goes in the image, and what it
// says.
struct Text {
  uint32_t at;
  const char* text;
};
const Text kRankingTexts[] = {
    {0x8C109911, "-"},
    {0x8C109913, "1ST"},
    {0x8C109917, "2ND"},
    {0x8C10991B, "3RD"},
    {0x8C10991F, "%dTH"},
    {0x8C109924, "%7d %2d"},
    {0x8C10992C, "%d %d"},
    {0x8C109932, "%d"},
    {0x8C109935, "--/%02d/%02d"},
    {0x8C109942, "%02d/%02d/%02d"},
    {0x8C109951, "%s %d %s"},
    {0x8C10995D, "*"},
    // The play-data page: its title, labels and formats.
    {0x8C109972, "%s PLAY DATA"},
    {0x8C109987, "DIFFICULTY"},
    {0x8C109992, "EXTEND"},
    {0x8C109999, "SHIPS"},
    {0x8C1099A6, "BOTH RANKED"},
    {0x8C1099BE, "ALL RANKED"},
    {0x8C1099D5, "TOTAL"},
    {0x8C1099E1, "LAST CHAPTER"},
    {0x8C1099EF, "CHAPTER %d"},
    {0x8C1099FA, "CHAIN %d %d"},
    {0x8C109A0C, "CHAIN %d"},
    {0x8C1098E1, "<"},
    {0x8C1098E7, "EASY  >"},
    {0x8C1098EF, "<"},
    {0x8C1098F5, "NORM>"},
    {0x8C1098FB, "<"},
    {0x8C109903, "HARD>"},
};
// Texts that tables of pointers name, in the ending's part of the disc's
// area: the difficulties, the twelve tables, the chapters, the settings, the
// extends.
struct Pointed {
  uint32_t table;
  std::vector<const char*> texts;
};
const Pointed kRankingPointed[] = {
    {0x8C109704, {"EASY", "NORMAL", "HARD"}},
    {0x8C1096D4,
     {"1P GAME", "1P CHAPTER 1", "1P CHAPTER 2", "1P CHAPTER 3", "1P CHAPTER 4", "1P CHAPTER 5", "2P GAME",
      "2P CHAPTER 1", "2P CHAPTER 2", "2P CHAPTER 3", "2P CHAPTER 4", "2P CHAPTER 5"}},
    {0x8C109788, {"ALL", "CH1", "CH2", "CH3", "CH4", "CH5"}},
    {0x8C1097A0, {"STD", "ARC"}},
    {0x8C1097A8, {"NONE", "1ST", "2ND", "EVERY"}},
    {0x8C1097B8, {"1P", "2P"}},
};
constexpr uint32_t kRankingTextArea = kEndingArea + 0x480;

void road_rankings(ImageData& image, DiscBuilder& disc) {
  literals(image, kRankingLiterals);
  literals(image, kPlayDataLiterals);
  for (const PlayDataRow& row : kPlayDataRows) {
    image.f32(row.horizontal, row.value, row.note);
    image.f32(row.vertical, row.value, row.note);
  }
  image.u16(kRankingCamera + 24, 0, "rankings camera roll");
  image.u16(kRankingCamera + 26, 0x2000, "rankings camera field of view");
  image.u32(kRankingCamera + 28, 0, "rankings camera mode: a direction");
  for (const Text& t : kRankingTexts)
    image.text(t.at, t.text, "rankings text");
  uint32_t at = kRankingTextArea;
  for (const Pointed& p : kRankingPointed) {
    uint32_t slot = p.table;
    for (const char* text : p.texts) {
      image.text(at, text, "rankings text");
      image.pointer(slot, at, "rankings text pointer");
      slot += 4;
      at += static_cast<uint32_t>(std::strlen(text)) + 1;
    }
  }
  // The header's three sprites (a bar behind the title, the whole game's or
  // a chapter's badge, the entries' column marks) at the top of the usual
  // monitor; the monitor on its side takes the same places, which its
  // sprite corners turn about the screen's middle.
  const Point3 sprite_places[] = {
      {0x8C109710, 400.0f, 56.0f, 1.0f, "rankings header bar place"},
      {0x8C109728, 200.0f, 56.0f, 1.0f, "rankings whole-game badge place"},
      {0x8C109740, 400.0f, 56.0f, 1.0f, "rankings chapter header bar place"},
      {0x8C109758, 200.0f, 56.0f, 1.0f, "rankings chapter badge place"},
      {0x8C109770, 400.0f, 80.0f, 1.0f, "rankings column marks place"},
  };
  for (const Point3& p : sprite_places)
    for (const uint32_t side : {0u, 12u}) {
      const std::string note = std::string(p.note) + (side == 0 ? ", monitor on its side" : "");
      image.f32(p.at + side, p.x, note);
      image.f32(p.at + side + 4, p.y, note);
      image.f32(p.at + side + 8, p.z, note);
    }
  // Bank 2: the background, one model turning through its motion; the
  // title's letters A to [ (texture entry 0) and the header's sprites
  // (entry 1), on pages of their own.
  std::vector<Quad> letters;
  for (uint32_t c = 0; c < 27; ++c)
    letters.push_back({-8.0f, 8.0f, 8.0f, -8.0f});
  bank(image, disc,
       {.name_at = kRankingFiles,
        .name = "RANKING",
        .list_at = kRankingFileList,
        .directory = 9,
        .models = {{"RANKBG.NJ", model_file(4, 240, 70.0f, {.page = "RANKBGT", .size = 50.0f, .last = Skin::user})}},
        .names_at = kEndingArea + 0x400,
        .textures = {{.sprites = "RANKABC.SPR",
                      .sprite_bytes = sprite_file(letters),
                      .texture = "RANKABC",
                      .texture_bytes = pvr_file(0x906, 0xFFE0, 0x001F, 2)},
                     {.sprites = "RANKHDR.SPR",
                      .sprite_bytes = sprite_file(
                          {as_shown(-300.0f, -12.0f, 300.0f, 12.0f), as_shown(-40.0f, -16.0f, 40.0f, 16.0f),
                           as_shown(-40.0f, -16.0f, 40.0f, 16.0f), as_shown(-300.0f, -4.0f, 300.0f, 4.0f)}),
                      .texture = "RANKHDR",
                      .texture_bytes = pvr_file(0x907, 0x07FF, 0x0000, 5)}},
        .pages = {{"RANKBGT", pvr_file(0x905, 0x8410, 0x07E0, 8)}}});
}

// The ending scene: its bank (the background model, the animated model with
// its motion, the credits' large letters, a credits picture and the tutorial
// run's end page), its camera and the camera's motion, its light, the end
// page's place, and the credits list with the roll's limits and its large
// letters' steps. Its file names, the camera motion's data and the credits'
// texts go in the ending's part of the disc's area from +0x700.
constexpr uint32_t kEndingNames = kEndingArea + 0x700, kEndingMotionData = kEndingArea + 0x780,
                   kEndingTexts = kEndingArea + 0x7A8;
constexpr float kCreditsEnd = -9999.0f;

const Literal kEndingLiterals[] = {
    {0x8C0CA2B0, 0.375f, "ending light ambient and multi-light ambient"},
    {0x8C0CA248, 4294967296.0f, "ending camera motion: the unsigned conversion's addend"},
    // The roll: it starts below the screen and rises one a frame; an entry
    // fades in over its last 40 above the bottom and out over 40 below the
    // top line.
    {0x8C0C9F4C, 260.0f, "credits roll: the first entry's start y"},
    {0x8C0C9F54, -1.0f, "credits roll: step a frame"},
    {0x8C0C9F58, -260.0f, "credits roll: top limit"},
    {0x8C0C9F5C, kCreditsEnd, "credits roll: the list's end, for the update"},
    {0x8C0C9D5C, kCreditsEnd, "credits roll: the list's end, for the draw"},
    {0x8C0C9D2C, 240.0f, "credits roll: bottom limit"},
    {0x8C0C9D30, -200.0f, "credits roll: the fade-out line"},
    {0x8C0C9D34, 255.0f, "credits roll: a shown entry's alpha"},
    {0x8C0C9D38, 40.0f, "credits roll: the fades' width"},
    {0x8C0C9D50, 0.0f, "credits roll: a sprite's offset"},
    {0x8C0C9D54, 0.0f, "credits roll: a sprite's y addition"},
    // The large letters, as the rankings' title draws them.
    {0x8C0C9A40, 8.0f, "credits large letters: half size"},
    {0x8C0C9A44, 320.0f, "credits large letters: x from the middle"},
    {0x8C0C9A48, 240.0f, "credits large letters: y from the middle"},
    {0x8C0C9A50, 12.0f, "credits large letters: advance after I"},
    {0x8C0C9A54, 24.0f, "credits large letters: advance"},
    // The camera: at (0, 80, 500) looking along -z and a little down.
    {kEndingCamera, 0.0f, "ending camera x"},
    {kEndingCamera + 4, 80.0f, "ending camera y"},
    {kEndingCamera + 8, 500.0f, "ending camera z"},
    {kEndingCamera + 12, 0.0f, "ending camera direction x"},
    {kEndingCamera + 16, -0.2f, "ending camera direction y"},
    {kEndingCamera + 20, -1.0f, "ending camera direction z"},
    {kEndingPagePlace, 320.0f, "end page place x"},
    {kEndingPagePlace + 4, 240.0f, "end page place y"},
    {kEndingPagePlace + 8, 1.0f, "end page place depth"},
    {kCreditsPlace + 8, 1.0f, "credits place depth"},
    // A scaled picture's scale (the picture below: half as wide again, three
    // quarters as high).
    {kCreditsPlace + 12, 1.5f, "credits place scale x"},
    {kCreditsPlace + 16, 0.75f, "credits place scale y"},
};

// The credits: a title in large letters, lines of text, a picture drawn at
// the place's scale and at its own size (attribute bits 1 and 3), an entry
// of no kind (it only takes its place) and the end.
struct Credit {
  float x, gap;
  uint32_t attribute, kind;
  const char* text; // for text
  uint32_t sprite;  // for a sprite
};
const Credit kCredits[] = {
    {-84.0f, 0.0f, 0x04000002, 0, "SORVANE", 0},
    {-60.0f, 48.0f, 0x04000000, 0, "THE TEST DISC", 0},
    {0.0f, 80.0f, 0x0400000A, 1, nullptr, 0x20100},
    {-96.0f, 80.0f, 0x04000002, 0, "THANK YOU", 0},
    {0.0f, 40.0f, 0, 7, nullptr, 0},
    {-60.0f, 40.0f, 0x04000000, 0, "FOR PLAYING", 0},
    {kCreditsEnd, 40.0f, 0, 0, nullptr, 0},
};

void road_ending_scene(ImageData& image, DiscBuilder& disc) {
  literals(image, kEndingLiterals);
  image.u16(kEndingCamera + 24, 0, "ending camera roll");
  image.u16(kEndingCamera + 26, 0x2000, "ending camera field of view");
  image.u32(kEndingCamera + 28, 0, "ending camera mode (the background sets it)");
  // The camera motion: its element list names no channel (type 0), so the
  // camera stays where its record puts it; a position channel would need
  // the library's key interpolators, which the disc does not carry.
  image.pointer(kEndingCameraMotion, kEndingMotionData, "ending camera motion: its data");
  image.u32(kEndingCameraMotion + 4, 240, "ending camera motion: frames");
  image.u16(kEndingCameraMotion + 8, 0, "ending camera motion: type, no channel");
  image.u16(kEndingCameraMotion + 10, 0, "ending camera motion: elements");
  image.u32(kEndingMotionData, 0, "ending camera motion: no key list");
  image.u32(kEndingMotionData + 4, 0, "ending camera motion: no keys");
  // The credits list and its texts.
  uint32_t text = kEndingTexts, entry = kCreditsList;
  for (const Credit& c : kCredits) {
    image.f32(entry, c.x, "credits entry x");
    image.f32(entry + 4, c.gap, "credits entry gap");
    image.u32(entry + 8, c.attribute, "credits entry attribute");
    image.u32(entry + 12, c.kind, "credits entry kind");
    if (c.text != nullptr) {
      image.text(text, c.text, "credits text");
      image.pointer(entry + 16, text, "credits entry text");
      text += static_cast<uint32_t>(std::strlen(c.text)) + 1;
    } else {
      image.u32(entry + 16, c.sprite, "credits entry sprite");
    }
    entry += kCreditsEntrySize;
  }
  // Bank 2: the background, a ring of blocks turning through its motion; the
  // animated model; the large letters A to [ (texture entry 0), the credits
  // picture (1) and the end page (2), each on a page of its own.
  std::vector<Quad> letters;
  for (uint32_t c = 0; c < 27; ++c)
    letters.push_back({-8.0f, 8.0f, 8.0f, -8.0f});
  bank(image, disc,
       {.name_at = kEndingBankName,
        .name = "ENDING",
        .list_at = kEndingBankFiles,
        .directory = 9,
        .models = {{"ENDBG.NJ", model_file(4, 240, 90.0f, {.page = "ENDBGT", .size = 60.0f, .last = Skin::user})},
                   {"ENDSHIP.NJ", model_file(3, 120, 30.0f, {.page = "ENDSHPT", .size = 20.0f})}},
        .names_at = kEndingNames,
        .textures = {{.sprites = "ENDABC.SPR",
                      .sprite_bytes = sprite_file(letters),
                      .texture = "ENDABC",
                      .texture_bytes = pvr_file(0x982, 0xFFFF, 0x001F, 2)},
                     {.sprites = "ENDPIC.SPR",
                      .sprite_bytes = sprite_file({as_shown(-64.0f, -32.0f, 64.0f, 32.0f)}),
                      .texture = "ENDPIC",
                      .texture_bytes = pvr_file(0x983, 0xF81F, 0x07E0, 6)},
                     {.sprites = "ENDPAGE.SPR",
                      .sprite_bytes = sprite_file({as_shown(-200.0f, -60.0f, 200.0f, 60.0f)}),
                      .texture = "ENDPAGE",
                      .texture_bytes = pvr_file(0x984, 0xFFE0, 0x8010, 10)}},
        .pages = {{"ENDBGT", pvr_file(0x980, 0x4210, 0x001F, 8)}, {"ENDSHPT", pvr_file(0x981, 0xC618, 0xF800, 4)}}});
}

} // namespace

void road_ending(ImageData& image, DiscBuilder& disc) {
  road_tutorial(image, disc);
  road_rankings(image, disc);
  road_ending_scene(image, disc);
}

} // namespace testkit
