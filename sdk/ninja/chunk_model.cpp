// Chunk models: the bounding-sphere test, the easy vertex and polygon walks,
// and the material, texture and colour-mode setters of every family.
#include <cmath>
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Tests a chunk model's bounding sphere against the view, then draws the model in two walks. The
// vertex walk hands each vertex chunk to a function for its type, and leaves clip and vertex
// totals in guest memory. The polygon walk reads those totals to skip strips or to choose between
// plain and clipping writers. It must run second, since the vertex walk's return value and totals
// steer it. Material and texture chunks change guest state that later strips use, so list order
// matters. The setters that write this state are also called by the multi-light walks.
inline uint32_t rd16(uint32_t a) { return guest::read16(a); }

} // namespace

namespace ninja {
// The static flag limits the message to one per run, however many lists nest too deep.
void plist_cache_too_deep() {
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr, "ninja: cached polygon lists nest deeper than %d levels; the deeper ones are not drawn\n",
                 kMaxCacheDepth);
  }
}
} // namespace ninja

// Returns 1 when the sphere lies wholly outside one of the six limits, else 0. The camera looks
// along negative z, so -vz is the centre's depth and d = r - vz the depth of the sphere's farthest
// point. With r = 2 and vz = -10, d is 12: the model is out if 12 <= near, or if 10 > 2 + far.
int32_t njCnkModelClip(uint32_t model) {
  NINJA_ENTRY("njCnkModelClip", 0x8C02F270, model);
  const float x = rdf(model + cnkmodel::kCentre), y = rdf(model + cnkmodel::kCentre + 4),
              z = rdf(model + cnkmodel::kCentre + 8), r = rdf(model + cnkmodel::kRadius);
  const float vx = view(0, x, y, z), vy = view(1, x, y, z), vz = view(2, x, y, z);
  const float kx = rdf(kScaleX), ky = rdf(kScaleY);
  const float d = r - vz;
  bool out = r + rdf(kFar) < -vz;
  out = out || d <= rdf(kNear);
  // The side tests compare the sphere's inner edge with the view's width at depth d, where it is
  // widest, so a model that might still show is kept.
  out = out || kx * vx - r * kx > d * rdf(kClipRightRel);
  out = out || d * rdf(kClipLeftRel) > kx * vx + r * kx;
  // r * ky has the opposite sign from the x tests; with a negative kScaleY this again picks the
  // edge of the sphere nearest the view.
  out = out || ky * vy + r * ky > d * rdf(kClipBottomRel);
  out = out || d * rdf(kClipTopRel) > ky * vy - r * ky;
  return carried::result(testing, int32_t{out ? 1 : 0});
}

int32_t njCnkEasyDrawModel(uint32_t model, uint32_t r5, float f4, float f5, float f6, float f7, float f8, float f9,
                           float f10, float f11, uint32_t r8, uint32_t r9, uint32_t r11) {
  NINJA_ENTRY("njCnkEasyDrawModel", 0x8C01A23A, model, r5, f4, f5, f6, f7, f8, f9, f10, f11, r8, r9, r11);
  // The sphere test needs both control bit 0x100 and a positive radius; a model with radius 0 is
  // drawn untested. A rejected model returns -1 before either list is read.
  if ((rd(kControl3D) & 0x100) && rdf(model + cnkmodel::kRadius) > 0.0f && njCnkModelClip(model) != 0)
    return carried::result(testing, int32_t{-1});
  const uint32_t work = rd(kWorkBuffer);
  // Without a vertex list the caller's r5 stays the vertex type, and the polygon walk works with
  // the totals already in memory.
  uint32_t type = r5;
  if (const uint32_t vlist = rd(model + cnkmodel::kVlist); vlist != 0)
    type = njCnkEasyVlist(vlist, work, r8, r9, r11);
  if (const uint32_t plist = rd(model + cnkmodel::kPlist); plist != 0) {
    // Read after the vertex walk, because that walk resets and rebuilds kModelClips.
    const int32_t clips = rds(kModelClips);
    wr(kVertexType, type);
    njCnkEasyPlist(plist, type, clips, work);
  }
  return carried::result(testing, int32_t{0});
}

