// Motion playback: starting a motion into a slot, posing each node of an
// object tree from the slot while the tree is walked and drawn, and the
// motion-link entry points of the four families. None of these has a guest
// address yet; nor have the camera motions.
#include <cstdio>
#include <initializer_list>

#include "bridge/stubs.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Poses an object tree from a motion held in a guest memory slot and draws it on the way. Starting
// a motion fills the slot and picks a reader for each channel; the walk then pushes a matrix,
// reads the node's position, rotation and scale through the slot, draws the model and goes down to
// the child. Reading a node from the motion also steps the slot to the next motion node, so nodes
// must be posed once each, in tree order. The camera functions share slot 0 but read their
// channels directly.
constexpr uint32_t kGetAngle3 = 0x8C016700, kGetQuaternion = 0x8C01679C, kGetRotationNone = 0x8C0173E0;
constexpr uint32_t kGetFloat3 = 0x8C0165C8, kGetSangle3 = 0x8C01674E, kGetNothing = 0x8C0173DC;

TreeWalk walk("a posed tree");

uint32_t slot() { return rd(kCurrentMotion); }

// The object's own rotation into ang or quat: 2 for a quaternion, else the
// rotation-order bit.
uint32_t own_rotation(uint32_t obj, uint32_t f, uint32_t ang, uint32_t quat) {
  // The quaternion's real part comes from its own field and goes first; the other three parts
  // occupy the words that otherwise hold the angles. ang is left unwritten here.
  if (f & cnkobj::kQuaternion) {
    wr(quat, rd(obj + cnkobj::kQuaternionReal));
    for (uint32_t i = 0; i < 3; ++i)
      wr(quat + 4 + 4 * i, rd(obj + cnkobj::kAngles + 4 * i));
    return 2;
  }
  for (uint32_t i = 0; i < 3; ++i)
    wr(ang + 4 * i, rd(obj + cnkobj::kAngles + 4 * i));
  return (f >> 5) & 1;
}

void put_words_to(uint32_t a, std::initializer_list<uint32_t> words) {
  for (uint32_t w : words) {
    wr(a, w);
    a += 4;
  }
}

void copy3(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < 3; ++i)
    wr(to + 4 * i, rd(from + 4 * i));
}

// Loops over siblings and recurses into children. When the walk refuses a node, the return comes
// before the push, so the matrix stack stays balanced and the callers still do their own pops.
void push_pop(uint32_t obj) {
  const TreeWalk::Level level(walk);
  carried::StackFrame frame(312);
  const uint32_t save = frame.top() - 56;
  for (uint32_t node = obj; node != 0; node = rd(node + cnkobj::kSibling)) {
    if (!walk.take_node())
      return;
    njPushMatrixEx();
    njMotionTransformEx(node);
    // Read once per node, so the save and the restore stay paired even if the callback changes the
    // switch. The 56 bytes saved are put back before the child and sibling links are read, while
    // model and flags are read from the changed node.
    const bool events = rd(kMotionEvents) != 0;
    if (events) {
      _quick_evn_mvn(56, gptr<void>(save), gptr<void>(node));
      njChangeMotionObject(gptr<unsigned int>(node));
    }
    if (const uint32_t callback = rd(kMotionState); callback != 0)
      call(callback, {node});
    const uint32_t model = rd(node + cnkobj::kModel);
    // Hiding skips only this node's draw: its transform has already been applied, and its children
    // are still walked.
    if (model != 0 && !(rd(node + cnkobj::kFlags) & cnkobj::kHide))
      call(rd(rd(kDrawerRecord) + 12), {model});
    if (events)
      _quick_evn_mvn(56, gptr<void>(node), gptr<void>(save));
    // Runs before the pop, so the child's transform builds on this node's matrix.
    if (const uint32_t child = rd(node + cnkobj::kChild); child != 0)
      push_pop(child);
    njPopMatrixEx();
  }
}

} // namespace

void njSetCurMotionInfoSlot(int32_t n) {
  NINJA_ENTRY("njSetCurMotionInfoSlot", kNoAddress, n);
  wr(kCurrentMotion, kMotionSlots + 72u * static_cast<uint32_t>(n));
}

