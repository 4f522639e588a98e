// Chapter 5 on the test disc: its sound list and banks, its stage program,
// its spawn script sending the stage's enemy kinds, the hit lists and the
// literals its code reads.
#include <cmath>
#include <iterator>
#include <vector>

#include "game/bullets/bullets.h"
#include "game/chapter5/entries.h"
#include "game/chapter5/globals.h"
#include "game/enemies/globals.h"
#include "game/stage/common.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

constexpr uint32_t kArea = kChapterArea[5];
// The chapter's path points, bank file names and hit spheres in its part of
// the data area.
constexpr uint32_t kFileNames = kArea + 0x100, kSpheres = kArea + 0x600; // the path points from the area's start
// The stage program's wait at its end, and the red band's own sound, which
// it plays beside its sound 15.
constexpr uint32_t kWaitWord = kArea + 0x7F0, kBandSound = 26;

// The game's own addresses of the chapter's program, script, sound list,
// bank names and bank file lists.
using game::chapter5::kStageProgram, game::chapter5::kSpawnScript, game::chapter5::kStageSoundList;

// The stage commands.
constexpr uint32_t kBanks1 = 0x8C0B74EC, kBankFree2And8 = 0x8C0B751C, kBanks2 = 0x8C0B7534, kBankFree3And9 = 0x8C0B7564,
                   kBanks3 = 0x8C0B757C, kLightFog = 0x8C0B7598, kLeftBand = 0x8C0B76CC, kBossOverlay1 = 0x8C0B76DC,
                   kMusic = 0x8C0B7768, kFogFade1 = 0x8C0B7790, kLightFade1 = 0x8C0B77F4, kFogFade2 = 0x8C0B7894,
                   kLightFade2 = 0x8C0B78F8, kFogFade3 = 0x8C0B7998, kSound3a = 0x8C0B79FC, kScript1Start = 0x8C0BA4B8;
// The spawn script's enemy kinds.
// The scenery and the boss's arrival.
constexpr uint32_t kEnd = 0x8C0C4E90, kShips = 0x8C0C3178;
constexpr uint32_t kTunnel = 0x8C0C52EC, kBossRoom = 0x8C0C5888, kColumn = 0x8C0C5A5C, kBossArrival = 0x8C0BDCD8;
constexpr uint32_t kWarpers = 0x8C0B80B8, kCraftRing = 0x8C0B8938, kDiver = 0x8C0B8B50, kGunship = 0x8C0B9670;
using game::chapter5::entry::kCh5Cruiser;

void road_banks(ImageData& image, DiscBuilder& disc) {
  // OBJ00: the cruiser, the craft and its glow, the gunship; OBJ01: the
  // boss (22 nodes: its tree's callbacks sit on nodes 1, 3, 4, 20 and
  // 21), its drones (6 nodes: their callback sits on node 5), missiles,
  // parts, core and the core's shape; OBJ02: the final battle's
  // three models; OBJ03: the screen pictures of the overlays; BG00: the
  // tunnel with the left band's sprites; BG01: the boss room; BG02: the
  // room beyond. Directory 7.
  const ModelLook enemies{.page = "S5OBJ0T", .size = 8.0f, .last = Skin::coloured, .motions = 4};
  bank(image, disc,
       {.name_at = 0x8C0EACA0,
        .name = "STG5OBJ00",
        .list_at = 0x8C107BCC,
        .directory = 7,
        .models = model_files("S5OBJ0", {4, 3, 2, 4}, 12.0f, enemies),
        .names_at = kFileNames,
        .pages = {{"S5OBJ0T", pvr_file(0x780, 0xF800, 0xFFE0, 4)}}});
  // The boss's nodes stand about its middle, as its code places its parts
  // there: the armour plates' node 1 at the middle, the side parts' nodes 3
  // and 4 either side, the core's node 20 and the shape's node 21 at the
  // middle again.
  ModelLook boss{.page = "S5OBJ1T", .size = 10.0f, .last = Skin::coloured, .motions = 4};
  boss.xs.assign(22, 0.0f);
  boss.xs[3] = -30.0f;
  boss.xs[4] = 30.0f;
  for (uint32_t n = 5; n < 20; ++n)
    boss.xs[n] = 4.0f * static_cast<float>(n - 12);
  bank(image, disc,
       {.name_at = 0x8C0EACAA,
        .name = "STG5OBJ01",
        .list_at = 0x8C107C78,
        .directory = 7,
        .models = model_files("S5OBJ1", {22, 6, 2, 2, 2, 2, 2, 3}, 20.0f, boss),
        .names_at = kFileNames + 0x40,
        .pages = {{"S5OBJ1T", pvr_file(0x790, 0x7C1F, 0x001F, 6)}}});
  const ModelLook final_look{.page = "S5OBJ2T", .size = 16.0f, .last = Skin::coloured, .motions = 2};
  bank(image, disc,
       {.name_at = 0x8C0EACB4,
        .name = "STG5OBJ02",
        .list_at = 0x8C107D9C,
        .directory = 7,
        .models = model_files("S5OBJ2", {4, 3, 3}, 30.0f, final_look),
        .names_at = kFileNames + 0x1E0,
        .pages = {{"S5OBJ2T", pvr_file(0x7A0, 0xFFE0, 0x8010, 8)}}});
  // Twelve screen pictures in the first group: the boss overlays' lines, the
  // final battle's warning pair.
  std::vector<Quad> pictures;
  for (uint32_t i = 0; i < 12; ++i) {
    const float w = 40.0f + 8.0f * static_cast<float>(i % 4);
    pictures.push_back(as_shown(-w, -12.0f, w, 12.0f));
  }
  // And twelve more in the second group: the final battle's first overlay
  // (seven lines) and the closing pictures (five).
  std::vector<Quad> final_pictures;
  for (uint32_t i = 0; i < 12; ++i) {
    const float w = 56.0f + 8.0f * static_cast<float>(i % 3);
    const float y = -60.0f + 20.0f * static_cast<float>(i % 6);
    final_pictures.push_back(as_shown(-w, y - 8.0f, w, y + 8.0f));
  }
  bank(image, disc,
       {.name_at = 0x8C0EACBE,
        .name = "STG5OBJ03",
        .list_at = 0x8C107E2C,
        .directory = 7,
        .names_at = kFileNames + 0x220,
        .textures = {{.sprites = "S5PICS.SPR",
                      .sprite_bytes = sprite_file(pictures),
                      .texture = "S5PICS",
                      .texture_bytes = pvr_file(0x7B0, 0xFFFF, 0x07FF, 3)},
                     {.sprites = "S5PICS1.SPR",
                      .sprite_bytes = sprite_file(final_pictures),
                      .texture = "S5PICS1",
                      .texture_bytes = pvr_file(0x7B8, 0xF81F, 0xFFFF, 5)}}});
  const ModelLook scenery{.page = "S5BG0T", .size = 40.0f, .last = Skin::user};
  bank(image, disc,
       {.name_at = 0x8C0EACC8,
        .name = "STG5BG00",
        .list_at = 0x8C107E9C,
        .directory = 7,
        .models = model_files("S5BG0", {3, 2}, 80.0f, scenery),
        .names_at = kFileNames + 0x100,
        .textures = {{.sprites = "S5BAND.SPR",
                      .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                   {-40.0f, 80.0f, 40.0f, 0.0f},
                                                   {-32.0f, -40.0f, 32.0f, -104.0f},
                                                   {-24.0f, -150.0f, 24.0f, -198.0f}}),
                      .texture = "S5BAND",
                      .texture_bytes = pvr_file(0x7C0, 0x001F, 0xFFFF, 6)}},
        .pages = {{"S5BG0T", pvr_file(0x7C1, 0x4208, 0x8410, 8)}}});
  // The boss room's models name seven further pages each, of its walls'
  // other faces, and one that their lists hold in memory: the loader takes
  // the lists, which the chapter's start asks for in the background, one
  // entry a frame.
  ModelLook room{
      .page = "S5BG1T", .size = 40.0f, .last = Skin::user, .memory_page = pvr_file(0x7D8, 0x0410, 0x4210, 4)};
  std::vector<std::pair<std::string, std::vector<uint8_t>>> room_pages = {
      {"S5BG1T", pvr_file(0x7D0, 0x0410, 0x8AA8, 8)}};
  for (uint16_t k = 1; k < 8; ++k) {
    room.more_pages.push_back("S5BG1T" + std::to_string(k));
    room_pages.emplace_back(room.more_pages.back(), pvr_file(0x7D0 + k, 0x0410, static_cast<uint16_t>(0x8AA8 + k), 8));
  }
  bank(image, disc,
       {.name_at = 0x8C0EACD1,
        .name = "STG5BG01",
        .list_at = 0x8C107F1C,
        .directory = 7,
        .models = model_files("S5BG1", {3, 2, 2, 2, 2, 2}, 80.0f, room),
        .names_at = kFileNames + 0x140,
        .pages = room_pages});
  const ModelLook beyond{.page = "S5BG2T", .size = 40.0f, .last = Skin::user};
  bank(image, disc,
       {.name_at = 0x8C0EACDA,
        .name = "STG5BG02",
        .list_at = 0x8C107FE0,
        .directory = 7,
        .models = model_files("S5BG2", {2, 3}, 80.0f, beyond),
        .names_at = kFileNames + 0x1A0,
        .pages = {{"S5BG2T", pvr_file(0x7E0, 0x8010, 0x4010, 8)}}});
}

