// Set-up of the GL renderer: the context, the programs and their fixed state,
// the caches of pipelines, depth states and samplers, the size-dependent
// buffers, and the settings and read-back operations.
#include "render/gpu/gpu.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "render/gpu/gpu_impl.h"
#include "render/gpu/shaders.h"
#include "runtime/variables.h"

namespace render {

namespace gl {
// Brings up an OpenGL 4.3 core context through SDL and keeps the GL objects that drawing needs,
// all owned by Gpu::Impl. Gpu::create runs first and once: it checks the context, reads the device
// limits, settles the scale, compiles the shader stages, links them into pipelines and allocates
// the buffers, and sets the ready flag last. Operations that touch GL go through make_current,
// which refuses until that flag is set. Pipelines, depth states, samplers and targets are made on
// first use and kept under integer keys. GPU work is bracketed by begin_submission and commit, and
// wait turns its timestamps into seconds on the CPU's clock.
void delete_buffer(GLuint id) { glDeleteBuffers(1, &id); }
void delete_texture(GLuint id) { glDeleteTextures(1, &id); }
void delete_framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void delete_program(GLuint id) { glDeleteProgram(id); }
void delete_shader(GLuint id) { glDeleteShader(id); }
void delete_sampler(GLuint id) { glDeleteSamplers(1, &id); }
void delete_vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
void delete_query(GLuint id) { glDeleteQueries(1, &id); }
} // namespace gl

namespace {

// At scale 8 the picture is 5120 by 3840, and 3840 rows in slices of 16 give the 240.
constexpr unsigned kMaxScale = 8;         // 240 slices at most, within the 256 band counters
// Caps the pool that allocate_targets first asks for: 4 x 2560 x 1920 = 19,660,800 nodes. The
// device's block size is a separate limit, applied after this one.
constexpr uint32_t kNodeCap = 19'660'800; // 4 nodes a pixel at scale 4
constexpr GLenum kMaxAnisotropy = 0x84FE; // GL_TEXTURE_MAX_ANISOTROPY
constexpr unsigned kBandCounters = 256;

// Creates a buffer through the copy-write target, so bindings that drawing uses, such as the
// uniform and storage ones, stay as they were. With null data the contents are undefined until
// something writes them. The caller owns the returned name.
GLuint make_buffer(size_t size, const void* data, GLenum usage) {
  GLuint id = 0;
  glGenBuffers(1, &id);
  glBindBuffer(GL_COPY_WRITE_BUFFER, id);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), data, usage);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  return id;
}

// Maps a 3-bit blend code to a GL factor. Codes 2 and 3 mean the colour of the other operand, so
// the result depends on the side: code 2 is the destination's colour when used as source factor,
// and the source's colour when used as destination factor. Higher bits are ignored.
GLenum blend_factor(uint32_t instruction, bool source) {
  switch (instruction & 7) {
  case 0:
    return GL_ZERO;
  case 1:
    return GL_ONE;
  case 2:
    return source ? GL_DST_COLOR : GL_SRC_COLOR;
  case 3:
    return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
  case 4:
    return GL_SRC_ALPHA;
  case 5:
    return GL_ONE_MINUS_SRC_ALPHA;
  case 6:
    return GL_DST_ALPHA;
  default:
    return GL_ONE_MINUS_DST_ALPHA;
  }
}

// Result is source plus destination, which does not depend on the order in which the fragments
// arrive.
void one_plus_one(Pipeline& p) {
  p.blending = true;
  p.source = GL_ONE;
  p.destination = GL_ONE;
}
// An added fragment may join a list: it counts towards the list's length.
void one_plus_one_marking(Pipeline& p) {
  one_plus_one(p);
  p.marks = true;
  p.mark = GL_INCR;
}
// For fragments that leave no colour but are counted in the stencil. GL_INCR stops at 255 instead
// of wrapping to 0, so a pixel with very many fragments never looks like one with none.
void no_colour(Pipeline& p) {
  p.colour_write = false;
  p.marks = true;
  p.mark = GL_INCR;
}
// Expects colour already multiplied by its alpha: a source with alpha 0.25 is added as it is, over
// 75% of what was there.
void over(Pipeline& p) {
  p.blending = true;
  p.source = GL_ONE;
  p.destination = GL_ONE_MINUS_SRC_ALPHA;
}

} // namespace

// A fence is a sync object rather than an integer name, so it has its own delete call here. A
// submission that was never committed has none.
Submission::~Submission() {
  if (fence)
    glDeleteSync(fence);
}

Gpu::Impl::Impl(Gpu& owner) : gpu(owner) {}

