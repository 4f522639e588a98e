// The stage flow's words in guest memory: the stage task and its program, the
// scroll, the stage flags, joins, credits and the players' masks, demo
// playback. Other names of each word stand in its comment.
#pragma once

#include <cstdint>

#include "game/names.h"

namespace game::stage {

// Credits left; 255 free play.
inline constexpr uint32_t kCredits = 0x8C15C50C;
// Frames the credits line stays shown.
inline constexpr uint32_t kCreditsShowTimer = 0x8C15C554;
// Bit p set while player p is in play.
inline constexpr uint32_t kJoinedPlayers = 0x8C15C588;
// Bit p: ship held by a sequence or results screen; keeps player p from
// joining or re-entering. Also joinPending, joinLockedPlayers, "join-bar
// mask", "held-players mask".
inline constexpr uint32_t kPlayerHoldMask = 0x8C15C58C;
// Bit p: player p out and offered a continue. Also rejoinPending.
inline constexpr uint32_t kPlayerOutMask = 0x8C15C590;
// u16 per player: the chain count (shown on the memory unit's screen too).
inline constexpr uint32_t kChainCounter = 0x8C1D1424;
// The run that starts with the tutorial. Also freeLivesFlag, tutorialRun, "the
// mode byte set by mode select".
inline constexpr uint32_t kShortGame = 0x8C15C57C;
// The special game mode: large energy, shots that cost energy. Also
// energyMode.
inline constexpr uint32_t kSpecialMode = 0x8C15C558;
// A chapter played from the practice menu.
inline constexpr uint32_t kPracticeGame = 0x8C15C55C;

// The part of the stage now played: raised by the next-part command, cleared
// by the end command and by the title and menus; zero while chapter 1 plays
// its opening. Also openingSkipped.
inline constexpr uint32_t kStagePart = 0x8C1D13FF;
// The phase within the part: raised by the next-phase command. Also
// introJoin (1 lets a player who joins in chapter 1's opening enter straight
// into play).
inline constexpr uint32_t kStagePhase = 0x8C1D1400;
// The scene mode the stage's end switches to.
inline constexpr uint32_t kStageNextMode = 0x8C1D13FE;

// The 20 stage flag bytes, cleared by the stage start: locks, busy flags of
// the program's eases, and the bytes their users name below. Byte 0 is the
// lock counter (stageLock).
inline constexpr uint32_t kStageFlags = 0x8C1D1410;
inline constexpr uint32_t kStageFlagCount = 20;
// Bit p set while player p is offered a continue; bit p cleared when player p
// enters again. Also joinHold.
inline constexpr uint32_t kContinueMask = 0x8C1D1411;
// Bit p set while player p enters a name.
inline constexpr uint32_t kNameEntryMask = 0x8C1D1412;
// Nonzero while the score is not counted (results, game over).
inline constexpr uint32_t kScoringOff = 0x8C1D1413;
// Bit p set while player p's score is not counted. Also scoreExcluded.
inline constexpr uint32_t kNoScoreMask = 0x8C1D1414;
// u8 per player: the colour of the current chain group in the high four bits,
// its kills (1 to 3) in the low four.
inline constexpr uint32_t kChainState = 0x8C1D13F4;
// Event bits of one frame, cleared by the stage update: 2 enemy bullets
// vanish (also set during a player's entry flight), 4 a player died, 8 player
// shots and lasers burst. Also stageEvents.
inline constexpr uint32_t kBattleFlags = 0x8C1D1416;
// The final battle runs.
inline constexpr uint32_t kFinalBattle = 0x8C1D1417;

// The continue countdown digit, and the frames left of the current digit.
inline constexpr uint32_t kContinueCount = 0x8C1D140C;
inline constexpr uint32_t kContinueTicks = 0x8C1D140D;

// The scroll: the stage's distance along its path, the speed added to it every
// frame, the speed it approaches and the step of that approach.
inline constexpr uint32_t kScrollPosition = 0x8C1D1428;
inline constexpr uint32_t kScrollSpeed = 0x8C1D142C;
inline constexpr uint32_t kScrollTargetSpeed = 0x8C1D1430;
inline constexpr uint32_t kScrollSpeedStep = 0x8C1D1434;

// Demo playback: the u16 whose second byte is the current input byte, the
// frames the byte still repeats, the next stream byte (0 when no recording
// plays) and the stream bytes left.
inline constexpr uint32_t kDemoWord = 0x8C1D1438;
inline constexpr uint32_t kDemoInput = 0x8C1D1439;
inline constexpr uint32_t kDemoRepeat = 0x8C1D143A;
// Nonzero while recorded demo input plays.
inline constexpr uint32_t kDemoInputPointer = 0x8C1D143C;
inline constexpr uint32_t kDemoBytesLeft = 0x8C1D1440;

// u8 per player, cleared by each shot and release. Also noShotFlags.
inline constexpr uint32_t kBonusRankFlag = 0x8C1D1444;
// u16 per player: the longest chain.
inline constexpr uint32_t kMaxChain = 0x8C1D1448;

// The camera settings the stage copies into the running camera every frame.
inline constexpr uint32_t kStageView = 0x8C1D14FC;
inline constexpr uint32_t kStageViewSize = 44;
// The words of the view that the ship sequences and chapter 5's closing ease
// (the first, at kStageView, is the orbit's x), each with its busy byte among
// the stage flags, set while an ease runs. Chapter 5's boss waits on the
// pitch's busy byte while a sequence flies the ships (sequenceHold).
inline constexpr uint32_t kOrbitY = kStageView + 4;
inline constexpr uint32_t kPitch = kStageView + 12;
inline constexpr uint32_t kRoll = kStageView + 20;
inline constexpr uint32_t kTurn = kStageView + 24;
inline constexpr uint32_t kOrbitXBusy = kStageFlags + 9;
inline constexpr uint32_t kOrbitYBusy = kStageFlags + 10;
inline constexpr uint32_t kPitchBusy = kStageFlags + 12;
inline constexpr uint32_t kRollBusy = kStageFlags + 14;
inline constexpr uint32_t kTurnBusy = kStageFlags + 15;
// The stage's point on its path: four s32 angles (x, first y, second y, z),
// then its position, the camera's target point. Also pathFrame, pathAngles,
// pathPosition.
inline constexpr uint32_t kStageAngles = 0x8C1D1528;
inline constexpr uint32_t kStagePosition = 0x8C1D1538;

// A practice game: no rankings, no name entry.
inline constexpr uint32_t kPracticeRun = 0x8C1D1401;
// u8 per player: the continues used in this game, 255 when the count is no
// longer kept.
inline constexpr uint32_t kContinuesUsed = 0x8C1D13F0;
// u8 per player: 1 from the continue offer on; added to the continues used.
inline constexpr uint32_t kContinuePending = 0x8C1D13F2;
// Six bytes: the current play's place in each ranking table of its group, 255
// none.
inline constexpr uint32_t kRankPlaces = 0x8C1D1406;
inline constexpr uint32_t kRankPlaceCount = 6;
// u8 per player: the chapters closed with the special results rank; cleared
// with the scores. Also playerRankCounts.
inline constexpr uint32_t kBonusRankCount = 0x8C1D1446;
// u32 per player: the score; its last decimal digit counts the continues
// used. Also playerScores, score.
inline constexpr uint32_t kPlayerScore = 0x8C1D144C;
// u32 per player: the score at which the next extra ship is given,
// 0xFFFFFFFF none. Also nextExtraShip.
inline constexpr uint32_t kNextExtend = 0x8C1D1454;
// Three 48-byte records (player 0, player 1, the pair of a two-player game)
// of six 8-byte entries {u32 score, u16 longest chain, two bytes}: entry 0 the
// whole game, entries 1 to 5 the chapters. Also RunScores.
inline constexpr uint32_t kChapterScores = 0x8C1D145C;
inline constexpr uint32_t kChapterScoreRecord = 48;
inline constexpr uint32_t kChapterScoreEntries = 6;
// The ranking tables in the save block: a group of 12 tables per difficulty,
// 20 entries of 16 bytes each. Also rankingEntries, RankingTables.
inline constexpr uint32_t kRankingTables = 0x8C1CD78C;
inline constexpr uint32_t kRankingGroupSize = 3840;
inline constexpr uint32_t kRankingTableSize = 320;
inline constexpr uint32_t kRankingEntrySize = 16;

// Both players have joined.
inline constexpr uint32_t kTwoPlayerFlag = 0x8C1D1402;
// The formatted credits line (32 bytes), and the prompt text drawn last.
inline constexpr uint32_t kCreditsTextBuffer = 0x8C1D13AC;
inline constexpr uint32_t kPressStartText = 0x8C1D13CC;
// u8 per player: while nonzero the prompt shows the no-credit text.
inline constexpr uint32_t kPressStartBlink = 0x8C1D140E;
// The sound number of each continue digit, 10 u16 (image data).
inline constexpr uint32_t kContinueSounds = 0x8C0D0D54;

// joinedPlayers and specialMode kept during the tutorial.
inline constexpr uint32_t kSavedJoined = 0x8C1D13DC;
inline constexpr uint32_t kSavedSpecialMode = 0x8C1D13E0;

// The stage task's data (game::Stage, 16 bytes).
inline constexpr uint32_t kStageSize = 16;
inline constexpr uint32_t kStageStarted = 0; // u8
inline constexpr uint32_t kStagePc = 4;      // guest address of the next opcode word
inline constexpr uint32_t kStagePath = 8;    // game::Path, 0 until the path command
inline constexpr uint32_t kStageDemoFrames = 12;

// The command table: a code address per opcode.
inline constexpr uint32_t kStageCommands = 0x8C0D0CE8;

// The scroll stop task's data.
inline constexpr uint32_t kStopBrakingPoint = 0;
inline constexpr uint32_t kStopDeceleration = 4;
inline constexpr uint32_t kStopPosition = 8;

// The results screens' image data: the rank texts (a text pointer per rank,
// 0 to 11 from the caller's table, 12 and 13 the bonus ranks) and the
// formats of one number, of both players' chains and of one chain.
inline constexpr uint32_t kRankTexts = 0x8C0D13C4;
inline constexpr uint32_t kRankTextCount = 14;
inline constexpr uint32_t kResultsNumberFormat = 0x8C0D156E;
inline constexpr uint32_t kResultsChainsFormat = 0x8C0D1571;
inline constexpr uint32_t kResultsChainFormat = 0x8C0D1583;
// The ranks a threshold table gives at most.
inline constexpr uint32_t kResultsTableRanks = 12;

inline constexpr names::Global kNames[] = {
    {kCredits, 1, "credits"},
    {kCreditsShowTimer, 1, "creditsShowTimer"},
    {kJoinedPlayers, 1, "joinedPlayers"},
    {kPlayerHoldMask, 1, "playerHoldMask"},
    {kPlayerOutMask, 1, "playerOutMask"},
    {kChainCounter, 4, "chainCounter"},
    {kChainState, 2, "chainState"},
    {kShortGame, 1, "shortGame"},
    {kSpecialMode, 1, "specialMode"},
    {kPracticeGame, 1, "practiceGame"},
    {kStagePart, 1, "stagePart"},
    {kStagePhase, 1, "stagePhase"},
    {kStageNextMode, 1, "stageNextMode"},
    {kStageFlags, kStageFlagCount, "stageFlags"},
    {kContinueMask, 1, "continueMask", "stageFlags"},
    {kNameEntryMask, 1, "nameEntryMask", "stageFlags"},
    {kScoringOff, 1, "scoringOff", "stageFlags"},
    {kNoScoreMask, 1, "noScoreMask", "stageFlags"},
    {kBattleFlags, 1, "battleFlags", "stageFlags"},
    {kFinalBattle, 1, "finalBattle", "stageFlags"},
    {kContinueCount, 1, "continueCount"},
    {kContinueTicks, 1, "continueTicks"},
    {kScrollPosition, 4, "scrollPosition"},
    {kScrollSpeed, 4, "scrollSpeed"},
    {kScrollTargetSpeed, 4, "scrollTargetSpeed"},
    {kScrollSpeedStep, 4, "scrollSpeedStep"},
    {kDemoWord, 1, "demoWord"},
    {kDemoInput, 1, "demoInput"},
    {kDemoRepeat, 1, "demoRepeat"},
    {kDemoInputPointer, 4, "demoInputPointer"},
    {kDemoBytesLeft, 4, "demoBytesLeft"},
    {kBonusRankFlag, 2, "bonusRankFlag"},
    {kMaxChain, 4, "maxChain"},
    {kStageView, kStageViewSize, "stageView"},
    {kStageAngles, 16, "stageAngles"},
    {kStagePosition, 12, "stagePosition"},
    {kSavedJoined, 1, "savedJoined"},
    {kSavedSpecialMode, 1, "savedSpecialMode"},
    {kTwoPlayerFlag, 1, "twoPlayerFlag"},
    {kPracticeRun, 1, "practiceRun"},
    {kContinuesUsed, 2, "continuesUsed"},
    {kContinuePending, 2, "continuePending"},
    {kRankPlaces, kRankPlaceCount, "rankPlaces"},
    {kBonusRankCount, 2, "bonusRankCount"},
    {kPlayerScore, 8, "playerScore"},
    {kNextExtend, 8, "nextExtend"},
    {kChapterScores, 3 * kChapterScoreRecord, "chapterScores"},
    {kCreditsTextBuffer, 32, "creditsTextBuffer"},
    {kPressStartText, 4, "pressStartText"},
    {kPressStartBlink, 2, "pressStartBlink"},
    {kContinueSounds, 20, "continueSounds"},
    {kRankTexts, 4 * kRankTextCount, "rankTexts"},
};
// The results screen's data (game::ResultsScreen, 76 bytes); the
// remaining-ships bonus uses its state, alpha, darkening flag and counter.
inline constexpr uint32_t kResultsSize = 76;
inline constexpr uint32_t kResultsState = 0;      // u8: 0 to 16
inline constexpr uint32_t kResultsRank = 1;       // u8
inline constexpr uint32_t kResultsAlpha = 2;      // u8: the panel's and every line's alpha
inline constexpr uint32_t kResultsDarkness = 3;   // u8: the black fade's alpha
inline constexpr uint32_t kResultsDarkening = 4;  // u8: 1 while the darkness rises
inline constexpr uint32_t kResultsLimit = 5;      // u8: the darkness's limit
inline constexpr uint32_t kResultsPlayers = 6;    // u8: joinedPlayers at the start
inline constexpr uint32_t kResultsCounter = 8;    // u16: frames of the current state
inline constexpr uint32_t kResultsBonusText = 10; // 16 bytes
inline constexpr uint32_t kResultsScoreText = 26; // 16 bytes
inline constexpr uint32_t kResultsChainText = 42; // 18 bytes
inline constexpr uint32_t kResultsPanel = 60;     // 3 floats
inline constexpr uint32_t kResultsTable = 72;     // guest pointer: descending u32 thresholds
// A results text line's data (game::ResultsText, 32 bytes).
inline constexpr uint32_t kResultsTextSize = 32;
inline constexpr uint32_t kResultsTextOwner = 4; // guest pointer to its ResultsScreen
inline constexpr uint32_t kResultsTextPlace = 8; // x, y, depth, two scales
inline constexpr uint32_t kResultsTextDepth = 16;
inline constexpr uint32_t kResultsTextScale = 20;
inline constexpr uint32_t kResultsTextText = 28; // guest pointer to the text

// The game-over task's data.
inline constexpr uint32_t kOverState = 0;  // u8: 0 fade-in, 1 fade-out
inline constexpr uint32_t kOverAlpha = 1;  // u8
inline constexpr uint32_t kOverFrames = 2; // u16
// The continue task's data.
inline constexpr uint32_t kContinuePlayer = 0;
inline constexpr uint32_t kContinueActive = 2;

inline constexpr names::Field kFields[] = {
    {"GameOverWork", kOverState, 1, "state"},
    {"GameOverWork", kOverAlpha, 1, "alpha"},
    {"GameOverWork", kOverFrames, 2, "frames"},
    {"ContinueWork", kContinuePlayer, 1, "player"},
    {"ContinueWork", kContinueActive, 1, "active"},
    {"Stage", kStageStarted, 1, "started"},
    {"Stage", kStagePc, 4, "pc"},
    {"Stage", kStagePath, 4, "path"},
    {"Stage", kStageDemoFrames, 4, "demoFrames"},
    {"ResultsScreen", kResultsState, 1, "state"},
    {"ResultsScreen", kResultsRank, 1, "rank"},
    {"ResultsScreen", kResultsAlpha, 1, "alpha"},
    {"ResultsScreen", kResultsDarkness, 1, "darkness"},
    {"ResultsScreen", kResultsDarkening, 1, "darkening"},
    {"ResultsScreen", kResultsLimit, 1, "darknessLimit"},
    {"ResultsScreen", kResultsPlayers, 1, "players"},
    {"ResultsScreen", kResultsCounter, 2, "counter"},
    {"ResultsScreen", kResultsBonusText, 16, "bonusText"},
    {"ResultsScreen", kResultsScoreText, 16, "scoreText"},
    {"ResultsScreen", kResultsChainText, 18, "chainText"},
    {"ResultsScreen", kResultsPanel, 12, "panel"},
    {"ResultsScreen", kResultsTable, 4, "table"},
    {"ResultsText", kResultsTextOwner, 4, "owner"},
    {"ResultsText", kResultsTextPlace, 8, "place"},
    {"ResultsText", kResultsTextDepth, 4, "depth"},
    {"ResultsText", kResultsTextScale, 8, "scale"},
    {"ResultsText", kResultsTextText, 4, "text"},
    {"ScrollStop", kStopBrakingPoint, 4, "brakingPoint"},
    {"ScrollStop", kStopDeceleration, 4, "deceleration"},
    {"ScrollStop", kStopPosition, 4, "stopPosition"},
};

} // namespace game::stage
