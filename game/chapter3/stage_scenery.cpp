// Chapter 3's solid scenery: gates, walls and pillar groups that ride the
// scroll and enter their collision polygons into each frame's scenery list.
#include "game/chapter3/stage_common.h"
#include "game/draw/draw.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::stage;

namespace {

// GateData, 76 bytes.
constexpr uint32_t kGateSelector = 0, kGateFirst = 4, kGateSecond = 16, kGatePolyFirst = 28, kGatePolySecond = 52;
// WallData, 36 bytes.
constexpr uint32_t kWallPosition = 0, kWallPolygon = 12;
// PillarsData, 92 bytes.
constexpr uint32_t kPillarModel = 0, kPillarSolid = 4, kPillarPosition = 8, kPillarFirst = 20, kPillarSecond = 32,
                   kPillarPolyFirst = 44, kPillarPolySecond = 68;

// One row serves two users: walls take the vertices and count, pillar groups take the model and
// the solid flag. Both pick the row by byte 56 of their block.
struct WallKind {
  uint32_t vertices;
  uint16_t count;
  uint32_t pillar_model;
  bool pillar_solid;
};
// Each vertex takes 8 bytes, so a row's address follows from the one before: 0x8C0E1CAC plus 6 x 8
// is 0x8C0E1CDC. A wrong count would run into the next polygon.
constexpr WallKind kKinds[6] = {
    {0x8C0E1CAC, 6, 0x90000, true},  {0x8C0E1CDC, 6, 0x90001, true}, {0x8C0E1D0C, 4, 0x90002, true},
    {0x8C0E1D2C, 4, 0x90006, false}, {0x8C0E1D4C, 5, 0x90007, true}, {0x8C0E1D74, 5, 0x90008, false},
};

inline float scroll_position() { return guest::read_float(stage::kScrollPosition); }

} // namespace

// Makes one task with two solid parts. They have their own X, from +24 and +28 of the block, but
// share the Y at +4. The caller picks the update, which is the sole difference between the two
// kinds of gate.
void ch3GateCreate(uint32_t update, uint32_t block) {
  CARRIED_ENTRY("ch3GateCreate", at::kCh3GateCreate, update, block);
  const uint32_t g = taskCreate(update, at::kCh3GateDraw, 76, 1);
  if (g == 0)
    return;
  guest::write8(g + kGateSelector, guest::read8(block + 56));
  guest::write32(g + kGateFirst, guest::read32(block + 24));
  guest::write32(g + kGateFirst + 4, guest::read32(block + 4));
  set_f32(g + kGateFirst + 8, 0.0f);
  guest::write32(g + kGateSecond, guest::read32(block + 28));
  guest::write32(g + kGateSecond + 4, guest::read32(block + 4));
  set_f32(g + kGateSecond + 8, 0.0f);
  // The vertices come from fixed tables, 4 for each part; the positions stay separate, so moving a
  // gate does not touch its polygons.
  polygon_init(g + kGatePolyFirst, 0x8C0E1C6C, 4);
  polygon_init(g + kGatePolySecond, 0x8C0E1C8C, 4);
}

void ch3Gate(uint32_t block) {
  CARRIED_ENTRY("ch3Gate", at::kCh3Gate, block);
  ch3GateCreate(at::kCh3GateMove, block);
}

void ch3GateUntil(uint32_t block) {
  CARRIED_ENTRY("ch3GateUntil", at::kCh3GateUntil, block);
  ch3GateCreate(at::kCh3GateMoveUntil, block);
}

// Moves both parts with the scroll and enters them into the scenery list again on each update, as
// that list is made anew for every frame. A gate that is not entered is not solid in that frame.
void ch3GateMove(uint32_t g) {
  CARRIED_ENTRY("ch3GateMove", at::kCh3GateMove, g);
  // Testing the first part is enough, because both start at the same Y and get the same step.
  if (lit(0x8C0A39CC) <= f32(g + kGateFirst + 4)) {
    add_f32(g + kGateFirst + 4, scroll_step());
    add_f32(g + kGateSecond + 4, scroll_step());
    scenery_add(g + kGateFirst, g + kGatePolyFirst);
    scenery_add(g + kGateSecond, g + kGatePolySecond);
  } else {
    taskEnd(g);
  }
}

// Adds an end by scroll position to ch3GateMove. Below that limit the inner call can still end the
// gate by its height.
void ch3GateMoveUntil(uint32_t g) {
  CARRIED_ENTRY("ch3GateMoveUntil", at::kCh3GateMoveUntil, g);
  if (scroll_position() <= lit(0x8C0A3AA8))
    ch3GateMove(g);
  else
    taskEnd(g);
}

void ch3GateDraw(uint32_t g) {
  CARRIED_ENTRY("ch3GateDraw", at::kCh3GateDraw, g);
  const uint8_t selector = guest::read8(g + kGateSelector);
  // Selector 0 is a valid choice: the gate is solid without a model. Selectors 1 to 4 take table
  // entries 0 to 3.
  if (selector == 0)
    return;
  // The table has four entries; a larger selector would read past it, so
  // such a gate stays undrawn (it is still solid).
  if (selector > 4) {
    static bool said_gateselector = false;
    core::sayOnce(said_gateselector, "a chapter 3 gate names no model; it is solid but not drawn");
    return;
  }
  const uint32_t model = guest::read32(kCh3GateModels + 4 * (selector - 1u));
  njPushMatrixEx();
  // The model is shifted in Y by a literal against the collision part, and it is set at the depth
  // of the player's plane.
  njTranslate(gptr<float>(0), 0.0f, f32(g + kGateFirst + 4) + lit(0x8C0A3960), 0.0f - player::planeDepth());
  njRotateX(gptr<float>(0), 0x4000);
  modelDraw(0, model);
  njPopMatrixEx();
}

