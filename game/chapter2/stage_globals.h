// Chapter 2's stage half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
// The float constants of the program that the code reads where it uses them
// stand beside that code.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter2::stage {

// --- image data: the stage program, the demo input, the bank names ---
inline constexpr uint32_t kCh2StageProgram = 0x8C0DAFB8;
inline constexpr uint32_t kCh2DemoInput = 0x8C0DB1EC;
// The names are packed without padding, so each address is the last one plus that name's length
// and terminator: 0x8C0DB3E0 + 10 is 0x8C0DB3EA.
inline constexpr uint32_t kCh2NameObj00 = 0x8C0DB3E0; // "bank name string", 10 bytes each
inline constexpr uint32_t kCh2NameObj01 = 0x8C0DB3EA;
// Background 00 compares this with the name in bank slot 4. It takes 9 bytes, not 10, so the next
// name starts at 0x8C0DB3FD.
inline constexpr uint32_t kCh2NameBg00 = 0x8C0DB3F4;
// Compared with bank slot 5 before background 00b is drawn.
inline constexpr uint32_t kCh2NameBg00b = 0x8C0DB3FD;
// Compared with bank slot 6 before background 01 is drawn.
inline constexpr uint32_t kCh2NameBg01 = 0x8C0DB407;
inline constexpr uint32_t kCh2NameBoss = 0x8C0DB410;
inline constexpr uint32_t kCh2SoundList = 0x8C0DB419; // the sound-bank list file's name
inline constexpr uint32_t kCh2FilesObj00 = 0x8C0E10B0;
inline constexpr uint32_t kCh2FilesObj01 = 0x8C0E10F4;
inline constexpr uint32_t kCh2FilesBg00 = 0x8C0E1230;
inline constexpr uint32_t kCh2FilesBg00b = 0x8C0E12C8;
inline constexpr uint32_t kCh2FilesBg01 = 0x8C0E1378;
inline constexpr uint32_t kCh2FilesBoss = 0x8C0E13DC;
inline constexpr uint32_t kCh2Script1 = 0x8C0DB92C;
inline constexpr uint32_t kCh2Script2 = 0x8C0DCD5C;
inline constexpr uint32_t kCh2Script3 = 0x8C0DD4C8;
inline constexpr uint32_t kCh2Script4 = 0x8C0E0A84;

// --- image data: guns, laser ships, thin lasers, walls, formation, blocks ---
inline constexpr uint32_t kCh2GunMuzzle = 0x8C0DB428; // a point
// Slot n lies at this address plus 16 * n, so slot 2 is at 0x8C0DB454.
inline constexpr uint32_t kCh2GunSlots = 0x8C0DB434;  // 16 bytes a slot: offset, angle
inline constexpr uint32_t kCh2GunSlotSize = 16;
inline constexpr uint32_t kCh2LaserGlowPoint = 0x8C0DB58C;
// The table ends where the single muzzle point begins: 19 * 16 is 304, or 0x130, and 0x8C0DB5A4 +
// 0x130 is 0x8C0DB6D4.
inline constexpr uint32_t kCh2LaserMuzzles = 0x8C0DB5A4; // 19 entries of 16 bytes
// Also sizes this table's row in kNames. The ship's record holds the same number of points, so the
// two must change together.
inline constexpr uint32_t kCh2LaserMuzzleCount = 19;
inline constexpr uint32_t kCh2LaserMuzzle = 0x8C0DB6D4; // the single muzzle point
inline constexpr uint32_t kCh2LaserShapesA = 0x8C0DB6E0;
inline constexpr uint32_t kCh2LaserShapesB = 0x8C0DB6E8;
inline constexpr uint32_t kCh2ThinShapesA = 0x8C0DB70C;
inline constexpr uint32_t kCh2ThinShapesB = 0x8C0DB724;
// Four pairs of floats take 32 bytes, which puts the second outline at 0x8C0DB74C.
inline constexpr uint32_t kCh2WallOutline0 = 0x8C0DB72C; // 4 (x, y) pairs
inline constexpr uint32_t kCh2WallOutline1 = 0x8C0DB74C;
// This block and the two after it lie 64 bytes apart, the size of one spawn parameter block.
inline constexpr uint32_t kCh2SwayParams = 0x8C0DB76C; // 64-byte parameter blocks
inline constexpr uint32_t kCh2AimedParamsA = 0x8C0DB7AC;
inline constexpr uint32_t kCh2AimedParamsB = 0x8C0DB7EC;
// Handed to enemyInit as the small block's second hit-entry list; the first is passed as 0.
inline constexpr uint32_t kCh2SmallShapes = 0x8C0DB85C;
// Handed to ch2SceneryPolygon, which is how a small block also becomes scenery.
inline constexpr uint32_t kCh2SmallOutline = 0x8C0DB874;
// The big block's counterpart of the small shapes, passed to enemyInit in the same place.
inline constexpr uint32_t kCh2BigShapes = 0x8C0DB8E4;
// The outline behind the big block's scenery; an emerger that starts at the block's position
// relies on leaving it before scenery can end it.
inline constexpr uint32_t kCh2BigOutline = 0x8C0DB90C;

