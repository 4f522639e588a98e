/*
 * Builds the invented program image of a game test, traps guarded writes while the test runs, and
 * checks both at its end. Each typed writer of ImageData first asks claim() for its range and
 * touches guest memory only when the ledger accepts it. SetUp makes the image and the trap and
 * notes how many calls by guest address had already failed. TearDown compares the trap's list and
 * that count, then prints the ledger if the test failed. AllocationSwitch stands in front of the
 * heap's two routines and passes calls on to the real ones.
 */
#include "testkit/game_test.h"

#include <cstdio>
#include <cstring>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/trace.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"

namespace testkit {

// --- image data ---

ImageData::ImageData() {
  // The fixture has just zeroed RAM, so without this fill a word no test invented would read as a
  // plausible 0.
  for (uint32_t a = kImageStart; a < kEnd; a += 4)
    guest::write32(a, kPoison);
  guest::image_end = kEnd;
}

// Runs before any guest write, so a refused value leaves both the ledger and the memory as they
// were.
bool ImageData::claim(uint32_t address, uint32_t width, uint32_t value, const std::string& note) {
  // The end is kept in 64 bits: 0xFFFFFFFE + 4 would wrap to 2 in 32 bits and pass the upper
  // bound.
  const uint64_t end = uint64_t{address} + width;
  if (!guest::in_main_ram(address) || address < kImageStart || end > kEnd) {
    ADD_FAILURE() << "image data outside the image: 0x" << std::hex << address << " (" << note << ")\n" << listing();
    return false;
  }
  // Ranges are half open: beside a 4-byte entry at 0x8C010000, a claim at 0x8C010004 is free and
  // one at 0x8C010003 is refused.
  for (const Entry& e : ledger_)
    if (address < uint64_t{e.address} + e.width && e.address < end) {
      ADD_FAILURE() << "image data 0x" << std::hex << address << " (" << note << ") over 0x" << e.address << " ("
                    << e.note << ")\n"
                    << listing();
      return false;
    }
  ledger_.push_back({address, width, value, note});
  return true;
}

bool ImageData::f32(uint32_t address, float value, const std::string& note) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  if (!claim(address, 4, bits, note))
    return false;
  guest::write_float(address, value);
  return true;
}

bool ImageData::u32(uint32_t address, uint32_t value, const std::string& note) {
  if (!claim(address, 4, value, note))
    return false;
  guest::write32(address, value);
  return true;
}

bool ImageData::u16(uint32_t address, uint16_t value, const std::string& note) {
  if (!claim(address, 2, value, note))
    return false;
  guest::write16(address, value);
  return true;
}

bool ImageData::u8(uint32_t address, uint8_t value, const std::string& note) {
  if (!claim(address, 1, value, note))
    return false;
  guest::write8(address, value);
  return true;
}

bool ImageData::text(uint32_t address, const std::string& value, const std::string& note) {
  uint32_t first = 0;
  // A text shorter than four bytes with its NUL fills only part of the word; the rest stays 0.
  std::memcpy(&first, value.c_str(), std::min<std::size_t>(4, value.size() + 1));
  if (!claim(address, static_cast<uint32_t>(value.size() + 1), first, note))
    return false;
  guest::write_bytes(address, value.c_str(), static_cast<uint32_t>(value.size() + 1));
  return true;
}

bool ImageData::code_table(uint32_t address, std::initializer_list<uint32_t> targets, const std::string& note) {
  const auto n = static_cast<uint32_t>(targets.size());
  // An empty list has no first element to read, so its ledger value is 0.
  if (!claim(address, 4 * n, n != 0 ? *targets.begin() : 0, note))
    return false;
  uint32_t a = address;
  for (uint32_t t : targets) {
    guest::write32(a, t);
    a += 4;
  }
  return true;
}

std::string ImageData::listing() const {
  std::string out = "invented image data:\n";
  char line[160];
  for (const Entry& e : ledger_) {
    std::snprintf(line, sizeof line, "  0x%08x %u bytes 0x%08x %s\n", e.address, e.width, e.value, e.note.c_str());
    out += line;
  }
  return out;
}

void install_heap_record(ImageData& image) {
  image.code_table(game::shinobi::kDefaultMallocIf, {0x8C043FC6, 0x8C044094, 0x8C0442F4, 0x8C04414C},
                   "the default allocator interface record");
}

// --- the write trap ---

namespace {

// One list serves whichever recorder is alive, because the trap is a plain function with no object
// to hold it.
std::vector<GuardedWrite>& recorded() {
  static std::vector<GuardedWrite> w;
  return w;
}

void record(uint32_t address, uint32_t size) { recorded().push_back({address, size, trace::current()}); }

// Masking the top three bits folds the mirrors together: 0xA0200000 becomes 0x00200000, which is
// below the limit. P4 is ruled out first, as 0xE0000000 would otherwise mask to 0.
bool in_rom_or_flash(uint32_t a) { return a < 0xE0000000u && (a & 0x1FFFFFFFu) < 0x00220000u; }

} // namespace

