// The timer unit: channel 0 free-running for the whole system's time
// measurements, channel 1 a one-shot with an optional completion handler,
// channel 2 a general-purpose timer with a selectable clock.
#include "runtime/guest.h"
#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// TCR bits: kUnie lets an underflow raise an interrupt, and kUnf is the flag the underflow sets,
// which stays set until it is cleared.
constexpr uint16_t kUnie = 0x20;
constexpr uint16_t kUnf = 0x100;

// TSTR holds one run bit per channel, so stop and start read it back and change a single bit; a
// plain write would also stop or start the other channels.
void stop(uint32_t channel) { guest::write8(kTstr, guest::read8(kTstr) & ~(1u << channel)); }
void start(uint32_t channel) { guest::write8(kTstr, guest::read8(kTstr) | 1u << channel); }
void tcr_clear(uint32_t tcr, uint16_t bits) { guest::write16(tcr, guest::read16(tcr) & ~bits); }
void tcr_set(uint32_t tcr, uint16_t bits) { guest::write16(tcr, guest::read16(tcr) | bits); }

// Runs a channel as a busy delay: until its underflow flag, then stopped.
void delay_until_underflow(uint32_t channel, uint32_t tcr) {
  hw::wait_until("system", "a timer underflow", [tcr] { return (guest::read16(tcr) & kUnf) != 0; });
  stop(channel);
  tcr_clear(tcr, kUnf);
}

// Arms channel 1 for both syTmrInt1Set calls. It returns 0xFFFFFFFF if the channel already runs.
// With a handler it returns 0 at once and the interrupt follows later; with handler 0 it blocks
// until the underflow and then returns 0.
uint32_t int1_set(uint32_t count, uint32_t handler, uint32_t argument, uint16_t tcr, bool read_modify_write) {
  if (guest::read8(kTstr) & 2)
    return 0xFFFFFFFF;
  guest::write8(kTocr, 0);
  stop(1);
  guest::write16(kTcr1, tcr);
  if (handler != 0) {
    guest::write32(cpu::vbr + kSlotTimer1, kTimer1Underflow);
    if (read_modify_write) {
      tcr_set(kTcr1, kUnie);
      // Gives channel 1 the highest priority, 15, in its own four bits of IPRA and leaves the
      // other levels alone.
      guest::write16(kIpra, guest::read16(kIpra) | 0x0F00);
    } else {
      guest::write16(kTcr1, tcr | kUnie);
      guest::write16(kIpra, guest::read16(kIpra) | 0x0F00);
    }
    tcr_clear(kTcr1, kUnf);
    // The channel is stopped until start(1) below, so both words are in place before its count can
    // run out. FUN_8c045cb4 reads them back.
    guest::write32(kTimer1Handler, handler);
    guest::write32(kTimer1Argument, argument);
  }
  // The counter is loaded from here again at an underflow, so both registers get the count.
  guest::write32(kTcor1, count);
  guest::write32(kTcnt1, count);
  start(1);
  if (handler == 0)
    delay_until_underflow(1, kTcr1);
  return 0;
}

// Keeps TSTR over a channel-2 register change.
template <class F> void with_channel2_stopped(F&& change) {
  // The whole byte is put back afterwards, so channel 2 runs again only if it ran before. A start
  // made inside the change would be undone.
  const uint8_t tstr = guest::read8(kTstr);
  stop(2);
  change();
  guest::write8(kTstr, tstr);
}

// Microseconds per 100 counts for clocks 0 to 4, each four times the one before. Working per 100
// counts keeps the fractions, such as 1.28 microseconds per count for clock 2, in integers.
constexpr uint32_t kUnits[5] = {8, 32, 128, 512, 2048};

} // namespace

void syTmrInit() {
  CARRIED_ENTRY("syTmrInit", 0x8C045B4C);
  guest::write8(kTocr, 0);
  stop(0);
  guest::write16(kTcr0, 2);
  // The counter runs down, and reloading it with all ones makes it wrap like a plain 32-bit
  // number.
  guest::write32(kTcor0, 0xFFFFFFFF);
  guest::write32(kTcnt0, 0xFFFFFFFF);
  start(0);
}

void syTmrFinish() { CARRIED_ENTRY("syTmrFinish", 0x8C045B76); }

// The complement turns the falling counter into a rising count from 0: after 40 counts it holds
// 0xFFFFFFD7, and the result is 40.
uint32_t syTmrGetCount() {
  CARRIED_ENTRY("syTmrGetCount", 0x8C045B7A);
  return carried::result(testing, ~guest::read32(kTcnt0));
}