// game::Ch2SceneryPolygon, 68 bytes, list 1.
inline constexpr uint32_t kPolyOwner = 0;
// One byte; the three after it are unnamed, so that the corner floats start on a multiple of 4.
inline constexpr uint32_t kPolyRotates = 4;
// Room for four (x, y) pairs, 32 bytes, which brings the next field to 40.
inline constexpr uint32_t kPolyCorners = 8;  // 8 floats
// 24 bytes from 40, so it ends at 64, where the outline word starts.
inline constexpr uint32_t kPolyPolygon = 40; // game::Polygon, 24 bytes
inline constexpr uint32_t kPolyOutline = 64;
// The outline at 64 is one 4-byte word, and 64 + 4 gives the record's size.
inline constexpr uint32_t kPolySize = 68;

// game::Ch2Gun, 60 bytes, list 4.
inline constexpr uint32_t kGunPolarity = 0;
// Offset 1 is left unnamed, so that this 16-bit field stays on an even address.
inline constexpr uint32_t kGunFrame = 2;    // u16
inline constexpr uint32_t kGunFireMask = 4; // u16
inline constexpr uint32_t kGunDrawFlags = 8;
inline constexpr uint32_t kGunOwner = 12;
// Three floats end at 28, where the mount angle starts.
inline constexpr uint32_t kGunMountOffset = 16; // 3 floats
inline constexpr uint32_t kGunMountAngle = 28;
inline constexpr uint32_t kGunAngle = 32;
// This position and the muzzle after it take 12 bytes each, from 36 to 48 and from 48 to 60.
inline constexpr uint32_t kGunPosition = 36; // 3 floats
inline constexpr uint32_t kGunMuzzle = 48;   // 3 floats
// Equals the muzzle's offset plus its 12 bytes; a field added to the record must raise it.
inline constexpr uint32_t kGunSize = 60;

// The kinds' own bytes after the enemy head. The phase byte (the generic
// kinds' work byte, +104) is also the blocks' "phase".
inline constexpr uint32_t kPhase = 104;

// game::Ch2HunterData, 36 extra bytes of a model-4 enemy.
inline constexpr uint32_t kHuntGaveUp = 0;
// Like the other hunter offsets, this counts from the start of the extra bytes, not from the
// enemy's head.
inline constexpr uint32_t kHuntTarget = 1;
inline constexpr uint32_t kHuntCounter = 2; // u16
inline constexpr uint32_t kHuntWait = 4;    // u16 waitFrames
// The wait counter ends at 6, and this word starts at 8 to keep 4-byte alignment.
inline constexpr uint32_t kHuntTurnStep = 8;
// Only 16 bits wide: a 32-bit access would take in the two unnamed bytes before the speed.
inline constexpr uint32_t kHuntSpeedPhase = 12; // u16
inline constexpr uint32_t kHuntSpeed = 16;
// Three floats from 20 to 32, with the wave word directly after them.
inline constexpr uint32_t kHuntChase = 20; // 3 floats
inline constexpr uint32_t kHuntWave = 32;
// The last word, at 32, ends here at 36.
inline constexpr uint32_t kHuntSize = 36;

