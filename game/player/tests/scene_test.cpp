// The ships' push, the camera and its flat view, the ships' effects, and the
// ship's drawing with its hit filing.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "testkit/carried_test.h"

namespace {

using namespace playertest;
using namespace game::player;

class PushTest : public PlayerTest {
protected:
  void place(uint32_t P, float x, float y) {
    guest::write_float(P + kPosition, x);
    guest::write_float(P + kPosition + 4, y);
  }
};

TEST_F(PushTest, ShipsCloserThanTheRadiusArePushedWithEqualStrength) {
  // The limit is compared with the squared distance: at 5 apart the square is 25, which is not
  // below 25, so there is no push. At 3 apart it is 9, and the root of the remaining 16 times 2
  // gives 8.
  literal(0x8C076B94, 25.0f); // R squared
  literal(0x8C076B9C, 2.0f);
  const uint32_t A = create(0), B = create(1);
  place(A, 0.0f, 0.0f);
  place(B, 5.0f, 0.0f);
  game::shipsPushApart();
  EXPECT_TRUE(callees->calls(callee::kVectorFromAngle).empty()) << "d squared = R squared: no push";
  place(B, 3.0f, 0.0f);
  game::shipsPushApart();
  // A reference to the double's growing list of calls, so the sizes below are totals: 2 after the
  // first push, 4 after the second, and still 4 when no push follows.
  const auto& v = callees->calls(callee::kVectorFromAngle);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(as_float(v[0].args.float_words[0]), 8.0f) << "sqrt(25 - 9) x 2";
  EXPECT_EQ(as_float(v[1].args.float_words[0]), 8.0f);
  EXPECT_NE(v[0].words[0], v[1].words[0]) << "opposite directions";
  // The angles are the arc tangents of (-dx, dy) and (dx, -dy) in the
  // literal's units: with 1000 a radian and the ships at (0, 0) and (3, 4),
  // 1000 x atan2(3, -4) = 2498.09 and 1000 x atan2(-3, 4) = -643.50, cut
  // towards zero.
  literal(0x8C076B94, 100.0f);
  literal(0x8C076BA4, 1000.0f);
  // The squared distance is 25 again, now within the raised limit of 100.
  place(B, 3.0f, 4.0f);
  game::shipsPushApart();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(static_cast<int32_t>(v[2].words[0]), 2498);
  EXPECT_EQ(static_cast<int32_t>(v[3].words[0]), -643);
  // One ship out of play: none.
  guest::write8(B + kMode, 4);
  game::shipsPushApart();
  EXPECT_EQ(v.size(), 4u);
  // No second record: none, and nothing read through 0.
  guest::write8(B + kMode, 0);
  // The mode was put back first, so the missing record alone must stop the push.
  guest::write32(kPlayers + 4, 0);
  game::shipsPushApart();
  EXPECT_EQ(v.size(), 4u);
}

TEST_F(PushTest, ThePushTaskSurvivesLevelKillsAndANoMemoryStartWritesNothing) {
  game::shipsPushStart();
  // The first word of a list's entry is its head. T is the task header itself, without the 24
  // bytes that lead to the data, so the priority is at 0 and the update's address at 4.
  const uint32_t T = guest::read32(game::core::kTaskLists + 8 * 5);
  ASSERT_NE(T, 0u);
  EXPECT_EQ(guest::read8(T), 200);
  EXPECT_EQ(guest::read32(T + 4), 0x8C076AACu);
  // Empties list 5, so that a head of 0 below means the failed start added nothing.
  game::taskInitLists();
  testkit::AllocationSwitch allocations;
  allocations.fail_after(0);
  const testkit::WriteSet writes;
  game::shipsPushStart();
  EXPECT_EQ(guest::read32(game::core::kTaskLists + 8 * 5), 0u);
  // A field written through a null task would land at a small offset from address 0, which is what
  // this range catches.
  for (const auto& r : writes.changes())
    EXPECT_FALSE(r.address < 0x100) << "a write through 0";
}

class CameraTest : public PlayerTest {
protected:
  uint32_t camera() {
    // Creation takes a null pose here and leaves the new camera in kCurrentCamera.
    game::cameraCreate(gptr<float>(0));
    return guest::read32(kCurrentCamera);
  }
  std::vector<float> view(uint32_t c) {
    std::vector<float> m;
    for (uint32_t i = 0; i < 16; ++i)
      m.push_back(f(c + kCameraView + 4 * i));
    return m;
  }
};

TEST_F(CameraTest, CreationSetsUpBothTasks) {
  const uint32_t c = camera();
  ASSERT_NE(c, 0u);
  // c points at the camera's data, so its header starts 24 bytes earlier and c - 12 is the
  // header's word at 12.
  EXPECT_EQ(guest::read8(c - 24), 200);
  EXPECT_EQ(guest::read32(c - 12), 0x8C078CC0u);
  // The camera keeps the address of the flat task's data, not of its header, so the same 24 bytes
  // are taken off.
  const uint32_t flat = guest::read32(c + kCameraFlatTask);
  EXPECT_EQ(guest::read8(flat - 24), 200);
  EXPECT_EQ(guest::read32(flat - 24 + 4), 0x8C079EBCu);
  EXPECT_EQ(guest::read32(flat - 24 + 8), 0x8C078C6Cu);
  // In angles of 0x10000 a turn, a quarter turn for the camera's view and an eighth for the flat
  // one.
  EXPECT_EQ(guest::read32(c + kCameraPerspective), 0x4000u);
  EXPECT_EQ(guest::read32(c + kCameraFlatPerspective), 0x2000u);
  game::cameraEnd();
  EXPECT_EQ(guest::read32(kCurrentCamera), 0u);
}

TEST_F(CameraTest, WithoutTaskMemoryNothingIsWrittenThroughZero) {
  guest::write32(kCurrentCamera, 0);
  testkit::AllocationSwitch allocations;
  allocations.fail_after(0);
  const testkit::WriteSet writes;
  game::cameraCreate(gptr<float>(0));
  EXPECT_EQ(guest::read32(kCurrentCamera), 0u);
  for (const auto& r : writes.changes())
    EXPECT_FALSE(r.address < 0x1000) << "a write through 0";
  // The readers of the camera take none for flat view off and depth 0.
  game::cameraFlat();
  game::cameraTargetSet(gptr<void>(0x8C320000));
  // With no current camera the depth is a plain 0, and the two calls before it must return without
  // touching a record.
  EXPECT_EQ(planeDepth(), 0.0f);
}

TEST_F(CameraTest, OnlyATurnedMonitorTurnsTheViews) {
  const uint32_t c = camera();
  // The update copies the orbit's perspective over the 0x4000 set at creation.
  guest::write32(c + kCameraOrbitPerspective, 0x3000);
  guest::write8(game::core::kVerticalScreen, 1);
  game::cameraUpdate(gptr<unsigned char>(c));
  EXPECT_EQ(guest::read32(c + kCameraPerspective), 0x3000u);
  const std::vector<float> unit = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(view(c), unit);
  guest::write8(game::core::kVerticalScreen, 0);
  game::cameraUpdate(gptr<unsigned char>(c));
  EXPECT_NE(view(c), unit);
  EXPECT_EQ(std::abs(view(c)[1]), 1.0f) << "a quarter turn about Z";
  // The flat view: only with flatView exactly 1.
  for (const uint8_t flat : {2, 1}) {
    // A null matrix means the current one on the stack. It is given a shift of 5, so that a view
    // which is left alone and one which is replaced can be told apart.
    game::njUnitMatrix(gptr<float>(0));
    game::njTranslate(gptr<float>(0), 5.0f, 0.0f, 0.0f);
    game::njGetMatrix(gptr<float>(0x8C320000));
    guest::write8(c + kCameraFlatView, flat);
    game::cameraFlat();
    game::njGetMatrix(gptr<float>(0x8C320040));
    std::vector<float> before, after;
    for (uint32_t i = 0; i < 16; ++i) {
      before.push_back(f(0x8C320000 + 4 * i));
      after.push_back(f(0x8C320040 + 4 * i));
    }
    if (flat == 1)
      EXPECT_NE(after, unit) << "the flat view, turned";
    else
      EXPECT_EQ(after, before);
  }
  // The flat view is still 1 from the last pass, which is why the loop ends with that value. The
  // result is exactly the unit matrix, so the earlier shift was replaced and not multiplied in.
  guest::write8(game::core::kVerticalScreen, 1);
  game::cameraFlat();
  game::njGetMatrix(gptr<float>(0x8C320040));
  std::vector<float> flat_view;
  for (uint32_t i = 0; i < 16; ++i)
    flat_view.push_back(f(0x8C320040 + 4 * i));
  EXPECT_EQ(flat_view, unit);
}

TEST_F(CameraTest, AnglesBlendAsPlainIntegers) {
  const uint32_t c = camera();
  const uint32_t pose = 0x8C320000;
  // The two angles are 0x200 apart across zero. The plain mean of 0xFF00 and 0x0100 is 0x8000,
  // whereas the shorter way round would give 0, so poses should be chosen with this in mind.
  guest::write32(c + kCameraOrbitAngles, 0xFF00);
  guest::write32(pose, 0x0100);
  for (uint32_t i = 4; i < 28; i += 4)
    guest::write32(pose + i, 0);
  game::cameraTargetSet(gptr<void>(pose));
  EXPECT_EQ(f(c + kCameraBlend), 1.0f);
  // Setting a target puts the blend at 1, all target. Half is written by hand to get a mix.
  guest::write_float(c + kCameraBlend, 0.5f);
  game::cameraUpdate(gptr<unsigned char>(c));
  EXPECT_EQ(guest::read32(c + kCameraAngles), 0x8000u);
  EXPECT_EQ(callees->calls(callee::kLightAim).at(0).words[0], 0x8000u);
  // The release does not change the blend itself: it hands its address to the ease, to be moved
  // over 30 frames.
  game::cameraTargetRelease(30);
  const auto& ease = callees->calls(callee::kEaseFloat).at(0);
  EXPECT_EQ(ease.words[1], c + kCameraEaseBusy);
  EXPECT_EQ(ease.words[2], c + kCameraBlend);
  EXPECT_EQ(ease.words[3], 30u);
}

class EffectTest : public PlayerTest {
protected:
  // The data of the newest task on a list, so it must be read right after the effect is created.
  uint32_t tail(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list + 4) + 24; }
  bool alive(uint32_t t) { return guest::read8(t - 23) == 0; }
};

