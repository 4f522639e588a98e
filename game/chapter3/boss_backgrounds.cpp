// The backdrop of the stretch before the ring boss: a fixed row of seven
// pieces that ends at a scroll mark, and a scrolling, wrapping run of
// segments that is shortened at a later mark.
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

namespace {
inline constexpr uint32_t kFlags = 0x40000000;
}

void ch3Bg02Create() {
  CARRIED_ENTRY("ch3Bg02Create", kBg02Create);
  taskCreate(kBg02Update, kBg02Draw, 0, 0);
  const uint32_t t = taskCreate(kBg02bUpdate, kBg02bDraw, kBg02bSize, 0);
  if (t == 0)
    return;
  guest::write8(t + kBgState, 0);
  wrf(t + kBgSpeed, 0.0f);
  wrf(t + kBgOffset + 4, 0.0f);
  wrf(t + kBgOffset, 0.0f);
  guest::write32(t + kBgOffset + 8, guest::read32(0x8C0AB090));
  guest::write8(t + kBgFirstSegment, 0);
  guest::write8(t + kBgSegmentEnd, 7);
}

void ch3Bg02Update(gptr<uint8_t> task) {
  CARRIED_ENTRY("ch3Bg02Update", kBg02Update, task);
  if (lit(0x8C0AAEFC) < rdf(stage::kScrollPosition))
    taskEnd(task.addr);
}

void ch3Bg02Draw() {
  CARRIED_ENTRY("ch3Bg02Draw", kBg02Draw);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0AAEC8));
  modelDraw(kFlags, 0xA0000);
  for (int i = 0; i < 6; ++i) {
    njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0AAED4));
    modelDraw(kFlags, 0xA0001);
  }
  njPopMatrixEx();
}

void ch3Bg02bUpdate(gptr<uint8_t> task) {
  CARRIED_ENTRY("ch3Bg02bUpdate", kBg02bUpdate, task);
  const uint32_t t = task.addr;
  switch (guest::read8(t + kBgState)) {
  case 0:
    if (rdf(t + kBgSpeed) < lit(0x8C0AB018))
      wrf(t + kBgSpeed, rdf(t + kBgSpeed) + lit(0x8C0AB01C));
    else
      guest::write8(t + kBgState, 1);
    break;
  case 1:
    if (lit(0x8C0AB024) < rdf(stage::kScrollPosition)) {
      guest::write8(t + kBgFirstSegment, 4);
      guest::write8(t + kBgSegmentEnd, 7);
      guest::write8(t + kBgState, 2);
    }
    break;
  default:
    break;
  }
  const uint32_t z = t + kBgOffset + 8;
  wrf(z, rdf(z) + rdf(t + kBgSpeed));
  if (rdf(z) > lit(0x8C0AB028))
    wrf(z, rdf(z) - lit(0x8C0AB028));
}

void ch3Bg02bDraw(gptr<uint8_t> task) {
  CARRIED_ENTRY("ch3Bg02bDraw", kBg02bDraw, task);
  const uint32_t t = task.addr;
  njPushMatrixEx();
  njTranslateEx(gptr<float>(t + kBgOffset));
  const uint8_t first = guest::read8(t + kBgFirstSegment);
  njTranslate(gptr<float>(0), 0.0f, 0.0f, static_cast<float>(static_cast<int32_t>(first) * -160));
  // The index is a byte, as the end it is tested against: at most 255 pieces.
  for (uint8_t i = first; i < guest::read8(t + kBgSegmentEnd); ++i) {
    modelDraw(kFlags, 0xA0002);
    njTranslate(gptr<float>(0), 0.0f, 0.0f, lit(0x8C0AAF9C));
  }
  njPopMatrixEx();
}

} // namespace game
