// Guest words and records of the backup library, once each by address.
#pragma once

#include <cstdint>

namespace game::backup {

// The image-size tables of the program image: bytes of icon data by icon
// count, of eye-catch data by eye-catch kind (four words each).
inline constexpr uint32_t kIconBytes = 0x8C0CF7A0;
inline constexpr uint32_t kEyeCatchBytes = 0x8C0CF7B0;

// BUS_BACKUPFILEHEADER, 96 bytes: the description of a card file.
namespace header {
inline constexpr uint32_t kCardComment = 0;     // 18 bytes: 16 characters and a NUL
inline constexpr uint32_t kManagerComment = 18; // 34 bytes: 32 characters and a NUL
inline constexpr uint32_t kApplication = 52;    // 16 bytes, no NUL
inline constexpr uint32_t kPalette = 68;        // u32 guest pointer, 32 bytes
inline constexpr uint32_t kIcons = 72;          // u32 guest pointer
inline constexpr uint32_t kIconCount = 76;      // u16, 1 to 3
inline constexpr uint32_t kIconSpeed = 78;      // u16
inline constexpr uint32_t kEyeCatch = 80;       // u32 guest pointer, 0 for none
inline constexpr uint32_t kEyeCatchKind = 84;   // u16, 0 to 3
inline constexpr uint32_t kData = 88;           // u32 guest pointer
inline constexpr uint32_t kDataSize = 92;       // u32 bytes
inline constexpr uint32_t kSize = 96;
} // namespace header

// The backup-file image's header fields.
namespace image {
inline constexpr uint32_t kCardComment = 0x00;    // 16 bytes, blank-filled
inline constexpr uint32_t kManagerComment = 0x10; // 32 bytes, blank-filled
inline constexpr uint32_t kApplication = 0x30;    // 16 bytes, zero-filled
inline constexpr uint32_t kIconCount = 0x40;      // u16
inline constexpr uint32_t kIconSpeed = 0x42;      // u16
inline constexpr uint32_t kEyeCatchKind = 0x44;   // u16
inline constexpr uint32_t kCrc = 0x46;            // u16, 0 = no check
inline constexpr uint32_t kDataSize = 0x48;       // u32
inline constexpr uint32_t kPalette = 0x60;        // 32 bytes
inline constexpr uint32_t kIcons = 0x80;
inline constexpr uint32_t kLargest = 921600; // 1,800 blocks
} // namespace image

} // namespace game::backup

namespace game::backup {

// The fibers: two server records, the server whose pass runs, the one from
// before that pass, and the number of servers ever created.
inline constexpr uint32_t kServers = 0x8C1521BC; // 2 x 3,452 bytes
inline constexpr uint32_t kServerCount = 2;
inline constexpr uint32_t kCurrentServer = 0x8C153CB4;
inline constexpr uint32_t kPreviousServer = 0x8C153CB8;
inline constexpr uint32_t kServersCreated = 0x8C153CBC;
// The fiber end routine, where a killed fiber resumes.
inline constexpr uint32_t kEndFiber = 0x8C05707C;

// A fiber server record.
namespace server {
inline constexpr uint32_t kInUse = 0;
inline constexpr uint32_t kReturnContext = 4;
inline constexpr uint32_t kTemplateContext = 260;
inline constexpr uint32_t kTime = 516; // passes so far
inline constexpr uint32_t kMaximum = 520;
inline constexpr uint32_t kFibersInUse = 524;
inline constexpr uint32_t kFibers = 528; // 10 x 292 bytes
inline constexpr uint32_t kCurrentFiber = 3448;
inline constexpr uint32_t kSize = 3452;
inline constexpr uint32_t kFiberRoom = 10;
} // namespace server

// A fiber record.
namespace fiber {
inline constexpr uint32_t kStack = 0;
inline constexpr uint32_t kStackWords = 4;
inline constexpr uint32_t kCleared8 = 8;
inline constexpr uint32_t kState = 12; // 0 free, 1 active, 2 kill requested, 3 ended
inline constexpr uint32_t kLevel = 16;
inline constexpr uint32_t kWakeTime = 20; // 0x7FFFFFFF: never
inline constexpr uint32_t kContext = 24;  // a jump buffer: word 0 stack pointer, word 2 resume address
inline constexpr uint32_t kResume = kContext + 8;
inline constexpr uint32_t kEndCallback = 280;
inline constexpr uint32_t kCleared284 = 284;
inline constexpr uint32_t kSize = 292;
inline constexpr uint32_t kFree = 0, kActive = 1, kKillRequested = 2, kEnded = 3;
inline constexpr uint32_t kNever = 0x7FFFFFFF;
} // namespace fiber

// Room of a context block; the C runtime's setjmp fills its first 152 bytes.
inline constexpr uint32_t kContextRoom = 256;
inline constexpr uint32_t kJumpBufferBytes = 152;

} // namespace game::backup

