// Chapter 2 on the test disc: its sound list, its banks, the literals of its
// set-up and of its enemies, its four spawn scripts and its stage program.
#include <cstring>

#include "game/chapter2/boss_common.h"
#include "game/chapter2/stage.h"
#include "game/chapter2/stage_globals.h"
#include "game/stage/common.h"
#include "game/stage/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

using namespace game::chapter2::stage;

constexpr uint32_t kArea = kChapterArea[2];     // from its start the path: 3 points of 32 bytes
constexpr uint32_t kSpheres = kArea + 0x60;      // hit spheres: 5 of 16 bytes
constexpr uint32_t kFileNames = kArea + 0xC0;    // 16 bytes a file name
constexpr uint32_t kBossSpheres = kArea + 0x400; // the boss's hit spheres: 3 of 16 bytes
constexpr uint32_t kFrontSphere = kArea + 0x440; // the laser fronts' hit sphere
constexpr uint32_t kRankTable = kArea + 0x480;   // the results' rank table: 12 words

// The boss's creation, the ship sequence and the results, entered by guest
// address.
constexpr uint32_t kShipsSequence = 0x8C0A13C4;
using game::stage::entry::kResultsStart;
using game::chapter2::boss::entry::kCreate; // the boss's creation

// A spawn parameter block: the position, three angle words, the words from
// 24 on and the bytes from 56 on.
struct Block {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  uint32_t angles[3] = {0, 0, 0};
  uint32_t words[8] = {0, 0, 0, 0, 0, 0, 0, 0}; // bytes 24 to 55
  uint8_t bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // bytes 56 to 63
  std::vector<uint8_t> encode() const {
    std::vector<uint8_t> out;
    for (const float f : {x, y, z})
      put32(out, bits(f));
    for (const uint32_t a : angles)
      put32(out, a);
    for (const uint32_t w : words)
      put32(out, w);
    out.insert(out.end(), bytes, bytes + 8);
    return out;
  }
};

// A record of a spawn script: past a scroll position, one function with its
// block (flags 0x0001), or the script's end.
struct Row {
  uint16_t flags;
  int32_t value;
  uint32_t function;
  Block block = {};
  uint8_t group = 0;
};

void script(ImageData& image, uint32_t at, std::initializer_list<Row> rows) {
  uint32_t i = 0;
  for (const Row& r : rows) {
    const std::vector<uint8_t> params = r.block.encode();
    write_script_record(
        at, i++, {.flags = r.flags, .value = r.value, .function = r.function, .group = r.group, .params = params},
        &image);
  }
}

// The set-up's light, fog and fade words.
const Literal kSetUp[] = {
    {0x8C09686C, 0.25f, "first light: ambient"},
    {0x8C096870, 0.25f, "first light: multi-light ambient red"},
    {0x8C096874, 0.375f, "first light: multi-light ambient green"},
    {0x8C09687C, 0.5f, "first light: multi-light ambient blue"},
    {0x8C096880, 200.0f, "first fog: near"},
    {0x8C096884, 1000.0f, "first fog: far"},
    {0x8C0968E8, 96.0f, "fog fade 1: red"},
    {0x8C0968EC, 128.0f, "fog fade 1: green"},
    {0x8C0968F4, 176.0f, "fog fade 1: blue"},
    {0x8C0968F8, 150.0f, "fog fade 1: near"},
    {0x8C0968FC, 900.0f, "fog fade 1: far"},
    {0x8C096944, 64.0f, "fog fade 2: red"},
    {0x8C096948, 96.0f, "fog fade 2: green"},
    {0x8C096950, 160.0f, "fog fade 2: blue"},
    {0x8C096954, 120.0f, "fog fade 2: near"},
    {0x8C096958, 800.0f, "fog fade 2: far"},
    {0x8C096A48, 32.0f, "fog fade 3: red"},
    {0x8C096A4C, 48.0f, "fog fade 3: green"},
    {0x8C096A54, 96.0f, "fog fade 3: blue"},
    {0x8C096A58, 100.0f, "fog fade 3: near"},
    {0x8C096A5C, 700.0f, "fog fade 3: far"},
    {0x8C0969E0, 0.375f, "light fade: ambient"},
    {0x8C0969E8, 0.875f, "light fade: multi-light green"},
    {0x8C0969EC, 0.75f, "light fade: multi-light blue"},
    {0x8C0969F0, 0.25f, "light fade: multi-light ambient red"},
    {0x8C0969F4, 0.25f, "light fade: multi-light ambient green"},
    {0x8C0969F8, 0.375f, "light fade: multi-light ambient blue"},
    {0x8C096B88, 0.3125f, "second light: ambient"},
    {0x8C096B8C, 0.875f, "second light: multi-light green and fade level"},
    {0x8C096B90, 0.75f, "second light: multi-light blue"},
    {0x8C096B94, 0.125f, "second light: multi-light ambient red"},
    {0x8C096B98, 0.25f, "second light: multi-light ambient green"},
    {0x8C096BA0, 0.375f, "second light: multi-light ambient blue"},
    {0x8C096BA4, 250.0f, "second fog: near"},
    {0x8C096BA8, 1100.0f, "second fog: far"},
    {0x8C0A019C, 0.5f, "background 01: its first scroll word"},
};

