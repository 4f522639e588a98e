// Translucency autosort: per-pixel lists blended from the farthest to the
// nearest whatever the submission order, added layers placed by depth, and a
// render whose node pool overflowed drawn right after its re-encode.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>

#include "render/display_list.h"
#include "render/gpu/gpu_impl.h"
#include "render/tests/gpu_fixture.h"
#include "render/tests/ta_stream.h"

using namespace gputest;

namespace {

struct Layer {
  float z;
  uint32_t colour; // ARGB
  uint8_t src = 4, dst = 5;
};

// One blend on 8-bit channels, rounded as the frame buffer holds it.
std::array<int, 4> blend(std::array<int, 4> d, const Layer& l) {
  const int s[4] = {static_cast<int>((l.colour >> 16) & 255), static_cast<int>((l.colour >> 8) & 255),
                    static_cast<int>(l.colour & 255), static_cast<int>(l.colour >> 24)};
  auto factor = [&](int instruction, bool source, int c) -> double {
    const double other = source ? d[c] : s[c];
    switch (instruction) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return other / 255;
    case 3:
      return 1 - other / 255;
    case 4:
      return s[3] / 255.0;
    case 5:
      return 1 - s[3] / 255.0;
    case 6:
      return d[3] / 255.0;
    default:
      return 1 - d[3] / 255.0;
    }
  };
  std::array<int, 4> out{};
  for (int c = 0; c < 4; ++c) {
    double v = s[c] * factor(l.src, true, c) + d[c] * factor(l.dst, false, c);
    out[c] = static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
  }
  return out;
}

uint32_t word(const std::array<int, 4>& c) { return rgba(c[0], c[1], c[2], c[3]); }

// The layers blended from the farthest (smallest 1/w) to the nearest; a stable
// sort keeps the list order for equal depths.
uint32_t expected(std::vector<Layer> layers, std::array<int, 4> background) {
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.z < b.z; });
  for (const Layer& l : layers)
    background = blend(background, l);
  return word(background);
}

void add_layer(render::Frame& f, const Layer& l, float x0 = 0, float y0 = 0, float x1 = 64, float y1 = 64) {
  add(f, {.x0 = x0,
          .y0 = y0,
          .x1 = x1,
          .y1 = y1,
          .z = l.z,
          .colour = l.colour,
          .list = 2,
          .depth_write = 0,
          .src = l.src,
          .dst = l.dst,
          .use_alpha = 1});
}

// A quad in console pixels (x1, y1 exclusive) with its layer.
struct Placed {
  float x0, y0, x1, y1;
  Layer layer;
  bool covers(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The picture on the CPU at a scale: each pixel's centre is tested against
// every quad; the opaque ones (taken in order, each over the last) cover the
// background, and the translucent layers in front of the opaque depth blend
// over it from the farthest to the nearest.
std::vector<uint32_t> reference(unsigned scale, std::array<int, 4> background, const std::vector<Placed>& opaque,
                                const std::vector<Placed>& translucent) {
  const unsigned w = 640 * scale, h = 480 * scale;
  std::vector<uint32_t> out(size_t{w} * h);
  for (unsigned y = 0; y < h; ++y) {
    for (unsigned x = 0; x < w; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(scale);
      const float cy = (static_cast<float>(y) + 0.5f) / static_cast<float>(scale);
      std::array<int, 4> base = background;
      float depth = 0;
      for (const Placed& q : opaque) {
        if (q.covers(cx, cy)) {
          const uint32_t c = q.layer.colour;
          base = {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255), 255};
          depth = q.layer.z;
        }
      }
      std::vector<Layer> layers;
      for (const Placed& q : translucent)
        if (q.covers(cx, cy) && q.layer.z >= depth)
          layers.push_back(q.layer);
      out[size_t{y} * w + x] = expected(layers, base);
    }
  }
  return out;
}

// Every pixel within one step a channel of the reference; the first few
// that are not are named.
void expect_picture(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, unsigned width,
                    const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  size_t wrong = 0;
  std::ostringstream first;
  for (size_t i = 0; i < got.size(); ++i) {
    bool near = true;
    for (int c = 0; c < 4; ++c)
      near = near &&
             std::abs(static_cast<int>((got[i] >> (8 * c)) & 255) - static_cast<int>((want[i] >> (8 * c)) & 255)) <= 1;
    if (near)
      continue;
    if (++wrong <= 8)
      first << " (" << i % width << "," << i / width << ") got " << std::hex << got[i] << " want " << want[i]
            << std::dec;
  }
  EXPECT_EQ(wrong, 0u) << what << ":" << first.str();
}

} // namespace

