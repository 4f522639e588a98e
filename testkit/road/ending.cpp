// The game's close on the test disc: the ending, the credits and the
// rankings, and the side roads of the main menu.
#include "testkit/road/builders.h"

namespace testkit {

void road_ending(ImageData& image, DiscBuilder& disc) {
  (void)image;
  (void)disc;
}

} // namespace testkit
