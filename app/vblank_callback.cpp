// The per-vertical-blank callback: where the host meets the emulated console
// once per frame.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <execinfo.h>
#include <thread>
#include <unistd.h>

#include "app/startup.h"
#include "bridge/interpreter.h"
#include "diagnostics/diff.h"
#include "diagnostics/trace.h"
#include "frontend/tweaks.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "hardware/rounding.h"
#include "render/frame.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace startup {

namespace {

// Both masks use a set bit for pressed. The pad state holds the inverse, a cleared bit for
// pressed, so on_vertical_blank inverts them when it merges them in.
constexpr uint16_t kStart = 0x0008;
constexpr uint16_t kA = 0x0004;

// The game's state that automatic play watches and sets.
using game::stage::kScrollSpeed;                // a float that turns nonzero once play begins
constexpr uint32_t kSaveBlockFlag = 0x8C1CD76A; // offset 18 of the save block at 0x8C1CD758
using game::core::kSceneId;                     // 6 to 10 are the five chapters
using game::player::kLives;                     // player 1's first

// Registers are indexed as 32-bit words from 0x005F8000. Keeping the low 24 bits gives the read
// and write registers one form of address, so both find the same entry in buffer_drawn.
uint32_t buffer_address(uint32_t reg) { return hw::pvr_registers()[(reg - 0x005F8000u) / 4] & 0xFFFFFF; }

void take_screenshot(Run& run, uint64_t m, const std::string& file) {
  // The window's picture of the buffer on display is older than the game's
  // when the list last rendered into it was left undrawn.
  const auto drawn = run.buffer_drawn.find(buffer_address(render::pvr_reg::FB_R_SOF1));
  // A buffer with no entry yet passes; only one explicitly marked undrawn blocks the screenshot.
  if (drawn != run.buffer_drawn.end() && !drawn->second) {
    std::fprintf(stderr, "screenshot: frame %llu shows a display list that was not drawn; %s not written\n",
                 static_cast<unsigned long long>(m), file.c_str());
    return;
  }
  switch (run.window->screenshot(file)) {
  case Window::Shot::written:
    break;
  case Window::Shot::no_frame:
    std::fprintf(stderr, "screenshot: no rendered frame on screen\n");
    break;
  case Window::Shot::not_written:
    std::fprintf(stderr, "screenshot: cannot write %s\n", file.c_str());
    break;
  }
  std::printf("screenshot of frame %llu: %s\n", static_cast<unsigned long long>(m), file.c_str());
}

int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The virtual clock divided by 2e8 is emulated seconds. A closed window leaves by exception, which
// also gets out of the pause loop.
void present_or_stop(Run& run) {
  if (!run.window->present(static_cast<double>(hw::now()) / 2e8))
    throw StopRun("the window was closed");
}

// Input comes last, after any pause and the pacing sleep, so the pads hold what the player does as
// the guest resumes.
void window_work(Run& run, uint64_t m) {
  // Pacing is host arithmetic: it must not follow the guest's rounding mode.
  const orvel::sh4::NearestRounding nearest;
  Window& w = *run.window;
  present_or_stop(run);
  if (w.paused()) {
    // The guest stands still here while host time runs on. Adding the wait to paused_ns moves
    // later deadlines by the same amount; without it the run would count as late and rush to catch
    // up.
    const int64_t from = steady_ns();
    while (w.paused()) {
      present_or_stop(run);
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    run.paused_ns += steady_ns() - from;
  }

  const std::vector<uint64_t>& shots = run.options.screenshot_frames;
  // A single requested shot keeps the given name. With several, frame 300 gets the suffix "-300",
  // so that one doesn't overwrite another.
  if (std::find(shots.begin(), shots.end(), m) != shots.end())
    take_screenshot(run, m,
                    shots.size() == 1
                        ? run.options.screenshot_path
                        : screenshot_name(run.options.screenshot_path, std::string("-").append(std::to_string(m))));
  for (const ShotAfter& s : run.env.shots_after) {
    const int64_t first = diff::first_call(s.address);
    // A negative first call means that the address has not been reached. If it was first called at
    // frame 120 and frames is 30, the shot falls on frame 150 alone.
    if (first >= 0 && m == static_cast<uint64_t>(first) + s.frames) {
      char suffix[48];
      std::snprintf(suffix, sizeof suffix, "-%08x+%llu", s.address, static_cast<unsigned long long>(s.frames));
      take_screenshot(run, m, screenshot_name(run.options.screenshot_path, suffix));
    }
  }

  if (!run.options.unthrottled) {
    const double v = static_cast<double>(hw::now()) / 2e8;
    const double dt = v - run.last_virtual;
    run.last_virtual = v;
    const int64_t start =
        std::chrono::duration_cast<std::chrono::nanoseconds>(run.start_time.time_since_epoch()).count();
    // The host time at which this virtual instant is due: run start, plus accumulated pauses, plus
    // emulated time in nanoseconds.
    const int64_t target = start + run.paused_ns + static_cast<int64_t>(v * 1e9);
    const int64_t now = steady_ns();
    // Late by more than twice the virtual step: with a step of 1/60 s, over about 33 ms.
    const bool behind = 2 * dt * 1e9 < static_cast<double>(now - target);
    if (w.pace(dt, behind)) {
      // When the window has done the pacing, the offset is recomputed so that the target equals
      // the present moment. The sleep below then starts from no stale lead or debt if it takes
      // over later.
      run.paused_ns = steady_ns() - start - static_cast<int64_t>(v * 1e9);
    } else if (target > now && target - now <= 999'999'999) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(target - now));
    }
    double ratio = 1.0;
    if (!w.rate_ratio(ratio))
      ratio = 1.0;
    if (run.audio)
      run.audio->set_rate_ratio(ratio);
  }