TEST_F(GpuTest, OverlappingLayersAtOddEdgesMatchTheCpuBlendEverywhere) {
  // A tile-accelerator stream: one opaque quad and two translucent quads of
  // alpha 0x80 whose edges fall inside the rasteriser's pixel groups, over a
  // background plane. Both orders of the list against depth, at scales 1 and 2.
  using namespace render::test;
  auto reg = [&](uint32_t address) -> uint32_t& { return regs[(address - 0x005F8000) / 4]; };
  reg(render::pvr_reg::FB_W_SOF1) = kAddress;
  reg(render::pvr_reg::FB_X_CLIP) = 639u << 16;
  reg(render::pvr_reg::FB_Y_CLIP) = 479u << 16;
  // The background plane at 0x1000: ISP/TSP, TSP and TCW words, then its first vertex's x, y, z and colour.
  reg(render::pvr_reg::ISP_BACKGND_T) = 1u << 24 | (0x1000 / 4) << 3;
  const uint32_t background = argb(255, 0x20, 0x30, 0x40);
  std::memcpy(&vram[render::vram32_offset(0x1000 + 24)], &background, 4);

  const Placed opaque{60, 90, 131, 150, {0.2f, argb(255, 200, 180, 20)}};
  constexpr uint32_t kFogNone = 2u << 22;
  struct Case {
    float first_z, second_z;
  };
  for (const Case& c : {Case{0.5f, 0.8f}, Case{0.8f, 0.5f}}) {
    const std::vector<Placed> translucent = {{101, 77, 171, 133, {c.first_z, argb(0x80, 255, 40, 0)}},
                                             {141, 105, 211, 161, {c.second_z, argb(0x80, 0, 90, 255)}}};
    TaStream s;
    auto quad = [&](uint32_t list, uint32_t isp, uint32_t tsp, const Placed& q) {
      s.polygon(list, packed | gouraud, isp, tsp | kFogNone)
          .vertex(q.x0, q.y0, q.layer.z, {0, 0, q.layer.colour})
          .vertex(q.x0, q.y1, q.layer.z, {0, 0, q.layer.colour})
          .vertex(q.x1, q.y0, q.layer.z, {0, 0, q.layer.colour})
          .vertex(q.x1, q.y1, q.layer.z, {0, 0, q.layer.colour}, true);
    };
    quad(0, 6u << 29, 1u << 29, opaque); // greater or equal; one, zero
    s.end_of_list();
    for (const Placed& q : translucent)
      quad(2, 6u << 29 | 1u << 26, 4u << 29 | 5u << 26 | 1u << 20, q); // no depth write; source alpha over
    s.end_of_list();
    render::TaDecoder decoder;
    decoder.feed(s.words.data(), s.words.size());
    for (unsigned scale : {1u, 2u}) {
      gpu->set_scale(scale);
      gpu->render(decoder.list, hardware);
      const auto pixels = read();
      expect_picture(pixels, reference(scale, {0x20, 0x30, 0x40, 255}, {opaque}, translucent), width,
                     "scale " + std::to_string(scale) + ", nearer " + (c.second_z > c.first_z ? "later" : "earlier"));
    }
  }
}

TEST_F(GpuTest, EdgePixelsKeepEveryLayer) {
  // Many quads of one translucent colour at odd offsets and sizes, so that
  // their edges cut the rasteriser's pixel groups everywhere: each pixel is
  // the background blended once for each quad over it.
  std::vector<Placed> quads;
  uint32_t seed = 2024;
  auto next = [&](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) % range);
  };
  for (int i = 0; i < 40; ++i) {
    const float x = 1 + 2 * next(300), y = 1 + 2 * next(220), w = 3 + 2 * next(100), h = 3 + 2 * next(80);
    quads.push_back(
        {x, y, std::min(x + w, 640.0f), std::min(y + h, 480.0f), {0.1f + next(800) / 1000.0f, argb(64, 250, 200, 30)}});
  }
  auto f = frame(argb(255, 10, 20, 30));
  for (const Placed& q : quads)
    add_layer(f, q.layer, q.x0, q.y0, q.x1, q.y1);
  f.max_z = 1.0f;
  for (unsigned scale : {1u, 2u}) {
    gpu->set_scale(scale);
    auto pixels = draw(f);
    expect_picture(pixels, reference(scale, {10, 20, 30, 255}, {}, quads), width, "scale " + std::to_string(scale));
  }
}