// The enemies' hit lists: one sphere each.
void road_hits(ImageData& image) {
  hit_spheres(image, 0x8C0EAD04, kSpheres, {{0.0f, 0.0f, 0.0f, 8.0f}});
  hit_spheres(image, 0x8C0EAD0C, kSpheres + 0x10, {{0.0f, 0.0f, 0.0f, 10.0f}});
  hit_spheres(image, 0x8C0EADB4, kSpheres + 0x20, {{0.0f, 0.0f, 0.0f, 16.0f}});
  hit_spheres(image, 0x8C0EADEC, kSpheres + 0x30, {{0.0f, 0.0f, 0.0f, 24.0f}});
  hit_spheres(image, 0x8C0EAE04, kSpheres + 0x40, {{0.0f, 0.0f, 0.0f, 24.0f}});
}

// The spawn script: a wave of warpers, the ring of twelve crafts, divers
// from either side, a gunship and a cruiser, each some frames after the
// last.
void road_script(ImageData& image) {
  struct Spawn {
    int32_t frames;
    uint32_t function;
    Block block;
  };
  const float y = 150.0f;
  const Spawn spawns[] = {
      // Warpers at random places for 200 frames, one every 20 to 10 frames.
      {30, kWarpers, {{0, 0, 0, 0, 0, 0, 200.0f}, {0, 20, 10, 0}}},
      // Warpers round a turning angle.
      {240, kWarpers, {{0, 0, 0, 0, 0, 0, 120.0f}, {1, 16, 16, 1}, {{12, 0}, {16, 0x1800}}}},
      {200, kCraftRing, {{0, 60, 0}, {0, 0}}},
      {200, kDiver, {{-60, y, 0, 0, 0, 0, 0.5f, -1.5f}, {0}}},
      {30, kDiver, {{60, y, 0, 0, 0, 0, -0.5f, -1.5f}, {1}}},
      {60, kCh5Cruiser, {{0, y, 0}, {0, 0}}},
      {120, kGunship, {{-80, y, 0, 0, 0, 0, -40.0f, 60.0f, 0.0f}, {0}}},
  };
  uint32_t i = 0;
  for (const Spawn& s : spawns) {
    const std::vector<uint8_t> bytes = block_bytes(s.block);
    write_script_record(kSpawnScript, i++,
                        {.flags = 0x0004, .value = s.frames, .function = s.function, .params = bytes}, &image);
  }
  write_script_record(kSpawnScript, i, {.flags = 0x8000}, &image);
}

// The literals of the chapter's code that the road reads.
const Literal kLiterals[] = {
    // Light and fog at the start, and the overlays' pictures.
    {0x8C0B76A4, 0.75f, "light: its intensity"},
    {0x8C0B76A8, 0.25f, "light: ambient, and the fog's level"},
    {0x8C0B76B0, 100.0f, "fog near"},
    {0x8C0B76B4, 900.0f, "fog far"},
    {0x8C0B7764, 48.0f, "boss overlay: the lower lines' shift"},
    {0x8C0C51C8, 320.0f, "screen picture: x of the screen's middle"},
    {0x8C0C51CC, 240.0f, "screen picture: y of the screen's middle"},
    {0x8C0C51D0, 1.0f, "screen picture: depth"},
    // The first fades: a bluer fog nearer in 360 frames, a turned light.
    {0x8C0B77DC, 40.0f, "fog fade 1: red"},
    {0x8C0B77E0, 80.0f, "fog fade 1: green"},
    {0x8C0B77E8, 176.0f, "fog fade 1: blue"},
    {0x8C0B77EC, 80.0f, "fog fade 1: near"},
    {0x8C0B77F0, 700.0f, "fog fade 1: far"},
    {0x8C0B7878, 0.875f, "light fade 1: intensity"},
    {0x8C0B7880, 1.0f, "light fade 1: colour"},
    {0x8C0B7884, 0.875f, "light fade 1: colour"},
    {0x8C0B7888, 0.25f, "light fade 1: ambient red"},
    {0x8C0B788C, 0.25f, "light fade 1: ambient green"},
    {0x8C0B7890, 0.375f, "light fade 1: ambient blue"},
    // Warp flashes and warpers.
    {0x8C0B7C7C, 0.0625f, "warp flash: size step"},
    {0x8C0B7BA8, 0.5f, "warp flash: second sprite's scale"},
    {0x8C0B7BB0, 1.0f, "warp flash: depth"},
    {0x8C0B7E3C, 4.0f, "warper: top speed"},
    {0x8C0B7E40, 0.25f, "warper: acceleration"},
    {0x8C0B8090, 100.0f, "warpers: x range, or the circle's x radius"},
    {0x8C0B809C, 80.0f, "warpers: y range, or the circle's y radius"},
    {0x8C0B80A0, 40.0f, "warpers: nearest to a player"},
    // The ring of crafts: 100 about the middle, coming in from 300 deep,
    // shots at 3 a frame.
    {0x8C0B88D8, 100.0f, "ring craft: radius"},
    {0x8C0B8824, 300.0f, "ring craft: depth it comes in from"},
    {0x8C0B8828, 150.0f, "ring craft: widening at its leaving"},
    {0x8C0B882C, 100.0f, "ring craft: radius at its leaving"},
    {0x8C0B8838, 3.0f, "ring craft: shot speed"},
    // The second and third fades: a purple fog, a warmer light; the boss
    // room's dark fog over 2500 frames.
    {0x8C0B78E0, 104.0f, "fog fade 2: red"},
    {0x8C0B78E4, 40.0f, "fog fade 2: green"},
    {0x8C0B78EC, 120.0f, "fog fade 2: blue"},
    {0x8C0B78F0, 60.0f, "fog fade 2: near"},
    {0x8C0B78F4, 600.0f, "fog fade 2: far"},
    {0x8C0B797C, 0.625f, "light fade 2: intensity"},
    {0x8C0B7984, 1.0f, "light fade 2: colour"},
    {0x8C0B7988, 0.75f, "light fade 2: colour"},
    {0x8C0B798C, 0.375f, "light fade 2: ambient red"},
    {0x8C0B7990, 0.125f, "light fade 2: ambient green"},
    {0x8C0B7994, 0.25f, "light fade 2: ambient blue"},
    {0x8C0B79E4, 24.0f, "fog fade 3: red"},
    {0x8C0B79E8, 8.0f, "fog fade 3: green"},
    {0x8C0B79F0, 40.0f, "fog fade 3: blue"},
    {0x8C0B79F4, 40.0f, "fog fade 3: near"},
    {0x8C0B79F8, 500.0f, "fog fade 3: far"},
    // Divers: falling faster for 30 frames, firing every fourth, then
    // diving into the depth.
    {0x8C0B8B30, -0.0625f, "diver: fall acceleration"},
    {0x8C0B8B38, 0.5f, "diver: shot's share of its fall"},
    {0x8C0B8B3C, 1.0f, "diver: shot's fall"},
    {0x8C0B8B40, 0.25f, "diver: shot's spread"},
    {0x8C0B8B48, 4.0f, "diver: top dive speed"},
    {0x8C0B8B4C, 0.125f, "diver: dive acceleration"},
    // A craft's death: it falls, and one in its firing pose bursts twice.
    {0x8C0B852C, 0.125f, "craft: fall when shot down"},
    {0x8C0B8534, 6.0f, "craft: first burst's shift left"},
    {0x8C0B8554, 12.0f, "craft: second burst's shift right"},
    {0x8C0B853C, 0.5f, "craft: burst's sideways spread"},
    {0x8C0B8540, 0.5f, "craft: burst's upward spread, and its size's"},
    {0x8C0B8548, 1.5f, "craft: burst's least size"},
    {0x8C0B8550, 1.0f, "craft: burst's spin"},
    {0x8C0B8DE8, 0.25f, "gunship: pod glow flicker"},
    {0x8C0B8DF0, 1.0f, "gunship: pod glow depth"},
    // The gunship: its shake, shots, pods' charge and homing shots.
    {0x8C0B8E50, 2.0f, "gunship: death burst's size"},
    {0x8C0B8F18, 0.5f, "gunship: shake"},
    {0x8C0B9058, 2.5f, "gunship: shot speed"},
    {0x8C0B9240, 0.5f, "gunship: charge particle size"},
    {0x8C0B9248, 1.5f, "gunship: charge particle speed, and the homing shots' turn"},
    {0x8C0B924C, 24.0f, "gunship: charge particle distance"},
    {0x8C0B9250, 0.25f, "gunship: pod glow growth"},
    {0x8C0B92AC, 10.0f, "gunship: frame at which pod B charges"},
    {0x8C0B92B0, 20.0f, "gunship: frame at which pod A charges"},
    {0x8C0B93EC, 1.0f, "gunship: launch flash size"},
    {0x8C0B93F4, 1.0f, "gunship: motion step"},
    {0x8C0B9668, 0.0625f, "gunship: leaving acceleration sideways"},
    {0x8C0B966C, 512.0f, "gunship: roll by its sideways speed"},
    {0x8C0EAD5C, 1.0f, "gunship: shot flash width"},
    {0x8C0EAD60, 1.0f, "gunship: shot flash height"},
    // The cruiser: it comes down from 200 to 60 swaying 80 wide, narrowing to
    // 40, fires its fans and spins, and leaves past scroll 1500.
    {0x8C0BA314, 80.0f, "cruiser: sway at its arrival"},
    {0x8C0B9B3C, 40.0f, "cruiser: narrowest sway, and its start depth"},
    {0x8C0B9B40, 0.25f, "cruiser: sway narrowing step"},
    {0x8C0B9B4C, 60.0f, "cruiser: y at its arrival"},
    {0x8C0B9B50, 200.0f, "cruiser: y at its start"},
    {0x8C0B9B54, 0.0f, "cruiser: depth at its arrival"},
    {0x8C0B9B58, 8192.0f, "cruiser: roll at its start"},
    {0x8C0B9B94, 60.0f, "cruiser: y once arrived"},
    {0x8C0B9B98, 0.0f, "cruiser: depth once arrived"},
    {0x8C0B9C18, 1500.0f, "cruiser: scroll at which it leaves"},
    {0x8C0B9E00, 0.0625f, "cruiser: leaving acceleration"},
    {0x8C0B9E0C, 4096.0f, "cruiser: roll with its sway"},
    {0x8C0B9E10, 24.0f, "cruiser: front guns' x"},
    {0x8C0B9E14, 10.0f, "cruiser: front guns' y"},
    {0x8C0B9E18, 8.0f, "cruiser: rear guns' swing"},
    {0x8C0B9E1C, 16.0f, "cruiser: rear guns' x"},
    {0x8C0B9E20, 12.0f, "cruiser: rear guns' y"},
    {0x8C0B9E4C, 1.5f, "cruiser: left fan's shot speeds"},
    {0x8C0B9E80, 1.75f, "cruiser: left fan's shot speeds"},
    {0x8C0B9EB8, 2.0f, "cruiser: left fan's shot speeds"},
    {0x8C0B9EF8, 2.25f, "cruiser: left fan's shot speeds"},
    {0x8C0B9F28, 1.5f, "cruiser: right fan's shot speeds"},
    {0x8C0B9F5C, 1.75f, "cruiser: right fan's shot speeds"},
    {0x8C0B9F94, 2.0f, "cruiser: right fan's shot speeds"},
    {0x8C0B9FFC, 2.25f, "cruiser: right fan's shot speeds"},
    {0x8C0BA058, 1.0f, "cruiser: spin shots' speed range"},
    {0x8C0BA060, 1.5f, "cruiser: spin shots' least speed"},
    {0x8C0BA0B8, 1.0f, "cruiser: spin shots' speed range"},
    {0x8C0BA0C0, 1.5f, "cruiser: spin shots' least speed"},
    {0x8C0BA118, 1.0f, "cruiser: spin shots' speed range"},
    {0x8C0BA120, 1.5f, "cruiser: spin shots' least speed"},
    {0x8C0BA1AC, 1.0f, "cruiser: spin shots' speed range"},
    {0x8C0BA1B4, 1.5f, "cruiser: spin shots' least speed"},
};

