// Shape motion: vertex chunks of a model overwritten by the blend of two
// shapes around a frame, one key search per shape group and start, and the
// tree walk that blends and draws. None of these has a guest address yet.
#include <cmath>
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Blends model vertices between two shapes in guest memory and draws the result, node by node. A
// start fills the 28-byte slot at kCurrentShape with a frame and the first shape node, then the
// tree walk moves that slot along the shape list in step with the object nodes. At a shaped node
// each vertex chunk is paired with one shape record, and the blend is written over the model's own
// vertices just before the drawer is called. Group records in kShapeWork keep a key search for
// reuse until the next start.
uint32_t shape_slot() { return rd(kCurrentShape); }

// Destination element bits by vertex chunk type: 1 position, 2 normal,
// 4 colour, 8 flags word.
uint32_t destination_bits(uint32_t type) {
  switch (type) {
  case 34:
    return 0x1;
  case 35:
    return 0x5;
  case 36:
    return 0x9;
  case 41:
    return 0x3;
  case 42:
    return 0x7;
  case 43:
  case 44:
    return 0xB;
  default:
    // Zero makes njSetShapeVlist return before it touches the chunk.
    return 0;
  }
}

// Shape chunk element bits (0x10 position, 0x20 normal, 0x40 colour) and
// words per vertex by type.
bool shape_layout(uint32_t type, uint32_t& bits_out, uint32_t& words) {
  // For position, normal and colour the bits are the destination bits shifted left by four, which
  // the blend relies on. Words are the sum of the elements: type 42 has 3 + 3 + 1 = 7.
  switch (type) {
  case 34:
    bits_out = 0x10, words = 3;
    return true;
  case 35:
    bits_out = 0x50, words = 4;
    return true;
  case 41:
    bits_out = 0x30, words = 6;
    return true;
  case 42:
    bits_out = 0x70, words = 7;
    return true;
  case 128:
    bits_out = 0x20, words = 3;
    return true;
  case 129:
    bits_out = 0x60, words = 4;
    return true;
  case 130:
    bits_out = 0x40, words = 1;
    return true;
  default:
    return false;
  }
}

TreeWalk walk("a shaped tree");

void push_pop_shape(uint32_t obj) {
  const TreeWalk::Level level(walk);
  carried::StackFrame frame(312);
  const uint32_t save = frame.top() - 56;
  for (uint32_t node = obj; node != 0; node = rd(node + cnkobj::kSibling)) {
    if (!walk.take_node())
      return;
    const uint32_t f = rd(node + cnkobj::kFlags);
    njPushMatrixEx();
    const bool moving = rd(kShapeMotion) != 0, events = moving && rd(kMotionEvents) != 0;
    if (moving) {
      njMotionTransformEx(node);
      if (events) {
        // The copy is put back after the draw, so a change made to these 56 bytes lasts only for
        // this node's callback and draw. The flags in f were read before it, the model pointer is
        // read after it.
        _quick_evn_mvn(56, gptr<void>(save), gptr<void>(node));
        njChangeMotionObject(gptr<unsigned int>(node));
      }
    } else {
      if (!(f & cnkobj::kNoTranslate))
        njTranslateEx(gptr<float>(node + cnkobj::kPosition));
      if (!(f & cnkobj::kNoRotate)) {
        if (f & cnkobj::kQuaternion)
          njQuaternionEx2(rdf(node + cnkobj::kQuaternionReal), gptr<float>(node + cnkobj::kAngles));
        else
          njRotateEx(gptr<int32_t>(node + cnkobj::kAngles), static_cast<int32_t>(f & cnkobj::kZxyAngles));
      }
      if (!(f & cnkobj::kNoScale))
        njScaleEx(gptr<float>(node + cnkobj::kScale));
    }
    if (const uint32_t callback = rd(kMotionState); callback != 0)
      call(callback, {node});
    const uint32_t model = rd(node + cnkobj::kModel);
    const bool visible = model != 0 && !(f & cnkobj::kHide);
    const uint32_t drawer = rd(rd(kDrawerRecord) + 12);
    if (f & 0x80) {
      if (visible)
        call(drawer, {model});
    } else {
      if (visible) {
        if (rd(rd(shape_slot())) != 0)
          njCalcShapeVlist(model);
        call(drawer, {model});
      }
      // Runs for hidden nodes too: each node without flag 0x80 owns one entry in the shape list,
      // and a missed step would give later nodes the wrong shapes.
      njSetNextShapeNodeEx();
    }
    if (events)
      _quick_evn_mvn(56, gptr<void>(node), gptr<void>(save));
    // Read after the restore, so the link is the node's own, and before the pop, so children
    // inherit this matrix.
    if (const uint32_t child = rd(node + cnkobj::kChild); child != 0)
      push_pop_shape(child);
    njPopMatrixEx();
  }
}

} // namespace

