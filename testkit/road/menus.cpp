// The title's side screens reached from the main menu: the rankings menu with
// its reset question, and the appendix with its page viewer: their rows,
// texts, help lines, places and literals, and the appendix's pages, each a
// bank of its own with one picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/globals.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {

using namespace game::menus;

// This part's own room: the tails of directory tables 6 and 7, past the 64
// entries of 44 bytes the file system writes there.
class Room : public TextRoom {
public:
  explicit Room(ImageData& image)
      : TextRoom(image, {{0x8C1F6B40, 0x8C1F7000}, {0x8C1F7B40, 0x8C1F8000}}, "the menus' data") {}
  // Pointers at `table`, one a word, to texts of their own.
  void texts(uint32_t table, std::initializer_list<const char*> texts, const std::string& note) {
    for (const char* t : texts) {
      image_.pointer(table, text(t, note), note + ": its text");
      table += 4;
    }
  }
  // A help text at `at`: its two line pointers, to lines in the text lines'
  // double-byte letters (an empty line is none).
  void help(uint32_t at, const char* first, const char* second, const std::string& note) {
    const char* lines[2] = {first, second};
    for (uint32_t l = 0; l < 2; ++l) {
      const std::string line = lines[l];
      image_.pointer(at + 4 * l, line.empty() ? 0 : text(wide(line), note + " line"),
                     note + ": line " + std::to_string(l + 1));
    }
  }
  // A help text in this room, for a table of help pointers.
  uint32_t help(const char* first, const char* second, const std::string& note) {
    const uint32_t at = reserve(8);
    help(at, first, second, note);
    return at;
  }
};

// A text place by orientation: x, y and depth, the monitor on its side's
// record first, `stride` bytes before the usual monitor's.
struct Place {
  float x, y, z;
};
void places(ImageData& image, uint32_t at, uint32_t stride, const Place (&by_orientation)[2], const std::string& note) {
  for (uint32_t o = 0; o < 2; ++o) {
    const std::string n = note + (o == 0 ? ", monitor on its side" : "");
    floats(image, at + stride * o, {by_orientation[o].x, by_orientation[o].y, by_orientation[o].z}, n.c_str());
  }
}

// The rankings menu's three rows under the title's menu column, the cursor
// a row of 20 on; the reset question: its warning, question and the yes and
// no rows (the cursor's rows 60 and 80 below the warning), and the result in
// the screen's middle.
const Literal kRankingLiterals[] = {
    {kRankingX, -60.0f, "rankings menu: rows' x from the centre"},
    {kRankingY, -40.0f, "rankings menu: first row's y from the centre"},
    {kRankingZ, 2.0f, "rankings menu: depth"},
    {kRankingRowStep, 20.0f, "rankings menu: row step, the cursor's"},
    {kRankingCursorDx, 24.0f, "rankings menu: cursor left of the rows"},
    {kResetZ, 2.0f, "rankings reset: depth"},
    {kResetResultY, 0.0f, "rankings reset: the result's y from the centre"},
    {kResetRowsX, -20.0f, "rankings reset: yes and no rows' x"},
    {kResetWarningY, -80.0f, "rankings reset: the warning's y from the centre"},
    {kResetLineStep, 30.0f, "rankings reset: line step, half the cursor's first row"},
    {kResetRowStep, 20.0f, "rankings reset: yes to no, the cursor's step"},
    {kResetCursorDx, 24.0f, "rankings reset: cursor left of the rows"},
};

void rankings_menu(ImageData& image, Room& room) {
  literals(image, kRankingLiterals);
  room.texts(kRankingRows, {"VIEW THE RANKINGS", "RESET THE RANKINGS", "BACK"}, "rankings menu row");
  const uint32_t helps[3] = {room.help("SEE THE BEST SCORES", "OF EVERY TABLE", "rankings menu help"),
                             room.help("PUT THE FIRST SCORES", "BACK IN EVERY TABLE", "rankings menu help"),
                             room.help("BACK TO THE MAIN MENU", "", "rankings menu help")};
  for (uint32_t i = 0; i < 3; ++i)
    image.pointer(kRankingHelps + 4 * i, helps[i], "rankings menu help of row " + std::to_string(i));
  image.text(kResetWarning, "EVERY SCORE WILL GO", "rankings reset warning");
  // The result, the question and its yes and no rows are the save menu's
  // too, and set with it.
  room.help(kResetHelpAsk, "UP OR DOWN THEN A", "B KEEPS THE SCORES", "rankings reset help");
  room.help(kResetHelpDone, "THE FIRST SCORES", "ARE BACK", "rankings reset help when done");
}

// The appendix: five rows at the menu column, its option's value right of
// the row with an arrow on each side, the cursor a row of 20 on.
const Literal kAppendixLiterals[] = {
    {kAppendixX, -60.0f, "appendix: rows' x from the centre"},
    {kAppendixY, -60.0f, "appendix: first row's y from the centre"},
    {kAppendixZ, 2.0f, "appendix: depth"},
    {kAppendixRowStep, 20.0f, "appendix: row step, the cursor's"},
    {kAppendixValueX, 160.0f, "appendix: the option's value, its right end"},
    {kAppendixRightArrowX, 168.0f, "appendix: the option's right arrow"},
    {kAppendixArrowGap, 16.0f, "appendix: the left arrow left of the value"},
    {kAppendixCursorDx, 24.0f, "appendix: cursor left of the rows"},
    {kAppendixCursorY, -60.0f, "appendix: cursor's first row"},
    {kAppendixCursorZ, 2.0f, "appendix: cursor depth"},
    {kTitlePageScale, 0.75f, "appendix page drawn at a scale: its scale"},
};

