// The disc image as start-up and the file system read it: the GDI sheet and
// its track files, the boot area, and the ISO9660 tree with every file of the
// root directory read whole.
#include <set>
#include <string>
#include <vector>

#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "services/disc.h"

namespace {

void walk(const disc::Entry& dir, int depth, std::set<uint32_t>& seen) {
  for (const disc::Entry& e : disc::list(dir)) {
    if (e.directory) {
      // The file system itself may loop; the walk stops at a folder it has seen.
      if (depth < 4 && seen.size() < 32 && seen.insert(e.lba).second)
        walk(e, depth + 1, seen);
    } else if (depth == 0) {
      std::vector<uint8_t> bytes;
      disc::read_file(e.name, bytes);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzz::fresh_folder();
  fuzz::write(folder, fuzz::unpack(data, size));
  std::string error;
  if (!disc::open((folder / "disc.gdi").string(), error))
    return 0;
  // The game's reads name any sector: around each track's start and the ends
  // of the sector numbers.
  uint8_t sector[2048];
  for (const disc::TrackInfo& t : disc::tracks())
    for (uint32_t lba : {t.start_lba - 1, t.start_lba, t.start_lba + 16})
      disc::read_sector(lba, sector);
  disc::read_sector(0xFFFFFFFF, sector);
  std::vector<uint8_t> boot;
  disc::read_bootstrap(boot);
  disc::Entry root;
  if (!disc::root(root))
    return 0;
  std::set<uint32_t> seen{root.lba};
  walk(root, 0, seen);
  std::vector<uint8_t> image;
  disc::read_file("1ST_READ.BIN", image);
  return 0;
}
