#include "testkit/road/builders.h"

#include <algorithm>
#include <cstring>

#include "sdk/ninja/globals.h"

namespace testkit {

namespace {
// A quaternion's parts for a turn of 30 degrees: sin 15 and cos 15 degrees.
constexpr float kHalfTurnSine = 0.258819045f, kHalfTurnCosine = 0.965925826f;
} // namespace

uint32_t bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

void put32(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// A chunk and its pointer list: 6-bit deltas where they fit, else 14- or
// 30-bit ones, padded to a word.
void put_chunk(std::vector<uint8_t>& out, const Chunk& c) {
  out.insert(out.end(), c.tag.begin(), c.tag.end());
  put32(out, static_cast<uint32_t>(4 * c.words.size()));
  for (uint32_t w : c.words)
    put32(out, w);
  std::vector<uint8_t> list;
  uint32_t at = 0;
  std::vector<uint32_t> sorted = c.pointers;
  std::sort(sorted.begin(), sorted.end());
  for (uint32_t p : sorted) {
    const uint32_t delta = p - at;
    at = p;
    if (delta < 0x40) {
      list.push_back(static_cast<uint8_t>(0x40 | delta));
    } else if (delta < 0x4000) {
      list.push_back(static_cast<uint8_t>(0x80 | delta >> 8));
      list.push_back(static_cast<uint8_t>(delta));
    } else {
      list.push_back(static_cast<uint8_t>(0xC0 | delta >> 24));
      list.push_back(static_cast<uint8_t>(delta >> 16));
      list.push_back(static_cast<uint8_t>(delta >> 8));
      list.push_back(static_cast<uint8_t>(delta));
    }
  }
  while (list.size() % 4 != 0)
    list.push_back(0);
  out.insert(out.end(), {'P', 'O', 'F', '0'});
  put32(out, static_cast<uint32_t>(list.size()));
  out.insert(out.end(), list.begin(), list.end());
}

// An object node: flags, model, position, angles (or a quaternion's vector
// part), scale, child, sibling and a quaternion's real part.
uint32_t object_node(Chunk& c, uint32_t flags, float x, float y, float z, const uint32_t (&angles)[3], float real) {
  return c.add({flags, 0, bits(x), bits(y), bits(z), angles[0], angles[1], angles[2], bits(1.0f), bits(1.0f),
                bits(1.0f), 0, 0, bits(real)});
}

namespace {

// Halfwords packed into a chunk's words, the first in the low half; an odd
// count is padded with 0.
void add_halves(Chunk& c, const std::vector<uint16_t>& h) {
  for (std::size_t i = 0; i < h.size(); i += 2)
    c.add({h[i] | (i + 1 < h.size() ? uint32_t{h[i + 1]} << 16 : 0u)});
}

// A node's model: its vertex list (twelve vertices: the quad across z, the
// quad across y, the quad across x), its polygon list (texture 0, a white
// material, the first two quads as textured strips of both windings, with
// `polygon` the third as untextured ones) and its record; a non-zero
// `ambient` (ARGB) is the material's ambient colour too. Returns the
// record's first word.
uint32_t node_model(Chunk& c, float s, Skin skin, bool polygon, uint32_t ambient) {
  const uint32_t type = skin == Skin::user ? 43 : skin == Skin::coloured ? 42 : 41;
  const uint32_t stride = skin == Skin::normals ? 6 : 7;
  struct Corner {
    float x, y, z, nx, ny, nz;
  };
  const Corner corners[12] = {
      {-s, -s, 0, 0, 0, 1}, {-s, s, 0, 0, 0, 1}, {s, -s, 0, 0, 0, 1}, {s, s, 0, 0, 0, 1},
      {-s, 0, -s, 0, 1, 0}, {-s, 0, s, 0, 1, 0}, {s, 0, -s, 0, 1, 0}, {s, 0, s, 0, 1, 0},
      {0, -s, -s, 1, 0, 0}, {0, s, -s, 1, 0, 0}, {0, -s, s, 1, 0, 0}, {0, s, s, 1, 0, 0},
  };
  // The vertex chunk: type and size, index offset 0 and count, the
  // vertices, then the list's end.
  const uint32_t vlist = c.add({type | (1 + 12 * stride) << 16, 12u << 16});
  for (uint32_t k = 0; k < 12; ++k) {
    const Corner& p = corners[k];
    c.add({bits(p.x), bits(p.y), bits(p.z), bits(p.nx), bits(p.ny), bits(p.nz)});
    if (skin == Skin::user)
      c.add({k});
    else if (skin == Skin::coloured)
      c.add({k % 2 == 0 ? 0xFFFFC080u : 0xFF80C0FFu});
  }
  c.add({0x00FF});
  // The polygon list: a texture chunk (texture 0), a material chunk with
  // its diffuse colour (white; blending one and zero), the textured strips
  // (flags: no specular light; texture coordinates by 1/256), and the
  // untextured ones, then the end.
  const uint16_t uv[4][2] = {{0, 256}, {0, 0}, {256, 256}, {256, 0}};
  std::vector<uint16_t> h = {0x0008, 0x0000, 0x0811, 2, 0xFFFF, 0xFFFF, 0x0241, 1 + 4 * 13, 4};
  if (ambient != 0) // diffuse and ambient: each colour as its green-blue half, then its alpha-red one
    h = {0x0008,
         0x0000,
         0x0813,
         4,
         0xFFFF,
         0xFFFF,
         static_cast<uint16_t>(ambient & 0xFFFF),
         static_cast<uint16_t>(ambient >> 16),
         0x0241,
         1 + 4 * 13,
         4};
  for (uint16_t quad = 0; quad < 2; ++quad)
    for (const int16_t length : {4, -4}) {
      h.push_back(static_cast<uint16_t>(length));
      for (uint16_t k = 0; k < 4; ++k)
        h.insert(h.end(), {static_cast<uint16_t>(4 * quad + k), uv[k][0], uv[k][1]});
    }
  if (polygon) {
    h.insert(h.end(), {0x0240, 1 + 2 * 5, 2});
    for (const int16_t length : {4, -4})
      h.insert(h.end(), {static_cast<uint16_t>(length), 8, 9, 10, 11});
  }
  h.push_back(0x00FF);
  const uint32_t plist = static_cast<uint32_t>(c.words.size());
  add_halves(c, h);
  const uint32_t record = c.add({0, 0, bits(0.0f), bits(0.0f), bits(0.0f), bits(1.75f * s)});
  c.pointer(record, vlist);
  c.pointer(record + 1, plist);
  return record;
}

} // namespace

// A texture name's attribute of the memory kind: its name word holds the
// address of the texture's file in memory.
constexpr uint32_t kMemoryTexture = 0x40000000;

// A model file: an object tree of `nodes` nodes (the first the root, the
// others its children in a sibling chain, which have no children of their
// own), each with its model, a texture list of its page (and of the look's
// further ones), and motions of `frames` frames whose per-node data holds no
// keys. The root saves the matrix it is drawn under; the first child turns
// by a quaternion (30 degrees about the axis (0.6, 0, 0.8)), the second
// takes the saved matrix's rotation, the others turn by angles about y.
std::vector<uint8_t> model_file(uint32_t nodes, uint32_t frames, float spread, const ModelLook& look) {
  using namespace game::ninja;
  Chunk object{"NJCM", {}, {}};
  const uint32_t leaf = nodes == 1 ? cnkobj::kBreak : 0;
  std::vector<uint32_t> at = {object_node(object, cnkobj::kSaveMatrix | leaf, 0.0f, 0.0f, 0.0f, {0, 0, 0})};
  for (uint32_t n = 1; n < nodes; ++n) {
    const float x = n < look.xs.size() ? look.xs[n] : spread * static_cast<float>(n);
    const uint32_t flags = cnkobj::kBreak;
    uint32_t node = 0;
    if (n == 1)
      node = object_node(object, cnkobj::kQuaternion | flags, x, 0.0f, 0.0f,
                         {bits(0.6f * kHalfTurnSine), bits(0.0f), bits(0.8f * kHalfTurnSine)}, kHalfTurnCosine);
    else if (n == 2)
      node = object_node(object, cnkobj::kSavedRotation | flags, x, 0.0f, 0.0f, {0, 0, 0});
    else
      node = object_node(object, flags, x, 0.0f, 0.0f, {0, 0x1000 * n, 0});
    object.pointer(n == 1 ? at[0] + 11 : at.back() + 12, node);
    at.push_back(node);
  }
  for (uint32_t n = 0; n < nodes; ++n) {
    if (std::find(look.bare.begin(), look.bare.end(), n) != look.bare.end())
      continue;
    const Skin skin = n + 1 == nodes ? look.last : Skin::normals;
    object.pointer(at[n] + 1, node_model(object, look.size, skin, look.polygon && n == 0, look.ambient));
  }
  // The texture list: its names and count, the names of file-kind
  // textures (the page, then the further pages) and of the memory-kind one,
  // each name's text after them, then the memory-kind texture's file.
  Chunk textures{"NJTL", {}, {}};
  std::vector<std::string> pages = {look.page};
  pages.insert(pages.end(), look.more_pages.begin(), look.more_pages.end());
  const auto files = static_cast<uint32_t>(pages.size());
  const uint32_t count = files + (look.memory_page.empty() ? 0 : 1);
  textures.add({0, count});
  textures.pointer(0, 2);
  for (uint32_t t = 0; t < count; ++t)
    textures.add({0, t < files ? 0u : kMemoryTexture, 0});
  for (uint32_t t = 0; t < files; ++t) {
    textures.pointer(2 + 3 * t, static_cast<uint32_t>(textures.words.size()));
    std::vector<uint8_t> name(pages[t].begin(), pages[t].end());
    name.resize((name.size() + 4) / 4 * 4, 0);
    for (std::size_t i = 0; i < name.size(); i += 4)
      textures.add({name[i] | uint32_t{name[i + 1]} << 8 | uint32_t{name[i + 2]} << 16 | uint32_t{name[i + 3]} << 24});
  }
  if (!look.memory_page.empty()) {
    textures.pointer(2 + 3 * files, static_cast<uint32_t>(textures.words.size()));
    const std::vector<uint8_t>& pvr = look.memory_page;
    for (std::size_t i = 0; i < pvr.size(); i += 4) {
      uint32_t w = 0;
      for (std::size_t k = 0; k < 4 && i + k < pvr.size(); ++k)
        w |= uint32_t{pvr[i + k]} << (8 * k);
      textures.add({w});
    }
  }
  // The motion record (node data, frame count, kind: position and 16-bit
  // angles, two elements), then two key pointers and two key counts per
  // node, all empty.
  Chunk motion{"NMDM", {}, {}};
  const uint32_t record = motion.add({0, frames, 0x21 | 2u << 16});
  const uint32_t data = motion.add({});
  for (uint32_t n = 0; n < nodes; ++n)
    motion.add({0, 0, 0, 0});
  motion.pointer(record, data);
  std::vector<uint8_t> file;
  put_chunk(file, object);
  put_chunk(file, textures);
  for (uint32_t m = 0; m < look.motions; ++m)
    put_chunk(file, motion);
  return file;
}

namespace {

// A square texture page of 16-bit texels in the twiddled order (bit 0 of a
// texel's index from y, bit 1 from x, and so on), after its global index.
std::vector<uint8_t> pvr_twiddled(uint32_t global, uint32_t side, uint32_t format,
                                  const std::function<uint16_t(uint32_t x, uint32_t y)>& texel) {
  std::vector<uint8_t> file;
  file.insert(file.end(), {'G', 'B', 'I', 'X'});
  put32(file, 8);
  put32(file, global);
  put32(file, 0);
  file.insert(file.end(), {'P', 'V', 'R', 'T'});
  put32(file, 8 + 2 * side * side);
  put32(file, format);
  put32(file, side | side << 16);
  for (uint32_t i = 0; i < side * side; ++i) {
    uint32_t x = 0, y = 0;
    for (uint32_t bit = 0; (1u << bit) < side; ++bit) {
      y |= (i >> (2 * bit) & 1) << bit;
      x |= (i >> (2 * bit + 1) & 1) << bit;
    }
    const uint16_t t = texel(x, y);
    file.push_back(static_cast<uint8_t>(t));
    file.push_back(static_cast<uint8_t>(t >> 8));
  }
  return file;
}

} // namespace

// A texture file: its global index, then 64x64 RGB565 texels in the
// twiddled order (bit 0 of a texel's index from y, bit 1 from x, and so on)
// in diagonal stripes `stripe` texels wide of two colours, framed in the
// second colour, so that each page is recognisable on screen.
std::vector<uint8_t> pvr_file(uint32_t global, uint16_t first, uint16_t second, uint32_t stripe) {
  constexpr uint32_t kSide = 64;
  return pvr_twiddled(global, kSide, 0x0101, [&](uint32_t x, uint32_t y) { // RGB565
    const bool frame = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
    return frame || (x + y) / stripe % 2 != 0 ? second : first;
  });
}

// A texture file of one square ARGB1555 page: its global index, then the
// texels in the twiddled order (bit 0 of a texel's index from y, bit 1 from
// x, and so on).
std::vector<uint8_t> pvr_file_argb1555(uint32_t global, uint32_t side,
                                       const std::function<uint16_t(uint32_t x, uint32_t y)>& texel) {
  return pvr_twiddled(global, side, 0x0100, texel);
}

// A sprite file: the offset of its records, then one 96-byte record per
// quad, four corners of {x, y, z, u, v, colour} as offsets from the sprite's
// anchor with y upward, over the whole texture.
std::vector<uint8_t> sprite_file(std::initializer_list<Quad> quads) { return sprite_file(std::vector<Quad>(quads)); }

std::vector<uint8_t> sprite_file(const std::vector<Quad>& quads) {
  std::vector<uint8_t> file;
  put32(file, 0);
  put32(file, 8);
  for (const Quad& q : quads) {
    const float corners[4][4] = {
        {q.left, q.top, 0, 0}, {q.left, q.bottom, 0, 1}, {q.right, q.top, 1, 0}, {q.right, q.bottom, 1, 1}};
    for (const auto& c : corners)
      for (uint32_t w : {bits(c[0]), bits(c[1]), bits(0.0f), bits(c[2]), bits(c[3]), 0xFFFFFFFFu})
        put32(file, w);
  }
  return file;
}

void bank(ImageData& image, DiscBuilder& disc, const BankFiles& b) {
  image.text(b.name_at, b.name, "bank name");
  uint32_t entry = b.list_at;
  auto row = [&](std::initializer_list<uint32_t> w, const char* note) {
    uint32_t k = 0;
    for (uint32_t v : w)
      image.u32(entry + 4 * k++, v, note);
    entry += 16;
  };
  if (!b.at_root && (!b.models.empty() || !b.textures.empty()))
    row({0, 4, b.directory, 0}, "bank file list: its directory");
  const std::string dir = b.at_root ? "" : "DIR" + std::to_string(b.directory) + "/";
  uint32_t name = b.names_at;
  for (std::size_t i = 0; i < b.models.size(); ++i) {
    const auto& [file, bytes] = b.models[i];
    uint32_t archive = 0;
    for (const ModelArchive& a : b.archives)
      if (a.model == i) {
        archive = a.name_at;
        image.text(a.name_at, a.file, "bank model's texture archive name");
        disc.add_file(dir + a.file, a.bytes);
      }
    image.text(name, file, "bank model file name");
    row({0, 0, name, archive}, "bank file list: a model file");
    disc.add_file(dir + file, bytes);
    name += 16;
  }
  for (const BankTexture& t : b.textures) {
    image.text(name, t.sprites, "bank sprite file name");
    image.text(name + 16, t.texture, "bank texture page name");
    row({0, 2, name, name + 16}, "bank file list: a texture file");
    disc.add_file(dir + t.sprites, t.sprite_bytes);
    disc.add_file(dir + t.texture + ".PVR", t.texture_bytes);
    name += 32;
  }
  for (const auto& [page, bytes] : b.pages)
    disc.add_file(dir + page + ".PVR", bytes);
  row({0, 5, 0, 0}, "bank file list: its end");
}

void slot_text(ImageData& image, uint32_t at, uint32_t end, const std::string& text, const std::string& note) {
  image.text(at, text, note);
  for (uint32_t a = at + static_cast<uint32_t>(text.size()) + 1; a < end; ++a)
    image.u8(a, 0, note + ": padding");
}

void place(ImageData& image, uint32_t at, float x, float y, float z, float scale, const std::string& note) {
  image.f32(at, x, note + ": x");
  image.f32(at + 4, y, note + ": y");
  image.f32(at + 8, z, note + ": depth");
  image.f32(at + 12, scale, note + ": scale x");
  image.f32(at + 16, scale, note + ": scale y");
}

void box(ImageData& image, uint32_t at, const Box& b, float depth, uint32_t colour, const std::string& note) {
  const float corner[4][2] = {{b.left, b.top}, {b.left, b.bottom}, {b.right, b.top}, {b.right, b.bottom}};
  for (uint32_t v = 0; v < 4; ++v) {
    const std::string which = note + ", corner " + std::to_string(v);
    image.f32(at + 16 * v, corner[v][0], which + ": x");
    image.f32(at + 16 * v + 4, corner[v][1], which + ": y");
    image.f32(at + 16 * v + 8, depth, which + ": depth");
    image.u32(at + 16 * v + 12, colour, which + ": colour");
  }
}

void hit_spheres(ImageData& image, uint32_t list, uint32_t spheres, std::initializer_list<Sphere> each) {
  uint32_t n = 0;
  for (const Sphere& s : each) {
    const bool last = n + 1 == each.size();
    const uint32_t entry = list + 8 * n, sphere = spheres + 16 * n;
    image.u8(entry, last ? 0x81 : 0x01, "hit-shape list: a sphere");
    image.pointer(entry + 4, sphere, "hit-shape list: its sphere");
    const float v[4] = {s.x, s.y, s.z, s.radius};
    for (uint32_t i = 0; i < 4; ++i)
      image.f32(sphere + 4 * i, v[i], "hit sphere");
    ++n;
  }
}

void literals(ImageData& image, std::span<const Literal> table) {
  for (const Literal& l : table)
    image.f32(l.at, l.value, l.note);
}

void literals(ImageData& image, std::span<const WordLiteral> table) {
  for (const WordLiteral& l : table)
    image.u32(l.at, l.value, l.note);
}

void floats(ImageData& image, uint32_t at, std::initializer_list<float> values, const char* note) {
  for (const float v : values) {
    image.f32(at, v, note);
    at += 4;
  }
}

void rank_table(ImageData& image, uint32_t at, uint32_t top, uint32_t step, const std::string& note) {
  for (uint32_t i = 0; i < 12; ++i)
    image.u32(at + 4 * i, i == 11 ? 0u : top - step * i, note);
}

void ship_formations(ImageData& image, uint32_t at) {
  floats(image, at, {0.0f, -50.0f, 0.0f, 30.0f, -60.0f, 0.0f}, "ship sequence A first formation");
  floats(image, at + 0x30, {0.0f, 10.0f, 0.0f, 30.0f, 0.0f, 0.0f}, "ship sequence A second formation");
  floats(image, at + 0x60, {0.0f, 0.0f, 12.0f}, "ship sequence A ring point");
  floats(image, at + 0x6C, {-30.0f, -40.0f, 0.0f, 30.0f, -40.0f, 0.0f}, "ship sequence B first keys");
  const uint32_t first[6] = {0x4000, 0, 0, 0x4000, 0, 0}, second[6] = {0x2000, 0, 0x8000, 0x2000, 0, 0x8000};
  for (uint32_t i = 0; i < 6; ++i) {
    image.u32(at + 0x18 + 4 * i, first[i], "ship sequence A first formation angles");
    image.u32(at + 0x48 + 4 * i, second[i], "ship sequence A second formation angles");
  }
}

std::vector<uint8_t> block_bytes(const Block& b) {
  std::vector<uint8_t> out;
  for (const float f : b.floats)
    put32(out, bits(f));
  out.resize(64, 0);
  for (const auto& [offset, w] : b.words)
    for (uint32_t i = 0; i < 4; ++i)
      out[offset + i] = static_cast<uint8_t>(w >> (8 * i));
  for (uint32_t i = 0; i < b.tail.size() && 56 + i < 64; ++i)
    out[56 + i] = b.tail[i];
  return out;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>>
model_files(const char* prefix, std::initializer_list<uint32_t> nodes, float spread, const ModelLook& look) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  char c = 'A';
  for (const uint32_t n : nodes)
    out.push_back({std::string(prefix) + c++ + ".NJ", model_file(n, 30, spread, look)});
  return out;
}

void demo_recording(ImageData& image, uint32_t at, uint32_t seed, std::span<const uint8_t> runs,
                    const std::string& what) {
  image.u32(at, 1, what + " difficulty");
  image.u32(at + 4, 3, what + " ships");
  image.u32(at + 8, seed, what + " random seed");
  image.u32(at + 12, 0, what + " play frames");
  image.u32(at + 16, static_cast<uint32_t>(runs.size()), what + " input bytes");
  for (uint32_t i = 0; i < runs.size(); ++i)
    image.u8(at + 20 + i, runs[i], what + " input");
}

TextRoom::TextRoom(ImageData& image, std::vector<Span> spans, std::string what)
    : image_(image), spans_(std::move(spans)), what_(std::move(what)), next_(spans_.front().from) {}

uint32_t TextRoom::reserve(uint32_t bytes) {
  bytes = (bytes + 3) & ~3u;
  while (span_ < spans_.size() && next_ + bytes > spans_[span_].end)
    if (++span_ < spans_.size())
      next_ = spans_[span_].from;
  if (span_ == spans_.size()) {
    ADD_FAILURE() << what_ << " run past their room";
    return spans_.front().from;
  }
  const uint32_t at = next_;
  next_ += bytes;
  return at;
}

uint32_t TextRoom::text(const std::string& text, const std::string& note) {
  const uint32_t at = reserve(static_cast<uint32_t>(text.size() + 1));
  image_.text(at, text, note);
  return at;
}

// A line of capitals, digits and spaces in the double-byte characters the
// text lines draw: full-width letters, digits and the ideographic space.
std::string wide(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    uint16_t code = 0x8140; // space
    if (c >= 'A' && c <= 'Z')
      code = static_cast<uint16_t>(0x8260 + (c - 'A'));
    else if (c >= '0' && c <= '9')
      code = static_cast<uint16_t>(0x824F + (c - '0'));
    else if (c == '.')
      code = 0x8144;
    else if (c == '-')
      code = 0x817C;
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return out;
}

} // namespace testkit