// An appendix page: its bank's picture, 360 by 270 about the screen's
// centre on a page of two colours of its own, and its flag (1: drawn at the
// scale above).
struct Page {
  const char* name;
  uint16_t first, second;
  uint8_t flag;
};
// The sets: pictures (set 0, row 1), sketches (set 1, row 0), music (set 2,
// row 2), each page with its own stripes.
const std::vector<Page> kSets[3] = {
    {{"APPA0", 0xF800, 0xFFFF, 0}, {"APPA1", 0x07E0, 0x0000, 0}, {"APPA2", 0x001F, 0xFFE0, 1}},
    {{"APPB0", 0xF81F, 0x07E0, 0}, {"APPB1", 0x07FF, 0xF800, 0}},
    {{"APPC0", 0x8410, 0x001F, 0}, {"APPC1", 0xFC00, 0x0010, 0}},
};
// The music set's tracks, one a page.
constexpr uint16_t kTracks[] = {70, 71};

void appendix(ImageData& image, DiscBuilder& disc, Room& room) {
  literals(image, kAppendixLiterals);
  room.texts(kAppendixRows, {"SKETCHES", "PICTURES", "MUSIC", "MODE", "BACK"}, "appendix row");
  image.text(kLockedRow, "- - - -", "appendix: a locked row");
  room.texts(kGameModeValues, {"NORMAL", "ENERGY"}, "appendix: the mode option's value");
  // The value's arrows are the options screen's too, and set with it.
  struct Help {
    uint32_t at;
    const char* first;
    const char* second;
    const char* note;
  };
  const Help helps[] = {
      {0x8C0D259C, "SKETCHES OF THE SHIPS", "AND THE ENEMIES", "appendix help: sketches"},
      {0x8C0D25A4, "PLAY FOR FIVE HOURS", "TO SEE THE SKETCHES", "appendix help: sketches locked"},
      {0x8C0D258C, "PICTURES OF THE", "FIVE CHAPTERS", "appendix help: pictures"},
      {0x8C0D2594, "PLAY FOR TEN HOURS", "TO SEE THE PICTURES", "appendix help: pictures locked"},
      {0x8C0D2538, "MUSIC OF THE GAME", "ONE TRACK A PAGE", "appendix help: music"},
      {0x8C0D2540, "PLAY FOR FIFTEEN HOURS", "TO HEAR THE MUSIC", "appendix help: music locked"},
      {kGameModeLocked, "PLAY FOR TWENTY HOURS", "TO CHOOSE THE MODE", "appendix help: the mode locked"},
      {kPictureHelp, "LEFT AND RIGHT TURN THE PAGE", "X HIDES THIS  B GOES BACK", "appendix viewer help"},
      {kMusicHelp, "A PLAYS  Y FADES OUT", "LEFT AND RIGHT  B GOES BACK", "appendix viewer help: music"},
  };
  for (const Help& h : helps)
    room.help(h.at, h.first, h.second, h.note);
  image.pointer(kGameModeHelps, room.help("SHIPS START WITH", "NO ENERGY", "appendix help: normal mode"),
                "appendix help of the mode: normal");
  image.pointer(kGameModeHelps + 4, room.help("SHIPS START WITH", "ENERGY TO SPEND", "appendix help: energy mode"),
                "appendix help of the mode: energy");
  // The viewer's page number at the top right, its arrows at the screen's
  // sides; on the monitor on its side the same spots a quarter turn on.
  image.text(kPageNumberFormat, "%d/%d", "appendix page number format");
  places(image, kPageNumberPlaces, 12, {{624.0f, 456.0f, 2.0f}, {600.0f, 16.0f, 2.0f}}, "appendix page number place");
  places(image, kPageArrowPlaces, 24, {{320.0f, 24.0f, 2.0f}, {24.0f, 240.0f, 2.0f}}, "appendix left arrow place");
  places(image, kPageArrowPlaces + 12, 24, {{320.0f, 456.0f, 2.0f}, {616.0f, 240.0f, 2.0f}},
         "appendix right arrow place");
  for (uint32_t k = 0; k < std::size(kTracks); ++k)
    image.u16(kMusicTracks + 2 * k, kTracks[k], "appendix music track of page " + std::to_string(k));
  uint32_t global = 0xA40;
  for (uint32_t s = 0; s < 3; ++s) {
    const std::vector<Page>& pages = kSets[s];
    const std::string set = "appendix set " + std::to_string(s);
    image.u8(kPageCounts + s, static_cast<uint8_t>(pages.size()), set + ": page count");
    const uint32_t table = room.reserve(kPageSize * static_cast<uint32_t>(pages.size()));
    image.pointer(kPageTables + 4 * s, table, set + ": page table");
    for (uint32_t k = 0; k < pages.size(); ++k) {
      const Page& p = pages[k];
      const uint32_t entry = table + kPageSize * k, name = room.reserve(8), list = room.reserve(48),
                     files = room.reserve(32);
      bank(image, disc,
           {.name_at = name,
            .name = p.name,
            .list_at = list,
            .directory = 2,
            .names_at = files,
            .textures = {{.sprites = std::string(p.name) + ".SPR",
                          .sprite_bytes = sprite_file({as_shown(-180.0f, -135.0f, 180.0f, 135.0f)}),
                          .texture = p.name,
                          .texture_bytes = pvr_file(global++, p.first, p.second, 4 + k)}}});
      image.pointer(entry, name, set + ": a page's bank name");
      image.pointer(entry + 4, list, set + ": a page's file list");
      image.u8(entry + 8, p.flag, set + ": a page's flag");
    }
  }
}

} // namespace

void road_menus(ImageData& image, DiscBuilder& disc) {
  Room room(image);
  rankings_menu(image, room);
  appendix(image, disc, room);
}

} // namespace testkit
