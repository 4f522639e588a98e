// The chapter 5 boss: its arrival scene, its creation with nine hit records
// and a node tree, the node callbacks that keep its matrices and points, its
// state machine through three phases and its death, and the destructor that
// starts the final battle.
#include "game/bullets/effects.h"
#include "game/chapter5/boss_fields.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter5;
using namespace chapter5::boss;

namespace {
// The arrival, 168 bytes.
constexpr uint32_t kArrivalMoved = 12;
constexpr uint32_t kArrivalTilt = 24;
// Holds the handle of the sound started at the end of the approach, or 255 while there is none.
constexpr uint32_t kArrivalSound = 28;
constexpr uint32_t kArrivalState = 29;
constexpr uint32_t kArrivalCounter = 30;
constexpr uint32_t kArrivalAngle = 32;
// Two 64-byte matrices lie back to back here, 36 to 99 and 100 to 163, with the tree pointer
// directly after them. Moving one field means moving the others.
constexpr uint32_t kArrivalNode1 = 36;
constexpr uint32_t kArrivalNode20 = 100;
constexpr uint32_t kArrivalTree = 164;
// Held non-zero by the ship sequences while they fly the ships.
using stage::kPitchBusy;

void free_tree(uint32_t tree) {
  if (tree != 0)
    syFree_8c068b5c(gptr<void>(tree));
}

// One row of the hit record table in ch5BossCreate. The offset is from the start of the boss work,
// low is the hit points at difficulty 0 and high those at the others. The registered field picks
// the initialiser and the flag bits set afterwards.
struct PartInit {
  uint32_t offset;
  uint8_t kind;
  uint16_t low, high;
  uint32_t list_a, list_b;
  bool registered;
};

// The burst of a part that has just broken, at its point raised in z.
void part_burst(uint32_t point_source, uint32_t position, uint32_t velocity, uint32_t z_literal, uint32_t size_literal,
                float f3, float f4) {
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(position + i, guest::read32(point_source + i));
    wf(velocity + i, 0.0f);
  }
  // Only the copy is raised, so the stored point of the part keeps its own z.
  wf(position + 8, rf(position + 8) + lit(z_literal));
  explosionBurst(at(position), at(velocity), 8, lit(size_literal), lit(size_literal), f3, f4);
  soundEffect(position, 13);
}

// A broken part back to one hit point and out of play.
void part_broken(uint32_t record) {
  guest::write8(record + 8, 1);
  guest::write8(record + 9, 0);
  guest::write16(record, guest::read16(record) | 0x82);
}

// A difficulty outside 0 to 2 leaves the byte as it was. ch5BossUpdate may later count the value
// up to 4, so these are starting values for a phase.
void mercy_from_difficulty(uint32_t b, uint8_t d0, uint8_t d1, uint8_t d2) {
  switch (difficulty()) {
  case 0:
    guest::write8(b + kMercy, d0);
    break;
  case 1:
    guest::write8(b + kMercy, d1);
    break;
  case 2:
    guest::write8(b + kMercy, d2);
    break;
  default:
    break;
  }
}

// Also used on 32-bit integers, angles and floats, which works because four zero bytes are 0 and
// 0.0f alike.
void clear_bytes(uint32_t a, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    guest::write8(a + i, 0);
}

// The weight t is the scale times 1 + cos, so it falls smoothly from twice the scale at angle 0 to
// nothing at 0x8000, where only the end values remain. x is left alone, which is why the callers
// clear it beforehand.
void move_ease(uint32_t b, uint32_t scale, uint32_t end_y, uint32_t end_z) {
  const float t = lit(scale) * (1.0f + njCos(rs(b + kAngle)));
  wf(b + kPosition + 4, t * rf(b + kMoveStart + 4) + (1.0f - t) * lit(end_y));
  wf(b + kPosition + 8, t * rf(b + kMoveStart + 8) + (1.0f - t) * lit(end_z));
}

// Must run after the last change to the position and before the first move_ease, which blends from
// this copy and not from the moving position.
void copy_start(uint32_t b) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(b + kMoveStart + i, guest::read32(b + kPosition + i));
}
} // namespace

void ch5BossArrivalCreate() {
  CARRIED_ENTRY("ch5BossArrivalCreate", 0x8C0BDCD8);
  const uint32_t w = taskCreate(entry::kCh5BossArrivalUpdate, entry::kCh5BossArrivalDraw, 168, 0);
  if (w == 0)
    return;
  const uint32_t tree = modelNodeTreeCreate(0x30000).addr;
  guest::write32(w + kArrivalTree, tree);
  node_callback(tree, 1, entry::kCh5BossArrivalNode1);
  node_callback(tree, 20, entry::kCh5BossArrivalNode20);
  // The destructor slot lies in the task header, which sits in front of the work, so the address
  // is found by stepping back from w.
  guest::write32(w - core::kTaskHeader + core::kTaskDestructor, entry::kCh5BossArrivalDestroy);
  guest::write8(w + kArrivalState, 0);
  guest::write32(w, 0);
  guest::write32(w + 4, guest::read32(0x8C0BDD74));
  guest::write32(w + 8, guest::read32(0x8C0BDD78));
  // 4096 of 65536 is a nose angle of 22.5 degrees, held until state 2 levels it.
  ws(w + kArrivalTilt, 4096);
  guest::write8(w + kArrivalSound, 255);
  guest::write16(w + kArrivalCounter, 0);
  ws(w + kArrivalAngle, 0);
}

