/*
 * Turns controller bindings into text and back, and loads and saves them as a settings file.
 * Parsing starts from the built-in defaults and overwrites what the lines name, so a partial file
 * is enough and a bad line costs a message, not the whole file. A table of control names ties the
 * file's keys to the array positions, and both directions go through it. Inputs are written with
 * SDL's names and looked up through SDL again when read.
 */
#include "frontend/bindings.h"

#include <SDL.h>

#include "frontend/settings.h"

namespace render {

namespace {

struct ControlName {
  const char* key;
  const char* label;
};

// Indexed by the value of Pad, so the order must follow that enum. The first strings are the keys
// in saved files: renaming one makes older files report an unknown control.
constexpr ControlName kControls[kPadControls] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"start", "START"},
    {"dpad_up", "D-PAD UP"},
    {"dpad_down", "D-PAD DOWN"},
    {"dpad_left", "D-PAD LEFT"},
    {"dpad_right", "D-PAD RIGHT"},
    {"ltrigger", "LEFT TRIGGER"},
    {"rtrigger", "RIGHT TRIGGER"},
    {"stick_up", "STICK UP"},
    {"stick_down", "STICK DOWN"},
    {"stick_left", "STICK LEFT"},
    {"stick_right", "STICK RIGHT"},
};

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos)
    return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Leading decimal digits (after an optional sign), 0 when there are none;
// saturates instead of overflowing.
long leading_number(const std::string& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    negative = s[i++] == '-';
  long v = 0;
  // Digits past the cap are read but ignored: "12345678" gives 1234567, which is still large
  // enough for the callers' range checks.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    if (v < 1'000'000)
      v = v * 10 + (s[i] - '0');
  return negative ? -v : v;
}

// SDL returns the folder with a trailing separator, so the name is simply appended. The string
// belongs to the caller and is released with SDL_free. An empty result means there is no folder.
std::string pref_file(const char* org, const char* app, const char* name) {
  char* base = SDL_GetPrefPath(org, app);
  if (base == nullptr)
    return {};
  std::string path = std::string(base) + name;
  SDL_free(base);
  return path;
}

} // namespace

const char* pad_key(Pad control) {
  const auto i = static_cast<int>(control);
  return i >= 0 && i < kPadControls ? kControls[i].key : "";
}

const char* pad_label(Pad control) {
  const auto i = static_cast<int>(control);
  return i >= 0 && i < kPadControls ? kControls[i].label : "";
}

std::string Binding::text() const {
  // SDL returns null for a button or axis it does not know, and a std::string must not be built
  // from null.
  auto name = [](const char* s) { return std::string(s != nullptr && *s != '\0' ? s : "?"); };
  switch (kind) {
  case key:
    return "key:" + std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(code)));
  case button:
    return "button:" + name(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code)));
  case axis:
    return "axis:" + name(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(code))) +
           (sign < 0 ? "-" : "+");
  default:
    return "none";
  }
}

Binding Binding::parse(const std::string& text) {
  // The first colon ends the kind, so a key whose own name contains a colon still comes through
  // whole.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos)
    return {};
  const std::string kind = text.substr(0, colon);
  std::string rest = text.substr(colon + 1);
  // SDL's lookups take C strings: a NUL inside would name something else.
  if (rest.find('\0') != std::string::npos)
    return {};
  if (kind == "key") {
    const SDL_Scancode s = SDL_GetScancodeFromName(rest.c_str());
    if (s == SDL_SCANCODE_UNKNOWN)
      return {};
    return {Binding::key, static_cast<int32_t>(s), 1};
  }
  if (kind == "button") {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(rest.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID)
      return {};
    return {Binding::button, static_cast<int32_t>(b), 1};
  }
  if (kind == "axis") {
    if (rest.empty() || (rest.back() != '+' && rest.back() != '-'))
      return {};
    // The last character selects the half of the axis and is removed before the lookup:
    // "axis:leftx-" becomes axis 0 with sign -1.
    const int32_t sign = rest.back() == '+' ? 1 : -1;
    rest.pop_back();
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(rest.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID)
      return {};
    return {Binding::axis, static_cast<int32_t>(a), sign};
  }
  return {};
}

Bindings Bindings::defaults() {
  Bindings b;
  constexpr int32_t keys[kPadControls] = {29, 27, 4, 22, 40, 82, 81, 80, 79, 20, 26, 82, 81, 80, 79};
  constexpr Binding pads[kPadControls] = {
      {Binding::button, 0, 1},  {Binding::button, 1, 1},  {Binding::button, 2, 1},  {Binding::button, 3, 1},
      {Binding::button, 6, 1},  {Binding::button, 11, 1}, {Binding::button, 12, 1}, {Binding::button, 13, 1},
      {Binding::button, 14, 1}, {Binding::axis, 4, 1},    {Binding::axis, 5, 1},    {Binding::axis, 1, -1},
      {Binding::axis, 1, 1},    {Binding::axis, 0, -1},   {Binding::axis, 0, 1},
  };
  // Both players get the same gamepad layout and are told apart by the pad index. The second
  // player's keyboard stays unbound. On the first keyboard the D-pad and the stick share the same
  // four keys.
  for (int i = 0; i < kPadControls; ++i) {
    b.keyboard[0][i] = {Binding::key, keys[i], 1};
    b.gamepad[0][i] = pads[i];
    b.gamepad[1][i] = pads[i];
  }
  return b;
}

