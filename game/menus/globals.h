// The title and menus' words in guest memory: the menu stack, the run's
// per-player counters that the run start clears, and the title task's work
// area. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::menus {

// Rotation counter of the attract rankings screen. Also attractCycle.
inline constexpr uint32_t kAttractCount = 0x8C15C580;

// The menu stack: the number of saved states, four saved 3-byte states
// {cursor of pad 0, cursor of pad 1, screen}, entry n at + 3n, and the
// current state right after them.
inline constexpr uint32_t kMenuDepth = 0x8C1EA4B0;
inline constexpr uint32_t kMenuStack = 0x8C1EA4B1;
inline constexpr uint32_t kMenuStackEntries = 4;
inline constexpr uint32_t kMenuStateSize = 3;
// Two bytes: the cursors of pads 0 and 1 of the current state.
inline constexpr uint32_t kMenuCursor = 0x8C1EA4BD;
// The screen number of the current state.
inline constexpr uint32_t kMenuScreen = 0x8C1EA4BF;

// The remembered practice-menu row: difficulty x 5 + chapter.
inline constexpr uint32_t kPracticeRow = 0x8C1D13E4;
// The player that joined last. Also soloPlayer.
inline constexpr uint32_t kLastJoined = 0x8C1D1405;
// continuesUsed (0x8C1D13F0), rankPlaces (0x8C1D1406), bonusRankCount
// (0x8C1D1446; also playerRankCounts), playerScore (0x8C1D144C; also
// playerScores, score), nextExtend (0x8C1D1454; also nextExtraShip) and
// chapterScores (0x8C1D145C; also RunScores) belong to the stage flow's
// scoring and are declared in game/stage/globals.h.
// The first extra ship by extra-ship option, four s32 (the run start's own
// table).
inline constexpr int32_t kFirstExtend[4] = {-1, 2000000, 3000000, 6000000};

// The title task's work area (game::TitleWork, 84 bytes), by offset.
inline constexpr uint32_t kTitleWorkSize = 84;
inline constexpr uint32_t kBankReady = 0;   // u8: 1 once the title bank is in; help lines only then
inline constexpr uint32_t kFrames = 2;      // s16: +1 every task frame
inline constexpr uint32_t kTimer = 4;       // u16: press-start idle count, leaving count
inline constexpr uint32_t kFadeTarget = 6;  // u8: the alpha the black overlay moves toward
inline constexpr uint32_t kNextScene = 7;   // u8: the scene mode asked for on leaving
inline constexpr uint32_t kStarted = 8;     // u8: 0 until the first task frame
inline constexpr uint32_t kStep = 9;        // u8: the screen's frame counter
inline constexpr uint32_t kTitleSpare = 10; // 4 x u8: cleared at creation
inline constexpr uint32_t kBackupState = 14; // u8: the save screens' state
inline constexpr uint32_t kCardState = 15;  // u8: the memory-card check, 0 to 3
inline constexpr uint32_t kCardReady = 16;  // s32: buIsReady(0) of this frame
inline constexpr uint32_t kFileResult = 20; // s32: buIsExistFile of the save file, -251 none
inline constexpr uint32_t kFreeBlocks = 24; // s32: buGetDiskFree(0)
inline constexpr uint32_t kFade = 28;       // u8: the black overlay's alpha, 255 black
inline constexpr uint32_t kHelpShown = 29;  // u8: the help buffer on screen, 0 or 1
inline constexpr uint32_t kHelpSwap = 30;   // u8: the other buffer is to be shown next frame
inline constexpr uint32_t kHelpText = 32;   // u32: the help text held, 0 none
inline constexpr uint32_t kHelpLines = 36;  // 2 x 2 u32: buffer b, line l at + 8b + 4l
inline constexpr uint32_t kButtonHelpLines = 52; // 6 x u32: the button screen's help lines
inline constexpr uint32_t kButtonHelpCount = 6;
inline constexpr uint32_t kStereo = 76;     // u8: sound output while the options are open, 1 stereo
inline constexpr uint32_t kViewerState = 77; // u8: bit 7 no appendix page shown
inline constexpr uint32_t kViewerSet = 78;  // u8: appendix page set
inline constexpr uint32_t kViewerHelp = 79; // u8: appendix viewer help
inline constexpr uint32_t kTrackDelay = 80; // u8: appendix track delay
inline constexpr uint32_t kPageFlag = 81;   // u8: the shown appendix page's flag byte
inline constexpr uint32_t kBlink = 82;      // u8: +1 every drawn task frame