WriteTrapRecorder::WriteTrapRecorder() {
  // The list outlives each recorder, so it is emptied before the trap is set.
  recorded().clear();
  guest::write_trap = &record;
}

WriteTrapRecorder::~WriteTrapRecorder() { guest::write_trap = nullptr; }

const std::vector<GuardedWrite>& WriteTrapRecorder::writes() const { return recorded(); }

// A name with no dispatch row, or a row with no subsystem, counts as not game code.
bool is_game_function(const std::string& name) {
  const bridge::DispatchRow* row = bridge::find_dispatch_by_name(name.c_str());
  const char* subsystem = row != nullptr ? bridge::subsystem_of(row) : nullptr;
  return subsystem != nullptr && std::strncmp(subsystem, "game/", 5) == 0;
}

// --- the fixture ---

namespace {
uint64_t missing_total() {
  uint64_t n = 0;
  for (const auto& [address, calls] : guest::missing_calls())
    n += calls;
  return n;
}
} // namespace

void GameTest::SetUp() {
  // The base goes first: it zeroes RAM, which would wipe the poison, and saves the image end that
  // ImageData then changes.
  GuestTest::SetUp();
  image = new ImageData;
  trap_ = new WriteTrapRecorder;
  missing_before_ = missing_total();
}

std::string GameTest::stray_writes() const {
  std::string out;
  char line[200];
  for (const GuardedWrite& w : trap_->writes()) {
    bool allowed = false;
    for (const GuardedWrite& a : allowed_)
      allowed = allowed || (w.address >= a.address && w.address + w.size <= uint64_t{a.address} + a.size);
    // A write must lie wholly inside one allowed range to pass. Otherwise ROM and flash count
    // whoever wrote, while other guarded areas count only for game functions.
    if (allowed || !(in_rom_or_flash(w.address) || is_game_function(w.function)))
      continue;
    std::snprintf(line, sizeof line, "a write of %u bytes to 0x%08x from %s\n", w.size, w.address, w.function.c_str());
    out += line;
  }
  return out;
}

std::string GameTest::unanswered_calls() const {
  // The counts run on across tests, so only growth since SetUp matters; the lines below give
  // running totals.
  if (missing_total() == missing_before_)
    return "";
  std::string out;
  char line[96];
  for (const auto& [address, calls] : guest::missing_calls()) {
    std::snprintf(line, sizeof line, "0x%08x called %llu times in all\n", address,
                  static_cast<unsigned long long>(calls));
    out += line;
  }
  return "calls by guest address that found no function:\n" + out;
}

void GameTest::TearDown() {
  EXPECT_EQ(stray_writes(), "");
  EXPECT_EQ(unanswered_calls(), "");
  // Comes after the two checks so that their failures print the ledger too.
  if (HasFailure())
    std::fputs(image->listing().c_str(), stderr);
  delete trap_;
  delete image;
  GuestTest::TearDown();
}

// --- the allocation switch ---

namespace {
// Calls the row's wrapper directly instead of going by address, where the double would answer
// again.
CallResult real(uint32_t address, const CallArgs& args) {
  const bridge::DispatchRow* row = bridge::find_dispatch(address);
  return row != nullptr && row->wrapper != nullptr ? row->wrapper(args) : CallResult{0, 0};
}
} // namespace

AllocationSwitch::AllocationSwitch() : allocate_(kAllocate), free_(kFree) {
  allocate_.answers([this](const CallArgs& args) -> CallResult {
    // After fail_after(2) two calls take left_ to 1 and 0, and the third returns 0 without being
    // counted in allocations_.
    if (limited_) {
      if (left_ == 0)
        return {0, 0};
      --left_;
    }
    ++allocations_;
    return real(kAllocate, args);
  });
  free_.answers([this](const CallArgs& args) -> CallResult {
    const uint32_t p = args.int_words[0];
    // The block's header sits 32 bytes below; its size word counts 32-byte
    // units, the header included.
    const uint32_t units = p != 0 ? guest::read32(p - 32 + 4) : 0;
    // The size word has been read by now, while the block was still allocated.
    const CallResult r = real(kFree, args);
    // With 3 units, one is the header and 64 bytes of data get filled. The upper bound, 2^19 units
    // of 32 bytes, is 16 MB, so an implausible size word causes no fill.
    if (poison_ && units > 1 && units < (1u << 19))
      for (uint32_t a = p; a < p + (units - 1) * 32; a += 4)
        guest::write32(a, 0xFFFFFFFF);
    return r;
  });
}

} // namespace testkit