// game::Ch2HunterWave, 76 bytes, list 3; its bytes from 12 on are a spawn
// parameter block.
inline constexpr uint32_t kWaveSide = 0;
// A byte beside the side byte; neither may be written as a wider word without changing the other.
inline constexpr uint32_t kWavePolarity = 1;
inline constexpr uint32_t kWaveInterval = 4; // u16
inline constexpr uint32_t kWaveTimer = 6;    // u16
inline constexpr uint32_t kWaveEvents = 8;   // u16
// The parameter block lies inside the record, so its byte n is at 12 + n: parameter byte 56 is at
// 68.
inline constexpr uint32_t kWaveParams = 12;
// 12 bytes of the wave's own state and 64 of parameters.
inline constexpr uint32_t kWaveSize = 76;

// game::Ch2Flyers, the escort's spawner, 76 bytes, list 3: the frames it
// still runs, its timer, the flyers' polarity, side and height; its bytes
// from 12 on are a spawn parameter block.
inline constexpr uint32_t kFlyersLeft = 0;  // u16
// The two 16-bit counters fill the first word together, so each needs a 16-bit access.
inline constexpr uint32_t kFlyersTimer = 2; // u16
inline constexpr uint32_t kFlyersPolarity = 4;
inline constexpr uint32_t kFlyersSide = 5;
inline constexpr uint32_t kFlyersY = 8;
// The same offset as the hunter wave's parameters, though the 12 bytes before it are laid out
// differently.
inline constexpr uint32_t kFlyersParams = 12;
// Again 12 bytes of state and a 64-byte parameter block.
inline constexpr uint32_t kFlyersSize = 76;

// game::Ch2LooperData (36), game::Ch2SwerveData (12), game::Ch2SlowData (6).
inline constexpr uint32_t kLoopCounter = 2; // u16
// The looper's counter, turn step, speed phase and speed have the same offsets as the hunter's; a
// change to one layout does not carry over to the other.
inline constexpr uint32_t kLoopTurnStep = 8;
inline constexpr uint32_t kLoopSpeedPhase = 12; // u16
inline constexpr uint32_t kLoopSpeed = 16;
// The word that fills the looper's 36 bytes. It has no row in kFields.
inline constexpr uint32_t kLoopLast = 32;
inline constexpr uint32_t kSwerveSide = 0;
inline constexpr uint32_t kSwerveTurnHeight = 4;
// The last of the swerve record's words: 8 + 4 gives its 12 bytes.
inline constexpr uint32_t kSwerveSpeed = 8;
inline constexpr uint32_t kSlowSide = 0;
// The swerve and slow records both have a side byte at 0, but offset 2 is a counter only here.
inline constexpr uint32_t kSlowCounter = 2; // u16

// game::Ch2RingData, 48 extra bytes of a model-3 enemy.
inline constexpr uint32_t kRingMode = 0;
inline constexpr uint32_t kRingCounter = 2; // u16
// Three floats from 4 to 16, up to the radius.
inline constexpr uint32_t kRingCentre = 4;  // 3 floats
inline constexpr uint32_t kRingRadius = 16;
// Has no row in kFields, and neither has the spare word at 36.
inline constexpr uint32_t kRingBase = 20; // ring B: the spawn radius
inline constexpr uint32_t kRingWobble = 24;
inline constexpr uint32_t kRingAngle = 28;
// Signed, so it must be sign-extended before it is added to the 32-bit angle: 0xFFFF means -1, not
// 65535.
inline constexpr uint32_t kRingAngleStep = 32; // s16
inline constexpr uint32_t kRingSpare = 36;     // ring B: 0
inline constexpr uint32_t kRingRadiusSpeed = 40;
inline constexpr uint32_t kRingCentreSpeed = 44;
// The centre speed at 44 is the last word, and 44 + 4 is 48.
inline constexpr uint32_t kRingSize = 48;
// The ring waves' 72 bytes, list 3: the members' parameter block, the group
// they join, the waves still to send and the frame count.
inline constexpr uint32_t kRingWavesParams = 0;
// The first byte after the 64-byte parameter block.
inline constexpr uint32_t kRingWavesGroup = 64;
inline constexpr uint32_t kRingWavesLeft = 65;
// Two bytes from 66, so the named fields end at 68 although the record takes 72.
inline constexpr uint32_t kRingWavesTimer = 66; // u16
inline constexpr uint32_t kRingWavesSize = 72;