// The title task's entries, its bank, and the title picture's literals.
inline constexpr uint32_t kTitleTask = 0x8C0879C4;
inline constexpr uint32_t kTitleDestroy = 0x8C087CD8;
inline constexpr uint32_t kTitleBankName = 0x8C0D3534;
inline constexpr uint32_t kTitleBankList = 0x8C0D3544;
inline constexpr uint32_t kTitleDepth = 0x8C083D30;
inline constexpr uint32_t kTitlePageScale = 0x8C083D40;
// The settings lines under the title: formats, their text tables and their
// placement pairs (one record per orientation).
inline constexpr uint32_t kTitleDifficultyFormat = 0x8C0D2857;
inline constexpr uint32_t kTitleExtendFormat = 0x8C0D2865;
inline constexpr uint32_t kTitleExtendFormat2 = 0x8C0D286F;
inline constexpr uint32_t kTitleShipsFormat = 0x8C0D2877;
inline constexpr uint32_t kTitleExtendTexts = 0x8C0D1E58; // two text pointers per extra-ship option
inline constexpr uint32_t kTitleDifficultyPlace = 0x8C0D1FF0;
inline constexpr uint32_t kTitleExtendPlace = 0x8C0D2018;
inline constexpr uint32_t kTitleExtendPlace2 = 0x8C0D2040;
inline constexpr uint32_t kTitleShipsPlace = 0x8C0D2068;

// Texts the screens share: difficulty names and the two-valued options'
// texts (pointers, four bytes apart), extra-ship names, the back row's help.
inline constexpr uint32_t kDifficultyNames = 0x8C0D1E88;
inline constexpr uint32_t kTwoValueTexts = 0x8C0D1E48;
inline constexpr uint32_t kExtendNames = 0x8C0D1E78;
inline constexpr uint32_t kBackHelp = 0x8C0D1FE8;
inline constexpr uint32_t kArrowLeft = 0x8C0D2B27;
inline constexpr uint32_t kArrowRight = 0x8C0D2B29;

// The main menu: row texts and help texts (pointers), and its literals.
inline constexpr uint32_t kMainRows = 0x8C0D20F0;
inline constexpr uint32_t kMainHelp = 0x8C0D20D0;
inline constexpr uint32_t kMainX = 0x8C084730;
inline constexpr uint32_t kMainY = 0x8C084734;
inline constexpr uint32_t kMainZ = 0x8C084738;
inline constexpr uint32_t kMainRowStep = 0x8C084750;
inline constexpr uint32_t kMainCursorDx = 0x8C084754;
// The practice menu.
inline constexpr uint32_t kStageFormat = 0x8C0D2A14;
inline constexpr uint32_t kPracticeBackText = 0x8C0D1E40;
inline constexpr uint32_t kPracticeHelpOpen = 0x8C0D2110;
inline constexpr uint32_t kPracticeHelpLocked = 0x8C0D2118;
inline constexpr uint32_t kPracticeY = 0x8C084A68;
inline constexpr uint32_t kPracticeYLess = 0x8C084A6C;
inline constexpr uint32_t kPracticeZ = 0x8C084A70;
inline constexpr uint32_t kPracticeDifficultyX = 0x8C084A74;
inline constexpr uint32_t kPracticeStageX = 0x8C084A8C;
inline constexpr uint32_t kPracticeRowStep = 0x8C084A94;
inline constexpr uint32_t kPracticeCursorX = 0x8C084A9C;
// Save option +40 + d: the chapters open for practice at difficulty d.
inline constexpr uint32_t kChaptersReached = 40;

