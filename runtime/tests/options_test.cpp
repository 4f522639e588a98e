/*
 * Checks how the program's settings are read: scripted button presses, the command line, and the
 * lists held in environment variables. Each test hands text to one of the startup parsers and
 * compares the resulting structures, including where a malformed item ends a list. Another test
 * checks which settings make a run count as scripted. The parsers get their arguments, error
 * stream and variable lookup passed in, so the tests need not change the process's environment.
 */
#include <gtest/gtest.h>
#include <map>

#include "runtime/options.h"
#include "testkit/printed.h"

namespace startup {
// Comparison and printing for the expectations below.
bool operator==(const Press& a, const Press& b) {
  return a.from == b.from && a.to == b.to && a.mask == b.mask && a.second == b.second;
}
// This and the comparison sit in Press's own namespace, because GoogleTest and std::vector find
// them by argument-dependent lookup.
void PrintTo(const Press& p, std::ostream* os) {
  *os << "{" << p.from << "-" << p.to << " mask " << std::hex << p.mask << " second " << p.second << "}";
}
} // namespace startup

namespace {

using startup::Press;

TEST(Options, ScriptedPresses) {
  std::vector<Press> presses;
  // Without an end a press lasts 8 frames, so 700 gives 700 to 708 and 0x10 gives 16 to 24.
  // Without a frame it starts at 0, as "down" does. The 2 in "2start" selects the second pad. The
  // names "foo" and "2" both come out with mask 0x0080.
  startup::parse_presses("a@700,a@3000-6000,2start@3000,foo@10,2@5,b@0x10,down", presses);
  EXPECT_EQ(presses, (std::vector<Press>{{700, 708, 0x0004, 0},
                                         {3000, 6000, 0x0004, 0},
                                         {3000, 3008, 0x0008, 1},
                                         {10, 18, 0x0080, 0},
                                         {5, 13, 0x0080, 0}, // a one-character "2" is a name
                                         {16, 24, 0x0002, 0},
                                         {0, 8, 0x0020, 0}}));
  EXPECT_TRUE(startup::any_second(presses));
}

TEST(Options, CommandLine) {
  // A repeated --disc replaces the earlier one, while repeated --press items add up. The -psn_
  // argument, which macOS may pass to a launched application, must not be refused as unknown.
  const char* argv[] = {"sorvane", "--disc",          "a.gdi",           "--frames",   "0x10",   "--scale",
                        "3",       "-psn_0_123",      "--window",        "--press",    "x@1",    "--press",
                        "y@2",     "--screenshot-at", "300,0x20,zz,400", "--no-audio", "--disc", "b.gdi"};
  startup::Options o;
  ASSERT_EQ(startup::parse_options(static_cast<int>(std::size(argv)), const_cast<char**>(argv), o, stderr), 0);
  EXPECT_EQ(o.disc, "b.gdi");
  EXPECT_TRUE(o.disc_given);
  EXPECT_EQ(o.frames, 16u);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.window);
  EXPECT_FALSE(o.audio);
  EXPECT_EQ(o.presses.size(), 2u);
  // An item that is no number adds 0 and ends the list.
  EXPECT_EQ(o.screenshot_frames, (std::vector<uint64_t>{300, 32, 0}));
}

