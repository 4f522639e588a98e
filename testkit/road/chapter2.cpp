// Chapter 2 on the test disc.
#include "testkit/road/builders.h"

namespace testkit {

void road_chapter2(ImageData& image, DiscBuilder& disc) {
  (void)image;
  (void)disc;
}

} // namespace testkit
