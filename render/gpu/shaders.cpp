// The texture and shading unit, the translucency sort and the full-screen
// passes of presentation and bloom, in GLSL 4.30.
//
// Vertices arrive in screen space (x, y in console pixels, z = 1/w). The clip w
// is 1 / (1/w), so every attribute is interpolated perspective-correct as the
// PowerVR does, and the depth is 1/w over the frame's largest 1/w, which keeps
// the order and the ties of the hardware's depth compare (depth 0..1, upper-left
// origin through clip control). Translucent fragments are shaded and appended
// to their pixel's list; a full-screen pass sorts each list from the farthest to
// the nearest and blends it with each fragment's own blend instructions.
#include "render/gpu/shaders.h"

#include <string_view>

namespace render::shaders {

namespace {

// One text holds every stage: the ENTRY_ name that stage_text() defines decides which parts are
// compiled, and main is added after it. A frame's lists pass through it in order:
// translucent_fragment links nodes to the heads and records the pixels' farthest and nearest
// depths, added_fragment compares against those depths and so must run later, and a sort stage
// walks the finished lists. The #extension line has to stay ahead of every declaration, as GLSL
// allows only directives before it. No #version may be written here, since stage_text() puts one
// first.
const char source[] = R"glsl(
#if defined(ENTRY_sort_fragment) || defined(ENTRY_sort_medium) || defined(ENTRY_sort_long) || \
    defined(ENTRY_sort_short) || defined(ENTRY_sort_few) || defined(ENTRY_sort_several)
#define SORTS_LISTS 1
#endif
#ifdef SORTS_LISTS
#extension GL_ARB_ES3_1_compatibility : enable
#endif
// ---- shared declarations -------------------------------------------------
#if defined(ENTRY_geometry_fragment) || defined(ENTRY_translucent_fragment) || defined(ENTRY_added_fragment)
#define USES_SHADE 1
#endif
#if defined(ENTRY_translucent_fragment) || defined(ENTRY_added_fragment) || defined(SORTS_LISTS)
#define USES_LISTS 1
#endif
#if defined(ENTRY_present_fragment) || defined(ENTRY_present_tap) || defined(ENTRY_bloom_extract) || \
    defined(ENTRY_bloom_blur) || defined(ENTRY_bloom_composite)
#define USES_PASS 1
#endif

const uint kSliceRows = 16u;
const int kMaxLayers = 64;
// Lists link nodes by their place in the pool counted from 1, so that 0, the
// value of a cleared head and of a read that returns nothing, ends every list.
const uint kEmpty = 0u;

#ifdef ENTRY_geometry_vertex
layout(location = 0) in vec3 in_position; // x, y in pixels, z = 1/w
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_base;     // fetched from the bytes B, G, R, A as (R, G, B, A)
layout(location = 3) in vec4 in_offset;
layout(location = 4) in uint in_order; // the strip's place in the translucent list
layout(std140, binding = 3) uniform Screen {
  vec4 scale; // 2 / 640, 2 / 480, 1 / the frame's largest 1/w
} screen;
invariant gl_Position;
out Varyings {
  vec4 base;
  vec4 offset;
  vec2 uv;
  flat uint order;
} v;

void geometry_vertex() {
  float w = 1.0 / in_position.z;
  vec2 ndc = vec2(in_position.x * screen.scale.x - 1.0, 1.0 - in_position.y * screen.scale.y);
  gl_Position = vec4(ndc * w, in_position.z * screen.scale.z * w, w);
  v.base = in_base;
  v.offset = in_offset;
  v.uv = in_uv;
  v.order = in_order;
}
#endif

#ifdef USES_SHADE
in Varyings {
  vec4 base;
  vec4 offset;
  vec2 uv;
  flat uint order;
} v;
layout(std140, binding = 0) uniform Draw {
  int flags;      // 1 texture, 2 offset colour, 4 use alpha, 8 ignore texture alpha, 16 alpha test
  int shading;    // 0 decal, 1 modulate, 2 decal alpha, 3 modulate alpha
  int fog;        // 0 table, 1 vertex, 2 none, 3 table mode 2
  uint blend;     // source instruction in bits 0-2, destination in bits 3-5
  float alpha_ref;
  uint order;     // not read: each vertex carries its strip's place in the translucent list
  float lod_bias;
  float pad;
} draw;
// A software rasteriser runs the code of a branch that no pixel of a group
// takes as well, so a strip is shaded by a stage built for its record's
// flags, shading and fog, which holds them as constants. The general stage
// reads them from the record.
// A translucent stage built for a frame with or without added layers also
// holds whether to keep the pixels' farthest and nearest depths.
#ifdef SHADE_FLAGS
const int shade_flags = SHADE_FLAGS;
const int shade_shading = SHADE_SHADING;
const int shade_fog = SHADE_FOG;
const bool keeps_depths = SHADE_KEEPS_DEPTHS != 0;
#else
#define shade_flags draw.flags
#define shade_shading draw.shading
#define shade_fog draw.fog
#define keeps_depths (lists.added != 0u)
#endif
layout(std140, binding = 1) uniform Fog {
  vec4 table_colour;
  vec4 vertex_colour;
  vec4 params; // x density, y the frame's largest 1/w
  vec4 table[64];
} fog;
layout(binding = 0) uniform sampler2D texture0;

// 16 table entries for each doubling of 1/w x density, mixed by the fraction.
float fog_factor(float inv_w) {
  float z = clamp(inv_w * fog.params.x, 1.0, 255.9999);
  float e = floor(log2(z));
  float m = z * 16.0 / exp2(e) - 16.0;
  int index = clamp(int(floor(m)) + 16 * int(e), 0, 127);
  vec4 pair = fog.table[index >> 1];
  vec2 f = (index & 1) == 0 ? pair.xy : pair.zw;
  return mix(f.x, f.y, fract(m));
}

vec4 shade() {
  vec4 base = v.base;
  if ((shade_flags & 4) == 0)
    base.a = 1.0;
  vec4 colour = base;
  if ((shade_flags & 1) != 0) {
    vec4 texel = texture(texture0, v.uv, draw.lod_bias);
    if ((shade_flags & 8) != 0)
      texel.a = 1.0;
    if (shade_shading == 0)
      colour = texel;
    else if (shade_shading == 1)
      colour = vec4(texel.rgb * base.rgb, texel.a);
    else if (shade_shading == 2)
      colour = vec4(mix(base.rgb, texel.rgb, texel.a), base.a);
    else
      colour = texel * base;
  }
  if ((shade_flags & 2) != 0)
    colour.rgb += v.offset.rgb;
  float inv_w = gl_FragCoord.z * fog.params.y;
  if (shade_fog == 0)
    colour.rgb = mix(colour.rgb, fog.table_colour.rgb, fog_factor(inv_w));
  else if (shade_fog == 1 && (shade_flags & 2) != 0)
    colour.rgb = mix(colour.rgb, fog.vertex_colour.rgb, v.offset.a);
  else if (shade_fog == 3)
    colour = vec4(fog.table_colour.rgb, fog_factor(inv_w));
  return clamp(colour, 0.0, 1.0);
}
#endif

#ifdef USES_LISTS
layout(std140, binding = 2) uniform Lists {
  uint width;    // the target's width in pixels
  uint capacity; // nodes in the pool
  uint added;    // whether the frame has added layers, which read the pixels' farthest and nearest depths
  uint tiles_x;  // node tiles along a row of tiles
} lists;
struct Node {
  uint colour; // RGBA8, red in the low byte
  float depth; // as the depth buffer holds it
  uint key;    // order << 6 | blend instructions
  uint next;   // the pixel's next node (its pool index + 1), or kEmpty
};
layout(std430, binding = 3) coherent buffer Heads { uint heads[]; };
layout(std430, binding = 4) coherent buffer Nodes { Node nodes[]; };
layout(std430, binding = 7) coherent buffer Farthest { uint farthest[]; };
layout(std430, binding = 8) coherent buffer Nearest { uint nearest[]; };

// A non-negative depth orders as its bit pattern; a negative one counts as 0.
uint depth_bits(float depth) { return depth > 0.0 ? floatBitsToUint(depth) : 0u; }

uint pixel_index() { return uint(gl_FragCoord.y) * lists.width + uint(gl_FragCoord.x); }

// round() of a non-negative value, halves upwards.
uvec4 to_steps(vec4 c) { return uvec4(floor(c * 255.0 + 0.5)); }

uvec4 unpack_steps(uint c) { return uvec4(c & 255u, (c >> 8) & 255u, (c >> 16) & 255u, c >> 24); }

// A layer that adds a term independent of the pixel: destination one with
// source zero, one, source alpha or inverse source alpha.
bool adds(uint blend) {
  uint src = blend & 7u;
  uint dst = (blend >> 3) & 7u;
  return dst == 1u && (src == 0u || src == 1u || src == 4u || src == 5u);
}

// The added term in 8-bit steps; c x a / 255 never lies on a half.
uvec4 term(uvec4 c, uint blend) {
  uint src = blend & 7u;
  if (src == 1u)
    return c;
  if (src == 4u)
    return (2u * c * c.a + 255u) / 510u;
  if (src == 5u)
    return (2u * c * (255u - c.a) + 255u) / 510u;
  return uvec4(0u);
}

vec4 add_terms(vec4 colour, uvec4 terms) { return vec4(min(to_steps(colour) + terms, uvec4(255u))) / 255.0; }
#endif

#if defined(ENTRY_translucent_fragment) || defined(ENTRY_added_fragment)
// Nodes are taken by tiles of 16 rows and 64 columns: a tile's own region of
// the pool first, through the tile's counter, then the band's shared region,
// so that one counter is not shared by the whole screen.
const uint kTileColumns = 64u;
const uint kCounterStride = 16u; // words from one tile's counter to the next: a cache line each
layout(binding = 0, offset = 0) uniform atomic_uint used; // the nodes the band took from its shared region
layout(std140, binding = 4) uniform Band {
  uint first_tile;  // the band's first tile
  uint per_tile;    // nodes in each tile's region
  uint shared_base; // first node of the shared region
} band;
layout(std430, binding = 5) coherent buffer Tiles { uint tiles[]; };

void insert(uvec4 c, float depth, uint key, uint pixel) {
  uint tile = uint(gl_FragCoord.y) / kSliceRows * lists.tiles_x + uint(gl_FragCoord.x) / kTileColumns;
  uint k = atomicAdd(tiles[tile * kCounterStride], 1u);
  uint node = (tile - band.first_tile) * band.per_tile + k;
  if (k >= band.per_tile) {
    node = band.shared_base + atomicCounterIncrement(used);
    // No room: the fragment has still been counted in its tile, so that the
    // next plan gives this part of the screen the bands it needs.
    if (node >= lists.capacity)
      return;
  }
  nodes[node].colour = c.r | c.g << 8 | c.b << 16 | c.a << 24;
  nodes[node].depth = depth;
  nodes[node].key = key;
  nodes[node].next = atomicExchange(heads[pixel], node + 1u);
}
#endif

#ifdef ENTRY_geometry_fragment
layout(location = 0) out vec4 out_colour;

void geometry_fragment() {
  vec4 colour = shade();
  if ((shade_flags & 16) != 0 && colour.a < draw.alpha_ref)
    discard;
  out_colour = colour;
}
#endif

#ifdef ENTRY_translucent_fragment
layout(early_fragment_tests) in;

void translucent_fragment() {
  uvec4 c = to_steps(shade());
  uint src = draw.blend & 7u;
  uint dst = (draw.blend >> 3) & 7u;
  bool zero = all(equal(c, uvec4(0u)));
  bool keeps = dst == 1u || (dst == 5u && c.a == 0u) || (dst == 3u && zero);
  bool nothing = src == 0u || zero || (src == 4u && c.a == 0u);
  if (keeps && nothing)
    return;
  uint pixel = pixel_index();
  insert(c, gl_FragCoord.z, v.order << 6 | draw.blend, pixel);
  if (keeps_depths) {
    uint bits = depth_bits(gl_FragCoord.z);
    atomicMin(farthest[pixel], bits);
    atomicMax(nearest[pixel], bits);
  }
}
#endif

#ifdef ENTRY_added_fragment
layout(early_fragment_tests) in;
layout(location = 0) out vec4 out_colour;
// The terms of the added layers in front of every listed one, summed in whole
// 8-bit steps, which the sort adds once it has blended the list.
layout(location = 1) out vec4 out_front;

void added_fragment() {
  uvec4 c = to_steps(shade());
  uint pixel = pixel_index();
  uint bits = depth_bits(gl_FragCoord.z);
  out_colour = vec4(0.0);
  out_front = vec4(0.0);
  if (heads[pixel] == kEmpty || bits < farthest[pixel])
    out_colour = vec4(term(c, draw.blend)) / 255.0;
  else if (bits > nearest[pixel])
    out_front = vec4(term(c, draw.blend));
  else
    insert(c, gl_FragCoord.z, v.order << 6 | draw.blend, pixel);
}
#endif

#ifdef ENTRY_cells_vertex
// The corners of the rectangles of cells where lists can lie, in clip space.
layout(location = 0) in vec2 in_corner;

void cells_vertex() { gl_Position = vec4(in_corner, 0.0, 1.0); }
#endif

#if defined(ENTRY_full_screen_vertex) || defined(ENTRY_present_vertex)
out vec2 uv;

void full_screen_vertex() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
  uv = vec2(p.x, 1.0 - p.y);
}

void present_vertex() { full_screen_vertex(); }
#endif

#ifdef SORTS_LISTS
layout(rgba8, binding = 0) uniform coherent image2D target;
layout(rgba16f, binding = 1) uniform coherent image2D front;

// The pixel's colour with the terms of the added layers in front of its list.
// The sums are whole steps, exact in half floats up to 2048 and beyond the
// 255 a channel ends at above it. Only a pixel with a list has any, and every
// such pixel is sorted: the sort leaves its sums at zero for the next render,
// so that they are never cleared.
vec4 with_front(ivec2 xy, vec4 colour) {
  if (lists.added == 0u)
    return colour;
  vec4 sums = imageLoad(front, xy);
  imageStore(front, xy, vec4(0.0));
  return add_terms(colour, uvec4(min(sums, vec4(255.0))));
}

// The PowerVR blend factor; the other colour is the destination for the
// source factor and the source for the destination factor.
vec4 factor(uint instruction, vec4 src, vec4 dst, bool source) {
  vec4 other = source ? dst : src;
  switch (instruction) {
  case 0u: return vec4(0.0);
  case 1u: return vec4(1.0);
  case 2u: return other;
  case 3u: return vec4(1.0) - other;
  case 4u: return vec4(src.a);
  case 5u: return vec4(1.0 - src.a);
  case 6u: return vec4(dst.a);
  default: return vec4(1.0 - dst.a);
  }
}

// Order words: depth bits high, key low; one compare orders by depth (the
// farthest first) and, at equal depth, by the strip's place in the list.
bool below(uint ah, uint al, uint bh, uint bl) { return ah < bh || (ah == bh && al < bl); }

// Layers are depth bits, key and colour. Whether a sorts before (is farther
// than) b: by order word, and at an equal word (two fragments of one strip at
// one depth) by colour, so that the order of the pass that listed them does
// not show.
bool farther(uvec3 a, uvec3 b) { return below(a.x, a.y, b.x, b.y) || (a.x == b.x && a.y == b.y && a.z < b.z); }

void order_pair(inout uvec3 a, inout uvec3 b) {
  bool swap = farther(b, a);
  uvec3 first = swap ? b : a;
  b = swap ? a : b;
  a = first;
}

void sort_list(ivec2 xy, uint pixel);

// One layer of RGBA8 colour over the pixel with its blend instructions.
vec4 blend_layer(vec4 colour, uint rgba, uint blend) {
  vec4 src = vec4(unpack_steps(rgba)) / 255.0;
  colour = clamp(src * factor(blend & 7u, src, colour, true) + colour * factor(blend >> 3, src, colour, false), 0.0,
                 1.0);
  // The frame buffer holds 8 bits a channel after every blend.
  return floor(colour * 255.0 + 0.5) / 255.0;
}

// Only pixels whose stencil marks a list reach the shader. The rasteriser
// may still run the rest of their pixel group alongside them as helper
// invocations: those neither walk a list nor touch the target, so a pixel's
// list and its colour are read and written by that pixel alone.
layout(early_fragment_tests) in;
#if __VERSION__ >= 450 || defined(GL_ARB_ES3_1_compatibility)
#define HELPER_INVOCATION gl_HelperInvocation
#else
#define HELPER_INVOCATION false
#endif

#if defined(ENTRY_sort_medium) || defined(ENTRY_sort_long) || defined(ENTRY_sort_few) || defined(ENTRY_sort_several)
// A list of 33 to 64 layers (a long one: 65 to 128; a few: five to 16;
// several: 17 to 32), added ones among them. Its
// layers are read in walk order, then put in order by a fixed network of
// compare-exchanges at constant places, built with the stage: a software
// rasteriser reads and writes a local array at one place for a whole pixel
// group in one step, but at a place of each pixel's own one pixel and one
// component at a time, which is what a heap does. Places past the list hold a
// layer after every other.
#if defined(ENTRY_sort_long)
const int kMediumLayers = 128;
#elif defined(ENTRY_sort_few)
const int kMediumLayers = 16;
#elif defined(ENTRY_sort_several)
const int kMediumLayers = 32;
#else
const int kMediumLayers = 64;
#endif
uvec3 m[kMediumLayers];
void clear_network(); // every place to none
void sort_network();

void sort_by_network() {
  if (HELPER_INVOCATION)
    return;
  uint n = heads[pixel_index()];
  if (n == kEmpty)
    return;
  clear_network();
  int count = 0, blended = 0;
  while (n != kEmpty && n <= lists.capacity && count < kMediumLayers) {
    Node node = nodes[n - 1u];
    m[count++] = uvec3(depth_bits(node.depth), node.key, node.colour);
    blended += adds(node.key & 63u) ? 0 : 1;
    n = node.next;
  }
  sort_network();
  ivec2 xy = ivec2(gl_FragCoord.xy);
  vec4 colour = imageLoad(target, xy);
  // A pixel keeps its nearest kMaxLayers layers that are not added, as in
  // the general sort; every added layer adds its term in its place.
  int dropped = max(blended - kMaxLayers, 0);
  for (int i = 0; i < count; ++i) {
    uint blend = m[i].y & 63u;
    if (adds(blend))
      colour = add_terms(colour, term(unpack_steps(m[i].z), blend));
    else if (dropped > 0)
      dropped--;
    else
      colour = blend_layer(colour, m[i].z, blend);
  }
  imageStore(target, xy, with_front(xy, colour));
}

void sort_medium() { sort_by_network(); }
void sort_long() { sort_by_network(); }
void sort_few() { sort_by_network(); }
void sort_several() { sort_by_network(); }
#endif

#ifdef ENTRY_sort_short

// A list of at most four layers, added ones among them, sorted in registers
// by five compares.
void sort_short() {
  if (HELPER_INVOCATION)
    return;
  uint n = heads[pixel_index()];
  if (n == kEmpty)
    return;
  const uvec3 none = uvec3(0xFFFFFFFFu); // after every layer
  uvec3 l[4] = uvec3[4](none, none, none, none);
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    if (n == kEmpty || n > lists.capacity)
      break;
    Node node = nodes[n - 1u];
    l[i] = uvec3(depth_bits(node.depth), node.key, node.colour);
    count++;
    n = node.next;
  }
  order_pair(l[0], l[1]);
  order_pair(l[2], l[3]);
  order_pair(l[0], l[2]);
  order_pair(l[1], l[3]);
  order_pair(l[1], l[2]);
  ivec2 xy = ivec2(gl_FragCoord.xy);
  vec4 colour = imageLoad(target, xy);
  for (int i = 0; i < 4; ++i) {
    uint blend = l[i].y & 63u;
    if (i < count)
      colour = adds(blend) ? add_terms(colour, term(unpack_steps(l[i].z), blend)) : blend_layer(colour, l[i].z, blend);
  }
  imageStore(target, xy, with_front(xy, colour));
}
#endif

