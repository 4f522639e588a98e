// The game core's words in guest memory: start-up, the frame loop and scene
// modes, options and save settings, sound control. Other names of each word
// stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::core {

// Raised at the end of every gameFrame, in every scene. Also tickCounter;
// "frameCounter" names this and playFrameCount elsewhere, so it names neither.
inline constexpr uint32_t kFrameCount = 0x8C15C524;
// Raised after the draws of every frame in which lists 0-5 ran (demoStart
// writes it too). Also frameCounter, taskFrames, "the frame counter word".
inline constexpr uint32_t kPlayFrameCount = 0x8C15C528;
// Two words: the pad copies. Also padCopy; "padRecords" elsewhere names this
// word wrongly.
inline constexpr uint32_t kPadCopies = 0x8C15C4FC;
// Two words: the peripheral records.
inline constexpr uint32_t kPadRecords = 0x8C15C504;
// Two bytes, one per player. Also playerJoined.
inline constexpr uint32_t kPlayerJoinMarks = 0x8C15C518;
// Also playTimeFrames.
inline constexpr uint32_t kPlayTime = 0x8C15C51C;
// Also playTimeState.
inline constexpr uint32_t kPlayTimeOpen = 0x8C15C520;
// The rankings-after-game flag.
inline constexpr uint32_t kAfterGameRanking = 0x8C15C530;
// Also extraShipOption.
inline constexpr uint32_t kExtendOption = 0x8C15C534;
// A byte; readers that take a word use only its low byte.
inline constexpr uint32_t kDifficulty = 0x8C15C53C;
// Also shipsOption.
inline constexpr uint32_t kLivesOption = 0x8C15C540;
// Also idleDimmerOn, idleDimmerArmed.
inline constexpr uint32_t kIdleDimmer = 0x8C15C54C;
// Bit p: player p may not pause; ORed with 3 at each scene entry; also set
// when player p loses its last ship. Also playersDefeated, "players-out mask".
inline constexpr uint32_t kPauseLock = 0x8C15C570;
// Also demoMode, "attract-demo flag".
inline constexpr uint32_t kDemoFlag = 0x8C15C584;
// Nonzero (save byte 16, default 1) places points unturned; 0 turns them a
// quarter turn. Also horizontalScreen, "vertical-screen flag".
inline constexpr uint32_t kVerticalScreen = 0x8C1CB150;
// 1 stereo, 0 mono, 255 not chosen yet. The "output mode".
inline constexpr uint32_t kStereoOutput = 0x8C1CB738;
// While nonzero no sound starts and the single stops do nothing. Also the
// "sound-stop hold", "sound-off flag", "sound-block byte".
inline constexpr uint32_t kSoundHold = 0x8C1CB73C;
// Also saveRequest.
inline constexpr uint32_t kAutosavePending = 0x8C1D138C;

