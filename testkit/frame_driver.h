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

class ImageData;

// Problems of the seven task lists: a link that disagrees with its
// neighbour's, a list that does not end within the heap's size, a task that
// lies inside a free heap block. Empty when the lists are sound.
std::string check_task_lists();

// Where a frame's scripted presses enter the game.
enum class PadRoad {
  // Into the two controllers' states (hw::pad, the second controller
  // connected), which the real peripheral server reads into its records 0 and
  // 6 at the start of the frame, as in the shipped program: the held,
  // newly-pressed and released words are the server's own. Needs the
  // peripheral library started (GameBoot, or start_peripherals) and the
  // server and the reset check left real (SceneDoubles with this road).
  hardware,
  // Straight into the held and newly-pressed words of the records the game's
  // padRecords name, for tests that double the peripheral server.
  records,
};

// Doubles, answering 0, on every function the frame and the scene change call
// besides the task lists (the drawing layer, the stage flow, the menus, the
// loaders, sound and save code, the front end's sound-server hook), and on the
// graphics and wait natives that need started hardware: a frame then runs on
// the real task lists alone. On the records road the peripheral server and
// the reset check are doubled too; on the hardware road they run for real.
// They answer direct C++ calls as well as calls by address; each stays
// reachable by its guest address. The addresses in `real` get no double: a
// test of the code that owns them (the menus' fades and title reset, say)
// runs them for real wherever they are called from.
class SceneDoubles {
public:
  explicit SceneDoubles(std::initializer_list<uint32_t> real = {}, PadRoad pads = PadRoad::records);
  DispatchDouble& at(uint32_t address);

private:
  std::vector<std::unique_ptr<DispatchDouble>> doubles_;
};

// The peripheral library started as the system start starts it (positive
// logic, its two buffers), the image's server switch on, and the game's
// padRecords at the library's records 0 and 6 as gameInit sets them: what the
// hardware road needs in a test that does not run GameBoot.
void start_peripherals(ImageData& image);

class FrameDriver {
public:
  explicit FrameDriver(std::vector<startup::Press> presses = {}, PadRoad road = PadRoad::records)
      : presses_(std::move(presses)), road_(road) {}
  // On the hardware road, both controllers released and the second one
  // disconnected again, as the machine starts.
  ~FrameDriver();
  FrameDriver(FrameDriver&&) = default;
  FrameDriver& operator=(FrameDriver&&) = default;
  // Runs n frames. Before each, the scripted buttons held on that frame go
  // into both ports by the driver's road; after each, on the hardware road,
  // the records must hold them (else the server did not run: the test
  // fails), the hook runs and the lists are checked (a problem fails the
  // test).
  // A frame that opens more trace scopes than this fails the test and stops
  // the frames (a runaway loop in carried code).
  static constexpr uint64_t kFrameScopeLimit = 10'000'000;
  uint64_t scope_limit = kFrameScopeLimit;
  void frames(uint64_t n);
  uint64_t frame() const { return frame_; }
  std::function<void(uint64_t frame)> between;

private:
  std::vector<startup::Press> presses_;
  PadRoad road_ = PadRoad::records;
  uint64_t frame_ = 0;
  uint32_t held_[2] = {0, 0};
};

// The files the start-up reads (the ten directories, four palettes, an empty
// sound list, the sound library's test driver as the sound driver) added to a
// disc, and the image data that names them, with the section table (globals
// zeroed from 0x8C0D1200 to the image end), the image end word, the sound
// library's port defaults and the peripheral server's switch. Shared by
// GameBoot and runs of a whole boot image.
struct BootLayout {
  // The first address of the zeroed globals (the first zeroed range runs from
  // it to the image end; an empty range when it is the image end).
  uint32_t globals = 0x8C0D1200;
  // Where the ten directory tables are kept, 0x1000 bytes each: above the
  // heap of a test that starts its own, inside the image for a whole run.
  uint32_t directory_tables = 0x8C3A0000;
  // Where the directories' names are kept, 8 bytes each.
  uint32_t directory_names = 0x8C0D1000;
  // Bank 0, the common data, as a name and a list that ends at once; false
  // when the caller writes its own.
  bool common_bank = true;
};
void boot_files(ImageData& image, DiscBuilder& disc, const BootLayout& layout = {});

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
// on it with the graphics and system set-up answered by doubles; the
// peripheral library is started as the system start starts it, and gameInit
// takes its records 0 and 6 from the real pdGetPeripheral. After it,
// FrameDriver runs the game's frames (on either road).
class GameBoot {
public:
  // Extra files go on the disc beside the start-up's own.
  explicit GameBoot(ImageData& image, const std::vector<DiscFile>& extra = {});
  game::core::Started started() const { return started_; }
  DispatchDouble& at(uint32_t address);
  static constexpr uint32_t kHeap = 0x8C400000, kHeapBytes = 0x400000;

private:
  std::vector<std::unique_ptr<DispatchDouble>> doubles_;
  game::core::Started started_ = game::core::Started::no;
};

} // namespace testkit
