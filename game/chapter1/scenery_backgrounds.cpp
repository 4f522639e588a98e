// Chapter 1's scenery: the five background tasks that the stage program
// starts and the stage's scroll ends, and the two lens flares.
#include <string>

#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game::chapter1::boss {

namespace {

// Runs the backgrounds and lens flares as tasks whose data lies in guest memory: a create function
// makes the task and fills the data, and the update and draw functions then receive its address.
// Backgrounds 00, 01, 02 and 02b compare the stage's scroll with a limit in each update and end
// themselves beyond it. Background 03 instead steps through states of speed and sway and writes
// the stage's tilt. Backgrounds that hold texture strip lists also set a destructor that frees
// them.
const gptr<float> kCurrent(0);

float scroll() { return guest::read_float(stage::kScrollPosition); }

// The object of a bank model (byte 12 of its 20-byte entry); 0 when the bank
// holds no models.
uint32_t model_object(uint32_t model) {
  // The upper half of a model number picks the bank and the lower half the entry: 0x90002 is entry
  // 2 of bank 9.
  const uint32_t entries = guest::read32(core::kBanks + core::kBankSize * (model >> 16) + core::kBankModels);
  // Without this test a missing table would be read from address 0 upwards; entry 2 would come
  // from address 52.
  if (entries == 0)
    return 0;
  return guest::read32(entries + core::kModelEntrySize * (model & 0xFFFF) + 12);
}

// The longest sibling walk: a chain without an end stops here.
constexpr uint32_t kSiblingWalk = 4096;

// From a node along its siblings while they draw the same model as `same`;
// the first that draws another, or 0 at the chain's end.
uint32_t next_model(uint32_t node, uint32_t same, uint32_t& steps) {
  // Word 4 of a Ninja object is its model pointer. `same` is read before any test, so callers must
  // pass a real node.
  const uint32_t model = guest::read32(same + 4);
  // The caller owns the step count, so two walks in a row share one limit.
  while (node != 0 && steps < kSiblingWalk && guest::read32(node + 4) == model) {
    node = guest::read32(node + 48);
    ++steps;
  }
  // The count decides here, not the node: a walk that has used up its steps gives 0 even if it has
  // just reached another model.
  if (steps >= kSiblingWalk) {
    static bool said = false;
    core::sayOnce(said, ("background 01's object chain has no end; its strips stop after " +
                         std::to_string(kSiblingWalk) + " nodes")
                            .c_str());
    return 0;
  }
  return node;
}

// The lens flare: a glow at a point of the screen and two ghosts on the line
// from it through the screen's centre; it fades in, holds and fades out.
void flare_create(float x, float y, uint16_t hold) {
  const uint32_t f = taskCreate(kCh1FlareUpdate, kCh1FlareDraw, static_cast<int32_t>(kFlareSize), 5);
  if (f == 0)
    return;
  u8(f + kFlareState, 0);
  u8(f + kFlareAlpha, 0);
  u16(f + kFlareTimer, 0);
  put3(f + kFlarePoint, x, y, 1.0f);
  u16(f + kFlareHold, hold);
  // The draw places sprite k at k times this spread along the line to the centre, so the ghosts
  // sit at 0.6 and 1.2 of the way.
  f32(f + kFlareSpread, 0.6f);
}

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

void ch1BgStart() {
  CARRIED_ENTRY("ch1BgStart", kCh1BgStart);
  ch1OpeningCreate();
  ch1Bg00Create();
}

void ch1Bg01CreateJump() {
  CARRIED_ENTRY("ch1Bg01CreateJump", kCh1Bg01CreateJump);
  ch1Bg01Create();
}

uint32_t ch1Bg02Start() {
  CARRIED_ENTRY("ch1Bg02Start", kCh1Bg02Start);
  ch1Bg02bCreate();
  // The caller gets background 02's task only; 02b is started first and reports nothing.
  return carried::result(testing, ch1Bg02Create());
}

void ch1BossArea() {
  CARRIED_ENTRY("ch1BossArea", kCh1BossArea);
  ch1Flare2();
  ch1Bg03Create();
}

// Sets the bits that background 00's draw adds to 0x40000000, so a change shows from the next draw
// on. With no address held the call does nothing.
void ch1Bg00Flags(uint32_t word) {
  CARRIED_ENTRY("ch1Bg00Flags", kCh1Bg00Flags, word);
  // The word keeps background 00's address after the task has ended.
  const uint32_t data = core::taskHeld(kCh1Bg00Data);
  if (data != 0)
    u32(data, word);
}

void ch1Bg00Create() {
  CARRIED_ENTRY("ch1Bg00Create", kCh1Bg00Create);
  const uint32_t d = taskCreate(kCh1Bg00Update, kCh1Bg00Draw, 4, 0);
  if (d == 0)
    return;
  // Holding the address lets ch1Bg00Flags find this data later. The word is then cleared so that
  // the first draw uses 0x40000000 alone.
  core::taskHold(kCh1Bg00Data, d);
  u32(d, 0);
}

void ch1Bg00Update(uint32_t data) {
  CARRIED_ENTRY("ch1Bg00Update", kCh1Bg00Update, data);
  // The test is strict: at exactly the limit the background stays.
  if (lit(0x8C0927B8) < scroll())
    taskEnd(data);
}

void ch1Bg00Draw(uint32_t data) {
  CARRIED_ENTRY("ch1Bg00Draw", kCh1Bg00Draw, data);
  njPushMatrixEx();
  modelDraw(u32(data) | 0x40000000, 0x40000);
  njPopMatrixEx();
}

// Looks up three strip lists: for the root object, for the first node below it with another model,
// and for the next node after that whose model differs again.
void ch1Bg01Create() {
  CARRIED_ENTRY("ch1Bg01Create", kCh1Bg01Create);
  const uint32_t d = taskCreate(kCh1Bg01Update, kCh1Bg01Draw, 12, 0);
  if (d == 0)
    return;
  uint32_t lists[3] = {0, 0, 0};
  // Bank 9 is not among chapter 1's banks: without its models the strips
  // are none.
  const uint32_t root = model_object(0x90002);
  if (root != 0) {
    lists[0] = uvStripsFind(gptr<uint32_t>(root)).addr;
    uint32_t steps = 0;
    // Word 44 of a Ninja object is its child and word 48 its sibling, so the walk covers the
    // root's direct children.
    const uint32_t first = next_model(guest::read32(root + 44), root, steps);
    if (first != 0) {
      lists[1] = uvStripsFind(gptr<uint32_t>(first)).addr;
      // The walk starts on `first` itself, which matches its own model, and so skips that whole
      // run. With root model A and children A, A, B, B, C, `first` is the first B and `second` is
      // C.
      const uint32_t second = next_model(first, first, steps);
      if (second != 0)
        lists[2] = uvStripsFind(gptr<uint32_t>(second)).addr;
    }
  }
  // All three words are written, zeros included, because the destructor frees each word that is
  // not 0.
  for (uint32_t i = 0; i < 3; ++i)
    u32(d + 4 * i, lists[i]);
  set_destructor(d, kCh1Bg01Destroy);
}

void ch1Bg01Update(uint32_t data) {
  CARRIED_ENTRY("ch1Bg01Update", kCh1Bg01Update, data);
  // Returning at once keeps the strips from being scrolled after the task has been ended.
  if (scroll() > lit(0x8C09342C)) {
    taskEnd(data);
    return;
  }
  // Strips move by one step on odd frames only, which is half a step per frame.
  if ((frame_counter() & 1) != 0)
    for (uint32_t i = 0; i < 3; ++i)
      uvStripsScroll(gptr<uint32_t>(u32(data + 4 * i)), -1, 0);
}

void ch1Bg01Draw(uint32_t data) {
  CARRIED_ENTRY("ch1Bg01Draw", kCh1Bg01Draw, data);
  modelListDraw(gptr<uint32_t>(0x8C0DA50C), 4);
}

void ch1Bg01Destroy(uint32_t data) {
  CARRIED_ENTRY("ch1Bg01Destroy", kCh1Bg01Destroy, data);
  for (uint32_t i = 0; i < 3; ++i)
    if (u32(data + 4 * i) != 0)
      syFree_8c0687f8(gptr<void>(u32(data + 4 * i)));
}

void ch1Bg02bCreate() {
  CARRIED_ENTRY("ch1Bg02bCreate", kCh1Bg02bCreate);
  const uint32_t d = taskCreate(kCh1Bg02bUpdate, kCh1Bg02bDraw, 8, 0);
  if (d == 0)
    return;
  // Entry 0 of bank 8 is also the model that ch1Bg02bDraw draws first, so the scrolling shows
  // there.
  u32(d + 4, uvStripsFind(gptr<uint32_t>(model_object(0x80000))).addr);
  set_destructor(d, kCh1Bg02bDestroy);
}

void ch1Bg02bUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1Bg02bUpdate", kCh1Bg02bUpdate, data);
  if (scroll() > lit(0x8C093550))
    taskEnd(data);
  else
    uvStripsScroll(gptr<uint32_t>(u32(data + 4)), 0, -1);
}

