// The disc image as start-up and the file systems read it: the GDI sheet and
// its track files, the boot area, the ISO9660 tree with every file of the root
// directory read whole, and the game's native GD-ROM file system over it.
#include <set>
#include <string>
#include <vector>

#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "services/disc.h"
#include "services/gdfs.h"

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

// Guest memory the game would give the file system: handles, the root's
// table, a second table, a path and a read buffer.
constexpr uint32_t kWork = 0x8C100000;
constexpr uint32_t kRootTable = 0x8C101000;
constexpr uint32_t kTable = 0x8C108000;
constexpr uint32_t kPath = 0x8C10F000;
constexpr uint32_t kBuffer = 0x8C200000;
constexpr int32_t kReadSectors = 48;

gptr<const char> guest_path(const std::string& path) {
  guest::write_bytes(kPath, reinterpret_cast<const uint8_t*>(path.c_str()), static_cast<uint32_t>(path.size() + 1));
  return gptr<const char>(kPath);
}

// The game's view: the native GD-ROM file system mounted on the image, every
// folder of the root loaded, every file of the root and of those folders
// opened, measured and read from its start.
void serve(const std::vector<disc::Entry>& top) {
  hw::system();
  game::gdfs::reset_native();
  game::gdFsInit2(2, kWork, 64, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
  for (const disc::Entry& e : top) {
    std::vector<std::string> files;
    if (e.directory) {
      game::gdFsCreateDirhn(gptr<game::GDS_FS_DIRREC_TBL>(kTable), 16);
      if (game::gdFsLoadDir(guest_path(e.name), gptr<game::GDS_FS_DIRREC_TBL>(kTable)) != 0)
        continue;
      for (const disc::Entry& inner : disc::list(e))
        files.push_back("/" + e.name + "/" + inner.name);
    } else {
      files.push_back(e.name);
    }
    for (const std::string& name : files) {
      const gptr<game::GDS_FS_HANDLE> h = game::gdFsOpen(guest_path(name), gptr<game::GDS_FS_DIRREC_TBL>(0));
      if (h.addr == 0)
        continue;
      game::gdFsGetFileSize(h, gptr<int32_t>(kPath));
      game::gdFsGetFileSctSize(h, gptr<int32_t>(kPath));
      game::gdFsRead(h, kReadSectors, gptr<void>(kBuffer));
      game::gdFsReqRd32(h, kReadSectors, gptr<void>(kBuffer));
      game::gdFsClose(h);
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
  serve(disc::list(root));
  std::vector<uint8_t> image;
  disc::read_file("1ST_READ.BIN", image);
  return 0;
}
