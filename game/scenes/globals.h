// The scenes' words in guest memory, by address, and their record fields, by
// offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::scenes {

// Scene starts and the tutorial's commands and callbacks, handed out by
// address.
inline constexpr uint32_t kSceneTutorialStart = 0x8C0C5E68;
inline constexpr uint32_t kTutBanks = 0x8C0C5ACC;
inline constexpr uint32_t kTutBankLoadBg00 = 0x8C0C5A84;
inline constexpr uint32_t kTutBankLoadObj00 = 0x8C0C5A9C;
inline constexpr uint32_t kTutBankLoadObj01 = 0x8C0C5AB4;
inline constexpr uint32_t kTutLightFog = 0x8C0C5B34;
inline constexpr uint32_t kTutBgJump = 0x8C0C6BE4;
inline constexpr uint32_t kTutBg = 0x8C0C6BBC;
inline constexpr uint32_t kTutBgUpdate = 0x8C0C6B9C;
inline constexpr uint32_t kTutBgDraw = 0x8C0C6B24;
inline constexpr uint32_t kTutScript = 0x8C0C6B14;
inline constexpr uint32_t kTutDifficultyShow = 0x8C0C5DDC;
inline constexpr uint32_t kTutDifficulty = 0x8C0C5D64;
inline constexpr uint32_t kTutDifficultyDraw = 0x8C0C5C80;
inline constexpr uint32_t kTutUnlockAfter = 0x8C0C6C1C;
inline constexpr uint32_t kTutUnlockAfterUpdate = 0x8C0C6BF0;
inline constexpr uint32_t kTutFadeOut = 0x8C0C5AF4;
inline constexpr uint32_t kTutEnd = 0x8C0C5E2C;
inline constexpr uint32_t kTutCaption = 0x8C0C6D14;
inline constexpr uint32_t kTutCaptionUpdate = 0x8C0C6CF0;
inline constexpr uint32_t kTutCaptionDraw = 0x8C0C6C44;
inline constexpr uint32_t kTutWait = 0x8C0C6FB4;
inline constexpr uint32_t kTutPauseDraw = 0x8C0C6DFC;
inline constexpr uint32_t kTutPromptUpdate = 0x8C0C6F98;
inline constexpr uint32_t kTutPromptDraw = 0x8C0C6E24;
inline constexpr uint32_t kTutPad = 0x8C0C7290;
inline constexpr uint32_t kTutPadUpdate = 0x8C0C71C8;
inline constexpr uint32_t kTutPadDraw = 0x8C0C7010;
inline constexpr uint32_t kTutPadBlink = 0x8C0C72BC;

// The rankings screen's entries.
inline constexpr uint32_t kSceneRankingStart = 0x8C0C9510;
inline constexpr uint32_t kRankingBankLoad = 0x8C0C94F0;
inline constexpr uint32_t kRankingBg = 0x8C0C9938;
inline constexpr uint32_t kRankingLightFog = 0x8C0C9808;
inline constexpr uint32_t kRankingBgUpdate = 0x8C0C97F0;
inline constexpr uint32_t kRankingBgDraw = 0x8C0C9738;
inline constexpr uint32_t kRankingUpdate = 0x8C0C8B88;
inline constexpr uint32_t kRankingDraw = 0x8C0C74F0;
inline constexpr uint32_t kRankingTextDraw = 0x8C0C72C8;
inline constexpr uint32_t kRankingRowsSweep = 0x8C0C73F0;
inline constexpr uint32_t kRankingRowsFade = 0x8C0C7448;
inline constexpr uint32_t kRankingRowsSettle = 0x8C0C73B0;
inline constexpr uint32_t kRankingPlayData = 0x8C0C8B54;
inline constexpr uint32_t kRankingPlayDataUpdate = 0x8C0C8AF4;
inline constexpr uint32_t kRankingPlayDataDraw = 0x8C0C83F0;
// Its data in the program image: the file list's name (also the tables'
// title), bank 2's file list, the background's camera.
inline constexpr uint32_t kRankingFiles = 0x8C109909;
inline constexpr uint32_t kRankingFileList = 0x8C109A3C;
inline constexpr uint32_t kRankingCamera = 0x8C109A1C;
// The ranking entries in the save block (game::RankingTables) are the stage
// flow's stage::kRankingTables: 3 difficulties of 12 tables of 20 entries of
// 16 bytes, each entry's fields:
inline constexpr uint32_t kEntryScore = 0, kEntrySetting = 4, kEntryLives = 5, kEntryExtend = 6, kEntryMark = 7,
                          kEntryChain = 8, kEntryDate = 10, kEntryDay = 11, kEntryChapter = 12, kEntryName = 13;
