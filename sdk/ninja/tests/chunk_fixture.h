// What the chunk-model tests share: the fixture (store queues aimed at main
// RAM, a current context, a view of 320 x 240 about the centre, the list
// table's header writers), chunk builders and the natives' table.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"

namespace ninjatest {

// Each test starts from guest state written here on top of what NinjaTest sets up. A derived
// fixture with its own SetUp must call this one first, as PlayTest does, or its tests run without
// the context, the view and the list table.
class ChunkTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    using namespace game::ninja;
    // Bits 2 to 4 of a QACR supply address bits 26 to 28 of a store queue's target, so 0x0C
    // selects area 3, at 0x0C000000. Both registers are set because each serves one of the two
    // queues.
    guest::write32(0xFF000038, 0x0C); // QACR0 and QACR1: main RAM
    guest::write32(0xFF00003C, 0x0C);
    game::njInitContext(gptr<uint32_t>(kContexts));
    // One call fills four consecutive floats from kScaleX on, and the next fills two from kFar on,
    // so both rely on those globals lying side by side in this order.
    put_floats(kScaleX, {320.0f, -320.0f, 320.0f, 240.0f});
    put_floats(kFar, {1000.0f, 1.0f});
    // The list table: opaque and translucent untextured and textured header
    // writers, by the strip flags 0, 2, 8 and 10 (and their texture forms).
    for (uint32_t m = 0; m < 0x40; ++m) {
      // Only bits 0 and 3 choose the writer; the other bits are ignored, so all 64 entries are
      // filled. For example, m = 10 has bit 3 but not bit 0 and gets 0x8C0119A6, while m = 9 has
      // both and gets 0x8C011A0A.
      const bool trans = (m & 8) != 0, textured = (m & 1) != 0;
      const uint32_t writer = textured ? (trans ? 0x8C011A0A : 0x8C0119D2) : (trans ? 0x8C0119A6 : 0x8C011974);
      // An entry is two words, the writer's address being the second: the one for m = 9 starts at
      // kListTable + 72 and holds its writer at + 76.
      put_words(kListTable + 8 * m, {0, writer});
    }
  }
};

inline void put_halves(uint32_t a, std::initializer_list<uint16_t> v) {
  for (uint16_t h : v) {
    guest::write16(a, h);
    a += 2;
  }
}

// Coloured vertices (x, y, z, ARGB), 16 bytes each.
struct Vd8 {
  float x, y, z;
  uint32_t colour;
};
// This writes the same 16-byte records that put_vertex_list reads, so its output can serve as that
// function's `source`.
inline void put_vd8(uint32_t a, std::initializer_list<Vd8> v) {
  for (const Vd8& p : v) {
    put_floats(a, {p.x, p.y, p.z});
    guest::write32(a + 12, p.colour);
    a += 16;
  }
}

// A vertex chunk: its header word (type, flags << 8) and vertex count; its
// vertices take their positions and colours from `source` in turn (16-byte
// records), written at the type's stride.
struct Chunk {
  uint16_t header;
  // Must not be negative: put_vertex_list casts it to unsigned for its size and its loop. Zero
  // gives a chunk of just the 8 header bytes.
  int16_t count;
};
// The 24 bytes of type 41 are a position and a normal; type 42 adds a colour word after them.
// Every other type is laid out as position and colour, 16 bytes.
inline uint32_t vertex_stride(uint32_t type) {
  switch (type) {
  case 41:
    return 24;
  case 42:
    return 28;
  default:
    return 16;
  }
}
// Returns the address it was given, so a call can be passed straight on as the list. The vertex
// index restarts with each chunk, so every chunk begins again at the first record of `source`,
// which needs only as many records as the largest chunk.
inline uint32_t put_vertex_list(uint32_t a, const std::vector<Chunk>& chunks, uint32_t source) {
  const uint32_t list = a;
  for (const Chunk& c : chunks) {
    const uint32_t stride = vertex_stride(c.header & 0xFF), bytes = stride * static_cast<uint32_t>(c.count);
    // The second half counts the words that follow the chunk's first word: the offset and count
    // word, then the vertices. Two vertices of type 41 give (4 + 48) / 4 = 13. It has 16 bits,
    // which limits a chunk of 16-byte vertices to 16383 of them.
    put_halves(a, {c.header, static_cast<uint16_t>((4 + bytes) / 4), 0, static_cast<uint16_t>(c.count)});
    for (uint32_t i = 0; i < static_cast<uint32_t>(c.count); ++i) {
      // Clearing the whole vertex first leaves the normals of types 41 and 42 at zero, whatever
      // the memory held before.
      for (uint32_t k = 0; k < stride; k += 4)
        guest::write32(a + 8 + stride * i + k, 0);
      for (uint32_t k = 0; k < 12; k += 4)
        guest::write32(a + 8 + stride * i + k, guest::read32(source + 16 * i + k));
      // The colour word at its place for the coloured types.
      const uint32_t colour = stride == 16 ? 12 : stride == 28 ? 24 : 0;
      // Offset 0 always belongs to the position, so it can stand for "no colour", as for type 41.
      if (colour != 0)
        guest::write32(a + 8 + stride * i + colour, guest::read32(source + 16 * i + 12));
    }
    // Agrees with the size half: three vertices of type 42 take 8 + 84 = 92 bytes, and their size
    // of 22 words plus the first word is 92 too.
    a += 8 + bytes;
  }
  // The end marker is a single half. With no chunks the list is this marker alone.
  guest::write16(a, 0x00FF);
  return list;
}