// The enemies' literals: speeds, steering weights, heights and limits.
const Literal kEnemies[] = {
    // Hunters and their wave.
    {0x8C098498, 2.0f, "hunter: start speed"},
    {0x8C0983B4, 2.5f, "hunter: shot speed"},
    {0x8C0983BC, 0.875f, "hunter: smoothing weight of the old chase point and bank"},
    {0x8C0983C4, 0.125f, "hunter: smoothing weight of the player and the new bank"},
    {0x8C0983CC, 10430.378f, "hunter: radians to angle units"},
    {0x8C0983D8, 0.75f, "hunter: speed pulse"},
    {0x8C0983E0, 2.25f, "hunter: mean speed"},
    {0x8C098840, 120.0f, "hunter wave: parameter y"},
    {0x8C098844, 1.0f, "hunter wave: parameter word 28"},
    {0x8C0987C0, 500.0f, "hunter wave: scroll limit"},
    {0x8C0987C8, 90.0f, "hunter wave: first hunter's y"},
    {0x8C0987D0, 130.0f, "hunter wave: second hunter's y"},
    // Loopers, swervers, slow movers.
    {0x8C098680, 1.5f, "looper: start speed"},
    {0x8C09860C, 2.0f, "looper: shot speed"},
    {0x8C098618, 10430.378f, "looper: radians to angle units"},
    {0x8C098624, 0.5f, "looper: speed pulse"},
    {0x8C09862C, 1.75f, "looper: mean speed"},
    {0x8C098944, 0.125f, "swerver: sideways push, right"},
    {0x8C098948, -0.125f, "swerver: sideways push, left"},
    {0x8C09894C, 0.0625f, "swerver: upward push"},
    {0x8C098950, 1.5f, "swerver: upward speed cap"},
    {0x8C098954, 512.0f, "swerver: bank per sideways speed"},
    {0x8C098958, 0.5f, "swerver: bank smoothing"},
    {0x8C098A60, 0.96875f, "slow mover: braking"},
    {0x8C098A64, 0.0625f, "slow mover: drift, right"},
    {0x8C098A68, -0.0625f, "slow mover: drift, left"},
    // Rings.
    {0x8C098F54, -0.75f, "ring A: centre speed"},
    {0x8C098F58, 4.0f, "ring A: first wobble"},
    {0x8C098BFC, 0.96875f, "ring A mode 1: centre braking"},
    {0x8C098C34, 0.03125f, "ring A mode 1: growth"},
    {0x8C098C68, 1.0f, "ring A mode 2: depth threshold"},
    {0x8C098C6C, 0.875f, "ring A mode 2: depth easing"},
    {0x8C098CA8, 0.5f, "ring A mode 2: closing step"},
    {0x8C098CDC, 200.0f, "ring A mode 2: right edge"},
    {0x8C098CE0, -200.0f, "ring A mode 2: left edge"},
    {0x8C098CE4, 160.0f, "ring A mode 2: top edge"},
    {0x8C098CE8, -160.0f, "ring A mode 2: bottom edge"},
    {0x8C098D3C, 1.0f, "ring A mode 2: explosion size"},
    {0x8C098DA0, 1.5f, "ring A mode 2: bursting step"},
    {0x8C098DA4, 3.0f, "ring A mode 1: wobble"},
    {0x8C098DB0, 4.0f, "ring A mode 0: wobble"},
    {0x8C098E1C, 1.5f, "ring A mode 2: tangent speed, turning left"},
    {0x8C098E60, 1.5f, "ring A mode 2: tangent speed, turning right"},
    {0x8C0991DC, 10.0f, "ring B: radius beyond the spawn radius"},
    {0x8C0991E0, 6.0f, "ring B: wobble"},
    // Laser ships, their orbiters, thin lasers.
    {0x8C09A124, 24.0f, "orbiter: radius"},
    {0x8C09A380, 0.25f, "laser ship: drift, first side"},
    {0x8C09A384, 100.0f, "laser ship: escort height, first side"},
    {0x8C09A38C, -0.25f, "laser ship: drift, second side"},
    {0x8C09A390, 110.0f, "laser ship: escort height, second side"},
    {0x8C09A2C8, 0.0001f, "laser ship: depth acceleration"},
    {0x8C099B40, 1.0f, "laser ship: glow depth"},
    {0x8C099CC4, 1.0f, "laser ship: death bullets word"},
    {0x8C099CCC, 2.0f, "laser ship: death bullets speed"},
    {0x8C099CD0, 1.0f, "laser ship: death bullets spread"},
    // Scenery polygons, guns, walls.
    {0x8C096D78, 140.0f, "scenery polygon: height below which it counts"},
    {0x8C097020, -120.0f, "gun: muzzle height above which it fires"},
    {0x8C09702C, 2.0f, "gun: shot speed and flash scale"},
    {0x8C09703C, 1.0f, "gun: flash size"},
    {0x8C09AE24, -160.0f, "wall: end height"},
    {0x8C09AE30, 2.0f, "wall: slide speed ceiling"},
    {0x8C09AE34, 0.0625f, "wall: slide acceleration"},
    {0x8C09AE38, -2.0f, "wall: slide speed floor"},
    // Sway ships and the aimed ships' sway waves.
    {0x8C09B008, -100.0f, "sway ship: exit height"},
    {0x8C09B00C, 2048.0f, "sway ship: yaw per sideways speed"},
    {0x8C09B010, 0.0f, "sway ship: yaw base"},
    {0x8C09B29C, -100.0f, "aimed ships' sway wave: first centre"},
    {0x8C09B2A4, 20.0f, "aimed ships' sway wave: centre step"},
    // Blocks and emergers.
    {0x8C09B62C, -0.75f, "small block: sinking speed"},
    {0x8C09B530, 4.0f, "small block: death push"},
    {0x8C09B5CC, 110.0f, "small block: hit height"},
    {0x8C09B874, 110.0f, "big block: hit height"},
    {0x8C09B7F0, 3.0f, "big block: sideways death push"},
    {0x8C09B7F4, 5.0f, "big block: depth death push"},
    {0x8C09B7F8, 2.0f, "big block: explosion size"},
    {0x8C09B744, 12.0f, "big block: top model height"},
    {0x8C09BB38, -0.5f, "big block A and B: sinking speed"},
    {0x8C09BB3C, -1.0f, "big block A and B: emergers' turned x speed"},
    {0x8C09BA90, 80.0f, "big block A and B: emerging height"},
    {0x8C09B9E0, -1.25f, "emerger: fall speed"},
};

