// Chapter 1's introduction timeline: the camera's flight along its path, the
// ships' approach, the music and the hand-over (the phases), and beside them
// the staging of light, fog, the charge at the centre, the glows and the
// flare (the steps).
#include "game/bullets/effects.h"
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"

namespace game::chapter1::boss {

namespace {

// Two light settings kept in the record's unnamed middle: the light as the
// introduction found it, and the lit setting it mixes toward while charging.
constexpr uint32_t kIntroLightFrom = 124, kIntroLightTo = 176;
// The charge lasts the frames counted down in byte 116.
constexpr uint32_t kChargeFrames = 120;

void ease_ship(uint32_t P, uint32_t offset, int32_t frames, uint32_t target) {
  easeFloat(0, gptr<uint8_t>(0), gptr<float>(P + offset), frames, lit(target));
}

void lights_keep(uint32_t d) {
  // A setting is the current light without its direction (words 2 to 4).
  for (uint32_t i = 0, w = 0; w < 16; ++w) {
    if (w >= 2 && w <= 4)
      continue;
    const uint32_t word = guest::read32(draw::kLightsCurrent + 4 * w);
    u32(d + kIntroLightFrom + 4 * i, word);
    u32(d + kIntroLightTo + 4 * i, i >= 2 && i <= 5 ? 0x3F800000 : word);
    ++i;
  }
}

// The staging: 0 the fade from black, the fog and the flare; 1 the charge at
// the centre with its lights and particles; 2 the release, its ring and the
// glows; 3 done.
void staging(uint32_t d, uint32_t frame_top) {
  const uint32_t light = frame_top - 64, colour = frame_top - 48;
  switch (u8(d + kIntroStep)) {
  case 0:
    fadeTo(0, 0, 0, 0, 120);
    fogColorSet(0, 0, 0);
    fogTableSet(f32(d + kIntroWord244), f32(d + kIntroWord248));
    lights_keep(d);
    ch1Flare1();
    u8(d + kIntroStep, 1);
    break;
  case 1: {
    const uint8_t left = u8(d + kIntroByte116);
    const float t = static_cast<float>(kChargeFrames - left) / static_cast<float>(kChargeFrames);
    lightsMix(t, gptr<int32_t>(d + kIntroLightFrom), gptr<int32_t>(d + kIntroLightTo));
    copy3(light, d + kIntroCameraPosition);
    put3(colour, t, t, t);
    lightAdd(1, gptr<float>(light), gptr<float>(colour), 0.0f, f32(d + kIntroWord248));
    lightAdd(2, gptr<float>(light), gptr<float>(colour), f32(d + kIntroWord244), f32(d + kIntroWord248));
    if (u8(d + kIntroGlowAlpha) < 254)
      u8(d + kIntroGlowAlpha, u8(d + kIntroGlowAlpha) + 2);
    f32(d + kIntroGlowSize, f32(d + kIntroGlowSize) + f32(d + kIntroWord120));
    f32(d + kIntroGlowJitter, f32(d + kIntroGlowSize) * 0.25f);
    const uint32_t angle_x = randomNext() & 0x7FFF;
    const uint32_t angle2 = randomNext();
    chargeParticleCreate(0, d, d + kIntroByte104, d + kIntroStartMatrix, angle_x, angle2, f32(d + kIntroWord244),
                         f32(d + kIntroWord248), f32(d + kIntroWord252));
    u8(d + kIntroByte116, left - 1);
    if (left == 1) {
      u8(d + kIntroByte104, 1);
      u8(d + kIntroRingOn, 1);
      f32(d + kIntroRingScale, 1.0f);
      for (uint32_t i = 0; i < 8; ++i)
        ch1IntroGlow(u8(d + kIntroGlowAlpha), f32(d + kIntroWord244), f32(d + kIntroWord248));
      u8(d + kIntroStep, 2);
    }
    break;
  }
  case 2: {
    f32(d + kIntroRingScale, f32(d + kIntroRingScale) + 0.25f);
    const uint8_t alpha = u8(d + kIntroGlowAlpha);
    u8(d + kIntroGlowAlpha, alpha <= 4 ? 0 : alpha - 4);
    if (u8(d + kIntroGlowAlpha) == 0) {
      f32(d + kIntroGlowSize, 0.0f);
      u8(d + kIntroRingOn, 0);
      ch1Bg00Flags(0);
      u8(d + kIntroStep, 3);
    }
    break;
  }
  default:
    break;
  }
}

} // namespace

} // namespace game::chapter1::boss

