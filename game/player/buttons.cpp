// The player's buttons: the release of homing lasers, the polarity switch and
// the shots, with the shots' tasks, their sparks and the release ring.
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/player/common.h"
#include "game/stage/globals.h"

namespace game {

using namespace player;
using namespace enemies;

// Serves the release request first, then the polarity switch, then the shots. The switch and a
// fired shot both return early, so neither of those calls reaches the countdown of kShotTimer at
// the end.
void playerButtons(gptr<Player> player) {
  CARRIED_ENTRY("playerButtons", 0x8C075F80, player);
  const uint32_t P = player.addr;
  const uint8_t p = guest::read8(P + kIndex);
  const uint32_t pos = P + kPosition;
  // A request made while the timer runs stays pending, because this branch does not clear it. A
  // release sets 15, so the next 15 calls only count down and the 16th can serve a new request.
  if (const uint8_t t = guest::read8(P + kReleaseTimer); t != 0) {
    guest::write8(P + kReleaseTimer, t - 1);
  } else if (guest::read8(P + kReleaseRequest) != 0) {
    // Energy is a 16-bit word per player, hence the stride of 2.
    const uint32_t energy = kEnergy + 2u * p;
    if (guest::read16(energy) >= 10) {
      const uint8_t colour = shot_colour(P);
      guest::write_float(P + kMotionFrame, 0.0f);
      const bool both = guest::read16(energy) >= 20;
      releaseFlareCreate(p, 0);
      if (both)
        releaseFlareCreate(p, 1);
      playerReleaseRing(p);
      // Energy is read again on each pass because playerSpendEnergy runs inside the loop. If each
      // call takes its 10, an energy of 35 gives three lasers and leaves 5, while 120 or more
      // gives the full 12.
      for (uint32_t i = 0; i < 12 && guest::read16(energy) >= 10; ++i) {
        playerLaserCreate(static_cast<char>(p), colour, gptr<float>(pos),
                          static_cast<int>(guest::read32(0x8C0D1238 + 4 * i)), lit(0x8C076078));
        callee::playerSpendEnergy(p, 10);
      }
      // Holds the shots back after a release. The value is already nonzero when the shot test
      // below runs, so no shot is fired in the same call.
      guest::write8(P + kShotTimer, 15);
      guest::write8(P + kReleaseTimer, 15);
      callee::soundEffect(pos, 2);
      guest::write8(stage::kBonusRankFlag + p, 0);
    }
    // Cleared even when there was too little energy, so a refused request is dropped rather than
    // served later.
    guest::write8(P + kReleaseRequest, 0);
  }
  if ((guest::read8(kInputPressed + 2u * p) & 0x20) != 0) {
    // The cast keeps the angle in 16 bits, so it wraps past 0xFFFF; 0x800 is one thirty-second of
    // that circle.
    guest::write16(P + kTurnAngle, static_cast<uint16_t>(guest::read16(P + kTurnAngle) + 0x800));
    guest::write32(P + kTurnRollFrom, 0);
    guest::write8(P + kFlags, guest::read8(P + kFlags) | kShrinking);
    guest::write8(P + kTurnFieldTimer, 4);
    // The roll ends at plus or minus 0x10000, with 0xFFFF0000 being -0x10000 as a signed word. The
    // polarity held before the switch picks the direction, and this function does not itself
    // change kPolarity.
    guest::write32(P + kTurnRollTo, guest::read8(P + kPolarity) == 0 ? 0xFFFF0000u : 0x10000u);
    guest::write8(P + kShipHit + kHitKind, 0x73);
    callee::soundEffect(pos, 4);
    return;
  }
  const bool held = (guest::read8(kPlayerInput + 2u * p) & 0x10) != 0;
  if (held && guest::read8(P + kShotTimer) == 0) {
    guest::write8(stage::kBonusRankFlag + p, 0);
    const uint8_t colour = shot_colour(P);
    // The vectors are built on the guest stack because playerShotCreate and effectFlash take guest
    // addresses. The lowest, the pair at top - 0x2C, still fits in the 0x30 bytes.
    carried::StackFrame frame(0x30);
    const uint32_t left = frame.top() - 0x0C, right = frame.top() - 0x18, velocity = frame.top() - 0x24;
    const uint32_t pair = frame.top() - 0x2C;
    const float x = x_of(pos), y = y_of(pos), z = z_of(pos);
    // The first shot of a burst is a single one and later ones are twin pairs. A timer of 6 is
    // counted down over six calls, so a held button fires again on the seventh; after a pair, the
    // 2 makes it the third.
    if (guest::read8(P + kShotBurst) == 0) {
      put3(left, x, y + lit(0x8C0761C0), z);
      put3(velocity, 0.0f, lit(0x8C0761C4), 0.0f);
      playerShotCreate(p, colour, gptr<float>(left), gptr<float>(velocity), 0);
      guest::write8(P + kShotTimer, 6);
      guest::write8(P + kShotBurst, 1);
    } else {
      const float d = lit(0x8C07627C);
      const float ty = y + lit(0x8C076280);
      put3(left, x - d, ty, z);
      put3(right, x + d, ty, z);
      put3(velocity, 0.0f, lit(0x8C076284), 0.0f);
      playerShotCreate(p, colour, gptr<float>(left), gptr<float>(velocity), 1);
      playerShotCreate(p, colour, gptr<float>(right), gptr<float>(velocity), 1);
      guest::write8(P + kShotTimer, 2);
    }
    // Uses the same two mode words, chosen by the same polarity test, as playerReleaseRing.
    const uint32_t mode = guest::read8(P + kPolarity) == 0 ? 0x1870000 : 0x1840000;
    guest::write32(pair, guest::read32(0x8C0D1268));
    guest::write32(pair + 4, guest::read32(0x8C0D126C));
    callee::effectFlash(0x80, mode, static_cast<int32_t>(P), P + kMuzzleLeft, pair, 0);
    callee::effectFlash(0x80, mode, static_cast<int32_t>(P), P + kMuzzleRight, pair, 0);
    callee::soundEffect(pos, 3);
    return;
  }
  // Letting go ends the burst and shortens the wait, and the countdown below still takes one more:
  // 6 becomes 2, then 1. The test for less than 5 keeps the unsigned byte from wrapping below
  // zero.
  if (!held && guest::read8(P + kShotBurst) != 0) {
    const uint8_t t = guest::read8(P + kShotTimer);
    guest::write8(P + kShotTimer, t < 5 ? 0 : t - 4);
    guest::write8(P + kShotBurst, 0);
  }
  if (const uint8_t t = guest::read8(P + kShotTimer); t != 0)
    guest::write8(P + kShotTimer, t - 1);
}

// Creates the task for one shot and copies position and velocity word by word, since the caller's
// vectors lie in a stack frame that ends with the call.
void playerShotCreate(int p, unsigned char colour, gptr<float> position, gptr<float> velocity, char twin) {
  CARRIED_ENTRY("playerShotCreate", 0x8C07760C, p, colour, position, velocity, twin);
  uint8_t fade = 0;
  if (guest::read8(stage::kSpecialMode) != 0) {
    // In this mode a single shot costs 2 and each twin 1, so a pair costs as much as a single. A
    // shot that cannot be paid for is still created, but with a fade count that playerShotDraw
    // runs down.
    const uint8_t cost = twin != 0 ? 1 : 2;
    if (guest::read16(kEnergy + 2 * static_cast<uint32_t>(p)) >= cost)
      callee::playerSpendEnergy(p, cost);
    else
      fade = 4;
  }
  const uint32_t S = taskCreate(entry::kShotUpdate, entry::kShotDraw, kShotSize, 2);
  if (S == 0)
    return;
  // Bit 3 marks the second player and the colour stays in the low bits, so colour 1 from player 1
  // gives 9. Update and draw test bit 0 for the colour.
  const auto kind = static_cast<uint8_t>(colour | (p != 0 ? 8 : 0));
  guest::write8(S + kShotOwner, static_cast<uint8_t>(p));
  guest::write8(S + kShotAge, 0);
  for (uint32_t i = 0; i < 12; i += 4) {
    guest::write32(S + kShotPosition + i, guest::read32(position.addr + i));
    guest::write32(S + kShotVelocity + i, guest::read32(velocity.addr + i));
  }
  guest::write8(S + kShotTwin, static_cast<uint8_t>(twin));
  // A single shot deals 2 and a twin 1, so both twins together equal one single shot.
  callee::hitInit(S + kShotHit, kind, 1, twin != 0 ? 1 : 2, twin != 0 ? 0x8C0D12F4 : 0x8C0D1354, 0);
  guest::write16(S + kShotHit + kHitFlags, guest::read16(S + kShotHit + kHitFlags) | 0x41);
  guest::write8(S + kShotSceneryStruck, 0);
  // Lets a shot that struck scenery be drawn once more: the next update lowers this to 0, and the
  // draw after it makes the spark and ends the task.
  guest::write8(S + kShotAfterglow, 1);
  guest::write8(S + kShotFade, fade);
}

// Moves the shot and tests it against scenery; what it struck is acted on in playerShotDraw. The
// test is written as not inside the bounds, so a NaN coordinate ends the shot too.
void playerShotUpdate(gptr<unsigned char> shot) {
  CARRIED_ENTRY("playerShotUpdate", 0x8C077478, shot);
  const uint32_t S = shot.addr;
  const uint32_t pos = S + kShotPosition;
  const float x = x_of(pos), y = y_of(pos), z = z_of(pos);
  if (!(x >= lit(0x8C0775E4) && x <= lit(0x8C0775E8) && y >= lit(0x8C0775EC) && y <= lit(0x8C0775F0))) {
    taskEnd(S);
    return;
  }
  const uint8_t kind = guest::read8(S + kShotHit + kHitKind);
  if ((guest::read8(stage::kBattleFlags) & 8) != 0) {
    carried::StackFrame frame(16);
    const uint32_t v = frame.top() - 12;
    const float f = lit(0x8C0775FC);
    const uint32_t vel = S + kShotVelocity;
    put3(v, x_of(vel) * f, y_of(vel) * f, z_of(vel) * f);
    callee::effectBurst((kind & 1) != 0 ? 7 : 4, pos, v, f, lit(0x8C077604));
    taskEnd(S);
    return;
  }
  if (guest::read8(S + kShotSceneryStruck) == 0) {
    carried::StackFrame frame(16);
    const uint32_t probe = frame.top() - 12;
    uint8_t struck = 0;
    // Probes four heights, from 2 above the shot to 1 below, at the position before this step's
    // move. The |= does not short-circuit, so sceneryHit runs for all four.
    for (const float dy : {2.0f, 1.0f, 0.0f, -1.0f}) {
      put3(probe, x, y + dy, z);
      struck |= callee::sceneryHit(probe) ? 1 : 0;
    }
    guest::write8(S + kShotSceneryStruck, struck);
    if (struck != 0)
      guest::write8(S + kShotAge, 0);
  } else {
    guest::write8(S + kShotAge, 0);
    guest::write8(S + kShotAfterglow, guest::read8(S + kShotAfterglow) - 1);
  }
  // Only the y component of the velocity moves the shot; x and z stay as created.
  guest::write_float(pos + 4, y_of(pos) + y_of(S + kShotVelocity));
  // A struck shot had its age set to 0 above, so it is held at 1 here.
  guest::write8(S + kShotAge, guest::read8(S + kShotAge) + 1);
}

// Settles hits first, then scenery, then the fade, and only a shot that survives all three is
// drawn and filed for collision.
void playerShotDraw(gptr<void> shot) {
  CARRIED_ENTRY("playerShotDraw", 0x8C07722C, shot);
  const uint32_t S = shot.addr;
  const uint32_t hit = S + kShotHit;
  const uint32_t pos = S + kShotPosition;
  const uint8_t r = guest::read8(hit + kHitBits);
  const uint8_t kind = guest::read8(hit + kHitKind);
  const uint8_t twin = guest::read8(S + kShotTwin);
  if (r != 0) {
    const bool large = (r & 0x80) != 0;
    // Strong means that the low two bits of the kind differ from bits 4 and 5 of the result. With
    // kind 0, 0x90 is strong and 0x80 is not; with kind 1, 0x90 is not.
    const bool strong = large && ((kind ^ (r >> 4)) & 3) != 0;
    shotSparkCreate(kind, gptr<float>(pos), large ? 1 : 0, strong ? 1 : 0);
    const auto sphere = static_cast<int8_t>(guest::read8(hit + kHitAttackSphere));
    if (twin == 0 && (sphere == 0 || sphere == -1)) {
      // A single shot is filed one last time with another shape before its task ends. The y is
      // stepped back by one velocity because the update has already moved the shot on.
      callee::hitInit(hit, kind, 1, 2, 0x8C0D137C, 0);
      guest::write16(hit + kHitFlags, guest::read16(hit + kHitFlags) | 0x51);
      float y = y_of(pos) - y_of(S + kShotVelocity);
      if (guest::read8(S + kShotAge) == 2)
        y -= 1.0f;
      guest::write_float(pos + 4, y);
      const AtPlane at(x_of(pos), y, z_of(pos));
      callee::hitFile(2, hit);
    }
    taskEnd(S);
    return;
  }
  if (guest::read8(S + kShotSceneryStruck) != 0 && guest::read8(S + kShotAfterglow) == 0) {
    callee::hitSoundRequest(1, pos);
    shotSparkCreate(kind, gptr<float>(pos), 0, 0);
    taskEnd(S);
    return;
  }
  uint8_t fade = guest::read8(S + kShotFade);
  if (fade != 0) {
    // Counting down before drawing gives alphas 192, 128 and 64 for a count of 4, and the fourth
    // draw ends the shot. Shifting the 4 itself would give 256, which does not fit the byte.
    guest::write8(S + kShotFade, --fade);
    if (fade == 0) {
      taskEnd(S);
      return;
    }
  }
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  uint32_t mode = (kind & 1) != 0 ? 0 : 0x810000;
  if (fade != 0) {
    mode |= 0x20000000;
    guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(fade << 6));
  }
  const uint8_t age = guest::read8(S + kShotAge);
  // The sprite changes every two ages and repeats after eight: age 1 shows 0x10D00, ages 2 and 3
  // show 0x10D01. Each twin value has its own 8-byte scale entry.
  callee::spriteAtMatrixDepth(mode, 0x10D00 + ((age >> 1) & 3), 0x8C0D1384 + 8u * twin, 0, 1.0f);
  // Comes after the sprite and before hitFile, so it shifts the matrix for the collision without
  // moving the picture.
  if (twin == 0 && age == 1)
    njTranslate(gptr<float>(0), 0.0f, lit(0x8C077474), 0.0f);
  callee::hitFile(2, hit);
}