// The literals of the scenery, the boss's arrival, the boss and its first
// phase and drones.
const Literal kBossLiterals[] = {
    // The tunnel's segments of 400, the boss room's walls and doors (opening
    // past scroll 1150), the column (turning past 1250).
    {0x8C0C52B0, 400.0f, "tunnel: segment length"},
    {0x8C0C52B8, 400.0f, "tunnel: next segment"},
    {0x8C0C52C0, 400.0f, "tunnel: last segment"},
    {0x8C0C546C, -200.0f, "boss room: back wall depth"},
    {0x8C0C5484, 200.0f, "boss room: front wall depth"},
    {0x8C0C548C, 120.0f, "boss room: upper door"},
    {0x8C0C5490, -120.0f, "boss room: lower door"},
    {0x8C0C550C, 1150.0f, "boss room: scroll at which its doors open"},
    {0x8C0C56FC, 0.5f, "boss room: turn scale, state 4"},
    {0x8C0C578C, 0.25f, "boss room: turn scale, state 5"},
    {0x8C0C5820, 0.125f, "boss room: turn scale, state 6"},
    {0x8C0C5878, 0.0625f, "boss room: turn scale, state 7"},
    {0x8C0C5594, 1.25f, "boss room: camera value in phase 1"},
    {0x8C0C5704, 200.0f, "boss room: walls' offset"},
    {0x8C0C5708, 1.5f, "boss room: camera value in part 2"},
    {0x8C0C5794, 9000.0f, "boss room: scroll of its walls' close"},
    {0x8C0C579C, 1.0f, "boss room: camera value at the close"},
    {0x8C0C5824, -4.0f, "boss room: walls' fastest close"},
    {0x8C0C5828, 0.125f, "boss room: walls' close acceleration"},
    {0x8C0C5880, 9500.0f, "boss room: scroll at its end"},
    {0x8C0C59A8, 0.0f, "column: path height at its base"},
    {0x8C0C59AC, 400.0f, "column: segment height"},
    {0x8C0C59B4, -150.0f, "column: depth"},
    {0x8C0C5A54, 1250.0f, "column: scroll at which it turns"},
    // The arrival: down from 300 to 80 and forward from 0, tilting from
    // 4096 to level, with four smoke emitters.
    {0x8C0BDD74, 300.0f, "boss arrival: start y"},
    {0x8C0BDD78, 0.0f, "boss arrival: start depth"},
    {0x8C0BD8F0, 80.0f, "boss arrival: y at its end"},
    {0x8C0BD8F4, 300.0f, "boss arrival: y at its start"},
    {0x8C0BD8FC, 0.5f, "boss arrival: half"},
    {0x8C0BD900, 60.0f, "boss arrival: bob depth"},
    {0x8C0BD904, 0.0f, "boss arrival: depth"},
    {0x8C0BD93C, 80.0f, "boss arrival: y once down"},
    {0x8C0BD944, 0.0f, "boss arrival: depth once down"},
    {0x8C0BD980, 0.5f, "boss arrival: tilt half"},
    {0x8C0BD984, 4096.0f, "boss arrival: tilt"},
    {0x8C0BDA78, 0.5f, "boss arrival: smoke spread"},
    {0x8C0BDA7C, 0.25f, "boss arrival: smoke rise"},
    {0x8C0BDA80, 0.5f, "boss arrival: late smoke size range"},
    {0x8C0BDA84, 1.0f, "boss arrival: late smoke least size"},
    {0x8C0BDAC0, 1.0f, "boss arrival: early smoke size range"},
    {0x8C0BDAC4, 2.0f, "boss arrival: early smoke least size"},
    {0x8C0BDAC8, -10.0f, "boss arrival: smoke depth"},
    {0x8C0BDB50, 30.0f, "boss arrival: emitter 1 x"},
    {0x8C0BDB54, 10.0f, "boss arrival: emitter 1 y"},
    {0x8C0BDB5C, 1.0f, "boss arrival: emitter 1 spin"},
    {0x8C0BDBB8, 15.0f, "boss arrival: emitter 2 x"},
    {0x8C0BDBBC, 20.0f, "boss arrival: emitter 2 y"},
    {0x8C0BDBC4, 1.0f, "boss arrival: emitter 2 spin"},
    {0x8C0BDC20, 15.0f, "boss arrival: emitter 3 x"},
    {0x8C0BDC24, 20.0f, "boss arrival: emitter 3 y"},
    {0x8C0BDC2C, 1.0f, "boss arrival: emitter 3 spin"},
    {0x8C0BDC9C, 30.0f, "boss arrival: emitter 4 x"},
    {0x8C0BDCA0, 10.0f, "boss arrival: emitter 4 y"},
    {0x8C0BDCA8, 1.0f, "boss arrival: emitter 4 spin"},
    // The boss at y 80; phase 1's sway up to 40 wide, 30 below, its homing
    // volleys and streams.
    {0x8C0BD6D8, 80.0f, "boss: start y"},
    {0x8C0BD6DC, 0.0f, "boss: start depth"},
    {0x8C0BB348, 40.0f, "boss phase 1: widest sway"},
    {0x8C0BB34C, 0.25f, "boss phase 1: sway widening"},
    {0x8C0BB358, -30.0f, "boss phase 1: sway's y"},
    {0x8C0BB56C, 1.0f, "boss phase 1: homing shots' turn"},
    {0x8C0BB570, 3.0f, "boss phase 1: homing shots' top speed"},
    {0x8C0BB574, 1.0f, "boss phase 1: homing shots' start speed"},
    {0x8C0BB5C8, 1.0f, "boss phase 1: homing flash depth"},
    {0x8C0BB698, 1.0f, "boss phase 1: stream A speed range"},
    {0x8C0BB69C, 1.5f, "boss phase 1: stream A least speed"},
    {0x8C0BB73C, 1.0f, "boss phase 1: stream A flash depth"},
    {0x8C0BB740, 1.0f, "boss phase 1: stream A flash size"},
    {0x8C0BB7AC, 1.0f, "boss phase 1: stream B speed range"},
    {0x8C0BB7B0, 2.0f, "boss phase 1: stream B least speed"},
    {0x8C0BB83C, 1.0f, "boss phase 1: stream B flash depth"},
    {0x8C0BB840, 1.0f, "boss phase 1: stream B flash size"},
    {0x8C0BB898, 2.5f, "boss phase 1: stream C speed"},
    {0x8C0BB8EC, 1.0f, "boss phase 1: stream C flash depth"},
    {0x8C0BB8F0, 1.0f, "boss phase 1: stream C flash size"},
    // The first drones: from 25 either side, down from 150 and 60 deep to
    // 40, fanning eight shots every fourth frame.
    {0x8C0BB268, 150.0f, "boss drone 1: start y"},
    {0x8C0BB26C, 60.0f, "boss drone 1: start depth"},
    {0x8C0BB270, 40.0f, "boss drone 1: end y"},
    {0x8C0BB280, 2560.0f, "boss drone 1: fan closing span"},
    {0x8C0BB284, 4096.0f, "boss drone 1: heading swing"},
    {0x8C0BB288, 27648.0f, "boss drone 1: heading"},
    {0x8C0BB290, 0.0f, "boss drone 1: shots' depth"},
    {0x8C0BB294, 2.0f, "boss drone 1: shots' speed"},
    {0x8C0BEA50, 0.25f, "boss drone: glow flicker"},
    {0x8C0BEA54, 1.0f, "boss drone: glow depth"},
    {0x8C0BEB24, 1.0f, "boss drone: motion step"},
    {0x8C0BE0E8, 10430.378f, "boss lasers: radians to angle units, seeking a ship"},
};