// The boss's literals: where it enters and moves (it comes down from above
// the screen to y 60 and sways a little either side), its shots' speeds and ring
// radii, its falls, covers and signs, and chapter 2's data of points and
// tables that it reads.
const Literal kBoss[] = {
    {0x8C09F4D0, 0.0f, "boss: start x"},
    {0x8C09F4D4, 150.0f, "boss: start y and z"},
    {0x8C09D718, 3.0f, "boss entry: parts 6 and 7 frame"},
    {0x8C09D724, 90.0f, "boss entry: start x"},
    {0x8C09D728, 150.0f, "boss entry: high y, depth"},
    {0x8C09D72C, 70.0f, "boss entry: low y"},
    {0x8C09D734, 0.5f, "boss entry: half"},
    {0x8C09D738, 2048.0f, "boss entry: roll end"},
    {0x8C09D73C, 4096.0f, "boss entry: roll start"},
    {0x8C09D740, 1.0f, "boss entry: parts 6 and 7 speed"},
    {0x8C09D748, 60.0f, "boss entry: final y"},
    {0x8C09D74C, 0.0f, "boss entry: final depth"},
    {0x8C09D95C, 0.5f, "boss core burst: velocity y"},
    {0x8C09D9E8, 0.5f, "boss sway: step down"},
    {0x8C09DA4C, 0.25f, "boss sway: step up"},
    {0x8C09DBDC, 4.0f, "boss sway: wait target"},
    {0x8C09DDDC, 0.03125f, "boss ring A: speed step"},
    {0x8C09DDE0, 1.0f, "boss ring A: speed base"},
    {0x8C09DDE8, 8.0f, "boss ring A: radius 0"},
    {0x8C09DE64, 12.0f, "boss ring A: radius 1"},
    {0x8C09DEE8, 16.0f, "boss ring A: radius 2"},
    {0x8C09DF70, 20.0f, "boss ring A: radius 3"},
    {0x8C09E074, 0.03125f, "boss ring B: speed step"},
    {0x8C09E078, 1.25f, "boss ring B: speed base"},
    {0x8C09E080, 10.0f, "boss ring B: radius 0"},
    {0x8C09E0FC, 14.0f, "boss ring B: radius 1"},
    {0x8C09E184, 18.0f, "boss ring B: radius 2"},
    {0x8C09E20C, 22.0f, "boss ring B: radius 3"},
    {0x8C09E330, 0.0f, "boss spin: second float"},
    {0x8C09E334, 1.5f, "boss spin: speed"},
    {0x8C09E3C4, -1.0f, "boss state 12: body speed"},
    {0x8C09E3C8, -1.0f, "boss state 12: parts 4 and 5 speed"},
    {0x8C09E498, 0.5f, "boss state 15: half"},
    {0x8C09E49C, 60.0f, "boss state 15: y from"},
    {0x8C09E4A0, 80.0f, "boss state 15: y to"},
    {0x8C09E4A4, 10.0f, "boss state 15: depth"},
    {0x8C09E4CC, 80.0f, "boss state 15: final y"},
    {0x8C09E654, 2.0f, "boss state 18: sway target"},
    {0x8C09E658, -1.0f, "boss state 18: parts 6 and 7 speed"},
    {0x8C09E660, 0.5f, "boss state 19: half"},
    {0x8C09E664, 60.0f, "boss state 19: y at its end"},
    {0x8C09E668, 80.0f, "boss state 19: y at its start"},
    {0x8C09E66C, 0.0f, "boss state 19: depth"},
    {0x8C09E6A4, 60.0f, "boss state 19: final y"},
    {0x8C09E6A8, 0.0f, "boss state 19: final depth"},
    {0x8C09E74C, 3.0f, "boss leaving: top speed"},
    {0x8C09E750, 0.125f, "boss leaving: acceleration"},
    {0x8C09E754, 220.0f, "boss leaving: gone above"},
    {0x8C09E968, 40.0f, "boss death: drift x"},
    {0x8C09E96C, 20.0f, "boss death: drift y"},
    {0x8C09E974, -10.0f, "boss death: drift y base"},
    {0x8C09E98C, 3.0f, "boss death: explosion drag"},
    {0x8C09E998, 0.0625f, "boss death: sinking"},
    {0x8C09EB34, 1024.0f, "boss aimed shot: spread"},
    {0x8C09EB3C, 2.5f, "boss aimed shot: speed"},
    {0x8C09EB44, 1.25f, "boss aimed shot: flash depth"},
    {0x8C09EB48, 0.75f, "boss aimed shot: flash scale"},
    {0x8C09EC04, 4.0f, "boss parts 4 and 5 forward: frame of sound 258"},
    {0x8C09EC28, 8.0f, "boss parts 4 and 5 forward: frame of sound 259"},
    {0x8C09EC4C, 12.0f, "boss parts 4 and 5 forward: frame of sound 260"},
    {0x8C09EC80, 13.0f, "boss parts 4 and 5 backward: frame of sound 263"},
    {0x8C09ECA4, 9.0f, "boss parts 4 and 5 backward: frame of sound 264"},
    {0x8C09ECC8, 5.0f, "boss parts 4 and 5 backward: frame of sound 265"},
    {0x8C09ED20, 2.0f, "boss parts 4 and 5 backward: frame of sound 266"},
    {0x8C09EDF4, 4.0f, "boss parts 6 and 7 forward: frame of sound 258"},
    {0x8C09EE18, 8.0f, "boss parts 6 and 7 forward: frame of sound 269"},
    {0x8C09EE3C, 12.0f, "boss parts 6 and 7 forward: frame of sound 270"},
    {0x8C09EE70, 14.0f, "boss parts 6 and 7 backward: frame of sound 271"},
    {0x8C09EE94, 10.0f, "boss parts 6 and 7 backward: frame of sound 272"},
    {0x8C09EEB8, 6.0f, "boss parts 6 and 7 backward: frame of sound 273"},
    {0x8C09EEDC, 3.0f, "boss parts 6 and 7 backward: frame of sound 274"},
    {0x8C09BF50, 2.0f, "boss points 6: A"},
    {0x8C09BF54, 1.0f, "boss points 6: B"},
    {0x8C09BF58, 0.5f, "boss points 6: C"},
    {0x8C09BF60, 6.0f, "boss points 6: anchor x"},
    {0x8C09BF64, -6.0f, "boss points 6: anchor y"},
    {0x8C09C0B8, -1.0f, "boss part 7: hit scale"},
    {0x8C09C21C, 4.0f, "boss points 4: A"},
    {0x8C09C220, 2.0f, "boss points 4: B"},
    {0x8C09C224, 0.25f, "boss points 4: C"},
    {0x8C09C22C, 2.0f, "boss points 4: anchor x"},
    {0x8C09C230, 10.0f, "boss points 4: anchor y"},
    {0x8C09C380, -1.0f, "boss part 5: hit scale"},
    {0x8C09C5EC, 8.0f, "boss glow: full above"},
    {0x8C09C5F0, 12.0f, "boss glow: full size"},
    {0x8C09C5F4, 1.5f, "boss glow: scale"},
    {0x8C09C600, 0.25f, "boss glow: flicker"},
    {0x8C09C604, 0.5f, "boss glow: height ratio"},
    {0x8C09C610, -2.0f, "boss glow: depth offset"},
    {0x8C09C96C, 0.5f, "boss hit light: K"},
    {0x8C09C974, 1.0f, "boss hit light: L"},
    {0x8C09C97C, 200.0f, "boss hit light: far"},
    {0x8C09C984, 20.0f, "boss hit light: near"},
    {0x8C09CABC, 0.0f, "boss fire points: depth"},
    {0x8C09CBD4, 1.25f, "boss spin flash: depth"},
    {0x8C09CBDC, 0.5f, "boss spin flash: scale"},
    {0x8C09CC80, 1.5f, "boss sprite flash: depth"},
    {0x8C09CC88, 0.25f, "boss sprite flash: scale"},
    {0x8C09CD60, 4.0f, "boss volley charge: size range"},
    {0x8C09CD68, 8.0f, "boss volley charge: size"},
    {0x8C09CD74, -1.0f, "boss volley charge: depth"},
    {0x8C09CE40, 0.25f, "boss volley: speed step"},
    {0x8C09CE44, 1.5f, "boss volley: speed base"},
    {0x8C09CFAC, 0.25f, "boss debris: y per piece"},
    {0x8C09CFB0, 1.0f, "boss debris: y base"},
    {0x8C09CFB8, 2.0f, "boss debris: x range"},
    {0x8C09CFBC, 1.0f, "boss debris: x bias"},
    {0x8C09CFC0, 0.5f, "boss debris: y range"},
    {0x8C09CFC8, 1.5f, "boss debris: scale"},
    {0x8C09CFCC, 0.9375f, "boss debris: drag"},
    {0x8C09D1B4, 0.125f, "boss falls 4 and 5: ax"},
    {0x8C09D1B8, 0.0625f, "boss falls 4 and 5: ay"},
    {0x8C09D1BC, 0.03125f, "boss falls 4 and 5: az"},
    {0x8C09D1C4, 2.0f, "boss falls 4 and 5: small drag"},
    {0x8C09D1CC, 1.5f, "boss falls 4 and 5: burst scale"},
    {0x8C09D40C, 0.25f, "boss falls 6 and 7: ax"},
    {0x8C09D410, 0.125f, "boss falls 6 and 7: ay"},
    {0x8C09D414, 0.0625f, "boss falls 6 and 7: az"},
    {0x8C09D41C, 0.75f, "boss falls 6 and 7: small scale"},
    {0x8C09D420, 2.5f, "boss falls 6 and 7: small drag"},
    {0x8C09D428, 1.75f, "boss falls 6 and 7: burst scale"},
    {0x8C09F7E8, 0.25f, "boss cover: fall acceleration"},
    {0x8C09F7EC, -1.0f, "boss cover: bounce limit"},
    {0x8C09F7F0, 0.5f, "boss cover: bounce factor"},
    {0x8C09F7F8, 2.0f, "boss cover: push"},
    {0x8C09F7FC, 16.0f, "boss cover: largest opening"},
    {0x8C09F804, 0.25f, "boss cover: fly-off acceleration"},
    {0x8C09F8E4, 34.0f, "boss cover 1: x"},
    {0x8C09F8EC, -34.0f, "boss cover 0: x"},
    {0x8C09F8F8, 0.0f, "boss cover: y"},
    {0x8C09F8FC, 4.0f, "boss cover: closed depth"},
    {0x8C09F900, 12.0f, "boss cover: opening"},
    {0x8C09FA0C, -1.0f, "boss sign: depth"},
    {0x8C09FA14, -1.5f, "boss sign: side depth"},
    {0x8C09FAA8, 0.0625f, "boss sign: zoom step"},
    // Chapter 2's points of the boss.
    {0x8C0E0AD0, -34.0f, "boss core A glow x"},
    {0x8C0E0AD4, 0.0f, "boss core A glow y"},
    {0x8C0E0AD8, 4.0f, "boss core A glow z"},
    {0x8C0E0ADC, 34.0f, "boss core B glow x"},
    {0x8C0E0AE0, 0.0f, "boss core B glow y"},
    {0x8C0E0AE4, 4.0f, "boss core B glow z"},
    {0x8C0E0AE8, 1.0f, "boss hit light red"},
    {0x8C0E0AEC, 0.5f, "boss hit light green"},
    {0x8C0E0AF0, 0.25f, "boss hit light blue"},
    {0x8C0E0BB4, -34.0f, "boss debris A x"},
    {0x8C0E0BB8, 0.0f, "boss debris A y"},
    {0x8C0E0BBC, 0.0f, "boss debris A z"},
    {0x8C0E0BC0, 34.0f, "boss debris B x"},
    {0x8C0E0BC4, 0.0f, "boss debris B y"},
    {0x8C0E0BC8, 0.0f, "boss debris B z"},
    {0x8C0E0BCC, -34.0f, "boss core A burst x"},
    {0x8C0E0BD0, 0.0f, "boss core A burst y"},
    {0x8C0E0BD4, 4.0f, "boss core A burst z"},
    {0x8C0E0BD8, 34.0f, "boss core B burst x"},
    {0x8C0E0BDC, 0.0f, "boss core B burst y"},
    {0x8C0E0BE0, 4.0f, "boss core B burst z"},
    {0x8C0E0BE4, -60.0f, "boss sign 0 x"},
    {0x8C0E0BE8, 40.0f, "boss sign 0 y"},
    {0x8C0E0BEC, 1.0f, "boss sign 0 z"},
    {0x8C0E0BF0, 60.0f, "boss sign 1 x"},
    {0x8C0E0BF4, 40.0f, "boss sign 1 y"},
    {0x8C0E0BF8, 1.0f, "boss sign 1 z"},
    {0x8C0E0BFC, -20.0f, "boss death point 0 x"},
    {0x8C0E0C00, 10.0f, "boss death point 0 y"},
    {0x8C0E0C04, 0.0f, "boss death point 0 z"},
    {0x8C0E0C08, 20.0f, "boss death point 1 x"},
    {0x8C0E0C0C, -10.0f, "boss death point 1 y"},
    {0x8C0E0C10, 0.0f, "boss death point 1 z"},
    {0x8C0E0F30, 0.0625f, "boss cover closing rate, level 0"},
    {0x8C0E0F34, 0.09375f, "boss cover closing rate, level 1"},
    {0x8C0E0F38, 0.125f, "boss cover closing rate, level 2"},
    {0x8C0E0F3C, 0.15625f, "boss cover closing rate, level 3"},
    {0x8C0E0F40, 0.1875f, "boss cover closing rate, level 4"},
};

