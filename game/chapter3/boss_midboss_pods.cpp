// The mid-boss's four pods: they ride its orbit, fire a shock ring and two
// chains of link bullets while it lets them, and on their death slow its gun
// and speed up the orbit of the others.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/bullets/globals.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

namespace {

// A chain's last bullet, forgotten once it is ending (or gone).
void chain_check(uint32_t pod, uint32_t field) {
  // Clearing a stale tail matters because chain_add writes into it. With 0 here, the next bullet
  // starts a fresh chain instead of having its link written into a task that is no longer a link
  // bullet.
  const uint32_t b = guest::read32(pod + field);
  if (b != 0 && !live(b, bullets::entry::kLinkBulletUpdate))
    guest::write32(pod + field, 0);
}

// One more bullet on a chain, linked behind the one before.
void chain_add(uint32_t pod, uint32_t field, uint32_t flags, uint8_t kind, uint32_t point, float width) {
  const uint32_t previous = guest::read32(pod + field);
  const uint32_t b = linkBulletCreate(pod, flags, kind, gptr<float>(point), lit(0x8C0A2FAC), width, 0x8000, previous);
  // The new bullet is given the older one when it is created, and here the older one gets its
  // forward link at +168. The field then moves on to the new bullet, which is the tail for the
  // next call.
  if (previous != 0)
    guest::write32(previous + 168, b);
  guest::write32(pod + field, b);
}

} // namespace

void ch3MidBossPodCreate(uint32_t boss, uint8_t index, int8_t polarity) {
  CARRIED_ENTRY("ch3MidBossPodCreate", kPodCreate, boss, index, polarity);
  const uint32_t P = taskCreate(kPodUpdate, kPodDraw, kPodSize, 3);
  if (P == 0)
    return;
  // Any nonzero polarity, of either sign, selects the second variant: 54 and model 0x30002 instead
  // of 53 and 0x30001.
  const uint8_t second = polarity != 0 ? 1 : 0;
  guest::write8(P + kPodDrawResult, 0);
  hitInitRegistered(gptr<void>(P), gptr<HitRecord>(P + kPodHit), static_cast<unsigned char>(53 + second), 240, 1,
                    gptr<HitEntry>(kPodShapes), gptr<HitEntry>(kPodShapes2));
  guest::write32(P + kPodDelta + 8, 0);
  guest::write32(P + kPodDelta + 4, 0);
  guest::write32(P + kPodDelta, 0);
  guest::write32(P + kPodModel, 0x30001 + second);
  guest::write8(P + kPodByte104, 0);
  guest::write8(P + kPodIndex, index);
  guest::write16(P + kPodChainTimer, 0);
  guest::write32(P + kPodMidBoss, boss);
  guest::write32(P + kPodChainA, 0);
  guest::write32(P + kPodChainB, 0);
  guest::write8(P + kPodRingShown, 0);
  // This comes last because placing reads the mid-boss and index fields written above.
  ch3MidBossPodPlace(P);
}

void ch3MidBossPodPlace(uint32_t pod) {
  CARRIED_ENTRY("ch3MidBossPodPlace", kPodPlace, pod);
  const uint32_t M = guest::read32(pod + kPodMidBoss);
  // The index spaces the pods a quarter turn apart, 0x10000 being a full turn: index 3 adds
  // 0xC000.
  const uint32_t a = guest::read32(M + kMbOrbitAngle) + guest::read8(pod + kPodIndex) * 0x4000u;
  const uint32_t p = pod + kPodPosition;
  copy_words(p, M + kMbPosition, 3);
  const float r = rdf(M + kMbOrbitRadius);
  // Sine goes to x and cosine to y, so angle 0 lies along +y. With an orbit angle of 0, pod 1 has
  // 0x4000 and sits at the mid-boss's x plus r. Depth stays as copied from the mid-boss.
  wrf(p, njSin(static_cast<int32_t>(a)) * r + rdf(p));
  wrf(p + 4, njCos(static_cast<int32_t>(a)) * r + rdf(p + 4));
}