TEST_F(GpuTest, TranslucentLayersBlendFarToNearInAnySubmissionOrder) {
  const std::vector<Layer> layers = {
      {0.2f, argb(128, 255, 0, 0)}, {0.6f, argb(100, 0, 255, 0)}, {0.4f, argb(200, 0, 0, 255)}};
  const uint32_t want = expected(layers, {30, 40, 50, 255});
  std::array<int, 3> order = {0, 1, 2};
  do {
    auto f = frame(argb(255, 30, 40, 50));
    for (int i : order)
      add_layer(f, layers[i]);
    f.max_z = 1.0f;
    EXPECT_EQ(at(draw(f), 20, 20), want) << order[0] << order[1] << order[2];
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(GpuTest, ListsOfEveryLengthBlendFarToNear) {
  // Pixels of each sort's lengths (up to 4, 5-64, 65-128, more), with layers
  // of distinct colours listed in a shuffled depth order, some at equal
  // depths: each pixel blends its nearest 64 from the farthest, ties in list
  // order. Layers of the longer lists are faint, so that the dropped ones show.
  auto f = frame(argb(255, 10, 20, 30));
  struct Pixel {
    float x;
    std::vector<Layer> layers;
  };
  std::vector<Pixel> pixels;
  uint32_t seed = 77;
  auto next = [&](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  for (int count : {3, 5, 9, 17, 40, 64, 65, 90, 128, 140}) {
    Pixel p{static_cast<float>(16 * pixels.size()), {}};
    for (int i = 0; i < count; ++i)
      p.layers.push_back(
          {0.05f + 0.005f * static_cast<float>(next(count)),
           argb(static_cast<uint8_t>(count > 64 ? 3 + next(5) : 30 + next(60)), static_cast<uint8_t>(next(256)),
                static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256)))});
    for (const Layer& l : p.layers)
      add_layer(f, l, p.x, 0, p.x + 8, 8);
    pixels.push_back(std::move(p));
  }
  f.max_z = 1.0f;
  const auto got = draw(f);
  for (const Pixel& p : pixels) {
    std::vector<Layer> kept = p.layers;
    if (kept.size() > 64) {
      // The farthest beyond 64 are dropped; among equal depths the earlier listed go first.
      std::vector<size_t> index(kept.size());
      for (size_t i = 0; i < index.size(); ++i)
        index[i] = i;
      std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) { return kept[a].z < kept[b].z; });
      std::vector<bool> keep(kept.size(), false);
      for (size_t i = kept.size() - 64; i < kept.size(); ++i)
        keep[index[i]] = true;
      std::vector<Layer> nearest;
      for (size_t i = 0; i < kept.size(); ++i)
        if (keep[i])
          nearest.push_back(kept[i]);
      kept = nearest;
    }
    EXPECT_EQ(at(got, static_cast<unsigned>(p.x) + 4, 4), expected(kept, {10, 20, 30, 255}))
        << p.layers.size() << " layers";
  }
}

TEST_F(GpuTest, TranslucentLayersBehindOpaqueGeometryAreHidden) {
  auto f = frame(argb(255, 0, 0, 0));
  add(f, {.x0 = 0, .y0 = 0, .x1 = 64, .y1 = 64, .z = 0.5f, .colour = argb(255, 0, 0, 200), .depth_compare = 6});
  add_layer(f, {0.25f, argb(128, 255, 0, 0)}); // behind the opaque quad
  add_layer(f, {0.75f, argb(128, 0, 255, 0)}); // in front
  f.draws[1].depth_compare = f.draws[2].depth_compare = 6;
  f.max_z = 1.0f;
  EXPECT_EQ(at(draw(f), 10, 10), expected({{0.75f, argb(128, 0, 255, 0)}}, {0, 0, 200, 255}));
}

TEST_F(GpuTest, EqualDepthsBlendInListOrder) {
  const Layer a{0.5f, argb(128, 255, 0, 0)}, b{0.5f, argb(128, 0, 0, 255)};
  auto f = frame();
  add_layer(f, a);
  add_layer(f, b);
  f.max_z = 1.0f;
  EXPECT_EQ(at(draw(f), 10, 10), expected({a, b}, {0, 0, 0, 255}));
  auto g = frame();
  add_layer(g, b);
  add_layer(g, a);
  g.max_z = 1.0f;
  EXPECT_EQ(at(draw(g), 10, 10), expected({b, a}, {0, 0, 0, 255}));
}