// Walks chunks up to the 0x00FF end mark and returns the type word of the last one, or `fallback`
// when the list is empty.
uint32_t njCnkEasyVlist(uint32_t list, uint32_t work, uint32_t r8, uint32_t r9, uint32_t fallback) {
  NINJA_ENTRY("njCnkEasyVlist", 0x8C01A0E4, list, work, r8, r9, fallback);
  uint32_t result = fallback;
  for (uint32_t c = list; rd16(c) != 0x00FF;) {
    const uint32_t h = rd16(c), size = rd16(c + 2);
    const int32_t offset = rds16(c + 4), n = rds16(c + 6);
    // A header without bit 0x8000 starts new totals; one with it adds to those of the chunks
    // before, so a model split over several chunks is judged as a whole.
    if (!(h & 0x8000)) {
      wr(kModelClips, 0);
      wr(kModelVertices, 0);
    }
    const uint32_t entry = work + 16u * static_cast<uint32_t>(offset);
    // These words must be in place before the switch, because the vertex functions get no count,
    // source or slot as arguments.
    wr(kChunkCount, static_cast<uint32_t>(n));
    wr(kChunkSource, c + 8);
    wr(kChunkEntry, entry);
    wr(kChunkQueue, sySqStart(entry));
    wr(kFrameCounters, rd(kFrameCounters) + static_cast<uint32_t>(n));
    uint32_t rep = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h))) & 0x7FFFFFFF;
    // An unhandled type counts all its vertices as clipped. If the list holds nothing else, clips
    // equals the vertex total and the polygon walk skips the strips.
    int32_t clipped = n;
    const gptr<int> block(kEasyLight);
    switch (h & 0xFF) {
    case 34:
      clipped = static_cast<int32_t>(njCnkEasyVertexV(block).r0());
      break;
    case 35:
      clipped = njCnkEasyVertexVD8(kEasyLight);
      break;
    case 36:
      clipped = static_cast<int32_t>(njCnkEasyVertexV1(block).r0());
      break;
    case 41:
      clipped = njCnkEasyVertexVN(kEasyLight, 0);
      break;
    case 42:
      clipped = njCnkEasyVertexVND8(kEasyLight);
      // Type 42 is reported as 35, which sends the polygon walk down its njStartVertex paths
      // instead of the intensity ones.
      rep = 35;
      break;
    case 43:
      clipped = static_cast<int32_t>(njCnkEasyVertexVN1(block).r0());
      break;
    case 44:
      clipped = static_cast<int32_t>(njCnkEasyVertexVNNF(block, rep).r0());
      break;
    default:
      break;
    }
    wr(kModelClips, rd(kModelClips) + static_cast<uint32_t>(clipped));
    // A type 44 chunk adds to the vertex total only when its second header byte is 2, though its
    // clipped count is added either way.
    if (((rep >> 8) & 0xFF) == 2 || (rep & 0xFF) != 44)
      wr(kModelVertices, rd(kModelVertices) + static_cast<uint32_t>(n));
    result = rep;
    // size counts 32-bit words after the first four bytes, including the offset and count. Two
    // 24-byte vertices of type 41 give size 13, a step of 4 + 52 = 56 bytes.
    c += 4 + 4 * size;
  }
  return carried::result(testing, result);
}

