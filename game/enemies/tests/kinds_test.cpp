// The generic enemy kinds: their set-up, the order of a death, the behaviour's
// end, the motion step, and what a frame's drawing draws and files.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/enemies/tests/fixture.h"
#include "game/player/callees.h"
#include "testkit/callees.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

// Guest addresses for the parameter block, the node tree and the shape spheres, and two code
// addresses at which doubles take the place of an enemy's behaviour and death functions.
constexpr uint32_t kParams = 0x8C360000, kTree = 0x8C360100, kSpheres = 0x8C360200, kBehaviour = 0x8C0E4000,
                   kOnDeath = 0x8C0E4100;
constexpr uint32_t kModelNodeTreeCreate = testkit::callee::kModelNodeTreeCreate,
                   kModelMotionStep = game::player::callee::kModelMotionStep,
                   kModelDrawNodes = testkit::callee::kModelDrawNodes,
                   kModelDrawMotion = game::player::callee::kModelDrawMotion,
                   kSpriteDraw3D = testkit::callee::kSpriteDraw3D, kSoundEffect = game::core::callee::kSoundEffect,
                   kFree = testkit::callee::kFree, kEnemyDestroyed = testkit::callee::kEnemyDestroyed,
                   kRandomNext = game::player::callee::kRandomNext, kRandomFloat = game::player::callee::kRandomFloat;

// Also the index into the two arrays below, so their order must follow this one.
enum Member { Tree, Model3, Model4 };
const char* const kMemberNames[] = {"tree", "model 3", "model 4"};
constexpr uint32_t kFlagsAt[] = {kTreeFlags, kModel3Flags, kModel4Flags};