void ch3MidBossPodUpdate(gptr<uint8_t> pod, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch3MidBossPodUpdate", kPodUpdate, pod, f4, f5, f6, f7);
  carried::StackFrame frame(288);
  const uint32_t top = frame.top();
  const uint32_t P = pod.addr;
  const uint32_t M = guest::read32(P + kPodMidBoss);
  // This must precede every other use of M. The pod ends with its mid-boss, with no kill effect or
  // sound and no change to the mid-boss's fields.
  if (!live(M, kMidBossUpdate)) {
    taskEnd(P);
    return;
  }
  const uint32_t hit = P + kPodHit;
  const uint32_t p = P + kPodPosition;
  hpGaugeSet(static_cast<int>(hit));
  if (guest::read16(hit + enemies::kHitPoints) == 0) {
    const uint32_t raise = top - 0x20;
    for (uint32_t i = 0; i < 3; ++i)
      guest::write16(raise + 2 * i, guest::read16(kPodOrbitRaise + 2 * i));
    // The task ends in this same branch, so each pod lowers the count once.
    guest::write8(M + kMbPodsAlive, static_cast<uint8_t>(guest::read8(M + kMbPodsAlive) - 1));
    guest::write16(M + kMbFireDelay, 60);
    // A difficulty above 2 reads the stack beside the copy, as the console does.
    guest::write32(M + kMbOrbitSpeedTarget,
                   guest::read32(M + kMbOrbitSpeedTarget) + guest::read16(raise + 2 * difficulty()));
    // kPodDelta still holds the step from the update before, as this branch returns ahead of its
    // recalculation.
    enemyKill(Word(0), static_cast<int>(hit), gptr<float>(p), gptr<float>(P + kPodDelta), 25, lit(0x8C0A2F8C), f5, f6,
              f7);
    soundPlay(p, 259);
    taskEnd(P);
    return;
  }
  // The delta first keeps the old place while the pod is moved, then becomes old minus new: going
  // from x 3 to x 5 leaves -2.
  copy_words(P + kPodDelta, p, 3);
  ch3MidBossPodPlace(P);
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(P + kPodDelta + i, rdf(P + kPodDelta + i) - rdf(p + i));
  // The tails are checked even while the pods hold fire, so one that ends during a pause is not
  // linked to when firing resumes.
  chain_check(P, kPodChainA);
  chain_check(P, kPodChainB);
  if (guest::read8(M + kMbPodsFiring) == 0)
    return;
  const uint8_t kind = guest::read8(hit + enemies::kHitKind);
  // The flag, cleared at creation, limits the pod to one ring even though this code is reached on
  // each firing update.
  if (guest::read8(P + kPodRingShown) == 0) {
    shockRingFire((kind & 2) == 0 ? 0x87 : 0x84, static_cast<int32_t>(p), gptr<uint32_t>(0), 31, 1.0f, 1.0f,
                  lit(0x8C0A2F9C), f7);
    guest::write8(P + kPodRingShown, 1);
  }
  // The test uses the count before the increment, so bullets go out at 0, 4, 8 and so on. The
  // 16-bit wrap from 65535 to 0 keeps that rhythm. The count stands still while the pods hold
  // fire.
  const uint16_t t = guest::read16(P + kPodChainTimer);
  guest::write16(P + kPodChainTimer, static_cast<uint16_t>(t + 1));
  if ((t & 3) != 0)
    return;
  const uint32_t q = top - 0x18;
  guest::write32(q, guest::read32(p));
  guest::write32(q + 4, guest::read32(p + 4));
  guest::write32(q + 8, guest::read32(0x8C0A2FA4));
  const uint8_t shot = (kind & 1) != 0 ? 17 : 34;
  chain_add(P, kPodChainA, 8, shot, q, lit(0x8C0A2FA8));
  // Both chains share the pod's x and y, and only the depth word changes between the two calls.
  guest::write32(q + 8, guest::read32(0x8C0A2FB4));
  chain_add(P, kPodChainB, 9, shot, q, lit(0x8C0A2F8C));
}

void ch3MidBossPodDraw(gptr<uint8_t> pod) {
  CARRIED_ENTRY("ch3MidBossPodDraw", kPodDraw, pod);
  carried::StackFrame frame(280);
  const uint32_t top = frame.top();
  const uint32_t P = pod.addr;
  const uint32_t p = P + kPodPosition;
  const uint32_t hit = P + kPodHit;
  const float x = rdf(p), y = rdf(p + 4), z = rdf(p + 8) - player::planeDepth();
  njPushMatrixEx();
  njTranslate(gptr<float>(0), x, y, z);
  njRotateX(gptr<float>(0), 0x4000);
  // The yaw word is never written: it holds what the allocator left there.
  njRotateY(gptr<float>(0), rds(P + kPodYaw));
  guest::write8(P + kPodDrawResult, static_cast<uint8_t>(enemyModelDraw(0x08000001, guest::read32(P + kPodModel),
                                                                        gptr<unsigned short>(hit))));
  // The hit record is filed only when the model draw returned 0.
  if (guest::read8(P + kPodDrawResult) == 0)
    hitFile(3, gptr<HitRecord>(hit));
  njPopMatrixEx();
  const uint32_t M = guest::read32(P + kPodMidBoss);
  if (guest::read8(M + kMbPodsFiring) == 0)
    return;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), x, y, z);
  njTranslate(gptr<float>(0), 0.0f, 1.0f, lit(0x8C0A2D00));
  const float s = 1.0f + randomFloat() * lit(0x8C0A2D08);
  const uint32_t scale = top - 0x14;
  wrf(scale, s);
  wrf(scale + 4, s);
  const uint8_t kind = guest::read8(hit + enemies::kHitKind);
  // Each sprite lasts two counts and the four repeat every eight: a timer of 6 gives 0x1070F, and
  // 8 is back at 0x1070C.
  const uint32_t sprite = 0x1070C + ((guest::read16(P + kPodChainTimer) >> 1) & 3);
  spriteAtMatrixDepth((kind & 1) == 0 ? 0x1840000 : 0x1870000, sprite, gptr<float>(scale), 0x8000, lit(0x8C0A2D0C));
  njPopMatrixEx();
}

} // namespace game
