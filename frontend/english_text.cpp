// The English lines that take the place of the game's Japanese text lines when
// the english tweak is on, and the glyph source that serves their cells.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bridge/dispatch.h"
#include "diagnostics/hooks.h"
#include "diagnostics/trace.h"
#include "frontend/english.h"
#include "frontend/glyph.h"
#include "frontend/tweaks.h"
#include "runtime/guest.h"
#include "sdk/kit/carried.h"

namespace text {

namespace {

struct EnglishRow {
  uint32_t key;
  const char* text;
};

// Rows in table order. The key is the FNV-1a hash of the Japanese line's
// Shift-JIS bytes as the game stores them.
constexpr EnglishRow kEnglishTextTable[] = {
    {0x1f9462a0, "Sorvane"},
    // pause menu help
    {0x06c92382, "Resume the game."},
    {0x44a526a9, "A: Reset the position   B: Back"},
    // option states
    {0x76ef47e4, "Now: Stereo"},
    {0x5414f294, "Now: 1"},
    // controller settings help
    {0xa84e3e91, ""},
    // main menu help
    {0xa093f3bb, "Start the game."},
    // practice and rankings
    {0xdfedf3f6, "Are you sure?"},
    // button hints
    {0xfda1ce7b, "B: Back"},
    // boot memory-card screen
    {0x41e04453, "Press START to begin."},
    {0x09d45af5, "Press START"},
};

std::vector<render::Glyph>& english_cells() {
  static std::vector<render::Glyph> cells;
  return cells;
}

render::Glyph g_last_glyph;
uint32_t g_last_glyph_buffer = 0;

// Empties the cells when the carried builder returns.
struct CellsInUse {
  ~CellsInUse() { english_cells().clear(); }
};

} // namespace

uint32_t fnv1a(const uint8_t* bytes, std::size_t length) {
  uint32_t h = 0x811C9DC5u;
  for (std::size_t i = 0; i < length; ++i) {
    h ^= bytes[i];
    h *= 0x01000193u;
  }
  return h;
}

std::unordered_map<uint32_t, const char*>& english_lines() {
  static std::unordered_map<uint32_t, const char*> lines = [] {
    std::unordered_map<uint32_t, const char*> m;
    m.max_load_factor(1.0f);
    for (const EnglishRow& row : kEnglishTextTable)
      m.emplace(row.key, row.text);
    return m;
  }();
  return lines;
}

void english_text_table_init() { english_lines(); }

bool glyph(unsigned short code, bool rom_loaded, unsigned buffer, unsigned char (&out)[72]) {
  const auto& cells = english_cells();
  if (code >= kEnglishCellCode && static_cast<std::size_t>(code - kEnglishCellCode) < cells.size())
    g_last_glyph = cells[code - kEnglishCellCode];
  else if (rom_loaded)
    return false;
  else
    render::glyph24(code, g_last_glyph);
  std::memcpy(out, g_last_glyph.bits, sizeof out);
  g_last_glyph_buffer = buffer;
  return true;
}

} // namespace text

namespace game {

uint32_t textLineTexture(unsigned flags, gptr<unsigned char> line) {
  CARRIED_ENTRY("textLineTexture", 0x8C06AB78, flags, line);
  if (tweaks::current()[7] != 1)
    return textLineTexture_game(flags, line);
  // The key of the line up to its NUL, read through the guest memory path.
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0;; ++i) {
    if (i == text::kMaxLine)
      return textLineTexture_game(flags, line);
    const uint8_t b = guest::read8(line.addr + i);
    if (b == 0)
      break;
    bytes.push_back(b);
  }
  const auto& lines = text::english_lines();
  const auto it = lines.find(text::fnv1a(bytes.data(), bytes.size()));
  if (it == lines.end())
    return textLineTexture_game(flags, line);

  diff::own_state();
  auto& cells = text::english_cells();
  cells = render::line24(it->second);
  if (cells.size() > text::kMaxEnglishCells)
    cells.resize(text::kMaxEnglishCells);
  const text::CellsInUse in_use;
  const auto n = static_cast<uint32_t>(cells.size());
  const uint32_t p = guest::sp;
  const uint32_t s = p - ((2 * n) & ~7u) - 8;
  const carried::StackFrame frame(p - s + 256);
  for (uint32_t m = 0; m < n; ++m) {
    guest::write8(s + 2 * m, 0xF0);
    guest::write8(s + 2 * m + 1, static_cast<uint8_t>(0x40 + m));
  }
  guest::write8(s + 2 * n, 0);
  return textLineTexture_game(flags, gptr<unsigned char>(s));
}

void textGlyphCopy(gptr<unsigned char> glyph, int texels, unsigned x, unsigned y, unsigned short width,
                   unsigned short mode) {
  CARRIED_ENTRY("textGlyphCopy", 0x8C06AAA0, glyph, texels, x, y, width, mode);
  if (text::g_last_glyph_buffer == 0 || text::g_last_glyph_buffer != glyph.addr) {
    textGlyphCopy_game(glyph, texels, x, y, width, mode);
    return;
  }
  text::g_last_glyph_buffer = 0;
  diff::own_state();
  const auto base = static_cast<uint32_t>(texels);
  // The texture header's pixel-format byte: ARGB4444.
  guest::write8(base - 8, 2);
  for (uint32_t r = 0; r < 24; ++r) {
    for (uint32_t c = 0; c < 24; ++c) {
      const uint32_t g = text::g_last_glyph.coverage[24 * r + c];
      if (g < 9)
        continue;
      const auto texel = static_cast<uint16_t>((((15 * g + 127) / 255) << 12) | 0x0FFF);
      guest::write16(base + 2 * ((y + r) * width + x + c), texel);
    }
  }
}

} // namespace game

namespace {
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C06AAA0, &game::textGlyphCopy>("textGlyphCopy"),
    bridge::carried<0x8C06AB78, &game::textLineTexture>("textLineTexture"),
};
const bridge::Registrar kRegistrar("english text", kRows);
} // namespace
