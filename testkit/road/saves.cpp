// The save screens on the test disc: the save menu's four rows with the
// autosave's value, its help lines by row and by outcome, the status texts
// beside the row, the play time, the overwrite question with its warning and
// its two rows, and the failed autosave's message.
#include <string>
#include <utility>
#include <vector>

#include "game/menus/globals.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {

using namespace game::menus;

// The save screens' own texts and help pairs, in their area up to the pause
// menu's help lines.
class Texts : public TextRoom {
public:
  explicit Texts(ImageData& image) : TextRoom(image, {{kSavesArea, kPauseArea}}, "the save screens' texts") {}
  // A help pair of one or two lines in the text lines' double-byte
  // characters, written at `at` (0: in the area); returns its address.
  uint32_t help(uint32_t at, const char* first, const char* second, const std::string& note) {
    if (at == 0)
      at = reserve(8);
    image_.pointer(at, text(wide(first), note + ": line 1"), note + ": line 1");
    image_.pointer(at + 4, second == nullptr ? 0 : text(wide(second), note + ": line 2"), note + ": line 2");
    return at;
  }
};

// The places, from the screen's centre: labels left and values right of
// four rows 20 apart, the cursor left of the labels, the play time centred
// below; the overwrite question's lines and rows.
constexpr Literal kPlaces[] = {
      {kBackupZ, 2.0f, "save menu: depth"},
      {kBackupX, -140.0f, "save menu: rows' x"},
      {kBackupY, -60.0f, "save menu: first row's y"},
      {kBackupLabelX, -140.0f, "save menu: labels' x"},
      {kBackupValueX, 140.0f, "save menu: values' right end"},
      {kBackupRightArrowX, 156.0f, "save menu: right arrow's x"},
      {kBackupArrowGap, 16.0f, "save menu: left arrow's gap"},
      {kBackupLeftArrowX, 140.0f, "save menu: left arrow's end"},
      {kBackupRowStep, 20.0f, "save menu: row step (the cursor's too)"},
      {kBackupPlayTimeDy, 40.0f, "save menu: play time below the rows"},
      {kBackupCursorDx, 24.0f, "save menu: cursor left of the rows"},
      {kBackupCursorY, -60.0f, "save menu: cursor's first row"},
      {kBackupCursorZ, 2.0f, "save menu: cursor depth"},
      {kOverwriteZ, 2.0f, "overwrite question: depth"},
      {kOverwriteRowsX, -40.0f, "overwrite question: rows' x"},
      {kOverwriteY, -60.0f, "overwrite question: warning's y"},
      {kOverwriteLineStep, 30.0f, "overwrite question: line step (twice it the cursor's first row)"},
      {kOverwriteRowStep, 20.0f, "overwrite question: row step (the cursor's too)"},
      {kOverwriteCursorDx, 24.0f, "overwrite question: cursor left of the rows"},
};

// The failed autosave's three text lines, centred one under the other above
// the card message's place: x, the first line's y, depth, scale (x and y),
// and the step down.
constexpr Literal kFailedAutosave[] = {
    {0x8C06EC64, 320.0f, "failed autosave lines: x"},
    {0x8C06EC6C, 100.0f, "failed autosave lines: first y"},
    {0x8C06EC74, 1.0f, "failed autosave lines: depth"},
    {0x8C06EC78, 1.0f, "failed autosave lines: scale"},
    {0x8C06EC80, 40.0f, "failed autosave lines: step"},
};

} // namespace

