// English pages painted over the game's own text pictures (mode select,
// poems, dialogue, tutorial and profiles) before their textures are uploaded,
// looked up by the content hash of the texture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/english.h"
#include "frontend/glyph_font.h"
#include "hardware/rounding.h"

namespace render {

namespace {

// Pages whose English texts are known. A page is listed only with every
// element it clears or draws, so that no Japanese text is erased without its
// English replacement.
const std::vector<EnglishPage>& pages() {
  static const std::vector<EnglishPage> p = {
      // The mode-select heading. Its second strip, the control hint, is left
      // out while its text is missing, so the hint keeps its Japanese.
      {0x29cd3aabcd8027c7ull,
       {},
       {},
       {{{{0, 0, 128, 24}, {0, 24, 120, 24}, {0, 48, 64, 24}}, "Please choose a game mode", 19.0f, 0}},
       {},
       {},
       {}},
      // The tutorial heading over two boxes.
      {0x65f2bc837f661916ull, {}, {}, {{{{0, 0, 128, 32}, {0, 48, 88, 32}}, "How to Play", 24.0f, 1}}, {}, {}, {}},
  };
  return p;
}

HostFont* mincho(bool bold) { return HostFont::family("IPAMincho", bold); }

// Width of the text at the given size, for the line wrapping in draw_flow and draw_profile.
// Without a font, or when the text does not decode, it gives 0; english_line then returns blank
// coverage for the same reasons.
double measure(const std::string& text, bool bold, double size) {
  HostFont* font = mincho(bold);
  std::u32string points;
  if (font == nullptr || !utf8_to_u32(text, points))
    return 0;
  return font->width(points, size);
}

// Returns at least one part, even for an empty text, and keeps empty parts between neighbouring
// separators: "a", two spaces and "b" give "a", "" and "b".
std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
      return parts;
    start = end + 1;
  }
}

// Clipped writes into the image.
struct Canvas {
  EnglishImage& image;
  bool inside(long x, long y) const {
    return x >= 0 && y >= 0 && x < static_cast<long>(image.width) && y < static_cast<long>(image.height);
  }
  // Does no bounds check: callers test inside() first, clamp the coordinates, or have the whole
  // rectangle checked beforehand as draw_profile does.
  unsigned& at(long x, long y) const {
    return image.pixels[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)];
  }
  void clear(long x, long y, long w, long h) const {
    for (long r = y; r < y + h; ++r)
      for (long c = x; c < x + w; ++c)
        if (inside(c, r))
          at(c, r) = 0;
  }
  // Stores white with the coverage as its alpha, replacing the pixel instead of blending with it.
  // Zero coverage leaves the pixel as it was, so boxes have to be cleared before text is drawn
  // over them.
  void cover(long x, long y, uint8_t a) const {
    if (a != 0 && inside(x, y))
      at(x, y) = (static_cast<unsigned>(a) << 24) | 0x00FFFFFFu;
  }
};

// Draws each line in its own band, and english_line shrinks each one separately, so lines of one
// block can end up at different sizes.
void draw_block(const EnglishBlock& b, const Canvas& out) {
  out.clear(b.x, b.y, b.w, b.h);
  const auto rows = static_cast<unsigned>(b.step);
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    const std::vector<uint8_t> line = english_line(b.lines[i], b.w, rows, true, false, b.size);
    // The fractional step is multiplied by the index before truncation, so rounding does not add
    // up. With a step of 20.5 each band is 20 rows high and the bands start 0, 20 and 41 rows
    // below b.y.
    const auto top = static_cast<long>(static_cast<float>(b.y) + b.step * static_cast<float>(i));
    for (unsigned r = 0; r < rows; ++r) {
      const long y = top + static_cast<long>(r);
      if (y >= static_cast<long>(b.y + b.h))
        break;
      for (unsigned c = 0; c < b.w; ++c)
        out.cover(static_cast<long>(b.x + c), y, line[static_cast<std::size_t>(r) * b.w + c]);
    }
  }
}

