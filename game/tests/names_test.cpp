// One name per guest address: across the game's subsystems' lists, and in
// every source and header of the tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/tests/all_names.h"
#include "testkit/names_check.h"
#include "testkit/scratch.h"

namespace {

using game::names::Field;
using game::names::Global;

// check_names returns a text of problems, and an empty text means none. The check that the list
// isn't empty comes first because an empty list would give no problems and pass without testing a
// thing.
TEST(GameNames, EveryAddressHasOneDeclaration) {
  const std::vector<Global> g = gamenames::all_globals();
  EXPECT_FALSE(g.empty());
  EXPECT_EQ(testkit::check_names(g, gamenames::all_fields()), "");
}

// Every word of the game's state that a subsystem's words header declares (a
// literal address above the program image's code and data, 0x8C100000 on) is
// in its list, or lies in a record that is.
TEST(GameNames, EveryDeclaredAddressIsListed) {
  const std::vector<Global> g = gamenames::all_globals();
  // The trailing word boundary makes the literal exactly eight hex digits, so an address with a u
  // suffix or a ninth digit doesn't match. The type is part of the pattern, so a match starts at
  // the declaration's first name.
  const std::regex declaration(R"re(inline constexpr uint32_t (k\w+) = (0x[8A][0-9A-Fa-f]{7})\b)re");
  std::string unlisted;
  // Counts each match before the range test below, so that zero can only mean that the folder or
  // the pattern no longer fits the headers. Without it, such a run would report nothing unlisted
  // and pass.
  size_t seen = 0;
  for (const auto& dir : std::filesystem::directory_iterator(GAME_SOURCE_DIR)) {
    if (!dir.is_directory())
      continue;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = file.path().filename().string();
      // Only a subsystem's own words headers are read, either globals.h itself or a name that ends
      // in _globals.h. The walk goes one folder deep, so headers in a subsystem's tests folder
      // don't take part.
      if (name != "globals.h" && !name.ends_with("_globals.h"))
        continue;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
        ++seen;
        // Base 16 accepts the 0x prefix that the pattern captured, and the value fits 32 bits
        // because the pattern allows just eight digits.
        const uint32_t address = static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16));
        // The pattern also takes 0xA addresses and those of code and data. They count as seen, but
        // the list needn't hold them: 0xAC1D1410 is past the upper bound and 0x8C01CF3E is below
        // the lower one.
        if (address < 0x8C100000 || address >= 0x8D000000)
          continue;
        bool held = false;
        // The first comparison keeps the unsigned subtraction from wrapping. A 20-byte record at
        // 0x8C1D1410 holds 0x8C1D1423 (offset 19) but not 0x8C1D1424 (offset 20). An entry of
        // width 0 counts as one byte, so it still holds its own address.
        for (const Global& e : g)
          held = held || (address >= e.address && address - e.address < (e.width == 0 ? 1 : e.width));
        // Failures are gathered rather than asserted one at a time, so a single run shows every
        // unlisted word with its folder, header, name and address.
        if (!held)
          unlisted += dir.path().filename().string() + "/" + name + ": " + (*m)[1].str() + " " + (*m)[2].str() + "\n";
      }
    }
  }
  EXPECT_GT(seen, 0u);
  EXPECT_EQ(unlisted, "");
}

