// Frame encoding: one render's draws into the target of its frame-buffer
// address. Opaque and punch-through strips are drawn with depth-tested
// pipelines; translucent strips fill per-pixel fragment lists that a full-screen
// pass sorts and blends, as the PowerVR's autosort does. The node pool is
// finite, so the screen is drawn in bands of 16-row slices planned from what
// each slice needed in the render before; a band that overflowed is drawn again
// once the GPU has finished.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/gpu/gpu_impl.h"
#include "render/gpu/shaders.h"
#include "runtime/variables.h"

namespace render {

namespace {

constexpr unsigned kSliceRows = 16;
constexpr uint32_t kCell = 16; // pixels along each side of a cell of the sort's area
constexpr size_t kMaxBands = 256;
constexpr unsigned kMaxRetries = 3;
// Each sort pass takes the pixels of more layers than this.
constexpr GLint kSortBelow[Gpu::Impl::kSortPasses] = {kLongLayers, kMediumLayers, kSeveralLayers,
                                                      kFewLayers,  kShortLayers,  0};

bool debug() {
  static const bool on = std::getenv(variables::kRenderDebug) != nullptr;
  return on;
}

bool adds(uint32_t src, uint32_t dst) { return dst == 1 && (src == 0 || src == 1 || src == 4 || src == 5); }

float channel(uint32_t word, unsigned shift) { return static_cast<float>((word >> shift) & 0xFF) / 255.0f; }

} // namespace

std::vector<Gpu::Impl::Band> plan_bands(const uint32_t* counts, size_t slices, uint64_t budget) {
  std::vector<Gpu::Impl::Band> bands;
  size_t start = 0;
  uint64_t sum = 0;
  for (size_t i = 0; i < slices; ++i) {
    if (i > start && sum + counts[i] > budget) {
      bands.push_back({static_cast<uint32_t>(start * kSliceRows), static_cast<uint32_t>(i * kSliceRows), sum});
      start = i;
      sum = 0;
    }
    sum += counts[i];
  }
  bands.push_back({static_cast<uint32_t>(start * kSliceRows), static_cast<uint32_t>(slices * kSliceRows), sum});
  return bands;
}

uint32_t tiles_across(uint32_t width) { return (width + kTileColumns - 1) / kTileColumns; }

BandNodes band_nodes(const Gpu::Impl::Band& band, uint32_t width, uint32_t capacity) {
  const uint32_t across = tiles_across(width);
  const uint32_t tiles = std::max<uint32_t>((band.end - band.first) / kSliceRows * across, 1);
  BandNodes b;
  b.first_tile = band.first / kSliceRows * across;
  b.per_tile = capacity / 2 / tiles;
  b.shared_base = b.per_tile * tiles;
  return b;
}

std::vector<uint32_t> Gpu::Impl::read_tile_counts() {
  std::vector<uint32_t> words =
      read_counters(tile_counts, size_t{height / kSliceRows} * tiles_across(width) * kCounterStride);
  std::vector<uint32_t> counts(words.size() / kCounterStride);
  for (size_t t = 0; t < counts.size(); ++t)
    counts[t] = words[t * kCounterStride];
  return counts;
}

std::vector<uint32_t> Gpu::Impl::read_counters(const GlBuffer& buffer, size_t count) {
  std::vector<uint32_t> values(count, 0);
  if (count == 0)
    return values;
  glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
  glBindBuffer(GL_COPY_READ_BUFFER, buffer.get());
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(count * 4), values.data());
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
  return values;
}

void Gpu::render(const Frame& frame, const Hardware& hardware) {
  Impl& m = *impl_;
  if (!m.make_current())
    return;
  m.pass_start();
  m.pass_times.renders += 1;
  m.complete();
  m.pass_time(kPassWait);
  m.build(frame, hardware);
  m.pass_time(kPassUploads);
  m.encode();
  renders += 1;
  if (renders % 600 == 0)
    m.trim(renders);
}

