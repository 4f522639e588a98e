// Chapter 1's harmless scenery craft (the passing and the rising models of
// enemy 02's body), the tree model that shows enemy 03's body, and the glow
// pairs that the tree model and enemy 03 draw.
#include "game/chapter1/stage_common.h"
#include "game/draw/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter1::stage;

namespace {

// The passing and rising models' task data.
constexpr uint32_t kState = 0; // passing: end-test bypass; rising: state
// Zero until the first draw, so no end test that needs it can pass before the model has been drawn
// once.
constexpr uint32_t kSeen = 1;  // the last draw's view result
constexpr uint32_t kPolarity = 2;
constexpr uint32_t kDrift = 3; // rising: depth drift direction
// The play flags and motion number are bytes; the delay and the wait count are halfwords.
constexpr uint32_t kPlay = 4, kMotion = 5, kDelay = 6, kWait = 8;
constexpr uint32_t kPos = 12, kBank = 24, kFrame = 28;
constexpr uint32_t kV1 = 32; // passing: velocity y; rising: depth velocity
constexpr uint32_t kVx = 36;
// The tree model's task data.
constexpr uint32_t kTreeSeen = 0, kTreePolarity = 1, kTreePos = 4, kTreeFrame = 16, kTreeNodes = 20;

// A nonzero polarity adds bit 0x10000 to the draw flags, as in the tree model's draws.
uint32_t craft_flags(uint32_t m) { return u8(m + kPolarity) != 0 ? 0x48010000 : 0x48000000; }
// Sign-extends the stored byte, so a value of 0x80 or more would set all the upper flag bits. The
// create functions store only 0 or 1.
uint32_t play_flags(uint32_t m) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(u8(m + kPlay))));
}

} // namespace

// Returns 0 if no task can be had. Position comes from the block's first three words, and x and y
// velocity from 24 and 28; there is no depth velocity, so the craft keeps its depth.
uint32_t ch1ModelPassCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1ModelPassCreate", 0x8C08A748, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t m = taskCreate(0x8C08A6C0, 0x8C08A604, 40, 4);
  if (m == 0) {
    say_no_task("passing model");
    return carried::result(testing, 0u);
  }
  copy32(m + kPos, p);
  copy32(m + kPos + 4, p + 4);
  copy32(m + kPos + 8, p + 8);
  w8(m + kSeen, 0);
  w8(m + kPolarity, u8(p + 56));
  w16(m + kWait, 0);
  // Zero leaves the end test in ch1ModelPassUpdate active; any other value would keep the craft
  // alive.
  w8(m + kState, 0);
  w8(m + kMotion, 0);
  w8(m + kPlay, 0);
  w32(m + kFrame, 0);
  w32(m + kBank, 0);
  copy32(m + kVx, p + 24);
  copy32(m + kV1, p + 28);
  return carried::result(testing, m);
}

// Ends the craft when y is above 0 and the last draw gave a nonzero view result. The y test lets
// it start below 0 with that result set and still fly in.
void ch1ModelPassUpdate(gptr<char> model) {
  CARRIED_ENTRY("ch1ModelPassUpdate", 0x8C08A6C0, model);
  const uint32_t m = model.addr;
  if (u8(m + kState) == 0 && !(f32(m + kPos + 4) <= 0.0f) && u8(m + kSeen) != 0) {
    taskEnd(m);
    return;
  }
  wf(m + kPos, f32(m + kPos) + f32(m + kVx));
  wf(m + kPos + 4, f32(m + kPos + 4) + f32(m + kV1));
  // The bank follows the x velocity with opposite sign, and since that velocity is fixed here, so
  // is the lean.
  w32(m + kBank, static_cast<uint32_t>(trunc(-(f32(m + kVx) * f32(0x8C08A740)))));
  modelMotionStep(1.0f, play_flags(m), 0x30000, u8(m + kMotion), gptr<float>(m + kFrame));
}

// Subtracts the camera depth from z, which ch1ModelRiseDraw does not do. Angles count 0x10000 to a
// full turn, so the model is tipped back a quarter turn, then turned by half, before the bank is
// applied.
void ch1ModelPassDraw(int32_t model, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1ModelPassDraw", 0x8C08A604, model, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t m = static_cast<uint32_t>(model);
  const uint32_t flags = craft_flags(m);
  const float y = f32(m + kPos + 4), z = f32(m + kPos + 8) - camera_depth();
  njPushMatrixEx();
  njTranslate(kCurrent, f32(m + kPos), y, z);
  njRotateX(kCurrent, -0x4000);
  njRotateY(kCurrent, 0x8000);
  njRotateZ(kCurrent, s32(m + kBank));
  // Kept for the next update, whose end test reads it.
  w8(m + kSeen, modelDrawMotion(flags, 0x30000, u8(m + kMotion), w2.bits, f32(m + kFrame), y, z, f3));
  njPopMatrixEx();
}

