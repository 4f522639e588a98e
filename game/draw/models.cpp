// Model drawing: the 3-D state a bank model's drawing flags ask for, the
// drawer tables by flag index, node trees through which single nodes take
// their own drawer or a callback; and around it the motion frame count and
// step, lists of placed models and the 2-D screen placement.
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/ninja/chunk.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace draw;

namespace {

// A bank model's entry: bank in the high half of the number, entry below.
uint32_t model_entry(uint32_t model) {
  // Model 0x00020005, for example, is entry 5 of bank 2. The table address is read straight from
  // the bank's record, so the bank must be loaded before a model is looked up.
  const uint32_t entries = guest::read32(kBanks + kBankSize * (model >> 16) + kBankModels);
  return entries + kModelEntrySize * (model & 0xFFFF);
}
uint32_t texlist_of(uint32_t entry, uint32_t flags) {
  return guest::read32(entry + ((flags & 0x10000u) != 0 ? kModelEntryTexlist2 : kModelEntryTexlist));
}
uint32_t object_of(uint32_t entry) { return guest::read32(entry + kModelEntryObject); }
uint32_t motion_of(uint32_t entry, uint32_t motion) {
  return guest::read32(guest::read32(entry + kModelEntryMotions) + 4 * motion);
}
// The low four flag bits give an index from 0 to 15, so each drawer table needs sixteen entries.
uint32_t drawer(uint32_t table, uint32_t flags) { return guest::read32(table + 4 * (flags & 15)); }

// The nodes of an object, its children and its following siblings, counted
// on the host up to kMaxNodes + 1 so that a cyclic tree ends.
void count_nodes(uint32_t object, uint32_t& n) {
  for (; object != 0 && n <= kMaxNodes; object = guest::read32(object + kObjectSibling)) {
    ++n;
    const uint32_t child = guest::read32(object + kObjectChild);
    if (child != 0)
      count_nodes(child, n);
  }
}
uint32_t g_counted = 0; // nodes of the last modelNodeCount

// Lays the tree out depth first: a node, its whole child subtree, then its next sibling. The index
// is shared through the recursion. A root with children A and B takes records 0, 1 and 2; the
// root's child link points at 1 and A's sibling link at 2.
void fill_nodes(uint32_t block, uint32_t object, uint32_t& index, uint32_t limit) {
  for (; object != 0 && index < limit;) {
    const uint32_t record = block + kNodeSize * index++;
    // With no drawer and no callback of its own, a node uses the default drawer until someone
    // fills these fields in.
    guest::write32(record + kNodeDrawer, 0);
    guest::write32(record + kNodeCallback, 0);
    guest::write32(record + kNodeObject, object);
    const uint32_t child = guest::read32(object + kObjectChild);
    // The index has already moved on, so it names the record the recursion below will fill first.
    guest::write32(record + kNodeChild, child != 0 ? block + kNodeSize * index : 0);
    if (child != 0)
      fill_nodes(block, child, index, limit);
    const uint32_t sibling = guest::read32(object + kObjectSibling);
    // This has to wait until the child subtree is filled, as the sibling's record comes right
    // after it.
    guest::write32(record + kNodeSibling, sibling != 0 && index < limit ? block + kNodeSize * index : 0);
    object = sibling;
  }
}

// The words that travel unchanged to the drawers and callbacks of a whole tree.
struct NodeCall {
  uint32_t context, extra;
  float f[4];
};

void call_node(uint32_t function, uint32_t first, uint32_t second, const NodeCall& c) {
  call_words(function, {iw(first), iw(second), iw(c.context), iw(c.extra), fw(c.f[0]), fw(c.f[1]), fw(c.f[2]),
                        fw(c.f[3])});
}

// The node chain from node on; each node's children one level deeper. A
// tree deeper than kMaxNodes levels (a cyclic one) is not drawn further.
// With motion, each node is posed by the running motion and the callbacks and
// drawers get the default drawer as their second word.
void draw_nodes(uint32_t node, uint32_t default_drawer, const NodeCall& c, uint32_t depth, bool motion) {
  // Depth grows with children alone; siblings are walked by the loop and cost no recursion.
  if (depth > kMaxNodes) {
    static bool said = false;
    core::sayOnce(said, "a model node tree deeper than 255 levels is drawn only to there");
    return;
  }
  for (; node != 0; node = guest::read32(node + kNodeSibling)) {
    const uint32_t object = guest::read32(node + kNodeObject);
    // Each node works on its own copy of the matrix, so its pose reaches its children but not its
    // siblings.
    njPushMatrixEx();
    if (motion) {
      njMotionTransformEx(object);
    } else {
      njTranslateEx(gptr<float>(object + kObjectPosition));
      njRotateEx(gptr<int32_t>(object + kObjectAngles), 1);
      njScaleEx(gptr<float>(object + kObjectScale));
    }
    const uint32_t second = motion ? default_drawer : 1;
    // The callback runs after the node is posed and before its model is drawn, so a change it
    // makes to the current matrix carries over to the model and the children. It also runs for
    // nodes with nothing to draw, and gets the context as its first word where a drawer gets the
    // model.
    const uint32_t callback = guest::read32(node + kNodeCallback);
    if (callback != 0)
      call_node(callback, c.context, second, c);
    const uint32_t model = guest::read32(object + kObjectModel);
    // Object flag 0x8 hides this node's model only; its children are still drawn.
    if (model != 0 && (guest::read32(object + kObjectFlags) & 0x8) == 0) {
      const uint32_t own = guest::read32(node + kNodeDrawer);
      call_node(own != 0 ? own : default_drawer, model, second, c);
    }
    // Drawing the children before the pop is what lets them inherit this node's matrix.
    const uint32_t child = guest::read32(node + kNodeChild);
    if (child != 0)
      draw_nodes(child, default_drawer, c, depth + 1, motion);
    njPopMatrixEx();
  }
}

} // namespace