TEST_F(GpuTest, AddedLayersTakeTheirPlaceByDepth) {
  // Two alpha-blended layers at 1/w 0.3 and 0.7; one added layer (one + one)
  // behind both, between them, or in front of both; each frame drawn twice,
  // so that what one render adds in front does not stay for the next.
  const Layer far{0.3f, argb(128, 200, 0, 0)}, near{0.7f, argb(128, 0, 0, 200)};
  for (float z : {0.1f, 0.5f, 0.9f}) {
    const Layer glow{z, argb(255, 0, 60, 20), 1, 1};
    auto f = frame(argb(255, 10, 10, 10));
    add_layer(f, near);
    add_layer(f, glow);
    add_layer(f, far);
    f.max_z = 1.0f;
    for (int render = 1; render <= 2; ++render)
      EXPECT_EQ(at(draw(f), 10, 10), expected({far, near, glow}, {10, 10, 10, 255}))
          << "added at " << z << ", render " << render;
  }
}

TEST_F(GpuTest, AddedLayersWhereNoListLiesAddTheirTermsRoundedAsTheSortDoes) {
  // Added layers of each source instruction (one, source alpha, inverse
  // source alpha) with no other translucent layer under them, over opaque
  // backgrounds of their own, some near full so that the sum clamps: each
  // pixel the term rounded once and added to the background, as the sort
  // blends an added layer in a list.
  struct Case {
    uint32_t background, layer;
  };
  const Case cases[] = {{argb(255, 0, 0, 0), argb(1, 1, 3, 255)},       {argb(255, 10, 20, 30), argb(127, 77, 128, 254)},
                        {argb(255, 10, 20, 30), argb(128, 77, 128, 254)}, {argb(255, 250, 5, 128), argb(200, 3, 255, 129)},
                        {argb(255, 254, 254, 1), argb(255, 2, 1, 255)},   {argb(255, 100, 0, 200), argb(0, 255, 255, 255)},
                        {argb(255, 1, 2, 3), argb(85, 255, 170, 85)},     {argb(255, 128, 128, 128), argb(51, 201, 99, 13)}};
  for (uint8_t src : {1, 4, 5}) {
    auto f = frame(argb(255, 0, 0, 0));
    std::vector<std::pair<Layer, std::array<int, 4>>> wants;
    for (const Case& c : cases) {
      const float x = 16.0f * static_cast<float>(wants.size());
      add(f, {.x0 = x, .y0 = 0, .x1 = x + 8, .y1 = 8, .z = 0.2f, .colour = c.background});
      const Layer glow{0.5f, c.layer, src, 1};
      add_layer(f, glow, x, 0, x + 8, 8);
      wants.push_back({glow, {static_cast<int>((c.background >> 16) & 255), static_cast<int>((c.background >> 8) & 255),
                              static_cast<int>(c.background & 255), 255}});
    }
    f.max_z = 1.0f;
    const auto got = draw(f);
    for (size_t k = 0; k < wants.size(); ++k)
      EXPECT_EQ(at(got, 16 * static_cast<unsigned>(k) + 3, 3), expected({wants[k].first}, wants[k].second))
          << "source " << int{src} << ", case " << k;
  }
}

TEST_F(GpuTest, FullyTransparentFragmentsTakeNoNode) {
  auto f = frame();
  add_layer(f, {0.5f, argb(0, 255, 255, 255)}); // source alpha 0 over inverse source alpha: no change
  add_layer(f, {0.5f, argb(128, 255, 255, 255)}, 0, 0, 10, 10);
  f.max_z = 1.0f;
  draw(f);
  double ms = 0;
  uint32_t fragments = 0;
  gpu->last_render(ms, fragments);
  EXPECT_EQ(fragments, 100u);
}

