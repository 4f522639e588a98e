/*
 * Starts each menu test from known guest memory: pad copies and title work area zeroed, and the
 * calls the menus make put behind recording doubles. Three of those doubles also answer: one hands
 * out numbered line textures, one copies the polygon vertices and one doubles the place it is
 * given. Tests re-program a double through at() or drop it with release(), so SetUp has to run
 * before either.
 */
#include "game/menus/tests/fixture.h"

#include "game/core/globals.h"
#include "game/menus/globals.h"

namespace menustest {

void MenusTest::SetUp() {
  GameTest::SetUp();
  guest::sp = kFbrMainSysTbl;
  guest::write32(game::core::kPadCopies, kPads);
  guest::write32(game::core::kPadCopies + 4, kPads + 0x40);
  for (uint32_t i = 0; i < 0x80; i += 4)
    guest::write32(kPads + i, 0);
  for (uint32_t i = 0; i < game::menus::kTitleWorkSize; ++i)
    guest::write8(kWork + i, 0);
  for (const uint32_t a : {kSoundPlay, kScreenPlace, kTextDraw, kTextLineTexture, kTextLineFree, kTextLineDraw,
                           kSpriteMode, kPolygonStart, kPolygonEnd, kPolygonData, kTaskCreate, kBankLoadAsync,
                           kBankLoadState, kFadeSet, kFadeTo, kSetBackColor, kSpriteDraw}) {
    doubles_[a] = std::make_unique<testkit::DispatchDouble>(a);
    doubles_[a]->direct();
  }
  at(kTextLineTexture).answers([this](const CallArgs&) {
    CallResult r{};
    r.int_word = 0x8C330000 + 0x10 * ++lines_built;
    return r;
  });
  // A vertex is 16 bytes, three floats and a colour word; copying them during the call keeps them
  // after the guest reuses that memory.
  at(kPolygonData).answers([this](const CallArgs& a) {
    std::vector<Vertex> v;
    for (uint32_t i = 0; i < a.int_words[1]; ++i) {
      const uint32_t at = a.int_words[0] + 16 * i;
      v.push_back(
          {guest::read_float(at), guest::read_float(at + 4), guest::read_float(at + 8), guest::read32(at + 12)});
    }
    polygons.push_back(v);
    return CallResult{};
  });
  // The screen placement doubles x and y, so a placed label is told apart.
  at(kScreenPlace).answers([](const CallArgs& a) {
    guest::write_float(a.int_words[1], 2.0f * std::bit_cast<float>(a.float_words[0]));
    guest::write_float(a.int_words[1] + 4, 2.0f * std::bit_cast<float>(a.float_words[1]));
    return CallResult{};
  });
}

void MenusTest::TearDown() {
  doubles_.clear();
  GameTest::TearDown();
}

std::vector<uint32_t> MenusTest::sounds() {
  std::vector<uint32_t> out;
  for (const auto& c : calls(kSoundPlay))
    out.push_back(c.words[1]);
  return out;
}

} // namespace menustest