// The options screen: labels, value texts, help tables and literals.
inline constexpr uint32_t kOptionLabels = 0x8C0D23D4;
inline constexpr uint32_t kMonitorTexts = 0x8C0D23F8; // V1, V2, H1, H2
inline constexpr uint32_t kStereoTexts = 0x8C0D2408;
inline constexpr uint32_t kShipsFormat = 0x8C0D2E6A;
inline constexpr uint32_t kMonitorHelp = 0x8C0D224C;
inline constexpr uint32_t kStereoHelp = 0x8C0D2288;
inline constexpr uint32_t kDifficultyHelp = 0x8C0D22C8;
inline constexpr uint32_t kModeSelectHelp = 0x8C0D2314;
inline constexpr uint32_t kExtendHelp = 0x8C0D235C;
inline constexpr uint32_t kShipsHelp = 0x8C0D23AC;
inline constexpr uint32_t kButtonsHelp = 0x8C0D23C4;
inline constexpr uint32_t kDefaultsHelp = 0x8C0D23CC;
inline constexpr uint32_t kOptionsXUnturned = 0x8C085B70;
inline constexpr uint32_t kOptionsVUnturned = 0x8C085B74;
inline constexpr uint32_t kOptionsXTurned = 0x8C085BF0;
inline constexpr uint32_t kOptionsVTurned = 0x8C085BF4;
inline constexpr uint32_t kOptionsY = 0x8C085BF8;
inline constexpr uint32_t kOptionsZ = 0x8C085BFC;
inline constexpr uint32_t kOptionsRowStep = 0x8C085F14;
inline constexpr uint32_t kOptionsCursorDx = 0x8C085F18;
inline constexpr uint32_t kOptionsCursorY = 0x8C085F1C;
inline constexpr uint32_t kOptionsCursorZ = 0x8C085F20;
inline constexpr uint32_t kOptionsArrowGap = 0x8C085F28;
// The button-configuration screen.
inline constexpr uint32_t kButtonLabels = 0x8C0D21D0;
inline constexpr uint32_t kButtonNames = 0x8C0D21E8;
inline constexpr uint32_t kButtonHeading0 = 0x8C0D2B11;
inline constexpr uint32_t kButtonHeading1 = 0x8C0D2B1A;
inline constexpr uint32_t kNoVibrationText = 0x8C0D2B23;
inline constexpr uint32_t kButtonHelpTexts = 0x8C0D2120;
inline constexpr uint32_t kButtonHelpPlaces = 0x8C0D21B8; // {x, y, z} per orientation
inline constexpr uint32_t kButtonHelpBacking = 0x8C0D2138; // four vertices per orientation
inline constexpr uint32_t kButtonStartWidths = 0x8C0D2204; // two floats, per player
inline constexpr uint32_t kButtonHelpScale = 0x8C084C04;
inline constexpr uint32_t kButtonHelpStep = 0x8C084C0C;
inline constexpr uint32_t kButtonsY = 0x8C084F20;
inline constexpr uint32_t kButtonsZ = 0x8C084F24;
inline constexpr uint32_t kButtonsRowStep = 0x8C085464;
inline constexpr uint32_t kButtonsHeadingDy = 0x8C08506C;
inline constexpr uint32_t kButtonsHeadingX0 = 0x8C085070;
inline constexpr uint32_t kButtonsHeadingX1 = 0x8C085080;
// Value x per row, player 0 and player 1.
inline constexpr uint32_t kButtonsValueX[5][2] = {{0x8C085084, 0x8C085098},
                                                  {0x8C085154, 0x8C085170},
                                                  {0x8C08522C, 0x8C085248},
                                                  {0x8C085304, 0x8C085320},
                                                  {0x8C08534C, 0x8C08535C}};
inline constexpr uint32_t kButtonsCursorY0 = 0x8C085544;
inline constexpr uint32_t kButtonsCursorZ0 = 0x8C085548;
inline constexpr uint32_t kButtonsCursorX0 = 0x8C08554C;
inline constexpr uint32_t kButtonsLeftX0 = 0x8C085554;
inline constexpr uint32_t kButtonsRightDx0 = 0x8C085564;
inline constexpr uint32_t kButtonsRightDx0b = 0x8C085568;
inline constexpr uint32_t kButtonsCursorY1 = 0x8C08564C;
inline constexpr uint32_t kButtonsCursorZ1 = 0x8C085650;
inline constexpr uint32_t kButtonsCursorX1 = 0x8C085654;
inline constexpr uint32_t kButtonsRightX1 = 0x8C08565C;
inline constexpr uint32_t kButtonsLeftDx1 = 0x8C08566C;
inline constexpr uint32_t kButtonsLeftX1 = 0x8C085670;