void ch1Bg02bDraw(uint32_t data) {
  CARRIED_ENTRY("ch1Bg02bDraw", kCh1Bg02bDraw, data);
  modelDraw(0x40000000, 0x80000);
  modelListDraw(gptr<uint32_t>(0x8C0DA5AC), 1);
}

void ch1Bg02bDestroy(uint32_t data) {
  CARRIED_ENTRY("ch1Bg02bDestroy", kCh1Bg02bDestroy, data);
  syFree_8c0687f8(gptr<void>(u32(data + 4)));
}

uint32_t ch1Bg02Create() {
  CARRIED_ENTRY("ch1Bg02Create", kCh1Bg02Create);
  // The update and draw keep nothing in the task's data; they work from the stage's scroll and
  // position alone.
  return carried::result(testing, taskCreate(kCh1Bg02Update, kCh1Bg02Draw, 4, 0));
}

void ch1Bg02Update(uint32_t data) {
  CARRIED_ENTRY("ch1Bg02Update", kCh1Bg02Update, data);
  if (lit(0x8C0936FC) < scroll())
    taskEnd(data);
}

void ch1Bg02Draw(uint32_t data) {
  CARRIED_ENTRY("ch1Bg02Draw", kCh1Bg02Draw, data);
  // The row of 160-unit tiles that the view's z lies in.
  const float z = guest::read_float(stage::kStagePosition + 8);
  // Adding 1120, which is 7 tiles, keeps the dividend from going negative down to z = -1120, so
  // that truncation rounds downwards. For z = -200 the row is 920 / 160 = 5, and the first tile
  // lies at 5 * 160 - 960 = -160, the upper edge of the tile from -320 to -160.
  const uint32_t row = divs32(static_cast<uint32_t>(cpu::ftrc(z)) + 1120, 160);
  const bool far = scroll() > lit(0x8C0936C0);
  const uint32_t copies = far ? 7 : 4;
  njPushMatrixEx();
  // The subtraction wraps in unsigned arithmetic for rows below 6; the cast to int32_t brings the
  // negative offset back before it becomes a float.
  njTranslate(kCurrent, 0.0f, 0.0f, static_cast<float>(static_cast<int32_t>(row * 160 - 960)));
  for (uint32_t i = 0; i < copies; ++i) {
    modelDraw(0x40000000, 0x60001);
    // The shifts add up on the current matrix, so each copy lies one step beyond the last until
    // the pop undoes them all.
    njTranslate(kCurrent, 0.0f, 0.0f, lit(0x8C0936D0));
  }
  njPopMatrixEx();
  if (far) {
    // A push of its own makes this offset start from the view again, not from the last tile.
    njPushMatrixEx();
    njTranslate(kCurrent, 0.0f, 0.0f, lit(0x8C0936D8));
    modelDraw(0x40000000, 0x60002);
    njPopMatrixEx();
  }
}