// The enemies' lasers, which chapter 2's laser ships and thin lasers are the
// first of the road to fire: the field their fronts run in, the beam's
// texture steps and scales, the charge's particles and the warning line.
const Literal kLasers[] = {
    {0x8C07E6CC, -200.0f, "laser front: field left"},
    {0x8C07E6D0, 200.0f, "laser front: field right"},
    {0x8C07E6D4, -170.0f, "laser front: field bottom"},
    {0x8C07E6D8, 180.0f, "laser front: field top"},
    {0x8C07E6E4, 0.25f, "laser front: push on the absorbing ship"},
    {0x8C07EB50, 0.015625f, "laser beam: texture u per unit of length"},
    {0x8C07EB54, 1.0f, "laser beam: texture v across"},
    {0x8C07EB6C, 1.0f, "laser warning line: depth"},
    {0x8C07EB70, 400.0f, "laser warning line: length"},
    {0x8C07F310, 1.0f, "laser charge: particles' float"},
    {0x8C07F314, 0.5f, "laser charge: small particles' size"},
    {0x8C07F31C, 1.0f, "laser charge: large particle's size"},
    {0x8C07F320, 0.125f, "laser charge: growth a frame"},
    {0x8C07F360, 1.5f, "laser charge: shock ring's size"},
    {0x8C07F368, 2.0f, "laser beam: scale when it fires"},
    {0x8C07F384, 1.0f, "laser beam: scale it narrows to"},
    {0x8C07F388, 0.0625f, "laser beam: narrowing a frame"},
    {0x8C07F3B0, 0.125f, "laser beam: fading a frame"},
    {0x8C07F430, 0.0625f, "laser beam: texture scroll a frame"},
    {0x8C07F5CC, 0.5f, "laser beam: edge strip's share of its width"},
    {0x8C07F61C, 0.5f, "thin laser: width"},
};