void njStartMotionEx(uint32_t m, float frame) {
  NINJA_ENTRY("njStartMotionEx", kNoAddress, m, frame);
  if (m == 0)
    m = kDefaultMotion;
  const uint32_t s = slot();
  // The low six bits and anything above bit 7 count the elements per node; bits 6 and 7 only
  // select interpolators. With 0x43, e is 3: a node has 12 bytes of list pointers, then 12 bytes
  // of counts, 24 in all.
  const uint32_t elements = guest::read16(m + 10), e = elements & ~0xC0u;
  wr(s + motion::kNode, rd(m));
  wr(s + motion::kFrameCount, rd(m + 4));
  wr(s + motion::kType, guest::read16(m + 8));
  wrf(s + motion::kFrame, frame);
  wr(s + motion::kCountsOffset, 4 * e);
  wr(s + motion::kNodeSize, 8 * e);
  wr(s + motion::kLists, rd(s + motion::kNode));
  wr(s + motion::kCounts, rd(s + motion::kNode) + 4 * e);
  wr(s + motion::kElement, 0);
  // Interpolators lie in pairs, and either high bit picks the second of each pair; the one at
  // offset 16 is taken regardless.
  const uint32_t sel = (elements & 0xC0) ? 4 : 0;
  wr(s + motion::kFloat3, rd(kMotionInterpolators + sel));
  wr(s + 40, rd(kMotionInterpolators + 8 + sel));
  wr(s + 44, rd(kMotionInterpolators + 16));
  wr(s + motion::kSangle3, rd(kMotionInterpolators + 24 + sel));
}

// Steps by the node size set at the start, 24 bytes for three elements, and rewinds the element
// index for the new node.
void njSetNextMotionNodeEx() {
  NINJA_ENTRY("njSetNextMotionNodeEx", kNoAddress);
  const uint32_t s = slot();
  wr(s + motion::kNode, rd(s + motion::kNode) + rd(s + motion::kNodeSize));
  wr(s + motion::kLists, rd(s + motion::kNode));
  wr(s + motion::kCounts, rd(s + motion::kCountsOffset) + rd(s + motion::kNode));
  wr(s + motion::kElement, 0);
}

void njStartMotionObj(uint32_t m, float frame) {
  NINJA_ENTRY("njStartMotionObj", kNoAddress, m, frame);
  njSetCurMotionInfoSlot(0);
  njStartMotionEx(m, frame);
  const uint32_t s = slot(), t = rd(s + motion::kType);
  wr(s + 52, (t & 1) ? kGetFloat3 : kGetNothing);
  // Exactly one of the words at 56, 64 and 68 ends up nonzero, with bit 0x2 winning over 0x20 and
  // 0x20 over 0x2000. For type 0x2001 the first is 0, the quaternion reader goes to 64 and 68 is
  // 0.
  wr(s + 56, (t & 2) ? kGetAngle3 : (t & 0x2020) ? 0 : kGetRotationNone);
  wr(s + 64, (t & 0x2000) && !(t & 0x22) ? kGetQuaternion : 0);
  wr(s + 68, (t & 0x20) && !(t & 2) ? kGetSangle3 : 0);
  wr(s + 60, (t & 4) ? kGetFloat3 : kGetNothing);
  if (t & 0x48)
    wr(s + motion::kElement, rd(s + motion::kElement) + 1);
  wr(kMotionEvents, (t >> 15) & 1);
  guest::write16(kMotionEvent, 0);
}

