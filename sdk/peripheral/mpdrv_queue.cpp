// The Maple command queue: command frames, NOP runs and the one-word port
// controls appended to the frame list being filled for the next send.
//
// The counts come from callers' data and the driver's options; an entry that
// would run past the send buffer being filled, or a frame longer than the
// length byte can say, is not written (and said once on stderr).
#include <cstdio>

#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// The next entry's address: just past the last one written.
uint32_t advance() {
  const uint32_t at = work32(wa::last_descriptor) + 4 * work32(wa::last_length);
  set_work32(wa::last_descriptor, at);
  return at;
}

// Whether words 32-bit words from the next entry's address stay inside the
// send buffer being filled (buffer 1 - buffer 0 bytes long).
bool fits(uint32_t words) {
  const uint32_t b0 = work32(wa::send_buffer0), b1 = work32(wa::send_buffer1);
  const uint32_t start = work32(wa::send_index) == 0 ? b0 : b1;
  const uint64_t size = b1 > b0 ? b1 - b0 : 0;
  const uint64_t at = work32(wa::last_descriptor) + 4ull * work32(wa::last_length);
  const bool ok = at >= start && at - start + 4ull * words <= size;
  if (!ok) {
    static bool told = false;
    if (!told)
      std::fprintf(stderr, "peripheral: a Maple frame-list entry past the send buffer is not written\n");
    told = true;
  }
  return ok;
}

uint32_t positive(int count) { return count > 0 ? static_cast<uint32_t>(count) : 0; }

uint32_t port_of(int unit) { return guest::read8(kUnitAddresses + static_cast<uint32_t>(unit)) >> 6; }

// NOPs before a frame for the same port as the last one.
uint32_t spacing(uint32_t port) {
  const int nops = static_cast<int>(work32(wa::nop_count));
  if (nops >= 1 && static_cast<int>(work32(wa::last_length)) > 0 &&
      ((guest::read32(work32(wa::last_descriptor)) >> 16) & 3) == port)
    return static_cast<uint32_t>(nops);
  return 0;
}

void copy_words(uint32_t to, uint32_t from, uint32_t count, bool reversed) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t w = guest::read32(from + 4 * i);
    guest::write32(to + 4 * i, reversed ? swap32(w) : w);
  }
}

// Steps common to a command and a forced command: false when not written.
bool place_frame(int unit, uint8_t command, uint32_t source1, int count1, uint32_t source2, int count2,
                 bool check_only) {
  const uint32_t k = positive(count1), m = positive(count2), n = k + m;
  const uint32_t port = port_of(unit);
  const uint32_t nops = spacing(port);
  if (n > 255 || !fits(nops + n + 3)) {
    if (n > 255) {
      static bool told = false;
      if (!told)
        std::fprintf(stderr, "peripheral: a Maple command of %u words is not written\n", n);
      told = true;
    }
    return false;
  }
  if (check_only)
    return true;
  if (nops > 0)
    mpdrv_insertnop(static_cast<int>(nops));
  const uint32_t at = advance();
  const uint32_t bank = work32(wa::receive_bank) ? wa::receive_bank1 : wa::receive_bank0;
  const uint32_t area = work32(bank + 4 * static_cast<uint32_t>(unit));
  const uint32_t recipient = guest::read8(kUnitAddresses + static_cast<uint32_t>(unit)), sender = port << 6;
  const bool swap = work32(wa::swap_mode) != 0;
  guest::write32(at, (n & 0xFF) | port << 16);
  guest::write32(at + 4, mpdrv_v2p(area));
  guest::write32(at + 8, swap ? (uint32_t{command} << 24 | recipient << 16 | sender << 8 | n)
                              : (command | recipient << 8 | sender << 16 | n << 24));
  copy_words(at + 12, source1, k, !swap);
  copy_words(at + 12 + 4 * k, source2, m, swap);
  set_work32(wa::last_length, n + 3);
  set_work32(wa::bytes_used, work32(wa::bytes_used) + 4 * (n + 3));
  return true;
}

// A one-word port control.
int port_control(int port, uint32_t pattern) {
  if (!fits(1))
    return 0;
  const uint32_t at = advance();
  guest::write32(at, static_cast<uint32_t>(port) << 16 | pattern);
  set_work32(wa::last_length, 1);
  set_work32(wa::bytes_used, work32(wa::bytes_used) + 4);
  return 0;
}

} // namespace

int mpdrv_setcmd(int unit, unsigned char command, unsigned int source1, int count1, unsigned int source2, int count2) {
  CARRIED_ENTRY("mpdrv_setcmd", 0x8C0493C4, unit, command, source1, count1, source2, count2);
  const uint32_t d = device(static_cast<uint32_t>(unit));
  if (guest::read8(d + dev::placed) != 0)
    return carried::result(testing, -1);
  if (!place_frame(unit, command, source1, count1, source2, count2, true))
    return carried::result(testing, -1);
  guest::write8(d + dev::placed, command);
  place_frame(unit, command, source1, count1, source2, count2, false);
  const uint32_t id = work32(wa::next_id);
  guest::write32(d + dev::id_placed, id);
  const uint32_t next = (id + 1) & 0x7FFFFFFF;
  set_work32(wa::next_id, next == 0 ? 1 : next);
  return carried::result(testing, static_cast<int>(id));
}

int mpdrv_setcmd_force(int unit, unsigned char command, unsigned int source1, int count1, unsigned int source2,
                       int count2) {
  CARRIED_ENTRY("mpdrv_setcmd_force", 0x8C049788, unit, command, source1, count1, source2, count2);
  place_frame(unit, command, source1, count1, source2, count2, false);
  return carried::result(testing, 0);
}

int mpdrv_insertnop(int count) {
  CARRIED_ENTRY("mpdrv_insertnop", 0x8C049334, count);
  const uint32_t n = positive(count);
  if (n == 0 || !fits(n))
    return carried::result(testing, 0);
  const uint32_t at = advance();
  for (uint32_t i = 0; i < n; ++i)
    guest::write32(at + 4 * i, 0x00000700);
  set_work32(wa::last_length, n);
  set_work32(wa::bytes_used, work32(wa::bytes_used) + 4 * n);
  return carried::result(testing, 0);
}

int mpdrv_hreset(int port) {
  CARRIED_ENTRY("mpdrv_hreset", 0x8C049ABC, port);
  return carried::result(testing, port_control(port, 0x300));
}

int mpdrv_sdckbenable(int port) {
  CARRIED_ENTRY("mpdrv_sdckbenable", 0x8C049B20, port);
  return carried::result(testing, port_control(port, 0x200));
}

int mpdrv_sdckbdisable(int port) {
  CARRIED_ENTRY("mpdrv_sdckbdisable", 0x8C049B84, port);
  return carried::result(testing, port_control(port, 0x400));
}

} // namespace game
