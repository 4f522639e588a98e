// Chapter 5 on the test disc.
#include "testkit/road/builders.h"

namespace testkit {

void road_chapter5(ImageData& image, DiscBuilder& disc) {
  (void)image;
  (void)disc;
}

} // namespace testkit
