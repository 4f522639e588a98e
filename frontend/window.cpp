/*
 * Runs the program's window: it opens the window with its graphics context, settings and bindings,
 * routes SDL events to the input and the menu, and shows the pictures. A call to render turns a
 * command list into a frame and keeps it; present handles events, applies changed settings, draws
 * the overlay and shows the picture, and pace holds back the start of the next frame. While the
 * menu is open, drawing uses the menu's copy of the graphics settings, and close_menu takes over
 * what was changed. A successful open must come before drawing or pacing.
 */
#include "frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frontend/capture.h"
#include "frontend/jitter.h"
#include "hardware/rounding.h"
#include "runtime/variables.h"

namespace render {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void say_saved(const char* what, const std::string& path) {
  std::fprintf(stderr, "%s saved to %s\n", what, path.c_str());
}

} // namespace

Window::Window() : gpu_(std::make_unique<Gpu>()) {}

Window::~Window() {
  if (std::getenv(variables::kPacing) && pacing.target > 0)
    std::fprintf(stderr,
                 "pacing: the frames started %.1f ms before their refresh, %llu pictures came late, %llu frames went "
                 "without a picture to make up for them\n",
                 pacing.margin * 1000, static_cast<unsigned long long>(gpu_->late()),
                 static_cast<unsigned long long>(pacing.without_picture));
  Jitter::report(stderr);
  // The controllers are closed while their SDL subsystem is still running; it is shut down last.
  for (SDL_GameController* pad : input.pads)
    if (pad)
      SDL_GameControllerClose(pad);
  input.pads.clear();
  if (relative)
    SDL_SetRelativeMouseMode(SDL_FALSE);
  gpu_.reset(); // prints its summaries; its context goes before the window
  if (window_)
    SDL_DestroyWindow(window_);
  // The flag is set only after the subsystems have started, so a failed open does not give back
  // what it never took.
  if (subsystems_)
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Stops at the first step that fails, with the reason in error. Whatever was made by then stays in
// the members for the destructor to release.
bool Window::open(unsigned scale, const std::string& title, bool is_scripted, std::string& error) {
  scripted = is_scripted;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  subsystems_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!window_) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }

  const std::string graphics_file = settings_path("graphics.txt");
  const std::string tweaks_file = settings_path("tweaks.txt");
  // In a scripted run both paths stay empty. An empty path turns off the reading below as well as
  // the writing in close_menu and follow_fullscreen, so the run neither depends on the player's
  // settings nor changes them.
  if (scripted) {
    std::fprintf(stderr, "settings: a scripted run does not read or write %s or %s\n", graphics_file.c_str(),
                 tweaks_file.c_str());
  } else {
    graphics_path = graphics_file;
    tweaks_path = tweaks_file;
  }
  if (!graphics_path.empty()) {
    std::string problems;
    graphics = Graphics::parse(read_settings(graphics_path), &problems);
    report_file_problems(graphics_path, problems);
  }
  if (!tweaks_path.empty()) {
    std::string problems;
    tweaks = Tweaks::parse(read_settings(tweaks_path), &problems);
    report_file_problems(tweaks_path, problems);
  }
  // Zero means that no scale was requested. Any other value comes after the file has been read and
  // so wins over it.
  if (scale != 0)
    graphics.scale = scale;

  if (!gpu_->create(window_, graphics.scale, error))
    return false;
  gpu_->set_anisotropy(graphics.anisotropy);
  gpu_->set_hud(graphics.hud);
  std::fprintf(stderr, "window: OpenGL on %s, drawing at %ux%u\n", gpu_->driver().c_str(), graphics.scale * 640,
               graphics.scale * 480);

  // Bindings are read in scripted runs too.
  bindings_path = render::bindings_path();
  std::string loaded = bindings_path;
  const char* note = "";
  std::error_code ec;
  // Until a bindings file exists, the bindings are read from the other path. bindings_path still
  // names the place where close_menu will write them.
  if (bindings_path.empty() || !std::filesystem::exists(bindings_path, ec)) {
    loaded = orvel_recomp_bindings_path();
    note = " (not written yet)";
  }
  std::string complaints;
  input.bindings = load_bindings(loaded, complaints);
  if (!complaints.empty())
    std::fprintf(stderr, "%s:\n%s", loaded.c_str(), complaints.c_str());
  if (!bindings_path.empty())
    std::fprintf(stderr, "bindings: %s%s\n", bindings_path.c_str(), note);

  std::fprintf(stderr, "Escape, F1 or a gamepad's back button opens the menu\n");
  SDL_ShowCursor(SDL_DISABLE);

  latency = std::getenv(variables::kLatency) != nullptr;
  // SDL stamps events in milliseconds of its own clock, while the Gpu counts seconds on another.
  // The offset links the two: with now at 100.5 and 2000 ticks it is 98.5, so media_time puts an
  // event stamped 2100 at 100.6.
  latency_offset = gpu_->now() - static_cast<double>(SDL_GetTicks64()) * 1e-3;
  if (latency)
    std::fprintf(stderr, "latency test: the window shows white while a key or a button is held\n");
  return true;
}