Bindings Bindings::parse(const std::string& text, std::string& errors) {
  Bindings b = defaults();
  // Null until the first section header. Global settings are recognised only up to there; after
  // it, a line such as "deadzone = 10" is reported as an unknown control.
  Binding* section = nullptr;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (line.empty() || line[0] == '#')
      continue;
    if (line == "[keyboard]" || line == "[gamepad]" || line == "[keyboard 2]" || line == "[gamepad 2]") {
      const int player = line.ends_with(" 2]") ? 1 : 0;
      section = line.starts_with("[keyboard") ? b.keyboard[player] : b.gamepad[player];
      continue;
    }
    // Splitting at the first '=' keeps a later one in the value, so "a = key:=" binds the key that
    // SDL names "=".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      errors += at + "no '='\n";
      continue;
    }
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (section != nullptr) {
      int control = -1;
      for (int i = 0; i < kPadControls; ++i)
        if (key == kControls[i].key)
          control = i;
      if (control < 0) {
        errors += at + "unknown control " + key + "\n";
        continue;
      }
      // Stored before the check, so an unrecognised input leaves the control unbound instead of
      // keeping its default. The text "none" gives the same value without an error.
      section[control] = Binding::parse(value);
      if (section[control] == Binding{} && value != "none")
        errors += at + "no such input " + value + "\n";
      continue;
    }
    if (key == "deadzone") {
      const long v = leading_number(value);
      // Clamped to 0 to 90: "95" gives 90, while "-5" and text without digits give 0.
      b.deadzone = static_cast<int32_t>(v < 0 ? 0 : v > 90 ? 90 : v);
    } else if (key == "trigger_ramp") {
      // The two switches fall back differently: the ramp is on for anything but "0", the mouse off
      // for anything but "1".
      b.trigger_ramp = value != "0";
    } else if (key == "mouse") {
      b.mouse = value == "1";
    } else if (key == "pad" || key == "pad2") {
      // The file counts gamepads from 1 and the array from 0: "2" or more selects index 1,
      // anything else index 0.
      b.pad[key == "pad" ? 0 : 1] = leading_number(value) >= 2 ? 1 : 0;
    } else if (key != "version") {
      errors += at + "unknown setting " + key + "\n";
    }
  }
  return b;
}

std::string Bindings::text() const {
  std::string s = "# Sorvane's controller bindings, rewritten when the F1 screen changes them.\n"
                  "# The inputs are SDL's own names.\n"
                  "version = 1\n";
  // The global settings must come before the section headers, because parse takes lines after a
  // header as controls. The header texts below must also match those parse compares.
  s += "deadzone = " + std::to_string(deadzone) + "\n";
  s += std::string("trigger_ramp = ") + (trigger_ramp ? "1" : "0") + "\n";
  s += std::string("mouse = ") + (mouse ? "1" : "0") + "\n";
  s += "pad = " + std::to_string(pad[0] + 1) + "\n";
  s += "pad2 = " + std::to_string(pad[1] + 1) + "\n";
  const struct {
    const char* header;
    const Binding* set;
  } sections[] = {{"[keyboard]", keyboard[0]},
                  {"[gamepad]", gamepad[0]},
                  {"[keyboard 2]", keyboard[1]},
                  {"[gamepad 2]", gamepad[1]}};
  for (const auto& section : sections) {
    s += std::string("\n") + section.header + "\n";
    for (int i = 0; i < kPadControls; ++i)
      s += std::string(kControls[i].key) + " = " + section.set[i].text() + "\n";
  }
  return s;
}

std::string bindings_path() { return pref_file("sorvane", "sorvane", "bindings.txt"); }

std::string orvel_recomp_bindings_path() { return pref_file("orvel-recomp", "orvel-recomp", "bindings.txt"); }

// An empty path, as pref_file gives without a folder, skips the read and ends the same way.
Bindings load_bindings(const std::string& path, std::string& errors) {
  // A file that cannot be opened reads as empty text: the defaults, no errors.
  return Bindings::parse(path.empty() ? std::string() : read_settings(path), errors);
}

bool save_bindings(const Bindings& bindings, const std::string& path) { return write_settings(path, bindings.text()); }

} // namespace render