// Seven list records {head, tail} of the task system, list n at + 8n.
inline constexpr uint32_t kTaskLists = 0x8C15C594;
inline constexpr uint32_t kTaskListCount = 7;
// 0: run the current scene; 1 to 12: start that scene at the next frame.
inline constexpr uint32_t kGameMode = 0x8C15C564;
// The scene now running (1 to 12, numbered as the modes).
inline constexpr uint32_t kSceneId = 0x8C15C560;
// Two words, per player, raised with playTime.
inline constexpr uint32_t kPlayerFrames = 0x8C15C510;
// 0 running, 1 paused; above 1 a countdown to the pause.
inline constexpr uint32_t kPauseState = 0x8C15C578;
// 1 or 2: the player whose start press paused; 0 none.
inline constexpr uint32_t kPausedBy = 0x8C15C574;
// A request to leave the paused state, cleared every frame.
inline constexpr uint32_t kPauseResume = 0x8C15C56C;
// 1 while sequences and effects are held.
inline constexpr uint32_t kSoundsPaused = 0x8C15C568;
// 1 while the screen is dimmed.
inline constexpr uint32_t kIdleDimmed = 0x8C15C550;
// Darkness of the dimmed screen.
inline constexpr uint32_t kIdleDimLevel = 0x8C15C548;
// u16: idle frames counted towards dimming.
inline constexpr uint32_t kIdleFrames = 0x8C15C544;
// Difficulty chosen at mode select.
inline constexpr uint32_t kChosenDifficulty = 0x8C15C538;
// The rankings screen was entered from the menu.
inline constexpr uint32_t kRankingsFromMenu = 0x8C15C52C;
// Play-area option copied from the save block.
inline constexpr uint32_t kPlayAreaVariant = 0x8C1CB14C;
// 1 while the frame loop may end; 0 while a save is being written.
inline constexpr uint32_t kQuitAllowed = 0x8C1520C4;
// Set to 1 to end the frame loop.
inline constexpr uint32_t kQuitRequest = 0x8C1520C8;
// Heap blocks of the frame loop's buffers.
inline constexpr uint32_t kTextureWorkBuffer = 0x8C1520CC; // 0x80000 bytes
inline constexpr uint32_t kTextureSystemArea = 0x8C1520D0; // 46,080 bytes
inline constexpr uint32_t kTextureManageArea = 0x8C1520D4; // 0x6C00 bytes
inline constexpr uint32_t kVertexWorkArea = 0x8C1520D8;    // 0x40000 bytes
inline constexpr uint32_t kMatrixStack = 0x8C1520DC;       // 2,048 bytes
// The vertex-buffer description record: word 0 the buffer, word 1 its size.
inline constexpr uint32_t kVertexBufferInfo = 0x8C1520E0;
inline constexpr uint32_t kVertexBufferInfoSize = 52;
// The save block, 15,412 bytes: identification text, checksum, options,
// counters and ranking tables.
inline constexpr uint32_t kSaveBlock = 0x8C1CD758;
inline constexpr uint32_t kSaveBlockSize = 15412;
// Save-block bytes the frame code reads.
inline constexpr uint32_t kSaveSumWord = 12;
// The screen option that optionsApply copies to kVerticalScreen.
inline constexpr uint32_t kSaveVerticalScreen = 16;
inline constexpr uint32_t kSaveRotatedControls = 17;
inline constexpr uint32_t kSaveAutosave = 18;
// s8 each: the two screen-offset bytes, which shift the boss gauge and timer.
inline constexpr uint32_t kSaveScreenOffset1 = 34;
inline constexpr uint32_t kSaveScreenOffset2 = 35;
// The ranking tables: four sets of 12 tables of 20 entries of 16 bytes.
inline constexpr uint32_t kSaveRankings = 52;

// A task: a 24-byte header before the actor's data (offsets from the header).
inline constexpr uint32_t kTaskHeader = 24;
inline constexpr uint32_t kTaskLevel = 0;     // u8: 128 when created
inline constexpr uint32_t kTaskCountdown = 1; // u8: kill countdown, 0 alive
inline constexpr uint32_t kTaskUpdate = 4;    // guest code address, 0 none
inline constexpr uint32_t kTaskDraw = 8;
inline constexpr uint32_t kTaskDestructor = 12;
inline constexpr uint32_t kTaskPrevious = 16;
inline constexpr uint32_t kTaskNext = 20;

// The game's copies of the pads and the peripheral records: 52 bytes, button
// words held at +8, its complement at +12, newly pressed at +16, newly
// released at +20.
inline constexpr uint32_t kPadSize = 52;
inline constexpr int32_t kPadWords = kPadSize / 4; // the word count the 4-byte copy and fill take
inline constexpr uint32_t kPadHeld = 8;
inline constexpr uint32_t kPadPressed = 16;
inline constexpr uint32_t kButtonStart = 0x8;

// Disc files: the asynchronous read and the ten directories.
inline constexpr uint32_t kFileReadHandle = 0x8C15C5D0; // GDS_FS_HANDLE, 0 when no read runs
inline constexpr uint32_t kFileReadBuffer = 0x8C15C5D4;
inline constexpr uint32_t kFileReadSize = 0x8C15C5D8;
inline constexpr uint32_t kFileDirs = 0x8C1CA85C; // 10 directory record tables
inline constexpr uint32_t kFileDirCount = 10;
// The fixed text of a failed read (the disc error screen's third line).
inline constexpr uint32_t kReadErrorText = 0x8C0CF8B0;