// Sets up a craft that waits, then climbs away. The depth is shifted by a constant and given a
// starting velocity, while x velocity begins at 0 and builds up only in state 2.
uint32_t ch1ModelRiseCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1ModelRiseCreate", 0x8C08A9A8, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t m = taskCreate(0x8C08A850, 0x8C08A7D0, 40, 0);
  if (m == 0) {
    say_no_task("rising model");
    return carried::result(testing, 0u);
  }
  copy32(m + kPos, p);
  copy32(m + kPos + 4, p + 4);
  copy32(m + kPos + 8, p + 8);
  wf(m + kPos + 8, f32(m + kPos + 8) + f32(0x8C08AA50));
  copy32(m + kV1, 0x8C08AA54);
  wf(m + kVx, 0.0f);
  w8(m + kSeen, 0);
  w8(m + kPolarity, u8(p + 56));
  w16(m + kWait, 0);
  w8(m + kState, 0);
  // The delay is in steps of 32 updates. A byte of 3 gives 96, and as state 1 leaves only when the
  // old count exceeds it, the 98th update in that state is the last.
  w16(m + kDelay, u8(p + 57) * 32);
  w8(m + kDrift, u8(p + 58));
  wf(m + kFrame, 0.0f);
  w8(m + kPlay, 1);
  w8(m + kMotion, 0);
  w32(m + kBank, 0);
  return carried::result(testing, m);
}

// State 0 waits for the scroll speed to reach zero, state 1 runs out the delay and state 2 climbs
// until the end test passes. Returns the motion step's result, or 0 when the craft ends.
uint32_t ch1ModelRiseUpdate(gptr<char> model) {
  CARRIED_ENTRY("ch1ModelRiseUpdate", 0x8C08A850, model);
  const uint32_t m = model.addr;
  switch (u8(m + kState)) {
  case 0:
    if (zero_exponent(u32(game::stage::kScrollSpeed)))
      w8(m + kState, 1);
    break;
  case 1: {
    const uint16_t t = u16(m + kWait);
    w16(m + kWait, t + 1);
    if (u16(m + kDelay) < t) {
      // Picks the motion by the side of the threshold the craft is on; state 2 steers by the same
      // threshold.
      w8(m + kMotion, f32(m + kPos) <= f32(0x8C08A98C) ? 1 : 2);
      w8(m + kPlay, 0);
      // Clears the frame float byte by byte, so the new motion starts at frame 0. Without this it
      // would begin wherever motion 0 had got to.
      for (uint32_t i = 0; i < 4; ++i)
        w8(m + kFrame + i, 0);
      w8(m + kState, 2);
    }
    break;
  }
  case 2: {
    if (f32(0x8C08A990) < f32(m + kPos + 4) && u8(m + kSeen) != 0) {
      taskEnd(m);
      return carried::result(testing, 0u);
    }
    wf(m + kPos + 4, f32(m + kPos + 4) + f32(0x8C08A998));
    const float a = f32(0x8C08A99C);
    // The same acceleration serves depth and x. The drift byte fixes the depth direction for good,
    // but the x side is tested afresh on each update, so the push is always towards the threshold
    // and reverses if the craft crosses it.
    wf(m + kV1, u8(m + kDrift) != 0 ? f32(m + kV1) - a : f32(m + kV1) + a);
    wf(m + kVx, f32(m + kPos) <= f32(0x8C08A98C) ? f32(m + kVx) + a : f32(m + kVx) - a);
    w32(m + kBank, static_cast<uint32_t>(trunc(f32(m + kVx) * f32(0x8C08A9A0))));
    wf(m + kPos, f32(m + kPos) + f32(m + kVx));
    break;
  }
  default:
    break;
  }
  // Runs in all states, so the craft already moves in depth while it waits.
  wf(m + kPos + 8, f32(m + kPos + 8) + f32(m + kV1));
  return carried::result(testing,
                         modelMotionStep(1.0f, play_flags(m), 0x30000, u8(m + kMotion), gptr<float>(m + kFrame)));
}

void ch1ModelRiseDraw(int32_t model, raw_word<uint32_t, float> w0, raw_word<uint32_t, float> w1,
                      raw_word<uint32_t, float> w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1ModelRiseDraw", 0x8C08A7D0, model, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t m = static_cast<uint32_t>(model);
  const uint32_t flags = craft_flags(m);
  njPushMatrixEx();
  njTranslateEx(gptr<float>(m + kPos));
  njRotateY(kCurrent, 0x8000);
  njRotateZ(kCurrent, s32(m + kBank));
  w8(m + kSeen, modelDrawMotion(flags, 0x30000, u8(m + kMotion), w2.bits, f32(m + kFrame), f1, f2, f3));
  njPopMatrixEx();
}

