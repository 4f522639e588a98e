// The player record: creation and its write set, a failed creation, the
// polarity, the input bits over frames, movement, the turn, death and respawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/globals.h"
#include "game/player/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace playertest;
using namespace game::player;
using game::enemies::kHitKind;
using game::enemies::kHitPoints;
using testkit::ByteRange;

// The runs of changed bytes inside [start, start + size), as offsets.
std::vector<ByteRange> inside(const std::vector<ByteRange>& all, uint32_t start, uint32_t size) {
  std::vector<ByteRange> out;
  for (const ByteRange& r : all) {
    // Both ranges are half open. A range of 8 bytes at 98, cut to the 4 bytes from 100, gives lo =
    // 100 and hi = 104 and is stored as {0, 4}; ranges that merely touch give lo = hi and are
    // dropped.
    const uint32_t lo = std::max(r.address, start), hi = std::min(r.address + r.length, start + size);
    if (lo < hi)
      out.push_back({lo - start, hi - lo});
  }
  return out;
}

TEST_F(PlayerTest, CreationFillsExactlyItsFieldsAndRegistersThePlayer) {
  // Both players are joined, and player 1 has a saved polarity of 1 and leftover input. Its input
  // byte lies 2 past player 0's, and creation has to clear it.
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write8(kSavedPolarity + 1, 1);
  guest::write8(kPlayerInput + 2, 0x55);
  const testkit::StackCanary canary;
  // Taken after the setup writes, so that they do not count as creation's own.
  const testkit::WriteSet writes;
  game::playerCreate(1);
  const uint32_t P = guest::read32(kPlayers + 4);
  ASSERT_NE(P, 0u);
  EXPECT_EQ(guest::read8(P - 24), 200);
  // The two hit records' first 14 bytes are what their initialisation writes.
  const std::vector<ByteRange> fields = {{0, 17},  {20, 6},   {30, 6},   {44, 25},
                                         {96, 48}, {156, 14}, {220, 17}, {240, 18}};
  // Fresh task data is filled with a pattern, so a field that creation sets to 0 still shows as
  // changed. The gaps between the ranges are bytes creation leaves alone, and a new field written
  // there must be added to the list.
  EXPECT_EQ(inside(writes.changes(), P, kPlayerSize), fields) << testkit::to_string(inside(writes.changes(), P, 308));
  EXPECT_EQ(guest::read8(P + kFlags), 7);
  EXPECT_EQ(guest::read8(P + kMode), 0);
  // The model number is 0x10000 plus the player's index.
  EXPECT_EQ(guest::read32(P + kModel), 0x10001u);
  EXPECT_EQ(f(P + kMotionFrame), 9.0f);
  EXPECT_EQ(guest::read32(P + kMotionSpeed), 0x3F800000u);
  EXPECT_EQ(f(P + kSpeed), invented(0x8C077058));
  EXPECT_EQ(f(P + kPosition), invented(0x8C0765A0)); // player 1's x
  EXPECT_EQ(f(P + kPosition + 4), invented(0x8C0765A8));
  EXPECT_EQ(f(P + kFieldShape + 8), invented(0x8C077058));
  EXPECT_EQ(guest::read32(P + kFieldEntry + 4), P + kFieldShape);
  // The saved polarity of 1 decides these kinds, not the values passed to the initialisation
  // below.
  EXPECT_EQ(guest::read8(P + kShipHit + kHitKind), 0x50);
  EXPECT_EQ(guest::read8(P + kFieldHit + kHitKind), 10);
  EXPECT_EQ(guest::read8(kPlayerInput + 2), 0);
  const auto& inits = callees->calls(callee::kHitInit);
  ASSERT_EQ(inits.size(), 2u);
  // The ship's record is initialised with 0x60, the kind of polarity 0, yet ends as 0x50 above.
  // The polarity therefore has to be applied after both records are initialised, or the saved one
  // would be lost.
  EXPECT_EQ(std::vector<uint32_t>(inits[0].words, inits[0].words + 4),
            (std::vector<uint32_t>{P + kShipHit, 0x60, 1, 10}));
  EXPECT_EQ(inits[0].args.stack_words[1], 0x8C0D128Cu);
  EXPECT_EQ(std::vector<uint32_t>(inits[1].words, inits[1].words + 4), (std::vector<uint32_t>{P + kFieldHit, 1, 1, 1}));
  EXPECT_EQ(inits[1].args.stack_words[0], P + kFieldEntry);
  EXPECT_TRUE(canary.intact());
}