// The guest addresses (0x8... or 0xA...) that more than one header declares,
// one line each with the headers and names; one header may give a record and
// its first word the same address.
std::string declared_twice(const std::vector<std::pair<std::string, std::string>>& headers) {
  // The type is left out of this pattern, so later names of one declaration match too, such as
  // kTwin after a comma. A literal without a name and an equals sign before it doesn't match.
  const std::regex declaration(R"re(\b(k\w+)\s*=\s*(0x[8A][0-9A-Fa-f]{7})\b)re");
  // Ordered containers give the report a fixed order, by address, then header, then name, so the
  // test below can compare the whole text. Keying by number makes 0x8c1d1410 and 0x8C1D1410 one
  // address.
  std::map<uint32_t, std::map<std::string, std::set<std::string>>> by_address; // address: header: names
  for (const auto& [header, text] : headers)
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m)
      by_address[static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))][header].insert((*m)[1]);
  std::string out;
  for (const auto& [address, where] : by_address) {
    // This counts headers and not names, so any number of names for one address within one header
    // passes.
    if (where.size() < 2)
      continue;
    // The text takes ten characters and a terminator, which fits the 16 bytes.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", address);
    out += hex;
    for (const auto& [header, names] : where)
      for (const std::string& n : names)
        out += " " + header + ":" + n;
    out += "\n";
  }
  return out;
}