// The counterpart of lightOn with the same set bits; it touches nothing but the switch of light 2.
void lightOff(uint32_t sets) {
  CARRIED_ENTRY("lightOff", 0x8C06B810, sets);
  if ((sets & 1) != 0)
    njCnkSetEasyMultiLightSwitch(2, 0);
  if ((sets & 2) != 0)
    njCnkSetSimpleMultiLightSwitch(2, 0);
}

// Prepares textures, fog, light, colour and control bits for one model. It returns 0 when the
// model may be drawn, or 63 when it is clipped, in which case none of that state has been set. The
// draw functions pass the result on and draw on 0 alone.
uint32_t modelSetup(uint32_t flags, gptr<uint32_t> texlist, gptr<uint32_t> object) {
  CARRIED_ENTRY("modelSetup", 0x8C06887C, flags, texlist, object);
  uint32_t control = 0;
  // The top flag bit skips the clip test even if 0x08000000 asks for it, and also leaves control
  // bit 0x100 out.
  if ((flags & 0x80000000u) == 0) {
    if ((flags & 0x08000000u) != 0 &&
        njCnkModelClip(guest::read32(object.addr + kObjectModel)) != 0)
      return carried::result(testing, 63u);
    control = 0x100;
  }
  njSetTexture(texlist);
  drawFog(flags);
  // Without 0x4000 the point light is switched off in the one set that flag bit 2 selects. A model
  // meant to be lit by an earlier lightOn therefore has to carry 0x4000.
  if ((flags & 0x4000u) == 0)
    lightOff((flags & 2) != 0 ? 2 : 1);
  // Moves flag 0x8000 down nine places to control bit 0x40.
  control |= flags >> 9 & 0x40;
  // Either bit asks for a constant material. 0x20000000 adds the constant attribute, and
  // 0x10000000 picks the second colour. With the top bit and 0x8000 clear, 0x20000000 alone gives
  // control 0x910 with the first colour, and 0x10000000 alone gives 0x110 with the second.
  if ((flags & 0x30000000u) != 0) {
    if ((flags & 0x20000000u) != 0) {
      njSetConstantAttr(0xFFFFFFFFu, 0x800);
      control += 0x810;
    } else {
      control += 0x10;
    }
    njSetConstantMaterial(gptr<float>((flags & 0x10000000u) != 0 ? kModelColour2 : kModelColour));
  }
  njControl3D(control);
  return carried::result(testing, 0u);
}

// The drawer is chosen by the same flags that set up the state, and receives just the object. A
// clipped model returns 63 without reaching it.
uint32_t modelDraw(uint32_t flags, uint32_t model) {
  CARRIED_ENTRY("modelDraw", 0x8C06899C, flags, model);
  const uint32_t entry = model_entry(model), object = object_of(entry);
  const uint32_t r = modelSetup(flags, gptr<uint32_t>(texlist_of(entry, flags)), gptr<uint32_t>(object));
  if (r == 0)
    carried::call(drawer(kObjectDrawers, flags), {object});
  return carried::result(testing, r);
}

// Adds to the guest's byte counter rather than replacing it, so the caller clears that first. The
// byte would wrap to 0 at 256 nodes, which is why the full count is also kept in g_counted.
void modelNodeCount(gptr<uint32_t> object) {
  CARRIED_ENTRY("modelNodeCount", 0x8C068A08, object);
  uint32_t n = 0;
  count_nodes(object.addr, n);
  g_counted = n;
  guest::write8(kModelNodeCount, static_cast<uint8_t>(guest::read8(kModelNodeCount) + n));
}

