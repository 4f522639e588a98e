// Port and device recognition: the answers of the frame just received turned
// into port status, device records and device information.
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// A unit's answer: its receive area in the bank the commands being placed do
// not use.
uint32_t answer_of(uint32_t unit) {
  // place_frame picks receive_bank1 when this word is nonzero, so the choice here must stay its
  // exact opposite; otherwise answers would be read from the areas named in the frames now being
  // queued.
  const uint32_t other = work32(wa::receive_bank) ? wa::receive_bank0 : wa::receive_bank1;
  return work32(other + 4 * unit);
}

bool silent(uint32_t header) { return header == 0xFFFFFFFFu || header == 0xFFFFFF00u; }

void copy_bytes(uint32_t to, uint32_t from, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    guest::write8(to + i, guest::read8(from + i));
}

// With swap mode on, the first byte in memory is the length in words, and one more covers the
// header: a length of 28 swaps 29 words. The swap moves that byte, so a second call on the same
// answer would take a wrong count.
void swap_answer(uint32_t answer) { mpdrv_swaplong(answer, guest::read8(answer) + 1); }

} // namespace

// The status record holds the current port bits at +0, the previous ones at +1, those newly set at
// +2, those newly cleared at +3 and a count of silent answers at +4. FUN_8c04a0f0 works from the
// bits, so this has to run before mpdrv_make_devicedata for the port.
int mpdrv_check_port(int port) {
  CARRIED_ENTRY("mpdrv_check_port", 0x8C049BE8, port);
  const uint32_t p = static_cast<uint32_t>(port);
  const uint32_t ps = port_status(p);
  const uint32_t header = guest::read32(answer_of(guest::read32(kMainUnits + 4 * p)));
  uint8_t now = 0;
  int result = 0;
  if (silent(header)) {
    const uint32_t count = guest::read32(ps + 4) + 1;
    guest::write32(ps + 4, count);
    // A short silence leaves the four status bytes untouched. With root_play at 2, the first two
    // silent answers return 0 and the third empties the port and returns -1.
    if (count <= work32(wa::root_play))
      return carried::result(testing, 0);
    result = -1;
  } else {
    now = static_cast<uint8_t>(work32(wa::swap_mode) == 0 ? header >> 16 : header >> 8);
    guest::write32(ps + 4, 0);
  }
  const uint8_t previous = guest::read8(ps);
  guest::write8(ps + 1, previous);
  guest::write8(ps, now);
  // Previous 0x03 and now 0x05 give 0x04 newly set and 0x02 newly cleared.
  guest::write8(ps + 2, static_cast<uint8_t>((previous ^ now) & now));
  guest::write8(ps + 3, static_cast<uint8_t>((previous ^ now) & ~now));
  return carried::result(testing, result);
}

int mpdrv_make_devicedata(int unit, int port) {
  CARRIED_ENTRY("mpdrv_make_devicedata", 0x8C049D64, unit, port);
  const uint32_t u = static_cast<uint32_t>(unit);
  const uint32_t d = device(u), i = info(u), answer = answer_of(u);
  // The old state has to be saved before the helpers below overwrite it; FUN_8c04a008 finds its
  // edges by comparing the two.
  guest::write8(d + dev::was_connected, guest::read8(d + dev::connected));
  guest::write8(d + dev::was_periodic, guest::read8(d + dev::periodic));
  // Zero can mean that no numbered command was in flight because mpdrv_setcmd steps over 0 when it
  // counts ids. The id counts as answered even when the unit stayed silent.
  const uint32_t in_flight = guest::read32(d + dev::id_in_flight);
  if (in_flight != 0) {
    guest::write32(d + dev::id_answered, in_flight);
    guest::write32(d + dev::id_in_flight, 0);
  }
  // The low five bits name a sub-unit's bit in the port status; none set means the unit on the
  // port itself.
  const uint8_t bit = guest::read8(kUnitAddresses + u) & 0x1F;
  const int r = bit != 0 ? FUN_8c04a0f0(bit, port_status(static_cast<uint32_t>(port)), i, d, answer)
                         : FUN_8c04a008(port, i, d, answer);
  if (guest::read8(d + dev::in_flight) != 0)
    guest::write32(d + dev::answer, answer);
  if (guest::read8(d + dev::acknowledge) != 0) {
    guest::write8(d + dev::changed, 0);
    guest::write8(d + dev::acknowledge, 0);
  }
  guest::write8(d + dev::changed,
                guest::read8(d + dev::changed) | guest::read8(d + dev::newly) | guest::read8(d + dev::removed));
  return carried::result(testing, r);
}

