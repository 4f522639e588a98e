/*
 * Finds the host's fonts with fontconfig, opens them with FreeType, and measures and draws text
 * with them. HostFont::family and HostFont::covering both end in open_file, which records the
 * outcome under a string key, so a repeated request gets the same pointer, or the same null, back.
 * A HostFont only points at its Face; the records live in a static list and the fonts in a static
 * map. A FreeType face holds one current size, so the measuring and drawing methods call size_to
 * before they load a glyph. Nothing here locks the shared maps or faces, so calls from several
 * threads need outside ordering.
 */
#include "frontend/glyph_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "frontend/overlay.h"
#include "hardware/rounding.h"

namespace render {

struct HostFont::Face {
  FT_Face face = nullptr;
  bool bold = false;
  // The size last set on the face, kept so that size_to can skip a repeated request.
  double size = 0;
};

namespace {

// The initializer runs once, so a failed start is reported once and stays null; open_file checks
// for that before it opens anything.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      std::fprintf(stderr, "render: FreeType could not start\n");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

// Keeps every opened face for the program's lifetime.
std::map<std::string, std::unique_ptr<HostFont>>& fonts() {
  static std::map<std::string, std::unique_ptr<HostFont>> f;
  return f;
}
std::vector<std::unique_ptr<HostFont::Face>>& faces() {
  static std::vector<std::unique_ptr<HostFont::Face>> f;
  return f;
}

// Looks the key up first and records a failure as null, so a file that would not open is not tried
// again. Family keys and file keys differ, so one font file can be open twice, each face with its
// own size.
HostFont* open_file(const std::string& key, const char* file, int index, bool bold) {
  auto& known = fonts();
  if (const auto it = known.find(key); it != known.end())
    return it->second.get();
  FT_Face face = nullptr;
  if (library() == nullptr || FT_New_Face(library(), file, index, &face) != 0) {
    known[key] = nullptr;
    return nullptr;
  }
  auto record = std::make_unique<HostFont::Face>();
  record->face = face;
  record->bold = bold;
  auto font = std::make_unique<HostFont>(record.get());
  // The font already holds the record's raw address; moving the unique_ptr into the list leaves
  // the record where it is, so that address stays good.
  faces().push_back(std::move(record));
  return (known[key] = std::move(font)).get();
}

} // namespace

HostFont* HostFont::family(const char* name, bool bold) {
  const std::string key = std::string("family:") + name + (bold ? ":bold" : "");
  // A remembered null is returned here too, which keeps the message below to one per family and
  // weight.
  if (const auto it = fonts().find(key); it != fonts().end())
    return it->second.get();
  HostFont* found = nullptr;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    // FcFontMatch expects both substitutions to have been applied to the pattern: the
    // configuration's rules first, then the defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The file string belongs to the match pattern, so the face has to be opened before the
      // pattern is destroyed.
      found = open_file(key, reinterpret_cast<const char*>(file), index, bold);
    }
    if (match != nullptr)
      FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  if (found == nullptr) {
    std::fprintf(stderr, "render: no font for \"%s\"\n", name);
    fonts()[key] = nullptr;
  }
  return found;
}

// Runs a fontconfig match on each call; only the opened face is remembered, by path and index, so
// characters found in the same file share one face.
HostFont* HostFont::covering(char32_t c) {
  if (!FcInit())
    return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  HostFont* found = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char*>(file);
    found = open_file("file:" + path + ":" + std::to_string(index), path.c_str(), index, false);
  }
  if (match != nullptr)
    FcPatternDestroy(match);
  FcCharSetDestroy(set);
  FcPatternDestroy(pattern);
  // fontconfig returns its nearest match even if that font lacks the character, so the face itself
  // is asked.
  return found != nullptr && found->has(c) ? found : nullptr;
}

bool HostFont::size_to(double size) {
  if (face_->size == size)
    return true;
  // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 17.5 becomes 1120. The
  // new size is recorded only after FreeType accepts it.
  const auto s = static_cast<FT_F26Dot6>(std::lround(size * 64));
  if (s <= 0 || FT_Set_Char_Size(face_->face, 0, s, 72, 72) != 0)
    return false;
  face_->size = size;
  return true;
}

// Glyph index 0 is the font's missing-character glyph, so it counts as not having the character.
bool HostFont::has(char32_t c) { return c != 0 && FT_Get_Char_Index(face_->face, c) != 0; }

double HostFont::width(const std::u32string& text, double size) {
  if (!size_to(size))
    return 0;
  double w = 0;
  for (char32_t c : text) {
    if (FT_Load_Char(face_->face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
      continue;
    // Emboldening also widens the advance, so it has to happen before the advance is read, as in
    // draw; otherwise a centred bold line would be measured too narrow.
    if (face_->bold)
      FT_GlyphSlot_Embolden(face_->face->glyph);
    w += static_cast<double>(face_->face->glyph->advance.x) / 64.0;
  }
  return w;
}

double HostFont::ascent(double size) {
  if (!size_to(size))
    return 0;
  return static_cast<double>(face_->face->size->metrics.ascender) / 64.0;
}

double HostFont::cap_height(double size) {
  if (!size_to(size))
    return 0;
  // The height of a capital H's outline.
  if (FT_Load_Char(face_->face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return ascent(size) * 0.7;
  // The bearing is the distance from the baseline up to the top of the outline, in 1/64 pixel.
  return static_cast<double>(face_->face->glyph->metrics.horiBearingY) / 64.0;
}

void HostFont::draw(const std::u32string& text, double size, double x, double baseline, uint8_t* buffer, int width,
                    int height) {
  if (!size_to(size))
    return;
  double pen = x;
  for (char32_t c : text) {
    // The fractional part of the pen position goes into the outline.
    const double whole = std::floor(pen);
    // A pen at 10.75 gives whole 10 and a shift of 48/64. Because floor rounds down, a pen at
    // -0.25 gives -1 and the same shift of 48, never a negative one.
    FT_Vector shift{static_cast<FT_Pos>(std::lround((pen - whole) * 64)), 0};
    FT_Set_Transform(face_->face, nullptr, &shift);
    const bool loaded = FT_Load_Char(face_->face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    // The transform stays on the shared face until replaced, so it is cleared even when the load
    // failed.
    FT_Set_Transform(face_->face, nullptr, nullptr);
    if (!loaded)
      continue;
    FT_GlyphSlot slot = face_->face->glyph;
    if (face_->bold)
      FT_GlyphSlot_Embolden(slot);
    // Taken before rendering, so a glyph that is blank or fails to render still moves the pen.
    const double advance = static_cast<double>(slot->advance.x) / 64.0;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      const int left = static_cast<int>(whole) + slot->bitmap_left;
      // bitmap_top counts upwards from the baseline while buffer rows count downwards: baseline 20
      // and bitmap_top 15 put the first row at 5.
      const int top = static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
      for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = top + static_cast<int>(r);
        if (y < 0 || y >= height)
          continue;
        // Rows are pitch bytes apart, which can be more than the bitmap's width.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
        for (unsigned k = 0; k < bm.width; ++k) {
          const int px = left + static_cast<int>(k);
          if (px < 0 || px >= width)
            continue;
          uint8_t& d =
              buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
          d = std::max(d, row[k]);
        }
      }
    }
    pen += advance;
  }
}

// Leaves out untouched when the text does not decode.
bool utf8_to_u32(const std::string& text, std::u32string& out) {
  std::vector<char32_t> points;
  if (!decode_utf8(text, points))
    return false;
  out.assign(points.begin(), points.end());
  return true;
}

} // namespace render
