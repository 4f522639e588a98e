// Chapter 3 on the test disc: its sound list and banks, its stage program,
// the lane tables of its scenery, its two spawn scripts, the tables and the
// literals its code reads.
#include <vector>

#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_entries.h"
#include "game/chapter3/stage_globals.h"
#include "game/stage/common.h"
#include "game/stage/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"

namespace testkit {

namespace {

using namespace game::chapter3::stage::at;
namespace c3 = game::chapter3::stage;
namespace boss = game::chapter3::boss;

// The chapter's tables that this code places itself share this one block, with offsets given out
// by hand: path points from 0 to 0x5F, file names from 0x100, hit spheres from 0x400 to about
// 0x55F, the rank table at 0x600 and the wait word at 0x7F0. A new table needs a gap of its own
// here, since a later write to the same offset would replace the earlier one.
constexpr uint32_t kArea = kChapterArea[3];
// Filled by road_ships and handed to kResultsStart at the end of the stage program, so both uses
// follow this one constant. Twelve words end at 0x62F, well below the wait word.
constexpr uint32_t kRankTable = kArea + 0x600; // the results' rank table: 12 words
// Used in two forms: SetWord and EaseWord take its address, while WaitLock takes its distance from
// kStageFlags.
constexpr uint32_t kWaitWord = kArea + 0x7F0;  // the stage program's waits for the ships' flights
// The chapter's path points and bank file names in its part of the data
// area.
constexpr uint32_t kFileNames = kArea + 0x100; // the path points from the area's start

// A lane record: waits `distance` on counter A (`on_a`) or B, fires
// `repeats` extra times, calls `function` with the block.
struct Lane {
  // The tables below fill these fields by position, so a change of their order would silently give
  // new meanings to the rows. {60, kCh3Wall, {{0, y}, {1}}, 1} is a distance of 60, a function, a
  // block and one repeat, with on_a left false.
  float distance;
  uint32_t function;
  // Goes into the record as 64 raw bytes, whatever the function makes of them; its meaning
  // therefore depends on the function beside it.
  Block block;
  // Counts the firings after the first: 0 fires once, and the sinker row with 2 fires three times.
  uint8_t repeats = 0;
  // Becomes bit 0 of the record's flags. Rows that leave it out wait on counter B.
  bool on_a = false;
};

// Writes the records back to back from `table` on. No count is stored: the end is marked by bit
// 0x80 in the last record's flags, so an empty list would write nothing at all, not even an end
// mark. The caller must leave room up to the next table, as the length is not checked here.
void lane_table(ImageData& image, uint32_t table, std::initializer_list<Lane> records) {
  uint32_t r = table, i = 0;
  for (const Lane& l : records) {
    // The counter is raised before the comparison, so it numbers the records from 1: in a list of
    // five, the record that makes it 5 is the last.
    const bool last = ++i == records.size();
    // Two flags share the byte: bit 0 picks counter A, bit 7 ends the table. A middle record on B
    // gets 0x00, one on A 0x01, a last record on B 0x80, and a last one on A would get 0x81.
    image.u8(r + c3::kLaneRecordFlags, static_cast<uint8_t>((l.on_a ? 1 : 0) | (last ? 0x80 : 0)), "lane flags");
    image.u8(r + c3::kLaneRecordRepeats, l.repeats, "lane repeats");
    image.f32(r + c3::kLaneRecordDistance, l.distance, "lane distance");
    image.u32(r + c3::kLaneRecordFunction, l.function, "lane function");
    // The loop below reads entries 0 to 63 without a bounds check, so block_bytes has to return at
    // least 64 bytes even for a block with few values set.
    const std::vector<uint8_t> bytes = block_bytes(l.block);
    // Copying byte by byte keeps the block's layout just as block_bytes built it, words and small
    // fields alike.
    for (uint32_t b = 0; b < 64; ++b)
      image.u8(r + c3::kLaneRecordBlock + b, bytes[b], "lane parameter block");
    // The step is the game's record size, not the sum of the fields written, so any padding
    // between or after the fields is kept and the next record starts where the game looks for it.
    r += c3::kLaneRecordSize;
  }
}

// The literals of the stage half, one row each.
const Literal kStageLiterals[] = {
    // Light and fog.
    {0x8C0A1778, 0.25f, "chapter 3 ambient intensity"},
    {0x8C0A177C, 0.5f, "chapter 3 ambient red"},
    {0x8C0A1780, 0.625f, "chapter 3 ambient green"},
    {0x8C0A1788, 0.75f, "chapter 3 ambient blue and fade level"},
    {0x8C0A178C, 100.0f, "chapter 3 fog near"},
    {0x8C0A1790, 900.0f, "chapter 3 fog far"},
    {0x8C0A17F4, 80.0f, "fog fade 1 red"},
    {0x8C0A17F8, 100.0f, "fog fade 1 green"},
    {0x8C0A1800, 140.0f, "fog fade 1 blue"},
    {0x8C0A1804, 150.0f, "fog fade 1 near"},
    {0x8C0A1808, 1000.0f, "fog fade 1 far"},
    {0x8C0A1858, 60.0f, "fog fade 2 red"},
    {0x8C0A185C, 80.0f, "fog fade 2 green"},
    {0x8C0A1864, 120.0f, "fog fade 2 blue"},
    {0x8C0A1868, 200.0f, "fog fade 2 near"},
    {0x8C0A186C, 1100.0f, "fog fade 2 far"},
    {0x8C0A1950, 40.0f, "fog fade 3 red"},
    {0x8C0A1954, 40.0f, "fog fade 3 green"},
    {0x8C0A195C, 80.0f, "fog fade 3 blue"},
    {0x8C0A1960, 120.0f, "fog fade 3 near"},
    {0x8C0A1964, 800.0f, "fog fade 3 far"},
    {0x8C0A18EC, 0.375f, "light fade 1 ambient intensity"},
    {0x8C0A18F4, 0.875f, "light fade 1 second light green"},
    {0x8C0A18F8, 0.75f, "light fade 1 second light blue, ambient blue"},
    {0x8C0A18FC, 0.5f, "light fade 1 ambient red"},
    {0x8C0A1900, 0.625f, "light fade 1 ambient green"},
    {0x8C0A19E8, 0.5f, "light fade 2 ambient intensity"},
    {0x8C0A19F0, 0.75f, "light fade 2 second light green"},
    {0x8C0A19F4, 0.625f, "light fade 2 second light blue, ambient red"},
    {0x8C0A19F8, 0.5f, "light fade 2 ambient green"},
    {0x8C0A19FC, 0.375f, "light fade 2 ambient blue"},
    // Lanes and backgrounds.
    {0x8C0A7264, -1.0f, "lanes part 1 scroll step"},
    {0x8C0A7220, -1.5f, "lanes part 2 scroll step"},
    {0x8C0A73E0, -300.0f, "first background second model z"},
    {0x8C0A73EC, 60.0f, "first background third model y"},
    {0x8C0A73E8, -600.0f, "first background third model z"},
    {0x8C0A7410, 1400.0f, "first background's last scroll"},
    {0x8C0A730C, -40.0f, "second background y"},
    {0x8C0A7308, -100.0f, "second background first z"},
    {0x8C0A7318, -200.0f, "second background z step"},
    {0x8C0A7340, 3200.0f, "second background's last scroll"},
    // Gates, walls and pillars.
    {0x8C0A3960, 0.0f, "gate draw y offset"},
    {0x8C0A39CC, -200.0f, "gate leaving line"},
    {0x8C0A3AA8, 2600.0f, "gate-until scroll limit"},
    {0x8C0A3BCC, 3000.0f, "wall scroll limit"},
    {0x8C0A3BD4, -250.0f, "wall leaving line"},
    {0x8C0A3BDC, 160.0f, "wall solid-from line"},
    {0x8C0A3D94, -220.0f, "pillars leaving line"},
    {0x8C0A3EE8, 0.0f, "pillars model y offset"},
    {0x8C0A3EEC, -110.0f, "kind 4 pillars first x"},
    {0x8C0A3EF0, 110.0f, "kind 4 pillars second x"},
    {0x8C0A3EF4, -130.0f, "pillars first x"},
    {0x8C0A3EF8, 130.0f, "pillars second x"},
    // Sinkers, droppers, the scenery crash, block enemies.
    {0x8C0A1BEC, 0.5f, "sinker speed below the scroll"},
    {0x8C0A1B6C, 8.0f, "crash explosion z offset"},
    {0x8C0A1B70, 1.5f, "crash explosion scale"},
    {0x8C0A320C, -2.5f, "dropper entry speed y"},
    {0x8C0A322C, 5.0f, "fast dropper speed limit"},
    {0x8C0A3224, 0.125f, "fast dropper acceleration"},
    {0x8C0A31A0, 1.25f, "dropper crash explosion scale"},
    {0x8C0A3348, 24.0f, "dropper stream x step"},
    {0x8C0A334C, -120.0f, "dropper stream low x"},
    {0x8C0A3350, 120.0f, "dropper stream high x"},
    {0x8C0A33D8, 140.0f, "dropper stream y"},
    {0x8C0A33DC, 0.0f, "dropper stream block word 28"},
    {0x8C0A47B4, 40.0f, "block enemy column spacing"},
    {0x8C0A47B8, 100.0f, "block enemy first column offset"},
    {0x8C0A47C0, 30.0f, "block enemy row spacing"},
    // Rings, grids, U-turners.
    {0x8C0A40D0, 40.0f, "ring radius"},
    {0x8C0A4168, -140.0f, "ring leaving line"},
    {0x8C0A4174, 60.0f, "ring target line"},
    {0x8C0A4338, 0.25f, "grid pulse amplitude"},
    {0x8C0A433C, 1.0f, "grid base scale"},
    {0x8C0A4628, 32.0f, "U-turner y-step change divisor"},
    {0x8C0A457C, 10430.378f, "radians to angle units"},
    // Laser frames.
    {0x8C0A4E08, 0.0625f, "laser frame acceleration"},
    {0x8C0A4E14, 6.0f, "laser frame laser width"},
    {0x8C0A4E24, 140.0f, "laser frame outline below"},
    {0x8C0A4E28, -140.0f, "laser frame outline above"},
    {0x8C0A4ED8, 1.0f, "laser frame kind 0 speed"},
    {0x8C0A4EDC, 20.0f, "laser frame kind 0 mark on"},
    {0x8C0A4EE0, 100.0f, "laser frame kind 0 mark off"},
    {0x8C0A4F8C, 1.5f, "laser frame kind 1 speed"},
    {0x8C0A4F90, 40.0f, "laser frame kind 1 mark on"},
    {0x8C0A4F94, 200.0f, "laser frame kind 1 mark off"},
    {0x8C0A50BC, 1.5f, "laser frame kind 2 speed"},
    {0x8C0A50C0, 30.0f, "laser frame kind 2 mark 1"},
    {0x8C0A50C4, 90.0f, "laser frame kind 2 mark 2"},
    {0x8C0A50C8, 150.0f, "laser frame kind 2 mark 3"},
    {0x8C0A50CC, 210.0f, "laser frame kind 2 mark 4"},
    {0x8C0A51BC, 2.0f, "laser frame kind 3 speed"},
    {0x8C0A51C0, 50.0f, "laser frame kind 3 mark 1"},
    {0x8C0A51C4, 200.0f, "laser frame kind 3 mark 2"},
    {0x8C0A51C8, 400.0f, "laser frame kind 3 end"},
    // Turrets, risers, swingers.
    {0x8C0A55F8, -150.0f, "turret leaving line"},
    {0x8C0A5620, 10.0f, "turret explosion height"},
    {0x8C0A5624, 1.5f, "turret explosion scale"},
    {0x8C0A5640, 2.5f, "turret bullet speed"},
    {0x8C0A5650, 1.0f, "turret muzzle flash first"},
    {0x8C0A564C, 0.5f, "turret muzzle flash second"},
    {0x8C0A58E0, 5.0f, "laser turret laser width"},
    {0x8C0A5A28, 0.0625f, "riser braking step"},
    {0x8C0A5A2C, 0.125f, "riser climbing step"},
    {0x8C0A5B3C, -0.03125f, "swinger y acceleration"},
    // Block rows.
    {0x8C0A5D50, 1600.0f, "row block's reach of the mid-boss, squared"},
    {0x8C0A5D58, 1.0f, "row block burst scale"},
    {0x8C0A5D5C, 1.5f, "row block burst size"},
    {0x8C0A5F14, 3.0f, "block row slide speed"},
    {0x8C0A5F24, 0.0625f, "block row slide braking"},
    {0x8C0A6050, 60.0f, "block row slide-twice distance"},
    {0x8C0A6164, -200.0f, "block row leaving line"},
    {0x8C0A62AC, -80.0f, "block row layout 0 first offset"},
    {0x8C0A62B0, 40.0f, "block row layout 0 step"},
    {0x8C0A62B4, -100.0f, "block row layout 1 first offset"},
    {0x8C0A62B8, 50.0f, "block row layout 1 step"},
    {0x8C0A63F8, 140.0f, "block row pair y"},
    {0x8C0A63FC, 120.0f, "block row pair travel"},
    {0x8C0A6400, 100.0f, "block row pair mode 0 trigger"},
    {0x8C0A6404, 2.0f, "block row pair mode 0 step"},
    {0x8C0A6408, 2.0f, "block row pair second step divisor"},
    {0x8C0A640C, -60.0f, "block row pair first x"},
    {0x8C0A6414, 60.0f, "block row pair second x"},
    // Columns.
    {0x8C0A7908, 8.0f, "columns margin"},
    {0x8C0A76C0, 1000.0f, "columns minimum start"},
    {0x8C0A76C4, -1000.0f, "columns maximum start"},
    {0x8C0A790C, 1000.0f, "columns minimum reset"},
    {0x8C0A7910, -1000.0f, "columns maximum reset"},
    {0x8C0A759C, 1.25f, "column enemy explosion scale"},
    {0x8C0A76C8, 150.0f, "columns odd first group y"},
    {0x8C0A76F4, -150.0f, "columns even first group y"},
    {0x8C0A7714, -1.5f, "columns odd first group speed"},
    {0x8C0A779C, 1.5f, "columns even first group speed"},
    {0x8C0A77A4, 100.0f, "column 4 x"},
    {0x8C0A77A8, -100.0f, "column 0 x"},
    {0x8C0A77D0, 50.0f, "column 3 x"},
    {0x8C0A77D4, -150.0f, "columns odd second group y"},
    {0x8C0A77F8, 150.0f, "columns even second group y"},
    {0x8C0A77FC, 1.5f, "columns odd second group speed"},
    {0x8C0A784C, -1.5f, "columns even second group speed"},
    {0x8C0A7854, -50.0f, "column 1 x"},
    // The gunship.
    {0x8C0A7B84, 0.25f, "gunship glow flicker"},
    {0x8C0A7B8C, 1.0f, "gunship glow depth"},
    {0x8C0A7BEC, 3.0f, "gunship explosion scale"},
    {0x8C0A7CB4, 1.5f, "gunship shake"},
    {0x8C0A7DF4, 8.0f, "gunship literal"},
    {0x8C0A7FDC, 2.0f, "gunship literal"},
    {0x8C0A7FE4, 12.0f, "gunship literal"},
    {0x8C0A7FE8, 0.5f, "gunship literal"},
    {0x8C0A7FEC, 1.0f, "gunship literal"},
    {0x8C0A8048, 10.0f, "gunship charge frame A"},
    {0x8C0A804C, 20.0f, "gunship charge frame B"},
    {0x8C0A8184, 2.0f, "gunship literal"},
    {0x8C0A818C, 1.0f, "gunship motion speed"},
    {0x8C0A83D4, 80.0f, "gunship attack line"},
    {0x8C0A83D8, 0.0625f, "gunship braking"},
    {0x8C0A83DC, 0.0f, "gunship stop speed"},
    {0x8C0A83E0, 60.0f, "gunship right turn x"},
    {0x8C0A83E4, 1.0f, "gunship rightward speed limit"},
    {0x8C0A83E8, -60.0f, "gunship left turn x"},
    {0x8C0A83EC, -1.0f, "gunship leftward speed limit"},
    {0x8C0A83F0, -0.5f, "gunship sinking speed"},
    {0x8C0A83F4, 0.03125f, "gunship sinking step"},
    {0x8C0A83F8, -3.0f, "gunship leaving speed"},
    // Double rings and the rings wave.
    {0x8C0A8660, 150.0f, "rings wave enemy y"},
    {0x8C0A8664, -2.0f, "rings wave enemy word 28"},
    {0x8C0A8858, 100.0f, "double ring entry line"},
    {0x8C0A8860, 40.0f, "double ring entry y offset"},
    {0x8C0A8864, 40.0f, "double ring hold line"},
    {0x8C0A8868, 0.96875f, "double ring drift damping"},
    {0x8C0A886C, 0.125f, "double ring fly-off acceleration"},
    {0x8C0A8A6C, 70.0f, "double ring radius A"},
    {0x8C0A8A70, 16.0f, "double ring radius B"},
    {0x8C0A8A74, 0.0f, "double ring y offset"},
    // Splitters and swervers.
    {0x8C0A8BA4, -0.0625f, "splitter gravity"},
    {0x8C0A8BA8, -100.0f, "splitter floor"},
    {0x8C0A8BAC, 0.875f, "splitter bounce"},
    {0x8C0A8BB0, 140.0f, "splitter right wall"},
    {0x8C0A8BB4, -140.0f, "splitter left wall"},
    {0x8C0A8CB0, 0.75f, "splitter split spread"},
    {0x8C0A8CB4, 1.0f, "splitter split speed y"},
    {0x8C0A8CBC, 8.0f, "splitter split gap"},
    {0x8C0A8E28, 30.0f, "splitters x step"},
    {0x8C0A8E2C, -120.0f, "splitters low x"},
    {0x8C0A8E30, 120.0f, "splitters high x"},
    {0x8C0A8EE8, -90.0f, "splitters first x"},
    {0x8C0A8EEC, 90.0f, "splitters second x"},
    {0x8C0A8EF0, 130.0f, "splitters y"},
    {0x8C0A8EF4, 0.75f, "splitters first speed x"},
    {0x8C0A8EF8, -0.75f, "splitters second speed x"},
    {0x8C0A361C, 0.125f, "swerver right acceleration"},
    {0x8C0A3620, -0.125f, "swerver left acceleration"},
    {0x8C0A3628, 1.25f, "swerver explosion scale"},
    {0x8C0A3790, 50.0f, "swerver pairs base x"},
    {0x8C0A3794, 140.0f, "swerver pairs y"},
    {0x8C0A3798, -2.0f, "swerver pairs speed y"},
};

// The mid-boss's, its pods' and its waves' literals.
const Literal kMidBossLiterals[] = {
    {0x8C0A1D8C, 12.0f, "mid-boss half's burst offset"},
    {0x8C0A1D90, 1.0f, "mid-boss half's burst speed y"},
    {0x8C0A1D94, 2.0f, "mid-boss half's burst size"},
    {0x8C0A1F3C, -0.5f, "mid-boss approach speed x, leftward"},
    {0x8C0A1FA0, 0.5f, "mid-boss approach speed x, rightward"},
    {0x8C0A1FA4, 1.0f, "mid-boss approach speed x factor"},
    {0x8C0A1FA8, 0.5f, "mid-boss approach speed y cap"},
    {0x8C0A1FAC, 0.005f, "mid-boss approach acceleration"},
    {0x8C0A1FB0, 40.0f, "mid-boss early block-braking line"},
    {0x8C0A2034, 20.0f, "mid-boss late block-braking line"},
    {0x8C0A2038, 0.02f, "mid-boss block braking"},
    {0x8C0A203C, 60.0f, "mid-boss fighting y"},
    {0x8C0A20A4, 0.001f, "mid-boss settle drift braking"},
    {0x8C0A20AC, 0.5f, "mid-boss settle blend half"},
    {0x8C0A220C, 260.0f, "mid-boss exit y"},
    {0x8C0A226C, 80.0f, "mid-boss move upper bound"},
    {0x8C0A2270, 40.0f, "mid-boss move pull-back from above"},
    {0x8C0A2290, -80.0f, "mid-boss move lower bound"},
    {0x8C0A2294, 40.0f, "mid-boss move pull-back from below"},
    {0x8C0A2314, 0.5f, "mid-boss move blend half"},
    {0x8C0A2340, 170.0f, "mid-boss gates' y"},
    {0x8C0A236C, 50.0f, "mid-boss gates' half width"},
    {0x8C0A23E4, 40.0f, "pods' extended radius"},
    {0x8C0A2408, 40.0f, "pods' orbit radius"},
    {0x8C0A24D0, 40.0f, "pods' orbit radius, outer"},
    {0x8C0A24CC, 10.0f, "pods' orbit radius, drawn in"},
    {0x8C0A25F8, 3.0f, "mid-boss shot speed"},
    {0x8C0A25F4, 0.25f, "mid-boss shot speed less per pod"},
    {0x8C0A2660, 1.0f, "mid-boss muzzle flash first"},
    {0x8C0A265C, 0.5f, "mid-boss muzzle flash second"},
    {0x8C0A272C, 1.0f, "mid-boss motion speed"},
    {0x8C0A293C, 0.5f, "mid-boss hit light mix"},
    {0x8C0A2940, 10.0f, "mid-boss hit light x, first half"},
    {0x8C0A2944, -10.0f, "mid-boss hit light x, second half"},
    {0x8C0A294C, 4.0f, "mid-boss hit light shift"},
    {0x8C0A295C, 30.0f, "mid-boss hit light reach"},
    {0x8C0A2954, 1.0f, "mid-boss hit light strength"},
    {0x8C0A2AF4, -250.0f, "mid-boss start y"},
    {0x8C0A1E10, 1.0f, "mid-boss burst speed y"},
    {0x8C0A1E14, 3.0f, "mid-boss burst size"},
    {0x8C0A1E70, 170.0f, "mid-boss pillars' y"},
    {0x8C0A2FAC, 2.0f, "pod chain bullet speed"},
    {0x8C0A2FA8, 6.0f, "pod chain A width"},
    {0x8C0A2F8C, 5.0f, "pod chain B width and burst size"},
    {0x8C0A2F9C, 1.0f, "pod shock ring size"},
    {0x8C0A2FA4, 0.0f, "pod chain A z"},
    {0x8C0A2FB4, 0.0f, "pod chain B z"},
    {0x8C0A2D00, 4.0f, "pod glow z"},
    {0x8C0A2D08, 0.25f, "pod glow flicker"},
    {0x8C0A2D0C, 1.0f, "pod glow depth"},
    // The waves beside it.
    {0x8C0A6490, 1.0f, "waves sway step"},
    {0x8C0A6494, 80.0f, "waves sway right bound"},
    {0x8C0A6498, 80.0f, "waves sway right turn x"},
    {0x8C0A649C, -80.0f, "waves sway left bound"},
    {0x8C0A64A0, -80.0f, "waves sway left turn x"},
    {0x8C0A6664, 170.0f, "waves rows' y"},
    {0x8C0A6670, -40.0f, "waves first row's target x"},
    {0x8C0A66B0, 40.0f, "waves second row's target x"},
    {0x8C0A66B4, 1.0f, "waves row speed divisor, phase 0"},
    {0x8C0A6754, -60.0f, "waves sinkers' left x"},
    {0x8C0A66EC, 60.0f, "waves sinkers' right x"},
    {0x8C0A6760, 170.0f, "waves sinkers' y"},
    {0x8C0A69F4, 1.5f, "waves crossers' speed"},
    {0x8C0A69E4, 0.25f, "waves crossers' speed less per cycle"},
    {0x8C0A69CC, 100.0f, "waves crossers' y"},
    {0x8C0A6A00, 40.0f, "waves row pair spacing, first"},
    {0x8C0A6A0C, 60.0f, "waves row pair spacing, second"},
    {0x8C0A6A84, 50.0f, "waves row pair spacing, late"},
    {0x8C0A6A8C, 10.0f, "waves row pair spacing step"},
    {0x8C0A6A94, 0.001f, "waves row speed divisor step"},
    {0x8C0A6B00, 1.0f, "waves row speed divisor, phase 1"},
    {0x8C0A6C3C, 160.0f, "waves droppers' y"},
    {0x8C0A6C5C, 0.0f, "waves droppers' word 28"},
    {0x8C0A6C70, 5.0f, "waves droppers' speed limit"},
    {0x8C0A6C68, 0.125f, "waves droppers' acceleration"},
    {0x8C0A6C78, 0.001f, "waves row speed divisor step, phase 2"},
    {0x8C0A6CE0, 1.0f, "waves row speed divisor, phase 3"},
    {0x8C0A6CE4, 30.0f, "waves crossers' lead"},
    {0x8C0A6CE8, 0.0f, "waves word 16"},
    {0x8C0A6CEC, 40.0f, "waves pair spacing"},
    {0x8C0A6CF4, 10.0f, "waves pair spacing more"},
    {0x8C0A6E4C, 60.0f, "waves phase 4 crossers' y"},
    {0x8C0A6E8C, 0.001f, "waves row speed divisor step, phase 4"},
    {0x8C0A6EC4, 1.0f, "waves row speed divisor, phase 5"},
    {0x8C0A6FC4, -150.0f, "waves last crossers' first x"},
    {0x8C0A6FC8, 100.0f, "waves last crossers' y"},
    {0x8C0A6FD0, 0.0f, "waves last crossers' lead"},
    {0x8C0A6FD4, 1.5f, "waves last crossers' speed"},
    {0x8C0A6FD8, 150.0f, "waves last crossers' second x"},
    {0x8C0A6FDC, -150.0f, "waves last crossers' third x"},
    {0x8C0A6FE0, 150.0f, "waves last crossers' fourth x"},
    {0x8C0A7044, 150.0f, "waves swingers' y"},
    {0x8C0A70A0, 60.0f, "waves swingers' amplitude, first"},
    {0x8C0A7048, 80.0f, "waves swingers' amplitude"},
    {0x8C0A704C, 0.0f, "waves swingers' centre"},
    {0x8C0A70A8, 10.0f, "waves swingers' y step"},
};

// Writes what the mid-boss, its pods and the waves beside it read: first the single literals, then
// the small tables indexed by difficulty or by pods alive, then the hit spheres. The sphere data
// goes to the chapter's own area, while the shape addresses from boss:: are where the game's code
// looks.
void road_midboss(ImageData& image) {
  literals(image, kMidBossLiterals);
  // Sixteen-bit entries two bytes apart, rising by 64 from one difficulty to the next.
  const uint16_t orbit[3] = {256, 320, 384};
  for (uint32_t i = 0; i < 3; ++i)
    image.u16(boss::kOrbitTargets + 2 * i, orbit[i], "pods' orbit speed target by difficulty");
  // An x, y, z triple: the gun sits 24 below the mid-boss's middle and on its centre line.
  floats(image, boss::kGunPoint, {0, -24, 0}, "mid-boss gun point");
  // Entry n serves n pods alive, hence five entries for none to four. The interval shrinks as pods
  // are lost, from 16 with four down to 8 with none. It works together with the speed literals:
  // 3.0 less 0.25 a pod gives 2.0 with four pods and 3.0 with none, so the shots grow both denser
  // and faster.
  const uint8_t intervals[5] = {8, 10, 12, 14, 16};
  for (uint32_t i = 0; i < 5; ++i)
    image.u8(boss::kShotIntervals + i, intervals[i], "mid-boss shot interval by pods alive");
  // Four floats; the first three fall from 1.0 to 0.5, which gives a warm tint if they are taken
  // as red, green and blue.
  floats(image, boss::kHitLightColour, {1.0f, 0.75f, 0.5f, 1.0f}, "mid-boss hit light colour");
  // The same raise of 32 in each of the four entries, so this table adds no difference between
  // them.
  for (uint32_t i = 0; i < 4; ++i)
    image.u16(boss::kPodOrbitRaise + 2 * i, 32, "pods' orbit speed raise");
  // A sphere is given as x, y, z and radius. The body at x 12 with radius 16 covers -4 to 28, and
  // its mirror image in half B covers -28 to 4, so the two overlap by 8 around the middle and
  // leave no gap there. The smaller sphere at (20, 8) covers the outer upper part.
  hit_spheres(image, boss::kHalfAShapes, kArea + 0x480, {{12, 0, 0, 16}, {20, 8, 0, 10}});
  // Half A with its x values negated. The two halves have to be changed together to stay
  // symmetrical. Its data starts at 0x4B0, clear of A's two spheres at 0x480.
  hit_spheres(image, boss::kHalfBShapes, kArea + 0x4B0, {{-12, 0, 0, 16}, {-20, 8, 0, 10}});
  // Where the shots strike a half: its body, and its outer end beyond it.
  hit_spheres(image, boss::kHalfAShapes2, kArea + 0x520, {{12, 0, 0, 16}, {40, 0, 0, 10}});
  // The mirror image of the line above. Its data follows directly on A's: two spheres of four
  // floats fill 0x520 to 0x53F, so a third sphere there would run into this one. Along x the body
  // ends at -28 and the outer sphere starts at -30, which leaves a slit of 2 between them.
  hit_spheres(image, boss::kHalfBShapes2, kArea + 0x540, {{-12, 0, 0, 16}, {-40, 0, 0, 10}});
  // Both of the pods' shape lists hold the same sphere of radius 10, but with separate data, so
  // that one can be altered without the other.
  hit_spheres(image, boss::kPodShapes, kArea + 0x4E0, {{0, 0, 0, 10}});
  hit_spheres(image, boss::kPodShapes2, kArea + 0x4F0, {{0, 0, 0, 10}});
}

// The ring boss's, its segments', arms', shots' and the boss area's
// literals.
const Literal kBossLiterals[] = {
    {0x8C0A988C, 0.0f, "ring boss shell's first alpha"},
    {0x8C0A9890, 250.0f, "ring boss start y"},
    {0x8C0A9894, 0.0f, "ring boss start z"},
    {0x8C0A9898, 2.0f, "ring boss shot speed"},
    {0x8C0A98A8, 1.5f, "ring boss descent step"},
    {0x8C0A98B0, 120.0f, "ring boss descent's end"},
    {0x8C0A9988, 0.25f, "ring boss approach step"},
    {0x8C0A9990, 0.0f, "ring boss approach z"},
    {0x8C0A9994, 0.0125f, "ring boss shell fade-in step"},
    {0x8C0A9998, 0.03125f, "ring boss arms fade-in step"},
    {0x8C0A99A0, 0.5f, "ring boss approach blend half"},
    {0x8C0A9BC4, 4.0f, "ring boss laser width"},
    {0x8C0A9E94, 0.5f, "ring boss two players' middle"},
    {0x8C0A9F00, -1.0f, "ring boss leftward speed limit"},
    {0x8C0A9F04, 0.015625f, "ring boss leftward step"},
    {0x8C0A9F48, 1.0f, "ring boss rightward speed limit"},
    {0x8C0A9F4C, 0.015625f, "ring boss rightward step"},
    {0x8C0A9F50, -40.0f, "ring boss leftmost x"},
    {0x8C0A9FB8, 40.0f, "ring boss rightmost x"},
    {0x8C0AA014, 30.0f, "ring boss near-player distance"},
    {0x8C0AA018, 0.5f, "ring boss upward speed limit"},
    {0x8C0AA01C, 0.0078125f, "ring boss upward step"},
    {0x8C0AA03C, -0.5f, "ring boss downward speed limit"},
    {0x8C0AA040, 0.0078125f, "ring boss downward step"},
    {0x8C0AA074, 0.96875f, "ring boss y damping near the player"},
    {0x8C0AA0E8, 0.96875f, "ring boss y damping with no player"},
    {0x8C0AA348, 20.0f, "ring boss large explosions' reach"},
    {0x8C0AA34C, 10.0f, "ring boss large explosions' least reach"},
    {0x8C0AA354, 10.0f, "ring boss large explosions' z"},
    {0x8C0AA358, 1.0f, "ring boss explosions' speed"},
    {0x8C0AA35C, 0.0f, "ring boss large explosions' speed z"},
    {0x8C0AA364, 0.0078125f, "ring boss large explosions' growth"},
    {0x8C0AA368, 1.0f, "ring boss large explosions' size"},
    {0x8C0AA36C, 0.5f, "ring boss large explosions' least size"},
    {0x8C0AA370, 1.0f, "ring boss large explosions' scale"},
    {0x8C0AA378, 0.984375f, "ring boss death drift"},
    {0x8C0AA37C, 0.5f, "ring boss death sinking"},
    {0x8C0AA49C, 30.0f, "ring boss small explosions' reach"},
    {0x8C0AA4A0, 5.0f, "ring boss small explosions' least reach"},
    {0x8C0AA4A8, 0.0f, "ring boss small explosions' speed z and size"},
    {0x8C0AA4B0, 0.0078125f, "ring boss small explosions' growth"},
    {0x8C0AA4B4, 1.0f, "ring boss small explosions' size spread"},
    {0x8C0AA4B8, 0.5f, "ring boss small explosions' least size"},
    {0x8C0AA4BC, 1.0f, "ring boss small explosions' scale"},
    {0x8C0AA4C0, 1.0f, "ring boss death's size"},
    {0x8C0AA560, -0.5f, "ring boss leaving: speed z turn"},
    {0x8C0AA564, 0.03125f, "ring boss leaving: speed z step"},
    {0x8C0AA6A4, -3.0f, "ring boss leaving: speed y limit"},
    {0x8C0AA6A8, 0.0625f, "ring boss leaving: speed y step"},
    {0x8C0AA6AC, -250.0f, "ring boss leaving: its end"},
    {0x8C0AA6C0, 20.0f, "ring boss lasers' origin radius"},
    // Segments.
    {0x8C0A9300, 8.0f, "ring segment shots' start behind the edge"},
    {0x8C0A9310, 1.5f, "ring segment's first-edge shot speed"},
    {0x8C0A930C, 0.5f, "ring segment's first-edge shot spread"},
    {0x8C0A9430, 1.75f, "ring segment's second-edge shot speed"},
    {0x8C0A942C, 0.5f, "ring segment's second-edge shot spread"},
    {0x8C0A9438, 0.0f, "ring segment's shot word 28"},
    {0x8C0A943C, 56.0f, "ring segments' edge radius"},
    {0x8C0A91C4, 0.5f, "ring segment burst radius spread"},
    {0x8C0A91C8, 1.0f, "ring segment burst radius"},
    {0x8C0A91BC, 1.0f, "ring segment burst depth"},
    {0x8C0A9134, 2.0f, "ring segment last burst radius"},
    {0x8C0A912C, 1.0f, "ring segment last burst depth"},
    {0x8C0A905C, 0.015625f, "ring segment burst speed per spin"},
    {0x8C0A9060, 2.0f, "ring segment burst size"},
    // Arms and their blocks.
    {0x8C0AA85C, 70.0f, "arm block 1 reach, even arms"},
    {0x8C0AA860, 90.0f, "arm block 2 reach, even arms"},
    {0x8C0AA854, 0.0f, "arm blocks' z, even arms"},
    {0x8C0AA868, 75.0f, "arm block 1 reach, odd arms"},
    {0x8C0AA86C, 95.0f, "arm block 2 reach, odd arms"},
    {0x8C0AA864, 0.0f, "arm blocks' z, odd arms"},
    {0x8C0AA76C, 40.0f, "arm model offset"},
    {0x8C0AAB28, 0.5f, "arm block z step"},
    {0x8C0AAB34, 0.5f, "arm block blend half"},
    // Shots.
    {0x8C0AB41C, 0.5f, "ring boss shot default z"},
    {0x8C0AB2A8, -170.0f, "ring boss shots' field left"},
    {0x8C0AB2AC, 170.0f, "ring boss shots' field right and travel"},
    {0x8C0AB2B0, -130.0f, "ring boss shots' field bottom"},
    {0x8C0AB2B4, 140.0f, "ring boss shots' field top"},
    {0x8C0AB158, 1.0f, "ring boss shot sprite size, odd frames"},
    {0x8C0AB154, 1.5f, "ring boss shot sprite size, even frames"},
    // The boss area's backdrop.
    {0x8C0AB090, 0.0f, "boss area scroll start"},
    {0x8C0AAEFC, 9000.0f, "boss area first backdrop's last scroll"},
    {0x8C0AAEC8, -300.0f, "boss area first backdrop z"},
    {0x8C0AAED4, -200.0f, "boss area first backdrop z step"},
    {0x8C0AB018, 2.0f, "boss area scroll speed"},
    {0x8C0AB01C, 0.015625f, "boss area scroll acceleration"},
    {0x8C0AB024, 9000.0f, "boss area second part's scroll"},
    {0x8C0AB028, 160.0f, "boss area scroll wrap"},
    {0x8C0AAF9C, -160.0f, "boss area piece z step"},
};

// Writes the ring boss's data in the same way as road_midboss: literals, tables by difficulty, hit
// spheres, then the outlines as x, y pairs. The last table, kTurnTable, belongs to the waves
// beside the mid-boss.
void road_boss(ImageData& image) {
  literals(image, kBossLiterals);
  // Both tables have four 16-bit entries, so one loop fills them side by side.
  for (uint32_t i = 0; i < 4; ++i) {
    // Gives 4, 8, 12 and 16. The cast is there because the sum is computed in 32 bits and the
    // entry holds 16.
    image.u16(boss::kSegmentRaise + 2 * i, static_cast<uint16_t>(4 + 4 * i), "segments' spin raise by difficulty");
    // Starts one step higher than the segments' raise: 8, 12, 16 and 20.
    image.u16(boss::kLaserSpinTable + 2 * i, static_cast<uint16_t>(8 + 4 * i), "lasers' spin by difficulty");
  }
  // Centred at 56 along x, the same distance as the literal for the segments' edge radius, so a
  // change of one calls for the other. With radius 12 it reaches from 44 to 68 out from the
  // middle, which takes in the 44 to 60 of the ring piece's outline.
  hit_spheres(image, boss::kSegmentShapes, kArea + 0x500, {{56, 0, 0, 12}});
  // One small sphere of radius 4 at the shot's own position; it takes the 16 bytes between the
  // segment's sphere and the mid-boss's second set at 0x520.
  hit_spheres(image, boss::kShotShapes, kArea + 0x510, {{0, 0, 0, 4}});
  floats(image, boss::kShotSprites, {1.0f, 1.0f}, "ring boss shot sprite size");
  // A square with sides of 20 around the origin. The corners run anticlockwise with y upwards, as
  // in the core and ring outlines below.
  floats(image, boss::kBlockVertices, {-10, -10, 10, -10, 10, 10, -10, 10}, "arm block outline");
  // Eight points of an octagon at about 20 from the middle: the diagonal ones use 14, since 20
  // times the cosine of 45 degrees is 14.14. The lasers' origin radius in the literals is 20 too,
  // so the lasers start at the core's edge.
  floats(image, boss::kCoreVertices, {20, 0, 14, 14, 0, 20, -14, 14, -20, 0, -14, -14, 0, -20, 14, -14},
           "ring boss core outline");
  // One piece of the ring, 16 wide and lying between 44 and 60 above the middle. It is not centred
  // on the origin, so turning it about the origin carries it round the ring.
  floats(image, boss::kRingVertices, {-8, 44, 8, 44, 8, 60, -8, 60}, "ring boss ring piece outline");
  // Limits that fall with the steps since the last turn; a draw below the limit means no turn. For
  // a draw spread evenly from 0 up to 1, a turn straight after another is impossible, and its
  // chance then grows to 1/8, 1/4, 1/2 and 3/4. Raising an entry therefore makes turns rarer, not
  // more frequent.
  const float turns[5] = {1.0f, 0.875f, 0.75f, 0.5f, 0.25f};
  for (uint32_t i = 0; i < 5; ++i)
    image.f32(boss::kTurnTable + 4 * i, turns[i], "waves sway: no turn below, by steps since the last");
}

// The ships' two flights: A after the mid-boss has gone, B after the ring
// boss's death. A's formation poses by rank, its ring point and rings, the
// camera's orbit and the drift; B's first keys by ship and its sink; the
// hand-backs and the lateral speed given back.
const Literal kShips[] = {
    {0x8C0AC260, 20.0f, "ship sequence A orbit offset x"},
    {0x8C0AC268, -15.0f, "ship sequence A orbit offset y"},
    {0x8C0AC3E0, 1.5f, "ship sequence A drift speed limit"},
    {0x8C0AC3E4, 0.015625f, "ship sequence A drift acceleration"},
    {0x8C0AC3E8, 1.0f, "ship sequence A drift y, slot 0"},
    {0x8C0AC490, 1.5f, "ship sequence A drift z, slot 1"},
    {0x8C0AC650, 4.0f, "ship sequence A lateral speed handed back: the ships steer as before"},
    {0x8C0ABFF0, -80.0f, "ship sequence A hand-back y"},
    {0x8C0ABC10, 0.0625f, "ship sequences' lateral slow-down"},
    {0x8C0AB85C, 1.0f, "ship ring 1 scale"},
    {0x8C0AB860, 1.0f, "ship ring 1 scale factor"},
    {0x8C0AB864, 8.0f, "ship ring 1 radius"},
    {0x8C0AB86C, -0.25f, "ship ring 1 inner radius step: it closes"},
    {0x8C0AB91C, 10.0f, "ship ring 2 outer radius"},
    {0x8C0AB920, 2.0f, "ship ring 2 outer radius step"},
    {0x8C0AB928, 1.5f, "ship ring 2 inner radius step"},
    {0x8C0AB92C, 1.0f, "ship ring 2 texture coordinate"},
    {0x8C0AB930, 0.0f, "ship ring 2 texture coordinate step"},
    {0x8C0ACA74, -80.0f, "ship sequence B hand-back y"},
    {0x8C0ACD50, 0.0625f, "ship sequence B sink a frame"},
    {0x8C0ACD6C, 4.0f, "ship sequence B lateral speed handed back"},
};

// Supplies both flights at once, since kShips holds the literals of A and B together, and adds the
// two tables that go with them: the formations and the results' ranks.
void road_ships(ImageData& image) {
  literals(image, kShips);
  // The address is fixed by the game's code, like those of the literals; only the contents are
  // this disc's own.
  ship_formations(image, 0x8C0E6B88);
  // The address must be the one the stage program passes to kResultsStart after flight B. The two
  // numbers set the scale of the chapter's thresholds, which the scores reachable here have to
  // match.
  rank_table(image, kRankTable, 2600000, 200000, "chapter 3 rank threshold");
}

// Takes both outputs because a bank has two sides: its name, file list and file names lie in the
// image at name_at, list_at and names_at, while the files themselves belong on the disc. The two
// must agree, which is why bank() gets both from one description. The ModelLook values come first,
// as they go into the model files.
void road_banks(ImageData& image, DiscBuilder& disc) {
  // The first background (three models and the laser frame) with the left
  // band's sprites; the second background, the pillars, gates, row blocks
  // and turrets; the gunship; the mid-boss and its pods; the ring boss; the
  // boss area's backdrop. Directories 5 and 6, each bank on a page of its
  // own stripes: the scenery's last nodes carry a user word, the enemies'
  // and bosses' a colour; the gunship plays motions 0 to 4, the mid-boss 0
  // to 2.
  const ModelLook bg00{.page = "S3BG00T", .size = 30.0f, .last = Skin::user};
  // The page name has to be the one listed under .pages in the same bank, here "S3BG01T", or the
  // models would ask for a texture their bank does not bring. The designated initialisers must
  // stay in the order of the struct's members.
  const ModelLook bg01{.page = "S3BG01T", .size = 20.0f, .last = Skin::user};
  const ModelLook bg02{.page = "S3BG02T", .size = 40.0f, .last = Skin::user};
  // Motions are counted, not numbered by the last: 5 stands for motions 0 to 4.
  const ModelLook gunship{.page = "S3OBJ0T", .size = 12.0f, .last = Skin::coloured, .motions = 5};
  const ModelLook midboss{.page = "S3OBJ1T", .size = 14.0f, .last = Skin::coloured, .motions = 3};
  // No motions are given, unlike for the gunship and the mid-boss, so the struct's default
  // applies.
  const ModelLook ring{.page = "S3BOSST", .size = 10.0f, .last = Skin::coloured};
  // The one bank here with sprites. The four rectangles are given as left, top, right, bottom with
  // y upwards, and are squares of 96, 80, 64 and 48 that go down the left band: -48 to 48 and 200
  // to 104 for the first, -24 to 24 and -150 to -198 for the last. Its file names have the 0x80
  // bytes up to the next bank's.
  bank(image, disc,
       {.name_at = 0x8C0E1AB4,
        .name = "STG3BG00",
        .list_at = 0x8C0E6CD0,
        .directory = 5,
        .models = model_files("S3BG00", {3, 2, 2, 5}, 60.0f, bg00),
        .names_at = kFileNames,
        .textures = {{.sprites = "S3BAND.SPR",
                      .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                   {-40.0f, 80.0f, 40.0f, 0.0f},
                                                   {-32.0f, -40.0f, 32.0f, -104.0f},
                                                   {-24.0f, -150.0f, 24.0f, -198.0f}}),
                      .texture = "S3BAND",
                      .texture_bytes = pvr_file(0x720, 0x001F, 0xFFE0, 6)}},
        .pages = {{"S3BG00T", pvr_file(0x730, 0x4208, 0xC618, 8)}}});
  // The name's address is nine bytes after the first bank's: eight characters and the ending zero.
  // A longer bank name would run into the next one. The file names have 0xC0 bytes up to the next
  // bank's, which is 16 for each of the eleven models and the one page, so another model would
  // call for moving the later names.
  bank(image, disc,
       {.name_at = 0x8C0E1ABD,
        .name = "STG3BG01",
        .list_at = 0x8C0E6D90,
        .directory = 5,
        .models = model_files("S3BG01", {3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 3}, 40.0f, bg01),
        .names_at = kFileNames + 0x80,
        .pages = {{"S3BG01T", pvr_file(0x740, 0x0410, 0x87F0, 8)}}});
  // The first number given to pvr_file differs in each of the chapter's seven textures, from 0x720
  // to 0x780 in steps of 0x10; a new page should take one that is still free. The file names have
  // 0x40 bytes here, 16 each for three models and a page.
  bank(image, disc,
       {.name_at = 0x8C0E1AC6,
        .name = "STG3BG02",
        .list_at = 0x8C0E6EE8,
        .directory = 6,
        .models = model_files("S3BG02", {3, 2, 2}, 80.0f, bg02),
        .names_at = kFileNames + 0x140,
        .pages = {{"S3BG02T", pvr_file(0x750, 0x2010, 0x6318, 8)}}});
  // A single model, so its file names take the smallest share: 0x20 bytes up to the mid-boss's at
  // 0x1A0.
  bank(image, disc,
       {.name_at = 0x8C0E1ACF,
        .name = "STG3OBJ0",
        .list_at = 0x8C0E6C0C,
        .directory = 6,
        .models = model_files("S3OBJ0", {6}, 12.0f, gunship),
        .names_at = kFileNames + 0x180,
        .pages = {{"S3OBJ0T", pvr_file(0x760, 0xFC00, 0x0000, 4)}}});
  // Three models and a page share the 0x40 bytes up to the ring boss's names at 0x1E0.
  bank(image, disc,
       {.name_at = 0x8C0E1AD9,
        .name = "STG3OBJ1",
        .list_at = 0x8C0E6C4C,
        .directory = 6,
        .models = model_files("S3OBJ1", {9, 2, 2}, 16.0f, midboss),
        .names_at = kFileNames + 0x1A0,
        .pages = {{"S3OBJ1T", pvr_file(0x770, 0xF81F, 0xFFFF, 4)}}});
  // The last of the name lists. After it the area is free up to the hit spheres at 0x400, so it is
  // the one list that can grow without moving others.
  bank(image, disc,
       {.name_at = 0x8C0E1AE3,
        .name = "STG3BOSS",
        .list_at = 0x8C0E6F5C,
        .directory = 6,
        .models = model_files("S3BOSS", {4, 3, 2, 2, 3, 2, 2}, 20.0f, ring),
        .names_at = kFileNames + 0x1E0,
        .pages = {{"S3BOSST", pvr_file(0x780, 0xFFE0, 0x001F, 4)}}});
}

