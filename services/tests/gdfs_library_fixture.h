// The dormant GD-ROM library's test set-up: clean guest memory, the boot
// ROM's vectors (so the GD-ROM calls land in the boot-ROM services, which
// answer 0), the drive command table as the program image holds it, and a
// guest stack.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "services/bios.h"
#include "services/gdfs.h"
#include "services/gdfs_globals.h"
#include "services/gdfs_library.h"
#include "testkit/guest_fixture.h"

namespace gdfstest {

inline constexpr uint32_t kW = 0x8C200000;     // a work area
inline constexpr uint32_t kTable = 0x8C210000; // a directory table
inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it   // the guest
                                   // stack pointer
inline constexpr uint32_t kScratch = 0x8C220000; // names, records, buffers

// The drive command table's slots, as the program image lists them.
inline constexpr uint32_t kDriveSlots[20] = {0x8C03F184, 0x8C03F192, 0x8C03F212, 0x8C03F22E, 0x8C03F286,
                                             0x8C03F348, 0x8C03F34E, 0x8C03F390, 0x8C03F3A0, 0x8C03F3BC,
                                             0x8C03F3CA, 0x8C03F3EC, 0x8C03F40E, 0x8C03F41E, 0x8C03F43C,
                                             0x8C03F458, 0x8C03F47A, 0x8C03F488, 0x8C03F48E, 0x8C03F4AE};

class LibraryTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    game::gdfs::reset_native();
    bios::install_vectors();
    for (uint32_t i = 0; i < 20; ++i)
      guest::write32(game::gdfs::kDriveTable + 4 * i, kDriveSlots[i]);
    // The path separators the program image lists.
    put_string(game::gdfs::kSeparators, "/\\");
    guest::sp = kFbrMainSysTbl;
    cpu::sr = 0x40000000; // MD = 1, interrupts open
  }
  void TearDown() override {
    game::gdfs::reset_native();
    GuestTest::TearDown();
  }

  static void put_string(uint32_t address, const std::string& s) {
    guest::write_bytes(address, s.c_str(), static_cast<uint32_t>(s.size() + 1));
  }
  static std::string get_string(uint32_t address) {
    std::string s;
    for (char c; (c = static_cast<char>(guest::read8(address + static_cast<uint32_t>(s.size())))) != 0;)
      s.push_back(c);
    return s;
  }
  static int16_t s16(uint32_t address) { return static_cast<int16_t>(guest::read16(address)); }

  // A work area as initialisation leaves it, without the calls it makes.
  static void plain_work(uint32_t handles = 2) {
    using namespace game::gdfs;
    guest::write32(kWorkPointer, kW);
    guest::write32(kW + kWkHandles, handles);
    guest::write32(kW + kWkDriveTable, kDriveTable);
    guest::write32(kW + kWkCurrentDir, kTable);
    guest::write32(kW + kWkSysHandle, kW + kWkRecords);
    guest::write32(kW + kWkUserHandles, kW + kWkRecords + kHandleSize);
    for (uint32_t k = 0; k <= handles; ++k)
      guest::write32(kW + kWkRecords + kHandleSize * k, kW);
  }
  static uint32_t handle(uint32_t k) { return kW + game::gdfs::kWkRecords + game::gdfs::kHandleSize * k; }
};

} // namespace gdfstest
