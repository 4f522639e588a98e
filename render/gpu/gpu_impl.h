// The renderer's private state, shared by its set-up, frame encoding, texture
// cache, presentation and settings files.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/frame.h"
#include "render/gpu/gpu.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace render {

// One GL object name with its deleter; move-only.
template <void (*Delete)(GLuint)> class GlName {
public:
  GlName() = default;
  explicit GlName(GLuint id) : id_(id) {}
  ~GlName() { reset(); }
  GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  GlName& operator=(GlName&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_)
      Delete(id_);
    id_ = 0;
  }

private:
  GLuint id_ = 0;
};

namespace gl {
void delete_buffer(GLuint id);
void delete_texture(GLuint id);
void delete_framebuffer(GLuint id);
void delete_program(GLuint id);
void delete_shader(GLuint id);
void delete_sampler(GLuint id);
void delete_vertex_array(GLuint id);
void delete_query(GLuint id);
} // namespace gl

using GlBuffer = GlName<gl::delete_buffer>;
using GlTextureName = GlName<gl::delete_texture>;
using GlFramebuffer = GlName<gl::delete_framebuffer>;
using GlProgram = GlName<gl::delete_program>;
using GlShader = GlName<gl::delete_shader>;
using GlSampler = GlName<gl::delete_sampler>;
using GlVertexArray = GlName<gl::delete_vertex_array>;
using GlQuery = GlName<gl::delete_query>;

// A texture with its size; held by shared reference (a cache entry owns its
// texture, and a batch keeps the one it draws with).
struct Texture {
  GlTextureName name;
  unsigned width = 0;
  unsigned height = 0;
  unsigned levels = 1;
  GLenum format = GL_RGBA8;
  GLuint id() const { return name.get(); }
};
using TexturePtr = std::shared_ptr<Texture>;

// A pipeline: a program with the fixed-function state it draws with
// (blending, colour writes, depth, stencil marks).
struct Pipeline {
  std::shared_ptr<GlProgram> program;
  const char* vertex_entry = nullptr; // the entries it was linked from
  const char* fragment_entry = nullptr;
  bool shades = false; // shades strips: each state of a strip's record is drawn by a program of its own
  bool blending = false;
  GLenum source = GL_ONE;
  GLenum destination = GL_ZERO;
  bool colour_write = true;
  bool depth = false;       // draws render::Vertex data with a depth attachment
  bool marks = false;       // marks the stencil of every pixel it lists a fragment in
  GLenum mark = GL_REPLACE; // how: counting the fragments, or replacing the stencil with mark_value
  GLint mark_value = 1;
  std::string name;
};
using PipelinePtr = std::shared_ptr<const Pipeline>;

struct DepthState {
  GLenum compare = GL_ALWAYS;
  bool write = false;
};

// The shader's per-strip record (std140, 32 bytes).
struct DrawUniform {
  int32_t flags = 0;
  int32_t shading = 0;
  int32_t fog = 0;
  uint32_t blend = 0;
  float alpha_ref = 0;
  uint32_t order = 0;
  float lod_bias = 0;
  float pad = 0;
  bool operator==(const DrawUniform&) const = default;
};
static_assert(sizeof(DrawUniform) == 32);

struct FogUniform {
  std::array<float, 4> table_colour{};
  std::array<float, 4> vertex_colour{};
  std::array<float, 4> params{};
  std::array<float, 256> table{};
};
static_assert(sizeof(FogUniform) == 1072);

// One GPU submission (a command buffer): its fence and its timestamps.
struct Submission {
  GLsync fence = nullptr;
  GlQuery start;
  GlQuery end;
  bool timed = false;
  bool done = false;
  double gpu_start = 0; // seconds on the host clock, once done
  double gpu_end = 0;
  ~Submission();
};
using SubmissionPtr = std::shared_ptr<Submission>;

