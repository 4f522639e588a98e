// The differential tester runs twins of the row sweep, the row fade and the
// pad diagram's update, built for the SH-4 at the functions' guest addresses,
// from the same snapshot as the carried functions, case by case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/player/globals.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/twins.h"

namespace testkit::blobs {
extern const Blob sh4_ranking_rows_sweep, sh4_ranking_rows_fade, sh4_tut_pad_update;
}

namespace {

using namespace game::scenes;

constexpr uint32_t kRows = 0x8C393000;

class ScenesDifferential : public scenestest::ScenesTest {
protected:
  void SetUp() override {
    ScenesTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    ScenesTest::TearDown();
  }
  void expect_match(const std::function<void()>& call, const testkit::Blob& code) {
    EXPECT_TRUE(testkit::twins_match({&code}, [&] {
      // The half row height, which the sweep's twin leaves room for.
      guest::write_float(0x8C0C7444, 4.0f);
      call();
    }));
  }
  // 21 rows with states, y, opacity and flash spread over their ranges.
  void rows(uint32_t seed) {
    for (uint32_t r = 0; r < 21; ++r) {
      const uint32_t row = kRows + 12 * r, k = r * 7 + seed;
      guest::write16(row + kRowState, static_cast<uint16_t>(k % 6));
      guest::write_float(row + kRowY, 10.0f * static_cast<float>(r) - 5.0f);
      guest::write8(row + kRowOpacity, static_cast<uint8_t>((k * 37) % 256));
      guest::write8(row + kRowFlash, static_cast<uint8_t>((k * 53) % 256));
    }
  }
};

TEST_F(ScenesDifferential, RowSweepMatchesItsMachineCode) {
  const struct {
    float p, w;
    uint32_t seed;
  } cases[] = {{34.0f, 16.0f, 0}, {0.0f, 300.0f, 1}, {100.0f, -40.0f, 2}, {-50.0f, 8.0f, 3}, {58.0f, 16.0f, 4}};
  for (const auto& c : cases) {
    rows(c.seed);
    expect_match([&] { game::rankingRowsSweep(c.p, c.w, kRows); }, testkit::blobs::sh4_ranking_rows_sweep);
  }
}

TEST_F(ScenesDifferential, RowFadeMatchesItsMachineCode) {
  for (uint32_t seed = 0; seed < 6; ++seed) {
    rows(seed);
    expect_match([] { game::rankingRowsFade(kRows); }, testkit::blobs::sh4_ranking_rows_fade);
  }
}

TEST_F(ScenesDifferential, PadUpdateMatchesItsMachineCode) {
  const struct {
    uint8_t held, pressed;
    uint16_t lit0, lit1;
  } cases[] = {{0x00, 0x00, 0, 0}, {0x05, 0x00, 3, 0}, {0x1A, 0x20, 0, 7}, {0x10, 0x40, 1, 1}, {0xFF, 0xFF, 20, 20}};
  for (const auto& c : cases) {
    guest::write8(game::player::kPlayerInput, c.held);
    guest::write8(game::player::kInputPressed, c.pressed);
    guest::write16(kRows + kPadLit0, c.lit0);
    guest::write16(kRows + kPadLit1, c.lit1);
    expect_match([] { game::tutPadUpdate(gptr<uint8_t>(kRows)); }, testkit::blobs::sh4_tut_pad_update);
  }
}

} // namespace