TEST_F(PlayerTest, TheStartModeByJoinAndChapter) {
  struct Case {
    uint8_t joined, scene, skipped, mode, lives;
  };
  // A player who has not joined gets mode 4 and loses the 3 lives. A joined one starts directly in
  // mode 2 just in scene 6 with stage part 0; part 1 or scene 7 gives mode 0, the entry from the
  // beginning.
  const Case cases[] = {{0, 7, 0, 4, 0}, {1, 6, 0, 2, 3}, {1, 6, 1, 0, 3}, {1, 7, 0, 0, 3}};
  for (const Case& c : cases) {
    // Emptying the lists drops the ship of the case before.
    game::taskInitLists();
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write8(game::core::kSceneId, c.scene);
    guest::write8(game::stage::kStagePart, c.skipped);
    guest::write8(kLives, 3);
    game::playerCreate(0);
    const uint32_t P = guest::read32(kPlayers);
    EXPECT_EQ(guest::read8(P + kMode), c.mode) << int(c.joined) << " " << int(c.scene);
    EXPECT_EQ(guest::read8(kLives), c.lives);
    EXPECT_EQ(guest::read32(P + kModel), 0x10000u);
  }
}

TEST_F(PlayerTest, ACreationWithoutTaskMemoryLeavesNoRecordAndWritesNothingThroughAnOldOne) {
  const uint32_t stale = 0x8C320000;
  guest::write32(kPlayers, stale);
  guest::write8(kPlayerInput, 0x11);
  testkit::AllocationSwitch allocations;
  // No allocation succeeds from here on, so creation gets no task. It must then clear the player's
  // pointer, or later code would go on using the old record.
  allocations.fail_after(0);
  const testkit::WriteSet writes;
  game::playerCreate(0);
  EXPECT_EQ(guest::read32(kPlayers), 0u);
  EXPECT_EQ(guest::read8(kPlayerInput), 0);
  EXPECT_TRUE(inside(writes.changes(), stale, kPlayerSize).empty());
  EXPECT_TRUE(callees->calls(callee::kHitInit).empty());
}

TEST_F(PlayerTest, PolarityGivesTheHitKindsAndIsSaved) {
  const uint32_t P = create(1);
  struct Case {
    uint8_t polarity, ship, field;
  };
  for (const Case c : {Case{0, 0x60, 9}, Case{1, 0x50, 10}}) {
    guest::write8(P + kPolarity, c.polarity);
    game::playerSetPolarity(gptr<game::Player>(P));
    EXPECT_EQ(guest::read8(P + kShipHit + kHitKind), c.ship);
    EXPECT_EQ(guest::read8(P + kFieldHit + kHitKind), c.field);
    EXPECT_EQ(guest::read8(kSavedPolarity + 1), c.polarity);
  }
  // A polarity of 2 leaves the ship with the same kind as 1.
  guest::write8(P + kPolarity, 2);
  game::playerSetPolarity(gptr<game::Player>(P));
  EXPECT_EQ(guest::read8(P + kShipHit + kHitKind), 0x50);
}

// The input bits frame by frame: the pad's held and newly pressed buttons in,
// the held and pressed input bits out.
struct Frame {
  uint32_t held, pressed;
  uint8_t bits, new_bits;
};

class InputTest : public PlayerTest {
protected:
  // Feeds the frames in order and returns a line for each mismatch, so an empty string means
  // success and a failure shows all the wrong frames at once. The switch delay is counted in the
  // player's state and carries from frame to frame, so the order matters, also between two runs on
  // one ship.
  std::string run(uint32_t P, const std::vector<Frame>& frames) {
    std::string out;
    for (size_t i = 0; i < frames.size(); ++i) {
      pad(0, frames[i].held, frames[i].pressed);
      game::playerReadInput(gptr<game::Player>(P));
      // Player 0's bytes: what is held, and what is new this frame.
      const uint8_t bits = guest::read8(kPlayerInput), fresh = guest::read8(kInputPressed);
      if (bits != frames[i].bits || fresh != frames[i].new_bits) {
        char line[96];
        std::snprintf(line, sizeof line, "frame %zu: bits %02x new %02x, expected %02x %02x\n", i, bits, fresh,
                      frames[i].bits, frames[i].new_bits);
        out += line;
      }
    }
    return out;
  }
};