// Unsigned subtraction stays right across one wrap of the count: from 0xFFFFFFF0 to 0x10 is 0x20.
uint32_t syTmrDiffCount(uint32_t start, uint32_t end) {
  CARRIED_ENTRY("syTmrDiffCount", 0x8C045B84, start, end);
  return carried::result(testing, end - start);
}

uint32_t syTmrCountToMicro(uint32_t count) {
  CARRIED_ENTRY("syTmrCountToMicro", 0x8C045B8A, count);
  // The helpers take the divisor first. Whole hundreds and the remainder are scaled apart, so the
  // product does not overflow as early as count * 128 would: 150 gives 128 + 64 = 192. From
  // 3,355,443,200 counts the result wraps.
  const uint32_t micro = _divlu(100, count) * 128 + _divlu(100, _modlu(100, count) * 128);
  return carried::result(testing, micro);
}

uint32_t syTmrMicroToCount(uint32_t micro) {
  CARRIED_ENTRY("syTmrMicroToCount", 0x8C045BBE, micro);
  // The inverse, split at 128 for the same reason: 1000 is 7 * 128 + 104 and gives 700 + 81 = 781
  // counts.
  return carried::result(testing, (micro >> 7) * 100 + (((micro & 0x7F) * 100) >> 7));
}

uint32_t syTmrInt1Set(uint32_t count, int32_t handler, uint32_t argument) {
  CARRIED_ENTRY("syTmrInt1Set", 0x8C045BD8, count, handler, argument);
  // Control value 2 selects the same clock as channel 0, so syTmrMicroToCount yields counts that
  // fit this call.
  return carried::result(testing, int1_set(count, static_cast<uint32_t>(handler), argument, 2, false));
}

uint32_t syTmrInt1SetEx(uint32_t count, int32_t handler, uint32_t argument, unsigned short tcr) {
  CARRIED_ENTRY("syTmrInt1SetEx", 0x8C045BDC, count, handler, argument, tcr);
  return carried::result(testing, int1_set(count, static_cast<uint32_t>(handler), argument, tcr, true));
}

// Only the run bit and the interrupt enable are cleared; the table slot, the priority and the
// stored handler stay as they were.
void syTmrInt1Cancel() {
  CARRIED_ENTRY("syTmrInt1Cancel", 0x8C045C5A);
  stop(1);
  tcr_clear(kTcr1, kUnie);
}

// Calls the channel 1 handler after an underflow. Stopping first makes the timer one-shot and lets
// the handler arm it again, since int1_set refuses a running channel. Clearing the flag keeps the
// same underflow from raising the interrupt again.
uint32_t FUN_8c045cb4() {
  CARRIED_ENTRY("FUN_8c045cb4", 0x8C045CB4);
  stop(1);
  tcr_clear(kTcr1, kUnie);
  tcr_clear(kTcr1, kUnf);
  carried::call(guest::read32(kTimer1Handler), {guest::read32(kTimer1Argument)});
  return carried::result(testing, 0u);
}

// Runs channel 2 on from its present count; nothing is reset here.
void syTmrGenStart() {
  CARRIED_ENTRY("syTmrGenStart", 0x8C045D14);
  guest::write8(kTocr, 0);
  start(2);
}

void syTmrGenStop() {
  CARRIED_ENTRY("syTmrGenStop", 0x8C045D24);
  stop(2);
}

void syTmrGenSetInt(gptr<code> handler, gptr<void> argument) {
  CARRIED_ENTRY("syTmrGenSetInt", 0x8C045D2E, handler, argument);
  // With a handler the channel comes back in the state it was in, so a stopped timer still needs
  // syTmrGenStart.
  with_channel2_stopped([&] {
    if (handler.addr != 0) {
      guest::write32(cpu::vbr + kSlotTimer2, kTimer2Underflow);
      tcr_set(kTcr2, kUnie);
      guest::write16(kIpra, guest::read16(kIpra) | 0x00F0);
      tcr_clear(kTcr2, kUnf);
      guest::write32(kTimer2Handler, handler.addr);
      guest::write32(kTimer2Argument, argument.addr);
    }
  });
  // Without a handler the call becomes a delay: it runs the count already set, blocks until the
  // underflow and leaves the channel stopped. The start has to come after the block above, which
  // would put the old run bit back.
  if (handler.addr == 0) {
    guest::write8(kTocr, 0);
    start(2);
    delay_until_underflow(2, kTcr2);
  }
}