// game::LaserShip, 388 bytes and its behaviour data.
inline constexpr uint32_t kShipChargeSlot = 104;
// Offsets 104 to 107 are four separate bytes here. A block keeps its phase and dying flag at 104
// and 105, so kPhase and kBlockDying must not be used on a ship.
inline constexpr uint32_t kShipSequenceSlot = 105;
inline constexpr uint32_t kShipMuzzleMode = 106;
inline constexpr uint32_t kShipAccel = 107;
// Offset 108 has no name; this control byte is at 109.
inline constexpr uint32_t kShipLaserStop = 109;
inline constexpr uint32_t kShipCleared = 112;
// A guest address, not the kind itself, so reading the kind takes a second read through it.
inline constexpr uint32_t kShipKindByte = 120; // pointer to spawn byte 56
inline constexpr uint32_t kShipMoveWords = 124;
inline constexpr uint32_t kShipParams = 128;
inline constexpr uint32_t kShipFrame = 132;
// 19 points of 12 bytes take 228, so they run from 136 to 364; the glow size starts at 368.
inline constexpr uint32_t kShipPoints = 136; // 19 points of 12 bytes
inline constexpr uint32_t kShipGlowSize = 368;
inline constexpr uint32_t kShipGlowAngle = 372;
inline constexpr uint32_t kShipTree = 376;
// The ship keeps its behaviour and data words at offsets of its own, unlike the blocks and the
// thin laser.
inline constexpr uint32_t kShipBehaviour = 380;
inline constexpr uint32_t kShipData = 384;
// The data word at 384 ends the record here, ahead of the behaviour data.
inline constexpr uint32_t kShipSize = 388;
// game::LaserShipFire (6) and game::LaserShipAim (40).
inline constexpr uint32_t kFireState = 0;
// Counts from the behaviour data, not from the ship: offset 2 here is not byte 2 of the ship's
// record.
inline constexpr uint32_t kFireCounter = 2; // u16
inline constexpr uint32_t kFireLength = 4;  // u16
// The fire and aim layouts both begin with a state byte and a counter at 2, but differ from offset
// 4 on, so later fields need the layout that belongs to the behaviour.
inline constexpr uint32_t kAimState = 0;
inline constexpr uint32_t kAimCounter = 2; // u16
inline constexpr uint32_t kAimWord4 = 4;
inline constexpr uint32_t kAimWord8 = 8;
inline constexpr uint32_t kAimValue = 12; // u16
// Three floats from 16 to 28, followed by the three copied spawn words.
inline constexpr uint32_t kAimStart = 16; // 3 floats
// Three words of 4 bytes, 28 + 12, make up the 40 bytes of the aim data.
inline constexpr uint32_t kAimWords = 28; // spawn words 24, 28, 32
// game::LaserShipOrbit, 32 extra bytes of a model-3 enemy.
inline constexpr uint32_t kOrbitFired = 0;
inline constexpr uint32_t kOrbitFrame = 1;
// The two single bytes before it keep this 16-bit field on an even offset.
inline constexpr uint32_t kOrbitDelay = 2; // u16
inline constexpr uint32_t kOrbitShip = 4;
inline constexpr uint32_t kOrbitAngle = 8;
// Three floats from 12 to 24, up to the radius.
inline constexpr uint32_t kOrbitCentre = 12; // 3 floats
inline constexpr uint32_t kOrbitRadius = 24;
// The radius ends at 28; the last four bytes have no name.
inline constexpr uint32_t kOrbitSize = 32;

// game::ThinLaser, 136 bytes and 12 bytes of behaviour data.
inline constexpr uint32_t kThinMotionStep = 104;
inline constexpr uint32_t kThinCleared105 = 105;
inline constexpr uint32_t kThinMotion = 106;
// The laser's control byte is at 107 here but at 109 in a laser ship, so the two constants are not
// interchangeable.
inline constexpr uint32_t kThinStop = 107; // the laser's control byte
inline constexpr uint32_t kThinFrame = 108;
inline constexpr uint32_t kThinEffectSlot = 112;
inline constexpr uint32_t kThinSequenceSlot = 113;
// Three floats from 116 to 128, up to the behaviour word.
inline constexpr uint32_t kThinMuzzle = 116; // a point
inline constexpr uint32_t kThinBehaviour = 128;
inline constexpr uint32_t kThinData = 132;
inline constexpr uint32_t kThinSize = 136;
// From here the offsets start again at 0, as they count from the behaviour data and not from the
// 136-byte record.
inline constexpr uint32_t kThinDelay = 0;   // u16: spawn byte 61
inline constexpr uint32_t kThinLength = 2;  // u16
inline constexpr uint32_t kThinWait = 4;    // u16 counter
inline constexpr uint32_t kThinFiring = 6;  // u16 counter
inline constexpr uint32_t kThinSound = 8;   // u16
// The sixth 16-bit field: 10 + 2 gives the 12 bytes of behaviour data.
inline constexpr uint32_t kThinCharge = 10; // u16

