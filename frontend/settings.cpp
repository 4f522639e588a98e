/*
 * Turns settings text into Graphics and Tweaks records and back, and moves that text to and from
 * disk. parse_settings splits a text into pairs, and both parse methods lay those pairs over a
 * record of defaults, adding complaints to an optional string that report_file_problems can print.
 * An empty path or unreadable file reads as empty text, which parses to the defaults.
 */
#include "frontend/settings.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>

namespace render {

namespace {

std::string trim(const std::string& s) {
  // The carriage return counts as a blank, so files with CRLF endings give the same keys and
  // values.
  const char* blanks = " \t\r\n";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos)
    return {};
  const std::size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// Printable form of a line for a message: control and non-ASCII bytes as \xNN,
// at most 40 characters.
std::string shown(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() >= 40) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

void note(std::string* problems, const std::string& line) {
  if (problems != nullptr)
    *problems += line + "\n";
}

// An unsigned decimal as strtoul reads it, taken only when the whole value is
// the number.
bool whole_number(const std::string& value, unsigned long& out) {
  // strtoul stops at a zero byte, so a value holding one would otherwise pass by its first part.
  if (value.empty() || value.find('\0') != std::string::npos)
    return false;
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(begin, &end, 10);
  bool digit = false;
  for (const char* p = begin; p < end; ++p)
    digit = digit || (*p >= '0' && *p <= '9');
  // A leading + passes, and -1 comes out as a huge number that the range checks in Graphics::parse
  // turn away. On failure out is left alone.
  if (!digit || *end != '\0' || errno == ERANGE)
    return false;
  out = v;
  return true;
}

} // namespace

std::vector<std::pair<std::string, std::string>> parse_settings(const std::string& text, std::string* problems) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      const std::string t = trim(line);
      if (!t.empty() && t[0] != '#')
        note(problems, "line " + std::to_string(number) + ": no '=' in \"" + shown(t) + "\"");
      continue;
    }
    // Only the first '=' splits, so "a = b = c" gives the value "b = c".
    pairs.emplace_back(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
  }
  return pairs;
}

// Pairs apply in file order, so the last good value of a repeated number wins, and a refused
// number leaves the setting as it was. For the three switches a value other than "1" means off,
// with no report.
Graphics Graphics::parse(const std::string& text, std::string* problems) {
  Graphics g;
  for (const auto& pair : parse_settings(text, problems)) {
    const std::string& key = pair.first;
    const std::string& value = pair.second;
    unsigned long v = 0;
    const bool number = whole_number(value, v);
    auto bad = [&] { note(problems, "bad value for " + key + ": \"" + shown(value) + "\""); };
    if (key == "scale") {
      if (number && v >= 1 && v <= 6)
        g.scale = static_cast<uint32_t>(v);
      else
        bad();
    } else if (key == "bloom") {
      if (number && v <= 2)
        g.bloom = static_cast<uint32_t>(v);
      else
        bad();
    } else if (key == "anisotropy") {
      // v & (v - 1) is 0 for powers of two and for 0: 8 & 7 is 0, while 6 & 5 is 4. The lower
      // bound removes 0.
      if (number && v >= 1 && v <= 16 && (v & (v - 1)) == 0)
        g.anisotropy = static_cast<uint32_t>(v);
      else
        bad();
    } else if (key == "fullscreen") {
      g.fullscreen = value == "1";
    } else if (key == "vsync") {
      g.vsync = value == "1";
    } else if (key == "hud") {
      g.hud = value == "1";
    } else {
      note(problems, "unknown setting \"" + shown(key) + "\"");
    }
  }
  return g;
}

std::string Graphics::text() const {
  std::ostringstream s;
  s << "scale = " << scale << "\n"
    << "bloom = " << bloom << "\n"
    << "anisotropy = " << anisotropy << "\n"
    << "fullscreen = " << (fullscreen ? 1 : 0) << "\n"
    << "vsync = " << (vsync ? 1 : 0) << "\n"
    << "hud = " << (hud ? 1 : 0) << "\n";
  return s.str();
}

// flag(i) picks fields by position, so this order must stay that of the fields in Tweaks, or a
// file key would set another tweak.
const char* const Tweaks::kKeys[kCount] = {"infinite_lives", "infinite_charge", "half_bullets",     "no_press_start",
                                           "instant_switch", "no_music",        "no_death_bullets", "english"};

Tweaks Tweaks::parse(const std::string& text, std::string* problems) {
  Tweaks t;
  for (const auto& [key, value] : parse_settings(text, problems)) {
    bool known = false;
    for (int i = 0; i < kCount; ++i) {
      if (key == kKeys[i]) {
        t.flag(i) = value == "1" ? 1 : 0;
        known = true;
      }
    }
    if (!known)
      note(problems, "unknown tweak \"" + shown(key) + "\"");
  }
  return t;
}

std::string Tweaks::text() const {
  std::string s;
  for (int i = 0; i < kCount; ++i)
    s += std::string(kKeys[i]) + " = " + (flag(i) != 0 ? "1" : "0") + "\n";
  return s;
}

Tweaks Tweaks::either(const Tweaks& other) const {
  Tweaks r;
  // When bit 0 is clear here, the other's byte is copied unchanged, not reduced to 0 or 1.
  for (int i = 0; i < kCount; ++i)
    r.flag(i) = (flag(i) & 1) != 0 ? 1 : other.flag(i);
  return r;
}

std::string settings_path(const char* name) {
  char* base = SDL_GetPrefPath("sorvane", "sorvane");
  if (base == nullptr)
    return {};
  std::string path = std::string(base) + name;
  // SDL allocated the string, so it is copied first and released with SDL_free.
  SDL_free(base);
  return path;
}

std::string read_settings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_settings(const std::string& path, const std::string& text) {
  if (path.empty())
    return false;
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr)
    return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Each call stands left of "&& ok" so that it still runs after a failure, above all fclose.
  // fflush empties the C buffer before fsync sends the data to disk, and both come before the
  // rename, so the old file is replaced only once the new contents are written out.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok)
    ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok)
    std::remove(temporary.c_str());
  return ok;
}

void report_file_problems(const std::string& path, const std::string& problems) {
  static std::set<std::string> reported;
  // Empty problems are tested first, so a read without complaints does not use up the path's one
  // message.
  if (problems.empty() || !reported.insert(path).second)
    return;
  std::fprintf(stderr, "files: %s was read in part; the rest keeps its defaults:\n%s", path.c_str(), problems.c_str());
}

} // namespace render
