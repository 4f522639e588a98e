// Program entry and run control: the start-up sequence, the per-frame callback
// and the end of the run. There is no host main loop: the game's own loop runs
// inside the call of its entry point, and everything per frame happens in the
// vertical-blank callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/report.h"
#include "frontend/settings.h"
#include "runtime/input_record.h"
#include "runtime/options.h"
#include "runtime/wav.h"

namespace startup {

// The window, the audio output and the settings folder, which belong to the
// desktop front end. A build without them runs headless: `window` is null and
// the settings folder is unknown.
class Window {
public:
  virtual ~Window() = default;
  // Handles the window's events and presents; false when it was closed.
  virtual bool present(double virtual_seconds) = 0;
  virtual bool paused() const = 0;
  // What became of a screenshot: written, no rendered frame on screen to
  // take, or a frame that could not be written to the file.
  enum class Shot { written, no_frame, not_written };
  virtual Shot screenshot(const std::string& path) = 0;
  // Paces to the display; true when the caller is to rebase its target.
  virtual bool pace(double frame_seconds, bool behind) = 0;
  // The presentation rate ratio, when the window has one.
  virtual bool rate_ratio(double& ratio) const = 0;
  virtual void read_input() = 0;
  // Bits 0-15 pressed buttons (1 = pressed), 16-23 stick x, 24-31 stick y,
  // 32-39 left trigger, 40-47 right trigger.
  virtual uint64_t controls(int port) = 0;
  virtual bool mouse(float& dx, float& dy, uint16_t& buttons) = 0;
  virtual void render(const std::vector<uint32_t>& words) = 0;
  // The tweaks switched on in the window's menu.
  virtual render::Tweaks menu_tweaks() const = 0;
  // Switches the renderer's English texture replacement.
  virtual void set_english(bool on) = 0;
};

class Audio {
public:
  virtual ~Audio() = default;
  virtual void push(int16_t left, int16_t right) = 0;
  virtual void set_rate_ratio(double ratio) = 0;
  virtual AudioCounters counters() const = 0;
};

struct FrontEnd {
  // Opens the window; null with `error` set when it cannot.
  std::unique_ptr<Window> (*open_window)(int32_t scale, bool scripted, std::string& error) = nullptr;
  // Opens the audio output at 44.1 kHz; null with `error` set when it cannot.
  std::unique_ptr<Audio> (*open_audio)(std::string& error) = nullptr;
  // The disc dialog; false when cancelled.
  bool (*ask_for_disc)(std::string& path) = nullptr;
  void (*show_error)(const std::string& text) = nullptr;
  // The settings folder joined with a name; empty when there is none.
  std::string (*settings_path)(const std::string& name) = nullptr;
  // Keeps the system awake while the game runs.
  void (*keep_running)(bool unthrottled) = nullptr;
  // Moves player 1's ship by the mouse movement of this frame.
  void (*ship_by)(float dx, float dy) = nullptr;
};

// The desktop front end: window, audio output, dialogs, settings folder and
// tweaks.
FrontEnd desktop_front_end();

// Everything a run keeps from start-up to its end.
struct Run {
  Options options;
  Environment env;
  bool scripted = false;
  bool unscripted_window = false;
  std::unique_ptr<Window> window;
  std::unique_ptr<Audio> audio;
  std::vector<ReplayEntry> replay;
  std::size_t replay_index = 0;
  bool second_presses = false;
  Recorder recorder;
  WavWriter wav;
  std::unique_ptr<StreamsFile> streams;
  uint64_t sound_hash = kHashStart;
  uint8_t autoplay_latch = 0;
  double last_virtual = 0;
  std::chrono::steady_clock::time_point start_time;
  int64_t paused_ns = 0;
  // The tweaks that SORVANE_TWEAKS switches on, read once at start-up; each
  // frame applies them with the window's menu tweaks.
  render::Tweaks env_tweaks;
  std::string stop_reason = "returned";
  const FrontEnd* front_end = nullptr;
  // By frame-buffer address, whether the newest display list rendered into
  // it went to the window: a run that draws only its shots (SORVANE_SHOTS_ONLY)
  // leaves the others undrawn.
  std::map<uint32_t, bool> buffer_drawn;
};

// The frames before a shot whose display lists a run that draws only its
// shots still draws: the one on display at the shot is among them.
inline constexpr uint64_t kShotLead = 3;

// Whether a run that draws only its shots draws the display list of `frame`:
// one of `shots` comes within kShotLead frames after it.
bool shot_draws(const std::vector<uint64_t>& shots, uint64_t frame);

// A display list the game rendered: drawn in the window, or left undrawn by a
// run that draws only its shots.
void draw_in_window(Run& run, const std::vector<uint32_t>& words);

// The per-vertical-blank work, in its fixed order.
void on_vertical_blank(Run& run);

// Copies a program image to 0x8C010000; the bytes copied (0 when the file
// cannot be read, is empty or does not fit in main RAM above 0x8C010000).
uint32_t load_boot_file(const std::string& path);

// The whole run: start-up, the game's entry, the end-of-run report. Returns
// the exit code.
int main(int argc, char** argv, const FrontEnd& front_end = {});

void install_crash_handler();

} // namespace startup
