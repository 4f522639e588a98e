// The road: the shipped program's start-up and frame loop (startup::main with
// the desktop front end) on the test disc with a road's scripted presses,
// unthrottled, headless (window 0) and in an offscreen window drawn by the
// renderer at scale 1 (window 1). Each road measures stretches of frames (the
// title, a chapter's stage); for each, frames per second, the mean host time
// of a frame, the process's CPU time a frame (every thread: the software
// rasteriser's too), the renderer's time a frame and its share, and the
// busiest frame's host and CPU time (the busiest is the frame of the most
// process CPU time, which other work on the machine does not lengthen as it
// does the host time), the host time in five parts:
//   game         carried game code and the system, sound and card libraries;
//   graphics     the graphics and 3-D libraries (kamui, ninja);
//   interpreter  machine code run on the SH-4 interpreter;
//   devices      the wait for the vertical blank, where the machine's devices
//                (the sound chip above all) run up to the next frame;
//   renderer     the window's render of a display list and its present.
// The renderer's part is timed around the window's calls; the other parts
// divide the rest of the frame in proportion to samples of the main thread's
// time (every 100 us of wall time), each taken by the innermost carried
// function open, or by the interpreter while it runs with no carried function
// opened since; the graphics part holds the machine's graphics chip work that
// runs under the libraries' calls.
// Each stretch's busiest frame in the window is named with what it holds:
// its opaque (and punch-through) and translucent triangles, and the
// translucent layers over its deepest pixel and on average over the pixels
// with any (the strips' coverage within their clips, before the depth test).
// A diagnostic run (SORVANE_PASS_LOG) adds the renderer's passes' wall and
// CPU times in that frame; its passes are finished one by one, so its own
// frame times are longer.
// A run ends only through its frame limit, after which the machine is not
// reused, so each iteration is one run in a child process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bridge/dispatch.h"
#include "bridge/interpreter.h"
#include "diagnostics/trace.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "render/display_list.h"
#include "render/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/variables.h"
#include "testkit/disc_builder.h"
#include "testkit/game_test.h"
#include "testkit/guest_fixture.h"
#include "testkit/test_disc.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Stretch {
  const char* name;
  uint64_t from, to; // frames [from, to)
};

// A road: its presses from the boot scene, whether it runs on a card that
// has reached every chapter (a practice game), and its stretches.
struct Road {
  const char* name;
  const char* presses;
  bool practice;
  Stretch stretches[2];
  const char* tweaks = nullptr; // SORVANE_TWEAKS for the run ("lives": the ships never run out)
};

// Chapter 5 beaten by two players: the presses of the second chapter 5 road
// test's run up to the boss's death.
#define CHAPTER5_BOSS_PRESSES                                                                                          \
  "start@100-102,start@700-702,down@760-762,a@800-802,down@860-862,down@890-892,down@920-922,"                         \
  "down@950-952,a@990-992,a@1100-5300,right@3200-3209,b@1700-1702,x@3230-3232,x@3260-3262,x@3290-3292,"                \
  "x@3320-3322,x@3350-3352,x@3380-3382,x@3410-3412,x@3440-3442,x@3470-3472,x@3500-3502,x@3530-3532,"                   \
  "x@3560-3562,x@3590-3592,x@3620-3622,x@3650-3652,x@4110-4112,x@4140-4142,x@4170-4172,x@4200-4202,"                   \
  "x@4230-4232,x@4260-4262,x@4290-4292,x@4320-4322,x@4350-4352,x@4380-4382,x@4410-4412,x@4440-4442,"                   \
  "x@4470-4472,x@4500-4502,x@4530-4532,x@4560-4562,x@4590-4592,x@4620-4622,x@4650-4652,x@4680-4682,"                   \
  "x@4710-4712,x@4740-4742,x@4770-4772,x@4800-4802,x@4830-4832,x@4860-4862,x@4890-4892,x@4920-4922,"                   \
  "x@4950-4952,x@4980-4982,2start@1200-1202,2a@1300-5300,2x@3245-3247,2x@3275-3277,2x@3305-3307,"                      \
  "2x@3335-3337,2x@3365-3367,2x@3395-3397,2x@3425-3427,2x@3455-3457,2x@3485-3487,2x@3515-3517,"                        \
  "2x@3545-3547,2x@3575-3577,2x@3605-3607,2x@3635-3637,2x@3665-3667,2x@4125-4127,2x@4155-4157,"                        \
  "2x@4185-4187,2x@4215-4217,2x@4245-4247,2x@4275-4277,2x@4305-4307,2x@4335-4337,2x@4365-4367,"                        \
  "2x@4395-4397,2x@4425-4427,2x@4455-4457,2x@4485-4487,2x@4515-4517,2x@4545-4547,2x@4575-4577,"                        \
  "2x@4605-4607,2x@4635-4637,2x@4665-4667,2x@4695-4697,2x@4725-4727,2x@4755-4757,2x@4785-4787,"                        \
  "2x@4815-4817,2x@4845-4847,2x@4875-4877,2x@4905-4907,2x@4935-4937,2x@4965-4967,2x@4995-4997"

