// The GD-ROM file system as the game sees it. The calls the game makes are
// native replacements served from the disc image (gdfs_native.cpp); the rest
// of the game's own GD-ROM library is carried (gdfs_*.cpp) and dormant here,
// reached only by guest address. Its records live in guest memory in the
// layouts below, which carried code and the natives both read and write.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// The records are handled by guest address only; their layouts are the
// offsets in namespace gdfs.
struct GDS_FS_DIRREC_TBL;
struct GDS_FS_HANDLE;
struct GDS_FS_DIRINFO;
struct GDS_FS_DAINFO;

namespace gdfs {

// GDS_FS_DIRREC_TBL: a 16-byte header, then `capacity` entries of 44 bytes.
inline constexpr uint32_t kTblCount = 0;    // s32 entries now in the table
inline constexpr uint32_t kTblCapacity = 4; // s32 entries the buffer holds
inline constexpr uint32_t kTblFad = 8;      // FAD of the directory loaded (0 = none)
inline constexpr uint32_t kTblEntries = 16;
inline constexpr uint32_t kEntrySize = 44;
// One entry: extent (native: FAD; carried library: LBA), size, ISO9660 flags,
// name hash, 32-byte name.
inline constexpr uint32_t kEntExtent = 0;
inline constexpr uint32_t kEntSize = 4;
inline constexpr uint32_t kEntFlags = 8;
inline constexpr uint32_t kEntHash = 9;
inline constexpr uint32_t kEntName = 10;
inline constexpr uint32_t kNameBytes = 32;
inline constexpr uint8_t kFlagDirectory = 0x02;

constexpr uint32_t entry_at(uint32_t table, uint32_t i) { return table + kTblEntries + kEntrySize * i; }

// GDS_FS_HANDLE: 84 bytes.
inline constexpr uint32_t kHandleSize = 84;
inline constexpr uint32_t kHnWork = 0;        // owning work area
inline constexpr uint32_t kHnRequest = 4;     // entry number / request pointer
inline constexpr uint32_t kHnFad = 8;         // first sector's FAD (kind 7: DA-info record)
inline constexpr uint32_t kHnSize = 12;       // bytes
inline constexpr uint32_t kHnSectors = 16;    // (size + 2047) >> 11
inline constexpr uint32_t kHnPosition = 20;   // s32 sectors from the file's start
inline constexpr uint32_t kHnBytesDone = 24;  // bytes transferred by the request
inline constexpr uint32_t kHnSectorsReq = 28; // sectors of the request
inline constexpr uint32_t kHnBytesReq = 32;   // bytes of the transfer
inline constexpr uint32_t kHnReadEnd = 36;    // read-end callback, +40 its argument
inline constexpr uint32_t kHnTransEnd = 44;   // transfer-end callback, +48 its argument
inline constexpr uint32_t kHnError = 52;      // error callback, +56 its argument
inline constexpr uint32_t kHnRequestId = 60;  // drive request in flight (0 = none)
inline constexpr uint32_t kHnProgress = 64;
inline constexpr uint32_t kHnExtError = 68;
inline constexpr uint32_t kHnKind = 72;    // s16 request kind
inline constexpr uint32_t kHnTrans = 74;   // s16 transfer state
inline constexpr uint32_t kHnInUse = 76;   // s16 1 open, 0 free
inline constexpr uint32_t kHnTmode = 78;   // s16 transfer mode
inline constexpr uint32_t kHnStatus = 80;  // s16 0 idle, 1 complete, 2 reading, 3 seeking, 4 in flight, 5/64 error
inline constexpr uint32_t kHnErrCode = 82; // s16 negative error code

// GDS_FS_DIRINFO: FAD, size, flags byte.
inline constexpr uint32_t kInfoFad = 0;
inline constexpr uint32_t kInfoSize = 4;
inline constexpr uint32_t kInfoFlags = 8;

// A FAD is an LBA plus the 150 frames of the lead-in.
inline constexpr uint32_t kFadOffset = 150;
inline constexpr uint32_t kSectorBytes = 2048;

// Forgets the native file system's host state (tests; a new disc).
void reset_native();

} // namespace gdfs

// --- the native replacements ---
void gdFsInit2(int32_t max_open, uint32_t work, int32_t max_dirent, gptr<GDS_FS_DIRREC_TBL> dirbuf);
gptr<GDS_FS_DIRREC_TBL> gdFsCreateDirhn(gptr<GDS_FS_DIRREC_TBL> buf, int32_t capacity);
void gdFsClose(gptr<GDS_FS_HANDLE> handle);
int32_t gdFsGetFileSize(gptr<GDS_FS_HANDLE> handle, gptr<int32_t> out);
int32_t gdFsGetFileSctSize(gptr<GDS_FS_HANDLE> handle, gptr<int32_t> out);
int32_t gdFsRead(gptr<GDS_FS_HANDLE> handle, int32_t sectors, gptr<void> buffer);
int32_t gdFsReqRd32(gptr<GDS_FS_HANDLE> handle, int32_t sectors, gptr<void> buffer);
int32_t gdFsGetStat(gptr<GDS_FS_HANDLE> handle);
int32_t gdFsStopRd(gptr<GDS_FS_HANDLE> handle);
int32_t gdFsGetErrStat(gptr<GDS_FS_HANDLE> handle);
int32_t gdFsMount();
int32_t gdFsReMount();
void gdFsFinish();
int32_t gdFsLoadDir(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table);
int32_t gdFsSetDir(gptr<GDS_FS_DIRREC_TBL> table);
gptr<GDS_FS_HANDLE> gdFsOpen(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table);
int32_t gdFsIsTrayOpen();

namespace gdfs {
const void* registry();
}

} // namespace game

CARRIED_LINK_REGISTRY(game::gdfs::registry);
