/*
 * Prepares guest memory and registers for each library test and moves matrices and display lists
 * between the emulated machine and the test. SetUp links the pointer words to their blocks but
 * leaves the five list pointers unset, so a drawing test calls aim_lists first and take_lists
 * after.
 */
#include "sdk/ninja/tests/fixture.h"

#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "sdk/ninja/globals.h"

namespace ninjatest {

using namespace game::ninja;

void NinjaTest::SetUp() {
  testkit::GuestTest::SetUp();
  guest::sp = kFbrMainSysTbl;
  // Round to nearest, as the expected values assume; tests of the other mode set it.
  cpu::set_fpscr(0x00040000);
  cpu::gbr = 0x8C000000;
  frame::begin();
  // The unit matrix of the program image.
  for (int i = 0; i < 16; ++i)
    guest::write_float(kUnitMatrix + 4u * i, i % 5 == 0 ? 1.0f : 0.0f);
  guest::write32(kViewBlockWord, kScaleX);
  guest::write32(kClipBlockWord, kFar);
  guest::write_float(kClipZMinimum, -65535.0f);
  guest::write32(kCurrentContext, kContexts);
  guest::write32(kVertexBufferDesc, kCurrentLists);
  guest::write32(kWorkBuffer, kWork);
  set_current_unit();
}

void NinjaTest::TearDown() {
  frame::begin();
  testkit::GuestTest::TearDown();
}

std::vector<float> current_matrix() {
  std::vector<float> m;
  // The register bank holds each pair of floats swapped, so memory element 12 sits at xf[13].
  for (int i = 0; i < 16; ++i)
    m.push_back(cpu::xf[i ^ 1]);
  return m;
}

// Expects 16 values: fewer leave the remaining elements as they were.
void set_current_matrix(std::initializer_list<float> m) {
  int i = 0;
  for (float f : m)
    cpu::xf[(i++) ^ 1] = f;
}

void set_current_unit() {
  for (int i = 0; i < 16; ++i)
    cpu::xf[i ^ 1] = i % 5 == 0 ? 1.0f : 0.0f;
}

std::vector<std::vector<uint32_t>> take_lists() {
  frame::Lists lists = frame::take();
  std::vector<std::vector<uint32_t>> out;
  for (auto& l : lists.lists)
    out.push_back(l);
  return out;
}

void aim_lists() {
  for (uint32_t n = 0; n < 5; ++n)
    guest::write32(kCurrentLists + 4 * n, frame::start(n));
}

} // namespace ninjatest
