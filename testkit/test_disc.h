// The test disc: a GDI of invented files and a program image of invented
// tables on which the shipped program runs from its start-up to the game's
// scenes. Nothing on it comes from the game: every file and table is the test
// kit's own, with plausible values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/guest.h"
#include "testkit/blob.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"

namespace testkit {

namespace blobs {
extern const Blob sh4_road_stubs;
}

class ImageData;

// The image's tables that the graphics and drawing libraries read: the
// background plane's routine, the interrupt acknowledgement words, the pixel
// sizes, the video memory's one area and the object-pointer block sizes, the
// view and clip block words, the two multi-light sets' configuration and
// switch tables, the model drawers, the sprite corners and the text placing
// steps; the system, sound, graphics and 3-D libraries' constants; with
// `texts` nonzero, the graphics library's version text there.
void library_tables(ImageData& image, uint32_t texts = 0);

// The program image as a boot file holds it: the bytes from 0x8C010000 up to
// `end` (by default the zeroed globals at 0x8C0D1200), zero but for the
// ledger's entries and the blobs' code. An entry or blob outside that range
// fails the current test.
std::vector<uint8_t> boot_image_bytes(const ImageData& image, std::initializer_list<const Blob*> blobs = {},
                                      uint32_t end = 0x8C0D1200);

// The ranges of that boot image that neither the ledger nor the blobs set,
// in order, for the program's unset-word watch (SORVANE_UNSET_FILE).
std::vector<guest::UnsetRange> unset_ranges(const ImageData& image, std::initializer_list<const Blob*> blobs = {},
                                            uint32_t end = 0x8C0D1200);
// The unset ranges of the test disc's program code and tables (0x8C010000
// up to the game's first zeroed global, near 0x8C108000), written to `path` as the
// watch reads them; false when it cannot.
bool write_unset_ranges(const ImageData& image, const std::filesystem::path& path);

// The scenes' data on the road from the boot scene to chapter 1's entry: the
// banks' names and file lists and the files they name (the title's picture
// and mode select's models), the texture loaders' tables, the disc error
// screen's texts.
void road_scenes(ImageData& image, DiscBuilder& disc);

// The game's text: bank 0's two font pages with the font's widths and the
// text placing constants, the text lines' constants, the boot scene's card
// notice, the title's option lines, the main menu's rows and help lines, and
// the stage's HUD texts, press-start prompts and credits, the continue offer's
// texts and places.
void road_text(ImageData& image, DiscBuilder& disc);

// Chapter 1's data: the stage command table, the ships' body list and the
// player code's literals, the sound list, the attract demo's recording, its
// first banks (models and the left band's sprites) and a stage program that
// sets the light and fog, loads the banks, opens the left band, runs spawn
// script 1 (two enemy 01 waves), scrolls along its path and ends.
void road_chapter1(ImageData& image, DiscBuilder& disc);

// Chapters 2 to 5: each chapter's stage program, spawn scripts, banks,
// models and literals, from its scene start to the next chapter's.
void road_chapter2(ImageData& image, DiscBuilder& disc);
void road_chapter3(ImageData& image, DiscBuilder& disc);
void road_chapter4(ImageData& image, DiscBuilder& disc);
void road_chapter5(ImageData& image, DiscBuilder& disc);
// Chapter 5's end: the red band's words and the ships-left bonus's texts.
void road_chapter5_end(ImageData& image);

// The ending, the credits, the rankings, and the tutorial of the main menu.
void road_ending(ImageData& image, DiscBuilder& disc);
// The save screens' texts, places and helps and the failed autosave's frame.
void road_saves(ImageData& image);

// The pause menu's texts, places, backings and help lines.
void road_pause(ImageData& image);
// The options screen's and the button-configuration screen's rows, values,
// helps, places and help lines.
void road_options(ImageData& image);

// The title's rankings menu with its reset, and the appendix with its pages.
void road_menus(ImageData& image, DiscBuilder& disc);

// The 3-D library routines that exist only as machine code and that the
// road's object trees call on the interpreter, each with the test disc's own
// SH-4 body (testkit/sh4/road_stubs.c, built at build time into
// blobs::sh4_road_stubs, which the boot image holds).
struct RoadRoutine {
  uint32_t address;
  const char* name; // the routine's name
  const char* body; // its body's symbol in the blob
};
inline constexpr RoadRoutine kRoadRoutines[] = {
    {0x8C0142D4, "njQuaternionEx2", "road_quaternion_ex2"},
    {0x8C014374, "njQuaternionEx", "road_quaternion_ex"},
    {0x8C02F470, "_njSetRotate", "road_set_rotate"},
    {0x8C01990C, "njCnkEasyVertexVN1", "road_easy_vertex_vn1"},
    {0x8C01B81C, "njCnkEasyMultiVertexVND8", "road_easy_multi_vertex_vnd8"},
    {0x8C0212B4, "njCnkSimplePolygon", "road_simple_polygon"},
    {0x8C0288E8, "njCnkSimpleVertexVND8", "road_simple_vertex_vnd8"},
    {0x8C028838, "njCnkSimpleVertexVN1", "road_simple_vertex_vn1"},
    {0x8C02EA38, "njCnkSimpleMultiVertexVND8", "road_simple_multi_vertex_vnd8"},
    {0x8C02B804, "njCnkSimpleMultiTextureDiffClip", "road_simple_multi_texture_diff_clip"},
    {0x8C0127AC, "njCalcTextureSize2", "road_calc_texture_size2"},
};
// A jump at each routine's address to its body.
void road_routines(ImageData& image);
// Writes `bytes` to `path`; false when it cannot.
bool write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Everything of the test disc: the start-up's files and image data, the
// card texts, the library tables, the scenes' data and chapter 1's. With
// `skip` a disc file of that name is left out (a bank file that the road
// must miss), or with `cut` it loses its last `cut` bytes.
struct TestDisc {
  std::filesystem::path gdi, boot;
};
TestDisc write_test_disc(ImageData& image, const std::filesystem::path& folder, const std::string& skip = "",
                         std::size_t cut = 0);

} // namespace testkit