// The literals of the boss's later states: the breaks and their explosions,
// the moves between the phases, the second and third phases, the missiles,
// the second drones, the bursts, the overlays and the death.
const Literal kLaterBossLiterals[] = {
    {0x8C0BC8B8, 2.0f, "boss: armour explosion's shift toward the eye"},
    {0x8C0BC8BC, 1.5f, "boss: armour explosion's size"},
    {0x8C0BC9FC, 0.5f, "boss: move to phase 2, half"},
    {0x8C0BCA00, 60.0f, "boss: move to phase 2, y"},
    {0x8C0BCA04, 0.0f, "boss: move to phase 2, depth"},
    {0x8C0BCA6C, 60.0f, "boss: phase 2's y"},
    {0x8C0BCA70, 0.0f, "boss: phase 2's depth"},
    {0x8C0BCB14, 3.0f, "boss: broken side part's missile, top speed"},
    {0x8C0BCB18, 1.5f, "boss: broken side part's missile, start speed"},
    {0x8C0BCCBC, 2.0f, "boss: side part explosion's shift toward the eye"},
    {0x8C0BCCC0, 2.0f, "boss: side part explosion's size"},
    {0x8C0BCE20, 1.0f, "boss: node and shape motions' step from phase 2's end"},
    {0x8C0BCEC4, 0.5f, "boss: move to phase 3, half"},
    {0x8C0BCEC8, 70.0f, "boss: move to phase 3, y"},
    {0x8C0BCECC, 0.0f, "boss: move to phase 3, depth"},
    {0x8C0BCF44, 70.0f, "boss: phase 3's y"},
    {0x8C0BCF48, 0.0f, "boss: phase 3's depth"},
    {0x8C0BD268, 0.5f, "boss: death's shape step, and its explosions' least size"},
    {0x8C0BD270, 16.0f, "boss: death explosions' spread and shift"},
    {0x8C0BD278, 0.01f, "boss: death explosions' speed by the count"},
    {0x8C0BD27C, 0.5f, "boss: death explosions' rise"},
    {0x8C0BD288, 0.005f, "boss: death explosions' growth by the count left"},
    {0x8C0BD28C, 0.25f, "boss: death explosions' size spread, and its sinking"},
    {0x8C0BD290, 1.0f, "boss: death explosions' spin"},
    {0x8C0BD294, 0.99f, "boss: death's drift to the middle"},
    {0x8C0BD298, 1.0f, "boss: death sequence's float"},
    {0x8C0BBD54, 40.0f, "boss phase 2: widest sway"},
    {0x8C0BBD58, 0.25f, "boss phase 2: sway widening"},
    {0x8C0BBD64, 20.0f, "boss phase 2: sway's y"},
    {0x8C0BBD68, 3.0f, "boss phase 2: missiles' top speed"},
    {0x8C0BBD6C, 1.5f, "boss phase 2: missiles' start speed"},
    {0x8C0BC114, 40.0f, "boss phase 3: widest sway"},
    {0x8C0BC118, 0.25f, "boss phase 3: sway widening"},
    {0x8C0BC124, 20.0f, "boss phase 3: sway's y"},
    {0x8C0BC128, -10.0f, "boss phase 3: muzzle below the middle"},
    {0x8C0BC12C, 0.0f, "boss phase 3: muzzle depth"},
    {0x8C0BC228, 2.0f, "boss phase 3: sweeping pairs' speed"},
    {0x8C0BC398, 8192.0f, "boss phase 3: core turn from, even kind"},
    {0x8C0BC334, 8192.0f, "boss phase 3: core turn to, odd kind"},
    {0x8C0BC4F4, 0.5f, "boss phase 3: core turn's half"},
    {0x8C0BC5AC, 2.5f, "boss phase 3: aimed fans' speed"},
    {0x8C0BC014, 1.0f, "boss core glow: depth"},
    {0x8C0BA578, 48.0f, "boss overlay 2: the lower lines' shift"},
    {0x8C0BA5E8, 48.0f, "boss overlay 3: the lower lines' shift"},
    {0x8C0BAEF4, 20.0f, "boss burst: height and depth"},
    {0x8C0BAEF8, 1.0f, "boss burst: shock ring's size"},
    {0x8C0BAF04, 2.0f, "boss burst: explosion's size"},
    {0x8C0BAF08, 1.0f, "boss burst: explosion's spin"},
    {0x8C0BAF14, 0.5f, "boss burst: ring's fade"},
    {0x8C0BAF18, 1.0f, "boss burst: particles' speed range, ring's growth"},
    {0x8C0BAF1C, 4.0f, "boss burst: ring's first size"},
    {0x8C0BAF24, 1.5f, "boss burst: particles' least speed"},
    {0x8C0BAF28, 0.95f, "boss burst: particles' drag"},
    {0x8C0BAF30, 0.5f, "boss burst: particles' size"},
    {0x8C0BAF34, 2.0f, "boss burst: particles' spread"},
    {0x8C0BAF38, 3.0f, "boss burst: last particles' speed"},
    {0x8C0BA984, 0.5f, "boss draw: half, the light between both side parts"},
    {0x8C0BAB9C, 10.0f, "boss draw: light's lift"},
    {0x8C0BABA4, 1.0f, "boss draw: light's intensity"},
    {0x8C0BABAC, 100.0f, "boss draw: light's reach"},
    {0x8C0BBB4C, 60.0f, "boss drone 2: start depth"},
    {0x8C0BBB5C, 1.0f, "boss drone 2: shots' speed range"},
    {0x8C0BBB60, 1.5f, "boss drone 2: shots' least speed"},
    {0x8C0BF304, 1.0f, "boss missile: start speed factor"},
    {0x8C0BF310, 1.0f, "boss missile: flame's first scale"},
    {0x8C0BEF28, 0.875f, "boss missile: aim's hold"},
    {0x8C0BEF30, 0.125f, "boss missile: aim's pull toward the player"},
    {0x8C0BEF8C, 1.0f, "boss missile: flame's size"},
    {0x8C0BEFD0, 0.0625f, "boss missile: flame's growth"},
    {0x8C0BF034, 10430.378f, "boss missile: radians to angle units"},
    {0x8C0BF0C8, 0.5f, "boss missile: speed's blend"},
    {0x8C0BF0CC, 60.0f, "boss missile: way flown before it homes"},
    {0x8C0BF18C, 0.5f, "boss missile: smoke's size range"},
    {0x8C0BF190, 1.0f, "boss missile: smoke's least size"},
    {0x8C0BEE48, -170.0f, "boss missile: field left"},
    {0x8C0BEE4C, 170.0f, "boss missile: field right"},
    {0x8C0BEE50, -130.0f, "boss missile: field bottom"},
    {0x8C0BEE54, 140.0f, "boss missile: field top"},
    {0x8C0BF180, 1.0f, "boss missile: way flown a frame"},
    // The cruiser's break and return.
    {0x8C0B9844, 1600.0f, "cruiser return: scroll past which it leaves"},
    {0x8C0B9950, -1.0f, "cruiser break: the return's x, mirrored"},
    {0x8C0B9954, 20.0f, "cruiser break: the return's y below it"},
    {0x8C0B99C8, 0.25f, "cruiser burst: death bullets' scatter"},
    {0x8C0B99CC, 1.5f, "cruiser burst: death bullets' speed"},
    {0x8C0B99D0, 0.5f, "cruiser burst: death bullets' jitter by size"},
    {0x8C0B9A50, -1.0f, "cruiser: fall speed once broken"},
    {0x8C0BA418, 0.5f, "shard: radius growth"},
    {0x8C0BA4B0, 4.0f, "shard: first radius"},
    // The third drones: from either side, down from 150 and 60 deep to 40,
    // 40 either side.
    {0x8C0BBF8C, 150.0f, "boss drone 3: start y"},
    {0x8C0BBF90, 60.0f, "boss drone 3: start depth"},
    {0x8C0BBF94, 40.0f, "boss drone 3: post x, right"},
    {0x8C0BBF98, -40.0f, "boss drone 3: post x, left"},
    {0x8C0BBF9C, 40.0f, "boss drone 3: post y"},
    {0x8C0BBFA8, 2.5f, "boss drone 3: shot speed"},
    // The laser charges and lasers: the charge shrinks for 15 frames, the
    // laser leaves at 0.75 and speeds up to 6, the spark shrinks by 0.75 a
    // frame until it is no bigger than 0.25.
    {0x8C0BE720, 1.0f, "boss laser charge: depth"},
    {0x8C0BE72C, 0.25f, "boss laser charge: flare flicker"},
    {0x8C0BE838, 1.5f, "boss laser charge: first size"},
    {0x8C0BE850, 0.0625f, "boss laser charge: shrink a frame"},
    {0x8C0BE83C, 0.75f, "boss laser: first speed, and the spark's shrink factor"},
    {0x8C0BE84C, 1.5f, "boss laser charge: spark's size"},
    {0x8C0BE854, 0.25f, "boss laser charge: spark's end size"},
    {0x8C0BE264, 1.125f, "boss laser: speed-up near its heading"},
    {0x8C0BE268, 6.0f, "boss laser: top speed"},
    {0x8C0BE1C4, 0.875f, "boss laser: slow-down off its heading"},
    {0x8C0BE1C8, 1.0f, "boss laser: least speed"},
    {0x8C0BE07C, -170.0f, "boss laser: field left"},
    {0x8C0BE080, 170.0f, "boss laser: field right"},
    {0x8C0BE084, -130.0f, "boss laser: field bottom"},
    {0x8C0BE088, 140.0f, "boss laser: field top"},
    {0x8C0BE37C, 0.0625f, "boss laser: fading ribbon's v start step"},
    {0x8C0BE3F4, 0.0625f, "boss laser: full ribbon's v step"},
    {0x8C0BE4D4, 10430.378f, "boss laser: radians to angle units"},
    {0x8C0BE4E0, 3.0f, "boss laser: ribbon's half width"},
    {0x8C0BDF54, 1.0f, "boss laser: ribbon's u across"},
    {0x8C0BDFF4, 1.0f, "boss laser: cleared laser's effect scale"},
    {0x8C0BE2D4, 1.0f, "boss laser: absorbed laser's effect scale"},
    {0x8C0BF544, -170.0f, "boss mine: field left"},
    {0x8C0BF548, 170.0f, "boss mine: field right"},
    {0x8C0BF54C, -130.0f, "boss mine: field bottom"},
    {0x8C0BF550, 140.0f, "boss mine: field top"},
    {0x8C0BF56C, 1.0f, "boss mine: depth on its frames"},
    {0x8C0BF570, 1.5f, "boss mine: depth off its frames"},
    {0x8C0BEDE0, 0.25f, "boss missile: flame flicker"},
    {0x8C0BEDE4, 1.0f, "boss missile: flame depth"},
    // The boss timer's place and text.
    {0x8C07B5C0, 1.0f, "boss timer: text depth"},
    {0x8C07B4E4, 80.0f, "boss timer: slide-in distance"},
    {0x8C07B4E8, 24.0f, "boss timer: y, monitor on its side"},
    {0x8C07B4EC, 600.0f, "boss timer: x, monitor on its side"},
    {0x8C07B4F4, 24.0f, "boss timer: y, usual monitor"},
    {0x8C07B4F8, 440.0f, "boss timer: x, usual monitor"},
};