#ifdef ENTRY_sort_fragment
void sort_fragment() {
  if (HELPER_INVOCATION)
    return;
  ivec2 xy = ivec2(gl_FragCoord.xy);
  uint pixel = pixel_index();
  // An empty list leaves the pixel as it is.
  if (heads[pixel] != kEmpty)
    sort_list(xy, pixel);
}

// The kept layers of one pixel. While the list is walked they form a heap
// with the farthest at its root, so that each layer costs the heap's height,
// not the layers kept; then a heap sort leaves them from the nearest (0) to
// the farthest.
uvec3 layers[kMaxLayers];

// Places e at the root of the heap of count layers and sifts it down.
void sift_down(uvec3 e, int count) {
  int i = 0;
  for (;;) {
    int c = 2 * i + 1;
    if (c >= count)
      break;
    if (c + 1 < count && farther(layers[c + 1], layers[c]))
      c++;
    if (!farther(layers[c], e))
      break;
    layers[i] = layers[c];
    i = c;
  }
  layers[i] = e;
}

void sort_list(ivec2 xy, uint pixel) {
  int count = 0;
  uint length = 0u;
  bool any_added = false;
  uvec4 sum = uvec4(0u);
  uint n = heads[pixel];
  while (n != kEmpty && n <= lists.capacity && length < lists.capacity) {
    Node node = nodes[n - 1u];
    uint blend = node.key & 63u;
    if (adds(blend)) {
      sum += term(unpack_steps(node.colour), blend);
      any_added = true;
    } else {
      uvec3 e = uvec3(depth_bits(node.depth), node.key, node.colour);
      if (count < kMaxLayers) {
        int i = count++;
        while (i > 0) {
          int parent = (i - 1) / 2;
          if (!farther(e, layers[parent]))
            break;
          layers[i] = layers[parent];
          i = parent;
        }
        layers[i] = e;
      } else if (!below(e.x, e.y, layers[0].x, layers[0].y)) {
        // Full: a pixel with more layers than fit keeps the nearest ones; a
        // layer farther than the farthest kept is passed by.
        sift_down(e, count);
      }
    }
    length++;
    n = node.next;
  }
  for (int end = count - 1; end > 0; --end) {
    uvec3 e = layers[end];
    layers[end] = layers[0];
    sift_down(e, end);
  }

  vec4 pixel_colour = imageLoad(target, xy);
  if (count == 0) {
    imageStore(target, xy, with_front(xy, any_added ? add_terms(pixel_colour, sum) : pixel_colour));
    return;
  }

  // Added layers go into the gaps between the sorted ones.
  uvec4 gaps[kMaxLayers + 1];
  if (any_added) {
    for (int g = 0; g <= count; ++g)
      gaps[g] = uvec4(0u);
    n = heads[pixel];
    uint walked = 0u;
    while (n != kEmpty && n <= lists.capacity && walked < length) {
      walked++;
      Node node = nodes[n - 1u];
      uint blend = node.key & 63u;
      if (adds(blend)) {
        uint h = depth_bits(node.depth);
        int g = 0;
        while (g < count) {
          uvec3 layer = layers[count - 1 - g];
          if (layer.x > h || (layer.x == h && layer.y >= node.key))
            break;
          g++;
        }
        gaps[g] += term(unpack_steps(node.colour), blend);
      }
      n = node.next;
    }
  }

  // Without added layers the colour holds whole 8-bit steps throughout, and
  // adding no terms would leave it as it is.
  vec4 colour = any_added ? add_terms(pixel_colour, gaps[0]) : pixel_colour;
  for (int i = 0; i < count; ++i) {
    uvec3 layer = layers[count - 1 - i];
    colour = blend_layer(colour, layer.z, layer.y & 63u);
    if (any_added)
      colour = add_terms(colour, gaps[i + 1]);
  }
  imageStore(target, xy, with_front(xy, colour));
}
#endif
#endif

