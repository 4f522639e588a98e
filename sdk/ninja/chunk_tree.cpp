// Chunk object trees: the depth-first walk on the matrix stack that hands
// each node's model to a drawer, and the families' entry points.
#include <cstdio>

#include "bridge/stubs.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// A tree whose child links loop would recurse without end, and one whose
// sibling links loop would never finish: a walk is cut past these bounds.
constexpr int kMaxDepth = 256;
constexpr uint32_t kMaxNodes = 65536;

struct Walk {
  int depth = 0;
  uint32_t nodes = 0;
  bool cut = false;
};
Walk walk;
bool cut_said = false;

// Whether the walk may take one more node at the current depth.
bool take_node() {
  if (!walk.cut && (walk.depth > kMaxDepth || walk.nodes >= kMaxNodes)) {
    walk.cut = true;
    if (!cut_said) {
      cut_said = true;
      std::fprintf(stderr, "ninja: an object tree is deeper than %d levels or longer than %u nodes; the walk is cut\n",
                   kMaxDepth, kMaxNodes);
    }
  }
  if (walk.cut)
    return false;
  ++walk.nodes;
  return true;
}

void transform_nodes(uint32_t node, uint32_t drawer) {
  ++walk.depth;
  struct Leave {
    ~Leave() { --walk.depth; }
  } leave;
  for (; take_node(); node = rd(node + cnkobj::kSibling)) {
    const uint32_t f = rd(node + cnkobj::kFlags);
    if (f & cnkobj::kSaveMatrix)
      njGetMatrix(gptr<float>(kSavedMatrix));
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
    if (!(f & cnkobj::kHide) && model != 0)
      ok = call(drawer, {model}) == 0;
    if (!(f & cnkobj::kBreak) && child != 0 && (!(f & cnkobj::kClip) || ok))
      transform_nodes(child, drawer);
    if (push)
      njPopMatrixEx();
    if (rd(node + cnkobj::kSibling) == 0)
      break;
  }
}

} // namespace

void njCnkTransformObject(uint32_t node, uint32_t drawer) {
  NINJA_ENTRY("njCnkTransformObject", 0x8C02F490, node, drawer);
  const bool outer = walk.depth == 0;
  if (outer)
    walk = Walk{};
  transform_nodes(node, drawer);
  if (outer)
    walk = Walk{};
}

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
