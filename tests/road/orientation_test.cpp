// Which way the screen stands: the same road, the main menu and chapter 1
// with both ships, on a card whose screen option is set (the usual monitor)
// and on one where it is clear (the monitor on its side). On the usual
// monitor the title's picture is wide and the text runs across; each ship's
// absorb field stands on its ship; the HUD's scores start at their table
// places and the side masks close the play area. On the monitor on its side
// every layer (3-D, sprites, text, cursor bars, backings) is the usual
// monitor's picture turned a quarter turn about the screen's centre.
#include <algorithm>
#include <array>
#include <tuple>

#include "game/core/globals.h"
#include "game/player/globals.h"
#include "sdk/ninja/globals.h"
#include "tests/road/fields.h"
#include "tests/road/road.h"

namespace {

using namespace road;
namespace player = game::player;

// The main menu open, and chapter 1 with player 2 in it.
const std::string kPresses = kStartRoad + ",2start@1600-1602";
constexpr uint64_t kMenu = 740, kShips = 1800;

// The title picture's orange and blue stripes.
bool title_picture(const std::array<int, 3>& c) {
  return (c[0] > 200 && c[1] > 90 && c[1] < 170 && c[2] < 60) || (c[0] < 40 && c[1] > 100 && c[1] < 160 && c[2] > 220);
}

// The pixels lit in one picture with nothing lit within 2 pixels at their
// turned place in the other, over the square about the centre that both
// pictures show (the usual picture's x 80 to 560, y 80 to 480; its margins
// hold each setting's own HUD).
std::pair<int, int> unlike_turned(const Pixels& usual, const Pixels& side) {
  const auto near = [](const Pixels& s, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (s.lit(x + dx, y + dy))
          return true;
    return false;
  };
  int usual_only = 0, side_only = 0;
  for (int y = 82; y < 478; ++y)
    for (int x = 82; x < 558; ++x) {
      const int tx = 560 - y, ty = x - 80;
      if (usual.lit(x, y) && !near(side, tx, ty))
        ++usual_only;
      if (side.lit(tx, ty) && !near(usual, x, y))
        ++side_only;
    }
  return {usual_only, side_only};
}

TEST_F(Road, BothScreenSettingsTurnEveryLayerAlikeAndTheFieldsStandOnTheirShips) {
  if (kSanitized)
    GTEST_SKIP() << "windowed runs: the chapter roads stand for them under AddressSanitizer";
  const fs::path gdi = make_disc("road-orientation");
  // The field stands this far over its ship's place on the play plane.
  const float field_height = guest::read_float(0x8C0758E8);
  // Where the players' records and the camera lie (the same on both cards:
  // the option changes what is drawn, not what is made).
  const std::string usual_card = practice_card(
      gdi, "card-usual", peek_word(game::core::kSaveBlock + game::core::kSaveVerticalScreen) + "=1");
  const std::string side_card = practice_card(
      gdi, "card-side", peek_word(game::core::kSaveBlock + game::core::kSaveVerticalScreen) + "=0");
  peeks_ = place_peeks();
  const testkit::RunResult where =
      run(gdi, {"--frames", std::to_string(kShips + 1), "--press", kPresses, "--saves", usual_card});
  ASSERT_EQ(where.code, 0) << where.err;
  const auto [records, camera] = ship_places(where.out, kShips);
  ASSERT_FALSE(HasFailure());

  struct Setting {
    const char* name;
    const std::string& card;
    uint8_t option;
    Pixels menu, ships;
    std::string out;
  };
  Setting settings[2] = {{"usual-monitor", usual_card, 1, {}, {}, {}}, {"side-monitor", side_card, 0, {}, {}, {}}};
  for (Setting& s : settings) {
    SCOPED_TRACE(s.name);
    peeks_ = field_peeks(records, camera);
    peeks_.push_back(peek_word(game::core::kVerticalScreen));
    const fs::path shots = folder_ / s.name;
    fs::create_directories(shots);
    const testkit::RunResult r =
        run(gdi,
            {"--frames", std::to_string(kShips + 1), "--press", kPresses, "--saves", s.card, "--window",
             "--unthrottled", "--scale", "1", "--screenshot-at", std::to_string(kMenu) + "," + std::to_string(kShips),
             "--screenshot-path", (shots / "shot.ppm").string()},
            {"SORVANE_SHOTS_ONLY=1"});
    ASSERT_EQ(r.code, 0) << r.err;
    expect_quiet(r.err);
    EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
    EXPECT_EQ(at_frame(r.out, game::core::kVerticalScreen, kMenu), s.option);
    const fs::path menu = shots / ("shot-" + std::to_string(kMenu) + ".ppm");
    const fs::path ships = shots / ("shot-" + std::to_string(kShips) + ".ppm");
    expect_like_reference(menu, std::string(s.name) + "-menu.ppm");
    expect_like_reference(ships, std::string(s.name) + "-ships.ppm");
    s.menu.p = read_ppm(menu);
    s.ships.p = read_ppm(ships);
    ASSERT_EQ(s.menu.p.width, 640u);
    ASSERT_EQ(s.ships.p.width, 640u);
    s.out = r.out;
  }
  const Setting &usual = settings[0], &side = settings[1];

  // Each field on its ship, turned on the monitor on its side.
  for (const Setting* s : {&usual, &side}) {
    SCOPED_TRACE(s->name);
    expect_fields_on_ships(s->out, s->ships, records, camera, kShips, s->option == 0, field_height);
  }

  // The usual monitor: the title's picture 400 wide and 300 high about the
  // centre; the help lines run across under it; the scores start at their
  // table places; the side masks black.
  PixelBox across, down;
  for (int x = 0; x < 640; ++x)
    if (title_picture(usual.menu.at(x, 240)))
      across.add(x, 240);
  for (int y = 0; y < 480; ++y)
    if (title_picture(usual.menu.at(140, y)))
      down.add(140, y);
  EXPECT_NEAR(across.left, 120, 3);
  EXPECT_NEAR(across.right, 519, 3);
  EXPECT_NEAR(down.top, 90, 3);
  EXPECT_NEAR(down.bottom, 389, 3);
  PixelBox help;
  for (int y = 436; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (const auto c = usual.menu.at(x, y); std::min({c[0], c[1], c[2]}) > 160)
        help.add(x, y);
  ASSERT_GT(help.count, 100);
  EXPECT_GT(help.right - help.left, 4 * (help.bottom - help.top)) << "the help reads across";
  EXPECT_NEAR(help.left, 96, 8);
  const float score_places[2][2] = {{guest::read_float(0x8C0D0FB8), guest::read_float(0x8C0D0FBC)},
                                    {guest::read_float(0x8C0D0FC8), guest::read_float(0x8C0D0FCC)}};
  for (const auto& place : score_places) {
    PixelBox score;
    for (int y = int(place[1]); y < int(place[1]) + 24; ++y)
      for (int x = int(place[0]); x < int(place[0]) + 160; ++x)
        if (usual.ships.lit(x, y))
          score.add(x, y);
    EXPECT_GT(score.count, 100) << "no score at (" << place[0] << ", " << place[1] << ")";
    EXPECT_LE(score.left, int(place[0]) + 4);
  }
  int masked = 0;
  for (int y = 0; y < 480; ++y)
    for (const int x : {0, 16, 31, 608, 624, 639})
      masked += usual.ships.lit(x, y) ? 1 : 0;
  EXPECT_EQ(masked, 0) << "the side masks close the play area";

  // The monitor on its side: the usual picture turned, in every layer. The
  // menu turns exactly; in the stage a few hundred pixels are edges that
  // round the other way and the fields, whose size is drawn at random.
  for (const auto& [u, s, most] :
       {std::tuple{&usual.menu, &side.menu, 100}, std::tuple{&usual.ships, &side.ships, 1000}}) {
    const auto [usual_only, side_only] = unlike_turned(*u, *s);
    EXPECT_LT(usual_only, most) << (u == &usual.menu ? "menu" : "ships");
    EXPECT_LT(side_only, most) << (u == &usual.menu ? "menu" : "ships");
  }
}

} // namespace
