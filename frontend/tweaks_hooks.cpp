// The native hooks that take the place of four carried game functions and
// consult the current tweaks each time the game calls them.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unordered_map>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "frontend/tweaks.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/kit/carried.h"

namespace {

constexpr uint32_t kPlayerMove = 0x8C076328;
constexpr uint32_t kSoundServer = 0x8C06CB10;
constexpr uint32_t kEnemyDeathBullets = 0x8C07BC24;
constexpr uint32_t kPlayerSetPolarity = 0x8C075F1C;
constexpr uint32_t kPlayerTurnEffect = 0x8C078710;
constexpr uint32_t kNjSin = 0x8C015740;

// Player record fields.
constexpr uint32_t kFlags = 1, kIndex = 2, kPolarity = 6, kTurnTimer = 30, kTurnValue = 32, kTurnStart = 36,
                   kTurnEnd = 40;

// One flag per player, set once the polarity has been flipped for the turn under way. It prevents
// a second flip when the tweak is turned on or off in the middle of a turn.
uint8_t g_switching[2] = {};
// The music setting that soundServer last acted on; volumes are sent again only when it differs
// from the current one.
uint8_t g_music_seen = 0;
// Last volume the game asked for each MIDI port handle.
std::unordered_map<uint32_t, int8_t> g_volumes;

const render::Tweaks& now() { return *reinterpret_cast<const render::Tweaks*>(tweaks::current()); }

// A call by guest address: the carried function when one is registered, else
// its machine code on the interpreter.
CallResult call_at(uint32_t address, std::initializer_list<ArgWord> words) {
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words.begin(), static_cast<int>(words.size()), args);
  return guest::call(address, args);
}

void set_polarity(uint32_t player) { call_at(kPlayerSetPolarity, {{player, 0, 0}}); }
void turn_effect(uint8_t index) { call_at(kPlayerTurnEffect, {{index, 0, 0}}); }
// The result arrives as the raw bits of a float register, so the bits are copied into a float, not
// converted as a number.
float nj_sin(int32_t angle) {
  uint32_t bits = call_at(kNjSin, {{static_cast<uint32_t>(angle), 0, 0}}).fr0();
  float s;
  std::memcpy(&s, &bits, sizeof s);
  return s;
}

// The new polarity is stored before the two calls, so the carried code runs with it already in the
// record.
void flip_polarity(uint32_t player) {
  guest::write8(player + kPolarity, static_cast<uint8_t>(guest::read8(player + kPolarity) ^ 1));
  set_polarity(player);
  turn_effect(guest::read8(player + kIndex));
}

bool demo_playing() { return guest::read32(tweaks::kDemoInputPointer) != 0; }

} // namespace

namespace tweaks {
void reset_state() {
  detail::reset_memory_state();
  g_switching[0] = g_switching[1] = 0;
  g_music_seen = 0;
  g_volumes.clear();
}
} // namespace tweaks

