// The texture cache: PowerVR textures as GL textures, keyed by their
// description, examined once per render and decoded again when the bytes in
// video memory (or their palette entries) change.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "render/gpu/gpu_impl.h"
#include "runtime/variables.h"

namespace render {

namespace {

// Turns the texture a draw describes into a GL texture, or into the shared white one when that
// fails. A lookup goes from the description's key to a cache entry, then hashes the source bytes
// in video memory, plus the palette entries for paletted formats, and decodes and uploads when
// that hash differs from the entry's. The decoded picture passes through a shared scratch buffer,
// from which it may also be dumped to disk and replaced by an English page before the upload.
// Entries carry the number of the render that last examined them, and trimming drops the old ones
// by it.
constexpr uint64_t G = 0x9E3779B97F4A7C15ull;

bool debug() {
  static const bool on = std::getenv(variables::kRenderDebug) != nullptr;
  return on;
}

const std::string& dump_folder() {
  static const std::string folder = [] {
    const char* v = std::getenv(variables::kDumpTextures);
    return std::string(v ? v : "");
  }();
  return folder;
}

// Kept for the whole process and apart from the cache, so content that is decoded again after its
// entry was trimmed is not dumped a second time.
std::set<uint64_t>& dumped() {
  static std::set<uint64_t> set;
  return set;
}

std::set<uint32_t>& reported() {
  static std::set<uint32_t> set;
  return set;
}

// A dump goes to a temporary file renamed over its name, so that no half
// written picture is left under it; one that cannot be written is skipped.
void write_dump(const std::string& path, const std::vector<uint32_t>& pixels) {
  const std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file)
    return;
  const bool written = std::fwrite(pixels.data(), 4, pixels.size(), file) == pixels.size();
  // The file is closed first, because buffered data may fail to reach the disk only then, and the
  // rename must see a finished file. The tests short-circuit, so a failed close or short write
  // never gets renamed.
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0)
    std::remove(temporary.c_str());
}

uint64_t pair(uint32_t low, uint32_t high) { return uint64_t{low} | uint64_t{high} << 32; }

} // namespace

// The palette's position and format are part of the key, so the same indices drawn through another
// palette bank get an entry of their own instead of forcing a decode at each switch.
uint64_t texture_key(const TextureFormat& f, uint32_t palette_format) {
  const uint64_t words[5] = {pair(f.address, f.width), pair(f.height, f.format), pair(f.twiddled, f.vq),
                             pair(f.mipmapped, f.stride), pair(f.palette, palette_format)};
  uint64_t h = words[0] * G;
  for (int i = 1; i < 5; ++i)
    h = (h ^ (h >> 29) ^ words[i]) * G;
  h ^= h >> 29;
  h ^= h >> 32;
  return h;
}

// Whole little-endian 8-byte words first, then the remaining bytes.
uint64_t continue_hash(uint64_t h, const uint8_t* bytes, size_t size) {
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w = 0;
    // Assembled from the highest byte down, so the value does not depend on the host's byte order
    // or on alignment. With 20 bytes this loop takes two words and the next one the last four
    // bytes.
    for (int k = 7; k >= 0; --k)
      w = w << 8 | bytes[i + static_cast<size_t>(k)];
    h = (h ^ w) * G;
    h ^= h >> 29;
  }
  for (; i < size; ++i)
    h = (h ^ bytes[i]) * G;
  // This final mix happens in each call, so hashing a range in two calls gives another value than
  // hashing it in one.
  return h ^ (h >> 32);
}

uint64_t content_hash(const uint8_t* bytes, size_t size) { return continue_hash(0, bytes, size); }