void Gpu::Impl::build(const Frame& frame, const Hardware& hardware) {
  triangles.clear();
  orders.clear();
  batches.clear();
  const uint64_t render_number = gpu.renders + 1;
  const auto& v = frame.vertices;

  for (uint32_t list : {0u, 4u, 2u}) {
    uint32_t n = 0;
    for (const Draw& d : frame.draws) {
      if (d.list != list)
        continue;
      const uint32_t order = n++;
      if (d.depth_compare == 0)
        continue;
      const bool translucent = list == 2;
      if (translucent && d.dst_blend == 1 && d.src_blend == 0)
        continue; // adds nothing
      // Strip to triangles; a flat strip takes its last vertex's colours. A
      // triangle with a vertex at 1/w = 0 (w infinite) has no place on the
      // screen and is left out.
      const uint32_t first = static_cast<uint32_t>(triangles.size());
      const uint64_t end = uint64_t{d.first} + d.count;
      if (d.count >= 3 && end <= v.size()) {
        for (uint32_t i = 2; i < d.count; ++i) {
          Vertex a = v[d.first + i - 2], b = v[d.first + i - 1], c = v[d.first + i];
          if (!std::isfinite(1.0f / a.z) || !std::isfinite(1.0f / b.z) || !std::isfinite(1.0f / c.z))
            continue;
          if (!d.gouraud) {
            a.base = b.base = c.base;
            a.offset = b.offset = c.offset;
          }
          triangles.push_back(a);
          triangles.push_back(b);
          triangles.push_back(c);
        }
      }
      orders.resize(triangles.size(), translucent ? order : 0);
      Batch batch;
      batch.first = first;
      batch.count = static_cast<uint32_t>(triangles.size()) - first;
      batch.translucent = translucent;
      batch.blend_key = (d.src_blend & 7u) | (d.dst_blend & 7u) << 3;
      batch.added = translucent && adds(d.src_blend, d.dst_blend);
      batch.depth_key = (d.depth_compare & 7u) | ((d.depth_write == 1 && !translucent) ? 8u : 0u);
      batch.texture = d.textured == 1
                          ? texture(d, frame, hardware, render_number, gpu.texture_decodes, gpu.texture_failures)
                          : white;
      batch.sampler_key = (d.filter != 0 ? 1u : 0u) | ((d.textured && d.texture.mipmapped) ? 2u : 0u) |
                          (d.filter > 1 ? 4u : 0u) | (d.clamp_u ? 8u : 0u) | (d.clamp_v ? 16u : 0u) |
                          (d.flip_u ? 32u : 0u) | (d.flip_v ? 64u : 0u);
      int64_t x0 = frame.clip[0], y0 = frame.clip[1], x1 = frame.clip[2], y1 = frame.clip[3];
      if (d.user_clip == 2) {
        x0 = std::max<int64_t>(x0, d.clip[0]);
        y0 = std::max<int64_t>(y0, d.clip[1]);
        x1 = std::min<int64_t>(x1, d.clip[2]);
        y1 = std::min<int64_t>(y1, d.clip[3]);
      }
      x0 = std::clamp<int64_t>(x0, 0, 640);
      y0 = std::clamp<int64_t>(y0, 0, 480);
      x1 = std::min<int64_t>(std::max(x1, x0), 640);
      y1 = std::min<int64_t>(std::max(y1, y0), 480);
      batch.scissor_x = static_cast<uint64_t>(x0) * scale;
      batch.scissor_y = static_cast<uint64_t>(y0) * scale;
      batch.scissor_width = static_cast<uint64_t>(x1 - x0) * scale;
      batch.scissor_height = static_cast<uint64_t>(y1 - y0) * scale;
      DrawUniform& u = batch.draw;
      u.flags = (d.textured & 1) | (d.offset & 1) << 1 | (d.use_alpha & 1) << 2 | (d.ignore_texture_alpha & 1) << 3;
      if (list == 4)
        u.flags |= 16;
      u.shading = d.shading;
      u.fog = d.fog;
      u.blend = batch.blend_key;
      u.alpha_ref = frame.alpha_ref;
      // The strip's place goes with its vertices, so that translucent strips
      // of one state are drawn together.
      u.order = 0;
      u.lod_bias = d.lod_bias;
      if (batch.count == 0 || batch.scissor_width == 0 || batch.scissor_height == 0)
        continue;
      if (!batches.empty()) {
        Batch& p = batches.back();
        if (p.translucent == batch.translucent && p.first + p.count == batch.first && p.blend_key == batch.blend_key &&
            p.depth_key == batch.depth_key && p.texture == batch.texture && p.sampler_key == batch.sampler_key &&
            p.scissor_x == batch.scissor_x && p.scissor_y == batch.scissor_y &&
            p.scissor_width == batch.scissor_width && p.scissor_height == batch.scissor_height &&
            p.draw == batch.draw) {
          p.count += batch.count;
          continue;
        }
      }
      batches.push_back(std::move(batch));
    }
  }

  // Upload.
  const size_t bytes = triangles.size() * sizeof(Vertex);
  if (!vertex_buffer || vertex_buffer_size < bytes) {
    vertex_buffer_size = std::max<size_t>(2 * bytes, 1 << 20);
    GLuint id = 0;
    glGenBuffers(1, &id);
    vertex_buffer = GlBuffer(id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_buffer_size), nullptr, GL_STREAM_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer.get());
  if (bytes)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), triangles.data());
  const size_t order_bytes = orders.size() * sizeof(uint32_t);
  if (!order_buffer || order_buffer_size < order_bytes) {
    order_buffer_size = std::max<size_t>(2 * order_bytes, 1 << 18);
    GLuint id = 0;
    glGenBuffers(1, &id);
    order_buffer = GlBuffer(id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(order_buffer_size), nullptr, GL_STREAM_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, order_buffer.get());
  if (order_bytes)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(order_bytes), orders.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  place_cells();

  // The per-strip records, one aligned slot each.
  const size_t slot = static_cast<size_t>((sizeof(DrawUniform) + ubo_alignment - 1) / ubo_alignment * ubo_alignment);
  std::vector<uint8_t> records(std::max<size_t>(batches.size(), 1) * slot, 0);
  for (size_t i = 0; i < batches.size(); ++i)
    std::memcpy(records.data() + i * slot, &batches[i].draw, sizeof(DrawUniform));
  if (!draw_buffer || draw_buffer_size < records.size()) {
    draw_buffer_size = std::max<size_t>(records.size() * 2, 64 * 1024);
    GLuint id = 0;
    glGenBuffers(1, &id);
    draw_buffer = GlBuffer(id);
    glBindBuffer(GL_UNIFORM_BUFFER, id);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(draw_buffer_size), nullptr, GL_STREAM_DRAW);
  }
  glBindBuffer(GL_UNIFORM_BUFFER, draw_buffer.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(records.size()), records.data());
  glBindBuffer(GL_UNIFORM_BUFFER, 0);

  // State for the encoder.
  retries = 0;
  pending = true;
  pending_address = frame.address;
  last_address = frame.address;
  rendered = true;
  measured_start = frame_start;
  frame_start = 0;
  clear_colour = {channel(frame.background, 16), channel(frame.background, 8), channel(frame.background, 0),
                  channel(frame.background, 24)};
  background_depth = frame.background_depth;
  float largest = std::max(frame.max_z, frame.background_depth);
  largest_w = largest > 0 ? largest : 1.0f;
  fog = FogUniform{};
  fog.table_colour = {channel(frame.fog_table_colour, 16), channel(frame.fog_table_colour, 8),
                      channel(frame.fog_table_colour, 0), 1.0f};
  fog.vertex_colour = {channel(frame.fog_vertex_colour, 16), channel(frame.fog_vertex_colour, 8),
                       channel(frame.fog_vertex_colour, 0), 1.0f};
  fog.params = {frame.fog_density, largest_w, 0, 0};
  for (size_t k = 0; k < 128; ++k) {
    fog.table[2 * k] = static_cast<float>(frame.fog_table[2 * k]) / 255.0f;
    fog.table[2 * k + 1] = static_cast<float>(frame.fog_table[2 * k + 1]) / 255.0f;
  }
}