// The road test's presses: start on the boot scene's card notice and on the
// title, then through the main menu and mode select to chapter 1.
const Road kRoads[] = {
    {"chapter1",
     "start@100-102,start@700-702,a@760-762,a@900-902,a@960-962,a@1020-1022,a@1080-1082,a@1140-1142",
     false,
     {{"title", 600, 700}, {"chapter1", 1250, 1520}}},
    // A practice game of chapter 1 to its boss under player 1's shots: part
    // A's fans with the first helpers, and the closing phase's shell salvos
    // and homing attack (the road test's run).
    {"chapter1boss",
     "start@100-102,start@700-702,down@760-762,a@800-802,a@870-872,right@1600-1609,a@1600-6700,b@1700-1702",
     true,
     {{"partA", 3000, 3400}, {"closing", 4700, 5100}},
     "lives"},
    // A practice game of chapter 3 to the mid-boss among its waves and the
    // ring boss's fight and death under player 1's shots and homing lasers,
    // released every 20 frames with the gauge kept full (the ring boss's
    // road test's run).
    {"chapter3",
     "start@100-102,start@700-702,down@760-762,a@800-802,down@860-862,down@890-892,a@930-932,a@5300-6650,"
     "x@6300-6302,x@6320-6322,x@6340-6342,x@6360-6362,x@6380-6382,x@6400-6402,x@6420-6422,x@6440-6442,"
     "x@6460-6462,x@6480-6482,x@6500-6502,x@6520-6522,x@6540-6542,x@6560-6562,x@6580-6582,x@6600-6602,"
     "x@6620-6622,x@6640-6642,x@6660-6662,x@6680-6682,x@6700-6702",
     true,
     {{"midboss", 3000, 3400}, {"ringboss", 6250, 6650}},
     "lives,charge"},
    // A practice game of chapter 2 on the hard difficulty: the hunters' wave
    // and the loopers of its first script, and the boss's volleys of its
    // first cycle under player 1's shots at core A (the road test's run).
    {"chapter2",
     "start@100-102,start@700-702,down@760-762,a@800-802,down@860-862,down@890-892,down@920-922,down@950-952,"
     "down@980-982,down@1010-1012,down@1040-1042,down@1070-1072,down@1100-1102,down@1130-1132,down@1160-1162,"
     "a@1200-1202,a@2700-5300",
     true,
     {{"hunters", 1300, 1700}, {"volleys", 4800, 5200}},
     "lives"},
    // A practice game of chapter 4: the fortress wheel's wave phase with its
    // orbit and spinner waves and ring shots, and the core battle's second
    // opening with its emitters, walls and bursts under player 1's shots and
    // homing lasers, released every 30 frames with the gauge kept full, to
    // the core's death (the fight's road test's run).
    {"chapter4",
     "start@100-102,start@700-702,down@760-762,a@800-802,down@860-862,down@890-892,down@920-922,a@960-962,"
     "a@1000-19600,b@1100-1102,x@15400-15402,x@15430-15432,x@15460-15462,x@15490-15492,x@15520-15522,"
     "x@15550-15552,x@15580-15582,x@15610-15612,x@15640-15642,x@15670-15672,x@15700-15702,x@15730-15732,"
     "x@15760-15762,x@15790-15792,x@15820-15822,x@15850-15852,x@15880-15882,x@15910-15912,x@15940-15942,"
     "x@15970-15972,x@16000-16002,x@18520-18522,x@18550-18552,x@18580-18582,x@18610-18612,x@18640-18642,"
     "x@18670-18672,x@18700-18702,x@18730-18732,x@18760-18762,x@18790-18792,x@18820-18822,x@18850-18852,"
     "x@18880-18882,x@18910-18912,x@18940-18942,x@18970-18972,x@19000-19002",
     true,
     {{"wheelwaves", 7000, 7400}, {"core", 18480, 18880}},
     "lives,charge"},
    // A practice game of chapter 5: the cruiser's fans among the stage's
    // enemies, and the boss's first phase with its drones under player 1's
    // shots from under it (the road test's run).
    {"chapter5",
     "start@100-102,start@700-702,down@760-762,a@800-802,down@860-862,down@890-892,down@920-922,down@950-952,"
     "a@990-992,a@1100-5000,right@3200-3209",
     true,
     {{"cruiser", 2050, 2450}, {"boss1", 4500, 4900}},
     "lives"},
    // A practice game of chapter 5 beaten by two players (player 2 joins,
    // both fire and release homing lasers, with their gauges kept full):
    // the boss's second phase with its missiles, mines and drones, and its
    // third with the laser fans (the second road test's run).
    {"chapter5boss", CHAPTER5_BOSS_PRESSES, true, {{"boss2", 3800, 4200}, {"boss3", 4450, 4850}}, "lives,charge"},
    // The same game on to the final battle, both ships keeping to the
    // field's left from its spirals on: the spirals' volleys of sixteen
    // every fourth frame, and the ring waves' rings of spiral bullets
    // among the chain fans (the second road test's run).
    {"chapter5final",
     CHAPTER5_BOSS_PRESSES ",left@5720-5790,2left@5720-5790",
     true,
     {{"spirals", 6200, 6600}, {"ringwaves", 8700, 9100}},
     "lives,charge"},
};

