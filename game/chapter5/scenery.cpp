// Chapter 5's moving scenery in task list 0: the tunnel that follows the
// stage's path, the boss room that turns, opens and settles, and the columns.
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// This float and the flag byte below are handed to easeFloat as a pair, in states 2, 4 and 5 of
// ch5BossRoomUpdate.
constexpr uint32_t kCameraValue = stage::kStageView + 28;
constexpr uint32_t kCameraValueFlag = stage::kStageFlags + 18;

// The boss room, 52 bytes.
constexpr uint32_t kRoomState = 0;
constexpr uint32_t kRoomUnread = 4;
constexpr uint32_t kRoomByte8 = 8;
// Direction bytes for swing: 0 while the spin rises, 1 while it falls. The X spin has none because
// it climbs and then holds.
constexpr uint32_t kRoomSpinYDown = 9;
constexpr uint32_t kRoomSpinZDown = 10;
// Signed 32-bit angles in Ninja units, 65536 to a turn. They may run past a whole turn until state
// 3 folds them on leaving.
constexpr uint32_t kRoomRotation = 12; // X, Y, Z
constexpr uint32_t kRoomSpin = 24;     // X, Y, Z
constexpr uint32_t kRoomDoorSpeed = 36;
constexpr uint32_t kRoomDoorAngle = 40;
constexpr uint32_t kRoomWallSpeed = 44;
// The draw moves one wall by minus this and the other by plus this, so the gap changes by twice
// the value.
constexpr uint32_t kRoomWallOffset = 48;

// The columns, 12 bytes.
constexpr uint32_t kColumnState = 0;
// The same direction byte as the room's, here for the one column spin.
constexpr uint32_t kColumnDown = 1;
constexpr uint32_t kColumnRotation = 4;
constexpr uint32_t kColumnSpin = 8;

inline float path_y() { return rf(stage::kStagePosition + 4); }
inline float path_z() { return rf(stage::kStagePosition + 8); }
inline uint8_t part() { return guest::read8(stage::kStagePart); }
inline uint8_t phase() { return guest::read8(stage::kStagePhase); }
inline float scroll() { return rf(stage::kScrollPosition); }

// A spin that swings between +limit and -limit, one step at a time.
void swing(uint32_t spin, uint32_t down, int32_t limit) {
  // At a limit, one call goes to flipping the direction and leaves the spin as it is: 63, 64, 64,
  // 63. A full cycle with limit 64 therefore takes 258 calls.
  const int32_t s = rs(spin);
  if (guest::read8(down) == 0) {
    if (s < limit)
      ws(spin, s + 1);
    else
      guest::write8(down, 1);
  } else {
    if (s > -limit)
      ws(spin, s - 1);
    else
      guest::write8(down, 0);
  }
}

// The conversion back to a whole number cuts towards zero, so a factor between 0 and 1 brings
// angles of either sign to exactly 0: at 0.5, 3 goes to 1 and then 0, and -3 to -1 and then 0.
void scale_rotations(uint32_t room, float factor) {
  for (uint32_t i = 0; i < 12; i += 4)
    ws(room + kRoomRotation + i, cpu::ftrc(static_cast<float>(rs(room + kRoomRotation + i)) * factor));
}
} // namespace

// The task asks for no data of its own, since the draw works out the tunnel's place afresh from
// the stage's path. The result is taskCreate's, where 0 means no task.
uint32_t ch5Tunnel() {
  CARRIED_ENTRY("ch5Tunnel", 0x8C0C52EC);
  return carried::result(testing, taskCreate(entry::kCh5TunnelUpdate, entry::kCh5TunnelDraw, 0, 0));
}

// Ends at part 1, the same part in which the boss room leaves its state 2.
void ch5TunnelUpdate(uint32_t data) {
  CARRIED_ENTRY("ch5TunnelUpdate", 0x8C0C52C8, data);
  if (part() == 1)
    taskEnd(data);
}

