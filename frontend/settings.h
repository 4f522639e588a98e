// The graphics settings and the tweaks, their text files "graphics.txt" and
// "tweaks.txt" in the per-user preference folder, and the plain file helpers
// that the run-time core also uses for "disc.txt".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace render {

struct Graphics {
  uint32_t scale = 2;      // the picture is drawn at scale x 640x480, 1 to 6
  uint32_t bloom = 0;      // off, low, high
  uint32_t anisotropy = 1; // 1, 2, 4, 8 or 16
  bool fullscreen = false;
  bool vsync = false;
  bool hud = false; // the performance line

  // Lines the reader could not take are appended to problems when given.
  static Graphics parse(const std::string& text, std::string* problems = nullptr);
  std::string text() const;
  bool operator==(const Graphics&) const = default;
};

// Eight one-byte flags, 0 or 1, copied as one 64-bit value (flag i in byte i).
struct Tweaks {
  uint8_t infinite_lives = 0;
  uint8_t infinite_charge = 0;
  uint8_t half_bullets = 0;
  uint8_t no_press_start = 0;
  uint8_t instant_switch = 0;
  uint8_t no_music = 0;
  uint8_t no_death_bullets = 0;
  uint8_t english = 0;

  static constexpr int kCount = 8;
  // The file keys in flag order.
  static const char* const kKeys[kCount];

  uint8_t& flag(int i) { return (&infinite_lives)[i]; }
  uint8_t flag(int i) const { return (&infinite_lives)[i]; }

  static Tweaks parse(const std::string& text, std::string* problems = nullptr);
  std::string text() const;
  // Byte by byte: 1 where this record's byte has bit 0 set, else the other's.
  Tweaks either(const Tweaks& other) const;
  bool operator==(const Tweaks&) const = default;
};
static_assert(sizeof(Tweaks) == 8);

// The (key, value) pairs of a settings text in file order, duplicates kept.
// A line without "=" is skipped; with problems given, a skipped line that is
// neither empty nor a "#" line is reported there.
std::vector<std::pair<std::string, std::string>> parse_settings(const std::string& text,
                                                                std::string* problems = nullptr);

// name inside the preference folder; empty when there is none.
std::string settings_path(const char* name);
// The whole file; empty when it cannot be opened.
std::string read_settings(const std::string& path);
// Writes text to a temporary file beside path and renames it over path, so an
// interrupted write leaves the old file whole. True when the text was written.
bool write_settings(const std::string& path, const std::string& text);

// Prints, once per path, that a settings file was read only in part
// ("files: ..."); nothing when problems is empty.
void report_file_problems(const std::string& path, const std::string& problems);

} // namespace render