// State 0 waits, state 1 flies the approach and state 2 levels the ship and hands over to the
// boss. After the state has moved the ship, the same update works out how far it went and gives
// that motion to the trailing effects.
void ch5BossArrivalUpdate(uint32_t w) {
  CARRIED_ENTRY("ch5BossArrivalUpdate", 0x8C0BD7FC, w);
  carried::StackFrame frame(304);
  const uint32_t velocity = frame.top() - 44;
  const uint32_t drift = frame.top() - 32;
  // The position before the move is parked here; the loop after the switch turns it into this
  // update's displacement.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(w + kArrivalMoved + i, guest::read32(w + i));
  switch (guest::read8(w + kArrivalState)) {
  case 0:
    // The counter is raised at the end of each update and tested here first, so the wait ends on
    // update 401.
    if (guest::read16(w + kArrivalCounter) >= 400) {
      soundPlay(0, 260);
      guest::write8(w + kArrivalState, 1);
    }
    break;
  case 1: {
    // At 46 per update the quarter turn is passed on update 357, since 356 * 46 = 16376 is still
    // below 0x4000 = 16384.
    const int32_t a = add(rs(w + kArrivalAngle), 46);
    ws(w + kArrivalAngle, a);
    if (a < 0x4000) {
      const float s = njSin(a);
      wf(w + 4, s * lit(0x8C0BD8F0) + (1.0f - s) * lit(0x8C0BD8F4));
      // z moves only in the second half. The angle 4a - 0x8000 runs from 0 at a = 0x2000 to 0x8000
      // at a = 0x4000, so the cosine gives one full ease over that span.
      if (a > 0x2000)
        wf(w + 8, lit(0x8C0BD904) +
                      lit(0x8C0BD900) *
                          (1.0f - (lit(0x8C0BD8FC) + lit(0x8C0BD8FC) * njCos(static_cast<int32_t>(
                                                                           4u * static_cast<uint32_t>(a) - 0x8000u)))));
    } else {
      // The angle steps past 0x4000 and does not land on it, so the end position is written
      // outright.
      wf(w + 4, lit(0x8C0BD93C));
      wf(w + 8, lit(0x8C0BD944));
      guest::write8(w + kArrivalSound, static_cast<uint8_t>(soundEffect(0, 259)));
      ws(w + kArrivalAngle, 0);
      guest::write8(w + kArrivalState, 2);
    }
    break;
  }
  case 2: {
    // The half turn takes 213 updates of 154. The cosine term reaches zero there, which brings the
    // tilt down to level.
    const int32_t a = add(rs(w + kArrivalAngle), 154);
    ws(w + kArrivalAngle, a);
    if (a < 0x8000) {
      ws(w + kArrivalTilt, cpu::ftrc(lit(0x8C0BD984) * (lit(0x8C0BD980) + lit(0x8C0BD980) * njCos(a))));
    } else if (guest::read8(kPitchBusy) == 0) {
      const uint32_t camera = player::camera();
      if (camera != 0)
        guest::write8(camera, 1);
      // The sound handle passes to the boss, which then has the task of stopping it when it dies.
      ch5BossCreate(guest::read8(w + kArrivalSound));
      stageUnlock();
      taskEnd(w);
    }
    break;
  }
  default:
    break;
  }
  for (uint32_t i = 0; i < 12; i += 4)
    wf(w + kArrivalMoved + i, rf(w + i) - rf(w + kArrivalMoved + i));
  const int32_t a = rs(w + kArrivalAngle);
  // The angle passes 0x3000 before the approach ends, so the trail stops while the ship is still
  // moving.
  if (guest::read8(w + kArrivalState) == 1 && a < 0x3000) {
    const float r1 = randomFloat();
    wf(velocity, r1 * lit(0x8C0BDA78) + rf(w + kArrivalMoved));
    wf(velocity + 4, rf(w + kArrivalMoved + 4));
    const float r2 = randomFloat();
    wf(velocity + 8, lit(0x8C0BDA78) + rf(w + kArrivalMoved + 8) + r2 * lit(0x8C0BDA7C));
    const float r3 = randomFloat();
    const float s = a <= 0x2800 ? r3 * lit(0x8C0BDAC0) + lit(0x8C0BDAC4) : r3 * lit(0x8C0BDA80) + lit(0x8C0BDA84);
    wf(drift + 8, rf(w + 8) + lit(0x8C0BDAC8));
    const char k = a <= 0x1800 ? 17 : a <= 0x2800 ? 10 : 4;
    struct Emitter {
      bool minus;
      uint32_t dx, dy, constant;
    };
    // Each row holds the side in x and the addresses of the literals for one emitter: two rows lie
    // to the left of the ship's x by subtraction and two add to it.
    constexpr Emitter kEmitters[4] = {{true, 0x8C0BDB50, 0x8C0BDB54, 0x8C0BDB5C},
                                      {true, 0x8C0BDBB8, 0x8C0BDBBC, 0x8C0BDBC4},
                                      {false, 0x8C0BDC20, 0x8C0BDC24, 0x8C0BDC2C},
                                      {false, 0x8C0BDC9C, 0x8C0BDCA0, 0x8C0BDCA8}};
    // Even values of the low three bits pick an emitter, 0, 2, 4 and 6 giving rows 0 to 3, and odd
    // ones emit nothing. Each emitter so fires once in eight play frames.
    const uint32_t which = guest::read32(core::kPlayFrameCount) & 7;
    if ((which & 1) == 0) {
      const Emitter& e = kEmitters[which >> 1];
      wf(drift, e.minus ? rf(w) - lit(e.dx) : rf(w) + lit(e.dx));
      wf(drift + 4, rf(w + 4) + lit(e.dy));
      // The two draws are separate statements because C++ does not fix the order in which
      // arguments are evaluated, and a swap would change which value goes where. The second is cut
      // to -64 to 63.
      const uint32_t q1 = randomNext();
      const uint32_t q2 = randomNext();
      effectDriftCreate(17, at<int32_t>(drift), at<int32_t>(velocity), q1, (q2 & 0x7F) - 64, k, 15, 0.0f,
                        lit(e.constant), s);
    }
  }
  guest::write16(w + kArrivalCounter, static_cast<uint16_t>(guest::read16(w + kArrivalCounter) + 1));
}

