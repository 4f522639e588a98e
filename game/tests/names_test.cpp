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

namespace {

using game::names::Field;
using game::names::Global;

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
  const std::regex declaration(R"re(inline constexpr uint32_t (k\w+) = (0x[8A][0-9A-Fa-f]{7})\b)re");
  std::string unlisted;
  size_t seen = 0;
  for (const auto& dir : std::filesystem::directory_iterator(GAME_SOURCE_DIR)) {
    if (!dir.is_directory())
      continue;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = file.path().filename().string();
      if (name != "globals.h" && !name.ends_with("_globals.h"))
        continue;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
        ++seen;
        const uint32_t address = static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16));
        if (address < 0x8C100000 || address >= 0x8D000000)
          continue;
        bool held = false;
        for (const Global& e : g)
          held = held || (address >= e.address && address - e.address < (e.width == 0 ? 1 : e.width));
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
  const std::regex declaration(R"re(\b(k\w+)\s*=\s*(0x[8A][0-9A-Fa-f]{7})\b)re");
  std::map<uint32_t, std::map<std::string, std::set<std::string>>> by_address; // address: header: names
  for (const auto& [header, text] : headers)
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m)
      by_address[static_cast<uint32_t>(std::stoul((*m)[2], nullptr, 16))][header].insert((*m)[1]);
  std::string out;
  for (const auto& [address, where] : by_address) {
    if (where.size() < 2)
      continue;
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
      if (file.path().extension() != ".h" || name == "callees.h")
        continue;
      std::ifstream in(file.path());
      headers.emplace_back(dir.path().filename().string() + "/" + name,
                           std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
  }
  EXPECT_GT(headers.size(), 20u);
  EXPECT_EQ(declared_twice(headers), "");
}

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

TEST(GameNames, TheCheckFindsDuplicatesAndOverlaps) {
  const Global globals[] = {
      {0x8C15C524, 4, "frameCount"},
      {0x8C15C524, 4, "tickCounter"},             // declared twice
      {0x8C15C526, 1, "stray"},                   // inside another word
      {0x8C1D1410, 20, "stageFlags"},             // a record
      {0x8C1D1410, 1, "stageLock", "stageFlags"}, // its field: allowed
      {0x8C1D1423, 2, "spills", "stageFlags"},    // a field past its record's end
      {0x8C200000, 4, "frameCount"},              // one name, two addresses
  };
  const Field fields[] = {{"Player", 0, 1, "lockFlags"}, {"Player", 0, 2, "stateBits"}, {"Player", 6, 1, "polarity"}};
  const std::string problems = testkit::check_names(globals, fields);
  EXPECT_NE(problems.find("frameCount at 0x8c15c524 (4 bytes) is declared again as tickCounter"), std::string::npos)
      << problems;
  EXPECT_NE(problems.find("overlaps stray"), std::string::npos) << problems;
  EXPECT_EQ(problems.find("stageLock"), std::string::npos) << problems;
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
};

