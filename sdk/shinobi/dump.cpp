// The interrupt check dump: for four exception codes the default handler prints
// the saved registers and a list of memory words on a serial port and waits
// for a carriage return. The serial waits end after about a virtual second:
// here the SCI is not there and the SCIF never receives, and a wait that cannot
// end would stop the whole system.
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// About a virtual second of register reads.
constexpr uint64_t kSecondOfPolls = hw::kClockHz / hw::kDeviceAccessCycles;

// Set once a wait on the port timed out: from then on nothing waits.
bool port_gone = false;

uint32_t sci() { return guest::read32(kSciBaseWord); }
uint32_t scif() { return guest::read32(kScifBaseWord); }
// Valid once syIntAdrChk_init has stored its choice of port.
bool using_sci() { return guest::read32(kDumpPort) == 1; }

// Polls a serial register until one of the bits is set; false when about a
// virtual second passed first (the port then counts as gone).
bool wait_bits(uint32_t address, uint32_t size, uint32_t bits) {
  // Without this each further character of the dump would wait for its own virtual second.
  if (port_gone)
    return false;
  // The register is read before the count is checked, so a bit that is already set costs a single
  // read.
  for (uint64_t polls = 0; (guest::io_read(address, size) & bits) == 0; ++polls) {
    if (polls >= kSecondOfPolls) {
      port_gone = true;
      say_once("the serial port of the interrupt dump does not answer; its output is dropped");
      diff::own_state();
      return false;
    }
  }
  return true;
}

void print_word(uint32_t label, uint32_t word) {
  syIntAdrChk_prints(gptr<char>(label));
  syIntAdrChk_printh(word);
}

// The settling delay after the bit-rate write: a few register reads.
void delay() {
  for (int i = 0; i < 16; ++i)
    guest::read8(kStbcr);
}

} // namespace

void syIntChkDump(unsigned short code, gptr<unsigned int> context) {
  CARRIED_ENTRY("syIntChkDump", 0x8C043344, code, context);
  if (code != 0x300 && code != 0x340 && code != 0x380 && code != 0x3C0)
    return;
  const uint32_t c = context.addr;
  auto word = [c](uint32_t i) { return guest::read32(c + 4 * i); };
  // Kept in guest memory because syIntAdrChk_dumpline gets just an index and a count.
  guest::write32(kDumpContext, c);
  const uint32_t port = syIntAdrChk_init();
  syIntAdrChk_prints(gptr<char>(kDumpHeading));
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB030), 10, 8);
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB03C), 18, 8);
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB048), 26, 8);
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB054), 34, 8);
  print_word(0x8C0CB060, word(42));
  print_word(0x8C0CB068, word(43));
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB074), 45, 8);
  // The line of eight from 53 ends at word 60, where word 1 has to appear. The real word 60 is put
  // back right after, since the single words below start with it.
  const uint32_t kept = word(60);
  guest::write32(c + 4 * 60, word(1));
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB084), 53, 8);
  guest::write32(c + 4 * 60, kept);
  syIntAdrChk_dumpline(gptr<char>(0x8C0CB090), 2, 8);
  const struct {
    uint32_t label, index;
  } singles[] = {{0x8C0CB0A0, 60}, {0x8C0CB0A8, 61}, {0x8C0CB0B0, 62}, {0x8C0CB0B8, 63},
                 {0x8C0CB0C0, 0},  {0x8C0CB0C8, 64}, {0x8C0CB0D0, 65}, {0x8C0CB0D8, 66}};
  for (const auto& s : singles)
    print_word(s.label, word(s.index));
  for (uint32_t i = 0; i < 69; ++i) {
    // Four address and value pairs to a line: 69 words make 17 full lines and a last one with a
    // single pair.
    if (i % 4 == 0)
      syIntAdrChk_prints(gptr<char>(kDumpLineEnd));
    const uint32_t a = guest::read32(kDumpAddresses + 4 * i);
    syIntAdrChk_printh(a);
    syIntAdrChk_prints(gptr<char>(kDumpSeparator1));
    syIntAdrChk_printh(guest::read32(a));
    syIntAdrChk_prints(gptr<char>(kDumpSeparator2));
  }
  syIntAdrChk_prints(gptr<char>(kDumpLineEnd));
  const uint32_t prompt = port == 1 ? kDumpPromptSci : kDumpPromptScif;
  syIntAdrChk_prints(gptr<char>(prompt));
  // The fallback 2 differs from 13, so on the SCI, where syIntAdrChk_getchar does not wait, the
  // loop needs a limit of its own. On the SCIF a timed-out wait answers 13 and ends it.
  for (uint64_t polls = 0; syIntAdrChk_getchar(prompt, 2) != 13; ++polls) {
    if (polls >= kSecondOfPolls) {
      port_gone = true;
      say_once("no carriage return came for the interrupt dump; it goes on");
      diff::own_state();
      break;
    }
  }
  guest::write32(kExpevt, code);
  syIntAdrChk_finish();
}

