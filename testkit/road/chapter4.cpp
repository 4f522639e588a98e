// Chapter 4 on the test disc: its banks and names, its light and fog and the
// fades of its stage program, the sky's model list, the stage enemies'
// literals and the three spawn scripts that send every kind of them, the
// fortress with its wheel and core, and the stage program that runs them.
#include "game/stage/common.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

constexpr uint32_t kArea = kChapterArea[4];
// Within the area: the bank file names (0x300 bytes from its start), the
// path, the hit spheres.
constexpr uint32_t kPoints = kArea + 0x300;  // 3 path points of 32 bytes
constexpr uint32_t kSpheres = kArea + 0x380; // hit spheres of 16 bytes
constexpr uint32_t kLists = kArea + 0x500;   // hit lists of 8 bytes
constexpr uint32_t kRankTable = kArea + 0x780; // 12 rank thresholds
constexpr uint32_t kWaitWord = kArea + 0x7F0;  // the stage program's wait after the fortress

// The scroll positions of the fortress's fight. The stage program slows
// the scroll to a crawl at the fortress and stops it for the wheel; it
// crawls again while the fortress comes down, stops for the drones and the
// guns, crawls while it rises and stops for the core.
constexpr float kWheelStart = 2405.0f, kWheelPark = 2410.0f, kFortressDown = 2488.0f, kDeckEnds = 2500.0f,
                kLastMotion = 2510.0f, kFortressRisen = 2596.0f;