namespace game {

// With the instant switch on, this hook advances the turn timer itself and shows the carried
// function a timer of 0. A nonzero timer after that call therefore means a new switch began.
// Otherwise the hook puts its own next value back, and the turn goes on in the next frame.
void playerMove(gptr<Player> player) {
  CARRIED_ENTRY("playerMove", kPlayerMove, player);
  const uint32_t p = player.addr;
  uint8_t& switching = g_switching[guest::read8(p + kIndex) & 1];
  if (now().instant_switch != 1 || demo_playing()) {
    // A turn that was flipped early must not flip a second time at 9216.
    const uint16_t t = guest::read16(p + kTurnTimer);
    if (switching == 1 && t >= 1 && t <= 9215)
      guest::write16(p + kTurnTimer, 9216);
    switching = 0;
    playerMove_game(player);
    return;
  }
  diff::own_state();
  const uint16_t t = guest::read16(p + kTurnTimer);
  uint16_t next = 0;
  if (t != 0) {
    // The tweak was turned on during a turn the carried code had not flipped yet, so the flip is
    // made now.
    if (t < 9216 && switching == 0)
      flip_polarity(p);
    switching = 1;
    // The last step: the value returns to 0 and next stays 0, which ends the turn.
    if (t == 15360) {
      guest::write32(p + kTurnValue, 0);
    } else {
      next = static_cast<uint16_t>(t + 1024);
      if (t == 14336)
        guest::write8(p + kFlags, static_cast<uint8_t>(guest::read8(p + kFlags) & ~0x20));
      // The carried turn animation, one frame ahead.
      const float s = nj_sin(next);
      const auto end = static_cast<float>(static_cast<int32_t>(guest::read32(p + kTurnEnd)));
      const auto start = static_cast<float>(static_cast<int32_t>(guest::read32(p + kTurnStart)));
      // Blends from start to end by s: with s = 0.25, start 0 and end 400 the value is 100. The
      // conversion back to an integer drops the fraction.
      guest::write32(p + kTurnValue, static_cast<uint32_t>(cpu::ftrc(std::fmaf(s, end, (1.0f - s) * start))));
    }
  }
  // Read before the carried call, so that a switch pressed during a turn starts from the angle
  // already reached.
  const uint32_t value = guest::read32(p + kTurnValue);
  guest::write16(p + kTurnTimer, 0);
  playerMove_game(player);
  if (guest::read16(p + kTurnTimer) != 0) {
    // A switch began this frame: the colour changes on the press.
    guest::write32(p + kTurnStart, value);
    flip_polarity(p);
    switching = 1;
  } else {
    guest::write16(p + kTurnTimer, next);
    switching = next != 0 ? 1 : 0;
  }
}

// The requested volume is remembered even while the music is off, so soundServer can bring back
// the latest one when it is turned on again.
int sdMidiSetVol(gptr<unsigned char> port, char volume, int fade) {
  trace::Scope scope("sdMidiSetVol");
  g_volumes[port.addr] = static_cast<int8_t>(volume);
  return sdMidiSetVol_game(port, now().no_music != 0 ? static_cast<char>(-127) : volume, fade);
}

void soundServer() {
  CARRIED_ENTRY("soundServer", kSoundServer);
  const uint8_t music = now().no_music;
  if (music != g_music_seen) {
    g_music_seen = music;
    diff::own_state();
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t handle = guest::read32(tweaks::kMidiPorts + 32 * i);
      const uint8_t state = guest::read8(tweaks::kSequenceSlots + 14 * i);
      if (state == 0 || handle == 0)
        continue;
      char volume = static_cast<char>(-127);
      if (music == 0) {
        // A port whose volume never passed through the hook falls back to the volume byte in its
        // sequence slot.
        const auto it = g_volumes.find(handle);
        volume = it != g_volumes.end() ? static_cast<char>(it->second)
                                       : static_cast<char>(guest::read8(tweaks::kSequenceSlots + 14 * i + 12));
      }
      // Calls the carried function directly, because the hook would remember the muting value of
      // -127 as the game's own request.
      sdMidiSetVol_game(gptr<unsigned char>(handle), volume, 0);
    }
  }
  soundServer_game();
}

void enemyDeathBullets(int hit, gptr<float> position, unsigned int count, float jitter, float speed, float scatter) {
  CARRIED_ENTRY("enemyDeathBullets", kEnemyDeathBullets, hit, position, count, jitter, speed, scatter);
  // Recorded play keeps its bullets, since its input was made for a game that has them.
  if (now().no_death_bullets == 1 && !demo_playing()) {
    diff::own_state();
    return;
  }
  enemyDeathBullets_game(hit, position, count, jitter, speed, scatter);
}

} // namespace game

namespace {
const bridge::DispatchRow kRows[] = {
    bridge::carried<kSoundServer, &game::soundServer>("soundServer"),
    bridge::carried<kPlayerMove, &game::playerMove>("playerMove"),
    bridge::carried<kEnemyDeathBullets, &game::enemyDeathBullets>("enemyDeathBullets"),
};
// Stands after kRows because statics within a file are initialised in order.
const bridge::Registrar kRegistrar("tweaks", kRows);
} // namespace
