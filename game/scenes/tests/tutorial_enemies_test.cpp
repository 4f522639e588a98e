// The tutorial's enemies: when they fire, how they stop, when they end, and
// the large ones' deaths.
#include <gtest/gtest.h>

#include <utility>

#include <bit>
#include <vector>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/callees.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace scenestest;

namespace at2 {
inline constexpr uint32_t kHitInitRegistered = testkit::callee::kHitInitRegistered,
                          kBulletFire = testkit::callee::kBulletFire, kAimAtPlayer = testkit::callee::kAimAtPlayer,
                          kBulletSpriteFireAt10508 = testkit::callee::kBulletSpriteFireAt10508,
                          kEffectFlash = game::player::callee::kEffectFlash,
                          kModelMotionStep = game::player::callee::kModelMotionStep,
                          kHpGaugeSet = testkit::callee::kHpGaugeSet, kEnemyDestroyed = testkit::callee::kEnemyDestroyed,
                          kEffectExplosion = testkit::callee::kEffectExplosion,
                          kSoundEffect = game::core::callee::kSoundEffect,
                          kEnemyModelDrawMotion = testkit::callee::kEnemyModelDrawMotion,
                          kHitFile = testkit::callee::kHitFile;
}

constexpr uint32_t kParams = 0x8C380000;

class EnemiesTest : public ScenesTest {
protected:
  void SetUp() override {
    ScenesTest::SetUp();
    for (const uint32_t a : {at2::kHitInitRegistered, at2::kModelMotionStep, at2::kHpGaugeSet, at2::kEffectFlash,
                             at2::kEnemyDestroyed, at2::kEffectExplosion, at2::kSoundEffect})
      dbl(a);
    dbl(at2::kAimAtPlayer).returns(0x1234);
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kParams + i, 0);
    guest::write_float(kParams, 5.0f);
    guest::write_float(kParams + 4, 50.0f);
    guest::write32(kParams + 16, 0x2000); // heading
    // Every constant these kinds read: 1.0 unless a case sets another.
    for (const uint32_t a :
         {0x8C0C6498, 0x8C0C644C, 0x8C0C64F4, 0x8C0C6638, 0x8C0C65E4, 0x8C0C65EC, 0x8C0C6790, 0x8C0C6794,
          0x8C0C6798, 0x8C0C6730, 0x8C0C6728, 0x8C0C68A4, 0x8C0C6854, 0x8C0C6A6C, 0x8C0C6A10, 0x8C0C6A14,
          0x8C0C6A18, 0x8C0C6B10, 0x8C0C6AC4, 0x8C0C62B0, 0x8C0C62B8, 0x8C0C62C0, 0x8C0C62C4, 0x8C0C62CC,
          0x8C0C62D4, 0x8C0C62D8, 0x8C109314, 0x8C109318, 0x8C10931C, 0x8C109320, 0x8C109324})
      image->f32(a, chosen(a), "tutorial enemy constant");
  }
  static float chosen(uint32_t a) {
    switch (a) {
    case 0x8C0C6638: // small stopper: starts at -1, brakes by 0.5
      return -1.0f;
    case 0x8C0C65E4:
      return 0.5f;
    case 0x8C0C6B10: // large stopper the same
      return -1.0f;
    case 0x8C0C6AC4:
      return 0.5f;
    case 0x8C0C6794:
      return -3.0f;
    case 0x8C0C6A14: // the large aimer's side factor left of the centre
      return -2.0f;
    case 0x8C0C6798:
      return 0.25f;
    case 0x8C0C64F4: // the slider's start, the swooper's start and rise
      return 1.25f;
    case 0x8C0C6790:
      return 2.0f;
    case 0x8C0C6730:
      return 0.75f;
    case 0x8C0C644C: // the bullet speeds, one of its own for each kind
      return 1.5f;
    case 0x8C0C65EC:
      return 2.5f;
    case 0x8C0C6728:
      return 3.5f;
    case 0x8C0C6854:
      return 4.5f;
    case 0x8C0C6A18:
      return 5.5f;
    default:
      return 1.0f;
    }
  }
  uint32_t newest(uint32_t update_word) {
    uint32_t found = 0;
    for (const uint32_t d : tasks(3))
      if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == update_word)
        found = d;
    return found;
  }
};

// Frames (counted from 1 in the state) on which a routine fired.
template <class Step> std::vector<int> fire_frames(testkit::DispatchDouble& fire, int frames, Step step) {
  std::vector<int> out;
  for (int f = 1; f <= frames; ++f) {
    const size_t n = fire.calls().size();
    step();
    if (fire.calls().size() != n)
      out.push_back(f);
  }
  return out;
}