void njCnkEasyPlist(uint32_t list, uint32_t vtype, int32_t clips, uint32_t work) {
  NINJA_ENTRY("njCnkEasyPlist", 0x8C019CD0, list, vtype, clips, work);
  carried::StackFrame frame(320);
  const uint32_t base = frame.top() - 16; // the base colour of untextured lit strips
  wr(kBumpValid, 0);
  for (uint32_t c = list; rd16(c) != 0x00FF;) {
    const uint32_t header = rd16(c);
    const uint32_t hs = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(header)));
    const uint32_t type = header & 0xFF;
    const PlistStep step =
        plist_shared_chunk(c, header, [&](uint32_t cached) { njCnkEasyPlist(cached, vtype, clips, work); });
    if (step == PlistStep::end)
      return;
    // c is not moved here, so the step past a shared chunk is left to plist_shared_chunk.
    if (step == PlistStep::next)
      continue;
    if (type < 8) {
      c += 2;
    } else if (type < 16) {
      const uint32_t r =
          njSetkmCnkTextureNum(hs, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(rd16(c + 2)))));
      wr(kBumpValid, 0);
      const uint32_t texture = c;
      c += 4;
      // When the texture's returned low byte is 4 and the next header has bit 8 or 16 set, that
      // chunk is read as six signed bump parameters, 32767 becoming 1.0. They start after two
      // 4-byte headers and end at byte 20, so both chunks are stepped over together.
      if ((r & 0xFF) == 4 && (rd16(c) & 0x18)) {
        for (uint32_t k = 0; k < 6; ++k)
          wrf(kBumpParams + 4 * k, static_cast<float>(rds16(texture + 8 + 2 * k)) / 32767.0f);
        wr(kBumpValid, 1);
        c = texture + 20;
      }
    } else if (type < 64) {
      njCnkSetMaterial(hs, c + 4, kMaterialDiffuse, 0, kMaterialSpecular);
      // Copies just the first diffuse word, alpha, beside the light's colour, because textured lit
      // strips pass kEasyLightColour as their whole base colour.
      wr(kEasyLightColour, rd(kMaterialDiffuse));
      c += 4 + 2 * static_cast<uint32_t>(rds16(c + 2));
    } else {
      const uint32_t size = rd16(c + 2);
      const uint32_t cw = static_cast<uint32_t>(rds16(c + 4));
      // Strips are passed over once every vertex is clipped: 12 clips of 12 vertices draw nothing,
      // 11 of 12 go to the clipping writer. The chunk is still stepped over below.
      if (clips < rds(kModelVertices)) {
        uint32_t f = hs;
        if (rd(kControl3D) & 0x800)
          f = (f & rd(kConstAttrAnd)) | rd(kConstAttrOr);
        const uint32_t flags = f >> 8, m = flags & 0x2A;
        wr(kFlatShading, flags & 0x20);
        const uint32_t strips = c + 6;
        bool ran = false;
        uint32_t r = 0;
        if (type == 65 || type == 66) {
          // Texture coordinates are fixed point: 256 means 1.0 in type 65, and 1024 means 1.0 in
          // type 66.
          const float scale = type == 65 ? 1.0f / 256.0f : 1.0f / 1024.0f;
          if (rd(kBumpValid) != 0) {
            njSetkmColorMode((m & 8) ? 0x0210000C : 0x0008000C);
            const uint32_t d = (m & 8) ? njStartVertexTexTrans() : njStartVertexTexOpaque();
            const gptr<short> s(strips);
            const gptr<float> q(d);
            r = (clips == 0 ? njCnkEasyTextureBump(s, static_cast<int>(work), cw, q, scale, 0.0f)
                            : njCnkEasyTextureBumpClip(s, static_cast<int>(work), cw, q, scale, 0.0f))
                    .r0();
          } else {
            const uint32_t d = vtype == 35 ? njStartVertex(m | 3)
                                           : njStartVertexIntensity(m | 0x11, kEasyLightColour, kMaterialSpecular);
            r = clips == 0 ? njCnkEasyTexture(strips, work, cw, d, scale)
                           : njCnkEasyTextureClip(strips, work, cw, d, scale);
          }
          ran = true;
        } else if (type == 64) {
          uint32_t d;
          if (vtype == 35) {
            d = njStartVertex(m);
          } else {
            // Alpha comes straight from the material, while red, green and blue are multiplied by
            // the light: 0.5 under a light of 0.5 gives 0.25.
            wrf(base, rdf(kMaterialDiffuse));
            for (uint32_t k = 1; k < 4; ++k)
              wrf(base + 4 * k, rdf(kMaterialDiffuse + 4 * k) * rdf(kEasyLightColour + 4 * k));
            d = njStartVertexIntensity(m | 0x10, base, kMaterialSpecular);
          }
          r = clips == 0 ? njCnkEasyPolygon(strips, work, cw, d) : njCnkEasyPolygonClip(strips, work, cw, d);
          ran = true;
        }
        if (ran && r != 0)
          njEndVertex(r);
      }
      c += 4 + 2 * size;
    }
  }
}