void njInitShape(uint32_t buffer, uint32_t size) {
  NINJA_ENTRY("njInitShape", kNoAddress, buffer, size);
  wr(kShapeWork, buffer);
  if (size >= 16)
    wr(buffer, 0);
}

void njSetShapeList(uint32_t list) {
  NINJA_ENTRY("njSetShapeList", kNoAddress, list);
  wr(kShapeList, list);
}

void njSetCurShapeInfoSlot(int32_t n) {
  NINJA_ENTRY("njSetCurShapeInfoSlot", kNoAddress, n);
  wr(kCurrentShape, kShapeSlots + 28u * static_cast<uint32_t>(n));
}

void njStartShapeEx(uint32_t m, float frame) {
  NINJA_ENTRY("njStartShapeEx", kNoAddress, m, frame);
  const uint32_t s = shape_slot(), first = rd(m);
  wr(s, first);
  wr(s + 8, rd(m + 4));
  wrf(s + 4, frame);
  // A new count makes the stamps of older group records differ, so each group searches its keys
  // again at the new frame.
  wr(s + 20, rd(s + 20) + 1);
  wr(s + 12, rd(first + 4));
  wr(s + 16, rd(first));
}

void njSetNextShapeNodeEx() {
  NINJA_ENTRY("njSetNextShapeNodeEx", kNoAddress);
  const uint32_t s = shape_slot(), node = rd(s) + 8;
  wr(s, node);
  // njCalcShapeVlist has moved the record pointer at +16 along, so count and pointer are both
  // reloaded from the new node.
  wr(s + 12, rd(node + 4));
  wr(s + 16, rd(node));
}

void njGetShapeGroupID() {
  NINJA_ENTRY("njGetShapeGroupID", kNoAddress);
  const uint32_t s = shape_slot(), r = rd(s + 16), entries = rd(rd(kShapeList));
  const uint32_t keys = rd(r), i0 = rd(keys + 4);
  const uint32_t h = guest::read16(entries + 8 * i0 + 4);
  wr(s + 24, h);
  const uint32_t g = rd(kShapeWork) + 16 * h;
  // An equal stamp means the group was already searched since the last start. Its shapes and rate
  // then serve this record as well, so records of one group need matching keys.
  if (rd(g) == rd(s + 20))
    return;
  const MotionKeys k = motion_keys32(keys, 8, guest::read16(r + 4), rdf(s + 4));
  wr(g, rd(s + 20));
  wr(g + 4, rd(k.key0 + 4));
  wr(g + 8, rd(k.key1 + 4));
  wrf(g + 12, k.rate);
}