TEST_F(GpuTest, OverflowedRenderIsDrawnAgainInBands) {
  // Full-screen layers against a pool of 1,228,800 nodes planned as one band:
  // the overflow is found when the render is completed, and the re-encode
  // plans bands from what each 16-row slice needed (640 x 16 x layers), with
  // half the pool a band. Five layers fit 12 slices a band: 3 bands. Twelve
  // fit 5 slices a band, 6 bands, more than 4: the pool doubles once and the
  // plan is made again with 10 slices a band.
  struct Case {
    int layers;
    uint32_t capacity;
  };
  for (const Case& c : {Case{5, 1'228'800}, Case{12, 2'457'600}}) {
    gpu = std::make_unique<render::Gpu>();
    std::string error;
    ASSERT_TRUE(gpu->create(nullptr, 1, error)) << error;
    auto& impl = gpu->impl();
    ASSERT_EQ(impl.capacity, 1'228'800u);
    std::vector<Layer> layers;
    for (int i = 0; i < c.layers; ++i)
      layers.push_back({0.05f + 0.9f * static_cast<float>((i * 7) % c.layers) / static_cast<float>(c.layers),
                        argb(60 + 10 * i, (i * 50) & 255, (i * 90) & 255, (i * 130) & 255)});
    auto f = frame(argb(255, 20, 20, 20));
    for (const Layer& l : layers)
      add_layer(f, l, 0, 0, 640, 480);
    f.max_z = 1.0f;
    const uint32_t want = expected(layers, {20, 20, 20, 255});
    auto pixels = draw(f);
    EXPECT_EQ(impl.plan.size(), 3u) << c.layers;
    EXPECT_EQ(impl.capacity, c.capacity) << c.layers;
    EXPECT_EQ(impl.retries, 1u);
    for (auto [x, y] : {std::pair{0u, 0u}, {320u, 240u}, {639u, 479u}, {100u, 200u}, {500u, 400u}})
      EXPECT_EQ(at(pixels, x, y), want) << c.layers << " layers at " << x << "," << y;
    // The next render of the same frame plans from the last attempt and fits.
    pixels = draw(f);
    EXPECT_EQ(impl.retries, 0u);
    EXPECT_EQ(at(pixels, 320, 240), want);
  }
}

TEST_F(GpuTest, EachBandDrawsOverTheDepthOfItsOwnRowsCleared) {
  // A frame whose left half is hidden by a near opaque quad, then one of
  // full-screen layers only, drawn in the bands planned from the first: in
  // every row of every band the layers of the second pass the depth test,
  // none held back by the quad's depth of the frame before.
  std::vector<Layer> layers;
  for (int i = 0; i < 5; ++i)
    layers.push_back({0.1f + 0.15f * static_cast<float>(i), argb(80, 40 * i, 200 - 30 * i, 90)});
  auto with_layers = [&](bool quad) {
    auto f = frame(argb(255, 20, 20, 20));
    if (quad)
      add(f, {.x0 = 0, .y0 = 0, .x1 = 320, .y1 = 480, .z = 0.99f, .colour = argb(255, 0, 255, 0), .depth_compare = 6});
    for (const Layer& l : layers)
      add(f, {.x0 = 0, .y0 = 0, .x1 = 640, .y1 = 480, .z = l.z, .colour = l.colour, .list = 2, .depth_compare = 6,
              .depth_write = 0, .src = l.src, .dst = l.dst, .use_alpha = 1});
    f.max_z = 1.0f;
    return f;
  };
  draw(with_layers(true));
  const auto pixels = draw(with_layers(false));
  ASSERT_GT(gpu->impl().plan.size(), 1u);
  const uint32_t want = expected(layers, {20, 20, 20, 255});
  for (unsigned y = 0; y < 480; y += 4)
    ASSERT_EQ(at(pixels, 100, y), want) << "row " << y;
}

TEST_F(GpuTest, PixelKeepsItsNearestSixtyFourLayers) {
  // 70 alpha-blended layers and one added layer among the farthest: the six
  // farthest layers are dropped, and the added term, farther than the 64th,
  // reaches the pixel before the kept layers blend over it.
  std::vector<Layer> layers;
  for (int i = 0; i < 70; ++i)
    layers.push_back({0.1f + 0.01f * static_cast<float>(i), argb(40, (i * 37) & 255, (i * 11) & 255, 255 - i)});
  const Layer glow{0.125f, argb(255, 30, 30, 30), 1, 1}; // among the dropped layers
  auto f = frame(argb(255, 0, 0, 0));
  for (int i = 69; i >= 0; --i)
    add_layer(f, layers[static_cast<size_t>(i)], 0, 0, 8, 8);
  add_layer(f, glow, 0, 0, 8, 8);
  f.max_z = 1.0f;
  std::vector<Layer> kept(layers.begin() + 6, layers.end());
  kept.push_back(glow);
  EXPECT_EQ(at(draw(f), 4, 4), expected(kept, {0, 0, 0, 255}));
}

