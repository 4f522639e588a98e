// Chapter 1's opening: two models with scrolling textures above the camera
// that turn level, a queue of three eases of the stage's tilt, the level's
// fade-in, and at its end a screen-wide colour wipe and the stage's release.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter1::boss;

namespace {

// Plays the opening as a task that moves through states 0 to 5, first by the stage's scroll and
// then by a timer. Along the way it starts eases of its own pitch and of the stage's tilt, then a
// second task that raises the fade level, and at the end a third that wipes the screen as the
// stage is unlocked. The draw functions only read what the updates left in the task data. The
// stage's tilt and its busy byte are shared with background 03, which waits for that byte to
// clear.
const gptr<float> kCurrent(0);

// A vertex of a 2-D polygon: x, y, z and an ARGB colour.
void vertex(uint32_t at, float x, float y, float z, uint32_t colour) {
  put3(at, x, y, z);
  // The colour at byte 12 makes a vertex 16 bytes long, so a quad's corners lie at 0, 16, 32 and
  // 48.
  u32(at + 12, colour);
}

void polygon(uint32_t mode, uint32_t quad, uint32_t turned) {
  uint32_t drawn = quad;
  // On a vertical screen a turned copy is drawn and the quad itself stays as it was. `turned`
  // needs room for 64 bytes.
  if (guest::read8(core::kVerticalScreen) != 0) {
    polygonTurn(gptr<float>(quad), gptr<float>(turned), 4);
    drawn = turned;
  }
  njDrawPolygon2DExStart(static_cast<int32_t>(mode));
  njDrawPolygon2DExSetData(gptr<float>(drawn), 4);
  njDrawPolygon2DExEnd();
}

} // namespace

void ch1OpeningCreate() {
  CARRIED_ENTRY("ch1OpeningCreate", kCh1OpeningCreate);
  const uint32_t d = taskCreate(kCh1OpeningUpdate, kCh1OpeningDraw, static_cast<int32_t>(kOpeningSize), 0);
  if (d == 0)
    return;
  u8(d + kOpeningState, 0);
  u8(d + kOpeningScrollStep, 2);
  f32(d + kOpeningOne, 1.0f);
  u16(d + kOpeningTimer, 0);
  u32(d + kOpeningHeight, lit32(0x8C092F58));
  // This is -0x1800, or -33.75 degrees; state 1 of the update eases it to 0.
  u32(d + kOpeningPitch, 0xFFFFE800);
  u32(d + kOpeningYaw, 0);
  // The table's address is used without a test, so bank 4 must be loaded before the opening is
  // created.
  const uint32_t entries = guest::read32(core::kBanks + 4 * core::kBankSize + core::kBankModels);
  // Byte 32 is entry 1's object (20 + 12) and byte 52 entry 2's (40 + 12), the same models that
  // the draw shows as 0x40001 and 0x40002.
  u32(d + kOpeningStrips0, uvStripsFind(gptr<uint32_t>(guest::read32(entries + 32))).addr);
  u32(d + kOpeningStrips1, uvStripsFind(gptr<uint32_t>(guest::read32(entries + 52))).addr);
  set_destructor(d, kCh1OpeningDestroy);
}

void ch1OpeningDestroy(uint32_t data) {
  CARRIED_ENTRY("ch1OpeningDestroy", kCh1OpeningDestroy, data);
  syFree_8c0687f8(gptr<void>(u32(data + kOpeningStrips0)));
  syFree_8c0687f8(gptr<void>(u32(data + kOpeningStrips1)));
}

void ch1OpeningDraw(uint32_t data) {
  CARRIED_ENTRY("ch1OpeningDraw", kCh1OpeningDraw, data);
  njPushMatrixEx();
  // Following the camera in all three axes keeps the models at a fixed distance, with only the
  // height changing.
  njTranslate(kCurrent, camera_position(0), camera_position(1) + f32(data + kOpeningHeight), camera_position(2));
  njRotateY(kCurrent, s32(data + kOpeningYaw));
  njRotateX(kCurrent, s32(data + kOpeningPitch));
  modelDraw(0x40000000, 0x40001);
  modelDraw(0x40000000, 0x40002);
  njPopMatrixEx();
}

void ch1FadeLevelIn() {
  CARRIED_ENTRY("ch1FadeLevelIn", kCh1FadeLevelIn);
  guest::write8(draw::kFogKind, 1);
  fadeLevelSet(0.0f);
  const uint32_t t = taskCreate(kCh1FadeLevelInUpdate, 0, 4, 5);
  if (t != 0)
    f32(t, 0.0f);
}

void ch1FadeLevelInUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1FadeLevelInUpdate", kCh1FadeLevelInUpdate, data);
  float level = f32(data) + lit(0x8C092F90);
  // The clamp makes the last level set exactly 1.0, whatever the step adds up to.
  if (level > 1.0f) {
    level = 1.0f;
    taskEnd(data);
  }
  f32(data, level);
  fadeLevelSet(level);
}

void ch1ScreenQuads() {
  CARRIED_ENTRY("ch1ScreenQuads", kCh1ScreenQuads);
  const uint32_t t = taskCreate(kCh1ScreenQuadsUpdate, kCh1ScreenQuadsDraw, static_cast<int32_t>(kQuadsSize), 0);
  if (t == 0)
    return;
  f32(t + kQuadsProgress, 0.0f);
  u8(t + kQuadsRed, 200);
  u8(t + kQuadsGreen, 145);
  u8(t + kQuadsBlue, 100);
}

