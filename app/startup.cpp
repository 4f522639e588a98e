// Program entry and start-up, in the order the run depends on: options, the
// disc and its title, the program image, the boot ROM, the window and sound,
// the input files and diagnostics, then the game's entry point.
#include "app/startup.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/sound_path.h"
#include "bridge/call.h"
#include "diagnostics/diff.h"
#include "diagnostics/self_test.h"
#include "diagnostics/trace.h"
#include "frontend/tweaks.h"
#include "hardware/memory.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/variables.h"
#include "sdk/backup/backup.h"
#include "services/bios.h"
#include "services/disc.h"

namespace startup {

namespace {

using guest::kImageStart;
// 0x8000 bytes below the program image at 0x8C010000. The image is copied later, so a bootstrap
// longer than that would lose its end.
constexpr uint32_t kBootArea = 0x8C008000;
// Main RAM from the entry point to its end.
constexpr uint64_t kImageRoom = 0x8D000000u - kImageStart;
// The trailing blank is part of the eight bytes compared, so a longer name that merely begins this
// way does not match.
constexpr const char* kTitle = "SORVANE ";

// ---- the crash handler: only async-signal-safe calls from here on ----

alignas(16) uint8_t g_alt_stack[64 * 1024];

// Writes straight to descriptor 2, because stdio may take locks or allocate, which a signal
// handler must not do. The result is dropped: a crashing process could do nothing about it.
void put(const char* text) { (void)!::write(2, text, std::strlen(text)); }

// Collects the digits from the right and then reverses them: 305 is stored as 5, 0, 3. The do loop
// makes 0 print one digit, and 24 places are enough for the 20 digits of the largest value.
void put_number(uint64_t v) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char out[24];
  for (int i = 0; i < n; ++i)
    out[i] = digits[n - 1 - i];
  (void)!::write(2, out, static_cast<std::size_t>(n));
}

// Depth is held to 0 to 40 and two blanks are added, so kBlanks must hold at least 42: depth 3
// gives 5 blanks, depth 100 gives 42.
void put_indented(int32_t depth, const char* name) {
  static const char kBlanks[] = "                                          ";
  (void)!::write(2, kBlanks, 2 + static_cast<std::size_t>(depth < 0 ? 0 : depth < 40 ? depth : 40));
  put(name ? name : "?");
  put("\n");
}

// Prints from the trace's globals, then the native backtrace, and leaves through _exit, which runs
// no exit handlers or destructors on the damaged state. The exit code follows the shell's custom:
// signal 11 gives 139.
void on_crash(int signal) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  // The last 60 functions entered and the open scopes, read from the trace's
  // plain storage.
  const uint64_t total = trace::g_entries;
  const uint64_t shown = total < 60 ? total : 60;
  put("last ");
  put_number(shown);
  put(" of ");
  put_number(total);
  put(" functions entered:\n");
  for (uint64_t k = total - shown; k < total; ++k) {
    // The cast wraps the running count to a slot of the ring, which must therefore have 65536
    // entries: entry 65540 is in slot 4.
    const trace::RingEntry& e = trace::g_ring[static_cast<uint16_t>(k)];
    put_indented(e.depth, e.name);
  }
  put("functions active now, outermost first:\n");
  // The depth can count past what the stack array stores, so the loop has both bounds.
  for (int32_t i = 0; i < trace::g_depth && i < trace::kStackSize; ++i)
    put_indented(i, trace::g_stack[i]);
  put("signal ");
  put_number(static_cast<uint64_t>(signal));
  put(", backtrace:\n");
  backtrace_symbols_fd(frames, n, 2);
  _exit(128 + signal);
}

