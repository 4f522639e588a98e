#include "sdk/sound/tests/fixture.h"

#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "runtime/exceptions.h"
#include "runtime/hw.h"

namespace soundtest {

using namespace game::sound;

namespace {

// The channel record the stand-in G2 DMA hands out, kept on the host.
struct Channel {
  uint32_t g2 = 0, ram = 0, length = 0, direction = 0, callback = 0, argument = 0;
} g_channel;

constexpr uint32_t kChannelHandle = 0x8C0F0000;
constexpr uint32_t kDmaRegisters = 0xA05F7800;
bool g_serving = false;
uint64_t g_frame_limit = 0;
bool g_in_server = false;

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
    return static_cast<int32_t>(step_word * size);
  };
  for (uint32_t i = 0; i < count; ++i) {
    if (size == 4)
      guest::write32(destination, guest::read32(source));
    else if (size == 2)
      guest::write16(destination, guest::read16(source));
    else
      guest::write8(destination, guest::read8(source));
    source += static_cast<uint32_t>(step(source_mode, false));
    destination += static_cast<uint32_t>(step(destination_mode, true));
  }
  return {};
}

CallResult word(uint32_t r0) { return {r0, 0}; }

uint32_t busy() { return guest::read32(kDmaRegisters + 0x18) & 1; }

} // namespace

uint32_t sound_word(uint32_t offset) {
  uint32_t w;
  std::memcpy(&w, guest::aram() + offset, 4);
  return w;
}
uint8_t sound_byte(uint32_t offset) { return guest::aram()[offset]; }
void set_sound_word(uint32_t offset, uint32_t value) { std::memcpy(guest::aram() + offset, &value, 4); }

uint32_t driver_batches() { return sound_word(kLog); }

std::vector<Command> driver_commands() {
  std::vector<Command> out;
  for (uint32_t b = 0; b < driver_batches(); ++b)
    for (uint32_t e = 0; e < 32; ++e) {
      Command c;
      std::memcpy(c.bytes, guest::aram() + kLog + 4 + 512 * b + 16 * e, 16);
      if (c.bytes[0] != 0)
        out.push_back(c);
    }
  return out;
}

testkit::DispatchDouble& SoundTest::system_call(uint32_t address) {
  system_.push_back(std::make_unique<testkit::DispatchDouble>(address));
  return *system_.back();
}

void SoundTest::SetUp() {
  GuestTest::SetUp();
  guest::sp = kStackTop;
  cpu::sr = 0x40000000; // interrupt mask 0
  g_channel = {};
  // The ARM7 held, the G2 DMA channel idle.
  hw::write(0x00702C00, 1, 4);
  guest::write32(kDmaRegisters + 0x14, 0);

  // Constants of the program image the library reads: empty slots and queue
  // entries, a zero fill word, and the three default parameter blocks.
  for (uint32_t i = 0; i < 8; ++i) {
    guest::write32(kMidiDefaults + 4 * i, 0x100 * (i + 1));
    guest::write32(kStreamDefaults + 4 * i, 0x200 * (i + 1));
    guest::write32(kShotDefaults + 4 * i, 0x300 * (i + 1));
  }
  guest::write_float(kBaseNoteReference, 44100.0f);
  guest::write_float(kBaseNoteScale, 1200.0f);

  system_call(sy::kG2Read).answers([](const CallArgs& a) { return g2_copy(a, a.explicit_regs[13]); });
  system_call(sy::kG2Write).answers([](const CallArgs& a) { return g2_copy(a, a.explicit_regs[8]); });
  system_call(sy::kG2DmaOpen).answers([](const CallArgs& a) {
    guest::write32(a.int_words[0], kChannelHandle);
    return word(0);
  });
  system_call(sy::kG2DmaClose);
  system_call(sy::kG2DmaSetPrm).answers([](const CallArgs& a) {
    g_channel.g2 = a.int_words[1] & 0x1FFFFFE0;
    g_channel.ram = a.int_words[2] & 0x1FFFFFE0;
    g_channel.length = (a.int_words[3] & 0x1FFFFE0) | 0x80000000;
    g_channel.direction = stack_word(a, 0) & 1;
    g_channel.callback = stack_word(a, 3);
    g_channel.argument = stack_word(a, 4);
    return word(0);
  });
  system_call(sy::kG2DmaTrigger).answers([](const CallArgs&) {
    if (busy())
      return word(0x90180);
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
  system_call(sy::kG2DmaIsBusy).answers([](const CallArgs& a) {
    guest::write32(a.int_words[1], busy());
    return word(0);
  });
  system_call(sy::kG2DmaEndIntrruptHandler).answers([](const CallArgs& a) {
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
  system_call(sy::kTmrGetCount).answers([](const CallArgs&) { return word(static_cast<uint32_t>(hw::now() / 256)); });
  system_call(sy::kTmrCountToMicro).answers([](const CallArgs& a) {
    return word(static_cast<uint32_t>(uint64_t{a.int_words[0]} * 128 / 100));
  });

  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    hw::on_vblank([] {
      if (g_frame_limit != 0 && hw::frames() >= g_frame_limit)
        throw StopRun("frame limit");
      if (!g_serving || g_in_server || ((cpu::sr >> 4) & 15) >= 6)
        return;
      g_in_server = true;
      game::sdSysVsyncServer();
      g_in_server = false;
    });
  }
  g_serving = true;
}

void SoundTest::limit_frames(uint64_t count) { g_frame_limit = count == 0 ? 0 : hw::frames() + count; }

void SoundTest::TearDown() {
  g_serving = false;
  g_frame_limit = 0;
  hw::write(0x00702C00, 1, 4);
  system_.clear();
  GuestTest::TearDown();
}

uint32_t SoundTest::put_image(const testkit::Blob& program) {
  // The program padded to whole 32-byte units, as the DMA moves them.
  const uint32_t total = 32 + ((static_cast<uint32_t>(program.size) + 31) & ~31u);
  for (uint32_t i = 0; i < total; i += 4)
    guest::write32(kImage + i, 0);
  guest::write32(kImage, kTagDriver);
  guest::write8(kImage + 4, 2);
  guest::write32(kImage + 8, total);
  guest::write8(kImage + 16, 2);
  guest::write_bytes(kImage + 32, program.bytes, static_cast<uint32_t>(program.size));
  return total;
}

uint32_t SoundTest::block_of(uint32_t address, uint32_t size, uint32_t callback) {
  carried::StackFrame frame(8);
  guest::write32(guest::sp, 0);
  game::sdMemBlkCreate(gptr<uint32_t>(guest::sp));
  const uint32_t block = guest::read32(guest::sp);
  game::sdMemBlkSetPrm(block, address, static_cast<int32_t>(size), callback, 0);
  return block;
}

uint32_t SoundTest::start(const testkit::Blob& program) {
  const uint32_t total = put_image(program);
  if (const uint32_t code = game::sdLibInit())
    return code;
  return game::sdDrvInit(block_of(kImage, (total + 31) & ~31u));
}

void SoundTest::frames(int count) {
  const uint64_t end = hw::frames() + static_cast<uint64_t>(count);
  while (hw::frames() < end)
    hw::sleep();
}

} // namespace soundtest