TEST_F(GpuTest, ListsOfSingleTrianglesReachTheSortOfTheirLength) {
  // Each sort pass runs over the cells that as many triangles' boxes cover
  // as its lists hold: lists of single triangles, one box a layer, at the
  // lengths where a pass begins and ends (4, 5, 16, 17, 32, 33, 64 and 65
  // layers), and lists with added layers among them, which count towards
  // their length, one for each sort (a long one with an added layer among
  // its farthest, the only layers dropped those not added). Each
  // list has a cell of its own; its first layer is the nearest and strong,
  // the others faint, so that a list walked short (the first layer listed
  // is the last walked) shows.
  struct Case {
    int layers, added;
  };
  auto f = frame(argb(255, 10, 20, 30));
  std::vector<std::vector<Layer>> wants;
  for (const Case& c : {Case{4, 0}, Case{5, 0}, Case{16, 0}, Case{17, 0}, Case{32, 0}, Case{33, 0}, Case{64, 0},
                        Case{65, 0}, Case{2, 1}, Case{3, 2}, Case{14, 3}, Case{30, 2}, Case{60, 4},
                        Case{66, 1}, Case{120, 9}}) {
    const float x = 32.0f * static_cast<float>(wants.size());
    std::vector<Layer> layers = {{0.9f, argb(160, 255, 255, 255)}};
    for (int i = 1; i < c.layers; ++i)
      layers.push_back({0.1f + 0.005f * static_cast<float>((7 * i) % c.layers),
                        argb(c.layers > 8 ? 6 : 60, (i * 37) & 255, (i * 11) & 255, 255 - i)});
    for (int i = 0; i < c.added; ++i)
      layers.push_back({0.1f + 0.005f * (static_cast<float>(i) + 1.5f), argb(255, 20, 30, 40), 1, 1});
    for (const Layer& l : layers) {
      add_layer(f, l, x, 0, x + 8, 8);
      f.draws.back().count = 3; // the quad's upper left half
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.z < b.z; });
    // The farthest beyond 64 that are not added are dropped; added ones still add.
    int drop = c.layers - 64;
    std::vector<Layer> kept;
    for (const Layer& l : layers)
      if (drop > 0 && l.dst != 1)
        --drop;
      else
        kept.push_back(l);
    wants.push_back(std::move(kept));
  }
  f.max_z = 1.0f;
  const auto got = draw(f);
  for (size_t k = 0; k < wants.size(); ++k)
    EXPECT_EQ(at(got, 32 * static_cast<unsigned>(k) + 1, 1), expected(wants[k], {10, 20, 30, 255}))
        << wants[k].size() << " layers";
}

TEST_F(GpuTest, LayerWithVerticesBehindTheEyeIsSortedBeyondThem) {
  // A layer whose right-hand vertices lie behind the eye (1/w < 0) is cut
  // where w passes the far plane: what is left reaches from its left-hand
  // vertices (x 200) leftwards to x 100, outside the box of its vertices.
  const Layer layer{0.5f, argb(128, 200, 100, 0)};
  auto f = frame(argb(255, 10, 20, 30));
  add_layer(f, layer, 200, 100, 400, 140);
  for (size_t i : {2u, 3u})
    f.vertices[i].z = -0.5f;
  f.max_z = 1.0f;
  const auto got = draw(f);
  const uint32_t want = expected({layer}, {10, 20, 30, 255});
  for (unsigned x : {110u, 150u, 195u})
    EXPECT_EQ(at(got, x, 120), want) << x;
  EXPECT_EQ(at(got, 90, 120), rgba(10, 20, 30, 255));
}

TEST(GpuBands, PlanFromSliceCounts) {
  struct Case {
    std::vector<uint32_t> counts;
    uint64_t budget;
    std::vector<render::Gpu::Impl::Band> bands;
  };
  const Case cases[] = {
      {{0, 0, 0}, 10, {{0, 48, 0}}},
      {{4, 4, 4, 4}, 8, {{0, 32, 8}, {32, 64, 8}}},
      {{20, 1, 1}, 8, {{0, 16, 20}, {16, 48, 2}}}, // a slice alone over the budget gets its own band
      {{1, 20, 1}, 8, {{0, 16, 1}, {16, 32, 20}, {32, 48, 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(render::plan_bands(c.counts.data(), c.counts.size(), c.budget), c.bands);
}