// The ship sequence after the boss: the formation poses, the side effects'
// frames, the ring point, the camera's tilt (from level to a quarter of a
// half turn down, its speed rising to 0.004 an update and falling back to
// 0.001) and the scroll's run to its stop, the shock rings' parameters and
// the hand-back.
const Literal kShips[] = {
    {0x8C0E1074, -30.0f, "ship sequence first pose slot 0 x"},
    {0x8C0E1078, -40.0f, "ship sequence first pose slot 0 y"},
    {0x8C0E107C, 0.0f, "ship sequence first pose slot 0 z"},
    {0x8C0E1080, 30.0f, "ship sequence first pose slot 1 x"},
    {0x8C0E1084, -40.0f, "ship sequence first pose slot 1 y"},
    {0x8C0E1088, 0.0f, "ship sequence first pose slot 1 z"},
    {0x8C0E109C, 1.0f, "ship sequence drift factor slot 0"},
    {0x8C0E10A0, 0.75f, "ship sequence drift factor slot 1"},
    {0x8C0E10A4, 0.0f, "ship sequence ring point x"},
    {0x8C0E10A8, 10.0f, "ship sequence ring point y"},
    {0x8C0E10AC, 0.0f, "ship sequence ring point z"},
    {0x8C0A01C4, 0.0f, "ship sequence tilt at its start"},
    {0x8C0A01C8, 4096.0f, "ship sequence tilt at its end"},
    {0x8C0A0784, 4.0f, "ship sequence lateral speed back"},
    {0x8C0A0BCC, 0.25f, "ship sequence slow-down step"},
    {0x8C0A0BD0, 1.0f, "ship sequence side effects' float"},
    {0x8C0A0C98, -40.0f, "ship sequence hand-back x, ship 0"},
    {0x8C0A0C9C, 40.0f, "ship sequence hand-back x, ship 1"},
    {0x8C0A0FE8, 0.03125f, "ship sequence drift acceleration"},
    {0x8C0A1090, 0.004f, "ship sequence tilt speed limit"},
    {0x8C0A1094, 0.0002f, "ship sequence tilt speed step up"},
    {0x8C0A10BC, 0.001f, "ship sequence tilt speed lower limit"},
    {0x8C0A10C0, 0.0001f, "ship sequence tilt speed step down"},
    {0x8C0A1168, 0.5f, "ship sequence tilt threshold of the scroll's new speed"},
    {0x8C0A1174, 4.0f, "ship sequence new scroll target speed"},
    {0x8C0A1178, 0.0625f, "ship sequence new scroll speed step"},
    {0x8C0A117C, 0.0005f, "ship sequence late tilt speed step"},
    {0x8C0A11F4, 0.0625f, "ship sequence scroll braking"},
    {0x8C0A11FC, 99000.0f, "ship sequence scroll stop position"},
    {0x8C0A1208, 0.96875f, "ship sequence tilt speed decay"},
    {0x8C0A05EC, 1.0625f, "ship sequence ring 1 growth factor"},
    {0x8C0A05F0, 2.0f, "ship sequence ring 1 inner and outer radius"},
    {0x8C0A05F4, -0.125f, "ship sequence ring 1 inner step (it closes)"},
    {0x8C0A06A8, 4.0f, "ship sequence ring 2 outer radius"},
    {0x8C0A06AC, 1.5f, "ship sequence ring 2 outer step"},
    {0x8C0A06B4, 1.0f, "ship sequence ring 2 inner step"},
    {0x8C0A06B8, 0.25f, "ship sequence ring 2 texture"},
    {0x8C0A06BC, 0.0625f, "ship sequence ring 2 texture step"},
};

void ships_tables(ImageData& image) {
  image.u32(0x8C0E108C, 0x1200, "ship sequence first angle z slot 0");
  image.u32(0x8C0E1090, static_cast<uint32_t>(-0x1200), "ship sequence first angle z slot 1");
  image.u16(0x8C0E1094, 100, "ship sequence side effects' frame slot 0");
  image.u16(0x8C0E1096, 120, "ship sequence side effects' frame slot 1");
  image.u16(0x8C0E1098, 400, "ship sequence side effects' frames slot 0");
  image.u16(0x8C0E109A, 400, "ship sequence side effects' frames slot 1");
}

// The boss's tables and hit lists: its fire points (twelve a side about
// each core), its aimed shots' intervals by fire level, and one sphere for
// each hit list (the body, the cores, the parts and the covers; the cores'
// second lists with spheres of their own, which place the hit light).
void boss_tables(ImageData& image) {
  for (uint32_t i = 0; i < 24; ++i) {
    const float side = i < 12 ? -34.0f : 34.0f;
    image.f32(0x8C0E0AF4 + 8 * i, side + 2.0f * static_cast<float>(i % 12) - 11.0f, "boss fire table x");
    image.f32(0x8C0E0AF4 + 8 * i + 4, -8.0f - static_cast<float>(i % 3), "boss fire table y");
  }
  const uint16_t intervals[5] = {60, 50, 40, 30, 24};
  for (uint32_t i = 0; i < 5; ++i)
    image.u16(0x8C0E0C14 + 2 * i, intervals[i], "boss aimed-shot interval by fire level");
  // The body's and the parts' sphere about their middles; the cores' at
  // their places either side (x -34 and 34 of the body), set back behind
  // their covers (10 further from the ships) and reaching past them, so that
  // of a ship's twin shots beside a core the one under the cover pushes it
  // open and the other strikes the core beside it.
  // The boss's sphere, then the cores' A and B, 16 bytes apart.
  const float spheres[3][4] = {{0, 0, 0, 16}, {-34, 0, -10, 16}, {34, 0, -10, 16}};
  for (uint32_t s = 0; s < 3; ++s)
    for (uint32_t k = 0; k < 4; ++k)
      image.f32(kBossSpheres + 16 * s + 4 * k, spheres[s][k], "boss hit sphere");
  for (const uint32_t list : {0x8C0E0C20u, 0x8C0E0C28u, 0x8C0E0D30u, 0x8C0E0D90u, 0x8C0E0E30u, 0x8C0E0EF0u}) {
    image.u32(list, 0x81, "boss hit list: one sphere");
    image.pointer(list + 4, kBossSpheres, "boss hit list: its sphere");
  }
  image.u32(0x8C0E0C50, 0x81, "boss core A list");
  image.pointer(0x8C0E0C54, kBossSpheres + 16, "boss core A list: its sphere");
  image.u32(0x8C0E0CB0, 0x81, "boss core B list");
  image.pointer(0x8C0E0CB4, kBossSpheres + 32, "boss core B list: its sphere");
  // The covers' smaller sphere, in the chapter's own area.
  constexpr uint32_t kCoverSphere = kSpheres + 64;
  for (uint32_t k = 0; k < 4; ++k)
    image.f32(kCoverSphere + 4 * k, k == 3 ? 3.0f : 0.0f, "boss cover hit sphere");
  for (const uint32_t list : {0x8C0E0FA4u, 0x8C0E1034u}) {
    image.u32(list, 0x81, "boss cover hit list: one sphere");
    image.pointer(list + 4, kCoverSphere, "boss cover hit list: its sphere");
  }
  image.u32(0x8C0E0C80, 0x81, "boss core A second list");
  image.pointer(0x8C0E0C84, (kBossSpheres + 16), "boss core A second list: its sphere");
  image.u32(0x8C0E0CE0, 0x81, "boss core B second list");
  image.pointer(0x8C0E0CE4, (kBossSpheres + 32), "boss core B second list: its sphere");
}

