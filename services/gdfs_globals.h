// Guest words and tables of the game's own GD-ROM library and of the CRI file
// system over it, each declared once by its address (other names in the
// comment), with the work-area offsets and the helpers the carried functions
// share.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/guest.h"

namespace game::gdfs {

// --- overlay and boot ROM ---
inline constexpr uint32_t kOverlayPointer = 0x8C0CF2E0; // overlay table address, 0 = none
inline constexpr uint32_t kOverlayTable = 0x8C0CAD80;   // the overlay's function table (image)
inline constexpr uint32_t kGdVector = 0x8C0000BC;       // the boot ROM's GD-ROM system-call vector

// --- the carried library ---
inline constexpr uint32_t kWorkPointer = 0x8C0CF2D0;  // work area W, 0 = not initialised
inline constexpr uint32_t kChain900 = 0x8C0CF2D4;     // chain handler id of code 0x900 (server)
inline constexpr uint32_t kChainA40 = 0x8C0CF2D8;     // chain handler id of code 0xA40 (G1 DMA end)
inline constexpr uint32_t kDriveTable = 0x8C0CAD2C;   // drive command table, 21 words (image)
inline constexpr uint32_t kVolumeFad = 0x8C0CAE00;    // FAD of the volume descriptor (image)
inline constexpr uint32_t kDefaultTmode = 0x8C0CAE04; // u16 transfer mode of new handles (image)
inline constexpr uint32_t kVolumeId = 0x8C0CAE08;     // 5 bytes the descriptor must carry (image)
inline constexpr uint32_t kCrcTable = 0x8C0CAB2C;     // 256 u16, CRC-16 of the sub-code Q channel (image)
inline constexpr uint32_t kSeparators = 0x8C0CAE3C;   // 0-terminated set of path separators (image)
inline constexpr uint32_t kVersionText = 0x8C10EE14;  // drive version text of command 40
// The boot-directory record: s16 flag +0, s16 track base +2, u32 FAD +4, name +8.
inline constexpr uint32_t kBootDir = 0x8C10EE34;
inline constexpr uint32_t kBootDirPointer = 0x8C10EE4C; // address of the boot-directory record
inline constexpr uint32_t kBootAreaName = 0x8C0080F0;   // 12 name bytes, then flag and track base
// The follow-up status command's parameters (kind 8).
inline constexpr uint32_t kFollowUp0 = 0x8C10EE50;
inline constexpr uint32_t kFollowUp1 = 0x8C10EE54;
inline constexpr uint32_t kFollowUp3 = 0x8C10EE58;
// The saved CD-DA play request.
inline constexpr uint32_t kPlayType = 0x8C10EE5C; // 1 tracks, 2 frame addresses
inline constexpr uint32_t kPlayStart = 0x8C10EE60;
inline constexpr uint32_t kPlayEnd = 0x8C10EE64;
inline constexpr uint32_t kPlayRepeat = 0x8C10EE68;
inline constexpr uint32_t kPlayStatus = 0x8C10EE6C; // status word of a play's follow-up
inline constexpr uint32_t kStopStatus = 0x8C10EE70; // status word of a stop's follow-up

// Work area W.
inline constexpr uint32_t kWkHandles = 0;      // s32 user handles n (n + 1 records)
inline constexpr uint32_t kWkPathFad = 4;      // FAD of the path table
inline constexpr uint32_t kWkPathSize = 8;     // bytes of the path table
inline constexpr uint32_t kWkDriveTable = 12;  // drive command table
inline constexpr uint32_t kWkCurrentDir = 16;  // current directory table
inline constexpr uint32_t kWkSysHandle = 20;   // the system handle (W + 4224)
inline constexpr uint32_t kWkUserHandles = 24; // the first user handle (W + 4308)
inline constexpr uint32_t kWkInService = 28;   // handle whose request is in service
inline constexpr uint32_t kWkServerBusy = 32;  // s32 1 while the server step runs
inline constexpr uint32_t kWkErrFunc = 36;     // global error callback, +40 its argument
inline constexpr uint32_t kWkErrArg = 40;
inline constexpr uint32_t kWkVersion = 44;     // drive firmware version
inline constexpr uint32_t kWkGlobalErr = 48;   // s32 global error
inline constexpr uint32_t kWkTrayOpened = 52;  // s32 1 after the tray opened
inline constexpr uint32_t kWkMounted = 56;     // s16
inline constexpr uint32_t kWkPlaySaved = 58;   // s16 1 while the saved play is valid
inline constexpr uint32_t kWkOverlay = 60;     // overlay table address
inline constexpr uint32_t kWkBuffer = 64;      // sector buffer (4,160 bytes)
inline constexpr uint32_t kWkPathBuffer = 128; // the path walk's sector buffer
inline constexpr uint32_t kWkRecords = 4224;   // handle records, the system handle first

// Drive command table slots.
enum Slot : uint32_t {
  kSlotInit = 0,
  kSlotRead = 1,
  kSlotReadToDrive = 2,
  kSlotDmaTrans = 3,
  kSlotCmdStat = 4,
  kSlotSeek = 6,
  kSlotDriveInit = 7,
  kSlotDriveStat = 8,
  kSlotDmaCheck = 9,
  kSlotPlay = 10,
  kSlotPlaySct = 11,
  kSlotPause = 12,
  kSlotRelease = 13,
  kSlotToc = 14,
  kSlotSubcode = 15,
  kSlotServer = 16,
  kSlotStatus36 = 18,
  kSlotVersion = 19,
};

// gdDecSubcode has no known guest address: it is called natively by the
// server step and has no dispatch row; its entry hook names no machine code.
inline constexpr uint32_t kGdDecSubcodeAddress = 0;

// --- helpers shared by the carried functions ---

// The library's signed halfwords and words.
inline int16_t s16(uint32_t address) { return static_cast<int16_t>(guest::read16(address)); }
inline int32_t s32(uint32_t address) { return static_cast<int32_t>(guest::read32(address)); }
inline void put16(uint32_t address, int32_t v) { guest::write16(address, static_cast<uint16_t>(v)); }
inline uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }

// Calls a guest function by address: integer words from r4 on (then the
// stack words), float words from fr4 on.
uint32_t call_with(uint32_t address, std::initializer_list<uint32_t> ints, std::initializer_list<float> floats = {});
// The word at a drive command table slot of the work area's table.
uint32_t slot_of(uint32_t work, uint32_t slot);
// The library's work area (the word at kWorkPointer).
uint32_t work();

// SR with the interrupt mask raised to 15 (and T set as given, or kept).
inline constexpr int kKeepT = -1;
uint32_t masked_sr(uint32_t sr, int t = kKeepT);
// SR as saved, with T set as given (or kept).
uint32_t with_t(uint32_t sr, int t);

// Interrupts masked (IMASK 15) for a critical part; SR is restored by
// restore() or, when an exception passes, by the destructor.
class InterruptMask {
public:
  explicit InterruptMask(int t = kKeepT);
  ~InterruptMask();
  InterruptMask(const InterruptMask&) = delete;
  InterruptMask& operator=(const InterruptMask&) = delete;
  // Writes the saved SR back (with T as given); returns the SR written.
  uint32_t restore(int t = kKeepT);
  uint32_t saved() const { return saved_; }

private:
  uint32_t saved_;
  bool restored_ = false;
};

// fr4-fr7 of a function that has no values for them: each read is counted
// (cpu::unknown) and gives 0.
void unset_floats(const char* function, float (&out)[4]);

// How many of `count` records of `stride` bytes from `base` lie inside main
// RAM: walks over counts read from guest memory stop at its end.
uint32_t records_in_ram(uint32_t base, uint32_t stride, int64_t count);

} // namespace game::gdfs

namespace game::cri {

// --- the CRI file system layer ---
inline constexpr uint32_t kErrFunc = 0x8C0CF43C;    // error callback, 0 = none
inline constexpr uint32_t kErrArg = 0x8C0CF440;     // its first argument
inline constexpr uint32_t kStarts = 0x8C0CF444;     // s32 cvFsInit calls not yet finished
inline constexpr uint32_t kHandles = 0x8C112AD8;    // 32 file handles of 8 bytes: table, device handle
inline constexpr uint32_t kDevices = 0x8C112BD8;    // 32 device entries of 16 bytes: table, name[12]
inline constexpr uint32_t kDefaultDev = 0x8C112DD8; // default device name, 9 bytes
inline constexpr uint32_t kHandleCount = 32, kHandleSize = 8;
inline constexpr uint32_t kDeviceCount = 32, kDeviceSize = 16, kDevName = 4;
// The layer's own routine for device errors (machine code, interpreted).
inline constexpr uint32_t kDeviceErrorRoutine = 0x8C04D720;

constexpr uint32_t device_at(uint32_t i) { return kDevices + kDeviceSize * i; }
constexpr uint32_t handle_at(uint32_t i) { return kHandles + kHandleSize * i; }

// Operation slots of a device's table (byte offset = 4 x slot).
enum Op : uint32_t {
  kOpServer = 0,
  kOpEntryErr = 1,
  kOpFileSize = 2,
  kOpFreeSize = 3,
  kOpOpen = 4,
  kOpClose = 5,
  kOpSeek = 6,
  kOpTell = 7,
  kOpReqRd = 8,
  kOpReqWr = 9,
  kOpStopTr = 10,
  kOpStat = 11,
  kOpSctLen = 12,
  kOpSetSctLen = 13,
  kOpNumTr = 14,
  kOpChangeDir = 15,
  kOpExist = 16,
  kOpNumFiles = 17,
  kOpLoadDirInfo = 18,
  kOpMaxByteRate = 19,
  kOpMakeDir = 20,
  kOpRemoveDir = 21,
  kOpDeleteFile = 22,
  kOpFileSizeEx = 23,
  kOpOptFn1 = 24,
  kOpOptFn2 = 25,
};

// --- the GD-ROM device ---
inline constexpr uint32_t kGdInterface = 0x8C0CF374; // its operation table, 26 words (image)
inline constexpr uint32_t kGdErrFunc = 0x8C0CF368;   // error callback, 0 = none
inline constexpr uint32_t kGdErrArg = 0x8C0CF36C;
inline constexpr uint32_t kGdWork = 0x8C0CF370;     // work area last found by gdCiGetGdfsWork
inline constexpr uint32_t kGdWorkFile = 0x8C0CBBE8; // name of the file opened to find it (image)
inline constexpr uint32_t kGdHandles = 0x8C1129F4;  // 8 device handles of 12 bytes
inline constexpr uint32_t kGdHandleCount = 8, kGdHandleSize = 12;
inline constexpr uint32_t kGdMessage = 0x8C112A54;     // message buffer, 129 bytes
inline constexpr uint32_t kGdReasons = 0x8C0CBC70;     // 10 reason texts (image)
inline constexpr uint32_t kGdAfterPrefix = 0x8C0CBC98; // separator texts (image)
inline constexpr uint32_t kGdAfterReason = 0x8C0CBC9C;

} // namespace game::cri
