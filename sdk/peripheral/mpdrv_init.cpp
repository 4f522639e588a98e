// The bus driver's work area and its start and exit.
#include "runtime/wait.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// Marker words that sit in the gaps between the work area's groups: offset 36 is just before the
// devices at 40, and 1096 just before the infos at 1100.
constexpr struct {
  uint32_t offset;
  uint32_t tag;
} kTags[] = {{0, 0x54524F50},    {36, 0x20564544},   {1096, 0x4F464E49}, {3980, 0x4C424E45}, {4008, 0x54415453},
             {4068, 0x52444152}, {4284, 0x54554F54}, {4308, 0x43515244}, {4336, 0x434E5546}, {4344, 0x20444E45}};

// Rounds down to a 32-byte cache line and selects the SH-4's uncached view, so that the processor
// and the DMA see the same memory. 0x8C123456 becomes 0xAC123440.
uint32_t uncached(uint32_t address) { return (address & ~0x1Fu) | 0xA0000000u; }

// Steps 1 to 3 of both starts.
void lay_out(uint32_t send, uint32_t receive) {
  // The pointer comes first because the work-area helpers go through it, and both bases must be
  // stored before mpdrv_init_globals derives the buffers from them.
  guest::write32(kWorkAreaPointer, kWorkArea);
  set_work32(wa::send_base, uncached(send));
  set_work32(wa::receive_base, uncached(receive));
  mpdrv_init_globals();
}

// The device requests to the enabled main units, the end mark, ready, and the
// Maple registers.
void first_list_and_registers() {
  // The enable bytes must be final by now, since they decide which ports get a device request in
  // the first list.
  for (uint32_t port = 0; port < 4; ++port) {
    const uint32_t unit = guest::read32(kMainUnits + 4 * port);
    if (guest::read8(work() + wa::enable + unit) != 0)
      mpdrv_set_dreq_ns(static_cast<int>(unit));
  }
  mpdrv_set_end_ns();
  // With ready at 1 the first mpdrv_frame_send may go out without a receive before it.
  set_work32(wa::ready, 1);
  guest::write32(kMapleProtection, 0x615540FF);
  guest::write32(kMapleTrigger, 0);
  guest::write32(kMapleControl, work32(wa::control) | work32(wa::speed));
  guest::write32(kMapleEnable, 1);
}

// Waits while a transfer runs, at most for the timer count given.
void wait_transfer(uint32_t limit) {
  const uint32_t start = syTmrGetCount();
  hw::wait_until("peripheral", "the Maple transfer to end", [&] {
    if ((guest::read32(kMapleStart) & 1) == 0)
      return true;
    return syTmrDiffCount(start, syTmrGetCount()) >= limit;
  });
}

} // namespace

// Sets the whole work area to its defaults, using the send and receive bases already stored in it.
// mpdrv_init_ex later replaces the buffers and enable bytes chosen here.
void mpdrv_init_globals() {
  CARRIED_ENTRY("mpdrv_init_globals", 0x8C049010);
  const uint32_t w = work();
  set_work32(wa::receive_bank, 0);
  set_work32(wa::send_index, 0);
  const uint32_t receive = work32(wa::receive_base), send = work32(wa::send_base);
  for (uint32_t unit = 0; unit < 24; ++unit) {
    // Each unit gets 1024 bytes in each bank. 24 units fill 0x6000 bytes, so the second bank
    // follows directly and the receive area takes 0xC000 bytes.
    guest::write32(w + wa::receive_bank0 + 4 * unit, receive + unit * 1024);
    guest::write32(w + wa::receive_bank1 + 4 * unit, receive + unit * 1024 + 0x6000);
  }
  set_work32(wa::send_buffer0, send);
  set_work32(wa::send_buffer1, send + 0x3000);
  set_work32(wa::last_descriptor, send);
  mpdrv_memset_l(w + wa::ports, 0, 8);
  // The count is in words: 11 words are the 44 bytes of one device record.
  mpdrv_memset_l(w + wa::devices, 0, 24 * 11);
  for (uint32_t unit = 0; unit < 24; ++unit)
    FUN_8c04a510(info(unit));
  for (uint32_t unit = 0; unit < 24; ++unit)
    guest::write8(w + wa::enable + unit, 0);
  // The Holly revision picks which bits of a port's table byte count: the low three below revision
  // 2, the low four from there on.
  const uint32_t mask = guest::read8(kHollyRevision) < 2 ? 7 : 15;
  for (uint32_t port = 0; port < 4; ++port) {
    if ((guest::read8(kPortEnableTable + port) & mask) == 0)
      continue;
    // The send and receive loops test these bytes just for non-zero; the value tells a main unit
    // (82) from a sub-unit (69). mpdrv_init_ex uses 114 and 101 instead.
    guest::write8(w + wa::enable + port * 6, 82);
    for (uint32_t slot = 1; slot < 6; ++slot)
      guest::write8(w + wa::enable + port * 6 + slot, 69);
  }
  const struct {
    uint32_t offset, value;
  } defaults[] = {{wa::control, kDefaultControl},
                  {wa::bytes_used, 0},
                  {wa::last_length, 0},
                  {wa::next_id, 1},
                  {wa::debug_mode, 0},
                  {wa::unused, 0},
                  {wa::deferred_receive, 0},
                  {wa::nop_count, 5},
                  {wa::speed, 0},
                  {wa::retry_limit, 10},
                  {wa::root_play, 5},
                  {wa::optimize, 0},
                  {wa::optimize_copy, 0},
                  {wa::gun_requested, 0},
                  {wa::gun_in_force, 0},
                  {wa::auto_flash, 0}};
  for (const auto& d : defaults)
    set_work32(d.offset, d.value);
  for (const auto& t : kTags)
    guest::write32(w + t.offset, t.tag);
  mpdrv_swapmode(0);
  FUN_8c04ae7e();
}