// Returns the record even if the node tree could not be made; its tree word is then 0 and no node
// function is set.
uint32_t ch1TreeModelCreate(gptr<raw_word<uint32_t, float>> parameters) {
  CARRIED_ENTRY("ch1TreeModelCreate", 0x8C08B3EC, parameters);
  const uint32_t p = parameters.addr;
  const uint32_t r = taskCreate(0x8C08B384, 0x8C08B2F4, 24, 0);
  if (r == 0) {
    say_no_task("tree model");
    return carried::result(testing, 0u);
  }
  // Registers ch1TreeModelDestroy, which frees the node tree. The tree is a separate allocation,
  // so ending the task must release it too.
  set_destructor(r, 0x8C08B3E0);
  copy32(r + kTreePos, p);
  copy32(r + kTreePos + 4, p + 4);
  copy32(r + kTreePos + 8, p + 8);
  w8(r + kTreeSeen, 0);
  w8(r + kTreePolarity, u8(p + 56));
  w32(r + kTreeFrame, 0);
  const uint32_t tree = modelNodeTreeCreate(0x30002).addr;
  w32(r + kTreeNodes, tree);
  // Hooks ch1TreeModelNodeDraw into the tree, to draw an extra model with it.
  if (tree != 0)
    w32(tree + 144, 0x8C08B2D0);
  return carried::result(testing, r);
}

// Ends only when the scroll speed is zero and the last draw gave a nonzero view result; until both
// hold, it moves in depth and loops motion 2.
void ch1TreeModelUpdate(gptr<char> record) {
  CARRIED_ENTRY("ch1TreeModelUpdate", 0x8C08B384, record);
  const uint32_t r = record.addr;
  if (zero_exponent(u32(game::stage::kScrollSpeed)) && u8(r + kTreeSeen) != 0) {
    taskEnd(r);
    return;
  }
  wf(r + kTreePos + 8, f32(r + kTreePos + 8) + f32(0x8C08B3D8));
  modelMotionStep(1.0f, 1, 0x30002, 2, gptr<float>(r + kTreeFrame));
}

int32_t ch1TreeModelDraw(gptr<char> record, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch1TreeModelDraw", 0x8C08B2F4, record, f0, f1, f2, f3);
  const uint32_t r = record.addr;
  njPushMatrixEx();
  njTranslateEx(gptr<float>(r + kTreePos));
  njRotateY(kCurrent, 0x8000);
  const uint32_t flags = u8(r + kTreePolarity) != 0 ? 0x48010000 : 0x48000000;
  // The record is handed on with the tree, because the node function needs it to find the
  // polarity.
  w8(r + kTreeSeen,
     modelDrawNodes(flags, 0x30002, gptr<uint32_t>(u32(r + kTreeNodes)), r, 2, f32(r + kTreeFrame), f1, f2, f3));
  // The glows are drawn only on a zero view result, and before the matrix is popped, so their
  // points are relative to the body.
  if (u8(r + kTreeSeen) == 0)
    ch1GlowPairDraw(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(u8(r + kTreePolarity)))));
  return carried::result(testing, njPopMatrixEx());
}

void ch1TreeModelDestroy(int32_t record) {
  CARRIED_ENTRY("ch1TreeModelDestroy", 0x8C08B3E0, record);
  syFree_8c068b5c(gptr<void>(u32(static_cast<uint32_t>(record) + kTreeNodes)));
}

// Draws model 0x30003 with just the polarity bit, without the 0x48000000 that the body's flags
// carry.
uint32_t ch1TreeModelNodeDraw(int32_t record) {
  CARRIED_ENTRY("ch1TreeModelNodeDraw", 0x8C08B2D0, record);
  const uint32_t flags = u8(static_cast<uint32_t>(record) + kTreePolarity) != 0 ? 0x10000 : 0;
  return carried::result(testing, modelDraw(flags, 0x30003));
}

// Draws an inner and an outer sprite at both glow points. The sizes are drawn at random once per
// call, so the two points flicker alike. Only the low bit of kind matters, choosing the colour
// bits.
void ch1GlowPairDraw(uint32_t kind) {
  CARRIED_ENTRY("ch1GlowPairDraw", 0x8C08B180, kind);
  // The scale pairs need guest addresses for spriteDraw3D, so they live in a guest stack frame.
  carried::StackFrame stack(304);
  const uint32_t outer = stack.top() - 44, inner = stack.top() - 36;
  const float k1 = f32(0x8C08B2A0), k2 = f32(0x8C08B2A4);
  const float s = k1 * (k1 * randomFloat() + k2);
  wf(inner, s);
  wf(inner + 4, s);
  const float s2 = k1 * (k1 * randomFloat() + 2.0f);
  wf(outer, s2);
  wf(outer + 4, s2);
  const uint32_t v = (kind & 1) != 0 ? 0x800000 : 0x840000;
  const uint32_t f = u32(core::kPlayFrameCount) & 1;
  for (uint32_t point : {kCh1GlowPoints, kCh1GlowPoints + 12}) {
    njPushMatrixEx();
    njTranslateEx(gptr<float>(point));
    // Alternate frames swap the inner sprite between 0x10A03 and 0x10A02.
    spriteDraw3D(v | 0x01000102, 0x10A03 ^ f, gptr<float>(inner), 0);
    njTranslate(kCurrent, 0.0f, f32(0x8C08B2C0), f32(0x8C08B2BC));
    w8(draw::kSpriteAlpha, 120);
    spriteDraw3D(v | 0x20000102, 0x10A02, gptr<float>(outer), 0);
    njPopMatrixEx();
  }
}

} // namespace game