// Tears down in dependency order: the GPU's pending work, the GL objects, the context, the window,
// then SDL's video. It also runs after a create that stopped half way, so each stage is tested
// before it is undone.
Gpu::Impl::~Impl() {
  if (context) {
    // Deleting GL objects acts on the current context, so this one has to be current before any
    // handle below is reset.
    SDL_GL_MakeCurrent(window ? window : own_window, context);
    if (last)
      wait(last);
    summaries();
    // Every GL object goes before the context that owns it.
    cache.clear();
    targets.clear();
    batches.clear();
    overlays = {};
    overlay.reset();
    bloom_output.reset(), bloom_a.reset(), bloom_b.reset(), bloom_c.reset(), bloom_d.reset(), bloom_source.reset();
    last.reset();
    bloom_submission.reset();
    geometry_pipelines.clear();
    translucent.reset(), added.reset(), sort.reset(), sort_medium.reset(), sort_long.reset(),
        sort_short.reset(), sort_few.reset(), sort_several.reset(), copy.reset();
    bloom_extract.reset(), bloom_average.reset(), bloom_blur.reset(), bloom_composite.reset();
    window_present.reset(), window_present_tap.reset(), window_overlay.reset();
    geometry_program.reset();
    shading_programs.clear();
    stages.clear();
    samplers.clear();
    linear_sampler.reset();
    white.reset();
    depth.reset();
    front.reset();
    for (GlBuffer* b : {&vertex_buffer, &order_buffer, &screen_buffer, &fog_buffer, &lists_buffer, &pass_buffer,
                        &draw_buffer, &cells_buffer, &band_counters, &band_records, &heads, &farthest, &nearest, &tile_counts, &nodes})
      b->reset();
    draw_fbo.reset(), pass_fbo.reset(), sort_fbo.reset();
    vertex_layout.reset(), empty_layout.reset(), cells_layout.reset();
    // The context is released from the thread before it is deleted.
    SDL_GL_MakeCurrent(window ? window : own_window, nullptr);
    SDL_GL_DeleteContext(context);
  } else {
    summaries();
  }
  if (pass_times.log)
    std::fclose(pass_times.log);
  // Only the hidden window made by create is destroyed. A window passed in by the caller remains
  // the caller's.
  if (own_window)
    SDL_DestroyWindow(own_window);
  // Balances the SDL_InitSubSystem in create, and is skipped when the program had started SDL
  // video itself.
  if (video_started)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Gpu::Gpu() : impl_(std::make_unique<Impl>(*this)) {}
// Defaulted here and not in the header, because the unique_ptr needs the complete Impl type to
// delete it.
Gpu::~Gpu() = default;

// Compiles each entry point once and files it under its name, where pipeline() looks it up. The
// bool beside a name is true for a vertex stage. The first failure ends the loop, with the entry's
// name and the driver's log in the error text.
bool Gpu::Impl::compile_stages(std::string& error) {
  static const std::pair<const char*, bool> entries[] = {
      {"geometry_vertex", true},    {"cells_vertex", true},          {"present_vertex", true},
      {"geometry_fragment", false}, {"translucent_fragment", false}, {"added_fragment", false},
      {"sort_fragment", false},        {"sort_medium", false},
      {"sort_long", false},         {"sort_short", false},           {"sort_few", false},
      {"sort_several", false},      {"present_fragment", false},
      {"present_tap", false},
      {"bloom_extract", false},     {"bloom_blur", false},           {"bloom_composite", false}};
  for (auto [entry, vertex] : entries) {
    std::string log;
    GlShader shader = compile(shaders::stage_text(entry, vertex), vertex, log);
    if (!shader) {
      error = "the shaders do not compile: " + std::string(entry) + ": " + log;
      return false;
    }
    // Kept after the fixed pipelines are linked, because shading_program links the vertex stages
    // again with specialised fragment stages.
    stages[entry] = std::move(shader);
  }
  return true;
}

// Returns an empty shader on failure and puts the driver's message in the log. The log is not
// touched on success.
GlShader Gpu::Impl::compile(const std::string& text, bool vertex, std::string& log) {
  GlShader shader(glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER));
  const char* p = text.c_str();
  glShaderSource(shader.get(), 1, &p, nullptr);
  glCompileShader(shader.get());
  GLint ok = 0;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok)
    return shader;
  GLint length = 0;
  glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so that strlen below has a terminator even if the driver reports a
  // length of 0. The resize then drops the padding and the terminator.
  log.assign(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader.get(), length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  return GlShader();
}