// Runs the same checks over the three kinds. Doubles replace the engine calls and write their
// names to one log, so a test can compare the exact order in which an enemy called out.
class KindsTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    game::hitSlotsInit();
    // The sizes come from the low digit of each address and so differ: 13 for the tree, 9 for
    // model 3 and 1 for model 4. A kind that read another's constant would be noticed.
    for (uint32_t a : {0x8C07F91Cu, 0x8C07FBF8u, 0x8C07FE70u})
      image->f32(a, static_cast<float>(a & 0xF) + 1.0f, "death explosion size");
    // The glow's scale is a x random + b. With the random number held at 0.5 this gives 2 x 0.5 +
    // 1 = 2 for the tree, 2.5 for model 3 and 4.25 for model 4.
    image->f32(0x8C07F86C, 2.0f, "tree glow a");
    image->f32(0x8C07F870, 1.0f, "tree glow b");
    image->f32(0x8C07FB28, 4.0f, "model 3 glow a");
    image->f32(0x8C07FB2C, 0.5f, "model 3 glow b");
    image->f32(0x8C07FDC0, 8.0f, "model 4 glow a");
    image->f32(0x8C07FDC4, 0.25f, "model 4 glow b");
    image->f32(0x8C07F864, 3.0f, "tree glow z");
    image->f32(0x8C07FB20, 3.0f, "model 3 glow y");
    image->f32(0x8C07FDB8, 3.0f, "model 4 glow y");
    image->f32(0x8C07FDB4, 5.0f, "model 4 glow z");
    // Numbers the sounds 40 to 47; the random double returns 5, so a dying tree must play 45.
    for (uint32_t i = 0; i < 8; ++i)
      image->u16(kTreeDeathSounds + 2 * i, static_cast<uint16_t>(40 + i), "tree death sound");
    // One sphere in each of the kinds' shape lists.
    uint32_t n = 0;
    for (uint32_t list : {0x8C0D14D0u, 0x8C0D14D8u, 0x8C0D14E0u, 0x8C0D14E8u, 0x8C0D1500u, 0x8C0D1518u}) {
      const uint32_t sphere = kSpheres + 16 * n++;
      image->u32(list, 0x81, "shape list: one sphere, the end");
      image->u32(list + 4, sphere, "shape list: the sphere");
      for (uint32_t i = 0; i < 12; i += 4)
        guest::write_float(sphere + i, 0.0f);
      guest::write_float(sphere + 12, 1.0f);
    }
    // Zeroes the whole block, the polarity byte at 56 included, so an enemy has polarity 0 unless
    // a test sets the byte.
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kParams + i, 0);
    guest::write_float(kParams, 1.0f);
    guest::write_float(kParams + 4, 2.0f);
    guest::write_float(kParams + 8, 0.0f); // on the play plane: in view
    logged(node_tree, "tree");
    node_tree.direct();
    logged(motion, "motion");
    motion.direct();
    logged(nodes, "draw");
    nodes.direct();
    logged(model_motion, "draw");
    model_motion.direct();
    logged(sprite, "glow");
    sprite.direct();
    logged(sound, "sound");
    sound.direct();
    logged(free_, "free");
    free_.direct();
    logged(destroyed, "destroyed");
    destroyed.direct();
    logged(behaviour, "behaviour");
    logged(on_death, "onDeath");
    // The two random doubles are not logged, so the expected call orders need not mention them.
    random_next.direct().returns(5);
    random_float.direct().answers([](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(0.5f);
      return r;
    });
  }
  // Records the double's calls in the common log under the name.
  void logged(testkit::DispatchDouble& d, std::string name) {
    // The result is looked up when the call happens, not now, so a test can change clip,
    // behaviour_result or tree_result between calls. The double is held by reference and has to
    // outlive its answer.
    d.answers([this, name, &d](const CallArgs&) {
      log.push_back(name);
      CallResult r{};
      r.int_word = result_of(d);
      return r;
    });
  }
  // Tells the doubles apart by address; those with no result of their own answer 0.
  uint32_t result_of(const testkit::DispatchDouble& d) const {
    if (&d == &node_tree)
      return tree_result;
    if (&d == &nodes || &d == &model_motion)
      return clip;
    if (&d == &behaviour)
      return behaviour_result;
    return 0;
  }
  // Makes an enemy with the given number of extra bytes and plants the behaviour pointer, which
  // sits at a different offset in each kind. When creation fails it returns 0 and writes nothing,
  // as there is no enemy to write to.
  uint32_t create(Member m, int extra = 8) {
    const uint32_t e = m == Tree     ? game::enemyTreeCreate(gptr<raw_word<unsigned int, float>>(kParams), extra)
                       : m == Model3 ? game::enemyModel3Create(gptr<raw_word<unsigned int, float>>(kParams), extra)
                                     : game::enemyModel4Create(gptr<raw_word<unsigned int, float>>(kParams), extra);
    if (e != 0)
      guest::write32(e + (m == Model4   ? kModel4Behaviour
                          : m == Model3 ? kModel3Behaviour
                                        : kTreeBehaviour),
                     kBehaviour);
    return e;
  }
  // Passes a different value in each argument, so a test can tell which of them reached the
  // behaviour, the death function or the explosion.
  void update(Member m, uint32_t e) {
    const raw_word<unsigned int, float> w0(11), w1(12), w2(13);
    (m == Tree     ? game::enemyTreeUpdate
     : m == Model3 ? game::enemyModel3Update
                   : game::enemyModel4Update)(gptr<void>(e), w0, w1, w2, 0.5f, 1.5f, 2.5f, 3.5f);
  }
  void draw(Member m, uint32_t e) {
    (m == Tree     ? game::enemyTreeDraw
     : m == Model3 ? game::enemyModel3Draw
                   : game::enemyModel4Draw)(gptr<char>(e), 0.0f, 0.0f, 0.0f, 7.0f);
  }
  // The countdown is in the task header just below the enemy's memory; once it is nonzero the task
  // is on its way out.
  static bool ended(uint32_t e) { return guest::read8(e - game::core::kTaskHeader + game::core::kTaskCountdown) != 0; }

  // Declared before the doubles, so the log and the results are built first and destroyed last,
  // and a double's answer never refers to a dead member.
  std::vector<std::string> log;
  uint32_t clip = 0, behaviour_result = 0, tree_result = kTree;
  testkit::DispatchDouble node_tree{kModelNodeTreeCreate}, motion{kModelMotionStep}, nodes{kModelDrawNodes},
      model_motion{kModelDrawMotion}, sprite{kSpriteDraw3D}, sound{kSoundEffect}, free_{kFree}, destroyed{kEnemyDestroyed},
      behaviour{kBehaviour}, on_death{kOnDeath}, random_next{kRandomNext}, random_float{kRandomFloat};
};