void ch1Bg03Create() {
  CARRIED_ENTRY("ch1Bg03Create", kCh1Bg03Create);
  const uint32_t d = taskCreate(kCh1Bg03Update, kCh1Bg03Draw, static_cast<int32_t>(kBg03Size), 0);
  if (d == 0)
    return;
  for (uint32_t i = 0; i < kBg03Size; i += 4)
    u32(d + i, 0);
}

// Waits for the scroll, speeds up to a peak, slows to about 2, waits for the stage's tilt to be
// free, changes light and fog once, then sways. The speed reached in state 2 stays for good, as
// states 3 and 4 leave it alone.
void ch1Bg03Update(uint32_t data) {
  CARRIED_ENTRY("ch1Bg03Update", kCh1Bg03Update, data);
  const uint32_t d = data;
  float speed = f32(d + kBg03Speed);
  switch (u8(d + kBg03State)) {
  case 0:
    // Leaving here keeps the loop offset still. Once the limit is reached, the first speed step is
    // added in the same update.
    if (scroll() < lit(0x8C093F14))
      return;
    u8(d + kBg03State, 1);
    [[fallthrough]];
  case 1:
    if (speed >= lit(0x8C093F18))
      u8(d + kBg03State, 2);
    else
      speed += lit(0x8C093F1C);
    break;
  case 2:
    if (speed <= 2.0f)
      u8(d + kBg03State, 3);
    else
      speed -= lit(0x8C093F20);
    break;
  case 3:
    // The opening passes this same byte as `busy` with its tilt eases. Waiting for 0 keeps the
    // sway in state 4 from writing the tilt while they still use it.
    if (guest::read8(stage::kStageFlags + 15) == 0) {
      ch1BossLightFog();
      u8(d + kBg03State, 4);
    }
    break;
  case 4: {
    int32_t step = s32(d + kBg03SwayStep);
    // The step grows on even frames only, so the sway takes about 112 frames to reach its full 56
    // per update. A full turn is 65536, which then takes about 1170 updates.
    if (step < 56 && (frame_counter() & 1) == 0)
      u32(d + kBg03SwayStep, static_cast<uint32_t>(++step));
    const uint32_t angle = u32(d + kBg03SwayAngle) + static_cast<uint32_t>(step);
    u32(d + kBg03SwayAngle, angle);
    const float tilt = -(njSin(static_cast<int32_t>(angle)) * lit(0x8C093F30));
    u32(stage::kStageView + 24, static_cast<uint32_t>(cpu::ftrc(tilt)));
    break;
  }
  default:
    break;
  }
  f32(d + kBg03Speed, speed);
  float s = f32(d + kBg03Scroll) + speed;
  // Subtracting the loop length, rather than setting 0, keeps the overshoot, so the movement has
  // no jump at the wrap.
  if (s > lit(0x8C093F34))
    s -= lit(0x8C093F34);
  f32(d + kBg03Scroll, s);
}

