/*
 * Logs sprite draws through a double and reads a task's countdown from guest memory.
 */
#include "game/scenes/tests/scenes_fixture.h"

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "runtime/guest.h"

namespace scenestest {

void ScenesTest::SetUp() { ChapterTest::SetUp(); }

// Call before the code that draws; the returned reference is to the fixture's own list, so later
// draws show up in it.
std::vector<SpriteCall>& ScenesTest::record_sprites() {
  dbl(at::kSpriteDraw).answers([this](const CallArgs& a) {
    // The alpha is guest state, not an argument, so it is read during the call, before later code
    // can change it.
    sprites_.push_back({a.int_words[0], a.int_words[1], a.int_words[2], guest::read8(game::draw::kSpriteAlpha)});
    return CallResult{};
  });
  return sprites_;
}

bool ScenesTest::ending(uint32_t data) const {
  // Steps back from the task's data to its header; any nonzero countdown counts as ending.
  return guest::read8(data - game::core::kTaskHeader + game::core::kTaskCountdown) != 0;
}

} // namespace scenestest