// Wraps one text over an area that the texture holds in two places. The layout happens on a canvas
// whose origin is the main box; the piece sits on that canvas at (cx, cy) with size pw by ph, but
// its pixels lie in the texture at (px, py).
void draw_flow(const EnglishFlow& f, const Canvas& out) {
  const std::vector<std::string> words = split(f.text, ' ');
  std::vector<std::string> lines;
  long lh = 0;
  float size = f.size;
  bool fitted = false;
  // Tries sizes downward by half points until all words are placed. The break on success leaves
  // the loop before the decrement, so size and lh still belong to the wrapping held in lines.
  for (; size >= 6.0f && !fitted; size -= 0.5f) {
    lh = std::lround(static_cast<double>(size) * 4.0 / 3.0);
    lines.clear();
    std::size_t next = 0;
    // The line height follows the size, 24 rows at size 18, and the last line may pass the bottom
    // of the main box by one row.
    for (long top = 0; next < words.size() && top + lh <= static_cast<long>(f.h) + 1; top += lh) {
      const long bottom = top + lh;
      // True when the piece spans the line's band to within 3 rows at either end, which lets the
      // line run on into the piece. With 24-row lines and a piece at cy 24 and ph 24, the first
      // line stays in the main box and the second may use the piece.
      const bool by_piece = !(f.cy + f.ph < bottom - 3 || top + 3 < f.cy);
      const double avail = by_piece ? f.cx + f.pw - 4 : static_cast<double>(f.w) - 4;
      // The first word is taken without measuring, so each line uses up at least one word and the
      // loop advances even when a word is too wide.
      std::string line = words[next++];
      while (next < words.size() && measure(line + " " + words[next], false, size) <= avail)
        line += " " + words[next++];
      lines.push_back(line);
    }
    fitted = next >= words.size();
    if (fitted)
      break;
  }
  // The canvas must hold both the main box and the piece, so it takes the larger extent in each
  // direction.
  const long W = std::max<long>(f.w, f.cx + f.pw), H = std::max<long>(f.h, f.cy + f.ph);
  if (W <= 0 || H <= 0)
    return;
  std::vector<uint8_t> canvas(static_cast<std::size_t>(W * H), 0);
  if (fitted) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::vector<uint8_t> line =
          english_line(lines[k], static_cast<unsigned>(W), static_cast<unsigned>(lh), true, false, size);
      for (long r = 0; r < lh; ++r) {
        const long y = static_cast<long>(k) * lh + r;
        if (y >= H)
          break;
        // Line rows and canvas rows are both W bytes wide, so a whole row can be copied at once.
        // Bands do not overlap, as line k starts at row k * lh.
        std::memcpy(&canvas[static_cast<std::size_t>(y * W)], &line[static_cast<std::size_t>(r * W)],
                    static_cast<std::size_t>(W));
      }
    }
    // The glow is applied before the canvas is cut up, so it carries on across the seam between
    // main box and piece.
    glow(canvas, static_cast<unsigned>(W), static_cast<unsigned>(H));
  }
  // Both places are cleared before either is painted; clearing the piece later could wipe text
  // already drawn if the two rectangles touched the same pixels.
  out.clear(f.x, f.y, f.w, f.h);
  out.clear(f.px, f.py, f.pw, f.ph);
  for (long r = 0; r < static_cast<long>(f.h); ++r)
    for (long c = 0; c < static_cast<long>(f.w); ++c)
      out.cover(f.x + c, f.y + r, canvas[static_cast<std::size_t>(r * W + c)]);
  for (long m = 0; m < f.ph; ++m)
    for (long c = 0; c < f.pw; ++c) {
      const long cx = f.cx + c, cy = f.cy + m;
      // Columns left of f.w belong to the main box, painted above, so the piece takes only the
      // canvas to the right of it.
      if (cx >= static_cast<long>(f.w) && cx < W && cy >= 0 && cy < H)
        out.cover(f.px + c, f.py + m, canvas[static_cast<std::size_t>(cy * W + cx)]);
    }
}

