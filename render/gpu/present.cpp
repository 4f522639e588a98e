// Presentation: the newest picture into the window through the window's GL
// context, the times at which pictures appeared, bloom, and the end-of-run
// pacing and latency summaries.
//
// GL reports no presented times; a picture is taken to appear when its swap
// returns (with display sync on, the swap waits for the refresh).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "render/gpu/gpu_impl.h"
#include "runtime/variables.h"

namespace render {

namespace {

// The variable is looked up on the first call and the answer kept, so setting it later in the run
// changes nothing. Being present is enough: an empty value turns the messages on as well.
bool debug() {
  static const bool on = std::getenv(variables::kRenderDebug) != nullptr;
  return on;
}

// 0 stands for an unknown rate: no window, no display index, a failed mode query, or a mode that
// reports no rate. Code that divides by the rate must replace it first; the callers here fall back
// to 60 Hz.
double display_rate(SDL_Window* window) {
  if (!window)
    return 0;
  int index = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0)
    return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// Both times must come from the same clock, that of Gpu::now(). The remainder is rounded up to
// whole nanoseconds so that rounding does not cut the wait short, and a time already past returns
// at once.
void sleep_until(double now_seconds, double when) {
  if (when > now_seconds)
    std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<int64_t>(std::ceil((when - now_seconds) * 1e9))));
}

} // namespace