// Links two compiled stages into a program of its own. On failure it prints the driver's log under
// the given name and returns null, so callers must test the result.
std::shared_ptr<GlProgram> Gpu::Impl::link(const GlShader& vertex, const GlShader& fragment, const std::string& name) {
  auto program = std::make_shared<GlProgram>(glCreateProgram());
  glAttachShader(program->get(), vertex.get());
  glAttachShader(program->get(), fragment.get());
  glLinkProgram(program->get());
  // Detached once linked: the program no longer needs the stage objects, and would otherwise keep
  // a deleted stage alive for as long as it is attached.
  glDetachShader(program->get(), vertex.get());
  glDetachShader(program->get(), fragment.get());
  GLint ok = 0;
  glGetProgramiv(program->get(), GL_LINK_STATUS, &ok);
  if (ok)
    return program;
  GLint length = 0;
  glGetProgramiv(program->get(), GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program->get(), length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  std::fprintf(stderr, "render: pipeline %s: %s\n", name.c_str(), log.c_str());
  return nullptr;
}

// Picks the program specialised for this draw's shading, compiling it when its key is first met.
// Pipelines that do not shade use their own program. The pointer is borrowed from the map or the
// pipeline, and the caller must not delete it.
const GlProgram* Gpu::Impl::shading_program(const Pipeline& p, const DrawUniform& d, uint32_t extra) {
  if (!p.shades)
    return p.program.get();
  const uint32_t key = shaders::shade_key(d.flags, d.shading, d.fog) | extra;
  // The fragment entry is part of the key, since different fragment stages can share the same
  // shade key.
  auto found = shading_programs.find({p.fragment_entry, key});
  if (found == shading_programs.end()) {
    std::shared_ptr<GlProgram> program;
    std::string log;
    GlShader stage = compile(shaders::stage_text(p.fragment_entry, false, key), false, log);
    if (!stage)
      std::fprintf(stderr, "render: %s for shade key %u does not compile: %s\n", p.fragment_entry, key, log.c_str());
    else
      program = link(stages[p.vertex_entry], stage, p.name);
    // A failure is stored too, as a null program. A variant that does not build is thus tried and
    // reported once, not at each draw.
    found = shading_programs.emplace(std::pair<std::string, uint32_t>{p.fragment_entry, key}, program).first;
  }
  // Without a specialised program the draw falls back to the pipeline's general one.
  return found->second ? found->second.get() : p.program.get();
}

// Links two stages that compile_stages has filed and describes the fixed state that goes with
// them. Returns null if a name is unknown or the link fails. The optional colour_setup fills in
// blending, colour mask and stencil marking; null leaves Pipeline's defaults.
PipelinePtr Gpu::Impl::pipeline(const char* vertex, const char* fragment, GLenum colour_format, bool with_depth,
                                void (*colour_setup)(Pipeline&)) {
  (void)colour_format; // the target's own format decides in GL
  auto v = stages.find(vertex), f = stages.find(fragment);
  if (v == stages.end() || f == stages.end()) {
    std::fprintf(stderr, "render: pipeline %s/%s: %s\n", vertex, fragment, "no such function");
    return nullptr;
  }
  const std::string name = std::string(vertex) + "/" + fragment;
  auto program = link(v->second, f->second, name);
  if (!program)
    return nullptr;
  auto p = std::make_shared<Pipeline>();
  p->program = std::move(program);
  // The entry names are held as plain pointers, so they must outlive the pipeline. The callers
  // here pass string literals.
  p->vertex_entry = vertex;
  p->fragment_entry = fragment;
  // Pipelines built on the geometry vertex stage are the ones that shading_program may specialise.
  p->shades = std::strcmp(vertex, "geometry_vertex") == 0;
  p->depth = with_depth;
  p->name = name;
  if (colour_setup)
    colour_setup(*p);
  return p;
}

// Returns true at once if an earlier call succeeded, ignoring the new arguments. On failure it
// returns false with the reason in the error text, and what was made so far is left for the
// destructor.
bool Gpu::create(SDL_Window* window, unsigned scale, std::string& error) {
  Impl& m = *impl_;
  if (m.ready)
    return true;
  unsigned asked = std::max(scale, 1u);

  // The context: on the window's surface, or on a hidden window of our own.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no OpenGL device: SDL: ") + SDL_GetError();
      return false;
    }
    m.video_started = true;
  }
  // SDL reads these attributes when the window and the context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* surface = window;
  if (!surface) {
    m.own_window = SDL_CreateWindow("render", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m.own_window) {
      error = std::string("no OpenGL device: ") + SDL_GetError();
      return false;
    }
    surface = m.own_window;
  }
  m.context = SDL_GL_CreateContext(surface);
  if (!m.context) {
    error = std::string("no OpenGL device: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(surface, m.context);
  // The version can be asked only with a context current. epoxy reports 4.3 as 43. Clip control
  // joined the core in 4.5, hence the extension test for the versions below.
  if (epoxy_gl_version() < 43) {
    error = "no OpenGL device: OpenGL 4.3 is needed";
    return false;
  }
  // Depth 0..1 and an upper-left origin, as the console's picture is addressed.
  if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
    error = "no OpenGL device: clip control is needed";
    return false;
  }
  // From here on driver() reports the renderer's name, even if a later step of create fails.
  m.device = true;
  if (const GLubyte* name = glGetString(GL_RENDERER))
    m.renderer_name = reinterpret_cast<const char*>(name);
  glGetIntegerv(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &m.max_block);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m.max_texture);
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &m.ubo_alignment);
  // Also the spacing of the records in band_records, which is therefore never below 32 bytes.
  m.ubo_alignment = std::max(m.ubo_alignment, 32);
  m.anisotropic = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                  epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  {
    // GPU timestamps count nanoseconds on their own clock. If that clock reads 5.0 s when now() is
    // 12.0 s, the offset is 7.0, and wait later places a GPU time of 5.5 s at 12.5 s.
    GLint64 t = 0;
    glGetInteger64v(GL_TIMESTAMP, &t);
    m.clock_offset = now() - static_cast<double>(t) * 1e-9;
  }

  // Needs the limits read above. A scale that is too large is lowered with a message instead of
  // failing.
  unsigned s = std::min(asked, m.scale_limit());
  if (s != asked) {
    std::fprintf(stderr, "render: a scale of %u does not fit the GPU's buffers; drawing at scale %u\n", asked, s);
    // Remembered so that set_scale does not repeat the message when the same scale is asked again.
    m.refused_scale = asked;
  }
  m.scale = s;
  m.width = 640 * s;
  m.height = 480 * s;

  // The programs.
  if (!m.compile_stages(error))
    return false;

  // The vertex layout of render::Vertex; colours are fetched from the bytes
  // B, G, R, A of the ARGB words.
  {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    m.vertex_layout = GlVertexArray(vao);
    glBindVertexArray(vao);
    glEnableVertexAttribArray(0);
    // Offsets follow the vertex in memory: three floats at 0, two floats at 12, and two packed
    // colours at 20 and 24, ending at byte 28. A change to the vertex struct has to be matched
    // here.
    glVertexAttribFormat(0, 3, GL_FLOAT, GL_FALSE, 0);
    glEnableVertexAttribArray(1);
    glVertexAttribFormat(1, 2, GL_FLOAT, GL_FALSE, 12);
    glEnableVertexAttribArray(2);
    glVertexAttribFormat(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 20);
    glEnableVertexAttribArray(3);
    glVertexAttribFormat(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24);
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribBinding(a, 0);
    // Each vertex's strip place in the translucent list, from a buffer of its own.
    glEnableVertexAttribArray(4);
    // The integer form hands the shader the exact 32-bit value; glVertexAttribFormat would convert
    // it to float.
    glVertexAttribIFormat(4, 1, GL_UNSIGNED_INT, 0);
    glVertexAttribBinding(4, 1);
    // A core profile refuses to draw without a vertex array bound, so passes that read no
    // attributes bind this empty one.
    glGenVertexArrays(1, &vao);
    m.empty_layout = GlVertexArray(vao);
    glGenVertexArrays(1, &vao);
    m.cells_layout = GlVertexArray(vao);
    // A layout of two floats per vertex, taken from binding 0.
    glBindVertexArray(vao);
    glEnableVertexAttribArray(0);
    glVertexAttribFormat(0, 2, GL_FLOAT, GL_FALSE, 0);
    glVertexAttribBinding(0, 0);
    glBindVertexArray(0);
  }

  // The fixed pipelines.
  m.translucent = m.pipeline("geometry_vertex", "translucent_fragment", GL_RGBA8, true, no_colour);
  m.added = m.pipeline("geometry_vertex", "added_fragment", GL_RGBA8, true, one_plus_one_marking);
  m.sort = m.pipeline("cells_vertex", "sort_fragment", GL_RGBA8, false, nullptr);
  m.sort_medium = m.pipeline("cells_vertex", "sort_medium", GL_RGBA8, false, nullptr);
  m.sort_long = m.pipeline("cells_vertex", "sort_long", GL_RGBA8, false, nullptr);
  m.sort_short = m.pipeline("cells_vertex", "sort_short", GL_RGBA8, false, nullptr);
  m.sort_few = m.pipeline("cells_vertex", "sort_few", GL_RGBA8, false, nullptr);
  m.sort_several = m.pipeline("cells_vertex", "sort_several", GL_RGBA8, false, nullptr);
  m.copy = m.pipeline("present_vertex", "present_fragment", GL_RGBA8, false, nullptr);
  m.bloom_extract = m.pipeline("present_vertex", "bloom_extract", GL_RGBA16F, false, nullptr);
  // The same two stages as copy. The colour format passed here changes nothing, as pipeline()
  // ignores it.
  m.bloom_average = m.pipeline("present_vertex", "present_fragment", GL_RGBA16F, false, nullptr);
  m.bloom_blur = m.pipeline("present_vertex", "bloom_blur", GL_RGBA16F, false, nullptr);
  m.bloom_composite = m.pipeline("present_vertex", "bloom_composite", GL_RGBA8, false, nullptr);
  // Any one of these missing makes create fail. The general geometry program below is treated
  // differently: without it, geometry_pipeline hands out null.
  if (!m.translucent || !m.added || !m.sort || !m.sort_medium || !m.sort_long || !m.sort_short || !m.sort_few || !m.sort_several ||
      !m.copy || !m.bloom_extract || !m.bloom_average || !m.bloom_blur || !m.bloom_composite) {
    error = "the pipelines do not build";
    return false;
  }
  // Only the program is kept. geometry_pipeline builds one pipeline per blend mode around it, with
  // no further linking.
  if (auto p = m.pipeline("geometry_vertex", "geometry_fragment", GL_RGBA8, true, nullptr))
    m.geometry_program = p->program;

  // Linear sampler, white texture, buffers.
  {
    GLuint id = 0;
    glGenSamplers(1, &id);
    m.linear_sampler = GlSampler(id);
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamped, so that filtering at the border of a picture does not blend in the opposite edge.
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  m.white = m.make_texture(1, 1, 1, GL_RGBA8);
  {
    const uint32_t texel = 0xFFFFFFFF;
    glBindTexture(GL_TEXTURE_2D, m.white->id());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // One 32-bit counter per band, 1024 bytes in all.
  m.band_counters = GlBuffer(make_buffer(kBandCounters * 4, nullptr, GL_DYNAMIC_READ));
  // One record per band, spaced by the uniform offset alignment so that each can start a uniform
  // range. With an alignment of 256 this is 256 x 256 = 65,536 bytes.
  m.band_records =
      GlBuffer(make_buffer(kBandCounters * static_cast<size_t>(m.ubo_alignment), nullptr, GL_DYNAMIC_DRAW));
  m.screen_buffer = GlBuffer(make_buffer(16, nullptr, GL_DYNAMIC_DRAW));
  m.fog_buffer = GlBuffer(make_buffer(sizeof(FogUniform), nullptr, GL_DYNAMIC_DRAW));
  m.lists_buffer = GlBuffer(make_buffer(16, nullptr, GL_DYNAMIC_DRAW));
  // Exactly the four 4-byte parameters that pass() uploads.
  m.pass_buffer = GlBuffer(make_buffer(16, nullptr, GL_DYNAMIC_DRAW));
  for (GlFramebuffer* f : {&m.draw_fbo, &m.pass_fbo, &m.sort_fbo}) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    *f = GlFramebuffer(id);
  }
  // Comes after the framebuffers are generated, because it clears a texture through pass_fbo.
  m.allocate_targets();
  if (const char* path = std::getenv(variables::kPassLog)) {
    // If the file does not open, the log stays null and the pass timing functions return at once,
    // as they do when the variable is unset.
    m.pass_times.log = std::fopen(path, "w");
    if (m.pass_times.log)
      std::fprintf(m.pass_times.log, "renders; wall ms: wait uploads clears opaque gather added sort commit "
                                     "present; the same as process CPU ms\n");
  }

  if (window) {
    m.window = window;
    m.record->logging = std::getenv(variables::kPacing) != nullptr;
    // Interval 0 makes a buffer swap return without waiting for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    m.display_sync = false;
    m.window_present = m.pipeline("present_vertex", "present_fragment", GL_RGBA8, false, nullptr);
    m.window_present_tap = m.pipeline("present_vertex", "present_tap", GL_RGBA8, false, nullptr);
    m.window_overlay = m.pipeline("present_vertex", "present_tap", GL_RGBA8, false, over);
  }
  // Set last, because make_current refuses all work until then.
  m.ready = true;
  return true;
}

