// Polygon headers: a vertex start copies the current context's header into
// a list of the current pass through the store queues and returns where the
// first vertex goes; njEndVertex commits the list pointer.
#include "sdk/ninja/native.h"

namespace game::ninja {
namespace {

// The mask drops bits 26 to 31 and bit 20 of the context's TSP word, and the constant then sets
// bit 29. Opaque headers thus override those fields whatever the context holds.
constexpr uint32_t kOpaqueMask = 0x03EFFFFF, kOpaqueBits = 0x20000000;

// How a header differs from the context: slot picks the list pointer, and the third header word is
// bits | (mask & the context's TSP word). When texture is false the fourth word is not written.
struct Header {
  uint32_t slot, mask, bits;
  bool texture;
};
constexpr Header kOpaque{kOpaqueSlot, kOpaqueMask, kOpaqueBits, true};
constexpr Header kOpaqueUntextured{kOpaqueSlot, kOpaqueMask, kOpaqueBits, false};
constexpr Header kTransAlpha{kTranslucentSlot, 0xFFFFFFFF, 0x100000, true};
constexpr Header kTrans{kTranslucentSlot, 0xFFFFFFFF, 0, true};
constexpr Header kTransUntextured{kTranslucentSlot, 0xFFFFFFFF, 0, false};

// Builds the header in place at the address held in the list's slot. It neither flushes the block
// nor moves the list pointer: the caller flushes once the rest of the block is filled, and
// njEndVertex moves the pointer.
uint32_t write_polygon_header(const Header& h) {
  const uint32_t a = rd(list_pointers() + h.slot), c = context();
  wr(a, rd(c + ctx::kControl));
  wr(a + 4, rd(c + ctx::kIspTsp));
  wr(a + 8, h.bits | (h.mask & rd(c + ctx::kTsp)));
  if (h.texture)
    wr(a + 12, rd(c + ctx::kTexture));
  return a;
}

// The bit goes into the context's stored control word, not just into one header, so headers built
// later from the same context carry it too. This has to run before write_polygon_header reads that
// word.
void apply_shadow_bit(uint32_t mask) {
  if (rd(kControl3D) & mask) {
    const uint32_t c = context();
    wr(c + ctx::kControl, rd(c + ctx::kControl) | 0x80);
  }
}

void copy_colour(uint32_t to, uint32_t from) {
  for (uint32_t k = 0; k < 4; ++k)
    wr(to + 4 * k, rd(from + 4 * k));
}

// One header block, the face colour in its words 4-7 when given.
uint32_t single_block(const Header& h, uint32_t shadow, uint32_t face = 0) {
  // A zero shadow mask skips the shadow test and leaves the context as it is.
  if (shadow != 0)
    apply_shadow_bit(shadow);
  const uint32_t a = write_polygon_header(h);
  if (face != 0)
    copy_colour(a + 16, face);
  // The flush comes after the colour, since header and colour share one 32-byte block.
  flush(a);
  // Remembers which list is open by the address of its slot, for njEndVertex. Until that call the
  // slot still holds a, so another start on the same list would write over this header.
  wr(kOpenSlot, list_pointers() + h.slot);
  return a + 32;
}

// The header, then a block of the face and offset colours.
uint32_t two_blocks(const Header& h, uint32_t shadow, uint32_t face, uint32_t offset) {
  if (shadow != 0)
    apply_shadow_bit(shadow);
  const uint32_t a = write_polygon_header(h);
  // The header block goes out on its own. The face colour fills the first half of the next block
  // and the offset colour the second half, and that block is flushed only when both are in.
  // Vertices therefore begin 64 bytes after the header.
  flush(a);
  copy_colour(a + 32, face);
  copy_colour(a + 48, offset);
  flush(a + 32);
  wr(kOpenSlot, list_pointers() + h.slot);
  return a + 64;
}

// Each 8-byte row of the table holds control bits and the guest function that starts that list; n
// = 2 reads the row at kListTable + 16.
uint32_t start_vertex_by_list(uint32_t n, uint32_t first, uint32_t second) {
  const uint32_t c = context(), row = kListTable + 8 * n;
  // Clears bits 0 to 7 and 24 to 27 before merging the row's bits, which also removes the 0x80
  // left by apply_shadow_bit. The result stays in the context, and it must be stored before the
  // call so that the function called can build its header from it.
  wr(c + ctx::kControl, (rd(c + ctx::kControl) & 0xF0FFFF00) | rd(row));
  return call(rd(row + 4), {first, second});
}

} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

uint32_t njStartVertexOpaque() {
  NINJA_ENTRY("njStartVertexOpaque", 0x8C01167C);
  // The shadow mask has two bits, so either 0x1000 or 0x400 in the 3D control word turns the
  // shadow bit on for opaque polygons. The translucent starts test 0x400 alone.
  return carried::result(testing, single_block(kOpaque, 0x1400));
}

uint32_t njStartVertexTrans() {
  NINJA_ENTRY("njStartVertexTrans", 0x8C0116C4);
  return carried::result(testing, single_block(kTransAlpha, 0x400));
}

uint32_t njStartVertex(uint32_t list) {
  NINJA_ENTRY("njStartVertex", 0x8C01170A, list);
  return carried::result(testing, start_vertex_by_list(list, 0, 0));
}

uint32_t njStartVertexIntensityOpaque(gptr<float> face) {
  NINJA_ENTRY("njStartVertexIntensityOpaque", 0x8C011734, face);
  return carried::result(testing, single_block(kOpaque, 0x1400, face.addr));
}

uint32_t njStartVertexIntensityOpaqueSpec(gptr<float> face, gptr<float> offset) {
  NINJA_ENTRY("njStartVertexIntensityOpaqueSpec", 0x8C0117BC, face, offset);
  return carried::result(testing, two_blocks(kOpaque, 0x1400, face.addr, offset.addr));
}

uint32_t njStartVertexIntensityTrans(gptr<float> face) {
  NINJA_ENTRY("njStartVertexIntensityTrans", 0x8C01183C, face);
  return carried::result(testing, single_block(kTransAlpha, 0x400, face.addr));
}

uint32_t njStartVertexIntensityTransSpec(gptr<float> face, gptr<float> offset) {
  NINJA_ENTRY("njStartVertexIntensityTransSpec", 0x8C01189A, face, offset);
  return carried::result(testing, two_blocks(kTransAlpha, 0x400, face.addr, offset.addr));
}

uint32_t njStartVertexIntensity(uint32_t list, uint32_t first, uint32_t second) {
  NINJA_ENTRY("njStartVertexIntensity", 0x8C011938, list, first, second);
  return carried::result(testing, start_vertex_by_list(list, first, second));
}

uint32_t njStartVertexNonTexOpaque() {
  NINJA_ENTRY("njStartVertexNonTexOpaque", 0x8C011974);
  // With a shadow mask of 0 the control word goes out as the context has it, including a 0x80 set
  // by an earlier start.
  return carried::result(testing, single_block(kOpaqueUntextured, 0));
}

uint32_t njStartVertexNonTexTrans() {
  NINJA_ENTRY("njStartVertexNonTexTrans", 0x8C0119A6);
  return carried::result(testing, single_block(kTransUntextured, 0));
}

uint32_t njStartVertexTexOpaque() {
  NINJA_ENTRY("njStartVertexTexOpaque", 0x8C0119D2);
  return carried::result(testing, single_block(kOpaque, 0));
}

uint32_t njStartVertexTexTrans() {
  NINJA_ENTRY("njStartVertexTexTrans", 0x8C011A0A);
  return carried::result(testing, single_block(kTrans, 0));
}

uint32_t njStartVertexNonTexOpaqueIntens(gptr<float> face) {
  NINJA_ENTRY("njStartVertexNonTexOpaqueIntens", 0x8C011B50, face);
  return carried::result(testing, single_block(kOpaqueUntextured, 0, face.addr));
}

uint32_t njStartVertexTexOpaqueIntens(gptr<float> face) {
  NINJA_ENTRY("njStartVertexTexOpaqueIntens", 0x8C011BE2, face);
  return carried::result(testing, single_block(kOpaque, 0, face.addr));
}

uint32_t njStartVertexTexTransIntens(gptr<float> face) {
  NINJA_ENTRY("njStartVertexTexTransIntens", 0x8C011C54, face);
  return carried::result(testing, single_block(kTrans, 0, face.addr));
}

uint32_t njStartVertexTexTransIntensH(gptr<float> face, gptr<float> offset) {
  NINJA_ENTRY("njStartVertexTexTransIntensH", 0x8C011D0C, face, offset);
  return carried::result(testing, two_blocks(kTrans, 0, face.addr, offset.addr));
}

uint32_t njStartVertexNonTexSpriteTrans(uint32_t colour) {
  NINJA_ENTRY("njStartVertexNonTexSpriteTrans", 0x8C011DE4, colour);
  // This header is put together here instead of by write_polygon_header, because the colour takes
  // word 4 and the control word keeps only bits 16 and 17 of the context's.
  const uint32_t p = list_pointers(), a = rd(p + kTranslucentSlot), c = context();
  wr(a + 16, colour);
  // Bits 19 and 20 are cleared and bit 20 is set again, so 19 ends as 0 and 20 as 1 whatever the
  // context holds.
  wr(a + 8, (rd(c + ctx::kTsp) & 0xFFE7FFFF) | 0x100000);
  wr(a + 4, rd(c + ctx::kIspTsp));
  // Here the 0x80 goes into the header only; the context's control word is left unchanged.
  wr(a, (rd(c + ctx::kControl) & 0x30000) | ((rd(kControl3D) & 0x400) ? 0xA2800080 : 0xA2800000));
  flush(a);
  wr(kOpenSlot, p + kTranslucentSlot);
  return carried::result(testing, a + 32);
}

// Stores end, the address after the last vertex, through the slot that the latest start recorded.
// A start has to come first, and only the list opened last can be committed.
void njEndVertex(uint32_t end) {
  NINJA_ENTRY("njEndVertex", 0x8C011EDA, end);
  wr(rd(kOpenSlot), end);
}

} // namespace game
