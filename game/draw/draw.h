// The game's drawing and utility layer: fades, fog, play-area clipping and
// draw modes, lights. Carried functions over guest memory (globals.h).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// Fades.
void fadeSet(uint8_t a, uint8_t r, uint8_t g, uint8_t b);
void fadeReset();
void fadeDraw();
void colorsSplit(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, gptr<uint32_t> out);
void colorsMix(float t, gptr<uint32_t> start, gptr<uint32_t> target, gptr<uint32_t> out);
// A task callback that is handed out by guest address (kFadeTaskAddress in common.h), so its
// one-argument form has to stay as the task system calls it.
void fadeTask(gptr<uint8_t> work);
// Of the three fades towards a target, this one hands back a guest pointer; fogFadeTo and
// lightsFadeTo return nothing.
gptr<uint8_t> fadeTo(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, int32_t frames);
void fadeStop();
void screenDarken(int32_t level);

// Fog, clipping, view and draw modes.
void fogReset();
void fogFadeOff();
void fogTableSet(float near_z, float far_z);
// Red arrives as a full 32-bit word, while green and blue are cut to bytes by their parameter
// types. Code that needs a byte of red has to narrow it itself.
void fogColorSet(uint32_t red, uint8_t green, uint8_t blue);
void fadeLevelSet(float level);
void fogFadeApply();
void drawFog(uint32_t mode);
void spriteMode(uint32_t mode);
void fogMix(float t, gptr<float> start, gptr<float> target);
// Handed out by address as kFogFadeTaskAddress, like the other task callbacks.
void fogFadeTask(gptr<float> work);
void fogFadeStart(gptr<float> start, gptr<float> target, int32_t frames);
// Takes no start values, unlike fogFadeStart, where the caller supplies both ends.
void fogFadeTo(gptr<float> target, int32_t frames);
void clipPlayArea();
void clipOff();
void viewPlayArea();
// The count is 16 bits wide, so a caller's 65536 would arrive as 0.
void polygonTurn(gptr<float> source, gptr<float> destination, uint16_t count);

// Lights.
void lightsReset();
void lightAim(int32_t a1, int32_t a2, int32_t a3, int32_t a4);
void lightsApply();
void lightsTurnApply(uint32_t flags);
void lightsExtraClear();
// The tag is a single byte, so 256 arrives as 0. lightOn has the same four trailing parameters but
// a 32-bit first one, and the compiler accepts a call to either with the other's arguments.
void lightAdd(uint8_t tag, gptr<float> position, gptr<float> colour, float near_range, float far_range);
void lightOn(uint32_t flags, gptr<float> position, gptr<float> colour, float near_range, float far_range);
// Start and target are integer words here, where fogMix works on floats; the two kinds of block
// cannot be exchanged.
void lightsMix(float t, gptr<int32_t> start, gptr<int32_t> target);
// Handed out by address as kLightsFadeTaskAddress.
void lightsFadeTask(gptr<int32_t> work);
void lightsFadeStart(gptr<int32_t> start, gptr<int32_t> target, int32_t frames);
void lightsFadeTo(gptr<int32_t> target, int32_t frames);

// Models, node trees, motion frames, model lists, screen placement.
void lightOff(uint32_t sets);
// Texture list and object have the same pointer type, so swapping them compiles without a
// complaint.
uint32_t modelSetup(uint32_t flags, gptr<uint32_t> texlist, gptr<uint32_t> object);
uint32_t modelDraw(uint32_t flags, uint32_t model);
// Returns nothing, so a caller cannot take the count from the call itself. A tree is limited to
// 255 nodes because its count is a byte.
void modelNodeCount(gptr<uint32_t> object);
void modelNodeTreeFill(gptr<uint32_t> block, gptr<uint32_t> object);
// Takes a model, while modelNodeCount and modelNodeTreeFill take the object tree, which a bank's
// model entry holds at +12.
gptr<uint32_t> modelNodeTreeCreate(uint32_t model);
void nodeTreeDraw(gptr<uint32_t> node, uint32_t default_drawer, uint32_t context, uint32_t extra, float f1, float f2,
                  float f3, float f4);
