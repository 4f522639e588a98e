/*
 * Puts into an image what a stage program needs to run: the command table of handler addresses,
 * the float constants at fixed addresses, and the program's own words.
 */
#include "testkit/stage_program.h"

#include "game/stage/globals.h"

namespace testkit {

namespace {

// The position is the table index, so the order must hold: entry 13 is 0x8C0705B8.
constexpr uint32_t kHandlers[kOpCount] = {
    0x8C0703E0, 0x8C0703E4, 0x8C070410, 0x8C070428, 0x8C070450, 0x8C070470, 0x8C07049C, 0x8C0704BC, 0x8C07054C,
    0x8C070560, 0x8C070574, 0x8C070588, 0x8C0705A0, 0x8C0705B8, 0x8C0705F4, 0x8C070630, 0x8C07066C, 0x8C0706A8,
    0x8C0706E4, 0x8C070700, 0x8C07073C, 0x8C070780, 0x8C0707BC, 0x8C0707C8, 0x8C070804, 0x8C07083C, 0x8C070904,
};

} // namespace

void install_stage_commands(ImageData& image) {
  for (uint32_t i = 0; i < kOpCount; ++i)
    image.u32(game::stage::kStageCommands + 4 * i, kHandlers[i], "stage command table");
  image.f32(0x8C070494, kWaitScrollK, "wait-scroll K");
  // These addresses lie one each between the starts of entries 13 to 18; only the first takes
  // kCallAtK.
  for (const uint32_t k : {0x8C0705E8u, 0x8C070624u, 0x8C070660u, 0x8C07069Cu, 0x8C0706D8u})
    image.f32(k, k == 0x8C0705E8u ? kCallAtK : kAtK, "call-at K");
  image.f32(0x8C0706FC, kSetFloatK, "set-float K");
  for (const uint32_t k : {0x8C070730u, 0x8C0707B0u, 0x8C0707F8u, 0x8C07086Cu})
    image.f32(k, kAtK, "at-form K");
  image.f32(0x8C070774, kEaseFloatK, "ease-float K");
  image.f32(0x8C070930, kStopScrollK, "stop-scroll K");
  image.f32(0x8C06EF70, 0.5f, "ease-float weight");
  image.f32(0x8C06EE2C, 0.5f, "ease-word weight");
}

// Words go out 4 bytes apart: three at 0x8C0F0000 end with the one at 0x8C0F0008. The caller's own
// address does not advance, and an empty list writes nothing.
void stage_program(ImageData& image, uint32_t at, std::initializer_list<uint32_t> words) {
  for (const uint32_t w : words) {
    image.u32(at, w, "stage program");
    at += 4;
  }
}

} // namespace testkit
