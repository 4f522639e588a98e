/*
 * Answers the sound library's calls to system routines with host code that drives the emulated G2
 * bus, DMA registers and clock. The constructor installs one double per guest address, and the
 * object owns them until it is destroyed. A DMA transfer passes through the shared g_channel:
 * setting the parameters fills it, the trigger copies it into the registers, and the end handler
 * takes the callback and argument from it. The parameters must therefore be set before the trigger
 * and left alone until the end handler has run. Because g_channel is shared by all instances, only
 * one should be in use at a time.
 */
#include "sdk/sound/tests/standins.h"

#include "bridge/call.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/sound/globals.h"

namespace soundtest {

using namespace game::sound;

namespace {

// The channel record the stand-in G2 DMA hands out, kept on the host.
struct Channel {
  uint32_t g2 = 0, ram = 0, length = 0, direction = 0, callback = 0, argument = 0;
} g_channel;

// The handle is only a value to give back to the caller; none of the answers below look at it.
constexpr uint32_t kChannelHandle = 0x8C0F0000;
constexpr uint32_t kDmaRegisters = 0xA05F7800;

uint32_t stack_word(const CallArgs& a, int i) { return a.stack_words[i]; }

// syG2Read / syG2Write: count units of 1, 2 or 4 bytes; step codes 0 keep, 1
// advance, 2 go back (any other destination code takes the seventh word).
CallResult g2_copy(const CallArgs& a, uint32_t step_word) {
  uint32_t source = a.int_words[0], destination = a.int_words[1];
  const uint32_t size = a.int_words[2], count = a.int_words[3];
  const uint32_t source_mode = stack_word(a, 0), destination_mode = stack_word(a, 1);
  auto step = [&](uint32_t mode, bool destination_side) -> int32_t {
    if (mode == 0)
      return 0;
    if (mode == 2)
      return -static_cast<int32_t>(size);
    if (mode == 1 || !destination_side)
      return static_cast<int32_t>(size);
    // The seventh word counts units, not bytes: a step word of 4 with 2-byte units moves the
    // destination by 8 bytes.
    return static_cast<int32_t>(step_word * size);
  };
  for (uint32_t i = 0; i < count; ++i) {
    if (size == 4)
      guest::write32(destination, guest::read32(source));
    else if (size == 2)
      guest::write16(destination, guest::read16(source));
    else
      guest::write8(destination, guest::read8(source));
    // A backward step becomes a large unsigned number, and the addition wraps round to the lower
    // address.
    source += static_cast<uint32_t>(step(source_mode, false));
    destination += static_cast<uint32_t>(step(destination_mode, true));
  }
  return {};
}

CallResult word(uint32_t r0) { return {r0, 0}; }

uint32_t busy() { return guest::read32(kDmaRegisters + 0x18) & 1; }

} // namespace

testkit::DispatchDouble& SystemStandIns::add(uint32_t address) {
  // Each double has its own allocation, so the returned reference stays valid when the vector
  // grows.
  doubles_.push_back(std::make_unique<testkit::DispatchDouble>(address));
  return *doubles_.back();
}

SystemStandIns::SystemStandIns() {
  g_channel = {};
  guest::write32(kDmaRegisters + 0x14, 0);
  add(sy::kG2Read).answers([](const CallArgs& a) { return g2_copy(a, a.explicit_regs[13]); });
  add(sy::kG2Write).answers([](const CallArgs& a) { return g2_copy(a, a.explicit_regs[8]); });
  add(sy::kG2DmaOpen).answers([](const CallArgs& a) {
    guest::write32(a.int_words[0], kChannelHandle);
    return word(0);
  });
  add(sy::kG2DmaClose);
  // Nothing reaches the hardware here; the values wait in g_channel for the trigger.
  add(sy::kG2DmaSetPrm).answers([](const CallArgs& a) {
    g_channel.g2 = a.int_words[1] & 0x1FFFFFE0;
    g_channel.ram = a.int_words[2] & 0x1FFFFFE0;
    // Addresses and length lose their low five bits, as the DMA moves 32-byte units. A length of
    // 100 becomes 96, stored with bit 31 set as 0x80000060.
    g_channel.length = (a.int_words[3] & 0x1FFFFE0) | 0x80000000;
    g_channel.direction = stack_word(a, 0) & 1;
    g_channel.callback = stack_word(a, 3);
    g_channel.argument = stack_word(a, 4);
    return word(0);
  });
  add(sy::kG2DmaTrigger).answers([](const CallArgs&) {
    // A trigger during a transfer returns an error and leaves the registers of the running
    // transfer untouched.
    if (busy())
      return word(0x90180);
    // The channel is disabled while its addresses and length change; the enable and then the start
    // bit come last.
    guest::write32(kDmaRegisters + 0x14, 0);
    guest::write32(kDmaRegisters + 0x00, g_channel.g2);
    guest::write32(kDmaRegisters + 0x04, g_channel.ram);
    guest::write32(kDmaRegisters + 0x08, g_channel.length);
    guest::write32(kDmaRegisters + 0x0C, g_channel.direction);
    guest::write32(kDmaRegisters + 0x10, 0);
    guest::write32(kDmaRegisters + 0x14, 1);
    guest::write32(kDmaRegisters + 0x18, 1);
    return word(0);
  });
  add(sy::kG2DmaIsBusy).answers([](const CallArgs& a) {
    guest::write32(a.int_words[1], busy());
    return word(0);
  });
  add(sy::kG2DmaEndIntrruptHandler).answers([](const CallArgs& a) {
    // The DMA-end event is acknowledged before the callback runs, so a transfer started from the
    // callback can raise it again.
    guest::write32(0xA05F6900, 0x8000);
    if (g_channel.callback != 0) {
      const ArgWord words[8] = {{g_channel.argument, 0, 0}, {0x8000, 0, 0},           {sy::kG2DmaBaseWord, 0, 0},
                                {a.int_words[3], 0, 0},     {a.float_words[0], 1, 0}, {a.float_words[1], 1, 0},
                                {a.float_words[2], 1, 0},   {a.float_words[3], 1, 0}};
      CallArgs args{};
      guest::place(g_channel.callback, words, 8, args);
      guest::call(g_channel.callback, args);
    }
    return word(0);
  });
  add(sy::kTmrGetCount).answers([](const CallArgs&) { return word(static_cast<uint32_t>(hw::now() / 256)); });
  add(sy::kTmrCountToMicro).answers([](const CallArgs& a) {
    // One count is 256 cycles, or 1.28 microseconds at 200 cycles each, so 100 counts give 128.
    // The product is 64-bit because 32 bits would overflow from 33554432 counts on.
    return word(static_cast<uint32_t>(uint64_t{a.int_words[0]} * 128 / 100));
  });
}

SystemStandIns::~SystemStandIns() = default;

uint32_t put_image(uint32_t image, const testkit::Blob& program) {
  // The program padded to whole 32-byte units, as the DMA moves them.
  const uint32_t total = 32 + ((static_cast<uint32_t>(program.size) + 31) & ~31u);
  for (uint32_t i = 0; i < total; i += 4)
    guest::write32(image + i, 0);
  guest::write32(image, kTagDriver);
  guest::write8(image + 4, 2);
  guest::write32(image + 8, total);
  guest::write8(image + 16, 2);
  guest::write_bytes(image + 32, program.bytes, static_cast<uint32_t>(program.size));
  return total;
}

} // namespace soundtest
