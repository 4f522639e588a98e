// The controller bindings: the fifteen controls of each emulated controller,
// one keyboard key and one gamepad input per control and player, the global
// input settings, and their text file "bindings.txt".
#pragma once

#include <cstdint>
#include <string>

namespace render {

enum class Pad : int32_t {
  a,
  b,
  x,
  y,
  start,
  dpad_up,
  dpad_down,
  dpad_left,
  dpad_right,
  ltrigger,
  rtrigger,
  stick_up,
  stick_down,
  stick_left,
  stick_right,
};
inline constexpr int kPadControls = 15;

// The control's key in the file and its label in the menu.
const char* pad_key(Pad control);
const char* pad_label(Pad control);

struct Binding {
  enum Kind : int32_t { none = 0, key = 1, button = 2, axis = 3 };
  int32_t kind = none;
  int32_t code = 0; // SDL scancode, game-controller button or axis
  int32_t sign = 1; // for an axis, which half counts

  // The file form: "none", "key:<name>", "button:<name>", "axis:<name>+".
  std::string text() const;
  // The inverse; the unbound value when the text names no input.
  static Binding parse(const std::string& text);
  bool operator==(const Binding&) const = default;
};

struct Bindings {
  Binding keyboard[2][kPadControls];
  Binding gamepad[2][kPadControls];
  int32_t pad[2] = {0, 1}; // which open gamepad serves the player
  int32_t deadzone = 20;   // percent of the stick's travel, 0 to 90
  bool trigger_ramp = true;
  bool mouse = false; // the mouse steers player 1's ship

  Bindings() = default;
  static Bindings defaults();
  // Reads a bindings file's text over the defaults; one line per problem is
  // appended to errors, which is never cleared.
  static Bindings parse(const std::string& text, std::string& errors);
  std::string text() const;
  bool operator==(const Bindings&) const = default;
};

std::string bindings_path();
// The framework's own preference folder, read only as a fallback.
std::string orvel_recomp_bindings_path();
// The defaults when the file cannot be opened (errors unchanged).
Bindings load_bindings(const std::string& path, std::string& errors);
// Through a temporary file renamed over path; true when written.
bool save_bindings(const Bindings& bindings, const std::string& path);

} // namespace render
