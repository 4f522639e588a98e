// The simple chunk family: the model drawer, the vertex walk that takes its
// vertex functions from a table, the VN and VD8 transforms into 32-byte
// slots, and the polygon walk that takes its strip writers from the strip
// tables by the strip flags.
#include <cmath>
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Draws a model in two passes: the vertex list is transformed into 32-byte slots of the work
// buffer, then the polygon list has strips of those slots written out as vertices. The first pass
// leaves the second its slots, the counts of near and total vertices, and a word telling whether
// the vertices are lit. The counts decide whether strips are skipped, written plainly or given to
// the near writers, so the vertex walk has to come first. Texture and material chunks set state
// that the strip chunks after them use.
struct Position {
  float x, y, z;
};
Position transform(uint32_t v) {
  const float x = rdf(v), y = rdf(v + 4), z = rdf(v + 8);
  return {view(0, x, y, z), view(1, x, y, z), view(2, x, y, z)};
}

// The face colour: the material alpha, and the material colour as it is or
// times the light colour.
void face_colour(uint32_t f, bool plain) {
  wr(f, rd(kSimpleMaterialDiffuse));
  for (uint32_t k = 1; k < 4; ++k)
    wrf(f + 4 * k, plain ? rdf(kSimpleMaterialDiffuse + 4 * k)
                         : rdf(kSimpleMaterialDiffuse + 4 * k) * rdf(kSimpleLightColour + 4 * k));
}

} // namespace

int32_t njCnkSimpleDrawModel(uint32_t model, uint32_t r8, uint32_t r9) {
  NINJA_ENTRY("njCnkSimpleDrawModel", 0x8C01CF3E, model, r8, r9);
  const uint32_t buffer = rd(kWorkBuffer), vlist = rd(model + cnkmodel::kVlist);
  // The clip test needs control bit 0x100 and a positive radius, so a model of radius 0 is not
  // tested. The early return leaves the slots and counts of the previous model as they were.
  if ((rd(kControl3D) & 0x100) && rdf(model + cnkmodel::kRadius) > 0.0f && njCnkModelClip(model) != 0)
    return carried::result(testing, int32_t{-1});
  if (vlist != 0)
    njCnkSimpleVlist(vlist, buffer, r8, r9);
  // The near count is read only here because njCnkSimpleVlist has just set it.
  if (const uint32_t plist = rd(model + cnkmodel::kPlist); plist != 0)
    njCnkSimplePlist(plist, rds(kModelClips), buffer);
  return carried::result(testing, int32_t{0});
}

void njCnkSimpleVlist(uint32_t list, uint32_t buffer, uint32_t r8, uint32_t r9) {
  NINJA_ENTRY("njCnkSimpleVlist", 0x8C01CE1A, list, buffer, r8, r9);
  for (uint32_t c = list; guest::read16(c) != 0x00FF;) {
    const uint32_t h = guest::read16(c), size = guest::read16(c + 2);
    const int32_t offset = rds16(c + 4), n = rds16(c + 6);
    // Header bit 15 marks a chunk that adds to the counts of those before it; without the bit both
    // counts start again from zero.
    if (!(h & 0x8000)) {
      wr(kModelClips, 0);
      wr(kModelVertices, 0);
    }
    // The offset counts slots, so offset 10 starts 320 bytes into the buffer. Strip indices use
    // the same numbering.
    const uint32_t slot = buffer + 32u * static_cast<uint32_t>(offset);
    wr(kSimpleLight + cnklight::kCount, static_cast<uint32_t>(n));
    wr(kSimpleLight + cnklight::kSource, c + 8);
    wr(kSimpleLight + cnklight::kEntry, slot);
    wr(kSimpleLight + cnklight::kQueue, sySqStart(slot));
    wr(kFrameCounters, rd(kFrameCounters) + static_cast<uint32_t>(n));
    const uint32_t type = h & 0xFF, row = kSimpleVertexFunctions + 8 * type;
    // Stays n when the type has no function, so all its vertices count as near. If the model has
    // no others, near and total counts are equal and njCnkSimplePlist draws no strips.
    int32_t near_count = n;
    if (type == 44) {
      near_count = static_cast<int32_t>(njCnkSimpleVertexVNNF(gptr<float>(kSimpleLight), h & 0x7FFF, 0).r0());
    } else if (const uint32_t f = rd(row); f != 0) {
      near_count = static_cast<int32_t>(call(f, {kSimpleLight}));
    }
    // Overwritten by each chunk, so the last one decides whether the strips are treated as lit.
    wr(kSimpleLit, rd(row + 4));
    wr(kModelClips, rd(kModelClips) + static_cast<uint32_t>(near_count));
    if (type != 44 || ((h >> 8) & 0x7F) == 2)
      wr(kModelVertices, rd(kModelVertices) + static_cast<uint32_t>(n));
    c += 4 + 4 * size;
  }
}