// Walls, gates, pillars and the laser frame's shapes.
void road_shapes(ImageData& image) {
  // Wall kinds 0 to 5: the left and the right edge of the field in turn.
  floats(image, 0x8C0E1CAC, {-160, -20, -120, -20, -110, 0, -120, 20, -160, 20, -170, 0}, "wall kind 0");
  // Kind 0 mirrored to the right edge. The points do not simply have their signs changed: the list
  // starts again at the lower left corner so that it still runs anticlockwise. Between the tips at
  // -110 and 110 a pair leaves 220 free.
  floats(image, 0x8C0E1CDC, {120, -20, 160, -20, 170, 0, 160, 20, 120, 20, 110, 0}, "wall kind 1");
  // The outlines lie packed one behind another: six points of 8 bytes fill the 0x30 from kind 1 to
  // here. A point more in any wall would overwrite the start of the next outline. The straight
  // sides of kinds 2 and 3 leave 260 free between them.
  floats(image, 0x8C0E1D0C, {-160, -16, -130, -16, -130, 16, -160, 16}, "wall kind 2");
  floats(image, 0x8C0E1D2C, {130, -16, 160, -16, 160, 16, 130, 16}, "wall kind 3");
  // Five points, so 0x28 bytes up to kind 5. The flat side is on the outer edge at -160 and the
  // tip points inward at -115.
  floats(image, 0x8C0E1D4C, {-160, -20, -125, -20, -115, 0, -125, 20, -160, 20}, "wall kind 4");
  // Kind 4 mirrored, again with the points reordered to run anticlockwise; the tip at 115 now
  // comes last.
  floats(image, 0x8C0E1D74, {125, -20, 160, -20, 160, 20, 125, 20, 115, 0}, "wall kind 5");
  // A square with sides of 24 around its own origin; the literals place it. A pillar at x -130
  // covers -142 to -118, and one of kind 4 at -110 covers -122 to -98.
  floats(image, 0x8C0E1D9C, {-12, -12, 12, -12, 12, 12, -12, 12}, "pillar polygon first");
  floats(image, 0x8C0E1DBC, {-12, -12, 12, -12, 12, 12, -12, 12}, "pillar polygon second");
  // Gates: two posts either side of the middle.
  floats(image, 0x8C0E1C6C, {-16, -8, 16, -8, 16, 8, -16, 8}, "gate first post");
  // Same size as the first post and also centred on its own origin, so the outlines alone put both
  // posts in the same spot. The gate records in the lanes carry the two sides as the words at 24
  // and 28, for example -60 and 60.
  floats(image, 0x8C0E1C8C, {-16, -8, 16, -8, 16, 8, -16, 8}, "gate second post");
  // The remainder makes the row 0x90003, 0x90004, 0x90005 and 0x90003 again: four entries share
  // three models.
  for (uint32_t i = 0; i < 4; ++i)
    image.u32(c3::kCh3GateModels + 4 * i, 0x90003 + (i % 3), "gate model");
  // The laser frame: an octagon outline, its emitters' origin and probe.
  floats(image, 0x8C0E1FA4, {20, 0, 14, 14, 0, 20, -14, 14, -20, 0, -14, -14, 0, -20, 14, -14},
           "laser frame outline");
  // Lies 4 outside the octagon's radius of 20, so the beams start clear of the frame.
  floats(image, 0x8C0E1DDC, {24, 0, 0}, "laser frame emitter origin");
  // On the same axis as the origin and 6 further out, so the line from origin to probe points
  // straight outward whatever way the frame is turned. The two must not coincide, or that
  // direction would be lost. Its three floats end where the first path begins.
  floats(image, 0x8C0E1DE8, {30, 0, 0}, "laser frame emitter probe");
  // Row blocks: squares of 14.
  floats(image, 0x8C0E2028, {-14, -14, 14, -14, 14, 14, -14, 14}, "row block outline");
  // The turrets' muzzles and rears, the laser turret's muzzle, the
  // gunship's four muzzles and its two glows, the rings wave's enemy point.
  floats(image, 0x8C0E1FE4, {0, 16, 0}, "turret muzzle");
  // Opposite the muzzle on the y axis: 16 ahead and 8 behind the turret's middle.
  floats(image, 0x8C0E1FF0, {0, -8, 0}, "turret rear");
  floats(image, 0x8C0E200C, {0, 18, 0}, "laser turret muzzle");
  // Four points of three floats each, in mirrored pairs: the outer two at x -24 and 24, the inner
  // two at -12 and 12 and 10 further along y. Their 48 bytes end just where the glow size begins.
  floats(image, 0x8C0E6340, {-24, 10, 0, 24, 10, 0, -12, 20, 0, 12, 20, 0}, "gunship muzzles");
  floats(image, 0x8C0E6328, {-20, 12, 0}, "gunship glow A");
  floats(image, 0x8C0E6334, {20, 12, 0}, "gunship glow B");
  // Width and height, not a point, hence two floats where the neighbours have three.
  floats(image, 0x8C0E6370, {1.5f, 1.5f}, "gunship glow size");
  // Holds the same y of 150 as the literal for the rings wave's enemies; they are read from two
  // places and should be kept equal.
  floats(image, 0x8C0E63F0, {0, 150, 0}, "rings wave enemies' point");
  // The bodies of turrets, laser turrets and the gunship.
  hit_spheres(image, 0x8C0E1FFC, kArea + 0x400, {{0, 0, 0, 12}});
  // The shape entries at the game's addresses stand 8 bytes apart in pairs, while the spheres
  // themselves go to the chapter's area 16 bytes apart. Turret and laser turret get a pair each,
  // all four of radius 12.
  hit_spheres(image, 0x8C0E2004, kArea + 0x410, {{0, 0, 0, 12}});
  hit_spheres(image, 0x8C0E2018, kArea + 0x420, {{0, 0, 0, 12}});
  hit_spheres(image, 0x8C0E2020, kArea + 0x430, {{0, 0, 0, 12}});
  // The gunship's body is one sphere of radius 28. That takes in its muzzles, the furthest of
  // which, at (24, 10), is 26 from the middle.
  hit_spheres(image, 0x8C0E63C8, kArea + 0x440, {{0, 0, 0, 28}});
  // The four paths (lengths filled in by the game): a drop; a zigzag; a
  // box; a long weave.
  const std::vector<std::pair<uint32_t, std::vector<float>>> paths = {
      {0x8C0E1DF4, {0, 0, 0, -120}},
      {0x8C0E1E14, {0, 0, 40, -30, -40, -60, 40, -90, -40, -120, 0, -150}},
      {0x8C0E1E74, {0, 0, 60, 0, 60, -60, -60, -60, -60, -120, 60, -120, 0, -160}},
      {0x8C0E1EE4, {0, 0, 30, -20, 60, 0, 30, 20, 0, 0, -30, -20, -60, 0, -30, 20, 0, 0, 0, -40, 0, -80, 0, -200}},
  };
  // The values come in x, y pairs, so half their number is the count of points. A point takes 16
  // bytes, and the four paths lie packed: the weave's twelve points fill 0xC0 bytes from
  // 0x8C0E1EE4 up to the laser frame's outline at 0x8C0E1FA4. A path can be reshaped but not given
  // more points.
  for (const auto& [at, xy] : paths)
    for (uint32_t p = 0; p < xy.size() / 2; ++p) {
      // Written as zero, and not left out, so that the game starts from a defined value before it
      // fills the length in.
      image.f32(at + 16 * p, 0.0f, "laser frame path length");
      image.f32(at + 16 * p + 4, 0.0f, "laser frame path segment");
      // Point p takes values 2p and 2p + 1. For the zigzag's p = 1 these are 40 and -30, written
      // 24 and 28 bytes after the path's start.
      image.f32(at + 16 * p + 8, xy[2 * p], "laser frame path x");
      image.f32(at + 16 * p + 12, xy[2 * p + 1], "laser frame path y");
    }
}