int mpdrv_init(unsigned int send, unsigned int size, unsigned int receive) {
  CARRIED_ENTRY("mpdrv_init", 0x8C047FC8, send, size, receive);
  lay_out(send, receive);
  first_list_and_registers();
  return carried::result(testing, 0);
}

// Starts the driver for the listed units alone, each with its own receive area. units and areas
// are parallel tables of count words, and each unit number must be below 24.
int mpdrv_init_ex(unsigned int units, unsigned int areas, unsigned int send, int count) {
  CARRIED_ENTRY("mpdrv_init_ex", 0x8C048120, units, areas, send, count);
  lay_out(send, areas);
  const uint32_t w = work();
  // The two receive banks are adjacent tables of 24 words, so 48 words clear both. Units not
  // listed keep a null buffer and, after the next loop, a zero enable byte.
  for (uint32_t i = 0; i < 48; ++i)
    guest::write32(w + wa::receive_bank0 + 4 * i, 0);
  for (uint32_t unit = 0; unit < 24; ++unit)
    guest::write8(w + wa::enable + unit, 0);
  for (int i = 0; i < count; ++i) {
    // Areas are rounded up, not down, to 32 bytes so that the buffer never starts before the
    // caller's memory: 0x8C200004 becomes 0xAC200020. Both banks take 2048 bytes from there, so an
    // unaligned area needs up to 31 bytes more.
    const uint32_t a = ((guest::read32(areas + 4 * static_cast<uint32_t>(i)) + 31) & ~0x1Fu) | 0xA0000000u;
    const uint32_t unit = guest::read32(units + 4 * static_cast<uint32_t>(i));
    guest::write32(w + wa::receive_bank0 + 4 * unit, a);
    guest::write32(w + wa::receive_bank1 + 4 * unit, a + 1024);
    // Units 0, 6, 12 and 18 are the main units of the four ports; the rest are sub-units.
    guest::write8(w + wa::enable + unit, unit % 6 == 0 && unit <= 18 ? 114 : 101);
  }
  const uint32_t base = work32(wa::send_base);
  set_work32(wa::send_buffer0, base);
  // Each send buffer has 1024 bytes per listed unit, so with three units the second starts 3072
  // bytes after the first.
  set_work32(wa::send_buffer1, base + static_cast<uint32_t>(count) * 1024);
  set_work32(wa::last_descriptor, base);
  // This comes last because the first list is built in the new send buffer and for the units just
  // enabled.
  first_list_and_registers();
  return carried::result(testing, 0);
}

// Gives a running transfer time to end before the bus is stopped and its registers are reset. If
// the limit passes first, the shutdown goes ahead anyway.
int mpdrv_exit() {
  CARRIED_ENTRY("mpdrv_exit", 0x8C048924);
  wait_transfer(100001);
  guest::write32(kMapleStart, 0);
  guest::write32(kMapleEnable, 0);
  guest::write32(kMapleTrigger, 0);
  guest::write32(kMapleProtection, 0x615540FF);
  guest::write32(kMapleControl, kDefaultControl);
  guest::write32(kMapleCommandTable, 0x0CFF0000);
  // The second, shorter wait lets the start bit read as clear before the caller goes on.
  wait_transfer(17001);
  return carried::result(testing, 0);
}

} // namespace game
