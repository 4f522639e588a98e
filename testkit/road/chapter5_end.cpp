// Chapter 5's end on the test disc, after the closing pictures: the red band
// that its stage program opens over the screen, and the bonus for the ships
// left, with their words and texts.
#include "testkit/road/builders.h"

namespace testkit {

namespace {

// The red band: a bar 80 wide, opening by 4 a frame, the screen's height
// long; the usual monitor shows it turned, across the screen's middle. Its
// two sprites (the common bank's group 0x19) at the screen's middle, where
// its eight copies fly in from the top, growing smaller; when it closes, its
// sprites widen to twice and drift apart. The bar in the turned screen's
// coordinates, the sprites in the screen's own, x rightward and y downward.
const Literal kRedBand[] = {
    {0x8C0824E4, 320.0f, "red band: the bar's centre x, and its copies' start x"},
    {0x8C08262C, 480.0f, "red band: the bar's bottom y"},
    {0x8C082628, 2.0f, "red band: the bar's depth"},
    {0x8C08250C, 40.0f, "red band: the bar's half-width when open"},
    {0x8C082510, 4.0f, "red band: the bar's opening by a frame"},
    {0x8C082508, 40.0f, "red band: the bar's half-width by its sprites' height as it closes"},
    {0x8C082504, 1.0f, "red band: its sprites' widening as it closes"},
    {0x8C0824FC, 1.25f, "red band: its sprites' sideways drift, a frame's growth, as it closes"},
    {0x8C082630, 320.0f, "red band: its sprites' x"},
    {0x8C082634, 240.0f, "red band: its sprites' y"},
    {0x8C082638, 2.5f, "red band: its sprites' depth"},
    {0x8C0824EC, 40.0f, "red band: its copies' start y"},
    {0x8C0824F0, 2.5f, "red band: its copies' start depth (dropped; they fly at the target's)"},
    {0x8C0824F4, 3.0f, "red band: its copies' start scale"},
    {0x8C0821CC, 320.0f, "red band: its copies' target x, at its sprites"},
    {0x8C0821D0, 240.0f, "red band: its copies' target y"},
    {0x8C0821D4, 2.5f, "red band: its copies' depth"},
};

} // namespace

void road_chapter5_end(ImageData& image) {
  literals(image, kRedBand);
  // The ships-left bonus's two lines (their places are the results' own).
  slot_text(image, 0x8C0D15BA, 0x8C0D15C7, "SHIPS LEFT", "ships-left bonus: its first line");
  slot_text(image, 0x8C0D15C7, 0x8C0D15DD, "500000 A SHIP", "ships-left bonus: its second line");
}

} // namespace testkit