// Backgrounds: 00b (36 bytes), 01 (12 bytes).
inline constexpr uint32_t kBgFlag = 0;
// Must stay the same for 00b and 01, because scroll_draw reads it from either record.
inline constexpr uint32_t kBgScroll = 4;
// The last word of background 01's 12 bytes; its create step sets it to 0. In 00b the clearing
// loop covers it.
inline constexpr uint32_t kBgScroll2 = 8;

// game::Ch2Wall, 68 bytes, list 1.
inline constexpr uint32_t kWallPos = 0; // 3 floats
// Starts right after the three position floats.
inline constexpr uint32_t kWallVelX = 12;
inline constexpr uint32_t kWallVelY = 16;
inline constexpr uint32_t kWallSpare = 20;
inline constexpr uint32_t kWallSlideY = 24;
// Offsets 28 to 31 are four separate bytes, so a word write here would change the silent and side
// bytes too.
inline constexpr uint32_t kWallSoundPending = 28;
inline constexpr uint32_t kWallSilent = 29;
inline constexpr uint32_t kWallSpare30 = 30;
inline constexpr uint32_t kWallSide = 31;
inline constexpr uint32_t kWallSpare32 = 32; // u16
// The 24-byte polygon ends at 60; the last 8 bytes of the record have no name.
inline constexpr uint32_t kWallPolygon = 36;
inline constexpr uint32_t kWallSize = 68;

// game::Ch2Sway, 24 extra bytes of a tree enemy.
inline constexpr uint32_t kSwayCentreX = 0;
inline constexpr uint32_t kSwayAmplitude = 4;
inline constexpr uint32_t kSwayStepY = 8;
inline constexpr uint32_t kSwayPhase = 12;
inline constexpr uint32_t kSwayPhaseStep = 16;
// The sixth of six 4-byte fields, which end at 24, the size below.
inline constexpr uint32_t kSwayPhaseRun = 20;
inline constexpr uint32_t kSwaySize = 24;

// game::Ch2AimedShips, 216 bytes, list 3.
inline constexpr uint32_t kAimedState = 0;
inline constexpr uint32_t kAimedWaveCount = 1;
// One byte, while the timer at 4 has 16 bits; the two are separate counters.
inline constexpr uint32_t kAimedWaveTimer = 2;
inline constexpr uint32_t kAimedTimer = 4; // u16
// A 64-byte parameter block held in the record, from 8 to 72.
inline constexpr uint32_t kAimedSwayParams = 8;
inline constexpr uint32_t kAimedLeftA = 72;
inline constexpr uint32_t kAimedLeftB = 76;
// The ship words for A and B stand together, after the two words of ships left.
inline constexpr uint32_t kAimedShipA = 80;
inline constexpr uint32_t kAimedShipB = 84;
// 88 + 64 is 152, where B's parameters start.
inline constexpr uint32_t kAimedParamsA = 88;
inline constexpr uint32_t kAimedParamsB = 152;
// B's parameters end the record: 152 + 64.
inline constexpr uint32_t kAimedSize = 216;

