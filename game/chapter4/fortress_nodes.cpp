// The fortress model's node callbacks: they keep the matrices its parts are
// drawn on, cancel the fortress's turn at the hub, and move the lift and the
// sliding decks.
#include "game/chapter4/common.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter4;

void ch4FortressNodeKeep15(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep15", 0x8C0AEE68, fortress);
  // njGetMatrix copies the current matrix out, so the wreck's place is known after the model has
  // been walked. This is slot 0 of two; a dying first cannon hooks this callback to node 15.
  njGetMatrix(at(fortress + kFortWreckMatrix));
}

void ch4FortressNodeKeep17(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep17", 0x8C0AEE7C, fortress);
  // Slot 1, one 64-byte matrix further on, for the second cannon's wreck on node 17.
  njGetMatrix(at(fortress + kFortWreckMatrix + 64));
}

void ch4FortressNodeHub(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeHub", 0x8C0AEE90, fortress);
  // Turning by the negated angle has to come before the matrix is kept, or the hub matrix would
  // still carry the fortress's turn.
  njRotateY(kCurrent, neg(s32(fortress + kFortAngleY)));
  njGetMatrix(at(fortress + kFortHubMatrix));
}

void ch4FortressNodeKeep48(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep48", 0x8C0AEEBC, fortress);
  njGetMatrix(at(fortress + kFortCoreMatrix));
}

void ch4FortressNodeKeep30(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep30", 0x8C0AEECC, fortress);
  // The cannon's draw reads this as 64 * index, so node 30 serves cannon 0 and node 31 cannon 1.
  njGetMatrix(at(fortress + kFortCannonMatrix));
}

void ch4FortressNodeKeep31(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep31", 0x8C0AEEE0, fortress);
  njGetMatrix(at(fortress + kFortCannonMatrix + 64));
}

void ch4FortressNodeKeep32(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep32", 0x8C0AEEF4, fortress);
  // Nodes 32 to 35 fill turret slots 0 to 3 in order; a turret finds its own by its index.
  njGetMatrix(at(fortress + kFortTurretMatrix));
}

void ch4FortressNodeKeep33(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep33", 0x8C0AEF08, fortress);
  njGetMatrix(at(fortress + kFortTurretMatrix + 64));
}

void ch4FortressNodeKeep34(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep34", 0x8C0AEF1C, fortress);
  njGetMatrix(at(fortress + kFortTurretMatrix + 128));
}

void ch4FortressNodeKeep35(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep35", 0x8C0AEF30, fortress);
  njGetMatrix(at(fortress + kFortTurretMatrix + 192));
}

void ch4FortressNodeKeep37(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeKeep37", 0x8C0AEF44, fortress);
  njGetMatrix(at(fortress + kFortRailMatrix));
}

void ch4FortressNodeLift(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeLift", 0x8C0AEF58, fortress);
  // This changes the current matrix and keeps no copy, so the lift height acts on what is drawn
  // from here on.
  njTranslate(kCurrent, 0.0f, f32(fortress + kFortLift), 0.0f);
}

void ch4FortressNodeSlideOut(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeSlideOut", 0x8C0AEF70, fortress);
  njTranslate(kCurrent, 0.0f, 0.0f, f32(fortress + kFortSlide));
}

void ch4FortressNodeSlideIn(uint32_t fortress) {
  CARRIED_ENTRY("ch4FortressNodeSlideIn", 0x8C0AEF88, fortress);
  // The same slide value with its sign changed, so the two decks move equally far in opposite
  // directions.
  njTranslate(kCurrent, 0.0f, 0.0f, -f32(fortress + kFortSlide));
}

} // namespace game