TEST_F(KindsTest, CreationFillsTheHeadAndTheKindsFields) {
  // Clears the second node's draw function, so the value found there later must have been written
  // by the tree's creation.
  guest::write32(kTree + 20, 0);
  guest::write8(kParams + 56, 1);
  const struct {
    Member m;
    uint32_t head, data_at, list_a, list_b;
  } cases[] = {
      {Tree, 124, kTreeData, 0x8C0D14D0, 0x8C0D14D8},
      {Model3, 124, kModel3Data, 0x8C0D14E0, 0x8C0D14E8},
      {Model4, 120, kModel4Data, 0x8C0D1500, 0x8C0D1518},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kMemberNames[c.m]);
    const uint32_t e = create(c.m);
    ASSERT_NE(e, 0u);
    // The extra memory begins right after the kind's own fields, at 124 for the tree and model 3
    // and at 120 for model 4, and the data pointer must lead there.
    EXPECT_EQ(guest::read32(e + c.data_at), e + c.head);
    EXPECT_EQ(guest::read8(e + kEnemyHit + kHitKind), 54);
    EXPECT_EQ(guest::read16(e + kEnemyHit + kHitPoints), 2);
    EXPECT_EQ(guest::read16(e + kEnemyHit + kHitDamage), 1);
    // Flag 0x20 opens the enemy to attackers that strike nothing without it.
    EXPECT_EQ(guest::read16(e + kEnemyHit + kHitFlags) & 0x20, 0x20);
    EXPECT_NE(guest::read8(e + kEnemyHit + kHitSlot), 255) << "a target slot";
    EXPECT_EQ(guest::read32(e + kEnemyHit + kHitShapeA + kShapeEntries), c.list_a);
    EXPECT_EQ(guest::read32(e + kEnemyHit + kHitShapeB + kShapeEntries), c.list_b);
    EXPECT_EQ(guest::read_float(e + kEnemyPosition + 4), 2.0f);
    EXPECT_EQ(guest::read32(e + kKindFrame), 0u);
    EXPECT_EQ(guest::read8(e + kFlagsAt[c.m]), 0);
  }
  const uint32_t m4 = create(Model4);
  EXPECT_EQ(guest::read8(m4 + kModel4MotionMode), 1);
  EXPECT_EQ(guest::read8(m4 + kModel4Motion), 0);
  EXPECT_EQ(guest::read32(create(Model3) + kModel3OnDeath), 0u);
  // The tree: its node tree, the second node's draw function, the destructor.
  const uint32_t t = create(Tree);
  EXPECT_EQ(guest::read32(t + kTreeNodeTree), kTree);
  EXPECT_EQ(guest::read32(kTree + 20), kChunkSimpleDraw);
  EXPECT_EQ(guest::read32(t - game::core::kTaskHeader + game::core::kTaskDestructor), 0x8C07F938u);
  // Calls the destructor directly: it must free the node tree that creation stored, and exactly
  // once.
  game::enemyTreeRemove(static_cast<int>(t));
  ASSERT_EQ(free_.calls().size(), 1u);
  EXPECT_EQ(free_.calls()[0].words[0], kTree);
  // No task memory: nothing made; no node tree: nothing written, nothing freed.
  EXPECT_EQ(create(Model3, 0x400000), 0u);
  tree_result = 0;
  // The enemy is still created without its node tree, so the destructor has to cope with a null
  // pointer; the count of frees stays at 1.
  const uint32_t bare = create(Tree);
  EXPECT_EQ(guest::read32(bare + kTreeNodeTree), 0u);
  game::enemyTreeRemove(static_cast<int>(bare));
  EXPECT_EQ(free_.calls().size(), 1u);
}