// Returns 1 for the SCI and 0 for the SCIF, and stores the same number for using_sci. The choice
// rests on one bit of the SCI's port register.
uint32_t syIntAdrChk_init() {
  CARRIED_ENTRY("syIntAdrChk_init", 0x8C043704);
  // Bit 0 of STBCR stops the SCI's clock, so it is cleared before the SCI's registers are touched;
  // syIntAdrChk_finish sets it again.
  guest::write8(kStbcr, guest::read8(kStbcr) & ~1u);
  guest::read8(kStbcr);
  uint32_t port;
  if (guest::read8(sci() + 0x1C) & 4) {
    port = 0;
    const uint32_t b = scif();
    // Transmitter and receiver are off while the format and bit rate change and the FIFOs are
    // reset. They are enabled last, by 0x30, after the delay.
    guest::write16(b + 0x08, 0);
    guest::write16(b + 0x18, 6);
    guest::write16(b + 0x08, 0);
    guest::write16(b + 0x00, 0);
    guest::write8(b + 0x04, 40);
    delay();
    guest::write16(b + 0x18, 0x0308);
    guest::write16(b + 0x08, 0x30);
  } else {
    port = 1;
    const uint32_t b = sci();
    guest::write8(b + 0x08, 0);
    guest::write8(b + 0x08, 0);
    guest::write8(b + 0x00, 0);
    guest::write8(b + 0x04, 40);
    delay();
    guest::write8(b + 0x08, 0x30);
  }
  guest::write32(kDumpPort, port);
  return carried::result(testing, port);
}

void syIntAdrChk_finish() {
  CARRIED_ENTRY("syIntAdrChk_finish", 0x8C0438A8);
  // Only the SCIF has its registers reset; for the SCI, stopping the clock below is all that is
  // done.
  if (!using_sci()) {
    const uint32_t b = scif();
    guest::write16(b + 0x08, 0);
    guest::write16(b + 0x18, 6);
    guest::write16(b + 0x00, 0);
    guest::write8(b + 0x04, 0xFF);
    for (uint32_t r : {0x08u, 0x10u, 0x18u, 0x20u, 0x24u})
      guest::write16(b + r, 0);
  }
  guest::write8(kStbcr, guest::read8(kStbcr) | 1);
}

void syIntAdrChk_putchar(unsigned char c) {
  CARRIED_ENTRY("syIntAdrChk_putchar", 0x8C0437CC, c);
  if (!using_sci()) {
    const uint32_t b = scif();
    // Waits for room in the transmit FIFO; on a timeout the character is dropped.
    if (!wait_bits(b + 0x10, 2, 0x20))
      return;
    guest::write8(b + 0x0C, c);
    // Both flags are cleared by reading them and writing 0, after the data is in, so the wait
    // below sees the end of this character and not of an earlier one.
    guest::write16(b + 0x10, guest::read16(b + 0x10) & ~0x20u);
    guest::write16(b + 0x10, guest::read16(b + 0x10) & ~0x40u);
    wait_bits(b + 0x10, 2, 0x40);
  } else {
    const uint32_t b = sci();
    if (!wait_bits(b + 0x10, 1, 0x80))
      return;
    guest::write8(b + 0x0C, c);
    // Clearing the data-empty flag hands the byte to the transmitter, so it has to follow the data
    // write.
    guest::write8(b + 0x10, guest::read8(b + 0x10) & 0x7F);
    wait_bits(b + 0x10, 1, 0x04);
  }
}

void syIntAdrChk_prints(gptr<char> s) {
  CARRIED_ENTRY("syIntAdrChk_prints", 0x8C0438FE, s);
  for (uint32_t a = s.addr; guest::read8(a) != 0; ++a)
    syIntAdrChk_putchar(guest::read8(a));
}

void syIntAdrChk_printh(uint32_t value) {
  CARRIED_ENTRY("syIntAdrChk_printh", 0x8C043934, value);
  // Goes from the highest digit down and keeps leading zeros: 0x1F prints as 0000001F.
  for (int shift = 28; shift >= 0; shift -= 4)
    syIntAdrChk_putchar(static_cast<unsigned char>("0123456789ABCDEF"[(value >> shift) & 0xF]));
}

void syIntAdrChk_dumpline(gptr<char> label, int32_t first, int32_t count) {
  CARRIED_ENTRY("syIntAdrChk_dumpline", 0x8C04357C, label, first, count);
  const uint32_t context = guest::read32(kDumpContext);
  syIntAdrChk_prints(label);
  for (int32_t i = first; i < first + count; ++i) {
    syIntAdrChk_printh(guest::read32(context + 4 * static_cast<uint32_t>(i)));
    syIntAdrChk_prints(gptr<char>(kDumpSeparator2));
  }
  syIntAdrChk_prints(gptr<char>(kDumpLineEnd));
}

int32_t syIntAdrChk_getchar(uint32_t ignored, int32_t fallback) {
  CARRIED_ENTRY("syIntAdrChk_getchar", 0x8C04386E, ignored, fallback);
  if (using_sci()) {
    // A port that is gone acts as if carriage return had been pressed, so the dump does not hang
    // on it.
    if (port_gone)
      return carried::result(testing, 13);
    // No character is received on this path: one bit of the port register decides between 13 and
    // the fallback.
    return carried::result(testing, (guest::read8(sci() + 0x1C) & 4) ? 13 : fallback);
  }
  const uint32_t b = scif();
  // The low byte counts the characters in the receive FIFO, so any nonzero value means that one is
  // there.
  if (!wait_bits(b + 0x1C, 2, 0xFF))
    return carried::result(testing, 13);
  return carried::result(testing, static_cast<int32_t>(static_cast<int8_t>(guest::read8(b + 0x14))));
}

} // namespace game
