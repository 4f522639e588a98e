// Chapter 1's boss half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter1::boss {

// Background 00's task data, written by its creation and never cleared.
inline constexpr uint32_t kCh1Bg00Data = 0x8C1EA4C0;

// game::Ch1Boss, 720 bytes of a list-3 task.
inline constexpr uint32_t kBossSize = 720;
// Offsets count from the address the step and draw functions take as boss. Access must match the
// field's width: kBossTimer at 18 is a u16, and a 32-bit write there would spill into
// kBossMotionStep at 20.
inline constexpr uint32_t kBossState = 0;          // 0-26
// Changed together with the flags, frame and step. The closing phase uses motions 0, 1, 3, 10 and
// 11.
inline constexpr uint32_t kBossMotion = 1;         // motion of model 0x30000
// The closing phase writes 0, since its states wait for motions to end.
inline constexpr uint32_t kBossMotionFlags = 2;    // bit 0 loop
// Closing states 3, 4, 6, 10, 12 and 13 wait on this byte before they move on.
inline constexpr uint32_t kBossMotionDone = 3;     // a stopping motion reached its end
inline constexpr uint32_t kBossBodyHitOff = 4;     // the body's record is not filed
inline constexpr uint32_t kBossHelperCommandA = 5; // bit 0 fire, bit 6 leave, bit 7 die
inline constexpr uint32_t kBossHelperCommandB = 6;
inline constexpr uint32_t kBossHelperFireCount = 8;  // u16
inline constexpr uint32_t kBossHelperFireDelay = 10; // u16
inline constexpr uint32_t kBossHelperShots = 12;
// 0 and 1 open the body, 2 and 3 fire shells, 4 to 6 ready part A, 7 and 8 charge and fire, 9 and
// 10 wind down, 11 to 13 play the break.
inline constexpr uint32_t kBossClosingState = 13; // 0-13
// Counts to 4 and restarts. Its low bit is also the polarity of the next salvo.
inline constexpr uint32_t kBossShellSalvos = 14;
// Cleared when state 3 goes back to state 2, so it is 0 by the time the fourth salvo leads to the
// charges. The fourth volley ends them.
inline constexpr uint32_t kBossHomingVolleys = 15;
inline constexpr uint32_t kBossSoundSlot = 16;  // effect slot following the boss, 255 none
// Rewritten at the end of a closing step with what sequencePlaying returns; the break stops the
// sound and stores 255.
inline constexpr uint32_t kBossSoundSlot2 = 17; // the charge hum's slot (sound 270), 255 none
// Shared by the closing states as their frame count: the salvo waits for 64, the charge runs
// through 75. A state that needs a fresh count has to zero it.
inline constexpr uint32_t kBossTimer = 18;      // u16
// A float, written along with each motion the closing phase starts; motion 0 gets 1.0.
inline constexpr uint32_t kBossMotionStep = 20;
// A float, though closing state 1 reads its raw bits to test for zero. It also goes to the body's
// draw call.
inline constexpr uint32_t kBossMotionFrame = 24;
inline constexpr uint32_t kBossPartMotionStep = 28; // model 0x30003, motion 0
// The frame at which ch1BossPartBDraw poses part B, separate from the body's frame.
inline constexpr uint32_t kBossPartMotionFrame = 32;
// Drawing subtracts the camera's plane depth from Z, while the fire points use X and Y alone.
inline constexpr uint32_t kBossPosition = 36; // 3 floats
inline constexpr uint32_t kBossWords48 = 48;  // 3 words, cleared at creation
// Ninja angles, 0x10000 to a full turn, in 32-bit words: X at 60, Y at 64, Z at 68.
inline constexpr uint32_t kBossRotation = 60; // 3 angles: X, Y, Z
// Set by ch1BossPointA as a charge starts. The homing shots leave from here, and the charge glow
// and fire flash are drawn here.
inline constexpr uint32_t kBossPointA = 72;   // 3 floats
// The name table gives the record 64 bytes, so it ends at 148.
inline constexpr uint32_t kBossBodyHit = 84;  // HitRecord
// Nonzero makes ch1BossDraw file part A's hit record. Closing state 6 sets it when its motion
// ends, and state 9 clears it.
inline constexpr uint32_t kBossPartAState = 172;
// Reads the opposite way to its name: ch1BossPartADraw draws the part while this is nonzero, and
// the break writes 0.
inline constexpr uint32_t kBossPartAHidden = 173;
inline constexpr uint32_t kBossRandom = 176;
inline constexpr uint32_t kBossAimStep = 180;
inline constexpr uint32_t kBossAimAngle = 184;
// Zero hit points here while kBossPartAHidden is nonzero send the closing phase to state 11. The
// 64 bytes run right up to kBossChargeReleased at 252.
inline constexpr uint32_t kBossPartAHit = 188; // HitRecord
// Handed by address to every charge particle: 0 while a charge builds.
inline constexpr uint32_t kBossChargeReleased = 252;
// Nonzero files part B's hit record, provided kBossPartBShown was nonzero when its draw began.
inline constexpr uint32_t kBossPartBHitOn = 253;
// Cleared by the drawing code itself, once a loose part B is out of view.
inline constexpr uint32_t kBossPartBShown = 254;
// While nonzero, part B stays shown even when it is out of view.
inline constexpr uint32_t kBossPartBAttached = 255;
// Starts from a literal in closing state 7 and climbs during the charge. Both ch1BossChargeA and
// ch1BossChargeB hand it to their particles.
inline constexpr uint32_t kBossChargeFloatA = 256;
// Climbs beside kBossChargeFloatA but with its own step and limit.
inline constexpr uint32_t kBossChargeFloatB = 260;
// Set by ch1BossPointB from the boss's pose; the glow and flare of this point are drawn here.
inline constexpr uint32_t kBossPointB = 264;    // 3 floats
// Set in the same call as point B, but from the boss's position: X and Y are scaled and Z is a
// fixed literal.
inline constexpr uint32_t kBossRingPoint = 276; // 3 floats
// Above 0 it adds a second sprite over point B's glow. It has no effect while kBossPointBGlow is
// 0.
inline constexpr uint32_t kBossPointBFlareSize = 288;
// Passed unchanged to spriteAtMatrixDepth as the sprite of the glow.
inline constexpr uint32_t kBossPointBGlowSprite = 292;
// Both switch and alpha: 0 skips the glow and the flare, other values are their opacity.
inline constexpr uint32_t kBossPointBGlow = 296;
// The size before flicker_pair varies it.
inline constexpr uint32_t kBossPointBGlowSize = 300;
// 304 + 64 = 368, so the record ends where kBossChargeGlow begins.
inline constexpr uint32_t kBossPartBHit = 304; // HitRecord
// Both switch and alpha of the glow at point A. It rises by 5 a frame during a charge and is
// zeroed at the start of a charge, after the last volley and at the break.
inline constexpr uint32_t kBossChargeGlow = 368;
// Selects the homing shots' polarity, the charge particles' kind and the glow's sprite flags.
// Closing state 7 sets it to 0.
inline constexpr uint32_t kBossHomingPolarity = 369;
// Copied from kBossHomingPolarity at each volley, for the flash that outlasts the shot.
inline constexpr uint32_t kBossLastHomingPolarity = 370;
// Grows on each charging frame and is set back by closing state 7; both glow sprites at point A
// take their size from it.
inline constexpr uint32_t kBossChargeSize = 372;
// A float set by each volley and lowered per closing step until it is no longer above 0, where
// drawing stops too.
inline constexpr uint32_t kBossFireFlash = 376;
// Guest address of the tree handed to enemyModelDrawEach for the body.
inline constexpr uint32_t kBossNodeTree = 380;
inline constexpr uint32_t kBossSwayPhase = 384;
inline constexpr uint32_t kBossSwayAmount = 388;
// Saved by ch1BossDraw after the translation and the X, Y and Z turns, before the body is drawn.
// Five matrices of 64 bytes run from here to 712.
inline constexpr uint32_t kBossBodyMatrix = 392; // 16 floats each
// Loaded whole by ch1BossPartADraw as part A's placement.
inline constexpr uint32_t kBossNodeAMatrix = 456;
// Loaded whole by ch1BossPartBDraw, so a loose part B is placed by this matrix and not by the
// boss's.
inline constexpr uint32_t kBossPartBMatrix = 520;
// ch1BossChargeB hands its address to the particles that gather at part B.
inline constexpr uint32_t kBossPartBTipMatrix = 584;
// The same for ch1BossChargeA and part A.
inline constexpr uint32_t kBossNodeATipMatrix = 648;
inline constexpr uint32_t kBossTimerOn = 712;
inline constexpr uint32_t kBossTimerOut = 713;
// The last field: 716 + 4 = 720, which is kBossSize.
inline constexpr uint32_t kBossClimbSpeed = 716;