TEST_F(EnemiesTest, SmallKindsFireOnTheirFrames) {
  testkit::DispatchDouble& fire = dbl(at2::kBulletFire);
  std::vector<float> start_y;
  fire.answers([&](const CallArgs& a) {
    start_y.push_back(guest::read_float(a.int_words[1] + 4));
    return CallResult{};
  });
  // Dropper: 120 waiting updates, then shots on 16, 32, 48, none after.
  guest::write8(kParams + 56, 1);
  game::tutDropper(gptr<uint8_t>(kParams));
  const uint32_t d = tasks(3).back();
  EXPECT_EQ(guest::read32(d + 116), 0x8C0C6394u);
  guest::write8(d + 42, 54); // hitInit is doubled: the kind it would write
  auto dropper = [&] { EXPECT_EQ(game::tutDropperMove(gptr<uint8_t>(d), 0, 0), 0u); };
  EXPECT_TRUE(fire_frames(fire, 120, dropper).empty());
  EXPECT_EQ(fire_frames(fire, 60, dropper), (std::vector<int>{16, 32, 48}));
  // The volley ends on its 61st update.
  EXPECT_EQ(guest::read8(d + 104), 1);
  dropper();
  EXPECT_EQ(guest::read8(d + 104), 2);
  EXPECT_TRUE(fire_frames(fire, 139, dropper).empty());
  EXPECT_EQ(fire.calls()[0].words[0] & 0xFF, 34u); // polarity byte 1: kind 54, bullets 34
  EXPECT_EQ(fire.calls()[0].words[2], 0x1234u);
  EXPECT_EQ(std::bit_cast<float>(fire.calls()[0].args.float_words[0]), 1.5f);
  // The shot starts where the dropper was before this frame's move.
  EXPECT_EQ(start_y[0], 50.0f + 1.0f * (120 + 15));
  // Swooper: 60 updates, then shots on 1, 33, 65 of its 91.
  guest::write8(kParams + 56, 0);
  game::tutSwooper(gptr<uint8_t>(kParams));
  const uint32_t s = tasks(3).back();
  guest::write8(s + 42, 53);
  guest::write8(s, 0);
  auto swooper = [&] { game::tutSwooperMove(gptr<uint8_t>(s), 0, 0); };
  EXPECT_TRUE(fire_frames(fire, 60, swooper).empty());
  EXPECT_EQ(fire_frames(fire, 200, swooper), (std::vector<int>{1, 33, 65}));
  EXPECT_EQ(fire.calls().back().words[0] & 0xFF, 17u);
  EXPECT_EQ(std::bit_cast<float>(fire.calls().back().args.float_words[0]), 3.5f);
  // It ends once a draw found it outside the view.
  EXPECT_EQ(game::tutSwooperMove(gptr<uint8_t>(s), 0, 0), 0u);
  guest::write8(s, 1);
  EXPECT_EQ(game::tutSwooperMove(gptr<uint8_t>(s), 0, 0), 1u);
}

