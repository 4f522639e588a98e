/*
 * Turns command-line arguments and environment variables into Options and Environment, and decides
 * from both whether a run is scripted. parse_options walks argv and hands list values to the press
 * and frame parsers, while read_environment passes a variable's text to a small parser of its own
 * where it has a structure. Most of these parsers move a cursor through a null-terminated copy of
 * the text, with read_number advancing it past each number. Malformed lists raise no error: the
 * parsers fall back to defaults or stop and keep what they have.
 */
#include "runtime/options.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "runtime/variables.h"

namespace startup {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

uint64_t number_or_zero(const char* text) {
  uint64_t v = 0;
  read_number(text, v);
  return v;
}

// parse_options keeps its own list of option names, so a new option has to be entered in both
// places.
const char* const kUsage[] = {
    "usage: sorvane [options]",
    "  --disc FILE.gdi   the disc (default for a window that is not scripted the one it asked for,",
    "                    else game/disc/Sorvane (Japan).gdi)",
    "  --boot FILE       1ST_READ.BIN, descrambled (default the disc's)",
    "  --bios FILE       a boot ROM image, for the system font (optional: else IPAGothic)",
    "  --saves DIR       the memory card's files (default saves, or for a window that is not",
    "                    scripted the settings folder's)",
    "  --frames N        stop after N frames",
    "  --window          open a window: picture, sound, keyboard and gamepad, at the",
    "                    console's speed",
    "  --unthrottled     with --window, run as fast as possible",
    "  --scale N         draw at N times 640x480 (default: the menu's GRAPHICS page, 2 at",
    "                    first)",
    "  --screenshot-at LIST write the frames drawn at these frames (300,800) to --screenshot-path",
    "  --screenshot-path FILE (default sorvane.ppm); with several frames, FILE-N.ppm",
    "  --press LIST      scripted presses: start@600,a@700 holds a button for 8 frames,",
    "                    a@3000-6000 from frame 3000 to 6000; 2start@3000 is on a second",
    "                    controller, which the run then has",
    "  --wav FILE        record the sound as 16-bit stereo at 44.1 kHz",
    "  --no-audio        play no sound in the window",
    "  --record-input FILE  write the controller state of every frame where it changes",
    "  --replay-input FILE  play such a recording back instead of the controls; the format",
    "                    is orvel-recomp's, so a recording from the reference build works",
};

} // namespace

bool read_number(const char*& p, uint64_t& value) {
  // strtoull alone would skip leading spaces and accept a sign, turning -1 into a huge value. On
  // failure neither p nor value changes, so callers can preset a default.
  if (!is_digit(*p))
    return false;
  char* end = nullptr;
  value = std::strtoull(p, &end, 0);
  p = end;
  return true;
}

void usage(std::FILE* out) {
  for (const char* line : kUsage)
    std::fprintf(out, "%s\n", line);
}

// Compares whole names, case included. A name outside the table gets the final mask, so an unknown
// name acts as right.
uint16_t button_mask(std::string_view name) {
  struct Button {
    const char* name;
    uint16_t mask;
  };
  static const Button kButtons[] = {{"a", 0x0004}, {"b", 0x0002},  {"start", 0x0008}, {"x", 0x0400},
                                    {"y", 0x0200}, {"up", 0x0010}, {"down", 0x0020},  {"left", 0x0040}};
  for (const Button& b : kButtons)
    if (name == b.name)
      return b.mask;
  return 0x0080; // right
}

// Empty items are skipped. In start@600,a@700 the first comma is at 9, so the next item starts at
// 10; after the last one start is 16, past the size of 15, which ends the loop.
void parse_presses(std::string_view list, std::vector<Press>& out) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos)
      comma = list.size();
    const std::string item(list.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) {
      if (comma == list.size())
        break;
      continue;
    }
    const std::size_t at = item.find('@');
    std::string name = item.substr(0, at);
    Press press;
    // A leading 2 selects the second controller and is removed before the lookup, so 2start is
    // looked up as start. The length test leaves a bare 2 alone.
    if (name.size() > 1 && name[0] == '2') {
      name.erase(0, 1);
      press.second = 1;
    }
    press.mask = button_mask(name);
    const char* p = item.c_str() + (at == std::string::npos ? 0 : at + 1);
    read_number(p, press.from);
    // Without an end a press lasts 8 frames: start@600 covers 600 to 607. An end given after the
    // dash is exclusive too, so a@3000-6000 is last held on frame 5999.
    press.to = press.from + 8;
    if (*p == '-') {
      ++p;
      press.to = number_or_zero(p);
    }
    out.push_back(press);
  }
}

