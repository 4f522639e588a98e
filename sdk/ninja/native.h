// What the library's natives share: the entry line (an entry hook, no trace
// scope), the current matrix in the XF bank, the SH-4's sums of products, the
// store-queue writes, and the calls of functions that are reached by guest
// address until they are built.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "bridge/call.h"
#include "diagnostics/hooks.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

// The first line of a native with an entry hook: hands the entry to the
// differential tester and closes it on every exit; defines `testing`. A
// native without a guest address yet names kNoAddress, and has no hook.
#define NINJA_ENTRY(name, address, ...)                                                                                \
  CARRIED_DIRECT_DOUBLE(address __VA_OPT__(, ) __VA_ARGS__);                                                           \
  uint8_t testing = 0;                                                                                                 \
  if ((address) != ::game::ninja::kNoAddress)                                                                          \
    diff::enter(testing, name, address __VA_OPT__(, ) __VA_ARGS__);                                                    \
  diff::FinishOnExit finish(testing)

namespace game::ninja {

// The address "none" of a native that has no guest address yet.
inline constexpr uint32_t kNoAddress = 0;

// --- the current matrix: word i of XMTRX is kept at position i ^ 1 ---
inline float xf(int i) { return cpu::xf[i ^ 1]; }
inline void set_xf(int i, float v) { cpu::xf[i ^ 1] = v; }
inline void load_xf(const float (&m)[16]) {
  for (int i = 0; i < 16; ++i)
    set_xf(i, m[i]);
}
inline void store_xf(float (&m)[16]) {
  for (int i = 0; i < 16; ++i)
    m[i] = xf(i);
}
// Word w of a matrix in guest memory, or of the current matrix for 0.
inline float matrix_word(uint32_t m, int w) { return m == 0 ? xf(w) : guest::read_float(m + 4u * w); }

// A sum of products as FIPR and FTRV form it: from +0.0, each term added in
// double in order, one rounding to single (all under the guest's rounding).
inline float fipr(std::initializer_list<double> terms) {
  double sum = 0.0;
  for (double t : terms)
    sum = sum + t;
  return static_cast<float>(sum);
}
inline double dbl(float v) { return static_cast<double>(v); }
inline double prod(float a, float b) { return dbl(a) * dbl(b); }
// Row `row` of the current matrix applied to a model-space point (column
// form: words row, row + 4, row + 8, row + 12), as FTRV forms it.
inline float view(int row, float x, float y, float z) {
  return fipr({prod(xf(row), x), prod(xf(row + 4), y), prod(xf(row + 8), z), dbl(xf(row + 12))});
}

// --- guest words ---
inline uint32_t rd(uint32_t a) { return guest::read32(a); }
inline int32_t rds16(uint32_t a) { return static_cast<int16_t>(guest::read16(a)); }
inline int32_t rds(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline float rdf(uint32_t a) { return guest::read_float(a); }
inline void wr(uint32_t a, uint32_t v) { guest::write32(a, v); }
inline void wrf(uint32_t a, float v) { guest::write_float(a, v); }
inline uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

// The current drawing context.
inline uint32_t context() { return rd(kCurrentContext); }
// The current pass's list-pointer table.
inline uint32_t list_pointers() { return rd(kVertexBufferDesc); }

// --- calls by guest address ---
// Integer words in r4 onwards; r0.
inline uint32_t call(uint32_t address, std::initializer_list<uint32_t> words) { return carried::call(address, words); }
// Words of mixed kinds placed by the callee's layout or the ordinary
// convention; the whole result.
CallResult call_words(uint32_t address, std::initializer_list<ArgWord> words);
// Words given in register order, whatever the callee's own parameter order:
// integer words in r4-r7, float words in fr4-fr11 (the rest on the stack in
// order); the whole result. For routines that a table names, which are all
// called with the same registers.
CallResult call_in_registers(uint32_t address, const ArgWord* words, int count);
inline ArgWord iw(uint32_t v) { return {v, 0, 0}; }
inline ArgWord fw(float v) { return {std::bit_cast<uint32_t>(v), 1, 0}; }

// The graphics driver's entries that the tests double: the library calls the
// driver (and the system library) as C++.
namespace callee {
inline constexpr uint32_t kmSetSystemConfiguration = 0x8C030F20;
inline constexpr uint32_t kmSetWaitVsyncCount = 0x8C031140;
inline constexpr uint32_t kmBeginPass = 0x8C0311C0;
inline constexpr uint32_t kmBeginScene = 0x8C031300;
inline constexpr uint32_t kmEndPass = 0x8C0315E0;
inline constexpr uint32_t kmEndScene = 0x8C0317C0;
inline constexpr uint32_t kmFreeTexture = 0x8C033600;
inline constexpr uint32_t kmGetFreeTextureMem = 0x8C0336A0;
inline constexpr uint32_t kmInitDevice = 0x8C0347EE;
inline constexpr uint32_t kmRender = 0x8C034B60;
inline constexpr uint32_t kmResetRenderer = 0x8C034C00;
inline constexpr uint32_t kmSetBackGroundRenderState = 0x8C034EC0;
inline constexpr uint32_t kmSetBackGroundPlane = 0x8C035000;
inline constexpr uint32_t kmSetCullingRegister = 0x8C036240;
inline constexpr uint32_t kmSetDisplayMode = 0x8C0362A0;
inline constexpr uint32_t kmSetEndOfVertexCallback = 0x8C036420;
inline constexpr uint32_t kmSetEORCallback = 0x8C036460;
inline constexpr uint32_t kmSetFogDensity = 0x8C0364A0;
inline constexpr uint32_t kmSetFogTable = 0x8C0364E0;
inline constexpr uint32_t kmSetFogTableColor = 0x8C036560;
inline constexpr uint32_t kmSetHSyncCallback = 0x8C0365A0;
inline constexpr uint32_t kmSetUserClipping = 0x8C036680;
inline constexpr uint32_t kmtex_ConfirmSmallVQ = 0x8C036CEE;
inline constexpr uint32_t kmUnloadDevice = 0x8C037020;
inline constexpr uint32_t kmyAllocateArea = 0x8C037340;
inline constexpr uint32_t kmyAllocateSmallVQArea = 0x8C0375C0;
inline constexpr uint32_t kmyCopyToTexture = 0x8C037F20;
inline constexpr uint32_t kmySetPaletteMode = 0x8C03C460;
inline constexpr uint32_t kmyRegisterCallback = 0x8C03CA80;
inline constexpr uint32_t kmyRequestCallback = 0x8C03CD60;
inline constexpr uint32_t kmSetHSyncLine = 0x8C03D34C;
inline constexpr uint32_t kmQueryFinishLastTextureDMA = 0x8C03DC30;
inline constexpr uint32_t kmyWaitVBlank = shinobi::kmyWaitVBlank;
inline constexpr uint32_t kmuCalculateKamuiWorkareaSize = 0x8C056620;
} // namespace callee

// Waits while the request is still in the driver's rings.
void wait_dma(uint32_t request_id);
// njSetkmColorMode on the current context.
inline void set_colour_mode(uint32_t mode) { game::njSetkmColorMode(mode); }

// --- walks over guest trees ---
// A tree whose child links loop would recurse without end, and one whose
// sibling links loop would never finish: a walk is cut past 256 levels or
// 65,536 nodes, and says so once.
class TreeWalk {
public:
  static constexpr int kMaxDepth = 256;
  static constexpr uint32_t kMaxNodes = 65536;
  explicit constexpr TreeWalk(const char* what) : what_(what) {}
  // Whether the walk may take one more node at the current depth.
  bool take_node();
  // Whether no level is open: the call is the walk's outermost.
  bool outer() const { return depth_ == 0; }
  // A fresh walk: no nodes taken, not cut.
  void reset() { nodes_ = 0, cut_ = false; }
  // One level deeper for the life of the object, also when an exception passes.
  class Level {
  public:
    explicit Level(TreeWalk& walk) : walk_(walk) { ++walk_.depth_; }
    ~Level() { --walk_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

  private:
    TreeWalk& walk_;
  };

private:
  const char* what_;
  int depth_ = 0;
  uint32_t nodes_ = 0;
  bool cut_ = false, said_ = false;
};

// --- the chunks every polygon-list walk shares ---
// What a walk does after a shared chunk: go on, end there, or handle a chunk
// of its own.
enum class PlistStep { next, end, other };
// Nesting of cached lists drawn from cached lists; a chunk that names a list
// drawing itself again is passed over past as many levels as there are slots.
inline constexpr int kMaxCacheDepth = 256;
inline int plist_cache_depth = 0;
// Says once that cached lists nested too deep.
void plist_cache_too_deep();
// The blend-mode chunk (1), the chunk that caches the rest of the list (4) and
// the one that draws a cached list (5, through `replay`), at c.
template <class Replay> PlistStep plist_shared_chunk(uint32_t& c, uint32_t header, Replay&& replay) {
  const uint32_t type = header & 0xFF, slot = (header >> 8) & 0xFF;
  if (type == 1) {
    game::njSetkmCnkBlendMode(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(header))));
    c += 2;
    return PlistStep::next;
  }
  if (type == 4) {
    wr(kCacheSlots + 4 * slot, c + 2);
    wr(kCacheOutstanding, rd(kCacheOutstanding) + 1);
    return PlistStep::end;
  }
  if (type != 5)
    return PlistStep::other;
  if (plist_cache_depth < kMaxCacheDepth) {
    ++plist_cache_depth;
    struct Leave {
      ~Leave() { --plist_cache_depth; }
    } leave;
    replay(rd(kCacheSlots + 4 * slot));
  } else {
    plist_cache_too_deep();
  }
  wr(kCacheOutstanding, rd(kCacheOutstanding) - 1);
  c += 2;
  return PlistStep::next;
}

// --- store queues ---
// Writes the words of a 32-byte block at a store-queue address (those given,
// from word 0) and flushes it.
inline void flush(uint32_t a) { hw::prefetch(a); }

} // namespace game::ninja