// Banks: sixteen records of 64 bytes.
inline constexpr uint32_t kBanks = 0x8C1CA888;
inline constexpr uint32_t kBankCount = 16;
inline constexpr uint32_t kBankSize = 64;
inline constexpr uint32_t kBankName = 0;     // 32 bytes, zero-terminated
inline constexpr uint32_t kBankState = 32;   // u8: 255 empty, 1 queued, 2 loading, 0 loaded
inline constexpr uint32_t kBankDone = 33;    // u8: file-list entries processed
inline constexpr uint32_t kBankEntries = 34; // u8: file-list entries before the end marker
inline constexpr uint32_t kBankTexFlag = 35; // u8: 255 has texture files, 1 their textures loaded
inline constexpr uint32_t kBankLoader = 36;  // loader state (asynchronous) or progress callback
inline constexpr uint32_t kBankModels = 40;  // heap block of 20-byte model entries
inline constexpr uint32_t kBankModelCount = 44;
inline constexpr uint32_t kBankFileTex = 48; // heap block of 8-byte file-texture entries
inline constexpr uint32_t kBankTexList = 52; // NJS_TEXLIST: names block, then its count
inline constexpr uint32_t kBankTexCount = 56;
inline constexpr uint32_t kBankFileCount = 60;
inline constexpr uint32_t kBankLoaderBusy = 0x8C1CA884;      // u8: one bank's load holds the loader
inline constexpr uint32_t kTextureLoaderActive = 0x8C15C5CC; // u8: a stepwise texture load runs

// A bank's model entry (20 bytes).
inline constexpr uint32_t kModelEntrySize = 20;
inline constexpr uint32_t kModelTexFlag = 0;     // u8: 255 created, 1 textures loaded
inline constexpr uint32_t kModelMotionCount = 1; // u8
inline constexpr uint32_t kModelTexList = 4;     // NJTL data (NJS_TEXLIST)
inline constexpr uint32_t kModelTexList2 = 8;    // the NJTL data again, or the list's second half
inline constexpr uint32_t kModelObject = 12;     // NJCM data
inline constexpr uint32_t kModelMotions = 16;    // heap block of pointers to NMDM data

// The bank loader's state (64 bytes).
inline constexpr uint32_t kLoaderSize = 64;
inline constexpr uint32_t kLoaderAsync = 0; // u8
inline constexpr uint32_t kLoaderPhase = 1; // u8: 0 waiting, 1 file list, 2 bank textures, else finished
inline constexpr uint32_t kLoaderStep = 2;  // u8: step within the current file
inline constexpr uint32_t kLoaderBank = 4;
inline constexpr uint32_t kLoaderFile = 8;     // current file-list entry (16 bytes)
inline constexpr uint32_t kLoaderModel = 12;   // current model entry
inline constexpr uint32_t kLoaderFileTex = 16; // current file-texture entry
inline constexpr uint32_t kLoaderName = 20;    // current texture name entry
inline constexpr uint32_t kLoaderTexIndex = 24;
inline constexpr uint32_t kLoaderNamed = 28; // textures named so far
inline constexpr uint32_t kLoaderText = 32;  // 32-byte error message

// The memory units' screens, two of each (player 0, player 1).
inline constexpr uint32_t kVmuImages = 0x8C1CB740; // 192 bytes each: 32 rows of three u16
inline constexpr uint32_t kVmuImageSize = 192;
inline constexpr uint32_t kVmuState = 0x8C1CB8C0;
inline constexpr uint32_t kVmuNextState = 0x8C1CB8C4;
inline constexpr uint32_t kVmuAnimFrame = 0x8C1CB8C8;
inline constexpr uint32_t kVmuAnimTick = 0x8C1CB8CC;

// The memory card's save file.
inline constexpr uint32_t kSaveHeader = 0x8C1CB8D4; // BUS_BACKUPFILEHEADER, 96 bytes
inline constexpr uint32_t kSaveImage = 0x8C1CB934;  // heap block of the file image, 0 when none
// The card file's texts and pictures in the program image: its name (every
// card call passes it), the identification text a save block starts with,
// three 512-byte icon pictures and their palette, the application name (16
// bytes, no NUL) and the card's and the file manager's comments.
inline constexpr uint32_t kSaveFileName = 0x8C0D0478;
inline constexpr uint32_t kSaveIdText = 0x8C0D0488;