// The rankings menu and its reset screen.
inline constexpr uint32_t kRankingRows = 0x8C0D242C;    // three text pointers
inline constexpr uint32_t kRankingHelps = 0x8C0D2420;   // three help texts
inline constexpr uint32_t kRankingX = 0x8C08626C;
inline constexpr uint32_t kRankingY = 0x8C086270;
inline constexpr uint32_t kRankingZ = 0x8C086274;
inline constexpr uint32_t kRankingRowStep = 0x8C086284;
inline constexpr uint32_t kRankingCursorDx = 0x8C086288;
inline constexpr uint32_t kResetWarning = 0x8C0D2F2C;
inline constexpr uint32_t kConfirmQuestion = 0x8C0D2F47;
inline constexpr uint32_t kResultText = 0x8C0D2F22;     // also the save menu's success status
inline constexpr uint32_t kYesNoRows = 0x8C0D2448;      // two text pointers, yes (overwrite) then no (keep)
inline constexpr uint32_t kResetHelpAsk = 0x8C0D2438;
inline constexpr uint32_t kResetHelpDone = 0x8C0D2440;
inline constexpr uint32_t kResetZ = 0x8C0864C0;
inline constexpr uint32_t kResetResultY = 0x8C0864C4;
inline constexpr uint32_t kResetRowsX = 0x8C0864D8;
inline constexpr uint32_t kResetWarningY = 0x8C0864DC;
inline constexpr uint32_t kResetLineStep = 0x8C0864E0;
inline constexpr uint32_t kResetRowStep = 0x8C0864E8;
inline constexpr uint32_t kResetCursorDx = 0x8C0864EC;

// The save menu and its overwrite confirmation.
inline constexpr uint32_t kBackupRows = 0x8C0D250C;      // four text pointers
inline constexpr uint32_t kAutosaveValues = 0x8C0D251C;  // two text pointers, by the autosave byte
inline constexpr uint32_t kAutosaveHelps = 0x8C0D2494;   // two help texts, by the autosave byte
inline constexpr uint32_t kBackupHelps = 0x8C0D24A8;     // help texts by row (rows 1 to 3)
inline constexpr uint32_t kHelpSaving = 0x8C0D24DC;
inline constexpr uint32_t kHelpSaved = 0x8C0D24E4;
inline constexpr uint32_t kHelpSaveFailed = 0x8C0D24EC;
inline constexpr uint32_t kHelpLoading = 0x8C0D24F4;
inline constexpr uint32_t kHelpLoaded = 0x8C0D24FC;
inline constexpr uint32_t kHelpLoadFailed = 0x8C0D2504;
inline constexpr uint32_t kStatusWorking = 0x8C0D3138;
inline constexpr uint32_t kStatusFailed = 0x8C0D3143;
inline constexpr uint32_t kPlayTimeNone = 0x8C0D314B;
inline constexpr uint32_t kPlayTimeFormat = 0x8C0D3164; // hours, minutes, seconds
inline constexpr uint32_t kOverwriteWarning = 0x8C0D2F9C; // drawn from its third byte
inline constexpr uint32_t kOverwriteHelp = 0x8C0D2450;
inline constexpr uint32_t kBackupZ = 0x8C086AC4;
inline constexpr uint32_t kBackupX = 0x8C086ABC;
inline constexpr uint32_t kBackupY = 0x8C086AC0;
inline constexpr uint32_t kBackupLabelX = 0x8C086B70;
inline constexpr uint32_t kBackupValueX = 0x8C086B80;
inline constexpr uint32_t kBackupRightArrowX = 0x8C086CF4;
inline constexpr uint32_t kBackupArrowGap = 0x8C086D04;
inline constexpr uint32_t kBackupLeftArrowX = 0x8C086D08;
inline constexpr uint32_t kBackupRowStep = 0x8C086D0C;
inline constexpr uint32_t kBackupPlayTimeDy = 0x8C086E08;
inline constexpr uint32_t kBackupCursorDx = 0x8C086E14;
inline constexpr uint32_t kBackupCursorY = 0x8C086E1C;
inline constexpr uint32_t kBackupCursorZ = 0x8C086E20;
inline constexpr uint32_t kOverwriteZ = 0x8C0866B0;
inline constexpr uint32_t kOverwriteRowsX = 0x8C0866B8;
inline constexpr uint32_t kOverwriteY = 0x8C0866BC;
inline constexpr uint32_t kOverwriteLineStep = 0x8C0866CC;
inline constexpr uint32_t kOverwriteRowStep = 0x8C0866D4;
inline constexpr uint32_t kOverwriteCursorDx = 0x8C0866D8;
// The free blocks a new save file needs.
inline constexpr int32_t kSaveFileBlocks = 34;