TEST_F(KindsTest, AnEmptiedEnemyDiesBeforeItsBehaviourRuns) {
  // With flag 0x04 model 4 goes from 0xC2 to 0x42, losing bit 0x80. Model 3 with 0x0C loses the
  // same bit and plays sound 9 in place of 8.
  const struct {
    Member m;
    uint8_t kind_flags;
    bool on_death;
    uint32_t flags, sound;
  } cases[] = {
      {Tree, 0x04, false, 0x41, 45}, {Model3, 0, true, 0xC2, 8},      {Model3, 0x0C, false, 0x42, 9},
      {Model4, 0, false, 0xC2, 11},  {Model4, 0x04, false, 0x42, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << kMemberNames[c.m] << " flags " << int(c.kind_flags));
    // The double keeps its calls across the rows, so this count is the index of the call that this
    // row makes.
    const size_t before = destroyed.calls().size();
    const uint32_t e = create(c.m);
    // Creation logs too, a tree its node tree, so the log is cleared once the enemy exists.
    log.clear();
    guest::write8(e + kFlagsAt[c.m], c.kind_flags);
    if (c.on_death)
      guest::write32(e + kModel3OnDeath, kOnDeath);
    guest::write16(e + kEnemyHit + kHitPoints, 0);
    // The gauge shows this enemy: it is fed with the 0 first.
    const uint32_t gauge = game::taskCreate(0, 0, 200, 5);
    guest::write32(kHpGauge, gauge);
    guest::write8(kHitGaugeSlot, guest::read8(e + kEnemyHit + kHitSlot));
    guest::write16(gauge + kGaugeHitPoints, 9);
    update(c.m, e);
    EXPECT_EQ(guest::read16(gauge + kGaugeHitPoints), 0);
    const std::vector<std::string> order = c.on_death ? std::vector<std::string>{"onDeath", "destroyed", "sound"}
                                                      : std::vector<std::string>{"destroyed", "sound"};
    // Neither "behaviour" nor "motion" may appear: an enemy without points ends its update after
    // the death calls.
    EXPECT_EQ(log, order);
    const auto& d = destroyed.calls().at(before);
    EXPECT_EQ(d.words[0], c.flags);
    EXPECT_EQ(d.words[1], e + kEnemyHit);
    EXPECT_EQ(d.words[2], e + kEnemyPosition);
    EXPECT_EQ(d.words[3], e + kEnemyVelocity);
    EXPECT_EQ(d.args.stack_words[0], 5u);
    EXPECT_EQ(std::bit_cast<float>(d.args.float_words[0]), guest::read_float(c.m == Tree     ? 0x8C07F91C
                                                                             : c.m == Model3 ? 0x8C07FBF8
                                                                                             : 0x8C07FE70));
    EXPECT_EQ(std::bit_cast<float>(d.args.float_words[1]), 1.5f) << "the update's second float";
    EXPECT_EQ(sound.calls().back().words[0], e + kEnemyPosition);
    EXPECT_EQ(sound.calls().back().words[1], c.sound);
    EXPECT_TRUE(ended(e));
    if (c.on_death) {
      // The death function gets the enemy followed by the update's own arguments, so the last
      // integer is 13 and the last float 3.5.
      const auto& o = on_death.calls().back();
      EXPECT_EQ(o.words[0], e);
      EXPECT_EQ(o.words[3], 13u);
      EXPECT_EQ(std::bit_cast<float>(o.args.float_words[3]), 3.5f);
    }
  }
}

TEST_F(KindsTest, TheBehaviourEndsAnEnemySilentlyOrLetsItsMotionStep) {
  // A nonzero result ends the enemy without a motion step. Flag 0x01 on the tree also stops the
  // motion, but the enemy lives on.
  const struct {
    Member m;
    uint8_t kind_flags;
    uint32_t result;
    bool stepped;
    float step;
    uint32_t mode, model, motion_number;
  } cases[] = {
      {Tree, 0, 1, false, 0, 0, 0, 0},           {Model3, 0, 7, false, 0, 0, 0, 0},
      {Tree, 0, 0, true, 2.0f, 1, 0x10002, 0},   {Tree, 0x01, 0, false, 0, 0, 0, 0},
      {Model3, 0, 0, true, 1.0f, 1, 0x10003, 0}, {Model4, 0, 0, true, 1.0f, 2, 0x10004, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << kMemberNames[c.m] << " result " << c.result);
    const uint32_t e = create(c.m);
    log.clear();
    guest::write8(e + kFlagsAt[c.m], c.kind_flags);
    // Differs from the mode 1 and motion 0 set at creation, so the step must have read the fields.
    if (c.m == Model4) {
      guest::write8(e + kModel4MotionMode, 2);
      guest::write8(e + kModel4Motion, 3);
    }
    behaviour_result = c.result;
    update(c.m, e);
    const auto& b = behaviour.calls().back();
    EXPECT_EQ(b.words[0], e);
    EXPECT_EQ(b.words[1], 11u);
    EXPECT_EQ(std::bit_cast<float>(b.args.float_words[0]), 0.5f);
    EXPECT_EQ(std::bit_cast<float>(b.args.float_words[3]), 3.5f);
    EXPECT_EQ(ended(e), c.result != 0);
    // No "destroyed" and no "sound" in either list: an enemy ended by its behaviour goes without
    // explosion or noise.
    const std::vector<std::string> expected =
        c.stepped ? std::vector<std::string>{"behaviour", "motion"} : std::vector<std::string>{"behaviour"};
    EXPECT_EQ(log, expected);
    if (c.stepped) {
      const auto& s = motion.calls().back();
      EXPECT_EQ(std::bit_cast<float>(s.args.float_words[0]), c.step);
      EXPECT_EQ(s.words[0], c.mode);
      EXPECT_EQ(s.words[1], c.model);
      EXPECT_EQ(s.words[2], c.motion_number);
      // The step receives the address of the frame field, not its value, so it can advance the
      // frame in place.
      EXPECT_EQ(s.words[3], e + kKindFrame);
    }
  }
}

