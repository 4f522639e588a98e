#include "frontend/tweaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bridge/dispatch.h"
#include "runtime/guest.h"
#include "testkit/guest_fixture.h"

namespace {

struct Calls {
  std::vector<uint32_t> moves, polarity, effects, death;
  std::vector<std::pair<uint32_t, int>> volumes;
  int servers = 0;
  // What the carried movement does to the turn timer when it runs with 0.
  uint16_t start_turn = 0;
} g;

void set_polarity(gptr<void> p) { g.polarity.push_back(p.addr); }
void turn_effect(unsigned char index) { g.effects.push_back(index); }
// A sine that is 0.5 everywhere: the turn value is then the mean of start and end.
float half_sine(int) { return 0.5f; }

const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C015740, &half_sine>("njSin"),
    bridge::carried<0x8C075F1C, &set_polarity>("playerSetPolarity"),
    bridge::carried<0x8C078710, &turn_effect>("playerTurnEffect"),
};
const bridge::Registrar kRegistrar("tweak tests", kRows);

} // namespace

namespace game {
void playerMove_game(gptr<Player> p) {
  g.moves.push_back(guest::read16(p.addr + 30));
  if (guest::read16(p.addr + 30) == 0)
    guest::write16(p.addr + 30, g.start_turn);
}
int sdMidiSetVol_game(gptr<unsigned char> port, char volume, int) {
  g.volumes.emplace_back(port.addr, static_cast<int>(volume));
  return 0;
}
void soundServer_game() { ++g.servers; }
void enemyDeathBullets_game(int hit, gptr<float>, unsigned int, float, float, float) {
  g.death.push_back(static_cast<uint32_t>(hit));
}
} // namespace game

namespace {

using render::Tweaks;

class TweaksTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    tweaks::reset_state();
    g = Calls{};
  }
  void TearDown() override {
    tweaks::reset_state();
    GuestTest::TearDown();
  }
  static Tweaks only(int flag) {
    Tweaks t;
    t.flag(flag) = 1;
    return t;
  }
};