void ch1ScreenQuadsDraw(uint32_t data) {
  CARRIED_ENTRY("ch1ScreenQuadsDraw", kCh1ScreenQuadsDraw, data);
  carried::StackFrame frame(64);
  const uint32_t turned = frame.top() - 64;
  spriteMode(0);
  if (f32(data + kQuadsProgress) < lit(0x8C0928D4))
    polygon(0, data + kQuads0, turned);
  polygon(1, data + kQuads1, turned);
}

void ch1OpeningUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1OpeningUpdate", kCh1OpeningUpdate, data);
  const uint32_t d = data;
  const float s = guest::read_float(stage::kScrollPosition);
  // The timer step: +1, tested on the value before.
  const auto timer_above = [d](uint32_t frames) {
    const uint16_t t = u16(d + kOpeningTimer);
    // The old value is compared, so from 0 a limit of 54 is first passed on the 56th call, when
    // the old value is 55.
    u16(d + kOpeningTimer, t + 1);
    return t > frames;
  };
  switch (u8(d + kOpeningState)) {
  case 0:
    if (lit(0x8C092E8C) < s)
      u8(d + kOpeningState, 1);
    break;
  case 1:
    if (lit(0x8C092E90) < s) {
      easeWord(0, gptr<uint8_t>(0), gptr<int32_t>(d + kOpeningPitch), 0, 300);
      u16(d + kOpeningTimer, 0);
      u8(d + kOpeningState, 2);
    }
    break;
  case 2:
    if (timer_above(900)) {
      const gptr<uint8_t> busy(stage::kStageFlags + 15);
      const gptr<int32_t> tilt(stage::kStageView + 24);
      // The targets are about -93, 38 and 0 degrees, and the durations add up to 900.
      easeWord(0x80, busy, tilt, -17000, 325);
      easeWord(0x80, busy, tilt, 7000, 375);
      easeWord(0x80, busy, tilt, 0, 200);
      u8(d + kOpeningState, 3);
      u16(d + kOpeningTimer, 0);
    }
    break;
  // This must come before timer_above, which changes the timer; the exact match then starts the
  // fade just once.
  case 3:
    if (u16(d + kOpeningTimer) == 480)
      ch1FadeLevelIn();
    if (timer_above(800)) {
      u8(d + kOpeningState, 4);
      u16(d + kOpeningTimer, 0);
    }
    break;
  case 4:
    if (timer_above(54)) {
      ch1ScreenQuads();
      stageUnlock();
      u8(d + kOpeningState, 5);
    }
    break;
  case 5:
    // The return keeps the code below from scrolling strips of a task that has been ended.
    taskEnd(d);
    return;
  default:
    break;
  }
  // From state 3 on the models climb by 1 per update until they reach the limit.
  if (u8(d + kOpeningState) > 2 && f32(d + kOpeningHeight) < lit(0x8C092EA8))
    f32(d + kOpeningHeight, f32(d + kOpeningHeight) + 1.0f);
  uvStripsScroll(gptr<uint32_t>(u32(d + kOpeningStrips0)), 0, 1);
  uvStripsScroll(gptr<uint32_t>(u32(d + kOpeningStrips1)), 0, static_cast<int16_t>(u8(d + kOpeningScrollStep)));
}

void ch1ScreenQuadsUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1ScreenQuadsUpdate", kCh1ScreenQuadsUpdate, data);
  const uint32_t t = data;
  float progress = f32(t + kQuadsProgress);
  if (progress > lit(0x8C092BA4)) {
    taskEnd(t);
    return;
  }
  progress += lit(0x8C092BAC);
  f32(t + kQuadsProgress, progress);
  // Only channels below 200 rise, by 1 per update: red starts at 200 and stays, green needs 55
  // updates and blue 100, which turns the colour towards grey.
  if (progress > lit(0x8C092BB0))
    for (const uint32_t c : {kQuadsRed, kQuadsGreen, kQuadsBlue})
      if (u8(t + c) < 200)
        u8(t + c, u8(t + c) + 1);
  // The edge x moves left as progress grows. The second quad fades from solid at x to clear at x +
  // w.
  const float x = lit(0x8C092BB4) - progress, w = lit(0x8C092BB8), h = lit(0x8C092BC0), z = lit(0x8C092BBC);
  const uint32_t rgb = static_cast<uint32_t>(u8(t + kQuadsRed)) << 16 |
                       static_cast<uint32_t>(u8(t + kQuadsGreen)) << 8 | u8(t + kQuadsBlue);
  // The top byte is alpha: the starting colour is 0xFFC89164 when solid and 0x00C89164 when clear.
  const uint32_t solid = 0xFF000000 | rgb;
  const uint32_t q1 = t + kQuads1;
  vertex(q1, x + w, 0.0f, z, rgb);
  vertex(q1 + 16, x, 0.0f, z, solid);
  vertex(q1 + 32, x + w, h, z, rgb);
  vertex(q1 + 48, x, h, z, solid);
  // This holds just while x is above 0, when there is still a solid area between the screen's left
  // side and the edge.
  if (progress < lit(0x8C092BB4)) {
    const uint32_t q0 = t + kQuads0;
    vertex(q0, x, 0.0f, z, solid);
    vertex(q0 + 16, 0.0f, 0.0f, z, solid);
    vertex(q0 + 32, x, h, z, solid);
    vertex(q0 + 48, 0.0f, h, z, solid);
  }
}

} // namespace game