// The renderer's passes as its diagnostic log names them, in its order.
constexpr int kPasses = 9;
constexpr const char* kPassNames[kPasses] = {"wait",  "uploads", "clears", "opaque", "gather",
                                             "added", "sort",    "commit", "present"};

enum Part { kGame, kGraphics, kInterpreter, kDevices, kParts };
constexpr const char* kPartNames[kParts] = {"game", "graphics", "interpreter", "devices"};

// One stretch's figures, as the child hands them to the benchmark.
struct Figures {
  double seconds = 0, renderer_seconds = 0;
  double cpu_seconds = 0; // every thread of the process, the software rasteriser's too
  uint64_t frames = 0;
  uint64_t samples[kParts] = {};
  // The busiest frame: its number, host time, renderer time and samples.
  uint64_t busiest = 0;
  double busiest_seconds = 0, busiest_renderer = 0, busiest_cpu = 0;
  uint64_t busiest_samples[kParts] = {};
  // What the busiest frame in the window holds, and its passes' times.
  uint64_t renders = 0, opaque_triangles = 0, translucent_triangles = 0, deepest = 0;
  double mean_layers = 0;
  double pass_ms[kPasses] = {}, pass_cpu_ms[kPasses] = {};
};
struct Report {
  Figures stretch[2];
  int ok = 0;
};

// The child's measurement state. The sampler runs as a signal handler on the
// main thread: it only reads the trace stack and the interpreter's depth and
// notes what it saw.
const Road* g_road = nullptr;
volatile sig_atomic_t g_stretch = -1;
volatile sig_atomic_t g_in_renderer = 0;
Clock::time_point g_stretch_start, g_frame_start;
double g_stretch_cpu = 0, g_frame_cpu = 0;
// Renders so far, and at each stretch's first and last frame: a diagnostic
// run's pass log (SORVANE_PASS_LOG) has one line a present with the renders
// it covers, and the file beside it, ".stretches", names the stretches' renders.
uint64_t g_renders = 0;
uint64_t g_stretch_renders[2][2] = {};
double g_renderer_seconds = 0, g_frame_renderer = 0;
Report g_report;

const char kNoScope[] = "(none)";
const char kInterpreting[] = "(interpreter)";
constexpr std::size_t kSlots = 8192;
struct Slot {
  const char* name;
  uint64_t count[2];
};
Slot g_slots[kSlots];

