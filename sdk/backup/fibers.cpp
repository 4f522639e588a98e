// The card library's fibers: cooperative tasks that a server runs one after
// another, each until it sleeps. They switch through the C runtime's setjmp
// and longjmp on context blocks in guest memory; every word of their state
// lives there.
#include <bit>

#include "bridge/indirect.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

// Returns 0 when the context is saved and the nonzero value given to longjmp when it is resumed.
int32_t save_context(uint32_t buffer) { return setjmp(buffer, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

uint32_t fiber_at(uint32_t server_record, uint32_t index) {
  return server_record + server::kFibers + fiber::kSize * index;
}

uint32_t word(uint32_t address) { return guest::read32(address); }
void put(uint32_t address, uint32_t value) { guest::write32(address, value); }

} // namespace

// Wipes the server records without running end callbacks; buFbrExit is the call that ends live
// servers properly.
void buFbrInit() {
  trace::Scope scope("buFbrInit");
  memset(gptr<unsigned char>(kServers), 0, kServerCount * server::kSize);
  put(kCurrentServer, 0);
  put(kPreviousServer, 0);
  put(kServersCreated, 0);
}

// Takes the first record not in use and returns its address, or 0 when none is left. maximum
// limits how many fibers the server will accept.
uint32_t buFbrCreateServer(uint32_t maximum) {
  trace::Scope scope("buFbrCreateServer");
  const uint32_t entry_sr = cpu::sr;
  // Raises the processor's interrupt mask to its highest level, so that an interrupt handler
  // cannot claim the same record between the search and the in-use mark. The caller's level comes
  // back whether or not a record was found.
  cpu::set_sr(entry_sr | 0xF0);
  uint32_t found = 0;
  for (uint32_t i = 0; i < kServerCount && found == 0; ++i)
    if (word(kServers + server::kSize * i + server::kInUse) == 0)
      found = kServers + server::kSize * i;
  if (found != 0) {
    put(found + server::kMaximum, maximum);
    put(found + server::kFibersInUse, 0);
    put(found + server::kTime, 0);
    memset(gptr<unsigned char>(found + server::kFibers), 0, server::kFiberRoom * fiber::kSize);
    memset(gptr<unsigned char>(found + server::kTemplateContext), 0, kContextRoom);
    save_context(found + server::kTemplateContext);
    put(found + server::kInUse, 1);
    put(kServersCreated, word(kServersCreated) + 1);
  }
  cpu::set_sr(entry_sr);
  return found;
}

// Returns the fiber's index, which buFbrWakeupFiber and buFbrKillFiber take, or -1 when the server
// has its maximum. Nothing runs yet: the fiber first gets control in a pass of
// buFbrExecFiberServer. The stack memory stays the caller's and must outlive the fiber.
int32_t buFbrCreateFiber(uint32_t server_record, uint32_t entry, uint32_t stack, uint32_t size) {
  trace::Scope scope("buFbrCreateFiber");
  carried::StackFrame frame(kJumpBufferBytes);
  if (word(server_record + server::kFibersInUse) == word(server_record + server::kMaximum))
    return -1;
  // The count says a slot is free; the guest looks among all ten records.
  uint32_t index = 0;
  while (index < server::kFiberRoom && word(fiber_at(server_record, index) + fiber::kState) != fiber::kFree)
    ++index;
  if (index == server::kFiberRoom)
    return -1;
  put(server_record + server::kFibersInUse, word(server_record + server::kFibersInUse) + 1);
  const uint32_t f = fiber_at(server_record, index);
  put(f + fiber::kCleared8, 0);
  put(f + fiber::kState, fiber::kActive);
  // A wake time equal to the server's present time makes the fiber due at once.
  put(f + fiber::kWakeTime, word(server_record + server::kTime));
  put(f + fiber::kStack, stack);
  put(f + fiber::kStackWords, size / 4);
  put(f + fiber::kEndCallback, 0);
  put(f + fiber::kLevel, 0);
  put(f + fiber::kCleared284, 0);
  memcpy(gptr<void>(f + fiber::kContext), gptr<void>(server_record + server::kTemplateContext), kContextRoom);
  // A fresh context in a jump buffer on the stack; the copy takes the whole
  // room of a context, reaching past the buffer into the caller's frame.
  const uint32_t buffer = guest::sp;
  memset(gptr<unsigned char>(buffer), 0, kJumpBufferBytes);
  save_context(buffer);
  memcpy(gptr<void>(f + fiber::kContext), gptr<void>(buffer), kContextRoom);
  // The stack grows downwards, so the first stack pointer is the last whole word: a size of 4098
  // counts as 1024 words and gives stack + 4092. This and the resume address replace values of the
  // context just copied, so they have to come after the copy; the first longjmp then enters at
  // entry.
  put(f + fiber::kContext, stack + 4 * (size / 4) - 4);
  put(f + fiber::kResume, entry);
  return static_cast<int32_t>(index);
}

// Gives control back to the server and returns when the fiber is resumed. Time is counted in
// server passes: at time 10, passes of 1 sets wake time 11, which the end of this pass reaches. A
// negative count sleeps until buFbrWakeupFiber.
int32_t buFbrSleepFiber(int32_t passes) {
  trace::Scope scope("buFbrSleepFiber");
  const uint32_t current = word(kCurrentServer);
  const uint32_t f = word(current + server::kCurrentFiber);
  put(f + fiber::kWakeTime,
      passes >= 0 ? word(current + server::kTime) + static_cast<uint32_t>(passes) : fiber::kNever);
  const int32_t resumed = save_context(f + fiber::kContext);
  // The first return, with 0, goes on to the jump below; a nonzero one means the server has
  // resumed this fiber, which must go back to its caller instead of sleeping again.
  if (resumed != 0)
    return resumed;
  return longjmp(static_cast<int32_t>(current + server::kReturnContext), 1);
}

int32_t buFbrSleepVFiber() {
  trace::Scope scope("buFbrSleepVFiber");
  return buFbrSleepFiber(1);
}

// Only marks the fiber as ended and leaves it; the server releases the slot, since the fiber is
// still running on its own stack here.
int32_t buFbrEndFiber() {
  CARRIED_ENTRY("buFbrEndFiber", kEndFiber);
  const uint32_t current = word(kCurrentServer);
  put(word(current + server::kCurrentFiber) + fiber::kState, fiber::kEnded);
  return carried::result(testing, buFbrSleepFiber(0));
}

// Moves the wake time to the present, which also ends a sleep without limit. The fiber does not
// run inside this call.
void buFbrWakeupFiber(uint32_t server_record, uint32_t index) {
  trace::Scope scope("buFbrWakeupFiber");
  const uint32_t f = fiber_at(server_record, index);
  if (word(f + fiber::kState) != fiber::kFree)
    put(f + fiber::kWakeTime, word(server_record + server::kTime));
}

// Only an active fiber can be killed; other states give -1. The slot is not free on return: the
// server first turns the request into the ended state and releases the fiber when it comes to it
// again.
int32_t buFbrKillFiber(uint32_t server_record, uint32_t index) {
  trace::Scope scope("buFbrKillFiber");
  const uint32_t f = fiber_at(server_record, index);
  if (word(f + fiber::kState) != fiber::kActive)
    return -1;
  buFbrWakeupFiber(server_record, index);
  put(f + fiber::kState, fiber::kKillRequested);
  return 0;
}

// The level is compared as signed and the limit is included. New fibers have level 0, so a level
// of 0 reaches them and a level of -1 spares them. Fibers already ending are left alone by
// buFbrKillFiber.
void buFbrKillFiberLevel(uint32_t server_record, int32_t level) {
  trace::Scope scope("buFbrKillFiberLevel");
  for (uint32_t i = 0; i < word(server_record + server::kMaximum); ++i) {
    const uint32_t f = fiber_at(server_record, i);
    if (word(f + fiber::kState) != fiber::kFree && static_cast<int32_t>(word(f + fiber::kLevel)) <= level)
      buFbrKillFiber(server_record, i);
  }
}

// Goes through the whole fiber room rather than up to the maximum. The end callbacks run while the
// server record is still filled; clearing it afterwards also marks it as not in use.
uint32_t buFbrDestroyServer(uint32_t server_record, uint32_t, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                            float f7) {
  trace::Scope scope("buFbrDestroyServer");
  for (uint32_t i = 0; i < server::kFiberRoom; ++i) {
    const uint32_t f = fiber_at(server_record, i);
    if (word(f + fiber::kState) != fiber::kFree)
      FUN_8c056f9a(server_record, f, r6, r7, f4, f5, f6, f7);
  }
  memset(gptr<unsigned char>(server_record), 0, server::kSize);
  return server_record;
}

void buFbrExit(uint32_t, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7) {
  trace::Scope scope("buFbrExit");
  for (uint32_t i = 0; i < kServerCount; ++i) {
    const uint32_t record = kServers + server::kSize * i;
    if (word(record + server::kInUse) != 0)
      buFbrDestroyServer(record, r5, r6, r7, f4, f5, f6, f7);
  }
}

// Makes one pass: fibers that are due get control, and ended ones lose their slot. A fiber comes
// back by sleeping, which jumps to the return context, so that context must be saved before the
// first fiber is resumed.
void buFbrExecFiberServer(uint32_t server_record, uint32_t, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                          float f7) {
  trace::Scope scope("buFbrExecFiberServer");
  // Fibers run under a fixed floating-point control value; the caller's own is put back at the
  // end.
  const uint32_t caller_fpscr = cpu::fpscr;
  cpu::set_fpscr(0x00040000);
  put(kPreviousServer, word(kCurrentServer));
  put(kCurrentServer, server_record);
  save_context(server_record + server::kReturnContext);
  for (uint32_t i = 0; i < word(server_record + server::kMaximum); ++i) {
    const uint32_t f = fiber_at(server_record, i);
    // Set before the jump, because the sleeping fiber finds its own record through this field.
    put(server_record + server::kCurrentFiber, f);
    switch (word(f + fiber::kState)) {
    case fiber::kActive:
      if (word(f + fiber::kWakeTime) <= word(server_record + server::kTime))
        longjmp(static_cast<int32_t>(f + fiber::kContext), 1);
      break;
    case fiber::kKillRequested:
      put(f + fiber::kState, fiber::kEnded);
      put(f + fiber::kResume, kEndFiber);
      break;
    case fiber::kEnded:
      FUN_8c056f9a(server_record, f, r6, r7, f4, f5, f6, f7);
      break;
    default:
      break;
    }
  }
  // The server's clock is this count of passes, and not real time. It is what brings sleeping
  // fibers closer to their wake time.
  put(server_record + server::kTime, word(server_record + server::kTime) + 1);
  put(kCurrentServer, word(kPreviousServer));
  cpu::set_fpscr(caller_fpscr);
}

// Releases a fiber's slot and then tells its end callback, if there is one. The count and state
// are changed first, so a callback finds the slot free and can create a new fiber in it. The float
// arguments are passed on as their bit patterns, not converted to integers.
void FUN_8c056f9a(uint32_t server_record, uint32_t f, uint32_t w1, uint32_t w2, float f4, float f5, float f6,
                  float f7) {
  CARRIED_ENTRY("FUN_8c056f9a", 0x8C056F9A, server_record, f, w1, w2, f4, f5, f6, f7);
  put(server_record + server::kFibersInUse, word(server_record + server::kFibersInUse) - 1);
  put(f + fiber::kState, fiber::kFree);
  const uint32_t callback = word(f + fiber::kEndCallback);
  if (callback == 0)
    return;
  guest::call_words8(callback, server_record, f, w1, w2, std::bit_cast<uint32_t>(f4), std::bit_cast<uint32_t>(f5),
                     std::bit_cast<uint32_t>(f6), std::bit_cast<uint32_t>(f7));
}

} // namespace game