// Pad buttons, not input bits. In the input bytes up is 0x01, left 0x04, shot 0x10, switch 0x20
// and release 0x40, so 0x50 below means shot with release.
constexpr uint32_t kShot = 0x04, kSwitch = 0x02, kRelease = 0x400, kUp = 0x10, kLeft = 0x40;

TEST_F(InputTest, ShotAndSwitchTogetherReleaseWithTheCombinationOn) {
  const uint32_t P = create(0);
  guest::write8(P + kFlags, 0);
  guest::write8(kButtonCombo, 1);
  const uint32_t both = kShot | kSwitch;
  // Pressing both gives shot and release on the first frame, then the shot alone, and no switch
  // however long they are held. After letting go, the switch button works again with its usual
  // delay: its bit comes on the third frame.
  EXPECT_EQ(run(P, {{both, both, 0x50, 0x50},
                    {both, 0, 0x10, 0},
                    {both, 0, 0x10, 0},
                    {both, 0, 0x10, 0},
                    {0, 0, 0, 0},
                    {kSwitch, kSwitch, 0, 0},
                    {kSwitch, 0, 0, 0},
                    {kSwitch, 0, 0x20, 0x20}}),
            "");
}

TEST_F(InputTest, WithoutTheCombinationShotAndASwitchTwoFramesLater) {
  const uint32_t P = create(0);
  guest::write8(P + kFlags, 0);
  const uint32_t both = kShot | kSwitch;
  // The shot comes at once, while the switch bit waits until the third frame and lasts for that
  // frame alone, although both buttons stay down.
  EXPECT_EQ(run(P, {{both, both, 0x10, 0x10}, {both, 0, 0x10, 0}, {both, 0, 0x30, 0x20}, {both, 0, 0x10, 0}}), "");
}

TEST_F(InputTest, AHeldSwitchSwitchesOnceAndReleaseAndDirectionsPass) {
  const uint32_t P = create(0);
  guest::write8(P + kFlags, 0);
  std::vector<Frame> frames = {{kSwitch, kSwitch, 0, 0}, {kSwitch, 0, 0, 0}, {kSwitch, 0, 0x20, 0x20}};
  for (int i = 0; i < 5; ++i)
    frames.push_back({kSwitch, 0, 0, 0});
  // Up and left count as new here although the pad's pressed word holds just the release button:
  // they were not in the input byte of the frame before.
  frames.push_back({kUp | kLeft | kRelease, kRelease, 0x45, 0x45});
  EXPECT_EQ(run(P, frames), "");
}

TEST_F(InputTest, ControlBitsMaskTheInput) {
  const uint32_t P = create(0);
  const uint32_t all = kUp | kShot | kRelease;
  // Both flag bytes are set by hand, so the masking bits in force are the ones each run sets.
  guest::write8(P + kLockFlags, 0);
  guest::write8(P + kFlags, kNoSteering);
  EXPECT_EQ(run(P, {{all, all, 0x50, 0x50}}), "");
  guest::write8(P + kFlags, kNoButtons);
  EXPECT_EQ(run(P, {{all, all, 0x01, 0x01}}), "");
  guest::write8(P + kFlags, kNoShots);
  // Up is not new this time because the run before already had it.
  EXPECT_EQ(run(P, {{all, all, 0x01, 0}}), "");
  // Only the player's own flags mask the shots: the same bit from outside does not.
  guest::write8(P + kFlags, 0);
  guest::write8(P + kLockFlags, kNoShots);
  EXPECT_EQ(run(P, {{all, all, 0x51, 0x50}}), "");
}