// The sort runs only where lists can lie, and each of its passes only where
// lists of its lengths can: over the cells that the boxes of the translucent
// strips' triangles touch (within their scissors), counted, since a pixel's
// layers are at most the boxes over its cell. A triangle with a vertex at or
// behind the eye is clipped by the rasteriser to pieces that its vertices do
// not bound, so it counts as covering its whole scissor. Added strips list
// nodes only where others have, and count there as the others do.
void Gpu::Impl::place_cells() {
  const uint32_t across = (width + kCell - 1) / kCell, down = height / kCell;
  std::vector<uint16_t> boxes(size_t{across} * down, 0);
  std::vector<uint16_t> added_boxes(size_t{across} * down, 0);
  for (const Batch& b : batches) {
    if (!b.translucent)
      continue;
    const double sx0 = static_cast<double>(b.scissor_x), sy0 = static_cast<double>(b.scissor_y);
    const double sx1 = sx0 + static_cast<double>(b.scissor_width), sy1 = sy0 + static_cast<double>(b.scissor_height);
    for (uint32_t t = b.first; t + 3 <= b.first + b.count; t += 3) {
      double x0 = sx0, y0 = sy0, x1 = sx1, y1 = sy1;
      const Vertex* v = &triangles[t];
      bool bounded = true;
      double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
      for (int k = 0; k < 3; ++k) {
        if (!(v[k].z > 0) || !std::isfinite(1.0f / v[k].z) || !std::isfinite(v[k].x) || !std::isfinite(v[k].y))
          bounded = false;
        lx = std::min(lx, static_cast<double>(v[k].x));
        hx = std::max(hx, static_cast<double>(v[k].x));
        ly = std::min(ly, static_cast<double>(v[k].y));
        hy = std::max(hy, static_cast<double>(v[k].y));
      }
      if (bounded) {
        // A pixel to spare on every side.
        x0 = std::max(x0, lx * scale - 1);
        x1 = std::min(x1, hx * scale + 1);
        y0 = std::max(y0, ly * scale - 1);
        y1 = std::min(y1, hy * scale + 1);
      }
      if (x1 <= x0 || y1 <= y0)
        continue;
      const uint32_t cx0 = static_cast<uint32_t>(std::floor(x0 / kCell));
      const uint32_t cy0 = static_cast<uint32_t>(std::floor(y0 / kCell));
      const uint32_t cx1 = std::min<uint32_t>(static_cast<uint32_t>(std::ceil(x1 / kCell)), across);
      const uint32_t cy1 = std::min<uint32_t>(static_cast<uint32_t>(std::ceil(y1 / kCell)), down);
      for (uint32_t cy = cy0; cy < cy1; ++cy)
        for (uint32_t cx = cx0; cx < cx1; ++cx) {
          const size_t c = size_t{cy} * across + cx;
          uint16_t& n = b.added ? added_boxes[c] : boxes[c];
          if (n != 0xFFFF)
            n += 1;
        }
    }
  }
  any_added = std::any_of(batches.begin(), batches.end(), [](const Batch& b) { return b.added != 0; });
  // The cells of each sort pass: the general one (lists of more than a long
  // list's fragments), then each of the lists longer than the next one's, to
  // the short one. A cell's fragments, added ones too, are at most its boxes.
  for (size_t c = 0; c < boxes.size(); ++c)
    if (boxes[c] != 0)
      boxes[c] = static_cast<uint16_t>(std::min<uint32_t>(uint32_t{boxes[c]} + added_boxes[c], 0xFFFF));
  auto in_pass = [&](int pass, size_t c) { return boxes[c] > kSortBelow[pass]; };
  cell_runs.clear();
  for (int pass = 0; pass < kSortPasses; ++pass) {
    row_runs[pass].assign(down + 1, 0);
    for (uint32_t cy = 0; cy < down; ++cy) {
      row_runs[pass][cy] = static_cast<uint32_t>(cell_runs.size());
      for (uint32_t cx = 0; cx < across;) {
        if (!in_pass(pass, size_t{cy} * across + cx)) {
          ++cx;
          continue;
        }
        uint32_t end = cx;
        while (end < across && in_pass(pass, size_t{cy} * across + end))
          ++end;
        cell_runs.push_back({cx, end, cy});
        cx = end;
      }
    }
    row_runs[pass][down] = static_cast<uint32_t>(cell_runs.size());
  }
  // The short pass's cells hold every list.
  listed_first = listed_end = 0;
  const uint32_t short_first = row_runs[kSortPasses - 1][0], short_end = row_runs[kSortPasses - 1][down];
  if (short_first != short_end) {
    listed_first = cell_runs[short_first].row * kCell;
    listed_end = (cell_runs[short_end - 1].row + 1) * kCell;
  }
  // Two triangles a run, in clip space.
  std::vector<float> corners;
  corners.reserve(cell_runs.size() * 12);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (const CellRun& r : cell_runs) {
    const float x0 = 2.0f * static_cast<float>(r.x0 * kCell) / w - 1.0f;
    const float x1 = 2.0f * static_cast<float>(std::min(r.x1 * kCell, width)) / w - 1.0f;
    const float y0 = 1.0f - 2.0f * static_cast<float>(r.row * kCell) / h;
    const float y1 = 1.0f - 2.0f * static_cast<float>((r.row + 1) * kCell) / h;
    for (float c : {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1})
      corners.push_back(c);
  }
  const size_t bytes = corners.size() * sizeof(float);
  if (!cells_buffer || cells_buffer_size < bytes) {
    cells_buffer_size = std::max<size_t>(2 * bytes, 1 << 16);
    GLuint id = 0;
    glGenBuffers(1, &id);
    cells_buffer = GlBuffer(id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells_buffer_size), nullptr, GL_STREAM_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, cells_buffer.get());
  if (bytes)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Gpu::Impl::encode() {
  // Plan from what the last completed render's slices needed: the fragments
  // that asked for a node in each of their tiles.
  const size_t slices = height / kSliceRows;
  const std::vector<uint32_t> tiles = read_tile_counts();
  std::vector<uint32_t> counts(slices, 0);
  for (size_t t = 0; t < tiles.size(); ++t)
    counts[t / tiles_across(width)] += tiles[t];
  std::vector<Band> next = plan_bands(counts.data(), slices, capacity / 2);
  for (;;) {
    bool grow = next.size() > kMaxBands || (next.size() > 4 && capacity < 2 * initial_capacity);
    if (!grow || capacity >= capacity_limit)
      break;
    capacity = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{capacity} * 2, capacity_limit));
    GLuint id = 0;
    glGenBuffers(1, &id);
    nodes = GlBuffer(id);
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(uint64_t{capacity} * 16), nullptr, GL_DYNAMIC_COPY);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    next = plan_bands(counts.data(), slices, capacity / 2);
  }
  if (next.size() > kMaxBands)
    next.resize(kMaxBands); // unreachable within the scale limit: 240 slices at most
  if (next.size() != plan.size() && debug())
    std::fprintf(stderr, "render: %zu bands\n", next.size());
  plan = std::move(next);

  encodes += 1;
  auto submission = begin_submission();

  // Clear the per-pixel words, the band counters and the tile counts. Only
  // added layers read the farthest and nearest depths: without them the
  // translucent fragments skip keeping those, and nothing reads them.
  // The per-pixel words are cleared only in the rows written since their
  // last clear.
  const uint32_t all_ones = 0xFFFFFFFF, zero = 0;
  auto clear_rows = [&](GlBuffer& buffer, const uint32_t* value, uint32_t first, uint32_t end) {
    if (end <= first)
      return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.get());
    glClearBufferSubData(GL_COPY_WRITE_BUFFER, GL_R32UI, GLintptr{first} * width * 4,
                         static_cast<GLsizeiptr>(end - first) * width * 4, GL_RED_INTEGER, GL_UNSIGNED_INT, value);
  };
  clear_rows(heads, &zero, heads_first, heads_end);
  heads_first = listed_first;
  heads_end = listed_end;
  if (any_added) {
    clear_rows(farthest, &all_ones, depths_first, depths_end);
    clear_rows(nearest, &zero, depths_first, depths_end);
    depths_first = listed_first;
    depths_end = listed_end;
  }
  for (GlBuffer* buffer : {&band_counters, &tile_counts}) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->get());
    glClearBufferData(GL_COPY_WRITE_BUFFER, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, &zero);
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  pass_time(kPassClears);
  // The clears are ordered before the draws that follow as any command is;
  // the shader writes of the render before went behind the barrier that
  // complete() pays. A software rasteriser waits for all its work at every
  // barrier.

  // A target or depth texture that could not be made leaves nothing to draw into.
  TexturePtr out = target(pending_address);
  if (!out || !depth || !front) {
    commit(submission);
    last = submission;
    return;
  }
  const float screen[4] = {2.0f / 640.0f, 2.0f / 480.0f, 1.0f / largest_w, 0.0f};
  glBindBuffer(GL_UNIFORM_BUFFER, screen_buffer.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof screen, screen);
  const uint32_t lists[4] = {width, capacity, any_added ? 1u : 0u, tiles_across(width)};
  glBindBuffer(GL_UNIFORM_BUFFER, lists_buffer.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof lists, lists);
  const size_t slot = static_cast<size_t>(ubo_alignment);
  std::vector<uint8_t> records(plan.size() * slot, 0);
  for (size_t i = 0; i < plan.size(); ++i) {
    const BandNodes b = band_nodes(plan[i], width, capacity);
    std::memcpy(records.data() + i * slot, &b, sizeof b);
  }
  glBindBuffer(GL_UNIFORM_BUFFER, band_records.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(records.size()), records.data());
  glBindBuffer(GL_UNIFORM_BUFFER, fog_buffer.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fog, &fog);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);

  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // The sort pass draws into the stencil only: the target is read and written
  // through image load/store.
  glBindFramebuffer(GL_FRAMEBUFFER, sort_fbo.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth->id(), 0);
  glDrawBuffer(GL_NONE);
  attach(draw_fbo.get(), *out, depth.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, front->id(), 0);
  // Only the added pass writes the sums beside the picture.
  const GLenum picture_only[2] = {GL_COLOR_ATTACHMENT0, GL_NONE};
  const GLenum with_front[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(2, picture_only);

  for (size_t i = 0; i < plan.size(); ++i) {
    const Band& band = plan[i];
    // Main pass.
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo.get());
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    if (i == 0) {
      glClearColor(static_cast<float>(clear_colour[0]), static_cast<float>(clear_colour[1]),
                   static_cast<float>(clear_colour[2]), static_cast<float>(clear_colour[3]));
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // Every pass of a band draws within its rows: its depth and stencil are
    // cleared there only.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, static_cast<GLint>(band.first), static_cast<GLsizei>(width),
              static_cast<GLsizei>(band.end - band.first));
    glClearDepthf(std::min(background_depth / largest_w, 1.0f));
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    pass_time(kPassClears);
    // A band where no list can lie has no shader writes to wait for: its
    // added layers go straight into the picture, and nothing is sorted.
    const std::vector<uint32_t>& listed_runs = row_runs[kSortPasses - 1];
    const uint32_t run_first = listed_runs[band.first / kCell], run_end = listed_runs[band.end / kCell];
    const bool lists_here = run_first != run_end;
    const bool last_band = i + 1 == plan.size();
    gathering = false;
    encode_draws(static_cast<uint32_t>(i), band, nullptr);
    if (lists_here)
      glMemoryBarrier(GL_ALL_BARRIER_BITS);
    pass_time(gathering ? kPassGather : kPassOpaque);
    // Added layers: behind every listed one or where none lies into the
    // picture, among them into the lists, in front of them into the sums
    // that the sort adds.
    if (any_added) {
      glDrawBuffers(2, with_front);
      encode_draws(static_cast<uint32_t>(i), band, added.get());
      glDrawBuffers(2, picture_only);
      if (lists_here)
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
      pass_time(kPassAdded);
    }
    if (!lists_here)
      continue;
    // Sort and blend the band's lists where they can lie; the pass reads
    // and writes the target through image load/store, and reads the sums
    // of the added layers in front.
    glBindFramebuffer(GL_FRAMEBUFFER, sort_fbo.get());
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, static_cast<GLint>(band.first), static_cast<GLsizei>(width),
              static_cast<GLsizei>(band.end - band.first));
    glBindBufferBase(GL_UNIFORM_BUFFER, 2, lists_buffer.get());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 3, heads.get());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 4, nodes.get());
    glBindImageTexture(0, out->id(), 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    glBindImageTexture(1, front->id(), 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA16F);
    glBindVertexArray(cells_layout.get());
    glBindVertexBuffer(0, cells_buffer.get(), 0, 2 * sizeof(float));
    // The pixels of more than a long list's fragments, then of more than each
    // shorter list's in turn, whose stencil each pass clears; then those of
    // one to four; each pass over its cells in the band.
    const Pipeline* passes[kSortPasses] = {sort.get(),         sort_long.get(), sort_medium.get(),
                                           sort_several.get(), sort_few.get(),  sort_short.get()};
    for (int k = 0; k < kSortPasses; ++k) {
      const uint32_t first = row_runs[k][band.first / kCell], end = row_runs[k][band.end / kCell];
      if (first == end)
        continue;
      glUseProgram(passes[k]->program->get());
      glStencilFunc(GL_LEQUAL, kSortBelow[k] + 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, k + 1 < kSortPasses ? GL_ZERO : GL_KEEP);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
    }
    // The barrier after the last pass of the last band is paid by what reads
    // the target next.
    if (last_band)
      barrier_owed = true;
    else
      glMemoryBarrier(GL_ALL_BARRIER_BITS);
    pass_time(kPassSort);
    glBindImageTexture(0, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    glBindImageTexture(1, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA16F);
    glDisable(GL_STENCIL_TEST);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  commit(submission);
  last = submission;
  pass_time(kPassCommit);
}

void Gpu::Impl::encode_draws(uint32_t band_index, const Band& band, const Pipeline* given) {
  glBindVertexArray(vertex_layout.get());
  glBindVertexBuffer(0, vertex_buffer.get(), 0, sizeof(Vertex));
  glBindVertexBuffer(1, order_buffer.get(), 0, sizeof(uint32_t));
  glBindBufferBase(GL_UNIFORM_BUFFER, 3, screen_buffer.get());
  glBindBufferBase(GL_UNIFORM_BUFFER, 1, fog_buffer.get());
  glBindBufferBase(GL_UNIFORM_BUFFER, 2, lists_buffer.get());
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 3, heads.get());
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 4, nodes.get());
  glBindBufferRange(GL_ATOMIC_COUNTER_BUFFER, 0, band_counters.get(), 4 * band_index, 4);
  glBindBufferRange(GL_UNIFORM_BUFFER, 4, band_records.get(), static_cast<GLintptr>(band_index) * ubo_alignment,
                    sizeof(BandNodes));
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 5, tile_counts.get());
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 7, farthest.get());
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 8, nearest.get());
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  const size_t slot = static_cast<size_t>((sizeof(DrawUniform) + ubo_alignment - 1) / ubo_alignment * ubo_alignment);
  const Pipeline* current = nullptr;
  const GlProgram* program = nullptr;
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    if (static_cast<bool>(b.added) != (given != nullptr))
      continue;
    const uint64_t top = std::max<uint64_t>(b.scissor_y, band.first);
    const uint64_t bottom = std::min<uint64_t>(b.scissor_y + b.scissor_height, band.end);
    const uint64_t left = b.scissor_x, right = b.scissor_x + b.scissor_width;
    if (bottom <= top || right <= left)
      continue;
    PipelinePtr held;
    const Pipeline* p = given;
    if (!p) {
      if (b.translucent) {
        p = translucent.get();
      } else {
        held = geometry_pipeline(b.blend_key);
        p = held.get();
      }
    }
    if (!p)
      continue;
    if (!given && b.translucent && !gathering) {
      pass_time(kPassOpaque);
      gathering = true;
    }
    if (p != current) {
      use_pipeline(*p);
      current = p;
      program = p->program.get();
    }
    const GlProgram* wanted =
        shading_program(*p, b.draw, p == translucent.get() && any_added ? shaders::kKeepsDepths : 0);
    if (wanted != program) {
      glUseProgram(wanted->get());
      program = wanted;
    }
    const DepthState& ds = depth_state(b.depth_key);
    glDepthFunc(ds.compare);
    glDepthMask(ds.write ? GL_TRUE : GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture->id() : white->id());
    glBindSampler(0, sampler(b.sampler_key));
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, draw_buffer.get(), static_cast<GLintptr>(i * slot), sizeof(DrawUniform));
    glScissor(static_cast<GLint>(left), static_cast<GLint>(top), static_cast<GLsizei>(right - left),
              static_cast<GLsizei>(bottom - top));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glDepthMask(GL_TRUE);
}