// game::Ch1BossHelper, 148 bytes of a list-3 task.
inline constexpr uint32_t kHelperSize = 148;
inline constexpr uint32_t kHelperState = 0; // 0 gliding in, 1 aiming, 2 leaving
inline constexpr uint32_t kHelperOutOfView = 1;
inline constexpr uint32_t kHelperShotCount = 2;
inline constexpr uint32_t kHelperCommand = 4; // guest pointer into the boss record
inline constexpr uint32_t kHelperPos = 8;
inline constexpr uint32_t kHelperAngleX = 20;
inline constexpr uint32_t kHelperHeading = 24;
inline constexpr uint32_t kHelperSpin = 28;
inline constexpr uint32_t kHelperTurnStep = 32;
inline constexpr uint32_t kHelperDrawPos = 36;
inline constexpr uint32_t kHelperStart = 48;
inline constexpr uint32_t kHelperStation = 60;
inline constexpr uint32_t kHelperPhase = 72;
inline constexpr uint32_t kHelperSpinRate = 76;
inline constexpr uint32_t kHelperSpeed = 80;
// 84 + 64 = 148, so the hit record closes the helper's data. A field added after it needs a larger
// kHelperSize.
inline constexpr uint32_t kHelperHit = 84;

// game::Ch1BossShell, 148 bytes of a list-3 task.
inline constexpr uint32_t kShellSize = 148;
inline constexpr uint32_t kShellFuse = 0; // u16
inline constexpr uint32_t kShellPos = 4;
inline constexpr uint32_t kShellSpinA = 16;
inline constexpr uint32_t kShellSpinB = 20;
inline constexpr uint32_t kShellSpinC = 24;
// Covers 28 to 91, directly before kShellStart.
inline constexpr uint32_t kShellHit = 28;
inline constexpr uint32_t kShellStart = 92;
inline constexpr uint32_t kShellEnd = 104;
inline constexpr uint32_t kShellPhase = 116;
inline constexpr uint32_t kShellPhaseStep = 120;
inline constexpr uint32_t kShellGlowA = 124;
inline constexpr uint32_t kShellGlowB = 125;
inline constexpr uint32_t kShellGlowSize = 128;
inline constexpr uint32_t kShellFlicker = 132;
inline constexpr uint32_t kShellScale = 136;
inline constexpr uint32_t kShellPulse = 140; // with the word at 144, the core sprite's size pair
inline constexpr uint32_t kShellPulseHeight = 144;