uint32_t modelDrawNodeTree(uint32_t flags, uint32_t model, gptr<uint32_t> tree, uint32_t context, float f1, float f2,
                           float f3, float f4);
void modelTreeDraw(gptr<uint32_t> node, uint32_t default_drawer, uint32_t context, uint32_t extra, float f1, float f2,
                   float f3, float f4);
// Has the parameters of modelDrawNodeTree with a motion added before the four floats.
uint32_t modelDrawNodes(uint32_t flags, uint32_t model, gptr<uint32_t> tree, uint32_t context, uint32_t motion,
                        float f1, float f2, float f3, float f4);
uint32_t modelDrawMotion(uint32_t flags, uint32_t model, uint32_t motion, uint32_t context, float f1, float f2,
                         float f3, float f4);
float modelMotionFrames(uint32_t model, uint32_t motion);
// The frame is passed by guest address, not by value, while the step is a plain float in front of
// the other arguments.
uint32_t modelMotionStep(float step, uint32_t flags, uint32_t model, uint32_t motion, gptr<float> frame);
// Each record is 40 bytes: a model number and three groups of three words for position, rotations
// and scale. A count of 3 therefore spans 120 bytes of guest memory.
void modelListDraw(gptr<uint32_t> records, uint32_t count);
void screenPlace(uint8_t mode, gptr<float> out, float x, float y);

