// Guest words, records and registers of the system library, each declared once
// by its address (other names of the same word in the comment).
#pragma once

#include "sdk/clib/globals.h"
#include <cstdint>

namespace game::shinobi {

// --- start and exit ---
inline constexpr uint32_t kImageEnd = 0x8C0CA324;          // end of the image and its zeroed data
inline constexpr uint32_t kCacheControlValue = 0x8C0CB308; // handed to syCacheInit_P2_
inline constexpr uint32_t kInitialFpscr = 0x8C0CB30C;
inline constexpr uint32_t kHwRegisterTable = 0x8C0CB314; // {address, value} rows up to an address of 0
inline constexpr uint32_t kInterruptMode = 0x8C0CB618;   // 0x80000000: the master service routine
inline constexpr uint32_t kKamuiVersion = 0x8C1108DC;    // sbGetVersionString's answer
inline constexpr uint32_t kInterruptStackTopWord = 0x8C1108E0;
inline constexpr uint32_t kFiberTable = 0x8C124C40;     // 16 fiber slots
inline constexpr uint32_t kInterruptStack = 0x8C129CC0; // also the GD-ROM directory buffer
inline constexpr uint32_t kGdFsWork = 0x8C134D00;
inline constexpr uint32_t kPeripheralBuffer2 = 0x8C1360A0;
inline constexpr uint32_t kPeripheralBuffer1 = 0x8C1420C0;
inline constexpr uint32_t kHeapEnd = 0x8D000000;

// Functions of other libraries reached by guest address: the graphics driver
// and the peripheral library link above this one.
inline constexpr uint32_t kmyWaitVBlank = 0x8C03E560;
inline constexpr uint32_t kKmSetBorderColor = 0x8C0360E0;
inline constexpr uint32_t kSbGetVersionString = 0x8C03EFA0;
inline constexpr uint32_t kPdInitPeripheral = 0x8C041988;
inline constexpr uint32_t kPdExitPeripheral = 0x8C042038;
// The file systems' start and end, called as C++ (the tests double them at
// these entries).
inline constexpr uint32_t kGdFsInit2 = 0x8C03FB5A;
inline constexpr uint32_t kGdFsFinish = 0x8C04175C;
inline constexpr uint32_t kCvFsInit = 0x8C04D746;
inline constexpr uint32_t kCvFsFinish = 0x8C04D796;
inline constexpr uint32_t kCvFsAddDev = 0x8C04D80A;
inline constexpr uint32_t kCvFsSetDefDev = 0x8C04D9F6;
inline constexpr uint32_t kGdCiGetInterface = 0x8C04D190;
inline constexpr uint32_t kFsDeviceName = 0x8C0CBBE0;

// --- interrupt table and service routines ---
inline constexpr uint32_t kDefaultHandler = 0x8C043608; // syIntBrkRteRte
inline constexpr uint32_t kChainMaster = 0x8C042F00;    // syChainMasterHandler
inline constexpr uint32_t kChainClx1 = 0x8C042F26;      // syChainClx1Handler
inline constexpr uint32_t kMasterIsr = 0x8C043D64;      // syIntMasterISR_2
inline constexpr uint32_t kIsrRteBottom = 0x8C043C2C;   // syIntISRRTE_Bottom
inline constexpr uint32_t kSlotFirst = 0x1C8;           // VBR offsets of the table
inline constexpr uint32_t kSlotLast = 0x2C0;
inline constexpr uint32_t kSlotLevel6 = 0x224; // event 0x320
inline constexpr uint32_t kSlotLevel4 = 0x22C; // event 0x360
inline constexpr uint32_t kSlotLevel2 = 0x234; // event 0x3A0
inline constexpr uint32_t kSlotTimer1 = 0x244; // event 0x420
inline constexpr uint32_t kSlotTimer2 = 0x248; // event 0x440
inline constexpr uint32_t kExceptionStubTarget = 0x8C043B9C;
inline constexpr uint32_t kInterruptStubTarget = 0x8C043BF8;
inline constexpr uint32_t kExceptionStubR0 = 0x8C043B94;
inline constexpr uint32_t kInterruptStubR0 = 0x8C043BF0;
inline constexpr uint32_t kInterruptedSp = 0x8C043ED0;
inline constexpr uint32_t kIsrStackTop = 0x8C043ED4;
inline constexpr uint32_t kEventCode = 0x8C043ED8; // the event being served (EXPEVT or INTEVT)
inline constexpr uint32_t kNestCount = 0x8C043EDC; // also the callback nest count
inline constexpr uint32_t kIsrSavedR0 = 0x8C043EE0;
inline constexpr uint32_t kOutsideRoutine = 0xAC004000; // not part of the program
inline constexpr uint32_t kExpevt = 0xFF000024;
inline constexpr uint32_t kIntevt = 0xFF000028;

// --- interrupt handler chains ---
inline constexpr uint32_t kChainEntries = 0x8C10F3AC; // 256 entries of 16 bytes
inline constexpr uint32_t kChainHeads = 0x8C1103AC;   // 208 words, one per code >> 4
inline constexpr uint32_t kChainEntryCount = 256;
inline constexpr uint32_t kChainHeadCount = 208;
// Entry fields.
inline constexpr uint32_t kEntryHandler = 0;
inline constexpr uint32_t kEntryNext = 4;
inline constexpr uint32_t kEntryArgument = 8;
inline constexpr uint32_t kEntryPriority = 12; // u8
inline constexpr uint32_t kEntryInUse = 13;    // u8
inline constexpr uint32_t kEntryCode = 14;     // u16
// Holly interrupt status and mask registers.
inline constexpr uint32_t kIstNrm = 0xA05F6900;
inline constexpr uint32_t kIstExt = 0xA05F6904;
inline constexpr uint32_t kIstErr = 0xA05F6908;
inline constexpr uint32_t kIml2Nrm = 0xA05F6910;
inline constexpr uint32_t kIml2Ext = 0xA05F6914;
inline constexpr uint32_t kIml2Err = 0xA05F6918;
inline constexpr uint32_t kIml4Nrm = 0xA05F6920;
inline constexpr uint32_t kIml4Ext = 0xA05F6924;
inline constexpr uint32_t kIml4Err = 0xA05F6928;
inline constexpr uint32_t kIml6Nrm = 0xA05F6930;
inline constexpr uint32_t kIml6Ext = 0xA05F6934;
inline constexpr uint32_t kIml6Err = 0xA05F6938;

// --- interrupt check dump console ---
inline constexpr uint32_t kSciBaseWord = 0x8C0CB16C;
inline constexpr uint32_t kScifBaseWord = 0x8C0CB170;
inline constexpr uint32_t kStbcr = 0xFFC00004;
inline constexpr uint32_t kDumpContext = 0x8C1106EC;
inline constexpr uint32_t kDumpPort = 0x8C1106F0;      // 1 the SCI, 0 the SCIF
inline constexpr uint32_t kDumpAddresses = 0x8C0CAEF8; // 69 words
inline constexpr uint32_t kDumpHeading = 0x8C0CB00C;
inline constexpr uint32_t kDumpLineEnd = 0x8C0CB0E0;
inline constexpr uint32_t kDumpSeparator1 = 0x8C0CB0E4;
inline constexpr uint32_t kDumpSeparator2 = 0x8C0CB0E8;
inline constexpr uint32_t kDumpPromptScif = 0x8C0CB0EC;
inline constexpr uint32_t kDumpPromptSci = 0x8C0CB138;

// --- timers ---
inline constexpr uint32_t kTocr = 0xFFD80000;
inline constexpr uint32_t kTstr = 0xFFD80004;
inline constexpr uint32_t kTcor0 = 0xFFD80008;
inline constexpr uint32_t kTcnt0 = 0xFFD8000C;
inline constexpr uint32_t kTcr0 = 0xFFD80010;
inline constexpr uint32_t kTcor1 = 0xFFD80014;
inline constexpr uint32_t kTcnt1 = 0xFFD80018;
inline constexpr uint32_t kTcr1 = 0xFFD8001C;
inline constexpr uint32_t kTcor2 = 0xFFD80020;
inline constexpr uint32_t kTcnt2 = 0xFFD80024;
inline constexpr uint32_t kTcr2 = 0xFFD80028;
inline constexpr uint32_t kIcr = 0xFFD00000;
inline constexpr uint32_t kIpra = 0xFFD00004;
inline constexpr uint32_t kIprb = 0xFFD00008;
inline constexpr uint32_t kIprc = 0xFFD0000C;
inline constexpr uint32_t kScsptr2 = 0xFFE80020;
inline constexpr uint32_t kTimer1Handler = 0x8C1108E4;
inline constexpr uint32_t kTimer1Argument = 0x8C1108E8;
inline constexpr uint32_t kTimer2Handler = 0x8C1108EC;
inline constexpr uint32_t kTimer2Argument = 0x8C1108F0;
inline constexpr uint32_t kTimer1Underflow = 0x8C045CB4; // FUN_8c045cb4
inline constexpr uint32_t kTimer2Underflow = 0x8C045CE0; // FUN_8c045ce0
inline constexpr uint32_t kGenUnitClock4 = 0x8C045ECA;   // s16 count unit of clock 4
inline constexpr uint32_t kGenUnitOther = 0x8C045ECC;    // s16 count unit of clock 2 and others

// --- video, file-system and external-device set-up ---
inline constexpr uint32_t kVideoStarted = 0x8C0CF354;
inline constexpr uint32_t kCableType = 0x8C0CF358;
inline constexpr uint32_t kBroadcastType = 0x8C0CF35C;
inline constexpr uint32_t kVideoMode = 0x8C0CF360;
inline constexpr uint32_t kVideoOutputSelect = 0xA0702C00;
inline constexpr uint32_t kPdtra = 0xFF800030;
inline constexpr uint32_t kExtStarted = 0x8C0CF44C;
inline constexpr uint32_t kExtClass = 0x8C0CF450;
inline constexpr uint32_t kExtKind = 0x8C0CF454;
inline constexpr uint32_t kExtId10 = 0x8C0CF458;
inline constexpr uint32_t kExtId12 = 0x8C0CF45C;
inline constexpr uint32_t kSyncDevWords = 0x8C0CF460; // four words, one per base
inline constexpr uint32_t kExtIdentifier = 0xA0600004;
inline constexpr uint32_t kExtVersion = 0xA0600000;
inline constexpr uint32_t kSyncDevTag = 0x53504147;
inline constexpr uint32_t kG2TimeOut = 0x08000000; // ISTERR bit 27

// --- heap ---
inline constexpr uint32_t kMallocIf = 0x8C1106F4; // current SYS_MALLOC_IF record
inline constexpr uint32_t kHeapBase = 0x8C1106F8; // the base block, always in the list
inline constexpr uint32_t kHeapRover = 0x8C110718;
inline constexpr uint32_t kHeapStart = 0x8C11071C;
inline constexpr uint32_t kHeapSize = 0x8C110720;
inline constexpr uint32_t kHeapStartCopy = 0x8C110724; // read by the reallocation's range test
inline constexpr uint32_t kDefaultMallocIf = 0x8C0CB1A8;
inline constexpr uint32_t kSyMalloc = 0x8C043FB2;
inline constexpr uint32_t kSyFree = 0x8C044080;
inline constexpr uint32_t kMalloc = 0x8C043FBC;
inline constexpr uint32_t kFree = clib::kFree;
// SYS_HEAP_BLOCK fields.
inline constexpr uint32_t kBlockLink = 0;
inline constexpr uint32_t kBlockSize = 4; // in 32-byte units, header included
// SYS_MALLOC_IF slots.
inline constexpr uint32_t kSlotAllocate = 0;
inline constexpr uint32_t kSlotFree = 4;
inline constexpr uint32_t kSlotCalloc = 8;
inline constexpr uint32_t kSlotRealloc = 12;

// --- cache control ---
inline constexpr uint32_t kCcr = 0xFF00001C;
inline constexpr uint32_t kCacheAddressArray = 0xF4000000;
inline constexpr uint32_t kCacheRamUsed = 0x8C10F398;
inline constexpr uint32_t kCacheRamPages = 0x8C10F39C; // 8 x u16
inline constexpr uint32_t kCacheRamBase = 0x7C000000;
inline constexpr uint32_t kSyCacheInit = 0x8C042314;
inline constexpr uint32_t kSyCacheFinish = 0x8C04236A;

// --- MMU and store queues ---
inline constexpr uint32_t kMmucr = 0xFF000010;
inline constexpr uint32_t kUtlbAddress = 0xF6000000;
inline constexpr uint32_t kUtlbData = 0xF7000000;
inline constexpr uint32_t kSqRamEntries = 0x8C110728; // 16 words
inline constexpr uint32_t kSqTaEntries = 0x8C110768;  // 8 words
inline constexpr uint32_t kSqYuvEntry = 0x8C110788;

// --- G2 bus and DMA ---
inline constexpr uint32_t kG2Record = 0x8C1107C0;     // 276 bytes
inline constexpr uint32_t kG2RecordWord = 0x8C0CF2F0; // the record's address, 0 when not started
inline constexpr uint32_t kG2DmaSuspended = 0x8C1108D8;
inline constexpr uint32_t kG2DmaProtectValue = 0x8C0CF2E8;
inline constexpr uint32_t kG2FifoStatus = 0xA05F688C;
inline constexpr uint32_t kG2DmaBase = 0xA05F7800;
inline constexpr uint32_t kG2DmaProtect = 0xA05F78BC;
inline constexpr uint32_t kG2DmaEndHandler = 0x8C044CBC; // syG2DmaEndIntrruptHandler
// Control-record fields.
inline constexpr uint32_t kG2Channels = 4;  // 52 bytes each
inline constexpr uint32_t kG2Masking = 212; // 1: CPU transfers raise the mask
inline constexpr uint32_t kG2Unused = 216;
inline constexpr uint32_t kG2Started = 220; // 4 x u32
inline constexpr uint32_t kG2Ended = 236;   // 4 x u32
inline constexpr uint32_t kG2Stopped = 252; // 4 x u32
inline constexpr uint32_t kG2FifoWaits = 268;
inline constexpr uint32_t kG2AicaFifoWaits = 272;
inline constexpr uint32_t kG2RecordSize = 276;
// Channel-record fields.
inline constexpr uint32_t kChNumber = 0;
inline constexpr uint32_t kChG2Address = 4;
inline constexpr uint32_t kChRamAddress = 8;
inline constexpr uint32_t kChLength = 12;
inline constexpr uint32_t kChDirection = 16;
inline constexpr uint32_t kChSelect = 20;
inline constexpr uint32_t kChThree = 24;
inline constexpr uint32_t kChCallback = 28;
inline constexpr uint32_t kChArgument = 32;
inline constexpr uint32_t kChChainId = 36;
inline constexpr uint32_t kChOpen = 40;
inline constexpr uint32_t kChBusy = 44;
inline constexpr uint32_t kChEndedFlag = 48;
inline constexpr uint32_t kChannelRecordSize = 52;

// --- real-time clock ---
inline constexpr uint32_t kRtcCount = 0x8C11078C;
inline constexpr uint32_t kRtcFlags = 0x8C110790;
inline constexpr uint32_t kRtcHandle = 0x8C110794;
inline constexpr uint32_t kRtcLogNext = 0x8C11079C;
inline constexpr uint32_t kRtcLogEnd = 0x8C1107A0;
inline constexpr uint32_t kMonthsToCount = 0x8C0CB24C; // 12 words: days before each month
inline constexpr uint32_t kMonthsToDate = 0x8C0CB27C;
inline constexpr uint32_t kRtcServer = 0x8C044644; // syRtcExecServer
inline constexpr uint32_t kAicaRtcHigh = 0xA0710000;
inline constexpr uint32_t kAicaRtcLow = 0xA0710004;
inline constexpr uint32_t kAicaRtcEnable = 0xA0710008;

// --- configuration and flash manager ---
inline constexpr uint32_t kSystemArea = 0x8C000068; // kbCfgGetId's answer
inline constexpr uint32_t kSettingsCopy = 0x8C000078;
inline constexpr uint32_t kCfgWork = 0x8C0CF328;
inline constexpr uint32_t kFmManager = 0x8C0CF320; // the manager pointer
inline constexpr uint32_t kFmControl = 0x8C1126D8;
inline constexpr uint32_t kFmMagic = 0x8C0CB830;    // 16 bytes of the image
inline constexpr uint32_t kFmCrcTable = 0x8C0CB870; // 256 x u16
// Control-record fields.
inline constexpr uint32_t kFmPartition = 0; // u16
inline constexpr uint32_t kFmMode = 2;      // s16
inline constexpr uint32_t kFmOffset = 4;
inline constexpr uint32_t kFmSize = 8;
inline constexpr uint32_t kFmWork = 12;
inline constexpr uint32_t kFmUsed = 16;
inline constexpr uint32_t kFmData = 20;
inline constexpr uint32_t kFmBitmap = 24;
inline constexpr uint32_t kFmRequest = 28;
inline constexpr uint32_t kFmStatus = 32;
inline constexpr uint32_t kFmPhase = 36;
inline constexpr uint32_t kFmBlock = 40;
inline constexpr uint32_t kFmError = 44;
inline constexpr uint32_t kFmRecord = 48;
inline constexpr uint32_t kFmBlockBuffer = 52;

// --- fibers ---
inline constexpr uint32_t kFbrCount = 0x8C0CF33C;
inline constexpr uint32_t kFbrTable = 0x8C11274C;
inline constexpr uint32_t kFbrCurrent = 0x8C0CF340;
inline constexpr uint32_t kFbrMain = 0x8C0CF344;
inline constexpr uint32_t kFbrIntStack = 0x8C0CF348;
inline constexpr uint32_t kFbrCallback = 0x8C112750;
inline constexpr uint32_t kFbrSavedSr = 0x8C04C5B8;
inline constexpr uint32_t kFbrTarget = 0x8C04C5BC;
inline constexpr uint32_t kFbrFrameSr = 0x8C04C5C0;
inline constexpr uint32_t kFbrFrameReturn = 0x8C04C5C4;
inline constexpr uint32_t kFbrMainSysTbl = 0x8C00F000;
inline constexpr uint32_t kFbrIsrStart = 0x8C04C380; // syFbrSwitchToFiber_ISR_START

} // namespace game::shinobi