// The appendix and its page viewer.
inline constexpr uint32_t kAppendixRows = 0x8C0D2524;   // five text pointers
inline constexpr uint32_t kLockedRow = 0x8C0D1E50;      // the placeholder text of a locked row
inline constexpr uint32_t kGameModeValues = 0x8C0D2548; // two text pointers
inline constexpr uint32_t kGameModeHelps = 0x8C0D257C;  // two help texts, by the option
inline constexpr uint32_t kGameModeLocked = 0x8C0D2584;
inline constexpr uint32_t kPictureHelp = 0x8C0D26C0;
inline constexpr uint32_t kMusicHelp = 0x8C0D2740;
inline constexpr uint32_t kMusicTracks = 0x8C0D2748;    // u16 per page of the music set
inline constexpr uint32_t kPageCounts = 0x8C0D275C;     // u8 per set
inline constexpr uint32_t kPageTables = 0x8C0D2760;     // u32 per set: 12-byte game::AppendixPage entries
inline constexpr uint32_t kPageSize = 12;               // name, file list, flag byte, three spare
inline constexpr uint32_t kPageNumberPlaces = 0x8C0D276C; // 12 bytes per orientation
inline constexpr uint32_t kPageArrowPlaces = 0x8C0D2784;  // left then right, 24 bytes per orientation
inline constexpr uint32_t kPageNumberFormat = 0x8C0D353A;
inline constexpr uint32_t kAppendixX = 0x8C087118;
inline constexpr uint32_t kAppendixY = 0x8C08711C;
inline constexpr uint32_t kAppendixZ = 0x8C087120;
inline constexpr uint32_t kAppendixValueX = 0x8C087258;
inline constexpr uint32_t kAppendixRightArrowX = 0x8C08726C;
inline constexpr uint32_t kAppendixArrowGap = 0x8C087278;
inline constexpr uint32_t kAppendixRowStep = 0x8C087388;
inline constexpr uint32_t kAppendixCursorDx = 0x8C08738C;
inline constexpr uint32_t kAppendixCursorZ = 0x8C087394;
inline constexpr uint32_t kAppendixCursorY = 0x8C087398;

// The program image's menu data.
inline constexpr uint32_t kCursorLabel = 0x8C0D2887;     // the cursor bar's label text
inline constexpr uint32_t kHelpPlaces = 0x8C0D1F98;      // 20-byte placements, two per orientation
inline constexpr uint32_t kHelpBacking = 0x8C0D1E98;     // four vertices per orientation
inline constexpr uint32_t kHelpBackingPage = 0x8C0D1F18; // the same with an appendix page shown
// The cursor bar's float literals.
inline constexpr uint32_t kBarAbove = 0x8C083F80;
inline constexpr uint32_t kBarDepth = 0x8C083F84;
inline constexpr uint32_t kBarBelow = 0x8C083F88;
inline constexpr uint32_t kBarWidth = 0x8C083F8C;
inline constexpr uint32_t kBarHeight = 0x8C083F90;
inline constexpr uint32_t kBarRight = 0x8C083F94;

