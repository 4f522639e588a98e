// The player code's test fixture: the game-test harness with a real heap whose
// fresh task data is pattern-filled, the matrix stack, the program image's
// literals and tables invented at every address the player code reads, pads,
// and recording doubles on every callee that is not carried yet.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/game_test.h"

namespace playertest {

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;
inline constexpr uint32_t kMatrices = 0x8C300000;
inline constexpr uint32_t kPads = 0x8C310000; // two 52-byte records, 0x40 apart
inline constexpr uint8_t kPattern = 0xA5;
// The button masks the image holds: slot n is one button bit.
inline constexpr uint32_t kMasks[7] = {0x04, 0x02, 0x400, 0x200, 0x10000, 0x20000, 0x40000};
// The literal pools and tables the player code reads.
inline constexpr uint32_t kPoolStart = 0x8C075810, kPoolEnd = 0x8C078978;
inline constexpr uint32_t kTableStart = 0x8C0D1210, kHitEntryWords = game::enemies::kHitEntryWords;
inline constexpr uint32_t kStripStart = 0x8C030558, kDrawTexture2DExSetData = game::ninja::kDrawTexture2DExSetData,
                          kStripEnd = 0x8C030586;
inline constexpr uint32_t kShapeLists[] = {0x8C0D128C, 0x8C0D12F4, 0x8C0D1354, 0x8C0D137C, 0x8C0D1394};

// A float of the pools as the fixture invents it: distinct at every address
// and exactly representable.
inline float invented(uint32_t address) { return 2.0f + static_cast<float>((address - kPoolStart) / 4) * 0.25f; }

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
inline float as_float(uint32_t w) { return std::bit_cast<float>(w); }

// Doubles on every callee the player code calls by address, also answering
// their direct calls.
class Callees {
public:
  Callees();
  testkit::DispatchDouble& at(uint32_t address) { return *doubles_.at(address); }
  const std::vector<testkit::DispatchDouble::Call>& calls(uint32_t address) { return at(address).calls(); }

private:
  std::map<uint32_t, std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

class PlayerTest : public testkit::GameTest {
protected:
  void SetUp() override;
  // Replaces an invented literal.
  void literal(uint32_t address, float value) { guest::write_float(address, value); }
  // The buttons of player p's pad this frame: held, and newly pressed.
  void pad(uint32_t p, uint32_t held, uint32_t pressed);
  // A joined player p's record as playerCreate makes it.
  uint32_t create(uint32_t p);
  float f(uint32_t address) const { return guest::read_float(address); }

  std::unique_ptr<Callees> callees;
};

} // namespace playertest
