// The English text: the table of English lines for the game's Japanese text
// lines and the hooks that draw them, the glyph source of the system font, and
// the English pages painted over the game's own text pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/types.h"

namespace text {

// FNV-1a, 32 bits, over a byte string.
uint32_t fnv1a(const uint8_t* bytes, std::size_t length);

// The English lines by the FNV-1a key of the Japanese line's Shift-JIS bytes.
// Built once from the table on first use; the program never changes it (tests
// add rows for their fixture lines).
std::unordered_map<uint32_t, const char*>& english_lines();
void english_text_table_init();

// The glyph of a character for the game's glyph fetch. True with out filled:
// a cell of the English line being drawn (codes 0xF040 upward), or, with no
// boot ROM font, the character drawn with the host's fonts; false when the
// caller is to take the glyph from the ROM font. buffer is the guest address
// the caller copies out to.
bool glyph(unsigned short code, bool rom_loaded, unsigned buffer, unsigned char (&out)[72]);

// The code that stands for cell n of the English line being drawn. An English
// line keeps its first 42 cells: a wider line would need a texture 2048
// texels wide, which the texture manager refuses.
inline constexpr uint16_t kEnglishCellCode = 0xF040;
inline constexpr std::size_t kMaxEnglishCells = 42;

// Longest Japanese line the hook hashes; a longer or unterminated one is not
// looked up.
inline constexpr uint32_t kMaxLine = 4096;

} // namespace text

namespace game {

// Native hooks on the game's text-line road.
uint32_t textLineTexture(unsigned flags, gptr<unsigned char> line);
void textGlyphCopy(gptr<unsigned char> glyph, int texels, unsigned x, unsigned y, unsigned short width,
                   unsigned short mode);
// The carried functions they wrap.
uint32_t textLineTexture_game(unsigned flags, gptr<unsigned char> line);
void textGlyphCopy_game(gptr<unsigned char> glyph, int texels, unsigned x, unsigned y, unsigned short width,
                        unsigned short mode);

} // namespace game

namespace render {

// --- English pages over the game's text pictures ---

struct EnglishRect {
  uint32_t x, y, w, h;
};
struct EnglishShift {
  uint32_t x, y, w, h, dx;
};
struct EnglishStrip {
  std::vector<EnglishRect> boxes;
  const char* text;
  float size;
  uint8_t glow;
};
struct EnglishBlock {
  uint32_t x, y, w, h;
  float size;
  float step;
  std::vector<const char*> lines;
};
struct EnglishFlow {
  uint32_t x, y, w, h;
  uint32_t px, py;
  int32_t pw, ph;
  int32_t cx, cy;
  const char* text;
  float size;
};
struct EnglishProfile {
  uint32_t x, y, w, h;
  const char* text;
  float size;
  uint32_t line_height;
};

struct EnglishPage {
  unsigned long long key;
  std::vector<EnglishRect> clears;
  std::vector<EnglishShift> shifts;
  std::vector<EnglishStrip> strips;
  std::vector<EnglishBlock> blocks;
  std::vector<EnglishFlow> flows;
  std::vector<EnglishProfile> profiles;
};

// The page of a texture's content hash; null when there is none.
const EnglishPage* english_page(unsigned long long key);
bool has_english(unsigned long long key);
void write_english(unsigned long long key, unsigned width, unsigned height, std::vector<unsigned>& pixels);

// One line of English as width x height bytes of coverage, row-major: the
// size lowered by half points until it fits (not below 6), left-aligned at
// x = 1 or centred, capitals centred vertically.
std::vector<uint8_t> english_line(const std::string& text, unsigned width, unsigned height, bool left, bool bold,
                                  float size);

// The steps of write_english, each on an image of width x height pixels.
struct EnglishImage {
  unsigned width, height;
  std::vector<unsigned>& pixels;
};
void glow(std::vector<uint8_t>& coverage, unsigned width, unsigned height);
void draw_page(const EnglishPage& page, EnglishImage image);

} // namespace render