TexturePtr Gpu::Impl::texture(const Draw& draw, const Frame& frame, const Hardware& hardware, uint64_t render_number,
                              uint64_t& decodes, uint64_t& failures) {
  const TextureFormat& f = draw.texture;
  // Counts each failure but prints only the first for an address, and hands back the white texture
  // so that the draw still has something to sample.
  auto fail = [&](const char* reason) {
    failures += 1;
    if (debug() && reported().insert(f.address).second)
      std::fprintf(stderr, "render: the texture at %06x drawn without itself: %s\n", f.address, reason);
    return white;
  };
  if (!draw.texture_ok)
    return fail("an encoding the decoder does not read");

  CachedTexture& entry = cache[texture_key(f, frame.palette_format)];
  if (entry.texture && entry.render == render_number)
    return entry.texture;

  uint32_t address = 0, size = 0;
  texture_extent(f, address, size);
  // Added in 64 bits, since a 32-bit sum could wrap round and pass the test.
  if (!hardware.vram || uint64_t{address} + size > hardware.vram_size)
    return fail("outside video memory");

  uint64_t hash = content_hash(hardware.vram + address, size);
  if (f.format == pixel_palette4 || f.format == pixel_palette8) {
    size_t entries = f.format == pixel_palette4 ? 16 : 256;
    // Clamping the start to the palette's size keeps the subtraction below from wrapping. With
    // 1024 entries, a 16-entry palette starting at 1020 hashes only 4.
    size_t first = std::min<size_t>(f.palette, frame.palette.size());
    entries = std::min(entries, frame.palette.size() - first);
    hash = continue_hash(hash, reinterpret_cast<const uint8_t*>(frame.palette.data() + first), entries * 4);
  }
  const bool with_english = english && has_english(hash);
  // The complement marks a picture with English text, so switching the English pages on or off
  // changes the stored value and forces a decode although the bytes are the same.
  const uint64_t stored = with_english ? ~hash : hash;
  entry.render = render_number;

  // Storage is made once per entry. Later decodes overwrite it in place, which works because
  // width, height and mipmapping are in the key.
  if (!entry.texture) {
    entry.texture = make_texture(f.width, f.height, f.levels(), GL_RGBA8);
    if (!entry.texture)
      return fail("OpenGL has no room for it");
  } else if (entry.hash == stored) {
    return entry.texture;
  }

  decodes += 1;
  if (f.levels() >= 1) {
    if (!decode_texture(f, 0, hardware.vram, hardware.vram_size, frame.palette.data(), scratch)) {
      // Nothing was uploaded: the stored hash stays as it was, so that a later
      // use tries again, and this draw shows white instead of an undefined picture.
      return fail("its pictures do not decode");
    }
    entry.hash = stored;
    const unsigned w = std::max(f.width, 1u), h = std::max(f.height, 1u);
    const std::string& folder = dump_folder();
    // Done before the English page is written into scratch, and named by the plain hash, so the
    // dump holds the game's own picture.
    if (!folder.empty() && dumped().insert(hash).second) {
      char name[64];
      std::snprintf(name, sizeof name, "/%016llx-%ux%u.rgba", static_cast<unsigned long long>(hash), w, h);
      write_dump(folder + name, scratch);
    }
    if (with_english)
      write_english(hash, w, h, scratch);
    // The rows in scratch are tightly packed, so a row length left set by another upload would
    // skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, entry.texture->id());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch.data());
    for (uint32_t level = 1; level < f.levels(); ++level) {
      if (!decode_texture(f, level, hardware.vram, hardware.vram_size, frame.palette.data(), scratch))
        break;
      // A side never shrinks below one pixel: an 8 x 2 texture has a level 2 of 2 x 1.
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                      static_cast<GLsizei>(std::max(f.width >> level, 1u)),
                      static_cast<GLsizei>(std::max(f.height >> level, 1u)), GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  return entry.texture;
}

void Gpu::Impl::trim(uint64_t render_count) {
  if (render_count % 600 != 0 || render_count <= 3600)
    return;
  for (auto it = cache.begin(); it != cache.end();) {
    // The sweep first runs at render 4200, where an entry last examined at 599 goes and one from
    // 600 stays.
    if (it->second.render + 3600 < render_count)
      it = cache.erase(it);
    else
      ++it;
  }
}

} // namespace render