// The run records (game::RunScores: three of 48 bytes, six 8-byte slots
// {u32 score, u16 chain}) are the stage flow's stage::kChapterScores.

// game::RankingScreen, 540 bytes: two sets of 21 rows, then the screen's
// words.
inline constexpr uint32_t kRankingScreenSize = 540;
inline constexpr uint32_t kRowCount = 21, kRowSize = 12, kRowSetSize = 252;
inline constexpr uint32_t kRsRows = 0;
inline constexpr uint32_t kRsState = 504;            // s16
inline constexpr uint32_t kRsPhase = 506;            // s16
inline constexpr uint32_t kRsTable = 508;            // s16 per set
inline constexpr uint32_t kRsDifficulty = 512;       // s16 per set
inline constexpr uint32_t kRsCurrent = 516;          // s16
inline constexpr uint32_t kRsLeaving = 518;          // s16
inline constexpr uint32_t kRsSweep = 520;            // float
inline constexpr uint32_t kRsWait = 524;             // s32
inline constexpr uint32_t kRsWaitHigh = 526;         // the wait's upper half, cleared on its own
inline constexpr uint32_t kRsBrowsing = 528;         // u8
inline constexpr uint32_t kRsCleared530 = 530;       // s16, not read
inline constexpr uint32_t kRsDifficultyChange = 532; // u8
inline constexpr uint32_t kRsCleared534 = 534;       // s16, not read
inline constexpr uint32_t kRsBlink = 536;            // u8
// game::RankingRow, 12 bytes.
inline constexpr uint32_t kRowState = 0, kRowY = 4, kRowOpacity = 8, kRowFlash = 9;
// game::PlayDataPage, 4 bytes.
inline constexpr uint32_t kPageState = 0, kPageOpacity = 1, kPageSpare = 2;

// The ending's entries and data: the unlock bits of the save block (u16,
// byte 32), the ending's camera and its motion, the credits list and the
// record every credit is drawn at.
inline constexpr uint32_t kSceneEndingStart = 0x8C0C9F98;
inline constexpr uint32_t kEndingBankLoad = 0x8C0C9F78;
inline constexpr uint32_t kEndingBg = 0x8C0CA2B4;
inline constexpr uint32_t kEndingLight = 0x8C0CA250;
inline constexpr uint32_t kEndingBgUpdate = 0x8C0CA1E0;
inline constexpr uint32_t kEndingBgDraw = 0x8C0CA138;
inline constexpr uint32_t kEndingTrialUpdate = 0x8C0C9A7C;
inline constexpr uint32_t kEndingTrialDraw = 0x8C0C9A58;
inline constexpr uint32_t kEndingRollUpdate = 0x8C0C9DC8;
inline constexpr uint32_t kEndingRollDraw = 0x8C0C9C10;
inline constexpr uint32_t kEndingTextDraw = 0x8C0C9970;
inline constexpr uint32_t kEndingFinish = 0x8C0C9D60;
inline constexpr uint32_t kUnlockBits = 0x8C1CD778;
inline constexpr uint32_t kEndingCamera = 0x8C10A18C;
inline constexpr uint32_t kEndingCameraMotion = 0x8C10A48C;
inline constexpr uint32_t kCreditsList = 0x8C109AF8;
inline constexpr uint32_t kCreditsPlace = 0x8C109EEC;
// The ending's bank (bank 2): its name and file list; the end page's place.
inline constexpr uint32_t kEndingBankName = 0x8C10A185;
inline constexpr uint32_t kEndingBankFiles = 0x8C10A498;
inline constexpr uint32_t kEndingPagePlace = 0x8C109EE0;
// game::CreditsEntry, 20 bytes.
inline constexpr uint32_t kCreditsEntrySize = 20;
inline constexpr uint32_t kCrX = 0, kCrGap = 4, kCrAttribute = 8, kCrKind = 12, kCrWhat = 16;
// game::EndingPage, 4 bytes; game::EndingRoll, 12 bytes.
inline constexpr uint32_t kPageTrialFrames = 0, kPageTrialState = 2;
inline constexpr uint32_t kRollState = 0, kRollTop = 4, kRollTopY = 8;

