/*
 * Builds the guest world that the chapter's stage tests run in and gives them tools to drive and
 * read it. SetUp starts from the chapter base, resets the stage's globals and puts doubles in
 * place of the drawing, sound, effect and hit calls. A test then writes literals into the image
 * and parameter blocks into memory, spawns tasks, and runs them with frame() or by calling an
 * update directly. What happened is read back from the task lists, the scenery count and the
 * doubles' recorded calls. The model draw doubles answer with the fixture's clip, which lets a
 * test turn culling on and off between frames.
 */
#include "game/chapter3/tests/stage_fixture.h"

#include <bit>
#include <cstring>

#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace ch3test {

namespace {

using namespace callee;
// Guest addresses that get a double before each test. A double with no answer of its own set in
// SetUp can be given one by a test through at().
constexpr uint32_t kDoubled[] = {
    kSoundLoadBanks,
    kFadeSet,
    kFadeTo,
    kStageStart,
    kChapterReached,
    kModelDraw,
    kModelDrawMotion,
    kModelMotionStep,
    kModelMotionFrames,
    kSoundEffect,
    kSoundPlay,
    kSequencePlay,
    kSequenceSetVolume,
    kEnemyExplosion,
    kEffectExplosion,
    kEnemyLaserCreate,
    kBulletSpinCreate,
    kEffectFollowScaled,
    kEffectFadeOut,
    kEffectStop,
    kEffectSetPosition,
    kEnemyDestroyed,
    kEnemyKill,
    kHpGaugeSet,
    kRandomNext,
    kRandomFloat,
    kChargeParticleCreate,
    kBulletSpriteFireAt10504,
    kEffectFlash,
    kHomingBulletFire,
    kEffectFollow,
    kSpriteAtMatrixDepth,
    kTargetPlayerIndex,
    kGroupCount,
    kModelNodeTreeCreate,
    kEnemyModelDraw,
    kEnemyModelDrawMotion,
    kHitFile,
    kHitInit,
    kHitRegister,
    kBankLoadMode,
    kBankFree,
    kFogFadeTo,
    kLightsFadeTo,
    kFogTableSet,
    kFogColorSet,
    kFadeLevelSet,
    kLeftBandCreate,
    kScriptStart,
    kSpriteDraw3D,
};

} // namespace

void StageTest::SetUp() {
  // The base comes first: the writes and doubles below need the guest memory and the heap that it
  // sets up.
  ChapterTest::SetUp();
  guest::write_float(kCh3ScrollStep, kStep);
  guest::write32(kCh3MidBossPointer, 0);
  guest::write8(game::core::kDifficulty, 1);
  game::sceneryClear();
  for (const uint32_t a : kDoubled)
    direct_double(a);
  // A hit record as initialisation leaves it: its kind and hit points.
  at(kHitInit).answers([](const CallArgs& a) {
    const uint32_t r = a.int_words[0];
    guest::write16(r, 0);
    guest::write8(r + 2, static_cast<uint8_t>(a.int_words[1]));
    guest::write8(r + 3, 0);
    guest::write16(r + 8, static_cast<uint16_t>(a.int_words[2]));
    return CallResult{};
  });
  at(kHitRegister).returns(255);
  // The lambda holds the fixture and reads clip at the time of the call, so a change to clip takes
  // effect from the next draw without setting the answer again.
  for (const uint32_t a : {kModelDraw, kModelDrawMotion, kEnemyModelDraw, kEnemyModelDrawMotion})
    at(a).answers([this](const CallArgs&) {
      CallResult r{};
      r.int_word = clip;
      return r;
    });
}

void StageTest::solid_square(uint32_t n, float x, float y, float h) {
  // A slot is 0x100 bytes: the polygon at the start, its 32 bytes of vertices at +0x40 and its
  // position at +0x80. Slots with different n do not overlap.
  const uint32_t polygon = 0x8C3F0000 + 0x100 * n, vertices = polygon + 0x40, position = polygon + 0x80;
  const float v[8] = {-h, -h, h, -h, h, h, -h, h};
  for (uint32_t i = 0; i < 8; ++i)
    guest::write_float(vertices + 4 * i, v[i]);
  guest::write_float(position, x);
  guest::write_float(position + 4, y);
  guest::write_float(position + 8, 0.0f);
  game::polygonInit(gptr<unsigned short>(polygon), raw_word<unsigned int, float>(vertices), 4);
  game::sceneryAdd(gptr<float>(position), gptr<game::Polygon>(polygon));
}

void StageTest::lit(uint32_t address, float value, const char* note) { image->f32(address, value, note); }
void StageTest::word(uint32_t address, uint32_t value, const char* note) { image->u32(address, value, note); }

void StageTest::square(uint32_t address, float h, const char* note) {
  // The corners run counterclockwise from the lower left, in the same order as in solid_square.
  const float v[8] = {-h, -h, h, -h, h, h, -h, h};
  for (uint32_t i = 0; i < 8; ++i)
    image->f32(address + 4 * i, v[i], note);
}

uint32_t StageTest::block(uint32_t n, float x, float y, float z) {
  const uint32_t b = kBlocks + 0x100 * n;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(b + i, 0);
  guest::write_float(b, x);
  guest::write_float(b + 4, y);
  guest::write_float(b + 8, z);
  return b;
}

void StageTest::frame() {
  // List 0 runs before the scenery is cleared, so anything it files is lost. What lists 1 to 4
  // file stays after the frame, which is why a test can read scenery_count() once this returns.
  game::taskRunList(0);
  game::sceneryClear();
  for (int l = 1; l <= 4; ++l)
    game::taskRunList(l);
  for (int l = 0; l <= 5; ++l)
    game::taskDrawList(l);
}

std::vector<uint32_t> StageTest::tasks(int list, uint32_t update) const {
  std::vector<uint32_t> out;
  const uint32_t head = guest::read32(game::core::kTaskLists + 8 * static_cast<uint32_t>(list));
  for (uint32_t t = head; t != 0; t = guest::read32(t + game::core::kTaskNext)) {
    // The links join task headers, but game code and tests handle the data behind them, so the
    // header's size is added here and ending() takes it off again.
    if (update == 0 || guest::read32(t + game::core::kTaskUpdate) == update)
      out.push_back(t + game::core::kTaskHeader);
    // Stops the walk if a damaged list links back to itself, so that a test fails and does not
    // hang.
    if (out.size() > 10000)
      break;
  }
  return out;
}

bool StageTest::ending(uint32_t task) const {
  return guest::read8(task - game::core::kTaskHeader + game::core::kTaskCountdown) != 0;
}

uint8_t StageTest::scenery_count() const { return guest::read8(game::enemies::kSceneryCount); }

void StageTest::ships(float x0, float y0, float x1, float y1) {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t s = kShips[p];
    guest::write_float(s + 96, p == 0 ? x0 : x1);
    guest::write_float(s + 100, p == 0 ? y0 : y1);
  }
}

} // namespace ch3test