// Image data the core's routines read.
// The float the distance of a sound's place scales its level by.
inline constexpr uint32_t kLevelFactor = 0x8C06C6F0;
// Bank 0, the common data that the start-up loads: its name and file list.
inline constexpr uint32_t kCommonBankName = 0x8C0CFD04;
inline constexpr uint32_t kCommonFileList = 0x8C0D0CAC;
// The message format of a file that cannot be read.
inline constexpr uint32_t kReadFailFormat = 0x8C0CF96D;
// The memory card screen's pictures and glyphs.
inline constexpr uint32_t kIdlePicture = 0x8C0CFD30;
inline constexpr uint32_t kSavePictures[2] = {0x8C0CFE10, 0x8C0CFED0};
inline constexpr uint32_t kLoadPicture = 0x8C0CFF70;
inline constexpr uint32_t kDonePicture = 0x8C0D00F0;
inline constexpr uint32_t kFailedPicture = 0x8C0D01B0;
inline constexpr uint32_t kChainPicture = 0x8C0D03B0;
inline constexpr uint32_t kDigitGlyphs = 0x8C0D0270;
inline constexpr uint32_t kBlankGlyph = 0x8C0D0250;
inline constexpr uint32_t kSaveIcons = 0x8C0D0494;
inline constexpr uint32_t kSaveIconPalette = 0x8C0D0A94;
inline constexpr uint32_t kSaveAppName = 0x8C0D0AB4;
inline constexpr uint32_t kSaveCardComment = 0x8C0D0AC4;
inline constexpr uint32_t kSaveManagerComment = 0x8C0D0AD4;
inline constexpr uint32_t kCardWork = 0x8C1CB938; // the backup library's work area

// The texture work buffer every texture and palette file is read through.
inline constexpr uint32_t kTextureBufferSize = 0x8C15C490; // s32, a multiple of 2,048
inline constexpr uint32_t kTextureBuffer = 0x8C15C494;

// The texture archive reader's cursor.
inline constexpr uint32_t kPvmBase = 0x8C15C498;
inline constexpr uint32_t kPvmPosition = 0x8C15C49C;

// The stepwise texture loader.
inline constexpr uint32_t kStepStopValue = 0x8C15C4A0; // stop value of the continue flag (0)
inline constexpr uint32_t kStepHandle = 0x8C15C4A4;    // the open texture file
inline constexpr uint32_t kStepMemory = 0x8C15C4A8;    // 1: the entry is of the memory kind
inline constexpr uint32_t kStepList = 0x8C15C4AC;
inline constexpr uint32_t kStepEntry = 0x8C15C4B0; // the current entry's NJS_TEXNAME
inline constexpr uint32_t kStepIndex = 0x8C15C4B4;
inline constexpr uint32_t kStepManage = 0x8C15C4B8; // texture-manage number
inline constexpr uint32_t kStepHeader = 0x8C15C4BC; // NJS_PVRHEADERDATA, 8 bytes
inline constexpr uint32_t kStepFileSectors = 0x8C15C4C4;
inline constexpr uint32_t kStepBufferSectors = 0x8C15C4C8;
inline constexpr uint32_t kStepSectorsLeft = 0x8C15C4CC;
inline constexpr uint32_t kStepUploaded = 0x8C15C4D0; // bytes uploaded: the next piece's offset
inline constexpr uint32_t kStepPieceBytes = 0x8C15C4D4;
inline constexpr uint32_t kStepPieceData = 0x8C15C4D8;
inline constexpr uint32_t kStepTransferPolls = 0x8C15C4DC;
inline constexpr uint32_t kStepBusyPolls = 0x8C15C4E0;
inline constexpr uint32_t kStepBuffer = 0x8C15C4E4;
inline constexpr uint32_t kStepBufferSize = 0x8C15C4E8;
inline constexpr uint32_t kStepResult = 0x8C15C4EC;   // the last step's result
inline constexpr uint32_t kStepFunction = 0x8C15C4F0; // the state function being run
inline constexpr uint32_t kStepPosition = 0x8C15C4F4; // list position
inline constexpr uint32_t kStepState = 0x8C15C4F8;    // 0 idle, 1-9