void ch5TunnelDraw() {
  CARRIED_ENTRY("ch5TunnelDraw", 0x8C0C51D4);
  // The product wraps as the game's 32-bit multiply does.
  int32_t n = static_cast<int32_t>(static_cast<uint32_t>(cpu::ftrc(path_z() / lit(0x8C0C52B0))) * 400u);
  // From here n and the matrix must move together: n decides which piece is drawn and the
  // translation decides where.
  njPushMatrixEx();
  njTranslate(at(0), 0.0f, 0.0f, static_cast<float>(n));
  for (int i = 0; i < 3; ++i) {
    // n moves in steps of 400, so it can meet -16000 exactly, and there the closing piece is drawn
    // and the loop ends. Starting from -15600, one ordinary piece comes first and then the closing
    // one; starting from -16400, nothing is drawn.
    if (n == -16000) {
      njTranslate(at(0), 0.0f, 0.0f, lit(0x8C0C52B8));
      modelDraw(0x40000000, 0x80000);
      break;
    }
    if (n > -16000)
      modelDraw(0x40000000, 0x80001);
    njTranslate(at(0), 0.0f, 0.0f, lit(0x8C0C52C0));
    n = static_cast<int32_t>(static_cast<uint32_t>(n) - 400u);
  }
  njPopMatrixEx();
}

void ch5BossRoom() {
  CARRIED_ENTRY("ch5BossRoom", 0x8C0C5888);
  // A result of 0 means no task was made, so no field may be written.
  const uint32_t r = taskCreate(entry::kCh5BossRoomUpdate, entry::kCh5BossRoomDraw, 52, 0);
  if (r == 0)
    return;
  guest::write8(r + kRoomState, 0);
  guest::write8(r + kRoomByte8, 0);
  guest::write8(r + kRoomSpinYDown, 0);
  guest::write8(r + kRoomSpinZDown, 0);
  // Clears eight words, offsets 12 to 40: the rotation, the spin, the door speed and the door
  // angle. The bounds are plain numbers, so a change in the layout has to be carried over here.
  for (uint32_t i = 12; i <= 40; i += 4)
    guest::write32(r + i, 0);
  wf(r + kRoomWallSpeed, 0.0f);
  wf(r + kRoomWallOffset, 0.0f);
}