// game::Ch1BossHoming, 148 bytes of a list-4 task.
inline constexpr uint32_t kHomingSize = 148;
// Sits at 1; byte 0 has no constant here.
inline constexpr uint32_t kHomingState = 1; // 0 coasting, 1 homing, 2 fading
inline constexpr uint32_t kHomingTrailAlpha = 2;
inline constexpr uint32_t kHomingAlpha = 3;
inline constexpr uint32_t kHomingTarget = 4;
inline constexpr uint32_t kHomingPos = 8;
inline constexpr uint32_t kHomingSizePair = 20;
// Two words, as the name table's width of 8 shows, so kHomingSpin follows at 36.
inline constexpr uint32_t kHomingGlowSize = 28;
inline constexpr uint32_t kHomingSpin = 36;
inline constexpr uint32_t kHomingHeading = 40;
inline constexpr uint32_t kHomingSpeed = 44;
// Eight bytes, 48 to 55. Bytes 56 to 59 have no name before kHomingTurnRate.
inline constexpr uint32_t kHomingStep = 48;
inline constexpr uint32_t kHomingTurnRate = 60;
inline constexpr uint32_t kHomingAim = 64;
// 76 + 64 = 140, where kHomingPattern begins.
inline constexpr uint32_t kHomingHit = 76;
inline constexpr uint32_t kHomingPattern = 140;
inline constexpr uint32_t kHomingFrames = 144; // u16