TEST(Options, MissingValuesAndUnknownOptionsEndWithCode2) {
  for (const char* bad : {"--frames", "--bogus"}) {
    // The bad option comes last, so --frames finds no value behind it.
    const char* argv[] = {"sorvane", "--window", bad};
    startup::Options o;
    const std::string out = testkit::printed(
        [&](std::FILE* err) { EXPECT_EQ(startup::parse_options(3, const_cast<char**>(argv), o, err), 2); });
    // rfind with position 0 tests for a prefix: the message and the first usage line are fixed
    // here, while the option list after them may change.
    EXPECT_EQ(out.rfind(std::string(bad) == "--frames" ? "sorvane: --frames needs a value\nusage: sorvane [options]\n"
                                                       : "sorvane: unknown option --bogus\nusage: sorvane [options]\n",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("IPAGothic"), std::string::npos);
  }
}

TEST(Options, ScriptedRuns) {
  struct Case {
    const char* what;
    startup::Options options;
    startup::Environment env;
    bool scripted;
  };
  startup::Options plain;
  plain.window = true;
  // Copies the plain options and applies one change, so a case differs from the unscripted window
  // just in what its name says.
  auto with = [&](auto change) {
    startup::Options o = plain;
    change(o);
    return o;
  };
  startup::Environment autoplay, shots;
  autoplay.autoplay = true;
  shots.shots_after_set = true;
  // A frame limit of 0 means no limit, and recording input or sound leaves the run unscripted. A
  // real limit, replayed or scripted input, screenshots and the two environment settings make it
  // scripted.
  const Case cases[] = {
      {"plain window", plain, {}, false},
      {"frame limit 0", with([](auto& o) { o.frames = 0; }), {}, false},
      {"record, wav", with([](auto& o) { o.record = "r", o.wav = "w"; }), {}, false},
      {"frame limit", with([](auto& o) { o.frames = 5; }), {}, true},
      {"replay", with([](auto& o) { o.replay = "r"; }), {}, true},
      {"press", with([](auto& o) { o.presses.push_back({}); }), {}, true},
      {"screenshot", with([](auto& o) { o.screenshot_frames.push_back(1); }), {}, true},
      {"autoplay", plain, autoplay, true},
      {"shots after", plain, shots, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startup::scripted(c.options, c.env), c.scripted) << c.what;
    // The exact opposite of the line above holds because every case here has its window on.
    EXPECT_EQ(startup::unscripted_window(c.options, c.env), !c.scripted) << c.what;
  }
}

TEST(Options, EnvironmentLists) {
  // A size of 3 falls back to 1, as does a missing one. The item "zz" ends the list, so 0x1 after
  // it is not reached and four peeks remain.
  const auto peeks = startup::parse_peeks("0x8c000000:3,0x8C000010:2,0x8C000020:4,0x8C000030,zz,0x1");
  ASSERT_EQ(peeks.size(), 4u);
  EXPECT_EQ(peeks[0].size, 1u);
  EXPECT_EQ(peeks[1].size, 2u);
  EXPECT_EQ(peeks[2].size, 4u);
  EXPECT_EQ(peeks[3].address, 0x8C000030u);
  // With no last frame given, the limit is the largest 64-bit value.
  EXPECT_EQ(peeks[3].last, ~uint64_t{0});
  EXPECT_FALSE(peeks[3].through);
  // Through a pointer: the word at an offset from the address it holds.
  const auto through = startup::parse_peeks("*0x8C1D1548+96:4,*0x8C000000+0x10,0x8C000004");
  ASSERT_EQ(through.size(), 3u);
  EXPECT_TRUE(through[0].through);
  EXPECT_EQ(through[0].address, 0x8C1D1548u);
  EXPECT_EQ(through[0].offset, 96u);
  EXPECT_EQ(through[0].size, 4u);
  EXPECT_EQ(through[1].offset, 0x10u);
  EXPECT_EQ(through[1].size, 1u);
  EXPECT_FALSE(through[2].through);
  EXPECT_EQ(through[2].address, 0x8C000004u);

  const auto pokes = startup::parse_pokes("0x8C000000=0x1FF,0x8C000001=,0x8C000002=3");
  ASSERT_EQ(pokes.size(), 2u); // an item with no value digits is the last
  // The value is kept whole, not cut to a byte.
  EXPECT_EQ(pokes[0].value, 0x1FFu);
  EXPECT_EQ(pokes[1].value, 0u);
  EXPECT_TRUE(startup::parse_pokes("0x8C000000:1").empty());

  const auto shots = startup::parse_shots_after("0x8C010000+60,0x8C020000+0x10,0x8C030000");
  // The third item has no frame count and is dropped.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1].frames, 16u);

  std::vector<uint64_t> frames;
  std::string dir;
  startup::parse_dump("600,700", frames, dir);
  EXPECT_EQ(frames, (std::vector<uint64_t>{600, 700}));
  EXPECT_EQ(dir, "");
  frames.clear();
  // The first item that is no number starts the folder name, which takes the rest of the text,
  // commas included. So 800 ends up in the path and not among the frames.
  startup::parse_dump("600,700,/tmp/dumps,800", frames, dir);
  EXPECT_EQ(frames, (std::vector<uint64_t>{600, 700}));
  EXPECT_EQ(dir, "/tmp/dumps,800");

  // Starts from a value neither call gives, so a parser that left it alone would show up.
  uint64_t frame = 9;
  std::string file;
  startup::parse_dump_ta("12", frame, file);
  EXPECT_EQ(frame, 12u);
  EXPECT_EQ(file, "sorvane.ta");
  startup::parse_dump_ta("0x10,out/x.ta", frame, file);
  EXPECT_EQ(frame, 16u);
  EXPECT_EQ(file, "out/x.ta");

  // Static storage lets the lambda below use the map without a capture, and keeps the returned
  // strings alive.
  static const std::map<std::string, std::string> vars = {
      {"SORVANE_UNKNOWNS", "x12"}, {"SORVANE_AUTOPLAY", ""}, {"SORVANE_STREAMS", "s.txt"}};
  const startup::Environment env = startup::read_environment([](const char* name) -> const char* {
    auto it = vars.find(name);
    // Null stands for an unset variable, as with getenv, which keeps it apart from one set to an
    // empty string.
    return it == vars.end() ? nullptr : it->second.c_str();
  });
  EXPECT_EQ(env.unknowns, 30u); // a number that does not parse keeps the default
  // Its value is empty, so being set is enough to turn autoplay on.
  EXPECT_TRUE(env.autoplay);
  EXPECT_TRUE(env.streams_set);
  EXPECT_EQ(env.streams, "s.txt");
  EXPECT_FALSE(env.shots_after_set);
}

} // namespace