// The tutorial's data in the program image.
inline constexpr uint32_t kTutProgram = 0x8C108078;
inline constexpr uint32_t kTutRecording = 0x8C10846C;
inline constexpr uint32_t kTutScriptRecords = 0x8C1085B8;
inline constexpr uint32_t kTutSoundList = 0x8C1085AA;
inline constexpr uint32_t kTutBankNames[3] = {0x8C108590, 0x8C108598, 0x8C1085A1};
inline constexpr uint32_t kTutBankFiles[3] = {0x8C1093F4, 0x8C10945C, 0x8C1094C8};
inline constexpr uint32_t kTutBgModels = 0x8C109338; // 2 entries
inline constexpr uint32_t kCaptionRows = 0x8C109388; // default, then 0x50602/0x50704, then 0x50300
inline constexpr uint32_t kPadBody = 0x8C1093B8;
inline constexpr uint32_t kPadOffset = 0x8C1093AC;
inline constexpr uint32_t kPadButtons = 0x8C1093C4;    // 12 bytes each
inline constexpr uint32_t kPadHighlights = 0x8C1093DC; // 12 bytes each

// The save block's difficulty option (byte 21; 3 = the one chosen at mode
// select).
inline constexpr uint32_t kSaveDifficultyOption = 21;

// The pad diagram's highlight blink: its switch (0 steady) and the counter
// its draw advances.
inline constexpr uint32_t kPadBlinkOn = 0x8C1EA4F0;
inline constexpr uint32_t kPadBlinkCount = 0x8C1EA4F4;

// game::TutDifficulty, 16 bytes: kind, frames left (u16), sprite place.
inline constexpr uint32_t kBannerKind = 0;
inline constexpr uint32_t kBannerFrames = 2;
inline constexpr uint32_t kBannerPlace = 4;
// game::TutCaption, 20 bytes: place, sprite, duration, age.
inline constexpr uint32_t kCaptionPlace = 0;
inline constexpr uint32_t kCaptionSprite = 12;
inline constexpr uint32_t kCaptionDuration = 16;
inline constexpr uint32_t kCaptionAge = 18;
// game::TutPad, 12 bytes: stick angles about X and Z, two highlight counters.
inline constexpr uint32_t kPadAngleX = 0;
inline constexpr uint32_t kPadAngleZ = 4;
inline constexpr uint32_t kPadLit0 = 8;
inline constexpr uint32_t kPadLit1 = 10;