namespace game::backup {

// The command layer: the result of each drive's last command, one command
// record per drive (the card I/O reaches a record's code and progress
// callback from 0x8C153D04, eight bytes in), the command fibers' stacks and
// their server.
inline constexpr uint32_t kResults = 0x8C153CDC;     // 8 x u32
inline constexpr uint32_t kCommands = 0x8C153CFC;    // 8 x 128 bytes
inline constexpr uint32_t kFiberStacks = 0x8C1540FC; // 8 x 1,024 bytes
inline constexpr uint32_t kCommandServer = 0x8C1560FC;
inline constexpr uint32_t kDrives = 8;
inline constexpr uint32_t kFiberStackBytes = 1024;

// A command record.
namespace command {
inline constexpr uint32_t kCleared0 = 0;
inline constexpr uint32_t kState = 4; // 1 from the parameters until the command has ended
inline constexpr uint32_t kCode = 8;
inline constexpr uint32_t kCleared12 = 12;
inline constexpr uint32_t kDrive = 16;
inline constexpr uint32_t kWords = 20; // w1 to w6
inline constexpr uint32_t kName1 = 44; // 13 bytes
inline constexpr uint32_t kName2 = 60; // 13 bytes
inline constexpr uint32_t kNameRoom = 13;
inline constexpr uint32_t kVolume = 76; // 32 bytes
inline constexpr uint32_t kTime = 108;  // 8 bytes
inline constexpr uint32_t kCompleteCallback = 116;
inline constexpr uint32_t kProgressCallback = 120;
inline constexpr uint32_t kCallbackParam = 124;
inline constexpr uint32_t kSize = 128;
} // namespace command

inline uint32_t command_record(uint32_t drive) { return kCommands + command::kSize * drive; }

} // namespace game::backup

namespace game::backup {

// The library's own words: its handler slot in the peripheral driver, each
// drive's port and unit code, version, running flag, print hook (also the
// file system's debug-print hook) and the server's masks.
inline constexpr uint32_t kHandlerSlot = 0x8C0CC84C;
inline constexpr uint32_t kDrivePorts = 0x8C0CC850; // 8 bytes
inline constexpr uint32_t kVersion = 0x8C0CF5F0;
inline constexpr uint32_t kRunning = 0x8C0CF5F4;
inline constexpr uint32_t kPrintFunction = 0x8C0CF5FC;
inline constexpr uint32_t kPreviousReady = 0x8C153CC4;
inline constexpr uint32_t kReady = 0x8C153CC8;
inline constexpr uint32_t kInsertionsPending = 0x8C153CCC;
inline constexpr uint32_t kRemovalsPending = 0x8C153CD0;
inline constexpr uint32_t kMountOnInsert = 0x8C153CD4; // 0: connect instead
inline constexpr uint32_t kWatchedDrives = 0x8C153CD8;

// A file handle's drive (handle::kDrive).
inline constexpr uint32_t kHandleDrive = 40;

// The insertion functions the server calls by address.
inline constexpr uint32_t kBuMount = 0x8C057C42;
inline constexpr uint32_t kBuConnect = 0x8C057C9C;

} // namespace game::backup