// The states run one way, 0 to 7, with at most one change a call. Scroll position, stage part and
// phase drive the room from outside, while states 1 and 6 end on their own motion.
void ch5BossRoomUpdate(uint32_t r) {
  CARRIED_ENTRY("ch5BossRoomUpdate", 0x8C0C5494, r);
  const float scale4 = lit(0x8C0C56FC), scale5 = lit(0x8C0C578C), scale6 = lit(0x8C0C5820), scale7 = lit(0x8C0C5878);
  switch (guest::read8(r + kRoomState)) {
  case 0:
    if (scroll() > lit(0x8C0C550C)) {
      soundPlay(0, 259);
      guest::write8(r + kRoomState, 1);
    }
    break;
  case 1: {
    const int32_t angle = rs(r + kRoomDoorAngle);
    // Tested before the angle is advanced. The speed climbs to 32 in 32 calls, by which time the
    // angle is 528; 112 more calls bring it to 4112, and the next call sets it back to 0 and moves
    // on.
    if (angle >= 0x1000) {
      guest::write32(r + kRoomUnread, 0);
      ws(r + kRoomDoorAngle, 0);
      guest::write8(r + kRoomState, 2);
      break;
    }
    if (rs(r + kRoomDoorSpeed) < 32)
      ws(r + kRoomDoorSpeed, add(rs(r + kRoomDoorSpeed), 1));
    ws(r + kRoomDoorAngle, add(angle, rs(r + kRoomDoorSpeed)));
    break;
  }
  case 2:
    if (part() == 1 && phase() == 1) {
      easeFloat(0x80, at<uint8_t>(kCameraValueFlag), at(kCameraValue), 200, lit(0x8C0C5594));
      guest::write8(r + kRoomState, 3);
    }
    break;
  case 3: {
    // The low byte is enough because the tests look at no more than the low five bits. The X and Y
    // spins change on multiples of 16 frames, the Z spin on multiples of 32.
    const uint8_t frames = static_cast<uint8_t>(guest::read32(core::kPlayFrameCount));
    if ((frames & 15) == 0) {
      if (rs(r + kRoomSpin) < 64)
        ws(r + kRoomSpin, add(rs(r + kRoomSpin), 1));
      swing(r + kRoomSpin + 4, r + kRoomSpinYDown, 64);
    }
    if ((frames & 31) == 0)
      swing(r + kRoomSpin + 8, r + kRoomSpinZDown, 48);
    // The spin is added on each call in this state, even when the frame tests above leave it
    // unchanged. Unsigned addition makes an overflow wrap.
    for (uint32_t i = 0; i < 12; i += 4)
      ws(r + kRoomRotation + i,
         static_cast<int32_t>(guest::read32(r + kRoomRotation + i) + guest::read32(r + kRoomSpin + i)));
    if (phase() == 2) {
      // Drops whole turns and brings the angle into -32768 to 32767, so the later scaling has a
      // bounded value to shrink: 0x12345 becomes 0x2345 - 0x8000 = -23739.
      for (uint32_t i = 0; i < 12; i += 4)
        ws(r + kRoomRotation + i, static_cast<int32_t>(guest::read32(r + kRoomRotation + i) & 0xFFFF) - 0x8000);
      guest::write8(r + kRoomState, 4);
    }
    break;
  }
  case 4:
    // From here to state 7 the spin is no longer added; the rotation just shrinks, by a factor of
    // each state's own.
    scale_rotations(r, scale4);
    if (part() == 2) {
      wf(r + kRoomWallOffset, lit(0x8C0C5704));
      easeFloat(0x80, at<uint8_t>(kCameraValueFlag), at(kCameraValue), 200, lit(0x8C0C5708));
      guest::write8(r + kRoomState, 5);
    }
    break;
  case 5:
    scale_rotations(r, scale5);
    if (scroll() > lit(0x8C0C5794)) {
      soundPlay(0, 265);
      easeFloat(0x80, at<uint8_t>(kCameraValueFlag), at(kCameraValue), 200, lit(0x8C0C579C));
      guest::write8(r + kRoomState, 6);
    }
    break;
  case 6:
    scale_rotations(r, scale6);
    // The speed is lowered first and used in the same call. It started at 0 when the room was
    // made, so the walls gather pace from rest until the literal stops the change.
    if (rf(r + kRoomWallSpeed) > lit(0x8C0C5824))
      wf(r + kRoomWallSpeed, rf(r + kRoomWallSpeed) - lit(0x8C0C5828));
    wf(r + kRoomWallOffset, rf(r + kRoomWallOffset) + rf(r + kRoomWallSpeed));
    // An overshoot below 0 would push the walls past each other, so the offset is set to exactly 0
    // as the sound plays.
    if (rf(r + kRoomWallOffset) < 0.0f) {
      soundPlay(0, 266);
      wf(r + kRoomWallOffset, 0.0f);
      guest::write8(r + kRoomState, 7);
    }
    break;
  case 7:
    scale_rotations(r, scale7);
    if (lit(0x8C0C5880) <= scroll())
      taskEnd(r);
    break;
  default:
    break;
  }
}

