// Frames of the game for tests of carried game code: the frame loop's own body
// (the peripheral server, gameFrame, the wait for the vertical blank) run n
// times with pads scripted as --press lists, a hook between frames, and after
// each frame a bounded check of the task lists against the heap.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "runtime/options.h"
#include "testkit/carried_test.h"
#include "testkit/disc_builder.h"

namespace testkit {

// Problems of the seven task lists: a link that disagrees with its
// neighbour's, a list that does not end within the heap's size, a task that
// lies inside a free heap block. Empty when the lists are sound.
std::string check_task_lists();

// Doubles, answering 0, on every function the frame and the scene change call
// besides the task lists (the drawing layer, the stage flow, the menus, the
// loaders, sound and save code, the front end's sound-server hook), and on the
// graphics, peripheral and wait natives that need started hardware: a frame
// then runs on the real task lists alone. They answer direct C++ calls as well
// as calls by address; each stays reachable by its guest address. The
// addresses in `real` get no double: a test of the code that owns them (the
// menus' fades and title reset, say) runs them for real wherever they are
// called from.
class SceneDoubles {
public:
  explicit SceneDoubles(std::initializer_list<uint32_t> real = {});
  DispatchDouble& at(uint32_t address);

private:
  std::vector<std::unique_ptr<DispatchDouble>> doubles_;
};

class FrameDriver {
public:
  explicit FrameDriver(std::vector<startup::Press> presses = {}) : presses_(std::move(presses)) {}
  // Runs n frames. Before each, the scripted buttons held on that frame go
  // into the held and newly-pressed words of both ports' peripheral records
  // (the records gameReadPad copies); after each, the hook runs and the lists
  // are checked (a problem fails the test).
  void frames(uint64_t n);
  uint64_t frame() const { return frame_; }
  std::function<void(uint64_t frame)> between;

private:
  std::vector<startup::Press> presses_;
  uint64_t frame_ = 0;
  uint32_t held_[2] = {0, 0};
};

} // namespace testkit

namespace testkit {

class ImageData;

// The files the start-up reads (the ten directories, four palettes, an empty
// sound list, the sound library's test driver as the sound driver) added to a
// disc, and the image data that names them, with the section table (globals
// zeroed from 0x8C0D1200 to the image end), the image end word and the sound
// library's port defaults. Shared by GameBoot and runs of a whole boot image.
void boot_files(ImageData& image, DiscBuilder& disc);

// The card file's image data: the backup library's icon and eye-catch size
// tables, the file's name, identification text, comments and application
// name, an empty icon palette and three icon pictures of counting words.
struct CardTexts {
  const char* name = "SORVANE_SYS";
  const char* id = "SORVANE-ID";
  const char* comment = "SORVANE";
  const char* manager = "SORVANE SAVE";
  const char* application = "SORVANE-APP";
};
void card_file_data(ImageData& image, const CardTexts& texts = {});

// The game started as its frame loop finds it: a disc of the files the
// start-up reads (the ten directories, four palettes, an empty sound list,
// the sound library's test driver as the sound driver), the image data that
// names them, the sound library on the sound chip, and gameMain's start run
// on it with the graphics and peripheral set-up answered by doubles. After
// it, FrameDriver runs the game's frames.
class GameBoot {
public:
  // Extra files go on the disc beside the start-up's own.
  explicit GameBoot(ImageData& image, const std::vector<DiscFile>& extra = {});
  game::core::Started started() const { return started_; }
  DispatchDouble& at(uint32_t address);
  // Where the pads' peripheral records lie (pdGetPeripheral's answers).
  static constexpr uint32_t kHeap = 0x8C400000, kHeapBytes = 0x400000;
  static constexpr uint32_t kPadRecord0 = 0x8C3F8000, kPadRecord1 = 0x8C3F8100;

private:
  std::vector<std::unique_ptr<DispatchDouble>> doubles_;
  game::core::Started started_ = game::core::Started::no;
};

} // namespace testkit