namespace game::backup {

// The peripheral driver's front, reached by address.
namespace kd {
inline constexpr uint32_t kGetDevice = 0x8C046EA4;
inline constexpr uint32_t kGetDeviceInfo = 0x8C046EC4;
inline constexpr uint32_t kGetStatus = 0x8C046F10;
inline constexpr uint32_t kIsChanged = 0x8C0472FE;
inline constexpr uint32_t kRecognizeChanged = 0x8C047324;
inline constexpr uint32_t kSetGetMediaInfo = 0x8C047068;
inline constexpr uint32_t kSetBlockRead = 0x8C0470AC;
inline constexpr uint32_t kSetBlockWrite = 0x8C0470FC;
inline constexpr uint32_t kSetGetLastError = 0x8C047154;
inline constexpr uint32_t kSetUniCommand = 0x8C0460F4;
inline constexpr uint32_t kDevGetStorageInfo = 0x8C047410;
inline constexpr uint32_t kSetHandler = 0x8C0478B0;
// A device record: attached byte, reply code, reply frame, reply word.
inline constexpr uint32_t kAttached = 0, kReplyCode = 4, kReplyFrame = 8, kReplyWord = 12;
inline constexpr uint8_t kDataTransfer = 8, kAcknowledge = 7, kTransmitAgain = 0xFC, kFileError = 0xFB;
inline constexpr uint32_t kStorage = 2; // the storage function
} // namespace kd

// The card I/O's words.
inline constexpr uint32_t kPortTable = 0x8C0CC858; // 8 x u32
inline constexpr uint32_t kGiveUpOnChange = 0x8C0CC7E8;
inline constexpr uint32_t kWriteHook = 0x8C0CF5F8;
inline constexpr uint32_t kRetryCount = 0x8C153CC0;  // -1: without end
inline constexpr uint32_t kPrintBuffer = 0x8C15C084; // 512 bytes
// The card I/O names each drive's command record from its code on (eight
// bytes in): the running command is its word +0, the progress callback +0x70.
inline constexpr uint32_t kRunningCommands = kCommands + command::kCode;

// VMSFS_DEVTYPE: byte order and capacity mode.
inline constexpr uint32_t kDeviceType = 0x8C156100;
inline constexpr uint32_t kDeviceTypeAddress = 0x8C156114;
namespace devtype {
inline constexpr uint32_t kType = 0, kMode = 4, kWorkMode = 8, kGetWord = 12, kSetWord = 16, kSize = 20;
} // namespace devtype
inline constexpr uint32_t kGetWordBig = 0x8C04B130;
inline constexpr uint32_t kGetWordLittle = 0x8C04B13A;
inline constexpr uint32_t kSetWordBig = 0x8C04B142;
inline constexpr uint32_t kSetWordLittle = 0x8C04B14A;

// VMSFS_WORK, one per drive.
inline constexpr uint32_t kWorkAreas = 0x8C156118;
namespace work {
inline constexpr uint32_t kMedia = 28; // the drive's media-information record
inline constexpr uint32_t kProgressStep = 48;
inline constexpr uint32_t kProgressTotal = 52;
inline constexpr uint32_t kSize = 340;
} // namespace work
inline uint32_t work_area(uint32_t drive) { return kWorkAreas + work::kSize * drive; }

// VMSFS_MEDIAINFO, one per drive.
inline constexpr uint32_t kMediaRecords = 0x8C15ABD8;
namespace media {
inline constexpr uint32_t kLastBlock = 0, kPartition = 4, kRoot = 8, kFatStart = 12, kFatSize = 16, kDirStart = 20,
                          kDirSize = 24, kUserBlocks = 28, kSpareBlocks = 32, kIcon = 36, kReserved = 40,
                          kBlockMask = 44, kUserBlocksCopy = 48, kWord20 = 52, kWord56 = 56, kReadPhases = 60,
                          kWritePhases = 64, kReadPhaseBytes = 68, kWritePhaseBytes = 72, kSize = 76;
} // namespace media

} // namespace game::backup

