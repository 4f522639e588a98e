// Guest memory for the peripheral library's tests: a guest stack, plausible
// values for the data of the image that the library reads (the real ones come
// with the disc), and helpers over the records and the bus driver's state.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/guest.h"
#include "sdk/peripheral/globals.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/globals.h"
#include "testkit/guest_fixture.h"

namespace pdtest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kData = 0x8C200000;
// Invented image values.
inline constexpr uint32_t kLockByte = 0x8C0CB7E0;
inline constexpr uint32_t kSend = 0x8C300000;    // 0x6000 bytes
inline constexpr uint32_t kReceive = 0x8C310000; // 0xC000 bytes

// Writes the image data: the server switch, the lock byte's address, the
// port-enable, unit-address, main-unit and connector tables, the version words;
// and clears the device registers the library reads.
void install_image();

// Record n's word at a field offset.
uint32_t record_word(uint32_t n, uint32_t offset);
int16_t record_half(uint32_t n, uint32_t offset);

std::vector<uint32_t> words(uint32_t address, uint32_t count);
void put_words(uint32_t address, const std::vector<uint32_t>& w);

// Starts the bus driver over the test's buffers (ports 0 to 2 enabled with a
// Holly revision below 2) and empties the list its start placed.
void start_driver();
void empty_list();
// The words of send buffer 0 from its start.
std::vector<uint32_t> list(uint32_t count);
uint32_t work_word(uint32_t offset);
void set_work_word(uint32_t offset, uint32_t value);
// A unit's receive area in a bank, as the driver keeps it.
uint32_t receive_area(uint32_t unit, uint32_t bank);

class PeripheralTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    install_image();
    guest::sp = kFbrMainSysTbl;
  }
};

} // namespace pdtest
