/*
 * Turns keyboard and gamepad state into the packed controls of two players. handle_event maintains
 * the list of open gamepads and the keys seen in events; update then reads both through the
 * bindings into value, one number from 0 to 1 per control, and controls packs those numbers into
 * bits. controls reads nothing from the devices itself, so it returns what the last update left.
 */
#include "frontend/input.h"

#include <algorithm>
#include <cmath>

namespace render {

uint64_t ticks_ns() {
  const uint64_t counter = SDL_GetPerformanceCounter();
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  if (frequency == 0)
    return SDL_GetTicks64() * 1'000'000ull;
  // The product needs 128 bits: with a 1 GHz counter it would overflow 64 bits after about 18
  // seconds.
  return static_cast<uint64_t>(static_cast<unsigned __int128>(counter) * 1'000'000'000u / frequency);
}

Input::~Input() {
  for (SDL_GameController* pad : pads)
    if (pad != nullptr)
      SDL_GameControllerClose(pad);
}

void Input::handle_event(const SDL_Event& event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    const int s = event.key.keysym.scancode;
    if (s > 0 && s < SDL_NUM_SCANCODES)
      keys_[s] = event.type == SDL_KEYDOWN;
    break;
  }
  case SDL_CONTROLLERDEVICEADDED: {
    // For an added device, which is a device index; for a removed one it is an instance id, hence
    // the different lookup there. Opening an already open device returns the same pointer with one
    // more reference, which the close below gives back.
    SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
    if (pad == nullptr)
      break;
    // One device can be reported twice (present at start and added).
    if (std::find(pads.begin(), pads.end(), pad) == pads.end())
      pads.push_back(pad);
    else
      SDL_GameControllerClose(pad);
    break;
  }
  case SDL_CONTROLLERDEVICEREMOVED: {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
    const auto it = std::find(pads.begin(), pads.end(), pad);
    if (pad != nullptr && it != pads.end()) {
      // Later gamepads move down one place, and the bindings' pad numbers are places in this list,
      // so a player may get another gamepad after a removal.
      pads.erase(it);
      SDL_GameControllerClose(pad);
    }
    break;
  }
  case SDL_WINDOWEVENT:
    // Keys released while another window had the focus never report.
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      std::fill(std::begin(keys_), std::end(keys_), false);
    break;
  default:
    break;
  }
}

// A key counts as down if either source says so: the events seen here or SDL's own state.
bool Input::key_down(int32_t scancode) const {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES)
    return false;
  if (keys_[scancode])
    return true;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state != nullptr && scancode < count && state[scancode] != 0;
}

// Without live it returns before reading the clock, so last_ns keeps the time of the last live
// update.
void Input::update(bool live) {
  if (!live) {
    for (int p = 0; p < 2; ++p)
      for (int i = 0; i < kPadControls; ++i)
        value[p][i] = ramp[p][i] = 0;
    return;
  }
  const uint64_t now = clock();
  double dt = last_ns == 0 ? 0.0 : static_cast<double>(now - last_ns) / 1e9;
  // The first update has no earlier time and counts as 0 seconds; a long pause counts as a quarter
  // of a second at most.
  dt = std::clamp(dt, 0.0, 0.25);
  last_ns = now;
  // A held trigger fills in 0.15 seconds: at 60 updates a second the step is about 0.11, so
  // roughly nine updates.
  const float step = static_cast<float>(dt / 0.15);
  // The limit of 90 percent keeps the divisor 1 - d below at 0.1 or more.
  const float d = static_cast<float>(std::clamp(bindings.deadzone, 0, 90)) / 100.0f;

  for (int p = 0; p < 2; ++p) {
    // A number that is negative or past the end of the list means no gamepad; the keyboard still
    // works for that player.
    const int index = bindings.pad[p];
    SDL_GameController* pad =
        index >= 0 && static_cast<std::size_t>(index) < pads.size() ? pads[static_cast<std::size_t>(index)] : nullptr;
    bool any_key = false, any_pad = false;
    for (int i = 0; i < kPadControls; ++i) {
      const Binding& k = bindings.keyboard[p][i];
      bool digital = k.kind == Binding::key && key_down(k.code);
      any_key = any_key || digital;
      float analog = 0;
      if (pad != nullptr) {
        const Binding& g = bindings.gamepad[p][i];
        if (g.kind == Binding::button) {
          const bool down = SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(g.code)) != 0;
          digital = digital || down;
          any_pad = any_pad || down;
        } else if (g.kind == Binding::axis) {
          float r = static_cast<float>(SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(g.code))) /
                    32767.0f;
          if (g.sign < 0)
            r = -r;
          if (r > d) {
            // Rescales what lies beyond the dead zone to start from 0: with d 0.25, a reading of
            // 0.625 gives 0.375 / 0.75 = 0.5. The cap catches -32768, which comes out slightly
            // above 1 when negated.
            analog = std::min((r - d) / (1.0f - d), 1.0f);
            any_pad = true;
          }
        }
      }
      const bool trigger = i == static_cast<int>(Pad::ltrigger) || i == static_cast<int>(Pad::rtrigger);
      if (trigger && bindings.trigger_ramp) {
        // Only keys and buttons ramp, and a release drops to 0 at once. An analog trigger passes
        // through unramped, and the larger of the two counts.
        ramp[p][i] = digital ? std::min(ramp[p][i] + step, 1.0f) : 0.0f;
        value[p][i] = std::max(analog, ramp[p][i]);
      } else {
        ramp[p][i] = 0;
        value[p][i] = digital ? 1.0f : analog;
      }
    }
    // The active device changes only when one kind is used alone; input from both or from neither
    // leaves it as it was.
    if (pad != nullptr) {
      if (any_key && !any_pad)
        keyboard_active[p] = true;
      else if (any_pad && !any_key)
        keyboard_active[p] = false;
    } else if (any_key) {
      keyboard_active[p] = true;
    }
  }
}

uint64_t Input::controls(unsigned player) const {
  if (player > 1)
    return 0;
  const float* v = value[player];
  // Anything above 0 is a press, so a button bound to an axis goes down as soon as the axis leaves
  // the dead zone.
  auto on = [&](Pad c) { return v[static_cast<int>(c)] > 0; };
  uint64_t bits = 0;
  const struct {
    Pad control;
    uint16_t bit;
  } buttons[] = {{Pad::b, 0x0002},          {Pad::a, 0x0004},         {Pad::start, 0x0008},
                 {Pad::dpad_up, 0x0010},    {Pad::dpad_down, 0x0020}, {Pad::dpad_left, 0x0040},
                 {Pad::dpad_right, 0x0080}, {Pad::y, 0x0200},         {Pad::x, 0x0400}};
  for (const auto& b : buttons)
    if (on(b.control))
      bits |= b.bit;
  // The fraction is cut off, so a half-pressed trigger, 127.5, becomes 127.
  auto byte = [](float f) { return static_cast<uint64_t>(std::clamp(f, 0.0f, 255.0f)); };
  auto at = [&](Pad c) { return v[static_cast<int>(c)]; };
  // Centre is 128, full left 1 and full right 255; opposite directions held together cancel out.
  bits |= byte(128.0f + 127.0f * (at(Pad::stick_right) - at(Pad::stick_left))) << 16;
  bits |= byte(128.0f + 127.0f * (at(Pad::stick_down) - at(Pad::stick_up))) << 24;
  bits |= byte(at(Pad::ltrigger) * 255.0f) << 32;
  bits |= byte(at(Pad::rtrigger) * 255.0f) << 40;
  return bits;
}

} // namespace render