// The wall has no draw function; it is a moving polygon and nothing else.
void ch3Wall(uint32_t block) {
  CARRIED_ENTRY("ch3Wall", at::kCh3Wall, block);
  const uint32_t w = taskCreate(at::kCh3WallUpdate, 0, 36, 1);
  if (w == 0)
    return;
  set_f32(w + kWallPosition, 0.0f);
  guest::write32(w + kWallPosition + 4, guest::read32(block + 4));
  set_f32(w + kWallPosition + 8, 0.0f);
  const uint8_t kind = guest::read8(block + 56);
  if (kind < 6) {
    polygon_init(w + kWallPolygon, kKinds[kind].vertices, kKinds[kind].count);
  } else {
    // No polygon of its own: the wall moves and ends but never collides.
    guest::write16(w + kWallPolygon + 2, 0);
    static bool said_wallkind = false;
    core::sayOnce(said_wallkind, "a chapter 3 wall of an unknown kind; it never collides");
  }
}

void ch3WallUpdate(uint32_t w) {
  CARRIED_ENTRY("ch3WallUpdate", at::kCh3WallUpdate, w);
  const uint32_t y = w + kWallPosition + 4;
  // The wall ends when the scroll has passed its limit or its Y has dropped below the lower one.
  // Written as a negated test, it also ends a wall whose Y is not a number.
  if (!(scroll_position() <= lit(0x8C0A3BCC) && f32(y) >= lit(0x8C0A3BD4))) {
    taskEnd(w);
    return;
  }
  add_f32(y, scroll_step());
  if (guest::read16(w + kWallPolygon + 2) == 0)
    return;
  // The value at +16 of the polygon lowers the level from which the wall counts: with 10 there, it
  // collides once its Y is above the literal minus 10. Outside that range it still moves.
  if (f32(y) > lit(0x8C0A3BDC) - f32(w + kWallPolygon + 16))
    scenery_add(w + kWallPosition, w + kWallPolygon);
}

void ch3PillarsCreate(uint32_t block) {
  CARRIED_ENTRY("ch3PillarsCreate", at::kCh3PillarsCreate, block);
  const uint32_t p = taskCreate(at::kCh3PillarsUpdate, at::kCh3PillarsDraw, 92, 1);
  if (p == 0)
    return;
  // The model's position gets a literal added to this Y, while the two solid parts use it
  // unchanged; the update then keeps the three in step.
  const float y = f32(block + 4);
  const uint8_t kind = guest::read8(block + 56);
  set_f32(p + kPillarPosition, 0.0f);
  set_f32(p + kPillarPosition + 4, y + lit(0x8C0A3EE8));
  set_f32(p + kPillarPosition + 8, 0.0f);
  // Kind 4 has its own pair of X positions for the solid parts; the other kinds share one pair.
  set_f32(p + kPillarFirst, kind == 4 ? lit(0x8C0A3EEC) : lit(0x8C0A3EF4));
  set_f32(p + kPillarFirst + 4, y);
  set_f32(p + kPillarFirst + 8, 0.0f);
  set_f32(p + kPillarSecond, kind == 4 ? lit(0x8C0A3EF0) : lit(0x8C0A3EF8));
  set_f32(p + kPillarSecond + 4, y);
  set_f32(p + kPillarSecond + 8, 0.0f);
  guest::write8(p + kPillarSolid, 0);
  if (kind < 6) {
    guest::write32(p + kPillarModel, kKinds[kind].pillar_model);
    if (kKinds[kind].pillar_solid)
      guest::write8(p + kPillarSolid, 1);
  } else {
    // No model of its own: the group moves and ends but draws nothing.
    guest::write32(p + kPillarModel, 0);
    static bool said_pillarkind = false;
    core::sayOnce(said_pillarkind, "a chapter 3 pillar group of an unknown kind; it is neither drawn nor solid");
  }
  // The polygons are set up for solid kinds alone. ch3PillarsUpdate checks the same byte, so the
  // unset ones are not entered into the list.
  if (guest::read8(p + kPillarSolid) == 1) {
    polygon_init(p + kPillarPolyFirst, 0x8C0E1D9C, 4);
    polygon_init(p + kPillarPolySecond, 0x8C0E1DBC, 4);
  }
}

void ch3PillarsUpdate(uint32_t p) {
  CARRIED_ENTRY("ch3PillarsUpdate", at::kCh3PillarsUpdate, p);
  // The end is judged by the model's Y, not by that of the solid parts, so the literal offset from
  // creation counts here.
  if (lit(0x8C0A3D94) <= f32(p + kPillarPosition + 4)) {
    const float step = scroll_step();
    add_f32(p + kPillarPosition + 4, step);
    add_f32(p + kPillarFirst + 4, step);
    add_f32(p + kPillarSecond + 4, step);
    if (guest::read8(p + kPillarSolid) != 0) {
      scenery_add(p + kPillarFirst, p + kPillarPolyFirst);
      scenery_add(p + kPillarSecond, p + kPillarPolySecond);
    }
  } else {
    taskEnd(p);
  }
}

void ch3PillarsDraw(uint32_t p) {
  CARRIED_ENTRY("ch3PillarsDraw", at::kCh3PillarsDraw, p);
  // The draw returns before the matrix push when there is no model, which keeps push and pop
  // balanced.
  const uint32_t model = guest::read32(p + kPillarModel);
  if (model == 0)
    return;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(p + kPillarPosition), f32(p + kPillarPosition + 4),
              f32(p + kPillarPosition + 8) - player::planeDepth());
  njRotateX(gptr<float>(0), 0x4000);
  modelDraw(0x40000000, model);
  njPopMatrixEx();
}

} // namespace game