// Sprites and their corner variants.
gptr<float> spriteTexture(uint32_t mode, uint32_t sprite);
uint32_t spriteDraw(uint32_t mode, uint32_t sprite, gptr<float> place, int32_t angle);
uint32_t spriteAtMatrix(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle);
uint32_t spriteAtMatrixOffset(float offset, uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle);
// The depth is the last parameter, while spriteAtMatrixOffset takes its float first. Mixing up the
// two orders still compiles, because numbers convert silently between float and integer.
uint32_t spriteAtMatrixDepth(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle, float depth);
void spriteDraw3D(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle);
gptr<uint32_t> uvStripsFind(gptr<uint32_t> object);
// Strips and objects share one pointer type, so passing the object instead of the result of
// uvStripsFind goes unnoticed by the compiler. The steps are signed 16-bit values, from -32768 to
// 32767.
void uvStripsScroll(gptr<uint32_t> strips, int16_t du, int16_t dv);
// The ten corner functions are reached through a table by guest address, so they must keep one
// common signature. Each writes four 24-byte vertices, 96 bytes in total, to the destination and
// returns 0. Numbers 0, 2, 4 and 6 read three floats of the placement.
uint32_t spriteCorners0(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
// Numbers 1, 3, 5 and 7 also read a scale for x and y at +12 and +16, so their placement must be
// at least 20 bytes long.
uint32_t spriteCorners1(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners2(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners3(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners4(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners5(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners6(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
uint32_t spriteCorners7(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination, uint32_t colour);
// Adds a quarter turn to the given angle, so even angle 0 rotates, and leaves the aspect factors
// out.
uint32_t spriteCornersVertical(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination,
                               uint32_t colour);
uint32_t spriteCornersVerticalScaled(gptr<float> place, int32_t angle, gptr<float> source, gptr<float> destination,
                                     uint32_t colour);

// Bitmap-font text.
void textSteps(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b);
void textStepsVertical(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b);
void textStepsScaled(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b);
void textStepsVerticalScaled(gptr<float> place, int32_t angle, gptr<float> a, gptr<float> b);
// The scan is limited to 4096 bytes (kMaxTextBytes in common.h), so a text whose end is missing
// gives the width of that much.
float textWidth(gptr<uint8_t> text);
void textDraw(uint32_t mode, gptr<uint8_t> text, gptr<float> place, int32_t angle);

// Text-line textures. The builders, textLineTexture_game and
// textGlyphCopy_game, sit behind the front end's hooks (frontend/english.h).
void textLineFree(gptr<uint32_t> line);
void textLineDraw(uint32_t mode, gptr<uint32_t> line, gptr<float> place, int32_t angle);

// Random numbers, vectors and placement.
void randomSeed(uint32_t seed);
uint32_t randomNext();
float randomFloat();
// Elevation comes before heading, here and in pointsAngles. Both are pointers of the same type, so
// an exchange is not caught by the compiler.
void vectorAngles(gptr<float> v, gptr<int32_t> elevation, gptr<int32_t> heading);
void pointsAngles(gptr<float> from, gptr<float> to, gptr<int32_t> elevation, gptr<int32_t> heading);
void pointToPlane(gptr<float> point, gptr<float> out);
void matrixCalcPoint(gptr<float> source, gptr<float> destination);
void matrixTranslation(gptr<float> out);
void vectorFromAngle(float length, int32_t angle, gptr<float> out);
uint32_t offScreen(gptr<float> position);
uint32_t pointOffScreen(gptr<float> point, gptr<float> position);
uint32_t matrixOffScreen(gptr<float> position);
void matrixCalcPointStage(gptr<float> source, gptr<float> destination);
void matrixTranslationStage(gptr<float> out);


// Pad auto-repeat.
void padRepeatUpdate(int32_t player);
void padRepeatsUpdate();
void padRepeatReset(uint8_t port);

// Easing tasks.
gptr<uint8_t> easeWord(uint8_t flags, gptr<uint8_t> busy, gptr<int32_t> value, int32_t target, int32_t frames);
// Frames come before the target here, but after it in easeWord. As an integer converts to float
// silently, arguments in the wrong order still compile.
gptr<uint8_t> easeFloat(uint8_t flags, gptr<uint8_t> busy, gptr<float> value, int32_t frames, float target);
// This and the three functions below are handed out by guest address (common.h), which fixes their
// form: one guest pointer to the ease's own data.
void easeWordTask(gptr<uint8_t> ease);
void easeFloatUpdate(gptr<uint8_t> ease);
void easeWordEnd(gptr<uint8_t> ease);
void easeFloatEnd(gptr<uint8_t> ease);

// Vibration.
int32_t vibrationStart(uint8_t player, gptr<uint8_t> pattern, uint32_t stop_time);
int32_t vibrationPort(uint8_t player);
int32_t vibrationIndex(int32_t index);
void vibrationTaskCreate(uint32_t index, uint8_t slot, uint32_t stop_time, gptr<uint8_t> pattern);
// Called by address with its request, like vibrationTaskDraw; both addresses are listed in
// common.h.
void vibrationTask(gptr<uint8_t> request);
void vibrationTaskDraw(gptr<uint8_t> request);
void vibrationRequestsClear();
int32_t vibrationStopAll();

// Spline paths.
gptr<uint32_t> pathCreate(gptr<uint8_t> points);
void pathAt(gptr<uint32_t> path, gptr<float> pos, gptr<int32_t> angles, gptr<int32_t> angle4, float t);
void pathFree(gptr<uint32_t> path);
gptr<float> pathIntervals(int32_t n, gptr<float> d);
void pathSlopes(int32_t n, gptr<float> h, gptr<float> y, int32_t ys, gptr<float> out, int32_t os);
int32_t pathCurves(int32_t n, gptr<float> x, gptr<float> h, gptr<float> y, int32_t ys, gptr<float> z, int32_t os);

} // namespace game

namespace game::draw {
const void* registry();

// A one-shot vibration as the game's effects start one: the five pattern bytes
// go 12 below the calling function's frame top, where vibrationStart's request
// task reads them, then vibrationStart.
int32_t vibrate_with_pattern(uint8_t player, const carried::StackFrame& frame, const std::array<uint8_t, 5>& pattern,
                             uint32_t stop_time);
}
// Stands outside the namespace and therefore names the registry in full. Being in the header, it
// is expanded in every source file that includes it.
CARRIED_LINK_REGISTRY(game::draw::registry);