// A player in play with a plain pad, an area it is held in and a known speed.
class MoveTest : public PlayerTest {
protected:
  uint32_t in_play(uint32_t p = 0) {
    // The literals come first because creation copies the speed and the start into the record:
    // player 0 starts at (10, 20) and player 1 at (-10, 20), with a speed of 3.
    literal(0x8C076550, -100.0f);
    literal(0x8C076554, 100.0f);
    literal(0x8C076558, -80.0f);
    literal(0x8C07655C, 80.0f);
    literal(0x8C077058, 3.0f);
    literal(0x8C0765A4, 10.0f);
    literal(0x8C0765A0, -10.0f);
    literal(0x8C0765A8, 20.0f);
    const uint32_t P = create(p);
    guest::write8(P + kMode, 2);
    guest::write8(P + kFlags, 0);
    // One hit point keeps the ship alive, since at 0 the next update kills it.
    guest::write16(P + kShipHit + kHitPoints, 1);
    return P;
  }
  void frame(uint32_t P) { game::playerUpdate(gptr<game::Player>(P)); }
};

TEST_F(MoveTest, UpBeatsDownAndLeftBeatsRightAndTheBankSettles) {
  const uint32_t P = in_play();
  // All four directions are held. Left and up win, so (10, 20) becomes (7, 23).
  pad(0, 0xF0, 0xF0);
  frame(P);
  EXPECT_EQ(f(P + kPosition), 7.0f);
  EXPECT_EQ(f(P + kPosition + 4), 23.0f);
  EXPECT_EQ(f(P + kMoveX), -3.0f);
  EXPECT_EQ(f(P + kMoveY), 3.0f);
  // A frame of steering left adds 0x300 to the bank and then takes off an eighth: 0x300 - 0x60 =
  // 0x2A0.
  EXPECT_EQ(guest::read32(P + kBank), 0x300u - (0x300u >> 3));
  pad(0, 0x40, 0);
  // Sixty steps of 3 would reach x = -173 without the area's edge.
  for (int i = 0; i < 60; ++i)
    frame(P);
  EXPECT_EQ(f(P + kPosition), -100.0f) << "held in the area";
  pad(0, 0, 0);
  for (int i = 0; i < 200; ++i)
    frame(P);
  // The decay subtracts bank >> 3, which is 0 for a bank of 7, so it stops there. From the other
  // side the bank is negative, and -1 >> 3 is still -1, so the last step reaches 0.
  EXPECT_EQ(guest::read32(P + kBank), 7u) << "from the left it settles at 7";
  pad(0, 0x80, 0);
  for (int i = 0; i < 40; ++i)
    frame(P);
  pad(0, 0, 0);
  for (int i = 0; i < 200; ++i)
    frame(P);
  EXPECT_EQ(guest::read32(P + kBank), 0u) << "from the right it returns to 0";
  EXPECT_EQ(guest::read32(P + kRoll), 0u);
}

TEST_F(MoveTest, ThePushMovesOnceAndIsClearedInEveryMode) {
  for (const uint8_t mode : {2, 1, 3, 4, 5}) {
    game::taskInitLists();
    const uint32_t P = in_play();
    guest::write8(P + kMode, mode);
    guest::write16(P + kEntryAngle, 0x4000);
    guest::write16(P + kDeadTimer, 0);
    guest::write8(P + kFlags, mode == 2 ? 0 : kUnclamped);
    // The push is stored in the record and used by the next update. Modes in which the ship does
    // not follow it must still clear it, or it would move the ship later, when play resumes.
    game::playerPushSet(0, 2.0f, -1.0f);
    const float x = f(P + kPosition);
    frame(P);
    EXPECT_EQ(f(P + kPushX), 0.0f) << int(mode);
    EXPECT_EQ(f(P + kPushY), 0.0f) << int(mode);
    if (mode == 2) {
      // A second frame without a new push leaves x where it is, so the push is not a lasting
      // speed.
      EXPECT_EQ(f(P + kPosition), x + 2.0f);
      frame(P);
      EXPECT_EQ(f(P + kPosition), x + 2.0f);
    }
  }
}