struct NativeName {
  uint32_t address;
  const char* name;
};
// Rows ascend by address without repeats. The ChunkRegistry test fails if a name here is still
// among those awaiting an address.
inline constexpr NativeName kChunkNatives[] = {
    {0x8C011F24, "njSetkmColorMode"},
    {0x8C012044, "njSetkmCnkTextureNum"},
    {0x8C0165C8, "_njGetMotionFloat3"},
    {0x8C01674E, "_njGetMotionSangle3"},
    {0x8C016AC4, "njMotionIntLinearSA1"},
    {0x8C0173DC, "FUN_8c0173dc"},
    {0x8C017C28, "njCnkEasyPolygonClip"},
    {0x8C017DEC, "njCnkEasyPolygonNearClip"},
    {0x8C01835C, "njCnkEasyPolygon"},
    {0x8C018F1C, "njCnkEasyTextureClip"},
    {0x8C019140, "njCnkEasyTextureNearClip"},
    {0x8C0196FC, "njCnkEasyTexture"},
    {0x8C019890, "njCnkEasyVertexVD8"},
    {0x8C0199D4, "njCnkEasyVertexVND8"},
    {0x8C019B60, "njCnkEasyVertexVN"},
    {0x8C019CA4, "njCnkSetEasyLight"},
    {0x8C019CB2, "njCnkSetEasyLightIntensity"},
    {0x8C019CC0, "njCnkSetEasyLightColor"},
    {0x8C019CD0, "njCnkEasyPlist"},
    {0x8C01A0E4, "njCnkEasyVlist"},
    {0x8C01A23A, "njCnkEasyDrawModel"},
    {0x8C01A296, "njCnkEasyDrawObject"},
    {0x8C01A2C8, "njCnkSetEasyMultiLight"},
    {0x8C01A2EA, "njCnkSetEasyMultiLightSwitch"},
    {0x8C01A322, "njCnkSetEasyMultiAmbient"},
    {0x8C01A330, "njCnkSetEasyMultiLightColor"},
    {0x8C01A348, "njCnkSetEasyMultiLightVectorEx"},
    {0x8C01A380, "njCnkSetEasyMultiLightPoint"},
    {0x8C01A3B2, "njCnkSetEasyMultiLightRange"},
    {0x8C01A3CA, "njCnkSetEasyMultiLightMatrices"},
    {0x8C01AB8C, "njCnkEasyMultiPolygon"},
    {0x8C01ACA8, "njCnkEasyMultiTextureClip"},
    {0x8C01AF28, "njCnkEasyMultiTextureNearClip"},
    {0x8C01B500, "njCnkEasyMultiTexture"},
    {0x8C01BE98, "njCnkEasyMultiVertexVN"},
    {0x8C01BFC4, "njCnkEasyMultiPlist"},
    {0x8C01C43A, "njCnkEasyMultiVlist"},
    {0x8C01C596, "njCnkEasyMultiDrawModel"},
    {0x8C01C64C, "njCnkEasyMultiDrawObject"},
    {0x8C01C65C, "njCnkSetSimpleLight"},
    {0x8C01C66A, "njCnkSetSimpleLightIntensity"},
    {0x8C01C678, "njCnkSetSimpleLightColor"},
    {0x8C01C688, "njCnkSimplePlist"},
    {0x8C01CE1A, "njCnkSimpleVlist"},
    {0x8C01CF3E, "njCnkSimpleDrawModel"},
    {0x8C01CF94, "njCnkSimpleDrawObject"},
    {0x8C01D14C, "njCnkSimplePolygonClip"},
    {0x8C020E80, "njCnkSimplePolygonNearClip"},
    {0x8C02209C, "njCnkSimpleTextureClip"},
    {0x8C022320, "njCnkSimpleTextureD8Clip"},
    {0x8C02480C, "njCnkSimpleTextureD8NearClip"},
    {0x8C024E7C, "njCnkSimpleTextureD8"},
    {0x8C02503C, "njCnkSimpleTextureDbClip"},
    {0x8C0253F8, "njCnkSimpleTextureDbNearClip"},
    {0x8C025888, "njCnkSimpleTextureDb"},
    {0x8C028044, "njCnkSimpleTextureNearClip"},
    {0x8C028558, "njCnkSimpleTexture"},
    {0x8C0287C4, "njCnkSimpleVertexVD8"},
    {0x8C028ACC, "njCnkSimpleVertexVN"},
    {0x8C028BEC, "njCnkSimpleMultiPlist"},
    {0x8C029612, "njCnkSimpleMultiVlist"},
    {0x8C029772, "njCnkSimpleMultiDrawModel"},
    {0x8C029828, "njCnkSimpleMultiDrawObject"},
    {0x8C029838, "njCnkSetSimpleMultiLight"},
    {0x8C02985A, "njCnkSetSimpleMultiLightSwitch"},
    {0x8C029892, "njCnkSetSimpleMultiAmbient"},
    {0x8C0298A0, "njCnkSetSimpleMultiLightColor"},
    {0x8C0298B8, "njCnkSetSimpleMultiLightVectorEx"},
    {0x8C0298F0, "njCnkSetSimpleMultiLightPoint"},
    {0x8C029922, "njCnkSetSimpleMultiLightRange"},
    {0x8C02993A, "njCnkSetSimpleMultiLightMatrices"},
    {0x8C02A174, "njCnkSimpleMultiPolygonDiffEnv"},
    {0x8C02CF20, "njCnkSimpleMultiTextureDiff"},
    {0x8C02F128, "njCnkSimpleMultiVertexVN"},
    {0x8C02F270, "njCnkModelClip"},
    {0x8C02F2E0, "njCnkSetMaterial"},
    {0x8C02F490, "njCnkTransformObject"},
};

} // namespace ninjatest