// Fills the marked pixels of the rectangle from their surroundings.
void erase_text(const EnglishProfile& p, const Canvas& out) {
  const long w = p.w, h = p.h, gw = w + 2, gh = h + 2;
  std::vector<uint8_t> green(static_cast<std::size_t>(w * h)), mark(static_cast<std::size_t>(w * h), 0);
  for (long r = 0; r < h; ++r)
    for (long c = 0; c < w; ++c)
      green[static_cast<std::size_t>(r * w + c)] = ((out.at(p.x + c, p.y + r) >> 8) & 0xFF) > 40;
  for (long r = 0; r < h; ++r)
    for (long c = 0; c < w; ++c) {
      if (!green[static_cast<std::size_t>(r * w + c)])
        continue;
      // The mark grows by two pixels in each direction, so that dim edges of the strokes below the
      // threshold are replaced too and do not leak into the fill.
      for (long dr = -2; dr <= 2; ++dr)
        for (long dc = -2; dc <= 2; ++dc)
          if (r + dr >= 0 && r + dr < h && c + dc >= 0 && c + dc < w)
            mark[static_cast<std::size_t>((r + dr) * w + c + dc)] = 1;
    }
  // The grid with a one-pixel border, taken from the image (clamped at its edges).
  std::vector<float> grid(static_cast<std::size_t>(gw * gh * 3));
  // Grid coordinates are one more than rectangle coordinates, because row 0 and column 0 are the
  // border.
  auto cell = [&](long gr, long gc) { return &grid[static_cast<std::size_t>((gr * gw + gc) * 3)]; };
  double sum[3] = {};
  long known = 0;
  for (long gr = 0; gr < gh; ++gr)
    for (long gc = 0; gc < gw; ++gc) {
      const long x = std::clamp<long>(p.x + gc - 1, 0, out.image.width - 1);
      const long y = std::clamp<long>(p.y + gr - 1, 0, out.image.height - 1);
      const unsigned px = out.at(x, y);
      float* g = cell(gr, gc);
      for (int k = 0; k < 3; ++k)
        g[k] = static_cast<float>((px >> (8 * k)) & 0xFF);
      // Border cells are never marked, so they always count as known. The mean below therefore
      // never divides by zero, even when the whole rectangle is marked.
      const bool inner = gr >= 1 && gr <= h && gc >= 1 && gc <= w;
      if (!inner || !mark[static_cast<std::size_t>((gr - 1) * w + gc - 1)]) {
        for (int k = 0; k < 3; ++k)
          sum[k] += g[k];
        ++known;
      }
    }
  // Marked pixels start from the mean of the unmarked ones.
  for (long r = 0; r < h; ++r)
    for (long c = 0; c < w; ++c)
      if (mark[static_cast<std::size_t>(r * w + c)])
        for (int k = 0; k < 3; ++k)
          cell(r + 1, c + 1)[k] = static_cast<float>(sum[k] / static_cast<double>(known));
  // Each pass sets a marked cell to the mean of its four neighbours, in place, so later cells
  // already use the new values. Unmarked cells and the border stay fixed and hold the fill to the
  // surrounding picture; the border also lets edge cells read four neighbours without a test.
  for (int pass = 0; pass < 100; ++pass)
    for (long r = 0; r < h; ++r)
      for (long c = 0; c < w; ++c) {
        if (!mark[static_cast<std::size_t>(r * w + c)])
          continue;
        float* g = cell(r + 1, c + 1);
        for (int k = 0; k < 3; ++k)
          g[k] = (cell(r, c + 1)[k] + cell(r + 2, c + 1)[k] + cell(r + 1, c)[k] + cell(r + 1, c + 2)[k]) / 4.0f;
      }
  for (long r = 0; r < h; ++r)
    for (long c = 0; c < w; ++c) {
      if (!mark[static_cast<std::size_t>(r * w + c)])
        continue;
      const float* g = cell(r + 1, c + 1);
      unsigned px = 0xFF000000u;
      for (int k = 0; k < 3; ++k)
        px |= static_cast<unsigned>(std::clamp(std::lround(g[k]), 0L, 255L)) << (8 * k);
      out.at(p.x + c, p.y + r) = px;
    }
}

