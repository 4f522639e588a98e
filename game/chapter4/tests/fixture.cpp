/*
 * Supplies what chapter 4 tests need around the code they run: node trees on the game's heap, a
 * check of a boss timer's arguments, and a bare fortress work area whose fields a test fills in.
 */
#include "game/chapter4/tests/fixture.h"

#include <gtest/gtest.h>

#include "game/core/core.h"
#include "sdk/shinobi/shinobi.h"

namespace ch4test {

void Ch4Test::SetUp() { ChapterTest::SetUp(); }

void Ch4Test::trees() {
  double_at(at::kModelNodeTreeCreate).direct().answers([this](const CallArgs&) {
    const uint32_t tree = game::syMalloc(64 * 20);
    // A failed allocation is passed on as 0 and not counted, so trees_made_ matches the trees that
    // exist.
    if (tree != 0) {
      ++trees_made_;
      for (uint32_t a = 0; a < 64 * 20; a += 4)
        guest::write32(tree + a, 0);
    }
    CallResult r{};
    r.int_word = tree;
    return r;
  });
}

void Ch4Test::expect_boss_timer(const testkit::DispatchDouble::Call& c, uint32_t F, uint32_t seconds) {
  using namespace game::chapter4;
  EXPECT_EQ(c.words[0], F + kFortPos);
  EXPECT_EQ(c.words[1], F + kFortTimerGo);
  EXPECT_EQ(c.words[2], F + kFortTimerOver);
  EXPECT_EQ(c.words[3], seconds);
}

uint32_t Ch4Test::fortress_task() {
  const uint32_t F = game::taskCreate(0, 0, game::chapter4::kFortressSize, 6);
  for (uint32_t a = 0; a < game::chapter4::kFortressSize; a += 4)
    guest::write32(F + a, 0);
  return F;
}

} // namespace ch4test
