// The desktop window of a window run: an SDL window with an OpenGL context,
// the renderer that draws into it, the controller input with its bindings,
// the in-game menu, the overlay canvas and the graphics and tweak settings.
// The run-time core hands it every rendered display list and calls it once per
// vertical blank to present, pace, read the input and take screenshots. All of
// it runs on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/bindings.h"
#include "frontend/input.h"
#include "frontend/menu.h"
#include "frontend/overlay.h"
#include "frontend/pacing.h"
#include "frontend/settings.h"
#include "render/display_list.h"
#include "render/frame.h"
#include "render/gpu/gpu.h"

struct SDL_Window;

namespace render {

class Window {
public:
  using Pacing = render::Pacing;

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its renderer. scale 0 keeps the settings' scale. A
  // scripted window reads and writes no graphics or tweak settings. False with
  // error set when the window or the renderer cannot be had.
  bool open(unsigned scale, const std::string& title, bool scripted, std::string& error);
  // Decodes, translates and draws one rendered display list at once.
  void render(const std::vector<uint32_t>& words, const Hardware& hardware);
  // Once per vertical blank (and every 8 ms while paused): events, menu,
  // overlay and the picture. False when the window is to close.
  bool present(const Hardware& hardware, double emulated_seconds);
  // Paces the run to the display; true when this frame is paced to it (the
  // caller then rebases its wall-clock target).
  bool pace(double frame_seconds, bool behind);
  void read_input();
  // Mouse steering for this frame: the movement in console pixels and the
  // controller buttons (pressed-high bits) that the mouse buttons press.
  bool mouse(float& dx, float& dy, uint16_t& buttons);
  // Writes the displayed picture as a PPM file; false when no render is on
  // screen or the file cannot be written.
  bool screenshot(const Hardware& hardware, const std::string& path);
  // Writes the last display list with the video memory and registers.
  void capture(const Hardware& hardware);

  void key_down(int scancode, const Hardware& hardware);
  void pad_button(int button);
  void open_menu();
  void close_menu();
  void menu_key(Menu::Key key);
  void menu_done(Menu::Result result);
  void follow_fullscreen(bool on);
  void draw_overlay();

  // The game is paused while the menu is open.
  bool paused() const { return menu.shown; }
  // The presentation rate ratio (emulated time per wall-clock time) while the
  // frames are paced to the display.
  bool rate_ratio(double& ratio) const;
  uint64_t controls(unsigned player) const { return input.controls(player); }

  Gpu& gpu() { return *gpu_; }
  SDL_Window* handle() const { return window_; }

  // Takes each translated frame before it is drawn; empty unless set.
  std::function<void(const Frame&)> frame_observer;

private:
  std::unique_ptr<Gpu> gpu_;
  SDL_Window* window_ = nullptr;
  bool subsystems_ = false;

public:
  TaDecoder decoder;
  Input input;
  Menu menu;
  Graphics graphics;
  Overlay overlay;
  Tweaks tweaks;
  std::string graphics_path, tweaks_path, bindings_path;
  std::vector<uint32_t> last_words;
  std::map<uint32_t, Frame> kept;
  uint32_t last_address = 0;
  bool has_last = false;

  bool quit = false;
  bool fps_shown = false;
  bool scripted = false;
  bool fullscreen = false;
  bool relative = false;

  Pacing pacing;

  bool latency = false;
  double latency_offset = 0; // media time minus SDL ticks
  double pending_press = 0;
  double press_next = 0;
  std::atomic<bool> held{false};

  unsigned captures = 0;
  unsigned screenshots = 0;
  uint64_t presents = 0;

  struct FpsSample {
    bool taken = false;
    std::chrono::steady_clock::time_point at;
    uint64_t presents = 0;
    double emulated = 0;
  } sample;
  double fps = 0;
  double speed = 0;
  std::chrono::steady_clock::time_point last_limited{};
  // For the performance line: wall time between presentations and GPU work.
  double frame_ms = 0;
  double gpu_ms = 0;
  std::chrono::steady_clock::time_point last_present{};

private:
  void handle_event(const SDL_Event& event, const Hardware& hardware);
  double media_time(uint32_t ticks_ms) const;
  bool hidden() const;
  void pixel_size(int& width, int& height) const;
  float pixel_density() const;
};

// Mouse motion in window points to console pixels of the 4:3 picture fitted
// into a window of width x height pixels.
void mouse_to_console(int motion_x, int motion_y, int width, int height, double density, float& dx, float& dy);

} // namespace render