// Replaces the text on a picture background: erases the old text, wraps the new one in bold, then
// blends it in with a dark outline. A rectangle that is empty, leaves the image or wraps around in
// 32 bits is skipped before a pixel is touched.
void draw_profile(const EnglishProfile& p, const Canvas& out) {
  if (p.w == 0 || p.h == 0 || p.x + p.w > out.image.width || p.y + p.h > out.image.height || p.x + p.w < p.x ||
      p.y + p.h < p.y)
    return;
  erase_text(p, out);
  std::vector<std::string> lines;
  float size = p.size;
  for (;;) {
    lines.clear();
    for (const std::string& paragraph : split(p.text, '\n')) {
      const std::vector<std::string> words = split(paragraph, ' ');
      std::size_t next = 0;
      while (next < words.size()) {
        std::string line = words[next++];
        while (next < words.size() && measure(line + " " + words[next], true, size) <= static_cast<double>(p.w) - 4)
          line += " " + words[next++];
        lines.push_back(line);
      }
    }
    // The line height is fixed, so a smaller size helps only by fitting more words on a line. The
    // search stops before going below 6, and rows past the rectangle are then cut off.
    if (lines.size() * p.line_height <= p.h || size - 0.5f < 6.0f)
      break;
    size -= 0.5f;
  }
  std::vector<uint8_t> canvas(static_cast<std::size_t>(p.w) * p.h, 0);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<uint8_t> line = english_line(lines[k], p.w, p.line_height, true, true, size);
    for (unsigned r = 0; r < p.line_height; ++r) {
      const std::size_t y = k * p.line_height + r;
      if (y >= p.h)
        break;
      std::memcpy(&canvas[y * p.w], &line[static_cast<std::size_t>(r) * p.w], p.w);
    }
  }
  for (long r = 0; r < static_cast<long>(p.h); ++r)
    for (long c = 0; c < static_cast<long>(p.w); ++c) {
      // The strongest coverage among the pixel and its neighbours sets the darkening, which gives
      // the letters an outline one pixel wide.
      unsigned m = 0;
      for (long dr = -1; dr <= 1; ++dr)
        for (long dc = -1; dc <= 1; ++dc)
          if (r + dr >= 0 && r + dr < static_cast<long>(p.h) && c + dc >= 0 && c + dc < static_cast<long>(p.w))
            m = std::max<unsigned>(m, canvas[static_cast<std::size_t>((r + dr) * p.w + c + dc)]);
      const unsigned a = canvas[static_cast<std::size_t>(r * p.w + c)], d = 3 * m / 4;
      unsigned& px = out.at(p.x + c, p.y + r);
      unsigned result = 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        unsigned v = (px >> (8 * k)) & 0xFF;
        // Darkens first, then blends towards white by the pixel's own coverage. For a channel of
        // 200 with m at 255, d is 191 and the value falls to 50; it stays 50 where a is 0 and
        // becomes 255 where a is 255.
        v = v * (255 - d) / 255;
        v = v + (255 - v) * a / 255;
        result |= v << (8 * k);
      }
      px = result;
    }
}

// Draws one centred line as wide as all boxes together and cuts it over them in list order, so the
// order of the boxes is the reading order. The offset o is where the current box starts in the
// line.
void draw_strip(const EnglishStrip& s, const Canvas& out) {
  unsigned W = 0, H = 0;
  for (const EnglishRect& b : s.boxes) {
    W += b.w;
    H = std::max(H, b.h);
  }
  std::vector<uint8_t> strip = english_line(s.text, W, H, false, false, s.size);
  if (s.glow != 0)
    glow(strip, W, H);
  unsigned o = 0;
  for (const EnglishRect& b : s.boxes) {
    out.clear(b.x, b.y, b.w, b.h);
    for (unsigned r = 0; r < b.h && r < H; ++r)
      for (unsigned c = 0; c < b.w; ++c)
        out.cover(static_cast<long>(b.x + c), static_cast<long>(b.y + r),
                  strip[static_cast<std::size_t>(r) * W + o + c]);
    o += b.w;
  }
}

} // namespace

