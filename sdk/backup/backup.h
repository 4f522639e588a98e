// The memory card: the native entry points that keep the game's card files in
// a host folder, and the functions that build and check a backup-file image.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/types.h"

namespace saves {

// Result codes of the native card, as the guest sees them.
inline constexpr int32_t kNoCard = -255;
inline constexpr int32_t kNoFile = -251;
inline constexpr int32_t kCardFull = -252;
inline constexpr int32_t kNoFolder = -248;
inline constexpr int32_t kNotWritten = -192;

inline constexpr uint32_t kBlockBytes = 512;
inline constexpr uint32_t kCardBlocks = 200;

void set_directory(const std::string& folder);
const std::string& directory();
// The host file name of a guest name: up to 12 characters, letters and digits
// kept, everything else an underscore, then ".VMS".
std::string guest_string(uint32_t name);
std::string file_path(uint32_t name);
// Blocks used by the folder's ".VMS" files, leaving out the one at the path.
uint64_t blocks_used(const std::string& left_out);
void log(const char* operation, uint32_t name, int32_t result);

// Test seam: the step of a save at which the next saves fail as if the system
// had refused it.
enum class Step { none, create, write, sync, close, rename };
inline Step g_fail_step = Step::none;

} // namespace saves

namespace game {

// --- the native card ---
int32_t buInit(uint32_t, uint32_t, gptr<void> work, uint32_t callback);
int32_t buIsReady(int drive);
int32_t buStat(int drive);
int32_t buGetLastError(int drive);
int32_t buGetFileSize(int drive, gptr<char> name);
int32_t buLoadFile(int drive, gptr<char> name, gptr<void> buffer, uint32_t blocks);
int32_t buSaveFile(int drive, gptr<char> name, gptr<const void> buffer, uint32_t blocks, gptr<void> time,
                   uint32_t flag);
using Word = raw_word<unsigned int, float>;
int32_t buIsExistFile(int drive, gptr<char> name, Word, Word, float, float, float, float);
int32_t buGetDiskFree(int drive, int, Word, Word, float, float, float, float);

// --- the backup-file image ---
int32_t buCalcBackupFileSize(uint32_t icons, uint32_t eye_catch_kind, uint32_t data_size);
int32_t buMakeBackupFileImage(gptr<void> image, gptr<const void> header);
int32_t buAnalyzeBackupFileImage(gptr<void> header, gptr<void> image);
uint32_t buCalcCRC(gptr<const void> bytes, uint32_t length);

} // namespace game
