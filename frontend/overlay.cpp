/*
 * Paints boxes and lines of text in software into an array of premultiplied pixels. begin has to
 * come first, because without a canvas box and text draw nothing. Both convert their colour once
 * and pass the pixels they cover through blend. Text loads its font on first use, found by
 * fontconfig and opened by FreeType, then decodes the line and moves a pen along it, taking
 * rendered glyphs from a cache in Font. When no font loads, text measures 0 and boxes still work.
 */
#include "frontend/overlay.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace render {

// The overlay's font: the bold monospaced face found through fontconfig.
struct Overlay::Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  float size = 0; // pixels the face is set to

  // Rendered glyphs by code point, size and quarter-pixel position.
  struct Glyph {
    long left = 0, top = 0; // of the bitmap, from the pen position in whole pixels
    unsigned width = 0, rows = 0;
    std::vector<uint8_t> coverage;
    FT_Pos advance = 0; // 26.6
    bool ok = false;
  };
  std::unordered_map<uint64_t, Glyph> glyphs;

  // The key packs the code point into bits 0-20, the size in 64ths of a pixel from bit 21, and the
  // two quarter-pixel steps at bits 45 and 47. A fraction fx of 37 becomes step 2, half a pixel.
  // The returned reference lasts only until a later call empties the cache, so use it before
  // asking for another glyph.
  const Glyph& glyph(char32_t cp, FT_Pos fx, FT_Pos fy) {
    const uint64_t key = uint64_t{cp} | static_cast<uint64_t>(std::lround(size * 64)) << 21 |
                         static_cast<uint64_t>(fx >> 4) << 45 | static_cast<uint64_t>(fy >> 4) << 47;
    if (auto it = glyphs.find(key); it != glyphs.end())
      return it->second;
    if (glyphs.size() >= 4096)
      glyphs.clear();
    // The entry exists before loading, so a glyph that fails stays cached with ok false and is not
    // loaded again on the next draw.
    Glyph& g = glyphs[key];
    // FreeType's y axis points up while the canvas's points down, hence the minus.
    FT_Vector delta{fx & ~FT_Pos{15}, -(fy & ~FT_Pos{15})};
    FT_Set_Transform(face, nullptr, &delta);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.ok = true;
      g.advance = slot->advance.x;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      // A space has no pixels but keeps ok and its advance, so the pen still moves.
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
        g.width = bm.width;
        g.rows = bm.rows;
        g.coverage.resize(size_t{bm.width} * bm.rows);
        for (unsigned r = 0; r < bm.rows; ++r)
          std::copy_n(bm.buffer + static_cast<long>(r) * bm.pitch, bm.width, g.coverage.data() + size_t{r} * bm.width);
      }
    }
    FT_Set_Transform(face, nullptr, nullptr);
    return g;
  }

  // A face belongs to its library and has to go first; either may be null after a failed setup.
  ~Font() {
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }

  // At 72 dpi a point is a pixel, so the size is passed in 64ths of a pixel, at least one whole
  // pixel. The size field changes only on success, so a failed size is tried again.
  bool set_size(float pixels) {
    if (pixels == size)
      return true;
    FT_F26Dot6 s = static_cast<FT_F26Dot6>(std::lround(pixels * 64));
    if (s < 64)
      s = 64;
    if (FT_Set_Char_Size(face, 0, s, 72, 72) != 0)
      return false;
    size = pixels;
    return true;
  }
};

namespace {

constexpr const char* kFontPattern = "DejaVu Sans Mono:style=Bold";
// Larger text than any window shows is not drawn (it would only fill the glyph cache).
constexpr float kLargestSize = 2048;

// The file and face index fontconfig chooses for the pattern.
bool find_font(std::string& file, int& index) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config)
    return false;
  bool found = false;
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern))) {
    // Both substitutions have to run before the match. fontconfig returns its nearest font, which
    // need not be the one named.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // path points into match, so it is copied before match is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
          index = 0;
        found = true;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

// Colour word to premultiplied form.
uint32_t premultiply(uint32_t colour) {
  // Adding 127 rounds to nearest: 0xe0101010 gives (16 * 224 + 127) / 255 = 14 for each colour,
  // with alpha unchanged.
  const uint32_t a = colour >> 24;
  auto channel = [&](unsigned shift) { return (((colour >> shift) & 0xFF) * a + 127) / 255; };
  return channel(0) | channel(8) << 8 | channel(16) << 16 | a << 24;
}

} // namespace

bool decode_utf8(const std::string& text, std::vector<char32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    char32_t cp;
    size_t extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (n - i <= extra)
      return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        return false;
      cp = cp << 6 | (s[i + k] & 0x3F);
    }
    // The least code point for each length, which refuses overlong forms: C0 80 decodes to 0,
    // below 0x80.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

Overlay::Overlay() = default;
Overlay::~Overlay() = default;

void Overlay::begin(uint32_t w, uint32_t h) {
  // The canvas_ test matters when the first size is 0 x 0, which equals the initial fields.
  if (w != width || h != height || !canvas_) {
    pixels.assign(size_t{w} * h, 0);
    width = w;
    height = h;
    canvas_ = true;
  }
  std::fill(pixels.begin(), pixels.end(), 0u);
  used = true;
}

namespace {

// x / 255 rounded to nearest, exact for x in 0..255 x 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

} // namespace

