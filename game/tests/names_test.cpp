// One name per guest address across the game's subsystems.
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

} // namespace