// The boss's later tables: the core glow's scale, phase 3's fan-period
// floors and aimed-fan steps, the light's colour, the parts' and laser
// points, the second drones' posts and periods, the drones' explosion
// offset, and the boss timer's texts and the gauge's colours.
void road_later_boss(ImageData& image) {
  literals(image, kLaterBossLiterals);
  image.f32(0x8C107888, 1.0f, "boss core glow: scale x");
  image.f32(0x8C10788C, 1.0f, "boss core glow: scale y");
  const uint16_t floors[5] = {40, 44, 48, 52, 56};
  for (uint32_t i = 0; i < 5; ++i)
    image.u16(0x8C107890 + 2 * i, floors[i], "boss phase 3: fan-period floor by mercy");
  for (uint32_t d = 0; d < 3; ++d) {
    image.u32(0x8C10789C + 4 * d, 0x400 - 0x100 * d, "boss phase 3: aimed-fan step floor by difficulty");
    image.u32(0x8C1078A8 + 4 * d, 0x100, "boss phase 3: aimed-fan step decrement by difficulty");
  }
  const float light[3] = {1.0f, 0.5f, 0.25f};
  const float armour[3] = {0.0f, 8.0f, 0.0f};
  const float sides[6] = {-30.0f, 0.0f, 0.0f, 30.0f, 0.0f, 0.0f};
  for (uint32_t i = 0; i < 3; ++i) {
    image.f32(0x8C107834 + 4 * i, light[i], "boss draw: light colour");
    image.f32(0x8C107840 + 4 * i, armour[i], "boss draw: armour plate's point");
    image.f32(0x8C107A0C + 4 * i, i == 2 ? -4.0f : 0.0f, "boss drone: explosion's offset");
  }
  for (uint32_t i = 0; i < 6; ++i)
    image.f32(0x8C10781C + 4 * i, sides[i], "boss draw: side parts' points");
  // Twelve laser points on a ring of 20 about the core.
  for (uint32_t k = 0; k < 12; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
    const float p[3] = {20.0f * std::cos(a), 20.0f * std::sin(a), 0.0f};
    for (uint32_t i = 0; i < 3; ++i)
      image.f32(0x8C10775C + 12 * k + 4 * i, p[i], "boss laser points");
  }
  const float posts[4] = {-50.0f, 50.0f, 40.0f, 40.0f};
  for (uint32_t i = 0; i < 2; ++i) {
    image.f32(0x8C107854 + 4 * i, posts[i], "boss drone 2: post x");
    image.f32(0x8C107864 + 4 * i, posts[2 + i], "boss drone 2: post y");
  }
  const uint8_t shots[5] = {20, 24, 28, 32, 36};
  for (uint32_t i = 0; i < 5; ++i)
    image.u8(0x8C107880 + i, shots[i], "boss drone 3: shot period by mercy");
  for (uint32_t i = 0; i < 3; ++i)
    image.f32(0x8C107A18 + 4 * i, i == 2 ? 4.0f : 0.0f, "boss drone: node point");
  const uint16_t periods[5] = {30, 36, 42, 48, 54};
  for (uint32_t i = 0; i < 5; ++i)
    image.u16(0x8C107874 + 2 * i, periods[i], "boss drone 2: volley period by mercy");
  image.text(0x8C0D15DD, "%3d", "boss timer: text from 100 seconds");
  image.text(0x8C0D15E4, "%02d", "boss timer: text below 100 seconds");
  image.text(0x8C0D15ED, "%02d", "boss timer: first text below 100 seconds");
  const uint32_t colours[16] = {0xFFFF4040, 0xFFFF8040, 0xFFFFC040, 0xFFFFFF40, 0xFFC0FF40, 0xFF80FF40,
                                0xFF40FF40, 0xFF40FF80, 0xFF40FFC0, 0xFF40FFFF, 0xFF40C0FF, 0xFF4080FF,
                                0xFF4040FF, 0xFF8040FF, 0xFFC040FF, 0xFFFF40FF};
  for (uint32_t i = 0; i < 16; ++i)
    image.u32(game::enemies::kGaugeColours + 4 * i, colours[i], "hit-point gauge colours by layer");
}

// The effects' frame tables, which chapter 5's road is the first to run
// long enough to show them unset (an unset table let its effects step
// through memory for thousands of frames): a burst's four sprites of three
// frames each, then its fade; a drift's four of four.
void road_effect_frames(ImageData& image) {
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t last = i == 3 ? 0x80000000u : 0u;
    image.u32(0x8C0D187C + 8 * i, 0x10900 + i, "burst frames: sprite");
    image.u32(0x8C0D1880 + 8 * i, last | 3, "burst frames: frames, the last ends");
    image.u32(0x8C0D17F4 + 8 * i, 0x10A00 + i, "drift frames: sprite");
    image.u32(0x8C0D17F8 + 8 * i, last | 4, "drift frames: frames, the last ends");
  }
}

// The ships' homing lasers, which chapter 5's road is the first to release:
// their launch speed and headings, their steering, their field, their
// ribbon, the release's flares and ring, and their body.
const Literal kLaserLiterals[] = {
    {0x8C076078, 3.0f, "homing laser: launch speed"},
    {0x8C077BD8, 10430.378f, "homing laser: radians to angle units, aiming"},
    {0x8C077C70, 10430.378f, "homing laser: radians to angle units, seeking"},
    {0x8C07810C, 10430.378f, "homing laser: radians to angle units, ribbon"},
    {0x8C077DD0, 1.125f, "homing laser: speed-up near its heading"},
    {0x8C077DD4, 12.0f, "homing laser: top speed"},
    {0x8C077D70, 0.875f, "homing laser: slow-down off its heading"},
    {0x8C077D74, 2.0f, "homing laser: least speed"},
    {0x8C077B70, -170.0f, "homing laser: field left"},
    {0x8C077B74, 170.0f, "homing laser: field right"},
    {0x8C077B78, -130.0f, "homing laser: field bottom"},
    {0x8C077B7C, 140.0f, "homing laser: field top"},
    {0x8C078034, 0.0625f, "homing laser: ribbon's v step"},
    {0x8C077FAC, 0.0625f, "homing laser: fading ribbon's v start step"},
    {0x8C077978, 1.0f, "homing laser: ribbon's u across"},
    {0x8C075F14, 1.0f, "release ring: size"},
    {0x8C075F0C, 4.0f, "release ring: growth"},
    {0x8C075F10, 0.5f, "release ring: fade"},
    {0x8C078488, 2.0f, "release flare: first scale"},
    {0x8C07848C, 0.125f, "release flare: shrink a frame"},
    {0x8C078490, 1.0f, "release flare: least scale"},
    {0x8C07849C, 8.0f, "release flare: second flare's x"},
    {0x8C0784A0, -8.0f, "release flare: first flare's x"},
    {0x8C0784A4, 4.0f, "release flare: below the ship"},
    {0x8C0783A8, 1.0f, "release flare: depth"},
    {0x8C0783B0, 1.0f, "release flare: size"},
};

// The twelve launch headings of a release: six pairs fanning out to either
// side and back.
void road_lasers(ImageData& image) {
  const int32_t headings[12] = {0x3000, -0x3000, 0x4000, -0x4000, 0x5000, -0x5000,
                                0x6000, -0x6000, 0x2000, -0x2000, 0x7000, -0x7000};
  for (uint32_t i = 0; i < 12; ++i)
    image.u32(0x8C0D1238 + 4 * i, static_cast<uint32_t>(headings[i]), "homing laser launch headings");
  hit_spheres(image, 0x8C0D1394, kSpheres + 0x140, {{0.0f, 0.0f, 0.0f, 6.0f}});
  literals(image, kLaserLiterals);
}