void road_saves(ImageData& image) {
  Texts texts(image);
  // The save menu's rows, the autosave's two values and the helps: the
  // autosave row's by its value, then by row (load, save, back; row 0's slot
  // is not read).
  const char* rows[4] = {"AUTOSAVE", "LOAD", "SAVE", "BACK"};
  for (uint32_t r = 0; r < 4; ++r)
    image.pointer(kBackupRows + 4 * r, texts.text(rows[r], "save menu row"), "save menu row");
  image.pointer(kAutosaveValues, texts.text("OFF", "autosave value: off"), "autosave value: off");
  image.pointer(kAutosaveValues + 4, texts.text("ON", "autosave value: on"), "autosave value: on");
  image.pointer(kAutosaveHelps, texts.help(0, "SAVE BY HAND ONLY", "LEFT OR RIGHT TO CHANGE", "autosave help, off"),
                "autosave help, off");
  image.pointer(kAutosaveHelps + 4,
                texts.help(0, "SAVE AFTER EVERY GAME", "LEFT OR RIGHT TO CHANGE", "autosave help, on"),
                "autosave help, on");
  const std::pair<const char*, const char*> row_helps[3] = {
      {"LOAD THE SAVE FILE", "FROM THE MEMORY CARD"},
      {"SAVE TO THE MEMORY CARD", "34 FREE BLOCKS NEEDED"},
      {"BACK TO THE MENU", "BEFORE"}};
  for (uint32_t r = 1; r < 4; ++r)
    image.pointer(kBackupHelps + 4 * r, texts.help(0, row_helps[r - 1].first, row_helps[r - 1].second, "save menu help"),
                  "save menu help by row");
  // The outcomes' help pairs, in place.
  texts.help(kHelpSaving, "SAVING THE FILE", "DO NOT REMOVE THE CARD", "help while saving");
  texts.help(kHelpSaved, "THE FILE IS SAVED", nullptr, "help after a save");
  texts.help(kHelpSaveFailed, "THE FILE WAS NOT SAVED", "CHECK THE MEMORY CARD", "help after a failed save");
  texts.help(kHelpLoading, "LOADING THE FILE", "DO NOT REMOVE THE CARD", "help while loading");
  texts.help(kHelpLoaded, "THE FILE IS LOADED", nullptr, "help after a load");
  texts.help(kHelpLoadFailed, "THE FILE WAS NOT LOADED", "CHECK THE MEMORY CARD", "help after a failed load");
  // The status beside the cursor's row: while the card works (10
  // characters at most before the failure's text), after success (the
  // rankings reset's result as well), after a failure.
  image.text(kStatusWorking, "WAIT", "save menu status: working");
  image.text(kResultText, "DONE", "status after success");
  image.text(kStatusFailed, "FAILED", "save menu status: failed");
  // The value's arrows are the options screen's too, and set with it.
  image.text(kPlayTimeNone, "PLAY TIME --:--:--", "play time: none");
  image.text(kPlayTimeFormat, "PLAY TIME %d:%02d:%02d", "play time: hours, minutes, seconds");

  literals(image, kPlaces);

  // The overwrite question: its warning (drawn from its third byte), the
  // question (the rankings reset's as well), yes and no, and its help.
  image.text(kOverwriteWarning, "  THE SAVE FILE WILL BE REPLACED", "overwrite warning, from its third byte");
  image.text(kConfirmQuestion, "ARE YOU SURE?", "confirmation question (the save menu's and the rankings reset's)");
  image.pointer(kYesNoRows, texts.text("YES", "confirmation row: yes"), "confirmation row: yes");
  image.pointer(kYesNoRows + 4, texts.text("NO", "confirmation row: no"), "confirmation row: no");
  texts.help(kOverwriteHelp, "A SAVE FILE IS ON THE CARD", "YES TO SAVE OVER IT", "overwrite question help");

  // The failed autosave's frame: its three lines, then the plain text at
  // the card message's place.
  literals(image, kFailedAutosave);
  image.text(0x8C0D0B0D, wide("SAVE FAILED"), "failed autosave line 1");
  image.text(0x8C0D0B2A, wide("CHECK THE MEMORY CARD"), "failed autosave line 2");
  image.text(0x8C0D0B57, wide("AUTOSAVE IS OFF"), "failed autosave line 3");
  image.text(0x8C0D0B76, "PLEASE WAIT", "failed autosave message");
}

} // namespace testkit
