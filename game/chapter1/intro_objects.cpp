// Chapter 1's introduction: its task record and creation on the camera path,
// the centre glow it draws in front of the camera, the small glow objects,
// the controllers' vibration and the hand-over to play.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter1::boss;

namespace {

const gptr<float> kCurrent(0);

void pair(uint32_t at, float size) {
  f32(at, size);
  f32(at + 4, size);
}

// Byte 0 of the camera record (its flat-view mode); nothing without a camera.
void camera_mode(uint8_t mode) {
  const uint32_t c = player::camera();
  if (c != 0)
    guest::write8(c + player::kCameraFlatView, mode);
}

} // namespace

int32_t ch1IntroCreate() {
  CARRIED_ENTRY("ch1IntroCreate", kCh1IntroCreate);
  camera_mode(0);
  const uint32_t d = taskCreate(kCh1IntroUpdate, kCh1IntroDraw, static_cast<int32_t>(kIntroSize), 5);
  if (d != 0) {
    set_destructor(d, kCh1IntroDestroy);
    u32(d + kIntroPath, pathCreate(gptr<uint8_t>(0x8C0DA6A8)).addr);
    f32(d + kIntroPathDistance, 0.0f);
    u32(d + kIntroPathStep, lit32(0x8C0953E4));
    pathAt(gptr<uint32_t>(u32(d + kIntroPath)), gptr<float>(d + kIntroCameraPosition),
           gptr<int32_t>(d + kIntroCameraTarget), gptr<int32_t>(d + kIntroCameraAngle4), 0.0f);
    cameraTargetSet(gptr<void>(d + kIntroCameraTarget));
    u8(d + kIntroPhase, 0);
    u32(d + kIntroFrames, 0);
    u16(d + kIntroPhaseSub, 0);
    u8(d + kIntroByte104, 0);
    f32(d + kIntroGlowJitter, 0.0f);
    f32(d + kIntroGlowSize, 0.0f);
    u8(d + kIntroGlowAlpha, 0);
    u8(d + kIntroStep, 0);
    u32(d + kIntroWord120, lit32(0x8C0953F0));
    u8(d + kIntroByte116, 120);
    u8(d + kIntroRingOn, 0);
    u8(d + kIntroByte320, 0);
    u32(d + kIntroWord324, 0);
    u8(d + kIntroByte240, 0);
    u32(d + kIntroWord244, lit32(0x8C0953F8));
    u32(d + kIntroWord248, lit32(0x8C0953FC));
    u32(d + kIntroWord252, lit32(0x8C095400));
    njPushMatrixEx();
    njGetMatrix(gptr<float>(d + kIntroStartMatrix));
    njPopMatrixEx();
    u8(d + kIntroStartDelay, 60);
  }
  ch1Bg00Flags(1);
  return carried::result(testing, ch1Bank4Sprites());
}

void ch1IntroDestroy(uint32_t data) {
  CARRIED_ENTRY("ch1IntroDestroy", kCh1IntroDestroy, data);
  pathFree(gptr<uint32_t>(u32(data + kIntroPath)));
}

void ch1IntroGlow(uint8_t alpha, float start, float spread) {
  CARRIED_ENTRY("ch1IntroGlow", kCh1IntroGlow, alpha, start, spread);
  const uint32_t g = taskCreate(kCh1IntroGlowUpdate, kCh1IntroGlowDraw, static_cast<int32_t>(kGlowSize), 0);
  if (g == 0)
    return;
  u8(g + kGlowAlpha, alpha);
  const float x = spread * randomFloat();
  const float y = spread * randomFloat();
  put3(g + kGlowPoint, x, y, start);
  f32(g + kGlowSpeed, randomFloat() * lit(0x8C094238) - lit(0x8C09423C));
}

void ch1IntroGlowUpdate(uint32_t glow) {
  CARRIED_ENTRY("ch1IntroGlowUpdate", kCh1IntroGlowUpdate, glow);
  const float z = f32(glow + kGlowPoint + 8) + f32(glow + kGlowSpeed);
  f32(glow + kGlowPoint + 8, z);
  if (z < 0.0f)
    taskEnd(glow);
}