#ifdef USES_PASS
in vec2 uv;
layout(location = 0) out vec4 out_colour;
layout(std140, binding = 0) uniform Pass {
  vec2 step_; // distance between taps in texture coordinates
  int taps;   // taps along each axis
  float strength;
} pass;
layout(binding = 0) uniform sampler2D source0;
layout(binding = 1) uniform sampler2D source1;
layout(binding = 2) uniform sampler2D source2;

vec4 mean() {
  vec2 first = uv - pass.step_ * float(pass.taps - 1) / 2.0;
  vec4 total = vec4(0.0);
  for (int y = 0; y < pass.taps; ++y)
    for (int x = 0; x < pass.taps; ++x)
      total += texture(source0, first + pass.step_ * vec2(x, y));
  return total / float(pass.taps * pass.taps);
}

void present_fragment() { out_colour = mean(); }

// The mean of one tap, without the loop: a picture drawn no larger than the window.
void present_tap() { out_colour = texture(source0, uv); }

void bloom_extract() {
  vec3 c = mean().rgb;
  float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
  out_colour = vec4(c * smoothstep(0.85, 1.0, luminance), 1.0);
}

// Nine texels in five bilinear samples.
void bloom_blur() {
  vec4 c = texture(source0, uv) * 0.2270270270;
  c += texture(source0, uv + 1.3846153846 * pass.step_) * 0.3162162162;
  c += texture(source0, uv - 1.3846153846 * pass.step_) * 0.3162162162;
  c += texture(source0, uv + 3.2307692308 * pass.step_) * 0.0702702703;
  c += texture(source0, uv - 3.2307692308 * pass.step_) * 0.0702702703;
  out_colour = c;
}

