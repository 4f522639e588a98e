// The game's text on the test disc: the common bank's two font pages of the
// disc's own 5 x 7 pixel letters with their widths and the text placing
// constants, the text lines' constants, the boot scene's card notice with
// its picture, the title's option lines, the main and practice menus' rows
// and help lines, and the texts and places of the stage's HUD, press-start
// prompts and credits.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/stage/globals.h"
#include "sdk/clib/globals.h"
#include "testkit/road/builders.h"
#include "game/core/globals.h"

namespace testkit {

namespace {

// Bank 0, the common data, that the start-up loads.
using game::core::kCommonBankName, game::core::kCommonFileList;

// The font: 8 x 8 texel cells, sixteen to a row of a 128 x 128 page, each
// letter 7 texels high at the cell's top left; a cell is 16 pixels on the
// screen.
constexpr uint32_t kCell = 8, kPage = 128;
constexpr float kCellOnScreen = 16.0f;

// The letters, '#' a lit texel; a letter is as wide as its rows, and its
// width in the font is that plus one texel of space. Bytes without a letter
// draw as a box.
const std::map<char, std::array<const char*, 7>>& letters() {
  static const std::map<char, std::array<const char*, 7>> table = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
      {'.', {".", ".", ".", ".", ".", ".", "#"}},
      {',', {"..", "..", "..", "..", "..", ".#", "#."}},
      {':', {".", "#", ".", ".", ".", "#", "."}},
      {'!', {"#", "#", "#", "#", "#", ".", "#"}},
      {'\'', {"#", "#", ".", ".", ".", ".", "."}},
      {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
      {'-', {"...", "...", "...", "###", "...", "...", "..."}},
      {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
      {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
      {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
      {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
      {'(', {".#", "#.", "#.", "#.", "#.", "#.", ".#"}},
      {')', {"#.", ".#", ".#", ".#", ".#", ".#", "#."}},
      {'<', {"...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"}},
      {'>', {"#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."}},
  };
  return table;
}

const std::array<const char*, 7> kBox = {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"};

const std::array<const char*, 7>& letter(char c) {
  const auto& table = letters();
  if (const auto it = table.find(c); it != table.end())
    return it->second;
  // Lower case draws as upper case where it has no letter of its own.
  if (c >= 'a' && c <= 'z')
    if (const auto it = table.find(static_cast<char>(c - 'a' + 'A')); it != table.end())
      return it->second;
  return kBox;
}

// A code's width in font cells: its letter's texels and one of space; a
// space is half a cell.
float width_of(char c) {
  if (c == ' ')
    return 0.5f;
  return static_cast<float>(std::string(letter(c)[0]).size() + 1) / static_cast<float>(kCell);
}

// A font page: each code's letter in its cell in `colour`, the rest clear.
std::vector<uint8_t> font_page(uint32_t global, uint16_t colour) {
  return pvr_file_argb1555(global, kPage, [colour](uint32_t x, uint32_t y) -> uint16_t {
    const uint32_t code = 32 + 16 * (y / kCell) + x / kCell;
    const uint32_t cx = x % kCell, cy = y % kCell;
    if (code == 32 || code > 127 || cy >= 7)
      return 0;
    const std::string row = letter(static_cast<char>(code))[cy];
    return cx < row.size() && row[cx] == '#' ? colour : 0;
  });
}

// The disc's own texts, one after the other in the text area.
class Texts : public TextRoom {
public:
  explicit Texts(ImageData& image) : TextRoom(image, {{kTextArea, kTextArea + kTextAreaSize}}, "the texts") {}
};

// A point of a table by orientation: x and y.
void point(ImageData& image, uint32_t at, float x, float y, const std::string& note) {
  image.f32(at, x, note + ": x");
  image.f32(at + 4, y, note + ": y");
}

// The common bank's two font pages (white, and amber for the title's
// options), the widths of codes 32 to 127, the alignment factors and the
// constants of the placing steps, of the width and of the cells' texture
// coordinates.
void font(ImageData& image, DiscBuilder& disc) {
  using namespace game::draw;
  const std::vector<uint8_t> sprites = sprite_file({{0.0f, 128.0f, 128.0f, 0.0f}});
  bank(image, disc,
       {.name_at = kCommonBankName,
        .name = "COMMON",
        .list_at = kCommonFileList,
        .names_at = kFontFileNames,
        .textures = {{.sprites = "FONT0.SPR",
                      .sprite_bytes = sprites,
                      .texture = "FONT0",
                      .texture_bytes = font_page(0, 0xFFFF)},
                     {.sprites = "FONT1.SPR",
                      .sprite_bytes = sprites,
                      .texture = "FONT1",
                      .texture_bytes = font_page(1, 0xFE88)}},
        .at_root = true});
  for (uint32_t c = 32; c < 128; ++c)
    image.f32(kFontWidthEntries + 4 * (c - 32), width_of(static_cast<char>(c)), "font width of code " + std::to_string(c));
  const float align[3] = {0.0f, -0.5f, -1.0f};
  for (uint32_t k = 0; k < 3; ++k)
    image.f32(kTextAlign + 4 * k, align[k], "text alignment factor");
  // The placing steps' constants: a cell of 16 pixels; on the turned
  // screen the cell's height points the other way along x, so that the
  // turned letters read from the turned top.
  for (uint32_t k : {kTextStepsK, kTextStepsScaledK}) {
    image.f32(k, kCellOnScreen, "text cell on the screen");
    image.f32(k + 4, kCellOnScreen, "text cell height across");
  }
  for (uint32_t k : {kTextStepsVerticalK, kTextStepsVerticalScaledK}) {
    image.f32(k, kCellOnScreen, "turned text cell on the screen");
    image.f32(k + 4, -kCellOnScreen, "turned text cell height across");
  }
  image.f32(kTextWidthK, kCellOnScreen, "text width of one cell");
  image.f32(kTextCellU, static_cast<float>(kCell) / kPage, "font cell texture width");
  image.f32(kTextCellV, static_cast<float>(kCell) / kPage, "font cell texture height");
  image.u32(kSpriteColorA, 0xFFFFFFFF, "sprite colour A: white");
  // Text lines: the first global index (the font pages hold 0 and 1) and
  // the factors of centred placing.
  image.u8(kTextLineIndex, 2, "first text line index");
  image.f32(kTextLineKx, 0.5f, "text line centring across");
  image.f32(kTextLineKy, 0.5f, "text line centring up");
}

// The boot scene's lines (printed once) and its card notice: eight message
// lists of centred lines 32 pixels apart about the screen's centre, over the
// boot bank's picture of dark blue stripes.
void card_notice(ImageData& image, DiscBuilder& disc, Texts& texts) {
  using namespace game::menus;
  using namespace game::clib;
  bank(image, disc,
       {.name_at = kBootBankName,
        .name = "BOOT",
        .list_at = kBootBankList,
        .directory = 2,
        .names_at = kFontFileNames + 0x40,
        .textures = {{.sprites = "BOOTBG.SPR",
                      .sprite_bytes = sprite_file({{-220.0f, 200.0f, 220.0f, -200.0f}}),
                      .texture = "BOOTBG",
                      .texture_bytes = pvr_file(0x200, 0x0012, 0x0009, 16)}}});
  for (uint32_t o = 0; o < 2; ++o) {
    image.f32(kBootBackground + 12 * o, 320.0f, "card notice picture: x");
    image.f32(kBootBackground + 12 * o + 4, 240.0f, "card notice picture: y");
    image.f32(kBootBackground + 12 * o + 8, 0.5f, "card notice picture: depth");
  }
  image.text(kBootFormatHeld, "BUILD %s", "boot line 1 with the held button");
  image.text(kBootTextArgument, "TEST", "boot line 1's argument");
  image.text(kBootFormat, "SORVANE TEST DISC", "boot line 1");
  image.text(kBootText2, "CHECKING THE MEMORY CARD", "boot line 2");
  image.text(kBootText3, "PLEASE WAIT", "boot line 3");
  image.f32(kBootLine2Y, 4.0f, "boot line 2 row");
  image.f32(kBootLine3Y, 6.0f, "boot line 3 row");
  image.f32(kTextScale, 16.0f, "printed text: pixels per row and column");
  image.f32(kTextEdge, 472.0f, "printed text: the turned screen's edge");
  image.f32(kTextThirdWord, 1.0f, "printed text: depth");
  image.f32(kBootPlaceWord2, 1.0f, "card notice line depth");
  image.f32(kBootPlaceWord34, 1.0f, "card notice line scale");
  image.f32(kBootLineDx, 320.0f, "card notice: the centre's x");
  image.f32(kBootLineDy, 240.0f, "card notice: the centre's y");
  struct Message {
    uint32_t list;
    std::vector<const char*> lines;
  };
  const Message messages[] = {
      {kBootListLoading, {"LOADING THE SAVE FILE", "PLEASE WAIT"}},
      {kBootListLoaded, {"SAVE FILE LOADED", "PRESS START"}},
      {kBootListLoadFailed, {"THE SAVE FILE COULD", "NOT BE LOADED", "PRESS START TO PLAY", "WITH FIRST SETTINGS"}},
      {kBootListNoCard,
       {"NO MEMORY CARD", "34 FREE BLOCKS IN", "SOCKET 1 OF PORT A", "KEEP THE SAVE FILE", "PRESS START TO PLAY",
        "WITHOUT SAVING"}},
      {kBootListCreating, {"CREATING THE SAVE FILE", "PLEASE WAIT"}},
      {kBootListCreated, {"SAVE FILE CREATED", "PRESS START"}},
      {kBootListCreateFailed,
       {"THE SAVE FILE COULD", "NOT BE CREATED", "CHECK THE MEMORY CARD", "PRESS START TO PLAY"}},
      {kBootListTooFull,
       {"THE MEMORY CARD", "HAS TOO FEW BLOCKS", "34 BLOCKS ARE NEEDED", "FOR THE SAVE FILE", "PRESS START TO PLAY",
        "WITHOUT SAVING"}},
  };
  for (const Message& m : messages) {
    const auto n = static_cast<float>(m.lines.size());
    for (uint32_t k = 0; k < m.lines.size(); ++k) {
      const uint32_t entry = m.list + 16 * k;
      image.u8(entry, 10, "card notice line: centred");
      image.f32(entry + 4, 0.0f, "card notice line: x");
      image.f32(entry + 8, 32.0f * (static_cast<float>(k) - (n - 1.0f) / 2.0f), "card notice line: y");
      image.pointer(entry + 12, texts.text(wide(m.lines[k]), "card notice line"), "card notice line: its text");
    }
  }
}

// The title's option lines (amber, centred, at scale 1) under its picture.
void title_texts(ImageData& image, Texts& texts) {
  using namespace game::menus;
  image.text(kTitleDifficultyFormat, "LEVEL %s", "title: difficulty line");
  image.text(kTitleExtendFormat, "EXTEND %s", "title: extra ship line");
  image.text(kTitleExtendFormat2, "AND %s", "title: second extra ship line");
  image.text(kTitleShipsFormat, "SHIPS %d", "title: ships line");
  const char* difficulties[4] = {"EASY", "NORMAL", "HARD", "AT START"};
  for (uint32_t d = 0; d < 4; ++d)
    image.pointer(kDifficultyNames + 4 * d, texts.text(difficulties[d], "difficulty name"), "difficulty name");
  // One pair a setting of the extra-ship option (0 to 3); the options
  // screen's names of the settings follow them.
  const std::pair<const char*, const char*> extends[4] = {
      {"NEVER", nullptr}, {"AT 100000", nullptr}, {"AT 200000", "EVERY 500000"}, {"AT 300000", nullptr}};
  for (uint32_t o = 0; o < 4; ++o) {
    image.pointer(kTitleExtendTexts + 8 * o, texts.text(extends[o].first, "extra ship option"), "extra ship option");
    image.pointer(kTitleExtendTexts + 8 * o + 4,
                  extends[o].second != nullptr ? texts.text(extends[o].second, "extra ship option, second") : 0,
                  "extra ship option, second");
  }
  // Two lines above the picture (rows 90 to 390 on the usual monitor) and
  // two below it; on the monitor on its side the same places a quarter turn
  // about the screen's centre, (x, y) to (560 - y, x - 80).
  const uint32_t places[4] = {kTitleDifficultyPlace, kTitleExtendPlace, kTitleExtendPlace2, kTitleShipsPlace};
  const float rows[4] = {46.0f, 64.0f, 396.0f, 414.0f};
  for (uint32_t k = 0; k < 4; ++k) {
    place(image, places[k], 560.0f - rows[k], 240.0f, 1.0f, 1.0f, "title option line, monitor on its side");
    place(image, places[k] + 20, 320.0f, rows[k], 1.0f, 1.0f, "title option line");
  }
}

// The main menu's eight rows with their cursor, and a help of two lines
// for each row.
void main_menu_texts(ImageData& image, Texts& texts) {
  using namespace game::menus;
  const char* rows[8] = {"NEW GAME", "PRACTICE", "RANKINGS", "OPTIONS", "TUTORIAL", "APPENDIX", "SAVE", "BACK"};
  const std::pair<const char*, const char*> helps[8] = {{"START A NEW GAME", "FROM CHAPTER 1"},
                                                        {"PLAY ONE CHAPTER", "OF THOSE REACHED"},
                                                        {"THE BEST SCORES", "OF EVERY CHAPTER"},
                                                        {"CHANGE THE SETTINGS", "AND THE BUTTONS"},
                                                        {"LEARN TO PLAY", "STEP BY STEP"},
                                                        {"PICTURES AND NOTES", "OF THE GAME"},
                                                        {"SAVE TO A MEMORY CARD", "OR LOAD FROM IT"},
                                                        {"BACK TO THE TITLE", "SCREEN"}};
  for (uint32_t i = 0; i < 8; ++i) {
    image.pointer(kMainRows + 4 * i, texts.text(rows[i], "main menu row"), "main menu row");
    const uint32_t help = texts.reserve(8);
    image.pointer(help, texts.text(wide(helps[i].first), "main menu help line"), "main menu help: line 1");
    image.pointer(help + 4, texts.text(wide(helps[i].second), "main menu help line"), "main menu help: line 2");
    image.pointer(kMainHelp + 4 * i, help, "main menu help");
  }
  image.f32(kMainX, -60.0f, "main menu: rows' x from the centre");
  image.f32(kMainY, -120.0f, "main menu: first row's y from the centre");
  image.f32(kMainZ, 2.0f, "main menu: depth");
  image.f32(kMainRowStep, 24.0f, "main menu: row step");
  image.f32(kMainCursorDx, 24.0f, "main menu: cursor left of the rows");
  image.text(kCursorLabel, ">", "menu cursor label");
  image.f32(kBarAbove, 2.0f, "menu bar above the row");
  image.f32(kBarDepth, 0.5f, "menu bar behind the row");
  image.f32(kBarBelow, 18.0f, "menu bar below the row");
  image.f32(kBarWidth, 640.0f, "menu bar width");
  image.f32(kBarHeight, 480.0f, "turned menu bar height");
  image.f32(kBarRight, 2.0f, "turned menu bar right of the row (as far as the bar reaches above it)");
  // The help lines at three quarters' size (their top left corners), on a
  // dark backing across the foot of the screen, under the title's picture
  // and its option lines. On the
  // monitor on its side the sprite corners turn the lines' places about the
  // screen's centre, and the backing stands where that turn puts it: down
  // the screen left of the turned picture.
  for (uint32_t l = 0; l < 2; ++l) {
    const float y = 438.0f + 20.0f * static_cast<float>(l);
    for (uint32_t o = 0; o < 2; ++o)
      place(image, game::menus::kHelpPlaces + 40 * o + 20 * l, 96.0f, y, 1.0f, 0.75f, "help line");
  }
  // The backing along the screen's bottom edge; on the monitor on its side
  // the strip stands along the turned screen's bottom, the whole height.
  for (uint32_t backing : {kHelpBacking, kHelpBackingPage}) {
    box(image, backing, {80.0f, 0.0f, 126.0f, 480.0f}, 0.5f, 0xA0000040, "help backing, monitor on its side");
    box(image, backing + 64, {0.0f, 434.0f, 640.0f, 480.0f}, 0.5f, 0xA0000040, "help backing");
  }
}

// The practice menu: fifteen stage rows in three difficulties and the back
// row, the rows' helps.
void practice_texts(ImageData& image, Texts& texts) {
  using namespace game::menus;
  image.text(kStageFormat, "CHAPTER %d", "practice row");
  image.text(kPracticeBackText, "BACK", "practice back row");
  const uint32_t helps[3] = {kPracticeHelpOpen, kPracticeHelpLocked, kBackHelp};
  const std::pair<const char*, const char*> lines[3] = {
      {"PLAY THIS CHAPTER", "ALONE"}, {"REACH THIS CHAPTER", "IN A WHOLE GAME FIRST"}, {"BACK TO THE MENU", "BEFORE"}};
  for (uint32_t h = 0; h < 3; ++h) {
    image.pointer(helps[h], texts.text(wide(lines[h].first), "practice help line"), "practice help: line 1");
    image.pointer(helps[h] + 4, texts.text(wide(lines[h].second), "practice help line"), "practice help: line 2");
  }
  image.f32(kPracticeY, -180.0f, "practice menu: first row's y from the centre");
  image.f32(kPracticeYLess, 10.0f, "practice menu: first row raised by");
  image.f32(kPracticeZ, 2.0f, "practice menu: depth");
  image.f32(kPracticeDifficultyX, -220.0f, "practice menu: difficulties' x from the centre");
  image.f32(kPracticeStageX, -60.0f, "practice menu: rows' x from the centre");
  image.f32(kPracticeRowStep, 24.0f, "practice menu: row step");
  image.f32(kPracticeCursorX, -84.0f, "practice menu: cursor's x from the centre");
}

// The stage's texts: each player's score and ships in the side margins, the
// press-start prompts and the credits line.
void stage_texts(ImageData& image, Texts& texts) {
  image.text(0x8C0D11EE, "%07d", "HUD: two players' score format");
  image.text(0x8C0D11F8, "%s%07d", "HUD: score format");
  image.text(0x8C0D11FF, "x-", "HUD: ships of a short game");
  image.text(0x8C0D1203, "x%d", "HUD: ships format");
  image.text(0x8C0D1208, "%d", "HUD: energy format");
  image.pointer(0x8C0D1020, texts.text("1P ", "HUD: player 1's label"), "HUD: player 1's label");
  image.pointer(0x8C0D1024, texts.text("2P ", "HUD: player 2's label"), "HUD: player 2's label");
  // By player and orientation: (turned, plain) for player 1, then player 2.
  struct Table {
    uint32_t at;
    float turned[2][2], plain[2][2];
    const char* note;
  };
  const Table tables[] = {
      {0x8C0D0FB0, {{632.0f, 8.0f}, {24.0f, 8.0f}}, {{40.0f, 16.0f}, {440.0f, 16.0f}}, "HUD score place"},
      {0x8C0D0FE0, {{612.0f, 8.0f}, {44.0f, 472.0f}}, {{40.0f, 40.0f}, {568.0f, 40.0f}}, "HUD ships place"},
      {0x8C0D1000, {{592.0f, 8.0f}, {64.0f, 472.0f}}, {{40.0f, 64.0f}, {568.0f, 64.0f}}, "HUD energy place"},
      {0x8C0D0C14, {{320.0f, 8.0f}, {320.0f, 472.0f}}, {{40.0f, 240.0f}, {600.0f, 240.0f}}, "press-start place"},
  };
  for (const Table& t : tables)
    for (uint32_t p = 0; p < 2; ++p) {
      point(image, t.at + 16 * p, t.turned[p][0], t.turned[p][1], std::string(t.note) + ", turned screen");
      point(image, t.at + 16 * p + 8, t.plain[p][0], t.plain[p][1], t.note);
    }
  point(image, 0x8C0D0FD0, 632.0f, 240.0f, "HUD total score place, turned screen");
  point(image, 0x8C0D0FD8, 320.0f, 16.0f, "HUD total score place");
  image.f32(0x8C075300, 1.0f, "HUD places' depth");
  image.f32(0x8C074178, 1.0f, "HUD text depth");
  image.text(0x8C0D0BC8, "PUSH START BUTTON", "press-start prompt");
  image.text(0x8C0D0BDC, "PRESS START", "a player's press-start prompt");
  image.text(0x8C0D0BE8, "PLEASE WAIT", "a held player's prompt");
  image.text(0x8C0D0BF4, "NO CREDITS", "a player's prompt without credits");
  image.text(0x8C0D0C00, "TUTORIAL", "the tutorial's prompt");
  point(image, 0x8C0D0C34, 320.0f, 240.0f, "press-start prompt place, turned screen");
  point(image, 0x8C0D0C3C, 320.0f, 300.0f, "press-start prompt place");
  image.f32(0x8C06F408, 1.0f, "press-start prompt depth");
  image.text(0x8C0D0C44, "FREE PLAY", "credits line of free play");
  image.text(0x8C0D0C4E, "CREDITS %d", "credits line");
  point(image, 0x8C0D0BB8, 8.0f, 240.0f, "credits place, turned screen");
  point(image, 0x8C0D0BC0, 320.0f, 456.0f, "credits place");
  image.f32(0x8C06F1B0, 1.0f, "credits depth");
  // The card's message screens: their places (x, y, depth) by screen, and
  // the autosave's message.
  const float messages[2][3] = {{320.0f, 240.0f, 1.0f}, {320.0f, 400.0f, 1.0f}};
  for (uint32_t v = 0; v < 2; ++v)
    for (uint32_t i = 0; i < 3; ++i)
      image.f32(0x8C0D0AE8 + 12 * v + 4 * i, messages[v][i],
                v == 0 ? "card message place, turned screen" : "card message place");
  image.text(0x8C0D0B00, "SAVING...", "autosave message");
  for (uint32_t a = 0x8C0D0B0A; a < 0x8C0D0B0D; ++a)
    image.u8(a, 0, "autosave message padding");
}

// A player out of ships: the continue offer's countdown and prompts by
// player and screen, the large digit over its box while every ship is out,
// the digits' sounds; the depths of the offer's texts and of the game-over
// sprites.
void continue_texts(ImageData& image) {
  image.text(0x8C0D104B, "%d", "continue countdown format");
  image.text(0x8C0D1058, "WAIT", "continue offer waiting for a name entry");
  image.text(0x8C0D1064, "PRESS START", "continue prompt with credits");
  image.text(0x8C0D1070, "NO CREDIT", "continue prompt without credits");
  // By player, (upright, turned) as the screen option chooses.
  point(image, 0x8C0D0DD0, 320.0f, 300.0f, "player 1's continue text place");
  point(image, 0x8C0D0DD8, 240.0f, 260.0f, "player 1's continue text place, turned screen");
  point(image, 0x8C0D0DE0, 320.0f, 340.0f, "player 2's continue text place");
  point(image, 0x8C0D0DE8, 400.0f, 260.0f, "player 2's continue text place, turned screen");
  // The large digit while nobody is in play: its place, depth and scale by
  // screen, over a box of four vertices (x, y, depth, colour) turned with the
  // screen.
  for (uint32_t v = 0; v < 2; ++v) {
    const uint32_t at = 0x8C0D0DA8 + 20 * v;
    const std::string screen = v == 0 ? "" : ", turned screen";
    point(image, at, 304.0f, 216.0f, "continue digit place" + screen);
    image.f32(at + 8, 1.25f, "continue digit depth" + screen);
    image.f32(at + 12, 3.0f, "continue digit width scale" + screen);
    image.f32(at + 16, 3.0f, "continue digit height scale" + screen);
  }
  const float box[4][2] = {{272.0f, 200.0f}, {368.0f, 200.0f}, {272.0f, 280.0f}, {368.0f, 280.0f}};
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t at = 0x8C0D0D68 + 16 * k;
    const std::string corner = "continue digit box corner " + std::to_string(k);
    point(image, at, box[k][0], box[k][1], corner);
    image.f32(at + 8, 1.0f, corner + ": depth");
    image.u32(at + 12, 0xA0203060, corner + ": colour");
  }
  for (uint32_t d = 0; d < 10; ++d)
    image.u16(game::stage::kContinueSounds + 2 * d, static_cast<uint16_t>(90 + d),
              "continue digit " + std::to_string(d) + "'s sound");
  image.f32(0x8C071628, 1.5f, "continue text depth");
  image.f32(0x8C071764, 1.5f, "continue text depth while every ship is out");
  image.f32(0x8C071310, 1.75f, "game-over sprites' depth");
}

// A ranked player's name entry: the buttons that repeat while held, the
// filtered names and their substitutes, the key labels, the slot mark, the
// seconds and the rows of the tables placed in, by player and screen. On the
// usual monitor player 1's block stands on the left, its seconds over its
// rows (place, score, table) and its name's slots below them; player 2's
// mirrors it on the right. On the monitor on its side a row's texts stand one
// over the other and the rows side by side.
void name_entry_texts(ImageData& image) {
  const uint32_t repeats[game::draw::kPadRepeatMaskCount] = {0x0010, 0x0020, 0x0040, 0x0080, 0x0004, 0x0002,
                                                            0x0001, 0x0400, 0x0200, 0x0100, 0x0008};
  for (uint32_t k = 0; k < game::draw::kPadRepeatMaskCount; ++k)
    image.u32(game::draw::kPadRepeatMasks + 4 * k, repeats[k], "repeating button " + std::to_string(k));
  const struct {
    uint32_t at;
    const char* name;
  } names[] = {{0x8C0D107A, "XXX"}, {0x8C0D107E, "AAA"}, {0x8C0D1082, "ZZZ"}, {0x8C0D1086, "NUL"},
               {0x8C0D108A, "JOY"}, {0x8C0D108E, "SOS"}, {0x8C0D1092, "NIL"}, {0x8C0D1096, "BAD"}};
  for (const auto& n : names)
    image.text(n.at, n.name, "name entry: filtered or substitute name");
  image.text(0x8C0D109A, "S", "name entry: space key's first glyph, back key's second");
  image.text(0x8C0D109C, "P", "name entry: space key's second glyph");
  image.text(0x8C0D109E, "B", "name entry: back key's first glyph");
  image.text(0x8C0D10A0, "E", "name entry: end key's first glyph");
  image.text(0x8C0D10A2, "D", "name entry: end key's second glyph");
  image.text(0x8C0D0DF0, "_", "name entry: slot mark");
  image.text(0x8C0D10A4, "TIME %2d", "name entry: seconds left");
  image.text(0x8C0D10B3, "%8d", "name entry: row score");
  image.text(0x8C0D10B7, "1ST", "name entry: first place");
  image.text(0x8C0D10BB, "2ND", "name entry: second place");
  image.text(0x8C0D10BF, "3RD", "name entry: third place");
  image.text(0x8C0D10C3, "%dTH", "name entry: later places");
  image.text(0x8C0D10C9, "GAME", "name entry: whole game's table");
  image.text(0x8C0D10CF, "CH%d", "name entry: a chapter's table");
  // The seconds' places: player 1 on the monitor on its side, then on the
  // usual monitor; player 2 the same.
  point(image, 0x8C0D0DF4, 80.0f, 100.0f, "name entry seconds, player 1, monitor on its side");
  point(image, 0x8C0D0DFC, 40.0f, 120.0f, "name entry seconds, player 1");
  point(image, 0x8C0D0E04, 80.0f, 320.0f, "name entry seconds, player 2, monitor on its side");
  point(image, 0x8C0D0E0C, 600.0f, 120.0f, "name entry seconds, player 2");
  const struct {
    uint32_t at;
    float value;
    const char* note;
  } words[] = {
      {0x8C072448, 1.0f, "name entry text depth"},
      {0x8C072538, 30.0f, "name entry first row below the seconds"},
      {0x8C072554, 0.0f, "name entry first row, monitor on its side"},
      {0x8C0725F4, 130.0f, "name entry score's end, player 1"},
      {0x8C072620, 40.0f, "name entry score, player 1, monitor on its side"},
      {0x8C07265C, 50.0f, "name entry score's end, player 2"},
      {0x8C07269C, -40.0f, "name entry score, player 2, monitor on its side"},
      {0x8C072754, 30.0f, "name entry place's end, player 1"},
      {0x8C072780, 60.0f, "name entry place, player 1, monitor on its side"},
      {0x8C0727BC, 160.0f, "name entry place's end, player 2"},
      {0x8C0727EC, -60.0f, "name entry place, player 2, monitor on its side"},
      {0x8C07286C, 140.0f, "name entry table, player 1"},
      {0x8C072898, 80.0f, "name entry table, player 1, monitor on its side"},
      {0x8C0728D4, 40.0f, "name entry table, player 2"},
      {0x8C07290C, -80.0f, "name entry table, player 2, monitor on its side"},
      {0x8C072918, 20.0f, "name entry row step"},
      {0x8C072948, -100.0f, "name entry row step, monitor on its side"},
      {0x8C072954, 60.0f, "name entry slots, player 1"},
      {0x8C07296C, 484.0f, "name entry slots, player 2"},
      {0x8C072988, 400.0f, "name entry slots, player 2, monitor on its side"},
      {0x8C07298C, 300.0f, "name entry slots' height"},
      {0x8C072A60, 1.0f, "name entry slots' depth"},
      {0x8C072A6C, 24.0f, "name entry slot mark below its slot"},
      {0x8C072B30, 48.0f, "name entry slot step"},
      {0x8C07223C, 1.0f, "name entry space key's depth"},
      {0x8C072240, 6.0f, "name entry space key's shift"},
      {0x8C072250, 8.0f, "name entry space key's glyph step"},
      {0x8C0722C0, 1.0f, "name entry back key's depth"},
      {0x8C0722C4, 6.0f, "name entry back key's shift"},
      {0x8C0722D4, 8.0f, "name entry back key's glyph step"},
      {0x8C072344, 1.0f, "name entry end key's depth"},
      {0x8C072348, 6.0f, "name entry end key's shift"},
      {0x8C072358, 8.0f, "name entry end key's glyph step"},
  };
  for (const auto& w : words)
    image.f32(w.at, w.value, w.note);
}

} // namespace

void road_text(ImageData& image, DiscBuilder& disc) {
  Texts texts(image);
  font(image, disc);
  card_notice(image, disc, texts);
  title_texts(image, texts);
  main_menu_texts(image, texts);
  practice_texts(image, texts);
  stage_texts(image, texts);
  continue_texts(image);
  name_entry_texts(image);
}

} // namespace testkit