TEST_F(MoveTest, ATurnFilesTheFieldFirstFlipsAfterSevenFramesAndEndsAfterFourteen) {
  const uint32_t P = in_play(1);
  testkit::DispatchDouble effect(0x8C078710);
  effect.direct();
  pad(1, 0, 0);
  // The switch bit goes straight into player 1's byte and playerButtons is called directly, so the
  // turn begins without the pad's two-frame delay.
  guest::write8(kInputPressed + 2, 0x20);
  guest::write32(game::stage::kDemoInputPointer, 1);
  game::playerButtons(gptr<game::Player>(P));
  EXPECT_EQ(guest::read16(P + kTurnAngle), 0x800);
  EXPECT_EQ(guest::read8(P + kShipHit + kHitKind), 0x73);
  // As a signed number this is -0x10000, one full turn backwards in angles where 0x8000 is a half
  // turn.
  EXPECT_EQ(guest::read32(P + kTurnRollTo), 0xFFFF0000u);
  EXPECT_EQ(guest::read8(P + kTurnFieldTimer), 4);
  guest::write8(kInputPressed + 2, 0);
  guest::write8(kPlayerInput + 2, 0x10); // shooting is held off by the turn
  int flipped = -1, ended = -1;
  for (int i = 1; i <= 16 && ended < 0; ++i) {
    frame(P);
    if (flipped < 0 && guest::read8(P + kPolarity) == 1)
      flipped = i;
    if (guest::read16(P + kTurnAngle) == 0)
      ended = i;
    // The field timer starts at 4 and loses one a frame: nonzero after frames 1 to 3, and 0 from
    // the fourth on.
    if (i <= 3)
      EXPECT_NE(guest::read8(P + kTurnFieldTimer), 0) << i;
    else
      EXPECT_EQ(guest::read8(P + kTurnFieldTimer), 0) << i;
  }
  EXPECT_EQ(flipped, 7);
  EXPECT_EQ(ended, 14);
  // The kind during the turn is temporary. When the turn ends the kinds must again be those of the
  // new polarity.
  EXPECT_EQ(guest::read8(P + kFieldHit + kHitKind), 10) << "player 1, polarity 1";
  EXPECT_EQ(guest::read8(P + kFlags) & kShrinking, 0);
  EXPECT_EQ(guest::read32(P + kTurnRoll), 0u);
  EXPECT_EQ(effect.calls().size(), 1u);
  EXPECT_EQ(callees->calls(callee::kEffectFlash).size(), 0u) << "no shots during the turn";
}

TEST_F(MoveTest, DeathAndRespawn) {
  const uint32_t P = in_play();
  // One ship is left in reserve, so this death leads to a respawn and not to mode 4.
  guest::write8(kLives, 1);
  // Hit points taken by the hit pass: no scenery probe.
  guest::write16(P + kShipHit + kHitPoints, 0);
  guest::write8(game::stage::kSpecialMode, 1);
  guest::write8(game::core::kDifficulty, 1);
  frame(P);
  EXPECT_EQ(guest::read8(P + kMode), 3);
  EXPECT_TRUE(callees->calls(callee::kSceneryHit).empty());
  // Difficulty 1 in the special mode: 500 - 200.
  EXPECT_EQ(guest::read16(kEnergy), 300);
  EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 4, 4);
  EXPECT_NE(guest::read8(P + kFlags) & kHidden, 0);
  EXPECT_EQ(f(P + kPosition), 10.0f) << "back at the start";
  EXPECT_EQ(callees->calls(callee::kSoundPlay).at(0).words[1], 18u);
  // The wait is 60 frames, with the check after 59 to catch a count that is off by one.
  for (int i = 0; i < 59; ++i)
    frame(P);
  EXPECT_EQ(guest::read8(P + kMode), 3);
  frame(P);
  EXPECT_EQ(guest::read8(P + kMode), 0);
  EXPECT_EQ(guest::read8(kLives), 0);
  testkit::DispatchDouble effect(0x8C078710);
  effect.direct();
  // Every field but the index, mode and model holds the pattern, so that
  // each field the respawn writes shows.
  for (uint32_t i = 0; i < kPlayerSize; ++i)
    if (i != kIndex && i != kMode && (i < kModel || i >= kModel + 4))
      guest::write8(P + i, kPattern);
  // Done before the write set is taken, so that neither this nor the pattern counts as a write of
  // the respawn.
  guest::write8(P + kLockFlags, 0);
  const testkit::WriteSet writes;
  frame(P);
  // The respawn resets exactly these fields, besides the light counter, the
  // field timer, the moves, push and muzzles (x and y: z is the ship's) that
  // every frame writes.
  const std::vector<ByteRange> fields = {{1, 1},  {3, 3},  {7, 10}, {24, 2},  {28, 8},  {44, 4},   {52, 4},
                                         {64, 5}, {72, 8}, {84, 8}, {108, 8}, {120, 8}, {132, 12}, {164, 2}};
  EXPECT_EQ(inside(writes.changes(), P, kPlayerSize), fields)
      << testkit::to_string(inside(writes.changes(), P, kPlayerSize));
  EXPECT_EQ(guest::read8(P + kMode), 1);
  // The pattern 0xA5 has bits the respawn must clear and lacks bits it must set: 0xA5 & 0xDB is
  // 0x81, and with 0x1B it becomes 0x9B. The bits outside both masks have to survive.
  EXPECT_EQ(guest::read8(P + kFlags), (kPattern & 0xDB) | 0x1B);
  EXPECT_EQ(guest::read16(P + kInvulnerableTimer), 200);
  EXPECT_EQ(effect.calls().size(), 1u);
  int frames = 0;
  while (guest::read8(P + kMode) == 1 && frames < 100) {
    frame(P);
    ++frames;
  }
  // The entry takes 43 updates; the limit of 100 just stops a ship that never arrives.
  EXPECT_EQ(frames, 43);
  // The end of the entry clears more bits and keeps 0x08: 0x9B becomes 0x88.
  EXPECT_EQ(guest::read8(P + kFlags), (kPattern & 0xC8) | 0x08);
  // Invulnerable: no probe, no death, whatever the hit points.
  guest::write16(P + kShipHit + kHitPoints, 0);
  frame(P);
  EXPECT_EQ(guest::read8(P + kMode), 2);
  EXPECT_TRUE(callees->calls(callee::kSceneryHit).empty());
}

