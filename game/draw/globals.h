// The drawing layer's words in guest memory: the fade quads, fog and play
// areas, the light block, the sprite colours and materials, the random state.
// Other names of each word stand in its comment.
#pragma once

#include <cstdint>

#include "game/names.h"

namespace game::draw {

// --- fades ---
// The fade quad: four polygon vertices {x, y, z, ARGB colour} of 16 bytes; the
// colours at +12, +28, +44, +60. Positions are image data.
inline constexpr uint32_t kFadePolygon = 0x8C0CFA40;
// The darkening quad, same layout.
inline constexpr uint32_t kDarkenPolygon = 0x8C0CFC8C;
inline constexpr uint32_t kPolygonColour = 12; // colour of vertex 0; vertex k at 12 + 16k
inline constexpr uint32_t kPolygonVertex = 16;
// Nonzero: on a turned screen the fade quad is turned with the play area. Also
// fadePlayArea.
inline constexpr uint32_t kFadeTurn = 0x8C1CAE88;
// The draw-mode word given to spriteMode before the fade quad. Also
// fadeSpriteMode, fadeDrawMode.
inline constexpr uint32_t kFadeMode = 0x8C1CAE8C;
// Nonzero: fadeTo starts nothing and fadeStop stops nothing. "The byte at
// 0x8C1CB138".
inline constexpr uint32_t kFadeLock = 0x8C1CB138;
// 1 while a fade task carries the colours. Also fadeRunning, fadeActive.
inline constexpr uint32_t kFadeBusy = 0x8C1CB13C;

// The fade task's data (140 bytes): state byte, start and target channels
// (A, R, G, B words per corner), t and the step.
inline constexpr uint32_t kFadeWorkState = 0;
inline constexpr uint32_t kFadeWorkStart = 4;
inline constexpr uint32_t kFadeWorkTarget = 68;
inline constexpr uint32_t kFadeWorkT = 132;
inline constexpr uint32_t kFadeWorkStep = 136;
inline constexpr uint32_t kFadeWorkSize = 140;

// --- fog, play areas ---
// Play-area records of 28 bytes: clipping mode, rectangle x1, y1, x2, y2,
// aspect x, aspect y. Image data.
inline constexpr uint32_t kPlayAreas = 0x8C0CF9EC;
inline constexpr uint32_t kPlayAreaSize = 28;
inline constexpr uint32_t kPlayAreaRect = 4;
inline constexpr uint32_t kPlayAreaAspect = 20;
inline constexpr uint32_t kPlayAreaCount = 3;
// 128 floats handed to the 3-D library after each render.
inline constexpr uint32_t kFogTable = 0x8C1CAC88;
// The level of the uniform fade (fog kind 1); not fogCurrent's level.
inline constexpr uint32_t kFadeLevel = 0x8C1CB140;
// 0 depth fog, 1 uniform fade, others neither. Also "fog mode byte",
// depthEffect (its kind).
inline constexpr uint32_t kFogKind = 0x8C1CB144;
// Nonzero: fog applied after each render and switched per draw. Also "fog
// switch byte", depthEffect ("on").
inline constexpr uint32_t kFogActive = 0x8C1CB148;
// playAreaVariant (game::core::kPlayAreaVariant), added to verticalScreen,
// chooses the play-area rectangle and aspect.
// The current fog: red, green, blue bytes, a spare byte, near, far, level.
// Also fogRecord, "fog setting at 0x8C1D14EC".
inline constexpr uint32_t kFogCurrent = 0x8C1D14EC;
inline constexpr uint32_t kFogNear = 4;
inline constexpr uint32_t kFogFar = 8;
inline constexpr uint32_t kFogLevel = 12;
// A fog setting (24 bytes): red, green, blue, near, far, level as floats. The
// fog fade's data is a start setting, a target setting, t and the step.
inline constexpr uint32_t kFogSettingSize = 24;
inline constexpr uint32_t kFogFadeT = 48;
inline constexpr uint32_t kFogFadeStep = 52;
inline constexpr uint32_t kFogFadeSize = 56;

// --- lights ---
// Extra point lights added this frame, 0-4.
inline constexpr uint32_t kLightsExtraCount = 0x8C1CB154;
// The tag byte of each extra light.
inline constexpr uint32_t kLightsExtraTags = 0x8C1CB158;
// The current light: angles X and Y, direction, colour, intensity, ambient,
// multi-light 1 colour, multi-light ambient; its first word is the angle X.
// Also lightRecord, lightAngleX, "light setting at 0x8C1CB15C".
inline constexpr uint32_t kLightsCurrent = 0x8C1CB15C;
inline constexpr uint32_t kLightAngleY = 0x8C1CB160;
inline constexpr uint32_t kLightDirection = 0x8C1CB164;
inline constexpr uint32_t kLightColour = 0x8C1CB170;
inline constexpr uint32_t kLightIntensity = 0x8C1CB17C;
inline constexpr uint32_t kLightAmbient = 0x8C1CB180;
inline constexpr uint32_t kLightMultiColour = 0x8C1CB184;
inline constexpr uint32_t kLightMultiAmbient = 0x8C1CB190;
// A light setting: the current light without the direction, 13 words. The
// light fade's data is a start setting, a target setting, t and the step.
inline constexpr uint32_t kLightSettingSize = 52;
inline constexpr uint32_t kLightsFadeT = 104;
inline constexpr uint32_t kLightsFadeStep = 108;
inline constexpr uint32_t kLightsFadeSize = 112;

// --- sprites and models ---
// Taken by draw-mode bit 29. Also spriteAlphaColour, spriteColorAlt;
// "spriteColor" names this word and spriteColorB elsewhere, so it names
// neither.
inline constexpr uint32_t kSpriteColorA = 0x8C0CF9A4;
// spriteColorA's alpha byte, written by many game screens.
inline constexpr uint32_t kSpriteAlpha = 0x8C0CF9A7;
// Taken by draw-mode bit 28 when bit 29 is clear. Also spriteColour, "the
// second sprite colour", "the default".
inline constexpr uint32_t kSpriteColorB = 0x8C0CF9A8;
// The first constant material (four floats, alpha first); the second follows.
// Also "u32 colour word" (the writers store a float).
inline constexpr uint32_t kModelColour = 0x8C0CF9AC;
inline constexpr uint32_t kModelColour2 = 0x8C0CF9BC;

// The sprite corner table: 16 guest addresses of corner variants, by slot
// (draw-mode word & 0xE) + (verticalScreen != 0). Image data.
inline constexpr uint32_t kSpriteCornerFuncs = 0x8C0CFAB0;

// --- bitmap-font text ---
// The four step functions by slot (draw-mode word & 2) + (verticalScreen != 0):
// textSteps, textStepsVertical, textStepsScaled, textStepsVerticalScaled.
// Image data.
inline constexpr uint32_t kTextStepFuncs = 0x8C0CFAF0;
// The width of character byte c (taken as signed) at kFontWidthEntries +
// 4 (c - 32), in font cells: the entries of codes 32-127 start there, and a
// code below 32 reads the words before them (the object drawers'). Image data.
inline constexpr uint32_t kFontWidthEntries = 0x8C0CFB00;
// The alignment factors along and across the line, by draw-mode bits 8-9 and
// 10-11. Index 3 reads the first word of darkenPolygon, which follows.
inline constexpr uint32_t kTextAlign = 0x8C0CFC80;
// The widths of the string textDraw draws, one per character; the formatted
// text buffer (game::clib::kTextBuffer) follows it.
inline constexpr uint32_t kTextWidthBuffer = 0x8C1CAE98;
inline constexpr uint32_t kTextWidthCount = 40;

// --- text-line textures ---
// The global index the next text line takes: 1-15, from 15 back to 1. Its
// first value is image data.
inline constexpr uint32_t kTextLineIndex = 0x8C0CF9CC;
// A text line (124 bytes, from the heap): its global index, its texture name
// and one-entry texture list, its PVR image, the four source corners of its
// quad.
inline constexpr uint32_t kTextLineIndexField = 0;
inline constexpr uint32_t kTextLineName = 4;
inline constexpr uint32_t kTextLineList = 16;
inline constexpr uint32_t kTextLineImage = 24;
inline constexpr uint32_t kTextLineCorners = 28;
inline constexpr uint32_t kTextLineSize = 124;

// --- models ---
// The drawer tables, each indexed by drawing flags & 15 and 16 bytes apart (an
// index of 4 or more reaches into the next): object drawers of modelDraw, the
// node trees' default drawers, the motion drawers. Image data.
inline constexpr uint32_t kObjectDrawers = 0x8C0CFA80;
inline constexpr uint32_t kNodeDrawers = 0x8C0CFA90;
inline constexpr uint32_t kMotionDrawers = 0x8C0CFAA0;
// The node count of modelNodeCount and the next record of modelNodeTreeFill.
inline constexpr uint32_t kModelNodeCount = 0x8C1CAE90;
inline constexpr uint32_t kModelNodeFill = 0x8C1CAE94;
// A node-tree record (20 bytes, depth first in one block): own drawer or 0,
// callback or 0, first child's record, next sibling's record, the object.
inline constexpr uint32_t kNodeDrawer = 0;
inline constexpr uint32_t kNodeCallback = 4;
inline constexpr uint32_t kNodeChild = 8;
inline constexpr uint32_t kNodeSibling = 12;
inline constexpr uint32_t kNodeObject = 16;
inline constexpr uint32_t kNodeSize = 20;

// --- spline paths ---
// A path point (32 bytes, stage data): flags (bit c: channel c is cubic on the
// segment it starts; bit 7: the last point), then the seven channel values x,
// y, z and four angles.
inline constexpr uint32_t kPointSize = 32;
inline constexpr uint32_t kPointValues = 4;
inline constexpr uint32_t kChannels = 7;
// A path (20 bytes, from the heap): point count, total length, distance
// table, point list (not owned), curve table.
inline constexpr uint32_t kPathCount = 0;
inline constexpr uint32_t kPathLength = 4;
inline constexpr uint32_t kPathDistances = 8;
inline constexpr uint32_t kPathPoints = 12;
inline constexpr uint32_t kPathCurves = 16;
inline constexpr uint32_t kPathSize = 20;
// A curve record (56 bytes, one per point): per channel the slope of the
// segment the point starts and the curve coefficient y''/6 at the point.
inline constexpr uint32_t kCurveSize = 56;

// --- pad auto-repeat ---
// The button masks that repeat, one per counter. Image data.
inline constexpr uint32_t kPadRepeatMasks = 0x8C0D0B8C;
inline constexpr uint32_t kPadRepeatMaskCount = 11;
// The argument of the last padRepeatReset.
inline constexpr uint32_t kPadRepeatPort = 0x8C1D1390;
// Hold counters: player 0's eleven, then player 1's.
inline constexpr uint32_t kPadRepeatCounters = 0x8C1D1394;
// The buttons that fire in this update, a word per player.
inline constexpr uint32_t kPadRepeats = 0x8C1D13D4;

// --- easing ---
// An ease (24 bytes, a task's data): flags (bit 7: the end function is the
// destructor), state, angle, step, start, target, busy byte, eased value.
inline constexpr uint32_t kEaseFlags = 0;
inline constexpr uint32_t kEaseState = 1;
inline constexpr uint32_t kEaseAngle = 2;
inline constexpr uint32_t kEaseStep = 4;
inline constexpr uint32_t kEaseStart = 8;
inline constexpr uint32_t kEaseTarget = 12;
inline constexpr uint32_t kEaseBusy = 16;
inline constexpr uint32_t kEaseValue = 20;
inline constexpr uint32_t kEaseSize = 24;

// --- vibration ---
// One request counter per slot (peripheral indices 1, 2, 7, 8).
inline constexpr uint32_t kVibrationRequests = 0x8C1D13D0;
// A vibration request (20 bytes, a task's data): slot, generation, state,
// peripheral index, stop time, the 8-byte pattern.
inline constexpr uint32_t kVibrationSlot = 0;
inline constexpr uint32_t kVibrationGeneration = 1;
inline constexpr uint32_t kVibrationState = 2;
inline constexpr uint32_t kVibrationIndex = 4;
inline constexpr uint32_t kVibrationStopTime = 8;
inline constexpr uint32_t kVibrationPattern = 12;
inline constexpr uint32_t kVibrationRequestSize = 20;

// --- random numbers ---
// Also "the state at 0x8C1CB8D0".
inline constexpr uint32_t kRandomState = 0x8C1CB8D0;

inline constexpr names::Global kNames[] = {
    {kSpriteColorA, 4, "spriteColorA"},
    {kSpriteAlpha, 1, "spriteAlpha", "spriteColorA"},
    {kSpriteColorB, 4, "spriteColorB"},
    {kModelColour, 16, "modelColour"},
    {kModelColour2, 16, "modelColour2"},
    {kTextLineIndex, 1, "textLineIndex"},
    {kPlayAreas, kPlayAreaSize* kPlayAreaCount, "playAreas"},
    {kFadePolygon, 64, "fadePolygon"},
    {kObjectDrawers, 16, "objectDrawers"},
    {kNodeDrawers, 16, "nodeDrawers"},
    {kMotionDrawers, 16, "motionDrawers"},
    {kSpriteCornerFuncs, 64, "spriteCornerFuncs"},
    {kTextStepFuncs, 16, "textStepFuncs"},
    {kFontWidthEntries, 384, "fontWidths"},
    {kTextAlign, 12, "textAlign"},
    {kDarkenPolygon, 64, "darkenPolygon"},
    {kModelNodeCount, 1, "modelNodeCount"},
    {kModelNodeFill, 1, "modelNodeFill"},
    {kTextWidthBuffer, 4 * kTextWidthCount, "textWidthBuffer"},
    {kFogTable, 512, "fogTable"},
    {kFadeTurn, 1, "fadeTurn"},
    {kFadeMode, 4, "fadeMode"},
    {kFadeLock, 1, "fadeLock"},
    {kFadeBusy, 1, "fadeBusy"},
    {kFadeLevel, 4, "fadeLevel"},
    {kFogKind, 1, "fogKind"},
    {kFogActive, 1, "fogActive"},
    {kLightsExtraCount, 1, "lightsExtraCount"},
    {kLightsExtraTags, 4, "lightsExtraTags"},
    {kLightsCurrent, 64, "lightsCurrent"},
    {kRandomState, 4, "randomState"},
    {kFogCurrent, 16, "fogCurrent"},
    {kPadRepeatMasks, 4 * kPadRepeatMaskCount, "padRepeatMasks"},
    {kPadRepeatPort, 1, "padRepeatPort"},
    {kPadRepeatCounters, 2 * kPadRepeatMaskCount, "padRepeatCounters"},
    {kVibrationRequests, 4, "vibrationRequests"},
    {kPadRepeats, 8, "padRepeats"},
};

inline constexpr names::Field kFields[] = {
    {"ModelNode", kNodeDrawer, 4, "drawer"},
    {"ModelNode", kNodeCallback, 4, "callback"},
    {"ModelNode", kNodeChild, 4, "child"},
    {"ModelNode", kNodeSibling, 4, "sibling"},
    {"ModelNode", kNodeObject, 4, "object"},
    {"Ease", kEaseFlags, 1, "flags"},
    {"Ease", kEaseState, 1, "state"},
    {"Ease", kEaseAngle, 2, "angle"},
    {"Ease", kEaseStep, 2, "step"},
    {"Ease", kEaseStart, 4, "start"},
    {"Ease", kEaseTarget, 4, "target"},
    {"Ease", kEaseBusy, 4, "busy"},
    {"Ease", kEaseValue, 4, "value"},
    {"VibrationRequest", kVibrationSlot, 1, "slot"},
    {"VibrationRequest", kVibrationGeneration, 1, "generation"},
    {"VibrationRequest", kVibrationState, 1, "state"},
    {"VibrationRequest", kVibrationIndex, 4, "index"},
    {"VibrationRequest", kVibrationStopTime, 4, "stopTime"},
    {"VibrationRequest", kVibrationPattern, 8, "pattern"},
    {"Path", kPathCount, 4, "count"},
    {"Path", kPathLength, 4, "length"},
    {"Path", kPathDistances, 4, "distances"},
    {"Path", kPathPoints, 4, "points"},
    {"Path", kPathCurves, 4, "curves"},
    {"TextLine", kTextLineIndexField, 4, "index"},
    {"TextLine", kTextLineName, 12, "name"},
    {"TextLine", kTextLineList, 8, "list"},
    {"TextLine", kTextLineImage, 4, "image"},
    {"TextLine", kTextLineCorners, 96, "corners"},
    {"FadeWork", kFadeWorkState, 1, "state"},
    {"FadeWork", kFadeWorkStart, 64, "start"},
    {"FadeWork", kFadeWorkTarget, 64, "target"},
    {"FadeWork", kFadeWorkT, 4, "t"},
    {"FadeWork", kFadeWorkStep, 4, "step"},
    {"FogFadeWork", 0, kFogSettingSize, "start"},
    {"FogFadeWork", kFogSettingSize, kFogSettingSize, "target"},
    {"FogFadeWork", kFogFadeT, 4, "t"},
    {"FogFadeWork", kFogFadeStep, 4, "step"},
    {"LightsFadeWork", 0, kLightSettingSize, "start"},
    {"LightsFadeWork", kLightSettingSize, kLightSettingSize, "target"},
    {"LightsFadeWork", kLightsFadeT, 4, "t"},
    {"LightsFadeWork", kLightsFadeStep, 4, "step"},
};

} // namespace game::draw