namespace game::backup {

// The volume layer's tables of the program image, by capacity mode: FAT and
// directory buffer blocks, and the progress totals (24 words a mode).
inline constexpr uint32_t kFatBlocksByMode = 0x8C0CF600;
inline constexpr uint32_t kDirBlocksByMode = 0x8C0CF610;
inline constexpr uint32_t kProgressTable = 0x8C0CF624;
inline constexpr uint32_t kProgressRow = 96;
namespace progress {
inline constexpr uint32_t kMount = 0, kFormat = 2, kClose = 3, kDelete = 6, kRename = 7, kSetAttr = 9, kSave = 11,
                          kReadImage = 14, kWriteImage = 15, kDeleteList = 16, kConnect = 17;
} // namespace progress

// Per drive: damage flags (a FAT or directory read at mount failed for good),
// the file handles, the drive count, a block of zeros for a full format, and
// the block a connect reads.
inline constexpr uint32_t kDamage = 0x8C156BB8;  // 8 x u32
inline constexpr uint32_t kHandles = 0x8C15AE38; // 8 x 72 bytes
inline constexpr uint32_t kHandleCount = 0x8C15B078;
inline constexpr uint32_t kHandleStatus = 0x8C15B07C; // -249 when none was free, or the entry an open found
inline constexpr uint32_t kDriveCount = 0x8C15B080;
inline constexpr uint32_t kZeroBlocks = 0x8C15B084; // 8 x 512 bytes
inline constexpr uint32_t kConnectBlock = 0x8C15C284;
inline constexpr uint32_t kHandleSize = 72;

// More of VMSFS_WORK.
namespace work {
inline constexpr uint32_t kDrive = 0;       // u16
inline constexpr uint32_t kConfigured = 2;  // u8
inline constexpr uint32_t kMode = 4;        // capacity mode 0 to 3
inline constexpr uint32_t kMounted = 8;     // u8
inline constexpr uint32_t kConnected = 9;   // u8
inline constexpr uint32_t kRootLoaded = 10; // u8
inline constexpr uint32_t kFatLoaded = 11;  // u8
inline constexpr uint32_t kDirLoaded = 12;  // u8
inline constexpr uint32_t kRootBlocks = 14; // u16
inline constexpr uint32_t kFatBlocks = 16;  // u16
inline constexpr uint32_t kDirBlocks = 18;  // u16
inline constexpr uint32_t kHeadBytes = 20;  // u16
inline constexpr uint32_t kRoot = 32;       // the system (root) block's buffer
inline constexpr uint32_t kFat = 36;
inline constexpr uint32_t kDirectory = 40;
inline constexpr uint32_t kBase = 44;
inline constexpr uint32_t kFindCursor = 24; // the entry a find-next examines next
inline constexpr uint32_t kFileArea = 56; // 16 bytes of the file layer
inline constexpr uint32_t kDirty = 72;    // a byte per directory block
} // namespace work

// The root block.
namespace root {
inline constexpr uint32_t kMark = 0;   // 16 bytes 0x55
inline constexpr uint32_t kLabel = 16; // 32 bytes
inline constexpr uint32_t kStamp = 48; // 8 bytes BCD
inline constexpr uint32_t kIcon = 78;
inline constexpr uint32_t kFatStart = 70;
inline constexpr uint32_t kDirStart = 74;
} // namespace root

// FAT entries.
namespace fat {
inline constexpr uint32_t kFree = 0xFFFC, kEnd = 0xFFFA, kBad = 0xFFFF;
} // namespace fat

} // namespace game::backup

