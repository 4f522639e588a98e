// The memory card's files as the game loads and checks them: a card folder
// (the input is an archive of its files, see archive.h) in which the game's
// save file is measured, looked for, loaded, analysed as a backup-file image
// and its CRC checked, and then saved again beside the others.
#include <algorithm>

#include "fuzz/archive.h"
#include "fuzz/scratch.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"

namespace {

constexpr uint32_t kSaveFileName = game::core::kSaveFileName;
constexpr uint32_t kSaveIdText = game::core::kSaveIdText;
constexpr uint32_t kHeader = 0x8C2F0000;
constexpr uint32_t kBuffer = 0x8C300000;
// The largest image the analysis reads, rounded up to whole blocks.
constexpr uint32_t kBufferBytes = (game::backup::image::kLargest + 511) / 512 * 512;

void put_name(uint32_t at, const char* name) {
  for (uint32_t i = 0;; ++i) {
    guest::write8(at + i, static_cast<uint8_t>(name[i]));
    if (name[i] == 0)
      break;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hw::system();
  const std::filesystem::path folder = fuzz::fresh_folder();
  fuzz::write(folder, fuzz::unpack(data, size));
  saves::set_directory(folder.string());

  // The program image's size tables (bytes of icon data by icon count, of
  // eye-catch data by kind), the names, and a clean buffer.
  const uint32_t icons[4] = {0, 512, 1024, 1536}, eye_catch[4] = {0, 8064, 4544, 2048};
  for (uint32_t i = 0; i < 4; ++i) {
    guest::write32(game::backup::kIconBytes + 4 * i, icons[i]);
    guest::write32(game::backup::kEyeCatchBytes + 4 * i, eye_catch[i]);
  }
  put_name(kSaveFileName, "SORVANE_SYS");
  put_name(kSaveIdText, "SORVANE_CPY");
  uint8_t* buffer = guest::host_range(kBuffer, kBufferBytes);
  std::fill(buffer, buffer + kBufferBytes, 0);

  const gptr<char> name(kSaveFileName);
  game::buIsExistFile(0, name, {}, {}, 0, 0, 0, 0);
  game::buGetDiskFree(0, 0, {}, {}, 0, 0, 0, 0);
  const int32_t blocks = game::buGetFileSize(0, name);
  if (blocks < 0)
    return 0;
  if (game::buLoadFile(0, name, gptr<void>(kBuffer), static_cast<uint32_t>(blocks)) != 0)
    return 0;
  game::buAnalyzeBackupFileImage(gptr<void>(kHeader), gptr<void>(kBuffer));
  // What was loaded: no more than the card holds.
  const uint32_t loaded = std::min<uint32_t>(static_cast<uint32_t>(blocks), saves::kCardBlocks);
  game::buCalcCRC(gptr<const void>(kBuffer), loaded * saves::kBlockBytes);
  game::buSaveFile(0, gptr<char>(kSaveIdText), gptr<const void>(kBuffer), loaded, gptr<void>(0), 0);
  return 0;
}
