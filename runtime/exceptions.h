// Exceptions that end a run or abandon a differential test.
#pragma once

#include <string>
#include <utility>

// Ends the run from inside the game's loop (the window was closed, the frame
// limit was reached); the reason is printed in the end-of-run report.
class StopRun {
public:
  explicit StopRun(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

namespace game {
// Thrown by the game's exit service.
class ExitRequested {};
} // namespace game

namespace diff {
// Abandons a shadow run of the differential tester.
class Abort {
public:
  explicit Abort(const char* why) : reason(why) {}
  const char* reason;
};
} // namespace diff