double Gpu::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Gpu::refresh_period() const {
  double rate = display_rate(impl_->window);
  return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

void Gpu::start_frame(double t) { impl_->frame_start = t; }

// Reading takes the value away, so one frame's work is not handed out twice; 0 means that nothing
// was stored since the last call.
double Gpu::take_work() {
  double w = impl_->work;
  impl_->work = 0;
  return w;
}

// The swap interval belongs to the current context, so the window's has to be made current first.
// If that fails, display_sync keeps its old value and the next call with the same argument tries
// again.
void Gpu::set_display_sync(bool on) {
  Impl& m = *impl_;
  if (!m.window || on == m.display_sync || !m.make_current())
    return;
  m.display_sync = on;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

double Gpu::presented() const { return impl_->record->presented.load(); }
uint64_t Gpu::late() const { return impl_->record->late.load(); }

void Gpu::Impl::on_presented(Presented& record, double t, double target, double half_refresh, double press) {
  if (t > record.presented.load())
    record.presented.store(t);
  // A picture is late from half a refresh past its target: at 60 Hz that is 8.3 ms, so for a
  // target of 10.000 s one shown at 10.005 is on time and one at 10.010 is counted. A target of 0
  // asks for no time and cannot be missed.
  if (target > 0 && t > target + half_refresh)
    record.late.fetch_add(1);
  if (record.logging || press > 0) {
    std::lock_guard<std::mutex> guard(record.lock);
    if (record.logging)
      record.pacing_log.push_back(t);
    if (press > 0)
      record.latency_log.emplace_back(press, t);
  }
}

void Gpu::present(const Hardware& hardware, double target, bool white, double press) {
  Impl& m = *impl_;
  if (!m.ready || !m.window)
    return;
  int W = 0, H = 0;
  SDL_GL_GetDrawableSize(m.window, &W, &H);
  if (W <= 0 || H <= 0)
    return;
  m.make_current();
  m.pass_start();
  const uint32_t shown = m.last_address ? *m.last_address : (hardware.reg(0x005F8050) & 0xFFFFFF);
  // A pending render is taken over only if its address is the one on display. The fence is queried
  // without blocking, and status starts as signalled so that a render without a fence counts as
  // finished.
  if (m.pending && m.pending_address == shown) {
    // A render still running is not waited for.
    GLint status = GL_SIGNALED;
    if (m.last && m.last->fence)
      glGetSynciv(m.last->fence, GL_SYNC_STATUS, 1, nullptr, &status);
    if (status == GL_SIGNALED)
      m.complete();
  }
  m.pay_barrier();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE); // the window's rows run from the bottom
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  // The clear below obeys the colour mask and the scissor box, so settings left by other drawing
  // could keep parts of the window from being cleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, W, H);

  // A target that could not be made is kept as none: there is no picture.
  auto found = m.targets.find(shown);
  const TexturePtr drawn = found != m.targets.end() ? found->second : nullptr;
  if (found == m.targets.end() && renders > 0 && debug())
    std::fprintf(stderr, "render: the display shows %08x, which no render drew\n", hardware.reg(0x005F8050));
  // The picture in 4:3, as large as the window holds; the window is cleared
  // only where the picture leaves bars, or when there is none.
  double pw, ph;
  // A 1920 x 1080 window would need 1440 rows to use its full width, more than it has, so the
  // height decides: 1440 x 1080, with bars of 240 at each side.
  if (W * 3.0 / 4.0 > H) {
    pw = H * 4.0 / 3.0;
    ph = H;
  } else {
    pw = W;
    ph = W * 3.0 / 4.0;
  }
  const bool picture = !white && drawn && m.window_present;
  if (!picture || static_cast<GLsizei>(pw) != W || static_cast<GLsizei>(ph) != H) {
    const float v = white ? 1.0f : 0.0f;
    glClearColor(v, v, v, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (picture) {
    TexturePtr source = drawn;
    if (m.bloom_level != 0)
      if (TexturePtr b = m.bloom(source))
        source = b;
    // Taps along each axis grow with the reduction: 960 rows shown in 480 give ceil(1.99) = 2.
    // Taking off 0.01 keeps a source that is larger by less than a hundredth at one tap; the clamp
    // covers enlargement and stops at 64 samples a pixel.
    int k = static_cast<int>(std::ceil(source->height / ph - 0.01));
    k = std::clamp(k, 1, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(static_cast<GLint>((W - pw) / 2), static_cast<GLint>((H - ph) / 2), static_cast<GLsizei>(pw),
               static_cast<GLsizei>(ph));
    m.use_pipeline(k == 1 && m.window_present_tap ? *m.window_present_tap : *m.window_present);
    // The members follow the order and the 16 bytes of the shader's Pass block. The step is a k-th
    // of a window pixel, so the taps spread evenly over the area one pixel covers.
    struct {
      float x, y;
      int32_t taps;
      float strength;
    } params{static_cast<float>(1.0 / (pw * k)), static_cast<float>(1.0 / (ph * k)), k, 0};
    glBindBuffer(GL_UNIFORM_BUFFER, m.pass_buffer.get());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof params, &params);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m.pass_buffer.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source->id());
    glBindSampler(0, m.linear_sampler.get());
    glBindVertexArray(m.empty_layout.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  // An overlay drawn for another window size waits until it is redrawn.
  if (!white && m.overlay && m.window_overlay && m.overlay->width == static_cast<unsigned>(W) &&
      m.overlay->height == static_cast<unsigned>(H)) {
    glViewport(0, 0, W, H);
    m.use_pipeline(*m.window_overlay);
    struct {
      float x, y;
      int32_t taps;
      float strength;
    } params{0, 0, 1, 0};
    glBindBuffer(GL_UNIFORM_BUFFER, m.pass_buffer.get());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof params, &params);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m.pass_buffer.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.overlay->id());
    glBindSampler(0, m.linear_sampler.get());
    glBindVertexArray(m.empty_layout.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);

  const double rate = display_rate(m.window);
  const double half = rate > 0 ? 1.0 / (2 * rate) : 1.0 / 120.0;
  const double period = rate > 0 ? 1.0 / rate : 1.0 / 60.0;
  // GL cannot present at a chosen time: hold the swap until a refresh and a
  // half before the target, and let the swap find the refresh.
  if (target > 0 && m.display_sync)
    sleep_until(now(), target - 1.5 * period);
  SDL_GL_SwapWindow(m.window);
  m.pass_time(kPassPresent);
  m.pass_line();
  Impl::on_presented(*m.record, now(), target, half, press);
}

// Gives the picture with its glow, or null when a texture could not be made, in which case
// present() shows the plain one. The last result is reused while the source, the render count and
// the encode count are all unchanged, so presenting the same picture again costs no passes.
TexturePtr Gpu::Impl::bloom(const TexturePtr& source) {
  if (bloom_output && bloom_source == source && bloom_renders == gpu.renders && bloom_encodes == encodes)
    return bloom_output;
  if (!bloom_output || bloom_output->width != source->width || bloom_output->height != source->height)
    bloom_output = make_texture(source->width, source->height, 1, GL_RGBA8);
  if (!bloom_a) {
    bloom_a = make_texture(320, 240, 1, GL_RGBA16F);
    bloom_b = make_texture(320, 240, 1, GL_RGBA16F);
    bloom_c = make_texture(160, 120, 1, GL_RGBA16F);
    bloom_d = make_texture(160, 120, 1, GL_RGBA16F);
  }
  if (!bloom_output || !bloom_a || !bloom_b || !bloom_c || !bloom_d)
    return nullptr;
  const float strength = bloom_level == 1 ? 0.3f : 0.6f;
  auto s = begin_submission();
  pass(*bloom_extract, *bloom_a, source.get(), nullptr, nullptr, 2.0f / static_cast<float>(source->width),
       2.0f / static_cast<float>(source->height), static_cast<int>(std::max(1u, source->width / 640)), 0);
  // The smaller copy has to be taken from bloom_a before the blur below writes its result back
  // into it. Each blur is two passes, across and then down, with a second texture between them,
  // since a pass cannot read the texture it draws to.
  pass(*bloom_average, *bloom_c, bloom_a.get(), nullptr, nullptr, 0, 0, 1, 0);
  pass(*bloom_blur, *bloom_b, bloom_a.get(), nullptr, nullptr, 1.0f / 320, 0, 1, 0);
  pass(*bloom_blur, *bloom_a, bloom_b.get(), nullptr, nullptr, 0, 1.0f / 240, 1, 0);
  pass(*bloom_blur, *bloom_d, bloom_c.get(), nullptr, nullptr, 1.0f / 160, 0, 1, 0);
  pass(*bloom_blur, *bloom_c, bloom_d.get(), nullptr, nullptr, 0, 1.0f / 120, 1, 0);
  pass(*bloom_composite, *bloom_output, source.get(), bloom_a.get(), bloom_c.get(), 0, 0, 1, strength);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  commit(s);
  bloom_submission = s;
  bloom_source = source;
  bloom_renders = gpu.renders;
  bloom_encodes = encodes;
  return bloom_output;
}

void Gpu::Impl::summaries() {
  std::lock_guard<std::mutex> guard(record->lock);
  if (record->logging) {
    size_t never = 0;
    std::vector<double> shown;
    for (double t : record->pacing_log) {
      if (t <= 0)
        never++;
      else
        shown.push_back(t);
    }
    std::sort(shown.begin(), shown.end());
    double rate = display_rate(window);
    if (rate <= 0)
      rate = 60;
    // The gap between two neighbours times the rate, rounded, is the number of refreshes the
    // earlier picture stayed: 0.0333 s at 60 Hz counts under 2. The map keeps the printed counts
    // in ascending order.
    std::map<long, size_t> histogram;
    for (size_t i = 1; i < shown.size(); ++i)
      histogram[std::lround(rate * (shown[i] - shown[i - 1]))]++;
    std::fprintf(stderr,
                 "pacing: %zu pictures shown and %zu never on a display at %.2f Hz; refreshes on screen:", shown.size(),
                 never, rate);
    for (auto [refreshes, count] : histogram)
      std::fprintf(stderr, " %ld x%zu", refreshes, count);
    std::fprintf(stderr, "; %llu later than asked\n", static_cast<unsigned long long>(record->late.load()));
  }
  std::vector<double> latencies;
  for (auto [start, shown] : record->latency_log)
    if (shown > 0)
      latencies.push_back((shown - start) * 1000.0);
  if (!latencies.empty()) {
    std::fprintf(
        stderr, "latency: %zu presses, from the key's event to the refresh that showed the picture:", latencies.size());
    for (double l : latencies)
      std::fprintf(stderr, " %.1f", l);
    // With an even number of presses the median printed is the upper of the two middle values, the
    // third of four.
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    std::fprintf(stderr, " ms; median %.1f, least %.1f, most %.1f\n", sorted[sorted.size() / 2], sorted.front(),
                 sorted.back());
  }
}

} // namespace render