int FUN_8c049f1e(unsigned int device_record, unsigned int answer) {
  CARRIED_ENTRY("FUN_8c049f1e", 0x8C049F1E, device_record, answer);
  const uint32_t d = device_record;
  const uint32_t h = guest::read32(answer);
  // Header 0x1C200005 without swapping and 0x0500201C with it both give response 5, recipient 0,
  // sender 0x20 and length 28.
  const uint8_t b0 = h & 0xFF, b1 = (h >> 8) & 0xFF, b2 = (h >> 16) & 0xFF, b3 = h >> 24;
  const bool swap = work32(wa::swap_mode) != 0;
  const uint8_t code = swap ? b3 : b0;
  guest::write8(d + dev::response, code);
  guest::write8(d + dev::recipient, swap ? b2 : b1);
  guest::write8(d + dev::sender, swap ? b1 : b2);
  guest::write8(d + dev::length, swap ? b0 : b3);
  // Codes 0xE0 to 0xFE take their detail from the word after the header; 0xFF is recorded as all
  // ones and lower codes as 0.
  guest::write32(d + dev::error, code == 0xFF ? 0xFFFFFFFFu : code >= 0xE0 ? guest::read32(answer + 4) : 0);
  return carried::result(testing, 0);
}

int FUN_8c049eb8(unsigned int device_record) {
  CARRIED_ENTRY("FUN_8c049eb8", 0x8C049EB8, device_record);
  const uint8_t code = guest::read8(device_record + dev::response);
  // With 1 in flight only response 5 counts as connected; with any other value a nonzero code is
  // enough.
  const bool connected = guest::read8(device_record + dev::in_flight) == 1 ? code == 5 : code != 0;
  guest::write8(device_record + dev::connected, connected ? 1 : 0);
  return carried::result(testing, 0);
}

int FUN_8c04a008(int port, unsigned int info_record, unsigned int device_record, unsigned int answer) {
  CARRIED_ENTRY("FUN_8c04a008", 0x8C04A008, port, info_record, device_record, answer);
  const uint32_t d = device_record;
  FUN_8c049f1e(d, answer);
  FUN_8c049eb8(d);
  const uint8_t was = guest::read8(d + dev::was_connected), now = guest::read8(d + dev::connected);
  guest::write8(d + dev::newly, static_cast<uint8_t>((was ^ now) & now));
  guest::write8(d + dev::removed, static_cast<uint8_t>((was ^ now) & ~now & 1));
  const uint8_t code = guest::read8(d + dev::response);
  // The swap waits until the header has been split, since FUN_8c049f1e expects the bytes as
  // received, and comes before FUN_8c04a2d8 reads the payload.
  if (work32(wa::swap_mode) == 1 && code != 0xFF && code != 0)
    swap_answer(answer);
  guest::write8(d + dev::periodic, now != 0 ? 9 : 1);
  if (guest::read8(d + dev::newly) != 0) {
    guest::write8(info_record + 16, 1);
    FUN_8c04a2d8(info_record, d, answer);
  }
  if (guest::read8(d + dev::removed) != 0)
    FUN_8c04a510(info_record);
  return carried::result(testing, 0);
}

