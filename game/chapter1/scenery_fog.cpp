// Chapter 1's atmosphere: the far-fog task that pins the fog's far distance,
// and the boss area's change of light and fog.
#include <bit>

#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"

namespace game {

using namespace chapter1::boss;

// Pins the fog's far distance through a task that writes it anew in each update, and starts the
// boss area's fades of light and fog. Background 03 triggers those fades once, when it leaves its
// state 3. Both fades build a block of settings on the guest stack and pass its address on. The
// task and the fog fade share the current fog settings in guest memory, and the task's update has
// no ending condition of its own.
uint32_t ch1FogFar() {
  CARRIED_ENTRY("ch1FogFar", chapter1::kCh1FogFar);
  return carried::result(testing, taskCreate(kCh1FogFarUpdate, 0, 0, 5));
}

void ch1FogFarUpdate() {
  CARRIED_ENTRY("ch1FogFarUpdate", kCh1FogFarUpdate);
  const uint32_t far = lit32(0x8C092FF8);
  guest::write32(draw::kFogCurrent + draw::kFogFar, far);
  // The near distance is read afresh, so changes to it are kept while the far one stays pinned.
  fogTableSet(guest::read_float(draw::kFogCurrent + draw::kFogNear), std::bit_cast<float>(far));
}

void ch1BossLightFog() {
  CARRIED_ENTRY("ch1BossLightFog", kCh1BossLightFog);
  ch1BossLightFade();
  ch1BossFogFade();
}

void ch1BossLightFade() {
  CARRIED_ENTRY("ch1BossLightFade", kCh1BossLightFade);
  carried::StackFrame frame(draw::kLightSettingSize);
  const uint32_t s = frame.top() - draw::kLightSettingSize;
  // This is the bit pattern of 1.0f; the block is filled as raw words because it mixes integers
  // and floats.
  const uint32_t one = 0x3F800000;
  const uint32_t words[13] = {0xA180,
                              0x5700,
                              one,
                              one,
                              one,
                              one,
                              lit32(0x8C093D34),
                              one,
                              lit32(0x8C093D3C),
                              lit32(0x8C093D40),
                              lit32(0x8C093D44),
                              lit32(0x8C093D48),
                              lit32(0x8C093D48)};
  for (uint32_t i = 0; i < 13; ++i)
    u32(s + 4 * i, words[i]);
  lightsFadeTo(gptr<int32_t>(s), 90);
}

void ch1BossFogFade() {
  CARRIED_ENTRY("ch1BossFogFade", kCh1BossFogFade);
  const uint32_t fog = draw::kFogCurrent, distance = lit32(0x8C093DD0);
  u8(fog, 0);
  u8(fog + 1, 0);
  u8(fog + 2, 0);
  // Near and far start equal, and the block below carries the same distance as its fifth word.
  u32(fog + draw::kFogNear, distance);
  u32(fog + draw::kFogFar, distance);
  carried::StackFrame frame(draw::kFogSettingSize);
  const uint32_t s = frame.top() - draw::kFogSettingSize;
  const uint32_t words[6] = {lit32(0x8C093DD8), lit32(0x8C093DDC), lit32(0x8C093DE0), lit32(0x8C093DE4), distance, 0};
  for (uint32_t i = 0; i < 6; ++i)
    u32(s + 4 * i, words[i]);
  fogFadeTo(gptr<float>(s), 300);
}

} // namespace game
