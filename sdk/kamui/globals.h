// The graphics driver's guest words, records and program-image tables, each
// named once by its guest address. Other names a word goes by are in its
// comment. The carried half of the driver adds its words here too.
#pragma once

#include <cstdint>

namespace game::kamui {

// --- results ---
inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kRefused = 0xEEEE;
inline constexpr uint32_t kNoMemory = 3;
inline constexpr uint32_t kNotFound = 7;
inline constexpr uint32_t kBadWorkArea = 18; // also an out-of-range display or palette argument
// The entry line of a routine whose guest address is not known names this:
// there is no machine code to compare with, so its entry hook compares nothing.
inline constexpr uint32_t kNone = 0;

// --- the PowerVR ---
inline constexpr uint32_t kPvrRegisters = 0xA05F8000;
inline constexpr uint32_t kPaletteMemory = 0xA05F9000;
inline constexpr uint32_t kVram64 = 0xA4000000; // texture memory, 64-bit view
inline constexpr uint32_t kVram32 = 0xA5000000; // texture memory, 32-bit view
inline constexpr uint32_t kTmu0Count = 0xFFD8000C;
inline constexpr uint32_t kDmacSar2 = 0xFFA00020;       // DMAC channel 2 source
inline constexpr uint32_t kDmacTcr2 = 0xFFA00028;       // DMAC channel 2 count
inline constexpr uint32_t kDmacChcr2 = 0xFFA0002C;      // DMAC channel 2 control
inline constexpr uint32_t kDmacDmaor = 0xFFA00040;      // DMAC operation register
inline constexpr uint32_t kCh2Destination = 0xA05F6800; // channel-2 DMA: destination, length, start
inline constexpr uint32_t kCh2Length = 0xA05F6804;
inline constexpr uint32_t kCh2Start = 0xA05F6808;
inline constexpr uint32_t kCh2Enable = 0xA05F6884; // written 0 at DMA set-up
inline constexpr uint32_t kCh2Mode = 0xA05F6888;   // written 1 at DMA set-up
inline constexpr uint32_t kHollyNormalStatus = 0xA05F6900;
inline constexpr uint32_t kHollyErrorStatus = 0xA05F6908;
inline constexpr uint32_t kPvrDma =
    0xA05F7C00; // PowerVR DMA: +0 destination, +4 source, +8 length, +0x0C direction, +0x10 ..+0x18 control
inline constexpr uint32_t kPvrDmaProtect = 0xA05F7C80;
inline constexpr uint32_t kTaIspCurrent = 0xA05F8138;
inline constexpr uint32_t kTaNextOpb = 0xA05F8134;
inline constexpr uint32_t kSystemBusRevision = 0xA05F689C;

// --- program-image tables and constants (read at run time) ---
inline constexpr uint32_t kSurfacePixelCodes = 0x8C0CA730;        // 6 words by frame-buffer format
inline constexpr uint32_t kDriverImageWordA = 0x8C0CA748;         // stored at kImagePointerA
inline constexpr uint32_t kDriverImageWordB = 0x8C0CA7A4;         // stored at kImagePointerB
inline constexpr uint32_t kUserClipTemplate = 0x8C0CA7B0;         // 8 words (the clip block's first four)
inline constexpr uint32_t kUserClipHeaderTemplate = 0x8C0CA7D4;   // 7 words
inline constexpr uint32_t kUserClipDataTemplate = 0x8C0CA7F0;     // 16 words
inline constexpr uint32_t kBlockSizes = 0x8C0CA8EC;               // 4 words: object-pointer block size by code
inline constexpr uint32_t kBitsPerPixelGeometry = 0x8C0CA8FC;     // 6 words by display pixel format
inline constexpr uint32_t kScalerFactorsA = 0x8C0CA914;           // 5 words, TA, by PAL-extension index
inline constexpr uint32_t kScalerFactorsB = 0x8C0CA928;           // 5 words, TB
inline constexpr uint32_t kBytesPerPixelDisplay = 0x8C0CA93C;     // 6 words by display pixel format
inline constexpr uint32_t kBytesPerPixelFrame = 0x8C0CA954;       // 6 words by frame-buffer format
inline constexpr uint32_t kFilterModesB = 0x8C0CA96C;             // 5 words
inline constexpr uint32_t kFilterModesA = 0x8C0CA980;             // 5 words
inline constexpr uint32_t kBitsPerPixelDisplay = 0x8C0CA994;      // 6 words by display pixel format
inline constexpr uint32_t kSmallVqCodebook = 0x8C0CA830;          // 7 words by level: codebook bytes
inline constexpr uint32_t kSmallVqCodebookMipmapped = 0x8C0CA84C; // 7 words by level, mipmapped
inline constexpr uint32_t kDriverDescWordA = 0x8C0CA9D4;
inline constexpr uint32_t kDriverDescWordB = 0x8C0CAA34;
// Routines by vertex type that the native background plane calls. The carried
// background set-up reads its own table at kBackgroundRoutinesCarried; a real
// program image may well hold one table at both (the "same table").
inline constexpr uint32_t kBackgroundRoutines = 0x8C0CB4A8;
inline constexpr uint32_t kBackgroundRoutinesCarried = 0x8C0CF1A8; // see kBackgroundRoutines
inline constexpr uint32_t kInterruptAcks = 0x8C0CF170;             // {address, value} by event
inline constexpr uint32_t kFlowControlSetUp = 0x8C0CF1A0;          // nonzero once flow control ran
inline constexpr uint32_t kVersionString = 0x8C0CF2C8;
inline constexpr uint32_t kListRatioThreshold = 0x8C033AD0; // f32
inline constexpr uint32_t kListRatioDivisor = 0x8C033F0C;   // f32
inline constexpr uint32_t kColourScale = 0x8C034FF0;        // f32
inline constexpr uint32_t kFogScale = 0x8C036544;           // f32

// --- texture-memory allocator ---
inline constexpr uint32_t kAreaMode = 0x8C0CF270; // 1 = one area (program image)
inline constexpr uint32_t kAllocSize = 0x8C0CF274;
inline constexpr uint32_t kEntryCount = 0x8C0CF278;
inline constexpr uint32_t kVqCount = 0x8C0CF27C;
inline constexpr uint32_t kArea0Start = 0x8C0CF280;
inline constexpr uint32_t kArea0Size = 0x8C0CF284;
inline constexpr uint32_t kArea1Start = 0x8C0CF288; // also the area-1 threshold
inline constexpr uint32_t kArea1Size = 0x8C0CF28C;
inline constexpr uint32_t kEntryTable = 0x8C0CF290;
inline constexpr uint32_t kUsedTop = 0x8C0CF294; // + 16 x area; tail at +4
inline constexpr uint32_t kFreeTop = 0x8C0CF29C; // + 16 x area; tail at +4
inline constexpr uint32_t kVqChain = 0x8C0CF2B4;
inline constexpr uint32_t kVqTable = 0x8C0CF2B8;
inline constexpr uint32_t kFixedSize = 0x8C0CF2BC;
inline constexpr uint32_t kFixedOffset = 0x8C0CF2C0;
inline constexpr uint32_t kFixedOut = 0x8C0CF2C4;
inline constexpr uint32_t kEntryBytes = 24;
inline constexpr uint32_t kVqRecordBytes = 76;

// --- render settings [display and render registers] ---
inline constexpr uint32_t kSettingHolds = 0x8C10B5EC;
inline constexpr uint32_t kSettingChanges = 0x8C10B5F0;
inline constexpr uint32_t kSlotApply = 0x8C10B5F4;  // + 4 x native-buffer slot
inline constexpr uint32_t kApplyDepth = 0x8C10B5FC; // f32
inline constexpr uint32_t kPlaneDesc = 0x8C10B600;  // 25 words
inline constexpr uint32_t kStrideWidth = 0x8C10B664;
inline constexpr uint32_t kShadowMode = 0x8C10B668;
inline constexpr uint32_t kShadowIntensity = 0x8C10B66C;
inline constexpr uint32_t kCullingValue = 0x8C10B670; // f32
inline constexpr uint32_t kClampMax = 0x8C10B674;
inline constexpr uint32_t kClampMin = 0x8C10B678;
inline constexpr uint32_t kPunchThrough = 0x8C10B67C;
inline constexpr uint32_t kYCoefficientA = 0x8C10B680;
inline constexpr uint32_t kYCoefficientB = 0x8C10B684;

// --- device and display-mode state ---
inline constexpr uint32_t kSystemType = 0x8C10B688;
inline constexpr uint32_t kImagePointerA = 0x8C10B68C;
inline constexpr uint32_t kImagePointerB = 0x8C10B690;
inline constexpr uint32_t kDisplayMode = 0x8C10B694;
inline constexpr uint32_t kDitherWord = 0x8C10B698; // third argument of the display-mode call
inline constexpr uint32_t kVerticalFilter = 0x8C10B69C;
inline constexpr uint32_t kFrameFormat = 0x8C10B6A0;
inline constexpr uint32_t kDisplayChanges = 0x8C10B6A4; // bit 0 sizes, bit 1 filters
inline constexpr uint32_t kFilterMode = 0x8C10B6A8;
inline constexpr uint32_t kModeSet = 0x8C10B6AC;
inline constexpr uint32_t kSpecialFilter = 0x8C10B6B0; // the interlace flag of the render flow
inline constexpr uint32_t kStripMode = 0x8C10B6B4;     // the render flow's one-buffer display flag
inline constexpr uint32_t kBanksInUse = 0x8C10B6B8;

// --- scene list state (descriptor scene_state = kListState) ---
inline constexpr uint32_t kListState = 0x8C10B6BC;
inline constexpr uint32_t kFrameCounter = 0x8C10B6C8; // modulo kBanksInUse
inline constexpr uint32_t kPassNumber = 0x8C10B6CC;
inline constexpr uint32_t kPassCount = 0x8C10B6D0;
inline constexpr uint32_t kSceneState = 0x8C10B6D4; // bits 0-1 state, bit 2 copies suspended
inline constexpr uint32_t kDescriptorWord4 = 0x8C10B6E0;
inline constexpr uint32_t kCurrentLists = 0x8C10B738; // 8 passes x 5 list pointers
inline constexpr uint32_t kBankTables = 0x8C10B7D8;
inline constexpr uint32_t kBankLists = 0x8C10B7F8; // + 160 x bank
inline constexpr uint32_t kBankAreaStarts = 0x8C10BCF8;
inline constexpr uint32_t kDirectLists = 0x8C10BD98;
inline constexpr uint32_t kListSizes = 0x8C10BDB8;
inline constexpr uint32_t kPerPassBuffers = 0x8C10BE58;
inline constexpr uint32_t kTaHandle = 0x8C10BE5C;
inline constexpr uint32_t kNativeHandles = 0x8C10BE60; // two words
inline constexpr uint32_t kFrameHandles = 0x8C10BE68;  // four words
inline constexpr uint32_t kDirectScene = 0x8C10BE78;
inline constexpr uint32_t kVsyncsPerFrame = 0x8C10BE7C;
inline constexpr uint32_t kMachineTexture = 0x8C10BE80;
inline constexpr uint32_t kTextureGranted = 0x8C10BE84;
inline constexpr uint32_t kNativeArea = 0x8C10BE88;
inline constexpr uint32_t kFrameArea = 0x8C10BE8C;
inline constexpr uint32_t kDisplayClip = 0x8C10BE90;    // min x, min y, width, height
inline constexpr uint32_t kRenderClipRect = 0x8C10BEB0; // the clip rectangle of the entry being rendered
inline constexpr uint32_t kRenderTimeout = 0x8C10BEB4;  // the time-out reload
inline constexpr uint32_t kRenderTimeouts = 0x8C10BEB8; // with the next two: 12 bytes cleared at configuration
inline constexpr uint32_t kObjectOverflows = 0x8C10BEBC;
inline constexpr uint32_t kParameterOverflows = 0x8C10BEC0;
inline constexpr uint32_t kNativeStatusCopy = 0x8C10BEC4; // six words of a native buffer's status
inline constexpr uint32_t kListPeaks = 0x8C10BEDC;        // 8 passes x 5 lists, cleared at configuration
inline constexpr uint32_t kDmaTimes = 0x8C10BF7C;         // eight words, TMU ticks
inline constexpr uint32_t kRenderTimes = 0x8C10BF9C;      // ring of eight render times, TMU ticks
inline constexpr uint32_t kDmaStartTime = 0x8C10BFBC;     // TCNT0 at the start of the current list DMA run
inline constexpr uint32_t kRenderTimeIndex = 0x8C10BFC0;  // low byte: the ring's current slot
inline constexpr uint32_t kDisplayDone = 0x8C10BFC4;
inline constexpr uint32_t kVblankCount = 0x8C10BFC8;
inline constexpr uint32_t kUserClipTiles = 0x8C10BFCC; // min x, min y, max x, max y: the strip rectangle in tiles
inline constexpr uint32_t kQueueForVsync = 0x8C10BFDC;
inline constexpr uint32_t kImmediateRender = 0x8C10BFE0;
inline constexpr uint32_t kCallback8Arg = 0x8C10BFE4; // the overflow reason: 2 vertex buffer, 3 parameter area
inline constexpr uint32_t kConfigBit8 = 0x8C10BFE8;
inline constexpr uint32_t kPalExtMode = 0x8C10BFEC; // also callback 11's argument
inline constexpr uint32_t kPalExtWordA = 0x8C10BFF0;
inline constexpr uint32_t kPalExtWordB = 0x8C10BFF4;
inline constexpr uint32_t kNoVblankWait = 0x8C10BFF8;
inline constexpr uint32_t kFlowBanks = 0x8C10BFFC; // the number of vertex buffers
inline constexpr uint32_t kFlowNativeCount = 0x8C10C000;
inline constexpr uint32_t kFlowFrameCount = 0x8C10C004;
inline constexpr uint32_t kFlowCleared = 0x8C10C008; // 40 bytes: the lock masks, pending unlocks, holds
// The three lock kinds (vertex, native, frame buffers) keep their count, lock
// mask, pending unlocks and hold flag at these bases + 4 x kind; the vertex
// lock mask is kFlowCleared, the vertex count kFlowBanks.
inline constexpr uint32_t kPendingUnlocks = 0x8C10C014;
inline constexpr uint32_t kLockHolds = 0x8C10C020;
inline constexpr uint32_t kFrameLocks = 0x8C10C010;    // frame-buffer lock mask
inline constexpr uint32_t kNativeLocks = 0x8C10C00C;   // native-buffer lock mask
inline constexpr uint32_t kNativePending = 0x8C10C018; // pending native-buffer unlocks
inline constexpr uint32_t kNativeHold = 0x8C10C024;    // native-buffer hold flag
inline constexpr uint32_t kRenderQueue = 0x8C10C02C;   // 8 x 560 bytes
inline constexpr uint32_t kQueueEntryBytes = 560;
inline constexpr uint32_t kQueueEntries = 8;
inline constexpr uint32_t kFlowNative = 0x8C10D1B0; // two words
inline constexpr uint32_t kFlowFrames = 0x8C10D1B8; // four words
inline constexpr uint32_t kFlowLocks = 0x8C10D1C8;  // four words: the field parity of each frame buffer
inline constexpr uint32_t kImmediateFlag = 0x8C10D1AC;
inline constexpr uint32_t kCurrentEntry = 0x8C10D1D8; // the entry last taken: the passes' entry
inline constexpr uint32_t kRenderBusy = 0x8C10D1DC;
inline constexpr uint32_t kEntryRendering = 0x8C10D1E0; // the entry being rendered
inline constexpr uint32_t kEntryRendered = 0x8C10D1E4;  // the entry whose render ended last
inline constexpr uint32_t kDisplayPending = 0x8C10D1E8;
inline constexpr uint32_t kFrameOnDisplay = 0x8C10D1EC; // -1 none
inline constexpr uint32_t kEntryOnDisplay = 0x8C10D1F0;
inline constexpr uint32_t kDisplayVsyncCount = 0x8C10D1F4; // of the entry on display
inline constexpr uint32_t kLastTaDma = 0x8C10D200;
inline constexpr uint32_t kFlowPassCount = 0x8C10D1F8;
inline constexpr uint32_t kFrameIndex = 0x8C10D1FC;
inline constexpr uint32_t kRenderCountdown = 0x8C10D204; // time-out countdown of the render under way
inline constexpr uint32_t kRenderCounter = 0x8C10D208;   // the sequence counter of queue entries
inline constexpr uint32_t kCurrentNative = 0x8C10D20C;
inline constexpr uint32_t kAlternating = 0x8C10D210;
inline constexpr uint32_t kBackgroundState = 0x8C10D214;  // six words (the strip-head copy)
inline constexpr uint32_t kFaceBaseColour = 0x8C10D224;   // its word 4: the face base colour, packed ARGB
inline constexpr uint32_t kFaceOffsetColour = 0x8C10D228; // its word 5: the face offset colour

// --- display state (state record of the display module) ---
inline constexpr uint32_t kDisplayModule = 0x8C10D22C;
inline constexpr uint32_t kModeFlags = 0x8C10D244; // the display state record: +0 display mode flags; also displayState
inline constexpr uint32_t kPixelFormat = 0x8C10D248;
inline constexpr uint32_t kTimingProgrammer = 0x8C10D24C; // display state +8
inline constexpr uint32_t kClipXImage = 0x8C10D250;
inline constexpr uint32_t kClipYImage = 0x8C10D254;
inline constexpr uint32_t kThreeFields = 0x8C10D258;
inline constexpr uint32_t kReadSizeImage = 0x8C10D25C;
inline constexpr uint32_t kStrideImage = 0x8C10D260;
inline constexpr uint32_t kReadControlImage = 0x8C10D264;
inline constexpr uint32_t kWriteControlImage = 0x8C10D268;
inline constexpr uint32_t kSyncControlImage = 0x8C10D27C;
inline constexpr uint32_t kHblankIntImage = 0x8C10D280;
inline constexpr uint32_t kVblankIntImage = 0x8C10D284;
inline constexpr uint32_t kHblankImage = 0x8C10D288;
inline constexpr uint32_t kLoadImage = 0x8C10D28C;
inline constexpr uint32_t kVblankImage = 0x8C10D290;
inline constexpr uint32_t kSyncWidthImage = 0x8C10D294;
inline constexpr uint32_t kYCoefficientImage = 0x8C10D298;
inline constexpr uint32_t kScalerImage = 0x8C10D29C;
inline constexpr uint32_t kOutputControlImage = 0x8C10D2A0;
inline constexpr uint32_t kHstartImage = 0x8C10D2A4;
inline constexpr uint32_t kVstartImage = 0x8C10D2A8;
inline constexpr uint32_t kScreenWidth = 0x8C10D2B4;
inline constexpr uint32_t kScreenHeight = 0x8C10D2B8;
inline constexpr uint32_t kTimingWordA = 0x8C10D2BC;
inline constexpr uint32_t kLineOffset = 0x8C10D2C0; // signed
inline constexpr uint32_t kXSize = 0x8C10D2C4;
inline constexpr uint32_t kYSize = 0x8C10D2C8;
inline constexpr uint32_t kHstartCopy = 0x8C10D2CC;
inline constexpr uint32_t kVstartField1 = 0x8C10D2D0;
inline constexpr uint32_t kVstartField2 = 0x8C10D2D4;
inline constexpr uint32_t kField1Offset = 0x8C10D2D8;
inline constexpr uint32_t kField2Offset = 0x8C10D2DC;
inline constexpr uint32_t kRenderTilesX = 0x8C10D2E0;
inline constexpr uint32_t kRenderTilesY = 0x8C10D2E4;
inline constexpr uint32_t kGeometryCleared = 0x8C10D2E8; // two words
inline constexpr uint32_t kVgaLinesA = 0x8C10D2F0;
inline constexpr uint32_t kVgaLinesB = 0x8C10D2F4;
inline constexpr uint32_t kVgaLines = 0x8C10D2F8;
inline constexpr uint32_t kStripEnabled = 0x8C10D2FC;
inline constexpr uint32_t kStripSize = 0x8C10D300;
inline constexpr uint32_t kPalExtIndex = 0x8C10D304;
inline constexpr uint32_t kPalExtCallback = 0x8C10D308;     // display state +196
inline constexpr uint32_t kFrameHandleRecords = 0x8C10D30C; // four of 52 bytes
inline constexpr uint32_t kFrameHandleBytes = 52;

// --- driver object and modules ---
inline constexpr uint32_t kDriverObject = 0x8C10D3DC;
inline constexpr uint32_t kDriverDesc = 0x8C10D3F4;
inline constexpr uint32_t kDriverAddModule = 0x8C10D3F0; // driver object +20
inline constexpr uint32_t kPvr2Module = 0x8C10E948;
inline constexpr uint32_t kPvr2State = 0x8C10E960; // +0 chip version
inline constexpr uint32_t kBusValue = 0x8C10E964;  // bit 7: region array starts with an empty entry
inline constexpr uint32_t kBusRevision = 0x8C10E96C;
inline constexpr uint32_t kPvr2SystemType = 0x8C10E970;
inline constexpr uint32_t kAsyncCopies = 0x8C10E974;
inline constexpr uint32_t kLastTextureDma = 0x8C10E978;
inline constexpr uint32_t kCallbackModule = 0x8C10D62C;
inline constexpr uint32_t kCallbackTable = 0x8C10D644; // +0 count, +4 default, +8 entries
inline constexpr uint32_t kDefaultCallbackWord = 0x8C10D648;
inline constexpr uint32_t kCallbacks = 0x8C10D64C; // {function, argument} x 16
inline constexpr uint32_t kInterruptModule = 0x8C10D904;
inline constexpr uint32_t kInterruptRecord = 0x8C10D6CC;
inline constexpr uint32_t kInterruptLevel = 0x8C10D6D0; // interrupt record +4
inline constexpr uint32_t kSavedLevel = 0x8C10D6D4;     // interrupt record +8
inline constexpr uint32_t kEvents = 0x8C10D6FC;         // {handler, number, argument, chain handle} x 32
inline constexpr uint32_t kEventBeingHandled = 0x8C10D91C;
inline constexpr uint32_t kTaModule = 0x8C10EDFC;
inline constexpr uint32_t kDmaRecordPointer = 0x8C10D628;

// --- fog and palette ---
inline constexpr uint32_t kFogTable = 0x8C10D418; // 128 words
inline constexpr uint32_t kFogChanges = 0x8C10D618;
inline constexpr uint32_t kFogVertexColour = 0x8C10D61C;
inline constexpr uint32_t kFogTableColour = 0x8C10D620;
inline constexpr uint32_t kFogDensity = 0x8C10D624;
inline constexpr uint32_t kShadowPalette = 0x8C10D938; // 1,024 words
inline constexpr uint32_t kPaletteChanges = 0x8C10E938;
inline constexpr uint32_t kPaletteMaskLow = 0x8C10E93C;
inline constexpr uint32_t kPaletteMaskHigh = 0x8C10E940;
inline constexpr uint32_t kPaletteMode = 0x8C10E944;

// --- background plane image ---
inline constexpr uint32_t kPlaneImageSize = 0x8C10E980;
inline constexpr uint32_t kPlaneImage = 0x8C10E984;

// --- TA driver object ---
inline constexpr uint32_t kTaObject = 0x8C10EA44;
inline constexpr uint32_t kTaSlotMask = 0x8C10EA48;    // +4, the registered-buffer mask
inline constexpr uint32_t kTaCount = 0x8C10EA4C;       // +8
inline constexpr uint32_t kTaMaximum = 0x8C10EA50;     // +12
inline constexpr uint32_t kNativeBuffers = 0x8C10EA5C; // +24, four records of 140 bytes
inline constexpr uint32_t kNativeBufferBytes = 140;
inline constexpr uint32_t kPacketMask = 0x8C10EC8C;  // +584
inline constexpr uint32_t kPacketCount = 0x8C10EC90; // +588
inline constexpr uint32_t kPackets = 0x8C10EC98;     // +596, eight of 44 bytes
inline constexpr uint32_t kPacketBytes = 44;
inline constexpr uint32_t kLastScaler = 0x8C10EDF8; // +948

// --- DMA ---
inline constexpr uint32_t kDmaArea = 0x8C122C40; // 6,208 bytes
inline constexpr uint32_t kDmaNextId = 0x8C122C44;
inline constexpr uint32_t kDmaNesting = 0x8C122C48;
inline constexpr uint32_t kDmaSavedMask = 0x8C122C4C;
inline constexpr uint32_t kDmaErrorCallbacks = 0x8C122C50; // channels 0 and 1
inline constexpr uint32_t kDmaActivePvr = 0x8C122C58;
inline constexpr uint32_t kDmaActiveCh2 = 0x8C122C5C; // also the DMA error callbacks' argument
inline constexpr uint32_t kDmaBusy = 0x8C122C60;      // + 4 x ring
inline constexpr uint32_t kDmaRings = 0x8C122C6C;     // + 6 x ring: tail, head, count (u16)
inline constexpr uint32_t kDmaRecords = 0x8C122C80;   // + 0x800 x ring
inline constexpr uint32_t kDmaRecordBytes = 64;

// --- the system library's interrupt chains and store-queue addresses, called
// as C++ (the tests double them at these entries) ---
inline constexpr uint32_t kSyChainAddHandler = 0x8C042CE0;
inline constexpr uint32_t kSyChainDeleteHandler = 0x8C043098;
inline constexpr uint32_t kSySqStart = 0x8C044594;
inline constexpr uint32_t kSySqEnd = 0x8C0445B6;

// --- guest routines called by address ---
inline constexpr uint32_t kEndOfRenderHandler = 0x8C031FF6;    // kmiFLWCTRLEORCallBackFunc
inline constexpr uint32_t kVsyncHandler = 0x8C031F26;          // kmiFLWCTRLVsyncCallBackFunc
inline constexpr uint32_t kObjectOverflow = 0x8C031820;        // kmiFLWCTRLOBJOverflowCallback
inline constexpr uint32_t kParameterOverflow = 0x8C031860;     // kmiFLWCTRLITPOverflowCallback
inline constexpr uint32_t kHsyncEventHandler = 0x8C0347C0;     // FUN_8c0347c0, event 30
inline constexpr uint32_t kEvent26Handler = 0x8C0347CE;        // FUN_8c0347ce
inline constexpr uint32_t kCallback8Function = 0x8C0347DC;     // FUN_8c0347dc
inline constexpr uint32_t kCallback11Function = 0x8C0347E0;    // FUN_8c0347e0
inline constexpr uint32_t kPalExtDefaultOfDevice = 0x8C0347E6; // FUN_8c0347e6
inline constexpr uint32_t kPalExtDefault = 0x8C038700;
inline constexpr uint32_t kChainWalk = 0x8C03C380;      // FUN_8c03c380
inline constexpr uint32_t kStripTileOrder = 0x8C03E600; // kmiHolizontalStripBufferArray
inline constexpr uint32_t kInitNtsc = 0x8C03BB20;
inline constexpr uint32_t kInitPal = 0x8C03BD60;
inline constexpr uint32_t kInitJamma15 = 0x8C03B740;
inline constexpr uint32_t kInitJamma31 = 0x8C03B9E0;
inline constexpr uint32_t kDmaDoneHandler = 0x8C037B68;  // kmiCallbackError
inline constexpr uint32_t kStripRegionTile = 0x8C032F40; // FUN_8c032f40
inline constexpr uint32_t kImmediateBlock = 0x8C0CF5A0;  // 32 bytes sent in place of the open list
// The two list-DMA completions of the render flow have no known guest
// address: a request set up by the flow names none, and its completion is
// made by whoever drives the flow.
inline constexpr uint32_t kEndOfVertexDma = 0;
inline constexpr uint32_t kEndOfPassDma = 0;

} // namespace game::kamui