TEST_F(TweaksTest, EnvironmentWords) {
  const struct {
    const char* value;
    Tweaks expected;
  } cases[] = {
      {"music", {0, 0, 0, 0, 0, 1, 0, 0}},
      {"lives,music", {1, 0, 0, 0, 0, 1, 0, 0}},
      {"livesmusic", {1, 0, 0, 0, 0, 1, 0, 0}},
      {"English", {}},
      {"charge bullets start switch death english", {0, 1, 1, 1, 1, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    setenv("SORVANE_TWEAKS", c.value, 1);
    EXPECT_EQ(tweaks::from_environment(), c.expected) << c.value;
  }
  unsetenv("SORVANE_TWEAKS");
  EXPECT_EQ(tweaks::from_environment(), Tweaks{});
  // An environment tweak cannot be turned off by the window's.
  EXPECT_EQ(Tweaks{}.either(cases[0].expected).no_music, 1);
}

TEST_F(TweaksTest, LivesAndCharge) {
  const struct {
    uint8_t joined, special, lives0, lives1;
    uint16_t energy0, energy1;
    uint8_t want_lives0, want_lives1;
    uint16_t want_energy0, want_energy1;
  } cases[] = {
      {1, 0, 0, 1, 5, 5, 2, 1, 120, 5},       // player 2 not joined: untouched
      {3, 0, 1, 3, 200, 0, 2, 3, 200, 120},   // 3 lives kept, energy above the level left
      {3, 1, 2, 0, 500, 999, 2, 2, 999, 999}, // the special mode holds 999
  };
  for (const auto& c : cases) {
    guest::write8(tweaks::kJoinedPlayers, c.joined);
    guest::write8(tweaks::kSpecialMode, c.special);
    guest::write8(tweaks::kLives, c.lives0);
    guest::write8(tweaks::kLives + 1, c.lives1);
    guest::write16(tweaks::kEnergy, c.energy0);
    guest::write16(tweaks::kEnergy + 2, c.energy1);
    tweaks::apply({1, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(guest::read8(tweaks::kLives), c.want_lives0);
    EXPECT_EQ(guest::read8(tweaks::kLives + 1), c.want_lives1);
    EXPECT_EQ(guest::read16(tweaks::kEnergy), c.want_energy0);
    EXPECT_EQ(guest::read16(tweaks::kEnergy + 2), c.want_energy1);
  }
  // All four memory tweaks together touch nothing but their own bytes.
  guest::write8(tweaks::kLives, 0);
  guest::write16(tweaks::kEnergy, 0);
  const uint32_t bullet = 0x8C300000;
  guest::write32(tweaks::kTaskList4, bullet);
  for (uint32_t i = 0; i < 2; ++i) {
    guest::write32(bullet + 32 * i + 4, tweaks::kBulletUpdate);
    guest::write32(bullet + 32 * i + 20, i == 0 ? bullet + 32 : 0);
  }
  guest::write8(tweaks::kPressStartText, 0x50);
  const std::vector<uint8_t> before(guest::ram, guest::ram + 0x1000000);
  tweaks::apply({1, 1, 1, 1, 0, 0, 0, 0});
  std::vector<uint32_t> changed;
  for (uint32_t i = 0; i < 0x1000000; ++i)
    if (guest::ram[i] != before[i])
      changed.push_back(0x8C000000 + i);
  // In address order; the energy (999 in the special mode) takes both bytes.
  const std::vector<uint32_t> want = {tweaks::kPressStartText, tweaks::kEnergy, tweaks::kEnergy + 1, tweaks::kLives,
                                      bullet + 32 + 1};
  EXPECT_EQ(changed, want);
  tweaks::apply({});

  // With the tweaks off nothing is written.
  guest::write8(tweaks::kLives, 0);
  tweaks::apply({});
  EXPECT_EQ(guest::read8(tweaks::kLives), 0);
  EXPECT_EQ(tweaks::current()[0], 0);
}

TEST_F(TweaksTest, EverySecondNewBulletEnds) {
  // Tasks 32 bytes apart: +1 kill countdown, +4 update, +20 next.
  const uint32_t base = 0x8C300000;
  auto link = [&](std::vector<std::pair<uint32_t, uint32_t>> tasks) { // (address, update)
    guest::write32(tweaks::kTaskList4, tasks.empty() ? 0 : tasks[0].first);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      guest::write32(tasks[i].first + 4, tasks[i].second);
      guest::write32(tasks[i].first + 20, i + 1 < tasks.size() ? tasks[i + 1].first : 0);
    }
  };
  const Tweaks half = only(2);
  const uint32_t a = base, b = base + 32, c = base + 64, d = base + 96, e = base + 128, other = base + 160;
  guest::write8(c + 1, 3); // already ending: neither counted nor ended
  link({{a, tweaks::kBulletUpdate}, {other, 0x8C0A0000}, {b, tweaks::kBulletSpinUpdate}, {c, tweaks::kBulletUpdate}});
  tweaks::apply(half);
  EXPECT_EQ(guest::read8(a + 1), 0);
  EXPECT_EQ(guest::read8(b + 1), 1);
  EXPECT_EQ(guest::read8(c + 1), 3);
  EXPECT_EQ(guest::read8(other + 1), 0);
  // Next frame: a and b are known; d and e are new, a bullet reborn at b's
  // address is not.
  guest::write8(b + 1, 0);
  link({{a, tweaks::kBulletUpdate},
        {b, tweaks::kBulletSpriteUpdate},
        {d, tweaks::kBulletUpdate},
        {e, tweaks::kBulletUpdate}});
  tweaks::apply(half);
  EXPECT_EQ(guest::read8(b + 1), 0);
  EXPECT_EQ(guest::read8(d + 1), 0);
  EXPECT_EQ(guest::read8(e + 1), 1);

  // A list that loops on itself is walked only 4,096 tasks far.
  guest::write32(tweaks::kTaskList4, a);
  guest::write32(a + 20, a);
  tweaks::apply(half);
}

TEST_F(TweaksTest, PressStartTextWrittenOnlyOnChange) {
  guest::write8(tweaks::kPressStartText, 0x50);
  tweaks::apply({});
  guest::write8(tweaks::kPressStartText, 0x77); // the game's own byte: untouched while nothing changes
  tweaks::apply({});
  EXPECT_EQ(guest::read8(tweaks::kPressStartText), 0x77);
  tweaks::apply(only(3));
  EXPECT_EQ(guest::read8(tweaks::kPressStartText), 0);
  guest::write8(tweaks::kPressStartText, 0x77);
  tweaks::apply(only(3));
  EXPECT_EQ(guest::read8(tweaks::kPressStartText), 0x77);
  tweaks::apply({});
  EXPECT_EQ(guest::read8(tweaks::kPressStartText), 0x50);
}

TEST_F(TweaksTest, InstantSwitchFlipsOnThePress) {
  const uint32_t p = 0x8C300000;
  const gptr<game::Player> player(p);
  guest::write8(p + 2, 1); // player index 1
  guest::write32(p + 40, 3000);
  tweaks::apply(only(4));

  // The carried movement begins a turn: the polarity flips at once and the
  // turn starts from the current turn value.
  guest::write32(p + 32, 1000);
  g.start_turn = 1024;
  game::playerMove(player);
  EXPECT_EQ(guest::read8(p + 6), 1);
  EXPECT_EQ(g.polarity, std::vector<uint32_t>{p});
  EXPECT_EQ(g.effects, std::vector<uint32_t>{1});
  EXPECT_EQ(guest::read32(p + 36), 1000u);
  EXPECT_EQ(guest::read16(p + 30), 1024);
  EXPECT_EQ(g.moves.back(), 0u) << "the carried movement sees no turn under way";

  // The animation runs on at 1024 a frame: (0.5 x 3000 + 0.5 x 1000).
  g.start_turn = 0;
  game::playerMove(player);
  EXPECT_EQ(guest::read16(p + 30), 2048);
  EXPECT_EQ(guest::read32(p + 32), 2000u);
  EXPECT_EQ(guest::read8(p + 6), 1) << "no second flip";

  // A second switch during the turn flips again at once.
  guest::write32(p + 32, 1500);
  g.start_turn = 1024;
  game::playerMove(player);
  EXPECT_EQ(guest::read8(p + 6), 0);
  EXPECT_EQ(guest::read32(p + 36), 2000u) << "the turn value computed this frame";
  EXPECT_EQ(g.polarity.size(), 2u);

  // The end of the turn: 14336 clears bit 5 of the flags, 15360 ends it.
  g.start_turn = 0;
  guest::write8(p + 1, 0x21);
  guest::write16(p + 30, 14336);
  game::playerMove(player);
  EXPECT_EQ(guest::read8(p + 1), 0x01);
  EXPECT_EQ(guest::read16(p + 30), 15360);
  game::playerMove(player);
  EXPECT_EQ(guest::read16(p + 30), 0);
  EXPECT_EQ(guest::read32(p + 32), 0u);

  // Turned off in the middle of a turn it flipped early: the timer jumps past
  // the carried flip.
  g.start_turn = 1024;
  game::playerMove(player);
  g.start_turn = 0;
  tweaks::apply({});
  game::playerMove(player);
  EXPECT_EQ(g.moves.back(), 9216u);
  EXPECT_EQ(g.polarity.size(), 3u);
}

TEST_F(TweaksTest, InstantSwitchAndDeathBulletsIdleDuringDemo) {
  const uint32_t p = 0x8C300000;
  guest::write32(tweaks::kDemoInputPointer, 0x8C400000);
  tweaks::apply({0, 0, 0, 0, 1, 0, 1, 0});
  guest::write16(p + 30, 4096);
  game::playerMove(gptr<game::Player>(p));
  EXPECT_EQ(g.moves, std::vector<uint32_t>{4096});
  EXPECT_TRUE(g.polarity.empty());
  game::enemyDeathBullets(7, gptr<float>(0x8C300100), 3, 0, 0, 0);
  EXPECT_EQ(g.death, std::vector<uint32_t>{7});
  guest::write32(tweaks::kDemoInputPointer, 0);
  game::enemyDeathBullets(8, gptr<float>(0x8C300100), 3, 0, 0, 0);
  EXPECT_EQ(g.death, std::vector<uint32_t>{7});
}

TEST_F(TweaksTest, NoMusicSilencesAndRestoresTheMusicPorts) {
  // Slot 0 playing on port A, slot 1 playing on port B (never asked), slot 2 idle.
  const uint32_t A = 0x8C310000, B = 0x8C310100, C = 0x8C310200;
  guest::write32(tweaks::kMidiPorts, A);
  guest::write32(tweaks::kMidiPorts + 32, B);
  guest::write32(tweaks::kMidiPorts + 64, C);
  guest::write8(tweaks::kSequenceSlots, 1);
  guest::write8(tweaks::kSequenceSlots + 14, 1);
  guest::write8(tweaks::kSequenceSlots + 14 + 12, 90);
  game::sdMidiSetVol(gptr<unsigned char>(A), 100, 0);
  tweaks::apply(only(5));
  game::soundServer();
  game::sdMidiSetVol(gptr<unsigned char>(A), 110, 60);
  game::soundServer(); // no change: nothing sent
  tweaks::apply({});
  game::soundServer();
  const std::vector<std::pair<uint32_t, int>> want = {{A, 100}, {A, -127}, {B, -127}, {A, -127}, {A, 110}, {B, 90}};
  EXPECT_EQ(g.volumes, want);
  EXPECT_EQ(g.servers, 3);
}

// A flat-view camera over a 640x480 screen with unit factors: the ship at
// (x, y) shows at (320 - vx / vz, 240 - vy / vz) with vz = h - d.
class SteeringTest : public TweaksTest {
protected:
  void SetUp() override {
    TweaksTest::SetUp();
    guest::write32(tweaks::kPlayers, kPlayer);
    guest::write32(tweaks::kCurrentCamera, kCamera);
    guest::write8(kPlayer + 3, 2);
    guest::write8(kCamera, 1);
    guest::write32(kCamera + 8, 11); // vz = 1 - 11 = -10
    guest::write_float(kPlayer + 0x68, 1.0f);
    const float area[4] = {-100, 100, -50, 50};
    const float screen[4] = {1, 1, 320, 240};
    for (uint32_t i = 0; i < 4; ++i) {
      guest::write_float(tweaks::kMoveArea + 4 * i, area[i]);
      guest::write_float(tweaks::kScaleX + 4 * i, screen[i]);
    }
  }
  float x() const { return guest::read_float(kPlayer + 0x60); }
  float y() const { return guest::read_float(kPlayer + 0x64); }
  static constexpr uint32_t kPlayer = 0x8C300000, kCamera = 0x8C300200;
};

TEST_F(SteeringTest, FlatViewFollowsTheMouse) {
  // Vertical screen: sx = 320 + x / 10, so 5 pixels right is 50 units of x.
  guest::write8(tweaks::kVerticalScreen, 1);
  tweaks::ship_by(5, -2);
  EXPECT_NEAR(x(), 50.0f, 1e-4);
  EXPECT_NEAR(y(), -20.0f, 1e-4);
  // A target outside the movement area: the nearest border point.
  tweaks::ship_by(100, 0);
  EXPECT_NEAR(x(), 100.0f, 1e-3);
  EXPECT_NEAR(y(), -20.0f, 1e-3);
  // The turned picture: horizontal motion moves y, vertical motion moves x.
  guest::write8(tweaks::kVerticalScreen, 0);
  guest::write_float(kPlayer + 0x60, 0);
  guest::write_float(kPlayer + 0x64, 0);
  tweaks::ship_by(3, 0);
  EXPECT_NEAR(x(), 0.0f, 1e-4);
  EXPECT_NEAR(y(), 30.0f, 1e-4);
  tweaks::ship_by(0, 2);
  EXPECT_NEAR(x(), -20.0f, 1e-4);
  EXPECT_NEAR(y(), 30.0f, 1e-4);
}

TEST_F(SteeringTest, NothingMovesWhenTheShipCannotBeSteered) {
  guest::write8(tweaks::kVerticalScreen, 1);
  const struct {
    uint32_t address;
    uint32_t value;
    uint32_t size;
  } blockers[] = {
      {kCamera + 8, 0, 4},                        // vz = 1: behind the camera
      {tweaks::kDemoInputPointer, 0x8C400000, 4}, // a demo plays
      {kPlayer + 3, 3, 1},                        // not in play
      {kPlayer + 1, 0x10, 1},                     // locked
      {tweaks::kPlayers, 0, 4},                   // no player
  };
  for (const auto& b : blockers) {
    const uint32_t saved = b.size == 1 ? guest::read8(b.address) : guest::read32(b.address);
    auto put = [&](uint32_t v) {
      if (b.size == 1)
        guest::write8(b.address, static_cast<uint8_t>(v));
      else
        guest::write32(b.address, v);
    };
    put(b.value);
    guest::write_float(kPlayer + 0x60, 7);
    tweaks::ship_by(5, 5);
    EXPECT_EQ(x(), 7.0f) << std::hex << b.address;
    put(saved);
  }
  tweaks::ship_by(5, 5);
  EXPECT_NE(x(), 7.0f) << "steerable again";
}

TEST_F(SteeringTest, StagePathProjectsThroughTheCameraMatrix) {
  // Camera mode 0 with a view matrix that only moves the scene 10 units away:
  // view = (x, h, -y - 10), so sx = 320 + x / (y + 10) and sy = 240 + h / (y + 10)
  // with h = 1.
  guest::write8(kCamera, 0);
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(kCamera + 48 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  guest::write_float(kCamera + 48 + 4 * 14, -10.0f);
  tweaks::ship_by(2, 0);
  EXPECT_NEAR(x(), 20.0f, 1e-4);
  EXPECT_NEAR(y(), 0.0f, 1e-4);
}

} // namespace