// Hit lists of one sphere each, and the walls' and blocks' outlines.
void shapes(ImageData& image) {
  const float spheres[4][4] = {{0, 0, 0, 12}, {0, 0, 0, 6}, {0, 0, 0, 10}, {0, 0, 0, 18}};
  for (uint32_t s = 0; s < 4; ++s)
    for (uint32_t k = 0; k < 4; ++k)
      image.f32(kSpheres + 16 * s + 4 * k, spheres[s][k], "chapter 2 hit sphere");
  const std::pair<uint32_t, uint32_t> lists[] = {{kCh2LaserShapesA, 0}, {kCh2LaserShapesB, 0}, {kCh2ThinShapesA, 1},
                                                 {kCh2ThinShapesB, 1},  {kCh2SmallShapes, 2},  {kCh2BigShapes, 3}};
  for (const auto& [list, sphere] : lists) {
    image.u32(list, 0x81, "chapter 2 hit list: one sphere");
    image.pointer(list + 4, kSpheres + 16 * sphere, "chapter 2 hit list: its sphere");
  }
  auto outline = [&](uint32_t at, float w, float h, const char* note) {
    const float xy[8] = {-w, -h, w, -h, w, h, -w, h};
    for (uint32_t i = 0; i < 8; ++i)
      image.f32(at + 4 * i, xy[i], note);
  };
  outline(kCh2WallOutline0, 40.0f, 8.0f, "wall outline, first side");
  outline(kCh2WallOutline1, 40.0f, 8.0f, "wall outline, second side");
  outline(kCh2SmallOutline, 10.0f, 10.0f, "small block outline");
  outline(kCh2BigOutline, 18.0f, 18.0f, "big block outline");
  for (uint32_t i = 0; i < 3; ++i) {
    image.f32(kCh2LaserGlowPoint + 4 * i, i == 1 ? 10.0f : 0.0f, "laser ship glow point");
    image.f32(kCh2LaserMuzzle + 4 * i, i == 1 ? 16.0f : 0.0f, "laser ship single muzzle");
    image.f32(kCh2GunMuzzle + 4 * i, i == 1 ? 6.0f : 0.0f, "gun muzzle");
  }
  for (uint32_t k = 0; k < kCh2LaserMuzzleCount; ++k) {
    image.f32(kCh2LaserMuzzles + 16 * k, 4.0f * static_cast<float>(k % 5) - 8.0f, "laser ship muzzle x");
    image.f32(kCh2LaserMuzzles + 16 * k + 4, 16.0f + static_cast<float>(k), "laser ship muzzle y");
    image.f32(kCh2LaserMuzzles + 16 * k + 8, 0.0f, "laser ship muzzle z");
  }
}

// The aimed ships' three parameter blocks: the sway waves' and the two laser
// ships' (their start and, in words 24 and 28, the point they ease to).
void aimed_blocks(ImageData& image) {
  Block sway{.y = 130.0f};
  sway.words[1] = bits(30.0f);  // amplitude
  sway.words[2] = bits(-1.25f); // step down
  sway.bytes[1] = 0x00;         // phase
  sway.bytes[2] = 0x04;         // phase step
  Block a{.x = -60.0f, .y = 150.0f};
  a.words[0] = bits(-60.0f);
  a.words[1] = bits(70.0f);
  a.bytes[7] = 1; // one muzzle and its node
  Block b{.x = 60.0f, .y = 150.0f};
  b.words[0] = bits(60.0f);
  b.words[1] = bits(70.0f);
  b.bytes[0] = 1;
  b.bytes[7] = 1;
  const std::pair<uint32_t, const Block*> blocks[] = {
      {kCh2SwayParams, &sway}, {kCh2AimedParamsA, &a}, {kCh2AimedParamsB, &b}};
  for (const auto& [at, block] : blocks) {
    const std::vector<uint8_t> bytes = block->encode();
    for (uint32_t i = 0; i < bytes.size(); ++i)
      image.u8(at + i, bytes[i], "aimed ships' parameter block");
  }
}

// A block of the given position and angle words 12 to 20.
Block place(float x, float y, uint32_t a16 = 0, uint32_t a20 = 0) {
  Block b{.x = x, .y = y};
  b.angles[1] = a16;
  b.angles[2] = a20;
  return b;
}

void scripts(ImageData& image) {
  // Script 1: the hunters' wave, loopers, swervers, slow movers, the three
  // modes of ring A, ring B, a ring A formation and the ring waves.
  Block looper = place(-60.0f, 120.0f, 0x8000);
  Block swerve_l = place(-40.0f, 130.0f, 0x8000);
  swerve_l.words[0] = bits(1.5f);  // speed
  swerve_l.words[1] = bits(40.0f); // turn height
  Block swerve_r = swerve_l;
  swerve_r.x = 40.0f;
  swerve_r.bytes[1] = 1;
  swerve_r.bytes[0] = 1;
  Block slow = place(0.0f, 130.0f);
  slow.words[0] = bits(0.5f);
  slow.bytes[1] = 1;
  auto ring = [](uint8_t mode, uint16_t angle, uint16_t step, bool negate) {
    Block b = place(0.0f, 90.0f);
    b.words[0] = bits(50.0f); // radius
    b.bytes[1] = static_cast<uint8_t>(angle >> 8);
    b.bytes[2] = static_cast<uint8_t>(angle);
    b.bytes[3] = static_cast<uint8_t>(step >> 8);
    b.bytes[4] = static_cast<uint8_t>(step);
    b.bytes[5] = negate ? 1 : 0;
    b.bytes[7] = mode;
    return b;
  };
  Block waves = ring(0, 0, 0x100, false);
  waves.bytes[6] = 1; // group 1
  script(image, kCh2Script1,
         {{0x0001, 40, kCh2Hunter1Wave},
          {0x0001, 100, kCh2LooperCreate, looper},
          {0x0001, 140, kCh2LooperCreate, place(60.0f, 120.0f, 0x8000)},
          {0x0001, 180, kCh2SwerveCreate, swerve_l},
          {0x0001, 200, kCh2SwerveCreate, swerve_r},
          {0x0001, 240, kCh2SlowCreate, slow},
          {0x0001, 320, kCh2RingACreate, ring(0, 0x0000, 0x200, false)},
          {0x0001, 322, kCh2RingACreate, ring(0, 0x8000, 0x200, false)},
          {0x0001, 360, kCh2RingACreate, ring(1, 0x4000, 0x180, true)},
          {0x0001, 400, kCh2RingACreate, ring(2, 0xC000, 0x100, false)},
          {0x0001, 440, kCh2RingBCreate, ring(0, 0x2000, 0x180, false)},
          {0x0001, 480, kCh2RingAWave, ring(0, 0, 0x100, false)},
          {0x0001, 520, kCh2RingAWaves, waves},
          {0x8000, 0, 0}});
  // Script 2: a laser ship on either side with its flyers, a thin laser, a
  // wall on either side, two sway ships.
  Block ship0 = place(-50.0f, 100.0f, 0x8000);
  Block ship1 = place(50.0f, 100.0f, 0x8000);
  ship1.bytes[0] = 1;
  ship1.bytes[1] = 1;
  Block thin = place(0.0f, 90.0f, 0x8000);
  thin.words[0] = 90;  // laser length (u16)
  thin.words[1] = 265; // sound
  thin.words[2] = 281; // charge sound
  thin.bytes[5] = 30;  // delay
  Block wall0 = place(60.0f, 150.0f);
  wall0.words[0] = bits(0.0f);
  wall0.words[1] = bits(-1.0f);
  wall0.words[3] = bits(40.0f);
  Block wall1 = wall0;
  wall1.x = -60.0f;
  wall1.bytes[1] = 1; // silent
  wall1.bytes[2] = 1; // second side
  Block sway = place(0.0f, 130.0f);
  sway.words[0] = bits(0.0f);
  sway.words[1] = bits(60.0f);
  sway.words[2] = bits(-1.0f);
  sway.bytes[2] = 3;
  Block sway1 = sway;
  sway1.bytes[0] = 1;
  sway1.bytes[1] = 0x80;
  script(image, kCh2Script2,
         {{0x0001, 650, kCh2LaserShipSpawn, ship0},
          {0x0001, 700, kCh2LaserShipSpawn, ship1},
          {0x0001, 760, kCh2ThinLaserSpawn, thin},
          {0x0001, 820, kCh2Wall, wall0},
          {0x0001, 860, kCh2Wall, wall1},
          {0x0001, 900, kCh2SwayCreate, sway},
          {0x0001, 900, kCh2SwayCreate, sway1},
          {0x8000, 0, 0}});
  // Script 3: small sinking blocks, big blocks A and B letting their
  // emergers out.
  Block big_a = place(-50.0f, 140.0f);
  big_a.bytes[1] = 1;
  big_a.bytes[2] = 80;
  Block big_b = place(50.0f, 140.0f);
  big_b.bytes[0] = 1;
  big_b.bytes[2] = 40;
  script(image, kCh2Script3,
         {{0x0001, 1150, kCh2SmallBlock, place(-30.0f, 130.0f)},
          {0x0001, 1200, kCh2SmallBlock, place(30.0f, 130.0f)},
          {0x0001, 1250, kCh2BigBlockA, big_a},
          {0x0001, 1300, kCh2BigBlockB, big_b},
          {0x8000, 0, 0}});
  // Script 4: the boss, once its bank has had two seconds to load.
  script(image, kCh2Script4, {{0x8004, 120, kCreate}});
}

} // namespace

