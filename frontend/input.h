// The state of the two emulated controllers from the keyboard, the open
// gamepads and the bindings.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "frontend/bindings.h"

namespace render {

// SDL's high-resolution tick count in nanoseconds.
uint64_t ticks_ns();

class Input {
public:
  Bindings bindings = Bindings::defaults();
  // The open gamepads in the order they were plugged in.
  std::vector<SDL_GameController*> pads;
  float value[2][kPadControls] = {};
  float ramp[2][kPadControls] = {};
  bool keyboard_active[2] = {true, true};
  uint64_t last_ns = 0;
  // Where update takes the time from.
  uint64_t (*clock)() = ticks_ns;

  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Keeps the gamepad list (added and removed devices) and the keys seen in
  // events up to date; the window hands every event it polls to it.
  void handle_event(const SDL_Event& event);
  // Recomputes the controls; with live false (the menu is open) releases all.
  void update(bool live);
  // Bits 0-15 pressed buttons (1 = pressed), 16-23 stick x, 24-31 stick y,
  // 32-39 left trigger, 40-47 right trigger.
  uint64_t controls(unsigned player) const;

private:
  // Keys that events reported down; joins SDL's own keyboard state.
  bool keys_[SDL_NUM_SCANCODES] = {};
  bool key_down(int32_t scancode) const;
};

} // namespace render