// Every header of the game's subsystems declares an address that no other
// declares: the others use the owner's name. The callee lists are left out:
// each names other subsystems' entries for its own tests' doubles.
TEST(GameNames, NoAddressIsDeclaredByTwoHeaders) {
  std::vector<std::pair<std::string, std::string>> headers;
  for (const auto& dir : std::filesystem::directory_iterator(GAME_SOURCE_DIR)) {
    if (!dir.is_directory())
      continue;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = file.path().filename().string();
      // The tests here read .h files directly inside each subsystem's folder. Files in deeper
      // folders aren't visited, as the inner iterator doesn't recurse.
      if (file.path().extension() != ".h" || name == "callees.h")
        continue;
      std::ifstream in(file.path());
      // The folder must be part of the key. Many subsystems may have a globals.h, and under the
      // bare file name two of them would merge into one entry in declared_twice, which would hide
      // an address they share.
      headers.emplace_back(dir.path().filename().string() + "/" + name,
                           std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
  }
  // A floor on the number of headers makes the test fail when the folder is wrong or the filter
  // drops too much, where declared_twice would otherwise return an empty text.
  EXPECT_GT(headers.size(), 20u);
  EXPECT_EQ(declared_twice(headers), "");
}

// Proves that an empty report in the test above means something. 0x8C1D1410 has two names but one
// header, the 0x8C1D1500 in the comment follows no name, and 8 isn't an address. Only 0x8C01CF3E
// has names in both b and c, so the report is one line.
TEST(GameNames, TheScanFindsAnAddressDeclaredByTwoHeaders) {
  const std::string found = declared_twice({
      {"a/globals.h",
       "inline constexpr uint32_t kRecord = 0x8C1D1410;\ninline constexpr uint32_t kFirst = 0x8C1D1410;"},
      {"b/globals.h", "inline constexpr uint32_t kOther = 0x8C1D1500, kTwin = 0x8C01CF3E;"},
      {"c/common.h", "inline constexpr uint32_t kDraw = 0x8C01CF3E; // 0x8C1D1500 in a comment\n"
                     "inline constexpr uint32_t kOffset = 8;"},
  });
  EXPECT_EQ(found, "0x8C01CF3E b/globals.h:kTwin c/common.h:kDraw\n");
}

// Plants one example of each conflict among sound entries. The later checks look for parts of the
// report, so its order and the rest of its wording may change without breaking them.
TEST(GameNames, TheCheckFindsDuplicatesAndOverlaps) {
  // The fourth member names the record that an entry lies in. The 20-byte record ends before
  // 0x8C1D1424, so stageLock fits inside it, while spills covers 0x8C1D1423 and 0x8C1D1424 and
  // crosses the end.
  const Global globals[] = {
      {0x8C15C524, 4, "frameCount"},
      {0x8C15C524, 4, "tickCounter"},             // declared twice
      {0x8C15C526, 1, "stray"},                   // inside another word
      {0x8C1D1410, 20, "stageFlags"},             // a record
      {0x8C1D1410, 1, "stageLock", "stageFlags"}, // its field: allowed
      {0x8C1D1423, 2, "spills", "stageFlags"},    // a field past its record's end
      {0x8C200000, 4, "frameCount"},              // one name, two addresses
  };
  // Offsets count from the start of the named record. lockFlags covers byte 0 and stateBits bytes
  // 0 and 1, so they collide, while polarity at byte 6 touches neither.
  const Field fields[] = {{"Player", 0, 1, "lockFlags"}, {"Player", 0, 2, "stateBits"}, {"Player", 6, 1, "polarity"}};
  const std::string problems = testkit::check_names(globals, fields);
  EXPECT_NE(problems.find("frameCount at 0x8c15c524 (4 bytes) is declared again as tickCounter"), std::string::npos)
      << problems;
  EXPECT_NE(problems.find("overlaps stray"), std::string::npos) << problems;
  // A field that names its record and fits inside it must not appear in the report at all,
  // although it shares the record's first address.
  EXPECT_EQ(problems.find("stageLock"), std::string::npos) << problems;
  // Naming a record excuses an overlap only while the field stays within it.
  EXPECT_NE(problems.find("overlaps spills"), std::string::npos) << problems;
  EXPECT_NE(problems.find("frameCount names both 0x8c15c524 and 0x8c200000"), std::string::npos) << problems;
  EXPECT_NE(problems.find("Player +0 lockFlags overlaps +0 stateBits"), std::string::npos) << problems;
  EXPECT_EQ(problems.find("polarity"), std::string::npos) << problems;
}

// The lower layers that may not include the header of the word's owner, and so
// declare it again under the owner's name.
constexpr testkit::LowerLayer kLowerLayers[] = {
    {"frontend/tweaks.h", "the front end's tweak table lies beneath the game and reads its words by address"},
    {"frontend/tweaks_hooks.cpp", "the front end's hooks call the game's functions by address, beneath the game"},
    {"runtime/machine.cpp", "the run-time core is beneath every library and serves the system library's interrupts"},
    {"bridge/tests/call_test.cpp",
     "the bridge's tests link no game library, and the bridge knows that entry as register-coded"},
    {"services/bios.cpp", "the boot ROM's services are beneath the system library, which is built on them"},
    {"sdk/clib/globals.h", "the C library is beneath the game whose words its routines read"},
    {"game/core/tests/sh4/game_words.h", "machine code built from C, which cannot include the game's C++ headers"},
    {"game/draw/tests/sh4/lights_mix.c", "machine code built from C, which cannot include the game's C++ headers"},
    {"sdk/ninja/tests/sh4/easy_multi_vn.c",
     "machine code built from C, which cannot include the library's C++ headers"},
};

// Every source and header below the tree's root but its build folders, hidden
// folders and other checkouts inside it.
testkit::GuestNames read_tree(const std::filesystem::path& root) {
  // Paths are handed to the reader relative to the root, since problems() compares them with the
  // lower layers' paths and prints them in its report.
  testkit::GuestNames names;
  namespace fs = std::filesystem;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (it->is_directory()) {
      // Build folders are skipped only at the top level, so a deeper folder such as game/builders
      // is still read. A .git entry marks another checkout whether it is a folder or a file. The
      // root's own .git doesn't count, as the walk starts with the root's children.
      if (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build")) || fs::exists(p / ".git"))
        it.disable_recursion_pending();
      continue;
    }
    const std::string ext = p.extension().string();
    // C sources and .inc files count too, because guest programs in C can name an address with a
    // #define.
    if (ext != ".h" && ext != ".hpp" && ext != ".c" && ext != ".cc" && ext != ".cpp" && ext != ".inc")
      continue;
    std::ifstream in(p);
    // generic_string gives forward slashes on each platform, which is how kLowerLayers spells its
    // paths.
    names.read(fs::relative(p, root).generic_string(),
               std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  return names;
}

TEST(TreeNames, EveryGuestAddressHasOneNameDeclaredOnce) {
  const testkit::GuestNames names = read_tree(TREE_SOURCE_DIR);
  // A floor for the whole tree: if the walk were cut short or pointed at the wrong folder, the
  // problem list could be empty for want of input.
  EXPECT_GT(names.declarations().size(), 1000u);
  // Besides conflicts, the report names listed lower layers that no longer repeat a word and
  // scratch blocks that hold none, so both lists must be trimmed when their reason goes.
  EXPECT_EQ(names.problems(kLowerLayers, testkit::kScratchBlocks), "");
}

// Builds a small tree in memory and compares the whole report, so its wording, the order by
// address and the order of files within a line are all fixed here.
TEST(TreeNames, TheCheckFindsSecondNamesSecondDeclarationsAndStaleLowerLayers) {
  testkit::GuestNames names;
  names.read("game/stage/globals.h", "inline constexpr uint32_t kScrollSpeed = 0x8C1D142C;\n"
                                     "inline constexpr uint32_t kStageView = 0x8C1D14FC, kFlags = 0x8C1D1410;\n"
                                     "// kOld = 0x8C1D1400 in a comment\n");
  // kOrbitX is a second name for 0x8C1D14FC. kOrbitY comes to 0x8C1D1500, which has no other name
  // and so passes. The small values and the text inside the string literal are no declarations.
  names.read("game/ships/ch3.cpp",
             "constexpr uint32_t kOrbitX = stage::kStageView;\n"
             "constexpr uint32_t kOrbitY = kStageView + 4; // named once\n"
             "constexpr uint32_t kSize = 0x40, kText = 0; const char* s = \"kA = 0x8C1D142C\";\n");
  names.read("app/vblank.cpp", "constexpr uint32_t kScrollSpeed = 0x8C1D142C;\n");
  // Repeating the owner's name through an alias is no second declaration. The file appears in the
  // report only because kOrbitX gives that address a second name.
  names.read("game/enemies/scripts.cpp", "constexpr uint32_t kStageView = game::stage::kStageView;\n");
  names.read("frontend/tweaks.h", "inline constexpr uint32_t kFlags = 0x8C1D1410u;");
  // The two fixtures differ in their name for 0x8C200000 and agree on kProbe. The first address
  // therefore gets two lines in the report and the second only one.
  names.read("game/chapter1/tests/fixture.h", "constexpr uint32_t kHeap = 0x8C200000, kProbe = 0x8C200004;");
  names.read("game/chapter2/tests/fixture.h", "constexpr uint32_t kWork = 0x8C200000, kProbe = 0x8C200004;");
  // The first entry excuses the repeated kFlags, so 0x8C1D1410 is absent from the report. The
  // second names a file that was never read, which produces the report's last line.
  const testkit::LowerLayer lower[] = {{"frontend/tweaks.h", "below the game"}, {"runtime/core.cpp", "below all"}};
  // Three names from the stage header, two from ch3.cpp, one each from vblank.cpp, scripts.cpp and
  // tweaks.h, and two from each fixture make twelve. Aliases count; the commented kOld, the quoted
  // kA, kSize and kText don't.
  EXPECT_EQ(names.declarations().size(), 12u);
  EXPECT_EQ(names.problems(lower),
            "0x8C1D142C is declared again: kScrollSpeed (app/vblank.cpp:1) kScrollSpeed (game/stage/globals.h:1); one "
            "declares it, the others include it\n"
            "0x8C1D14FC has 2 names: kStageView (game/enemies/scripts.cpp:1) kOrbitX (game/ships/ch3.cpp:1) kStageView "
            "(game/stage/globals.h:2)\n"
            "0x8C200000 has 2 names: kHeap (game/chapter1/tests/fixture.h:1) kWork (game/chapter2/tests/fixture.h:1)\n"
            "0x8C200000 is declared again: kHeap (game/chapter1/tests/fixture.h:1) kWork "
            "(game/chapter2/tests/fixture.h:1); one declares it, the others include it\n"
            "0x8C200004 is declared again: kProbe (game/chapter1/tests/fixture.h:1) kProbe "
            "(game/chapter2/tests/fixture.h:1); one declares it, the others include it\n"
            "runtime/core.cpp is listed as a lower layer but declares no word another place declares\n");
}

// Each way of giving a word a second name, planted beside its owner's
// declaration, and each scratch rule.
TEST(TreeNames, TheCheckReadsEveryWayOfNamingAnAddress) {
  // The cases rest on these values: kPitch is 0x8C1D14FC + 12 = 0x8C1D1508, kRoll is 0x8C1D150C,
  // and kAreas[1] is 0x8C1D16FC, so taking 0x200 from it leads back to kStageView.
  const std::string owner = "namespace game::stage {\ninline constexpr uint32_t kStageView = 0x8C1D14FC;\n"
                            "inline constexpr uint32_t kPitch = kStageView + 12, kRoll = kPitch + 4;\n"
                            "inline constexpr uint32_t kAreas[] = {0x8C1D1600, kStageView + 0x200, 0x8C1D1800};\n}\n";
  // The first block spans 0x8C300000 to 0x8C300FFF, so 0x8C300040 and 0x8C300800 lie inside it and
  // 0x8C500040 lies in neither block.
  const testkit::ScratchBlock scratch[] = {{0x8C300000, 0x1000, "the fixtures' records"},
                                           {0x8C400000, 0x100, "an unused block"}};
  // Each plant works out to an address that the owner or the fixture already names, or shows a
  // form that must pass. For example, 0x8C1D1500 | (1u << 3) and three times sizeof(uint32_t) past
  // kStageView both give 0x8C1D1508. A literal in a return or in a parameter's default gives the
  // address no name.
  const struct {
    const char* plant;
    std::string file, text, found; // found: "" when the plant is sound
  } kCases[] = {
      {"an alias of an alias", "tests/road/a_test.cpp", "constexpr uint32_t kCameraTilt = game::stage::kPitch;\n",
       "0x8C1D1508 has 2 names"},
      {"the owner's name again", "tests/road/a_test.cpp", "constexpr uint32_t kPitch = game::stage::kPitch;\n", ""},
      {"an alias of an alias of an alias", "game/ships/a.cpp", "constexpr uint32_t kTurn = game::stage::kRoll;\n",
       "0x8C1D150C has 2 names"},
      {"an address plus an offset", "game/ships/a.cpp", "constexpr uint32_t kTilt = 0x8C1D1500 + 8;\n",
       "0x8C1D1508 has 2 names"},
      {"an offset in brackets, shifted and cast", "game/ships/a.cpp",
       "constexpr auto kTilt = static_cast<uint32_t>(0x8C1D1500 | (1u << 3));\n", "0x8C1D1508 has 2 names"},
      {"an element of a constant array", "game/ships/a.cpp",
       "constexpr uint32_t kView = game::stage::kAreas[1] - 0x200;\n", "0x8C1D14FC has 2 names"},
      {"an alias in braces", "game/ships/a.cpp", "constexpr uint32_t kTilt{game::stage::kStageView + 12};\n",
       "0x8C1D1508 has 2 names"},
      {"an element of an array in braces", "game/ships/a.cpp",
       "constexpr uint32_t kViews[]{0x8C1D1600, 0x8C1D14F0};\nconstexpr uint32_t kView{kViews[1] + 12};\n",
       "0x8C1D14FC has 2 names"},
      {"a record in braces, its fields no one address", "game/ships/a.cpp",
       "struct Pair { uint32_t a, b; };\nconstexpr Pair kPair{game::stage::kStageView, 4};\n", ""},
      {"an offset by sizeof", "game/ships/a.cpp",
       "constexpr uint32_t kTilt = game::stage::kStageView + 3 * sizeof(std::uint32_t);\n", "0x8C1D1508 has 2 names"},
      {"a body after a const function", "game/ships/a.cpp",
       "struct S {\n  uint32_t f() const { return 0x8C1D14FC; }\n};\n", ""},
      {"an enumerator", "game/ships/a.cpp", "enum Words : uint32_t { kFirst = 0x8C1D14F8, kView = kFirst + 4 };\n",
       "0x8C1D14FC has 2 names"},
      {"a #define in a guest C program", "game/ships/tests/sh4/view.c", "#define VIEW 0x8C1D14FCu\n",
       "0x8C1D14FC has 2 names"},
      {"a plain const", "game/ships/a.cpp", "const uint32_t kView = game::stage::kStageView;\n",
       "0x8C1D14FC has 2 names"},
      {"a local set by value", "game/ships/a.cpp", "void f() {\n  const uint32_t view = 0x8C1D14FC;\n}\n",
       "0x8C1D14FC has 2 names"},
      {"a local set from the owner's name", "game/ships/a.cpp",
       "void f() {\n  const uint32_t view = game::stage::kStageView + 4;\n}\n", ""},
      {"a parameter's default", "game/ships/a.cpp", "void f(const int* a, uint32_t at = 0x8C1D14FC);\n", ""},
      {"two fixtures' names in a scratch block", "game/ships/tests/a_test.cpp",
       "constexpr uint32_t kRecord = 0x8C300040;\n", ""},
      {"two fixtures' names outside every block", "game/ships/tests/a_test.cpp",
       "constexpr uint32_t kRecord = 0x8C500040;\n", "0x8C500040 has 2 names"},
      {"the program naming an address in a block", "game/ships/a.cpp", "constexpr uint32_t kTable = 0x8C300800;\n",
       "0x8C300800 lies in a fixtures' scratch block but the program names it: kTable (game/ships/a.cpp:1)"},
  };
  for (const auto& c : kCases) {
    // A fresh reader for each case keeps one plant from clashing with another, so a failure
    // belongs to the case named in the message.
    testkit::GuestNames names;
    names.read("game/stage/globals.h", owner);
    // kHeap and kSpare put a word in each scratch block; without them the unused-block lines would
    // spoil the cases that expect an empty report. kProbe is the partner for the clash outside the
    // blocks.
    names.read("game/chapter1/tests/fixture.h", "constexpr uint32_t kHeap = 0x8C300040, kProbe = 0x8C500040;\n"
                                                "constexpr uint32_t kSpare = 0x8C400000;\n");
    names.read(c.file, c.text);
    const std::string problems = names.problems({}, scratch);
    // A sound plant must leave the report empty, while a bad one is only searched for its own
    // line, as it may cause others too.
    if (c.found.empty())
      EXPECT_EQ(problems, "") << c.plant;
    else
      EXPECT_NE(problems.find(c.found), std::string::npos) << c.plant << ": " << problems;
  }
  // With the owner's header alone, neither block holds a word, so the whole report is the two
  // unused-block lines.
  testkit::GuestNames names;
  names.read("game/stage/globals.h", owner);
  EXPECT_EQ(names.problems({}, scratch), "the scratch block at 0x8C300000 holds no fixture's word\n"
                                         "the scratch block at 0x8C400000 holds no fixture's word\n");
  // A lower layer's guest C program gives the owner's name the owner's address.
  names.read("game/ships/tests/sh4/view.c", "#define kStageView 0x8C1D1500u\n");
  // Being listed as a lower layer excuses the repeat but not a wrong value. The #define is at
  // 0x8C1D1500, four bytes past the owner's 0x8C1D14FC, and must be reported.
  const testkit::LowerLayer c_program[] = {{"game/ships/tests/sh4/view.c", "built from C"}};
  EXPECT_NE(names.problems(c_program).find("kStageView (game/ships/tests/sh4/view.c:1) is at 0x8C1D1500 but its "
                                           "owner's name is elsewhere"),
            std::string::npos);
}

} // namespace