// game::Ch2SmallBlock (128) and game::Ch2BigBlock (120).
inline constexpr uint32_t kBlockDying = 105;
// The small block's offsets from 108 on mean other things in a big block, where 108 is the hit
// height.
inline constexpr uint32_t kSmallMotionFrame = 108;
inline constexpr uint32_t kSmallMotionStep = 112;
// Holds the guest address that block_alive calls; ch2SmallBlockSinkInit fills it in.
inline constexpr uint32_t kSmallBehaviour = 116;
inline constexpr uint32_t kSmallHitHeight = 120;
inline constexpr uint32_t kSmallExtra = 124;
// Extra bytes start here, so this is both the record's size and the value behind the kSmallExtra
// pointer.
inline constexpr uint32_t kSmallSize = 128;
// Compared with the block's y at each draw; the hit record is filed only while y is lower.
inline constexpr uint32_t kBigHitHeight = 108;
inline constexpr uint32_t kBigBehaviour = 112;
// The address of the bytes after the record. The emitter behaviours reach their timer and
// parameters through it.
inline constexpr uint32_t kBigExtra = 116;
// A big block with the 68 emitter bytes asks for 188 bytes in all.
inline constexpr uint32_t kBigSize = 120;
// game::Ch2BigBlockA, 68 extra bytes (B keeps the same).
inline constexpr uint32_t kEmergeTimer = 0; // u16
// The emerger's spawn parameters. Bytes 0 to 11 are rewritten with the block's position at each
// emission; the angle at 16, the speed at 24 and byte 56 are set once at creation.
inline constexpr uint32_t kEmergeParams = 4;
// The 16-bit timer takes the first word with its padding, and 64 bytes of parameters follow: 4 +
// 64.
inline constexpr uint32_t kEmergeSize = 68;

// Each row gives an address, a size in bytes and a name. The addresses come from the constants
// above, but most sizes are typed in, so a changed layout needs its row changed too. A size may
// cover just the start of the data: the file lists and scripts are entered with 4 bytes.
inline constexpr names::Global kNames[] = {
    {kCh2StageProgram, 4, "ch2StageProgram"},
    {kCh2DemoInput, 4, "ch2DemoInput"},
    {kCh2NameObj00, 10, "ch2NameObj00"},
    {kCh2NameObj01, 10, "ch2NameObj01"},
    {kCh2NameBg00, 9, "ch2NameBg00"},
    {kCh2NameBg00b, 10, "ch2NameBg00b"},
    {kCh2NameBg01, 9, "ch2NameBg01"},
    {kCh2NameBoss, 9, "ch2NameBoss"},
    {kCh2SoundList, 4, "ch2SoundList"},
    {kCh2GunMuzzle, 12, "ch2GunMuzzle"},
    {kCh2GunSlots, 16, "ch2GunSlots"},
    {kCh2LaserGlowPoint, 12, "ch2LaserGlowPoint"},
    {kCh2LaserMuzzles, kCh2LaserMuzzleCount * 16, "ch2LaserMuzzles"},
    {kCh2LaserMuzzle, 12, "ch2LaserMuzzle"},
    {kCh2LaserShapesA, 8, "ch2LaserShapesA"},
    {kCh2LaserShapesB, 8, "ch2LaserShapesB"},
    {kCh2ThinShapesA, 8, "ch2ThinShapesA"},
    {kCh2ThinShapesB, 8, "ch2ThinShapesB"},
    {kCh2WallOutline0, 32, "ch2WallOutline0"},
    {kCh2WallOutline1, 32, "ch2WallOutline1"},
    {kCh2SwayParams, 64, "ch2SwayParams"},
    {kCh2AimedParamsA, 64, "ch2AimedParamsA"},
    {kCh2AimedParamsB, 64, "ch2AimedParamsB"},
    {kCh2SmallShapes, 8, "ch2SmallShapes"},
    {kCh2SmallOutline, 32, "ch2SmallOutline"},
    {kCh2BigShapes, 8, "ch2BigShapes"},
    {kCh2BigOutline, 32, "ch2BigOutline"},
    {kCh2FilesObj00, 4, "ch2FilesObj00"},
    {kCh2FilesObj01, 4, "ch2FilesObj01"},
    {kCh2FilesBg00, 4, "ch2FilesBg00"},
    {kCh2FilesBg00b, 4, "ch2FilesBg00b"},
    {kCh2FilesBg01, 4, "ch2FilesBg01"},
    {kCh2FilesBoss, 4, "ch2FilesBoss"},
    {kCh2Script1, 4, "ch2Script1"},
    {kCh2Script2, 4, "ch2Script2"},
    {kCh2Script3, 4, "ch2Script3"},
    {kCh2Script4, 4, "ch2Script4"},
};