// Sound: the driver's ports, the slots the requests fill, the bank lists.
inline constexpr uint32_t kMidiPorts = 0x8C1CB22C; // 8 records of 32 bytes: +0 port reference, +4 status
inline constexpr uint32_t kShotPorts = 0x8C1CB39C; // 20 records of 32 bytes
inline constexpr uint32_t kPortRecordSize = 32;
inline constexpr uint32_t kSequenceSlots = 0x8C1CB32C; // 8 SoundSlot records
inline constexpr uint32_t kEffectSlots = 0x8C1CB61C;   // 20 SoundSlot records
inline constexpr uint32_t kSoundSlotSize = 14;
// SoundSlot fields.
inline constexpr uint32_t kSlotState = 0;   // u8: 0 free, 1 playing, 2 start requested, 3 paused
inline constexpr uint32_t kSlotStarted = 1; // u8: the driver has reported it playing
inline constexpr uint32_t kSlotPause = 2;   // u8: pause request
inline constexpr uint32_t kSlotFading = 3;  // u8: fading out (effects)
inline constexpr uint32_t kSlotAge = 4;     // u16: frames played
inline constexpr uint32_t kSlotNumber = 6;  // u16: sound number
inline constexpr uint32_t kSlotBank = 8;    // u8: driver bank
inline constexpr uint32_t kSlotIndex = 9;   // u8: number within the bank
inline constexpr uint32_t kSlotPriority = 10;
inline constexpr uint32_t kSlotBase = 11;  // s8: base level
inline constexpr uint32_t kSlotLevel = 12; // s8: level sent to the driver
inline constexpr uint32_t kSlotPan = 13;   // s8
inline constexpr uint32_t kSequenceSlotCount = 8;
inline constexpr uint32_t kEffectSlotCount = 20;
inline constexpr uint32_t kSoundListNames = 0x8C1CB19C; // 4 names of 32 bytes
inline constexpr uint32_t kSoundListNameSize = 32;
inline constexpr uint32_t kSoundLists = 0x8C1CB21C; // 4 loaded bank-list files
inline constexpr uint32_t kSoundPlaceCount = 4;
inline constexpr uint32_t kSoundBlock = 0x8C1CB734; // SDS_MEMBLK