void ch1Bg03Draw(uint32_t data) {
  CARRIED_ENTRY("ch1Bg03Draw", kCh1Bg03Draw, data);
  const uint32_t d = data;
  // This local hides the function scroll(): it is the task's own looping offset, not the stage's
  // scroll.
  const float scroll = f32(d + kBg03Scroll);
  const int32_t tilt = s32(stage::kStageView + 24);
  float y, z;
  uint32_t copies;
  // In Ninja angles 0x1800 is 33.75 degrees. A steeper tilt to either side adds a backdrop model
  // and a fifth copy.
  if (tilt <= 0x1800 && tilt >= -0x1800) {
    y = -(lit(0x8C093C9C) * scroll);
    z = scroll + lit(0x8C093CA4);
    copies = 4;
  } else {
    njPushMatrixEx();
    njTranslate(kCurrent, camera_position(0), camera_position(1) - lit(0x8C093C88), camera_position(2));
    njRotateZ(kCurrent, 0x1000);
    modelDraw(0x40000000, 0x80000);
    njPopMatrixEx();
    // Starting lower by the height that each copy adds puts the second copy at the height where
    // the first one lies in the other branch.
    y = -(lit(0x8C093C9C) * scroll) - lit(0x8C093CA0);
    z = scroll + lit(0x8C093CA4) + lit(0x8C093CA8);
    copies = 5;
  }
  njPushMatrixEx();
  // The sideways shift uses the same angle as the tilt in the update, so the two swing together.
  njTranslate(kCurrent, -(njSin(s32(d + kBg03SwayAngle)) * lit(0x8C093CB0)), y, z);
  for (uint32_t i = 0; i < copies; ++i) {
    modelDraw(0x40000000, 0x70000);
    njTranslate(kCurrent, 0.0f, lit(0x8C093CA0), lit(0x8C093CB4));
  }
  njPopMatrixEx();
}