// A diagnostic run's times of the renderer's passes (SORVANE_PASS_LOG names
// the file): each pass is finished before the next begins, so that the time a
// pass takes is its own; one line a present, in ms, for the renders since.
enum Pass {
  kPassWait,     // the wait for the render before at a render's start
  kPassUploads,  // building the batches: texture decodes and uploads, vertices
  kPassClears,   // the per-pixel words, counters, depth and stencil
  kPassOpaque,   // opaque and punch-through strips
  kPassGather,   // translucent strips into the per-pixel lists
  kPassAdded,    // added layers behind or among the listed ones
  kPassSort,     // the lists sorted and blended, added layers in front of them added
  kPassCommit,   // the timer query, fence and flush
  kPassPresent,  // the picture into the window and the swap
  kPasses
};
struct PassTimes {
  std::FILE* log = nullptr;
  double mark = 0, cpu_mark = 0; // wall and process CPU (every thread) seconds
  unsigned renders = 0;
  std::array<double, kPasses> seconds{}, cpu{};
};

struct Gpu::Impl {
  struct Batch {
    uint32_t first = 0;
    uint32_t count = 0;
    uint8_t translucent = 0;
    uint8_t added = 0;
    uint32_t blend_key = 0;
    uint32_t depth_key = 0;
    TexturePtr texture;
    uint32_t sampler_key = 0;
    uint64_t scissor_x = 0, scissor_y = 0, scissor_width = 0, scissor_height = 0;
    DrawUniform draw;
  };

  struct Band {
    uint32_t first = 0; // target rows
    uint32_t end = 0;   // exclusive
    uint64_t needed = 0;
    bool operator==(const Band&) const = default;
  };

  // A rectangle of 16-pixel cells that translucent strips may cover: cells
  // [x0, x1) of one row of cells.
  struct CellRun {
    uint32_t x0 = 0, x1 = 0, row = 0;
  };

  struct CachedTexture {
    TexturePtr texture;
    uint64_t hash = 0;   // stored content hash of what was last uploaded
    uint64_t render = 0; // render number at which the content was last examined
  };

  // Shared with every presentation still being reported.
  struct Presented {
    std::atomic<double> presented{0.0};
    std::atomic<uint64_t> late{0};
    bool logging = false;
    std::mutex lock;
    std::vector<double> pacing_log;
    std::vector<std::pair<double, double>> latency_log;
  };

  explicit Impl(Gpu& owner);
  ~Impl();

  Gpu& gpu;

  // Context: the window's, or a hidden window of our own for off-screen work.
  SDL_Window* window = nullptr;
  SDL_Window* own_window = nullptr;
  SDL_GLContext context = nullptr;
  bool video_started = false;
  bool device = false; // create succeeded up to a drawing context
  bool ready = false;  // create succeeded
  std::string renderer_name;
  GLint max_block = 0;       // GL_MAX_SHADER_STORAGE_BLOCK_SIZE
  GLint max_texture = 0;     // GL_MAX_TEXTURE_SIZE
  GLint ubo_alignment = 256; // GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT
  bool anisotropic = false;  // sampler anisotropy available
  double clock_offset = 0;   // host seconds minus GPU timestamp seconds

  // Drawing size.
  unsigned scale = 1;
  unsigned refused_scale = 0; // the last scale asked for beyond the limit
  unsigned width = 640;
  unsigned height = 480;
  unsigned anisotropy = 1;
  unsigned bloom_level = 0;
  bool hud = true;
  bool english = false;

  // Stages compiled by entry name, and the fixed pipelines.
  std::map<std::string, GlShader> stages;
  PipelinePtr translucent, added, sort, sort_medium, sort_long, sort_short, sort_few, sort_several,
      copy, bloom_extract,
      bloom_average, bloom_blur, bloom_composite, window_present, window_present_tap, window_overlay;
  std::shared_ptr<GlProgram> geometry_program;
  // The programs of the pipelines that shade strips, by fragment entry and
  // shade key, linked when a strip first needs one.
  std::map<std::pair<std::string, uint32_t>, std::shared_ptr<GlProgram>> shading_programs;

  // Caches filled while frames are encoded.
  std::map<uint32_t, PipelinePtr> geometry_pipelines;
  std::map<uint32_t, DepthState> depth_states;
  std::map<uint32_t, GlSampler> samplers;
  GlSampler linear_sampler;
  TexturePtr white;