inline constexpr names::Global kNames[] = {
    {kPadCopies, 8, "padCopies"},
    {kPadRecords, 8, "padRecords"},
    {kPlayerJoinMarks, 2, "playerJoinMarks"},
    {kPlayTime, 4, "playTime"},
    {kPlayTimeOpen, 1, "playTimeOpen"},
    {kFrameCount, 4, "frameCount"},
    {kPlayFrameCount, 4, "playFrameCount"},
    {kAfterGameRanking, 1, "afterGameRanking"},
    {kExtendOption, 1, "extendOption"},
    {kDifficulty, 1, "difficulty"},
    {kLivesOption, 1, "livesOption"},
    {kIdleDimmer, 1, "idleDimmer"},
    {kPauseLock, 1, "pauseLock"},
    {kDemoFlag, 1, "demoFlag"},
    {kVerticalScreen, 1, "verticalScreen"},
    {kStereoOutput, 1, "stereoOutput"},
    {kSoundHold, 1, "soundHold"},
    {kAutosavePending, 1, "autosavePending"},
    {kTaskLists, 56, "taskLists"},
    {kGameMode, 1, "gameMode"},
    {kSceneId, 1, "sceneId"},
    {kPlayerFrames, 8, "playerFrames"},
    {kPauseState, 1, "pauseState"},
    {kPausedBy, 1, "pausedBy"},
    {kPauseResume, 1, "pauseResume"},
    {kSoundsPaused, 1, "soundsPaused"},
    {kIdleDimmed, 1, "idleDimmed"},
    {kIdleDimLevel, 1, "idleDimLevel"},
    {kIdleFrames, 2, "idleFrames"},
    {kChosenDifficulty, 1, "chosenDifficulty"},
    {kRankingsFromMenu, 1, "rankingsFromMenu"},
    {kPlayAreaVariant, 1, "playAreaVariant"},
    {kQuitAllowed, 4, "quitAllowed"},
    {kQuitRequest, 4, "quitRequest"},
    {kTextureWorkBuffer, 4, "textureWorkBuffer"},
    {kTextureSystemArea, 4, "textureSystemArea"},
    {kTextureManageArea, 4, "textureManageArea"},
    {kVertexWorkArea, 4, "vertexWorkArea"},
    {kMatrixStack, 4, "matrixStack"},
    {kVertexBufferInfo, kVertexBufferInfoSize, "vertexBufferInfo"},
    {kSaveBlock, kSaveBlockSize, "SaveBlock"},
    {kFileReadHandle, 4, "fileReadHandle"},
    {kFileReadBuffer, 4, "fileReadBuffer"},
    {kFileReadSize, 4, "fileReadSize"},
    {kFileDirs, 40, "fileDirs"},
    {kBanks, kBankCount* kBankSize, "Bank"},
    {kBankLoaderBusy, 1, "bankLoaderBusy"},
    {kTextureLoaderActive, 1, "textureLoaderActive"},
    {kVmuImages, 2 * kVmuImageSize, "vmuImages"},
    {kCardWork, 4, "cardWork"}, // its first word: the area's size is the backup library's
    {kVmuState, 2, "vmuState"},
    {kVmuNextState, 2, "vmuNextState"},
    {kVmuAnimFrame, 2, "vmuAnimFrame"},
    {kVmuAnimTick, 2, "vmuAnimTick"},
    {kSaveHeader, 96, "saveHeader"},
    {kSaveImage, 4, "saveImage"},
    {kTextureBufferSize, 4, "textureBufferSize"},
    {kTextureBuffer, 4, "textureBuffer"},
    {kPvmBase, 4, "pvmBase"},
    {kPvmPosition, 4, "pvmPosition"},
    {kMidiPorts, 8 * kPortRecordSize, "midiPorts"},
    {kShotPorts, 20 * kPortRecordSize, "shotPorts"},
    {kSequenceSlots, 8 * kSoundSlotSize, "sequenceSlots"},
    {kEffectSlots, 20 * kSoundSlotSize, "effectSlots"},
    {kSoundListNames, 4 * kSoundListNameSize, "soundListNames"},
    {kSoundLists, 16, "soundLists"},
    {kSoundBlock, 4, "soundBlock"},
    {kStepStopValue, 4, "stepStopValue"},
    {kStepHandle, 4, "stepHandle"},
    {kStepMemory, 4, "stepMemory"},
    {kStepList, 4, "stepList"},
    {kStepEntry, 4, "stepEntry"},
    {kStepIndex, 4, "stepIndex"},
    {kStepManage, 4, "stepManage"},
    {kStepHeader, 8, "stepHeader"},
    {kStepFileSectors, 4, "stepFileSectors"},
    {kStepBufferSectors, 4, "stepBufferSectors"},
    {kStepSectorsLeft, 4, "stepSectorsLeft"},
    {kStepUploaded, 4, "stepUploaded"},
    {kStepPieceBytes, 4, "stepPieceBytes"},
    {kStepPieceData, 4, "stepPieceData"},
    {kStepTransferPolls, 4, "stepTransferPolls"},
    {kStepBusyPolls, 4, "stepBusyPolls"},
    {kStepBuffer, 4, "stepBuffer"},
    {kStepBufferSize, 4, "stepBufferSize"},
    {kStepResult, 4, "stepResult"},
    {kStepFunction, 4, "stepFunction"},
    {kStepPosition, 4, "stepPosition"},
    {kStepState, 4, "stepState"},
};
inline constexpr names::Field kFields[] = {
    {"Task", kTaskLevel, 1, "level"},
    {"Task", kTaskCountdown, 1, "countdown"},
    {"Task", kTaskUpdate, 4, "update"},
    {"Task", kTaskDraw, 4, "draw"},
    {"Task", kTaskDestructor, 4, "destructor"},
    {"Task", kTaskPrevious, 4, "previous"},
    {"Task", kTaskNext, 4, "next"},
    {"SoundSlot", kSlotState, 1, "state"},
    {"SoundSlot", kSlotStarted, 1, "started"},
    {"SoundSlot", kSlotPause, 1, "pause"},
    {"SoundSlot", kSlotFading, 1, "fading"},
    {"SoundSlot", kSlotAge, 2, "age"},
    {"SoundSlot", kSlotNumber, 2, "number"},
    {"SoundSlot", kSlotBank, 1, "bank"},
    {"SoundSlot", kSlotIndex, 1, "index"},
    {"SoundSlot", kSlotPriority, 1, "priority"},
    {"SoundSlot", kSlotBase, 1, "base"},
    {"SoundSlot", kSlotLevel, 1, "level"},
    {"SoundSlot", kSlotPan, 1, "pan"},
    {"Bank", kBankName, 32, "name"},
    {"Bank", kBankState, 1, "state"},
    {"Bank", kBankDone, 1, "done"},
    {"Bank", kBankEntries, 1, "entries"},
    {"Bank", kBankTexFlag, 1, "textureFlag"},
    {"Bank", kBankLoader, 4, "loader"},
    {"Bank", kBankModels, 4, "models"},
    {"Bank", kBankModelCount, 4, "modelCount"},
    {"Bank", kBankFileTex, 4, "fileTextures"},
    {"Bank", kBankTexList, 4, "textureList"},
    {"Bank", kBankTexCount, 4, "textureCount"},
    {"Bank", kBankFileCount, 4, "fileCount"},
};

} // namespace game::core
