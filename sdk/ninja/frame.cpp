// The frame bracket (scene and passes), the punch-through switch, the
// driver's end-of-render and end-of-vertex callbacks and the wait for the
// vertical blank.
#include <cstdio>

#include "runtime/wait.h"
#include "sdk/ninja/native.h"

namespace game::ninja {

// Leaves the placing of the arguments to guest::place, which is given the callee's address;
// call_in_registers sorts them itself.
CallResult call_words(uint32_t address, std::initializer_list<ArgWord> words) {
  CallArgs args{};
  guest::place(address, words.begin(), static_cast<int>(words.size()), args);
  return guest::call(address, args);
}

// The first eight floats and the first four integers go to registers and the rest to the stack in
// order. With five integers and one float, the fifth integer goes to the stack and the float still
// gets a register. The stack part holds at most 16 words.
CallResult call_in_registers(uint32_t address, const ArgWord* words, int count) {
  CallArgs args{};
  for (int i = 0; i < count; ++i) {
    const uint32_t v = words[i].value;
    if (words[i].is_float != 0 && args.float_count < 8)
      args.float_words[args.float_count++] = v;
    else if (words[i].is_float == 0 && args.int_count < 4)
      args.int_words[args.int_count++] = v;
    else if (args.stack_count < 16)
      args.stack_words[args.stack_count++] = v;
  }
  return guest::call(address, args);
}

// Returns once the driver's answer for this request is no longer 0x100.
void wait_dma(uint32_t request_id) {
  hw::wait_until("ninja", "a texture transfer to finish",
                 [&] { return kmyQueryFinishDMA(static_cast<int32_t>(request_id)) != 0x100; });
}

namespace {
void call_if_set(uint32_t word) {
  if (const uint32_t f = rd(word); f != 0) {
    CallArgs args{};
    guest::call(f, args);
  }
}
} // namespace

} // namespace game::ninja

namespace game {
using namespace ninja;

// The scene and pass are begun on each call, but the frame's setup runs only while kFrameOpen is
// 0. The flag is set at the very end, so both tests see the same state; njRender clears it.
void njStartDraw() {
  NINJA_ENTRY("njStartDraw", 0x8C011344);
  if (rd(kFrameOpen) == 0) {
    call_if_set(kFrameOpenFunction);
    if (rd(kLoadSource) != 0) {
      static bool said = false;
      if (!said) {
        std::fprintf(stderr, "ninja: the frame-start load (a local DMA into the frame buffer) is not carried out\n");
        said = true;
      }
    }
  }
  kmBeginScene(kSystemConfig);
  njBeginPass();
  if (rd(kFrameOpen) == 0) {
    wr(kCurrentContext, kContexts);
    wr(kFrameTime, game::syTmrGetCount());
    for (uint32_t k = 0; k < 3; ++k)
      wr(kFrameCounters + 4 * k, 0);
    wr(kFrameOpen, 1);
  }
}

uint32_t njRender() {
  NINJA_ENTRY("njRender", 0x8C011484);
  wr(kRenderTime, game::syTmrGetCount());
  // The passes must be closed before the render is started, and the scene is ended after it.
  njEndPass();
  const uint32_t r = kmRender(0);
  const uint32_t flags = rd(kConfigFlags);
  // The flag is raised just for the kmEndScene call, which receives the configuration that
  // contains it. If it was already set it stays set. The word is read again afterwards, so other
  // bits changed during the call are kept.
  if ((flags & 0x20) == 0) {
    wr(kConfigFlags, flags | 0x20);
    kmEndScene(kSystemConfig);
    wr(kConfigFlags, rd(kConfigFlags) & ~0x20u);
  } else {
    kmEndScene(kSystemConfig);
  }
  if (rd(kLoadSource) != 0) {
    // The frame-start load has to finish before the copy from the same source is requested.
    wait_dma(rd(kLoadRequestId));
    const uint32_t handle = kmyGetDMAHANDLE(2);
    kmySetTextureDMA(handle, rd(kCopyTarget), rd(kLoadSource), rd(kLoadSize));
    wr(kCopyRequestId, kmyRequestDMA(handle));
  }
  // Cleared before the callback, so that a callback which starts a new frame finds the old one
  // closed.
  wr(kFrameOpen, 0);
  call_if_set(kRenderedFunction);
  return carried::result(testing, r);
}

// Goes back to the first pass. njUserClipping reads these two words to find the lists in use.
void njBeginPass() {
  NINJA_ENTRY("njBeginPass", 0x8C011566);
  wr(kPassIndex, 0);
  wr(kPassSizeRow, kPassSizes);
  kmBeginPass(kVertexBufferDesc);
}

void njEndPass() {
  NINJA_ENTRY("njEndPass", 0x8C0115D0);
  // Puts the swapped list pointers back before the pass is closed.
  njSetPunchThroughMode(0);
  // Runs through the passes that remain, so that the driver sees all of them. With two passes and
  // index 0, one end and begin happen here and the last end follows the loop.
  for (int32_t i = rds(kPassIndex); i < rds(kPassCount) - 1; ++i) {
    // The driver's pass continuation: the pass ends and the next begins.
    kmEndPass(kVertexBufferDesc);
    kmBeginPass(kVertexBufferDesc);
  }
  kmEndPass(kVertexBufferDesc);
}

// Exchanges the translucent and punch-through list pointers, so that vertices meant for one list
// go to the other. The exchange undoes itself when repeated, which is why a call with the current
// mode must return early.
void njSetPunchThroughMode(int32_t mode) {
  NINJA_ENTRY("njSetPunchThroughMode", 0x8C01163A, mode);
  if (mode == rds(kPunchThrough))
    return;
  wr(kPunchThrough, static_cast<uint32_t>(mode));
  const uint32_t p = list_pointers();
  // Both are read before either is written, or one pointer would be lost.
  const uint32_t translucent = rd(p + kTranslucentSlot), punch = rd(p + kPunchSlot);
  wr(p + kTranslucentSlot, punch);
  wr(p + kPunchSlot, translucent);
}

void njEORCallback() {
  NINJA_ENTRY("njEORCallback", 0x8C010910);
  call_if_set(kEorFunction);
}

void njEOVCallback() {
  NINJA_ENTRY("njEOVCallback", 0x8C010926);
  call_if_set(kEovFunction);
}

uint32_t kmWaitVBlank() {
  NINJA_ENTRY("kmWaitVBlank", 0x8C011272);
  return carried::result(testing, kmWaitVBlank_8c037080());
}

} // namespace game