// Every per-pixel buffer is one storage block and the targets are textures, so
// the scale stops where the device's limits do, and at 240 slices of rows
// (within the 256 band counters).
unsigned Gpu::Impl::scale_limit() const {
  // Steps down from 8 until a row fits in a texture and four bytes per pixel fit in one storage
  // block. With a block limit of 16,777,216 bytes, scale 4 needs 19,660,800 and is refused, while
  // scale 3 needs 11,059,200 and is taken. Scale 1 is returned without a test. The width alone is
  // checked because it exceeds the height.
  unsigned limit = kMaxScale;
  while (limit > 1 && (640ull * limit > static_cast<uint64_t>(max_texture) ||
                       640ull * 480 * limit * limit * 4 > static_cast<uint64_t>(max_block)))
    limit--;
  return limit;
}

double Gpu::Impl::now_seconds() const { return gpu.now(); }

namespace {
// CPU seconds spent by all threads of the process together, so over a pass it can exceed the wall
// time.
double process_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

// Sets the first mark of a timed run. glFinish drains earlier work so that it is not charged to
// the first pass. The stall is paid only while a log is open.
void Gpu::Impl::pass_start() {
  if (!pass_times.log)
    return;
  glFinish();
  pass_times.mark = now_seconds();
  pass_times.cpu_mark = process_cpu();
}

// Charges the time since the last mark to the given pass and moves the mark on, so passes are
// timed back to back with one call at the end of each. glFinish makes the pass's GPU work count in
// its wall time.
void Gpu::Impl::pass_time(Pass which) {
  if (!pass_times.log)
    return;
  glFinish();
  const double t = now_seconds(), c = process_cpu();
  pass_times.seconds[which] += t - pass_times.mark;
  pass_times.cpu[which] += c - pass_times.cpu_mark;
  pass_times.mark = t;
  pass_times.cpu_mark = c;
}

// Writes one line, the wall times and then the CPU times in milliseconds, and starts the sums
// again from zero. The figures are totals over the number of renders in the first column, not
// averages. Their order has to match the header that create writes.
void Gpu::Impl::pass_line() {
  if (!pass_times.log)
    return;
  std::fprintf(pass_times.log, "%u", pass_times.renders);
  for (double s : pass_times.seconds)
    std::fprintf(pass_times.log, " %.3f", s * 1e3);
  for (double s : pass_times.cpu)
    std::fprintf(pass_times.log, " %.3f", s * 1e3);
  std::fputc('\n', pass_times.log);
  std::fflush(pass_times.log); // the run may end without closing the log
  pass_times.renders = 0;
  pass_times.seconds = {};
  pass_times.cpu = {};
}

// Returns false until create has succeeded, which lets callers use it as their guard. The switch
// is skipped when the context is already current.
bool Gpu::Impl::make_current() {
  if (!ready)
    return false;
  SDL_Window* surface = window ? window : own_window;
  if (SDL_GL_GetCurrentContext() != context)
    SDL_GL_MakeCurrent(surface, context);
  return true;
}

// Makes a texture with immutable storage: its size, format and level count are fixed, so another
// size needs another texture. Returns null if GL reports an error. The contents start undefined.
TexturePtr Gpu::Impl::make_texture(unsigned w, unsigned h, unsigned levels, GLenum format) {
  GLuint id = 0;
  // Clears errors left by earlier calls, so that the check at the end sees only those of this
  // texture.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &id);
  auto t = std::make_shared<Texture>();
  t->name = GlTextureName(id);
  t->width = w;
  t->height = h;
  t->levels = levels;
  t->format = format;
  glBindTexture(GL_TEXTURE_2D, id);
  glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), format, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
  // Limits sampling to the levels that exist: one level gives a maximum of 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  glBindTexture(GL_TEXTURE_2D, 0);
  if (glGetError() != GL_NO_ERROR)
    return nullptr;
  return t;
}