// The samples of the frame under way and of the busiest frame so far.
constexpr std::size_t kFrameSamples = 16384;
const char* g_frame[kFrameSamples];
std::size_t g_frame_count = 0;
const char* g_busiest[2][kFrameSamples];
std::size_t g_busiest_count[2] = {};

// The renders of the frame under way and of each stretch's busiest frame:
// the display list's words with the graphics chip's registers; and the
// renders before it and at its end (a diagnostic log's lines count them).
struct Render {
  std::vector<uint32_t> words, registers;
};
struct FrameRenders {
  std::vector<Render> renders;
  std::size_t count = 0;
  uint64_t renders_at[2] = {};
};
FrameRenders g_frame_renders, g_busiest_renders[2];
constexpr std::size_t kRegisterWords = 0x2000 / 4;

void on_sample(int) {
  const int s = g_stretch;
  if (s < 0 || g_in_renderer != 0)
    return;
  const int32_t depth = trace::g_depth;
  const char* name = sh4::g_run_trace_depth >= 0 && sh4::g_run_trace_depth == depth ? kInterpreting
                     : depth <= 0                                                   ? kNoScope
                                  : trace::g_stack[std::min(depth, trace::kStackSize) - 1];
  if (g_frame_count < kFrameSamples)
    g_frame[g_frame_count++] = name;
  std::size_t h = (reinterpret_cast<uintptr_t>(name) >> 3) % kSlots;
  for (std::size_t i = 0; i < kSlots; ++i, h = (h + 1) % kSlots) {
    if (g_slots[h].name == nullptr)
      g_slots[h].name = name;
    if (g_slots[h].name == name) {
      ++g_slots[h].count[s];
      return;
    }
  }
}

Part part_of(const char* name) {
  if (name == kInterpreting)
    return kInterpreter;
  if (std::strncmp(name, "kmWaitVBlank", 12) == 0)
    return kDevices;
  if (const bridge::DispatchRow* row = bridge::find_dispatch_by_name(name)) {
    const char* sub = bridge::subsystem_of(row);
    return std::strcmp(sub, "kamui") == 0 || std::strcmp(sub, "ninja") == 0 ? kGraphics : kGame;
  }
  // Functions with a scope and no row of their own, by the libraries' names.
  if (std::strncmp(name, "km", 2) == 0 || std::strncmp(name, "nj", 2) == 0 || std::strncmp(name, "_nj", 3) == 0)
    return kGraphics;
  return kGame;
}

double process_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Marks the stretches' first and last frames and ends each frame of a
// stretch, keeping the busiest; registered before the run's own per-frame
// work, so it runs first in each vertical blank.
void on_vblank() {
  const uint64_t frame = hw::frames();
  const Clock::time_point now = Clock::now();
  const double cpu = process_seconds();
  const int open = g_stretch;
  if (open >= 0) {
    // The frame that ends here, frame - 1.
    g_stretch = -1;
    Figures& f = g_report.stretch[open];
    const double seconds = std::chrono::duration<double>(now - g_frame_start).count();
    if (cpu - g_frame_cpu > f.busiest_cpu) {
      f.busiest = frame - 1;
      f.busiest_seconds = seconds;
      f.busiest_renderer = g_frame_renderer;
      f.busiest_cpu = cpu - g_frame_cpu;
      std::copy(g_frame, g_frame + g_frame_count, g_busiest[open]);
      g_busiest_count[open] = g_frame_count;
      g_frame_renders.renders_at[1] = g_renders;
      std::swap(g_frame_renders, g_busiest_renders[open]);
    }
    if (frame == g_road->stretches[open].to) {
      f.seconds = std::chrono::duration<double>(now - g_stretch_start).count();
      f.renderer_seconds = g_renderer_seconds;
      f.cpu_seconds = cpu - g_stretch_cpu;
      g_stretch_renders[open][1] = g_renders;
      f.frames = g_road->stretches[open].to - g_road->stretches[open].from;
    } else {
      g_stretch = open;
    }
  }
  for (int s = 0; s < 2; ++s)
    if (g_road->stretches[s].name != nullptr && frame == g_road->stretches[s].from) {
      g_renderer_seconds = 0;
      g_stretch_start = now;
      g_stretch_cpu = cpu;
      g_stretch_renders[s][0] = g_renders;
      g_stretch = s;
    }
  g_frame_start = now;
  g_frame_cpu = cpu;
  g_frame_renderer = 0;
  g_frame_count = 0;
  g_frame_renders.count = 0;
  g_frame_renders.renders_at[0] = g_renders;
}