// The core's shape motions 0 to 2 (the opening, the loop, the death): one
// keyless motion of 60 frames for the shape model's three nodes, without
// shape keys.
void road_shapes(ImageData& image) {
  constexpr uint32_t kMotion = kSpheres + 0x150, kMotionData = kMotion + 12;
  image.pointer(kMotion, kMotionData, "core shape motion: node data");
  image.u32(kMotion + 4, 60, "core shape motion: frames");
  image.u32(kMotion + 8, 0x21 | 2u << 16, "core shape motion: position and angles, two elements");
  for (uint32_t i = 0; i < 3 * 16; i += 4)
    image.u32(kMotionData + i, 0, "core shape motion: no keys");
  // The 3-D library's drawer record, whose word 12 the shape-motion and
  // motion-link draws set to the model drawer they walk with; on the road
  // only the core's shape draws that way.
  constexpr uint32_t kDrawer = kMotionData + 3 * 16;
  for (uint32_t i = 0; i < 16; i += 4)
    image.u32(kDrawer + i, 0, "3-D library drawer record");
  image.pointer(game::ninja::kDrawerRecord, kDrawer, "3-D library drawer record");
  for (uint32_t n = 0; n < 3; ++n) {
    image.pointer(0x8C107678 + 4 * n, kMotion, "core shape motions");
    image.u32(0x8C107684 + 4 * n, 0, "core shape motions: no shape keys");
    image.u32(0x8C107690 + 4 * n, 0, "core shape lists: none");
  }
}

// The boss's tables: its parts' points, its hit lists by part, phase 1's
// stream periods by mercy.
void road_boss(ImageData& image) {
  // Sixteen part points, four on each armour plate.
  for (uint32_t k = 0; k < 16; ++k) {
    const float x = -36.0f + 24.0f * static_cast<float>(k / 4), y = -8.0f + 6.0f * static_cast<float>(k % 4);
    const float p[3] = {x, y, 0.0f};
    for (uint32_t i = 0; i < 3; ++i)
      image.f32(0x8C10769C + 12 * k + 4 * i, p[i], "boss part points");
  }
  // The four armour plates, 16 apart about the boss's middle (the boss
  // and the arrival draw them there).
  for (uint32_t k = 0; k < 4; ++k) {
    const float p[3] = {-24.0f + 16.0f * static_cast<float>(k), 0.0f, 0.0f};
    for (uint32_t i = 0; i < 3; ++i)
      image.f32(0x8C1077EC + 12 * k + 4 * i, p[i], "boss arrival plates");
  }
  const uint8_t periods[5] = {16, 20, 24, 28, 32};
  for (uint32_t i = 0; i < 5; ++i)
    image.u8(0x8C10784C + i, periods[i], "boss phase 1: stream period by mercy");
  // Each part's body: shields, armour, sides, core, and the drones', the
  // lasers', missiles', mines'.
  const uint32_t lists[] = {0x8C1078C4, 0x8C1078EC, 0x8C1078FC, 0x8C10791C, 0x8C107954, 0x8C10796C, 0x8C1079B4,
                            0x8C1079CC, 0x8C1079F4, 0x8C1079FC, 0x8C107A04, 0x8C107A64, 0x8C107A94, 0x8C107ADC};
  const float radii[] = {8, 14, 14, 8, 16, 16, 16, 16, 20, 20, 6, 10, 4, 6};
  uint32_t at = kSpheres + 0x50;
  for (uint32_t i = 0; i < std::size(lists); ++i, at += 0x10)
    hit_spheres(image, lists[i], at, {{0.0f, 0.0f, 0.0f, radii[i]}});
}

// The final battle: it comes in from 300 deep to 60 above the middle over
// 256 frames, charges, fires its spirals, hops between points firing
// double spirals, fires its ring waves from the middle, and leaves upward
// over 256 frames; its orbs, spiral bullets and chain bullets leave the
// field as the boss's missiles do.
constexpr float kTurn = 10430.378f; // 16-bit angle units a radian
const Literal kFinalLiterals[] = {
    // The overlays' pictures side by side.
    {0x8C0BF750, 40.0f, "final overlay 1: first pair's shift"},
    {0x8C0BF758, 20.0f, "final overlay 1: second pair's shift"},
    {0x8C0BF75C, -20.0f, "final overlay 1: last pair's shift"},
    {0x8C0BF7AC, 0.0f, "final overlay 2: shift"},
    // The battle: its set-up, ease in and charge.
    {0x8C0C0924, 40.0f, "final battle: charge particles' distance at the start"},
    {0x8C0C0928, 0.5f, "final battle: charge particles' step at the start"},
    {0x8C0C0930, 300.0f, "final battle: depth it comes in from"},
    {0x8C0C0934, 60.0f, "final battle: y it comes in to"},
    {0x8C0C0A0C, 128.0f, "final battle: ease-in step"},
    {0x8C0C0A10, 32768.0f, "final battle: ease-in end"},
    {0x8C0C0A18, 0.5f, "final battle: ease-in weight, half"},
    {0x8C0C0A80, 1.0f, "final battle: flash size at its start"},
    {0x8C0C0B5C, 0.125f, "final battle: charge particles' distance growth"},
    {0x8C0C0B60, 2.0f, "final battle: charge particles' step at most"},
    {0x8C0C0B64, 0.01f, "final battle: charge particles' step growth"},
    {0x8C0C0B6C, 0.01f, "final battle: flash growth while charging"},
    {0x8C0C0B78, 3.0f, "final battle: flash size once charged"},
    {0x8C0C0B7C, 2.0f, "final battle: glow size once charged"},
    {0x8C0C0BE4, 0.02f, "final battle: glow shrink while spiralling"},
    {0x8C0C0C7C, 8.0f, "final battle: chain fans' shock ring size"},
    {0x8C0C0C84, 1.0f, "final battle: chain fans' shock ring scale"},
    {0x8C0C06A0, 0.125f, "final battle: flash flicker"},
    {0x8C0C06AC, 1.0f, "final battle: flash depth"},
    {0x8C0C0704, 1.5f, "final battle: charge particles' size"},
    // Leaving, the rings of its end and its explosions.
    {0x8C0C0EC4, 250.0f, "final battle: y it leaves to"},
    {0x8C0C0F48, 128.0f, "final battle: ease-away step"},
    {0x8C0C0F4C, 32768.0f, "final battle: ease-away end"},
    {0x8C0C0F54, 0.5f, "final battle: ease-away weight, half"},
    {0x8C0C1030, 60.0f, "final battle: closing rings' size"},
    {0x8C0C1050, 3.0f, "final battle: explosion rings' first size"},
    {0x8C0C1204, 0.5f, "final battle: explosion rings' rise"},
    {0x8C0C1208, 0.96f, "final battle: explosion rings' drag"},
    {0x8C0C120C, 0.5f, "final battle: explosion rings' speed range by size"},
    {0x8C0C1214, 0.25f, "final battle: explosion rings' shrink"},
    // Chain fans and orbs.
    {0x8C0C12D4, 20.0f, "final battle: chain bullets' distance out"},
    {0x8C0C13A0, 2.0f, "final battle: chain bullets' speed"},
    {0x8C0C142C, 0.05f, "final battle: orbs' acceleration"},
    {0x8C0C1430, 3.0f, "final battle: orbs' top speed"},
    {0x8C0C1434, 1.0f, "final battle: orbs' speed range"},
    {0x8C0C14F8, 1.0f, "final battle: motion step"},
    {0x8C0C1DE0, 1.0f, "final orb: depth"},
    {0x8C0C1C74, -170.0f, "final orb: field left"},
    {0x8C0C1C78, 170.0f, "final orb: field right"},
    {0x8C0C1C7C, -130.0f, "final orb: field bottom"},
    {0x8C0C1C80, 140.0f, "final orb: field top"},
    {0x8C0C1C94, 0.96f, "final orb: slowing"},
    {0x8C0C1C98, 1.0f, "final orb: core size at most"},
    {0x8C0C1C9C, 0.05f, "final orb: core growth, and the glow's narrowing"},
    {0x8C0C1CA0, 2.0f, "final orb: glow size at most"},
    {0x8C0C1CA4, 0.05f, "final orb: glow growth"},
    {0x8C0C1CA8, 0.1f, "final orb: speed at which it stops"},
    {0x8C0C1CAC, 1.0f, "final orb: glow size at which it sets off"},
    {0x8C0C1ABC, 0.125f, "final orb: flicker"},
    {0x8C0C1AC4, 0.5f, "final orb: glow depth"},
    {0x8C0C1AC8, 1.5f, "final orb: glow depth, other frames"},
    // The spirals and the spiral bullets.
    {0x8C0BFD74, 0.25f, "final spirals: speed step between tiers"},
    {0x8C0BFD78, 1.5f, "final spirals: base speed"},
    {0x8C0BFD7C, 16.0f, "final spirals: distance out"},
    {0x8C0BFD84, 0.0f, "final spirals: depth"},
    {0x8C0BFD8C, 0.05f, "final spirals: speed step's shrink"},
    {0x8C0BFD90, 3.0f, "final spirals: base speed at most"},
    {0x8C0BFD94, 0.1f, "final spirals: base speed's growth"},
    {0x8C0C1984, 1.0f, "spiral bullet: depth"},
    {0x8C0C1988, 16.0f, "spiral bullet: field margin"},
    {0x8C0C198C, 4.0f, "spiral bullet: distance at its start"},
    {0x8C0C1874, -170.0f, "spiral bullet: field left"},
    {0x8C0C1878, 170.0f, "spiral bullet: field right"},
    {0x8C0C187C, -130.0f, "spiral bullet: field bottom"},
    {0x8C0C1880, 140.0f, "spiral bullet: field top"},
    {0x8C0C16F4, -160.0f, "spiral bullet: drawn from x"},
    {0x8C0C16F8, 160.0f, "spiral bullet: drawn to x"},
    {0x8C0C16FC, -120.0f, "spiral bullet: drawn from y"},
    {0x8C0C1700, 130.0f, "spiral bullet: drawn to y"},
    {0x8C0C1710, 12.0f, "spiral bullet: distance within which it blinks"},
    {0x8C0C1718, 0.5f, "spiral bullet: depth"},
    {0x8C0C171C, 1.5f, "spiral bullet: depth, other frames"},
    // Aim, rings, moving rings and ring waves.
    {0x8C0BF890, 0.5f, "final aim: the players' middle"},
    {0x8C0BF898, kTurn, "final aim: angle units a radian"},
    {0x8C0BFA1C, 2.0f, "final ring close: scale"},
    {0x8C0BFA20, 30.0f, "final ring close: frames to close"},
    {0x8C0BF958, 1.0f, "final ring end: growth by size"},
    {0x8C0BF960, 30.0f, "final ring end: frames"},
    {0x8C0BFADC, 10.0f, "final ring start: radius"},
    {0x8C0BFAE0, 4.0f, "final ring start: growth"},
    {0x8C0BFF9C, 80.0f, "final moving rings: right points' range"},
    {0x8C0BFFA0, 20.0f, "final moving rings: right points' least x"},
    {0x8C0BFF44, 80.0f, "final moving rings: left points' range"},
    {0x8C0BFF48, 100.0f, "final moving rings: left points' farthest x"},
    {0x8C0BFFA4, 60.0f, "final moving rings: points' y range"},
    {0x8C0BFFA8, 20.0f, "final moving rings: points' least y"},
    {0x8C0C001C, 16384.0f, "final moving rings: ease end"},
    {0x8C0C0094, 1.0f, "final moving rings: first volley's growth"},
    {0x8C0C0160, 1.5f, "final moving rings: second volley's growth"},
    {0x8C0C0418, 40.0f, "final ring waves: y of their point"},
    {0x8C0C041C, 128.0f, "final ring waves: ease step"},
    {0x8C0C0420, 16384.0f, "final ring waves: ease end"},
    {0x8C0C042C, 32768.0f, "final ring waves: chain fans' angle"},
    {0x8C0C0440, 0.75f, "final ring waves: growth"},
    // The link bullets of the chain fans (the first of the game's link
    // bullets on the road).
    {0x8C07E3DC, 1.0f, "link bullet: depth"},
    {0x8C07E3E8, 0.25f, "link bullet: width flicker"},
    {0x8C07E3F0, kTurn, "link bullet: angle units a radian"},
    {0x8C07E3F8, 16.0f, "link bullet: sprite length"},
    {0x8C07DD80, -170.0f, "link bullet: field left"},
    {0x8C07DD84, 170.0f, "link bullet: field right"},
    {0x8C07DD88, -130.0f, "link bullet: field bottom"},
    {0x8C07DD8C, 140.0f, "link bullet: field top"},
    {0x8C07DE44, kTurn, "link bullet: angle units a radian, absorbed"},
    {0x8C07DE4C, 8.0f, "link bullet: absorbed, distance from the ship"},
    {0x8C07E094, 0.25f, "link bullet: width flicker"},
    {0x8C07E098, 0.5f, "link bullet: spark's sideways spread"},
    {0x8C07E09C, 4.0f, "link bullet: spark's lengthways spread"},
    {0x8C07E0B4, 0.5f, "link bullet: spark's least size"},
    {0x8C07E13C, 0.8f, "link bullet: spark's shrink"},
    {0x8C07DCF8, 32.0f, "link bullet: sprite length between two"},
    {0x8C07DCFC, 16.0f, "link bullet: sprite length at a chain's end"},
    {0x8C07DD04, kTurn, "link bullet: angle units a radian, drawn"},
    {0x8C07DD30, 1.0f, "link bullet: spark depth"},
};