// The lanes: part 1's scenery (gates, walls, pillar groups, sinkers) and a
// few enemies that ride it; part 2's.
void road_lanes(ImageData& image) {
  // Scenery starts above the field, so that it scrolls into view. Walls, gates and pillar groups
  // have x 0 because their outlines or literals already hold the sideways position; an x here
  // would shift them off the edges.
  const float y = 170.0f;
  // Five records fill this table: it is 0x17C bytes up to the next one at 0x8C0E4B1C, which allows
  // 76 bytes a record. A sixth would overwrite the gates' table, and the end mark would then be
  // lost under its first record.
  lane_table(image, 0x8C0E49A0,
             {{40, kCh3Wall, {{0, y}, {0}}},
              {60, kCh3Wall, {{0, y}, {1}}, 1},
              {60, kCh3Wall, {{0, y}, {2}}},
              {60, kCh3Wall, {{0, y}, {3}}},
              {60, kCh3Wall, {{0, y}, {4}}}});
  // Uses five records where the 0x260 bytes up to the sinkers' table leave room for more. The
  // first gate stands between sides at -60 and 60, the last one between wider ones at -70 and 70.
  lane_table(image, 0x8C0E4B1C,
             {{120, kCh3Gate, {{0, y}, {1}, {{24, bits(-60.0f)}, {28, bits(60.0f)}}}},
              {150, kCh3PillarsCreate, {{0, y}, {0}}},
              {100, kCh3PillarsCreate, {{0, y}, {4}}},
              {100, kCh3PillarsCreate, {{0, y}, {3}}},
              {120, kCh3Gate, {{0, y}, {2}, {{24, bits(-70.0f)}, {28, bits(70.0f)}}}}});
  // This table is full as well: four records in the 0x130 bytes up to the next. The second row's
  // repeat count of 2 gives three sinkers on the right against one on the left.
  lane_table(image, 0x8C0E4D7C,
             {{80, kCh3Sinker, {{-60, y}, {0}}},
              {30, kCh3Sinker, {{60, y}, {1}}, 2},
              {200, kCh3Turret, {{-30, y}, {0}, {{16, 0xC000}}}},
              {100, kCh3LaserTurret, {{90, y, 0, 0, 0, 0, 40.0f}, {1, 20}, {{16, 0x4000}}}}});
  // Holds the one record of the chapter that waits on counter A, the sinker with `true` at its
  // end; its flags byte is 0x01. The risers start at y -130, below the middle, as they climb,
  // while the others come from 170 above.
  lane_table(image, 0x8C0E4EAC,
             {{300, kCh3BlockEnemies, {{0, y, 0, 0, 0, 0, 0.0f, -0.5f}, {0}}},
              {200, kCh3Sinker, {{0, y}, {1}}, 1, true},
              {100, kCh3BlockRow, {{0, y, 0, 0, 0, 0, 60, 0, 3, 0, 3}, {1, 0, 0, 0, 0, 0}}},
              {300, kCh3Riser, {{-50, -130}, {0}}},
              {20, kCh3Riser, {{50, -130}, {1}}},
              {60, kCh3Swinger, {{0, y, 0, 0, 0, 0, 80.0f, 0.0f}, {0, 0, 20}}}});
  // Part 2: gates that end at a scroll limit, pillar groups and walls.
  lane_table(image, 0x8C0E205C,
             {{60, kCh3GateUntil, {{0, y}, {3}, {{24, bits(-50.0f)}, {28, bits(50.0f)}}}},
              {150, kCh3PillarsCreate, {{0, y}, {1}}},
              {150, kCh3PillarsCreate, {{0, y}, {5}}},
              {150, kCh3GateUntil, {{0, y}, {4}, {{24, bits(-80.0f)}, {28, bits(80.0f)}}}}});
  // Part 2's second table, with three records. Its walls also depend on the literal for the walls'
  // scroll limit, 3000, so the distances here should bring them in before the scroll gets there.
  lane_table(image, 0x8C0E2990,
             {{100, kCh3Wall, {{0, y}, {5}}}, {200, kCh3Wall, {{0, y}, {0}}}, {200, kCh3PillarsCreate, {{0, y}, {2}}}});
}

