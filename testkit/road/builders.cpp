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

// A model file: an object tree of `nodes` nodes (the first the root, the
// others its children in a sibling chain), no geometry of their own, and one
// motion of `frames` frames whose per-node data holds no keys. The root
// saves the matrix it is drawn under; the first child turns by a quaternion
// (30 degrees about the axis (0.6, 0, 0.8)), the second takes the saved
// matrix's rotation, the others turn by angles about y.
std::vector<uint8_t> model_file(uint32_t nodes, uint32_t frames, float spread) {
  using namespace game::ninja;
  Chunk object{"NJCM", {}, {}};
  const uint32_t root = object_node(object, cnkobj::kSaveMatrix, 0.0f, 0.0f, 0.0f, {0, 0, 0});
  uint32_t previous = 0;
  for (uint32_t n = 1; n < nodes; ++n) {
    const float x = spread * static_cast<float>(n);
    uint32_t node = 0;
    if (n == 1)
      node = object_node(object, cnkobj::kQuaternion, x, 0.0f, 0.0f,
                         {bits(0.6f * kHalfTurnSine), bits(0.0f), bits(0.8f * kHalfTurnSine)}, kHalfTurnCosine);
    else if (n == 2)
      node = object_node(object, cnkobj::kSavedRotation, x, 0.0f, 0.0f, {0, 0, 0});
    else
      node = object_node(object, 0, x, 0.0f, 0.0f, {0, 0x1000 * n, 0});
    if (n == 1)
      object.pointer(root + 11, node);
    else
      object.pointer(previous + 12, node);
    previous = node;
  }
  Chunk motion{"NMDM", {}, {}};
  // The motion record (node data, frame count, kind: position and angles),
  // then two key pointers and two key counts per node, all empty.
  const uint32_t record = motion.add({0, frames, 3});
  const uint32_t data = motion.add({});
  for (uint32_t n = 0; n < nodes; ++n)
    motion.add({0, 0, 0, 0});
  motion.pointer(record, data);
  std::vector<uint8_t> file;
  put_chunk(file, object);
  put_chunk(file, motion);
  return file;
}

// A texture file: its global index, then 64x64 RGB565 texels in the
// twiddled order (bit 0 of a texel's index from y, bit 1 from x, and so on)
// in diagonal stripes `stripe` texels wide of two colours, framed in the
// second colour, so that each page is recognisable on screen.
std::vector<uint8_t> pvr_file(uint32_t global, uint16_t first, uint16_t second, uint32_t stripe) {
  constexpr uint32_t kSide = 64;
  std::vector<uint8_t> file;
  file.insert(file.end(), {'G', 'B', 'I', 'X'});
  put32(file, 8);
  put32(file, global);
  put32(file, 0);
  file.insert(file.end(), {'P', 'V', 'R', 'T'});
  put32(file, 8 + 2 * kSide * kSide);
  put32(file, 0x0101); // RGB565, twiddled
  put32(file, kSide | kSide << 16);
  for (uint32_t i = 0; i < kSide * kSide; ++i) {
    uint32_t x = 0, y = 0;
    for (uint32_t bit = 0; bit < 6; ++bit) {
      y |= (i >> (2 * bit) & 1) << bit;
      x |= (i >> (2 * bit + 1) & 1) << bit;
    }
    const bool frame = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
    const uint16_t texel = frame || (x + y) / stripe % 2 != 0 ? second : first;
    file.push_back(static_cast<uint8_t>(texel));
    file.push_back(static_cast<uint8_t>(texel >> 8));
  }
  return file;
}

// A sprite file: the offset of its records, then one 96-byte record per
// quad, four corners of {x, y, z, u, v, colour} as offsets from the sprite's
// anchor with y upward, over the whole texture.
std::vector<uint8_t> sprite_file(std::initializer_list<Quad> quads) {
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
  if (!b.models.empty() || !b.textures.empty())
    row({0, 4, b.directory, 0}, "bank file list: its directory");
  const std::string dir = "DIR" + std::to_string(b.directory) + "/";
  uint32_t name = b.names_at;
  for (const auto& [file, bytes] : b.models) {
    image.text(name, file, "bank model file name");
    row({0, 0, name, 0}, "bank file list: a model file");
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
  row({0, 5, 0, 0}, "bank file list: its end");
}

void literals(ImageData& image, std::span<const Literal> table) {
  for (const Literal& l : table)
    image.f32(l.at, l.value, l.note);
}

void literals(ImageData& image, std::span<const WordLiteral> table) {
  for (const WordLiteral& l : table)
    image.u32(l.at, l.value, l.note);
}

} // namespace testkit
