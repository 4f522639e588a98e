// Every function of the scenes has its row at its game address.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "testkit/carried_test.h"

namespace {

using scenestest::ScenesTest;

// Each row's function opens its entry at the row's address.
TEST_F(ScenesTest, EveryRowEntersItsFunctionAtItsAddress) {
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/scenes"), "");
}

} // namespace