void parse_frame_list(std::string_view list, std::vector<uint64_t>& out) {
  const std::string text(list);
  const char* p = text.c_str();
  while (true) {
    uint64_t v = 0;
    // Where a number is missing, frame 0 is added and the list ends: a trailing comma after 300
    // yields 300 and 0. Even empty text yields one entry, so scripted() counts --screenshot-at
    // whatever its value.
    if (!read_number(p, v)) {
      out.push_back(0);
      return;
    }
    out.push_back(v);
    if (*p != ',')
      return;
    ++p;
  }
}

// For example, *0x1000+8:4 gives through, address 0x1000, offset 8 and size 4. A malformed item
// ends the parse but keeps the items before it. Each pass consumes a digit or leaves, so the loop
// ends on any text.
std::vector<Peek> parse_peeks(std::string_view view) {
  std::vector<Peek> out;
  const std::string text(view);
  const char* p = text.c_str();
  while (*p) {
    Peek peek;
    if (*p == '*') {
      peek.through = true;
      ++p;
    }
    uint64_t address = 0;
    if (!read_number(p, address))
      break;
    peek.address = static_cast<uint32_t>(address);
    // An offset counts only behind a star; otherwise the + stays at the cursor and stops the next
    // pass.
    if (peek.through && *p == '+') {
      ++p;
      uint64_t offset = 0;
      if (!read_number(p, offset))
        break;
      peek.offset = static_cast<uint32_t>(offset);
    }
    if (*p == ':') {
      ++p;
      uint64_t size = 0;
      read_number(p, size);
      peek.size = size == 2 || size == 4 ? static_cast<uint32_t>(size) : 1;
    }
    out.push_back(peek);
    if (*p == ',')
      ++p;
  }
  return out;
}

std::vector<Poke> parse_pokes(std::string_view view) {
  std::vector<Poke> out;
  const std::string text(view);
  const char* p = text.c_str();
  while (*p) {
    uint64_t address = 0, value = 0;
    if (!read_number(p, address) || *p != '=')
      break;
    ++p;
    const bool digits = read_number(p, value);
    // A missing value is stored as 0 and ends the list: 0x1000=5,0x2000= gives two pokes, the
    // second with 0.
    out.push_back({static_cast<uint32_t>(address), static_cast<uint32_t>(value)});
    if (!digits)
      break;
    if (*p == ',')
      ++p;
  }
  return out;
}

std::vector<ShotAfter> parse_shots_after(std::string_view view) {
  std::vector<ShotAfter> out;
  const std::string text(view);
  const char* p = text.c_str();
  while (*p) {
    uint64_t address = 0, n = 0;
    if (!read_number(p, address) || *p != '+')
      break;
    ++p;
    // A count left out stays 0 and parsing goes on, so 0x1000+,0x2000+5 gives 0 and 5 frames.
    read_number(p, n);
    out.push_back({static_cast<uint32_t>(address), n});
    if (*p == ',')
      ++p;
  }
  return out;
}

void parse_dump(std::string_view view, std::vector<uint64_t>& frames, std::string& dir) {
  const std::string text(view);
  const char* p = text.c_str();
  while (*p) {
    // Remembers where the item began, because read_number moves p into names such as 12abc. So
    // 120,240,out gives two frames and the directory out, which takes the whole remainder, commas
    // included.
    const char* item = p;
    uint64_t frame = 0;
    if (read_number(p, frame) && (*p == '\0' || *p == ',')) {
      frames.push_back(frame);
      if (*p == ',')
        ++p;
      continue;
    }
    dir = item;
    return;
  }
}

void parse_dump_ta(std::string_view view, uint64_t& frame, std::string& file) {
  const std::string text(view);
  const char* p = text.c_str();
  frame = 0;
  read_number(p, frame);
  // 500,x.ta gives frame 500 and x.ta; without a comma right after the number the default name is
  // used.
  file = *p == ',' ? std::string(p + 1) : std::string("sorvane.ta");
}

