/*
 * Checks the disc file dialog, the search for programs on PATH and the screen saver switch. The
 * fixture puts its own folder first on PATH, so the zenity script written by dialog() is found
 * before an installed one; ask_for_disc then runs it, and args() reads back what it was given.
 * dialog() must therefore come before the call it serves.
 */
#include "frontend/dialog.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testkit/disc_builder.h"

namespace {

namespace fs = std::filesystem;

// A stand-in dialog program on PATH: a script that records its arguments, one
// a line, and behaves as the script body says.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    folder = testkit::temp_folder("dialog");
    const char* old = std::getenv("PATH");
    saved_path = old ? old : "";
    setenv("PATH", (folder.string() + ":" + saved_path).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", saved_path.c_str(), 1); }

  void dialog(const std::string& body) {
    const fs::path script = folder / "zenity";
    // The arguments are recorded before the body runs, so a body that exits early still leaves
    // them. The temporary stream closes with this statement, which completes the script before it
    // is run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (folder / "args").string() << "'\n"
                          << body << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string args() const {
    std::ifstream in(folder / "args");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder;
  std::string saved_path;
};

TEST_F(DialogTest, TheChosenFileComesBackAsData) {
  // A name that a shell would take apart is returned as it stands.
  dialog("printf '%s\\n' '/discs/my disc; $(touch gone).gdi'");
  std::string path;
  ASSERT_TRUE(render::ask_for_disc(path));
  EXPECT_EQ(path, "/discs/my disc; $(touch gone).gdi");
  EXPECT_EQ(args(), "--file-selection\n--title=Choose the Sorvane disc (.gdi)\n"
                    "--file-filter=GDI disc image | *.gdi\n");
  // Had a shell expanded the name, touch would have created this file in the working directory.
  EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(DialogTest, CancellingGivesFalseAndAnEmptyPath) {
  dialog("exit 1");
  std::string path = "earlier";
  EXPECT_FALSE(render::ask_for_disc(path));
  EXPECT_EQ(path, "");
  // A dialog that prints a name but fails is no choice either.
  dialog("echo /x.gdi; exit 5");
  EXPECT_FALSE(render::ask_for_disc(path));
  EXPECT_EQ(path, "");
}

TEST_F(DialogTest, OnlyAnExecutableFileOnThePathIsTheDialog) {
  // A folder normally carries execute permission too, so that bit alone does not make a program;
  // the plain file lacks it.
  fs::create_directory(folder / "tool");
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(render::find_on_path("tool"), "");
  EXPECT_EQ(render::find_on_path("plain"), "");
  dialog("true");
  EXPECT_EQ(render::find_on_path("zenity"), (folder / "zenity").string());
}

TEST(KeepRunning, OnlyTheFirstCallActs) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_EnableScreenSaver();
  // The first call in the process is the one that counts, so this test relies on none having come
  // before it. The second passes the opposite argument and still changes nothing.
  render::keep_running(false);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  SDL_EnableScreenSaver();
  render::keep_running(true);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