void ch1IntroGlowDraw(uint32_t glow) {
  CARRIED_ENTRY("ch1IntroGlowDraw", kCh1IntroGlowDraw, glow);
  njPushMatrixEx();
  njTranslateEx(gptr<float>(glow + kGlowPoint));
  njRotateX(kCurrent, 0x4000);
  guest::write8(draw::kSpriteAlpha, u8(glow + kGlowAlpha));
  spriteDraw3D(0x21000000, 0x10A02, gptr<float>(0x8C0DA728), 0);
  njPopMatrixEx();
}

int32_t ch1IntroVibrate(uint8_t player) {
  CARRIED_ENTRY("ch1IntroVibrate", kCh1IntroVibrate, player);
  carried::StackFrame frame(12);
  for (uint32_t i = 5; i < 12; ++i)
    guest::write8(frame.top() - 12 + i, 0);
  return carried::result(testing, draw::vibrate_with_pattern(player, frame, {1, 0x81, 6, 30, 10}, 12));
}

void ch1IntroEnd() {
  CARRIED_ENTRY("ch1IntroEnd", kCh1IntroEnd);
  u32(stage::kScrollPosition, lit32(0x8C094308));
  u32(stage::kScrollSpeed, lit32(0x8C094310));
  u32(stage::kScrollTargetSpeed, lit32(0x8C094310));
  camera_mode(1);
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  for (uint8_t p = 0; p < 2; ++p) {
    const uint32_t P = player::record(p);
    if ((joined & (1u << p)) == 0 || P == 0)
      continue;
    u32(P + player::kPosition + 4, lit32(0x8C094320));
    u8(P + player::kFlags, u8(P + player::kFlags) & ~0x20u);
    playerTurnEffect(p);
    // Into play: steered, firing and drawn. A ship that starts in play in
    // the opening (or joins during it) still has all three bits of its
    // creation; only the respawn clears the hidden one, and a ship in play
    // never respawns before its first loss. Left hidden it would be neither
    // drawn nor filed for hits, so it could not be struck or absorb, and the
    // turn effect just made would end on its first update.
    u8(P + player::kFlags, u8(P + player::kFlags) & ~(player::kNoSteering | player::kNoButtons | player::kHidden));
  }
  guest::write8(stage::kPlayerHoldMask, 0);
}

void ch1IntroDraw(uint32_t data) {
  CARRIED_ENTRY("ch1IntroDraw", kCh1IntroDraw, data);
  carried::StackFrame frame(8);
  const uint32_t d = data, p = frame.top() - 8;
  pair(p, 0.0f);
  njPushMatrixEx();
  njTranslate(kCurrent, 0.0f, 0.0f, lit(0x8C095274));
  const float size = f32(d + kIntroGlowSize);
  if (size > 0.0f) {
    pair(p, f32(d + kIntroGlowJitter) * randomFloat() * lit(0x8C095280) + size);
    guest::write8(draw::kSpriteAlpha, u8(d + kIntroGlowAlpha));
    spriteDraw3D(0x21000000, 0x10900, gptr<float>(p), 0);
  }
  if (size > lit(0x8C09528C))
    pair(p, lit(0x8C09528C));
  const float depth = lit(0x8C095294);
  guest::write8(draw::kSpriteAlpha, u8(d + kIntroGlowAlpha) >> 1);
  const int32_t spin = 16 * guest::read8(core::kPlayFrameCount);
  spriteAtMatrixDepth(0x21000000, 0x10A01, gptr<float>(p), spin, depth);
  spriteAtMatrixDepth(0x21000000, 0x10A01, gptr<float>(p), -spin, depth);
  pair(p, lit(0x8C09529C) * randomFloat() + lit(0x8C0952A0));
  guest::write8(draw::kSpriteAlpha, u8(d + kIntroGlowAlpha));
  spriteAtMatrixDepth(0x21000000, 0x10800, gptr<float>(p), 0, depth);
  if (u8(d + kIntroRingOn) != 0) {
    pair(p, f32(d + kIntroRingScale));
    guest::write8(draw::kSpriteAlpha, 100);
    spriteAtMatrixDepth(0x21870000, 0x10903, gptr<float>(p), 0, depth);
  }
  njPopMatrixEx();
}

} // namespace game