// A sub-unit is followed by its bit in the port status. Its connected byte is not worked out
// afresh from each response: it keeps its value while the bit stays set and something other than 1
// or 4 is in flight.
int FUN_8c04a0f0(unsigned char bit, unsigned int port_status_record, unsigned int info_record,
                 unsigned int device_record, unsigned int answer) {
  CARRIED_ENTRY("FUN_8c04a0f0", 0x8C04A0F0, bit, port_status_record, info_record, device_record, answer);
  const uint32_t d = device_record, ps = port_status_record;
  FUN_8c049f1e(d, answer);
  guest::write8(d + dev::newly, 0);
  guest::write8(d + dev::removed, 0);
  auto set = [&](uint32_t field, uint8_t v) { guest::write8(d + field, v); };
  auto attempts = [&] { return guest::read32(d + dev::attempts); };
  if ((guest::read8(ps + 2) & bit) != 0) {
    set(dev::periodic, 1);
    set(dev::connected, 0);
    guest::write32(d + dev::attempts, attempts() + 1);
  }
  if ((guest::read8(ps + 3) & bit) != 0) {
    set(dev::periodic, 4);
    set(dev::connected, 0);
    set(dev::removed, 1);
    guest::write32(d + dev::attempts, 0);
  }
  const uint8_t in_flight = guest::read8(d + dev::in_flight);
  if ((guest::read8(ps) & bit) != 0) {
    if (in_flight == 0) {
      if (guest::read8(d + dev::connected) != 0)
        set(dev::periodic, 0);
    } else if (in_flight == 1) {
      if (guest::read8(d + dev::response) == 5) {
        set(dev::newly, 1);
        set(dev::connected, 1);
        set(dev::periodic, 0);
      } else {
        guest::write32(d + dev::attempts, attempts() + 1);
        // With retry_limit at 2, the appearance counts 1, a first failed answer makes 2 and is
        // retried, and a second makes 3, which gives up with 255.
        if (attempts() > work32(wa::retry_limit)) {
          set(dev::connected, 0);
          set(dev::periodic, 255);
          guest::write32(d + dev::attempts, 0);
        } else {
          set(dev::periodic, 1);
        }
      }
    } else if (in_flight == 4) {
      set(dev::removed, 1);
      set(dev::connected, 0);
      set(dev::periodic, 255);
      guest::write32(d + dev::attempts, 0);
    } else {
      set(dev::periodic, 0);
    }
  } else {
    set(dev::periodic, 255);
    set(dev::connected, 0);
  }
  if (guest::read8(d + dev::connected) != 0 && in_flight != 0 && work32(wa::swap_mode) == 1 &&
      !silent(guest::read32(answer)))
    swap_answer(answer);
  if (guest::read8(d + dev::newly) != 0) {
    guest::write8(info_record + 16, 0);
    FUN_8c04a2d8(info_record, d, answer);
  }
  if (guest::read8(d + dev::removed) != 0) {
    guest::write8(info_record + 16, 0);
    FUN_8c04a510(info_record);
  }
  return carried::result(testing, 0);
}

int FUN_8c04a2d8(unsigned int info_record, unsigned int device_record, unsigned int answer) {
  CARRIED_ENTRY("FUN_8c04a2d8", 0x8C04A2D8, info_record, device_record, answer);
  const uint32_t i = info_record, data = answer + 4;
  auto byte = [&](uint32_t k) { return guest::read8(data + k); };
  guest::write32(i, uint32_t{byte(0)} << 24 | uint32_t{byte(1)} << 16 | uint32_t{byte(2)} << 8 | byte(3));
  copy_bytes(i + 4, data + 4, 12);
  guest::write8(i + 17, byte(16));
  // For the port's own unit the byte packs two 2-bit fields: 0x06 gives 2 at +18 and 1 at +19. A
  // sub-unit goes through the table by the low four bits instead.
  const uint8_t c = byte(17);
  if (guest::read8(i + 16) == 1) {
    guest::write8(i + 18, c & 3);
    guest::write8(i + 19, (c >> 2) & 3);
  } else {
    guest::write8(i + 18, guest::read8(kConnectorTable + (c & 15)));
    guest::write8(i + 19, 0);
  }
  // Both branches fill the 31 bytes from +20 to +50, ahead of the terminator at +51.
  if (work32(wa::swap_mode) == 0) {
    copy_bytes(i + 20, data + 18, 30);
    guest::write8(i + 50, 0);
  } else {
    copy_bytes(i + 20, data + 17, 31);
  }
  guest::write8(i + 51, 0);
  copy_bytes(i + 52, data + 48, 60);
  guest::write8(i + 112, 0);
  guest::write16(i + 116, guest::read16(data + 108));
  guest::write16(i + 118, guest::read16(data + 110));
  return carried::result(testing, 0);
}

int FUN_8c04a510(unsigned int info_record) {
  CARRIED_ENTRY("FUN_8c04a510", 0x8C04A510, info_record);
  // Clears the whole 120-byte record first; the text that follows is then padded with spaces to
  // the same 31 characters FUN_8c04a2d8 fills.
  for (uint32_t k = 0; k < 120; k += 4)
    guest::write32(info_record + k, 0);
  const char name[] = "(none)";
  for (uint32_t k = 0; k < 6; ++k)
    guest::write8(info_record + 20 + k, static_cast<uint8_t>(name[k]));
  for (uint32_t k = 26; k <= 50; ++k)
    guest::write8(info_record + k, ' ');
  guest::write8(info_record + 51, 0);
  return carried::result(testing, 0);
}

} // namespace game