void Window::render(const std::vector<uint32_t>& words, const Hardware& hardware) {
  // A caller may pass last_words itself to draw the last list again, and then no copy is needed.
  // The stored list is also what capture writes out.
  if (&words != &last_words)
    last_words = words;
  // The guest may have left the host rounding toward zero; the decoding and
  // translation must round as the hardware's own arithmetic does.
  orvel::sh4::NearestRounding nearest;
  decoder.reset();
  decoder.feed(last_words.data(), last_words.size());
  Frame frame = translate(decoder.list, hardware);
  if (frame_observer)
    frame_observer(frame);
  gpu_->render(frame, hardware);
  // The address is noted before the frame is moved away. kept holds one frame for each address, a
  // newer one replacing the older, so that present can redraw them all after a change of scale or
  // anisotropy.
  last_address = frame.address;
  has_last = true;
  kept[frame.address] = std::move(frame);
}

double Window::media_time(uint32_t ticks_ms) const { return static_cast<double>(ticks_ms) * 1e-3 + latency_offset; }

// A window that has not been created counts as hidden.
bool Window::hidden() const {
  return !window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::pixel_size(int& width, int& height) const {
  width = height = 0;
  if (window_)
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Drawable pixels per window unit: 2 when a window 960 units wide has 1920 pixels. Mouse events
// come in window units but the menu is laid out in pixels, so positions are multiplied by this.
// The factor is 1 when a size is unknown.
float Window::pixel_density() const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  pixel_size(pw, ph);
  return w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

void Window::handle_event(const SDL_Event& e, const Hardware& hardware) {
  input.handle_event(e);
  switch (e.type) {
  case SDL_QUIT:
    quit = true;
    break;
  case SDL_WINDOWEVENT:
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      quit = true;
    } else if (window_) {
      // The system's own fullscreen switch shows only as a change of the
      // window's flags.
      const bool now_fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
      if (now_fullscreen != fullscreen)
        follow_fullscreen(now_fullscreen);
    }
    break;
  case SDL_KEYDOWN:
    // A repeat is not a new press and must not move the start of the latency measurement.
    if (latency && !e.key.repeat)
      pending_press = media_time(e.key.timestamp);
    // Repeats are let through to the menu, where a held arrow key moves on step by step. Elsewhere
    // a held F10 would flicker and a held F11 would write one capture after another.
    if (e.key.repeat && !menu.shown)
      break;
    key_down(e.key.keysym.scancode, hardware);
    break;
  case SDL_MOUSEMOTION:
    if (menu.shown) {
      const float d = pixel_density();
      menu.point(static_cast<float>(e.motion.x) * d, static_cast<float>(e.motion.y) * d);
    }
    break;
  case SDL_MOUSEBUTTONDOWN:
    if (menu.shown && (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)) {
      const float d = pixel_density();
      menu_done(menu.click(static_cast<float>(e.button.x) * d, static_cast<float>(e.button.y) * d,
                           e.button.button == SDL_BUTTON_RIGHT));
    }
    break;
  case SDL_MOUSEWHEEL:
    if (menu.shown && e.wheel.y != 0)
      menu_key(e.wheel.y > 0 ? Menu::up : Menu::down);
    break;
  case SDL_CONTROLLERAXISMOTION:
    // An axis is taken as a binding only beyond about 73 percent of its travel (24001 of 32767),
    // so a slightly drifting stick is not captured by accident. The sign records the direction
    // pushed.
    if (menu.shown && menu.capturing && !menu.keyboard && (e.caxis.value >= 24001 || e.caxis.value <= -24001)) {
      Binding b;
      b.kind = Binding::axis;
      b.code = e.caxis.axis;
      b.sign = e.caxis.value < 0 ? -1 : 1;
      menu.capture(b);
    }
    break;
  case SDL_CONTROLLERBUTTONDOWN:
    if (latency)
      pending_press = media_time(e.cbutton.timestamp);
    pad_button(e.cbutton.button);
    break;
  default:
    break;
  }
}

// Returns false only when the program should quit. True does not mean that a picture was shown: a
// hidden window, the rate limit and the pacing each end the call early, after the events have been
// handled.
bool Window::present(const Hardware& hardware, double emulated_seconds) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    handle_event(e, hardware);
  if (quit)
    return false;

  input.update(!menu.shown);
  presents += 1;

  const Clock::time_point now = Clock::now();
  // The overlay's figures are averages over at least a quarter of a second. 15 calls and 0.25
  // emulated seconds in 0.25 s give 60 FPS and 1.00X. Calls that return early below are counted
  // too.
  if (!sample.taken || seconds_between(sample.at, now) >= 0.25) {
    if (sample.taken) {
      const double elapsed = seconds_between(sample.at, now);
      fps = static_cast<double>(presents - sample.presents) / elapsed;
      speed = (emulated_seconds - sample.emulated) / elapsed;
    }
    sample = {true, now, presents, emulated_seconds};
  }

  if (hidden())
    return true;
  if (Jitter::most() > 0) {
    sleep_seconds(Jitter::delay());
    Jitter::presents_delayed += 1;
  }

  const bool live_preview = !pacing.paced || menu.shown;
  if (live_preview) {
    // Without pacing, or with the menu open, a call less than 10 ms after the last one let through
    // shows nothing, which caps the rate at about 100 pictures a second. A default time point
    // means none has been let through yet.
    if (last_limited != Clock::time_point{} && seconds_between(last_limited, now) < 0.010)
      return true;
  } else if (pacing.no_picture) {
    return true;
  }
  last_limited = now;
  // The menu's copy is used while it is open, so a setting shows its effect before the menu is
  // closed.
  const Graphics& used = menu.shown ? menu.graphics : graphics;

  Gpu& gpu = *gpu_;
  if (used.scale != gpu.scale() || used.anisotropy != gpu.anisotropy()) {
    const unsigned scale_before = gpu.scale(), anisotropy_before = gpu.anisotropy();
    gpu.set_scale(used.scale);
    gpu.set_anisotropy(used.anisotropy);
    // Draw the kept frames again at the new settings, the last render last so
    // that it stays the newest. Nothing is redrawn when the renderer could not
    // take the settings, so a request it clamps does not redraw every frame.
    if (gpu.scale() != scale_before || gpu.anisotropy() != anisotropy_before) {
      orvel::sh4::NearestRounding nearest;
      for (const auto& [address, frame] : kept)
        if (!has_last || address != last_address)
          gpu.render(frame, hardware);
      if (has_last)
        if (auto it = kept.find(last_address); it != kept.end())
          gpu.render(it->second, hardware);
    }
  }
  gpu.set_bloom(used.bloom);
  gpu.set_hud(used.hud);
  if (used.fullscreen != fullscreen && window_) {
    // The new state is noted before SDL is asked for it. The window event that follows then finds
    // no difference, and handle_event does not take it for a switch made by the system.
    fullscreen = used.fullscreen;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  if (last_present != Clock::time_point{})
    frame_ms = seconds_between(last_present, now) * 1000;
  last_present = now;
  draw_overlay();

  double target = 0;
  const bool paced_frame = pacing.paced && !menu.shown;
  if (paced_frame) {
    if (pacing.self_timed) {
      // The wait ends 3.5 ms before the target and lasts at most 20 ms, so a target far ahead
      // cannot stall the program. For a target 10 ms away it lasts 6.5 ms: one sleep of 5.9 ms,
      // then steps of 0.1 ms, because a single long sleep may overrun.
      const double until = std::min(gpu.now() + 0.02, pacing.target - 0.0035);
      const double ahead = until - gpu.now();
      if (ahead > 0.001)
        sleep_seconds(ahead - 0.0006);
      while (gpu.now() < until)
        sleep_seconds(0.0001);
    } else {
      target = pacing.target;
    }
  }
  const bool white = latency && held.load();
  // The time of a press is handed over once, so only the first picture after it is measured
  // against it.
  const double press = press_next;
  press_next = 0;
  gpu.present(hardware, target, white, press);
  const double w = gpu.take_work();
  if (w > 0)
    gpu_ms = w * 1000;
  // Work measured while the menu is open is shown in the overlay but kept out of the pacing.
  if (paced_frame && w > 0)
    pacing.add_work(w);
  return true;
}

// Gathers the state that pace_step decides on and carries out its answer. The display sync is set
// on every call, but the sleep and the new frame start happen only when the step says that a frame
// starts.
bool Window::pace(double frame_seconds, bool behind) {
  Gpu& gpu = *gpu_;
  PaceInput in;
  in.frame_seconds = frame_seconds;
  in.refresh = gpu.refresh_period();
  in.behind = behind;
  in.hidden = hidden();
  in.menu_open = menu.shown;
  in.vsync = (menu.shown ? menu.graphics : graphics).vsync;
  in.fullscreen = fullscreen;
  in.presented = gpu.presented();
  in.now = gpu.now();
  const PaceStep step = pace_step(pacing, in);
  gpu.set_display_sync(step.display_sync);
  if (step.starts) {
    sleep_seconds(step.sleep);
    // The clock is read after the sleep, so the recorded start includes any oversleeping.
    pacing.frame_start = gpu.now();
    gpu.start_frame(pacing.frame_start);
  }
  return step.result;
}

// When this returns false, ratio is left as the caller set it.
bool Window::rate_ratio(double& ratio) const {
  if (!pacing.paced)
    return false;
  ratio = pacing.speed;
  return true;
}

// Refreshes the input without taking events off the queue, so present still handles them later.
// Everything after the first return serves the latency test alone.
void Window::read_input() {
  SDL_PumpEvents();
  input.update(!menu.shown);
  if (!latency)
    return;
  // Presses still queued count from their own event times.
  SDL_Event queued[16];
  // Peeking leaves the events in place. The range from SDL_KEYDOWN to SDL_CONTROLLERBUTTONUP also
  // takes in other event types, such as mouse motion, so each type is checked below.
  const int n = SDL_PeepEvents(queued, 16, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_CONTROLLERBUTTONUP);
  for (int i = 0; i < n; ++i) {
    const SDL_Event& e = queued[i];
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
      pending_press = std::max(pending_press, media_time(e.key.timestamp));
    else if (e.type == SDL_CONTROLLERBUTTONDOWN)
      pending_press = std::max(pending_press, media_time(e.cbutton.timestamp));
  }
  bool now_held = false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int i = 0; i < count && !now_held; ++i)
    now_held = keys[i] != 0;
  for (SDL_GameController* pad : input.pads)
    for (int b = 0; pad && b < SDL_CONTROLLER_BUTTON_MAX && !now_held; ++b)
      now_held = SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) != 0;
  if (!now_held) {
    pending_press = 0;
  } else {
    // held still has the value of the previous call here, so only the step from nothing held to
    // something held starts a measurement. Storing now_held any earlier would hide that step.
    if (!held.load() && pending_press > 0)
      press_next = pending_press;
    if (press_next > 0)
      pending_press = 0;
  }
  held.store(now_held);
}