// Fills pos, scl and either ang or quat, and returns 2 for a quaternion or the rotation-order bit
// for angles. A reader that returns 0 has no value, and the object's own field is used instead.
uint32_t njGetMotionNodeData(uint32_t obj, uint32_t pos, uint32_t ang, uint32_t scl, uint32_t quat) {
  NINJA_ENTRY("njGetMotionNodeData", kNoAddress, obj, pos, ang, scl, quat);
  const uint32_t f = rd(obj + cnkobj::kFlags);
  // Such a node keeps its own pose and returns without stepping the slot, so the next node posed
  // gets the motion node that is current now.
  if (f & 0x40) {
    copy3(pos, obj + cnkobj::kPosition);
    copy3(scl, obj + cnkobj::kScale);
    return carried::result(testing, own_rotation(obj, f, ang, quat));
  }
  if (call(rd(slot() + 52), {pos}) == 0)
    copy3(pos, obj + cnkobj::kPosition);
  uint32_t r;
  if (const uint32_t g = rd(slot() + 56); g != 0) {
    r = call(g, {ang}) != 0 ? (f >> 5) & 1 : own_rotation(obj, f, ang, quat);
  } else if (const uint32_t g16 = rd(slot() + 68); g16 != 0) {
    carried::StackFrame frame(264);
    const uint32_t shorts = frame.top() - 8;
    if (call(g16, {shorts}) != 0) {
      // The reader delivers 16-bit angles, widened with their sign: -0x4000 becomes 0xFFFFC000.
      for (uint32_t i = 0; i < 3; ++i)
        wr(ang + 4 * i, static_cast<uint32_t>(rds16(shorts + 2 * i)));
      r = (f >> 5) & 1;
    } else {
      r = own_rotation(obj, f, ang, quat);
    }
  } else {
    // Called without a zero test, because njStartMotionObj sets this word whenever both other
    // rotation words are zero.
    r = call(rd(slot() + 64), {quat}) != 0 ? 2 : own_rotation(obj, f, ang, quat);
  }
  if (call(rd(slot() + 60), {scl}) == 0)
    copy3(scl, obj + cnkobj::kScale);
  // Without an event from the motion, bit 0 of the event word takes bit 3 of the object's flags
  // and the other bits stay. Flags of 0x28 give 1.
  if (rd(kMotionEvents) != 0 && _njGetMotionEvent(gptr<unsigned short>(kMotionEvent), 0.0f, 0.0f).r0() == 0)
    guest::write16(kMotionEvent, static_cast<uint16_t>((guest::read16(kMotionEvent) & ~1u) | ((f >> 3) & 1)));
  njSetNextMotionNodeEx();
  return carried::result(testing, r);
}

void njMotionTransformEx(uint32_t obj) {
  NINJA_ENTRY("njMotionTransformEx", kNoAddress, obj);
  carried::StackFrame frame(312);
  const uint32_t top = frame.top(), pos = top - 12, scl = top - 24, ang = top - 36, quat = top - 52;
  const uint32_t r = njGetMotionNodeData(obj, pos, ang, scl, quat);
  njTranslateEx(gptr<float>(pos));
  // Only the buffer that matches r has been filled, so the other must not be used.
  if (r > 1)
    njQuaternionEx(gptr<float>(quat));
  else
    njRotateEx(gptr<int32_t>(ang), static_cast<int32_t>(r));
  njScaleEx(gptr<float>(scl));
}

void _njPushPopMotionLink(uint32_t obj) {
  NINJA_ENTRY("_njPushPopMotionLink", kNoAddress, obj);
  // Only an outermost call resets the walk; one made from inside a running walk keeps the state it
  // finds there.
  const bool outer = walk.outer();
  if (outer)
    walk.reset();
  push_pop(obj);
  if (outer)
    walk.reset();
}

void njDrawMotionLink(uint32_t obj, uint32_t link, float rate, uint32_t draw) {
  NINJA_ENTRY("njDrawMotionLink", kNoAddress, obj, link, rate, draw);
  njStartMotionObj(link, rate);
  // push_pop fetches the draw routine from this word for each model, so it must be set before the
  // walk. It stays set afterwards.
  wr(rd(kDrawerRecord) + 12, draw);
  _njPushPopMotionLink(obj);
}

void njCnkEasyDrawMotionLink(uint32_t obj, uint32_t link, float rate) {
  NINJA_ENTRY("njCnkEasyDrawMotionLink", kNoAddress, obj, link, rate);
  // The address is that of njCnkEasyDrawModel in the dispatch table; the other three families pass
  // their own DrawModel address in the same way.
  njDrawMotionLink(obj, link, rate, 0x8C01A23A);
}

