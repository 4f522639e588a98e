// The library servers, the G2 DMA soft-interrupt switch and the error trap, with
// the calls into the system library that every part of the library shares.
#include <bit>

#include "bridge/call.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/internal.h"

namespace game {

namespace sound {

// Calls a guest function with four integer and four float arguments. The middle field of each
// entry marks the floats, and their bits are carried unchanged, not converted to integers.
// guest::place then arranges the words for the callee.
uint32_t call_words8(uint32_t address, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                     float f3) {
  const ArgWord words[8] = {{r4, 0, 0},
                            {r5, 0, 0},
                            {r6, 0, 0},
                            {r7, 0, 0},
                            {std::bit_cast<uint32_t>(f0), 1, 0},
                            {std::bit_cast<uint32_t>(f1), 1, 0},
                            {std::bit_cast<uint32_t>(f2), 1, 0},
                            {std::bit_cast<uint32_t>(f3), 1, 0}};
  CallArgs args{};
  guest::place(address, words, 8, args);
  return guest::call(address, args).r0();
}

// Passes the request on with signed sizes and modes and a fixed last argument of 0.
uint32_t g2_read(uint32_t source, uint32_t destination, uint32_t size, uint32_t count, uint32_t source_mode,
                 uint32_t destination_mode) {
  return game::syG2Read(source, destination, static_cast<int32_t>(size), static_cast<int32_t>(count),
                        static_cast<int32_t>(source_mode), static_cast<int32_t>(destination_mode), 0);
}

uint32_t g2_write(uint32_t source, uint32_t destination, uint32_t size, uint32_t count, uint32_t source_mode,
                  uint32_t destination_mode) {
  return game::syG2Write(source, destination, static_cast<int32_t>(size), static_cast<int32_t>(count),
                         static_cast<int32_t>(source_mode), static_cast<int32_t>(destination_mode), 0);
}

uint32_t timer_count() { return game::syTmrGetCount(); }
uint32_t count_to_micro(uint32_t count) { return game::syTmrCountToMicro(count); }

} // namespace sound

using namespace sound;

void sdSysVsyncServer() {
  CARRIED_ENTRY("sdSysVsyncServer", 0x8C056430);
  Masked masked;
  // Nothing runs until both the work area and the driver are up, so this may be called before
  // start-up has finished.
  if (work() != 0 && driver_running()) {
    // The command queue and memory blocks are served first, then the fades, so commands from this
    // pass's fades come after the queue's turn.
    sdSysServer_8c0562c4(0, 0, 0, 0, 0, 0, 0, 0);
    sdMidiServer();
    sdShotServer();
    sdPstmServer();
  }
}

// Serves the queue and memory blocks only. Fades move in sdSysVsyncServer alone, so extra calls
// here do not speed them up.
uint32_t sdSysServer() {
  CARRIED_ENTRY("sdSysServer", 0x8C0501A6);
  sdSysServer_8c0562c4(0, 0, 0, 0, 0, 0, 0, 0);
  return carried::result(testing, 0u);
}

uint32_t sdSysServer_8c0562c4(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                              float f3) {
  CARRIED_ENTRY("sdSysServer_8c0562c4", 0x8C0562C4, r4, r5, r6, r7, f0, f1, f2, f3);
  Masked masked;
  if (work() != 0 && driver_running()) {
    sdHostCmdServer();
    // The eight incoming words are of no use to this function and are passed straight through.
    sdMemBlkServer(r4, r5, r6, r7, f0, f1, f2, f3);
  }
  return carried::result(testing, 0u);
}

uint32_t sdSysG2DmaSetSoftInterrupt(uint32_t value) {
  CARRIED_ENTRY("sdSysG2DmaSetSoftInterrupt", 0x8C0561D8, value);
  uint32_t code = 0;
  {
    // The inner block ends the mask before the trap is called, so an error callback does not run
    // inside it.
    Masked masked;
    if (work() == 0)
      code = err::kNotReady;
    else
      set_wk32(wk::kSoftInterrupt, value);
  }
  return carried::result(testing, trapped(0x8C0561D8, code));
}

uint32_t sdSysG2DmaGetSoftInterrupt(gptr<uint32_t> out) {
  CARRIED_ENTRY("sdSysG2DmaGetSoftInterrupt", 0x8C056160, out);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0)
      code = err::kNotReady;
    else if (!out)
      code = err::kNullOut;
    else
      guest::write32(out.addr, wk32(wk::kSoftInterrupt));
  }
  return carried::result(testing, trapped(0x8C056160, code));
}

uint32_t sdSysErrTrap(uint32_t function, uint32_t code) {
  CARRIED_ENTRY("sdSysErrTrap", 0x8C056028, function, code);
  // The error is recorded before anything else, so it is kept even without a work area, where the
  // callback address lives.
  guest::write32(kLastErrorFunction, function);
  guest::write32(kLastErrorCode, code);
  if (work() != 0) {
    const uint32_t callback = wk32(wk::kErrorCallback);
    if (callback != 0)
      return carried::result(testing, carried::call(callback, {0}));
  }
  return carried::result(testing, 0u);
}

uint32_t sdSysSetErrCallback(uint32_t callback) {
  CARRIED_ENTRY("sdSysSetErrCallback", 0x8C056324, callback);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C056324, err::kNotReady));
  // An address of 0 turns the callback off, since the trap skips it then.
  set_wk32(wk::kErrorCallback, callback);
  return carried::result(testing, 0u);
}

} // namespace game