void Overlay::blend(uint32_t& pixel, uint32_t colour, unsigned coverage) const {
  // Source over destination, both premultiplied.
  if (coverage != 255) {
    uint32_t scaled = 0;
    for (int c = 0; c < 4; ++c)
      scaled |= div255(((colour >> (8 * c)) & 0xFF) * coverage) << (8 * c);
    colour = scaled;
  }
  const uint32_t keep = 255 - (colour >> 24);
  // An opaque source hides the pixel and an empty pixel adds nothing, so both cases end in the
  // source colour itself.
  if (keep == 0 || pixel == 0) {
    pixel = colour;
    return;
  }
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    const uint32_t v = ((colour >> (8 * c)) & 0xFF) + div255(((pixel >> (8 * c)) & 0xFF) * keep);
    out |= std::min<uint32_t>(255, v) << (8 * c);
  }
  pixel = out;
}

void Overlay::box(float x, float y, float w, float h, uint32_t colour) {
  if (!canvas_ || !(w > 0) || !(h > 0))
    return;
  // Pixels whose centres lie inside the rectangle.
  auto clampi = [](float v, uint32_t limit) {
    // Written as !(v > 0) so that NaN also becomes 0; large values are cut before lround. Boxes
    // that share an edge round it to the same pixel, leaving neither gap nor overlap.
    if (!(v > 0))
      return 0L;
    if (v >= static_cast<float>(limit))
      return static_cast<long>(limit);
    return static_cast<long>(std::lround(v));
  };
  const long x0 = clampi(x, width), x1 = clampi(x + w, width);
  const long y0 = clampi(y, height), y1 = clampi(y + h, height);
  const uint32_t pm = premultiply(colour);
  for (long row = y0; row < y1; ++row)
    for (long col = x0; col < x1; ++col)
      blend(pixels[static_cast<size_t>(row) * width + static_cast<size_t>(col)], pm, 255);
}

// Loads on first use and remembers a failure, so the search and the message happen once. ~Font
// releases whatever a half-finished load had opened.
Overlay::Font* Overlay::font() {
  if (font_)
    return font_.get();
  if (font_failed_)
    return nullptr;
  auto f = std::make_unique<Font>();
  std::string file;
  int index = 0;
  if (!find_font(file, index) || FT_Init_FreeType(&f->library) != 0 ||
      FT_New_Face(f->library, file.c_str(), index, &f->face) != 0) {
    std::fprintf(stderr, "window: no font for the overlay text (%s)\n", kFontPattern);
    font_failed_ = true;
    return nullptr;
  }
  font_ = std::move(f);
  return font_.get();
}

// A glyph that failed to load adds 0 here and is skipped in text, so both report the same width.
float Overlay::text_width(const std::string& line, float size) {
  Font* f = font();
  if (!f || !(size > 0 && size <= kLargestSize) || !f->set_size(size))
    return 0;
  std::vector<char32_t> points;
  if (!decode_utf8(line, points))
    points = {U'?'};
  FT_Pos advance = 0;
  for (char32_t cp : points)
    advance += f->glyph(cp, 0, 0).advance;
  return static_cast<float>(advance) / 64.0f;
}

float Overlay::text(float x, float y, const std::string& line, float size, uint32_t colour) {
  if (!canvas_)
    return 0;
  // Far outside any canvas (or not a number): nothing to draw.
  if (!(std::fabs(x) < 1e6f && std::fabs(y) < 1e6f))
    return text_width(line, size);
  Font* f = font();
  if (!f || !(size > 0 && size <= kLargestSize) || !f->set_size(size))
    return 0;
  std::vector<char32_t> points;
  if (!decode_utf8(line, points))
    points = {U'?'};
  const uint32_t pm = premultiply(colour);
  // Read after set_size, since these metrics belong to the size now set on the face.
  const double ascent = static_cast<double>(f->face->size->metrics.ascender) / 64.0;
  // Pen position in 26.6 fixed point; its fraction, to a quarter pixel, goes to
  // FreeType as a translation so glyphs sit at their typographic positions.
  const double baseline = y + ascent;
  // An x of 12.7 becomes 813 units: whole pixel 12 and fraction 45, which glyph lowers to 32, so
  // the letter is drawn at 12.5. The pen keeps the full 813, so this loss does not build up along
  // the line.
  FT_Pos pen = static_cast<FT_Pos>(std::lround(x * 64.0));
  const FT_Pos base_y = static_cast<FT_Pos>(std::lround(baseline * 64.0));
  const FT_Pos start = pen;
  for (char32_t cp : points) {
    const Font::Glyph& g = f->glyph(cp, pen & 63, base_y & 63);
    if (!g.ok)
      continue;
    // The shift rounds down for negative positions too, so text that starts off the left or top
    // edge keeps its place and is clipped pixel by pixel.
    const long left = (pen >> 6) + g.left;
    const long top = (base_y >> 6) - g.top;
    for (unsigned r = 0; r < g.rows; ++r) {
      const long row = top + static_cast<long>(r);
      if (row < 0 || row >= static_cast<long>(height))
        continue;
      const uint8_t* src = g.coverage.data() + size_t{r} * g.width;
      for (unsigned c = 0; c < g.width; ++c) {
        const long col = left + static_cast<long>(c);
        if (col < 0 || col >= static_cast<long>(width) || src[c] == 0)
          continue;
        blend(pixels[static_cast<size_t>(row) * width + static_cast<size_t>(col)], pm, src[c]);
      }
    }
    pen += g.advance;
  }
  return static_cast<float>(pen - start) / 64.0f;
}

} // namespace render