// Each row gives a record name, an offset, a size in bytes and a field name. Offsets follow the
// constants, but sizes are typed in: 19 ship points of 12 bytes are entered as 228. The list is
// not complete, as the spare words and the fire, aim and orbit fields have no rows. Ch2Block holds
// the two bytes that small and big blocks share.
inline constexpr names::Field kFields[] = {
    {"Ch2SceneryPolygon", kPolyOwner, 4, "owner"},
    {"Ch2SceneryPolygon", kPolyRotates, 1, "rotates"},
    {"Ch2SceneryPolygon", kPolyCorners, 32, "corners"},
    {"Ch2SceneryPolygon", kPolyPolygon, 24, "polygon"},
    {"Ch2SceneryPolygon", kPolyOutline, 4, "outline"},
    {"Ch2Gun", kGunPolarity, 1, "polarity"},
    {"Ch2Gun", kGunFrame, 2, "frame"},
    {"Ch2Gun", kGunFireMask, 2, "fireMask"},
    {"Ch2Gun", kGunDrawFlags, 4, "drawFlags"},
    {"Ch2Gun", kGunOwner, 4, "owner"},
    {"Ch2Gun", kGunMountOffset, 12, "mountOffset"},
    {"Ch2Gun", kGunMountAngle, 4, "mountAngle"},
    {"Ch2Gun", kGunAngle, 4, "angle"},
    {"Ch2Gun", kGunPosition, 12, "position"},
    {"Ch2Gun", kGunMuzzle, 12, "muzzle"},
    {"Ch2HunterData", kHuntGaveUp, 1, "gaveUp"},
    {"Ch2HunterData", kHuntTarget, 1, "targetPlayer"},
    {"Ch2HunterData", kHuntCounter, 2, "counter"},
    {"Ch2HunterData", kHuntWait, 2, "waitFrames"},
    {"Ch2HunterData", kHuntTurnStep, 4, "turnStep"},
    {"Ch2HunterData", kHuntSpeedPhase, 2, "speedPhase"},
    {"Ch2HunterData", kHuntSpeed, 4, "speed"},
    {"Ch2HunterData", kHuntChase, 12, "chase"},
    {"Ch2HunterData", kHuntWave, 4, "wave"},
    {"Ch2HunterWave", kWaveSide, 1, "side"},
    {"Ch2HunterWave", kWavePolarity, 1, "polarity"},
    {"Ch2HunterWave", kWaveInterval, 2, "interval"},
    {"Ch2HunterWave", kWaveTimer, 2, "timer"},
    {"Ch2HunterWave", kWaveEvents, 2, "events"},
    {"Ch2HunterWave", kWaveParams, 64, "params"},
    {"Ch2LooperData", kLoopCounter, 2, "counter"},
    {"Ch2LooperData", kLoopTurnStep, 4, "turnStep"},
    {"Ch2LooperData", kLoopSpeedPhase, 2, "speedPhase"},
    {"Ch2LooperData", kLoopSpeed, 4, "speed"},
    {"Ch2SwerveData", kSwerveSide, 1, "side"},
    {"Ch2SwerveData", kSwerveTurnHeight, 4, "turnHeight"},
    {"Ch2SwerveData", kSwerveSpeed, 4, "speed"},
    {"Ch2SlowData", kSlowSide, 1, "side"},
    {"Ch2SlowData", kSlowCounter, 2, "counter"},
    {"Ch2RingData", kRingMode, 1, "mode"},
    {"Ch2RingData", kRingCounter, 2, "counter"},
    {"Ch2RingData", kRingCentre, 12, "centre"},
    {"Ch2RingData", kRingRadius, 4, "radius"},
    {"Ch2RingData", kRingWobble, 4, "wobblePhase"},
    {"Ch2RingData", kRingAngle, 4, "angle"},
    {"Ch2RingData", kRingAngleStep, 2, "angleStep"},
    {"Ch2RingData", kRingRadiusSpeed, 4, "radiusSpeed"},
    {"Ch2RingData", kRingCentreSpeed, 4, "centreSpeed"},
    {"LaserShip", kShipChargeSlot, 1, "chargeSlot"},
    {"LaserShip", kShipSequenceSlot, 1, "sequenceSlot"},
    {"LaserShip", kShipMuzzleMode, 1, "muzzleMode"},
    {"LaserShip", kShipAccel, 1, "accelCounter"},
    {"LaserShip", kShipLaserStop, 1, "laserControl"},
    {"LaserShip", kShipKindByte, 4, "kindByte"},
    {"LaserShip", kShipMoveWords, 4, "moveWords"},
    {"LaserShip", kShipParams, 4, "params"},
    {"LaserShip", kShipFrame, 4, "motionFrame"},
    {"LaserShip", kShipPoints, 228, "points"},
    {"LaserShip", kShipGlowSize, 4, "glowSize"},
    {"LaserShip", kShipGlowAngle, 4, "glowAngle"},
    {"LaserShip", kShipTree, 4, "tree"},
    {"LaserShip", kShipBehaviour, 4, "behaviour"},
    {"LaserShip", kShipData, 4, "data"},
    {"ThinLaser", kThinMotionStep, 1, "motionStep"},
    {"ThinLaser", kThinMotion, 1, "motion"},
    {"ThinLaser", kThinStop, 1, "laserControl"},
    {"ThinLaser", kThinFrame, 4, "motionFrame"},
    {"ThinLaser", kThinEffectSlot, 1, "effectSlot"},
    {"ThinLaser", kThinSequenceSlot, 1, "sequenceSlot"},
    {"ThinLaser", kThinMuzzle, 12, "muzzle"},
    {"ThinLaser", kThinBehaviour, 4, "behaviour"},
    {"ThinLaser", kThinData, 4, "data"},
    {"Ch2Wall", kWallPos, 12, "pos"},
    {"Ch2Wall", kWallVelX, 4, "velX"},
    {"Ch2Wall", kWallVelY, 4, "velY"},
    {"Ch2Wall", kWallSlideY, 4, "slideY"},
    {"Ch2Wall", kWallSoundPending, 1, "soundPending"},
    {"Ch2Wall", kWallSilent, 1, "silent"},
    {"Ch2Wall", kWallSide, 1, "side"},
    {"Ch2Wall", kWallPolygon, 24, "polygon"},
    {"Ch2Sway", kSwayCentreX, 4, "centreX"},
    {"Ch2Sway", kSwayAmplitude, 4, "amplitude"},
    {"Ch2Sway", kSwayStepY, 4, "stepY"},
    {"Ch2Sway", kSwayPhase, 4, "phase"},
    {"Ch2Sway", kSwayPhaseStep, 4, "phaseStep"},
    {"Ch2Sway", kSwayPhaseRun, 4, "phaseRun"},
    {"Ch2AimedShips", kAimedState, 1, "state"},
    {"Ch2AimedShips", kAimedWaveCount, 1, "waveCount"},
    {"Ch2AimedShips", kAimedWaveTimer, 1, "waveTimer"},
    {"Ch2AimedShips", kAimedTimer, 2, "timer"},
    {"Ch2AimedShips", kAimedSwayParams, 64, "swayParams"},
    {"Ch2AimedShips", kAimedLeftA, 4, "shipsLeftA"},
    {"Ch2AimedShips", kAimedLeftB, 4, "shipsLeftB"},
    {"Ch2AimedShips", kAimedShipA, 4, "shipA"},
    {"Ch2AimedShips", kAimedShipB, 4, "shipB"},
    {"Ch2AimedShips", kAimedParamsA, 64, "shipParamsA"},
    {"Ch2AimedShips", kAimedParamsB, 64, "shipParamsB"},
    {"Ch2Block", kPhase, 1, "phase"},
    {"Ch2Block", kBlockDying, 1, "dying"},
    {"Ch2SmallBlock", kSmallMotionFrame, 4, "motionFrame"},
    {"Ch2SmallBlock", kSmallMotionStep, 4, "motionStep"},
    {"Ch2SmallBlock", kSmallBehaviour, 4, "behaviour"},
    {"Ch2SmallBlock", kSmallHitHeight, 4, "hitHeight"},
    {"Ch2SmallBlock", kSmallExtra, 4, "extra"},
    {"Ch2BigBlock", kBigHitHeight, 4, "hitHeight"},
    {"Ch2BigBlock", kBigBehaviour, 4, "behaviour"},
    {"Ch2BigBlock", kBigExtra, 4, "extra"},
    {"Ch2BigBlockA", kEmergeTimer, 2, "emergeTimer"},
    {"Ch2BigBlockA", kEmergeParams, 64, "emergerParams"},
};

} // namespace game::chapter2::stage
