/*
 * Turns a guest call record into a native formatter call, copying seven words after the format
 * into a local array, however many the format uses.
 */
#include "bridge/formatted_print.h"

#include <bit>
#include <cstring>

#include "diagnostics/hooks.h"
#include "runtime/types.h"

namespace game {
// The C runtime's native formatters.
void text_printf(float x, float y, uint32_t format, const uint32_t* words, uint32_t count);
uint32_t format_words(gptr<char> buffer, uint32_t format, const uint32_t* words, uint32_t count);
} // namespace game

namespace dispatch {

namespace {

// The textPrintf bridge: its entry hook sees the fourteen words of the call.
void text_printf_bridge(const uint32_t* r, float x, float y, const uint32_t* s) {
  uint8_t testing = 0;
  // The four integer words go only to this hook; the formatter takes none of them.
  diff::enter(testing, "textPrintf", 0x8C06B09Cu, r[0], r[1], r[2], r[3], x, y, s[0], s[1], s[2], s[3], s[4], s[5],
              s[6], s[7]);
  // Destroyed at scope exit, so after the formatter has returned.
  diff::FinishOnExit finish(testing);
  uint32_t words[7];
  std::memcpy(words, s + 1, sizeof words);
  game::text_printf(x, y, s[0], words, 7);
}

} // namespace

// The float words hold bit patterns, so they are reinterpreted, not converted: 0x3F800000 becomes
// 1.0f.
CallResult textPrintf(const CallArgs& args) {
  text_printf_bridge(args.int_words, std::bit_cast<float>(args.float_words[0]),
                     std::bit_cast<float>(args.float_words[1]), args.stack_words);
  return {0, 0};
}

// The 32-bit result fills the low half of the integer result, so r1 reads 0.
CallResult format_words(const CallArgs& args) {
  uint32_t words[7];
  std::memcpy(words, args.stack_words + 1, sizeof words);
  return {game::format_words(gptr<char>(args.int_words[0]), args.stack_words[0], words, 7), 0};
}

} // namespace dispatch