class RendererTime {
public:
  RendererTime() : start_(Clock::now()) { g_in_renderer = 1; }
  ~RendererTime() {
    g_in_renderer = 0;
    if (g_stretch >= 0) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
      g_renderer_seconds += seconds;
      g_frame_renderer += seconds;
    }
  }

private:
  Clock::time_point start_;
};

// The desktop window with its render and present timed.
class TimedWindow : public startup::Window {
public:
  explicit TimedWindow(std::unique_ptr<startup::Window> w) : w_(std::move(w)) {}
  bool present(double virtual_seconds) override {
    RendererTime t;
    return w_->present(virtual_seconds);
  }
  bool paused() const override { return w_->paused(); }
  Shot screenshot(const std::string& path) override { return w_->screenshot(path); }
  bool pace(double frame_seconds, bool behind) override { return w_->pace(frame_seconds, behind); }
  bool rate_ratio(double& ratio) const override { return w_->rate_ratio(ratio); }
  void read_input() override { w_->read_input(); }
  uint64_t controls(int port) override { return w_->controls(port); }
  bool mouse(float& dx, float& dy, uint16_t& buttons) override { return w_->mouse(dx, dy, buttons); }
  void render(const std::vector<uint32_t>& words) override {
    ++g_renders;
    {
      RendererTime t;
      w_->render(words);
    }
    if (g_stretch < 0)
      return;
    FrameRenders& f = g_frame_renders;
    if (f.count == f.renders.size())
      f.renders.emplace_back();
    Render& r = f.renders[f.count++];
    r.words.assign(words.begin(), words.end());
    const uint32_t* regs = hw::pvr_registers();
    r.registers.assign(regs, regs + kRegisterWords);
  }
  render::Tweaks menu_tweaks() const override { return w_->menu_tweaks(); }
  void set_english(bool on) override { w_->set_english(on); }

private:
  std::unique_ptr<startup::Window> w_;
};

startup::FrontEnd g_desktop;

std::unique_ptr<startup::Window> open_timed_window(int32_t scale, bool scripted, std::string& error) {
  std::unique_ptr<startup::Window> w = g_desktop.open_window(scale, scripted, error);
  if (!w)
    return nullptr;
  return std::make_unique<TimedWindow>(std::move(w));
}

bool start_sampler() {
  struct sigaction sa {};
  sa.sa_handler = on_sample;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  if (sigaction(SIGPROF, &sa, nullptr) != 0)
    return false;
  sigevent sev{};
  sev.sigev_notify = SIGEV_THREAD_ID;
  sev.sigev_signo = SIGPROF;
  sev._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
  timer_t timer;
  if (timer_create(CLOCK_MONOTONIC, &sev, &timer) != 0)
    return false;
  itimerspec every{};
  every.it_interval.tv_nsec = 100'000;
  every.it_value.tv_nsec = 100'000;
  return timer_settime(timer, 0, &every, nullptr) == 0;
}

int run_program(std::vector<std::string> args, startup::FrontEnd fe) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  return startup::main(static_cast<int>(args.size()), argv.data(), fe);
}

uint64_t last_frame(const Road& road) {
  uint64_t last = 0;
  for (const Stretch& s : road.stretches)
    if (s.name != nullptr)
      last = std::max(last, s.to);
  return last + 1;
}