// Every source and header below the tree's root but its build folders, hidden
// folders and other checkouts inside it.
testkit::GuestNames read_tree(const std::filesystem::path& root) {
  testkit::GuestNames names;
  namespace fs = std::filesystem;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (it->is_directory()) {
      if (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build")) || fs::exists(p / ".git"))
        it.disable_recursion_pending();
      continue;
    }
    const std::string ext = p.extension().string();
    if (ext != ".h" && ext != ".hpp" && ext != ".c" && ext != ".cc" && ext != ".cpp" && ext != ".inc")
      continue;
    std::ifstream in(p);
    names.read(fs::relative(p, root).generic_string(),
               std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  return names;
}

TEST(TreeNames, EveryGuestAddressHasOneNameDeclaredOnce) {
  const testkit::GuestNames names = read_tree(TREE_SOURCE_DIR);
  EXPECT_GT(names.declarations().size(), 1000u);
  EXPECT_EQ(names.problems(kLowerLayers), "");
}

TEST(TreeNames, TheCheckFindsSecondNamesSecondDeclarationsAndStaleLowerLayers) {
  testkit::GuestNames names;
  names.read("game/stage/globals.h", "inline constexpr uint32_t kScrollSpeed = 0x8C1D142C;\n"
                                     "inline constexpr uint32_t kStageView = 0x8C1D14FC, kFlags = 0x8C1D1410;\n"
                                     "// kOld = 0x8C1D1400 in a comment\n");
  names.read("game/ships/ch3.cpp",
             "constexpr uint32_t kOrbitX = stage::kStageView;\n"
             "constexpr uint32_t kOrbitY = kStageView + 4; // named once\n"
             "constexpr uint32_t kSize = 0x40, kText = 0; const char* s = \"kA = 0x8C1D142C\";\n");
  names.read("app/vblank.cpp", "constexpr uint32_t kScrollSpeed = 0x8C1D142C;\n");
  names.read("game/enemies/scripts.cpp", "constexpr uint32_t kStageView = game::stage::kStageView;\n");
  names.read("frontend/tweaks.h", "inline constexpr uint32_t kFlags = 0x8C1D1410u;");
  names.read("game/chapter1/tests/fixture.h", "constexpr uint32_t kHeap = 0x8C200000, kProbe = 0x8C200004;");
  names.read("game/chapter2/tests/fixture.h", "constexpr uint32_t kWork = 0x8C200000, kProbe = 0x8C200004;");
  const testkit::LowerLayer lower[] = {{"frontend/tweaks.h", "below the game"}, {"runtime/core.cpp", "below all"}};
  EXPECT_EQ(names.declarations().size(), 12u);
  EXPECT_EQ(names.problems(lower),
            "0x8C1D142C is declared again: kScrollSpeed (app/vblank.cpp:1) kScrollSpeed (game/stage/globals.h:1); one "
            "declares it, the others include it\n"
            "0x8C1D14FC has 2 names: kStageView (game/enemies/scripts.cpp:1) kOrbitX (game/ships/ch3.cpp:1) kStageView "
            "(game/stage/globals.h:2)\n"
            "0x8C200004 is declared again: kProbe (game/chapter1/tests/fixture.h:1) kProbe "
            "(game/chapter2/tests/fixture.h:1); one declares it, the others include it\n"
            "runtime/core.cpp is listed as a lower layer but declares no word another place declares\n");
}

// The places in a text that speak of the description the system was built
// from rather than of the system: its numbered parts, its pieces, the word
// itself, its parts mid-sentence ("the ... 's worked values", "the texture
// ...s") and its numbered subsystems. A part of the game named by a letter or
// a number ("Part A", "Parts 4 and 5") is the game's own word. The words are
// put together here so that this file does not name them.
std::vector<std::string> foreign_words(const std::string& text) {
  const std::string part = std::string("P") + "art", spec = std::string("s") + "pec";
  static const std::regex anywhere(std::string(R"(\b)") + part + R"( [0-9]+\.[0-9]+\b|)" + "pie" +
                                   R"(ce-[0-9][0-9]|\b[Ss])" + spec.substr(1) + R"(ification\b|\bthe )" + spec +
                                   R"(\b|shared/)" + spec);
  // In comments only: code gives its own types that name.
  static const std::regex in_comments(std::string(R"([a-z,;]+ )") + part +
                                      R"(s?('s)?\b(?! [A-Z0-9])|\bsubsystems? [0-9]+)");
  std::string comments;
  for (std::size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at)) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    comments += text.substr(at, end - at) + "\n";
    at = end;
  }
  std::vector<std::string> found;
  const std::pair<const std::regex*, const std::string*> scans[] = {{&anywhere, &text}, {&in_comments, &comments}};
  for (const auto& [words, in] : scans)
    for (std::sregex_iterator m(in->begin(), in->end(), *words), end; m != end; ++m)
      found.push_back(m->str());
  return found;
}

TEST(TreeWords, NoSourceSpeaksOfTheDescriptionItWasBuiltFrom) {
  namespace fs = std::filesystem;
  const fs::path root = TREE_SOURCE_DIR;
  std::string found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (it->is_directory()) {
      if (name.starts_with(".") || (it.depth() == 0 && name.starts_with("build")) || fs::exists(p / ".git"))
        it.disable_recursion_pending();
      continue;
    }
    const std::string ext = p.extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".c" && ext != ".cmake" && ext != ".sh" && ext != ".S" &&
        name != "CMakeLists.txt")
      continue;
    std::ifstream in(p);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& w : foreign_words(text))
      found += fs::relative(p, root).generic_string() + ": " + w + "\n";
  }
  EXPECT_EQ(found, "");
}

TEST(TreeWords, TheScanFindsTheDescriptionsWordsAndLeavesTheGamesParts) {
  const std::string part = std::string("P") + "art";
  EXPECT_EQ(foreign_words("// The caption's alpha, from the " + part + "'s worked values.").size(), 1u);
  EXPECT_EQ(foreign_words("// What the texture " + part + "s share.").size(), 1u);
  EXPECT_EQ(foreign_words("// Each of the game's sub"
                          "systems 24 to 34 owns a range")
                .size(),
            1u);
  EXPECT_EQ(foreign_words("// see " + part + " 24.101").size(), 1u);
  EXPECT_EQ(foreign_words("// " + part + " A's fans; " + part + "s 4 and 5 fall; " + part + " B leaves.").size(), 0u);
  EXPECT_EQ(foreign_words("struct " + part + " {}; kBoss" + part + "AHit").size(), 0u);
}

} // namespace
