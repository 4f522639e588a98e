// The GPU renderer: draws each render's frame into an off-screen target of its
// frame-buffer address with OpenGL 4.3, sorting translucent fragments per pixel
// as the PowerVR's autosort does, and presents the newest picture in the window.
//
// Everything runs on the main thread, on the renderer's own GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace render {

struct DisplayList;
struct Frame;
struct Hardware;

class Gpu {
public:
  Gpu();
  ~Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  // Brings up the GL context (on the window, or hidden and off-screen without
  // one), the shader programs, the fixed pipelines and the size-dependent
  // buffers. False with error set when the renderer cannot draw.
  bool create(SDL_Window* window, unsigned scale, std::string& error);

  // Draws one render into the target of its frame-buffer address. Nothing
  // happens before create has succeeded.
  void render(const DisplayList& list, const Hardware& hardware);
  void render(const Frame& frame, const Hardware& hardware);

  // Presentation and pacing.
  double now() const; // seconds of a monotonic clock (the media time)
  double refresh_period() const;
  void start_frame(double t);
  double take_work();
  void set_display_sync(bool on);
  double presented() const;
  uint64_t late() const;
  void present(const Hardware& hardware, double target, bool white, double press);

  // Settings.
  unsigned scale() const;
  void set_scale(unsigned scale);
  unsigned anisotropy() const;
  void set_anisotropy(unsigned level);
  unsigned bloom() const;
  void set_bloom(unsigned level);
  bool hud() const;
  void set_hud(bool on);
  bool english() const;
  void set_english(bool on);
  // RGBA words (red in the low byte), rows from the top; null or a zero side removes it.
  void set_overlay(const uint32_t* pixels, unsigned width, unsigned height);

  // Read-back, as RGBA words with rows from the top.
  std::string driver() const;
  void last_render(double& ms, uint32_t& fragments);
  bool read_displayed(const Hardware& hardware, std::vector<uint32_t>& pixels, unsigned& width, unsigned& height,
                      bool bloom);
  bool read_target(uint32_t address, std::vector<uint32_t>& pixels, unsigned& width, unsigned& height, bool bloom);
  bool read_texture(uint32_t control, uint32_t size, uint32_t extra, std::vector<uint32_t>& pixels, unsigned& width,
                    unsigned& height);

  // Counters that the front end reads.
  uint64_t renders = 0;
  uint64_t texture_decodes = 0;
  uint64_t texture_failures = 0;

  struct Impl;
  Impl& impl() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

} // namespace render