// What a frame's renders hold (the video memory as the run left it: only
// textures read it).
void count_contents(const FrameRenders& frame, Figures& f) {
  constexpr int kWidth = 640, kHeight = 480;
  std::vector<uint16_t> layers(std::size_t{kWidth} * kHeight);
  f.renders = frame.count;
  for (std::size_t i = 0; i < frame.count; ++i) {
    const Render& r = frame.renders[i];
    render::TaDecoder decoder;
    decoder.feed(r.words.data(), r.words.size());
    render::Hardware hardware;
    hardware.regs = r.registers.data();
    hardware.vram = guest::vram();
    const render::Frame rf = render::translate(decoder.list, hardware);
    std::fill(layers.begin(), layers.end(), 0);
    for (const render::Draw& d : rf.draws) {
      if (d.count < 3 || d.depth_compare == 0 || uint64_t{d.first} + d.count > rf.vertices.size())
        continue;
      const bool translucent = d.list == 2;
      if (!translucent) {
        f.opaque_triangles += d.count - 2;
        continue;
      }
      if (d.dst_blend == 1 && d.src_blend == 0)
        continue; // adds nothing, and is not drawn
      f.translucent_triangles += d.count - 2;
      int x0 = static_cast<int>(rf.clip[0]), y0 = static_cast<int>(rf.clip[1]);
      int x1 = static_cast<int>(rf.clip[2]), y1 = static_cast<int>(rf.clip[3]);
      if (d.user_clip == 2) {
        x0 = std::max<int>(x0, d.clip[0]);
        y0 = std::max<int>(y0, d.clip[1]);
        x1 = std::min<int>(x1, d.clip[2]);
        y1 = std::min<int>(y1, d.clip[3]);
      }
      x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kWidth), y1 = std::min(y1, kHeight);
      for (uint32_t k = 2; k < d.count; ++k) {
        const render::Vertex* v[3] = {&rf.vertices[d.first + k - 2], &rf.vertices[d.first + k - 1],
                                      &rf.vertices[d.first + k]};
        double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
        for (const render::Vertex* p : v) {
          lx = std::min(lx, double{p->x}), hx = std::max(hx, double{p->x});
          ly = std::min(ly, double{p->y}), hy = std::max(hy, double{p->y});
        }
        const double area = (double{v[1]->x} - v[0]->x) * (double{v[2]->y} - v[0]->y) -
                            (double{v[2]->x} - v[0]->x) * (double{v[1]->y} - v[0]->y);
        if (!(std::abs(area) > 0))
          continue;
        const int px0 = std::max(x0, static_cast<int>(std::floor(lx))), px1 = std::min(x1, static_cast<int>(std::ceil(hx)));
        const int py0 = std::max(y0, static_cast<int>(std::floor(ly))), py1 = std::min(y1, static_cast<int>(std::ceil(hy)));
        for (int y = py0; y < py1; ++y)
          for (int x = px0; x < px1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) {
              const render::Vertex* a = v[e];
              const render::Vertex* b = v[(e + 1) % 3];
              const double side = (double{b->x} - a->x) * (cy - a->y) - (double{b->y} - a->y) * (cx - a->x);
              inside = area > 0 ? side >= 0 : side <= 0;
            }
            uint16_t& n = layers[std::size_t(y) * kWidth + std::size_t(x)];
            if (inside && n != 0xFFFF)
              ++n;
          }
      }
    }
    uint64_t covered = 0, sum = 0;
    for (uint16_t n : layers)
      if (n != 0) {
        ++covered, sum += n;
        f.deepest = std::max<uint64_t>(f.deepest, n);
      }
    if (covered != 0)
      f.mean_layers = std::max(f.mean_layers, static_cast<double>(sum) / static_cast<double>(covered));
  }
}

// A diagnostic log's times of the lines that hold the renders after
// renders[0] up to renders[1] (a line a present, each with the number of
// renders since the one before: a present with no render before it has none).
void read_pass_times(const char* log, const uint64_t renders[2], Figures& f) {
  FILE* in = std::fopen(log, "r");
  if (in == nullptr)
    return;
  char line[1024];
  uint64_t done = 0; // renders in the lines so far
  if (std::fgets(line, sizeof line, in) != nullptr)
    while (std::fgets(line, sizeof line, in) != nullptr) {
      char* at = line;
      const uint64_t before = done;
      done += std::strtoul(at, &at, 10);
      if (done > renders[0] && before < renders[1]) {
        for (int p = 0; p < kPasses; ++p)
          f.pass_ms[p] += std::strtod(at, &at);
        for (int p = 0; p < kPasses; ++p)
          f.pass_cpu_ms[p] += std::strtod(at, &at);
      }
    }
  std::fclose(in);
}