void road_chapter2(ImageData& image, DiscBuilder& disc) {
  using namespace game::stage;
  // An empty sound list of its own in directory 1.
  image.text(kCh2SoundList, "STAGE2.LST", "chapter 2 sound list");
  disc.add_file("DIR1/STAGE2.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // The attract demo's second recording, chapter 2's: normal difficulty,
  // three ships, a seed; then runs of input (up, down, left, right in bits
  // 0-3, the shot 0x10) and a last single frame.
  using game::chapter2::stage::kCh2DemoInput;
  const uint8_t runs[] = {0x10, 30, 0x18, 30, 0x14, 40, 0x11, 30, 0x12, 30, 0x10, 40, 0x04, 20, 0x80};
  demo_recording(image, kCh2DemoInput, 0x13579BDF, runs, "chapter 2 demo");
  literals(image, kSetUp);
  literals(image, kEnemies);
  shapes(image);
  aimed_blocks(image);
  literals(image, kBoss);
  literals(image, kShips);
  literals(image, kLasers);
  for (uint32_t k = 0; k < 4; ++k)
    image.f32(kFrontSphere + 4 * k, k == 3 ? 4.0f : 0.0f, "laser front hit sphere");
  image.u32(0x8C0D14C8, 0x81, "laser front hit list: one sphere");
  image.pointer(0x8C0D14CC, kFrontSphere, "laser front hit list: its sphere");
  ships_tables(image);
  boss_tables(image);
  // The banks, in directory 4: the thin laser's model in slot 2; the laser
  // ship (eight nodes), its node model, the small block, the gun, the big
  // block and its top in slot 3; the three backgrounds' models in slots 4 to
  // 6 with the wall's in 6 (each page stands once in the directory, for
  // every bank that names it). The enemies' models (their last nodes' vertices
  // coloured) on pages of cyan and white, the scenery's (a user word) on
  // pages of dark and pale blue.
  const ModelLook enemies{.page = "S2OBJT", .size = 6.0f, .last = Skin::coloured};
  const ModelLook big{.page = "S2OBJT", .size = 14.0f, .last = Skin::coloured};
  // The laser ship draws its model at motion 2.
  const ModelLook ship{.page = "S2OBJT", .size = 14.0f, .last = Skin::coloured, .motions = 3};
  const ModelLook scenery{.page = "S2BGT", .size = 30.0f, .last = Skin::user};
  bank(image, disc,
       {.name_at = kCh2NameObj00,
        .name = "STG2OBJ0",
        .list_at = kCh2FilesObj00,
        .directory = 4,
        .models = {{"S2OBJ0A.NJ", model_file(3, 30, 8.0f, enemies)}},
        .names_at = kFileNames,
        .pages = {{"S2OBJT", pvr_file(0x700, 0x07FF, 0xFFFF, 4)}}});
  bank(image, disc,
       {.name_at = kCh2NameObj01,
        .name = "STG2OBJ1",
        .list_at = kCh2FilesObj01,
        .directory = 4,
        .models = {{"S2OBJ1A.NJ", model_file(8, 40, 10.0f, ship)},
                   {"S2OBJ1B.NJ", model_file(1, 10, 4.0f, enemies)},
                   {"S2OBJ1C.NJ", model_file(2, 60, 8.0f, enemies)},
                   {"S2OBJ1D.NJ", model_file(1, 10, 4.0f, enemies)},
                   {"S2OBJ1E.NJ", model_file(1, 10, 4.0f, enemies)},
                   {"S2OBJ1F.NJ", model_file(1, 10, 4.0f, enemies)},
                   {"S2OBJ1G.NJ", model_file(3, 10, 12.0f, big)},
                   {"S2OBJ1H.NJ", model_file(2, 10, 8.0f, enemies)}},
        .names_at = kFileNames + 0x10});
  // The left band's four sprites, in slot 4 with the first background and
  // again with the boss: squares of 96, 80, 64 and 48 down the band, on a
  // page of blue and white stripes.
  const BankTexture band = {.sprites = "S2BAND.SPR",
                            .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                         {-40.0f, 80.0f, 40.0f, 0.0f},
                                                         {-32.0f, -40.0f, 32.0f, -104.0f},
                                                         {-24.0f, -150.0f, 24.0f, -198.0f}}),
                            .texture = "S2BAND",
                            .texture_bytes = pvr_file(0x420, 0x001F, 0xFFFF, 4)};
  const auto bg_page = std::pair<std::string, std::vector<uint8_t>>{"S2BGT", pvr_file(0x710, 0x0010, 0x841F, 8)};
  bank(image, disc,
       {.name_at = kCh2NameBg00,
        .name = "STG2BG0",
        .list_at = kCh2FilesBg00,
        .directory = 4,
        .models = {{"S2BG00A.NJ", model_file(4, 60, 60.0f, scenery)}},
        .names_at = kFileNames + 0x90,
        .textures = {band},
        .pages = {bg_page}});
  bank(image, disc,
       {.name_at = kCh2NameBg00b,
        .name = "STG2BG0B",
        .list_at = kCh2FilesBg00b,
        .directory = 4,
        .models = {{"S2BG0BA.NJ", model_file(3, 60, 50.0f, scenery)}},
        .names_at = kFileNames + 0xC0});
  bank(
      image, disc,
      {.name_at = kCh2NameBg01,
       .name = "STG2BG1",
       .list_at = kCh2FilesBg01,
       .directory = 4,
       .models = {{"S2BG01A.NJ", model_file(3, 60, 70.0f, scenery)}, {"S2BG01B.NJ", model_file(2, 20, 20.0f, scenery)}},
       .names_at = kFileNames + 0xD0});
  BankTexture boss_band = band;
  boss_band.sprites = "S2BANDB.SPR";
  boss_band.texture = "S2BANDB";
  // The boss's bank in slot 4: the body (nine nodes, three motions; the
  // cores at nodes 3 and 4 either side of its middle, the parts' mounts at 5
  // to 8 further out), node 0's model, the two covers, parts 4 and 5 (three
  // nodes) and 6 and 7 (two nodes) with a motion each, and the two destroyed
  // cores, on a page of orange and white.
  const ModelLook body{.page = "S2BOSST",
                       .size = 16.0f,
                       .last = Skin::coloured,
                       .motions = 3,
                       .xs = {0.0f, -20.0f, 20.0f, -34.0f, 34.0f, -90.0f, -70.0f, 70.0f, 90.0f}};
  // Node 0's model is drawn under the simple multi-light routines, with the
  // second light off and the first across its quads: its vertices carry a
  // colour.
  const ModelLook node0{.page = "S2BOSST", .size = 8.0f, .last = Skin::coloured};
  const ModelLook piece{.page = "S2BOSST", .size = 8.0f, .last = Skin::coloured};
  // The four parts' nodes stand at their mounts, outside the cores' reach.
  const ModelLook part{.page = "S2BOSST", .size = 8.0f, .last = Skin::coloured, .xs = {0.0f, 0.0f, 0.0f}};
  bank(image, disc,
       {.name_at = kCh2NameBoss,
        .name = "STG2BOSS",
        .list_at = kCh2FilesBoss,
        .directory = 4,
        .models = {{"S2BOSS0.NJ", model_file(9, 41, 24.0f, body)},
                   {"S2BOSS1.NJ", model_file(1, 10, 8.0f, node0)},
                   {"S2BOSS2.NJ", model_file(1, 10, 8.0f, piece)},
                   {"S2BOSS3.NJ", model_file(1, 10, 8.0f, piece)},
                   {"S2BOSS4.NJ", model_file(3, 17, 10.0f, part)},
                   {"S2BOSS5.NJ", model_file(3, 17, 10.0f, part)},
                   {"S2BOSS6.NJ", model_file(2, 17, 10.0f, part)},
                   {"S2BOSS7.NJ", model_file(2, 17, 10.0f, part)},
                   {"S2BOSS8.NJ", model_file(1, 10, 8.0f, piece)},
                   {"S2BOSS9.NJ", model_file(1, 10, 8.0f, piece)}},
        .names_at = kFileNames + 0xF0,
        .textures = {boss_band},
        .pages = {{"S2BOSST", pvr_file(0x720, 0xFC00, 0xFFFF, 6)}}});
  scripts(image);
  // The path: three points along x, rising a little.
  const float xs[3] = {0.0f, 4000.0f, 8000.0f};
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = kArea + 32 * n;
    image.u32(p, n == 2 ? 0x80 : 0, "chapter 2 path point flags");
    image.f32(p + 4, xs[n], "chapter 2 path x");
    image.f32(p + 8, 20.0f * static_cast<float>(n), "chapter 2 path y");
    for (uint32_t c = 2; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "chapter 2 path channel");
  }
  // The program: a lock that the stage's start releases, its path, the
  // first light and fog, banks, band, music,
  // backgrounds and script 1; then, as it scrolls at 2 a frame, the second
  // object bank, the aimed ships (whose end releases the lock taken before
  // them), the fog and light changes, scripts 2 and 3, the banks again, then
  // the boss (its bank in slot 4 after the first background's) under a lock
  // of its own; once both are released, the ship sequence, the results
  // (each holding a lock until its end), and the end.
  const float k = kCallAtK;
  auto pos = [k](float p) { return stage_float(p, k); };
  stage_program(image, kCh2StageProgram,
                {Lock,
                 Path,
                 kArea,
                 // The stage scrolls from its path's start.
                 SetFloat,
                 game::stage::kScrollPosition,
                 stage_float(0.0f, kSetFloatK),
                 // The chapter's view, as the other chapters set it.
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
                 kCh2LightFog1,
                 Call,
                 kCh2Banks1,
                 Call,
                 kCh2LeftBand,
                 Call,
                 kCh2Music,
                 Call,
                 kCh2Bg00CreateJump,
                 Call,
                 kCh2Bg00bCreateJump,
                 Call,
                 kCh2Bg01CreateJump,
                 Call,
                 kCh2Script1Start,
                 SetFloat,
                 kScrollSpeed,
                 stage_float(2.0f, kSetFloatK),
                 SetFloat,
                 kScrollTargetSpeed,
                 stage_float(2.0f, kSetFloatK),
                 CallAt,
                 pos(100.0f),
                 kCh2Banks2,
                 Lock,
                 CallAt,
                 pos(300.0f),
                 kCh2AimedShips,
                 CallAt,
                 pos(400.0f),
                 kCh2FogFade1,
                 CallAt,
                 pos(560.0f),
                 kCh2Sound3a,
                 CallAt,
                 pos(600.0f),
                 kCh2Script2Start,
                 CallAt,
                 pos(1000.0f),
                 kCh2FogFade2,
                 CallAt,
                 pos(1100.0f),
                 kCh2Script3Start,
                 CallAt,
                 pos(1300.0f),
                 kCh2LightFade,
                 CallAt,
                 pos(1400.0f),
                 kCh2BankFree5,
                 CallAt,
                 pos(1500.0f),
                 kCh2Banks3,
                 CallAt,
                 pos(1700.0f),
                 kCh2FogFade3,
                 Call,
                 kCh2BankFree4,
                 Call,
                 kCh2Banks4,
                 Lock,
                 Call,
                 kCh2Script4Start,
                 NextPhase,
                 Call,
                 kCh2MusicFadeOut,
                 Call,
                 kCh2LightFog2,
                 Lock,
                 Call,
                 kShipsSequence,
                 NextPhase,
                 Call,
                 kCh2BankFree2And3,
                 Lock,
                 Call1,
                 kResultsStart,
                 kRankTable,
                 NextPhase,
                 End,
                 Stop});
  rank_table(image, kRankTable, 2400000, 200000, "chapter 2 rank threshold");
}

} // namespace testkit