void ch1Flare2() {
  CARRIED_ENTRY("ch1Flare2", kCh1Flare2);
  flare_create(160.0f, 60.0f, 300);
}

void ch1Flare1() {
  CARRIED_ENTRY("ch1Flare1", kCh1Flare1);
  flare_create(480.0f, 80.0f, 240);
}

// Alpha rises by 5 per update, holds, then falls by 5. With a hold of 300 that is 51 + 300 + 51 =
// 402 updates. The tests at 250 and 5 keep the byte from wrapping.
void ch1FlareUpdate(uint32_t flare) {
  CARRIED_ENTRY("ch1FlareUpdate", kCh1FlareUpdate, flare);
  const uint32_t f = flare;
  const uint8_t alpha = u8(f + kFlareAlpha);
  switch (u8(f + kFlareState)) {
  case 0:
    u8(f + kFlareAlpha, alpha >= 250 ? 255 : alpha + 5);
    if (u8(f + kFlareAlpha) == 255)
      u8(f + kFlareState, 1);
    break;
  case 1:
    u16(f + kFlareTimer, u16(f + kFlareTimer) + 1);
    if (u16(f + kFlareTimer) >= u16(f + kFlareHold))
      u8(f + kFlareState, 2);
    break;
  default:
    u8(f + kFlareAlpha, alpha <= 5 ? 0 : alpha - 5);
    if (u8(f + kFlareAlpha) == 0)
      taskEnd(f);
    break;
  }
}

void ch1FlareDraw(uint32_t flare) {
  CARRIED_ENTRY("ch1FlareDraw", kCh1FlareDraw, flare);
  carried::StackFrame frame(16);
  const uint32_t f = flare, place = frame.top() - 12;
  const float x = f32(f + kFlarePoint), y = f32(f + kFlarePoint + 4);
  const float dx = 320.0f - x, dy = 240.0f - y, spread = f32(f + kFlareSpread);
  const uint8_t alpha = u8(f + kFlareAlpha);
  static constexpr uint32_t kSprites[] = {0x10800, 0x10900, 0x10A02};
  for (uint32_t k = 0; k < 3; ++k) {
    // For the flare at (160, 60) the step to the centre is (160, 180): the glow stays at the
    // point, and the ghosts fall at (256, 168) and, past the centre, at (352, 276).
    const float t = spread * static_cast<float>(k);
    put3(place, x + dx * t, y + dy * t, f32(f + kFlarePoint + 8));
    // The alpha goes through a shared byte, so it must be written before each sprite; the ghosts
    // get half the glow's.
    guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(k == 0 ? alpha : alpha >> 1));
    spriteDraw(0x2100000C, kSprites[k], gptr<float>(place), 0);
  }
}

} // namespace game
