// The game core's test fixture: the game-test harness with a real heap and a
// guest stack, and the task helpers its tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"

namespace coretest {

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;

class CoreTest : public testkit::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(*image);
    // The heap's base block lies in the zeroed section: size 0, never handed out.
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
    game::taskInitLists();
  }
};

inline uint32_t head(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list); }
inline uint32_t tail(uint32_t list) { return guest::read32(game::core::kTaskLists + 8 * list + 4); }
inline uint32_t header(uint32_t data) { return data - game::core::kTaskHeader; }
inline uint8_t countdown(uint32_t data) { return guest::read8(header(data) + game::core::kTaskCountdown); }

} // namespace coretest