// SIGINT and SIGTERM end the run where it stands; a sound recording is
// finished first so that it stays a valid file.
void on_stop_signal(int signal) {
  // Takes no argument because a signal handler has no way to receive the Run. Afterwards the
  // default action is restored and the signal raised again, so the parent process sees a death by
  // signal and not a normal exit.
  WavWriter::finish_from_signal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// ---- start-up ----

struct Messages {
  // A reference, so this object must not outlive the front end passed to main.
  const FrontEnd& front_end;
  // True for an unscripted window alone; a scripted run must not wait for somebody to close a
  // dialog.
  bool boxes;
  void operator()(const std::string& text) const {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (boxes && front_end.show_error)
      front_end.show_error(text);
  }
};

// A directory counts as well, which the check of the saves folder needs. A status that cannot be
// determined counts as absent.
bool exists(const std::string& path) {
  std::error_code ec;
  const auto s = std::filesystem::status(path, ec);
  return s.type() != std::filesystem::file_type::none && s.type() != std::filesystem::file_type::not_found;
}

// Missing, empty and irregular files all give an empty string, which the caller takes as nothing
// remembered. Testing for a regular file first avoids blocking on a pipe.
std::string read_text(const std::string& path) {
  if (path.empty())
    return "";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return "";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the front end has no settings folder; test for that before writing to the path.
std::string settings_path(const FrontEnd& fe, const std::string& name) {
  return fe.settings_path ? fe.settings_path(name) : std::string();
}

void copy_to_guest(uint32_t address, const uint8_t* bytes, std::size_t size) {
  guest::write_bytes(address, bytes, static_cast<uint32_t>(size));
}

} // namespace

// Call this before anything that may crash. The alternate stack lets the handler run even when the
// normal stack has overflowed, but it is set for the calling thread alone.
void install_crash_handler() {
  // The first backtrace loads the unwinder, which must not happen inside the
  // handler.
  void* warm[1];
  backtrace(warm, 1);
  stack_t stack{};
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = on_crash;
  // SA_RESETHAND restores the default action on entry, so a second crash of the same kind inside
  // the handler ends the process instead of looping.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGABRT})
    sigaction(s, &action, nullptr);
}

uint32_t load_boot_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return 0;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file gives 0 like an unreadable one, so a caller needs a single test for failure.
  if (bytes.empty() || bytes.size() > kImageRoom)
    return 0;
  copy_to_guest(kImageStart, bytes.data(), bytes.size());
  return static_cast<uint32_t>(bytes.size());
}