TEST_F(EffectTest, TheReleaseFlareShrinksThenFadesInEightUpdates) {
  literal(0x8C078488, 10.0f);
  literal(0x8C07848C, 4.0f);
  literal(0x8C078490, 3.0f);
  create(0);
  game::releaseFlareCreate(0, 1);
  const uint32_t F = tail(4);
  std::vector<int> states;
  int updates = 0;
  while (alive(F) && updates < 30) {
    game::releaseFlareUpdate(gptr<unsigned char>(F));
    states.push_back(guest::read8(F + kFlareState));
    ++updates;
  }
  // 0 -> 1 (10), 6, 3 (2), then eight fading updates, the last ending it.
  EXPECT_EQ(states, (std::vector<int>{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  // The fade takes 32 a frame from 255: seven steps leave 31, and the eighth update ends the flare
  // without lowering it further.
  EXPECT_EQ(guest::read8(F + kFlareAlpha), 31);
  // Eleven updates count from 0 to 10, and the odd counts among them are 1, 3, 5, 7 and 9.
  EXPECT_EQ(callees->calls(callee::kRandomNext).size(), 5u) << "a new spin on odd frame counts";
}

TEST_F(EffectTest, TheTurnEffectGrowsTo0x2800And100AndFadesInEightUpdates) {
  const uint32_t P = create(0);
  // The bit is already set when the effect starts, as it would be by the turn that created it. The
  // effect grows to its limits but ignores the bit until it has once seen it clear.
  guest::write8(P + kFlags, kShrinking);
  game::playerTurnEffect(0);
  const uint32_t T = tail(2);
  for (int i = 0; i < 30; ++i)
    game::turnEffectUpdate(gptr<unsigned char>(T));
  EXPECT_EQ(guest::read8(T + kTurnEffectArmed), 0) << "waits while the bit is set";
  EXPECT_EQ(guest::read32(T + kTurnEffectPhase), 0x2800u);
  EXPECT_EQ(guest::read8(T + kTurnEffectAlpha), 100);
  // Seeing the bit clear arms the effect. When the bit is next set, the fade begins.
  guest::write8(P + kFlags, 0);
  game::turnEffectUpdate(gptr<unsigned char>(T));
  EXPECT_EQ(guest::read8(T + kTurnEffectArmed), 1);
  guest::write8(P + kFlags, kShrinking);
  int updates = 0;
  while (alive(T) && updates < 30) {
    game::turnEffectUpdate(gptr<unsigned char>(T));
    ++updates;
  }
  EXPECT_EQ(updates, 9) << "the update that sees the bit, then eight of fading";
  // A hidden ship ends it.
  game::playerTurnEffect(0);
  // The first effect has ended, so the tail of list 2 is the new one. A hidden ship ends it on its
  // first update, without a fade.
  const uint32_t U = tail(2);
  guest::write8(P + kFlags, kHidden);
  game::turnEffectUpdate(gptr<unsigned char>(U));
  EXPECT_FALSE(alive(U));
}

TEST_F(EffectTest, TheAbsorbGlowEndsOnIts32ndUpdate) {
  guest::write8(create(1) + kFlags, 0);
  game::absorbGlowCreate(1);
  const uint32_t G = tail(2);
  EXPECT_EQ(guest::read32(G + kGlowMode), 0x21870000u);
  int updates = 0;
  std::vector<int> alphas;
  while (alive(G) && updates < 40) {
    // Drawn before it is updated, so alphas[n] is the alpha after n updates: 8 more each time, 80
    // after ten, and no higher from then on.
    game::absorbGlowDraw(static_cast<int>(G));
    alphas.push_back(guest::read8(game::draw::kSpriteAlpha));
    game::absorbGlowUpdate(gptr<unsigned char>(G));
    ++updates;
  }
  EXPECT_EQ(updates, 32);
  EXPECT_EQ(alphas[0], 0);
  EXPECT_EQ(alphas[1], 8);
  EXPECT_EQ(alphas[10], 80);
  EXPECT_EQ(alphas[31], 80);
}

class DrawTest : public PlayerTest {
protected:
  // The list numbers of all filings since the test began, 0 for the ship's body and 1 for its
  // field. The checks below therefore compare running totals.
  std::vector<uint32_t> filed() {
    std::vector<uint32_t> lists;
    for (const auto& c : callees->calls(callee::kHitFile))
      lists.push_back(c.words[0]);
    return lists;
  }
};

TEST_F(DrawTest, WhatIsDrawnIsFiled) {
  const uint32_t P = create(0);
  guest::write8(P + kMode, 2);
  guest::write8(P + kFlags, 0);
  for (uint32_t i = 0; i < 28; i += 4)
    guest::write32(game::stage::kStageAngles + i, 0);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(filed(), (std::vector<uint32_t>{0, 1})) << "no camera: drawn on the path";
  game::cameraCreate(gptr<float>(0));
  const uint32_t c = guest::read32(kCurrentCamera);
  // With a camera, drawing depends on the flat view value, and a ship that is not drawn must not
  // be filed, or it could be struck while out of sight.
  guest::write32(c + kCameraPlaneDepth, 0);
  guest::write8(c + kCameraFlatView, 2);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(filed().size(), 2u) << "flat view 2: nothing drawn";
  guest::write8(c + kCameraFlatView, 1);
  guest::write8(P + kFlags, kInvulnerable);
  // An odd timer value selects the translucent model flag.
  guest::write16(P + kInvulnerableTimer, 3);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(filed(), (std::vector<uint32_t>{0, 1, 1})) << "invulnerable: the field only";
  EXPECT_EQ(callees->calls(callee::kModelDrawMotion).back().words[0], 0x20000001u) << "translucent on odd timers";
  guest::write8(P + kFlags, kHidden);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(filed().size(), 3u) << "hidden: neither";
}

TEST_F(DrawTest, TheShieldFadesOverItsLastFifteenFrames) {
  literal(0x8C075A70, 1.0f);
  literal(0x8C075A74, 10.0f);
  literal(0x8C075A78, 0.0f);
  const uint32_t P = create(0);
  // From 15 down the alpha is 17 times the timer: 15 gives 255, 14 gives 238 and 1 gives 17.
  // Longer times stay at 255.
  for (const auto& [t, alpha] : std::vector<std::pair<uint16_t, int>>{{200, 255}, {15, 255}, {14, 238}, {1, 17}}) {
    guest::write16(P + kInvulnerableTimer, t);
    game::playerShieldDraw(static_cast<int>(P));
    EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), alpha) << t;
  }
}

TEST_F(DrawTest, AJoinedPlayerEntersAgain) {
  const uint32_t P = create(0);
  guest::write8(P + kMode, 4);
  guest::write8(P + kFlags, kHidden);
  guest::write8(game::stage::kJoinedPlayers, 1);
  guest::write8(game::stage::kPlayerOutMask, 1);
  game::playerDraw(gptr<game::Player>(P));
  // The draw also moves a player who is out but has joined from mode 4 to 5. The player waits
  // there while the out mask still holds the bit, and goes to mode 0, the normal entry, once it is
  // cleared.
  EXPECT_EQ(guest::read8(P + kMode), 5);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(guest::read8(P + kMode), 5);
  guest::write8(game::stage::kPlayerOutMask, 0);
  game::playerDraw(gptr<game::Player>(P));
  EXPECT_EQ(guest::read8(P + kMode), 0);
}

} // namespace