int32_t njCnkSimpleVertexVN(uint32_t block) {
  NINJA_ENTRY("njCnkSimpleVertexVN", 0x8C028ACC, block);
  const int32_t n = rds(block + cnklight::kCount);
  if (n <= 0)
    return carried::result(testing, int32_t{0});
  const float k = rdf(block + cnklight::kIntensity);
  // The intensity is folded into the direction once, which leaves a single dot product per vertex.
  const float a = k * rdf(block), b = k * rdf(block + 4), c = k * rdf(block + 8);
  const float kx = rdf(kScaleX), ky = rdf(kScaleY), cx = rdf(kCentreX), cy = rdf(kCentreY);
  uint32_t v = rd(block + cnklight::kSource), slot = rd(block + cnklight::kQueue);
  int32_t near_count = 0;
  for (int32_t i = 0; i < n; ++i, v += 24, slot += 32) {
    const Position p = transform(v);
    // View z is negative ahead of the eye, so this counts depths below 1. Depth exactly 1 is not
    // counted, matching strip_walk, which accepts >= 1 for lit vertices.
    if (p.z > -1.0f)
      ++near_count;
    // With view x 3, depth 2 and scale 100, rhw is 0.5 and the point lands 150 from the screen
    // centre.
    const float rhw = -1.0f / p.z;
    const float nx = rdf(v + 12), ny = rdf(v + 16), nz = rdf(v + 20);
    float nv[4];
    // The zero fourth component keeps the matrix translation out of the normal.
    for (int r = 0; r < 4; ++r)
      nv[r] = fipr({prod(xf(r), nx), prod(xf(r + 4), ny), prod(xf(r + 8), nz), prod(xf(r + 12), 0.0f)});
    const float lv = fipr({prod(a, nv[0]), 0.0, prod(b, nv[1]), prod(c, nv[2]), prod(nv[3], 0.0f)});
    // Four squarings and one more product give the 17th power. As 17 is odd the sign of lv
    // survives, so the strip writers can light a back face by flipping the sign bit.
    float p17 = lv * lv;
    p17 = p17 * p17;
    p17 = p17 * p17;
    p17 = p17 * p17;
    p17 = p17 * lv;
    const float w[8] = {-p.z, std::fma(rhw, kx * p.x, cx), std::fma(rhw, ky * p.y, cy), rhw, lv, p17, nv[0], -nv[1]};
    for (uint32_t j = 0; j < 8; ++j)
      wrf(slot + 4 * j, w[j]);
    flush(slot + 20);
  }
  return carried::result(testing, near_count);
}

