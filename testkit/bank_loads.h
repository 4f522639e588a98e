// A chapter's bank commands run through the real loader, with no disc: each
// bank gets its name and a file list of one unnamed texture file (no read) in
// the image; the texture steps are doubled so that a background load, once it
// holds the loader, takes `steps` frames, and a load at once takes none; the
// disc error screen throws ExitRequested, so that a test sees it.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace testkit {

class BankLoads {
public:
  explicit BankLoads(ImageData& image, uint32_t steps) : image_(image) {
    for (uint32_t b = 0; b < game::core::kBankCount; ++b)
      game::bankClear(b);
    guest::write8(game::core::kBankLoaderBusy, 0);
    guest::write8(game::core::kTextureLoaderActive, 0);
    step.answers([steps, n = 0u](const CallArgs&) mutable { return CallResult{++n % steps == 0 ? 1u : 0u, 0}; });
    error.answers([](const CallArgs&) -> CallResult { throw game::ExitRequested(); });
  }

  // A bank's name text and its file list, at their image addresses.
  void bank(uint32_t name, const std::string& text, uint32_t list) {
    image_.text(name, text, "bank name");
    image_.u32(list, 0, "bank file list: entry");
    image_.u32(list + 4, 2, "bank file list: a texture file");
    image_.u32(list + 8, 0, "bank file list: no name, no read");
    image_.u32(list + 12, 0, "bank file list: its texture name word");
    image_.u32(list + 16, 0, "bank file list: entry");
    image_.u32(list + 20, 5, "bank file list: the end");
  }

  static int32_t state(uint32_t slot) { return game::bankLoadState(slot); }
  // Whether the slot holds the bank of that name text, loaded.
  static bool loaded(uint32_t slot, const std::string& text) {
    const uint32_t at = game::core::kBanks + game::core::kBankSize * slot;
    for (uint32_t i = 0; i <= text.size(); ++i)
      if (guest::read8(at + game::core::kBankName + i) != static_cast<uint8_t>(i < text.size() ? text[i] : 0))
        return false;
    return state(slot) == 0;
  }
  // Whether any slot's load is queued or under way.
  static bool loading() {
    for (uint32_t s = 0; s < game::core::kBankCount; ++s)
      if (const int32_t st = state(s); st == 1 || st == 2)
        return true;
    return false;
  }

  DispatchDouble step{game::core::callee::kTextureListLoadStep};
  DispatchDouble load{game::core::callee::kTextureListLoad};
  DispatchDouble error{game::core::callee::kDiscErrorScreen};

private:
  ImageData& image_;
};

} // namespace testkit
