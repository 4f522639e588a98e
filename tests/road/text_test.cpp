// The game's text on the road: the boot scene's card notice drawn from the
// system font's glyphs, the title's option lines in the amber font page and
// its press-start prompt, the main menu's rows with their help lines, and the
// HUD's score and ships in chapter 1, each where its screen puts it.
#include "tests/road/road.h"

namespace {

using namespace road;

// The screens and the frames they are shot on: the card notice after the
// save file was created, the title's press-start screen, the main menu, and
// chapter 1's stage with player 1's HUD.
constexpr uint64_t kCardNotice = 90, kTitle = 600, kMainMenu = 740, kChapter1 = 1340;

// The amber font page, dimmed by the title's fade: red over green over blue.
bool amber(int r, int g, int b) { return r > 100 && g * 10 > r * 5 && g * 10 < r * 8 && b * 10 < g * 6; }

TEST_F(Road, TheCardNoticeTheTitleTheMainMenuAndTheHudDrawTheirText) {
  const fs::path gdi = make_disc("road-text");
  const fs::path counted = folder_ / "counts.txt";
  const std::string shots = std::to_string(kCardNotice) + "," + std::to_string(kTitle) + "," +
                            std::to_string(kMainMenu) + "," + std::to_string(kChapter1);
  const testkit::RunResult r =
      run(gdi,
          {"--frames", std::to_string(kChapter1 + 1), "--press", kStartRoad, "--saves", "card-1", "--window",
           "--unthrottled", "--scale", "1", "--screenshot-at", shots, "--screenshot-path", "shot.ppm"},
          {"SORVANE_COUNT_FILE=" + counted.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ids(scenes(r.out)), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << r.out;
  expect_quiet(r.err);

  // The bitmap font drew on the default screen option with the unturned
  // steps, the scaled ones for the title's options and the menu cursor; the
  // card notice and the help lines became text-line textures of the system
  // font's glyphs.
  std::map<std::string, uint64_t> n = entry_counts(counted);
  EXPECT_GT(n["textDraw"], 2000u);
  EXPECT_GT(n["textSteps"], 1000u);
  EXPECT_GT(n["textStepsScaled"], 800u);
  EXPECT_EQ(n["textStepsVertical"], 0u);
  EXPECT_EQ(n["textStepsVerticalScaled"], 0u);
  EXPECT_EQ(n["textLineTexture_game"], 6u) << "the notice's two messages of two lines, one help of two lines";
  EXPECT_GT(n["fontGlyphGet"], 80u);
  EXPECT_EQ(n["fontGlyphGet"], n["textGlyphCopy"]);
  EXPECT_GT(n["textLineDraw"], 200u);

  auto shot = [&](uint64_t frame) { return read_ppm(folder_ / ("shot-" + std::to_string(frame) + ".ppm")); };
  // The card notice: its two lines across the middle of the screen.
  const Picture card = shot(kCardNotice);
  ASSERT_GT(card.width, 0u);
  EXPECT_GT(pixels(card, {100, 200, 540, 280}, white), 800u);
  EXPECT_EQ(pixels(card, {0, 0, 640, 200}, white), 0u);
  EXPECT_EQ(pixels(card, {0, 280, 640, 480}, white), 0u);
  // The title: two amber option lines above its picture, the prompt across
  // its middle.
  const Picture title = shot(kTitle);
  ASSERT_GT(title.width, 0u);
  EXPECT_GT(pixels(title, {200, 40, 440, 84}, amber), 800u);
  EXPECT_GT(pixels(title, {200, 285, 440, 315}, white), 600u);
  // The main menu: eight rows, and the help's two lines at the foot of the
  // screen, under the picture.
  const Picture menu = shot(kMainMenu);
  ASSERT_GT(menu.width, 0u);
  EXPECT_GT(pixels(menu, {250, 110, 360, 300}, white), 2500u);
  EXPECT_GT(pixels(menu, {90, 436, 560, 480}, white), 300u);
  // Chapter 1: player 1's score and ships at the top left.
  const Picture stage = shot(kChapter1);
  ASSERT_GT(stage.width, 0u);
  EXPECT_GT(pixels(stage, {0, 0, 140, 64}, white), 500u);
  expect_like_reference(folder_ / ("shot-" + std::to_string(kCardNotice) + ".ppm"), "card-notice.ppm");
  expect_like_reference(folder_ / ("shot-" + std::to_string(kMainMenu) + ".ppm"), "main-menu.ppm");
}

// On a card that has reached every chapter, the practice menu draws its
// three difficulties, its fifteen chapter rows and the back row, with the
// help of the row under the cursor.
TEST_F(Road, ThePracticeMenuDrawsItsRows) {
  const fs::path gdi = make_disc("road-practice-text");
  const std::string card = practice_card(gdi);
  const testkit::RunResult r =
      run(gdi, {"--frames", "891", "--press", practice_presses(2), "--saves", card, "--window", "--unthrottled",
                "--scale", "1", "--screenshot-at", "890", "--screenshot-path", "shot.ppm"});
  ASSERT_EQ(r.code, 0) << r.err;
  expect_quiet(r.err);
  const Picture menu = read_ppm(folder_ / "shot.ppm");
  ASSERT_GT(menu.width, 0u);
  EXPECT_GT(pixels(menu, {255, 40, 370, 420}, white), 6000u) << "the sixteen rows";
  EXPECT_GT(pixels(menu, {95, 40, 175, 300}, white), 800u) << "the three difficulties";
  expect_like_reference(folder_ / "shot.ppm", "practice-menu.ppm");
}

} // namespace