int32_t njCnkSimpleVertexVD8(uint32_t block) {
  NINJA_ENTRY("njCnkSimpleVertexVD8", 0x8C0287C4, block);
  const int32_t n = rds(block + cnklight::kCount);
  if (n <= 0)
    return carried::result(testing, int32_t{0});
  const float kx = rdf(kScaleX), ky = rdf(kScaleY), cx = rdf(kCentreX), cy = rdf(kCentreY);
  uint32_t v = rd(block + cnklight::kSource), slot = rd(block + cnklight::kQueue);
  int32_t near_count = 0;
  for (int32_t i = 0; i < n; ++i, v += 16, slot += 32) {
    const Position p = transform(v);
    // Depth exactly 1 counts as near here, unlike in njCnkSimpleVertexVN, because strip_walk asks
    // for a depth above 1 when kD8 is set.
    if (!(p.z < -1.0f))
      ++near_count;
    const float rhw = -1.0f / p.z;
    wrf(slot, -p.z);
    wrf(slot + 4, cx + (kx * p.x) * rhw);
    wrf(slot + 8, cy + (ky * p.y) * rhw);
    wrf(slot + 12, rhw);
    // The colour takes the place where lit vertices keep their light, and is moved as a word so
    // that its bits stay as they are.
    wr(slot + 16, rd(v + 12));
    wrf(slot + 20, 0.0f);
    wrf(slot + 24, p.x);
    wrf(slot + 28, p.y);
    flush(slot);
  }
  return carried::result(testing, near_count);
}