std::vector<uint8_t> english_line(const std::string& text, unsigned width, unsigned height, bool left, bool bold,
                                  float size) {
  std::vector<uint8_t> out(static_cast<std::size_t>(width) * height, 0);
  std::u32string points;
  HostFont* font = mincho(bold);
  if (font == nullptr || !utf8_to_u32(text, points) || width == 0 || height == 0)
    return out;
  orvel::sh4::NearestRounding nearest;
  double t = font->width(points, size);
  // Shrinks until the text leaves 4 pixels spare or the next step would go below 6. Text still too
  // wide is drawn at the last size.
  while (width < t + 4 && size - 0.5f >= 6.0f) {
    size -= 0.5f;
    t = font->width(points, size);
  }
  const double x = left ? 1.0 : (width - t) / 2;
  // Capitals centred: the baseline lies (height - cap height) / 2 above the bottom.
  const double baseline = height - (height - font->cap_height(size)) / 2;
  font->draw(points, size, x, baseline, out.data(), static_cast<int>(width), static_cast<int>(height));
  return out;
}

void glow(std::vector<uint8_t>& coverage, unsigned width, unsigned height) {
  if (coverage.size() < static_cast<std::size_t>(width) * height)
    return;
  // Sums are taken from a copy, since the loop overwrites coverage and would otherwise spread
  // values it had already raised.
  const std::vector<uint8_t> before = coverage;
  for (long r = 0; r < static_cast<long>(height); ++r)
    for (long c = 0; c < static_cast<long>(width); ++c) {
      unsigned sum = 0, n = 0;
      for (long dr = -2; dr <= 2; ++dr)
        for (long dc = -2; dc <= 2; ++dc)
          if (r + dr >= 0 && r + dr < static_cast<long>(height) && c + dc >= 0 && c + dc < static_cast<long>(width)) {
            sum += before[static_cast<std::size_t>((r + dr) * width + c + dc)];
            ++n;
          }
      uint8_t& p = coverage[static_cast<std::size_t>(r * width + c)];
      // Two thirds of the mean over the neighbours that exist, but never less than the pixel had,
      // so letters keep their strength. An empty pixel whose neighbours add up to 2550 over 25
      // gets 68.
      p = static_cast<uint8_t>(std::max<unsigned>(p, 2 * sum / (3 * n)));
    }
}

void draw_page(const EnglishPage& page, EnglishImage image) {
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
    return;
  const Canvas out{image};
  for (const EnglishRect& r : page.clears)
    out.clear(r.x, r.y, r.w, r.h);
  for (const EnglishShift& s : page.shifts) {
    // The source is copied before it is cleared, so the two rectangles may overlap. The target
    // column is computed in 32 bits and wraps, so a dx of 0xFFFFFFFC moves the area 4 pixels left.
    std::vector<unsigned> copy(static_cast<std::size_t>(s.w) * s.h, 0);
    for (unsigned r = 0; r < s.h; ++r)
      for (unsigned c = 0; c < s.w; ++c)
        if (out.inside(s.x + c, s.y + r))
          copy[static_cast<std::size_t>(r) * s.w + c] = out.at(s.x + c, s.y + r);
    out.clear(s.x, s.y, s.w, s.h);
    for (unsigned r = 0; r < s.h; ++r)
      for (unsigned c = 0; c < s.w; ++c)
        if (out.inside(static_cast<long>(s.x + c + s.dx), s.y + r))
          out.at(s.x + c + s.dx, s.y + r) = copy[static_cast<std::size_t>(r) * s.w + c];
  }
  for (const EnglishBlock& b : page.blocks)
    draw_block(b, out);
  for (const EnglishFlow& f : page.flows)
    draw_flow(f, out);
  for (const EnglishProfile& p : page.profiles)
    draw_profile(p, out);
  for (const EnglishStrip& s : page.strips)
    draw_strip(s, out);
}

// The pointer refers to the static list, which is not changed after it is built, so it stays valid
// while the program runs.
const EnglishPage* english_page(unsigned long long key) {
  for (const EnglishPage& p : pages())
    if (p.key == key)
      return &p;
  return nullptr;
}

bool has_english(unsigned long long key) { return english_page(key) != nullptr; }

void write_english(unsigned long long key, unsigned width, unsigned height, std::vector<unsigned>& pixels) {
  const EnglishPage* page = english_page(key);
  if (page == nullptr || pixels.size() < static_cast<std::size_t>(width) * height)
    return;
  draw_page(*page, {width, height, pixels});
}

} // namespace render