// The logo task's data (game::LogoWork, 6 bytes), by offset.
inline constexpr uint32_t kLogoWorkSize = 6;
inline constexpr uint32_t kLogoTimer = 0;       // u16: frames of the current state
inline constexpr uint32_t kLogoState = 2;       // u8: 0 to 4
inline constexpr uint32_t kLogoReady = 3;       // u8: 1 once the logo bank is in
inline constexpr uint32_t kLogoFirstLevel = 4;  // u8: the first logo's alpha, 0 not drawn
inline constexpr uint32_t kLogoSecondLevel = 5; // u8: the second logo's alpha and background grey
// The logo task's entries, and its bank and depths in the program image.
inline constexpr uint32_t kLogosUpdate = 0x8C088648;
inline constexpr uint32_t kLogosDraw = 0x8C08858C;
inline constexpr uint32_t kLogosDestroy = 0x8C088798;
inline constexpr uint32_t kLogoBankName = 0x8C0D3B10;
inline constexpr uint32_t kLogoBankList = 0x8C0D3B18;
inline constexpr uint32_t kLogoFirstDepth = 0x8C088634;
inline constexpr uint32_t kLogoSecondDepth = 0x8C088644;

// The mode-select background task's data (12 bytes), by offset.
inline constexpr uint32_t kBgWorkSize = 12;
inline constexpr uint32_t kBgUnused = 0; // u32: cleared at creation
inline constexpr uint32_t kBgFrame = 4;  // float: the models' motion frame
inline constexpr uint32_t kBgStrips = 8; // u32: the scrolling model's UV-strip list, 0 none
// Its entries, camera and literals.
inline constexpr uint32_t kModeSelectBgUpdate = 0x8C089874;
inline constexpr uint32_t kModeSelectBgDraw = 0x8C089798;
inline constexpr uint32_t kModeSelectBgDestroy = 0x8C0899AC;
inline constexpr uint32_t kModeSelectCamera = 0x8C0D3C7C;
inline constexpr uint32_t kBgLightLevel = 0x8C089990;
inline constexpr uint32_t kBgFadeLevel = 0x8C089998;
inline constexpr uint32_t kBgMotionStep = 0x8C0898AC;

// The boot memory-card task's data (game::BootCardWork, 388 bytes), by
// offset: the state, sixteen 20-byte text placements (game::TextPlace) and
// their sixteen text-line textures.
inline constexpr uint32_t kBootCardWorkSize = 388;
inline constexpr uint32_t kBootState = 0;
inline constexpr uint32_t kBootLines = 4;
inline constexpr uint32_t kBootLineTextures = 324;
inline constexpr uint32_t kBootLineCount = 16;
inline constexpr uint32_t kTextPlaceSize = 20;
// Its entries.
inline constexpr uint32_t kBootCardUpdate = 0x8C087FF8;
inline constexpr uint32_t kBootCardDraw = 0x8C087F48;
inline constexpr uint32_t kBootCardTextFreeJump = 0x8C0883B4;
// The boot scene's data in the program image: banks, boot text, literals,
// the eight message lists (16-byte game::CardMessageLine entries) and the
// background's two placements.
inline constexpr uint32_t kCommonBankName = 0x8C0D3ABA;
inline constexpr uint32_t kCommonBankList = 0x8C0D1938;
inline constexpr uint32_t kBootBankName = 0x8C0D3AC1;
inline constexpr uint32_t kBootBankList = 0x8C0D3ACC;
inline constexpr uint32_t kBootFormatHeld = 0x8C0D3A44;
inline constexpr uint32_t kBootTextArgument = 0x8C0CF824;
inline constexpr uint32_t kBootFormat = 0x8C0D3A53;
inline constexpr uint32_t kBootText2 = 0x8C0D3A69;
inline constexpr uint32_t kBootText3 = 0x8C0D3A8E;
inline constexpr uint32_t kBootLine2Y = 0x8C0884E8;
inline constexpr uint32_t kBootLine3Y = 0x8C0884EC;
inline constexpr uint32_t kBootPlaceWord2 = 0x8C088450;
inline constexpr uint32_t kBootPlaceWord34 = 0x8C088454;
inline constexpr uint32_t kBootLineDx = 0x8C087F3C;
inline constexpr uint32_t kBootLineDy = 0x8C087F40;
inline constexpr uint32_t kBootListLoading = 0x8C0D358C;
inline constexpr uint32_t kBootListLoaded = 0x8C0D35AC;
inline constexpr uint32_t kBootListLoadFailed = 0x8C0D35CC;
inline constexpr uint32_t kBootListNoCard = 0x8C0D360C;
inline constexpr uint32_t kBootListCreating = 0x8C0D366C;
inline constexpr uint32_t kBootListCreated = 0x8C0D368C;
inline constexpr uint32_t kBootListCreateFailed = 0x8C0D36AC;
inline constexpr uint32_t kBootListTooFull = 0x8C0D36EC;
inline constexpr uint32_t kBootBackground = 0x8C0D374C;