TEST_F(KindsTest, ADrawFilesAndGlowsOnlyWhatWasDrawn) {
  // Flag 0x02 differs by kind: the tree loses filing and glow, model 3 only filing, and model 4
  // keeps both. A nonzero clip result leaves the draw but drops the rest.
  const struct {
    Member m;
    uint8_t kind_flags, polarity;
    uint32_t clipped;
    std::vector<std::string> calls;
    bool filed;
    uint32_t glow;
    float scale;
  } cases[] = {
      {Tree, 0, 0, 0, {"draw", "glow"}, true, 0x1870102, 2.0f},
      {Tree, 0x02, 0, 0, {"draw"}, false, 0, 0},
      {Tree, 0x01, 0, 0, {}, false, 0, 0},
      {Model3, 0x02, 1, 0, {"draw", "glow"}, false, 0x1840102, 2.5f},
      {Model3, 0, 0, 0x3F, {"draw"}, false, 0, 0},
      {Model4, 0x02, 1, 0, {"draw", "glow"}, true, 0x1840102, 4.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << kMemberNames[c.m] << " flags " << int(c.kind_flags));
    // Empties the lists for each row, so the count on list 3 is about this enemy alone.
    game::hitListsClear();
    guest::write8(kParams + 56, c.polarity);
    const uint32_t e = create(c.m);
    guest::write8(e + kFlagsAt[c.m], c.kind_flags);
    // A marker that the draw overwrites with the clip result. It must survive when flag 0x01
    // suppresses the drawing, since there is no result to store then.
    guest::write8(e + kEnemyClipped, 0x55);
    clip = c.clipped;
    log.clear();
    const testkit::StackCanary canary;
    draw(c.m, e);
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(log, c.calls);
    if (c.calls.empty())
      EXPECT_EQ(guest::read8(e + kEnemyClipped), 0x55);
    else
      EXPECT_EQ(guest::read8(e + kEnemyClipped), c.clipped);
    EXPECT_EQ(filed(3).size(), c.filed ? 1u : 0u);
    if (c.glow != 0) {
      const auto& g = sprite.calls().back();
      EXPECT_EQ(g.words[0], c.glow);
      EXPECT_EQ(g.words[1], 0x10A02u);
      // The scale pair sits in the draw function's released stack frame, just below the restored
      // pointer, and is read before another guest call can overwrite it.
      EXPECT_EQ(g.words[2], guest::sp - 16);
      EXPECT_EQ(guest::read_float(g.words[2]), c.scale);
      EXPECT_EQ(guest::read_float(g.words[2] + 4), c.scale);
    }
    if (!c.calls.empty()) {
      // The tree is drawn through its nodes and the other two through the motion draw, so the
      // arguments have to be taken from the matching double.
      const auto& d = (c.m == Tree ? nodes : model_motion).calls().back();
      EXPECT_EQ(d.words[1], c.m == Tree ? 0x10002u : c.m == Model3 ? 0x10003u : 0x10004u);
      EXPECT_EQ(d.words[0] & 0x8000001, 0x8000001u);
      EXPECT_EQ(d.words[0] & 0x10000, c.polarity != 0 ? 0x10000u : 0u) << "the second texture list";
    }
  }
}

} // namespace