// game::Ch1BossHomingSpark, 28 bytes of a list-4 task: a trail or a burst.
inline constexpr uint32_t kSparkSize = 28;
inline constexpr uint32_t kSparkAlpha = 0;
inline constexpr uint32_t kSparkSprite = 4;
inline constexpr uint32_t kSparkPos = 8;
// Two words that fill the record: 20 + 8 = 28.
inline constexpr uint32_t kSparkSizePair = 20;

// game::Ch1Bg03, 20 bytes of a list-0 task.
inline constexpr uint32_t kBg03Size = 20;
inline constexpr uint32_t kBg03State = 0;
inline constexpr uint32_t kBg03SwayAngle = 4;
inline constexpr uint32_t kBg03SwayStep = 8;
inline constexpr uint32_t kBg03Scroll = 12;
inline constexpr uint32_t kBg03Speed = 16;

// game::Ch1Opening, 32 bytes of a list-0 task.
inline constexpr uint32_t kOpeningSize = 32;
inline constexpr uint32_t kOpeningState = 0;
inline constexpr uint32_t kOpeningScrollStep = 1;
// Has no entry in kFields.
inline constexpr uint32_t kOpeningOne = 4;   // 1.0
inline constexpr uint32_t kOpeningTimer = 8; // u16
inline constexpr uint32_t kOpeningHeight = 12;
inline constexpr uint32_t kOpeningPitch = 16;
inline constexpr uint32_t kOpeningYaw = 20;
inline constexpr uint32_t kOpeningStrips0 = 24;
inline constexpr uint32_t kOpeningStrips1 = 28;

// game::Ch1ScreenQuads, 136 bytes of a list-0 task: two quads of four
// NJS_POLYGON_VTX (x, y, z, colour).
inline constexpr uint32_t kQuadsSize = 136;
// A vertex takes 16 bytes with its colour at 12, so vertex i starts at 16i. The colour of the
// second quad's third vertex is at 64 + 32 + 12 = 108.
inline constexpr uint32_t kQuads0 = 0;
inline constexpr uint32_t kQuads1 = 64;
inline constexpr uint32_t kQuadsRed = 128;
inline constexpr uint32_t kQuadsGreen = 129;
inline constexpr uint32_t kQuadsBlue = 130;
inline constexpr uint32_t kQuadsProgress = 132;

// game::Ch1Bank4Sprites, 16 bytes of a list-0 task.
inline constexpr uint32_t kTitleSize = 16;
// Takes 12 bytes; the timer, state and alpha fill the remaining four.
inline constexpr uint32_t kTitlePosition = 0;
inline constexpr uint32_t kTitleTimer = 12; // u16
inline constexpr uint32_t kTitleState = 14;
inline constexpr uint32_t kTitleAlpha = 15;