// Runs the whole program on one Run, which the callbacks capture by reference and which therefore
// stays in this frame until the game has ended. Set-up failures return 2, a failed self test 1,
// and a cancelled disc dialog or a finished run 0; a nonzero code from parse_options is passed on.
int main(int argc, char** argv, const FrontEnd& fe) {
  Run run;
  run.front_end = &fe;
  Options& o = run.options;
  if (const int code = parse_options(argc, argv, o, stderr); code != 0)
    return code;
  // Started from the Finder, a macOS bundle gets no arguments or just a -psn_ one, and then a
  // window is wanted. One other argument is enough to leave the options as given.
  if (argc > 0 && std::strstr(argv[0], ".app/Contents/MacOS/")) {
    bool only_psn = true;
    for (int i = 1; i < argc; ++i)
      only_psn = only_psn && std::strncmp(argv[i], "-psn_", 5) == 0;
    if (only_psn)
      o.window = true;
  }
  run.env = read_environment();
  run.scripted = scripted(o, run.env);
  run.unscripted_window = o.window && !run.scripted;
  const Messages message{fe, run.unscripted_window};

  // The disc.
  bool remember = false;
  // A disc named in the options is used as it is. Otherwise a scripted or windowless run takes the
  // default path if it exists, while an unscripted window passes over it for the remembered disc
  // and then the dialog.
  if (!o.disc_given && !(!run.unscripted_window && exists(o.disc))) {
    std::string remembered = read_text(settings_path(fe, "disc.txt"));
    // Removes the newline that is written after the path below, which would otherwise become part
    // of the file name.
    while (!remembered.empty() && std::isspace(static_cast<unsigned char>(remembered.back())))
      remembered.pop_back();
    if (!remembered.empty() && exists(remembered)) {
      o.disc = remembered;
    } else if (run.unscripted_window && fe.ask_for_disc) {
      std::string chosen;
      // Cancelling is the user's choice and not an error, hence exit code 0 and no message.
      if (!fe.ask_for_disc(chosen))
        return 0;
      o.disc = chosen;
      remember = true;
    }
  }
  hw::system();
  std::string error;
  if (!hw::open_disc(o.disc, error)) {
    message("disc: " + error);
    return 2;
  }
  std::vector<uint8_t> boot;
  if (!disc::read_bootstrap(boot) || std::memcmp(boot.data() + 0x80, kTitle, 8) != 0) {
    message("disc: " + o.disc + " is not Sorvane's");
    return 2;
  }
  // Stored only now that the disc has opened and its title has matched, so a wrong choice is not
  // offered again at the next start. Failing to store it does not stop the run.
  if (remember) {
    const std::string text = o.disc + "\n";
    const std::string where = settings_path(fe, "disc.txt");
    if (where.empty() || !write_file_atomically(where, text.data(), text.size()))
      std::fprintf(stderr, "disc: cannot remember %s\n", o.disc.c_str());
  }
  copy_to_guest(kBootArea, boot.data(), boot.size());

  // The program image.
  uint64_t image_size = 0;
  if (!o.boot.empty()) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(o.boot, ec);
    // Tested ahead of load_boot_file, which returns 0 for a file that is too large as well as for
    // one it cannot read; this keeps the two messages apart.
    if (!ec && size > kImageRoom) {
      message(o.boot + ": " + std::to_string(size) + " bytes do not fit in main RAM above 0x8C010000");
      return 2;
    }
    image_size = load_boot_file(o.boot);
    if (image_size == 0) {
      message("cannot read " + o.boot);
      return 2;
    }
  } else {
    std::vector<uint8_t> image;
    uint64_t recorded = 0;
    // The RAM check comes first: a size from the disc must not size a buffer.
    const bool read = disc::read_file("1ST_READ.BIN", image, kImageRoom, &recorded);
    // Comes before the test of read, so that an oversized file gets this message and not the one
    // for a missing file.
    if (recorded > kImageRoom) {
      message("disc: 1ST_READ.BIN on " + o.disc + " (" + std::to_string(recorded) +
              " bytes) does not fit in main RAM above 0x8C010000");
      return 2;
    }
    if (!read || image.empty()) {
      message("disc: no 1ST_READ.BIN on " + o.disc);
      return 2;
    }
    copy_to_guest(kImageStart, image.data(), image.size());
    image_size = image.size();
  }
  // The first address after the image: 0x200000 bytes from 0x8C010000 give 0x8C210000.
  guest::image_end = static_cast<uint32_t>(kImageStart + image_size);

  // The memory card's folder: a window that is not scripted keeps it in the
  // settings folder, seeded once from "saves" beside the program.
  std::string card = o.saves;
  if (run.unscripted_window && card.empty()) {
    card = settings_path(fe, "saves");
    std::error_code ec;
    // Copies only while the card folder does not exist, so later starts keep the saves made there.
    // The source is looked up in the working directory.
    if (!card.empty() && !exists(card) && std::filesystem::is_directory("saves", ec)) {
      std::filesystem::copy("saves", card, std::filesystem::copy_options::recursive, ec);
      std::fprintf(stderr, "card: %s %s from saves\n", ec ? "cannot copy" : "copied", card.c_str());
    }
  }
  if (!card.empty())
    saves::set_directory(card);

  // The boot ROM, for its system font.
  std::string rom = o.bios;
  if (run.unscripted_window && rom.empty()) {
    // The copy in the settings folder wins over the one in bios; the empty test covers a front end
    // without such a folder.
    for (const std::string& candidate : {settings_path(fe, "dc_bios.bin"), std::string("bios/dc_bios.bin")})
      if (!candidate.empty() && exists(candidate)) {
        rom = candidate;
        break;
      }
  }
  if (!rom.empty() && !hw::load_rom(rom.c_str()))
    std::fprintf(stderr, "cannot read %s; the system font will be empty\n", rom.c_str());

  bios::install_vectors();
  // A scripted run's clock goes with the emulated time from a fixed date, so
  // that the run does not depend on when or how fast the host plays it.
  if (run.scripted)
    bios::run_clock_from(bios::kScriptedClockStart);
  // The stack grows down from 0x1000 bytes below the program image, away from it.
  guest::sp = 0x8C00F000;

  if (run.env.sh4_test)
    return sh4::self_test() != 0 ? 1 : 0;

  // Window and audio.
  if (o.window) {
    if (!run.scripted) {
      // The final 0 keeps a value the user has already set. Both variables must be in place before
      // the window opens.
      setenv("MTL_HUD_ENABLED", "1", 0);
      setenv("MTL_HUD_DISABLE_MENU_BAR", "1", 0);
      *hw::second_pad() = 1;
    }
    if (!fe.open_window) {
      std::fprintf(stderr, "window: this build has no window; run without --window\n");
      return 2;
    }
    run.window = fe.open_window(o.scale, run.scripted, error);
    if (!run.window) {
      std::fprintf(stderr, "window: %s\n", error.c_str());
      return 2;
    }
    if (fe.keep_running)
      fe.keep_running(o.unthrottled);
    hw::on_render([&run](const std::vector<uint32_t>& words) { draw_in_window(run, words); });
    if (run.env.shots_only)
      std::fprintf(stderr, "window: %s draws only the frames that the screenshots show\n", variables::kShotsOnly);
    // Unlike the window, the audio output is optional: on failure run.audio stays null and
    // sound_sample passes over it.
    if (o.audio && fe.open_audio) {
      run.audio = fe.open_audio(error);
      if (!run.audio)
        std::fprintf(stderr, "audio: %s\n", error.c_str());
    }
  }

  // Sound.
  if (!o.wav.empty() && !run.wav.open(o.wav))
    std::fprintf(stderr, "--wav %s: cannot write it\n", o.wav.c_str());
  // Set before the sink is installed, because from then on an arriving sample is folded into it.
  run.sound_hash = kHashStart;
  install_sound_path(run);
  // Where the window's event layer has not taken the stop signals for its own
  // orderly quit, they finish the recording before they end the process.
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      std::signal(sig, on_stop_signal);
  }

  // Input files.
  if (!o.replay.empty() && !read_replay(o.replay, run.replay))
    return 2;
  if (!o.record.empty() && !run.recorder.open(o.record))
    return 2;
  run.second_presses = any_second(o.presses);
  if (run.second_presses)
    *hw::second_pad() = 1;

  // Taken this late so that the disc dialog and the loading do not count as running time.
  run.start_time = std::chrono::steady_clock::now();

  // Diagnostics.
  if (run.env.dump_ta)
    hw::on_render(TaCapture(run.env.dump_ta_frame, run.env.dump_ta_file));
  if (run.env.streams_set) {
    run.streams = std::make_unique<StreamsFile>();
    if (!run.streams->open(run.env.streams))
      return 2;
    hw::on_render([&run](const std::vector<uint32_t>& words) { run.streams->line(words, run.sound_hash); });
  }
  if (run.env.unset_file_set && !guest::watch_unset_file(run.env.unset_file.c_str(), error)) {
    std::fprintf(stderr, "%s: %s\n", variables::kUnsetFile, error.c_str());
    return 2;
  }
  for (const ShotAfter& s : run.env.shots_after)
    diff::watch(s.address);
  run.env_tweaks = tweaks::from_environment();

  // Registered last, after the window, sound, input and diagnostics that a run works with are set
  // up.
  hw::on_vblank([&run] { on_vertical_blank(run); });

  CallArgs args{};
  // The call lasts as long as the game runs. A stop is thrown through the game's own frames and
  // caught here; if the entry point simply returns, stop_reason keeps its initial "returned".
  try {
    guest::call(kImageStart, args);
  } catch (const StopRun& stop) {
    run.stop_reason = stop.reason;
  } catch (const game::ExitRequested&) {
    run.stop_reason = "the game exited";
    trace::print(stdout, 120);
  }

  if (run.env.trace_file_set)
    trace::dump(run.env.trace_file.c_str());
  if (run.env.count_file_set)
    trace::dump_counts(run.env.count_file.c_str());
  guest::report_unset(stdout);
  // The recording is finished before the report, so a failure to complete the file is still
  // announced.
  if (run.wav.is_open() && !run.wav.finish())
    std::fprintf(stderr, "--wav %s: cannot write it\n", o.wav.c_str());
  if (run.streams)
    run.streams->close();
  AudioCounters counters;
  if (run.audio)
    counters = run.audio->counters();
  end_of_run_report(stdout, run.stop_reason, run.sound_hash, run.env.unknowns, run.audio ? &counters : nullptr);
  std::fflush(stdout);
  // Released after the report because the counters were read from the audio output; the audio goes
  // before the window.
  run.audio.reset();
  run.window.reset();
  return 0;
}

} // namespace startup
