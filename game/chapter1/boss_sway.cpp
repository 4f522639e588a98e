// Chapter 1's boss: its side-to-side sway, the launch of a pair of helpers,
// and the orders to fire that it gives them in turn.
#include "game/chapter1/boss_common.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter1::boss;

// Position comes straight from the phase and is not accumulated: x follows its sine and the height
// the sine of twice the phase, so the boss rises and dips twice for one trip from side to side.
// The phase grows by kBossSwayAmount, so an amount of 0 leaves the boss where it is. At 65536
// units a turn, an amount of 128 gives a cycle of 512 calls.
void ch1BossSway(uint32_t boss) {
  CARRIED_ENTRY("ch1BossSway", kCh1BossSway, boss);
  const uint32_t phase = u32(boss + kBossSwayPhase) + u32(boss + kBossSwayAmount);
  u32(boss + kBossSwayPhase, phase);
  const int32_t angle = static_cast<int32_t>(phase);
  f32(boss + kBossPosition, njSin(angle) * lit(0x8C08F294));
  const float height = njSin(static_cast<int32_t>(2 * phase)) * lit(0x8C08F298);
  f32(boss + kBossPosition + 4, height + lit(0x8C08F29C));
  const float yaw = njSin(angle) * lit(0x8C08F2A0);
  u32(boss + kBossRotation + 4, static_cast<uint32_t>(cpu::ftrc(lit(0x8C08F2A4) - yaw)));
}

void ch1BossHelpers(uint32_t boss, char polarity_a, char polarity_b) {
  CARRIED_ENTRY("ch1BossHelpers", kCh1BossHelpers, boss, polarity_a, polarity_b);
  carried::StackFrame frame(48);
  const uint32_t start = frame.top() - 48, first = frame.top() - 32, second = frame.top() - 16;
  put3(start, f32(boss + kBossPosition), f32(boss + kBossPosition + 4) + lit(0x8C08F360),
       f32(boss + kBossPosition + 8));
  copy3(first, 0x8C0DA24C);
  copy3(second, 0x8C0DA258);
  // Each helper is given the address of its order byte, so an order left from an earlier pair,
  // such as 64 or 128, has to be wiped before the new pair is made.
  u8(boss + kBossHelperCommandA, 0);
  u8(boss + kBossHelperCommandB, 0);
  ch1BossHelperCreate(boss + kBossHelperCommandA, start, first, polarity_a);
  ch1BossHelperCreate(boss + kBossHelperCommandB, start, second, polarity_b);
  u16(boss + kBossHelperFireCount, 0);
  u16(boss + kBossHelperFireDelay, 0);
  u8(boss + kBossHelperShots, 0);
  soundEffect(0, 260);
}

void ch1BossHelperFire(uint32_t boss, uint16_t wait) {
  CARRIED_ENTRY("ch1BossHelperFire", kCh1BossHelperFire, boss, wait);
  const uint16_t count = u16(boss + kBossHelperFireCount);
  // With a wait of 60, counts 0 to 60 pass in silence and the 62nd call is the first that can
  // fire.
  if (count > wait) {
    const uint16_t delay = u16(boss + kBossHelperFireDelay);
    if (delay != 0) {
      u16(boss + kBossHelperFireDelay, delay - 1);
    } else {
      const uint8_t shots = u8(boss + kBossHelperShots);
      // An even shot number picks B, so B fires first and the two then alternate.
      const uint32_t command = boss + ((shots & 1) != 0 ? kBossHelperCommandA : kBossHelperCommandB);
      u8(command, u8(command) | 1);
      u8(boss + kBossHelperShots, shots + 1);
      // A table value of n gives n calls of counting down and the next shot on the call after.
      u16(boss + kBossHelperFireDelay, guest::read16(0x8C0DA2DC + 2 * difficulty()));
    }
  }
  u16(boss + kBossHelperFireCount, count + 1);
}

} // namespace game
