// Chapter 3 on the test disc.
#include "testkit/road/builders.h"

namespace testkit {

void road_chapter3(ImageData& image, DiscBuilder& disc) {
  (void)image;
  (void)disc;
}

} // namespace testkit