Environment read_environment(const char* (*get)(const char*)) {
  auto value = [get](const char* name) -> const char* { return get ? get(name) : std::getenv(name); };
  Environment env;
  // For the plain switches only presence counts, so an empty value or 0 turns them on as well.
  env.autoplay = value(variables::kAutoplay) != nullptr;
  if (const char* v = value(variables::kShotsAfter)) {
    env.shots_after_set = true;
    env.shots_after = parse_shots_after(v);
  }
  env.shots_only = value(variables::kShotsOnly) != nullptr;
  env.sh4_test = value(variables::kSh4Test) != nullptr;
  if (const char* v = value(variables::kPeek))
    env.peeks = parse_peeks(v);
  if (const char* v = value(variables::kPoke))
    env.pokes = parse_pokes(v);
  if (const char* v = value(variables::kDump))
    parse_dump(v, env.dump_frames, env.dump_dir);
  if (const char* v = value(variables::kDumpTa)) {
    env.dump_ta = true;
    parse_dump_ta(v, env.dump_ta_frame, env.dump_ta_file);
  }
  if (const char* v = value(variables::kStreams)) {
    env.streams_set = true;
    env.streams = v;
  }
  env.backtrace = value(variables::kBacktrace) != nullptr;
  if (const char* v = value(variables::kTraceFile)) {
    env.trace_file_set = true;
    env.trace_file = v;
  }
  if (const char* v = value(variables::kCountFile)) {
    env.count_file_set = true;
    env.count_file = v;
  }
  if (const char* v = value(variables::kUnsetFile)) {
    env.unset_file_set = true;
    env.unset_file = v;
  }
  if (const char* v = value(variables::kUnknowns)) {
    uint64_t n = 0;
    // Text without a leading digit keeps the default of 30, while an explicit 0 is stored.
    if (read_number(v, n))
      env.unknowns = n;
  }
  return env;
}

int parse_options(int argc, char** argv, Options& o, std::FILE* err) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // macOS can add a process serial number argument of this form when it launches an application;
    // it is not an option of the program.
    if (arg.starts_with("-psn_"))
      continue;
    static const char* const kValueOptions[] = {
        "--disc",   "--boot",  "--bios",          "--saves",
        "--frames", "--scale", "--screenshot-at", "--screenshot-path",
        "--press",  "--wav",   "--record-input",  "--replay-input",
    };
    bool needs_value = false;
    for (const char* name : kValueOptions)
      needs_value = needs_value || arg == name;
    if (needs_value) {
      if (i + 1 >= argc) {
        std::fprintf(err, "sorvane: %s needs a value\n", argv[i]);
        usage(err);
        return 2;
      }
      // Takes the next argument whatever it looks like, even --window. arg still views the
      // option's name, so the comparisons below hold.
      const char* v = argv[++i];
      if (arg == "--disc") {
        o.disc = v;
        o.disc_given = true;
      } else if (arg == "--boot") {
        o.boot = v;
      } else if (arg == "--bios") {
        o.bios = v;
      } else if (arg == "--saves") {
        o.saves = v;
      } else if (arg == "--frames") {
        o.frames = number_or_zero(v);
      } else if (arg == "--scale") {
        o.scale = static_cast<int32_t>(std::strtol(v, nullptr, 10));
      } else if (arg == "--screenshot-at") {
        parse_frame_list(v, o.screenshot_frames);
      } else if (arg == "--screenshot-path") {
        o.screenshot_path = v;
      } else if (arg == "--press") {
        parse_presses(v, o.presses);
      } else if (arg == "--wav") {
        o.wav = v;
      } else if (arg == "--record-input") {
        o.record = v;
      } else {
        // This branch stands for --replay-input, so a name added to kValueOptions without its own
        // branch would land here.
        o.replay = v;
      }
    } else if (arg == "--window") {
      o.window = true;
    } else if (arg == "--unthrottled") {
      o.unthrottled = true;
    } else if (arg == "--no-audio") {
      o.audio = false;
    } else {
      std::fprintf(err, "sorvane: unknown option %s\n", argv[i]);
      usage(err);
      return 2;
    }
  }
  return 0;
}

bool scripted(const Options& o, const Environment& env) {
  // A frame limit of 0 is the same as none and leaves the run unscripted; --window has no say
  // here.
  return env.autoplay || env.shots_after_set || !o.presses.empty() || !o.replay.empty() || o.frames != 0 ||
         !o.screenshot_frames.empty();
}

bool any_second(const std::vector<Press>& presses) {
  for (const Press& p : presses)
    if (p.second)
      return true;
  return false;
}

} // namespace startup