// Each kind's first update from its spawn at (5, 50): the velocity it was
// given and the movement it applies. Constants: the dropper's start 1.0, the
// slider's 1.25, the stopper's -1.0, the swooper's 2.0, its rise 0.75 and its
// lateral push 0.25.
TEST_F(EnemiesTest, EachSmallKindMovesByItsOwnVelocity) {
  const struct {
    const char* name;
    void (*spawn)(gptr<uint8_t>);
    uint32_t move;
    float vx, vy, x, y; // after the update
  } cases[] = {
      {"dropper", game::tutDropper, 0x8C0C6394, 0.0f, 1.0f, 5.0f, 51.0f},
      {"slider", game::tutSlider, 0x8C0C649C, 1.25f, 0.0f, 6.25f, 50.0f},
      {"stopper", game::tutStopper, 0x8C0C64F8, 0.0f, -1.0f, 5.0f, 49.0f},
      {"swooper", game::tutSwooper, 0x8C0C663C, 0.25f, 2.75f, 5.25f, 52.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spawn(gptr<uint8_t>(kParams));
    const uint32_t e = tasks(3).back();
    ASSERT_EQ(guest::read32(e + 116), c.move);
    guest::write8(e, 0);
    if (c.move == 0x8C0C6394)
      game::tutDropperMove(gptr<uint8_t>(e), 0, 0);
    else if (c.move == 0x8C0C649C)
      game::tutSliderMove(gptr<uint8_t>(e));
    else if (c.move == 0x8C0C64F8)
      game::tutStopperMove(gptr<uint8_t>(e), 0, 0);
    else
      game::tutSwooperMove(gptr<uint8_t>(e), 0, 0);
    EXPECT_EQ(guest::read_float(e + 16), c.vx);
    EXPECT_EQ(guest::read_float(e + 20), c.vy);
    EXPECT_EQ(guest::read_float(e + 24), 0.0f);
    EXPECT_EQ(guest::read_float(e + 4), c.x);
    EXPECT_EQ(guest::read_float(e + 8), c.y);
  }
}

TEST_F(EnemiesTest, SwooperSideFactorByStartX) {
  for (const auto& [x, accel] : {std::pair{0.0f, 0.25f}, std::pair{-0.0f, 0.25f}, std::pair{-1.0f, -0.75f}}) {
    guest::write_float(kParams, x);
    game::tutSwooper(gptr<uint8_t>(kParams));
    const uint32_t s = tasks(3).back();
    EXPECT_EQ(guest::read_float(guest::read32(s + 120)), accel) << x;
    EXPECT_EQ(guest::read16(guest::read32(s + 120) + 4), 0);
  }
}

// The large aimer drifts outward: right from x 0 on (-0 included), by the
// side factor left of it.
TEST_F(EnemiesTest, AimerSideFactorByX) {
  constexpr uint32_t kWork = 0x8C340200;
  for (const auto& [x, drift] : {std::pair{0.0f, 1.0f}, std::pair{-0.0f, 1.0f}, std::pair{-1.0f, -2.0f}}) {
    for (uint32_t i = 0; i < 0xA0; i += 4)
      guest::write32(kWork + i, 0);
    guest::write_float(kWork + 4, x);
    game::tutBigAimerMove(gptr<uint8_t>(kWork), 0, 0);
    EXPECT_EQ(guest::read_float(kWork + 16), drift) << x;
    EXPECT_EQ(guest::read_float(kWork + 20), 1.0f);
  }
}

// The swooper's firing state lasts 91 updates; the large kinds' draw turns
// them by their three angles and files their hit record.
TEST_F(EnemiesTest, SwooperFiresFor91UpdatesAndTheLargeDrawFilesItsRecord) {
  dbl(at2::kBulletFire);
  game::tutSwooper(gptr<uint8_t>(kParams));
  const uint32_t s = tasks(3).back();
  guest::write8(s + 104, 1);
  guest::write16(guest::read32(s + 120) + 4, 0);
  for (int n = 1; n < 91; ++n)
    game::tutSwooperMove(gptr<uint8_t>(s), 0, 0);
  EXPECT_EQ(guest::read8(s + 104), 1);
  game::tutSwooperMove(gptr<uint8_t>(s), 0, 0);
  EXPECT_EQ(guest::read8(s + 104), 2);

  // The model is placed at its position less the camera's depth, turned
  // about X by the first angle and a quarter turn, about Y by the heading,
  // about Z by the third.
  std::vector<float> at_draw;
  dbl(at2::kEnemyModelDrawMotion).answers([&](const CallArgs&) {
    at_draw = current_matrix();
    return CallResult{};
  });
  testkit::DispatchDouble& model = dbl(at::kModelDraw);
  testkit::DispatchDouble& file = dbl(at2::kHitFile);
  game::tutBigAimer(gptr<uint8_t>(kParams));
  const uint32_t b = tasks(3).back();
  guest::write_float(b + 4, 2.0f);
  guest::write_float(b + 8, 3.0f);
  guest::write_float(b + 12, 40.0f);
  guest::write32(b + 28, 0x100);
  guest::write32(b + 32, 0x2000);
  guest::write32(b + 36, static_cast<uint32_t>(-0x300));
  for (const uint8_t kind : {53, 54}) {
    guest::write8(b + 42, kind);
    game::tutBigDraw(gptr<uint8_t>(b), 0, 0, 0, 0);
    EXPECT_EQ(model.calls().back().words[0], kind == 54 ? 0x10000u : 0u) << int{kind};
    EXPECT_EQ(model.calls().back().words[1], 0x40001u);
  }
  game::njPushMatrixEx();
  game::njTranslate(gptr<float>(0), 2.0f, 3.0f, 40.0f - static_cast<float>(kPlaneDepth));
  game::njRotateX(gptr<float>(0), 0x4100);
  game::njRotateY(gptr<float>(0), 0x2000);
  game::njRotateZ(gptr<float>(0), -0x300);
  EXPECT_EQ(at_draw, current_matrix());
  game::njPopMatrixEx();
  const auto draw = dbl(at2::kEnemyModelDrawMotion).calls().at(0);
  EXPECT_EQ(std::vector<uint32_t>(draw.words, draw.words + 3), std::vector<uint32_t>({0x8000001, 0x40000, b + 40}));
  ASSERT_EQ(file.calls().size(), 2u);
  EXPECT_EQ(std::vector<uint32_t>({file.calls()[0].words[0], file.calls()[0].words[1]}),
            std::vector<uint32_t>({3, b + 40}));
}

// A large enemy that dies in its motion-1 pose bursts twice, one step back
// and then where it was, each time thrown by a random share of two literals.
TEST_F(EnemiesTest, LargeDeathInMotion1BurstsTwice) {
  dbl(game::player::callee::kRandomFloat).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(1.0f);
    return r;
  });
  std::vector<std::vector<float>> bursts;
  dbl(at2::kEffectExplosion).answers([&](const CallArgs& a) {
    bursts.push_back(
        {guest::read_float(a.int_words[1]), guest::read_float(a.int_words[2]), guest::read_float(a.int_words[2] + 4)});
    return CallResult{};
  });
  game::tutBigAimer(gptr<uint8_t>(kParams));
  const uint32_t b = tasks(3).back();
  guest::write_float(b + 4, 10.0f);
  guest::write_float(b + 16, 2.0f);
  guest::write_float(b + 20, 3.0f);
  guest::write16(b + 48, 0);
  guest::write8(b + 107, 1);
  game::tutBigUpdate(gptr<uint8_t>(b), 0, 0, 0, 0, 0, 0, 0);
  // Every constant 1: the fall 1, the step back 1, the throws 1 each.
  EXPECT_EQ(bursts, (std::vector<std::vector<float>>{{9.0f, 3.0f, 3.0f}, {10.0f, 3.0f, 3.0f}}));
}