  // A loaded replay is the source of pad 0's input, so the host's devices are not read at all.
  if (run.replay.empty()) {
    w.read_input();
    for (int port = 0; port < 2; ++port) {
      // Bits 0 to 15 are buttons, set when pressed and therefore inverted below; then come one
      // byte each for stick x, stick y, left trigger and right trigger.
      const uint64_t c = w.controls(port);
      hw::PadState& p = *hw::pad(port);
      p.buttons = static_cast<uint16_t>(~c);
      p.right_trigger = static_cast<uint8_t>(c >> 40);
      p.left_trigger = static_cast<uint8_t>(c >> 32);
      p.stick_x = static_cast<uint8_t>(c >> 16);
      p.stick_y = static_cast<uint8_t>(c >> 24);
    }
    float dx = 0, dy = 0;
    uint16_t buttons = 0;
    if (w.mouse(dx, dy, buttons)) {
      // Mouse buttons are merged by clearing bits, which has to follow the loop above because that
      // overwrites the whole button word.
      hw::pad(0)->buttons &= static_cast<uint16_t>(~buttons);
      if (run.front_end && run.front_end->ship_by)
        run.front_end->ship_by(dx, dy);
    }
  }
}

} // namespace

// True from kShotLead frames before a shot up to the shot itself. Testing frame <= s first keeps
// the unsigned subtraction from wrapping.
bool shot_draws(const std::vector<uint64_t>& shots, uint64_t frame) {
  for (const uint64_t s : shots)
    if (frame <= s && s - frame <= kShotLead)
      return true;
  return false;
}

void draw_in_window(Run& run, const std::vector<uint32_t>& words) {
  // Nothing the window draws goes back into the console's memory, and each
  // render clears its buffer and hashes the textures it reads afresh: a list
  // left undrawn changes no later picture, only the buffer it was rendered into.
  const bool draw = !run.env.shots_only || shot_draws(run.options.screenshot_frames, hw::frames());
  // Recorded for undrawn lists too, so a later drawn render into the same buffer lifts the mark
  // that take_screenshot checks.
  run.buffer_drawn[buffer_address(render::pvr_reg::FB_W_SOF1)] = draw;
  if (draw)
    run.window->render(words);
}

void on_vertical_blank(Run& run) {
  const uint64_t m = hw::frames();
  const Environment& env = run.env;

  if (!env.dump_dir.empty() && std::find(env.dump_frames.begin(), env.dump_frames.end(), m) != env.dump_frames.end())
    dump_ram(env.dump_dir, m);
  for (const Poke& p : env.pokes)
    guest::write8(p.address, static_cast<uint8_t>(p.value));
  // The menu's tweaks (none without a window) with the environment's.
  const render::Tweaks tweaks = (run.window ? run.window->menu_tweaks() : render::Tweaks{}).either(run.env_tweaks);
  tweaks::apply(tweaks);
  if (run.window)
    run.window->set_english(tweaks.english != 0);
  // Peeks run after the pokes and tweaks, so they report memory as the guest will find it.
  run_peeks(run.env.peeks, m, stdout);

  uint16_t p1 = 0, p2 = 0;
  // The end frame is exclusive: a press from 10 to 12 is held on frames 10 and 11.
  for (const Press& p : run.options.presses)
    if (p.from <= m && m < p.to)
      (p.second ? p2 : p1) |= p.mask;
  const uint16_t s2 = static_cast<uint16_t>(~p2);

  if (env.autoplay) {
    // The latch keeps this branch taken even if the scroll speed returns to zero. The save flag is
    // written once, the lives on each frame.
    if (run.autoplay_latch || guest::read_float(kScrollSpeed) != 0.0f) {
      if (!run.autoplay_latch) {
        run.autoplay_latch = 1;
        guest::write8(kSaveBlockFlag, 1);
      }
      guest::write8(kLives, 2);
      p1 |= kA;
    } else {
      const uint8_t scene = guest::read8(kSceneId);
      // Outside the chapters, eight frames in every 60 press a button: Start on frames 0 to 7 of
      // each 120, A on frames 60 to 67.
      if ((scene < 6 || scene > 10) && m % 60 <= 7)
        p1 |= m % 120 < 60 ? kStart : kA;
    }
  }

  if (run.window)
    window_work(run, m);

  hw::PadState& pad0 = *hw::pad(0);
  // Pad 0 gets its base state first: from the replay, from window_work above, or all released
  // without a window. Scripted and automatic presses are then laid over it.
  if (!run.replay.empty())
    play(run.replay, run.replay_index, m, pad0);
  else if (!run.window)
    pad0.buttons = 0xFFFF;
  pad0.buttons &= static_cast<uint16_t>(~p1);
  if (run.second_presses)
    hw::pad(1)->buttons = s2;
  // Recorded after the merge, so the recording includes scripted and automatic presses.
  run.recorder.record(m, pad0);

  // Zero means no limit.
  if (run.options.frames != 0 && m >= run.options.frames) {
    trace::print_stack(stdout);
    sh4::report(stdout);
    if (env.backtrace) {
      // The backtrace goes straight to descriptor 1, past stdio's buffer, so the buffered report
      // must be flushed to come out first.
      std::fflush(stdout);
      void* frames[64];
      backtrace_symbols_fd(frames, backtrace(frames, 64), 1);
    }
    throw StopRun("frame limit");
  }
}

} // namespace startup