// Both sizes use two consecutive patterns, the second reached by shotSparkUpdate adding 1. The
// strong argument matters only for a large spark, where it picks the scale.
void shotSparkCreate(unsigned int kind, gptr<float> position, char large, char strong) {
  CARRIED_ENTRY("shotSparkCreate", 0x8C07712C, kind, position, large, strong);
  const uint32_t K = taskCreate(entry::kShotSparkUpdate, entry::kShotSparkDraw, kSparkSize, 4);
  if (K == 0)
    return;
  guest::write8(K + kSparkAge, 0);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(K + kSparkPosition + i, guest::read32(position.addr + i));
  const bool first = (kind & 1) != 0;
  float scale = 1.0f, rise = 0.0f;
  if (large == 0) {
    guest::write32(K + kSparkMode, first ? 0 : 0x810000);
    guest::write32(K + kSparkPattern, 0x10B02);
    rise = lit(0x8C077228);
  } else {
    guest::write32(K + kSparkMode, (first ? 0 : 0x840000) | 0x1000000);
    guest::write32(K + kSparkPattern, 0x10B00);
    scale = strong != 0 ? 2.0f : lit(0x8C077224);
    rise = 2.0f;
  }
  guest::write_float(K + kSparkScale, scale);
  guest::write_float(K + kSparkScale + 4, scale);
  guest::write_float(K + kSparkRise, rise);
}

