// The decoded form of one tile-accelerator parameter stream, and its decoder.
//
// The game draws by writing PowerVR tile-accelerator parameters through the
// store queues; the run-time core captures them per list and joins the lists
// into one stream of 32-bit words. TaDecoder turns that stream into screen-space
// vertices, the strips of each list with the header words in force, and the
// triangles of the modifier volumes. It reads no guest memory and no registers,
// never fails and never prints: what it does not understand it counts and skips.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// One screen-space vertex, laid out as the GPU vertex buffer takes it.
// Colours are ARGB words (A in bits 31-24, then R, G, B).
struct Vertex {
  float x = 0; // pixels
  float y = 0; // pixels
  float z = 0; // 1/w as the stream gives it
  float u = 0;
  float v = 0;
  uint32_t base = 0;   // base colour
  uint32_t offset = 0; // offset (specular) colour
};
static_assert(sizeof(Vertex) == 28);

// List types of the parameter control word, bits 26-24.
enum ListType : uint32_t {
  list_opaque = 0,
  list_opaque_modifier = 1,
  list_translucent = 2,
  list_translucent_modifier = 3,
  list_punch_through = 4,
  list_none = 5,
};

// One decoded strip or sprite quad with the words of the header it was drawn under.
struct Strip {
  uint32_t first = 0;             // index into DisplayList::vertices
  uint32_t count = 0;             // at least 3
  uint32_t control = 0;           // parameter control word of the header
  uint32_t isp_tsp = 0;           // ISP/TSP instruction word (header word 1)
  uint32_t tsp = 0;               // TSP word (header word 2)
  uint32_t tcw = 0;               // texture control word (header word 3)
  uint32_t tsp2 = 0xFFFFFFFF;     // second-volume TSP word, or all ones
  uint32_t tcw2 = 0xFFFFFFFF;     // second-volume texture control word, or all ones
  uint32_t user_clip = 0;         // user clip mode, control bits 17-16 (0 off, 2 inside, 3 outside)
  std::array<uint16_t, 4> clip{}; // user tile clip x0, y0, x1, y1 in pixels (x1, y1 exclusive)
  uint8_t sprite = 0;             // 1 for a sprite quad
};

// One modifier-volume triangle.
struct ModifierTriangle {
  std::array<float, 3> x{}; // vertices A, B, C
  std::array<float, 3> y{};
  std::array<float, 3> z{};
  uint32_t isp_tsp = 0; // of its header; the volume instruction is bits 31-29
};

struct DisplayList {
  std::vector<Vertex> vertices;             // every strip's vertices, in stream order
  std::array<std::vector<Strip>, 5> strips; // by list type; lists 1 and 3 stay empty
  std::vector<ModifierTriangle> modifiers;  // both modifier-volume lists, in stream order
  float min_z = 0;                          // z range of every polygon and sprite vertex added
  float max_z = 0;
  uint32_t skipped = 0; // parameters skipped
  uint32_t dropped = 0; // strips discarded
};

class TaDecoder {
public:
  DisplayList list;

  TaDecoder();

  // Empties the display list and the per-stream state. The face colours, the
  // sprite colours and the user tile clip carry over, as the hardware keeps them.
  void reset();
  // Decodes count words: count / 8 whole units, trailing words ignored. A 64-byte
  // parameter whose first half ends one call is completed by the next call.
  void feed(const uint32_t* words, size_t count);

  // Whether the parameter starting at this unit is 64 bytes long in the current state.
  bool needs_second_half(const uint32_t* unit) const;
  void parameter(const uint32_t* unit);
  // second is null for 32-byte parameters.
  void header(const uint32_t* first, const uint32_t* second);
  void vertex(const uint32_t* first, const uint32_t* second);
  void sprite_vertex(const uint32_t* first, const uint32_t* second);
  void modifier_vertex(const uint32_t* first, const uint32_t* second);
  void end_strip();
  void add(const Vertex& vertex);

private:
  enum Kind : uint32_t { kind_none = 0, kind_polygon = 1, kind_sprite = 2, kind_modifier = 3 };

  uint32_t list_type_ = list_none;
  uint32_t kind_ = kind_none;
  Strip header_{}; // the template: fields from the control word on, as the last header set them
  uint32_t strip_start_ = 0;
  std::array<float, 4> face_colour_{1.0f, 1.0f, 1.0f, 1.0f}; // A, R, G, B
  std::array<float, 4> face_offset_{};                       // A, R, G, B
  uint32_t sprite_base_ = 0;
  uint32_t sprite_offset_ = 0;
  int32_t clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
  std::array<uint32_t, 8> pending_{};
  bool pending_flag_ = false;
  bool have_z_ = false;
};

// Float colour channel to a byte: 0 at or below 0 (and for NaN), 255 at or above
// 1, else the integer part of c x 255 + 0.5 rounded once.
uint8_t pack_channel(float c);
// A floating colour (A, R, G, B) to an ARGB word.
uint32_t pack_colour(float a, float r, float g, float b);
// An intensity with its stored face colour (A, R, G, B) to an ARGB word.
uint32_t pack_intensity(float intensity, const std::array<float, 4>& colour);

} // namespace render
