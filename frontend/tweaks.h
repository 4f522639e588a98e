// The tweaks that change the game's rules, working on the game's own state in
// guest memory between two frames: the memory tweaks applied each vertical
// blank, the native hooks in place of four carried functions, and the mouse
// steering of player 1's ship.
#pragma once

#include <cstdint>

#include "frontend/settings.h"
#include "runtime/types.h"

namespace game {
struct Player;
} // namespace game

namespace tweaks {

// Guest addresses of the game's state that the tweaks touch.
inline constexpr uint32_t kJoinedPlayers = 0x8C15C588; // u8, bit p: player p joined
inline constexpr uint32_t kLives = 0x8C1D13EC;         // u8 per player
inline constexpr uint32_t kSpecialMode = 0x8C15C558;   // u8, nonzero: the mode with the large energy
inline constexpr uint32_t kEnergy = 0x8C1D13E8;        // u16 per player: homing-laser energy
inline constexpr uint32_t kTaskList4 = 0x8C15C5B4;     // first task of list 4 (enemy shots and effects)
inline constexpr uint32_t kBulletSpinUpdate = 0x8C07C874;
inline constexpr uint32_t kBulletSpriteUpdate = 0x8C07CB6C;
inline constexpr uint32_t kBulletUpdate = 0x8C07CF7C;
inline constexpr uint32_t kPressStartText = 0x8C0D0BDC;   // first byte of the blinking prompt
inline constexpr uint32_t kDemoInputPointer = 0x8C1D143C; // u32, nonzero while recorded input plays
inline constexpr uint32_t kPlayers = 0x8C1D1548;          // u32: player 1's record
inline constexpr uint32_t kCurrentCamera = 0x8C1D1550;    // u32: the camera record
inline constexpr uint32_t kVerticalScreen = 0x8C1CB150;   // u8 option (game::verticalScreen)
inline constexpr uint32_t kStageAngles = 0x8C1D1528;      // four u32 angles of the ship frame
inline constexpr uint32_t kStagePosition = 0x8C1D1538;    // three f32: position of the ship frame
inline constexpr uint32_t kMoveArea = 0x8C076550;         // f32 min x, max x, min y, max y
inline constexpr uint32_t kScaleX = 0x8C10AF34;           // f32 kx, ky, cx, cy of the Ninja view
inline constexpr uint32_t kMidiPorts = 0x8C1CB22C;        // 8 records of 32 bytes, word 0 the handle
inline constexpr uint32_t kSequenceSlots = 0x8C1CB32C;    // 8 rows of 14 bytes: state, ..., +12 volume

render::Tweaks from_environment();
void apply(const render::Tweaks& t);
// The eight bytes of the current tweaks.
const char* current();
void ship_by(float dx, float dy);

// Puts every static of the tweaks and their hooks back to its start state
// (tests).
void reset_state();
namespace detail {
void reset_memory_state();
} // namespace detail

} // namespace tweaks

namespace game {

// Native hooks under the carried functions' own names.
void playerMove(gptr<Player> player);
int sdMidiSetVol(gptr<unsigned char> port, char volume, int fade);
void soundServer();
void enemyDeathBullets(int hit, gptr<float> position, unsigned int count, float jitter, float speed, float scatter);

// The carried functions they wrap, whose guest addresses belong to the hooks.
void playerMove_game(gptr<Player> player);
int sdMidiSetVol_game(gptr<unsigned char> port, char volume, int fade);
void soundServer_game();
void enemyDeathBullets_game(int hit, gptr<float> position, unsigned int count, float jitter, float speed,
                            float scatter);

} // namespace game