// The spark rises at ages 1 and 2 and ends at 3, so a large one with a rise of 2 climbs 4 in all.
void shotSparkUpdate(gptr<unsigned char> spark) {
  CARRIED_ENTRY("shotSparkUpdate", 0x8C0770E8, spark);
  const uint32_t K = spark.addr;
  const uint8_t age = static_cast<uint8_t>(guest::read8(K + kSparkAge) + 1);
  guest::write8(K + kSparkAge, age);
  if (age < 3) {
    guest::write_float(K + kSparkPosition + 4, y_of(K + kSparkPosition) + guest::read_float(K + kSparkRise));
    if (age == 2)
      guest::write32(K + kSparkPattern, guest::read32(K + kSparkPattern) + 1);
  } else {
    taskEnd(K);
  }
}

// The task address arrives as a signed int and is turned back into an unsigned guest address
// before offsets are added.
void shotSparkDraw(int spark) {
  CARRIED_ENTRY("shotSparkDraw", 0x8C077088, spark);
  const auto K = static_cast<uint32_t>(spark);
  const uint32_t pos = K + kSparkPosition;
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  callee::spriteAtMatrixDepth(guest::read32(K + kSparkMode), guest::read32(K + kSparkPattern), K + kSparkScale, 0,
                              1.0f);
}