// The closing sequence: the ships fly to their formation, charge and fire
// their lasers at the battle, burst; its pictures side by side. The ship
// sequence before the boss: its glides' speed.
const Literal kClosingLiterals[] = {
    {0x8C0C5024, 0.5f, "closing: glow size at its start"},
    {0x8C0C4784, 40.0f, "closing: view's orbit height"},
    {0x8C0C4790, 0.5f, "closing: charge particles' step at the start"},
    {0x8C0C48A4, 0.02f, "closing: glow growth in formation"},
    {0x8C0C48A8, 0.25f, "closing: charge particles' distance growth in formation"},
    {0x8C0C48AC, 0.01f, "closing: charge particles' step growth in formation"},
    {0x8C0C49CC, 0.02f, "closing: glow growth while charging"},
    {0x8C0C49D0, 0.25f, "closing: charge particles' distance growth while charging"},
    {0x8C0C49D4, 0.01f, "closing: charge particles' step growth while charging"},
    {0x8C0C49DC, 4.0f, "closing: flare size at the rings"},
    {0x8C0C4B1C, 0.05f, "closing: flare shrink"},
    {0x8C0C4B2C, 1.0f, "closing: ships' motion speed while firing"},
    {0x8C0C4324, 1.0f, "closing: charge particles' size"},
    {0x8C0C421C, -8.0f, "closing: engine points' depth behind the ship"},
    {0x8C0C4220, 0.0f, "closing: engine points' height"},
    {0x8C0C4224, -3.0f, "closing: engine point 0's x"},
    {0x8C0C4234, 3.0f, "closing: engine point 1's x"},
    {0x8C0C4058, 0.25f, "closing: glow flicker"},
    {0x8C0C4060, 1.0f, "closing: glow depth"},
    {0x8C0C4068, 1.0f, "closing: flare scale"},
    {0x8C0C406C, 1.5f, "closing: flare scale, second factor"},
    {0x8C0C440C, 8.0f, "closing ring: radius"},
    {0x8C0C4410, 3.0f, "closing ring: growth"},
    {0x8C0C4414, 0.0f, "closing ring: inner radius's growth"},
    // The lasers: fired 2 to 4 fast, slowing to 2 while they turn hard,
    // speeding up to 8, bursting within 16 of the battle.
    {0x8C0C4BC8, 2.0f, "closing: ship 0's lasers, odd frames, speed range"},
    {0x8C0C4BCC, 2.0f, "closing: ship 0's lasers, odd frames, least speed"},
    {0x8C0C4C34, 2.0f, "closing: ship 0's lasers, even frames, speed range"},
    {0x8C0C4C38, 2.0f, "closing: ship 0's lasers, even frames, least speed"},
    {0x8C0C4CA0, 2.0f, "closing: ship 1's lasers, odd frames, speed range"},
    {0x8C0C4CA4, 2.0f, "closing: ship 1's lasers, odd frames, least speed"},
    {0x8C0C4CF0, 2.0f, "closing: ship 1's lasers, even frames, speed range"},
    {0x8C0C4CF4, 2.0f, "closing: ship 1's lasers, even frames, least speed"},
    {0x8C0C35D4, 256.0f, "closing laser: hit distance, squared"},
    {0x8C0C3614, kTurn, "closing laser: angle units a radian, aim"},
    {0x8C0C375C, 1.05f, "closing laser: speeding up"},
    {0x8C0C3760, 8.0f, "closing laser: top speed"},
    {0x8C0C36BC, 0.95f, "closing laser: slowing in a hard turn"},
    {0x8C0C36C0, 2.0f, "closing laser: least speed"},
    {0x8C0C3890, 0.0625f, "closing laser: trail's v by the points lost"},
    {0x8C0C3988, 0.0625f, "closing laser: trail's v step when full"},
    {0x8C0C3BF0, kTurn, "closing laser: angle units a radian, trail"},
    {0x8C0C3C04, 1.0f, "closing laser: trail's far u"},
    {0x8C0C37E0, 0.5f, "closing laser: burst size range"},
    {0x8C0C37E4, 1.0f, "closing laser: burst least size"},
    // Sparks: thrown 2 out, shrinking and fading in five updates.
    {0x8C0C34CC, 0.5f, "closing spark: width range"},
    {0x8C0C34D0, 0.5f, "closing spark: least width"},
    {0x8C0C34D4, -1.0f, "closing spark: flip"},
    {0x8C0C34D8, 1.0f, "closing spark: height range"},
    {0x8C0C34DC, 1.0f, "closing spark: least height"},
    {0x8C0C34E0, 2.0f, "closing spark: distance out"},
    {0x8C0C33BC, 1.25f, "closing spark: distance and height growth"},
    {0x8C0C33C4, 0.8f, "closing spark: width shrink"},
    // The bursts.
    {0x8C0C45F8, 0.5f, "closing burst: rise"},
    {0x8C0C45FC, 0.96f, "closing burst: drag"},
    {0x8C0C4604, 2.0f, "closing burst: scale"},
    {0x8C0C4608, 1.0f, "closing burst: speed range"},
    {0x8C0C460C, 2.0f, "closing burst: second ring's speed"},
    {0x8C0C4614, 2.0f, "closing burst: explosion size"},
    // The closing pictures.
    {0x8C0C1F28, 32.0f, "closing overlay: second pair's shift"},
    {0x8C0C1F2C, -32.0f, "closing overlay: last pair's shift"},
    // The ship sequences' slowing and the blend's weight (the first of the
    // game's blends on the road).
    {0x8C0C2714, 0.05f, "chapter 5 ship sequence: the slow-down's step"},
    {0x8C08017C, 0.5f, "point blend: cosine weight, half"},
};