// The image data the scenes read, by their first words (lengths as far as
// the scenes read them).
inline constexpr names::Global kNames[] = {
    {kPadBlinkOn, 4, "padBlinkOn"},
    {kPadBlinkCount, 4, "padBlinkCount"},
    {kTutProgram, 4, "tutProgram"},
    {kTutRecording, 4, "tutRecording"},
    {kTutSoundList, 1, "tutSoundList"},
    {kTutScriptRecords, 76, "tutScriptRecords"},
    {kTutBgModels, 80, "tutBgModels"},
    {kCaptionRows, 36, "captionRows"},
    {kPadOffset, 12, "padOffset"},
    {kPadBody, 12, "padBody"},
    {kPadButtons, 24, "padButtons"},
    {kPadHighlights, 24, "padHighlights"},
    {kRankingFiles, 1, "rankingFiles"},
    {kRankingCamera, 32, "rankingCamera"},
    {kRankingFileList, 16, "rankingFileList"},
    {kCreditsList, 20, "creditsList"},
    {kCreditsPlace, 12, "creditsPlace"},
    {kEndingCamera, 32, "endingCamera"},
    {kEndingCameraMotion, 8, "endingCameraMotion"},
    {kEndingBankName, 1, "endingBankName"},
    {kEndingBankFiles, 16, "endingBankFiles"},
    {kEndingPagePlace, 12, "endingPagePlace"},
};
inline constexpr names::Field kFields[] = {
    {"TutDifficulty", kBannerKind, 1, "kind"},
    {"TutDifficulty", kBannerFrames, 2, "framesLeft"},
    {"TutDifficulty", kBannerPlace, 12, "place"},
    {"TutCaption", kCaptionPlace, 12, "place"},
    {"TutCaption", kCaptionSprite, 4, "sprite"},
    {"TutCaption", kCaptionDuration, 2, "duration"},
    {"TutCaption", kCaptionAge, 2, "age"},
    {"TutPad", kPadAngleX, 4, "angleX"},
    {"TutPad", kPadAngleZ, 4, "angleZ"},
    {"TutPad", kPadLit0, 2, "lit0"},
    {"TutPad", kPadLit1, 2, "lit1"},
    {"RankingScreen", kRsRows, 504, "rows"},
    {"RankingScreen", kRsState, 2, "state"},
    {"RankingScreen", kRsPhase, 2, "sweepPhase"},
    {"RankingScreen", kRsTable, 4, "tables"},
    {"RankingScreen", kRsDifficulty, 4, "difficulties"},
    {"RankingScreen", kRsCurrent, 2, "currentSet"},
    {"RankingScreen", kRsLeaving, 2, "leaving"},
    {"RankingScreen", kRsSweep, 4, "sweepPosition"},
    {"RankingScreen", kRsWait, 4, "wait"},
    {"RankingScreen", kRsBrowsing, 1, "browsing"},
    {"RankingScreen", kRsCleared530, 2, "cleared530"},
    {"RankingScreen", kRsDifficultyChange, 1, "difficultyChange"},
    {"RankingScreen", kRsCleared534, 2, "cleared534"},
    {"RankingScreen", kRsBlink, 1, "blink"},
    {"RankingRow", kRowState, 2, "state"},
    {"RankingRow", kRowY, 4, "y"},
    {"RankingRow", kRowOpacity, 1, "opacity"},
    {"RankingRow", kRowFlash, 1, "flash"},
    {"PlayDataPage", kPageState, 1, "state"},
    {"PlayDataPage", kPageOpacity, 1, "opacity"},
    {"PlayDataPage", kPageSpare, 2, "spare"},
    {"CreditsEntry", kCrX, 4, "x"},
    {"CreditsEntry", kCrGap, 4, "gap"},
    {"CreditsEntry", kCrAttribute, 4, "attribute"},
    {"CreditsEntry", kCrKind, 4, "kind"},
    {"CreditsEntry", kCrWhat, 4, "what"},
    {"EndingPage", kPageTrialFrames, 2, "framesLeft"},
    {"EndingPage", kPageTrialState, 1, "state"},
    {"EndingRoll", kRollState, 4, "state"},
    {"EndingRoll", kRollTop, 4, "top"},
    {"EndingRoll", kRollTopY, 4, "topY"},
};

} // namespace game::scenes