// game::Ch1Intro, 328 bytes of a list-5 task.
inline constexpr uint32_t kIntroSize = 328;
inline constexpr uint32_t kIntroPhase = 0;
inline constexpr uint32_t kIntroPhaseSub = 2; // u16
inline constexpr uint32_t kIntroFrames = 4;
inline constexpr uint32_t kIntroPathDistance = 8;
inline constexpr uint32_t kIntroPathStep = 12;
inline constexpr uint32_t kIntroPath = 16;
// The camera target record: four angle words, then the position.
inline constexpr uint32_t kIntroCameraTarget = 20;
// The last of the target record's four angle words: 20 + 3 x 4 = 32.
inline constexpr uint32_t kIntroCameraAngle4 = 32;
// 12 bytes that end the 28-byte target record at 48. kFields lists the record as one entry,
// without this offset or the fourth angle.
inline constexpr uint32_t kIntroCameraPosition = 36;
inline constexpr uint32_t kIntroStartDelay = 52;
// s8 each: player 0's and player 1's flag, not negative while that player
// has joined.
inline constexpr uint32_t kIntroPlayerFlag = 53;
inline constexpr uint32_t kIntroPlayer1Flag = 54;
inline constexpr uint32_t kIntroStep = 67; // the staging's step
// Named by width and offset, like the other Byte and Word constants of this record; none of them
// has an entry in kFields.
inline constexpr uint32_t kIntroByte104 = 104;
inline constexpr uint32_t kIntroGlowAlpha = 105;
inline constexpr uint32_t kIntroGlowJitter = 108;
inline constexpr uint32_t kIntroGlowSize = 112;
inline constexpr uint32_t kIntroByte116 = 116;
inline constexpr uint32_t kIntroWord120 = 120;
inline constexpr uint32_t kIntroRingOn = 232;
inline constexpr uint32_t kIntroRingScale = 236;
inline constexpr uint32_t kIntroByte240 = 240;
inline constexpr uint32_t kIntroWord244 = 244;
inline constexpr uint32_t kIntroWord248 = 248;
inline constexpr uint32_t kIntroWord252 = 252;
// 64 bytes, 256 to 319, so kIntroByte320 is the next free offset after it.
inline constexpr uint32_t kIntroStartMatrix = 256;
inline constexpr uint32_t kIntroByte320 = 320;
inline constexpr uint32_t kIntroWord324 = 324;

// game::Ch1IntroGlow, 20 bytes of a list-0 task.
inline constexpr uint32_t kGlowSize = 20;
inline constexpr uint32_t kGlowAlpha = 0;
// 12 bytes, 4 to 15, with kGlowSpeed directly behind.
inline constexpr uint32_t kGlowPoint = 4; // x, y, z
inline constexpr uint32_t kGlowSpeed = 16;

// game::Ch1Flare, 24 bytes of a list-5 task: a lens flare that fades in,
// holds and fades out at a fixed point of the view.
inline constexpr uint32_t kFlareSize = 24;
inline constexpr uint32_t kFlareState = 0; // 0 fading in, 1 holding, 2 fading out
inline constexpr uint32_t kFlareAlpha = 1;
inline constexpr uint32_t kFlareTimer = 2;   // u16
inline constexpr uint32_t kFlarePoint = 4;   // 3 floats
inline constexpr uint32_t kFlareHold = 16;   // u16: frames of holding
// Ends the record at 24. Neither this record nor Ch1IntroGlow has entries in kFields.
inline constexpr uint32_t kFlareSpread = 20; // float: the ghosts' spacing

