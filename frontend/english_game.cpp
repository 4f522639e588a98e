// Stand-ins for the carried text functions that the English hooks wrap, until
// the game's own carried versions are linked: each runs the function's machine
// code on the interpreter. They are weak, so the carried definitions replace
// them.
#include "bridge/stub.h"
#include "frontend/english.h"

namespace game {

[[gnu::weak]] uint32_t textLineTexture_game(unsigned flags, gptr<unsigned char> line) {
  return bridge::run_stub<0x8C06AB78>(flags, line).r0();
}

[[gnu::weak]] void textGlyphCopy_game(gptr<unsigned char> glyph, int texels, unsigned x, unsigned y,
                                      unsigned short width, unsigned short mode) {
  bridge::run_stub<0x8C06AAA0>(glyph, texels, x, y, width, mode);
}

} // namespace game