[[noreturn]] void run_child(int out, const fs::path& folder, const Road& road, bool window) {
  if (chdir(folder.c_str()) != 0)
    _exit(3);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  g_road = &road;
  if (road.tweaks != nullptr)
    setenv("SORVANE_TWEAKS", road.tweaks, 1);
  hw::on_vblank(on_vblank);
  if (!start_sampler())
    _exit(4);
  std::vector<std::string> args = {"sorvane",
                                   "--disc",
                                   "disc.gdi",
                                   "--boot",
                                   "boot.bin",
                                   "--frames",
                                   std::to_string(last_frame(road)),
                                   "--press",
                                   road.presses,
                                   "--saves",
                                   road.practice ? "practice-card" : "card",
                                   "--no-audio"};
  if (window)
    args.insert(args.end(), {"--window", "--unthrottled", "--scale", "1"});
  g_desktop = startup::desktop_front_end();
  startup::FrontEnd fe = g_desktop;
  fe.open_window = open_timed_window;
  const int code = run_program(args, fe);
  g_stretch = -1;
  signal(SIGPROF, SIG_IGN);
  for (const Slot& slot : g_slots)
    if (slot.name != nullptr)
      for (int s = 0; s < 2; ++s)
        g_report.stretch[s].samples[part_of(slot.name)] += slot.count[s];
  for (int s = 0; s < 2; ++s)
    for (std::size_t i = 0; i < g_busiest_count[s]; ++i)
      ++g_report.stretch[s].busiest_samples[part_of(g_busiest[s][i])];
  g_report.ok = code == 0 && g_report.stretch[0].frames != 0 ? 1 : 0;
  const char* log = std::getenv(variables::kPassLog);
  for (int s = 0; s < 2; ++s) {
    count_contents(g_busiest_renders[s], g_report.stretch[s]);
    if (log != nullptr && window)
      read_pass_times(log, g_busiest_renders[s].renders_at, g_report.stretch[s]);
  }
  if (log != nullptr && window)
    if (FILE* f = std::fopen((std::string(log) + ".stretches").c_str(), "w")) {
      for (int s = 0; s < 2; ++s)
        if (road.stretches[s].name != nullptr)
          std::fprintf(f, "%s %llu %llu\n", road.stretches[s].name,
                       static_cast<unsigned long long>(g_stretch_renders[s][0]),
                       static_cast<unsigned long long>(g_stretch_renders[s][1]));
      std::fclose(f);
    }
  const ssize_t wrote = write(out, &g_report, sizeof g_report);
  _exit(wrote == static_cast<ssize_t>(sizeof g_report) ? 0 : 5);
}

