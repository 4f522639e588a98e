// A renderer without a window on its own off-screen GL context, and small
// frames of hand-placed quads whose pictures the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/gpu/gpu.h"

namespace gputest {

// Builds frames of single-quad strips and gives tests a renderer whose picture comes back as RGBA
// words. A test takes a frame from frame(), appends quads with add(), and passes it to draw(),
// which renders against the fixture's own register and video memory buffers and then calls read().
// Because frame() and read() both use kAddress, the picture drawn is the one read, and at()
// indexes it by the width that read() stored.
constexpr uint32_t kAddress = 0x200000;

// Read-back pixels keep red in the low byte, quad colours and the background keep blue there:
// opaque red is 0xFF0000FF from rgba() and 0xFFFF0000 from argb().
inline uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }
inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

struct Quad {
  float x0, y0, x1, y1;
  float z = 1.0f;      // 1/w
  uint32_t colour = 0; // ARGB
  uint32_t list = 0;
  uint8_t depth_compare = 7;
  uint8_t depth_write = 1;
  // Source factor one and destination factor zero replace what is underneath, so with compare mode
  // 7 a later default quad covers an earlier one.
  uint8_t src = 1, dst = 0;
  uint8_t use_alpha = 0;
  bool textured = false;
  render::TextureFormat texture{};
  uint8_t filter = 0, clamp_u = 0, clamp_v = 0, flip_u = 0, flip_v = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  uint8_t shading = 0;
};

// Adds a quad as a strip of four vertices: top-left, bottom-left, top-right, bottom-right.
inline void add(render::Frame& frame, const Quad& q) {
  render::Draw d;
  d.list = q.list;
  // Must be read before the vertices are pushed, as it is the index of the strip's first one.
  d.first = static_cast<uint32_t>(frame.vertices.size());
  d.count = 4;
  d.gouraud = 1;
  d.depth_compare = q.depth_compare;
  d.depth_write = q.depth_write;
  d.src_blend = q.src;
  d.dst_blend = q.dst;
  d.use_alpha = q.use_alpha;
  d.fog = 2;
  d.textured = q.textured;
  d.texture = q.texture;
  d.filter = q.filter;
  d.clamp_u = q.clamp_u;
  d.clamp_v = q.clamp_v;
  d.flip_u = q.flip_u;
  d.flip_v = q.flip_v;
  d.shading = q.shading;
  auto vertex = [&](float x, float y, float u, float v) {
    render::Vertex out;
    out.x = x;
    out.y = y;
    out.z = q.z;
    out.u = u;
    out.v = v;
    out.base = q.colour;
    frame.vertices.push_back(out);
  };
  vertex(q.x0, q.y0, q.u0, q.v0);
  vertex(q.x0, q.y1, q.u0, q.v1);
  vertex(q.x1, q.y0, q.u1, q.v0);
  vertex(q.x1, q.y1, q.u1, q.v1);
  frame.max_z = std::max(frame.max_z, q.z);
  frame.draws.push_back(d);
}

inline render::Frame frame(uint32_t background = 0xFF000000) {
  render::Frame f;
  f.address = kAddress;
  f.background = background;
  return f;
}

class GpuTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    regs.assign(0x2000 / 4, 0);
    vram.assign(0x800000, 0);
    // Raw pointers into the vectors: resizing regs or vram after this would leave them dangling.
    hardware.regs = regs.data();
    hardware.vram = vram.data();
    hardware.vram_size = vram.size();
    gpu = std::make_unique<render::Gpu>();
    std::string error;
    // Only a machine without the device is passed by; shaders or pipelines
    // that do not build on it are a fault.
    if (!gpu->create(nullptr, scale(), error) && error.starts_with("no OpenGL device"))
      GTEST_SKIP() << "no OpenGL 4.3 context here: " << error;
    ASSERT_TRUE(error.empty()) << error;
  }
  void TearDown() override { gpu.reset(); }
  // Read in SetUp, not in a constructor, so a derived fixture's override takes effect.
  virtual unsigned scale() const { return 1; }

  std::vector<uint32_t> draw(const render::Frame& f) {
    gpu->render(f, hardware);
    return read();
  }
  std::vector<uint32_t> read(bool bloom = false) {
    std::vector<uint32_t> pixels;
    unsigned w = 0, h = 0;
    EXPECT_TRUE(gpu->read_target(kAddress, pixels, w, h, bloom));
    width = w;
    return pixels;
  }
  uint32_t at(const std::vector<uint32_t>& pixels, unsigned x, unsigned y) const {
    return pixels.at(size_t{y} * width + x);
  }

  std::vector<uint32_t> regs;
  std::vector<uint8_t> vram;
  render::Hardware hardware;
  std::unique_ptr<render::Gpu> gpu;
  unsigned width = 640;
};

} // namespace gputest
