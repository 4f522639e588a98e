// setjmp and longjmp, operator delete, the static destructors run at exit, the
// empty start-up hook and the clean-up of a partly constructed array.
#include <bit>
#include <cstdint>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/kit/carried.h"

namespace game {

namespace {

// A destructor call: (object, -1) with the caller's r6, r7 and fr4-fr7 passed on.
void call_destructor(uint32_t function, uint32_t object, uint32_t r6, uint32_t r7, const float (&fr)[4]) {
  // Words flagged 1 in the second field are float bit patterns; the first four are plain integers.
  // Order matters, because place() receives them as one argument list for the called function.
  const ArgWord words[8] = {{object, 0, 0},
                            {0xFFFFFFFFu, 0, 0},
                            {r6, 0, 0},
                            {r7, 0, 0},
                            {std::bit_cast<uint32_t>(fr[0]), 1, 0},
                            {std::bit_cast<uint32_t>(fr[1]), 1, 0},
                            {std::bit_cast<uint32_t>(fr[2]), 1, 0},
                            {std::bit_cast<uint32_t>(fr[3]), 1, 0}};
  CallArgs args{};
  guest::place(function, words, 8, args);
  guest::call(function, args);
}

} // namespace

// Fills a 152-byte buffer: 20 words at 0, 16 floats at 80, a zero at 144 and FPSCR at 148. The
// result is 0, which longjmp never returns, so the two paths can be told apart.
int32_t setjmp(uint32_t buffer, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7,
               float fr8, float fr9, float fr10, float fr11, uint32_t r8, uint32_t r9, uint32_t r10, uint32_t r11,
               uint32_t r13, uint32_t r14) {
  CARRIED_ENTRY("setjmp", 0x8C061548, buffer, r5, r6, r7, fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11, r8, r9, r10, r11,
                r13, r14);
  // The registers a carried function does not have are stored as 0.
  for (const char* name : {"in_r0", "in_r1", "in_r2", "in_r3", "in_fr0", "in_fr1", "in_fr2", "in_fr3", "in_fr12",
                           "in_fr13", "in_fr14", "in_fr15", "in_MACH", "in_MACL", "in_PR", "in_FPUL"})
    cpu::unknown("setjmp", name);
  const uint32_t b = buffer;
  // Stack pointer first, then the general registers going down from r14 at offset 4 to the buffer
  // address itself at offset 48. The order is the buffer's layout and must not change.
  const uint32_t words[20] = {guest::sp, r14, 0, r13, clib::kJoinedPlayers, r11, r10, r9, r8, r7, r6, r5, b, 0, 0, 0,
                              0,         0,   0, 0};
  for (uint32_t i = 0; i < 20; ++i)
    guest::write32(b + 4 * i, words[i]);
  // Replaces the zero just stored as word 19; longjmp reads GBR back from this offset.
  guest::write32(b + 76, cpu::gbr);
  const float fr[16] = {0, 0, 0, 0, fr4, fr5, fr6, fr7, fr8, fr9, fr10, fr11, 0, 0, 0, 0};
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(b + 80 + 4 * i, fr[i]);
  guest::write32(b + 144, 0);
  // Rebuilds FPSCR from its separate fields at their hardware positions: RM at bit 0, FLAG at 2,
  // ENABLE at 7, CAUSE at 12 and DN at 18. Bits above 18 are stored as 0.
  const uint32_t fpscr = cpu::fpscr_field("RM") | cpu::fpscr_field("FLAG") << 2 | cpu::fpscr_field("ENABLE") << 7 |
                         cpu::fpscr_field("CAUSE") << 12 | cpu::fpscr_field("DN") << 18;
  guest::write32(b + 148, fpscr);
  return carried::result(testing, 0);
}

int32_t longjmp(int32_t buffer, int32_t value) {
  CARRIED_ENTRY("longjmp", 0x8C0613B0, buffer, value);
  const auto b = static_cast<uint32_t>(buffer);
  // The global word keeps the value as passed, even 0, while the return value below turns 0 into
  // 1. From the buffer, the words at 148 and 76 are read back.
  guest::write32(clib::kLongjmpValue, static_cast<uint32_t>(value));
  cpu::set_fpscr(guest::read32(b + 148));
  cpu::set_gbr(guest::read32(b + 76));
  return carried::result(testing, value == 0 ? 1 : value);
}

void __dl__FPv(uint32_t object) {
  CARRIED_ENTRY("__dl__FPv", 0x8C061530, object);
  // Deleting a null pointer does nothing, so the free routine is not reached with 0.
  if (object != 0)
    carried::call(clib::kFree, {object});
}

void staticDestructorsRun(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                          float fr7) {
  CARRIED_ENTRY("staticDestructorsRun", 0x8C064508, r4, r5, r6, r7, fr4, fr5, fr6, fr7);
  const float fr[4] = {fr4, fr5, fr6, fr7};
  // A node holds the next node at 0, the function at 4 and its object at 8. The head is read
  // afresh on each round, so a destructor registered while another one runs is called too.
  for (uint32_t node = guest::read32(clib::kStaticDestructors); node != 0;
       node = guest::read32(clib::kStaticDestructors)) {
    // Unlinked before the call: if the destructor runs this list again, it does not meet its own
    // node a second time.
    guest::write32(clib::kStaticDestructors, guest::read32(node));
    call_destructor(guest::read32(node + 4), guest::read32(node + 8), r6, r7, fr);
  }
}

void startupEmpty() { CARRIED_ENTRY("startupEmpty", 0x8C064538); }

// The record holds the array base at 0, element size at 4, element count at 8, destructor at 12
// and the number constructed so far at 16. A null record gives 0.
uint32_t partialArrayDestroy(gptr<int> record, short delete_flag, uint32_t r6, uint32_t r7, float fr4, float fr5,
                             float fr6, float fr7) {
  CARRIED_ENTRY("partialArrayDestroy", 0x8C06456C, record, delete_flag, r6, r7, fr4, fr5, fr6, fr7);
  const uint32_t r = record.addr;
  if (r == 0)
    return carried::result(testing, 0u);
  const float fr[4] = {fr4, fr5, fr6, fr7};
  const auto constructed = static_cast<int32_t>(guest::read32(r + 16));
  const auto count = static_cast<int32_t>(guest::read32(r + 8));
  const uint32_t destructor = guest::read32(r + 12);
  // An array whose elements were all constructed is left alone, as is one without a destructor.
  if (constructed < count && destructor != 0) {
    // Starts one past the last constructed element and walks down, so elements die in reverse
    // order. With base 0x1000, size 12 and 3 constructed, it starts at 0x1024 and destroys 0x1018,
    // 0x100C and 0x1000.
    uint32_t element = guest::read32(r) + guest::read32(r + 4) * static_cast<uint32_t>(constructed);
    while (guest::read32(r + 16) != 0) {
      element -= guest::read32(r + 4);
      call_destructor(destructor, element, r6, r7, fr);
      // The count is lowered in the record after each call, so the record keeps matching what is
      // still alive.
      guest::write32(r + 16, guest::read32(r + 16) - 1);
    }
  }
  // A positive flag frees the record itself, not the array. Its address is still returned
  // afterwards, as a number.
  if (delete_flag > 0)
    __dl__FPv(r);
  return carried::result(testing, r);
}

} // namespace game
