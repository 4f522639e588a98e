/*
 * Checks how settings text is parsed, written and stored. An entry that cannot be used leaves the
 * field at its default or at the last good value, and text() yields what parse() reads back.
 * Problems are gathered as lines in a string the caller passes in, and a separate call reports
 * them on stderr. The first three tests need no files on disk, while the last one writes and reads
 * back real ones in a temporary folder.
 */
#include "frontend/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testkit/disc_builder.h"

namespace {

using render::Graphics;
using render::Tweaks;

TEST(Settings, GraphicsValuesTakenOrKept) {
  EXPECT_EQ(Graphics::parse(""), Graphics{});
  const struct {
    const char* text;
    // A rejected second value must leave the earlier 3, not fall back to the default 2; that is
    // why several rows set scale twice.
    uint32_t scale, bloom, anisotropy;
  } cases[] = {
      {"scale = 3\nscale = 7", 3, 0, 1},
      {"scale = 3\nscale = 0", 3, 0, 1},
      {"scale = 3\nscale = 4x", 3, 0, 1},
      {"scale = 3\nscale =", 3, 0, 1},
      {"scale=5", 5, 0, 1},
      {"  scale  =  4 \r", 4, 0, 1},
      {"scale = 3\nscale = 5", 5, 0, 1},
      {"scale = -1", 2, 0, 1},
      {"anisotropy = 3", 2, 0, 1},
      {"anisotropy = 32", 2, 0, 1},
      {"anisotropy = 8", 2, 0, 8},
      {"bloom = 2\nbloom = 3", 2, 2, 1},
      {"scale = 99999999999999999999999", 2, 0, 1},
  };
  for (const auto& c : cases) {
    const Graphics g = Graphics::parse(c.text);
    EXPECT_EQ(g.scale, c.scale) << c.text;
    EXPECT_EQ(g.bloom, c.bloom) << c.text;
    EXPECT_EQ(g.anisotropy, c.anisotropy) << c.text;
  }
  EXPECT_FALSE(Graphics::parse("fullscreen = yes").fullscreen);
  EXPECT_TRUE(Graphics::parse("fullscreen = 1").fullscreen);
}

TEST(Settings, TextRoundTripsAndFileForms) {
  Graphics g;
  EXPECT_EQ(g.text(), "scale = 2\nbloom = 0\nanisotropy = 1\nfullscreen = 0\nvsync = 0\nhud = 0\n");
  g = {6, 1, 16, true, false, true};
  EXPECT_EQ(Graphics::parse(g.text()), g);

  // Clearing the one flag that was set must give the defaults again, which shows that parsing
  // touched no other field.
  Tweaks t = Tweaks::parse("english = 1");
  EXPECT_EQ(t.english, 1);
  t.english = 0;
  EXPECT_EQ(t, Tweaks{});
  t = Tweaks{1, 0, 1, 0, 0, 1, 0, 1};
  EXPECT_EQ(Tweaks::parse(t.text()), t);
  EXPECT_EQ(Tweaks{}.text().substr(0, 38), "infinite_lives = 0\ninfinite_charge = 0");

  // The two sides are not treated alike: a 3 on the left comes out as 1, while a 5 on the right,
  // against 0, stays 5. A left 2 has bit 0 clear and yields b's 1.
  const Tweaks a{1, 0, 0, 2, 3, 0, 0, 0}, b{0, 1, 0, 1, 0, 0, 5, 0};
  EXPECT_EQ(a.either(b), (Tweaks{1, 1, 0, 1, 1, 0, 5, 0})); // 3 has bit 0 set
}

TEST(Settings, BadFileIsReportedAndDefaultsKept) {
  std::string problems;
  // The explicit length 8 keeps the embedded zero byte, which would otherwise end the literal. The
  // last line has no newline and must still be reported.
  const std::string text =
      "scale = 4\nbloom = lots\n" + std::string("\x7f\x00\x01junk\n", 8) + "what = 1\n# note\nvsync = 1\nhud";
  const Graphics g = Graphics::parse(text, &problems);
  EXPECT_EQ(g.scale, 4u);
  EXPECT_EQ(g.bloom, 0u);
  EXPECT_TRUE(g.vsync);
  EXPECT_FALSE(g.hud);
  EXPECT_EQ(problems, "line 3: no '=' in \"\\x7f\\x00\\x01junk\"\n"
                      "line 7: no '=' in \"hud\"\n"
                      "bad value for bloom: \"lots\"\n"
                      "unknown setting \"what\"\n");
  problems.clear();
  Graphics::parse(Graphics{}.text(), &problems);
  Tweaks::parse(Tweaks{}.text(), &problems);
  EXPECT_EQ(problems, "");

  testing::internal::CaptureStderr();
  render::report_file_problems("/x/graphics.txt", "bad\n");
  // The same report for the same path is printed once, and an empty problem list prints nothing.
  render::report_file_problems("/x/graphics.txt", "bad\n");
  render::report_file_problems("/x/tweaks.txt", "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "files: /x/graphics.txt was read in part; the rest keeps its defaults:\nbad\n");
}

TEST(Settings, WriteReplacesTheFileWhole) {
  const auto folder = testkit::temp_folder("settings");
  const std::string path = (folder / "graphics.txt").string();
  EXPECT_EQ(render::read_settings(path), "");
  ASSERT_TRUE(render::write_settings(path, "old text that is longer\n"));
  // Shorter than the text before it, so any remainder of the old content would show; the zero byte
  // must survive as well.
  ASSERT_TRUE(render::write_settings(path, std::string("new\0", 4)));
  EXPECT_EQ(render::read_settings(path), std::string("new\0", 4));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(render::write_settings("", "x"));
  // A folder where the file should be: the write fails and nothing is left over.
  std::filesystem::create_directory(folder / "taken");
  EXPECT_FALSE(render::write_settings((folder / "taken").string(), "x"));
  EXPECT_FALSE(std::filesystem::exists((folder / "taken.tmp")));
}

} // namespace
