// The effects' test fixture: the game-test harness with a real heap and task
// lists, a camera, the image's literals the effects read, and recording
// direct doubles on the animation, the random numbers and the sprites; every
// test runs over a canary-filled guest stack, checked at its end.
#pragma once

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "game/bullets/bullets.h"
#include "game/bullets/effects_common.h"
#include "game/bullets/tests/stack_guard.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace effectstest {

using namespace game::effects;

constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x100000, kMatrices = 0x8C300000;
constexpr uint32_t kCamera = 0x8C310000, kPoint = 0x8C310100, kVelocity = 0x8C310110;
constexpr uint32_t kSpriteAtMatrixOffset = game::player::callee::kSpriteAtMatrixOffset,
                   kRandomNext = game::player::callee::kRandomNext, kRandomFloat = game::player::callee::kRandomFloat;
constexpr uint32_t kAnimStart = testkit::callee::kAnimStart, kAnimStep = testkit::callee::kAnimStep;

inline float as_float(uint32_t w) { return std::bit_cast<float>(w); }

// One sprite drawn: its arguments and its scale pair as they were at the call.
struct Sprite {
  float offset;
  uint32_t mode, sprite;
  float sx, sy;
  int32_t angle;
  uint32_t colour;
  uint8_t alpha;
};

class EffectTest : public testkit::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    guest::sp = 0x8C00F000;
    stack.emplace();
    testkit::install_heap_record(*image);
    std::memset(guest::ram + (kHeap & 0xFFFFFF), 0xA5, kHeapBytes);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
    for (uint32_t i = 0; i < 16; ++i)
      image->f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    game::njInitMatrix(gptr<float>(kMatrices), 32);
    game::njUnitMatrix(gptr<float>(0));
    image->f32(kExplosionSmokeScale, 1.5f, "smoke scale factor");
    image->f32(kExplosionSmokeDepth, 0.25f, "smoke depth term");
    image->f32(kExplosionGrowth, 1.125f, "growth factor");
    image->f32(kExplosionFollowScale, 0.75f, "follow scale factor");
    // Kinds 2 and 3's table addresses are the flash scales of counts 0 and 1.
    for (uint32_t k = 0; k < 4; ++k)
      image->u32(kExplosionFrameTables + 4 * k, 0x8C0D1900 + 0x10 * k, "frame table of a kind");
    for (uint32_t c = 2; c < 8; ++c)
      image->f32(kExplosionFlashScales + 4 * c, 0.5f * static_cast<float>(c), "flash scale");
    guest::write32(game::player::kCurrentCamera, kCamera);
    guest::write32(kCamera + 8, static_cast<uint32_t>(-40));
    guest::write32(game::core::kPlayFrameCount, 0);
    for (uint32_t i = 0; i < 3; ++i) {
      guest::write_float(kPoint + 4 * i, 1.0f + static_cast<float>(i));
      guest::write_float(kVelocity + 4 * i, 8.0f * static_cast<float>(i + 1));
    }
    anim_start.direct().answers([](const CallArgs& a) {
      guest::write32(a.int_words[0], a.int_words[1]);
      guest::write32(a.int_words[0] + 4, a.int_words[1] + 1); // the first frame's sprite word
      guest::write16(a.int_words[0] + 8, 0);
      guest::write16(a.int_words[0] + 10, 0);
      return CallResult{};
    });
    anim_step.direct().returns(0);
    random.direct().answers([this](const CallArgs&) {
      CallResult r{};
      r.int_word = next_random++;
      return r;
    });
    random_float.direct().answers([this](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(next_float);
      return r;
    });
    sprites.direct().answers([this](const CallArgs& a) {
      drawn.push_back({as_float(a.float_words[0]), a.int_words[0], a.int_words[1], guest::read_float(a.int_words[2]),
                       guest::read_float(a.int_words[2] + 4), static_cast<int32_t>(a.int_words[3]),
                       guest::read32(game::draw::kSpriteColorB), guest::read8(game::draw::kSpriteAlpha)});
      return CallResult{};
    });
  }

  void TearDown() override {
    stack->check();
    stack.reset();
    GameTest::TearDown();
  }

  uint32_t create(uint32_t flags, uint32_t velocity = kVelocity, int32_t spin = -256) {
    return game::effectExplosion(flags, gptr<int32_t>(kPoint), gptr<int32_t>(velocity), 0x1234, spin, 2.0f, 0.5f, 4.0f);
  }
  // Updates through the task list until the task ends (its kill countdown
  // set), then until the list lets it go: the updates that ran.
  int lifetime(uint32_t E, uint32_t list) {
    int n = 0;
    while (guest::read8(E - 23) == 0 && n < 1000) {
      game::taskRunList(static_cast<int32_t>(list));
      ++n;
    }
    for (int i = 0; i < 4 && guest::read32(game::core::kTaskLists + 8 * list) != 0; ++i)
      game::taskRunList(static_cast<int32_t>(list));
    EXPECT_EQ(guest::read32(game::core::kTaskLists + 8 * list), 0u);
    return n;
  }

  testkit::DispatchDouble anim_start{kAnimStart}, anim_step{kAnimStep};
  testkit::DispatchDouble random{kRandomNext};
  testkit::DispatchDouble sprites{kSpriteAtMatrixOffset}, random_float{kRandomFloat};
  uint32_t next_random = 0x100;
  float next_float = 0.5f;
  std::vector<Sprite> drawn;
  std::optional<bullettest::StackGuard> stack;
};

} // namespace effectstest