// Spawn script 1 starts the droppers' wait; script 2 sends the other kinds
// of the stage in turn, a record every so many frames (its 21 records fill
// the room up to the ring boss's tables).
void road_scripts(ImageData& image) {
  // Script 1 has 0x98 bytes before script 2 starts, which its two records fill. The trio that the
  // dropper wait depends on is not in script 1: it is the first three rows of script 2, the ones
  // with group 1, so both scripts must be started for the stream to come.
  constexpr uint32_t kScript1 = 0x8C0E63FC, kScript2 = 0x8C0E6494;
  // Script 1: a group-1 sinker trio whose end starts the dropper stream.
  write_script_record(kScript1, 0, {.flags = 0x0004, .value = 10, .function = kCh3DropperWait}, &image);
  // A record with just flag 0x8000 ends a script, here and in script 2. It must come last, and it
  // needs a place of its own beside the spawns.
  write_script_record(kScript1, 1, {.flags = 0x8000}, &image);
  // One row of script 2 before it is turned into a record. Like Lane it is filled by position,
  // with the group left out where there is none.
  struct Spawn {
    // The wait before this record, counted from the one before it and not from the start of the
    // script, so a longer wait puts off everything that follows.
    int32_t frames;
    uint32_t function;
    Block block;
    // 0 means no group. Another value is written to the record and also sets flag 0x0800, so the
    // flag and the number cannot disagree.
    uint8_t group = 0;
  };
  // Lower than the 170 of the lanes: these enemies move in on their own and need not be carried in
  // by the scroll.
  const float y = 150.0f;
  // The waits add up over the rows: 50 frames to the third sinker, 1330 to the columns, 1630 to
  // the gunship and 2530 to the swerver pairs at the end. Inserting a row shifts all the later
  // ones, so check them against the scroll positions at which the stage program changes its banks.
  // Rows with an empty block leave their function to its own literals.
  const Spawn spawns[] = {
      {30, kCh3Sinker, {{-40, y}, {0}}, 1},
      {10, kCh3Sinker, {{0, y}, {1}}, 1},
      {10, kCh3Sinker, {{40, y}, {0}}, 1},
      {120, kCh3Ring, {{0, y, 0, 0, 0, 0}, {0, 0}}},
      {120, kCh3Grid, {{-40, y, -100, 0, 0, 0, 60.0f}, {1}}},
      {150, kCh3LaserFrame, {{-60, y}, {0}}},
      {60, kCh3LaserFrame, {{60, y}, {1}}},
      {150, kCh3UTurn, {{-80, y, 0, 0, 0, 0, 60.0f, -2.0f, 0.0f}, {0}}},
      {30, kCh3UTurn, {{80, y, 0, 0, 0, 0, 60.0f, -2.0f, 0.0f}, {1}}},
      {90, kCh3BlockRow, {{0, y, 0, 0, 0, 0, 60, 0, 3, 0, 3}, {0, 0, 1, 0, 0, 0}}},
      {90, kCh3BlockRow, {{0, y, 0, 0, 0, 0, 60, 40, 2, -40, 2}, {0, 1, 2, 0, 0, 0}}},
      {90, kCh3BlockRow, {{0, y, 0, 0, 0, 0, 0, 60, 256, -60, 2}, {0, 0, 3, 0, 0, 0}}},
      {120, kCh3LaserFrame, {{0, y}, {2}}},
      {60, kCh3LaserFrame, {{0, y}, {3}}},
      {200, kCh3Columns, {{}}},
      // The gunship comes down at 1 a frame and runs left, faster by 1/32 a
      // frame, until it turns at x -60 and leaves.
      {300, kCh3Gunship, {{0, y, 0, 0, 0, 0, -1.0f, 0.03125f}, {0, 0}, {{16, 0x8000}}}},
      {300, kCh3Splitters, {{}}},
      {300, kCh3DoubleRings, {{0, y, -80}, {0}}},
      {300, kCh3SwerverPairs, {{}}},
  };
  // Declared outside the loop because the end record needs its final value.
  uint32_t i = 0;
  for (const Spawn& s : spawns) {
    // Kept in a named variable so that the bytes outlast the call below, whether .params copies
    // them or just refers to them.
    const std::vector<uint8_t> bytes = block_bytes(s.block);
    // Flag 0x0004 is set on every spawn, and 0x0800 is added for a group: the three sinkers get
    // 0x0804 and the ring after them 0x0004. The index goes up inside the call, so the rows take
    // consecutive records.
    write_script_record(kScript2, i++,
                        {.flags = static_cast<uint16_t>(0x0004 | (s.group != 0 ? 0x0800 : 0)),
                         .value = s.frames,
                         .function = s.function,
                         .group = s.group,
                         .params = bytes},
                        &image);
  }
  // After the nineteen spawns in records 0 to 18, i is 19, and the end mark goes there. Without it
  // the game would read on into whatever follows the script.
  write_script_record(kScript2, i, {.flags = 0x8000}, &image);
}

} // namespace

