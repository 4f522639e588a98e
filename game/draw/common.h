// What the drawing layer's files share: the guest addresses of its own
// callbacks, the calls of functions that are reached by guest address until
// they are built (the task system, the chunk-model lights), and the mixes.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/native.h"

namespace game::draw {

// Callbacks handed out by address.
inline constexpr uint32_t kFadeTaskAddress = 0x8C0684E0;
inline constexpr uint32_t kFogFadeTaskAddress = 0x8C075500;
inline constexpr uint32_t kLightsFadeTaskAddress = 0x8C06B97C;
inline constexpr uint32_t kEaseWordTask = 0x8C06ED80;
inline constexpr uint32_t kEaseFloatUpdate = 0x8C06EEB4;
inline constexpr uint32_t kEaseWordEnd = 0x8C06EE30;
inline constexpr uint32_t kEaseFloatEnd = 0x8C06EF74;
inline constexpr uint32_t kVibrationTask = 0x8C06F54C;
inline constexpr uint32_t kVibrationTaskDraw = 0x8C06F52C;

// The curve factors of the word and the float ease.
inline constexpr uint32_t kEaseWordK = 0x8C06EE2C;
inline constexpr uint32_t kEaseFloatK = 0x8C06EF70;
// The vibration option bytes of the save block, player 0 and player 1.
inline constexpr uint32_t kSaveVibration = 36;

// Words other subsystems own, read here: the running camera's record and its
// plane depth (the player subsystem), the bank records (the game core).
using core::kBanks;
using core::kBankSize;
using player::kCameraPlaneDepth;
using player::kCurrentCamera;
// The common bank's texture list (bank 0, its list at +52): entry 0 the font.
inline constexpr uint32_t kCommonTexlist = kBanks + 52;

// Constants of the program image read by the text functions: the two cell
// sizes K and K' of each step function, the screen width of a width of 1.0,
// the texture u and v of one font cell.
inline constexpr uint32_t kTextStepsK = 0x8C06A628;
inline constexpr uint32_t kTextStepsVerticalK = 0x8C06A5B8;
inline constexpr uint32_t kTextStepsScaledK = 0x8C06A76C;
inline constexpr uint32_t kTextStepsVerticalScaledK = 0x8C06A6D4;
inline constexpr uint32_t kTextWidthK = 0x8C06A7A0;
inline constexpr uint32_t kTextCellU = 0x8C06AA30;
inline constexpr uint32_t kTextCellV = 0x8C06AA34;
// The longest text the functions read: a text without its end within it is
// taken up to there.
inline constexpr uint32_t kMaxTextBytes = 4096;
// The factors of alignment 2 of a text line's quad, across and down.
inline constexpr uint32_t kTextLineKx = 0x8C06ADCC;
inline constexpr uint32_t kTextLineKy = 0x8C06AE90;
// What every byte of a text line that is not a double-byte character becomes.
inline constexpr uint8_t kLineBreak = 0x6E;

// Functions reached by guest address: the task system's entries (the tests
// double them), and others not carried yet.
namespace callee {
inline constexpr uint32_t kTaskCreate = 0x8C066D6C;
inline constexpr uint32_t kTaskEnd = 0x8C066ECC;
inline constexpr uint32_t kTaskKillUpdate = 0x8C066F4C;
// Nonzero when a chunk model's bounding sphere is outside the view.
inline constexpr uint32_t kCnkModelClip = 0x8C02F270;
// Loads a texture list into the texture manager (the game core's
// textureListLoad, called natively).
inline constexpr uint32_t kTextureListLoad = core::callee::kTextureListLoad;

// Chunk-model lights, called natively (sdk/ninja/chunk.h): their entries.
inline constexpr uint32_t kEasyLight = 0x8C019CA4;
inline constexpr uint32_t kEasyLightColor = 0x8C019CC0;
inline constexpr uint32_t kEasyLightIntensity = 0x8C019CB2;
inline constexpr uint32_t kSimpleLight = 0x8C01C65C;
inline constexpr uint32_t kSimpleLightColor = 0x8C01C678;
inline constexpr uint32_t kSimpleLightIntensity = 0x8C01C66A;
inline constexpr uint32_t kEasyMultiLight = 0x8C01A2C8;
inline constexpr uint32_t kEasyMultiAmbient = 0x8C01A322;
inline constexpr uint32_t kEasyMultiLightVectorEx = 0x8C01A348;
inline constexpr uint32_t kEasyMultiLightColor = 0x8C01A330;
inline constexpr uint32_t kEasyMultiLightSwitch = 0x8C01A2EA;
inline constexpr uint32_t kEasyMultiLightPoint = 0x8C01A380;
inline constexpr uint32_t kEasyMultiLightRange = 0x8C01A3B2;
inline constexpr uint32_t kEasyMultiLightMatrices = 0x8C01A3CA;
inline constexpr uint32_t kSimpleMultiLight = 0x8C029838;
inline constexpr uint32_t kSimpleMultiAmbient = 0x8C029892;
inline constexpr uint32_t kSimpleMultiLightVectorEx = 0x8C0298B8;
inline constexpr uint32_t kSimpleMultiLightColor = 0x8C0298A0;
inline constexpr uint32_t kSimpleMultiLightSwitch = 0x8C02985A;
inline constexpr uint32_t kSimpleMultiLightPoint = 0x8C0298F0;
inline constexpr uint32_t kSimpleMultiLightRange = 0x8C029922;
inline constexpr uint32_t kSimpleMultiLightMatrices = 0x8C02993A;
} // namespace callee

// A bank's model entries (the bank record's +40), 20 bytes each: texture
// list, second texture list, object tree, motion pointers.
inline constexpr uint32_t kBankModels = 40;
inline constexpr uint32_t kModelEntrySize = 20;
inline constexpr uint32_t kModelEntryTexlist = 4;
inline constexpr uint32_t kModelEntryTexlist2 = 8;
inline constexpr uint32_t kModelEntryObject = 12;
inline constexpr uint32_t kModelEntryMotions = 16;
// What the drawing reads of a chunk object: evaluation flags, model,
// position, angles, scale, first child, next sibling.
inline constexpr uint32_t kObjectFlags = 0;
inline constexpr uint32_t kObjectModel = 4;
inline constexpr uint32_t kObjectPosition = 8;
inline constexpr uint32_t kObjectAngles = 20;
inline constexpr uint32_t kObjectScale = 32;
inline constexpr uint32_t kObjectChild = 44;
inline constexpr uint32_t kObjectSibling = 48;
// The most nodes a node tree holds (its count is a byte), and the deepest a
// tree is drawn.
inline constexpr uint32_t kMaxNodes = 255;
// A placed model of modelListDraw (40 bytes): model number, position,
// rotations about X, Y, Z, scale; the rotations scaled by the constant.
inline constexpr uint32_t kPlacedModelSize = 40;
inline constexpr uint32_t kModelListAngle = 0x8C078E80;
// The factor C of the cubic form of each path channel.
inline constexpr uint32_t kPathCurveFactors[7] = {0x8C06DE04, 0x8C06DE8C, 0x8C06DF1C, 0x8C06DFBC,
                                                  0x8C06E04C, 0x8C06E0DC, 0x8C06E174};
// The placement constants C0, C1, C2 of screenPlace.
inline constexpr uint32_t kScreenPlaceC0 = 0x8C06B090;

// The task system (the game core).
inline uint32_t task_create(uint32_t update, uint32_t draw_function, uint32_t size, uint32_t list) {
  return taskCreate(update, draw_function, static_cast<int32_t>(size), static_cast<int32_t>(list));
}
inline void task_end(uint32_t data) { taskEnd(data); }
inline void task_kill_update(uint32_t list, uint32_t update) { taskKillUpdate(static_cast<int32_t>(list), update); }

using ninja::fw;
using ninja::iw;
inline void call_words(uint32_t address, std::initializer_list<ArgWord> words) { ninja::call_words(address, words); }

// target × t + start × (1 − t): the second product first, the sum fused.
inline float mix(float start, float target, float t) { return std::fma(target, t, start * (1.0f - t)); }

// 1 / frames, the count taken as unsigned, in single precision.
inline float step_of(int32_t frames) { return 1.0f / static_cast<float>(static_cast<uint32_t>(frames)); }

// A float word of guest memory: a literal of the program image, or a field.
inline float lit(uint32_t a) { return guest::read_float(a); }
inline float rdf(uint32_t a) { return guest::read_float(a); }
inline void wrf(uint32_t a, float v) { guest::write_float(a, v); }

} // namespace game::draw
