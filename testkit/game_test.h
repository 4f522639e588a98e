// What tests of carried game code need beyond the kit: invented image data
// kept in a ledger over a poisoned image, a trap on writes that game code has
// no business making, a check that every call by guest address found a
// function, and the allocation switch.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/guest.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace testkit {

// The program image of a game test: from 0x8C010000 to an image end above
// the highest game global, every word 0xFFFFFFFF (a NaN as a float, an
// on-chip address as a pointer) but those a test invents. Each invented value
// goes into the ledger; a write outside the image or over a value already
// invented is refused as a test failure.
class ImageData {
public:
  static constexpr uint32_t kImageStart = guest::kImageStart;
  static constexpr uint32_t kEnd = 0x8C200000;
  static constexpr uint32_t kPoison = 0xFFFFFFFF;

  struct Entry {
    uint32_t address;
    uint32_t width;
    uint32_t value; // the first word of a longer entry
    std::string note;
  };

  // Poisons the image and sets the image end.
  ImageData();

  bool f32(uint32_t address, float value, const std::string& note);
  bool u32(uint32_t address, uint32_t value, const std::string& note);
  bool u16(uint32_t address, uint16_t value, const std::string& note);
  bool u8(uint32_t address, uint8_t value, const std::string& note);
  // A NUL-terminated text.
  bool text(uint32_t address, const std::string& value, const std::string& note);
  // A guest pointer: a u32 holding an address.
  bool pointer(uint32_t address, uint32_t target, const std::string& note) { return u32(address, target, note); }
  // A table of code addresses, one word each.
  bool code_table(uint32_t address, std::initializer_list<uint32_t> targets, const std::string& note);

  const std::vector<Entry>& ledger() const { return ledger_; }
  // One line per entry, for a failure message.
  std::string listing() const;

private:
  bool claim(uint32_t address, uint32_t width, uint32_t value, const std::string& note);
  std::vector<Entry> ledger_;
};

// The system library's image data that a game test needs for a real heap:
// the default allocator interface record (its allocate, free, reallocate and
// size routines).
void install_heap_record(ImageData& image);

// One write to a guarded area (boot ROM and flash, area 7, P4 above the
// store queues) and the function whose scope made it.
struct GuardedWrite {
  uint32_t address;
  uint32_t size;
  std::string function;
};

// Collects the guarded writes while it lives.
class WriteTrapRecorder {
public:
  WriteTrapRecorder();
  ~WriteTrapRecorder();
  WriteTrapRecorder(const WriteTrapRecorder&) = delete;
  WriteTrapRecorder& operator=(const WriteTrapRecorder&) = delete;
  const std::vector<GuardedWrite>& writes() const;
};

// Whether the function of that name is game code: a row registered by a
// "game/..." registrar.
bool is_game_function(const std::string& name);

// The fixture of game tests: clean guest memories, the poisoned image, the
// write trap. At its end a test fails on a guarded write from a game function
// (and on any boot-ROM or flash write) that it did not allow, and on a call by
// guest address that found no function or double.
class GameTest : public GuestTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Lets writes to [address, address + size) pass (the start-up's write of
  // the cache control register, say).
  void allow_writes(uint32_t address, uint32_t size = 4) { allowed_.push_back({address, size, {}}); }
  // The faults the end-of-test check would report, without failing.
  std::string stray_writes() const;
  std::string unanswered_calls() const;

  ImageData* image = nullptr;

private:
  WriteTrapRecorder* trap_ = nullptr;
  std::vector<GuardedWrite> allowed_;
  uint64_t missing_before_ = 0;
};

// Switches the heap's allocate and free routines (the default slots of the
// allocator interface record) for doubles around the real ones: after
// fail_after(k), k more allocations succeed and all later ones return 0; with
// poison_freed(), a freed block's data is overwritten with 0xFF. The heap and
// the task lists stay real; the real routines answer again when it ends.
class AllocationSwitch {
public:
  static constexpr uint32_t kAllocate = 0x8C043FC6;
  static constexpr uint32_t kFree = 0x8C044094;

  AllocationSwitch();
  void fail_after(uint32_t k) {
    limited_ = true;
    left_ = k;
  }
  void poison_freed(bool on = true) { poison_ = on; }
  uint32_t allocations() const { return allocations_; }

private:
  DispatchDouble allocate_, free_;
  bool limited_ = false, poison_ = false;
  uint32_t left_ = 0, allocations_ = 0;
};

} // namespace testkit