// Makes everything whose size follows the picture, for create and again for each change of scale.
// At scale 1 there are 307,200 pixels, so each per-pixel buffer takes 1,228,800 bytes and the pool
// asks for 1,228,800 nodes of 16 bytes. The width, height and device limits must be set
// beforehand.
void Gpu::Impl::allocate_targets() {
  const uint64_t pixels = uint64_t{width} * height;
  // The stencil beside the depth marks the pixels that hold a list, so that
  // the sort pass shades only those.
  depth = make_texture(width, height, 1, GL_DEPTH32F_STENCIL8);
  // The sums of the added layers in front start at zero, and each sort
  // leaves them so.
  front = make_texture(width, height, 1, GL_RGBA16F);
  if (front) {
    const float none[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, pass_fbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, front->id(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    // The scissor also clips buffer clears, and one left on would leave part of the texture
    // unwritten.
    glDisable(GL_SCISSOR_TEST);
    glClearBufferfv(GL_COLOR, 0, none);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  heads = GlBuffer(make_buffer(pixels * 4, nullptr, GL_DYNAMIC_COPY));
  farthest = GlBuffer(make_buffer(pixels * 4, nullptr, GL_DYNAMIC_COPY));
  nearest = GlBuffer(make_buffer(pixels * 4, nullptr, GL_DYNAMIC_COPY));
  // The counters, unlike the per-pixel buffers, start at zero. There is a row of tiles for every
  // 16 rows of the picture, 30 rows of them at scale 1.
  std::vector<uint32_t> zero(size_t{height / 16} * tiles_across(width) * kCounterStride, 0);
  tile_counts = GlBuffer(make_buffer(zero.size() * 4, zero.data(), GL_DYNAMIC_READ));
  initial_capacity = static_cast<uint32_t>(std::min<uint64_t>(4 * pixels, kNodeCap));
  // One storage block of the device bounds the pool; the band plan then simply
  // draws more bands.
  capacity_limit = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(max_block) / 16, 0xFFFFFFF0u));
  // The smaller of the two wins: a block limit of 16,777,216 bytes holds 1,048,576 nodes, fewer
  // than the 1,228,800 wanted at scale 1.
  capacity = std::min(initial_capacity, capacity_limit);
  nodes = GlBuffer(make_buffer(uint64_t{capacity} * 16, nullptr, GL_DYNAMIC_COPY));
  // Starts with a single band over the whole height, replacing a plan made for other buffers.
  plan = {Band{0, height, 0}};
  // Fresh buffers hold anything.
  heads_first = depths_first = 0;
  heads_end = depths_end = height;
}

// Finds or builds the pipeline for a blend mode: bits 0 to 2 hold the source code, bits 3 to 5 the
// destination's. Key 44 gives source 4 and destination 5, which is ordinary alpha blending. A null
// result is cached as well, so callers must test for it.
PipelinePtr Gpu::Impl::geometry_pipeline(uint32_t blend_key) {
  auto found = geometry_pipelines.find(blend_key);
  if (found != geometry_pipelines.end())
    return found->second;
  PipelinePtr made;
  if (geometry_program) {
    auto p = std::make_shared<Pipeline>();
    p->program = geometry_program;
    p->vertex_entry = "geometry_vertex";
    p->fragment_entry = "geometry_fragment";
    p->shades = true;
    p->depth = true;
    uint32_t src = blend_key & 7, dst = (blend_key >> 3) & 7;
    // Source times one plus destination times zero is a plain overwrite, so blending is switched
    // off for key 1.
    p->blending = !(src == 1 && dst == 0);
    p->source = blend_factor(src, true);
    p->destination = blend_factor(dst, false);
    p->name = "geometry_vertex/geometry_fragment";
    made = p;
  }
  geometry_pipelines.emplace(blend_key, made);
  return made;
}

const DepthState& Gpu::Impl::depth_state(uint32_t depth_key) {
  auto found = depth_states.find(depth_key);
  if (found != depth_states.end())
    return found->second;
  // The PowerVR's compare modes in the order GL_NEVER .. GL_ALWAYS; depth is
  // 1/w, so greater is nearer.
  DepthState s;
  // The GL compare constants are consecutive, so the low three bits are simply added. Key 14 has 6
  // there, which gives GL_GEQUAL, and bit 3 set, which turns depth writes on.
  s.compare = GL_NEVER + (depth_key & 7);
  s.write = (depth_key & 8) != 0;
  return depth_states.emplace(depth_key, s).first->second;
}

// Finds or builds the sampler for a key of seven flag bits: filter, mipmaps, trilinear, clamp S,
// clamp T, flip S and flip T, from bit 0 upwards. Key 43 is filtered with the nearest mipmap
// level, clamped in S although its flip bit is set, and repeating in T. The trilinear bit has no
// effect without mipmaps.
GLuint Gpu::Impl::sampler(uint32_t key) {
  auto found = samplers.find(key);
  if (found != samplers.end())
    return found->second.get();
  GLuint id = 0;
  glGenSamplers(1, &id);
  bool filtered = key & 1, mipmapped = key & 2, trilinear = key & 4;
  GLenum min = filtered ? GL_LINEAR : GL_NEAREST;
  if (mipmapped)
    min = filtered ? (trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                   : (trilinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
  glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min));
  glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  // The anisotropy is fixed into the sampler when it is built, which is why set_anisotropy empties
  // this cache. Unfiltered samplers stay at 1.
  if (anisotropic)
    glSamplerParameterf(id, kMaxAnisotropy, filtered ? static_cast<float>(anisotropy) : 1.0f);
  auto wrap = [](bool clamp, bool flip) -> GLint {
    return clamp ? GL_CLAMP_TO_EDGE : flip ? GL_MIRRORED_REPEAT : GL_REPEAT; // clamp goes before flip
  };
  glSamplerParameteri(id, GL_TEXTURE_WRAP_S, wrap(key & 8, key & 32));
  glSamplerParameteri(id, GL_TEXTURE_WRAP_T, wrap(key & 16, key & 64));
  samplers.emplace(key, GlSampler(id));
  return id;
}

// Finds or makes the colour target for an address. A texture that could not be made is stored as
// null and not tried again here, so callers must test the result. A new target has undefined
// contents.
TexturePtr Gpu::Impl::target(uint32_t address) {
  auto found = targets.find(address);
  if (found != targets.end())
    return found->second;
  TexturePtr t = make_texture(width, height, 1, GL_RGBA8);
  targets.emplace(address, t);
  return t;
}

// Sets or disables blending, colour mask and stencil on each call, so nothing of these carries
// over from the pipeline before. The depth test is left to the caller.
void Gpu::Impl::use_pipeline(const Pipeline& p) {
  glUseProgram(p.program->get());
  if (p.blending) {
    glEnable(GL_BLEND);
    glBlendFunc(p.source, p.destination);
  } else {
    glDisable(GL_BLEND);
  }
  GLboolean c = p.colour_write ? GL_TRUE : GL_FALSE;
  glColorMask(c, c, c, c);
  if (p.marks) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, p.mark_value, 0xFF);
    // The mark is applied only where a fragment passes the depth test; the other two outcomes keep
    // the stencil as it is.
    glStencilOp(GL_KEEP, GL_KEEP, p.mark);
    glStencilMask(0xFF);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

// Binds the framebuffer with this colour texture and sets the viewport to its full size. Without a
// depth texture the attachment is cleared, so one from an earlier use does not linger. A depth
// texture must have a stencil part, as both are attached together.
void Gpu::Impl::attach(GLuint fbo, const Texture& colour, const Texture* depth_texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                         depth_texture ? depth_texture->id() : 0, 0);
  glViewport(0, 0, static_cast<GLsizei>(colour.width), static_cast<GLsizei>(colour.height));
}

