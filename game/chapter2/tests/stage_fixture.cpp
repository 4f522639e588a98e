/*
 * Builds the guest state that the chapter's enemies need to run frame by frame without real banks,
 * sound or drawing, and gives the tests helpers to feed and inspect them. SetUp has to run before
 * a test spawns anything: it empties the hit and scenery lists, fills in image constants and puts
 * recording doubles in place of services. A test then writes a parameter block, hands its address
 * to a creator, runs frames, and reads the recorded calls or the task records back from guest
 * memory.
 */
#include "game/chapter2/tests/stage_fixture.h"

#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"

namespace ch2test {

using namespace game::chapter2::stage;

namespace {

// Twelve spheres of 16 bytes are laid out from here, up to 0x8C33F0BF, which stays below the
// parameter blocks at 0x8C340000.
constexpr uint32_t kSpheres = 0x8C33F000;

} // namespace

void StageTest::SetUp() {
  ChapterTest::SetUp();
  game::hitSlotsInit();
  game::hitListsClear();
  game::sceneryClear();
  for (uint32_t i = 0; i < 5; ++i)
    guest::write32(game::enemies::kScriptGroups + 4 * i, 0);
  image->u8(game::enemies::kHitGaugeSlot, 255, "gauge slot");
  // The filing's view margins and sphere units, wide enough for the tests.
  image->f32(0x8C078FF0, 0.5f, "kind-0 radius unit, bound");
  image->f32(0x8C07910C, 0.25f, "kind-0 radius unit, placed");
  image->f32(0x8C079184, 1000.0f, "view margin x");
  image->f32(0x8C079188, 1000.0f, "view margin y");
  for (uint32_t k = 0; k < 3; ++k)
    image->u32(game::enemies::kHitEntryWords + 4 * k, 4, "placed words per entry kind");
  // One sphere in every shape list the enemies hand on.
  uint32_t n = 0;
  // A list takes two words, so lists that start 8 bytes apart, such as 0x8C0D14D0 and 0x8C0D14D8,
  // don't overlap; a second sphere would run into the next list.
  for (uint32_t list : {0x8C0D14D0u, 0x8C0D14D8u, 0x8C0D14E0u, 0x8C0D14E8u, 0x8C0D1500u, 0x8C0D1518u, kCh2LaserShapesA,
                        kCh2LaserShapesB, kCh2ThinShapesA, kCh2ThinShapesB, kCh2SmallShapes, kCh2BigShapes}) {
    const uint32_t sphere = kSpheres + 16 * n++;
    image->u32(list, 0x81, "shape list: one sphere, the end");
    image->u32(list + 4, sphere, "shape list: the sphere");
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write_float(sphere + i, 0.0f);
    guest::write_float(sphere + 12, 1.0f);
  }
  for (uint32_t a : {0x8C07F91Cu, 0x8C07FBF8u, 0x8C07FE70u})
    image->f32(a, 1.0f, "death explosion size");
  for (uint32_t a : {0x8C07F86Cu, 0x8C07F870u, 0x8C07FB28u, 0x8C07FB2Cu, 0x8C07FDC0u, 0x8C07FDC4u, 0x8C07F864u,
                     0x8C07FB20u, 0x8C07FDB8u, 0x8C07FDB4u})
    image->f32(a, 1.0f, "glow size and place");
  for (uint32_t i = 0; i < 8; ++i)
    image->u16(game::enemies::kTreeDeathSounds + 2 * i, 40, "tree death sound");
  for (uint32_t a :
       {svc::kModelDraw,           svc::kSpriteDraw3D,       svc::kSpriteAtMatrixOffset, svc::kModelMotionStep,
        svc::kModelNodeTreeCreate, svc::kSoundPlay,          svc::kSoundEffect,          svc::kSequencePlay,
        svc::kEffectStop,          svc::kSequenceStop,       svc::kEffectFadeOut,        svc::kEffectSetPosition,
        svc::kBulletSpinCreate,    svc::kEffectFollowScaled, svc::kBulletFire,           svc::kEnemyDestroyed,
        svc::kEnemyKill,           svc::kEnemyExplosion,     svc::kBurstFixed,           svc::kEnemyDeathBullets,
        svc::kChainCount,          svc::kEnemyLaserFire,     svc::kEnemyLaserCreate,     svc::kLaserFireThin,
        svc::kStageUnlock})
    direct_double(a);
  direct_double(svc::kSequencePlaying).returns(255);
  // The answer reads clip at the time of the call, so a test can change it halfway and the next
  // model draw reports the new value.
  for (uint32_t a : {svc::kEnemyModelDrawMotion, svc::kEnemyModelDraw, svc::kEnemyModelDrawEach})
    direct_double(a).answers([this](const CallArgs&) {
      CallResult r{};
      r.int_word = clip;
      return r;
    });
}

uint32_t StageTest::params(uint32_t n, float x, float y, float z) {
  const uint32_t p = block(n);
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(p + i, 0);
  guest::write_float(p, x);
  guest::write_float(p + 4, y);
  guest::write_float(p + 8, z);
  return p;
}

// Bytes 24 to 31 take the pattern too, so a test that needs floats there has to write them after
// this call.
uint32_t StageTest::distinct_params(uint32_t n, float x, float y, float z) {
  const uint32_t p = params(n, x, y, z);
  for (uint32_t i = 12; i < 64; ++i)
    guest::write8(p + i, static_cast<uint8_t>(0x40 + i));
  return p;
}

std::vector<uint32_t> StageTest::firsts(uint32_t address) {
  std::vector<uint32_t> out;
  for (const auto& c : calls(address))
    out.push_back(c.words[0]);
  return out;
}

// An ended task stays in its list until a later frame removes it, so being listed is no proof that
// it runs.
bool StageTest::alive(uint32_t data) {
  return guest::read8(data - game::core::kTaskHeader + game::core::kTaskCountdown) == 0;
}

} // namespace ch2test