  // Vertex layout and buffers.
  GlVertexArray vertex_layout;
  GlVertexArray empty_layout;
  GlVertexArray cells_layout; // the cell rectangles' corners, two floats each
  GlBuffer cells_buffer;
  size_t cells_buffer_size = 0;
  GlBuffer vertex_buffer;
  size_t vertex_buffer_size = 0;
  GlBuffer order_buffer; // one word a vertex: its strip's place in the translucent list
  size_t order_buffer_size = 0;
  GlBuffer screen_buffer, fog_buffer, lists_buffer, pass_buffer, draw_buffer;
  size_t draw_buffer_size = 0;
  GlBuffer band_counters; // 256 counters: the nodes each band took from its shared region
  GlBuffer band_records;  // 256 BandNodes records, one aligned uniform slot each
  GlFramebuffer draw_fbo, pass_fbo, sort_fbo;

  // Size-dependent resources.
  TexturePtr depth;
  TexturePtr front; // the sums of the added layers in front of each pixel's list
  GlBuffer heads, farthest, nearest, tile_counts, nodes;
  uint32_t initial_capacity = 0;
  uint32_t capacity = 0;
  uint32_t capacity_limit = 0; // what one storage block of the device holds
  std::vector<Band> plan;

  // The rows of the per-pixel words that the renders since their last clear
  // may have written: the list heads by the last encode, the farthest and
  // nearest depths by every encode since they were last cleared.
  uint32_t heads_first = 0, heads_end = 0;
  uint32_t depths_first = 0, depths_end = 0;

  // Render targets by frame-buffer address.
  std::map<uint32_t, TexturePtr> targets;

  // The frame being encoded.
  std::vector<Vertex> triangles;
  std::vector<uint32_t> orders; // beside each vertex of triangles
  std::vector<Batch> batches;
  bool any_added = false; // whether any of them is an added strip
  // Where the frame's lists can lie: runs of cells by row, the first run of
  // each row of cells (and the end) for each sort pass, and the rows that
  // any list can lie in.
  // Runs of each sort pass in turn: the general, the long, the medium, the
  // several, the few and the short.
  static constexpr int kSortPasses = 6;
  std::vector<CellRun> cell_runs;
  std::array<std::vector<uint32_t>, kSortPasses> row_runs;
  uint32_t listed_first = 0, listed_end = 0;
  std::array<double, 4> clear_colour{0, 0, 0, 1};
  float background_depth = 0;
  float largest_w = 1;
  FogUniform fog{};

  // Pending render.
  bool pending = false;
  unsigned retries = 0;
  uint32_t pending_address = 0;
  SubmissionPtr last;
  uint64_t encodes = 0;

  // Presentation.
  std::optional<uint32_t> last_address;
  bool rendered = false;
  bool display_sync = false;
  double frame_start = 0;
  double measured_start = 0;
  double work = 0;
  std::shared_ptr<Presented> record = std::make_shared<Presented>();

  // Overlay.
  std::array<TexturePtr, 2> overlays;
  unsigned overlay_next = 0;
  TexturePtr overlay;

  // Bloom.
  TexturePtr bloom_output, bloom_a, bloom_b, bloom_c, bloom_d;
  TexturePtr bloom_source;
  uint64_t bloom_renders = ~uint64_t{0};
  uint64_t bloom_encodes = ~uint64_t{0};
  SubmissionPtr bloom_submission;

  PassTimes pass_times;
  bool gathering = false; // the main pass has reached the translucent strips
  // In a diagnostic run: finishes the work so far and counts the time since
  // the last mark to `which`.
  void pass_time(Pass which);
  // Finishes the work so far and marks the time without counting it.
  void pass_start();
  double now_seconds() const;
  // Writes the times since the last line and starts the next.
  void pass_line();

  // Texture cache.
  std::unordered_map<uint64_t, CachedTexture> cache;
  std::vector<uint32_t> scratch;