void ch5BossArrivalDraw(uint32_t w, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5BossArrivalDraw", 0x8C0BD6E0, w, f4, f5, f6, f7);
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslateEx(at(w));
  // A half turn about y, the same heading ch5BossCreate gives the boss, so the ship does not flip
  // at the handover.
  njRotateY(m, 0x8000);
  njRotateX(m, rs(w + kArrivalTilt));
  // Drawing the tree comes first, because its callbacks on nodes 1 and 20 store the matrices that
  // the two blocks below load.
  modelDrawNodeTree(0x40000001, 0x30000, at<uint32_t>(guest::read32(w + kArrivalTree)), w, f4, f5, f6, f7);
  njPopMatrixEx();
  njPushMatrixEx();
  njSetMatrix(m, at(w + kArrivalNode20));
  modelDraw(0x40000001, 0x30006);
  njPopMatrixEx();
  njPushMatrixEx();
  njSetMatrix(m, at(w + kArrivalNode1));
  // Each part has its own push and pop, so its offset from the 12-byte table entry starts from the
  // node 1 matrix and does not add to the one before. The first and last parts differ from the
  // middle two by flag 0x10000.
  for (uint32_t k = 0; k < 4; ++k) {
    njPushMatrixEx();
    njTranslateEx(at(0x8C1077EC + 12 * k));
    modelDraw(k == 0 || k == 3 ? 0x40010001 : 0x40000001, 0x30003);
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

// The callback receives the task work as an integer and keeps the current matrix in it for
// ch5BossArrivalDraw.
void ch5BossArrivalNode1(int32_t w) {
  CARRIED_ENTRY("ch5BossArrivalNode1", 0x8C0BDCB0, w);
  njGetMatrix(at(static_cast<uint32_t>(w) + kArrivalNode1));
}

void ch5BossArrivalNode20(int32_t w) {
  CARRIED_ENTRY("ch5BossArrivalNode20", 0x8C0BDCBC, w);
  njGetMatrix(at(static_cast<uint32_t>(w) + kArrivalNode20));
}

void ch5BossArrivalDestroy(int32_t w) {
  CARRIED_ENTRY("ch5BossArrivalDestroy", 0x8C0BDCC8, w);
  free_tree(guest::read32(static_cast<uint32_t>(w) + kArrivalTree));
}

// Builds the whole boss work before the first update: motions at frame 0 with step 0, all nine hit
// records filled, and state 0. If no task can be had it returns without making anything, and the
// sound handle is then not kept.
void ch5BossCreate(uint8_t handle) {
  CARRIED_ENTRY("ch5BossCreate", 0x8C0BD324, handle);
  const uint32_t b = taskCreate(entry::kCh5BossUpdate, entry::kCh5BossDraw, kSize, 3);
  if (b == 0)
    return;
  njInitShape(b + kShapeBuffer, 4096);
  const uint32_t tree = modelNodeTreeCreate(0x30000).addr;
  guest::write32(b + kTree, tree);
  // Only the nodes of the first two phases get callbacks here. Nodes 20 and 21 get theirs in state
  // 6, when the core phase is set up.
  node_callback(tree, 1, entry::kCh5BossNodeParts);
  node_callback(tree, 3, entry::kCh5BossNodePart2A);
  node_callback(tree, 4, entry::kCh5BossNodePart2B);
  guest::write32(b - core::kTaskHeader + core::kTaskDestructor, entry::kCh5BossDestroy);
  for (uint32_t o : {kGauge1, kGauge2, kGauge3, kNodeFlags, kNodeEnded, kNodeMotion})
    guest::write8(b + o, 0);
  wf(b + kNodeFrame, 0.0f);
  wf(b + kNodeStep, 0.0f);
  for (uint32_t o : {kShapeSwitched, kShapeMotion, kShapeLoop, kShapeEnded})
    guest::write8(b + o, 0);
  wf(b + kShapeFrame, 0.0f);
  wf(b + kShapeStep, 0.0f);
  const bool easy = difficulty() == 0;
  // The two shield records have one point at any difficulty and are not registered. The rest
  // scale: the core, for example, has 4000 points at difficulty 0 and 6000 otherwise.
  constexpr PartInit kParts[9] = {
      {kShield1, 53, 1, 1, 0x8C1078C4, 0x8C1078C4, false},
      {kArmour, 54, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {kArmour + 64, 53, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {kArmour + 128, 53, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {kArmour + 192, 54, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {kShield2, 53, 1, 1, 0x8C10791C, 0x8C10791C, false},
      {kSide, 54, 600, 800, 0x8C107954, 0x8C10796C, true},
      {kSide + 64, 53, 600, 800, 0x8C1079B4, 0x8C1079CC, true},
      {kCore, 53, 4000, 6000, 0x8C1079F4, 0x8C1079FC, true},
  };
  for (const PartInit& p : kParts) {
    const uint16_t points = easy ? p.low : p.high;
    const gptr<HitRecord> record(b + p.offset);
    if (p.registered)
      hitInitRegistered(gptr<void>(b), record, p.kind, points, 1, gptr<HitEntry>(p.list_a), gptr<HitEntry>(p.list_b));
    else
      hitInit(record, p.kind, points, 1, gptr<HitEntry>(p.list_a), gptr<HitEntry>(p.list_b));
    // Registered records also get bit 0x80, the same pair of bits that part_broken sets again when
    // a part breaks.
    guest::write16(b + p.offset, guest::read16(b + p.offset) | (p.registered ? 0x82 : 0x02));
  }
  wf(b + kPosition, 0.0f);
  guest::write32(b + kPosition + 4, guest::read32(0x8C0BD6D8));
  guest::write32(b + kPosition + 8, guest::read32(0x8C0BD6DC));
  ws(b + kRotation, 0);
  ws(b + kRotation + 4, 0x8000);
  ws(b + kRotation + 8, 0);
  guest::write8(b + kSound, handle);
  guest::write8(b + kState, 0);
}

// The next battle is created here and not in the state machine, so anything that ends the boss
// task through its destructor also starts it.
void ch5BossDestroy(int32_t work, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5BossDestroy", 0x8C0BD300, work, f4, f5, f6, f7);
  free_tree(guest::read32(static_cast<uint32_t>(work) + kTree));
  ch5FinalCreate(f4, f5, f6, f7);
}

void ch5BossMatrixParts(int32_t b) {
  CARRIED_ENTRY("ch5BossMatrixParts", 0x8C0BA5EC, b);
  njGetMatrix(at(static_cast<uint32_t>(b) + kNode1Matrix));
}

// Stores the node matrix, then turns sixteen model points into plane points. z is forced to 0 so
// that they all lie in the plane of play.
void ch5BossNodeParts(int32_t work) {
  CARRIED_ENTRY("ch5BossNodeParts", 0x8C0BA600, work);
  const uint32_t b = static_cast<uint32_t>(work);
  ch5BossMatrixParts(work);
  for (uint32_t k = 0; k < 16; ++k) {
    pointToPlane(at(0x8C10769C + 12 * k), at(b + kPartPoints + 12 * k));
    wf(b + kPartPoints + 12 * k + 8, 0.0f);
  }
}

void ch5BossNodePart2A(int32_t b) {
  CARRIED_ENTRY("ch5BossNodePart2A", 0x8C0BA6CC, b);
  njGetMatrix(at(static_cast<uint32_t>(b) + kNode3Matrix));
}

void ch5BossNodePart2B(int32_t b) {
  CARRIED_ENTRY("ch5BossNodePart2B", 0x8C0BA6E0, b);
  njGetMatrix(at(static_cast<uint32_t>(b) + kNode4Matrix));
}

// Installed by state 6 of ch5BossUpdate, like ch5BossNodeShape, so its matrix is not filled by
// this callback in the earlier phases.
void ch5BossNodeCore(int32_t b) {
  CARRIED_ENTRY("ch5BossNodeCore", 0x8C0BA6F4, b);
  njGetMatrix(at(static_cast<uint32_t>(b) + kNode20Matrix));
}

void ch5BossNodeShape(int32_t b) {
  CARRIED_ENTRY("ch5BossNodeShape", 0x8C0BA708, b);
  njGetMatrix(at(static_cast<uint32_t>(b) + kNode21Matrix));
}

// Advances the frame at the given address through motion n and returns 1 only when a motion that
// does not loop has reached its end. With 61 frames the last is 60: going from 59.5 by 1 gives
// 60.5, which a loop carries on as 0.5, while a single run is held at 60 and reports the end. Only
// the low bit of loop counts.
uint32_t ch5BossShapeStep(float step, uint8_t loop, int32_t n, uint32_t frame) {
  CARRIED_ENTRY("ch5BossShapeStep", 0x8C0BA4C8, step, loop, n, frame);
  const uint32_t motion = guest::read32(0x8C107678 + 4 * static_cast<uint32_t>(n));
  const float last = static_cast<float>(guest::read32(motion + 4)) - 1.0f;
  const float f = rf(frame) + step;
  if (last > f) {
    wf(frame, f);
    return carried::result(testing, 0u);
  }
  if ((loop & 1) == 0) {
    wf(frame, last);
    return carried::result(testing, 1u);
  }
  wf(frame, f - last);
  return carried::result(testing, 0u);
}

// Called once, on the pass through state 3 that opens the second phase. The first sprite has no
// offset and the other two share one.
void ch5BossOverlay2() {
  CARRIED_ENTRY("ch5BossOverlay2", 0x8C0BA50C);
  const float offset = lit(0x8C0BA578);
  screenSpriteFade(0.0f, 0x24000000, 0x50004, 240, 0);
  screenSpriteFade(offset, 0x24000000, 0x50005, 195, 45);
  screenSpriteFade(offset, 0x24000000, 0x50006, 195, 45);
}

// The same arrangement as ch5BossOverlay2 with the next three sprite numbers, called once from
// state 6.
void ch5BossOverlay3() {
  CARRIED_ENTRY("ch5BossOverlay3", 0x8C0BA57C);
  const float offset = lit(0x8C0BA5E8);
  screenSpriteFade(0.0f, 0x24000000, 0x50007, 240, 0);
  screenSpriteFade(offset, 0x24000000, 0x50008, 195, 45);
  screenSpriteFade(offset, 0x24000000, 0x50009, 195, 45);
}

// Sets the gauges, runs the state machine, then steps the mercy value and the two motions. States
// 0, 3, 6 and 9 are set-up steps; 1, 4 and 7 are waits or moves; 2, 5 and 8 are the three phases;
// 10 is the death. The phases end either by broken parts or by the timer.
void ch5BossUpdate(uint32_t b, float f1, float f2, float f3, float f4) {
  CARRIED_ENTRY("ch5BossUpdate", 0x8C0BC5B8, b, f1, f2, f3, f4);
  carried::StackFrame frame(368);
  const uint32_t s = frame.top();
  const uint32_t tree = guest::read32(b + kTree);
  // Broken parts are left out, because part_broken has put their record back to one point and it
  // would otherwise show on the gauge.
  if (guest::read8(b + kGauge1) != 0)
    for (uint32_t k = 0; k < 4; ++k)
      if (guest::read8(b + kArmourBroken + k) == 0)
        hpGaugeSet(static_cast<int>(b + kArmour + 64 * k));
  if (guest::read8(b + kGauge2) != 0) {
    if (guest::read8(b + kSideBroken) == 0)
      hpGaugeSet(static_cast<int>(b + kSide));
    if (guest::read8(b + kSideBroken + 1) == 0)
      hpGaugeSet(static_cast<int>(b + kSide + 64));
  }
  if (guest::read8(b + kGauge3) != 0)
    hpGaugeSet(static_cast<int>(b + kCore));

  auto next = [&] { guest::write8(b + kState, static_cast<uint8_t>(guest::read8(b + kState) + 1)); };
  bool again = true;
  // A set-up state asks for another round, so the state it leads to already runs in the same
  // update and no frame is lost.
  while (again) {
    again = false;
    switch (guest::read8(b + kState)) {
    case 0:
      // The timer is given the addresses of these two bytes, so both are cleared before it is
      // created, or an old done value would end the phase at once.
      guest::write8(b + kTimerStart, 0);
      guest::write8(b + kTimerDone, 0);
      bossTimerCreate(Word(b), Word(b + kTimerStart), Word(b + kTimerDone), 80);
      for (uint32_t o : {kStep, kPhaseOver, kCounter, kCounter + 1})
        guest::write8(b + o, 0);
      guest::write8(b + kMark1, 1);
      guest::write8(b + kGauge1, 1);
      clear_bytes(b + kArmourBroken, 4);
      guest::write8(b + kMark2, 1);
      clear_bytes(b + kSideBroken, 2);
      mercy_from_difficulty(b, 4, 2, 0);
      next();
      again = true;
      break;
    case 1: {
      const uint16_t c = static_cast<uint16_t>(guest::read16(b + kCounter) + 1);
      guest::write16(b + kCounter, c);
      // State 0 cleared both bytes of the counter, so this wait lasts 31 updates.
      if (c >= 31) {
        clear_bytes(b + kAngle, 4);
        clear_bytes(b + kSway12, 5);
        clear_bytes(b + kHomingCountdown, 2);
        next();
      }
      break;
    }
    case 2: {
      uint32_t sum = 0;
      for (uint32_t k = 0; k < 4; ++k)
        sum += guest::read8(b + kArmourBroken + k);
      // Either cause writes both bytes, so the done byte reads 1 after the phase even when the
      // parts were broken in time.
      if ((sum & 0xFF) == 4 || guest::read8(b + kTimerDone) != 0) {
        guest::write8(b + kTimerDone, 1);
        guest::write8(b + kPhaseOver, 1);
        next();
        break;
      }
      bool broke = false;
      for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t record = b + kArmour + 64 * k;
        // A part is handled once: the broken byte skips it from then on. When the fourth breaks,
        // the phase still runs this update and the test above moves on in the next.
        if (guest::read8(b + kArmourBroken + k) != 0 || guest::read16(record + 8) != 0)
          continue;
        const uint32_t position = s - 48;
        part_burst(b + kArmourPoints + 12 * k, position, s - 60, 0x8C0BC8B8, 0x8C0BC8BC, f3, f4);
        guest::write8(b + kArmourBroken + k, 1);
        part_broken(record);
        broke = true;
      }
      // When a part broke, the phase gets the literal that was the burst size in place of f1 and
      // f2.
      const float g = broke ? lit(0x8C0BC8BC) : 0.0f;
      ch5BossPhase1(b, broke ? g : f1, broke ? g : f2, f3, f4);
      break;
    }
    case 3:
      ch5BossOverlay2();
      cpu_unknown_word("ch5BossOverlay2");
      guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
      guest::write8(b + kTimerStart, 0);
      guest::write8(b + kTimerDone, 0);
      // The callback is removed along with hiding the node, so the matrix and points it stored are
      // no longer refreshed by it.
      node_callback(tree, 1, 0);
      node_hide(tree, 1);
      guest::write8(b + kMark1, 0);
      guest::write8(b + kGauge1, 0);
      clear_bytes(b + kPosition, 4);
      ch5BossBurst(static_cast<int32_t>(b), 0, f1, f2, f3, f4);
      soundEffect(0, 13);
      for (uint32_t o : {kStep, kPhaseOver, kMissileSide, kMissileCounter, kMissileCounter + 1})
        guest::write8(b + o, 0);
      guest::write8(b + kGauge2, 1);
      clear_bytes(b + kSway12, 4);
      clear_bytes(b + kAngle, 4);
      // Comes after x has been cleared, so the ease in state 4 begins from the centred position.
      copy_start(b);
      next();
      again = true;
      break;
    case 4: {
      // 256 steps of 128 make 0x8000 exactly; the last of them writes the end position instead of
      // easing.
      const int32_t a = add(rs(b + kAngle), 128);
      ws(b + kAngle, a);
      if (a < 0x8000) {
        move_ease(b, 0x8C0BC9FC, 0x8C0BCA00, 0x8C0BCA04);
      } else {
        wf(b + kPosition + 4, lit(0x8C0BCA6C));
        wf(b + kPosition + 8, lit(0x8C0BCA70));
        clear_bytes(b + kAngle, 4);
        clear_bytes(b + kDrift + 8, 4);
        clear_bytes(b + kDrift + 4, 4);
        clear_bytes(b + kDrift, 4);
        // The two bytes form one 16-bit value, low byte first: 0 and 1 make 256. The counter set
        // when a side part breaks is therefore 255.
        guest::write8(b + kMissilePeriod, 0);
        guest::write8(b + kMissilePeriod + 1, 1);
        bossTimerCreate(Word(b), Word(b + kTimerStart), Word(b + kTimerDone), 80);
        guest::write8(b + kMissilePending, 0);
        next();
      }
      break;
    }
    case 5: {
      // A break raises this byte and the next update lowers it here, so it stands for one update.
      guest::write8(b + kMissileClear, 0);
      // The missile of a broken side part is made one update after the break, once the clear byte
      // is down again. This stands before the end test, so the last part to break still launches
      // its missile. Value 1 means part 0 and 2 means part 1, and the points read lie at 320 and
      // 332.
      const uint8_t n = guest::read8(b + kMissilePending);
      if (n != 0) {
        ch5BossMissileCreate(Word(b), static_cast<uint8_t>(0x80 + (n == 1 ? 1 : 0)), b + 308 + 12 * n,
                             Word(n == 1 ? 0x6000 : 0xA000), lit(0x8C0BCB18), lit(0x8C0BCB14));
        guest::write8(b + kMissilePending, 0);
      }
      const uint32_t sum = guest::read8(b + kSideBroken) + guest::read8(b + kSideBroken + 1);
      if ((sum & 0xFF) == 2 || guest::read8(b + kTimerDone) != 0) {
        guest::write8(b + kTimerDone, 1);
        guest::write8(b + kPhaseOver, 1);
        next();
        break;
      }
      bool broke = false;
      for (uint32_t j = 0; j < 2; ++j) {
        const uint32_t record = b + kSide + 64 * j;
        if (guest::read8(b + kSideBroken + j) != 0 || guest::read16(record + 8) != 0)
          continue;
        part_burst(b + kSidePoints + 12 * j, s - 72, s - 84, 0x8C0BCCBC, 0x8C0BCCC0, f3, f4);
        guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
        guest::write8(b + kMissileClear, 1);
        guest::write8(b + kMissilePending, static_cast<uint8_t>(j + 1));
        // The side is set to the part opposite the one that broke.
        guest::write8(b + kMissileSide, j == 0 ? 1 : 0);
        guest::write16(b + kMissileCounter, static_cast<uint16_t>(guest::read16(b + kMissilePeriod) - 1));
        guest::write8(b + kSideBroken + j, 1);
        node_hide(tree, 3 + j);
        part_broken(record);
        broke = true;
      }
      const float g = broke ? lit(0x8C0BCCC0) : 0.0f;
      ch5BossPhase2(static_cast<int32_t>(b), broke ? g : f1, broke ? g : f2, f3, f4);
      break;
    }
    case 6:
      ch5BossOverlay3();
      cpu_unknown_word("ch5BossOverlay3");
      guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
      guest::write8(b + kMissileClear, 1);
      clear_bytes(b + kPosition, 4);
      guest::write8(b + kTimerStart, 0);
      guest::write8(b + kTimerDone, 0);
      guest::write8(b + kMark2, 0);
      node_hide(tree, 2);
      node_callback(tree, 3, 0);
      node_hide(tree, 3);
      node_callback(tree, 4, 0);
      node_hide(tree, 4);
      guest::write8(b + kGauge2, 0);
      // From here on the core and shape matrices are needed, so their nodes start to report them.
      node_callback(tree, 20, entry::kCh5BossNodeCore);
      node_callback(tree, 21, entry::kCh5BossNodeShape);
      ch5BossBurst(static_cast<int32_t>(b), 0, f1, f2, f3, f4);
      soundEffect(0, 13);
      // ch5BossCreate left both steps at zero; this sets the motions running, and state 7 waits
      // for the node motion to end.
      wf(b + kNodeStep, lit(0x8C0BCE20));
      wf(b + kShapeStep, lit(0x8C0BCE20));
      clear_bytes(b + kCoreAngles, 12);
      // Byte 5 is the second byte of the second 32-bit angle, so 128 there makes it 0x8000, a half
      // turn.
      guest::write8(b + kCoreAngles + 5, 128);
      for (uint32_t o : {kStep, kPhaseOver, kCounter, kCounter + 1})
        guest::write8(b + o, 0);
      guest::write8(b + kGauge3, 1);
      clear_bytes(b + kAngle, 4);
      copy_start(b);
      sequenceStop(0);
      mercy_from_difficulty(b, 3, 2, 0);
      next();
      again = true;
      break;
    case 7: {
      const int32_t a = add(rs(b + kAngle), 128);
      ws(b + kAngle, a);
      // The angle climbs from 0 in steps of 128, so it meets 1024 exactly, on the eighth update.
      // State 6 stopped the old sequence, which leaves a short silence before the new one.
      if (a == 1024)
        sequencePlay(0, 8);
      if (a < 0x8000) {
        move_ease(b, 0x8C0BCEC4, 0x8C0BCEC8, 0x8C0BCECC);
      } else if (guest::read8(b + kNodeEnded) != 0) {
        bossTimerCreate(Word(b), Word(b + kTimerStart), Word(b + kTimerDone), 80);
        guest::write8(b + kNodeFlags, 1);
        guest::write8(b + kNodeMotion, 1);
        clear_bytes(b + kNodeFrame, 4);
        wf(b + kPosition + 4, lit(0x8C0BCF44));
        wf(b + kPosition + 8, lit(0x8C0BCF48));
        clear_bytes(b + kAngle, 4);
        clear_bytes(b + kSway3, 4);
        next();
      }
      break;
    }
    case 8:
      // Running out of time and losing all hit points both lead to state 9, but only the second
      // calls bossStateSet.
      if (guest::read8(b + kTimerDone) != 0) {
        next();
      } else if (guest::read16(b + kCore + 8) != 0) {
        ch5BossPhase3(b, f1, f2, f3, f4);
      } else {
        guest::write8(b + kTimerDone, 1);
        bossStateSet(1);
        next();
      }
      break;
    case 9: {
      guest::write8(b + kPhaseOver, 1);
      ch5BossBurst(static_cast<int32_t>(b), 1, f1, f2, f3, f4);
      soundPlay(0, 19);
      const uint8_t sound = guest::read8(b + kSound);
      // 255 means that no sound is held. It is written back after the stop so that the handle is
      // not used twice.
      if (sound != 255) {
        effectStop(sound);
        guest::write8(b + kSound, 255);
      }
      guest::write8(b + kCore + 3, 0);
      stageUnlock();
      guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
      for (uint32_t p = 0; p < 2; ++p) {
        const uint32_t record = player::record(p);
        // A player without a record gives 0 and is passed over.
        if (record != 0)
          guest::write8(record + 1, guest::read8(record + 1) | 0x40);
      }
      clear_bytes(b + kShapeFrame, 4);
      guest::write8(b + kShapeMotion, 2);
      guest::write8(b + kShapeLoop, 0);
      wf(b + kShapeStep, lit(0x8C0BD268));
      // Both halves of the 16-bit counter are cleared, since state 10 uses it as its clock from
      // the first update.
      guest::write8(b + kCounter, 0);
      guest::write8(b + kCounter + 1, 0);
      next();
      again = true;
      break;
    }
    case 10: {
      const uint16_t c = guest::read16(b + kCounter);
      // Even counts from 0 to 298 give 150 explosions, and bit 1 of the count alternates between
      // the two kinds.
      if (c <= 299 && (c & 1) == 0) {
        const uint32_t position = s - 96, velocity = s - 108;
        const uint32_t a = randomNext();
        vectorFromAngle(lit(0x8C0BD270), static_cast<int32_t>(a), at(position));
        wf(position, rf(position) + rf(b + kPosition));
        wf(position + 4, rf(position + 4) + rf(b + kPosition + 4));
        wf(position + 8, rf(b + kPosition + 8) + lit(0x8C0BD270));
        // The same random angle serves the offset and the velocity, so an explosion travels along
        // the line on which it was placed. The speed grows with the count, from nothing at 0.
        vectorFromAngle(lit(0x8C0BD278) * static_cast<float>(c), static_cast<int32_t>(a), at(velocity));
        wf(velocity + 8, lit(0x8C0BD27C));
        const float r = randomFloat();
        const uint32_t q1 = randomNext();
        const uint32_t q2 = randomNext();
        effectExplosion((c & 2) == 0 ? 34 : 162, at<int32_t>(position), at<int32_t>(velocity), static_cast<int32_t>(q1),
                        static_cast<int32_t>(q2 & 0x1FF) - 256, 0.0f, lit(0x8C0BD290),
                        (lit(0x8C0BD268) + lit(0x8C0BD288) * static_cast<float>(360 - c)) *
                            (lit(0x8C0BD28C) * r + 1.0f));
      }
      // The wreck turns at a different rate on each axis, while x and y are scaled by a factor and
      // z drops by a fixed step per update.
      guest::write32(b + kRotation, guest::read32(b + kRotation) + 64);
      guest::write32(b + kRotation + 4, guest::read32(b + kRotation + 4) + 80);
      guest::write32(b + kRotation + 8, guest::read32(b + kRotation + 8) + 96);
      wf(b + kPosition, rf(b + kPosition) * lit(0x8C0BD294));
      wf(b + kPosition + 4, rf(b + kPosition + 4) * lit(0x8C0BD294));
      wf(b + kPosition + 8, rf(b + kPosition + 8) - lit(0x8C0BD28C));
      guest::write16(b + kCounter, static_cast<uint16_t>(c + 1));
      // The count passes 180 once, so one death task is made, while explosions go on until 298.
      if (c == 180)
        bossDeathCreate(Word(b), Word(b + kMatrix), lit(0x8C0BD298));
      break;
    }
    default:
      break;
    }
  }

  // While flag 4 is set, the value climbs by one per update and stops at 4.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0 && guest::read8(b + kMercy) <= 3)
    guest::write8(b + kMercy, static_cast<uint8_t>(guest::read8(b + kMercy) + 1));
  // Stepping comes after the state machine, so a motion chosen in this update already advances in
  // it, and its ended byte is read in the next.
  guest::write8(b + kNodeEnded,
                static_cast<uint8_t>(modelMotionStep(rf(b + kNodeStep), guest::read8(b + kNodeFlags), 0x30000,
                                                     guest::read8(b + kNodeMotion), at(b + kNodeFrame))));
  guest::write8(b + kShapeEnded,
                static_cast<uint8_t>(ch5BossShapeStep(rf(b + kShapeStep), guest::read8(b + kShapeLoop),
                                                      guest::read8(b + kShapeMotion), b + kShapeFrame)));
  // When the first shape motion ends, motion 1 takes over and loops. The switched byte lets this
  // happen once, so the later end of the death motion does not bring motion 1 back.
  if (guest::read8(b + kShapeSwitched) == 0 && guest::read8(b + kShapeEnded) != 0) {
    wf(b + kShapeFrame, 0.0f);
    wf(b + kShapeStep, 1.0f);
    guest::write8(b + kShapeMotion, 1);
    guest::write8(b + kShapeLoop, 1);
    guest::write8(b + kShapeSwitched, static_cast<uint8_t>(guest::read8(b + kShapeSwitched) + 1));
  }
}

} // namespace game