// The mode-select task's data (game::ModeSelectWork, 36 bytes), by offset.
inline constexpr uint32_t kModeSelectWorkSize = 36;
inline constexpr uint32_t kMsSlidePos = 0;        // float
inline constexpr uint32_t kMsSlideSpeed = 4;      // float
inline constexpr uint32_t kMsSlideDecel = 8;      // float
inline constexpr uint32_t kMsTimeLeft = 12;       // s32: frames left to choose
inline constexpr uint32_t kMsState = 16;          // s16: 0 to 9
inline constexpr uint32_t kMsCounter = 18;        // s16
inline constexpr uint32_t kMsInputDelay = 20;     // s16: a confirm is taken only at 0
inline constexpr uint32_t kMsCursor = 22;         // s16
inline constexpr uint32_t kMsPanelLevel = 24;     // u8
inline constexpr uint32_t kMsItemLevel = 25;      // 3 x u8
inline constexpr uint32_t kMsHighlightLevel = 28; // u8
inline constexpr uint32_t kMsArrowLevel = 29;     // 3 x u8: up, down, a third only decayed
inline constexpr uint32_t kMsBlinkTimer = 32;     // s16
inline constexpr uint32_t kMsDifficultyPanel = 34; // u8
// Its entries, and the screen's data in the program image.
inline constexpr uint32_t kModeSelectUpdate = 0x8C088EB8;
inline constexpr uint32_t kModeSelectDraw = 0x8C0888B4;
inline constexpr uint32_t kMsCountdownPlace = 0x8C0D3B84;
inline constexpr uint32_t kMsSecondRows = 0x8C0D3B9C;
inline constexpr uint32_t kMsDifficultyRows = 0x8C0D3BCC;
inline constexpr uint32_t kMsHeaderBars = 0x8C0D3C14;
inline constexpr uint32_t kMsPanelBack = 0x8C0D3C44;
inline constexpr uint32_t kMsRowSounds = 0x8C0D3C5C;
inline constexpr uint32_t kMsCountdownFormat = 0x8C0D3C64;
inline constexpr uint32_t kMsBankName = 0x8C0D3C68;
inline constexpr uint32_t kMsSoundBanks = 0x8C0D3C6E;
inline constexpr uint32_t kMsBankList = 0x8C0D3C9C;
inline constexpr uint32_t kMsSlideStart = 0x8C089780;
inline constexpr uint32_t kMsFirstSlideDistance = 0x8C088FA4;
inline constexpr uint32_t kMsSecondSlideStart = 0x8C0891C4;
inline constexpr uint32_t kMsSecondSlideDistance = 0x8C0891C8;
inline constexpr uint32_t kMsPlateDepth = 0x8C088B50;
inline constexpr uint32_t kMsLabelDepth = 0x8C088B58;
inline constexpr uint32_t kMsHighlightDx = 0x8C088D28;
inline constexpr uint32_t kDigitsDx = 0x8C0888A0;
inline constexpr uint32_t kDigitsDx2 = 0x8C0888A4;
inline constexpr uint32_t kDigitsDy = 0x8C0888A8;
inline constexpr uint32_t kDigitsStep = 0x8C0888B0;