// Each entry holds an address, a width in bytes and a name.
inline constexpr names::Global kNames[] = {
    {kCh1Bg00Data, 4, "ch1Bg00Data"},
};
// Each entry holds a record, an offset, a width in bytes and a name. Offsets follow the constants
// above, but widths are typed by hand: a field that changes size must be corrected here too. Field
// names such as state recur, so the record name is needed to tell them apart.
inline constexpr names::Field kFields[] = {
    {"Ch1Boss", kBossState, 1, "state"},
    {"Ch1Boss", kBossMotion, 1, "motion"},
    {"Ch1Boss", kBossMotionFlags, 1, "motionFlags"},
    {"Ch1Boss", kBossMotionDone, 1, "motionDone"},
    {"Ch1Boss", kBossBodyHitOff, 1, "bodyHitOff"},
    {"Ch1Boss", kBossHelperCommandA, 1, "helperCommandA"},
    {"Ch1Boss", kBossHelperCommandB, 1, "helperCommandB"},
    {"Ch1Boss", kBossHelperFireCount, 2, "helperFireCount"},
    {"Ch1Boss", kBossHelperFireDelay, 2, "helperFireDelay"},
    {"Ch1Boss", kBossHelperShots, 1, "helperShots"},
    {"Ch1Boss", kBossClosingState, 1, "closingState"},
    {"Ch1Boss", kBossShellSalvos, 1, "shellSalvos"},
    {"Ch1Boss", kBossHomingVolleys, 1, "homingVolleys"},
    {"Ch1Boss", kBossSoundSlot, 1, "soundSlot"},
    {"Ch1Boss", kBossSoundSlot2, 1, "soundSlot2"},
    {"Ch1Boss", kBossTimer, 2, "timer"},
    {"Ch1Boss", kBossMotionStep, 4, "motionStep"},
    {"Ch1Boss", kBossMotionFrame, 4, "motionFrame"},
    {"Ch1Boss", kBossPartMotionStep, 4, "partMotionStep"},
    {"Ch1Boss", kBossPartMotionFrame, 4, "partMotionFrame"},
    {"Ch1Boss", kBossPosition, 12, "position"},
    {"Ch1Boss", kBossWords48, 12, "words48"},
    {"Ch1Boss", kBossRotation, 12, "rotation"},
    {"Ch1Boss", kBossPointA, 12, "pointA"},
    {"Ch1Boss", kBossBodyHit, 64, "bodyHit"},
    {"Ch1Boss", kBossPartAState, 1, "partAState"},
    {"Ch1Boss", kBossPartAHidden, 1, "partAHidden"},
    {"Ch1Boss", kBossRandom, 1, "randomByte"},
    {"Ch1Boss", kBossAimStep, 4, "aimStep"},
    {"Ch1Boss", kBossAimAngle, 4, "aimAngle"},
    {"Ch1Boss", kBossPartAHit, 64, "partAHit"},
    {"Ch1Boss", kBossChargeReleased, 1, "chargeReleased"},
    {"Ch1Boss", kBossPartBHitOn, 1, "partBHitOn"},
    {"Ch1Boss", kBossPartBShown, 1, "partBShown"},
    {"Ch1Boss", kBossPartBAttached, 1, "partBAttached"},
    {"Ch1Boss", kBossChargeFloatA, 4, "chargeFloatA"},
    {"Ch1Boss", kBossChargeFloatB, 4, "chargeFloatB"},
    {"Ch1Boss", kBossPointB, 12, "pointB"},
    {"Ch1Boss", kBossRingPoint, 12, "ringPoint"},
    {"Ch1Boss", kBossPointBFlareSize, 4, "pointBFlareSize"},
    {"Ch1Boss", kBossPointBGlowSprite, 4, "pointBGlowSprite"},
    {"Ch1Boss", kBossPointBGlow, 1, "pointBGlow"},
    {"Ch1Boss", kBossPointBGlowSize, 4, "pointBGlowSize"},
    {"Ch1Boss", kBossPartBHit, 64, "partBHit"},
    {"Ch1Boss", kBossChargeGlow, 1, "chargeGlow"},
    {"Ch1Boss", kBossHomingPolarity, 1, "homingPolarity"},
    {"Ch1Boss", kBossLastHomingPolarity, 1, "lastHomingPolarity"},
    {"Ch1Boss", kBossChargeSize, 4, "chargeSize"},
    {"Ch1Boss", kBossFireFlash, 4, "fireFlash"},
    {"Ch1Boss", kBossNodeTree, 4, "nodeTree"},
    {"Ch1Boss", kBossSwayPhase, 4, "swayPhase"},
    {"Ch1Boss", kBossSwayAmount, 4, "swayAmount"},
    {"Ch1Boss", kBossBodyMatrix, 64, "bodyMatrix"},
    {"Ch1Boss", kBossNodeAMatrix, 64, "nodeAMatrix"},
    {"Ch1Boss", kBossPartBMatrix, 64, "partBMatrix"},
    {"Ch1Boss", kBossPartBTipMatrix, 64, "partBTipMatrix"},
    {"Ch1Boss", kBossNodeATipMatrix, 64, "nodeATipMatrix"},
    {"Ch1Boss", kBossTimerOn, 1, "timerOn"},
    {"Ch1Boss", kBossTimerOut, 1, "timerOut"},
    {"Ch1Boss", kBossClimbSpeed, 4, "climbSpeed"},
    {"Ch1BossHelper", kHelperState, 1, "state"},
    {"Ch1BossHelper", kHelperOutOfView, 1, "outOfView"},
    {"Ch1BossHelper", kHelperShotCount, 1, "shotCount"},
    {"Ch1BossHelper", kHelperCommand, 4, "command"},
    {"Ch1BossHelper", kHelperPos, 12, "pos"},
    {"Ch1BossHelper", kHelperAngleX, 4, "angleX"},
    {"Ch1BossHelper", kHelperHeading, 4, "heading"},
    {"Ch1BossHelper", kHelperSpin, 4, "spin"},
    {"Ch1BossHelper", kHelperTurnStep, 4, "turnStep"},
    {"Ch1BossHelper", kHelperDrawPos, 12, "drawPos"},
    {"Ch1BossHelper", kHelperStart, 12, "start"},
    {"Ch1BossHelper", kHelperStation, 12, "station"},
    {"Ch1BossHelper", kHelperPhase, 4, "phase"},
    {"Ch1BossHelper", kHelperSpinRate, 4, "spinRate"},
    {"Ch1BossHelper", kHelperSpeed, 4, "speed"},
    {"Ch1BossHelper", kHelperHit, 64, "hit"},
    {"Ch1BossShell", kShellFuse, 2, "fuse"},
    {"Ch1BossShell", kShellPos, 12, "pos"},
    {"Ch1BossShell", kShellSpinA, 4, "spinA"},
    {"Ch1BossShell", kShellSpinB, 4, "spinB"},
    {"Ch1BossShell", kShellSpinC, 4, "spinC"},
    {"Ch1BossShell", kShellHit, 64, "hit"},
    {"Ch1BossShell", kShellStart, 12, "start"},
    {"Ch1BossShell", kShellEnd, 12, "end"},
    {"Ch1BossShell", kShellPhase, 4, "phase"},
    {"Ch1BossShell", kShellPhaseStep, 4, "phaseStep"},
    {"Ch1BossShell", kShellGlowA, 1, "glowA"},
    {"Ch1BossShell", kShellGlowB, 1, "glowB"},
    {"Ch1BossShell", kShellGlowSize, 4, "glowSize"},
    {"Ch1BossShell", kShellFlicker, 4, "flicker"},
    {"Ch1BossShell", kShellScale, 4, "scale"},
    {"Ch1BossShell", kShellPulse, 4, "pulse"},
    {"Ch1BossShell", kShellPulseHeight, 4, "pulseHeight"},
    {"Ch1BossHoming", kHomingState, 1, "state"},
    {"Ch1BossHoming", kHomingTrailAlpha, 1, "trailAlpha"},
    {"Ch1BossHoming", kHomingAlpha, 1, "alpha"},
    {"Ch1BossHoming", kHomingTarget, 1, "target"},
    {"Ch1BossHoming", kHomingPos, 12, "pos"},
    {"Ch1BossHoming", kHomingSizePair, 8, "size"},
    {"Ch1BossHoming", kHomingGlowSize, 8, "glowSize"},
    {"Ch1BossHoming", kHomingSpin, 4, "spin"},
    {"Ch1BossHoming", kHomingHeading, 4, "heading"},
    {"Ch1BossHoming", kHomingSpeed, 4, "speed"},
    {"Ch1BossHoming", kHomingStep, 8, "step"},
    {"Ch1BossHoming", kHomingTurnRate, 4, "turnRate"},
    {"Ch1BossHoming", kHomingAim, 12, "aim"},
    {"Ch1BossHoming", kHomingHit, 64, "hit"},
    {"Ch1BossHoming", kHomingPattern, 4, "pattern"},
    {"Ch1BossHoming", kHomingFrames, 2, "homingFrames"},
    {"Ch1BossHomingSpark", kSparkAlpha, 1, "alpha"},
    {"Ch1BossHomingSpark", kSparkSprite, 4, "sprite"},
    {"Ch1BossHomingSpark", kSparkPos, 12, "pos"},
    {"Ch1BossHomingSpark", kSparkSizePair, 8, "size"},
    {"Ch1Bg03", kBg03State, 1, "state"},
    {"Ch1Bg03", kBg03SwayAngle, 4, "swayAngle"},
    {"Ch1Bg03", kBg03SwayStep, 4, "swayStep"},
    {"Ch1Bg03", kBg03Scroll, 4, "scroll"},
    {"Ch1Bg03", kBg03Speed, 4, "speed"},
    {"Ch1Opening", kOpeningState, 1, "state"},
    {"Ch1Opening", kOpeningScrollStep, 1, "scrollStep"},
    {"Ch1Opening", kOpeningTimer, 2, "timer"},
    {"Ch1Opening", kOpeningHeight, 4, "height"},
    {"Ch1Opening", kOpeningPitch, 4, "pitch"},
    {"Ch1Opening", kOpeningYaw, 4, "yaw"},
    {"Ch1Opening", kOpeningStrips0, 4, "strips0"},
    {"Ch1Opening", kOpeningStrips1, 4, "strips1"},
    {"Ch1ScreenQuads", kQuads0, 64, "quad0"},
    {"Ch1ScreenQuads", kQuads1, 64, "quad1"},
    {"Ch1ScreenQuads", kQuadsRed, 1, "red"},
    {"Ch1ScreenQuads", kQuadsGreen, 1, "green"},
    {"Ch1ScreenQuads", kQuadsBlue, 1, "blue"},
    {"Ch1ScreenQuads", kQuadsProgress, 4, "progress"},
    {"Ch1Bank4Sprites", kTitlePosition, 12, "position"},
    {"Ch1Bank4Sprites", kTitleTimer, 2, "timer"},
    {"Ch1Bank4Sprites", kTitleState, 1, "state"},
    {"Ch1Bank4Sprites", kTitleAlpha, 1, "alpha"},
    {"Ch1Intro", kIntroPhase, 1, "phase"},
    {"Ch1Intro", kIntroPhaseSub, 2, "phaseSub"},
    {"Ch1Intro", kIntroFrames, 4, "frames"},
    {"Ch1Intro", kIntroPathDistance, 4, "pathDistance"},
    {"Ch1Intro", kIntroPathStep, 4, "pathStep"},
    {"Ch1Intro", kIntroPath, 4, "path"},
    {"Ch1Intro", kIntroCameraTarget, 28, "cameraTarget"},
    {"Ch1Intro", kIntroStartDelay, 1, "startDelay"},
    {"Ch1Intro", kIntroPlayerFlag, 1, "playerFlag"},
    {"Ch1Intro", kIntroPlayer1Flag, 1, "player1Flag"},
    {"Ch1Intro", kIntroGlowAlpha, 1, "glowAlpha"},
    {"Ch1Intro", kIntroGlowJitter, 4, "glowJitter"},
    {"Ch1Intro", kIntroGlowSize, 4, "glowSize"},
    {"Ch1Intro", kIntroRingOn, 1, "ringOn"},
    {"Ch1Intro", kIntroRingScale, 4, "ringScale"},
    {"Ch1Intro", kIntroStartMatrix, 64, "startMatrix"},
};

} // namespace game::chapter1::boss