namespace game {

using namespace chapter1::boss;

void ch1IntroUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1IntroUpdate", kCh1IntroUpdate, data);
  carried::StackFrame frame(344);
  const uint32_t d = data;
  const uint8_t delay = u8(d + kIntroStartDelay);
  if (delay != 0) {
    u8(d + kIntroStartDelay, delay - 1);
    return;
  }
  u32(d + kIntroFrames, u32(d + kIntroFrames) + 1);
  f32(d + kIntroPathDistance, f32(d + kIntroPathDistance) + f32(d + kIntroPathStep));
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  switch (u8(d + kIntroPhase)) {
  case 0:
    if (f32(d + kIntroPathDistance) > lit(0x8C0943FC)) {
      soundPlay(0, 16);
      u32(d + kIntroPathDistance, lit32(0x8C094404));
      u32(stage::kScrollSpeed, lit32(0x8C09440C));
      u32(stage::kScrollTargetSpeed, lit32(0x8C094410));
      u32(stage::kScrollSpeedStep, lit32(0x8C094418));
      // Not negative while that player has joined: its index, else -1.
      u8(d + kIntroPlayerFlag, (joined & 1) != 0 ? 0 : 0xFF);
      u8(d + kIntroPlayer1Flag, (joined & 2) != 0 ? 1 : 0xFF);
      for (uint32_t p = 0; p < 2; ++p)
        if ((joined & (1u << p)) != 0) {
          ease_ship(player::record(p), player::kPosition, 60, 0x8C094550);
          ease_ship(player::record(p), player::kPosition + 4, 60, 0x8C094554);
        }
      u8(d + kIntroPhase, 1);
    }
    break;
  case 1:
    if (f32(d + kIntroPathDistance) > lit(0x8C094644)) {
      if (guest::read8(core::kDemoFlag) == 0) {
        sequenceSetSpeed(static_cast<uint8_t>(sequencePlay(0, 1)), static_cast<int16_t>(65400), 0);
        if ((joined & 1) != 0)
          ch1IntroVibrate(0);
        if ((joined & 2) != 0)
          ch1IntroVibrate(1);
      }
      const uint32_t flags[2] = {kIntroPlayerFlag, kIntroPlayer1Flag};
      const uint32_t targets[2] = {0x8C094660, 0x8C09466C};
      for (uint32_t p = 0; p < 2; ++p)
        if (static_cast<int8_t>(u8(d + flags[p])) >= 0) {
          ease_ship(player::record(p), player::kPosition, 180, targets[p]);
          ease_ship(player::record(p), player::kPosition + 4, 120, 0x8C094668);
        }
      cameraTargetRelease(180);
      u8(d + kIntroPhase, 2);
    }
    break;
  case 2: {
    const uint32_t c = player::camera();
    if (c == 0 || guest::read8(c + player::kCameraEaseBusy) == 0) {
      stageUnlock();
      u8(d + kIntroPhase, 3);
    }
    break;
  }
  case 3: {
    const uint16_t sub = u16(d + kIntroPhaseSub) + 1;
    u16(d + kIntroPhaseSub, sub);
    if (sub == 500)
      taskEnd(d);
    break;
  }
  default:
    break;
  }
  // The camera follows the path until the release hands it back.
  if (u8(d + kIntroPhase) <= 1) {
    pathAt(gptr<uint32_t>(u32(d + kIntroPath)), gptr<float>(d + kIntroCameraPosition),
           gptr<int32_t>(d + kIntroCameraTarget), gptr<int32_t>(d + kIntroCameraAngle4), f32(d + kIntroPathDistance));
    // Where the view looks from the camera: toward the stage's point.
    const uint32_t angles = frame.top() - 8;
    pointsAngles(gptr<float>(d + kIntroCameraPosition), gptr<float>(stage::kStagePosition), gptr<int32_t>(angles),
                 gptr<int32_t>(angles + 4));
  }
  staging(d, frame.top());
}

} // namespace game