// The ship sequence that flies the ships while the boss arrives: its
// formations (the leader left), its rings, the camera's offset and the
// hand-back.
const Literal kShipsLiterals[] = {
    {0x8C107B90, 0.0f, "chapter 5 ship sequence: ring point x"},
    {0x8C107B94, 10.0f, "chapter 5 ship sequence: ring point y"},
    {0x8C107B98, 0.0f, "chapter 5 ship sequence: ring point z"},
    {0x8C0C2AE0, -60.0f, "chapter 5 ship sequence: hand-back y"},
    {0x8C0C2F5C, 0.0f, "chapter 5 ship sequence: camera offset's target"},
    {0x8C0C30A4, 4.0f, "chapter 5 ship sequence: lateral speed back"},
    {0x8C0C2364, 1.0f, "chapter 5 ship sequence: ring 1 scale"},
    {0x8C0C2368, 1.0625f, "chapter 5 ship sequence: ring 1 growth factor"},
    {0x8C0C236C, 2.0f, "chapter 5 ship sequence: ring 1 inner and outer radius"},
    {0x8C0C2374, -0.125f, "chapter 5 ship sequence: ring 1 inner step (it closes)"},
    {0x8C0C2428, 1.0f, "chapter 5 ship sequence: ring 2 scale"},
    {0x8C0C242C, 4.0f, "chapter 5 ship sequence: ring 2 outer radius"},
    {0x8C0C2430, 1.5f, "chapter 5 ship sequence: ring 2 outer step"},
    {0x8C0C2438, 1.0f, "chapter 5 ship sequence: ring 2 inner step"},
    {0x8C0C243C, 0.25f, "chapter 5 ship sequence: ring 2 texture"},
    {0x8C0C2440, 0.0625f, "chapter 5 ship sequence: ring 2 texture step"},
};

void road_ships(ImageData& image) {
  const float first[2][3] = {{-30.0f, -40.0f, 0.0f}, {30.0f, -40.0f, 0.0f}};
  const float second[2][3] = {{-20.0f, -20.0f, 0.0f}, {20.0f, -30.0f, 0.0f}};
  const int32_t first_angles[2][3] = {{0x4000, 0, 0x1200}, {0x4000, 0, -0x1200}};
  const int32_t second_angles[2][3] = {{0x4000, 0, 0x8000}, {0x4000, 0, -0x8000}};
  for (uint32_t slot = 0; slot < 2; ++slot)
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t at = 12 * slot + 4 * k;
      image.f32(0x8C107B30 + at, first[slot][k], "chapter 5 ship sequence: first formation");
      image.u32(0x8C107B48 + at, static_cast<uint32_t>(first_angles[slot][k]),
                "chapter 5 ship sequence: first formation's angles");
      image.f32(0x8C107B60 + at, second[slot][k], "chapter 5 ship sequence: second formation");
      image.u32(0x8C107B78 + at, static_cast<uint32_t>(second_angles[slot][k]),
                "chapter 5 ship sequence: second formation's angles");
    }
  literals(image, kShipsLiterals);
}

// The closing formation by place: the leader left and lower, the other
// right; one roll each, opposite ways.
void road_closing(ImageData& image) {
  const float places[2][3] = {{-16.0f, -50.0f, 0.0f}, {16.0f, -40.0f, 0.0f}};
  const int32_t angles[2][3] = {{0, 0, 0x10000}, {0, 0, -0x10000}};
  for (uint32_t place = 0; place < 2; ++place)
    for (uint32_t k = 0; k < 3; ++k) {
      image.f32(0x8C107B9C + 12 * place + 4 * k, places[place][k], "closing formation positions");
      image.u32(0x8C107BB4 + 12 * place + 4 * k, static_cast<uint32_t>(angles[place][k]), "closing formation angles");
    }
  literals(image, kClosingLiterals);
}

// The final battle's tables: its sound list, the orbs' intervals by phase,
// the hit lists of the battle, its spiral bullets and orbs, and the link
// bullets'.
void road_final(ImageData& image, DiscBuilder& disc) {
  image.text(0x8C107B20, "STAGE5B.LST", "final battle sound list");
  disc.add_file("DIR1/STAGE5B.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  const uint8_t intervals[3] = {40, 60, 90};
  for (uint32_t i = 0; i < 3; ++i)
    image.u8(0x8C107B04 + i, intervals[i], "final orbs: frames between two by phase");
  hit_spheres(image, 0x8C107B08, kSpheres + 0x1A0, {{0.0f, 0.0f, 0.0f, 24.0f}});
  hit_spheres(image, 0x8C107B10, kSpheres + 0x1B0, {{0.0f, 0.0f, 0.0f, 3.0f}});
  hit_spheres(image, 0x8C107B18, kSpheres + 0x1C0, {{0.0f, 0.0f, 0.0f, 5.0f}});
  hit_spheres(image, 0x8C0D14A0, kSpheres + 0x1D0, {{0.0f, 0.0f, 0.0f, 3.0f}});
  literals(image, kFinalLiterals);
}

} // namespace

void road_chapter5(ImageData& image, DiscBuilder& disc) {
  using namespace stage_ops;
  // An empty sound list of its own in directory 1.
  image.text(kStageSoundList, "STAGE5.LST", "chapter 5 sound list");
  disc.add_file("DIR1/STAGE5.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  road_banks(image, disc);
  road_hits(image);
  road_script(image);
  literals(image, kLiterals);
  literals(image, kBossLiterals);
  road_boss(image);
  road_lasers(image);
  road_effect_frames(image);
  road_later_boss(image);
  road_shapes(image);
  road_final(image, disc);
  road_closing(image);
  road_ships(image);
  image.u32(0x8C0B819C, 0, "warpers: their blocks' word 7");
  // The craft's muzzle ahead of it and its flash; the gunship's pods.
  const float craft[5] = {0, 10, 0, 1, 1};
  for (uint32_t i = 0; i < 5; ++i)
    image.f32(0x8C0EACF0 + 4 * i, craft[i], "craft muzzle point and flash size");
  const float pods[6] = {-12, -4, 0, 12, -4, 0};
  for (uint32_t i = 0; i < 6; ++i)
    image.f32(0x8C0EAD14 + 4 * i, pods[i], "gunship pods");
  // The gunship's four gun points: two guns ahead, two pods behind.
  const float guns[12] = {-12, 8, 0, 12, 8, 0, -16, -4, 0, 16, -4, 0};
  for (uint32_t i = 0; i < 12; ++i)
    image.f32(0x8C0EAD2C + 4 * i, guns[i], "gunship gun points");
  // A straight path of three points along x.
  const float xs[3] = {0.0f, 4000.0f, 8000.0f};
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = kArea + 32 * n;
    image.u32(p, n == 2 ? 0x80 : 0, "chapter 5 path point flags");
    image.f32(p + 4, xs[n], "chapter 5 path x");
    image.f32(p + 8, 0.0f, "chapter 5 path y");
    for (uint32_t c = 2; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "chapter 5 path channel");
  }
  // The program: the path, the chapter's view (as chapter 1's), light and fog, the first banks, the band, the
  // music, the first boss overlay, the script (the stage start releases the
  // first step's lock); past scroll 300 the first fades and the tunnel; past
  // 1100 the boss banks, the second fades and the boss room; past 1200 the
  // column and the boss's arrival, which lets go of the lock once it has
  // made the boss; the boss lets go of the next when it dies, its death
  // sequence of the next when it has cleared the enemies; then the final
  // battle's banks, the last fade and part 2, for which the battle waits;
  // the battle lets go of the next lock as it leaves; part 3 and the closing
  // sequence, which lets go of one lock when the ships have burst (then part
  // 4, for which the battle's last state waits) and of the last 780 frames
  // after its pictures start; then the red band and the bonus for the ships
  // left, and 340 frames for the bonus's lines before the end.
  // clang-format off
  stage_program(image, kStageProgram, {
      Path, kArea, Lock,
      SetFloat, game::stage::kScrollPosition, stage_float(0.0f, kSetFloatK),
      SetFloat, game::stage::kStageView + 28, stage_float(400.0f, kSetFloatK),
      SetWord, game::stage::kStageView + 32, 0x2000,
      SetWord, game::stage::kStageView + 36, 0x2000,
      SetFloat, game::stage::kStageView + 40, stage_float(400.0f, kSetFloatK),
      Call, kLightFog, Call, kBanks1, Call, kLeftBand, Call, kMusic, Call, kSound3a, Call, kBossOverlay1,
      Call, kScript1Start,
      SetFloat, game::stage::kScrollSpeed, stage_float(1.0f, kSetFloatK),
      SetFloat, game::stage::kScrollTargetSpeed, stage_float(1.0f, kSetFloatK),
      WaitScroll, stage_float(300.0f, kWaitScrollK),
      Call, kFogFade1, Call, kLightFade1, Call, kTunnel,
      WaitScroll, stage_float(1100.0f, kWaitScrollK),
      Call, kBankFree2And8, Call, kBanks2, Call, kFogFade2, Call, kLightFade2, Call, kBossRoom,
      WaitScroll, stage_float(1200.0f, kWaitScrollK),
      Call, kColumn, Lock, Call, kShips, Call, kBossArrival,
      WaitLock, 0,
      Lock,
      WaitLock, 0,
      Lock,
      WaitLock, 0,
      Call, kBankFree3And9, Call, kBanks3, Call, kFogFade3, NextPart, NextPart,
      Lock,
      WaitLock, 0,
      NextPart, Call, kEnd, Lock,
      WaitLock, 0,
      NextPart, Lock,
      WaitLock, 0,
      Call1, game::bullets::entry::kRedBandCreate, kBandSound, Call, game::stage::entry::kRemainBonusStart,
      SetWord, kWaitWord, 250, EaseWord, 5, kWaitWord, 0, 340, WaitLock, kWaitWord - game::stage::kStageFlags,
      End, Stop});
  // clang-format on
}

} // namespace testkit