namespace game::backup {

// Day-of-week codes between the time record and the BCD stamp (program image).
inline constexpr uint32_t kStampDays = 0x8C0CC880; // 8 bytes, by time record byte 7
inline constexpr uint32_t kTimeDays = 0x8C0CC888;  // 8 bytes, by stamp byte 7

// VMSFS_DIRENT, 32 bytes.
namespace entry {
inline constexpr uint32_t kType = 0; // 0 free, 0x33 data, 0xCC executable
inline constexpr uint32_t kAttribute = 1;
inline constexpr uint32_t kFirstBlock = 2; // u16
inline constexpr uint32_t kName = 4;       // 12 bytes
inline constexpr uint32_t kStamp = 16;     // 8 bytes
inline constexpr uint32_t kBlocks = 24;    // u16
inline constexpr uint32_t kHeader = 26;    // u16
inline constexpr uint32_t kSize = 32;
inline constexpr uint8_t kData = 0x33, kExecutable = 0xCC;
} // namespace entry

// VMSFS_FILE, a file handle of 72 bytes.
namespace handle {
inline constexpr uint32_t kInUse = 0;     // u8
inline constexpr uint32_t kAttribute = 1; // u8, for the directory entry
inline constexpr uint32_t kHeader = 2;    // u16
inline constexpr uint32_t kMode = 4;
inline constexpr uint32_t kExecutable = 8;
inline constexpr uint32_t kSlot = 12;
inline constexpr uint32_t kName = 16; // 16 bytes: fifteen characters and a NUL
inline constexpr uint32_t kNameRoom = 16;
inline constexpr uint32_t kStamp = 32; // 8 bytes BCD
inline constexpr uint32_t kDrive = 40; // kHandleDrive
inline constexpr uint32_t kEntry = 44;
inline constexpr uint32_t kWritten = 48; // blocks written so far
inline constexpr uint32_t kLeft = 52;    // blocks left to read
inline constexpr uint32_t kFirst = 56;   // 0xFFFF until a created file has a block
inline constexpr uint32_t kLast = 60;    // the last block written
inline constexpr uint32_t kNext = 64;    // the next block to read; 0xFFFA at the chain's end
inline constexpr uint32_t kOpened = 0, kCreatedData = 1, kCreatedExecutable = 2;
} // namespace handle

// VMSFS_FILESTAT, 18 bytes.
namespace filestat {
inline constexpr uint32_t kBytes = 0, kBlocks = 4, kExecutable = 6, kAttribute = 7, kHeader = 8, kTime = 10;
} // namespace filestat

// VMSFS_INFO, the drive information of 56 bytes.
namespace driveinfo {
inline constexpr uint32_t kLabel = 0, kTotal = 32, kUser = 34, kFree = 36, kFreeData = 38, kExecutableLimit = 40,
                          kFreeExecutable = 42, kBlockBytes = 44, kIcon = 46, kTime = 48, kSize = 56;
} // namespace driveinfo

// Words of the program image: set-attributes also writes the header offset;
// the free count leaves out free blocks that a directory entry starts at.
inline constexpr uint32_t kAttributeSetsHeader = 0x8C0CC87C;
inline constexpr uint32_t kFreeSkipsStarts = 0x8C0CC878;

// A save's read-back check reads each block into its drive's buffer here.
inline constexpr uint32_t kVerifyBuffers = 0x8C156BD8;
inline constexpr uint32_t kVerifyBufferStride = 2048;

// VMSFS_DIRINFO, 44 bytes.
namespace dirinfo {
inline constexpr uint32_t kType = 4, kHeader = 8, kAttribute = 10, kFirstBlock = 12, kName = 16, kStamp = 32,
                          kBlocks = 40, kSize = 44;
} // namespace dirinfo

} // namespace game::backup
