// The tile-accelerator parameter stream: 32-byte units, each parameter one unit
// or two (a 64-byte parameter). Headers set the list and the polygon state,
// vertices build strips, sprites and modifier-volume triangles.
#include <bit>
#include <cmath>

#include "render/display_list.h"

namespace render {

namespace {

// Decodes the parameter stream into a display list of vertices, strips and modifier triangles.
// Units enter through feed, which joins the two halves of a 64-byte parameter before passing it
// on. A header sets the current kind, list and strip state, and the vertices after it are read
// according to that state, so units must arrive in stream order. Vertices gather at the end of one
// shared array, and closing a strip either records their range under the current list or removes
// them. Starting a new frame takes a reset, which keeps the tile clip and face colours.
uint32_t para_type(uint32_t control) { return control >> 29; }
uint32_t list_bits(uint32_t control) { return (control >> 24) & 7; }
uint32_t colour_type(uint32_t control) { return (control >> 4) & 3; }
bool textured(uint32_t control) { return control & 0x8; }
bool has_offset(uint32_t control) { return control & 0x4; }
bool two_volumes(uint32_t control) { return control & 0x40; }
bool uv16(uint32_t control) { return control & 0x1; }
bool end_of_strip(uint32_t control) { return control & 0x10000000; }

bool modifier_list(uint32_t list) { return list == list_opaque_modifier || list == list_translucent_modifier; }

float as_float(uint32_t w) { return std::bit_cast<float>(w); }
// A 16-bit texture coordinate is the upper half of a float.
float uv_high(uint32_t w) { return std::bit_cast<float>(w & 0xFFFF0000u); }
// The lower half is v, the upper u: 0x3F80 here becomes 0x3F800000, which is 1.0.
float uv_low(uint32_t w) { return std::bit_cast<float>(w << 16); }

uint32_t floating_colour(const uint32_t* argb) {
  return pack_colour(as_float(argb[0]), as_float(argb[1]), as_float(argb[2]), as_float(argb[3]));
}

// Word i of a parameter whose first eight words are first and the rest second.
uint32_t word(const uint32_t* first, const uint32_t* second, int i) { return i < 8 ? first[i] : second[i - 8]; }

} // namespace

uint8_t pack_channel(float c) {
  // Written as a negation so that NaN also gives 0.
  if (!(c > 0.0f))
    return 0;
  if (c >= 1.0f)
    return 255;
  // Adding a half before the cast truncates rounds to the nearest step: 0.5 gives 128.
  return static_cast<uint8_t>(std::fma(c, 255.0f, 0.5f));
}

uint32_t pack_colour(float a, float r, float g, float b) {
  return uint32_t{pack_channel(a)} << 24 | uint32_t{pack_channel(r)} << 16 | uint32_t{pack_channel(g)} << 8 |
         pack_channel(b);
}

// Alpha is not scaled by the intensity. The colour is reduced to 8 bits before scaling, which can
// change the result: 0.5 at intensity 0.5 becomes 128, then 64.
uint32_t pack_intensity(float intensity, const std::array<float, 4>& colour) {
  auto scaled = [&](float c) { return pack_channel(intensity * (static_cast<float>(pack_channel(c)) / 255.0f)); };
  return uint32_t{pack_channel(colour[0])} << 24 | uint32_t{scaled(colour[1])} << 16 |
         uint32_t{scaled(colour[2])} << 8 | scaled(colour[3]);
}

TaDecoder::TaDecoder() = default;

void TaDecoder::reset() {
  // Emptied in place: a steady game then decodes each frame without allocating.
  list.vertices.clear();
  for (auto& strips : list.strips)
    strips.clear();
  list.modifiers.clear();
  // Placeholders until add sees the first vertex, which have_z_ being false announces.
  list.min_z = list.max_z = 0;
  list.skipped = list.dropped = 0;
  list_type_ = list_none;
  kind_ = kind_none;
  header_ = Strip{};
  strip_start_ = 0;
  pending_flag_ = false;
  have_z_ = false;
}

void TaDecoder::feed(const uint32_t* words, size_t count) {
  for (size_t unit = 0; unit < count / 8; ++unit) {
    const uint32_t* p = words + unit * 8;
    if (pending_flag_) {
      pending_flag_ = false;
      if (para_type(pending_[0]) < 7)
        header(pending_.data(), p);
      else
        vertex(pending_.data(), p);
    } else if (needs_second_half(p)) {
      // Copied, not pointed to, because the second half may come in a later call, when the
      // caller's buffer need not exist any more.
      for (int i = 0; i < 8; ++i)
        pending_[i] = p[i];
      pending_flag_ = true;
    } else {
      parameter(p);
    }
  }
}

// The size of a vertex is not in its own control word but follows from the latest header, so this
// must be asked after the units before it have been handled.
bool TaDecoder::needs_second_half(const uint32_t* unit) const {
  uint32_t w = unit[0];
  switch (para_type(w)) {
  case 7:
    if (kind_ == kind_sprite || kind_ == kind_modifier)
      return true;
    if (kind_ == kind_polygon) {
      uint32_t h = header_.control;
      return textured(h) && (colour_type(h) == 1 || two_volumes(h));
    }
    return false;
  case 4: {
    // Resolves the list as header will: an open list wins over the bits in the control word.
    // Modifier headers are one unit whatever their colour bits say.
    uint32_t list_type = list_type_ != list_none ? list_type_ : list_bits(w);
    return !modifier_list(list_type) && colour_type(w) == 2 && (has_offset(w) || two_volumes(w));
  }
  default:
    return false;
  }
}

void TaDecoder::parameter(const uint32_t* unit) {
  uint32_t w = unit[0];
  switch (para_type(w)) {
  case 0: // end of list
    // Must come before the list and kind are cleared, since end_strip files the strip by them.
    end_strip();
    list_type_ = list_none;
    kind_ = kind_none;
    break;
  case 1: // user tile clip, in tiles of 32 x 32 pixels, bounds inclusive
    clip_x0_ = static_cast<int32_t>((unit[4] & 0x3F) * 32);
    clip_y0_ = static_cast<int32_t>((unit[5] & 0x1F) * 32);
    // Adding 32 turns the inclusive last tile into an exclusive pixel bound: tile 19 gives 640.
    // Headers copy the clip, so a change affects only strips whose header follows it.
    clip_x1_ = static_cast<int32_t>((unit[6] & 0x3F) * 32 + 32);
    clip_y1_ = static_cast<int32_t>((unit[7] & 0x1F) * 32 + 32);
    break;
  case 2: // object list set
    if (list_type_ == list_none)
      list_type_ = list_bits(w);
    break;
  case 4:
  case 5:
    header(unit, nullptr);
    break;
  case 7:
    vertex(unit, nullptr);
    break;
  default: // 3 and 6 are reserved
    ++list.skipped;
    break;
  }
}

void TaDecoder::header(const uint32_t* first, const uint32_t* second) {
  // The open strip is saved with header_, so it has to be closed before that is overwritten.
  end_strip();
  uint32_t w = first[0];
  if (list_type_ == list_none)
    list_type_ = list_bits(w);
  if (list_type_ >= list_none) {
    ++list.skipped;
    // With no kind set, the vertices after this header are skipped and counted too.
    kind_ = kind_none;
    return;
  }
  header_ = Strip{};
  header_.control = w;
  header_.isp_tsp = first[1];
  if (modifier_list(list_type_)) {
    kind_ = kind_modifier;
    return;
  }
  header_.tsp = first[2];
  header_.tcw = first[3];
  header_.user_clip = (w >> 16) & 3;
  header_.clip = {static_cast<uint16_t>(clip_x0_), static_cast<uint16_t>(clip_y0_), static_cast<uint16_t>(clip_x1_),
                  static_cast<uint16_t>(clip_y1_)};
  if (para_type(w) == 5) {
    kind_ = kind_sprite;
    header_.sprite = 1;
    sprite_base_ = first[4];
    sprite_offset_ = first[5];
    return;
  }
  kind_ = kind_polygon;
  if (two_volumes(w)) {
    header_.tsp2 = first[4];
    header_.tcw2 = first[5];
  }
  // Only colour type 2 brings a face colour. Type 3 leaves it alone, so its vertices are scaled by
  // the one an earlier header set.
  if (colour_type(w) == 2) {
    if (second) {
      for (int i = 0; i < 4; ++i)
        face_colour_[i] = as_float(second[i]);
      // With two volumes these four words are not read as an offset colour, and the previous one
      // stays.
      if (!two_volumes(w))
        for (int i = 0; i < 4; ++i)
          face_offset_[i] = as_float(second[4 + i]);
    } else {
      for (int i = 0; i < 4; ++i)
        face_colour_[i] = as_float(first[4 + i]);
    }
  }
}

void TaDecoder::vertex(const uint32_t* first, const uint32_t* second) {
  switch (kind_) {
  case kind_sprite:
    sprite_vertex(first, second);
    return;
  case kind_modifier:
    modifier_vertex(first, second);
    return;
  case kind_polygon:
    break;
  default:
    ++list.skipped;
    return;
  }

  uint32_t h = header_.control;
  uint32_t type = colour_type(h);
  Vertex v;
  v.x = as_float(first[1]);
  v.y = as_float(first[2]);
  v.z = as_float(first[3]);
  if (textured(h)) {
    if (uv16(h)) {
      v.u = uv_high(first[4]);
      v.v = uv_low(first[4]);
    } else {
      v.u = as_float(first[4]);
      v.v = as_float(first[5]);
    }
    // Floating colours fill the second unit, four words for the base and four for the offset, in
    // the order alpha, red, green, blue.
    if (type == 1 && !two_volumes(h) && second) {
      v.base = floating_colour(second);
      v.offset = floating_colour(second + 4);
    } else if (type == 2 || type == 3) {
      v.base = pack_intensity(as_float(first[6]), face_colour_);
      v.offset = pack_intensity(as_float(first[7]), face_offset_);
    } else {
      v.base = first[6];
      v.offset = first[7];
    }
    if (!has_offset(h))
      v.offset = 0;
  } else if (two_volumes(h)) {
    v.base = type == 0 ? first[4] : pack_intensity(as_float(first[4]), face_colour_);
  } else if (type == 1) {
    v.base = floating_colour(first + 4);
  } else if (type == 2 || type == 3) {
    v.base = pack_intensity(as_float(first[6]), face_colour_);
  } else {
    v.base = first[6];
  }
  add(v);
  // The header stays in force after the strip ends, so further vertices start another strip with
  // the same state.
  if (end_of_strip(first[0]))
    end_strip();
}

void TaDecoder::sprite_vertex(const uint32_t* first, const uint32_t* second) {
  if (!second) {
    ++list.skipped;
    return;
  }
  auto f = [&](int i) { return as_float(word(first, second, i)); };
  float ax = f(1), ay = f(2), az = f(3);
  float bx = f(4), by = f(5), bz = f(6);
  float cx = f(7), cy = f(8), cz = f(9);
  // The parameter gives only x and y for the fourth corner. Its depth and texture coordinates are
  // worked out below from the other three.
  float dx = f(10), dy = f(11);
  bool tex = textured(header_.control);
  float au = 0, av = 0, bu = 0, bv = 0, cu = 0, cv = 0;
  if (tex) {
    au = uv_high(second[5]), av = uv_low(second[5]);
    bu = uv_high(second[6]), bv = uv_low(second[6]);
    cu = uv_high(second[7]), cv = uv_low(second[7]);
  }

  // D lies on the plane through A, B and C.
  float det = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  // Finds the value's slope along x and y from the three known corners and follows it to D. With A
  // (0,0), B (8,0), C (8,8), D (0,8) and v of 0, 0, 1, det is 64, the slopes are 0 and 0.125, and
  // D gets 1. When the corners lie on one line there is no plane to solve, and the parallelogram
  // rule serves instead of a division by zero.
  auto at_d = [&](float fa, float fb, float fc) {
    if (det == 0.0f)
      return fa + fc - fb;
    float fx = ((fb - fa) * (cy - ay) - (fc - fa) * (by - ay)) / det;
    float fy = ((bx - ax) * (fc - fa) - (fb - fa) * (cx - ax)) / det;
    return fa + fx * (dx - ax) + fy * (dy - ay);
  };
  float dz = at_d(az, bz, cz);
  float du = at_d(au, bu, cu);
  float dv = at_d(av, bv, cv);

  uint32_t offset = tex ? sprite_offset_ : 0;
  // The corners run round the outline as A, B, C, D, but a strip needs them in zigzag: D, C, A, B
  // gives the triangles DCA and CAB, which share the diagonal.
  add({dx, dy, dz, du, dv, sprite_base_, offset});
  add({cx, cy, cz, cu, cv, sprite_base_, offset});
  add({ax, ay, az, au, av, sprite_base_, offset});
  add({bx, by, bz, bu, bv, sprite_base_, offset});
  end_strip();
}

void TaDecoder::modifier_vertex(const uint32_t* first, const uint32_t* second) {
  if (!second) {
    ++list.skipped;
    return;
  }
  auto f = [&](int i) { return as_float(word(first, second, i)); };
  ModifierTriangle t;
  // One parameter holds a whole triangle, whose third corner straddles the two units. It goes
  // straight to the modifier list, so end_strip finds no vertices to file.
  t.x = {f(1), f(4), f(7)};
  t.y = {f(2), f(5), f(8)};
  t.z = {f(3), f(6), f(9)};
  t.isp_tsp = header_.isp_tsp;
  list.modifiers.push_back(t);
}

void TaDecoder::end_strip() {
  auto n = static_cast<uint32_t>(list.vertices.size());
  uint32_t s = strip_start_;
  // Fewer than three vertices make no triangle. Such a run is cut off the array and counted as
  // dropped, while an empty one does nothing, so closing twice is harmless.
  if ((kind_ == kind_polygon || kind_ == kind_sprite) && list_type_ < list_none && n - s >= 3) {
    Strip strip = header_;
    strip.first = s;
    strip.count = n - s;
    list.strips[list_type_].push_back(strip);
  } else if (n != s) {
    ++list.dropped;
    list.vertices.resize(s);
  }
  strip_start_ = static_cast<uint32_t>(list.vertices.size());
}

void TaDecoder::add(const Vertex& vertex) {
  list.vertices.push_back(vertex);
  // The first vertex sets both bounds; comparing with the zeros from reset would keep 0 as the
  // minimum for a frame whose depths are all positive.
  if (!have_z_) {
    list.min_z = list.max_z = vertex.z;
    have_z_ = true;
  } else {
    if (vertex.z < list.min_z)
      list.min_z = vertex.z;
    if (vertex.z > list.max_z)
      list.max_z = vertex.z;
  }
}

} // namespace render