void bloom_composite() {
  vec3 c = texelFetch(source0, ivec2(gl_FragCoord.xy), 0).rgb;
  vec3 glow = texture(source1, uv).rgb + texture(source2, uv).rgb;
  out_colour = vec4(min(c + glow * pass.strength, vec3(1.0)), 1.0);
}
#endif
)glsl";

} // namespace

// This is the text of every stage, the sorts and the full-screen passes included, not only of the
// geometry ones. It does not compile alone: it has neither #version nor main, and with no ENTRY_
// name defined nearly all of it drops out.
const char* const geometry_glsl = source;
// The size has to be taken from source while it is still an array; through the pointer, sizeof
// would give the pointer's own size. The terminating zero is left out because stage_text() appends
// more text after these bytes, and a zero in between would end the shader early for a reader of C
// strings.
const size_t geometry_glsl_size = sizeof(source) - 1;

// Packs what a shade stage holds as constants into one number that stage_text() unpacks: flags in
// bits 0-4, shading in 5-6, fog in 7-8. Settings that shade() cannot tell apart are first brought
// to one form, so that they share a key and need no second stage. For flags 5 (texture, use
// alpha), shading 1 and fog 2 the key is 5 + 32 + 256 = 293. Bit 9, which stage_text() also reads,
// is left 0 here.
uint32_t shade_key(int flags, int shading, int fog) {
  // The mask keeps the five flags that the shaders test, so that a higher bit cannot spill into
  // the shading field at bit 5. The masks for shading and fog do the same for two-bit fields,
  // whose values 0 to 3 all have a meaning in the shader.
  uint32_t f = static_cast<uint32_t>(flags) & 31u;
  uint32_t s = static_cast<uint32_t>(shading) & 3u;
  uint32_t g = static_cast<uint32_t>(fog) & 3u;
  // shade() reads flag 8 and the shading only inside its test for the texture flag, so for an
  // untextured strip they can take any value without changing a pixel. Fixing them at 0 merges up
  // to eight keys into one. Flag 4 stays, because the alpha of the base colour is used with or
  // without a texture.
  if ((f & 1u) == 0) {
    f &= ~8u; // no texture: neither its alpha nor the shading is read
    // Shading 0 selects decal only for a textured strip, so here it is a neutral value.
    s = 0;
  }
  // In shade() the vertex fog branch also asks for flag 2, and a fog value of 2 matches no branch,
  // so both leave the colour alone. For flags 12, shading 3 and fog 1 both rules apply: flag 8 is
  // dropped, shading becomes 0 and fog 2, which gives 4 + 256 = 260, the same key as flags 4,
  // shading 0 and fog 2.
  if (g == 1u && (f & 2u) == 0)
    g = 2u; // vertex fog without the offset colour adds none
  // The shifts must match those in stage_text(), which takes the fields apart again: 293 gives 293
  // & 31 = 5, (293 >> 5) & 3 = 1 and (293 >> 7) & 3 = 2. The largest key is 511, so bit 9 can be
  // set on top without touching a field.
  return f | s << 5 | g << 7;
}