// The card of a player who has reached every chapter, for the practice
// roads: a short run whose save block records them, saved by the game at the
// scene change after the boot scene (as the road tests make theirs).
[[noreturn]] void make_practice_card(const fs::path& folder) {
  if (chdir(folder.c_str()) != 0)
    _exit(3);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  using game::core::kSaveBlock, game::core::kSaveAutosave, game::menus::kChaptersReached;
  char poke[128];
  std::snprintf(poke, sizeof poke, "0x%08X=5,0x%08X=5,0x%08X=5,0x%08X=1", kSaveBlock + kChaptersReached,
                kSaveBlock + kChaptersReached + 1, kSaveBlock + kChaptersReached + 2, kSaveBlock + kSaveAutosave);
  setenv("SORVANE_POKE", poke, 1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  _exit(run_program({"sorvane", "--disc", "disc.gdi", "--boot", "boot.bin", "--frames", "110", "--press",
                     "start@100-102", "--saves", "practice-card", "--no-audio"},
                    startup::desktop_front_end()));
}

bool wait_for(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder removed when the benchmark's process ends (the runs' children
// leave through _exit, which removes nothing).
struct OwnedFolder {
  fs::path path;
  ~OwnedFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The test disc and the practice card, written once for every run.
const fs::path& disc_folder() {
  static const OwnedFolder folder{[] {
    const fs::path f = testkit::temp_folder("bench-road");
    testkit::clear_guest_memory();
    testkit::ImageData image;
    testkit::write_test_disc(image, f);
    testkit::clear_guest_memory();
    const pid_t child = fork();
    if (child == 0)
      make_practice_card(f);
    if (!wait_for(child))
      std::fprintf(stderr, "bench_road: the practice card was not written\n");
    return f;
  }()};
  return folder.path;
}

void BM_Road(benchmark::State& state) {
  const Road& road = kRoads[state.range(0)];
  const bool window = state.range(1) != 0;
  const fs::path& folder = disc_folder();
  hw::system(); // the machine is built before the children start
  Report total;
  uint64_t runs = 0;
  for (auto _ : state) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      run_child(pipe_ends[1], folder, road, window);
    }
    close(pipe_ends[1]);
    Report r;
    const ssize_t got = read(pipe_ends[0], &r, sizeof r);
    close(pipe_ends[0]);
    if (!wait_for(child) || got != static_cast<ssize_t>(sizeof r) || r.ok == 0) {
      state.SkipWithError("the run did not reach its stretches");
      return;
    }
    for (int s = 0; s < 2; ++s) {
      Figures& t = total.stretch[s];
      const Figures& f = r.stretch[s];
      t.seconds += f.seconds;
      t.renderer_seconds += f.renderer_seconds;
      t.cpu_seconds += f.cpu_seconds;
      t.frames += f.frames;
      for (int p = 0; p < kParts; ++p)
        t.samples[p] += f.samples[p];
      if (f.busiest_cpu > t.busiest_cpu) {
        t.busiest = f.busiest;
        t.busiest_seconds = f.busiest_seconds;
        t.busiest_renderer = f.busiest_renderer;
        t.busiest_cpu = f.busiest_cpu;
        std::copy(f.busiest_samples, f.busiest_samples + kParts, t.busiest_samples);
        t.renders = f.renders;
        t.opaque_triangles = f.opaque_triangles;
        t.translucent_triangles = f.translucent_triangles;
        t.deepest = f.deepest;
        t.mean_layers = f.mean_layers;
        std::copy(f.pass_ms, f.pass_ms + kPasses, t.pass_ms);
        std::copy(f.pass_cpu_ms, f.pass_cpu_ms + kPasses, t.pass_cpu_ms);
      }
    }
    ++runs;
  }
  if (runs == 0)
    return;
  for (int s = 0; s < 2; ++s) {
    if (road.stretches[s].name == nullptr)
      continue;
    const Figures& t = total.stretch[s];
    const std::string name = road.stretches[s].name;
    const double frames = static_cast<double>(t.frames);
    state.counters[name + " frames/s"] = frames / t.seconds;
    state.counters[name + " ms/frame"] = 1e3 * t.seconds / frames;
    state.counters[name + " cpu ms/frame"] = 1e3 * t.cpu_seconds / frames;
    state.counters[name + " renderer ms/frame"] = 1e3 * t.renderer_seconds / frames;
    state.counters[name + " renderer share"] = t.renderer_seconds / t.seconds;
    state.counters[name + " busiest frame"] = static_cast<double>(t.busiest);
    state.counters[name + " busiest cpu ms"] = 1e3 * t.busiest_cpu;
    state.counters[name + " busiest ms"] = 1e3 * t.busiest_seconds;
    state.counters[name + " busiest renderer ms"] = 1e3 * t.busiest_renderer;
    uint64_t samples = 0;
    for (int p = 0; p < kParts; ++p)
      samples += t.busiest_samples[p];
    const double rest = 1e3 * (t.busiest_seconds - t.busiest_renderer);
    for (int p = 0; p < kParts; ++p)
      state.counters[name + " busiest " + kPartNames[p] + " ms"] =
          samples == 0 ? 0.0 : rest * static_cast<double>(t.busiest_samples[p]) / static_cast<double>(samples);
    if (!window)
      continue;
    state.counters[name + " busiest renders"] = static_cast<double>(t.renders);
    state.counters[name + " busiest opaque triangles"] = static_cast<double>(t.opaque_triangles);
    state.counters[name + " busiest translucent triangles"] = static_cast<double>(t.translucent_triangles);
    state.counters[name + " busiest deepest layers"] = static_cast<double>(t.deepest);
    state.counters[name + " busiest mean layers"] = t.mean_layers;
    if (std::getenv(variables::kPassLog) == nullptr)
      continue;
    for (int p = 0; p < kPasses; ++p) {
      state.counters[name + " busiest pass " + kPassNames[p] + " ms"] = t.pass_ms[p];
      state.counters[name + " busiest pass " + kPassNames[p] + " cpu ms"] = t.pass_cpu_ms[p];
    }
  }
}

void road_arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"road", "window"});
  for (int64_t r = 0; r < static_cast<int64_t>(std::size(kRoads)); ++r)
    for (int64_t w = 0; w < 2; ++w)
      b->Args({r, w});
}
BENCHMARK(BM_Road)->Apply(road_arguments)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
