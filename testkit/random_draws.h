// The random numbers a function draws, in order, for tests of code that
// shares the game's one generator: N for a number, F for a float.
#pragma once

#include <string>

#include "testkit/callees.h"
#include "testkit/carried_test.h"

namespace testkit {

// While it lives, the generator's two draws answer as doubles that note the
// draw and give 0.
class RandomDraws {
public:
  RandomDraws() {
    next_.direct().answers([this](const CallArgs&) {
      drawn += 'N';
      return CallResult{};
    });
    real_.direct().answers([this](const CallArgs&) {
      drawn += 'F';
      return CallResult{};
    });
  }
  std::string drawn;

private:
  DispatchDouble next_{callee::kRandomNext}, real_{callee::kRandomFloat};
};

} // namespace testkit
