#include "frontend/dialog.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

extern char** environ;

namespace render {

namespace {

constexpr const char* kTitle = "Choose the Sorvane disc (.gdi)";
constexpr const char* kFilter = "GDI disc image | *.gdi";
constexpr size_t kMostOutput = 64 * 1024; // a path longer than this is no path

// Runs the dialog program with fixed arguments and no shell, and collects what
// it prints; the chosen path is only ever data. Events are pumped every 10 ms
// while it is open. True when it ended with status 0.
bool run_dialog(const std::string& program, std::string& output) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  std::string title = std::string("--title=") + kTitle;
  std::string filter = std::string("--file-filter=") + kFilter;
  std::string name = "zenity", selection = "--file-selection";
  char* argv[] = {name.data(), selection.data(), title.data(), filter.data(), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) {
    ::close(pipe_fds[0]);
    return false;
  }
  bool open = true;
  while (open) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n > 0) {
        if (output.size() < kMostOutput)
          output.append(buffer, static_cast<size_t>(std::min<ssize_t>(n, kMostOutput - output.size())));
        continue;
      }
      if (n == 0 || (errno != EINTR && errno != EAGAIN))
        open = false;
    } else if (ready < 0 && errno != EINTR) {
      open = false;
    }
    if (open) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
  }
  ::close(pipe_fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path)
    return {};
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos)
      end = all.size();
    std::string folder = all.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + program;
      struct stat st;
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool ask_for_disc(std::string& path) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return false;
  std::string chosen;
  const std::string program = find_on_path("zenity");
  if (program.empty()) {
    show_error("There is no file dialog here (zenity is not installed).\n"
               "Start Sorvane with --disc and the path of the disc image (.gdi).");
  } else {
    std::string output;
    if (run_dialog(program, output)) {
      chosen = output.substr(0, output.find('\n'));
      if (!chosen.empty() && chosen.back() == '\r')
        chosen.pop_back();
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  path = chosen;
  return !path.empty();
}

void show_error(const std::string& text) {
  // Its own failure (no display) is of no consequence: the message is also printed.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sorvane", text.c_str(), nullptr);
}

void keep_running(bool unthrottled) {
  static std::once_flag once;
  std::call_once(once, [unthrottled] {
    // The screen saver inhibition also holds off idle sleep on this desktop,
    // so both forms of the request come to the same call.
    (void)unthrottled;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_DisableScreenSaver();
  });
}

} // namespace render