// The small stopper: 80 updates on its way, the braking, then shots on the
// 16th, 32nd and 48th of 61 standing updates, and none after.
TEST_F(EnemiesTest, SmallStopperWaitsBrakesAndFiresThree) {
  testkit::DispatchDouble& fire = dbl(at2::kBulletFire);
  game::tutStopper(gptr<uint8_t>(kParams));
  const uint32_t s = tasks(3).back();
  EXPECT_EQ(guest::read32(s + 116), 0x8C0C64F8u);
  EXPECT_EQ(guest::read_float(s + 20), -1.0f);
  guest::write8(s + 42, 53);
  auto stopper = [&] { EXPECT_EQ(game::tutStopperMove(gptr<uint8_t>(s), 0, 0), 0u); };
  EXPECT_TRUE(fire_frames(fire, 79, stopper).empty());
  EXPECT_EQ(guest::read8(s + 104), 0);
  stopper();
  EXPECT_EQ(guest::read8(s + 104), 1) << "braking from the 80th update";
  EXPECT_EQ(guest::read16(guest::read32(s + 120) + 4), 0);
  for (int n = 0; n < 3; ++n)
    stopper(); // -0.5, 0.0, then 0.5 stops it
  EXPECT_EQ(guest::read8(s + 104), 2);
  EXPECT_EQ(fire_frames(fire, 60, stopper), (std::vector<int>{16, 32, 48}));
  EXPECT_EQ(guest::read8(s + 104), 2);
  stopper();
  EXPECT_EQ(guest::read8(s + 104), 3) << "standing ends on its 61st update";
  EXPECT_TRUE(fire_frames(fire, 100, stopper).empty());
  EXPECT_EQ(fire.calls()[0].words[0] & 0xFF, 17u);
  EXPECT_EQ(std::bit_cast<float>(fire.calls()[0].args.float_words[0]), 2.5f);
}

TEST_F(EnemiesTest, StoppersAtExactlyZero) {
  // Small: -1, then -0.5, 0.0 (stays braking), 0.5 (stops).
  game::tutStopper(gptr<uint8_t>(kParams));
  const uint32_t s = tasks(3).back();
  guest::write8(s + 104, 1);
  const uint8_t states[] = {1, 1, 2};
  for (const uint8_t st : states) {
    game::tutStopperMove(gptr<uint8_t>(s), 0, 0);
    EXPECT_EQ(guest::read8(s + 104), st);
  }
  EXPECT_EQ(guest::read_float(s + 20), 0.0f);
  // Large: -1, -0.5, then 0.0 stops at once.
  game::tutBigStopper(gptr<uint8_t>(kParams));
  const uint32_t b = tasks(3).back();
  const uint8_t big[] = {0, 1};
  for (const uint8_t st : big) {
    game::tutBigStopperMove(gptr<uint8_t>(b));
    EXPECT_EQ(guest::read8(b + 106), st);
  }
}