// A spawn record's 64 parameter bytes: floats at their offsets, then bytes.
struct Params {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(64, 0);
  Params& f(uint32_t at, float v) {
    const uint32_t w = bits(v);
    for (uint32_t i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(w >> (8 * i));
    return *this;
  }
  Params& w(uint32_t at, uint32_t v) {
    for (uint32_t i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  Params& b(uint32_t at, uint8_t v) {
    bytes[at] = v;
    return *this;
  }
};

// The chapter's light and fog, and the targets of its fades: a dusk that
// reddens, darkens and clears as the stage goes on.
const Literal kLightFog[] = {
    {0x8C0AD040, 0.875f, "light green"},
    {0x8C0AD044, 0.75f, "light blue"},
    {0x8C0AD048, 0.375f, "ambient intensity"},
    {0x8C0AD04C, 0.5f, "ambient red"},
    {0x8C0AD050, 0.375f, "ambient green"},
    {0x8C0AD058, 0.25f, "ambient blue"},
    {0x8C0AD05C, 200.0f, "fog near"},
    {0x8C0AD060, 1200.0f, "fog far"},
    // Fog fade 1: to a deeper red, nearer.
    {0x8C0AD0C0, 96.0f, "fog fade 1 red"},
    {0x8C0AD0C4, 32.0f, "fog fade 1 green"},
    {0x8C0AD0CC, 150.0f, "fog fade 1 near"},
    {0x8C0AD0D0, 1000.0f, "fog fade 1 far"},
    // Fog and light fade 1.
    {0x8C0AD198, 128.0f, "fog and light fade 1 red"},
    {0x8C0AD19C, 48.0f, "fog and light fade 1 green"},
    {0x8C0AD1A4, 120.0f, "fog and light fade 1 near"},
    {0x8C0AD1A8, 900.0f, "fog and light fade 1 far"},
    {0x8C0AD1AC, 0.625f, "fog and light fade 1 light green"},
    {0x8C0AD1B4, 0.5f, "fog and light fade 1 light blue"},
    {0x8C0AD1B8, 0.25f, "fog and light fade 1 ambient"},
    {0x8C0AD1BC, 0.5f, "fog and light fade 1 ambient red"},
    {0x8C0AD1C0, 0.25f, "fog and light fade 1 ambient green"},
    {0x8C0AD1C4, 0.125f, "fog and light fade 1 ambient blue"},
    // Fog and light fade 2.
    {0x8C0AD288, 64.0f, "fog and light fade 2 red"},
    {0x8C0AD28C, 64.0f, "fog and light fade 2 green"},
    {0x8C0AD294, 250.0f, "fog and light fade 2 near"},
    {0x8C0AD298, 1400.0f, "fog and light fade 2 far"},
    {0x8C0AD29C, 1.0f, "fog and light fade 2 light green"},
    {0x8C0AD2A4, 0.875f, "fog and light fade 2 light blue"},
    {0x8C0AD2A8, 0.5f, "fog and light fade 2 ambient"},
    {0x8C0AD2AC, 0.375f, "fog and light fade 2 ambient red"},
    {0x8C0AD2B0, 0.375f, "fog and light fade 2 ambient green"},
    {0x8C0AD2B4, 0.5f, "fog and light fade 2 ambient blue"},
    // Fog fades 2 to 4; only the third has a blue of its own.
    {0x8C0AD304, 40.0f, "fog fade 2 red"},
    {0x8C0AD308, 40.0f, "fog fade 2 green"},
    {0x8C0AD310, 300.0f, "fog fade 2 near"},
    {0x8C0AD314, 1500.0f, "fog fade 2 far"},
    {0x8C0AD364, 24.0f, "fog fade 3 red"},
    {0x8C0AD368, 32.0f, "fog fade 3 green"},
    {0x8C0AD370, 80.0f, "fog fade 3 blue"},
    {0x8C0AD374, 320.0f, "fog fade 3 near"},
    {0x8C0AD378, 1600.0f, "fog fade 3 far"},
    {0x8C0AD3C8, 16.0f, "fog fade 4 red"},
    {0x8C0AD3CC, 8.0f, "fog fade 4 green"},
    {0x8C0AD3D4, 400.0f, "fog fade 4 near"},
    {0x8C0AD3D8, 1800.0f, "fog fade 4 far"},
    // The placed-model list's angle unit: its angle words are Ninja angles.
    {0x8C078E80, 1.0f, "placed-model angle scale"},
};

// The stage enemies' literals.
const Literal kEnemies[] = {
    // The gunship.
    {0x8C0AD79C, 0.25f, "gunship flame flicker"},
    {0x8C0AD7A4, 1.0f, "gunship flame sprite depth"},
    {0x8C0AD80C, 2.0f, "gunship death size"},
    {0x8C0AD8D4, 0.5f, "gunship gun jitter"},
    {0x8C0ADA14, 3.0f, "gunship bullet speed"},
    {0x8C0ADBFC, 24.0f, "gunship charge particle, third"},
    {0x8C0ADC04, 0.5f, "gunship charge particle, second"},
    {0x8C0ADC08, 2.0f, "gunship charge particle, first"},
    {0x8C0ADC0C, 0.25f, "gunship flame growth"},
    {0x8C0ADC68, 8.0f, "gunship motion 3 frame lighting flame 2"},
    {0x8C0ADC6C, 16.0f, "gunship motion 3 frame lighting flame 1"},
    {0x8C0ADDB4, 12.0f, "gunship homing muzzle size"},
    {0x8C0ADDC0, 1.0f, "gunship motion step"},
    {0x8C0AE018, 0.5f, "gunship glide half"},
    {0x8C0AE020, 256.0f, "gunship roll from speed"},
    {0x8C0AE024, 0.96875f, "gunship braking"},
    {0x8C0AE0C4, 64.0f, "gunship glide frames"},
    {0x8C0E7660, -16.0f, "gunship flame 1 x"},
    {0x8C0E7664, 0.0f, "gunship flame 1 y"},
    {0x8C0E7668, -8.0f, "gunship flame 1 z"},
    {0x8C0E766C, 16.0f, "gunship flame 2 x"},
    {0x8C0E7670, 0.0f, "gunship flame 2 y"},
    {0x8C0E7674, -8.0f, "gunship flame 2 z"},
    {0x8C0E7678, -10.0f, "gunship gun 0 x"},
    {0x8C0E767C, -12.0f, "gunship gun 0 y"},
    {0x8C0E7680, 0.0f, "gunship gun 0 z"},
    {0x8C0E7684, 10.0f, "gunship gun 1 x"},
    {0x8C0E7688, -12.0f, "gunship gun 1 y"},
    {0x8C0E768C, 0.0f, "gunship gun 1 z"},
    {0x8C0E7690, -16.0f, "gunship flame 1 muzzle x"},
    {0x8C0E7694, -4.0f, "gunship flame 1 muzzle y"},
    {0x8C0E7698, 0.0f, "gunship flame 1 muzzle z"},
    {0x8C0E769C, 16.0f, "gunship flame 2 muzzle x"},
    {0x8C0E76A0, -4.0f, "gunship flame 2 muzzle y"},
    {0x8C0E76A4, 0.0f, "gunship flame 2 muzzle z"},
    {0x8C0E76A8, 10.0f, "gunship gun flash size"},
    {0x8C0E76AC, 10.0f, "gunship gun flash size"},
    // Streams.
    {0x8C0AE13C, -140.0f, "stream enemy lower edge"},
    {0x8C0AE140, 1024.0f, "stream enemy turn from speed"},
    {0x8C0AE144, 16384.0f, "stream enemy upright"},
    {0x8C0AE28C, 16.0f, "stream pair half width"},
    {0x8C0AE290, 8.0f, "stream pair lag"},
    {0x8C0AE298, 8.0f, "stream pair lag back"},
    // Veerers and reversers.
    {0x8C0AE380, -140.0f, "veerer lower edge"},
    {0x8C0AE384, 512.0f, "veerer roll from speed"},
    {0x8C0AE4F4, 1.5f, "reverser wreck size"},
    {0x8C0AE594, 64.0f, "reverser swing frames"},
    // Zigzags.
    {0x8C0AE710, -140.0f, "zigzag lower edge"},
    {0x8C0AE714, -60.0f, "zigzag left column"},
    {0x8C0AE718, 60.0f, "zigzag right column"},
    {0x8C0AE79C, -40.0f, "zigzag step down"},
    {0x8C0AE7A0, 120.0f, "zigzag step across"},
    {0x8C0AE8F8, 30.0f, "zigzag pair half width"},
    // Dashers.
    {0x8C0AEABC, 0.875f, "dasher braking"},
    {0x8C0AEAC0, 0.0625f, "dasher dash acceleration"},
    {0x8C0AEB84, 160.0f, "dasher entry distance"},
    {0x8C0AEB8C, 2.5f, "dasher entry speed"},
    {0x8C0AEB90, 0.75f, "dasher entry height scale"},
    {0x8C0AECCC, 170.0f, "dasher ring radius"},
    {0x8C0AECD4, 3.0f, "dasher ring entry speed"},
    {0x8C0AECD8, 0.75f, "dasher ring height scale"},
};

// The fortress's literals: where it comes from and swings, how it comes
// down, raises its lift, launches its drones, opens and rises again, the
// scroll positions that move it on, and its ending's explosions.
const Literal kFortress[] = {
    {0x8C0AFF70, -300.0f, "fortress start depth"},
    {0x8C0AF2B8, 60.0f, "fortress swing width"},
    {0x8C0AF2C0, -300.0f, "fortress swing depth"},
    {0x8C0AF2E0, -500.0f, "fortress approach depth"},
    {0x8C0AF2E4, 1.0f, "fortress approach step"},
    {0x8C0AF42C, 0.5f, "fortress descent half"},
    {0x8C0AF430, -40.0f, "fortress descent height"},
    {0x8C0AF434, -58.0f, "fortress descent depth"},
    {0x8C0AF438, 8192.0f, "fortress descent turn"},
    {0x8C0AF440, 2.0f, "fortress descent angle drift"},
    {0x8C0AF448, kFortressDown, "fortress descent end scroll"},
    {0x8C0AF4F0, -40.0f, "fortress ground height"},
    {0x8C0AF4F4, -58.0f, "fortress ground depth: its guns in the ships' plane"},
    {0x8C0AF504, 0.5f, "fortress raise half"},
    {0x8C0AF508, 40.0f, "fortress raise lift"},
    {0x8C0AF50C, 30.0f, "fortress raise slide"},
    {0x8C0AF554, 40.0f, "fortress raised lift"},
    {0x8C0AF558, 30.0f, "fortress raised slide"},
    {0x8C0AF650, 10.0f, "fortress drone lift swing"},
    {0x8C0AF654, 40.0f, "fortress drone lift"},
    {0x8C0AF760, 0.5f, "fortress lowering half"},
    {0x8C0AF764, 30.0f, "fortress lowering slide"},
    {0x8C0AFA24, kDeckEnds, "fortress deck ends, scroll"},
    {0x8C0AFA28, kLastMotion, "fortress last motion, scroll"},
    {0x8C0AFA30, 0.5f, "fortress rise half"},
    {0x8C0AFA34, 50.0f, "fortress rise depth: it comes to the ships' plane"},
    {0x8C0AFA38, 4096.0f, "fortress rise turn"},
    {0x8C0AFA40, kFortressRisen, "fortress rise end scroll"},
    {0x8C0AFAB4, 50.0f, "fortress core battle depth: the core in the ships' plane"},
    {0x8C0AFC14, 60.0f, "fortress ending spread, second pattern"},
    {0x8C0AFC18, 40.0f, "fortress ending height, second pattern"},
    {0x8C0AFD0C, 80.0f, "fortress ending spread"},
    {0x8C0AFD10, 60.0f, "fortress ending drop, and boss death size"},
    {0x8C0AFD14, 10.0f, "fortress ending drop base"},
    {0x8C0AFD1C, 2.0f, "fortress ending explosion size spread"},
    {0x8C0AFD20, 3.0f, "fortress ending explosion size"},
    {0x8C0AFD28, 0.5f, "fortress ending explosion rise"},
    // The drone streams' fronts when a stream has no drone on the rail: the
    // rail's ends, where a drone with no other before it crashes.
    {0x8C0AFDC8, -30.0f, "drone front, side 0, none on the rail"},
    {0x8C0AFDCC, 84.0f, "drone front, other side, none on the rail"},
    {0x8C0AFDD0, 1.0f, "fortress motion step"},
    // The wheel.
    {0x8C0B02BC, 0.0f, "wheel muzzle depth"},
    {0x8C0B02D0, 40.0f, "wheel arm reach at full motion"},
    {0x8C0B03DC, 12.0f, "wheel arm burst beyond the tip"},
    {0x8C0B03E8, 3.0f, "wheel arm burst size"},
    {0x8C0B109C, kWheelStart, "wheel start scroll"},
    {0x8C0B1110, 90.0f, "wheel orbiter radius, side 1"},
    {0x8C0B1130, 70.0f, "wheel orbiter radius, side 0"},
    {0x8C0B12D0, 0.5f, "wheel arm growth"},
    {0x8C0B12D4, 30.0f, "wheel arm reach"},
    {0x8C0B12D8, 50.0f, "wheel arm reach at its longest"},
    {0x8C0B12DC, 1.0f, "wheel arm reach step"},
    {0x8C0B12E0, 24.0f, "wheel first glow size"},
    {0x8C0B13AC, 0.5f, "wheel wave arm growth"},
    {0x8C0B13B0, 40.0f, "wheel wave arm reach"},
    {0x8C0B13F8, 0.25f, "wheel wave arm shrink"},
    {0x8C0B1444, 32.0f, "wheel second glow size"},
    {0x8C0B1514, 60.0f, "wheel charge start radius"},
    {0x8C0B151C, 0.5f, "wheel charge start rate"},
    {0x8C0B16B0, -0.25f, "wheel charge radius step"},
    {0x8C0B16B4, 2.0f, "wheel charge rate at most"},
    {0x8C0B16B8, 0.03125f, "wheel charge rate step"},
    {0x8C0B16C4, 1.5f, "wheel linked shot speed"},
    {0x8C0B1804, 0.0f, "wheel break depth"},
    {0x8C0B180C, 6.0f, "wheel break size"},
    {0x8C0B181C, kWheelPark, "wheel park scroll"},
    {0x8C0B19DC, 0.0625f, "wheel arm fall"},
    {0x8C0B19E0, 64.0f, "wheel arm tilt"},
    {0x8C0B1BA0, 1.5f, "wheel ring shot speed"},
    {0x8C0B1CCC, 0.03125f, "wheel linked shot bend"},
    {0x8C0B1CD8, 0.5f, "wheel muzzle effect, odd"},
    {0x8C0B1CDC, 1.0f, "wheel muzzle effect scale, odd"},
    {0x8C0B1E2C, 6.0f, "wheel linked shot start, odd"},
    {0x8C0B1E40, 0.5f, "wheel muzzle effect, even"},
    {0x8C0B1E44, 1.0f, "wheel muzzle effect scale, even"},
    {0x8C0B1FA8, 4.0f, "wheel linked shot start, even"},
    {0x8C0B1FB8, 160.0f, "wheel shot margin, right"},
    {0x8C0B1FBC, -160.0f, "wheel shot margin, left"},
    {0x8C0B1FC0, 120.0f, "wheel shot margin, top"},
    {0x8C0B1FC4, -120.0f, "wheel shot margin, bottom"},
    {0x8C0B1FC8, 48.0f, "wheel shot margin"},
    // The glow, the charge and the flash.
    {0x8C0B0D58, 0.125f, "glow flicker"},
    {0x8C0B0E10, 0.0625f, "glow growth"},
    {0x8C0B0E14, 0.9375f, "glow fading"},
    {0x8C0B0F1C, 1.0f, "charge particle size"},
    {0x8C0B0F6C, 2.0f, "flash size"},
    // The wheel's bullets.
    {0x8C0B58E0, 1600.0f, "bullet near a ship, squared"},
    {0x8C0B59EC, -170.0f, "bullet drawn, left"},
    {0x8C0B59F0, 170.0f, "bullet drawn, right"},
    {0x8C0B59F4, -130.0f, "bullet drawn, bottom"},
    {0x8C0B59F8, 130.0f, "bullet drawn, top"},
    {0x8C0B5A0C, 0.5f, "bullet depth offset"},
    {0x8C0B5A10, 1.0f, "bullet depth offset, other polarity"},
    {0x8C0B5B14, -160.0f, "bullet area, left"},
    {0x8C0B5B18, 160.0f, "bullet area, right"},
    {0x8C0B5B1C, -120.0f, "bullet area, bottom"},
    {0x8C0B5B20, 120.0f, "bullet area, top"},
    {0x8C0B5C84, 1.0f, "bullet default depth"},
    // The pods.
    {0x8C0B23C4, 8.0f, "pod muzzle distance"},
    {0x8C0B25EC, 6.0f, "pod explosion beyond"},
    {0x8C0B25F0, 0.5f, "pod death displacement"},
    {0x8C0B2600, 90.0f, "pod working radius"},
    {0x8C0B2604, 1.0f, "pod radius step"},
    {0x8C0B2608, 2.0f, "pod shot speed"},
    {0x8C0B2610, 20.0f, "pod end radius"},
    {0x8C0B275C, 20.0f, "pod start radius"},
    // Orbiters, spinners and switchers.
    {0x8C0B28D4, 40.0f, "orbiter fires beyond"},
    {0x8C0B28E0, 2.0f, "orbiter shot speed"},
    {0x8C0B28E8, 130.0f, "orbiter box top"},
    {0x8C0B28EC, -130.0f, "orbiter box bottom"},
    {0x8C0B28F0, 170.0f, "orbiter box right"},
    {0x8C0B28F4, -170.0f, "orbiter box left"},
    {0x8C0B2A94, 130.0f, "spinner box top"},
    {0x8C0B2A98, -130.0f, "spinner box bottom"},
    {0x8C0B2A9C, 170.0f, "spinner box right"},
    {0x8C0B2AA0, -170.0f, "spinner box left"},
    {0x8C0B2D38, 130.0f, "switcher box top"},
    {0x8C0B2D3C, -130.0f, "switcher box bottom"},
    {0x8C0B2D40, 170.0f, "switcher box right"},
    {0x8C0B2D44, -170.0f, "switcher box left"},
    {0x8C0B2D4C, 20.0f, "switcher radius change, outward"},
    {0x8C0B2D54, -20.0f, "switcher radius change, inward"},
    {0x8C0B069C, 60.0f, "orbit wave radius, first half"},
    {0x8C0B06A8, 80.0f, "orbit wave radius, first half, second"},
    {0x8C0B06AC, 100.0f, "orbit ring burst B radius"},
    {0x8C0B06B0, 110.0f, "orbit ring burst B radius, third group"},
    {0x8C0B093C, 60.0f, "orbit wave radius, second half"},
    {0x8C0B0948, 80.0f, "orbit wave radius, second half, second"},
    {0x8C0B094C, 50.0f, "orbit ring burst A radius"},
    {0x8C0B0950, 70.0f, "orbit ring burst A radius, third group"},
    {0x8C0B09EC, 5.0f, "spinner pair radius step"},
    {0x8C0B09F0, 80.0f, "spinner pair radius"},
    {0x8C0B0A54, 70.0f, "spinner pair first radius"},
    {0x8C0B0B6C, 40.0f, "switcher 1 radius"},
    {0x8C0B0B74, 50.0f, "switcher 2 radius"},
    {0x8C0B0B78, 60.0f, "switcher 3 radius"},
    {0x8C0B0B7C, 70.0f, "switcher 4 radius"},
    {0x8C0B0B80, 80.0f, "switcher 5 radius"},
    {0x8C0B0B84, 90.0f, "switcher 6 radius"},
    {0x8C0B0C88, 6.0f, "spinner wave radius step"},
    {0x8C0B0C8C, 50.0f, "spinner wave radius"},
    {0x8C0B0C94, 40.0f, "spinner wave inner radius"},
    // Cannons, turrets and drones.
    {0x8C0B2E24, 0.0f, "cannon muzzle depth"},
    {0x8C0B2FC4, 10.0f, "cannon wreck drop"},
    {0x8C0B2FC8, 3.0f, "cannon death size"},
    {0x8C0B30F4, 1.0f, "cannon opening step"},
    {0x8C0B31D0, 8.0f, "cannon shot start"},
    {0x8C0B31D8, 2.5f, "cannon shot speed"},
    {0x8C0B3250, 1.0f, "cannon closing step"},
    {0x8C0B3668, 2.0f, "turret death size"},
    {0x8C0B3674, 2.0f, "turret shot speed"},
    {0x8C0B367C, 0.5f, "turret muzzle effect"},
    {0x8C0B3680, 1.0f, "turret muzzle effect scale"},
    {0x8C0B37E0, 1.5f, "drone crash size"},
    {0x8C0B393C, 12.0f, "drone gap"},
    {0x8C0B3AD4, 1.5f, "drone death size"},
    {0x8C0B3AE4, 0.25f, "drone rail step, side 0"},
    {0x8C0B3AE8, -0.25f, "drone rail step, other side"},
    {0x8C0B3AEC, -120.0f, "drone firing window from"},
    {0x8C0B3AF0, 120.0f, "drone firing window to"},
    {0x8C0B3AF8, 2.0f, "drone shot speed"},
    {0x8C0B3B00, 0.5f, "drone muzzle effect"},
    {0x8C0B3B04, 1.0f, "drone muzzle effect scale"},
    {0x8C0B3C2C, 1.0f, "drone drift, side 0"},
    {0x8C0B3C30, -1.0f, "drone drift, other side"},
    // The core, its emitters and bullets.
    {0x8C0B3D78, 30.0f, "core walls distance"},
    {0x8C0B3FD4, 0.25f, "core bare petal stretch step"},
    {0x8C0B4244, 1.0f, "core height scale"},
    {0x8C0B425C, 1.0f, "core hit flash depth"},
    {0x8C0B44F4, 2.0f, "core burst speed"},
    {0x8C0B44FC, 0.5f, "core burst effect"},
    {0x8C0B4500, 1.0f, "core burst effect size"},
    {0x8C0B4510, 0.5f, "core sway: the fortress sways half as far as the core opens"},
    {0x8C0B4514, 16.0f, "core laser origin distance"},
    {0x8C0B48FC, 0.125f, "core opening top speed"},
    {0x8C0B4900, 0.001953125f, "core opening acceleration: it opens in 128 frames"},
    {0x8C0B4904, 12.0f, "core full opening, the radius of its orbit"},
    {0x8C0B4A6C, 6.0f, "core laser width"},
    {0x8C0B4A7C, 0.125f, "core closing top speed"},
    {0x8C0B4A80, 0.001953125f, "core closing acceleration"},
    {0x8C0B4C28, 0.0f, "core death depth"},
    {0x8C0B4C30, 8.0f, "core death size"},
    {0x8C0B4FBC, 120.0f, "core circle radius: the arena, solid outside it (the circle is inverted)"},
    {0x8C0B4FC8, 12.0f, "core wall fan radius"},
    {0x8C0B5034, 48.0f, "emitter ring radius"},
    {0x8C0B5164, 1.5f, "emitter shot speed"},
    {0x8C0B52F8, 400.0f, "emitter shot at the core, squared: the shots aimed at its mount reach it open"},
    {0x8C0B548C, 0.5f, "emitter shot burst, second"},
    {0x8C0B5494, 1.0f, "emitter shot burst size"},
    {0x8C0B54A4, 8.0f, "emitter shot sprite width"},
    {0x8C0B54A8, 8.0f, "emitter shot sprite height"},
    {0x8C0B556C, 1.0f, "emitter shot depth"},
    {0x8C0B5728, -150.0f, "core bullet area left"},
    {0x8C0B572C, 150.0f, "core bullet area right"},
    {0x8C0B5730, -110.0f, "core bullet area bottom"},
    {0x8C0B5734, 110.0f, "core bullet area top"},
    {0x8C0B5744, 400.0f, "core bullet scenery test beyond, squared"},
    {0x8C0B5858, 1.0f, "core bullet default depth"},
    {0x8C0B585C, 16.0f, "core bullet margin"},
};

// A hit list at `at` of one sphere of radius `radius` about the part's
// centre (or `out` along its z), the sphere in the chapter's area. The
// entry's tag is written as its whole first word: the drones' list is read
// by the word.
uint32_t g_spheres = 0;
void hit_list(ImageData& image, uint32_t at, float radius, const char* note, float out = 0.0f) {
  const uint32_t sphere = kSpheres + 16 * g_spheres++;
  image.u32(at, 0x81, note);
  image.pointer(at + 4, sphere, note);
  const float v[4] = {0.0f, 0.0f, out, radius};
  for (uint32_t i = 0; i < 4; ++i)
    image.f32(sphere + 4 * i, v[i], note);
}


// The fortress's tables: hit lists, points and offsets in its models, the
// deck's and the wheel arms' outlines, the fire tables, the core's petal
// tables and its emitters' shapes.
void write_fortress_data(ImageData& image) {
  g_spheres = 0;
  hit_list(image, 0x8C0E7700, 16.0f, "gunship hit list");
  hit_list(image, 0x8C0E9EC8, 24.0f, "wheel hit list A");
  hit_list(image, 0x8C0E9ED0, 24.0f, "wheel hit list B");
  hit_list(image, 0x8C0E9EE8, 8.0f, "pod hit list");
  hit_list(image, 0x8C0E9F14, 14.0f, "cannon hit list A");
  hit_list(image, 0x8C0E9F1C, 14.0f, "cannon hit list B");
  hit_list(image, 0x8C0E9F48, 10.0f, "turret hit list A");
  hit_list(image, 0x8C0E9F50, 10.0f, "turret hit list B");
  hit_list(image, 0x8C0E9F7C, 8.0f, "drone hit list A");
  hit_list(image, 0x8C0E9F84, 8.0f, "drone hit list B");
  hit_list(image, 0x8C0EA068, 16.0f, "core hit list: within its walls");
  hit_list(image, 0x8C0EA0B0, 3.0f, "emitter shot hit list");
  hit_list(image, 0x8C0EA0B8, 3.0f, "core bullet hit list");
  hit_list(image, 0x8C0EA0C8, 3.0f, "wheel bullet hit list");
  // The petal segments' lists, A and B of each of the four: a sphere out
  // along the petal.
  for (uint32_t j = 0; j < 4; ++j) {
    hit_list(image, kLists + 16 * j, 20.0f, "core petal segment hit list A", 12.0f);
    hit_list(image, kLists + 16 * j + 8, 20.0f, "core petal segment hit list B", 12.0f);
    image.pointer(0x8C0EA00C + 4 * j, kLists + 16 * j, "core petal segment lists A");
    image.pointer(0x8C0EA01C + 4 * j, kLists + 16 * j + 8, "core petal segment lists B");
    image.u32(0x8C0EA02C + 4 * j, 0x2000A + j, "core petal segment model");
  }
  floats(image, 0x8C0EA03C, {0.0f, 0.0f, 10.0f}, "core node point");
  floats(image, 0x8C0EA048, {0.0f, 0.0f, 0.0f}, "core base point: its mount");
  floats(image, 0x8C0EA054, {0.0f, 0.0f, 0.0f}, "core centre point");
  floats(image, 0x8C0EA060, {16.0f, 16.0f}, "core hit flash size");
  floats(image, 0x8C0EA070, {-4.0f, -4.0f, 4.0f, -4.0f, 4.0f, 4.0f, -4.0f, 4.0f}, "emitter shape, square");
  floats(image, 0x8C0EA090, {0.0f, -5.0f, 5.0f, 0.0f, 0.0f, 5.0f, -5.0f, 0.0f}, "emitter shape, diamond");
  floats(image, 0x8C0EA0C0, {6.0f, 6.0f}, "core bullet sprite size");
  floats(image, 0x8C0EA0D0, {6.0f, 6.0f}, "wheel bullet sprite size");
  // The deck and the lift's two sides, in stage coordinates.
  floats(image, 0x8C0E9E0C, {-150.0f, -110.0f, 150.0f, -110.0f, 150.0f, -90.0f, -150.0f, -90.0f}, "deck outline");
  floats(image, 0x8C0E9E2C, {-150.0f, -90.0f, -100.0f, -90.0f, -100.0f, -60.0f, -150.0f, -60.0f}, "lift left outline");
  floats(image, 0x8C0E9E4C, {100.0f, -90.0f, 150.0f, -90.0f, 150.0f, -60.0f, 100.0f, -60.0f}, "lift right outline");
  // A wheel arm: a blade 36 long.
  floats(image, 0x8C0E9E6C,
         {-4.0f, 0.0f, 4.0f, 0.0f, 6.0f, -10.0f, 4.0f, -30.0f, 0.0f, -36.0f, -4.0f, -30.0f, -6.0f, -10.0f},
         "wheel arm outline");
  floats(image, 0x8C0E9EA4, {0.0f, 0.0f, 0.0f}, "wheel offset on the hub");
  floats(image, 0x8C0E9EB0, {0.0f, 0.0f, 30.0f}, "wheel muzzle offset");
  floats(image, 0x8C0E9EBC, {0.0f, 0.0f, 34.0f}, "wheel glow offset");
  for (uint32_t d = 0; d < 3; ++d)
    image.u8(0x8C0E9EF0 + d, static_cast<uint8_t>(48 - 12 * d), "pod fire spacing by difficulty");
  floats(image, 0x8C0E9EF4, {0.0f, 0.0f, 0.0f}, "cannon body point");
  floats(image, 0x8C0E9F00, {0.0f, 0.0f, 12.0f}, "cannon muzzle point");
  floats(image, 0x8C0E9F0C, {8.0f, 8.0f}, "cannon muzzle flash size");
  floats(image, 0x8C0E9F24, {0.0f, 0.0f, 0.0f}, "turret body point");
  floats(image, 0x8C0E9F30, {0.0f, 0.0f, 8.0f}, "turret muzzle point");
  floats(image, 0x8C0E9F58, {0.0f, 0.0f, 6.0f}, "drone muzzle point");
  floats(image, 0x8C0E9F64, {0.0f, 0.0f, 0.0f}, "drone body point");
  const uint16_t turret_delays[5] = {24, 32, 40, 56, 72}, drone_delays[5] = {40, 50, 60, 80, 100};
  for (uint32_t i = 0; i < 5; ++i) {
    image.u16(0x8C0E9F3C + 2 * i, turret_delays[i], "turret fire delay by rank");
    image.u16(0x8C0E9F70 + 2 * i, drone_delays[i], "drone fire delay by rank");
  }
}

// The ships' two flights: A while the fortress comes down after the wheel,
// B after the core's death; their key poses, the ring point and the rings.
const Literal kShips[] = {
    {0x8C0B6314, 1.0f, "ship sequence side effect float"},
    {0x8C0B6398, 0.0625f, "ship sequence lateral slow-down"},
    {0x8C0B6754, -80.0f, "ship sequence A hand-back y"},
    {0x8C0B6940, 0.015625f, "ship sequence A drift acceleration"},
    {0x8C0B6944, 0.5f, "ship sequence A drift along z"},
    {0x8C0B6AAC, 4.0f, "ship sequence A lateral speed handed back: the ships steer as before"},
    {0x8C0B5FEC, 1.0f, "ship ring 1 scale factor"},
    {0x8C0B5FF0, 8.0f, "ship ring 1 radius"},
    {0x8C0B5FF4, -0.25f, "ship ring 1 inner radius step: it closes"},
    {0x8C0B60A8, 10.0f, "ship ring 2 outer radius"},
    {0x8C0B60AC, 2.0f, "ship ring 2 outer radius step"},
    {0x8C0B60B4, 1.5f, "ship ring 2 inner radius step"},
    {0x8C0B60B8, 1.0f, "ship ring 2 texture coordinate"},
    {0x8C0B60BC, 0.0f, "ship ring 2 texture coordinate step"},
    {0x8C0B6F4C, -10.0f, "ship sequence B final x, ship 0"},
    {0x8C0B6F50, 10.0f, "ship sequence B final x, ship 1"},
    {0x8C0B6F54, -80.0f, "ship sequence B final y"},
    {0x8C0B71C0, 4.0f, "ship sequence B lateral speed handed back"},
};

void write_ships(ImageData& image) {
  literals(image, kShips);
  ship_formations(image, 0x8C0EA0D8);
  const uint32_t first[6] = {0x4000, 0, 0, 0x4000, 0, 0};
  for (uint32_t i = 0; i < 6; ++i)
    image.u32(0x8C0EA15C + 4 * i, first[i], "ship sequence B first key angles");
  rank_table(image, kRankTable, 3000000, 250000, "chapter 4 rank threshold");
}

void write_banks(ImageData& image, DiscBuilder& disc) {
  // The sound-bank list, empty, and the three bank names.
  image.text(0x8C0E7651, "STAGE4.LST", "chapter 4 sound list");
  disc.add_file("DIR1/STAGE4.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // The sky's four models, on a page of orange and dark red stripes; the
  // fortress's parts on grey and yellow, the gunship on purple and white.
  const ModelLook sky{.page = "S4BG00T", .size = 60.0f, .last = Skin::user};
  const ModelLook parts{.page = "S4OBJ0T", .size = 8.0f, .last = Skin::coloured};
  const ModelLook parts3{.page = "S4OBJ0T", .size = 8.0f, .last = Skin::coloured, .motions = 3};
  // The fortress's nodes 6 apart along x, but those its parts hang on: the
  // hub and the core's mount on its axis, the cannons (and their wrecks'
  // nodes) and turrets spread across its front, the lift and its slides
  // on the axis and the drones' rail across the middle.
  std::vector<float> fortress_xs(49);
  for (uint32_t n = 0; n < 49; ++n)
    fortress_xs[n] = 6.0f * static_cast<float>(n);
  for (const auto& [n, x] : std::initializer_list<std::pair<uint32_t, float>>{{15, -60.0f},
                                                                             {17, 60.0f},
                                                                             {30, -60.0f},
                                                                             {31, 60.0f},
                                                                             {32, -100.0f},
                                                                             {33, -30.0f},
                                                                             {34, 30.0f},
                                                                             {35, 100.0f},
                                                                             {36, 0.0f},
                                                                             {37, -27.0f},
                                                                             {39, 0.0f},
                                                                             {40, 0.0f},
                                                                             {47, 0.0f},
                                                                             {48, 0.0f}})
    fortress_xs[n] = x;
  const ModelLook parts4{
      .page = "S4OBJ0T", .size = 8.0f, .last = Skin::coloured, .motions = 4, .xs = fortress_xs};
  const ModelLook gunship{.page = "S4OBJ1T", .size = 10.0f, .last = Skin::coloured, .motions = 5};
  bank(image, disc,
       {.name_at = 0x8C0E7634,
        .name = "STG4BG00",
        .list_at = 0x8C0EA580,
        .directory = 3,
        .models = {{"S4BG00A.NJ", model_file(3, 30, 200.0f, sky)},
                   {"S4BG00B.NJ", model_file(3, 30, 160.0f, sky)},
                   {"S4BG00C.NJ", model_file(2, 30, 240.0f, sky)},
                   {"S4BG00D.NJ", model_file(2, 30, 120.0f, sky)}},
        // Its names after the other banks', with its sprite group: the left
        // band's sprites (group 0, eight records).
        .names_at = kArea + 0x200,
        .textures = {{.sprites = "S4BG00S.SPR",
                      .sprite_bytes = sprite_file(std::vector<Quad>(8, Quad{-16, 16, 16, -16})),
                      .texture = "S4BG00S",
                      .texture_bytes = pvr_file(0x581, 0x07FF, 0x0010, 3)}},
        .pages = {{"S4BG00T", pvr_file(0x580, 0xFC00, 0x8000, 8)}}});
  // The fortress's bank: the wheel body, the fortress (49 nodes: the hub 47,
  // the core's mount 48, cannons 30-31, turrets 32-35, lift 36, rail 37,
  // slides 39-40; motions idle, opening, open and last), the core (its petal
  // and point nodes), a wheel arm, a pod, a cannon (opening and closing
  // motions), a turret, a drone, the two cannon wrecks and the
  // core's four petal segments.
  bank(image, disc,
       {.name_at = 0x8C0E763D,
        .name = "STG4OBJ0",
        .list_at = 0x8C0EA354,
        .directory = 3,
        .models = {{"S4WHEEL.NJ", model_file(2, 20, 30.0f, parts)},
                   {"S4FORT.NJ", model_file(49, 60, 6.0f, parts4)},
                   {"S4CORE.NJ", model_file(24, 30, 4.0f, parts)},
                   {"S4ARM.NJ", model_file(8, 30, 6.0f, parts)},
                   {"S4POD.NJ", model_file(2, 20, 6.0f, parts)},
                   {"S4CANNON.NJ", model_file(4, 30, 6.0f, parts3)},
                   {"S4TURRET.NJ", model_file(3, 20, 5.0f, parts)},
                   {"S4DRONE.NJ", model_file(3, 20, 5.0f, parts)},
                   {"S4WRECKA.NJ", model_file(2, 10, 6.0f, parts)},
                   {"S4WRECKB.NJ", model_file(2, 10, 6.0f, parts)},
                   {"S4PETAL0.NJ", model_file(2, 10, 4.0f, parts)},
                   {"S4PETAL1.NJ", model_file(2, 10, 4.0f, parts)},
                   {"S4PETAL2.NJ", model_file(2, 10, 4.0f, parts)},
                   {"S4PETAL3.NJ", model_file(2, 10, 4.0f, parts)}},
        .names_at = kArea + 0x40,
        .pages = {{"S4OBJ0T", pvr_file(0x590, 0x8410, 0xFFE0, 4)}}});
  // The stage enemies' bank: the gunship and its five motions (idle, the
  // sprite guns' opening and loop, the flames' opening and loop).
  bank(image, disc,
       {.name_at = 0x8C0E7647,
        .name = "STG4OBJ1",
        .list_at = 0x8C0EA540,
        .directory = 3,
        .models = {{"S4GUNSHP.NJ", model_file(5, 40, 10.0f, gunship)}},
        .names_at = kArea + 0x140,
        .pages = {{"S4OBJ1T", pvr_file(0x5A0, 0x801F, 0xFFFF, 4)}}});
}

// The sky: twelve placed models of the background bank in a ring about the
// camera, far out, each turned to face it.
void write_sky(ImageData& image) {
  constexpr uint32_t kSky = 0x8C0EA174;
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t r = kSky + 40 * i;
    const float c[12] = {1.0f, 0.866f, 0.5f, 0.0f, -0.5f, -0.866f, -1.0f, -0.866f, -0.5f, 0.0f, 0.5f, 0.866f};
    const float s = c[(i + 9) % 12];
    image.u32(r, 0x80000 + i % 4, "sky model");
    image.f32(r + 4, 800.0f * s, "sky model x");
    image.f32(r + 8, -100.0f + 25.0f * static_cast<float>(i % 3), "sky model y");
    image.f32(r + 12, 800.0f * c[i], "sky model z");
    image.u32(r + 16, 0, "sky model angle x");
    image.u32(r + 20, 0x10000 * i / 12, "sky model angle y");
    image.u32(r + 24, 0, "sky model angle z");
    for (uint32_t k = 0; k < 3; ++k)
      image.f32(r + 28 + 4 * k, 4.0f, "sky model scale");
  }
}

// The spawn scripts. Script 1, the sky: gunships of both guns, a stream,
// a veerer and a reverser, the zigzag pairs, the dasher ring, and one of
// each single kind. Script 2 and 3: more gunships and streams on the way
// to the fortress.
void write_scripts(ImageData& image) {
  using callee::kStreamEnemy, callee::kZigzag, callee::kDasher;
  constexpr uint32_t kGunship = 0x8C0AE028, kStream = 0x8C0AE2A0, kVeerer = 0x8C0AE388, kReverser = 0x8C0AE504,
                     kZigzagPairs = 0x8C0AE904, kDasherAt = 0x8C0AEB18, kDasherRing = 0x8C0AECE8;
  // The gunships glide in from 300 behind the play plane and slide sideways; the first
  // fires its sprite guns, the second its homing flames.
  const Params gunship_a = Params{}.f(0, -60.0f).f(4, 80.0f).f(8, -300.0f).f(24, 0.75f).f(28, -0.75f).b(57, 30);
  const Params gunship_b =
      Params{}.f(0, 60.0f).f(4, 70.0f).f(8, -300.0f).f(24, -0.75f).f(28, 0.75f).b(56, 1).b(57, 20).b(58, 1);
  // Eight stream enemies falling from the top, pulled to the left.
  const Params stream =
      Params{}.f(0, 40.0f).f(4, 130.0f).f(24, -0.25f).f(28, -1.0f).f(32, -0.01f).f(36, -0.02f).b(63, 8);
  const Params veerer = Params{}.f(0, -30.0f).f(4, 130.0f).f(24, 0.0f).f(28, -2.0f).f(32, 0.0625f);
  const Params reverser = Params{}.f(0, 50.0f).f(4, 130.0f).f(24, 40.0f).f(28, -1.5f).b(56, 1).b(57, 30);
  const Params zigzags = Params{}.f(0, 0.0f).f(4, 130.0f);
  const Params ring = Params{}.f(0, 0.0f).f(4, 40.0f);
  const Params dasher_at = Params{}.f(0, 0.0f).f(4, 0.0f).w(16, 0x4000);
  const Params single = Params{}.f(0, -20.0f).f(4, 130.0f).f(24, 0.0f).f(28, -1.5f);
  const Params zigzag = Params{}.f(0, 60.0f).f(4, 130.0f).b(57, 1).b(58, 20);
  const Params dasher = Params{}.f(0, 100.0f).f(4, 130.0f).f(24, -1.0f).f(28, -2.0f).b(56, 1);
  struct Row {
    int32_t scroll;
    uint32_t function;
    const Params* p;
  };
  const Row script1[] = {{20, kGunship, &gunship_a}, {100, kGunship, &gunship_b},  {200, kStream, &stream},
                         {300, kVeerer, &veerer},    {340, kReverser, &reverser},  {400, kZigzagPairs, &zigzags},
                         {450, kDasherRing, &ring},  {500, kDasherAt, &dasher_at}, {520, kStreamEnemy, &single},
                         {540, kZigzag, &zigzag},    {560, kDasher, &dasher}};
  const Row script2[] = {{1300, kGunship, &gunship_b}, {1400, kStream, &stream}};
  const Row script3[] = {{2000, kGunship, &gunship_a}, {2100, kVeerer, &veerer}};
  auto write = [&](uint32_t list, std::span<const Row> rows) {
    uint32_t i = 0;
    for (const Row& r : rows)
      write_script_record(list, i++, {.flags = 0x0001, .value = r.scroll, .function = r.function, .params = r.p->bytes},
                          &image);
    write_script_record(list, i, {.flags = 0x8000}, &image);
  };
  write(0x8C0E7728, script1);
  write(0x8C0E8010, script2);
  write(0x8C0E9608, script3);
}

} // namespace

void road_chapter4(ImageData& image, DiscBuilder& disc) {
  using namespace stage_ops;
  literals(image, kLightFog);
  literals(image, kEnemies);
  literals(image, kFortress);
  write_fortress_data(image);
  write_banks(image, disc);
  write_sky(image);
  write_scripts(image);
  write_ships(image);
  // The path: 2400 along x to the fortress, then 300 back along z, away
  // from it.
  const float path[3][3] = {{-2400.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 300.0f}};
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = kPoints + 32 * n;
    image.u32(p, 0, "chapter 4 path point flags");
    for (uint32_t c = 0; c < 7; ++c)
      image.f32(p + 4 + 4 * c, c < 3 ? path[n][c] : 0.0f, c < 3 ? "chapter 4 path point" : "chapter 4 path angle");
  }
  // The program: a lock that the stage's start releases, the path, the camera, the music, the sky, the left band
  // and script 1 at once, scrolling at 2 a frame; the fades, sounds and the
  // other scripts on the way; the fortress at scroll 2400, and the scroll's
  // crawls and stops between its three releases of the stage: after the
  // wheel the ships fly sequence A while the fortress comes down; after the
  // fortress's end (or its time-out) they fly sequence B, and a wait later
  // the results run; then the end.
  constexpr uint32_t kMusic = 0x8C0AD3DC, kSkyTurnJump = 0x8C0B7438, kLeftBand = 0x8C0AD404, kScript1 = 0x8C0AED6C,
                     kScript2 = 0x8C0AED7C, kScript3 = 0x8C0AED8C, kFog1 = 0x8C0AD078, kFogLight1 = 0x8C0AD0D4,
                     kFogLight2 = 0x8C0AD1C8, kFog2 = 0x8C0AD2B8, kFog3 = 0x8C0AD318, kFog4 = 0x8C0AD37C,
                     kSound101 = 0x8C0AD414, kSound102 = 0x8C0AD428, kSound100 = 0x8C0AD43C, kEffect101 = 0x8C0AD44C,
                     kSound103 = 0x8C0AD460, kSound3a = 0x8C0AD474, kFadeOut = 0x8C0AD480, kFortress = 0x8C0AFDE4,
                     kShipsA = 0x8C0B6B78, kShipsB = 0x8C0B71CC;
  using game::stage::entry::kResultsStart;
  // The stage's camera: on the path, with a quarter turn of perspective,
  // and the play plane 150 before the eye in the flat view.
  using game::stage::kStageView; // +32 the perspective, +36 the flat view's, +40 the play plane's depth
  auto at = [](float scroll) { return stage_float(scroll, kCallAtK); };
  auto word_at = [](float scroll) { return stage_float(scroll, kAtK); };
  using game::stage::kScrollSpeed, game::stage::kScrollTargetSpeed;
  const uint32_t crawl = bits(0.0625f);
  // clang-format off
  stage_program(image, 0x8C0E736C, {
      Lock, Path, kPoints,
      SetFloat, game::stage::kScrollPosition, stage_float(0.0f, kSetFloatK),
      SetFloat, kStageView + 40, stage_float(150.0f, kSetFloatK),
      SetWord, kStageView + 32, 0x4000,
      SetWord, kStageView + 36, 0x4000,
      Call, kMusic, Call, kSkyTurnJump, Call, kLeftBand, Call, kScript1,
      SetFloat, kScrollSpeed, stage_float(2.0f, kSetFloatK),
      SetFloat, kScrollTargetSpeed, stage_float(2.0f, kSetFloatK),
      CallAt, at(100.0f), kFog1,       CallAt, at(200.0f), kSound101,
      CallAt, at(300.0f), kFogLight1,  CallAt, at(500.0f), kSound102,
      CallAt, at(700.0f), kSound100,   CallAt, at(800.0f), kEffect101,
      CallAt, at(1000.0f), kFogLight2, CallAt, at(1200.0f), kScript2,
      CallAt, at(1400.0f), kFog2,      CallAt, at(1600.0f), kSound103,
      CallAt, at(1800.0f), kFog3,      CallAt, at(1900.0f), kScript3,
      CallAt, at(2000.0f), kSound3a,   CallAt, at(2200.0f), kFog4,
      CallAt, at(2300.0f), kFadeOut,   CallAt, at(2400.0f), kFortress,
      SetWordAt, word_at(2404.0f), kScrollSpeed, crawl, SetWord, kScrollTargetSpeed, crawl,
      SetWordAt, word_at(2408.0f), kScrollSpeed, 0, SetWord, kScrollTargetSpeed, 0,
      Lock, NextPhase, Call, kShipsA,
      SetWord, kScrollSpeed, crawl, SetWord, kScrollTargetSpeed, crawl,
      SetWordAt, word_at(2492.0f), kScrollSpeed, 0, SetWord, kScrollTargetSpeed, 0,
      Lock, NextPhase,
      SetWord, kScrollSpeed, crawl, SetWord, kScrollTargetSpeed, crawl,
      SetWordAt, word_at(2600.0f), kScrollSpeed, 0, SetWord, kScrollTargetSpeed, 0,
      Lock, NextPhase, Call, kShipsB,
      SetWord, kWaitWord, 250, EaseWord, 5, kWaitWord, 0, 500, WaitLock, kWaitWord - game::stage::kStageFlags,
      Lock, Call1, kResultsStart, kRankTable, NextPhase, End, Stop});
  // clang-format on
}

} // namespace testkit