// Opens a timed span of GPU work. The start time is taken when the GPU has finished the commands
// issued before it. The caller closes the span with commit.
SubmissionPtr Gpu::Impl::begin_submission() {
  auto s = std::make_shared<Submission>();
  GLuint q[2] = {0, 0};
  glGenQueries(2, q);
  s->start = GlQuery(q[0]);
  s->end = GlQuery(q[1]);
  glQueryCounter(q[0], GL_TIMESTAMP);
  s->timed = true;
  return s;
}

// The end timestamp is queued before the fence, so once the fence has signalled both times are
// ready to read. The flush sends the commands off, as they might otherwise sit in the driver's
// queue.
void Gpu::Impl::commit(const SubmissionPtr& s) {
  glQueryCounter(s->end.get(), GL_TIMESTAMP);
  s->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

// Blocks until the GPU has finished the submission, then stores its times on the CPU's clock. Null
// or already finished submissions return at once. It has to follow commit, which issues the end
// query read here.
void Gpu::Impl::wait(const SubmissionPtr& s) {
  if (!s || s->done)
    return;
  if (s->fence) {
    for (;;) {
      // Waits in turns of one second. Only a timeout repeats the wait; success and failure both
      // end the loop.
      GLenum r = glClientWaitSync(s->fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
      if (r != GL_TIMEOUT_EXPIRED)
        break;
    }
  }
  if (s->timed) {
    GLuint64 a = 0, b = 0;
    glGetQueryObjectui64v(s->start.get(), GL_QUERY_RESULT, &a);
    glGetQueryObjectui64v(s->end.get(), GL_QUERY_RESULT, &b);
    s->gpu_start = static_cast<double>(a) * 1e-9 + clock_offset;
    s->gpu_end = static_cast<double>(b) * 1e-9 + clock_offset;
  }
  s->done = true;
}

// Copies one mipmap level into CPU memory, sizing the vector to fit, with the bytes of each pixel
// in the order R, G, B, A. It stalls until the GPU is done.
bool Gpu::Impl::read_back(const Texture& texture, unsigned level, std::vector<uint32_t>& pixels, unsigned& w,
                          unsigned& h) {
  complete();
  // Makes what shaders have written visible to the read that follows.
  glMemoryBarrier(GL_ALL_BARRIER_BITS);
  // Each level halves the size but never goes below 1: level 3 of a 256 by 4 texture is 32 by 1.
  w = std::max(1u, texture.width >> level);
  h = std::max(1u, texture.height >> level);
  pixels.resize(size_t{w} * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Draws one full-picture step, such as a copy, from up to three source textures into the output.
// The output must not be among the sources, because GL leaves reading a texture while drawing into
// it undefined. The last four arguments go to the shader as they are.
void Gpu::Impl::pass(const Pipeline& p, const Texture& output, const Texture* a, const Texture* b, const Texture* c,
                     float step_x, float step_y, int taps, float strength) {
  attach(pass_fbo.get(), output, nullptr);
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  use_pipeline(p);
  struct {
    float x, y;
    int32_t taps;
    float strength;
  } params{step_x, step_y, taps, strength};
  glBindBuffer(GL_UNIFORM_BUFFER, pass_buffer.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof params, &params);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, pass_buffer.get());
  const Texture* sources[3] = {a, b, c};
  for (GLuint i = 0; i < 3; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, sources[i] ? sources[i]->id() : 0);
    // A bound sampler overrides the texture's own filter settings. It stays bound to units 0 to 2
    // after the pass, so later draws have to bind their own.
    glBindSampler(i, linear_sampler.get());
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(empty_layout.get());
  // Three vertices without attributes, drawn with the empty layout.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// ---- settings ----------------------------------------------------------

unsigned Gpu::scale() const { return impl_->scale; }
unsigned Gpu::anisotropy() const { return impl_->anisotropy; }
unsigned Gpu::bloom() const { return impl_->bloom_level; }
bool Gpu::hud() const { return impl_->hud; }
bool Gpu::english() const { return impl_->english; }
void Gpu::set_english(bool on) { impl_->english = on; }

// Changes the drawing size, replaces the size-dependent buffers and redraws the existing targets
// at the new size so that their pictures survive. It does nothing before create has succeeded or
// when the scale is unchanged; 0 counts as 1.
void Gpu::set_scale(unsigned scale) {
  Impl& m = *impl_;
  if (!m.make_current())
    return;
  unsigned s = scale < 2 ? 1 : scale;
  const unsigned limit = m.scale_limit();
  if (s > limit) {
    // Said once for each scale asked: the window asks again every frame while
    // its setting differs from what is drawn.
    if (s != m.refused_scale)
      std::fprintf(stderr, "render: a scale of %u does not fit the GPU's buffers; drawing at scale %u\n", s, limit);
    m.refused_scale = s;
    s = limit;
  }
  if (s == m.scale)
    return;
  // Finishes outstanding work before the buffers it uses are replaced.
  m.complete();
  unsigned old_height = m.height;
  m.scale = s;
  m.width = 640 * s;
  m.height = 480 * s;
  m.allocate_targets();
  auto sub = m.begin_submission();
  // The old height over the new, rounded up: from 1440 to 960 rows it is 2, and when growing it is
  // 1. The copy takes that many taps, spaced a new pixel's width divided by f, so shrinking
  // averages old pixels instead of skipping some.
  unsigned f = (old_height + m.height - 1) / m.height;
  for (auto& [address, texture] : m.targets) {
    TexturePtr fresh = texture ? m.make_texture(m.width, m.height, 1, GL_RGBA8) : nullptr;
    if (!fresh) {
      texture = nullptr; // none rather than a picture of the old size
      continue;
    }
    m.pass(*m.copy, *fresh, texture.get(), nullptr, nullptr, 1.0f / static_cast<float>(m.width * f),
           1.0f / static_cast<float>(m.height * f), static_cast<int>(f), 0);
    texture = fresh;
  }
  m.commit(sub);
  // Recorded as the latest work, so that later waits cover these copies too.
  m.last = sub;
  m.bloom_source.reset();
  std::fprintf(stderr, "render: drawing at %ux%u\n", m.width, m.height);
}

// Takes 1 to 16 and clamps anything else. The samplers are dropped because they carry the old
// level; sampler() builds them again on demand.
void Gpu::set_anisotropy(unsigned level) {
  unsigned l = std::clamp(level, 1u, 16u);
  if (l == impl_->anisotropy)
    return;
  impl_->anisotropy = l;
  impl_->samplers.clear();
}

// Levels above 2 count as 2, and read_target treats 0 as no bloom. Clearing bloom_source keeps a
// result made for the old level from being taken for a current one.
void Gpu::set_bloom(unsigned level) {
  unsigned l = std::min(level, 2u);
  if (l == impl_->bloom_level)
    return;
  impl_->bloom_level = l;
  impl_->bloom_source.reset();
}

// The HUD is the overlay's line of frame and GPU times, drawn by the front
// end; the renderer keeps only the state.
void Gpu::set_hud(bool on) {
  // Without a window the state stays as it is, so hud() does not change.
  if (!impl_->window || on == impl_->hud)
    return;
  impl_->hud = on;
}

// Uploads the picture to lay over the window; null pixels or a zero size remove it. The array must
// hold width x height words without gaps between rows. GL copies them during the call, so the
// caller may reuse the memory afterwards.
void Gpu::set_overlay(const uint32_t* pixels, unsigned width, unsigned height) {
  Impl& m = *impl_;
  if (!pixels || width == 0 || height == 0 || !m.make_current()) {
    m.overlay.reset();
    return;
  }
  // Two textures take turns, so an upload does not overwrite the one given by the previous call,
  // which the GPU may still be reading.
  TexturePtr& t = m.overlays[m.overlay_next];
  m.overlay_next ^= 1;
  if (!t || t->width != width || t->height != height)
    t = m.make_texture(width, height, 1, GL_RGBA8);
  if (!t) {
    m.overlay.reset();
    return;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, t->id());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  m.overlay = t;
}

std::string Gpu::driver() const { return impl_->device ? impl_->renderer_name : "none"; }

// Reports the GPU time of the latest submission in milliseconds and the sum of the tile counters.
// Both are 0 before create has succeeded. The call stalls until the GPU is done, because the times
// are known only then.
void Gpu::last_render(double& ms, uint32_t& fragments) {
  Impl& m = *impl_;
  ms = 0;
  fragments = 0;
  if (!m.make_current())
    return;
  m.complete();
  if (m.last && m.last->timed)
    ms = (m.last->gpu_end - m.last->gpu_start) * 1000.0;
  for (uint32_t c : m.read_tile_counts())
    fragments += c;
}

bool Gpu::read_displayed(const Hardware& hardware, std::vector<uint32_t>& pixels, unsigned& width, unsigned& height,
                         bool bloom) {
  // The targets are keyed by the low 24 bits of the address: 0x05200000 becomes 0x200000.
  return read_target(hardware.reg(0x005F8050) & 0xFFFFFF, pixels, width, height, bloom);
}

// Reads back a target that has already been drawn. Unlike target(), it does not create one for an
// unknown address but returns false.
bool Gpu::read_target(uint32_t address, std::vector<uint32_t>& pixels, unsigned& width, unsigned& height, bool bloom) {
  Impl& m = *impl_;
  if (!m.make_current())
    return false;
  auto found = m.targets.find(address);
  if (found == m.targets.end() || !found->second) // none, or one that could not be made
    return false;
  TexturePtr source = found->second;
  if (bloom && m.bloom_level != 0) {
    m.complete();
    // If no bloom picture can be made, the plain target is read instead. The bloom has a
    // submission of its own, which is waited for before the read.
    if (TexturePtr b = m.bloom(source)) {
      m.wait(m.bloom_submission);
      source = b;
    }
  }
  return m.read_back(*source, 0, pixels, width, height);
}

// Reads level 0 of a texture already in the cache, and loads nothing. It returns false if the
// words do not describe a texture or it is not cached. The low two bits of extra are part of the
// cache key, so they must match those the texture was stored with.
bool Gpu::read_texture(uint32_t control, uint32_t size, uint32_t extra, std::vector<uint32_t>& pixels, unsigned& width,
                       unsigned& height) {
  Impl& m = *impl_;
  TextureFormat format;
  if (!m.make_current() || !describe_texture(control, size, 0, format) || m.cache.empty())
    return false;
  auto found = m.cache.find(texture_key(format, extra & 3));
  if (found == m.cache.end() || !found->second.texture)
    return false;
  return m.read_back(*found->second.texture, 0, pixels, width, height);
}

} // namespace render