// Scales a motion in window units to the console's 640x480 picture. In a window of 1920x1080
// pixels, 1920 * 3 / 4 = 1440 exceeds 1080, so the picture is 1440 pixels wide with bars at its
// sides, and a motion of 144 pixels becomes 64 console pixels.
void mouse_to_console(int motion_x, int motion_y, int width, int height, double density, float& dx, float& dy) {
  // The picture's 4:3 rectangle in the window.
  double pw = width, ph = height;
  if (width * 3.0 / 4.0 > height)
    pw = height * 4.0 / 3.0;
  else
    ph = width * 3.0 / 4.0;
  dx = static_cast<float>(density * motion_x / pw * 640.0);
  dy = static_cast<float>(density * motion_y / ph * 480.0);
}

bool Window::mouse(float& dx, float& dy, uint16_t& buttons) {
  const bool on = input.bindings.mouse && input.keyboard_active[0] && !menu.shown && !scripted;
  if (on != relative) {
    relative = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    // SDL reports the motion since the last query. This query discards what gathered before the
    // switch, which would otherwise make the ship jump.
    SDL_GetRelativeMouseState(nullptr, nullptr);
  }
  if (!on)
    return false;
  int mx = 0, my = 0;
  const Uint32 mask = SDL_GetRelativeMouseState(&mx, &my);
  int w = 0, h = 0;
  pixel_size(w, h);
  // A window without pixels would lead to a division by zero in mouse_to_console.
  if (w < 1 || h < 1)
    return false;
  mouse_to_console(mx, my, w, h, pixel_density(), dx, dy);
  buttons = 0;
  if (mask & SDL_BUTTON(SDL_BUTTON_LEFT))
    buttons |= 0x0004; // A
  if (mask & SDL_BUTTON(SDL_BUTTON_RIGHT))
    buttons |= 0x0002; // B
  if (mask & SDL_BUTTON(SDL_BUTTON_MIDDLE))
    buttons |= 0x0400; // X
  return true;
}