// Colours follow each other in the order diffuse, ambient, specular, one for each of header bits
// 1, 2 and 4. A zero destination drops the colour, but its four bytes are still read so that the
// next one is found.
void njCnkSetMaterial(uint32_t header, uint32_t words, uint32_t diffuse, uint32_t ambient, uint32_t specular) {
  NINJA_ENTRY("njCnkSetMaterial", 0x8C02F2E0, header, words, diffuse, ambient, specular);
  const float k = rdf(kMaterialScale);
  const uint32_t control = rd(kControl3D);
  uint32_t p = words;
  // A colour word as two halves: green << 8 | blue, then alpha << 8 | red.
  auto colour = [&](float(&out)[4]) {
    const uint32_t lo = rd16(p), hi = rd16(p + 2);
    p += 4;
    // The order becomes alpha, red, green, blue. Halves 0x8040 and 0xFF20 give 255, 32, 128, 64.
    const uint32_t c[4] = {hi >> 8, hi & 0xFF, lo >> 8, lo & 0xFF};
    for (int i = 0; i < 4; ++i)
      out[i] = static_cast<float>(c[i]);
  };
  auto store = [&](uint32_t to, const float(&c)[4]) {
    for (uint32_t i = 0; i < 4; ++i)
      wrf(to + 4 * i, k * c[i]);
  };
  float c[4];
  if (header & 1) {
    colour(c);
    // Control bit 0x10 replaces the diffuse colour with the constant material and wins over bit
    // 0x20, which adds the constant to the scaled colour.
    if (control & 0x10) {
      if (diffuse != 0)
        for (uint32_t i = 0; i < 4; ++i)
          wr(diffuse + 4 * i, rd(kConstMaterial + 4 * i));
    } else if (diffuse != 0) {
      if (control & 0x20)
        for (uint32_t i = 0; i < 4; ++i)
          wrf(diffuse + 4 * i, std::fma(k, c[i], rdf(kConstMaterial + 4 * i)));
      else
        store(diffuse, c);
    }
  }
  if (header & 2) {
    colour(c);
    if (ambient != 0)
      store(ambient, c);
  }
  if (header & 4) {
    colour(c);
    if (specular != 0)
      store(specular, c);
  }
  njSetkmCnkBlendMode(header);
}

// The low 13 bits of `texture` index the current texture list, and its top three bits move to TSP
// bits 12 to 14. For 0xE005 that is entry 5 and 0x7000. The result is a 16-bit field whose low
// byte the easy polygon walk checks for bump textures.
uint32_t njSetkmCnkTextureNum(uint32_t header, uint32_t texture) {
  NINJA_ENTRY("njSetkmCnkTextureNum", 0x8C012044, header, texture);
  const uint32_t list = rd(context() + ctx::kTexList);
  const uint32_t names = rd(list);
  const uint32_t manage = rd(names + texname::kSize * (texture & 0x1FFF) + texname::kTexAddr);
  wr(context() + ctx::kTsp, (rd(context() + ctx::kTsp) & ~0x3Fu) | (rd(manage) & 0x3F));
  wr(context() + ctx::kTexture, rd(manage + 4));
  // The mask clears TSP bits 8 to 18, which the three fields then fill: header bits 8 to 11 stay
  // in place, and header bits 12 to 15 move to 15 to 18.
  wr(context() + ctx::kTsp, (rd(context() + ctx::kTsp) & 0xFFF800FF) | (header & 0x0F00) |
                                (((header >> 12) & 0xF) << 15) | ((texture >> 1) & 0x7000));
  return carried::result(testing, rd(rd(manage + 12) + 4) >> 16);
}

void njSetkmColorMode(uint32_t mode) {
  NINJA_ENTRY("njSetkmColorMode", 0x8C011F24, mode);
  const uint32_t c = rd(kControl3D);
  // Control bit 0x400 sets the shadow bit for any mode, 0x1000 only for modes with neither bit of
  // 0x02100000.
  const bool shadow = (c & 0x400) || ((c & 0x1000) && (mode & 0x02100000) == 0);
  // Mode bits 0 to 6 and 25 go to the control word and bit 20 to the TSP word. Mode 0x0210000C
  // gives 0x0200000C here and sets TSP bit 20.
  wr(context() + ctx::kControl,
     (rd(context() + ctx::kControl) & 0xFDFFFF00) | (mode & 0x0200007F) | (shadow ? 0x80 : 0));
  wr(context() + ctx::kTsp, (rd(context() + ctx::kTsp) & ~0x100000u) | (mode & 0x100000));
  wr(context() + ctx::kColourMode, mode);
}

} // namespace game