TEST_F(MoveTest, TheLastShipMasksThePlayerAtOnceAndIsOutAfterTheWait) {
  const uint32_t P = in_play();
  guest::write8(kLives, 0);
  guest::write8(game::stage::kJoinedPlayers, 3);
  // The ship still has its hit point, so the scenery probe runs and is what kills it here.
  callees->at(callee::kSceneryHit).returns(1);
  frame(P);
  ASSERT_EQ(guest::read8(P + kMode), 3);
  EXPECT_EQ(callees->calls(callee::kSceneryHit).size(), 1u);
  EXPECT_EQ(guest::read16(kEnergy), 0);
  // Player 0's bit leaves the joined mask, 3 to 2, on the frame of the death itself, while the
  // ship's mode changes to 4 after the 60-frame wait. Code that looks at one of the two must
  // expect them to disagree in between.
  EXPECT_EQ(guest::read8(game::stage::kJoinedPlayers), 2);
  EXPECT_EQ(guest::read8(game::stage::kNoScoreMask), 1);
  EXPECT_EQ(guest::read8(game::stage::kPlayerOutMask), 1);
  EXPECT_EQ(guest::read8(game::core::kPauseLock), 1);
  for (int i = 0; i < 59; ++i)
    frame(P);
  EXPECT_TRUE(callees->calls(callee::kPlayerOut).empty());
  frame(P);
  EXPECT_EQ(guest::read8(P + kMode), 4);
  EXPECT_EQ(callees->calls(callee::kPlayerOut).size(), 1u);
  // The score block lasts for the wait and is lifted when the player is out.
  EXPECT_EQ(guest::read8(game::stage::kNoScoreMask), 0);
}

TEST_F(MoveTest, EnergyAfterADeathInTheSpecialMode) {
  for (const uint8_t d : {0, 1, 2}) {
    game::taskInitLists();
    const uint32_t P = in_play();
    guest::write8(game::stage::kSpecialMode, 1);
    guest::write8(game::core::kDifficulty, d);
    guest::write16(P + kShipHit + kHitPoints, 0);
    frame(P);
    // 500, 300 and 100 for difficulties 0, 1 and 2.
    EXPECT_EQ(guest::read16(kEnergy), 500 - 200 * d);
  }
}

} // namespace
