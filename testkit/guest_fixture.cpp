/*
 * Zero-fills the guest memories before each test and puts the CPU registers, stack pointer, image
 * end and host rounding back afterwards, so that one test's changes do not reach the next.
 */
#include "testkit/guest_fixture.h"

#include <cstring>

#include "hardware/memory.h"
#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace testkit {

// SetUp fills these by position, so a new member needs its place in that initializer and a line in
// TearDown. The two arrays start empty there and are copied separately.
struct GuestTest::Saved {
  uint32_t sr, gbr, vbr, fpscr, fpul, macl, mach, sgr, ssr, spc, dbr;
  float xf[16];
  uint32_t ctx[16];
  uint32_t sp, image_end;
  uint16_t rounding;
};

void clear_guest_memory() {
  orvel::mem::DcMemory& m = hw::memory();
  std::memset(m.ram(), 0, orvel::mem::kRamSize);
  std::memset(m.vram(), 0, orvel::mem::kVramSize);
  std::memset(m.aram(), 0, orvel::mem::kAramSize);
  std::memset(m.rom(), 0, orvel::mem::kRomSize);
  std::memset(guest::store_queues(), 0, 64);
}

void GuestTest::SetUp() {
  clear_guest_memory();
  saved_ = new Saved{
      cpu::sr,  cpu::gbr, cpu::vbr, cpu::fpscr, cpu::fpul, cpu::macl, cpu::mach,        cpu::sgr,
      cpu::ssr, cpu::spc, cpu::dbr, {},         {},        guest::sp, guest::image_end, orvel::sh4::host_rounding()};
  std::memcpy(saved_->xf, cpu::xf, sizeof cpu::xf);
  std::memcpy(saved_->ctx, cpu::ctx, sizeof cpu::ctx);
}

// Memory contents are not restored; the next SetUp zeroes them.
void GuestTest::TearDown() {
  const Saved& s = *saved_;
  cpu::sr = s.sr;
  cpu::gbr = s.gbr;
  cpu::vbr = s.vbr;
  cpu::fpscr = s.fpscr;
  cpu::fpul = s.fpul;
  cpu::macl = s.macl;
  cpu::mach = s.mach;
  cpu::sgr = s.sgr;
  cpu::ssr = s.ssr;
  cpu::spc = s.spc;
  cpu::dbr = s.dbr;
  std::memcpy(cpu::xf, s.xf, sizeof cpu::xf);
  std::memcpy(cpu::ctx, s.ctx, sizeof cpu::ctx);
  guest::sp = s.sp;
  guest::image_end = s.image_end;
  orvel::sh4::set_host_rounding(s.rounding);
  delete saved_;
  saved_ = nullptr;
}

} // namespace testkit
