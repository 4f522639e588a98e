// The desktop front end as start-up sees it: the window, the audio output,
// the dialogs, the settings folder and the tweaks.
#include <SDL2/SDL.h>

#include "app/startup.h"
#include "frontend/audio.h"
#include "frontend/dialog.h"
#include "frontend/settings.h"
#include "frontend/tweaks.h"
#include "frontend/window.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace startup {

namespace {

// Built afresh for each call that needs it, so no register or video memory pointer is kept between
// calls.
render::Hardware hardware() {
  render::Hardware h;
  h.regs = hw::pvr_registers();
  h.vram = guest::vram();
  h.vram_size = 0x800000;
  return h;
}

// Fits render::Window to the interface start-up uses: calls are passed on, with hardware() added
// where the renderer reads registers and video memory. The member is public so that open_window
// can open it before handing the object out as a plain Window.
class DesktopWindow : public Window {
public:
  render::Window window;

  bool present(double virtual_seconds) override { return window.present(hardware(), virtual_seconds); }
  bool paused() const override { return window.paused(); }
  Shot screenshot(const std::string& path) override {
    // The window's own screenshot fails alike for no frame and for a file it
    // cannot write (which it reports); a frame that reads back tells them apart.
    std::vector<uint32_t> pixels;
    unsigned width = 0, height = 0;
    if (!window.gpu().read_displayed(hardware(), pixels, width, height, false))
      return Shot::no_frame;
    return window.screenshot(hardware(), path) ? Shot::written : Shot::not_written;
  }
  bool pace(double frame_seconds, bool behind) override { return window.pace(frame_seconds, behind); }
  bool rate_ratio(double& ratio) const override { return window.rate_ratio(ratio); }
  void read_input() override { window.read_input(); }
  uint64_t controls(int port) override { return window.controls(static_cast<unsigned>(port)); }
  bool mouse(float& dx, float& dy, uint16_t& buttons) override { return window.mouse(dx, dy, buttons); }
  void render(const std::vector<uint32_t>& words) override { window.render(words, hardware()); }
  render::Tweaks menu_tweaks() const override { return window.tweaks; }
  void set_english(bool on) override { window.gpu().set_english(on); }
};

class DesktopAudio : public Audio {
public:
  render::Audio audio;

  void push(int16_t left, int16_t right) override { audio.push(left, right); }
  // Writes speed, while counters() reports ratio; they are separate fields, so the two need not
  // agree at a given moment.
  void set_rate_ratio(double ratio) override { audio.speed = ratio; }
  AudioCounters counters() const override {
    // Filled by position: the order must follow the fields of AudioCounters, since two swapped
    // counters of one type would still compile.
    return {audio.pushed, audio.dropped, audio.refills, audio.least, audio.most, static_cast<double>(audio.ratio)};
  }
};

std::unique_ptr<Window> open_window(int32_t scale, bool scripted, std::string& error) {
  auto w = std::make_unique<DesktopWindow>();
  // A scale of -1 becomes 0 here, where the bare cast would give 4294967295. On failure the return
  // destroys the unopened window and the caller gets null.
  if (!w->window.open(scale > 0 ? static_cast<unsigned>(scale) : 0, "Sorvane", scripted, error))
    return nullptr;
  return w;
}

std::unique_ptr<Audio> open_audio(std::string& error) {
  auto a = std::make_unique<DesktopAudio>();
  if (!a->audio.open(44100)) {
    // The text is copied out before the return destroys the object that owns it.
    error = a->audio.error;
    return nullptr;
  }
  return a;
}

std::string settings_path(const std::string& name) { return render::settings_path(name.c_str()); }

} // namespace

// startup::main keeps a pointer to this object, so it must outlive the run; the temporary in
// main.cpp lasts until that call returns.
FrontEnd desktop_front_end() {
  FrontEnd fe;
  fe.open_window = open_window;
  fe.open_audio = open_audio;
  fe.ask_for_disc = render::ask_for_disc;
  fe.show_error = render::show_error;
  fe.settings_path = settings_path;
  fe.keep_running = render::keep_running;
  fe.ship_by = tweaks::ship_by;
  return fe;
}

} // namespace startup