void ch5BossRoomDraw(uint32_t r) {
  CARRIED_ENTRY("ch5BossRoomDraw", 0x8C0C5304, r);
  // A null matrix pointer makes the Ninja calls work on the current matrix, which is why the
  // pushes and pops have to balance.
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, 0.0f, 0.0f, lit(0x8C0C546C));
  // These turns apply to all six models below. Rotations do not commute, so the order Y, X, Z is
  // part of the result.
  njRotateY(m, rs(r + kRoomRotation + 4));
  njRotateX(m, rs(r + kRoomRotation));
  njRotateZ(m, rs(r + kRoomRotation + 8));
  modelDraw(0x40000000, 0x90000);
  const int32_t door = rs(r + kRoomDoorAngle);
  njPushMatrixEx();
  njTranslate(m, 0.0f, 0.0f, lit(0x8C0C5484));
  // The two doors turn by opposite angles. Each has its own push and pop, so the first turn does
  // not carry into the second.
  njPushMatrixEx();
  njRotateY(m, -door);
  modelDraw(0x40000000, 0x90001);
  njPopMatrixEx();
  njPushMatrixEx();
  njRotateY(m, door);
  modelDraw(0x40000000, 0x90002);
  njPopMatrixEx();
  njPopMatrixEx();
  const float offset = rf(r + kRoomWallOffset);
  njPushMatrixEx();
  njTranslate(m, 0.0f, lit(0x8C0C548C), 0.0f);
  njPushMatrixEx();
  njTranslate(m, -offset, 0.0f, 0.0f);
  modelDraw(0x40000000, 0x90003);
  njPopMatrixEx();
  njPushMatrixEx();
  njTranslate(m, offset, 0.0f, 0.0f);
  modelDraw(0x40000000, 0x90004);
  njPopMatrixEx();
  njPopMatrixEx();
  // The wall matrices are popped by now, so this model follows the room's turn but not the wall
  // offset.
  njTranslate(m, 0.0f, lit(0x8C0C5490), 0.0f);
  modelDraw(0x40000000, 0x90005);
  njPopMatrixEx();
}

void ch5Column() {
  CARRIED_ENTRY("ch5Column", 0x8C0C5A5C);
  const uint32_t c = taskCreate(entry::kCh5ColumnUpdate, entry::kCh5ColumnDraw, 12, 0);
  if (c != 0)
    guest::write8(c + kColumnState, 0);
}

// State 0 clears the fields that ch5Column leaves unset, state 1 waits for the scroll position,
// and state 2 swings the spin.
void ch5ColumnUpdate(uint32_t c) {
  CARRIED_ENTRY("ch5ColumnUpdate", 0x8C0C59C8, c);
  switch (guest::read8(c + kColumnState)) {
  case 0:
    guest::write32(c + kColumnRotation, 0);
    guest::write32(c + kColumnSpin, 0);
    guest::write8(c + kColumnDown, 0);
    guest::write8(c + kColumnState, 1);
    break;
  case 1:
    if (scroll() > lit(0x8C0C5A54))
      guest::write8(c + kColumnState, 2);
    break;
  case 2:
    // One swing step in 8 frames, so the spin needs 1024 frames to climb from 0 to 128.
    if ((guest::read32(core::kPlayFrameCount) & 7) == 0)
      swing(c + kColumnSpin, c + kColumnDown, 128);
    break;
  default:
    break;
  }
  // Runs in all states, but the spin is 0 until state 2, so the column stands still before that. A
  // negative spin works through wrap-around: adding 0xFFFFFFFF is the same as subtracting 1.
  guest::write32(c + kColumnRotation, guest::read32(c + kColumnRotation) + guest::read32(c + kColumnSpin));
}

void ch5ColumnDraw(uint32_t c) {
  CARRIED_ENTRY("ch5ColumnDraw", 0x8C0C58D8, c);
  const uint32_t m = static_cast<uint32_t>(cpu::ftrc((path_y() - lit(0x8C0C59A8)) / lit(0x8C0C59AC))) * 400u;
  // m is unsigned, so a quotient of -1 turns into 0xFFFFFE70 and nothing is drawn. The limit is
  // 0x7FFFFFFF minus 535, which keeps the sum m + 535 below within the signed range.
  if (m > 0x7FFFFDE8u)
    return;
  const int count = part() == 2 ? 3 : 5;
  njPushMatrixEx();
  njTranslate(at(0), 0.0f, static_cast<float>(m + 535u), lit(0x8C0C59B4));
  // Turned once before the loop. The later moves run along the same Y axis, so the pieces stay
  // stacked in line and turn as one.
  njRotateY(at(0), rs(c + kColumnRotation));
  for (int i = 0; i < count; ++i) {
    modelDraw(0x40000000, 0xA0001);
    njTranslate(at(0), 0.0f, lit(0x8C0C59AC), 0.0f);
  }
  njPopMatrixEx();
}

} // namespace game
