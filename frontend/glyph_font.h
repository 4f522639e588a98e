// The host's fonts through fontconfig and FreeType: one face per family, text
// measured by its advances and drawn as 8-bit coverage, 1 point = 1 pixel.
#pragma once

#include <cstdint>
#include <string>

namespace render {

class HostFont {
public:
  // The face fontconfig gives for the family, opened once for the program's
  // lifetime; null when there is none. bold thickens the outlines.
  static HostFont* family(const char* name, bool bold = false);
  // The face fontconfig gives for a character the named families lack; null
  // when no font has it.
  static HostFont* covering(char32_t c);

  bool has(char32_t c);
  // The typographic width of a line: the sum of its advances.
  double width(const std::u32string& text, double size);
  double ascent(double size);
  double cap_height(double size);
  // Draws one line with its pen starting at x and its baseline at row
  // baseline (rows from the top) into a width x height coverage buffer,
  // keeping the larger coverage where glyphs overlap; clipped to the buffer.
  void draw(const std::u32string& text, double size, double x, double baseline, uint8_t* buffer, int width, int height);

  struct Face;
  explicit HostFont(Face* face) : face_(face) {}

private:
  bool size_to(double size);
  Face* face_;
};

// UTF-8 to code points; false on bytes that are not valid UTF-8.
bool utf8_to_u32(const std::string& text, std::u32string& out);

} // namespace render