void njCnkEasyMultiDrawMotionLink(uint32_t obj, uint32_t link, float rate) {
  NINJA_ENTRY("njCnkEasyMultiDrawMotionLink", kNoAddress, obj, link, rate);
  njDrawMotionLink(obj, link, rate, 0x8C01C596);
}

void njCnkSimpleDrawMotionLink(uint32_t obj, uint32_t link, float rate) {
  NINJA_ENTRY("njCnkSimpleDrawMotionLink", kNoAddress, obj, link, rate);
  njDrawMotionLink(obj, link, rate, 0x8C01CF3E);
}

void njCnkSimpleMultiDrawMotionLink(uint32_t obj, uint32_t link, float rate) {
  NINJA_ENTRY("njCnkSimpleMultiDrawMotionLink", kNoAddress, obj, link, rate);
  njDrawMotionLink(obj, link, rate, 0x8C029772);
}

} // namespace game

namespace game {

using namespace ninja;

// dests points to four guest addresses, for position, vector, roll and field of view. Channels are
// taken in element order, and whatever the motion does not supply comes from cam.
void njGetCameraMotion(uint32_t cam, uint32_t m, uint32_t dests, float frame) {
  NINJA_ENTRY("njGetCameraMotion", kNoAddress, cam, m, dests, frame);
  njSetCurMotionInfoSlot(0);
  njStartMotionEx(m, frame);
  const uint32_t s = rd(kCurrentMotion), t = rd(s + motion::kType);
  const uint32_t pos = rd(dests), vec = rd(dests + 4), roll = rd(dests + 8), fov = rd(dests + 12);
  // Moves past an element the motion carries but a camera does not use, so that the next read
  // finds its own data.
  auto skip = [&] { wr(rd(kCurrentMotion) + motion::kElement, rd(rd(kCurrentMotion) + motion::kElement) + 1); };
  auto float3 = [](uint32_t out) { return _njGetMotionFloat3(out, 0, 0, 0, 0, 0, 0, 0) != 0; };
  if (!((t & 1) && float3(pos)))
    copy3(pos, cam + camera::kPosition);
  if (t & 0x2022)
    skip();
  if (t & 4)
    skip();
  if (t & 0x40) {
    if (float3(vec)) {
      // With bit 0x40 the motion gives a target point, so the position is subtracted, which must
      // be settled by now. Position (0, 10, 0) and target (0, 10, -50) give (0, 0, -50).
      for (uint32_t i = 0; i < 3; ++i)
        wrf(vec + 4 * i, rdf(vec + 4 * i) - rdf(pos + 4 * i));
    } else {
      copy3(vec, cam + camera::kVector);
    }
  } else if (!((t & 8) && float3(vec))) {
    copy3(vec, cam + camera::kVector);
  }
  if (t & 0x8000)
    skip();
  if (!((t & 0x80) && _njGetMotionSangle1(roll, 0.0f, 0.0f) != 0))
    guest::write16(roll, guest::read16(cam + camera::kRoll));
  if (!((t & 0x100) && _njGetMotionSangle1(fov, 0.0f, 0.0f) != 0))
    guest::write16(fov, guest::read16(cam + camera::kFov));
}

void njCameraMotion(uint32_t cam, uint32_t m, float frame) {
  NINJA_ENTRY("njCameraMotion", kNoAddress, cam, m, frame);
  carried::StackFrame stack(312);
  const uint32_t local = stack.top() - 36, table = stack.top() - 52;
  // The destinations lie inside a scratch camera: position at 0, vector at 12, then two halfwords
  // at 24 and 26. The mode is copied separately because njGetCameraMotion does not write it, and
  // cam itself is left unchanged.
  put_words_to(table, {local, local + 12, local + 24, local + 26});
  wr(local + camera::kMode, rd(cam + camera::kMode));
  njGetCameraMotion(cam, m, table, frame);
  njSetCamera(gptr<uint32_t>(local));
}

} // namespace game
