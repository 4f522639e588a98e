// Chapter 3's boss: a spinning ring machine that descends, swings to the
// centre, opens its fight under a hundred-second timer, turns its lasers on
// once its ring is thinned out, and either explodes or flies off.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

namespace {

// Lets the message about a player without a record be reported only once.
bool g_said_no_player = false;

// The boss's constant-material alpha for translucent draws, and the float
// its descent subtracts from its depth.
inline constexpr uint32_t kDepthShift = 0x8C1D153C;

uint16_t rd16(uint32_t a) { return guest::read16(a); }

// One drift step of a spin towards its bound in its direction.
void drift(uint32_t spin, uint32_t bound, uint32_t up) {
  // The bound is a magnitude, and the direction byte chooses between +bound and -bound. The spin
  // moves by one per call, also back down when the bound has shrunk: 10 with a bound of 8 becomes
  // 9. After a reversal, going from +16 to -16 takes 32 calls.
  int32_t s = rds(spin);
  const int32_t m = rd16(bound);
  if (guest::read8(up) != 0) {
    if (s < m)
      ++s;
    else if (s > m)
      --s;
  } else {
    if (s > -m)
      --s;
    else if (s < -m)
      ++s;
  }
  wrs(spin, s);
}

void setup(uint32_t B) {
  guest::write8(B + kBsTimerRunning, 0);
  guest::write8(B + kBsTimeUp, 0);
  guest::write32(B + kBsShellAlpha, guest::read32(0x8C0A988C));
  wrf(B + kBsFadeLevel, 0.0f);
  guest::write8(B + kBsTimedOut, 0);
  guest::write8(B + kBsBroken, 0);
  guest::write8(B + kBsDeathStep, 0);
  const uint32_t p = B + kBsPosition;
  wrf(p, 0.0f);
  guest::write32(p + 4, guest::read32(0x8C0A9890));
  guest::write32(p + 8, guest::read32(0x8C0A9894));
  guest::write32(B + kBsEntryAngle, 0);
  guest::write32(B + kBsTiltX, 0);
  wrs(B + kBsTurnY, -30720);
  guest::write32(B + kBsRollZ, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(B + kBsVelocity + i, 0.0f);
  guest::write32(B + kBsLaserAngle, 0x2000);
  guest::write32(B + kBsArmAngle, 0);
  guest::write32(B + kBsCoreAngle, 0);
  guest::write8(B + kBsLaserSpinUp, 0);
  guest::write8(B + kBsArmSpinUp, 0);
  guest::write8(B + kBsCoreSpinUp, 1);
  guest::write32(B + kBsLaserSpin, 0);
  guest::write32(B + kBsArmSpin, 0);
  guest::write32(B + kBsCoreSpin, 0);
  guest::write16(B + kBsLaserSpinMax, 16);
  guest::write16(B + kBsArmSpinMax, 16);
  guest::write16(B + kBsCoreSpinMax, 32);
  guest::write32(B + kBsShotSpeed, guest::read32(0x8C0A9898));
  guest::write32(B + kBsShotTurn, 0);
  guest::write16(B + kBsCounter, 0);
  // Set before descend runs in the same update, because descend may already advance the state to
  // 2.
  guest::write8(B + kBsState, 1);
  // These counts match the loop below: fourteen segments of alternating polarity, seven of each.
  // Their spacing of 4681 makes 65534 in all, just short of a full turn of 65536.
  guest::write8(B + kBsSegmentsLeft, 14);
  guest::write8(B + kBsPolarity1Left, 7);
  guest::write8(B + kBsPolarity2Left, 7);
  for (uint32_t i = 0; i < 14; ++i)
    ch3BossSegmentCreate(B, static_cast<uint8_t>(i & 1), i * 4681);
  guest::write8(B + kBsAttacking, 0);
  ch3BossArmCreate(B, 0, 0);
  ch3BossArmCreate(B, 0x4000, 1);
  ch3BossArmCreate(B, 0x8000, 0);
  ch3BossArmCreate(B, 0xC000, 1);
  // 255 means that the lasers have not been created yet. In the sound fields below, it means that
  // no sound is held.
  guest::write8(B + kBsLaserState, 255);
  guest::write8(B + kBsEntrySound, static_cast<uint8_t>(soundPlay(0, 262)));
  guest::write8(B + kBsChargeSound, 255);
  guest::write8(B + kBsHumSound, 255);
  guest::write8(B + kBsLaserSound, 255);
}

void descend(uint32_t B) {
  const uint32_t p = B + kBsPosition;
  wrf(p + 4, rdf(p + 4) - lit(0x8C0A98A8));
  // The depth is worked out afresh from a constant and the current shift, so it doesn't build up
  // over the updates.
  wrf(p + 8, lit(0x8C0A9894) - rdf(kDepthShift));
  guest::write32(B + kBsTurnY, guest::read32(B + kBsTurnY) + 64);
  if (rdf(p + 4) < lit(0x8C0A98B0)) {
    // The place and turn reached here become the starting pose that approach shrinks to zero.
    copy_words(B + kBsHome, p, 3);
    guest::write32(B + kBsHomeTurn, guest::read32(B + kBsTurnY));
    guest::write8(B + kBsState, 2);
  }
}

void approach(uint32_t B) {
  const uint32_t home = B + kBsHome, p = B + kBsPosition;
  // The home pose itself keeps descending and turning at a steady rate, and the visible pose below
  // is a shrinking share of it. That way the descent flows into the swing instead of stopping
  // first.
  wrf(home + 4, rdf(home + 4) - lit(0x8C0A9988));
  wrf(home + 8, lit(0x8C0A9990) - rdf(kDepthShift));
  guest::write32(B + kBsHomeTurn, guest::read32(B + kBsHomeTurn) + 64);
  if (rdf(B + kBsShellAlpha) < 1.0f)
    wrf(B + kBsShellAlpha, rdf(B + kBsShellAlpha) + lit(0x8C0A9994));
  // The fade starts only in the last quarter of the swing, after the angle has passed 0x6000.
  if (rds(B + kBsEntryAngle) > 0x6000 && rdf(B + kBsFadeLevel) < 1.0f)
    wrf(B + kBsFadeLevel, rdf(B + kBsFadeLevel) + lit(0x8C0A9998));
  const int32_t angle = rds(B + kBsEntryAngle) + 256;
  wrs(B + kBsEntryAngle, angle);
  // At 256 per update, the angle gets here on the 128th update. Position and turn are then set to
  // exact zeros and both levels to exactly 1, which removes any overshoot from the steps above.
  if (angle >= 0x8000) {
    // The timer is handed the addresses of the running and time-up bytes. Running is still 0 here;
    // entry_show sets it when the fight opens.
    bossTimerCreate(Word(B), Word(B + kBsTimerRunning), Word(B + kBsTimeUp), 100);
    for (uint32_t i = 0; i < 12; i += 4)
      wrf(p + i, 0.0f);
    guest::write32(B + kBsTurnY, 0);
    wrf(B + kBsShellAlpha, 1.0f);
    wrf(B + kBsFadeLevel, 1.0f);
    guest::write8(B + kBsAttacking, 1);
    ch3BossWalls(B);
    guest::write8(B + kBsState, 3);
    return;
  }
  // 1 + cos falls smoothly from 2 at angle 0 to 0 at 0x8000, so the boss eases out of its home
  // pose and comes to rest at the origin.
  const float k = lit(0x8C0A99A0) * (1.0f + njCos(angle));
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(p + i, k * rdf(home + i));
  wrs(B + kBsTurnY, cpu::ftrc(k * static_cast<float>(rds(B + kBsHomeTurn))));
}

void entry_show(uint32_t B) {
  // The counter is still 0 from setup, as the descent and swing don't use it. Each value occurs
  // once, so each cue below plays once.
  const uint16_t c = rd16(B + kBsCounter);
  switch (c) {
  case 30:
    soundEffect(0, 261);
    break;
  case 115:
    soundEffect(0, 262);
    break;
  case 130:
    soundEffect(0, 263);
    break;
  case 90:
    sequenceStop(0);
    break;
  case 120:
    sequencePlay(0, 2);
    break;
  default:
    break;
  }
  guest::write16(B + kBsCounter, static_cast<uint16_t>(c + 1));
  // The state lasts 182 updates, counts 0 to 181. The counter is cleared because fight measures
  // its own timing from 0.
  if (c >= 181) {
    guest::write8(B + kBsTimerRunning, 1);
    guest::write16(B + kBsCounter, 0);
    guest::write8(B + kBsState, 4);
  }
}

void lasers(uint32_t B) {
  const uint16_t counter = rd16(B + kBsCounter);
  if (guest::read8(B + kBsLaserState) == 255) {
    // The lasers wait while at least seven segments remain and both polarities still have some.
    // They start at six left, or sooner if one polarity is wiped out: losing all seven of one kind
    // is enough even with seven left.
    if (guest::read8(B + kBsSegmentsLeft) >= 7 && guest::read8(B + kBsPolarity1Left) != 0 &&
        guest::read8(B + kBsPolarity2Left) != 0) {
      // Until the lasers have warmed up, their mount uses the same spin bound as the arms.
      guest::write16(B + kBsLaserSpinMax, rd16(B + kBsArmSpinMax));
      return;
    }
    guest::write8(B + kBsLaserState, 0);
    for (uint32_t k = 0; k < 4; ++k) {
      // Each laser gets the addresses of its own origin and angle and of the shared state byte.
      // ch3BossUpdate rewrites the origins and angles on every update, and a single write to the
      // state reaches all four.
      enemyLaserCreate(lit(0x8C0A9BC4), 1, k % 2 == 0 ? 34 : 17, Word(B), Word(B + kBsLaserOrigins + 12 * k),
                       Word(B + kBsLaserAngles + 4 * k), Word(B + kBsLaserState), 90);
      guest::write8(B + kBsLaserSound, static_cast<uint8_t>(soundPlay(B + kBsPosition, 266)));
    }
    guest::write16(B + kBsLaserTimer, 0);
    return;
  }
  // The warm-up covers counts 0 to 180. The sounds start at 90, and the spin direction flips once,
  // when the count reaches 180. After that the timer stays at 181 and the code below runs.
  const uint16_t t = rd16(B + kBsLaserTimer);
  if (t <= 180) {
    guest::write16(B + kBsLaserSpinMax, rd16(B + kBsArmSpinMax));
    if (static_cast<int16_t>(t) == 90) {
      guest::write8(B + kBsChargeSound, static_cast<uint8_t>(soundPlay(0, 264)));
      guest::write8(B + kBsHumSound, static_cast<uint8_t>(soundPlay(0, 265)));
    }
    guest::write16(B + kBsLaserTimer, static_cast<uint16_t>(t + 1));
    if (t + 1 == 180)
      guest::write8(B + kBsLaserSpinUp, guest::read8(B + kBsLaserSpinUp) ^ 1);
    return;
  }
  const int32_t table = static_cast<int16_t>(rd16(kLaserSpinTable + 2 * difficulty()));
  // The bound grows as segments are lost. With a table value of 10, six segments left give 84 and
  // one left gives 134. Zero segments can't occur here, because fight returns before calling this.
  guest::write16(B + kBsLaserSpinMax,
                 static_cast<uint16_t>((8 - static_cast<int32_t>(guest::read8(B + kBsSegmentsLeft))) * table + 64));
  // fight drifts the same spin on the remaining counts, the multiples of four, once the counter is
  // past 128. Together the two give the laser mount a step on every update, while the arms and
  // core get one in four.
  if ((counter & 3) != 0)
    drift(B + kBsLaserSpin, B + kBsLaserSpinMax, B + kBsLaserSpinUp);
  int32_t a = angleDiff(guest::read32(B + kBsLaserAngle), static_cast<unsigned short>(guest::read32(B + kBsArmAngle)));
  if (a < 0)
    a = -a;
  // Arms and lasers both repeat every quarter turn, so only the offset within a quarter matters.
  // The range picks its middle half: a difference of 0x6000 leaves 0x2000, and the hum plays.
  const int32_t m = a & 0x3FFF;
  if (m >= 0x1000 && m <= 0x3000) {
    if (guest::read8(B + kBsHumSound) == 255)
      guest::write8(B + kBsHumSound, static_cast<uint8_t>(soundPlay(0, 265)));
  } else if (guest::read8(B + kBsHumSound) != 0) {
    sequenceStop(guest::read8(B + kBsHumSound));
    guest::write8(B + kBsHumSound, 255);
  }
}

void steer(uint32_t B) {
  const uint32_t p0 = player::record(0), p1 = player::record(1);
  // These defaults stand when nobody has joined. The x steering then still acts as if the target
  // were at positive x, while the y branch takes the path for nobody in play.
  float tx = 1.0f, ty = 1.0f;
  bool in_play = false;
  const uint8_t joined = guest::read8(stage::kJoinedPlayers);
  switch (joined) {
  case 1:
    tx = rdf(p0 + 96);
    ty = rdf(p0 + 100);
    in_play = guest::read8(p0 + 3) == 2;
    break;
  case 2:
    tx = rdf(p1 + 96);
    ty = rdf(p1 + 100);
    in_play = guest::read8(p1 + 3) == 2;
    break;
  case 3: {
    const float k = lit(0x8C0A9E94);
    // With two players, x steering uses their summed position times one factor, and both must be
    // in play for the y steering below.
    tx = (rdf(p0 + 96) + rdf(p1 + 96)) * k;
    ty = (rdf(p0 + 100) + rdf(p1 + 100)) * k;
    in_play = guest::read8(p0 + 3) == 2 && guest::read8(p1 + 3) == 2;
    break;
  }
  default:
    break;
  }
  const uint32_t p = B + kBsPosition, v = B + kBsVelocity;
  // Only the sign of the target's x matters. The velocity changes by a fixed step while it's still
  // on the near side of its limit, so a change of side reverses the boss gradually.
  if (tx > 0.0f && rdf(v) > lit(0x8C0A9F00))
    wrf(v, rdf(v) - lit(0x8C0A9F04));
  if (tx <= 0.0f && rdf(v) < lit(0x8C0A9F48))
    wrf(v, rdf(v) + lit(0x8C0A9F4C));
  wrf(p, rdf(p) + rdf(v));
  // At either edge the position is held and the velocity cleared, so no speed is stored up against
  // the limit.
  if (rdf(p) < lit(0x8C0A9F50)) {
    guest::write32(p, guest::read32(0x8C0A9F50));
    wrf(v, 0.0f);
  } else if (rdf(p) > lit(0x8C0A9FB8)) {
    guest::write32(p, guest::read32(0x8C0A9FB8));
    wrf(v, 0.0f);
  }
  if (!in_play) {
    // Without a target, y is scaled on each update instead of being steered, and the vertical
    // speed is dropped so that it doesn't carry over.
    wrf(p + 4, rdf(p + 4) * lit(0x8C0AA0E8));
    wrf(v + 4, 0.0f);
    return;
  }
  if (joined == 3) {
    const float x0 = rdf(p0 + 96), y0 = rdf(p0 + 100), x1 = rdf(p1 + 96), y1 = rdf(p1 + 100);
    // For y the target is the player farther from the origin, not the combined position. Squares
    // suffice to compare: (3, 4) gives 25 and (0, 6) gives 36, so the second is chosen. A tie also
    // goes to the second.
    const bool first = x0 * x0 + y0 * y0 > x1 * x1 + y1 * y1;
    tx = first ? x0 : x1;
    ty = first ? y0 : y1;
  }
  const float d = njSqrt(tx * tx + ty * ty);
  wrf(B + kBsTargetDistance, d);
  // A target near the origin gives no vertical push; y is scaled as in the case without a target.
  // Farther out, the sign of its y selects which way the velocity is stepped.
  if (d <= lit(0x8C0AA014)) {
    wrf(p + 4, rdf(p + 4) * lit(0x8C0AA074));
    wrf(v + 4, 0.0f);
  } else if (ty > 0.0f) {
    if (rdf(v + 4) < lit(0x8C0AA018))
      wrf(v + 4, rdf(v + 4) + lit(0x8C0AA01C));
  } else if (rdf(v + 4) > lit(0x8C0AA03C)) {
    wrf(v + 4, rdf(v + 4) - lit(0x8C0AA040));
  }
  wrf(p + 4, rdf(p + 4) + rdf(v + 4));
}

void fight(uint32_t B) {
  // While the flag is set, both bounds are halved on every update down to a floor. An arm bound of
  // 64 goes to 32, then 16, and stays there; the core stops at 32.
  if ((guest::read8(stage::kBattleFlags) & 4) != 0) {
    uint16_t arm = static_cast<uint16_t>(rd16(B + kBsArmSpinMax) / 2);
    if (arm <= 15)
      arm = 16;
    guest::write16(B + kBsArmSpinMax, arm);
    uint16_t core = static_cast<uint16_t>(rd16(B + kBsCoreSpinMax) / 2);
    if (core <= 31)
      core = 32;
    guest::write16(B + kBsCoreSpinMax, core);
  }
  // Time is checked before the segments, so if both run out together the boss leaves instead of
  // exploding. Either way the new state starts on the next update, and lasers and steering are
  // skipped in this one.
  if (guest::read8(B + kBsTimeUp) != 0) {
    guest::write8(B + kBsTimedOut, 1);
    guest::write8(B + kBsState, 7);
    return;
  }
  if (guest::read8(B + kBsSegmentsLeft) == 0) {
    guest::write8(B + kBsState, 5);
    return;
  }
  lasers(B);
  const uint16_t counter = rd16(B + kBsCounter);
  // The three spins hold still at first. The first count that passes both tests is 132, and each
  // one after that is four later.
  if (counter >= 129 && (counter & 3) == 0) {
    drift(B + kBsLaserSpin, B + kBsLaserSpinMax, B + kBsLaserSpinUp);
    drift(B + kBsArmSpin, B + kBsArmSpinMax, B + kBsArmSpinUp);
    drift(B + kBsCoreSpin, B + kBsCoreSpinMax, B + kBsCoreSpinUp);
  }
  if (counter >= 257)
    steer(B);
  // If the lasers have not appeared by count 3000, all three spins reverse. Once they exist, this
  // is skipped.
  if (static_cast<int16_t>(counter) == 3000 && guest::read8(B + kBsLaserState) == 255) {
    guest::write8(B + kBsLaserSpinUp, guest::read8(B + kBsLaserSpinUp) ^ 1);
    guest::write8(B + kBsArmSpinUp, guest::read8(B + kBsArmSpinUp) ^ 1);
    guest::write8(B + kBsCoreSpinUp, guest::read8(B + kBsCoreSpinUp) ^ 1);
  }
  guest::write16(B + kBsCounter, static_cast<uint16_t>(counter + 1));
}

void destroyed(uint32_t B) {
  sequenceStop(guest::read8(B + kBsLaserSound));
  sequenceStop(guest::read8(B + kBsEntrySound));
  sequenceStop(guest::read8(B + kBsChargeSound));
  if (guest::read8(B + kBsHumSound) != 255)
    sequenceStop(guest::read8(B + kBsHumSound));
  guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
  // The timer was given this byte's address in approach, so the write is visible to it too. fight
  // no longer runs, so it can't be taken for a timeout here.
  guest::write8(B + kBsTimeUp, 1);
  // ch3BossDraw leaves out the shell once this is set.
  guest::write8(B + kBsBroken, 1);
  for (uint32_t n = 0; n < 2; ++n) {
    const uint32_t r = player::record(n);
    // A player whose create failed has no record: the bit would go to address 1.
    if (r == 0) {
      core::sayOnce(g_said_no_player, "ch3BossUpdate: a player has no record; its flags are left alone");
      continue;
    }
    guest::write8(r + 1, guest::read8(r + 1) | 0x40);
  }
  // The four lasers hold this byte's address. timed_out writes the same value when the boss
  // leaves.
  guest::write8(B + kBsLaserState, 128);
  bossStateSet(1);
  guest::write8(B + kBsAttacking, 0);
  soundPlay(0, 261);
  guest::write16(B + kBsCounter, 0);
  guest::write8(B + kBsState, 6);
}

// Point and velocity of one explosion of the death sequence.
void blast_place(uint32_t B, uint32_t P, float length, uint32_t r) {
  // Only x and y are placed around the boss here. The caller has to fill in the depth at P + 8
  // afterwards.
  vectorFromAngle(length, static_cast<int32_t>(r), gptr<float>(P));
  wrf(P, rdf(P) + rdf(B + kBsPosition));
  wrf(P + 4, rdf(P + 4) + rdf(B + kBsPosition + 4));
}

void death_sequence(uint32_t B, uint32_t top) {
  // Two three-float vectors side by side in the update's stack frame: a blast's place and its
  // velocity.
  const uint32_t P = top - 0x18, V = top - 0x0C;
  const uint16_t counter = rd16(B + kBsCounter);
  const int32_t c = counter;
  const uint32_t p = B + kBsPosition;
  if (counter <= 314 && (counter & 3) == 0) {
    // The random numbers are drawn into locals in a fixed order. Drawn as call arguments, their
    // order would be up to the compiler, and the sequence could change.
    const uint32_t r = randomNext();
    const float f = randomFloat();
    // The blasts spread in stages: the factor c75 + 1 is 1 up to count 74 and reaches 5 at 300.
    // The velocity's factor goes from 1 to 4 in steps of a hundred counts.
    const int32_t c75 = static_cast<int32_t>(divs32(counter, 75));
    blast_place(B, P, static_cast<float>(c75 + 1) * (lit(0x8C0AA348) * f + lit(0x8C0AA34C)), r);
    wrf(P + 8, rdf(p + 8) + lit(0x8C0AA354));
    const int32_t c100 = static_cast<int32_t>(divs32(counter, 100));
    // The same angle r serves place and velocity, so a blast's motion lies along the line on which
    // it was set off from the boss.
    vectorFromAngle(static_cast<float>(c100 + 1) * lit(0x8C0AA358), static_cast<int32_t>(r), gptr<float>(V));
    guest::write32(V + 8, guest::read32(0x8C0AA35C));
    const float g = randomFloat();
    const uint32_t r1 = randomNext(), r2 = randomNext();
    const float scale =
        (lit(0x8C0AA368) + lit(0x8C0AA364) * static_cast<float>(360 - c)) * (lit(0x8C0AA358) * g + lit(0x8C0AA36C));
    // The two types alternate from blast to blast: 34 at count 0, 162 at 4, 34 again at 8. The
    // masked random term ranges from -256 to 255.
    effectExplosion((counter & 4) == 0 ? 34 : 162, gptr<int32_t>(P), gptr<int32_t>(V), static_cast<int32_t>(r1),
                    static_cast<int32_t>(r2 & 0x1FF) - 256, 0.0f, lit(0x8C0AA370), scale);
  }
  guest::write32(B + kBsTiltX, guest::read32(B + kBsTiltX) - 24);
  guest::write32(B + kBsRollZ, guest::read32(B + kBsRollZ) + 16);
  ch3BossSpinDown(B);
  wrf(p, rdf(p) * lit(0x8C0AA378));
  wrf(p + 4, rdf(p + 4) * lit(0x8C0AA378));
  wrf(p + 8, rdf(p + 8) - lit(0x8C0AA37C));
  // Until count 150 a second series of blasts goes off on even counts. After that the step rises
  // by one per update and stops at 16, reached at count 166, when ch3BossDraw stops drawing the
  // core.
  if (counter > 150) {
    const uint8_t step = guest::read8(B + kBsDeathStep);
    if (step <= 15)
      guest::write8(B + kBsDeathStep, static_cast<uint8_t>(step + 1));
  } else if ((counter & 1) == 0) {
    const uint32_t r = randomNext();
    const float f = randomFloat();
    blast_place(B, P, lit(0x8C0AA49C) * f + lit(0x8C0AA4A0), r);
    guest::write32(P + 8, guest::read32(p + 8));
    wrf(V, 0.0f);
    wrf(V + 4, 0.0f);
    guest::write32(V + 8, guest::read32(0x8C0AA4A8));
    const float g = randomFloat();
    const uint32_t r1 = randomNext(), r2 = randomNext();
    const float scale =
        (lit(0x8C0AA4A8) + lit(0x8C0AA4B0) * static_cast<float>(360 - c)) * (lit(0x8C0AA4B4) * g + lit(0x8C0AA4B8));
    effectExplosion(34, gptr<int32_t>(P), gptr<int32_t>(V), static_cast<int32_t>(r1),
                    static_cast<int32_t>(r2 & 0x1FF) - 256, 0.0f, lit(0x8C0AA4BC), scale);
  }
  guest::write16(B + kBsCounter, static_cast<uint16_t>(counter + 1));
  // Happens once, as the counter passes 180. The matrix handed over is the one ch3BossDraw stores
  // while drawing the body.
  if (counter == 180)
    bossDeathCreate(Word(B), Word(B + kBsBodyMatrix), lit(0x8C0AA4C0));
}

void timed_out(uint32_t B) {
  guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
  sequenceStop(guest::read8(B + kBsChargeSound));
  if (guest::read8(B + kBsHumSound) != 255)
    sequenceStop(guest::read8(B + kBsHumSound));
  guest::write8(B + kBsLaserState, 128);
  // leaving builds its speed up from zero, so the drift left over from the fight has to be cleared
  // first.
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(B + kBsVelocity + i, 0.0f);
  guest::write8(B + kBsAttacking, 0);
  guest::write8(B + kBsState, 8);
}

void leaving(uint32_t B) {
  const uint32_t p = B + kBsPosition, v = B + kBsVelocity;
  // The departure has two stages. The boss first gains speed in depth alone; once that reaches its
  // limit it also gains vertical speed, and it ends and unlocks the stage when y falls below the
  // last bound.
  if (rdf(v + 8) <= lit(0x8C0AA560)) {
    if (rdf(v + 4) > lit(0x8C0AA6A4))
      wrf(v + 4, rdf(v + 4) - lit(0x8C0AA6A8));
    wrf(p + 8, rdf(p + 8) + rdf(v + 8));
    wrf(p + 4, rdf(p + 4) + rdf(v + 4));
    if (rdf(p + 4) < lit(0x8C0AA6AC)) {
      taskEnd(B);
      stageUnlock();
    }
  } else {
    wrf(v + 8, rdf(v + 8) - lit(0x8C0AA564));
    wrf(p + 8, rdf(p + 8) + rdf(v + 8));
  }
  ch3BossSpinDown(B);
}

} // namespace

void ch3BossCreate() {
  CARRIED_ENTRY("ch3BossCreate", kBossCreate);
  const uint32_t B = taskCreate(kBossUpdate, kBossDraw, kBossSize, 3);
  // Only the state is set here. State 0 makes the first update run setup, which fills in the other
  // fields.
  if (B != 0)
    guest::write8(B + kBsState, 0);
}

void ch3BossUpdate(gptr<uint8_t> boss) {
  CARRIED_ENTRY("ch3BossUpdate", kBossUpdate, boss);
  carried::StackFrame frame(344);
  const uint32_t B = boss.addr;
  switch (guest::read8(B + kBsState)) {
  case 0:
    // No update is lost between states here: setup is followed by the first descent step, just as
    // destroyed and timed_out run straight into the first step of what follows them.
    setup(B);
    descend(B);
    break;
  case 1:
    descend(B);
    break;
  case 2:
    approach(B);
    break;
  case 3:
    entry_show(B);
    break;
  case 4:
    fight(B);
    break;
  case 5:
    destroyed(B);
    death_sequence(B, frame.top());
    break;
  case 6:
    death_sequence(B, frame.top());
    break;
  case 7:
    timed_out(B);
    leaving(B);
    break;
  case 8:
    leaving(B);
    break;
  default:
    break;
  }
  // The slot is sign-extended, so a stored 255 is passed on as -1. The result replaces the slot,
  // which keeps the field up to date on each update.
  const int8_t slot = static_cast<int8_t>(guest::read8(B + kBsLaserSound));
  guest::write8(B + kBsLaserSound, static_cast<uint8_t>(sequencePlaying(static_cast<uint32_t>(slot), 266)));
  // The angles advance after the state's code, so a spin changed in this update already counts.
  // The spins are signed, and adding them as unsigned words still turns backwards through
  // wraparound.
  const uint32_t laser = guest::read32(B + kBsLaserAngle) + guest::read32(B + kBsLaserSpin);
  guest::write32(B + kBsLaserAngle, laser);
  guest::write32(B + kBsArmAngle, guest::read32(B + kBsArmAngle) + guest::read32(B + kBsArmSpin));
  guest::write32(B + kBsCoreAngle, guest::read32(B + kBsCoreAngle) + guest::read32(B + kBsCoreSpin));
  for (uint32_t k = 0; k < 4; ++k) {
    // The four lasers sit a quarter turn apart on a circle around the boss's current x and y.
    // Their depth is fixed at 0, whatever the boss's own.
    const uint32_t a = laser + k * 0x4000;
    const uint32_t o = B + kBsLaserOrigins + 12 * k;
    vectorFromAngle(lit(0x8C0AA6C0), static_cast<int32_t>(a), gptr<float>(o));
    wrf(o, rdf(o) + rdf(B + kBsPosition));
    wrf(o + 4, rdf(o + 4) + rdf(B + kBsPosition + 4));
    wrf(o + 8, 0.0f);
    guest::write32(B + kBsLaserAngles + 4 * k, a);
  }
}

void ch3BossDraw(uint32_t boss) {
  CARRIED_ENTRY("ch3BossDraw", kBossDraw, boss);
  const uint32_t B = boss, p = B + kBsPosition;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rdf(p), rdf(p + 4), rdf(p + 8) - player::planeDepth());
  njRotateX(gptr<float>(0), 0x4000);
  // The shell is drawn before the tilt, turn and roll below, so it stays level while the body
  // swings or tumbles.
  if (guest::read8(B + kBsBroken) == 0) {
    const float alpha = rdf(B + kBsShellAlpha);
    if (alpha >= 1.0f) {
      modelDraw(2, 0x40003);
    } else {
      // Below full alpha the level goes into the shared model colour and the draw uses a different
      // flag word.
      wrf(draw::kModelColour, alpha);
      modelDraw(0x20000002, 0x40003);
    }
  }
  njRotateX(gptr<float>(0), rds(B + kBsTiltX));
  njRotateY(gptr<float>(0), rds(B + kBsTurnY));
  njRotateZ(gptr<float>(0), rds(B + kBsRollZ));
  // Taken after the body's rotations but before the laser mount's own, so the stored matrix
  // doesn't include that spin.
  njGetMatrix(gptr<float>(B + kBsBodyMatrix));
  // The push and pop keep the laser mount's turn out of the core, which spins by its own angle
  // from the same body matrix.
  njPushMatrixEx();
  njRotateY(gptr<float>(0), rds(B + kBsLaserAngle));
  modelDraw(1, 0x40002);
  njPopMatrixEx();
  if (guest::read8(B + kBsDeathStep) <= 15) {
    njPushMatrixEx();
    njRotateY(gptr<float>(0), rds(B + kBsCoreAngle));
    njGetMatrix(gptr<float>(B + kBsCoreMatrix));
    modelDraw(1, 0x40006);
    njPopMatrixEx();
  }
  njPopMatrixEx();
}

void ch3BossSpinDown(uint32_t boss) {
  CARRIED_ENTRY("ch3BossSpinDown", kBossSpinDown, boss);
  // Acts on every second play frame only, so a spin of 32 takes 64 frames to die down.
  if ((guest::read8(core::kPlayFrameCount) & 1) != 0)
    return;
  for (const uint32_t field : {kBsLaserSpin, kBsArmSpin, kBsCoreSpin}) {
    const int32_t s = rds(boss + field);
    // Moves one towards zero from either side, and the test for zero keeps a stopped part from
    // starting again.
    if (s != 0)
      wrs(boss + field, s > 0 ? s - 1 : s + 1);
  }
}

} // namespace game