void syTmrGenCancelInt() {
  CARRIED_ENTRY("syTmrGenCancelInt", 0x8C045D9A);
  with_channel2_stopped([] { tcr_clear(kTcr2, kUnie); });
}

void syTmrGenSetClock(unsigned short clock) {
  CARRIED_ENTRY("syTmrGenSetClock", 0x8C045DE4, clock);
  const uint16_t c = clock > 4 ? 2 : clock;
  // Replaces the three clock bits alone, so the interrupt enable survives a change of clock.
  with_channel2_stopped([c] { guest::write16(kTcr2, (guest::read16(kTcr2) & 0xFFF8) | c); });
}

void syTmrGenSetCount(uint32_t count) {
  CARRIED_ENTRY("syTmrGenSetCount", 0x8C045E1E, count);
  with_channel2_stopped([count] {
    guest::write32(kTcor2, 0xFFFFFFFF);
    // Stored negated so that syTmrGenGetCount, which returns the complement, goes on from about
    // this value: 1000 first reads as 999.
    guest::write32(kTcnt2, 0u - count);
  });
}

void syTmrGenSetIntCount(uint32_t count) {
  CARRIED_ENTRY("syTmrGenSetIntCount", 0x8C045E38, count);
  with_channel2_stopped([count] {
    // Unlike syTmrGenSetCount, the count itself is loaded and runs down to an underflow. The
    // reload is all ones, so the same interval does not repeat by itself.
    guest::write32(kTcor2, 0xFFFFFFFF);
    guest::write32(kTcnt2, count);
  });
}

uint32_t syTmrGenGetCount() {
  CARRIED_ENTRY("syTmrGenGetCount", 0x8C045E50);
  return carried::result(testing, ~guest::read32(kTcnt2));
}

uint32_t syTmrGenCountToMicro(uint32_t count, unsigned short clock) {
  CARRIED_ENTRY("syTmrGenCountToMicro", 0x8C045E5A, count, clock);
  uint32_t unit;
  // Clocks 0, 1 and 3 have constants. Clock 4 and the default, which takes clock 2 and values
  // above 4, read guest words as signed halfwords.
  switch (clock) {
  case 0:
    unit = 8;
    break;
  case 1:
    unit = 32;
    break;
  case 3:
    unit = 512;
    break;
  case 4:
    unit = static_cast<uint32_t>(static_cast<int16_t>(guest::read16(kGenUnitClock4)));
    break;
  default:
    unit = static_cast<uint32_t>(static_cast<int16_t>(guest::read16(kGenUnitOther)));
    break;
  }
  // The same split by hundreds as in syTmrCountToMicro: 150 counts at unit 32 give 16 + 32 = 48.
  const uint32_t micro = _divlu(100, _modlu(100, count) * unit) + _divlu(100, count) * unit;
  return carried::result(testing, micro);
}

uint32_t syTmrGenMicroToCount(uint32_t micro, unsigned short clock) {
  CARRIED_ENTRY("syTmrGenMicroToCount", 0x8C045EB0, micro, clock);
  // The range check keeps the index inside the table; larger clocks use the unit of clock 2, as
  // syTmrGenSetClock does.
  const uint32_t unit = clock <= 4 ? kUnits[clock] : 128;
  // For 1000 microseconds at clock 1, 31 whole units of 32 give 3100 counts and the remaining 8
  // give 25, together 3125.
  const uint32_t count = _divlu(unit, _modlu(unit, micro) * 100) + _divlu(unit, micro) * 100;
  return carried::result(testing, count);
}

uint32_t syTmrGenDiffCount(uint32_t start, uint32_t end) {
  CARRIED_ENTRY("syTmrGenDiffCount", 0x8C045F26, start, end);
  return carried::result(testing, end - start);
}

uint32_t FUN_8c045ce0() {
  CARRIED_ENTRY("FUN_8c045ce0", 0x8C045CE0);
  stop(2);
  tcr_clear(kTcr2, kUnie);
  tcr_clear(kTcr2, kUnf);
  // Read after the enable and the flag are cleared, so the handler's second argument shows neither
  // bit. The channel 1 handler gets no such argument.
  const uint32_t tcr = guest::read16(kTcr2);
  carried::call(guest::read32(kTimer2Handler), {guest::read32(kTimer2Argument), tcr});
  return carried::result(testing, 0u);
}

} // namespace game