TEST_F(EnemiesTest, LargeKindsBurstsAndTheAimersMidBurstDeath) {
  testkit::DispatchDouble& shots = dbl(at2::kBulletSpriteFireAt10508);
  testkit::DispatchDouble& flash = dbl(at2::kEffectFlash);
  // Gunner: 60 updates, then ten shots on 4 to 40 along its own heading.
  game::tutBigGunner(gptr<uint8_t>(kParams));
  const uint32_t g = tasks(3).back();
  // Ten hit points and the shape lists, through the registered hitInit.
  testkit::DispatchDouble& init = dbl(at2::kHitInitRegistered);
  ASSERT_FALSE(init.calls().empty());
  EXPECT_EQ(init.calls().back().words[1], g + 40);
  EXPECT_EQ(init.calls().back().words[3] & 0xFFFF, 10u);
  guest::write8(g + 42, 53);
  auto gunner = [&] { game::tutBigUpdate(gptr<uint8_t>(g), 0, 0, 0, 0, 0, 0, 0); };
  guest::write16(g + 48, 10);
  guest::write8(g + 104, 0);
  EXPECT_TRUE(fire_frames(shots, 59, gunner).empty());
  EXPECT_EQ(guest::read8(g + 106), 0);
  EXPECT_TRUE(fire_frames(shots, 1, gunner).empty());
  EXPECT_EQ(guest::read8(g + 106), 1) << "the burst from the 60th update";
  std::vector<int> expected;
  for (int f = 4; f <= 40; f += 4)
    expected.push_back(f);
  EXPECT_EQ(fire_frames(shots, 40, gunner), expected);
  EXPECT_EQ(guest::read8(g + 106), 1);
  gunner();
  EXPECT_EQ(guest::read8(g + 106), 2) << "the burst ends on its 41st update";
  EXPECT_TRUE(fire_frames(shots, 59, gunner).empty());
  EXPECT_EQ(shots.calls()[0].words[2], 0x2000u);
  EXPECT_EQ(std::bit_cast<float>(shots.calls()[0].args.float_words[0]), 4.5f);
  EXPECT_EQ(shots.calls()[0].words[1], g + 116);
  EXPECT_EQ(flash.calls().size(), 10u);
  EXPECT_EQ(flash.calls()[0].words[1], 0x1870000u);
  EXPECT_EQ(flash.calls()[0].words[3], g + 128);
  // Aimer: fifteen shots on 4 to 60 of its burst, turning every frame.
  game::tutBigAimer(gptr<uint8_t>(kParams));
  const uint32_t a = tasks(3).back();
  guest::write16(a + 48, 10);
  const size_t before = shots.calls().size();
  int frames = 0, braking = 0;
  while (guest::read8(a + 106) < 3 && frames < 1000) {
    game::tutBigUpdate(gptr<uint8_t>(a), 0, 0, 0, 0, 0, 0, 0);
    ++frames;
    if (braking == 0 && guest::read8(a + 106) == 1)
      braking = frames;
  }
  EXPECT_EQ(braking, 101) << "the glide in lasts until its counter is 101";
  EXPECT_EQ(shots.calls().size() - before, 15u);
  EXPECT_EQ(std::bit_cast<float>(shots.calls().back().args.float_words[0]), 5.5f);
  EXPECT_EQ(guest::read32(a + 32), 0x1234u);
  EXPECT_EQ(guest::read8(a + 107), 0);
  // An aimer destroyed mid-burst: the common explosion and two more.
  testkit::DispatchDouble& destroyed = dbl(at2::kEnemyDestroyed);
  testkit::DispatchDouble& explosions = dbl(at2::kEffectExplosion);
  game::tutBigAimer(gptr<uint8_t>(kParams));
  const uint32_t m = tasks(3).back();
  guest::write8(m + 106, 2);
  guest::write16(m + 48, 10);
  for (int f = 0; f < 4; ++f)
    game::tutBigUpdate(gptr<uint8_t>(m), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(guest::read8(m + 107), 1);
  guest::write16(m + 48, 0);
  game::tutBigUpdate(gptr<uint8_t>(m), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(destroyed.calls().size(), 1u);
  EXPECT_EQ(destroyed.calls()[0].words[0], 194u);
  EXPECT_EQ(explosions.calls().size(), 2u);
  EXPECT_TRUE(ending(m));
  // The gunner (motion 0) dies with the common explosion only.
  guest::write16(g + 48, 0);
  game::tutBigUpdate(gptr<uint8_t>(g), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(destroyed.calls().size(), 2u);
  EXPECT_EQ(explosions.calls().size(), 2u);
}

} // namespace