// Continues from the stored fill index and saves where it stopped; starting a new block needs that
// index set to 0.
void modelNodeTreeFill(gptr<uint32_t> block, gptr<uint32_t> object) {
  CARRIED_ENTRY("modelNodeTreeFill", 0x8C068A38, block, object);
  uint32_t index = guest::read8(kModelNodeFill);
  fill_nodes(block.addr, object.addr, index, kMaxNodes);
  guest::write8(kModelNodeFill, static_cast<uint8_t>(index));
}

// Counts the nodes, allocates one record for each, then fills them in, with the two guest counters
// cleared before their steps. It returns null when the tree is too large or memory runs out,
// otherwise a block the caller holds.
gptr<uint32_t> modelNodeTreeCreate(uint32_t model) {
  CARRIED_ENTRY("modelNodeTreeCreate", 0x8C068AE4, model);
  const uint32_t object = object_of(model_entry(model));
  guest::write8(kModelNodeCount, 0);
  modelNodeCount(gptr<uint32_t>(object));
  // The count is a byte: a larger tree would be filled past its block.
  if (g_counted > kMaxNodes) {
    static bool said = false;
    core::sayOnce(said, "a model of more than 255 nodes has no node tree");
    return carried::result(testing, gptr<uint32_t>());
  }
  // The byte can be trusted as the size here: it started at 0 and the check above has ruled out a
  // wrap.
  const uint32_t block = syMalloc(kNodeSize * guest::read8(kModelNodeCount));
  if (block == 0)
    return carried::result(testing, gptr<uint32_t>());
  guest::write8(kModelNodeFill, 0);
  modelNodeTreeFill(gptr<uint32_t>(block), gptr<uint32_t>(object));
  return carried::result(testing, gptr<uint32_t>(block));
}

// Poses each node from the object's own position, angles and scale, and passes 1 as the second
// word to drawers and callbacks.
void nodeTreeDraw(gptr<uint32_t> node, uint32_t default_drawer, uint32_t context, uint32_t extra, float f1, float f2,
                  float f3, float f4) {
  CARRIED_ENTRY("nodeTreeDraw", 0x8C068B68, node, default_drawer, context, extra, f1, f2, f3, f4);
  draw_nodes(node.addr, default_drawer, NodeCall{context, extra, {f1, f2, f3, f4}}, 0, false);
}

// Poses the nodes from the running motion, so njStartMotionObj has to come first, as in
// modelDrawNodes.
void modelTreeDraw(gptr<uint32_t> node, uint32_t default_drawer, uint32_t context, uint32_t extra, float f1, float f2,
                   float f3, float f4) {
  CARRIED_ENTRY("modelTreeDraw", 0x8C068C7C, node, default_drawer, context, extra, f1, f2, f3, f4);
  draw_nodes(node.addr, default_drawer, NodeCall{context, extra, {f1, f2, f3, f4}}, 0, true);
}

uint32_t modelDrawNodes(uint32_t flags, uint32_t model, gptr<uint32_t> tree, uint32_t context, uint32_t motion,
                        float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("modelDrawNodes", 0x8C068CF8, flags, model, tree, context, motion, f1, f2, f3, f4);
  const uint32_t entry = model_entry(model);
  const uint32_t r = modelSetup(flags, gptr<uint32_t>(texlist_of(entry, flags)), gptr<uint32_t>(object_of(entry)));
  if (r == 0) {
    // f1 serves twice: as the frame the motion starts from here, and as the first float handed to
    // each drawer and callback.
    njStartMotionObj(motion_of(entry, motion), f1);
    modelTreeDraw(tree, drawer(kNodeDrawers, flags), context, context, f1, f2, f3, f4);
  }
  return carried::result(testing, r);
}

uint32_t modelDrawNodeTree(uint32_t flags, uint32_t model, gptr<uint32_t> tree, uint32_t context, float f1, float f2,
                           float f3, float f4) {
  CARRIED_ENTRY("modelDrawNodeTree", 0x8C068C00, flags, model, tree, context, f1, f2, f3, f4);
  const uint32_t entry = model_entry(model);
  const uint32_t r = modelSetup(flags, gptr<uint32_t>(texlist_of(entry, flags)), gptr<uint32_t>(object_of(entry)));
  // The extra word is the byte offset of the model's entry inside its bank's table, whereas
  // modelDrawNodes repeats the context there.
  if (r == 0)
    nodeTreeDraw(tree, drawer(kNodeDrawers, flags), context, kModelEntrySize * (model & 0xFFFF), f1, f2, f3, f4);
  return carried::result(testing, r);
}

