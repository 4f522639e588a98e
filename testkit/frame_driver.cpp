#include "testkit/frame_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"

namespace testkit {

std::string check_task_lists() {
  using namespace game::core;
  std::string out;
  char line[160];
  // The free blocks of the heap, from its base block along the links.
  std::vector<std::pair<uint32_t, uint32_t>> free_blocks;
  const uint32_t limit = kTaskWalkLimit;
  uint32_t steps = 0;
  for (uint32_t b = guest::read32(game::shinobi::kHeapBase + game::shinobi::kBlockLink);
       b != 0 && b != game::shinobi::kHeapBase && guest::in_main_ram(b) && steps < limit;
       b = guest::read32(b + game::shinobi::kBlockLink), ++steps)
    free_blocks.push_back({b, b + 32u * guest::read32(b + game::shinobi::kBlockSize)});
  for (uint32_t list = 0; list < kTaskListCount; ++list) {
    const uint32_t head = guest::read32(kTaskLists + 8 * list);
    const uint32_t tail = guest::read32(kTaskLists + 8 * list + 4);
    uint32_t previous = 0;
    uint32_t n = 0;
    uint32_t t = head;
    for (; t != 0; previous = t, t = guest::read32(t + kTaskNext)) {
      if (!guest::in_main_ram(t) || ++n > limit) {
        std::snprintf(line, sizeof line, "list %u does not end (at 0x%08x)\n", list, t);
        out += line;
        break;
      }
      if (guest::read32(t + kTaskPrevious) != previous) {
        std::snprintf(line, sizeof line, "list %u: task 0x%08x names 0x%08x before it, not 0x%08x\n", list, t,
                      guest::read32(t + kTaskPrevious), previous);
        out += line;
      }
      for (const auto& [first, end] : free_blocks)
        if (t >= first && t < end) {
          std::snprintf(line, sizeof line, "list %u: task 0x%08x lies in the free block at 0x%08x\n", list, t, first);
          out += line;
        }
    }
    if (t == 0 && tail != previous) {
      std::snprintf(line, sizeof line, "list %u: the tail is 0x%08x, the last task 0x%08x\n", list, tail, previous);
      out += line;
    }
  }
  return out;
}

SceneDoubles::SceneDoubles() {
  using namespace game::core::callee;
  const uint32_t addresses[] = {fadeDraw, fadeReset, fadeSet, viewPlayArea, fogReset, lightsApply, lightsExtraClear,
                                lightsReset, screenDarken, randomSeed, vibrationRequestsClear, vibrationStopAll,
                                creditsDraw, hudPressStart, demoSkipCheck, gameDemoSet,
                                titleMenuReset, textureBufferSet, paletteFileLoad, fileLoad, banksInit, loadsAbort,
                                bankLoad, bankFree, soundInit, soundClose, soundBankFree, soundPauseSequences,
                                soundResumeSequences, soundPauseEffects, soundResumeEffects, soundStopAll, soundSetStereo, soundSetMono, soundServer,
                                vmuScreensInit, vmuScreensUpdate, vmuScreenEvent, saveWriteDone, saveWrite,
                                cardInit, autosaveDraw, autosaveFailedDraw, discErrorScreen,
                                // The graphics, peripheral and wait natives.
                                0x8C011344 /* njStartDraw */, 0x8C011484 /* njRender */, 0x8C015658 /* njUnitMatrix */,
                                0x8C011272 /* kmWaitVBlank */, 0x8C04C076 /* syCfgGetSoundMode */, 0x8C0422B0 /* pdIsPadReset */,
                                0x8C041EC8 /* pdExecPeripheralServer */, 0x8C02FCC0 /* njDrawPolygon2DExStart */,
                                0x8C02FD14 /* njDrawPolygon2DExSetData */, 0x8C02FCEE /* njDrawPolygon2DExEnd */};
  for (uint32_t a : addresses)
    doubles_.push_back(std::make_unique<DispatchDouble>(a));
}

DispatchDouble& SceneDoubles::at(uint32_t address) {
  for (auto& d : doubles_)
    if (d->address() == address)
      return *d;
  doubles_.push_back(std::make_unique<DispatchDouble>(address));
  return *doubles_.back();
}

void FrameDriver::frames(uint64_t n) {
  using namespace game::core;
  for (uint64_t i = 0; i < n; ++i, ++frame_) {
    uint32_t now[2] = {0, 0};
    for (const startup::Press& p : presses_)
      if (p.from <= frame_ && frame_ < p.to)
        now[p.second != 0 ? 1 : 0] |= p.mask;
    for (uint32_t port = 0; port < 2; ++port) {
      const uint32_t record = guest::read32(kPadRecords + 4 * port);
      if (record != 0 && guest::in_main_ram(record)) {
        guest::write32(record + kPadHeld, now[port]);
        guest::write32(record + kPadHeld + 4, ~now[port]);
        guest::write32(record + kPadPressed, now[port] & ~held_[port]);
        guest::write32(record + kPadPressed + 4, held_[port] & ~now[port]);
      }
      held_[port] = now[port];
    }
    frameStep(0, 0, 0, 0);
    if (between)
      between(frame_);
    const std::string problems = check_task_lists();
    if (!problems.empty()) {
      ADD_FAILURE() << "after frame " << frame_ << ":\n" << problems;
      return;
    }
  }
}

} // namespace testkit