void njSetShapeVlist(uint32_t data, uint32_t type) {
  NINJA_ENTRY("njSetShapeVlist", kNoAddress, data, type);
  const uint32_t d = destination_bits(type & 0xFF);
  if (d == 0)
    return;
  const uint32_t s = shape_slot(), r = rd(s + 16), entries = rd(rd(kShapeList));
  const uint32_t g = rd(kShapeWork) + 16 * rd(s + 24), c = guest::read16(r + 6);
  const uint32_t chunk_a = rd(rd(entries + 8 * rd(g + 4)) + 4 * c);
  const uint32_t chunk_b = rd(rd(entries + 8 * rd(g + 8)) + 4 * c);
  uint32_t sbits = 0, w = 0;
  // Type and vertex count come from shape a alone, so chunk b must have the same layout and no
  // fewer vertices.
  if (!shape_layout(guest::read8(chunk_a), sbits, w))
    return;
  const uint32_t n = guest::read16(chunk_a + 2) / w;
  const float rate = rdf(g + 12), keep = 1.0f - rate;
  uint32_t a = chunk_a + 4, b = chunk_b + 4, o = data;
  for (uint32_t v = 0; v < n; ++v) {
    for (uint32_t bit : {1u, 2u}) {
      if (!(d & bit))
        continue;
      if (sbits & (bit << 4)) {
        // Rate 0 gives shape a and rate 1 shape b; at 0.25, the values 2 and 6 give 0.75 * 2 +
        // 0.25 * 6 = 3.
        for (uint32_t i = 0; i < 3; ++i)
          wrf(o + 4 * i, std::fma(keep, rdf(a + 4 * i), rate * rdf(b + 4 * i)));
        a += 12;
        b += 12;
      }
      // The output moves on even when the shapes lack this element, which leaves the model's own
      // values in place.
      o += 12;
    }
    if (d & 4) {
      if (sbits & 0x40) {
        for (uint32_t i = 0; i < 4; ++i) {
          const float x =
              std::fma(keep, static_cast<float>(guest::read8(a + i)), rate * static_cast<float>(guest::read8(b + i)));
          // The fraction is dropped: 10 and 21 at rate 0.5 give 15.5, stored as 15.
          guest::write8(o + i, static_cast<uint8_t>(cpu::ftrc(x) & 0xFF));
        }
        a += 4;
        b += 4;
      }
      o += 4;
    }
    if (d & 8)
      o += 4;
  }
}

void njCalcShapeVlist(uint32_t model) {
  NINJA_ENTRY("njCalcShapeVlist", kNoAddress, model);
  uint32_t v = rd(model + cnkmodel::kVlist);
  // Record i belongs to vertex chunk i, so both lists need the same order. A chunk takes 4 + 4 *
  // size bytes: size 6 moves v by 28.
  for (int32_t i = 0; i < rds(shape_slot() + 12); ++i) {
    njGetShapeGroupID();
    njSetShapeVlist(v + 8, guest::read8(v));
    wr(shape_slot() + 16, rd(shape_slot() + 16) + 8);
    v += 4 + 4 * guest::read16(v + 2);
  }
}

void _njCnkPushPopShape(uint32_t obj) {
  NINJA_ENTRY("_njCnkPushPopShape", kNoAddress, obj);
  const bool outer = walk.outer();
  if (outer)
    walk.reset();
  push_pop_shape(obj);
  if (outer)
    walk.reset();
}

void njCnkDrawShapeMotion(uint32_t obj, uint32_t m, uint32_t shape, float frame, float shape_frame, uint32_t draw) {
  NINJA_ENTRY("njCnkDrawShapeMotion", kNoAddress, obj, m, shape, frame, shape_frame, draw);
  // Written even when zero, which makes the shape walk use the nodes' own transforms.
  wr(kShapeMotion, m);
  if (m != 0)
    njStartMotionObj(m, frame);
  // The shape walk reads its drawer from here at each node, so this has to come before the walk.
  wr(rd(kDrawerRecord) + 12, draw);
  if (shape != 0) {
    njSetCurShapeInfoSlot(0);
    njStartShapeEx(shape, shape_frame);
    _njCnkPushPopShape(obj);
  } else {
    _njPushPopMotionLink(obj);
  }
}

void njCnkEasyMultiDrawShapeMotion(uint32_t obj, uint32_t m, uint32_t shape, float frame) {
  NINJA_ENTRY("njCnkEasyMultiDrawShapeMotion", kNoAddress, obj, m, shape, frame);
  njCnkDrawShapeMotion(obj, m, shape, frame, frame, 0x8C01C596);
}

} // namespace game