void Gpu::Impl::pay_barrier() {
  if (!barrier_owed)
    return;
  glMemoryBarrier(GL_ALL_BARRIER_BITS);
  barrier_owed = false;
}

void Gpu::Impl::complete() {
  const bool was_pending = pending;
  if (last)
    wait(last);
  while (pending) {
    const size_t bands = std::min(plan.size(), kMaxBands);
    // A band overflowed when its shared region ran out.
    std::vector<uint32_t> counters = read_counters(band_counters, bands);
    std::vector<uint32_t> tiles;
    bool overflow = false;
    for (size_t i = 0; i < bands; ++i) {
      const BandNodes b = band_nodes(plan[i], width, capacity);
      if (counters[i] <= capacity - b.shared_base)
        continue;
      overflow = true;
      if (debug()) {
        if (tiles.empty())
          tiles = read_tile_counts();
        const size_t first = b.first_tile, end = size_t{plan[i].end / kSliceRows} * tiles_across(width);
        uint64_t needed = 0;
        for (size_t t = first; t < end && t < tiles.size(); ++t)
          needed += tiles[t];
        std::fprintf(stderr,
                     "render: rows %u to %u needed %llu translucent fragments, and %u fit; the render before had %llu "
                     "there\n",
                     plan[i].first, plan[i].end - 1, static_cast<unsigned long long>(needed), capacity,
                     static_cast<unsigned long long>(plan[i].needed));
      }
    }
    if (overflow && retries != kMaxRetries) {
      retries += 1;
      encode();
      wait(last);
      continue;
    }
    pending = false;
  }
  pay_barrier();
  if (was_pending && measured_start > 0 && last) {
    work = last->gpu_end - measured_start;
    measured_start = 0;
  }
}

} // namespace render
