// One name per guest address across the game's subsystems.
#include <gtest/gtest.h>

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