namespace {

// Batcher's odd-even merge sort of n places as GLSL: a clear of every place
// and the compare-exchanges (63 for 16 places, 191 for 32, 543 for 64, 1471
// for 128), each at
// constant places.
std::string medium_network(int n) {
  // Supplies the bodies of the two functions that the shader text only declares and
  // sort_by_network() calls. They work on the global array m, so n must equal the kMediumLayers of
  // the entry: a larger n would index past the array, and a smaller one would leave places neither
  // cleared nor sorted.
  std::string text = "void clear_network() {\n";
  // All ones is more than the bits of any positive depth, so farther() puts such a place behind
  // every real layer. After the sort the unused places lie at the end, and the first count places
  // are the layers from the farthest on. Every place has to be cleared because sort_network()
  // compares all n whatever the list's length: with 20 layers in 32 places, 12 hold this value.
  for (int i = 0; i < n; ++i)
    text += "  m[" + std::to_string(i) + "] = uvec3(0xFFFFFFFFu);\n";
  // order_pair() leaves the farther layer in its first argument, so each pair is written with the
  // lower place first. That brings the farthest layer to place 0, the order in which
  // sort_by_network() blends.
  text += "}\nvoid sort_network() {\n";
  // p is the length of the runs already in order and doubles with each merge; k is the distance
  // compared and halves within a merge. The last test keeps a pair only if both places lie in the
  // same block of 2p, since different blocks are not merged yet: for p = 2 and k = 1, places 3 and
  // 4 are skipped. For n = 4 the calls come out as (0,1) (2,3), then (0,2) (1,3), then (1,2), the
  // five that sort_short() writes by hand. Their order must be kept, as later pairs rely on
  // earlier ones.
  for (int p = 1; p < n; p <<= 1)
    for (int k = p; k >= 1; k >>= 1)
      for (int j = k % p; j + k < n; j += 2 * k)
        for (int i = 0; i < k && i + j + k < n; ++i)
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
            text += "  order_pair(m[" + std::to_string(i + j) + "], m[" + std::to_string(i + j + k) + "]);\n";
  text += "}\n";
  return text;
}

} // namespace

