// Chunk object trees: the depth-first walk on the matrix stack that hands
// each node's model to a drawer, and the families' entry points.
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// One walk state serves all recursion levels, so the depth and node limits hold for the whole tree
// and a cut in one branch stops the others too.
TreeWalk walk("an object tree");

void transform_nodes(uint32_t node, uint32_t drawer) {
  const TreeWalk::Level level(walk);
  // Siblings are walked by this loop and children by recursion, so stack depth grows with child
  // links, not with the length of a sibling list.
  for (; walk.take_node(); node = rd(node + cnkobj::kSibling)) {
    const uint32_t f = rd(node + cnkobj::kFlags);
    // Taken before the node's own transform, so the saved matrix is the one the parent left. A
    // node with kSavedRotation, this one or a later one, then takes its rotation from it.
    if (f & cnkobj::kSaveMatrix)
      njGetMatrix(gptr<float>(kSavedMatrix));
    // Flags 1, 2 and 4 switch off translation, rotation and scale. With all three set there is
    // nothing to apply and the parent's matrix serves as it is; flags of 3 still push, for the
    // scale.
    const bool push = (f & 7) != 7;
    if (push) {
      njPushMatrixEx();
      if (!(f & cnkobj::kNoTranslate))
        njTranslateEx(gptr<float>(node + cnkobj::kPosition));
      if (!(f & cnkobj::kNoRotate)) {
        if (f & cnkobj::kSavedRotation)
          _njSetRotate(gptr<float>(kSavedMatrix));
        else if (f & cnkobj::kQuaternion)
          njQuaternionEx2(rdf(node + cnkobj::kQuaternionReal), gptr<float>(node + cnkobj::kAngles));
        else
          njRotateEx(gptr<int32_t>(node + cnkobj::kAngles), static_cast<int32_t>(f & cnkobj::kZxyAngles));
      }
      if (!(f & cnkobj::kNoScale))
        njScaleEx(gptr<float>(node + cnkobj::kScale));
    }
    bool ok = true;
    // A node without a model or children must say so by its flags; one that
    // does not is taken as saying it.
    const uint32_t model = rd(node + cnkobj::kModel), child = rd(node + cnkobj::kChild);
    // A drawer answers 0 for success. Any other answer prunes the children, but only on a node
    // with kClip; a hidden or absent model leaves ok true, so its children are still walked.
    if (!(f & cnkobj::kHide) && model != 0)
      ok = call(drawer, {model}) == 0;
    // Runs before the pop because the children's transforms build on this node's matrix.
    if (!(f & cnkobj::kBreak) && child != 0 && (!(f & cnkobj::kClip) || ok))
      transform_nodes(child, drawer);
    if (push)
      njPopMatrixEx();
    // Leaves before the loop steps to node 0. Otherwise take_node would be asked for a node that
    // does not exist, and a tree of exactly kMaxNodes nodes would be reported as cut.
    if (rd(node + cnkobj::kSibling) == 0)
      break;
  }
}

} // namespace

namespace ninja {
// Counts a node and allows it, or cuts the walk. Once set, cut_ refuses further nodes, so the
// callers up the recursion also stop at their next sibling; said_ keeps the message from
// repeating.
bool TreeWalk::take_node() {
  if (!cut_ && (depth_ > kMaxDepth || nodes_ >= kMaxNodes)) {
    cut_ = true;
    if (!said_) {
      said_ = true;
      std::fprintf(stderr, "ninja: %s is deeper than %d levels or longer than %u nodes; the walk is cut\n", what_,
                   kMaxDepth, kMaxNodes);
    }
  }
  if (cut_)
    return false;
  ++nodes_;
  return true;
}
} // namespace ninja

void njCnkTransformObject(uint32_t node, uint32_t drawer) {
  NINJA_ENTRY("njCnkTransformObject", 0x8C02F490, node, drawer);
  // A call that is not the outermost leaves the counts running, so a tree drawn from inside a
  // drawer shares the limits of the walk around it.
  const bool outer = walk.outer();
  if (outer)
    walk.reset();
  transform_nodes(node, drawer);
  if (outer)
    walk.reset();
}

// The four entry points below differ only in the guest address of the drawer, which
// transform_nodes calls with each model that is not hidden.
void njCnkEasyDrawObject(uint32_t node) {
  NINJA_ENTRY("njCnkEasyDrawObject", 0x8C01A296, node);
  njCnkTransformObject(node, 0x8C01A23A);
}

void njCnkSimpleDrawObject(uint32_t node) {
  NINJA_ENTRY("njCnkSimpleDrawObject", 0x8C01CF94, node);
  njCnkTransformObject(node, 0x8C01CF3E);
}

void njCnkEasyMultiDrawObject(uint32_t node) {
  NINJA_ENTRY("njCnkEasyMultiDrawObject", 0x8C01C64C, node);
  njCnkTransformObject(node, 0x8C01C596);
}

void njCnkSimpleMultiDrawObject(uint32_t node) {
  NINJA_ENTRY("njCnkSimpleMultiDrawObject", 0x8C029828, node);
  njCnkTransformObject(node, 0x8C029772);
}

} // namespace game
