// make_test_disc DIR: writes the test disc (DIR/disc.gdi and its tracks) and
// its program image (DIR/boot.bin), a disc of invented content on which the
// program runs from its start-up to the game's scenes; and DIR/unset.txt, the
// ranges of the image the disc leaves unset, for SORVANE_UNSET_FILE.
#include <cstdio>
#include <filesystem>

#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"
#include "testkit/test_disc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  testkit::clear_guest_memory();
  testkit::ImageData image;
  const testkit::TestDisc disc = testkit::write_test_disc(image, dir);
  if (!testkit::write_unset_ranges(image, dir / "unset.txt"))
    std::fprintf(stderr, "cannot write %s\n", (dir / "unset.txt").c_str());
  if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
    return 1;
  std::printf("wrote %s and %s\n", disc.gdi.c_str(), disc.boot.c_str());
  return 0;
}
