// The boss's death over its 366 updates: the charge, the white screen and the
// controllers, the burst after every enemy is gone, the fading flash and the
// stage's release; the two shock rings' blocks and the sprites of each phase.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/draw/globals.h"
#include "game/enemies/tests/fixture.h"
#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

constexpr uint32_t kSource = 0x8C360000, kOwner = 0x8C360100;
constexpr uint32_t kChargeParticleCreate = testkit::callee::kChargeParticleCreate,
                   kShockRingCreate = game::player::callee::kShockRingCreate, kFadeSet = testkit::callee::kFadeSet,
                   kFadeTo = testkit::callee::kFadeTo, kFadeStop = testkit::callee::kFadeStop,
                   kVibrationStart = game::player::callee::kVibrationStart,
                   kStageUnlock = testkit::callee::kStageUnlock, kSoundPlay = game::core::callee::kSoundPlay,
                   kExplosionRingKind2 = game::player::callee::kExplosionRingKind2, kRing82 = 0x8C080C44,
                   kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth,
                   kRandomNext = game::player::callee::kRandomNext;

// Test doubles stand in for the functions the death sequence calls. Most of them note the number
// of the update in which they were called, so a test can compare whole lists of update numbers
// with the expected schedule.
class DeathTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // These literals are all exact in binary, so scales and radii built from them step without
    // rounding and the tests can compare floats with EXPECT_EQ.
    image->f32(0x8C07A408, 10.0f, "charge radius start");
    image->f32(0x8C07A40C, 1.0f, "charge radius step");
    image->f32(0x8C07A414, 0.25f, "glow B step, particle size");
    image->f32(0x8C07A418, 2.0f, "particle step");
    image->f32(0x8C07A420, 3.0f, "glow A scale limit");
    image->f32(0x8C07A424, 0.5f, "glow A scale step");
    image->f32(0x8C07A428, 2.0f, "glow B scale limit");
    image->f32(0x8C07A43C, 4.0f, "ring in radius");
    image->f32(0x8C07A590, 4.0f, "flash scale start");
    image->f32(0x8C07A598, 8.0f, "ring out radius");
    image->f32(0x8C07A5A4, 0.0625f, "flash scale step");
    for (uint32_t a : {0x8C07A5A8u, 0x8C07A5ACu, 0x8C07A5B4u, 0x8C07A5B8u, 0x8C07A5F8u})
      image->f32(a, 1.0f, "burst particle and ring speeds");
    image->f32(0x8C07A618, 2.0f, "ring scale top");
    image->f32(0x8C07A61C, 0.5f, "ring scale growth");
    image->f32(0x8C07A664, 0.25f, "ring scale shrink");
    image->f32(0x8C079F78, 0.5f, "ring in pair");
    image->f32(0x8C079F7C, 4.0f, "ring in speed divisor");
    image->f32(0x8C07A038, 3.0f, "ring out speed factor");
    image->f32(0x8C07A03C, 2.0f, "ring out speed divisor");
    image->f32(0x8C07A188, 5.0f, "glow depth A");
    image->f32(0x8C07A190, 6.0f, "glow depth B");
    image->f32(0x8C07A194, 1.5f, "flash ring scale");
    // An identity matrix: elements 0, 5, 10 and 15 are 1. Elements 12 to 14, at byte 48 onward,
    // hold the position that tests move later.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(kSource + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    for (testkit::DispatchDouble* d : {&charge, &ring, &fade_set, &fade_to, &fade_stop, &vibration, &unlock, &sound,
                                       &particles, &ring2, &ring82, &sprite, &random_next})
      d->direct();
    // fade_set, fade_to, sprite and random_next are left out of this list; the tests look at the
    // arguments of the fades, and the draw test gives the sprite its own answer.
    for (auto [d, name] :
         std::initializer_list<std::pair<testkit::DispatchDouble*, const char*>>{{&charge, "charge"},
                                                                                 {&ring, "ring"},
                                                                                 {&fade_stop, "fadeStop"},
                                                                                 {&vibration, "vibration"},
                                                                                 {&unlock, "unlock"},
                                                                                 {&sound, "sound"},
                                                                                 {&particles, "particles"},
                                                                                 {&ring2, "ring2"},
                                                                                 {&ring82, "ring82"}})
      d->answers([this, name = std::string(name)](const CallArgs&) {
        frames[name].push_back(frame);
        return CallResult{};
      });
    // This replaces the answer given to the ring in the loop above, so it has to keep the frame
    // list itself. It also keeps the address of the argument block and returns a recognisable
    // address, which lets a test see that the ring functions pass it on.
    ring.answers([this](const CallArgs& a) {
      frames["ring"].push_back(frame);
      blocks.push_back(a.int_words[0]);
      CallResult r{};
      r.int_word = 0x8C370000;
      return r;
    });
  }
  // Creates the death task and finds it through the tail pointer of the task list at index 4, each
  // list having a head and a tail word. An unchanged tail means that no task was made, and the
  // result is 0; otherwise it is the address of the task's body, just past the header.
  uint32_t start(float size = 1.0f) {
    const uint32_t tail = game::core::kTaskLists + 8 * 4 + 4, before = guest::read32(tail);
    game::bossDeathCreate(raw_word<unsigned int, float>(kOwner), raw_word<unsigned int, float>(kSource), size);
    const uint32_t task = guest::read32(tail);
    return task == before ? 0 : task + game::core::kTaskHeader;
  }
  void update(uint32_t t) {
    // Counted before the call, so the first update is number 1 and the doubles see the right
    // number.
    ++frame;
    game::bossDeathUpdate(gptr<void>(t), 0.0f, 0.75f);
  }
  // A nonzero countdown marks a task as ended although its memory is still readable, which is why
  // tests can go on checking its fields.
  static bool ended(uint32_t t) { return guest::read8(t - game::core::kTaskHeader + game::core::kTaskCountdown) != 0; }
  // Indexing the map creates an empty list for a name that was never called, so a missing call
  // shows up as a failed comparison and not as an exception.
  std::vector<int> at(const char* name) { return frames[name]; }

  int frame = 0;
  std::map<std::string, std::vector<int>> frames;
  // Only addresses are kept. The blocks lie on the guest stack, and their contents last only until
  // something else writes there.
  std::vector<uint32_t> blocks;
  testkit::DispatchDouble charge{kChargeParticleCreate}, ring{kShockRingCreate}, fade_set{kFadeSet}, fade_to{kFadeTo},
      fade_stop{kFadeStop}, vibration{kVibrationStart}, unlock{kStageUnlock}, sound{kSoundPlay},
      particles{kEffectParticles}, ring2{kExplosionRingKind2}, ring82{kRing82}, sprite{kSpriteAtMatrixDepth},
      random_next{kRandomNext};
};