void njCnkSimplePlist(uint32_t list, int32_t clips, uint32_t buffer) {
  NINJA_ENTRY("njCnkSimplePlist", 0x8C01C688, list, clips, buffer);
  carried::StackFrame frame(272);
  const uint32_t face = frame.top() - 16;
  for (uint32_t c = list;;) {
    const uint32_t h = guest::read16(c);
    if (h == 0x00FF)
      return;
    const uint32_t type = h & 0xFF;
    const uint32_t hs = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
    // Kinds shared with other polygon walks are tried first. A cached list comes back through this
    // same function with the same near count and buffer, and after `next` the loop relies on c
    // having been moved already.
    const PlistStep step = plist_shared_chunk(c, h, [&](uint32_t cached) { njCnkSimplePlist(cached, clips, buffer); });
    if (step == PlistStep::end)
      return;
    if (step == PlistStep::next)
      continue;
    if (type < 8) {
      c += 2;
    } else if (type < 16) {
      const uint32_t r = njSetkmCnkTextureNum(hs, static_cast<uint32_t>(rds16(c + 2)));
      // Each texture chunk cancels the bump values of the one before, and they become valid again
      // only if this chunk is followed by its own.
      wr(kSimpleBumpValid, 0);
      const uint32_t texture = c;
      c += 4;
      if ((r & 0xFF) == 4 && (guest::read16(c) & 0x18)) {
        // Six signed 16-bit values are scaled so that 32767 becomes 1.0. The step of 20 bytes is 4
        // for the texture chunk, 4 for the next header and 12 for the values.
        for (uint32_t k = 0; k < 6; ++k)
          wrf(kSimpleBumpParams + 4 * k, static_cast<float>(rds16(texture + 8 + 2 * k)) / 32767.0f);
        wr(kSimpleBumpValid, 1);
        c = texture + 20;
      }
    } else if (type < 64) {
      njCnkSetMaterial(hs, c + 4, kSimpleMaterialDiffuse, 0, kSimpleMaterialSpecular);
      c += 4 + 2 * static_cast<uint32_t>(rds16(c + 2));
    } else {
      const uint32_t size = guest::read16(c + 2);
      const uint32_t cw = static_cast<uint32_t>(rds16(c + 4));
      const uint32_t next = c + 4 + 2 * size;
      // With 100 vertices, a near count of 100 draws nothing, 40 uses the near table and 0 the
      // plain one. Types above 66 are stepped over by their size.
      if (clips < rds(kModelVertices) && type <= 66) {
        uint32_t hh = h;
        if (rd(kControl3D) & 0x800)
          hh = (hs & rd(kConstAttrAnd)) | rd(kConstAttrOr);
        // The byte is signed, so table rows lie on both sides of the base: 0x7F is row 127, while
        // 0xFF is row -1, 32 bytes before the base.
        const int32_t flags = static_cast<int8_t>(hh >> 8);
        float s = (flags & 4) ? 0.0f : rdf(kSimpleLight + cnklight::kAmbient);
        // Tested last, so flag 1 wins over flag 4 when both are set.
        if (flags & 1)
          s = 1.0f;
        wr(kFlatShading, static_cast<uint32_t>(flags & 0x20));
        const uint32_t row = (clips != 0 ? kSimpleNearStrips : kSimpleStrips) + 32u * static_cast<uint32_t>(flags);
        // Colour modes come from the plain table even when the writer comes from the near one.
        const uint32_t colours = kSimpleStrips + 32u * static_cast<uint32_t>(flags);
        const bool opaque = !(flags & 8), specular = !(flags & 2), env = (flags & 0x40) != 0;
        const bool lit = rd(kSimpleLit) != 0;
        // Texture coordinates are fixed-point: 128 in type 65 and 512 in type 66 both mean 0.5.
        const float scale = type == 65 ? 1.0f / 256.0f : 1.0f / 1024.0f;
        // The lit textured headers, with the face colour at `face`.
        auto lit_textured_header = [&]() -> uint32_t {
          if (opaque)
            return specular
                       ? njStartVertexTexOpaqueIntensH(gptr<float>(face), gptr<float>(kSimpleMaterialSpecular)).r0()
                       : njStartVertexTexOpaqueIntens(gptr<float>(face));
          return specular ? njStartVertexTexTransIntensH(gptr<float>(face), gptr<float>(kSimpleMaterialSpecular))
                          : njStartVertexTexTransIntens(gptr<float>(face));
        };
        uint32_t writer = 0, d = 0;
        float f4 = 0, f5 = 0;
        if (type != 64 && rd(kSimpleBumpValid) != 0) {
          njSetkmColorMode(opaque ? 0x0008000C : 0x0210000C);
          if (!opaque)
            wr(kSimpleLightColour, rd(kSimpleMaterialDiffuse));
          d = opaque ? njStartVertexTexOpaque() : njStartVertexTexTrans();
          writer = rd(kSimpleBumpWriters + (clips == 0 ? 0 : 4));
          f4 = s;
          f5 = scale;
        } else if (type != 64 && lit) {
          // Control bit 0x200 gives the face the light colour alone, without multiplying by the
          // material colour.
          if (rd(kControl3D) & 0x200) {
            wr(face, rd(kSimpleMaterialDiffuse));
            for (uint32_t k = 1; k < 4; ++k)
              wr(face + 4 * k, (flags & 1) ? bits(1.0f) : rd(kSimpleLightColour + 4 * k));
          } else {
            face_colour(face, (flags & 1) != 0);
          }
          njSetkmColorMode(rd(colours + 16));
          d = lit_textured_header();
          writer = rd(row + 24);
          f4 = s;
          f5 = scale;
        } else if (type != 64) {
          njSetkmColorMode(rd(colours + 20));
          d = opaque ? njStartVertexTexOpaque() : njStartVertexTexTrans();
          writer = rd(row + 28);
          // Unlit vertices need no base intensity, so the scale moves into the first float word,
          // where njCnkSimpleTextureD8Clip, for one, expects it.
          f4 = scale;
        } else if (lit) {
          face_colour(face, env ? (flags & 1) != 0 : (flags & 4) != 0);
          njSetkmColorMode(rd(colours));
          // Flag 0x40 sends even an untextured strip chunk through the textured headers.
          if (env)
            d = lit_textured_header();
          else
            d = opaque ? njStartVertexNonTexOpaqueIntens(gptr<float>(face))
                       : njStartVertexNonTexTransIntens(gptr<float>(face)).r0();
          writer = rd(row + 8);
          f4 = s;
        } else {
          njSetkmColorMode(rd(colours + 4));
          if (env)
            d = opaque ? njStartVertexTexOpaque() : njStartVertexTexTrans();
          else
            d = opaque ? njStartVertexNonTexOpaque() : njStartVertexNonTexTrans();
          writer = rd(row + 12);
          f4 = 1.0f;
        }
        // The writers take their words by register, whatever their own
        // parameters' order.
        const ArgWord words[] = {iw(c + 6), iw(buffer), iw(cw), iw(d), fw(f4), fw(f5)};
        const uint32_t r = call_in_registers(writer, words, 6).r0();
        if (r != 0)
          njEndVertex(r);
      }
      // Computed from the chunk size and not from the writer's progress, so skipped strips keep
      // the walk in step too.
      c = next;
    }
  }
}

} // namespace game