bool Window::screenshot(const Hardware& hardware, const std::string& path) {
  std::vector<uint32_t> pixels;
  unsigned width = 0, height = 0;
  if (!gpu_->read_displayed(hardware, pixels, width, height, true))
    return false;
  const std::vector<uint8_t> ppm = ppm_image(pixels, width, height);
  std::string error;
  if (!write_file_replacing(path, ppm.data(), ppm.size(), error)) {
    std::fprintf(stderr, "window: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

void Window::capture(const Hardware& hardware) {
  // The counter advances even if writing fails, so a failed capture leaves a gap in the numbers.
  const std::string name = capture_name(captures++);
  if (write_capture(name, last_words, hardware))
    std::fprintf(stderr, "wrote %s with its .vram and .vram.regs\n", name.c_str());
}

void Window::key_down(int scancode, const Hardware& hardware) {
  if (menu.shown) {
    // While the menu waits for a key, the arrows and Return are taken as bindings too. Escape
    // alone is held back, so it reaches the switch below as the back key.
    if (menu.capturing && menu.keyboard && scancode != SDL_SCANCODE_ESCAPE) {
      Binding b;
      b.kind = Binding::key;
      b.code = scancode;
      b.sign = 1;
      menu.capture(b);
      return;
    }
    switch (scancode) {
    case SDL_SCANCODE_UP:
      return menu_key(Menu::up);
    case SDL_SCANCODE_DOWN:
      return menu_key(Menu::down);
    case SDL_SCANCODE_LEFT:
      return menu_key(Menu::left);
    case SDL_SCANCODE_RIGHT:
      return menu_key(Menu::right);
    case SDL_SCANCODE_RETURN:
      return menu_key(Menu::select);
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_F1:
      return menu_key(Menu::back);
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_DELETE:
      return menu_key(Menu::clear);
    default:
      return;
    }
  }
  switch (scancode) {
  case SDL_SCANCODE_ESCAPE:
  case SDL_SCANCODE_F1:
    open_menu();
    break;
  case SDL_SCANCODE_F10:
    fps_shown = !fps_shown;
    break;
  case SDL_SCANCODE_F11:
    capture(hardware);
    break;
  case SDL_SCANCODE_F12: {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%03u.ppm", screenshots++);
    if (screenshot(hardware, name))
      std::fprintf(stderr, "wrote %s\n", name);
    break;
  }
  default:
    break;
  }
}

void Window::pad_button(int button) {
  if (menu.shown) {
    // While a pad button is awaited every button is taken, the back button included, so here the
    // pad cannot cancel the wait.
    if (menu.capturing && !menu.keyboard) {
      Binding b;
      b.kind = Binding::button;
      b.code = button;
      b.sign = 1;
      menu.capture(b);
      return;
    }
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return menu_key(Menu::select);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return menu_key(Menu::back);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return menu_key(Menu::up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return menu_key(Menu::down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return menu_key(Menu::left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return menu_key(Menu::right);
    default:
      return;
    }
  }
  if (button == SDL_CONTROLLER_BUTTON_BACK)
    open_menu();
}

void Window::open_menu() {
  // Frees the mouse at once for pointing in the menu. Once the menu has closed, mouse finds
  // relative false and captures it again if it is still wanted.
  if (relative) {
    relative = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  menu.open(input.bindings, graphics, tweaks);
  SDL_ShowCursor(SDL_ENABLE);
}

void Window::menu_key(Menu::Key key) { menu_done(menu.key(key)); }

void Window::menu_done(Menu::Result result) {
  if (result == Menu::none)
    return;
  // Quitting passes through here as well, so changes made in the menu are saved before the program
  // ends.
  close_menu();
  if (result == Menu::quit)
    quit = true;
}

// Each group of settings is taken over and saved only if it was changed. It takes effect for this
// run even when its path is empty or the file cannot be written.
void Window::close_menu() {
  menu.shown = false;
  SDL_ShowCursor(SDL_DISABLE);
  if (menu.bindings_changed) {
    input.bindings = menu.bindings;
    if (!bindings_path.empty() && save_bindings(input.bindings, bindings_path))
      say_saved("bindings", bindings_path);
  }
  if (menu.graphics_changed) {
    graphics = menu.graphics;
    if (!graphics_path.empty() && write_settings(graphics_path, graphics.text()))
      say_saved("graphics", graphics_path);
  }
  if (menu.tweaks_changed) {
    tweaks = menu.tweaks;
    if (!tweaks_path.empty() && write_settings(tweaks_path, tweaks.text()))
      say_saved("tweaks", tweaks_path);
  }
  // Without this, closing the menu again with nothing changed could save the same settings once
  // more.
  menu.bindings_changed = menu.graphics_changed = menu.tweaks_changed = false;
}

void Window::follow_fullscreen(bool on) {
  fullscreen = on;
  // The menu's copy has to follow as well: with the menu open, present compares that copy with the
  // window's state and would undo the system's switch at the next picture.
  menu.graphics.fullscreen = on;
  if (graphics.fullscreen != on) {
    graphics.fullscreen = on;
    if (!graphics_path.empty() && write_settings(graphics_path, graphics.text()))
      say_saved("graphics", graphics_path);
  }
}

void Window::draw_overlay() {
  const bool hud = (menu.shown ? menu.graphics : graphics).hud;
  if (menu.shown || fps_shown || hud) {
    int width = 0, height = 0;
    pixel_size(width, height);
    if (width <= 0 || height <= 0)
      return;
    overlay.begin(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    // The text height is a fortieth of the window's, but at least 12 pixels: 27 at a height of
    // 1080, and 12 instead of 6 at 240.
    const float s = std::max(static_cast<float>(height) / 40.0f, 12.0f);
    float line_y = 0.4f * s;
    auto line = [&](const char* text) {
      const float w = overlay.text_width(text, s);
      overlay.box(0.4f * s, line_y, w + 0.8f * s, 1.6f * s, 0xA0000000);
      overlay.text(0.8f * s, line_y + 0.3f * s, text, s, 0xFFFFFFFF);
      line_y += 1.6f * s;
    };
    char text[96];
    if (fps_shown) {
      std::snprintf(text, sizeof text, "%.1f FPS  %.2fX", fps, speed);
      line(text);
    }
    if (hud) {
      // The performance line of this platform: frame and GPU times.
      std::snprintf(text, sizeof text, "FRAME %.1f MS  GPU %.1f MS", frame_ms, gpu_ms);
      line(text);
    }
    // Drawn after the status lines, so the menu covers them where they overlap.
    if (menu.shown)
      menu.draw(overlay, static_cast<float>(width), static_cast<float>(height));
    gpu_->set_overlay(overlay.pixels.data(), overlay.width, overlay.height);
  } else if (overlay.used) {
    // Clearing the flag makes this branch run once after the last overlay, instead of at every
    // picture.
    overlay.used = false;
    gpu_->set_overlay(nullptr, 0, 0);
  }
}

} // namespace render