// Both ends are included: range(182, 242) has 61 entries.
std::vector<int> range(int from, int to, int step = 1) {
  std::vector<int> out;
  for (int i = from; i <= to; i += step)
    out.push_back(i);
  return out;
}

// Runs the death from creation to its end and checks the schedule. The charge takes updates 1 to
// 181, with charge timer = update - 1; the burst takes 182 to 366, with burst timer = update -
// 182, so it ends at timer 184.
TEST_F(DeathTest, TheSequenceRunsItsPhasesOverThreeHundredSixtySixUpdates) {
  // Only bit 1 is set, so player 1 alone is in play and just one controller should shake.
  guest::write8(game::stage::kJoinedPlayers, 2);
  const uint32_t t = start();
  ASSERT_NE(t, 0u);
  // The death task's level is 129, while the timer below is created with 4. The sweep at the burst
  // must end the timer and spare the task that drives the sequence.
  EXPECT_EQ(guest::read8(t - game::core::kTaskHeader + game::core::kTaskLevel), 129);
  EXPECT_EQ(guest::read32(t + kDeathOwner), kOwner);
  // An enemy bullet and a boss timer die with the burst; the death task lives on.
  const uint32_t timer = game::taskCreate(0, 0, 48, 4);
  // Set before the loop, so it covers the guest stack through all of the updates.
  const testkit::StackCanary canary;
  int last = 0;
  // The limit of 400 makes a sequence that never ends fail the check on its last update instead of
  // hanging the test.
  while (!ended(t) && frame < 400) {
    // The frame number here is that of the update just done, so the new position is in place for
    // update 181, the last one of the charge.
    if (frame == 180) // the boss moves in the white screen's frame: still copied
      guest::write_float(kSource + 48, 7.0f);
    update(t);
    if (frame == 181) {
      EXPECT_EQ(guest::read_float(t + kDeathMatrix + 48), 7.0f);
      EXPECT_EQ(guest::read8(t - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
      EXPECT_FALSE(ended(timer));
    }
    // One update after the check above, the timer must be gone: the sweep belongs to the first
    // update of the burst, not to the white screen.
    if (frame == 182) {
      EXPECT_TRUE(ended(timer));
    }
    last = frame;
  }
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(last, 366);
  EXPECT_EQ(at("charge"), range(1, 181));
  // These are charge timer 152 and burst timer 0.
  EXPECT_EQ(at("ring"), (std::vector<int>{153, 182}));
  EXPECT_EQ(at("fadeStop"), std::vector<int>{181});
  EXPECT_EQ(at("vibration"), std::vector<int>{181}) << "only the player in play";
  // The first word is the player's index, 1, not the bit mask 2.
  EXPECT_EQ(vibration.calls().at(0).words[0], 1u);
  EXPECT_EQ(vibration.calls().at(0).words[2], 0x24u);
  EXPECT_EQ(at("sound"), std::vector<int>{182});
  EXPECT_EQ(sound.calls().at(0).words[1], 20u);
  // One call in each update for burst timers 0 to 60.
  EXPECT_EQ(at("particles"), range(182, 242));
  // Rings at burst timers 0, 4, ..., 60: kind 2 before 30 and on multiples of 8.
  EXPECT_EQ(at("ring2"), (std::vector<int>{182, 186, 190, 194, 198, 202, 206, 210, 214, 222, 230, 238}));
  // Update 218 is burst timer 36, past 30 and no multiple of 8, so it gets this ring; update 222
  // is timer 40 and gets kind 2.
  EXPECT_EQ(at("ring82"), (std::vector<int>{218, 226, 234, 242}));
  // The stage is released in the same update that ends the task.
  EXPECT_EQ(at("unlock"), std::vector<int>{366});
  EXPECT_EQ(guest::read8(game::draw::kFadeTurn), 0);
  EXPECT_EQ(guest::read32(game::draw::kFadeMode), 0x1000000u);
  // The fades: red at charge timer 113, white at 180, the burst's two.
  ASSERT_EQ(fade_set.calls().size(), 2u);
  EXPECT_EQ(fade_set.calls()[0].words[1], 0xFFu);
  EXPECT_EQ(fade_set.calls()[0].words[0], 0u);
  EXPECT_EQ(fade_set.calls()[1].words[0], 0xFFu);
  ASSERT_EQ(fade_to.calls().size(), 4u);
  EXPECT_EQ(fade_to.calls()[0].words[0], 0x32FFC864u);
  EXPECT_EQ(fade_to.calls()[1].words[3], 0xC8FFFFFFu);
  EXPECT_EQ(fade_to.calls()[2].words[0], 0x78FF9632u);
  EXPECT_EQ(fade_to.calls()[3].words[0], 0u);
  // The glows grew to their limits; the flash faded to 7.
  EXPECT_EQ(guest::read8(t + kDeathGlowAlphaA), 255);
  EXPECT_EQ(guest::read8(t + kDeathGlowAlphaB), 160);
  // These equal the limit literals planted in SetUp, which shows that growth stops at the limit.
  EXPECT_EQ(guest::read_float(t + kDeathGlowScaleA), 3.0f);
  EXPECT_EQ(guest::read_float(t + kDeathGlowScaleB), 2.0f);
  EXPECT_EQ(guest::read8(t + kDeathFlashAlpha), 7);
  // The charge particle of the first update: radius 11 out, its size, the copy.
  const auto& c = charge.calls().at(0);
  EXPECT_EQ(c.words[0], 3u);
  EXPECT_EQ(c.words[1], t);
  EXPECT_EQ(c.words[3], t + kDeathMatrix);
  // The start radius 10 plus one step of 1. Floats are recorded as raw words, hence the bit_cast.
  EXPECT_EQ(std::bit_cast<float>(c.args.float_words[0]), 11.0f);
  EXPECT_EQ(std::bit_cast<float>(c.args.float_words[2]), 0.25f);
}

// Two cases in one run: 181 updates carry the task just past the charge with no player in play,
// then an unknown state is forced on the same task.
TEST_F(DeathTest, WithNoPlayerInPlayNoControllerShakesAndAStateAboveFourDoesNothing) {
  guest::write8(game::stage::kJoinedPlayers, 0);
  const uint32_t t = start();
  for (int i = 0; i < 181; ++i)
    update(t);
  EXPECT_TRUE(vibration.calls().empty());
  EXPECT_EQ(guest::read8(t + kDeathState), 2);
  guest::write8(t + kDeathState, 5);
  // Created after the state is poked, so that the poke itself is not among the recorded writes;
  // the update must then change no guest memory at all.
  const testkit::WriteSet writes;
  update(t);
  EXPECT_TRUE(writes.changes().empty());
}

// Checks the argument blocks that the two ring functions build on the guest stack, and the bytes
// passed to the vibration call. The blocks are read after the functions return, which works only
// while nothing else has used that part of the stack.
TEST_F(DeathTest, TheRingsBlocksAndTheVibrationPattern) {
  const testkit::StackCanary canary;
  EXPECT_EQ(game::bossDeathRingIn(0x8C360200, 8.0f, 0.0f), 0x8C370000u);
  EXPECT_EQ(game::bossDeathRingOut(0x8C360200, 8.0f, 0.0f), 0x8C370000u);
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(ring.calls()[0].words[1], 63u);
  // sp is back at its value from before the calls, so the blocks are found at fixed distances
  // below it.
  for (const uint32_t B : blocks)
    EXPECT_EQ(B, guest::sp - 68);
  // Both blocks lie at the same place: the second one is read here, then the
  // first is made again.
  const uint32_t B = blocks[1];
  auto f = [](uint32_t a) { return guest::read_float(a); };
  EXPECT_EQ(guest::read32(B), 0x8C360200u);
  // The block holds pointers to small vectors: one inside itself at B + 52, and two just below it,
  // at B - 8 and B - 16.
  EXPECT_EQ(guest::read32(B + 4), B + 52);
  EXPECT_EQ(guest::read32(B + 8), guest::sp - 76);
  EXPECT_EQ(guest::read32(B + 12), guest::sp - 84);
  EXPECT_EQ(f(guest::sp - 84), 1.0f);
  EXPECT_EQ(f(B + 16), 0.0f);
  // The radius 8 times the speed factor 3, divided by 2, gives 12.
  EXPECT_EQ(f(B + 20), 12.0f);
  EXPECT_EQ(f(B + 28), 12.0f);
  // 0xFFEF is -17 in 16 bits; the ring in has 10 at the same offset. The byte at B + 48 starts at
  // 255 here and at 0 there.
  EXPECT_EQ(guest::read16(B + 46), 0xFFEF);
  EXPECT_EQ(guest::read8(B + 48), 255);
  EXPECT_EQ(guest::read16(B + 50), 60);
  EXPECT_EQ(guest::read32(B + 40), 0x18E0000u);
  // Made again so that its values replace those of the ring out; the checks below depend on this
  // call.
  game::bossDeathRingIn(0x8C360200, 8.0f, 0.0f);
  EXPECT_EQ(f(guest::sp - 84), 0.5f);
  EXPECT_EQ(f(guest::sp - 80), 0.5f);
  EXPECT_EQ(f(guest::sp - 76), 1.0f);
  EXPECT_EQ(f(B + 16), 8.0f);
  // The ring in starts at the radius, 8, and moves inward at 8 / 4 = 2, hence the minus sign. The
  // ring out starts from 0.
  EXPECT_EQ(f(B + 20), -2.0f);
  EXPECT_EQ(f(B + 24), 8.0f);
  EXPECT_EQ(f(B + 28), 0.0f);
  EXPECT_EQ(f(B + 32), 1.0f);
  EXPECT_EQ(guest::read8(B + 44), 3);
  EXPECT_EQ(guest::read16(B + 46), 10);
  EXPECT_EQ(guest::read8(B + 48), 0);
  EXPECT_EQ(guest::read16(B + 50), 0);
  for (uint32_t k : {36u, 52u, 56u, 60u})
    EXPECT_EQ(guest::read32(B + k), 0u);

  uint32_t pattern = 0;
  // The bytes are read inside the answer, while the caller's stack frame is still live. Only the
  // address is kept, to be compared with sp after the return.
  vibration.answers([&pattern](const CallArgs& a) {
    std::vector<uint8_t> got;
    for (uint32_t i = 0; i < 5; ++i)
      got.push_back(guest::read8(a.int_words[1] + i));
    EXPECT_EQ(got, (std::vector<uint8_t>{1, 0x81, 7, 0x3B, 0x28}));
    pattern = a.int_words[1];
    CallResult r{};
    r.int_word = 3;
    return r;
  });
  // The result of the vibration call is handed back unchanged.
  EXPECT_EQ(game::bossDeathVibration(0), 3);
  EXPECT_EQ(pattern, guest::sp - 12);
}

// Sets the task's fields by hand instead of running updates, so each phase can be drawn with
// distinct values that show which field feeds which sprite.
TEST_F(DeathTest, TheDrawShowsTheGlowsWhileChargingThenTheFlash) {
  const uint32_t t = start();
  struct Drawn {
    uint32_t mode, sprite;
    uint8_t alpha;
    float scale, depth;
  };
  std::vector<Drawn> drawn;
  sprite.answers([&drawn](const CallArgs& a) {
    // The alpha is a global that each sprite overwrites, so it has to be sampled at the moment of
    // the call. The scale is read through the pointer argument for the same reason.
    drawn.push_back({a.int_words[0], a.int_words[1], guest::read8(game::draw::kSpriteAlpha),
                     guest::read_float(a.int_words[2] + 4), std::bit_cast<float>(a.float_words[0])});
    return CallResult{};
  });
  guest::write8(t + kDeathState, 1);
  guest::write8(t + kDeathGlowAlphaA, 40);
  guest::write8(t + kDeathGlowAlphaB, 20);
  guest::write_float(t + kDeathGlowScaleA, 1.5f);
  guest::write_float(t + kDeathGlowScaleB, 1.25f);
  game::bossDeathDraw(static_cast<int>(t));
  // State 1 gave the two glows; state 3 must give two flash sprites and no glow.
  guest::write8(t + kDeathState, 3);
  guest::write8(t + kDeathFlashAlpha, 99);
  guest::write_float(t + kDeathFlashScale, 3.0f);
  game::bossDeathDraw(static_cast<int>(t));
  ASSERT_EQ(drawn.size(), 4u);
  // The depths are the planted literals 5 and 6. The glows use them in that order, the flash in
  // the reverse.
  const Drawn expected[] = {{0x218E0000, 0x10A02, 40, 1.5f, 5.0f},
                            {0x21840000, 0x10A02, 20, 1.25f, 6.0f},
                            {0x218F0000, 0x10A00, 99, 3.0f, 6.0f},
                            {0x218B0000, 0x10A00, 99, 1.5f, 5.0f}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].mode, expected[i].mode);
    EXPECT_EQ(drawn[i].sprite, expected[i].sprite);
    EXPECT_EQ(drawn[i].alpha, expected[i].alpha);
    EXPECT_EQ(drawn[i].scale, expected[i].scale);
    EXPECT_EQ(drawn[i].depth, expected[i].depth);
  }
  // The death point: the copied matrix's origin on the play plane.
  guest::write_float(t + kDeathMatrix + 48, 4.0f);
  guest::write_float(t + kDeathMatrix + 52, -2.0f);
  // Draws more sprites into the list, which is harmless because its four entries have already been
  // checked.
  game::bossDeathDraw(static_cast<int>(t));
  EXPECT_EQ(guest::read_float(t + kDeathPoint), 4.0f);
  EXPECT_EQ(guest::read_float(t + kDeathPoint + 4), -2.0f);
}

TEST_F(DeathTest, NoTaskMemoryMeansNoSequence) {
  // Fill the heap.
  while (game::taskCreate(0, 0, 0x10000, 3) != 0) {
  }
  // The large blocks leave a remainder smaller than 0x10000; this second loop uses up what is left
  // in pieces of 64 bytes.
  while (game::taskCreate(0, 0, 64, 3) != 0) {
  }
  EXPECT_EQ(start(), 0u);
}

} // namespace
