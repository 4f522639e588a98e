// Guest words, records and work-area fields of the sound library, each declared
// once by its address or offset.
#pragma once

#include <cstdint>

namespace game::sound {

// --- library state words ---
// Address of the work area; 0 = library not initialised.
inline constexpr uint32_t kWorkAreaPointer = 0x8C1226B8;
// 1 while the driver is loaded and executing.
inline constexpr uint32_t kDriverState = 0x8C1226B4;
inline constexpr uint32_t kWorkArea = 0x8C11B800;
inline constexpr uint32_t kWorkAreaSize = 3212;
// Copies of the secondary and primary command buffer addresses.
inline constexpr uint32_t kSecondaryBufferCopy = 0x8C112DE4;
inline constexpr uint32_t kPrimaryBufferCopy = 0x8C112DE8;
// The function that last reported an error, and its code.
inline constexpr uint32_t kLastErrorFunction = 0x8C0CF500;
inline constexpr uint32_t kLastErrorCode = 0x8C0CF504;
// Guest address of the work area's pool field (written, never read).
inline constexpr uint32_t kPoolFieldCopy = 0x8C112DF4;
// Count of failed G2 DMA starts.
inline constexpr uint32_t kFailedDmaStarts = 0x8C112DEC;
// Index of the next DMA log entry, modulo 256.
inline constexpr uint32_t kDmaLogIndex = 0x8C112DF0;
// The transfer queue's address, capacity and the address of its work-area field.
inline constexpr uint32_t kQueueAddressCopy = 0x8C112DF8;
inline constexpr uint32_t kQueueCapacityCopy = 0x8C112DFC;
inline constexpr uint32_t kQueueFieldCopy = 0x8C112E00;
// Result of the last G2 bus or G2 DMA call (written, never read).
inline constexpr uint32_t kLastG2Result = 0x8C1226BC;
// The caller's block state while a multi-unit download is waited for.
inline constexpr uint32_t kMultiWaitState = 0x8C112E68;

// --- areas the start-up hands out ---
inline constexpr uint32_t kBlockPool = 0x8C113488; // 64 blocks of 64 bytes
inline constexpr uint32_t kBlockCount = 64;
inline constexpr uint32_t kDmaLog = 0x8C114688; // 256 entries of 32 bytes
inline constexpr uint32_t kDmaLogEntries = 256;
inline constexpr uint32_t kTransferQueue = 0x8C114488; // 64 entries of 8 bytes
inline constexpr uint32_t kTransferQueueEntries = 64;
inline constexpr uint32_t kPrimaryBuffer = 0x8C11C4A0;   // 32 entries of 16 bytes
inline constexpr uint32_t kSecondaryBuffer = 0x8C11C6B4; // 512 slots of 32 bytes
inline constexpr uint32_t kSecondarySlots = 512;
inline constexpr uint32_t kPortTable = 0x8C116688;  // 90 port references of 112 bytes
inline constexpr uint32_t kStreamWork = 0x8C118DE8; // 16 stream records of 672 bytes
// Per port and channel of a stream: 16-byte transfer records.
inline constexpr uint32_t kStreamTransfers = 0x8C112F84;

// --- constants of the program image ---
inline constexpr uint32_t kSlotTemplate = 0x8C0CF470;      // 32 bytes
inline constexpr uint32_t kEmptyQueueEntry = 0x8C0CF490;   // 8 bytes
inline constexpr uint32_t kFillWord = 0x8C0CF498;          // the sound-memory clear word
inline constexpr uint32_t kMidiDefaults = 0x8C0CF4A0;      // 32 bytes
inline constexpr uint32_t kStreamDefaults = 0x8C0CF4C0;    // 32 bytes
inline constexpr uint32_t kShotDefaults = 0x8C0CF4E0;      // 32 bytes
inline constexpr uint32_t kBaseNoteReference = 0x8C05380C; // float R
inline constexpr uint32_t kBaseNoteScale = 0x8C053814;     // float S

// --- work-area offsets ---
namespace wk {
inline constexpr uint32_t kPortTable = 0;
inline constexpr uint32_t kStreamWork = 4;
inline constexpr uint32_t kPrimaryBuffer = 8;
inline constexpr uint32_t kPrimaryCount = 12;
inline constexpr uint32_t kSecondaryBuffer = 16;
inline constexpr uint32_t kSecondaryCapacity = 20;
inline constexpr uint32_t kWaiting = 24;
inline constexpr uint32_t kWriteIndex = 28;
inline constexpr uint32_t kReadIndex = 32;
inline constexpr uint32_t kPrimaryBusy = 36;
inline constexpr uint32_t kPrimarySent = 40;
inline constexpr uint32_t kPrimaryEnded = 44;
inline constexpr uint32_t kPrimaryBlock = 48;
inline constexpr uint32_t kMidiSlots = 52;        // u8
inline constexpr uint32_t kShotSlots = 53;        // u8
inline constexpr uint32_t kStreamSlots = 54;      // u8
inline constexpr uint32_t kShotsOpen = 56;        // u8
inline constexpr uint32_t kStreamSlotsUsed = 57;  // u8 (slots of stream ports in use)
inline constexpr uint32_t kStreamSlotOwners = 58; // 16 x u8, 0xFF = free
inline constexpr uint32_t kPool = 76;
inline constexpr uint32_t kPoolLength = 80;
inline constexpr uint32_t kBlocksInUse = 84;
inline constexpr uint32_t kDmaLog = 88;
inline constexpr uint32_t kDmaLogLength = 92;
inline constexpr uint32_t kTransfersStarted = 96;
inline constexpr uint32_t kTransfersEnded = 100;
inline constexpr uint32_t kDmaChannel = 104;
inline constexpr uint32_t kUnderWay = 108;
inline constexpr uint32_t kSoftInterrupt = 112;
inline constexpr uint32_t kTransferMode = 116;
inline constexpr uint32_t kQueue = 120;
inline constexpr uint32_t kQueueCapacity = 124;
inline constexpr uint32_t kQueuePush = 128;
inline constexpr uint32_t kQueuePop = 132;
inline constexpr uint32_t kQueueCount = 136;
inline constexpr uint32_t kInfoBlock = 140;
inline constexpr uint32_t kInfoWord192 = 144;
inline constexpr uint32_t kPortStatus = 148;  // sound address of the port status table
inline constexpr uint32_t kHandshake = 152;   // sound address of the command handshake area
inline constexpr uint32_t kBlockMap = 156;    // sound address of the block map
inline constexpr uint32_t kCommandArea = 160; // sound address that receives the primary buffer
inline constexpr uint32_t kInfoWord212 = 164;
inline constexpr uint32_t kDriverBase = 168;
inline constexpr uint32_t kVersion = 172; // 3 x u8, then a 0 byte
inline constexpr uint32_t kMapMirror = 176;
inline constexpr uint32_t kBankDownload = 1080; // the bank-download record (44 bytes)
inline constexpr uint32_t kLargestTransfer = 1120;
inline constexpr uint32_t kMulti = 1124; // the multi-unit download record (0x464)
inline constexpr uint32_t kChainEntry = 3204;
inline constexpr uint32_t kErrorCallback = 3208;
} // namespace wk

// The bank-download record (work area + 1080), offsets within it.
namespace bank {
inline constexpr uint32_t kBlock = 0;
inline constexpr uint32_t kSource = 4;
inline constexpr uint32_t kTag = 8;
inline constexpr uint32_t kTotal = 12;
inline constexpr uint32_t kNumber = 16;
inline constexpr uint32_t kDestination = 20;
inline constexpr uint32_t kLeft = 24;
inline constexpr uint32_t kSum = 28;
inline constexpr uint32_t kCount = 32;
inline constexpr uint32_t kCaller = 36;
inline constexpr uint32_t kLargest = 40;
} // namespace bank

// The multi-unit download record (work area + 0x464), offsets within it.
namespace mlt {
inline constexpr uint32_t kBlock = 0;     // 0x464
inline constexpr uint32_t kPieceLeft = 4; // 0x468
inline constexpr uint32_t kUnits = 8;     // 0x46C
inline constexpr uint32_t kIndex = 12;    // 0x470
inline constexpr uint32_t kTag = 16;      // 0x474
inline constexpr uint32_t kNumber = 20;   // 0x478
inline constexpr uint32_t kUnitLeft = 24; // 0x47C
inline constexpr uint32_t kCaller = 28;   // 0x480
inline constexpr uint32_t kTable = 32;    // 0x484, 64 entries of 32 bytes
} // namespace mlt

// SDS_MEMBLK, 64 bytes.
namespace blk {
inline constexpr uint32_t kTag = 0;
inline constexpr uint32_t kIndex = 4;
inline constexpr uint32_t kState = 8;
inline constexpr uint32_t kUserAddress = 12;
inline constexpr uint32_t kUserSize = 16;
inline constexpr uint32_t kUserCallback = 20;
inline constexpr uint32_t kUserArgument = 24;
inline constexpr uint32_t kRealAddress = 28;
inline constexpr uint32_t kRealSize = 32;
inline constexpr uint32_t kRealCallback = 36;
inline constexpr uint32_t kRealArgument = 40;
inline constexpr uint32_t kStartTime = 44;
inline constexpr uint32_t kEndTime = 48;
inline constexpr uint32_t kInUse = 0x4B4C424D; // "MBLK"
inline constexpr uint32_t kFree = 0x6B6C626D;  // "mblk"
inline constexpr uint32_t kNoCallback = 0xFFFFFFFF;
} // namespace blk

// SDS_PORT_REF, 112 bytes.
namespace port {
inline constexpr uint32_t kSize = 112;
inline constexpr uint32_t kNumber = 0; // u8
inline constexpr uint32_t kTarget = 4;
inline constexpr uint32_t kCurrent = 36;
inline constexpr uint32_t kStep = 68;
inline constexpr uint32_t kKind = 100;
inline constexpr uint32_t kReleaseMode = 104;
inline constexpr uint32_t kInUse = 108;
// Parameter indices of the three blocks.
inline constexpr uint32_t kVolume = 0, kPan = 1, kFxInLevel = 4, kPitch = 6, kSpeed = 7;
inline constexpr uint32_t kMidiFirst = 2, kShotFirst = 10, kStreamFirst = 74, kRecords = 90;
} // namespace port

// Stream work record, 672 bytes; k is the channel.
namespace stream {
inline constexpr uint32_t kSize = 672;
inline constexpr uint32_t kSlotsHeld = 8;     // s8
inline constexpr uint32_t kChannels = 9;      // s8
inline constexpr uint32_t kSetup = 12;        // + 32k: words at 12, 16, 20, 28, 32 of the group
inline constexpr uint32_t kTarget = 140;      // + 32k
inline constexpr uint32_t kCurrent = 268;     // + 32k
inline constexpr uint32_t kStep = 396;        // + 32k
inline constexpr uint32_t kChannelWord = 524; // + 2k, s16
inline constexpr uint32_t kChannelByte = 532; // + k
inline constexpr uint32_t kRing = 536;        // + k, s8
inline constexpr uint32_t kSlot = 540;        // + k, s8
inline constexpr uint32_t kFormat = 544;
inline constexpr uint32_t kRate = 548;
inline constexpr uint32_t kRingEmpty = 552; // + 4k
inline constexpr uint32_t kWritePos = 568;  // + 4k
inline constexpr uint32_t kWraps = 584;     // + 4k
inline constexpr uint32_t kStartFormat = 600;
inline constexpr uint32_t kStartRate = 604;
inline constexpr uint32_t kStartRequest = 608;
inline constexpr uint32_t kOnMemory = 612;
inline constexpr uint32_t kPieceSize = 616;
inline constexpr uint32_t kLoop = 620;
inline constexpr uint32_t kReadPos = 640; // + 4k
inline constexpr uint32_t kBlock = 656;   // + 4k
} // namespace stream

// Kind tags.
inline constexpr uint32_t kTagMidi = 0x4944494D;   // "MIDI"
inline constexpr uint32_t kTagShot = 0x544F4853;   // "SHOT"
inline constexpr uint32_t kTagStream = 0x4D545350; // "PSTM"
inline constexpr uint32_t kTagGlobal = 0x4C424C47; // "GLBL"
inline constexpr uint32_t kTagGdda = 0x41444447;   // "GDDA"
inline constexpr uint32_t kTagSmsb = 0x42534D53, kTagSmpb = 0x42504D53, kTagSosb = 0x42534F53, kTagSpsr = 0x52535053,
                          kTagSfpb = 0x42504653, kTagSfob = 0x424F4653, kTagSfpw = 0x57504653, kTagSmdb = 0x42444D53;
inline constexpr uint32_t kTagSmlt = 0x544C4D53;   // "SMLT"
inline constexpr uint32_t kTagDriver = 0x56524453; // "SDRV"
inline constexpr uint32_t kExec = 0x43455845;      // "EXEC"
inline constexpr uint32_t kDumped = 0x44504D44;    // "DMPD"

// --- host command records, one per sender ---
namespace cmd {
inline constexpr uint32_t kClearFxPrg = 0x8C112E04;
inline constexpr uint32_t kSetFxPrg = 0x8C112E18;
inline constexpr uint32_t kMasterVol = 0x8C112E2C;
inline constexpr uint32_t kPanMode = 0x8C112E40;
inline constexpr uint32_t kStopAll = 0x8C112E54;
inline constexpr uint32_t kMidiResetPrm = 0x8C112E6C;
inline constexpr uint32_t kMidiContinue = 0x8C112E80;
inline constexpr uint32_t kMidiPause = 0x8C112E94;
inline constexpr uint32_t kMidiPlay = 0x8C112EA8;
inline constexpr uint32_t kMidiStop = 0x8C112EBC;
inline constexpr uint32_t kMidiStopAll = 0x8C112ED0;
inline constexpr uint32_t kMidiSpeed = 0x8C112EE4;
inline constexpr uint32_t kMidiPan = 0x8C112EF8;
inline constexpr uint32_t kMidiPitch = 0x8C112F0C;
inline constexpr uint32_t kMidiVol = 0x8C112F20;
inline constexpr uint32_t kMidiFxInLev = 0x8C112F34;
inline constexpr uint32_t kStreamPlay = 0x8C112F48;
inline constexpr uint32_t kStreamResetPrm = 0x8C112F5C;
inline constexpr uint32_t kStreamStop = 0x8C112F70;
inline constexpr uint32_t kStreamPan = 0x8C113384;
inline constexpr uint32_t kStreamPitch = 0x8C113398;
inline constexpr uint32_t kStreamVol = 0x8C1133AC;
inline constexpr uint32_t kShotPlay = 0x8C1133C0;
inline constexpr uint32_t kShotResetPrm = 0x8C1133D4;
inline constexpr uint32_t kShotStop = 0x8C1133E8;
inline constexpr uint32_t kShotStopAll = 0x8C1133FC;
inline constexpr uint32_t kShotPan = 0x8C113410;
inline constexpr uint32_t kShotPitch = 0x8C113424;
inline constexpr uint32_t kShotVol = 0x8C113438;
inline constexpr uint32_t kShotFxInLev = 0x8C11344C;
inline constexpr uint32_t kFinish = 0x8C113460;
inline constexpr uint32_t kSlotNum = 0x8C113474;
} // namespace cmd

// --- result codes ---
namespace err {
inline constexpr uint32_t kArgument = 0x03000001;
inline constexpr uint32_t kArgument2 = 0x03000002;
inline constexpr uint32_t kNoShotSlot = 0x05000001;
inline constexpr uint32_t kBusy = 0x06000001;
inline constexpr uint32_t kQueueFull = 0x06000101;
inline constexpr uint32_t kNoFree = 0x07000101;
inline constexpr uint32_t kBadHandle = 0x07000102;
inline constexpr uint32_t kNullHandle = 0x07000103;
inline constexpr uint32_t kBadOut = 0x07000202;
inline constexpr uint32_t kNullOut = 0x07000203;
inline constexpr uint32_t kBadTag = 0x09000001;
inline constexpr uint32_t kBadVersion = 0x09000002;
inline constexpr uint32_t kBadNumber = 0x09000004;
inline constexpr uint32_t kTooLarge = 0x09000005;
inline constexpr uint32_t kChecksum = 0x09000006;
inline constexpr uint32_t kNotDriver = 0x09000101;
inline constexpr uint32_t kNoArea = 0x09000110;
inline constexpr uint32_t kFull = 0x0A000001;
inline constexpr uint32_t kNotArm = 0x0B000001;
inline constexpr uint32_t kBadImage = 0x0B000002;
inline constexpr uint32_t kDriverBusy = 0x0B000003;
inline constexpr uint32_t kNotReady = 0x0D000001;
inline constexpr uint32_t kInitialised = 0x0D000002;
inline constexpr uint32_t kMisaligned = 0x0F010101;
inline constexpr uint32_t kBadKind = 0x7FFFFFFF;
} // namespace err

// The sound memory: 2 MB from this G2 address.
inline constexpr uint32_t kSoundMemory = 0xA0800000;
inline constexpr uint32_t kSoundMemorySize = 0x200000;
// ARMRST: bit 0 holds the ARM7 in reset.
inline constexpr uint32_t kArmReset = 0xA0702C00;

} // namespace game::sound
