// The player ships' words in guest memory: the per-player globals, the
// player record, its shots, sparks, homing lasers and effects, and the game
// camera. Other names of each word stand in its comment.
#pragma once

#include <cstdint>

#include "game/names.h"

namespace game::player {

// Two words: guest pointer of player p's record at + 4p. Also playerRecords.
inline constexpr uint32_t kPlayers = 0x8C1D1548;
// Four bytes: player p's input bits at + 2p (held) and + 2p + 1 (newly set).
// Also playerInputBits.
inline constexpr uint32_t kPlayerInput = 0x8C1D1544;
// Player 0's byte. Held and pressed bytes alternate, so player 1's is two further on, not one.
inline constexpr uint32_t kInputPressed = 0x8C1D1545;
// The ship body's hit-shape list in the program image: 8-byte entries, the
// last with bit 7 of its tag set.
inline constexpr uint32_t kShipShapes = 0x8C0D128C;
// u16 per player: homing-laser energy.
inline constexpr uint32_t kEnergy = 0x8C1D13E8;
// u8 per player: ships in reserve.
inline constexpr uint32_t kLives = 0x8C1D13EC;
// u8 per player: the polarity a new record takes.
inline constexpr uint32_t kSavedPolarity = 0x8C1D13EE;
// u8 per player: button choices 0..6 of the shot, switch and release slots,
// and the shot-and-switch combination.
inline constexpr uint32_t kButtonShot = 0x8C1D13F6;
// The four choice arrays lie two bytes apart with one byte per player, so player 1's switch choice
// is at 0x8C1D13F9.
inline constexpr uint32_t kButtonSwitch = 0x8C1D13F8;
inline constexpr uint32_t kButtonRelease = 0x8C1D13FA;
inline constexpr uint32_t kButtonCombo = 0x8C1D13FC;
// Data address of the running camera, 0 none.
inline constexpr uint32_t kCurrentCamera = 0x8C1D1550;

// Image data: seven u32 pad masks a button choice indexes.
inline constexpr uint32_t kButtonMasks = 0x8C0D121C;

// game::Player, 308 bytes of a list-2 task.
inline constexpr uint32_t kPlayerSize = 308;
// control() ORs this byte with kFlags, so a bit set in either one is in force, and clearing it in
// one does not lift it while the other still holds it.
inline constexpr uint32_t kLockFlags = 0; // also "state"
inline constexpr uint32_t kFlags = 1;
// 0 or 1. It gives the player's bit in the stage masks and picks the second shield sprite.
inline constexpr uint32_t kIndex = 2;
// playerDraw itself takes a joined player from 4 to 0, 2 or 5, and from 5 to 0 once the hold and
// out masks let go.
inline constexpr uint32_t kMode = 3;
inline constexpr uint32_t kShotTimer = 4;
inline constexpr uint32_t kShotBurst = 5;
// 0 or 1. The ship model and field read it at each draw, while the effects copy its colour bits at
// creation.
inline constexpr uint32_t kPolarity = 6;
inline constexpr uint32_t kReleaseRequest = 7;
inline constexpr uint32_t kButtonWindows = 8;
inline constexpr uint32_t kShotWindow = 9;
inline constexpr uint32_t kSwitchWindow = 10;
inline constexpr uint32_t kSwitchPending = 11;
inline constexpr uint32_t kSwitchLatch = 12;
inline constexpr uint32_t kMotionFlags = 13;
// Goes to the model draw together with kMotionFrame.
inline constexpr uint32_t kMotionIndex = 14;
// While non-zero, the field's hit record is filed even though kShrinking is set.
inline constexpr uint32_t kTurnFieldTimer = 15;
inline constexpr uint32_t kReleaseTimer = 16;
// Three unnamed bytes after kReleaseTimer bring this word to a multiple of four.
inline constexpr uint32_t kModel = 20;
// A u16. Odd values make ship and field blink, any non-zero value shows the shield in the flat
// view, and the last 14 fade the shield. Hits are governed by the kInvulnerable bit, not by this
// timer.
inline constexpr uint32_t kInvulnerableTimer = 24;
inline constexpr uint32_t kDeadTimer = 26;
inline constexpr uint32_t kEntryAngle = 28;
inline constexpr uint32_t kTurnAngle = 30; // the tweak hook's "turn timer"
inline constexpr uint32_t kTurnRoll = 32;
inline constexpr uint32_t kTurnRollFrom = 36;
inline constexpr uint32_t kTurnRollTo = 40;
inline constexpr uint32_t kBank = 44;
// The roll used for the ship on the stage path; the flat view uses kRoll instead.
inline constexpr uint32_t kPathRoll = 48;
// A float, unlike the byte kMotionIndex.
inline constexpr uint32_t kMotionFrame = 52;
inline constexpr uint32_t kMotionSpeed = 56;
// The step of a held direction on both axes. Also "forward speed", "lateral
// speed".
inline constexpr uint32_t kSpeed = 60;
// Also "speed at +64".
inline constexpr uint32_t kFieldCharge = 64;
// One byte in a word's space. The ship's light is on only while it is 1 or 2.
inline constexpr uint32_t kLightCounter = 68;
// Three floats, x, y, z, which puts kMuzzleRight 12 bytes on.
inline constexpr uint32_t kMuzzleLeft = 72;
inline constexpr uint32_t kMuzzleRight = 84;
// Three floats in play-plane axes. The path view swaps y and z and negates y; the flat view
// subtracts the plane depth from z.
inline constexpr uint32_t kPosition = 96;
// Movement and push have x and y only; the words after each pair, at 116 and 128, are unnamed.
inline constexpr uint32_t kMoveX = 108;
inline constexpr uint32_t kMoveY = 112;
inline constexpr uint32_t kPushX = 120;
inline constexpr uint32_t kPushY = 124;
// Also the +132 and +136 "angleX", "angleY": spare words zeroed at creation
// and respawn.
inline constexpr uint32_t kSpare132 = 132;
// The flat view's roll, applied after the model has been tipped a quarter turn about X.
inline constexpr uint32_t kRoll = 140;
// Also "+164 hit flag" for its hit points.
inline constexpr uint32_t kShipHit = 156;
// The tail of the record is packed: 220 + 16 is kFieldEntry, + 8 is kFieldHit, and its 64 bytes
// end at 308, the record size. Widening one of them moves the rest.
inline constexpr uint32_t kFieldShape = 220;
inline constexpr uint32_t kFieldEntry = 236;
inline constexpr uint32_t kFieldHit = 244;

// Control bits of lockFlags and flags.
inline constexpr uint8_t kNoSteering = 0x01;
inline constexpr uint8_t kNoButtons = 0x02;
// Stops drawing, and with it the filing of both hit records. It also ends a running turn effect or
// absorb glow; a release flare plays on.
inline constexpr uint8_t kHidden = 0x04;
// Keeps the ship body's hit record from being filed. The field's record does not depend on it.
inline constexpr uint8_t kInvulnerable = 0x08;
inline constexpr uint8_t kUnclamped = 0x10;
// Keeps the field's hit record from being filed unless kTurnFieldTimer is running, and tells an
// armed turn effect to close.
inline constexpr uint8_t kShrinking = 0x20;
inline constexpr uint8_t kNoShots = 0x40;

// game::Shot, 100 bytes of a list-2 task.
inline constexpr uint32_t kShotSize = 100;
// Single bytes run up to kShotFade; the floats begin at 12.
inline constexpr uint32_t kShotOwner = 0;
inline constexpr uint32_t kShotAge = 1;
inline constexpr uint32_t kShotTwin = 2;
inline constexpr uint32_t kShotSceneryStruck = 3;
inline constexpr uint32_t kShotAfterglow = 4;
inline constexpr uint32_t kShotFade = 5;
inline constexpr uint32_t kShotPosition = 12;
inline constexpr uint32_t kShotVelocity = 24;
// A 64-byte hit record like the player's two; 36 + 64 fills the 100 bytes.
inline constexpr uint32_t kShotHit = 36;

// A shot spark, 36 bytes of a list-4 task.
inline constexpr uint32_t kSparkSize = 36;
// One byte, with the next three left unused so that kSparkRise is aligned.
inline constexpr uint32_t kSparkAge = 0;
inline constexpr uint32_t kSparkRise = 4;
inline constexpr uint32_t kSparkMode = 8;
inline constexpr uint32_t kSparkPattern = 12;
inline constexpr uint32_t kSparkPosition = 16;
// Two floats, the width and height pair of a sprite, ending at 36.
inline constexpr uint32_t kSparkScale = 28;

// A death spark, 24 bytes of a list-4 task.
inline constexpr uint32_t kDeathSparkSize = 24;
inline constexpr uint32_t kDeathSparkAlpha = 0;
inline constexpr uint32_t kDeathSparkPosition = 4;
// One float here, not a pair as in the shot spark; kFields calls it "size".
inline constexpr uint32_t kDeathSparkScale = 16;
inline constexpr uint32_t kDeathSparkAngle = 20;

// game::PlayerLaser, 644 bytes of a list-2 task.
inline constexpr uint32_t kLaserSize = 644;
// The byte fields fill 0 to 7 with no gap, so another byte would push kLaserTurnRate and all after
// it.
inline constexpr uint32_t kLaserPlayer = 0;
inline constexpr uint32_t kLaserTargetSlot = 1;
inline constexpr uint32_t kLaserTurnDir = 2;
inline constexpr uint32_t kLaserState = 3;
// kLaserHistory has 16 entries, so a valid index is 0 to 15; entry 16 would fall on kLaserOrigin.
inline constexpr uint32_t kLaserHistoryIndex = 4;
inline constexpr uint32_t kLaserTrailCount = 5;
inline constexpr uint32_t kLaserAlpha = 6;
inline constexpr uint32_t kLaserLaunchTimer = 7;
inline constexpr uint32_t kLaserTurnRate = 8;
inline constexpr uint32_t kLaserAngle = 12;
inline constexpr uint32_t kLaserTargetAngle = 16;
inline constexpr uint32_t kLaserSpeed = 20;
inline constexpr uint32_t kLaserPosition = 24;
inline constexpr uint32_t kLaserVelocity = 36;
// 64 bytes, running right up to kLaserHistory at 112.
inline constexpr uint32_t kLaserHit = 48;
inline constexpr uint32_t kLaserHistory = 112; // 16 x {x, y}
// 112 + 16 x 8 = 240, so this offset moves if the history length changes.
inline constexpr uint32_t kLaserOrigin = 240;
inline constexpr uint32_t kLaserRibbon = 252; // 32 x NJS_POINT3
// 252 + 32 x 12 = 636: the ribbon ends exactly here, and this word and the next complete the 644
// bytes.
inline constexpr uint32_t kLaserVStart = 636;
inline constexpr uint32_t kLaserVStep = 640;

// game::ReleaseFlare, 32 bytes of a list-4 task.
inline constexpr uint32_t kFlareSize = 32;
// The player's number, not a record address. The update looks the record up afresh, so it notices
// when the ship is gone.
inline constexpr uint32_t kFlarePlayer = 0;
inline constexpr uint32_t kFlareSide = 1;
// 0 sets the scale, 1 shrinks, 2 fades; the state only moves forward.
inline constexpr uint32_t kFlareState = 2;
inline constexpr uint32_t kFlareAlpha = 3;
// A u16 of which only the lowest bit matters, so wrapping from 65535 to 0 keeps the rhythm of the
// spin.
inline constexpr uint32_t kFlareFrame = 4;
// x and y follow the ship at each update; z keeps its value from creation.
inline constexpr uint32_t kFlarePosition = 8;
inline constexpr uint32_t kFlareSpin = 20;
// Complete sprite mode word, with the polarity's bits already merged in.
inline constexpr uint32_t kFlareMode = 24;
inline constexpr uint32_t kFlareScale = 28;

// game::TurnEffect, 24 bytes of a list-2 task.
inline constexpr uint32_t kTurnEffectSize = 24;
inline constexpr uint32_t kTurnEffectPlayer = 0;
// 0 while opening, 1 while closing; it does not go back.
inline constexpr uint32_t kTurnEffectState = 1;
// Becomes 1 once the ship has been seen without kShrinking; only then can that bit start the
// closing.
inline constexpr uint32_t kTurnEffectArmed = 2;
// Rises by 10 to 100 while opening and falls by 12 while closing.
inline constexpr uint32_t kTurnEffectAlpha = 3;
inline constexpr uint32_t kTurnEffectPosition = 4;
// An angle that sets the sprite's size through its sine. The effect ends at 0x4000, a quarter
// turn.
inline constexpr uint32_t kTurnEffectPhase = 16;
inline constexpr uint32_t kTurnEffectMode = 20;

// game::AbsorbGlow, 24 bytes of a list-2 task.
inline constexpr uint32_t kGlowSize = 24;
inline constexpr uint32_t kGlowPlayer = 0;
inline constexpr uint32_t kGlowPosition = 4;
// Both size and alpha come from this one angle, so the glow needs no alpha byte of its own.
inline constexpr uint32_t kGlowPhase = 16;
inline constexpr uint32_t kGlowMode = 20;

// game::Camera, 168 bytes of a list-0 task.
inline constexpr uint32_t kCameraSize = 168;
// 0 is the stage path view and 1 the flat view. cameraFlat acts on exactly 1.
inline constexpr uint32_t kCameraFlatView = 0;
// Handed by address to the ease that cameraTargetRelease starts.
inline constexpr uint32_t kCameraEaseBusy = 1;
// An angle that cameraFlat sets in place of kCameraPerspective; it starts at 0x2000, 45 degrees.
inline constexpr uint32_t kCameraFlatPerspective = 4;
inline constexpr uint32_t kCameraPlaneDepth = 8;
// 0 if the flat view's task could not be created; the camera runs on without it.
inline constexpr uint32_t kCameraFlatTask = 12;
// In order: X, Y, Z and a second Y rotation. With the position straight after, this block has the
// same layout as a blend target, so keep the two together.
inline constexpr uint32_t kCameraAngles = 16; // 4 x s32
inline constexpr uint32_t kCameraPosition = 32;
// Overwritten from kCameraOrbitPerspective at each update, so a lasting change belongs there. The
// blend does not touch it.
inline constexpr uint32_t kCameraPerspective = 44;
// Written by cameraView during the update and loaded by cameraDraw.
inline constexpr uint32_t kCameraView = 48; // 16 floats
// The address of a point, not its coordinates; 0 leaves the orbit without a centre.
inline constexpr uint32_t kCameraCenter = 112;
// Applied after the orbit's rotations, so it moves the camera along its own turned axes.
inline constexpr uint32_t kCameraOffset = 116;
// The angles to set from outside; kCameraAngles is rebuilt from them at each update.
inline constexpr uint32_t kCameraOrbitAngles = 128;
inline constexpr uint32_t kCameraOrbitPerspective = 144;
// Measured along the camera's own z axis, after the offset.
inline constexpr uint32_t kCameraDistance = 148;
// Address of the target pose. It is read only while the weight is above 0 and is not cleared
// afterwards.
inline constexpr uint32_t kCameraBlendTarget = 152;
// The target's share of the pose: 0 is the orbit alone, 1 the target alone.
inline constexpr uint32_t kCameraBlend = 156;
// Zeroed at creation and again at the start of each update, like the word after it.
inline constexpr uint32_t kCameraClear160 = 160;
inline constexpr uint32_t kCameraClear164 = 164;

// Entries may overlap: the input block is listed whole and again byte by byte, and those entries
// give the whole's name as a fourth item.
inline constexpr names::Global kNames[] = {
    {kPlayers, 8, "players"},
    {kPlayerInput, 4, "playerInput"},
    {kPlayerInput, 1, "inputHeld", "playerInput"},
    {kInputPressed, 1, "inputPressed", "playerInput"},
    {kEnergy, 4, "energy"},
    {kLives, 2, "lives"},
    {kSavedPolarity, 2, "savedPolarity"},
    {kButtonShot, 2, "buttonShot"},
    {kButtonSwitch, 2, "buttonSwitch"},
    {kButtonRelease, 2, "buttonRelease"},
    {kButtonCombo, 2, "buttonCombo"},
    {kCurrentCamera, 4, "currentCamera"},
    {kButtonMasks, 28, "buttonMasks"},
    {kShipShapes, 8, "shipShapes"},
};

// Offsets come from the constants above, but sizes are typed in here by hand, so a field that
// changes width must be changed here as well.
inline constexpr names::Field kFields[] = {
    {"Player", kLockFlags, 1, "lockFlags"},
    {"Player", kFlags, 1, "flags"},
    {"Player", kIndex, 1, "index"},
    {"Player", kMode, 1, "mode"},
    {"Player", kShotTimer, 1, "shotTimer"},
    {"Player", kShotBurst, 1, "shotBurst"},
    {"Player", kPolarity, 1, "polarity"},
    {"Player", kReleaseRequest, 1, "releaseRequest"},
    {"Player", kButtonWindows, 1, "buttonWindows"},
    {"Player", kShotWindow, 1, "shotWindow"},
    {"Player", kSwitchWindow, 1, "switchWindow"},
    {"Player", kSwitchPending, 1, "switchPending"},
    {"Player", kSwitchLatch, 1, "switchLatch"},
    {"Player", kMotionFlags, 1, "motionFlags"},
    {"Player", kMotionIndex, 1, "motionIndex"},
    {"Player", kTurnFieldTimer, 1, "turnFieldTimer"},
    {"Player", kReleaseTimer, 1, "releaseTimer"},
    {"Player", kModel, 4, "model"},
    {"Player", kInvulnerableTimer, 2, "invulnerableTimer"},
    {"Player", kDeadTimer, 2, "deadTimer"},
    {"Player", kEntryAngle, 2, "entryAngle"},
    {"Player", kTurnAngle, 2, "turnAngle"},
    {"Player", kTurnRoll, 4, "turnRoll"},
    {"Player", kTurnRollFrom, 4, "turnRollFrom"},
    {"Player", kTurnRollTo, 4, "turnRollTo"},
    {"Player", kBank, 4, "bank"},
    {"Player", kPathRoll, 4, "pathRoll"},
    {"Player", kMotionFrame, 4, "motionFrame"},
    {"Player", kMotionSpeed, 4, "motionSpeed"},
    {"Player", kSpeed, 4, "speed"},
    {"Player", kFieldCharge, 4, "fieldCharge"},
    {"Player", kLightCounter, 1, "lightCounter"},
    {"Player", kMuzzleLeft, 12, "muzzleLeft"},
    {"Player", kMuzzleRight, 12, "muzzleRight"},
    {"Player", kPosition, 12, "position"},
    {"Player", kMoveX, 4, "moveX"},
    {"Player", kMoveY, 4, "moveY"},
    {"Player", kPushX, 4, "pushX"},
    {"Player", kPushY, 4, "pushY"},
    {"Player", kRoll, 4, "roll"},
    {"Player", kShipHit, 64, "shipHit"},
    {"Player", kFieldShape, 16, "fieldShape"},
    {"Player", kFieldEntry, 8, "fieldEntry"},
    {"Player", kFieldHit, 64, "fieldHit"},
    {"Shot", kShotOwner, 1, "owner"},
    {"Shot", kShotAge, 1, "age"},
    {"Shot", kShotTwin, 1, "twin"},
    {"Shot", kShotSceneryStruck, 1, "sceneryStruck"},
    {"Shot", kShotAfterglow, 1, "afterglow"},
    {"Shot", kShotFade, 1, "fade"},
    {"Shot", kShotPosition, 12, "position"},
    {"Shot", kShotVelocity, 12, "velocity"},
    {"Shot", kShotHit, 64, "hit"},
    {"ShotSpark", kSparkAge, 1, "age"},
    {"ShotSpark", kSparkRise, 4, "rise"},
    {"ShotSpark", kSparkMode, 4, "mode"},
    {"ShotSpark", kSparkPattern, 4, "pattern"},
    {"ShotSpark", kSparkPosition, 12, "position"},
    {"ShotSpark", kSparkScale, 8, "scale"},
    {"DeathSpark", kDeathSparkAlpha, 1, "alpha"},
    {"DeathSpark", kDeathSparkPosition, 12, "position"},
    {"DeathSpark", kDeathSparkScale, 4, "size"},
    {"DeathSpark", kDeathSparkAngle, 4, "angle"},
    {"PlayerLaser", kLaserPlayer, 1, "player"},
    {"PlayerLaser", kLaserTargetSlot, 1, "targetSlot"},
    {"PlayerLaser", kLaserTurnDir, 1, "turnDir"},
    {"PlayerLaser", kLaserState, 1, "state"},
    {"PlayerLaser", kLaserHistoryIndex, 1, "historyIndex"},
    {"PlayerLaser", kLaserTrailCount, 1, "trailCount"},
    {"PlayerLaser", kLaserAlpha, 1, "alpha"},
    {"PlayerLaser", kLaserLaunchTimer, 1, "launchTimer"},
    {"PlayerLaser", kLaserTurnRate, 4, "turnRate"},
    {"PlayerLaser", kLaserAngle, 4, "angle"},
    {"PlayerLaser", kLaserTargetAngle, 4, "targetAngle"},
    {"PlayerLaser", kLaserSpeed, 4, "speed"},
    {"PlayerLaser", kLaserPosition, 12, "position"},
    {"PlayerLaser", kLaserVelocity, 12, "velocity"},
    {"PlayerLaser", kLaserHit, 64, "hit"},
    {"PlayerLaser", kLaserHistory, 128, "history"},
    {"PlayerLaser", kLaserOrigin, 12, "origin"},
    {"PlayerLaser", kLaserRibbon, 384, "ribbon"},
    {"PlayerLaser", kLaserVStart, 4, "vStart"},
    {"PlayerLaser", kLaserVStep, 4, "vStep"},
    {"ReleaseFlare", kFlarePlayer, 1, "player"},
    {"ReleaseFlare", kFlareSide, 1, "side"},
    {"ReleaseFlare", kFlareState, 1, "state"},
    {"ReleaseFlare", kFlareAlpha, 1, "alpha"},
    {"ReleaseFlare", kFlareFrame, 2, "frame"},
    {"ReleaseFlare", kFlarePosition, 12, "position"},
    {"ReleaseFlare", kFlareSpin, 4, "spin"},
    {"ReleaseFlare", kFlareMode, 4, "spriteMode"},
    {"ReleaseFlare", kFlareScale, 4, "scale"},
    {"TurnEffect", kTurnEffectPlayer, 1, "player"},
    {"TurnEffect", kTurnEffectState, 1, "state"},
    {"TurnEffect", kTurnEffectArmed, 1, "armed"},
    {"TurnEffect", kTurnEffectAlpha, 1, "alpha"},
    {"TurnEffect", kTurnEffectPosition, 12, "position"},
    {"TurnEffect", kTurnEffectPhase, 4, "phase"},
    {"TurnEffect", kTurnEffectMode, 4, "spriteMode"},
    {"AbsorbGlow", kGlowPlayer, 1, "player"},
    {"AbsorbGlow", kGlowPosition, 12, "position"},
    {"AbsorbGlow", kGlowPhase, 4, "phase"},
    {"AbsorbGlow", kGlowMode, 4, "spriteMode"},
    {"Camera", kCameraFlatView, 1, "flatView"},
    {"Camera", kCameraEaseBusy, 1, "easeBusy"},
    {"Camera", kCameraFlatPerspective, 4, "flatPerspective"},
    {"Camera", kCameraPlaneDepth, 4, "planeDepth"},
    {"Camera", kCameraFlatTask, 4, "flatTask"},
    {"Camera", kCameraAngles, 16, "angles"},
    {"Camera", kCameraPosition, 12, "position"},
    {"Camera", kCameraPerspective, 4, "perspective"},
    {"Camera", kCameraView, 64, "view"},
    {"Camera", kCameraCenter, 4, "center"},
    {"Camera", kCameraOffset, 12, "offset"},
    {"Camera", kCameraOrbitAngles, 16, "orbitAngles"},
    {"Camera", kCameraOrbitPerspective, 4, "orbitPerspective"},
    {"Camera", kCameraDistance, 4, "distance"},
    {"Camera", kCameraBlendTarget, 4, "blendTarget"},
    {"Camera", kCameraBlend, 4, "blend"},
};

} // namespace game::player