inline constexpr names::Global kNames[] = {
    {kAttractCount, 1, "attractCount"},
    {kMenuDepth, 1, "menuDepth"},
    {kMenuStack, kMenuStackEntries * kMenuStateSize, "menuStack"},
    {kMenuCursor, 2, "menuCursor"},
    {kMenuScreen, 1, "menuScreen"},
    {kPracticeRow, 1, "practiceRow"},
    {kLastJoined, 1, "lastJoined"},
};
inline constexpr names::Field kFields[] = {
    {"TitleWork", kBankReady, 1, "bankReady"},   {"TitleWork", kStep, 1, "step"},
    {"TitleWork", kHelpShown, 1, "helpShown"},   {"TitleWork", kHelpSwap, 1, "helpSwap"},
    {"TitleWork", kHelpText, 4, "helpText"},     {"TitleWork", kHelpLines, 16, "helpLines"},
    {"TitleWork", kViewerState, 1, "viewerState"},
    {"TitleWork", kFrames, 2, "frames"},         {"TitleWork", kTimer, 2, "timer"},
    {"TitleWork", kFadeTarget, 1, "fadeTarget"}, {"TitleWork", kNextScene, 1, "nextScene"},
    {"TitleWork", kStarted, 1, "started"},       {"TitleWork", kBackupState, 1, "backupState"},
    {"TitleWork", kCardState, 1, "cardState"},   {"TitleWork", kCardReady, 4, "cardReady"},
    {"TitleWork", kFileResult, 4, "fileResult"}, {"TitleWork", kFreeBlocks, 4, "freeBlocks"},
    {"TitleWork", kFade, 1, "fade"},             {"TitleWork", kButtonHelpLines, 24, "buttonHelpLines"},
    {"TitleWork", kStereo, 1, "stereo"},         {"TitleWork", kViewerSet, 1, "viewerSet"},
    {"TitleWork", kViewerHelp, 1, "viewerHelp"}, {"TitleWork", kTrackDelay, 1, "trackDelay"},
    {"TitleWork", kPageFlag, 1, "pageFlag"},     {"TitleWork", kBlink, 1, "blink"},
    {"LogoWork", kLogoTimer, 2, "timer"},        {"LogoWork", kLogoState, 1, "state"},
    {"LogoWork", kLogoReady, 1, "ready"},        {"LogoWork", kLogoFirstLevel, 1, "firstLevel"},
    {"LogoWork", kLogoSecondLevel, 1, "secondLevel"},
    {"ModeSelectBg", kBgUnused, 4, "unused"},    {"ModeSelectBg", kBgFrame, 4, "frame"},
    {"ModeSelectBg", kBgStrips, 4, "strips"},
    {"BootCardWork", kBootState, 1, "state"},    {"BootCardWork", kBootLines, 320, "lines"},
    {"BootCardWork", kBootLineTextures, 64, "lineTextures"},
    {"ModeSelectWork", kMsSlidePos, 4, "slidePos"},     {"ModeSelectWork", kMsSlideSpeed, 4, "slideSpeed"},
    {"ModeSelectWork", kMsSlideDecel, 4, "slideDecel"}, {"ModeSelectWork", kMsTimeLeft, 4, "timeLeft"},
    {"ModeSelectWork", kMsState, 2, "state"},           {"ModeSelectWork", kMsCounter, 2, "counter"},
    {"ModeSelectWork", kMsInputDelay, 2, "inputDelay"}, {"ModeSelectWork", kMsCursor, 2, "cursor"},
    {"ModeSelectWork", kMsPanelLevel, 1, "panelLevel"}, {"ModeSelectWork", kMsItemLevel, 3, "itemLevel"},
    {"ModeSelectWork", kMsHighlightLevel, 1, "highlightLevel"},
    {"ModeSelectWork", kMsArrowLevel, 3, "arrowLevel"}, {"ModeSelectWork", kMsBlinkTimer, 2, "blinkTimer"},
    {"ModeSelectWork", kMsDifficultyPanel, 1, "difficultyPanel"},
};

} // namespace game::menus