// The one function visible outside; the helpers above stay private to this file. It fills the
// image and the disc piece by piece and writes the stage program last, which ties the pieces
// together by address. The program takes the lock before it calls a boss's start, so that the
// later WaitLock cannot pass before the boss has let go.
void road_chapter3(ImageData& image, DiscBuilder& disc) {
  using namespace stage_ops;
  using game::stage::entry::kResultsStart, game::stage::kStageFlags;
  // Where the two flights start. After calling one, the program sets the wait word to 250, eases
  // it to 0 and waits for it like a lock: a value other than zero holds the program while the
  // ships fly. The ease is given 700 for A and 560 for B, so a flight made longer needs its number
  // raised too, or the stage would go on beneath it.
  constexpr uint32_t kShipsA = 0x8C0AC68C, kShipsB = 0x8C0ACD78;
  // An empty sound list of its own in directory 1.
  image.text(c3::kCh3SoundBankList, "STAGE3.LST", "chapter 3 sound list");
  // The file name must match the text written to the image above, as the game finds the list by
  // that name. The directory, DIR1, is not part of the text.
  disc.add_file("DIR1/STAGE3.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // The calls from here to the literals write to separate addresses and read nothing back, so
  // their order does not matter; what does is that all of them run before the image is used.
  road_banks(image, disc);
  road_shapes(image);
  road_lanes(image);
  road_scripts(image);
  road_midboss(image);
  road_boss(image);
  road_ships(image);
  // The stage's own literals. Those of the mid-boss, the ring boss and the ships were written by
  // their own functions above.
  literals(image, kStageLiterals);
  // A straight path of three points along x.
  const float xs[3] = {0.0f, 4000.0f, 8000.0f};
  // A point takes 32 bytes: a flags word and seven floats. The three points end at 0x5F of the
  // area, before the file names at 0x100. With x at 0, 4000 and 8000 the path goes on well beyond
  // 3300, the last scroll position the program waits for.
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = kArea + 32 * n;
    // The path has no count either: 0x80 marks its last point, the same bit that ends a lane
    // table. If points are added, the test for n == 2 has to follow the new last index.
    image.u32(p, n == 2 ? 0x80 : 0, "chapter 3 path point flags");
    image.f32(p + 4, xs[n], "chapter 3 path x");
    image.f32(p + 8, 0.0f, "chapter 3 path y");
    // Channels 0 and 1 are the x and y above. The rest lie at p + 12 for c = 2 up to p + 28 for c
    // = 6, which fills the point's 32 bytes; they stay at zero along the straight path.
    for (uint32_t c = 2; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "chapter 3 path channel");
  }
  // The program: the path, the chapter's view (as chapter 1's), light and fog, the first banks, the band, the
  // music, both backgrounds, the first lanes, both scripts and the mid-boss
  // beside them from scroll 10 (it holds the program's lock until it ends;
  // the stage start releases the first step's lock); at scroll 1200
  // the second banks, the fades and the second lanes; at 2400 the boss
  // banks; past 3300, once the mid-boss has let go of the lock, the boss
  // area and the ring boss, and once it has let go of its lock, the end.
  // clang-format off
  stage_program(image, c3::kCh3StageProgram, {
      Path, kArea, Lock,
      SetFloat, game::stage::kScrollPosition, stage_float(0.0f, kSetFloatK),
      SetFloat, game::stage::kStageView + 28, stage_float(400.0f, kSetFloatK),
      SetWord, game::stage::kStageView + 32, 0x2000,
      SetWord, game::stage::kStageView + 36, 0x2000,
      SetFloat, game::stage::kStageView + 40, stage_float(400.0f, kSetFloatK),
      Call, kCh3LightFog1, Call, kCh3Banks1, Call, kCh3LeftBand, Call, kCh3Music, Call, kCh3Sound3a,
      Call, kCh3Bg00Create, Call, kCh3Bg01Create, Call, kCh3LanesPart1,
      Call, kCh3Script1Start, Call, kCh3Script2Start,
      SetFloat, game::stage::kScrollSpeed, stage_float(1.0f, kSetFloatK),
      SetFloat, game::stage::kScrollTargetSpeed, stage_float(1.0f, kSetFloatK),
      WaitScroll, stage_float(10.0f, kWaitScrollK),
      Lock, Call, boss::kMidBossStart,
      WaitScroll, stage_float(1200.0f, kWaitScrollK),
      Call, kCh3Banks2, Call, kCh3FogFade1, Call, kCh3LightFade1, Call, kCh3BankFree8, Call, kCh3LanesPart2,
      WaitScroll, stage_float(2400.0f, kWaitScrollK),
      Call, kCh3FogFade2, Call, kCh3Banks3, Call, kCh3FogFade3, Call, kCh3LightFade2, Call, kCh3BankFree9,
      WaitScroll, stage_float(3300.0f, kWaitScrollK),
      WaitLock, 0,
      Call, kCh3MusicFadeOut, Call, kCh3BankFree2And3,
      Call, kShipsA, SetWord, kWaitWord, 250, EaseWord, 5, kWaitWord, 0, 700, WaitLock, kWaitWord - kStageFlags,
      Call, boss::kBg02Create, Lock, Call, boss::kBossCreate,
      WaitLock, 0,
      Call, kShipsB, SetWord, kWaitWord, 250, EaseWord, 5, kWaitWord, 0, 560, WaitLock, kWaitWord - kStageFlags,
      Lock, Call1, kResultsStart, kRankTable, NextPhase, End, Stop});
  // clang-format on
}

} // namespace testkit