// Builds the full source of one stage: version, defines, the shared text, the network for the four
// sorts that use one, and main. entry has to be the exact name of a function in the shared text
// that takes no arguments, because it serves both as the ENTRY_ define and as the call in main.
// shade takes a key laid out as by shade_key(), with bit 9 added if wanted; without one, a shading
// stage is the general one, which reads its settings from the draw record.
std::string stage_text(const char* entry, bool vertex, std::optional<uint32_t> shade) {
  // #version must come before everything in a shader but blanks and comments, so it starts the
  // string. At 430 gl_HelperInvocation is not part of the core language; the sort stages get it
  // through the extension they enable, and take HELPER_INVOCATION as false where that extension's
  // macro is not defined.
  std::string text = "#version 430 core\n";
  text += vertex ? "#define STAGE_VERTEX 1\n" : "#define STAGE_FRAGMENT 1\n";
  // The test is for a key being present, not for its value: key 0 is a valid one, an untextured
  // strip with table fog and no flags. The four defines go in together, as the shader looks for
  // SHADE_FLAGS alone and then expects the other three.
  if (shade) {
    text += "#define SHADE_FLAGS " + std::to_string(*shade & 31u) + "\n";
    text += "#define SHADE_SHADING " + std::to_string((*shade >> 5) & 3u) + "\n";
    text += "#define SHADE_FOG " + std::to_string((*shade >> 7) & 3u) + "\n";
    // Only translucent_fragment reads this bit. With it set, each listed fragment also updates its
    // pixel's farthest and nearest depths, which added_fragment needs; in a frame with added
    // layers, a stage built without it would leave those depths behind the lists. Bit 9 is worth
    // 512, so key 293 becomes 805 for the stage that keeps them.
    text += "#define SHADE_KEEPS_DEPTHS " + std::to_string((*shade >> 9) & 1u) + "\n";
  }
  text += std::string("#define ENTRY_") + entry + " 1\n#line 1\n";
  // What is appended after this is numbered as a continuation of the shared text, so messages
  // about the network or main carry lines past its end.
  text.append(geometry_glsl, geometry_glsl_size);
  // The size must agree with kMediumLayers, which the shared text picks by the same entry names:
  // 16, 32, 64 and 128. A new length has to be added in both places. The other sorts need no
  // network: sort_short has its compares written out and sort_fragment keeps a heap. Wrapping
  // entry in a string_view compares the characters; a plain == on the pointers would compare
  // addresses.
  if (std::string_view(entry) == "sort_few")
    text += medium_network(16);
  else if (std::string_view(entry) == "sort_several")
    text += medium_network(32);
  else if (std::string_view(entry) == "sort_medium")
    text += medium_network(64);
  else if (std::string_view(entry) == "sort_long")
    text += medium_network(128);
  // GLSL starts a stage at main, which the shared text leaves out so that it can serve every
  // entry. It comes last because a function must be declared before it is called. The stages hand
  // on their results through globals such as gl_Position and out_colour, which is why the call
  // passes and returns nothing.
  text += std::string("\nvoid main() { ") + entry + "(); }\n";
  return text;
}

} // namespace render::shaders