  // Set-up (gpu.cpp).
  // Makes the renderer's context current; false before create has succeeded.
  bool make_current();
  unsigned scale_limit() const;
  bool compile_stages(std::string& error);
  // One stage from its text; an empty name and the log when it does not compile.
  GlShader compile(const std::string& text, bool vertex, std::string& log);
  // A program of two stages; null, with the log printed under `name`, when they do not link.
  std::shared_ptr<GlProgram> link(const GlShader& vertex, const GlShader& fragment, const std::string& name);
  // The program that draws a strip of the record d with p: the one built for
  // its shade key (with `extra` bits of the frame's state), or p's general one
  // when that could not be built.
  const GlProgram* shading_program(const Pipeline& p, const DrawUniform& d, uint32_t extra = 0);
  PipelinePtr pipeline(const char* vertex, const char* fragment, GLenum colour_format, bool with_depth,
                       void (*colour_setup)(Pipeline&));
  void allocate_targets();
  PipelinePtr geometry_pipeline(uint32_t blend_key);
  const DepthState& depth_state(uint32_t depth_key);
  GLuint sampler(uint32_t sampler_key);
  TexturePtr target(uint32_t address);
  TexturePtr make_texture(unsigned w, unsigned h, unsigned levels, GLenum format);
  void use_pipeline(const Pipeline& p);
  void attach(GLuint fbo, const Texture& colour, const Texture* depth_texture);
  SubmissionPtr begin_submission();
  void commit(const SubmissionPtr& s);
  void wait(const SubmissionPtr& s);
  bool read_back(const Texture& texture, unsigned level, std::vector<uint32_t>& pixels, unsigned& w, unsigned& h);
  // One full-screen triangle into `output` with up to three sources.
  void pass(const Pipeline& p, const Texture& output, const Texture* a, const Texture* b, const Texture* c,
            float step_x, float step_y, int taps, float strength);

  // Frame encoding (encode.cpp).
  void build(const Frame& frame, const Hardware& hardware);
  void encode();
  void complete();
  // The barrier after a render's last pass, paid before anything reads what it wrote.
  void pay_barrier();
  bool barrier_owed = false;
  void encode_draws(uint32_t band_index, const Band& band, const Pipeline* pipeline);
  // The cells that the translucent strips' triangles may cover, as runs.
  void place_cells();
  std::vector<uint32_t> read_counters(const GlBuffer& buffer, size_t count);
  // Translucent fragments that asked for a node in each tile of the last encode.
  std::vector<uint32_t> read_tile_counts();

  // Texture cache (texture_cache.cpp).
  TexturePtr texture(const Draw& draw, const Frame& frame, const Hardware& hardware, uint64_t render_number,
                     uint64_t& decodes, uint64_t& failures);
  void trim(uint64_t render_count);

  // Presentation (present.cpp).
  TexturePtr bloom(const TexturePtr& source);
  static void on_presented(Presented& record, double t, double target, double half_refresh, double press);
  void summaries();
};

// Planning of the bands from the translucent fragments each 16-row slice needed.
std::vector<Gpu::Impl::Band> plan_bands(const uint32_t* counts, size_t slices, uint64_t budget);

// Translucent fragments take their nodes by tiles of 16 rows and 64 columns,
// so that fragments of different parts of the screen do not contend for one
// counter: each tile of a band has a region of the pool of its own, taken by
// the tile's counter, and what a tile needs beyond it comes from the band's
// shared region through the band's counter. Half the pool is shared.
constexpr uint32_t kTileColumns = 64;
// The stencil counts each pixel's translucent fragments, added ones too (up
// to 255). Pixels of more than 128 are sorted first, by the general sort,
// which clears their stencil; then those of more than 64, 32, 16 and four,
// whose lists are of 128, 64, 32 and 16 layers at most, by sorts of their
// own, each of a network of its length, which clear theirs; the others, of
// four at most, by a last.
constexpr GLint kShortLayers = 4;
constexpr GLint kFewLayers = 16;
constexpr GLint kSeveralLayers = 32;
constexpr GLint kMediumLayers = 64;
constexpr GLint kLongLayers = 128;
constexpr uint32_t kCounterStride = 16; // words from one tile's counter to the next: a cache line each
struct BandNodes {
  uint32_t first_tile = 0;  // the band's first tile (tiles run along rows of tiles)
  uint32_t per_tile = 0;    // nodes in each tile's region
  uint32_t shared_base = 0; // first node of the shared region
  uint32_t pad = 0;
};
static_assert(sizeof(BandNodes) == 16);
uint32_t tiles_across(uint32_t width);
BandNodes band_nodes(const Gpu::Impl::Band& band, uint32_t width, uint32_t capacity);

// Texture cache keys and content hashes.
uint64_t texture_key(const TextureFormat& format, uint32_t palette_format);
uint64_t content_hash(const uint8_t* bytes, size_t size);
uint64_t continue_hash(uint64_t h, const uint8_t* bytes, size_t size);

// The English text substitution of the game's texture pictures.
bool has_english(unsigned long long key);
void write_english(unsigned long long key, unsigned width, unsigned height, std::vector<unsigned>& pixels);

} // namespace render