uint32_t modelDrawMotion(uint32_t flags, uint32_t model, uint32_t motion, uint32_t context, float f1, float f2,
                         float f3, float f4) {
  CARRIED_ENTRY("modelDrawMotion", 0x8C068DA0, flags, model, motion, context, f1, f2, f3, f4);
  const uint32_t entry = model_entry(model), object = object_of(entry);
  const uint32_t r = modelSetup(flags, gptr<uint32_t>(texlist_of(entry, flags)), gptr<uint32_t>(object));
  // The object is passed as both the first and the third word, with the motion between them.
  if (r == 0)
    call_words(drawer(kMotionDrawers, flags),
               {iw(object), iw(motion_of(entry, motion)), iw(object), iw(context), fw(f1), fw(f2), fw(f3), fw(f4)});
  return carried::result(testing, r);
}

// Gives the number of the last frame rather than the count: a motion of 30 frames yields 29.0.
// modelMotionStep uses it as the upper end.
float modelMotionFrames(uint32_t model, uint32_t motion) {
  CARRIED_ENTRY("modelMotionFrames", 0x8C06B164, model, motion);
  const uint32_t count = guest::read32(motion_of(model_entry(model), motion) + 4);
  return carried::result(testing, static_cast<float>(count) - 1.0f);
}

// Flag bit 2 reverses the step and bit 1 loops. With a last frame of 29, stepping from 28.5 by 1
// gives 0.5 when looping; otherwise it stops at 29 and returns 1. Backwards from 0.25 it gives
// 28.25, or stops at 0 and returns 1. A looping motion does not report an end.
uint32_t modelMotionStep(float step, uint32_t flags, uint32_t model, uint32_t motion, gptr<float> frame) {
  CARRIED_ENTRY("modelMotionStep", 0x8C06B1A8, step, flags, model, motion, frame);
  if ((flags & 2) != 0)
    step = -step;
  const float last = modelMotionFrames(model, motion);
  float f = rdf(frame.addr) + step;
  const bool loop = (flags & 1) != 0;
  uint32_t ended = 0;
  if (!(step < 0.0f)) {
    // Reaching the last frame exactly already counts, so a loop treats it as frame 0. The wrap
    // subtracts once, so a step should be shorter than the motion.
    if (f >= last) {
      if (loop)
        f = f - last;
      else {
        f = last;
        ended = 1;
      }
    }
  } else if (f < 0.0f) {
    if (loop)
      f = f + last;
    else {
      f = 0.0f;
      ended = 1;
    }
  }
  wrf(frame.addr, f);
  return carried::result(testing, ended);
}

// Each record holds the model number, a position at offset 4, signed integer angles for x, y and z
// at 16, 20 and 24, and a scale at 28. The rotations are issued in the order y, x, z, which must
// stay for the stored angles to mean the same pose.
void modelListDraw(gptr<uint32_t> records, uint32_t count) {
  CARRIED_ENTRY("modelListDraw", 0x8C078DC8, records, count);
  const gptr<float> current;
  const float k = rdf(kModelListAngle);
  const auto angle = [k](uint32_t a) { return cpu::ftrc(static_cast<float>(static_cast<int32_t>(guest::read32(a))) * k); };
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t r = records.addr + kPlacedModelSize * i;
    njPushMatrixEx();
    njTranslateEx(gptr<float>(r + 4));
    njRotateY(current, angle(r + 20));
    njRotateX(current, angle(r + 16));
    njRotateZ(current, angle(r + 24));
    njScaleEx(gptr<float>(r + 28));
    // Flags of 0 mean no clip test, the first texture list and drawer 0, so the result needs no
    // look.
    modelDraw(0, guest::read32(r));
    njPopMatrixEx();
  }
}

// Mode 0 places from the screen's corner, mode 1 from the point (c1, c2). Turned, y is subtracted
// along the first axis and x runs along the second. In mode 1 an input of (0, 0) gives (c1, c2) in
// both layouts. Any other mode leaves the output as it was.
void screenPlace(uint8_t mode, gptr<float> out, float x, float y) {
  CARRIED_ENTRY("screenPlace", 0x8C06B02C, mode, out, x, y);
  const bool unturned = guest::read8(core::kVerticalScreen) != 0;
  if (mode == 0) {
    wrf(out.addr, unturned ? x : rdf(kScreenPlaceC0) - y);
    wrf(out.addr + 4, unturned ? y : x);
  } else if (mode == 1) {
    const float c1 = rdf(kScreenPlaceC0 + 4), c2 = rdf(kScreenPlaceC0 + 8);
    wrf(out.addr, unturned ? x + c1 : c1 - y);
    wrf(out.addr + 4, unturned ? y + c2 : x + c2);
  }
}

} // namespace game
