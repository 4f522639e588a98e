// The overlay canvas: the FPS line and the menu pages are drawn here as boxes
// and lines of text, then handed to the renderer as an RGBA image that is
// blended over the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

class Overlay {
public:
  Overlay();
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // One word per pixel, red in the low byte, then green, blue and alpha, with
  // the colour premultiplied by alpha; rows from the top.
  std::vector<uint32_t> pixels;
  uint32_t width = 0;
  uint32_t height = 0;
  // Drawn since it was last removed from the renderer.
  bool used = false;

  // Makes the canvas width x height (keeping it when the size is unchanged),
  // clears every pixel to 0 and sets used.
  void begin(uint32_t width, uint32_t height);
  // Colour words: red bits 0-7, green 8-15, blue 16-23, alpha 24-31, not
  // premultiplied. Coordinates are canvas pixels, origin top left, y down.
  void box(float x, float y, float width, float height, uint32_t colour);
  // The typographic width of one line of text at size pixels.
  float text_width(const std::string& text, float size);
  // Draws one line with its top at (x, y) (the baseline lies at y plus the
  // font's ascent); returns its typographic width. Text that is not valid
  // UTF-8 draws as "?".
  float text(float x, float y, const std::string& text, float size, uint32_t colour);

  // Whether a canvas exists (begin was called).
  bool has_canvas() const { return canvas_; }

  struct Font;

private:
  // Blends one premultiplied colour scaled by coverage (0-255) into a pixel.
  void blend(uint32_t& pixel, uint32_t colour, unsigned coverage) const;
  Font* font();

  bool canvas_ = false;
  std::unique_ptr<Font> font_;
  bool font_failed_ = false;
};

// Decodes UTF-8 into code points; false when the bytes are not valid UTF-8
// (bad lead or continuation bytes, overlong forms, surrogates, past U+10FFFF).
bool decode_utf8(const std::string& text, std::vector<char32_t>& out);

} // namespace render