// Fills the parameter block for shockRingCreate on the guest stack and returns its result, or 0
// when the player has no record.
uint32_t playerReleaseRing(unsigned int p) {
  CARRIED_ENTRY("playerReleaseRing", 0x8C075E3C, p);
  const uint32_t P = record(p);
  if (P == 0)
    return carried::result(testing, 0u);
  carried::StackFrame frame(0x50);
  // The block and its zero vector take the 0x40 bytes up to the top of the frame, and the two
  // pairs of ones take the 16 below it, which uses the 0x50 exactly.
  const uint32_t B = frame.top() - 0x40;
  for (const uint32_t pair : {B - 8, B - 16}) {
    guest::write_float(pair, 1.0f);
    guest::write_float(pair + 4, 1.0f);
  }
  // This word points at the player's live position, while the next three point into this frame and
  // hold only until the function returns.
  guest::write32(B + 0, P + kPosition);
  guest::write32(B + 4, B + 52);
  guest::write32(B + 8, B - 8);
  guest::write32(B + 12, B - 16);
  guest::write32(B + 16, 0);
  guest::write_float(B + 20, lit(0x8C075F14));
  guest::write_float(B + 24, lit(0x8C075F0C));
  guest::write_float(B + 28, lit(0x8C075F10));
  guest::write_float(B + 32, 1.0f);
  guest::write32(B + 36, 0);
  guest::write32(B + 40, guest::read8(P + kPolarity) == 0 ? 0x1870000 : 0x1840000);
  guest::write8(B + 44, 0);
  // As a signed 16-bit value this is -7.
  guest::write16(B + 46, 0xFFF9);
  guest::write8(B + 48, 0xFF);
  guest::write16(B + 50, 0);
  put3(B + 52, 0.0f, 0.0f, 0.0f);
  return carried::result(testing, callee::shockRingCreate(B, 31));
}

} // namespace game
